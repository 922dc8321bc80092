// Simplified VAT of a module activity: module quota, reductions, quarterly
// instalments, journal amounts and the annual quota with the minimum quota.
// The expected figures are worked out by hand in the comments.

#include "modules/base_modulos.h"
#include "modules/clsmodulos.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

constexpr double kEps = 1e-9;

ClsModulos iva(const BaseModulos &b, int emp, int cod, int ano = 2021, bool mod310 = false)
{
    ClsModulos m = b.actividadDe(emp, cod, ano);
    m.Formulario = false;
    m.Mod310 = mod310;
    m.CargarDatosIva();
    return m;
}

class IvaModulos : public PruebaModulos {
protected:
    // Module activity 3 (20 %): staff 2 units × 1,500 at the start of the year, 2.5 × 1,520 at
    // year end; 6 % paid each quarter, minimum quota 30 %. Its journal: a commission in the
    // second quarter (base 100, VAT 21), current input VAT 400 in the first quarter, input
    // VAT on investment goods 210 in the third, a cash-criterion purchase of 50 paid in the
    // fourth, and lines that must not count.
    void ejemplo(int emp, int ano)
    {
        base->empresa(emp, QStringLiteral("12345678Z"));
        base->todo(emp, 1, 3, {}, {{1, 1500, 1520, 2, 2.5}}, {}, {}, ano);
        const auto f = [ano](int m, int d) { return QDate(ano, m, d); };
        base->linea(emp, 1, f(5, 10), QStringLiteral("47700021"), QStringLiteral("75400000"),
                    {{QStringLiteral("dia_haber"), 21.0}, {QStringLiteral("dia_basei"), 100.0}});
        base->linea(emp, 1, f(2, 1), QStringLiteral("47200021"), QStringLiteral("60000000"),
                    {{QStringLiteral("dia_debe"), 400.0}, {QStringLiteral("dia_basei"), 1904.76}});
        base->linea(emp, 1, f(8, 1), QStringLiteral("47200021"), QStringLiteral("21300000"),
                    {{QStringLiteral("dia_debe"), 210.0}, {QStringLiteral("dia_binver"), QStringLiteral("S")}});
        // Cash criterion: the journal line itself is left out, its maturity paid on 15/11 counts.
        base->linea(emp, 1, f(3, 1), QStringLiteral("47200021"), QStringLiteral("60000000"),
                    {{QStringLiteral("dia_debe"), 50.0}, {QStringLiteral("dia_cricp"), QStringLiteral("Z")},
                     {QStringLiteral("dia_ven"), 77}});
        const QString diario = EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp);
        base->inserta(diario, QStringLiteral("plan"), {{QStringLiteral("plan_cta"), QStringLiteral("47200021")}});
        base->inserta(diario, QStringLiteral("vencim"),
                      {{QStringLiteral("ven_num"), 77}, {QStringLiteral("ven_plazo"), 1},
                       {QStringLiteral("ven_carte"), QStringLiteral("P")}, {QStringLiteral("ven_eje"), ano},
                       {QStringLiteral("ven_cricp"), QStringLiteral("Z")},
                       {QStringLiteral("ven_feccontrol"), QDate(1900, 1, 1)},
                       {QStringLiteral("ven_fecliq"), f(11, 15)}, {QStringLiteral("ven_fecmax"), f(3, 31)}});
        base->inserta(diario, QStringLiteral("vencimdes"),
                      {{QStringLiteral("des_num"), 77}, {QStringLiteral("des_plazo"), 1},
                       {QStringLiteral("des_carte"), QStringLiteral("P")}, {QStringLiteral("des_basei"), 238.1},
                       {QStringLiteral("des_cuotai"), 50.0}});
        // Another activity, another account.
        base->linea(emp, 2, f(2, 1), QStringLiteral("47200021"), QStringLiteral("60000000"), {{QStringLiteral("dia_debe"), 999.0}});
        base->linea(emp, 1, f(2, 1), QStringLiteral("47700021"), QStringLiteral("70000000"), {{QStringLiteral("dia_haber"), 999.0}});
    }
};

// The worked example.
//   Start of year: 2 × 1,500 = 3,000; general reduction 20 % = 600.
//   2021: first quarter 6 % of 2,400 = 144; second and third 6 % of 3,000 = 180.
//   2020: no quarterly reduction: 180 in each quarter.
//   Year end: 2.5 × 1,520 = 3,800 + commissions 21 = 3,821; hard-to-justify 1 % = 38.21;
//   reduction 20 % of 3,800 = 760; quota 3,061; minimum 30 % = 918.30;
//   input VAT 400 + 50 = 450 → 3,061 − 450 − 38.21 = 2,572.79 (above the minimum).
//   Result 2,572.79 less investment VAT 210 = 2,362.79.
//   Instalments: second quarter + commission 21; third − investment 210.
TEST_P(IvaModulos, ElEjemplo2021)
{
    ejemplo(1, 2021);
    const ClsModulos m = iva(*base, 1, 1);
    EXPECT_NEAR(m.TotActIva, 3000, kEps);
    EXPECT_NEAR(m.RedGenIvaI, 600, kEps);
    EXPECT_NEAR(m.TotActIvaTrim, 2400, kEps);
    EXPECT_NEAR(m.TotActIvaF, 3800, kEps);
    EXPECT_NEAR(m.Comis2T, 21, kEps);
    EXPECT_NEAR(m.Comis2TBase, 100, kEps);
    EXPECT_NEAR(m.TotComis, 21, kEps);
    EXPECT_NEAR(m.TotComisBase, 100, kEps);
    EXPECT_NEAR(m.CuoIvaSop, 450, kEps);
    EXPECT_NEAR(m.Cuo_Inv3t, 210, kEps);
    EXPECT_NEAR(m.TotInv, 210, kEps);
    EXPECT_NEAR(m.DifJust, 38.21, kEps);
    EXPECT_NEAR(m.RedGenIvaF, 760, kEps);
    EXPECT_NEAR(m.TopeIva, 918.30, kEps);
    EXPECT_NEAR(m.TotIvaDif, 2572.79, kEps);
    EXPECT_NEAR(m.TotIvaTope, 2572.79, kEps);
    EXPECT_NEAR(m.Tot2, 2572.79, kEps);
    EXPECT_NEAR(m.RdtoIva, 2362.79, kEps);
    EXPECT_NEAR(m.PagIva1T, 144, kEps);
    EXPECT_NEAR(m.PagIva2T, 201, kEps);
    EXPECT_NEAR(m.PagIva3T, -30, kEps);
    EXPECT_NEAR(m.PagIva4T, 2572.79, kEps);
    // 2,362.79 − 144 − 201 + 30.
    EXPECT_NEAR(m.PagIva4Tini, 2047.79, kEps);
    EXPECT_DOUBLE_EQ(m.PagIva4t310, 0);
}

TEST_P(IvaModulos, ElEjemplo2020SinReduccionTrimestral)
{
    ejemplo(1, 2020);
    const ClsModulos m = iva(*base, 1, 1, 2020);
    EXPECT_DOUBLE_EQ(m.RedGenIvaI, 0);
    EXPECT_DOUBLE_EQ(m.TotActIvaTrim, 0);
    EXPECT_NEAR(m.TotActIva, 3000, kEps);
    EXPECT_NEAR(m.PagIva1T, 180, kEps);
    EXPECT_NEAR(m.PagIva2T, 201, kEps);
    EXPECT_NEAR(m.PagIva3T, -30, kEps);
    // The year's reduction is the same; it all falls on the fourth quarter.
    EXPECT_NEAR(m.RedGenIvaF, 760, kEps);
    EXPECT_NEAR(m.RdtoIva, 2362.79, kEps);
    EXPECT_NEAR(m.PagIva4Tini, 2362.79 - 180 - 201 + 30, kEps);
}

TEST_P(IvaModulos, Modelo310DejaLaInversionEnLosPagos)
{
    ejemplo(1, 2021);
    const ClsModulos m = iva(*base, 1, 1, 2021, true);
    EXPECT_NEAR(m.PagIva3T, 180, kEps);
    EXPECT_NEAR(m.PagIva4T, 2572.79, kEps);
    EXPECT_NEAR(m.PagIva4t310, 2572.79, kEps);
    EXPECT_NEAR(m.PagIva4Tini, 2362.79 - 144 - 201 - 180, kEps);
}

TEST_P(IvaModulos, SinDiarioElCalculoSigue)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 3, {}, {{1, 1500, 1520, 2, 2.5}});
    const ClsModulos m = iva(*base, 1, 1);
    EXPECT_DOUBLE_EQ(m.TotComis, 0);
    EXPECT_DOUBLE_EQ(m.CuoIvaSop, 0);
    // 3,800 − 760 = 3,040; − 38 = 3,002.
    EXPECT_NEAR(m.TotIvaDif, 3002, kEps);
    EXPECT_NEAR(m.PagIva4T, 3002, kEps);
}

// The general reduction by module activity: list A 20 %, list B 35 %, others none.
TEST_P(IvaModulos, ReduccionGeneralPorActividad)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    struct Caso { int modulo; double pct; };
    const Caso casos[] = {{40, 0.35}, {73, 0.35}, {3, 0.20}, {87, 0.20}, {12, 0}, {2, 0}, {7, 0}};
    int cod = 0;
    for (const Caso &c : casos)
        base->todo(1, ++cod, c.modulo, {}, {{2, 1000, 2000, 1, 1}});
    cod = 0;
    for (const Caso &c : casos) {
        const ClsModulos m = iva(*base, 1, ++cod);
        EXPECT_NEAR(m.RedGenIvaI, 1000 * c.pct, kEps) << c.modulo;
        EXPECT_NEAR(m.RedGenIvaF, 2000 * c.pct, kEps) << c.modulo;
        // First quarter on the reduced quota, the second on the whole one.
        EXPECT_NEAR(m.PagIva1T, 0.06 * 1000 * (1 - c.pct), kEps) << c.modulo;
        EXPECT_NEAR(m.PagIva2T, 60, kEps) << c.modulo;
    }
}

TEST_P(IvaModulos, ReduccionDeLorca)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    const QVariantMap lorca{{QStringLiteral("ram_lorca12"), QStringLiteral("2")}, {QStringLiteral("lor12ivai"), 500.0},
                            {QStringLiteral("lor12ivaf"), 500.0}};
    // Quota 1,000: the 500 given are lowered to 20 % = 200 at both ends.
    base->todo(1, 1, 12, {}, {{2, 1000, 1000, 1, 1}}, lorca);
    // Quota 0: the amount given stays and the quota after it is 0, not negative.
    base->todo(1, 2, 13, {}, {{2, 0, 0, 1, 1}}, lorca);
    // "1": 20 % of the quota; an unknown mode leaves the reduction as it was.
    QVariantMap veinte = lorca;
    veinte[QStringLiteral("ram_lorca12")] = QStringLiteral("1");
    base->todo(1, 3, 14, {}, {{2, 1000, 1000, 1, 1}}, veinte);
    QVariantMap otro = lorca;
    otro[QStringLiteral("ram_lorca12")] = QStringLiteral("9");
    base->todo(1, 4, 15, {}, {{2, 1000, 1000, 1, 1}}, otro);

    const ClsModulos a = iva(*base, 1, 1);
    EXPECT_NEAR(a.RedLor12IVAI, 200, kEps);
    EXPECT_NEAR(a.RedLor12IVAF, 200, kEps);
    EXPECT_NEAR(a.TotActIva, 800, kEps);
    // Year end: 1,000 − 200 = 800, minimum 30 % = 240, less 1 % = 10 → 790.
    EXPECT_NEAR(a.Tot2, 790, kEps);
    const ClsModulos b = iva(*base, 1, 2);
    EXPECT_NEAR(b.RedLor12IVAI, 500, kEps);
    EXPECT_DOUBLE_EQ(b.TotActIva, 0);
    EXPECT_NEAR(b.RedLor12IVAF, 500, kEps);
    EXPECT_DOUBLE_EQ(b.PagIva4T, 0);   // negative annual result taken as 0
    const ClsModulos c = iva(*base, 1, 3);
    EXPECT_NEAR(c.RedLor12IVAI, 200, kEps);
    const ClsModulos d = iva(*base, 1, 4);
    EXPECT_DOUBLE_EQ(d.RedLor12IVAI, 0);
    EXPECT_NEAR(d.TotActIva, 1000, kEps);
}

TEST_P(IvaModulos, LaCuotaMinimaGana)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    // Quota 1,000, minimum 30 % = 300. Input VAT 700: 1,000 − 700 − 10 = 290 < 300.
    base->todo(1, 1, 12, {}, {{2, 1000, 1000, 1, 1}});
    base->linea(1, 1, QDate(2021, 2, 1), QStringLiteral("47200021"), QStringLiteral("60000000"), {{QStringLiteral("dia_debe"), 700.0}});
    // Input VAT 690: exactly 300 both ways; the minimum quota is taken.
    base->todo(1, 2, 13, {}, {{2, 1000, 1000, 1, 1}});
    base->linea(1, 2, QDate(2021, 2, 1), QStringLiteral("47200021"), QStringLiteral("60000000"), {{QStringLiteral("dia_debe"), 690.0}});
    const ClsModulos a = iva(*base, 1, 1);
    EXPECT_NEAR(a.TotIvaDif, 290, kEps);
    EXPECT_NEAR(a.TopeIva, 300, kEps);
    EXPECT_NEAR(a.Tot2, 300, kEps);
    EXPECT_NEAR(a.TotIvaTope, 300, kEps);
    const ClsModulos b = iva(*base, 1, 2);
    EXPECT_NEAR(b.TotIvaDif, 300, kEps);
    EXPECT_NEAR(b.Tot2, 300, kEps);
}

TEST_P(IvaModulos, DiasDeActividadEnLosTrimestres)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    // Started on 1 July: the first two quarters keep 0, the third pays P23 / 92 × 92.
    base->todo(1, 1, 12, {}, {{2, 1000, 1000, 1, 1}},
               {{QStringLiteral("ram_ini"), QDate(2021, 7, 1)}, {QStringLiteral("ram_d1tactual"), 0},
                {QStringLiteral("ram_d2tactual"), 0}});
    // Active for 46 days of the second quarter: 60 / 91 × 46.
    base->todo(1, 2, 13, {}, {{2, 1000, 1000, 1, 1}}, {{QStringLiteral("ram_d2tactual"), 46}});
    const ClsModulos a = iva(*base, 1, 1);
    EXPECT_DOUBLE_EQ(a.PagIva1T, 0);
    EXPECT_DOUBLE_EQ(a.PagIva2T, 0);
    EXPECT_NEAR(a.PagIva3T, 60, kEps);
    const ClsModulos b = iva(*base, 1, 2);
    EXPECT_NEAR(b.PagIva2T, 60.0 / 91 * 46, kEps);
}

TEST_P(IvaModulos, ComisionNegativaNoSeSuma)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 12, {}, {{2, 1000, 1000, 1, 1}});
    // A credit note of commissions in the first quarter: −5.
    base->linea(1, 1, QDate(2021, 2, 1), QStringLiteral("47700021"), QStringLiteral("75400000"),
                {{QStringLiteral("dia_haber"), -5.0}, {QStringLiteral("dia_basei"), -25.0}});
    const ClsModulos m = iva(*base, 1, 1);
    EXPECT_NEAR(m.Comis1T, -5, kEps);
    EXPECT_NEAR(m.TotComis, -5, kEps);
    EXPECT_NEAR(m.PagIva1T, 60, kEps);
}

// Seasonal: 100 days the year before (1.35), days worked 0, 40, 50, 40 (130: 1.25).
//   Start: 3,000 × 1.35 = 4,050, 20 % = 810; first quarter 6 % of 3,240 = 194.40 per year,
//   shared by the previous year's days: 194.40 / 100 × 0 = 0; second 243 / 100 × 40 = 97.20,
//   third 243 / 100 × 50 = 121.50.
//   Year end: 3,800 − 760 = 3,040; − 38 = 3,002 × 1.25 = 3,752.50; minimum 912 × 1.25 = 1,140.
TEST_P(IvaModulos, ActividadDeTemporada)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 3, {}, {{1, 1500, 1520, 2, 2.5}},
               {{QStringLiteral("ram_temp"), QStringLiteral("S")}, {QStringLiteral("ram_dant"), 100},
                {QStringLiteral("ram_d1t"), 0}, {QStringLiteral("ram_d2t"), 40}, {QStringLiteral("ram_d3t"), 50},
                {QStringLiteral("ram_d4t"), 40}, {QStringLiteral("ram_d1tactual"), 0}, {QStringLiteral("ram_d2tactual"), 0}});
    Guion g;
    const ClsModulos m = iva(*base, 1, 1);
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_DOUBLE_EQ(m.BonTmpini, 1.35);
    EXPECT_DOUBLE_EQ(m.BonTmpFin, 1.25);
    EXPECT_NEAR(m.IvaTempo, 4050, kEps);
    EXPECT_NEAR(m.IvaTempoTrim, 3240, kEps);
    EXPECT_NEAR(m.RedGenIvaI, 810, kEps);
    // The days of activity become the whole quarters.
    EXPECT_EQ(QList<int>({m.Dias1TRamActual, m.Dias2TRamActual, m.Dias3TRamActual, m.Dias4TRamActual}),
              QList<int>({90, 91, 92, 92}));
    EXPECT_NEAR(m.PagIva1T, 0, kEps);
    EXPECT_NEAR(m.PagIva2T, 97.20, kEps);
    EXPECT_NEAR(m.PagIva3T, 121.50, kEps);
    EXPECT_NEAR(m.TotIvaDif, 3002, kEps);
    EXPECT_NEAR(m.TotIvaDifTemp, 3752.50, kEps);
    EXPECT_NEAR(m.TopeIvaTemp, 1140, kEps);
    EXPECT_NEAR(m.Tot2, 3752.50, kEps);
    EXPECT_NEAR(m.PagIva4Tini, 3752.50 - 97.20 - 121.50, kEps);
}

// Seasonal with no days worked the year before nor in the quarters: one message, and the
// journal and annual figures are not computed.
TEST_P(IvaModulos, TemporadaSinDiasDelAnoAnterior)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 3, {}, {{1, 1500, 1520, 2, 2.5}}, {{QStringLiteral("ram_temp"), QStringLiteral("S")}});
    base->linea(1, 1, QDate(2021, 5, 10), QStringLiteral("47700021"), QStringLiteral("75400000"),
                {{QStringLiteral("dia_haber"), 21.0}});
    Guion g;
    const ClsModulos m = iva(*base, 1, 1);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().at(0).texto, ClsModulos::TextoTemporadaSinDias());
    EXPECT_TRUE(g.mostrados().at(0).texto.startsWith(
        QStringLiteral("Imposible realizar el cálculo, la actividad es de temporada y está mal configurada, ya que no se "
                       "ha informado del número de días trabajados en el año anterior.\n\nDebe corregirlo")));
    EXPECT_EQ(g.mostrados().at(0).codigo, ComunI::vbInformation);
    EXPECT_DOUBLE_EQ(m.TotComis, 0);
    EXPECT_DOUBLE_EQ(m.TotActIvaF, 3800);
    EXPECT_DOUBLE_EQ(m.Tot2, 0);
    EXPECT_DOUBLE_EQ(m.PagIva4T, 0);
    EXPECT_DOUBLE_EQ(m.PagIva4Tini, 0);
}

// An editing window's figures: the module tables are neither cleared nor reloaded.
TEST_P(IvaModulos, DesdeElFormularioNoSeRecarga)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 3, {}, {{1, 1500, 1520, 2, 2.5}});
    ClsModulos m = base->actividadDe(1, 1);
    m.Formulario = true;
    m.TrimIvaIni = 10;
    m.DatosModulo[2].UnidadesIni = 1;
    m.DatosModulo[2].ImporteIni = 500;
    m.CargarDatosIva();
    EXPECT_EQ(m.DatosModulo[1].Codigo, 0);
    EXPECT_NEAR(m.TotActIva, 500, kEps);
    // Module activity 3: 20 % → first quarter 10 % of 400.
    EXPECT_NEAR(m.PagIva1T, 40, kEps);
}

INSTANTIATE_TEST_SUITE_P(Motores, IvaModulos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
