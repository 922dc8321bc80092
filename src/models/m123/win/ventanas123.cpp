// The windows of model 123, registered by name.
#include "models/comun/win/frmcompretmod.h"
#include "models/comun/win/frmretencion.h"
#include "registry/registro.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's return of a period and kind: Emp, Tri, Mensu.
    RetencionesVentanas::RegistraEditor(QStringLiteral("Frm123"), QStringLiteral("Mensu"), RetencionesVentanas::Diseno123);
    // The cross-check of the 115 and 123 with the journal: Emp, Tri, NomEmp, Modelo, Mensu.
    FrmCompRetMod::Registra();
}
