// The 111, 115 and 123 through the main window, offscreen, with the real run
// dialogs: "Generar" stores the return, the row opens its editor, "Internet"
// writes the AEAT file; in the editor the boxes recompute, save, lock and move.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen303.h"
#include "common/win/frmrlis303.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/comun/win/frmcompretmod.h"
#include "models/comun/win/frmretencion.h"
#include "models/m115/entorno_retencion.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QAction>
#include <QFileInfo>
#include <QPrinter>
#include <QToolButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {

// Drives the main window as a user would and checks both what the windows show and what the
// database and the AEAT folder hold afterwards. A test stores its company and source data, calls
// abre() to start the program and get the main window, picks a model node, and then generates,
// edits and exports through the toolbar. The run dialogs are handled by callbacks registered
// before the button that opens them, while a Guion records message texts and gives the scripted
// answers. Files go to a folder under the test's own root, so counting its entries tells whether a
// run wrote anything. TearDown() closes the windows before the base environment goes.
class Principal111 : public EntornoRetencion {
protected:
    // The base goes first because the AEAT folder is made under the root it provides.
    void SetUp() override
    {
        EntornoRetencion::SetUp();
        VentanasComunes::Instala();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
    }
    // Windows are closed and destroyed while the environment still exists; the base TearDown()
    // must stay last.
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        // topLevelWidgets() returns a list of its own, and a window with WA_DeleteOnClose is
        // deleted later, not inside close(), so the loop doesn't walk over destroyed widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // No event loop runs here to carry out the deferred deletes, so they are forced now;
        // otherwise closed windows would live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The registered action captures this fixture and must not outlive it.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        EntornoRetencion::TearDown();
    }
    // Starts the program for an application and, for payroll, a regime, and returns the main
    // window. Data a test needs in the grid is stored before this call or generated after it.
    Frmkardo *abre(const QString &apli, const QString &reg = QString())
    {
        empieza(apli, reg);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        ValoresDeArranque();
        // Set after the start-up values are loaded, so the files go to the test folder whatever
        // path the ini gives.
        Mmain::Valores().RutaInter = carpeta;
        // Stands in for the real action: it counts the calls in relaciones and opens no window.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &) {
            ++relaciones;
            return QVariant();
        });
        // The frame deletes itself on close, which is why marco is a QPointer: it turns null
        // instead of dangling.
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    // Returns the first visible widget of type T, or null when there is none, so callers assert on
    // it. It searches all widgets, not just top-level ones, and therefore also finds a window
    // embedded in another. With two visible windows of one type the choice is arbitrary, so tests
    // close one before opening the next.
    template <class T> T *ventana()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    // Leaves the grid on the matching row, which is the row that the edit button then opens. The
    // class isn't compared: with a month 2 and a quarter 2 of one company, the first in grid order
    // wins. When nothing matches, the last row stays current.
    bool seleccionaFila(Frmkardo *k, int emp, int per)
    {
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp && k->Campo(QStringLiteral("per")).aNumero() == per)
                return true;
        }
        return false;
    }
    // "Generar" for one company and period, through FrmRgen303.
    void genera(Frmkardo *k, int emp, int per)
    {
        bool visto = false;
        // Registered before the trigger, because the dialog comes and goes while trigger() is
        // running; visto is checked as soon as that returns. The same company at both ends makes a
        // range of one.
        alAparecer<FrmRgen303>([&](FrmRgen303 *d) {
            visto = true;
            d->txtEmpIni->setText(QString::number(emp));
            d->txtEmpFin->setText(QString::number(emp));
            d->txtTrimestre->setText(QString::number(per));
            d->CmdGen->click();
        });
        k->Boton(2)->trigger();
        EXPECT_TRUE(visto);
    }
    // "Internet" for one company and period, through FrmRlis303.
    void internet(Frmkardo *k, int emp, int per)
    {
        bool visto = false;
        alAparecer<FrmRlis303>([&](FrmRlis303 *d) {
            visto = true;
            d->txtEmpIni->setText(QString::number(emp));
            d->txtEmpFin->setText(QString::number(emp));
            d->txtTrimestre->setValor(per);
            d->Acepta();
        });
        // If the dialog never appeared, the callback would not run and visto would still be false,
        // so a run that silently does nothing fails here.
        k->Boton(7)->trigger();
        EXPECT_TRUE(visto);
    }
    // A picture of the window into the folder KARDO_CAPTURAS names, when it does.
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    // Folder that receives the AEAT files; it is created in SetUp() and starts empty in each test
    // that counts its entries.
    QString carpeta;
    QPointer<Frmini1> marco;
    // Number of times the "Frmerror" action has run since the fixture was built.
    int relaciones = 0;
};

TEST_P(Principal111, NominaGenerarEditarYFichero)
{
    empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS RIOJA"));
    empleado(QStringLiteral("0050001"), QStringLiteral("A"));
    // February falls in the first quarter, so generating period 1 must pick up the 1000 of base
    // and the 150 withheld.
    acumulado(QStringLiteral("0050001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
    Frmkardo *k = abre(QStringLiteral("N"), QStringLiteral("G"));
    ASSERT_TRUE(k->Nodo(QStringLiteral("m111")));
    k->NodoClick(k->Nodo(QStringLiteral("m111")));
    // Declared before the first run so that it collects the messages of the whole test for the
    // last check.
    Guion g;
    genera(k, 5, 1);
    EXPECT_DOUBLE_EQ(cajas(5, 1, QStringLiteral("T")).value(3), 150);

    // The row opens the editor with its boxes.
    ASSERT_TRUE(seleccionaFila(k, 5, 1));
    k->Boton(3)->trigger();
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("Frm110"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Generado"));
    EXPECT_EQ(w->Lbldec->text(), QStringLiteral("Declaración Trimestral"));
    EXPECT_DOUBLE_EQ(w->Txtclave(2)->Valor(), 1000);
    EXPECT_DOUBLE_EQ(w->Txtclave(28)->Valor(), 150);
    // Box 29 typed, Enter in box 5: 28 and 30 recomputed, nothing stored.
    w->Txtclave(29)->setValor(40);
    // TeclaCaja() takes the key by reference and may change it, hence a variable; 13 is Enter.
    int tecla = 13;
    w->TeclaCaja(5, tecla);
    // Box 30 is box 28 less box 29: 150 - 40 = 110. The stored return keeps its 150 until
    // Grabar().
    EXPECT_DOUBLE_EQ(w->Txtclave(30)->Valor(), 110);
    EXPECT_DOUBLE_EQ(cajas(5, 1, QStringLiteral("T")).value(30), 150);
    w->Grabar();
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    EXPECT_DOUBLE_EQ(cajas(5, 1, QStringLiteral("T")).value(30), 110);
    // Print prints: a document, no AEAT file, the state as it was.
    const QString pdf = QDir(e->raiz()).filePath(QStringLiteral("frm110.pdf"));
    // Replaces the print dialog: the callback points the printer at a PDF file, and returning true
    // accepts the print.
    MICristal::EstableceDialogoImpresion([&](QPrinter *p, QWidget *) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return true;
    });
    w->Qvtool1->boton(Qvtool::Imprimir)->click();
    // The callback holds references to locals of this test, so it is removed as soon as the print
    // is done.
    MICristal::EstableceDialogoImpresion(nullptr);
    // QFileInfo gives size 0 for a file that doesn't exist, so this also proves that the print was
    // written.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    {
        // The print reads as a document: "Periodo: 1", not the window's "Periodo...", and
        // the one perceptor of box 01 as 1, not as the amount "1,00".
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The text checks depend on an external tool and are skipped where it isn't installed; the
        // size check above still applies.
        if (!pdftotext.isEmpty()) {
            QProcess p;
            // "-layout" keeps a box number and its value on one line, which the search for box 01
            // relies on; the final "-" sends the text to standard output.
            p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            p.waitForFinished(30000);
            const QString texto = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_TRUE(texto.contains(QStringLiteral("Periodo: 1"))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("Periodo..."))) << texto.toStdString();
            QString casilla01;
            // If no line starts with "01 ", casilla01 stays empty and the endsWith() check below
            // fails, so a missing box can't pass unnoticed.
            for (const QString &l : texto.split(QLatin1Char('\n')))
                if (l.trimmed().startsWith(QStringLiteral("01 ")))
                    casilla01 = l.trimmed();
            EXPECT_TRUE(casilla01.endsWith(QStringLiteral(" 1"))) << casilla01.toStdString();
            EXPECT_FALSE(casilla01.contains(QStringLiteral("1,00"))) << casilla01.toStdString();
        }
    }
    EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
    // The state is still "G" after printing; it becomes "T" only with the Internet run further
    // down.
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod111 WHERE emp = 5 AND per = 1"), {}), QStringLiteral("G"));
    if (!qEnvironmentVariable("KARDO_CAPTURAS").isEmpty())
        QFile::copy(pdf, QDir(qEnvironmentVariable("KARDO_CAPTURAS")).filePath(QStringLiteral("frm110.pdf")));
    captura(w, QStringLiteral("frm110.png"));
    // The cross-check of payroll company 5 opens with "005" and agrees on the withholdings.
    w->CmdComp->click();
    FrmCompRetMod *c = ventana<FrmCompRetMod>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Txtemp->text(), QStringLiteral("005"));
    // The comparison is of withholdings, not of the amount to pay: both sides show 150 although
    // box 30 was saved as 110, and 150 - 150 leaves 0.
    EXPECT_EQ(c->lista(0, 1)->text(), FrmCompRetMod::Formato(150));
    EXPECT_EQ(c->modelos(0, 1)->text(), FrmCompRetMod::Formato(150));
    EXPECT_EQ(c->diferencia(0, 1)->text(), FrmCompRetMod::Formato(0));
    c->close();
    w->close();

    internet(k, 5, 1);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod111 WHERE emp = 5 AND per = 1"), {}), QStringLiteral("T"));
    // The Internet run calls the "Frmerror" action exactly once; generating, editing and printing
    // must not add to the count.
    EXPECT_EQ(relaciones, 1);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal111, Modelos115Y123DesdeLaVentanaPrincipal)
{
    for (const QString &modelo : {QStringLiteral("115"), QStringLiteral("123")}) {
        SCOPED_TRACE(modelo.toStdString());
        // Each model has its own company, 3 for the 115 and 4 for the 123, so the data of one
        // can't satisfy the checks of the other.
        const int emp = modelo == QLatin1String("115") ? 3 : 4;
        const QString d = empresa115(emp, modelo);
        // 3 May lies in the second quarter, the period generated below. The line type differs by
        // model: "U" feeds the 115 and "C" the 123.
        linea(d, modelo == QLatin1String("115") ? "U" : "C", 1, QStringLiteral("11111111H"), 1000, 190, QDate(2021, 5, 3));
    }
    Frmkardo *k = abre(QStringLiteral("C"));
    Guion g;
    for (const QString &modelo : {QStringLiteral("115"), QStringLiteral("123")}) {
        SCOPED_TRACE(modelo.toStdString());
        const int emp = modelo == QLatin1String("115") ? 3 : 4;
        ASSERT_TRUE(k->Nodo(QStringLiteral("m") + modelo));
        k->NodoClick(k->Nodo(QStringLiteral("m") + modelo));
        genera(k, emp, 2);
        // The first three values are the count of perceptors, the base and the withholding: one
        // line of 1000 with 190 withheld.
        EXPECT_EQ(valores(modelo, emp, 2, QStringLiteral("T")).section(QLatin1Char(' '), 0, 2), QStringLiteral("1 1000 190"));
        ASSERT_TRUE(seleccionaFila(k, emp, 2));
        k->Boton(3)->trigger();
        FrmRetencion *w = ventana<FrmRetencion>();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QStringLiteral("Frm") + modelo);
        // Last box that is typed; the one after it holds the result. With 90 typed the result is
        // 190 - 90 = 100, in box 5 of the 115 or box 8 of the 123.
        const int ultima = modelo == QLatin1String("115") ? 4 : 7;
        w->Txtclave(ultima)->setValor(90);
        int tecla = 13;
        w->TeclaCaja(ultima, tecla);   // Enter in the last typed box saves
        EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
        EXPECT_DOUBLE_EQ(w->Txtclave(ultima + 1)->Valor(), 100);
        // The lock: message, caption and a read-only return.
        w->AlternaBloqueo();
        EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
        EXPECT_FALSE(w->Qvtool1->BotonHabilitado(16));
        // The second call undoes the first, so the return is unlocked again before the cross-check
        // and the Internet run. The caption names the state while locked and the offered action
        // while not.
        w->AlternaBloqueo();
        EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Bloquear modelo"));
        captura(w, QStringLiteral("frm%1.png").arg(modelo));
        w->CmdComp->click();
        FrmCompRetMod *c = ventana<FrmCompRetMod>();
        ASSERT_TRUE(c);
        // The journal's 190 against the stored return's 190.
        EXPECT_EQ(c->diferencia(0, 1)->text(), FrmCompRetMod::Formato(0));
        // The model is part of the name, so each pass writes and measures its own PDF.
        const QString pdf = QDir(e->raiz()).filePath(QStringLiteral("comp%1.pdf").arg(modelo));
        MICristal::EstableceDialogoImpresion([&](QPrinter *p, QWidget *) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return true;
        });
        c->Imprime(QString());
        MICristal::EstableceDialogoImpresion(nullptr);
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        if (!qEnvironmentVariable("KARDO_CAPTURAS").isEmpty())
            QFile::copy(pdf, QDir(qEnvironmentVariable("KARDO_CAPTURAS")).filePath(QFileInfo(pdf).fileName()));
        captura(c, QStringLiteral("comp%1.png").arg(modelo));
        // Both windows are closed before the next pass; otherwise ventana() could return those of
        // the 115 while the 123 is being checked.
        c->close();
        w->close();
        internet(k, emp, 2);
        // The last two values are the state and the lock. The return was unlocked in the editor,
        // so this "S" comes from the Internet run, which marks it "T" and locks it.
        EXPECT_EQ(valores(modelo, emp, 2, QStringLiteral("T")).right(3), QStringLiteral("T S"));
    }
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal111, EditorDeUnaDeclaracionListadaPideConfirmacionYLaBloqueadaNoSeToca)
{
    empresa115(3);
    // Stored directly in state "L", without a run, to have a listed return to open. Box 4 isn't
    // given and reads back as 0 below.
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{1, 1}, {2, 100}, {3, 19}, {0, 19}}, QStringLiteral("L"));
    Frmkardo *k = abre(QStringLiteral("C"));
    k->NodoClick(k->Nodo(QStringLiteral("m115")));
    ASSERT_TRUE(seleccionaFila(k, 3, 2));
    k->Boton(3)->trigger();
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Listado"));
    Guion g;
    // A refusal swallows the key, and the next key asks again; a yes lets the keys through.
    g.responde(ComunI::vbNo).responde(ComunI::vbYes);
    int tecla = '5';
    w->TeclaCaja(3, tecla);
    // A key set to 0 is one the box must ignore; after the yes it comes back unchanged.
    EXPECT_EQ(tecla, 0);
    tecla = '5';
    w->TeclaCaja(3, tecla);
    EXPECT_EQ(tecla, '5');
    // Two keys, two questions. The third key must leave the count at 2, since the yes holds for
    // the rest of the editing.
    EXPECT_EQ(g.textos().size(), 2);
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo listado.")));
    tecla = '6';
    w->TeclaCaja(3, tecla);
    EXPECT_EQ(g.textos().size(), 2);
    // Locked: generate, delete and save off, the boxes read-only, a save stores nothing.
    w->AlternaBloqueo();
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo bloqueado")));
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(2));
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(4));
    EXPECT_TRUE(w->Txtclave(3)->isReadOnly());
    EXPECT_FALSE(w->CmdComp->isEnabled());
    // Moving to another period stays possible while locked, because it doesn't change the return.
    EXPECT_TRUE(w->Cmdpersig->isEnabled());
    // Read-only stops typing but not setValor(), so the box does hold 77 and it is Grabar() itself
    // that has to refuse.
    w->Txtclave(3)->setValor(77);
    w->Grabar();
    // Box 3 is still 19, and the lock is already stored as "S" next to the state "L".
    EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")), QStringLiteral("1 100 19 0 19 L S"));
    // Next period: none stored, "Pendiente" with the boxes at 0.
    w->CambiaPeriodo(true);
    EXPECT_EQ(w->Txtper->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    // Neither the 77 set above nor the 19 of the second quarter is carried into the third.
    EXPECT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 0);
    w->close();
}

TEST_P(Principal111, EditorGeneraYBorraSuPeriodo)
{
    const QString d = empresa115(4, QStringLiteral("123"));
    // 3 August puts the line in the third quarter, the period the editor is opened on.
    linea(d, "B", 1, QStringLiteral("11111111H"), 500, 95, QDate(2021, 8, 3));
    // The main window has to exist for the editor, but this test never touches the grid; it opens
    // the editor by its registered action.
    Frmkardo *k = abre(QStringLiteral("C"));
    // The editor opened on a company and period without a return: "Pendiente".
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm123"), {{QStringLiteral("Emp"), 4}, {QStringLiteral("Tri"), 3},
                                                          {QStringLiteral("Mensu"), QStringLiteral("T")}});
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(4));
    EXPECT_FALSE(w->Qvtool1->boton(Qvtool::Extra3)->icon().isNull()) << "Borrador sin icono";
    Guion g;
    // Generate: the run dialog with this company and period, then the return shown.
    bool visto = false;
    // The company isn't typed here as genera() does: the dialog must arrive already filled in by
    // the editor.
    alAparecer<FrmRgen303>([&](FrmRgen303 *dlg) {
        visto = true;
        EXPECT_EQ(dlg->txtEmpIni->text(), QStringLiteral("4"));
        dlg->CmdGen->click();
    });
    // In this toolbar the button known as Primero is the one that generates.
    w->Qvtool1->boton(Qvtool::Primero)->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Generado"));
    // Nothing was typed in box 7, so the result in box 8 is the full 95 withheld.
    EXPECT_DOUBLE_EQ(w->Txtclave(8)->Valor(), 95);
    // Delete, after its question: the period is pending again.
    g.responde(ComunI::vbYes);
    w->Qvtool1->boton(Qvtool::Borrar)->click();
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    // "<ninguna>" is what valores() gives when no return is stored, so the row is gone and not
    // merely emptied.
    EXPECT_EQ(valores(QStringLiteral("123"), 4, 3, QStringLiteral("T")), QStringLiteral("<ninguna>"));
    (void)k;
    w->close();
}

// Window keys typed while a box of the editor has the focus, as a person does:
// each acts once on the window (F9 one company on, Page Down one save, Esc closes).
TEST_P(Principal111, TeclasDeVentanaConElFocoEnUnaCaja)
{
    for (int emp : {3, 4, 5}) {
        empresa115(emp, QStringLiteral("115"), false);
        // The base is 100 times the company number (300, 400, 500), so box 2 tells which company
        // is on screen.
        fila(QStringLiteral("115"), emp, 2, QStringLiteral("T"), {{1, 1}, {2, 100 * emp}, {3, 19}, {0, 19}});
    }
    Frmkardo *k = abre(QStringLiteral("C"));
    (void)k;
    Guion g;
    // One key press: its description for the failure trace, the box that has the focus, the key,
    // and the check to make on the window afterwards.
    struct Caso {
        const char *caso;
        int caja;
        Qt::Key tecla;
        std::function<void(FrmRetencion *)> comprueba;
    };
    // The order matters, since each case starts where the one before left the window: F9 goes from
    // company 3 to 4, F8 back to 3, Page Down saves company 3, and Esc comes last because it
    // closes the editor. Company 5 is there so that an F9 acting twice would show up as 5 instead
    // of 4.
    const Caso casos[] = {
        {"F9 pasa a la empresa siguiente", 3, Qt::Key_F9,
         [](FrmRetencion *w) {
             EXPECT_EQ(w->Emp, 4);
             EXPECT_DOUBLE_EQ(w->Txtclave(2)->Valor(), 400);
         }},
        {"F8 vuelve a la anterior", 2, Qt::Key_F8, [](FrmRetencion *w) { EXPECT_EQ(w->Emp, 3); }},
        {"Avance de página graba lo tecleado", 3, Qt::Key_PageDown,
         [this](FrmRetencion *w) {
             EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
             // Box 5 is box 3 less box 4.
             EXPECT_EQ(valores(QStringLiteral("115"), 3, 2, QStringLiteral("T")).section(QLatin1Char(' '), 0, 4),
                       QStringLiteral("1 300 25 0 25"));
         }},
        {"Esc cierra el editor", 2, Qt::Key_Escape, [](FrmRetencion *w) { EXPECT_FALSE(w->isVisible()); }},
    };
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm115"), {{QStringLiteral("Emp"), 4}, {QStringLiteral("Tri"), 2},
                                                          {QStringLiteral("Mensu"), QStringLiteral("T")}});
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    // Opened on company 4 and moved back, so the cases begin at 3 with companies above it to move
    // to.
    w->CambiaEmpresa(false);
    ASSERT_EQ(w->Emp, 3);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        txtNum *caja = w->Txtclave(c.caja);
        // Focus needs an active window. The result of the wait is ignored, so a platform that
        // doesn't report activation doesn't stop the test here.
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w->window(), 200);
        caja->setFocus();
        if (c.tecla == Qt::Key_PageDown) {
            // With the old value selected, typing 25 replaces the 19 instead of adding digits to
            // it.
            caja->selectAll();
            QTest::keyClicks(caja, QStringLiteral("25"));
        }
        // Sent to the box and not to the window, so the key has to find its way from the focused
        // control up to the editor.
        QTest::keyClick(caja, c.tecla);
        c.comprueba(w);
    }
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar")));
}

// The company box is read-only: a click on it takes the focus, so digits typed
// next go nowhere, never into the box that had the focus before (box 01 stays).
TEST_P(Principal111, LaCajaEmpresaNoPasaLoTecleadoALasCasillas)
{
    empresa115(3, QStringLiteral("115"), false);
    fila(QStringLiteral("115"), 3, 2, QStringLiteral("T"), {{1, 1}, {2, 300}, {3, 19}, {0, 19}});
    Frmkardo *k = abre(QStringLiteral("C"));
    (void)k;
    Guion g;
    AccionesPrincipal::Ejecuta(QStringLiteral("Frm115"), {{QStringLiteral("Emp"), 3}, {QStringLiteral("Tri"), 2},
                                                          {QStringLiteral("Mensu"), QStringLiteral("T")}});
    FrmRetencion *w = ventana<FrmRetencion>();
    ASSERT_TRUE(w);
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w->window(), 200);
    // Box 01 starts with the focus and its content selected, so digits that leaked into it would
    // turn its 1 into 12.
    txtNum *caja = w->Txtclave(1);
    caja->setFocus();
    caja->selectAll();
    ASSERT_TRUE(caja->hasFocus());
    QTest::mouseClick(w->Txtemp, Qt::LeftButton, {}, w->Txtemp->rect().center());
    EXPECT_TRUE(w->Txtemp->hasFocus());
    // The keys go to whichever widget has the focus, as with a real keyboard; naming Txtemp as the
    // target would hide a focus that had stayed in box 01.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_EQ(w->Txtemp->text(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(caja->Valor(), 1);
    // The company shown and the one the editor works on must both still be 3.
    EXPECT_EQ(w->Emp, 3);
    w->close();
}

// Each window test is repeated for every engine of motores(), with NombreMotor supplying the name
// suffix.
INSTANTIATE_TEST_SUITE_P(Motores, Principal111, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
