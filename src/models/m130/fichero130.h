#pragma once
// The 130 AEAT file: one tagged frame of 946 characters per taxpayer and quarter,
// the sum of all his 130 rows (his companies and his shares of entities), written
// as an AEAT file ("I"), a paper listing ("L") or a draft ("B"). A file or a
// listing moves exactly the rows of the taxpayers it wrote to "T" or "L" and locks
// them, records the history and rebuilds their quarter totals; a draft changes
// nothing stored. A taxpayer that cannot be written (a company that must file
// without its row, a company the user may not use, no declarant data, differing
// housing options, a file that cannot be written) is told and left as he was.

#include "models/comun/pagos_fraccionados.h"

#include <QString>

class Cls130;

namespace Gen130 {

struct OpcionesFichero130 : PagosFraccionados::OpcionesFichero {
    QString cifEmpresa, cifComunero;   // one row of the first company (drafts)
};
// False when the filing folder is missing or nothing is marked in marked mode.
bool GeneraFichero130(const OpcionesFichero130 &o, QString &fichero, int *escritos = nullptr);
// The listing and file driver's hook: the run dialog's values.
int GeneraFichero130(PeticionListado &p);

// The frame of a loaded return, with its declarant block (positions 14 to 108 of page 01).
QString Trama130(const Cls130 &r, const QString &declarante, const OpcionesFichero130 &o, const QString &iban);

// Every company that must file the taxpayer's 130 in the quarter has its row; else says which do not.
bool CompruebaEmpresasNif(const QString &nif, int trimestre);

}
