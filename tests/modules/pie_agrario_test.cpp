// The footer of an agrarian module activity. Each case's figures are worked out
// by hand in its comment.

#include "modules/clspiemodagri.h"
#include "support/guion.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

constexpr double kEps = 1e-9;
const QString kPregunta = QStringLiteral("Aplicamos coeficiente 0.90 por rdto.neto minorado < 9.447,91");

struct CasoPie {
    const char *nombre;
    std::function<void(ClsPieModAgri &)> prepara;
    bool pide;                 // PedIndMin
    int respuesta;             // answer to the 0.90 question; 0: no question expected
    double neto, reduccion, rdto;
    std::function<void(const ClsPieModAgri &)> comprueba = {};
};

const QList<CasoPie> &casos()
{
    static const QList<CasoPie> c{
        // No income at all: every amortisation cleared, only the expenses remain.
        {"sin ingresos",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Tamoot = 100; p.TamotpR = 50; p.TAmoForestales = 30; p.GastosExtra = 100;
         },
         true, 0, 0, 0, -100,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.TotAmor2, 150);
             EXPECT_DOUBLE_EQ(p.TotAmor, 0);
             EXPECT_DOUBLE_EQ(p.TAmoForestales, 0);
         }},
        // Group 1 without income, its ecological counterpart with: Tamoot cleared, TAmoPEE
        // kept (50). Group 8 nets 450 → ecological 0.95 → 450 − 22.50 = 427.50; 20 % 85.50.
        {"contrapartida ecologica con ingresos",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores8 = 500; p.Tamoot = 100; p.TAmoPEE = 50; p.SumaCuotas = 500; },
         false, 0, 427.50, 85.50, 342,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.Tamoot, 0);
             EXPECT_DOUBLE_EQ(p.TAmoPEE, 50);
             EXPECT_DOUBLE_EQ(p.IndEcologica, 0.95);
         }},
        // Group 1 with income, group 8 without: neither is cleared. 900 − 50 = 850.
        {"grupo con ingresos y ecologico sin",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 1000; p.Tamoot = 100; p.TAmoPEE = 50; p.SumaCuotas = 1000; },
         false, 0, 850, 170, 680,
         [](const ClsPieModAgri &p) { EXPECT_DOUBLE_EQ(p.TotAmor, 150); }},
        // Class 3: only groups 1 and 2 keep amortisation, gasoil and fertiliser.
        // 1,000 − 10 − 100 = 890 + 1,000 + 500 = 2,390.
        {"clase 3",
         [](ClsPieModAgri &p) {
             p.TipAct = 3; p.Valores1 = 1000; p.Valores3 = 1000; p.Valores4 = 500; p.Tamoot = 100; p.Tgasot = 10;
             p.Tamotp = 200; p.Tgastp = 20; p.Tfertp = 30; p.Tamota = 40; p.SumaCuotas = 2500;
         },
         false, 0, 2390, 478, 1912,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.TotAmor2, 100);
             EXPECT_DOUBLE_EQ(p.TotGaso, 10);
             EXPECT_DOUBLE_EQ(p.TotFert, 0);
             EXPECT_DOUBLE_EQ(p.Tot2, 2390);
         }},
        // 9,447.91 is asked; yes: × 0.90 = 8,503.119 → 8,503.12; 20 % 1,700.62.
        {"umbral del coeficiente",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 9447.91; p.SumaCuotas = 9447.91; p.DesdeRenta = true; },
         true, ComunI::vbYes, 8503.12, 1700.62, 6802.50,
         [](const ClsPieModAgri &p) { EXPECT_DOUBLE_EQ(p.IndMinorado, 0.9); }},
        {"por encima del umbral",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 9447.92; p.SumaCuotas = 9447.92; },
         true, 0, 9447.92, 1889.58, 7558.34},
        {"respuesta no",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 5000; p.SumaCuotas = 5000; },
         true, ComunI::vbNo, 5000, 1000, 4000},
        {"clase 6 no se pregunta",
         [](ClsPieModAgri &p) { p.TipAct = 6; p.Valores1 = 5000; p.SumaCuotas = 5000; },
         true, 0, 5000, 1000, 4000},
        // Young farmer: asked all the same, and a yes gives no coefficient; 25 % of 4,000.
        {"joven agricultor",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores1 = 5000; p.SumaCuotas = 5000; p.IndJovAgri = 25; p.CuantasAgri = 1;
         },
         true, ComunI::vbYes, 5000, 1000, 3000,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.IndMinorado, 0);
             EXPECT_DOUBLE_EQ(p.ReducJovAgri, 1000);
         }},
        // A loss of 500 with the young-farmer marker: nothing with one activity...
        {"joven agricultor con perdida",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 100; p.Tamoot = 600; p.IndJovAgri = 25; p.CuantasAgri = 1; p.SumaCuotas = 100; },
         true, 0, -500, 0, -500},
        // ... and 25 % of the loss with two or more: −500 + 125.
        {"joven agricultor con perdida y dos actividades",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 100; p.Tamoot = 600; p.IndJovAgri = 25; p.CuantasAgri = 2; p.SumaCuotas = 100; },
         true, 0, -500, 0, -375,
         [](const ClsPieModAgri &p) { EXPECT_DOUBLE_EQ(p.ReducJovAgri, -125); }},
        // Irrigation activity without irrigated income: 40 % of the dry 10,000 at 0.80:
        // 4,000 − 3,200 = 800 → 9,200.
        {"regadio sin ingresos de regadio",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores3 = 10000; p.SumaCuotas = 10000; p.ActividadRegadio = true; p.PorTieReg = 40;
             p.IndRegadio = 0.8;
         },
         true, 0, 9200, 1840, 7360},
        {"sin marca de regadio",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores3 = 10000; p.SumaCuotas = 10000; p.PorTieReg = 40; p.IndRegadio = 0.8;
         },
         true, 0, 10000, 2000, 8000},
        // Irrigated income with a negative group 6 (−200): no irrigation reduction, and the
        // ecological step takes the whole 1,000 of group 9: 800 − 50 = 750.
        {"regadio con U negativo",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores6 = 100; p.TamotpR = 300; p.Valores9 = 1000; p.SumaCuotas = 1100;
             p.ActividadRegadio = true;
         },
         false, 0, 750, 150, 600,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.IndRegadio, 0.8);
             EXPECT_DOUBLE_EQ(p.IndEcologica, 0.95);
         }},
        // The same with group 6 at 100: reduction 1,100 − 880 = 220, group 9 lowered to 800
        // before the ecological step: 880 − 40 = 840.
        {"regadio con U positivo",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores6 = 100; p.Valores9 = 1000; p.SumaCuotas = 1100; p.ActividadRegadio = true;
         },
         false, 0, 840, 168, 672},
        // Class 2: forest (× 0.80) and resin join the yield: 1,000 + 800 + 500.
        {"forestal en clase 2",
         [](ClsPieModAgri &p) {
             p.TipAct = 2; p.Valores1 = 1000; p.ValorForestales = 1000; p.ValoresResina = 500; p.IndForestal = 0.8;
             p.SumaCuotas = 2500;
         },
         true, 0, 2300, 460, 1840},
        {"forestal en clase 1",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.Valores1 = 1000; p.ValorForestales = 1000; p.ValoresResina = 500; p.IndForestal = 0.8;
             p.SumaCuotas = 2500;
         },
         false, 0, 1000, 200, 800},
        // The forest value counts in the salaried-staff base of any class: 100 − 500 < 0,
        // no index; without it 100 × 0.90.
        {"base de asalariados con forestal",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 100; p.ValorForestales = -500; p.IndAsal = 0.9; p.SumaCuotas = 100; },
         false, 0, 100, 20, 80},
        {"base de asalariados sin forestal",
         [](ClsPieModAgri &p) { p.TipAct = 1; p.Valores1 = 100; p.IndAsal = 0.9; p.SumaCuotas = 100; },
         false, 0, 90, 18, 72},
        // Classes 7 and 9 keep no amortisation, gasoil nor fertiliser of group 5.
        {"clase 7 sin gastos del grupo 5",
         [](ClsPieModAgri &p) { p.TipAct = 7; p.Valores5 = 1000; p.Tamotr = 100; p.Tgastr = 10; p.SumaCuotas = 1000; },
         false, 0, 1000, 200, 800,
         [](const ClsPieModAgri &p) { EXPECT_DOUBLE_EQ(p.TotGaso, 0); }},
        // Class 7 takes no index of external means on its land groups.
        {"clase 7 sin medios ajenos",
         [](ClsPieModAgri &p) { p.TipAct = 7; p.IndPAjenos = 0.75; p.Valores3 = 1000; p.SumaCuotas = 1000; },
         false, 0, 1000, 200, 800},
        // External means (0.75) on the land groups, salaried staff (0.90) and feed (0.75) on
        // group 1, lease (0.90) on group 4: 1,000 × 0.9 × 0.75 + 1,000 × 0.75 + 1,000 × 0.75 × 0.9.
        {"medios ajenos, piensos y arrendamiento",
         [](ClsPieModAgri &p) {
             p.TipAct = 1; p.IndPAjenos = 0.75; p.IndAsal = 0.9; p.IndPiensos = 1; p.CalTArrenAuto = true;
             p.Valores1 = 1000; p.Valores3 = 1000; p.Valores4 = 1000; p.SumaCuotas = 3000;
         },
         false, 0, 2100, 420, 1680,
         [](const ClsPieModAgri &p) {
             EXPECT_DOUBLE_EQ(p.Pien2, 0.75);
             EXPECT_DOUBLE_EQ(p.Pien1, 0);
             EXPECT_DOUBLE_EQ(p.IndArren, 0.9);
         }},
    };
    return c;
}

class PieAgrario : public ::testing::TestWithParam<int> {};

TEST_P(PieAgrario, Casos)
{
    const CasoPie &c = casos().at(GetParam());
    Guion g;
    if (c.respuesta)
        g.responde(c.respuesta);
    ClsPieModAgri p;
    p.DesdeRenta = true;
    c.prepara(p);
    p.CalculaPie(c.pide);
    EXPECT_NEAR(p.NetoModulos, c.neto, kEps);
    EXPECT_NEAR(p.ReducGene, c.reduccion, kEps);
    EXPECT_NEAR(p.Diferencia, c.neto - c.reduccion, kEps);
    EXPECT_NEAR(p.RdtoNetoReduc, c.rdto, kEps);
    EXPECT_DOUBLE_EQ(p.RdtoMin, p.Tot2);
    if (c.respuesta) {
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados().at(0).texto, kPregunta);
        EXPECT_EQ(g.mostrados().at(0).codigo, 292);
    } else {
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
    if (c.comprueba)
        c.comprueba(p);
}

INSTANTIATE_TEST_SUITE_P(Casos, PieAgrario, ::testing::Range(0, int(casos().size())),
                         [](const ::testing::TestParamInfo<int> &i) {
                             QString n = QString::fromLatin1(casos().at(i.param).nombre);
                             n.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char(','), QString());
                             return n.toStdString();
                         });

TEST(PieAgrarioPregunta, NombraLaActividadYPoneLaEtiqueta)
{
    Guion g;
    g.responde(ComunI::vbNo);
    QString etiqueta;
    ClsPieModAgri p;
    p.TipAct = 1;
    p.Activi = 7;
    p.DesdeRenta = false;
    p.LblGen = &etiqueta;
    p.Valores1 = 100;
    p.SumaCuotas = 100;
    p.CalculaPie(true);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().at(0).texto, kPregunta + QStringLiteral("para la actividad: 7"));
    EXPECT_EQ(etiqueta, QStringLiteral("Reduc. carácter general (20%).."));
}

}
