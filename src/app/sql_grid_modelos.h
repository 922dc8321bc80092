#pragma once
// The query of the main window's return grid, per model: one row per stored
// return of the fiscal year and application, with the company's name from the
// address directory, the lock and state, and the model's own columns; the
// companies the user may not use are left out, and in one-company mode only the
// handed-over company (and period) is shown.

#include <QString>

namespace SqlGridModelos {

// sort: -1 the default order, 0..2 the clicked column (company, name, NIF).
// ascendente: direction of a clicked column for the periodic returns (the
// caller flips it before each click); the other models always sort ascending.
QString Sql(const QString &modelo, int orden = -1, bool ascendente = true);

// Main table of the model in the program's catalog ("Mod303").
QString Tabla(const QString &modelo);

}
