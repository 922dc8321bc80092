#pragma once
// An operator of another member state in the informative statements (347, 349):
// its number as the records carry it (without the prefix of its country) and its
// identity, the same whichever way its number was typed. The stored lines keep
// what was typed.

#include <QString>

namespace OperadorUe {

// The country as the VAT number's prefix: upper case, Greece "EL" (also stored as "GR").
QString PaisIva(const QString &pais);

// The country of residence (the country-code list's): Greece "GR" (also typed "EL");
// any other as stored.
QString PaisResidencia(const QString &pais);

// The number without blanks around it and without its country prefix when it
// starts with the two letters of its country (Greece: "EL" or "GR", under either).
QString NifSinPrefijoPais(const QString &pais, const QString &nif);

// Country and number without prefix, in upper case: two lines of one operator
// give the same text ("FR40303265045" and "40303265045" under "FR"; "el094014250"
// under "GR", "094014250" and "GR094014250" under "EL").
QString Identidad(const QString &pais, const QString &nif);

}
