// The 347 listing and letters windows offscreen, on both engines, driven as a user
// would: the range boxes' Enter checks (NIF completed, the final "ZZZZZZZZZ" kept,
// a barred company refused), the preview from the main window's entry, the letters
// window with its kept text and its PDF export, and the lease apportioning window
// through its edge cases (a proposed amount, the balance on closing, the last
// property deleted, an edit dropped, the read-only list).

#include "data/edition.h"
#include "mail/win/frmexportpdf.h"
#include "models/m347/entorno347.h"
#include "models/m347/win/frmcartas.h"
#include "models/m347/win/frmcuadraaql.h"
#include "models/m347/win/frmlrelnif347.h"
#include "models/m347/win/rangos347.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "reporting/informe.h"
#include "platform/texto_ansi.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/reports/frmliscrn.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Each test opens real windows over a small database and answers their dialogs through Guion.
// Company 1 has two declared parties, and company 3 has one that user 017 may not see.
class Ventanas347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        ValoresPrograma &v = Mmain::Valores();
        v.Equipo = QStringLiteral("PUESTO1");
        // The letters window reads its kept text from this folder, so a temporary one keeps the
        // tests apart from each other and from real data.
        v.RutaDatKex = datos.path();
        // html() reads whatever report the window holds, so a leftover one would spoil the check
        // that a refused preview shows nothing.
        delete FrmLisCrN::Ventana();
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        auto dir = [&](const QString &nif, const QString &a1, const QString &nom) {
            InsertaFila(z, QStringLiteral("dircon"),
                        {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), a1},
                         {QStringLiteral("dir_nom"), nom}, {QStringLiteral("dir_prin"), QStringLiteral("S")},
                         {QStringLiteral("dir_sig"), QStringLiteral("CL")}, {QStringLiteral("dir_dom"), QStringLiteral("REAL")},
                         {QStringLiteral("dir_num"), QStringLiteral("7")}, {QStringLiteral("dir_cpo"), QStringLiteral("50001")},
                         {QStringLiteral("dir_pob"), QStringLiteral("ZARAGOZA")}});
        };
        // Surname and name joined give the "TALLERES NORTE SL" that the letters window shows
        // beside the company number.
        dir(QStringLiteral("B00000001"), QStringLiteral("TALLERES NORTE"), QStringLiteral("SL"));
        dir(QStringLiteral("B00000003"), QStringLiteral("VEDADA"), QStringLiteral("SA"));
        dir(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("ANA"));
        dir(QStringLiteral("22222222J"), QStringLiteral("PEREZ"), QStringLiteral("LUIS"));
        InsertaFila(z, QStringLiteral("ramas"), {{QStringLiteral("ram_emp"), 1}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1}});
        for (int emp : {1, 3})
            InsertaFila(z, QStringLiteral("empconta"),
                        {{QStringLiteral("emp_cod"), emp}, {QStringLiteral("apli"), QStringLiteral("O")},
                         {QStringLiteral("emp_cif"), QStringLiteral("B0000000%1").arg(emp)}, {QStringLiteral("ndir"), 1}});
        // The total is 1200 + 2400 = 3600. Both 2.400,00 and 3.600,00 are looked for in the
        // report.
        fila(1, 1, "11111111H", "GARCIA", "B", 1200, 0, 2400, 0);
        fila(1, 2, "22222222J", "PEREZ", "A", 0, 3300, 0, 0);
        // 5000 appears in no other row, so finding 5.000,00 in a report means that the barred
        // company got in.
        fila(3, 1, "22222222J", "PEREZ", "B", 5000, 0, 0, 0);
        v.CodUsu = QStringLiteral("017");
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('003', '017', 'O', 'G', 1)"),
                           db->conn(QStringLiteral("qvinto")));
    }
    // The windows go before the base environment they work on. The order is close, deliver the
    // pending deletions, delete the report window, then the base.
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closed windows are only marked for deletion, and no event loop is running here to carry
        // it out, so the deferred deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete FrmLisCrN::Ventana();
        Entorno347::TearDown();
    }
    // The total is the sum of the four quarters, so the rows always balance. The year can be
    // changed for the read-only case, which needs a declaration of 2020.
    void fila(int emp, int cod, const char *nif, const char *ape1, const char *cla, double q1, double q2, double q3, double q4,
              int ano = 2021)
    {
        inserta(QStringLiteral("mod347"),
                {{QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), emp},
                 {QStringLiteral("code"), 0}, {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)},
                 {QStringLiteral("ndir"), 1}, {QStringLiteral("b347_cod"), cod}, {QStringLiteral("b347_nif"), QLatin1String(nif)},
                 {QStringLiteral("b347_ape1"), QLatin1String(ape1)}, {QStringLiteral("b347_cla"), QLatin1String(cla)},
                 {QStringLiteral("b347_imp1t"), q1}, {QStringLiteral("b347_imp2t"), q2}, {QStringLiteral("b347_imp3t"), q3},
                 {QStringLiteral("b347_imp4t"), q4}, {QStringLiteral("b347_imp"), q1 + q2 + q3 + q4}});
    }
    // The property always belongs to company 1, declaration 1, key B, the same identity that
    // cuadra() gives the window. If one changes, the other must follow.
    void inmueble(int ano, int lin, const char *ref, const QVariant &importe)
    {
        inserta(QStringLiteral("mod347arr"),
                {{QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), 1},
                 {QStringLiteral("code"), 0}, {QStringLiteral("b347_cod"), 1}, {QStringLiteral("b347arr_cod"), lin},
                 {QStringLiteral("b347_cla"), QStringLiteral("B")}, {QStringLiteral("b347arr_refa"), QLatin1String(ref)},
                 {QStringLiteral("b347arr_siga"), QStringLiteral("CL")}, {QStringLiteral("b347arr_doma"), QStringLiteral("REAL")},
                 {QStringLiteral("b347arr_numa"), QString::number(lin)}, {QStringLiteral("b347arr_impa"), importe}});
    }
    // Types into a box as a user would and ends with Return, which sets off the box's own check;
    // setText() alone would not. The widget must really be a QLineEdit, because the cast is not
    // verified.
    static void enter(QWidget *c, const QString &texto)
    {
        auto *t = static_cast<QLineEdit *>(c);
        t->setFocus();
        t->selectAll();
        // With the whole text selected, one Delete empties the box, so the new text does not mix
        // with the old.
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, texto);
        QTest::keyClick(t, Qt::Key_Return);
    }
    // Showing the window and processing its events happens on every run, and some tests count on
    // it. The picture is saved only when KARDO_CAPTURA is set, and its value goes in front of the
    // name as a path prefix.
    static void captura(QWidget *w, const QString &nombre)
    {
        w->show();
        QApplication::processEvents();
        if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
            w->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + nombre);
    }
    // Without a report it gives an empty text, which is how the tests recognise that no preview
    // was made.
    QString html() { return FrmLisCrN::Ventana()->Crp ? FrmLisCrN::Ventana()->Crp->htmlCompleto() : QString(); }
    // The fields are filled before show(), so the window has them when it appears. The caller does
    // not delete it: it deletes itself on closing, and a QPointer is needed to notice that.
    FrmCuadraAql *cuadra(double total, bool ver = false)
    {
        auto *w = new FrmCuadraAql;
        w->Emp = QStringLiteral("1");
        w->codE = QStringLiteral("0");
        w->Cla = QStringLiteral("B");
        w->Cod347 = 1;
        w->Total = total;
        w->Declarado = QStringLiteral("GARCIA ANA");
        w->Ver = ver;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Selects a row of the properties grid, counted from 0. It shares its name with the function
    // that inserts a declaration, and the argument types decide which one is called.
    static void fila(FrmCuadraAql *w, int f) { w->G347Arr->setCurrentIndex(w->G347Arr->model()->index(f, 0)); }

    // A member, so each test gets a new folder that is removed along with the fixture.
    QTemporaryDir datos;
};

TEST_P(Ventanas347, RelacionPorNifDesdeElMenu)
{
    Guion g;
    // The window is opened by its entry name, as from the menu. Nothing is returned, so it has to
    // be looked up by type among the loaded windows.
    AccionesPrincipal::Ejecuta(QStringLiteral("frmlRelNif347"));
    frmlRelNif347 *w = nullptr;
    for (QWidget *x : Ventanas::Cargadas())
        if (auto *f = qobject_cast<frmlRelNif347 *>(x))
            w = f;
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relación de importes declarados por N.I.F."));
    Rangos347 *r = w->Rangos;
    EXPECT_EQ(r->txtEmpIni->text(), QStringLiteral("1"));
    EXPECT_EQ(r->txtEmpFin->text(), QStringLiteral("9999"));
    EXPECT_EQ(r->TxtNifI->text(), QStringLiteral("000000000"));
    EXPECT_EQ(r->TxtNifF->text(), QStringLiteral("ZZZZZZZZZ"));
    // The NIF gets its control letter; the final "ZZZZZZZZZ" is kept; a barred company is refused.
    enter(r->TxtNifI, QStringLiteral("11111111"));
    // The control letter comes from the remainder of dividing by 23: 11111111 leaves 18, which
    // corresponds to H.
    EXPECT_EQ(r->TxtNifI->text(), QStringLiteral("11111111H"));
    // This value is not a NIF but the upper end of the range, so the check must not complete or
    // reject it.
    enter(r->TxtNifF, QStringLiteral("ZZZZZZZZZ"));
    EXPECT_EQ(r->TxtNifF->text(), QStringLiteral("ZZZZZZZZZ"));
    enter(r->txtEmpFin, QStringLiteral("3"));
    // Comparing the whole list also shows that the two NIF boxes before it raised no message.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No tiene acceso a la empresa: 3")});
    // The focus should stay in the refused box. Without a window manager the application may have
    // no focused widget at all, and that is accepted too.
    EXPECT_TRUE(r->txtEmpFin->hasFocus() || !QApplication::focusWidget());
    g.limpia();
    // Preview refused while the barred company stays in the box; with 9999 the barred rows stay out.
    w->Qvtool1->boton(Qvtool::Pantalla)->click();
    EXPECT_TRUE(html().isEmpty());
    g.limpia();
    // setText() skips the Enter check, so it is the preview that has to leave out company 3, now
    // inside the range 1 to 9999.
    r->txtEmpFin->setText(QStringLiteral("9999"));
    w->Qvtool1->boton(Qvtool::Pantalla)->click();
    const QString h = html();
    // The two spaces between surname and name are the place of the second surname, which the
    // fixture leaves empty.
    EXPECT_TRUE(h.contains(QStringLiteral("11111111H  GARCIA  ANA"))) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("2.400,00")));
    EXPECT_TRUE(h.contains(QStringLiteral("3.600,00")));
    EXPECT_FALSE(h.contains(QStringLiteral("5.000,00")));
    captura(w, QStringLiteral("_relnif347.png"));
    captura(FrmLisCrN::Ventana(), QStringLiteral("_relnif347_informe.png"));
}

// Follows one letters window through its three uses: the kept text on opening, the export to a
// folder and the sending by e-mail.
TEST_P(Ventanas347, CartasDeUnaEmpresaYExportacion)
{
    // It must be written before the window is created, because the constructor already loads the
    // text.
    TextoAnsi::EscribeArchivo(QDir(datos.path()).filePath(QStringLiteral("Texto347.txt")), QStringLiteral("Revisen los importes."));
    Guion g;
    auto *w = new FrmCartas(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cartas del Modelo 347"));
    EXPECT_EQ(w->TxtLibre->toPlainText(), QStringLiteral("Revisen los importes."));
    EXPECT_EQ(w->LblEmp->text(), QStringLiteral("1 - TALLERES NORTE SL"));
    w->ChkCabe->setChecked(true);
    captura(w, QStringLiteral("_cartas347.png"));
    // A folder apart from datos, so that listing it shows the exported files and not Texto347.txt.
    QTemporaryDir salida;
    // The answer is prepared before the click, because the folder is asked for while the click is
    // being handled.
    g.respondeCarpeta(salida.path());
    w->Qvtool1->botonPorTexto(QStringLiteral("Exporta PDF"))->click();
    const QStringList pdfs = QDir(salida.path()).entryList(QDir::Files);
    // One file per declared party, named with the company and the NIF. entryList() returns them
    // sorted by name, so the order is fixed.
    EXPECT_EQ(pdfs, (QStringList{"1_11111111H.pdf", "1_22222222J.pdf"}));
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                      QStringLiteral("-singlefile"), QDir(salida.path()).filePath(pdfs.value(0)),
                                                      qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("_carta347")});
    // Drops the messages of the export, so that the list compared after the e-mail holds only its
    // own.
    g.limpia();
    // The e-mail opens the export and send window in mail mode (development mode in
    // the 2021 edition); closed at once.
    ModoDesarrollo::establece(true);
    QString titulo;
    // The timer is set before the click because the modal window blocks the click until it closes.
    // The function runs in that window's own event loop. If another window were active, titulo
    // would stay empty and the check on it would fail.
    QTimer::singleShot(0, [&] {
        if (auto *f = qobject_cast<frmExportPDF *>(QApplication::activeModalWidget())) {
            titulo = f->windowTitle();
            // Closing the modal window from here is what lets click() return. The letters window
            // then gives the cancellation message checked below.
            f->Cierra();
        }
    });
    w->Qvtool1->botonPorTexto(QStringLiteral("Email"))->click();
    EXPECT_EQ(titulo, QStringLiteral("Envío de Cartas del 347 por E-Mail"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso cancelado por el usuario")});
    // The mode is shared by the whole program, so it is put back for the tests that follow.
    ModoDesarrollo::establece(false);
    w->close();
}

// The header choice survives the window: a new letters window, of one company or of
// ranges, starts with it, and its letters print the company's header.
TEST_P(Ventanas347, LasCartasRecuerdanImprimirCabecera)
{
    Guion g;
    auto *w = new FrmCartas(1);
    // The test needs to start with the choice off, since each later check compares with the state
    // left by the previous window.
    EXPECT_FALSE(w->ChkCabe->isChecked());
    // The box is changed with click(), as a user would, and the window is closed before the next
    // one is created, so the second can only know the choice from where it was kept.
    w->ChkCabe->click();
    w->close();
    auto *otra = new FrmCartas(1);
    EXPECT_TRUE(otra->ChkCabe->isChecked());
    auto *rangos = new FrmCartasExterno;
    EXPECT_TRUE(rangos->ChkCabe->isChecked());
    rangos->close();
    otra->Qvtool1->boton(Qvtool::Pantalla)->click();
    // The company's NIF in the letter shows that the remembered choice reaches the printing and
    // not just the check box.
    EXPECT_TRUE(html().contains(QStringLiteral("NIF: B00000001"))) << html().toStdString();
    // The way back is tested as well: a window that could only remember "on" would pass everything
    // up to here.
    otra->ChkCabe->click();
    otra->close();
    auto *tercera = new FrmCartas(1);
    EXPECT_FALSE(tercera->ChkCabe->isChecked());
    tercera->close();
}

// The same letters over ranges of companies and parties, left at the values the window opens with.
TEST_P(Ventanas347, CartasDeRangosDesdeElMenu)
{
    Guion g;
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCartasExterno"));
    FrmCartasExterno *w = nullptr;
    for (QWidget *x : Ventanas::Cargadas())
        if (auto *f = qobject_cast<FrmCartasExterno *>(x))
            w = f;
    ASSERT_TRUE(w);
    w->TxtLibre->setPlainText(QStringLiteral("Un saludo."));
    w->Qvtool1->boton(Qvtool::Pantalla)->click();
    const QString h = html();
    EXPECT_TRUE(h.contains(QStringLiteral("Un saludo.")));
    EXPECT_TRUE(h.contains(QStringLiteral("3.300,00")));
    EXPECT_FALSE(h.contains(QStringLiteral("5.000,00")));
    // A barred company inside the range is left out without a message, unlike one typed into the
    // box, which is refused by name.
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // The help text depends on the box with the focus. captura() shows the window and processes
    // the events before the text is compared.
    w->Rangos->TxtNifI->setFocus();
    captura(w, QStringLiteral("_cartasexterno347.png"));
    EXPECT_EQ(w->qvAyu->text(), QStringLiteral("Teclee el Nif a consultar"));
}

// The steps build on each other: every part starts from the mod347arr rows left by the previous
// one, so the order cannot be changed.
TEST_P(Ventanas347, ArrendamientosLocalesDeNegocio)
{
    Guion g;
    // One property at 0: the whole total is proposed, saved, and the window closes.
    inmueble(2021, 1, "REF1", 0.0);
    // A QPointer becomes null when the window is destroyed, which makes it possible to check that
    // it really went away.
    QPointer<FrmCuadraAql> w = cuadra(1000);
    EXPECT_EQ(w->LblArren->text(), QStringLiteral("GARCIA ANA"));
    // Saving is only available while a property is being edited, and none is yet.
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
    // The pending amount is the total less what is already apportioned: 1000 - 0.
    EXPECT_EQ(w->TxtPen->Valor(), 1000);
    captura(w, QStringLiteral("_cuadraaql.png"));
    w->Modificar();
    EXPECT_TRUE(w->FraDat->isVisible());
    EXPECT_EQ(w->TxtImporte->Valor(), 1000);
    // Return in the amount box saves the property. The boxes then show 1000 apportioned and 0
    // pending, and the table holds the amount too.
    QTest::keyClick(w->TxtImporte, Qt::Key_Return);
    EXPECT_EQ(w->txtImpu->Valor(), 1000);
    EXPECT_EQ(w->TxtPen->Valor(), 0);
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_impa"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")), QStringList{"1000"});
    // Closing is accepted because the apportioned sum equals the total.
    EXPECT_TRUE(w->Cerrar());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // Two properties at 0: nothing proposed for the first, the rest for the second;
    // unbalanced the window stays; an amount being typed is dropped by closing.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347arr SET b347arr_impa = NULL"), modelos());
    // With the update above, neither property has an amount, so the window cannot tell how the
    // total is shared out.
    inmueble(2021, 2, "REF2", 0.0);
    w = cuadra(1000);
    fila(w, 0);
    w->Modificar();
    // Two properties are still without an amount, so giving the whole 1000 to the first would be a
    // guess and 0 is offered.
    EXPECT_EQ(w->TxtImporte->Valor(), 0);
    w->TxtImporte->setValor(400);
    w->Grabar();
    EXPECT_FALSE(w->FraDat->isVisible());
    // Only 400 of the 1000 is apportioned, so closing is refused with the message checked below.
    EXPECT_FALSE(w->Cerrar());
    EXPECT_EQ(g.textos().last(), QStringLiteral("El total imputado debe ser igual al total de arrendamientos"));
    fila(w, 1);
    w->Modificar();
    // The second is the last one without an amount, so it is offered the rest: 1000 - 400 = 600.
    EXPECT_EQ(w->TxtImporte->Valor(), 600);
    w->TxtImporte->setValor(5);
    // The first effect of closing is to abandon the edit. The window still stays, because the
    // saved sum remains at 400.
    EXPECT_FALSE(w->Cerrar());
    EXPECT_FALSE(w->FraDat->isVisible());
    // The 5 that was typed never reached the table: the second row keeps its 0.
    EXPECT_EQ(filas(1, QStringLiteral("b347arr_impa"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")), (QStringList{"400", "0"}));

    // Deleting every property closes the window without the balance check.
    for (const char *ref : {"REF1", "REF2"}) {
        // Row 0 both times: once REF1 is deleted, REF2 moves up into its place.
        fila(w, 0);
        // The yes is prepared before Borrar(), which asks for confirmation while it runs.
        g.responde(ComunI::vbYes);
        w->Borrar();
        EXPECT_TRUE(g.textos().last().startsWith(QStringLiteral("¿ Desea borrar el arrendamiento ") + QLatin1String(ref)));
    }
    // Nobody calls Cerrar() here. The last deletion closes the window itself, and this call
    // completes its destruction.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")).isEmpty());

    // The previous year's business leases, read only: the window closes.
    inmueble(2020, 1, "REF2020", 750.0);
    // The lease of 2020 needs a declaration of the same year to belong to. The program works in
    // 2021, so this is the previous year.
    fila(1, 1, "11111111H", "GARCIA", "B", 0, 0, 0, 0, 2020);
    // The total of 900 differs on purpose from the 750 of the lease: in read-only mode closing
    // does not ask for a balance.
    w = cuadra(900, true);
    EXPECT_TRUE(w->FraVer->isVisible());
    EXPECT_EQ(w->LblRela->text(), QStringLiteral("Relación de inmuebles declarados en el año 2020"));
    EXPECT_EQ(w->TDBGrid1->model()->rowCount(), 1);
    // Column 3 of the grid holds the property's reference, which identifies the row as the one
    // from 2020.
    EXPECT_EQ(w->TDBGrid1->modelo()->texto(0, 3), QStringLiteral("REF2020"));
    captura(w, QStringLiteral("_cuadraaql_ver.png"));
    EXPECT_TRUE(w->Cerrar());
}

// Runs every Ventanas347 test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Motores, Ventanas347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
