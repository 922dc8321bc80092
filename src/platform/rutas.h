#pragma once
// Windows locations onto this system: a drive path "C:\X\Y" becomes
// <root>/X/Y, where the root is a setting (the user's home folder by default).
// Folder and file names are matched without regard to letter case against what
// already exists, as the program has always used them.

#include <QString>

namespace Rutas {

void EstableceRaiz(const QString &raiz);   // empty text: back to the home folder
QString Raiz();

// Local path of a Windows path; relative and local paths keep their form, with
// '\' turned into '/'.
QString Mapea(const QString &ruta);

// The family's folder, "c:\qvintow".
QString CarpetaFamilia();

// A file name made from data: characters a file name cannot hold become '_';
// never empty, ".", ".." nor longer than the system allows.
QString NombreSeguro(const QString &texto);
// The file of that name inside the folder.
QString Dentro(const QString &carpeta, const QString &nombre);

// The files and folders the program creates from now on are the user's only
// (0600 and 0700): they hold the companies' tax data and the settings.
void ArchivosSoloUsuario();
// Creates the folder when missing and leaves it for the user only (0700).
bool CarpetaPrivada(const QString &carpeta);
// A file for the user only (0600).
bool FicheroPrivado(const QString &fichero);

}
