// The history statement with values that hold quotes, %1 and %2: each finds
// exactly its own rows, on both engines.

#include "carpetas_prueba.h"
#include "data/conexion.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "ui/actualizaciones.h"
#include "ui/historial.h"

#include <gtest/gtest.h>

namespace {

// Each test here runs once per engine returned by motores(). SetUp builds the database and leaves
// in conn the string that both the inserts and the query use.
class HistorialBd : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        const QString servidor = db->connSinCrear(QStringLiteral("modelos"));
        Guion g;
        ASSERT_TRUE(ComunI::ActualizaBdModelos(false, QStringLiteral(KARDO_DATA_DIR), servidor));
        conn = ConCatalogo(servidor, QStringLiteral("modelos"));
    }
    // TearDown runs before the fixture's members are destroyed, so connections close while db
    // still exists.
    void TearDown() override { Conexiones::cierraTodas(); }
    // Values are bound, not pasted into the text, so quotes and markers reach the table unchanged.
    // The fixed 2021, 7 and 2 must match the arguments given to SqlHistorial below.
    void fila(const QString &modelo, const QString &apli, const QString &usu)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, usu, accdia) "
                                          "VALUES (?, 2021, 7, ?, 2, 'GEN', ?, '')"),
                           {modelo, apli, usu}, conn);
    }
    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
};

TEST_P(HistorialBd, ValoresConMarcasYComillasEncuentranSusFilas)
{
    // Filling markers one after another would spoil these: once "%1%2" is in the text, the next
    // value would replace its %2.
    const char *const modelos[] = {"%1", "%2", "%1%2", "1' OR", "%4 %3", "303"};
    const char *const aplis[] = {"%", "'", "C"};
    for (const char *m : modelos)
        for (const char *a : aplis)
            fila(QString::fromUtf8(m), QString::fromUtf8(a), QString::fromUtf8(m) + QLatin1Char('/') + QString::fromUtf8(a));
    // Querying starts after all 18 rows are in, so a statement that matches too much counts more
    // than one.
    for (const char *m : modelos)
        for (const char *a : aplis) {
            Recordset rs;
            ModSQL::AbreRs(rs, Historial::SqlHistorial(QString::fromUtf8(m), 7, 2021, QString::fromUtf8(a), 2, false, conn), conn);
            ASSERT_EQ(rs.RecordCount(), 1) << m << " " << a;
            EXPECT_EQ(rs.campo(QStringLiteral("usu")).aTexto(), QString::fromUtf8(m) + QLatin1Char('/') + QString::fromUtf8(a));
        }
}

INSTANTIATE_TEST_SUITE_P(Motores, HistorialBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
