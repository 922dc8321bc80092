/*
 * Opens a second Qt connection under a name of its own, to a SQLite file or a PostgreSQL schema
 * picked by the connection string, and runs statements on it. The methods look the connection up
 * by that name instead of keeping a handle, so the name must be unique among live connections.
 * Failures are not thrown: their text stays in error_, which a later success does not clear.
 */
#include "support/otro_puesto.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

OtroPuesto::OtroPuesto(const QString &connModelos, const QString &nombre) : nombre_(nombre)
{
    const CadenaConexion c = CadenaConexion::analiza(connModelos);
    const QString catalogo = c.catalogo.isEmpty() ? QStringLiteral("modelos") : c.catalogo;
    QSqlDatabase d;
    if (c.motor == Motor::SQLite) {
        d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
        // On SQLite the origin is a folder and a catalog a file in it: origin /x with no catalog
        // gives /x/modelos.db.
        d.setDatabaseName(QDir(c.origen).filePath(catalogo + QStringLiteral(".db")));
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre_);
        d.setHostName(c.origen);
        d.setPort(c.puerto);
        d.setDatabaseName(c.baseDatos);
        d.setUserName(c.usuario);
        d.setPassword(c.clave);
    }
    if (!d.open())
        error_ = d.lastError().text();
    else if (c.motor == Motor::PostgreSQL)
        QSqlQuery(d).exec(QStringLiteral("SET search_path TO ") + catalogo);
}

OtroPuesto::~OtroPuesto()
{
    {
        // The handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use; hence the inner block.
        QSqlDatabase d = QSqlDatabase::database(nombre_, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
}

bool OtroPuesto::ejecuta(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(QSqlDatabase::database(nombre_, false));
    if (!q.prepare(sql)) {
        error_ = q.lastError().text();
        return false;
    }
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        error_ = q.lastError().text();
        return false;
    }
    return true;
}

bool OtroPuesto::enTransaccion(const QList<QPair<QString, QVariantList>> &sentencias)
{
    QSqlDatabase d = QSqlDatabase::database(nombre_, false);
    if (!d.transaction()) {
        error_ = d.lastError().text();
        return false;
    }
    // ejecuta picks the same connection by name, so these run inside the transaction; its error
    // text outlives the rollback.
    for (const auto &[sql, valores] : sentencias)
        if (!ejecuta(sql, valores)) {
            d.rollback();
            return false;
        }
    if (!d.commit()) {
        error_ = d.lastError().text();
        return false;
    }
    return true;
}
