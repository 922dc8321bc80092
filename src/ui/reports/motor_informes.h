#pragma once
// The report engine behind reporting/micristal.h: the document of a template
// (reporting/informe.h), the viewer window (ui/reports/frmliscrn.h) and the print
// dialog. Start-up installs it once (InstalaMotor); windows and tests may also
// prepare a document themselves.

#include "data/recordset.h"
#include "reporting/informe.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace MICristal {

// Makes this engine the one that reporting/micristal.h calls.
void InstalaMotor();

// Steps up to the output: template, formulas, parameters, rows, sort. Throws
// ErrorInforme, ErrorSql or ErrorTipo, and a std::exception for a missing template.
std::shared_ptr<Informe> PreparaInforme(const QString &conn, const QString &plantilla, const QString &orden,
                                        const Recordset *filas = nullptr);

// The print dialog (tests answer it); true to print.
using DialogoImpresion = std::function<bool(QPrinter *printer, QWidget *padre)>;
void EstableceDialogoImpresion(DialogoImpresion f);
bool MuestraDialogoImpresion(QPrinter *printer, QWidget *padre);

}
