// The 130 and 131 editors opened from the main window, offscreen: the stored
// figures shown, the 130 breakdown changing box 01 and the boxes that follow it,
// the 131 boxes typed and recomputed, Page Down saving, the listed return's
// question, and "Comprob" opening the state listing by NIF.

#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/m130/entorno130.h"
#include "models/m130/win/frm130.h"
#include "models/m131/genera131.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/frmvistap.h"
#include "reports/win/frmborrador.h"
#include "reports/win/ventanas_informes.h"
#include "ui/win/ventanas.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "reporting/listasinforme.h"
#include "models/m130/comun130.h"
#include "support/otro_puesto.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>

namespace {

// Gives the tests a running main window over a test database, and each test drives it as a user
// would: it seeds companies, entries or rows, generates a return, opens its editor, types into it
// and reads the tables back. The helpers depend on each other in order: abre starts the program,
// generar answers the generation dialog, fila leaves the list on a return, and only then does
// button 3 open that return. Edition, module source and development mode are global state, so
// TearDown puts them back for the next test.
class Editor130 : public Entorno130 {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the year and the edition are then moved to 2020
        // together, since the tests date their entries and rows in that year.
        Entorno130::SetUp();
        anio = 2020;
        Edition::establece(Edition(2020));
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        // close() on a window marked WA_DeleteOnClose only schedules its deletion, so the pointers
        // in this list stay valid for the whole loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Deferred deletions normally wait for an event loop, and none runs here. Flushing them
        // now destroys the windows before the base TearDown takes away what the tests ran on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Gen131::EstableceFuenteModulos({});
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        Entorno130::TearDown();
    }
    // The start values are set before the first window is built. The frame deletes itself on
    // closing, so marco is a QPointer, which turns null instead of dangling; the caller gets the
    // main window to work with.
    Frmkardo *abre()
    {
        ValoresDeArranque();
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    // Kex company 1 with a module activity of the 131 (net yield 10,000, 4 %), the main
    // window on the 131.
    Frmkardo *abre131()
    {
        // The company and its activity are stored before the main window opens, so the 131 node
        // finds them when it is clicked.
        empresa131Modulos();
        Frmkardo *k = abre();
        k->NodoClick(k->Nodo(QStringLiteral("m131")));
        return k;
    }
    // Generates quarter tri of the model selected in the tree. Callers read the tables as soon as
    // this returns, so the dialog must be answered while the button's action is still running.
    void generar(Frmkardo *k, int tri)
    {
        // The handler is registered before the action that opens the dialog; registered
        // afterwards, it would come too late to fill in the quarter.
        alAparecer<frmRGen>([&](frmRGen *d) {
            d->txtTrimestre->setText(QString::number(tri));
            d->CmdGen->click();
        });
        k->Boton(2)->trigger();
    }
    // Searches by moving the current row, so on success the list stays on the match and the next
    // toolbar action applies to that return. When nothing matches, the last row is left current;
    // an empty list gives false at once.
    bool fila(Frmkardo *k, int emp, int per)
    {
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp && k->Campo(QStringLiteral("per")).aNumero() == per)
                return true;
        }
        return false;
    }
    // Finds a window by type and object name among the visible widgets. A window already closed
    // but not yet destroyed is passed over, and asking for plain QWidget finds a window by its
    // name alone.
    template <class T> T *ventana(const QString &nombre)
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible() && v->objectName() == nombre)
                return v;
        return nullptr;
    }
    void captura(QWidget *w, const char *nombre)
    {
        // Screenshots are taken only when KARDO_CAPTURA names a folder; the folder must already
        // exist, because saving a pixmap does not create it.
        if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
            w->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + QLatin1Char('/') + QString::fromLatin1(nombre));
    }
    QPointer<Frmini1> marco;
};

// Follows one second-quarter return through its whole life: generated, changed through the
// breakdown, saved, left for the first quarter, locked, unlocked and deleted. Each stage starts
// from the state the previous one left, so their order matters.
TEST_P(Editor130, Frm130DesgloseCambiaLaCasilla01YGrabaAlPulsarAvPag)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    // The two dates fall in different quarters: the first quarter has 1000 of income and the
    // second 500, which makes 1500 for the year to date.
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2020, 2, 10));
    apunte(c, QStringLiteral("7000000000"), 0, 500, 2, QDate(2020, 5, 10));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    GuionDocumentos g;
    generar(k, 1);
    // The first quarter listed with its totals, as the second quarter's generation asks.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'L'"), Mmain::Valores().ConnModelos);
    {
        // Reads the listed first quarter and records its totals. That is where the 200 in box 05
        // of the second quarter comes from: 20 % of 1000.
        Cls130 r;
        ASSERT_TRUE(r.DatosPeriodo(1, QStringLiteral("11111111H"), 1, QString(), 0, true));
        r.GraTotLis(QStringLiteral("11111111H"));
    }
    generar(k, 2);
    // Besides checking that the return exists, this leaves the list on company 1, second quarter,
    // which is the return button 3 opens next.
    ASSERT_TRUE(fila(k, 1, 2)) << filas(QStringLiteral("mod130"), QStringLiteral("emp, per")).join(QLatin1Char(' ')).toStdString()
                               << k->Filas() << g.textos().join(QLatin1Char('|')).toStdString();
    k->Boton(3)->trigger();
    Frm130 *w = ventana<Frm130>(QStringLiteral("Frm130"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificación Modelo 130"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Generado"));
    // Year to date: 1500 of income, 20 % is 300, less the 200 of the first quarter.
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 1500);
    EXPECT_DOUBLE_EQ(w->Txtclave(4)->Valor(), 300);
    EXPECT_DOUBLE_EQ(w->Txtclave(5)->Valor(), 200);
    EXPECT_DOUBLE_EQ(w->Txtclave(19)->Valor(), 100);
    EXPECT_FALSE(w->imagen(13)->isVisibleTo(w));
    EXPECT_FALSE(w->Qvtool1->botonVisible(Qvtool::Extra3));
    // A receipt number is planted in the record so that a later check can tell whether changing
    // box 01 wiped it.
    w->registro().Numcomple = QStringLiteral("1301234567890");

    // A digit in box 01 opens the breakdown; the second quarter becomes 800.
    bool visto = false;
    alAparecer<Frm130Des>([&](Frm130Des *d) {
        visto = true;
        EXPECT_EQ(d->LblAptdo->text(), QStringLiteral("INGRESOS COMPUTABLES"));
        // The breakdown edits the quarter's own figure, not the accumulated one: 500 here, with
        // 1000 of the first quarter and 500 of the second in grid columns 2 and 3, and 1500 as the
        // total.
        EXPECT_DOUBLE_EQ(d->TxtImp->Valor(), 500);
        ASSERT_EQ(d->Grid->rowCount(), 1);
        EXPECT_EQ(d->Grid->item(0, 2)->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(d->Grid->item(0, 3)->text(), QStringLiteral("500,00"));
        // The cell has no item at all, so the pointer itself is compared; calling text() on it
        // would dereference null.
        EXPECT_EQ(d->Grid->item(0, 5), nullptr);
        EXPECT_DOUBLE_EQ(d->TxtTot->Valor(), 1500);
        EXPECT_FALSE(d->txtNJust->isVisible());
        captura(d, "frm130des.png");
        d->TxtImp->setValor(800);
        d->CmdGra1->click();
    });
    // The key travels by reference and comes back as 0 when the editor has consumed it, so the
    // digit that opened the breakdown is not also typed into the box.
    int tecla = '5';
    w->TeclaCaja(1, tecla);
    EXPECT_TRUE(visto);
    EXPECT_EQ(tecla, 0);
    // The editor adds the new quarter to the earlier one: 1000 + 800 = 1800. With nothing deducted
    // box 03 is also 1800, 20 % gives 360, and less the 200 of box 05 the result is 160.
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 1800);
    EXPECT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 1800);
    EXPECT_DOUBLE_EQ(w->Txtclave(4)->Valor(), 360);
    EXPECT_DOUBLE_EQ(w->Txtclave(19)->Valor(), 160);
    // Only box 18 changes the receipt number of the earlier return.
    EXPECT_EQ(w->registro().Numcomple, QStringLiteral("1301234567890"));
    w->TeclaVentana(34);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    // The row keeps the quarter's own figures (800, and 20 % of 800 less the 200 of
    // box 05 gives nothing); the window shows the return gathered again.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, c01, ingre")),
              (QStringList{QStringLiteral("1.00|1000.00|200.00"), QStringLiteral("2.00|800.00|0.00")}));
    // The stored 800 must not replace the accumulated figure on screen: after saving, the boxes
    // still show 1000 + 800 and its result of 160.
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 1800);
    EXPECT_DOUBLE_EQ(w->Txtclave(19)->Valor(), 160);
    captura(w, "frm130.png");

    // The quarter buttons: back to the first quarter.
    w->Cmdperante->click();
    EXPECT_EQ(w->Txtper->text(), QStringLiteral("1"));
    // The first quarter has no earlier payment to subtract, so the result is the full 20 % of
    // 1000.
    EXPECT_DOUBLE_EQ(w->Txtclave(19)->Valor(), 200);
    // A second step back has nowhere to go: the first quarter is the lower limit and the window
    // stays on it.
    w->Cmdperante->click();
    EXPECT_EQ(w->Txtper->text(), QStringLiteral("1"));
    // F9 past the last return of the quarter says so.
    g.limpia();
    w->TeclaVentana(120);
    EXPECT_TRUE(g.contiene(QStringLiteral("Llegamos a la última Empresa del rango"))) << g.textos().join(QLatin1Char('|')).toStdString();
    // A locked return: Page Down saves nothing, the breakdown does not open.
    w->AlternaBloqueo();
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    // The value 5 is a marker: if Page Down saved a locked return, it would turn up in c01 in
    // place of 1000.
    w->Txtclave(1)->setValor(5);
    w->TeclaVentana(34);
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
    // The lock stops saving but not moving about: the button to the next quarter stays enabled.
    EXPECT_TRUE(w->Cmdpersig->isEnabled());
    // The lock belongs to the quarter on screen only, so the first row reads S and the second
    // keeps N.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, c01, bloqueo")),
              (QStringList{QStringLiteral("1.00|1000.00|S"), QStringLiteral("2.00|800.00|N")}));
    // Covers only the messages since the list was last cleared, just before F9.
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar")));

    // Unlocked again and deleted from the first quarter on: the rows and the
    // taxpayer's quarter totals go, the quarter is pending.
    w->AlternaBloqueo();
    g.limpia();
    // The answer is queued before the call, because Borra asks its question and acts on the reply
    // before it returns.
    g.responde(ComunI::vbYes);
    w->Borra();
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Está seguro de Borrar Todos los Trimestres de la empresa: 1 a partir del: 1T?")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    // Deletion runs from the quarter on screen onwards. The window is on the first, so both rows
    // go; from the second quarter, the first would not be in the range.
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod130"), modelos()));
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT per FROM mod130res"), modelos()));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
}

TEST_P(Editor130, ElBorradorDel130DaLasCasillasDelContribuyenteSinTocarLoGuardado)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2020, 2, 10));
    // Both entries are dated in the first quarter this time, so a single generation gathers 1000 +
    // 500 = 1500.
    apunte(c, QStringLiteral("7000000000"), 0, 500, 2, QDate(2020, 3, 10));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    GuionDocumentos g;
    generar(k, 1);
    // The row as generated: G for not yet listed, N for not locked. The same check is repeated
    // after the draft is printed, to show that printing left it alone.
    ASSERT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, list, bloqueo")), QStringList{QStringLiteral("1.00|G|N")});

    // The boxes of the first quarter: 1500 of income and nothing deducted, 20 % is 300,
    // the result 300 (box 19).
    Recordset r;
    ASSERT_TRUE(FilasBorrador130(1, 1, QStringLiteral("11111111H"), QString(), r));
    QStringList cajas;
    // Only boxes with an amount are collected, which keeps the expected text short: eight of them
    // here.
    for (r.MoveFirst(); !r.Eof(); r.MoveNext())
        if (const double v = r.campo(QStringLiteral("Importe")).aNumero(); v != 0)
            cajas << r.campo(QStringLiteral("Casilla")).aTexto() + QLatin1Char('=') + QString::number(v);
    EXPECT_EQ(cajas.join(QLatin1Char(' ')), QStringLiteral("01=1500 03=1500 04=300 07=300 12=300 14=300 17=300 19=300"));
    // Boxes at zero are rows too: 19 in all, although only eight carry an amount.
    EXPECT_EQ(r.RecordCount(), 19);
    r.MoveFirst();
    EXPECT_EQ(r.campo(QStringLiteral("Nif")).aTexto(), QStringLiteral("11111111H"));
    // The second quarter was never generated, so there is nothing to draft and the call returns
    // false.
    EXPECT_FALSE(FilasBorrador130(1, 2, QStringLiteral("11111111H"), QString(), r));

    // Its template, as a PDF.
    Mmain::Informes().vacia();
    Mmain::Informes().ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(QStringLiteral("1 T"))};
    // The rows are fetched again because the failed request for the second quarter used the same
    // recordset.
    ASSERT_TRUE(FilasBorrador130(1, 1, QStringLiteral("11111111H"), QString(), r));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bor130.pdf"));
    MICristal::PreparaInforme(QString(), QStringLiteral("bor1302011.rpt"), QString(), &r)->exportaPdf(pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        QFile::copy(pdf, qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("/bor130.pdf"));

    // The draft window runs it for a 130 as for the other models; nothing stored changes.
    VentanasInformes::Instala();
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorrador"),
                               {{QStringLiteral("Modelo"), QStringLiteral("130")}, {QStringLiteral("Emp"), 1},
                                {QStringLiteral("Cif"), QStringLiteral("11111111H")}, {QStringLiteral("Tri"), 1},
                                {QStringLiteral("CifComu"), QString()}, {QStringLiteral("Mensu"), QStringLiteral("T")}});
    FrmBorrador *b = nullptr;
    // The action does not hand back the window it opens, so the visible draft window is looked up
    // by its type.
    for (QWidget *x : QApplication::allWidgets())
        if (auto *w = qobject_cast<FrmBorrador *>(x); w && w->isVisible())
            b = w;
    ASSERT_TRUE(b);
    g.limpia();
    EXPECT_TRUE(b->ImprimeBorrador()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(g.contiene(QStringLiteral("No está disponible el borrador"))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, list, bloqueo")), QStringList{QStringLiteral("1.00|G|N")});
    // A draft is not a listing: no quarter totals are recorded, so a later quarter would find no
    // earlier payment because of it.
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT per FROM mod130res"), modelos()));
    b->close();
}

// Box 08 belongs to the taxpayer, not to one company: the editor shows the sum over the companies
// sharing the NIF, while the breakdown changes only the share of the company being edited.
TEST_P(Editor130, Frm130DesgloseCasilla08DaElTotalDelTrimestreDelContribuyente)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    empresa(2, QStringLiteral("C"), QStringLiteral("11111111H"));
    // One taxpayer, two companies: 100 and 40 of agricultural income in the first quarter.
    for (const auto &[emp, c08] : {std::pair{1, 100.0}, std::pair{2, 40.0}})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod130 (ano, apli, emp, cif, per, ndir, c08, list, dni, ndni, bloqueo) "
                                          "VALUES (2020, 'C', ?, '11111111H', 1, 1, ?, 'G', '', 0, 'N')"),
                           {emp, c08}, modelos());
    abre();
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm130"), {{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), 1},
                                                         {QStringLiteral("DniComu"), QString()}, {QStringLiteral("NdirComu"), 0}});
    Frm130 *w = ventana<Frm130>(QStringLiteral("Frm130"));
    ASSERT_TRUE(w);
    // Opened on company 1, the box already adds both companies: 100 + 40.
    EXPECT_DOUBLE_EQ(w->Txtclave(8)->Valor(), 140);
    // The first company's quarter becomes 150: box 08 is 150 + 40, box 09 its 2 %.
    alAparecer<Frm130Des>([&](Frm130Des *d) {
        // One grid row for each company of the taxpayer, whereas the editable amount is company
        // 1's own 100.
        EXPECT_EQ(d->Grid->rowCount(), 2);
        EXPECT_DOUBLE_EQ(d->TxtImp->Valor(), 100);
        d->TxtImp->setValor(150);
        d->GrabaImporte();
    });
    w->AbreDesglose(8);
    EXPECT_DOUBLE_EQ(w->Txtclave(8)->Valor(), 190);
    // 2 % of 190 is 3.80.
    EXPECT_DOUBLE_EQ(w->Txtclave(9)->Valor(), 3.8);
    // C08Per keeps the company's own quarter apart from the taxpayer's total in the box: 150
    // against 190.
    EXPECT_DOUBLE_EQ(w->registro().C08Per, 150);
    // Cancelled: nothing changes.
    alAparecer<Frm130Des>([&](Frm130Des *d) {
        // 999 is typed and then abandoned with the exit button, so neither the box nor the
        // company's own figure may pick it up.
        d->TxtImp->setValor(999);
        d->CmdSal1->click();
    });
    w->AbreDesglose(8);
    EXPECT_DOUBLE_EQ(w->Txtclave(8)->Valor(), 190);
    EXPECT_DOUBLE_EQ(w->registro().C08Per, 150);

    // A listed 130, unlocked: a key is always refused and no breakdown opens.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'L'"), modelos());
    {
        // The breakdown's change is not saved: the move asks, and No leaves it.
        Guion p;
        p.responde(ComunI::vbNo);
        w->CambiaPeriodo(true);
        // The whole list is compared, so this also proves that the question about saving is the
        // only message shown.
        EXPECT_EQ(p.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
    }
    // Back on the first quarter the return is read again, and the listed mark now shows and
    // disables saving.
    w->CambiaPeriodo(false);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Listado"));
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)));
    GuionDocumentos g;
    bool abierto = false;
    // This watcher is a safeguard: if the breakdown did open, it would be noted and closed instead
    // of leaving the test waiting on it. It is given 300 ms, since normally nothing appears.
    alAparecer<Frm130Des>([&](Frm130Des *d) {
        abierto = true;
        d->CmdSal1->click();
    }, 300);
    int tecla = '5';
    w->TeclaCaja(8, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(g.contiene(QStringLiteral("Imposible realizar la acción"))) << g.textos().join(QLatin1Char('|')).toStdString();
    // The watcher expires here, not in the next test.
    QTest::qWait(400);
}

// Checks that recalculation, saving, drafting and listing are separate steps: Enter changes only
// the window, Page Down the stored row, the draft its own table, and a listed return needs a
// confirmation before it takes a key.
TEST_P(Editor130, Frm131IntroRecalculaAvPagGrabaYElListadoPregunta)
{
    Frmkardo *k = abre131();
    ASSERT_EQ(k->ModeloSel(), QStringLiteral("131"));
    GuionDocumentos g;
    generar(k, 1);
    ASSERT_TRUE(fila(k, 1, 1)) << filas(QStringLiteral("mod131"), QStringLiteral("emp, per")).join(QLatin1Char(' ')).toStdString()
                               << k->Filas() << g.textos().join(QLatin1Char('|')).toStdString();
    k->Boton(3)->trigger();
    // The class name and the object name differ: the window is a FrmPagoFrac that calls itself
    // Frm131, so both are needed to find it.
    auto *w = ventana<FrmPagoFrac>(QStringLiteral("Frm131"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificación Modelo 131"));
    EXPECT_EQ(w->txtEpi(1)->text().trimmed(), QStringLiteral("659.4"));
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 10000);
    // 4 % of the activity's 10,000 gives 400, which reaches the final result unchanged because
    // nothing is subtracted yet.
    EXPECT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 400);
    EXPECT_DOUBLE_EQ(w->Txtclave(30)->Valor(), 400);
    EXPECT_FALSE(w->FraComu->isVisible());
    // Box 08 typed, Enter in it: 10, 13 and 15 recomputed; a typed box 01 is replaced.
    w->Txtclave(23)->setValor(150);
    w->Txtclave(16)->setValor(1);
    int tecla = 13;
    w->TeclaCaja(23, tecla);
    // Box 01 is the sum of the activities, so the typed 1 gives way to 10,000, while the typed box
    // 08 is kept and subtracted: 400 - 150 = 250.
    EXPECT_DOUBLE_EQ(w->Txtclave(16)->Valor(), 10000);
    EXPECT_DOUBLE_EQ(w->Txtclave(25)->Valor(), 250);
    EXPECT_DOUBLE_EQ(w->Txtclave(30)->Valor(), 250);
    // Enter recalculates only on screen: the stored row still has 0 in box 08 and 400 as the
    // result until Page Down.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("c08, ingre")), QStringList{QStringLiteral("0.00|400.00")});
    w->TeclaVentana(34);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("c08, ingre, list")), QStringList{QStringLiteral("150.00|250.00|G")});
    captura(w, "frm131.png");

    // "Borrador": the draft window prints this computer's bor131 row; nothing stored changes.
    VentanasInformes::Instala();
    w->Borrador();
    auto *b = ventana<FrmBorrador>(QStringLiteral("FrmBorrador"));
    // If no window carries the expected object name, any visible window of the draft type is
    // accepted instead.
    if (!b)
        for (QWidget *x : QApplication::allWidgets())
            if (auto *c = qobject_cast<FrmBorrador *>(x); c && c->isVisible())
                b = c;
    ASSERT_TRUE(b);
    g.limpia();
    EXPECT_TRUE(b->ImprimeBorrador()) << g.textos().join(QLatin1Char('|')).toStdString();
    {
        Recordset r;
        ModSQL::AbreRs(r, QStringLiteral("SELECT cif, per, c08, ingre FROM bor131"), {}, modelos());
        ASSERT_FALSE(r.Eof());
        EXPECT_EQ(QvaRCom::NuloACadena(r.campo(QStringLiteral("cif"))), QStringLiteral("11111111H"));
        EXPECT_DOUBLE_EQ(QvaRCom::NuloACero(r.campo(QStringLiteral("c08"))).aNumero(), 150);
        EXPECT_DOUBLE_EQ(QvaRCom::NuloACero(r.campo(QStringLiteral("ingre"))).aNumero(), 250);
        // Stepping past the first row must reach the end: the draft table holds exactly one row,
        // with the 150 and 250 just saved.
        r.MoveNext();
        EXPECT_TRUE(r.Eof());
        ModSQL::CierraRs(r);
    }
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("list, bloqueo")), QStringList{QStringLiteral("G|N")});
    b->close();

    // A listed return asks before a key is taken; "No" discards it.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod131 SET list = 'L'"), Mmain::Valores().ConnModelos);
    // Moving to the next quarter and back makes the editor read the row again. No question about
    // saving comes up first, as Page Down has already stored the changes.
    w->CambiaPeriodo(true);
    w->CambiaPeriodo(false);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Listado"));
    g.limpia();
    g.responde(ComunI::vbNo);
    tecla = '7';
    w->TeclaCaja(23, tecla);
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Desea modificarlo de todas formas?"))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tecla, 0);
    // Refusing leaves the return closed to changes, so the next key asks again.
    EXPECT_FALSE(w->PuedeModificar);
    g.limpia();
    g.responde(ComunI::vbYes);
    // The refused key came back as 0, so it has to be set again before the second attempt.
    tecla = '7';
    w->TeclaCaja(23, tecla);
    // After a yes the key comes back untouched and goes on to the box. A listed 130, by contrast,
    // refuses the key without offering a choice.
    EXPECT_EQ(tecla, '7');
    EXPECT_TRUE(w->PuedeModificar);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar")));
}

// Another workstation changes the 131 the editor shows: the editor's save and its lock
// change are refused naming it, what it stored stays, and "Sí" reads it again; once
// read again, the lock goes through.
TEST_P(Editor130, Frm131NoGrabaNiBloqueaSobreLoQueCambioOtroPuesto)
{
    Frmkardo *k = abre131();
    GuionDocumentos g;
    generar(k, 1);
    ASSERT_TRUE(fila(k, 1, 1)) << k->Filas();
    k->Boton(3)->trigger();
    auto *w = ventana<FrmPagoFrac>(QStringLiteral("Frm131"));
    ASSERT_TRUE(w);
    OtroPuesto b(modelos());
    // The figure and its history entry are written in one transaction, as a real save would leave
    // them. The entry supplies the user and workstation that the refusal names.
    ASSERT_TRUE(b.enTransaccion(
        {{QStringLiteral("UPDATE mod131 SET c08 = 7 WHERE emp = 1 AND per = 1"), {}},
         {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, usu, fecha) "
                         "VALUES ('131', 2020, 1, 'O', 1, 'MOD', 'kardo@PUESTO-B', ?)"),
          {QDateTime::currentDateTime()}}}))
        << b.error().toStdString();

    // Box 08 typed here: the save is refused, "No" keeps what was typed.
    w->Txtclave(23)->setValor(150);
    // The modified flag is set by hand because the value is assigned directly, without a key going
    // through the editor.
    w->Modificado = true;
    g.limpia();
    g.responde(ComunI::vbNo);
    EXPECT_FALSE(w->Grabar());
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Otro puesto ha"))) << g.textos().first().toStdString();
    EXPECT_TRUE(g.contiene(QStringLiteral("kardo@PUESTO-B la modificó el "))) << g.textos().first().toStdString();
    // The other workstation's 7 survives: the typed 150 stays on screen, still marked as modified,
    // and never reaches the table.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("c08, bloqueo")), QStringList{QStringLiteral("7.00|N")});
    EXPECT_DOUBLE_EQ(w->Txtclave(23)->Valor(), 150);
    EXPECT_TRUE(w->Modificado);

    // The lock from the same stale copy: refused too; "Sí" reads the other's return.
    g.limpia();
    g.responde(ComunI::vbYes);
    w->AlternaBloqueo();
    EXPECT_TRUE(g.contiene(QStringLiteral("kardo@PUESTO-B la modificó el "))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(g.contiene(QStringLiteral("Modelo bloqueado")));
    // Answering yes rereads the return but does not carry on with the lock: the row keeps N, box
    // 08 changes from 150 to 7 and the modified flag is cleared.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("c08, bloqueo")), QStringList{QStringLiteral("7.00|N")});
    EXPECT_DOUBLE_EQ(w->Txtclave(23)->Valor(), 7);
    EXPECT_FALSE(w->Modificado);

    // Read again, the lock goes through and stays.
    g.limpia();
    // The same action now succeeds because the copy on screen matches the stored row; the other's
    // 7 is kept and only the lock changes.
    w->AlternaBloqueo();
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo bloqueado"))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("c08, bloqueo")), QStringList{QStringLiteral("7.00|S")});
    EXPECT_EQ(g.errores(), 0);
}

TEST_P(Editor130, ComprobAbreElEstadoPorNifYSinTotalesNoHayDatos)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2020, 2, 10));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    GuionDocumentos g;
    generar(k, 1);
    k->Comprobacion();
    QWidget *w = ventana<QWidget>(QStringLiteral("frmLComNif"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Lbllis"))->text(), QStringLiteral("Comprobación del modelo 130"));
    captura(w, "frmlcomnif.png");
    // Generated but never listed: no quarter totals, nothing to show.
    g.limpia();
    // Generating fills mod130 but not the quarter totals that the listing reads, so the request
    // ends in a message instead of a preview.
    w->findChild<Qvtool *>(QStringLiteral("Qvtool1"))->ButtonClick(Qvtool::EvPantalla);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
    // The upper limit keeps its default, which sorts after any NIF beginning with a digit.
    EXPECT_EQ(w->findChild<txtLetras *>(QStringLiteral("txtNifF"))->text(), QStringLiteral("ZZZZZZZZZZZZ"));
}

TEST_P(Editor130, Kardo21EnModoDesarrolloComprobAbreElListadoDel131)
{
    // Overrides the 2020 edition chosen in SetUp, and is done before the main window is built so
    // that it starts in this edition and mode. TearDown restores both.
    Edition::establece(Edition(2021));
    ModoDesarrollo::establece(true);
    empieza(QStringLiteral("O"));
    Frmkardo *k = abre();
    GuionDocumentos g;
    k->NodoClick(k->Nodo(QStringLiteral("m131")));
    ASSERT_EQ(k->ModeloSel(), QStringLiteral("131"));
    k->Comprobacion();
    QWidget *l = ventana<QWidget>(QStringLiteral("frmLComNif"));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->findChild<QLabel *>(QStringLiteral("Lbllis"))->text(), QStringLiteral("Comprobación del modelo 131"));
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar")));
}

TEST_P(Editor130, ElEstadoPorNifMuestraUnaFilaPorEmpresaYContribuyenteYElRangoConComillaNoDaña)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    empresa(2, QStringLiteral("C"), QStringLiteral("11111111H"));
    empresa(3, QStringLiteral("C"), QStringLiteral("22222222J"));
    // Listed first quarters: the taxpayer 11111111H in two companies (200 + 50), 22222222J in one (30).
    struct F { int emp; const char *cif; double c01, ingre; };
    // The rows go straight into the table already listed and locked, so no entries or generation
    // are needed to obtain the amounts.
    for (const F &f : {F{1, "11111111H", 1000, 200}, F{2, "11111111H", 250, 50}, F{3, "22222222J", 150, 30}})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod130 (ano, apli, emp, cif, per, ndir, c01, ingre, list, dni, ndni, bloqueo) "
                                          "VALUES (2020, 'C', ?, ?, 1, 1, ?, ?, 'L', '', 0, 'S')"),
                           {f.emp, QString::fromLatin1(f.cif), f.c01, f.ingre}, modelos());
    Frmkardo *k = abre();
    for (const char *n : {"11111111H", "22222222J"}) {
        Cls130 r;
        // The totals belong to a taxpayer but are read through one of its companies: 1 serves for
        // 11111111H, which also covers company 2, and 3 for 22222222J.
        const int emp = QLatin1String(n) == QLatin1String("11111111H") ? 1 : 3;
        ASSERT_TRUE(r.DatosPeriodo(emp, QString::fromLatin1(n), 1, QString(), 0, true));
        r.GraTotLis(QString::fromLatin1(n));
    }
    // The declarants' main addresses.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_prin = 'S'"), zav());
    ASSERT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT per FROM mod130res"), modelos()));
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    GuionDocumentos g;
    k->Comprobacion();
    QWidget *w = ventana<QWidget>(QStringLiteral("frmLComNif"));
    ASSERT_TRUE(w);
    auto *desde = w->findChild<txtLetras *>(QStringLiteral("txtNifI"));
    auto *hasta = w->findChild<txtLetras *>(QStringLiteral("txtNifF"));
    auto *barra = w->findChild<Qvtool *>(QStringLiteral("Qvtool1"));
    barra->ButtonClick(Qvtool::EvPantalla);
    FrmVistaP *v = nullptr;
    for (QWidget *x : QApplication::allWidgets())
        if (auto *c = qobject_cast<FrmVistaP *>(x); c && c->isVisible())
            v = c;
    ASSERT_TRUE(v) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v->Titulo, QStringLiteral("Comprobación de Estado de Modelos"));
    Recordset rs;
    // The preview's own query is run again with its own parameters, so the check covers the rows
    // it would show and not their layout.
    ModSQL::AbreRs(rs, v->Ordat, v->Parametros, Mmain::Valores().ConnModelos);
    QStringList vistas;
    for (; !rs.Eof(); rs.MoveNext())
        vistas << QvaRCom::NuloACadena(rs.campo(QStringLiteral("DniCom"))) + QLatin1Char('|')
                      + QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("Emp"))).aNumero()) + QLatin1Char('|')
                      + QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("T1"))).aNumero()) + QLatin1Char('|')
                      + (rs.campo(QStringLiteral("T2")).esNulo() ? QStringLiteral("Nulo") : QStringLiteral("0"));
    ModSQL::CierraRs(rs);
    // Sorting makes the comparison independent of the order in which the engine returns the rows.
    vistas.sort();
    // Each company has its own row but carries its taxpayer's total: 200 + 50 = 250 for both
    // companies of 11111111H, not 200 and 50. The second quarter is null because only the first
    // was listed.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("11111111H|1|250|Nulo"), QStringLiteral("11111111H|2|250|Nulo"),
                                   QStringLiteral("22222222J|3|30|Nulo")}));
    v->close();
    // The defaults come back after the request.
    EXPECT_EQ(desde->text(), QStringLiteral("000000000000"));

    // A range holding a quote is only a value: no rows, no error.
    hasta->setText(QStringLiteral("2' OR '1'='1"));
    desde->setText(QStringLiteral("2"));
    g.limpia();
    barra->ButtonClick(Qvtool::EvPantalla);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});

    // The printed listing through its template, written to a PDF.
    ListasInforme &l = Mmain::Informes();
    l.vacia();
    l.ParamInforme[1] = {0, Valor(QStringLiteral("N.I.F. del 000000000000 al ZZZZZZZZZZZZ"))};
    l.ParamFormulas[2] = {QStringLiteral("Modelo"), Valor(QStringLiteral("130"))};
    Sentencia s = Comun130::SqlPagosFraccionados(QStringLiteral("130"), QStringLiteral("000000000000"), QStringLiteral("ZZZZZZZZZZZZ"));
    Recordset filasInf;
    // The statement comes as text plus its parameters, and the order is added here, by declarant
    // and then by company. Both parts must be passed on together or the range limits would be left
    // unbound.
    ModSQL::AbreRs(filasInf, s.sql + QStringLiteral(" ORDER BY NomDec, Emp"), s.parametros, Mmain::Valores().ConnModelos);
    auto inf = MICristal::PreparaInforme(Mmain::Valores().ConnModelos, QStringLiteral("LPagFrac13.rpt"), QString(), &filasInf);
    ASSERT_TRUE(inf);
    const QString pdf = QDir(e->raiz()).filePath(QStringLiteral("lpagfrac13.pdf"));
    // The report was given the address of the recordset, so the rows must stay alive until the
    // export has finished.
    inf->exportaPdf(pdf);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        QFile::copy(pdf, qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("/lpagfrac13.pdf"));
}

TEST_P(Editor130, FrmVerComuListaLosComunerosTambienSinDireccionYAbreElElegido)
{
    empieza(QStringLiteral("O"));
    empresa(4, QStringLiteral("O"), QStringLiteral("E44444444"));
    direccion(QStringLiteral("33333333P"), QStringLiteral("PEREZ"), QStringLiteral("RUIZ"), QStringLiteral("EVA"));
    // Two co-owner shares; the second co-owner has no directory entry.
    struct F { const char *dni; double ingre; };
    // Both rows share company, quarter and NIF and differ only in the co-owner's dni; the list
    // treats them as one return held in common, marked S.
    for (const F &f : {F{"33333333P", 120}, F{"55555555K", 80}})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod131 (ano, apli, emp, per, cif, ndir, dni, ndni, ingre, list, bloqueo) "
                                          "VALUES (2020, 'O', 4, 1, 'E44444444', 1, ?, 1, ?, 'G', 'N')"),
                           {QString::fromLatin1(f.dni), f.ingre}, modelos());
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m131")));
    ASSERT_TRUE(fila(k, 4, 1));
    EXPECT_EQ(k->Campo(QStringLiteral("comu")).aTexto(), QStringLiteral("S"));
    // For a return held in common, the button that otherwise opens the editor opens the list of
    // co-owners, since a share has to be chosen first.
    k->Boton(3)->trigger();
    QWidget *w = ventana<QWidget>(QStringLiteral("FrmVerComu"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Label8"))->text(), QStringLiteral("Desglose de Comuneros ( Modelo 131 )"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Lblper"))->text(), QStringLiteral("1T"));
    auto *grid = w->findChild<QTableWidget *>(QStringLiteral("GComu"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("PEREZ RUIZ EVA"));
    // Without a directory entry the name is blank, but the row is still there with its NIF and
    // amount; dropping it would hide an 80 share from the user.
    EXPECT_EQ(grid->item(1, 0)->text(), QString());
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("55555555K"));
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("80,00"));
    captura(w, "frmvercomu.png");
    // The second row opens the 131 editor on that co-owner's share.
    grid->selectRow(1);
    w->findChild<Qvtool *>(QStringLiteral("Qvtool1"))->ButtonClick(Qvtool::EvExtra1);
    auto *ed = ventana<FrmPagoFrac>(QStringLiteral("Frm131"));
    ASSERT_TRUE(ed);
    // The editor receives the co-owner of the selected row, not the first one, and shows the frame
    // that stays hidden for a return without co-owners.
    EXPECT_EQ(ed->DniComu, QStringLiteral("55555555K"));
    EXPECT_EQ(ed->Lblestado->text(), QStringLiteral("Generado"));
    EXPECT_TRUE(ed->FraComu->isVisible());
    // The list closes once a share is chosen, and the 131 share must not open the 130 editor.
    EXPECT_FALSE(ventana<QWidget>(QStringLiteral("FrmVerComu")));
    EXPECT_EQ(ventana<QWidget>(QStringLiteral("Frm130")), nullptr);
}

// Every test above runs once for each database engine the test base offers, so the expected rows
// must come out the same on all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Editor130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
