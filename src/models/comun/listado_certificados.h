#pragma once
// The listing of withholding certificates: the procedure and report template of
// each model, the report parameters by position, the certificates of the scope
// (application, fiscal year, model, for 190 the regime, and the user's company
// permissions), their marks and their listed state.

#include "data/modsql.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class Recordset;

namespace ListadoCertificados {

// SPLstCerRet17 (190) or SPLstCerRet09 (180, 193).
QString Procedimiento(const QString &modelo);
// "CerRet19017.rpt", "CerRet19317.rpt", "CerRet18009.rpt".
QString Plantilla(const QString &modelo);

struct Peticion {
    long desde = 1, hasta = 9999;
    QString apli;
    QString regimen;            // empty: "G"
    bool relistar = false;      // certificates already listed too
    QString modelo;
    int ano = 0;
    QString fecha;              // presentation date as entered
    bool desglose = false;      // 190
    QString fechaInicio, fechaFin;   // 180; empty: a single blank
};
// The request of the current application, regime and fiscal year.
Peticion PeticionActual(const QString &modelo);

// The report parameters by position from 0: first and last company, application,
// regime, re-list option ("S"/"N"), model, year, presentation date, then for 190
// the breakdown option ("S"/"N") and for 180 the fiscal-year start and end.
QVariantList Valores(const Peticion &p);
// The shared report-parameter list emptied (the formulas too) and filled from the
// values: positions 0, 1 and 6 whole numbers, the others texts.
void LlenaParametros(const Peticion &p);
// The procedure's values by parameter name.
QVariantMap Nombrados(const Peticion &p);
// "EXEC name 1,9999,'C','G','N','190',2021,N": the call the template stands for.
QString Sentencia(const Peticion &p);

// Creates the model's procedure again from its script; false (after the message)
// when it could not.
bool PreparaProcedimiento(const QString &modelo);
// The procedure's rows for the request (the procedure must exist).
void Ejecuta(Recordset &rs, const Peticion &p);

// The scope of the certificates of the current application, fiscal year and
// model (190: the regime), within the user's company permissions; a WHERE body
// with its values.
ModSQL::Sentencia Ambito(const QString &modelo);
// Whether a certificate of the scope is marked ("X").
bool HayMarcados(const QString &modelo);
// Marks (Marca "X") the certificates of the scope of companies desde..hasta.
int MarcaRango(const QString &modelo, long desde, long hasta);
// Sets list "L" on the marked certificates of the scope of desde..hasta.
int PonListados(const QString &modelo, long desde, long hasta);
// Clears the mark of every certificate of the scope.
int QuitaMarcas(const QString &modelo);
// Clears the marks of the certificates of the scope of desde..hasta only.
int QuitaMarcasRango(const QString &modelo, long desde, long hasta);

}
