#pragma once
// The queries of due, pending and generated returns are members of ClsImpresos
// (data/clsimpresos.h); they give a Sentencia (bridge/sentencia.h) to run on the
// family catalog's connection. This header brings both and the routines around them.

#include "bridge/sentencia.h"
#include "catalogue/obligaciones.h"
#include "data/clsimpresos.h"

#include <QString>

namespace Impresos {
// The listing table of this computer: "TLisModelos" + computer, in the family catalog.
QString TablaListado();
// The period listed with another when a period is asked: "1T" with "1P", "3T" with
// "2P", "4T" with "3P", "03" with "1T", "06" with "2T", "09" with "3T", "12" with "4T".
QString PeriodoCompanero(const QString &periodo);
// The words of the states: "Generado", "Telemático", "Listado".
QString TextoEstado(const QString &estado);
// The obligations of the companies of one application entry and regime that no stored
// return of their company, NIF, model and period has filed (generated, listed or file
// written), without repeats: an obligation once where none is stored, else once for each
// stored return of another state. The stored returns are read once, a part per model of
// the obligations, and matched here by their keys.
QList<Obligaciones::Obligacion> Pendientes(ClsImpresos &h, const QList<Obligaciones::Obligacion> &obligaciones,
                                           const QString &entrada, const QString &regimen);
}
