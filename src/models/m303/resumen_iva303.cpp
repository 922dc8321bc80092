/*
 * Turns a company's VAT journal lines into the boxes of a 303 return, through a one-row summary.
 * Rows by account, box code, class and rate come from a stored procedure (Ejecuta) or from groups
 * already read (FilaDeGrupos), and aColumnas adds them into named columns under the rules of
 * kReglas. CopiaResumen then walks the list of Casillas, adds the columns of each box and hands
 * the rounded figure to a callback, which EnRegistro ties to a Cls303. The rules and the boxes
 * meet only through column names, so a column renamed in one table must be renamed in the other.
 */
#include "models/m303/resumen_iva303.h"

#include "data/procedimientos.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "models/m303/cls303.h"

#include <QHash>

namespace ResumenIva303 {

namespace {

// Minutes the summary may run on its own connection.
constexpr int kMinutos = 10;

// The rows of a rate table: box and column of the base, box and column of the quota.
struct Par {
    // The four names are filled by position in the braces below, base before quota. Swapping two
    // strings still compiles and sends a quota to a base box.
    const char *casillaBase;
    const char *columnaBase;
    const char *casillaCuota;
    const char *columnaCuota;
};

// Each pair becomes two independent one-column boxes. {"C01", "biva4", "C03", "Cuo4"} yields C01
// from biva4 and C03 from Cuo4, with no year-end or positive-quota condition, so boxes that need a
// condition or several columns are built by hand instead.
void anade(QList<CasillaResumen> &l, std::initializer_list<Par> pares)
{
    for (const Par &p : pares) {
        l.append({QLatin1String(p.casillaBase), {QLatin1String(p.columnaBase)}});
        l.append({QLatin1String(p.casillaCuota), {QLatin1String(p.columnaCuota)}});
    }
}

// Builds the box list that CopiaResumen follows. A box left out here is never assigned, whatever
// the summary holds, and a column named here must exist among those of kReglas, because
// CopiaResumen looks it up by that name.
QList<CasillaResumen> casillas()
{
    QList<CasillaResumen> l;
    // Information boxes.
    l.append({QStringLiteral("C42"), {QStringLiteral("entint")}});
    // C42S, C42M and C42H take codes 19, 17 and 18 of account 477, while C42 takes only code 16,
    // so the four boxes never count the same row twice.
    l.append({QStringLiteral("C42S"), {QStringLiteral("entints")}});
    l.append({QStringLiteral("C42M"), {QStringLiteral("entintM")}});
    l.append({QStringLiteral("C42H"), {QStringLiteral("entintH")}});
    // The second list is added only for application "C". There exporta holds code 20 alone, while
    // for "O" the rules already put 201, 202 and 203 into it. With exports of 100 and code 201
    // lines of 50, "C" adds 100 + 50 and "O" reads 150, so C43 is 150 in both.
    l.append({QStringLiteral("C43"), {QStringLiteral("exporta")},
              {QStringLiteral("exportaO"), QStringLiteral("Exportar"), QStringLiteral("exportaF")}});
    // Built like C43: for "O" the column bcssujpas already contains code 211, for "C" that part
    // arrives through bcssujpasI. Adding bcssujpasI for both would not change "O", whose column
    // stays 0, but dropping it would lose code 211 for "C".
    l.append({QStringLiteral("C44"), {QStringLiteral("bcssujpas")}, {QStringLiteral("bcssujpasI")}});
    // The same operations apart (2021, boxes 120 and 122): not subject, reverse charge.
    l.append({QStringLiteral("C120"), {QStringLiteral("bnosujloc")}});
    // C120 and C122 repeat amounts already inside C44, so a total must not add the three together.
    l.append({QStringLiteral("C122"), {QStringLiteral("bispemi")}});
    // No rule feeds RegProAnt or RegProAno, so the summary brings 0 for both. The year-end mark
    // makes CopiaResumen leave C35 and C36 untouched in the other periods; in the last one it
    // assigns them that 0, so a figure worked out elsewhere has to be set after the copy.
    CasillaResumen c35{QStringLiteral("C35"), {QStringLiteral("RegProAnt")}};
    c35.finDeAno = true;
    CasillaResumen c36{QStringLiteral("C36"), {QStringLiteral("RegProAno")}};
    c36.finDeAno = true;
    l << c35 << c36;

    // Accrued VAT, general regime and its cash-criterion part.
    anade(l, {{"C01", "biva4", "C03", "Cuo4"},
              {"CBIva10", "biva10", "CCIva10", "cuo10"},
              {"CBIva21", "biva21", "CCIva21", "cuo21"},
              {"C01Cc", "bcp4", "C03Cc", "ccp4"},
              {"CBIva10Cc", "bcp10", "CCIva10Cc", "ccp10"},
              {"CBIva21Cc", "bcp21", "CCIva21Cc", "ccp21"}});
    // Equivalence surcharge; of its cash-criterion part the base only with a positive quota.
    anade(l, {{"C10", "brec4", "C12", "cuor4"},
              {"CBRec10", "brec10", "CCRec10", "cuor10"},
              {"CBRec21", "brec21", "CCRec21", "cuor21"}});
    // These pairs cannot go through anade because the base carries a condition on its quota
    // column. With bcprec4 at 100 and recp4 at 0, box C10Cc receives 0 and not 100; with recp4 at
    // 0.50 it receives 100.
    for (const Par &p : {Par{"C10Cc", "bcprec4", "C12Cc", "recp4"}, Par{"CBRec10Cc", "bcprec10", "CCRec10Cc", "recp10"},
                         Par{"CBRec21Cc", "bcprec21", "CCRec21Cc", "recp21"}}) {
        // The quota column is named twice on purpose: here as the condition of the base, and two
        // lines below as the source of its own box.
        CasillaResumen base{QLatin1String(p.casillaBase), {QLatin1String(p.columnaBase)}};
        base.cuotaPositiva = QLatin1String(p.columnaCuota);
        l << base << CasillaResumen{QLatin1String(p.casillaCuota), {QLatin1String(p.columnaCuota)}};
    }
    // Reverse charge, intra-community acquisitions.
    anade(l, {{"Is1", "bsujpas4", "Is2", "csujpas4"},
              {"IS11", "bsujpas10", "IS12", "csujpas10"},
              {"IS13", "bsujpas21", "IS14", "csujpas21"},
              {"IsOt1", "BsujpasOT4", "IsOt2", "CsujpasOT4"},
              {"IsOt11", "BsujpasOT10", "IsOt12", "CsujpasOT10"},
              {"IsOt13", "BsujpasOT21", "IsOt14", "CsujpasOT21"},
              {"Ai1", "bintra4", "Ai2", "cintra4"},
              {"AI11", "bintra10", "AI12", "cintra10"},
              {"AI13", "bintra21", "AI14", "cintra21"}});
    // Modifications of bases and quotas.
    anade(l, {{"Bc1", "mbiva4", "Bc2", "mcuo4"},
              {"C04", "mbiva7", "C06", "mcuo7"},
              {"CBIva8", "mbiva8", "CCIva8", "mcuo8"},
              {"Bc3", "mbiva10", "Bc4", "mcuo10"},
              {"C07", "mbiva16", "C09", "mcuo16"},
              {"CBIva18", "mbiva18", "CCIva18", "mcuo18"},
              {"Bc5", "mbiva21", "Bc6", "mcuo21"},
              {"BcCc1", "mbcp4", "BcCc2", "mccp4"},
              {"BcCc3", "mbcp10", "BcCc4", "mccp10"},
              {"BcCc5", "mbcp21", "BcCc6", "mccp21"},
              {"BcCa1", "mdbiva4", "BcCa2", "mdcuo4"},
              {"BcCa3", "mdbiva7", "BcCa4", "mdcuo7"},
              {"BcCa5", "mdbiva8", "BcCa6", "mdcuo8"},
              {"BcCa7", "mdbiva10", "BcCa8", "mdcuo10"},
              {"BcCa9", "mdbiva16", "BcCa10", "mdcuo16"},
              {"BcCa11", "mdbiva18", "BcCa12", "mdcuo18"},
              {"BcCa13", "mdbiva21", "BcCa14", "mdcuo21"},
              {"BcCaCc1", "mcabcp4", "BcCaCc2", "mcaccp4"},
              {"BcCaCc3", "mcabcp10", "BcCaCc4", "mcaccp10"},
              {"BcCaCc5", "mcabcp21", "BcCaCc6", "mcaccp21"}});
    // Modifications of the surcharge: 7 and 8 %, and 16 and 18 %, share their boxes.
    const auto dos = [&l](const char *base, std::initializer_list<const char *> bases, const char *cuota,
                          std::initializer_list<const char *> cuotas) {
        // Both boxes start with an empty column list that the loops fill, and CopiaResumen adds up
        // everything in it. This is what lets two old rates end in one box: mrbrec7 at 30 and
        // mrbrec8 at 20 give 50 in CBRec8.
        CasillaResumen b{QLatin1String(base), {}}, c{QLatin1String(cuota), {}};
        for (const char *x : bases) b.columnas << QLatin1String(x);
        for (const char *x : cuotas) c.columnas << QLatin1String(x);
        l << b << c;
    };
    // The call also serves single columns, so the whole surcharge block reads in one shape. A
    // one-element list gives the same box that anade would.
    dos("C13", {"mrbrec4"}, "C15", {"mrcuor4"});
    dos("CBRec8", {"mrbrec7", "mrbrec8"}, "CCRec8", {"mrcuor7", "mrcuor8"});
    dos("C16", {"mrbrec10"}, "C18", {"mrcuor10"});
    dos("CBRec18", {"mrbrec16", "mrbrec18"}, "CCRec18", {"mrcuor16", "mrcuor18"});
    dos("Br21", {"mrbrec21"}, "Cr21", {"mrcuor21"});
    anade(l, {{"Br1Cc", "mbcprec4", "Br2Cc", "mrecp4"},
              {"Br3Cc", "mbcprec10", "Br4Cc", "mrecp10"},
              {"Br5Cc", "mbcprec21", "Br6Cc", "mrecp21"}});
    // From here on the boxes take the insolvency columns (section MODCON), apart from the ordinary
    // modifications above, which come from section MOD; the same two pairs of old rates are
    // merged.
    dos("Br1Ca", {"mrcabrec4"}, "Br2Ca", {"mrcacuor4"});
    dos("Br3Ca", {"mrcabrec7", "mrcabrec8"}, "Br4Ca", {"mrcacuor7", "mrcacuor8"});
    dos("Br5Ca", {"mrcabrec10"}, "Br6Ca", {"mrcacuor10"});
    dos("Br7Ca", {"mrcabrec16", "mrcabrec18"}, "Br8Ca", {"mrcacuor16", "mrcacuor18"});
    dos("Br9Ca", {"mrcabrec21"}, "Br10Ca", {"mrcacuor21"});
    anade(l, {{"Br1CaCc", "mcabcprec4", "Br2CaCc", "mcarecp4"},
              {"Br3CaCc", "mcabcprec10", "Br4CaCc", "mcarecp10"},
              {"Br5CaCc", "mcabcprec21", "Br6CaCc", "mcarecp21"}});
    // Deductible VAT.
    anade(l, {{"C2204", "BCsOI4", "C2304", "CsOI4"},
              {"C2210", "bcsoi10", "C2310", "csoi10"},
              {"C2221", "bcsoi21", "C2321", "csoi21"},
              {"C22Ai04", "BCsSPi4", "C23Ai04", "CsSPi4"},
              {"C22Ai10", "BCsSPi10", "C23Ai10", "CsSPi10"},
              {"C22Ai21", "BCsSPi21", "C23Ai21", "CsSPi21"},
              {"C22Ot04", "BCsSPot4", "C23Ot04", "CsSPot4"},
              {"C22Ot10", "BCsSPot10", "C23Ot10", "CsSPot10"},
              {"C22Ot21", "BCsSPot21", "C23Ot21", "CsSPot21"},
              {"C2204Cc", "Bcpd4", "C2304Cc", "Ccpd4"},
              {"C2210Cc", "Bcpd10", "C2310Cc", "Ccpd10"},
              {"C2221Cc", "Bcpd21", "C2321Cc", "Ccpd21"},
              {"C2404", "BCsOIInv4", "C2504", "CsOIInv4"},
              {"C2410", "bcsoiinv10", "C2510", "csoiinv10"},
              {"C2421", "bcsoiinv21", "C2521", "csoiinv21"},
              {"C2404Cc", "Bcpdbi4", "C2504Cc", "Ccpdbi4"},
              {"C2410Cc", "Bcpdbi10", "C2510Cc", "Ccpd1bi0"},
              {"C2421Cc", "Bcpdbi21", "C2521Cc", "Ccpdbi21"},
              {"C2604", "BCsImp4", "C2704", "CsImp4"},
              {"C2610", "bcsimp10", "C2710", "csimp10"},
              {"C2621", "bcsimp21", "C2721", "csimp21"},
              {"C2804", "BCsImpInv4", "C2904", "CsImpInv4"},
              {"C2810", "bcsimpinv10", "C2910", "csimpinv10"},
              {"C2821", "bcsimpinv21", "C2921", "csimpinv21"},
              {"C3004", "BCsIntra4", "C3104", "CsIntra4"},
              {"C3010", "bcsintra10", "C3110", "csintra10"},
              {"C3021", "bcsintra21", "C3121", "csintra21"},
              {"C3204", "BCsIntraInv4", "C3304", "CsIntraInv4"},
              {"C3210", "bcsintrainv10", "C3310", "csintrainv10"},
              {"C3221", "bcsintrainv21", "C3321", "csintrainv21"}});
    // Rectification of deductions at every rate; the 16 % columns carry no rate digits.
    const auto rectificacion = [&l](const QString &grupoBase, const QString &grupoCuota, const QString &colBase,
                                    const QString &colCuota, bool digitos16) {
        // Each rate adds one base box and one quota box, 14 boxes a call. The column must exist in
        // kReglas for all seven rates, so a new rate here needs its rules there too.
        for (int t : {4, 7, 8, 10, 16, 18, 21}) {
            // The rates 4, 10 and 21 get an R because the plain names are already taken by the
            // deductible boxes above: C2204 is the current deduction and C2204R its rectification.
            // The rates 7, 8, 16 and 18 have no such twin and stay bare.
            const bool vigente = t == 4 || t == 10 || t == 21;
            // The rate is padded to two digits, so 4 gives "04R", 7 gives "07" and 21 gives "21R".
            // Without the padding the box would be named C224R, which does not follow the names
            // used in the rest of the list.
            const QString sufijo = QStringLiteral("%1").arg(t, 2, 10, QLatin1Char('0')) + (vigente ? QStringLiteral("R") : QString());
            // An empty rate selects the column without digits. At 16, group C24 reads Rdbcsoiinv,
            // while group C22, called with digitos16 true, reads Rboi16; at any other rate the
            // digits are always appended.
            const QString tasa = t == 16 && !digitos16 ? QString() : QString::number(t);
            l.append({grupoBase + sufijo, {colBase + tasa}});
            l.append({grupoCuota + sufijo, {colCuota + tasa}});
        }
    };
    // Only the domestic current group passes true, because its 16 % columns are the ones spelt
    // with digits in kReglas (Rboi16, Rcoi16). Passing false would ask for a column called Rboi,
    // which no rule makes.
    rectificacion(QStringLiteral("C22"), QStringLiteral("C23"), QStringLiteral("Rboi"), QStringLiteral("Rcoi"), true);
    rectificacion(QStringLiteral("C24"), QStringLiteral("C25"), QStringLiteral("Rdbcsoiinv"), QStringLiteral("Rdcsoiinv"), false);
    rectificacion(QStringLiteral("C30"), QStringLiteral("C31"), QStringLiteral("Rdbcsintra"), QStringLiteral("Rdcsintra"), false);
    rectificacion(QStringLiteral("C32"), QStringLiteral("C33"), QStringLiteral("Rdbcsintrainv"), QStringLiteral("Rdcsintrainv"), false);
    rectificacion(QStringLiteral("C26"), QStringLiteral("C27"), QStringLiteral("rdbcsimp"), QStringLiteral("rdcsimp"), false);
    rectificacion(QStringLiteral("C28"), QStringLiteral("C29"), QStringLiteral("rdbcsimpinv"), QStringLiteral("rdcsimpinv"), false);
    anade(l, {{"C2204CcR", "rdbcpd4", "C2304CcR", "rdccpd4"},
              {"C2210CcR", "rdbcpd10", "C2310CcR", "rdccpd10"},
              {"C2221CcR", "rdbcpd21", "C2321CcR", "rdccpd21"},
              {"C2404CcR", "rdbcpdbi4", "C2504CcR", "rdccpdbi4"},
              {"C2410CcR", "rdbcpdbi10", "C2510CcR", "rdccpdbi10"},
              {"C2421CcR", "rdbcpdbi21", "C2521CcR", "rdccpdbi21"}});
    // Agricultural flat-rate compensations; cash-criterion information.
    anade(l, {{"C3400B", "bcsag", "C3400", "csag"},
              {"C3407B", "bcsag7", "C3407", "csag7"},
              {"C3408B", "Bcsag8", "C3408", "Csag8"},
              {"C3410B", "Bcsag10", "C3410", "Csag10"},
              {"C34105B", "Bcsag105", "C34105", "Csag105"},
              {"C3412B", "Bcsag12", "C3412", "Csag12"},
              {"C6204", "tbicp4", "C6304", "tcicp4"},
              {"C6210", "tbicp10", "C6310", "tcicp10"},
              {"C6221", "tbicp21", "C6321", "tcicp21"},
              {"C7404", "TBGCP4", "C7504", "TCGCP4"},
              {"C7410", "TBGCP10", "C7510", "TCGCP10"},
              {"C7421", "TBGCP21", "C7521", "TCGCP21"}});
    // The order of the list is the order in which CopiaResumen calls its callback, and the cached
    // positions run parallel to it by index.
    return l;
}

// --- The procedure's rows into the summary's columns ---------------------------------------
//
// Box code of each account -> section (a cash-criterion line takes its class instead):
//  477  1, 5 DEV accrued, general regime; 3, 6 MOD modification of bases and quotas;
//       11, 7 MODCON modification on insolvency; 8 AIB intra-EU goods; 9 AIS intra-EU
//       services; 10 ISP other reverse charge; 22 cash criterion (CC, CCMOD, CCMODCON);
//       16 ENTINT, 19 ENTINTS, 17 ENTINTM, 18 ENTINTH intra-EU deliveries and those after
//       an exempt import; 20 EXPX exports; 201 EXPO, 202 EXPR, 203 EXPF operations like
//       exports; 21 NOSUJ not subject; 211 ISPEMI deliveries under reverse charge.
//  472  30 OI, 34 OIINV domestic; 32 IMP, 36 IMPINV imports; 31 AIBD, 35 AIBDINV intra-EU
//       goods; 39 AISD intra-EU services; 38 ISPD other reverse charge; 40 AGR agricultural
//       compensation; 41 ROI, 45 ROIINV, 42 RAIB, 46 RAIBINV, 43 RIMP, 47 RIMPINV
//       rectifications; 26 cash criterion (CCD, CCDBI, RCCD, RCCDBI).
// Any other code, or a code on the other account, reaches no column. A cash-criterion
// row without a class holds the line's own amounts (b, c, r); one with a class, the
// accrued part (bd, cd, rd).
QString seccion(const QString &cuenta, int codigo, const QString &clase)
{
    // The key joins account and code, so "472/41" is ROI while "477/41" finds nothing. Built once
    // on the first call and only read afterwards. Codes 22 and 26 are missing from the list
    // because their section depends on the class of the row.
    static const QHash<QString, QString> tabla = [] {
        QHash<QString, QString> h;
        const QList<std::tuple<const char *, int, const char *>> l{
            {"477", 1, "DEV"}, {"477", 5, "DEV"}, {"477", 3, "MOD"}, {"477", 6, "MOD"}, {"477", 11, "MODCON"},
            {"477", 7, "MODCON"}, {"477", 8, "AIB"}, {"477", 9, "AIS"}, {"477", 10, "ISP"}, {"477", 16, "ENTINT"},
            {"477", 19, "ENTINTS"}, {"477", 17, "ENTINTM"}, {"477", 18, "ENTINTH"}, {"477", 20, "EXPX"},
            {"477", 201, "EXPO"}, {"477", 202, "EXPR"}, {"477", 203, "EXPF"}, {"477", 21, "NOSUJ"},
            {"477", 211, "ISPEMI"}, {"472", 30, "OI"}, {"472", 34, "OIINV"}, {"472", 32, "IMP"},
            {"472", 36, "IMPINV"}, {"472", 31, "AIBD"}, {"472", 35, "AIBDINV"}, {"472", 39, "AISD"},
            {"472", 38, "ISPD"}, {"472", 40, "AGR"}, {"472", 41, "ROI"}, {"472", 45, "ROIINV"},
            {"472", 42, "RAIB"}, {"472", 46, "RAIBINV"}, {"472", 43, "RIMP"}, {"472", 47, "RIMPINV"}};
        for (const auto &[cuenta, codigo, nombre] : l)
            h.insert(QLatin1String(cuenta) + QLatin1Char('/') + QString::number(codigo), QLatin1String(nombre));
        return h;
    }();
    // A cash-criterion line's own amounts (a row without a class) count in its first
    // class; that section's columns of those amounts are the totals of boxes 62 to 75.
    if (cuenta == QLatin1String("477") && codigo == 22)
        return clase.isEmpty() ? QStringLiteral("CC") : clase;
    // A class is taken as it comes, without checking it against the known ones. One that no rule
    // names simply matches nothing in aColumnas.
    if (cuenta == QLatin1String("472") && codigo == 26)
        return clase.isEmpty() ? QStringLiteral("CCD") : clase;
    // An unknown pair gives an empty string, which aColumnas takes as the sign to skip the row.
    // The account has to be exactly the three digits: a full account number would not be found.
    return tabla.value(cuenta + QLatin1Char('/') + QString::number(codigo));
}

// The amounts of a row: b, c, r of the selected lines, bd, cd, rd the accrued parts.
enum Medida { B, C, R, BD, CD, RD };
// kContabilidad and kKex are told apart in aColumnas by its deKex flag. kNinguna keeps a column in
// the summary with a constant 0, so that a box asking for it still finds it.
enum Aplicacion { kAmbas, kContabilidad, kKex, kNinguna };
// The two marks are negative so that they cannot collide with a real rate, and tasaDe tests them
// before comparing rates. A row at rate 0 is still accepted by both.
constexpr double kCualquiera = -1;   // any rate
constexpr double kOtra = -2;         // any rate but 4 and 10

// A column sums the rows of its sections at its rate (with recargo, only the lines with
// a surcharge) of the application; a column named twice sums both.
struct Regla {
    // Names are compared with their case when the columns are gathered, so exporta and Exportar
    // are two different columns.
    const char *columna;
    // Section names separated by commas and without spaces, since the split does not trim them. A
    // row matches when its section is any one of them; an empty text matches no row.
    const char *secciones;
    double tasa;
    // Asked for only in the rules of surcharge bases. The base amount of a row is the same with or
    // without a surcharge, so the flag is what keeps ordinary lines out; the quota rules can do
    // without it because they read the surcharge amount itself.
    bool recargo;
    // Chooses which of the six amounts of the row is added. The sections of the cash criterion use
    // the accrued ones (BD, CD, RD) for their own boxes, and B and C only for the totals of boxes
    // 62, 63, 74 and 75.
    Medida medida;
    Aplicacion aplicacion;
};

// One row of the procedure may satisfy several rules and is added to each. A 477 row of code 1 at
// 21 % with surcharge, b 100, c 21 and r 5.20, gives biva21 100, cuo21 21, brec21 100 and cuor21
// 5.20. A row whose section and rate match no rule is left out without notice: section DEV, for
// instance, has rules for 4, 10 and 21 only. The order of the entries fixes the order of the
// summary's columns.
const Regla kReglas[] = {
    // Accrued VAT, general regime (1, 5)
    {"biva4", "DEV", 4, false, B, kAmbas},
    {"Cuo4", "DEV", 4, false, C, kAmbas},
    {"biva10", "DEV", 10, false, B, kAmbas},
    {"cuo10", "DEV", 10, false, C, kAmbas},
    {"biva21", "DEV", 21, false, B, kAmbas},
    {"cuo21", "DEV", 21, false, C, kAmbas},
    // Equivalence surcharge of the general regime (1, 5 with a surcharge)
    {"brec4", "DEV", 4, true, B, kAmbas},
    {"cuor4", "DEV", 4, false, R, kAmbas},
    {"brec10", "DEV", 10, true, B, kAmbas},
    {"cuor10", "DEV", 10, false, R, kAmbas},
    {"brec21", "DEV", 21, true, B, kAmbas},
    {"cuor21", "DEV", 21, false, R, kAmbas},
    // Cash criterion, the part accrued in the selection (22)
    {"bcp4", "CC", 4, false, BD, kAmbas},
    {"ccp4", "CC", 4, false, CD, kAmbas},
    {"bcp10", "CC", 10, false, BD, kAmbas},
    {"ccp10", "CC", 10, false, CD, kAmbas},
    {"bcp21", "CC", 21, false, BD, kAmbas},
    {"ccp21", "CC", 21, false, CD, kAmbas},
    // Cash criterion, surcharge accrued (22 with a surcharge)
    {"bcprec4", "CC", 4, true, BD, kAmbas},
    {"recp4", "CC", 4, false, RD, kAmbas},
    {"bcprec10", "CC", 10, true, BD, kAmbas},
    {"recp10", "CC", 10, false, RD, kAmbas},
    {"bcprec21", "CC", 21, true, BD, kAmbas},
    {"recp21", "CC", 21, false, RD, kAmbas},
    // Intra-community acquisitions of goods (8)
    {"bintra4", "AIB", 4, false, B, kAmbas},
    {"cintra4", "AIB", 4, false, C, kAmbas},
    {"bintra10", "AIB", 10, false, B, kAmbas},
    {"cintra10", "AIB", 10, false, C, kAmbas},
    {"bintra21", "AIB", 21, false, B, kAmbas},
    {"cintra21", "AIB", 21, false, C, kAmbas},
    // Intra-community acquisitions of services (9)
    {"bsujpas4", "AIS", 4, false, B, kAmbas},
    {"csujpas4", "AIS", 4, false, C, kAmbas},
    {"bsujpas10", "AIS", 10, false, B, kAmbas},
    {"csujpas10", "AIS", 10, false, C, kAmbas},
    {"bsujpas21", "AIS", 21, false, B, kAmbas},
    {"csujpas21", "AIS", 21, false, C, kAmbas},
    // Other reverse-charge operations (10)
    {"BsujpasOT4", "ISP", 4, false, B, kAmbas},
    {"CsujpasOT4", "ISP", 4, false, C, kAmbas},
    {"BsujpasOT10", "ISP", 10, false, B, kAmbas},
    {"CsujpasOT10", "ISP", 10, false, C, kAmbas},
    {"BsujpasOT21", "ISP", 21, false, B, kAmbas},
    {"CsujpasOT21", "ISP", 21, false, C, kAmbas},
    // Modification of bases and quotas (3, 6)
    {"mbiva4", "MOD", 4, false, B, kAmbas},
    {"mcuo4", "MOD", 4, false, C, kAmbas},
    {"mbiva7", "MOD", 7, false, B, kAmbas},
    {"mcuo7", "MOD", 7, false, C, kAmbas},
    {"mbiva8", "MOD", 8, false, B, kAmbas},
    {"mcuo8", "MOD", 8, false, C, kAmbas},
    {"mbiva10", "MOD", 10, false, B, kAmbas},
    {"mcuo10", "MOD", 10, false, C, kAmbas},
    {"mbiva16", "MOD", 16, false, B, kAmbas},
    {"mcuo16", "MOD", 16, false, C, kAmbas},
    {"mbiva18", "MOD", 18, false, B, kAmbas},
    {"mcuo18", "MOD", 18, false, C, kAmbas},
    {"mbiva21", "MOD", 21, false, B, kAmbas},
    {"mcuo21", "MOD", 21, false, C, kAmbas},
    // Modification, cash criterion (22 rectifying)
    {"mbcp4", "CCMOD", 4, false, BD, kAmbas},
    {"mccp4", "CCMOD", 4, false, CD, kAmbas},
    {"mbcp10", "CCMOD", 10, false, BD, kAmbas},
    {"mccp10", "CCMOD", 10, false, CD, kAmbas},
    {"mbcp21", "CCMOD", 21, false, BD, kAmbas},
    {"mccp21", "CCMOD", 21, false, CD, kAmbas},
    // Modification on insolvency (11, 7)
    {"mdbiva4", "MODCON", 4, false, B, kAmbas},
    {"mdcuo4", "MODCON", 4, false, C, kAmbas},
    {"mdbiva7", "MODCON", 7, false, B, kAmbas},
    {"mdcuo7", "MODCON", 7, false, C, kAmbas},
    {"mdbiva8", "MODCON", 8, false, B, kAmbas},
    {"mdcuo8", "MODCON", 8, false, C, kAmbas},
    {"mdbiva10", "MODCON", 10, false, B, kAmbas},
    {"mdcuo10", "MODCON", 10, false, C, kAmbas},
    {"mdbiva16", "MODCON", 16, false, B, kAmbas},
    {"mdcuo16", "MODCON", 16, false, C, kAmbas},
    {"mdbiva18", "MODCON", 18, false, B, kAmbas},
    {"mdcuo18", "MODCON", 18, false, C, kAmbas},
    {"mdbiva21", "MODCON", 21, false, B, kAmbas},
    {"mdcuo21", "MODCON", 21, false, C, kAmbas},
    // Modification on insolvency, cash criterion (22 with invoice type R2 or R3)
    {"mcabcp4", "CCMODCON", 4, false, BD, kAmbas},
    {"mcaccp4", "CCMODCON", 4, false, CD, kAmbas},
    {"mcabcp10", "CCMODCON", 10, false, BD, kAmbas},
    {"mcaccp10", "CCMODCON", 10, false, CD, kAmbas},
    {"mcabcp21", "CCMODCON", 21, false, BD, kAmbas},
    {"mcaccp21", "CCMODCON", 21, false, CD, kAmbas},
    // Modification of the surcharge (3, 6 with a surcharge)
    {"mrbrec4", "MOD", 4, true, B, kAmbas},
    {"mrcuor4", "MOD", 4, false, R, kAmbas},
    {"mrbrec7", "MOD", 7, true, B, kAmbas},
    {"mrcuor7", "MOD", 7, false, R, kAmbas},
    {"mrbrec8", "MOD", 8, true, B, kAmbas},
    {"mrcuor8", "MOD", 8, false, R, kAmbas},
    {"mrbrec10", "MOD", 10, true, B, kAmbas},
    {"mrcuor10", "MOD", 10, false, R, kAmbas},
    {"mrbrec16", "MOD", 16, true, B, kAmbas},
    {"mrcuor16", "MOD", 16, false, R, kAmbas},
    {"mrbrec18", "MOD", 18, true, B, kAmbas},
    {"mrcuor18", "MOD", 18, false, R, kAmbas},
    {"mrbrec21", "MOD", 21, true, B, kAmbas},
    {"mrcuor21", "MOD", 21, false, R, kAmbas},
    // Modification of the surcharge, cash criterion
    {"mbcprec4", "CCMOD", 4, true, BD, kAmbas},
    {"mrecp4", "CCMOD", 4, false, RD, kAmbas},
    {"mbcprec10", "CCMOD", 10, true, BD, kAmbas},
    {"mrecp10", "CCMOD", 10, false, RD, kAmbas},
    {"mbcprec21", "CCMOD", 21, true, BD, kAmbas},
    {"mrecp21", "CCMOD", 21, false, RD, kAmbas},
    // Modification of the surcharge on insolvency (11, 7 with a surcharge)
    {"mrcabrec4", "MODCON", 4, true, B, kAmbas},
    {"mrcacuor4", "MODCON", 4, false, R, kAmbas},
    {"mrcabrec7", "MODCON", 7, true, B, kAmbas},
    {"mrcacuor7", "MODCON", 7, false, R, kAmbas},
    {"mrcabrec8", "MODCON", 8, true, B, kAmbas},
    {"mrcacuor8", "MODCON", 8, false, R, kAmbas},
    {"mrcabrec10", "MODCON", 10, true, B, kAmbas},
    {"mrcacuor10", "MODCON", 10, false, R, kAmbas},
    {"mrcabrec16", "MODCON", 16, true, B, kAmbas},
    {"mrcacuor16", "MODCON", 16, false, R, kAmbas},
    {"mrcabrec18", "MODCON", 18, true, B, kAmbas},
    {"mrcacuor18", "MODCON", 18, false, R, kAmbas},
    {"mrcabrec21", "MODCON", 21, true, B, kAmbas},
    {"mrcacuor21", "MODCON", 21, false, R, kAmbas},
    // Modification of the surcharge on insolvency, cash criterion
    {"mcabcprec4", "CCMODCON", 4, true, BD, kAmbas},
    {"mcarecp4", "CCMODCON", 4, false, RD, kAmbas},
    {"mcabcprec10", "CCMODCON", 10, true, BD, kAmbas},
    {"mcarecp10", "CCMODCON", 10, false, RD, kAmbas},
    {"mcabcprec21", "CCMODCON", 21, true, BD, kAmbas},
    {"mcarecp21", "CCMODCON", 21, false, RD, kAmbas},
    // Deductible, domestic current goods and services (30)
    {"BCsOI4", "OI", 4, false, B, kAmbas},
    {"CsOI4", "OI", 4, false, C, kAmbas},
    {"bcsoi10", "OI", 10, false, B, kAmbas},
    {"csoi10", "OI", 10, false, C, kAmbas},
    {"bcsoi21", "OI", 21, false, B, kAmbas},
    {"csoi21", "OI", 21, false, C, kAmbas},
    // Deductible, intra-community acquisitions of services (39)
    {"BCsSPi4", "AISD", 4, false, B, kAmbas},
    {"CsSPi4", "AISD", 4, false, C, kAmbas},
    {"BCsSPi10", "AISD", 10, false, B, kAmbas},
    {"CsSPi10", "AISD", 10, false, C, kAmbas},
    {"BCsSPi21", "AISD", 21, false, B, kAmbas},
    {"CsSPi21", "AISD", 21, false, C, kAmbas},
    // Deductible, other reverse-charge operations (38)
    {"BCsSPot4", "ISPD", 4, false, B, kAmbas},
    {"CsSPot4", "ISPD", 4, false, C, kAmbas},
    {"BCsSPot10", "ISPD", 10, false, B, kAmbas},
    {"CsSPot10", "ISPD", 10, false, C, kAmbas},
    {"BCsSPot21", "ISPD", 21, false, B, kAmbas},
    {"CsSPot21", "ISPD", 21, false, C, kAmbas},
    // Deductible, cash criterion, current goods (26): the part paid in the selection
    {"Bcpd4", "CCD", 4, false, BD, kAmbas},
    {"Ccpd4", "CCD", 4, false, CD, kAmbas},
    {"Bcpd10", "CCD", 10, false, BD, kAmbas},
    {"Ccpd10", "CCD", 10, false, CD, kAmbas},
    {"Bcpd21", "CCD", 21, false, BD, kAmbas},
    {"Ccpd21", "CCD", 21, false, CD, kAmbas},
    // Deductible, domestic investment goods (34)
    {"BCsOIInv4", "OIINV", 4, false, B, kAmbas},
    {"CsOIInv4", "OIINV", 4, false, C, kAmbas},
    {"bcsoiinv10", "OIINV", 10, false, B, kAmbas},
    {"csoiinv10", "OIINV", 10, false, C, kAmbas},
    {"bcsoiinv21", "OIINV", 21, false, B, kAmbas},
    {"csoiinv21", "OIINV", 21, false, C, kAmbas},
    // Deductible, cash criterion, investment goods (26 marked as investment goods)
    {"Bcpdbi4", "CCDBI", 4, false, BD, kAmbas},
    {"Ccpdbi4", "CCDBI", 4, false, CD, kAmbas},
    {"Bcpdbi10", "CCDBI", 10, false, BD, kAmbas},
    {"Ccpd1bi0", "CCDBI", 10, false, CD, kAmbas},
    {"Bcpdbi21", "CCDBI", 21, false, BD, kAmbas},
    {"Ccpdbi21", "CCDBI", 21, false, CD, kAmbas},
    // Deductible, imports of current goods (32)
    {"BCsImp4", "IMP", 4, false, B, kAmbas},
    {"CsImp4", "IMP", 4, false, C, kAmbas},
    {"bcsimp10", "IMP", 10, false, B, kAmbas},
    {"csimp10", "IMP", 10, false, C, kAmbas},
    {"bcsimp21", "IMP", 21, false, B, kAmbas},
    {"csimp21", "IMP", 21, false, C, kAmbas},
    // Deductible, imports of investment goods (36)
    {"BCsImpInv4", "IMPINV", 4, false, B, kAmbas},
    {"CsImpInv4", "IMPINV", 4, false, C, kAmbas},
    {"bcsimpinv10", "IMPINV", 10, false, B, kAmbas},
    {"csimpinv10", "IMPINV", 10, false, C, kAmbas},
    {"bcsimpinv21", "IMPINV", 21, false, B, kAmbas},
    {"csimpinv21", "IMPINV", 21, false, C, kAmbas},
    // Deductible, intra-community acquisitions of current goods (31)
    {"BCsIntra4", "AIBD", 4, false, B, kAmbas},
    {"CsIntra4", "AIBD", 4, false, C, kAmbas},
    {"bcsintra10", "AIBD", 10, false, B, kAmbas},
    {"csintra10", "AIBD", 10, false, C, kAmbas},
    {"bcsintra21", "AIBD", 21, false, B, kAmbas},
    {"csintra21", "AIBD", 21, false, C, kAmbas},
    // Deductible, intra-community acquisitions of investment goods (35)
    {"BCsIntraInv4", "AIBDINV", 4, false, B, kAmbas},
    {"CsIntraInv4", "AIBDINV", 4, false, C, kAmbas},
    {"bcsintrainv10", "AIBDINV", 10, false, B, kAmbas},
    {"csintrainv10", "AIBDINV", 10, false, C, kAmbas},
    {"bcsintrainv21", "AIBDINV", 21, false, B, kAmbas},
    {"csintrainv21", "AIBDINV", 21, false, C, kAmbas},
    // Rectification of deductions, domestic current (41)
    {"Rboi4", "ROI", 4, false, B, kAmbas},
    {"Rcoi4", "ROI", 4, false, C, kAmbas},
    {"Rboi7", "ROI", 7, false, B, kAmbas},
    {"Rcoi7", "ROI", 7, false, C, kAmbas},
    {"Rboi8", "ROI", 8, false, B, kAmbas},
    {"Rcoi8", "ROI", 8, false, C, kAmbas},
    {"Rboi10", "ROI", 10, false, B, kAmbas},
    {"Rcoi10", "ROI", 10, false, C, kAmbas},
    {"Rboi16", "ROI", 16, false, B, kAmbas},
    {"Rcoi16", "ROI", 16, false, C, kAmbas},
    {"Rboi18", "ROI", 18, false, B, kAmbas},
    {"Rcoi18", "ROI", 18, false, C, kAmbas},
    {"Rboi21", "ROI", 21, false, B, kAmbas},
    {"Rcoi21", "ROI", 21, false, C, kAmbas},
    // Rectification, domestic investment goods (45)
    {"Rdbcsoiinv4", "ROIINV", 4, false, B, kAmbas},
    {"Rdcsoiinv4", "ROIINV", 4, false, C, kAmbas},
    {"Rdbcsoiinv7", "ROIINV", 7, false, B, kAmbas},
    {"Rdcsoiinv7", "ROIINV", 7, false, C, kAmbas},
    {"Rdbcsoiinv8", "ROIINV", 8, false, B, kAmbas},
    {"Rdcsoiinv8", "ROIINV", 8, false, C, kAmbas},
    {"Rdbcsoiinv10", "ROIINV", 10, false, B, kAmbas},
    {"Rdcsoiinv10", "ROIINV", 10, false, C, kAmbas},
    {"Rdbcsoiinv", "ROIINV", 16, false, B, kAmbas},
    {"Rdcsoiinv", "ROIINV", 16, false, C, kAmbas},
    {"Rdbcsoiinv18", "ROIINV", 18, false, B, kAmbas},
    {"Rdcsoiinv18", "ROIINV", 18, false, C, kAmbas},
    {"Rdbcsoiinv21", "ROIINV", 21, false, B, kAmbas},
    {"Rdcsoiinv21", "ROIINV", 21, false, C, kAmbas},
    // Rectification, intra-community current (42)
    {"Rdbcsintra4", "RAIB", 4, false, B, kAmbas},
    {"Rdcsintra4", "RAIB", 4, false, C, kAmbas},
    {"Rdbcsintra7", "RAIB", 7, false, B, kAmbas},
    {"Rdcsintra7", "RAIB", 7, false, C, kAmbas},
    {"Rdbcsintra8", "RAIB", 8, false, B, kAmbas},
    {"Rdcsintra8", "RAIB", 8, false, C, kAmbas},
    {"Rdbcsintra10", "RAIB", 10, false, B, kAmbas},
    {"Rdcsintra10", "RAIB", 10, false, C, kAmbas},
    {"Rdbcsintra", "RAIB", 16, false, B, kAmbas},
    {"Rdcsintra", "RAIB", 16, false, C, kAmbas},
    {"Rdbcsintra18", "RAIB", 18, false, B, kAmbas},
    {"Rdcsintra18", "RAIB", 18, false, C, kAmbas},
    {"Rdbcsintra21", "RAIB", 21, false, B, kAmbas},
    {"Rdcsintra21", "RAIB", 21, false, C, kAmbas},
    // Rectification, intra-community investment goods (46)
    {"Rdbcsintrainv4", "RAIBINV", 4, false, B, kAmbas},
    {"Rdcsintrainv4", "RAIBINV", 4, false, C, kAmbas},
    {"Rdbcsintrainv7", "RAIBINV", 7, false, B, kAmbas},
    {"Rdcsintrainv7", "RAIBINV", 7, false, C, kAmbas},
    {"Rdbcsintrainv8", "RAIBINV", 8, false, B, kAmbas},
    {"Rdcsintrainv8", "RAIBINV", 8, false, C, kAmbas},
    {"Rdbcsintrainv10", "RAIBINV", 10, false, B, kAmbas},
    {"Rdcsintrainv10", "RAIBINV", 10, false, C, kAmbas},
    {"Rdbcsintrainv", "RAIBINV", 16, false, B, kAmbas},
    {"Rdcsintrainv", "RAIBINV", 16, false, C, kAmbas},
    {"Rdbcsintrainv18", "RAIBINV", 18, false, B, kAmbas},
    {"Rdcsintrainv18", "RAIBINV", 18, false, C, kAmbas},
    {"Rdbcsintrainv21", "RAIBINV", 21, false, B, kAmbas},
    {"Rdcsintrainv21", "RAIBINV", 21, false, C, kAmbas},
    // Rectification, imports of current goods (43)
    {"rdbcsimp4", "RIMP", 4, false, B, kAmbas},
    {"rdcsimp4", "RIMP", 4, false, C, kAmbas},
    {"rdbcsimp7", "RIMP", 7, false, B, kAmbas},
    {"rdcsimp7", "RIMP", 7, false, C, kAmbas},
    {"rdbcsimp8", "RIMP", 8, false, B, kAmbas},
    {"rdcsimp8", "RIMP", 8, false, C, kAmbas},
    {"rdbcsimp10", "RIMP", 10, false, B, kAmbas},
    {"rdcsimp10", "RIMP", 10, false, C, kAmbas},
    {"rdbcsimp", "RIMP", 16, false, B, kAmbas},
    {"rdcsimp", "RIMP", 16, false, C, kAmbas},
    {"rdbcsimp18", "RIMP", 18, false, B, kAmbas},
    {"rdcsimp18", "RIMP", 18, false, C, kAmbas},
    {"rdbcsimp21", "RIMP", 21, false, B, kAmbas},
    {"rdcsimp21", "RIMP", 21, false, C, kAmbas},
    // Rectification, imports of investment goods (47)
    {"rdbcsimpinv4", "RIMPINV", 4, false, B, kAmbas},
    {"rdcsimpinv4", "RIMPINV", 4, false, C, kAmbas},
    {"rdbcsimpinv7", "RIMPINV", 7, false, B, kAmbas},
    {"rdcsimpinv7", "RIMPINV", 7, false, C, kAmbas},
    {"rdbcsimpinv8", "RIMPINV", 8, false, B, kAmbas},
    {"rdcsimpinv8", "RIMPINV", 8, false, C, kAmbas},
    {"rdbcsimpinv10", "RIMPINV", 10, false, B, kAmbas},
    {"rdcsimpinv10", "RIMPINV", 10, false, C, kAmbas},
    {"rdbcsimpinv", "RIMPINV", 16, false, B, kAmbas},
    {"rdcsimpinv", "RIMPINV", 16, false, C, kAmbas},
    {"rdbcsimpinv18", "RIMPINV", 18, false, B, kAmbas},
    {"rdcsimpinv18", "RIMPINV", 18, false, C, kAmbas},
    {"rdbcsimpinv21", "RIMPINV", 21, false, B, kAmbas},
    {"rdcsimpinv21", "RIMPINV", 21, false, C, kAmbas},
    // Rectification, cash criterion current (26 rectifying)
    {"rdbcpd4", "RCCD", 4, false, BD, kAmbas},
    {"rdccpd4", "RCCD", 4, false, CD, kAmbas},
    {"rdbcpd10", "RCCD", 10, false, BD, kAmbas},
    {"rdccpd10", "RCCD", 10, false, CD, kAmbas},
    {"rdbcpd21", "RCCD", 21, false, BD, kAmbas},
    {"rdccpd21", "RCCD", 21, false, CD, kAmbas},
    // Rectification, cash criterion investment goods (26 rectifying, investment goods)
    {"rdbcpdbi4", "RCCDBI", 4, false, BD, kAmbas},
    {"rdccpdbi4", "RCCDBI", 4, false, CD, kAmbas},
    {"rdbcpdbi10", "RCCDBI", 10, false, BD, kAmbas},
    {"rdccpdbi10", "RCCDBI", 10, false, CD, kAmbas},
    {"rdbcpdbi21", "RCCDBI", 21, false, BD, kAmbas},
    {"rdccpdbi21", "RCCDBI", 21, false, CD, kAmbas},
    // Flat-rate compensations of the agricultural regime (40), by rate 9 (no suffix), 7.5, 8.5, 10, 10.5, 12
    {"bcsag", "AGR", 9, false, B, kAmbas},
    {"csag", "AGR", 9, false, C, kAmbas},
    {"bcsag7", "AGR", 7.5, false, B, kAmbas},
    {"csag7", "AGR", 7.5, false, C, kAmbas},
    {"Bcsag8", "AGR", 8.5, false, B, kAmbas},
    {"Csag8", "AGR", 8.5, false, C, kAmbas},
    {"Bcsag10", "AGR", 10, false, B, kAmbas},
    {"Csag10", "AGR", 10, false, C, kAmbas},
    {"Bcsag105", "AGR", 10.5, false, B, kAmbas},
    {"Csag105", "AGR", 10.5, false, C, kAmbas},
    {"Bcsag12", "AGR", 12, false, B, kAmbas},
    {"Csag12", "AGR", 12, false, C, kAmbas},
    // Cash criterion: operations of the selection it applies to (22), boxes 62 and 63; 4, 10, any other rate 21
    {"tbicp4", "CC,CCMOD,CCMODCON", 4, false, B, kAmbas},
    {"tcicp4", "CC,CCMOD,CCMODCON", 4, false, C, kAmbas},
    {"tbicp10", "CC,CCMOD,CCMODCON", 10, false, B, kAmbas},
    {"tcicp10", "CC,CCMOD,CCMODCON", 10, false, C, kAmbas},
    {"tbicp21", "CC,CCMOD,CCMODCON", kOtra, false, B, kAmbas},
    {"tcicp21", "CC,CCMOD,CCMODCON", kOtra, false, C, kAmbas},
    // Cash criterion: acquisitions of the selection it applies to (26), boxes 74 and 75; 4, 10, any other rate 21
    {"TBGCP4", "CCD,CCDBI,RCCD,RCCDBI", 4, false, B, kAmbas},
    {"TCGCP4", "CCD,CCDBI,RCCD,RCCDBI", 4, false, C, kAmbas},
    {"TBGCP10", "CCD,CCDBI,RCCD,RCCDBI", 10, false, B, kAmbas},
    {"TCGCP10", "CCD,CCDBI,RCCD,RCCDBI", 10, false, C, kAmbas},
    {"TBGCP21", "CCD,CCDBI,RCCD,RCCDBI", kOtra, false, B, kAmbas},
    {"TCGCP21", "CCD,CCDBI,RCCD,RCCDBI", kOtra, false, C, kAmbas},
    // Information: intra-community deliveries (16, 19), deliveries after an exempt import (17, 18)
    {"entint", "ENTINT", kCualquiera, false, B, kAmbas},
    {"entints", "ENTINTS", kCualquiera, false, B, kAmbas},
    {"entintM", "ENTINTM", kCualquiera, false, B, kAmbas},
    {"entintH", "ENTINTH", kCualquiera, false, B, kAmbas},
    // Information: exports (20) and similar operations (201, 202, 203); Kex: all in exporta
    {"exporta", "EXPX", kCualquiera, false, B, kAmbas},
    {"exporta", "EXPO,EXPR,EXPF", kCualquiera, false, B, kKex},
    {"exportaO", "EXPO", kCualquiera, false, B, kContabilidad},
    {"Exportar", "EXPR", kCualquiera, false, B, kContabilidad},
    {"exportaF", "EXPF", kCualquiera, false, B, kContabilidad},
    // Information: not subject (21), reverse-charge deliveries (211); Kex: both in bcssujpas
    {"bcssujpas", "NOSUJ", kCualquiera, false, B, kAmbas},
    {"bcssujpas", "ISPEMI", kCualquiera, false, B, kKex},
    {"bcssujpasI", "ISPEMI", kCualquiera, false, B, kContabilidad},
    // The two apart, for every application (boxes 120 and 122)
    {"bnosujloc", "NOSUJ", kCualquiera, false, B, kAmbas},
    {"bispemi", "ISPEMI", kCualquiera, false, B, kAmbas},
    // Prorrata regularisations: no box code of the journal carries them
    {"RegProAnt", "", kCualquiera, false, B, kNinguna},
    {"RegProAno", "", kCualquiera, false, B, kNinguna},
};

// A rule ready to apply: the column already turned into an index and the sections already split,
// so that aColumnas does neither of these for every row it reads.
struct ReglaLista {
    // Index into Columnas::nombres, and so also into the array of sums and the summary's row. It
    // is valid only together with the list it was built with.
    int columna;
    QStringList secciones;
    double tasa;
    bool recargo;
    Medida medida;
    Aplicacion aplicacion;
};

// The two lists belong together: nombres has each column once, while reglas keeps one entry for
// each rule and so may be longer.
struct Columnas {
    QStringList nombres;
    QList<ReglaLista> reglas;
};

// Prepared on the first call and shared from then on. Since every summary is opened with this same
// list of names, posiciones can recognise it by its address and avoid searching the names again.
const Columnas &columnas()
{
    static const Columnas c = [] {
        Columnas r;
        for (const Regla &x : kReglas) {
            const QString nombre = QLatin1String(x.columna);
            // A repeated name goes back to the column that already exists. The second exporta rule
            // therefore adds to the first one's column; giving it a new index would leave two
            // columns of the same name, each with part of the amount.
            qsizetype i = r.nombres.indexOf(nombre);
            if (i < 0) {
                r.nombres << nombre;
                i = r.nombres.size() - 1;
            }
            // Skipping empty parts turns the empty sections of RegProAnt into an empty list.
            // Without it the list would hold one empty string instead of none.
            r.reglas.append({int(i), QString::fromLatin1(x.secciones).split(QLatin1Char(','), Qt::SkipEmptyParts), x.tasa,
                             x.recargo, x.medida, x.aplicacion});
        }
        return r;
    }();
    return c;
}

// Decides whether a row at rate t belongs to a rule. The special marks come first because they are
// not rates to compare with.
bool tasaDe(double regla, double t)
{
    if (regla == kCualquiera)
        return true;
    // Whatever is neither 4 nor 10 falls here, so the cash-criterion totals lose no row for its
    // rate: one at 21 and one at 18 both count in tbicp21.
    if (regla == kOtra)
        return t != 4 && t != 10;
    // Exact comparison of doubles. It works for the rates of the table because whole numbers and
    // halves such as 7.5 or 10.5 have an exact binary form; a rule for a rate like 5.2 would
    // depend on both sides being rounded alike.
    return t == regla;
}

// The summary's one row from the procedure's rows (cta, cod, clase, t, cr, b, c, r, bd, cd, rd).
void aColumnas(const Recordset &filas, bool deKex, Recordset &rs)
{
    // The reference is to the shared static list, so it stays valid for the whole run and nothing
    // is copied.
    const Columnas &c = columnas();
    QVector<QVariant> fila(c.nombres.size(), QVariant(0.0));
    // Sums are kept as plain doubles and moved into variants at the end, so the inner loop, which
    // runs every rule for every row, does no variant arithmetic. They are not rounded here;
    // CopiaResumen rounds each box once.
    QVector<double> suma(c.nombres.size(), 0.0);
    for (qsizetype i = 0; i < filas.RecordCount(); ++i) {
        const QVector<QVariant> &f = filas.filas().at(i);
        // Account and class are trimmed because the section is found by exact text; padding from a
        // fixed-width column would make every lookup fail.
        const QString s = seccion(f.at(0).toString().trimmed(), f.at(1).toInt(), f.at(2).toString().trimmed());
        if (s.isEmpty())
            continue;
        const double t = f.at(3).toDouble();
        // Only the value 1 marks a line with surcharge. The mark is checked just for the rules
        // that ask for it, so a marked line still counts in the ordinary base and quota.
        const bool cr = f.at(4).toInt() == 1;
        for (const ReglaLista &r : c.reglas) {
            // Drops the rules of the other application before looking at the row. Code 201, for
            // example, goes to exporta when deKex is true and to exportaO when it is false, never
            // to both.
            if (r.aplicacion == kNinguna || (r.aplicacion == kContabilidad && deKex) || (r.aplicacion == kKex && !deKex))
                continue;
            if ((r.recargo && !cr) || !tasaDe(r.tasa, t) || !r.secciones.contains(s))
                continue;
            // The enumeration's values are offsets: B is 0 and reads position 5, CD is 4 and reads
            // position 9, RD is 5 and reads position 10. Reordering Medida or the columns of the
            // procedure would silently mix bases with quotas.
            suma[r.columna] += f.at(5 + r.medida).toDouble();
        }
    }
    for (qsizetype i = 0; i < suma.size(); ++i)
        fila[i] = suma.at(i);
    // One row is produced even when there was nothing to add, with 0 in every column. A period
    // without VAT lines therefore still gives a summary that can be copied, and clears the boxes.
    rs.abre(c.nombres, QVector<int>(c.nombres.size(), QMetaType::Double), {fila});
}

} // namespace

// Only "O" has a procedure of its own; any other application gets the accounting one. Ejecuta and
// DeGrupos both ask here, so the name created and the name run cannot differ.
QString NombreProcedimiento(const QString &apli)
{
    return apli == QLatin1String("O") ? QStringLiteral("SpLstResIvaN21") : QStringLiteral("SpLstResIvaSI18");
}

// Accepts the closing date as a date or as text and passes it on as a date or as a typed null. The
// keys are the parameter names handed to the procedure, and the year travels as text, not as a
// number.
QVariantMap Parametros(const QDate &desde, const QDate &hasta, int ejercicio, long empresa, const QVariant &cierre)
{
    QDate fecha;
    if (cierre.typeId() == QMetaType::QDate) {
        fecha = cierre.toDate();
    } else if (cierre.typeId() == QMetaType::QString) {
        // The ISO form is tried first and the day-first form next: "2024-03-31" is read by the
        // first, "31/03/2024" by the second. Text that neither reads, an empty one included,
        // leaves the date invalid and so means no closing date.
        const QString t = cierre.toString().trimmed();
        fecha = QDate::fromString(t, Qt::ISODate);
        if (!fecha.isValid())
            fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    // A zero date counts as no date at all. Passing it on would look like a request for the lines
    // closed on that day.
    const bool hay = fecha.isValid() && !QvaRCom::EsFechaCero(fecha);
    // The absent date is a null that keeps the date type, so the parameter is bound as a date in
    // either case and not as an untyped null.
    return {{QStringLiteral("desde"), desde},
            {QStringLiteral("hasta"), hasta},
            {QStringLiteral("ejercicio"), QString::number(ejercicio)},
            {QStringLiteral("empresa"), qlonglong(empresa)},
            {QStringLiteral("cierre"), hay ? QVariant(fecha) : QVariant(QMetaType(QMetaType::QDate))}};
}

// Fills rs with the one-row summary for a period or a closing date. It returns false only when the
// procedure cannot be prepared, and rs is then left closed; a true result says nothing about
// whether there were lines.
bool Ejecuta(Recordset &rs, const QString &apli, const QString &connEmpresa, const QDate &desde, const QDate &hasta,
             int ejercicio, long empresa, const QVariant &cierre, const QString &carpetaDatos)
{
    // Closed before anything can fail, so a caller that reuses the same Recordset never reads the
    // figures of an earlier company or period after a false result.
    ModSQL::CierraRs(rs);
    const QString nombre = NombreProcedimiento(apli);
    QString texto;
    if (!ComunI::CreaProcedimiento(nombre, connEmpresa, true, apli, carpetaDatos, nullptr, &texto))
        return false;
    // The raw rows need a Recordset of their own, because rs receives the summary made from them.
    Recordset filas;
    const QVariantMap parametros = Parametros(desde, hasta, ejercicio, empresa, cierre);
    // A null text means there is a procedure to call by name; otherwise the text handed back is
    // run directly. The test is for null and not for empty, and both ways use the same parameters
    // and time limit.
    if (texto.isNull())
        RegistroProcedimientos::ejecuta(filas, connEmpresa, nombre, parametros, kMinutos);
    else
        RegistroProcedimientos::ejecutaTexto(filas, connEmpresa, nombre, texto, parametros, kMinutos);
    // The flag is true only for "O". CopiaResumen must later be given the same application,
    // because the columns filled here and the extra ones it adds for "C" complement each other.
    aColumnas(filas, apli == QLatin1String("O"), rs);
    return true;
}

// Builds the WHERE condition that picks the VAT lines, in brackets so that it can be joined to
// others. With a valid closing date the period is ignored and the lines are chosen by their mark;
// without one they are chosen by date, both ends included.
Sentencia Seleccion(const Sentencia &marca, const QDate &desde, const QDate &hasta,
                    const QDate &cierre)
{
    // The script's selection of its first part, the accounting program having no
    // simplified-regime activity; a line of no box code is summed as the script sums it.
    Sentencia s;
    s << QStringLiteral("(");
    if (cierre.isValid() && !QvaRCom::EsFechaCero(cierre)) {
        s << marca.sql << QStringLiteral(" = ") << ligado(cierre);
        // The caller's expression stands before the bound date in the text, so its parameters must
        // also come first in the list. The other way round, placeholders inside marca would
        // receive the closing date.
        s.parametros = marca.parametros + s.parametros;
    } else {
        // The caller's marca is not used in this branch, neither its text nor its parameters.
        s << QStringLiteral("dia_fecha BETWEEN ") << ligado(desde) << QStringLiteral(" AND ") << ligado(hasta);
    }
    // COALESCE matters for the first test: a null dia_lg compared with 'S' would give null and
    // drop the line, whereas here it is kept. Lines with a null or blank dia_fact are left out.
    s << QStringLiteral(" AND (dia_cuent LIKE '472%' OR dia_cuent LIKE '477%') AND COALESCE(dia_lg, '') <> 'S' "
                        "AND TRIM(COALESCE(dia_fact, '')) <> '')");
    return s;
}

// Sorts a line into the three values that FilaDeGrupos reads: 0 for input VAT, 1 for output VAT
// and 2 for output VAT with a surcharge amount. Every account that does not begin with 477 gives
// 0, so it relies on the account filter of Seleccion.
QString Lado()
{
    return QStringLiteral("(CASE WHEN dia_cuent LIKE '477%' THEN (CASE WHEN COALESCE(dia_imprec, 0) <> 0 THEN 2 ELSE 1 END) "
                          "ELSE 0 END)");
}

// Makes the summary from groups already read, without running the procedure, for application "C"
// only. It still insists that the procedure can be created, so the result is false in the same
// case as in Ejecuta.
bool DeGrupos(Recordset &rs, const QString &connEmpresa, const Recordset &grupos, const QString &carpetaDatos)
{
    // Closed here as well as in FilaDeGrupos, because the early return below never reaches that
    // second call.
    ModSQL::CierraRs(rs);
    const QString apli = QStringLiteral("C");
    // The groups may bring the MD5 of the registered text (column 9, on PostgreSQL): the
    // script's own needs no registration.
    bool registrado = false;
    // Only the first row is looked at, since the fingerprint describes the procedure and not a
    // group. With no groups, or with rows of nine columns or fewer, it is unknown and the
    // procedure is created.
    if (!grupos.filas().isEmpty() && grupos.filas().first().size() > 9) {
        // An empty fingerprint never counts as registered, even if the script's own came back
        // empty too; without that test two empty texts would compare equal and the creation would
        // be skipped.
        const QString huella = grupos.filas().first().at(9).toString();
        registrado = !huella.isEmpty() && huella == ComunI::HuellaScript(NombreProcedimiento(apli), apli, carpetaDatos);
    }
    if (!registrado && !ComunI::CreaProcedimiento(NombreProcedimiento(apli), connEmpresa, true, apli, carpetaDatos))
        return false;
    FilaDeGrupos(grupos, rs);
    return true;
}

// Rebuilds rows in the procedure's layout and lets aColumnas add them, so both ways share the same
// rules. The groups must not be the same object as rs, which is closed before they are read.
void FilaDeGrupos(const Recordset &grupos, Recordset &rs)
{
    ModSQL::CierraRs(rs);
    // The procedure's rows (cta, cod, clase, t, cr, b, c, r, bd, cd, rd) from the groups.
    constexpr int s = 0, cod = 1, t = 2, k = 3, b = 4, h = 5, de = 6, im = 7;
    QList<QVector<QVariant>> filas;
    for (const QVector<QVariant> &g : grupos.filas()) {
        // Only groups marked 1 count; any other value, a null included, is passed over.
        if (g.at(s).toInt() != 1)
            continue;
        const int lado = g.at(k).toInt();
        const double sh = g.at(h).toDouble(), sd = g.at(de).toDouble(), si = g.at(im).toDouble();
        // Input VAT is de minus h, output VAT is h minus de with the surcharge taken out, because
        // the surcharge goes to its own column. With side 2, base 100, h 26.20, de 0 and im 5.20,
        // the quota is 26.20 - 0 - 5.20 = 21 and the surcharge 5.20. For side 0 the surcharge is
        // always 0. The class is empty and the accrued amounts are 0, so groups never fill a
        // cash-criterion accrued column.
        filas.append({lado == 0 ? QStringLiteral("472") : QStringLiteral("477"), g.at(cod), QString(), g.at(t),
                      lado == 2 ? 1 : 0, g.at(b).toDouble(), lado == 0 ? sd - sh : sh - sd - si, lado == 0 ? 0.0 : si,
                      0.0, 0.0, 0.0});
    }
    Recordset procedimiento;
    // Names, types and values must keep this order, because aColumnas reads the row by position
    // and not by name.
    procedimiento.abre({QStringLiteral("cta"), QStringLiteral("cod"), QStringLiteral("clase"), QStringLiteral("t"),
                        QStringLiteral("cr"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("r"),
                        QStringLiteral("bd"), QStringLiteral("cd"), QStringLiteral("rd")},
                       {QMetaType::QString, QMetaType::Int, QMetaType::QString, QMetaType::Double, QMetaType::Int,
                        QMetaType::Double, QMetaType::Double, QMetaType::Double, QMetaType::Double, QMetaType::Double,
                        QMetaType::Double},
                       filas);
    // False selects the accounting rules, in line with the application "C" that DeGrupos fixes.
    aColumnas(procedimiento, false, rs);
}

// Tells whether the year-end boxes apply. Anything but "T" is taken as monthly, so period 4 is the
// last one for a quarterly return and plain April for a monthly one.
bool UltimoPeriodo(int periodo, const QString &mensu)
{
    return mensu == QLatin1String("T") ? periodo == 4 : periodo == 12;
}

const QList<CasillaResumen> &Casillas()
{
    // Built once and never changed, so references to its boxes stay valid and the position of a
    // box in it can serve as an index.
    static const QList<CasillaResumen> l = casillas();
    return l;
}

namespace {

// Where each box's columns are in a summary's row (-1 for one it lacks).
struct PosicionesCasilla {
    // Stays at -1 for a box without a condition. CopiaResumen reads it only after checking that
    // the box has one, so this -1 is not mistaken for a lacking column.
    int cuota = -1;
    QVector<int> columnas;
    QVector<int> contabilidad;
};

// The positions are found once for a list of column names: every summary the
// generation makes has the one list of its columns.
const QVector<PosicionesCasilla> &posiciones(const Recordset &rs)
{
    // One cache for each thread, so no lock is needed. It remembers just the last list of names;
    // two summaries with different columns used in turn would recompute it every time.
    thread_local QStringList nombres;
    thread_local QVector<PosicionesCasilla> p;
    const QStringList &n = rs.nombresCampos();
    // Compares the address of the list's data and not the texts. This holds because the copy kept
    // in nombres shares that data and keeps it alive, so its address cannot be given to another
    // list; an equal list stored elsewhere only costs a new search.
    if (p.isEmpty() || n.constData() != nombres.constData() || n.size() != nombres.size()) {
        p.clear();
        // Follows the same list and order as CopiaResumen, which pairs entry i here with box i
        // there. Leaving a box out would shift all the following ones.
        for (const CasillaResumen &c : Casillas()) {
            PosicionesCasilla x;
            if (!c.cuotaPositiva.isEmpty())
                x.cuota = rs.columna(c.cuotaPositiva);
            for (const QString &col : c.columnas)
                x.columnas << rs.columna(col);
            for (const QString &col : c.columnasContabilidad)
                x.contabilidad << rs.columna(col);
            p << x;
        }
        // Kept after the loop, once the positions are complete. Besides recognising the list next
        // time, this copy is what holds its data in memory.
        nombres = n;
    }
    return p;
}

// A column the row lacks is asked by name, which says which.
double importe(const Recordset &rs, int posicion, const QString &columna)
{
    // A null amount counts as 0, so an empty column does not spoil the sum of a box that has
    // several.
    return QvaRCom::NuloACero(posicion < 0 ? rs.campo(columna) : rs.campo(posicion)).aNumero();
}

}

// Goes through the boxes in order and gives each one its figure through the callback. It returns
// false, without assigning anything, when the summary has no current row; the boxes then keep
// whatever they had.
bool CopiaResumen(const Recordset &rs, const QString &apli, bool ultimoPeriodo, const AsignaCasilla &asigna)
{
    if (rs.Eof())
        return false;
    const bool contabilidad = apli == QLatin1String("C");
    const QVector<PosicionesCasilla> &pos = posiciones(rs);
    const QList<CasillaResumen> &casillas = Casillas();
    for (qsizetype i = 0; i < casillas.size(); ++i) {
        const CasillaResumen &c = casillas.at(i);
        const PosicionesCasilla &p = pos.at(i);
        // Skipped and not set to zero, so a value the return already has in C35 or C36 survives
        // the copy in the earlier periods.
        if (c.finDeAno && !ultimoPeriodo)
            continue;
        // Zero and negative quotas both send 0 to the base. The explicit assignment matters:
        // skipping the box would leave the figure of an earlier calculation in it.
        if (!c.cuotaPositiva.isEmpty() && !(importe(rs, p.cuota, c.cuotaPositiva) > 0)) {
            asigna(c.casilla, 0);
            continue;
        }
        double v = 0;
        for (qsizetype j = 0; j < c.columnas.size(); ++j)
            v += importe(rs, p.columnas.at(j), c.columnas.at(j));
        // Only "C" adds the second list. For "O" the rules have already summed those amounts into
        // the main column.
        if (contabilidad)
            for (qsizetype j = 0; j < c.columnasContabilidad.size(); ++j)
                v += importe(rs, p.contabilidad.at(j), c.columnasContabilidad.at(j));
        // Rounded once, after adding: columns of 10.004 and 10.004 make 20.008 and give 20.01,
        // whereas rounding each one first would give 20.00.
        asigna(c.casilla, QvaRCom::Redondea(v, 2));
    }
    return true;
}

// Returns a callback that writes a box into the matching member of the record. It holds a
// reference, so the record must outlive it. The table of members is shared by all records, as it
// stores member pointers and not addresses.
AsignaCasilla EnRegistro(Cls303 &registro)
{
    static const QHash<QString, double Cls303::*> campos = [] {
        // Keys are in lower case, and so is every search, because the spelling of the boxes varies
        // between tables (Is1 and IS11, for instance). Only members of type double enter; a box
        // kept in another type would not be found.
        QHash<QString, double Cls303::*> h;
        for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
            if (const auto *m = std::get_if<double Cls303::*>(&c.miembro))
                h.insert(c.columna.toLower(), *m);
        // The box-34 parts are stored under the names of the summary's columns.
        const QList<QPair<const char *, const char *>> alias{
            {"c3400b", "bcsag"}, {"c3407b", "bcsag7"}, {"c3408b", "bcsag8"}, {"c3410b", "bcsag10"},
            {"c34105b", "bcsag105"}, {"c3412b", "bcsag12"}, {"c3400", "csag"}, {"c3407", "csag7"},
            {"c3408", "csag8"}, {"c3410", "csag10"}, {"c34105", "csag105"}, {"c3412", "csag12"}};
        // Gives the box name a second entry that points to the same member: C3410B finds the
        // member of bcsag10. If that column were missing, value would return a null pointer, which
        // the check in the callback below catches.
        for (const auto &a : alias)
            h.insert(QLatin1String(a.first), h.value(QLatin1String(a.second)));
        return h;
    }();
    return [&registro](const QString &casilla, double valor) {
        const auto m = campos.value(casilla.toLower());
        // An unknown box stops a debug build with its name. Where assertions are disabled, the
        // test that follows skips it, so its amount is dropped and the rest of the copy continues.
        Q_ASSERT_X(m, "ResumenIva303::EnRegistro", qPrintable(casilla));
        if (m)
            registro.*m = valor;
    };
}

// Fills a record directly. Per and the period kind must already be set in it, since they decide
// whether C35 and C36 are written. ConcurAcree is reset to a blank only after a successful copy,
// so a false result leaves the record as it was.
bool CopiaResumen(const Recordset &rs, const QString &apli, Cls303 &registro)
{
    if (!CopiaResumen(rs, apli, UltimoPeriodo(registro.Per, registro.MensuClave()), EnRegistro(registro)))
        return false;
    registro.ConcurAcree = QStringLiteral(" ");
    return true;
}

}
