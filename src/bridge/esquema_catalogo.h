#pragma once
// Looks at and completes the columns of a sibling program's table, the same way on
// both engines: PostgreSQL through information_schema of the catalog's schema,
// SQLite through the declared column types of the catalog's own file (also where a
// transaction attached it beside others). Statements go through ModSQL with the
// SQL-error window.

#include <QString>

namespace EsquemaCatalogo {

struct InfoColumna {
    bool existe = false;
    QString tipo;        // upper case: "VARCHAR", "INTEGER", "DOUBLE PRECISION", "DATE" ...
    int longitud = -1;   // maximum length of a text column; -1 when it has none
};

InfoColumna Describe(const QString &conn, const QString &tabla, const QString &columna);

// Adds the column when the table lacks it; true when this call added it.
bool AnadeColumna(const QString &conn, const QString &tabla, const QString &columna, const QString &tipo);

// Widens a text column to the maximum length (a column of another type becomes text
// of that length); a text column as wide or wider, or without a limit, is never
// narrowed. True when it changed.
// SQLite does not enforce declared lengths, so there nothing needs to change.
bool CambiaLongitud(const QString &conn, const QString &tabla, const QString &columna, int longitud);

// Makes a column a whole number (INTEGER) unless it is one; true when it changed.
// On SQLite every whole-number type is one already.
bool CambiaAEntero(const QString &conn, const QString &tabla, const QString &columna);

}
