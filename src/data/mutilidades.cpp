/*
 * Checks Spanish tax identifiers and cadastral references by recomputing their control characters.
 * A company identifier ending in a digit is settled here by arithmetic alone, while other tax
 * identifiers go through the shared Vnif instance and must come back unchanged. A cadastral
 * reference is checked by two weighted sums that share the property number. The checks answer
 * false on a mismatch and show no message.
 */
#include "data/mutilidades.h"

#include "data/valor.h"
#include "data/vnif.h"

namespace {

const QString kLetrasNie = QStringLiteral("XYZKLM");
// Order is data: a letter's value is its index plus one, so N is 14, Ñ 15 and O 16.
const QString kValoresCatastro = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
const QString kLetrasCatastro = QStringLiteral("MQWERTYUIOPASDFGHJKLBZXCVÑN");

bool esCifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int cuentaCifras(const QString &s)
{
    int n = 0;
    for (QChar c : s)
        if (esCifra(c)) ++n;
    return n;
}

// Control digit of a company identifier (letter first, digit last).
bool cifCorrecto(const QString &texto)
{
    return QString::number(Mutilidades::DigitoControlCif(texto.left(texto.size() - 1))) == texto.right(1);
}

} // namespace

Vnif &VnifGlobal()
{
    static Vnif instancia;
    return instancia;
}

namespace Mutilidades {

// Surrounding spaces are ignored but case is not: " X " passes, "x" fails.
bool EsLetraNie(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.size() == 1 && kLetrasNie.contains(t.at(0));
}

int DigitoControlCif(const QString &cuerpo)
{
    int suma = 0;
    for (qsizetype i = 0; i < cuerpo.size(); ++i) {
        const QChar c = cuerpo.at(i);
        if (!esCifra(c))
            continue;
        const int n = c.unicode() - '0';
        // Skipped characters still take a position, so the leading letter makes the first digit
        // even. B1234567 adds 2+2+6+4+1+6+5 = 26, giving 4.
        if ((i + 1) % 2 == 1) {
            suma += n;
        } else {
            // Adds the digits of the double: 7 gives 14, then 5.
            const int doble = 2 * n;
            suma += doble >= 10 ? 1 + doble - 10 : doble;
        }
    }
    return suma % 10 == 0 ? 0 : 10 - suma % 10;
}

QString LetraDni(qint64 numero)
{
    static const QString letras = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    // A negative remainder would index outside the table. 12345678 leaves 14, which is Z.
    if (numero < 0)
        return QString();
    return QString(letras.at(int(numero % 23)));
}

bool ValidaNifCif(const QString &texto)
{
    // The emptiness test comes first because at(0) and back() need a character.
    if (!texto.isEmpty() && !esCifra(texto.at(0)) && esCifra(texto.back()))
        return cifCorrecto(texto);
    // A number too long to be a NIF is not completed, so it cannot pass as valid.
    if (!texto.isEmpty() && esCifra(texto.at(0)) && cuentaCifras(texto) > 8)
        return false;
    Vnif &v = VnifGlobal();
    v.setNIF(texto);
    return v.Validar(texto) == texto;
}

QString LetraCatastral(const QString &texto)
{
    // 64 bits are needed: the top weight alone is 7^10 = 282475249, multiplied by up to 27.
    qint64 suma = 0;
    qint64 peso = 1;   // 7^(10 - k), from the last position backwards
    for (int k = 10; k >= 0; --k) {
        // Missing positions and unlisted characters, lower case included, count zero but still use
        // up their weight.
        int valor = 0;
        if (k < texto.size()) {
            const QChar c = texto.at(k);
            if (esCifra(c))
                valor = c.unicode() - '0';
            else if (const qsizetype p = kValoresCatastro.indexOf(c); p >= 0)
                valor = int(p) + 1;
        }
        suma += valor * peso;
        peso *= 7;
    }
    return kLetrasCatastro.at(suma % 23);
}

bool ValidaRefCatastral(const QString &referencia)
{
    try {
        const QString t = referencia.trimmed();
        if (t.isEmpty())
            return true;
        if (t.size() != 20 || referencia.size() < 20)
            return false;
        const QString a = referencia.mid(0, 7);
        const QString b = referencia.mid(7, 7);
        const QString n = referencia.mid(14, 4);
        const double num = Valor(n).aNumero();
        if (num < 0 || num > 9999)
            return false;
        // Each seven-character half is joined to the same property number and has its own control
        // letter, the first half's at index 18.
        return LetraCatastral(a + n) == referencia.mid(18, 1)
            && LetraCatastral(b + n) == referencia.mid(19, 1);
    } catch (...) {
        return false;
    }
}

}
