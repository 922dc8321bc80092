#pragma once
// The 190's declared perceptors carried forward from last year's statement.

#include "import/opciones.h"

namespace Importa190 {

// Last year's rows of the company (keys B, C and D and arrears of earlier years
// left out) as new rows of the fiscal year without amounts, numbered from 1.
// False when last year holds nothing to carry, or when a save failed (then the
// message says how many rows were saved).
bool ImportaAnterior190(const OpcionesImportacion &o);

// Last year's AEAT file of the company (declarant record "1190", last year, CifE):
// the perceptor records without accrual year, as for the carry-forward, without
// amounts. The whole file is read before the first row is saved: a malformed
// record stops the import with nothing written, naming its line.
bool ImportaFichero190(const OpcionesImportacion &o);

// This year's AEAT file of the company: every perceptor record with its amounts,
// added to the stored rows with codes after the company's highest of the year.
// Refused when the certificates have been generated.
bool ImportaFichero190Actual(const OpcionesImportacion &o);

}
