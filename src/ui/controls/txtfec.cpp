/*
 * Keeps a date as the text of the box and parses it on demand with Interpreta(). Unreadable text
 * turns red while typing; on losing the focus a readable date is rewritten in full form.
 */
#include "ui/controls/txtfec.h"

#include "data/qvarcom.h"

#include <QFocusEvent>

namespace {
const QString kFormato = QStringLiteral("dd/MM/yyyy");
}

txtFec::txtFec(QWidget *parent) : CajaFamilia(parent)
{
    setMaxLength(10);
    setTeclaEnter(true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        setStyleSheet(EsValida() ? QString() : QStringLiteral("color: rgb(200, 0, 0);"));
    });
}

bool txtFec::EsFechaCero(const QDate &d)
{
    return QvaRCom::EsFechaCero(d);
}

// "5/3/24", "050324" and "05032024" all give 5 March 2024. Parts that are not numbers read as 0,
// which QDate rejects, as it does 31/02.
QDate txtFec::Interpreta(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDate();
    int d = 0, m = 0, a = 0;
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() == 3) {
        d = partes.at(0).toInt();
        m = partes.at(1).toInt();
        a = partes.at(2).toInt();
        if (partes.at(2).size() <= 2 && !partes.at(2).isEmpty())
            a += 2000;
    } else if (partes.size() == 1 && (t.size() == 8 || t.size() == 6)) {
        d = t.left(2).toInt();
        m = t.mid(2, 2).toInt();
        a = t.mid(4).toInt();
        if (t.size() == 6)
            a += 2000;
    } else {
        return QDate();
    }
    return QDate(a, m, d);
}

QDate txtFec::Fecha() const
{
    const QDate d = Interpreta(text());
    return EsFechaCero(d) ? QDate() : d;
}

// Looks at the calendar only: a typed zero date passes here, although Fecha() returns none for it.
bool txtFec::EsValida() const
{
    return text().trimmed().isEmpty() || Interpreta(text()).isValid();
}

void txtFec::setFecha(const QDate &d)
{
    setText(EsFechaCero(d) ? QString() : d.toString(kFormato));
}

bool txtFec::aceptaCaracter(QChar c) const
{
    return (c.isDigit() || c == QLatin1Char('/')) && CajaFamilia::aceptaCaracter(c);
}

// Unreadable text stays as typed so the user can correct it; a zero date empties the box.
void txtFec::normaliza()
{
    const QDate d = Interpreta(text());
    if (d.isValid())
        setFecha(d);
}

void txtFec::focusOutEvent(QFocusEvent *e)
{
    normaliza();
    CajaFamilia::focusOutEvent(e);
}
