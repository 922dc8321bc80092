/*
 * Simulates key presses in two ways. PulsaTab and PulsaArriba post one press and release to the
 * widget focused at the time of the call. SendKeys first has interpreta() turn the whole notation
 * into a list of Pulsacion, then entrega() sends them one by one, looking up the focus again for
 * each key. Delivery happens at once or from the event loop, depending on espera.
 */
#include "ui/controls/teclas.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// One key press as Qt needs it: the key code, the modifiers held, and the text it types, which is
// empty for keys such as the arrows.
struct Pulsacion {
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
};

// Picks the target: the focused widget, else the active window's remembered focus widget, else
// that window itself. Null when the application has no active window.
QWidget *destino()
{
    if (QWidget *w = QApplication::focusWidget())
        return w;
    if (QWidget *v = QApplication::activeWindow())
        return v->focusWidget() ? v->focusWidget() : v;
    return nullptr;
}

void postea(int tecla, const QString &texto)
{
    QWidget *w = destino();
    if (!w)
        return;
    // postEvent takes ownership of the events, so they must be allocated on the heap and not
    // deleted here.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, texto));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, texto));
}

// Each key goes to the widget that has the focus when it is pressed, so keys
// after a Tab reach the next control.
void entrega(const QList<Pulsacion> &teclas)
{
    for (const Pulsacion &p : teclas) {
        // The press may destroy its own widget, for example by closing a window; the QPointer then
        // turns null and the release is skipped. Otherwise the release goes to the same widget,
        // even if the press moved the focus.
        QPointer<QWidget> w = destino();
        if (!w)
            continue;
        QKeyEvent pulsa(QEvent::KeyPress, p.tecla, p.modificadores, p.texto);
        QCoreApplication::sendEvent(w, &pulsa);
        if (w) {
            QKeyEvent suelta(QEvent::KeyRelease, p.tecla, p.modificadores, p.texto);
            QCoreApplication::sendEvent(w, &suelta);
        }
    }
}

// Table of the names allowed in braces, built on first use. Its keys are lower case, so look-ups
// must convert the name first.
const QHash<QString, Pulsacion> &nombres()
{
    static const QHash<QString, Pulsacion> n = [] {
        QHash<QString, Pulsacion> h;
        auto pon = [&h](std::initializer_list<const char *> claves, int tecla, const char *texto) {
            for (const char *c : claves)
                h.insert(QString::fromLatin1(c), Pulsacion{tecla, Qt::NoModifier,
                                                           QString::fromLatin1(texto)});
        };
        pon({"backspace", "bs", "bksp"}, Qt::Key_Backspace, "\b");
        pon({"break"}, Qt::Key_Pause, "");
        pon({"capslock"}, Qt::Key_CapsLock, "");
        pon({"delete", "del"}, Qt::Key_Delete, "");
        pon({"down"}, Qt::Key_Down, "");
        pon({"end"}, Qt::Key_End, "");
        pon({"enter"}, Qt::Key_Return, "\r");
        pon({"esc"}, Qt::Key_Escape, "\x1b");
        pon({"help"}, Qt::Key_Help, "");
        pon({"home"}, Qt::Key_Home, "");
        pon({"insert", "ins"}, Qt::Key_Insert, "");
        pon({"left"}, Qt::Key_Left, "");
        pon({"numlock"}, Qt::Key_NumLock, "");
        pon({"pgdn"}, Qt::Key_PageDown, "");
        pon({"pgup"}, Qt::Key_PageUp, "");
        pon({"prtsc"}, Qt::Key_Print, "");
        pon({"right"}, Qt::Key_Right, "");
        pon({"scrolllock"}, Qt::Key_ScrollLock, "");
        pon({"tab"}, Qt::Key_Tab, "\t");
        pon({"up"}, Qt::Key_Up, "");
        // Qt numbers the function keys consecutively: "f4" is Key_F1 + 4 - 1 = Key_F4.
        for (int i = 1; i <= 16; ++i)
            h.insert(QStringLiteral("f%1").arg(i), Pulsacion{Qt::Key_F1 + i - 1, Qt::NoModifier, {}});
        return h;
    }();
    return n;
}

// Separates key code from text: "a" gets the code of "A" but the text "a". A character without a
// code here is sent as Key_unknown and still carries its text.
Pulsacion deCaracter(QChar c)
{
    int tecla = Qt::Key_unknown;
    if (c.isLetter() && c.toUpper().unicode() < 0x100)
        tecla = c.toUpper().unicode();      // Qt's letter keys carry the upper-case code
    else if (c.unicode() >= 0x20 && c.unicode() < 0x100)
        tecla = c.unicode();
    if (c == QLatin1Char(' '))
        tecla = Qt::Key_Space;
    return Pulsacion{tecla, Qt::NoModifier, QString(c)};
}

// Adds the modifiers and adapts the text to them: "+a" types "A", while "^c" is Ctrl with key C
// and no text.
void conModificadores(Pulsacion p, Qt::KeyboardModifiers m, QList<Pulsacion> &out)
{
    p.modificadores |= m;
    if (m & (Qt::ControlModifier | Qt::AltModifier))
        p.texto.clear();   // a shortcut types nothing
    else if ((m & Qt::ShiftModifier) && p.texto.size() == 1 && p.texto.at(0).isLetter())
        p.texto = p.texto.toUpper();
    out.append(p);
}

// Scans the notation once. A modifier sign waits in pendientes for the next key or group; an
// opening parenthesis moves it to grupos, where it holds until the matching close. In "+(ab)c", a
// and b get Shift and c gets none.
QList<Pulsacion> interpreta(const QString &s)
{
    QList<Pulsacion> out;
    Qt::KeyboardModifiers pendientes;     // for the next key or group
    QList<Qt::KeyboardModifiers> grupos;  // open parentheses
    auto actuales = [&]() {
        Qt::KeyboardModifiers m = pendientes;
        for (auto g : grupos)
            m |= g;
        return m;
    };
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%')) {
            pendientes |= c == QLatin1Char('+') ? Qt::ShiftModifier
                          : c == QLatin1Char('^') ? Qt::ControlModifier : Qt::AltModifier;
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            grupos.append(pendientes);
            pendientes = {};
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            if (!grupos.isEmpty())
                grupos.removeLast();
            pendientes = {};
            ++i;
            continue;
        }
        // Taken before clearing, so that a pending modifier affects just this one item, including
        // all repeats of a braced key.
        const Qt::KeyboardModifiers m = actuales();
        pendientes = {};
        if (c == QLatin1Char('~')) {
            conModificadores(nombres().value(QStringLiteral("enter")), m, out);
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            // "{}}" and "{{}" name the brace itself.
            qsizetype fin = s.indexOf(QLatin1Char('}'), i + 2);
            if (fin < 0)
                fin = s.indexOf(QLatin1Char('}'), i + 1);
            // An unclosed brace ends the scan; the keys read before it are still sent.
            if (fin < 0)
                break;
            QString dentro = s.mid(i + 1, fin - i - 1);
            i = fin + 1;
            int veces = 1;
            const qsizetype espacio = dentro.lastIndexOf(QLatin1Char(' '));
            // A blank at position 0 is not a count separator, so "{ }" means the blank itself.
            // "{left 3}" splits into "left" and 3; a count of 0 sends nothing.
            if (espacio > 0) {
                bool ok = false;
                const int n = dentro.mid(espacio + 1).toInt(&ok);
                if (ok && n >= 0) {
                    veces = n;
                    dentro = dentro.left(espacio);
                }
            }
            Pulsacion p;
            if (dentro.size() == 1)
                p = deCaracter(dentro.at(0));
            else if (nombres().contains(dentro.toLower()))
                p = nombres().value(dentro.toLower());
            else
                continue;   // unknown name: nothing sent
            for (int k = 0; k < veces; ++k)
                conModificadores(p, m, out);
            continue;
        }
        conModificadores(deCaracter(c), m, out);
        ++i;
    }
    return out;
}

}

namespace Mutilidades {

void PulsaTab() { postea(Qt::Key_Tab, QStringLiteral("\t")); }
void PulsaArriba() { postea(Qt::Key_Up, QString()); }

}

namespace NoTocarSendkeys {

void SendKeys(const QString &secuencia, bool espera)
{
    const QList<Pulsacion> teclas = interpreta(secuencia);
    if (teclas.isEmpty())
        return;
    // When waiting, the keys are sent synchronously, and processEvents() then handles what they
    // left in the queue.
    if (espera) {
        entrega(teclas);
        QCoreApplication::processEvents();
    } else {
        // The list is captured by value because this call returns before delivery. The focus is
        // looked up at delivery time, not now.
        QTimer::singleShot(0, qApp, [teclas] { entrega(teclas); });
    }
}

}
