#pragma once

#include <QString>

namespace ComunI {
// The text trimmed, padded in front with zeros to the length and cut to its last
// characters: (" 7 ", 3) "007", ("1234", 3) "234".
QString RellenaCeros(const QString &texto, int longitud);
}
