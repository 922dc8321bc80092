#pragma once
// Model 303 generation: the run over a company range and period, the return of
// one company built from its journal's VAT summary, and the routines they share
// (closing marks of the journal, compensation carried from earlier returns,
// accumulated runs, activity lines of Kex companies, year-end information,
// taxation kind, revision marks). The editor's "regenerate" calls the run
// (GeneraModelo303) with its one company.
//
// Every statement that fails takes the SQL-error path and throws ErrorSql; the
// run does not trap it, so what was saved before stays saved.

#include "models/comun/tabla_campos.h"
#include "registry/modelo.h"

#include <QDate>
#include <QString>

class Cls303;
class Recordset;
namespace ModComImpConKex {
struct ClasificacionIva;
}

namespace Gen303 {

// The last day of the period of the company being generated; the run sets it
// before each company.
extern QDate FechaFinPeriodo;

// The run as the generation driver (or the editor) hands it over: the companies
// of consultaEmpresas (opened on ConnOrigen; when empty, the common company query
// of the range, period and kind), the period, its kind and dates (desdeFecha
// 1 January in a quarter after the first: an accumulated run), complementary.
// False only when the user answered "&Cancelar" to the regeneration question.
bool GeneraModelo303(const PeticionGeneracion &peticion);

// One company's return. desde: by reference, 1 January in monthly runs of companies
// that keep the VAT books; devMensu: "N" in quarterly runs. True when generated. The
// previous month not filed (counted for the run's message), the company's journal
// catalog missing, a complementary that does not exceed the stored return, or a
// journal whose VAT summary cannot be made, throws ComunMod::EmpresaRechazada (its
// incident line written): run inside the company's transaction, which it undoes
// with the deletion of the old return (the run still runs the 340 books of a
// refused complementary). filaEmpresa: the company's row of the run's
// query, whose registration dates are taken when it brings them.
bool GeneraModeloEmpresa(long empresa, int periodo, QDate &desde, const QDate &hasta, const QString &mensu,
                         const QString &cif, int ndir, const QString &libros340, QString &devMensu,
                         bool complementaria, const Recordset *filaEmpresa = nullptr);

// --- Closing marks of the company's journal (ConnEmpresa) -----------------------------
// With clasifica, the same statement that marks the lines writes their VAT boxes (each
// line of the journal written once). porMarca: the return's VAT summary declares what
// this closing marks (the company keeps the VAT books), so the cash-criterion
// instalments still undeclared since 1 January take the mark; otherwise the summary
// declares those that accrue from desde, and only they take it.
// With grupos, on a journal without cash-criterion instalments, one grouped read finds
// the lines whose box or mark the run changes and the groups of the VAT summary as the
// run leaves the journal (ResumenIva303::DeGrupos); the marking statement is sent only
// when some line changes. True when grupos was read so.
bool MarcaCierreIva(const QDate &desde, const QDate &hasta, long empresa, bool porMarca,
                    const ModComImpConKex::ClasificacionIva *clasifica = nullptr, Recordset *grupos = nullptr);
void DesmarcaCierreIva(const QDate &cierre);
int EjercicioContable(long empresa, const QDate &desde, const QDate &hasta);

// --- Checks of the run ------------------------------------------------------------------
bool CompruebaTiposProrrata(long empresa);
bool PermiteAcumuladoTrimestral(long empresa);

// --- Stored returns (ConnModelos) ------------------------------------------------------
// While one lives (a run), whether the catalog has the 390 table, box 97 of the
// companies' 390 of the year before and what their last 303 of that year leaves to
// compensate are asked only once (a company without either is asked on its own).
class Con390PorEjecucion {
public:
    Con390PorEjecucion();
    ~Con390PorEjecucion();
    Con390PorEjecucion(const Con390PorEjecucion &) = delete;
    Con390PorEjecucion &operator=(const Con390PorEjecucion &) = delete;
};
// Box 110: for period 1 the year before's (its 390's box 97, else its last 303's result
// to compensate); later, the earlier return's negative result not refunded plus its box 87.
double CompensacionAnterior(int periodo, long empresa);
double ResultadoAnterior(long empresa, int periodo);
bool PeriodoAnteriorTelematico(long empresa, int mes);
void PropagaRevision(long empresa, int periodo, const QString &mensu);
void RestaPeriodosAnteriores(long empresa, Cls303 &registro);
// 2021 from the third quarter or July: box 61 of the period goes to boxes 120 (not
// subject) and 122 (reverse charge), as the summary split it, and is left at zero.
void RepartoCasilla61(Cls303 &registro);

// --- The record -------------------------------------------------------------------------
void OpcionProrrata(Cls303 &registro);
void DeterminaTributacion(Cls303 &registro);
void InformacionAnual(Cls303 &registro);

// --- Kex activities of a quarterly return ---------------------------------------------------
void GeneraActividades(long empresa, Cls303 &registro, const QDate &inicioRun);
void GeneraIvaAgricola(int actividad, long empresa, Cls303 &registro);
void CuotaInversionCaja(const QDate &desde, const QDate &hasta, Cls303 &registro, int actividad, int rgd);
void AdquisicionesCriterioCaja(const QDate &desde, const QDate &hasta, Cls303 &registro, int actividad, int rgd);

// --- The program's catalog before a run -----------------------------------------------------
// A failure leaves the rest for the next run; with perdidaAlLlamador a connection to the
// server lost (said once by its box) is thrown to the caller instead.
void ActualizaBaseDatos(bool perdidaAlLlamador = false);

// --- Incident lines of the run ----------------------------------------------------------------
void EscribeIncidencia(long empresa, const QString &texto);

// The activity kinds of the simplified-regime line on screen: for the headings
// "453", "691.9" and "722" (as typed in Txtp4(0)) the list CmbEact gets "0" and the
// heading's two activities and is shown; for any other heading it is hidden and
// keeps its items.
void CargaActividadesEpigrafe(ControlesEditor &ventana);

}
