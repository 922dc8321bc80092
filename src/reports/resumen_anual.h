#pragma once
// The annual summary of an informative statement (180, 190, 193, 347) for a
// company range: the whole statement or one key, by NIF or by name, from the
// model's own registered procedure, run with seven text values.

#include "data/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace ResumenAnual {

// " .-Todas las claves" and then the model's keys.
QStringList Claves(const QString &modelo);
// The procedure (prefix + model: "SPLstRes14180"), its template ("lc14180S.rpt")
// and the zero-based columns the query viewer totals.
QString Procedimiento(const QString &modelo);
QString Plantilla(const QString &modelo);
QString ColumnasSuma(const QString &modelo);

// The seven values in order: first and last company (blank: 1 and 9999), the key
// (first character of the entry chosen), the fiscal year, the application, the
// regime ("G" for the accounting and Kex programs) and the order ("1" NIF, "2" name).
QStringList Valores(const QString &empIni, const QString &empFin, const QString &clave, const QString &orden);
// The same by name, as the procedure reads them.
QVariantMap ParametrosNombrados(const QStringList &valores);
// The typed report parameters 1 to 7 (texts); the named formulas emptied.
void ParametrosInforme(const QStringList &valores);

// Registers the procedure again from its script and runs it. False when the script
// is missing or could not be registered (said by the registration).
bool Ejecuta(const QString &modelo, const QStringList &valores, Recordset &rs);

}
