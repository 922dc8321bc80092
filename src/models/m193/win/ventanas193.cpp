// The windows of model 193, registered by name.
#include "models/m193/win/frm193.h"
#include "models/comun/win/frmrliscer.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The certificate listing, opened from the certificates window.
    FrmRLisCer::Registra();
    // The editor of a company's lines of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm193"), [](const QVariantMap &p) {
        auto *w = new Frm193;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->DatosCabecera();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    FrmRetenciones::RegistraEscrituras(QStringLiteral("Frm193"));
}
