/*
 * Stamps a 16-character code into the "1340" lines of a 340 file. The code is normalised and
 * checked before any file is touched, then the file is read whole and its bytes are copied to the
 * temporary file. Only after that copy succeeds is the text decoded, rebuilt line by line and
 * written over the original.
 */
#include "models/m303/codigo_e303.h"
#include "models/comun/fichero_aeat.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"

#include <QDir>
#include <QFile>

namespace CodE303 {

namespace {
// The three widths make a 500-character record: 399 kept, 16 of code, 85 blanks.
constexpr int kAntes = 399;
constexpr int kLongitud = 16;
constexpr int kBlancos = 85;

bool falla(QString *error, const QString &texto)
{
    if (error)
        *error = texto;
    return false;
}
}

QString Normaliza(const QString &codigo)
{
    const QString t = codigo.trimmed();
    QString r;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A surrogate pair is one character to the user, so both halves yield a single "?" and the
        // extra increment skips the second.
        if (c.isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            r += QLatin1Char('?');
            ++i;
        } else if (c.isSurrogate() || (c != QLatin1Char('?') && TextoAnsi::Codigo(c) == '?')) {
            r += QLatin1Char('?');
        } else {
            r += c;
        }
    }
    return r;
}

bool Valido(const QString &codigo) { return Normaliza(codigo).size() == kLongitud; }

QString FicheroTemporal() { return QDir(Rutas::CarpetaFamilia()).filePath(QStringLiteral("340tmp.txt")); }

bool IntroduceCodigo(const QString &fichero, const QString &codigo, QString *error)
{
    const QString c = Normaliza(codigo);
    // Measured after normalising: 15 letters and an emoji are 17 UTF-16 units but 16 characters
    // here, so they pass.
    if (c.size() != kLongitud)
        return falla(error, QStringLiteral("Código electrónico del 303 Incorrecto"));
    QFile origen(fichero);
    if (!origen.open(QIODevice::ReadOnly))
        return falla(error, QStringLiteral("No se puede leer el fichero del modelo 340: ") + fichero);
    const QByteArray bytes = origen.readAll();
    origen.close();

    // The copy of the file as it was.
    const QString tmp = FicheroTemporal();
    if (!FicheroAeat::EscribeFichero(tmp, bytes))
        return falla(error, QStringLiteral("No se puede crear la copia temporal ") + tmp);

    QString texto = TextoAnsi::Decodifica(bytes);
    // CR LF must go first; otherwise the lone CR replacement would turn each pair into two line
    // ends.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lineas = texto.split(QLatin1Char('\n'));
    // A final line end leaves an empty last piece ("A\nB\n" gives "A", "B", ""); kept, it would
    // add a blank line on each run.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    QString salida;
    for (const QString &l : std::as_const(lineas)) {
        if (l.startsWith(QLatin1String("1340")))
            salida += l.left(kAntes) + c + QString(kBlancos, QLatin1Char(' '));
        else
            salida += l;
        salida += QStringLiteral("\r\n");
    }

    // Written whole or not at all: a failure leaves the file as it was.
    if (!FicheroAeat::EscribeFichero(fichero, TextoAnsi::Codifica(salida)))
        return falla(error, QStringLiteral("No se puede escribir el fichero del modelo 340: ") + fichero);
    return true;
}

}
