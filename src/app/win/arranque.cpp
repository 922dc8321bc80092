#include "app/win/arranque.h"
#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "app/win/fconfi2.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "app/win/frmselreg.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "ui/win/ventanas.h"

#include <QApplication>

namespace {

void principal()
{
    const ValoresPrograma &v = Mmain::Valores();
    Frmini1 *f = Frmini1::Instancia();
    if (f)
        f->setWindowTitle(QStringLiteral("Vazorare ") + QString::number(Edition::actual().ano()));
    Frmkardo::MuestraPrincipal();
    if (!f)
        return;
    f->PonPanel(2, QStringLiteral("Ejercicio: ") + QString::number(Edition::actual().ano()));
    f->PonPanel(3, QStringLiteral("Servidor: ") + v.NomServidor);
    const QString origen = v.Apli == QLatin1String("N") ? QStringLiteral("Nómina")
                         : v.Apli == QLatin1String("C") ? QStringLiteral("Contabilidad")
                                                        : QStringLiteral("Kex");
    f->PonPanel(4, QStringLiteral("Origen: ") + origen);
    f->PonPanel(5, QStringLiteral("Usuario: ") + v.CodUsu + QStringLiteral(" - ") + v.NomUsu);
}

}

namespace Arranque {

void InstalaVentanas()
{
    Mmain::Ventanas v;
    v.configuracion = [] { Ventanas::Abre(new FConfi2(), true); };
    v.seleccionRegimen = [] {
        auto *d = new frmSelReg();
        d->setAttribute(Qt::WA_DeleteOnClose);
        Ventanas::Abre(d, true);
    };
    v.principal = principal;
    Mmain::EstableceVentanas(v);
}

bool Main()
{
    auto *marco = Frmini1::Instancia() ? Frmini1::Instancia() : new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Mmain::Progreso(true, QStringLiteral("Abriendo conexión ...."), false);
    const bool ok = Mmain::Inicio();
    if (!ok && Frmini1::Instancia())
        Frmini1::Instancia()->close();
    Mmain::Progreso(false, QString(), false);
    return ok;
}

}
