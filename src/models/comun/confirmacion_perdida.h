#pragma once
// A company's transaction (its generation, the marking of its file) that the server lost
// under it, undone by the data layer or committed with its answer lost: what it did, found
// from its mark (ModSQL::Transaccion::marca) once the server answers, and what the user
// chose in the box of the loss.

#include "data/errorsql.h"

#include <QString>

namespace ComunMod {

enum class TrasPerdida {
    Aplicada,     // the commit was applied: the work is done, nothing is said
    Reintentar,   // undone; the user tries it again
    Cancelada,    // undone; the user does not try again
    Incierta,     // the user does not try again and the server still does not say what it did
};

// After a marked transaction of conn threw e, a server lost (or its disk on SQLite) and the
// transaction ended: the box of the loss (once) unless the mark shows the commit applied;
// Reintentar asks the server again before the work is tried again.
TrasPerdida ResuelvePerdida(const ErrorSql &e, const QString &conn);

}
