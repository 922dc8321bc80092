#pragma once
// The box grids of the 303 editor's pages, as tables: each row of a page names
// its AEAT box numbers, its caption, its base and quota boxes (by the control
// names the record copies to and from) and the image that opens its breakdown.
// Construye lays a table out as one grid of captions, numbers, boxes and
// images, so a box is added to a page by adding one row here.

#include "data/edition.h"

#include <QString>
#include <vector>

class QGridLayout;
class QWidget;

namespace Cajas303 {

// How the boxes of a row are used.
enum class Uso {
    Entrada,    // typed in
    Calculada,  // computed by the record: locked
    Desglose,   // the total of a breakdown window: typing opens it
};

struct Fila {
    const char *numBase;      // AEAT number of the base ("01"); empty: no number
    const char *numCuota;     // AEAT number of the quota
    const char *texto;        // caption
    const char *base;         // base box; empty: none
    const char *cuota;        // quota (or single amount) box; empty: none
    Uso usoBase = Uso::Entrada;
    Uso usoCuota = Uso::Entrada;
    const char *imagen = "";  // breakdown image (a magnifier); empty: none
    bool subFila = false;     // a sub-row of the row above (indented, smaller)
    bool titulo = false;      // a heading across the row
};

using Tabla = std::vector<Fila>;

// The accrued and deductible VAT of the general regime (tab 0).
const Tabla &Devengado();
const Tabla &Deducible();
// The additional information and the result (tab 2); the 2020 design has box 67
// in place of boxes 110, 78 and 87, and neither has boxes 120 to 124.
const Tabla &InformacionAdicional(const Edition &edicion = Edition::actual());
const Tabla &Resultado(const Edition &edicion = Edition::actual());
// The boxes of all activities (tab 1).
const Tabla &SumaActividades();

// Lays out the table in the grid from row `fila` on, creating the boxes (txtNum)
// and images in `padre`; column 0 caption, 1 and 3 numbers, 2 base, 4 quota, 5 image.
// Returns the next free row.
int Construye(const Tabla &t, QGridLayout *g, QWidget *padre, int fila = 0);

}
