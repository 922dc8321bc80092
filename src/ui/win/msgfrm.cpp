/*
 * Draws and runs a frameless balloon-shaped dialog with two panels: one for messages with up to
 * four buttons, one that asks for a text, a number or a date. The public calls share one path:
 * fill and measure the panel, size the window, place it, set the icon and enter exec(). Buttons,
 * keys and the timer end in pulsado, which stores the answer in resultado_ and closes the dialog.
 * One event filter on the window and its children handles keys and dragging. Much of the layout is
 * given in twips and turned into pixels by px.
 */
#include "ui/win/msgfrm.h"

#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QMdiSubWindow>
#include <QMdiArea>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <cmath>

namespace {

constexpr double kTx = 15.0;   // twips per pixel
// Rounds to the nearest pixel: 1200 twips are 80 pixels, 375 are 25 and 70 are 5 (4.67 rounded).
int px(double twips) { return int(std::lround(twips / kTx)); }

QFont fuente(bool negrita)
{
    QFont f;
    // The families are tried in this order, so the text widths, and with them the window's size,
    // depend on which one is installed.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(9);
    f.setBold(negrita);
    return f;
}

// The widest piece of the text that a line cannot break (a path, a file name).
int piezaMasAncha(const QString &texto, const QFontMetrics &fm)
{
    int maximo = 0;
    static const QRegularExpression finesLinea(QStringLiteral("[\r\n]+"));
    for (const QString &linea : texto.split(finesLinea)) {
        QTextBoundaryFinder f(QTextBoundaryFinder::Line, linea);
        qsizetype inicio = 0;
        // Each boundary closes the piece that began at the previous one: "abc def" gives "abc "
        // and "def". The trailing space is trimmed because it may hang over the edge without
        // cutting a letter.
        for (qsizetype fin = f.toNextBoundary(); fin != -1; fin = f.toNextBoundary()) {
            maximo = std::max(maximo, fm.horizontalAdvance(linea.mid(inicio, fin - inicio).trimmed()));
            inicio = fin;
        }
    }
    return maximo;
}

// One button of a fixed set: its caption, the code returned when it is pressed and the number of
// its picture.
struct BotonDef {
    const char *texto;
    int codigo;
    int imagen;
};

QList<BotonDef> juego(int codigo)
{
    // The low three bits choose the set. Values without a case get a single "Aceptar"; 6 does not
    // come here, since SetupButtons treats it as own captions.
    switch (codigo & 7) {
    case 1: return {{"&Aceptar", 1, 12}, {"&Cancelar", 2, 6}};
    case 3: return {{"&Si", 6, 12}, {"&No", 7, 6}, {"&Cancelar", 2, 17}};
    case 4: return {{"&Si", 6, 12}, {"&No", 7, 6}};
    case 5: return {{"&Reintentar", 4, 12}, {"&Cancelar", 2, 6}};
    default: return {{"&Aceptar", 1, 12}};
    }
}

// Cell of the icon strip for the icon bits.
int celda(int codigo)
{
    // The result is the cell number passed to IconoMensaje, not in the order of the bits: 0x20
    // gives 4 and 0x30 gives 2. Zero means no icon.
    switch (codigo & 0x70) {
    case 0x10: return 1;
    case 0x20: return 4;
    case 0x30: return 2;
    case 0x40: return 3;
    case 0x50: return 5;
    case 0x60: return 6;
    case 0x70: return 7;
    default: return 0;
    }
}

}

MsgFrm::MsgFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgFrm"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Shaped by a region (no compositor needed); the background shows in the shadow.
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fondo);
    setAutoFillBackground(true);
    setModal(true);
    resize(px(kAnchoDiseno), px(kAltoDiseno));
    color_ = colorPorDefecto();

    // Both panels are built hidden; muestraPanel shows the one that is needed. Strong focus lets a
    // panel take the keyboard itself when a message has no default button to focus.
    for (int i = 0; i < 2; ++i) {
        f1_[i] = new QFrame(this);
        f1_[i]->setObjectName(QStringLiteral("F1_%1").arg(i));
        f1_[i]->setFrameShape(QFrame::NoFrame);
        f1_[i]->setAutoFillBackground(true);
        f1_[i]->setFocusPolicy(Qt::StrongFocus);
        f1_[i]->hide();
    }
    QFrame *m = f1_[0];
    p1_ = new QLabel(m);
    p1_->setObjectName(QStringLiteral("P1"));
    p1_->setGeometry(px(45), px(30), px(240), px(240));
    lblTitle_ = new QLabel(m);
    lblTitle_->setObjectName(QStringLiteral("LblTitle"));
    lblTitle_->setFont(fuente(true));
    lblTitle_->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0);"));
    lblTitle_->move(px(375), px(45));
    lblmsg_ = new QLabel(m);
    lblmsg_->setObjectName(QStringLiteral("lblmsg"));
    lblmsg_->setFont(fuente(false));
    lblmsg_->setWordWrap(true);
    lblmsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblmsg_->move(px(75), px(450));
    for (int i = 0; i < 4; ++i) {
        auto *b = new QvBoton(m);
        b->setObjectName(QStringLiteral("Cmd1_%1").arg(i));
        b->setIndex(i);
        b->setFont(fuente(false));
        // Without auto-default, QDialog does not send Enter to some other button; eventFilter
        // clicks just the one that has the focus.
        b->setAutoDefault(false);
        b->resize(px(1200), px(375));
        b->hide();
        // The tag is read at the time of the click, because SetupButtons fills it in later.
        connect(b, &QPushButton::clicked, this, [this, b] { pulsado(b->Tag().toInt()); });
        cmd1_.append(b);
    }

    QFrame *e = f1_[1];
    iPic_ = new QLabel(e);
    iPic_->setObjectName(QStringLiteral("iPic"));
    iPic_->setGeometry(px(45), px(30), px(240), px(240));
    iTitle_ = new QLabel(e);
    iTitle_->setObjectName(QStringLiteral("iTitle"));
    iTitle_->setFont(fuente(true));
    iTitle_->setStyleSheet(QStringLiteral("color: rgb(64, 0, 0);"));
    iTitle_->move(px(405), px(45));
    iMsg_ = new QLabel(e);
    iMsg_->setObjectName(QStringLiteral("iMsg"));
    iMsg_->setFont(fuente(false));
    iMsg_->setWordWrap(true);
    iMsg_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    iMsg_->move(px(105), px(420));
    txtC_ = new txtLetras(e);
    txtC_->setObjectName(QStringLiteral("TxtC"));
    txtN_ = new txtNum(e);
    txtN_->setObjectName(QStringLiteral("TxtN"));
    txtF_ = new txtFec(e);
    txtF_->setObjectName(QStringLiteral("TxtF"));
    for (QLineEdit *c : {static_cast<QLineEdit *>(txtC_), static_cast<QLineEdit *>(txtN_),
                         static_cast<QLineEdit *>(txtF_)}) {
        c->setFont(fuente(false));
        c->hide();
    }
    const char *textos[2] = {"&Cancelar", "&Aceptar"};
    const int imagenes[2] = {6, 12};
    for (int i = 0; i < 2; ++i) {
        iCmd_[i] = new QvBoton(QString::fromUtf8(textos[i]), e);
        iCmd_[i]->setObjectName(QStringLiteral("iCmd_%1").arg(i));
        iCmd_[i]->setIndex(i);
        iCmd_[i]->setFont(fuente(false));
        iCmd_[i]->setAutoDefault(false);
        iCmd_[i]->resize(px(1200), px(375));
        iCmd_[i]->setPicture(Imagenes::Lbot(imagenes[i]));
        // "Cancelar" (0) answers -1 and "Aceptar" (1) answers 0; input_box tests for that -1.
        connect(iCmd_[i], &QPushButton::clicked, this, [this, i] { pulsado(i == 0 ? -1 : 0); });
    }
    setTabOrder(txtC_, txtN_);
    setTabOrder(txtN_, txtF_);
    // From the input box Tab goes first to "Aceptar" and then to "Cancelar", the reverse of their
    // indexes.
    setTabOrder(txtF_, iCmd_[1]);
    setTabOrder(iCmd_[1], iCmd_[0]);

    // The timer is a member and is destroyed before the QObject base, so it leaves its parent's
    // child list in time and is not deleted twice.
    timer1_.setParent(this);
    connect(&timer1_, &QTimer::timeout, this, &MsgFrm::tick);

    vigila(this);
    // The search is recursive and runs last, so it reaches the buttons and boxes inside the
    // panels. A child added after this point would need its own call to vigila.
    for (QWidget *w : findChildren<QWidget *>())
        vigila(w);
}

void MsgFrm::vigila(QWidget *w) { w->installEventFilter(this); }

void MsgFrm::pulsado(int codigo)
{
    resultado_ = codigo;
    timer1_.stop();
    // The dialog code is Accepted even for a cancel; callers look at resultado_ instead.
    done(QDialog::Accepted);
}

void MsgFrm::tick()
{
    // Runs once a second while the dialog is open. With tiempo_ at 5, five ticks count up and the
    // next one answers -1.
    if (ticks_ >= tiempo_) {
        pulsado(-1);
        return;
    }
    ++ticks_;
}

void MsgFrm::ajustaAnchura(int anchos)
{
    int n = anchos;
    if (n > 10) n = 10;
    if (n < 0) n = 0;
    // Each step adds a quarter of the design width: 4 steps double it, and the limit of 10 gives
    // three and a half times.
    const int w = kAnchoDiseno + (kAnchoDiseno / 4) * n;
    resize(px(w), height());
}

// Shows the message (0) or input (1) panel in the balloon colour and fits its text label.
QFrame *MsgFrm::muestraPanel(int panel, QColor color, int tag, QLabel *texto)
{
    // An invalid colour and pure black both stand for the default balloon colour, so a black
    // balloon cannot be asked for.
    color_ = color.isValid() && color != QColor(0, 0, 0) ? color : colorPorDefecto();
    if (tag != 0)
        setProperty("Tag", QString::number(tag));
    panel_ = panel;
    QFrame *p = f1_[panel];
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, color_);
    p->setPalette(pal);
    // The panel takes its width from the window, so the window must have its final width before
    // this call. The height is kept here and set by the caller, once the text has been measured.
    p->setGeometry(8, 30, width() - 30, p->height());
    p->show();
    const int ancho = px(p->width() * kTx - 130);
    // The label must already hold its text, since heightForWidth() works out the wrapped height
    // from it. A panel of 320 pixels leaves 311 for the text: 4800 - 130 = 4670 twips.
    texto->resize(ancho, texto->heightForWidth(ancho));
    return p;
}

void MsgFrm::preparaMensaje(const QString &texto, int codigo, const QString &titulo, QColor color,
                            int tag, int anchos)
{
    (void)codigo;
    // Widened, step by step, until no piece of the text is cut at the right edge.
    const int pieza = piezaMasAncha(texto, lblmsg_->fontMetrics());
    ajustaAnchura(anchos);
    // The width tested is the one muestraPanel will give the label; both formulas must change
    // together. The loop stops at 10 steps, so a longer piece may still not fit. A request of 10
    // or more skips it.
    for (int n = std::max(anchos, 0); n < 10 && px((width() - 30) * kTx - 130) < pieza; )
        ajustaAnchura(++n);
    lblTitle_->setText(titulo);
    lblTitle_->adjustSize();
    lblmsg_->setText(texto);
    QFrame *p = muestraPanel(0, color, tag, lblmsg_);
    const int sw = width();
    // The 900 twips are 60 pixels under the text for the row of buttons. A text 40 pixels high
    // that starts at 30 gives a panel of 130 and a window of 195.
    const int altoPanel = px(lblmsg_->y() * kTx + lblmsg_->height() * kTx + 900);
    p->resize(p->width(), altoPanel);
    resize(sw, altoPanel + 65);
}

int MsgFrm::msg_Box(const QString &texto, int codigo, const QString &titulo, bool sinPuntero,
                    const QString &cap1, const QString &cap2, const QString &cap3, QColor color,
                    double x, double y, int tag, const QString &cap4, int anchos)
{
    // The order counts: the balloon is placed by the window's final size, and the buttons are set
    // from the panel's final height. The default button is chosen before exec() because showEvent
    // uses it for the focus.
    preparaMensaje(texto, codigo, titulo, color, tag, anchos);
    DrawBalloon(sinPuntero, x, y);
    SetupButtons(codigo, cap1, cap2, cap3, cap4);
    SetDisplayIcon(codigo, 0);
    SetDefaultButton(codigo);
    exec();
    return resultado_;
}

int MsgFrm::msg_BoxTiempo(const QString &texto, int codigo, const QString &titulo, int segundos,
                          bool sinPuntero, QColor color, double x, double y, int tag, int anchos)
{
    temporizado_ = true;
    tiempo_ = segundos;
    ticks_ = 0;
    // The ticks arrive only once exec() runs the event loop, so nothing closes while the window is
    // being prepared.
    timer1_.start(1000);
    preparaMensaje(texto, codigo, titulo, color, tag, anchos);
    DrawBalloon(sinPuntero, x, y);
    SetupButtons(codigo, QString(), QString(), QString(), QString());
    SetDisplayIcon(codigo, 0);
    SetDefaultButton(codigo);
    exec();
    // The window may have closed without passing through pulsado, so the timer is stopped here as
    // well.
    timer1_.stop();
    return resultado_;
}

void MsgFrm::SetupButtons(int codigo, const QString &c1, const QString &c2, const QString &c3,
                          const QString &c4)
{
    QFrame *p = f1_[0];
    const double ancho = p->width() * kTx;        // P, twips
    const double alto = p->height() * kTx;
    const double bw = 1200, bh = 375;
    double lefts[4] = {75, 1680, 3285, 0};
    // The row sits 100 twips above the lower edge of the panel, so the height must already be the
    // final one.
    const double top = alto - bh - 100;
    int cuenta = 0;
    if ((codigo & 7) == 6) {
        const QString caps[4] = {c1, c2, c3, c4};
        for (int i = 0; i < 4; ++i) {
            QvBoton *b = cmd1_.at(i);
            b->setVisible(!caps[i].isEmpty());
            if (caps[i].isEmpty())
                continue;
            b->setText(caps[i]);
            b->setTag(QString::number(i + 1));
            b->setIdImg(QStringLiteral("0"));
            b->setPicture(QPixmap());
            // Ends as the place of the last caption, not as their number: with the first and third
            // given it is 3, the middle slot stays empty and the answers are 1 and 3.
            cuenta = i + 1;
        }
    } else {
        const QList<BotonDef> j = juego(codigo);
        for (int i = 0; i < j.size(); ++i) {
            QvBoton *b = cmd1_.at(i);
            b->setText(QString::fromUtf8(j.at(i).texto));
            b->setTag(QString::number(j.at(i).codigo));
            b->setIdImg(QString::number(j.at(i).imagen));
            b->setPicture(Imagenes::Lbot(j.at(i).imagen));
            b->show();
        }
        cuenta = int(j.size());
    }
    double l[4] = {lefts[0], lefts[1], lefts[2], lefts[3]};
    double w[4] = {bw, bw, bw, bw};
    // With a panel of 4800 twips, one button starts at 1800; two start at 1000 and 2600; three at
    // 240, 1800 and 3360. Four use fixed places and are narrowed to 1000 twips.
    switch (cuenta) {
    case 1:
        l[0] = (ancho - bw) / 2;
        break;
    case 2:
        l[0] = ancho / 3 - bw / 2;
        l[1] = ancho - bw - l[0];
        break;
    case 3:
        l[0] = (lefts[1] - bw) / 2;
        l[1] = (ancho - bw) / 2;
        l[2] = ancho - bw - l[0];
        break;
    case 4:
        l[0] = 75; l[1] = 1125; l[2] = 2205; l[3] = 3330;
        for (double &x : w) x = 1000;
        break;
    default:
        break;
    }
    for (int i = 0; i < 4; ++i)
        cmd1_.at(i)->setGeometry(px(l[i]), px(top), px(w[i]), px(bh));
}

void MsgFrm::SetDefaultButton(int codigo)
{
    // These bits hold the default's place, kept from 1 so that 0 can mean none. A code of 0x104
    // shows "Si" and "No" with "No" as the default.
    switch (codigo & 0x300) {
    case 0x000: defecto_ = 1; break;
    case 0x100: defecto_ = 2; break;
    case 0x200: defecto_ = 3; break;
    default: defecto_ = 0; break;
    }
}

QWidget *MsgFrm::botonPorDefecto() const
{
    if (panel_ != 0 || defecto_ == 0)
        return nullptr;
    QvBoton *b = cmd1_.value(defecto_ - 1);
    // A default that points at a hidden button counts as none, for instance the second one in a
    // box with just "Aceptar". isHidden() asks about the button itself, whether or not the dialog
    // is on screen yet.
    return b && !b->isHidden() ? b : nullptr;
}

void MsgFrm::SetDisplayIcon(int codigo, int panel)
{
    const int c = celda(codigo);
    QLabel *ico = panel ? iPic_ : p1_;
    QLabel *tit = panel ? iTitle_ : lblTitle_;
    QLabel *msg = panel ? iMsg_ : lblmsg_;
    if (c == 0) {
        ico->hide();
        // Without an icon the title moves left to the start of the text, over the space the icon
        // would take.
        tit->move(msg->x(), tit->y());
        return;
    }
    ico->setPixmap(Imagenes::IconoMensaje(c, ico->width()));
    ico->show();
}

// Also moves the window, besides returning the style. The quarter of the primary screen holding
// the point decides on which corner the pointer goes, so that the balloon opens towards the
// middle.
int MsgFrm::GetPointerStyle(double x, double y)
{
    // Both coordinates must be other than 0 to be used; if either is 0 the mouse position takes
    // their place.
    QPointF punto = (x != 0 && y != 0) ? QPointF(x, y) : QPointF(QCursor::pos());
    const QScreen *s = QGuiApplication::primaryScreen();
    const QSize pantalla = s ? s->size() : QSize(1024, 768);
    const bool izquierda = pantalla.width() / 2.0 >= punto.x();
    const bool arriba = pantalla.height() / 2.0 >= punto.y();
    const int sw = width(), sh = height();
    int estilo, left, top;
    // On a 1920 by 1080 screen the point (300, 200) gives style 4 and a window at (258, 200); the
    // pointer's tip, at x 40 in the window, then falls at 298.
    if (arriba && izquierda) { estilo = 4; left = int(punto.x()) - 42; top = int(punto.y()); }
    else if (arriba) { estilo = 2; left = int(punto.x()) + 42 - sw; top = int(punto.y()); }
    else if (!izquierda) { estilo = 1; left = int(punto.x()) + 42 - sw; top = int(punto.y()) - sh; }
    else { estilo = 3; left = int(punto.x()) - 42; top = int(punto.y()) - sh; }
    move(left, top);
    return estilo;
}

QRect MsgFrm::zonaDelMensaje() const
{
    // Over the window it belongs to: the dialog in front, else the active window (in the
    // main frame, its active editor); the screen's centre only when there is none.
    QWidget *ventana = QApplication::activeModalWidget();
    if (!ventana || ventana == this)
        ventana = QApplication::activeWindow();
    if (!ventana || ventana == this)
        ventana = parentWidget() ? parentWidget()->window() : nullptr;
    QRect zona;
    if (ventana && ventana->isVisible()) {
        zona = ventana->frameGeometry();
        // In a window with an MDI area the message is centred over the active child, whose origin
        // is turned into screen coordinates to match the rest.
        if (const QMdiArea *area = ventana->findChild<QMdiArea *>())
            if (const QMdiSubWindow *sub = area->activeSubWindow(); sub && sub->isVisible())
                zona = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    }
    const QScreen *s = ventana && ventana->isVisible() ? ventana->screen() : QGuiApplication::primaryScreen();
    const QRect pantalla = s ? s->geometry() : QRect(0, 0, 1024, 768);
    if (!zona.isValid())
        return pantalla;
    // Whole on its screen.
    QRect r(zona.center() - QPoint(width() / 2, height() / 2), size());
    // On a screen of 0 to 1919, a window 400 wide that would start at 1700 is brought back to
    // 1520. The inner qMax keeps the limits in order when the window is larger than the screen;
    // its left and top edges then stay in view.
    r.moveLeft(qBound(pantalla.left(), r.left(), qMax(pantalla.left(), pantalla.right() - r.width() + 1)));
    r.moveTop(qBound(pantalla.top(), r.top(), qMax(pantalla.top(), pantalla.bottom() - r.height() + 1)));
    return r;
}

void MsgFrm::DrawBalloon(bool sinPuntero, double x, double y)
{
    if (sinPuntero) {
        estilo_ = 0;
        // Taking the centre suits both results of zonaDelMensaje: a rectangle of the window's
        // size, or the whole screen when there is no window to cover.
        move(zonaDelMensaje().center() - QPoint(width() / 2, height() / 2));
    } else {
        estilo_ = GetPointerStyle(x, y);
    }
    update();
    // The pointer is part of the mask, so the region has to be rebuilt whenever estilo_ changes,
    // even if the size does not.
    actualizaRegion();
}

// The outer triangle is painted black and the inner one over it in the balloon colour, which
// leaves a thin outline. Style 0 gives an empty polygon.
QPolygonF MsgFrm::puntero(bool interior) const
{
    const double sw = width(), sh = height();
    QPolygonF p;
    switch (estilo_) {
    case 0: break;
    case 1:
        if (interior) p << QPointF(sw - 62, sh - 35) << QPointF(sw - 37, sh - 35) << QPointF(sw - 37, sh - 11);
        else p << QPointF(sw - 61, sh - 34) << QPointF(sw - 36, sh - 34) << QPointF(sw - 36, sh - 9);
        break;
    case 2:
        if (interior) p << QPointF(sw - 59, 22) << QPointF(sw - 39, 22) << QPointF(sw - 39, 2);
        else p << QPointF(sw - 58, 20) << QPointF(sw - 38, 20) << QPointF(sw - 38, 0);
        break;
    case 3:
        if (interior) p << QPointF(42, sh - 35) << QPointF(66, sh - 35) << QPointF(42, sh - 11);
        else p << QPointF(41, sh - 34) << QPointF(66, sh - 34) << QPointF(41, sh - 9);
        break;
    default:
        if (interior) p << QPointF(41, 21) << QPointF(59, 21) << QPointF(41, 3);
        else p << QPointF(40, 20) << QPointF(60, 20) << QPointF(40, 0);
        break;
    }
    return p;
}

// The balloon's region: its body, the shadow down and to the right, and the pointer.
void MsgFrm::actualizaRegion()
{
    const double sw = width(), sh = height();
    QPainterPath forma;
    forma.addRoundedRect(QRectF(0, 20, sw - 14, sh - 32 - 20), 10, 10);
    forma.addRoundedRect(QRectF(11, 29, sw - 5 - 11, sh - 23 - 29), 22.5, 17.5);
    QPainterPath pico;
    pico.addPolygon(puntero(false));
    forma = forma.united(pico);
    // The figures of the body, shadow and pointer match those of paintEvent; a change in one alone
    // would cut off the drawing or show bare background.
    setMask(QRegion(forma.toFillPolygon().toPolygon(), Qt::WindingFill));
}

void MsgFrm::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    actualizaRegion();
}

void MsgFrm::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const double sw = width(), sh = height();
    // While the window is dragged the shadow is left out and two lines are drawn instead; the
    // release repaints it as before.
    if (!arrastrando_) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(200, 200, 200));
        g.drawRoundedRect(QRectF(11, 29, sw - 5 - 11, sh - 23 - 29), 22.5, 17.5);
    }
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(70, 70, 70));
    g.drawRoundedRect(QRectF(0, 20, sw - 14, sh - 32 - 20), 10, 10);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(color_);
    g.drawRoundedRect(QRectF(0.5, 20.5, sw - 15 - 1, sh - 33 - 20 - 1), 12, 12);
    if (estilo_) {
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::black);
        g.drawPolygon(puntero(false));
        g.setBrush(color_);
        g.drawPolygon(puntero(true));
    }
    if (arrastrando_) {
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(QPointF(5, 20), QPointF(sw - 5, 20));
        g.drawLine(QPointF(5, sh - 25), QPointF(sw - 5, sh - 25));
    }
}

void MsgFrm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    escPulsado_ = false;
    // Put off until the event loop runs again, when the window has been shown, so that showing it
    // does not take the focus elsewhere.
    QTimer::singleShot(0, this, [this] {
        if (panel_ == 0) {
            if (QWidget *b = botonPorDefecto())
                b->setFocus();
            else
                f1_[0]->setFocus();
        } else if (panel_ == 1) {
            // input_box leaves just one of the three boxes unhidden, and that one gets the focus.
            for (QLineEdit *c : {static_cast<QLineEdit *>(txtC_), static_cast<QLineEdit *>(txtN_),
                                 static_cast<QLineEdit *>(txtF_)})
                if (!c->isHidden()) c->setFocus();
        }
    });
}

bool MsgFrm::teclaLiberada(QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return false;
    // In a timed message the release of a key puts the count past its limit, so the next tick
    // closes the window.
    if (temporizado_)
        ticks_ = tiempo_ + 1;
    // A letter works without Alt, but only for messages: in the input panel letters are being
    // typed. With "&Si" on show, releasing S presses it.
    if (panel_ == 0 && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        const QChar letra = QChar(QLatin1Char(char('A' + (e->key() - Qt::Key_A))));
        for (QvBoton *b : cmd1_) {
            if (b->isHidden())
                continue;
            const QString t = b->text();
            const int amp = t.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < t.size() && t.at(amp + 1).toUpper() == letra) {
                b->click();
                return true;
            }
        }
    }
    if (panel_ == 1 && e->key() == Qt::Key_Escape) {
        pulsado(-1);
        return true;
    }
    // Esc answers a message through its "Cancelar" button, when it has one, or through
    // "No" when that is the question's default answer. Only an Esc pressed here counts:
    // the release of the press that raised the question is not an answer.
    if (panel_ == 0 && e->key() == Qt::Key_Escape) {
        // The release is still consumed, so an Esc held since before the window opened does
        // nothing at all.
        if (!escPulsado_)
            return true;
        escPulsado_ = false;
        const auto rotulo = [](const QvBoton *b) { return b->text().remove(QLatin1Char('&')); };
        for (QvBoton *b : cmd1_) {
            if (!b->isHidden() && rotulo(b).compare(QLatin1String("Cancelar"), Qt::CaseInsensitive) == 0) {
                b->click();
                return true;
            }
        }
        // With neither "Cancelar" nor a default "No", Esc leaves the message open; a box with just
        // "Aceptar" has to be answered.
        auto *d = qobject_cast<QvBoton *>(botonPorDefecto());
        if (d && rotulo(d).compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) {
            d->click();
            return true;
        }
    }
    return false;
}

bool MsgFrm::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            // A first press arms the flag; a repeat neither arms nor clears it. A key held down
            // from an earlier window sends repeats only, and so stays without effect.
            escPulsado_ = !k->isAutoRepeat() || escPulsado_;
            // Consuming the press also keeps QDialog from rejecting the window on Esc, which would
            // close it without setting resultado_.
            return true;   // handled on release
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (auto *b = qobject_cast<QvBoton *>(w)) {
                b->click();
                return true;
            }
        }
        return false;
    }
    case QEvent::KeyRelease:
        return teclaLiberada(static_cast<QKeyEvent *>(e));
    case QEvent::MouseButtonPress:
        // A drag can start on the panels and the text labels, but not on buttons or boxes, which
        // need their clicks. Events of the window itself go to its own mouse handlers, hence the
        // test against this.
        if (w != this && (w == f1_[0] || w == f1_[1] || w == lblmsg_ || w == iMsg_)) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                iniciaArrastre(m->globalPosition().toPoint());
                return true;
            }
        }
        return false;
    case QEvent::MouseMove:
        if (arrastrando_ && w != this) {
            // The child's event can be passed on as it is, because the handler uses only the
            // global position.
            mouseMoveEvent(static_cast<QMouseEvent *>(e));
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (arrastrando_ && w != this) {
            mouseReleaseEvent(static_cast<QMouseEvent *>(e));
            return true;
        }
        return false;
    default:
        return false;
    }
}

void MsgFrm::iniciaArrastre(const QPoint &global)
{
    arrastrando_ = true;
    estilo_ = 0;   // the pointer does not come back
    actualizaRegion();
    // The distance from the window's corner to the mouse stays fixed during the drag. Taken at
    // (500, 400) with the window at (450, 380) it is (50, 20), so a mouse at (510, 400) puts the
    // window at (460, 380).
    origenArrastre_ = global - pos();
    update();
}

void MsgFrm::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        iniciaArrastre(e->globalPosition().toPoint());
}

void MsgFrm::mouseMoveEvent(QMouseEvent *e)
{
    if (arrastrando_)
        move(e->globalPosition().toPoint() - origenArrastre_);
}

void MsgFrm::mouseReleaseEvent(QMouseEvent *)
{
    if (!arrastrando_)
        return;
    arrastrando_ = false;
    update();
}

Valor MsgFrm::input_box(const QString &prompt, int codigo, const QString &titulo, int tipo,
                        const Valor &defecto, int longitud, int enteros, int decimales,
                        bool sinPuntero, QColor color, double x, double y, int tag, bool clave)
{
    resultado_ = -1;   // closing the window otherwise counts as cancelling
    iTitle_->setText(titulo);
    iTitle_->adjustSize();
    iMsg_->setText(prompt);
    QFrame *p = muestraPanel(1, color, tag, iMsg_);
    const int sw = width();

    txtC_->hide();
    txtN_->hide();
    txtF_->hide();
    const int topCaja = iMsg_->y() + iMsg_->height() + px(300);
    const int altoCaja = txtC_->sizeHint().height();
    for (QLineEdit *c : {static_cast<QLineEdit *>(txtC_), static_cast<QLineEdit *>(txtN_),
                         static_cast<QLineEdit *>(txtF_)})
        c->setGeometry(iMsg_->x(), topCaja, iMsg_->width(), altoCaja);
    if (clave)
        txtC_->setEchoMode(QLineEdit::Password);
    // Empty text, empty and null values mean that there is no default, and the box is left as it
    // is.
    const bool hayDefecto = !(defecto.esTexto() && defecto.texto().isEmpty()) && !defecto.esVacio()
                            && !defecto.esNulo();
    QLineEdit *caja = nullptr;
    if (tipo == 0) {
        txtC_->setMaxLength(longitud);
        if (hayDefecto) {
            txtC_->setText(defecto.aTexto());
            // The caret goes to the end with nothing selected, so typing adds to the default
            // instead of replacing it.
            txtC_->deselect();
            txtC_->end(false);
        }
        caja = txtC_;
    } else if (tipo == 6) {
        if (hayDefecto)
            txtF_->setFecha(defecto.esFecha() ? defecto.fecha() : txtFec::Interpreta(defecto.aTexto()));
        caja = txtF_;
    } else {
        txtN_->setEnteros(enteros);
        txtN_->setDecimales(decimales);
        if (hayDefecto) {
            try {
                // A default that cannot be read as a number is dropped and the question is still
                // asked.
                txtN_->setValor(defecto.aNumero());
            } catch (const ErrorTipo &) {
            }
        }
        caja = txtN_;
    }
    caja->show();

    const int topBotones = caja->y() + caja->height() + px(70);
    // "Aceptar" ends flush with the right edge of the box, and "Cancelar" starts 85 pixels to its
    // left: 80 of button and 5 of gap.
    const int leftAceptar = caja->x() + caja->width() - px(1200);
    iCmd_[1]->move(leftAceptar, topBotones);
    iCmd_[0]->move(leftAceptar - px(1200) - px(70), topBotones);
    const int altoPanel = px(iCmd_[0]->y() * kTx + iCmd_[0]->height() * kTx + 115);
    p->resize(p->width(), altoPanel);
    resize(sw, altoPanel + 65);

    DrawBalloon(sinPuntero, x, y);
    SetDisplayIcon(codigo, 1);
    defecto_ = 0;
    exec();

    // A cancelled password gives the text "-1", which tells it apart from one left empty. For the
    // other questions a cancel and an empty text look the same to the caller.
    if (resultado_ == -1)
        return Valor(clave ? QStringLiteral("-1") : QString());
    if (tipo == 0)
        return Valor(txtC_->text());
    if (tipo == 6) {
        const QDate d = txtF_->Fecha();
        // An invalid or empty date returns empty text and not a date value, so the caller must
        // check the type of the result.
        return d.isValid() ? Valor(d) : Valor(QString());
    }
    return Valor(txtN_->Valor());
}
