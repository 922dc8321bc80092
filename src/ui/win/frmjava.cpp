/*
 * Runs one command line while a modal window tells the user to wait. The first show queues
 * ejecuta, which starts the blinking, passes Orden to Ejecucion::EjecutaYEspera and keeps the
 * outcome in Correcto. Orden and Modelo must be set before the window is shown, because they are
 * read only in that single run.
 */
#include "ui/win/frmjava.h"

#include "data/ejecucion.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kGris(95, 95, 95);
const QColor kRojo(255, 0, 0);
}

Frmjava::Frmjava(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmjava"));
    setWindowTitle(QStringLiteral("Ejecutando"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel(QStringLiteral("Ejecutando subprograma Java"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Proceso en ejecución. Espere por favor....."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: rgb(95, 95, 95);"));
    Label3->setProperty("Color", kGris);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Imagenes::ImgTit());
    CmdSalir = new QvBoton2(QStringLiteral("&Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setPicture(Imagenes::Lbot(17));
    CmdSalir->hide();
    auto *h = new QHBoxLayout(this);
    h->addWidget(Image2, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(Label3);
    v->addWidget(CmdSalir, 0, Qt::AlignRight);
    h->addLayout(v, 1);
    timer1_.setInterval(800);
    connect(&timer1_, &QTimer::timeout, this, &Frmjava::parpadea);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void Frmjava::parpadea()
{
    const QColor actual = Label3->property("Color").value<QColor>();
    // The property holds the colour last applied, so the style sheet need not be parsed: (95, 95,
    // 95) gives (255, 0, 0), and anything else goes back to grey.
    const QColor nuevo = actual == kGris ? kRojo : kGris;
    Label3->setProperty("Color", nuevo);
    Label3->setStyleSheet(QStringLiteral("color: %1;").arg(nuevo.name()));
}

void Frmjava::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window that is hidden and shown again gets another show event; the flag keeps the command
    // from running twice.
    if (!ejecutado_) {
        ejecutado_ = true;
        // Queued so that showing the window finishes before the command starts to block this
        // method.
        QTimer::singleShot(0, this, &Frmjava::ejecuta);
    }
}

void Frmjava::ejecuta()
{
    const bool enviando = Modelo.trimmed() == QLatin1String("Enviando modelo");
    if (enviando)
        CmdSalir->show();
    timer1_.start();
    Label1->setText(Modelo);
    Correcto = Ejecucion::EjecutaYEspera(Orden, 0);
    timer1_.stop();
    // If the user left with the exit button during the wait, the dialog is already rejected, and
    // accept() would overwrite that result. Otherwise it is accepted even when the command failed,
    // so callers have to look at Correcto.
    if (enviando && !isVisible())
        return;
    accept();
}
