/*
 * Settles whether an editor may abandon unsaved changes and what happens when a save meets a
 * return changed elsewhere. PuedeDejar asks the question, PuedeDejarLinea adapts it to a line's
 * frame, and Cierra applies such an answer to a close event. Both GrabaGuardada forms turn the
 * CambioAjeno exception into a message and a false result. Vigila reports the user's edits, from
 * which an editor can keep the cambiado flag the others take.
 */
#include "models/comun/win/cambios_editor.h"

#include "data/interaccion.h"
#include "models/comun/estado_declaracion.h"
#include "ui/acciones_principal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace CambiosEditor {

bool PuedeDejar(bool cambiado, const std::function<bool()> &graba)
{
    if (!cambiado)
        return true;
    switch (ComunI::PreguntaGuardarCambios()) {
    case ComunI::DejarCambios::Guardar:
        // The result of the save is the answer, so a failed save keeps the user in the editor with
        // the changes intact.
        return graba();
    case ComunI::DejarCambios::Descartar:
        return true;
    case ComunI::DejarCambios::Quedarse:
        break;
    }
    return false;
}

bool AvisaCambioAjeno(const CambioAjeno &e, const std::function<void()> &recarga)
{
    // A deleted return: said, and the editor shows it as not stored.
    if (e.borrada()) {
        ComunI::Mensaje(e.texto(), ComunI::vbInformation);
        recarga();
        return true;
    }
    // Only an explicit Yes reloads; any other answer leaves the boxes as typed and returns false.
    if (ComunI::Mensaje(e.texto() + QStringLiteral("\r\n\r\n¿Desea cargarla de nuevo? Se perderá lo que ha tecleado "
                                                   "sin grabar."),
                        ComunI::vbYesNo | ComunI::vbExclamation)
        != ComunI::vbYes)
        return false;
    recarga();
    return true;
}

bool GrabaGuardada(CopiaLeida &copia, const std::function<void()> &graba, const std::function<void()> &recarga)
{
    try {
        copia.Graba(graba);
    } catch (const CambioAjeno &e) {
        // The result is ignored on purpose: even after a reload the save did not take place, so
        // the caller must get false. Exceptions of other types pass through to the caller.
        AvisaCambioAjeno(e, recarga);
        return false;
    }
    return true;
}

bool GrabaGuardada(CopiaLeida &copia, const std::function<void()> &graba)
{
    try {
        copia.Graba(graba);
    } catch (const CambioAjeno &e) {
        ComunI::Mensaje(e.texto(), ComunI::vbExclamation);
        return false;
    }
    return true;
}

bool PuedeDejarLinea(QWidget *frame, bool cambiado, const std::function<void()> &graba)
{
    // Here graba returns nothing, so success is read from the frame: disabled afterwards means
    // stored, still enabled means the line was rejected and the user stays. Capturing graba by
    // reference works because PuedeDejar runs the lambda before it returns.
    return PuedeDejar(frame->isEnabled() && cambiado, [frame, &graba] {
        graba();
        return !frame->isEnabled();
    });
}

void Cierra(QCloseEvent *e, bool puedeDejar)
{
    if (!puedeDejar) {
        e->ignore();
        return;
    }
    e->accept();
    AccionesPrincipal::ActualizaPrincipal();
}

namespace {

// Grids (their filter boxes and cell editors) are not the detail's boxes.
bool EnRejilla(const QWidget *w, const QWidget *panel)
{
    // The walk starts at the parent and stops before panel. Combo boxes count too, because the
    // line edit inside an editable one is covered by the combo loop in Vigila and would otherwise
    // report twice.
    for (const QWidget *p = w->parentWidget(); p && p != panel; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

}

// Only the widgets that exist at the time of the call are connected, so it belongs after the panel
// is built, and once: a second call would make each edit report twice.
void Vigila(QWidget *panel, const std::function<void()> &alCambiar)
{
    for (QLineEdit *e : panel->findChildren<QLineEdit *>())
        if (!EnRejilla(e, panel))
            QObject::connect(e, &QLineEdit::textEdited, panel, [alCambiar] { alCambiar(); });
    // Plain push buttons are left out, as they hold no value; clicked, unlike toggled, is not
    // emitted by setChecked.
    for (QAbstractButton *b : panel->findChildren<QAbstractButton *>())
        if (b->isCheckable() && !EnRejilla(b, panel))
            QObject::connect(b, &QAbstractButton::clicked, panel, [alCambiar] { alCambiar(); });
    for (QComboBox *c : panel->findChildren<QComboBox *>()) {
        QObject::connect(c, &QComboBox::activated, panel, [alCambiar] { alCambiar(); });
        if (c->isEditable())
            QObject::connect(c, &QComboBox::editTextChanged, panel, [c, alCambiar] {
                // editTextChanged also fires when the program changes the text, so the focus is
                // what tells typing apart.
                if (c->hasFocus())
                    alCambiar();
            });
    }
}

}
