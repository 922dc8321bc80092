#include "support/diario_prueba.h"

#include "bridge/actualiza_contabilidad.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/m347/genera347.h"
#include "sibling/esquema_hermanos.h"

#include <QSqlError>
#include <QSqlQuery>

QString CreaDiarioActualizado(const QString &connServidor, QChar apli, int empresa)
{
    EsquemaHermanos::CreaDiario(connServidor, apli, empresa);
    const QString conn = ConCatalogo(connServidor, EsquemaHermanos::CatalogoDiario(apli, empresa));
    ModComCOFI::ActualizaCatalogo(conn, ConCatalogo(connServidor, QStringLiteral("zavoruzadi")), QString(apli),
                                  QString(apli));

    // The 347's routine finds the journal through the workstation's application and
    // program catalog: both are set for the call and put back.
    ValoresPrograma &v = Mmain::Valores();
    const QString apliAntes = v.Apli, modelosAntes = v.ConnModelos;
    v.Apli = QString(apli);
    v.ConnModelos = ConCatalogo(connServidor, QStringLiteral("zavoruzadi"));
    try {
        Gen347::AmpliaTablaDiario(empresa);
    } catch (...) {
        // Put back on the failing path as well, so that an exception does not leave later code
        // pointed at this catalog.
        v.Apli = apliAntes;
        v.ConnModelos = modelosAntes;
        throw;
    }
    v.Apli = apliAntes;
    v.ConnModelos = modelosAntes;
    return conn;
}

namespace {

qint64 uno(const QString &sql, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, conn);
    // A query without rows reads as 0.
    const qint64 n = rs.Eof() ? 0 : qint64(rs.campo(0).aNumero());
    ModSQL::CierraRs(rs);
    return n;
}

}

// On PostgreSQL txid_current carries an epoch above its low 32 bits, while xmin holds those 32
// bits alone; the remainder makes the two comparable, as 4294967396 becomes 100.
EscriturasDiario::EscriturasDiario(const QString &connDiario)
    : conn_(connDiario), sqlite_(CadenaConexion::analiza(connDiario).motor == Motor::SQLite)
{
    if (sqlite_) {
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS escrituras_prueba (n INTEGER)"), conn_);
        // The table may remain from an earlier counter on the same catalog; its rows would be
        // added to this count.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM escrituras_prueba"), conn_);
        // The trigger's body holds a semicolon: sent as it stands, not split into statements.
        QSqlDatabase db = Conexiones::abre(conn_);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS escrituras_prueba_diario AFTER UPDATE ON diario "
                                   "BEGIN INSERT INTO escrituras_prueba VALUES (1); END")))
            throw ErrorSql(0, q.lastError().text(), q.lastQuery());
    } else {
        // A row updated later carries a later transaction than the one asked for here.
        desde_ = uno(QStringLiteral("SELECT CAST(txid_current() % 4294967296 AS BIGINT)"), conn_);
    }
}

EscriturasDiario::~EscriturasDiario()
{
    if (!sqlite_)
        return;
    // An exception leaving a destructor would end the program, so a failed clean-up is swallowed.
    try {
        // The trigger goes first: left without its table, it would make the next update of diario
        // fail.
        ModSQL::EjecutaSql(QStringLiteral("DROP TRIGGER IF EXISTS escrituras_prueba_diario"), conn_, false);
        ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS escrituras_prueba"), conn_, false);
    } catch (...) {
    }
}

// SQLite counts updates, PostgreSQL counts rows: one row updated twice gives 2 on the first and 1
// on the second.
int EscriturasDiario::cuenta() const
{
    if (sqlite_)
        return int(uno(QStringLiteral("SELECT COUNT(*) FROM escrituras_prueba"), conn_));
    return int(uno(QStringLiteral("SELECT COUNT(*) FROM diario WHERE CAST(CAST(xmin AS TEXT) AS BIGINT) > ") + QString::number(desde_),
                   conn_));
}
