// The 390 grid: each modality rule with the amount it carries (the first rule
// that matches; a refund and compensation row takes its amount from the rules
// after it), the cell button of those rows, and the order by a clicked name.

#include "models/entorno_modelos.h"

namespace {

class Modelo390 : public EntornoModelo {};

TEST_P(Modelo390, ModalidadEImportePorReglas)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("DECLARANTE"));
    const QVariant nulo(QMetaType(QMetaType::Double));
    struct Caso {
        QVariant c95, c96, c97, c98;
        const char *t01;
        const char *modalidad;
        const char *importe;
    };
    const Caso casos[] = {
        {0, 100, 50, 0, "X", "DEV/CON", "100"},       // the monthly refund
        {0, 100, 50, 20, "X", "DEV/CON", "50"},       // with a refund at the end: the compensation
        {300, 0, 0, 0, "", "INGRESOS", "300"},
        {nulo, 40, nulo, nulo, "", "DEV. MEN", "40"},
        {10, 100, 50, 0, "", "DEV. MEN", "100"},      // refund and compensation without T01
        {0, 0, 25, 0, "", "COMPENS", "25"},
        {0, 0, 0, 60, "", "DEVOLUC", "60"},
        {0, 10, 0, 70, "", "DEVMIXT", "70"},
        {nulo, nulo, nulo, nulo, "", "", "0"},
    };
    int emp = 0;
    for (const Caso &c : casos)
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), ++emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("B00000001")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("c95"), c.c95},
                                           {QStringLiteral("c96"), c.c96}, {QStringLiteral("c97"), c.c97},
                                           {QStringLiteral("c98"), c.c98}, {QStringLiteral("t01"), QString::fromLatin1(c.t01)}});
    Recordset rs = grid(QStringLiteral("390"));
    ASSERT_EQ(rs.RecordCount(), int(std::size(casos)));
    const QStringList modalidad = columna(rs, QStringLiteral("Modalidad"));
    const QStringList importe = columna(rs, QStringLiteral("Importe"));
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("390"));
    ASSERT_TRUE(m && m->botonCelda.enFila);
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
        const Caso &c = casos[i];
        EXPECT_EQ(modalidad.at(i), QString::fromLatin1(c.modalidad)) << i;
        EXPECT_EQ(importe.at(i), QString::fromLatin1(c.importe)) << i;
        EXPECT_EQ(m->botonCelda.enFila([&rs](const QString &n) { return rs.campo(n); }), i < 2) << i;
    }
    // The panel's lines of the first row.
    rs.MoveFirst();
    EXPECT_EQ(m->botonCelda.textos([&rs](const QString &n) { return rs.campo(n); }),
              (QStringList{QStringLiteral("Devolución Mensual =  100,00"), QStringLiteral("A Compensar =  50,00")}));
}

TEST_P(Modelo390, VariosDeclarantesYOrdenPorNombre)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("ZAPATERIA"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("ARTES"));
    direccion(QStringLiteral("E00000003"), QStringLiteral("COMUNIDAD"));
    const struct { int emp; const char *cif; } filas[] = {{1, "B00000001"}, {1, "E00000003"}, {2, "B00000002"}};
    for (const auto &f : filas)
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), f.emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QString::fromLatin1(f.cif)}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    Recordset rs = grid(QStringLiteral("390"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Bloqueo")), QStringList(3, QStringLiteral("S")));
    rs = grid(QStringLiteral("390"), 1, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")),
              (QStringList{QStringLiteral("ARTES"), QStringLiteral("COMUNIDAD"), QStringLiteral("ZAPATERIA")}));
    unaEmpresa(1);
    rs = grid(QStringLiteral("390"));
    EXPECT_EQ(columna(rs, QStringLiteral("cif")), (QStringList{QStringLiteral("B00000001"), QStringLiteral("E00000003")}));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
