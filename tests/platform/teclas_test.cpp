/*
 * Sends simulated keys through Mutilidades and NoTocarSendkeys and checks their effect on
 * whichever widget has the focus. The fixture shows an active window with two line edits and a
 * list, starting in the first edit with the cursor at 0. PulsaTab, PulsaArriba and SendKeys with
 * false deliver from the event loop, so their tests call processEvents before looking; SendKeys
 * with true has delivered by the time it returns.
 */
#include "ui/controls/teclas.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Teclas : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&ventana);
        primero = new QLineEdit(QStringLiteral("hola"), &ventana);
        segundo = new QLineEdit(&ventana);
        lista = new QListWidget(&ventana);
        lista->addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
        l->addWidget(primero);
        l->addWidget(segundo);
        l->addWidget(lista);
        ventana.show();
        ventana.activateWindow();
        // hasFocus() is true only in the active window, so nothing below would hold before
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        primero->setFocus();
        primero->setCursorPosition(0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(primero->hasFocus());
    }

    // Parent of the three controls below, which are deleted with it.
    QWidget ventana;
    QLineEdit *primero = nullptr;
    QLineEdit *segundo = nullptr;
    QListWidget *lista = nullptr;
};

}

TEST_F(Teclas, PulsaTabPasaAlControlSiguiente)
{
    Mutilidades::PulsaTab();
    EXPECT_TRUE(primero->hasFocus());   // delivered from the event loop
    QCoreApplication::processEvents();
    EXPECT_TRUE(segundo->hasFocus());
    EXPECT_EQ(primero->text(), QStringLiteral("hola"));
}

TEST_F(Teclas, PulsaArribaSubeUnaFila)
{
    lista->setFocus();
    lista->setCurrentRow(2);
    QCoreApplication::processEvents();
    Mutilidades::PulsaArriba();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista->currentRow(), 1);
}

TEST_F(Teclas, SendKeysConEsperaMueveElCursor)
{
    NoTocarSendkeys::SendKeys(QStringLiteral("{end}"), true);
    EXPECT_EQ(primero->cursorPosition(), 4);
    NoTocarSendkeys::SendKeys(QStringLiteral("{HOME}"), true);
    EXPECT_EQ(primero->cursorPosition(), 0);
    // From 0, {right 3} moves to 3; the + holds Shift for {end}, which selects from 3 to 4, the
    // "a".
    NoTocarSendkeys::SendKeys(QStringLiteral("{right 3}+{end}"), true);
    EXPECT_EQ(primero->cursorPosition(), 4);
    EXPECT_EQ(primero->selectedText(), QStringLiteral("a"));
}

TEST_F(Teclas, SendKeysEscribeYSigueAlFoco)
{
    // The focus is followed key by key: what comes after {tab} lands in the second edit. {+} is a
    // literal plus, and ~ is Enter, which adds no text.
    NoTocarSendkeys::SendKeys(QStringLiteral("{end}, Ñu{tab}a{+}B~"), true);
    EXPECT_EQ(primero->text(), QStringLiteral("hola, Ñu"));
    EXPECT_EQ(segundo->text(), QStringLiteral("a+B"));
    EXPECT_TRUE(segundo->hasFocus());
}

TEST_F(Teclas, SendKeysSinEsperaLlegaDesdeElBucleDeEventos)
{
    NoTocarSendkeys::SendKeys(QStringLiteral("x"), false);
    EXPECT_EQ(primero->text(), QStringLiteral("hola"));
    QCoreApplication::processEvents();
    EXPECT_EQ(primero->text(), QStringLiteral("xhola"));
}

TEST(TeclasSinVentana, NoPasaNada)
{
    QWidget *foco = QApplication::focusWidget();
    // There may be no focused widget at all; with none, reaching the end without a crash is the
    // whole check.
    if (foco)
        foco->clearFocus();
    Mutilidades::PulsaTab();
    NoTocarSendkeys::SendKeys(QStringLiteral("{tab}abc"), true);
    QCoreApplication::processEvents();
    SUCCEED();
}
