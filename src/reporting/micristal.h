#pragma once
// The report wrapper: opens a template of the program's data folder
// (informes/<name>.json for the caller's "<Name>.rpt"), fills its formulas and
// parameters from the program-wide request lists (Mmain::Informes()), reads its
// rows, and previews it in the viewer window, prints it or writes a PDF file.
// Built in ui/reports with the viewer window; the core calls it through this header.

#include "data/recordset.h"
#include "reporting/informe.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace MICristal {

// query text: not run (the template names its own source); conn: the catalog
// the template reads; page: only that page when a printer is named; printer:
// "driver,name,port", empty for the print dialog; pdf: write that file instead.
bool ImprimeInforme(const QString &consulta, const QString &conn, const QString &plantilla, bool vistaPrevia,
                    const QString &orden = QString(), int pagina = 0, const QString &impresora = QString(),
                    const QString &pdf = QString());
// The same with the rows the caller supplies in place of the template's source.
bool ImprimeInforme(const Recordset &filas, const QString &plantilla, bool vistaPrevia,
                    const QString &orden = QString(), int pagina = 0, const QString &impresora = QString());
bool ExportaInformePdf(const QString &consulta, const QString &conn, const QString &plantilla,
                       const QString &orden, int sinUso, const QString &sinUso2, const QString &archivoPdf);

// The template file of a caller's template name; empty when it is not in the folder.
QString RutaPlantilla(const QString &nombre, const QString &carpetaDatos = QString());
// Steps up to the output: template, formulas, parameters, rows, sort. Throws
// ErrorInforme (a missing template too), ErrorSql or ErrorTipo.
std::shared_ptr<Informe> PreparaInforme(const QString &conn, const QString &plantilla, const QString &orden,
                                        const Recordset *filas = nullptr);

// The print dialog (tests answer it); true to print.
using DialogoImpresion = std::function<bool(QPrinter *printer, QWidget *padre)>;
void EstableceDialogoImpresion(DialogoImpresion f);
bool MuestraDialogoImpresion(QPrinter *printer, QWidget *padre);

}
