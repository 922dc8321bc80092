/*
 * Keeps a single progress window that long-running code drives through static calls. Inicia shows
 * it and waits for it to reach the screen, Mensa changes its text, and Fin destroys it. Inicia and
 * Mensa create the window if there is none, so either may come first, but Mensa does not show it.
 */
#include "ui/win/frmprogre.h"

#include "ui/controls/imagenes.h"
#include "ui/win/ventanas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A QPointer becomes null when its widget is destroyed, even by its parent, so carga then builds a
// new window instead of using a dangling pointer.
QPointer<Frmprogre> g_instancia;
}

Frmprogre::Frmprogre(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("Frmprogre"));
    setWindowTitle(QStringLiteral("Progreso"));
    Imgtit = new QLabel(this);
    Imgtit->setObjectName(QStringLiteral("Imgtit"));
    Imgtit->setPixmap(Imagenes::ImgTit());
    Label1 = new QLabel(QStringLiteral("Evolución del proceso"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    lblmensa = new QLabel(this);
    lblmensa->setObjectName(QStringLiteral("lblmensa"));
    lblmensa->setWordWrap(true);
    lblmensa->setMinimumWidth(320);
    auto *h = new QHBoxLayout(this);
    h->addWidget(Imgtit, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->addWidget(Label1);
    v->addWidget(lblmensa, 1);
    h->addLayout(v, 1);
    resize(400, 90);
}

Frmprogre *Frmprogre::actual() { return g_instancia; }

Frmprogre *Frmprogre::carga()
{
    if (!g_instancia) {
        g_instancia = new Frmprogre(Ventanas::Marco());
        Ventanas::Carga(g_instancia);
    }
    return g_instancia;
}

void Frmprogre::Inicia()
{
    Frmprogre *f = carga();
    ComunI::PreparaFormulario(f, true, false);
    f->show();
    f->raise();
    // The work that follows blocks the event loop: wait (briefly) until the
    // window is on screen, so it is painted instead of staying black.
    QElapsedTimer espera;
    espera.start();
    // Each round handles events for at most 20 ms, and the wait gives up after 500 ms. User input
    // stays queued, so no click can start other work here.
    while (f->windowHandle() && !f->windowHandle()->isExposed() && espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void Frmprogre::Mensa(const QString &texto)
{
    Frmprogre *f = carga();
    f->lblmensa->setText(texto);
    if (f->isVisible())
        f->repaint();
    // User input is handled here too, so other slots may run between two steps of the caller's
    // loop.
    QCoreApplication::processEvents();
}

void Frmprogre::Fin()
{
    if (!g_instancia)
        return;
    Frmprogre *f = g_instancia;
    Ventanas::Descarga(f);
    f->hide();
    // Deleting the window also clears g_instancia, so a second Fin does nothing.
    delete f;
}
