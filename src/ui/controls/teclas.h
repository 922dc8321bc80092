#pragma once
// Simulated key presses, delivered as Qt key events to the widget that has the
// focus, as if the user had pressed them.

#include <QString>

namespace Mutilidades {

// Tab or Up arrow for the focused control of the active window; delivered once
// the caller returns to the event loop. Nothing happens without a window.
void PulsaTab();
void PulsaArriba();

}

namespace NoTocarSendkeys {

// Keys in the notation of the system's key-sending facility: plain characters,
// "~" for Enter, names in braces ("{up}", "{end}", "{home}", "{tab}",
// "{enter}", "{f4}" ...) with an optional count ("{left 3}"), and "+", "^", "%"
// for Shift, Ctrl and Alt on the next key or on a group in parentheses.
// With espera the keys have been processed when it returns; otherwise they are
// delivered from the event loop.
void SendKeys(const QString &secuencia, bool espera = false);

}
