// The windows of the 340 books, registered by name.
#include "models/m340/win/frmlcom340.h"
#include "models/m340/win/frmrlis340.h"
#include "models/m340/win/frmverfic340.h"
#include "registry/registro.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <memory>

KARDO_REGISTRO_VENTANAS
{
    // The run dialog of the filing: Modelo, DEmpresa, EmpIni, EmpFin, Periodo, Mensu
    // → Tag (empty when accepted), DesdeEmpresa, HastaEmpresa, Periodo, Mensu ("M").
    AccionesPrincipal::Registra(QStringLiteral("FrmRlis340"), [](const QVariantMap &p) {
        auto d = std::make_unique<FrmRlis340>();
        d->Modelo = p.value(QStringLiteral("Modelo")).toString();
        d->DEmpresa = p.value(QStringLiteral("DEmpresa")).toBool();
        const qint64 desde = p.value(QStringLiteral("EmpIni")).toLongLong(), hasta = p.value(QStringLiteral("EmpFin")).toLongLong();
        // 0 to 0 leaves the boxes blank (1 to 9999 on accepting); any other range is shown.
        if (desde || hasta) {
            d->txtEmpIni->setText(QString::number(desde));
            d->txtEmpFin->setText(QString::number(hasta));
        }
        d->txtTrimestre->setValor(p.value(QStringLiteral("Periodo")).toInt());
        Ventanas::Abre(d.get(), true);
        const FrmRlis340::Resultado r = d->Valores();
        return QVariant(QVariantMap{{QStringLiteral("Tag"), d->Tag},
                                    {QStringLiteral("DesdeEmpresa"), qint64(r.desde)},
                                    {QStringLiteral("HastaEmpresa"), qint64(r.hasta)},
                                    {QStringLiteral("Periodo"), r.periodo},
                                    {QStringLiteral("Mensu"), QStringLiteral("M")}});
    });
    // The 340 file viewer, with the path of a file to show first (RutaFichero, may be empty).
    AccionesPrincipal::Registra(QStringLiteral("FrmverFic340"), [](const QVariantMap &p) {
        auto *w = new FrmverFic340();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->RutaFichero = p.value(QStringLiteral("RutaFichero")).toString();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // The check listing of a company's 340 against its journal.
    AccionesPrincipal::Registra(QStringLiteral("FrmLcom340"), [](const QVariantMap &) {
        auto *w = new FrmLcom340();
        w->setAttribute(Qt::WA_DeleteOnClose);
        Ventanas::Abre(w, false);
        return QVariant();
    });
}
