#pragma once
// The embedded default of a workstation started with no configuration: an
// SQLite data folder of its own inside the program folder, with the sibling
// catalogs filled once with sample companies so that the program opens with
// data at once.

namespace BaseEmbebida {

// When the launcher keeps no configuration (and outside development mode): the
// program and data folders, the code lists and version texts, the application
// setting; with no server configured, the server setting pointing at the
// program's own data folder; when that embedded folder has no family catalog
// yet, the sibling catalogs with the sample and this program's catalog. A
// workstation on a server gets everything but the sample. True when it set up.
bool Prepara();

// Before Prepara writes anything: the settings files written by hand whose server,
// login, password or application start-up will not read (Valores().IniSinLeer, said
// in the status bar).
void CompruebaIniManuales();

// "--muestra": fills the configured PostgreSQL server's sibling catalogs with the
// sample companies, to try a shared set-up without the sibling programs (never on
// an office's real server): refused on the embedded database and on a server that
// already holds companies, and asked first. True when the sample was built.
bool MuestraEnServidor();

}
