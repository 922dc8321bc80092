#pragma once
// The Basque-Country 111 generation: for every payroll company of the run its
// return of the period from the year's payroll catalog (accumulations and
// arrears, year to date), less what the earlier returns of the year declared.

#include "models/m111pv/cls111pv.h"
#include "registry/modelo.h"

#include <QDate>
#include <QString>

namespace Gen111PV {

// The run over the driver's company query. False when the user cancelled.
bool Gen_111PV(const PeticionGeneracion &peticion);

// The boxes of a payroll company's return, gathered into the record (nothing
// stored); true when the company has arrears lines.
bool DatosNomina(Cls111PV &r, long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion);
// The recipients of each line over the period's own months.
void CuentaPerceptores(const QString &prefijo, int periodo, Cls111PV &r, const QString &mensu, const QString &opcion);
// Year to date into the period's own amounts: each month of the year before the
// period is taken off once, from the returns of the record's own kind where they cover its
// quarter, else from those of the other kind; the hand-filled lines are left (they
// hold the period's own amounts). A box left negative is named by the run.
void RestaPeriodosAnteriores(Cls111PV &r);

// The inclusion option of the company ("S", "T" or "N").
QString Opcion(const QString &empc01);

// The last day of the period being generated.
QDate &FechaFinPeriodo();

}
