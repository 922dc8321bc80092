// The Basque-Country 111 grid: the payroll regime of the run; its period column
// is the period number, and heading clicks alternate.

#include "models/entorno_modelos.h"

namespace {

// Adds nothing to EntornoModelo; the name of its own lets the suite be instantiated at the end of
// the file, once per database engine.
class Modelo111PV : public EntornoModelo {};

TEST_P(Modelo111PV, GridDelRegimenConSuPeriodo)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    direccion(QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"));
    direccion(QStringLiteral("B00000009"), QStringLiteral("ALFA"));
    // Company 5 goes in with period 3 before period 1, so the expected 1, 3 must come from sorting
    // and not from insertion order. The last row differs from the one above it in mensu and reg;
    // its G keeps it out of a run started with A.
    const struct { int emp; const char *nif; int per; const char *mensu; const char *reg; } filas[] = {
        {5, "B00000005", 3, "T", "A"}, {5, "B00000005", 1, "T", "A"}, {9, "B00000009", 2, "M", "A"},
        {9, "B00000009", 2, "T", "G"},
    };
    for (const auto &f : filas)
        inserta(QStringLiteral("mod111pv"), {{QStringLiteral("emp"), f.emp}, {QStringLiteral("ano"), 2021},
                                             {QStringLiteral("apli"), QStringLiteral("N")},
                                             {QStringLiteral("reg"), QString::fromLatin1(f.reg)},
                                             {QStringLiteral("cif"), QString::fromLatin1(f.nif)}, {QStringLiteral("ndir"), 1},
                                             {QStringLiteral("per"), f.per}, {QStringLiteral("mensu"), QString::fromLatin1(f.mensu)},
                                             {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("ingre"), 1}});
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("111pv"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->campoPeriodo, QStringLiteral("Per"));
    Recordset rs = grid(QStringLiteral("111PV"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("9")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Per")), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    // MiPer depends on mensu: quarterly period 1 reads 1T, monthly period 2 is padded to 02. If
    // the G row slipped in, a 2T would show up here.
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), (QStringList{QStringLiteral("1T"), QStringLiteral("3T"), QStringLiteral("02")}));
    // With false the companies come in reverse, 9 before both rows of 5; the order of the periods
    // within 5 is left unchecked.
    rs = grid(QStringLiteral("111PV"), 0, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("5")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo111PV, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
