// The 131 grid: one row per company and period summed over its co-owners, the
// mark of an entity that opens the co-owner breakdown, and the rows it opens.

#include "models/entorno_modelos.h"

#include <algorithm>

namespace {

// The rows go straight into mod131 without any generation, so these tests check how the grid reads
// stored returns and not how they are calculated.
class Modelo131 : public EntornoModelo {
protected:
    void fila(int emp, const QString &cif, int per, const QString &dni, double ingre)
    {
        inserta(QStringLiteral("mod131"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("cif"), cif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("per"), per},
                                           {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("dni"), dni},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("ingre"), ingre}});
    }
};

TEST_P(Modelo131, SumaDeLosParticipesYMarcaDeEntidad)
{
    arranca(QStringLiteral("O"));
    direccion(QStringLiteral("E00000004"), QStringLiteral("HERMANOS"), QStringLiteral("LOPEZ"), QStringLiteral("CB"));
    direccion(QStringLiteral("12345678Z"), QStringLiteral("PEREZ"), QStringLiteral("GOMEZ"), QStringLiteral("ANA"));
    // The two co-owners of period 1 become one row of 100.25 + 50 = 150.25. Period 2 stays apart
    // with its 10, and company 9 is a person, whose return has an empty dni.
    fila(4, QStringLiteral("E00000004"), 1, QStringLiteral("11111111H"), 100.25);
    fila(4, QStringLiteral("E00000004"), 1, QStringLiteral("22222222J"), 50);
    fila(4, QStringLiteral("E00000004"), 2, QStringLiteral("11111111H"), 10);
    fila(9, QStringLiteral("12345678Z"), 1, QStringLiteral(""), 7);
    Recordset rs = grid(QStringLiteral("131"));
    // No order of its own: the rows are looked up.
    QStringList filas;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        filas << QStringLiteral("%1/%2/%3/%4").arg(rs.campo(QStringLiteral("cod")).aTexto(), rs.campo(QStringLiteral("per")).aTexto(),
                                                   QString::number(rs.campo(QStringLiteral("ingre")).numero()),
                                                   rs.campo(QStringLiteral("comu")).aTexto());
    std::sort(filas.begin(), filas.end());
    // Company 4 is marked S in period 2 as well, where it has a single co-owner row: the mark does
    // not depend on there being several.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("4/1/150.25/S"), QStringLiteral("4/2/10/S"), QStringLiteral("9/1/7/N")}));

    // An entity's row opens the breakdown with its texts; a person's row the editor.
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("131"));
    // Stops the test here if the model is not registered or has no abreFila, since the loop below
    // uses both without asking again.
    ASSERT_TRUE(m && m->abreFila);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // abreFila receives a reader of fields and not the recordset. The lambda reads whichever
        // row is current, so the call has to come before MoveNext.
        const AperturaVentana a = m->abreFila([&rs](const QString &n) { return rs.campo(n); });
        const QString clave = rs.campo(QStringLiteral("cod")).aTexto() + QLatin1Char('/') + rs.campo(QStringLiteral("per")).aTexto();
        if (clave == QLatin1String("4/1")) {
            EXPECT_EQ(a.ventana, QStringLiteral("FrmVerComu"));
            EXPECT_EQ(a.propiedades.value(QStringLiteral("lblNom")).toString(), QStringLiteral("4 - E00000004 - HERMANOS LOPEZ CB"));
            EXPECT_EQ(a.propiedades.value(QStringLiteral("lblPer")).toString(), QStringLiteral("1T"));
            // The breakdown gets the total of the co-owners as a text ready for its label, with a
            // decimal comma.
            EXPECT_EQ(a.propiedades.value(QStringLiteral("Lbliimp")).toString(), QStringLiteral("150,25"));
            EXPECT_EQ(a.propiedades.value(QStringLiteral("Modelo")).toString(), QStringLiteral("131"));
        } else if (clave == QLatin1String("9/1")) {
            // The editor gets numbers instead of texts: company and quarter. DniComu stays empty
            // because the return belongs to no co-owner.
            EXPECT_EQ(a.ventana, QStringLiteral("Frm131"));
            EXPECT_EQ(a.propiedades.value(QStringLiteral("Emp")).toInt(), 9);
            EXPECT_EQ(a.propiedades.value(QStringLiteral("Tri")).toInt(), 1);
            EXPECT_EQ(a.propiedades.value(QStringLiteral("DniComu")).toString(), QString());
        }
    }

    unaEmpresa(4, QStringLiteral("2"));
    // With the selection on company 4 and period 2, the 150.25 of period 1 and the 7 of company 9
    // disappear and only the 10 is left.
    rs = grid(QStringLiteral("131"), 1, true);
    EXPECT_EQ(columna(rs, QStringLiteral("ingre")), QStringList{QStringLiteral("10")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo131, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
