// The Basque 111 record on both engines: totals with the line 50 to 52 and
// rounded to cents, the period's last day, the history rows, a fourth quarter
// and an April kept apart in saves and locks, and no lock without a row.

#include "models/m111pv/entorno111pv.h"
#include "support/guion.h"

namespace {

class Cls111PVPrueba : public Entorno111PV {};

TEST_P(Cls111PVPrueba, TotalesYFechaDelPeriodo)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    const struct Caso {
        const char *nombre;
        int per;
        const char *mensu;
        QMap<int, double> cajas;
        QMap<int, double> esperado;
        QDate fecper;
    } casos[] = {
        {"0,1 + 0,2 en céntimos", 2, "T", {{12, 0.1}, {13, 0.2}, {23, 0.1}, {24, 0.2}},
         {{12, 0.1}, {13, 0.2}, {23, 0.1}, {24, 0.2}, {35, 0.3}, {36, 0.3}, {39, 0.3}}, QDate(2021, 6, 30)},
        {"la línea 50 a 52 en los totales", 2, "M", {{50, 3}, {51, 1000.50}, {52, 150.07}},
         {{50, 3}, {51, 1000.5}, {52, 150.07}, {34, 3}, {35, 1000.5}, {36, 150.07}, {39, 150.07}}, QDate(2021, 2, 28)},
        // Totals set beforehand are replaced by those of the lines.
        {"totales previos sustituidos", 4, "T", {{1, 2}, {9, 1}, {12, 10}, {31, 5}, {34, 99}, {35, 99}, {36, 99}},
         {{1, 2}, {9, 1}, {12, 10}, {31, 5}, {34, 3}, {35, 10}, {36, 5}, {39, 5}}, QDate(2021, 12, 31)},
        {"todo a cero", 1, "M", {}, {{39, 0}}, QDate(2021, 1, 31)},
    };
    int emp = 1;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Cls111PV r;
        r.Anadir = true;
        r.Emp = ++emp;
        r.Per = c.per;
        r.Mensu = QString::fromLatin1(c.mensu);
        r.Cif = QStringLiteral("B1");
        for (auto it = c.cajas.cbegin(); it != c.cajas.cend(); ++it)
            r.C[it.key()] = it.value();
        r.GrabarMod(false);
        EXPECT_FALSE(r.Anadir);
        EXPECT_EQ(cajasPV(emp, c.per, r.Mensu), c.esperado);
        EXPECT_TRUE(ModSQL::ExisteRegistro(
            QStringLiteral("SELECT emp FROM mod111pv WHERE emp = ? AND fecper = ? AND list = 'G' AND bloqueo = 'N'"),
            {emp, c.fecper}, modelos()));
    }
}

TEST_P(Cls111PVPrueba, CuartoTrimestreYAbrilIndependientes)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    guardadoPV(5, 4, QStringLiteral("T"), {{12, 100}, {23, 10}, {35, 100}, {36, 10}}, QStringLiteral("N"), QStringLiteral("T"));
    guardadoPV(5, 4, QStringLiteral("M"), {{12, 40}, {23, 4}, {35, 40}, {36, 4}});
    // The monthly one loaded, typed over and saved: only its row changes; a filed
    // row saved again stays filed.
    double cajas[53] = {};
    Cls111PV r;
    r.Formulario.lee = [&](int c) { return c < 53 ? cajas[c] : 0.0; };
    r.Formulario.escribe = [&](int c, double v) {
        if (c < 53)
            cajas[c] = v;
    };
    ASSERT_TRUE(r.DatosPeriodo(5, 4, QStringLiteral("M")));
    EXPECT_DOUBLE_EQ(cajas[12], 40);
    cajas[12] = 50;
    cajas[23] = 5;
    r.GrabarMod(true);
    EXPECT_EQ(cajasPV(5, 4, QStringLiteral("M")), (QMap<int, double>{{12, 50}, {23, 5}, {35, 50}, {36, 5}, {39, 5}}));
    EXPECT_EQ(cajasPV(5, 4, QStringLiteral("T")).value(12), 100);
    EXPECT_EQ(campo(QStringLiteral("SELECT acc FROM histmod WHERE modelo = '111PV' AND emp = 5 AND per = 4"), {}),
              QStringLiteral("MOD"));
    // Locking the quarter leaves April open.
    Cls111PV t;
    ASSERT_TRUE(t.DatosPeriodo(5, 4, QStringLiteral("T")));
    EXPECT_TRUE(t.CambiarBloqueo(QStringLiteral("S")));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 5 AND mensu = 'T'"), {}), QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111pv WHERE emp = 5 AND mensu = 'M'"), {}), QStringLiteral("N"));
    // Saving the filed quarter generates it again without presentation date (what is
    // stored may no longer be what was filed); the monthly row saved above is generated.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111pv SET fecpres = ? WHERE emp = 5 AND mensu = 'T'"),
                       {QDate(2021, 1, 20)}, modelos(), true);
    Cls111PV m;
    ASSERT_TRUE(m.DatosPeriodo(5, 4, QStringLiteral("T")));
    m.GrabarMod(false);
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod111pv WHERE emp = 5 AND mensu = 'T'"), {}), QStringLiteral("G"));
    EXPECT_TRUE(ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp FROM mod111pv WHERE emp = 5 AND mensu = 'T' AND fecpres = ?"), {QvaRCom::FechaCero()},
        modelos()));
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod111pv WHERE emp = 5 AND mensu = 'M'"), {}), QStringLiteral("G"));
    // Another kind finds nothing; a period with no row is not locked.
    Cls111PV n;
    EXPECT_FALSE(n.DatosPeriodo(5, 3, QStringLiteral("T")));
    EXPECT_TRUE(n.Anadir);
    n.Emp = 5;
    n.Per = 3;
    n.Mensu = QStringLiteral("T");
    EXPECT_FALSE(n.CambiarBloqueo(QStringLiteral("S")));
    EXPECT_FALSE(n.Bloqueado);
}

TEST_P(Cls111PVPrueba, HistorialGenYAcumulado)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    Cls111PV r;
    r.Anadir = true;
    r.Emp = 7;
    r.Per = 2;
    r.Mensu = QStringLiteral("T");
    r.Acumulativo = QStringLiteral("S");
    r.GrabarMod(false);
    EXPECT_EQ(campo(QStringLiteral("SELECT acc FROM histmod WHERE modelo = '111PV' AND emp = 7 AND per = 2"), {}),
              QStringLiteral("GEN"));
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '111PV' AND emp = 7 AND per = 2"), {}),
              QStringLiteral("S"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls111PVPrueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
