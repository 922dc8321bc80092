#pragma once
// The fiscal year and the edition: one value, set once by each executable's main.

#include <QString>

class Edition {
public:
    explicit Edition(int anyo = 2021) : anyo_(anyo) {}

    int ano() const { return anyo_; }
    int anoAnterior() const { return anyo_ - 1; }
    int anoSiguiente() const { return anyo_ + 1; }
    QString ano2() const { return dos(anyo_); }
    QString anoAnterior2() const { return dos(anyo_ - 1); }
    QString anoSiguiente2() const { return dos(anyo_ + 1); }
    // The 2020 edition's own procedures apply.
    bool es2020() const { return anyo_ <= 2020; }
    QString nombrePrograma() const { return QStringLiteral("Kardo%1").arg(ano2()); }

    static const Edition &actual();
    static void establece(const Edition &e);

private:
    static QString dos(int a) { return QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0')); }
    int anyo_;
};

// Development mode: a setting of its own, off in the delivered programs.
namespace ModoDesarrollo {
bool activo();
void establece(bool on);
}
