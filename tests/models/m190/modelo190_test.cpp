// The 190 grid: one row per company with the number of its declared parties.

#include "models/entorno_modelos.h"

namespace {

class Modelo190 : public EntornoModelo {};

TEST_P(Modelo190, UnaFilaPorEmpresaConSusDeclarados)
{
    arranca(QStringLiteral("N"));
    compruebaGridPorDeclarado(QStringLiteral("190"), QStringLiteral("N"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
