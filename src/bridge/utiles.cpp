/*
 * Prepares what the bridge puts into its SQL: a company's catalog name passed through
 * IdentificadorSeguro, texts that bind as empty rather than Null, and numbers read from loose
 * text.
 */
#include "bridge/utiles.h"

#include "data/conexion.h"

namespace Puente {

QString CatalogoDiario(bool kex, long empresa)
{
    return IdentificadorSeguro((kex ? QStringLiteral("qvkex") : QStringLiteral("qvcon")) + QString::number(empresa));
}

QVariant Texto(const QString &s)
{
    return s.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(s);
}

double Val(const QString &texto)
{
    QString n;
    bool punto = false, digitos = false;
    for (QChar c : texto) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && n.isEmpty()) {
            n += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            n += c;
            digitos = true;
        } else if (c == QLatin1Char('.') && !punto) {
            n += c;
            punto = true;
        } else {
            break;
        }
    }
    // Blanks are dropped even between digits, so "1 234.5x" gives 1234.5; a comma or a second
    // point ends the number.
    return digitos ? n.toDouble() : 0.0;
}

}
