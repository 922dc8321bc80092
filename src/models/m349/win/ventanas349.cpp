// The windows of model 349, registered by name.
#include "models/m349/win/frm349.h"
#include "models/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's statement of a period (and, when the opener knows it, of its kind).
    AccionesPrincipal::Registra(QStringLiteral("Frm349"), [](const QVariantMap &p) {
        auto *w = new Frm349;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        const QString mensu = p.value(QStringLiteral("Mensu")).toString().trimmed();
        if (!mensu.isEmpty())
            w->Mensu = mensu;
        Ventanas::Abre(w, false);
        return QVariant();
    });
}
