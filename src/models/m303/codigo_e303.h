#pragma once
// The electronic code of the filed 303 return written into the declarant record
// of a 340 file (the register books): the 340 writer leaves its positions 400 to
// 415 blank, and the agency's filing page asks for the code when it is missing.

#include <QString>

namespace CodE303 {

// The code as it goes into the record: trimmed, each character the code page
// cannot hold as "?" (an emoji counts as one character).
QString Normaliza(const QString &codigo);
// Whether the code has exactly 16 characters once normalised.
bool Valido(const QString &codigo);

// The temporary copy "c:\qvintow\340tmp.txt" of the family folder.
QString FicheroTemporal();

// Rewrites the 340 file with every line that begins with "1340" replaced by its
// first 399 characters, the code and 85 blanks; every other line as it was,
// each followed by CR LF. The file is first copied to the temporary copy, which
// is left in place. On failure (the code is not valid, the file cannot be
// copied, read or written) answers false with the reason in error, and the 340
// file keeps its content.
bool IntroduceCodigo(const QString &fichero, const QString &codigo, QString *error = nullptr);

}
