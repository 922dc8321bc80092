// The 111 grid of the payroll program: the regime of the run, month and quarter
// labels, each quarter after its three months, heading clicks that alternate.

#include "models/entorno_modelos.h"

namespace {

// Builds rows of the mod111 table by hand and checks what the 111 grid makes of them. A test
// starts the program for one application and regime, adds address rows that give each company its
// name, stores returns through fila(), and reads the grid back column by column. The grid joins
// the two by cif, so both inserts must carry the same one. Rows default to 2021 and to a null
// lock, and the tests override just the value they are about.
class Modelo111 : public EntornoModelo {
protected:
    void fila(int emp, const QString &nif, int per, const QString &mensu, const QString &reg, double ingre,
              int ano = 2021, const QVariant &bloqueo = QVariant(QMetaType(QMetaType::QString)))
    {
        inserta(QStringLiteral("mod111"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                           {QStringLiteral("apli"), QStringLiteral("N")}, {QStringLiteral("reg"), reg},
                                           {QStringLiteral("cif"), nif}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu},
                                           {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("ingre"), ingre}, {QStringLiteral("bloqueo"), bloqueo}});
    }
};

TEST_P(Modelo111, GridDelRegimenEnOrdenDePeriodosYPorColumna)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    direccion(QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"), QStringLiteral("RIOJA"), QStringLiteral("SL"));
    // ALFA sorts before ZAPATOS but has the higher company code, so order by code and order by
    // name give different results.
    direccion(QStringLiteral("B00000009"), QStringLiteral("ALFA"), QStringLiteral("OBRAS"), QStringLiteral("SA"));
    // The quarter goes in before the month, so insertion order can't produce the expected period
    // order.
    fila(5, QStringLiteral("B00000005"), 2, QStringLiteral("T"), QStringLiteral("G"), 120.5);
    fila(5, QStringLiteral("B00000005"), 4, QStringLiteral("M"), QStringLiteral("G"), 40, 2021, QStringLiteral("S"));
    fila(9, QStringLiteral("B00000009"), 1, QStringLiteral("T"), QStringLiteral("G"), 10);
    // Another regime and another year are not this run's.
    fila(5, QStringLiteral("B00000005"), 3, QStringLiteral("T"), QStringLiteral("A"), 1);
    // If the year were ignored, this row would add a second "1T" to the list.
    fila(5, QStringLiteral("B00000005"), 1, QStringLiteral("T"), QStringLiteral("G"), 1, 2020);

    Recordset rs = grid(QStringLiteral("111"));
    // April (4 + 3 div 3 = 5) before the second quarter (8).
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("9")}));
    // Class M gives the month in two digits (4 is "04"), class T the quarter with its letter (2 is
    // "2T").
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), (QStringList{QStringLiteral("04"), QStringLiteral("2T"), QStringLiteral("1T")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")).first(), QStringLiteral("ZAPATOS RIOJA SL"));
    EXPECT_EQ(columna(rs, QStringLiteral("ingre")), (QStringList{QStringLiteral("40"), QStringLiteral("120.5"), QStringLiteral("10")}));
    // The null lock of the two quarterly rows reads as "N".
    EXPECT_EQ(columna(rs, QStringLiteral("Bloqueo")), (QStringList{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")}));

    rs = grid(QStringLiteral("111"), 1, true);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("9"), QStringLiteral("5"), QStringLiteral("5")}));
    rs = grid(QStringLiteral("111"), 1, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("9")}));
    // Both rows of company 5 tie on the code, so this checks that the period order still holds
    // within a company after re-sorting.
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")).mid(0, 2), (QStringList{QStringLiteral("04"), QStringLiteral("2T")}));
    rs = grid(QStringLiteral("111"), 2, false);
    // Ordered by cif, B00000005 would come first; B00000009 leads here because its name is ALFA.
    EXPECT_EQ(columna(rs, QStringLiteral("cif")).first(), QStringLiteral("B00000009"));
}

TEST_P(Modelo111, UnaEmpresaConPeriodoYClase)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    direccion(QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"));
    fila(5, QStringLiteral("B00000005"), 2, QStringLiteral("T"), QStringLiteral("G"), 120.5);
    // Same company and same period number as the row above: only the class tells February from the
    // second quarter.
    fila(5, QStringLiteral("B00000005"), 2, QStringLiteral("M"), QStringLiteral("G"), 7);
    unaEmpresa(5, QStringLiteral("2"), QStringLiteral("M"));
    Recordset rs = grid(QStringLiteral("111"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("02")});
}

// Each test runs once per database engine that motores() returns.
INSTANTIATE_TEST_SUITE_P(Motores, Modelo111, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
