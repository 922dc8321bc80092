/*
 * Drives PostgreSQL's own tools to make, start and stop a private server in a temporary folder.
 * crea() picks the port and initialises the data once; arranca() and para() can then alternate
 * over that same data and port. The commands go through corre(), which keeps their output in
 * salida_. The destructor stops a running server before dir_ deletes the folder.
 */
#include "support/servidor_propio.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>

#include <unistd.h>

ServidorPropio::ServidorPropio() : dir_(QStringLiteral("/dev/shm/kardo-pg-XXXXXX")) {}

ServidorPropio::~ServidorPropio()
{
    if (arrancado_)
        para();
}

QString ServidorPropio::falta()
{
    for (const char *b : {"initdb", "pg_ctl", "postgres"})
        if (!QFileInfo(kBinarios + QLatin1Char('/') + QString::fromLatin1(b)).isExecutable())
            return QStringLiteral("no están los programas de PostgreSQL en ") + kBinarios;
    return QString();
}

bool ServidorPropio::crea()
{
    if (!dir_.isValid())
        return false;
    // Listening on port 0 finds a free port; it is closed again so that the server can take it.
    QTcpServer libre;
    if (!libre.listen(QHostAddress::LocalHost, 0))
        return false;
    puerto_ = libre.serverPort();
    libre.close();
    // Under root the new folder belongs to root while initdb runs as kardopg, so it is handed over
    // first; chown itself must run as root.
    if (geteuid() == 0 && !corre(QStringLiteral("/usr/bin/chown"), {kUsuario, dir_.path()}, false))
        return false;
    return corre(kBinarios + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), datos(), QStringLiteral("-U"), kUsuario, QStringLiteral("-A"), QStringLiteral("trust"),
                  QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
}

bool ServidorPropio::arranca()
{
    arrancado_ = corre(kBinarios + QStringLiteral("/pg_ctl"),
                       {QStringLiteral("-D"), datos(), QStringLiteral("-l"), dir_.filePath(QStringLiteral("registro")),
                        QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                        QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(puerto_).arg(dir_.path()),
                        QStringLiteral("start")});
    return arrancado_;
}

bool ServidorPropio::para()
{
    // Cleared even if the stop fails, so the destructor does not try a second time.
    arrancado_ = false;
    // Mode fast disconnects open sessions and rolls back their work instead of waiting for them to
    // leave.
    return corre(kBinarios + QStringLiteral("/pg_ctl"),
                 {QStringLiteral("-D"), datos(), QStringLiteral("-w"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
}

QString ServidorPropio::registro() const
{
    QFile f(dir_.filePath(QStringLiteral("registro")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString ServidorPropio::conexion(const QString &base) const
{
    // The two-argument arg fills both markers in one pass, so a percent sign in base is left
    // alone.
    return QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=%1;Database=%2;User ID=%3;Password=x")
        .arg(puerto_)
        .arg(base, kUsuario);
}

QString ServidorPropio::datos() const { return dir_.filePath(QStringLiteral("datos")); }

bool ServidorPropio::corre(const QString &programa, const QStringList &argumentos, bool comoUsuario)
{
    QProcess p;
    if (comoUsuario && geteuid() == 0)
        p.start(QStringLiteral("/usr/sbin/runuser"), QStringList{QStringLiteral("-u"), kUsuario, QStringLiteral("--"), programa} + argumentos);
    else
        p.start(programa, argumentos);
    if (!p.waitForFinished(120000))
        return false;
    salida_ = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
