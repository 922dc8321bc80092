/*
 * Writes the 111 filing, one file for each declarant NIF. GeneraFichero111 fills a PasosFichero
 * with callbacks and hands it to EjecutaFichero: one reads the stored returns and adds them up by
 * NIF into a Grupo, another composes and writes that group's file, and another marks the returns
 * that went into it. The text comes from Trama111 or, for certain payroll declarants, from
 * RegistrosAntiguos111. The Grupo carries the totals and the list of companies from one callback
 * to the next.
 */
#include "models/m111/fichero111.h"

#include "bridge/sentencia.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"
#include "models/comun/retenciones.h"
#include "models/m111/cls110.h"

#include <QHash>

namespace Gen110 {

using namespace FicheroAeat;

// Adds the nine withholding boxes, takes off box 29 and rounds once at the end. The result may be
// negative; Trama111 deals with that case.
double Totales111::resultado() const
{
    return QvaRCom::Redondea(c[3] + c[6] + c[9] + c[12] + c[15] + c[18] + c[21] + c[24] + c[27] - c[29], 2);
}

// Returns one line for each group that has amounts but no payees, or an empty string. Group g
// starts at box 1 + 3g: for g = 2, with box 8 at 1000, box 9 at 150 and box 7 at 0, the line about
// economic activities is added.
QString AvisosPerceptores(const Totales111 &t)
{
    static const char *const textos[9] = {"Rdtos Trabajo NO tiene perceptores", "Rdtos Trabajo Especie NO tiene perceptores",
                                          "Rdtos Act.Econ. NO tiene perceptores", "Rdtos Act.Econ. Esp. NO tiene perceptores",
                                          "Premios No tiene perceptores", "Premios Especie NO tiene perceptores",
                                          "Gan.Patrim. NO tiene perceptores", "Gan.Patrim. Especie NO tiene perceptores",
                                          "Dchos Imagen NO tiene perceptores"};
    QString s;
    for (int g = 0; g < 9; ++g) {
        const int n = 1 + 3 * g;
        if (t.c[n + 1] + t.c[n + 2] > 0 && t.c[n] == 0)
            s += QString::fromUtf8(textos[g]) + QLatin1Char('\n');
    }
    return s;
}

// Builds the page from two parts that meet by field name: v holds the values and pag says where
// and how each is written. A name used in pag needs its entry in v. The finished page of 1000
// positions is then wrapped in the frame for the year and period.
QString Trama111(const Totales111 &t, const QString &bloqueDeclarante, const Declarante111 &d,
                 const OpcionesFichero111 &o)
{
    const int ano = Edition::actual().ano();
    const QString periodo = Retenciones::TextoPeriodo(o.periodo, t.mensu);
    // The sign of this one figure decides the declaration type, box 30 and whether the IBAN is
    // written, so the three can't disagree.
    const double resultado = t.resultado();
    // The type chosen in the dialog (a blank when none was) for an amount to pay, else "N".
    const QString tipo = resultado > 0 ? (o.tipoDeclaracion.left(1) + QLatin1Char(' ')).left(1) : QStringLiteral("N");
    QHash<QString, Valor> v{{QStringLiteral("tipo"), tipo},
                            {QStringLiteral("declarante"), bloqueDeclarante},
                            {QStringLiteral("ano"), ano},
                            {QStringLiteral("per"), periodo},
                            {QStringLiteral("c30"), resultado > 0 ? Valor(resultado) : Valor(0)},
                            {QStringLiteral("comple"), o.complementaria ? QStringLiteral("X") : QString()},
                            {QStringLiteral("just"), o.complementaria ? o.justificante : QString()}};
    // The account is written when there is something to pay, it isn't paid in cash and the IBAN
    // has at least 24 characters, the length of a Spanish one. Otherwise the field goes empty.
    const bool iban = resultado > 0 && d.iban.length() > 23 && !o.efectivo;
    v.insert(QStringLiteral("iban"), iban ? d.iban : QString());
    // The opening fields follow one another without gaps: 13 + 1 = 14, 14 + 89 = 103, 103 + 4 =
    // 107 and 107 + 2 = 109, where the boxes begin.
    Diseno pag{Constante(1, QStringLiteral("<T11101000> ")), TalCual(13, 1, QStringLiteral("tipo")),
               TalCual(14, 89, QStringLiteral("declarante")), Digitos(103, 4, QStringLiteral("ano")),
               Texto(107, 2, QStringLiteral("per"))};
    // A payee count takes 8 positions and an amount 17 (15 whole digits and 2 decimals). Nine
    // counts and twenty amounts make 72 + 340 = 412, so the loop ends at 109 + 412 = 521, the
    // fixed position of box 30 below. Changing a width or the number of boxes moves everything
    // after it.
    int pos = 109;
    for (int i = 1; i <= 29; ++i) {
        const QString n = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
        if (Cls110::EsPerceptores(i)) {
            // Payee counts are stored as double; the cast drops any fraction.
            v.insert(n, qint64(t.c[i]));
            pag << Digitos(pos, 8, n);
            pos += 8;
        } else {
            v.insert(n, QvaRCom::Redondea(t.c[i], 2));
            pag << Importe(pos, 15, 2, n);
            pos += 17;
        }
    }
    // Both forms of box 30 fill the same 17 positions: the amount when there is something to pay,
    // plain zeros when the result is zero or negative. The closing tag has 12 characters, so from
    // 989 it ends exactly at 1000.
    pag << (resultado > 0 ? Importe(521, 15, 2, QStringLiteral("c30")) : Digitos(521, 17, QStringLiteral("c30")))
        << Texto(538, 1, QStringLiteral("comple")) << Texto(539, 13, QStringLiteral("just"))
        << Texto(553, 34, QStringLiteral("iban")) << Constante(989, QStringLiteral("</T11101000>"));
    const QString pagina = Compone(pag, DeValores(v), 1000);
    FicheroAeat::Trama trama(QStringLiteral("111"), ano, periodo);
    trama.Auxiliar(Mmain::VersionNumero());
    trama.Anade(pagina);
    return trama.Completa(true);   // the design ends the frame with CR LF
}

// Composes three records of 250 positions, of types 0, 1 and 2: the presenter, the declarant and
// the result. CR LF goes between them and not after the last. All three read the same value map
// through f, and the fixed texts are set by position.
QString RegistrosAntiguos111(const Declarante111 &d, int periodo, const QString &mensuRun, const QString &mensuDeclaraciones,
                             double resultado)
{
    const int ano = Edition::actual().ano();
    // Two kinds are at work: the form number follows the kind of the returns added up, and the
    // period code the kind of the run.
    const QString formulario = mensuDeclaraciones == QLatin1String("T") ? QStringLiteral("715") : QStringLiteral("745");
    // Quarter 2 gives "200", month 5 gives "105" and month 12 gives "112". The code has three
    // characters, which the next field, at position 12, relies on.
    const QString codPeriodo = mensuRun == QLatin1String("T")
                                   ? QString::number(periodo).left(1) + QStringLiteral("00")
                                   : QStringLiteral("1") + QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
    // A person's name is joined from surnames and first name, once with spaces and once with
    // commas, because the records ask for both forms. For any other NIF just ape1 is used, which
    // avoids loose separators.
    const bool persona = ComunMod::EsNifPersona(d.nif);
    const QString ape1 = d.ape1.trimmed(), ape2 = d.ape2.trimmed(), nom = d.nombre.trimmed();
    const QString blancos = persona ? ape1 + QLatin1Char(' ') + ape2 + QLatin1Char(' ') + nom : ape1;
    const QString comas = persona ? ape1 + QStringLiteral(", ") + ape2 + QStringLiteral(", ") + nom : ape1;
    // The phone as its last nine digits.
    QString digitos;
    // Spaces and signs are dropped before the cut, so the nine are counted among digits alone and
    // an international prefix in front falls away.
    for (QChar ch : d.telefono)
        if (ch.isDigit())
            digitos += ch;
    digitos = digitos.right(9);
    const QString anoTexto = QString::number(ano);
    // Without any digit the phone is sent as the number 0.
    QHash<QString, Valor> v{{QStringLiteral("ano"), ano},
                            {QStringLiteral("nif"), d.nif},
                            {QStringLiteral("blancos"), blancos},
                            {QStringLiteral("comas"), comas},
                            {QStringLiteral("tel"), digitos.isEmpty() ? Valor(0) : Valor(digitos.toLongLong())},
                            {QStringLiteral("cero"), 0},
                            {QStringLiteral("vacio"), QString()},
                            {QStringLiteral("banco"), d.banco},
                            {QStringLiteral("cuenta"), d.cuenta},
                            {QStringLiteral("resultado"), QvaRCom::Redondea(resultado, 2)}};
    const Diseno r0{Constante(1, QStringLiteral("0") + formulario),
                    Digitos(5, 4, QStringLiteral("ano")),
                    Nif(9, 9, QStringLiteral("nif")),
                    Texto(18, 62, QStringLiteral("blancos")),
                    Digitos(80, 5, QStringLiteral("cero")),
                    Digitos(91, 5, QStringLiteral("cero")),
                    Constante(108, QStringLiteral("00000000010000000100000000000000000000000000000000T")),
                    Digitos(159, 9, QStringLiteral("tel")),
                    Texto(168, 70, QStringLiteral("blancos")),
                    Constante(238, anoTexto),
                    Constante(242, QStringLiteral("PRG000001"))};
    Diseno r1{Constante(1, QStringLiteral("1") + formulario),
              Digitos(5, 4, QStringLiteral("ano")),
              Constante(9, codPeriodo),
              Digitos(12, 6, QStringLiteral("cero")),
              Nif(18, 9, QStringLiteral("nif")),
              Texto(27, 40, QStringLiteral("comas")),
              Constante(67, QStringLiteral("00000000000000T")),
              Digitos(82, 9, QStringLiteral("tel")),
              Texto(91, 40, QStringLiteral("blancos")),
              Digitos(131, 13, QStringLiteral("vacio")),
              Digitos(146, 13, QStringLiteral("cero"))};
    // The bank takes 159 to 166 and the account 167 to 178, up to the field at 179. With no bank
    // neither field is added to the layout, even if an account is present.
    if (!d.banco.trimmed().isEmpty())
        r1 << Texto(159, 8, QStringLiteral("banco")) << Texto(167, 12, QStringLiteral("cuenta"));
    r1 << Digitos(179, 1, QStringLiteral("vacio")) << Constante(238, anoTexto) << Constante(242, QStringLiteral("PRG000001"));
    Diseno r2{Constante(1, QStringLiteral("2") + formulario),
              Digitos(5, 4, QStringLiteral("ano")),
              Constante(9, codPeriodo),
              Digitos(12, 6, QStringLiteral("cero")),
              Nif(18, 9, QStringLiteral("nif")),
              Constante(27, QStringLiteral("0001")),
              Importe(32, 13, 2, QStringLiteral("resultado")),
              Constante(47, QStringLiteral("0000"))};
    // Eight zero fields of 19 positions, starting at 52, 72 and so on to 192, with one position
    // free between them. The last ends at 210, before the field at 212.
    for (int i = 0; i < 8; ++i)
        r2 << Digitos(52 + 20 * i, 19, QStringLiteral("cero"));
    r2 << Digitos(212, 15, QStringLiteral("cero"));
    const Fuente f = DeValores(v);
    return Compone(r0, f, 250) + QStringLiteral("\r\n") + Compone(r1, f, 250) + QStringLiteral("\r\n") + Compone(r2, f, 250);
}

namespace {

// Reads a column as text, with a null as an empty string, so the callers can trim and compare
// without testing for null.
QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }

// What one file is made of: the returns of a NIF, added up.
struct Grupo {
    QString nif;
    long empresa = 0;          // the first (lowest) company of the NIF in the run
    // Each company whose return was added; the marking step goes through this list and not through
    // the range asked for.
    QList<long> empresas;
    Totales111 totales;
};

}

// Returns 1 when the run ends as done and 0 otherwise. The callbacks hold references to locals of
// this function, so they are valid while EjecutaFichero runs below and must not be stored beyond
// it.
int GeneraFichero111(PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool nomina = v.Apli == QLatin1String("N");
    // Any mode but "L" counts as a file run. Both write the file; the difference lies in the
    // history letter and in how the returns are marked at the end.
    const bool fichero = peticion.modo != QLatin1String("L");
    const long desdeArg = peticion.desdeEmpresa, hastaArg = peticion.hastaEmpresa;
    OpcionesFichero111 o;
    o.periodo = peticion.periodo;
    // The options arrive as a map of texts. A missing one gives an empty string, and the yes/no
    // ones are true just for "S".
    o.tipoDeclaracion = peticion.opciones.value(QStringLiteral("Domiciliacion")).toString();
    o.complementaria = peticion.opciones.value(QStringLiteral("Complementaria")).toString() == QLatin1String("S");
    o.justificante = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    o.efectivo = peticion.opciones.value(QStringLiteral("Efectivo")).toString() == QLatin1String("S");

    ComunMod::PasosFichero<Grupo> p;
    p.modelo = QStringLiteral("111");
    p.relacion = fichero;
    p.anadeFichero = false;   // the history row lists it
    p.muestra = ComunMod::Muestra::ConEscritos;
    p.periodo = ComunMod::EjecucionFichero::TextoPeriodo(peticion.periodo, peticion.mensu == QLatin1String("T")
                                                                               ? QStringLiteral("T")
                                                                               : QStringLiteral("M"));
    // A NIF refused says why; nothing more is said of it.
    bool rechazado = false;
    p.rechazoGrabadas = [&rechazado] { return rechazado; };
    // One file per declarant NIF: the returns of the run (its companies, the user's
    // permitted ones, its period kind) added up by NIF.
    // The group by its first company (the one a lost server's line names).
    p.empresaDe = [](const Grupo &g) { return g.empresa; };
    // Reads the returns in the range and builds the groups in one pass, with indice leading from a
    // NIF to its place in the list.
    p.unidades = [&](long desde, long hasta, const QList<long> &marcadas) {
        Sentencia s;
        // A quarterly run takes the returns of kind 'T', and any other run takes all the kinds
        // that aren't 'T'. Values are bound as parameters, not pasted into the text.
        s << QStringLiteral("SELECT * FROM mod111 WHERE emp >= ") << ligado(qint64(desde)) << QStringLiteral(" AND emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" AND apli = ") << ligado(v.Apli) << QStringLiteral(" AND per = ")
          << ligado(peticion.periodo) << QStringLiteral(" AND ano = ") << ligado(ano)
          << (peticion.mensu == QLatin1String("T") ? QStringLiteral(" AND mensu = 'T'") : QStringLiteral(" AND mensu <> 'T'"));
        // The regime is part of the selection for payroll alone.
        if (nomina)
            s << QStringLiteral(" AND reg = ") << ligado(v.Regimen);
        // The order matters: the first row seen of a NIF creates its group, so sorting by company
        // is what makes g.empresa the lowest one.
        s << ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) << QStringLiteral(" ORDER BY emp");
        Recordset rs;
        ModSQL::AbreRs(rs, s.sql, s.parametros, v.ConnModelos);
        QList<Grupo> grupos;
        QHash<QString, int> indice;
        QSet<QString> rechazados;
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(rs[QStringLiteral("emp")].aNumero());
            // An empty list of marked companies means no selection, so all the rows pass;
            // otherwise the rows that aren't in it are left out of the sums.
            if (!marcadas.isEmpty() && !marcadas.contains(emp))
                continue;
            const QString nif = texto(rs, "cif").trimmed();
            // A return without NIF belongs to no file and is skipped. A refused NIF is remembered
            // so that its remaining companies neither repeat the check nor start a group.
            if (nif.isEmpty() || rechazados.contains(nif))
                continue;
            if (!indice.contains(nif)) {
                // Payroll: every company of the NIF that files 111 must have its return.
                if (nomina && !ComunI::CompruebaEmpresasCif(QStringLiteral("111"), peticion.periodo, nif)) {
                    rechazados.insert(nif);
                    rechazado = true;
                    continue;
                }
                // Taken before the append, when the size is still the index the new group will
                // have.
                indice.insert(nif, int(grupos.size()));
                Grupo g;
                g.nif = nif;
                g.empresa = emp;
                grupos << g;
            }
            // The reference is good until the next append, which can't come before the next row.
            Grupo &g = grupos[indice.value(nif)];
            g.empresas << emp;
            // Adds boxes 1 to 29, counts and amounts alike, with nulls as 0. Two companies of the
            // same NIF with 3 and 4 payees in box 1 give one file with 7.
            for (int i = 1; i <= 29; ++i)
                g.totales.c[i] += QvaRCom::NuloACero(rs[QStringLiteral("b110_c%1").arg(i, 2, 10, QLatin1Char('0'))]).aNumero();
            g.totales.mensu = texto(rs, "mensu");
        }
        ModSQL::CierraRs(rs);
        return grupos;
    };
    // Writes one group and tells the run how it went: Detiene when there is no file name, Omitido
    // when this NIF can't be written, or Escrito with the path.
    p.escribe = [&](Grupo &g, long hasta) {
        QString nif, nombre;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(QStringLiteral("111"), peticion.periodo, peticion.modo,
                                                                 g.empresa, hasta, nif, nombre, ndir, g.totales.mensu);
        if (ruta.isEmpty())
            return ComunMod::Salida::Detiene();
        // The declarant: among the companies that file 111, else any of the NIF.
        Recordset dec;
        {
            const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(g.nif), true, true, true, g.empresa);
            ModSQL::AbreRs(dec, sd.sql, sd.parametros, v.ConnOrigen);
        }
        if (dec.Eof()) {
            const Sentencia sd = ComunMod::SqlDatosDeclarante(Valor(g.nif), true, true, false, g.empresa);
            ModSQL::AbreRs(dec, sd.sql, sd.parametros, v.ConnOrigen);
        }
        // Without declarant data there is nothing to identify the file with, so this NIF is left
        // out after telling the user.
        if (dec.Eof()) {
            ComunI::Mensaje(QStringLiteral("No se encuentran los datos del declarante con Cif: ") + g.nif
                                + QStringLiteral(", no se ha generado su fichero"),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        // The declarant is copied out of the recordset, which is closed before the text is
        // composed.
        Declarante111 d;
        d.nif = texto(dec, "emp_cif");
        d.ape1 = texto(dec, "dir_ape1");
        d.ape2 = texto(dec, "dir_ape2");
        d.nombre = texto(dec, "dir_nom");
        d.telefono = texto(dec, "TelCon").trimmed();
        d.banco = texto(dec, "emp_ban");
        d.cuenta = texto(dec, "emp_cta");
        d.iban = texto(dec, "IbanAeat").trimmed();
        d.hacienda = texto(dec, "emp_chc");
        // Reads from the open recordset, so it has to come before CierraRs.
        const QString bloque = ComunMod::RegistroDeclarante(dec, peticion.periodo, QStringLiteral("111"), QStringLiteral("T"));
        ModSQL::CierraRs(dec);

        // The notice informs and doesn't stop: the file is written with the boxes as they are.
        const QString avisos = AvisosPerceptores(g.totales);
        if (!avisos.isEmpty())
            ComunI::Mensaje(QStringLiteral("Empresa: %1 - Periodo: %2\n").arg(g.empresa).arg(peticion.periodo) + avisos,
                            ComunI::vbInformation);
        // The old records are for payroll with a tax office code that begins with "31"; with the
        // same code in another application the frame is used. The call passes both kinds, the
        // run's and the returns', in that order.
        const QString texto111 = nomina && d.hacienda.left(2) == QLatin1String("31")
                                     ? RegistrosAntiguos111(d, peticion.periodo, peticion.mensu, g.totales.mensu,
                                                            g.totales.resultado())
                                     : Trama111(g.totales, bloque, d, o);
        // When the file can't be written the group is reported as skipped, not as written.
        if (!FicheroAeat::EscribeTrama(ruta, texto111)) {
            ComunI::Mensaje(ComunMod::EjecucionFichero::TextoNoEscrito(g.empresa, ruta), ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        return ComunMod::Salida::Escrito(ruta);
    };
    // The returns added into the file, and only those, pass to their new state.
    p.marca = [&](const Grupo &g, const QString &ruta) {
        // The history gets one entry for the file, under the first company of the group, while the
        // loop below changes the state company by company.
        ComunMod::HistorialListado(g.empresa, peticion.periodo, QStringLiteral("111"), fichero ? QStringLiteral("I") : QStringLiteral("L"),
                                   ruta);
        // A file run updates the state of each return; mode "L" marks it as presented, with the
        // date of the request. The kind passed is that of the returns themselves, which tells a
        // monthly one from a quarterly one with the same period number.
        for (long e : g.empresas) {
            if (fichero)
                ComunI::ActualizaEstadoModelo(e, peticion.periodo, QStringLiteral("111"), QStringLiteral("T"), QString(),
                                              QString(), g.totales.mensu);
            else
                ComunI::MarcaPresentado(e, peticion.periodo, QStringLiteral("111"), peticion.fechaPresentacion, QString(),
                                        g.totales.mensu);
        }
    };
    // The first argument is true when the run is for one single company other than 0. There may be
    // no last group, and then the NIF goes empty.
    p.envio = [&](const Grupo *ultimo, long) {
        return ComunMod::EnvioDirecto::De(desdeArg == hastaArg && desdeArg != 0, desdeArg, ultimo ? ultimo->nif : QString(),
                                          peticion.periodo);
    };
    const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(p, desdeArg, hastaArg, peticion.fichero);
    return r.fin == ComunMod::ResultadoFichero::Hecha ? 1 : 0;
}

}
