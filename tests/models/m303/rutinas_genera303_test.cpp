// The routines of the 303 generation over the stored returns and the company files:
// compensation carried in, the previous month's state, the revision mark, the
// subtraction of earlier periods (box 34 row by row), the prorrata checks and
// options, the taxation kind and the year-end information of an exempt entity.

#include "common/ficheros_ejecucion.h"
#include "data/qvarcom.h"
#include "models/m303/entorno_fichero303.h"
#include "models/m303/genera303.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class RutinasGenera303 : public EntornoFichero303 {
protected:
    void SetUp() override
    {
        EntornoFichero303::SetUp();
        ComunI::IniciaIncidencias(QStringLiteral("303"), false);
    }
    QString incidencias()
    {
        bool ok = false;
        return TextoAnsi::LeeArchivo(ComunI::FicheroIncidencias(QStringLiteral("303")), &ok);
    }
    void vacia() { ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos()); }
};

TEST_P(RutinasGenera303, CompensacionDelPeriodoAnterior)
{
    struct Caso {
        const char *que;
        int periodo;
        QList<QVariantMap> filas;   // per, mensu, ano and boxes
        double c97;                 // last year's 390 (NAN: none)
        double esperado;
    };
    const auto q = [](int per, const char *mensu, int ano, QVariantMap m) {
        m[QStringLiteral("per")] = per;
        m[QStringLiteral("mensu")] = QString::fromLatin1(mensu);
        m[QStringLiteral("ano")] = ano;
        m[QStringLiteral("fecper")] = QvaRCom::FechaPeriodo(per, ano, false, QString(), QLatin1String(mensu) == QLatin1String("M"));
        return m;
    };
    const QVariantMap aCompensar{{QStringLiteral("ingre"), -200.0}, {QStringLiteral("c46"), -200.0},
                                 {QStringLiteral("comdev"), QStringLiteral("C")}};
    const QList<Caso> casos{
        // The year before's last 303 first; its 390 only without it.
        {"303 del año anterior antes que su 390", 1, {q(4, "T", 2020, aCompensar)}, -150, 200},
        {"390 a cero con el 303 a compensar", 1, {q(4, "T", 2020, aCompensar)}, 0, 200},
        {"390 sin el 303", 1, {}, -150, 150},
        {"cuarto trimestre a compensar", 1, {q(4, "T", 2020, aCompensar)}, NAN, 200},
        {"enero desde el cuarto trimestre", 1, {q(4, "T", 2020, aCompensar)}, NAN, 200},
        {"a devolver", 1, {q(4, "T", 2020, {{QStringLiteral("ingre"), -200.0}, {QStringLiteral("comdev"), QStringLiteral("D")}})}, NAN, 0},
        {"a ingresar", 1, {q(4, "T", 2020, {{QStringLiteral("ingre"), 50.0}, {QStringLiteral("comdev"), QStringLiteral("C")}})}, NAN, 0},
        {"tercer trimestre", 3,
         {q(2, "T", 2021, {{QStringLiteral("c46"), -300.0}, {QStringLiteral("cn87"), 100.0}, {QStringLiteral("comdev"), QStringLiteral("C")}})},
         NAN, 400},
        // A refunded result is not carried; what was left pending (box 87) is, whatever the result.
        {"tercer trimestre a devolver", 3,
         {q(2, "T", 2021, {{QStringLiteral("c46"), -300.0}, {QStringLiteral("cn87"), 100.0}, {QStringLiteral("comdev"), QStringLiteral("D")}})},
         NAN, 100},
        {"tercer trimestre a ingresar", 3, {q(2, "T", 2021, {{QStringLiteral("c46"), 20.0}, {QStringLiteral("cn87"), 100.0}})}, NAN, 100},
        {"tercer trimestre a cero", 3,
         {q(2, "T", 2021, {{QStringLiteral("c46"), 0.0}, {QStringLiteral("cn87"), 840.0}, {QStringLiteral("comdev"), QStringLiteral("C")}})},
         NAN, 840},
        {"mayo desde abril", 5,
         {q(1, "T", 2021, {{QStringLiteral("c46"), -10.0}}), q(4, "M", 2021, {{QStringLiteral("c46"), -30.0}})}, NAN, 30},
    };
    for (const Caso &c : casos) {
        vacia();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), modelos());
        for (QVariantMap f : c.filas) {
            const int per = f.take(QStringLiteral("per")).toInt();
            const QString mensu = f.take(QStringLiteral("mensu")).toString();
            const int ano = f.take(QStringLiteral("ano")).toInt();
            fila303(7, per, mensu, f, ano);
        }
        if (!std::isnan(c.c97))
            inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2020},
                                              {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("c97"), c.c97}});
        const bool mensual = QLatin1String(c.que) == QLatin1String("mayo desde abril");
        Gen303::FechaFinPeriodo = QvaRCom::FechaPeriodo(c.periodo, 2021, false, QString(), mensual);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(c.periodo, 7), c.esperado) << c.que;
    }
}

// In a run the year before's 390s are read once for every company: each company's own
// box 97 (a zero one too), the 303 of the year before for a company without a 390, and
// a 390 another workstation stores during the run is seen.
TEST_P(RutinasGenera303, CompensacionAnteriorEnUnaEjecucionLeeLos390UnaVez)
{
    vacia();
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), modelos());
    const auto del390 = [&](int emp, double c97) {
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2020},
                                          {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("c97"), c97}});
    };
    const QVariantMap aCompensar{{QStringLiteral("ingre"), -200.0}, {QStringLiteral("c46"), -200.0},
                                 {QStringLiteral("comdev"), QStringLiteral("C")}, {QStringLiteral("fecper"), QDate(2020, 12, 31)}};
    // Companies 7 and 8 have only their 390; 9 only its 303 until another 390 is stored.
    fila303(9, 4, QStringLiteral("T"), aCompensar, 2020);
    del390(7, -150);
    del390(8, 0);
    // Another year's and application's 390 are not this one's.
    inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), 9}, {QStringLiteral("ano"), 2019},
                                      {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("c97"), -40.0}});
    inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), 9}, {QStringLiteral("ano"), 2020},
                                      {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("c97"), -50.0}});
    Gen303::FechaFinPeriodo = QDate(2021, 3, 31);
    QStringList enviadas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        if (e.sql.contains(QLatin1String("c555 FROM mod390")))
            enviadas << e.sql;
    });
    {
        const Gen303::Con390PorEjecucion ejecucion;
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 7), 150);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 8), 0);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 9), 200);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 7), 150);
        // Seen, and said: its 303 is still what is taken.
        del390(9, -60);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 9), 200);
    }
    EXPECT_TRUE(incidencias().contains(QStringLiteral("El modelo 390 de 2020 deja 60,00 a compensar (casillas 97 y 662) y su "
                                                      "último modelo 303 deja 200,00: la casilla 110 toma 200,00, lo del 303.")))
        << incidencias().toStdString();
    ModSQL::ObservaSentencias(antes);
    const auto veces = [&](const QString &trozo) {
        return int(std::count_if(enviadas.cbegin(), enviadas.cend(), [&](const QString &s) { return s.contains(trozo); }));
    };
    EXPECT_EQ(veces(QStringLiteral("SELECT emp, c97, c555 FROM mod390")), 1) << enviadas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(veces(QStringLiteral("SELECT c97, c555 FROM mod390 WHERE emp")), 2) << enviadas.join(QLatin1Char('\n')).toStdString();
}

// In a run the year before's last 303s are read once for every company (box 110 of the
// first quarter): the fourth quarter's where there are a fourth quarter and a December,
// a December alone, a refunded result not carried but its box 87; another year's or
// application's return is not the company's, and a company without one is asked on its
// own, so that the return another workstation stores during the run is seen.
TEST_P(RutinasGenera303, CompensacionAnteriorEnUnaEjecucionLeeLos303DelAnoAnteriorUnaVez)
{
    vacia();
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), modelos());
    const auto cuarto = [&](int emp, int per, const char *mensu, double c46, const char *comdev, double cn87, int ano = 2020,
                            const QString &apli = QString()) {
        QVariantMap m{{QStringLiteral("c46"), c46}, {QStringLiteral("comdev"), QString::fromLatin1(comdev)},
                      {QStringLiteral("cn87"), cn87}, {QStringLiteral("fecper"), QDate(ano, 12, 31)}};
        fila303(emp, per, QString::fromLatin1(mensu), m, ano);
        if (!apli.isEmpty())
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET apli = ? WHERE emp = ? AND ano = ? AND per = ?"),
                               {apli, emp, ano, per}, modelos());
    };
    cuarto(7, 4, "T", -200, "C", 0);      // 200
    cuarto(8, 12, "M", -80, "C", 20);     // 80 + 20 = 100
    cuarto(9, 4, "T", -50, "C", 0);       // the quarter's 50, not December's 300
    cuarto(9, 12, "M", -300, "C", 0);
    cuarto(11, 4, "T", -70, "D", 30);     // refunded: its box 87 alone, 30
    cuarto(10, 4, "T", -90, "C", 0, 2019);                       // another year
    cuarto(10, 12, "M", -60, "C", 0, 2020, QStringLiteral("O"));  // another application
    Gen303::FechaFinPeriodo = QDate(2021, 3, 31);
    QStringList enviadas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &e) {
        if (e.sql.contains(QLatin1String("cn87 FROM mod303")))
            enviadas << e.sql;
    });
    {
        const Gen303::Con390PorEjecucion ejecucion;
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 7), 200);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 8), 100);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 9), 50);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 11), 30);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 10), 0);
        cuarto(10, 4, "T", -40, "C", 0);  // stored by another workstation meanwhile
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 10), 40);
        EXPECT_DOUBLE_EQ(Gen303::CompensacionAnterior(1, 7), 200);
    }
    ModSQL::ObservaSentencias(antes);
    const auto veces = [&](const QString &trozo) {
        return int(std::count_if(enviadas.cbegin(), enviadas.cend(), [&](const QString &s) { return s.contains(trozo); }));
    };
    EXPECT_EQ(veces(QStringLiteral("AND emp = ")), 2) << enviadas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(enviadas.size(), 3) << enviadas.join(QLatin1Char('\n')).toStdString();
}

// Box 67 of the 2020 design: the earlier negative result alone (no box 87 added);
// the 2021 edition adds the earlier box 87, after any result.
TEST_P(RutinasGenera303, CompensacionAnteriorSegunLaEdicion)
{
    struct Caso {
        const char *que;
        int edicion;
        int periodo;
        bool mensual;
        QList<QVariantMap> filas;   // per, mensu, ano offset (0 the year, -1 the previous) and boxes
        QVariant c97;               // previous year's 390: invalid none, null a null c97
        double esperado;
    };
    const auto q = [](int per, const char *mensu, int desfase, QVariantMap m) {
        m[QStringLiteral("per")] = per;
        m[QStringLiteral("mensu")] = QString::fromLatin1(mensu);
        m[QStringLiteral("desfase")] = desfase;
        return m;
    };
    const auto r = [](double c46, const char *comdev, double cn87 = 0) {
        QVariantMap m{{QStringLiteral("c46"), c46}, {QStringLiteral("cn87"), cn87}};
        if (comdev)
            m[QStringLiteral("comdev")] = QString::fromLatin1(comdev);
        return m;
    };
    const auto ingre = [](double v, const char *comdev) {
        QVariantMap m{{QStringLiteral("ingre"), v}};
        if (comdev)
            m[QStringLiteral("comdev")] = QString::fromLatin1(comdev);
        return m;
    };
    const QVariant nulo = QVariant(QMetaType::fromType<double>());
    const QList<Caso> casos{
        {"2020 compensar", 2020, 2, false, {q(1, "T", 0, r(-500, "C", 100))}, {}, 500},
        {"2021 suma la 87", 2021, 2, false, {q(1, "T", 0, r(-500, "C", 100))}, {}, 600},
        {"2020 sin marca", 2020, 2, false, {q(1, "T", 0, r(-500, nullptr))}, {}, 500},
        {"2020 a devolver", 2020, 2, false, {q(1, "T", 0, r(-500, "D", 100))}, {}, 0},
        {"2021 a devolver", 2021, 2, false, {q(1, "T", 0, r(-500, "D", 100))}, {}, 100},
        {"2021 a ingresar", 2021, 2, false, {q(1, "T", 0, r(75.25, "C", 420))}, {}, 420},
        {"2020 cero", 2020, 2, false, {q(1, "T", 0, r(0, "C", 100))}, {}, 0},
        {"2020 a ingresar", 2020, 2, false, {q(1, "T", 0, r(75.25, "C"))}, {}, 0},
        {"2020 ninguna", 2020, 3, false, {}, {}, 0},
        {"2020 la ultima", 2020, 3, false, {q(1, "T", 0, r(-100, "C")), q(2, "T", 0, r(-340.10, "C"))}, {}, 340.10},
        {"2020 390 a cero manda", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, "C"))}, 0.0, 0},
        {"2020 390 nulo manda", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, "C"))}, nulo, 0},
        {"2020 390", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, "C"))}, -75.0, 75},
        {"2020 cuarto trimestre", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, "C"))}, {}, 120.50},
        {"2020 cuarto trimestre a devolver", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, "D"))}, {}, 0},
        {"2020 cuarto trimestre sin marca", 2020, 1, false, {q(4, "T", -1, ingre(-120.50, nullptr))}, {}, 0},
        {"2020 enero desde diciembre", 2020, 1, true, {q(12, "M", -1, ingre(-80, "C"))}, {}, 80},
        {"2021 cuarto trimestre", 2021, 1, false, {q(4, "T", -1, r(-120.50, "C"))}, {}, 120.50},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Edition::establece(Edition(c.edicion));
        vacia();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), modelos());
        for (QVariantMap f : c.filas) {
            const int per = f.take(QStringLiteral("per")).toInt();
            const QString mensu = f.take(QStringLiteral("mensu")).toString();
            const int ano = c.edicion + f.take(QStringLiteral("desfase")).toInt();
            f[QStringLiteral("fecper")] = QvaRCom::FechaPeriodo(per, ano, false, QString(), mensu == QLatin1String("M"));
            fila303(7, per, mensu, f, ano);
        }
        if (c.c97.isValid())
            inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), c.edicion - 1},
                                              {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("c97"), c.c97}});
        Gen303::FechaFinPeriodo = QvaRCom::FechaPeriodo(c.periodo, c.edicion, false, QString(), c.mensual);
        EXPECT_NEAR(Gen303::CompensacionAnterior(c.periodo, 7), c.esperado, 1e-9);
    }
    Edition::establece(Edition(2021));
}

// The first period's box 110 from the year before: the 2021 edition takes the last 303
// as every later period does (its negative result not refunded plus its box 87), and
// without it the 390's boxes 97 and 662; the 2020 edition its 390's box 97 first. Where
// both are stored and disagree the incident file says which was taken.
TEST_P(RutinasGenera303, CompensacionDelAnoAnteriorDesdeSu303OSu390)
{
    struct Caso {
        const char *que;
        int edicion;
        QVariantMap ultimo303;   // the year before's 4T (or 12 with "mensual"); empty: none
        QVariantMap del390;      // c97, c555; empty: none
        double esperado;
        const char *aviso;       // the incident line's figures, or none
    };
    const auto v = [](std::initializer_list<std::pair<const char *, QVariant>> l) {
        QVariantMap m;
        for (const auto &[k, x] : l)
            m[QString::fromLatin1(k)] = x;
        return m;
    };
    const QString C = QStringLiteral("C"), D = QStringLiteral("D");
    const QList<Caso> casos{
        // December asked to compensate 1,918.14; the 390 generated before it holds 0.
        {"390 generado antes que el 303", 2021, v({{"c46", -1918.14}, {"ingre", -1918.14}, {"comdev", C}}),
         v({{"c97", 0.0}}), 1918.14, "deja 0,00 a compensar (casillas 97 y 662) y su último modelo 303 deja 1918,14: la casilla 110 toma 1918,14, lo del 303."},
        // 84.00 to compensate and 90.00 still pending: 174.00, as the 390 that agrees.
        {"resultado y casilla 87", 2021, v({{"c46", -84.0}, {"cn87", 90.0}, {"comdev", C}}), {}, 174, nullptr},
        {"con su 390 de acuerdo", 2021, v({{"c46", -84.0}, {"cn87", 90.0}, {"comdev", C}}),
         v({{"c97", -84.0}, {"c555", 90.0}}), 174, nullptr},
        {"a devolver deja la 87", 2021, v({{"c46", -84.0}, {"cn87", 90.0}, {"comdev", D}}), {}, 90, nullptr},
        {"diciembre a ingresar deja la 87", 2021, v({{"mensual", true}, {"c46", 50.0}, {"cn87", 40.0}, {"comdev", C}}), {}, 40, nullptr},
        {"sin 303 el 390 con la 662", 2021, {}, v({{"c97", -84.0}, {"c555", 90.0}}), 174, nullptr},
        {"2020 el 390 primero", 2020, v({{"c46", -200.0}, {"ingre", -200.0}, {"comdev", C}}), v({{"c97", 0.0}}), 0,
         "deja 0,00 a compensar (casilla 97) y su último modelo 303 deja 200,00: la casilla 110 toma 0,00, lo del 390."},
        {"2020 de acuerdo", 2020, v({{"c46", -200.0}, {"ingre", -200.0}, {"comdev", C}}), v({{"c97", -200.0}, {"c555", 50.0}}),
         200, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Edition::establece(Edition(c.edicion));
        vacia();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod390"), modelos());
        ComunI::IniciaIncidencias(QStringLiteral("303"), false);
        if (!c.ultimo303.isEmpty()) {
            QVariantMap f = c.ultimo303;
            const bool mensual = f.take(QStringLiteral("mensual")).toBool();
            const int per = mensual ? 12 : 4;
            f[QStringLiteral("fecper")] = QvaRCom::FechaPeriodo(per, c.edicion - 1, false, QString(), mensual);
            fila303(7, per, mensual ? QStringLiteral("M") : QStringLiteral("T"), f, c.edicion - 1);
        }
        if (!c.del390.isEmpty()) {
            QVariantMap f = c.del390;
            f.insert({{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), c.edicion - 1}, {QStringLiteral("apli"), QStringLiteral("C")}});
            inserta(QStringLiteral("mod390"), f);
        }
        Gen303::FechaFinPeriodo = QvaRCom::FechaPeriodo(1, c.edicion, false, QString(), false);
        EXPECT_NEAR(Gen303::CompensacionAnterior(1, 7), c.esperado, 1e-9);
        const QString t = incidencias();
        if (c.aviso)
            EXPECT_TRUE(t.contains(QStringLiteral("El modelo 390 de %1 ").arg(c.edicion - 1) + QString::fromUtf8(c.aviso)))
                << t.toStdString();
        else
            EXPECT_FALSE(t.contains(QStringLiteral("El modelo 390 de"))) << t.toStdString();
    }
    Edition::establece(Edition(2021));
}

TEST_P(RutinasGenera303, MesAnteriorYMarcaDeRevision)
{
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("error"), QStringLiteral("S")}});
    EXPECT_TRUE(Gen303::PeriodoAnteriorTelematico(7, 4));
    fila303(7, 4, QStringLiteral("M"), {});
    fila303(7, 5, QStringLiteral("M"), {});
    Gen303::PropagaRevision(7, 4, QStringLiteral("M"));
    Gen303::PropagaRevision(7, 5, QStringLiteral("M"));
    EXPECT_EQ(QvaRCom::NuloACadena(columna303(7, 4, QStringLiteral("M"), QStringLiteral("error"))), QString());
    EXPECT_EQ(columna303(7, 5, QStringLiteral("M"), QStringLiteral("error")).aTexto(), QStringLiteral("R"));
    EXPECT_EQ(columna303(7, 1, QStringLiteral("T"), QStringLiteral("error")).aTexto(), QStringLiteral("S"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'L' WHERE per = 1"), modelos());
    EXPECT_FALSE(Gen303::PeriodoAnteriorTelematico(7, 4));
}

// The accumulated second and third quarters: every amount less the earlier returns'
// (other applications' rows aside); box 34 row by row.
TEST_P(RutinasGenera303, RestaPeriodosAnteriores)
{
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("c01"), 1000.0}, {QStringLiteral("c2221"), 50.0},
                                         {QStringLiteral("bre"), 100.0}, {QStringLiteral("c34"), 12.0},
                                         {QStringLiteral("c51"), 9.0}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    fila303(7, 2, QStringLiteral("T"), {{QStringLiteral("c01"), 300.0}, {QStringLiteral("bre"), 50.0},
                                         {QStringLiteral("fecper"), QDate(2021, 6, 30)}});
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("emp"), 7}, {QStringLiteral("per"), 1}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("c01"), 999.0}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    Cls303 r;
    r.C01 = 2500;
    r.C2221 = 80;
    r.C3400B = 60;
    r.C3407B = 500;
    r.C3400 = 20;
    r.C3407 = 40;
    r.C51 = 30;
    Gen303::FechaFinPeriodo = QDate(2021, 9, 30);
    Gen303::RestaPeriodosAnteriores(7, r);
    EXPECT_DOUBLE_EQ(r.C01, 1200);
    EXPECT_DOUBLE_EQ(r.C2221, 30);
    // Bre 100 over 60: the part without a rate to 0 and 40 off the 7 %; then the whole 50.
    EXPECT_DOUBLE_EQ(r.C3400B, 0);
    EXPECT_DOUBLE_EQ(r.C3407B, 410);
    // The quota: 12 off 20; then nothing (the second row has none).
    EXPECT_DOUBLE_EQ(r.C3400, 8);
    EXPECT_DOUBLE_EQ(r.C3407, 40);
    EXPECT_DOUBLE_EQ(r.C51, 30);

    // A row with the breakdown: each part loses its own column; a negative part without a
    // rate is brought to 0 by a row with nothing in box 34, the 7 % taking the difference.
    vacia();
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("bcsag"), 5.0}, {QStringLiteral("bcsag12"), 7.0},
                                         {QStringLiteral("csag12"), 1.0}, {QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    fila303(7, 2, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 6, 30)}});
    Cls303 s;
    s.C3400B = 15;
    s.C3412B = 10;
    s.C3412 = 3;
    Gen303::RestaPeriodosAnteriores(7, s);
    EXPECT_DOUBLE_EQ(s.C3400B, 10);
    EXPECT_DOUBLE_EQ(s.C3412B, 3);
    EXPECT_DOUBLE_EQ(s.C3412, 2);
    Cls303 t;
    t.C3400B = -10;
    vacia();
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("fecper"), QDate(2021, 3, 31)}});
    Gen303::RestaPeriodosAnteriores(7, t);
    EXPECT_DOUBLE_EQ(t.C3400B, 0);
    EXPECT_DOUBLE_EQ(t.C3407B, -10);
}

// Kex: mixed prorrata types leave the company out naming both years; the option for the
// special prorrata and its revocation only in the last period; the exempt entity's line.
TEST_P(RutinasGenera303, ProrrataYTributacion)
{
    empieza(QStringLiteral("O"));
    const QString origen = db->conn(QStringLiteral("zavoruzadi"));
    for (const auto &[ejer, act, tipo] : {std::tuple{2021, 1, "G"}, std::tuple{2021, 2, "G"}, std::tuple{2020, 1, "G"},
                                          std::tuple{2020, 2, "E"}, std::tuple{2021, 0, "E"}})
        InsertaFila(origen, QStringLiteral("prorratakex"),
                    {{QStringLiteral("emp"), 7}, {QStringLiteral("ejer"), ejer}, {QStringLiteral("act"), act},
                     {QStringLiteral("tipo"), QString::fromLatin1(tipo)}});
    EXPECT_FALSE(Gen303::CompruebaTiposProrrata(7));
    EXPECT_TRUE(Gen303::CompruebaTiposProrrata(8));
    EXPECT_TRUE(incidencias().contains(QStringLiteral(
        "\r\n     7       Todas las actividades tienen que tener el mismo tipo de prorrata en el 2020 y 2021\r\n")));

    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM prorratakex"), origen);
    for (const auto &[ejer, tipo] : {std::pair{2021, "E"}, std::pair{2020, "G"}})
        InsertaFila(origen, QStringLiteral("prorratakex"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ejer"), ejer},
                                                             {QStringLiteral("act"), 1}, {QStringLiteral("tipo"), QString::fromLatin1(tipo)}});
    empresa(7, QStringLiteral("B00000007"), {{QStringLiteral("emp_regpro"), QStringLiteral("S")}});
    InsertaFila(origen, QStringLiteral("ramas"), {{QStringLiteral("ram_emp"), 7}, {QStringLiteral("ejer"), 2021},
                                                  {QStringLiteral("ram_cod"), 1}, {QStringLiteral("ram_ex390"), QStringLiteral("S")}});
    Cls303 r;
    r.Emp = 7;
    r.Mensu = QStringLiteral("T");
    r.Per = 3;
    Gen303::OpcionProrrata(r);
    EXPECT_EQ(r.ProrrataEsp, QStringLiteral("N"));
    EXPECT_FALSE(incidencias().contains(QStringLiteral("regla de la prorrata")));
    r.Per = 4;
    Gen303::OpcionProrrata(r);
    EXPECT_EQ(r.ProrrataEsp, QStringLiteral("S"));
    EXPECT_EQ(r.RenoProrrataEsp, QStringLiteral("N"));
    EXPECT_TRUE(incidencias().contains(QStringLiteral("La entidad aplica la regla de la prorrata. Deberá cumplimentar "
                                                      "manualmente los datos de la pestaña de prorratas")));

    // The taxation kind of a Kex quarter from the general and simplified boxes.
    struct Caso {
        double c01, c58;
        const char *tributacion;
    };
    for (const Caso &c : {Caso{0, 0, "0"}, Caso{0, 100, "1"}, Caso{1000, 100, "2"}, Caso{1000, 0, "3"}}) {
        Cls303 t;
        t.Mensu = QStringLiteral("T");
        t.Per = 1;
        t.C01 = c.c01;
        t.C03 = c.c01 * 0.04;
        t.C56 = c.c58;
        Gen303::DeterminaTributacion(t);
        EXPECT_EQ(t.Tributacion, QString::fromLatin1(c.tributacion)) << c.c01 << " " << c.c58;
    }
    empieza(QStringLiteral("C"));
    Cls303 t;
    t.Mensu = QStringLiteral("T");
    t.C56 = 100;
    Gen303::DeterminaTributacion(t);
    EXPECT_EQ(t.Tributacion, QStringLiteral("3"));
}

// The last return of an entity exempt from the 390: its declared activities, the main
// one first; the 347 mark; the year's volume of operations with the earlier returns.
TEST_P(RutinasGenera303, InformacionAnualDeUnaEntidadExonerada)
{
    empresa(7, QStringLiteral("B00000007"),
            {{QStringLiteral("emp_ex390"), QStringLiteral("S")}, {QStringLiteral("emp_act1"), QStringLiteral("COM")},
             {QStringLiteral("emp_iae1"), QStringLiteral("6519")}, {QStringLiteral("actactiv1"), QStringLiteral("S")},
             {QStringLiteral("emp_cact1"), QStringLiteral("1")}, {QStringLiteral("emp_act3"), QStringLiteral("ALQ")},
             {QStringLiteral("emp_iae3"), QStringLiteral("8611")}, {QStringLiteral("actactiv3"), QStringLiteral("S")},
             {QStringLiteral("actprinc3"), QStringLiteral("S")}, {QStringLiteral("emp_cact3"), QStringLiteral("3")}});
    fila303(7, 1, QStringLiteral("T"), {{QStringLiteral("c01"), 100.0}, {QStringLiteral("cbiva21"), 1000.0},
                                         {QStringLiteral("c62"), 5.0}, {QStringLiteral("c43"), 7.0}, {QStringLiteral("c14sum"), 0.0}});
    inserta(QStringLiteral("mod347"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b347_cod"), 999999}});
    Cls303 r;
    r.Emp = 7;
    r.Per = 3;
    r.Mensu = QStringLiteral("T");
    r.CBIva21 = 500;
    Gen303::InformacionAnual(r);
    EXPECT_TRUE(r.T09.isEmpty());
    r.Per = 4;
    Gen303::InformacionAnual(r);
    EXPECT_EQ(QStringList({r.T09, r.T10, r.T11, r.T12, r.T13, r.T14}),
              (QStringList{QStringLiteral("ALQ"), QStringLiteral("3"), QStringLiteral("861.1"), QStringLiteral("COM"),
                           QStringLiteral("1"), QStringLiteral("651.9")}));
    EXPECT_TRUE(r.T15.isEmpty());
    EXPECT_TRUE(r.Op3Per.isEmpty());
    EXPECT_DOUBLE_EQ(r.C80, 1600);
    EXPECT_DOUBLE_EQ(r.C81, 5);
    EXPECT_DOUBLE_EQ(r.C94, 7);
    const QString t = incidencias();
    EXPECT_TRUE(t.contains(QStringLiteral("     7       Entidad exonerada del modelo 390.")));
    EXPECT_FALSE(t.contains(QStringLiteral("No tiene marcada actividad principal")));
    inserta(QStringLiteral("mod347"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021},
                                       {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b347_cod"), 12}});
    Gen303::InformacionAnual(r);
    EXPECT_EQ(r.Op3Per, QStringLiteral("X"));
}

// The main activity goes first and the other declared activities keep their order;
// of two marked main, the later one goes first.
TEST_P(RutinasGenera303, InformacionAnualActividadPrincipalPrimero)
{
    struct Caso {
        int emp;
        const char *principales;   // activities marked main
        QStringList esperadas;     // descriptions of slots 1 to 4
    };
    const Caso casos[] = {
        {8, "3", {"TRES", "UNO", "DOS", ""}},
        {9, "13", {"TRES", "UNO", "DOS", ""}},
        {10, "2", {"DOS", "UNO", "TRES", ""}},
    };
    const char *nombres[] = {"UNO", "DOS", "TRES"};
    for (const Caso &c : casos) {
        QVariantMap datos{{QStringLiteral("emp_ex390"), QStringLiteral("S")}};
        for (int i = 1; i <= 3; ++i) {
            datos.insert(QStringLiteral("emp_act%1").arg(i), QLatin1String(nombres[i - 1]));
            datos.insert(QStringLiteral("emp_iae%1").arg(i), QStringLiteral("651%1").arg(i));
            datos.insert(QStringLiteral("actactiv%1").arg(i), QStringLiteral("S"));
            datos.insert(QStringLiteral("emp_cact%1").arg(i), QStringLiteral("1"));
            datos.insert(QStringLiteral("actprinc%1").arg(i),
                         QString::fromLatin1(c.principales).contains(QString::number(i)) ? QStringLiteral("S") : QStringLiteral("N"));
        }
        empresa(c.emp, QStringLiteral("B0000000%1").arg(c.emp % 10), datos);
        Cls303 r;
        r.Emp = c.emp;
        r.Per = 4;
        r.Mensu = QStringLiteral("T");
        Gen303::InformacionAnual(r);
        EXPECT_EQ(QStringList({r.T09, r.T12, r.T15, r.T18}), c.esperadas) << c.emp;
    }
}

// Before a run: the update scripts found in the data folder are run, and a column the
// 303 needs that a catalog lacks is added; a second call changes nothing and probes each
// table once.
TEST_P(RutinasGenera303, ActualizaBaseDatos)
{
    QTemporaryDir datos;
    QDir().mkpath(datos.filePath(QStringLiteral("act/qvi")));
    QFile f(datos.filePath(QStringLiteral("act/qvi/20171116.act")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CREATE TABLE IF NOT EXISTS prueba303 (a INTEGER)");
    f.close();
    Mmain::Valores().RutaDat = datos.path();
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod303 DROP COLUMN tributacion"), modelos());
    ASSERT_FALSE(ModSQL::ExisteColumna(QStringLiteral("mod303"), QStringLiteral("tributacion"), modelos()));
    Guion g;
    Gen303::ActualizaBaseDatos();
    // With every column there, one probe a table.
    QStringList sondas;
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        static const QRegularExpression tabla(QStringLiteral("\\bFROM\\s+(mod303|act303)\\b"), QRegularExpression::CaseInsensitiveOption);
        // PostgreSQL answers a probe from its catalog, the table named by a value.
        static const QRegularExpression nombre(QStringLiteral("^(mod303|act303)$"), QRegularExpression::CaseInsensitiveOption);
        const bool delCatalogo = s.sql.contains(QLatin1String("to_regclass")) && !s.parametros.isEmpty()
                                 && nombre.match(s.parametros.first().toString()).hasMatch();
        if (tabla.match(s.sql).hasMatch() || delCatalogo)
            sondas << s.sql;
    });
    Gen303::ActualizaBaseDatos();
    ModSQL::ObservaSentencias(antes);
    EXPECT_EQ(sondas.size(), 2) << sondas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("mod303"), QStringLiteral("tributacion"), modelos()));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("prueba303"), QStringLiteral("a"), modelos()));
    EXPECT_TRUE(g.textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, RutinasGenera303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
