/*
 * Makes a property window as a local object, copies the caller's arguments into its public fields
 * and only then hands it to Ventanas::Abre. The improvements window also gives a result, read from
 * its fields once it has closed. The openers do not ask Ofrecidas themselves, so that check stays
 * with the caller.
 */
#include "realestate/win/ventanas_inmuebles.h"

#include "data/interaccion.h"
#include "realestate/inmuebles.h"
#include "realestate/win/frminmdesmejoras.h"
#include "realestate/win/frminmeconomico.h"
#include "realestate/win/frminmuecomu.h"
#include "realestate/win/frminmusos.h"
#include "ui/win/ventanas.h"

namespace VentanasInmuebles {

bool Ofrecidas()
{
    // The user is told here, so a caller that gets false can just stop.
    if (Inmuebles::Disponibles())
        return true;
    ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar"), ComunI::vbInformation);
    return false;
}

void AbreInmEconomico(const QString &referencia, const QString &nifComu, int codEmp, bool bloquear,
                      const QString &nifEmpresa)
{
    frmInmEconomico w;
    w.Referencia = referencia;
    w.NifComu = nifComu;
    w.CodEmp = codEmp;
    w.Bloquear = bloquear;
    w.NifEmpresa = nifEmpresa;
    Ventanas::Abre(&w, true);
}

void AbreInmUsos(const QString &referencia, const QString &nifComu, int codEmp, bool bloquear,
                 const QString &nifEmpresa, bool activar)
{
    // The window is destroyed when this function returns, so Abre has to last until it closes; a
    // modeless opening would not outlive the call.
    frmInmUsos w;
    w.Referencia = referencia;
    w.NifComu = nifComu;
    w.CodEmp = codEmp;
    w.Bloquear = bloquear;
    w.NifEmpresa = nifEmpresa;
    w.Activar = activar;
    Ventanas::Abre(&w, true);
}

bool AbreInmDesMejoras(const QString &referencia, const QString &nifComu, const QString &valoresMascara,
                       const QString &valorPrin, int codEmp, double &total)
{
    frmInmDesMejoras w;
    w.Referencia = referencia;
    w.NifComu = nifComu;
    w.ValoresMascara7 = valoresMascara;
    w.ValorPrin = valorPrin;
    w.CodEmp = codEmp;
    Ventanas::Abre(&w, true);
    // "ESC" in Tag means not accepted: total then keeps the value the caller gave it.
    if (w.Tag == QLatin1String("ESC"))
        return false;
    total = w.TotalImporte;
    return true;
}

void AbreInmueComu(const QString &referencia, const QString &nifComuni)
{
    FrmInmueComu w;
    w.RefComu = referencia;
    w.NifComuni = nifComuni;
    Ventanas::Abre(&w, true);
}

}
