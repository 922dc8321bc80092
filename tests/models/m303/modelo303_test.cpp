// The 303 grid: the revision marks of the accounting program ("B" when the 21 %
// quota is more than half a euro off its base) and of the Kex program ("Y" for a
// first quarter with box 51 and no activity lines of its own), in both orders.

#include "models/entorno_modelos.h"

namespace {

class Modelo303 : public EntornoModelo {
protected:
    void fila(const QString &apli, int emp, int per, const QString &mensu, double base, double cuota, double c51,
              const QString &error = QStringLiteral("N"))
    {
        inserta(QStringLiteral("mod303"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli},
                 {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("G")},
                 {QStringLiteral("ingre"), 1}, {QStringLiteral("error"), error}, {QStringLiteral("c2221"), base},
                 {QStringLiteral("c2321"), cuota}, {QStringLiteral("c51"), c51}});
    }
};

TEST_P(Modelo303, MarcasDeRevisionDeContabilidad)
{
    arranca(QStringLiteral("C"));
    for (int emp : {1, 2, 3})
        direccion(QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA%1").arg(emp));
    fila(QStringLiteral("C"), 1, 1, QStringLiteral("T"), 100, 21.60, 0);   // 0.60 off: "B"
    fila(QStringLiteral("C"), 2, 1, QStringLiteral("T"), 100, 20.50, 0, QStringLiteral("S"));   // within: stored
    fila(QStringLiteral("C"), 3, 1, QStringLiteral("T"), 100, 21.40, 0, QStringLiteral("R"));
    Recordset rs = grid(QStringLiteral("303"));
    EXPECT_EQ(columna(rs, QStringLiteral("error")), (QStringList{QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("R")}));
    rs = grid(QStringLiteral("303"), 1, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

TEST_P(Modelo303, MarcasDeRevisionDeKex)
{
    arranca(QStringLiteral("O"));
    for (int emp : {1, 2, 3, 4, 5})
        direccion(QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA%1").arg(emp));
    fila(QStringLiteral("O"), 1, 1, QStringLiteral("T"), 0, 0, 50);                          // no activity lines: "Y"
    fila(QStringLiteral("O"), 2, 1, QStringLiteral("T"), 0, 0, 50);                          // with a line: stored
    fila(QStringLiteral("O"), 3, 1, QStringLiteral("M"), 0, 0, 50);                          // monthly: stored
    fila(QStringLiteral("O"), 4, 1, QStringLiteral("T"), 0, 0, 0);                           // no box 51: stored
    inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 2}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("ano"), 2021}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}});
    // A line of month 1 is not a line of the first quarter.
    fila(QStringLiteral("O"), 5, 1, QStringLiteral("T"), 0, 0, 50);
    inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 5}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("ano"), 2021}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("mensu"), QStringLiteral("M")}});
    // A line of another year or application does not count.
    inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 1}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("ano"), 2020}, {QStringLiteral("per"), 1}});
    inserta(QStringLiteral("act303"), {{QStringLiteral("emp"), 1}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("ano"), 2021}, {QStringLiteral("per"), 1}});
    Recordset rs = grid(QStringLiteral("303"));
    EXPECT_EQ(columna(rs, QStringLiteral("error")),
              (QStringList{QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                           QStringLiteral("Y")}));
    rs = grid(QStringLiteral("303"), 0, false);
    EXPECT_EQ(columna(rs, QStringLiteral("error")).last(), QStringLiteral("Y"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
