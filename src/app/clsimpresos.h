#pragma once
// The launcher's hand-over (data/clsimpresos.h) and the keys the program writes
// back into it when the run ends.

#include "data/clsimpresos.h"

#include <QString>

namespace Mmain {
// Write-back at the end of the run (section Confi of kardo.ini in the family folder).
// The model shown, under "nmod" + Apli ("999" writes "111").
void GrabaModeloMostrado(const QString &modelo);
// When the main window unloads: NModLibO, PerO, EmpO and EmpNom empty, EstadoO "G".
void GrabaDescargaPrincipal();
// When the frame closes: CodUsu empty.
void GrabaCierreMarco();
}
