#pragma once
// The hand-over of the stored Basque 111 returns to the Biscay council's model-111
// program: the exporter (a Java class in the data folder) run under the Java
// runtime with the JDBC driver and the council's program on its class path, its
// error file, and the council's program opened on request.

#include "models/modelo.h"

#include <QString>
#include <QStringList>

namespace Gen111PV {

// Where the outside pieces are: the Java runtime and the JDBC driver (absolute
// paths, keys Java111PV and Jdbc111PV of section Confi of kardo.ini; by default
// those of the Debian packages for the engine in use), the exporter's folder and
// its error file in the data folder.
QString RutaJava();
QString RutaJdbc();
QString CarpetaExportador();
QString FicheroErrores();

// The exporter's arguments: class path, class, our connection's host and
// database, year, regime, company range, period kind and period, application,
// data folder, council folder (its "\" doubled).
QStringList ArgumentosExportador(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta);

// The export of the companies' returns of the period and kind; the council folder
// as the driver resolved it. Always false (nothing is stored or changed).
bool Inter111PV(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta);
// The listing driver's call.
int ListaFichero(PeticionListado &peticion);

}
