/*
 * Drives the form controls with simulated keys, clicks and focus changes, then reads back their
 * text, value and signals. Most cases build a control of their own on the stack and set its rules
 * before typing, because the filters act on keys as they arrive. The focus cases share a fixture
 * that shows three boxes in one active window, since Qt gives keyboard focus only there. Several
 * cases contrast a change made by code with one made by the user, as the two do not always raise
 * the same events.
 */
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(CajaNumerica, FormatoDeVisualizacion)
{
    struct Caso { double v; int dec; bool miles; const char *texto; };
    // -0.001 rounds to zero at two decimals and must lose its sign: "0,00", not "-0,00". 999 and
    // 1000 sit on either side of the first thousands separator.
    const Caso casos[] = {
        {1234567.891, 2, true, "1.234.567,89"},
        {-1234.5, 2, true, "-1.234,50"},
        {0, 2, true, "0,00"},
        {-0.001, 2, true, "0,00"},
        {999, 0, true, "999"},
        {1000, 0, true, "1.000"},
        {123456.5, 1, false, "123456,5"},
        {0.005, 2, true, "0,01"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(txtNum::Formatea(c.v, c.dec, c.miles), QString::fromUtf8(c.texto)) << c.v;
    EXPECT_DOUBLE_EQ(txtNum::Interpreta(QStringLiteral("-1.234,56")), -1234.56);
    // Text that holds no number reads as 0 and raises no error.
    EXPECT_DOUBLE_EQ(txtNum::Interpreta(QStringLiteral("abc")), 0.0);
}

TEST(CajaNumerica, ElCambioSeAvisaCuandoElProgramaPoneElValor)
{
    txtNum n;
    n.setIndex(7);
    QSignalSpy cambios(&n, &txtNum::Change);
    n.setValor(1234.5);
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios.at(0).at(0).toInt(), 7);
    EXPECT_EQ(n.text(), QStringLiteral("1.234,50"));
    // The value is already 1234.5, so nothing is emitted and the count stays at 1; the 0 set next
    // is a real change and makes it 2.
    n.setValor(1234.5);
    EXPECT_EQ(cambios.size(), 1);
    n.setValor(0);
    EXPECT_EQ(cambios.size(), 2);
}

TEST(CajaNumerica, AlTeclearSoloDigitosSignoYLimite)
{
    struct Caso {
        int enteros, decimales;
        bool negativos;
        double limite;
        const char *teclas;
        double valor;
    };
    // A refused key leaves the text as it was and typing goes on. With limit 100, "1" and "15"
    // pass and the final 0 would make 150, so 15 stays; in "1,234" the 4 would be a third decimal.
    // The other rows have limit 0, which restricts nothing.
    const Caso casos[] = {
        {9, 2, true, 0, "-12.5", -12.5},       // "." stands for the decimal comma
        {9, 2, false, 0, "-12", 12},           // no sign allowed
        {3, 2, true, 0, "12345", 123},         // three integer digits
        {9, 2, true, 0, "1,234", 1.23},        // two decimals
        {9, 0, true, 0, "12,5", 125},          // no decimals: the comma is refused
        {9, 2, true, 100, "150", 15},          // over the limit
        {9, 2, true, 0, "1a2", 12},            // letters refused
    };
    for (const Caso &c : casos) {
        txtNum n;
        n.setEnteros(c.enteros);
        n.setDecimales(c.decimales);
        n.setNegativos(c.negativos);
        n.setLimite(c.limite);
        // Emptied first, so the value comes from the typed keys alone.
        n.setText(QString());
        QTest::keyClicks(&n, QString::fromUtf8(c.teclas));
        EXPECT_DOUBLE_EQ(n.Valor(), c.valor) << c.teclas;
    }
}

TEST(CajaNumerica, ElManejadorDeTeclaPuedeDescartarla)
{
    txtNum n;
    n.setText(QString());
    // The key arrives by reference, and a handler that sets it to 0 discards it: typing 152 leaves
    // 12.
    QObject::connect(&n, &txtNum::KeyPress, [](int, int &k) { if (k == '5') k = 0; });
    int tecla = 0;
    // KeyDown also reports keys that write no text. It passes the control's own key code, 34 for
    // Page Down, not Qt's constant. Each press overwrites tecla, so the last one counts.
    QObject::connect(&n, &txtNum::KeyDown, [&](int, int &k, int) { tecla = k; });
    QTest::keyClicks(&n, QStringLiteral("152"));
    EXPECT_DOUBLE_EQ(n.Valor(), 12);
    QTest::keyClick(&n, Qt::Key_PageDown);
    EXPECT_EQ(tecla, 34);
}

class Formulario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The boxes are children of w, which deletes them. They are created in the order a, b, c,
        // which is also Qt's default tab order.
        auto *l = new QVBoxLayout(&w);
        a = new txtNum(&w);
        b = new txtNum(&w);
        c = new txtLetras(&w);
        l->addWidget(a);
        l->addWidget(b);
        l->addWidget(c);
        w.show();
        QApplication::setActiveWindow(&w);
        // A fatal failure here makes gtest skip the test body, which could not check focus without
        // an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QWidget w;
    txtNum *a, *b;
    txtLetras *c;
};

TEST_F(Formulario, IntroPasaALaCajaSiguiente)
{
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    // With this switched off, Return leaves the focus where it is.
    b->setTeclaEnter(false);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
}

TEST_F(Formulario, CajaBloqueadaTomaElFocoSinTeclearYDeshabilitadaNinguno)
{
    a->setValor(5);
    // Locked is not disabled: the box still takes the focus and Return still moves on, but typed
    // keys do not alter the 5. The disabled box further down refuses the focus itself.
    a->setLocked(true);
    a->setFocus();
    EXPECT_TRUE(a->hasFocus());
    QTest::keyClicks(a, QStringLiteral("9"));
    EXPECT_DOUBLE_EQ(a->Valor(), 5);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());

    c->setEnabled(false);
    c->setFocus();
    EXPECT_FALSE(c->hasFocus());
}

TEST_F(Formulario, ConFocoElNumeroLlanoYAlSalirSuFormato)
{
    // Focus is put elsewhere first, so the value set on a is shown in its grouped form. Entering
    // the box drops the thousands separator, and leaving it puts the separator back.
    c->setFocus();
    a->setValor(-1234.5);
    EXPECT_EQ(a->text(), QStringLiteral("-1.234,50"));
    a->setFocus();
    EXPECT_EQ(a->text(), QStringLiteral("-1234,50"));
    b->setFocus();
    EXPECT_EQ(a->text(), QStringLiteral("-1.234,50"));
}

TEST(CajaFecha, FechaCeroSeVeVaciaYLasTecleadasSeCompletan)
{
    txtFec f;
    // Both 30/12/1899 and 01/01/1900 count as "no date": the box stays empty and Fecha() is
    // invalid.
    f.setFecha(QDate(1899, 12, 30));
    EXPECT_EQ(f.text(), QString());
    f.setFecha(QDate(1900, 1, 1));
    EXPECT_EQ(f.text(), QString());
    EXPECT_FALSE(f.Fecha().isValid());
    f.setFecha(QDate(2021, 3, 31));
    EXPECT_EQ(f.text(), QStringLiteral("31/03/2021"));
    struct Caso { const char *texto; QDate fecha; };
    // Eight digits are read as day, month and year, and the year 21 becomes 2021. 31 February and
    // empty text give an invalid QDate, which compares equal to QDate().
    for (const Caso &c : {Caso{"05032021", QDate(2021, 3, 5)}, Caso{"5/3/21", QDate(2021, 3, 5)},
                          Caso{"31/02/2021", QDate()}, Caso{"", QDate()}})
        EXPECT_EQ(txtFec::Interpreta(QString::fromUtf8(c.texto)), c.fecha) << c.texto;
    f.clear();
    QTest::keyClicks(&f, QStringLiteral("3a1/12/2021"));
    EXPECT_EQ(f.text(), QStringLiteral("31/12/2021"));
    EXPECT_EQ(f.Fecha(), QDate(2021, 12, 31));
}

TEST(CajaTexto, SoloDigitosYCaracteresAdmitidos)
{
    txtLetras t;
    t.setSoloDigitos(true);
    QTest::keyClicks(&t, QStringLiteral("a1b2"));
    EXPECT_EQ(t.text(), QStringLiteral("12"));
    txtLetras u;
    // Characters outside this list are refused, so the X is dropped and "SN" remains.
    u.setCaracteres(QStringLiteral("SN"));
    QTest::keyClicks(&u, QStringLiteral("XSN"));
    EXPECT_EQ(u.text(), QStringLiteral("SN"));
    QSignalSpy cambios(&u, &txtLetras::Change);
    u.setText(QStringLiteral("N"));
    EXPECT_EQ(cambios.size(), 1);
}

TEST(Casilla, ValorYClic)
{
    QvCheck c(QStringLiteral("Marca"));
    c.resize(c.sizeHint());
    QSignalSpy clics(&c, &QvCheck::Click);
    // Setting the value from code moves the mark without raising Click; the mouse click below
    // raises it once and takes the value from 1 back to 0.
    c.setValue(1);
    EXPECT_TRUE(c.isChecked());
    EXPECT_EQ(clics.size(), 0);
    QTest::mouseClick(&c, Qt::LeftButton, Qt::NoModifier, QPoint(8, c.height() / 2));
    EXPECT_EQ(c.Value(), 0);
    EXPECT_EQ(clics.size(), 1);
}

TEST(BarraFamilia, CadaBotonLanzaSuEventoNumerado)
{
    Qvtool t;
    t.setExtra(1, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10);
    t.setExtra(2, QStringLiteral("Posición "));
    t.setExtra(3, QStringLiteral("Borrador"));
    t.setBotonVisible(Qvtool::Pantalla, true);
    t.setBotonVisible(Qvtool::Datos, true);
    QSignalSpy eventos(&t, &Qvtool::ButtonClick);
    struct Caso { Qvtool::Boton b; int evento; };
    // Event numbers run from 9 to 22. They are not the indices that HabiBoton takes: Grabar raises
    // 14 here but is index 16 there.
    const Caso casos[] = {
        {Qvtool::Primero, 9}, {Qvtool::Modificar, 10}, {Qvtool::Borrar, 11}, {Qvtool::Filtro, 12},
        {Qvtool::Imprimir, 13}, {Qvtool::Grabar, 14}, {Qvtool::Cerrar, 15}, {Qvtool::Anterior, 16},
        {Qvtool::Siguiente, 17}, {Qvtool::Extra1, 18}, {Qvtool::Extra2, 19}, {Qvtool::Extra3, 20},
        {Qvtool::Datos, 21}, {Qvtool::Pantalla, 22},
    };
    for (const Caso &c : casos) {
        // takeLast removes the event it reads, so it cannot stand in for the next button's.
        t.boton(c.b)->click();
        ASSERT_FALSE(eventos.isEmpty());
        EXPECT_EQ(eventos.takeLast().at(0).toInt(), c.evento) << int(c.b);
    }
    // The caption was set with a trailing space, and the search finds it without one.
    EXPECT_EQ(t.botonPorTexto(QStringLiteral("Internet")), t.boton(Qvtool::Extra1));
    EXPECT_EQ(t.boton(Qvtool::Extra1)->toolTip(), QStringLiteral("Generar el fichero para envío por Internet"));
}

TEST(BarraFamilia, HabiBotonPorIndiceYLosDoceALaVez)
{
    Qvtool t;
    struct Caso { int indice; Qvtool::Boton b; };
    for (const Caso c : {Caso{2, Qvtool::Primero}, Caso{3, Qvtool::Modificar}, Caso{4, Qvtool::Borrar},
                         Caso{5, Qvtool::Filtro}, Caso{8, Qvtool::Imprimir}, Caso{12, Qvtool::Extra1},
                         Caso{13, Qvtool::Extra2}, Caso{14, Qvtool::Extra3}, Caso{16, Qvtool::Grabar},
                         Caso{17, Qvtool::Cerrar}}) {
        // Each button is enabled again before the next, so the loop leaves all ten enabled for the
        // step after it.
        t.HabiBoton(c.indice, false);
        EXPECT_FALSE(t.boton(c.b)->isEnabled()) << c.indice;
        EXPECT_FALSE(t.BotonHabilitado(c.indice));
        t.HabiBoton(c.indice, true);
        EXPECT_TRUE(t.boton(c.b)->isEnabled());
    }
    // generate, modify, delete, filter, print, previous, next, extra 1-3, save, close
    t.HabiBotones({true, false, true, false, true, true, true, true, true, false, true, true});
    // The second, fourth and tenth flags are false: modify, filter and extra 3.
    EXPECT_FALSE(t.boton(Qvtool::Modificar)->isEnabled());
    EXPECT_FALSE(t.boton(Qvtool::Filtro)->isEnabled());
    EXPECT_FALSE(t.boton(Qvtool::Extra3)->isEnabled());
    EXPECT_TRUE(t.boton(Qvtool::Grabar)->isEnabled());
    EXPECT_TRUE(t.boton(Qvtool::Anterior)->isEnabled());

    QSignalSpy eventos(&t, &Qvtool::ButtonClick);
    // Disabling the bar disables its buttons too, even those whose own flag is on.
    t.setEnabled(false);
    QTest::mouseClick(t.boton(Qvtool::Grabar), Qt::LeftButton);
    EXPECT_TRUE(eventos.isEmpty());
}

TEST(BarraFamilia, ModoListadoSoloMuestraPantallaEImprimir)
{
    Qvtool t;
    t.setModoListado(true);
    // The bar is not shown in this test, so QWidget::isVisible would be false for its buttons;
    // botonVisible has to answer from the state asked for.
    EXPECT_TRUE(t.botonVisible(Qvtool::Pantalla));
    EXPECT_TRUE(t.botonVisible(Qvtool::Imprimir));
    EXPECT_TRUE(t.botonVisible(Qvtool::Cerrar));
    EXPECT_FALSE(t.botonVisible(Qvtool::Grabar));
    EXPECT_FALSE(t.botonVisible(Qvtool::Primero));
    t.setGenerar(false);
    EXPECT_EQ(t.boton(Qvtool::Primero)->text(), QStringLiteral("Añadir"));
}

}
