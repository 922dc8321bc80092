// A PostgreSQL server of the test's own (initdb in /dev/shm, loopback, a free port)
// stopped and started under a working session: the session the program opens again
// has the settings of a new one (the catalog's search path first), both when the lost
// session was met inside a transaction and when the user pressed Reintentar.

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "support/guion.h"
#include "support/servidor_propio.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// A server of the test's own with the database "kardo"; the connection string of
// its catalog modelos (empty when it could not be made).
QString Monta(ServidorPropio &s)
{
    if (!s.crea() || !s.arranca()) {
        ADD_FAILURE() << s.salida_.toStdString() << s.registro().toStdString();
        return QString();
    }
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("kardo-prueba-servidor"));
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(s.puerto());
        d.setDatabaseName(QStringLiteral("postgres"));
        d.setUserName(ServidorPropio::kUsuario);
        const bool ok = d.open() && QSqlQuery(d).exec(QStringLiteral("CREATE DATABASE kardo"));
        d.close();
        if (!ok) {
            ADD_FAILURE() << "sin base de datos kardo";
            return QString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kardo-prueba-servidor"));
    return QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=%1;Database=kardo;User ID=%2;Password=x;"
                          "Initial Catalog=modelos")
        .arg(s.puerto())
        .arg(ServidorPropio::kUsuario);
}

// The server of the test's own, its database and the catalog modelos with a table mod303.
class Reconexion : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString falta = ServidorPropio::falta();
        if (!falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        conn = Monta(s);
        ASSERT_FALSE(conn.isEmpty());
        Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE mod303 (emp INTEGER)"), conn);
    }
    void TearDown() override { Conexiones::cierraTodas(); }

    ServidorPropio s;
    QString conn;
};

TEST_F(Reconexion, TrasPararYArrancarElServidorLaSesionNuevaTieneLosMismosAjustes)
{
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

// The statements kept on a session its server lost are let go without asking the
// gone session to free them: the driver says nothing of it for each one, neither
// when the connection opens again nor when the program lets it go.
QStringList g_avisos;
void recogeAvisos(QtMsgType, const QMessageLogContext &, const QString &m) { g_avisos << m; }

TEST_F(Reconexion, LasSentenciasDeUnaSesionPerdidaSeSueltanSinAvisos)
{
    for (const bool vuelve : {false, true}) {
        SCOPED_TRACE(vuelve ? "el servidor vuelve" : "el servidor no vuelve");
        for (int i = 0; i < 30; ++i) {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET emp = emp + %1 WHERE emp < 0").arg(i), conn);
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM mod303 WHERE emp = ? AND %1 = %1").arg(i), ModSQL::Parametros{i}, conn);
        }
        g_avisos.clear();
        const QtMessageHandler antes = qInstallMessageHandler(recogeAvisos);
        ASSERT_TRUE(s.para()) << s.salida_.toStdString();
        {
            Guion g;
            if (vuelve) {
                // Back before the next statement: the connection opens a new session.
                ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
                g.responde(ComunI::vbRetry);
                EXPECT_EQ(LeeAjustes(conn).filas, 0);
            } else {
                // Lost for good: the statements that meet it fail (Cancelar), the program ends.
                for (int i = 0; i < 3; ++i) {
                    g.responde(ComunI::vbCancel);
                    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET emp = emp + %1 WHERE emp < 0").arg(i), conn),
                                 ErrorSql);
                }
            }
        }
        Conexiones::cierraTodas();
        qInstallMessageHandler(antes);
        EXPECT_TRUE(g_avisos.filter(QStringLiteral("Unable to free statement")).isEmpty())
            << g_avisos.join(QLatin1Char('\n')).toStdString();
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
    }
}

// A transaction writes a row and its server goes (stopped, or stopped and started
// again) before a question about the database and the commit: the question is not
// answered "no" but fails with the lost connection, the commit fails with it too, and
// the row is not there once the server is back. One message at most, in the program's
// words; never the SQL-error window.
TEST_F(Reconexion, UnaTransaccionCuyoServidorSePierdeNoSeConfirma)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE histmod (emp INTEGER)"), conn);
    RegistroProcedimientos::registra(conn, QStringLiteral("SPUno"), QStringLiteral("SELECT 1"));

    struct Caso {
        const char *nombre;
        std::function<bool()> pregunta;   // none: straight to the commit
        bool reinicia;                    // the server is started again before the question
    };
    const Caso casos[] = {
        {"ExisteTabla", [&] { return ModSQL::ExisteTabla(QStringLiteral("histmod"), QStringLiteral("emp"), conn); }, false},
        {"ExisteColumna", [&] { return ModSQL::ExisteColumna(QStringLiteral("histmod"), QStringLiteral("emp"), conn); }, false},
        {"ExisteBaseDatos", [&] { return ModSQL::ExisteBaseDatos(QStringLiteral("modelos"), conn); }, false},
        {"sin pregunta", nullptr, false},
        {"RegistroProcedimientos::existe", [&] { return RegistroProcedimientos::existe(conn, QStringLiteral("SPUno")); }, false},
        {"RegistroProcedimientos::texto", [&] { return !RegistroProcedimientos::texto(conn, QStringLiteral("SPUno")).isNull(); },
         false},
        {"ExisteTabla tras reiniciar", [&] { return ModSQL::ExisteTabla(QStringLiteral("histmod"), QStringLiteral("emp"), conn); }, true},
        {"escritura tras reiniciar", [&] { return ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (emp) VALUES (1)"), conn) == 1; }, true},
    };
    int emp = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ++emp;
        Guion g;
        std::optional<ErrorSql> enPregunta, enConfirma;
        {
            ModSQL::Transaccion t({conn});
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp) VALUES (?)"), {emp}, conn);
            ASSERT_TRUE(s.para()) << s.salida_.toStdString();
            if (c.reinicia) {
                ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
            if (c.pregunta) {
                try {
                    const bool si = c.pregunta();
                    ADD_FAILURE() << "la pregunta ha respondido " << si;
                } catch (const ErrorSql &e) {
                    enPregunta = e;
                }
            }
            try {
                t.confirma();
            } catch (const ErrorSql &e) {
                enConfirma = e;
            }
        }
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
        if (c.pregunta) {
            ASSERT_TRUE(enPregunta.has_value());
            EXPECT_TRUE(ErroresBd::ConexionPerdida(*enPregunta, conn)) << enPregunta->descripcion().toStdString();
        }
        ASSERT_TRUE(enConfirma.has_value()) << "confirmada";
        EXPECT_TRUE(ErroresBd::ConexionPerdida(*enConfirma, conn)) << enConfirma->descripcion().toStdString();
        EXPECT_EQ(g.errores(), 0);
        EXPECT_LE(g.mostrados().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        for (const QString &t : g.textos())
            EXPECT_TRUE(t.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor"))) << t.toStdString();
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM mod303 WHERE emp = ?"), ModSQL::Parametros{emp}, conn);
        EXPECT_EQ(rs.campo(QStringLiteral("n")).aNumero(), 0);
        ModSQL::CierraRs(rs);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM histmod"), {}, conn);
    EXPECT_EQ(rs.campo(QStringLiteral("n")).aNumero(), 0);
    ModSQL::CierraRs(rs);
}

}

namespace {

// Outside a transaction the look-ups of a stored procedure meet a server that is gone:
// not "none" but the lost connection, said once in the program's words; Cancelar throws
// it, Reintentar with the server back answers what is registered.
TEST_F(Reconexion, LaBusquedaDeUnProcedimientoNoTomaLaPerdidaPorUnNo)
{
    RegistroProcedimientos::registra(conn, QStringLiteral("SPUno"), QStringLiteral("SELECT 1"));
    const struct {
        const char *nombre;
        std::function<bool()> pregunta;
    } casos[] = {
        {"existe", [&] { return RegistroProcedimientos::existe(conn, QStringLiteral("SPUno")); }},
        {"texto", [&] { return RegistroProcedimientos::texto(conn, QStringLiteral("SPUno")) == QStringLiteral("SELECT 1"); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            Guion g;
            g.responde(ComunI::vbCancel);
            ASSERT_TRUE(s.para()) << s.salida_.toStdString();
            std::optional<ErrorSql> error;
            try {
                const bool si = c.pregunta();
                ADD_FAILURE() << "la pregunta ha respondido " << si;
            } catch (const ErrorSql &e) {
                error = e;
            }
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
            ASSERT_TRUE(error.has_value());
            EXPECT_TRUE(ErroresBd::ConexionPerdida(*error, conn)) << error->descripcion().toStdString();
            ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")));
            EXPECT_EQ(g.errores(), 0);
        }
        {
            Guion g;
            ASSERT_TRUE(s.para()) << s.salida_.toStdString();
            g.alMostrar = [&](const QString &) { EXPECT_TRUE(s.arranca()) << s.salida_.toStdString(); };
            g.responde(ComunI::vbRetry);
            EXPECT_TRUE(c.pregunta());
            EXPECT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(g.errores(), 0);
        }
        if (!s.arrancado()) {
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
    }
}

// The server refuses this workstation's login while the program runs (its user no longer
// allowed to log in, as after its password changed on the server): said as that refusal,
// with where to change the login, not as a lost server; no Reintentar, which the server
// would refuse again; the engine's text to the error log only.
TEST_F(Reconexion, ElAccesoRechazadoPorElServidorSeDiceComoTal)
{
    for (const char *sql : {"CREATE ROLE puesto2 LOGIN", "GRANT USAGE ON SCHEMA modelos TO puesto2",
                            "GRANT SELECT ON modelos.mod303 TO puesto2"})
        ModSQL::EjecutaSql(QString::fromLatin1(sql), conn);
    const QString otro = QString(conn).replace(QStringLiteral("User ID=") + ServidorPropio::kUsuario,
                                               QStringLiteral("User ID=puesto2"));
    const auto lee = [&] {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM mod303"), {}, otro);
    };
    lee();
    ModSQL::EjecutaSql(QStringLiteral("ALTER ROLE puesto2 NOLOGIN"), conn);
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'puesto2'"),
                       {}, conn);
    }
    const auto rechazo = [&](const Mostrado &m) {
        EXPECT_TRUE(m.texto.startsWith(QStringLiteral("El servidor de base de datos 127.0.0.1:")))
            << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(QStringLiteral("ha rechazado el acceso de este puesto"))) << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(QStringLiteral("Configuración"))) << m.texto.toStdString();
        EXPECT_FALSE(m.texto.contains(QStringLiteral("Reintentar"))) << m.texto.toStdString();
        EXPECT_FALSE(m.texto.contains(QStringLiteral("puesto2\""))) << m.texto.toStdString();
        EXPECT_EQ(m.codigo & 7, int(ComunI::vbOKOnly));
    };
    {
        // The session the server ended: lost, tried again, and then refused.
        Guion g;
        g.responde(ComunI::vbRetry);
        EXPECT_THROW(lee(), ErrorSql);
        ASSERT_EQ(g.mostrados().size(), 2) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Se ha perdido la conexión con el servidor")));
        rechazo(g.mostrados().at(1));
        EXPECT_EQ(g.errores(), 0);
        ASSERT_FALSE(g.registrados.isEmpty());
        EXPECT_TRUE(g.registrados.last().descripcion.contains(QStringLiteral("not permitted to log in")))
            << g.registrados.last().descripcion.toStdString();
    }
    {
        // The next read: the refusal once more, alone.
        Guion g;
        EXPECT_THROW(lee(), ErrorSql);
        ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        rechazo(g.mostrados().first());
    }
    Conexiones::cierraTodas();
}

}
