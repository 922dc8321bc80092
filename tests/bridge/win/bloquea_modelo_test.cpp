/*
 * Builds a window with the kinds of control a lock has to tell apart, calls BloqueaModelo on it
 * and checks which ones change. The first flag locks everything the lock covers; with it false,
 * the second decides whether texts and buttons are usable. The three calls of the first test act
 * on the same window, so each starts from the state the one before left, and their order matters.
 */
#include "bridge/win/bloquea_modelo.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A model window as the editors build it, controls nested in a frame.
struct Ventana {
    // Owns the controls below, directly or through the frame, so the pointers are never deleted by
    // hand except where a test takes one away.
    QWidget w;
    txtLetras *nombre, *nota;
    txtNum *importe;
    txtFec2 *fecha;
    QLineEdit *simple;
    QComboBox *combo;
    GridDatos *grid;
    QvCheck *casilla;
    QCheckBox *casillaSimple;
    QvBoton *boton, *botonNo;
    QPushButton *botonSimple;
    Qvtool *barra1, *barra2, *barra3;
    QLabel *imagen, *rotulo;

    Ventana()
    {
        auto *rejilla = new QGridLayout(&w);
        barra1 = new Qvtool(&w);
        // The object name decides how a bar is treated: this one stays enabled and has single
        // buttons switched off, "QvTool2" is disabled whole, and "Barra" is left alone.
        barra1->setObjectName("Qvtool1");
        rejilla->addWidget(barra1, 0, 0, 1, 2);
        auto *marco = new QGroupBox(QStringLiteral("Datos"), &w);
        auto *dentro = new QGridLayout(marco);
        nombre = new txtLetras(marco);
        nota = new txtLetras(marco);
        // The tag keeps a text or a button out of the lock, whatever its case: "No" here, "no" on
        // the button. The check box tagged "NO" is switched all the same.
        nota->setTag("No");
        importe = new txtNum(marco);
        fecha = new txtFec2(marco);
        simple = new QLineEdit(marco);
        combo = new QComboBox(marco);
        combo->addItems({"Uno", "Dos"});
        casilla = new QvCheck(QStringLiteral("Revisado"), marco);
        casilla->setTag("NO");
        casillaSimple = new QCheckBox(QStringLiteral("Otra"), marco);
        boton = new QvBoton(QStringLiteral("Calcular"), marco);
        botonNo = new QvBoton(QStringLiteral("Ayuda"), marco);
        botonNo->setTag("no");
        botonSimple = new QPushButton(QStringLiteral("Cerrar"), marco);
        int f = 0;
        // Two controls to a row: the fifth, with f = 4, goes to row 2, column 0. The comma adds
        // one to f only after the control is placed.
        for (QWidget *c : std::initializer_list<QWidget *>{nombre, nota, importe, fecha, simple, combo, casilla, casillaSimple,
                                                           boton, botonNo, botonSimple})
            dentro->addWidget(c, f / 2, f % 2), ++f;
        rejilla->addWidget(marco, 1, 0, 1, 2);
        grid = new GridDatos(&w);
        rejilla->addWidget(grid, 2, 0, 1, 2);
        barra2 = new Qvtool(&w);
        barra2->setObjectName("QvTool2");
        barra3 = new Qvtool(&w);
        barra3->setObjectName("Barra");
        rejilla->addWidget(barra2, 3, 0);
        rejilla->addWidget(barra3, 3, 1);
        ModComImpConKex::CreaImagenesBloqueo(&w);
        imagen = new QLabel(&w);
        // The lock needs labels with these two names for its picture and its caption; the last
        // test shows that it throws without the caption.
        imagen->setObjectName("ImgBloqueo");
        rotulo = new QLabel(&w);
        rotulo->setObjectName("LblBloqueo");
        rejilla->addWidget(imagen, 4, 0);
        rejilla->addWidget(rotulo, 4, 1);
    }
};

TEST(BloqueaModelo, UnaVentanaBloqueadaDesbloqueadaYDeSoloLectura)
{
    Ventana v;
    v.w.resize(520, 420);
    v.w.show();

    ModComImpConKex::BloqueaModelo(&v.w, true, true);
    EXPECT_TRUE(v.nombre->Locked());
    EXPECT_TRUE(v.importe->Locked());
    EXPECT_TRUE(v.fecha->Locked());
    EXPECT_TRUE(v.simple->isReadOnly());
    EXPECT_FALSE(v.nota->Locked());                // tagged "No"
    EXPECT_FALSE(v.grid->isEnabled());
    EXPECT_FALSE(v.casilla->isEnabled());          // tagged, still switched
    EXPECT_TRUE(v.casillaSimple->isEnabled());     // not a family control
    EXPECT_FALSE(v.boton->isEnabled());
    EXPECT_TRUE(v.botonNo->isEnabled());
    EXPECT_TRUE(v.botonSimple->isEnabled());
    // Buttons 2 and 16 go off but 17 stays on, which needs the bar itself to remain enabled.
    EXPECT_FALSE(v.barra1->BotonHabilitado(2));
    EXPECT_FALSE(v.barra1->BotonHabilitado(16));
    EXPECT_TRUE(v.barra1->BotonHabilitado(17));
    EXPECT_TRUE(v.barra1->isEnabled());
    EXPECT_FALSE(v.barra2->isEnabled());
    EXPECT_TRUE(v.barra3->isEnabled());
    EXPECT_EQ(v.rotulo->text(), QStringLiteral("Modelo bloqueado"));
    {
        QWidget duena;   // a list of its own to compare with, freed with its owner
        // Compared as images, pixel by pixel, because the two pixmaps come from different lists.
        EXPECT_EQ(v.imagen->pixmap().toImage(), ModComImpConKex::CreaImagenesBloqueo(&duena)->ListImages(2).toImage());
    }
    // A locked combo box keeps its choice against the mouse and the keys.
    v.combo->setCurrentIndex(0);
    // Unlocked, this key would move the choice from 0 to 1, as it does after the next call.
    QTest::keyClick(v.combo, Qt::Key_Down);
    EXPECT_EQ(v.combo->currentIndex(), 0);

    ModComImpConKex::BloqueaModelo(&v.w, false, true);
    EXPECT_FALSE(v.nombre->Locked());
    EXPECT_FALSE(v.simple->isReadOnly());
    EXPECT_TRUE(v.grid->isEnabled());
    EXPECT_TRUE(v.casilla->isEnabled());
    EXPECT_TRUE(v.boton->isEnabled());
    EXPECT_TRUE(v.barra1->BotonHabilitado(2));
    EXPECT_TRUE(v.barra1->BotonHabilitado(16));
    EXPECT_TRUE(v.barra2->isEnabled());
    EXPECT_EQ(v.rotulo->text(), QStringLiteral("Bloquear modelo"));
    QTest::keyClick(v.combo, Qt::Key_Down);
    EXPECT_EQ(v.combo->currentIndex(), 1);

    // A real-estate window opened locked: texts and buttons off, grids and check boxes on.
    ModComImpConKex::BloqueaModelo(&v.w, false, false);
    EXPECT_TRUE(v.nombre->Locked());
    EXPECT_TRUE(v.grid->isEnabled());
    EXPECT_TRUE(v.casilla->isEnabled());
    EXPECT_FALSE(v.boton->isEnabled());
    EXPECT_FALSE(v.barra1->BotonHabilitado(16));
    EXPECT_FALSE(v.barra2->isEnabled());
    // The caption follows the first flag alone, so it offers to lock although the texts are
    // already locked.
    EXPECT_EQ(v.rotulo->text(), QStringLiteral("Bloquear modelo"));
}

TEST(BloqueaModelo, UnaVentanaSinLosControlesDelBloqueoFallaSinTocarNada)
{
    Ventana v;
    // Deleting a child also takes it out of its parent, so the window does not free it again; the
    // pointer must not be used after this.
    delete v.rotulo;
    EXPECT_THROW(ModComImpConKex::BloqueaModelo(&v.w, true, true), std::logic_error);
    // Nothing has changed after the exception, so the labels have to be looked for before the
    // first control is touched.
    EXPECT_FALSE(v.nombre->Locked());
    EXPECT_TRUE(v.boton->isEnabled());
}

}
