// The 184 grid: one row per entity however many member lines its return has,
// the lock of the lines, a click on the NIF, and the one-company condition.

#include "models/entorno_modelos.h"

namespace {

class Modelo184 : public EntornoModelo {};

TEST_P(Modelo184, UnaFilaPorEntidad)
{
    arranca(QStringLiteral("O"));
    direccion(QStringLiteral("E00000007"), QStringLiteral("HERMANOS"), QStringLiteral("GIL"), QStringLiteral("CB"));
    direccion(QStringLiteral("E00000003"), QStringLiteral("SOCIOS"), QStringLiteral("RIO"), QStringLiteral("CB"));
    // Entity 7 with three rows (of three regimes, each a return of its own under the table's key).
    const struct { int emp; const char *cif; const char *reg; } filas[] = {
        {7, "E00000007", "G"}, {7, "E00000007", "A"}, {7, "E00000007", "B"}, {3, "E00000003", "G"}};
    for (const auto &f : filas)
        inserta(QStringLiteral("mod184"), {{QStringLiteral("emp"), f.emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("reg"), QString::fromLatin1(f.reg)},
                                           {QStringLiteral("cif"), QString::fromLatin1(f.cif)}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("csv"), QStringLiteral("")}});
    Recordset rs = grid(QStringLiteral("184"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).last(), QStringLiteral("HERMANOS GIL CB"));
    EXPECT_EQ(columna(rs, QStringLiteral("Bloqueo")), QStringList(2, QStringLiteral("N")));
    rs = grid(QStringLiteral("184"), 2, false);
    EXPECT_EQ(columna(rs, QStringLiteral("cif")), (QStringList{QStringLiteral("E00000003"), QStringLiteral("E00000007")}));
    rs = grid(QStringLiteral("184"), 1);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("7"), QStringLiteral("3")}));
    unaEmpresa(7);
    rs = grid(QStringLiteral("184"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), QStringList{QStringLiteral("7")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
