/*
 * Reads and writes the mail settings through a QSettings object opened anew for each call, so
 * callers share no handle. The one piece of state is a file path: while it is empty the user's own
 * store is used, otherwise that INI file. The getters of single settings trim what they read and
 * put a default in place of a blank or unusable value, which for the certificate file is the empty
 * text.
 */
#include "mail/ajustes_correo.h"

namespace {
QString &fichero()
{
    static QString f;
    return f;
}
}

namespace AjustesCorreo {

std::unique_ptr<QSettings> Abre()
{
    if (!fichero().isEmpty())
        return std::make_unique<QSettings>(fichero(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Kardo"), QStringLiteral("Correo"));
}

void EstableceFichero(const QString &ruta) { fichero() = ruta; }

QString Lee(const QString &clave, const QString &defecto)
{
    return Abre()->value(clave, defecto).toString();
}

void Graba(const QString &clave, const QString &valor)
{
    auto s = Abre();
    s->setValue(clave, valor);
    s->sync();
}

void Borra(const QString &clave)
{
    auto s = Abre();
    s->remove(clave);
    s->sync();
}

// Text that is no whole number, or lies outside minimo..maximo, counts as unset: a stored DNS port
// of "70000" gives 53.
static int entero(const QString &clave, int defecto, int minimo, int maximo)
{
    bool ok = false;
    const int v = Lee(clave).trimmed().toInt(&ok);
    return ok && v >= minimo && v <= maximo ? v : defecto;
}

QString FicheroResolver()
{
    const QString r = Lee(QStringLiteral("Correo/Resolver")).trimmed();
    return r.isEmpty() ? QStringLiteral("/etc/resolv.conf") : r;
}

int PuertoDns() { return entero(QStringLiteral("Correo/PuertoDns"), 53, 1, 65535); }
int EsperaDnsMs() { return entero(QStringLiteral("Correo/EsperaDnsMs"), 5000, 1, 120000); }
QString CertificadosCA() { return Lee(QStringLiteral("Correo/CertificadosCA")).trimmed(); }

QString ManejadorCorreo()
{
    const QString r = Lee(QStringLiteral("Correo/ManejadorCorreo")).trimmed();
    return r.isEmpty() ? QStringLiteral("xdg-email") : r;
}

QString Archivador()
{
    const QString r = Lee(QStringLiteral("Correo/Archivador")).trimmed();
    return r.isEmpty() ? QStringLiteral("7z") : r;
}

}
