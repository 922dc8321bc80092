// The windows of model 184, registered by name.
#include "models/m184/win/frm184.h"
#include "models/comun/win/escrituras_editor.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of an entity's return of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm184"), [](const QVariantMap &p) {
        auto *w = new Frm184;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    EscriturasEditor::Registra(QStringLiteral("Frm184"), QStringLiteral("CambiaBloqueo"),
                               [](QWidget *w) { static_cast<Frm184 *>(w)->CambiaBloqueo(); });
}
