#pragma once
// The figures of an entity's activities for its 184: the year's results of an
// accounting company by its result masks, and, for a Kex company, the results of a
// direct-estimation activity, the net yield of a module or agrarian activity, the
// withholdings of its sales book and its turnover in modules. The summaries run as
// statements with bound values on the company's journal catalog.

#include "bridge/sentencia.h"
#include "data/recordset.h"
#include "models/m184/desglose184.h"

#include <QString>

namespace Gen184 {

// An income (tip "A", orders 1-4) or expense (tip "B", orders 5-21) item into its
// field of the activity breakdown; any other order fills no field.
void SumaPartida(DesgloseActividad &d, const QString &tip, int orden, double importe);

// The accounting company's year: income, expenses, net, lease (98), activity (99)
// and other withholdings, and what no mask line takes. arrendamientos: the company
// has no rental activity, so its lease income counts too. The withholdings on leases
// and activities are added to; the rest start at 0. Nothing read without the
// company's journal catalog.
void ResultadosContabilidad(long emp, bool arrendamientos, DesgloseActividad &d, double &ingresos, double &gastos,
                            double &neto, double &retArrendamientos, double &retActividades, double &retOtras,
                            double &noComputable);

// A Kex direct-estimation activity: income (its items rounded), expenses, net
// yield, the withholdings, the breakdown items and the 5 % of a positive yield
// (coeficiente "S"; stored in R4). Without the journal catalog or any row the
// caller's values stay.
void ResultadosActividad(const Recordset &empresa, long actividad, const QString &coeficiente, DesgloseActividad &d,
                         double &ingresos, double &gastos, double &neto, double &retActividades,
                         double &retArrendamientos, double &cincoPorCiento);

// An agrarian module activity (its row of ramas): the reduced net yield; income and
// expenses 0.
void RendimientoAgrario(const Recordset &actividad, double &ingresos, double &gastos, double &neto);
// Any other module activity: its net yield; income and expenses 0.
void RendimientoModulos(long emp, int actividad, double &ingresos, double &gastos, double &neto);
// The sales book's withholdings of an activity, added to the four sums: key "A" and
// other keys, each of an activity filing the 130 ("S") or not.
void RetencionesVentas(long emp, int actividad, double &a130, double &otras130, double &a, double &otras);
// The turnover of a module activity from its sales book. False: nothing read
// (aviso then empty, or the warning to show).
bool CifraNegociosIndices(const Recordset &actividad, double &importe, const QString &catalogo, QString &aviso);
// The income items of a Kex activity per cadastral reference (column refcat), to
// open on ConnEmpresa; empty when the company has no journal catalog.
Sentencia SqlIngresosPorReferencia(long emp, int actividad);

}
