// The windows of model 347, registered by name.
#include "models/m347/win/ventanas347.h"
#include "models/registro.h"
#include "ui/acciones_principal.h"

KARDO_REGISTRO_VENTANAS
{
    // The main window's "Listados" entries.
    AccionesPrincipal::Registra(QStringLiteral("frmlRelNif347"), [](const QVariantMap &) {
        abreRelacionNif347(nullptr);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmCartasExterno"), [](const QVariantMap &) {
        abreCartasExterno347(nullptr);
        return QVariant();
    });
}
