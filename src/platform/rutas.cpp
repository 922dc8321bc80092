/*
 * Turns Windows paths into local ones and writes files that only their owner can read. Mapea hangs
 * a drive path under the root kept in g_raiz and looks each part up on disk, while NombreSeguro
 * and Dentro build a file's path from free text. EscribePrivado replaces a whole file through a
 * temporary one and AnadePrivado extends a file in place; both send their bytes through
 * escribeTodo. A change of root affects only the paths mapped after it.
 */
#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString g_raiz;

// All of the bytes, resumed after a signal.
bool escribeTodo(int fd, const char *datos, qsizetype cuantos)
{
    // write() may take fewer bytes than asked, so pointer and count advance by what it took. With
    // nothing to write the result is true.
    while (cuantos > 0) {
        const ssize_t n = ::write(fd, datos, size_t(cuantos));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, since retrying it could loop for ever.
        if (n <= 0)
            return false;
        datos += n;
        cuantos -= n;
    }
    return true;
}

// The existing entry of the folder whose name matches without regard to case,
// or the name itself.
QString resuelve(const QString &carpeta, const QString &nombre, bool *existe)
{
    // The exact name wins, so "Datos" and "datos" side by side both stay reachable.
    if (QFileInfo::exists(carpeta + QLatin1Char('/') + nombre)) {
        *existe = true;
        return nombre;
    }
    QDir d(carpeta);
    // Sorted, so that among names differing only in case the same one is picked each time.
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

    // The drive letter is dropped: C: and D: share one root. "D:\a\.\b\..\c" leaves the parts a
    // and c, giving <root>/a/c.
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
        // Below a missing folder nothing can exist, so the remaining parts are taken as written.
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
        // The limit counts UTF-8 bytes but the cut goes by UTF-16 units: 200 "ñ" are 400 bytes and
        // end as 127, 254 bytes. A high surrogate left alone at the end goes too.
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
    // mkpath also succeeds on an existing folder, so an older one is narrowed as well.
    return QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool FicheroPrivado(const QString &fichero)
{
    return QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool EscribePrivado(const QString &fichero, const QByteArray &bytes, const std::function<void()> &aMitad)
{
    const QFileInfo fi(fichero);
    // Same folder as the target, because rename() cannot cross file systems. mkostemp replaces the
    // X's in this buffer, which then holds the real name.
    QByteArray nombre = QFile::encodeName(QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName()))
                        + ".XXXXXX";
    // Made 0600 by the system itself.
    const int fd = ::mkostemp(nombre.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const qsizetype mitad = bytes.size() / 2;
    bool ok = escribeTodo(fd, bytes.constData(), mitad);
    if (ok && aMitad)
        aMitad();
    // fsync comes before the rename; otherwise a power cut could leave the final name on
    // incomplete contents.
    ok = ok && escribeTodo(fd, bytes.constData() + mitad, bytes.size() - mitad) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(nombre.constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0) {
        ::unlink(nombre.constData());
        return false;
    }
    return true;
}

bool AnadePrivado(const QString &fichero, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(fichero).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The mode given to open() counts only on creation, hence fchmod for a file already there.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && escribeTodo(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}
