// The 202 through the main window of the 2020 edition, offscreen, with the real run
// dialogs: "Generar" stores the return, the row opens Frm202Nu, whose boxes enable by
// modality; save, lock, the cooperative check at the close and "Internet".

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/entorno_comun.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "ui/controls/qvboton.h"
#include "models/m202/win/frm202nu.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/dejar_cambios.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QToolButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

// Fixture that drives the main window as a user would. A test seeds rows with empresa202() and
// guardado(), starts the program with abre(), opens a return with editor() and reads the stored
// result back with valor(), so that the window and the table are checked separately.
class Principal202 : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        // The edition is global to the process. The stored rows below carry the year 2020 to match
        // it, and TearDown puts 2021 back so that tests run afterwards do not inherit this one.
        Edition::establece(Edition(2020));
        VentanasComunes::Instala();
        // The "Internet" file is written here, and the test counts the files in the folder, so
        // nothing else may be put in it.
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // No event loop runs between tests, so windows that delete themselves on close would
        // linger. Delivering the deferred deletes here destroys them while the environment they
        // use still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The registered action captures this fixture, so it has to go before the fixture does.
        AccionesPrincipal::Quita(QStringLiteral("Frmerror"));
        Edition::establece(Edition(2021));
        EntornoComun::TearDown();
    }
    Frmkardo *abre()
    {
        arranca(QStringLiteral("C"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
        ValoresDeArranque();
        // Set after ValoresDeArranque(), with the ini entry above still naming C:\AEAT: the
        // assignment comes last so that the files land in the test folder.
        Mmain::Valores().RutaInter = carpeta;
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [this](const QVariantMap &) {
            ++relaciones;
            return QVariant();
        });
        marco = new Frmini1();
        // The frame destroys itself when closed, which is why marco is a QPointer: it turns null
        // instead of dangling.
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    template <class T> T *ventana()
    {
        // Visibility matters as much as the type. An editor already closed but not yet deleted is
        // still in allWidgets(), and the tests open the editor more than once.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<T *>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    bool seleccionaFila(Frmkardo *k, int emp, int per)
    {
        // The search moves the grid's current row and leaves it on the match, because the toolbar
        // button then acts on that row. Without a match the last row stays current and the result
        // is false.
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            if (k->Campo(QStringLiteral("cod")).aNumero() == emp && k->Campo(QStringLiteral("per")).aNumero() == per)
                return true;
        }
        return false;
    }
    void empresa202(int emp, const char *m202)
    {
        // The tax number is the letter B and the company padded to eight digits: company 5 gives
        // B00000005. The m202 argument is the modality, A, B or C, which decides the boxes that
        // can be typed in.
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES"),
                {{QStringLiteral("emp_m202"), QLatin1String(m202)}, {QStringLiteral("actprinc1"), QStringLiteral("S")},
                 {QStringLiteral("actactiv1"), QStringLiteral("S")}, {QStringLiteral("emp_cnae_4"), QStringLiteral("4511")}});
    }
    void guardado(int emp, int per, const QVariantMap &cols)
    {
        // Defaults of a generated, unlocked return. The columns passed by the caller are inserted
        // afterwards and replace those with the same key, so {"list", "L"} turns the "G" into a
        // listed return.
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2020}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("per"), per}, {QStringLiteral("cif"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))},
                      {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("G")},
                      {QStringLiteral("bloqueo"), QStringLiteral("N")}, {QStringLiteral("fecini"), QDate(2020, 1, 1)}};
        for (auto it = cols.constBegin(); it != cols.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod202"), f);
    }
    QString valor(const char *sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QString::fromLatin1(sql), ModSQL::Parametros{}, modelos());
        // A missing row gives "<ninguna>", so a test can tell it from a row whose column is null
        // or empty.
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    Frm202Nu *editor(Frmkardo *k, int emp, int per)
    {
        k->NodoClick(k->Nodo(QStringLiteral("m202")));
        // Returns null when the return is not in the grid, so callers assert the pointer before
        // using it. The window is looked up straight after the trigger, so it must already be
        // visible when trigger() returns.
        if (!seleccionaFila(k, emp, per))
            return nullptr;
        k->Boton(3)->trigger();
        return ventana<Frm202Nu>();
    }
    static void captura(QWidget *w, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        // Pictures are saved just when KARDO_CAPTURAS names a folder; otherwise the call does
        // nothing.
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
    QString carpeta;
    QPointer<Frmini1> marco;
    int relaciones = 0;
};

TEST_P(Principal202, GenerarEditarBloquearYFichero)
{
    empresa202(5, "A");
    Frmkardo *k = abre();
    EsquemaHermanos::CreaModelo200(modelos());
    // The previous year's 200 supplies the base: its c647 of 10000 turns up in box 01 of the
    // generated return.
    inserta(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), QStringLiteral("2019")},
                                          {QStringLiteral("c647"), 10000}});
    ASSERT_TRUE(k->Nodo(QStringLiteral("m202")));
    k->NodoClick(k->Nodo(QStringLiteral("m202")));
    Guion g;
    bool visto = false;
    // The handler has to be in place before the button is pressed, since the dialog is filled in
    // and accepted while trigger() is still running. The flag proves that the dialog really
    // appeared.
    alAparecer<frmRGen>([&](frmRGen *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->txtTrimestre->setText(QStringLiteral("2"));
        d->Acepta();
    });
    k->Boton(2)->trigger();
    EXPECT_TRUE(visto);
    // 18 % of the base of 10000.
    EXPECT_EQ(valor("SELECT c03 FROM mod202 WHERE emp = 5 AND per = 2 AND ano = 2020"), QStringLiteral("1800"));

    Frm202Nu *w = editor(k, 5, 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Generado"));
    EXPECT_EQ(w->txtCnae->text(), QStringLiteral("4511"));
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 10000);
    EXPECT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 1800);
    // Modality A: boxes 01 and 02 typed, the others disabled.
    EXPECT_TRUE(w->Txtclave(1)->isEnabled());
    EXPECT_TRUE(w->Txtclave(2)->isEnabled());
    for (int i : {4, 5, 6, 37, 40, 42, 47, 50, 51})
        EXPECT_FALSE(w->Txtclave(i)->isEnabled()) << i;
    EXPECT_FALSE(w->CmbGra->isEnabled());
    EXPECT_EQ(w->CmbGra->currentText(), QStringLiteral("5 - 25 %"));
    // A computed box is enabled but locked: it can take the focus, yet not be typed in.
    EXPECT_TRUE(w->Txtclave(3)->Locked());
    // Box 02 and Enter: recomputed and saved.
    w->Txtclave(2)->setValor(300);
    // TeclaCaja takes the key by reference, so it needs a variable; 13 is Enter.
    int tecla = 13;
    w->TeclaCaja(2, tecla);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    // 1800 less the 300 of box 02.
    EXPECT_DOUBLE_EQ(w->Txtclave(3)->Valor(), 1500);
    EXPECT_EQ(valor("SELECT c03 FROM mod202 WHERE emp = 5 AND per = 2"), QStringLiteral("1500"));
    captura(w, QStringLiteral("frm202nu.png"));
    // The focused box is kept in view by the scrolled panel.
    w->activateWindow();
    w->Txtclave(19)->setFocus();
    QApplication::processEvents();
    // The offscreen platform may not grant the focus, so the scroll position is checked just when
    // the box really has it.
    if (QApplication::focusWidget() == w->Txtclave(19)) {
        EXPECT_GT(w->PicPrin->verticalScrollBar()->value(), 0);
    }
    captura(w, QStringLiteral("frm202nu_abajo.png"));

    // Lock and unlock: the boxes follow, the computed ones stay read-only.
    w->AlternaBloqueo();
    EXPECT_TRUE(w->registro().Bloqueado);
    EXPECT_EQ(valor("SELECT bloqueo FROM mod202 WHERE emp = 5 AND per = 2"), QStringLiteral("S"));
    EXPECT_EQ(w->LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
    EXPECT_TRUE(w->Txtclave(1)->Locked());
    EXPECT_TRUE(w->Cmdpersig->isEnabled());
    // Setting the value from code gets past the read-only box, so the save itself is put to the
    // test: it must refuse and leave the stored 10000.
    w->Txtclave(1)->setValor(1);
    w->GuardaModelo();
    EXPECT_EQ(valor("SELECT c01 FROM mod202 WHERE emp = 5 AND per = 2"), QStringLiteral("10000"));
    w->AlternaBloqueo();
    EXPECT_FALSE(w->Txtclave(1)->Locked());
    // Unlocking must not simply open all the boxes: 03 stays read-only because it is computed, and
    // the rate list stays disabled because of modality A.
    EXPECT_TRUE(w->Txtclave(3)->Locked());
    EXPECT_FALSE(w->CmbGra->isEnabled());
    EXPECT_TRUE(g.contiene(QStringLiteral("Modelo Desbloqueado")));

    // The next period is pending: cleared, "Pendiente"; saved it reads "Guardado" with the address number.
    // Box 01 still shows the 1 the locked return refused: the move asks, and No leaves it.
    g.limpia();
    // The answer is queued before the click because the question is asked during it. The messages
    // were cleared first, so the comparison below proves that this one question was shown and
    // nothing else.
    g.responde(ComunI::vbNo);
    w->Cmdpersig->click();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea guardar los cambios?")});
    EXPECT_EQ(w->Txtper->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    EXPECT_DOUBLE_EQ(w->Txtclave(1)->Valor(), 0);
    EXPECT_EQ(w->Txtfec->Fecha(), QDate(2020, 1, 1));
    w->Txtclave(1)->setValor(2000);
    w->GuardaModelo();
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Guardado"));
    // 18 % of 2000. The row did not exist before, so this save also has to fill in the tax number
    // and the address number checked next.
    EXPECT_EQ(valor("SELECT c03 FROM mod202 WHERE emp = 5 AND per = 3"), QStringLiteral("360"));
    EXPECT_EQ(valor("SELECT cif || '/' || ndir FROM mod202 WHERE emp = 5 AND per = 3"), QStringLiteral("B00000005/1"));
    w->close();

    // "Internet" for company 5, period 2.
    k->NodoClick(k->Nodo(QStringLiteral("m202")));
    bool lista = false;
    alAparecer<FrmRlis>([&](FrmRlis *d) {
        lista = true;
        d->txtEmpIni->setText(QStringLiteral("5"));
        d->txtEmpFin->setText(QStringLiteral("5"));
        d->txtTrimestre->setValor(2);
        d->Acepta();
    });
    k->Boton(7)->trigger();
    EXPECT_TRUE(lista);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    // Presenting the return changes both columns: the state becomes "T" and the lock "S", although
    // the return had been unlocked above.
    EXPECT_EQ(valor("SELECT list || bloqueo FROM mod202 WHERE emp = 5 AND per = 2"), QStringLiteral("TS"));
    EXPECT_EQ(relaciones, 1);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Principal202, ModalidadCHabilitaPorTipoDeEntidadYGravamen)
{
    empresa202(6, "C");
    // Entity type 2, code 4: box 20 typed, 23 disabled, the captions swapped; 20 + 23 not 19.
    guardado(6, 1, {{QStringLiteral("tipent"), QStringLiteral("2")}, {QStringLiteral("gravamen"), QStringLiteral("4")},
                    {QStringLiteral("c10"), 1000}, {QStringLiteral("hasta"), 400}, {QStringLiteral("resto"), 0},
                    {QStringLiteral("c42"), 55}, {QStringLiteral("porminfrag202_1"), 1}});
    // Not stated, code 5: both disabled; a stored code outside the list is kept.
    guardado(6, 2, {{QStringLiteral("tipent"), QStringLiteral("0")}, {QStringLiteral("gravamen"), QStringLiteral("6")}});
    Frmkardo *k = abre();
    Guion g;
    Frm202Nu *w = editor(k, 6, 1);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Txtclave(22)->isEnabled());
    EXPECT_FALSE(w->Txtclave(21)->isEnabled());
    EXPECT_EQ(w->Lblhasta->text(), QStringLiteral("Al Gravamen general............"));
    EXPECT_EQ(w->LblResto->text(), QStringLiteral("Al Gravamen especial............"));
    EXPECT_FALSE(w->Txtclave(42)->isEnabled());
    // The row holds 55, but a box that is disabled here is shown as zero and not with its stored
    // amount.
    EXPECT_DOUBLE_EQ(w->Txtclave(42)->Valor(), 0);
    EXPECT_TRUE(w->Txtclave(51)->isEnabled());
    EXPECT_FALSE(w->Txtclave(47)->isEnabled());
    EXPECT_FALSE(w->Txtclave(33)->isEnabled());
    // Band 1: the additional data can be ticked; the amounts 3 to 9 need the circumstances box.
    EXPECT_TRUE(w->ChkDatAd->isEnabled());
    EXPECT_FALSE(w->txtInfAd(3)->isEnabled());
    EXPECT_TRUE(w->txtInfAd(1)->isEnabled());
    // Message 4 holds the close.
    w->Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_TRUE(g.contiene(QStringLiteral("La Base del Pago Fraccionado tiene que ser la suma de los resultados cooperativos")));
    EXPECT_TRUE(w->isVisible());
    w->Txtclave(22)->setValor(1000);
    // The value was set on the control from code, so the record is made to read the boxes again
    // before the cooperative check is repeated.
    w->registro().RecuperaValores(true);
    // Without clearing, the message from the first attempt would still be there and the negative
    // check below would fail.
    g.limpia();
    // The box is changed and not saved: closing asks, and No closes without it.
    g.responde(ComunI::vbNo);
    w->Qvtool1->boton(Qvtool::Cerrar)->click();
    EXPECT_FALSE(g.contiene(QStringLiteral("La Base del Pago Fraccionado")));
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Desea guardar los cambios?")));
    EXPECT_FALSE(w->isVisible());

    w = editor(k, 6, 2);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Txtclave(22)->isEnabled());
    EXPECT_FALSE(w->Txtclave(21)->isEnabled());
    EXPECT_EQ(w->CmbGra->currentText().left(1), QStringLiteral("6"));
    EXPECT_FALSE(w->ChkDatAd->isEnabled());
    w->GuardaModelo();
    // Saving without touching the list must write the unlisted code 6 back, not replace it with a
    // listed one.
    EXPECT_EQ(valor("SELECT gravamen FROM mod202 WHERE emp = 6 AND per = 2"), QStringLiteral("6"));
    captura(w, QStringLiteral("frm202nu_c.png"));
    w->close();
}

TEST_P(Principal202, ListadoPideConfirmacionYPosteriorLoImpide)
{
    empresa202(7, "B");
    guardado(7, 1, {{QStringLiteral("list"), QStringLiteral("L")}, {QStringLiteral("c04"), 100}});
    guardado(7, 2, {{QStringLiteral("list"), QStringLiteral("L")}});
    Frmkardo *k = abre();
    Guion g;
    Frm202Nu *w = editor(k, 7, 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Listado"));
    // A listed return opens with this flag down. Answering Yes to the question raises it, and the
    // key is then let through.
    EXPECT_FALSE(w->PuedeModificar);
    // No: the key is discarded and the next one asks again; yes lets it through.
    g.responde(ComunI::vbNo);
    int tecla = '5';
    w->TeclaCaja(4, tecla);
    // Zero in the key variable means that the key was discarded. It is set to '5' again before
    // each attempt for that reason.
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Desea modificarlo de todas formas?")));
    g.responde(ComunI::vbYes);
    tecla = '5';
    w->TeclaCaja(4, tecla);
    EXPECT_EQ(tecla, '5');
    EXPECT_TRUE(w->PuedeModificar);
    w->close();
    // Period 1 has a later period stored: refused.
    w = editor(k, 7, 1);
    ASSERT_TRUE(w);
    g.limpia();
    // No answer is queued here: period 2 is stored, so period 1 is refused with a message instead
    // of a question.
    tecla = '5';
    w->TeclaCaja(4, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se puede modificar.")));
    // A locked return takes no save.
    w->AlternaBloqueo();
    w->Txtclave(4)->setValor(999);
    w->TeclaVentana(34);
    w->GuardaModelo();
    // The 999 set from code reaches the table neither through the window key nor through the
    // direct save.
    EXPECT_EQ(valor("SELECT c04 FROM mod202 WHERE emp = 7 AND per = 1"), QStringLiteral("100"));
    w->close();
}

TEST_P(Principal202, BorrarDesdeElEditorDejaElPeriodoPendiente)
{
    empresa202(8, "B");
    guardado(8, 2, {{QStringLiteral("c04"), 100}, {QStringLiteral("volsup"), QStringLiteral("X")}});
    guardado(8, 3, {{QStringLiteral("c04"), 200}});
    Frmkardo *k = abre();
    Guion g;
    Frm202Nu *w = editor(k, 8, 2);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->ChkVolSup->isChecked());
    // Yes to the confirmation. Deleting period 2 takes period 3 with it, which is why the count
    // below is over the whole company.
    g.responde(ComunI::vbYes);
    w->Qvtool1->boton(Qvtool::Borrar)->click();
    // The period and the later ones are gone; the window shows the pending period, cleared.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM mod202 WHERE emp = 8"), QStringLiteral("0"));
    EXPECT_EQ(w->Lblestado->text(), QStringLiteral("Pendiente"));
    EXPECT_FALSE(w->ChkVolSup->isChecked());
    EXPECT_DOUBLE_EQ(w->Txtclave(4)->Valor(), 0);
    // Nothing is stored for the period now, so there is nothing left to delete.
    EXPECT_FALSE(w->Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Borrar)));
    w->close();
}

// A typed box left by closing or by the period arrow: the question before leaving
// changed boxes (support/dejar_cambios.h).
TEST_P(Principal202, DejarCasillasCambiadasPregunta)
{
    empresa202(8, "B");
    Frmkardo *k = abre();
    Guion g;
    // The window can be destroyed between two rounds. The lambdas hold this pointer by reference,
    // so they see the window opened last, or null.
    QPointer<Frm202Nu> w;
    DejarCambios d;
    // Each way of leaving has a name, the action and a test of whether the editor was really left:
    // hidden or destroyed for the close, a period other than 2 for the arrow.
    d.formas = {
        {"cerrar", [&] { w->close(); }, [&] { return !w || !w->isVisible(); }},
        {"periodo siguiente", [&] { w->Cmdpersig->click(); }, [&] { return w->periodo() != 2; }},
    };
    d.prepara = [&](const DejarCambios::Forma &) {
        // Preparation starts from the same two rows each time, because an earlier round may have
        // stored 150.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod202"), ModSQL::Parametros{}, modelos());
        guardado(8, 2, {{QStringLiteral("c04"), 100}});
        guardado(8, 3, {{QStringLiteral("c04"), 200}});
        w = editor(k, 8, 2);
        ASSERT_TRUE(w);
        ASSERT_DOUBLE_EQ(w->Txtclave(4)->Valor(), 100);
        w->Txtclave(4)->setFocus();
        // Selecting the text makes the typed digits replace the 100 rather than join it. Real key
        // presses are sent so that the change goes through the box as typing does.
        w->Txtclave(4)->selectAll();
        QTest::keyClicks(w->Txtclave(4), QStringLiteral("150"));
    };
    // Passing through a number removes differences in how the engines write decimals: 100 and
    // 100.00 compare equal.
    d.guardado = [&] { return QString::number(valor("SELECT c04 FROM mod202 WHERE emp = 8 AND per = 2").toDouble()); };
    d.antes = QStringLiteral("100");
    d.guardadoSi = QStringLiteral("150");
    d.mostrado = [&] { return QString::number(w->Txtclave(4)->Valor()); };
    d.tecleado = QStringLiteral("150");
    d.suelta = [&] {
        if (w) {
            // With the flag down the close asks nothing, so the clean-up uses up no queued answer.
            // The deferred deletes are then delivered so that the next round finds no old editor.
            w->Modificado = false;
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    CompruebaDejarCambios(g, d);
}

// The tests run once for each engine that motores() returns.
INSTANTIATE_TEST_SUITE_P(Motores, Principal202, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
