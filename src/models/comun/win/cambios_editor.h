#pragma once
// What an editor does before it leaves boxes the user changed: closing, moving to
// another company or period, reloading or generating again. The question is the
// one every editor asks: Yes saves (and leaves only when the save worked), No
// leaves the changes, Cancel (or Esc) stays.

#include <functional>

class CambioAjeno;
class CopiaLeida;
class QCloseEvent;
class QWidget;

namespace CambiosEditor {

// True when the editor may go on: nothing changed (or the return is locked, which
// the caller folds into cambiado), the user saved and the save worked, or the user
// left the changes. graba saves and says whether it did.
bool PuedeDejar(bool cambiado, const std::function<bool()> &graba);

// The same for an editor of lines: the detail frame open on a line (enabled) with
// changes. graba runs the editor's save action, which closes the frame when the line
// passed its checks and was stored.
bool PuedeDejarLinea(QWidget *frame, bool cambiado, const std::function<void()> &graba);

// An editor's close: refused while the user stays with its changes (puedeDejar
// false); once it closes, the main window's grid is refreshed.
void Cierra(QCloseEvent *e, bool puedeDejar);

// A save or lock change refused because another workstation changed the return
// since this editor read it: says who and when, and offers to read it again
// (recarga, on "Sí"; what was typed here is then dropped). A return the other
// deleted is said to be gone and recarga runs at once. True when it reloaded.
bool AvisaCambioAjeno(const CambioAjeno &e, const std::function<void()> &recarga);

// Runs graba under copia's guard (see CopiaLeida::Graba). Refused because another
// workstation changed the return, it says so and offers recarga; false then.
bool GrabaGuardada(CopiaLeida &copia, const std::function<void()> &graba, const std::function<void()> &recarga);

// The same for a window opened from the editor (a breakdown, a line's detail): refused,
// it says who and when and offers no reload, the window stays; false then.
bool GrabaGuardada(CopiaLeida &copia, const std::function<void()> &graba);

// Calls alCambiar when the user edits any box, mark or list inside panel (typed text,
// a clicked mark, a chosen item); what the program writes into them is not an edit.
void Vigila(QWidget *panel, const std::function<void()> &alCambiar);

}
