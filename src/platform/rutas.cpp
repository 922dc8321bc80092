#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>

namespace {

QString g_raiz;

// The existing entry of the folder whose name matches without regard to case,
// or the name itself.
QString resuelve(const QString &carpeta, const QString &nombre, bool *existe)
{
    if (QFileInfo::exists(carpeta + QLatin1Char('/') + nombre)) {
        *existe = true;
        return nombre;
    }
    QDir d(carpeta);
    QStringList entradas = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                       | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entradas)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0) {
            *existe = true;
            return e;
        }
    *existe = false;
    return nombre;
}

}

namespace Rutas {

void EstableceRaiz(const QString &raiz)
{
    g_raiz = raiz.isEmpty() ? QString() : QDir::cleanPath(raiz);
}

QString Raiz()
{
    return g_raiz.isEmpty() ? QDir::cleanPath(QDir::homePath()) : g_raiz;
}

QString Mapea(const QString &ruta)
{
    QString r = ruta;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression unidad(QStringLiteral("^[A-Za-z]:(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = unidad.match(r);
    if (!m.hasMatch())
        return r;

    const QString resto = m.captured(1);
    // As on the drive, "." stays and ".." goes up, never above the drive's root.
    QStringList partes;
    for (const QString &p : resto.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
            continue;
        }
        partes << p;
    }
    QString local = Raiz();
    bool existe = true;
    for (const QString &p : partes) {
        const QString nombre = existe ? resuelve(local, p, &existe) : p;
        if (!local.endsWith(QLatin1Char('/')))
            local += QLatin1Char('/');
        local += nombre;
    }
    if (resto.endsWith(QLatin1Char('/')) && !local.endsWith(QLatin1Char('/')))
        local += QLatin1Char('/');
    return local;
}

QString CarpetaFamilia()
{
    return Mapea(QStringLiteral("c:\\qvintow"));
}

QString NombreSeguro(const QString &texto)
{
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString s;
    s.reserve(texto.size());
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || prohibidos.contains(c))
            s.append(QLatin1Char('_'));
        else
            s.append(c);
    }
    // File names hold at most 255 bytes.
    while (s.toUtf8().size() > 255) {
        s.chop(1);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        return QStringLiteral("_");
    return s;
}

QString Dentro(const QString &carpeta, const QString &nombre)
{
    QString c = carpeta;
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c + NombreSeguro(nombre);
}

void ArchivosSoloUsuario()
{
    ::umask(S_IRWXG | S_IRWXO);
}

bool CarpetaPrivada(const QString &carpeta)
{
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta))
        return false;
    return QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool FicheroPrivado(const QString &fichero)
{
    return QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}
