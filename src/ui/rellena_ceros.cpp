/*
 * Puts longitud zeros before the trimmed text and keeps the last longitud characters, which pads
 * and cuts in one step.
 */
#include "ui/rellena_ceros.h"

namespace ComunI {

QString RellenaCeros(const QString &texto, int longitud)
{
    if (longitud <= 0)
        return QString();
    const QString s = QString(longitud, QLatin1Char('0')) + texto.trimmed();
    return s.right(longitud);
}

}
