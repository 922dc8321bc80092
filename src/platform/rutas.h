#pragma once
// Windows locations onto this system: a drive path "C:\X\Y" becomes
// <root>/X/Y, where the root is a setting (the user's home folder by default).
// Folder and file names are matched without regard to letter case against what
// already exists, as the program has always used them.

#include <QByteArray>
#include <QString>

#include <functional>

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
// The bytes as the whole file, for the user only from its creation (0600), whatever
// the mask: written under a new name of its folder and renamed over the file once
// complete and on disk, so that the file is the earlier one or this one, never part of
// one, and never readable by others meanwhile. aMitad, when given, runs once half the
// bytes are written.
bool EscribePrivado(const QString &fichero, const QByteArray &bytes, const std::function<void()> &aMitad = {});
// The bytes added at the end of the file, which is created for the user only (0600);
// one that is there is left for the user only too. Nothing it holds is replaced.
bool AnadePrivado(const QString &fichero, const QByteArray &bytes);

}
