#pragma once
// The 193's perceptors carried forward from last year's statement or read from
// last year's AEAT file, without amounts.

#include "import/opciones.h"

namespace Importa193 {

// Last year's rows of the company (arrears and the placeholder row left out).
bool ImportaAnterior193(const OpcionesImportacion &o);

// Last year's file (declarant record "1193", last year, CifE): its perceptor
// records accrued in that year, read whole before the first row is saved.
bool ImportaFichero193(const OpcionesImportacion &o);

}
