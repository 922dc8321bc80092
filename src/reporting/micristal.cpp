/*
 * Passes report requests to an installed engine held behind one pointer; no page is drawn here.
 * EstableceMotor has to run before the calls that need the engine: until then the printing calls
 * show a message and return false, while ExportaFilasPdf throws. RutaPlantilla works apart from
 * the engine and only turns a template name into a path.
 */
#include "reporting/micristal.h"

#include "data/interaccion.h"
#include "platform/datosprograma.h"

#include <QDir>

namespace {

// Returning the pointer by reference lets EstableceMotor assign through the same function that the
// other calls read.
MICristal::Motor *&motor()
{
    static MICristal::Motor *m = nullptr;
    return m;
}

QString sinMotor(const QString &plantilla)
{
    return QStringLiteral("No está instalado el motor de informes: no se puede sacar el informe ") + plantilla
           + QStringLiteral(".");
}

// The engine, or the message that there is none and nullptr.
MICristal::Motor *motorOAviso(const QString &plantilla)
{
    if (!motor())
        ComunI::Mensaje(sinMotor(plantilla), ComunI::vbInformation);
    return motor();
}

}

namespace MICristal {

void EstableceMotor(Motor *m)
{
    motor() = m;
}

bool ImprimeInforme(const QString &, const QString &conn, const QString &plantilla, bool vistaPrevia,
                    const QString &orden, int pagina, const QString &impresora, const QString &pdf)
{
    Motor *m = motorOAviso(plantilla);
    return m && m->Imprime(conn, plantilla, vistaPrevia, orden, pagina, impresora, pdf);
}

bool ImprimeInforme(const Recordset &filas, const QString &plantilla, bool vistaPrevia, const QString &orden,
                    int pagina, const QString &impresora)
{
    Motor *m = motorOAviso(plantilla);
    return m && m->Imprime(filas, plantilla, vistaPrevia, orden, pagina, impresora);
}

bool ExportaInformePdf(const QString &, const QString &conn, const QString &plantilla, const QString &orden, int,
                       const QString &, const QString &archivoPdf)
{
    // Checked first because an empty pdf would reach Imprime as an ordinary print request.
    if (archivoPdf.trimmed().isEmpty()) {
        ComunI::Mensaje(QStringLiteral("No se ha indicado el fichero Pdf"), ComunI::vbInformation);
        return false;
    }
    Motor *m = motorOAviso(plantilla);
    return m && m->Imprime(conn, plantilla, false, orden, 0, QString(), archivoPdf);
}

void ExportaFilasPdf(const Recordset &filas, const QString &plantilla, const QString &archivoPdf)
{
    if (!motor())
        throw ErrorInforme(sinMotor(plantilla));
    motor()->ExportaPdf(filas, plantilla, archivoPdf);
}

QString RutaPlantilla(const QString &nombre, const QString &carpetaDatos)
{
    // Folder, letter case and extension of the given name are dropped: "C:\Inf\BorLst.RPT" becomes
    // "borlst.json" under informes. Backslashes turn into slashes first, so that one cut finds the
    // last part of either kind of path.
    QString base = nombre;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1).trimmed();
    if (base.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        base.chop(4);
    // Reached by a name such as ".rpt" or one that ends in a slash.
    if (base.isEmpty())
        return QString();
    const QString carpeta = QDir(carpetaDatos.isEmpty() ? DatosPrograma::Carpeta() : carpetaDatos)
                                .filePath(QStringLiteral("informes"));
    return DatosPrograma::DentroDe(carpeta, QDir(carpeta).filePath(base.toLower() + QStringLiteral(".json")));
}

}
