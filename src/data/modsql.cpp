#include "data/modsql.h"
#include "data/transaccion_perdida.h"
#include "data/fallos_sentencias.h"
#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/recuerdo_ejecucion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QUuid>
#include <memory>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace {


// The driver's error onto the numbers callers test.
qint32 numeroDe(const QSqlError &e, Motor m)
{
    const QString codigo = e.nativeErrorCode();
    const QString t = e.databaseText().toLower() + QLatin1Char(' ') + e.driverText().toLower();
    if (e.type() == QSqlError::ConnectionError)
        return ErrorSql::kNoConecta;
    if (m == Motor::PostgreSQL) {
        if (codigo == QLatin1String("42P01") || codigo == QLatin1String("42703") || codigo == QLatin1String("42883")
            || codigo == QLatin1String("3F000") || codigo == QLatin1String("42704") || codigo == QLatin1String("3D000"))
            return ErrorSql::kObjetoDesconocido;
        if (codigo == QLatin1String("42601"))
            return ErrorSql::kErrorSintaxis;
        if (codigo == QLatin1String("57014"))
            return ErrorSql::kTiempoAgotado;
        if (codigo.startsWith(QLatin1String("23")))
            return ErrorSql::kRestriccion;
        // 08: connection exceptions; 57P: the server shutting down or the session ended.
        if (codigo.startsWith(QLatin1String("08")) || codigo.startsWith(QLatin1String("57P")))
            return ErrorSql::kNoConecta;
        // A connection that broke under a statement gives no state code, only libpq's text.
        if (codigo.isEmpty()
            && (t.contains(QLatin1String("server closed the connection")) || t.contains(QLatin1String("no connection to the server"))
                || t.contains(QLatin1String("terminating connection")) || t.contains(QLatin1String("could not send data to server"))
                || t.contains(QLatin1String("could not receive data from server")) || t.contains(QLatin1String("connection to server"))))
            return ErrorSql::kNoConecta;
        return ErrorSql::kErrorSintaxis;
    }
    if (t.contains(QLatin1String("no such table")) || t.contains(QLatin1String("no such column"))
        || t.contains(QLatin1String("no such function")) || t.contains(QLatin1String("unknown database")))
        return ErrorSql::kObjetoDesconocido;
    if (t.contains(QLatin1String("constraint")))
        return ErrorSql::kRestriccion;
    if (ErroresBd::DiceFalloDisco(t))
        return ErrorSql::kNoConecta;
    if (t.contains(QLatin1String("locked")) || t.contains(QLatin1String("busy")))
        return ErrorSql::kTiempoAgotado;
    return ErrorSql::kErrorSintaxis;
}

// The error of a statement refused on db. A PostgreSQL connection that is no longer
// open lost its server, whatever the driver says (a BEGIN after the loss says nothing).
ErrorSql errorDe(const QSqlDatabase &db, const QSqlError &e, Motor m, const QString &sql)
{
    if (m == Motor::PostgreSQL && !db.isOpen())
        return ErrorSql(ErrorSql::kNoConecta, ErroresBd::DescripcionSinConexion(ErroresBd::Descripcion(e)), sql);
    return ErrorSql(numeroDe(e, m), ErroresBd::Descripcion(e), sql);
}

thread_local bool g_rechazosSinMensaje = false;

bool sinVentanaPorPrograma()
{
    const QString n = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
    return n.startsWith(QLatin1String("NOM")) || n.startsWith(QLatin1String("REN"));
}

// The error path: the SQL-error window and its log (when asked), then the error to the caller.
// A catalog or table of the sibling programs that is missing is said in the program's
// own words instead (the window is for the program's own faults).
[[noreturn]] void caminoError(const ErrorSql &err, bool ventana, const QString &conn = QString())
{
    if (!ventana || sinVentanaPorPrograma())
        throw err;
    const QString ausente = ErroresBd::ExplicaAusente(err, conn);
    if (!ausente.isEmpty()) {
        // The engine's text goes to the error log, not to the user.
        ErroresBd::Registra(err);
        ComunI::Mensaje(ausente, ComunI::vbExclamation);
        throw err;
    }
    if (ErroresBd::EnUso(err)) {
        // In the program's words; in a run's company, its incident line says it.
        ErroresBd::Registra(err);
        if (!g_rechazosSinMensaje)
            ComunI::Mensaje(ErroresBd::ExplicaEnUso(err), ComunI::vbExclamation);
        throw err;
    }
    if (ErroresBd::ClaveRepetida(err)) {
        if (g_rechazosSinMensaje)
            throw err;
        ComunI::Mensaje(ComunI::ConDetalle(ErroresBd::ExplicaClaveRepetida(), err.descripcion()), ComunI::vbExclamation);
        throw err;
    }
    if (ErroresBd::ConexionPerdida(err, conn)) {
        // The engine's text goes to the error log, not to the user.
        ErroresBd::Registra(err);
        ComunI::Mensaje(ErroresBd::ExplicaPerdida(err, conn), ComunI::vbExclamation);
        throw err;
    }
    InfoErrorSql info;
    info.programa = QCoreApplication::applicationName();
    info.ventana = interaccion().ventanaActual();
    info.numero = err.numero();
    info.descripcion = err.descripcion();
    info.sentencia = err.sentencia();
    interaccion().ocultaVentanas();
    if (interaccion().errorSql(info) == RespuestaErrorSql::CerrarPrograma)
        throw FinPrograma();
    throw err;
}

QVariant valorParametro(const QVariant &v, Motor m)
{
    if (!v.isValid() || v.isNull())
        return v;
    if (v.typeId() == QMetaType::QString) {
        // A NUL would cut the text on PostgreSQL and not on SQLite: refused on both,
        // before the statement runs.
        if (v.toString().contains(QChar(0)))
            throw ErrorSql(ErrorSql::kDatoNoValido,
                           QStringLiteral("Un texto contiene el carácter nulo (código 0), que no se puede grabar."));
        // An empty text is stored as '' (as a text literal is), never as NULL.
        const QString t = QvaRCom::SinSurrogadosSueltos(v.toString());
        return QVariant(t.isNull() ? QString(QLatin1String("")) : t);
    }
    if (v.typeId() == QMetaType::QDate)
        return m == Motor::SQLite ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    if (v.typeId() == QMetaType::QDateTime)
        return QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (v.typeId() == QMetaType::Bool)
        return QVariant(v.toBool() ? 1 : 0);
    return v;
}

void enlaza(QSqlQuery &q, const ModSQL::Parametros &p, Motor m)
{
    for (const QVariant &v : p)
        q.addBindValue(valorParametro(v, m));
}

struct Resultado {
    QStringList nombres;
    QVector<int> tipos;
    QList<QVector<QVariant>> filas;
    bool hayFilas = false;
    int cambiadas = 0;
};

// The rows of a statement run; its columns' names and types as kept with the statement
// when given (the driver makes its record of them anew at each run).
void leeFilas(QSqlQuery &q, Resultado &r, const Conexiones::ColumnasDeSentencia *conocidas = nullptr)
{
    r.hayFilas = true;
    if (conocidas) {
        r.nombres = conocidas->nombres;
        r.tipos = conocidas->tipos;
    } else {
        const QSqlRecord rec = q.record();
        r.nombres.clear();
        r.tipos.clear();
        for (int i = 0; i < rec.count(); ++i) {
            r.nombres << rec.fieldName(i);
            r.tipos << rec.field(i).metaType().id();
        }
    }
    const int n = int(r.nombres.size());
    r.filas.clear();
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = q.value(i);
        r.filas.append(std::move(fila));
    }
}

Resultado ejecutaEn(QSqlDatabase &db, const CadenaConexion &c, const QString &sql, const ModSQL::Parametros *pos,
                    const QVariantMap *nombrados, bool una = false);

bool empiezaPor(const QString &s, std::initializer_list<const char *> palabras)
{
    const QString t = s.trimmed();
    for (const char *p : palabras) {
        const QLatin1String w(p);
        if (t.startsWith(w, Qt::CaseInsensitive) && (t.size() == w.size() || !t.at(w.size()).isLetterOrNumber()))
            return true;
    }
    return false;
}

// A statement that reads or writes rows (what may be kept prepared).
bool deFilas(const QString &s) { return empiezaPor(s, {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"}); }

// A statement that changes tables: the kept statements of the connection go.
bool cambiaTablas(const QString &s) { return empiezaPor(s, {"CREATE", "ALTER", "DROP"}); }

// The one table a CREATE TABLE or CREATE INDEX makes or indexes (its bare name),
// empty for any other change: only the kept statements naming that table can read
// it otherwise than before, so only they go; after any other change all of them go.
QString tablaQueCrea(const QString &s)
{
    static const QRegularExpression tabla(
        QStringLiteral("^\\s*CREATE\\s+(?:(?:TEMP|TEMPORARY)\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"
                       "((?:\\w+\\.)?\\w+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression indice(
        QStringLiteral("^\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(?:\\w+\\.)?\\w+\\s+ON\\s+"
                       "((?:\\w+\\.)?\\w+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = tabla.match(s);
    if (!m.hasMatch())
        m = indice.match(s);
    if (!m.hasMatch())
        return QString();
    const QString nombre = m.captured(1);
    return nombre.mid(nombre.lastIndexOf(QLatin1Char('.')) + 1);
}

// Probes (ExisteColumna, ExisteTabla...) running on this thread: their refusal is their answer.
thread_local int sondas = 0;

ModSQL::FallosSentencias &fallos();
[[noreturn]] void pierdeRespuesta(QSqlDatabase &db, Motor motor, const QString &sql);

// The transaction of ModSQL::Transaccion on this thread: the pool keys of its
// connections and the connections it has begun on, in that order.
namespace transaccion {

const QString kPunto = QStringLiteral("kardo_tx");

struct Abierta {
    QString nombre;
    Motor motor = Motor::SQLite;
    bool puntoVigente = false;   // PostgreSQL: the savepoint stands after the last write
    int niveles = 0;             // savepoints of PuntoTransaccion taken on it
};

struct Estado {
    bool activa = false;
    quint64 serie = 0;           // tells one transaction of the thread from the next
    QSet<QString> claves;
    QList<Abierta> abiertas;
    int niveles = 0;             // PuntoTransaccion levels open
    std::optional<ErrorSql> fallo;   // a savepoint that could not be undone, or a failure with none
    // The owner undoes the whole transaction when a statement fails (deshaceEntera):
    // a statement takes its own savepoint only where a caller may go on after its
    // failure (recuperables: FalloRecuperable and the transactions that join this one).
    bool entera = false;
    int recuperables = 0;
    bool condenada = false;      // such a statement failed: the transaction can only be undone
    bool perdidaAlLlamador = false;  // a lost connection goes to the owner, with no window
    // SQLite: the transaction's catalogs, in order. Those of one data folder run on
    // the connection of the first of them, the others attached to it, so that one
    // COMMIT writes them all or none (SQLite's commit across attached files).
    QList<CadenaConexion> sqlite;
    QHash<QString, QSet<QString>> tablas;      // per catalog: the temporary tables when it was attached
    QHash<QString, QString> calificadas;       // catalog + statement -> the text that runs
    QString marca;               // the catalog whose table of marks its commit writes (Transaccion::marca)
};

// A marked transaction whose commit was sent and whose answer was lost: the mark it wrote.
struct Incierta {
    QString conn;
    QString sesion;
    QString marca;
};
std::optional<Incierta> &incierta()
{
    thread_local std::optional<Incierta> i;
    return i;
}
// Set by termina when the commit itself lost its answer (not a failure before it).
thread_local bool g_commitSinRespuesta = false;

Estado &estado()
{
    thread_local Estado e;
    return e;
}

// On PostgreSQL every catalog of the server is on the one connection; on SQLite every
// catalog of a data folder the transaction names joins it too, so that no second
// connection of this program waits on the locks the transaction holds.
bool incluye(const CadenaConexion &c)
{
    const Estado &e = estado();
    if (!e.activa)
        return false;
    if (e.claves.contains(c.clavePool()))
        return true;
    if (c.motor != Motor::SQLite)
        return false;
    const QString carpeta = QDir::cleanPath(c.origen);
    for (const CadenaConexion &p : e.sqlite)
        if (QDir::cleanPath(p.origen) == carpeta)
            return true;
    return false;
}

// The connection string a statement of c runs on inside the transaction: on SQLite the
// first catalog of the transaction in the same data folder.
CadenaConexion portadora(const CadenaConexion &c)
{
    if (c.motor != Motor::SQLite)
        return c;
    const QString carpeta = QDir::cleanPath(c.origen);
    for (const CadenaConexion &p : std::as_const(estado().sqlite))
        if (QDir::cleanPath(p.origen) == carpeta)
            return p;
    return c;
}

// The statement of catalog c as it runs on the connection db of catalog p.
QString califica(QSqlDatabase &db, const CadenaConexion &p, const CadenaConexion &c, const QString &sql)
{
    if (c.catalogo == p.catalogo)
        return sql;
    Estado &e = estado();
    const QString clave = c.catalogo + QLatin1Char('\n') + sql;
    const auto hecha = e.calificadas.constFind(clave);
    if (hecha != e.calificadas.constEnd())
        return *hecha;
    auto t = e.tablas.find(c.catalogo);
    if (t == e.tablas.end())
        t = e.tablas.insert(c.catalogo, Conexiones::temporalesAdjuntando(db, p, c.catalogo));
    const QString r = CalificaTablas(sql, c.catalogo, *t);
    if (cambiaTablas(sql)) {
        e.tablas.clear();
        e.calificadas.clear();
    } else {
        e.calificadas.insert(clave, r);
    }
    return r;
}

// The connection's place in the transaction, begun there at its first statement.
qsizetype entra(QSqlDatabase &db, Motor motor)
{
    Estado &e = estado();
    for (qsizetype i = 0; i < e.abiertas.size(); ++i)
        if (e.abiertas.at(i).nombre == db.connectionName())
            return i;
    if (!db.transaction())
        throw errorDe(db, db.lastError(), motor, QStringLiteral("BEGIN"));
    Conexiones::retiene(db.connectionName(), true);
    e.abiertas.append({db.connectionName(), motor});
    return e.abiertas.size() - 1;
}

bool soloLee(const QString &sql)
{
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

void orden(QSqlDatabase &db, Motor motor, const QString &texto)
{
    QSqlQuery q(db);
    if (!q.exec(texto))
        throw errorDe(db, q.lastError(), motor, texto);
}

void ordenPg(QSqlDatabase &db, const QString &texto) { orden(db, Motor::PostgreSQL, texto); }

QString nombrePunto(int nivel) { return QStringLiteral("kardo_p%1").arg(nivel); }

// The savepoints declared since the connection's last statement, taken on it.
void alcanzaNiveles(QSqlDatabase &db, qsizetype i)
{
    Estado &e = estado();
    Abierta &a = e.abiertas[i];
    while (a.niveles < e.niveles) {
        orden(db, a.motor, QStringLiteral("SAVEPOINT ") + nombrePunto(a.niveles + 1));
        ++a.niveles;
        a.puntoVigente = false;   // the statement savepoint must come after it
    }
}

// Ends the savepoint level on every connection that took it: kept (released) or
// undone (rolled back to it, then released).
void terminaNivel(int nivel, bool conservar)
{
    Estado &e = estado();
    std::optional<ErrorSql> error;
    for (Abierta &a : e.abiertas) {
        if (a.niveles < nivel)
            continue;
        QSqlDatabase db = QSqlDatabase::database(a.nombre, false);
        const QString p = nombrePunto(nivel);
        try {
            if (!conservar)
                orden(db, a.motor, QStringLiteral("ROLLBACK TO SAVEPOINT ") + p);
            orden(db, a.motor, QStringLiteral("RELEASE SAVEPOINT ") + p);
        } catch (const ErrorSql &x) {
            if (!error)
                error = x;
        }
        a.niveles = nivel - 1;
        a.puntoVigente = false;
        if (!conservar && a.motor == Motor::PostgreSQL)
            Conexiones::olvidaEsquema(a.nombre);
    }
    e.niveles = nivel - 1;
    if (error) {
        if (!e.fallo)
            e.fallo = error;
        throw *error;
    }
}

// The error a failed statement leaves in a transaction that can only be undone.
void anotaFallo(const QString &sql)
{
    Estado &e = estado();
    e.condenada = true;
    if (e.fallo)
        return;
    try {
        throw;
    } catch (const ErrorSql &x) {
        e.fallo = x;
    } catch (...) {
        e.fallo = ErrorSql(ErrorSql::kErrorSintaxis,
                           QStringLiteral("Una sentencia ha fallado y la transacción se deshace entera."), sql);
    }
}

// Runs f on a connection of the transaction. On PostgreSQL a savepoint taken
// before the statement (again only after a write) lets a refused one undo itself
// and the transaction go on (SQLite undoes it by itself); segundos > 0 is that
// statement's time-out. When the owner undoes the transaction whole (deshaceEntera)
// the savepoint is taken only where a caller may go on after a failure (a probe,
// FalloRecuperable, a PuntoTransaccion, a transaction that joins it); a statement
// that fails elsewhere leaves the transaction to be undone on both engines: the
// statements after it and confirma() throw its error.
template <class F>
Resultado ejecuta(QSqlDatabase &db, Motor motor, int segundos, const QString &sql, F &&f)
{
    Estado &e = estado();
    if (e.condenada && e.fallo)
        throw *e.fallo;
    const qsizetype i = entra(db, motor);
    alcanzaNiveles(db, i);
    const bool recuperable = !e.entera || e.recuperables > 0 || e.niveles > 0 || sondas > 0;
    if (motor != Motor::PostgreSQL) {
        try {
            return f();
        } catch (...) {
            if (!recuperable)
                anotaFallo(sql);
            throw;
        }
    }
    if (recuperable && !e.abiertas.at(i).puntoVigente) {
        ordenPg(db, QStringLiteral("SAVEPOINT ") + kPunto);
        e.abiertas[i].puntoVigente = true;
    }
    try {
        if (segundos > 0)
            ordenPg(db, QStringLiteral("SET LOCAL statement_timeout = %1").arg(qint64(segundos) * 1000));
        Resultado r = f();
        if (segundos > 0)
            ordenPg(db, QStringLiteral("SET LOCAL statement_timeout TO DEFAULT"));
        if (!soloLee(sql))
            e.abiertas[i].puntoVigente = false;
        return r;
    } catch (...) {
        if (e.abiertas.at(i).puntoVigente) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPunto);
        }
        if (!recuperable)
            anotaFallo(sql);
        Conexiones::olvidaEsquema(db.connectionName());
        throw;
    }
}

// Ends every connection's transaction: committed (the first that refuses ends
// the rest rolled back and is thrown) or rolled back.
void termina(bool confirmar)
{
    Estado &e = estado();
    const QList<Abierta> abiertas = e.abiertas;
    std::optional<ErrorSql> fallo = confirmar ? e.fallo : std::nullopt;
    e = Estado();
    g_commitSinRespuesta = false;
    for (const Abierta &a : abiertas) {
        QSqlDatabase db = QSqlDatabase::database(a.nombre, false);
        Conexiones::retiene(a.nombre, false);
        if (!db.isValid() || !db.isOpen()) {
            // Its server was lost under the transaction: what it wrote is gone.
            if (confirmar && !fallo)
                fallo = ErrorSql(ErrorSql::kNoConecta, ErroresBd::DescripcionSinConexion(QString()), QStringLiteral("COMMIT"));
            continue;
        }
        if (confirmar && !fallo) {
            const ModSQL::Fallo f = fallos() ? fallos()({QString(), QStringLiteral("COMMIT"), false, QString(), false, {}})
                                             : ModSQL::Fallo::Ninguno;
            if (f == ModSQL::Fallo::Conexion)
                db.close();
            if (f == ModSQL::Fallo::DiscoLleno || f == ModSQL::Fallo::ErrorDisco)
                fallo = errorDe(db, QSqlError(QStringLiteral("Unable to commit transaction"),
                                              f == ModSQL::Fallo::DiscoLleno ? QStringLiteral("database or disk is full")
                                                                             : QStringLiteral("disk I/O error"),
                                              QSqlError::TransactionError, QStringLiteral("13")),
                                a.motor, QStringLiteral("COMMIT"));
            else if (db.commit() && f != ModSQL::Fallo::RespuestaPerdida)
                continue;
            else if (db.isOpen() && db.lastError().type() == QSqlError::NoError) {
                // Committed, its answer lost.
                g_commitSinRespuesta = true;
                try {
                    pierdeRespuesta(db, a.motor, QStringLiteral("COMMIT"));
                } catch (const ErrorSql &x) {
                    fallo = x;
                }
                continue;
            } else {
                fallo = errorDe(db, db.lastError(), a.motor, QStringLiteral("COMMIT"));
                // The server's answer to the COMMIT never came: it may have been applied.
                g_commitSinRespuesta = !db.isOpen() || fallo->numero() == ErrorSql::kNoConecta;
            }
        }
        if (db.isOpen())
            db.rollback();
        if (a.motor == Motor::PostgreSQL)
            Conexiones::olvidaEsquema(a.nombre);
    }
    if (fallo)
        throw *fallo;
}

}

// Runs en(db, connection, text) on the connection of conn: the transaction's, or one of
// its own for a time-out.
template <class En>
Resultado enConexion(const QString &sql, const QString &conn, int segundos, En &&en)
{
    // The engine's connections do not take a statement from inside their own wait.
    if (Conexiones::EsperandoOcupada())
        throw ErrorSql(ErrorSql::kTiempoAgotado, QStringLiteral("database is locked"), sql);
    const CadenaConexion c = CadenaConexion::analiza(conn);
    if (transaccion::incluye(c)) {
        const CadenaConexion p = transaccion::portadora(c);
        QSqlDatabase db = Conexiones::abre(p.catalogo == c.catalogo ? conn : p.texto());
        const QString texto = transaccion::califica(db, p, c, sql);
        return transaccion::ejecuta(db, c.motor, segundos, texto, [&] { return en(db, p, texto); });
    }
    QSqlDatabase db = Conexiones::abre(conn, segundos);
    struct Cierre {
        QSqlDatabase &db; bool propia;
        ~Cierre() { if (propia) Conexiones::cierraPropia(db); }
    } cierre{db, segundos > 0};
    return en(db, c, sql);
}

// Runs one statement (or each statement of a script) and keeps the rows of the last query.
Resultado ejecuta(const QString &sql, const ModSQL::Parametros *pos, const QVariantMap *nombrados,
                  const QString &conn, int segundos, bool una = false)
{
    return enConexion(sql, conn, segundos, [&](QSqlDatabase &db, const CadenaConexion &c, const QString &texto) {
        return ejecutaEn(db, c, texto, pos, nombrados, una);
    });
}

ModSQL::ObservadorSentencias &observador()
{
    static ModSQL::ObservadorSentencias o;
    return o;
}

struct Sonda {
    Sonda() { ++sondas; }
    ~Sonda() { --sondas; }
    Sonda(const Sonda &) = delete;
    Sonda &operator=(const Sonda &) = delete;
};

Resultado ejecutaSinObservar(QSqlDatabase &db, const CadenaConexion &c, const QString &sql,
                             const ModSQL::Parametros *pos, const QVariantMap *nombrados, bool una);

// Whether the text is a single statement. The texts found so are kept, up to a
// bounded amount of text: the long statement a run makes for every company is split
// once, not at each company.
bool unaSentencia(const QString &sql)
{
    thread_local QSet<QString> unas;
    thread_local qsizetype caracteres = 0;
    if (unas.contains(sql))
        return true;
    if (ModSQL::DivideSentencias(sql).size() > 1)
        return false;
    if (caracteres + sql.size() > Conexiones::kTextoRecordado) {
        unas.clear();
        caracteres = 0;
    }
    unas.insert(sql);
    caracteres += sql.size();
    return true;
}

ModSQL::FallosSentencias &fallos()
{
    static ModSQL::FallosSentencias f;
    return f;
}

// The answer of a statement that ran, lost (RespuestaPerdida): the connection closed on
// PostgreSQL, the engine's input/output error on SQLite.
[[noreturn]] void pierdeRespuesta(QSqlDatabase &db, Motor motor, const QString &sql)
{
    if (motor == Motor::PostgreSQL) {
        db.close();
        throw ErrorSql(ErrorSql::kNoConecta, ErroresBd::DescripcionSinConexion(QString()), sql);
    }
    throw errorDe(db, QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("disk I/O error"),
                                QSqlError::StatementError, QStringLiteral("10")),
                  motor, sql);
}

// The fault a test put under the statement, if any; RespuestaPerdida is left to the caller,
// after the statement.
ModSQL::Fallo fallaSiToca(QSqlDatabase &db, const CadenaConexion &c, const QString &sql, const ModSQL::Parametros *pos)
{
    const ModSQL::Fallo f = fallos()({c.catalogo, sql, false, QString(), sondas > 0, pos ? *pos : ModSQL::Parametros()});
    switch (f) {
    case ModSQL::Fallo::Ninguno:
    case ModSQL::Fallo::RespuestaPerdida:
        return f;
    case ModSQL::Fallo::Conexion:
        db.close();
        return f;
    case ModSQL::Fallo::DiscoLleno:
        throw errorDe(db, QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("database or disk is full"),
                                    QSqlError::StatementError, QStringLiteral("13")),
                      c.motor, sql);
    case ModSQL::Fallo::ErrorDisco:
        throw errorDe(db, QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("disk I/O error"),
                                    QSqlError::StatementError, QStringLiteral("10")),
                      c.motor, sql);
    }
    return f;
}

// One statement that corre() runs, under the faults of tests and seen by the observer.
template <class F>
Resultado observado(QSqlDatabase &db, const CadenaConexion &c, const QString &sql, const ModSQL::Parametros *pos, F &&corre)
{
    const bool sinRespuesta = fallos() && fallaSiToca(db, c, sql, pos) == ModSQL::Fallo::RespuestaPerdida;
    if (!observador() && !sinRespuesta)
        return corre();
    Resultado r;
    try {
        r = corre();
        if (observador())
            observador()({c.catalogo, sql, false, QString(), sondas > 0, pos ? *pos : ModSQL::Parametros()});
    } catch (const ErrorSql &e) {
        if (observador())
            observador()({c.catalogo, sql, true, e.descripcion(), sondas > 0, pos ? *pos : ModSQL::Parametros()});
        throw;
    }
    if (sinRespuesta)
        pierdeRespuesta(db, c.motor, sql);
    return r;
}

Resultado ejecutaEn(QSqlDatabase &db, const CadenaConexion &c, const QString &sql, const ModSQL::Parametros *pos,
                    const QVariantMap *nombrados, bool una)
{
    return observado(db, c, sql, pos, [&] { return ejecutaSinObservar(db, c, sql, pos, nombrados, una); });
}

// The same on a connection already open, of the connection string c.
// A statement with bound parameters, or one asked to run alone (una), must be a
// single statement: more than one is refused before anything runs, since a
// driver could otherwise send the others along (PostgreSQL's PREPARE does).
Resultado ejecutaSinObservar(QSqlDatabase &db, const CadenaConexion &c, const QString &sql,
                             const ModSQL::Parametros *pos, const QVariantMap *nombrados, bool una)
{
    Resultado r;
    const bool sola = una || (pos && !pos->isEmpty());
    if (sola && !unaSentencia(sql))
        throw ErrorSql(ErrorSql::kErrorSintaxis,
                       QStringLiteral("La instrucción contiene más de una sentencia y no se ejecuta."), sql);
    const QStringList sentencias = sola ? QStringList{sql} : ModSQL::DivideSentencias(sql);
    for (const QString &original : sentencias) {
        const QString s = Conexiones::preparaCatalogos(db, c, original);
        const bool ligada = pos && !pos->isEmpty();
        const bool conNombres = nombrados && !nombrados->isEmpty();
        // Kept prepared for the next run of the same text: on PostgreSQL a statement
        // with bound values (its prepare and release are round trips), on SQLite
        // any row statement (its parse is the cost).
        const bool guardable = !conNombres && (c.motor == Motor::PostgreSQL ? ligada : deFilas(s));
        const QString clave = guardable ? c.catalogo + QLatin1Char('\n') + s : QString();
        const Conexiones::ColumnasDeSentencia *columnas = nullptr;
        QSqlQuery *q = guardable ? Conexiones::sentenciaGuardada(db, clave, &columnas) : nullptr;
        const bool reutilizada = q != nullptr;
        std::optional<QSqlQuery> nueva;
        if (!q) {
            nueva.emplace(db);
            q = &*nueva;
            q->setForwardOnly(true);
            q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        }
        bool ok;
        if (guardable) {
            ok = reutilizada || q->prepare(s);
            if (ok) {
                for (qsizetype i = 0; ligada && i < pos->size(); ++i)
                    q->bindValue(int(i), valorParametro(pos->at(i), c.motor));
                ok = q->exec();
            }
        } else if (ligada || conNombres) {
            ok = q->prepare(s);
            if (ok) {
                if (pos) enlaza(*q, *pos, c.motor);
                if (nombrados) {
                    for (auto it = nombrados->constBegin(); it != nombrados->constEnd(); ++it) {
                        const QString marca = QLatin1Char(':') + it.key();
                        if (s.contains(marca, Qt::CaseInsensitive))
                            q->bindValue(marca, valorParametro(it.value(), c.motor));
                    }
                }
                ok = q->exec();
            }
        } else {
            ok = q->exec(s);
        }
        if (!ok) {
            const ErrorSql e = errorDe(db, q->lastError(), c.motor, sql);
            // On a session its server lost, the kept statement goes with the others when
            // the connection opens again (freeing it now would ask the gone session).
            if (reutilizada && db.isOpen())
                Conexiones::olvidaSentencia(db, clave);
            throw e;
        }
        // Kept on PostgreSQL only: on SQLite a column's type may come from its first value.
        const bool columnasFijas = c.motor == Motor::PostgreSQL;
        const bool filas = q->isSelect();
        if (filas)
            leeFilas(*q, r, columnas);
        else
            r.cambiadas += std::max(0, q->numRowsAffected());
        if (guardable) {
            q->finish();   // its rows and locks let go until the next run
            if (!reutilizada)
                Conexiones::guardaSentencia(db, clave, std::move(*nueva),
                                            filas && columnasFijas
                                                ? std::optional<Conexiones::ColumnasDeSentencia>({r.nombres, r.tipos})
                                                : std::nullopt);
        }
        if (cambiaTablas(s)) {
            const QString creada = tablaQueCrea(s);
            if (creada.isEmpty())
                Conexiones::olvidaSentencias(db);
            else
                Conexiones::olvidaSentenciasDe(db, creada);
            Conexiones::anotaCambioDeTabla(creada);
        }
    }
    return r;
}

// A value the engine is given as NULL (as the driver binds it).
bool esNulo(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())
           || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull());
}

// A text with neither NUL nor half of a surrogate pair (nothing the binding changes).
bool textoLimpio(const QString &t)
{
    for (const QChar c : t) {
        if (c.isNull() || c.isSurrogate())
            return false;
    }
    return true;
}

// The driver's error for a statement SQLite refused: at its prepare a statement error, at
// its step as the driver says a row it could not fetch, the engine's extended code either way.
ErrorSql errorSqlite(const QSqlDatabase &db, sqlite3 *s, bool alPreparar, const QString &sql)
{
    return errorDe(db,
                   QSqlError(alPreparar ? QCoreApplication::translate("QSQLiteResult", "Unable to execute statement")
                                        : QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                             QString::fromUtf8(sqlite3_errmsg(s)),
                             alPreparar ? QSqlError::StatementError : QSqlError::ConnectionError,
                             QString::number(sqlite3_extended_errcode(s))),
                   Motor::SQLite, sql);
}

// Every row's values through one statement of a row's markers. On SQLite it is prepared
// once and bound and stepped on the engine's own handle (the driver's binding of each
// value costs more than the engine's writing of the row); elsewhere a row at a time.
Resultado pasaFilas(QSqlDatabase &db, const CadenaConexion &c, const QString &sql, const QList<ModSQL::Parametros> &filas)
{
    const QVariant h = c.motor == Motor::SQLite && db.isOpen() ? db.driver()->handle() : QVariant();
    sqlite3 *s = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
    Resultado r;
    if (!s) {
        for (const ModSQL::Parametros &p : filas)
            r.cambiadas += ejecutaSinObservar(db, c, sql, &p, nullptr, true).cambiadas;
        return r;
    }
    if (!unaSentencia(sql))
        throw ErrorSql(ErrorSql::kErrorSintaxis,
                       QStringLiteral("La instrucción contiene más de una sentencia y no se ejecuta."), sql);
    const QString texto = Conexiones::preparaCatalogos(db, c, sql);
    sqlite3_stmt *st = nullptr;
    const int preparada = sqlite3_prepare16_v2(s, texto.constData(), int(texto.size() * sizeof(QChar)), &st, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> libera(st, sqlite3_finalize);
    if (preparada != SQLITE_OK || !st)
        throw errorSqlite(db, s, true, sql);
    const int n = sqlite3_bind_parameter_count(st);
    for (const ModSQL::Parametros &p : filas) {
        if (p.size() != n)
            throw errorDe(db, QSqlError(QCoreApplication::translate("QSQLiteResult", "Parameter count mismatch"), QString(),
                                        QSqlError::StatementError),
                          c.motor, sql);
        for (int i = 0; i < n; ++i) {
            // A text of no NUL and no surrogate goes as it stands, with no copy: the rows
            // outlive the step.
            const QString *t = p.at(i).typeId() == QMetaType::QString ? static_cast<const QString *>(p.at(i).constData()) : nullptr;
            if (t && textoLimpio(*t)) {
                if (sqlite3_bind_text16(st, i + 1, t->constData(), int(t->size() * sizeof(QChar)), SQLITE_STATIC) != SQLITE_OK)
                    throw errorSqlite(db, s, false, sql);
                continue;
            }
            const QVariant v = valorParametro(p.at(i), c.motor);
            int b = SQLITE_OK;
            if (esNulo(v)) {
                b = sqlite3_bind_null(st, i + 1);
            } else {
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::Bool:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                    b = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                    break;
                case QMetaType::Double:
                    b = sqlite3_bind_double(st, i + 1, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray a = v.toByteArray();
                    b = sqlite3_bind_blob(st, i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QString t = v.toString();
                    b = sqlite3_bind_text16(st, i + 1, t.constData(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                    break;
                }
                }
            }
            if (b != SQLITE_OK)
                throw errorSqlite(db, s, false, sql);
        }
        const int paso = sqlite3_step(st);
        if (paso != SQLITE_DONE && paso != SQLITE_ROW)
            throw errorSqlite(db, s, false, sql);
        r.cambiadas += sqlite3_changes(s);
        sqlite3_reset(st);
    }
    return r;
}

bool enTransaccion(const QString &conn)
{
    try {
        return transaccion::incluye(CadenaConexion::analiza(conn));
    } catch (const ErrorSql &) {
        return false;
    }
}

// The catalog an SQLite file in use belongs to, for an error that does not name it: the
// journal the statement names, else the connection's own.
ErrorSql conCatalogoEnUso(const ErrorSql &e, const QString &conn, const QString &sql)
{
    if (!ErroresBd::EnUso(e) || !ErroresBd::CatalogoEnUso(e).isEmpty())
        return e;
    static const QRegularExpression diario(QStringLiteral("\\b(qv(?:con|kex)\\d+)\\."), QRegularExpression::CaseInsensitiveOption);
    QString cat = diario.match(sql).captured(1).toLower();
    if (cat.isEmpty()) {
        try {
            cat = CadenaConexion::analiza(conn).catalogo.toLower();
        } catch (const ErrorSql &) {
        }
    }
    if (cat.isEmpty())
        return e;
    return ErrorSql(e.numero(), e.descripcion() + QStringLiteral(" (") + cat + QLatin1Char(')'), e.sentencia());
}

// A statement whose connection to the server broke: the broken connection goes
// from the pool (the next statement opens a new one) and, outside a transaction
// and where the caller shows its errors, the user may try it again at once.
template <class F>
auto conReintento(const QString &sql, const QString &conn, bool ventana, F &&f) -> decltype(f())
{
    for (;;) {
        try {
            return f();
        } catch (const ErrorSql &e) {
            const ErrorSql x = conCatalogoEnUso(ErrorSql(e.numero(), e.descripcion(), sql), conn, sql);
            if (ErroresBd::ConexionPerdida(x, conn) && enTransaccion(conn) && transaccion::estado().perdidaAlLlamador)
                throw x;
            if (ErroresBd::ConexionPerdida(x, conn) && !enTransaccion(conn)) {
                Conexiones::olvidaConexion(conn);
                if (ventana && !sinVentanaPorPrograma()) {
                    if (ModSQL::PreguntaReintento(x, conn))
                        continue;
                    throw x;
                }
            }
            caminoError(x, ventana, conn);
        }
    }
}

void abreEn(Recordset &rs, const QString &sql, const ModSQL::Parametros *p, const QVariantMap *n,
            const QString &conn, int segundos, bool ventana = true, bool una = false)
{
    ModSQL::CierraRs(rs);
    Resultado r = conReintento(sql, conn, ventana, [&] { return ejecuta(sql, p, n, conn, segundos, una); });
    rs.abre(r.nombres, r.tipos, r.filas);
}

// The answer of a question about the database (is there such a table, column,
// catalog): a refused statement answers no; a connection to the server lost, or an
// SQLite file another program holds (waited for once), answers nothing. Outside a transaction a session the server dropped is opened again once
// at once; a loss after that takes the way of any statement's (the user may try it
// again; inside a transaction it goes to its owner).
template <class F>
bool sondea(const QString &sql, const QString &conn, F &&pregunta)
{
    bool reabierta = false;
    return conReintento(sql, conn, true, [&]() -> bool {
        for (;;) {
            try {
                return pregunta();
            } catch (const ErrorSql &e) {
                // A file another program holds was waited for once: it is not a "no", and
                // the caller goes no further on it.
                if (ErroresBd::EnUso(e))
                    throw;
                if (!ErroresBd::ConexionPerdida(e, conn))
                    return false;
                if (reabierta || enTransaccion(conn))
                    throw;
                reabierta = true;
                Conexiones::olvidaConexion(conn);
            }
        }
    });
}

}

namespace ModSQL {

bool PreguntaReintento(const ErrorSql &e, const QString &conn)
{
    if (sinVentanaPorPrograma())
        return false;
    ErroresBd::Registra(e);
    // A login the server refuses is refused again at every try: said once, with no Reintentar.
    if (ErroresBd::AccesoRechazado(e, conn)) {
        ComunI::Mensaje(ErroresBd::ExplicaAccesoRechazado(conn), ComunI::vbExclamation);
        ErroresBd::AnotaPerdidaCancelada();
        return false;
    }
    if (ComunI::Mensaje(ErroresBd::ExplicaConexionPerdida(conn, true, &e), ComunI::vbRetryCancel | ComunI::vbExclamation)
        == ComunI::vbRetry)
        return true;
    ErroresBd::AnotaPerdidaCancelada();
    return false;
}

RechazosSinMensaje::RechazosSinMensaje() : antes_(g_rechazosSinMensaje) { g_rechazosSinMensaje = true; }

RechazosSinMensaje::~RechazosSinMensaje() { g_rechazosSinMensaje = antes_; }

Transaccion::Transaccion(const QStringList &conexiones)
{
    transaccion::Estado &e = transaccion::estado();
    if (e.activa) {
        // Joined: its statements may be caught by its code and the work go on.
        serie_ = e.serie;
        ++e.recuperables;
        return;
    }
    static thread_local quint64 series = 0;
    propia_ = true;
    e.activa = true;
    e.serie = ++series;
    for (const QString &c : conexiones) {
        if (c.isEmpty())
            continue;
        const CadenaConexion cc = CadenaConexion::analiza(c);
        e.claves.insert(cc.clavePool());
        if (cc.motor == Motor::SQLite)
            e.sqlite.append(cc);
    }
}

Transaccion::~Transaccion()
{
    transaccion::Estado &e = transaccion::estado();
    if (propia_) {
        try {
            transaccion::termina(false);
        } catch (const ErrorSql &) {
            // A roll-back reports no fault; a destructor must not throw.
        }
    } else if (serie_ != 0 && e.activa && e.serie == serie_ && e.recuperables > 0)
        --e.recuperables;
}

void Transaccion::deshaceEntera()
{
    if (propia_)
        transaccion::estado().entera = true;
}

FalloRecuperable::FalloRecuperable()
{
    transaccion::Estado &e = transaccion::estado();
    if (!e.activa)
        return;
    serie_ = e.serie;
    ++e.recuperables;
}

FalloRecuperable::~FalloRecuperable()
{
    transaccion::Estado &e = transaccion::estado();
    if (serie_ != 0 && e.activa && e.serie == serie_ && e.recuperables > 0)
        --e.recuperables;
}

bool TransaccionActiva() { return transaccion::estado().activa; }

void Transaccion::perdidaAlLlamador()
{
    if (propia_)
        transaccion::estado().perdidaAlLlamador = true;
}

namespace {

constexpr int kEsperaConfirmacion = 30;   // seconds

// This thread's row in the table of marks: the workstation, the process and the thread.
QString sesionMarcas()
{
    static std::atomic<int> hilos{0};
    thread_local const QString s = QStringLiteral("%1/%2/%3")
                                       .arg(QSysInfo::machineHostName().left(100))
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(++hilos);
    return s;
}

}

void Transaccion::marca(const QString &conn)
{
    if (propia_)
        transaccion::estado().marca = conn;
}

void Transaccion::confirma()
{
    if (!propia_)
        return;
    transaccion::Estado &e = transaccion::estado();
    std::optional<transaccion::Incierta> marcada;
    transaccion::incierta().reset();
    if (!e.marca.isEmpty() && !e.abiertas.isEmpty() && !(e.condenada && e.fallo)) {
        // The mark goes last, in the transaction: found after a lost answer, it was committed.
        marcada = transaccion::Incierta{e.marca, sesionMarcas(), QUuid::createUuid().toString(QUuid::WithoutBraces)};
        EjecutaSql(QStringLiteral("INSERT INTO confirmaciones (sesion, marca, fecha) VALUES (?, ?, ?) "
                                  "ON CONFLICT (sesion) DO UPDATE SET marca = excluded.marca, fecha = excluded.fecha"),
                   {marcada->sesion, marcada->marca, QDateTime::currentDateTime()}, e.marca, false);
    }
    propia_ = false;
    try {
        transaccion::termina(true);
    } catch (const ErrorSql &) {
        if (marcada && transaccion::g_commitSinRespuesta)
            transaccion::incierta() = marcada;
        throw;
    }
}

bool ConfirmacionIncierta() { return transaccion::incierta().has_value(); }

Confirmacion CompruebaConfirmacion()
{
    const std::optional<transaccion::Incierta> i = transaccion::incierta();
    if (!i)
        return Confirmacion::Deshecha;
    Conexiones::olvidaConexion(i->conn);
    try {
        // A commit still on its way holds the row (or its key, at its first mark): the
        // insert waits for its end, so that what is read next is what it left.
        // Waited for a while only: a server that keeps the old session open leaves it unknown.
        const QString espera = QStringLiteral("INSERT INTO confirmaciones (sesion, marca, fecha) VALUES (?, NULL, ?) "
                                              "ON CONFLICT (sesion) DO NOTHING");
        const Parametros pe{i->sesion, QDateTime::currentDateTime()};
        conReintento(espera, i->conn, false, [&] { return ejecuta(espera, &pe, nullptr, i->conn, kEsperaConfirmacion); });
        Recordset rs;
        AbreRs(rs, QStringLiteral("SELECT marca FROM confirmaciones WHERE sesion = ?"), {i->sesion}, i->conn, false);
        const bool aplicada = !rs.Eof() && rs.campo(0).aTexto() == i->marca;
        CierraRs(rs);
        transaccion::incierta().reset();
        return aplicada ? Confirmacion::Aplicada : Confirmacion::Deshecha;
    } catch (const ErrorSql &e) {
        // Said by the caller, in its words; the engine's text goes to the error log.
        ErroresBd::Registra(e);
        Conexiones::olvidaConexion(i->conn);
        return Confirmacion::Desconocida;
    }
}

PuntoTransaccion::PuntoTransaccion()
{
    transaccion::Estado &e = transaccion::estado();
    if (!e.activa)
        return;
    serie_ = e.serie;
    nivel_ = ++e.niveles;
}

PuntoTransaccion::~PuntoTransaccion()
{
    const transaccion::Estado &e = transaccion::estado();
    if (nivel_ == 0 || !e.activa || e.serie != serie_ || e.niveles < nivel_)
        return;
    try {
        transaccion::terminaNivel(nivel_, false);
    } catch (const ErrorSql &) {
        // Kept in the transaction: its confirma() rolls back and throws it.
    }
}

void PuntoTransaccion::conserva()
{
    const transaccion::Estado &e = transaccion::estado();
    const int nivel = nivel_;
    if (nivel == 0 || !e.activa || e.serie != serie_ || e.niveles < nivel)
        return;
    nivel_ = 0;
    transaccion::terminaNivel(nivel, true);
}

QStringList DivideSentencias(const QString &script)
{
    QStringList out;
    QString actual;
    enum { Normal, Texto, Ident, Linea, Bloque } estado = Normal;
    for (int i = 0; i < script.size(); ++i) {
        const QChar ch = script.at(i);
        const QChar sig = i + 1 < script.size() ? script.at(i + 1) : QChar();
        switch (estado) {
        case Normal:
            if (ch == QLatin1Char('\'')) estado = Texto;
            else if (ch == QLatin1Char('"')) estado = Ident;
            else if (ch == QLatin1Char('-') && sig == QLatin1Char('-')) { estado = Linea; ++i; continue; }
            else if (ch == QLatin1Char('/') && sig == QLatin1Char('*')) { estado = Bloque; ++i; continue; }
            else if (ch == QLatin1Char(';')) {
                if (!actual.trimmed().isEmpty()) out << actual.trimmed();
                actual.clear();
                continue;
            }
            actual += ch;
            break;
        case Texto:
            actual += ch;
            if (ch == QLatin1Char('\'')) estado = Normal;   // a doubled quote re-enters at once
            break;
        case Ident:
            actual += ch;
            if (ch == QLatin1Char('"')) estado = Normal;
            break;
        case Linea:
            if (ch == QLatin1Char('\n')) { estado = Normal; actual += ch; }
            break;
        case Bloque:
            if (ch == QLatin1Char('*') && sig == QLatin1Char('/')) { estado = Normal; ++i; actual += QLatin1Char(' '); }
            break;
        }
    }
    if (!actual.trimmed().isEmpty()) out << actual.trimmed();
    return out;
}

void AbreRs(Recordset &rs, const QString &sql, int cursor, const QString &conn)
{
    abreEn(rs, sql, nullptr, nullptr, conn, 0);
    rs.ponCursor(cursor);
}

void AbreRs(Recordset &rs, const QString &sql, const Parametros &p, const QString &conn)
{
    abreEn(rs, sql, &p, nullptr, conn, 0);
}

void AbreRs(Recordset &rs, const QString &sql, const Parametros &p, const QString &conn, bool ventana)
{
    abreEn(rs, sql, &p, nullptr, conn, 0, ventana);
}

int EjecutaSql(const QString &sql, const QString &conn, bool ventana)
{
    return EjecutaSql(sql, Parametros(), conn, ventana);
}

int EjecutaSql(const QString &sql, const Parametros &p, const QString &conn, bool ventana)
{
    return conReintento(sql, conn, ventana, [&] { return ejecuta(sql, &p, nullptr, conn, 0).cambiadas; });
}

int EjecutaFilas(const QString &sql, const QList<Parametros> &filas, const QString &conn, bool ventana)
{
    if (filas.isEmpty())
        return 0;
    // Seen by the faults of tests and the observer as the one statement with every row's values.
    Parametros todos;
    if (fallos() || observador()) {
        for (const Parametros &p : filas)
            todos += p;
    }
    Transaccion t({conn});
    const int n = conReintento(sql, conn, ventana, [&] {
        return enConexion(sql, conn, 0, [&](QSqlDatabase &db, const CadenaConexion &c, const QString &texto) {
                   return observado(db, c, texto, &todos, [&] { return pasaFilas(db, c, texto, filas); });
               }).cambiadas;
    });
    t.confirma();
    return n;
}

QString FilasEnJson(const QStringList &columnas, const Parametros &valores)
{
    const qsizetype n = columnas.size();
    if (n == 0 || valores.size() % n != 0)
        return {};
    QJsonArray filas;
    for (qsizetype desde = 0; desde < valores.size(); desde += n) {
        QJsonObject fila;
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant v = valorParametro(valores.at(desde + i), Motor::PostgreSQL);
            QJsonValue j;
            if (!v.isValid() || v.isNull()) {
                j = QJsonValue(QJsonValue::Null);
            } else {
                switch (v.typeId()) {
                case QMetaType::QString:
                    j = v.toString();
                    break;
                case QMetaType::QDate:
                    j = v.toDate().toString(Qt::ISODate);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Short:
                case QMetaType::UShort:
                    j = v.toInt();
                    break;
                case QMetaType::LongLong:
                    j = v.toLongLong();
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    if (!std::isfinite(v.toDouble()))
                        return {};
                    j = v.toDouble();
                    break;
                default:
                    return {};
                }
            }
            fila.insert(columnas.at(i), j);
        }
        filas.append(fila);
    }
    return QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact));
}

void CierraRs(Recordset &rs)
{
    if (rs.estaAbierto())
        rs.cierra();
}

void AbreRsTiempo(Recordset &rs, const QString &sql, const QString &conn, int minutos)
{
    // A connection of its own with both time-outs of the given minutes, for as long as the read;
    // inside a transaction that takes in the catalog, on the transaction's own connection
    // (a second connection would wait on the locks the transaction holds).
    const int segundos = std::clamp(minutos, 1, 546) * 60;
    if (transaccion::estado().activa) {
        bool dentro = false;
        try {
            dentro = transaccion::incluye(CadenaConexion::analiza(conn));
        } catch (const ErrorSql &) {
        }
        if (dentro) {
            abreEn(rs, sql, nullptr, nullptr, conn, segundos);
            return;
        }
    }
    QSqlDatabase db;
    try {
        db = Conexiones::abre(conn, segundos);
    } catch (const ErrorSql &e) {
        CierraRs(rs);
        caminoError(ErrorSql(e.numero(), e.descripcion(), sql), true, conn);
    }
    struct Cierre {
        QSqlDatabase &db;
        ~Cierre() { Conexiones::cierraPropia(db); }
    } cierre{db};
    AbreRsConexion(rs, sql, adOpenDynamic, db, conn);
}

void AbreRsConexion(Recordset &rs, const QString &sql, int cursor, QSqlDatabase &conexion, const QString &conn)
{
    CierraRs(rs);
    try {
        Resultado r = ejecutaEn(conexion, CadenaConexion::analiza(conn), sql, nullptr, nullptr);
        rs.abre(r.nombres, r.tipos, r.filas);
        rs.ponCursor(cursor);
    } catch (const ErrorSql &e) {
        caminoError(ErrorSql(e.numero(), e.descripcion(), sql), true, conn);
    }
}

bool ExisteRegistro(const QString &sql, const QString &conn)
{
    Recordset rs;
    AbreRs(rs, sql, adOpenForwardOnly, conn);
    const bool hay = !rs.Eof();
    CierraRs(rs);
    return hay;
}

bool ExisteRegistro(const QString &sql, const Parametros &p, const QString &conn)
{
    Recordset rs;
    AbreRs(rs, sql, p, conn);
    const bool hay = !rs.Eof();
    CierraRs(rs);
    return hay;
}

namespace {
// While a CatalogosEnEjecucion lives: the catalogs of each PostgreSQL server the user may
// use, read at its first question.
RecuerdoEjecucion<QSet<QString>> g_catalogosEjecucion;
const QString kDerechosCatalogo =
    QStringLiteral("(pg_has_role(n.nspowner, 'USAGE') OR has_schema_privilege(n.oid, 'CREATE, USAGE'))");
}

CatalogosEnEjecucion::CatalogosEnEjecucion() { g_catalogosEjecucion.empieza(); }
CatalogosEnEjecucion::~CatalogosEnEjecucion() { g_catalogosEjecucion.termina(); }

bool ExisteBaseDatos(const QString &nombre, const QString &conn)
{
    const FalloRecuperable recuperable;
    CadenaConexion c;
    try {
        c = CadenaConexion::analiza(conn);
    } catch (const ErrorSql &) {
        return false;
    }
    const QString n = nombre.trimmed().toLower();
    if (n.isEmpty())
        return false;
    if (c.motor == Motor::SQLite)
        return QFileInfo::exists(QDir(c.origen).filePath(n + QStringLiteral(".db")));
    const QString servidor = c.conCatalogo(QString()).texto();
    if (g_catalogosEjecucion.activa()) {
        std::optional<QSet<QString>> conocidos = g_catalogosEjecucion.busca(servidor);
        if (!conocidos) {
            const QString todos = QStringLiteral("SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE ") + kDerechosCatalogo;
            QSet<QString> leidos;
            if (sondea(todos, servidor, [&] {
                    for (const QVector<QVariant> &f : ejecuta(todos, nullptr, nullptr, servidor, 0).filas)
                        leidos.insert(f.value(0).toString());
                    return true;
                })) {
                g_catalogosEjecucion.anota(servidor, leidos);
                conocidos = leidos;
            }
        }
        // One not there then is asked of the server: it may have been made since.
        if (conocidos && conocidos->contains(n))
            return true;
    }
    // The catalog's own table by its key (information_schema.schemata compares a cast of
    // every schema's name, a scan that grows with the companies), with that view's rights.
    const QString sql =
        QStringLiteral("SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE n.nspname = CAST(? AS name) AND ") + kDerechosCatalogo;
    const Parametros p{n};
    return sondea(sql, servidor, [&] { return !ejecuta(sql, &p, nullptr, servidor, 0).filas.isEmpty(); });
}

bool EsIdentificador(const QString &nombre)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(nombre).hasMatch();
}

FallosSentencias PonFallos(FallosSentencias f)
{
    std::swap(fallos(), f);
    return f;
}

ObservadorSentencias ObservaSentencias(ObservadorSentencias o)
{
    std::swap(observador(), o);
    return o;
}

namespace {

// On PostgreSQL a probe's refused statement is an error line in the server's log:
// it is answered from the catalog (the table's columns the user may read), with no
// statement of its own. Unknown elsewhere, or when the catalog cannot be read: the
// probe's statement answers.
enum class EnCatalogo { Falta, Esta, Desconocido };
EnCatalogo enCatalogo(const QString &tabla, const QStringList &columnas, const QString &conn)
{
    CadenaConexion c;
    try {
        c = CadenaConexion::analiza(conn);
    } catch (const ErrorSql &) {
        return EnCatalogo::Desconocido;
    }
    if (c.motor != Motor::PostgreSQL)
        return EnCatalogo::Desconocido;
    const QString sql = QStringLiteral("SELECT a.attname FROM pg_catalog.pg_attribute a WHERE a.attrelid = to_regclass(?) "
                                       "AND a.attnum > 0 AND NOT a.attisdropped AND has_table_privilege(a.attrelid, 'SELECT')");
    const Parametros p{tabla.trimmed()};
    QSet<QString> hay;
    const bool leido = sondea(sql, conn, [&] {
        const Sonda sonda;
        for (const QVector<QVariant> &f : ejecuta(sql, &p, nullptr, conn, 0, true).filas)
            hay.insert(f.value(0).toString().toLower());
        return true;
    });
    if (!leido)
        return EnCatalogo::Desconocido;
    const bool todas = !hay.isEmpty() && std::all_of(columnas.begin(), columnas.end(), [&](const QString &col) {
        const QString n = col.trimmed().toLower();
        return n == QLatin1String("*") || hay.contains(n);
    });
    return todas ? EnCatalogo::Esta : EnCatalogo::Falta;
}

}

bool AusenteEnCatalogo(const QString &tabla, const QString &conn)
{
    return EsIdentificador(tabla.trimmed()) && enCatalogo(tabla, {QStringLiteral("*")}, conn) == EnCatalogo::Falta;
}

bool ExisteColumna(const QString &tabla, const QString &columnas, const QString &conn)
{
    const QStringList lista = columnas.split(QLatin1Char(','));
    if (!EsIdentificador(tabla.trimmed()) || !std::all_of(lista.begin(), lista.end(), [](const QString &c) {
            return EsIdentificador(c.trimmed()) || c.trimmed() == QLatin1String("*");
        }))
        return false;
    if (const EnCatalogo e = enCatalogo(tabla, lista, conn); e != EnCatalogo::Desconocido)
        return e == EnCatalogo::Esta;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columnas, tabla);
    return sondea(sql, conn, [&] {
        const Sonda sonda;
        ejecuta(sql, nullptr, nullptr, conn, 0, true);
        return true;
    });
}

bool ExisteTabla(const QString &tabla, const QString &columna, const QString &conn)
{
    const QString col = columna.trimmed().isEmpty() ? QStringLiteral("*") : columna.trimmed();
    if (!EsIdentificador(tabla.trimmed()) || (col != QLatin1String("*") && !EsIdentificador(col)))
        return false;
    if (const EnCatalogo e = enCatalogo(tabla, {col}, conn); e != EnCatalogo::Desconocido)
        return e == EnCatalogo::Esta;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(col, tabla);
    return sondea(sql, conn, [&] {
        const Sonda sonda;
        ejecuta(sql, nullptr, nullptr, conn, 0, true);
        return true;
    });
}

bool BorraTabla(const QString &tabla, const QString &conn)
{
    const FalloRecuperable recuperable;
    if (!EsIdentificador(tabla.trimmed()))
        return false;
    try {
        ejecuta(QStringLiteral("DROP TABLE %1").arg(tabla), nullptr, nullptr, conn, 0, true);
        return true;
    } catch (const ErrorSql &e) {
        return e.numero() == ErrorSql::kObjetoDesconocido;
    }
}

QString SiguienteCodigo(const QString &conn, const QString &tabla, const QString &campo,
                        const QString &condicion, int maxDigitos, bool bigint)
{
    return SiguienteCodigo(conn, tabla, campo, condicion, Parametros(), maxDigitos, bigint);
}

QString SiguienteCodigo(const QString &conn, const QString &tabla, const QString &campo,
                        const QString &condicion, const Parametros &parametros, int maxDigitos, bool bigint)
{
    const FalloRecuperable recuperable;
    QString resultado;
    Recordset rs;
    try {
        const QString t = tabla.trimmed();
        if (!EsIdentificador(t) || !EsIdentificador(campo.trimmed()) || campo.contains(QLatin1Char('.'))) {
            interaccion().mensajeSistema(QStringLiteral("Error: 5\nNombre de tabla o campo no válido: %1.%2").arg(t, campo.trimmed()),
                                         ComunI::TituloDefecto(), 0);
            return QString();
        }
        const QString f = t + QLatin1Char('.') + campo.trimmed();
        QString sql = bigint ? QStringLiteral("SELECT MAX(CAST(%1 AS BIGINT)) AS T ").arg(f)
                             : QStringLiteral("SELECT MAX(%1) AS T ").arg(f);
        sql += QStringLiteral("FROM %1 ").arg(t);
        if (!condicion.isEmpty())
            sql += QStringLiteral("WHERE ") + condicion;
        abreEn(rs, sql, &parametros, nullptr, conn, 0, true, true);
        resultado = QStringLiteral("1");
        if (!rs.Eof()) {
            const Valor v = rs.campo(QStringLiteral("T"));
            if (!v.esNulo())
                resultado = QString::number(qint64(std::llround(v.aNumero())) + 1);
        }
        if (maxDigitos != 0 && resultado.size() > maxDigitos) {
            const qint64 limite = qint64(std::pow(10.0, maxDigitos)) - 1;
            interaccion().mensajeSistema(
                QStringLiteral("No se pueden crear códigos superiores al %1.\nTeclee el código manualmente").arg(limite),
                ComunI::TituloDefecto(), ComunI::vbInformation);
            resultado.clear();
        }
    } catch (const ErrorSql &e) {
        // A server error was already shown in the SQL-error window.
        if (e.numero() > 0)
            interaccion().mensajeSistema(QStringLiteral("Error: %1\n%2").arg(e.numero()).arg(e.descripcion()),
                                         ComunI::TituloDefecto(), 0);
        resultado.clear();
    } catch (const ErrorTipo &e) {
        interaccion().mensajeSistema(QStringLiteral("Error: 13\n%1").arg(e.mensaje()), ComunI::TituloDefecto(), 0);
        resultado.clear();
    }
    CierraRs(rs);
    return resultado;
}

QString ComaAPunto(const Valor &v, QChar separador)
{
    if (v.esNulo() || v.esVacio())
        return QStringLiteral("0");
    QString s;
    if (v.esNumero() || v.esLogico()) {
        // The invariant number text already carries a point.
        s = v.aTexto();
        if (v.esLogico()) s = QString::number(v.numero());
        return s;
    }
    s = v.aTexto();
    if (s.isEmpty())
        return QStringLiteral("0");
    const int i = s.indexOf(separador);
    if (i >= 0)
        s[i] = QLatin1Char('.');
    return s;
}

QString SqlRedondeo(const QString &columna, int decimales)
{
    const QString p = QString::number(qint64(std::llround(std::pow(10.0, decimales))));
    return QStringLiteral("(FLOOR((((COALESCE(%1,0)) * %2 )+0.5)+0.0000001)/%2) ").arg(columna, p);
}

QString Texto(const QString &s)
{
    QString t = QvaRCom::SinSurrogadosSueltos(s);
    t.remove(QChar(0));
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString Fecha(const QDate &d)
{
    const QDate f = d.isValid() ? d : QDate(1900, 1, 1);
    return QLatin1Char('\'') + f.toString(Qt::ISODate) + QLatin1Char('\'');
}

QString Numero(double d)
{
    if (!std::isfinite(d))
        return QStringLiteral("0");
    return ComaAPunto(Valor(d));
}

std::optional<QString> ConLiterales(const QString &sql, const Parametros &p)
{
    QString r;
    r.reserve(sql.size() + 16 * p.size());
    qsizetype n = 0;
    bool comillas = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\''))
            comillas = !comillas;
        if (c != QLatin1Char('?') || comillas) {
            r += c;
            continue;
        }
        if (n >= p.size())
            return std::nullopt;
        const QVariant &v = p.at(n++);
        const int tipo = v.typeId();
        if (v.isNull())
            r += QStringLiteral("NULL");
        else if (tipo == QMetaType::QDate && v.toDate().isValid())
            r += Fecha(v.toDate());
        else if (tipo == QMetaType::QString)
            r += Texto(v.toString());
        else if (tipo == QMetaType::Int || tipo == QMetaType::LongLong)
            r += QString::number(v.toLongLong());
        else if (tipo == QMetaType::Double && std::isfinite(v.toDouble()))
            r += QString::number(v.toDouble(), 'g', 17);   // every digit the value has
        else
            return std::nullopt;
    }
    if (n != p.size() || comillas)
        return std::nullopt;
    return r;
}

QString PatronLike(const QString &texto, bool comodinDelante, bool comodinDetras)
{
    QString t = QvaRCom::SinSurrogadosSueltos(texto);
    t.remove(QChar(0));
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return (comodinDelante ? QStringLiteral("%") : QString()) + t + (comodinDetras ? QStringLiteral("%") : QString());
}

QString Like(const QString &texto, bool comodinDelante, bool comodinDetras)
{
    QString t = PatronLike(texto, comodinDelante, comodinDetras);
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QStringLiteral("' ESCAPE '\\'");
}

QString FormatoTipoAdo(int tipoAdo)
{
    switch (tipoAdo) {
    case 2: case 3: return QStringLiteral("###,##0");
    case 18: return QStringLiteral("##0");
    case 7: case 133: case 134: case 135: return QStringLiteral("dd/mm/yyyy");
    case 8: case 11: case 129: case 130: case 136: case 200: case 201: case 202: case 203: return QString();
    default: return QStringLiteral("###,##0.00");
    }
}

int BuscaEnLista(const QStringList &items, const QString &texto, int longitud, bool ningunoSiNoEsta)
{
    const bool vacia = items.isEmpty();
    for (int i = 0; i < items.size(); ++i) {
        bool igual;
        if (longitud == 99)
            igual = items.at(i).toUpper() == texto.toUpper();
        else
            igual = items.at(i).trimmed().left(longitud).toUpper() == texto.trimmed().left(longitud).toUpper();
        if (igual)
            return i;
    }
    return (vacia || ningunoSiNoEsta) ? -1 : 0;
}

bool EsMarcado(const Valor &v)
{
    if (v.esTexto())
        return v.texto() == QLatin1String("X") || v.texto().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    if (v.esLogico())
        return v.logico();
    if (v.esNumero())
        return v.numero() == 1;
    return false;
}

QString ValorCheck(bool marcado, const QString &tag)
{
    if (!marcado)
        return QStringLiteral("N");
    return tag == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral("S");
}

QString SoloLetrasYDigitos(const QString &s)
{
    QString out;
    const QString mayusculas = s.toUpper();
    for (QChar ch : mayusculas) {
        const ushort u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            out += ch;
    }
    return out;
}

QString Reemplaza(const QString &s, QChar buscar, const QString &por)
{
    QString t = s;
    if (!por.isEmpty() && por.at(0) == buscar)
        return t;
    if (por.isEmpty())
        t.remove(buscar);
    else
        t.replace(buscar, por.at(0));
    return t;
}

QString QuitaSufijo(const QString &s, const QString &sufijo)
{
    if (sufijo.size() < s.size() && s.endsWith(sufijo))
        return s.left(s.size() - sufijo.size());
    return s;
}

}

namespace Dialecto {

static bool esSqlite(const QString &conn) { return MotorDe(conn) == Motor::SQLite; }

QString anio(const QString &conn, const QString &expr)
{
    return esSqlite(conn) ? QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expr)
                          : QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString mes(const QString &conn, const QString &expr)
{
    return esSqlite(conn) ? QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(expr)
                          : QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString autonumerico(const QString &conn)
{
    return esSqlite(conn) ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("SERIAL PRIMARY KEY");
}

QString tipoFecha(const QString &) { return QStringLiteral("DATE"); }
QString tipoFechaHora(const QString &) { return QStringLiteral("TIMESTAMP"); }
QString aTexto(const QString &, const QString &expr) { return QStringLiteral("CAST(%1 AS VARCHAR(255))").arg(expr); }
QString aEntero(const QString &, const QString &expr) { return QStringLiteral("CAST(%1 AS BIGINT)").arg(expr); }

}

namespace RegistroProcedimientos {

namespace {
void aseguraTabla(const QString &conn)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS procedimientos ("
                                      "nombre VARCHAR(128) NOT NULL PRIMARY KEY, texto TEXT NOT NULL)"),
                       conn, true);
}
}

void registra(const QString &conn, const QString &nombre, const QString &texto)
{
    aseguraTabla(conn);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM procedimientos WHERE nombre = ?"), {nombre.toUpper()}, conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO procedimientos (nombre, texto) VALUES (?, ?)"),
                       {nombre.toUpper(), texto}, conn);
}

namespace {
// The procedure's row of the registry (its column), none when it is not registered or
// there is no registry table yet. Any other failure, a server lost among them, takes
// the way of any statement's: it is no answer.
std::optional<QVariant> leeRegistrado(const QString &conn, const QString &nombre, const QString &columna)
{
    const ModSQL::FalloRecuperable recuperable;
    const Sonda sonda;
    // Asked of the server's catalog first, so that a missing registry leaves no failure in its log.
    if (ModSQL::AusenteEnCatalogo(QStringLiteral("procedimientos"), conn))
        return std::nullopt;
    const QString sql = QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM procedimientos WHERE nombre = ?");
    const ModSQL::Parametros p{nombre.toUpper()};
    return conReintento(sql, conn, true, [&]() -> std::optional<QVariant> {
        try {
            Resultado r = ::ejecuta(sql, &p, nullptr, conn, 0);
            if (r.filas.isEmpty())
                return std::nullopt;
            return r.filas.first().value(0);
        } catch (const ErrorSql &e) {
            if (e.numero() == ErrorSql::kObjetoDesconocido && !ErroresBd::ConexionPerdida(e, conn))
                return std::nullopt;
            throw;
        }
    });
}
}

bool existe(const QString &conn, const QString &nombre)
{
    return leeRegistrado(conn, nombre, QStringLiteral("nombre")).has_value();
}

QString texto(const QString &conn, const QString &nombre)
{
    const std::optional<QVariant> t = leeRegistrado(conn, nombre, QStringLiteral("texto"));
    if (!t)
        return QString();
    const QString s = t->toString();
    return s.isNull() ? QStringLiteral("") : s;
}

void borra(const QString &conn, const QString &nombre)
{
    if (ModSQL::ExisteTabla(QStringLiteral("procedimientos"), QStringLiteral("nombre"), conn))
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM procedimientos WHERE nombre = ?"), {nombre.toUpper()}, conn);
}

void ejecuta(Recordset &rs, const QString &conn, const QString &nombre, const QVariantMap &parametros, int minutos)
{
    ModSQL::CierraRs(rs);
    Recordset def;
    ModSQL::AbreRs(def, QStringLiteral("SELECT texto FROM procedimientos WHERE nombre = ?"), {nombre.toUpper()}, conn);
    if (def.Eof())
        caminoError(ErrorSql(ErrorSql::kObjetoDesconocido,
                             QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(nombre),
                             QStringLiteral("EXEC ") + nombre), true);
    ejecutaTexto(rs, conn, nombre, def.campo(0).aTexto(), parametros, minutos);
}

void ejecutaTexto(Recordset &rs, const QString &conn, const QString &nombre, const QString &texto,
                  const QVariantMap &parametros, int minutos)
{
    ModSQL::CierraRs(rs);
    try {
        Resultado r = ::ejecuta(texto, nullptr, &parametros, conn, minutos > 0 ? std::clamp(minutos, 1, 546) * 60 : 0);
        rs.abre(r.nombres, r.tipos, r.filas);
    } catch (const ErrorSql &e) {
        const ErrorSql x(e.numero(), e.descripcion(), QStringLiteral("EXEC ") + nombre);
        // Inside a transaction whose owner says a lost server, it says this one too.
        if (ErroresBd::ConexionPerdida(x, conn) && enTransaccion(conn) && transaccion::estado().perdidaAlLlamador)
            throw x;
        caminoError(x, true, conn);
    }
}

}
