// The query object of the grid statements: its parts in SQL order, each part's
// values in the order of its placeholders, and the statement as a source.

#include "registry/clave_declaracion.h"
#include "registry/consulta_grid.h"

#include <gtest/gtest.h>

namespace {

// Compares generated SQL text and bound values exactly, so a change in spacing, clause order or
// value order fails here. The first test builds one grouped query and wraps it as a source; the
// second checks how periods rank and how a declaration key becomes a condition.
TEST(ConsultaSql, PartesYValoresEnOrden)
{
    ConsultaSql q(QStringLiteral("SELECT emp AS Cod, (SELECT 1 WHERE ? = ?) AS x FROM t"), {QStringLiteral("a"), 1});
    // Added before the WHERE parts on purpose: its 7 must still come last, giving a, 1, 2021, C,
    // 7.
    q.teniendo(QStringLiteral("emp = ?"), {7});
    // The empty condition in the middle must leave no stray AND.
    q.donde(QStringLiteral("ano = ?"), {2021}).donde(QString()).donde(QStringLiteral("apli = ?"), {QStringLiteral("C")});
    q.agrupa(QStringLiteral("emp"));
    q.ordena(QStringLiteral("cod DESC"));
    EXPECT_EQ(q.base(), QStringLiteral("SELECT emp AS Cod, (SELECT 1 WHERE ? = ?) AS x FROM t WHERE ano = ? AND apli = ? "
                                       "GROUP BY emp HAVING emp = ?"));
    EXPECT_EQ(q.parametros(), (ModSQL::Parametros{QStringLiteral("a"), 1, 2021, QStringLiteral("C"), 7}));
    // The order stays out of base() and is applied outside the subquery, where the alias Cod is
    // visible.
    EXPECT_EQ(q.texto(), QStringLiteral("SELECT * FROM (") + q.base() + QStringLiteral(") k ORDER BY cod DESC"));

    // Wrapping keeps the values but drops the order.
    const ConsultaSql e = q.envuelta(QStringLiteral("Cod"), QStringLiteral("a"));
    EXPECT_EQ(e.base(), QStringLiteral("SELECT Cod FROM (") + q.base() + QStringLiteral(") a"));
    EXPECT_EQ(e.parametros(), q.parametros());
    EXPECT_TRUE(e.orden().isEmpty());
    EXPECT_EQ(e.texto(), QStringLiteral("SELECT * FROM (") + e.base() + QStringLiteral(") k"));
}

TEST(ClavePeriodo, CadaTrimestreTrasSusMeses)
{
    // Listed in the expected order: quarter 1 falls between months 3 and 4.
    QList<QPair<int, QString>> periodos{{1, QStringLiteral("M")}, {2, QStringLiteral("M")}, {3, QStringLiteral("M")},
                                        {1, QStringLiteral("T")}, {4, QStringLiteral("M")}, {12, QStringLiteral("M")},
                                        {4, QStringLiteral("T")}};
    // Strictly increasing from -1, so ranks can be neither negative nor tied.
    int anterior = -1;
    for (const auto &[per, mensu] : periodos) {
        const int o = ClavePeriodo::Orden(per, mensu);
        EXPECT_GT(o, anterior) << per << mensu.toStdString();
        anterior = o;
    }
    ModSQL::Parametros p;
    // The empty fourth member adds no condition and no value.
    const ClaveDeclaracion c{2021, QStringLiteral("C"), 7, QString(), 2, QStringLiteral("T")};
    EXPECT_EQ(c.condicion(p, QStringLiteral("m.")),
              QStringLiteral("m.emp = ? AND m.apli = ? AND m.ano = ? AND m.per = ? AND m.mensu = ?"));
    EXPECT_EQ(p, (ModSQL::Parametros{qint64(7), QStringLiteral("C"), 2021, 2, QStringLiteral("T")}));
}

}
