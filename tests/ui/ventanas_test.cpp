/*
 * Exercises how the program's windows open, block one another, come back to the front and close,
 * using real widgets. Ventanas keeps a list of loaded windows and, once registered, the main frame
 * whose MDI area takes in the windows opened without being modal. Both outlive a test, so the
 * tests that fill them unload their windows and register a null frame at the end. A modal call
 * does not return until its window closes, so the code that inspects and closes it is queued
 * beforehand, with alAparecer or a zero timer. The later tests go through InteraccionVentanas for
 * progress, documents and folders.
 */
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/rellena_ceros.h"
#include "ui/win/frmjava.h"
#include "ui/win/frmprogre.h"
#include "ui/win/frmverfic.h"
#include "ui/win/ventanas.h"
#include "data/interaccion.h"
#include "ui/win/interaccion_ventanas.h"
#include "ventana_prueba.h"

#include <QFileDialog>
#include <QVBoxLayout>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a bare window with no parent. The object name matters: it is what VentanaActual and
// IndiceFormulario know a window by.
QWidget *ventana(const QString &nombre, QSize t = QSize(200, 120))
{
    auto *w = new QWidget;
    w->setObjectName(nombre);
    w->resize(t);
    return w;
}

// Draws the icon at the pixmap's size and brings both to one pixel format, since images of
// different formats never compare equal. The null check keeps a missing icon from matching an
// empty pixmap.
bool mismaImagen(const QIcon &i, const QPixmap &p)
{
    return !i.isNull() && i.pixmap(p.size()).toImage().convertToFormat(QImage::Format_ARGB32)
                              == p.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(AbrirVentanas, CadaVentanaDeshabilitaLaAnteriorHastaCerrarse)
{
    QPointer<QWidget> a = ventana(QStringLiteral("FrmA")), b = ventana(QStringLiteral("FrmB")),
                      c = ventana(QStringLiteral("FrmC"));
    // The second argument makes the call modal; the third, true when left out, disables the window
    // that was in front. The first window has nothing before it to disable.
    Ventanas::Abre(a, false, false);
    Ventanas::Abre(b, false);
    Ventanas::Abre(c, false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(c->isEnabled());
    EXPECT_EQ(Ventanas::VentanaActual(), QStringLiteral("FrmC"));
    c->close();
    // Deletion follows the close through the event loop, so the test waits for the QPointer to
    // become null instead of expecting it at once.
    espera([&] { return c.isNull(); });
    EXPECT_TRUE(c.isNull());
    EXPECT_TRUE(b->isEnabled());
    // Windows are released one step at a time: closing C frees B, while A stays blocked until B
    // closes too.
    EXPECT_FALSE(a->isEnabled());
    b->close();
    espera([&] { return b.isNull(); });
    EXPECT_TRUE(a->isEnabled());
    a->close();
    espera([&] { return a.isNull(); });
    EXPECT_TRUE(Ventanas::Cargadas().isEmpty());
}

TEST(AbrirVentanas, UnaVentanaAbiertaSinDeshabilitarDejaUsableLaAnterior)
{
    QPointer<QWidget> a = ventana(QStringLiteral("FrmA")), b = ventana(QStringLiteral("FrmB"));
    Ventanas::Abre(a, false, false);
    Ventanas::Abre(b, false, false);
    EXPECT_TRUE(a->isEnabled());
    b->close();
    a->close();
    espera([&] { return a.isNull() && b.isNull(); });
}

TEST(AbrirVentanas, UnDialogoModalVuelveAlCerrarseYHabilitaAlQueLoAbrio)
{
    QPointer<QWidget> a = ventana(QStringLiteral("Frmkardo"));
    Ventanas::Abre(a, false, false);
    auto *d = new QDialog(a);
    d->setObjectName(QStringLiteral("FrmRlis"));
    bool deshabilitada = false, dialogoActivo = false;
    // The watcher has to be set before Abre, which blocks until the dialog closes. The flags it
    // fills by reference are still alive then, because this function is waiting inside that call.
    alAparecer<QDialog>([&](QDialog *v) {
        deshabilitada = !a->isEnabled();
        dialogoActivo = v->isEnabled();
        v->accept();
    });
    // The dialog's result code is what Abre returns. Afterwards the dialog is off the list but
    // still exists, so the test deletes it.
    EXPECT_EQ(Ventanas::Abre(d, true), int(QDialog::Accepted));
    EXPECT_TRUE(deshabilitada);
    EXPECT_TRUE(dialogoActivo);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(Ventanas::EstaCargada(d));
    delete d;
    a->close();
    espera([&] { return a.isNull(); });
}

TEST(AbrirVentanas, LosEditoresSeAbrenCentradosEnElMarco)
{
    QMainWindow marco;
    marco.setObjectName(QStringLiteral("Frmini1"));
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    // The message makes the frame have a status bar, whose height enters the vertical centring
    // checked below.
    marco.statusBar()->showMessage(QStringLiteral("x"));
    marco.resize(1000, 700);
    marco.show();
    // From here Abre wraps the windows it opens in sub-windows of this area, which is why the
    // editor's parent is a QMdiSubWindow. With no frame registered they stay top-level.
    Ventanas::RegistraMarco(&marco, area);
    QPointer<QWidget> k = ventana(QStringLiteral("Frmkardo"), QSize(900, 500));
    Ventanas::Abre(k, false, false);
    QPointer<QWidget> e = ventana(QStringLiteral("Frm303"), QSize(400, 300));
    Ventanas::Abre(e, false);
    auto *sub = qobject_cast<QMdiSubWindow *>(e->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(area->subWindowList().size(), 2);
    const int barras = marco.statusBar()->height();
    // Centred on the frame's width and moved 6 pixels left: a sub-window 412 wide would stand at
    // (1000 - 412) / 2 - 6 = 288.
    EXPECT_EQ(sub->x(), (1000 - sub->width()) / 2 - 6);
    // The status bar is taken off before halving, then 28 pixels more. With a height of 330 and a
    // bar of 22 that gives 348 / 2 - 28 = 146. A window almost as tall as the frame would come out
    // negative, so the result stops at 0.
    EXPECT_EQ(sub->y(), qMax(0, (700 - sub->height() - barras) / 2 - 28));
    // Only the previous window is disabled. Disabling the frame would also disable the editor,
    // since Qt passes the state down to child widgets.
    EXPECT_TRUE(marco.isEnabled());
    EXPECT_FALSE(k->isEnabled());
    EXPECT_TRUE(e->isEnabled());
    sub->close();
    espera([&] { return e.isNull(); });
    EXPECT_TRUE(k->isEnabled());
    k->parentWidget()->close();
    espera([&] { return k.isNull(); });
    // The frame is a local of the test, so Ventanas must let go of both pointers, the registered
    // frame and its entry in the list, before it is destroyed.
    Ventanas::RegistraMarco(nullptr, nullptr);
    Ventanas::Descarga(&marco);
}

// A window keeps the size it gave itself (its title is not cut short), and one larger
// than the frame is kept inside it.
TEST(AbrirVentanas, LaSubventanaGuardaElTamanoPropioDentroDelMarco)
{
    QMainWindow marco;
    marco.setObjectName(QStringLiteral("Frmini1"));
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    marco.resize(1000, 700);
    marco.show();
    Ventanas::RegistraMarco(&marco, area);
    // A small layout (its size hint) in a window sized 440 by 180.
    QPointer<QWidget> p = ventana(QStringLiteral("FrmPres"), QSize(440, 180));
    p->setWindowTitle(QStringLiteral("Datos Presentador / Asesoría"));
    (new QVBoxLayout(p))->addWidget(new QLabel(QStringLiteral("Nombre..")));
    Ventanas::Abre(p, false, false);
    auto *sub = qobject_cast<QMdiSubWindow *>(p->parentWidget());
    ASSERT_NE(sub, nullptr);
    // Lets pending layout requests run before measuring; a shrink to the label's small size hint
    // would otherwise come after the checks and go unnoticed.
    QApplication::processEvents();
    EXPECT_GE(p->width(), 440);
    EXPECT_GE(p->height(), 180);
    sub->close();
    espera([&] { return p.isNull(); });
    // Larger than the frame: within its visible part, from its top left corner.
    QPointer<QWidget> e = ventana(QStringLiteral("Frm303"), QSize(1420, 800));
    Ventanas::Abre(e, false, false);
    sub = qobject_cast<QMdiSubWindow *>(e->parentWidget());
    ASSERT_NE(sub, nullptr);
    // Sub-windows are children of the area's viewport, so its rectangle and their geometry share
    // the same coordinates and can be compared directly.
    const QRect libre = area->viewport()->rect();
    EXPECT_TRUE(libre.contains(sub->geometry())) << sub->geometry().width() << "x" << sub->geometry().height();
    sub->close();
    espera([&] { return e.isNull(); });
    Ventanas::RegistraMarco(nullptr, nullptr);
    Ventanas::Descarga(&marco);
}

// A window of its own larger than the room the frame leaves below or beside it opens
// inside the screen's available area, made smaller when the screen itself is smaller.
TEST(AbrirVentanas, UnaVentanaPropiaSeAbreDentroDeLaPantalla)
{
    // The cases are derived from the real screen without its panels, so they hold at any
    // resolution.
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char *nombre;
        QRect marco;    // relative to the available area
        QSize ventana;
    };
    // On an available area of 1920 by 1040, the first case puts the frame at height 520 and opens
    // a window 1000 tall; the second puts it at 960 across and opens one 1860 wide. Centring over
    // the frame alone would push both off the screen. The third asks for 2020 by 1140, more than
    // there is, and the last fits with no adjustment.
    const Caso casos[] = {
        {"baja", QRect(0, libre.height() / 2, libre.width() - 20, libre.height() / 2), QSize(400, libre.height() - 40)},
        {"a la derecha", QRect(libre.width() / 2, 0, libre.width() / 2, libre.height()), QSize(libre.width() - 60, 200)},
        {"mayor que la pantalla", QRect(0, 0, libre.width(), libre.height()), libre.size() + QSize(100, 100)},
        {"cabe", QRect(0, 0, libre.width(), libre.height()), QSize(300, 200)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QMainWindow marco;
        marco.setObjectName(QStringLiteral("Frmini1"));
        auto *area = new QMdiArea(&marco);
        marco.setCentralWidget(area);
        // The case rectangles start from 0,0, while the available area may not, for example with a
        // panel along the top edge.
        marco.setGeometry(c.marco.translated(libre.topLeft()));
        marco.show();
        Ventanas::RegistraMarco(&marco, area);
        auto *d = new QDialog;
        d->setObjectName(QStringLiteral("frmVerFic303"));
        d->resize(c.ventana);
        QRect visto;
        QSize tamano;
        // Measured while the dialog is on screen: the frame geometry includes the title bar and
        // borders, which must fit too, while size() is the window's own content, the one compared
        // with what was asked for.
        alAparecer<QDialog>([&](QDialog *v) {
            visto = v->frameGeometry();
            tamano = v->size();
            v->accept();
        });
        Ventanas::Abre(d, true, false);
        EXPECT_TRUE(libre.contains(visto)) << visto.x() << "," << visto.y() << " " << visto.width() << "x" << visto.height();
        // Its own size where the screen has room for it.
        if (libre.width() > c.ventana.width() + 20 && libre.height() > c.ventana.height() + 20) {
            // The 20 pixels leave room for borders. At 1920 by 1040 the first case still qualifies
            // (1000 + 20 < 1040) and so does the second (1860 + 20 < 1920); the oversized one
            // skips this check.
            EXPECT_EQ(tamano, c.ventana);
        }
        delete d;
        Ventanas::RegistraMarco(nullptr, nullptr);
        Ventanas::Descarga(&marco);
    }
    // A window opened alone (the report viewer): inside the area as well, and centred there.
    QWidget v;
    v.resize(libre.width() / 2, libre.height() + 50);
    Ventanas::DentroDePantalla(&v);
    // The height asked for is 50 more than the area and is cut to it. The width, half the area, is
    // kept, which leaves a quarter on each side: 960 of 1920 starts at 480.
    EXPECT_EQ(v.size(), QSize(libre.width() / 2, libre.height()));
    EXPECT_EQ(v.pos(), libre.topLeft() + QPoint(libre.width() / 4, 0));
}

// A modal window stays raised and active over the frame it blocks, even when the
// frame is activated (or shown again) after it, as happens without a window manager.
TEST(AbrirVentanas, UnaVentanaModalQuedaActivaSobreElMarco)
{
    QMainWindow marco;
    marco.setObjectName(QStringLiteral("Frmini1"));
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    marco.resize(800, 600);
    marco.show();
    marco.activateWindow();
    // The frame must really be active first, so that the modal window has to take the activation
    // from it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&marco));
    Ventanas::RegistraMarco(&marco, area);
    // Runs once with a plain widget and once with a QDialog: a plain widget has no exec() of its
    // own, yet Abre must block on it just the same.
    for (bool dialogo : {false, true}) {
        QPointer<QWidget> m = dialogo ? new QDialog : ventana(QStringLiteral("FConfi2"));
        m->setObjectName(QStringLiteral("FConfi2"));
        m->setAttribute(Qt::WA_DeleteOnClose);
        bool activaAlAbrir = false, activaTrasElMarco = false, activaTrasMostrarElMarco = false;
        // Fires once the modal loop inside Abre is running. The three states are stored and
        // checked after Abre returns, and m is tested for null on each read because the window
        // deletes itself on closing.
        QTimer::singleShot(0, [&] {
            activaAlAbrir = espera([&] { return m && m->isActiveWindow(); }, 1000);
            marco.activateWindow();
            QApplication::processEvents();
            activaTrasElMarco = espera([&] { return m && m->isActiveWindow(); }, 1000);
            marco.hide();
            marco.show();
            QApplication::processEvents();
            activaTrasMostrarElMarco = espera([&] { return m && m->isActiveWindow(); }, 1000);
            // Ends the modal loop; without this close, Abre would not return.
            m->close();
        });
        Ventanas::Abre(m, true);
        EXPECT_TRUE(activaAlAbrir) << dialogo;
        EXPECT_TRUE(activaTrasElMarco) << dialogo;
        EXPECT_TRUE(activaTrasMostrarElMarco) << dialogo;
        espera([&] { return m.isNull(); });
    }
    Ventanas::RegistraMarco(nullptr, nullptr);
    Ventanas::Descarga(&marco);
}

// Each window opened from another is the one in front and takes the focus, also when
// the frame is activated again after it (a message box closed); the one it was opened
// from comes back in front when it closes, not the main window behind both. A modal
// window with no parent is kept over the window that opened it.
TEST(AbrirVentanas, LaVentanaAbiertaQuedaDelanteYAlCerrarseVuelveLaQueLaAbrio)
{
    QMainWindow marco;
    marco.setObjectName(QStringLiteral("Frmini1"));
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    marco.resize(1000, 700);
    marco.show();
    marco.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&marco));
    Ventanas::RegistraMarco(&marco, area);
    // In front means four things at once: the window sits in a sub-window, the area has it as
    // active, it is last in the stacking order (Qt lists the topmost last), and the keyboard focus
    // is inside it.
    auto delante = [area](QWidget *w) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        const QList<QMdiSubWindow *> pila = area->subWindowList(QMdiArea::StackingOrder);
        return sub && area->activeSubWindow() == sub && !pila.isEmpty() && pila.last() == sub
               && w->isAncestorOf(QApplication::focusWidget());
    };
    // The line edit gives the window something that accepts focus; a bare QWidget takes none by
    // default, and delante would never hold.
    auto conCaja = [](const QString &nombre) {
        QWidget *w = ventana(nombre, QSize(400, 300));
        new QLineEdit(w);
        return w;
    };
    QPointer<QWidget> k = conCaja(QStringLiteral("Frmkardo"));
    Ventanas::Abre(k, false, false);
    // Maximized, it covers the whole area, so a window left behind it would be completely hidden.
    qobject_cast<QMdiSubWindow *>(k->parentWidget())->showMaximized();
    EXPECT_TRUE(espera([&] { return delante(k); }));

    // A message box closes, the frame is active again, then the editor opens.
    {
        QDialog mensaje;
        mensaje.show();
        mensaje.activateWindow();
        (void)QTest::qWaitForWindowActive(&mensaje);
        // The accept is queued before exec(), which runs its own loop and returns as soon as the
        // timer fires.
        QTimer::singleShot(0, &mensaje, &QDialog::accept);
        mensaje.exec();
    }
    QPointer<QWidget> e = conCaja(QStringLiteral("Frm303"));
    Ventanas::Abre(e, false);
    marco.activateWindow();
    EXPECT_TRUE(espera([&] { return delante(e); }));

    // A window opened from the editor, then closed: the editor is in front again.
    QPointer<QWidget> c = conCaja(QStringLiteral("FrmCompIva"));
    Ventanas::Abre(c, false);
    EXPECT_TRUE(espera([&] { return delante(c); }));
    c->close();
    espera([&] { return c.isNull(); });
    EXPECT_TRUE(espera([&] { return delante(e); }));

    // A modal window with no parent: kept over the frame, and the editor in front after it.
    QPointer<QDialog> d = new QDialog;
    d->setAttribute(Qt::WA_DeleteOnClose);
    QWindow *sobre = nullptr;
    QTimer::singleShot(0, [&] {
        espera([&] { return d && d->isVisible(); });
        // The native window has to be read while the dialog lives, as it is deleted on closing.
        // Its transient parent is what keeps it stacked above another window.
        sobre = d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
        d->accept();
    });
    Ventanas::Abre(d, true);
    // The editor is a widget inside the frame, so the native window to stay above is the frame's.
    EXPECT_EQ(sobre, marco.windowHandle());
    EXPECT_TRUE(espera([&] { return delante(e); }));

    e->close();
    espera([&] { return e.isNull(); });
    // Closing goes back down the chain: with the editor gone, the window it was opened from is in
    // front.
    EXPECT_TRUE(espera([&] { return delante(k); }));
    k->parentWidget()->close();
    espera([&] { return k.isNull(); });
    Ventanas::RegistraMarco(nullptr, nullptr);
    Ventanas::Descarga(&marco);
}

// The index of an open window by its name, and centring one by it in the frame.
TEST(AbrirVentanas, IndiceYCentradoDeUnaVentanaAbierta)
{
    QMainWindow marco;
    marco.setObjectName(QStringLiteral("Frmini1"));
    auto *area = new QMdiArea(&marco);
    marco.setCentralWidget(area);
    marco.resize(1000, 700);
    marco.show();
    Ventanas::RegistraMarco(&marco, area);
    QPointer<QWidget> a = ventana(QStringLiteral("Frmkardo"), QSize(300, 200));
    QPointer<QWidget> b = ventana(QStringLiteral("frmSelReg"), QSize(240, 160));
    Ventanas::Abre(a, false, false);
    // Carga only adds the window to the list. It is shown by hand and stays top-level, outside the
    // frame's area.
    Ventanas::Carga(b);
    b->show();
    // Indexes follow the order of loading, with the frame at 0, and names match whatever their
    // case. An unknown name also gives 0, the index that CentraFormulario leaves alone.
    EXPECT_EQ(QvaRCom::IndiceFormulario(QStringLiteral("FRMINI1")), 0);
    EXPECT_EQ(QvaRCom::IndiceFormulario(QStringLiteral("frmkardo")), 1);
    EXPECT_EQ(QvaRCom::IndiceFormulario(QStringLiteral("FrmSelReg")), 2);
    EXPECT_EQ(QvaRCom::IndiceFormulario(QStringLiteral("FrmNinguna")), 0);

    // A sub-window of the frame's area, in the frame's coordinates.
    QWidget *sub = Ventanas::Marcado(a);
    // The position is mapped to the frame because a sub-window's own coordinates start at the
    // area. Unlike on opening, the status bar is not taken off: a height of 230 gives (700 - 230)
    // / 2 - 23 = 212.
    QvaRCom::CentraFormulario(1, &marco);
    EXPECT_EQ(sub->parentWidget()->mapTo(&marco, sub->pos()),
              QPoint((1000 - sub->width()) / 2 - 6, (700 - sub->height()) / 2 - 23));
    // A window of its own, on the screen over the frame.
    QvaRCom::CentraFormulario(2, &marco);
    // For this window of 240 by 160 the point is (1000 - 240) / 2 - 6 = 374 across and (700 - 160)
    // / 2 - 23 = 247 down from the frame's corner, then turned into screen coordinates.
    EXPECT_EQ(b->pos(), marco.mapToGlobal(QPoint((1000 - b->width()) / 2 - 6, (700 - b->height()) / 2 - 23)));
    // The frame itself and an index out of the list: nothing moves.
    const QPoint donde = marco.pos();
    QvaRCom::CentraFormulario(0, &marco);
    QvaRCom::CentraFormulario(9, &marco);
    EXPECT_EQ(marco.pos(), donde);

    // A window that was only loaded is unloaded and deleted by hand; the one opened with Abre goes
    // away by closing it.
    Ventanas::Descarga(b);
    delete b;
    Ventanas::Marcado(a)->close();
    espera([&] { return a.isNull(); });
    Ventanas::RegistraMarco(nullptr, nullptr);
    Ventanas::Descarga(&marco);
}

TEST(AbrirVentanas, UnDialogoDeEjecucionAgrisaLaPrincipalYRestauraSuColor)
{
    QPointer<QWidget> k = ventana(QStringLiteral("Frmkardo"));
    Ventanas::Abre(k, false, false);
    QPointer<QWidget> d = ventana(QStringLiteral("FrmR303"));
    // Loaded after the main window, so that the main window is the previous one that
    // HabilitaAnteriorColor acts on.
    Ventanas::Carga(d);
    ComunI::PreparaFormularioColor(d, true);
    // With false the previous window is disabled and turns grey; the same call with true enables
    // it and gives back its blue. The dialog keeps its own colour meanwhile.
    ComunI::HabilitaAnteriorColor(false, d, true);
    EXPECT_EQ(d->palette().color(QPalette::Window), QColor(107, 173, 246));
    EXPECT_EQ(k->palette().color(QPalette::Window), QColor(235, 235, 235));
    EXPECT_FALSE(k->isEnabled());
    ComunI::HabilitaAnteriorColor(true, d, true);
    EXPECT_EQ(k->palette().color(QPalette::Window), QColor(107, 173, 246));
    EXPECT_TRUE(k->isEnabled());
    Ventanas::Descarga(d);
    delete d;
    k->close();
    espera([&] { return k.isNull(); });
}

// A run dialog built as a child of the main window stays usable while the main window greys.
TEST(AbrirVentanas, UnDialogoDeEjecucionDeLaPrincipalNoSeDeshabilitaConElla)
{
    QPointer<QWidget> k = ventana(QStringLiteral("Frmkardo"));
    Ventanas::Abre(k, false, false);
    // Qt disables child widgets along with their parent, child dialogs included, but a child that
    // is a window can be enabled again on its own.
    QPointer<QDialog> d = new QDialog(k);
    d->setObjectName(QStringLiteral("FrmR303"));
    Ventanas::Carga(d);
    ComunI::PreparaFormularioColor(d, true);
    ComunI::HabilitaAnteriorColor(false, d, true);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(k->palette().color(QPalette::Window), QColor(235, 235, 235));
    ComunI::HabilitaAnteriorColor(true, d, true);
    EXPECT_TRUE(k->isEnabled());
    EXPECT_EQ(k->palette().color(QPalette::Window), QColor(107, 173, 246));
    Ventanas::Descarga(d);
    delete d;
    k->close();
    espera([&] { return k.isNull(); });
}

TEST(AbrirVentanas, DibujosDeBotonesEImagenes)
{
    QWidget w;
    auto *b1 = new QvBoton(&w);
    b1->setIdImg(QStringLiteral("12"));
    auto *b2 = new QvBoton(&w);
    b2->setIdImg(QStringLiteral("12"));
    // The same number picks its drawing from another set: Botones with type 1, Lbot when no type
    // is given. Number 0 leaves the button without an icon.
    b2->setTipoIcon(1);
    auto *b3 = new QvBoton(&w);
    b3->setIdImg(QStringLiteral("0"));
    auto *img = new QLabel(&w);
    img->setObjectName(QStringLiteral("imgBtnCabecera"));
    auto *img5 = new QLabel(&w);
    img5->setObjectName(QStringLiteral("Image1"));
    img5->setProperty("DataField", QStringLiteral("5"));
    auto *caja = new QLabel(&w);
    caja->setObjectName(QStringLiteral("Picture1"));
    // This label has the same DataField as the one above and differs in this property, which is
    // enough for it to be left without a picture.
    caja->setProperty("PictureBox", true);
    caja->setProperty("DataField", QStringLiteral("5"));
    ComunI::AsignaImagenes(&w);
    EXPECT_TRUE(mismaImagen(b1->icon(), Imagenes::Lbot(12)));
    EXPECT_TRUE(mismaImagen(b2->icon(), Imagenes::Botones(12)));
    EXPECT_TRUE(b3->icon().isNull());
    EXPECT_EQ(img->pixmap().toImage(), Imagenes::ImgBtn().toImage());
    EXPECT_EQ(img5->pixmap().toImage(), Imagenes::Lbot(5).toImage());
    EXPECT_TRUE(caja->pixmap().isNull());
}

TEST(AbrirVentanas, RellenaCeros)
{
    struct Caso { const char *texto; int n; const char *esperado; };
    // Spaces around the text are dropped, zeros are added on the left and the last n characters
    // are kept: " 7 " gives 007, "1234" loses its first digit, and a width of 0 gives an empty
    // text.
    for (const Caso c : {Caso{" 7 ", 3, "007"}, Caso{"1234", 3, "234"}, Caso{"", 3, "000"}, Caso{"12", 0, ""}})
        EXPECT_EQ(ComunI::RellenaCeros(QString::fromUtf8(c.texto), c.n), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(VentanaActual, LaVentanaDeProgresoSeSaltaSiHayOtraDelante)
{
    QWidget f303;
    f303.setObjectName(QStringLiteral("Frm303"));
    Ventanas::Carga(&f303);
    // The progress window is loaded last, yet the editor's name is still reported. Only when no
    // other window is left does the progress window count as the current one.
    Frmprogre::Inicia();
    EXPECT_EQ(Ventanas::VentanaActual(), QStringLiteral("Frm303"));
    Ventanas::Descarga(&f303);
    EXPECT_EQ(Ventanas::VentanaActual(), QStringLiteral("Frmprogre"));
    Frmprogre::Fin();
    EXPECT_EQ(Ventanas::VentanaActual(), QString());
}

TEST(VentanaActual, LasVentanasOcultasVuelvenAVerseTrasElError)
{
    QWidget a, b;
    a.setObjectName(QStringLiteral("FrmA"));
    b.setObjectName(QStringLiteral("FrmB"));
    Ventanas::Carga(&a);
    Ventanas::Carga(&b);
    a.show();   // b was loaded but hidden
    Ventanas::OcultaTodas();
    EXPECT_FALSE(a.isVisible());
    Ventanas::MuestraTodas();
    EXPECT_TRUE(a.isVisible());
    // MuestraTodas shows the loaded windows without remembering which were visible, so b appears
    // although it was hidden before.
    EXPECT_TRUE(b.isVisible());
    Ventanas::Descarga(&a);
    Ventanas::Descarga(&b);
}

TEST(Progreso, UnaVentanaCuyoTextoCambiaHastaQueTermina)
{
    InteraccionVentanas seam;
    // Mmain::Progreso reaches the screen through this object. It is a local, so it is unset at the
    // end of the test before it is destroyed.
    estableceInteraccion(&seam);
    Mmain::Progreso(true, QStringLiteral("Generando empresa 1"));
    Frmprogre *f = Frmprogre::actual();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Progreso"));
    EXPECT_EQ(f->Label1->text(), QStringLiteral("Evolución del proceso"));
    EXPECT_EQ(f->lblmensa->text(), QStringLiteral("Generando empresa 1"));
    Mmain::Progreso(true, QStringLiteral("Generando empresa 2"), true);
    // A second call changes the text in the same window instead of opening another.
    EXPECT_EQ(Frmprogre::actual(), f);
    EXPECT_EQ(f->lblmensa->text(), QStringLiteral("Generando empresa 2"));
    Mmain::Progreso(false, QString());
    // Once progress ends there is no current window, and f must not be used any more.
    EXPECT_EQ(Frmprogre::actual(), nullptr);
    estableceInteraccion(nullptr);
}

TEST(EsperaJava, EjecutaLaOrdenYSoloMuestraCerrarAlEnviar)
{
    InteraccionVentanas seam;   // keeps the window alive while the command runs
    estableceInteraccion(&seam);
    // The first text has spaces around it on purpose: the choice to show the close button ignores
    // them, while the label shows them as given.
    for (const QString &modelo : {QStringLiteral("  Enviando modelo  "), QStringLiteral("Exportando datos a BFA Modelo 111...")}) {
        Frmjava f;
        f.Modelo = modelo;
        // Long enough for the watcher, which looks every 10 ms, to find the window before the
        // command finishes and closes it.
        f.Orden = QStringLiteral("sleep 0.3");
        bool salir = false;
        QString linea;
        alAparecer<Frmjava>([&](Frmjava *v) {
            // The window can be visible before its label is filled, so the text is awaited before
            // reading.
            espera([v] { return !v->Label1->text().isEmpty(); });
            salir = !v->CmdSalir->isHidden();
            linea = v->Label1->text();
        });
        f.exec();
        EXPECT_TRUE(f.Correcto);
        EXPECT_EQ(salir, modelo.trimmed() == QLatin1String("Enviando modelo"));
        EXPECT_EQ(linea, modelo);
    }
    estableceInteraccion(nullptr);
}

}

namespace {

// The desktop's opener answers by its exit status: 0 opened, anything else (3: no
// program for the document) not; a file that does not exist is never handed to it.
TEST(AbrirDocumentos, ElAbridorDelEscritorioDiceSiNingunProgramaPudoAbrirlo)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("modelo.pdf"));
    {
        // An empty file will do, as it only has to exist.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QByteArray path = qgetenv("PATH");
    InteraccionVentanas v;
    for (int salida : {0, 3, 4}) {
        const QString xdg = dir.filePath(QStringLiteral("xdg-open"));
        QFile f(xdg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> %1/abiertos\nexit %2\n").arg(dir.path()).arg(salida).toUtf8());
        // Closing writes the script out and releases it before it is run.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The temporary folder goes first, so its xdg-open is found before a real one, and the
        // rest of the path stays available.
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + path);
        EXPECT_EQ(v.abreDocumento(pdf), salida == 0) << salida;
        EXPECT_EQ(v.abreDocumento(QStringLiteral("https://sede.agencia.example/")), salida == 0) << salida;
        EXPECT_FALSE(v.abreDocumento(dir.filePath(QStringLiteral("no-existe.pdf")))) << salida;
        qputenv("PATH", path);
    }
    QFile abiertos(dir.filePath(QStringLiteral("abiertos")));
    ASSERT_TRUE(abiertos.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromUtf8(abiertos.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three statuses by two documents make 6 lines; had the missing file been passed on as well,
    // there would be 9.
    EXPECT_EQ(l.size(), 6);
    EXPECT_EQ(l.value(0), pdf);
    EXPECT_EQ(l.value(1), QStringLiteral("https://sede.agencia.example/"));
}

// A run's text file (Gen303.txt, ...) opens in the program's own viewer, read as
// windows-1252, and never goes to the desktop's opener (which may have no program for it).
TEST(AbrirDocumentos, UnFicheroDeTextoDeLaEjecucionSeVeEnElVisorPropio)
{
    // The capital extension also checks that text files are recognized whatever the case of their
    // name.
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("Gen303.TXT"));
    {
        QFile f(txt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes f3 and f1 are ó and ñ in windows-1252. Read as UTF-8 they would be invalid,
        // and the text looked for below would not be found.
        f.write("      5      Declaraci\xf3n con a\xf1o cerrado\r\n");
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());   // no desktop opener at all
    InteraccionVentanas v;
    EXPECT_TRUE(v.abreDocumento(txt));
    qputenv("PATH", path);
    frmVerFic *visor = nullptr;
    // abreDocumento only answers true or false, so the viewer is looked up among the loaded
    // windows.
    for (QWidget *w : Ventanas::Cargadas())
        if (auto *f = qobject_cast<frmVerFic *>(w))
            visor = f;
    ASSERT_NE(visor, nullptr);
    EXPECT_TRUE(espera([&] { return visor->isVisible(); }));
    EXPECT_TRUE(visor->Texto->toPlainText().contains(QStringLiteral("Declaración con año cerrado")))
        << visor->Texto->toPlainText().toStdString();
    EXPECT_TRUE(visor->windowTitle().contains(QStringLiteral("Gen303.TXT")));
    QPointer<frmVerFic> vivo(visor);
    visor->close();
    espera([&] { return vivo.isNull(); });
}

TEST(AbrirDocumentos, OpcionesDelDialogoDeCarpetas)
{
    // ReadOnly keeps the dialog from creating folders; with 64 it is absent, so new ones can be
    // made.
    EXPECT_EQ(InteraccionVentanas::OpcionesCarpeta(0), QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    EXPECT_EQ(InteraccionVentanas::OpcionesCarpeta(64), QFileDialog::Options(QFileDialog::ShowDirsOnly));
}

// The folder dialog (the certificate export's, every folder question) speaks Spanish.
TEST(AbrirDocumentos, ElDialogoDeCarpetasEnCastellano)
{
    InteraccionVentanas seam;
    QStringList textos;
    // Reads the labels while eligeCarpeta is blocked in the dialog. The button to the parent
    // folder is found by the name Qt gives it in its own dialog, which a native one would not
    // have.
    alAparecer<QFileDialog>([&](QFileDialog *d) {
        for (auto l : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept, QFileDialog::Reject})
            textos << d->labelText(l);
        if (QWidget *b = d->findChild<QWidget *>(QStringLiteral("toParentButton")))
            textos << b->toolTip();
        // Setting this variable to a path saves a picture of the dialog there; the checks do not
        // depend on it.
        if (const QByteArray destino = qgetenv("KARDO_CAPTURA"); !destino.isEmpty())
            d->grab().save(QString::fromLocal8Bit(destino));
        // Rejecting lets eligeCarpeta return, with an empty path because nothing was chosen.
        d->reject();
    });
    EXPECT_EQ(seam.eligeCarpeta(QStringLiteral("Seleccione el directorio de exportación"), 64, false), QString());
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Buscar en:"), QStringLiteral("Carpeta:"), QStringLiteral("Elegir"),
                                   QStringLiteral("Cancelar"), QStringLiteral("Carpeta superior")}));
}

}
