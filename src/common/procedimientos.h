#pragma once
// Stored procedures from the program's own scripts: the script of the data
// folder's "scrips" folders is registered in the catalog's procedure registry.

#include <QString>

namespace ComunI {

// Folder of the procedure scripts of an application: "scrips" (C), "scripsO" (O),
// "scripsI" (any other code, the empty one included).
QString CarpetaScripts(const QString &apli, const QString &carpetaDatos = QString());
// File of a procedure ("SP" + name → name + ".sql") or function (whole name + ".sql").
QString ArchivoScript(const QString &nombre);

// Makes sure the procedure or function exists in the connection's catalog, creating it
// from its script when missing or when recrear is set. False after its message.
// carpetaDatos: the installed data folder (empty: the program's own).
bool CreaProcedimiento(const QString &nombre, const QString &conn, bool recrear, const QString &apli,
                       const QString &carpetaDatos = QString());

}
