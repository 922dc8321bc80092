#pragma once
// The listing of return states: the stored returns of one model for a company
// range and one period, with their state, the company's identification and bank
// account and the return's amounts; in summary mode the 202 instalments of one
// payment period with their modality, bases and the amounts of the earlier
// periods. The statement is built from the window's choices and run with bound
// values on the program's catalog.

#include "bridge/sentencia.h"
#include "registry/modelo.h"

#include <QString>

struct OpcionesEstados {
    QString modelo;
    bool resumen = false;
    QString estado = QStringLiteral("Todos");   // "Todos", "Listados", "Telemáticos", "Generados"
    QString modalidad;                           // "Mensual", "Trimestral", "Anual"; empty when not offered
    QString empresaInicial;
    QString empresaFinal;
    int periodo = 0;
    bool desglose = false;                       // "Desglose de Negativos" / "Agrupado por Empresas"
    bool soloDeclarantes = false;                // 349: companies with a declared operator
};

namespace ListadoEstados {

// What the window offers for a model.
bool ConModalidad(const ModeloFiscal &m);          // "Mensual" / "Trimestral"
bool ConAnual(const ModeloFiscal &m);              // and "Anual"
bool ConDeclarados(const ModeloFiscal &m);         // one row per declared party (180, 190, 193, 347)
bool MuestraPeriodo(const ModeloFiscal &m, const QString &modalidad);
int LimitePeriodo(const ModeloFiscal &m, const QString &modalidad);
QString EtiquetaPeriodo(const ModeloFiscal &m, const QString &modalidad);

// Checks the choices; empty when they are sound, else the message to show. The
// company range comes back as numbers (blank boxes: 1 and 9999).
QString Comprueba(const OpcionesEstados &o, long &desde, long &hasta);

// The rows of the listing (SPLModelos) or of the 202 summary (SPLResMod202).
Sentencia Sentencia_(const OpcionesEstados &o, long desde, long hasta);

// The template and the report's named values.
QString Plantilla(const OpcionesEstados &o);
void Formulas(const OpcionesEstados &o, long desde, long hasta);
// The rows of the listing as the query viewer shows them: a model without a base
// has no "Base" column (every row would show 0), so its amount is column 7.
Sentencia SentenciaDatos(const OpcionesEstados &o, const Sentencia &listado);
// Columns the query viewer totals ("7" or "7,8"): the base and the amount of the
// viewer's rows, or the amount alone.
QString ColumnasSuma(const OpcionesEstados &o);

}
