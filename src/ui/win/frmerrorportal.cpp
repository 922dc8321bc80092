/*
 * Shows a modal notice that the launcher is out of date and offers two ways to update it, from the
 * program itself or from a web page. The download address is one string shared by the whole
 * process, while the launcher's folder is set on each dialog by the callback that Instala
 * registers. The choice in the combo decides both the help text and whether a click on that text
 * opens the address. Accepting closes the dialog and then tries to start the launcher.
 */
#include "ui/win/frmerrorportal.h"

#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "ui/actualizaciones.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The local static is built on first use, so the address can be set at any point of start-up. It
// stays empty until then, and eventFilter opens nothing while it is empty.
QString &direccion()
{
    static QString d;
    return d;
}
}

void FrmErrorPortal::EstableceDireccionDescarga(const QString &url) { direccion() = url; }
QString FrmErrorPortal::DireccionDescarga() { return direccion(); }

void FrmErrorPortal::Instala()
{
    ClsActualiza::EstableceVentanaPortal([](const QString &ruta) {
        FrmErrorPortal w;
        // Has to be set before exec(), which blocks until the dialog closes: aceptar reads it
        // while the dialog is still running.
        w.RutaAplicacion = ruta;
        w.exec();
    });
}

FrmErrorPortal::FrmErrorPortal(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Version Obsoleta"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("APLICACIÓN SIN ACTUALIZAR"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto *texto = new QLabel(QStringLiteral("Para continuar utilizando el programa es necesario que actualice el "
                                            "gestor de aplicaciones."), this);
    texto->setWordWrap(true);
    l->addWidget(texto);
    l->addWidget(new QLabel(QStringLiteral("¿Cómo desea actualizar el gestor?...."), this));
    CmbMetodo = new QComboBox(this);
    CmbMetodo->addItems({QStringLiteral("Desde el Programa"), QStringLiteral("A través de la web")});
    l->addWidget(CmbMetodo);
    LblAyuda = new QLabel(this);
    LblAyuda->setWordWrap(true);
    LblAyuda->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its clicks are picked up in eventFilter.
    LblAyuda->installEventFilter(this);
    l->addWidget(LblAyuda);
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    l->addWidget(CmdAceptar, 0, Qt::AlignRight);
    connect(CmbMetodo, &QComboBox::currentIndexChanged, this, &FrmErrorPortal::cambiaMetodo);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmErrorPortal::aceptar);
    CmbMetodo->setCurrentIndex(0);
    // Called directly because the first entry is already current after addItems, so
    // setCurrentIndex(0) emits no signal and the help text would stay blank.
    cambiaMetodo(0);
}

void FrmErrorPortal::cambiaMetodo(int indice)
{
    LblAyuda->setText(indice == 0
                          ? QStringLiteral("Para actualizar desde el programa, utilice la opción actualizador del menú "
                                           "del propio gestor de aplicaciones")
                          : QStringLiteral("Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que debe "
                                           "cerrar el programa)"));
}

bool FrmErrorPortal::eventFilter(QObject *o, QEvent *e)
{
    if (o == LblAyuda && e->type() == QEvent::MouseButtonRelease) {
        // Opens the page; nothing downloaded is run.
        if (CmbMetodo->currentIndex() == 1 && !direccion().isEmpty())
            Mutilidades::AbreDocumento(direccion());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmErrorPortal::aceptar()
{
    accept();
    // The launcher is started when it is there (it is not a window of this system to bring forward).
    const QString lanzador = QDir(RutaAplicacion).filePath(QStringLiteral("qvintoe"));
    // An empty folder is ruled out first because QDir would take it as the current directory and
    // look for the launcher there.
    if (!RutaAplicacion.isEmpty() && QFileInfo(lanzador).isExecutable())
        QProcess::startDetached(lanzador, {});
}
