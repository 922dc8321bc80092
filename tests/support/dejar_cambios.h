#pragma once
// An editor before it leaves a box the user changed, the same table for every
// editor: each way of leaving, with each answer to "¿Desea guardar los cambios?"
// (asked once, with Yes, No and Cancel). Yes stores the typed value and leaves;
// No leaves without storing it; Cancel stays in the editor, nothing stored, the
// typed value still shown. An editor's row gives how to open it with a typed
// change, its ways of leaving and what it stores and shows.

#include "data/interaccion.h"
#include "support/guion.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

struct DejarCambios {
    struct Forma {
        const char *nombre;
        std::function<void()> deja;     // what the user does
        std::function<bool()> dejado;   // whether the editor left the changed return (or line)
        QString antes = QString();      // what was stored, when this way starts elsewhere
    };
    std::vector<Forma> formas;
    // Puts the stored value back, opens the editor on it and types the change.
    std::function<void(const Forma &)> prepara;
    std::function<QString()> guardado;   // the changed box as stored
    std::function<QString()> mostrado;   // the changed box as the editor shows it
    QString antes;                       // stored before the change
    QString guardadoSi;                  // stored after Yes
    QString tecleado;                    // shown while the change is kept
    // The editor's own checks after each answer (may be empty).
    std::function<void(const Forma &, int respuesta)> ademas;
    // Lets the editor go without a question.
    std::function<void()> suelta;
    // False when the way of leaving may show more after the question.
    bool soloLaPregunta = true;
};

inline void CompruebaDejarCambios(Guion &g, const DejarCambios &d)
{
    const QString pregunta = QStringLiteral("¿Desea guardar los cambios?");
    for (const DejarCambios::Forma &f : d.formas)
        for (const int r : {ComunI::vbYes, ComunI::vbNo, ComunI::vbCancel}) {
            SCOPED_TRACE(std::string(f.nombre) + " / "
                         + (r == ComunI::vbYes ? "Sí" : r == ComunI::vbNo ? "No" : "Cancelar"));
            d.prepara(f);
            if (::testing::Test::HasFatalFailure())
                return;
            g.limpia();
            g.responde(r);
            f.deja();
            ASSERT_FALSE(g.mostrados().isEmpty());
            EXPECT_EQ(g.mostrados().first().texto, pregunta);
            EXPECT_EQ(g.mostrados().first().codigo & 7, ComunI::vbYesNoCancel);
            if (d.soloLaPregunta) {
                EXPECT_EQ(g.textos(), QStringList{pregunta});
            } else {
                EXPECT_EQ(g.textos().count(pregunta), 1);
            }
            const QString antes = f.antes.isNull() ? d.antes : f.antes;
            EXPECT_EQ(d.guardado(), r == ComunI::vbYes ? d.guardadoSi : antes);
            EXPECT_EQ(f.dejado(), r != ComunI::vbCancel);
            if (r == ComunI::vbCancel) {
                EXPECT_EQ(d.mostrado(), d.tecleado);
            }
            if (d.ademas)
                d.ademas(f, r);
            d.suelta();
        }
}
