/*
 * Builds the widgets that the editors of one return per period have in common and supplies the
 * handlers for their clicks, keys and close. Construye creates the boxes and arrows and stores
 * them through the references in Cajas; Rejilla only lays out what it finds there, so it has to
 * run afterwards. Nothing is remembered between calls: the lock, the stored mark and the
 * permission to modify come in as arguments, and what changes goes back through references.
 * Company, period, save and exit actions are the caller's callbacks.
 */
#include "models/comun/win/cabecera_periodo.h"

#include "common/navegacion.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace CabeceraPeriodo {

// Cajas is const, but its members are references to pointers, so the assignments below land in the
// editor's own members. Each widget has ventana as parent and is destroyed with it.
void Construye(QWidget *ventana, const Cajas &c, const std::function<void(bool siguiente)> &periodo)
{
    c.Txtemp = new txtLetras(ventana);
    c.Txtemp->setObjectName(QStringLiteral("Txtemp"));
    c.Txtper = new txtLetras(ventana);
    c.Txtper->setObjectName(QStringLiteral("Txtper"));
    for (txtLetras *t : {c.Txtemp, c.Txtper}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    c.Txtemp->setFixedWidth(60);
    c.Txtper->setFixedWidth(30);
    c.Lblnemp = new QLabel(ventana);
    c.Lblnemp->setObjectName(QStringLiteral("Lblnemp"));
    c.Lblnemp->setMinimumWidth(280);
    c.Lblnemp->setFrameShape(QFrame::StyledPanel);
    c.Lblestado = new QLabel(ventana);
    c.Lblestado->setObjectName(QStringLiteral("Lblestado"));
    QFont f = c.Lblestado->font();
    f.setBold(true);
    c.Lblestado->setFont(f);
    c.Lblestado->setMinimumWidth(90);
    c.Cmdperante = new QvBoton(ventana);
    c.Cmdperante->setObjectName(QStringLiteral("Cmdperante"));
    c.Cmdperante->setText(QStringLiteral("<"));
    c.Cmdpersig = new QvBoton(ventana);
    c.Cmdpersig->setObjectName(QStringLiteral("Cmdpersig"));
    c.Cmdpersig->setText(QStringLiteral(">"));
    for (QvBoton *b : {c.Cmdperante, c.Cmdpersig}) {
        b->setFixedWidth(28);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Both lambdas keep their own copy of periodo, so the caller may pass a temporary. With
    // ventana as context, the connections end when the window is destroyed.
    QObject::connect(c.Cmdperante, &QPushButton::clicked, ventana, [periodo] { periodo(false); });
    QObject::connect(c.Cmdpersig, &QPushButton::clicked, ventana, [periodo] { periodo(true); });
}

QGridLayout *Rejilla(QWidget *ventana, const Cajas &c, QHBoxLayout *&fila, QLabel *rotuloPeriodo, QLabel *rotuloT)
{
    // The grid is created without a parent: the caller has to install it on a widget or add it to
    // another layout, which then owns it. The inner rows pass to the grid through addLayout.
    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Empresa..."), ventana), 0, 0);
    auto *e = new QHBoxLayout;
    e->addWidget(c.Txtemp);
    // The stretch of 1 gives the spare width of the row to the company name, while the code keeps
    // its fixed width.
    e->addWidget(c.Lblnemp, 1);
    cab->addLayout(e, 0, 1);
    cab->addWidget(rotuloPeriodo ? rotuloPeriodo : new QLabel(QStringLiteral("Periodo..."), ventana), 1, 0);
    fila = new QHBoxLayout;
    fila->addWidget(c.Txtper);
    fila->addWidget(rotuloT ? rotuloT : new QLabel(QStringLiteral("T"), ventana));
    fila->addWidget(c.Cmdperante);
    fila->addWidget(c.Cmdpersig);
    fila->addSpacing(16);
    fila->addWidget(new QLabel(QStringLiteral("Estado:"), ventana));
    fila->addWidget(c.Lblestado);
    cab->addLayout(fila, 1, 1);
    return cab;
}

Qvtool *Barra(QWidget *ventana, const QString &textoInternet, const QString &ayudaInternet, const QString &ayudaPosicion)
{
    auto *t = new Qvtool(ventana);
    t->setObjectName(QStringLiteral("Qvtool1"));
    t->setGenerar(true);
    t->setBotonVisible(Qvtool::Modificar, false);
    t->setBotonVisible(Qvtool::Filtro, false);
    t->setExtra(1, textoInternet, ayudaInternet, 10);
    t->setExtra(2, QStringLiteral("Posición "), ayudaPosicion, 2);
    return t;
}

void HabilitaBotones(Qvtool *barra, QvBoton *anterior, QvBoton *siguiente, bool b, bool s)
{
    // generate, modify, delete, filter, print, previous, next, extra 1..3, save, close
    barra->HabiBotones({!b, false, !b && s, false, s, s, s, s, s, s, !b, true});
    // Arrows are only switched on here, never off; on an unlocked return they keep the state they
    // already had.
    if (b) {
        anterior->setEnabled(true);
        siguiente->setEnabled(true);
    }
}

// The match is exact and case-sensitive, and any other mark, an empty one included, reads as
// "Generado".
QString Estado(const QString &l)
{
    if (l == QLatin1String("T"))
        return QStringLiteral("Telemática");
    if (l == QLatin1String("S") || l == QLatin1String("L"))
        return QStringLiteral("Listado");
    return QStringLiteral("Generado");
}

void AvisoPosteriores(bool &puedeModificar, bool bloqueado, const QString &modelo, long emp, int per, QWidget *caja,
                      int &tecla)
{
    // A tecla of 0 is a key already dropped, so no warning is due. Once puedeModificar is true the
    // later keys pass straight through, and the question does not come back until the caller
    // resets the flag.
    if (bloqueado || tecla == 0 || puedeModificar)
        return;
    puedeModificar = ComunMod::AvisoPeriodosPosteriores(modelo, emp, per, QStringLiteral("M"));
    // The focus goes back to the box whatever the answer was; caja may be null when there is none
    // to return to.
    if (caja)
        caja->setFocus();
    if (!puedeModificar)
        tecla = 0;
}

void Clic(QObject *o, QEvent *e, std::initializer_list<std::pair<QObject *, std::function<void()>>> acciones)
{
    // The event type is tested first, so the cast is reached only for a mouse release, and o must
    // then be a widget. Any mouse button counts.
    if (e->type() != QEvent::MouseButtonRelease || !static_cast<QWidget *>(o)->isEnabled())
        return;
    for (const auto &a : acciones)
        if (o == a.first) {
            a.second();
            return;
        }
}

// The decision is already taken when this runs. A refused close leaves the timer running, so the
// warning goes on; aviso must be a valid timer when the close is accepted.
void CierraConAviso(QCloseEvent *e, bool puedeDejar, QTimer *aviso)
{
    if (!puedeDejar) {
        e->ignore();
        return;
    }
    aviso->stop();
    e->accept();
    AccionesPrincipal::ActualizaPrincipal();
}

QLabel *Enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } QLabel:disabled { color: gray; }"));
    return l;
}

void EnlacesPie(QWidget *ventana, QLabel *&ImgBloqueo, QLabel *&LblBloqueo, QLabel *&LblHist)
{
    ImgBloqueo = new QLabel(ventana);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    ImgBloqueo->setCursor(Qt::PointingHandCursor);
    ImgBloqueo->setFixedSize(16, 16);
    // Whatever picture the window later sets is stretched to the fixed 16 x 16.
    ImgBloqueo->setScaledContents(true);
    LblBloqueo = Enlace(QStringLiteral("LblBloqueo"), QStringLiteral("Bloquear modelo"), ventana);
    LblHist = Enlace(QStringLiteral("LblHist"), QStringLiteral("Histórico"), ventana);
    // A QLabel has no clicked signal, so the window has to see the mouse events through its
    // eventFilter, where Clic can dispatch them.
    for (QLabel *l : {ImgBloqueo, LblBloqueo, LblHist})
        l->installEventFilter(ventana);
}

// Each callback in t must be set for the key that uses it, since calling an empty std::function
// throws.
void TeclaVentana(int codigo, const Teclas &t)
{
    switch (codigo) {
    case 120:   // F9
    case 119:   // F8
        // The toolbar is asked at the moment of the key press. Code 120 gives empresa(true) and
        // 119 gives empresa(false); saving and leaving do not depend on this test.
        if (t.barra())
            t.empresa(codigo == 120);
        break;
    case 34:    // Page Down
        t.grabar();
        break;
    case 27:    // Esc
        t.salir();
        break;
    default:
        break;
    }
}

}
