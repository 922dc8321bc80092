#pragma once
// What the 111 and the Basque 111 read alike from a payroll company's year (the
// year's payroll catalog, ConnOrigen, the current regime): its accumulations and
// arrears by perception key, its perceptors of the period, and the mark of the
// arrears once declared. Keys S, V and W are in no return; a missing key is an
// empty one.

#include <QSet>
#include <QString>

class Recordset;

namespace NominaRetenciones {

// The company's three-digit prefix of its employee and arrears codes.
QString Prefijo(long empresa);

// The company's accumulations of the months by key (ope190), each column rounded
// to cents before the sum: Birpf (apebirpf + apebirpffin), Cirpf (apecirpf +
// apecirpffin), BirpfE, CirpfE, Dietas (apedieta), Indem (apeexenta1), DevExt
// (apedevext), Irpfex (apeirpfeex190), Indem1 (apeexenta) and Indem1Bruto, the
// sum of apeexenta unrounded.
void AbreAcumulados(Recordset &rs, const QString &prefijo, int mesDesde, int mesHasta);

// The period's own months (a quarter's three, or the month).
void MesesPeriodo(int periodo, const QString &mensu, int &desde, int &hasta);

// Per employee (apecod) and key over the period's own months: normal, what he was
// paid and withheld in money, allowances and exempt amounts included, and Esp, in
// kind; a Null column of a payroll row counts as 0.
void AbrePerceptores(Recordset &rs, const QString &prefijo, int periodo, const QString &mensu);

// Both in one pass over the months mesDesde to mesHasta, which must hold the period's
// own: per employee and key the sums of AbreAcumulados (rounded row by row, so that
// the employees' sums add up to the key's) and normal and Esp over the period's months
// (0 for an employee paid only in the other months).
void AbreAcumuladosPorPerceptor(Recordset &rs, const QString &prefijo, int mesDesde, int mesHasta, int periodo,
                                const QString &mensu);

// The same for a run's companies at once, the employees' code prefix first (Prefijo):
// those from desde to hasta, or every company's when both are empty. Each row is the
// company's of its prefix by the same bounds as the company's own read.
void AbreAcumuladosPorPerceptorDeEmpresas(Recordset &rs, const QString &desde, const QString &hasta, int mesDesde,
                                          int mesHasta, int periodo, const QString &mensu);

// The arrears lines of the company by key (atr_cla) that a year-to-date return of the
// period holds: those declared in it or an earlier period (atr_per) and those not yet
// declared; a later period's stay in it. Each column rounded to cents before the sum:
// Birpf (atr_birpf, with atr_prestemp when conPrestaciones), Cirpf, BirpfE, CirpfE,
// Dietas and Indem.
void AbreAtrasos(Recordset &rs, const QString &prefijo, bool conPrestaciones, int periodo);

// The prefixes of the companies (from desde to hasta, every one when both are empty)
// with arrears lines that AbreAtrasos reads.
QSet<QString> PrefijosConAtrasos(const QString &desde, const QString &hasta);

// The company's undeclared arrears carry the period number (the payroll table has
// no column for its kind), once the return holding them is stored.
void MarcaAtrasos(const QString &prefijo, int periodo);

}
