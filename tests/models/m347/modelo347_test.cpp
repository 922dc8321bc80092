// The 347 grid: one row per company with the number of its declared parties.

#include "models/entorno_modelos.h"

namespace {

class Modelo347 : public EntornoModelo {};

TEST_P(Modelo347, UnaFilaPorEmpresaConSusDeclarados)
{
    arranca(QStringLiteral("C"));
    compruebaGridPorDeclarado(QStringLiteral("347"), QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
