// The windows of model 303 that others open by name.
#include "models/comun/win/escrituras_editor.h"
#include "models/m303/win/frm303.h"
#include "models/m303/win/frmcode303.h"
#include "models/m303/win/frmverfic303.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/txtnum.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableWidget>

KARDO_REGISTRO_VENTANAS
{
    // The editor of a company's return of a period and kind, modeless in the frame.
    AccionesPrincipal::Registra(QStringLiteral("Frm303"), [](const QVariantMap &p) {
        auto *w = new Frm303;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        const QString mensu = p.value(QStringLiteral("Mensu303")).toString().trimmed();
        if (!mensu.isEmpty())
            w->Mensu303 = mensu;
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    const auto en = [](void (*accion)(Frm303 &)) {
        return [accion](QWidget *w) { accion(*static_cast<Frm303 *>(w)); };
    };
    const QString f = QStringLiteral("Frm303");
    EscriturasEditor::Registra(f, QStringLiteral("GrabaModelo"), en([](Frm303 &e) { e.GrabaModelo(); }));
    EscriturasEditor::Registra(f, QStringLiteral("CambiaBloqueo"), en([](Frm303 &e) { e.CambiaBloqueo(); }));
    EscriturasEditor::Registra(f, QStringLiteral("BorraActividad"), en([](Frm303 &e) { e.BorraActividad(1); }));
    EscriturasEditor::Registra(f, QStringLiteral("BorraLineaProrrata"), en([](Frm303 &e) {
        if (e.Gprorra->rowCount() > 0)
            e.Gprorra->setCurrentCell(0, 0);
        e.BorraLineaProrrata(QStringLiteral("A"));
    }));
    // Enter on a figure of the agricultural activity shown saves the activity lines.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaActividades"), en([](Frm303 &e) {
        e.Ficha->setCurrentIndex(Piezas303::kSimplificado);
        txtNum *c = e.num(QStringLiteral("TxtPorIngAgr"));
        c->setFocus();
        c->setValor(c->Valor() + 1);
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c, &suelta);
    }));
    // The first prorrata line saved with its total changed.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaLineaProrrata"), en([](Frm303 &e) {
        e.Ficha->setCurrentIndex(Piezas303::kProrratas);
        if (e.Gprorra->rowCount() > 0)
            e.Gprorra->setCurrentCell(0, 0);
        e.ModoLineaProrrata(QStringLiteral("M"), QStringLiteral("A"));
        txtNum *t = e.num(QStringLiteral("Tnpro(0)"));
        t->setValor(t->Valor() + 1);
        e.GrabaLineaProrrata(QStringLiteral("A"));
    }));
    // The viewer of 303 files ("Editar Ficheros 303"), modal.
    AccionesPrincipal::Registra(QStringLiteral("frmVerFic303"), [](const QVariantMap &) {
        auto *w = new frmVerFic303();
        w->setAttribute(Qt::WA_DeleteOnClose);
        Ventanas::Abre(w, true);
        return QVariant();
    });
    // The 303 electronic code of a 340 file: Fichero, Memp, Mper; modal, over the window below it.
    AccionesPrincipal::Registra(QStringLiteral("FrmCodE303"), [](const QVariantMap &p) {
        auto *w = new FrmCodE303();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Fichero = p.value(QStringLiteral("Fichero")).toString();
        w->Memp = p.value(QStringLiteral("Memp")).toString();
        w->Mper = p.value(QStringLiteral("Mper")).toString();
        Ventanas::Abre(w, true, false);
        return QVariant();
    });
}
