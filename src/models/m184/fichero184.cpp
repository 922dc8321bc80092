/*
 * Turns the stored lines of a company's 184 return into fixed-width records and writes them to one
 * file per declarant NIF, or to a listing with a cover record. GeneraFichero184 fills a set of
 * callbacks and hands them to EjecutaFichero; its escribe callback calls Registros, which splits
 * table mod1841 by clave: Z feeds the type 1 record, X the member records and the other keys the
 * income records. Records are built by appending fields from left to right, so a field's position
 * depends on the widths before it. Members or shares left out travel back in incidencias, which
 * the marca callback lists.
 */
#include "models/m184/fichero184.h"
#include "bridge/nif_directorio.h"
#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/fichero_aeat.h"

#include <QFile>

namespace Mod184 {

namespace {

// Printed as it stands into the record headers, so the positions after it hold for a year of four
// digits.
int ano() { return Edition::actual().ano(); }
const QString &conn() { return Mmain::Valores().ConnModelos; }

// A column the recordset lacks reads as empty text here and as 0 in num, without an error. A
// mistyped column name therefore shows up as a blank or zero field in the record, not as a
// failure.
QString txt(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACadena(rs.campo(c)) : QString(); }
double num(const Recordset &rs, const QString &c) { return rs.tieneCampo(c) ? QvaRCom::NuloACero(rs.campo(c)).aNumero() : 0.0; }

// The one-letter helpers wrap FormateaCampo, each with its own type letter. The number passed is
// the field's width in the record, so changing one moves the fields that follow.
QString C(const QString &v, int n) { return QvaRCom::FormateaCampo(Valor(v), QStringLiteral("T"), n, 0, 0); }
// Trims before formatting and asks for a fixed width of 9.
QString F(const QString &v) { return QvaRCom::FormateaCampo(Valor(v.trimmed()), QStringLiteral("F"), 9, 0, 0); }
QString N(qint64 v, int n) { return QvaRCom::FormateaCampo(Valor(v), QStringLiteral("N"), n, 0, 0); }
QString S(qint64 v, int n) { return QvaRCom::FormateaCampo(Valor(v), QStringLiteral("S"), n, 0, 0); }
// The width is e + d, with no place counted for a decimal point: D(v, 11, 2) asks for 13
// positions.
QString D(double v, int e, int d) { return QvaRCom::FormateaCampo(Valor(v), QStringLiteral("D"), e + d, e, d); }
// Asks for one position more than D with the same digits: I(v, 11, 2) takes 14 where D(v, 11, 2)
// takes 13. Swapping one for the other shifts the rest of the record.
QString I(double v, int e, int d) { return QvaRCom::FormateaCampo(Valor(v), QStringLiteral("I"), 1 + e + d, e, d); }

QString reducido(const QString &t) { return QvaRCom::QuitaEspaciosDobles(Valor(t)); }

// Declarant data repeated in the detail records: nif goes into the header of income and member
// records alike, nombre into the income records.
struct Declarante {
    QString nif, nombre;
};

// The member record's address: the parts that are not empty, one blank between them.
QString domicilio(const Recordset &rs)
{
    QStringList p;
    // The street is cut to 14 characters before it is trimmed, which leaves more of the 40
    // positions RegistroComunero gives the whole address for the parts that come after it.
    p << txt(rs, QStringLiteral("com_sig")).trimmed() << txt(rs, QStringLiteral("com_dir")).left(14).trimmed()
      << txt(rs, QStringLiteral("com_num")).trimmed() << txt(rs, QStringLiteral("com_esc")).trimmed()
      << txt(rs, QStringLiteral("com_pis")).trimmed() << txt(rs, QStringLiteral("com_pue")).trimmed()
      << txt(rs, QStringLiteral("com_cpo")).trimmed() << txt(rs, QStringLiteral("com_pob")).trimmed();
    // In Qt a null QString equals an empty one, so this drops both kinds and no double blank
    // appears: "CL", "MAYOR", "5", "", "2" becomes "CL MAYOR 5 2".
    p.removeAll(QString());
    return p.join(QLatin1Char(' '));
}

// First 17 positions of the income and member records: 4 for "2184", 4 for the year and 9 for the
// declarant's NIF.
QString cabecera(const Declarante &d)
{
    return QStringLiteral("2184") + QString::number(ano()) + F(d.nif);
}

// Tells whether a line's key and subkey put income, expenses and attributable amount in the
// general amount fields. A 05, C 03 and D 03 answer false because RegistroRendimiento writes their
// amounts in the reduction fields instead.
bool esLineaImporte(const QString &cla, const QString &sub)
{
    if (cla == QLatin1String("A"))
        return sub == QLatin1String("01") || sub == QLatin1String("02") || sub == QLatin1String("03") || sub == QLatin1String("04");
    if (cla == QLatin1String("B"))
        return true;
    if (cla == QLatin1String("C") || cla == QLatin1String("D"))
        return sub == QLatin1String("01") || sub == QLatin1String("02");
    return false;
}

// One income record from its first and last lines (the same unless key A lines merged).
QString RegistroRendimiento(const Declarante &d, const Recordset &primera, const Recordset &ultima, double ing,
                            double gas, double atr)
{
    // Positions 1 to 150 are taken from primera. For merged key A lines the subkey and country
    // written are therefore those of the first line.
    const QString cla = txt(primera, QStringLiteral("Clave"));
    const QString sub = txt(primera, QStringLiteral("SubClave"));
    QString r = cabecera(d) + F(d.nif) + C(QString(), 9) + C(d.nombre, 40) + QStringLiteral("E") + C(cla, 1);
    // Key A subkeys are recoded because Rendimientos merges 01 with 02 and 03 with 04; the other
    // keys keep the stored subkey.
    r += C(cla == QLatin1String("A") ? SubClaveFichero(sub) : sub, 2);
    r += C(txt(primera, QStringLiteral("Pais")), 2);
    if (cla == QLatin1String("D")) {
        const QString iae = txt(primera, QStringLiteral("IAE"));
        // An IAE stored as "---" is written as 0. The three fields add up to 6 positions, the same
        // as the zeros of the other branch.
        r += S(FicheroAeat::NumeroInicial(txt(primera, QStringLiteral("Regimen"))), 1) + S(FicheroAeat::NumeroInicial(txt(primera, QStringLiteral("TipoAct"))), 1)
           + S(iae == QLatin1String("---") ? 0 : FicheroAeat::NumeroInicial(iae), 4);
    } else {
        r += S(0, 1) + S(0, 1) + S(0, 4);
    }
    // Both branches of the two fields below fill 9 and 20 positions, so the record keeps its
    // length when the key has no third party to name.
    const bool be = cla == QLatin1String("B") || cla == QLatin1String("E");
    r += be ? F(txt(primera, QStringLiteral("NIF"))) : C(QString(), 9);
    r += be ? C(txt(primera, QStringLiteral("RSocial")), 20) : C(QString(), 20);
    if (cla == QLatin1String("E")) {
        // A line without a purchase date gives zeros.
        const QDate f = QvaRCom::NuloAFecha(primera.campo(QStringLiteral("FecAdq")));
        // The condition covers both the zero date and years up to 1900. Otherwise the date is
        // written as a number in year, month, day order: 15 March 2020 gives 20200315.
        r += QvaRCom::EsFechaCero(f) || f.year() <= 1900 ? N(0, 8) : N(f.toString(QStringLiteral("yyyyMMdd")).toLongLong(), 8);
    } else {
        r += N(0, 8);
    }
    // These two fields change source with the key: E takes Gastos and then Ingresos, while H takes
    // Gastos and then Porcentaje. For the other keys both are 0. They end at position 150.
    r += D(cla == QLatin1String("E") || cla == QLatin1String("H") ? num(primera, QStringLiteral("Gastos")) : 0, 11, 2);
    r += D(cla == QLatin1String("E") ? num(primera, QStringLiteral("Ingresos"))
           : cla == QLatin1String("H") ? num(primera, QStringLiteral("Porcentaje")) : 0,
           11, 2);
    // 151-500 from the last line.
    const QString ucla = txt(ultima, QStringLiteral("Clave"));
    const QString usub = txt(ultima, QStringLiteral("SubClave"));
    // When this is true the amounts come from the ing, gas and atr arguments, which hold the sums
    // of merged lines. Reading them from ultima here would lose all but the last line of a merge.
    const bool importe = esLineaImporte(ucla, usub);
    const auto v = [&ultima](const char *c) { return num(ultima, QString::fromLatin1(c)); };
    r += I(importe ? ing : ucla == QLatin1String("H") ? v("Ingresos") : 0, 11, 2);
    r += D(importe ? gas : ucla == QLatin1String("L") ? v("Ingresos") : 0, 10, 2);
    // Keys E and H also use atr. They are not merged, so it is the Atribuible of their single
    // line.
    r += I(importe || ucla == QLatin1String("E") || ucla == QLatin1String("H") ? atr : 0, 11, 2);
    // C 03 and A 05 write both a percentage and an amount; D 03 writes the amount alone, which is
    // why it is tested apart in the second field.
    const bool reduccion = (ucla == QLatin1String("C") && usub == QLatin1String("03"))
                        || (ucla == QLatin1String("A") && usub == QLatin1String("05"));
    r += D(reduccion ? v("Porcentaje") : 0, 3, 2);
    r += I(reduccion || (ucla == QLatin1String("D") && usub == QLatin1String("03")) ? v("Atribuible") : 0, 9, 2);
    // One field serves keys F and G, with the source column chosen by subkey. For F, 01 and 03
    // read Ingresos and the rest Gastos; for G, 02 and 04 read Gastos and the rest Ingresos.
    double fg = 0;
    if (ucla == QLatin1String("F"))
        fg = usub == QLatin1String("01") || usub == QLatin1String("03") ? v("Ingresos") : v("Gastos");
    else if (ucla == QLatin1String("G"))
        fg = usub == QLatin1String("02") || usub == QLatin1String("04") ? v("Gastos") : v("Ingresos");
    r += D(fg, 11, 2);
    r += D(ucla == QLatin1String("I") || ucla == QLatin1String("J") ? v("Ingresos") : 0, 10, 2);
    r += D(ucla == QLatin1String("K") ? v("Ingresos") : 0, 10, 2);
    const qint64 situ = FicheroAeat::NumeroInicial(txt(ultima, QStringLiteral("Situ")));
    r += S(ucla == QLatin1String("C") ? situ : 0, 1);
    // The property reference stays blank when situ is 4 or 5, the same rule RegistroComunero
    // applies to the member records.
    r += C(ucla == QLatin1String("C") && situ != 4 && situ != 5 ? txt(ultima, QStringLiteral("RefCat")) : QString(), 20);
    const bool desglose = usub == QLatin1String("01") || usub == QLatin1String("02");
    // Ten fields of 12 positions and one of 10 make 130, the length of the zeros in the other
    // branch. Adding or resizing a field here means changing that figure too.
    if (ucla == QLatin1String("D") && desglose)
        r += D(v("GtosPer"), 10, 2) + D(v("Adq_Bienes1") + v("Adq_Bienes2"), 10, 2) + D(v("Tributos1"), 10, 2)
           + D(v("Adq_Bienes3"), 10, 2) + D(v("Adq_Bienes4"), 10, 2) + D(v("Adq_Bienes5"), 10, 2)
           + D(v("Adq_Bienes6"), 10, 2) + D(v("Tributos2"), 10, 2) + D(v("OGtos4"), 10, 2) + D(v("OGtos5"), 10, 2)
           + D(v("OGtos"), 8, 2);
    else
        r += QString(130, QLatin1Char('0'));
    r += C(txt(ultima, QStringLiteral("CrCobPag")), 1);
    // The widths 11, 11, 11, 10, 11, 10, 10, 10, 8, 9 and 3 add up to 104, matching the zeros
    // below, and bring the record to 500 positions.
    if (ucla == QLatin1String("C") && desglose)
        r += D(v("IApliEjerI"), 9, 2) + D(v("IApliEjerG"), 9, 2) + D(v("IPdteDedAntI") + v("IPdteDedAntG"), 9, 2)
           + D(v("TributosRT"), 8, 2) + D(v("SaldoDudosoCobro"), 9, 2) + D(v("ServPersonales"), 8, 2)
           + D(v("PrimasSeguros"), 8, 2) + D(v("AmoInmDed"), 8, 2) + D(v("AmoMueDed"), 6, 2) + D(v("GtosDed"), 7, 2)
           + D(v("DiasArrend"), 3, 0);
    else
        r += QString(104, QLatin1Char('0'));
    return r;
}

// Builds the income records with two cursors over the same rows: otra looks ahead to find how many
// lines belong together, then rs is moved to the last of them. At the top of the loop both stand
// on the same line.
QStringList Rendimientos(long emp, const Declarante &d)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT l.*, r.situ AS Situ FROM mod1841 l LEFT JOIN zavoruzadi.refcat r ON r.ref = l.refcat "
                                      "WHERE l.emp = ? AND l.apli = ? AND l.ano = ? AND l.clave <> 'X' AND l.clave <> 'Z' "
                                      "ORDER BY l.clave, l.subclave, l.apunte"),
                   {qint64(emp), v.Apli, ano()}, conn());
    QStringList r;
    Recordset otra;
    // Must keep the same filter and order as the query of rs. The cursors are matched by counting
    // rows, so any difference would pair sums with the wrong lines.
    ModSQL::AbreRs(otra, QStringLiteral("SELECT l.*, r.situ AS Situ FROM mod1841 l LEFT JOIN zavoruzadi.refcat r ON r.ref = l.refcat "
                                        "WHERE l.emp = ? AND l.apli = ? AND l.ano = ? AND l.clave <> 'X' AND l.clave <> 'Z' "
                                        "ORDER BY l.clave, l.subclave, l.apunte"),
                   {qint64(emp), v.Apli, ano()}, conn());
    while (!rs.Eof()) {
        const QString cla = txt(rs, QStringLiteral("Clave"));
        const QString sub = txt(rs, QStringLiteral("SubClave"));
        const QString pais = txt(rs, QStringLiteral("Pais"));
        double ing = num(rs, QStringLiteral("Ingresos")), gas = num(rs, QStringLiteral("Gastos")),
               atr = num(rs, QStringLiteral("Atribuible"));
        // otra walks along with rs: it ends on the record's last line.
        otra.MoveNext();
        int tomadas = 1;
        // Key A alone merges, in two groups: subkeys 01 and 02, or 03 and 04. For example, A 01
        // with income 100 followed by A 02 with 50 gives one record with subkey "01" and income
        // 150.
        const bool a12 = cla == QLatin1String("A") && (sub == QLatin1String("01") || sub == QLatin1String("02"));
        const bool a34 = cla == QLatin1String("A") && (sub == QLatin1String("03") || sub == QLatin1String("04"));
        while ((a12 || a34) && !otra.Eof()) {
            const QString c2 = txt(otra, QStringLiteral("Clave"));
            const QString s2 = txt(otra, QStringLiteral("SubClave"));
            // In the second group a following 04 line joins only if its country equals that of the
            // line that opened the record, as the record has room for one country.
            const bool entra = c2 == QLatin1String("A")
                            && (a12 ? (s2 == QLatin1String("01") || s2 == QLatin1String("02"))
                                    : (s2 == QLatin1String("03")
                                       || (s2 == QLatin1String("04") && txt(otra, QStringLiteral("Pais")) == pais)));
            // Stopping at the first line that does not fit keeps the group contiguous, which rs
            // relies on when it advances by tomadas. otra is then left on the line that opens the
            // next record.
            if (!entra)
                break;
            ing += num(otra, QStringLiteral("Ingresos"));
            gas += num(otra, QStringLiteral("Gastos"));
            atr += num(otra, QStringLiteral("Atribuible"));
            otra.MoveNext();
            ++tomadas;
        }
        // rs on the record's last line.
        Recordset primera;
        // rs is about to move to the last line, so the first one is read again into its own
        // recordset by its apunte, clave and subclave. This has to run before the loop below,
        // while rs still gives the first line's apunte.
        ModSQL::AbreRs(primera, QStringLiteral("SELECT l.*, r.situ AS Situ FROM mod1841 l LEFT JOIN zavoruzadi.refcat r "
                                               "ON r.ref = l.refcat WHERE l.emp = ? AND l.apli = ? AND l.ano = ? AND l.apunte = ? "
                                               "AND l.clave = ? AND l.subclave = ?"),
                       {qint64(emp), v.Apli, ano(), int(num(rs, QStringLiteral("Apunte"))), cla, sub}, conn());
        // Moves tomadas - 1 times: three merged lines need two steps to reach the last. The
        // MoveNext after the record is written then brings rs level with otra.
        for (int i = 1; i < tomadas; ++i)
            rs.MoveNext();
        r << RegistroRendimiento(d, primera, rs, ing, gas, atr);
        ModSQL::CierraRs(primera);
        rs.MoveNext();
    }
    ModSQL::CierraRs(rs);
    ModSQL::CierraRs(otra);
    return r;
}

// Completes a member record: parte brings the first 92 positions, the fields here reach 199 and
// the 301 blanks close it at 500. A null inmueble means the record carries no property data.
QString RegistroComunero(const Recordset &rs, double importe, double reduccion, const QString &parte, const QString &clave,
                         const QString &subclave, const Recordset *inmueble)
{
    QString r = parte + C(clave, 1) + N(FicheroAeat::NumeroInicial(subclave), 2) + I(importe, 10, 2) + D(reduccion, 9, 2) + C(domicilio(rs), 40);
    r += D(clave == QLatin1String("D") ? num(rs, QStringLiteral("ProvDed")) : 0, 10, 2);
    if (clave == QLatin1String("C") && inmueble) {
        const qint64 situ = FicheroAeat::NumeroInicial(txt(*inmueble, QStringLiteral("situ")));
        r += N(FicheroAeat::NumeroInicial(txt(*inmueble, QStringLiteral("naturaleza"))), 1) + N(situ, 1);
        r += C(situ != 4 && situ != 5 ? txt(*inmueble, QStringLiteral("refinm")) : QString(), 20);
        r += C(txt(*inmueble, QStringLiteral("clavedec")), 1) + D(num(*inmueble, QStringLiteral("porcentitu")), 3, 2);
    } else {
        // Same widths as the property branch, 1, 1, 20, 1 and 5, so the trailing blanks start at
        // the same position.
        r += N(0, 1) + N(0, 1) + C(QString(), 20) + C(QString(), 1) + D(0, 3, 2);
    }
    return r + QString(301, QLatin1Char(' '));
}

// Builds the member records, one pass per X line. An amount slot yields one record, except key C,
// which yields one per property share; what cannot be written is added to incidencias.
QStringList Comuneros(long emp, const Declarante &d, QStringList &incidencias)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'X' ORDER BY apunte"),
                   {qint64(emp), v.Apli, ano()}, conn());
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto m = [&rs](const char *c) { return num(rs, QString::fromLatin1(c)); };
        const QString pais = txt(rs, QStringLiteral("Pais")).trimmed();
        const QString nifRep = txt(rs, QStringLiteral("NIFRep")).trimmed();
        // The part shared by all of a member's records, built once. A missing representative gives
        // 9 blanks through C instead of passing empty text to F, and a member with a country gets
        // 99 in place of the province code.
        const QString parte = cabecera(d) + F(txt(rs, QStringLiteral("NIF"))) + (nifRep.isEmpty() ? C(QString(), 9) : F(nifRep))
                            + C(txt(rs, QStringLiteral("RSocial")), 40) + QStringLiteral("S")
                            + N(pais.isEmpty() ? qint64(m("CodPro")) : 99, 2) + C(pais, 2)
                            + N(FicheroAeat::NumeroInicial(txt(rs, QStringLiteral("TipoAct"))), 1)
                            + (txt(rs, QStringLiteral("Regimen")) == QLatin1String("S") ? QStringLiteral("X") : QStringLiteral(" "))
                            + N(qint64(m("NumDias")), 3) + D(m("Porcentaje"), 3, 4);
        // Ties an amount column and its optional reduction column to the key and subkey they are
        // declared under; red is null where there is no reduction. The order of the table is the
        // order of a member's records.
        struct Hueco { const char *imp, *red, *cla, *sub; };
        static const Hueco huecos[] = {
            {"M1", nullptr, "A", "01"}, {"M2", "MR2", "A", "02"}, {"M3", "MR3", "C", "0"}, {"M4", "MR4", "D", "0"},
            {"M5", nullptr, "E", "0"}, {"M6", nullptr, "F", "01"}, {"M7", nullptr, "F", "02"}, {"M8", nullptr, "G", "01"},
            {"M9", nullptr, "G", "02"}, {"PI1", nullptr, "I", "01"}, {"PI2", nullptr, "I", "02"}, {"PI3", nullptr, "I", "03"},
            {"PI4", nullptr, "I", "04"}, {"PI5", nullptr, "I", "05"}, {"PI6", nullptr, "I", "06"}, {"PJ1", nullptr, "J", "01"},
            {"PJ2", nullptr, "J", "02"}, {"PJ3", nullptr, "J", "03"}, {"PJ4", nullptr, "J", "04"}, {"R1", nullptr, "K", "01"},
            {"R2", nullptr, "K", "02"}, {"R3", nullptr, "K", "03"}, {"R4", nullptr, "K", "04"}, {"R5", nullptr, "K", "05"},
        };
        bool alguno = false;
        for (const Hueco &h : huecos) {
            const double imp = m(h.imp), red = h.red ? m(h.red) : 0;
            // Both must be 0 to skip the slot, so a negative amount or a reduction on its own
            // still produces a record.
            if (imp == 0 && red == 0)
                continue;
            // Set before the property shares are read. A member whose only amount is under key C
            // and who has no usable share gets no empty record at the end, just the notice in
            // incidencias.
            alguno = true;
            const QString cla = QString::fromLatin1(h.cla);
            if (cla == QLatin1String("C")) {
                Recordset inm;
                // For key C the member's own total only triggers the search; the amounts written
                // come from the shares in mod184s. The LEFT JOIN keeps shares whose property is
                // not registered, with registrado null, so that they can be reported below. Note
                // that the year comes before apli in the parameters, unlike in the other queries.
                ModSQL::AbreRs(inm, QStringLiteral("SELECT s.rendimiento, s.reduc, s.clavedec, s.porcentitu, i.refcat AS refinm, "
                                                   "r.situ, r.naturaleza, r.ref AS registrado FROM mod184s s INNER JOIN mod1841 i ON i.emp = s.emp "
                                                   "AND i.apli = s.apli AND i.ano = s.ano AND i.apunte = s.apunteinm "
                                                   "AND i.clave = s.claveinm AND i.subclave = s.subclaveinm "
                                                   "LEFT JOIN zavoruzadi.refcat r ON r.ref = i.refcat "
                                                   "WHERE s.emp = ? AND s.ano = ? AND s.apli = ? AND s.apunte = ? ORDER BY s.lin"),
                               {qint64(emp), ano(), v.Apli, int(m("Apunte"))}, conn());
                if (inm.Eof())
                    incidencias << QStringLiteral("El comunero %1 tiene rendimientos de capital inmobiliario sin reparto por "
                                                  "inmuebles: no se han incluido en el fichero.")
                                       .arg(txt(rs, QStringLiteral("NIF")));
                for (; !inm.Eof(); inm.MoveNext()) {
                    // A share whose property is not in the register is left out.
                    if (inm.campo(QStringLiteral("registrado")).esNulo()) {
                        incidencias << QStringLiteral("El comunero %1 tiene una participación en el inmueble %2, que no está en "
                                                      "el registro de inmuebles: no se ha incluido en el fichero.")
                                           .arg(txt(rs, QStringLiteral("NIF")).trimmed(), txt(inm, QStringLiteral("refinm")).trimmed());
                        continue;
                    }
                    r << RegistroComunero(rs, num(inm, QStringLiteral("rendimiento")), num(inm, QStringLiteral("reduc")), parte,
                                          cla, QStringLiteral("0"), &inm);
                }
                ModSQL::CierraRs(inm);
                continue;
            }
            r << RegistroComunero(rs, imp, red, parte, cla, QString::fromLatin1(h.sub), nullptr);
        }
        // A member with no amount in any slot still gets one record, with a blank key and zero
        // amounts, and so counts in the type 1 record's total.
        if (!alguno)
            r << RegistroComunero(rs, 0, 0, parte, QString(), QStringLiteral("0"), nullptr);
    }
    ModSQL::CierraRs(rs);
    return r;
}

QStringList DatosRepresentante(long emp)
{
    // NIF, name, street type, street, number, postcode, municipality, province.
    Recordset rs;
    // %1 receives an SQL fragment from sqlEntrada, not a value, so it has to be in place before
    // the statement is opened; company and apli are bound as parameters.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT e.emp_nifrep, d.dir_ape1, d.dir_ape2, d.dir_nom, d.dir_sig, d.dir_dom, d.dir_num, "
                                      "d.dir_cpo, d.dir_mun, d.dir_pro FROM zavoruzadi.empconta e "
                                      "INNER JOIN zavoruzadi.dircon d ON d.dir_nif = %1 AND d.dir_ndir = e.ndirrep "
                                      "WHERE e.emp_cod = ? AND e.apli = ?")
                           .arg(NifDirectorio::Actuales(conn()).sqlEntrada(QStringLiteral("UPPER(e.emp_nifrep)"),
                                                                           QStringLiteral("e.ndirrep"))),
                   {qint64(emp), Mmain::Valores().Apli}, conn());
    // Eight empty strings are the answer when there is no representative, which lets callers read
    // positions by number without checking the size.
    QStringList r(8);
    if (!rs.Eof()) {
        r[0] = txt(rs, QStringLiteral("emp_nifrep")).trimmed();
        QStringList p{txt(rs, QStringLiteral("dir_ape1")).trimmed(), txt(rs, QStringLiteral("dir_ape2")).trimmed(),
                      txt(rs, QStringLiteral("dir_nom")).trimmed()};
        p.removeAll(QString());
        r[1] = p.join(QLatin1Char(' '));
        // The order fixes the indexes Caratula uses: 2 street type, 3 street, 4 number, 5
        // postcode, 6 municipality. A column inserted here would shift them.
        const char *cols[] = {"dir_sig", "dir_dom", "dir_num", "dir_cpo", "dir_mun", "dir_pro"};
        for (int i = 0; i < 6; ++i)
            r[2 + i] = txt(rs, QString::fromLatin1(cols[i]));
    }
    ModSQL::CierraRs(rs);
    return r;
}

// The cover record of a listing (197 characters).
QString Caratula(long emp, const QString &nif, const Recordset &decl, const QDate &fecha)
{
    const QStringList rep = DatosRepresentante(emp);
    const QString cpo = txt(decl, QStringLiteral("emp_cpos")).trimmed();
    // The postcode is written twice, first its two leading digits as province and then whole:
    // "28013" gives 28 and 28013.
    QString r = QStringLiteral("1184") + QString::number(ano()) + F(nif) + S(FicheroAeat::NumeroInicial(txt(decl, QStringLiteral("emp_chc"))), 5)
              + C(txt(decl, QStringLiteral("emp_sig")), 2) + C(reducido(txt(decl, QStringLiteral("emp_dir"))), 20)
              + S(FicheroAeat::NumeroInicial(txt(decl, QStringLiteral("emp_num"))), 5) + C(reducido(txt(decl, QStringLiteral("emp_mun"))), 12)
              + S(FicheroAeat::NumeroInicial(cpo.left(2)), 2) + S(FicheroAeat::NumeroInicial(cpo), 5);
    // An invalid presentation date gives 8 zeros, so the fields after it keep their place.
    r += fecha.isValid() ? S(fecha.year(), 4) + S(fecha.month(), 2) + S(fecha.day(), 2) : S(0, 4) + S(0, 2) + S(0, 2);
    r += C(reducido(txt(decl, QStringLiteral("emp_pcon"))), 30) + C(reducido(txt(decl, QStringLiteral("Cargo"))), 25) + C(QString(), 20);
    r += C(rep.at(2), 2) + C(rep.at(3), 20) + S(FicheroAeat::NumeroInicial(rep.at(4)), 5) + S(FicheroAeat::NumeroInicial(rep.at(5)), 5) + C(rep.at(6), 12)
       + S(FicheroAeat::NumeroInicial(rep.at(5).trimmed().left(2)), 2);
    return r;
}

}

// Recodes a key A subkey for the file, in step with the merging in Rendimientos: 01 and 02 give
// "01", 03 and 04 give "02", 05 gives "03". Text shorter than two characters gives two blanks.
QString SubClaveFichero(const QString &s)
{
    if (s.size() < 2)
        return QStringLiteral("  ");
    if (s == QLatin1String("01") || s == QLatin1String("02"))
        return QStringLiteral("01");
    if (s == QLatin1String("03") || s == QLatin1String("04"))
        return QStringLiteral("02");
    if (s == QLatin1String("05"))
        return QStringLiteral("03");
    // Any other subkey keeps its last character behind a zero, so "06" stays "06".
    return QStringLiteral("0") + s.right(1);
}

QStringList Registros(long emp, const QString &nifDeclarante, const QString &nombre, const QString &soporte, const QString &tipo,
                      const QString &anterior, QStringList &incidencias)
{
    const ValoresPrograma &v = Mmain::Valores();
    const Declarante d{nifDeclarante, nombre};
    // The detail records are built before the type 1 record because that one states how many
    // member records follow.
    const QStringList rend = Rendimientos(emp, d);
    const QStringList socios = Comuneros(emp, d, incidencias);
    Recordset z;
    ModSQL::AbreRs(z, QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'Z'"),
                   {qint64(emp), v.Apli, ano()}, conn());
    Recordset decl;
    QString nifTexto, nombreDecl;
    ComunMod::NombreEmpresa(Valor(nifDeclarante), decl, emp, nifTexto, nombreDecl);
    // The contact phone is the first that is not blank of emp_tel, emp_movil and telcon.
    QString tel = txt(decl, QStringLiteral("emp_tel")).trimmed();
    if (tel.isEmpty())
        tel = txt(decl, QStringLiteral("emp_movil")).trimmed();
    if (tel.isEmpty())
        tel = txt(decl, QStringLiteral("telcon")).trimmed();
    const QStringList rep = DatosRepresentante(emp);
    QString r = QStringLiteral("1184") + QString::number(ano()) + F(nifDeclarante) + C(nombre, 40) + soporte
              + S(FicheroAeat::NumeroInicial(tel), 9) + C(reducido(txt(decl, QStringLiteral("emp_pcon"))), 40) + S(184, 3)
              + QString(10, QLatin1Char('0'));
    // The two marks have a position each: "C" fills the first, "S" the second, and any other kind
    // leaves both blank.
    r += tipo == QLatin1String("C") ? QStringLiteral("C ") : tipo == QLatin1String("S") ? QStringLiteral(" S") : QStringLiteral("  ");
    r += anterior.isEmpty() ? QString(13, QLatin1Char('0')) : N(FicheroAeat::NumeroInicial(anterior), 13);
    // The member records as written.
    r += N(socios.size(), 9);
    r += N(FicheroAeat::NumeroInicial(txt(z, QStringLiteral("Regimen"))), 1) + N(FicheroAeat::NumeroInicial(txt(z, QStringLiteral("TipoAct"))), 1)
       + C(txt(z, QStringLiteral("IAE")).trimmed(), 1) + C(txt(z, QStringLiteral("Objeto")), 1) + C(txt(z, QStringLiteral("Pais")), 2)
       + D(num(z, QStringLiteral("Porcentaje")), 3, 2) + C(txt(z, QStringLiteral("Tributacion")), 1)
       + D(num(z, QStringLiteral("Ingresos")), 13, 2);
    // The representative's NIF and name take 49 positions, up to 220, and the 280 blanks complete
    // the 500. Without a representative the NIF field is blank.
    r += (rep.at(0).isEmpty() ? C(QString(), 9) : F(rep.at(0))) + C(rep.at(1), 40) + QString(280, QLatin1Char(' '));
    ModSQL::CierraRs(z);
    ModSQL::CierraRs(decl);
    // The type 1 record has to come first, as it heads the income and member records it belongs
    // to.
    return QStringList{r} + rend + socios;
}

int GeneraFichero184(PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const NifDirectorio::Ejecucion formas;
    const long desde = peticion.desdeEmpresa, hasta = peticion.hastaEmpresa;
    // A run over a single company number; p.envio passes this on as the direct-sending flag.
    const bool directo = desde == hasta;
    // Mode "I" produces the file with support "T". Any other mode is a listing, with support "P",
    // a cover record and no marking.
    const bool fichero = peticion.modo == QLatin1String("I");
    const QString soporte = fichero ? QStringLiteral("T") : QStringLiteral("P");
    // The dialog's declaration kind ("S" substitutive) and the number of the one it replaces.
    const QString tipo = peticion.opciones.value(QStringLiteral("Complementaria")).toString().toUpper();
    const QString anterior = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    // One declaration per NIF, under its first company.
    struct Declaracion {
        long emp = 0;
        QString nif;
        QString cif;                // of its identification line
        QStringList incidencias;    // members left out of the records
    };
    ComunMod::PasosFichero<Declaracion> p;
    p.modelo = QStringLiteral("184");
    // The folder is dealt with in escribe, where an empty path from NombreFicheroPresentacion
    // gives the message.
    p.compruebaCarpeta = false;
    p.relacion = fichero;
    p.empresaDe = [](const Declaracion &u) { return u.emp; };
    // Only companies the user may use.
    p.unidades = [&](long d, long h, const QList<long> &marcadas) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT m.emp, m.cif FROM mod184 m INNER JOIN zavoruzadi.empconta e ON e.emp_cod = m.emp "
                                          "AND e.apli = m.apli WHERE m.emp >= ? AND m.emp <= ? AND m.apli = ? AND m.ano = ?")
                           + ComunI::FiltroPermisos(QStringLiteral("m.emp"), true, true) + QStringLiteral(" ORDER BY m.emp"),
                       {qint64(d), qint64(h), v.Apli, ano()}, conn());
        QStringList nifs;
        QList<Declaracion> declaraciones;
        // Limits 0 and 0 mean the companies were ticked one by one. The test looks at the run's
        // own limits, while d and h merely bound the query.
        const bool porMarcas = desde == 0 && hasta == 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(num(rs, QStringLiteral("emp")));
            const QString cif = txt(rs, QStringLiteral("cif"));
            // An unticked company is skipped before its NIF is noted. If 3 and 7 share a NIF and 7
            // alone is ticked, the declaration goes out under 7; with both ticked it goes under 3,
            // as the rows come ordered by company.
            if ((porMarcas && !marcadas.contains(emp)) || nifs.contains(cif))
                continue;
            nifs << cif;
            declaraciones << Declaracion{emp, cif, QString(), {}};
        }
        ModSQL::CierraRs(rs);
        return declaraciones;
    };
    p.escribe = [&](Declaracion &u, long h) {
        const long emp = u.emp;
        Recordset id;
        // The join to the Z line makes the query empty when the identification data were never
        // filled in, and then no file is attempted for this company.
        ModSQL::AbreRs(id, QStringLiteral("SELECT m.cif FROM mod184 m INNER JOIN zavoruzadi.empconta e ON e.emp_cod = m.emp "
                                          "AND e.apli = m.apli INNER JOIN mod1841 l ON l.emp = m.emp AND l.apli = m.apli "
                                          "AND l.ano = m.ano AND l.clave = 'Z' WHERE m.emp = ? AND m.apli = ? AND m.ano = ?"),
                       {qint64(emp), v.Apli, ano()}, conn());
        if (id.Eof()) {
            ModSQL::CierraRs(id);
            ComunI::Mensaje(QStringLiteral("No tiene cubiertos los datos de identificación de la empresa."), ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        // Kept for marca, which updates the declaration's state under this NIF.
        u.cif = txt(id, QStringLiteral("cif"));
        ModSQL::CierraRs(id);
        QString nif, nombre;
        int ndir = 0;
        const QString ruta = ComunMod::NombreFicheroPresentacion(QStringLiteral("184"), 0, peticion.modo, emp, h, nif, nombre,
                                                                 ndir, QStringLiteral("T"));
        if (ruta.isEmpty()) {
            ComunI::Mensaje(QStringLiteral("No existe la carpeta de presentación. No se ha generado el fichero"),
                            ComunI::vbInformation);
            return ComunMod::Salida::Cancela();
        }
        peticion.fichero = ruta;
        QString errores, caratula;
        ComunMod::FicherosErrores(peticion.modo, errores, caratula, ruta);
        Recordset decl;
        QString nifTexto, nombreDecl;
        ComunMod::NombreEmpresa(Valor(u.nif), decl, emp, nifTexto, nombreDecl);
        const QString nombreDeclarante = reducido(txt(decl, QStringLiteral("emp_nom")));
        // Built here because Caratula reads decl, which is closed on the next line.
        const QString caratulaRegistro = fichero ? QString() : Caratula(emp, u.nif, decl, peticion.fechaPresentacion);
        ModSQL::CierraRs(decl);
        const QStringList registros = Registros(emp, u.nif, nombreDeclarante, soporte, tipo, anterior, u.incidencias);
        if (!FicheroAeat::EscribeRegistros(ruta, registros)) {
            ComunI::Mensaje(ComunMod::EjecucionFichero::TextoNoEscrito(emp, ruta), ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        // The cover line is added once the records are written, so a company whose file failed
        // leaves none in the cover listing.
        if (!fichero && !caratula.isEmpty())
            ComunI::AnadeLinea(caratula, caratulaRegistro);
        return ComunMod::Salida::Escrito(ruta);
    };
    p.marca = [&](const Declaracion &u, const QString &) {
        // A listing stops here: it neither updates the state of the declaration nor adds warnings
        // to the list.
        if (!fichero)
            return;
        quint8 gravedad = 2;
        // Checks the stored return after its file is written; the result is a warning in the list
        // and does not undo the file.
        const QString avisos = ValidaModelo(u.emp, gravedad, true);
        ComunI::ActualizaEstadoModelo(0, 0, QStringLiteral("184"), QStringLiteral("T"), u.cif, QString());
        // After the statements: a marking tried again after a lost server lists them once.
        if (!avisos.isEmpty())
            ComunI::AnadeRelacion(avisos);
        for (const QString &t : u.incidencias)
            ComunI::AnadeRelacion(QStringLiteral("Empresa: %1  ").arg(u.emp) + t);
    };
    // The list stays until the next run, as every model's does.
    p.envio = [&](const Declaracion *, long) { return ComunMod::EnvioDirecto::De(directo); };
    try {
        const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(p, desde, hasta, peticion.fichero);
        // A run that was not completed counts as 0 files, whatever was written before it stopped.
        return r.hecha() ? r.escritos : 0;
    } catch (const QvaRCom::ErrorFichero &e) {
        // A file that cannot be written stops the run.
        ComunI::Mensaje(e.mensaje() + (e.numero() == 70 ? QStringLiteral(". Cierre el PDF del 184 de esta empresa antes de volver a imprimir.")
                                                         : QString()),
                        ComunI::vbInformation);
        return 0;
    }
}

}
