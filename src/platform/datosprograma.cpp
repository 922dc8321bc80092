/*
 * Finds the data folder and resolves files against it, with the folder set by the program taking
 * precedence over the defaults.
 */
#include "platform/datosprograma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &carpetaFijada()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static QString c;
    return c;
}
}

namespace DatosPrograma {

QString Carpeta()
{
    if (!carpetaFijada().isEmpty())
        return carpetaFijada();
    if (QCoreApplication::instance()) {
        const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
        if (QFileInfo(junto).isDir())
            return junto;
    }
    return QStringLiteral(KARDO_DATA_DIR);
}

void EstableceCarpeta(const QString &carpeta)
{
    carpetaFijada() = carpeta;
}

QString DentroDe(const QString &carpeta, const QString &archivo)
{
    const QString base = QFileInfo(carpeta).canonicalFilePath();
    const QString real = QFileInfo(archivo).canonicalFilePath();
    if (base.isEmpty() || real.isEmpty())
        return QString();
    // The added slash keeps /x/data from matching /x/database/f.
    if (!real.startsWith(base + QLatin1Char('/')))
        return QString();
    return real;
}

}
