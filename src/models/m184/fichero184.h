#pragma once
// The 184 AEAT file: per declarant NIF one file of 500-character records (CR LF),
// the type-1 record of the entity, its income records ("E", key A lines merged)
// and its member records ("S", one per member and key with an amount, one per
// property share for real-estate income). Listing mode writes the same records
// with support "P" and the cover record in CARAT.TXT, and changes no state.

#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>
#include <QStringList>

namespace Mod184 {

// The run of the driver: 0 when no company is selected or a file could not be written
// (said to the user), else the number of files written.
int GeneraFichero184(PeticionListado &peticion);

// The records of one company's return: type 1, then income and member records.
// Members with real-estate income but no property share are named in incidencias.
QStringList Registros(long emp, const QString &nifDeclarante, const QString &nombre, const QString &soporte,
                      const QString &tipo, const QString &anterior, QStringList &incidencias);
QString SubClaveFichero(const QString &subclave);

// What would leave the stored return of a company incomplete, one CR LF ended line
// each: a turnover of 0 on the entity line (gravedad then 0, else 2), amounts never
// shared among the members, let properties without days let. sinSaltos false: a
// text that is not empty comes between two line breaks.
QString ValidaModelo(long emp, quint8 &gravedad, bool sinSaltos);

}
