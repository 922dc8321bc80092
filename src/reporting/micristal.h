#pragma once
// The report wrapper: opens a template of the program's data folder
// (informes/<name>.json for the caller's "<Name>.rpt"), fills its formulas and
// parameters from the program-wide request lists (Mmain::Informes()), reads its
// rows, and previews it in the viewer window, prints it or writes a PDF file.
// The calls go through the report engine that start-up installs (ui/reports,
// MICristal::InstalaMotor); without one they say so and print nothing.

#include "data/recordset.h"
#include "reporting/informe.h"

#include <QString>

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
// Writes the template filled with the rows to the PDF file, saying nothing: the
// caller reports. Throws ErrorInforme, ErrorSql or ErrorTipo (and a missing
// template as the engine does).
void ExportaFilasPdf(const Recordset &filas, const QString &plantilla, const QString &archivoPdf);

// The template file of a caller's template name; empty when it is not in the folder.
QString RutaPlantilla(const QString &nombre, const QString &carpetaDatos = QString());

// The report engine behind the calls above.
class Motor {
public:
    virtual ~Motor() = default;
    virtual bool Imprime(const QString &conn, const QString &plantilla, bool vistaPrevia, const QString &orden,
                         int pagina, const QString &impresora, const QString &pdf) = 0;
    virtual bool Imprime(const Recordset &filas, const QString &plantilla, bool vistaPrevia, const QString &orden,
                         int pagina, const QString &impresora) = 0;
    virtual void ExportaPdf(const Recordset &filas, const QString &plantilla, const QString &archivoPdf) = 0;
};
// Installs the engine (nullptr: none); the engine outlives every call.
void EstableceMotor(Motor *motor);

}
