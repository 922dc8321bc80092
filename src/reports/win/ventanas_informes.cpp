#include "reports/win/ventanas_informes.h"

#include "reports/win/frmconaeat.h"
#include "reports/win/frmenviomodelo.h"
#include "ui/acciones_principal.h"

#include <QVariant>

namespace VentanasInformes {

void Instala()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmEnvioModelo"), [](const QVariantMap &p) {
        FrmEnvioModelo::Muestra(p);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmConAeat"), [](const QVariantMap &p) {
        FrmConAeat::Muestra(p);
        return QVariant();
    });
}

}
