// The windows of model 184, registered by name.
#include "models/m184/win/frm184.h"
#include "models/m184/win/frm184desbase.h"
#include "models/m184/win/frm184inmue.h"
#include "models/comun/win/escrituras_editor.h"
#include "registry/registro.h"
#include "ui/acciones_principal.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

KARDO_REGISTRO_VENTANAS
{
    // The editor of an entity's return of the fiscal year.
    AccionesPrincipal::Registra(QStringLiteral("Frm184"), [](const QVariantMap &p) {
        auto *w = new Frm184;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        Ventanas::Abre(w, false);
        return QVariant();
    });
    // Its writes, each under the return's guard.
    const auto en = [](void (*accion)(Frm184 &)) {
        return [accion](QWidget *w) { accion(*static_cast<Frm184 *>(w)); };
    };
    const QString f = QStringLiteral("Frm184");
    EscriturasEditor::Registra(f, QStringLiteral("CambiaBloqueo"), en([](Frm184 &e) { e.CambiaBloqueo(); }));
    // On the lines page, its first line.
    const auto lineas = en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(1);
        e.PonFilaActual(0);
    });
    EscriturasEditor::Registra(f, QStringLiteral("BorraLinea"), en([](Frm184 &e) { e.BorraLinea(); }), lineas);
    // On the members page, its first member.
    const auto socios = en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(2);
        e.PonSocioActual(0);
    });
    EscriturasEditor::Registra(f, QStringLiteral("BorraSocio"), en([](Frm184 &e) { e.BorraSocio(); }), socios);
    // The first line saved with its income changed.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaLinea"), en([](Frm184 &e) {
        e.txtIngresos->setValor(e.txtIngresos->Valor() + 1);
        e.GrabaLinea(e.txtCla->text());
    }), en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(1);
        e.PonFilaActual(0);
        e.EditaLinea(QStringLiteral("M"));
    }));
    // The first line's yield breakdown accepted: the line is saved with it.
    EscriturasEditor::Registra(f, QStringLiteral("DesgloseRendimiento"), en([](Frm184 &e) {
        QTimer::singleShot(0, &e, [] {
            if (auto *d = qobject_cast<frm184DesBase *>(QApplication::activeModalWidget()))
                d->Salir(false);
        });
        e.DesgloseRendimiento(QStringLiteral("5"));
    }), en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(1);
        e.PonFilaActual(0);
        e.EditaLinea(QStringLiteral("M"));
    }));
    // The first member saved as it stands.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaSocio"), en([](Frm184 &e) { e.GrabaSocio(); }), en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(2);
        e.PonSocioActual(0);
        e.EditaSocio(QStringLiteral("M"));
    }));
    // The first member's share of a property changed and saved in its window, the window closed.
    EscriturasEditor::Registra(f, QStringLiteral("RelacionInmuebles"), en([](Frm184 &e) {
        QTimer::singleShot(0, &e, [] {
            if (auto *v = qobject_cast<Frm184Inmue *>(QApplication::activeModalWidget())) {
                v->Modificar();
                v->txtRendimiento->setValor(v->txtRendimiento->Valor() + 1);
                v->Grabar();
                while (v->isVisible())
                    v->Salir();
            }
        });
        e.RelacionInmuebles();
    }), en([](Frm184 &e) {
        e.Ficha->setCurrentIndex(2);
        e.PonSocioActual(0);
        e.EditaSocio(QStringLiteral("M"));
    }));
    // The entity's page saved.
    EscriturasEditor::Registra(f, QStringLiteral("GrabaEntidad"), en([](Frm184 &e) { e.GrabaEntidad(); }));
    // The members' shares of the entity's amounts.
    EscriturasEditor::Registra(f, QStringLiteral("Reparto"), en([](Frm184 &e) { e.Reparto(); }), socios);
}
