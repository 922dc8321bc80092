/*
 * Drives the main window, its MDI frame and the start-up and configuration windows of a Qt
 * tax-form program with real widgets over temporary databases and settings. The parameterised
 * fixture prepares one database engine, a settings environment and a small set of 303 returns; its
 * tests then open the window and read back the grid, the tree, the tables and the stored keys.
 * Guion plays the user: it records the texts shown and gives the answers queued with responde(),
 * so an answer has to be queued before the action that asks. Closed windows are deleted through
 * the event loop, so vacia() runs before a pointer is expected to be null. The tests outside the
 * fixture build their own environment, and several replace the start-up windows with counters to
 * learn whether the program went on.
 */
#include "app/arbol_modelos.h"
#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "registry/registro.h"
#include "models/comun/win/ventanas_comunes.h"
#include "ui/acciones_principal.h"
#include "app/win/arranque.h"
#include "app/win/fconfi2.h"
#include "app/win/frmini1.h"
#include "app/win/frmayuda.h"
#include "app/win/frmkardo.h"
#include "app/win/frmpres.h"
#include "app/win/frmselimpre.h"
#include "app/win/frmselreg.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "ui/controls/imagenes.h"
#include "platform/datosprograma.h"
#include "ui/controls/qvtool.h"
#include "entorno_app.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/tablas_programa.h"
#include "ui/ventana_prueba.h"
#include "ui/win/frmprogre.h"
#include "ui/win/interaccion_ventanas.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs the pending events and the deletions asked for with deleteLater(). processEvents() alone
// does not carry out deletions requested at this same loop level, so they are sent explicitly;
// without that, a closed window would still exist and the QPointer checks in the tests would fail.
void vacia()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // The events just processed may have closed more windows, and this second pass deletes those
    // too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Leaves no window open, so the next start builds new ones instead of finding the old instance.
// With no main window the first step is skipped, so it can be called after a test that already
// closed everything.
void cierraVentanas()
{
    if (Frmkardo *k = Frmkardo::Instancia())
        Ventanas::Marcado(k)->close();
    // The deletions caused by the first close run before the list of top-level widgets is taken,
    // so the loop does not receive widgets that are about to disappear.
    vacia();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    // A window marked to be deleted on close is still alive during the loop and goes here, before
    // the caller tears down what it was using.
    vacia();
}

// Returns stored for the fiscal year: company, NIF, period, kind, state, lock.
void creaMod303(const QString &modelos, const QString &zavoruzadi)
{
    // Emptying both tables first makes the function repeatable: a second call gives the same seven
    // rows, not fourteen.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act303"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos);
    // The values follow the column list of the INSERT below. The first five rows are year 2021 and
    // application 'C', the ones the grid is expected to show; the last two differ in one thing
    // each, the year 2020 and the application 'O', to prove that both filters work. The second row
    // is the locked and listed one with a filing code, the third carries the error mark 'S', and
    // company 12 has a quarter 2 and a month 4.
    const char *filas[] = {
        "(1, 2021, 'C', 'B00000001', 1, 1, 'T', 'G', 1500.25, 'N', 'N', '', 100, 21, 0)",
        "(1, 2021, 'C', 'B00000001', 1, 2, 'T', 'L', 800, 'N', 'S', 'ABC123', 100, 21.6, 0)",
        "(2, 2021, 'C', 'B00000002', 1, 1, 'T', 'G', 300, 'S', 'N', '', 0, 0, 0)",
        "(12, 2021, 'C', 'B00000012', 1, 2, 'T', 'G', 99.5, 'N', 'N', '', 0, 0, 0)",
        "(12, 2021, 'C', 'B00000012', 1, 4, 'M', 'G', 10, 'N', 'N', '', 0, 0, 0)",
        "(3, 2020, 'C', 'B00000003', 1, 1, 'T', 'G', 1, 'N', 'N', '', 0, 0, 0)",
        "(4, 2021, 'O', 'B00000004', 1, 1, 'T', 'G', 1, 'N', 'N', '', 0, 0, 0)",
    };
    for (const char *f : filas)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, ingre, error, "
                                          "bloqueo, csv, c2221, c2321, c51) VALUES ") + QString::fromLatin1(f), modelos);
    // The grid finds a company's name through NIF and address number, and joins the three parts:
    // 'TALLERES', 'NORTE' and 'SL' read "TALLERES NORTE SL".
    const char *dir[] = {"('B00000001', 1, 'TALLERES', 'NORTE', 'SL')", "('B00000002', 1, 'FRUTAS', 'SUR', 'SA')",
                         "('B00000012', 1, 'ASESORES', 'DOCE', 'SL')", "('B00000003', 1, 'VIEJA', 'EMPRESA', 'SL')",
                         "('B00000004', 1, 'KEX', 'EMPRESA', 'SL')"};
    // An empty connection means that only the returns are restored. The addresses are not deleted
    // above, so a caller that refills the returns in the middle of a test passes an empty string
    // to avoid inserting the names twice.
    if (zavoruzadi.isEmpty())
        return;
    for (const char *d : dir)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES ")
                               + QString::fromLatin1(d), zavoruzadi);
}

// Gives each test its own database and settings, once per engine. The engine arrives as the test
// parameter, so a test body must not assume one.
class Principal : public ::testing::TestWithParam<Motor> {
protected:
    // The order matters: the database exists before the environment is pointed at it, and the
    // tables exist before the sample rows go in. The settings choose application 'C', which is
    // what makes five of the seven sample returns visible by default.
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs over a
        // database without its tables.
        ASSERT_TRUE(CreaTablasPrograma(*db));
        creaMod303(db->conn(QStringLiteral("modelos")), db->conn(QStringLiteral("zavoruzadi")));
    }
    void TearDown() override
    {
        // Windows go first, while the database and the settings they may still read or write on
        // closing exist.
        cierraVentanas();
        // The action registry outlives a test, and the handlers some tests register capture their
        // local variables by reference. Leaving them in place would let a later test call into
        // variables that are gone.
        for (const char *n : {"ComunI.GeneraModelos", "Frm303"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        // The environment was given the database, so it is released first, the reverse of SetUp.
        e.reset();
        db.reset();
    }

    // Opens the main window inside its frame and leaves the frame in marco, so marco is usable
    // only after this call. The result can be null or short-lived when the start itself decides to
    // end, as in the single-company tests.
    Frmkardo *abre() { return AbrePrincipal(marco); }

    // Gives the texts of a column as the user reads them, top to bottom. Comparing the whole list
    // checks the number of rows, their order and their format at once.
    QStringList columna(Frmkardo *k, int col)
    {
        QStringList r;
        for (int i = 0; i < k->Filas(); ++i) r << k->TextoCelda(i, col);
        return r;
    }

    // Declared before e, so it is also destroyed after it if the members are ever released without
    // TearDown.
    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
    // A guarded pointer that turns null when the frame is deleted. EXPECT_FALSE(marco) therefore
    // proves that the frame is gone, not merely hidden.
    QPointer<Frmini1> marco;
};

// Follows the complete start through Arranque::Main instead of the abre() shortcut, and checks
// titles, status panels, tree groups and the first grid. Here the window is found through
// Instancia(), and marco is not used.
TEST_P(Principal, ArranqueMuestraArbolYElUltimoModelo)
{
    // The key holds the model shown when the program last ended; the start reads it and leaving
    // writes it. With 303 stored, the window has to open on 303 and not on the first model of the
    // tree.
    e->kardo(QStringLiteral("nmodC"), QStringLiteral("303"));
    Guion g;
    Arranque::InstalaVentanas();
    ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
    Frmkardo *k = Frmkardo::Instancia();
    ASSERT_TRUE(k);
    ASSERT_TRUE(Frmini1::Instancia());
    EXPECT_EQ(Frmini1::Instancia()->windowTitle(), QStringLiteral("Vazorare 2021"));
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Mantenimiento de impresos"));
    EXPECT_TRUE(k->Lblver->text().startsWith(QStringLiteral("Versión: ")));
    EXPECT_EQ(Frmini1::Instancia()->Panel(2)->text(), QStringLiteral("Ejercicio: 2021"));
    EXPECT_EQ(Frmini1::Instancia()->Panel(4)->text(), QStringLiteral("Origen: Contabilidad"));
    EXPECT_EQ(Frmini1::Instancia()->Panel(5)->text(), QStringLiteral("Usuario: 000 - Usuario"));
    QStringList grupos;
    for (int i = 0; i < k->Tree->topLevelItemCount(); ++i) grupos << k->Tree->topLevelItem(i)->text(0);
    EXPECT_EQ(grupos, (QStringList{QStringLiteral("Irpf"), QStringLiteral("Iva"), QStringLiteral("Otros"), QStringLiteral("Anuales")}));
    EXPECT_EQ(k->ModeloSel(), QStringLiteral("303"));
    EXPECT_EQ(k->LblMod->text(), QStringLiteral("303"));
    // The update runner may have rebuilt the catalog: the sample returns again.
    creaMod303(db->conn(QStringLiteral("modelos")), QString());
    // The tables were refilled behind the window's back, so the grid is read again before its rows
    // are compared.
    k->Actualiza();
    // Company 1 quarters 1 and 2, company 2, company 12 month 4 (April comes before the second quarter's row).
    EXPECT_EQ(columna(k, 0), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("12"), QStringLiteral("12")}));
    EXPECT_EQ(columna(k, 1).first(), QStringLiteral("TALLERES NORTE SL"));
    // The period text depends on the kind of return: period 2 of kind 'T' reads "2T", while period
    // 4 of kind 'M' reads "04" with two digits and no letter.
    EXPECT_EQ(columna(k, 5), (QStringList{QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("1T"),
                                          QStringLiteral("04"), QStringLiteral("2T")}));
    // The stored 1500.25 appears with a point for the thousands and a comma for the decimals,
    // whatever the engine returns.
    EXPECT_EQ(columna(k, 6).first(), QStringLiteral("1.500,25"));
    // The state is stored as one letter and shown as a word: the second row has 'L' in list and
    // reads "Listado".
    EXPECT_EQ(columna(k, 11).at(1), QStringLiteral("Listado"));
    EXPECT_FALSE(k->GMod->isColumnHidden(15));
    EXPECT_TRUE(k->GMod->isColumnHidden(8));
}

// A session that left a model this edition refuses selected (a development-mode one
// on the 184, a 2021 one on the 390) starts on the edition's first model, without a
// word; so does one that left a model the tree does not hold.
TEST_P(Principal, ArranqueConUnModeloRechazadoEmpiezaEnElPrimero)
{
    // 184, 390 and 130 are models that this edition refuses when clicked, and "ABC" is not a model
    // of the tree at all. The four must end the same way, on 111 and without a message.
    for (const char *m : {"184", "390", "130", "ABC"}) {
        SCOPED_TRACE(m);
        e->kardo(QStringLiteral("nmodC"), QString::fromLatin1(m));
        Guion g;
        Frmkardo *k = abre();
        ASSERT_TRUE(k);
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(k->ModeloSel(), QStringLiteral("111"));
        EXPECT_EQ(k->LblMod->text(), QStringLiteral("111"));
        // The main window is reached through a single instance, so it has to go before the next
        // pass can start with another stored model.
        cierraVentanas();
    }
}

// The main window as a clerk sees it (a real display, xvfb-run, QT_QPA_PLATFORM=xcb),
// saved when KARDO_CAPTURAS names a folder: a start on the 184 a development-mode
// session left selected, and the deletion question of a 303 whose file was only written.
TEST_P(Principal, CapturasDelArranqueYDelBorrado)
{
    // The captures grab the screen, which needs a real X display; on another platform plugin, or
    // with no folder given, the test is skipped instead of failing.
    const QString carpeta = qEnvironmentVariable("KARDO_CAPTURAS");
    if (carpeta.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "sin KARDO_CAPTURAS o sin pantalla";
    e->kardo(QStringLiteral("nmodC"), QStringLiteral("184"));
    // Puts company 1's first quarter in the state that leads to this question: list 'T', no filing
    // code and not locked.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET list = 'T', csv = '', bloqueo = 'N' WHERE emp = 1 AND per = 1"),
                       db->conn(QStringLiteral("modelos")));
    // This test wants the real message windows on the screen, so it installs the interaction that
    // shows them where the others use a Guion that only records.
    VentanasComunes::Instala();
    InteraccionVentanas ventanas;
    estableceInteraccion(&ventanas);
    Frmkardo *k = AbrePrincipal(marco, QSize(1400, 900));
    ASSERT_TRUE(k);
    // Twenty turns of 20 ms give the display about 0.4 seconds to place and paint the window; a
    // grab taken at once could catch it half drawn.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    const auto pantalla = [&](const QString &nombre) {
        // Window 0 stands for the whole screen, so a dialog in front of the main window comes out
        // in the same picture.
        QGuiApplication::primaryScreen()->grabWindow(0).save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
    };
    pantalla(QStringLiteral("principal_arranque_tras_184"));
    EXPECT_EQ(k->LblMod->text(), QStringLiteral("111"));
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    k->GMod->setCurrentIndex(k->GMod->modelo()->index(0, 0));
    QString pregunta;
    // BorraFila() waits inside the question's own event loop, so nothing after it runs until the
    // question closes. The timer is set beforehand and fires within that loop: it takes the
    // picture, copies the label texts and closes the dialog. If no modal window has appeared,
    // pregunta stays empty and the check below fails.
    QTimer::singleShot(500, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            pantalla(QStringLiteral("principal_borrar_fichero_generado"));
            for (QLabel *l : w->findChildren<QLabel *>())
                pregunta += l->text();
            w->close();
        }
    });
    k->BorraFila();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("su fichero para la AEAT ya está generado"))) << pregunta.toStdString();
    // The interaction object is a local of this test, so the global pointer to it is cleared
    // before it goes out of scope.
    estableceInteraccion(nullptr);
}

// Walks over the sample rows and checks how the buttons, the row marks and the popup menu follow
// the current row. With the default order, row 0 is company 1's first quarter, row 1 its locked
// second quarter and row 2 company 2 with the error mark.
TEST_P(Principal, GridDeCadaModeloYMarcas)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->ModeloSel(), QStringLiteral("111"));   // no stored model
    EXPECT_EQ(k->Filas(), 0);                          // mod111 does not exist yet: empty, no error window
    EXPECT_FALSE(k->Boton(4)->isEnabled());
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    ASSERT_EQ(k->Filas(), 5);
    // 21 % of 100 is 21: 21.60 is more than half a euro off, so the second row reads "B".
    k->PonFilaActual(1);
    // The table stores 'N' in error for this row, so the "B" does not come from there: it results
    // from comparing the base of 100 in c2221 with the 21.6 in c2321, a difference of 0.6 against
    // the expected 21.
    EXPECT_EQ(k->Campo(QStringLiteral("error")).aTexto(), QStringLiteral("B"));
    EXPECT_FALSE(k->Boton(4)->isEnabled());          // locked row
    EXPECT_FALSE(k->CmdBloquear->isEnabled());
    k->PonFilaActual(2);
    // Row 2 is not locked, so the button that was disabled with an empty grid and on the locked
    // row is available again.
    EXPECT_TRUE(k->Boton(4)->isEnabled());
    // The third sample row has 'S' in error, and the grid explains that mark in its tooltip while
    // the row is current.
    EXPECT_EQ(k->GMod->toolTip(),
              QStringLiteral("Se han añadido borrado o modificado apuntes en los libros de iva tras la generacion del modelo"));
    // Popup: state change only on "G" rows, Pdf only with a filing code.
    QMenu *m = k->PreparaEmergente();
    ASSERT_TRUE(m);
    // Row 2 has state 'G', an error mark and no filing code, so the state change and the error
    // entry are visible and the Pdf entry is disabled.
    EXPECT_TRUE(k->Menu(QStringLiteral("mnuCambEstLis"))->isVisible());
    EXPECT_TRUE(k->Menu(QStringLiteral("mnuerrMod"))->isVisible());
    EXPECT_FALSE(k->Menu(QStringLiteral("mnuPdf"))->isEnabled());
    k->PonFilaActual(1);
    // The menu's entries are worked out for the current row at the moment of the call, so it has
    // to be prepared again after moving; otherwise it would keep the state of row 2.
    k->PreparaEmergente();
    EXPECT_FALSE(k->Menu(QStringLiteral("mnuCambEstLis"))->isVisible());
    // Row 1 reverses the previous case: its state is 'L', which hides the state change, its code
    // 'ABC123' enables the Pdf, and being locked it has mnubore disabled.
    EXPECT_TRUE(k->Menu(QStringLiteral("mnuPdf"))->isEnabled());
    EXPECT_FALSE(k->Menu(QStringLiteral("mnubore"))->isEnabled());
    // Sorting by name: ascending, then descending.
    k->CabeceraClick(1);
    EXPECT_EQ(columna(k, 1).first(), QStringLiteral("ASESORES DOCE SL"));
    // A second click on the same header turns the order round. The names are ASESORES, FRUTAS and
    // TALLERES, so the first cell goes from the first of them to the last.
    k->CabeceraClick(1);
    EXPECT_EQ(columna(k, 1).first(), QStringLiteral("TALLERES NORTE SL"));
}

// Checks that the change of state reaches exactly one return. Company 12 has two returns of
// different kind in the year, and only the current row's may change, in the table and in the grid.
TEST_P(Principal, CambioAListadoSoloDeEsePeriodoYClase)
{
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    k->PonFilaActual(4);   // company 12, quarter 2
    Guion g;
    // MarcaListado() asks before it writes, so the answer is queued first.
    g.responde(ComunI::vbYes);
    k->MarcaListado();
    EXPECT_EQ(g.textos().value(0), QStringLiteral("¿ Está seguro de cambiar el estado del modelo 303 del Trimestre 2 a Listado ?"));
    Recordset rs;
    // Ordering by per makes the quarter 2 the first record and the month 4 the second, which is
    // what the two checks below rely on.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, list FROM mod303 WHERE emp = 12 ORDER BY per"), 0,
                   Mmain::Valores().ConnModelos);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("list")].aTexto(), QStringLiteral("L"));
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("list")].aTexto(), QStringLiteral("G"));
    // The grid shows the new state without the test asking for a reload, and the neighbouring row
    // of the same company keeps the old one.
    EXPECT_EQ(k->TextoCelda(4, 11), QStringLiteral("Listado"));
    EXPECT_EQ(k->TextoCelda(3, 11), QStringLiteral("Generado"));
    // "No" changes nothing.
    k->PonFilaActual(0);
    // Refusing the question must leave row 0 as it was, so its text is still "Generado".
    g.responde(ComunI::vbNo);
    k->MarcaListado();
    EXPECT_EQ(k->TextoCelda(0, 11), QStringLiteral("Generado"));
}

// The month of the same number is another return: it keeps its state.
TEST_P(Principal, CambioAListadoNoTocaElMesDelMismoNumero)
{
    // Adds a month 2 for company 12, which already has a quarter 2. The two rows agree in company,
    // year, application and period and differ in mensu ('M' against 'T'), so an update that left
    // out the kind would change both.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, ingre, error, "
                                      "bloqueo, csv, c2221, c2321, c51) VALUES "
                                      "(12, 2021, 'C', 'B00000012', 1, 2, 'M', 'G', 5, 'N', 'N', '', 0, 0, 0)"),
                       db->conn(QStringLiteral("modelos")));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    // The extra row moves the positions of the default order, so the quarter is looked up by its
    // fields instead of by a fixed index.
    int fila = -1;
    for (int i = 0; i < k->Filas() && fila < 0; ++i) {
        // Campo() reads the current row, hence the move before each comparison. The loop stops as
        // soon as fila is set, which leaves the found row current for MarcaListado().
        k->PonFilaActual(i);
        if (k->Campo(QStringLiteral("cod")).aTexto() == QLatin1String("12") && k->Campo(QStringLiteral("per")).aTexto() == QLatin1String("2")
            && k->Campo(QStringLiteral("mensu")).aTexto() == QLatin1String("T"))
            fila = i;
    }
    ASSERT_GE(fila, 0);
    Guion g;
    g.responde(ComunI::vbYes);
    k->MarcaListado();
    Recordset rs;
    // 'M' sorts before 'T', so the first record is the untouched month and the second the quarter
    // that was changed.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT mensu, list FROM mod303 WHERE emp = 12 AND per = 2 ORDER BY mensu"), 0,
                   Mmain::Valores().ConnModelos);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("mensu")].aTexto(), QStringLiteral("M"));
    EXPECT_EQ(rs[QStringLiteral("list")].aTexto(), QStringLiteral("G"));
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("list")].aTexto(), QStringLiteral("L"));
}

// Permissions are denials kept per user, company and application: a row with deneg 1 hides that
// company's returns from that user, and a company without such a row stays visible.
TEST_P(Principal, UsuarioSinPermisoNoVeLaEmpresa)
{
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("017"));
    e->kardo(QStringLiteral("NomUsu"), QStringLiteral("Marta"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('2', '017', 'C', 'G', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    // A denial for another user. If the filter ignored the user, company 1 would disappear from
    // the expected list as well.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('1', '099', 'C', 'G', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    // Of the five rows of 2021, company 2's single one is missing and the other four keep their
    // order.
    EXPECT_EQ(columna(k, 0), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12")}));
}

// In the 2021 edition some models of the tree are refused on clicking, with one of two messages.
// The refusal must leave the selection, the label and the grid on the 303 opened before.
TEST_P(Principal, Kardo21RechazaLosModelosDelAnioYMensuales)
{
    Guion g;
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    // The row count is taken before the refused clicks, to show later that the grid was neither
    // emptied nor loaded with another model.
    const int filas = k->Filas();
    const QString noAno = QStringLiteral(" No está disponible en el año: 2021");
    for (const char *m : {"390", "347", "193", "190", "180", "184", "130", "202"}) {
        // Clearing the recorded texts on each pass makes the size check below mean one message for
        // this model, not one more than before.
        g.limpia();
        const QString modelo = QString::fromLatin1(m);
        k->NodoClick(k->Nodo(QStringLiteral("m") + modelo));
        ASSERT_EQ(g.textos().size(), 1) << m;
        // EsAnual() decides which text is due. For 390 the parts join as "El modelo 390 No está
        // disponible en el año: 2021", the space coming from the start of noAno; a model that is
        // not annual gets the sentence about monthly models.
        const QString esperado = ArbolModelos::EsAnual(modelo)
                                     ? QStringLiteral("El modelo ") + modelo + noAno
                                     : QStringLiteral("Opción no disponible en la versión de modelos mensuales");
        EXPECT_EQ(g.textos().first(), esperado);
        EXPECT_EQ(k->ModeloSel(), QStringLiteral("303"));
        EXPECT_EQ(k->LblMod->text(), QStringLiteral("303"));
        EXPECT_EQ(k->Filas(), filas);
    }
    // Clicking a group changes nothing.
    g.limpia();
    // A top-level item is a group such as "Irpf", not a model, so the click neither warns nor
    // changes the selection.
    k->NodoClick(k->Tree->topLevelItem(0));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(k->ModeloSel(), QStringLiteral("303"));
}

// In the 2020 edition no model of the tree is refused, for either application. The test clicks
// each child of each group and expects the selection and the label to follow every time.
TEST_P(Principal, Kardo20OfreceTodosLosModelos)
{
    Edition::establece(Edition(2020));
    // Moves the 2021 sample to the year of this edition. Application 'C' then has the five moved
    // rows plus company 3's, already in 2020, which makes six; application 'O' has company 4's row
    // alone, which makes one. Those are the two counts checked after the walk.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET ano = 2020 WHERE ano = 2021"), db->conn(QStringLiteral("modelos")));
    for (const char *apli : {"C", "O"}) {
        e->kardo(QStringLiteral("Apli"), QString::fromLatin1(apli));
        Guion g;
        Frmkardo *k = abre();
        for (int i = 0; i < k->Tree->topLevelItemCount(); ++i)
            for (int j = 0; j < k->Tree->topLevelItem(i)->childCount(); ++j) {
                QTreeWidgetItem *n = k->Tree->topLevelItem(i)->child(j);
                k->NodoClick(n);
                EXPECT_EQ(k->ModeloSel(), n->text(0)) << apli;
                EXPECT_EQ(k->LblMod->text(), n->text(0));
                EXPECT_EQ(k->Boton(8)->text().trimmed(), QStringLiteral("Consulta"));
            }
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        k->NodoClick(k->Nodo(QStringLiteral("m303")));
        EXPECT_EQ(k->Filas(), QString::fromLatin1(apli) == QLatin1String("C") ? 6 : 1);
        // The application is read when the window opens, so the window is closed before the loop
        // changes the key.
        cierraVentanas();
    }
}

// Start with one company handed over in the settings: the window has the return generated, shows
// only that return, opens its editor, and ends the program when the editor gives way to it again.
// The keys set here are the hand-over, and the last checks require them to be consumed.
TEST_P(Principal, UnaEmpresaAbreSuDeclaracionYTerminaAlVolver)
{
    e->kardo(QStringLiteral("EmpO"), QStringLiteral("12"));
    e->kardo(QStringLiteral("NModLibO"), QStringLiteral("303"));
    e->kardo(QStringLiteral("EstadoO"), QStringLiteral("P"));
    e->kardo(QStringLiteral("PerO"), QStringLiteral("2"));
    e->kardo(QStringLiteral("EsMensu"), QStringLiteral("T"));
    e->kardo(QStringLiteral("EmpNom"), QStringLiteral("ASESORES DOCE SL"));
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("005"));
    // The two handlers only keep the parameters they receive, so the test sees what the window
    // asks for without generating a return or opening an editor. They capture these variables by
    // reference, and TearDown removes them from the registry.
    QVariantMap generado, abierto;
    AccionesPrincipal::Registra(QStringLiteral("ComunI.GeneraModelos"), [&](const QVariantMap &p) {
        generado = p;
        return QVariant();
    });
    AccionesPrincipal::Registra(QStringLiteral("Frm303"), [&](const QVariantMap &p) {
        abierto = p;
        return QVariant();
    });
    Guion g;
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    // One company is passed as a range with equal ends, from 12 to 12.
    EXPECT_EQ(generado.value(QStringLiteral("DesdeEmp")).toInt(), 12);
    EXPECT_EQ(generado.value(QStringLiteral("HastaEmp")).toInt(), 12);
    EXPECT_EQ(generado.value(QStringLiteral("Periodo")).toInt(), 2);
    EXPECT_TRUE(generado.value(QStringLiteral("DesdeUnaEmpresa")).toBool());
    EXPECT_EQ(generado.value(QStringLiteral("Modelo")).toString(), QStringLiteral("303"));
    // Only the handed-over company, period and kind.
    ASSERT_EQ(k->Filas(), 1);
    EXPECT_EQ(abierto.value(QStringLiteral("Emp")).toInt(), 12);
    EXPECT_EQ(abierto.value(QStringLiteral("Tri")).toInt(), 2);
    EXPECT_EQ(abierto.value(QStringLiteral("Mensu303")).toString(), QStringLiteral("T"));
    EXPECT_TRUE(g.textos().isEmpty());
    // The editor closes: the main window is active again and the run ends.
    k->Activacion(true);
    vacia();
    EXPECT_FALSE(Frmkardo::Instancia());
    EXPECT_FALSE(marco);
    // If these keys stayed in the settings, the next ordinary start would be taken for another
    // single-company one.
    for (const char *c : {"NModLibO", "PerO", "EmpO", "EmpNom", "CodUsu"})
        EXPECT_TRUE(e->leeKardo(QString::fromLatin1(c)).isEmpty()) << c;
    // EstadoO is not emptied like the others: it goes from the "P" set above back to "G".
    EXPECT_EQ(e->leeKardo(QStringLiteral("EstadoO")), QStringLiteral("G"));
}

TEST_P(Principal, UnaEmpresaSinDeclaracionOConModeloRechazadoTermina)
{
    // Two ways for a single-company start to have nothing to open: 349 has no return for company
    // 12, and 390 is refused by this edition. Both give their message and end.
    struct Caso { const char *modelo; const char *mensaje; };
    const Caso casos[] = {{"349", "El Modelo no se ha generado"},
                          {"390", "El modelo 390 No está disponible en el año: 2021"}};
    for (const Caso &c : casos) {
        e->kardo(QStringLiteral("EmpO"), QStringLiteral("12"));
        e->kardo(QStringLiteral("NModLibO"), QString::fromLatin1(c.modelo));
        e->kardo(QStringLiteral("EstadoO"), QStringLiteral("G"));
        Guion g;
        // The result is not used, because the window closes itself during the start; vacia() then
        // completes its deletion.
        abre();
        vacia();
        // The expected texts carry accents in this UTF-8 source, so they are converted with
        // fromUtf8; fromLatin1 would turn each accented letter into two.
        EXPECT_TRUE(g.contiene(QString::fromUtf8(c.mensaje))) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(Frmkardo::Instancia());
        EXPECT_FALSE(marco);
        // The hand-over is cleared on this path too, so the failed start is not repeated the next
        // time.
        EXPECT_TRUE(e->leeKardo(QStringLiteral("EmpO")).isEmpty());
    }
}

// Leaving through the menu writes the model on display (349 here) as the one to open next, and
// clears the hand-over keys even though this was not a single-company start.
TEST_P(Principal, SalirEscribeElModeloMostradoYLasClaves)
{
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("005"));
    e->kardo(QStringLiteral("PerO"), QStringLiteral("3"));
    e->kardo(QStringLiteral("EmpNom"), QStringLiteral("X"));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m349")));
    Guion g;
    // This case leaves with the focus on the tree; the mouse test below covers the focus on the
    // grid.
    k->Tree->setFocus();
    k->Menu(QStringLiteral("Salir"))->trigger();
    vacia();
    EXPECT_FALSE(Frmkardo::Instancia());
    EXPECT_FALSE(marco);
    EXPECT_EQ(e->leeKardo(QStringLiteral("nmodC")), QStringLiteral("349"));
    for (const char *c : {"NModLibO", "PerO", "EmpO", "EmpNom", "CodUsu"})
        EXPECT_TRUE(e->leeKardo(QString::fromLatin1(c)).isEmpty()) << c;
    EXPECT_EQ(e->leeKardo(QStringLiteral("EstadoO")), QStringLiteral("G"));
}

// "Salir" chosen with the mouse leaves at once, also with the focus on the grid, as
// the program starts: the toolbar button takes the press and release of a pointer
// that rested on it before the window came (no move, no enter), and the menu item.
TEST_P(Principal, SalirConElRatonSaleALaPrimeraConElFocoEnLaRejilla)
{
    for (const char *como : {"botón", "menú"}) {
        SCOPED_TRACE(como);
        Frmkardo *k = abre();
        ASSERT_TRUE(k);
        // A second guarded pointer, because k itself would keep its value after the window is
        // deleted.
        QPointer<Frmkardo> vivo(k);
        marco->activateWindow();
        // hasFocus() is true only in the active window, so the test waits for the activation
        // before it puts the focus on the grid.
        ASSERT_TRUE(QTest::qWaitForWindowActive(marco));
        k->GMod->setFocus();
        vacia();
        ASSERT_TRUE(k->GMod->hasFocus());
        Guion g;
        // como is a plain character pointer; building a std::string makes this compare the
        // contents and not the addresses.
        if (como == std::string("botón")) {
            // Finds the button the toolbar created for the action, so that real mouse events can
            // be sent to it; triggering the action would not go through the press and release
            // under test.
            QWidget *b = k->Tool1->widgetForAction(k->Boton(13));
            ASSERT_TRUE(b);
            QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
            QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
        } else {
            k->Menu(QStringLiteral("Salir"))->trigger();
        }
        vacia();
        // Choosing "Salir" is a clear request, so it leaves without a question, unlike Esc in the
        // tree.
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(vivo);
        EXPECT_FALSE(marco);
        // No model was stored or chosen, so the value written is the first model, 111.
        EXPECT_EQ(e->leeKardo(QStringLiteral("nmodC")), QStringLiteral("111"));
        cierraVentanas();
    }
}

TEST_P(Principal, AccionSinInstalarLoDice)
{
    Guion g;
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    // No handler for the generation is registered in this test, so the button has to name the
    // missing action instead of doing nothing.
    k->Boton(2)->trigger();
    EXPECT_TRUE(g.contiene(QStringLiteral("Opción pendiente de instalar: ComunI.GeneraModelos")));
    g.limpia();
    // An editor not installed says so.
    AccionesPrincipal::Quita(QStringLiteral("Frm303"));
    k->AbreModelo();
    EXPECT_EQ(g.textos().value(0), QStringLiteral("Opción pendiente de instalar: Frm303"));
}

// "Modificar" and a double click on a 303 row open the 303 editor on the row's company and period.
TEST_P(Principal, ModificarYDobleClicAbrenElEditorDelModelo303)
{
    // Installs the program's own editors in the action registry, in contrast to the recording
    // handlers used above.
    RegistroModelos::RegistraVentanasTodos();
    Guion g;
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    ASSERT_GT(k->Filas(), 0);
    // Looks the editor up by object name among the loaded windows and gives null when it is not
    // open. It is evaluated again on each call, so the same lambda proves the opening and the
    // closing. The cast on the last return gives both returns the same type, which the lambda's
    // deduction requires.
    const auto editor = [] {
        for (QWidget *w : Ventanas::Cargadas())
            if (w->objectName() == QLatin1String("Frm303"))
                return w;
        return static_cast<QWidget *>(nullptr);
    };
    // Company and period are taken from the current row before the editor opens, to compare them
    // with what the editor shows.
    const QString emp = k->Campo(QStringLiteral("cod")).aTexto();
    const QString per = k->Campo(QStringLiteral("per")).aTexto();
    k->Boton(3)->trigger();
    vacia();
    QWidget *f = editor();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("Txtemp"))->text(), emp);
    EXPECT_EQ(f->findChild<QLineEdit *>(QStringLiteral("Txtper"))->text(), per);
    f->close();
    vacia();
    EXPECT_FALSE(editor());
    const QModelIndex i = k->GMod->model()->index(0, 1);
    k->GMod->setCurrentIndex(i);
    // The signal is emitted directly with the index of row 0, which avoids depending on the
    // position and the timing of a real double click.
    Q_EMIT k->GMod->doubleClicked(i);
    vacia();
    ASSERT_TRUE(editor());
    editor()->close();
    vacia();
    EXPECT_FALSE(g.contiene(QStringLiteral("Opción pendiente de instalar: Frm303")));
}

// The close question of the frame: "No" keeps every window and writes nothing;
// "Sí" closes them all and clears the handed-over user.
TEST_P(Principal, CancelarLaPreguntaDeCierreLoDejaTodoComoEstaba)
{
    // Serves as a witness: the key is cleared when the program really ends, so it tells a
    // cancelled close from a completed one.
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("123"));
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    QPointer<Frmkardo> vivo(k);
    k->mnupres_Click();
    vacia();
    // Guarded too, so the same pointer can show that the presenter window survives the "No" and is
    // deleted after the "Sí".
    QPointer<QWidget> pres;
    for (QWidget *w : Ventanas::Cargadas())
        if (w->objectName() == QLatin1String("FrmPres")) pres = w;
    ASSERT_TRUE(pres);
    Guion g;
    g.responde(ComunI::vbNo);
    marco->close();
    vacia();
    ASSERT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea cerrar la aplicación?")});
    EXPECT_EQ(g.mostrados().first().codigo, 68);
    EXPECT_TRUE(marco && marco->isVisible());
    EXPECT_TRUE(vivo && vivo->isVisible());
    EXPECT_TRUE(pres && pres->isVisible());
    // The frame, the main window and the presenter window: nothing was closed before the question
    // was answered.
    EXPECT_EQ(Ventanas::Cargadas().size(), 3);
    EXPECT_EQ(e->leeKardo(QStringLiteral("CodUsu")), QStringLiteral("123"));

    g.responde(ComunI::vbYes);
    // The first refusal must not leave the frame in a state that ignores closing: the same call
    // asks again and this time goes through.
    marco->close();
    vacia();
    EXPECT_FALSE(marco);
    EXPECT_FALSE(vivo);
    EXPECT_FALSE(pres);
    EXPECT_TRUE(e->leeKardo(QStringLiteral("CodUsu")).isEmpty());
}

// "Repetir todas las actualizaciones": the catalog-update procedures of the installed
// scripts folder, re-created and run, the general one and then one per year from 2009
// to the fiscal year (a year without its script is skipped); then the closing message.
TEST_P(Principal, RepetirTodasLasActualizacionesPorAnios)
{
    abre();
    // A temporary folder takes the place of the installed program, so the test decides which
    // scripts exist and leaves nothing behind.
    QTemporaryDir instalados;
    const QString scrips = instalados.filePath(QStringLiteral("scripsI"));
    ASSERT_TRUE(QDir().mkpath(scrips));
    // The assertion inside returns from the lambda only, which is possible because it returns
    // nothing; the test records the failure.
    auto escribe = [&](const QString &nombre, const QString &texto) {
        QFile f(QDir(scrips).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    };
    const QString modelos = Mmain::Valores().ConnModelos;
    for (const char *t : {"repara_base", "repara15", "repara21"})
        ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(t), modelos);
    // From here the program looks for its scripts in the temporary folder, until the empty value
    // set near the end undoes it.
    DatosPrograma::EstableceCarpeta(instalados.path());
    for (int edicion : {2021, 2020}) {
        // The tables are dropped on every pass; otherwise those created for 2021 would still be
        // there in the 2020 pass and prove nothing.
        for (const char *t : {"repara_base", "repara15", "repara21"})
            ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS ") + QString::fromLatin1(t), modelos);
        escribe(QStringLiteral("ActBdModelos.sql"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS repara_base (n INTEGER); INSERT INTO repara_base VALUES (1)"));
        escribe(QStringLiteral("ActBdModelos15.sql"), QStringLiteral("CREATE TABLE IF NOT EXISTS repara15 (n INTEGER)"));
        escribe(QStringLiteral("ActBdModelos21.sql"), QStringLiteral("CREATE TABLE IF NOT EXISTS repara21 (n INTEGER)"));
        Edition::establece(Edition(edicion));
        Guion g;
        marco->RepetirActualizaciones();
        // Put back right after the run, so the edition under test affects only the update itself.
        Edition::establece(Edition(2021));
        QStringList anios;
        for (const QString &p : g.progresos)
            if (p.startsWith(QStringLiteral("Actualizando año "))) anios << p;
        ASSERT_FALSE(g.progresos.isEmpty());
        EXPECT_EQ(g.progresos.first(), QStringLiteral("Preparando actualizaciones"));
        // One progress text per year, both ends included: 2021 - 2009 + 1 = 13 for the first pass
        // and 12 for the second. Years without a script are announced as well, since only three
        // scripts exist.
        ASSERT_EQ(anios.size(), edicion - 2009 + 1) << edicion;
        EXPECT_EQ(anios.first(), QStringLiteral("Actualizando año 2009 ..."));
        EXPECT_EQ(anios.last(), QStringLiteral("Actualizando año %1 ...").arg(edicion));
        // The complete list is compared, so a year without its script may not add a warning of its
        // own.
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de actualización terminado")}) << edicion;
        EXPECT_EQ(g.errores(), 0);
        EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("repara_base"), QStringLiteral("n"), modelos));
        EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("repara15"), QStringLiteral("n"), modelos));
        // The 2021 script runs only in the 2021 edition.
        EXPECT_EQ(ModSQL::ExisteTabla(QStringLiteral("repara21"), QStringLiteral("n"), modelos), edicion == 2021);
        // The script is stored as a procedure before it runs, so its name has to be registered on
        // the connection after the update.
        EXPECT_TRUE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPActBdModelos15")));
    }
    // No scripts at all: the texts and the closing message, nothing else.
    for (const QString &f : QDir(scrips).entryList(QDir::Files))
        QFile::remove(QDir(scrips).filePath(f));
    // Dropping the table first makes its absence at the end show that nothing was run from the
    // emptied folder.
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE IF EXISTS repara15"), modelos);
    Guion g;
    marco->RepetirActualizaciones();
    DatosPrograma::EstableceCarpeta(QString());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso de actualización terminado")});
    EXPECT_EQ(g.progresos.first(), QStringLiteral("Preparando actualizaciones"));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("repara15"), QStringLiteral("n"), modelos));
}

// The frame's help button shows the program's help in the help window, and is
// usable again once that window closes.
TEST_P(Principal, ElBotonDeAyudaMuestraLaAyudaYVuelveAEstarDisponible)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    Arranque::InstalaVentanas();
    QString documento;
    bool botonGris = false;
    // The callback is registered before the click because the help window is expected to have
    // opened and closed by the time the click returns. It reads the document and the button's
    // state while the window is open, and then closes it with the window's own button.
    alAparecer<FrmAyuda>([&](FrmAyuda *w) {
        documento = w->WebBrowser1->source().toLocalFile();
        botonGris = !marco->Boton(13)->isEnabled();
        w->CmdSal->click();
    });
    marco->Toolbar1_ButtonClick(13);
    EXPECT_EQ(documento, QDir(DatosPrograma::Carpeta()).filePath(QStringLiteral("ayuda/ayuda.html")));
    // While the help is open its button is disabled, which keeps a second click from opening it
    // again; the next check shows that closing restores it.
    EXPECT_TRUE(botonGris);
    EXPECT_TRUE(marco->Boton(13)->isEnabled());
}

// "Imprimir" on 111 with no program to open the agency's form: said, with its address.
TEST_P(Principal, ImprimirSinNavegadorLoDiceConLaDireccion)
{
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m111")));
    Guion g;
    // The sample has no 111 returns, yet the button is enabled: for this model it opens the
    // agency's form and needs no row.
    ASSERT_TRUE(k->Boton(5)->isEnabled());
    k->Boton(5)->trigger();
    ASSERT_EQ(g.textos().size(), 1);
    EXPECT_EQ(g.textos().first(), QStringLiteral("Ningún programa de este equipo ha podido abrir el documento:\n"
                                                 "https://sede.agenciatributaria.gob.es/wlpl/OV17-M111/index.zul"));
}

// The configuration, presenter and printer windows open at their own size over the
// maximised main window, with the program's icon, and closing them with their own
// "Salir" takes their sub-window away: the main window is active again and the
// frame's button that opened them is enabled.
TEST_P(Principal, VentanasPequenasSeCierranConSuBotonYVuelveElPrincipal)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    QMdiArea *area = marco->Area();
    // Inside the MDI area each window is wrapped in a sub-window, which is the window's parent.
    // This one is kept to compare with what remains after each of the others closes.
    QMdiSubWindow *principal = qobject_cast<QMdiSubWindow *>(k->parentWidget());
    ASSERT_TRUE(principal);
    marco->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(marco));
    // The number is the frame button that opens the window; 0 means that it is opened from the
    // main window's menu, so the button checks do not apply to it.
    const struct { const char *ventana; int boton; } casos[] = {
        {"FrmPres", 2}, {"FrmSelImpre", 10}, {"FConfi2", 0},
    };
    for (const auto &c : casos) {
        if (c.boton)
            marco->Toolbar1_ButtonClick(c.boton);
        else
            k->Menu(QStringLiteral("mnuconf"))->trigger();
        vacia();
        QWidget *w = nullptr;
        // Searches by the object name of the inner widget, since the list holds the wrappers.
        for (QMdiSubWindow *s : area->subWindowList())
            if (s->widget() && s->widget()->objectName() == QLatin1String(c.ventana)) w = s->widget();
        ASSERT_TRUE(w) << c.ventana;
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        EXPECT_FALSE(sub->isMaximized()) << c.ventana;
        EXPECT_LT(sub->width(), area->width()) << c.ventana;
        // QIcon has no equality operator; equal cache keys show that both icons share the same
        // contents.
        EXPECT_EQ(sub->windowIcon().cacheKey(), Imagenes::Programa().cacheKey()) << c.ventana;
        if (c.boton) {
            EXPECT_FALSE(marco->Boton(c.boton)->isEnabled()) << c.ventana;
        }
        // Closing goes through the window's own toolbar and not through close(), because the point
        // is that this button also removes the wrapper.
        w->findChild<Qvtool *>()->boton(Qvtool::Cerrar)->click();
        vacia();
        // Comparing the whole list would reveal an empty wrapper left in the area, which a look at
        // the inner window would miss.
        EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow *>{principal}) << c.ventana;
        EXPECT_EQ(area->activeSubWindow(), principal) << c.ventana;
        EXPECT_TRUE(k->isEnabled()) << c.ventana;
        if (c.boton) {
            EXPECT_TRUE(marco->Boton(c.boton)->isEnabled()) << c.ventana;
        }
    }
}

// Esc that closes an open menu or a dialog closes only that: its release, which
// lands in the main window, does not end the program. Esc pressed in the window does.
TEST_P(Principal, EscEnUnMenuODialogoNoCierraElPrograma)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    QPointer<Frmkardo> vivo(k);
    k->Tree->setFocus();
    // Both submenus are opened with popup(), which returns at once, so the test can send the key
    // events itself.
    for (const char *nombre : {"mnuLis", "mnumodpen"}) {
        QMenu *m = k->Menu(QString::fromLatin1(nombre))->menu();
        ASSERT_TRUE(m) << nombre;
        m->popup(k->mapToGlobal(QPoint(20, 20)));
        vacia();
        // Press and release are sent apart on purpose. The press closes the menu, and by the time
        // the key goes up the main window has the focus again, so the release lands in the tree
        // without a press of its own. It must not count as an Esc typed there.
        QTest::keyPress(m, Qt::Key_Escape);
        vacia();
        EXPECT_FALSE(m->isVisible()) << nombre;
        QTest::keyRelease(k->Tree, Qt::Key_Escape);
        vacia();
        ASSERT_TRUE(vivo) << nombre;
        EXPECT_TRUE(marco && marco->isVisible()) << nombre;
    }
    // A dialog closed by Esc over the main window.
    auto *d = new QDialog(marco);
    // The dialog is deleted after closing, in the vacia() below, so the test does not have to free
    // it.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    QTest::keyPress(d, Qt::Key_Escape);
    // The same situation with a dialog, this time with the stray release arriving at the grid.
    QTest::keyRelease(k->GMod, Qt::Key_Escape);
    vacia();
    ASSERT_TRUE(vivo);
    EXPECT_TRUE(marco && marco->isVisible());
    // Esc in the grid goes to the tree; Esc in the tree asks before leaving: "No" stays.
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    marco->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(marco));
    vacia();
    Guion g;
    g.responde(ComunI::vbNo);
    k->GMod->setFocus();
    ASSERT_TRUE(k->GMod->hasFocus());
    // keyClick sends press and release to the same widget, as a user typing Esc there would. In
    // the grid it only moves the focus to the tree and asks nothing, so leaving from the grid
    // takes a second Esc.
    QTest::keyClick(k->GMod, Qt::Key_Escape);
    vacia();
    EXPECT_TRUE(k->Tree->hasFocus());
    EXPECT_TRUE(g.textos().isEmpty());
    QTest::keyClick(k->Tree, Qt::Key_Escape);
    vacia();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea salir del programa?")});
    ASSERT_TRUE(vivo);
    EXPECT_TRUE(marco && marco->isVisible());
    // "Sí" leaves.
    g.limpia();
    g.responde(ComunI::vbYes);
    // The queued "Sí" answers the same question that was refused above, and now both the window
    // and the frame are deleted.
    QTest::keyClick(k->Tree, Qt::Key_Escape);
    vacia();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea salir del programa?")});
    EXPECT_FALSE(vivo);
    EXPECT_FALSE(marco);
}

// A model this edition refuses: its message, and the tree's mark goes back to the
// model the grid still shows (or to none when none was shown yet).
TEST_P(Principal, ModeloRechazadoDevuelveLaMarcaDelArbol)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k);
    QTreeWidgetItem *m303 = k->Nodo(QStringLiteral("m303")), *m390 = k->Nodo(QStringLiteral("m390"));
    ASSERT_TRUE(m303 && m390);
    // The test makes sense only while this edition refuses 390, so that is confirmed first instead
    // of letting the later checks fail without an explanation.
    ASSERT_FALSE(RegistroModelos::Rechazo(QStringLiteral("390")).isEmpty());
    Guion g;
    // A real click moves the tree's mark before the window reacts. Calling NodoClick() alone would
    // never move the mark, and the check that it returns to 303 would pass without proving
    // anything.
    const auto pulsa = [&](QTreeWidgetItem *n) {
        k->Tree->setCurrentItem(n);
        k->NodoClick(n);
    };
    pulsa(m303);
    ASSERT_EQ(k->LblMod->text(), QStringLiteral("303"));
    pulsa(m390);
    // The registry provides the expected text, so the click must show exactly the reason that the
    // registry gives.
    EXPECT_EQ(g.textos(), QStringList{RegistroModelos::Rechazo(QStringLiteral("390"))});
    EXPECT_EQ(k->Tree->currentItem(), m303);
    EXPECT_EQ(k->LblMod->text(), QStringLiteral("303"));
    EXPECT_EQ(k->ModeloSel(), QStringLiteral("303"));
}

// The printer window lists the printers given; with none on the workstation it says
// so (and where listings go) instead of showing an empty list.
TEST(SeleccionImpresora, SinImpresorasLoDice)
{
    EntornoApp e;
    FrmSelImpre con(nullptr, {QStringLiteral("Oficina"), QStringLiteral("Recepcion")});
    EXPECT_EQ(con.FlexImp->rowCount(), 2);
    // The window is never shown, so isVisible() would be false in both cases. isVisibleTo() tells
    // whether the label would appear once its window does.
    EXPECT_FALSE(con.LblSinImpresoras->isVisibleTo(&con));
    EXPECT_TRUE(con.Qvtool1->boton(Qvtool::Grabar)->isEnabled());
    // The second half uses the printers of the machine running the test, so it can be checked only
    // where there are none.
    if (!FrmSelImpre::Impresoras().isEmpty())
        GTEST_SKIP() << "este equipo tiene impresoras";
    FrmSelImpre sin;
    EXPECT_EQ(sin.FlexImp->rowCount(), 0);
    EXPECT_TRUE(sin.LblSinImpresoras->isVisibleTo(&sin));
    EXPECT_TRUE(sin.LblSinImpresoras->text().startsWith(QStringLiteral("No hay ninguna impresora instalada")));
    // With nothing to choose there is nothing to save, so the button is disabled.
    EXPECT_FALSE(sin.Qvtool1->boton(Qvtool::Grabar)->isEnabled());
}

// The frame opens at the size it had when it last closed.
TEST_P(Principal, ElMarcoAbreConElTamanoConElQueSeCerro)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k && marco);
    // The frame may have opened maximised, so it is returned to its normal state before it is
    // given a size.
    marco->showNormal();
    marco->resize(760, 540);
    VaciaEventos();
    // The size is read back instead of taken as 760 by 540, because the window system or the
    // layout's minimum may have adjusted it.
    const QSize cerrado = marco->size();
    Guion g;
    g.responde(ComunI::vbYes);
    marco->close();
    VaciaEventos();
    ASSERT_FALSE(marco);
    // A frame built from nothing can know that size only from what the closed one stored.
    Frmini1 otro;
    EXPECT_EQ(otro.size(), cerrado);
}

// Repeats every fixture test for each engine that motores() offers, with the engine's name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Motores, Principal, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// ---------------------------------------------------------------- configuration window at start-up

TEST(ArranqueSinServidor, MuestraLaConfiguracionYSigue)
{
    EntornoApp e;
    Guion g;
    Arranque::InstalaVentanas();
    QStringList vistas;
    QTimer t;
    // Main() does not return while the configuration window waits for the user, so a timer polls
    // every 50 ms from inside that wait. Each time it finds the window visible it notes the title
    // and cancels it, which lets the start continue to the next step.
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<FConfi2 *>(w); c && c->isVisible()) {
                vistas << c->windowTitle();
                c->Cancela();
            }
    });
    t.start(50);
    Arranque::Main();
    t.stop();
    // The missing server, then the failed server test: the window twice, closed without saving.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Datos de Configuración"), QStringLiteral("Datos de Configuración")}));
    // Cancelling twice must leave the server setting as empty as it was at the beginning.
    EXPECT_TRUE(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()).isEmpty());
    cierraVentanas();
}

// The windows that wait for the user at start (the configuration, development mode's
// regime chooser) are not left behind the progress window, which comes back after them.
TEST(ArranqueSinServidor, LasVentanasQueEsperanAlUsuarioNoQuedanTrasElProgreso)
{
    EntornoApp e;
    Arranque::InstalaVentanas();
    InteraccionVentanas ventanas;
    estableceInteraccion(&ventanas);
    // The progress window may not exist yet or any more, so the pointer is checked before its
    // visibility.
    const auto progresoVisible = [] { return Frmprogre::actual() && Frmprogre::actual()->isVisible(); };
    const Mmain::Ventanas &v = Mmain::VentanasInicio();
    // Goes through the two start-up hooks with the same checks; the name identifies the one that
    // fails.
    for (const auto &[nombre, abre] : {std::pair{"seleccionRegimen", v.seleccionRegimen}, std::pair{"configuracion", v.configuracion}}) {
        Mmain::Progreso(true, QStringLiteral("Abriendo conexión ...."), false);
        ASSERT_TRUE(progresoVisible());
        int vistas = 0;
        bool conProgreso = false;
        QTimer t;
        // The hook blocks until its window closes, so the look at both windows happens in the
        // timer. It records whether the progress window is visible at the same moment as the
        // waiting one, and then closes the latter in its own way: Cancela() for the configuration,
        // reject() for the regime chooser.
        QObject::connect(&t, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<frmSelReg *>(w);
                auto *c = qobject_cast<FConfi2 *>(w);
                if ((d || c) && w->isVisible()) {
                    ++vistas;
                    conProgreso = conProgreso || progresoVisible();
                    if (c)
                        c->Cancela();
                    else
                        d->reject();
                }
            }
        });
        t.start(50);
        abre();
        t.stop();
        EXPECT_EQ(vistas, 1) << nombre;
        EXPECT_FALSE(conProgreso) << nombre;
        // The progress window was only put aside: it has to be visible again when the hook
        // returns, because the start goes on.
        EXPECT_TRUE(progresoVisible()) << nombre;
        Mmain::Progreso(false, QString(), false);
    }
    estableceInteraccion(nullptr);
    cierraVentanas();
}

TEST(Configuracion, AceptarGrabaLasClavesYArrancaDeNuevo)
{
    EntornoApp e;
    BaseDatosPrueba db(Motor::SQLite);
    db.conn(QStringLiteral("qvinto"));
    Guion g;
    int arranques = 0;
    Mmain::Ventanas v;
    // The hook for the main window only counts, so the test learns that the start reached it
    // without opening anything.
    v.principal = [&] { ++arranques; };
    Mmain::EstableceVentanas(v);
    FConfi2 c;
    EXPECT_TRUE(c.txtConfSer->text().isEmpty());
    c.CmbMotor->setCurrentIndex(0);
    c.txtConfSer->setText(db.carpeta());
    // A folder that does not exist stops the save with a message. The window remains usable, and
    // the second attempt below corrects just this field.
    c.txtrNom->setText(QStringLiteral("c:\\qvintow\\nohay"));
    EXPECT_FALSE(c.Acepta());
    EXPECT_EQ(g.textos().value(0), QStringLiteral(" No existe el Directorio de Datos"));
    c.txtrNom->setText(e.datos());
    c.TxtAeat->setText(e.raiz() + QStringLiteral("/AEAT"));
    c.CmbPas->setCurrentIndex(1);
    // Index 1 is a payment option that rules out Chkpago, hence the disabled box here and the "N"
    // stored for Efectivo later.
    c.EligePasarela(1);
    EXPECT_FALSE(c.Chkpago->isEnabled());
    g.responde(ComunI::vbYes);   // create the filing folder
    ASSERT_TRUE(c.Acepta());
    EXPECT_TRUE(QFileInfo(e.raiz() + QStringLiteral("/AEAT")).isDir());
    // The server is kept as engine and place in a single text: index 0 of the engine list gives
    // the prefix "SQLite:", followed by the folder.
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()),
              QStringLiteral("SQLite:") + db.carpeta());
    // The file counts the options from 1 and the list from 0, so index 1 is stored as "2".
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Pasarela"), Mmain::IniKardo()), QStringLiteral("2"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Efectivo"), Mmain::IniKardo()), QStringLiteral("N"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("CarSep"), Mmain::IniKardo()), QStringLiteral("N"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"), Mmain::IniKardo()),
              e.raiz() + QStringLiteral("/AEAT"));
    // The launcher's file is not made by the program's own window.
    EXPECT_FALSE(QFileInfo::exists(Mmain::IniFamilia()));
    // Accepting starts the program again exactly once, with the values already in memory as the
    // next check shows.
    EXPECT_EQ(arranques, 1);
    EXPECT_EQ(Mmain::Valores().NomServidor, QStringLiteral("SQLite:") + db.carpeta());
    cierraVentanas();
}

// A login that cannot be kept stops the save before any other setting changes.
TEST(Configuracion, SinPoderGuardarElUsuarioNoSeGrabaNadaNiSeArranca)
{
    EntornoApp e;
    Guion g;
    int arranques = 0;
    Mmain::Ventanas v;
    v.principal = [&] { ++arranques; };
    Mmain::EstableceVentanas(v);
    // A folder with the name of the credentials file makes the file impossible to write on any
    // system, without touching permissions.
    ASSERT_TRUE(QDir().mkpath(Mmain::FicheroCredenciales()));   // a folder in its place
    FConfi2 c;
    c.CmbMotor->setCurrentIndex(1);
    c.txtConfSer->setText(QStringLiteral("servidor1"));
    c.txtLogin->setText(QStringLiteral("kardo"));
    c.txtClave->setText(QStringLiteral("s3creta"));
    c.txtrNom->setText(e.datos());
    // The failure leaves Acepta() as an exception and not as a false result. The credentials are
    // written before the other settings, which is why the server is still empty afterwards.
    EXPECT_THROW(c.Acepta(), ErrorIni);
    EXPECT_TRUE(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()).isEmpty());
    EXPECT_EQ(arranques, 0);
    cierraVentanas();
}

// A login or password the settings file cannot keep (outside windows-1252, a line
// break) is refused with the character and its place, before anything is saved.
TEST(Configuracion, UnaClaveQueElFicheroNoGuardaSeRechazaDiciendoPorQue)
{
    EntornoApp e;
    int arranques = 0;
    Mmain::Ventanas v;
    v.principal = [&] { ++arranques; };
    Mmain::EstableceVentanas(v);
    // Positions count whole characters from 1: in the first case the character that does not fit
    // follows "cla" and is the fourth. The emoji takes two units in a QString but is reported as
    // one character, also at position 4. The line break after "a" is at position 2 and is named in
    // words, since it cannot be shown.
    const struct { const char *login, *clave, *mensaje; } casos[] = {
        {"kardo", "cla\u4E2Dve", "La contraseña no se puede guardar: «\u4E2D» en la posición 4"},
        {"ana\U0001F600", "x", "El usuario no se puede guardar: «\U0001F600» en la posición 4"},
        {"kardo", "a\nb", "La contraseña no se puede guardar: un salto de línea en la posición 2"},
    };
    for (const auto &caso : casos) {
        Guion g;
        FConfi2 c;
        c.CmbMotor->setCurrentIndex(1);
        c.txtConfSer->setText(QStringLiteral("servidor1"));
        c.txtLogin->setText(QString::fromUtf8(caso.login));
        c.txtClave->setText(QString::fromUtf8(caso.clave));
        c.txtrNom->setText(e.datos());
        EXPECT_FALSE(c.Acepta());
        EXPECT_TRUE(g.textos().value(0).startsWith(QString::fromUtf8(caso.mensaje))) << g.textos().join(QLatin1Char('|')).toStdString();
        // Refusing comes before writing: neither the credentials file nor the server setting may
        // exist after any of the cases.
        EXPECT_FALSE(QFileInfo::exists(Mmain::FicheroCredenciales()));
        EXPECT_TRUE(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()).isEmpty());
    }
    EXPECT_EQ(arranques, 0);
    cierraVentanas();
}

// "Sí" to creating a filing folder that cannot be created: said with the reason,
// the window stays on that field and nothing is saved.
TEST(Configuracion, CarpetaDePresentacionQueNoSePuedeCrearLoDice)
{
    EntornoApp e;
    Guion g;
    int arranques = 0;
    Mmain::Ventanas v;
    v.principal = [&] { ++arranques; };
    Mmain::EstableceVentanas(v);
    // A plain file stands where a folder would be needed, so creating "AEAT" under it fails on any
    // system and for any user.
    const QString fichero = e.raiz() + QStringLiteral("/fichero");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FConfi2 c;
    c.CmbMotor->setCurrentIndex(0);
    c.txtConfSer->setText(e.datos());
    c.txtrNom->setText(e.datos());
    c.TxtAeat->setText(fichero + QStringLiteral("/AEAT"));
    g.responde(ComunI::vbYes);
    EXPECT_FALSE(c.Acepta());
    // The first text is the question about creating the folder and the second the reason why it
    // could not be done.
    ASSERT_EQ(g.textos().size(), 2);
    EXPECT_EQ(g.textos().at(1).toStdString(),
              (QStringLiteral("No se ha podido crear la carpeta ") + fichero + QStringLiteral("/AEAT: hay un fichero en su camino, ")
               + fichero + QLatin1Char('.')).toStdString());
    // The mask keeps only the icon part of the message code, so the check does not depend on the
    // buttons.
    EXPECT_EQ(g.mostrados().at(1).codigo & 0x70, int(ComunI::vbCritical));
    EXPECT_TRUE(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()).isEmpty());
    EXPECT_EQ(arranques, 0);
}

// On PostgreSQL, entering the data-folder field keeps what the user typed; only
// empty fields are proposed, and only with folders of this machine that exist.
TEST(Configuracion, LaPropuestaDeCarpetasSoloRellenaHuecosConCarpetasLocales)
{
    EntornoApp e;
    Guion g;
    // Sends the focus event straight to the field, so the proposal can be tested without showing
    // or activating the window.
    auto entraEnDatos = [](FConfi2 &c) {
        QFocusEvent f(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c.txtrNom, &f);
    };
    FConfi2 c;
    c.CmbMotor->setCurrentIndex(1);
    c.txtConfSer->setText(QStringLiteral("SERVIDOR\\INSTANCIA"));
    c.txtrNom->setText(e.datos());
    entraEnDatos(c);
    EXPECT_EQ(c.txtrNom->text(), e.datos());
    // Entering the field also considers the print-modules folder, but that folder does not exist
    // yet, so the field stays empty rather than receive a path that leads nowhere.
    EXPECT_TRUE(c.txtrImp->text().isEmpty());   // no print-modules folder on this machine
    EXPECT_TRUE(c.ValidaCampo(0));
    EXPECT_TRUE(c.ValidaCampo(1));
    ASSERT_TRUE(QDir().mkpath(e.programa() + QStringLiteral("/Modelos")));
    // Now the data field is empty and the modules folder exists, so both gaps are filled in one
    // entry.
    c.txtrNom->clear();
    entraEnDatos(c);
    EXPECT_EQ(c.txtrNom->text(), e.datos());
    EXPECT_EQ(c.txtrImp->text(), e.programa() + QStringLiteral("/Modelos"));
    // This folder does not exist either, but the user typed it, and a typed value is not replaced.
    c.txtrImp->setText(QStringLiteral("/otra"));
    entraEnDatos(c);
    EXPECT_EQ(c.txtrImp->text(), QStringLiteral("/otra"));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// "Salir" (and Esc) with typed changes asks, as the return editors do: "Cancelar" stays,
// "No" closes without saving, "Sí" saves and closes. Untouched, or only with the folders
// the window proposed itself, it closes unasked.
TEST(Configuracion, SalirConCambiosPregunta)
{
    EntornoApp e;
    BaseDatosPrueba db(Motor::SQLite);
    db.conn(QStringLiteral("qvinto"));
    int arranques = 0;
    Mmain::Ventanas v;
    v.principal = [&] { ++arranques; };
    Mmain::EstableceVentanas(v);
    const QString pregunta = QStringLiteral("¿Desea guardar los cambios?");
    // Reads the file on each call, so every case sees what was really saved and not a value kept
    // from before.
    const auto servidor = [] { return FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()); };
    {
        Guion g;
        auto *c = new FConfi2();
        c->show();
        QFocusEvent f(QEvent::FocusIn, Qt::TabFocusReason);
        // The window fills a field by itself here. That must not count as a change of the user's,
        // so the close that follows asks nothing.
        QApplication::sendEvent(c->txtrNom, &f);   // proposes the data folder
        EXPECT_FALSE(c->txtrNom->text().isEmpty());
        EXPECT_TRUE(c->close());
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        delete c;
    }
    // The "Sí" case comes last because it is the one that saves: the cases share one settings
    // file, and the earlier ones expect the server to be empty still.
    const struct { int respuesta; bool conEsc, cerrada; int arranques; } casos[] = {
        {ComunI::vbCancel, false, false, 0},
        {ComunI::vbNo, true, true, 0},
        {ComunI::vbYes, false, true, 1},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.respuesta);
        Guion g;
        arranques = 0;
        auto *c = new FConfi2();
        c->show();
        c->CmbMotor->setCurrentIndex(0);
        c->txtConfSer->setText(db.carpeta());
        c->txtrNom->setText(e.datos());
        g.responde(k.respuesta);
        if (k.conEsc)
            QTest::keyClick(c, Qt::Key_Escape);
        else
            c->Qvtool1->boton(Qvtool::Cerrar)->click();
        // What the start-up says of this bare test database follows the question.
        EXPECT_EQ(g.textos().value(0), pregunta);
        // With "Sí" the start that follows adds its own messages to the question; with the other
        // answers the question is the only text.
        EXPECT_EQ(g.textos().size() == 1, k.arranques == 0) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(!c->isVisible(), k.cerrada);
        EXPECT_EQ(arranques, k.arranques);
        EXPECT_EQ(servidor(), k.arranques ? QStringLiteral("SQLite:") + db.carpeta() : QString());
        // Closing hides the window without deleting it, which is what allows isVisible() to be
        // read after the answer; the test frees it itself.
        delete c;
    }
    cierraVentanas();
}

// The PostgreSQL server text has fields for the host, the port and the database.
TEST(Configuracion, PuertoYBaseDeDatosDePostgreSql)
{
    EntornoApp e;
    // Each row gives the stored text, the three fields it must be split into, and the text the
    // fields must join into again. A missing port or database leaves its field empty and adds no
    // separator on the way back, so "PostgreSQL:bd.local" returns unchanged.
    const struct { const char *guardado; const char *host, *puerto, *base; const char *texto; } casos[] = {
        {"PostgreSQL:bd.local:5433/impuestos", "bd.local", "5433", "impuestos", "PostgreSQL:bd.local:5433/impuestos"},
        {"PostgreSQL:bd.local", "bd.local", "", "", "PostgreSQL:bd.local"},
        {"PostgreSQL:10.0.0.7/asesoria", "10.0.0.7", "", "asesoria", "PostgreSQL:10.0.0.7/asesoria"},
    };
    for (const auto &k : casos) {
        // The window reads the setting when it is built, so the value is written before.
        e.iniPrograma(QStringLiteral("NomServidor"), QString::fromLatin1(k.guardado));
        FConfi2 c;
        EXPECT_EQ(c.CmbMotor->currentIndex(), 1) << k.guardado;
        EXPECT_EQ(c.txtConfSer->text(), QString::fromLatin1(k.host)) << k.guardado;
        EXPECT_EQ(c.txtPuerto->text(), QString::fromLatin1(k.puerto)) << k.guardado;
        EXPECT_EQ(c.txtBaseDatos->text(), QString::fromLatin1(k.base)) << k.guardado;
        EXPECT_TRUE(c.txtPuerto->isEnabled() && c.txtBaseDatos->isEnabled()) << k.guardado;
        EXPECT_EQ(c.TextoServidor(), QString::fromLatin1(k.texto)) << k.guardado;
    }
    // Built while the last stored server is still a PostgreSQL one, so the engine is already
    // selected and only the three fields have to be typed.
    FConfi2 c;
    c.txtConfSer->setText(QStringLiteral("srv"));
    c.txtPuerto->setText(QStringLiteral("6543"));
    c.txtBaseDatos->setText(QStringLiteral("kardo2021"));
    EXPECT_EQ(c.TextoServidor(), QStringLiteral("PostgreSQL:srv:6543/kardo2021"));
    // The port field takes no letters: typing "x" leaves 6543 as it was.
    QTest::keyClicks(c.txtPuerto, QStringLiteral("x"));
    EXPECT_EQ(c.txtPuerto->text(), QStringLiteral("6543"));
    c.CmbMotor->setCurrentIndex(0);
    // The port has no meaning for a folder of SQLite files, so the field is disabled, and the text
    // below ignores the values still typed in it.
    EXPECT_FALSE(c.txtPuerto->isEnabled());
    c.txtConfSer->setText(e.datos());
    EXPECT_EQ(c.TextoServidor(), QStringLiteral("SQLite:") + e.datos());
}

// The server test says in Spanish which server or folder failed, the engine's own
// text below as its detail.
TEST(Configuracion, LaPruebaDelServidorFallidaEnEspanolConElDetalleDelMotor)
{
    EntornoApp e;
    // A plain file given as the SQLite folder, which makes opening a database inside it fail.
    const QString fichero = e.raiz() + QStringLiteral("/no-es-carpeta");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Port 1 of the local machine stands for a server that does not answer. The first case names
    // no database, and the message then speaks of "kardo", the one used by default; the second
    // names its own.
    const struct { QString servidor, texto; } casos[] = {
        {QStringLiteral("PostgreSQL:127.0.0.1:1"),
         QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1, base de datos kardo. El servidor no"
                        " acepta conexiones en esa dirección y puerto: compruebe que está en marcha.")},
        {QStringLiteral("PostgreSQL:127.0.0.1:1/asesoria"),
         QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1, base de datos asesoria. El servidor"
                        " no acepta conexiones en esa dirección y puerto: compruebe que está en marcha.")},
        {QStringLiteral("SQLite:") + fichero,
         QStringLiteral("No se ha podido abrir la base de datos de la carpeta ") + fichero + QLatin1Char('.')},
    };
    for (const auto &c : casos) {
        Guion g;
        EXPECT_FALSE(Mmain::PruebaServidor(c.servidor, QStringLiteral("kardo"), QStringLiteral("s3creta")));
        ASSERT_EQ(g.mostrados().size(), 1) << c.servidor.toStdString();
        const QString t = g.textos().first();
        // Only the program's part of the text is compared. What follows "Detalle: " comes from the
        // engine and may change with its version or language.
        EXPECT_TRUE(t.startsWith(c.texto + QStringLiteral("\n\nDetalle: "))) << t.toStdString();
        // The engine's detail is passed on to the user, so this checks that the password does not
        // travel with it.
        EXPECT_FALSE(t.contains(QStringLiteral("s3creta")));
        EXPECT_EQ(g.mostrados().first().codigo & 0x70, int(ComunI::vbCritical));
    }
}

// "Grabar" with a server the settings do not reach: the settings are saved, one
// message says so and the window stays open to correct them. The family file this
// window wrote does not hand the configuration to a launcher: the next start-up
// shows the configuration window again instead of pointing to the launcher.
TEST(Configuracion, GrabarConUnServidorInaccesibleDaUnSoloMensaje)
{
    EntornoApp e;
    Guion g;
    int arranques = 0, configuraciones = 0;
    Mmain::Ventanas v;
    v.principal = [&] { ++arranques; };
    v.configuracion = [&] { ++configuraciones; };
    Mmain::EstableceVentanas(v);
    FConfi2 c;
    c.show();
    c.CmbMotor->setCurrentIndex(1);
    c.txtConfSer->setText(QStringLiteral("127.0.0.1"));
    c.txtPuerto->setText(QStringLiteral("1"));
    c.txtLogin->setText(QStringLiteral("kardo"));
    c.txtrNom->setText(e.datos());
    c.TxtAeat->setText(e.datos());
    // The false result here does not mean that nothing was saved: the checks below find the server
    // in the settings. It means that the window must stay open, because the server could not be
    // reached.
    EXPECT_FALSE(c.Acepta());
    ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1")));
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(arranques, 0);
    // The window is already on the screen, so the failed test must not ask for a second one
    // through the hook.
    EXPECT_EQ(configuraciones, 0);
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma()),
              QStringLiteral("PostgreSQL:127.0.0.1:1"));
    EXPECT_FALSE(QFileInfo::exists(Mmain::IniFamilia()));
    EXPECT_FALSE(Mmain::ConfiguracionDelGestor());
    c.close();

    g.limpia();
    // A new start with the settings just saved. The server is still unreachable, so the
    // configuration hook runs once, and this time it is the start that asks for it.
    Mmain::Inicio();
    EXPECT_FALSE(g.contiene(QStringLiteral("gestor de aplicaciones")));
    EXPECT_EQ(configuraciones, 1);
    Conexiones::cierraTodas();
}

// The payment list: Up leaves the chosen entry and goes back to the print-modules
// folder; Enter goes on to the filing folder.
TEST(Configuracion, ListaDePasarelaArribaEIntroMuevenElFoco)
{
    EntornoApp e;
    FConfi2 c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.CmbPas->setCurrentIndex(1);
    c.CmbPas->setFocus();
    // A list would normally move to the entry above on this key. Here the press changes neither
    // the entry nor the focus, and the focus moves on the release.
    QTest::keyPress(c.CmbPas, Qt::Key_Up);
    EXPECT_EQ(c.CmbPas->currentIndex(), 1);
    EXPECT_TRUE(c.CmbPas->hasFocus());
    // Moving on the release means that the key is already up when the other field gets the focus,
    // so that field receives no part of it.
    QTest::keyRelease(c.CmbPas, Qt::Key_Up);
    EXPECT_TRUE(c.txtrImp->hasFocus());
    EXPECT_EQ(c.CmbPas->currentIndex(), 1);
    c.CmbPas->setFocus();
    QTest::keyClick(c.CmbPas, Qt::Key_Return);
    EXPECT_TRUE(c.TxtAeat->hasFocus());
    EXPECT_EQ(c.CmbPas->currentIndex(), 1);
}

TEST(Presentador, TituloConTildeYTelefonoSinLetras)
{
    EntornoApp e;
    FrmPres p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Datos Presentador / Asesoría"));
    // The digits, the plus sign, brackets, spaces, hyphen and point are kept in their order, and
    // the four letters at the end are dropped.
    QTest::keyClicks(p.Txttel, QStringLiteral("+34 (91) 555-12.34abcZ"));
    EXPECT_EQ(p.Txttel->text(), QStringLiteral("+34 (91) 555-12.34"));
}

TEST(Configuracion, ListaDeServidores)
{
    EntornoApp e;
    // The accounting program's settings name a server without an engine; the list shows it as
    // "PostgreSQL:contasrv".
    FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("NomServidor"), QStringLiteral("contasrv"),
                           e.familia() + QStringLiteral("/conta.ini"));
    e.kardo(QStringLiteral("Servidores"), QStringLiteral("PostgreSQL:bd1:5433/kardo;SQLite:/tmp"));
    const QStringList s = FrmLisServ::Servidores();
    // The list begins with the local data folder. The stored "PostgreSQL:bd1:5433/kardo" appears
    // without its database, and the stored "SQLite:/tmp" is not offered.
    EXPECT_EQ(s, (QStringList{QStringLiteral("SQLite:") + e.datos(), QStringLiteral("PostgreSQL:contasrv"),
                              QStringLiteral("PostgreSQL:bd1:5433")}));
}

}
