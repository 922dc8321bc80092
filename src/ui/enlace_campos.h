#pragma once
// Statement pieces of the bound-control routines: which column a control binds
// for a table, and one field appended to an INSERT or UPDATE being built.

#include "data/modsql.h"
#include "data/valor.h"

#include <QList>
#include <QString>

// One extra field of a save: the key columns no control shows.
struct CampoExtra {
    QString nombre;   // empty: skipped
    QString tipo;     // "C", "N" or "D"
    Valor valor;
};

namespace ModSQL {

// The field a control binds for the table (its part after the last "."), from the
// control's comma-separated table and field lists; empty when none.
QString CampoDeTabla(const QString &tabla, const QString &tablas, const QString &campos,
                     bool soloPrimero);
// True when the list's first table is the table (letter case ignored).
bool EsPrimeraTabla(const QString &tabla, const QString &tablas);
// Appends one field: to the column text for an insert ("campo,"), to the value
// text for an update ("campo = "); then a "?" and "," to the value text, and the
// value to the bound parameters. D: a date, the zero date (1900-01-01) for an
// empty or invalid one; C: the text; N: a number, from a number or a text that
// reads as one (a decimal comma or point); anything else throws ErrorTipo, so no
// statement is built. The field must be an identifier (ErrorArgumento otherwise).
void AnadeCampoSql(const QString &campo, const QString &tipo, const Valor &valor, bool insertar,
                   QString &valores, QString &columnas, Parametros &parametros);

}

namespace ModCtrl {

// A bound value collected from a control, in the form's order.
struct CampoControl {
    QString campo;
    QString tipo;
    Valor valor;
};

// The whole statement of a save with its bound values: "INSERT INTO t (a,b)
// VALUES (?,?)" or "UPDATE t SET a = ?,b = ? Where cond", the condition's own
// values (parametrosCondicion, for its "?") after those of the fields. At most
// 255 extra fields; a save with nothing to write, or a table that is not an
// identifier, throws ErrorArgumento; a number field holding no number throws
// ErrorTipo.
ModSQL::Sentencia SentenciaGrabacion(const QString &tabla, bool insertar, const QList<CampoControl> &controles,
                                     const QList<CampoExtra> &extras, const QString &condicion,
                                     const ModSQL::Parametros &parametrosCondicion = {});

// Stored code length of a combo box from its Tag: a number n; "T" the whole item
// (99); anything else 1.
int LongitudCombo(const QString &tag);

}
