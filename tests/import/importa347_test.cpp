// The 347 carried forward from last year: parties without amounts numbered
// from 1, the placeholder left out, and the lease lines of key-B parties
// numbered across the whole run.

#include "common/entorno_comun.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "import/importa347.h"
#include "support/guion.h"

namespace {

// Works on two tables: mod347 for the parties and mod347arr for their lease lines, joined by
// b347_cod. The import has to renumber the parties and make the lines follow the new codes.
class Importa347Prueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        ano = Edition::actual().ano();
        o.Emp = 7;
        // The current year begins with only the placeholder, which a successful import removes and
        // a failed one leaves in place.
        parte(ano, 999999, "", "");
    }
    // Both amounts are stored as 9000, so a 0 read back after the import shows that it cleared
    // them and did not merely find them empty.
    void parte(int ejercicio, int cod, const char *nif, const char *cla, const char *subven = "N")
    {
        inserta(QStringLiteral("mod347"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ejercicio},
                                           {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("b347_cod"), cod},
                                           {QStringLiteral("cif"), QStringLiteral("B07000007")},
                                           {QStringLiteral("b347_nif"), QString::fromLatin1(nif)},
                                           {QStringLiteral("b347_cla"), QString::fromLatin1(cla)},
                                           {QStringLiteral("b347_nom"), QStringLiteral("NOMBRE")},
                                           {QStringLiteral("b347_subven"), QString::fromLatin1(subven)},
                                           {QStringLiteral("b347_imp"), 9000.0}, {QStringLiteral("b347_imp1t"), 9000.0}});
    }
    // Inserts a line in last year's filing only. cod must be the code of a party of that year, and
    // linea its number within that party; the amount of 500 must come back as 0.
    void arriendo(int cod, int linea, const char *ref)
    {
        inserta(QStringLiteral("mod347arr"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano - 1},
                                              {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("code"), 0},
                                              {QStringLiteral("b347_cod"), cod}, {QStringLiteral("b347arr_cod"), linea},
                                              {QStringLiteral("b347_cla"), QStringLiteral("B")}, {QStringLiteral("b347arr_impa"), 500.0},
                                              {QStringLiteral("b347arr_situa"), QStringLiteral("1")},
                                              {QStringLiteral("b347arr_refa"), QString::fromLatin1(ref)}});
    }
    // The SQL must contain exactly one place marker, which receives the current year, and columnas
    // must match its SELECT list. Each row comes back as its fields joined with bars, nulls as
    // empty text.
    QStringList consulta(const QString &sql, int columnas)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{ano}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < columnas; ++i)
                c << QvaRCom::NuloACadena(rs.campo(i));
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    int ano = 0;
    OpcionesImportacion o;
};

// Codes 10, 20 and 30 become 1, 2 and 3, so the gaps are closed. NIF, key and b347_subven are
// kept, b347_rev becomes A, and the amounts go to 0. Last year's placeholder is not carried and
// this year's disappears, which leaves three rows.
TEST_P(Importa347Prueba, PartesYArrendamientosDelAnoAnterior)
{
    const int a = ano - 1;
    parte(a, 999999, "", "");
    parte(a, 10, "11111111H", "B");
    parte(a, 20, "22222222J", "A", "S");
    parte(a, 30, "B33333333", "B");
    // The lines are inserted with party 30 between the two of party 10. They must still come out
    // grouped by party: numbers 1 and 2 for the first and 3 for the third, whose own line was
    // number 1 before.
    arriendo(10, 1, "R1");
    arriendo(30, 1, "R3");
    arriendo(10, 2, "R2");
    EXPECT_TRUE(Importa347::ImportaAnterior347(o));
    EXPECT_EQ(consulta(QStringLiteral("SELECT b347_cod, b347_nif, b347_cla, b347_subven, b347_rev, b347_imp, b347_imp1t, bloqueo "
                                      "FROM mod347 WHERE emp = 7 AND ano = ? ORDER BY b347_cod"),
                       8),
              (QStringList{QStringLiteral("1|11111111H|B|N|A|0|0|N"), QStringLiteral("2|22222222J|A|S|A|0|0|N"),
                           QStringLiteral("3|B33333333|B|N|A|0|0|N")}));
    // Lines numbered over the whole run: 1 and 2 under party 1, 3 under party 3; no amount.
    const QStringList lineas = consulta(QStringLiteral("SELECT b347_cod, b347arr_cod, b347arr_impa, b347arr_situa, b347arr_refa "
                                                       "FROM mod347arr WHERE ano = ? ORDER BY b347arr_cod"),
                                        5);
    // An assertion that stops the test, because the next checks index the list.
    ASSERT_EQ(lineas.size(), 3);
    // The prefix ends at R because either R1 or R2 may come first; the order within one party is
    // not fixed here. The third line has a single candidate and is compared whole.
    EXPECT_TRUE(lineas.at(0).startsWith(QStringLiteral("1|1|0|1|R")));
    EXPECT_TRUE(lineas.at(1).startsWith(QStringLiteral("1|2|0|1|R")));
    EXPECT_NE(lineas.at(0), lineas.at(1));
    EXPECT_EQ(lineas.at(2), QStringLiteral("3|3|0|1|R3"));
}

// A placeholder alone does not count as data: the import returns false with its message, and this
// year's placeholder is neither deleted nor joined by another row.
TEST_P(Importa347Prueba, SoloLaFilaFicticia)
{
    parte(ano - 1, 999999, "", "");
    Guion g;
    EXPECT_FALSE(Importa347::ImportaAnterior347(o));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para importar en el modelo del año anterior.")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT b347_cod FROM mod347 WHERE ano = ?"), 1), QStringList{QStringLiteral("999999")});
}

// Both tests run once for each database engine.
INSTANTIATE_TEST_SUITE_P(Motores, Importa347Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
