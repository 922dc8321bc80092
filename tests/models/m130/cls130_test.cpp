// The 130 record and its calculation on both engines: boxes worked out by hand
// from the form's rules (rates, Ceuta and Melilla, minoration, housing options
// and their limits), the earlier quarters' totals, a taxpayer's return gathered
// over his companies and shares, saving and the quarter totals.

#include "models/m130/cls130.h"
#include "models/m130/entorno130.h"

namespace {

class Cls130Prueba : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("C"));
    }
    // The totals recorded for an earlier quarter of the taxpayer.
    void totales(int per, const QString &nif, double ingre, double c07, double c15, double c16, const char *viv = "S")
    {
        inserta(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("cif"), nif}, {QStringLiteral("per"), per},
                                              {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("ingre"), ingre},
                                              {QStringLiteral("c07"), c07}, {QStringLiteral("c15"), c15}, {QStringLiteral("c16"), c16},
                                              {QStringLiteral("c18"), 0}, {QStringLiteral("dni"), nif},
                                              {QStringLiteral("apl80"), QStringLiteral("S")},
                                              {QStringLiteral("aplviv"), QString::fromLatin1(viv)}});
    }
    // Housing option and minoration of a company of the taxpayer.
    void art80(int emp, const QString &nif, const char *hip, double minoracion)
    {
        empresa(emp, QStringLiteral("C"), nif);
        zavFila(QStringLiteral("empart80"), {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("cod"), emp},
                                              {QStringLiteral("ejer"), 2021}, {QStringLiteral("hip"), QString::fromLatin1(hip)},
                                              {QStringLiteral("e4001t"), minoracion}, {QStringLiteral("e4002t"), minoracion}});
    }
    Cls130 registro(int per, const QString &nif = QStringLiteral("11111111H"))
    {
        Cls130 r;
        r.Emp = 1;
        r.Per = per;
        r.Cif = nif;
        return r;
    }
    static QString cajas(const Cls130 &r)
    {
        QStringList s;
        for (double v : {r.C03, r.C04, r.C07, r.C09, r.C11, r.C12, r.C13, r.C14, r.C15, r.C16, r.C17, r.Ingre})
            s << QString::number(v, 'f', 2);
        return s.join(QLatin1Char('|'));
    }
};

TEST_P(Cls130Prueba, CasillasDeUnTrimestreCalculadasAMano)
{
    struct Caso {
        const char *nombre;
        double c01, c02, c06, c08, c10;
        bool ceuta;
        const char *esperado;   // 03|04|07|09|11|12|13|14|15|16|17|19
    } casos[] = {
        {"rendimiento", 10000, 4000, 0, 0, 0, false, "6000.00|1200.00|1200.00|0.00|0.00|1200.00|0.00|1200.00|0.00|0.00|1200.00|1200.00"},
        {"Ceuta", 10000, 4000, 0, 0, 0, true, "6000.00|480.00|480.00|0.00|0.00|480.00|0.00|480.00|0.00|0.00|480.00|480.00"},
        {"agricola", 0, 0, 0, 12345.67, 0, false, "0.00|0.00|0.00|246.91|246.91|246.91|0.00|246.91|0.00|0.00|246.91|246.91"},
        {"agricola Ceuta", 0, 0, 0, 12345.67, 0, true, "0.00|0.00|0.00|98.77|98.77|98.77|0.00|98.77|0.00|0.00|98.77|98.77"},
        // A negative yield gives no instalment; the withholdings make box 07 negative.
        {"negativo", 1000, 3000, 50, 0, 0, false, "-2000.00|0.00|-50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        // Boxes 07 + 11 of -10: box 12 is 0.
        {"suma negativa", 100, 0, 30, 0, 0, false, "100.00|20.00|-10.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
    };
    for (const Caso &c : casos) {
        Cls130 r = registro(1);
        r.C01 = c.c01;
        r.C02 = c.c02;
        r.C06 = c.c06;
        r.C08 = c.c08;
        r.C10 = c.c10;
        r.CeutaMel = c.ceuta;
        r.CalculaModelo();
        EXPECT_EQ(cajas(r), QString::fromLatin1(c.esperado)) << c.nombre;
    }
}

TEST_P(Cls130Prueba, MinoracionLaMenorDeEmpresasYParticipacionesHastaCien)
{
    const QString nif = QStringLiteral("11111111H");
    art80(1, nif, "N", 120);
    art80(2, nif, "N", 120);
    Cls130 r = registro(1);
    r.C01 = 10000;
    r.C02 = 4000;
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C13, 100);
    EXPECT_DOUBLE_EQ(r.C14, 1100);
    // A share held in the quarter with 75: the smallest.
    comunero(QStringLiteral("C"), 9, 1, nif, 50);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE partcomu SET c4001t = 75 WHERE emp = 9"), zav());
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C13, 75);
    EXPECT_DOUBLE_EQ(r.C14, 1125);
    // The previous quarter recorded without minoration: none this quarter.
    inserta(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("cif"), nif}, {QStringLiteral("per"), 1},
                                          {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("dni"), nif},
                                          {QStringLiteral("apl80"), QStringLiteral("N")}, {QStringLiteral("aplviv"), QStringLiteral("S")}});
    Cls130 q2 = registro(2);
    q2.C01 = 10000;
    q2.C02 = 4000;
    q2.CalculaModelo();
    EXPECT_DOUBLE_EQ(q2.C13, 0);
    EXPECT_EQ(q2.AplicaArt80, QStringLiteral("N"));
}

TEST_P(Cls130Prueba, ViviendaPorTrimestreYPorAnio)
{
    const QString nif = QStringLiteral("11111111H");
    art80(1, nif, "S", 0);
    // Option "S": 2 % of box 03 (800) limited to 660.14; then to box 14 - 15.
    Cls130 r = registro(1);
    r.C01 = 40000;
    r.C06 = 3000;   // 04 8000, 07 5000
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C16, 660.14);
    EXPECT_DOUBLE_EQ(r.Ingre, 4339.86);
    r.C06 = 7700;   // 07 300
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C16, 300);
    EXPECT_DOUBLE_EQ(r.Ingre, 0);

    // Option "A": 2 % of box 08 against the year's limit.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empart80 SET hip = 'A'"), zav());
    struct Caso { double anteriores, c08, c10, esperado; } casos[] = {
        {500, 20000, 0, 160.14},      // 400 would pass 660.14: what is left of it
        {660.14, 20000, 0, 0},        // the limit reached
        {0, 20000, 0, 400},
        // 2 % of 0.20 rounds to 0: nothing once the earlier quarters passed the limit.
        {700, 0.20, -100, 0},
    };
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod130res"), modelos());
        totales(1, nif, 0, 0, 0, c.anteriores);
        Cls130 a = registro(2);
        a.C08 = c.c08;
        a.C10 = c.c10;
        a.CalculaModelo();
        EXPECT_DOUBLE_EQ(a.C16, c.esperado) << c.anteriores << " " << c.c08;
        EXPECT_EQ(a.AplicaViv, QStringLiteral("S"));
    }
    // Agricultural and other figures in the same quarter: no deduction, and the flag goes off.
    Cls130 m = registro(1);
    m.C01 = 5000;
    m.C08 = 1000;
    m.CalculaModelo();
    EXPECT_DOUBLE_EQ(m.C16, 0);
    EXPECT_EQ(m.AplicaViv, QStringLiteral("N"));
}

TEST_P(Cls130Prueba, TrimestresAnterioresDesdeLosTotales)
{
    const QString nif = QStringLiteral("11111111H");
    totales(1, nif, 440, 500, 0, 60);
    totales(2, nif, -300, -40, 0, 0);
    Cls130 r = registro(3);
    r.PagosPosAnt();
    r.RdtoNegAnt();
    // 500 - 60 of the first quarter; the second's negative box 07 does not count.
    EXPECT_DOUBLE_EQ(r.C05, 440);
    EXPECT_DOUBLE_EQ(r.C15, 300);
    // Box 15 limited to box 14.
    r.C01 = 5000;   // 04 1000, 07 560
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C14, 560);
    EXPECT_DOUBLE_EQ(r.C15, 300);
    r.C15 = 800;
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.C15, 560);
    // Quarter 1: nothing earlier.
    Cls130 q1 = registro(1);
    q1.C05 = q1.C15 = 7;
    q1.PagosPosAnt();
    q1.RdtoNegAnt();
    EXPECT_DOUBLE_EQ(q1.C05, 0);
    EXPECT_DOUBLE_EQ(q1.C15, 0);
}

TEST_P(Cls130Prueba, DatosPeriodoSumaLasFilasDelContribuyenteYGrabarGuardaLasPropias)
{
    const QString nif = QStringLiteral("11111111H");
    empresa(1, QStringLiteral("C"), nif);
    empresa(2, QStringLiteral("C"), nif);
    auto guarda = [&](int emp, int per, const QString &cif, const QString &dni, int ndni, double c01, double c08) {
        Cls130 r;
        r.Anadir = true;
        r.Emp = emp;
        r.Per = per;
        r.Cif = cif;
        r.Ndir = QStringLiteral("1");
        r.CifComu = dni;
        r.NdirComu = QString::number(ndni);
        r.C01 = c01;
        r.C08 = c08;
        r.GrabarMod(false);
    };
    guarda(1, 1, nif, QString(), 0, 1000, 0);
    guarda(2, 1, nif, QString(), 0, 200, 0);
    guarda(1, 2, nif, QString(), 0, 300, 10);
    guarda(2, 2, nif, QString(), 0, 40, 5);
    // A share of an entity: his NIF in dni, two address numbers.
    guarda(9, 2, QStringLiteral("E99999999"), nif, 1, 7, 0);
    guarda(9, 2, QStringLiteral("E99999999"), nif, 2, 70000, 0);
    guarda(3, 2, QStringLiteral("22222222J"), QString(), 0, 99999, 99);   // another taxpayer

    Cls130 a;
    ASSERT_TRUE(a.DatosPeriodo(1, nif, 2, QString(), 0, true));
    EXPECT_FALSE(a.Anadir);
    EXPECT_DOUBLE_EQ(a.C01Per, 300);
    EXPECT_DOUBLE_EQ(a.C01, 300 + 1000 + 200 + 40 + 7 + 70000);
    EXPECT_DOUBLE_EQ(a.C08, 15);
    EXPECT_DOUBLE_EQ(a.C08Tot, 5);

    // The co-owner's share by his address number: its own row is the one loaded.
    Cls130 c;
    ASSERT_TRUE(c.DatosPeriodo(9, QStringLiteral("E99999999"), 2, nif, 2, true));
    EXPECT_DOUBLE_EQ(c.C01Per, 70000);
    EXPECT_EQ(c.NdirComu, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(c.C01, a.C01);

    // A quarter without a row.
    Cls130 n;
    n.C01 = 5;
    EXPECT_FALSE(n.DatosPeriodo(1, nif, 3, QString(), 0, true));
    EXPECT_TRUE(n.Anadir);
    EXPECT_DOUBLE_EQ(n.C01, 5);

    // An update stores the row's own figures, state "G", and keeps a lock set since the load.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'T' WHERE emp = 1 AND per = 2"), modelos());
    Cls130 u;
    ASSERT_TRUE(u.DatosPeriodo(1, nif, 2, QString(), 0, true));
    EXPECT_TRUE(u.ImpresoListado);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET bloqueo = 'S' WHERE emp = 1 AND per = 2"), modelos());
    u.C01Per = 350;
    u.Numcomple = QStringLiteral("1300000000001");
    u.GrabarMod(false);
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("c01, c03, list, bloqueo, numcomple, cif"),
                    QStringLiteral("emp = 1 AND per = 2")),
              QStringList{QStringLiteral("350.00|350.00|G|S|1300000000001|") + nif});
    EXPECT_EQ(filas(QStringLiteral("histmod"), QStringLiteral("acc, acum"), QStringLiteral("modelo = '130' AND emp = 1 AND per = 2"),
                    QStringLiteral("acc")),
              (QStringList{QStringLiteral("GEN|S"), QStringLiteral("MOD|")}));
}

TEST_P(Cls130Prueba, GraTotLisDejaUnaFilaPorContribuyenteYTrimestre)
{
    const QString nif = QStringLiteral("11111111H");
    Cls130 r = registro(2, QStringLiteral("E99999999"));
    r.CifComu = nif;
    r.C01 = 1000;
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.GraTotLis(nif), 0);
    r.C01 = 2000;
    r.CalculaModelo();
    r.GraTotLis(nif);
    EXPECT_EQ(filas(QStringLiteral("mod130res"), QStringLiteral("cif, dni, per, ingre, c07, apl80, aplviv"),
                    QStringLiteral("1 = 1"), QStringLiteral("per")),
              QStringList{QStringLiteral("E99999999|") + nif + QStringLiteral("|2.00|400.00|400.00|S|S")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls130Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
