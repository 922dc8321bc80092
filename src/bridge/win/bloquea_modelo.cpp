/*
 * Locks or unlocks the controls of a model window and shows the matching padlock and caption.
 * BloqueaModelo finds the lock controls, then has aplica walk the widget tree: clase sorts each
 * widget, Efecto decides which property changes and to what value, and aplica carries it out.
 * Combo boxes have no read-only state of their own, so they get a "Locked" property that a shared
 * event filter consults. CreaImagenesBloqueo must have given the window its image list before the
 * first BloqueaModelo.
 */
#include "bridge/win/bloquea_modelo.h"

#include "bridge/bloqueo_modelo.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/win/grid_datos.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <stdexcept>

namespace ModComImpConKex {

namespace {

// A locked combo box keeps its look but takes no mouse, key or wheel input.
class FiltroCombo : public QObject {
public:
    using QObject::QObject;
    // The property is read at each event, so the filter can stay installed on an unlocked combo:
    // with "Locked" false or unset, everything passes. On a locked one, painting and the other
    // event types still pass.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!o->property("Locked").toBool())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

FiltroCombo &filtroCombo()
{
    // One filter serves every combo, because the lock state lives in each combo's own property and
    // not here.
    static FiltroCombo *f = new FiltroCombo();
    return *f;
}

ClaseControlBloqueo clase(QWidget *w)
{
    if (qobject_cast<CajaFamilia *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
        return ClaseControlBloqueo::Texto;
    if (qobject_cast<GridDatos *>(w))
        return ClaseControlBloqueo::Rejilla;
    if (qobject_cast<QvCheck *>(w))
        return ClaseControlBloqueo::Casilla;
    if (qobject_cast<QvBoton *>(w))
        return ClaseControlBloqueo::Boton;
    if (qobject_cast<Qvtool *>(w))
        return ClaseControlBloqueo::Barra;
    return ClaseControlBloqueo::Otro;
}

// Controls whose inner widgets are no controls of the window.
bool compuesto(QWidget *w)
{
    // Spin boxes and item views come out of clase as Otro, the class aplica descends into; this
    // test keeps it from locking their inner editors and viewports one by one.
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w)
           || qobject_cast<Qvtool *>(w) || qobject_cast<QLineEdit *>(w);
}

void bloqueaTexto(QWidget *w, bool v)
{
    if (auto *caja = qobject_cast<CajaFamilia *>(w)) {
        caja->setLocked(v);
    } else if (auto *linea = qobject_cast<QLineEdit *>(w)) {
        linea->setReadOnly(v);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setProperty("Locked", v);
        // Typing in an editable combo goes to its inner line edit, whose events do not pass
        // through the filter on the combo, so it needs its own read-only state.
        if (combo->lineEdit())
            combo->lineEdit()->setReadOnly(v);
        // Removing first leaves the filter installed once, however many times the window is locked
        // and unlocked.
        combo->removeEventFilter(&filtroCombo());
        combo->installEventFilter(&filtroCombo());
    }
}

void aplica(QWidget *padre, bool L, bool E)
{
    // Goes through direct children only and recurses by hand, so that the descent can stop at
    // compound controls; child windows are skipped with all they hold.
    for (QObject *o : padre->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        const ClaseControlBloqueo c = clase(w);
        const EfectoBloqueo ef = Efecto(c, Familia::propiedad(w, "Tag"), w->objectName(), L, E);
        switch (ef.propiedad) {
        case EfectoBloqueo::Locked:
            bloqueaTexto(w, ef.valor);
            break;
        case EfectoBloqueo::Enabled:
            w->setEnabled(ef.valor);
            break;
        case EfectoBloqueo::BotonesBarra:
            for (int i : kBotonesBarraBloqueo)
                static_cast<Qvtool *>(w)->HabiBoton(i, ef.valor);
            break;
        case EfectoBloqueo::Ninguna:
            break;
        }
        if (c == ClaseControlBloqueo::Otro && !compuesto(w))
            aplica(w, L, E);
    }
}

template <class T> T *requiere(QWidget *ventana, const char *nombre)
{
    // Searches at any depth and matches type as well as name: a widget with the right name but
    // another type counts as missing.
    T *t = ventana->findChild<T *>(QLatin1String(nombre));
    if (!t)
        throw std::logic_error(std::string("La ventana no tiene ") + nombre);
    return t;
}

QPixmap candado(bool cerrado)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 2));
    // The shackle: closed over the body, or swung open to one side.
    if (cerrado)
        g.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
    else
        g.drawArc(QRectF(7, 0, 8, 10), 0, 180 * 16);
    // The body is painted after the shackle so that it covers the lower part of the arc. Arc
    // angles are in sixteenths of a degree, so 180 * 16 is a half circle.
    g.setPen(Qt::NoPen);
    g.setBrush(cerrado ? QColor(200, 40, 40) : QColor(60, 150, 60));
    g.drawRoundedRect(QRectF(2, 7, 12, 8), 2, 2);
    return p;
}

} // namespace

void BloqueaModelo(QWidget *ventana, bool L, bool E)
{
    // All three lookups come before aplica, so a window that lacks one throws with its controls
    // still untouched.
    auto *lista = requiere<ListaImagenes>(ventana, "ImgsBloqueo");
    auto *imagen = requiere<QLabel>(ventana, "ImgBloqueo");
    auto *rotulo = requiere<QLabel>(ventana, "LblBloqueo");
    aplica(ventana, L, E);
    imagen->setPixmap(lista->ListImages(ImagenBloqueo(L)));
    rotulo->setText(TextoBloqueo(L));
}

ListaImagenes *CreaImagenesBloqueo(QWidget *ventana)
{
    auto *l = new ListaImagenes(ventana);
    l->setObjectName(QStringLiteral("ImgsBloqueo"));
    // The order is the numbering: ListImages(1) is the open padlock and ListImages(2) the closed
    // one, which must agree with the numbers ImagenBloqueo returns. Only the list is created here,
    // owned by the window; the labels "ImgBloqueo" and "LblBloqueo" have to come from the window
    // itself.
    l->imagenes = {candado(false), candado(true)};
    return l;
}

}
