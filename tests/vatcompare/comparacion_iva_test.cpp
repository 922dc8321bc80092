// The VAT comparison: the books side from the 303's summary, the returns side over
// mod303, the differences, and what the report and the export are given.

#include "vatcompare/entorno_compiva.h"

#include "bridge/apartado_iva.h"
#include "platform/datosprograma.h"
#include "reporting/listasinforme.h"
#include "bridge/muestra.h"
#include "vatcompare/exporta_compiva.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using namespace CompIva;
using TablaCompIva::Paginas;

// --- The box table -------------------------------------------------------------

TEST(TablaCompIva, CadaCasillaTieneSuColumnaDelResumen)
{
    ASSERT_EQ(Paginas().size(), 2);
    EXPECT_EQ(Paginas().at(0).filas.size(), 66);
    EXPECT_EQ(Paginas().at(0).filasConCuota, 60);
    EXPECT_EQ(Paginas().at(1).filas.size(), 87);
    EXPECT_EQ(Paginas().at(0).totales.size(), 2);
    EXPECT_EQ(Paginas().at(1).totales.size(), 9);
    for (const QString &apli : {QStringLiteral("C"), QStringLiteral("O")})
        for (const TablaCompIva::Pagina &p : Paginas())
            for (const TablaCompIva::FilaCaja &f : p.filas) {
                EXPECT_FALSE(TablaCompIva::ColumnasLibros(f.base303, apli).isEmpty()) << f.base303.toStdString();
                if (!f.soloBase()) {
                    EXPECT_FALSE(TablaCompIva::ColumnasLibros(f.cuota303, apli).isEmpty()) << f.cuota303.toStdString();
                }
            }
    // Rows of the books table by hand.
    const QList<std::tuple<int, int, const char *, const char *>> casos{
        {0, 0, "c01", "biva4"},       {0, 13, "IsOt11", "BsujpasOT10"}, {0, 42, "CBRec8", "mrbrec7"},
        {0, 60, "c42", "entint"},     {1, 13, "C2510Cc", "Ccpd1bi0"},   {1, 30, "bcsag7", "bcsag7"},
        {1, 53, "C2416", "Rdbcsoiinv"}, {1, 47, "C2218", "Rboi18"},      {1, 86, "C7421", "TBGCP21"}};
    for (const auto &[p, r, casilla, libros] : casos) {
        const TablaCompIva::FilaCaja &f = Paginas().at(p).filas.at(r);
        const QString c = r == 13 && p == 1 ? f.cuota303 : f.base303;
        EXPECT_EQ(c, QLatin1String(casilla)) << p << "/" << r;
        EXPECT_EQ(TablaCompIva::ColumnaLibros(c, QStringLiteral("O")).toLower(), QString::fromLatin1(libros).toLower())
            << p << "/" << r;
    }
    // The surcharge modifications at 1 % and 4 % also take the 7 % and 16 % columns.
    EXPECT_EQ(TablaCompIva::ColumnasLibros(QStringLiteral("CBRec18"), QStringLiteral("O")).size(), 2);
    // The accounting program's exports and non-subject operations read more columns.
    EXPECT_EQ(TablaCompIva::ColumnasLibros(QStringLiteral("C43"), QStringLiteral("C")).size(), 4);
    EXPECT_EQ(TablaCompIva::ColumnasLibros(QStringLiteral("C43"), QStringLiteral("O")).size(), 1);
    EXPECT_EQ(TablaCompIva::ColumnasLibros(QStringLiteral("C44"), QStringLiteral("C")).size(), 2);
}

TEST(TablaCompIva, LosTotalesDeRectificacionSeReparten)
{
    const QList<int> noVigentes = TablaCompIva::FilasDeTotal(1, 7, QStringLiteral("O"));
    const QList<int> vigentes = TablaCompIva::FilasDeTotal(1, 8, QStringLiteral("O"));
    // 18 % (row 47) and the 16 % row 53 without a rate in its name: not in force; 10 % (row 45): in force.
    EXPECT_TRUE(noVigentes.contains(47));
    EXPECT_TRUE(noVigentes.contains(53));
    EXPECT_TRUE(vigentes.contains(45));
    EXPECT_FALSE(vigentes.contains(47));
    for (int r : {30, 31, 32, 33})
        EXPECT_TRUE(noVigentes.contains(r)) << r;
    EXPECT_FALSE(noVigentes.contains(34));
    // 48 rows of rectifications: 6 groups of 3 at rates in force ... split 4 + 3 per group of 7.
    EXPECT_EQ(vigentes.size(), 6 + 6 * 3);
    EXPECT_EQ(noVigentes.size(), 4 + 6 * 4);
    EXPECT_EQ(TablaCompIva::FilasDeTotal(0, 1, QStringLiteral("O")).size(), 57);
}

TEST(CompIva, ElEjercicioEsElDeLaEdicion)
{
    Edition::establece(Edition(2020));
    ComparacionIva c;
    c.Tri = 2;
    c.Mensu303 = QStringLiteral("M");
    EXPECT_EQ(c.Periodo(), QStringLiteral("Del 01/01/2020 al 29/02/2020"));
    EXPECT_EQ(ExportaCompIva::NombreBase(), QStringLiteral("Comprobacion_Modelo_2020"));
    Edition::establece(Edition(2021));
    EXPECT_EQ(ExportaCompIva::NombreBase(), QStringLiteral("Comprobacion_Modelo_2021"));
}

TEST(CompIva, ImportesComoSeMuestran)
{
    const QLocale antes;
    // The program's own separators on a workstation of any locale, as in every other window.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Formatea(0), QString());
    EXPECT_EQ(Formatea(0.004), QString());
    EXPECT_EQ(Formatea(0, false), QStringLiteral("0,00"));
    EXPECT_EQ(Formatea(-1234567.891), QStringLiteral("-1.234.567,89"));
    EXPECT_EQ(Formatea(999.999), QStringLiteral("1.000,00"));
    EXPECT_EQ(Formatea(12.5), QStringLiteral("12,50"));
    EXPECT_EQ(Formatea(1182.56), QStringLiteral("1.182,56"));
    EXPECT_DOUBLE_EQ(Lee(Formatea(1234567.891)), 1234567.89);
    EXPECT_DOUBLE_EQ(Lee(Formatea(-250)), -250);
    EXPECT_DOUBLE_EQ(Lee(QString()), 0);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    EXPECT_EQ(Formatea(12345.678), QStringLiteral("12.345,68"));
    EXPECT_EQ(Formatea(1234.5), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(Lee(QStringLiteral("-1.234,50")), -1234.5);
    EXPECT_DOUBLE_EQ(Lee(QStringLiteral("12.345,68")), 12345.68);
    QLocale::setDefault(antes);
}

// --- Books, returns and differences on both engines ------------------------------------

class CompIvaBd : public EntornoCompIva {
protected:
    // Runs the steps once per source application (Kex "O", accounting "C"), each
    // on a new test database and workstation.
    void porAplicacion(const std::function<void(const QString &)> &pasos)
    {
        bool primera = true;
        for (const char *apli : {"O", "C"}) {
            SCOPED_TRACE(apli);
            if (!primera) {
                TearDown();
                SetUp();
            }
            primera = false;
            pasos(QString::fromLatin1(apli));
        }
    }

    // The sample's company 1 of the application, its first two quarters generated from
    // its journal, then two lines entered after the generation.
    void sinDiferenciasYLuegoLasDeUnaLinea(const QString &apli)
    {
        empieza(apli);
        OpcionesMuestra o;
        o.empresas = 2;
        o.anyo = 2021;
        Muestra::Construye(servidor(), o);
        const QString diario1 = Mmain::ConexionApp(1);
        if (apli == QLatin1String("C"))
            ModComImpConKex::AsignaApartadoIva();   // the accounting journal's VAT boxes, as before a generation
        genera(1, 1, QStringLiteral("T"));
        genera(1, 2, QStringLiteral("T"));

        Guion g;
        ComparacionIva c = compara(1, 2, QStringLiteral("T"));
        ASSERT_TRUE(c.ResumenCargado());
        EXPECT_EQ(diferencias(c), QStringList());
        EXPECT_FALSE(g.contiene(QStringLiteral("No se muestran")));
        EXPECT_EQ(g.progresos.mid(0, 3), (QStringList{QStringLiteral("Calculando Resumen Iva..."),
                                                      QStringLiteral("Obteniendo datos modelo..."),
                                                      QStringLiteral("Calculando diferencias...")}));
        // The sample has amounts on both pages, and the two sides show them alike.
        int conImporte = 0;
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < Paginas().at(p).filas.size(); ++r) {
                const bool ceroVisible = apli == QLatin1String("C") && p == 0 && (r == 64 || r == 65);
                if (!ceroVisible || Lee(c.Fila(p, r).texto[LibrosBase]) != 0) {
                    EXPECT_EQ(c.Fila(p, r).texto[LibrosBase], c.Fila(p, r).texto[ModelosBase]) << p << "/" << r;
                }
                EXPECT_EQ(c.Fila(p, r).texto[LibrosCuota], c.Fila(p, r).texto[ModelosCuota]) << p << "/" << r;
                conImporte += !c.Fila(p, r).texto[LibrosBase].isEmpty();
            }
        EXPECT_GT(conImporte, 10);
        EXPECT_FALSE(c.Total(0, 1).texto[LibrosCuota].isEmpty());

        // A sale at 21 % and a purchase rectification at 18 % entered after the generation:
        // exactly their amounts, in their boxes and totals, in dark red.
        linea(diario1, QStringLiteral("477"), 1, 21, 1234.56, 259.26, QDate(2021, 5, 10));
        linea(diario1, QStringLiteral("472"), 41, 18, 100, 18, QDate(2021, 6, 30));
        c = compara(1, 2, QStringLiteral("T"));
        EXPECT_EQ(diferencias(c),
                  (QStringList{QStringLiteral("0/2 4: ") + f(1234.56), QStringLiteral("0/2 5: ") + f(259.26),
                               QStringLiteral("0/T0 4: ") + f(1234.56), QStringLiteral("0/T0 5: ") + f(259.26),
                               QStringLiteral("0/T1 4: ") + f(1234.56), QStringLiteral("0/T1 5: ") + f(259.26),
                               QStringLiteral("1/47 4: ") + f(100), QStringLiteral("1/47 5: ") + f(18),
                               QStringLiteral("1/T7 4: ") + f(100), QStringLiteral("1/T7 5: ") + f(18)}));
        EXPECT_TRUE(c.Fila(0, 2).difBaseRoja);
        EXPECT_TRUE(c.Total(0, 0).difCuotaRoja);
        EXPECT_FALSE(c.Fila(0, 1).difBaseRoja);
        // A line of July is outside the second quarter's span.
        linea(diario1, QStringLiteral("477"), 1, 10, 500, 50, QDate(2021, 7, 1));
        EXPECT_EQ(diferencias(compara(1, 2, QStringLiteral("T"))).size(), 10);
    }

    // A journal of a few lines whose boxes are known by hand: the return generated from
    // it holds each amount in its own box, and each side of the comparison shows it in
    // that box's row (general regime 10 % and 21 %, rectification of purchases at 18 %).
    void deUnDiarioHechoAMano(const QString &apli)
    {
        empieza(apli);
        const QString d = diario(5);
        linea(d, QStringLiteral("477"), 1, 21, 1000, 210, QDate(2021, 1, 20));
        linea(d, QStringLiteral("477"), 1, 21, 400, 84, QDate(2021, 3, 31));
        linea(d, QStringLiteral("477"), 1, 10, 300, 30, QDate(2021, 2, 10));
        linea(d, QStringLiteral("472"), 41, 18, 100, 18, QDate(2021, 3, 15));
        // April: outside the first quarter.
        linea(d, QStringLiteral("477"), 1, 21, 50, 10.5, QDate(2021, 4, 1));
        genera(5, 1, QStringLiteral("T"));

        const struct { const char *columna; double importe; } guardado[] = {
            {"CBIva21", 1400}, {"CCIva21", 294}, {"CBIva10", 300}, {"CCIva10", 30},
            {"C2218", 100},    {"C2318", 18},    {"c01", 0},       {"c03", 0}};
        for (const auto &g : guardado)
            EXPECT_DOUBLE_EQ(columna303(5, 1, QStringLiteral("T"), QString::fromLatin1(g.columna)).numero(), g.importe)
                << g.columna;

        Guion g;
        const ComparacionIva c = compara(5, 1, QStringLiteral("T"));
        ASSERT_TRUE(c.ResumenCargado());
        const struct { int pagina, fila; double base, cuota; } cajas[] = {
            {0, 1, 300, 30}, {0, 2, 1400, 294}, {1, 47, 100, 18}};
        for (const auto &k : cajas) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(k.pagina).arg(k.fila).toStdString());
            EXPECT_EQ(c.Fila(k.pagina, k.fila).texto[LibrosBase], f(k.base));
            EXPECT_EQ(c.Fila(k.pagina, k.fila).texto[ModelosBase], f(k.base));
            EXPECT_EQ(c.Fila(k.pagina, k.fila).texto[LibrosCuota], f(k.cuota));
            EXPECT_EQ(c.Fila(k.pagina, k.fila).texto[ModelosCuota], f(k.cuota));
        }
        // Every other row of the first page is empty on both sides (the zero of exports
        // and non-subject operations aside).
        for (int r = 0; r < Paginas().at(0).filas.size(); ++r) {
            if (r == 1 || r == 2 || r == 64 || r == 65)
                continue;
            EXPECT_EQ(c.Fila(0, r).texto[LibrosBase], QString()) << r;
            EXPECT_EQ(c.Fila(0, r).texto[ModelosBase], QString()) << r;
        }
        // The page's totals (with and without the surcharge rows): bases 300 + 1,400, quotas 30 + 294.
        for (int t : {0, 1}) {
            EXPECT_EQ(c.Total(0, t).texto[LibrosBase], f(1700)) << t;
            EXPECT_EQ(c.Total(0, t).texto[ModelosBase], f(1700)) << t;
            EXPECT_EQ(c.Total(0, t).texto[LibrosCuota], f(324)) << t;
            EXPECT_EQ(c.Total(0, t).texto[ModelosCuota], f(324)) << t;
        }
        EXPECT_EQ(diferencias(c), QStringList());
    }
};

TEST_P(CompIvaBd, ModelosGeneradosDelDiarioNoDanDiferencias)
{
    porAplicacion([this](const QString &apli) { sinDiferenciasYLuegoLasDeUnaLinea(apli); });
}

TEST_P(CompIvaBd, ModelosGeneradosDelDiarioCadaImporteEnSuCasilla)
{
    porAplicacion([this](const QString &apli) { deUnDiarioHechoAMano(apli); });
}

TEST_P(CompIvaBd, LosModelosSumadosSonLosDelPeriodo)
{
    empieza(QStringLiteral("C"));
    diario(7);
    // c01 of each stored return tells which ones were summed: a power of two each.
    const auto guardaCon = [this](int emp, int per, const QString &mensu, double c01, int ano = 2021,
                                  const QString &apli = QStringLiteral("C")) {
        inserta(QStringLiteral("mod303"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), apli}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), mensu}, {QStringLiteral("c01"), c01}});
    };
    guardaCon(7, 1, QStringLiteral("M"), 1);
    guardaCon(7, 2, QStringLiteral("M"), 2);
    guardaCon(7, 3, QStringLiteral("M"), 4);
    guardaCon(7, 1, QStringLiteral("T"), 8);
    guardaCon(7, 2, QStringLiteral("T"), 16);
    guardaCon(7, 5, QStringLiteral("M"), 32);
    guardaCon(7, 4, QStringLiteral("T"), 64);
    guardaCon(7, 12, QStringLiteral("M"), 128);
    // Never summed: another company, year or application.
    guardaCon(8, 1, QStringLiteral("T"), 1000);
    guardaCon(7, 1, QStringLiteral("T"), 2000, 2020);
    guardaCon(7, 1, QStringLiteral("T"), 4000, 2021, QStringLiteral("O"));

    const QList<std::tuple<int, const char *, double>> casos{
        {1, "T", 1 + 2 + 4 + 8},                 // quarter 1: its months and itself
        {2, "T", 1 + 2 + 4 + 8 + 16 + 32},       // quarter 2 with May
        {4, "T", 255},                           // quarter 4: every quarter and month 12
        {1, "M", 1},                             // month 1: no quarter (1/3 rounds to 0)
        {2, "M", 1 + 2 + 8},                     // month 2: 2/3 rounds to quarter 1
        {3, "M", 1 + 2 + 4 + 8},                 // month 3: quarter 1
        {4, "M", 1 + 2 + 4 + 8},                 // month 4: 4/3 rounds to quarter 1
        {5, "M", 1 + 2 + 4 + 8 + 16 + 32},       // month 5: 5/3 rounds to quarter 2
        {7, "M", 1 + 2 + 4 + 8 + 16 + 32},       // month 7: 7/3 rounds to quarter 2
        {8, "M", 1 + 2 + 4 + 8 + 16 + 32},       // month 8: quarter 3 (none stored)
        {10, "M", 1 + 2 + 4 + 8 + 16 + 32},      // month 10: 10/3 rounds to quarter 3
        {11, "M", 127},                          // month 11: 11/3 rounds to quarter 4, not month 12
        {12, "M", 255}};
    Guion g;
    for (const auto &[tri, mensu, suma] : casos) {
        const ComparacionIva c = compara(7, tri, QLatin1String(mensu));
        EXPECT_EQ(c.Fila(0, 0).texto[ModelosBase], f(suma)) << tri << mensu;
        EXPECT_EQ(c.Total(0, 0).texto[ModelosBase], f(suma)) << tri << mensu;
        // Empty books: the whole returns amount shows negated, in dark red.
        EXPECT_EQ(c.Fila(0, 0).texto[DifBase], f(-suma)) << tri << mensu;
        EXPECT_TRUE(c.Fila(0, 0).difBaseRoja);
        // The accounting program's exports and non-subject operations show their zero.
        EXPECT_EQ(c.Fila(0, 64).texto[LibrosBase], Formatea(0, false));
        EXPECT_EQ(c.Fila(0, 65).texto[LibrosBase], Formatea(0, false));
        EXPECT_EQ(c.Fila(0, 63).texto[LibrosBase], QString());
    }
    // Totals add the shown two-decimal amounts: three rows of 0.333 show 0.33 and total 0.99.
    inserta(QStringLiteral("mod303"), {{QStringLiteral("emp"), 9}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("c01"), 0.333},
                                       {QStringLiteral("CBIva10"), 0.333}, {QStringLiteral("CBIva21"), 0.333},
                                       {QStringLiteral("c03"), 0.004}});
    diario(9);
    const ComparacionIva tercios = compara(9, 1, QStringLiteral("T"));
    EXPECT_EQ(tercios.Fila(0, 0).texto[ModelosBase], f(0.33));
    EXPECT_EQ(tercios.Total(0, 0).texto[ModelosBase], f(0.99));
    EXPECT_EQ(tercios.Fila(0, 0).texto[ModelosCuota], QString());
    EXPECT_EQ(tercios.Total(0, 0).texto[DifBase], f(-0.99));

    // The span: 1 January to the last day of the period's last month.
    ComparacionIva c;
    c.Tri = 3;
    c.Mensu303 = QStringLiteral("T");
    EXPECT_EQ(c.Periodo(), QStringLiteral("Del 01/01/2021 al 30/09/2021"));
    c.Mensu303 = QStringLiteral("M");
    EXPECT_EQ(c.Periodo(), QStringLiteral("Del 01/01/2021 al 31/03/2021"));
    c.Tri = 12;
    EXPECT_EQ(c.Hasta(), QDate(2021, 12, 31));
}

TEST_P(CompIvaBd, SinResumenDeLibrosNoHayDiferencias)
{
    empieza(QStringLiteral("O"));
    diario(3);
    inserta(QStringLiteral("mod303"), {{QStringLiteral("emp"), 3}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("c01"), 250}});
    // A data folder without the procedure scripts.
    QTemporaryDir vacio;
    QDir(vacio.path()).mkpath(QStringLiteral("scripsO"));
    DatosPrograma::EstableceCarpeta(vacio.path());
    Guion g;
    const ComparacionIva c = compara(3, 1, QStringLiteral("T"));
    DatosPrograma::EstableceCarpeta(QString());
    EXPECT_FALSE(c.ResumenCargado());
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: LstResIvaN21.sql")));
    EXPECT_TRUE(g.contiene(QStringLiteral("No se muestran las diferencias")));
    EXPECT_EQ(c.Fila(0, 0).texto[ModelosBase], f(250));
    EXPECT_EQ(c.Fila(0, 0).texto[LibrosBase], QString());
    EXPECT_EQ(diferencias(c), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Motores, CompIvaBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
