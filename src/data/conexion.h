#pragma once
// Connection strings in our form and the connections behind them:
//   Provider=SQLite;Data Source=<folder>;Initial Catalog=<catalog>
//   Provider=PostgreSQL;Server=<host>;Port=<port>;Database=<db>;User ID=<login>;Password=<pw>;Initial Catalog=<catalog>
// SQLite: each catalog is <folder>/<catalog>.db, opened as main, with the other
// catalogs a statement names (catalog.table) attached under their own names.
// PostgreSQL: each catalog is a schema of the one database, first on the search path.
// A value that holds ";", a quote, "=", a brace, a control character or blanks at
// either end is written in double quotes with inner double quotes doubled; the
// parser reads quoted values (double or single quotes) back exactly.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

enum class Motor { SQLite, PostgreSQL };

struct CadenaConexion {
    Motor motor = Motor::SQLite;
    QString origen;        // SQLite: data folder; PostgreSQL: host
    int puerto = 5432;
    QString baseDatos;     // PostgreSQL database
    QString usuario;
    QString clave;
    QString catalogo;      // lower case

    static CadenaConexion analiza(const QString &texto);   // throws ErrorSql on a malformed string
    QString texto() const;
    QString textoSeguro() const;                             // without the password, for messages
    CadenaConexion conCatalogo(const QString &catalogo) const;
    QString clavePool() const;                               // identifies a pooled connection

    static QString sqlite(const QString &carpeta, const QString &catalogo);
    static QString postgres(const QString &host, int puerto, const QString &bd, const QString &usuario,
                            const QString &clave, const QString &catalogo);
};

// Any "Password=..." or "Pwd=..." of a text (connection strings, messages), its
// whole value masked: a quoted value to its closing quote, a bare one to the next
// ";" or line end.
QString QuitaClaves(const QString &texto);
// The connection string with another catalog.
QString ConCatalogo(const QString &conn, const QString &catalogo);
// The engine of a connection string.
Motor MotorDe(const QString &conn);
// A catalog (or any identifier the program pastes into SQL) is letters, digits and
// underscores only; throws ErrorSql otherwise.
QString IdentificadorSeguro(const QString &nombre);

// SQLite: a statement of the catalog `catalogo` as it runs on a connection whose
// main file is another catalog: each unqualified table name (after FROM, JOIN, a
// comma of a FROM list, UPDATE, INTO, TABLE, VIEW or INDEX) becomes catalogo.name,
// so that a table the catalog lacks is refused as it would be on its own
// connection. The connection's temporary tables (temporales, lower case), the
// names of the statement's WITH lists, a TEMP statement's names and names after
// a dot stay as they are.
QString CalificaTablas(const QString &sql, const QString &catalogo, const QSet<QString> &temporales);

namespace Conexiones {
// SQLite: the catalog attached to the connection (when it is not attached yet);
// answers the names of the connection's temporary tables and views, in lower case.
QSet<QString> temporalesAdjuntando(QSqlDatabase &db, const CadenaConexion &c, const QString &catalogo);
// A pooled, open connection for the string (per thread); throws ErrorSql with the
// engine's own description when it cannot be opened. segundos > 0 asks for a
// connection of its own with that connection and command time-out.
QSqlDatabase abre(const QString &conn, int segundos = 0);
// Whether this thread is inside the wait for an SQLite file another program holds,
// painting the windows: a statement sent then is refused as the file in use.
bool EsperandoOcupada();
// Prepares a statement's catalogs before it runs and gives the text to run (SQLite:
// attaches the catalogs it names; the connection's own catalog becomes main).
QString preparaCatalogos(QSqlDatabase &db, const CadenaConexion &c, const QString &sql);
// How much statement text the data layer keeps of what it has read of the texts run
// (characters, per memory): beyond it the memory starts again.
inline constexpr qsizetype kTextoRecordado = 256 * 1024;
// Closes every pooled connection (tests, end of program).
void cierraTodas();
// Creates a catalog when it does not exist (SQLite: the file; PostgreSQL: the schema).
void creaCatalogo(const QString &conn, const QString &catalogo);
// A pooled connection (by its QSqlDatabase name) kept open while retained: an
// open transaction must not be closed to make room for another connection.
void retiene(const QString &nombre, bool retenida);
// The pooled connection's schema is set again before its next statement (after a
// rollback that may have undone the last change of search path).
void olvidaEsquema(const QString &nombre);
// Closes a connection opened with a time-out of its own.
void cierraPropia(QSqlDatabase &db);
// Statements of a pooled connection kept prepared for their next runs, by a key
// (their text): at most a bound of them, the least recently used dropped first,
// all dropped with the connection. sentenciaGuardada answers null when the key is
// not kept; guardaSentencia keeps a prepared statement (none of a connection outside
// the pool).
// With a statement, the names and types of its result's columns may be kept (on
// PostgreSQL a prepared statement's columns stay the same from one run to the next):
// sentenciaGuardada then points columnas at them, else leaves it null.
struct ColumnasDeSentencia {
    QStringList nombres;
    QVector<int> tipos;
};
QSqlQuery *sentenciaGuardada(QSqlDatabase &db, const QString &clave, const ColumnasDeSentencia **columnas = nullptr);
void guardaSentencia(QSqlDatabase &db, const QString &clave, QSqlQuery &&q,
                     std::optional<ColumnasDeSentencia> columnas = std::nullopt);
void olvidaSentencia(QSqlDatabase &db, const QString &clave);
void olvidaSentencias(QSqlDatabase &db);
// Only the kept statements whose text names the table (a whole word, any case).
void olvidaSentenciasDe(QSqlDatabase &db, const QString &tabla);
// A count that grows whenever the columns of tables of that (bare) name may have
// changed in this program: a change noted for the name, or for every table (an
// empty name: a change of unknown reach, or all connections closed). What was
// read of a table's columns holds while its count stays.
quint64 cambiosDeTabla(const QString &tabla);
void anotaCambioDeTabla(const QString &tabla);
// The pooled connection of the string on this thread, whose link to the server
// broke, is closed (unless a transaction retains it): the next statement opens a new one.
void olvidaConexion(const QString &conn);
}
