#pragma once
// Tax-identifier and cadastral-reference checks.

#include <QString>

class Vnif;

// The one completion instance shared by the whole run; created on first use.
Vnif &VnifGlobal();

namespace Mutilidades {

// Valid NIF, NIE or CIF. A company identifier that ends with a digit is checked
// by its control digit; anything else must come back unchanged from the NIF
// completion. The empty text and identifiers ending with a letter that do not
// begin with a digit or an NIE letter are not checked (valid).
bool ValidaNifCif(const QString &texto);

// A 20-character cadastral reference with both control letters right; the
// empty reference is valid too.
bool ValidaRefCatastral(const QString &referencia);

// Control letter of 11 characters (7 of the parcel, 4 of the property number).
QString LetraCatastral(const QString &texto);

// One of the letters that open an NIE or a special NIF: X, Y, Z, K, L, M.
bool EsLetraNie(const QString &texto);

// Check digit (0 to 9) of a company identifier's body, its control character
// left out: positions counted from 1, non-digits skipped but counted.
int DigitoControlCif(const QString &cuerpo);
// Control letter of a DNI or NIE number; empty for a negative number, which has none.
QString LetraDni(qint64 numero);

}
