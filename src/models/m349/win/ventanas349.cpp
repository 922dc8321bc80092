// The windows of model 349, registered by name.
#include "models/comun/win/escrituras_editor.h"
#include "models/m349/win/frm349.h"
#include "models/m349/win/frmrlis349.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <memory>
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's statement of a period (and, when the opener knows it, of its kind).
    AccionesPrincipal::Registra(QStringLiteral("Frm349"), [](const QVariantMap &p) {
        auto *w = new Frm349;
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        const QString mensu = p.value(QStringLiteral("Mensu")).toString().trimmed();
        if (!mensu.isEmpty())
            w->Mensu = mensu;
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the period's guard.
    const auto en = [](void (*accion)(Frm349 &)) {
        return [accion](QWidget *w) { accion(*static_cast<Frm349 *>(w)); };
    };
    const QString f = QStringLiteral("Frm349");
    EscriturasEditor::Registra(f, QStringLiteral("BorraLineaActual"), en([](Frm349 &e) { e.BorraLineaActual(); }));
    EscriturasEditor::Registra(f, QStringLiteral("AlternaBloqueo"), en([](Frm349 &e) { e.AlternaBloqueo(); }));
    // The line shown saved with its base changed.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaLinea"), en([](Frm349 &e) {
        e.AccionModificar();
        e.TbasN->setValor(e.TbasN->Valor() + 1);
        e.GrabaLinea();
    }));
    // The change of periodicity marked (or cleared) and accepted.
    EscriturasEditor::Registra(f, QStringLiteral("CambiaPeriodicidad"), en([](Frm349 &e) {
        e.AbreCambioPeriodicidad();
        e.ChkCambio->setChecked(!e.ChkCambio->isChecked());
        e.AceptaCambioPeriodicidad();
    }));

    // The run dialog of the AEAT file: Mensu, Modelo, DEmpresa, MiPer, EmpIni, EmpFin
    // → Tag (empty when accepted), DesdeEmpresa, HastaEmpresa, Periodo (0 annual),
    // Mensu ("M", "T", "A"), FechaPresentacion.
    AccionesPrincipal::Registra(QStringLiteral("frmRLis349"), [](const QVariantMap &p) {
        auto d = std::make_unique<frmRLis349>();
        d->Mensu = p.value(QStringLiteral("Mensu")).toString();
        d->Modelo = p.value(QStringLiteral("Modelo"), QStringLiteral("349")).toString();
        d->DEmpresa = p.value(QStringLiteral("DEmpresa")).toBool();
        d->MiPer = p.value(QStringLiteral("MiPer")).toInt();
        d->txtEmpIni->setText(p.value(QStringLiteral("EmpIni")).toString());
        d->txtEmpFin->setText(p.value(QStringLiteral("EmpFin")).toString());
        Ventanas::Abre(d.get(), true);
        const frmRLis349::Resultado r = d->Valores();
        return QVariant(QVariantMap{{QStringLiteral("Tag"), d->Tag},
                                    {QStringLiteral("DesdeEmpresa"), qint64(r.desde)},
                                    {QStringLiteral("HastaEmpresa"), qint64(r.hasta)},
                                    {QStringLiteral("Periodo"), r.periodo},
                                    {QStringLiteral("Mensu"), r.mensu},
                                    {QStringLiteral("FechaPresentacion"), r.fechaPresentacion}});
    });
}
