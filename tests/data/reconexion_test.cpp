// A PostgreSQL server of the test's own (initdb in /dev/shm, loopback, a free port)
// stopped and started under a working session: the session the program opens again
// has the settings of a new one (the catalog's search path first), both when the lost
// session was met inside a transaction and when the user pressed Reintentar.

#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "support/guion.h"
#include "support/servidor_propio.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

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
        d.setUserName(ServidorPropio::kUsuario);
        ASSERT_TRUE(d.open()) << d.lastError().text().toStdString();
        ASSERT_TRUE(QSqlQuery(d).exec(QStringLiteral("CREATE DATABASE kardo")));
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kardo-prueba-servidor"));
    const QString conn = QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=%1;Database=kardo;User ID=%2;Password=x;"
                                        "Initial Catalog=modelos")
                             .arg(s.puerto())
                             .arg(ServidorPropio::kUsuario);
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
