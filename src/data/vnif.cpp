/*
 * Reduces a NIF or NIE to its digits and adds the control letter worked out from them, keeping
 * number, letter and result in the object. letraControl reads numero_, so Validar sets that first.
 */
#include "data/vnif.h"

#include "data/mutilidades.h"

void Vnif::setNIF(const QString &texto)
{
    nif_ = texto;
    Validar(texto);
}

QString Vnif::letraControl()
{
    letra_ = Mutilidades::LetraDni(numero_);
    return letra_;
}

QString Vnif::digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d.append(c);
    return d;
}

QString Vnif::Validar(const QString &texto)
{
    // Cleared so that a text without digits does not end with the letter of the previous one.
    letra_.clear();
    nif_ = texto;

    QString prefijo, cuerpo;
    bool completa = false;
    if (!texto.isEmpty() && Mutilidades::EsLetraNie(texto.left(1).toUpper())) {
        prefijo = texto.left(1).toUpper();
        cuerpo = texto.trimmed().mid(1);
        completa = true;
    } else {
        cuerpo = texto;
        completa = !texto.isEmpty() && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9');
    }
    if (!completa)
        return nif_;

    const QString d = digitos(cuerpo);
    if (d.size() > 8) {
        nif_ = cuerpo;
        return nif_;
    }
    if (!d.isEmpty()) {
        QString numero = d;
        // Y and Z count as a leading 1 and 2 for the letter only: Y1234567 is computed on
        // 11234567, while nif_ keeps the digits as typed. Other prefixes add nothing.
        if (prefijo == QLatin1String("Y"))
            numero.prepend(QLatin1Char('1'));
        else if (prefijo == QLatin1String("Z"))
            numero.prepend(QLatin1Char('2'));
        numero_ = numero.toInt();
        letraControl();
    }
    nif_ = prefijo + d + letra_;
    return nif_;
}
