#pragma once
// The draft ("borrador", not valid for filing) of a stored withholding return
// 111, 115 or 123: the return's figures for the declarant and period, summed
// over every return of the NIF (111) or of the company (115, 123), laid out box
// by box for the report.

#include "bridge/sentencia.h"
#include "data/recordset.h"

#include <QString>

namespace Borrador {

// "bor" + model + its descriptor's template ("2012.rpt"; 131 "2015.rpt", 130 "2011.rpt").
QString Plantilla(const QString &modelo);
// The formula "Periodo": the month in two digits ("05") or the quarter and " T" ("2 T").
QString Periodo(int periodo, const QString &mensu);

// The 111 rows of the NIF, period, kind, year and application: payroll, one row
// with the sums over the year's payroll companies of the NIF and regime and the
// bank of the first company by empmat110 and empban2 (both descending); the
// accounting and Kex programs, one row per address number and bank.
Sentencia Consulta111(const QString &cif, int periodo, const QString &mensu);
// The registered procedure of 115 or 123 run for the company, period and kind.
bool Datos(const QString &modelo, long empresa, int periodo, const QString &mensu, Recordset &rs);

// The rows laid out for the report: one per declarant and box of the model's
// descriptor (Nif, NomEmp, Banco, Casilla, Concepto, Importe).
Recordset FilasInforme(const QString &modelo, Recordset &datos);

// The whole draft: the rows, the formula, the report previewed. False when there
// was nothing to show (said), the procedure could not be made or the model's
// descriptor gives no draft data.
bool ImprimeBorrador(const QString &modelo, long empresa, int periodo, const QString &cif, const QString &mensu,
                     bool vistaPrevia = true);

}
