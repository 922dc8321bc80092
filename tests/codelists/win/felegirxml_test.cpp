/*
 * Drives the FelegirXml selection window with simulated keys and clicks and checks the title, the
 * rows, the selected row, the text kept in the search box and the code handed back in ValorDev. A
 * test first loads the code tables through LeeXmlAeat, since the window fills its list from them,
 * and then opens the window by itself with abre or modally through ComunMod::EligeXml. Accepting
 * or closing hides the window without destroying it, so ValorDev and Tipo are read afterwards from
 * the same object.
 */
#include "carpetas_prueba.h"
#include "codelists/win/felegirxml.h"

#include "codelists/leexmlaeat.h"
#include "support/guion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

void cargaEntregadas()
{
    // The Guion object lives only while the tables load; it is gone before a window opens.
    Guion g;
    LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_DATA_DIR), QStringLiteral("O"));
}

// A small set of eight countries whose first rows are ESPAÑA, FRANCIA MIN and FRANCIA, in that
// order. The arrow test depends on both the count and this order.
void cargaPequena()
{
    Guion g;
    LeeXmlAeat::CargaTablasXml(QStringLiteral(KARDO_FIXTURES_DIR "/codelists/pequena"),
                               QStringLiteral("N"));
}

// The window shown on its own, as the caller would have it after setting Tipo.
std::unique_ptr<FelegirXml> abre(const QString &tipo)
{
    auto w = std::make_unique<FelegirXml>();
    w->Tipo = tipo;
    w->show();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns the window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

// With nothing selected it gives an empty text, so a test that expects a code fails on the
// comparison instead of reading a missing row.
QString seleccionado(const FelegirXml &w, int columna)
{
    const auto sel = w.ListView1->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text(columna);
}

// Rows count from 0, and -1 stands for no selection.
int filaSeleccionada(const FelegirXml &w)
{
    const auto sel = w.ListView1->selectedItems();
    return sel.isEmpty() ? -1 : w.ListView1->indexOfTopLevelItem(sel.first());
}

}

TEST(FelegirXml, EligeXmlDevuelveElCodigoElegido)
{
    cargaEntregadas();
    QString titulo, ultimo;
    int filas = 0;
    // EligeXml does not return until the window closes, so the keys are queued before the call and
    // run once its event loop turns. The captured locals outlive the call, which makes the
    // references valid.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<FelegirXml *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        titulo = w->Lbltit->text();
        filas = w->ListView1->topLevelItemCount();
        QTreeWidgetItem *u = w->ListView1->topLevelItem(filas - 1);
        ultimo = u->text(0) + QLatin1Char('/') + u->text(1);
        // "no" leads to NO RESIDENTES, the last row, and Return accepts it: the code that comes
        // back is 99.
        QTest::keyClicks(w->Txtbus, QStringLiteral("no"));
        QTest::keyClick(w->Txtbus, Qt::Key_Return);
    });
    EXPECT_EQ(ComunMod::EligeXml(QStringLiteral("PROVIN99")), QStringLiteral("99"));
    EXPECT_EQ(titulo, QStringLiteral(" SELECCION DE PROVINCIAS"));
    // One row more than the 52 of the plain PROVINCIAS list, the extra one being 99.
    EXPECT_EQ(filas, 53);
    EXPECT_EQ(ultimo, QStringLiteral("99/NO RESIDENTES"));

    // Closing the window gives no code.
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<FelegirXml *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w->Txtbus, QStringLiteral("madr"));
        QTest::keyClick(w->Txtbus, Qt::Key_Escape);
    });
    EXPECT_EQ(ComunMod::EligeXml(QStringLiteral("PROVIN98")), QString());
}

TEST(FelegirXml, BusquedaPorElNombreMientrasSeEscribe)
{
    cargaEntregadas();
    auto w = abre(QStringLiteral("PAISES"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selección"));
    EXPECT_EQ(w->Lbltit->text(), QStringLiteral(" SELECCION DE PAISES"));
    EXPECT_EQ(w->ListView1->headerItem()->text(0), QStringLiteral("Codigo"));
    EXPECT_EQ(w->ListView1->headerItem()->text(1), QStringLiteral("Nombre"));

    // Lower-case keys find the upper-case name, and the box keeps them as they were typed.
    QTest::keyClicks(w->Txtbus, QStringLiteral("fra"));
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("fra"));
    EXPECT_EQ(seleccionado(*w, 0), QStringLiteral("FR"));
    // No name begins with "FRAX": the key is refused.
    QTest::keyClick(w->Txtbus, Qt::Key_X);
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("fra"));
    EXPECT_EQ(seleccionado(*w, 0), QStringLiteral("FR"));
    // The code column is never searched.
    w->Txtbus->clear();
    // clear() sends no key event, so it is the Backspace that makes the window search again with
    // the box empty.
    QTest::keyClick(w->Txtbus, Qt::Key_Backspace);
    QTest::keyClicks(w->Txtbus, QStringLiteral("GB"));
    // G stays because some name begins with it; B is refused because none begins with "GB", even
    // though codes are two letters like these.
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("G"));
    // Backspace searches the remaining text on release.
    w->Txtbus->setText(QStringLiteral("REINO UNIDO ("));
    QTest::keyClick(w->Txtbus, Qt::Key_Backspace);
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("REINO UNIDO "));
    // The trailing space takes part in the search, so the row found must have a name that goes on
    // after "REINO UNIDO ".
    EXPECT_EQ(seleccionado(*w, 0), QStringLiteral("XI"));

    QTest::mouseClick(w->Cmdcopiar, Qt::LeftButton);
    EXPECT_EQ(w->ValorDev, QStringLiteral("XI"));
    EXPECT_TRUE(w->isHidden());
}

TEST(FelegirXml, FlechasMuevenLaSeleccionYCopianElNombre)
{
    cargaPequena();
    auto w = abre(QStringLiteral("PAISES"));
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 8);
    EXPECT_EQ(filaSeleccionada(*w), -1);

    QTest::keyClick(w->Txtbus, Qt::Key_Up);   // nothing selected: nothing happens
    EXPECT_EQ(filaSeleccionada(*w), -1);
    // With no row selected, Down starts at the first one, while Up above had nowhere to start
    // from.
    QTest::keyClick(w->Txtbus, Qt::Key_Down);
    EXPECT_EQ(filaSeleccionada(*w), 0);
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("ESPAÑA"));
    // The cursor goes to the end of the copied name, so that further typing extends it.
    EXPECT_EQ(w->Txtbus->cursorPosition(), w->Txtbus->text().size());
    QTest::keyClick(w->Txtbus, Qt::Key_Down);
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("FRANCIA MIN"));
    EXPECT_EQ(filaSeleccionada(*w), 1);
    // "FRANCIA MIN" begins with the name below it, "FRANCIA": the search after the
    // move finds the upper row again.
    QTest::keyClick(w->Txtbus, Qt::Key_Down);
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("FRANCIA"));
    EXPECT_EQ(filaSeleccionada(*w), 1);
    // Up counts from row 1, where the search left the selection, and so reaches row 0. Had the
    // selection stayed on row 2, this would give 1.
    QTest::keyClick(w->Txtbus, Qt::Key_Up);
    EXPECT_EQ(filaSeleccionada(*w), 0);
    QTest::keyClick(w->Txtbus, Qt::Key_Up);   // first row: stays
    EXPECT_EQ(filaSeleccionada(*w), 0);

    // Return in the list accepts the row just as it does in the search box.
    QTest::keyClick(w->ListView1, Qt::Key_Return);
    EXPECT_EQ(w->ValorDev, QStringLiteral("ES"));
    EXPECT_TRUE(w->isHidden());
}

TEST(FelegirXml, SinFilaElegidaNoHayCodigo)
{
    cargaEntregadas();
    auto w = abre(QStringLiteral("TIPOSVIA"));
    EXPECT_GT(w->ListView1->topLevelItemCount(), 0);
    QTest::mouseClick(w->Cmdcopiar, Qt::LeftButton);
    EXPECT_TRUE(w->isHidden());
    // A null and an empty QString compare equal, so this accepts either.
    EXPECT_EQ(w->ValorDev, QString());

    // A kind in lower case lists nothing.
    auto m = abre(QStringLiteral("paises"));
    EXPECT_EQ(m->Lbltit->text(), QStringLiteral(" SELECCION DE paises"));
    EXPECT_EQ(m->ListView1->topLevelItemCount(), 0);
    // With no rows no name can match, so the first letter is already refused and the box stays
    // empty.
    QTest::keyClick(m->Txtbus, Qt::Key_A);
    EXPECT_EQ(m->Txtbus->text(), QString());

    // Closing clears a code set before.
    auto c = abre(QStringLiteral("PROVINCIAS Y PAISES"));
    // The kind names two lists and the provinces win; the title shows the list chosen, not the
    // text of Tipo.
    EXPECT_EQ(c->Lbltit->text(), QStringLiteral(" SELECCION DE PROVINCIAS"));
    EXPECT_EQ(c->ListView1->topLevelItem(0)->text(0), QStringLiteral("01"));
    c->ValorDev = QStringLiteral("28");
    QTest::mouseClick(c->Cmdcerrar, Qt::LeftButton);
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(c->ValorDev, QString());
}

TEST(FelegirXml, ListasDeCadaTipo)
{
    cargaEntregadas();
    // When filas is 0 the field primero is not looked at.
    struct Caso { const char *tipo; int filas; const char *primero; };
    const Caso casos[] = {
        {"PROVINCIAS", 52, "01"},
        {"PROVIN98", 53, "01"},
        {"PAISES INTRACOMUNITARIOS", 27, "DE"},
        {"PARAISOS FISCALES", 37, "AI"},
        {"EPIGRAFES", 158, "151.4"},
        {"SIGLAS", 37, "AL"},
        {"REGISTROS MERCANTILES", 0, ""},   // not read for the bookkeeping program
        {"OTRA COSA", 0, ""},
    };
    for (const auto &c : casos) {
        auto w = abre(QLatin1String(c.tipo));
        EXPECT_EQ(w->ListView1->topLevelItemCount(), c.filas) << c.tipo;
        // topLevelItem(0) is null in an empty list, so the first code is read only when rows are
        // expected.
        if (c.filas > 0) {
            EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0), QLatin1String(c.primero)) << c.tipo;
        }
    }
}

TEST(FelegirXml, EpigrafesDevuelvenCodigoYNombre)
{
    cargaEntregadas();
    auto w = abre(QStringLiteral("EPIGRAFES"));
    ASSERT_EQ(w->ListView1->topLevelItem(0)->text(0), QStringLiteral("151.4"));

    // Letters sort the list by name.
    QTest::keyClicks(w->Txtbus, QStringLiteral("t"));
    const int n = w->ListView1->topLevelItemCount();
    // Compares neighbours from the second row on. QString's own <= goes by character value, so the
    // order checked is not that of a locale.
    for (int i = 1; i < n; ++i)
        ASSERT_LE(w->ListView1->topLevelItem(i - 1)->text(1), w->ListView1->topLevelItem(i)->text(1));
    EXPECT_TRUE(seleccionado(*w, 1).startsWith(QLatin1Char('T')));
    // Emptying the box puts the code order back.
    QTest::keyClick(w->Txtbus, Qt::Key_Backspace);
    EXPECT_EQ(w->Txtbus->text(), QString());
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0), QStringLiteral("151.4"));

    QTest::keyClicks(w->Txtbus, QStringLiteral("TRANSPORTE DE MX"));
    // Sixteen keys are sent and fifteen stay: the X fits no name and is refused.
    EXPECT_EQ(w->Txtbus->text(), QStringLiteral("TRANSPORTE DE M"));
    EXPECT_EQ(seleccionado(*w, 0), QStringLiteral("722"));
    QTest::keyClick(w->Txtbus, Qt::Key_Enter);
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(w->ValorDev, QStringLiteral("722"));
    // For EPIGRAFES Tipo is also an output: on accepting, the name of the row replaces the kind. A
    // caller that needs the kind later must keep its own copy.
    EXPECT_EQ(w->Tipo, QStringLiteral("TRANSPORTE DE MERCANCÍAS POR CARRETERA"));
}

TEST(FelegirXml, DobleClicEnUnaFila)
{
    cargaEntregadas();
    auto w = abre(QStringLiteral("PROVINCIAS"));
    // Row 27 counting from 0 is the 28th, which holds code 28 because the provinces run in order
    // from 01.
    QTreeWidgetItem *madrid = w->ListView1->topLevelItem(27);
    ASSERT_EQ(madrid->text(1), QStringLiteral("MADRID"));
    // visualItemRect is relative to the viewport, so the row has to be scrolled into view before
    // its centre can be clicked.
    w->ListView1->scrollToItem(madrid);
    const QPoint p = w->ListView1->visualItemRect(madrid).center();
    // An item view takes a double click only on the row that was pressed before it, hence the
    // single click first.
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(w->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(w->ValorDev, QStringLiteral("28"));
    // Unlike EPIGRAFES, a province leaves the kind as it was.
    EXPECT_EQ(w->Tipo, QStringLiteral("PROVINCIAS"));
}
