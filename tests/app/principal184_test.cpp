// The 184 and the editions: the 2020 edition offers it; the 2021 edition out of
// development mode refuses it (generating and filing it from the main window is in
// principal_genera_presenta_test).

#include "data/edition.h"
#include "models/entorno_modelos.h"
#include "registry/registro.h"

#include <gtest/gtest.h>

namespace {

class Principal184 : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        Edition::establece(Edition(2020));
    }
    void TearDown() override
    {
        Edition::establece(Edition(2021));
        EntornoModelo::TearDown();
    }
};

TEST_P(Principal184, Kardo21NoLoOfreceFueraDeDesarrollo)
{
    EXPECT_TRUE(RegistroModelos::Rechazo(QStringLiteral("184")).isEmpty());
    Edition::establece(Edition(2021));
    ModoDesarrollo::establece(false);
    EXPECT_EQ(RegistroModelos::Rechazo(QStringLiteral("184")).toStdString(),
              "El modelo 184 No está disponible en el año: 2021");
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
