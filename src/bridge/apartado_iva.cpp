/*
 * Works out the box code of VAT lines by two routes that hold the same rules. DeterminaApartado
 * and DeterminaApartado08 treat one LineaIva in memory; expresionApartado writes the rules as SQL,
 * and AsignaApartadoIva runs them over a year in a single UPDATE. A change to a rule therefore has
 * to be made in both places. Before the update the journal is checked for the columns the rules
 * read, and upgraded if they are missing. While a ComprobacionPorEjecucion object lives, what that
 * check finds is remembered for the following calls.
 */
#include "bridge/apartado_iva.h"

#include "data/valores_programa.h"
#include "bridge/actualiza_contabilidad.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/recuerdo_ejecucion.h"

#include <QSet>

#include <optional>
#include <utility>


namespace ModComImpConKex {

namespace {

const QDate kInicioSii(2017, 7, 1);

// Exact, case-sensitive comparison. An entry "" matches an empty or null string; repercutido
// relies on that for lines without a mark.
bool en(const QString &v, std::initializer_list<const char *> lista)
{
    for (const char *x : lista)
        if (v == QLatin1String(x))
            return true;
    return false;
}

// The key may stand in any of the three fields, so a line with '07' in the first and '08' in the
// second has key 08 as well.
bool esK08(const LineaIva &l)
{
    const QString k = QStringLiteral("08");
    return l.dia_ClRegEsp == k || l.dia_ClRegEsp1 == k || l.dia_ClRegEsp2 == k;
}

bool esFacturaR(const LineaIva &l) { return l.dia_tipofac.startsWith(QLatin1Char('R')); }
// The two rate groups do not complement each other: a rate of 5 is in neither, so failing this
// test does not mean passing the next one.
bool tipo4_10_21(const LineaIva &l) { return l.Dia_iva == 4 || l.Dia_iva == 10 || l.Dia_iva == 21; }
bool tipo7_8_16_18(const LineaIva &l)
{
    return l.Dia_iva == 7 || l.Dia_iva == 8 || l.Dia_iva == 16 || l.Dia_iva == 18;
}
// Credit less debit and less dia_imprec: 262 - 0 - 52 gives 210. It can be negative while hd,
// which does not take dia_imprec off, is 0, so the two are not interchangeable in the tests below.
double s477(const LineaIva &l) { return l.dia_Haber - l.dia_debe - l.dia_imprec; }
double d472(const LineaIva &l) { return l.dia_debe - l.dia_Haber; }
double hd(const LineaIva &l) { return l.dia_Haber - l.dia_debe; }
// Such a line reaches neither rule table and keeps the box it came with, apart from the 1000 added
// for key 08.
bool sinFactura(const LineaIva &l) { return l.dia_fact.trimmed().isEmpty() || l.dia_lg == QLatin1String("S"); }
bool bienInversion(const LineaIva &l) { return l.dia_binver == QLatin1String("S"); }

// Output-VAT rules. The first block that matches decides and returns, so the order of the blocks
// is part of the rule, and a block may count on the earlier ones having failed. c refers to the
// box of the line itself, so assigning to it already stores the result.
void repercutido(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const QString &intra = l.dia_Intra;
    // From 1 July 2017 on, dia_clop plays no part in this table.
    if (en(l.dia_clop, {"N", "F", "H", "K", "M"}) && l.dia_fecha < kInicioSii) {
        c = 25;
        return;
    }
    // The mark is compared untrimmed: a single blank gives 232, an empty mark gives 22.
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (esK08(l)) c = 25;
        else if (intra == QLatin1String(" ") || intra == QLatin1String("K")) c = 232;
        else if (intra == QLatin1String("T")) c = 234;
        else if (intra == QLatin1String("N")) c = 242;
        else c = 22;
        return;
    }
    // Stands unless a later block replaces it: an F1 line with rate 21, credit 210, no mark and no
    // dia_imprec fails all the tests below and keeps 1.
    c = 1;
    const QString mayus = intra.toUpper();
    // Lower-case marks count here. Rate 0 and negative amounts are not settled by this block and
    // go on to the later ones.
    if ((mayus == QLatin1String("A") || mayus == QLatin1String("N")) && l.Dia_iva > 0 && s477(l) >= 0) {
        c = (!esFacturaR(l) && tipo4_10_21(l)) ? 8 : 3;
        return;
    }
    // Here the case of the mark matters. For a line that is not of an R type, with rate 21 and
    // credit 210, key 09 gives 9 and another key 10; with credit -210 the result is 3 before the
    // key is looked at.
    if (intra == QLatin1String("J") || intra == QLatin1String("I")) {
        if (l.Dia_iva == 0) c = 211;
        else if (esFacturaR(l) || !tipo4_10_21(l) || s477(l) < 0) c = 3;
        else if (l.dia_ClRegEsp == QLatin1String("09")) c = 9;
        else c = 10;
        return;
    }
    if (esK08(l)) {
        c = 25;
        return;
    }
    // A credit of 70 at rate 7 with dia_imprec 10 gets 6 here; with dia_imprec 0 the same line
    // goes on and gets 3 from the last block.
    if (!esFacturaR(l) && l.dia_Basei >= 0 && intra != QLatin1String("X") && s477(l) >= 0 && l.dia_imprec > 0) {
        c = tipo7_8_16_18(l) ? 6 : 5;
        return;
    }
    // Credit and debit cancel out or are both 0. The mark alone decides, and 231 remains when it
    // is not in the list.
    if (hd(l) == 0) {
        static const QList<QPair<QString, int>> porIntra{
            {QStringLiteral("E"), 16}, {QStringLiteral("M"), 17}, {QStringLiteral("H"), 18},
            {QStringLiteral("S"), 19}, {QStringLiteral("X"), 20}, {QStringLiteral("O"), 201},
            {QStringLiteral("R"), 202}, {QStringLiteral("N"), 241}, {QStringLiteral("T"), 233},
            {QStringLiteral("F"), 203}, {QStringLiteral("Z"), 21}, {QStringLiteral("I"), 211},
        };
        c = 231;
        for (const auto &p : porIntra)
            if (intra == p.first) { c = p.second; break; }
        return;
    }
    if (l.dia_tipofac == QLatin1String("R3") || l.dia_tipofac == QLatin1String("R2")) {
        c = l.dia_imprec != 0 ? 7 : 11;
        return;
    }
    const QString dos = l.dia_tipofac.left(2);
    // R2 and R3 have left in the block above. A credit of -210 at rate 21 with an empty mark gets
    // 3, or 6 when dia_imprec is not 0; with a mark outside the list, such as 'S', it keeps the 1.
    if ((esFacturaR(l) && dos != QLatin1String("R2") && dos != QLatin1String("R3")) || tipo7_8_16_18(l)
        || (s477(l) < 0 && en(intra, {"J", "I", "A", "N", ""}))) {
        c = l.dia_imprec != 0 ? 6 : 3;
        return;
    }
}

// Input-VAT rules, in a fixed order like repercutido but without a default. Where no branch
// assigns, as with dia_tiva 5 or with a value other than 1 to 3 at the end, the line keeps the box
// it had.
void soportado(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const bool bi = bienInversion(l);
    if (l.dia_tiva == 5)
        return;
    if (en(l.dia_clop, {"L", "F", "H", "K", "G"}) && l.dia_fecha < kInicioSii) {
        c = 29;
        return;
    }
    // Dia_Tipo0 2 is split further by dia_tiva: 2 gives 275, 3 gives 276, anything else 274. Lines
    // whose debit and credit cancel out are split the same way below, into 272, 273 and 271.
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (esK08(l)) c = 29;
        else if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 275 : l.dia_tiva == 3 ? 276 : 274;
        else if (l.Dia_Tipo0 == 3) c = 282;
        else c = 26;
        return;
    }
    // Lines with key 08 have 29 by this point, from here or from a block above, except at dia_tiva
    // 5. soportado08 builds on that value.
    if (esK08(l)) {
        c = 29;
        return;
    }
    if (d472(l) == 0) {
        if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 272 : l.dia_tiva == 3 ? 273 : 271;
        else if (l.Dia_Tipo0 == 3) c = 281;
        else c = 270;
        return;
    }
    // Comes before the test for R types and negative amounts, so dia_tiva 4 gives 40 for those
    // lines too.
    if (l.dia_tiva == 4) {
        c = 40;
        return;
    }
    const bool r09 = l.dia_ClRegEsp == QLatin1String("09");
    // Key 09 outranks dia_tiva: with it the box is 42, or 46 when dia_binver is 'S', even at
    // dia_tiva 1 or 2. Without it, 1 gives 41, 2 gives 43 and 3 gives 42. Any other dia_tiva
    // assigns nothing, and the return still ends the search.
    if (esFacturaR(l) || tipo7_8_16_18(l) || d472(l) < 0) {
        if (!r09 && l.dia_tiva == 1) c = bi ? 45 : 41;
        else if (r09 || l.dia_tiva == 3) c = bi ? 46 : 42;
        else if (l.dia_tiva == 2) c = bi ? 47 : 43;
        return;
    }
    const QString mayus = l.dia_Intra.toUpper();
    if (mayus == QLatin1String("I") || mayus == QLatin1String("J")) {
        // dia_binver is asked first, so 'S' gives 34 even with key 09, which would otherwise give
        // 39.
        c = bi ? 34 : r09 ? 39 : 38;
        return;
    }
    if (l.dia_tiva == 1) c = bi ? 34 : 30;
    else if (l.dia_tiva == 2) c = bi ? 36 : 32;
    else if (l.dia_tiva == 3) c = bi ? 35 : 31;
}

// Output rules for key 08. Starting from 1 discards whatever the general table left; the 1000 is
// added afterwards by DeterminaApartado08.
void repercutido08(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const QString &intra = l.dia_Intra;
    // The blocks for R types and negative amounts and the final lookup use this trimmed mark, so a
    // single blank counts as empty there. The '07' and 'I' blocks compare the raw mark, which must
    // match to the letter.
    const QString recortado = intra.trimmed();
    c = 1;
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        c = 22;
        if (intra == QLatin1String("G")) c = 232;
        else if (intra == QLatin1String("N")) c = 242;
        return;
    }
    // R2 and R3 have to be taken before the next block, which accepts any R type and would give
    // them 4.
    if (recortado.isEmpty() && (l.dia_tipofac == QLatin1String("R3") || l.dia_tipofac == QLatin1String("R2"))) {
        c = 5;
        return;
    }
    if (recortado.isEmpty() && (esFacturaR(l) || l.dia_Basei < 0 || s477(l) < 0)) {
        c = 4;
        return;
    }
    if (intra == QLatin1String("I")) {
        c = l.Dia_iva == 0 ? 211 : (esFacturaR(l) || s477(l) < 0) ? 4 : 3;
        return;
    }
    if (hd(l) == 0) {
        // The entry with QString() matches an empty trimmed mark and gives 1; without it such a
        // line would fall to 23.
        static const QList<QPair<QString, int>> porIntra{
            {QStringLiteral("X"), 20}, {QStringLiteral("O"), 201}, {QStringLiteral("R"), 202},
            {QStringLiteral("F"), 203}, {QStringLiteral("Z"), 21}, {QStringLiteral("I"), 211},
            {QStringLiteral("G"), 231}, {QStringLiteral("N"), 241}, {QString(), 1},
        };
        c = 23;
        for (const auto &p : porIntra)
            if (recortado == p.first) { c = p.second; break; }
    }
}

// Input rules for key 08, run after soportado has left 29 in the box. Where nothing is assigned,
// as for an ordinary line with dia_tiva 3, that 29 stays and becomes 1029. At dia_tiva 5 neither
// table writes.
void soportado08(LineaIva &l)
{
    double &c = l.Dia_AptdoIVA;
    const bool bi = bienInversion(l);
    if (l.dia_tiva == 5)
        return;
    if (l.dia_ClRegEsp == QLatin1String("07")) {
        if (l.Dia_Tipo0 == 2) c = l.dia_tiva == 2 ? 275 : 274;
        else if (l.Dia_Tipo0 == 3) c = 282;
        else c = 26;
        return;
    }
    if (d472(l) == 0 && l.Dia_Tipo0 == 2) {
        c = l.dia_tiva == 2 ? 272 : 271;
        return;
    }
    if (d472(l) == 0 && l.Dia_Tipo0 == 3) {
        c = 281;
        return;
    }
    if (l.dia_tiva == 4) {
        c = 40;
        return;
    }
    // Only 1 and 2 are told apart; with another dia_tiva the return leaves the 29. The sign is
    // read from the base, not from debit less credit as in soportado.
    if (esFacturaR(l) || l.dia_Basei < 0) {
        if (l.dia_tiva == 1) c = bi ? 45 : 41;
        else if (l.dia_tiva == 2) c = bi ? 47 : 43;
        return;
    }
    // Unlike in soportado, mark 'J' and key 09 have no branch of their own.
    if (l.dia_Intra.toUpper() == QLatin1String("I")) {
        c = bi ? 34 : 38;
        return;
    }
    if (l.dia_tiva == 1) c = bi ? 34 : 30;
    else if (l.dia_tiva == 2) c = bi ? 36 : 32;
}

// The output-VAT or the input-VAT table of a line with an invoice number.
void segunCuenta(LineaIva &l, void (*salida)(LineaIva &), void (*entrada)(LineaIva &))
{
    // Whatever does not start with 477 goes to the input table, so an account that is neither 477
    // nor 472 would be read as input VAT.
    if (!sinFactura(l))
        (l.dia_cuent.startsWith(QLatin1String("477")) ? salida : entrada)(l);
}

} // namespace

// The order matters for key 08: the general table has to run first, since soportado08 may leave
// its 29 in place.
void DeterminaApartado(LineaIva &l)
{
    segunCuenta(l, repercutido, soportado);
    if (esK08(l))
        DeterminaApartado08(l);
}

void DeterminaApartado08(LineaIva &l)
{
    segunCuenta(l, repercutido08, soportado08);
    // Added even when no table ran: a key-08 line without invoice goes from 0 to 1000. Nothing
    // resets the box of such a line, so a second call would make it 2000.
    l.Dia_AptdoIVA += 1000;
}

namespace {

// The rule tables above as SQL over a journal row, null-safe as leeLinea reads it (Null
// text "", Null number 0, Null date before any other): the whole expression (codigo),
// and a condition true exactly where it gives a box other than 0 (conCodigo). Every
// output-VAT table and the key-08 tables always give one; only the input-VAT table can
// give 0, so the condition runs that table alone and only for input-VAT lines with an
// invoice. ? is the start of the SII: twice in the expression, once in the condition.
//
// The engine runs the expression once per line of the journal it classifies, so it is
// kept short: a test that a Null column's "" or 0 would fail, used where its failing
// and its being unknown lead alike (a case's WHEN, a term of a condition that is not
// negated), reads the column as it is; only the others read it through COALESCE. The
// general tables are reached only by lines without key 08, so their key-08 tests
// (always false there) are left out.
struct ExpresionApartado {
    // Both texts are joined from the same fragments, so that value and condition agree on which
    // lines get a box.
    QString codigo;
    QString conCodigo;
};

ExpresionApartado expresionApartado()
{
    // A column read null-safe, for the tests that a Null's "" or 0 passes.
    const QString intra0 = QStringLiteral("COALESCE(dia_intra, '')");
    const QString reg0 = QStringLiteral("COALESCE(dia_clregesp, '')");
    const QString tipofac0 = QStringLiteral("COALESCE(dia_tipofac, '')");
    const QString iva0 = QStringLiteral("COALESCE(dia_iva, 0)");
    const QString basei0 = QStringLiteral("COALESCE(dia_basei, 0)");
    // The same amounts as the functions of these names. Each operand needs its COALESCE, since a
    // single Null would turn the whole difference into Null and no comparison with it would hold.
    const QString s477 = QStringLiteral("(COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0) - COALESCE(dia_imprec, 0))");
    const QString d472 = QStringLiteral("(COALESCE(dia_debe, 0) - COALESCE(dia_haber, 0))");
    const QString hd = QStringLiteral("(COALESCE(dia_haber, 0) - COALESCE(dia_debe, 0))");
    // The column as it is, for the tests that a Null's "" or 0 fails.
    const QString intra = QStringLiteral("dia_intra");
    const QString clop = QStringLiteral("dia_clop");
    const QString reg = QStringLiteral("dia_clregesp");
    const QString tipofac = QStringLiteral("dia_tipofac");
    const QString iva = QStringLiteral("dia_iva");
    const QString tiva = QStringLiteral("dia_tiva");
    const QString tipo0 = QStringLiteral("dia_tipo0");
    const QString basei = QStringLiteral("dia_basei");
    const QString imprec = QStringLiteral("dia_imprec");
    const QString k08 = QStringLiteral("(dia_clregesp = '08' OR dia_clregesp1 = '08' OR dia_clregesp2 = '08')");
    const QString esR = QStringLiteral("(SUBSTR(dia_tipofac, 1, 1) = 'R')");
    // Not written as NOT of esR: for a Null type esR is unknown and so is its negation, whereas a
    // line without a type has to count as not R.
    const QString noR = QStringLiteral("(SUBSTR(") + tipofac0 + QStringLiteral(", 1, 1) <> 'R')");
    const QString t4_10_21 = QLatin1Char('(') + iva + QStringLiteral(" IN (4, 10, 21))");
    const QString no4_10_21 = QLatin1Char('(') + iva0 + QStringLiteral(" NOT IN (4, 10, 21))");
    const QString t7_8_16_18 = QLatin1Char('(') + iva + QStringLiteral(" IN (7, 8, 16, 18))");
    // Holds the only ? of the rule texts. It enters repercutido once and soportado once, which
    // gives two in the whole expression and one in the condition.
    const QString antesSii = QStringLiteral("(dia_fecha IS NULL OR dia_fecha < ?)");
    const QString bi = QStringLiteral("dia_binver = 'S'");
    // A Null dia_binver takes the ELSE value, like any other that is not 'S'.
    const auto siBi = [&](int si, int no) { return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(bi).arg(si).arg(no); };
    const QString recortado = QStringLiteral("TRIM(") + intra0 + QLatin1Char(')');

    // Follows repercutido() clause by clause: a CASE stops at its first true WHEN as the function
    // stops at a return. In the last WHEN the mark is read through COALESCE, because '' is in the
    // list and a Null has to match it. The lookup by dia_intra needs none, as a Null goes to ELSE
    // 231 just as '' does.
    const QString repercutido =
        QStringLiteral("CASE WHEN ") + clop + QStringLiteral(" IN ('N', 'F', 'H', 'K', 'M') AND ") + antesSii
        + QStringLiteral(" THEN 25 WHEN ") + reg + QStringLiteral(" = '07' THEN (CASE WHEN ") + intra
        + QStringLiteral(" IN (' ', 'K') THEN 232 WHEN ") + intra + QStringLiteral(" = 'T' THEN 234 WHEN ") + intra
        + QStringLiteral(" = 'N' THEN 242 ELSE 22 END) WHEN UPPER(") + intra + QStringLiteral(") IN ('A', 'N') AND ") + iva
        + QStringLiteral(" > 0 AND ") + s477 + QStringLiteral(" >= 0 THEN (CASE WHEN ") + noR + QStringLiteral(" AND ")
        + t4_10_21 + QStringLiteral(" THEN 8 ELSE 3 END) WHEN ") + intra + QStringLiteral(" IN ('J', 'I') THEN (CASE WHEN ")
        + iva0 + QStringLiteral(" = 0 THEN 211 WHEN ") + esR + QStringLiteral(" OR ") + no4_10_21 + QStringLiteral(" OR ") + s477
        + QStringLiteral(" < 0 THEN 3 WHEN ") + reg + QStringLiteral(" = '09' THEN 9 ELSE 10 END) WHEN ") + noR
        + QStringLiteral(" AND ") + basei0 + QStringLiteral(" >= 0 AND ") + intra0 + QStringLiteral(" <> 'X' AND ") + s477
        + QStringLiteral(" >= 0 AND ") + imprec + QStringLiteral(" > 0 THEN (CASE WHEN ") + t7_8_16_18
        + QStringLiteral(" THEN 6 ELSE 5 END) WHEN ") + hd + QStringLiteral(" = 0 THEN (CASE ") + intra
        + QStringLiteral(" WHEN 'E' THEN 16 WHEN 'M' THEN 17 WHEN 'H' THEN 18 WHEN 'S' THEN 19 WHEN 'X' THEN 20 "
                         "WHEN 'O' THEN 201 WHEN 'R' THEN 202 WHEN 'N' THEN 241 WHEN 'T' THEN 233 WHEN 'F' THEN 203 "
                         "WHEN 'Z' THEN 21 WHEN 'I' THEN 211 ELSE 231 END) WHEN ")
        + tipofac + QStringLiteral(" IN ('R3', 'R2') THEN (CASE WHEN ") + imprec + QStringLiteral(" <> 0 THEN 7 ELSE 11 END) WHEN (")
        + esR + QStringLiteral(" AND SUBSTR(") + tipofac + QStringLiteral(", 1, 2) NOT IN ('R2', 'R3')) OR ") + t7_8_16_18
        + QStringLiteral(" OR (") + s477 + QStringLiteral(" < 0 AND ") + intra0
        + QStringLiteral(" IN ('J', 'I', 'A', 'N', '')) THEN (CASE WHEN ") + imprec
        + QStringLiteral(" <> 0 THEN 6 ELSE 3 END) ELSE 1 END");

    // The arguments are the results for dia_tiva 2, for 3 and for the rest, in that order, hence
    // 275, 276, 274.
    const auto segunTiva = [&](int tiva2, int tiva3, int otro) {
        return QStringLiteral("(CASE WHEN %1 = 2 THEN %2 WHEN %1 = 3 THEN %3 ELSE %4 END)").arg(tiva).arg(tiva2).arg(tiva3).arg(otro);
    };
    // An ELSE 0 stands where the function assigns nothing. The two agree because the lines chosen
    // for the update have box 0 or Null, so leaving the box alone and giving 0 come to the same.
    const QString soportado =
        QStringLiteral("CASE WHEN ") + tiva + QStringLiteral(" = 5 THEN 0 WHEN ") + clop
        + QStringLiteral(" IN ('L', 'F', 'H', 'K', 'G') AND ") + antesSii + QStringLiteral(" THEN 29 WHEN ") + reg
        + QStringLiteral(" = '07' THEN (CASE WHEN ") + tipo0 + QStringLiteral(" = 2 THEN ") + segunTiva(275, 276, 274)
        + QStringLiteral(" WHEN ") + tipo0 + QStringLiteral(" = 3 THEN 282 ELSE 26 END) WHEN ") + d472
        + QStringLiteral(" = 0 THEN (CASE WHEN ") + tipo0 + QStringLiteral(" = 2 THEN ") + segunTiva(272, 273, 271)
        + QStringLiteral(" WHEN ") + tipo0 + QStringLiteral(" = 3 THEN 281 ELSE 270 END) WHEN ") + tiva
        + QStringLiteral(" = 4 THEN 40 WHEN ") + esR + QStringLiteral(" OR ") + t7_8_16_18 + QStringLiteral(" OR ") + d472
        + QStringLiteral(" < 0 THEN (CASE WHEN ") + reg0 + QStringLiteral(" <> '09' AND ") + tiva + QStringLiteral(" = 1 THEN ")
        + siBi(45, 41) + QStringLiteral(" WHEN ") + reg + QStringLiteral(" = '09' OR ") + tiva + QStringLiteral(" = 3 THEN ")
        + siBi(46, 42) + QStringLiteral(" WHEN ") + tiva + QStringLiteral(" = 2 THEN ") + siBi(47, 43)
        + QStringLiteral(" ELSE 0 END) WHEN UPPER(") + intra + QStringLiteral(") IN ('I', 'J') THEN (CASE WHEN ") + bi
        + QStringLiteral(" THEN 34 WHEN ") + reg + QStringLiteral(" = '09' THEN 39 ELSE 38 END) WHEN ") + tiva
        + QStringLiteral(" = 1 THEN ") + siBi(34, 30) + QStringLiteral(" WHEN ") + tiva + QStringLiteral(" = 2 THEN ")
        + siBi(36, 32) + QStringLiteral(" WHEN ") + tiva + QStringLiteral(" = 3 THEN ") + siBi(35, 31) + QStringLiteral(" ELSE 0 END");

    // Key 08: the output table starts from 1; the input one from what the general table
    // left, which for such a line is 29 (0 at type 5, where it stops at once).
    const QString repercutido08 =
        QStringLiteral("CASE WHEN ") + reg + QStringLiteral(" = '07' THEN (CASE WHEN ") + intra
        + QStringLiteral(" = 'G' THEN 232 WHEN ") + intra + QStringLiteral(" = 'N' THEN 242 ELSE 22 END) WHEN ") + recortado
        + QStringLiteral(" = '' AND ") + tipofac + QStringLiteral(" IN ('R3', 'R2') THEN 5 WHEN ") + recortado
        + QStringLiteral(" = '' AND (") + esR + QStringLiteral(" OR ") + basei + QStringLiteral(" < 0 OR ") + s477
        + QStringLiteral(" < 0) THEN 4 WHEN ") + intra + QStringLiteral(" = 'I' THEN (CASE WHEN ") + iva0
        + QStringLiteral(" = 0 THEN 211 WHEN ") + esR + QStringLiteral(" OR ") + s477 + QStringLiteral(" < 0 THEN 4 ELSE 3 END) WHEN ")
        + hd + QStringLiteral(" = 0 THEN (CASE ") + recortado
        + QStringLiteral(" WHEN 'X' THEN 20 WHEN 'O' THEN 201 WHEN 'R' THEN 202 WHEN 'F' THEN 203 WHEN 'Z' THEN 21 "
                         "WHEN 'I' THEN 211 WHEN 'G' THEN 231 WHEN 'N' THEN 241 WHEN '' THEN 1 ELSE 23 END) ELSE 1 END");
    // ELSE 29 spells out the value the function inherits from soportado, and the 0 at dia_tiva 5 a
    // box left untouched; with the 1000 in front they become 1029 and 1000.
    const QString soportado08 =
        QStringLiteral("CASE WHEN ") + tiva + QStringLiteral(" = 5 THEN 0 WHEN ") + reg + QStringLiteral(" = '07' THEN (CASE WHEN ")
        + tipo0 + QStringLiteral(" = 2 THEN (CASE WHEN ") + tiva + QStringLiteral(" = 2 THEN 275 ELSE 274 END) WHEN ") + tipo0
        + QStringLiteral(" = 3 THEN 282 ELSE 26 END) WHEN ") + d472 + QStringLiteral(" = 0 AND ") + tipo0
        + QStringLiteral(" = 2 THEN (CASE WHEN ") + tiva + QStringLiteral(" = 2 THEN 272 ELSE 271 END) WHEN ") + d472
        + QStringLiteral(" = 0 AND ") + tipo0 + QStringLiteral(" = 3 THEN 281 WHEN ") + tiva + QStringLiteral(" = 4 THEN 40 WHEN ")
        + esR + QStringLiteral(" OR ") + basei + QStringLiteral(" < 0 THEN (CASE WHEN ") + tiva + QStringLiteral(" = 1 THEN ")
        + siBi(45, 41) + QStringLiteral(" WHEN ") + tiva + QStringLiteral(" = 2 THEN ") + siBi(47, 43)
        + QStringLiteral(" ELSE 29 END) WHEN UPPER(") + intra + QStringLiteral(") = 'I' THEN ") + siBi(34, 38)
        + QStringLiteral(" WHEN ") + tiva + QStringLiteral(" = 1 THEN ") + siBi(34, 30) + QStringLiteral(" WHEN ") + tiva
        + QStringLiteral(" = 2 THEN ") + siBi(36, 32) + QStringLiteral(" ELSE 29 END");

    const QString salida = QStringLiteral("SUBSTR(dia_cuent, 1, 3) = '477'");
    // Contains a bare OR. It stands alone as a WHEN condition in both texts below; joined to
    // another test with AND it would need parentheses.
    const QString sinFactura = QStringLiteral("TRIM(COALESCE(dia_fact, '')) = '' OR dia_lg = 'S'");
    ExpresionApartado e;
    // Lines without invoice come first and get 1000 or 0 by the key alone. An input line with an
    // invoice, dia_clregesp '07', dia_clregesp1 '08', dia_tiva 1 and dia_tipo0 3 takes the second
    // branch and gets 1000 + 282 = 1282.
    e.codigo = QStringLiteral("CASE WHEN ") + sinFactura + QStringLiteral(" THEN (CASE WHEN ") + k08
               + QStringLiteral(" THEN 1000 ELSE 0 END) WHEN ") + k08 + QStringLiteral(" THEN 1000 + (CASE WHEN ") + salida
               + QStringLiteral(" THEN (") + repercutido08 + QStringLiteral(") ELSE (") + soportado08
               + QStringLiteral(") END) WHEN ") + salida + QStringLiteral(" THEN (") + repercutido + QStringLiteral(") ELSE (")
               + soportado + QStringLiteral(") END");
    // Key 08 is tested first because with it the value is 1000 or more, invoice or not. Comparing
    // a CASE with 1 makes the result true or false and not unknown.
    e.conCodigo = QStringLiteral("(CASE WHEN ") + k08 + QStringLiteral(" THEN 1 WHEN ") + sinFactura
                  + QStringLiteral(" THEN 0 WHEN ") + salida + QStringLiteral(" THEN 1 WHEN (") + soportado
                  + QStringLiteral(") <> 0 THEN 1 ELSE 0 END) = 1");
    return e;
}

}

namespace {
RecuerdoEjecucion<bool> g_completos;   // the journals of the run that have every column
// PostgreSQL: per database, what the run first found of its catalogs, in one statement
// for all of them: those whose journal had every column the rules read (and that the
// user may read), and those with the procedure registry.
struct Catalogos {
    // A name absent from a set may be incomplete, unreadable or not there at all; the sets do not
    // tell which.
    QSet<QString> completos, conRegistro, ampliados;
};
RecuerdoEjecucion<Catalogos> g_catalogos;

// Used in two forms: as it stands for ExisteColumna, and split into quoted names for the catalog
// query, which counts them. A column added here is picked up by both.
const QString kColumnasReglas = QStringLiteral("dia_tipofac, dia_clregesp, dia_clregesp1, dia_clregesp2, dia_aptdoiva");
// The columns the 347 adds to a journal (its lease lines, the year of a cash-criterion document).
const QString kColumnasAmpliadas = QStringLiteral("'dia_arrendln', 'dia_ejerefect'");

// What the run found of the catalog of conn: its journal with every column the rules
// read, its procedure registry, its journal with the 347's columns.
struct Encontrado {
    bool completo = false, registro = false, ampliado = false;
};

// What the run found of the catalog of conn; nothing outside a run or on SQLite.
std::optional<Encontrado> catalogoEnLaEjecucion(const QString &conn)
{
    if (!g_catalogos.activa())
        return std::nullopt;
    CadenaConexion c;
    try {
        c = CadenaConexion::analiza(conn);
    } catch (const ErrorSql &) {
        // A connection string that cannot be analysed raises no error here; the caller gets the
        // same empty answer as for SQLite.
        return std::nullopt;
    }
    if (c.motor != Motor::PostgreSQL || c.catalogo.isEmpty())
        return std::nullopt;
    // With the catalog name taken out, the journals of one database share a key: the first one
    // asked for pays for the query and the others read its result.
    const QString base = c.conCatalogo(QString()).texto();
    std::optional<Catalogos> catalogos = g_catalogos.busca(base);
    if (!catalogos) {
        // Quoted names for the IN of the query. Their number, 5 with the present list, is also the
        // count a complete journal has to reach.
        QStringList columnas;
        for (const QString &col : kColumnasReglas.split(QLatin1Char(',')))
            columnas << QLatin1Char('\'') + col.trimmed() + QLatin1Char('\'');
        Catalogos l;
        try {
            const ModSQL::FalloRecuperable recuperable;
            Recordset rs;
            ModSQL::AbreRs(rs,
                           // Each table's columns looked up by name (the attributes' index), not
                           // every column of every table read.
                           QStringLiteral("SELECT n.nspname, SUM(CASE WHEN t.relname = 'diario' THEN "
                                          "(SELECT COUNT(*) FROM pg_catalog.pg_attribute a WHERE a.attrelid = t.oid "
                                          "AND a.attname IN (%1) AND a.attnum > 0 AND NOT a.attisdropped) ELSE 0 END), "
                                          "MAX(CASE WHEN t.relname = 'procedimientos' AND EXISTS (SELECT 1 FROM "
                                          "pg_catalog.pg_attribute a WHERE a.attrelid = t.oid AND a.attname IN ('nombre', 'texto') "
                                          "AND a.attnum > 0 AND NOT a.attisdropped) THEN 1 ELSE 0 END), "
                                          "SUM(CASE WHEN t.relname = 'diario' THEN (SELECT COUNT(*) FROM pg_catalog.pg_attribute a "
                                          "WHERE a.attrelid = t.oid AND a.attname IN (%2) AND a.attnum > 0 AND NOT a.attisdropped) "
                                          "ELSE 0 END) "
                                          "FROM pg_catalog.pg_class t JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace "
                                          "WHERE t.relname IN ('diario', 'procedimientos') AND t.relkind IN ('r', 'p', 'v') "
                                          "AND has_schema_privilege(n.oid, 'USAGE') AND has_table_privilege(t.oid, 'SELECT') "
                                          "GROUP BY n.nspname")
                               .arg(columnas.join(QStringLiteral(", ")), kColumnasAmpliadas),
                           {}, base);
            for (; !rs.Eof(); rs.MoveNext()) {
                // The sets hold lower-case names and match exactly, so a lookup needs the name in
                // lower case.
                const QString n = QvaRCom::NuloACadena(rs.campo(0)).toLower();
                if (QvaRCom::NuloACero(rs.campo(1)).aNumero() == double(columnas.size()))
                    l.completos.insert(n);
                if (QvaRCom::NuloACero(rs.campo(2)).aNumero() > 0)
                    l.conRegistro.insert(n);
                // 2 is the number of names in kColumnasAmpliadas; a name added there has to raise
                // it here.
                if (QvaRCom::NuloACero(rs.campo(3)).aNumero() == 2)
                    l.ampliados.insert(n);
            }
            ModSQL::CierraRs(rs);
        } catch (const ErrorSql &) {
            // Each journal is asked on its own.
        }
        // Recorded after a failed query too, with whatever the sets then hold, so the same
        // database is not queried again in the run.
        g_catalogos.anota(base, l);
        catalogos = l;
    }
    return Encontrado{catalogos->completos.contains(c.catalogo), catalogos->conRegistro.contains(c.catalogo),
                      catalogos->ampliados.contains(c.catalogo)};
}

bool completoEnLaEjecucion(const QString &conn)
{
    const auto c = catalogoEnLaEjecucion(conn);
    return c && c->completo;
}

}

ComprobacionPorEjecucion::ComprobacionPorEjecucion()
{
    // The lifetime of this object is the run: findings are kept from here until the destructor
    // ends both memories.
    g_completos.empieza();
    g_catalogos.empieza();
}

ComprobacionPorEjecucion::~ComprobacionPorEjecucion()
{
    g_catalogos.termina();
    g_completos.termina();
}

// False means only that the run has not established it: it is also the answer outside a run, on
// SQLite or after a failed query. It must not be read as proof of a missing column; the same holds
// for the two functions below.
bool DiarioCompletoEnEjecucion(const QString &conn) { return completoEnLaEjecucion(conn); }

bool RegistroProcedimientosEnEjecucion(const QString &conn)
{
    const auto c = catalogoEnLaEjecucion(conn);
    return c && c->registro;
}

bool DiarioAmpliadoEnEjecucion(const QString &conn)
{
    const auto c = catalogoEnLaEjecucion(conn);
    return c && c->ampliado;
}

namespace {
// Whether the journal of conn has every column the rules read; one found so is not asked
// again in the run.
bool diarioCompleto(const QString &conn)
{
    // Cheapest source first: the answer already kept, then the one query for the whole database,
    // and only then a question about this journal.
    const bool completo = g_completos.busca(conn).has_value() || completoEnLaEjecucion(conn)
                          || ModSQL::ExisteColumna(QStringLiteral("diario"), kColumnasReglas, conn);
    // Only a positive answer is kept. An incomplete journal may be upgraded during the run, so it
    // has to be asked again.
    if (completo)
        g_completos.anota(conn, true);
    return completo;
}
}

// For the 2020 edition the upgrade runs even on a complete journal. The empty argument leaves the
// choice of steps to the program's own application code.
void CompruebaDiarioApartado()
{
    // A journal of an older version lacks columns the rules read: the upgrade adds them.
    if (!diarioCompleto(Mmain::Valores().ConnEmpresa) || Edition::actual().es2020())
        ModComCOFI::ActualizaBDContabilidad(QString());
}

// The same test without the edition clause, so a complete journal is left as it is.
void ActualizaDiarioIncompleto()
{
    if (!diarioCompleto(Mmain::Valores().ConnEmpresa))
        ModComCOFI::ActualizaBDContabilidad(QString());
}

ClasificacionIva ClasificacionApartado(int ejercicio)
{
    // The rules run in the engine, no line travels to the program and back. A Null
    // dia_lg is not "S". A line whose rules give no box keeps its 0 unwritten (a Null
    // takes the 0), so a journal already classified is only read.
    static const ExpresionApartado x = expresionApartado();
    ClasificacionIva c;
    c.codigo << x.codigo;
    c.codigo.parametros = {kInicioSii, kInicioSii};
    // candidata describes the lines still to be classified; escribe narrows them to those where
    // the update changes something.
    c.candidata << QStringLiteral("COALESCE(dia_aptdoiva, 0) = 0 AND ejer = ") << ligado(ejercicio)
                << QStringLiteral(" AND SUBSTR(dia_cuent, 1, 3) IN ('477', '472') AND COALESCE(dia_lg, '') <> 'S'");
    c.escribe = c.candidata;
    // An input line with dia_tiva 5, no key 08 and a Null box enters through the first half and is
    // set to 0 once; after that it fails both halves.
    c.escribe << QStringLiteral(" AND (dia_aptdoiva IS NULL OR ") << x.conCodigo << QStringLiteral(")");
    // conCodigo was appended as plain text, so its date is bound by hand. It has to follow the
    // year, whose place in the condition comes earlier.
    c.escribe.parametros << kInicioSii;
    return c;
}

// A line that receives a box other than 0 is no longer a candidate, so a repeated call does not
// classify it again.
void AsignaApartadoIva()
{
    // Has to come first: on an older journal the statement would name columns that do not exist
    // yet.
    CompruebaDiarioApartado();
    // One statement classifies every line of the year without a box.
    const ClasificacionIva c = ClasificacionApartado(Edition::actual().ano());
    Sentencia s;
    s << QStringLiteral("UPDATE diario SET dia_aptdoiva = ") << c.codigo.sql << QStringLiteral(" WHERE ") << c.escribe.sql;
    // SET precedes WHERE in the text, so the parameters run date, date, year, date; swapping the
    // two groups would bind the year to a date comparison.
    s.parametros << c.codigo.parametros << c.escribe.parametros;
    ModSQL::EjecutaSql(s.sql, s.parametros, Mmain::Valores().ConnEmpresa);
}

}
