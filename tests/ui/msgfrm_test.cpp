/*
 * Opens the program's message and input windows for real and answers them with simulated clicks
 * and keys. The calls that open a window block until it is answered, so each test first hands
 * alAparecer a lambda that inspects the window and then closes it; the assertions on the returned
 * value come afterwards. Most tests go through ComunI, which reaches the windows by way of the
 * interaction object installed by the fixture, while the timed and balloon tests use a MsgFrm
 * directly. Values seen inside the lambda are copied to locals, because the window is gone once
 * the call returns.
 */
#include "data/edition.h"
#include "data/interaccion.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/interaccion_ventanas.h"
#include "ui/win/msgfrm.h"
#include "ventana_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Installs seam for the length of one test and takes it out again before seam is destroyed, so the
// global setting never points at a dead object. The aliases MensajeVentana and Entrada reuse it
// under separate suite names.
class Ventanas_ : public ::testing::Test {
protected:
    void SetUp() override { estableceInteraccion(&seam); }
    void TearDown() override { estableceInteraccion(nullptr); }
    InteraccionVentanas seam;
};

using MensajeVentana = Ventanas_;

// botones and codigos run in parallel: the button at index i must return the code at index i.
struct CasoJuego {
    int codigo;
    QStringList botones;      // left to right
    QList<int> codigos;       // what each returns
};

TEST_F(MensajeVentana, CadaBotonDeCadaJuegoDevuelveSuCodigo)
{
    // Higher bits must not change the buttons: 292 is 0x100 + 36 and shows the same pair as 4, and
    // 289 is 0x100 + 33 and shows the same pair as 1. Codes 2 and 7 are expected to show a lone
    // "&Aceptar" that returns 1.
    const QList<CasoJuego> casos = {
        {0, {"&Aceptar"}, {1}},
        {64, {"&Aceptar"}, {1}},
        {1, {"&Aceptar", "&Cancelar"}, {1, 2}},
        {2, {"&Aceptar"}, {1}},
        {3, {"&Si", "&No", "&Cancelar"}, {6, 7, 2}},
        {4, {"&Si", "&No"}, {6, 7}},
        {36, {"&Si", "&No"}, {6, 7}},
        {292, {"&Si", "&No"}, {6, 7}},
        {5, {"&Reintentar", "&Cancelar"}, {4, 2}},
        {7, {"&Aceptar"}, {1}},
        {289, {"&Aceptar", "&Cancelar"}, {1, 2}},
    };
    for (const CasoJuego &c : casos) {
        // A click closes the window, so every button needs a window of its own.
        for (int i = 0; i < c.botones.size(); ++i) {
            QStringList vistos;
            // Capturing by reference works because Mensaje does not return until the window is
            // answered, so the locals outlive the lambda.
            alAparecer<MsgFrm>([&](MsgFrm *m) {
                vistos = botonesVisibles(m);
                QPushButton *b = botonPorTexto(m, c.botones.at(i));
                ASSERT_NE(b, nullptr);
                QTest::mouseClick(b, Qt::LeftButton);
            });
            const int r = ComunI::Mensaje(QStringLiteral("¿Desea continuar?"), c.codigo);
            EXPECT_EQ(r, c.codigos.at(i)) << "codigo " << c.codigo << " boton " << c.botones.at(i).toStdString();
            EXPECT_EQ(vistos, c.botones) << "codigo " << c.codigo;
        }
    }
}

// With the caller's own captions the answer is the position counted from 1, not a standard code:
// "&No" gives 2 here but 7 in a standard set.
TEST_F(MensajeVentana, LosTextosDelLlamadorDevuelvenSuPosicion)
{
    const QStringList caps = {"&Sí", "&No", "&Cancelar", "Si a &Todo"};
    for (int i = 0; i < 4; ++i) {
        alAparecer<MsgFrm>([&](MsgFrm *m) { QTest::mouseClick(botonPorTexto(m, caps.at(i)), Qt::LeftButton); });
        EXPECT_EQ(ComunI::Pregunta(QStringLiteral("¿Repetir?"), caps[0], caps[1], caps[2], caps[3]), i + 1);
    }
}

TEST_F(MensajeVentana, CuatroTextosEnSitiosFijos)
{
    QList<QRect> rects;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        for (int i = 1; i <= 4; ++i)
            rects << m->boton(i)->geometry();
        QTest::mouseClick(m->boton(2), Qt::LeftButton);
    });
    // Stops the test on failure, because the loop below indexes rects and the lambda is what fills
    // it.
    ASSERT_EQ(ComunI::Pregunta(QStringLiteral("x"), "&Sí", "&No", "&Cancelar", "Si a &Todo", 0, QString(), true, 3), 2);
    // Positions are in units of which 15 make a pixel: 1125 is pixel 75 and 2205 is pixel 147. The
    // tolerance of 15 allows one pixel of rounding, which the width needs, since 1000 / 15 is not
    // whole.
    const int lefts[4] = {75, 1125, 2205, 3330};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rects.at(i).x() * 15, lefts[i], 15);
        EXPECT_NEAR(rects.at(i).width() * 15, 1000, 15);
    }
}

// An empty second caption hides that button but does not renumber the third: "Continuar" is still
// boton(3) and returns 3.
TEST_F(MensajeVentana, LosTextosUnoYTresSeColocanComoUnJuegoDeTres)
{
    QStringList vistos;
    QRect r1, r3;
    int ancho = 0;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        vistos = botonesVisibles(m);
        r1 = m->boton(1)->geometry();
        r3 = m->boton(3)->geometry();
        // A button's geometry is relative to its parent, so the right-hand margin has to be
        // measured against the parent's width and not the window's.
        ancho = m->boton(1)->parentWidget()->width();
        QTest::mouseClick(botonPorTexto(m, "Continuar"), Qt::LeftButton);
    });
    EXPECT_EQ(ComunI::Pregunta(QStringLiteral("x"), "Corregir", QString(), "Continuar"), 3);
    EXPECT_EQ(vistos, (QStringList{"Corregir", "Continuar"}));
    EXPECT_NEAR(r1.x() * 15, 240, 15);
    // The left edge of the last button lies 1200 + 240 = 1440 units, or 96 pixels, before the
    // right edge of the parent. The wider tolerance covers rounding in both the position and the
    // width.
    EXPECT_NEAR(r3.x() * 15, ancho * 15 - 1200 - 240, 30);
}

TEST_F(MensajeVentana, SoltarLaLetraTrasElAmpersandPulsaEseBoton)
{
    alAparecer<MsgFrm>([](MsgFrm *m) { QTest::keyClick(m, Qt::Key_T); });
    EXPECT_EQ(ComunI::Pregunta(QStringLiteral("¿Sobrescribir?"), "&Sí", "&No", "&Cancelar", "Si a &Todo"), 4);
    alAparecer<MsgFrm>([](MsgFrm *m) { QTest::keyClick(m, Qt::Key_N); });
    EXPECT_EQ(ComunI::Mensaje(QStringLiteral("¿Borrar?"), 36), 7);
    // A caption without "&" has no letter key.
    bool sigueAbierta = false;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        QTest::keyClick(m, Qt::Key_C);
        // m is copied because it is a parameter of the outer lambda, which has returned by the
        // time the timer fires. sigueAbierta can stay a reference, since Pregunta is still
        // blocking. Using m as context drops the timer if the window is destroyed first.
        QTimer::singleShot(50, m, [&, m] {
            sigueAbierta = m->isVisible();
            QTest::mouseClick(botonPorTexto(m, "Corregir"), Qt::LeftButton);
        });
    });
    EXPECT_EQ(ComunI::Pregunta(QStringLiteral("x"), "Corregir", "Continuar"), 1);
    EXPECT_TRUE(sigueAbierta);
}

// Code 4 offers yes and no, with no cancel button and the first button as default, so Esc must
// leave the window open. The 7 comes from the later click on "&No".
TEST_F(MensajeVentana, EscNoHaceNadaEnUnMensaje)
{
    bool sigueAbierta = false;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        // Sent to a button, so the key takes the path it would take from a focused control and not
        // straight to the window.
        QTest::keyClick(m->boton(1), Qt::Key_Escape);
        QTimer::singleShot(50, m, [&, m] {
            sigueAbierta = m->isVisible();
            QTest::mouseClick(botonPorTexto(m, "&No"), Qt::LeftButton);
        });
    });
    EXPECT_EQ(ComunI::Mensaje(QStringLiteral("¿Salir?"), 4), 7);
    EXPECT_TRUE(sigueAbierta);
}

// Esc must give what a click on "&Cancelar" gives: its position among the caller's captions, or 2
// in a standard set. The first case tells the two apart, because there the caption is third and
// the answer is 3.
TEST_F(MensajeVentana, EscPulsaCancelarCuandoElMensajeLoTiene)
{
    struct Caso {
        int codigo;
        QStringList propios;   // the caller's captions, or none for a standard set
        int esperado;
    };
    const QList<Caso> casos = {
        {0, {"&Sí", "&No", "&Cancelar", "Si a &Todo"}, 3},   // "Trimestre cerrado ... ¿Repetir?"
        {0, {"&Aceptar", "&Cancelar"}, 2},
        {3, {}, 2},
        {1, {}, 2},
        {5, {}, 2},
    };
    for (const Caso &c : casos) {
        alAparecer<MsgFrm>([](MsgFrm *m) { QTest::keyClick(m->boton(1), Qt::Key_Escape); });
        // value() returns an empty string past the end of the list, so a case with two captions
        // passes the other two as absent.
        const int r = c.propios.isEmpty()
                          ? ComunI::Mensaje(QStringLiteral("¿Repetir?"), c.codigo)
                          : ComunI::Pregunta(QStringLiteral("¿Repetir?"), c.propios.value(0), c.propios.value(1),
                                             c.propios.value(2), c.propios.value(3));
        EXPECT_EQ(r, c.esperado) << "codigo " << c.codigo << " " << c.propios.join(QLatin1Char(',')).toStdString();
    }
}

// A question whose default answer is "No" ("¿Desea salir del programa?") takes Esc as
// No; one that proposes "Sí" keeps waiting for a button, and the release of an Esc
// pressed before the question opened answers nothing.
TEST_F(MensajeVentana, EscEsNoCuandoNoEsLaRespuestaPropuesta)
{
    struct Caso {
        int codigo;
        bool soloSoltar;   // only the release reaches the question
        int esperado;      // 0: still open after Esc
    };
    // 260 is 0x100 + 4, and 292 and 324 add 32 and 64 to it, so all three propose the second
    // button, "&No". 36 and 4 lack the 0x100 and propose the first. The last case repeats 292 with
    // a bare key release, which must not answer.
    const Caso casos[] = {
        {292, false, 7}, {260, false, 7}, {324, false, 7}, {36, false, 0}, {4, false, 0}, {292, true, 0},
    };
    for (const Caso &c : casos) {
        bool sigueAbierta = false;
        alAparecer<MsgFrm>([&](MsgFrm *m) {
            QWidget *foco = m->boton(2);
            if (c.soloSoltar)
                QTest::keyRelease(foco, Qt::Key_Escape);
            else
                QTest::keyClick(foco, Qt::Key_Escape);
            // If Esc has already closed the window, no second answer is given and sigueAbierta
            // keeps false. If it is still open, the click on "&Si" ends the call, which would
            // otherwise block for good.
            QTimer::singleShot(50, m, [&, m] {
                sigueAbierta = m->isVisible();
                if (sigueAbierta)
                    QTest::mouseClick(botonPorTexto(m, "&Si"), Qt::LeftButton);
            });
        });
        const int r = ComunI::Mensaje(QStringLiteral("¿Desea salir del programa?"), c.codigo);
        // An esperado of 0 means the window survived Esc, so the result is the 6 of the "&Si"
        // click.
        EXPECT_EQ(r, c.esperado ? c.esperado : 6) << "codigo " << c.codigo << " soltar " << c.soloSoltar;
        EXPECT_EQ(sigueAbierta, c.esperado == 0) << "codigo " << c.codigo << " soltar " << c.soloSoltar;
    }
}

TEST_F(MensajeVentana, LosBitsDelBotonPorDefectoEligenElFoco)
{
    struct Caso { int codigo; int defecto; };
    // Each step of 0x100 moves the default one button on: none is the first, 0x100 the second,
    // 0x200 the third. 0x300 asks for a fourth button, which this two-button set lacks, so no
    // button may hold the focus.
    for (const Caso c : {Caso{1, 1}, Caso{1 + 0x100, 2}, Caso{3 + 0x200, 3}, Caso{1 + 0x300, 0}}) {
        // -1 means the lambda never ran, and 0 that it ran and found no button with the focus.
        // Without the difference the last case could pass with no window at all.
        int enFoco = -1;
        alAparecer<MsgFrm>([&](MsgFrm *m) {
            // The focus can arrive after the window appears, so reading it at once could miss the
            // default button.
            espera([m] { return m->focusWidget() != nullptr; }, 500);
            enFoco = 0;
            for (int i = 1; i <= 4; ++i)
                if (m->focusWidget() == m->boton(i))
                    enFoco = i;
            QTest::mouseClick(m->boton(1), Qt::LeftButton);
        });
        ComunI::Mensaje(QStringLiteral("x"), c.codigo);
        EXPECT_EQ(enFoco, c.defecto) << c.codigo;
    }
}

TEST_F(MensajeVentana, IntroPulsaElBotonConFocoYNingunoSinDefecto)
{
    alAparecer<MsgFrm>([](MsgFrm *m) {
        // Return is sent to whatever holds the focus, so the test first waits for the second
        // button, the default of 292, to have it. That is "&No", hence 7.
        espera([m] { return m->focusWidget() == m->boton(2); }, 500);
        QTest::keyClick(m->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(ComunI::Mensaje(QStringLiteral("¿Borrar?"), 292), 7);
}

TEST_F(MensajeVentana, TitulosIconosYAnchos)
{
    QString titulo;
    bool icono = false;
    int ancho = 0;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        titulo = m->titulo()->text();
        icono = !m->icono(0)->isHidden();
        ancho = m->width();
        m->boton(1)->click();
    });
    // With nothing but a text, the window takes the default title with the edition's year, shows
    // an icon and is 320 pixels wide.
    ComunI::Mensaje(QStringLiteral("Hecho"));
    EXPECT_EQ(titulo, QStringLiteral("Vazorare %1").arg(Edition::actual().ano()));
    EXPECT_TRUE(icono);
    EXPECT_EQ(ancho, 320);

    // The two start out different, so the comparison below cannot pass unless the lambda has set
    // them.
    int xTitulo = 0, xMensaje = -1;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        icono = !m->icono(0)->isHidden();
        xTitulo = m->titulo()->x();
        xMensaje = m->mensaje()->x();
        ancho = m->width();
        m->boton(1)->click();
    });
    // Without an icon the title and the message must line up on the left.
    ComunI::Mensaje(QStringLiteral("Sin icono"), 4, QStringLiteral("Propio"), true, 11);
    EXPECT_FALSE(icono);
    EXPECT_EQ(xTitulo, xMensaje);
    // The base of 4800 units is the usual 320 pixels. The last argument, 11, adds ten steps of
    // 1200 units, 80 pixels each: 16800 / 15 = 1120.
    EXPECT_EQ(ancho, (4800 + 1200 * 10) / 15);
}

TEST_F(MensajeVentana, UnTextoLargoAlargaLaVentanaHaciaAbajo)
{
    int corto = 0, largo = 0;
    alAparecer<MsgFrm>([&](MsgFrm *m) { corto = m->height(); m->boton(1)->click(); });
    ComunI::Mensaje(QStringLiteral("Corto"));
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        largo = m->height();
        // The buttons must move down with the text; a taller window alone would let a long message
        // run under them.
        EXPECT_GT(m->boton(1)->y(), m->mensaje()->y() + m->mensaje()->height());
        m->boton(1)->click();
    });
    ComunI::Mensaje(QString(QStringLiteral("Una línea de texto bastante larga. ")).repeated(12));
    EXPECT_GT(largo, corto + 40);
}

// A piece that no line can break (the file a listing was written to) widens the
// window until it shows whole; plain text keeps the usual width.
TEST_F(MensajeVentana, UnNombreDeFicheroLargoEnsanchaLaVentana)
{
    const QString fichero = QStringLiteral("LISTADO_2020_390_0T_C_A26351411TRANSPORTES_TORRES_SA.TXT");
    struct Caso {
        QString texto;
        bool ensancha;
    };
    // The name stands alone on its line in the first case and follows other words in the second,
    // so both places must widen the window. The third text is longer but breaks at its spaces.
    const Caso casos[] = {
        {QStringLiteral("Listado del modelo 390 escrito en:\r\n/home/asesor/qvintow/") + fichero, true},
        {QStringLiteral("Carátula: ") + fichero, true},
        {QString(QStringLiteral("Una línea de texto bastante larga. ")).repeated(6), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        int ancho = 0, visible = 0, necesario = 0;
        alAparecer<MsgFrm>([&](MsgFrm *m) {
            ancho = m->width();
            visible = m->mensaje()->width();
            // Measured with the label's own font, so the check holds whatever font the machine
            // has.
            necesario = m->mensaje()->fontMetrics().horizontalAdvance(fichero);
            m->boton(1)->click();
        });
        ComunI::Mensaje(c.texto, ComunI::vbInformation);
        if (c.ensancha) {
            EXPECT_GE(visible, necesario);
            EXPECT_GT(ancho, 320);
        } else {
            EXPECT_EQ(ancho, 320);
        }
    }
}

TEST(MensajeTemporizado, SeCierraSoloAlPrimerTicTrasElPlazo)
{
    MsgFrm f;
    QElapsedTimer r;
    r.start();
    // A limit of 0 still waits for the first tick, which is why at least 900 ms must pass. -1 is
    // the result when no button was pressed.
    EXPECT_EQ(f.msg_BoxTiempo(QStringLiteral("Se cierra solo"), 0, QStringLiteral("t"), 0), -1);
    EXPECT_GE(r.elapsed(), 900);
    EXPECT_LT(r.elapsed(), 3000);
}

TEST(MensajeTemporizado, CualquierTeclaLoTerminaAlSiguienteTicYLaLetraDeUnBotonContestaYa)
{
    {
        MsgFrm f;
        // X belongs to no caption of code 4, so it does not answer; it only cuts the wait of 30
        // short, and the result is still -1.
        QTimer::singleShot(100, &f, [&f] { QTest::keyClick(&f, Qt::Key_X); });
        QElapsedTimer r;
        r.start();
        EXPECT_EQ(f.msg_BoxTiempo(QStringLiteral("x"), 4, QStringLiteral("t"), 30), -1);
        EXPECT_LT(r.elapsed(), 2500);
    }
    {
        MsgFrm f;
        // S is the letter of "&Si", so it counts as pressing that button and returns 6.
        QTimer::singleShot(100, &f, [&f] { QTest::keyClick(&f, Qt::Key_S); });
        EXPECT_EQ(f.msg_BoxTiempo(QStringLiteral("x"), 4, QStringLiteral("t"), 30), 6);
    }
}

using Entrada = Ventanas_;

// Cancelling discards what was typed and returns an empty value that still counts as text, so
// callers may use texto() without asking first. The default title also differs from that of the
// messages.
TEST_F(Entrada, DevuelveLoTecleadoYVacioAlCancelar)
{
    QString titulo;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        titulo = m->findChild<QLabel *>(QStringLiteral("iTitle"))->text();
        EXPECT_FALSE(m->cajaTexto()->isHidden());
        EXPECT_TRUE(m->cajaNumero()->isHidden());
        QTest::keyClicks(m->cajaTexto(), QStringLiteral("Hola"));
        QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(ComunI::PideDato(QStringLiteral("Nombre"), 0, 20).texto(), QStringLiteral("Hola"));
    EXPECT_EQ(titulo, QStringLiteral("Nómina %1").arg(Edition::actual().ano()));

    alAparecer<MsgFrm>([](MsgFrm *m) {
        QTest::keyClicks(m->cajaTexto(), QStringLiteral("X"));
        QTest::mouseClick(botonPorTexto(m, "&Cancelar"), Qt::LeftButton);
    });
    const Valor v = ComunI::PideDato(QStringLiteral("Nombre"), 0, 20);
    EXPECT_TRUE(v.esTexto());
    EXPECT_EQ(v.texto(), QString());
}

// The cursor starts after the three default characters, so typing appends. With a limit of 5,
// "123" followed by "45678" keeps the 4 and the 5 and drops the rest.
TEST_F(Entrada, ElTextoPorDefectoQuedaConElCursorDetrasYLaLongitudLimitada)
{
    alAparecer<MsgFrm>([](MsgFrm *m) {
        EXPECT_EQ(m->cajaTexto()->cursorPosition(), 3);
        QTest::keyClicks(m->cajaTexto(), QStringLiteral("45678"));
        QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton);
    });
    EXPECT_EQ(ComunI::PideDato(QStringLiteral("Código"), 0, 5, 0, 0, 0, QString(), Valor(QStringLiteral("123"))).texto(),
              QStringLiteral("12345"));
}

// An input window always lets Esc cancel, even with text already typed.
TEST_F(Entrada, EscDevuelveElTextoVacio)
{
    alAparecer<MsgFrm>([](MsgFrm *m) {
        QTest::keyClicks(m->cajaTexto(), QStringLiteral("abc"));
        QTest::keyClick(m->cajaTexto(), Qt::Key_Escape);
    });
    EXPECT_EQ(ComunI::PideDato(QStringLiteral("Nombre")).texto(), QString());
}

TEST_F(Entrada, CajaNumericaConDigitosYValorPorDefecto)
{
    double mostrado = 0;
    int enteros = 0, decimales = 0;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        EXPECT_FALSE(m->cajaNumero()->isHidden());
        mostrado = m->cajaNumero()->Valor();
        enteros = m->cajaNumero()->Enteros();
        decimales = m->cajaNumero()->Decimales();
        QTest::mouseClick(botonPorTexto(m, "&Cancelar"), Qt::LeftButton);
    });
    // The arguments 3 and 2 become the whole digits and decimals of the box. Cancelling gives
    // empty text even here, so a caller has to check the type before reading a number.
    EXPECT_EQ(ComunI::PideDato(QStringLiteral("Porcentaje"), 4, 0, 3, 2, 0, QString(), Valor(12.5)).texto(), QString());
    EXPECT_DOUBLE_EQ(mostrado, 12.5);
    EXPECT_EQ(enteros, 3);
    EXPECT_EQ(decimales, 2);

    // Accepting without typing returns the default as a number, not as its text.
    alAparecer<MsgFrm>([](MsgFrm *m) { QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton); });
    const Valor v = ComunI::PideDato(QStringLiteral("Porcentaje"), 4, 0, 3, 2, 0, QString(), Valor(12.5));
    ASSERT_TRUE(v.esNumero());
    EXPECT_DOUBLE_EQ(v.numero(), 12.5);

    alAparecer<MsgFrm>([](MsgFrm *m) {
        m->cajaNumero()->setFocus();
        m->cajaNumero()->selectAll();
        // Digits beyond the limits are dropped, not rounded: 12345 keeps 123 and .678 keeps .67,
        // where rounding would give 123.68.
        QTest::keyClicks(m->cajaNumero(), QStringLiteral("12345.678"));
        QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton);
    });
    EXPECT_DOUBLE_EQ(ComunI::PideDato(QStringLiteral("Importe"), 2, 0, 3, 2).numero(), 123.67);
}

TEST_F(Entrada, CajaDeFechaDevuelveLaFecha)
{
    alAparecer<MsgFrm>([](MsgFrm *m) {
        EXPECT_FALSE(m->cajaFecha()->isHidden());
        EXPECT_EQ(m->cajaFecha()->text(), QStringLiteral("31/12/2021"));
        m->cajaFecha()->clear();
        // Only digits are typed, in day, month, year order; the box must supply the separators
        // itself. It is cleared first so that the default date does not mix with the keys.
        QTest::keyClicks(m->cajaFecha(), QStringLiteral("05032021"));
        QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton);
    });
    const Valor v = ComunI::PideDato(QStringLiteral("Fecha"), 6, 0, 0, 0, 0, QString(), Valor(QDate(2021, 12, 31)));
    ASSERT_TRUE(v.esFecha());
    EXPECT_EQ(v.fecha(), QDate(2021, 3, 5));
}

// The request goes straight to the interaction object, not through ComunI. Cancelling a password
// gives the text "-1", unlike the empty text of the other inputs.
TEST_F(Entrada, LaClaveSeOcultaYCancelarDaMenosUno)
{
    PeticionDato p;
    p.texto = QStringLiteral("Clave");
    p.clave = true;
    p.titulo = QStringLiteral("t");
    QLineEdit::EchoMode modo = QLineEdit::Normal;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        modo = m->cajaTexto()->echoMode();
        QTest::mouseClick(botonPorTexto(m, "&Cancelar"), Qt::LeftButton);
    });
    EXPECT_EQ(seam.pideDato(p).texto(), QStringLiteral("-1"));
    EXPECT_EQ(modo, QLineEdit::Password);
}

// A message without a pointer opens centred over the window it belongs to (the active
// one), not at the screen's centre; with no window, at the screen's centre.
TEST_F(MensajeVentana, SeAbreSobreSuVentana)
{
    QWidget w;
    w.setGeometry(40, 60, 500, 400);
    w.show();
    QApplication::setActiveWindow(&w);
    // The message looks for the active window when it opens, so the test must wait until the
    // activation has taken effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QPoint centro;
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        centro = m->geometry().center();
        QTest::mouseClick(botonPorTexto(m, "&Aceptar"), Qt::LeftButton);
    });
    ComunI::Mensaje(QStringLiteral("Guardado"), ComunI::vbInformation);
    EXPECT_LE((centro - w.frameGeometry().center()).manhattanLength(), 4) << centro.x() << "," << centro.y();
    // With w hidden and no active window, the balloon has nothing to sit over and must fall back
    // to the screen.
    w.hide();
    QApplication::setActiveWindow(nullptr);
    MsgFrm f;
    f.resize(320, 200);
    f.DrawBalloon(true, 0, 0);
    EXPECT_LE((f.geometry().center() - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(), 2);
}

// GetPointerStyle both returns the style and moves the window so that its tip touches the given
// point. The styles by screen quadrant are 4 top left, 2 top right, 1 bottom right and 3 bottom
// left.
TEST(Globo, LaPuntaSigueAlCuadranteDeLaPantallaYArrastrarLaQuita)
{
    MsgFrm f;
    f.resize(320, 200);
    const QSize pantalla = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(f.GetPointerStyle(10, 10), 4);
    // The tip is 42 pixels in from the window's edge, so pointing at x = 10 puts the left side at
    // -32, partly off the screen.
    EXPECT_EQ(f.pos(), QPoint(10 - 42, 10));
    EXPECT_EQ(f.GetPointerStyle(pantalla.width() - 10, 10), 2);
    EXPECT_EQ(f.GetPointerStyle(pantalla.width() - 10, pantalla.height() - 10), 1);
    // Mirrored on both axes: the tip is 42 pixels in from the right edge of a window 320 wide, and
    // the bottom edge of its 200 pixels of height rests on the point.
    EXPECT_EQ(f.pos(), QPoint(pantalla.width() - 10 + 42 - 320, pantalla.height() - 10 - 200));
    EXPECT_EQ(f.GetPointerStyle(10, pantalla.height() - 10), 3);

    f.DrawBalloon(false, 10, 10);
    EXPECT_EQ(f.estiloPuntero(), 4);
    // Press and release at the same spot are enough to drop the pointer; no movement is needed.
    QTest::mousePress(&f, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(&f, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(f.estiloPuntero(), 0);
}

}

namespace {

TEST(Globo, PintaElCuerpoRedondeadoYLaSombraAbajoALaDerecha)
{
    QImage imagen;
    QRegion forma;
    // Setting KARDO_CAPTURA to a file path also saves the picture, to look at by eye; otherwise
    // nothing is written.
    QString ruta = qEnvironmentVariable("KARDO_CAPTURA");
    alAparecer<MsgFrm>([&](MsgFrm *m) {
        // The picture and the mask must be taken while the window is open, before the click on the
        // second button, "&No", ends msg_Box with 7.
        imagen = m->grab().toImage();
        forma = m->mask();
        if (!ruta.isEmpty())
            imagen.save(ruta);
        m->boton(2)->click();
    });
    MsgFrm f;
    EXPECT_EQ(f.msg_Box(QStringLiteral("La declaración del periodo 1T ya existe.\n¿Desea generarla de nuevo?"),
                        ComunI::vbYesNoCancel + ComunI::vbQuestion, QStringLiteral("Generación del modelo 303")),
              7);
    ASSERT_FALSE(imagen.isNull());
    const int w = imagen.width(), h = imagen.height();
    EXPECT_EQ(QColor(imagen.pixel(w / 2, 28)), MsgFrm::colorPorDefecto());       // inside the body
    // The window is shaped: above the body and beyond the shadow nothing shows.
    EXPECT_TRUE(forma.contains(QPoint(w / 2, 28)));
    EXPECT_FALSE(forma.contains(QPoint(1, 1)));
    EXPECT_FALSE(forma.contains(QPoint(w - 2, 2)));
    EXPECT_FALSE(forma.contains(QPoint(1, h - 2)));
    // Checked before the colour, because a pixel outside the mask is never seen and its colour
    // would prove nothing.
    ASSERT_TRUE(forma.contains(QPoint(w - 9, h / 2)));
    const QColor sombra = QColor::fromRgba(imagen.pixel(w - 9, h / 2));           // right of the body
    // Equal red and blue mean the shadow has no tint of the body's colour, and a value above 150
    // keeps it light.
    EXPECT_EQ(sombra.red(), sombra.blue());
    EXPECT_GT(sombra.red(), 150);
}

}
