#include "data/procedimientos.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "platform/datosprograma.h"
#include "platform/texto_ansi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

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
    const bool procedimiento = nombre.startsWith(QLatin1String("SP"), Qt::CaseInsensitive);
    return (procedimiento ? nombre.mid(2) : nombre) + QStringLiteral(".sql");
}

QString HuellaScript(const QString &nombre, const QString &apli, const QString &carpetaDatos)
{
    const QString carpeta = CarpetaScripts(apli, carpetaDatos);
    const QString ruta = DatosPrograma::DentroDe(carpeta, QDir(carpeta).filePath(ArchivoScript(nombre)));
    const QFileInfo f(ruta);
    if (ruta.isEmpty() || !f.isFile())
        return QString();
    // A run asks it for every company: kept while the file stays as it was.
    struct Vista {
        qint64 tamano;
        QDateTime cambio;
        QString huella;
    };
    thread_local QHash<QString, Vista> vistas;
    if (const auto i = vistas.constFind(ruta); i != vistas.cend() && i->tamano == f.size() && i->cambio == f.lastModified())
        return i->huella;
    bool leido = false;
    const QString texto = TextoAnsi::LeeArchivo(ruta, &leido);
    if (!leido)
        return QString();
    const QString huella = QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex());
    vistas.insert(ruta, {f.size(), f.lastModified(), huella});
    return huella;
}

bool CreaProcedimiento(const QString &nombre, const QString &conn, bool recrear, const QString &apli,
                       const QString &carpetaDatos, bool *creado, QString *registrado)
{
    if (registrado)
        *registrado = QString();
    const QString carpeta = CarpetaScripts(apli, carpetaDatos);
    const QString archivo = ArchivoScript(nombre);
    // Only scripts inside the installed data folder are run.
    const QString ruta = DatosPrograma::DentroDe(carpeta, QDir(carpeta).filePath(archivo));
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        Mensaje(QStringLiteral("NO existe el Scrip: ") + archivo + QStringLiteral("\r\n\r\nRuta: ") + QDir::cleanPath(carpeta)
                    + QStringLiteral("\r\n\r\nConsulte con su proveedor"),
                vbInformation);
        return false;
    }
    const QString actual = RegistroProcedimientos::texto(conn, nombre);
    if (actual.isNull()) {
        recrear = true;
        if (creado)
            *creado = true;
    }
    if (!recrear) {
        if (registrado)
            *registrado = actual;
        return true;
    }
    bool leido = false;
    const QString texto = TextoAnsi::LeeArchivo(ruta, &leido);
    // Registered from this very script already: nothing to write.
    if (leido && !actual.isNull() && actual == texto) {
        if (registrado)
            *registrado = texto;
        return true;
    }
    if (leido) {
        // The registry table, the old text out and the new one in, committed once.
        try {
            ModSQL::Transaccion t({conn});
            RegistroProcedimientos::registra(conn, nombre, texto);
            t.confirma();
            if (registrado)
                *registrado = texto;
            return true;
        } catch (const ErrorSql &e) {
            // A server lost is no answer of the check below: said once, it goes on to the caller.
            if (ErroresBd::ConexionPerdida(e, conn))
                throw;
            // Shown in the SQL-error window; the check below answers (another
            // workstation may have registered it meanwhile).
        }
    }
    if (leido && RegistroProcedimientos::existe(conn, nombre))
        return true;
    Mensaje(QStringLiteral("NO se generó el Procedimiento: ") + nombre + QStringLiteral("\r\n\r\nConsulte con su proveedor"),
            vbInformation);
    return false;
}

}
