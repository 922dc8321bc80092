/*
 * Checks the box codes given to VAT journal lines at two levels: one line in memory through
 * DeterminaApartado, and a whole journal in the database through AsignaApartadoIva. One table of
 * hand-worked rows serves both: a plain test applies the rules to each row directly, and a journal
 * test stores the same rows and reads back what the walk wrote. For the mixed lines, which have no
 * hand-worked answer, the in-memory result is the reference for the walk. Some journal tests also
 * count the writes, to show that a repeated walk changes nothing.
 */
#include "bridge/apartado_iva.h"
#include "data/modsql.h"
#include "entorno_puente.h"

#include <QSet>

#include <functional>
#include <iterator>
#include <tuple>

namespace {

using ModComImpConKex::LineaIva;

// An output-VAT line with an invoice number, no special key, a date after the SII
// start, a positive base, no surcharge, rate 21 and the VAT on the credit side.
LineaIva repercutido()
{
    LineaIva l;
    l.dia_cuent = QStringLiteral("47700021");
    l.dia_fact = QStringLiteral("F-1");
    l.dia_fecha = QDate(2021, 3, 15);
    l.dia_Basei = 100;
    l.Dia_iva = 21;
    // Equals 21 % of the base of 100. Rows that add a surcharge raise this amount to match, so a
    // surcharge of 5.2 goes with a credit of 26.2.
    l.dia_Haber = 21;
    l.dia_tiva = 1;
    return l;
}

// The same as input VAT: VAT on the debit side, type 1.
LineaIva soportado()
{
    // Starting from the output line keeps invoice, date, base, rate and type the same, so a row
    // built on either base differs only in the account, the side of the VAT and its own change.
    LineaIva l = repercutido();
    l.dia_cuent = QStringLiteral("47200021");
    // The inherited credit has to be cleared: left at 21 next to a debit of 21, the line would
    // balance to zero and fall under other rules.
    l.dia_Haber = 0;
    l.dia_debe = 21;
    return l;
}

// One row of the rule table. The line is kept as a function, not a value, so each use gets a fresh
// one and a box written by one test can't reach another. The text is what a failing check prints
// to tell the rows apart.
struct Caso {
    const char *que;
    std::function<LineaIva()> linea;
    int apartado;
};

// Joins a base line and a change into a function that makes the finished line. The change is a
// template parameter so that each row can pass its own lambda, while the returned std::function
// gives all rows the same type.
template <class F> std::function<LineaIva()> con(LineaIva (*base)(), F cambio)
{
    // Both parts are captured by value because the function outlives this call: it is stored in
    // the static table and run later by the tests.
    return [base, cambio] { LineaIva l = base(); cambio(l); return l; };
}

// Worked out by hand from the rule tables, one rule per row.
const QList<Caso> &casos()
{
    // Built on the first call and then shared, so a row keeps its position and a test can use the
    // index as a key. Several rows sit on either side of a limit: key M gives 25 on 30 June 2017
    // and 1 a day later. Key 08 counts in any of the three key columns and brings a code of 1000
    // or more; 07 alone gives 22, and 07 with 08 gives 1022. A new rule needs only a row here to
    // be checked both in memory and through the journal.
    static const QList<Caso> c{
        // Output VAT.
        {"clave M antes del 1/7/2017", con(repercutido, [](LineaIva &l) { l.dia_clop = "M"; l.dia_fecha = QDate(2017, 6, 30); }), 25},
        {"clave M el 1/7/2017 sigue", con(repercutido, [](LineaIva &l) { l.dia_clop = "M"; l.dia_fecha = QDate(2017, 7, 1); }), 1},
        {"sin fecha cuenta como antes del SII", con(repercutido, [](LineaIva &l) { l.dia_clop = "K"; l.dia_fecha = QvaRCom::FechaCero(); }), 25},
        {"07 intra T", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_Intra = "T"; }), 234},
        {"07 intra vacío", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; }), 22},
        {"07 intra blanco", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_Intra = " "; }), 232},
        {"07 intra K", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_Intra = "K"; }), 232},
        {"07 intra N", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_Intra = "N"; }), 242},
        {"intra a minúscula tipo 21", con(repercutido, [](LineaIva &l) { l.dia_Intra = "a"; }), 8},
        {"intra a tipo 18", con(repercutido, [](LineaIva &l) { l.dia_Intra = "a"; l.Dia_iva = 18; }), 3},
        {"intra A tipo 21.0000001", con(repercutido, [](LineaIva &l) { l.dia_Intra = "A"; l.Dia_iva = 21.0000001; }), 3},
        {"intra N factura R1", con(repercutido, [](LineaIva &l) { l.dia_Intra = "N"; l.dia_tipofac = "R1"; }), 3},
        {"intra I tipo 21", con(repercutido, [](LineaIva &l) { l.dia_Intra = "I"; }), 10},
        {"intra I clave 09", con(repercutido, [](LineaIva &l) { l.dia_Intra = "I"; l.dia_ClRegEsp = "09"; }), 9},
        {"intra J sin IVA", con(repercutido, [](LineaIva &l) { l.dia_Intra = "J"; l.Dia_iva = 0; }), 211},
        {"intra J tipo 10 negativo", con(repercutido, [](LineaIva &l) { l.dia_Intra = "J"; l.Dia_iva = 10; l.dia_Haber = 0; l.dia_debe = 10; }), 3},
        {"intra i minúscula, HD 0", con(repercutido, [](LineaIva &l) { l.dia_Intra = "i"; l.dia_Haber = 0; }), 231},
        {"recargo tipo 21", con(repercutido, [](LineaIva &l) { l.dia_imprec = 5.2; l.dia_Haber = 26.2; }), 5},
        {"recargo tipo 18", con(repercutido, [](LineaIva &l) { l.Dia_iva = 18; l.dia_imprec = 4; l.dia_Haber = 22; }), 6},
        {"HD 0 intra E", con(repercutido, [](LineaIva &l) { l.dia_Intra = "E"; l.dia_Haber = 0; }), 16},
        {"HD 0 intra X", con(repercutido, [](LineaIva &l) { l.dia_Intra = "X"; l.dia_Haber = 0; }), 20},
        {"HD 0 intra O", con(repercutido, [](LineaIva &l) { l.dia_Intra = "O"; l.dia_Haber = 0; }), 201},
        {"HD 0 intra T", con(repercutido, [](LineaIva &l) { l.dia_Intra = "T"; l.dia_Haber = 0; }), 233},
        {"HD 0 intra vacío", con(repercutido, [](LineaIva &l) { l.dia_Haber = 0; }), 231},
        {"factura R2", con(repercutido, [](LineaIva &l) { l.dia_tipofac = "R2"; }), 11},
        {"factura R3 con recargo", con(repercutido, [](LineaIva &l) { l.dia_tipofac = "R3"; l.dia_imprec = 1; l.dia_Haber = 22; }), 7},
        {"factura R1", con(repercutido, [](LineaIva &l) { l.dia_tipofac = "R1"; }), 3},
        {"factura R4 con recargo", con(repercutido, [](LineaIva &l) { l.dia_tipofac = "R4"; l.dia_imprec = 1; l.dia_Haber = 22; }), 6},
        {"tipo 16", con(repercutido, [](LineaIva &l) { l.Dia_iva = 16; }), 3},
        {"abono sin intra", con(repercutido, [](LineaIva &l) { l.dia_Haber = 0; l.dia_debe = 21; }), 3},
        {"abono intra X", con(repercutido, [](LineaIva &l) { l.dia_Intra = "X"; l.dia_Haber = 0; l.dia_debe = 21; }), 1},
        // Input VAT.
        {"tipo 5 queda", con(soportado, [](LineaIva &l) { l.dia_tiva = 5; }), 0},
        {"clave L antes del 1/7/2017", con(soportado, [](LineaIva &l) { l.dia_clop = "L"; l.dia_fecha = QDate(2017, 6, 30); }), 29},
        {"07 tipo0 2 tiva 3", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.Dia_Tipo0 = 2; l.dia_tiva = 3; }), 276},
        {"07 tipo0 2 tiva 1", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.Dia_Tipo0 = 2; }), 274},
        {"07 tipo0 3", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.Dia_Tipo0 = 3; }), 282},
        {"07 sin tipo0", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp = "07"; }), 26},
        {"D472 0", con(soportado, [](LineaIva &l) { l.dia_debe = 0; }), 270},
        {"D472 0 tipo0 2 tiva 2", con(soportado, [](LineaIva &l) { l.dia_debe = 0; l.Dia_Tipo0 = 2; l.dia_tiva = 2; }), 272},
        {"D472 0 tipo0 3", con(soportado, [](LineaIva &l) { l.dia_debe = 0; l.Dia_Tipo0 = 3; }), 281},
        {"tiva 4", con(soportado, [](LineaIva &l) { l.dia_tiva = 4; }), 40},
        {"factura R tiva 1", con(soportado, [](LineaIva &l) { l.dia_tipofac = "R1"; }), 41},
        {"factura R tiva 1 inversión", con(soportado, [](LineaIva &l) { l.dia_tipofac = "R1"; l.dia_binver = "S"; }), 45},
        {"factura R clave 09 tiva 1", con(soportado, [](LineaIva &l) { l.dia_tipofac = "R1"; l.dia_ClRegEsp = "09"; }), 42},
        {"abono tiva 2 inversión", con(soportado, [](LineaIva &l) { l.dia_tiva = 2; l.dia_debe = 0; l.dia_Haber = 21; l.dia_binver = "S"; }), 47},
        {"tipo 7 tiva 9 queda", con(soportado, [](LineaIva &l) { l.Dia_iva = 7; l.dia_tiva = 9; }), 0},
        {"intra i minúscula", con(soportado, [](LineaIva &l) { l.dia_Intra = "i"; }), 38},
        {"intra J inversión", con(soportado, [](LineaIva &l) { l.dia_Intra = "J"; l.dia_binver = "S"; }), 34},
        {"intra I clave 09", con(soportado, [](LineaIva &l) { l.dia_Intra = "I"; l.dia_ClRegEsp = "09"; }), 39},
        {"tiva 1", con(soportado, [](LineaIva &l) { (void)l; }), 30},
        {"tiva 2", con(soportado, [](LineaIva &l) { l.dia_tiva = 2; }), 32},
        {"tiva 3 inversión", con(soportado, [](LineaIva &l) { l.dia_tiva = 3; l.dia_binver = "S"; }), 35},
        {"tiva 0 queda", con(soportado, [](LineaIva &l) { l.dia_tiva = 0; }), 0},
        // Key 08.
        {"07 y 08 repercutido", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_ClRegEsp1 = "08"; }), 1022},
        {"07 y 08 intra G", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_ClRegEsp1 = "08"; l.dia_Intra = "G"; }), 1232},
        {"07 y 08 intra N", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "07"; l.dia_ClRegEsp1 = "08"; l.dia_Intra = "N"; }), 1242},
        {"08 factura R3", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp1 = "08"; l.dia_tipofac = "R3"; }), 1005},
        {"08 abono", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp2 = "08"; l.dia_Haber = 0; l.dia_debe = 21; }), 1004},
        {"08 intra I", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "08"; l.dia_Intra = "I"; }), 1003},
        {"08 HD 0 intra Z", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "08"; l.dia_Intra = "Z"; l.dia_Haber = 0; }), 1021},
        {"08 HD 0 intra Q", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "08"; l.dia_Intra = "Q"; l.dia_Haber = 0; }), 1023},
        {"08 HD 0 intra blanco", con(repercutido, [](LineaIva &l) { l.dia_ClRegEsp = "08"; l.dia_Intra = " "; l.dia_Haber = 0; }), 1001},
        {"08 soportado tiva 3", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp2 = "08"; l.dia_tiva = 3; }), 1029},
        {"08 soportado D472 0 tipo0 3", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp1 = "08"; l.dia_debe = 0; l.Dia_Tipo0 = 3; }), 1281},
        {"08 soportado factura R tiva 2", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp1 = "08"; l.dia_tipofac = "R1"; l.dia_tiva = 2; }), 1043},
        {"08 soportado tiva 5", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp1 = "08"; l.dia_tiva = 5; }), 1000},
        {"08 soportado intra i", con(soportado, [](LineaIva &l) { l.dia_ClRegEsp1 = "08"; l.dia_Intra = "i"; }), 1038},
        // Without invoice number.
        {"sin factura", con(repercutido, [](LineaIva &l) { l.dia_fact = "  "; }), 0},
        {"sin factura con 08", con(soportado, [](LineaIva &l) { l.dia_fact = QString(); l.dia_ClRegEsp1 = "08"; }), 1000},
        {"dia_lg S", con(repercutido, [](LineaIva &l) { l.dia_lg = "S"; }), 0},
    };
    return c;
}

// Needs no database, so it runs once and not per engine. When this passes and the journal tests
// fail, the cause lies in reading or writing the journal and not in the rules.
TEST(ApartadoIva, CadaReglaDaSuApartado)
{
    for (const Caso &c : casos()) {
        LineaIva l = c.linea();
        ModComImpConKex::DeterminaApartado(l);
        // EXPECT and not ASSERT, so one run lists every wrong row instead of stopping at the
        // first.
        EXPECT_EQ(l.Dia_AptdoIVA, c.apartado) << c.que;
    }
}

// Fixture for the tests that need a database; the parameter is the engine to run on.
class ApartadoIvaBd : public ::testing::TestWithParam<Motor> {};

// Makes a journal row whose amounts follow from the account: 472 puts 21 on the debit side, 477
// puts 21 on the credit side, and any other account gets 0 on both. With type 1 and no keys, a
// 2021 input row should end in box 30 and an output row in box 1. The flag and the box are
// variants so that a test can pass Null.
Fila linea(int asiento, int lin, const QString &cuenta, const QVariant &lg, const QVariant &apartado, int ejer = 2021)
{
    // The order of the pairs matters: tests change dia_fact through index 4 and dia_tiva through
    // index 11, and drop dia_aptdoiva as the last pair. A column added in the middle would shift
    // them without a compile error.
    return {{"ejer", ejer}, {"dia_asien", asiento}, {"dia_lin", lin}, {"dia_cuent", cuenta},
            {"dia_fact", QStringLiteral("F-%1").arg(asiento)}, {"dia_fecha", QDate(ejer, 3, 1)}, {"dia_lg", lg},
            {"dia_debe", cuenta.startsWith("472") ? 21.0 : 0.0}, {"dia_haber", cuenta.startsWith("477") ? 21.0 : 0.0},
            {"dia_basei", 100.0}, {"dia_iva", 21.0}, {"dia_tiva", 1}, {"dia_aptdoiva", apartado}};
}

// Each entry number stands for one reason to classify a line or leave it alone, so a wrong value
// in the result points straight to the rule that failed.
TEST_P(ApartadoIvaBd, ElRecorridoClasificaLasLineasSinApartadoTambienConColumnasNulas)
{
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(7);
    e.inserta(conn, "diario", linea(1, 1, "47700021", "N", 0));
    // Null dia_lg is not "S": classified like any other.
    e.inserta(conn, "diario", linea(2, 1, "47700021", nulo(), 0));
    // Null box and Null operation-kind letter, rate and type: read as empty and 0.
    Fila f = linea(3, 1, "47200021", nulo(), nulo());
    f << Fila{{"dia_intra", nulo()}, {"dia_clop", nulo()}, {"dia_binver", nulo()}};
    e.inserta(conn, "diario", f);
    e.inserta(conn, "diario", linea(4, 1, "47700021", "S", 0));         // excluded
    // Classified afresh this line would get 30, so a 38 that survives shows the walk did not touch
    // it.
    e.inserta(conn, "diario", linea(5, 1, "47200021", "N", 38));        // already classified
    // Apart from the year it matches entry 1, which gets box 1; staying at 0 shows that the walk
    // keeps to its own year.
    e.inserta(conn, "diario", linea(6, 1, "47700021", "N", 0, 2020));   // another year
    e.inserta(conn, "diario", linea(7, 1, "70000000", "N", 0));         // no VAT line
    Fila sinFactura = linea(8, 1, "47200021", "N", 0);
    // Index 4 is dia_fact in the row made by linea.
    sinFactura[4].second = nulo();
    e.inserta(conn, "diario", sinFactura);
    Fila ocho = linea(9, 1, "47200021", "N", 0);
    ocho[11].second = 3;   // dia_tiva
    // The key goes in the third key column on purpose: the walk has to read all three to find the
    // 08. With type 3 the result is 1029.
    ocho << Fila{{"dia_clregesp2", "08"}};
    e.inserta(conn, "diario", ocho);

    ModComImpConKex::AsignaApartadoIva();
    // A lambda because the same query runs after each walk. Ordering by entry and year gives the
    // rows a fixed order to compare on any engine.
    const auto cajas = [&] {
        return e.filas(conn, "SELECT dia_asien, ejer, dia_aptdoiva FROM diario ORDER BY dia_asien, ejer");
    };
    // Columns are entry, year and box, as text. Entries 4, 6, 7 and 8 stay at 0 for four different
    // reasons: excluded, another year, not a VAT account, and no invoice number.
    const QList<QStringList> esperado{
        {"1", "2021", "1"},    {"2", "2021", "1"}, {"3", "2021", "30"}, {"4", "2021", "0"},    {"5", "2021", "38"},
        {"6", "2020", "0"},    {"7", "2021", "0"}, {"8", "2021", "0"},  {"9", "2021", "1029"},
    };
    EXPECT_EQ(cajas(), esperado);
    EXPECT_EQ(e.guion.errores(), 0);

    // A second walk finds only the lines still at 0 (no invoice, excluded) and leaves
    // every code as it was, writing none.
    EscriturasDiario escritas(conn);
    ModComImpConKex::AsignaApartadoIva();
    EXPECT_EQ(cajas(), esperado);
    // Comparing the codes alone would not notice a walk that writes the same values again; the
    // counter, created after the first walk, does.
    EXPECT_EQ(escritas.cuenta(), 0);
}

// More lines of one code than one statement writes: every one gets its code, and a line
// of another year with the same entry and line numbers keeps its own.
TEST_P(ApartadoIvaBd, MuchasLineasDelMismoCodigoLlevanTodasSuApartado)
{
    // With 401 entries of two lines each, both box 1 and box 30 have 401 lines to write.
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(7);
    {
        // One transaction for all 803 inserts. It is confirmed and its scope closed before the
        // walk starts, so the walk finds the rows committed.
        ModSQL::Transaccion t({conn});
        for (int a = 1; a <= 401; ++a) {
            e.inserta(conn, "diario", linea(a, 1, "47700021", "N", 0));
            e.inserta(conn, "diario", linea(a, 2, "47200021", "N", 0));
        }
        e.inserta(conn, "diario", linea(400, 2, "47200021", "N", 0, 2020));
        t.confirma();
    }
    ModComImpConKex::AsignaApartadoIva();
    // Grouping shows both kinds of error at once: a line left out of a batch would appear as a
    // 2021 group at 0, and a line of the wrong year as a 2020 group with a box.
    EXPECT_EQ(e.filas(conn, "SELECT ejer, dia_aptdoiva, COUNT(*) FROM diario GROUP BY ejer, dia_aptdoiva ORDER BY ejer, dia_aptdoiva"),
              (QList<QStringList>{{"2020", "0", "1"}, {"2021", "1", "401"}, {"2021", "30", "401"}}));
    EXPECT_EQ(e.guion.errores(), 0);
}

// Runs two situations in turn: for 2021 a journal lacking the newer columns, and for 2020 the
// journal as the environment creates it. Both must show the upgrade message and end with the line
// classified.
TEST_P(ApartadoIvaBd, UnDiarioAntiguoSeActualizaAntesDeClasificarYLaEdicion2020SiempreLoActualiza)
{
    for (int anyo : {2021, 2020}) {
        // The environment and the line get the same year, since the walk passes over lines of
        // other years.
        EntornoPuente e(GetParam(), QStringLiteral("C"), anyo);
        const QString conn = e.empresa(7);
        Fila f = linea(1, 1, "47200021", "N", 0, anyo);
        // Type 3 without keys or reversal gives box 31, a code that no row of the rule table
        // expects.
        f[11].second = 3;   // dia_tiva
        if (anyo == 2021) {
            // A journal as the accounting program creates it, without the upgrade's columns.
            ModSQL::EjecutaSql("DROP TABLE diario", conn);
            EsquemaHermanos::CreaTabla(conn, EsquemaHermanos::TablasDiario().first());
            // The old table has no such column yet, so an insert naming it would fail. The upgrade
            // has to add it before the walk can store a box.
            f.removeLast();   // dia_aptdoiva
        }
        e.inserta(conn, "diario", f);
        ModComImpConKex::AsignaApartadoIva();
        EXPECT_EQ(e.uno(conn, "SELECT dia_aptdoiva FROM diario"), QStringLiteral("31")) << anyo;
        EXPECT_TRUE(ModSQL::ExisteColumna("diario", "dia_clregesp2", conn));
        // value(0) returns an empty string when no message was shown, so a missing upgrade fails
        // the comparison instead of reading past the end of the list.
        EXPECT_EQ(e.guion.progresos.value(0), QStringLiteral("Actualizando Suministro Inmediato de Información")) << anyo;
    }
}

// The line as a journal row of 2021 (entry a, line 1) with its box still to be given.
Fila filaDe(const LineaIva &l, int a)
{
    // A null string is stored as Null and an empty one as empty text, so both forms reach the
    // database. The row without invoice but with key 08, for instance, goes in with a Null invoice
    // and must still get 1000.
    const auto t = [](const QString &v) { return v.isNull() ? nulo() : QVariant(v); };
    // The year column is fixed at 2021 whatever the line's date. Lines dated in 2017 are therefore
    // still walked, and their date serves only the rules that look at it. A zero date is stored as
    // Null, which the walk has to treat as earlier than the SII start.
    return {{"ejer", 2021}, {"dia_asien", a}, {"dia_lin", 1}, {"dia_cuent", l.dia_cuent}, {"dia_fact", t(l.dia_fact)},
            {"dia_lg", t(l.dia_lg)}, {"dia_debe", l.dia_debe}, {"dia_haber", l.dia_Haber}, {"dia_imprec", l.dia_imprec},
            {"dia_basei", l.dia_Basei}, {"dia_iva", l.Dia_iva}, {"dia_intra", t(l.dia_Intra)}, {"dia_clop", t(l.dia_clop)},
            {"dia_fecha", QvaRCom::EsFechaCero(l.dia_fecha) ? nulo() : QVariant(l.dia_fecha)},
            {"dia_tipofac", t(l.dia_tipofac)}, {"dia_clregesp", t(l.dia_ClRegEsp)}, {"dia_clregesp1", t(l.dia_ClRegEsp1)},
            {"dia_clregesp2", t(l.dia_ClRegEsp2)}, {"dia_tiva", l.dia_tiva}, {"dia_tipo0", l.Dia_Tipo0},
            {"dia_binver", t(l.dia_binver)}, {"dia_aptdoiva", 0}};
}

// The journal's walk gives every line of the rule table the box worked out by hand.
TEST_P(ApartadoIvaBd, ElRecorridoDelDiarioDaCadaReglaSuApartado)
{
    // Goes through the whole path: each line is stored as columns, read back by the walk,
    // classified and written. Details lost on the way show up here, such as a rate of 21.0000001
    // rounded to 21, which would turn box 3 into box 8.
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(7);
    {
        ModSQL::Transaccion t({conn});
        // The entry number is the row's index plus one, so sorting by entry later brings the
        // results back in table order.
        for (qsizetype i = 0; i < casos().size(); ++i)
            e.inserta(conn, "diario", filaDe(casos().at(i).linea(), int(i) + 1));
        t.confirma();
    }
    ModComImpConKex::AsignaApartadoIva();
    const QList<QStringList> f = e.filas(conn, "SELECT dia_asien, dia_aptdoiva FROM diario ORDER BY dia_asien");
    // ASSERT stops the test here if rows are missing or extra, because the loop below uses the
    // same index in both lists.
    ASSERT_EQ(f.size(), casos().size());
    for (qsizetype i = 0; i < f.size(); ++i)
        EXPECT_EQ(f.at(i).at(1), QString::number(casos().at(i).apartado)) << casos().at(i).que;
    EXPECT_EQ(e.guion.errores(), 0);
}

// Lines whose columns mix the values the rules look at, drawn from a fixed sequence: the
// journal's walk gives each the box the rule table gives it line by line.
TEST_P(ApartadoIvaBd, ElRecorridoDelDiarioCoincideConLaTablaEnLineasMezcladas)
{
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(7);
    // The fixed seed makes each run build the same 3000 lines, so a failure can be repeated. The
    // sequence is shared by all draws: adding, removing or reordering one changes the lines that
    // follow.
    quint32 semilla = 12345;
    // A linear congruential generator. The multiplication wraps at 32 bits, which is well defined
    // for unsigned numbers, and the upper 16 bits are used because the low bits of such a
    // generator repeat after short cycles. From 12345 the first step gives 3554416254, whose upper
    // half is 54236; modulo 2 that is 0, so the first line gets account 47700021.
    const auto elige = [&semilla](const auto &lista) {
        semilla = semilla * 1103515245u + 12345u;
        return lista[(semilla >> 16) % std::size(lista)];
    };
    const char *cuentas[] = {"47700021", "47200021"};
    // nullptr: a Null column (read as "").
    const char *facturas[] = {"F-1", "F-2", "", " ", nullptr};
    // The empty text stands twice in this list and in the keys below, which makes it more likely,
    // so that more lines get past the key rules and reach the later ones.
    const char *clops[] = {"", "", "N", "L", "K", "G", "M", "F", "3", nullptr};
    const QDate fechas[] = {QDate(2021, 3, 1), QDate(2017, 6, 30), QDate(2017, 7, 1), QvaRCom::FechaCero()};
    const char *claves[][3] = {{"", "", ""}, {"", "", ""}, {"07", "", ""}, {"09", "", ""}, {"08", "", ""},
                               {"07", "08", ""}, {"", "", "08"}, {"09", "08", ""}, {"01", "", ""},
                               {nullptr, nullptr, nullptr}, {"07", nullptr, nullptr}, {"09", nullptr, nullptr}};
    const char *intras[] = {"", " ", "A", "a", "N", "I", "i", "J", "X", "E", "M", "H", "S", "O", "R", "T",
                            "F", "Z", "G", "K", "Q", "n", nullptr};
    // 21.0000001 lies next to 21 to check that the rate is compared exactly and keeps its value
    // through the database.
    const double ivas[] = {0, 4, 7, 8, 10, 16, 18, 21, 21.0000001};
    const int tivas[] = {0, 1, 2, 3, 4, 5, 9};
    const int tipos0[] = {0, 2, 3};
    const char *tipofacs[] = {"", "F1", "R1", "R2", "R3", "R4", "F2", nullptr};
    const char *binver[] = {"", "N", "S", nullptr};
    // Debit, credit, surcharge and base.
    const double importes[][4] = {{0, 21, 0, 100}, {21, 0, 0, 100}, {0, 0, 0, 100}, {0, 26.2, 5.2, 100},
                                  {10, 0, 1, -100}, {0, 22, 1, 100}, {0, 21, 21, 100}, {5, 5, 0, -50}};
    QList<LineaIva> lineas;
    for (int i = 0; i < 3000; ++i) {
        LineaIva l;
        l.dia_cuent = QLatin1String(elige(cuentas));
        l.dia_fact = QLatin1String(elige(facturas));
        l.dia_clop = QLatin1String(elige(clops));
        l.dia_fecha = elige(fechas);
        // Returning a row of a two-dimensional array by value turns it into a pointer to its first
        // element. It points into the claves array, which outlives the loop, so k[0] to k[2] are
        // the three keys of one combination and are never mixed between rows.
        const auto &k = elige(claves);
        l.dia_ClRegEsp = QLatin1String(k[0]);
        l.dia_ClRegEsp1 = QLatin1String(k[1]);
        l.dia_ClRegEsp2 = QLatin1String(k[2]);
        l.dia_Intra = QLatin1String(elige(intras));
        l.Dia_iva = elige(ivas);
        l.dia_tiva = qint16(elige(tivas));
        l.Dia_Tipo0 = qint16(elige(tipos0));
        l.dia_tipofac = QLatin1String(elige(tipofacs));
        l.dia_binver = QLatin1String(elige(binver));
        // Again a pointer to one row, so the four amounts stay together as a set that makes sense.
        const auto &m = elige(importes);
        l.dia_debe = m[0];
        l.dia_Haber = m[1];
        l.dia_imprec = m[2];
        l.dia_Basei = m[3];
        lineas << l;
    }
    {
        ModSQL::Transaccion t({conn});
        for (qsizetype i = 0; i < lineas.size(); ++i)
            e.inserta(conn, "diario", filaDe(lineas.at(i), int(i) + 1));
        t.confirma();
    }
    int conCodigo = 0;
    // Taken by copy: the rules write the box into the line, and the originals must stay
    // unclassified for the comparison further down.
    for (LineaIva l : lineas) {
        ModComImpConKex::DeterminaApartado(l);
        // Any code other than 0 counts, including the 1000 of a line that has key 08 but no
        // invoice number, since the walk has to write that one too.
        conCodigo += l.Dia_AptdoIVA != 0;
    }
    {
        // Only the lines that get a box are written; those left at 0 are only read.
        EscriturasDiario escritas(conn);
        ModComImpConKex::AsignaApartadoIva();
        EXPECT_EQ(escritas.cuenta(), conCodigo);
    }
    {
        // A new counter in its own scope starts from zero. The lines still at 0 are looked at
        // again and get no box again, so nothing may be written.
        EscriturasDiario escritas(conn);
        ModComImpConKex::AsignaApartadoIva();
        EXPECT_EQ(escritas.cuenta(), 0);
    }
    const QList<QStringList> f = e.filas(conn, "SELECT dia_asien, dia_aptdoiva FROM diario ORDER BY dia_asien");
    ASSERT_EQ(f.size(), lineas.size());
    // Counts each difference but describes only the first ten, so that a broad failure among 3000
    // lines stays readable.
    int distintas = 0;
    QSet<QString> codigos;
    for (qsizetype i = 0; i < f.size(); ++i) {
        LineaIva l = lineas.at(i);
        ModComImpConKex::DeterminaApartado(l);
        codigos.insert(f.at(i).at(1));
        // The order of the condition matters: the counter goes up only when the codes differ, and
        // it goes on past ten so the total stays right.
        if (f.at(i).at(1) != QString::number(qint64(l.Dia_AptdoIVA)) && ++distintas <= 10)
            ADD_FAILURE() << "línea " << i + 1 << ": " << f.at(i).at(1).toStdString() << " en lugar de " << l.Dia_AptdoIVA
                          << " (" << l.dia_cuent.toStdString() << " intra '" << l.dia_Intra.toStdString() << "' clop '"
                          << l.dia_clop.toStdString() << "' claves " << l.dia_ClRegEsp.toStdString() << "/"
                          << l.dia_ClRegEsp1.toStdString() << "/" << l.dia_ClRegEsp2.toStdString() << " tipofac '"
                          << l.dia_tipofac.toStdString() << "' iva " << l.Dia_iva << " tiva " << l.dia_tiva << " tipo0 "
                          << l.Dia_Tipo0 << " debe " << l.dia_debe << " haber " << l.dia_Haber << " rec " << l.dia_imprec
                          << " base " << l.dia_Basei << ")";
    }
    EXPECT_EQ(distintas, 0);
    // The mix reaches most of the table's boxes.
    EXPECT_GT(codigos.size(), 60);
}

// Within a run, one read of the database's catalogs says which journals have every column
// the box rules read and which catalogs keep a procedure registry (on PostgreSQL; SQLite
// asks each journal on its own): an old journal and a catalog without a registry are told apart.
TEST_P(ApartadoIvaBd, LaEjecucionLeeUnaVezQueDiariosEstanCompletosYCualesRegistranProcedimientos)
{
    // Three journals cover the combinations: 7 is complete without a registry, 8 has the old
    // table, and 9 is complete with a registry.
    EntornoPuente e(GetParam(), QStringLiteral("C"), 2021);
    const QString completo = e.empresa(7), antiguo = e.empresa(8), conRegistro = e.empresa(9);
    ModSQL::EjecutaSql("DROP TABLE diario", antiguo);
    EsquemaHermanos::CreaTabla(antiguo, EsquemaHermanos::TablasDiario().first());
    ModSQL::EjecutaSql("CREATE TABLE procedimientos (nombre VARCHAR(40) PRIMARY KEY, texto TEXT)", conRegistro);
    int lecturas = 0;
    // Installed after the tables are ready, so their creation is not counted. The observer it
    // replaces is kept to be put back at the end.
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        lecturas += s.sql.contains(QLatin1String("pg_catalog.pg_class"));
    });
    {
        // The answers hold while this object lives. It needs a name: an unnamed temporary would be
        // destroyed at the end of the statement, before the first question.
        const ModComImpConKex::ComprobacionPorEjecucion ejecucion;
        const bool pg = GetParam() == Motor::PostgreSQL;
        // Each row has the connection, whether the journal is known to be complete and whether a
        // registry is known. On SQLite all are false, even for the complete journal, so false
        // means only that the run has no such knowledge beforehand.
        const QList<std::tuple<QString, bool, bool>> casos{
            {completo, pg, false}, {antiguo, false, false}, {conRegistro, pg, pg}};
        // Two rounds over three journals with two questions each make 12 answers, which on
        // PostgreSQL must come from a single catalog read.
        for (int vez = 0; vez < 2; ++vez) {
            for (const auto &[conn, diario, registro] : casos) {
                EXPECT_EQ(ModComImpConKex::DiarioCompletoEnEjecucion(conn), diario) << qPrintable(conn);
                EXPECT_EQ(ModComImpConKex::RegistroProcedimientosEnEjecucion(conn), registro) << qPrintable(conn);
            }
        }
        EXPECT_EQ(lecturas, pg ? 1 : 0);
    }
    // Has to happen before the function ends, because the observer holds a reference to the local
    // counter. The checks above are all EXPECT, so a failed one does not skip this line.
    ModSQL::ObservaSentencias(antes);
}

// Runs each TEST_P above once per engine that motores() returns, with NombreMotor supplying the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, ApartadoIvaBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
