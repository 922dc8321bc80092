#pragma once
// SQL fragments that the obligations engine and the status listings share: the
// company and address-book joins of the current application, the name
// expressions, the permission condition, the typed company range and the
// presenter's data. Values travel as bound parameters (bridge/sentencia.h);
// what these routines paste into the text is program text only.

#include "bridge/sentencia.h"

#include <QSet>
#include <QString>

namespace SqlCatalogo {

// The payroll catalog of the fiscal year ("nomina21").
QString CatalogoNomina();
// The source program's company table with its catalog ("zavoruzadi.empconta",
// "nomina21.empresas").
QString TablaEmpresas(const QString &apli);

// The company table of the application joined to a return table: on company and
// application (accounting, Kex) or on the company code as a number and the
// regime (payroll). Alias "empconta" or "empresas".
QString JoinEmpresas(const QString &tabla, const QString &apli);
// The return's address-book entry (alias "dircon").
QString JoinDircon(const QString &tabla);
// The company's branches of activity of the return's year (alias "ramas").
QString JoinRamas(const QString &tabla);

// First surname, second surname and name joined by single blanks (a missing part
// counts as empty); prefijo qualifies the columns.
QString NombreJunto(const QString &prefijo = QString());
// The trimmed first surname, then the second surname and the name each after a
// blank when not empty.
QString NombreRecortado(const QString &prefijo = QString());
// The first three letters of the first surname and a blank for a natural person.
QString Anagrama(const QString &prefijo = QString());
// A whole number as two digits ("03").
QString DosCifras(const QString &expr);
// The last n characters, and the first n, of a text column.
QString Derecha(const QString &expr, int n);
QString Izquierda(const QString &expr, int n);

// " AND <column> NOT IN (companies the user may not use)", empty for the administrator user.
QString Permisos(const QString &columna);

// A company typed into a range box: blank gives the default, digits give their
// number; anything else is refused.
bool LeeEmpresa(const QString &texto, long porDefecto, long &empresa);

// Lower-case names of a table's columns ("catalog.table" names another
// catalog); empty when the table does not exist. Kept until Olvida.
QSet<QString> Columnas(const QString &tabla, const QString &conn);
bool TieneColumna(const QString &tabla, const QString &columna, const QString &conn);
// "table.column" of the first of the tables that is there and lacks the column, when
// none of them has it; empty when one has it or none is there (a table that is not
// there is missing itself, not its column).
QString ColumnaQueFalta(const QStringList &tablas, const QString &columna, const QString &conn);
void OlvidaColumnas();
// The expression with every box read as 0 when Null, and as 0 when the table
// lacks it (a model's boxes not yet in its table).
QString ConColumnas(const QString &expresion, const QString &tabla, const QString &conn);

struct Presentador {
    QString nombre;
    QString telefono;
};
// NomPres and TelPres of the kardo.ini of the program folder; in development
// mode of the source program's folder (the payroll's for payroll parts).
Presentador PresentadorPrograma(bool nomina);
// NomPres and TelPres of the family folder's kardo.ini.
Presentador PresentadorFamilia();
// ", <name> AS NomPres, <phone> AS TelPres" with both values bound.
void ColumnasPresentador(Sentencia &s, const Presentador &p);

}
