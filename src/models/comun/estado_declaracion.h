#pragma once
// The state ("list": "G" generated, "L" listed, "T" AEAT file written) and the
// lock ("Bloqueo" "S") of stored returns, keyed by the whole return: a change
// never reaches the return of the other period kind with the same number.

#include "models/comun/clave_declaracion.h"

#include <QString>

namespace EstadoDeclaracion {

// Sets the state of the returns of the key in the model's table; the rows changed.
// A failed statement takes the SQL-error path and throws ErrorSql.
int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado);
// Sets ("S") or clears ("N") the lock; the rows changed.
int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado);

}
