#pragma once
// Company permissions of the family catalog's table permisos: the companies each
// user may not use, per application (and, for payroll, per regime). The
// administrator user is not restricted.

#include <QString>

namespace ComunI {

// Whether the current user may use the company (its code as text, three digits
// with leading zeros for payroll). A barred company shows "No tiene acceso a la
// empresa: " with the code and answers false. Checked for every application:
// payroll by user, application and regime; the others by user, application and
// deneg = 1, as the filter does. A failing query takes the SQL-error path.
bool TieneAcceso(const QString &empresa);

// The condition to append to a query so that it leaves out (negar) or keeps only
// (not negar) the barred companies; empty for the administrator user. columna is
// program text: an identifier or catalog-less qualified identifier (emp,
// mod130.emp); anything else throws ErrorArgumento.
QString FiltroPermisos(const QString &columna, bool hayWhere, bool negar);

}
