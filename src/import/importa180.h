#pragma once
// The 180's landlords carried forward from last year's statement or read from
// last year's AEAT file, without amounts.

#include "import/opciones.h"

#include <QString>

namespace Importa180 {

// Last year's rows of the company (arrears and the placeholder row left out).
bool ImportaAnterior180(const OpcionesImportacion &o);

// Last year's file (declarant record "1180", last year, CifE): its party records
// accrued in that year. The whole file is read before anything is written.
bool ImportaFichero180(const OpcionesImportacion &o);

// The cadastral reference of a party record (positions 115-134, untrimmed); a
// reference the register does not hold is added with the record's address.
QString CopiaReferenciaCatastral(const QString &linea);

}
