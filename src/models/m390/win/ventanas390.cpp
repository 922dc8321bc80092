// The windows of model 390 that others open by name.
#include "models/comun/win/escrituras_editor.h"
#include "models/m390/win/frm390.h"
#include "models/m390/win/frm390cas99.h"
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
    // The editor of a company's annual summary, modeless in the frame.
    AccionesPrincipal::Registra(QStringLiteral("Frm390"), [](const QVariantMap &p) {
        auto *w = new Frm390;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    const auto en = [](void (*accion)(Frm390 &)) {
        return [accion](QWidget *w) { accion(*static_cast<Frm390 *>(w)); };
    };
    const QString f = QStringLiteral("Frm390");
    EscriturasEditor::Registra(f, QStringLiteral("Grabar"), en([](Frm390 &e) { e.GrabarModelo(0, true); }));
    EscriturasEditor::Registra(f, QStringLiteral("CambiaBloqueo"), en([](Frm390 &e) { e.CambiaBloqueo(); }));
    EscriturasEditor::Registra(f, QStringLiteral("BorraActividad"), en([](Frm390 &e) {
        e.Ficha->setCurrentIndex(4);
        e.BorraActividad(1);
    }));
    EscriturasEditor::Registra(f, QStringLiteral("BorraProrrata"), en([](Frm390 &e) {
        e.Ficha->setCurrentIndex(6);
        if (e.Gprorra->rowCount() > 0)
            e.Gprorra->setCurrentCell(0, 0);
        e.BorraProrrata();
    }));
    // The first prorrata line saved with its total changed.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaProrrata"), en([](Frm390 &e) {
        e.Ficha->setCurrentIndex(6);
        if (e.Gprorra->rowCount() > 0)
            e.Gprorra->setCurrentCell(0, 0);
        e.EditaProrrata(QStringLiteral("M"));
        e.Tnpro[0]->setValor(e.Tnpro[0]->Valor() + 1);
        e.GrabaProrrata();
    }));
    // Box 99's breakdown: its total taken and saved, then the window closed.
    EscriturasEditor::Registra(f, QStringLiteral("Casilla99"), en([](Frm390 &e) {
        e.Ficha->setCurrentIndex(5);
        const auto muestra = e.MuestraModal;
        e.MuestraModal = [](QDialog *d) {
            if (auto *c = qobject_cast<Frm390Cas99 *>(d)) {
                c->show();
                c->Total();
                c->Graba();
                c->hide();
            }
        };
        e.AbreCasilla99();
        e.MuestraModal = muestra;
    }));
    // Enter on the derived quota of the first activity line shown saves that line.
    EscriturasEditor::Registra(f, QStringLiteral("GrabarAct"), en([](Frm390 &e) {
        e.Ficha->setCurrentIndex(4);
        txtNum *c = e.num(QStringLiteral("Txtmod(22)"));
        c->setFocus();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(c, &suelta);
    }));
}
