#pragma once
// The SQL-error log: one line per error shown, appended to "<program>.log" in
// the folder "log" of the family folder, one line per error whatever the statement
// holds. Connection passwords never reach it.

#include <QDateTime>
#include <QString>

namespace RegistroErrores {

// The family folder: Rutas::CarpetaFamilia() unless another one is set here
// (an empty text goes back to it).
void EstableceCarpetaFamilia(const QString &carpeta);
QString CarpetaFamilia();
QString CarpetaLog();
QString FicheroLog(const QString &programa);

// Texts of the error window's labels.
QString TextoAplicacion(const QString &programa, const QString &ventana);
QString TextoError(qint32 numero);
QString TextoDescripcion(const QString &descripcion);

// A text on one line: backslash, line breaks and the control characters other
// than the tab written as escapes (\\, \n, \r, \uXXXX).
QString EscapaLinea(const QString &texto);
// The line: date and time, then the three captions and " Instrucción: " with the
// statement, passwords masked and each part through EscapaLinea.
QString Linea(const QDateTime &momento, const QString &lblApp, const QString &lblError,
              const QString &lblDescripcion, const QString &instruccion);

// Appends the line to the program's log, creating the folder (for the user only)
// and the file when missing; the file is left readable and writable by the user
// only. A failure is silent; returns whether the line was written.
bool Escribe(const QString &programa, const QString &lblApp, const QString &lblError,
             const QString &lblDescripcion, const QString &instruccion,
             const QDateTime &momento = QDateTime::currentDateTime());

}
