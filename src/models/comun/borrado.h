#pragma once
// What happens to stored returns when a return is generated again or deleted:
// the question of every generator before it builds a company's return, and the
// one deletion routine, for every model through its descriptor (registry/modelo.h:
// tabla, borradoConClase, borradoConFechaCierre, borradoPorFechaPeriodo,
// condicionBorrado, borraDependientes, antesDeBorrar, trasBorrar).
//
// A deletion removes the returns of the company range in the fiscal year and
// application (and payroll regime): of the period asked, and with "from the
// period on" every later one of the year; of the period kind asked when the
// model keeps its returns by kind. A later return that is locked or filed (AEAT
// file written, or a filing code) is never removed as a side effect: it stays and
// the user is told. A window's deletion reads each return's lock and state again
// inside the transaction that removes it: one locked or filed since the window showed
// it stays, and the user is told (a filed return the question named goes on "Sí").
// Each return removed leaves its "BOR" history row once its
// rows are gone. A deletion from a window runs on its own; a regeneration's runs
// inside the company's transaction (GeneraEmpresaEnTransaccion). A failed statement
// shows the SQL-error window and throws ErrorSql.

#include "data/errorsql.h"
#include "data/modsql.h"
#include "registry/modelo.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace ComunMod {

namespace Regeneracion {
// The answer of the question, kept by the generator for its run: 0 before the
// first question, then the button pressed; SiATodo asks no more in the run.
enum Respuesta : int { SinRespuesta = 0, Si = 1, No = 2, Cancelar = 3, SiATodo = 4 };
// ConfirmaRegenerar: generate the company; end the run; end it as cancelled; (asked
// with the lock) the return is locked: the company is skipped, nothing asked.
// ConfirmaRegenerarAnual: GenerarAnual, Terminar (skip the company), Cancelada.
enum Resultado : int { Generar = 7, Terminar = 6, Cancelada = 2, GenerarAnual = 1, Bloqueada = 8 };
}

struct ResultadoBorrado {
    // false: the user declined, or every return found was refused (rechazadas): nothing
    // changed. A caller acts on borradas, the returns deleted with their side rows.
    bool hecho = false;
    QList<ClaveDeclaracion> borradas;
    QList<ClaveDeclaracion> conservadas;      // later returns left because locked or filed
    // Returns of a window's deletion left because they were locked or filed when they were
    // read again inside the deletion, and the question had not named them filed.
    QList<ClaveDeclaracion> rechazadas;
};

ResultadoBorrado Borra(const PeticionBorrado &peticion);
// What an editor's delete button asks: the company's return of the period and every
// later one of the year, of the kind, after the question.
PeticionBorrado PeticionEditor(const QString &modelo, long empresa, int periodo, const QString &mensu);
// The same with the arguments one by one; true when the deletion was done (hecho).
bool BorraModelo(const QString &modelo, long desde, long hasta, bool preguntar, int periodo, bool desdePeriodo,
                 const QDate &fechaCierre, const QString &mensu, bool desdePrincipal, bool conActividades);

// Before a generator builds a company's return: when one of that period (and the
// later ones) is stored, asks ("&Sí", "&No", "&Cancelar", "Si a &Todo") and on a
// yes deletes them. libros: the company's VAT-books flag (emp_m340) when the
// model's returns follow the books (303), else empty; a company that keeps the
// books is asked only when the same period of the same kind is stored.
int ConfirmaRegenerar(const QString &modelo, long empresa, int periodo, int &respuesta, const QString &libros,
                      const QString &mensu);
// The same with the deletion left to the company's transaction: on a yes, pendiente
// holds it and nothing is deleted yet. conBloqueo: whether the return of the period
// and kind is locked is read with the stored returns, as ComunI::EstaBloqueado asks.
int ConfirmaRegenerar(const QString &modelo, long empresa, int periodo, int &respuesta, const QString &libros,
                      const QString &mensu, std::optional<PeticionBorrado> &pendiente, bool conBloqueo = false);

// The read of the company's count of generations of the model, for a generator that
// reads it in a statement of its own before the company's first question; then, when
// it goes on to generate the company, AnotaGeneraciones hands over what it read (0: no
// row), which the questions and the company's transaction take as their own read.
ModSQL::Sentencia ConsultaGeneraciones(const QString &modelo, long empresa);
void AnotaGeneraciones(const QString &modelo, long empresa, int periodo, const QString &mensu, int veces);
// While one lives, on PostgreSQL, GeneraEmpresaEnTransaccion does not write the company's
// count in a statement of its own: the company's first history row (ClsHistMod::AnadirCon,
// the deletion's or the generation's) takes it into its statement, one round trip fewer;
// a company whose writes did not take it has it written before its commit. The count is
// checked against the one read all the same, before the other writes of that statement.
class CuentaConLaHistoria {
public:
    CuentaConLaHistoria();
    ~CuentaConLaHistoria();
    CuentaConLaHistoria(const CuentaConLaHistoria &) = delete;
    CuentaConLaHistoria &operator=(const CuentaConLaHistoria &) = delete;
};
// The count's write left for the company's history row, taken once: the statement that
// inserts the count (insercion), which the other writes go with in its WITH, after the
// raise of the count when there is one to raise (subida, the item kardo_cuenta of that
// WITH, whose rows the insert reads). The engine runs the statement itself first and the
// WITH's writes that it does not read after it: the count is still the company's first
// write, as on SQLite.
struct CuentaPendiente {
    ModSQL::Sentencia subida;
    ModSQL::Sentencia insercion;
};
std::optional<CuentaPendiente> TomaCuentaPendiente();
// The count left for a history row written now, when there is one: for a company whose
// first write is not a history row, so that the count stays its first.
void EscribeCuentaPendiente();
// The condition " AND emp >= ? AND emp <= ?" of a run's range of companies, its values in p;
// empty when the run names no range. For the reads of all the run's companies at once.
QString CondicionRangoEmpresas(const PeticionGeneracion &peticion, ModSQL::Parametros &p);
// What a run reads once before its first company, of the companies of its range: which
// have the model's returns of the year stored, which have rows of the year in each of
// the other tables named (the 390's activity lines), and each one's count of
// generations, in one statement. lee answers false (nothing known) when the tables
// cannot be read so.
class GuardadasDelRango {
public:
    bool lee(const QString &modelo, const PeticionGeneracion &peticion, const QStringList &otras = {});
    bool guardada(long empresa) const { return guardadas_.contains(empresa); }
    bool conFilas(qsizetype otra, long empresa) const { return otras_.value(otra).contains(empresa); }
    int veces(long empresa) const { return veces_.value(empresa, 0); }

private:
    QSet<long> guardadas_;
    QList<QSet<long>> otras_;
    QHash<long, int> veces_;
};

// One company of a generation run in one transaction on the connections (the
// models' and the company's): the company's generation count of the model taken
// (genmod, as read at the first question about the company, however many the model
// asks before its transaction; a second workstation that generated the company since
// then, or does so at the same moment, makes this one refused under genmod_clave, so that
// no return is stored twice however its lines are numbered), its pending deletion, then
// genera(). A refusal by a unique key shows no message of its own: it is the company's
// incident line, and the run says its incidents once at its end. A failed statement
// undoes the whole company (its old returns, their lines and history stay as they
// were), is written to the run's incident file (ComunI's, or through anota when the
// run keeps its own) and answers false; the run goes on with the next company. A
// connection to the server lost under the company (on SQLite, its disk full or failing)
// is said once, when the company is undone: Reintentar runs the company again (genera()
// once more; a commit that reached the server is refused by the count read before it),
// Cancelar throws its ErrorSql to the run, which stops naming this company and those left
// (PerdidaSinReintento). So does a server lost at the read before the transaction (no
// question read the count), said once and not tried again. FinPrograma and other
// exceptions pass.
// Thrown by genera() when it refuses the company once its writes have begun (its
// incident line written): the whole company is undone and the call answers false.
struct EmpresaRechazada {};
// The incident line of a company that failed, in the program's words for a refusal
// by a unique key or a lost connection.
QString TextoFalloEmpresa(const ErrorSql &e);
// Whether TextoFalloEmpresa says the error in the program's own words (a refusal by a
// unique key, a lost connection): a run that names the engine's error says that instead.
bool FalloConTextoPropio(const ErrorSql &e);
bool GeneraEmpresaEnTransaccion(const QString &modelo, long empresa, const std::optional<PeticionBorrado> &pendiente,
                                const QStringList &conexiones, const std::function<void()> &genera,
                                const std::function<void(const ErrorSql &)> &anota = {});
// Inside genera() of GeneraEmpresaEnTransaccion: whether genera() ran for this company
// in a try undone since (the loss answered Reintentar).
bool EsReintento();
// A lost connection outside a company's transaction that the user did not try again
// (the data layer said it once): the run stops there.
bool PerdidaSinReintento(const ErrorSql &e);
// The company of the row the run stands on and every one after it, each handed to
// anota with its incident line (TextoFalloEmpresa); the rows are left at their end.
void NombraEmpresasRestantes(Recordset &empresas, const ErrorSql &e,
                             const std::function<void(long empresa, const QString &texto)> &anota);
// Inside a company's transaction a regeneration's deletion names no later return it
// keeps (locked or filed) in a window: once the company is done, the run writes this
// line of its incident file, which names those periods (empty: none kept, or the
// company was undone).
QString IncidenciaConservadas();
// The same for a model kept annually or periodically (349) over a company range:
// a company with non-annual returns is skipped (Terminar) without a question.
int ConfirmaRegenerarAnual(const QString &modelo, long desde, long hasta, int periodo, int &respuesta,
                           bool soloAnuales, const QString &mensu);
// The same with the deletion left to the company's transaction (pendiente).
int ConfirmaRegenerarAnual(const QString &modelo, long desde, long hasta, int periodo, int &respuesta,
                           bool soloAnuales, const QString &mensu, std::optional<PeticionBorrado> &pendiente);

}
