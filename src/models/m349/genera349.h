#pragma once
// The 349 generation: for every company of a run, its statement of the period
// from the journal and the call-off-stock book (the bridge's statement, run for
// that company and those dates), one line per operator, country and key, or the
// line of a period without operations; the questions before replacing what is
// stored, the locked companies and failures in the run's incident file, and the
// companies of the range that file the 349 once a year in the warnings file.

#include "registry/modelo.h"

#include <QDate>
#include <QString>

class Recordset;

namespace Gen349 {

// The run as the generation driver hands it over: the companies of its company
// query, the period (0 annual), its kind and dates. False when the user
// cancelled at a replacement question.
bool GeneraModelo349(const PeticionGeneracion &peticion);

// One company's statement, inside its transaction (GeneraModelo349). False when it
// could not be read (no journal catalog, a failed statement): the incident file says
// so and the caller undoes what was stored. A service with Northern Ireland (XI, a member state for goods only) is not
// declared: an incident line says so and avisos (when given) is set. fila, when given, is
// the company's row of the run's company query (its registration dates read from it);
// sinGuardar: the run read the company with no 349 of the year stored (its lines are
// numbered without reading the period).
bool GeneraEmpresa(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &cif, int ndir,
                   const QString &mensu, bool *avisos = nullptr, const Recordset *fila = nullptr, bool sinGuardar = false);

// The companies of the range whose 349 periodicity of the period's quarter (the
// first quarter in an annual run) is annual, into the warnings file.
void CompruebaPeriodicidadAnual(int periodo, const QString &mensu, long desde, long hasta);

// The warnings file of the run, "C:\Qvintow\ErrGen349.txt".
QString FicheroAvisos();

}
