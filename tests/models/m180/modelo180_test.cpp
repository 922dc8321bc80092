// The 180 grid: one row per company with the number of its declared parties.

#include "models/entorno_modelos.h"

namespace {

class Modelo180 : public EntornoModelo {};

TEST_P(Modelo180, UnaFilaPorEmpresaConSusDeclarados)
{
    arranca(QStringLiteral("O"));
    compruebaGridPorDeclarado(QStringLiteral("180"), QStringLiteral("O"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo180, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
