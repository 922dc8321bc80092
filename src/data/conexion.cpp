#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/errores_bd.h"
#include "data/interaccion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

QString claveDe(const QString &k) { return k.trimmed().toLower(); }

[[noreturn]] void malFormada()
{
    throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("La cadena de conexión no es válida."));
}

// A value as written into a connection string: as it stands when it needs no
// quotes, otherwise in double quotes with each double quote inside doubled, so
// that ";", quotes, "=", braces, blanks at either end and line breaks survive.
QString valorCadena(const QString &v)
{
    bool comillas = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace());
    for (QChar c : v)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('=')
            || c == QLatin1Char('{') || c == QLatin1Char('}') || c.unicode() < 0x20)
            comillas = true;
    if (!comillas)
        return v;
    QString t = v;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The key=value pairs of a connection string, in order. A value in single or
// double quotes is read up to its closing quote (a doubled quote is one quote
// of the value) and kept exactly; any other value runs to the next ";" and is
// trimmed. Pieces without "=" are ignored.
QList<QPair<QString, QString>> pares(const QString &texto)
{
    QList<QPair<QString, QString>> r;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (texto.at(i) == QLatin1Char(';') || texto.at(i).isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype inicio = i;
        while (i < n && texto.at(i) != QLatin1Char('=') && texto.at(i) != QLatin1Char(';'))
            ++i;
        if (i >= n || texto.at(i) == QLatin1Char(';'))
            continue;   // no "=": not a pair
        const QString clave = claveDe(texto.mid(inicio, i - inicio));
        ++i;
        while (i < n && texto.at(i) != QLatin1Char(';') && texto.at(i).isSpace())
            ++i;
        QString valor;
        if (i < n && (texto.at(i) == QLatin1Char('"') || texto.at(i) == QLatin1Char('\''))) {
            const QChar comilla = texto.at(i++);
            bool cerrada = false;
            while (i < n) {
                const QChar c = texto.at(i++);
                if (c == comilla) {
                    if (i < n && texto.at(i) == comilla) {
                        valor += comilla;
                        ++i;
                        continue;
                    }
                    cerrada = true;
                    break;
                }
                valor += c;
            }
            if (!cerrada)
                malFormada();
            while (i < n && texto.at(i) != QLatin1Char(';')) {
                if (!texto.at(i).isSpace())
                    malFormada();
                ++i;
            }
        } else {
            const qsizetype desde = i;
            while (i < n && texto.at(i) != QLatin1Char(';'))
                ++i;
            valor = texto.mid(desde, i - desde).trimmed();
        }
        r.append({clave, valor});
    }
    return r;
}

}

namespace {

CadenaConexion analizaTexto(const QString &texto);

}

CadenaConexion CadenaConexion::analiza(const QString &texto)
{
    // Every statement parses its connection string, and a run sends thousands over a
    // few strings: the last ones parsed are kept (a malformed one throws each time).
    thread_local QHash<QString, CadenaConexion> vistas;
    if (const auto i = vistas.constFind(texto); i != vistas.cend())
        return *i;
    CadenaConexion c = analizaTexto(texto);
    if (vistas.size() >= 64)
        vistas.clear();
    vistas.insert(texto, c);
    return c;
}

namespace {

CadenaConexion analizaTexto(const QString &texto)
{
    CadenaConexion c;
    bool hayProveedor = false;
    for (const auto &[k, v] : pares(texto)) {
        if (k == QLatin1String("provider")) {
            hayProveedor = true;
            if (v.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) c.motor = Motor::SQLite;
            else if (v.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) c.motor = Motor::PostgreSQL;
            else throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("Proveedor de datos desconocido: %1").arg(v));
        } else if (k == QLatin1String("data source") || k == QLatin1String("server")) {
            c.origen = v;
        } else if (k == QLatin1String("port")) {
            c.puerto = v.toInt();
        } else if (k == QLatin1String("database")) {
            c.baseDatos = v;
        } else if (k == QLatin1String("user id") || k == QLatin1String("uid")) {
            c.usuario = v;
        } else if (k == QLatin1String("password") || k == QLatin1String("pwd")) {
            c.clave = v;
        } else if (k == QLatin1String("initial catalog")) {
            c.catalogo = v.toLower();
        }
    }
    if (!hayProveedor)
        throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("La cadena de conexión no indica el proveedor de datos."));
    if (c.motor == Motor::PostgreSQL && c.baseDatos.isEmpty())
        c.baseDatos = QStringLiteral("kardo");
    return c;
}

}

QString CadenaConexion::texto() const
{
    if (motor == Motor::SQLite)
        return sqlite(origen, catalogo);
    return postgres(origen, puerto, baseDatos, usuario, clave, catalogo);
}

QString CadenaConexion::textoSeguro() const { return QuitaClaves(texto()); }

CadenaConexion CadenaConexion::conCatalogo(const QString &cat) const
{
    CadenaConexion c = *this;
    c.catalogo = cat.toLower();
    return c;
}

QString CadenaConexion::clavePool() const
{
    if (motor == Motor::SQLite)
        return QStringLiteral("sqlite|%1|%2").arg(QDir::cleanPath(origen), catalogo);
    // One server connection serves every catalog (a schema each).
    const QByteArray h = QCryptographicHash::hash(conCatalogo(QString()).texto().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("pg|") + QString::fromLatin1(h);
}

QString CadenaConexion::sqlite(const QString &carpeta, const QString &catalogo)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2")
        .arg(valorCadena(carpeta), valorCadena(catalogo.toLower()));
}

QString CadenaConexion::postgres(const QString &host, int puerto, const QString &bd, const QString &usuario,
                                 const QString &clave, const QString &catalogo)
{
    return QStringLiteral("Provider=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=%5;Initial Catalog=%6")
        .arg(valorCadena(host), QString::number(puerto), valorCadena(bd), valorCadena(usuario), valorCadena(clave),
             valorCadena(catalogo.toLower()));
}

QString QuitaClaves(const QString &texto)
{
    // The whole value: a quoted one up to its closing quote (doubled quotes are
    // part of it; without a closing quote, to the end of the text), any other
    // one up to the next ";" or line end, whatever else it holds.
    static const QRegularExpression re(
        QStringLiteral("\\b(Password|Pwd)\\s*=[ \\t]*(?:\"(?:[^\"]|\"\")*(?:\"|$)|'(?:[^']|'')*(?:'|$)|[^;\\r\\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString s = texto;
    s.replace(re, QStringLiteral("\\1=****"));
    return s;
}

QString ConCatalogo(const QString &conn, const QString &catalogo)
{
    return CadenaConexion::analiza(conn).conCatalogo(catalogo).texto();
}

Motor MotorDe(const QString &conn) { return CadenaConexion::analiza(conn).motor; }

QString IdentificadorSeguro(const QString &nombre)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(nombre).hasMatch())
        throw ErrorSql(ErrorSql::kObjetoDesconocido,
                       QStringLiteral("Nombre de objeto no válido: \"%1\"").arg(nombre));
    return nombre;
}

namespace {

struct Pieza {
    enum Tipo { Palabra, Otro } tipo = Otro;
    qsizetype inicio = 0, fin = 0;   // [inicio, fin) in the text
    QString mayus;                   // a word in upper case
    QChar signo;                     // Otro: its first character
};

// The words and signs of a statement, without blanks, comments, texts and quoted names
// (a quoted name is a sign, so it is never qualified).
QList<Pieza> piezas(const QString &s)
{
    QList<Pieza> r;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar ch = s.at(i);
        if (ch.isSpace()) { ++i; continue; }
        if (ch == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (ch == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype f = s.indexOf(QStringLiteral("*/"), i + 2);
            i = f < 0 ? n : f + 2;
            continue;
        }
        Pieza p;
        p.inicio = i;
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('[')) {
            const QChar cierre = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
            ++i;
            while (i < n) {
                if (s.at(i) == cierre) {
                    if (cierre != QLatin1Char(']') && i + 1 < n && s.at(i + 1) == cierre) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            p.signo = ch;
        } else if (ch.isLetter() || ch == QLatin1Char('_')) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') || s.at(i) == QLatin1Char('$'))) ++i;
            p.tipo = Pieza::Palabra;
            p.mayus = s.mid(p.inicio, i - p.inicio).toUpper();
        } else if (ch.isDigit()) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('.'))) ++i;
            p.signo = ch;
        } else {
            ++i;
            p.signo = ch;
        }
        p.fin = i;
        r.append(p);
    }
    return r;
}

bool esSigno(const QList<Pieza> &l, qsizetype i, char c)
{
    return i >= 0 && i < l.size() && l.at(i).tipo == Pieza::Otro && l.at(i).signo == QLatin1Char(c);
}

bool esPalabra(const QList<Pieza> &l, qsizetype i, const char *w)
{
    return i >= 0 && i < l.size() && l.at(i).tipo == Pieza::Palabra && l.at(i).mayus == QLatin1String(w);
}

}

QString CalificaTablas(const QString &sql, const QString &catalogo, const QSet<QString> &temporales)
{
    const QList<Pieza> l = piezas(sql);
    // The names of the WITH lists: "name AS (" or "name (columns) AS (".
    QSet<QString> comunes;
    bool temporal = false;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l.at(i).tipo != Pieza::Palabra)
            continue;
        if (l.at(i).mayus == QLatin1String("TEMP") || l.at(i).mayus == QLatin1String("TEMPORARY"))
            temporal = true;
        qsizetype j = i + 1;
        if (esSigno(l, j, '(')) {
            int nivel = 0;
            for (; j < l.size(); ++j) {
                if (esSigno(l, j, '(')) ++nivel;
                else if (esSigno(l, j, ')') && --nivel == 0) break;
            }
            ++j;
        }
        if (esPalabra(l, j, "AS") && esSigno(l, j + 1, '(')
            && (esPalabra(l, i - 1, "WITH") || esPalabra(l, i - 1, "RECURSIVE") || esSigno(l, i - 1, ',')))
            comunes.insert(l.at(i).mayus);
    }
    static const QSet<QString> finLista{
        QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
        QStringLiteral("ON"), QStringLiteral("USING"), QStringLiteral("SET"), QStringLiteral("VALUES"),
        QStringLiteral("WINDOW"), QStringLiteral("RETURNING"), QStringLiteral("SELECT"), QStringLiteral("DEFAULT")};
    static const QSet<QString> calificadores{QStringLiteral("OR"), QStringLiteral("REPLACE"), QStringLiteral("ABORT"),
                                             QStringLiteral("IGNORE"), QStringLiteral("ROLLBACK"), QStringLiteral("FAIL"),
                                             QStringLiteral("IF"), QStringLiteral("NOT"), QStringLiteral("EXISTS")};
    QList<bool> enLista{false};   // inside a FROM list, per level of parentheses
    enum { Nada, Tabla, Destino, Forzada } espera = Nada;
    QList<qsizetype> cambios;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const Pieza &p = l.at(i);
        if (p.tipo == Pieza::Otro) {
            if (p.signo == QLatin1Char('(')) {
                enLista.append(false);
                espera = Nada;
            } else if (p.signo == QLatin1Char(')')) {
                if (enLista.size() > 1) enLista.removeLast();
                espera = Nada;
            } else if (p.signo == QLatin1Char(',')) {
                espera = enLista.last() ? Tabla : Nada;
            } else if (p.signo == QLatin1Char(';')) {
                enLista = {false};
                espera = Nada;
            } else {
                espera = Nada;
            }
            continue;
        }
        const QString &w = p.mayus;
        if (espera != Nada && calificadores.contains(w))
            continue;
        // After FROM, JOIN or a comma a name before "(" is a function of rows, not a table.
        if (espera != Nada && !esSigno(l, i - 1, '.') && !esSigno(l, i + 1, '.')
            && !(espera == Tabla && esSigno(l, i + 1, '(')) && !comunes.contains(w)) {
            const QString nombre = sql.mid(p.inicio, p.fin - p.inicio).toLower();
            if (!temporal && !temporales.contains(nombre))
                cambios.append(p.inicio);
            espera = Nada;
            continue;
        }
        espera = Nada;
        if (w == QLatin1String("FROM") || w == QLatin1String("JOIN")) {
            enLista.last() = true;
            espera = Tabla;
        } else if (w == QLatin1String("UPDATE") || w == QLatin1String("INTO")) {
            espera = Destino;
        } else if (w == QLatin1String("TABLE") || w == QLatin1String("VIEW") || w == QLatin1String("INDEX")) {
            espera = Forzada;
        } else if (finLista.contains(w)) {
            enLista.last() = false;
        }
    }
    QString r = sql;
    const QString prefijo = catalogo + QLatin1Char('.');
    for (qsizetype i = cambios.size() - 1; i >= 0; --i)
        r.insert(cambios.at(i), prefijo);
    return r;
}

namespace Conexiones {

namespace {

struct Entrada {
    QString nombre;          // QSqlDatabase connection name
    QString rutaPrincipal;   // SQLite: main file
    QString esquema;         // PostgreSQL: current search path
    QHash<QString, qint64> adjuntos;   // SQLite: attached catalog -> last use
    QSet<QString> esquemasVistos;      // PostgreSQL: schemas found on this connection
    qint64 uso = 0;
    bool retenida = false;   // in an open transaction: never closed to make room
};

QHash<QString, Entrada> g_pool;
qint64 g_reloj = 0;
int g_secuencia = 0;
constexpr int kMaxSqlite = 24;    // open SQLite connections kept
constexpr int kMaxAdjuntos = 9;   // SQLite's default limit is 10
constexpr int kConservados = 2;   // attached catalogs kept when room is made
constexpr std::size_t kMaxSentencias = 64;   // prepared statements kept per connection

struct Guardada {
    std::unique_ptr<QSqlQuery> q;
    qint64 uso = 0;
    std::optional<ColumnasDeSentencia> columnas;
};
// The kept statements of each pooled connection, by its QSqlDatabase name. Never
// destroyed: at the program's end the drivers may already be gone.
std::unordered_map<QString, std::unordered_map<QString, Guardada>> &sentencias()
{
    static auto *s = new std::unordered_map<QString, std::unordered_map<QString, Guardada>>();
    return *s;
}

bool enPool(const QString &nombre)
{
    for (const Entrada &e : std::as_const(g_pool))
        if (e.nombre == nombre)
            return true;
    return false;
}

// A connection that did not open: dropped, and its error to the caller in the engine's words.
[[noreturn]] void fallaApertura(QSqlDatabase &db, const QString &nombre, const CadenaConexion &c)
{
    const QSqlError error = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
    QString d = error.databaseText();
    if (d.isEmpty()) d = error.text();
    throw ErrorSql(ErrorSql::kNoConecta,
                   QuitaClaves(QStringLiteral("No se puede abrir la conexión con %1: %2")
                                   .arg(c.motor == Motor::SQLite ? c.origen : c.origen + QLatin1Char(':') + QString::number(c.puerto),
                                        d.trimmed())));
}

QString archivoCatalogo(const CadenaConexion &c, const QString &cat)
{
    return QDir(c.origen).filePath(cat.toLower() + QStringLiteral(".db"));
}

void cierraEntrada(const QString &clave)
{
    auto it = g_pool.find(clave);
    if (it == g_pool.end()) return;
    const QString nombre = it->nombre;
    g_pool.erase(it);
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isValid()) db.close();
    }
    // The connection goes before its kept statements: the end of its session frees
    // what was prepared on it, and statements let go without their driver ask nothing
    // of a session a lost server would refuse them in, aloud, one by one.
    QSqlDatabase::removeDatabase(nombre);
    sentencias().erase(nombre);
}

// The settings of a PostgreSQL session, on every session the connection opens: its
// first one and each one after the server was lost (the catalog's search path follows
// in poneEsquema).
void ajustaSesion(QSqlDatabase &db, int segundos)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages TO warning"));
    if (segundos > 0)
        q.exec(QStringLiteral("SET statement_timeout = %1").arg(qint64(segundos) * 1000));
}

thread_local bool g_esperandoOcupada = false;

// The wait for an SQLite file another program holds in a write transaction: the engine's,
// for as long as the connection's timeout (in ms, ms), in short steps, the windows kept
// painted between them (a run's wait would leave the screen as it stood, a question
// answered still on it). A statement sent meanwhile does not reach this connection.
int esperaOcupada(void *ms, int veces)
{
    constexpr int kPaso = 100;
    if (qint64(veces) * kPaso >= qint64(reinterpret_cast<intptr_t>(ms)))
        return 0;
    sqlite3_sleep(kPaso);
    if (!g_esperandoOcupada) {
        g_esperandoOcupada = true;
        interaccion().procesaEventos();
        g_esperandoOcupada = false;
    }
    return 1;
}

void ponEspera(QSqlDatabase &db, int segundos)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return;
    if (sqlite3 *s = *static_cast<sqlite3 *const *>(h.constData()))
        sqlite3_busy_handler(s, esperaOcupada, reinterpret_cast<void *>(intptr_t(segundos > 0 ? segundos * 1000 : 30000)));
}

QSqlDatabase abreNueva(const CadenaConexion &c, const QString &nombre, int segundos)
{
    if (c.motor == Motor::SQLite) {
        if (c.catalogo.isEmpty())
            throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("La cadena de conexión no indica el catálogo."));
        IdentificadorSeguro(c.catalogo);
        if (!QFileInfo(c.origen).isDir())
            throw ErrorSql(ErrorSql::kNoConecta,
                           QStringLiteral("No existe la carpeta de datos: %1").arg(c.origen));
        const QString f = archivoCatalogo(c, c.catalogo);
        if (!QFileInfo::exists(f))
            throw ErrorSql(ErrorSql::kNoConecta,
                           QStringLiteral("No se puede abrir la base de datos \"%1\" solicitada por el inicio de sesión.").arg(c.catalogo));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        db.setDatabaseName(f);
        if (!db.open())
            fallaApertura(db, nombre, c);
        ponEspera(db, segundos);
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
    db.setHostName(c.origen);
    db.setPort(c.puerto);
    db.setDatabaseName(c.baseDatos);
    db.setUserName(c.usuario);
    db.setPassword(c.clave);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(segundos > 0 ? segundos : 15));
    if (!db.open())
        fallaApertura(db, nombre, c);
    ajustaSesion(db, segundos);
    return db;
}

// A statement of the session's settings refused on a connection that is no longer
// open: its server was lost.
void siPerdida(const QSqlDatabase &db, const QSqlQuery &q, const QString &sql)
{
    if (db.isOpen())
        return;
    throw ErrorSql(ErrorSql::kNoConecta, ErroresBd::DescripcionSinConexion(ErroresBd::Descripcion(q.lastError())), sql);
}

void poneEsquema(QSqlDatabase &db, Entrada &e, const CadenaConexion &c)
{
    if (e.esquema == c.catalogo)
        return;
    QSqlQuery q(db);
    QString ruta = QStringLiteral("SET search_path TO public");
    if (!c.catalogo.isEmpty()) {
        IdentificadorSeguro(c.catalogo);
        // Asked once per connection: a catalog is not taken away while the program works on it.
        if (!e.esquemasVistos.contains(c.catalogo)) {
            q.prepare(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"));
            q.addBindValue(c.catalogo);
            const bool leido = q.exec();
            if (!leido)
                siPerdida(db, q, q.lastQuery());
            if (!leido || !q.next())
                throw ErrorSql(ErrorSql::kNoConecta,
                               QStringLiteral("No se puede abrir la base de datos \"%1\" solicitada por el inicio de sesión.").arg(c.catalogo));
            e.esquemasVistos.insert(c.catalogo);
        }
        ruta = QStringLiteral("SET search_path TO %1, public").arg(c.catalogo);
    }
    if (!q.exec(ruta)) {
        // Any other refusal (a transaction already undone) is the next statement's to say;
        // the path is set again before the statement after it.
        siPerdida(db, q, ruta);
        return;
    }
    e.esquema = c.catalogo;
}


// Whether the catalog is attached to the connection.
bool adjuntado(const QSqlDatabase &db, const QString &cat)
{
    for (const auto &x : std::as_const(g_pool))
        if (x.nombre == db.connectionName())
            return x.adjuntos.contains(cat);
    return false;
}

// Attaches the catalogs to the connection, each once. Room is made by detaching the
// least used ones, all but the kConservados used last at once: every DETACH makes the
// engine recompile each prepared statement of the connection at its next run, so a run
// over many companies pays that once every few companies, not at each. In a
// transaction only those it has not touched go.
void adjunta(QSqlDatabase &db, const CadenaConexion &c, const QStringList &nombrados)
{
    Entrada *e = nullptr;
    for (auto &x : g_pool)
        if (x.nombre == db.connectionName()) { e = &x; break; }
    Entrada local;
    if (!e) e = &local;
    QSqlQuery q(db);
    for (const QString &cat : nombrados) {
        if (e->adjuntos.contains(cat)) {
            e->adjuntos[cat] = ++g_reloj;
            continue;
        }
        if (e->adjuntos.size() >= kMaxAdjuntos) {
            QList<std::pair<qint64, QString>> viejos;
            for (auto i = e->adjuntos.cbegin(); i != e->adjuntos.cend(); ++i)
                if (!nombrados.contains(i.key()))
                    viejos.append({i.value(), i.key()});
            std::sort(viejos.begin(), viejos.end());
            // In a transaction the engine refuses to detach a file the transaction has
            // read or written ("locked"): it stays, and the next least used one goes.
            for (const auto &[uso, viejo] : std::as_const(viejos)) {
                if (e->adjuntos.size() <= kConservados)
                    break;
                if (q.exec(QStringLiteral("DETACH DATABASE %1").arg(viejo)) || !e->retenida)
                    e->adjuntos.remove(viejo);
            }
        }
        q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(cat));
        q.addBindValue(archivoCatalogo(c, cat));
        if (q.exec()) {
            e->adjuntos.insert(cat, ++g_reloj);
        } else if (const QString d = ErroresBd::Descripcion(q.lastError()); ErroresBd::EnUso(ErrorSql(0, d))) {
            // Another program holds the file in a write transaction: the catalog is there,
            // in use, and the statement fails so (not as a table that is missing).
            throw ErrorSql(ErrorSql::kTiempoAgotado, d + QStringLiteral(" (") + cat + QLatin1Char(')'), q.lastQuery());
        }
    }
}
}

bool EsperandoOcupada() { return g_esperandoOcupada; }

QSqlDatabase abre(const QString &conn, int segundos)
{
    const CadenaConexion c = CadenaConexion::analiza(conn);
    if (segundos > 0) {
        // A connection of its own, closed by the caller through cierraPropia.
        const QString nombre = QStringLiteral("kardo-propia-%1").arg(++g_secuencia);
        QSqlDatabase db = abreNueva(c, nombre, segundos);
        Entrada e;
        e.nombre = nombre;
        if (c.motor == Motor::PostgreSQL)
            poneEsquema(db, e, c);
        return db;
    }
    QString clave = c.clavePool();
    clave += QStringLiteral("|t%1").arg(quintptr(QThread::currentThreadId()));
    auto it = g_pool.find(clave);
    if (it == g_pool.end()) {
        if (c.motor == Motor::SQLite) {
            int nSqlite = 0;
            for (auto &e : g_pool) nSqlite += !e.rutaPrincipal.isEmpty();
            while (nSqlite >= kMaxSqlite) {
                QString viejo;
                qint64 min = std::numeric_limits<qint64>::max();
                for (auto i = g_pool.begin(); i != g_pool.end(); ++i)
                    if (!i->rutaPrincipal.isEmpty() && !i->retenida && i->uso < min) { min = i->uso; viejo = i.key(); }
                if (viejo.isEmpty())
                    break;
                cierraEntrada(viejo);
                --nSqlite;
            }
        }
        Entrada e;
        e.nombre = QStringLiteral("kardo-%1").arg(++g_secuencia);
        QSqlDatabase db = abreNueva(c, e.nombre, 0);
        if (c.motor == Motor::SQLite)
            e.rutaPrincipal = archivoCatalogo(c, c.catalogo);
        it = g_pool.insert(clave, e);
    }
    it->uso = ++g_reloj;
    QSqlDatabase db = QSqlDatabase::database(it->nombre, false);
    if (!db.isOpen() && it->retenida) {
        // Lost under an open transaction: a new session would run the rest of it
        // outside the transaction, which is gone with what it wrote.
        throw ErrorSql(ErrorSql::kNoConecta, ErroresBd::DescripcionSinConexion(db.lastError().text()));
    }
    if (!db.isOpen()) {
        // A new session (the server was lost): nothing of the old one holds, the
        // search path included.
        if (c.motor == Motor::PostgreSQL) {
            // The lost session's connection goes before its kept statements, as in
            // cierraEntrada; the new one takes its name.
            const QString nombre = it->nombre;
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            sentencias().erase(nombre);
            try {
                db = abreNueva(c, nombre, 0);
            } catch (const ErrorSql &) {
                g_pool.erase(g_pool.find(clave));
                throw;
            }
        } else {
            sentencias().erase(it->nombre);
            if (!db.open()) {
                const QString nombre = it->nombre;
                g_pool.erase(it);
                fallaApertura(db, nombre, c);
            }
        }
        it->esquema.clear();
        it->esquemasVistos.clear();
        it->adjuntos.clear();
        // A PostgreSQL session made anew was set up by abreNueva; a SQLite one reopened
        // takes its busy wait again.
        if (c.motor == Motor::SQLite)
            ponEspera(db, 0);
    }
    if (c.motor == Motor::SQLite && !QFileInfo::exists(it->rutaPrincipal)) {
        cierraEntrada(clave);
        throw ErrorSql(ErrorSql::kNoConecta,
                       QStringLiteral("No se puede abrir la base de datos \"%1\" solicitada por el inicio de sesión.").arg(c.catalogo));
    }
    if (c.motor == Motor::PostgreSQL)
        poneEsquema(db, *it, c);
    return db;
}

namespace {
// What a statement's text names: the text with its own catalog as main, and the other
// catalogs it names, to be attached when their files exist.
struct Nombrados {
    QString texto;
    QStringList catalogos;
};

Nombrados analizaCatalogos(const CadenaConexion &c, const QString &sql)
{
    // Catalogs named as catalog.table outside string literals.
    QString sinTextos;
    sinTextos.reserve(sql.size());
    bool enTexto = false;
    for (QChar ch : sql) {
        if (ch == QLatin1Char('\'')) { enTexto = !enTexto; sinTextos += QLatin1Char(' '); continue; }
        sinTextos += enTexto ? QLatin1Char(' ') : ch;
    }
    static const QRegularExpression re(QStringLiteral("\\b([A-Za-z_][A-Za-z0-9_]*)\\s*\\.\\s*[A-Za-z_*]"));
    QStringList nombrados;
    QList<QPair<qsizetype, qsizetype>> propios;   // the connection's own catalog: main on SQLite
    for (auto m = re.globalMatch(sinTextos); m.hasNext();) {
        const auto encontrado = m.next();
        const QString cat = encontrado.captured(1).toLower();
        if (encontrado.capturedStart(1) > 0 && sinTextos.at(encontrado.capturedStart(1) - 1) == QLatin1Char('.'))
            continue;   // the table part of catalog.table.column
        if (cat == c.catalogo)
            propios.append({encontrado.capturedStart(1), encontrado.capturedLength(1)});
        else if (cat != QLatin1String("main") && cat != QLatin1String("temp") && !nombrados.contains(cat))
            nombrados << cat;
    }
    Nombrados r{sql, nombrados};
    for (auto i = propios.size() - 1; i >= 0; --i)
        r.texto.replace(propios.at(i).first, propios.at(i).second, QStringLiteral("main"));
    return r;
}
}

QString preparaCatalogos(QSqlDatabase &db, const CadenaConexion &c, const QString &sql)
{
    if (c.motor != Motor::SQLite)
        return sql;
    // A text is read once per catalog: a run's long statements come back at every company.
    // Whether a named catalog's file exists is asked each time (a company made meanwhile).
    thread_local QHash<QString, QHash<QString, Nombrados>> vistos;
    thread_local qsizetype caracteres = 0;
    auto it = vistos[c.catalogo].constFind(sql);
    if (it == vistos[c.catalogo].constEnd()) {
        // Texts met once (a company's own catalog named in them) must not pile up.
        if (caracteres + sql.size() > kTextoRecordado) {
            vistos.clear();
            caracteres = 0;
        }
        it = vistos[c.catalogo].insert(sql, analizaCatalogos(c, sql));
        caracteres += sql.size();
    }
    QStringList adjuntar;
    for (const QString &cat : it->catalogos)
        if (adjuntado(db, cat) || QFileInfo::exists(archivoCatalogo(c, cat)))
            adjuntar << cat;
    if (!adjuntar.isEmpty())
        adjunta(db, c, adjuntar);
    return it->texto;
}

QSet<QString> temporalesAdjuntando(QSqlDatabase &db, const CadenaConexion &c, const QString &catalogo)
{
    const QString cat = IdentificadorSeguro(catalogo).toLower();
    if (QFileInfo::exists(archivoCatalogo(c, cat)))
        adjunta(db, c, {cat});
    QSet<QString> r;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type IN ('table','view')")))
        throw ErrorSql(ErrorSql::kObjetoDesconocido, q.lastError().databaseText(), q.lastQuery());
    while (q.next())
        r.insert(q.value(0).toString().toLower());
    return r;
}

void cierraTodas()
{
    const QStringList claves = g_pool.keys();
    for (const QString &k : claves)
        cierraEntrada(k);
    anotaCambioDeTabla(QString());
}

namespace {
std::atomic<quint64> g_cambiosTodas{0};
std::mutex g_cambiosMutex;
QHash<QString, quint64> &cambiosPorTabla()
{
    static auto *h = new QHash<QString, quint64>();
    return *h;
}
}

// Both counts only grow, so their sum grows with either.
quint64 cambiosDeTabla(const QString &tabla)
{
    const std::lock_guard<std::mutex> l(g_cambiosMutex);
    return g_cambiosTodas.load() + cambiosPorTabla().value(tabla.toLower());
}

void anotaCambioDeTabla(const QString &tabla)
{
    const std::lock_guard<std::mutex> l(g_cambiosMutex);
    if (tabla.isEmpty())
        ++g_cambiosTodas;
    else
        ++cambiosPorTabla()[tabla.toLower()];
}

void creaCatalogo(const QString &conn, const QString &catalogo)
{
    CadenaConexion c = CadenaConexion::analiza(conn);
    const QString cat = IdentificadorSeguro(catalogo).toLower();
    if (c.motor == Motor::SQLite) {
        if (!QDir().mkpath(c.origen))
            throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("No se puede crear la carpeta de datos: %1").arg(c.origen));
        const QString f = archivoCatalogo(c, cat);
        if (QFileInfo::exists(f))
            return;
        const QString nombre = QStringLiteral("kardo-crea-%1").arg(++g_secuencia);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(f);
            if (!db.open()) {
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(nombre);
                throw ErrorSql(ErrorSql::kNoConecta, QStringLiteral("No se puede crear el catálogo %1").arg(cat));
            }
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA user_version = 1"));   // writes the file
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return;
    }
    QSqlDatabase db = abre(c.conCatalogo(QString()).texto());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(cat)))
        throw ErrorSql(ErrorSql::kNoConecta, q.lastError().databaseText());
}

void retiene(const QString &nombre, bool retenida)
{
    for (auto &e : g_pool)
        if (e.nombre == nombre)
            e.retenida = retenida;
}

void olvidaEsquema(const QString &nombre)
{
    for (auto &e : g_pool)
        if (e.nombre == nombre)
            e.esquema = QStringLiteral("\x01");
}

void cierraPropia(QSqlDatabase &db)
{
    const QString nombre = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
}


QSqlQuery *sentenciaGuardada(QSqlDatabase &db, const QString &clave, const ColumnasDeSentencia **columnas)
{
    if (columnas)
        *columnas = nullptr;
    const auto c = sentencias().find(db.connectionName());
    if (c == sentencias().end())
        return nullptr;
    const auto g = c->second.find(clave);
    if (g == c->second.end())
        return nullptr;
    g->second.uso = ++g_reloj;
    if (columnas && g->second.columnas)
        *columnas = &*g->second.columnas;
    return g->second.q.get();
}

void guardaSentencia(QSqlDatabase &db, const QString &clave, QSqlQuery &&q, std::optional<ColumnasDeSentencia> columnas)
{
    const QString nombre = db.connectionName();
    auto c = sentencias().find(nombre);
    if (c == sentencias().end()) {
        if (!enPool(nombre))
            return;
        c = sentencias().emplace(nombre, std::unordered_map<QString, Guardada>()).first;
    }
    auto &kept = c->second;
    if (kept.size() >= kMaxSentencias && !kept.count(clave)) {
        auto viejo = kept.begin();
        for (auto i = kept.begin(); i != kept.end(); ++i)
            if (i->second.uso < viejo->second.uso)
                viejo = i;
        kept.erase(viejo);
    }
    kept[clave] = Guardada{std::make_unique<QSqlQuery>(std::move(q)), ++g_reloj, std::move(columnas)};
}

void olvidaSentencia(QSqlDatabase &db, const QString &clave)
{
    const auto c = sentencias().find(db.connectionName());
    if (c != sentencias().end())
        c->second.erase(clave);
}

void olvidaSentencias(QSqlDatabase &db) { sentencias().erase(db.connectionName()); }

void olvidaSentenciasDe(QSqlDatabase &db, const QString &tabla)
{
    const auto c = sentencias().find(db.connectionName());
    if (c == sentencias().end())
        return;
    const auto parteDeNombre = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); };
    const auto nombra = [&](const QString &texto) {
        for (qsizetype i = texto.indexOf(tabla, 0, Qt::CaseInsensitive); i >= 0;
             i = texto.indexOf(tabla, i + 1, Qt::CaseInsensitive)) {
            const qsizetype fin = i + tabla.size();
            if ((i == 0 || !parteDeNombre(texto.at(i - 1))) && (fin == texto.size() || !parteDeNombre(texto.at(fin))))
                return true;
        }
        return false;
    };
    for (auto g = c->second.begin(); g != c->second.end();)
        g = nombra(g->first) ? c->second.erase(g) : std::next(g);
}

void olvidaConexion(const QString &conn)
{
    QString clave;
    try {
        clave = CadenaConexion::analiza(conn).clavePool();
    } catch (const ErrorSql &) {
        return;
    }
    clave += QStringLiteral("|t%1").arg(quintptr(QThread::currentThreadId()));
    const auto it = g_pool.find(clave);
    if (it != g_pool.end() && !it->retenida)
        cierraEntrada(clave);
}

}
