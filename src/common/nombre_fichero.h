#pragma once
// The path of the file an AEAT writer or a paper listing is about to write, in
// the filing folder (with the per-year and per-model folders when CarSep is
// "S"), and the error file and cover sheet of an informative statement's run.

#include <QString>

namespace ComunMod {

// The period as it goes into a name: "2T" quarterly, "0A" an annual 349, two digits otherwise.
QString TextoPeriodoFichero(const QString &modelo, int periodo, const QString &mensu);

// The full path; empty when the folder named by RutaInter in the family's shared
// configuration file does not exist (then nothing else is done). tipo "L" is a
// paper listing, anything else an AEAT file. For one company's AEAT file an empty
// nif is filled, with nombre and ndir, from the company of desde (or its co-owner).
// Characters a file name cannot hold become "_"; the name never leaves its folder.
QString NombreFicheroPresentacion(const QString &modelo, int periodo, const QString &tipo, long desde, long hasta,
                                  QString &nif, QString &nombre, int &ndir, const QString &mensu);

// The error file (and, for a paper listing, the cover sheet) of the run, and the
// removal of those files and of the output file left by an earlier run.
void FicherosErrores(const QString &tipo, QString &errores, QString &caratula, const QString &fichero);

}
