// A PostgreSQL server of the test's own (initdb in /dev/shm, loopback, a free port)
// stopped and started under a working session: the session the program opens again
// has the settings of a new one (the catalog's search path first), both when the lost
// session was met inside a transaction and when the user pressed Reintentar.

#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kBinarios = QStringLiteral("/usr/lib/postgresql/15/bin");
const QString kUsuario = QStringLiteral("kardopg");

// A throw-away server: run as the unprivileged user when the test runs as root (the
// server refuses root), reached only on 127.0.0.1, its files in memory.
class ServidorPropio {
public:
    ServidorPropio() : dir_(QStringLiteral("/dev/shm/kardo-pg-XXXXXX")) {}
    ~ServidorPropio()
    {
        if (arrancado_)
            para();
    }

    // Empty when the server can be made here; else why not.
    static QString falta()
    {
        for (const char *b : {"initdb", "pg_ctl", "postgres"})
            if (!QFileInfo(kBinarios + QLatin1Char('/') + QString::fromLatin1(b)).isExecutable())
                return QStringLiteral("no están los programas de PostgreSQL en ") + kBinarios;
        return QString();
    }

    bool crea()
    {
        if (!dir_.isValid())
            return false;
        QTcpServer libre;
        if (!libre.listen(QHostAddress::LocalHost, 0))
            return false;
        puerto_ = libre.serverPort();
        libre.close();
        if (geteuid() == 0 && !corre(QStringLiteral("/usr/bin/chown"), {kUsuario, dir_.path()}, false))
            return false;
        return corre(kBinarios + QStringLiteral("/initdb"),
                     {QStringLiteral("-D"), datos(), QStringLiteral("-U"), kUsuario, QStringLiteral("-A"), QStringLiteral("trust"),
                      QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")});
    }
    bool arranca()
    {
        arrancado_ = corre(kBinarios + QStringLiteral("/pg_ctl"),
                           {QStringLiteral("-D"), datos(), QStringLiteral("-l"), dir_.filePath(QStringLiteral("registro")),
                            QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                            QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(puerto_).arg(dir_.path()),
                            QStringLiteral("start")});
        return arrancado_;
    }
    bool para()
    {
        arrancado_ = false;
        return corre(kBinarios + QStringLiteral("/pg_ctl"),
                     {QStringLiteral("-D"), datos(), QStringLiteral("-w"), QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")});
    }
    int puerto() const { return puerto_; }
    QString registro() const
    {
        QFile f(dir_.filePath(QStringLiteral("registro")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QString datos() const { return dir_.filePath(QStringLiteral("datos")); }
    bool corre(const QString &programa, const QStringList &argumentos, bool comoUsuario = true)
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

    QTemporaryDir dir_;
    int puerto_ = 0;
    bool arrancado_ = false;

public:
    QString salida_;
};

struct Ajustes {
    QString ruta, mensajes;
    int filas = -1;
    bool operator==(const Ajustes &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Ajustes &a)
{
    return os << a.ruta.toStdString() << " | " << a.mensajes.toStdString() << " | " << a.filas;
}

Ajustes LeeAjustes(const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT current_setting('search_path') AS ruta, current_setting('client_min_messages') AS mensajes, "
                                  "(SELECT COUNT(*) FROM Mod303) AS filas"),
                   {}, conn);
    Ajustes a{rs.campo(QStringLiteral("ruta")).aTexto(), rs.campo(QStringLiteral("mensajes")).aTexto(),
              int(rs.campo(QStringLiteral("filas")).aNumero())};
    ModSQL::CierraRs(rs);
    return a;
}

TEST(Reconexion, TrasPararYArrancarElServidorLaSesionNuevaTieneLosMismosAjustes)
{
    const QString falta = ServidorPropio::falta();
    if (!falta.isEmpty())
        GTEST_SKIP() << falta.toStdString();
    ServidorPropio s;
    ASSERT_TRUE(s.crea()) << s.salida_.toStdString();
    ASSERT_TRUE(s.arranca()) << s.salida_.toStdString() << s.registro().toStdString();
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("kardo-prueba-servidor"));
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(s.puerto());
        d.setDatabaseName(QStringLiteral("postgres"));
        d.setUserName(kUsuario);
        ASSERT_TRUE(d.open()) << d.lastError().text().toStdString();
        ASSERT_TRUE(QSqlQuery(d).exec(QStringLiteral("CREATE DATABASE kardo")));
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kardo-prueba-servidor"));
    const QString conn = QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=%1;Database=kardo;User ID=%2;Password=x;"
                                        "Initial Catalog=modelos")
                             .arg(s.puerto())
                             .arg(kUsuario);
    Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE mod303 (emp INTEGER)"), conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp) VALUES (7)"), conn);
    const Ajustes nueva = LeeAjustes(conn);
    EXPECT_TRUE(nueva.ruta.startsWith(QStringLiteral("modelos"))) << nueva;
    EXPECT_EQ(nueva.mensajes, QStringLiteral("warning"));
    EXPECT_EQ(nueva.filas, 1);

    // The lost session met inside a transaction: the statement fails, and the next
    // one outside opens a session of its own.
    ASSERT_TRUE(s.para()) << s.salida_.toStdString();
    ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
    {
        Guion g;
        {
            ModSQL::Transaccion t({conn});
            EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET emp = 8"), conn, false), ErrorSql);
        }
        EXPECT_EQ(LeeAjustes(conn), nueva);
        EXPECT_EQ(g.errores(), 0);
    }

    // The lost session met by a listing: said, Reintentar, the same settings.
    ASSERT_TRUE(s.para()) << s.salida_.toStdString();
    ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
    {
        Guion g;
        g.responde(ComunI::vbRetry);
        EXPECT_EQ(LeeAjustes(conn), nueva);
        EXPECT_TRUE(g.contiene(QStringLiteral("Se ha perdido la conexión con el servidor"))) << g.textos().join(QLatin1Char('|')).toStdString();
    }
    Conexiones::cierraTodas();
}

}
