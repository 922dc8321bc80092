// The windows of model 202, registered by name: the editor Frm202Nu.
#include "models/m202/win/frm202nu.h"
#include "models/comun/win/escrituras_editor.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's 202 of a payment period: Emp, Tri.
    AccionesPrincipal::Registra(QStringLiteral("Frm202Nu"), [](const QVariantMap &p) {
        auto *w = new Frm202Nu();
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        Ventanas::Abre(w, false);
        return QVariant::fromValue(static_cast<QObject *>(w));
    });
    // Its writes, each under the return's guard.
    EscriturasEditor::Registra(QStringLiteral("Frm202Nu"), QStringLiteral("GuardaModelo"),
                               [](QWidget *w) { static_cast<Frm202Nu *>(w)->GuardaModelo(); });
    EscriturasEditor::Registra(QStringLiteral("Frm202Nu"), QStringLiteral("AlternaBloqueo"),
                               [](QWidget *w) { static_cast<Frm202Nu *>(w)->AlternaBloqueo(); });
}
