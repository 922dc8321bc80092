#pragma once
// The 184's let properties: a key-C line filled for one cadastral reference (the
// amounts pending from earlier years, the rents and their withholdings from the
// journal, the expenses through the property's expense mask, the net yield), the
// accounting company's properties, and the members' shares of every property line
// (Mod184S), recorded once per property and year in NifRefCatComuEje.

#include "bridge/sentencia.h"
#include "models/m184/cls184.h"

#include <QString>

#include <functional>

namespace Gen184 {

// The pick list of the entity's properties (every year's rows): reference, address
// and the present share, today's transfers deducted; on ConnModelos.
QString SqlReferenciasEntidad(const QString &nif);
// The entity has the property in the register with data of the fiscal year or of
// every year.
bool TieneInmueble(const QString &ref, const QString &nif);
// Whether the entity may take the reference in the fiscal year: refused, said to
// the user, when the other owners' present shares of the year reach 100 %; taken
// when the entity has the property (TieneInmueble); otherwise the answer of
// registra, which lets the user register it.
bool CompruebaRefCatastral(const QString &ref, const QString &nif, const std::function<bool()> &registra);

// aviso: emptied once the journal catalog is found, then the notice of a property
// without a mask of its own; cuenta: the entity's properties of the year;
// totalGastos: the expenses read (set only when read). Without the company's
// journal catalog the line is left as it came.
void RendimientoInmueble(const QString &apli, long emp, Cls184 &linea, QString &aviso, int cuenta, double &totalGastos);

// The properties of an accounting company's NIF for the year (or without a year),
// by reference (one reference after another): columns ref, porcen, nif; on ConnModelos.
Sentencia SqlReferenciasContabilidad(long emp);

// Mod184S of the entity rebuilt from its C 01/02 lines and member lines: each
// member's part of the line's yield and of the property's reduction by the
// members' percentages rescaled to 100, the last member taking the remainder.
void RepartoInmuebles(long emp, const QString &nif);

}
