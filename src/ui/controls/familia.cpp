/*
 * Gives the family's boxes their keyboard behaviour: a key is announced to the window first, then
 * checked against the box's own rules, and only then handed to QLineEdit. Handlers get the code by
 * reference and discard the key by setting it to 0, so those connections must be direct. Keys
 * pressed in the box are remembered until their release or the loss of focus, and that decides
 * whether a release travels on to the window.
 */
#include "ui/controls/familia.h"

#include "ui/controls/imagenes.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Familia {

// Maps by offset inside each run, so Key_C gives 67, Key_5 gives 53 and F5 gives 116. A key with
// no entry gives 0, and keyPressEvent then emits no KeyDown for it.
int codigoTecla(const QKeyEvent *e)
{
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    default: return 0;
    }
}

int estadoMayusculas(const QKeyEvent *e)
{
    int s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

}

CajaFamilia::CajaFamilia(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { textoCambiado(); });
}

void CajaFamilia::ponAnchoCaracteres(int n)
{
    // Font and style must be applied before measuring, or the width could come from the wrong
    // font.
    ensurePolished();
    // The line box's own hint is 17 "x" wide with its margins and side buttons: the
    // same with n "W" instead.
    const QFontMetrics fm(font());
    setFixedWidth(sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'))
                  + fm.horizontalAdvance(QString(n, QLatin1Char('W'))) + 2);
}

void CajaFamilia::ponLupa(bool visible)
{
    // Built once, on the first call, even if that call only hides it; later calls just switch its
    // visibility.
    if (!lupa_) {
        lupa_ = addAction(Imagenes::Lupa(), QLineEdit::TrailingPosition);
        connect(lupa_, &QAction::triggered, this, [this] { Q_EMIT Lupa(Index()); });
    }
    lupa_->setVisible(visible);
}

bool CajaFamilia::aceptaCaracter(QChar c) const
{
    return caracteres_.isEmpty() || caracteres_.contains(c);
}

QString CajaFamilia::textoConCaracter(QChar c) const
{
    QString t = text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        // The caret may stand at either end of a selection, so the insertion point is the
        // selection's start: "12345" with "23" selected and 9 typed gives "1945".
        pos = selectionStart();
        t.remove(pos, selectedText().size());
    }
    t.insert(pos, c);
    return t;
}

void CajaFamilia::keyPressEvent(QKeyEvent *e)
{
    if (!pulsadas_.contains(e->key())) pulsadas_.append(e->key());
    int codigo = Familia::codigoTecla(e);
    if (codigo != 0) {
        Q_EMIT KeyDown(Index(), codigo, Familia::estadoMayusculas(e));
        // The key stays in pulsadas_ even when discarded, so its release can still reach the
        // window.
        if (codigo == 0) { e->accept(); return; }
    }
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QString txt = e->text();
    if (intro || (txt.size() == 1 && (txt.at(0).isPrint() || txt.at(0) == QLatin1Char('\b')))) {
        int ascii = intro ? 13 : txt.at(0).unicode();
        Q_EMIT KeyPress(Index(), ascii);
        if (ascii == 0) { e->accept(); return; }
        if (intro) {
            if (teclaEnter_) { focusNextChild(); e->accept(); return; }
            QLineEdit::keyPressEvent(e);
            return;
        }
        const QChar c = traduceCaracter(QChar(ascii));
        if (c.isPrint() && !isReadOnly()) {
            if (!aceptaCaracter(c)) { e->accept(); return; }
            // A translated character, or one a KeyPress handler changed, differs from the event's
            // text, so it is inserted here; QLineEdit would type the original one.
            if (c != txt.at(0)) {
                insert(QString(c));
                e->accept();
                return;
            }
        }
    }
    if (teclaAnterior_ && e->key() == Qt::Key_Up) {
        focusPreviousChild();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CajaFamilia::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    const bool pulsada = pulsadas_.removeAll(e->key()) > 0;
    if (pulsada && !e->isAutoRepeat() && isVisible())
        e->ignore();
    else
        e->accept();
}

void CajaFamilia::mousePressEvent(QMouseEvent *e)
{
    if (isReadOnly() && focusPolicy() == Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    QLineEdit::mousePressEvent(e);
}

void CajaFamilia::focusOutEvent(QFocusEvent *e)
{
    // A key still held will be released elsewhere; left in the list, it would make a later release
    // here look like its own.
    pulsadas_.clear();
    QLineEdit::focusOutEvent(e);
}
