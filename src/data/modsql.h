#pragma once
// All SQL of the program passes through ModSQL. A query opens its own recordset
// on a connection string; a statement runs and keeps nothing open. A refused
// statement takes the error path: the SQL-error window (through the seam), its
// log line, then ErrorSql is thrown to the caller with the number and description.

#include "data/errorsql.h"
#include "data/recordset.h"
#include "data/valor.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace ModSQL {

enum Cursor { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2 };

// Bound parameters: positional "?" placeholders, or named ":nombre" ones.
using Parametros = QVariantList;

// A statement with its bound values.
struct Sentencia {
    QString sql;
    Parametros parametros = {};
};

void AbreRs(Recordset &rs, const QString &sql, int cursor, const QString &conn);
void AbreRs(Recordset &rs, const QString &sql, const Parametros &p, const QString &conn);
// The same, with the SQL-error window only when the flag is set (the error is raised always).
void AbreRs(Recordset &rs, const QString &sql, const Parametros &p, const QString &conn, bool ventana);
// Returns the number of rows changed.
int EjecutaSql(const QString &sql, const QString &conn, bool ventana = true);
int EjecutaSql(const QString &sql, const Parametros &p, const QString &conn, bool ventana = true);
// The rows of one statement of a row's markers (an INSERT … VALUES (?, …)), all or none,
// in the active transaction or one of their own; on SQLite prepared once and run for each
// row's values. To the observer and the faults of tests it is one statement, with every
// row's values in turn. Returns the number of rows changed.
int EjecutaFilas(const QString &sql, const QList<Parametros> &filas, const QString &conn, bool ventana = true);
// Rows of the given columns (lower-case names as the server folds them) as a JSON array of
// objects, for a set-returning read of PostgreSQL (json_populate_recordset): each value
// checked as a bound one is, a date as its ISO text, Null as null. Empty when a value
// has no exact JSON form (a number not finite, a type of no such form).
QString FilasEnJson(const QStringList &columnas, const Parametros &valores);
inline int EjecutaSql(const Sentencia &s, const QString &conn, bool ventana = true)
{
    return EjecutaSql(s.sql, s.parametros, conn, ventana);
}
inline void AbreRs(Recordset &rs, const Sentencia &s, const QString &conn) { AbreRs(rs, s.sql, s.parametros, conn); }
void CierraRs(Recordset &rs);
// Statements of a script, split at the semicolons outside quotes and comments.
QStringList DivideSentencias(const QString &script);
void AbreRsTiempo(Recordset &rs, const QString &sql, const QString &conn, int minutos);
// The step of AbreRsTiempo: the recordset opened on a connection already open (of
// Conexiones::abre, for the connection string conn); a failure takes the error path.
void AbreRsConexion(Recordset &rs, const QString &sql, int cursor, QSqlDatabase &conexion, const QString &conn);

// The box of a connection to the server lost (e), with Reintentar; the engine's text
// goes to the error log. True when the user tries again; false at Cancelar, and with
// no box in a program that shows none. A login the server refuses is said as that, with
// no Reintentar (false). A cancelled or refused loss is counted (PerdidasCanceladas).
bool PreguntaReintento(const ErrorSql &e, const QString &conn);

// While one stands on this thread, a statement refused by a model table's unique key
// (another workstation stored the same return) shows no message: the caller writes it
// into its run's incident file and the run says it once at its end.
class RechazosSinMensaje {
public:
    RechazosSinMensaje();
    ~RechazosSinMensaje();
    RechazosSinMensaje(const RechazosSinMensaje &) = delete;
    RechazosSinMensaje &operator=(const RechazosSinMensaje &) = delete;

private:
    bool antes_;
};

// Every statement sent to an engine, as it went (catalog of its connection, text
// before the catalog names were prepared, its bound values) and whether it was refused. A probe of
// ExisteColumna or ExisteTabla is marked: its refusal is its answer. For checks
// over whole runs; none is installed in the program.
struct SentenciaEnviada {
    QString catalogo;
    QString sql;
    bool rechazada = false;
    QString error;
    bool sonda = false;
    Parametros parametros;
};
using ObservadorSentencias = std::function<void(const SentenciaEnviada &)>;
// Installs the observer (an empty one removes it); returns the one it replaces.
ObservadorSentencias ObservaSentencias(ObservadorSentencias observador);
// True when the server's catalog shows the table missing (PostgreSQL; elsewhere
// false): asked before a statement whose refusal would only be an answer, so that
// the server's log holds failures alone.
bool AusenteEnCatalogo(const QString &tabla, const QString &conn);

// A name that may be written into SQL as it stands: an identifier (letters,
// digits, underscore, not starting with a digit) or catalog.identifier.
bool EsIdentificador(const QString &nombre);

bool ExisteRegistro(const QString &sql, const QString &conn);
bool ExisteRegistro(const QString &sql, const Parametros &p, const QString &conn);
// Whether the catalog exists. A question that fails answers false.
bool ExisteBaseDatos(const QString &nombre, const QString &conn);
// While one lives (a generation run), ExisteBaseDatos on PostgreSQL reads at its first
// question every catalog of the server the user may use, and answers one of those with
// no statement of its own; any other is asked of the server as ever.
class CatalogosEnEjecucion {
public:
    CatalogosEnEjecucion();
    ~CatalogosEnEjecucion();
    CatalogosEnEjecucion(const CatalogosEnEjecucion &) = delete;
    CatalogosEnEjecucion &operator=(const CatalogosEnEjecucion &) = delete;
};
// The table and column names are checked with EsIdentificador (a column may also
// be "*"; the column list is comma-separated) before any SQL is built: a name
// that fails answers false, as a failing statement does.
bool ExisteColumna(const QString &tabla, const QString &columnas, const QString &conn);
bool ExisteTabla(const QString &tabla, const QString &columna, const QString &conn);
bool BorraTabla(const QString &tabla, const QString &conn);
// The next code of the field. Table and field are checked with EsIdentificador
// (a name that fails shows "Error: 5" and gives no code). The condition is the
// caller's program text; its values go in parametros ("?" markers). The query
// runs as one statement: a condition holding a second statement is refused.
QString SiguienteCodigo(const QString &conn, const QString &tabla, const QString &campo,
                        const QString &condicion, int maxDigitos, bool bigint);
QString SiguienteCodigo(const QString &conn, const QString &tabla, const QString &campo,
                        const QString &condicion, const Parametros &parametros, int maxDigitos, bool bigint);

// The statements run on the given connections while it lives go into one
// transaction, begun at the first statement (also those of any other catalog of
// the same server or SQLite data folder: on SQLite they all run on the connection
// of the first catalog given, the others attached, so one commit writes them all);
// confirma() commits them, leaving the scope without it rolls them back. On
// PostgreSQL a refused statement undoes only itself (a savepoint), as it would
// outside the transaction. A procedure run with a time-out on one of these
// connections runs inside the transaction (its time-out set for it alone) so
// that it reads what the transaction wrote. Within an active one, a second one
// on the same thread joins it: only the outer one commits.
class Transaccion {
public:
    explicit Transaccion(const QStringList &conexiones);
    ~Transaccion();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;
    // Throws ErrorSql when a connection does not commit (the others are rolled back).
    void confirma();
    // For an owner that undoes the whole transaction when any statement of it fails:
    // on PostgreSQL no savepoint goes before each statement. On both engines a
    // statement that fails then leaves the transaction to be undone (a later statement
    // and confirma() throw its error, the rows are rolled back); under FalloRecuperable,
    // a PuntoTransaccion, a probe or a transaction that joins this one a refused
    // statement still undoes only itself.
    void deshaceEntera();
    // From now until it ends, a connection to the server lost inside it is thrown to
    // the caller as it is, with no window (the owner undoes it whole and may run it
    // again). Nothing for a transaction that joined another.
    void perdidaAlLlamador();
    // Its commit writes a mark of its own in the table of marks of conn (the program's
    // catalog), so that after a commit whose answer was lost the owner can find out
    // whether it was applied (ConfirmacionIncierta, CompruebaConfirmacion).
    void marca(const QString &conn);

private:
    bool propia_ = false;
    quint64 serie_ = 0;   // the transaction joined
};

// After confirma() of a marked transaction threw on this thread: its COMMIT went and its
// answer did not come (the server lost, or its disk on SQLite), so it may have been applied.
bool ConfirmacionIncierta();
// What became of it, read from its mark once the server answers again: applied, undone, or
// unknown still (the server does not answer: asked again at the next call). Known, the
// question ends (ConfirmacionIncierta false). Undone when there is no such commit.
enum class Confirmacion { Deshecha, Aplicada, Desconocida };
Confirmacion CompruebaConfirmacion();

// While one stands on this thread, a statement refused inside the active transaction
// undoes only itself also where its owner undoes it whole (Transaccion::deshaceEntera):
// for the code that catches the refusal and goes on in the same transaction.
class FalloRecuperable {
public:
    FalloRecuperable();
    ~FalloRecuperable();
    FalloRecuperable(const FalloRecuperable &) = delete;
    FalloRecuperable &operator=(const FalloRecuperable &) = delete;

private:
    quint64 serie_ = 0;
};

// A savepoint of the active Transaccion on this thread, taken on each of its
// connections (one begun later takes it at its first statement). Leaving the
// scope without conserva() undoes what ran on them since the point; the
// transaction goes on either way. Outside a transaction it does nothing. When
// the undo itself fails, the transaction's confirma() rolls everything back and
// throws that error.
class PuntoTransaccion {
public:
    PuntoTransaccion();
    ~PuntoTransaccion();
    PuntoTransaccion(const PuntoTransaccion &) = delete;
    PuntoTransaccion &operator=(const PuntoTransaccion &) = delete;
    // Keeps the work since the point; throws ErrorSql when a connection refuses.
    void conserva();

private:
    quint64 serie_ = 0;
    int nivel_ = 0;
};

// SQL text routines.
QString ComaAPunto(const Valor &v, QChar separador = QLatin1Char(','));
QString SqlRedondeo(const QString &columna, int decimales);
// The literal routines are for identifiers and fixed lists; values go as bound
// parameters, but for a statement sent once whose values the program computed (a
// company's catalog in its text, so nothing prepared would be kept), through these typed
// routines in one round trip. Texto and Like drop NUL and write half a surrogate pair as U+FFFD
// (as bound texts are), so no engine can read a quote into a broken character.
QString Texto(const QString &s);               // 'text' with quotes doubled
QString Fecha(const QDate &d);                 // 'YYYY-MM-DD'
QString Numero(double d);                      // digits with a point
QString Like(const QString &texto, bool comodinDelante, bool comodinDetras);   // LIKE operand, % and _ of the text taken literally
// The statement with each of its markers (outside quoted text) written as its value's
// literal: a null as NULL, a valid date or a text by these routines, a whole or finite
// number by its digits; nothing when a value is of another kind or the markers and values
// differ.
std::optional<QString> ConLiterales(const QString &sql, const Parametros &p);
// The same pattern as a value to bind: write "LIKE ? ESCAPE '\\'".
QString PatronLike(const QString &texto, bool comodinDelante, bool comodinDetras);
QString FormatoTipoAdo(int tipoAdo);
int BuscaEnLista(const QStringList &items, const QString &texto, int longitud, bool ningunoSiNoEsta);
bool EsMarcado(const Valor &v);
QString ValorCheck(bool marcado, const QString &tag);
QString SoloLetrasYDigitos(const QString &s);
QString Reemplaza(const QString &s, QChar buscar, const QString &por);
QString QuitaSufijo(const QString &s, const QString &sufijo);

}

// The few constructs that differ between the engines.
namespace Dialecto {
QString anio(const QString &conn, const QString &expr);        // year of a date column
QString mes(const QString &conn, const QString &expr);         // month of a date column
QString autonumerico(const QString &conn);                     // column type of an auto-numbered key
QString tipoFecha(const QString &conn);                        // DATE on both; named for clarity
QString tipoFechaHora(const QString &conn);
QString aTexto(const QString &conn, const QString &expr);      // cast to text
QString aEntero(const QString &conn, const QString &expr);     // cast to a whole number
}

// Stored procedures: our own SQL files registered in the catalog they belong to;
// "EXEC name" runs the registered statements with named parameters.
namespace RegistroProcedimientos {
void registra(const QString &conn, const QString &nombre, const QString &texto);
bool existe(const QString &conn, const QString &nombre);
// The registered text; a null text when the procedure is not registered.
QString texto(const QString &conn, const QString &nombre);
void borra(const QString &conn, const QString &nombre);
// Runs every statement of the procedure in order; the rows of the last one that
// returns rows come back in rs.
void ejecuta(Recordset &rs, const QString &conn, const QString &nombre,
             const QVariantMap &parametros, int minutos = 0);
// The same with the procedure's registered text at hand (as CreaProcedimiento
// gives it): the registry is not read again.
void ejecutaTexto(Recordset &rs, const QString &conn, const QString &nombre, const QString &texto,
                  const QVariantMap &parametros, int minutos = 0);
}
