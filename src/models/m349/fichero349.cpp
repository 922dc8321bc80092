/*
 * Turns the stored lines of mod349 into the fixed-width presentation file, one per company.
 * GeneraFichero349 fills a set of callbacks and hands them to EjecutaFichero: one finds the
 * companies, one builds and writes a file, one marks the period as presented. For a company,
 * GrabaTipo2 makes the operators' records and GrabaTipo1 the header; both read through lineas, so
 * the header's counts and sums match the records that follow it. If no company has anything to
 * write, the result list is filled with the reason instead.
 */
#include "models/m349/fichero349.h"

#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/operador_ue.h"
#include "models/m349/servicios349.h"

#include <QHash>
#include <algorithm>

namespace Gen349 {

namespace {

using namespace FicheroAeat;

const QString kAno = QStringLiteral("ano");
const QString kNif = QStringLiteral("nif");

// One record as the type-2 record reads it: the stored lines of one operator (its
// country and number without prefix) and key, and of a rectification also the year and
// period corrected, accumulated; the first line's name and its number as typed.
struct Linea {
    int numero = 0;
    QString tipo, pais, nif, nombre, ejer, prec, paisS, nifS, nombreS;
    QString nifGuardado;   // as typed, to name the line in a message
    // In a rectification, base is the corrected amount and anterior the one declared before; both
    // are accumulated.
    double base = 0, anterior = 0;
};

// The lines of the company's statement of the period and kind, rectification or
// operation lines, without the line of a period without operations, one per operator
// and key; by key and operator number (compared in upper case, the same on every
// engine), then by the first line's number.
QList<Linea> lineas(long empresa, int periodo, const QString &mensu, bool recti)
{
    ModSQL::Parametros p{qint64(empresa), Mmain::Valores().Apli, Edition::actual().ano(), periodo, mensu};
    Recordset rs;
    // A null recti counts as an operation and a null country is kept, thanks to the COALESCE. The
    // order by line number decides which name survives when several lines are joined: that of the
    // lowest number.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT b349_lin, b349_tipo, b349_pais, b349_nif, b349_nombr, b349_base, b349_n1, "
                                  "b349_ejer, b349_prec, b349_paiss, b349_nifs, b349_nombrs FROM mod349 "
                                  "WHERE emp = ? AND apli = ? AND ano = ? AND per = ? AND mensu = ? "
                                  "AND COALESCE(b349_pais, '') <> 'XX' AND COALESCE(recti, '') ")
                       + (recti ? QStringLiteral("= 'S'") : QStringLiteral("<> 'S'")) + QStringLiteral(" ORDER BY b349_lin"),
                   p, Mmain::Valores().ConnModelos);
    QList<Linea> r;
    // Maps the joining key to a position in r. The positions hold while r only grows; the sort at
    // the end breaks them, so the map must not be used after it.
    QHash<QString, qsizetype> indice;
    const auto texto = [&](const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); };
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea l;
        l.numero = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("b349_lin"))).aNumero());
        l.tipo = texto("b349_tipo");
        l.pais = texto("b349_pais");
        l.nif = texto("b349_nif");
        l.nombre = texto("b349_nombr");
        l.base = QvaRCom::NuloACero(rs.campo(QStringLiteral("b349_base"))).aNumero();
        l.anterior = QvaRCom::NuloACero(rs.campo(QStringLiteral("b349_n1"))).aNumero();
        l.ejer = texto("b349_ejer");
        l.prec = texto("b349_prec");
        l.paisS = texto("b349_paiss");
        l.nifS = texto("b349_nifs");
        l.nombreS = texto("b349_nombrs");
        // Copied here because l.nif loses its country prefix a few lines below.
        l.nifGuardado = l.nif;
        // Key "C" declares its substitute too: another substitute, another record.
        QString clave = l.tipo.trimmed() + QLatin1Char('|') + OperadorUe::Identidad(l.pais, l.nif);
        if (l.tipo == QLatin1String("C"))
            clave += QLatin1Char('|') + OperadorUe::Identidad(l.paisS, l.nifS);
        // Corrections of "1T" and "1t" of the same year fall into one record, while "1T" and "2T"
        // stay apart, since each record carries a single corrected period.
        if (recti)
            clave += QLatin1Char('|') + l.ejer.trimmed() + QLatin1Char('|') + l.prec.trimmed().toUpper();
        // The key above was built from the values as stored, so these changes come after it. The
        // number goes before its country in both pairs, because NifSinPrefijoPais needs the
        // country as stored and PaisIva replaces it.
        l.nif = OperadorUe::NifSinPrefijoPais(l.pais, l.nif);
        l.pais = OperadorUe::PaisIva(l.pais);
        l.nifS = OperadorUe::NifSinPrefijoPais(l.paisS, l.nifS);
        l.paisS = OperadorUe::PaisIva(l.paisS);
        const auto i = indice.constFind(clave);
        if (i == indice.cend()) {
            indice.insert(clave, r.size());
            r << l;
        } else {
            // Two lines of 100.00 and 50.00 with the same key leave one record of 150.00, with the
            // name and number of the first.
            r[*i].base += l.base;
            r[*i].anterior += l.anterior;
        }
    }
    ModSQL::CierraRs(rs);
    // The key letter leads, so one operator with two keys has two records that need not be
    // adjacent.
    std::stable_sort(r.begin(), r.end(), [](const Linea &a, const Linea &b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        const QString na = a.nif.toUpper(), nb = b.nif.toUpper();
        if (na != nb)
            return na < nb;
        return a.numero < b.numero;
    });
    return r;
}

// Count and sum of the bases as the type-2 records write them (to the cent).
struct Totales {
    int lineas = 0;
    double bases = 0;
};
Totales totales(const QList<Linea> &l)
{
    Totales t;
    for (const Linea &x : l) {
        ++t.lineas;
        t.bases += QvaRCom::Redondea(x.base, 2);
    }
    t.bases = QvaRCom::Redondea(t.bases, 2);
    return t;
}

// A column that the query did not bring gives an empty text, as a null does, so the callers need
// not know which columns are present.
QString texto(const Recordset &rs, const char *campo)
{
    return rs.tieneCampo(QLatin1String(campo)) ? QvaRCom::NuloACadena(rs.campo(QLatin1String(campo))).trimmed() : QString();
}

// The contact telephone as a number of nine digits: its digits, the last nine
// when there are more (a country prefix).
QString telefono(const QString &t)
{
    // "+34 600 000 000" leaves "34600000000" and then "600000000". The test below 128 is needed
    // because isDigit also accepts the digits of other scripts. Without digits the result is "0",
    // still a number.
    QString d;
    for (QChar c : t)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d.isEmpty() ? QStringLiteral("0") : d.right(9);
}

// Joins the two surname columns and the name column in that order. An empty second or third part
// adds no blank, so a company with only dir_ape1 filled gets that text alone.
QString nombreDeclarante(const Recordset &rs)
{
    QString n = texto(rs, "dir_ape1");
    for (const char *c : {"dir_ape2", "dir_nom"}) {
        const QString p = texto(rs, c);
        if (!p.isEmpty())
            n += QLatin1Char(' ') + p;
    }
    return n;
}

QString anoTexto() { return QString::number(Edition::actual().ano()); }

}

// The fields added here run from position 136 to 500 and each starts where the one before ends. An
// amount takes its whole digits plus its decimals: 13 and 2 from 147 reach 161, so the next field
// starts at 162. The quoted names are the ones GrabaTipo1 gives its values, and a change in one
// place has to be made in the other.
const Diseno &DisenoTipo1()
{
    static const Diseno d = CabeceraDeclarante(QStringLiteral("349")) + Diseno{
        Texto(136, 2, QStringLiteral("periodo")),
        Digitos(138, 9, QStringLiteral("operaciones")),
        ImporteSinSigno(147, 13, 2, QStringLiteral("baseOperaciones")),
        Digitos(162, 9, QStringLiteral("rectificaciones")),
        ImporteSinSigno(171, 13, 2, QStringLiteral("baseRectificaciones")),
        Texto(186, 1, QStringLiteral("cambio")),
        Blancos(187, 314),
    };
    return d;
}

namespace {
// What the two kinds of type-2 record share: the declarant, the operator and the key.
Diseno comienzoTipo2()
{
    // Fills positions 1 to 133. From 134 on the two kinds differ, until both meet again at 179,
    // where the substitute starts.
    return {
        Constante(1, QStringLiteral("2349")),
        Digitos(5, 4, kAno),
        Nif(9, 9, kNif),
        Blancos(18, 58),
        Texto(76, 2, QStringLiteral("pais")),
        Texto(78, 15, QStringLiteral("nifOperador")),
        Texto(93, 40, QStringLiteral("nombre")),
        Texto(133, 1, QStringLiteral("clave")),
    };
}
// Key "C": the substitute (blanks for any other key, the value being Null then).
Diseno sustituto()
{
    // Runs from 179 to 500: the last blanks start at 236 and take 265 positions.
    return {
        Texto(179, 2, QStringLiteral("paisSustituto")),
        Texto(181, 15, QStringLiteral("nifSustituto")),
        Texto(196, 40, QStringLiteral("nombreSustituto")),
        Blancos(236, 265),
    };
}
}

const Diseno &DisenoTipo2Operacion()
{
    // The base takes 11 whole digits and 2 decimals, 134 to 146, and 32 blanks from 147 reach 178,
    // just before the substitute.
    static const Diseno d = comienzoTipo2() + Diseno{ImporteSinSigno(134, 11, 2, QStringLiteral("base")), Blancos(147, 32)}
                          + sustituto();
    return d;
}

const Diseno &DisenoTipo2Rectificacion()
{
    // The blanks cover the place where an operation has its base. Here the base sits at 153 to 165
    // and the one declared before at 166 to 178. It keeps the name "base" in both layouts, so
    // GrabaTipo2 fills it the same way for either kind.
    static const Diseno d = comienzoTipo2()
                          + Diseno{Blancos(134, 13), Digitos(147, 4, QStringLiteral("ejercicio")),
                                   Texto(151, 2, QStringLiteral("periodoRectificado")),
                                   ImporteSinSigno(153, 11, 2, QStringLiteral("base")),
                                   ImporteSinSigno(166, 11, 2, QStringLiteral("baseAnterior"))}
                          + sustituto();
    return d;
}

// Gives the two characters of the period field: month 3 is "03", quarter 3 is "3T" and the annual
// period 0 is "0A".
QString PeriodoRegistro(int periodo, const QString &mensu)
{
    if (mensu == QLatin1String("M"))
        return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
    return QString::number(periodo) + mensu;
}

QString GrabaTipo1(long empresa, int periodo, const Recordset &declarante, const QString &marca,
                   const QString &anterior, const QString &mensu, const QString &camper)
{
    // The counts are of joined records, not of stored lines: three lines of one operator with the
    // same key count as 1, the number of type-2 records that GrabaTipo2 writes for them.
    const Totales op = totales(lineas(empresa, periodo, mensu, false));
    const Totales re = totales(lineas(empresa, periodo, mensu, true));
    // The number of the earlier return is sent only with the mark "C" or "S"; with any other mark
    // both mark fields stay empty and the number is 0, whatever anterior holds.
    const bool conAnterior = marca == QLatin1String("C") || marca == QLatin1String("S");
    return Registro(DisenoTipo1(),
                    DeValores({
                        {kAno, Valor(anoTexto())},
                        {kNif, Valor(texto(declarante, "emp_cif"))},
                        {QStringLiteral("nombre"), Valor(nombreDeclarante(declarante))},
                        {QStringLiteral("telefono"), Valor(telefono(texto(declarante, "telcon")))},
                        {QStringLiteral("contacto"), Valor(QvaRCom::QuitaEspaciosDobles(Valor(texto(declarante, "percon"))))},
                        {QStringLiteral("complementaria"), Valor(marca == QLatin1String("C") ? QStringLiteral("C") : QString())},
                        {QStringLiteral("sustitutiva"), Valor(marca == QLatin1String("S") ? QStringLiteral("S") : QString())},
                        {QStringLiteral("anterior"), conAnterior ? Valor(anterior) : Valor(0)},
                        {QStringLiteral("periodo"), Valor(PeriodoRegistro(periodo, mensu))},
                        {QStringLiteral("operaciones"), Valor(op.lineas)},
                        {QStringLiteral("baseOperaciones"), Valor(op.bases)},
                        {QStringLiteral("rectificaciones"), Valor(re.lineas)},
                        {QStringLiteral("baseRectificaciones"), Valor(re.bases)},
                        {QStringLiteral("cambio"), Valor(camper == QLatin1String("S") ? QStringLiteral("X") : QString())},
                    }));
}

// Returns one record per entry of lineas, in its order, and an empty list when there are none. The
// values are gathered by field name, so the same map serves both layouts.
QStringList GrabaTipo2(long empresa, int periodo, const QString &mensu, const QString &nifDeclarante, bool recti)
{
    QStringList r;
    for (const Linea &l : lineas(empresa, periodo, mensu, recti)) {
        QHash<QString, Valor> v{
            {kAno, Valor(anoTexto())},
            {kNif, Valor(nifDeclarante)},
            {QStringLiteral("pais"), Valor(l.pais)},
            {QStringLiteral("nifOperador"), Valor(l.nif)},
            {QStringLiteral("nombre"), Valor(l.nombre)},
            {QStringLiteral("clave"), Valor(l.tipo)},
            {QStringLiteral("base"), Valor(l.base)},
        };
        if (recti) {
            // The year goes into a field of digits, so an empty one is sent as "0".
            v.insert(QStringLiteral("ejercicio"), Valor(l.ejer.trimmed().isEmpty() ? QStringLiteral("0") : l.ejer.trimmed()));
            v.insert(QStringLiteral("periodoRectificado"), Valor(l.prec));
            v.insert(QStringLiteral("baseAnterior"), Valor(l.anterior));
        }
        // The same comparison as in lineas, so a record carries a substitute exactly when the
        // substitute took part in its joining key.
        if (l.tipo == QLatin1String("C")) {
            v.insert(QStringLiteral("paisSustituto"), Valor(l.paisS));
            v.insert(QStringLiteral("nifSustituto"), Valor(l.nifS));
            v.insert(QStringLiteral("nombreSustituto"), Valor(l.nombreS));
        }
        // Registro is given no line number to report, so the error is thrown again with the
        // operator, the key and the positions of the field. The sign is judged on the accumulated
        // amount: lines of 200 and -150 pass as 50, while 100 and -150 give -50 and end here.
        try {
            r << Registro(recti ? DisenoTipo2Rectificacion() : DisenoTipo2Operacion(), DeValores(v));
        } catch (const ErrorImporteNegativo &e) {
            const bool anterior = e.casilla() == QLatin1String("baseAnterior");
            throw ErrorImporteNegativo(e.casilla(), e.importe(),
                                       QStringLiteral("Operador %1 %2 (clave %3), %4")
                                           .arg(l.pais.trimmed(), l.nifGuardado.trimmed(), l.tipo.trimmed(),
                                                !recti     ? QStringLiteral("base imponible (posiciones 134-146)")
                                                : anterior ? QStringLiteral("base imponible declarada anteriormente (posiciones 166-178)")
                                                           : QStringLiteral("base imponible rectificada (posiciones 153-165)")));
        }
    }
    return r;
}

// Prepares the callbacks, runs them and, if there was nothing to write, explains why in the result
// list. The callbacks hold references to the variables of this function, so they must not be kept
// beyond its return.
int GeneraFichero349(PeticionListado &peticion)
{
    Servicios349 &s = Servicios();
    const ValoresPrograma &val = Mmain::Valores();
    // Any mode other than "L" counts as telematic, which decides both whether the result list is
    // shown and whether the period is marked as presented.
    const bool telematica = peticion.modo != QLatin1String("L");
    const QString marca = peticion.opciones.value(QStringLiteral("Complementaria")).toString();
    const QString anterior = peticion.opciones.value(QStringLiteral("Anterior")).toString();

    // One file per company with lines of the period and kind asked for, among the
    // companies the user may use; its change-of-periodicity mark "S" when a line says so.
    struct Empresa {
        long emp = 0;
        QString camper;
    };
    ComunMod::PasosFichero<Empresa> p;
    p.modelo = QStringLiteral("349");
    p.anadeFichero = false;
    p.muestra = telematica ? ComunMod::Muestra::Siempre : ComunMod::Muestra::Nunca;
    p.diceSinUnidades = false;   // its result list says it
    p.servicios.compruebaCarpeta = [&] { return s.compruebaCarpetaPresentacion(); };
    p.servicios.empresasMarcadas = [&](long &d, long &h, QList<long> &e) { return s.empresasMarcadas(d, h, e); };
    p.servicios.iniciaRelacion = [&](const QString &) { s.iniciaRelacion(); };
    p.servicios.anadeRelacion = [&](const QString &linea) { s.anadeRelacion(linea); };
    p.servicios.muestraRelacion = [&](const QString &, const QString &fichero, const ComunMod::EnvioDirecto &) {
        s.muestraRelacion(fichero);
    };
    // Keeps what unidades receives, for the query made after the run. The request itself cannot
    // serve there: 0 and 0 in it stand for the marked companies, not for a range. If unidades is
    // not called, these stay at 0 and an empty list.
    long desdeRango = 0, hastaRango = 0;
    QList<long> marcadasRango;
    p.unidades = [&](long desde, long hasta, const QList<long> &marcadas) {
        desdeRango = desde;
        hastaRango = hasta;
        marcadasRango = marcadas;
        // The order follows the question marks of the statement, where the company range comes
        // after the year and the period kind before the period; the query in lineas has another
        // order.
        ModSQL::Parametros par{val.Apli, Edition::actual().ano(), qint64(desde), qint64(hasta), peticion.mensu, peticion.periodo};
        Recordset rs;
        // Among an empty text, "N" and "S" the greatest is "S", so a single line with the mark is
        // enough for the whole company. Placeholder lines are left out, so a company that has
        // nothing else is not a unit of work.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp, MAX(COALESCE(camper, '')) AS camper FROM mod349 WHERE apli = ? AND ano = ? "
                                      "AND emp BETWEEN ? AND ? AND mensu = ? AND per = ? AND COALESCE(b349_pais, '') <> 'XX'")
                           + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" GROUP BY emp ORDER BY emp"),
                       par, val.ConnModelos);
        QList<Empresa> empresas;
        for (; !rs.Eof(); rs.MoveNext())
            empresas << Empresa{long(rs.campo(QStringLiteral("emp")).entero()), QvaRCom::NuloACadena(rs.campo(QStringLiteral("camper")))};
        ModSQL::CierraRs(rs);
        return empresas;
    };
    p.empresaDe = [](const Empresa &e) { return e.emp; };
    // Writes one company's file. The records are all built in memory before EscribeRegistros is
    // called, so an amount that does not fit or is negative means that no half-made set of records
    // is written.
    p.escribe = [&](Empresa &e, long hasta) {
        const long emp = e.emp;
        const QString etiqueta = QStringLiteral("Empresa: %1  ").arg(emp);
        // Every way out without a file goes through here, so the result list names the company and
        // the reason.
        const auto omite = [&](const QString &porque) {
            s.anadeRelacion(etiqueta + porque);
            return ComunMod::Salida::Omitido(true);
        };
        Recordset decl;
        // The declarant is read through ConnOrigen, while the lines of the return come from
        // ConnModelos. The recordset stays open because GrabaTipo1 takes the name and contact from
        // it.
        const Sentencia sd = s.sqlDeclarante(emp);
        ModSQL::AbreRs(decl, sd.sql, sd.parametros, val.ConnOrigen);
        if (decl.Eof())
            return omite(QStringLiteral("No existen los datos del declarante. No se ha generado el fichero"));
        const QString fichero = s.nombreFichero(peticion.periodo, emp, hasta, peticion.mensu);
        if (fichero.isEmpty())
            return omite(QStringLiteral("No existe la carpeta de presentación. No se ha generado el fichero"));
        s.ficherosErrores(fichero);
        QStringList registros;
        try {
            // The operators' records first, so that a negative base names its operator.
            const QString nif = texto(decl, "emp_cif");
            const QStringList rectificaciones = GrabaTipo2(emp, peticion.periodo, peticion.mensu, nif, true);
            const QStringList operaciones = GrabaTipo2(emp, peticion.periodo, peticion.mensu, nif, false);
            // Built after the operators' records but added first, since the header opens the file.
            // The rectifications go before the operations.
            registros << GrabaTipo1(emp, peticion.periodo, decl, marca, anterior, peticion.mensu, e.camper);
            registros << rectificaciones << operaciones;
        } catch (const ErrorImporteNegativo &x) {
            return omite(QStringLiteral("Modelo 349. ") + x.mensaje() + QStringLiteral(". No se ha generado el fichero"));
        } catch (const ErrorArgumento &) {
            return omite(QStringLiteral("Un importe no cabe en su campo. No se ha generado el fichero"));
        } catch (const ErrorTipo &) {
            return omite(QStringLiteral("Un dato numérico no es válido. No se ha generado el fichero"));
        }
        if (!EscribeRegistros(fichero, registros))
            return omite(QStringLiteral("No se puede escribir el fichero ") + fichero);
        return ComunMod::Salida::Escrito(fichero);
    };
    p.marca = [&](const Empresa &e, const QString &fichero) {
        // In mode "L" the file is written and the stored period is left unmarked.
        if (telematica) {
            s.anadeRelacion(fichero);
            s.marcaPresentada(e.emp, peticion.periodo, peticion.mensu);
        }
    };
    const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(p, peticion.desdeEmpresa, peticion.hastaEmpresa, peticion.fichero);
    // Nothing stored for the period: the result list says so, whatever the mode, so
    // that nobody takes the run for a written file.
    if (r.fin == ComunMod::ResultadoFichero::SinUnidades || r.fin == ComunMod::ResultadoFichero::SinMarcadas) {
        const bool marcadas = peticion.desdeEmpresa == 0 && peticion.hastaEmpresa == 0;
        // The companies of the range whose statement holds only its placeholder line:
        // stored with no operations, which the list says rather than "none stored".
        ModSQL::Parametros par{val.Apli, Edition::actual().ano(), qint64(desdeRango), qint64(hastaRango), peticion.mensu,
                               peticion.periodo};
        // The conditions are those of unidades without the exclusion of country "XX". As that
        // query found no company, the ones that appear here have placeholder lines alone.
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT DISTINCT emp FROM mod349 WHERE apli = ? AND ano = ? AND emp BETWEEN ? AND ? "
                                      "AND mensu = ? AND per = ?")
                           + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"),
                       par, val.ConnModelos);
        QList<long> vacias;
        // A range that spans the marked companies also takes in others between them: with 3 and 8
        // marked, company 5 would come back too, so the unmarked ones are dropped.
        for (; !rs.Eof(); rs.MoveNext())
            if (const long emp = long(rs.campo(QStringLiteral("emp")).entero()); !marcadas || marcadasRango.contains(emp))
                vacias << emp;
        ModSQL::CierraRs(rs);
        s.iniciaRelacion();
        const QStringList lineas = vacias.isEmpty()
                                       ? SinDeclaraciones(peticion.periodo, peticion.mensu, desdeRango, hastaRango, marcadas)
                                       : SinOperaciones(peticion.periodo, peticion.mensu, vacias);
        for (const QString &linea : lineas)
            s.anadeRelacion(linea);
        s.muestraRelacion(QString());
    }
    return r.escritos;
}

namespace {

QString periodoDe(int periodo, const QString &mensu) { return ComunMod::EjecucionFichero::TextoPeriodo(periodo, mensu); }

}

// The list must hold at least one company, because takeLast needs an element; the caller checks
// that first. Companies 3, 5 and 8 are written as "3, 5 y 8", and 3 and 5 as "3 y 5".
QStringList SinOperaciones(int periodo, const QString &mensu, const QList<long> &empresas)
{
    const QString cual = periodoDe(periodo, mensu);
    if (empresas.size() == 1)
        return {QStringLiteral("El modelo 349 %1 de la empresa %2 está grabado sin operaciones que declarar.").arg(cual).arg(empresas.first()),
                QStringLiteral("No se ha generado ningún fichero.")};
    QStringList n;
    for (const long e : empresas)
        n << QString::number(e);
    const QString ultima = n.takeLast();
    return {QStringLiteral("Los modelos 349 %1 de las empresas %2 y %3 están grabados sin operaciones que declarar.")
                .arg(cual, n.join(QStringLiteral(", ")), ultima),
            QStringLiteral("No se ha generado ningún fichero.")};
}

// The marked companies take precedence over the range, whose limits are then not shown. Otherwise
// 4 to 4 reads "la empresa 4" and 1 to 20 reads "las empresas de la 1 a la 20".
QStringList SinDeclaraciones(int periodo, const QString &mensu, long desde, long hasta, bool marcadas)
{
    const QString cual = periodoDe(periodo, mensu);
    const QString empresas = marcadas ? QStringLiteral("las empresas marcadas")
                                      : desde == hasta ? QStringLiteral("la empresa %1").arg(desde)
                                                       : QStringLiteral("las empresas de la %1 a la %2").arg(desde).arg(hasta);
    return {QStringLiteral("No hay ningún modelo 349 %1 grabado para %2.").arg(cual, empresas),
            QStringLiteral("No se ha generado ningún fichero.")};
}

}
