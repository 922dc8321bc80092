// The windows of model 390 that others open by name.
#include "models/m390/win/frm390.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's annual summary, modeless in the frame.
    AccionesPrincipal::Registra(QStringLiteral("Frm390"), [](const QVariantMap &p) {
        auto *w = new Frm390;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
}
