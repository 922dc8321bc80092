#pragma once
// The filing folder that every AEAT-file writer checks before it writes
// anything, and the documents folder of a company where the receipts of its
// filings are kept. Paths are in the Windows form of the settings ("C:\AEAT")
// or local; both are mapped onto this system.

#include <QString>

namespace ComunI {

// The folder of "RutaInter" (section Confi of the family's IniQva.ini) exists or
// has just been created: true. With none configured the user is told that
// "C:\AEAT" is used; that folder and the per-year sub-folders ("CarSep" "S")
// are written into the settings and kept in memory. A configured folder that is
// missing is created after the question; false when the user says no, and false
// (with a message) when it cannot be created. The writer then writes nothing.
bool CompruebaCarpetaPresentacion();

// Creates the folder and every missing folder above it; true when it exists
// afterwards. A path that names no absolute folder creates nothing.
bool CreaCarpeta(const QString &ruta);

}

namespace ModComGesDoc {

// base + "\QvDoc\" + code + "\" + code (deep) or base + "\QvDoc\" + code,
// each created when missing (the deep one always). The code (the company's NIF)
// is reduced to the characters a folder name can hold. Empty when the base does
// not exist or a folder cannot be made.
QString CarpetaDocumentos(const QString &base, const QString &codigo, bool profunda);

}
