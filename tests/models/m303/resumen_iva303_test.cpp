// The VAT summary of the 303 ("SpLstResIvaSI18" and "SpLstResIvaN21"): hand-built
// journals whose columns are worked out line by line from the box codes, run through
// the procedure registry of the company's journal catalog; the copy of the row into
// the boxes of the return.

#include "bridge/apartado_iva.h"
#include "data/procedimientos.h"
#include "data/valores_programa.h"
#include "models/m303/cls303.h"
#include "models/m303/diario303.h"
#include "models/m303/resumen_iva303.h"

#include "data/errorsql.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

// Every column the summary row must carry, as the return's sections list them.
QStringList columnasDelResumen()
{
    // Names are kept in the mixed spelling of the summary, but compara and fila work in lower
    // case, so letter case has no effect on those comparisons. The order matters to filaResumen,
    // which lays out its hand-built row in it, and to CadaColumnaLlegaASuCasilla, which numbers
    // the columns by position.
    QStringList c{QStringLiteral("entint"), QStringLiteral("entints"), QStringLiteral("entintM"), QStringLiteral("entintH"),
                  QStringLiteral("exporta"), QStringLiteral("exportaO"), QStringLiteral("Exportar"), QStringLiteral("exportaF"),
                  QStringLiteral("bcssujpas"), QStringLiteral("bcssujpasI"), QStringLiteral("bnosujloc"), QStringLiteral("bispemi"),
                  QStringLiteral("RegProAnt"), QStringLiteral("RegProAno")};
    // Appends a base column and its quota column for every suffix, straight into c through the
    // reference capture: tasas("bcp", "ccp", actuales) adds bcp4, ccp4, bcp10, ccp10, bcp21 and
    // ccp21.
    const auto tasas = [&c](const QString &base, const QString &cuota, const QList<QString> &sufijos) {
        for (const QString &s : sufijos)
            c << base + s << cuota + s;
    };
    const QList<QString> actuales{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("21")};
    // Modifications and rectifications also need columns for 7, 8, 16 and 18 %, since a credit
    // note can correct an invoice issued at a rate that is no longer in force.
    const QList<QString> todas{QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10"),
                               QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("21")};
    // In these families the 16 % column carries no rate in its name: the 16 % line with code 45 in
    // diarioGeneral is expected in Rdbcsoiinv and Rdcsoiinv. Using todas here would ask for
    // columns ending in 16 that the row does not have.
    const QList<QString> sin16{QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10"),
                               QString(), QStringLiteral("18"), QStringLiteral("21")};
    c << QStringLiteral("biva4") << QStringLiteral("Cuo4") << QStringLiteral("biva10") << QStringLiteral("cuo10")
      << QStringLiteral("biva21") << QStringLiteral("cuo21");
    tasas(QStringLiteral("bcp"), QStringLiteral("ccp"), actuales);
    tasas(QStringLiteral("brec"), QStringLiteral("cuor"), actuales);
    tasas(QStringLiteral("bcprec"), QStringLiteral("recp"), actuales);
    tasas(QStringLiteral("bsujpas"), QStringLiteral("csujpas"), actuales);
    tasas(QStringLiteral("BsujpasOT"), QStringLiteral("CsujpasOT"), actuales);
    tasas(QStringLiteral("bintra"), QStringLiteral("cintra"), actuales);
    tasas(QStringLiteral("mbiva"), QStringLiteral("mcuo"), todas);
    tasas(QStringLiteral("mbcp"), QStringLiteral("mccp"), actuales);
    tasas(QStringLiteral("mdbiva"), QStringLiteral("mdcuo"), todas);
    tasas(QStringLiteral("mcabcp"), QStringLiteral("mcaccp"), actuales);
    tasas(QStringLiteral("mrbrec"), QStringLiteral("mrcuor"), todas);
    tasas(QStringLiteral("mbcprec"), QStringLiteral("mrecp"), actuales);
    tasas(QStringLiteral("mrcabrec"), QStringLiteral("mrcacuor"), todas);
    tasas(QStringLiteral("mcabcprec"), QStringLiteral("mcarecp"), actuales);
    c << QStringLiteral("BCsOI4") << QStringLiteral("CsOI4") << QStringLiteral("bcsoi10") << QStringLiteral("csoi10")
      << QStringLiteral("bcsoi21") << QStringLiteral("csoi21");
    tasas(QStringLiteral("BCsSPi"), QStringLiteral("CsSPi"), actuales);
    tasas(QStringLiteral("BCsSPot"), QStringLiteral("CsSPot"), actuales);
    tasas(QStringLiteral("Bcpd"), QStringLiteral("Ccpd"), actuales);
    tasas(QStringLiteral("BCsOIInv"), QStringLiteral("CsOIInv"), actuales);
    // Listed one by one because Ccpd1bi0 does not follow the pattern of base name plus rate, so
    // tasas could not build it.
    c << QStringLiteral("Bcpdbi4") << QStringLiteral("Ccpdbi4") << QStringLiteral("Bcpdbi10") << QStringLiteral("Ccpd1bi0")
      << QStringLiteral("Bcpdbi21") << QStringLiteral("Ccpdbi21");
    tasas(QStringLiteral("BCsImp"), QStringLiteral("CsImp"), actuales);
    tasas(QStringLiteral("BCsImpInv"), QStringLiteral("CsImpInv"), actuales);
    tasas(QStringLiteral("BCsIntra"), QStringLiteral("CsIntra"), actuales);
    tasas(QStringLiteral("BCsIntraInv"), QStringLiteral("CsIntraInv"), actuales);
    tasas(QStringLiteral("Rboi"), QStringLiteral("Rcoi"), todas);
    tasas(QStringLiteral("Rdbcsoiinv"), QStringLiteral("Rdcsoiinv"), sin16);
    tasas(QStringLiteral("Rdbcsintra"), QStringLiteral("Rdcsintra"), sin16);
    tasas(QStringLiteral("Rdbcsintrainv"), QStringLiteral("Rdcsintrainv"), sin16);
    tasas(QStringLiteral("rdbcsimp"), QStringLiteral("rdcsimp"), sin16);
    tasas(QStringLiteral("rdbcsimpinv"), QStringLiteral("rdcsimpinv"), sin16);
    tasas(QStringLiteral("rdbcpd"), QStringLiteral("rdccpd"), actuales);
    tasas(QStringLiteral("rdbcpdbi"), QStringLiteral("rdccpdbi"), actuales);
    // The compensation columns have their own suffixes. 105 is the column for 10.5 %, and the one
    // ending in 7 takes the lines at 7.5 %, as TiposYCodigosEnLosBordesDeLaTabla checks with 1000
    // and 75.
    tasas(QStringLiteral("bcsag"), QStringLiteral("csag"),
          {QString(), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("105"), QStringLiteral("12")});
    tasas(QStringLiteral("tbicp"), QStringLiteral("tcicp"), actuales);
    tasas(QStringLiteral("TBGCP"), QStringLiteral("TCGCP"), actuales);
    return c;
}

// The row as column (lower case) -> amount.
QMap<QString, double> fila(const Recordset &rs)
{
    // Lower-case keys make the lookup independent of how the script spells a column. The function
    // reads the current row, so the caller has to make sure there is one; resumen tests Eof first.
    QMap<QString, double> m;
    for (int i = 0; i < rs.numCampos(); ++i)
        m.insert(rs.nombreCampo(i).toLower(), rs.campo(i).aNumero());
    return m;
}

// Every column of the summary is the expected amount, 0 where none is given.
void compara(const QMap<QString, double> &obtenido, const QMap<QString, double> &esperado)
{
    // The expected amounts are keyed again in lower case because the tests write the column names
    // in several spellings, for example BCsOI4 and bcsoi21.
    QMap<QString, double> porNombre;
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        porNombre.insert(it.key().toLower(), it.value());
    // The walk goes over the whole column list and not over the expected map. A line that leaks
    // into a column the test did not name therefore fails, because that column is expected to be
    // 0.
    for (const QString &c : columnasDelResumen()) {
        const double e = porNombre.value(c.toLower(), 0);
        // A failed ASSERT leaves compara only; the calling test goes on with its next statement.
        // It stops here so that a missing column is reported as missing and not compared as a 0.
        ASSERT_TRUE(obtenido.contains(c.toLower())) << qPrintable(c);
        // The tolerance is a tenth of a cent: it absorbs the binary error of sums with amounts
        // such as -1.4 or 203.7 and still catches a difference of one cent.
        EXPECT_NEAR(obtenido.value(c.toLower()), e, 0.001) << qPrintable(c);
    }
    // Guards the tests themselves. An expected name that is not a column of the summary would
    // never be looked up by the loop above, so a typing error would pass unnoticed.
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_TRUE(columnasDelResumen().contains(it.key(), Qt::CaseInsensitive)) << qPrintable(it.key());
}

// Fixture of the tests that need a database. A test fills a journal with linea and vencimiento,
// runs resumen and hands the row to compara. diarioGeneral and esperadoGeneral form a pair: a line
// changed in the first needs its amounts changed in the second, and also in the boxes listed by
// DelDiarioALasCasillasDelModelo, which uses the same journal.
class ResumenIva : public Diario303 {
protected:
    // Runs the company's summary as the generation does; the row read.
    QMap<QString, double> resumen(const QString &apli, int emp, const QDate &desde, const QDate &hasta,
                                  const QVariant &cierre = QStringLiteral(" "))
    {
        // Leaving cierre at its default of one blank selects the lines by date between desde and
        // hasta; a closing date, as a QDate or as text, selects by what the closing marked.
        Recordset rs;
        // The journal catalog depends on both the application and the company, so the same company
        // number has one journal under "C" and another under "O".
        const QString conn = cat(EsquemaHermanos::CatalogoDiario(apli == QLatin1String("O") ? QLatin1Char('O') : QLatin1Char('C'), emp));
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a map.
        EXPECT_TRUE(ResumenIva303::Ejecuta(rs, apli, conn, desde, hasta, 2021, emp, cierre));
        // After the run the procedure must be registered for this very catalog, under the name
        // that belongs to the application.
        EXPECT_TRUE(RegistroProcedimientos::existe(conn, ResumenIva303::NombreProcedimiento(apli)));
        // A summary has exactly one row, also for a period without lines, where the columns are 0.
        EXPECT_EQ(rs.RecordCount(), 1);
        // With no row an empty map goes back, and compara then fails at its first column instead
        // of a field being read past the end.
        return rs.Eof() ? QMap<QString, double>() : fila(rs);
    }

    // The general sections of the return, one or two lines each, in the first quarter.
    void diarioGeneral(const QString &conn)
    {
        // Accrued: general regime, surcharge, modifications, insolvency.
        linea(conn, QStringLiteral("477"), 1, 21, 1000, 210);
        // After the account come the box code, the rate, the base and the VAT amount; the optional
        // map replaces other columns of the line. This one gives 200 in biva10 and 20 in cuo10.
        linea(conn, QStringLiteral("477"), 1, 10, 200, 20);
        // The amount of a line with surcharge includes the surcharge: 500 at 21 % is 105, plus 26
        // in dia_imprec, makes 131. The summary has to split it into cuo21 (105) and cuor21 (26),
        // and the base of 500 counts in both biva21 and brec21.
        linea(conn, QStringLiteral("477"), 5, 21, 500, 131, {{QStringLiteral("dia_imprec"), 26.0}});
        linea(conn, QStringLiteral("477"), 3, 21, -100, -21, {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        // No invoice type is given here, unlike the line above with the same code 3, and the
        // amounts still belong in the modification columns, mbiva18 and mcuo18.
        linea(conn, QStringLiteral("477"), 3, 18, 50, 9);
        // Signs hold through the split: -9 less -1 leaves -8 in mcuo4, and -1 goes to mrcuor4. The
        // base of -200 appears in both mbiva4 and mrbrec4.
        linea(conn, QStringLiteral("477"), 6, 4, -200, -9,
              {{QStringLiteral("dia_imprec"), -1.0}, {QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        // Code 11 goes to the mdbiva and mdcuo columns, apart from the ordinary modifications of
        // codes 3 and 6.
        linea(conn, QStringLiteral("477"), 11, 21, -300, -63, {{QStringLiteral("dia_tipofac"), QStringLiteral("R2")}});
        // Shares the mdbiva family with code 11 and adds the surcharge part: -11.4 splits into -10
        // for mdcuo10 and -1.4 for mrcacuor10.
        linea(conn, QStringLiteral("477"), 7, 10, -100, -11.4,
              {{QStringLiteral("dia_imprec"), -1.4}, {QStringLiteral("dia_tipofac"), QStringLiteral("R3")}});
        // Intra-community and reverse charge, accrued and deductible.
        linea(conn, QStringLiteral("477"), 8, 21, 400, 84);
        // The deductible side of the accrued line just above, with the same amounts. The pairs of
        // codes are 8 with 31, 9 with 39 and 10 with 38; the two sides must land in separate
        // columns (here bintra21 and bcsintra21) and not cancel out.
        linea(conn, QStringLiteral("472"), 31, 21, 400, 84);
        linea(conn, QStringLiteral("477"), 9, 21, 100, 21);
        linea(conn, QStringLiteral("472"), 39, 21, 100, 21);
        linea(conn, QStringLiteral("477"), 10, 10, 1000, 100);
        linea(conn, QStringLiteral("472"), 38, 10, 1000, 100);
        // Information: deliveries, exports, not subject, reverse-charge deliveries.
        linea(conn, QStringLiteral("477"), 16, 0, 2000, 0);
        // These operations carry rate 0 and no VAT, so only the base is summed. The bases differ
        // from line to line, which shows at once which code went to a wrong column.
        linea(conn, QStringLiteral("477"), 19, 0, 300, 0);
        linea(conn, QStringLiteral("477"), 17, 0, 40, 0);
        linea(conn, QStringLiteral("477"), 18, 0, 60, 0);
        // Four export codes follow, one column for each: 20 to exporta, 201 to exportaO, 202 to
        // Exportar and 203 to exportaF. Under application "O" the procedure is expected to give
        // their sum, 800, in exporta alone.
        linea(conn, QStringLiteral("477"), 20, 0, 700, 0);
        linea(conn, QStringLiteral("477"), 201, 0, 50, 0);
        linea(conn, QStringLiteral("477"), 202, 0, 30, 0);
        linea(conn, QStringLiteral("477"), 203, 0, 20, 0);
        // Codes 21 and 211 feed two columns each: 80 goes to bcssujpas and bnosujloc, 120 to
        // bcssujpasI and bispemi.
        linea(conn, QStringLiteral("477"), 21, 0, 80, 0);
        linea(conn, QStringLiteral("477"), 211, 0, 120, 0);
        // Deductible: domestic, investment goods, imports, compensations, rectifications.
        linea(conn, QStringLiteral("472"), 30, 21, 800, 168);
        linea(conn, QStringLiteral("472"), 30, 4, 100, 4);
        // Investment goods have columns of their own. Code 34 goes to bcsoiinv21 and not to
        // bcsoi21, which keeps the 800 of code 30; codes 36 and 35 below do the same for imports
        // and intra-community purchases.
        linea(conn, QStringLiteral("472"), 34, 21, 5000, 1050, {{QStringLiteral("dia_binver"), QStringLiteral("S")}});
        linea(conn, QStringLiteral("472"), 32, 21, 600, 126);
        linea(conn, QStringLiteral("472"), 36, 10, 300, 30, {{QStringLiteral("dia_binver"), QStringLiteral("S")}});
        linea(conn, QStringLiteral("472"), 35, 4, 250, 10, {{QStringLiteral("dia_binver"), QStringLiteral("S")}});
        // With code 40 the rate picks the column: 12 gives Bcsag12 and 10.5 gives Bcsag105.
        linea(conn, QStringLiteral("472"), 40, 12, 1000, 120);
        linea(conn, QStringLiteral("472"), 40, 10.5, 400, 42);
        // The four rectification codes use different rates, so each checks a different suffix: 41
        // goes to Rboi21, 45 at 16 % to Rdbcsoiinv, 42 to Rdbcsintra8 and 47 to rdbcsimpinv18.
        linea(conn, QStringLiteral("472"), 41, 21, -100, -21, {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        linea(conn, QStringLiteral("472"), 45, 16, -50, -8, {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        linea(conn, QStringLiteral("472"), 42, 8, -25, -2, {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        linea(conn, QStringLiteral("472"), 47, 18, -10, -1.8, {{QStringLiteral("dia_tipofac"), QStringLiteral("R1")}});
        // Left out: another quarter, no invoice number, dia_lg "S", out of the return
        // (IPSI, codes 25 and 29), unclassified, lines without VAT amount.
        linea(conn, QStringLiteral("477"), 1, 21, 9000, 1890, {{QStringLiteral("dia_fecha"), QDate(2021, 4, 1)}});
        // An invoice number made of blanks counts as none. The lines left out have a base of 9000,
        // far from the other amounts, so one that slips in is easy to recognise in the failure.
        linea(conn, QStringLiteral("477"), 1, 21, 9000, 1890, {{QStringLiteral("dia_fact"), QStringLiteral("  ")}});
        linea(conn, QStringLiteral("477"), 1, 21, 9000, 1890, {{QStringLiteral("dia_lg"), QStringLiteral("S")}});
        linea(conn, QStringLiteral("477"), 1001, 21, 9000, 1890);
        linea(conn, QStringLiteral("477"), 25, 21, 9000, 1890);
        linea(conn, QStringLiteral("472"), 29, 21, 9000, 1890);
        linea(conn, QStringLiteral("472"), 0, 21, 9000, 1890);
        // Lines with neither VAT nor a code of the information section: their base of 9000 must
        // not reach a column only because the rate is 0.
        linea(conn, QStringLiteral("472"), 270, 0, 9000, 0);
        linea(conn, QStringLiteral("477"), 231, 0, 9000, 0);
        // A box code of one side on a line of the other side.
        linea(conn, QStringLiteral("472"), 1, 21, 9000, 1890);
    }

    // What diarioGeneral gives, worked out line by line.
    static QMap<QString, double> esperadoGeneral()
    {
        // Columns not named here are expected to be 0 by compara. The bases follow the same
        // working as the quotas: biva21 is 1000 of code 1 plus 500 of code 5.
        return {{QStringLiteral("biva21"), 1500}, {QStringLiteral("cuo21"), 315},   // 1 and 5: 210 + (131 - 26)
                {QStringLiteral("biva10"), 200}, {QStringLiteral("cuo10"), 20},
                {QStringLiteral("brec21"), 500}, {QStringLiteral("cuor21"), 26},
                {QStringLiteral("mbiva21"), -100}, {QStringLiteral("mcuo21"), -21},
                {QStringLiteral("mbiva18"), 50}, {QStringLiteral("mcuo18"), 9},
                {QStringLiteral("mbiva4"), -200}, {QStringLiteral("mcuo4"), -8},   // -9 less the surcharge -1
                {QStringLiteral("mrbrec4"), -200}, {QStringLiteral("mrcuor4"), -1},
                {QStringLiteral("mdbiva21"), -300}, {QStringLiteral("mdcuo21"), -63},
                {QStringLiteral("mdbiva10"), -100}, {QStringLiteral("mdcuo10"), -10},
                {QStringLiteral("mrcabrec10"), -100}, {QStringLiteral("mrcacuor10"), -1.4},
                {QStringLiteral("bintra21"), 400}, {QStringLiteral("cintra21"), 84},
                {QStringLiteral("bcsintra21"), 400}, {QStringLiteral("csintra21"), 84},
                {QStringLiteral("bsujpas21"), 100}, {QStringLiteral("csujpas21"), 21},
                {QStringLiteral("BCsSPi21"), 100}, {QStringLiteral("CsSPi21"), 21},
                {QStringLiteral("BsujpasOT10"), 1000}, {QStringLiteral("CsujpasOT10"), 100},
                {QStringLiteral("BCsSPot10"), 1000}, {QStringLiteral("CsSPot10"), 100},
                {QStringLiteral("entint"), 2000}, {QStringLiteral("entints"), 300},
                {QStringLiteral("entintM"), 40}, {QStringLiteral("entintH"), 60},
                {QStringLiteral("exporta"), 700}, {QStringLiteral("exportaO"), 50},
                {QStringLiteral("Exportar"), 30}, {QStringLiteral("exportaF"), 20},
                {QStringLiteral("bcssujpas"), 80}, {QStringLiteral("bcssujpasI"), 120},
                // The same two lines apart, whatever the application: code 21 and code 211.
                {QStringLiteral("bnosujloc"), 80}, {QStringLiteral("bispemi"), 120},
                {QStringLiteral("bcsoi21"), 800}, {QStringLiteral("csoi21"), 168},
                {QStringLiteral("BCsOI4"), 100}, {QStringLiteral("CsOI4"), 4},
                {QStringLiteral("bcsoiinv21"), 5000}, {QStringLiteral("csoiinv21"), 1050},
                {QStringLiteral("bcsimp21"), 600}, {QStringLiteral("csimp21"), 126},
                {QStringLiteral("bcsimpinv10"), 300}, {QStringLiteral("csimpinv10"), 30},
                {QStringLiteral("BCsIntraInv4"), 250}, {QStringLiteral("CsIntraInv4"), 10},
                {QStringLiteral("Bcsag12"), 1000}, {QStringLiteral("Csag12"), 120},
                {QStringLiteral("Bcsag105"), 400}, {QStringLiteral("Csag105"), 42},
                {QStringLiteral("Rboi21"), -100}, {QStringLiteral("Rcoi21"), -21},
                {QStringLiteral("Rdbcsoiinv"), -50}, {QStringLiteral("Rdcsoiinv"), -8},
                {QStringLiteral("Rdbcsintra8"), -25}, {QStringLiteral("Rdcsintra8"), -2},
                {QStringLiteral("rdbcsimpinv18"), -10}, {QStringLiteral("rdcsimpinv18"), -1.8}};
    }
};

TEST_P(ResumenIva, UnPeriodoVacioDaUnaFilaConTodasLasColumnasACero)
{
    // Has to exist before the runs, so that the last check can tell that no message was shown
    // during them.
    Guion g;
    // Journals without lines: the catalogs must exist for the procedure to run, and the sums over
    // nothing must come out as 0 and not as a missing row.
    diario(QLatin1Char('C'), 7);
    diario(QLatin1Char('O'), 7);
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        const QMap<QString, double> r = resumen(apli, 7, QDate(2021, 1, 1), QDate(2021, 3, 31));
        compara(r, {});
        // compara finds missing columns but not additional ones; equal sizes close that gap.
        EXPECT_EQ(r.size(), columnasDelResumen().size()) << qPrintable(apli);
    }
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// Rates and codes at the edges of the table: a cash-criterion line at 5 % counts in the
// 21 % totals of boxes 62/63 and 74/75; a general-regime line at 5 % and a sale carrying a
// purchase code reach no column; the agricultural compensation at 7.5 % has its own.
TEST_P(ResumenIva, TiposYCodigosEnLosBordesDeLaTabla)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        SCOPED_TRACE(apli.toStdString());
        // Two company numbers keep the two rounds on separate journals.
        const int emp = apli == QLatin1String("C") ? 7 : 8;
        const QString conn = diario(apli.at(0), emp);
        // No instalment is added for this line or the next, so they fill only the columns of the
        // period's invoices (tbicp, TBGCP) and not those of amounts collected or paid.
        linea(conn, QStringLiteral("477"), 22, 5, 100, 5);
        linea(conn, QStringLiteral("472"), 26, 5, 200, 10);
        // The general regime has columns for 4, 10 and 21 % only. The 300 at 5 % must not fall
        // into the 21 % column as the cash-criterion lines do; biva21 is expected to be 0.
        linea(conn, QStringLiteral("477"), 1, 5, 300, 15);
        linea(conn, QStringLiteral("477"), 30, 21, 400, 84);
        // 7.5 % has no column of its own name; its 1000 and 75 go to bcsag7 and csag7.
        linea(conn, QStringLiteral("472"), 40, 7.5, 1000, 75);
        compara(resumen(apli, emp, QDate(2021, 1, 1), QDate(2021, 3, 31)),
                {{QStringLiteral("tbicp21"), 100}, {QStringLiteral("tcicp21"), 5},
                 {QStringLiteral("TBGCP21"), 200}, {QStringLiteral("TCGCP21"), 10},
                 {QStringLiteral("bcsag7"), 1000}, {QStringLiteral("csag7"), 75}});
    }
}

TEST_P(ResumenIva, CadaApartadoVaASusColumnasPorTipoYLado)
{
    Guion g;
    // One journal serves both quarters, so the second call also shows that a run leaves nothing
    // behind from the previous one.
    diarioGeneral(diario(QLatin1Char('C'), 7));
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31)), esperadoGeneral());
    // The second quarter holds only the line dated 1 April.
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 4, 1), QDate(2021, 6, 30)),
            {{QStringLiteral("biva21"), 9000}, {QStringLiteral("cuo21"), 1890}});
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(ResumenIva, KexDejaFueraLasActividadesDelSimplificadoYJuntaLasExportaciones)
{
    const QString conn = diario(QLatin1Char('O'), 8);
    // The second argument is the number that lines carry in dia_cen. Of company 8, activities 2
    // and 3 take their lines out of the summary and activity 1 does not.
    actividad(8, 1, 1, 1);
    actividad(8, 2, 3, 3);   // module activity
    actividad(8, 3, 3, 2);   // agricultural activity
    actividad(9, 4, 3, 3);   // another company's module activity
    diarioGeneral(conn);
    // If these two lines came in, biva21 would be 11500 instead of 1500.
    for (int cen : {2, 3})
        linea(conn, QStringLiteral("477"), 1, 21, 5000, 1050, {{QStringLiteral("dia_cen"), cen}});
    // Activity 4 is a module activity of company 9 only, so this line of company 8 counts. A
    // filter that matched the activity number without the company would lose it.
    linea(conn, QStringLiteral("472"), 30, 21, 100, 21, {{QStringLiteral("dia_cen"), 4}});
    QMap<QString, double> e = esperadoGeneral();
    // QMap keys are case-sensitive, so the changes below must use the exact spelling of
    // esperadoGeneral. Another spelling would add a second entry, and compara would keep just one
    // of the two when it turns them to lower case.
    e[QStringLiteral("exporta")] = 700 + 50 + 30 + 20;
    // Only the joint column changes; bnosujloc (80) and bispemi (120) stay as they were.
    e[QStringLiteral("bcssujpas")] = 80 + 120;
    // A removed entry is an expected 0: the amounts now sit in exporta and bcssujpas and must not
    // be given a second time.
    for (const char *c : {"exportaO", "Exportar", "exportaF", "bcssujpasI"})
        e.remove(QLatin1String(c));
    // The line of activity 4 on top of the general journal: 800 + 100 = 900 here and 168 + 21 =
    // 189 in the quota.
    e[QStringLiteral("bcsoi21")] += 100;
    e[QStringLiteral("csoi21")] += 21;
    compara(resumen(QStringLiteral("O"), 8, QDate(2021, 1, 1), QDate(2021, 3, 31)), e);
}

// Cash criterion: the invoices of the period count in boxes 62-63 and 74-75; their VAT
// counts as its instalments are collected or paid, whatever the invoice's date.
TEST_P(ResumenIva, CriterioDeCajaPorCobrosYPagos)
{
    const QString conn = diario(QLatin1Char('C'), 7);
    // Common marks of a cash-criterion line. For a new kind of invoice v starts again from z, so
    // that a surcharge, an invoice type or a year set for an earlier one does not carry over.
    const QVariantMap z{{QStringLiteral("dia_cricp"), QStringLiteral("Z")}};
    // A sale of 1000 + 210 in two instalments: half collected in March, half in May.
    QVariantMap v = z;
    // dia_ven ties the line to its instalments: it is the number that vencimiento takes after the
    // connection, followed by the instalment, "C" for collections or "P" for payments, and the
    // year.
    v[QStringLiteral("dia_ven")] = 50;
    linea(conn, QStringLiteral("477"), 22, 21, 1000, 210, v);
    // Only this half belongs to the first quarter (bcp21 500, ccp21 105), while the whole invoice
    // counts there in tbicp21.
    vencimiento(conn, 50, 1, QStringLiteral("C"), 2021, 500, 105, QDate(2021, 3, 15));
    vencimiento(conn, 50, 2, QStringLiteral("C"), 2021, 500, 105, QDate(2021, 5, 10));
    // A sale with surcharge (100 at 10 %, 1.4 % surcharge), collected in April.
    v[QStringLiteral("dia_ven")] = 51;
    // The line's 11.4 includes the surcharge, but the instalment below states just the VAT of 10.
    // In the second quarter 10 is expected in ccp10 and 1.4 in recp10; in the first, tcicp10 gets
    // 11.4 - 1.4 = 10.
    v[QStringLiteral("dia_imprec")] = 1.4;
    linea(conn, QStringLiteral("477"), 22, 10, 100, 11.4, v);
    vencimiento(conn, 51, 1, QStringLiteral("C"), 2021, 100, 10, QDate(2021, 4, 20));
    // A credit note of 40 at 4 %, settled in February, and one of 30 at 21 % (R2).
    v = z;
    v[QStringLiteral("dia_ven")] = 52;
    // The invoice type separates the two credit notes although both have code 22: R1 goes to mbcp4
    // and R2, further down, to mcabcp21.
    v[QStringLiteral("dia_tipofac")] = QStringLiteral("R1");
    linea(conn, QStringLiteral("477"), 22, 4, -40, -1.6, v);
    vencimiento(conn, 52, 1, QStringLiteral("C"), 2021, -40, -1.6, QDate(2021, 2, 1));
    v[QStringLiteral("dia_ven")] = 53;
    v[QStringLiteral("dia_tipofac")] = QStringLiteral("R2");
    linea(conn, QStringLiteral("477"), 22, 21, -30, -6.3, v);
    vencimiento(conn, 53, 1, QStringLiteral("C"), 2021, -30, -6.3, QDate(2021, 2, 1));
    // Last year's sale of 100 at 4 %, collected in January: only its accrued part.
    v = z;
    v[QStringLiteral("dia_ven")] = 70;
    // Line and instalment must agree on the year as well as the number. The invoice is dated in
    // 2020, so it adds nothing to tbicp4, which stays at -40; the January collection alone puts
    // 100 in bcp4.
    v[QStringLiteral("ejer")] = 2020;
    v[QStringLiteral("dia_fecha")] = QDate(2020, 11, 5);
    linea(conn, QStringLiteral("477"), 22, 4, 100, 4, v);
    vencimiento(conn, 70, 1, QStringLiteral("C"), 2020, 100, 4, QDate(2021, 1, 20));
    // A purchase of 200 at 10 %, paid in March; an investment good of 2000 at 21 %, unpaid:
    // its latest date, 30 June, counts as paid; a credit note of 50 at 21 %, paid in March.
    v = z;
    v[QStringLiteral("dia_ven")] = 60;
    linea(conn, QStringLiteral("472"), 26, 10, 200, 20, v);
    vencimiento(conn, 60, 1, QStringLiteral("P"), 2021, 200, 20, QDate(2021, 3, 1));
    v[QStringLiteral("dia_ven")] = 61;
    // Sends the payment to Bcpdbi21, apart from the ordinary purchases in Bcpd10.
    v[QStringLiteral("dia_binver")] = QStringLiteral("S");
    linea(conn, QStringLiteral("472"), 26, 21, 2000, 420, v);
    // The three dates are the payment, here empty, the control date and the latest date. The
    // amount therefore falls in the second quarter, while the invoice itself is already in TBGCP21
    // of the first.
    vencimiento(conn, 61, 1, QStringLiteral("P"), 2021, 2000, 420, QDate(), QDate(1900, 1, 1), QDate(2021, 6, 30));
    // Starting again from z also drops dia_binver, so the credit note goes to rdbcpd21 and not to
    // the investment-goods columns.
    v = z;
    v[QStringLiteral("dia_ven")] = 62;
    v[QStringLiteral("dia_tipofac")] = QStringLiteral("R1");
    linea(conn, QStringLiteral("472"), 26, 21, -50, -10.5, v);
    vencimiento(conn, 62, 1, QStringLiteral("P"), 2021, -50, -10.5, QDate(2021, 3, 1));
    // A receivable of another invoice number does not count for the sale of 50.
    vencimiento(conn, 99, 1, QStringLiteral("C"), 2021, 999, 99, QDate(2021, 2, 1));

    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31)),
            {{QStringLiteral("bcp21"), 500}, {QStringLiteral("ccp21"), 105},
             {QStringLiteral("bcp4"), 100}, {QStringLiteral("ccp4"), 4},
             {QStringLiteral("mbcp4"), -40}, {QStringLiteral("mccp4"), -1.6},
             {QStringLiteral("mcabcp21"), -30}, {QStringLiteral("mcaccp21"), -6.3},
             // The period's own invoices: 1000 - 30 at 21 %, 100 at 10 %, -40 at 4 %.
             {QStringLiteral("tbicp21"), 970}, {QStringLiteral("tcicp21"), 203.7},
             {QStringLiteral("tbicp10"), 100}, {QStringLiteral("tcicp10"), 10},
             {QStringLiteral("tbicp4"), -40}, {QStringLiteral("tcicp4"), -1.6},
             {QStringLiteral("Bcpd10"), 200}, {QStringLiteral("Ccpd10"), 20},
             {QStringLiteral("rdbcpd21"), -50}, {QStringLiteral("rdccpd21"), -10.5},
             {QStringLiteral("TBGCP10"), 200}, {QStringLiteral("TCGCP10"), 20},
             {QStringLiteral("TBGCP21"), 2000 - 50}, {QStringLiteral("TCGCP21"), 420 - 10.5}});
    // The invoices belong to earlier periods, so the tbicp and TBGCP columns must be 0 here; only
    // what was collected, or counts as paid, in the quarter appears.
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 4, 1), QDate(2021, 6, 30)),
            {{QStringLiteral("bcp21"), 500}, {QStringLiteral("ccp21"), 105},
             {QStringLiteral("bcp10"), 100}, {QStringLiteral("ccp10"), 10},
             {QStringLiteral("bcprec10"), 100}, {QStringLiteral("recp10"), 1.4},
             {QStringLiteral("Bcpdbi21"), 2000}, {QStringLiteral("Ccpdbi21"), 420}});
}

// With the fifth argument the summary takes what the VAT closing of the return marked:
// a late January line not declared yet comes in, a line declared by January's return and
// one the closing did not mark stay out; instalments by their control date.
TEST_P(ResumenIva, ConLaFechaDeCierreTomaLoQueElCierreMarco)
{
    const QString conn = diario(QLatin1Char('C'), 7);
    const QDate cierre(2021, 3, 31);
    // Dated in January but marked with the March closing, so it counts: together with the next
    // line it gives 1100 in biva21 and 231 in cuo21.
    linea(conn, QStringLiteral("477"), 1, 21, 100, 21,
          {{QStringLiteral("dia_fecha"), QDate(2021, 1, 20)}, {QStringLiteral("cierrei"), cierre}});
    linea(conn, QStringLiteral("477"), 1, 21, 1000, 210,
          {{QStringLiteral("dia_fecha"), QDate(2021, 3, 2)}, {QStringLiteral("cierrei"), cierre}});
    linea(conn, QStringLiteral("477"), 1, 21, 7000, 1470,
          {{QStringLiteral("dia_fecha"), QDate(2021, 1, 10)}, {QStringLiteral("cierrei"), QDate(2021, 1, 31)}});
    // 1 January 1900 in cierrei is the mark of a line no closing has taken.
    linea(conn, QStringLiteral("472"), 30, 21, 300, 63,
          {{QStringLiteral("dia_fecha"), QDate(2021, 3, 5)}, {QStringLiteral("cierrei"), QDate(1900, 1, 1)}});
    // The invoice line was closed in January and its instalments on two dates. With the March
    // closing tbicp10 therefore stays at 0, and bcp10 takes only the 300 of the second instalment.
    QVariantMap z{{QStringLiteral("dia_cricp"), QStringLiteral("Z")}, {QStringLiteral("dia_ven"), 50},
                  {QStringLiteral("dia_fecha"), QDate(2021, 1, 10)}, {QStringLiteral("cierrei"), QDate(2021, 1, 31)}};
    linea(conn, QStringLiteral("477"), 22, 10, 400, 40, z);
    vencimiento(conn, 50, 1, QStringLiteral("C"), 2021, 100, 10, QDate(2021, 1, 30), QDate(2021, 1, 31));
    vencimiento(conn, 50, 2, QStringLiteral("C"), 2021, 300, 30, QDate(2021, 3, 30), cierre);

    const QMap<QString, double> marcado = resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31), cierre);
    compara(marcado, {{QStringLiteral("biva21"), 1100}, {QStringLiteral("cuo21"), 231},
                      {QStringLiteral("bcp10"), 300}, {QStringLiteral("ccp10"), 30}});
    // The call's text form of the date selects the same.
    EXPECT_EQ(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31), QStringLiteral("31/03/2021")), marcado);
    // Without it, by date: the four lines of the quarter and both instalments.
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31)),
            {{QStringLiteral("biva21"), 8100}, {QStringLiteral("cuo21"), 1701},
             {QStringLiteral("bcsoi21"), 300}, {QStringLiteral("csoi21"), 63},
             {QStringLiteral("bcp10"), 400}, {QStringLiteral("ccp10"), 40},
             {QStringLiteral("tbicp10"), 400}, {QStringLiteral("tcicp10"), 40}});
}

// The journal as the accounting program leaves it (no box codes): the bridge classifies
// the lines, then the summary sums them.
TEST_P(ResumenIva, TrasElPuenteLasLineasSinApartadoLlegan)
{
    const QString conn = diario(QLatin1Char('C'), 7);
    // Box code 0 means not classified yet. The other columns are what the bridge has to go by to
    // give the line a code.
    linea(conn, QStringLiteral("477"), 0, 21, 1000, 210, {{QStringLiteral("dia_clregesp"), QStringLiteral("01")},
                                                          {QStringLiteral("dia_intra"), QString()},
                                                          {QStringLiteral("dia_tiva"), 1}});
    linea(conn, QStringLiteral("472"), 0, 21, 500, 105, {{QStringLiteral("dia_clregesp"), QStringLiteral("01")},
                                                         {QStringLiteral("dia_intra"), QString()},
                                                         {QStringLiteral("dia_tiva"), 3}});
    // Before the bridge both lines are in the period and still reach no column, which shows that
    // the result below comes from the classification.
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31)), {});
    // AsignaApartadoIva takes no argument and works on the company connection of the program's
    // global values. That value is saved and put back, so that later tests do not inherit this
    // journal.
    const QString antes = Mmain::Valores().ConnEmpresa;
    Mmain::Valores().ConnEmpresa = conn;
    ModComImpConKex::AsignaApartadoIva();
    Mmain::Valores().ConnEmpresa = antes;
    // The purchase entered with dia_tiva 3 ends in the intra-community columns, not in bcsoi21.
    compara(resumen(QStringLiteral("C"), 7, QDate(2021, 1, 1), QDate(2021, 3, 31)),
            {{QStringLiteral("biva21"), 1000}, {QStringLiteral("cuo21"), 210},
             {QStringLiteral("bcsintra21"), 500}, {QStringLiteral("csintra21"), 105}});
}

// From the journal to the boxes of the return: the sections of diarioGeneral in the boxes
// of the 2021 model (general regime 4/10/21, surcharge, intra-community, reverse charge,
// modifications, deductible, compensations, rectifications, information).
TEST_P(ResumenIva, DelDiarioALasCasillasDelModelo)
{
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")}) {
        const int emp = apli == QLatin1String("C") ? 7 : 8;
        diarioGeneral(diario(apli.at(0), emp));
        Recordset rs;
        // Called directly and not through resumen, because CopiaResumen needs the open record set
        // and resumen gives back just a map.
        ASSERT_TRUE(ResumenIva303::Ejecuta(rs, apli, cat(EsquemaHermanos::CatalogoDiario(apli.at(0), emp)),
                                           QDate(2021, 1, 1), QDate(2021, 3, 31), 2021, emp, QStringLiteral(" ")));
        // Period and periodicity are set before the copy, which consults them for the prorrata
        // boxes C35 and C36.
        Cls303 r;
        r.Per = 1;
        r.Mensu = QStringLiteral("T");
        ASSERT_TRUE(ResumenIva303::CopiaResumen(rs, apli, r));
        // The pairs hold copies of the boxes, so the list has to be built after CopiaResumen. C43
        // is 800 for both applications by different ways: under "C" the copy adds four columns,
        // under "O" the procedure has already joined them in exporta.
        const QList<std::pair<double, double>> casillas{
            {r.CBIva10, 200}, {r.CCIva10, 20}, {r.CBIva21, 1500}, {r.CCIva21, 315}, {r.C01, 0}, {r.C03, 0},
            {r.CBRec21, 500}, {r.CCRec21, 26},
            {r.AI13, 400}, {r.AI14, 84}, {r.IS13, 100}, {r.IS14, 21}, {r.IsOt11, 1000}, {r.IsOt12, 100},
            {r.Bc5, -100}, {r.Bc6, -21}, {r.CBIva18, 50}, {r.CCIva18, 9}, {r.Bc1, -200}, {r.Bc2, -8},
            {r.BcCa13, -300}, {r.BcCa14, -63}, {r.BcCa7, -100}, {r.BcCa8, -10},
            {r.C13, -200}, {r.C15, -1}, {r.Br5Ca, -100}, {r.Br6Ca, -1.4},
            {r.C2221, 800}, {r.C2321, 168}, {r.C2204, 100}, {r.C2304, 4},
            {r.C22Ai21, 100}, {r.C23Ai21, 21}, {r.C22Ot10, 1000}, {r.C23Ot10, 100},
            {r.C2421, 5000}, {r.C2521, 1050}, {r.C2621, 600}, {r.C2721, 126}, {r.C2810, 300}, {r.C2910, 30},
            {r.C3021, 400}, {r.C3121, 84}, {r.C3204, 250}, {r.C3304, 10},
            {r.C3412B, 1000}, {r.C3412, 120}, {r.C34105B, 400}, {r.C34105, 42},
            {r.C2221R, -100}, {r.C2321R, -21}, {r.C2416, -50}, {r.C2516, -8}, {r.C3008, -25}, {r.C3108, -2},
            {r.C2818, -10}, {r.C2918, -1.8},
            {r.C42, 2000}, {r.C42S, 300}, {r.C42M, 40}, {r.C42H, 60},
            {r.C43, 700 + 50 + 30 + 20}, {r.C44, 80 + 120}};
        // The index in the message is the position of the pair in the list above, counted from 0;
        // it is not a box number of the return.
        for (int i = 0; i < casillas.size(); ++i)
            EXPECT_DOUBLE_EQ(casillas.at(i).first, casillas.at(i).second) << qPrintable(apli) << " casilla " << i;
        EXPECT_EQ(r.ConcurAcree, QStringLiteral(" "));
    }
}

TEST_P(ResumenIva, SinElScriptNoSeCreaYLoDice)
{
    Guion g;
    const QString conn = diario(QLatin1Char('C'), 7);
    // An empty folder passed as the place of the scripts makes the creation of the procedure fail.
    QTemporaryDir datos;
    Recordset rs;
    EXPECT_FALSE(ResumenIva303::Ejecuta(rs, QStringLiteral("C"), conn, QDate(2021, 1, 1), QDate(2021, 3, 31), 2021, 7,
                                        QStringLiteral(" "), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: LstResIvaSI18.sql")));
    EXPECT_FALSE(rs.estaAbierto());
}

// Runs the TEST_P cases once for each engine that motores gives. The plain TEST cases further down
// are not part of this and run once.
INSTANTIATE_TEST_SUITE_P(Motores, ResumenIva, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The two scripts are one text but for the block that names the application.
TEST(ResumenIvaScripts, LosDosProcedimientosSoloDifierenEnLaAplicacion)
{
    const auto cuerpo = [](const QString &apli) {
        QFile f(QDir(ComunI::CarpetaScripts(apli)).filePath(ComunI::ArchivoScript(ResumenIva303::NombreProcedimiento(apli))));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
        QString t = QString::fromUtf8(f.readAll());
        // The option lets the dot match line ends; without it a block of several lines would not
        // be found. The match is greedy and reaches the last closing mark, so there should be a
        // single block per script.
        static const QRegularExpression propio(QStringLiteral("-- >>> application.*-- <<< application"),
                                               QRegularExpression::DotMatchesEverythingOption);
        // If the marks were lost from a script, remove would do nothing and the final comparison
        // would fail without saying why.
        EXPECT_TRUE(t.contains(propio));
        t.remove(propio);
        // The heading's first lines name the application too.
        return t.mid(t.indexOf(QStringLiteral("-- Named parameters")));
    };
    // Two files that could not be read would give two equal empty texts; the checks on opening and
    // on the marks inside cuerpo keep that from passing.
    EXPECT_EQ(cuerpo(QStringLiteral("C")), cuerpo(QStringLiteral("O")));
}

// --- The copy into the boxes --------------------------------------------------------------

// A summary row with the given columns; every other column of the summary at 0.
Recordset filaResumen(const QMap<QString, double> &valores)
{
    // Only names in this list reach the row. A value given under another name is dropped without
    // notice, so the tests must use the summary's own column names, in any letter case.
    QStringList nombres = columnasDelResumen();
    QMap<QString, double> porNombre;
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        porNombre.insert(it.key().toLower(), it.value());
    QVector<QVariant> f;
    for (const QString &n : std::as_const(nombres))
        f << QVariant(porNombre.value(n.toLower(), 0.0));
    // The record set is built in memory with a single row and every column as a double, so the
    // copy can be tested without a database or a script.
    Recordset rs;
    rs.abre(nombres, QVector<int>(nombres.size(), QMetaType::Double), {f});
    return rs;
}

// The stored value of a box of the record, through its table of fields.
double casilla(const Cls303 &r, const QString &columna)
{
    // Going through the field table checks two things at once: that the copy set the member and
    // that the member is stored under the expected column name.
    for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
        if (c.columna.compare(columna, Qt::CaseInsensitive) == 0)
            return TablaCampo::Escribe(r, c).toDouble();
    // The failure must be recorded explicitly, since the 0 returned next would satisfy a test that
    // expects 0.
    ADD_FAILURE() << qPrintable(columna);
    return 0;
}

TEST(CopiaResumen303, CadaColumnaLlegaASuCasilla)
{
    // Each column a different amount; the box of each is its sum.
    QMap<QString, double> valores;
    const QStringList cols = columnasDelResumen();
    // The amounts follow the position: entint is 1, entints 2, exporta to exportaF are 5 to 8. A
    // box fed by a neighbouring column therefore shows a different number, and C43 must be 5 + 6 +
    // 7 + 8 = 26.
    for (int i = 0; i < cols.size(); ++i)
        valores[cols.at(i).toLower()] = 1 + i;
    // Gives 0 for a name that is not in the map, so a misspelled column below shows up as a box
    // that is not 0 where 0 was expected.
    const auto v = [&valores](const char *c) { return valores.value(QString::fromLatin1(c).toLower()); };
    Cls303 r;
    // The first quarter is not the last period of the year, which is why C35 and C36 are expected
    // to be 0 although RegProAnt and RegProAno have amounts.
    r.Per = 1;
    r.Mensu = QStringLiteral("T");
    ASSERT_TRUE(ResumenIva303::CopiaResumen(filaResumen(valores), QStringLiteral("C"), r));
    // Surcharge modifications join 7 with 8 % and 16 with 18 % in one box (CBRec8, CBRec18), while
    // the VAT modifications keep those rates in separate boxes (C04 and CBIva8, C07 and CCIva18).
    const QList<std::pair<const char *, double>> esperadas{
        {"C01", v("biva4")}, {"C03", v("Cuo4")}, {"CBIva21", v("biva21")}, {"CCIva21", v("cuo21")},
        {"C01Cc", v("bcp4")}, {"CCIva21Cc", v("ccp21")}, {"C10", v("brec4")}, {"CCRec21", v("cuor21")},
        {"C10Cc", v("bcprec4")}, {"C12Cc", v("recp4")}, {"CBRec21Cc", v("bcprec21")},
        {"Is1", v("bsujpas4")}, {"Is14", v("csujpas21")}, {"IsOt1", v("BsujpasOT4")}, {"IsOt14", v("CsujpasOT21")},
        {"Ai1", v("bintra4")}, {"AI14", v("cintra21")},
        {"Bc1", v("mbiva4")}, {"C04", v("mbiva7")}, {"C06", v("mcuo7")}, {"CBIva8", v("mbiva8")}, {"Bc3", v("mbiva10")},
        {"C07", v("mbiva16")}, {"C09", v("mcuo16")}, {"CCIva18", v("mcuo18")}, {"Bc6", v("mcuo21")},
        {"BcCc1", v("mbcp4")}, {"BcCc6", v("mccp21")}, {"BcCa1", v("mdbiva4")}, {"BcCa10", v("mdcuo16")},
        {"BcCa14", v("mdcuo21")}, {"BcCaCc5", v("mcabcp21")},
        {"C13", v("mrbrec4")}, {"CBRec8", v("mrbrec7") + v("mrbrec8")}, {"CCRec8", v("mrcuor7") + v("mrcuor8")},
        {"C16", v("mrbrec10")}, {"CBRec18", v("mrbrec16") + v("mrbrec18")}, {"Cr21", v("mrcuor21")},
        {"Br1Cc", v("mbcprec4")}, {"Br6Cc", v("mrecp21")},
        {"Br3Ca", v("mrcabrec7") + v("mrcabrec8")}, {"Br8Ca", v("mrcacuor16") + v("mrcacuor18")},
        {"Br10Ca", v("mrcacuor21")}, {"Br5CaCc", v("mcabcprec21")},
        {"C2204", v("BCsOI4")}, {"C2321", v("csoi21")}, {"C22Ai04", v("BCsSPi4")}, {"C23Ot21", v("CsSPot21")},
        {"C2210Cc", v("Bcpd10")}, {"C2404", v("BCsOIInv4")}, {"C2510Cc", v("Ccpd1bi0")}, {"C2521Cc", v("Ccpdbi21")},
        {"C2604", v("BCsImp4")}, {"C2921", v("csimpinv21")}, {"C3004", v("BCsIntra4")}, {"C3321", v("csintrainv21")},
        {"C2204R", v("Rboi4")}, {"C2307", v("Rcoi7")}, {"C2216", v("Rboi16")}, {"C2321R", v("Rcoi21")},
        {"C2416", v("Rdbcsoiinv")}, {"C2518", v("Rdcsoiinv18")}, {"C3016", v("Rdbcsintra")}, {"C3110R", v("Rdcsintra10")},
        {"C3207", v("Rdbcsintrainv7")}, {"C3316", v("Rdcsintrainv")}, {"C2616", v("rdbcsimp")}, {"C2708", v("rdcsimp8")},
        {"C2804R", v("rdbcsimpinv4")}, {"C2916", v("rdcsimpinv")},
        {"C2204CcR", v("rdbcpd4")}, {"C2521CcR", v("rdccpdbi21")},
        {"Bcsag", v("bcsag")}, {"Csag", v("csag")}, {"Bcsag8", v("Bcsag8")}, {"Csag105", v("Csag105")},
        {"Bcsag12", v("Bcsag12")},
        {"C6204", v("tbicp4")}, {"C6321", v("tcicp21")}, {"C7404", v("TBGCP4")}, {"C7521", v("TCGCP21")},
        {"C42", v("entint")}, {"C42S", v("entints")}, {"C42M", v("entintM")}, {"C42H", v("entintH")},
        {"C43", v("exporta") + v("exportaO") + v("Exportar") + v("exportaF")},
        {"C44", v("bcssujpas") + v("bcssujpasI")}, {"C120", v("bnosujloc")}, {"C122", v("bispemi")},
        {"C35", 0}, {"C36", 0}};
    for (const auto &[col, esperado] : esperadas)
        EXPECT_DOUBLE_EQ(casilla(r, QLatin1String(col)), esperado) << col;
    EXPECT_EQ(r.ConcurAcree, QStringLiteral(" "));
    // Members C3400B and C3412 are read directly here because the field table knows them by other
    // names, Bcsag and Csag12.
    EXPECT_DOUBLE_EQ(r.C3400B, v("bcsag"));
    EXPECT_DOUBLE_EQ(r.C3412, v("Csag12"));

    // Every box of the copy is a field of the record: each one takes its own value.
    QSet<QString> vistas;
    // A box named twice in the list would be written twice and keep only the later column, so
    // repeats are ruled out first, ignoring letter case.
    for (const ResumenIva303::CasillaResumen &c : ResumenIva303::Casillas()) {
        EXPECT_FALSE(vistas.contains(c.casilla.toLower())) << qPrintable(c.casilla);
        vistas.insert(c.casilla.toLower());
    }
    Cls303 limpio;
    int n = 0;
    // The setter writes into limpio by box name, so the record has to outlive it.
    const auto asigna = ResumenIva303::EnRegistro(limpio);
    // Boxes get 1, 2, 3 and so on, and the second loop counts again in the same order. If two
    // names led to the same member, the later number would overwrite the earlier one and the check
    // of the first box would fail.
    for (const ResumenIva303::CasillaResumen &c : ResumenIva303::Casillas())
        asigna(c.casilla, ++n);
    n = 0;
    for (const ResumenIva303::CasillaResumen &c : ResumenIva303::Casillas()) {
        // The box-34 parts are stored under the summary's column names.
        static const QMap<QString, QString> c34{
            {QStringLiteral("C3400B"), QStringLiteral("Bcsag")}, {QStringLiteral("C3407B"), QStringLiteral("Bcsag7")},
            {QStringLiteral("C3408B"), QStringLiteral("Bcsag8")}, {QStringLiteral("C3410B"), QStringLiteral("Bcsag10")},
            {QStringLiteral("C34105B"), QStringLiteral("Bcsag105")}, {QStringLiteral("C3412B"), QStringLiteral("Bcsag12")},
            {QStringLiteral("C3400"), QStringLiteral("Csag")}, {QStringLiteral("C3407"), QStringLiteral("Csag7")},
            {QStringLiteral("C3408"), QStringLiteral("Csag8")}, {QStringLiteral("C3410"), QStringLiteral("Csag10")},
            {QStringLiteral("C34105"), QStringLiteral("Csag105")}, {QStringLiteral("C3412"), QStringLiteral("Csag12")}};
        const QString col = c34.value(c.casilla, c.casilla);
        EXPECT_DOUBLE_EQ(casilla(limpio, col), ++n) << qPrintable(c.casilla);
    }
}

TEST(CopiaResumen303, ReglasDeLasCasillasDeInformacionYDeLasCuotasDeCaja)
{
    // One row of the rule table. Columns missing from fila are 0 in the summary, and only the
    // boxes named in casillas are checked.
    struct Caso {
        QString apli;
        int per;
        QString mensu;
        QMap<QString, double> fila;
        QMap<QString, double> casillas;
    };
    // In the first three cases the surcharge base depends on the sign of its quota: 1000 with
    // quota 0 gives 0, 1000 with 5.2 gives 1000, and 300 with -15.6 gives 0 while the quota itself
    // still goes through. The last case fixes the rounding: 1.005 is stored in binary slightly
    // below that value and must still give 1.01.
    const QList<Caso> casos{
        // The cash-criterion surcharge base only with a positive quota.
        {QStringLiteral("C"), 1, QStringLiteral("T"), {{QStringLiteral("bcprec4"), 1000}},
         {{QStringLiteral("C10Cc"), 0}, {QStringLiteral("C12Cc"), 0}}},
        {QStringLiteral("C"), 1, QStringLiteral("T"), {{QStringLiteral("bcprec4"), 1000}, {QStringLiteral("recp4"), 5.2}},
         {{QStringLiteral("C10Cc"), 1000}, {QStringLiteral("C12Cc"), 5.2}}},
        {QStringLiteral("C"), 1, QStringLiteral("T"), {{QStringLiteral("bcprec21"), 300}, {QStringLiteral("recp21"), -15.6}},
         {{QStringLiteral("CBRec21Cc"), 0}, {QStringLiteral("CCRec21Cc"), -15.6}}},
        // The surcharge modifications at 7 and 8 % share their boxes.
        {QStringLiteral("O"), 2, QStringLiteral("T"), {{QStringLiteral("mrbrec7"), 100}, {QStringLiteral("mrbrec8"), 50}},
         {{QStringLiteral("CBRec8"), 150}}},
        // Kex reads exporta and bcssujpas alone.
        {QStringLiteral("O"), 1, QStringLiteral("T"),
         {{QStringLiteral("exporta"), 10}, {QStringLiteral("exportaO"), 1}, {QStringLiteral("Exportar"), 2},
          {QStringLiteral("exportaF"), 3}, {QStringLiteral("bcssujpas"), 7}, {QStringLiteral("bcssujpasI"), 4}},
         {{QStringLiteral("C43"), 10}, {QStringLiteral("C44"), 7}}},
        {QStringLiteral("C"), 1, QStringLiteral("T"),
         {{QStringLiteral("exporta"), 10}, {QStringLiteral("exportaO"), 1}, {QStringLiteral("Exportar"), 2},
          {QStringLiteral("exportaF"), 3}, {QStringLiteral("bcssujpas"), 7}, {QStringLiteral("bcssujpasI"), 4}},
         {{QStringLiteral("C43"), 16}, {QStringLiteral("C44"), 11}}},
        // The prorrata regularisations at the year's last period only.
        {QStringLiteral("C"), 3, QStringLiteral("T"), {{QStringLiteral("RegProAnt"), 10}, {QStringLiteral("RegProAno"), 20}},
         {{QStringLiteral("C35"), -1}, {QStringLiteral("C36"), -1}}},
        {QStringLiteral("C"), 11, QStringLiteral("M"), {{QStringLiteral("RegProAnt"), 10}, {QStringLiteral("RegProAno"), 20}},
         {{QStringLiteral("C35"), -1}, {QStringLiteral("C36"), -1}}},
        {QStringLiteral("C"), 4, QStringLiteral("T"), {{QStringLiteral("RegProAnt"), 10}, {QStringLiteral("RegProAno"), 20}},
         {{QStringLiteral("C35"), 10}, {QStringLiteral("C36"), 20}}},
        {QStringLiteral("O"), 12, QStringLiteral("M"), {{QStringLiteral("RegProAnt"), 10}, {QStringLiteral("RegProAno"), 20}},
         {{QStringLiteral("C35"), 10}, {QStringLiteral("C36"), 20}}},
        // Amounts to the cent.
        {QStringLiteral("C"), 1, QStringLiteral("T"), {{QStringLiteral("biva21"), 0.1 + 0.2}, {QStringLiteral("cuo21"), 1.005}},
         {{QStringLiteral("CBIva21"), 0.3}, {QStringLiteral("CCIva21"), 1.01}}},
    };
    for (const Caso &c : casos) {
        Cls303 r;
        r.Per = c.per;
        r.Mensu = c.mensu;
        // A starting value of -1 tells a box the copy left alone from one it set to 0. Periods 3
        // "T" and 11 "M" must keep it; 4 "T" and 12 "M" must replace it with 10 and 20.
        r.C35 = -1;
        r.C36 = -1;
        ASSERT_TRUE(ResumenIva303::CopiaResumen(filaResumen(c.fila), c.apli, r));
        for (auto it = c.casillas.constBegin(); it != c.casillas.constEnd(); ++it)
            EXPECT_DOUBLE_EQ(casilla(r, it.key()), it.value()) << qPrintable(it.key()) << " " << qPrintable(c.apli) << c.per;
    }
}

// A row is read by its columns' names: the same amounts in another order of columns, read
// between two rows of the usual order, give the same boxes; a row without a column says which.
TEST(CopiaResumen303, LasColumnasSeLeenPorSuNombreEnCualquierOrden)
{
    QMap<QString, double> valores;
    double k = 0;
    // Steps of 1.25 give every column its own amount, exact in binary and with no more than two
    // decimals, so the rounding to the cent does not alter it and the boxes can be compared for
    // equality.
    for (const QString &n : columnasDelResumen())
        valores.insert(n, (k += 1.25));
    const Recordset usual = filaResumen(valores);
    QStringList otroOrden = columnasDelResumen();
    std::reverse(otroOrden.begin(), otroOrden.end());
    QVector<QVariant> fila;
    // Each amount is looked up by name, so it moves together with its column when the order is
    // reversed.
    for (const QString &n : std::as_const(otroOrden))
        fila << QVariant(valores.value(n));
    Recordset invertida;
    invertida.abre(otroOrden, QVector<int>(otroOrden.size(), QMetaType::Double), {fila});

    const auto copia = [](const Recordset &rs) {
        Cls303 r;
        // The last quarter makes the copy fill C35 and C36 too, so those columns are also read
        // from the reversed row.
        r.Per = 4;
        r.Mensu = QStringLiteral("T");
        EXPECT_TRUE(ResumenIva303::CopiaResumen(rs, QStringLiteral("C"), r));
        return r;
    };
    // The order of the three copies matters: positions remembered from the first row would spoil
    // b, and positions remembered from the second would spoil c.
    const Cls303 a = copia(usual), b = copia(invertida), c = copia(usual);
    int distintas = 0;
    for (const CampoTabla<Cls303> &campo : Cls303::CamposMod303()) {
        const double x = TablaCampo::Escribe(a, campo).toDouble();
        EXPECT_EQ(TablaCampo::Escribe(b, campo).toDouble(), x) << qPrintable(campo.columna);
        EXPECT_EQ(TablaCampo::Escribe(c, campo).toDouble(), x) << qPrintable(campo.columna);
        // Counts the boxes with an amount, since three empty records would also be equal to one
        // another; the check after the loop asks for more than 50.
        distintas += x != 0;
    }
    EXPECT_GT(distintas, 50);

    QStringList falta = columnasDelResumen();
    // takeAt removes the column from the list and returns its name, which the error text is then
    // checked against.
    const QString quitada = falta.takeAt(falta.indexOf(QStringLiteral("biva21")));
    Recordset incompleta;
    incompleta.abre(falta, QVector<int>(falta.size(), QMetaType::Double), {QVector<QVariant>(falta.size(), 1.0)});
    Cls303 r;
    try {
        ResumenIva303::CopiaResumen(incompleta, QStringLiteral("C"), r);
        // Reached only if the copy accepted the incomplete row; without it the test would pass
        // when nothing is thrown.
        ADD_FAILURE() << "sin error";
    } catch (const ErrorSql &e) {
        EXPECT_TRUE(e.descripcion().contains(quitada, Qt::CaseInsensitive)) << qPrintable(e.descripcion());
    }
}

TEST(CopiaResumen303, SinFilaNadaCambia)
{
    Recordset rs;
    // The columns are present but there are no rows, which is the case the copy must answer with
    // false.
    rs.abre(columnasDelResumen(), QVector<int>(columnasDelResumen().size(), QMetaType::Double), {});
    Cls303 r;
    // Fourth quarter on purpose: it is the period in which the copy writes C35, so the 7 set below
    // would be lost if the boxes were touched without a row.
    r.Per = 4;
    r.Mensu = QStringLiteral("T");
    r.C01 = 5;
    r.C35 = 7;
    EXPECT_FALSE(ResumenIva303::CopiaResumen(rs, QStringLiteral("C"), r));
    EXPECT_EQ(r.C01, 5);
    EXPECT_EQ(r.C35, 7);
    // A copy that finds a row leaves one blank in ConcurAcree, so an empty text shows that not
    // even that was set.
    EXPECT_TRUE(r.ConcurAcree.isEmpty());
}

}
