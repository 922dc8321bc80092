#pragma once
// The 390 generation: for every company of a run, the sum of its stored 303
// returns of the year, period by period, with its page-1 data (NIF, activities,
// the monthly-refund and cash-accounting marks, the 347 obligation), the boxes
// computed and saved as a new return; the warnings of the whole run in one report
// shown in the result window at the end.

#include "data/recordset.h"
#include "registry/modelo.h"

#include <QString>
#include <QStringList>

class Cls390;

namespace Gen390 {

// The run over the driver's company query. False when the user cancelled at a
// replacement question.
bool GeneraModelo390(const PeticionGeneracion &peticion);
// One company, its row of the company query positioned; the report open, the table
// upgraded (ActualizaTablaMod390) and hay347 whether the 347's table exists. With
// sinLineas the company is known to have no activity lines of the year (none to delete).
void GeneraModelo390Empresa(const Recordset &rs, long emp, bool hay347, bool sinLineas = false);
// The bookkeeping application's activities of the simplified regime: a modules activity
// becomes activity line NumLineaAct (saved at once); an agricultural one adds its rows,
// by VAT type, to the record's five agricultural lines.
void DatosModulosActividad(qint32 actividad, long emp, Cls390 &r);
void DatosActividadAgricola(qint32 actividad, long emp, Cls390 &r);
// The rows of the agricultural work table into the five lines: a row of a VAT type
// already on a line adds to it, a new type takes line numLinea (which then moves on);
// with no line left the row is said in the report. A line's index is its accrued
// quota over its income, both summed.
void SumaFilasAgricolas(Recordset &rs, qint32 actividad, Cls390 &r, int &numLinea);

// The periods of the year inside the company's registration that no stored 303 of the
// year covers (2T, or the months of a quarter partly covered); none when the year is
// complete or no 303 is stored. The warnings the generation gives for them.
QStringList PeriodosSin303(long emp);
QStringList AvisosEjercicioIncompleto(const QStringList &faltan);

// Adds to Mod390 the newer columns an older catalog lacks, each probed on its own;
// a column that cannot be added gets a report line.
void ActualizaTablaMod390();

// The run's warnings report, "C:\qvintow\RELACION390.TXT", and a line of it (while a
// company is generated, written with the company's other lines once it is done).
QString FicheroAvisos();
void AnadeAviso(const QString &linea);

}
