// The copy of a record's fields to and from its editor's controls.

#include "models/comun/tabla_campos.h"
#include "support/controles_prueba.h"

#include <gtest/gtest.h>

namespace {

struct Registro {
    double tecleada = 0;
    double calculada = 0;
    QString nombre;
};


const TablaCampos<Registro> &campos()
{
    static const TablaCampos<Registro> t{
        Campo::Importe<Registro>(QStringLiteral("c01"), &Registro::tecleada).editor(QStringLiteral("Txt01")),
        Campo::Importe<Registro>(QStringLiteral("c02"), &Registro::calculada).editor(QStringLiteral("Txt02"), Copia::Muestra),
        Campo::Texto<Registro>(QStringLiteral("nom"), &Registro::nombre, 10).editor(QStringLiteral("TxtNom")),
    };
    return t;
}

// Every field with a control is shown; a shown-only box is the record's to compute, so
// what the control holds is not read back into it.
TEST(TablaCampos, SeMuestraTodoYSoloSeRecuperaLoQueSeTeclea)
{
    Registro r;
    r.tecleada = 10;
    r.calculada = 21;
    r.nombre = QStringLiteral("Uno");
    ControlesPrueba e;
    TablaCampo::AsignaCampos(r, campos(), e);
    EXPECT_EQ(e.numeros.value(QStringLiteral("Txt01")), 10);
    EXPECT_EQ(e.numeros.value(QStringLiteral("Txt02")), 21);
    EXPECT_EQ(e.textos.value(QStringLiteral("TxtNom")), QStringLiteral("Uno"));

    e.numeros[QStringLiteral("Txt01")] = 12.5;
    e.numeros[QStringLiteral("Txt02")] = 999;
    e.textos[QStringLiteral("TxtNom")] = QStringLiteral("Dos");
    TablaCampo::RecuperaCampos(r, campos(), e);
    EXPECT_EQ(r.tecleada, 12.5);
    EXPECT_EQ(r.calculada, 21);
    EXPECT_EQ(r.nombre, QStringLiteral("Dos"));
}

}
