#pragma once
// The 111 generation: for every company of the run its return of the period,
// from the payroll (accumulations and arrears of the year's payroll catalog,
// always year to date) or from the journal's withholding lines (accounting and
// Kex), year-to-date amounts reduced by the stored earlier periods of the year.

#include "models/m111/cls110.h"
#include "registry/modelo.h"

#include <QDate>
#include <QString>

namespace Gen110 {

// The run over the driver's company query. False when the user cancelled.
bool GeneraModelo111(const PeticionGeneracion &peticion);

// A payroll company: the boxes by perception key, the perceptors of the period,
// the arrears not yet declared marked with the period once the return is saved.
// False when the subtraction of the earlier returns left a box negative (the
// incident file names it).
bool GeneraModelo111Nomina(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &opcion,
                           const QString &cif, int ndir, const QString &mensu);
// The amount and withholding boxes (02 .. 27 of C) of a payroll company's
// accumulations of the months and of its arrears up to the period (AbreAtrasos);
// true when it has any.
bool ImportesNomina(const QString &prefijo, int mesDesde, int mesHasta, int periodo, const QString &opcion, double C[30]);
// The perceptors of the period (its own months, whatever the amounts cover).
void CuentaPerceptoresNomina(const QString &prefijo, int periodo, Cls110 &r, const QString &mensu, const QString &opcion);

// An accounting or Kex company from its journal. False when the company's
// journal catalog is not on the server: nothing is stored then. negativa, when
// given, tells whether the subtraction left a box negative (named as an incident).
bool GeneraModelo111Diario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &cif,
                           int ndir, const QString &mensu, bool *negativa = nullptr);
// The amount and withholding boxes of the journal's withholding lines of the dates.
void ImportesDiario(long empresa, int periodo, const QDate &desde, const QDate &hasta, const QString &mensu, double C[30]);
// The nine payee counts of the period from the journal (ConnEmpresa).
void CuentaPerceptoresDiario(int periodo, Cls110 &r, const QString &mensu);

// Year to date into the period's own amounts: the 18 amount and withholding
// boxes less those of the company's stored returns of the year that end before
// the period starts, per quarter those of the kind generated or, in a quarter
// without any, the other kind's; Acumulativo "S". A box left negative is kept and
// named in the incident file; false then.
bool RestaPeriodosAnteriores(Cls110 &r, long empresa);

// The last day of the period being generated.
QDate &FechaFinPeriodo();

// The box of an amount of the journal's withholdings (key, box of the base N):
// the amount box and, after it, the withholding box; 0 for a key of no section.
int CajaDiario(const QString &clave, int n);

}
