/*
 * Checks, without any window, the decision of what a model's lock does to each kind of control.
 * Efecto takes the control's class, tag and name with two flags, and returns which property to
 * change and its value; the caller would apply it. A table drives it row by row, and the icon
 * number and caption of the lock are checked afterwards.
 */
#include "bridge/bloqueo_modelo.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using namespace ModComImpConKex;
using C = ClaseControlBloqueo;
using P = EfectoBloqueo;

// One row: the arguments for Efecto, then the expected result. Locked and Enabled run in opposite
// senses, so blocking a text box expects true and blocking a grid expects false.
struct Caso {
    C clase;
    const char *tag, *nombre;
    bool L, E;
    P::Propiedad propiedad;
    bool valor;
};

TEST(BloqueoModelo, QueHaceCadaControlSegunBloqueoYEdicion)
{
    const QList<Caso> casos{
        // A locked return in an editor.
        {C::Texto, "", "", true, true, P::Locked, true},
        {C::Rejilla, "", "", true, true, P::Enabled, false},
        {C::Casilla, "", "", true, true, P::Enabled, false},
        {C::Boton, "", "", true, true, P::Enabled, false},
        {C::Barra, "", "QvTool1", true, true, P::BotonesBarra, false},
        {C::Barra, "", "QvTool2", true, true, P::Enabled, false},
        // Unlocked.
        {C::Texto, "", "", false, true, P::Locked, false},
        {C::Rejilla, "", "", false, true, P::Enabled, true},
        {C::Casilla, "", "", false, true, P::Enabled, true},
        {C::Boton, "", "", false, true, P::Enabled, true},
        {C::Barra, "", "QvTool1", false, true, P::BotonesBarra, true},
        {C::Barra, "", "QvTool2", false, true, P::Enabled, true},
        // A real-estate window opened locked: texts and buttons off, grids and check boxes on.
        {C::Texto, "", "", false, false, P::Locked, true},
        {C::Rejilla, "", "", false, false, P::Enabled, true},
        {C::Casilla, "", "", false, false, P::Enabled, true},
        {C::Boton, "", "", false, false, P::Enabled, false},
        {C::Barra, "", "QvTool1", false, false, P::BotonesBarra, false},
        // The "NO" tag, in any case, keeps texts and buttons as they were, not check boxes.
        {C::Texto, "no", "", true, true, P::Ninguna, false},
        {C::Texto, "No", "", true, true, P::Ninguna, false},
        {C::Boton, "NO", "", true, true, P::Ninguna, false},
        {C::Casilla, "NO", "", true, true, P::Enabled, false},
        // Toolbar names without regard to case; any other toolbar untouched.
        {C::Barra, "", "Qvtool1", true, true, P::BotonesBarra, false},
        {C::Barra, "", "QVTOOL2", true, true, P::Enabled, false},
        {C::Barra, "", "QvTool3", true, true, P::Ninguna, false},
        {C::Otro, "", "", true, true, P::Ninguna, false},
    };
    for (const Caso &c : casos) {
        // The row's class, tag and name are printed on failure because the rows have no
        // description of their own.
        const EfectoBloqueo e = Efecto(c.clase, QLatin1String(c.tag), QLatin1String(c.nombre), c.L, c.E);
        EXPECT_EQ(e.propiedad, c.propiedad) << int(c.clase) << c.tag << c.nombre << c.L << c.E;
        // With Ninguna there is no property to set, so the value means nothing; the false in those
        // rows is only a filler.
        if (c.propiedad != P::Ninguna) {
            EXPECT_EQ(e.valor, c.valor) << int(c.clase) << c.tag << c.nombre << c.L << c.E;
        }
    }
    // These depend on the lock state alone, not on the control, so they stay outside the table.
    EXPECT_EQ(ImagenBloqueo(true), 2);
    EXPECT_EQ(ImagenBloqueo(false), 1);
    EXPECT_EQ(TextoBloqueo(true), QStringLiteral("Modelo bloqueado"));
    EXPECT_EQ(TextoBloqueo(false), QStringLiteral("Bloquear modelo"));
}

}
