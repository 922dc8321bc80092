/*
 * Creates, names and removes the databases tests run on, behind one interface for both engines.
 * SQLite uses a folder and PostgreSQL a database on the server named by the environment. The
 * constructor settles where the data lives, conn() builds on connSinCrear() to create a catalog
 * there, and the destructor closes all connections before dropping a temporary database.
 */
#include "support/basedatos_prueba.h"
#include "data/errorsql.h"
#include "data/modsql.h"

#include "data/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// KARDO_TEST_PG: a connection string in our form naming a server and an existing database.
QString pgEntorno() { return qEnvironmentVariable("KARDO_TEST_PG"); }

// Statements on the server's own database (creating and dropping the test databases).
bool ejecutaAdmin(const CadenaConexion &c, const QString &sql)
{
    try {
        // An empty catalog, because the statement concerns the whole database. A failure marks the
        // test as failed but does not throw.
        ModSQL::EjecutaSql(sql, c.conCatalogo(QString()).texto(), false);
        return true;
    } catch (const ErrorSql &e) {
        ADD_FAILURE() << "Servidor de pruebas: " << e.descripcion().toStdString();
        return false;
    }
}

}

std::vector<Motor> BaseDatosPrueba::motores()
{
    // Both, whatever the environment: the PostgreSQL cases are left out at run
    // time when KARDO_TEST_PG names no server (see test_main.cpp).
    return {Motor::SQLite, Motor::PostgreSQL};
}

BaseDatosPrueba::BaseDatosPrueba(Motor m) : motor_(m)
{
    if (m == Motor::SQLite) {
        dir_ = std::make_unique<QTemporaryDir>();
        return;
    }
    pgBase_ = pgEntorno();
    const CadenaConexion c = CadenaConexion::analiza(pgBase_);
    // Process id plus a random number below 100000000 keeps test processes running at once on
    // separate databases, as in kt_4321_57.
    pgNombre_ = QStringLiteral("kt_%1_%2").arg(QCoreApplication::applicationPid())
                    .arg(QRandomGenerator::global()->generate() % 100000000u);
    ejecutaAdmin(c, QStringLiteral("CREATE DATABASE %1").arg(pgNombre_));
}

BaseDatosPrueba::BaseDatosPrueba(Motor m, const QString &nombre, const QString &carpeta, bool nueva)
    : motor_(m), conserva_(true)
{
    if (m == Motor::SQLite) {
        carpetaFija_ = carpeta;
        QDir d(carpeta);
        if (nueva && d.exists())
            d.removeRecursively();
        // Read after the optional removal and before mkpath, so a folder just emptied, or one with
        // nothing in it, counts as new.
        existia_ = d.exists() && !d.isEmpty();
        QDir().mkpath(carpeta);
        return;
    }
    // The name is pasted into CREATE and DROP, which take no parameters, so it must be a plain
    // identifier without a dot.
    if (!ModSQL::EsIdentificador(nombre) || nombre.contains(QLatin1Char('.')))
        throw std::invalid_argument("nombre de base de datos no válido");
    pgBase_ = pgEntorno();
    // PostgreSQL folds unquoted names to lower case, but the datname comparison below is exact:
    // "Bench" would be created as bench and never found.
    pgNombre_ = nombre.toLower();
    const CadenaConexion c = CadenaConexion::analiza(pgBase_);
    if (nueva)
        ejecutaAdmin(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgNombre_));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {pgNombre_},
                   c.conCatalogo(QString()).texto());
    existia_ = !rs.Eof();
    ModSQL::CierraRs(rs);
    if (!existia_)
        ejecutaAdmin(c, QStringLiteral("CREATE DATABASE %1").arg(pgNombre_));
}

BaseDatosPrueba::~BaseDatosPrueba()
{
    // Open connections would get in the way of dropping the database. A temporary SQLite folder
    // goes afterwards, with dir_.
    Conexiones::cierraTodas();
    if (motor_ == Motor::PostgreSQL && !pgNombre_.isEmpty() && !conserva_) {
        const CadenaConexion c = CadenaConexion::analiza(pgBase_);
        ejecutaAdmin(c, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgNombre_));
    }
}

QString BaseDatosPrueba::connSinCrear(const QString &catalogo) const
{
    if (motor_ == Motor::SQLite)
        return CadenaConexion::sqlite(carpeta(), catalogo);
    CadenaConexion c = CadenaConexion::analiza(pgBase_);
    c.baseDatos = pgNombre_;
    c.catalogo = catalogo.toLower();
    return c.texto();
}

QString BaseDatosPrueba::conn(const QString &catalogo)
{
    const QString s = connSinCrear(catalogo);
    Conexiones::creaCatalogo(s, catalogo);
    return s;
}

// Empty for PostgreSQL, where neither member is set.
QString BaseDatosPrueba::carpeta() const { return dir_ ? dir_->path() : carpetaFija_; }

std::ostream &operator<<(std::ostream &os, Motor m)
{
    return os << (m == Motor::SQLite ? "SQLite" : "PostgreSQL");
}
