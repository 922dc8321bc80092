#pragma once
// The filing of the generated 340 files of a company range and month: each file's
// declarant record is given the electronic code of the company's 303 of the month
// when it lacks one (the user is asked, and types it in the code window), the stored
// 340 goes to state "T" and locked, and the file goes into the run's result list,
// from which the files are sent.

#include "registry/modelo.h"

#include <QString>

namespace Gen340 {

// The descriptor's file writer: desdeEmpresa to hastaEmpresa (0 to 0: the companies
// marked for this computer), periodo the month, mensu the kind. 0 when the filing
// folder is not available, 1 otherwise (also when no stored 340 matched). fichero
// receives the last file listed.
int GeneraFichero340(PeticionListado &peticion);

// The 16 characters of positions 400-415 of a declarant record, trimmed, are a code.
bool TieneCodigoE303(const QString &registro);

}
