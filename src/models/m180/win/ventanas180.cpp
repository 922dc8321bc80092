// The windows of model 180, registered by name.
#include "models/m180/win/frm180.h"
#include "models/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's lines of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm180"), [](const QVariantMap &p) {
        auto *w = new Frm180;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->DatosCabecera();
        Ventanas::Abre(w, false);
        return QVariant();
    });
}
