// The member states of the operations' year as the 349 line checks take them:
// Great Britain up to 2020, Northern Ireland (XI) from 2021, the others from the
// AEAT list of intra-community countries; Spain never.

#include "carpetas_prueba.h"
#include "codelists/leexmlaeat.h"
#include "models/m349/lineas349.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

TEST(PaisesDelAno, EstadosMiembrosDeCadaAno)
{
    Guion g;
    LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("C"));
    struct Caso { const char *pais; int ano; bool miembro; };
    for (const Caso &c : {Caso{"GB", 2020, true}, Caso{"GB", 2021, false}, Caso{"gb", 2019, true},
                          Caso{"XI", 2020, false}, Caso{"XI", 2021, true}, Caso{"xi", 2022, true},
                          Caso{"FR", 2020, true}, Caso{"FR", 2021, true}, Caso{"EL", 2021, true}, Caso{"GR", 2021, false},
                          Caso{"ES", 2021, false}, Caso{"ES", 2020, false}, Caso{"", 2021, false},
                          // The year still to be typed: either year's.
                          Caso{"GB", 0, true}, Caso{"XI", 0, true}, Caso{"ZZ", 0, false}})
        EXPECT_EQ(Lineas349::PaisIntracomunitario(QString::fromLatin1(c.pais), c.ano), c.miembro) << c.pais << " " << c.ano;
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST(ClavesDel349, DiezClavesEnSuOrden)
{
    QString letras;
    for (const auto &c : Lineas349::Claves()) {
        letras += c.first;
        EXPECT_TRUE(c.second.startsWith(c.first + QStringLiteral(".-"))) << c.second.toStdString();
    }
    EXPECT_EQ(letras.toStdString(), "AEMHTSIRDC");
    EXPECT_EQ(Lineas349::IndiceClave(QStringLiteral("C")), 9);
    EXPECT_EQ(Lineas349::IndiceClave(QStringLiteral("Z")), -1);
}

}
