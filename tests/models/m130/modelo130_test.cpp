// The 130 grid: one row per co-owner share with the co-owner's name and NIF, the
// company's NIF on the company's own share, always in company and period order.

#include "models/entorno_modelos.h"

namespace {

// Each test stores rows in mod130 by hand, with no calculation behind them, opens the grid over
// them and compares whole columns with literal lists. The rows, the addresses and the co-owner
// tables must be in place before the grid is asked for, since the names shown come from those
// tables and not from mod130. Amounts are chosen so that each row can be told apart by its ingre.
// The suite runs once per engine that motores() gives.
class Modelo130 : public EntornoModelo {
protected:
    // The company number becomes the last character of the cif, so 8 gives E00000008. It must stay
    // a single digit, or the NIF grows past nine characters and no longer matches the addresses
    // stored by the test.
    void fila(int emp, int per, const QString &dni, int ndni, double ingre)
    {
        inserta(QStringLiteral("mod130"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("E0000000%1").arg(emp)},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("dni"), dni}, {QStringLiteral("ndni"), ndni},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("ingre"), ingre}});
    }
};

TEST_P(Modelo130, FilaPorParticipeConSuNombre)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("E00000008"), QStringLiteral("BIENES"), QStringLiteral("PEREZ"), QStringLiteral("CB"));
    direccion(QStringLiteral("E00000002"), QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("CB"));
    direccion(QStringLiteral("12345678Z"), QStringLiteral("PEREZ"), QStringLiteral("GOMEZ"), QStringLiteral("ANA"));
    const QString zav = db->conn(QStringLiteral("zavoruzadi"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO comuneros (apli, com_emp, com_cod, com_nif, com_ndir) VALUES ('C', 8, 1, '12345678Z', 1)"), zav);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO partcomu (apli, emp, cod, ejer, p1t) VALUES ('C', 8, 1, 2021, 50)"), zav);
    // The rows go in out of order on purpose, period 2 before 1 and company 8 before 2. A grid
    // that showed them as inserted would give 8, 8, 8, 2 and fail.
    fila(8, 2, QStringLiteral("12345678Z"), 1, 300);
    fila(8, 1, QStringLiteral("12345678Z"), 1, 200);
    fila(8, 1, QStringLiteral(""), 0, 100);
    fila(2, 1, QStringLiteral(""), 0, 5);
    Recordset rs = grid(QStringLiteral("130"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")),
              (QStringList{QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8")}));
    EXPECT_EQ(columna(rs, QStringLiteral("per")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    // The company's own share shows its NIF and no co-owner; each order of rows of
    // the same company and period is the server's, so the shares are looked up.
    const QStringList dni = columna(rs, QStringLiteral("dni"));
    const QStringList participe = columna(rs, QStringLiteral("participe"));
    EXPECT_EQ(dni.at(0), QStringLiteral("E00000002"));
    // Positions 1 and 2 are the two rows of company 8 in period 1. Positions 0 and 3 are the only
    // rows of their company and period, so those can be compared directly.
    EXPECT_TRUE(dni.mid(1, 2).contains(QStringLiteral("E00000008")));
    EXPECT_TRUE(dni.mid(1, 2).contains(QStringLiteral("12345678Z")));
    EXPECT_EQ(dni.at(3), QStringLiteral("12345678Z"));
    EXPECT_EQ(participe.at(3), QStringLiteral("PEREZ GOMEZ ANA"));
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).at(3), QStringLiteral("BIENES PEREZ CB"));
    // A heading click keeps the order.
    Recordset rs2 = grid(QStringLiteral("130"), 1, false);
    EXPECT_EQ(columna(rs2, QStringLiteral("Cod")), columna(rs, QStringLiteral("Cod")));
    // Narrowed to company 8 and period 2, the four rows come down to the one of 300.
    unaEmpresa(8, QStringLiteral("2"));
    rs = grid(QStringLiteral("130"));
    EXPECT_EQ(columna(rs, QStringLiteral("Ingre")), QStringList{QStringLiteral("300")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
