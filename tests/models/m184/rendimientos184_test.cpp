// Yields of the 184 lines: the real-estate carry-forward (oldest year first, interest
// before repairs, the oldest year's excess lost), the deductible amortisation by days
// let, criterion and percentage (366 days in a leap fiscal year), the pending amounts
// loaded from the property's yearly data, and the activity totals with the 5 % of the
// simplified regime.

#include "models/m184/entorno184.h"

namespace {

using C = Cls184;

// Empty on purpose: TEST_P needs a class with the suite's name to take the engine parameter.
class Rendimientos184 : public Entorno184 {};

// In inter and gtos, index 0 is the oldest year and index 3 the latest before the current one,
// whose own amounts are intereses and gtosRepar.
struct Arrastre {
    const char *caso;
    double ingresos, inter[4], gtos[4], intereses, gtosRepar;
    double apli[10];        // ApliInter1, ApliGtosRep1, ... ApliInter5, ApliGtosRep5
    // Year 1 has no slot here: what the income does not cover of it is dropped. Year 5 is the
    // current year.
    double pend[8];         // PendInter2, PendGtosRep2, ... PendInter5, PendGtosRep5
    // The amounts of earlier years that were applied, interest and repairs apart, and then the net
    // yield.
    double antI, antG, rdto;
};

TEST_P(Rendimientos184, ArrastreDeInteresesYReparaciones)
{
    // First case: 1000 covers 300 and 200 of year 1, then 400 of year 2, and the last 100 goes to
    // that year's repairs of 300, leaving 200 pending there and the current 100 and 50 untouched.
    // In the last case the -40 stays pending and does not raise the income: 500 - 100 - 100 = 300.
    const Arrastre casos[] = {
        {"se aplican por antiguedad", 1000, {300, 400, 0, 0}, {200, 300, 0, 0}, 100, 50,
         {300, 200, 400, 100, 0, 0, 0, 0, 0, 0}, {0, 200, 0, 0, 0, 0, 100, 50}, 700, 300, 0},
        {"sin ingresos se pierde el primer ano", 0, {500, 80, 0, 0}, {0, 0, 0, 0}, 0, 0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {80, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"importe igual al resto", 300, {0, 0, 0, 300}, {0, 0, 0, 10}, 20, 0,
         {0, 0, 0, 0, 0, 0, 300, 0, 0, 0}, {0, 0, 0, 0, 0, 10, 20, 0}, 300, 0, 0},
        {"negativo no se aplica", 500, {0, -40, 0, 0}, {0, 0, 0, 0}, 100, 100,
         {0, 0, 0, 0, 0, 0, 0, 0, 100, 100}, {-40, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 300},
    };
    for (const Arrastre &k : casos) {
        C c;
        c.CriterioAmor = 2;
        c.Ingresos = k.ingresos;
        c.Inter1 = k.inter[0]; c.Inter2 = k.inter[1]; c.Inter3 = k.inter[2]; c.Inter4 = k.inter[3];
        c.GtosRep1 = k.gtos[0]; c.GtosRep2 = k.gtos[1]; c.GtosRep3 = k.gtos[2]; c.GtosRep4 = k.gtos[3];
        c.Intereses = k.intereses;
        c.GtosRepar = k.gtosRepar;
        // With false the amounts set by hand above are used; with true they would be loaded from
        // the property's row.
        c.CalculaRdtoInmueble(false);
        // Both arrays must keep the order of the table's columns: even positions hold interest,
        // odd ones repairs, so index 3 is the repairs of year 2 in apli and of year 3 in pend.
        const double apli[] = {c.ApliInter1, c.ApliGtosRep1, c.ApliInter2, c.ApliGtosRep2, c.ApliInter3,
                               c.ApliGtosRep3, c.ApliInter4, c.ApliGtosRep4, c.ApliInter5, c.ApliGtosRep5};
        const double pend[] = {c.PendInter2, c.PendGtosRep2, c.PendInter3, c.PendGtosRep3,
                               c.PendInter4, c.PendGtosRep4, c.PendInter5, c.PendGtosRep5};
        for (int i = 0; i < 10; ++i)
            EXPECT_DOUBLE_EQ(apli[i], k.apli[i]) << k.caso << " aplicado " << i;
        for (int i = 0; i < 8; ++i)
            EXPECT_DOUBLE_EQ(pend[i], k.pend[i]) << k.caso << " pendiente " << i;
        // The first case gives 300 + 400 = 700 of interest and 200 + 100 = 300 of repairs; the
        // current year is not in these sums.
        EXPECT_DOUBLE_EQ(c.IPdteDedAntI, k.antI) << k.caso;
        EXPECT_DOUBLE_EQ(c.IPdteDedAntG, k.antG) << k.caso;
        EXPECT_DOUBLE_EQ(c.IApliEjerI, c.ApliInter5) << k.caso;
        EXPECT_DOUBLE_EQ(c.IPdteDedEjerG, c.PendGtosRep5) << k.caso;
        EXPECT_DOUBLE_EQ(c.RdtoNeto, k.rdto) << k.caso;
    }
}

TEST_P(Rendimientos184, AmortizacionDeducible)
{
    // Days let 73 of 1,000 accounted: 200.00 in 2021 (365 days), 199.45 in the leap
    // year 2020; half of it at 50 %; nothing without a row or with an empty percentage;
    // all of it under criterion 2.
    const QString nif = QStringLiteral("E00000009");
    datosInmueble(QStringLiteral("R100"), nif, {{QStringLiteral("porcenamor"), 100}, {QStringLiteral("dias5"), 73}});
    datosInmueble(QStringLiteral("R50"), nif, {{QStringLiteral("porcenamor"), 50}, {QStringLiteral("dias5"), 73}});
    datosInmueble(QStringLiteral("RVACIO"), nif, {{QStringLiteral("dias5"), 73}});
    // The same reference needs a row for 2020 too, as the percentage is looked up by fiscal year.
    datosInmueble(QStringLiteral("R100"), nif, {{QStringLiteral("porcenamor"), 100}, {QStringLiteral("dias5"), 73}}, 2020);
    const struct { const char *ref; int ano, criterio; double inm, mue; } casos[] = {
        {"R100", 2021, 1, 200.00, 20.00},
        {"R100", 2020, 1, 199.45, 19.95},
        {"R50", 2021, 1, 100.00, 10.00},
        {"RVACIO", 2021, 1, 0, 0},
        {"NINGUNA", 2021, 1, 0, 0},
        {"R50", 2021, 2, 1000, 100},
    };
    for (const auto &k : casos) {
        C c(Edition(k.ano));
        c.Ano = k.ano;
        c.CifE = nif;
        c.RefCat = QString::fromLatin1(k.ref);
        c.DiasArrend = 73;
        c.CriterioAmor = k.criterio;
        c.AmoInmCont = 1000;
        c.AmoMueCont = 100;
        c.Ingresos = 5000;
        c.TributosRT = 10;
        c.CalculaRdtoInmueble(false);
        // The tight tolerance also checks the rounding to cents: 1000 * 73 / 366 is 199.4536, and
        // 199.45 is expected.
        EXPECT_NEAR(c.AmoInmDed, k.inm, 1e-9) << k.ref << " " << k.ano;
        EXPECT_NEAR(c.AmoMueDed, k.mue, 1e-9) << k.ref << " " << k.ano;
        // Only the deductible part counts as an expense: for R100 in 2021, 10 + 200 + 20 = 230,
        // which leaves a yield of 4770.
        EXPECT_NEAR(c.Gastos, 10 + k.inm + k.mue, 1e-9) << k.ref;
        EXPECT_NEAR(c.RdtoNeto, 5000 - c.Gastos, 1e-9) << k.ref;
    }
}

TEST_P(Rendimientos184, PendientesCargadosDelInmueble)
{
    datosInmueble(QStringLiteral("R1"), QStringLiteral("E00000009"),
                  {{QStringLiteral("dias5"), 200}, {QStringLiteral("criterioamortizacion"), 2}, {QStringLiteral("intereses1"), 11},
                   {QStringLiteral("intereses4"), 14}, {QStringLiteral("gastos2"), 22}, {QStringLiteral("porcenamor"), 100}});
    datosInmueble(QStringLiteral("R2"), QStringLiteral("E00000009"), {{QStringLiteral("criterioamortizacion"), 0}});
    C c;
    c.Ano = 2021;
    c.CifE = QStringLiteral("E00000009");
    c.RefCat = QStringLiteral("R1");
    c.Ingresos = 1000;
    c.AmoInmCont = 365;
    c.CalculaRdtoInmueble(true);
    EXPECT_EQ(c.DiasArrend, 200);
    EXPECT_EQ(c.CriterioAmor, 2);
    EXPECT_DOUBLE_EQ(c.Inter1, 11);
    EXPECT_DOUBLE_EQ(c.Inter4, 14);
    EXPECT_DOUBLE_EQ(c.GtosRep2, 22);
    // The loaded 11 and 14, both covered by the income of 1000.
    EXPECT_DOUBLE_EQ(c.IPdteDedAntI, 25);
    // The whole 365 shows that the loaded criterion 2 was used: criterion 1 would give 365 * 200 /
    // 365 = 200.
    EXPECT_DOUBLE_EQ(c.AmoInmDed, 365);
    // Criterion 0 is 1; no row leaves the defaults.
    c.RefCat = QStringLiteral("R2");
    // The object still holds the amounts of R1, so this load must clear them: Inter1 goes from 11
    // to 0.
    c.CargaImportesPendientes();
    EXPECT_EQ(c.CriterioAmor, 1);
    EXPECT_DOUBLE_EQ(c.Inter1, 0);
    c.RefCat = QStringLiteral("NINGUNA");
    // A leftover value, so that the 0 expected below proves a reset and not an untouched field.
    c.DiasArrend = 9;
    c.CargaImportesPendientes();
    EXPECT_EQ(c.DiasArrend, 0);
    EXPECT_EQ(c.CriterioAmor, 1);
}

// A plain TEST, since the totals need no database. It has a suite name of its own because
// googletest does not allow one suite to mix fixture classes.
TEST(Rendimientos184Calculo, TotalesDeActividad)
{
    // With 1210, income is 1220 and expenses 220, so R3 is 1000 and, in regime 2 only, R4 is 50.
    // With 200 the yield is -10, and a loss gets no 5 %.
    const struct { const char *regimen; double pj1; double r3, r4; } casos[] = {
        {"2", 1210, 1000, 50}, {"2", 200, -10, 0}, {"1", 1210, 1000, 0}, {"3", 1210, 1000, 0},
    };
    for (const auto &k : casos) {
        C c;
        c.Regimen = QString::fromLatin1(k.regimen);
        c.PJ1 = k.pj1; c.PJ2 = 5; c.PJ3 = 3; c.PJ4 = 2;
        c.GtosPer1 = 100; c.GtosPer2 = 30; c.GtosPer3 = 10;
        c.Adq_Bienes1 = 20; c.Adq_Bienes6 = 5;
        c.OGtos1 = 4; c.OGtos3 = 6; c.OGtos4 = 30; c.OGtos5 = 5;
        c.Tributos2 = 10;
        c.Adq_Bienes = 999;   // totals kept as they are
        c.CalculaRdtoActEco();
        EXPECT_DOUBLE_EQ(c.R1, k.pj1 + 10) << k.regimen;
        EXPECT_DOUBLE_EQ(c.GtosPer, 140);
        // Only 4 + 6: OGtos4 and OGtos5 stay out of this subtotal but do count in R2.
        EXPECT_DOUBLE_EQ(c.OGtos, 10);
        // 140 of staff, 20 + 5 of purchases, 10 of other expenses, 30 + 5 from OGtos4 and OGtos5,
        // and 10 of taxes. The 999 preset in Adq_Bienes is not added.
        EXPECT_DOUBLE_EQ(c.R2, 220);
        // R3 is the yield before the 5 %, so R4 is not subtracted from it.
        EXPECT_DOUBLE_EQ(c.R3, k.r3) << k.regimen;
        EXPECT_DOUBLE_EQ(c.R4, k.r4) << k.regimen;
        EXPECT_DOUBLE_EQ(c.Adq_Bienes, 999);
    }
}

// Runs each TEST_P above once per engine; without it they would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Motores, Rendimientos184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
