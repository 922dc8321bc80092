// Income tax of a module activity: reduced staff units, indices, net yield and
// instalments. The expected figures are worked out by hand in the comments.

#include "modules/base_modulos.h"
#include "modules/clsmodulos.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <functional>

namespace {

constexpr double kEps = 1e-9;

ClsModulos renta(const BaseModulos &b, int emp, int cod, int ano = 2021, bool desdeCalculo = true)
{
    ClsModulos m = b.actividadDe(emp, cod, ano);
    m.Mod310 = true;
    m.CargarDatosRenta(false, desdeCalculo);
    return m;
}

using RentaModulos = PruebaModulos;

// Reduced staff units by brackets and the reduction for employment incentives.
TEST_P(RentaModulos, UnidadesReducidasDePersonal)
{
    struct Caso {
        const char *nombre;
        QList<ModuloPrueba> modulos;
        QVariantMap actividad;
        double redNini, redFini, minIni;     // start-of-year
        double redNfin, redFfin, minFin;     // year-end
    };
    const Caso casos[] = {
        // 9.5 units: 1.5×0.70 + 3×0.75 + 2×0.80 + 2×0.85 + 1×0.90 = 7.50;
        // reduction (9.5 − 7.5) × 1000 = 2000 and (9.5 − 7.5) × 1200 = 2400.
        {"nueve y media", {{1, 1000, 1200, 9.5, 9.5}}, {}, 7.5, 0, 2000, 7.5, 0, 2400},
        // 4 units this year, 3 the previous one, counting the increase: I = 1 → 0.60,
        // the other 3: 2×0.85 + 0.90 → 3.20; (4 − 3.2) × 1000 = 800. Start of year
        // without increase: 1×0.80 + 2×0.85 + 0.90 = 3.40; (4 − 3.4) × 1000 = 600.
        {"incremento de plantilla", {{1, 1000, 1000, 4, 4}},
         {{QStringLiteral("ram_iasa"), QStringLiteral("S")}, {QStringLiteral("ram_prasal"), 3.0}},
         3.4, 0, 600, 3.2, 0, 800},
        // Half a unit: 0.45; (0.5 − 0.45) × 1000 = 50.
        {"media unidad", {{1, 1000, 1000, 0.5, 0.5}}, {}, 0.45, 0, 50, 0.45, 0, 50},
        // Two general and two of concept 10: 4 units → 3.40, half each; (2 − 1.7) × 1000
        // + (2 − 1.7) × 2000 = 900.
        {"dos conceptos de personal", {{1, 1000, 1000, 2, 2}, {10, 2000, 2000, 2, 2}}, {}, 1.7, 1.7, 900, 1.7, 1.7, 900},
        // No staff module: nothing reduced, no division by zero.
        {"sin personal", {{3, 50, 50, 100, 100}}, {}, 0, 0, 0, 0, 0, 0},
    };
    base->empresa(1, QStringLiteral("12345678Z"));
    int cod = 0;
    for (const Caso &c : casos) {
        ++cod;
        base->todo(1, cod, cod, c.modulos, {}, c.actividad);
    }
    cod = 0;
    for (const Caso &c : casos) {
        const ClsModulos m = renta(*base, 1, ++cod);
        SCOPED_TRACE(c.nombre);
        EXPECT_NEAR(m.Red_AsaNini, c.redNini, kEps);
        EXPECT_NEAR(m.Red_AsaFIni, c.redFini, kEps);
        EXPECT_NEAR(m.MinEmpleoini, c.minIni, kEps);
        EXPECT_NEAR(m.Red_AsaNFin, c.redNfin, kEps);
        EXPECT_NEAR(m.Red_AsaFFin, c.redFfin, kEps);
        EXPECT_NEAR(m.MinEmpleoFin, c.minFin, kEps);
        EXPECT_NEAR(m.TotMinoraini, m.TotActRen - c.minIni, kEps);
        EXPECT_NEAR(m.TotMinoraFin, m.TotActRenF - c.minFin, kEps);
        EXPECT_TRUE(m.ExplicaMinEmpini.startsWith(QStringLiteral("Reducción de Unidades - Tramos")));
    }

    // The explanation of the first case, bracket by bracket.
    const QChar p = QLocale().decimalPoint().at(0);
    QString esperado = QStringLiteral("Reducción de Unidades - Tramos\n\n1.5 * 0.70 = 1.05\n\n3 * 0.75 = 2.25"
                                      "\n\n2 * 0.80 = 1.6\n\n2 * 0.85 = 1.7\n\n1 * 0.90 = 0.9"
                                      "\n\nUnid. Reducidas: 7.5");
    // Amounts in the regional form; the factor texts keep their point.
    esperado.replace(QStringLiteral("1.5 *"), QStringLiteral("1") + p + QStringLiteral("5 *"));
    for (const char *n : {"= 1.05", "= 2.25", "= 1.6", "= 1.7", "= 0.9", ": 7.5"})
        esperado.replace(QString::fromLatin1(n), QString::fromLatin1(n).replace(QLatin1Char('.'), p));
    EXPECT_EQ(renta(*base, 1, 1).ExplicaMinEmpini, esperado);
    // The increase of the year shows first.
    EXPECT_TRUE(renta(*base, 1, 2).ExplicaMinEmpFin.contains(QStringLiteral("Incremento Año anterior 1 * 0.60 = 0")
                                                               + p + QStringLiteral("6")));
}

// Special and small-business indices, start of year and year end.
TEST_P(RentaModulos, IndicesCorrectores)
{
    struct Caso {
        const char *nombre;
        const char *nif;
        int modulo;
        int municipio;
        QString tracto;
        double vehIni, vehMax;      // vehicles: start of year and maximum
        bool pequena;               // ram_bong
        double personas;            // persons at start and during the year
        double especialIni, especialFin, pequenaIni;
    };
    const Caso casos[] = {
        {"74 en banda 3", "12345678Z", 74, 3, {}, 0, 0, false, 0, 0.80, 0.80, 0},
        {"74 en banda 6", "12345678Z", 74, 6, {}, 0, 0, false, 0, 0, 0, 0},
        {"48 en banda 6", "12345678Z", 48, 6, {}, 0, 0, false, 0, 0.95, 0.95, 0},
        {"48 en banda 7", "12345678Z", 48, 7, {}, 0, 0, false, 0, 0, 0, 0},
        {"48 en banda 2", "12345678Z", 48, 2, {}, 0, 0, false, 0, 0.80, 0.80, 0},
        {"88 en banda 5", "12345678Z", 88, 5, {}, 0, 0, false, 0, 0.90, 0.90, 0},
        // Tractor units: the start of year counts the vehicles, the year end their maximum.
        {"75 tractora con dos", "12345678Z", 75, 1, QStringLiteral("S"), 1.5, 1, false, 0, 0.90, 0.75, 0},
        {"77 sin tractora con uno", "12345678Z", 77, 1, QStringLiteral("N"), 1, 2, false, 0, 0.80, 0, 0},
        {"73 con un vehiculo", "12345678Z", 73, 1, {}, 1, 1, false, 0, 0.80, 0.80, 0},
        {"73 con dos", "12345678Z", 73, 1, {}, 2, 2, false, 0, 0, 0, 0},
        // Small business: persons 0 by band, up to 2 persons 0.90, a person's NIF only.
        {"pequena sin personal banda 2", "12345678Z", 20, 2, {}, 0, 0, true, 0, 0, 0, 0.75},
        {"pequena sin personal banda 1", "12345678Z", 20, 1, {}, 0, 0, true, 0, 0, 0, 0.70},
        {"pequena sin personal banda 5", "12345678Z", 20, 5, {}, 0, 0, true, 0, 0, 0, 0.80},
        {"pequena con 1,5 personas", "12345678Z", 20, 2, {}, 0, 0, true, 1.5, 0, 0, 0.90},
        {"pequena con 2,5 personas", "12345678Z", 20, 2, {}, 0, 0, true, 2.5, 0, 0, 0},
        {"pequena de extranjero", "X1234567L", 20, 2, {}, 0, 0, true, 1, 0, 0, 0.90},
        {"pequena de sociedad", "B12345674", 20, 2, {}, 0, 0, true, 1, 0, 0, 0},
        {"pequena sin marca", "12345678Z", 20, 2, {}, 0, 0, false, 1, 0, 0, 0},
        {"pequena en transporte", "12345678Z", 73, 2, {}, 2, 2, true, 1, 0, 0, 0},
    };
    int emp = 0;
    for (const Caso &c : casos) {
        ++emp;
        base->empresa(emp, QString::fromLatin1(c.nif));
        // Yield 10,000 in any case; staff 0 units of yield carrying the persons.
        QList<ModuloPrueba> mods{{3, 100, 100, 100, 100}, {1, 0, 0, 0, 0, c.personas, c.personas}};
        if (c.vehIni > 0 || c.vehMax > 0)
            mods << ModuloPrueba{21, 0, 0, c.vehIni, c.vehIni, c.vehMax};
        base->todo(emp, 1, c.modulo, mods, {},
                   {{QStringLiteral("ram_mun"), c.municipio}, {QStringLiteral("ram_amor1"), c.tracto},
                    {QStringLiteral("ram_bong"), c.pequena ? QStringLiteral("S") : QStringLiteral("N")}});
        ClsModulos m = renta(*base, emp, 1);
        SCOPED_TRACE(c.nombre);
        EXPECT_DOUBLE_EQ(m.BonEspini, c.especialIni);
        EXPECT_DOUBLE_EQ(m.BonEspFin, c.especialFin);
        EXPECT_DOUBLE_EQ(m.BonPeqini, c.pequenaIni);
        // Applied on the yield: 10,000 less (1 − index) × 10,000.
        const double indice = c.especialIni != 0 ? c.especialIni : 1;
        EXPECT_NEAR(m.ImpBEspini, 10000 * (1 - indice), kEps);
        // Each module activity has its own datmod row; a second case of the same code is
        // another company's activity.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM datmod WHERE act_cod = ?"), ModSQL::Parametros{c.modulo}, base->cat(QStringLiteral("comun")));
    }
}

// The worked example of the net yield: 10,000 after minorations, threshold 8,000, module
// activity 20, one person at the start of the year.
//   staff: 1 unit × 2,000 reduced to 0.90 → reduction 0.10 × 2,000 = 200;
//   non-salaried: 1 × 8,200; yield 10,200 − 200 = 10,000.
//   excess 2,000 × 0.30 = 600 → 10,600; 5 % → 530 → 10,070;
//   15 % of 10,600 = 1,590 → net 8,480, previous 10,070;
//   instalments 3 %: 254.40 on 8,480 and 302.10 on 10,070.
struct CasoRendimiento {
    const char *nombre;
    const char *cp;
    int ano;
    int modulo;
    QVariantMap actividad;
    double rdto, previo, redGen;
    double por, ingre, ingrePrevio;
    double coef[4];
    double pago[4];
    double rdtoF;
};

class RendimientoNeto : public ::testing::TestWithParam<std::tuple<Motor, int>> {};

const QList<CasoRendimiento> &casosRendimiento()
{
    static const QList<CasoRendimiento> c{
        // 2021: the first quarter on the net yield, the others on the previous yield.
        {"ejemplo 2021", "28001", 2021, 20, {}, 8480, 10070, 1590, 0.03, 254.40, 302.10, {1, 1, 1, 1},
         {254.40, 302.10, 302.10, 302.10}, 8480},
        // 2020: the fourth quarter carries the general reduction.
        {"ejemplo 2020", "28001", 2020, 20, {}, 8480, 10070, 1590, 0.03, 254.40, 302.10, {1, 1, 1, 1},
         {302.10, 302.10, 302.10, 254.40}, 8480},
        // Active from 1 April: no first-quarter instalment.
        {"desde el uno de abril", "28001", 2021, 20,
         {{QStringLiteral("ram_ini"), QDate(2021, 4, 1)}, {QStringLiteral("ram_d1tactual"), 0}},
         8480, 10070, 1590, 0.03, 254.40, 302.10, {0, 1, 1, 1}, {0, 302.10, 302.10, 302.10}, 8480},
        // Melilla: 40 % of each quarter with days of activity.
        {"melilla", "52001", 2021, 20, {{QStringLiteral("ram_d4tactual"), 0}}, 8480, 10070, 1590, 0.03, 254.40, 302.10,
         {1, 1, 1, 0}, {254.40 * 0.4, 302.10 * 0.4, 302.10 * 0.4, 0}, 8480},
        // 2020, Ceuta: 40 % of each quarter with days of activity, the fourth without days.
        {"ceuta 2020", "51001", 2020, 20, {{QStringLiteral("ram_d4tactual"), 0}}, 8480, 10070, 1590, 0.03, 254.40, 302.10,
         {1, 1, 1, 0}, {302.10 * 0.4, 302.10 * 0.4, 302.10 * 0.4, 0}, 8480},
        // 2020, active from 1 July: nothing in the first two quarters; the third on the
        // previous yield, the fourth on the net one.
        {"desde el uno de julio 2020", "28001", 2020, 20,
         {{QStringLiteral("ram_ini"), QDate(2020, 7, 1)}, {QStringLiteral("ram_d1tactual"), 0},
          {QStringLiteral("ram_d2tactual"), 0}},
         8480, 10070, 1590, 0.03, 254.40, 302.10, {0, 0, 1, 1}, {0, 0, 302.10, 254.40}, 8480},
        // Module activity 74 (band 7: no special index) never gets the excess index:
        // 10,000 → 5 % 500 → 9,500; 15 % of 10,000 = 1,500 → 8,000.
        {"sin exceso en 74", "28001", 2021, 74, {{QStringLiteral("ram_mun"), 7}}, 8000, 9500, 1500, 0.03, 240, 285,
         {1, 1, 1, 1}, {240, 285, 285, 285}, 8000},
        // Small business (0.90): 10,000 → 9,000, no excess; 5 % 450 → 8,550; 15 % of
        // 9,000 = 1,350 → 7,200.
        {"pequena empresa", "28001", 2021, 20, {{QStringLiteral("ram_bong"), QStringLiteral("S")}}, 7200, 8550, 1350, 0.03,
         216, 256.50, {1, 1, 1, 1}, {216, 256.50, 256.50, 256.50}, 7200},
        // New activity of the fiscal year (0.80) after the excess: 10,600 → 8,480;
        // 5 % 424 → 8,056; 15 % of 8,480 = 1,272 → 6,784.
        {"inicio de actividad", "28001", 2021, 20,
         {{QStringLiteral("ram_boni"), QStringLiteral("S")}, {QStringLiteral("ram_ini"), QDate(2021, 1, 1)}},
         6784, 8056, 1272, 0.03, 203.52, 241.68, {1, 1, 1, 1}, {203.52, 241.68, 241.68, 241.68}, 6784},
        // Earthquake area "2": 3,000 given before the further reduction, lowered to 20 % of
        // 10,070 (2,014): previous 8,056; 1,000 given after it, under 20 % of 10,070 − 1,590
        // = 8,480 (1,696): net 10,070 − 1,590 − 1,000 = 7,480. Year end, 3,000 given: 20 % of
        // 10,070 = 2,014 and of 8,480 = 1,696 → 10,070 − 1,590 − 1,696 = 6,784.
        {"reduccion de lorca", "28001", 2021, 20,
         {{QStringLiteral("ram_lorca12"), QStringLiteral("2")}, {QStringLiteral("lorreni"), 3000.0},
          {QStringLiteral("lorreni2"), 1000.0}, {QStringLiteral("lorrenf"), 3000.0}},
         7480, 8056, 1590, 0.03, 224.40, 241.68, {1, 1, 1, 1}, {224.40, 241.68, 241.68, 241.68}, 6784},
        // Module activity 12 is in neither list: no further reduction, four equal instalments.
        {"sin reduccion general", "28001", 2020, 12, {}, 10070, 10070, 0, 0.03, 302.10, 302.10, {1, 1, 1, 1},
         {302.10, 302.10, 302.10, 302.10}, 10070},
        // Seasonal, 100 days the year before (1.35), days 30, 30, 40, 0 (1.35):
        // 10,000 × 1.35 = 13,500; excess 5,500 → 7,150 + 8,000 = 15,150; 5 % 757.50 →
        // 14,392.50; 15 % of 15,150 = 2,272.50 → 12,120. Per day: 12,120 / 100 × 0.03
        // = 3.636 and 14,392.50 / 100 × 0.03 = 4.31775, times the days of each quarter.
        {"temporada", "28001", 2021, 20,
         {{QStringLiteral("ram_temp"), QStringLiteral("S")}, {QStringLiteral("ram_dant"), 100},
          {QStringLiteral("ram_d1t"), 30}, {QStringLiteral("ram_d2t"), 30}, {QStringLiteral("ram_d3t"), 40},
          {QStringLiteral("ram_d4t"), 0}},
         12120, 14392.50, 2272.50, 0.03, 3.636, 4.31775, {1, 1, 1, 1},
         {30 * 3.636, 30 * 4.31775, 40 * 4.31775, 0}, 12120},
        // Seasonal without the previous year's days nor days in the quarters (1.50 both):
        // 15,000; excess 7,000 → 9,100 + 8,000 = 17,100; 5 % 855 → 16,245; 15 % of 17,100
        // = 2,565 → 13,680. No days: nothing due.
        {"temporada sin dias", "28001", 2021, 20, {{QStringLiteral("ram_temp"), QStringLiteral("S")}}, 13680, 16245,
         2565, 0.03, 0, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, 13680},
    };
    return c;
}

TEST_P(RendimientoNeto, CasosDelEjemplo)
{
    BaseModulos b(std::get<0>(GetParam()));
    const CasoRendimiento &c = casosRendimiento().at(std::get<1>(GetParam()));
    b.empresa(1, QStringLiteral("12345678Z"), QString::fromLatin1(c.cp));
    const QList<ModuloPrueba> mods{{1, 2000, 2000, 1, 1, 1, 1}, {2, 8200, 8200, 1, 1}};
    b.todo(1, 1, c.modulo, mods, {}, c.actividad, {{QStringLiteral("act_topesr"), 8000.0}}, c.ano);
    const ClsModulos m = renta(b, 1, 1, c.ano);
    EXPECT_NEAR(m.TotMinoraini, 10000, kEps);
    EXPECT_NEAR(m.RdtoNetoRen, c.rdto, kEps);
    EXPECT_NEAR(m.RdtoNetoRenPrevio, c.previo, kEps);
    EXPECT_NEAR(m.RedGenI, c.redGen, kEps);
    EXPECT_NEAR(m.RdtoNetoRenF, c.rdtoF, kEps);
    EXPECT_DOUBLE_EQ(m.PagFracPor, c.por);
    EXPECT_NEAR(m.PagFracIngre, c.ingre, kEps);
    EXPECT_NEAR(m.PagFracIngrePrevio, c.ingrePrevio, kEps);
    const double coef[4] = {m.CoefDias1T, m.CoefDias2T, m.CoefDias3T, m.CoefDias4T};
    const double pago[4] = {m.PagFrac1T, m.PagFrac2T, m.PagFrac3T, m.PagFrac4T};
    for (int q = 0; q < 4; ++q) {
        EXPECT_NEAR(coef[q], c.coef[q], kEps) << "trimestre " << q + 1;
        EXPECT_NEAR(pago[q], c.pago[q], kEps) << "trimestre " << q + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RendimientoNeto,
                         ::testing::Combine(::testing::ValuesIn(BaseDatosPrueba::motores()),
                                            ::testing::Range(0, int(casosRendimiento().size()))),
                         [](const ::testing::TestParamInfo<std::tuple<Motor, int>> &i) {
                             QString n = QString::fromLatin1(casosRendimiento().at(std::get<1>(i.param)).nombre);
                             n.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return (std::get<0>(i.param) == Motor::SQLite ? "SQLite_" : "PostgreSQL_")
                                    + n.toStdString();
                         });

TEST_P(RentaModulos, ElEjemploPasoAPaso)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 20, {{1, 2000, 2000, 1, 1, 1, 1}, {2, 8200, 8200, 1, 1}}, {}, {},
               {{QStringLiteral("act_topesr"), 8000.0}});
    const ClsModulos m = renta(*base, 1, 1);
    EXPECT_NEAR(m.TotActRen, 10200, kEps);
    EXPECT_NEAR(m.MinEmpleoini, 200, kEps);
    EXPECT_NEAR(m.BaseExcesoIni, 2000, kEps);
    EXPECT_DOUBLE_EQ(m.BonExcini, 1.30);
    EXPECT_NEAR(m.ImpBExcini, 600, kEps);
    EXPECT_NEAR(m.ImpBon5Ini, 530, kEps);
    EXPECT_NEAR(m.ImpBon5Fin, 530, kEps);
    EXPECT_NEAR(m.RedGenF, 1590, kEps);
    EXPECT_NEAR(m.RdtoNetoRenFPrevio, 10070, kEps);
    EXPECT_EQ(m.ExplicaExcBaseIni, QStringLiteral("Exceso de bases\n\n10.000,00 - 8.000,00 = 2.000,00"));
    EXPECT_EQ(m.ExplicaExcBaseFin, m.ExplicaExcBaseIni);
}

// The extraordinary expenses and the subsidies of the journal join the year-end yield.
TEST_P(RentaModulos, ImportesDelDiarioEnElRendimientoAnual)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 20, {{1, 2000, 2000, 1, 1, 1, 1}, {2, 8200, 8200, 1, 1}}, {}, {},
               {{QStringLiteral("act_topesr"), 8000.0}});
    base->linea(1, 1, QDate(2021, 3, 1), QStringLiteral("47200021"), QStringLiteral("65100000"),
                {{QStringLiteral("dia_basei"), 500.0}});
    base->linea(1, 1, QDate(2021, 5, 1), QStringLiteral("47700021"), QStringLiteral("74600000"),
                {{QStringLiteral("dia_basei"), 200.0}});
    base->linea(1, 1, QDate(2021, 6, 1), QStringLiteral("47700021"), QStringLiteral("74000000"),
                {{QStringLiteral("dia_basei"), 100.0}, {QStringLiteral("dia_ctar"), QStringLiteral("47300000")},
                 {QStringLiteral("dia_impret"), 19.0}});
    // Another activity and another year do not count.
    base->linea(1, 2, QDate(2021, 3, 1), QStringLiteral("47200021"), QStringLiteral("65100000"),
                {{QStringLiteral("dia_basei"), 9000.0}});
    base->linea(1, 1, QDate(2020, 3, 1), QStringLiteral("47200021"), QStringLiteral("65100000"),
                {{QStringLiteral("dia_basei"), 9000.0}});

    const ClsModulos m = renta(*base, 1, 1, 2021, false);
    EXPECT_DOUBLE_EQ(m.GtasExtra, 500);
    EXPECT_DOUBLE_EQ(m.OtPerEmp, 300);
    EXPECT_DOUBLE_EQ(m.Retenciones, 19);
    // 15 % of 10,600 − 500 + 300 = 1,560; 10,070 − 500 + 300 = 9,870 → 8,310.
    EXPECT_NEAR(m.RedGenF, 1560, kEps);
    EXPECT_NEAR(m.RdtoNetoRenFPrevio, 9870, kEps);
    EXPECT_NEAR(m.RdtoNetoRenF, 8310, kEps);
    // The start-of-year figures do not use them.
    EXPECT_NEAR(m.RdtoNetoRen, 8480, kEps);

    // From the income-tax calculation the journal is not read.
    const ClsModulos d = renta(*base, 1, 1, 2021, true);
    EXPECT_DOUBLE_EQ(d.GtasExtra, 0);
    EXPECT_NEAR(d.RdtoNetoRenF, 8480, kEps);
}

// A negative yield after the investment incentives: no index, no reduction, the
// earthquake-area amounts given become 0 on both sides.
TEST_P(RentaModulos, RendimientoNegativoSinIndicesNiReducciones)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 74, {{2, 1000, 1000, 1, 1}}, {},
               {{QStringLiteral("ram_mun"), 3}, {QStringLiteral("ram_iim"), 3000.0}, {QStringLiteral("ram_iimf"), 3000.0},
                {QStringLiteral("ram_lorca12"), QStringLiteral("2")}, {QStringLiteral("lorreni"), 500.0},
                {QStringLiteral("lorreni2"), 500.0}, {QStringLiteral("lorrenf"), 500.0}});
    const ClsModulos m = renta(*base, 1, 1);
    EXPECT_DOUBLE_EQ(m.TotMinoraini, -2000);
    EXPECT_DOUBLE_EQ(m.BonEspini, 0.80);
    EXPECT_DOUBLE_EQ(m.ImpBEspini, 0);
    EXPECT_DOUBLE_EQ(m.ImpBEspFin, 0);
    EXPECT_DOUBLE_EQ(m.ImpBon5Ini, 0);
    EXPECT_DOUBLE_EQ(m.RedGenI, 0);
    EXPECT_DOUBLE_EQ(m.RedGenF, 0);
    EXPECT_DOUBLE_EQ(m.RedLorcaI, 0);
    EXPECT_DOUBLE_EQ(m.RedLorcaI2, 0);
    EXPECT_DOUBLE_EQ(m.RedLorcaF, 0);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRen, -2000);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRenPrevio, -2000);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRenF, -2000);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRenFPrevio, -2000);
    EXPECT_DOUBLE_EQ(m.PagFrac1T, 0);
    EXPECT_DOUBLE_EQ(m.CoefDias4T, 0);
}

TEST_P(RentaModulos, RendimientoCeroSinPagos)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    base->todo(1, 1, 20, {{2, 0, 0, 1, 1}}, {});
    const ClsModulos m = renta(*base, 1, 1);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRen, 0);
    EXPECT_DOUBLE_EQ(m.ImpBon5Ini, 0);
    EXPECT_DOUBLE_EQ(m.PagFracPor, 0.02);
    EXPECT_EQ(QList<double>({m.CoefDias1T, m.CoefDias2T, m.CoefDias3T, m.CoefDias4T}), QList<double>({1, 1, 1, 0}));
    EXPECT_EQ(QList<double>({m.PagFrac1T, m.PagFrac2T, m.PagFrac3T, m.PagFrac4T}), QList<double>({0, 0, 0, 0}));
}

TEST_P(RentaModulos, PorcentajeDelPagoPorPersonas)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    int cod = 0;
    for (double personas : {0.0, 0.5, 1.0, 1.25}) {
        ++cod;
        base->todo(1, cod, 20 + cod, {{1, 0, 0, 0, 0, personas, personas}, {2, 5000, 5000, 1, 1}}, {});
    }
    const double esperado[] = {0.02, 0.03, 0.03, 0.04};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(renta(*base, 1, i + 1).PagFracPor, esperado[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Motores, RentaModulos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
