// Window keys pressed while a family control has the focus: the release reaches
// the window's keyReleaseEvent once, after the control's own handling; a release
// whose press happened elsewhere, or that arrives once the window is gone, stays
// in the control.

#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window that acts on its keys on release, as the editors do.
template <class Base>
class Ventana : public Base {
public:
    QList<int> sueltas;
protected:
    void keyReleaseEvent(QKeyEvent *e) override
    {
        sueltas << e->key();
        Base::keyReleaseEvent(e);
    }
};

void activa(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

struct Control {
    const char *nombre;
    std::function<QWidget *(QWidget *)> crea;
};

const Control kControles[] = {
    {"txtLetras", [](QWidget *p) -> QWidget * { return new txtLetras(p); }},
    {"txtLetras2", [](QWidget *p) -> QWidget * { return new txtLetras2(p); }},
    {"txtNum", [](QWidget *p) -> QWidget * { return new txtNum(p); }},
    {"txtFec", [](QWidget *p) -> QWidget * { return new txtFec(p); }},
    {"txtLetras bloqueada", [](QWidget *p) -> QWidget * {
         auto *t = new txtLetras(p);
         t->setLocked(true);
         return t;
     }},
    {"QvCheck", [](QWidget *p) -> QWidget * { return new QvCheck(QStringLiteral("Marca"), p); }},
};

const Qt::Key kTeclasVentana[] = {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_F8, Qt::Key_F9,
                                  Qt::Key_Insert,   Qt::Key_Delete, Qt::Key_F2};

TEST(TeclasDeVentana, LaSueltaDeCadaControlLlegaUnaVezALaVentana)
{
    for (const Control &c : kControles) {
        for (Qt::Key k : kTeclasVentana) {
            SCOPED_TRACE(std::string(c.nombre) + " tecla " + std::to_string(k));
            Ventana<QWidget> w;
            auto *l = new QVBoxLayout(&w);
            QWidget *caja = c.crea(&w);
            l->addWidget(caja);
            l->addWidget(new txtLetras(&w));
            activa(&w);
            caja->setFocus();
            ASSERT_TRUE(caja->hasFocus());
            QTest::keyClick(caja, k);
            EXPECT_EQ(w.sueltas, QList<int>{k});
        }
    }
}

// A box inside frames and pages: the release climbs to the window.
TEST(TeclasDeVentana, LaSueltaSubePorLosMarcosHastaLaVentana)
{
    Ventana<QWidget> w;
    auto *marco = new QWidget(&w);
    auto *interior = new QWidget(marco);
    auto *caja = new txtNum(interior);
    (new QVBoxLayout(&w))->addWidget(marco);
    (new QVBoxLayout(marco))->addWidget(interior);
    (new QVBoxLayout(interior))->addWidget(caja);
    activa(&w);
    caja->setFocus();
    QTest::keyClicks(caja, QStringLiteral("12"));
    QTest::keyClick(caja, Qt::Key_PageDown);
    EXPECT_EQ(caja->Valor(), 12);
    // Typed characters reach the window as well: it ignores those it does not use.
    EXPECT_EQ(w.sueltas, (QList<int>{Qt::Key_1, Qt::Key_2, Qt::Key_PageDown}));
}

struct Suelta {
    const char *caso;
    // Drives the keys on the window's first box (a) with b beside it.
    std::function<void(Ventana<QWidget> &, txtLetras *a, txtLetras *b)> pulsa;
    QList<int> esperadas;
};

TEST(TeclasDeVentana, SueltasQueSeQuedanEnLaCaja)
{
    const Suelta casos[] = {
        // Enter moved the focus on: its release, in the next box, is not the window's.
        {"intro que avanza",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *b) {
             QTest::keyPress(a, Qt::Key_Return);
             EXPECT_TRUE(b->hasFocus());
             QTest::keyRelease(b, Qt::Key_Return);
         },
         {}},
        // Enter that stays in its box is an ordinary key of the window.
        {"intro que no avanza",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *) {
             a->setTeclaEnter(false);
             QTest::keyClick(a, Qt::Key_Return);
         },
         {Qt::Key_Return}},
        // Pressed in another window (a dialog that closed on it), released here.
        {"suelta sin pulsacion",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *) { QTest::keyRelease(a, Qt::Key_Escape); },
         {}},
        // Pressed in a, released after the focus went to b and back.
        {"foco perdido entre pulsar y soltar",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *b) {
             QTest::keyPress(a, Qt::Key_PageDown);
             b->setFocus();
             a->setFocus();
             QTest::keyRelease(a, Qt::Key_PageDown);
         },
         {}},
        // Held down: the repeats do not reach the window, the final release does once.
        {"tecla mantenida",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *) {
             auto envia = [a](QEvent::Type t, bool repeticion) {
                 QKeyEvent e(t, Qt::Key_PageDown, Qt::NoModifier, QString(), repeticion);
                 QApplication::sendEvent(a, &e);
             };
             envia(QEvent::KeyPress, false);
             for (int i = 0; i < 3; ++i) {
                 envia(QEvent::KeyRelease, true);
                 envia(QEvent::KeyPress, true);
             }
             envia(QEvent::KeyRelease, false);
         },
         {Qt::Key_PageDown}},
        // Two keys at once: each release once.
        {"dos teclas solapadas",
         [](Ventana<QWidget> &, txtLetras *a, txtLetras *) {
             QTest::keyPress(a, Qt::Key_F9);
             QTest::keyPress(a, Qt::Key_F2);
             QTest::keyRelease(a, Qt::Key_F9);
             QTest::keyRelease(a, Qt::Key_F2);
             QTest::keyRelease(a, Qt::Key_F9);
         },
         {Qt::Key_F9, Qt::Key_F2}},
    };
    for (const Suelta &c : casos) {
        SCOPED_TRACE(c.caso);
        Ventana<QWidget> w;
        auto *l = new QVBoxLayout(&w);
        auto *a = new txtLetras(&w);
        auto *b = new txtLetras(&w);
        l->addWidget(a);
        l->addWidget(b);
        activa(&w);
        a->setFocus();
        c.pulsa(w, a, b);
        EXPECT_EQ(w.sueltas, c.esperadas);
    }
}

// Esc closes a dialog on its press; the release that follows acts on nothing.
TEST(TeclasDeVentana, DialogoCerradoAlPulsarNoRecibeLaSuelta)
{
    Ventana<QDialog> d;
    auto *caja = new txtNum(&d);
    (new QVBoxLayout(&d))->addWidget(caja);
    QSignalSpy rechazos(&d, &QDialog::rejected);
    activa(&d);
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(rechazos.count(), 1);
    EXPECT_TRUE(d.sueltas.isEmpty());
}

}
