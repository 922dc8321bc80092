#pragma once
// The entry procedure with windows: the frame shown first, the progress
// window, the ordered start-up with the windows it opens (configuration,
// regime chooser, main window), and the frame unloaded when start-up fails.

namespace Arranque {

// Installs the windows start-up opens (Mmain::EstableceVentanas).
void InstalaVentanas();
// Mmain.Main: false when start-up failed (the frame has been closed).
bool Main();

}
