// Agrarian module figures of an entity's activities: the activities, the work table
// of income per account, and the reduced net yield through the footer.

#include "data/qvarcom.h"
#include "data/recordset.h"
#include "modules/base_modulos.h"
#include "modules/modcomkexren.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

// Covers the binary rounding of doubles and nothing more; a difference of one cent still fails.
constexpr double kEps = 1e-9;
// One name serves for all the tests, since IngresosPorCultivo rebuilds the table on every call.
const QString kTabla = QStringLiteral("BeneImpPRUEBA");
const QDate kDesde(2021, 1, 1), kHasta(2021, 12, 31);

// Gives the tests company 50 with its journal catalog, and writers for the rows the agrarian
// calculation reads. The activities go to the common company catalog; accounts, indices, lines and
// amortisations go to the journal.
class Agrario : public PruebaModulos {
protected:
    void SetUp() override
    {
        // The parent builds base, so it must run before anything here uses it.
        PruebaModulos::SetUp();
        base->empresa(50, QStringLiteral("12345678Z"));
        // The first call also creates the journal catalog. The writers for accounts, indices and
        // amortisations insert into it without creating it, so this has to come before them.
        diario = base->diario(50);
    }

    void activa(int cod, const QVariantMap &campos = {})
    {
        // These values lie over the defaults of base->actividad, which would write type 3, and
        // campos lies over both. A test therefore names just the fields it is about.
        QVariantMap f{{QStringLiteral("ram_tip"), 2}, {QStringLiteral("ram_rgi"), 2}, {QStringLiteral("ram_cla"), 1},
                      {QStringLiteral("ram_mprodaj"), QStringLiteral("N")}, {QStringLiteral("ram_piensos"), 0.0},
                      {QStringLiteral("ram_agreco"), QStringLiteral("N")}, {QStringLiteral("ram_actreg"), QStringLiteral("N")},
                      {QStringLiteral("ram_actfor"), QStringLiteral("N")}, {QStringLiteral("ram_joagr"), QStringLiteral("N")},
                      {QStringLiteral("ram_pasa"), 0.0}, {QStringLiteral("ram_pac"), QStringLiteral("N")}};
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            f[it.key()] = it.value();
        base->actividad(50, cod, 0, f);
    }

    // Income on an account without a row here is left out of the work table, so a test must call
    // this for every account it wants counted. The class letter comes back as claagr.
    void cuenta(const QString &cta, const QString &claAgr, const QString &regadio = QStringLiteral("N"),
                const QString &ecologica = QStringLiteral("N"))
    {
        base->inserta(catDiario(), QStringLiteral("mayor"),
                      {{QStringLiteral("may_cuenta"), cta}, {QStringLiteral("may_titulo"), QStringLiteral("CUENTA ") + cta},
                       {QStringLiteral("may_claagr"), claAgr}, {QStringLiteral("may_regadio"), regadio},
                       {QStringLiteral("may_ecologica"), ecologica}});
    }
    // The index belongs to an account and a year, and is a fraction: 0.13 on an income of 10,000
    // gives a quota of 1,300.
    void indice(const QString &cta, double porcen, int ano = 2021)
    {
        base->inserta(catDiario(), QStringLiteral("coerenta"),
                      {{QStringLiteral("ejer"), ano}, {QStringLiteral("coe_cuenta"), cta}, {QStringLiteral("coe_pivaren"), porcen}});
    }
    // The income account goes in as the contra account of the line; the line's own account is
    // 47700012. The trailing underscore keeps the parameter from hiding the fixture's base.
    void ingreso(int act, const QString &cta, double base_, const QDate &fecha = QDate(2021, 6, 1), double haber = 0)
    {
        base->linea(50, act, fecha, QStringLiteral("47700012"), cta,
                    {{QStringLiteral("dia_basei"), base_}, {QStringLiteral("dia_haber"), haber}});
    }
    // The default arguments describe a row that counts. The last three and the date let a test
    // write rows that must be left out.
    void amortizacion(int act, double importe, int renta, const QDate &fecha = QDate(2021, 12, 31),
                      const QString &eco = QStringLiteral("N"), int cla = 0, const QString &invSub = QStringLiteral("I"))
    {
        base->inserta(catDiario(), QStringLiteral("amortiza"),
                      {{QStringLiteral("amo_cen"), act}, {QStringLiteral("amo_fec"), fecha}, {QStringLiteral("amo_ctable"), importe},
                       {QStringLiteral("amo_renta"), renta}, {QStringLiteral("amo_eco"), eco}, {QStringLiteral("amo_cla"), cla},
                       {QStringLiteral("amo_invsub"), invSub}});
    }
    // The bare catalog name, as base->inserta adds the server to it. The member diario is the full
    // connection and is for opening recordsets.
    QString catDiario() const { return EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), 50); }

    // Activity 1 of class 1: income 10,000 at 0.13 (group 1), 5,000 at 0.26 (group 3),
    // 1,000 at 0.37 on an account of no group, 2,000 on an account without index (group 1,
    // 0.001); amortisation 200 of group 1, 100 of group 3, 50 of group 7 (no income);
    // extraordinary expenses 120 + 80.
    void ejemplo()
    {
        activa(1);
        cuenta(QStringLiteral("10100001"), QStringLiteral("E"));
        cuenta(QStringLiteral("10200001"), QStringLiteral("P"));
        cuenta(QStringLiteral("10400001"), QStringLiteral("X"));
        cuenta(QStringLiteral("11500001"), QStringLiteral("X"));
        indice(QStringLiteral("10100001"), 0.13);
        indice(QStringLiteral("10200001"), 0.26);
        indice(QStringLiteral("11500001"), 0.37);
        indice(QStringLiteral("10400001"), 0.50, 2020);   // another year's index
        ingreso(1, QStringLiteral("10100001"), 6000);
        // A second line on the same account: the work table adds both into one row of 10,000.
        ingreso(1, QStringLiteral("10100001"), 4000, QDate(2021, 11, 2));
        ingreso(1, QStringLiteral("10200001"), 5000);
        ingreso(1, QStringLiteral("11500001"), 1000);
        ingreso(1, QStringLiteral("10400001"), 2000);
        ingreso(1, QStringLiteral("10900001"), 500);                     // no ledger account
        ingreso(2, QStringLiteral("10100001"), 99999);                   // another activity
        ingreso(1, QStringLiteral("10100001"), 99999, QDate(2020, 6, 1)); // another year
        // The code in amo_renta is not the group number: 4 is added to Tamoot, which is taken from
        // group 1, and 1 to Tamotp, taken from group 3.
        amortizacion(1, 200, 4, QDate(2021, 6, 30));
        amortizacion(1, 100, 1);
        amortizacion(1, 50, 7);
        // Each of the three rows of 999 differs from a counted one in one point: the S mark, the
        // date in 2020 or class 1. If one slipped in, Tamoot would no longer be 200.
        amortizacion(1, 999, 4, QDate(2021, 6, 30), QStringLiteral("N"), 0, QStringLiteral("S"));
        amortizacion(1, 999, 4, QDate(2020, 12, 31));
        amortizacion(1, 999, 4, QDate(2021, 6, 30), QStringLiteral("N"), 1);
        // The expenses count with either value of dia_renta, 1 here and 2 on the next line, and
        // reach GastosExtra as 200.
        base->linea(50, 1, QDate(2021, 3, 1), QStringLiteral("65100000"), QString(),
                    {{QStringLiteral("dia_debe"), 120.0}, {QStringLiteral("dia_renta"), QStringLiteral("1")}});
        base->linea(50, 1, QDate(2021, 4, 1), QStringLiteral("65100001"), QString(),
                    {{QStringLiteral("dia_debe"), 80.0}, {QStringLiteral("dia_renta"), QStringLiteral("2")}});
    }

    double rendimiento(ModComKEXRen &m, int cod, int clase, bool pac)
    {
        return rendimientoAgrario(m, cod, clase, pac, kTabla, diario);
    }

    // Every call gives a new engine, so its accumulators hold nothing from an earlier calculation.
    ModComKEXRen motor() const { return ModComKEXRen(50, base->conexiones(), Edition(2021)); }
    QString diario;
};

TEST_P(Agrario, TablaDeIngresosPorCuenta)
{
    ejemplo();
    motor().IngresosPorCultivo(1, kDesde, kHasta, 2, kTabla, false);
    Recordset t;
    // The rows are compared by position below, so the order by account is needed.
    ModSQL::AbreRs(t, QStringLiteral("SELECT cta, imp, porcen, cuota, claagr FROM ") + kTabla + QStringLiteral(" ORDER BY cta"),
                   0, diario);
    struct Fila { const char *cta; double imp, porcen, cuota; };
    // 10900001 has no row because it lacks a ledger account. 10400001 keeps its 2,000 of income
    // with index and quota 0, since its 0.50 belongs to 2020.
    const Fila esperado[] = {{"10100001", 10000, 0.13, 1300}, {"10200001", 5000, 0.26, 1300},
                             {"10400001", 2000, 0, 0}, {"11500001", 1000, 0.37, 370}};
    ASSERT_EQ(t.RecordCount(), 4);
    for (const Fila &f : esperado) {
        EXPECT_EQ(QvaRCom::NuloACadena(t[QStringLiteral("cta")]), QString::fromLatin1(f.cta));
        EXPECT_NEAR(t[QStringLiteral("imp")].aNumero(), f.imp, kEps) << f.cta;
        EXPECT_NEAR(t[QStringLiteral("porcen")].aNumero(), f.porcen, kEps) << f.cta;
        EXPECT_NEAR(t[QStringLiteral("cuota")].aNumero(), f.cuota, kEps) << f.cta;
        t.MoveNext();
    }

    // A fixed index of 0.56 for every account; rebuilt from scratch.
    motor().IngresosPorCultivo(1, kDesde, kHasta, 2, kTabla, true);
    ModSQL::AbreRs(t, QStringLiteral("SELECT cta, porcen, cuota FROM ") + kTabla + QStringLiteral(" ORDER BY cta"), 0, diario);
    // Still four rows and not eight, which shows that the second call replaced the first table.
    ASSERT_EQ(t.RecordCount(), 4);
    EXPECT_NEAR(t[QStringLiteral("porcen")].aNumero(), 0.56, kEps);
    // The first row is account 10100001: 10,000 × 0.56 = 5,600.
    EXPECT_NEAR(t[QStringLiteral("cuota")].aNumero(), 5600, kEps);

    // VAT regime 3: the income adds the credit and takes off the debit of the lines.
    activa(3, {{QStringLiteral("ram_rgi"), 3}});
    ingreso(3, QStringLiteral("10100001"), 1000, QDate(2021, 6, 1), 120);
    motor().IngresosPorCultivo(3, kDesde, kHasta, 3, kTabla, false);
    ModSQL::AbreRs(t, QStringLiteral("SELECT imp FROM ") + kTabla, 0, diario);
    // The rows of activity 1 are gone: the table holds one activity at a time.
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_NEAR(t[QStringLiteral("imp")].aNumero(), 1120, kEps);
}

// The example through the footer.
//   Sum of quotas 1,300 + 1,300 + 0 + 370 = 2,970; group 1: 1,300.001, group 3: 1,300.
//   Amortisation 200 + 100 (group 7's 50 cleared): 2,670 asks the 0.90 question.
//   No: 1,100.001 + 1,200 = 2,300; 20 % 460; 1,840 − 200 of expenses = 1,640.
//   Yes: 2,300 × 0.9 = 2,070; 20 % 414; 1,656 − 200 = 1,456.
TEST_P(Agrario, RendimientoDeLaActividad)
{
    ejemplo();
    struct Caso { int respuesta; double rdto; };
    for (const Caso &c : {Caso{ComunI::vbNo, 1640}, Caso{ComunI::vbYes, 1456}}) {
        Guion g;
        // The answer must be in place before the calculation, which asks its question in the
        // middle of the run.
        g.responde(c.respuesta);
        ModComKEXRen m = motor();
        EXPECT_NEAR(rendimiento(m, 1, 1, false), c.rdto, kEps);
        // ASSERT stops the test here if nothing was shown; the next line would otherwise read
        // beyond the list.
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).texto, QStringLiteral("Aplicamos coeficiente 0.90 por rdto.neto minorado < 9.447,91"));
        EXPECT_DOUBLE_EQ(m.Acumulados.Tamoot, 200);
        EXPECT_DOUBLE_EQ(m.Acumulados.Tamotp, 100);
        // The accumulator keeps the 50 of group 7 although the yield leaves it out: the clearing
        // does not touch this figure.
        EXPECT_DOUBLE_EQ(m.Acumulados.TamotaR, 50);
        EXPECT_DOUBLE_EQ(m.Acumulados.GastosExtra, 200);
    }
}

// PAC: every account at 0.56. Quotas 5,600 + 2,800 + 1,120 + 560 = 10,080, above the
// threshold (no question); group 1: 5,600 + 1,120 − 200, group 3: 2,800 − 100:
// 9,220; 20 % 1,844; 7,376 − 200 = 7,176.
TEST_P(Agrario, IndiceFijoDeLaPac)
{
    ejemplo();
    Guion g;
    ModComKEXRen m = motor();
    EXPECT_NEAR(rendimiento(m, 1, 1, true), 7176, kEps);
    // After the 300 of amortisation the sum is 9,780, still above the 9,447.91 named in the
    // question.
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// An account without an index for the year still marks its group as having income:
// group 2 keeps its amortisation of 30. 40,000 × 0.5 = 20,000 − 29.999 = 19,970;
// 20 % 3,994 → 15,976.
TEST_P(Agrario, CuentaSinIndiceConservaLaAmortizacionDeSuGrupo)
{
    activa(1);
    cuenta(QStringLiteral("10100001"), QStringLiteral("E"));
    // No index is written for this account, so its quota in the work table is 0 and only the 0.001
    // shows that the group had income.
    cuenta(QStringLiteral("10305001"), QStringLiteral("X"));
    indice(QStringLiteral("10100001"), 0.5);
    ingreso(1, QStringLiteral("10100001"), 40000);
    ingreso(1, QStringLiteral("10305001"), 2000);
    // The code 3 in amo_renta leads to Tamoav, the amortisation of group 2. Without the 0.001 the
    // 30 would be cleared, as happens to group 7 in the example, and the yield would be 16,000
    // instead of 15,976.
    amortizacion(1, 30, 3);
    Guion g;
    ModComKEXRen m = motor();
    EXPECT_NEAR(rendimiento(m, 1, 1, false), 15976, kEps);
    EXPECT_DOUBLE_EQ(m.Acumulados.Tamoav, 30);
}

// An account beginning 10701 is forest income for classes 2, 8 and 9 (here × 0.80 of a
// forest activity: 16,000 − 20 %), group 1 income for the others (20,000 − 20 %).
TEST_P(Agrario, CuentaForestalSegunLaClase)
{
    // Both activities have the forest mark and the same income; they differ in the class, 9 here
    // and the default 1 on the next line.
    activa(1, {{QStringLiteral("ram_cla"), 9}, {QStringLiteral("ram_actfor"), QStringLiteral("S")}});
    activa(2, {{QStringLiteral("ram_actfor"), QStringLiteral("S")}});
    cuenta(QStringLiteral("10701001"), QStringLiteral("X"));
    indice(QStringLiteral("10701001"), 0.5);
    ingreso(1, QStringLiteral("10701001"), 40000);
    ingreso(2, QStringLiteral("10701001"), 40000);
    Guion g;
    ModComKEXRen m = motor();
    // 40,000 × 0.5 = 20,000; × 0.80 = 16,000; less 20 % of 3,200 leaves 12,800.
    EXPECT_NEAR(rendimiento(m, 1, 9, false), 12800, kEps);
    EXPECT_DOUBLE_EQ(m.Acumulados.IndForestal, 0.8);
    EXPECT_NEAR(rendimiento(m, 2, 1, false), 16000, kEps);
    // The engine is the same one, so this also shows that the 0.8 of the first activity does not
    // carry over into the second.
    EXPECT_DOUBLE_EQ(m.Acumulados.IndForestal, 0);
}

TEST_P(Agrario, ClaseSeisNoLeeAmortizaciones)
{
    // The activity's own row says class 1; the test passes 6 to the calculation, and that argument
    // is the one that counts.
    ejemplo();
    Guion g;
    ModComKEXRen m = motor();
    // 1,300.001 + 1,300 = 2,600; class 6 is not asked; 20 % 520; 2,080 − 200.
    EXPECT_NEAR(rendimiento(m, 1, 6, false), 1880, kEps);
    // The example has 200 for this figure. Zero means that the rows were not read at all, unlike
    // an amortisation that is read and then cleared from the yield.
    EXPECT_DOUBLE_EQ(m.Acumulados.Tamoot, 0);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Agrario, IndicesDeLaActividad)
{
    // Class 1 with external means, feed, salaried staff 0.855 (rounded 0.86), irrigation,
    // young farmer; every index from the activity's data.
    activa(1, {{QStringLiteral("ram_mprodaj"), QStringLiteral("S")}, {QStringLiteral("ram_piensos"), 2.0},
               {QStringLiteral("ram_pasa"), 0.855}, {QStringLiteral("ram_actreg"), QStringLiteral("S")},
               {QStringLiteral("ram_porreg"), 30.0}, {QStringLiteral("ram_joagr"), QStringLiteral("S")},
               {QStringLiteral("ram_agreco"), QStringLiteral("S")}, {QStringLiteral("ram_actfor"), QStringLiteral("S")}});
    // This activity has no income. It is here to bring the number of agrarian activities to two,
    // on which the young farmer's reduction below depends.
    activa(2);
    cuenta(QStringLiteral("10100001"), QStringLiteral("E"));
    indice(QStringLiteral("10100001"), 0.5);
    ingreso(1, QStringLiteral("10100001"), 40000);
    Guion g;
    ModComKEXRen m = motor();
    // The returned yield is not used here; the checks read the accumulators that the call leaves
    // in the engine.
    rendimiento(m, 1, 1, false);
    const AcumuladosAgrarios &a = m.Acumulados;
    EXPECT_DOUBLE_EQ(a.IndPAjenos, 0.75);
    EXPECT_DOUBLE_EQ(a.IndPiensos, 2);
    // The index is filled from the activity even though the account has no ecological mark and the
    // yield below does not apply it.
    EXPECT_DOUBLE_EQ(a.IndEcologica, 0.95);
    EXPECT_DOUBLE_EQ(a.IndRegadio, 0.8);
    EXPECT_DOUBLE_EQ(a.IndForestal, 0);     // not a forest class
    // This one is a percentage, not a factor: 25 % of 10,320 is 2,580.
    EXPECT_DOUBLE_EQ(a.IndJovAgri, 25);
    EXPECT_DOUBLE_EQ(a.IndAsal, 0.86);
    EXPECT_DOUBLE_EQ(a.IndArren, 0);
    EXPECT_TRUE(a.ActividadRegadio);
    EXPECT_DOUBLE_EQ(a.PorTieReg, 30);
    // Income 20,000 of group 1 (not ecological: the account has no mark):
    // 20,000 × 0.86 × 0.75 = 12,900; 20 % 2,580; 10,320 less 25 % (two agrarian activities).
    EXPECT_NEAR(a.RdtoAgrario, 10320 - 2580, kEps);
}

TEST_P(Agrario, ActividadesAgrariasYSuRecorrido)
{
    activa(1);
    activa(3);
    activa(5);
    // The gap that this activity leaves between 3 and 5 is used below to see that stepping forward
    // skips it.
    activa(4, {{QStringLiteral("ram_baj"), QDate(2020, 12, 31)}});   // ended before the year
    activa(6, {{QStringLiteral("ram_baj"), QDate(2021, 6, 30)}});    // ends during the year
    activa(7, {{QStringLiteral("ram_rgi"), 1}});
    // Activities 7 and 8 each differ from a listed one in a single field: regime 1 in the former,
    // type 3 in the latter.
    activa(8, {{QStringLiteral("ram_tip"), 3}});
    base->actividad(51, 1, 0, {{QStringLiteral("ram_tip"), 2}});      // another company
    const ModComKEXRen m = motor();
    // Walks the recordset to its end, so it must be opened again before every use.
    const auto codigos = [](Recordset &rs) {
        QList<int> l;
        for (; !rs.Eof(); rs.MoveNext())
            l << int(rs[QStringLiteral("act")].aNumero());
        return l;
    };
    Recordset rs;
    // The last argument as true gives the whole list within the range of codes; false gives a
    // single row found from the code in the second argument.
    m.AbreActividadesAgrarias(rs, 0, true, false, 1, 99, kDesde, true);
    EXPECT_EQ(codigos(rs), QList<int>({1, 3, 5, 6}));
    // There is no activity 2, so the step from it lands on 3.
    m.AbreActividadesAgrarias(rs, 2, true, true, 1, 99, kDesde, false);
    EXPECT_EQ(codigos(rs), QList<int>({3}));
    m.AbreActividadesAgrarias(rs, 3, true, false, 1, 99, kDesde, false);
    EXPECT_EQ(codigos(rs), QList<int>({5}));
    // From 3 backwards the neighbour is 1; the call before went forwards and passed over 4 to
    // reach 5.
    m.AbreActividadesAgrarias(rs, 3, false, false, 1, 99, kDesde, false);
    EXPECT_EQ(codigos(rs), QList<int>({1}));
    m.AbreActividadesAgrarias(rs, 3, false, true, 1, 99, kDesde, false);
    EXPECT_EQ(codigos(rs), QList<int>({6}));
    // The range holds nothing but activity 4, which ended the day before kDesde, so even the whole
    // list is empty.
    m.AbreActividadesAgrarias(rs, 4, false, false, 4, 4, kDesde, true);
    EXPECT_TRUE(rs.Eof());
    // Ended activities count too.
    EXPECT_EQ(m.CuentaActividadesAgrarias(), 5);
}

TEST_P(Agrario, SinIngresosNoSeCalcula)
{
    activa(1);
    amortizacion(1, 500, 4);
    base->linea(50, 1, QDate(2021, 3, 1), QStringLiteral("65100000"), QString(), {{QStringLiteral("dia_debe"), 120.0}});
    Guion g;
    ModComKEXRen m = motor();
    // The work table is empty, so rendimientoAgrario returns before the calculation. Otherwise the
    // amortisation and expenses with no income would have given a negative yield.
    EXPECT_DOUBLE_EQ(rendimiento(m, 1, 1, false), 0);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, Agrario, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
