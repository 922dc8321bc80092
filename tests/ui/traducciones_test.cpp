// Qt's own dialogs (the previews' print dialog) speak Spanish like every other window.

#include "ui/win/interaccion_ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Collects the captions of the dialog's buttons without the & that marks their shortcut letter, so
// "&Cancelar" counts as "Cancelar". Buttons with no text are left out, as they have no caption to
// translate.
QStringList botones(const QWidget &w)
{
    QStringList r;
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            r << b->text().remove(QLatin1Char('&'));
    return r;
}

}

TEST(Traducciones, ElDialogoDeImpresionEnEspanol)
{
    ASSERT_TRUE(InteraccionVentanas::InstalaTraducciones());
    {
        // The inner block destroys the dialog and its printer before the translator they were
        // built under is removed below.
        QPrinter impresora;
        QPrintDialog d(&impresora);
        const QStringList b = botones(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Imprimir"));
        for (const char *ingles : {"Print", "Cancel", "Properties", "Options >>"})
            EXPECT_FALSE(b.contains(QLatin1String(ingles))) << ingles << ": " << b.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Cancelar"))) << b.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Imprimir"))) << b.join(QLatin1Char('|')).toStdString();
    }
    // Installed once however often it is asked; the other tests keep Qt's own words.
    EXPECT_TRUE(InteraccionVentanas::InstalaTraducciones());
    // The search finds the translator because it is a child of the application object; a second
    // one installed by the repeated call would make the size 2.
    const QList<QTranslator *> t = qApp->findChildren<QTranslator *>();
    EXPECT_EQ(t.size(), 1);
    for (QTranslator *x : t) {
        QCoreApplication::removeTranslator(x);
        delete x;
    }
}
