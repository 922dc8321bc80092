// The windows of model 115, registered by name.
#include "models/comun/win/frmcompretmod.h"
#include "models/comun/win/frmretencion.h"
#include "registry/registro.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's return of a period and kind: Emp, Tri, Mensu.
    RetencionesVentanas::RegistraEditor(QStringLiteral("Frm115"), QStringLiteral("Mensu"), RetencionesVentanas::Diseno115);
    // The cross-check of the 115 and 123 with the journal: Emp, Tri, NomEmp, Modelo, Mensu.
    FrmCompRetMod::Registra();
}
