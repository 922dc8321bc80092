#pragma once
// Model 303 generation: the routines the record and the editor share with it.

#include "models/comun/tabla_campos.h"

namespace Gen303 {

// The activity kinds of the simplified-regime line on screen: for the headings
// "453", "691.9" and "722" (as typed in Txtp4(0)) the list CmbEact gets "0" and the
// heading's two activities and is shown; for any other heading it is hidden and
// keeps its items.
void CargaActividadesEpigrafe(ControlesEditor &ventana);

}
