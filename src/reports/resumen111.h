#pragma once
// The model 111 summary (the sums of the 27 key boxes of the stored returns per
// company, for a company range, a period kind and a range of periods) and the
// listing of the returns the companies must file for a period and have not
// generated yet.

#include "bridge/sentencia.h"
#include "data/recordset.h"

#include <QString>

namespace Resumen111 {

struct Opciones {
    long desde = 1, hasta = 9999;
    int periodoInicial = 0, periodoFinal = 0;
    QString mensu = QStringLiteral("T");   // "M" or "T"
};

// The rows Cod, Empresa, Nif, clave01 to clave27 of the returns of the options,
// one per company, permission-filtered, ordered by company.
Sentencia Consulta(const Opciones &o);
// The formulas REmp, Rtri and modelo of the summary report.
void Formulas(const Opciones &o);
// The summary's rows laid out for the report: one row per company and key with any
// amount (Cod, Empresa, Nif, Clave, Perceptores, Importe, Retenciones).
Recordset FilasInforme(Recordset &resumen);
inline const QString kPlantilla = QStringLiteral("LC110S.rpt");

}

namespace Pendientes111 {

struct Opciones {
    long desde = 1, hasta = 9999;
    int periodo = 0;
    bool mensu = false;
    bool anu = false;
    bool modeloPorPagina = false;
    QString titulo;
};

// The period codes of the obligations listed: "A"; a month "05"; a quarter "1T"
// with the 202 payment period of its end ("1P" for 1, "2P" for 3, "3P" for 4).
QStringList Periodos(const Opciones &o);
// Fills the work tables of the pending returns of the company range and period; the
// number of rows listed.
int Prepara(const Opciones &o);
// The listed rows (emp, denom, modelo), by company.
Sentencia Consulta();
// The same by model and company, for the query viewer.
Sentencia ConsultaPantalla();
void Formulas(const Opciones &o);
inline const QString kPlantilla = QStringLiteral("LPendientes.rpt");

}
