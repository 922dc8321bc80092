#pragma once
// What the obligations engine and the status listings take of each model: the
// models come from the registry (a model that is not registered is not listed),
// and what is said of each comes from its descriptor (obligaciones): its flag
// columns in the sibling programs, the regional variant that replaces it for
// some companies, its column in the obligations window, the amounts the
// listings show and the amount of a payment.

#include "registry/modelo.h"

#include <QList>
#include <QString>

namespace CatalogoModelos {

// How the engine works out a model's periods, from the descriptor's period kinds.
enum class Regla {
    Anual,       // one annual row
    Pagos,       // the three payment periods
    Trimestres,  // quarters only (the instalments)
    Periodos,    // quarter or month per quarter, as the company files it
};
Regla ReglaDe(const ModeloFiscal &m);

// The registered models whose tree shows them for the application ("C", "O", "N"),
// and those another program files that its obligations list (the corporate-tax
// return of the accounting companies), in the registry's order.
QList<const ModeloFiscal *> DeAplicacion(const QString &apli);

// Column of the sibling program's flag of the model (accounting "C", Kex "O",
// payroll "N"), in lower case; empty when the model names none there.
QString CampoMarca(const QString &codigo, const QString &apli);
// The model's flag column of apli's companies ("zavoruzadi.ramas.ram_m999") when the
// sibling program's table lacks it; empty when it has it, the model names none, or the
// table is not there (a missing table, said by what reads it).
QString MarcaQueFalta(const QString &codigo, const QString &apli);
// What is said of the models of the list whose flag apli's companies lack (each left
// out, its column named); empty when none is.
QString AvisoMarcasQueFaltan(const QList<const ModeloFiscal *> &modelos, const QString &apli);
// Column of the filing kind of a quarter of a periodic model (ejerconta, ramas,
// payroll companies); empty when the model names none (every quarter).
QString CampoPeriodo(const QString &codigo, const QString &apli, int trimestre);
// Accounting, a quarterly instalment: the company's flag of the quarter, and its
// co-owners' (comuneros); empty when the model names none (every quarter).
QString CampoTrimestre(const QString &codigo, int trimestre);
QString CampoComuneros(const QString &codigo, int trimestre);
// The registered model that replaces the model for the payroll companies of the
// Basque provinces ("111PV" for "111"); empty when none.
QString Variante(const QString &codigo);
// The model in whose column the model is shown (a variant in its model's); itself otherwise.
QString ColumnaDe(const QString &codigo);
// The models with a column in the obligations window, in the order of their columns.
QList<const ModeloFiscal *> EnCuadro();
// A company that leaves in the year may still file the last quarter (303).
bool CuartoTrimestreTrasBaja(const QString &codigo);

// Base and amount of the status listing (columns of the model's table); "0" when
// the listing shows none. sinCuenta: the company's bank is not shown.
struct ImportesListado {
    QString base = QStringLiteral("0");
    QString importe = QStringLiteral("0");
    bool sinCuenta = false;
};
ImportesListado Importes(const QString &codigo);

// The amount to pay of one return of a payment model; empty when the model is no
// payment of its own return (informative and annual models).
QString ImportePago(const QString &codigo);
// The table of per-taxpayer totals of an instalment model ("Mod130Res"); empty when none.
QString TablaTotales(const QString &codigo);
// The stored-returns query takes the model's amount from its per-taxpayer totals
// and leaves out the returns of income-attribution entities when asked (130).
bool PendientesPorContribuyente(const QString &codigo);
// The stored returns are the corporate-tax program's: its identification page
// (Mod200P01, with the state) and the page with the amount (Mod200P11, C647).
bool DeSociedades(const QString &codigo);
// The flag holds a modality letter: the company files when it is not "N".
bool MarcaConModalidad(const QString &codigo);
// The registered models of the application that carry a payment (NRC and paper
// lists), in the registry's order.
QList<const ModeloFiscal *> DePago(const QString &apli);

}
