/*
 * Writes stored 202 returns to the tax agency's fixed-position text, one file per company.
 * GeneraFichero202 fills a PasosFichero with lambdas and hands it to EjecutaFichero; the writing
 * and marking steps read the current row of one shared Recordset, rs, which therefore stays open
 * until the run ends. For each row the writing step finds the declarant, the path and the CNAE
 * code and calls Trama202. That function first gathers the values by name in a hash and then lays
 * those names out at their positions, so a box needs an entry in both places. The company's
 * modality decides which stretches carry amounts and which are zeros; the stretches after them
 * keep their positions.
 */
#include "models/m202/fichero202.h"

#include "bridge/sentencia.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"
#include "models/m202/cls202.h"
#include "models/m202/gen202.h"

#include <QHash>

namespace Gen202 {

using namespace FicheroAeat;

namespace {

QString texto(const Recordset &rs, const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); }
// Null reads as 0 and the amount is rounded to cents here, so the comparisons with 0 in Trama202
// work on the same figures that reach the file.
double importe(const Recordset &rs, const char *c)
{
    return QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(), 2);
}
// Gives one character whatever the column holds: "X" stays, while null, "S" or a lower-case "x"
// become a blank, so a one-position field keeps its width.
QString marca(const Recordset &rs, const char *c) { return texto(rs, c) == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral(" "); }

}

// Borrows PorcentajeGravamen by filling a temporary record with the two fields that matter, the
// rate code and the modality; nothing is read from or written to the database.
QString GravamenFichero(const QString &gravamen, const QString &m202)
{
    Cls202 r;
    r.Gravamen = gravamen;
    // The file knows modality "A", "C" and, for any other letter, the single rates.
    r.M202 = m202 == QLatin1String("A") || m202 == QLatin1String("C") ? m202 : QStringLiteral("B");
    // The last argument also cuts longer texts, so the result has exactly five characters: "25"
    // gains three blanks, "30/25" fits as it is, and no percentage gives five blanks.
    return PorcentajeGravamen(r).leftJustified(5, QLatin1Char(' '), true);
}

// The modality comes from the declarant's row, not from the return's, so a company whose modality
// changed after the return was stored is laid out by the new one. Both recordsets must stand on
// their row; the function reads them without moving or closing them.
QString Trama202(const Recordset &fila, const Recordset &declarante, const QString &cnae, const OpcionesFichero202 &o)
{
    const int ano = Edition::actual().ano();
    const QString periodo = QString::number(o.periodo) + QLatin1Char('P');
    const QString m202 = texto(declarante, "emp_m202");
    const bool a = m202 == QLatin1String("A"), b = m202 == QLatin1String("B"), c = m202 == QLatin1String("C");
    const bool aPagar = importe(fila, "c03") > 0 || importe(fila, "c19") > 0;
    // A return with something to pay takes the first letter of the option chosen; the blank added
    // before cutting gives one character even when the option is empty. With c03 and c19 both at 0
    // or below the type is "N", whatever the option says.
    const QString tipo = aPagar ? (o.tipoDeclaracion.left(1) + QLatin1Char(' ')).left(1) : QStringLiteral("N");
    QString iban = texto(declarante, "IbanAeat").trimmed();
    // The account travels with a direct debit alone, and when it has at least 24 characters, the
    // length of a Spanish IBAN; in other cases the field goes out empty.
    if (tipo != QLatin1String("U") || iban.size() <= 23)
        iban.clear();
    const bool datAdi = texto(fila, "datadi") == QLatin1String("X");
    QString tipEnt = texto(fila, "tipent").trimmed();
    if (tipEnt.isEmpty())
        tipEnt = QStringLiteral("0");
    QString cnaeDigitos;
    // Keeps the digits and drops separators, so "47.11" becomes 4711. A code without digits is
    // sent as the number 0 further down, because the field is numeric.
    for (QChar ch : cnae)
        if (ch.isDigit())
            cnaeDigitos += ch;
    // The keys are the names that the page layouts below refer to. Values with a fixed width, such
    // as the marks and the rate text, are already cut or padded here, since TalCual fields take
    // them as they come.
    QHash<QString, Valor> v{
        {QStringLiteral("tipo"), tipo},
        {QStringLiteral("declarante"), ComunMod::RegistroDeclarante(declarante, o.periodo, QStringLiteral("202"), QString())},
        {QStringLiteral("fecini"), QvaRCom::NuloAFecha(fila.campo(QStringLiteral("fecini"))).toString(QStringLiteral("ddMMyyyy"))},
        {QStringLiteral("cnae"), cnaeDigitos.isEmpty() ? Valor(0) : Valor(cnaeDigitos.toLongLong())},
        {QStringLiteral("ley49"), marca(fila, "ley49")},
        {QStringLiteral("entred"), marca(fila, "entred")},
        {QStringLiteral("volope"), marca(fila, "volope")},
        {QStringLiteral("tipent"), tipEnt.left(1)},
        {QStringLiteral("gravamen"), GravamenFichero(texto(fila, "gravamen").trimmed(), m202)},
        {QStringLiteral("banda"), QString::number(qint64(QvaRCom::NuloACero(fila.campo(QStringLiteral("porminfrag202_1"))).aNumero())).left(1)},
        {QStringLiteral("opcent"), marca(fila, "porminfrag202_2")},
        {QStringLiteral("cero"), 0},
        {QStringLiteral("sinpago"), tipo == QLatin1String("N") ? (a ? QStringLiteral("A") : QStringLiteral("B")) : QStringLiteral(" ")},
        {QStringLiteral("datadi"), datAdi ? QStringLiteral("X") : QStringLiteral(" ")},
        {QStringLiteral("nrs"), datAdi ? texto(fila, "nrs") : QString()},
        {QStringLiteral("comple"), o.complementaria ? QStringLiteral("X") : QString()},
        {QStringLiteral("just"), o.complementaria ? o.justificante : QString()},
        {QStringLiteral("iban"), iban}};
    // Column names double as keys, so a box added to a layout below must also be listed here, and
    // the column must exist in Mod202.
    for (const char *col : {"c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09", "c10", "c11", "c12", "c13", "c14",
                            "c15", "c17", "c18", "c19", "c23", "c24", "c25", "c27", "c32", "c33", "c37", "c38", "c39", "c40",
                            "c42", "c44", "c45", "c46", "c47", "c48", "c49", "c50", "c51", "c52", "hasta", "resto", "por1",
                            "por2", "quita1", "quita2", "infad1", "infad2", "infad3", "infad4", "infad5", "infad6", "infad7",
                            "infad8", "infad9"})
        v.insert(QLatin1String(col), importe(fila, col));

    // Lays consecutive amount boxes of 17 positions, 15 for the whole part and 2 for the decimals,
    // from pos onwards. Three boxes from 134 take 134 to 184, so the next field starts at 185.
    auto cajas = [](Diseno &d, int pos, std::initializer_list<const char *> l) {
        for (const char *n : l) {
            d << Importe(pos, 15, 2, QLatin1String(n));
            pos += 17;
        }
        return pos;
    };
    Diseno p1{Constante(1, Trama::EtiquetaPagina(QStringLiteral("202"), QStringLiteral("1"), false) + QLatin1Char(' ')),
              TalCual(13, 1, QStringLiteral("tipo")),
              TalCual(14, 95, QStringLiteral("declarante")),
              TalCual(109, 8, QStringLiteral("fecini")),
              Digitos(117, 4, QStringLiteral("cnae")),
              TalCual(121, 1, QStringLiteral("ley49")),
              Constante(122, QStringLiteral("  ")),
              TalCual(124, 1, QStringLiteral("entred")),
              TalCual(125, 1, QStringLiteral("volope")),
              TalCual(126, 1, QStringLiteral("tipent")),
              TalCual(127, 5, QStringLiteral("gravamen")),
              TalCual(132, 1, QStringLiteral("banda")),
              TalCual(133, 1, QStringLiteral("opcent"))};
    // Each branch must cover the same stretch, 134 to 512, because "sinpago" stands at 513. Under
    // "A" that is three boxes (51 positions) and 328 zeros.
    if (a) {
        cajas(p1, 134, {"c01", "c02", "c03"});
        p1 << Digitos(185, 328, QStringLiteral("cero"));
    } else {
        // The 51 zeros take the place of the three boxes of modality "A"; the thirteen boxes from
        // 185 then end at 405.
        p1 << Digitos(134, 51, QStringLiteral("cero"));
        cajas(p1, 185, {"c04", "c05", "c23", "c37", "c24", "c25", "c38", "c39", "c27", "c44", "c06", "c45", "c46"});
        if (b) {
            cajas(p1, 406, {"c07"});
            // A percentage takes five positions, three whole and two decimal, so the boxes resume
            // at 428; five of them end at 512, as the 107 zeros of the other branch do.
            p1 << Importe(423, 3, 2, QStringLiteral("c08"));
            cajas(p1, 428, {"c47", "c40", "c48", "c49", "c09"});
        } else {
            p1 << Digitos(406, 107, QStringLiteral("cero"));
        }
    }
    // The closing tag is placed at 689 so that it ends the page of 700 characters that Compone is
    // asked for.
    p1 << TalCual(513, 1, QStringLiteral("sinpago"))
       << Constante(689, Trama::EtiquetaPagina(QStringLiteral("202"), QStringLiteral("1"), true));

    Diseno p2{Constante(1, Trama::EtiquetaPagina(QStringLiteral("202"), QStringLiteral("2"), false) + QLatin1Char(' '))};
    // The boxes of modality "C" run from 13 to 192, with two percentages of five positions at 47
    // and 86 among them; the 180 zeros of the other branch cover the same stretch.
    if (c) {
        cajas(p2, 13, {"c10", "hasta"});
        p2 << Importe(47, 3, 2, QStringLiteral("por1"));
        cajas(p2, 52, {"c11", "resto"});
        p2 << Importe(86, 3, 2, QStringLiteral("por2"));
        cajas(p2, 91, {"c12", "c50", "c42", "c51", "c52", "c13"});
    } else {
        p2 << Digitos(13, 180, QStringLiteral("cero"));
    }
    // Modalities "B" and "C" share this block. Two boxes end at 226, the five-character constant
    // fills 227 to 231 and five more boxes end at 316, matching the 124 zeros from 193.
    if (b || c) {
        cajas(p2, 193, {"c14", "c15"});
        p2 << Constante(227, QStringLiteral("10000"));
        cajas(p2, 232, {"c18", "c17", "c32", "c33", "c19"});
    } else {
        p2 << Digitos(193, 124, QStringLiteral("cero"));
    }
    p2 << TalCual(317, 1, QStringLiteral("datadi")) << Texto(318, 22, QStringLiteral("nrs"));
    // Eleven boxes of 17 positions make the 187 zeros written when the additional-data mark is
    // off, so amounts stored without that mark do not reach the file.
    if (datAdi)
        cajas(p2, 340, {"quita1", "quita2", "infad1", "infad2", "infad3", "infad4", "infad5", "infad6", "infad7", "infad8",
                        "infad9"});
    else
        p2 << Digitos(340, 187, QStringLiteral("cero"));
    p2 << Texto(527, 1, QStringLiteral("comple")) << Texto(528, 13, QStringLiteral("just")) << Texto(541, 34, QStringLiteral("iban"))
       << Constante(689, Trama::EtiquetaPagina(QStringLiteral("202"), QStringLiteral("2"), true));

    const Fuente f = DeValores(v);
    Trama trama(QStringLiteral("202"), ano, periodo);
    trama.Auxiliar(Mmain::VersionNumero());
    // Page 1 must be added before page 2: the frame receives the pages one after the other,
    // following the auxiliary block.
    trama.Anade(Compone(p1, f, 700));
    trama.Anade(Compone(p2, f, 700));
    return trama.Completa();
}

// Sets up the steps, runs them over the selected returns and closes the recordset. The request is
// modified on the way, since the writing step changes its first company.
int GeneraFichero202(PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    // Kept apart because the writing step overwrites peticion.desdeEmpresa with the company in
    // hand; the direct-filing test needs the range as it was asked for.
    const long desdeArg = peticion.desdeEmpresa;
    OpcionesFichero202 o;
    o.periodo = peticion.periodo;
    o.tipoDeclaracion = peticion.opciones.value(QStringLiteral("Domiciliacion")).toString().trimmed();
    o.complementaria = peticion.opciones.value(QStringLiteral("Complementaria")).toString() == QLatin1String("S");
    o.justificante = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    // Anything other than "N" or "n", an absent option included, lets in the returns with nothing
    // to pay.
    const bool negativos = peticion.opciones.value(QStringLiteral("ComDev")).toString().toUpper() != QLatin1String("N");

    ComunMod::PasosFichero<int> p;
    p.modelo = QStringLiteral("202");
    p.periodo = QStringLiteral("del período %1P").arg(peticion.periodo);
    p.anadeFichero = !peticion.borrador;
    p.muestra = peticion.borrador ? ComunMod::Muestra::Nunca : ComunMod::Muestra::ConEscritos;
    Recordset rs;
    // A unit is a return's row of rs.
    const auto empresa = [&rs] { return long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero()); };
    // Returns Omitido after a message when the declarant is not found or the file can't be
    // written, so one failing company does not stop the others. The declarant's recordset is
    // closed on both paths.
    p.escribe = [&](int &, long hasta) {
        const long emp = empresa();
        Recordset dec;
        if (!ComunMod::AbreDeclaranteEmpresa(emp, dec)) {
            ModSQL::CierraRs(dec);
            ComunI::Mensaje(QStringLiteral("No se encuentran los datos del declarante de la empresa %1, no se ha generado su fichero")
                                .arg(emp),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        peticion.desdeEmpresa = emp;
        QString nif, nombre;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(QStringLiteral("202"), peticion.periodo, peticion.modo, emp,
                                                                 hasta, nif, nombre, ndir, QStringLiteral("T"));
        bool hay = false;
        const QString cnae = CnaePrincipal(emp, hay);
        const QString trama = Trama202(rs, dec, cnae, o);
        ModSQL::CierraRs(dec);
        // The empty path is tested first, so nothing is written when no name could be made.
        if (ruta.isEmpty() || !FicheroAeat::EscribeTrama(ruta, trama)) {
            ComunI::Mensaje(ComunMod::EjecucionFichero::TextoNoEscrito(emp, ruta), ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        return ComunMod::Salida::Escrito(ruta);
    };
    p.marca = [&](const int &, const QString &) {
        // A draft leaves the state of the return untouched; a real file sets it to "T".
        if (!peticion.borrador)
            ComunI::ActualizaEstadoModelo(empresa(), peticion.periodo, QStringLiteral("202"), QStringLiteral("T"));
    };
    p.envio = [&](const int *, long) {
        // Direct filing is offered for a run asked for one single company: 5 to 5 qualifies, while
        // 5 to 8 or 0 to 0 does not.
        return ComunMod::EnvioDirecto::De(desdeArg == peticion.hastaEmpresa && desdeArg != 0);
    };
    // The returns of the run among the companies the user may use.
    ComunMod::PorFilas(p, rs, [&](long desde, long hasta) {
        Sentencia s;
        s << QStringLiteral("SELECT * FROM mod202 WHERE emp >= ") << ligado(qint64(desde)) << QStringLiteral(" AND emp <= ")
          << ligado(qint64(hasta)) << QStringLiteral(" AND per = ") << ligado(peticion.periodo) << QStringLiteral(" AND apli = ")
          << ligado(v.Apli) << QStringLiteral(" AND ano = ") << ligado(ano);
        // Without the negative or zero returns the filter works in the query, so those companies
        // are not visited and give no message.
        if (!negativos)
            s << QStringLiteral(" AND (c03 + c19) > 0");
        s << ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) << QStringLiteral(" ORDER BY emp");
        ModSQL::AbreRs(rs, s.sql, s.parametros, v.ConnModelos);
    });
    const ComunMod::ResultadoFichero r =
        ComunMod::EjecutaFichero(p, peticion.desdeEmpresa, peticion.hastaEmpresa, peticion.fichero);
    // Closed after EjecutaFichero has returned, because its steps read the company from the
    // current row of rs.
    ModSQL::CierraRs(rs);
    return r.fin == ComunMod::ResultadoFichero::SinCarpeta || r.fin == ComunMod::ResultadoFichero::SinMarcadas ? 0 : 1;
}

}
