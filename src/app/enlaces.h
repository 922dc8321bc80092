#pragma once
// The calls of start-up and the main window into other subsystems, in one
// place: the database updates, the company-permission filter and the sample
// builder of the sibling catalogs.

#include <QString>

namespace Enlaces {

// This program's database updates (repeat all: run every script again).
void ActualizaBdModelos(bool repetirTodas);
// Re-creates and runs the catalog-repair procedures, then repeats every update.
void EjecutaScriptsModelos();
// Condition that leaves out the companies the user may not use (empty for the
// administrator user); the column is the company column of the query.
QString FiltroPermisos(const QString &columna, bool hayWhere, bool negado);
// Sibling catalogs with sample companies on the server of connServidor.
void ConstruyeMuestra(const QString &connServidor);

}
