#pragma once
// The records of the 340 file, one table of fields each: the declarant record, the
// common part of every book record (1-235) and the tails of the books E, R and U
// (236-500). The values are named; the generation fills them per record.

#include "models/comun/fichero_aeat.h"

namespace Registros340 {

// Type 1: ano, nif, nombre, telefono, contacto, justificante, periodo, registros,
// base, cuota, total, representante; the electronic code of the 303 left blank.
const FicheroAeat::Diseno &Declarante();
// Positions 138-200 of the declarant record alone: registros, base, cuota, total.
const FicheroAeat::Diseno &Totales();
// Type 2, 1-235: ano, nifDeclarante, nif, representante, nombre, pais, tipoNif,
// prefijo, nifExtranjero, libro, clave, expedicion, operacion (yyyymmdd numbers,
// 0 for none), tipo, base, cuota, total, coste, factura, registro.
const FicheroAeat::Diseno &Comun();
// Book E, 236-500: facturas, lineas, primera, ultima, rectificada, tipoRecargo,
// recargo, situacion, catastro, metalico, anoMetalico, fechaCobro, cobrado,
// tipoCobro, medioCobro.
const FicheroAeat::Diseno &ColaEmitidas();
// Book R, 236-500: facturas, lineas, primera, ultima, deducible, fechaCobro, cobrado,
// tipoCobro, medioCobro.
const FicheroAeat::Diseno &ColaRecibidas();
// Book U, 236-500: tipoIntra, claveIntra, estado, plazo, bienes, domicilio, municipio,
// postal, documentacion.
const FicheroAeat::Diseno &ColaIntra();

}
