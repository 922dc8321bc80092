#include "support/basedatos_prueba.h"

#include <gtest/gtest.h>

namespace {

// The list of cases is fixed when the test programs are discovered and kept in
// a cache: it must hold the PostgreSQL cases whatever the environment said then.
TEST(MotoresDePrueba, LaListaNoDependeDeKardoTestPg)
{
    const QByteArray antes = qgetenv("KARDO_TEST_PG");
    const bool habia = qEnvironmentVariableIsSet("KARDO_TEST_PG");
    for (const char *valor : {"", "Provider=PostgreSQL;Server=127.0.0.1"}) {
        if (*valor)
            qputenv("KARDO_TEST_PG", valor);
        else
            qunsetenv("KARDO_TEST_PG");
        EXPECT_EQ(BaseDatosPrueba::motores(), (std::vector<Motor>{Motor::SQLite, Motor::PostgreSQL})) << valor;
    }
    if (habia)
        qputenv("KARDO_TEST_PG", antes);
    else
        qunsetenv("KARDO_TEST_PG");
}

}
