#include "ui/win/ventanas.h"

#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace {

struct Estado {
    QPointer<QWidget> marco;
    QPointer<QMdiArea> area;
    QList<QPointer<QWidget>> cargadas;
    QMetaObject::Connection activacion;
};

Estado &estado()
{
    static Estado e;
    return e;
}

void limpiaMuertas()
{
    auto &l = estado().cargadas;
    l.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
}

int numeroInicial(const QString &s)
{
    const QString t = s.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    return t.left(i).toInt();
}

// Brings a window to the front and gives it the focus: its sub-window made the
// active one of the frame's area, or the window itself raised and activated. Done
// at once and again when the events queued now have run, since the frame that a
// closing message box or window hands the activation back to would otherwise put
// its last active sub-window over it.
void alFrente(QWidget *w)
{
    auto una = [](QWidget *v) {
        if (!v || !v->isVisible())
            return;
        QWidget *m = Ventanas::Marcado(v);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(m)) {
            if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            m->raise();
        }
        if (!v->window()->isActiveWindow())
            v->window()->activateWindow();
        QWidget *f = QApplication::focusWidget();
        if (!f || !v->isAncestorOf(f)) {
            QWidget *primero = v->focusWidget();
            if (!primero || !primero->isEnabled() || !primero->isVisible())
                primero = v->nextInFocusChain();
            if (primero && v->isAncestorOf(primero) && primero->isEnabled())
                primero->setFocus(Qt::ActiveWindowFocusReason);
            else
                v->setFocus(Qt::ActiveWindowFocusReason);
        }
    };
    una(w);
    QPointer<QWidget> p(w);
    QTimer::singleShot(0, w, [p, una] { una(p); });
}

// A window of its own (a dialog, a window opened without a parent) is kept over
// the window of the one that opened it: the window system is told whose it is,
// with no widget parent, so that disabling the opener does not disable it.
void sobreElQueLaAbre(QWidget *w, QWidget *anterior)
{
    QWidget *v = Ventanas::Marcado(w);
    if (!v->isWindow())
        return;
    QWidget *dueno = anterior ? anterior->window() : Ventanas::Marco();
    if (!dueno || dueno == v || !dueno->isVisible())
        dueno = Ventanas::Marco();
    if (!dueno || dueno == v)
        return;
    if (v->parentWidget() && v->parentWidget()->window() != v)
        return;   // a widget parent already makes it that window's own
    v->winId();
    dueno->winId();
    if (QWindow *h = v->windowHandle(); h && dueno->windowHandle())
        h->setTransientParent(dueno->windowHandle());
}

// Takes a modeless window out of the list when it closes: a Close followed by
// its Hide (a close the window refused is not followed by one).
class Vigilante : public QObject {
public:
    explicit Vigilante(QWidget *w) : QObject(w), w_(w) { w->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != w_)
            return false;
        if (e->type() == QEvent::Close)
            cerrando_ = true;
        else if (e->type() == QEvent::Show)
            cerrando_ = false;
        else if (e->type() == QEvent::Hide && cerrando_) {
            cerrando_ = false;
            if (Ventanas::EstaCargada(w_)) {
                QWidget *anterior = ComunI::Anterior(w_);
                ComunI::CierraFormulario(w_);
                Ventanas::Descarga(w_);
                // The window it was opened from comes back in front.
                if (anterior && anterior != Ventanas::Marco())
                    alFrente(anterior);
            }
            // A window closed by its own buttons takes its sub-window with it.
            if (QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w_->parentWidget()))
                sub->close();
        }
        return false;
    }
private:
    QWidget *w_;
    bool cerrando_ = false;
};

// Keeps a modal window above the windows it blocks, raised and active, as a
// window manager keeps a dialog over its owner; without one, a window that is
// mapped or activated later would otherwise cover it and the program would
// look frozen.
class Encima : public QObject {
public:
    explicit Encima(QWidget *modal) : QObject(modal), w_(modal) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::Show && t != QEvent::WindowActivate)
            return false;
        auto *v = qobject_cast<QWidget *>(o);
        if (!v || !v->isWindow() || !w_)
            return false;
        if (v == w_) {
            if (t == QEvent::Show)
                alFrenteModal();
            return false;
        }
        // Only the windows this one blocks: not its own dialogs, popups or tips,
        // and not while a later modal window stands over it.
        if (QApplication::activeModalWidget() != w_ || w_->isAncestorOf(v) || v->isModal()
            || (v->windowFlags() & Qt::WindowType_Mask) == Qt::Popup
            || (v->windowFlags() & Qt::WindowType_Mask) == Qt::ToolTip || !w_->isVisible())
            return false;
        alFrenteModal();
        return false;
    }

private:
    void alFrenteModal()
    {
        QTimer::singleShot(0, w_, [w = w_] {
            if (w && w->isVisible()) {
                w->raise();
                w->activateWindow();
            }
        });
    }
    QPointer<QWidget> w_;
};

}

namespace Ventanas {

void RegistraMarco(QWidget *marco, QMdiArea *area)
{
    auto &e = estado();
    QObject::disconnect(e.activacion);
    e.marco = marco;
    e.area = area;
    if (area) {
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        // A window disabled under the one opened over it never comes in front of it
        // (the focus the area hands on when a window closes or is disabled, or the
        // frame activated again): the last window open and usable is put back.
        e.activacion = QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow *sub) {
            if (!sub || !sub->widget() || sub->widget()->isEnabled())
                return;
            const QList<QWidget *> l = Cargadas();
            for (int i = int(l.size()) - 1; i >= 0; --i) {
                QWidget *w = l.at(i);
                if (!w->isVisible() || !w->isEnabled())
                    continue;
                auto *s = qobject_cast<QMdiSubWindow *>(Marcado(w));
                if (s && s->mdiArea() == area && s != sub)
                    alFrente(w);
                return;
            }
        });
    }
    limpiaMuertas();
    e.cargadas.removeIf([marco](const QPointer<QWidget> &p) { return p == marco; });
    if (marco)
        e.cargadas.prepend(marco);
}

QWidget *Marco() { return estado().marco; }
QMdiArea *Area() { return estado().area; }

void Carga(QWidget *w)
{
    if (!w || EstaCargada(w))
        return;
    estado().cargadas.append(w);
    QObject::connect(w, &QObject::destroyed, [] { limpiaMuertas(); });
}

void Descarga(QWidget *w)
{
    estado().cargadas.removeIf([w](const QPointer<QWidget> &p) { return p.isNull() || p == w; });
}

QList<QWidget *> Cargadas()
{
    limpiaMuertas();
    QList<QWidget *> r;
    for (const auto &p : estado().cargadas)
        r.append(p);
    return r;
}

bool EstaCargada(const QWidget *w)
{
    for (const auto &p : estado().cargadas)
        if (p == w)
            return true;
    return false;
}

QString Nombre(const QWidget *w)
{
    if (!w)
        return QString();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QWidget *Desplazable(QWidget *editor, QWidget *contenido)
{
    struct SinTeclas : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::KeyPress; }
    };
    auto *a = new QScrollArea(editor);
    a->setObjectName(QStringLiteral("Desplazamiento"));
    a->setFrameShape(QFrame::NoFrame);
    a->setFocusPolicy(Qt::NoFocus);
    a->setWidgetResizable(true);
    a->setWidget(contenido);
    a->installEventFilter(new SinTeclas(a));
    return a;
}

QVBoxLayout *BarraFijaYDesplazable(QWidget *editor, QWidget *barra)
{
    auto *externo = new QVBoxLayout(editor);
    externo->setContentsMargins(6, 4, 6, 4);
    externo->addWidget(barra);
    auto *contenido = new QWidget(editor);
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(Desplazable(editor, contenido), 1);
    return v;
}

QWidget *Marcado(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub;
    return w;
}

void DentroDePantalla(QWidget *w)
{
    QWidget *v = w ? Marcado(w) : nullptr;
    if (!v || !v->isWindow())
        return;
    QWidget *marco = Marco();
    const QScreen *pantalla = v->isVisible() ? v->screen() : nullptr;
    if (!pantalla && marco && marco != v && marco->isVisible())
        pantalla = marco->screen();
    if (!pantalla)
        pantalla = v->screen() ? v->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect libre = pantalla->availableGeometry();
    // The window's title bar and borders: its own once known, else those of the frame.
    QMargins borde = v->windowHandle() ? v->windowHandle()->frameMargins() : QMargins();
    if (borde.isNull() && marco && marco != v && marco->isVisible() && marco->windowHandle())
        borde = marco->windowHandle()->frameMargins();
    const QSize bordes(borde.left() + borde.right(), borde.top() + borde.bottom());
    const QSize cabe = (libre.size() - bordes).expandedTo(QSize(1, 1));
    if (v->width() > cabe.width() || v->height() > cabe.height())
        v->resize(v->size().boundedTo(cabe));
    const QSize total = v->size() + bordes;
    QPoint p = v->testAttribute(Qt::WA_Moved) || v->isVisible()
                   ? v->pos()
                   : libre.topLeft() + QPoint((libre.width() - total.width()) / 2, (libre.height() - total.height()) / 2);
    p.setX(qBound(libre.left(), p.x(), qMax(libre.left(), libre.right() + 1 - total.width())));
    p.setY(qBound(libre.top(), p.y(), qMax(libre.top(), libre.bottom() + 1 - total.height())));
    if (p != v->pos() || !v->testAttribute(Qt::WA_Moved))
        v->move(p);
}

void OcultaTodas()
{
    const QList<QWidget *> l = Cargadas();
    for (int i = int(l.size()) - 1; i >= 0; --i)
        Marcado(l.at(i))->hide();
}

void MuestraTodas()
{
    for (QWidget *w : Cargadas()) {
        Marcado(w)->show();
        w->show();
    }
}

QString VentanaActual()
{
    const QList<QWidget *> l = Cargadas();
    if (l.isEmpty())
        return QString();
    const QString ultima = Nombre(l.last());
    if (ultima.toUpper() == QLatin1String("FRMPROGRE") && l.size() >= 2)
        return Nombre(l.at(l.size() - 2));
    return ultima;
}

int Abre(QWidget *w, bool modal, bool deshabilitaAnterior)
{
    QPointer<QWidget> anterior = Cargadas().isEmpty() ? nullptr : Cargadas().constLast();
    // A window must not be a child of the one it disables (it would be disabled too).
    auto dentroDe = [](const QWidget *hijo, const QWidget *padre) {
        for (const QWidget *p = hijo->parentWidget(); p; p = p->parentWidget())
            if (p == padre)
                return true;
        return false;
    };
    if (anterior && deshabilitaAnterior && dentroDe(w, anterior)) {
        QWidget *nuevo = Marco() && Marco() != anterior && !dentroDe(Marco(), anterior) ? Marco() : nullptr;
        w->setParent(nuevo, w->windowFlags() | Qt::Window);
    }
    Carga(w);
    if (modal) {
        if (!w->isWindow())
            w->setWindowFlags(w->windowFlags() | Qt::Dialog);
        ComunI::PreparaFormulario(w, true, deshabilitaAnterior);
        sobreElQueLaAbre(w, anterior);
        QPointer<Encima> encima = new Encima(w);
        int r = 0;
        if (auto *d = qobject_cast<QDialog *>(w)) {
            r = d->exec();
        } else {
            w->setWindowModality(Qt::ApplicationModal);
            QEventLoop bucle;
            struct Fin : QObject {
                QEventLoop *b;
                bool eventFilter(QObject *, QEvent *e) override
                {
                    if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                        b->quit();
                    return false;
                }
            } fin;
            fin.b = &bucle;
            w->installEventFilter(&fin);
            QPointer<QWidget> vivo(w);
            QObject::connect(w, &QObject::destroyed, &bucle, &QEventLoop::quit);
            w->show();
            bucle.exec();
            if (vivo)
                w->removeEventFilter(&fin);
        }
        delete encima.data();
        if (EstaCargada(w)) {
            ComunI::CierraFormulario(w);
            Descarga(w);
        } else if (deshabilitaAnterior && anterior) {
            // Deleted on its close before its loop returned: the window it disabled
            // is enabled all the same.
            anterior->setEnabled(true);
        }
        // The window it was opened from comes back in front.
        if (anterior && anterior != Marco() && EstaCargada(anterior))
            alFrente(anterior);
        return r;
    }
    // The size the window gave itself, which its sub-window keeps (within the frame).
    const QSize propio = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    if (Area() && !qobject_cast<QDialog *>(w)) {
        QMdiSubWindow *sub = Area()->addSubWindow(w);
        if (propio.isValid()) {
            sub->adjustSize();
            sub->resize(sub->size().expandedTo(propio + (sub->sizeHint() - w->sizeHint())));
        }
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!w->isWindow())
            w->setWindowFlags(w->windowFlags() | Qt::Window);
    }
    new Vigilante(w);
    QObject::connect(w, &QObject::destroyed, [w] {
        Ventanas::Descarga(w);
    });
    ComunI::PreparaFormulario(w, true, deshabilitaAnterior);
    sobreElQueLaAbre(w, anterior);
    // A window larger than the frame is kept inside it (its own scroll bars show the rest).
    if (auto *sub = qobject_cast<QMdiSubWindow *>(Marcado(w)); sub && Area()) {
        const QSize libre = Area()->viewport()->size();
        if (libre.width() > 0 && libre.height() > 0) {
            sub->resize(sub->size().boundedTo(libre));
            sub->move(qBound(0, sub->x(), libre.width() - sub->width()), qBound(0, sub->y(), libre.height() - sub->height()));
        }
    }
    Marcado(w)->show();
    w->show();
    alFrente(w);
    return 0;
}

}

namespace ComunI {

QWidget *Anterior(const QWidget *w)
{
    const QList<QWidget *> l = Ventanas::Cargadas();
    if (l.size() < 2)
        return nullptr;
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i) == w)
            return i > 0 ? l.at(i - 1) : nullptr;
    return nullptr;
}

void AsignaImagenes(QWidget *w)
{
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (auto *b = qobject_cast<QvBoton *>(c)) {
            const int n = numeroInicial(b->IdImg());
            if (n != 0 && b->TipoIcon() != 0)
                b->setPicture(Imagenes::Botones(n));
            else if (n != 0)
                b->setPicture(Imagenes::Lbot(n));
            continue;
        }
        auto *l = qobject_cast<QLabel *>(c);
        if (!l)
            continue;
        const bool caja = l->property("PictureBox").toBool();
        const QString pre = l->objectName().left(6).toUpper();
        if (pre == QLatin1String("IMGBTN"))
            l->setPixmap(Imagenes::ImgBtn());
        else if (pre == QLatin1String("IMGTIT"))
            l->setPixmap(Imagenes::ImgTit());
        if (!caja) {
            const int n = numeroInicial(l->property("DataField").toString());
            if (n != 0)
                l->setPixmap(Imagenes::Lbot(n));
        }
    }
}

void PreparaFormulario(QWidget *w, bool centrar, bool deshabilitaAnterior)
{
    AsignaImagenes(w);
    if (centrar) {
        QWidget *v = Ventanas::Marcado(w);
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        if (v != w && !v->testAttribute(Qt::WA_Resized))
            v->adjustSize();
        const QSize t = v->size();
        QWidget *marco = Ventanas::Marco();
        if (marco) {
            int barras = 0;
            if (auto *mw = qobject_cast<QMainWindow *>(marco)) {
                for (QToolBar *tb : mw->findChildren<QToolBar *>())
                    if (tb->isVisible()) barras += tb->height();
                if (mw->statusBar() && mw->statusBar()->isVisible())
                    barras += mw->statusBar()->height();
            }
            // Left = (frame - window) \ 2 - 100 twips; Top also less toolbar, status bar and 420 twips.
            int x = (marco->width() - t.width()) / 2 - 100 / 15;
            int y = (marco->height() - t.height() - barras) / 2 - 420 / 15;
            x = qMax(0, x);
            y = qMax(0, y);
            if (v->isWindow()) {
                const QPoint origen = Ventanas::Area() ? Ventanas::Area()->mapToGlobal(QPoint(0, 0))
                                                       : marco->mapToGlobal(QPoint(0, 0));
                v->move(origen + QPoint(x, y));
            } else {
                v->move(x, y);
            }
        } else if (v->isWindow()) {
            const QScreen *s = QGuiApplication::primaryScreen();
            if (s) {
                const QRect r = s->availableGeometry();
                v->move(r.center() - QPoint(t.width() / 2, t.height() / 2));
            }
        }
        // Never partly below or beside the screen.
        Ventanas::DentroDePantalla(w);
    }
    if (deshabilitaAnterior)
        HabilitaAnterior(false, w);
}

void PreparaFormularioColor(QWidget *w, bool centrar)
{
    PreparaFormulario(w, centrar, true);
    ColoreaFormulario(false, w);
}

void CierraFormulario(QWidget *w) { HabilitaAnterior(true, w); }

void HabilitaAnterior(bool habilitado, QWidget *w)
{
    QWidget *a = Anterior(w);
    if (!a)
        return;
    // The frame that holds the window is never disabled under it.
    for (const QWidget *p = w->parentWidget(); p && !habilitado; p = p->parentWidget())
        if (p == a)
            return;
    a->setEnabled(habilitado);
}

void HabilitaAnteriorColor(bool habilitado, QWidget *w, bool color)
{
    HabilitaAnterior(habilitado, w);
    QWidget *a = Anterior(w);
    if (a && color)
        ColoreaFormulario(!habilitado, a);
}

void ColoreaFormulario(bool gris, QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, gris ? Ventanas::kColorGris : Ventanas::kColorDialogo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}

namespace QvaRCom {

int IndiceFormulario(const QString &nombre)
{
    const QList<QWidget *> l = Ventanas::Cargadas();
    for (int i = 0; i < l.size(); ++i)
        if (Ventanas::Nombre(l.at(i)).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

void CentraFormulario(int indice, QWidget *contenedor)
{
    const QList<QWidget *> l = Ventanas::Cargadas();
    if (!contenedor || indice < 0 || indice >= l.size())
        return;
    QWidget *v = Ventanas::Marcado(l.at(indice));
    if (v == contenedor)
        return;
    // Twips as the rest of the program counts them: 15 to a pixel.
    QPoint p((contenedor->width() - v->width()) / 2 - 100 / 15, (contenedor->height() - v->height()) / 2 - 350 / 15);
    if (v->isWindow())
        p += contenedor->mapToGlobal(QPoint(0, 0));
    else if (v->parentWidget() && v->parentWidget() != contenedor && contenedor->isAncestorOf(v->parentWidget()))
        p = v->parentWidget()->mapFrom(contenedor, p);
    v->move(p);
}

}
