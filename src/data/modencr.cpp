/*
 * Scrambles and unscrambles texts by adding or subtracting the codes of a six-letter key, and
 * works out the names that identify a computer. Both directions run through one routine and the
 * same global key, so a text comes back only under the key that scrambled it. The computer's key
 * is its plain name where that fits, else a hash of the name or of an id, which is saved in the
 * settings file when the system offers neither.
 */
#include "data/modencr.h"

#include "data/ficini.h"
#include "data/valores_programa.h"
#include "platform/texto_ansi.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QUuid>

namespace {

QString g_clave = QString::fromLatin1(ModEncr::kClavePorDefecto);

QString desplaza(const QString &t, int signo)
{
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        // Line breaks pass unchanged but still use up a position, so the letters after them keep
        // the same key letters in both directions.
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            r.append(ch);
            continue;
        }
        // Position i+1 counted from 1 uses key letter ((i+1) mod 6) + 1.
        const int k = TextoAnsi::Codigo(g_clave.at((i + 1) % 6));
        const int c = TextoAnsi::Codigo(ch);
        // The remainder of a negative number is negative in C++: unscrambling code 5 with key code
        // 101 gives -96, and adding 256 brings it to 160.
        r.append(TextoAnsi::Caracter(((c + signo * k) % 256 + 256) % 256));
    }
    return r;
}

}

namespace ModEncr {

bool EstableceClave(const QString &clave)
{
    // The scrambler indexes the key modulo 6, so a shorter word would be read past its end.
    if (clave.size() != 6)
        return false;
    for (QChar c : clave)
        if (TextoAnsi::Caracter(TextoAnsi::Codigo(c)) != c)
            return false;
    g_clave = clave;
    return true;
}

QString Clave() { return g_clave; }

QString Encripta(const QString &texto) { return desplaza(texto, 1); }

qsizetype PosicionNoCifrable(const QString &texto)
{
    // A character outside windows-1252 would come back as "?".
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (TextoAnsi::Caracter(TextoAnsi::Codigo(texto.at(i))) != texto.at(i))
            return i;
    // This depends on the key in force: with "Tejado" the first place adds 101, so "¥" (165) gives
    // 266, which wraps to 10. Line breaks in the text itself are caught here too, as they are
    // copied.
    const QString e = desplaza(texto, 1);
    for (qsizetype i = 0; i < e.size(); ++i)
        if (e.at(i) == QLatin1Char('\r') || e.at(i) == QLatin1Char('\n'))
            return i;
    return -1;
}
QString Desencripta(const QString &texto) { return desplaza(texto, -1); }

QString NombreEquipo(qint16 indicador)
{
    QString nombre;
    if (indicador == 0) {
        nombre = QSysInfo::machineHostName();
    } else {
        nombre = qEnvironmentVariable("USER");
        if (nombre.isEmpty())
            nombre = qEnvironmentVariable("LOGNAME");
    }
    return QuitaNoAlfanumericos(nombre);
}

QString QuitaNoAlfanumericos(const QString &texto)
{
    QString r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            r.append(c);
    }
    return r;
}

QString ClaveEquipo(const QString &nombre, const QByteArray &idEquipo)
{
    const QString completo = nombre.trimmed().toUpper();
    const QString reducido = QuitaNoAlfanumericos(completo);
    if (!completo.isEmpty() && reducido == completo && reducido.size() < kLargoClaveEquipo)
        return reducido;
    // Exactly kLargoClaveEquipo long, where a name kept as it stands is shorter: the two
    // kinds never meet. The digits are the whole name's hash in base 36; without a name,
    // the hash of the computer's id (a name is never hashed with the zero before it).
    QByteArray origen = completo.toUtf8();
    // The random id differs at each call, so a caller that needs a stable key must supply an id.
    if (completo.isEmpty())
        origen = QByteArray(1, '\0') + (idEquipo.isEmpty() ? QUuid::createUuid().toByteArray() : idEquipo);
    QByteArray h = QCryptographicHash::hash(origen, QCryptographicHash::Sha1);
    // At most 15 characters of the name are kept, leaving 10 or more for the mark; "PC-1" gives
    // "PC1" and 22 digits.
    const QString prefijo = reducido.left(kLargoClaveEquipo - kMarcaMinima);
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString marca;
    while (prefijo.size() + marca.size() < kLargoClaveEquipo) {
        // Divides the hash, taken as one big number, by 36 in place: the remainder is the next
        // digit, lowest first, and the quotient stays in h for the next round. A remainder of at
        // most 35 keeps v at 9215 or less, so each quotient fits a byte. The 160 bits hold about
        // 31 digits, enough for the 25 needed at most.
        int resto = 0;
        for (qsizetype i = 0; i < h.size(); ++i) {
            const int v = resto * 256 + quint8(h.at(i));
            h[i] = char(v / 36);
            resto = v % 36;
        }
        marca.append(QLatin1Char(digitos[resto]));
    }
    return prefijo + marca;
}

QByteArray IdEquipoGuardado(const QString &ini)
{
    const QString guardado = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("IdEquipo"), ini).trimmed();
    if (!guardado.isEmpty())
        return guardado.toLatin1();
    const QString nuevo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The new id is handed out only once written, so the next start reads the same one.
    if (!FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("IdEquipo"), nuevo, ini))
        return QByteArray();
    return nuevo.toLatin1();
}

QString ClaveEquipo()
{
    const QString nombre = QSysInfo::machineHostName();
    QByteArray id = QSysInfo::machineUniqueId();
    if (nombre.trimmed().isEmpty() && id.isEmpty())
        id = IdEquipoGuardado(Mmain::IniKardo());
    return ClaveEquipo(nombre, id);
}

namespace {
QString &nombrePuesto()
{
    static QString n;
    return n;
}
}

QString NombrePuesto() { return nombrePuesto(); }
void EstableceNombrePuesto(const QString &nombre) { nombrePuesto() = nombre.trimmed(); }

}
