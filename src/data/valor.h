#pragma once
// The field value: Empty (never assigned), Null (the database's missing value),
// a number, a text, a date or a Boolean, kept apart.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class Valor {
public:
    enum class Tipo { Vacio, Nulo, Entero, Doble, Texto, Fecha, Logico };

    Valor() = default;                       // Empty
    static Valor nulo();
    Valor(int v);
    Valor(qint64 v);
    Valor(double v);
    Valor(bool v);
    Valor(const QString &v);
    Valor(const char *v);
    Valor(const QDate &v);
    Valor(const QDateTime &v);

    // From a database field: a null QVariant is Null.
    static Valor desdeVariant(const QVariant &v);
    QVariant aVariant() const;

    Tipo tipo() const { return tipo_; }
    bool esVacio() const { return tipo_ == Tipo::Vacio; }
    bool esNulo() const { return tipo_ == Tipo::Nulo; }
    bool esNumero() const { return tipo_ == Tipo::Entero || tipo_ == Tipo::Doble; }
    bool esTexto() const { return tipo_ == Tipo::Texto; }
    bool esFecha() const { return tipo_ == Tipo::Fecha; }
    bool esLogico() const { return tipo_ == Tipo::Logico; }

    // Raw accessors; they do not convert between kinds except numbers.
    double numero() const;                  // Entero/Doble/Logico(-1/0); 0 otherwise
    qint64 entero() const;
    const QString &texto() const { return texto_; }
    QDateTime fechaHora() const { return fecha_; }
    QDate fecha() const { return fecha_.date(); }
    bool logico() const { return tipo_ == Tipo::Logico ? b_ : numero() != 0; }

    // The value's text the way the run time converts it: numbers in invariant
    // form (point as decimal separator), dates dd/MM/yyyy, Booleans "Verdadero"/"Falso".
    QString aTexto() const;

    // Numeric reading of a text the way the run time coerces it; throws
    // ErrorTipo when the text is not numeric.
    double aNumero() const;

    bool operator==(const Valor &o) const;   // run-time equality; Null never equal
    bool operator!=(const Valor &o) const { return !(*this == o); }

private:
    Tipo tipo_ = Tipo::Vacio;
    qint64 i_ = 0;
    double d_ = 0;
    bool b_ = false;
    QString texto_;
    QDateTime fecha_;
};

// Type mismatch raised by the value routines, as the run time would.
class ErrorTipo : public std::exception {
public:
    explicit ErrorTipo(QString m) : msg_(std::move(m)), utf8_(msg_.toUtf8()) {}
    const char *what() const noexcept override { return utf8_.constData(); }
    const QString &mensaje() const { return msg_; }
private:
    QString msg_;
    QByteArray utf8_;
};

// Invalid argument (a number that does not fit its AEAT field).
class ErrorArgumento : public std::exception {
public:
    explicit ErrorArgumento(QString m) : msg_(std::move(m)), utf8_(msg_.toUtf8()) {}
    const char *what() const noexcept override { return utf8_.constData(); }
    const QString &mensaje() const { return msg_; }
private:
    QString msg_;
    QByteArray utf8_;
};
