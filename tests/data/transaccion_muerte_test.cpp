// A transaction that writes two catalogs, killed (kill -9) at random points of a
// run of them in a child process: each one is found afterwards in both catalogs
// or in neither, on both engines.

#include "data/conexion.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/proceso_hijo.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

// First column of the rows, in the order the query gives them; callers that compare lists need an
// ORDER BY.
QList<int> numeros(const QString &sql, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, 0, conn);
    QList<int> r;
    for (; !rs.Eof(); rs.MoveNext())
        r << int(rs.campo(0).numero());
    return r;
}

// The child: transaction after transaction, each writing the number into a table of
// the same name in both catalogs and a table only the second one has.
TEST(DISABLED_TransaccionHija, EscribeDosCatalogos)
{
    // The parent hands over its settings through the environment. The DISABLED_ prefix keeps an
    // ordinary run from starting this endless writer.
    const QString c1 = qEnvironmentVariable("KARDO_HIJA_C1"), c2 = qEnvironmentVariable("KARDO_HIJA_C2");
    ASSERT_FALSE(c1.isEmpty());
    for (int n = qEnvironmentVariableIntValue("KARDO_HIJA_DESDE"), i = 0; i < 100000; ++n, ++i) {
        ModSQL::Transaccion t({c1, c2});
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas (n) VALUES (?)"), {n}, c1);
        // unidad holds one row, so exactly one number is inserted, and it exists only in the
        // second catalog.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas (n) SELECT ? FROM unidad"), {n}, c2);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ultimo SET n = ?"), {n}, c2);
        t.confirma();
        // Said after the first commit, so the parent can count on at least one row. The flush
        // matters because piped output is buffered.
        if (i == 0) {
            std::printf("listo\n");
            std::fflush(stdout);
        }
    }
}

class TransaccionMuerte : public ::testing::TestWithParam<Motor> {};

TEST_P(TransaccionMuerte, MatadaEnCualquierPuntoDejaLosDosCatalogosIgualesYLaBaseLegible)
{
    BaseDatosPrueba db(GetParam());
    const QString c1 = db.conn(QStringLiteral("modelos")), c2 = db.conn(QStringLiteral("qvcon0001"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (n INTEGER)"), c1);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (n INTEGER)"), c2);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE unidad (u INTEGER)"), c2);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO unidad VALUES (1)"), c2);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE ultimo (n INTEGER)"), c2);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ultimo VALUES (0)"), c2);
    Conexiones::cierraTodas();

    // A fixed seed repeats the same delays, though where each kill lands still depends on timing.
    unsigned semilla = 12345;
    int siguiente = 1;
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        QProcessEnvironment e;
        e.insert(QStringLiteral("KARDO_HIJA_C1"), c1);
        e.insert(QStringLiteral("KARDO_HIJA_C2"), c2);
        e.insert(QStringLiteral("KARDO_HIJA_DESDE"), QString::number(siguiente));
        auto hijo = ArrancaHijo(QStringLiteral("DISABLED_TransaccionHija.EscribeDosCatalogos"), e);
        ASSERT_TRUE(EsperaLinea(*hijo, QStringLiteral("listo"))) << "vuelta " << vuelta;
        semilla = semilla * 1103515245u + 12345u;
        // Waits 5 to 64 ms, taken from the upper bits of the generator.
        QThread::msleep(5 + (semilla >> 16) % 60);
        MataHijo(*hijo);

        const QList<int> en1 = numeros(QStringLiteral("SELECT n FROM marcas ORDER BY n"), c1);
        const QList<int> en2 = numeros(QStringLiteral("SELECT n FROM marcas ORDER BY n"), c2);
        // Also guards the calls to last() below.
        ASSERT_FALSE(en1.isEmpty());
        // Compares the numbers themselves, since equal counts could hide different rows.
        ASSERT_EQ(en1, en2) << "vuelta " << vuelta << ": " << en1.size() << " frente a " << en2.size();
        // ultimo is updated in the same transaction, so it must match the newest mark.
        EXPECT_EQ(numeros(QStringLiteral("SELECT n FROM ultimo"), c2), QList<int>{en1.last()});
        // Continues after the last number found: if 41 survived, the next child starts at 42,
        // which keeps the numbers unique and the highest one the latest.
        siguiente = en1.last() + 1;
        Conexiones::cierraTodas();
    }
}

// Runs the whole test once for each engine that motores() lists.
INSTANTIATE_TEST_SUITE_P(Motores, TransaccionMuerte, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
