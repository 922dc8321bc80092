#pragma once
// Completion of a personal NIF or an NIE with its control letter.

#include <QString>

class Vnif {
public:
    // Stores the text and completes it with Validar.
    void setNIF(const QString &texto);
    QString NIF() const { return nif_; }

    // The identifier completed with its control letter (also kept as NIF).
    // A text that begins neither with a digit nor with an NIE letter, and a
    // number of more than 8 digits, are not completed.
    QString Validar(const QString &texto);

private:
    QString letraControl();
    static QString digitos(const QString &texto);

    QString nif_;
    QString letra_;
    qint32 numero_ = 0;
};
