// The 115 grid: the returns of the application and year, month and quarter labels,
// the period order, heading clicks that alternate and the one-company conditions.

#include "models/entorno_modelos.h"

namespace {

class Modelo115 : public EntornoModelo {
protected:
    void fila(int emp, const QString &nif, int per, const QString &mensu, const QString &apli, double ingre)
    {
        inserta(QStringLiteral("mod115"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), apli}, {QStringLiteral("cif"), nif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("L")},
                                           {QStringLiteral("ingre"), ingre}});
    }
};

TEST_P(Modelo115, GridPorPeriodosYColumnasYUnaEmpresa)
{
    arranca(QStringLiteral("C"));
    const QString apli = QStringLiteral("C");
    direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
    direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
    fila(3, QStringLiteral("B00000003"), 1, QStringLiteral("T"), apli, 30);
    fila(3, QStringLiteral("B00000003"), 3, QStringLiteral("M"), apli, 12.75);
    fila(3, QStringLiteral("B00000003"), 1, QStringLiteral("M"), apli, 4);
    fila(4, QStringLiteral("B00000004"), 4, QStringLiteral("T"), apli, 0);
    fila(4, QStringLiteral("B00000004"), 4, QStringLiteral("T"), QStringLiteral("X"), 99);

    Recordset rs = grid(QStringLiteral("115"));
    // January, March, then the first quarter.
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
              (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("1T"), QStringLiteral("4T")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).last(), QStringLiteral("BODEGAS SOL"));
    EXPECT_EQ(columna(rs, QStringLiteral("ingre")).at(1), QStringLiteral("12.75"));
    rs = grid(QStringLiteral("115"), 2, false);
    EXPECT_EQ(columna(rs, QStringLiteral("cif")).first(), QStringLiteral("B00000004"));
    rs = grid(QStringLiteral("115"), 1, true);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")).first(), QStringLiteral("4"));

    unaEmpresa(3, QStringLiteral("1"), QStringLiteral("T"));
    rs = grid(QStringLiteral("115"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("1T")});
    unaEmpresa(3);
    rs = grid(QStringLiteral("115"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("1T")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo115, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
