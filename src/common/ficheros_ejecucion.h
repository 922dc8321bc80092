#pragma once
// Run files: lines appended to text files in the ANSI code page (CR LF each), and
// the result list of an AEAT-file run, "C:\QVINTOW\RELACION.TXT". A file that
// cannot be written throws QvaRCom::ErrorFichero to the calling run.

#include <QString>

namespace ComunI {

// Appends the line, creating the file.
void AnadeLinea(const QString &ruta, const QString &linea);
// The result list of the run.
QString FicheroRelacion();
void AnadeRelacion(const QString &linea);

}
