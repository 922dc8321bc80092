// The 193 grid: one row per company with the number of its declared parties.

#include "models/entorno_modelos.h"

namespace {

class Modelo193 : public EntornoModelo {};

TEST_P(Modelo193, UnaFilaPorEmpresaConSusDeclarados)
{
    arranca(QStringLiteral("C"));
    compruebaGridPorDeclarado(QStringLiteral("193"), QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo193, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
