#pragma once
// The start-up module: the start-up sequence with the windows it opens, the
// reading of the settings, the server text and its connection strings, the
// database login, and the company-table names. The program-wide values it sets
// live in the core (data/valores_programa.h), below every subsystem, with the
// yearly logs and the version text (data/registros_anuales.h).

#include "data/registros_anuales.h"
#include "data/valores_programa.h"

#include <QString>
#include <functional>

namespace Mmain {
QString LoginBd();
QString ClaveBd();
// Writes both; false when the file could not be written.
bool GrabaCredenciales(const QString &login, const QString &clave);

// --- Server text ----------------------------------------------------------
// The server setting names the engine and where the data are:
//   "SQLite:<data folder>"  or  "PostgreSQL:<host>[:<port>][/<database>]".
// A text without the engine names a PostgreSQL host, or an SQLite folder when
// it is an existing folder.
struct Servidor {
    bool valido = false;
    bool sqlite = true;
    QString carpeta;                 // SQLite
    QString host;                    // PostgreSQL
    int puerto = 5432;
    QString baseDatos = QStringLiteral("kardo");
};
Servidor AnalizaServidor(const QString &nomServidor);
QString TextoServidor(const Servidor &s);
QString ServidorSqlite(const QString &carpeta);
// Connection string of a catalog of the server (empty catalog: none).
QString CadenaServidor(const QString &nomServidor, const QString &catalogo);

// --- Start-up ---------------------------------------------------------------
// What start-up needs of the windows; kardo_ui installs them, tests script them.
struct Ventanas {
    // FConfi2, modal.
    std::function<void()> configuracion;
    // frmSelReg, modal (development mode).
    std::function<void()> seleccionRegimen;
    // Captions, the main window shown, status bar.
    std::function<void()> principal;
};
void EstableceVentanas(const Ventanas &v);
const Ventanas &VentanasInicio();

bool Inicio();
// Run again by the configuration window: a failed server test ends it after its
// message (the window is open), with no further window or message.
bool Inicio(bool desdeConfiguracion);
void CompruebaDatos();
bool PruebaServidor(const QString &servidor);
// The same with a login and password not saved yet (the configuration window's test).
bool PruebaServidor(const QString &servidor, const QString &login, const QString &clave);
// True when the server holds the family catalog (SQLite: qvinto.db in its
// folder) and the data folder exists.
bool ExisteBaseFamilia();

// --- Settings and connection strings ----------------------------------------
void LeeConfiguracion();
void NombresEmpresas();           // TablaEmpresas ... BdOrigen from Apli
void ConexionesCatalogos();
bool LeeOpcionComunidades347();

}
