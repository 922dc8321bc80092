#pragma once
// The 347 AEAT file: one file per company with its type-1 record, a "D" record per
// declared party row and an "I" record per lease line (500 characters, CR LF,
// windows-1252), from the layout tables below; in listing mode the cover line in
// "CARAT.TXT"; in AEAT-file mode the result list, state "T" and the lock.

#include "data/recordset.h"
#include "models/comun/fichero_aeat.h"
#include "registry/modelo.h"

#include <QString>
#include <QStringList>

namespace Gen347 {

// The run from the listing and file driver's request (options "Complementaria": the
// declaration type letter, "Justificante": the previous declaration number).
bool GeneraFichero347(PeticionListado &peticion);
bool GeneraFichero347(long desde, long hasta, const QString &tipoDeclaracion, const QString &anterior, const QString &modo,
                      const QDate &fechaPresentacion, QString &fichero);

// One company's records, in the order they are written.
QStringList EscribeRegistros347(long empresa, const Recordset &declarante, const QString &tipoDeclaracion,
                                const QString &anterior);
// The cover line of the listing mode.
QString LineaCaratula(const Recordset &declarante, const QDate &fechaPresentacion);

const FicheroAeat::Diseno &DisenoTipo1();
const FicheroAeat::Diseno &DisenoDeclarado();
const FicheroAeat::Diseno &DisenoInmueble();
const FicheroAeat::Diseno &DisenoCaratula();

}
