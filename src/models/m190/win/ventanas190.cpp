// The windows of model 190, registered by name, and the withholding certificates window.
#include "models/comun/win/escrituras_editor.h"
#include "models/comun/win/frmcertifi.h"
#include "models/m190/win/frm190.h"
#include "models/comun/win/frmrliscer.h"
#include "registry/registro.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The certificate listing, opened from the certificates window.
    FrmRLisCer::Registra();
    // The editor of a company's perceptor lines of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm190"), [](const QVariantMap &p) {
        auto *w = new Frm190;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    const auto en = [](void (Frm190::*accion)()) {
        return [accion](QWidget *w) { (static_cast<Frm190 *>(w)->*accion)(); };
    };
    EscriturasEditor::Registra(QStringLiteral("Frm190"), QStringLiteral("BorraPerceptor"), en(&Frm190::BorraPerceptor));
    EscriturasEditor::Registra(QStringLiteral("Frm190"), QStringLiteral("CambiaRevision"), en(&Frm190::CambiaRevision));
    EscriturasEditor::Registra(QStringLiteral("Frm190"), QStringLiteral("AlternaBloqueo"), en(&Frm190::AlternaBloqueo));
    // The perceptor shown opened for a change, its contract of general kind and family situation "other" typed, and saved.
    EscriturasEditor::Registra(QStringLiteral("Frm190"), QStringLiteral("Grabar"), [](QWidget *w) {
        auto *e = static_cast<Frm190 *>(w);
        e->PreparaDetalle(QStringLiteral("M"));
        e->Txttex(9)->setText(QStringLiteral("1"));
        e->Txttex(10)->setText(QStringLiteral("3"));
        e->AccionGrabar();
    });
    // The certificates of 190, 180 and 193, from the main menu and the editors.
    FrmCertifi::Registra();
}
