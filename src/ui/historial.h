#pragma once
// The statement of the history viewer: the history rows of one return (model,
// company, fiscal year, application, period) or the journal history of the
// model, company and year.

#include "data/modsql.h"

#include <QString>

namespace Historial {

// The values go as bound parameters; the rows of one second are ordered as written
// on the engine of the connection `conn` the statement runs on.
ModSQL::Sentencia SqlHistorial(const QString &modelo, int emp, int ano, const QString &apli, int per, bool delDiario,
                               const QString &conn);

}
