#pragma once
// The entry procedure with windows: the frame shown first, the progress
// window, the ordered start-up with the windows it opens (configuration,
// regime chooser, main window), and the frame unloaded when start-up fails.

#include <functional>

namespace Arranque {

// Installs the windows start-up opens (Mmain::EstableceVentanas).
void InstalaVentanas();
// Mmain.Main: false when start-up failed (the frame has been closed).
bool Main();
// Runs one event's action. An SQL error stops it (its window has already shown
// it); any other error that no routine handled is shown (a settings file's by
// its own description) and stops it too; the end of the program goes through.
bool Atiende(const std::function<bool()> &accion);

}
