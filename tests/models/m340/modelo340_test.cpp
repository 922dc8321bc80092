// The 340 books are registered for the drivers but have no node in any tree and
// no grid of their own.

#include "models/entorno_modelos.h"

namespace {

TEST(Modelo340, RegistradoSinNodoNiGrid)
{
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("340"));
    ASSERT_TRUE(m);
    for (const char *apli : {"N", "C", "O"})
        for (bool desarrollo : {false, true}) {
            EXPECT_FALSE(m->enArbol(QString::fromLatin1(apli), desarrollo));
            for (const RegistroModelos::Grupo &g : RegistroModelos::Arbol(QString::fromLatin1(apli), desarrollo))
                EXPECT_FALSE(g.modelos.contains(QStringLiteral("340")));
        }
    EXPECT_FALSE(m->consultaGrid);
    EXPECT_EQ(m->periodos, unsigned(Periodos::Mensual));
    EXPECT_EQ(m->dialogoListado, QStringLiteral("FrmRlis340"));
}

}
