// The windows of model 347, registered by name.
#include "models/comun/win/escrituras_editor.h"
#include "models/m347/win/frm347.h"
#include "models/m347/win/envio_cartas347.h"
#include "models/m347/win/frm347arr.h"
#include "models/m347/win/ventanas347.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtnum.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QTimer>

#include <memory>

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's declared parties of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm347"), [](const QVariantMap &p) {
        auto *w = new Frm347;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    const auto en = [](void (*accion)(Frm347 &)) {
        return [accion](QWidget *w) { accion(*static_cast<Frm347 *>(w)); };
    };
    const QString f = QStringLiteral("Frm347");
    EscriturasEditor::Registra(f, QStringLiteral("BorraDeclarado"), en([](Frm347 &e) { e.BorraDeclarado(); }));
    EscriturasEditor::Registra(f, QStringLiteral("BorraArrendamiento"), en([](Frm347 &e) { e.BorraArrendamiento(); }));
    EscriturasEditor::Registra(f, QStringLiteral("CambiaRevision"), en([](Frm347 &e) { e.CambiaRevision(); }));
    // The party's first lease opened in its window, its amount changed and saved, the window closed.
    EscriturasEditor::Registra(f, QStringLiteral("GuardaArrendamiento"), en([](Frm347 &e) {
        QTimer::singleShot(0, &e, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *a = qobject_cast<Frm347Arr *>(w); a && a->isVisible()) {
                    a->Txtnum(3)->setValor(a->Txtnum(3)->Valor() + 1);
                    a->GrabaArrendamiento();
                    a->close();
                }
        });
        e.ModificaArrendamiento();
    }));
    // The party shown saved with a figure of its first quarter changed.
    EscriturasEditor::Registra(f, QStringLiteral("Grabar"), en([](Frm347 &e) {
        e.CambiaModo(QStringLiteral("M"));
        e.Txtnum(3)->setValor(e.Txtnum(3)->Valor() + 1);
        e.AccionGrabar();
    }));
    // Saved with its lease mark cleared: its leases go with the save.
    EscriturasEditor::Registra(f, QStringLiteral("GrabarSinArrendamientos"), en([](Frm347 &e) {
        e.CambiaModo(QStringLiteral("M"));
        e.ChkAlq->setChecked(false);
        e.AccionGrabar();
    }));
    EscriturasEditor::Registra(f, QStringLiteral("CambiaBloqueo"), en([](Frm347 &e) { e.CambiaBloqueo(); }));
    // The property window of the 184 editor and the importer: Modelo ("184", "180"),
    // NIF, RefCat, Declarado → Tag (empty when saved, "ESC" when left). Empty
    // Modelo: a 347 lease line (Emp, codE, Cla, Cod347, Cod347Arr, ImporteArr, CifEmp).
    AccionesPrincipal::Registra(QStringLiteral("Frm347Arr"), [](const QVariantMap &p) {
        auto w = std::make_unique<Frm347Arr>();
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->NIF = p.value(QStringLiteral("NIF")).toString();
        w->RefCat = p.value(QStringLiteral("RefCat")).toString();
        w->Declarado = p.value(QStringLiteral("Declarado")).toString();
        w->Emp = p.value(QStringLiteral("Emp")).toString();
        w->codE = p.value(QStringLiteral("codE")).toString();
        w->Cla = p.value(QStringLiteral("Cla")).toString();
        w->Cod347 = p.value(QStringLiteral("Cod347")).toInt();
        w->Cod347Arr = p.value(QStringLiteral("Cod347Arr"), -1).toInt();
        w->ImporteArr = p.value(QStringLiteral("ImporteArr")).toDouble();
        w->CifEmp = p.value(QStringLiteral("CifEmp")).toString();
        Ventanas::Abre(w.get(), true);
        return QVariant(QVariantMap{{QStringLiteral("Tag"), w->Tag}});
    });
    // The main window's "Listados" entries.
    AccionesPrincipal::Registra(QStringLiteral("frmlRelNif347"), [](const QVariantMap &) {
        abreRelacionNif347(nullptr);
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("FrmCartasExterno"), [](const QVariantMap &) {
        abreCartasExterno347(nullptr);
        return QVariant();
    });
    // The letters' e-mail goes through the export and send window.
    InstalaEnvioCartas347();
}
