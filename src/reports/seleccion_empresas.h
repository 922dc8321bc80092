#pragma once
// This computer's company selection for a listing or AEAT-file run (table
// linsop): rebuilt from the companies with a generated return of the model in
// the fiscal year, marked and unmarked one by one, read by the file writers
// when their company range is 0 to 0.

#include "data/recordset.h"

#include <QString>

namespace SeleccionEmpresas {

// Deletes this computer's rows and inserts one per company with a return of the
// model in state "G" of the year and application (payroll: of the regime),
// leaving out the companies the user may not use.
void Llena(const QString &modelo);
// This computer's rows: emp, nom, cif, chc, cc, usu, List, Mar.
Recordset Filas();
// Turns the company's mark over.
void Marca(long empresa);
// Any row of this computer marked.
bool HayDatos();
// "G" Generado, "L" Listado, "T" Telemática, any other letter as it stands.
QString TextoEstado(const QString &letra);

}
