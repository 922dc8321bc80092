// The windows of model 180, registered by name, and the dialogs the 180 and 193
// editors open: the certificate's postal address and the property register.
#include "models/m180/win/frm180.h"
#include "models/m190/cls190.h"
#include "models/m190/win/frm190aux3.h"
#include "models/comun/win/frmrliscer.h"
#include "registry/registro.h"
#include "realestate/win/frminmueble.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The certificate listing, opened from the certificates window.
    FrmRLisCer::Registra();
    // The editor of a company's lines of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm180"), [](const QVariantMap &p) {
        auto *w = new Frm180;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->DatosCabecera();
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    FrmRetenciones::RegistraEscrituras(QStringLiteral("Frm180"));
    FrmRetenciones::EditaDireccion = [](DireccionEnvio &d, QWidget *padre) {
        Cls190 r;
        r.b190_SIG = d.sig;
        r.b190_DOM = d.dom;
        r.b190_NUM = d.num;
        r.b190_PIS = d.pis;
        r.b190_puer = d.puer;
        r.b190_cpos = d.cpos;
        r.b190_MUN = d.mun;
        r.b190_PROV = d.prov;
        r.b190_TEL = d.tel;
        if (!Frm190Aux3::Edita(r, padre))
            return false;
        d = {r.b190_SIG, r.b190_DOM, r.b190_NUM, r.b190_PIS, r.b190_puer, r.b190_cpos, r.b190_MUN, r.b190_PROV, r.b190_TEL};
        return true;
    };
    Frm180::AbreInmueble = [](const QString &ref, const QString &nif, bool general, long emp, const QString &cif) {
        VentanasInmuebles::PeticionInmueble p;
        p.DesdeEmpresa = true;
        p.CodEmp = int(emp);
        p.NifTit = nif;
        p.General = general;
        p.RefCat = ref;
        p.NifEmpresa = cif;
        return VentanasInmuebles::AbreInmueble(p);
    };
}
