/*
 * Finds or creates the folder that filings are written to, records the default one when none is
 * set, and builds the nested folders for a company's documents. Paths go through Rutas::Mapea
 * before the disk is touched, while the settings file keeps the Windows form. Failure and refusal
 * come back as false or an empty text, so a caller has to test the result before it writes.
 */
#include "common/carpeta_presentacion.h"

#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kCarpetaDefecto = QStringLiteral("C:\\AEAT");

bool esCarpeta(const QString &local)
{
    return QFileInfo(local).isDir();
}

// The fixed false lets a caller end its attempt with "|| noCreada(...)": the message then appears
// only when the creation before it failed.
bool noCreada(const QString &local)
{
    ComunI::Mensaje(QStringLiteral("No se ha podido crear la carpeta de presentación telemática:\r\n") + local
                        + QStringLiteral("\r\n\r\nNo se generará el fichero."),
                    ComunI::vbInformation);
    return false;
}

// A key of the family's settings; a file that cannot be written leaves the values in memory only.
void graba(const QString &clave, const QString &valor)
{
    try {
        FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), clave, valor, Mmain::IniAjustesFamilia());
    } catch (const ErrorIni &) {
    }
}

}

namespace ComunI {

bool CreaCarpeta(const QString &ruta)
{
    const QString local = Rutas::Mapea(ruta);
    // With a relative path mkpath would build folders under the process's current directory, so it
    // is refused.
    if (local.isEmpty() || QDir::isRelativePath(local))
        return false;
    return esCarpeta(local) || (QDir().mkpath(local) && esCarpeta(local));
}

bool CompruebaCarpetaPresentacion()
{
    const QString configurada = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"), Mmain::IniAjustesFamilia());
    if (!configurada.isEmpty()) {
        const QString local = Rutas::Mapea(configurada);
        if (esCarpeta(local))
            return true;
        if (Mensaje(QStringLiteral("La Carpeta de Presentación telemática no Existe\r\n¿Creamos la Carpeta?"),
                    vbYesNo | vbQuestion) != vbYes)
            return false;
        // The setting is passed as read because CreaCarpeta maps it itself; the message takes the
        // mapped path.
        return CreaCarpeta(configurada) || noCreada(local);
    }
    // The folder as this system names it, on a line of its own (a wrapped line would break
    // the path at a separator), and the window that changes it.
    Mensaje(QStringLiteral("No ha configurado una carpeta de presentación telemática. Se generará en la carpeta:\r\n")
                + QDir::toNativeSeparators(Rutas::Mapea(kCarpetaDefecto)) + QStringLiteral("\r\n\r\n")
                + (Mmain::ConfiguracionDelGestor()
                       ? QStringLiteral("Puede cambiar esta configuración en el gestor de aplicaciones.")
                       : QStringLiteral("Puede cambiar esta configuración en el menú \"Configuración\".")),
            vbInformation);
    // Both settings are stored before the folder is created. If the creation then fails, the next
    // call reads a configured path and asks its question instead of showing this notice again.
    graba(QStringLiteral("RutaInter"), kCarpetaDefecto);
    graba(QStringLiteral("CarSep"), QStringLiteral("S"));
    ValoresPrograma &v = Mmain::Valores();
    // Memory holds the mapped path, the settings file the Windows form.
    v.RutaInter = Rutas::Mapea(kCarpetaDefecto);
    v.CarSep = QStringLiteral("S");
    return CreaCarpeta(kCarpetaDefecto) || noCreada(v.RutaInter);
}

}

namespace ModComGesDoc {

QString CarpetaDocumentos(const QString &base, const QString &codigo, bool profunda)
{
    QString carpeta = Rutas::Mapea(base);
    if (carpeta.isEmpty() || !esCarpeta(carpeta))
        return QString();
    const QString nombre = Rutas::NombreSeguro(codigo);
    QString poco;
    const QStringList partes{QStringLiteral("QvDoc"), nombre, nombre};
    // With base /d and a safe name B1 the passes reach /d/QvDoc, /d/QvDoc/B1 and /d/QvDoc/B1/B1.
    // The second is kept in poco, the result when profunda is false.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        QDir d(carpeta);
        if (!d.exists(partes.at(i)) && !d.mkdir(partes.at(i)))
            return QString();
        carpeta = d.filePath(partes.at(i));
        // exists() is also true for a plain file of that name, which cannot hold the next level.
        if (!esCarpeta(carpeta))
            return QString();
        if (i == 1)
            poco = carpeta;
    }
    return profunda ? carpeta : poco;
}

}
