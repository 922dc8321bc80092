#pragma once
// The program's own installed data folder: update scripts, procedure scripts
// and report templates. Only files inside it are ever run or opened as such.

#include <QString>

namespace DatosPrograma {

// The installed data folder: the one set at start-up, else "data" beside the
// executable, else the source tree's data folder.
QString Carpeta();
void EstableceCarpeta(const QString &carpeta);   // empty text: back to the default

// Canonical path of a file when it lies inside the folder (symbolic links
// resolved); the empty text otherwise or when it does not exist.
QString DentroDe(const QString &carpeta, const QString &archivo);

}
