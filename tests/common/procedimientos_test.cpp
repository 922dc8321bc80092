#include "common/procedimientos.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

class CreaProcedimientoBd : public ::testing::TestWithParam<Motor> {};

TEST_P(CreaProcedimientoBd, CreatesFromTheApplicationsScriptFolderOnlyWhenAsked)
{
    BaseDatosPrueba db(GetParam());
    const QString conn = db.conn(QStringLiteral("modelos"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1)"), conn);
    QTemporaryDir datos;
    escribe(datos.filePath(QStringLiteral("scrips/Suma.sql")), "SELECT COUNT(*) AS n FROM t");
    escribe(datos.filePath(QStringLiteral("scripsO/Suma.sql")), "SELECT 2 AS n");
    escribe(datos.filePath(QStringLiteral("scripsI/FnNombre.sql")), "SELECT 'x' AS n");

    Guion g;
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, false, QStringLiteral("C"), datos.path()));
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);

    // Present and not re-created: the other application's script is not read.
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, false, QStringLiteral("O"), datos.path()));
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);
    // Re-created from scripsO.
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, true, QStringLiteral("O"), datos.path()));
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);

    // A function keeps its whole name; any other application reads scripsI.
    EXPECT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("FnNombre"), conn, false, QString(), datos.path()));
    EXPECT_TRUE(g.mostrados().isEmpty());

    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPFalta"), conn, false, QStringLiteral("N"), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: Falta.sql")));
}

TEST(CreaProcedimiento, AScriptOutsideTheDataFolderIsNotRun)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString conn = db.conn(QStringLiteral("modelos"));
    QTemporaryDir datos, fuera;
    escribe(fuera.filePath(QStringLiteral("Malo.sql")), "DROP TABLE t");
    QDir().mkpath(datos.filePath(QStringLiteral("scripsI")));
    ASSERT_TRUE(QFile::link(fuera.filePath(QStringLiteral("Malo.sql")), datos.filePath(QStringLiteral("scripsI/Malo.sql"))));
    Guion g;
    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPMalo"), conn, true, QString(), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: Malo.sql")));
    EXPECT_FALSE(RegistroProcedimientos::existe(conn, QStringLiteral("SPMalo")));
}

INSTANTIATE_TEST_SUITE_P(Motores, CreaProcedimientoBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
