#include "models/comun/win/frmrliscer.h"

#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QHideEvent>
#include <QShowEvent>

FrmRLisCer::FrmRLisCer(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmRLisCer"), QStringLiteral("Listado de Certificados"), QStringLiteral("ESC"),
                       parent)
{
}

void FrmRLisCer::ImprimeCertificados(bool vistaPrevia)
{
    Q_UNUSED(vistaPrevia);
}

void FrmRLisCer::Acepta()
{
    ImprimeCertificados(true);
}

void FrmRLisCer::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
}

void FrmRLisCer::hideEvent(QHideEvent *e)
{
    if (!e->spontaneous() && listado_)
        Q_EMIT Listado();
    DialogoEjecucion::hideEvent(e);
}

void FrmRLisCer::Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmRLisCer"), [](const QVariantMap &p) {
        FrmRLisCer w;
        w.DesdeEmp = p.value(QStringLiteral("DesdeEmp")).toBool();
        w.Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w.Modelo = p.value(QStringLiteral("Modelo")).toString();
        Ventanas::Abre(&w, true);
        return QVariant(w.HaListado());
    });
}
