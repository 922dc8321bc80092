// The 123 grid: the monthly and quarterly returns of the common grid.

#include "models/entorno_modelos.h"

namespace {

class Modelo123 : public EntornoModelo {};

TEST_P(Modelo123, GridPorPeriodosYColumnasYUnaEmpresa)
{
    compruebaGridPeriodico(QStringLiteral("123"), QStringLiteral("O"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo123, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
