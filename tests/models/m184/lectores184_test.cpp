// The figures of an entity's activities for its 184: the accounting company's year
// by its result masks (lease income only without a rental activity); for Kex the
// results of a direct-estimation activity by its items (rounding, the 5 %, the breakdown fields by
// order, withholdings apart), the withholdings of the sales book, and the turnover
// of a module activity from its sales book.

#include "support/diario_prueba.h"
#include "models/m184/entorno184.h"
#include "models/m184/lectores184.h"
#include "sibling/esquema_hermanos.h"

#include <functional>
#include <tuple>

namespace {

// Puts hand-made journal lines before the Gen184 readers of activity figures and compares what
// they return with amounts worked out by hand. SetUp prepares company 5 of application O, its
// journal and a small set of result masks; the tests then add activities with rama and lines with
// apunte or its shortcuts, and call one reader. The helpers write to the journal named in diario,
// so SetUp has to fill that field before a line goes in. The accounting test starts application C
// with company 9 on top of this and writes to a journal of its own.
class Lectores184 : public Entorno184 {
public:
    // The members are public because the cases' lambdas reach them through a Lectores184
    // reference. A test body belongs to a class derived from this one, and C++ does not let a
    // derived class use protected members through a reference to its base.
    void SetUp() override
    {
        Entorno184::SetUp();
        arranca(QStringLiteral("O"));
        Mmain::Valores().EmpresaActual = 5;
        InsertaFila(zavoruzadi(), QStringLiteral("empconta"),
                    {{QStringLiteral("emp_cod"), 5}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp_cif"), QStringLiteral("J00000005")}});
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 5);
        // This value is the last argument of the later inserts and deletes on the journal, while
        // the company, activity and mask rows go through zavoruzadi().
        diario = db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), 5));
        const struct {
            const char *grupo, *ctas;
            // The order decides which breakdown field an amount reaches: 1 goes to PJ1, 5 to
            // Adq_Bienes1, 10 and 20 to OGtos3. Orders 7, 3 and 22 count in the income or expense
            // total but in none of the three breakdown amounts checked here.
            int orden;
        } mascaras[] = {{"I", "705", 1}, {"I", "706", 7}, {"G", "600", 5}, {"G", "621", 10},
                        {"G", "631", 20}, {"G", "610", 3},  {"G", "669", 22}};
        for (const auto &m : mascaras)
            InsertaFila(zavoruzadi(), QStringLiteral("mascaraskex2019"),
                        {{QStringLiteral("tit"), QString::fromLatin1(m.ctas)}, {QStringLiteral("ctas"), QString::fromLatin1(m.ctas)},
                         {QStringLiteral("orden"), m.orden}, {QStringLiteral("tipmas"), QStringLiteral("R")},
                         {QStringLiteral("grup1"), QString::fromLatin1(m.grupo)}});
    }
    // Adds an activity of company 5 for 2021. The value of m130 decides which pair of totals
    // RetencionesVentas fills: "S" the a130 and o130 pair, "N" the a and o pair.
    void rama(int cod, int tip, int rgd, int rgi, const char *m130, const QDate &baja = QDate())
    {
        QVariantMap f{{QStringLiteral("ram_emp"), 5}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), cod},
                      {QStringLiteral("ram_nom"), QStringLiteral("ACT")}, {QStringLiteral("ram_tip"), tip}, {QStringLiteral("ram_rgd"), rgd},
                      {QStringLiteral("ram_rgi"), rgi}, {QStringLiteral("ram_130"), QString::fromLatin1(m130)}};
        // Without a valid date the column is left out of the insert, so an activity still running
        // has no end date at all.
        if (baja.isValid())
            f.insert(QStringLiteral("ram_baj"), baja);
        InsertaFila(zavoruzadi(), QStringLiteral("ramas"), f);
    }
    // Goes up with each line and is not reset when a test empties the journal, so two lines of one
    // test never share an entry number. GoogleTest builds a new fixture for each test, which
    // starts it again at 0.
    int asiento = 0;
    // Writes a one-line entry of 2021. Here extra adds columns but cannot change the fixed ones:
    // QVariantMap::insert replaces an existing key, so a date or an account passed in extra is
    // overwritten. Only dia_cen keeps the caller's value.
    void apunte(const QString &cuenta, const QString &ctacv, double basei, double debe, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("ejer"), 2021);
        extra.insert(QStringLiteral("dia_asien"), ++asiento);
        extra.insert(QStringLiteral("dia_lin"), 1);
        extra.insert(QStringLiteral("dia_cuent"), cuenta);
        extra.insert(QStringLiteral("dia_ctacv"), ctacv);
        extra.insert(QStringLiteral("dia_basei"), basei);
        extra.insert(QStringLiteral("dia_debe"), debe);
        extra.insert(QStringLiteral("dia_haber"), 0);
        extra.insert(QStringLiteral("dia_tiva"), 1);
        // Activity 1 is the default, which lets the direct-estimation cases leave the activity
        // out; tests with several activities must pass dia_cen themselves.
        if (!extra.contains(QStringLiteral("dia_cen")))
            extra.insert(QStringLiteral("dia_cen"), 1);
        extra.insert(QStringLiteral("dia_fecha"), QDate(2021, 5, 10));
        extra.insert(QStringLiteral("dia_t_dia"), QStringLiteral("N"));
        InsertaFila(diario, QStringLiteral("diario"), extra);
    }
    // Income is entered as the VAT line of the sale: the income account goes in dia_ctacv and the
    // amount in dia_basei, with debit and credit at 0. The masks are therefore matched on the
    // contra account, not on 47700000.
    void ingreso(const char *ctacv, double importe) { apunte(QStringLiteral("47700000"), QString::fromLatin1(ctacv), importe, 0); }
    void gasto(const char *ctacv, double importe) { apunte(QStringLiteral("47200000"), QString::fromLatin1(ctacv), importe, 0); }
    // The amount goes in the debit and the base stays 0, so the line adds a withholding but no
    // income, although its contra account 70500000 has an income mask.
    void retencion(const char *clave, double importe)
    {
        apunte(QStringLiteral("47300000"), QStringLiteral("70500000"), 0, importe, {{QStringLiteral("dia_cl190"), QString::fromLatin1(clave)}});
    }
    Recordset fila(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, {}, zavoruzadi());
        return rs;
    }
    QString diario;
};

// Each case starts from an emptied journal and from output variables with odd starting values, so
// a figure that the reader leaves alone can be told from one it sets to 0.
TEST_P(Lectores184, ResultadosDeUnaActividadEnEstimacionDirecta)
{
    rama(1, 1, 1, 1, "N");
    const Recordset empresa = fila(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = 5"));
    struct Caso {
        const char *nombre;
        std::function<void(Lectores184 &)> diario;
        const char *coeficiente;
        // In the rows below the activity's withholding comes before the lease one, the same order
        // as in the call. In the last case key "E" gives retAct 13 and key "A" gives retAlq 11.
        double ingresos, gastos, neto, cinco, r4, retAct, retAlq;
        DesgloseActividad desglose;
    };
    // Expected breakdown for 10,000 of income and 4,000 of purchases. With the coefficient "S" the
    // net 6,000 gives 6,000 x 0.05 = 300, returned both in cinco and in R4; with "N" both are 0.
    DesgloseActividad d10000;
    d10000.PJ1 = 10000;
    d10000.Adq_Bienes1 = 4000;
    DesgloseActividad d10000n = d10000;
    // Here the net is 10,000 - 12,000 = -2,000: cinco is set to 0, but R4 is not written and keeps
    // the 77 it had before the call.
    DesgloseActividad d12000;
    d12000.PJ1 = 10000;
    d12000.Adq_Bienes1 = 12000;
    d12000.R4 = 77;
    // Expenses total 30 + 20 + 3 + 22 = 75, yet only the 30 of order 10 and the 20 of order 20
    // reach OGtos3. Income is 500 + 70 = 570, of which PJ1 gets 500, so the net is 570 - 75 = 495.
    DesgloseActividad dOrdenes;
    dOrdenes.PJ1 = 500;
    dOrdenes.OGtos3 = 30 + 20;
    d10000.R4 = 300;
    d10000n.R4 = 0;
    const Caso casos[] = {
        {"el ingreso se redondea, su partida no", [](Lectores184 &t) { t.ingreso("70500000", 1000.004); }, "S", 1000.00, 0, 1000.00,
         50.00, 50.00, 0, 0, [] { DesgloseActividad d; d.PJ1 = 1000.004; return d; }()},
        {"el 5 % de un rendimiento positivo",
         [](Lectores184 &t) { t.ingreso("70500000", 10000); t.gasto("60000000", 4000); }, "S", 10000, 4000, 6000, 300, 300, 0, 0,
         d10000},
        {"sin coeficiente el 5 % es 0",
         [](Lectores184 &t) { t.ingreso("70500000", 10000); t.gasto("60000000", 4000); }, "N", 10000, 4000, 6000, 0, 0, 0, 0,
         d10000n},
        {"un rendimiento negativo deja R4",
         [](Lectores184 &t) { t.ingreso("70500000", 10000); t.gasto("60000000", 12000); }, "S", 10000, 12000, -2000, 0, 77, 0, 0,
         d12000},
        {"ordenes sin partida, 10 y 20 juntos, retenciones aparte",
         [](Lectores184 &t) {
             t.ingreso("70500000", 500);
             t.ingreso("70600000", 70);    // order 7: income without an item
             t.ingreso("70900000", 1000);  // no mask: nowhere
             t.gasto("62100000", 30);
             t.gasto("63100000", 20);
             t.gasto("61000000", 3);      // order 3: an expense without an item
             t.gasto("66900000", 22);     // order 22
             t.retencion("A", 11);
             t.retencion("E", 13);
         },
         "N", 570, 75, 495, 0, 0, 13, 11, dOrdenes},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Without this the lines of the previous case would add to the next one, since all the
        // cases share the same journal and activity 1.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), {}, diario);
        c.diario(*this);
        DesgloseActividad d;
        // The starting 77 is what the negative case expects to find again; changing it means
        // changing that case's r4 too.
        d.R4 = 77;
        double ingresos = 0, gastos = 0, neto = 0, retAct = 3, retAlq = 4, cinco = 6;
        Gen184::ResultadosActividad(empresa, 1, QString::fromLatin1(c.coeficiente), d, ingresos, gastos, neto, retAct, retAlq, cinco);
        EXPECT_DOUBLE_EQ(ingresos, c.ingresos);
        EXPECT_DOUBLE_EQ(gastos, c.gastos);
        EXPECT_DOUBLE_EQ(neto, c.neto);
        EXPECT_DOUBLE_EQ(cinco, c.cinco);
        EXPECT_DOUBLE_EQ(retAct, c.retAct);
        EXPECT_DOUBLE_EQ(retAlq, c.retAlq);
        EXPECT_DOUBLE_EQ(d.PJ1, c.desglose.PJ1);
        EXPECT_DOUBLE_EQ(d.Adq_Bienes1, c.desglose.Adq_Bienes1);
        EXPECT_DOUBLE_EQ(d.OGtos3, c.desglose.OGtos3);
        // The expected R4 is taken from the case's r4 column, so a new case has to fill that
        // column.
        EXPECT_DOUBLE_EQ(d.R4, c.r4);
    }
    // No line of the activity in the year: the caller's values stay, the withholdings are 0.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), {}, diario);
    DesgloseActividad d;
    d.R4 = 77;
    double ingresos = 7, gastos = 8, neto = 9, retAct = 3, retAlq = 4, cinco = 6;
    Gen184::ResultadosActividad(empresa, 1, QStringLiteral("S"), d, ingresos, gastos, neto, retAct, retAlq, cinco);
    // The list follows the order ingresos, gastos, neto, retAct, retAlq, cinco, R4. Only the two
    // withholdings change, from 3 and 4 to 0.
    EXPECT_EQ(QList<double>({ingresos, gastos, neto, retAct, retAlq, cinco, d.R4}), QList<double>({7, 8, 9, 0, 0, 6, 77}));
}

TEST_P(Lectores184, RetencionesDelLibroDeVentas)
{
    rama(3, 3, 3, 2, "S");
    rama(4, 3, 3, 2, "N", QDate(2021, 1, 1));   // ended on 1 January: left out
    rama(6, 3, 3, 2, "N");
    // The three activities get the same two lines, 50 under "A" and 30 under "E", so any
    // difference in the totals comes from the activity's own row.
    for (int cen : {3, 4, 6}) {
        apunte(QStringLiteral("47700000"), QStringLiteral("70500000"), 0, 0,
               {{QStringLiteral("dia_impret"), 50}, {QStringLiteral("dia_cl190"), QStringLiteral("A")}, {QStringLiteral("dia_cen"), cen}});
        apunte(QStringLiteral("47700000"), QStringLiteral("70500000"), 0, 0,
               {{QStringLiteral("dia_impret"), 30}, {QStringLiteral("dia_cl190"), QStringLiteral("E")}, {QStringLiteral("dia_cen"), cen}});
    }
    apunte(QStringLiteral("47700000"), QStringLiteral("70500000"), 0, 0,
           {{QStringLiteral("dia_impret"), 9}, {QStringLiteral("dia_cen"), 6}});   // no key: another key
    // The four totals must start at 0 because the reader adds to what they hold, and they run
    // through all the calls of this test.
    double a130 = 0, o130 = 0, a = 0, o = 0;
    // Added, never cleared: twice for activity 3 doubles it.
    Gen184::RetencionesVentas(5, 3, a130, o130, a, o);
    Gen184::RetencionesVentas(5, 3, a130, o130, a, o);
    Gen184::RetencionesVentas(5, 4, a130, o130, a, o);
    // Activity 3 is marked "S": 2 x 50 = 100 and 2 x 30 = 60. Activity 4 is marked "N", so if its
    // end date were ignored its 50 and 30 would show in a and o, which must still be 0 here.
    EXPECT_DOUBLE_EQ(a130, 100);
    EXPECT_DOUBLE_EQ(o130, 60);
    EXPECT_DOUBLE_EQ(a, 0);
    EXPECT_DOUBLE_EQ(o, 0);
    Gen184::RetencionesVentas(5, 6, a130, o130, a, o);
    EXPECT_DOUBLE_EQ(a, 50);
    // Every key other than "A" falls in this total: the 30 under "E" plus the 9 without a key.
    EXPECT_DOUBLE_EQ(o, 39);
}

// Checks the return value, the amount and the notice together, as a false result has two forms:
// with a notice under the equivalence surcharge, and without one for an activity whose turnover is
// not read.
TEST_P(Lectores184, CifraDeNegociosDeModulos)
{
    rama(1, 3, 3, 2, "N");   // business, modules, simplified VAT
    rama(2, 2, 3, 3, "N");   // agrarian, equivalence surcharge
    rama(3, 2, 3, 2, "N");   // agrarian, simplified VAT
    rama(4, 1, 3, 2, "N");   // professional: no turnover read
    rama(5, 2, 3, 3, "N");   // agrarian, equivalence surcharge, its line without mark
    auto cen = [](int c) { return QVariantMap{{QStringLiteral("dia_cen"), c}}; };
    apunte(QStringLiteral("47700000"), QStringLiteral("70000000"), 1500, 0, cen(1));
    apunte(QStringLiteral("47700000"), QStringLiteral("75000000"), 99, 0, cen(1));   // not a sale
    QVariantMap agrario = cen(2);
    agrario.insert(QStringLiteral("dia_intra"), QStringLiteral("N"));
    // The agrarian lines carry contra account 10000000, outside the sales accounts. The 500
    // expected for activity 3 shows that such lines count there, while for activity 1 the line
    // with 75000000 does not.
    apunte(QStringLiteral("47700000"), QStringLiteral("10000000"), 700, 0, agrario);
    apunte(QStringLiteral("47700000"), QStringLiteral("10000000"), 800, 0, cen(5));
    // Activity 3: 400 under "N" and 100 without mark (Null, read as empty), not the 100 under "F".
    for (const char *intra : {"N", "F", ""}) {
        // A fresh copy for each pass keeps the mark of one line from passing to the next;
        // otherwise the last line would carry "F" instead of no mark.
        QVariantMap m = cen(3);
        if (*intra)
            m.insert(QStringLiteral("dia_intra"), QString::fromLatin1(intra));
        apunte(QStringLiteral("47700000"), QStringLiteral("10000000"), *intra == 'N' ? 400 : 100, 0, m);
    }
    const QString catalogo = EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), 5);
    const struct {
        int cod;
        bool leida;
        double importe;
        bool aviso;
    } casos[] = {{1, true, 1500, false}, {2, false, 0, true}, {3, true, 500, false}, {4, false, 0, false},
                 {5, false, 0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cod);
        const Recordset r = fila(QStringLiteral("SELECT * FROM ramas WHERE ram_cod = %1").arg(c.cod));
        // The -1 and the "x" must both be gone after the call: even when it returns false, the
        // reader sets the amount to 0 and replaces the notice, with an empty text if there is
        // nothing to tell.
        double importe = -1;
        QString aviso = QStringLiteral("x");
        EXPECT_EQ(Gen184::CifraNegociosIndices(r, importe, catalogo, aviso), c.leida);
        EXPECT_DOUBLE_EQ(importe, c.importe);
        EXPECT_EQ(aviso.toStdString(),
                  c.aviso ? "(C).-Actividad de índices en recargo de equivalencia. Debe imputar cifra de negocios manualmente.\r\n"
                            "O bien revisar la cantidad imputada por el programa en la pestaña `Datos de la entidad´"
                          : "");
    }
}

TEST_P(Lectores184, ResultadosDeUnaEmpresaDeContabilidad)
{
    // Replaces the application and company chosen by SetUp. The lines below go to this company's
    // journal through the local c, so apunte and its shortcuts, which write to diario, are of no
    // use in this test.
    arranca(QStringLiteral("C"));
    Mmain::Valores().EmpresaActual = 9;
    Mmain::Valores().DigitosCuenta = 8;
    CreaDiarioActualizado(modelos(), QLatin1Char('C'), 9);
    const QString c = db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), 9));
    // Masks "62" and "621" overlap on purpose, and "62" has the lower order although "621" is the
    // more exact match; this is what the GtosPer1 check rests on.
    for (const auto &m : {std::make_tuple("I", "7", 1), std::make_tuple("G", "62", 7), std::make_tuple("G", "631", 20),
                          std::make_tuple("G", "621", 10)})
        InsertaFila(zavoruzadi(), QStringLiteral("mascarasconta2019"),
                    {{QStringLiteral("tit"), QStringLiteral("T")}, {QStringLiteral("ctas"), QString::fromLatin1(std::get<1>(m))},
                     {QStringLiteral("orden"), std::get<2>(m)}, {QStringLiteral("tipmas"), QStringLiteral("R")},
                     {QStringLiteral("grup1"), QString::fromLatin1(std::get<0>(m))}, {QStringLiteral("emp"), 9}});
    int n = 0;
    // Unlike apunte, it puts the account itself in dia_cuent with its debit or credit, because the
    // accounting reader works from the balances of accounts 6 and 7 and not from VAT lines.
    auto linea = [&](const char *cuenta, double debe, double haber, const char *clave = "", const char *cl190 = "") {
        InsertaFila(c, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++n}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_cuent"), QString::fromLatin1(cuenta)}, {QStringLiteral("dia_debe"), debe},
                     {QStringLiteral("dia_haber"), haber}, {QStringLiteral("dia_cen"), 1}, {QStringLiteral("dia_fecha"), QDate(2021, 7, 1)},
                     {QStringLiteral("dia_t_dia"), QStringLiteral("N")}, {QStringLiteral("dia_clregesp"), QString::fromLatin1(clave)},
                     {QStringLiteral("dia_cl190"), QString::fromLatin1(cl190)}});
    };
    linea("75200000", 0, 1000, "12");   // a lease under key 12
    linea("70500000", 0, 500);
    linea("62100000", 70, 0, "12");     // the property's repairs: taken whatever the key
    linea("63100000", 30, 0);
    linea("62900000", 5, 0);
    linea("66900000", 9, 0);            // no mask: not computable
    linea("47300000", 11, 0, "", "A");
    linea("47300000", 13, 0, "", "E");
    linea("47300000", 17, 0, "", "G");
    linea("70000000", 0, 400);
    // It differs from the other lines by dia_t_dia "C" instead of "N". If its 900 debit were set
    // against the 500 + 400 credited, the income without the lease would drop from 900 to 0.
    InsertaFila(c, QStringLiteral("diario"),   // a closing entry: left out
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), 99}, {QStringLiteral("dia_cuent"), QStringLiteral("70500000")},
                 {QStringLiteral("dia_debe"), 900}, {QStringLiteral("dia_haber"), 0}, {QStringLiteral("dia_cen"), 1},
                 {QStringLiteral("dia_fecha"), QDate(2021, 12, 31)}, {QStringLiteral("dia_t_dia"), QStringLiteral("C")}});
    // Both passes read the same journal, and only the flag changes: true brings in the 1,000 of
    // the lease. The outputs are declared inside the loop so the second pass starts clean.
    for (const bool arrendamientos : {false, true}) {
        SCOPED_TRACE(arrendamientos);
        DesgloseActividad d;
        double i = -1, g = -1, neto = -1, w98 = 0, w99 = 0, w = -1, u = -1;
        Gen184::ResultadosContabilidad(9, arrendamientos, d, i, g, neto, w98, w99, w, u);
        // Income 500 + 400 (and the lease's 1,000 when the company has no rental
        // activity); expenses 70 + 30 + 5; withholdings 11 leases, 13 activities, 17 others.
        const double ingresos = arrendamientos ? 1900 : 900;
        EXPECT_DOUBLE_EQ(i, ingresos);
        EXPECT_DOUBLE_EQ(g, 105);
        EXPECT_DOUBLE_EQ(neto, ingresos - 105);
        EXPECT_DOUBLE_EQ(w98, 11);
        EXPECT_DOUBLE_EQ(w99, 13);
        EXPECT_DOUBLE_EQ(w, 17);
        // The 9 of account 66900000, which no mask covers, is returned apart and is not in the 105
        // of expenses.
        EXPECT_DOUBLE_EQ(u, 9);
        // Mask "7" has order 1 and takes in accounts 752, 705 and 700 alike, so PJ1 equals the
        // whole income in both passes.
        EXPECT_DOUBLE_EQ(d.PJ1, ingresos);
        // The first mask in order takes a line: 621 and 629 go to "62" (order 7), before "621".
        EXPECT_DOUBLE_EQ(d.GtosPer1, 70 + 5);
        EXPECT_DOUBLE_EQ(d.OGtos3, 30);
    }
}

// Runs each test of the fixture once for every database engine in motores(), with NombreMotor
// giving the suffix that tells the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, Lectores184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
