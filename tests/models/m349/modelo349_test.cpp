// The 349 grid: one row per company and period however many operation lines,
// month, quarter and annual labels, each company's periods in their order, a click
// on the name, and the annual hand-over (period 13) that keeps every period.

#include "models/entorno_modelos.h"

namespace {

class Modelo349 : public EntornoModelo {
protected:
    void linea(int emp, int per, const QString &mensu, const QDate &fecper)
    {
        inserta(QStringLiteral("mod349"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), mensu}, {QStringLiteral("list"), QStringLiteral("G")},
                                           {QStringLiteral("fecper"), fecper}});
    }
};

TEST_P(Modelo349, UnaFilaPorPeriodoEnSuOrden)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("ZUMOS"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("ACEITES"));
    linea(1, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    linea(1, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    linea(1, 1, QStringLiteral("T"), QDate(2021, 3, 31));
    linea(1, 0, QStringLiteral("A"), QDate(2021, 12, 31));
    linea(2, 2, QStringLiteral("M"), QDate(2021, 2, 28));
    Recordset rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
              (QStringList{QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A"), QStringLiteral("02")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Ingre")), QStringList(4, QStringLiteral("0")));
    // By name: ACEITES first, then each company's periods by date.
    rs = grid(QStringLiteral("349"), 1);
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")),
              (QStringList{QStringLiteral("02"), QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A")}));

    // Each quarter after its months; the annual statement, whose end is the zero
    // date, after them all.
    linea(2, 3, QStringLiteral("M"), QDate(2021, 3, 31));
    linea(2, 1, QStringLiteral("T"), QDate(2021, 3, 31));
    linea(2, 0, QStringLiteral("A"), QDate(1900, 1, 1));
    linea(2, 4, QStringLiteral("M"), QDate(2021, 4, 30));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")).mid(3),
              (QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("1T"), QStringLiteral("04"),
                           QStringLiteral("0A")}));

    unaEmpresa(1, QStringLiteral("13"), QStringLiteral("A"));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), (QStringList{QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("0A")}));
    unaEmpresa(1, QStringLiteral("4"), QStringLiteral("M"));
    rs = grid(QStringLiteral("349"));
    EXPECT_EQ(columna(rs, QStringLiteral("MiPer")), QStringList{QStringLiteral("04")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
