/*
 * Finds the SQL script of a stored procedure or function on disk and registers its text in the
 * procedure registry of a connection. The application code picks the folder, the name picks the
 * file, and CreaProcedimiento joins both before it touches the registry. Success is judged by
 * asking the registry again, not by the absence of an error.
 */
#include "common/procedimientos.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "platform/datosprograma.h"

#include <QDir>
#include <QFile>

namespace ComunI {

QString CarpetaScripts(const QString &apli, const QString &carpetaDatos)
{
    const QString sub = apli == QLatin1String("C") ? QStringLiteral("scrips")
                        : apli == QLatin1String("O") ? QStringLiteral("scripsO")
                                                     : QStringLiteral("scripsI");
    return QDir(carpetaDatos.isEmpty() ? DatosPrograma::Carpeta() : carpetaDatos).filePath(sub);
}

QString ArchivoScript(const QString &nombre)
{
    // The prefix is matched in either case and cut off, so "SPCierre" and "spCierre" both give
    // "Cierre.sql", while "Cierre" keeps its whole name.
    const bool procedimiento = nombre.startsWith(QLatin1String("SP"), Qt::CaseInsensitive);
    return (procedimiento ? nombre.mid(2) : nombre) + QStringLiteral(".sql");
}

bool CreaProcedimiento(const QString &nombre, const QString &conn, bool recrear, const QString &apli,
                       const QString &carpetaDatos)
{
    const QString carpeta = CarpetaScripts(apli, carpetaDatos);
    const QString archivo = ArchivoScript(nombre);
    // Only scripts inside the installed data folder are run.
    const QString ruta = DatosPrograma::DentroDe(carpeta, QDir(carpeta).filePath(archivo));
    QFile f(ruta);
    // The script is opened before the registry is asked, so a missing file answers false even when
    // the procedure is already registered.
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        Mensaje(QStringLiteral("NO existe el Scrip: ") + archivo);
        return false;
    }
    if (!recrear && RegistroProcedimientos::existe(conn, nombre))
        return true;
    const QString texto = QString::fromUtf8(f.readAll());
    try {
        // The old entry goes first so that the script's text replaces it.
        RegistroProcedimientos::borra(conn, nombre);
        RegistroProcedimientos::registra(conn, nombre, texto);
    } catch (const ErrorSql &) {
        // shown in the SQL-error window; the check below answers
    }
    if (RegistroProcedimientos::existe(conn, nombre))
        return true;
    Mensaje(QStringLiteral("NO se generó el Procedimiento: ") + nombre + QStringLiteral("\n\nConsulte con su proveedor"));
    return false;
}

}
