#pragma once
// The hand-over of the stored Basque 111 returns to the Biscay council's model-111
// program: the exporter (a Java class in the data folder) run under the Java
// runtime with the JDBC driver and the council's program on its class path, its
// error file, and the council's program opened on request.

#include "registry/modelo.h"

#include <QString>
#include <QStringList>

namespace Gen111PV {

// Where the outside pieces are: the Java runtime (an absolute path, key Java111PV
// of section Confi of kardo.ini; by default /usr/bin/java), and in the data folder
// the exporter's folder, the JDBC driver it needs (java/lib/sqljdbc4.jar) and its
// error file.
QString RutaJava();
QString RutaJdbc();
QString CarpetaExportador();
QString FicheroErrores();

// The exporter's arguments: class path (".", the exporter's folder, the council's
// program, the JDBC driver), class, the server's host and instance (NomServidor
// split at its first "\"), year, regime, company range, period kind and period,
// application, data folder, council folder (its "\" doubled).
QStringList ArgumentosExportador(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta);

// The export of the companies' returns of the period and kind; the council folder
// as the driver resolved it. Always false (nothing is stored or changed).
bool Inter111PV(long desde, long hasta, int periodo, const QString &mensu, const QString &carpeta);
// The listing driver's call.
int ListaFichero(PeticionListado &peticion);

}
