#pragma once
// Stored procedures and functions from the program's own scripts: the script of
// the installed data folder's "scrips" folders is registered in the procedure
// registry of the catalog it belongs to (the connection given), and "EXEC name"
// runs it (data/modsql.h, RegistroProcedimientos). A name that begins with "SP"
// (any letter case) is a procedure, any other a function, so one name never
// stands for both kinds. Listings whose statement depends on the user's
// choices run that statement with bound values instead of writing a script.

#include <QString>

namespace ComunI {

// Folder of the procedure scripts of an application: "scrips" (C), "scripsO" (O),
// "scripsI" (any other code, the empty one included).
QString CarpetaScripts(const QString &apli, const QString &carpetaDatos = QString());
// File of a procedure ("SP" + name → name + ".sql") or function (whole name + ".sql").
QString ArchivoScript(const QString &nombre);

// True when the object exists in the connection's catalog when the routine returns.
// The script must exist ("NO existe el Scrip: ..." otherwise, even when the object
// is registered); with recrear the object is registered again from it, without it
// an existing object stays. A missing object is created, and then *creado (the
// caller's re-create flag) is set. A script that could not be registered gives
// "NO se generó el Procedimiento: ...". The script is read as windows-1252.
// carpetaDatos: the installed data folder (empty: the program's own). *registrado
// (when given) gets the text the catalog holds when the routine knows it: the
// script's when it registered it or found it registered from the same script, the
// registered one when not asked to re-create; a null text otherwise.
bool CreaProcedimiento(const QString &nombre, const QString &conn, bool recrear, const QString &apli,
                       const QString &carpetaDatos = QString(), bool *creado = nullptr,
                       QString *registrado = nullptr);
// The MD5 (hexadecimal, lower case) of the script's text as CreaProcedimiento would
// register it, in UTF-8: what PostgreSQL's md5() of the registered text gives when it is
// that script's (a caller that read it so needs no CreaProcedimiento). Empty when the
// script is missing or unreadable.
QString HuellaScript(const QString &nombre, const QString &apli, const QString &carpetaDatos = QString());

}
