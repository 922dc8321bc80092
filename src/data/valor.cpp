/*
 * Holds the conversions and the comparison of a value whose tipo_ says which one of its members
 * counts; the others stay at their defaults. desdeVariant and aVariant are the way in from and out
 * to variants, while aTexto and aNumero give the run time's text and number. numero never throws
 * and reads other kinds as 0, whereas aNumero throws ErrorTipo for Null and for unreadable text.
 * Equality builds on numero, and on aTexto when the kinds differ.
 */
#include "data/valor.h"

#include <QLocale>
#include <cmath>

Valor Valor::nulo() { Valor v; v.tipo_ = Tipo::Nulo; return v; }
Valor::Valor(int v) : tipo_(Tipo::Entero), i_(v) {}
Valor::Valor(qint64 v) : tipo_(Tipo::Entero), i_(v) {}
Valor::Valor(double v) : tipo_(Tipo::Doble), d_(v) {}
Valor::Valor(bool v) : tipo_(Tipo::Logico), b_(v) {}
Valor::Valor(const QString &v) : tipo_(Tipo::Texto), texto_(v) {}
Valor::Valor(const char *v) : tipo_(Tipo::Texto), texto_(QString::fromUtf8(v)) {}
// A bare date is kept as the start of its day; a time of midnight is what makes aVariant and
// aTexto leave the time out.
Valor::Valor(const QDate &v) : tipo_(Tipo::Fecha), fecha_(v.startOfDay()) {}
Valor::Valor(const QDateTime &v) : tipo_(Tipo::Fecha), fecha_(v) {}

Valor Valor::desdeVariant(const QVariant &v)
{
    // isNull also catches a null that still carries a column type, so a missing integer becomes
    // Null and not 0.
    if (!v.isValid() || v.isNull())
        return nulo();
    switch (v.typeId()) {
    case QMetaType::Bool: return Valor(v.toBool());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return Valor(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return Valor(v.toDouble());
    case QMetaType::QDate: return Valor(v.toDate());
    case QMetaType::QDateTime: return Valor(v.toDateTime());
    default: return Valor(v.toString());
    }
}

QVariant Valor::aVariant() const
{
    switch (tipo_) {
    case Tipo::Vacio: return QVariant(QString());
    case Tipo::Nulo: return QVariant();
    case Tipo::Entero: return QVariant(i_);
    case Tipo::Doble: return QVariant(d_);
    case Tipo::Texto: return QVariant(texto_);
    case Tipo::Fecha:
        // A moment that falls exactly at midnight also leaves as a date alone: 5 March 2021
        // 00:00:00 gives "2021-03-05".
        if (fecha_.time() == QTime(0, 0))
            return QVariant(fecha_.date().toString(Qt::ISODate));
        return QVariant(fecha_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // True leaves as 1 here, although numero reads it as -1.
    case Tipo::Logico: return QVariant(b_ ? 1 : 0);
    }
    return {};
}

double Valor::numero() const
{
    switch (tipo_) {
    case Tipo::Entero: return double(i_);
    case Tipo::Doble: return d_;
    case Tipo::Logico: return b_ ? -1.0 : 0.0;
    default: return 0.0;
    }
}

qint64 Valor::entero() const
{
    if (tipo_ == Tipo::Entero) return i_;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. An Entero returned above,
    // without passing through double, keeps all its digits.
    return qint64(std::llround(numero()));
}

static QString numeroInvariante(double d)
{
    // Up to 15 significant digits, no exponent for ordinary amounts.
    QString s = QString::number(d, 'g', 15);
    // 0.00001 first comes out as "1e-05", then as "0.0000100000", and is cut to "0.00001". The
    // loop stops once the point is gone, so the zeros of 1e15 survive. With ten decimals, 1e-11
    // ends as "0".
    if (s.contains(QLatin1Char('e'))) {
        s = QString::number(d, 'f', 10);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
    }
    return s;
}

QString Valor::aTexto() const
{
    switch (tipo_) {
    case Tipo::Vacio: case Tipo::Nulo: return QString();
    case Tipo::Entero: return QString::number(i_);
    case Tipo::Doble: return numeroInvariante(d_);
    case Tipo::Texto: return texto_;
    case Tipo::Fecha:
        if (fecha_.time() == QTime(0, 0))
            return fecha_.date().toString(QStringLiteral("dd/MM/yyyy"));
        return fecha_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case Tipo::Logico: return b_ ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    }
    return {};
}

double Valor::aNumero() const
{
    switch (tipo_) {
    case Tipo::Vacio: return 0.0;
    case Tipo::Nulo: throw ErrorTipo(QStringLiteral("Uso no válido de Null"));
    case Tipo::Entero: case Tipo::Doble: case Tipo::Logico: return numero();
    // Days since 30 December 1899, without the time: 1 January 1900 gives 2.
    case Tipo::Fecha: return double(QDate(1899, 12, 30).daysTo(fecha_.date()));
    case Tipo::Texto: {
        QString t = texto_.trimmed();
        bool ok = false;
        double d = t.toDouble(&ok);
        if (!ok) {
            // Regional form: decimal comma, point as thousands separator.
            QString r = t;
            // "1.234,56" becomes "1234,56" and then 1234.56. A text that the first reading accepts
            // does not get here, so "1.234" is 1.234.
            r.remove(QLatin1Char('.'));
            r.replace(QLatin1Char(','), QLatin1Char('.'));
            d = r.toDouble(&ok);
        }
        // An empty text fails both readings and throws, unlike Empty, which is 0.
        if (!ok || !std::isfinite(d))   // "inf" and "nan" are no numbers here
            throw ErrorTipo(QStringLiteral("No coinciden los tipos"));
        return d;
    }
    }
    return 0.0;
}

bool Valor::operator==(const Valor &o) const
{
    // Two Nulls are unequal as well, so operator!= is true for them; use esNulo to test for Null.
    if (tipo_ == Tipo::Nulo || o.tipo_ == Tipo::Nulo)
        return false;
    // A Boolean takes part as -1 or 0, so True equals -1 and not 1.
    if ((esNumero() || esLogico()) && (o.esNumero() || o.esLogico()))
        return numero() == o.numero();
    if (esTexto() && o.esTexto())
        return texto_ == o.texto_;
    if (esFecha() && o.esFecha())
        return fecha_ == o.fecha_;
    if (esVacio() && o.esVacio())
        return true;
    // Empty equals an empty text, 0 and False.
    if (esVacio())
        return o.esTexto() ? o.texto_.isEmpty() : o.numero() == 0;
    if (o.esVacio())
        return o == *this;
    // Different kinds compare by their text: the number 5 equals "5" but not "05".
    return aTexto() == o.aTexto();
}
