#pragma once
// The 190's declared perceptors carried forward from last year's statement.

#include "import/opciones.h"

namespace Importa190 {

// Last year's rows of the company (keys B, C and D and arrears of earlier years
// left out) as new rows of the fiscal year without amounts, numbered from 1.
// False when last year holds nothing to carry, or when a save failed (then the
// message says how many rows were saved).
bool ImportaAnterior190(const OpcionesImportacion &o);

}
