// The grids the models share, one table of models each: the per-party grid (one row
// per company with the number of its declared parties) and the monthly and quarterly
// grid. Each model runs on a fresh database of its own.

#include "models/entorno_modelos.h"

namespace {

class GridModelos : public EntornoModelo {
protected:
    void deNuevo()
    {
        TearDown();
        SetUp();
    }
};

TEST_P(GridModelos, PorDeclaradoUnaFilaPorEmpresaConSusDeclarados)
{
    struct Caso { const char *codigo, *apli; };
    for (const Caso &c : {Caso{"180", "O"}, Caso{"190", "N"}, Caso{"193", "C"}, Caso{"347", "C"}}) {
        SCOPED_TRACE(c.codigo);
        deNuevo();
        arranca(QString::fromLatin1(c.apli));
        compruebaGridPorDeclarado(QString::fromLatin1(c.codigo), QString::fromLatin1(c.apli));
    }
}

TEST_P(GridModelos, PeriodicoPorPeriodosYColumnasYUnaEmpresa)
{
    struct Caso { const char *codigo, *apli; };
    for (const Caso &c : {Caso{"115", "C"}, Caso{"123", "O"}}) {
        SCOPED_TRACE(c.codigo);
        deNuevo();
        compruebaGridPeriodico(QString::fromLatin1(c.codigo), QString::fromLatin1(c.apli));
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, GridModelos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
