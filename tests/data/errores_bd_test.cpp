#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// What the engines (and the connection layer) say of a missing object, read back
// as the catalog and table the message names.
TEST(ErroresBd, LeeElCatalogoYLaTablaQueFaltan)
{
    const QString conn = CadenaConexion::sqlite(QStringLiteral("/tmp/x"), QStringLiteral("zavoruzadi"));
    struct Caso {
        const char *descripcion;
        const char *catalogo;
        const char *tabla;
    } casos[] = {
        {"ERROR:  relation \"empconta\" does not exist\nLINE 1: SELECT ... FROM empconta", "zavoruzadi", "empconta"},
        {"ERROR:  relation \"qvinto.permisos\" does not exist", "qvinto", "permisos"},
        {"ERROR:  schema \"nomina21\" does not exist", "nomina21", ""},
        {"no such table: comun.provincias Unable to execute statement", "comun", "provincias"},
        {"no such table: dircon", "zavoruzadi", "dircon"},
        {"No se puede abrir la base de datos \"qvcon7\" solicitada por el inicio de sesión.", "qvcon7", ""},
    };
    for (const Caso &c : casos) {
        const auto a = ErroresBd::ObjetoAusente(ErrorSql(ErrorSql::kObjetoDesconocido, QString::fromUtf8(c.descripcion)), conn);
        ASSERT_TRUE(a.has_value()) << c.descripcion;
        EXPECT_EQ(a->catalogo, QString::fromUtf8(c.catalogo)) << c.descripcion;
        EXPECT_EQ(a->tabla, QString::fromUtf8(c.tabla)) << c.descripcion;
    }
    // A syntax error names nothing; the program's own catalog is its own fault.
    EXPECT_FALSE(ErroresBd::ObjetoAusente(ErrorSql(ErrorSql::kErrorSintaxis, QStringLiteral("syntax error at or near \"FORM\"")), conn));
    EXPECT_TRUE(ErroresBd::ExplicaAusente(ErrorSql(ErrorSql::kObjetoDesconocido, QStringLiteral("no such table: mod303")),
                                          ConCatalogo(conn, QStringLiteral("modelos")))
                    .isEmpty());
    EXPECT_TRUE(ErroresBd::ExplicaAusente(ErrorSql(ErrorSql::kObjetoDesconocido, QStringLiteral("no such table: empconta")), conn)
                    .startsWith(QStringLiteral("No se encuentra la tabla zavoruzadi.empconta en la base de datos.")));
    // A missing catalog is not a lost connection, though both come as "cannot connect";
    // nor is any error of an SQLite folder, which has no server to lose.
    const QString pg = CadenaConexion::postgres(QStringLiteral("db"), 5432, QStringLiteral("kardo"), QStringLiteral("u"),
                                                QString(), QStringLiteral("modelos"));
    EXPECT_FALSE(ErroresBd::ConexionPerdida(ErrorSql(ErrorSql::kNoConecta,
        QStringLiteral("No se puede abrir la base de datos \"qvinto\" solicitada por el inicio de sesión.")), pg));
    EXPECT_TRUE(ErroresBd::ConexionPerdida(ErrorSql(ErrorSql::kNoConecta, QStringLiteral("server closed the connection unexpectedly")), pg));
    EXPECT_FALSE(ErroresBd::ConexionPerdida(ErrorSql(ErrorSql::kNoConecta, QStringLiteral("UNIQUE constraint failed: refcat.ref")), conn));
    EXPECT_FALSE(ErroresBd::ConexionPerdida(ErrorSql(ErrorSql::kNoConecta, QStringLiteral("UNIQUE constraint failed: refcat.ref")), pg));
}

// The usual reasons PostgreSQL gives for refusing a connection, said in Spanish.
// A second row under the key of a model table, in each engine's words; any other
// table's key or another constraint keeps the SQL-error window.
TEST(ErroresBd, ClaveRepetidaDeUnaTablaDeModelos)
{
    const struct {
        qint32 numero;
        const char *texto;
        bool repetida;
    } casos[] = {
        {ErrorSql::kNoConecta, "UNIQUE constraint failed: index 'mod111_unica'", true},
        {ErrorSql::kNoConecta, "UNIQUE constraint failed: mod303.ano, mod303.apli, mod303.emp, mod303.per, mod303.mensu", true},
        {ErrorSql::kRestriccion, "ERROR:  duplicate key value violates unique constraint \"mod347arr_unica\"", true},
        {ErrorSql::kRestriccion, "ERROR:  duplicate key value violates unique constraint \"refcat_u1\"", false},
        {ErrorSql::kNoConecta, "UNIQUE constraint failed: procedimientos.nombre", false},
        // Another unique index of a model table, not its return key.
        {ErrorSql::kNoConecta, "UNIQUE constraint failed: mod190.emp, mod190.ano, mod190.apli, mod190.b190_nif", false},
        {ErrorSql::kRestriccion, "ERROR:  duplicate key value violates unique constraint \"prueba_un_nif\"", false},
        {ErrorSql::kRestriccion, "ERROR:  null value in column \"ano\" of relation \"mod111\" violates not-null constraint", false},
        // A company's generation count: another workstation generated it meanwhile.
        {ErrorSql::kRestriccion, "ERROR:  duplicate key value violates unique constraint \"genmod_clave\"", true},
        {ErrorSql::kRestriccion, "ERROR:  llave duplicada viola restricción de unicidad «genmod_clave»", true},
        {ErrorSql::kNoConecta, "UNIQUE constraint failed: genmod.modelo, genmod.ano, genmod.apli, genmod.emp", true},
        {ErrorSql::kRestriccion, "ERROR:  duplicate key value violates unique constraint \"genmodelo_u\"", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ErroresBd::ClaveRepetida(ErrorSql(c.numero, QString::fromUtf8(c.texto))), c.repetida) << c.texto;
}

TEST(ErroresBd, CausasDeUnaConexionRechazada)
{
    const struct {
        const char *detalle;
        const char *causa;
    } casos[] = {
        {"FATAL:  password authentication failed for user \"ana\"", "El usuario o la contraseña de la base de datos no son válidos."},
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused",
         "El servidor no acepta conexiones en esa dirección y puerto: compruebe que está en marcha."},
        {"FATAL:  database \"kardoo\" does not exist", "La base de datos no existe en el servidor."},
        {"FATAL:  role \"anna\" does not exist", "El usuario de la base de datos no existe en el servidor."},
        {"could not translate host name \"servidro\" to address: Name or service not known",
         "No se encuentra ningún servidor con ese nombre."},
        {"FATAL:  no pg_hba.conf entry for host \"10.0.0.5\", user \"ana\"",
         "El servidor no admite conexiones de este equipo o de este usuario (pg_hba.conf)."},
        {"something else entirely", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ErroresBd::CausaConexion(QString::fromUtf8(c.detalle)), QString::fromUtf8(c.causa)) << c.detalle;
}

class ErroresBdBd : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        modelos = db->conn(QStringLiteral("modelos"));
        zavoruzadi = db->conn(QStringLiteral("zavoruzadi"));
        servidor = ConCatalogo(modelos, QString());
    }
    void TearDown() override { Conexiones::cierraTodas(); }
    std::unique_ptr<BaseDatosPrueba> db;
    QString modelos, zavoruzadi, servidor;
};

// A statement on a sibling table that the database lacks: the program's own
// message, naming it, and no SQL-error window; the caller still gets the error.
TEST_P(ErroresBdBd, TablaDeOtroProgramaQueFaltaSeDiceSinLaVentanaDeError)
{
    Guion g;
    try {
        ModSQL::EjecutaSql(QStringLiteral("SELECT emp_cod FROM empconta"), zavoruzadi);
        FAIL() << "sin error";
    } catch (const ErrorSql &e) {
        EXPECT_EQ(e.numero(), ErrorSql::kObjetoDesconocido);
    }
    EXPECT_EQ(g.errores(), 0);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados().at(0).texto.startsWith(QStringLiteral("No se encuentra la tabla zavoruzadi.empconta en la base de datos.")))
        << g.mostrados().at(0).texto.toStdString();

    // The same named from another catalog, and a catalog that is not there at all.
    g.limpia();
    Recordset rs;
    EXPECT_THROW(ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM zavoruzadi.dircon"), ModSQL::Parametros{}, modelos), ErrorSql);
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra la tabla zavoruzadi.dircon")));
    g.limpia();
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("SELECT 1"), db->connSinCrear(QStringLiteral("nomina21"))), ErrorSql);
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra el catálogo nomina21")));

    // A table of the program's own catalog is its own fault: the error window.
    g.limpia();
    g.respondeError(RespuestaErrorSql::Continuar);
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("SELECT * FROM mod999"), modelos), ErrorSql);
    EXPECT_EQ(g.errores(), 1);
}

// At start: the catalogs and tables without which there are no companies.
TEST_P(ErroresBdBd, CatalogosQueFaltanAlEmpezar)
{
    const QString ano2 = QStringLiteral("21");
    EXPECT_EQ(ErroresBd::CatalogosAusentes(servidor, QStringLiteral("C"), ano2),
              (QStringList{QStringLiteral("zavoruzadi.empconta"), QStringLiteral("qvinto"), QStringLiteral("zavoruzadi.dircon")}));
    EXPECT_EQ(ErroresBd::CatalogosAusentes(servidor, QStringLiteral("N"), ano2),
              (QStringList{QStringLiteral("nomina21"), QStringLiteral("qvinto"), QStringLiteral("zavoruzadi.dircon")}));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE empconta (emp_cod INTEGER)"), zavoruzadi);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE dircon (dir_ndir INTEGER)"), zavoruzadi);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE permisos (emp VARCHAR(3))"), db->conn(QStringLiteral("qvinto")));
    EXPECT_TRUE(ErroresBd::CatalogosAusentes(servidor, QStringLiteral("C"), ano2).isEmpty());
    EXPECT_EQ(ErroresBd::CatalogosAusentes(servidor, QStringLiteral("N"), ano2), QStringList{QStringLiteral("nomina21")});
    EXPECT_TRUE(ErroresBd::ExplicaCatalogosAusentes({QStringLiteral("nomina21")}).contains(QStringLiteral("nomina21")));
}

INSTANTIATE_TEST_SUITE_P(Motores, ErroresBdBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The server ends this workstation's session (as when it goes down and comes back):
// the statement says the connection was lost and, tried again, runs on a new one.
class ErroresBdServidor : public ::testing::TestWithParam<Motor> {};

TEST_P(ErroresBdServidor, ConexionPerdidaSeDiceYSeReintenta)
{
    BaseDatosPrueba db(GetParam());
    const QString modelos = db.conn(QStringLiteral("modelos"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER)"), modelos);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT pg_backend_pid() AS pid"), ModSQL::Parametros{}, modelos);
    const qint64 pid = rs.campo(0).aTexto().toLongLong();
    ModSQL::CierraRs(rs);
    // From a connection of its own, as the server's administrator would.
    auto corta = [&](qint64 sesion) {
        QSqlDatabase otra = Conexiones::abre(ConCatalogo(modelos, QString()), 30);
        QSqlQuery q(otra);
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(?)"));
        q.addBindValue(sesion);
        const bool ok = q.exec();
        Conexiones::cierraPropia(otra);
        return ok;
    };
    ASSERT_TRUE(corta(pid));
    Guion g;
    g.responde(ComunI::vbRetry);
    EXPECT_EQ(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO t VALUES (1)"), modelos), 1);
    EXPECT_EQ(g.errores(), 0);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados().at(0).texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor de base de datos")));
    EXPECT_EQ(g.mostrados().at(0).codigo & 7, int(ComunI::vbRetryCancel));

    // Without a window (a run's own handling) the error goes to the caller, and
    // the next statement opens a new connection by itself.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT pg_backend_pid() AS pid"), ModSQL::Parametros{}, modelos);
    const qint64 otro = rs.campo(0).aTexto().toLongLong();
    ModSQL::CierraRs(rs);
    EXPECT_NE(otro, pid);
    g.limpia();
    ASSERT_TRUE(corta(otro));
    try {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO t VALUES (2)"), modelos, false);
        FAIL() << "sin error";
    } catch (const ErrorSql &e) {
        EXPECT_EQ(e.numero(), ErrorSql::kNoConecta);
    }
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO t VALUES (3)"), modelos, false), 1);

    // A table's existence is not denied because the session was cut.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT pg_backend_pid() AS pid"), ModSQL::Parametros{}, modelos);
    const qint64 tercero = rs.campo(0).aTexto().toLongLong();
    ModSQL::CierraRs(rs);
    ASSERT_TRUE(corta(tercero));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("t"), QStringLiteral("*"), modelos));
    EXPECT_TRUE(g.mostrados().isEmpty());
    Conexiones::cierraTodas();
}

INSTANTIATE_TEST_SUITE_P(Motores, ErroresBdServidor, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
