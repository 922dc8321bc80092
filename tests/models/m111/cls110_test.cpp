// The 111 record on both engines: a payroll return is the row of its own regime
// and period kind (a row of another regime or kind of the same period is never
// read, saved over or locked); an edited return takes box 28 and the result from
// its boxes; a new one is stored generated, with its period's last day; a filed
// one saved again stays filed.

#include "models/m111/cls110.h"
#include "models/m111/entorno111.h"

namespace {

class Cls110Prueba : public Entorno111 {
protected:
    // Boxes 02, 03, 05, 06, 28 and the result of the row of the regime and kind.
    QList<double> fila(int emp, int per, const QString &mensu, const QString &reg)
    {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b110_c02, b110_c03, b110_c05, b110_c06, b110_c28, ingre FROM mod111 "
                                      "WHERE emp = ? AND per = ? AND mensu = ? AND reg = ? AND ano = 2021"),
                       {emp, per, mensu, reg}, modelos());
        QList<double> l;
        if (!rs.Eof())
            for (int i = 0; i < 6; ++i)
                l << rs.campo(i).aNumero();
        return l;
    }
};

TEST_P(Cls110Prueba, SoloLaFilaDeSuRegimenYTipo)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    // The same company and period under regime R, then under G quarterly and monthly.
    guardado(3, 2, QStringLiteral("T"), {{2, 500}, {3, 50}});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111 SET reg = 'R' WHERE emp = 3"), {}, modelos(), true);
    guardado(3, 2, QStringLiteral("T"), {{2, 1000}, {3, 150}, {29, 20}});
    guardado(3, 2, QStringLiteral("M"), {{2, 70}, {3, 7}});

    double cajas[31] = {};
    Cls110 r;
    r.Formulario.lee = [&](int c) { return c <= 30 ? cajas[c] : 0.0; };
    r.Formulario.escribe = [&](int c, double v) {
        if (c <= 30)
            cajas[c] = v;
    };
    ASSERT_TRUE(r.DatosPeriodo(3, 2, QStringLiteral("T")));
    EXPECT_DOUBLE_EQ(cajas[2], 1000);
    EXPECT_DOUBLE_EQ(cajas[28], 150);
    EXPECT_DOUBLE_EQ(cajas[30], 130);
    // Typed over: 28 = 160 + 30.50, the result 190.50 - 20.
    cajas[3] = 160;
    cajas[5] = 200;
    cajas[6] = 30.5;
    cajas[28] = 999;
    r.GrabarMod(true);
    EXPECT_DOUBLE_EQ(cajas[28], 190.5);
    EXPECT_DOUBLE_EQ(cajas[30], 170.5);
    EXPECT_EQ(fila(3, 2, QStringLiteral("T"), QStringLiteral("G")), (QList<double>{1000, 160, 200, 30.5, 190.5, 170.5}));
    EXPECT_EQ(fila(3, 2, QStringLiteral("T"), QStringLiteral("R")), (QList<double>{500, 50, 0, 0, 50, 50}));
    EXPECT_EQ(fila(3, 2, QStringLiteral("M"), QStringLiteral("G")), (QList<double>{70, 7, 0, 0, 7, 7}));
    EXPECT_EQ(campo(QStringLiteral("SELECT acc FROM histmod WHERE modelo = '111' AND emp = 3 AND per = 2"), {}),
              QStringLiteral("MOD"));

    // The lock of the quarter under G only.
    EXPECT_TRUE(r.CambiarBloqueo(QStringLiteral("S")));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111 WHERE emp = 3 AND mensu = 'T' AND reg = 'G'"), {}),
              QStringLiteral("S"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111 WHERE emp = 3 AND mensu = 'T' AND reg = 'R'"), {}),
              QStringLiteral("N"));
    EXPECT_EQ(campo(QStringLiteral("SELECT bloqueo FROM mod111 WHERE emp = 3 AND mensu = 'M'"), {}), QStringLiteral("N"));

    // Under regime R the same key finds the R row.
    empieza(QStringLiteral("N"), QStringLiteral("R"));
    Cls110 o;
    ASSERT_TRUE(o.DatosPeriodo(3, 2, QStringLiteral("T")));
    EXPECT_DOUBLE_EQ(o.C[2], 500);
    EXPECT_FALSE(o.Bloqueado);
}

TEST_P(Cls110Prueba, NuevaGeneradaYPresentadaVuelveAGenerada)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    // A new monthly return of March: 28 = 10 + 5.50, the result 15.50 - 2.
    Cls110 n;
    n.Nueva(4, 3, QStringLiteral("B00000004"), 1, QStringLiteral("M"));
    n.C[1] = 1;
    n.C[3] = 10;
    n.C[6] = 5.5;
    n.C[29] = 2;
    n.GrabarMod(false);
    EXPECT_FALSE(n.Anadir);
    EXPECT_EQ(fila(4, 3, QStringLiteral("M"), QStringLiteral("G")), (QList<double>{0, 10, 0, 5.5, 15.5, 13.5}));
    EXPECT_TRUE(ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp FROM mod111 WHERE emp = 4 AND per = 3 AND mensu = 'M' AND reg = 'G' AND apli = 'N' "
                       "AND cif = 'B00000004' AND ndir = 1 AND b110_c01 = 1 AND b110_c29 = 2 AND fecper = ? "
                       "AND list = 'G' AND bloqueo = 'N'"),
        {QDate(2021, 3, 31)}, modelos()));
    EXPECT_EQ(campo(QStringLiteral("SELECT acc FROM histmod WHERE modelo = '111' AND emp = 4 AND per = 3"), {}),
              QStringLiteral("GEN"));
    Cls110 l;
    ASSERT_TRUE(l.DatosPeriodo(4, 3, QStringLiteral("M")));
    EXPECT_EQ(l.Cif, QStringLiteral("B00000004"));
    EXPECT_DOUBLE_EQ(l.C[28], 15.5);
    EXPECT_DOUBLE_EQ(l.Ingre, 13.5);
    EXPECT_FALSE(l.DatosPeriodo(4, 3, QStringLiteral("T")));
    EXPECT_TRUE(l.Anadir);

    // A filed return saved from its editor is generated again, without presentation date.
    guardado(6, 1, QStringLiteral("T"), {{3, 100}}, QStringLiteral("T"));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111 SET fecpres = ? WHERE emp = 6"), {QDate(2021, 4, 20)}, modelos(), true);
    double cajas[31] = {};
    Cls110 p;
    p.Formulario.lee = [&](int c) { return c <= 30 ? cajas[c] : 0.0; };
    p.Formulario.escribe = [&](int c, double v) {
        if (c <= 30)
            cajas[c] = v;
    };
    ASSERT_TRUE(p.DatosPeriodo(6, 1, QStringLiteral("T")));
    cajas[3] = 120;
    p.GrabarMod(true);
    EXPECT_TRUE(ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp FROM mod111 WHERE emp = 6 AND list = 'G' AND fecpres = ? AND b110_c03 = 120 "
                       "AND ingre = 120"),
        {QvaRCom::FechaCero()}, modelos()));
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls110Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
