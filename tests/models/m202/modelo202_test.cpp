// The 202 grid: the amount of box 03, or of box 19 when box 03 is zero; the
// payment periods in order; no period kind in the one-company conditions.

#include "models/entorno_modelos.h"

namespace {

// Adds nothing to its base; the separate type gives the suite its own name, and the engine under
// test arrives as the test parameter.
class Modelo202 : public EntornoModelo {};

TEST_P(Modelo202, ImporteDeLaCasilla03OLa19YPeriodosDePago)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000006"), QStringLiteral("METALES"), QStringLiteral("NORTE"), QStringLiteral("SA"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("ZETA"));
    // Stored out of order on purpose, company 6 before 2 and its period 3 before 1, so the order
    // expected below cannot come from insertion alone.
    const struct { int emp; const char *nif; int per; double c03; double c19; } filas[] = {
        {6, "B00000006", 3, 0, 75}, {6, "B00000006", 1, 30, 99}, {2, "B00000002", 2, 0, 0},
    };
    // These rows carry no company name, only the cif that was also given to the addresses above,
    // so the names checked later must come from there.
    for (const auto &f : filas)
        inserta(QStringLiteral("mod202"), {{QStringLiteral("emp"), f.emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QString::fromLatin1(f.nif)}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("per"), f.per}, {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("c03"), f.c03}, {QStringLiteral("c19"), f.c19}});
    Recordset rs = grid(QStringLiteral("202"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("6")}));
    EXPECT_EQ(columna(rs, QStringLiteral("per")), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    // Company 2 has both boxes at zero and shows 0; in period 1 of company 6 the 30 of c03 wins
    // over the 99 of c19; in period 3 c03 is zero, so the 75 of c19 shows.
    EXPECT_EQ(columna(rs, QStringLiteral("Ingre")), (QStringList{QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("75")}));
    EXPECT_FALSE(rs.tieneCampo(QStringLiteral("MiPer")));
    // The last argument turns the order round: false puts ZETA first, true METALES NORTE SA, whose
    // name is joined from its three parts with single spaces.
    rs = grid(QStringLiteral("202"), 1, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).first(), QStringLiteral("ZETA"));
    rs = grid(QStringLiteral("202"), 1, true);
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).first(), QStringLiteral("METALES NORTE SA"));
    // A monthly hand-over still finds the payment period.
    unaEmpresa(6, QStringLiteral("3"), QStringLiteral("M"));
    rs = grid(QStringLiteral("202"));
    // The whole column is compared, so the 30 of period 1 of the same company must be left out
    // too.
    EXPECT_EQ(columna(rs, QStringLiteral("Ingre")), QStringList{QStringLiteral("75")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
