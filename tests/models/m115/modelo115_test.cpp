// The 115 grid: the monthly and quarterly returns of the common grid.

#include "models/entorno_modelos.h"

namespace {

class Modelo115 : public EntornoModelo {};

TEST_P(Modelo115, GridPorPeriodosYColumnasYUnaEmpresa)
{
    compruebaGridPeriodico(QStringLiteral("115"), QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo115, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
