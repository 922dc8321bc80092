#pragma once
// What one statement may carry on each engine.

#include <QString>

namespace ModSQL {

// The most values one statement may bind on the connection's engine: 65535 on
// PostgreSQL; on SQLite the linked library's (the MAX_VARIABLE_NUMBER it was built
// with, else its version's default: 32766 from 3.32.0, 999 before), asked once.
int MaximoParametros(const QString &conn);

// The values a statement of many rows should bind at most: the engine's limit on
// PostgreSQL; on SQLite 999 at most, as the driver names each "?" (":0", ":1" ...) and
// the engine looks each name up among those before it, so that a statement's parse
// grows with the square of its values (some 5 ms for 1,000 values, 60 ms for 4,000,
// 1 s for 16,000), past the cost of more statements of fewer rows.
int ValoresPorSentencia(const QString &conn);

}
