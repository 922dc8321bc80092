#pragma once
// The 347's parties carried forward from last year's statement, with the lease
// lines of their key-B parties, without amounts.

#include "import/opciones.h"

namespace Importa347 {

bool ImportaAnterior347(const OpcionesImportacion &o);

}
