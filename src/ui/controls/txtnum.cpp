/*
 * Keeps a rounded double in valor_ next to the text that shows it. Typing is filtered by
 * aceptaCaracter() and read back by textoCambiado(); setValor() goes the other way and rewrites
 * the text through muestra(). ajustando_ stops such rewrites from being read back as typing.
 */
#include "ui/controls/txtnum.h"

#include <QFocusEvent>
#include <QTimer>
#include <cmath>

txtNum::txtNum(QWidget *parent) : CajaFamilia(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTeclaEnter(true);
    muestra();
}

void txtNum::setDecimales(int n)
{
    decimales_ = n < 0 ? 0 : n;
    valor_ = redondea(valor_);
    muestra();
}

// Rounds the absolute value and restores the sign, so halves go away from zero: with 2 decimals,
// -1.239 becomes -1.24.
double txtNum::redondea(double v) const
{
    const double f = std::pow(10.0, decimales_);
    const double r = std::round(std::fabs(v) * f) / f;
    return v < 0 ? -r : r;
}

QString txtNum::Formatea(double v, int decimales, bool miles)
{
    QString s = QString::number(std::fabs(v), 'f', decimales);
    QString ent = s, dec;
    const int punto = s.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        ent = s.left(punto);
        dec = s.mid(punto + 1);
    }
    // Inserts from the right, so earlier positions stay valid: "1234567" becomes "1234.567", then
    // "1.234.567".
    if (miles)
        for (int i = int(ent.size()) - 3; i > 0; i -= 3)
            ent.insert(i, QLatin1Char('.'));
    QString r = ent;
    if (!dec.isEmpty())
        r += QLatin1Char(',') + dec;
    // Avoids a minus sign on a rounded zero: -0.001 with 2 decimals shows "0,00".
    const bool cero = std::round(std::fabs(v) * std::pow(10.0, decimales)) == 0;
    if (v < 0 && !cero)
        r.prepend(QLatin1Char('-'));
    return r;
}

double txtNum::Interpreta(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0.0;
}

// Must accept unfinished input, since it runs on each keystroke: "", "-" and "5," all pass.
// Thousands points do not.
bool txtNum::TextoValido(const QString &t) const
{
    QString s = t;
    if (s.startsWith(QLatin1Char('-'))) {
        if (!negativos_) return false;
        s.remove(0, 1);
    }
    if (s.contains(QLatin1Char('-'))) return false;
    const int coma = s.indexOf(QLatin1Char(','));
    if (coma >= 0 && (decimales_ == 0 || s.indexOf(QLatin1Char(','), coma + 1) >= 0)) return false;
    const QString ent = coma >= 0 ? s.left(coma) : s;
    const QString dec = coma >= 0 ? s.mid(coma + 1) : QString();
    for (QChar c : ent + dec)
        if (!c.isDigit()) return false;
    if (enteros_ > 0 && ent.size() > enteros_) return false;
    if (dec.size() > decimales_) return false;
    if (limite_ > 0 && std::fabs(Interpreta(t)) > limite_) return false;
    return true;
}

// A typed point counts as the decimal comma, which is the form TextoValido() understands.
QChar txtNum::traduceCaracter(QChar c) const
{
    return c == QLatin1Char('.') ? QLatin1Char(',') : c;
}

bool txtNum::aceptaCaracter(QChar c) const
{
    if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('-'))
        return false;
    if (!CajaFamilia::aceptaCaracter(c))
        return false;
    return TextoValido(textoConCaracter(c));
}

void txtNum::setValor(double v)
{
    v = redondea(v);
    const bool cambia = v != valor_;
    valor_ = v;
    muestra();
    if (cambia)
        Q_EMIT Change(Index());
}

void txtNum::muestra() { muestra(hasFocus()); }

void txtNum::muestra(bool conFoco)
{
    // Without this flag, setText() would reach textoCambiado() and could raise Change for a mere
    // change of format.
    ajustando_ = true;
    setText(Formatea(valor_, decimales_, !conFoco));
    ajustando_ = false;
}

void txtNum::textoCambiado()
{
    if (ajustando_)
        return;
    const double v = redondea(Interpreta(text()));
    if (v != valor_) {
        valor_ = v;
        Q_EMIT Change(Index());
    }
}

void txtNum::focusInEvent(QFocusEvent *e)
{
    CajaFamilia::focusInEvent(e);
    // Back to the form without thousands points, which TextoValido() would reject on the next
    // keystroke.
    muestra(true);
    // Selecting waits until the current event is over, as a mouse click that gave the focus would
    // undo the selection; the focus may have moved on by then.
    QTimer::singleShot(0, this, [this] { if (hasFocus()) selectAll(); });
}

void txtNum::focusOutEvent(QFocusEvent *e)
{
    CajaFamilia::focusOutEvent(e);
    muestra(false);
}
