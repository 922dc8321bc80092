/*
 * Drives the address window with real keys and clicks on each database engine, then checks what
 * clsDirConKex returns and what the dircon table holds. The calls that open the window do not
 * return until it closes, so each test first queues its actions with conVentana and makes the
 * opening call afterwards. The actions leave what they saw in local variables captured by
 * reference, which are checked once that call is over. Guion collects the messages and supplies
 * the answers, and an answer must be given before the click that raises the question.
 */
#include "codelists/win/frmmdirco.h"

#include "codelists/entorno_direcciones.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/win/grid_datos.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Must be called before the call that opens the window. The zero timer fires in the next event
// loop to run, which is the window's own. accion is captured by value because conVentana has
// returned by then; the test's locals are captured by reference and must live until the window
// closes.
void conVentana(std::function<void(frmMDirCo *)> accion)
{
    QTimer::singleShot(0, [accion] {
        // The cast gives null both when no modal window is open and when the open one is of
        // another class; either way the test fails here and the actions are skipped.
        auto *w = qobject_cast<frmMDirCo *>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "the address window is not open";
            return;
        }
        w->activateWindow();
        // Simulated keys depend on focus, so the window has to be active before the actions start.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(20);
        // QPointer turns null when the window is destroyed, so the late timer below cannot touch a
        // window that is gone.
        QPointer<frmMDirCo> vivo(w);
        accion(w);
        // Stops the run from hanging: if the actions did not close the window, the opening call
        // would wait for ever. After three seconds the window is closed with done(0) and the test
        // fails.
        QTimer::singleShot(3000, [vivo] {
            if (vivo && vivo->isVisible()) {
                ADD_FAILURE() << "the address window stayed open";
                vivo->done(0);
            }
        });
    });
}

}

class DireccionesVentana : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        e = std::make_unique<EntornoDirecciones>(GetParam());
        VentanaDirecciones::InstalaVentana();
    }
    void TearDown() override { e.reset(); }
    using E = EntornoDirecciones;
    std::unique_ptr<EntornoDirecciones> e;
    const QString nif = QStringLiteral("12345678Z");
};

TEST_P(DireccionesVentana, SinPrincipalNoDejaSalirHastaAsignarlaYLuegoElige)
{
    Guion g;
    E::direccion(nif, 1, QStringLiteral("UNO"));
    E::direccion(nif, 2, QStringLiteral("DOS"));
    QStringList avisos;
    bool botonPrincipal = false;
    conVentana([&](frmMDirCo *w) {
        avisos = g.textos();
        QTest::keyClick(w->tdbDir, Qt::Key_Escape);           // refused: no principal address
        EXPECT_TRUE(w->isVisible());
        avisos = g.textos();
        QTest::keyClick(w->tdbDir, Qt::Key_Down);
        EXPECT_EQ(w->txtDom->text(), QStringLiteral("DOS"));
        // The answer is set first because click() does not return until the question has been
        // dealt with.
        g.responde(ComunI::vbYes);
        w->Qvtool1->boton(Qvtool::Extra2)->click();          // "Principal"
        botonPrincipal = w->Qvtool1->BotonHabilitado(13);
        QTest::keyClick(w->tdbDir, Qt::Key_Return);          // select the current row
    });
    clsDirConKex d;
    int n = -1;
    // Cargar returns 0 when the chosen number has a row, and writes that number over the initial
    // -1.
    EXPECT_EQ(d.Cargar(nif, n), 0);
    ASSERT_GE(avisos.size(), 2);
    EXPECT_EQ(avisos.at(0), QStringLiteral("No tiene asignada ninguna dirección principal al Nif. Debería asignar una de las direcciones como principal."));
    EXPECT_EQ(avisos.at(1), QStringLiteral("No tiene asignada ninguna dirección principal al Nif. Debe asignar una de las direcciones como principal antes de salir."));
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Desea establecer la dirección actual como dirección principal?")));
    EXPECT_FALSE(botonPrincipal);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(d.Calle, QStringLiteral("DOS"));
    EXPECT_TRUE(d.Principal);
    // Making an address the principal one must leave a single "S" for the NIF: address 1 keeps "N"
    // and address 2 gets "S".
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_prin FROM dircon WHERE dir_ndir = 1")), QStringLiteral("N"));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_prin FROM dircon WHERE dir_ndir = 2")), QStringLiteral("S"));
}

TEST_P(DireccionesVentana, NuevaDaElSiguienteNumeroYLaDireccionTecleadaSeGraba)
{
    Guion g;
    E::direccion(nif, 1, QStringLiteral("UNO"), true);
    E::direccion(nif, 3, QStringLiteral("TRES"));
    conVentana([&](frmMDirCo *w) { QTest::keyClick(w->tdbDir, Qt::Key_Insert); });
    clsDirConKex d;
    int n = -1;
    EXPECT_EQ(d.Cargar(nif, n), 1);   // the new number has no row yet
    // The new number is the highest plus one: with 1 and 3 in the table it is 4, and the gap at 2
    // is not filled.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon")), 2);

    // The opener fills the new address as typed and saves it.
    txtLetras calle, cif;
    cif.setText(QStringLiteral("12345678z"));
    EXPECT_TRUE(d.ValNCif(&cif, QString()));
    // Typed key by key instead of set with setText, so the box sees each character. In the saved
    // row the apostrophe and the comma are gone while the full stop stays.
    QTest::keyClicks(&calle, QStringLiteral("Avda. d'Aragon, 5"));
    d.NIF = cif.text();
    d.Ndir = n;
    d.Calle = calle.text();
    d.CPostal = QStringLiteral("46001");
    d.Poblacion = QStringLiteral("VALENCIA");
    d.Grabar();
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_dom || '/' || dir_prin || '/' || dir_baja FROM dircon WHERE dir_ndir = 4")),
              QStringLiteral("Avda. dAragon 5/N/N"));
    // Three rows under the upper case NIF: the two created at the start and the new one, whose
    // letter was typed in lower case.
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM dircon WHERE dir_nif = '12345678Z'")), 3);
}

TEST_P(DireccionesVentana, TodasMuestraOcultasYElMenuLasActiva)
{
    Guion g;
    E::direccion(nif, 1, QStringLiteral("UNO"), true);
    // The last argument marks the address as withdrawn; it is the dir_baja value that the menu
    // later turns back to "N".
    E::direccion(nif, 2, QStringLiteral("DOS"), false, true);
    bool menuEnPrincipal = true, bVisible = false, activarVisible = false, bajaVisible = true, cierraCaja = true;
    int filas = 0;
    conVentana([&](frmMDirCo *w) {
        filas = w->tdbDir->modelo()->rowCount();
        bVisible = !w->tdbDir->isColumnHidden(18);
        // PreparaMenu says whether the current row has a menu: false on the principal address,
        // true on the second row.
        menuEnPrincipal = w->PreparaMenu();
        w->close();   // the close box does nothing yet
        cierraCaja = !w->isVisible();
        QTest::keyClick(w->tdbDir, Qt::Key_Down);
        EXPECT_TRUE(w->PreparaMenu());
        // For a withdrawn address the menu offers to activate it and hides the entry that
        // withdraws it.
        activarVisible = w->mnuActivar->isVisible();
        bajaVisible = w->mnuDarBaja->isVisible();
        g.responde(ComunI::vbYes);
        w->mnuActivar->trigger();
        QTest::keyClick(w->tdbDir, Qt::Key_Escape);
    });
    clsDirConKex d;
    d.Ndir = 1;
    d.AbrePantaDirecciones(nif);
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(bVisible);
    EXPECT_FALSE(menuEnPrincipal);
    EXPECT_FALSE(cierraCaja);
    EXPECT_TRUE(activarVisible);
    EXPECT_FALSE(bajaVisible);
    EXPECT_TRUE(g.contiene(QStringLiteral("Con esta operación se activará nuevamente la dirección seleccionada.\r\n¿Desea continuar con el proceso?.")));
    EXPECT_EQ(E::valor(QStringLiteral("SELECT dir_baja FROM dircon WHERE dir_ndir = 2")), QStringLiteral("N"));
    EXPECT_TRUE(d.Principal);

    // A NIF without addresses opens nothing.
    d.Principal = false;
    // No actions are queued here, so a window that did open would have nothing to close it and the
    // call would not return.
    d.AbrePantaDirecciones(QStringLiteral("00000000T"));
    EXPECT_FALSE(d.Principal);
}

TEST_P(DireccionesVentana, DireccionDeEnvioSinVentanaDevuelveElNumero)
{
    Guion g;
    Mmain::Valores().Apli = QStringLiteral("F");
    E::direccion(nif, 1, QStringLiteral("UNO"), true);
    E::direccion(nif, 2, QStringLiteral("DOS"));
    bool boton = false;
    conVentana([&](frmMDirCo *w) {
        boton = w->Cmdest->isVisible();
        // The current shipping address is the first one.
        QTest::mouseClick(w->Cmdest, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        // The first click was on address 1, already the shipping address, so it only raised a
        // message and left the window open. From address 2 the click asks, and the yes closes the
        // window.
        QTest::keyClick(w->tdbDir, Qt::Key_Down);
        g.responde(ComunI::vbYes);
        QTest::mouseClick(w->Cmdest, Qt::LeftButton);
    });
    clsDirConKex d;
    // The last argument is the current shipping address. With no control given, the chosen number
    // comes back as text.
    EXPECT_EQ(d.BuscaDireccion(nif, nullptr, QString(), 1), QStringLiteral("2"));
    EXPECT_TRUE(boton);
    EXPECT_TRUE(g.contiene(QStringLiteral("La dirección de envío es la actual.")));
    EXPECT_FALSE(d.Principal);
}

// Runs each test of the suite once for every engine that motores() returns; NombreMotor supplies
// the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, DireccionesVentana, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
