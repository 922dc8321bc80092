#pragma once
// What a failed statement says about the database itself, in the program's own
// words: a catalog or table of the sibling programs that is not there, or a
// connection to the server that was lost. Faults of the program keep the
// SQL-error window.

#include "data/errorsql.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

namespace ErroresBd {

// A catalog, or a table of it, that the statement needed and the database lacks.
struct Ausente {
    QString catalogo;   // lower case; empty when the error does not say and the connection names none
    QString tabla;      // empty when the whole catalog is missing
};

// The catalog or table the error says is missing, if it says so.
std::optional<Ausente> ObjetoAusente(const ErrorSql &e, const QString &conn);
// Catalogs of the sibling programs (everything but this program's own catalog).
bool EsDeOtroPrograma(const QString &catalogo);
// The message for a missing catalog or table of the sibling programs, or empty
// when the error is not one (a missing object of the program's own catalog is a
// fault of the program).
QString ExplicaAusente(const ErrorSql &e, const QString &conn);

// The statement would store a second row under the unique key of a model table
// (two workstations storing the same return at once), and what the user is told of it.
bool ClaveRepetida(const ErrorSql &e);
QString ExplicaClaveRepetida();

// The connection to the PostgreSQL server of conn broke or could not be opened; on
// SQLite, which has no server to lose, the data folder's disk full or failing
// (DiceFalloDisco), which a run meets as it meets a lost server.
bool ConexionPerdida(const ErrorSql &e, const QString &conn);
// The engine's text says the data folder cannot be written: its disk full or failed, or
// its files read-only (SQLite).
bool DiceFalloDisco(const QString &texto);
// Of those, the files read-only.
bool DiceSoloLectura(const QString &texto);
// The description of a statement refused on a PostgreSQL connection that is no longer
// open, whatever the driver said of it (often nothing): one ConexionPerdida recognises,
// with the driver's text when it has one.
QString DescripcionSinConexion(const QString &texto);

// The text of a driver's error: the server's own when it gave one, else the driver's,
// with any password taken out.
QString Descripcion(const QSqlError &e);
// "Se ha perdido la conexión con el servidor ...", naming the server of conn (on
// SQLite, the disk of the data folder full or failing, or read-only when e says so); with
// the hint of the Reintentar button when it is offered.
QString ExplicaConexionPerdida(const QString &conn, bool reintento, const ErrorSql *e = nullptr);

// An SQLite file another program (or workstation) holds in a write transaction, which
// did not end within the wait; the catalog when the error names it.
bool EnUso(const ErrorSql &e);
QString CatalogoEnUso(const ErrorSql &e);
// What the user is told of it: which data are in use (a company's journal by name).
QString ExplicaEnUso(const ErrorSql &e);

// A connection that could not be opened because the server refused this workstation's
// login (its user or password no longer valid there): trying again does not help.
bool AccesoRechazado(const ErrorSql &e, const QString &conn);
// What the user is told of it: the server that refused, and where to change the login.
QString ExplicaAccesoRechazado(const QString &conn);
// ExplicaAccesoRechazado for a refused login, else ExplicaConexionPerdida(conn, false).
QString ExplicaPerdida(const ErrorSql &e, const QString &conn);

// The losses of the server the user did not try again (Cancelar), counted on this
// thread: a caller that reads once more after a run (its grid) does not when the run
// ended so, and asks no second time.
quint64 PerdidasCanceladas();
void AnotaPerdidaCancelada();

// While one lives on this thread (a run of a model's generation, or of its AEAT files),
// until generada() says that a company's work was committed, the box of a lost
// connection that offers Reintentar also says that cancelling generates no company
// (no company's file).
class SinEmpresaGenerada {
public:
    enum Ejecucion { Generacion = 1, Ficheros = 3 };
    explicit SinEmpresaGenerada(Ejecucion ejecucion = Generacion);
    ~SinEmpresaGenerada();
    SinEmpresaGenerada(const SinEmpresaGenerada &) = delete;
    SinEmpresaGenerada &operator=(const SinEmpresaGenerada &) = delete;
    static void generada();

private:
    int antes_;
};

// The error's line in the program's error log, through the seam: for an error the
// user is told of in the program's own words, the engine's text kept there only.
void Registra(const ErrorSql &e);
// The same for a lost connection (ConexionPerdida); nothing for any other error.
void RegistraPerdida(const ErrorSql &e, const QString &conn);

// The usual reasons a connection to PostgreSQL cannot be opened, said in Spanish
// (the engine's own text stays the message's detail); empty when it is none of them.
QString CausaConexion(const QString &detalle);

// The catalogs and tables of the sibling programs that the program cannot work
// without, for the application "C", "O" (accounting, Kex) or "N" (payroll) and the
// payroll year's two digits, that the database of connServidor lacks: one line
// each ("zavoruzadi.empconta", or "nomina21" for a whole catalog).
QStringList CatalogosAusentes(const QString &connServidor, const QString &apli, const QString &ano2);
// The start-up notice for those lines: what is missing and what it means.
QString ExplicaCatalogosAusentes(const QStringList &ausentes);

}
