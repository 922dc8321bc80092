#pragma once
// The lock state of a model window: what each kind of control of a window does
// when its return is locked (L) or the window is opened for editing (E). The
// windows apply it to their controls (bridge/win/bloquea_modelo.h).
//
// Callers: the model editors and their detail windows pass L = the record's
// Bloqueado and E = true; the 184 breakdown windows the flags their opener set;
// the real-estate windows L = false and E = not their Bloquear flag.

#include <QString>

namespace ModComImpConKex {

enum class ClaseControlBloqueo {
    Texto,       // txtLetras, txtNum, txtFec and their "2" variants, plain text and combo boxes
    Rejilla,     // grids
    Casilla,     // QvCheck, QvCheck2
    Boton,       // QvBoton, QvBoton2
    Barra,       // Qvtool
    Otro,
};

struct EfectoBloqueo {
    enum Propiedad { Ninguna, Locked, Enabled, BotonesBarra } propiedad = Ninguna;
    bool valor = false;
};

// Toolbar buttons switched on "QvTool1" (by HabiBoton index).
inline constexpr int kBotonesBarraBloqueo[] = {2, 16};

// The effect on one control: its class, its Tag and its name (toolbars).
// A text-like control or button whose Tag is "NO" (any case) is left as it was.
EfectoBloqueo Efecto(ClaseControlBloqueo clase, const QString &tag, const QString &nombre, bool bloqueado, bool edicion);

// Item of the image list ImgsBloqueo shown in ImgBloqueo: 2 locked, 1 otherwise.
int ImagenBloqueo(bool bloqueado);
// Caption of LblBloqueo.
QString TextoBloqueo(bool bloqueado);

}
