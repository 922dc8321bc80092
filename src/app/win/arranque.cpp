#include "app/win/arranque.h"
#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "app/win/fconfi2.h"
#include "mail/win/frmexportpdf.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "app/win/frmayuda.h"
#include "app/win/frmpres.h"
#include "app/win/frmselimpre.h"
#include "app/win/frmselreg.h"
#include "ui/acciones_principal.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "codelists/win/felegir.h"
#include "codelists/win/frmmdirco.h"
#include "models/comun/win/ventanas_comunes.h"
#include "reports/win/ventanas_informes.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "ui/win/frmerrorportal.h"
#include "ui/win/frmprogre.h"
#include "ui/win/frmverfic.h"
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

// A window that waits for the user at start is not left behind the progress
// window, which comes back, with its text, once it is closed.
void abreSinProgreso(QWidget *w)
{
    QPointer<Frmprogre> p = Frmprogre::actual();
    const bool visible = p && p->isVisible();
    if (visible)
        p->hide();
    Ventanas::Abre(w, true);
    if (visible && p)
        p->show();
}

// The status bar's word on the settings files not read: the one file and its key, or
// the files' names only (each reason is in the panel's tooltip).
QString avisoIniSinLeer(const QStringList &sinLeer)
{
    if (sinLeer.isEmpty())
        return QString();
    if (sinLeer.size() == 1)
        return QStringLiteral("; no se ha leído ") + sinLeer.first();
    QStringList nombres;
    for (const QString &s : sinLeer)
        if (const QString n = s.section(QLatin1Char(':'), 0, 0); !nombres.contains(n))
            nombres << n;
    if (nombres.size() == 1)
        return QStringLiteral("; no se ha leído ") + nombres.first();
    const QString ultimo = nombres.takeLast();
    return QStringLiteral("; no se han leído ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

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
    // A file written by hand that was not taken: the database the program is on, and why.
    f->PonPanel(3, QStringLiteral("Servidor: ") + v.NomServidor
                       + (v.CatalogosAusentes.isEmpty() ? QString() : QStringLiteral(" (sin datos de empresas)"))
                       + avisoIniSinLeer(v.IniSinLeer));
    if (QLabel *p = f->Panel(3))
        p->setToolTip(v.IniSinLeerDetalle.join(QLatin1Char('\n')));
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
    v.configuracion = [] {
        auto *c = new FConfi2();
        c->setAttribute(Qt::WA_DeleteOnClose);
        abreSinProgreso(c);
    };
    v.seleccionRegimen = [] {
        auto *d = new frmSelReg();
        d->setAttribute(Qt::WA_DeleteOnClose);
        abreSinProgreso(d);
    };
    v.principal = principal;
    Mmain::EstableceVentanas(v);

    // The windows of this subsystem that others open by name.
    AccionesPrincipal::Registra(QStringLiteral("FrmAyuda"), [](const QVariantMap &p) {
        auto *w = new FrmAyuda();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->NomPdf = p.value(QStringLiteral("NomPdf")).toString();
        Ventanas::Abre(w, true);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FConfi2"), [](const QVariantMap &) {
        Ventanas::Abre(new FConfi2(), false);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmPres"), [](const QVariantMap &) {
        Ventanas::Abre(new FrmPres(), false);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmSelImpre"), [](const QVariantMap &) {
        Ventanas::Abre(new FrmSelImpre(), false);
        return QVariant();
    });

    // Viewers of the user-interface services.
    AccionesPrincipal::Registra(QStringLiteral("frmVerFic"), [](const QVariantMap &p) {
        auto *w = new frmVerFic();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Nombre = p.value(QStringLiteral("Nombre")).toString();
        Ventanas::Abre(w, true);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmVerHis"), [](const QVariantMap &p) {
        ComunMod::VerHistorial(p.value(QStringLiteral("Modelo")).toString(), p.value(QStringLiteral("Emp")).toInt(),
                               p.value(QStringLiteral("NomE")).toString(), p.value(QStringLiteral("Per")).toInt(),
                               p.value(QStringLiteral("DelDiario")).toBool());
        return QVariant();
    });

    // The obligations window and the status listings.
    VentanasCatalogo::Registra();

    // An obsolete launcher found by the database updates shows its own window.
    FrmErrorPortal::Instala();
    // The pick lists and the address directory that core look-ups open.
    ElegirVentana::Instala();
    VentanaDirecciones::InstalaVentana();
    // The run dialogs, the position window and the deletion of returns.
    VentanasComunes::Instala();
    // Filing, summaries and the agency's online services.
    VentanasInformes::Instala();
    // The export and mail window of the 347 letters.
    frmExportPDF::Instala();
}

bool Main()
{
    auto *marco = Frmini1::Instancia() ? Frmini1::Instancia() : new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->Muestra();
    Mmain::Progreso(true, QStringLiteral("Abriendo conexión ...."), false);
    const bool ok = Mmain::Inicio();
    if (!ok && Frmini1::Instancia())
        Frmini1::Instancia()->close();
    Mmain::Progreso(false, QString(), false);
    return ok;
}

bool Atiende(const std::function<bool()> &accion)
{
    try {
        return accion();
    } catch (const ErrorSql &) {
        return false;
    } catch (const FinPrograma &) {
        throw;
    } catch (const ErrorIni &e) {
        ComunI::Mensaje(e.descripcion(), ComunI::vbCritical);
    } catch (const std::exception &e) {
        ComunI::Mensaje(QString::fromUtf8(e.what()), ComunI::vbCritical);
    }
    return false;
}

}
