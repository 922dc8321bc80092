// The run dialogs and the position window, offscreen: a person fills them and
// accepts or leaves, and the caller reads back what the drivers read.

#include "common/entorno_comun.h"
#include "common/enlace_java.h"
#include "common/ficheros_ejecucion.h"
#include "common/win/frmerror.h"
#include "common/win/frmposicion.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrgen303.h"
#include "common/win/frmrlis.h"
#include "common/win/frmrlis303.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/clsimpresos.h"
#include "data/qvarcom.h"
#include "platform/rutas.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "common/documentos_prueba.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "support/modelos_prueba.h"

#include <QScreen>
#include <QComboBox>
#include <QFile>
#include <QTextEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the run dialogs as a person would and checks the map they hand back. ejecuta() arms a
// callback, opens the dialog by name through AccionesPrincipal, and the callback types and clicks
// while that call is still waiting; the results exist only once it returns. A Guion created before
// the dialog collects the messages shown, for comparison afterwards. Several tests make up a model
// with ModeloInventado to prove that a dialog follows its descriptor and not a fixed model number.
// Program C is started before each test, and a test that needs another one calls arranca() again.
class Dialogos : public EntornoComun {
protected:
    void SetUp() override
    {
        // The base environment comes first because arranca() works on it; the windows are
        // installed last, before a test asks for one by name.
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        // A test registers Frmlin with a lambda that refers to its own local variables. Taking it
        // out here keeps a later test from calling it after those variables are gone.
        AccionesPrincipal::Quita(QStringLiteral("Frmlin"));
        CierraVentanas();
        // The base goes last, in the reverse order of SetUp, so the windows are closed while their
        // environment still exists.
        EntornoComun::TearDown();
    }
    // Opens the dialog by the name the drivers use, lets the person act, and reads back.
    template <class T>
    QVariantMap ejecuta(const QString &nombre, const QVariantMap &p, std::function<void(T *)> persona)
    {
        // Captured by reference in the callback below. That works because Ejecuta returns only
        // after the dialog has ended, so this frame is still alive when the callback runs.
        bool visto = false;
        // Armed before Ejecuta: once that call starts, this function does not get control back
        // until the dialog closes.
        alAparecer<T>([&](T *d) {
            visto = true;
            persona(d);
            // A callback that only looks, or whose accept was refused, leaves the dialog open.
            // Closing it here lets Ejecuta return; one that was accepted is already hidden and
            // must not be left a second time.
            if (d->isVisible())
                d->Sale();
        });
        // toMap() gives an empty map when the action returned something else, so the checks of a
        // caller would then fail on missing keys and not crash.
        const QVariantMap r = AccionesPrincipal::Ejecuta(nombre, p).toMap();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. Without this check, a dialog that never opened would skip all the
        // checks inside the callback unnoticed.
        EXPECT_TRUE(visto) << nombre.toStdString();
        return r;
    }
    // Empties the box and sends real key events, so the box's own key handling takes part, which
    // setText would bypass. Without the clear, 3 typed on a box holding 1 could end as 13.
    static void teclea(QLineEdit *caja, const QString &texto)
    {
        caja->clear();
        QTest::keyClicks(caja, texto);
    }
    // The dialogs propose a period from today's date, so the expected one is computed at run time
    // and not written as a number that would be right for only part of the year.
    static int hoyTrimestral() { return QvaRCom::PeriodoActual(QDate::currentDate(), 2021, false, QString()); }
};

// ---------------------------------------------------------------- FrmRgen303

TEST_P(Dialogos, GeneracionTrimestralDel303)
{
    // Has to exist before the dialog opens to catch its messages; the last check of the test
    // relies on it being empty.
    Guion g;
    const QVariantMap r = ejecuta<FrmRgen303>(
        QStringLiteral("FrmRgen303"),
        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("EmpIni"), 0}, {QStringLiteral("EmpFin"), 0},
         {QStringLiteral("Periodo"), 1}, {QStringLiteral("Mensual"), false}, {QStringLiteral("LimiteSuperior"), 4},
         {QStringLiteral("Longitud"), 1}},
        [&](FrmRgen303 *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Especificación de Rangos"));
            EXPECT_EQ(d->lblMod->text(), QStringLiteral("MODELO 303"));
            EXPECT_FALSE(d->ChkComp->isHidden());
            EXPECT_FALSE(d->ChkAcum->isHidden());
            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Trimestral"));
            // The period due today, whatever the driver handed over.
            EXPECT_EQ(d->txtTrimestre->text(), QString::number(hoyTrimestral()));
            // 3 and 12 also differ in length, so a comparison as text, where "12" comes before
            // "3", would refuse a range that is right as numbers.
            teclea(d->txtEmpIni, QStringLiteral("3"));
            teclea(d->txtEmpFin, QStringLiteral("12"));
            teclea(d->txtTrimestre, QStringLiteral("2"));
            EXPECT_TRUE(d->ChkAcum->isEnabled());
            // The second quarter starts on 1 April. Checked before the accumulated box is ticked,
            // since that moves the start back to January.
            EXPECT_EQ(d->txtFini->Fecha(), QDate(2021, 4, 1));
            // The order matters: the period decides whether this box is open, so quarter 2 has to
            // be typed before the click.
            d->ChkAcum->click();
            d->ChkComp->click();
            d->CmdGen->click();
        });
    // An empty Tag means the person accepted. Leaving gives "Esc" in this dialog and "ESC" in the
    // listing and position ones, so the two spellings are not interchangeable.
    EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("DesdeEmpresa")).toInt(), 3);
    EXPECT_EQ(r.value(QStringLiteral("HastaEmpresa")).toInt(), 12);
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 2);
    EXPECT_EQ(r.value(QStringLiteral("Mensu")).toString(), QStringLiteral("T"));
    // The accumulated run starts on 1 January.
    EXPECT_EQ(r.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    // Accumulating moves only the start: January to June, with the period still 2.
    EXPECT_EQ(r.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 6, 30));
    EXPECT_TRUE(r.value(QStringLiteral("Complementaria")).toBool());
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Dialogos, GeneracionMensualYRangosRechazados)
{
    Guion g;
    const QVariantMap r = ejecuta<FrmRgen303>(
        QStringLiteral("FrmRgen303"),
        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("EmpIni"), 0}, {QStringLiteral("EmpFin"), 0},
         {QStringLiteral("Periodo"), 4}, {QStringLiteral("Mensual"), false}},
        [&](FrmRgen303 *d) {
            // Index 0 of the kind is monthly, 1 quarterly and 2 annual where the model has it;
            // other tests rely on the same positions.
            d->CmbTip300->setCurrentIndex(0);
            EXPECT_EQ(d->Label3->text(), QStringLiteral("Mes......................"));
            teclea(d->txtTrimestre, QStringLiteral("11"));
            // A monthly 303 never offers the accumulated run.
            EXPECT_FALSE(d->ChkAcum->isEnabled());
            EXPECT_EQ(d->ChkAcum->Value(), 0);
            // A company box that is not a number is refused.
            teclea(d->txtEmpIni, QStringLiteral("a"));
            d->CmdGen->click();
            EXPECT_TRUE(d->isVisible());
            // Asked of the dialog and not of the application: it is the dialog's own focus child,
            // which does not depend on the window being active, and offscreen it may not be.
            EXPECT_EQ(d->focusWidget(), d->txtEmpIni);
            // The message names the box that is wrong, and goes to it.
            teclea(d->txtEmpIni, QStringLiteral("9"));
            teclea(d->txtEmpFin, QStringLiteral("b"));
            d->CmdGen->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), d->txtEmpFin);
            teclea(d->txtEmpFin, QStringLiteral("5"));
            // PageDown in the period box does what the accept button does. From 9 to 5 is refused
            // here, and 9 to 9 goes through below.
            QTest::keyClick(d->txtTrimestre, Qt::Key_PageDown);
            EXPECT_TRUE(d->isVisible());
            // Equal companies are accepted, with PageDown.
            teclea(d->txtEmpFin, QStringLiteral("9"));
            QTest::keyClick(d->txtTrimestre, Qt::Key_PageDown);
        });
    // Three refused attempts give three messages, in this order. Comparing the whole list also
    // proves that the final accept added none.
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("El código de la empresa inicial debe ser numérico"),
                                       QStringLiteral("El código de la empresa final debe ser numérico"),
                                       QStringLiteral("El código de empresa final debe ser superior al inicial")}));
    EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("Mensu")).toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 11);
    EXPECT_EQ(r.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 11, 1));
    // Month 11 ends on the 30th, so the end is computed from the month and not taken as 31.
    EXPECT_EQ(r.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 11, 30));

    // Esc leaves with "Esc"; companies 0 and 0 go back as they stand.
    const QVariantMap sale = ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"),
                                                 {{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("EmpIni"), 0},
                                                  {QStringLiteral("EmpFin"), 0}},
                                                 [](FrmRgen303 *d) { QTest::keyClick(d->txtEmpIni, Qt::Key_Escape); });
    EXPECT_EQ(sale.value(QStringLiteral("Tag")).toString(), QStringLiteral("Esc"));
    const QVariantMap cero = ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"),
                                                 {{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("EmpIni"), 0},
                                                  {QStringLiteral("EmpFin"), 0}},
                                                 [](FrmRgen303 *d) { d->CmdGen->click(); });
    EXPECT_TRUE(cero.value(QStringLiteral("Tag")).toString().isEmpty());
    // 0 to 0 is a valid answer, unlike empty boxes, which the next part expects to become 1 to
    // 9999.
    EXPECT_EQ(cero.value(QStringLiteral("DesdeEmpresa")).toInt(), 0);
    EXPECT_EQ(cero.value(QStringLiteral("HastaEmpresa")).toInt(), 0);
    // Blank boxes are the whole range, as in the listing dialogs: shown and handed back
    // as 1 to 9999, with no message.
    g.limpia();
    for (const bool periodica : {true, false}) {
        SCOPED_TRACE(periodica);
        const QVariantMap p{{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("EmpIni"), 1},
                            {QStringLiteral("EmpFin"), 9999}, {QStringLiteral("Periodo"), 2}};
        // Shared by two dialog classes, hence the boxes as arguments. The texts are read after the
        // click because it is accepting that fills the limits in.
        const auto vacia = [](txtLetras *desde, txtLetras *hasta, QvBoton2 *acepta) {
            desde->clear();
            hasta->clear();
            acepta->click();
            EXPECT_EQ(desde->text(), QStringLiteral("1"));
            EXPECT_EQ(hasta->text(), QStringLiteral("9999"));
        };
        // Each branch names its class because ejecuta() waits for a window of exactly that type;
        // with the wrong one the callback would not run.
        const QVariantMap blancos =
            periodica ? ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"), p,
                                            [&](FrmRgen303 *d) { vacia(d->txtEmpIni, d->txtEmpFin, d->CmdGen); })
                      : ejecuta<frmRGen>(QStringLiteral("frmRGen"), p,
                                         [&](frmRGen *d) { vacia(d->txtEmpIni, d->txtEmpFin, d->CmdGen); });
        EXPECT_TRUE(blancos.value(QStringLiteral("Tag")).toString().isEmpty());
        EXPECT_EQ(blancos.value(QStringLiteral("DesdeEmpresa")).toInt(), 1);
        EXPECT_EQ(blancos.value(QStringLiteral("HastaEmpresa")).toInt(), 9999);
    }
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Dialogos, UnaEmpresaDeNominaYEl349Anual)
{
    // Replaces the program C that SetUp started. The tick box is forced for this program, so it
    // has to be in place before the dialog opens.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    Guion g;
    // One company from an editor: the kind is fixed and the period stays; payroll runs from January.
    const QVariantMap r = ejecuta<FrmRgen303>(
        QStringLiteral("FrmRgen303"),
        {{QStringLiteral("Modelo"), QStringLiteral("111")}, {QStringLiteral("EmpIni"), 25}, {QStringLiteral("EmpFin"), 25},
         {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdeEmp"), true}, {QStringLiteral("Mensual"), false}},
        [&](FrmRgen303 *d) {
            EXPECT_FALSE(d->CmbTip300->isEnabled());
            EXPECT_EQ(d->txtTrimestre->text(), QStringLiteral("2"));
            // Ticked and locked at once: the person sees that the run accumulates but cannot
            // change it. That is why the second quarter comes back with 1 January as its start.
            EXPECT_EQ(d->ChkAcum->Value(), 1);
            EXPECT_FALSE(d->ChkAcum->isEnabled());
            EXPECT_TRUE(d->ChkComp->isHidden());
            d->CmdGen->click();
        });
    EXPECT_EQ(r.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 2);

    // Back to program C for the 349, in the same test and with the same Guion.
    arranca(QStringLiteral("C"));
    const QVariantMap anual = ejecuta<FrmRgen303>(
        QStringLiteral("FrmRgen303"),
        {{QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("EmpIni"), 4}, {QStringLiteral("EmpFin"), 4},
         {QStringLiteral("Periodo"), 1}, {QStringLiteral("Anual"), true}, {QStringLiteral("DesdeEmp"), true}},
        [&](FrmRgen303 *d) {
            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Anual"));
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            // Enter in the last company with no tick box to visit runs at once.
            QTest::keyClick(d->txtEmpFin, Qt::Key_Return);
        });
    EXPECT_TRUE(anual.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(anual.value(QStringLiteral("Mensu")).toString(), QStringLiteral("A"));
    // The caller handed over period 1, but an annual run has none and gives back 0 with the dates
    // of the whole year.
    EXPECT_EQ(anual.value(QStringLiteral("Periodo")).toInt(), 0);
    EXPECT_EQ(anual.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(anual.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 12, 31));

    // The annual kind only in the fourth quarter or month 12.
    ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("EmpIni"), 4},
                         {QStringLiteral("EmpFin"), 4}, {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdeEmp"), true}},
                        [&](FrmRgen303 *d) {
                            // The change is refused from inside the handler: in the second quarter
                            // the combo goes back to Trimestral and the Anual flag stays off. Both
                            // are checked, since one could be restored without the other.
                            d->CmbTip300->setCurrentIndex(2);
                            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Trimestral"));
                            EXPECT_FALSE(d->Anual);
                        });
    EXPECT_TRUE(g.contiene(QStringLiteral("Sólo se puede generar el modelo Anual en el 4º Trimestre o en el Mes 12.")));
}

TEST_P(Dialogos, EnterEnLaEmpresaCompruebaElAcceso)
{
    usuario(QStringLiteral("005"));
    // Only company 8 is closed to this user; the range handed over, 1 to 1, is allowed, so the
    // message can only come from the 8 typed below.
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("8"));
    Guion g;
    const QVariantMap r = ejecuta<FrmRgen303>(
        QStringLiteral("FrmRgen303"),
        {{QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 1}},
        [&](FrmRgen303 *d) {
            teclea(d->txtEmpFin, QStringLiteral("8"));
            // Return is what triggers the access check. The dialog stays open with the focus on
            // the same box so that the code can be corrected.
            QTest::keyClick(d->txtEmpFin, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), d->txtEmpFin);
            // Accepting does not check again.
            d->CmdGen->click();
        });
    // One message, although the accept button was pressed with the same 8 in the box: the check
    // belongs to the Return key, and the 8 goes back to the caller.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No tiene acceso a la empresa: 8")});
    EXPECT_EQ(r.value(QStringLiteral("HastaEmpresa")).toInt(), 8);
}

// The boxes of the periodic generation are those its model's descriptor names: a
// model made up here shows each as its descriptor says.
TEST_P(Dialogos, LaGeneracionPeriodicaMuestraLasCasillasDeSuDescriptor)
{
    using A = RangosGeneracion::Acumulado;
    // Each row is a descriptor followed by what it must show. The two with DesdeSegundoPeriodo
    // differ only in the program: with C the box is open in quarter 2 and in month 5, with N it is
    // closed in both and already ticked. Trimestral opens it in quarter 2 but not in month 5.
    const struct {
        A acumulado;
        bool complementaria, conAnual;
        const char *apli;
        // The accumulated box in the second quarter (open, ticked) and in month 5 (open).
        bool trimestre2, marcada2, mes5;
    } casos[] = {
        {A::No, false, false, "C", false, false, false},
        {A::DesdeSegundoPeriodo, false, false, "C", true, false, true},
        // The payroll's returns always run from January.
        {A::DesdeSegundoPeriodo, false, false, "N", false, true, false},
        {A::Trimestral, true, true, "C", true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(int(c.acumulado)) + c.apli);
        ModeloFiscal m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9,
                                            {QStringLiteral("C"), QStringLiteral("N")});
        // The base model is the same for the four rows; only the fields under test are
        // overwritten, so a difference on screen comes from them.
        m.rangos.acumulado = c.acumulado;
        m.rangos.complementaria = c.complementaria;
        // Adds the annual kind to the periods the model already has; a plain assignment would take
        // the others away.
        if (c.conAnual)
            m.periodos |= Periodos::Anual;
        // Made once the descriptor is complete, and once per turn of the loop, so that each row
        // runs with its own model.
        const ModeloInventado inventado(m);
        arranca(QString::fromLatin1(c.apli));
        Guion g;
        ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"),
                            {{QStringLiteral("Modelo"), inventado.codigo()}, {QStringLiteral("EmpIni"), 1},
                             {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 2}, {QStringLiteral("DesdeEmp"), true},
                             {QStringLiteral("Mensual"), false}},
                            [&](FrmRgen303 *d) {
                                // isHidden() asks whether the box itself was hidden, whatever the
                                // state of the window around it.
                                EXPECT_EQ(d->ChkAcum->isHidden(), c.acumulado == A::No);
                                EXPECT_EQ(d->ChkComp->isHidden(), !c.complementaria);
                                // findText() gives -1 when the entry is missing, so this asks
                                // whether the combo offers the annual kind at all and not whether
                                // it is chosen.
                                EXPECT_EQ(d->CmbTip300->findText(QStringLiteral("Anual")) >= 0, c.conAnual);
                                teclea(d->txtTrimestre, QStringLiteral("2"));
                                EXPECT_EQ(d->ChkAcum->isEnabled(), c.trimestre2);
                                EXPECT_EQ(d->ChkAcum->Value(), c.marcada2 ? 1 : 0);
                                // The kind goes before the period because changing it can put
                                // another period in the box, which would overwrite the 5.
                                d->CmbTip300->setCurrentIndex(0);
                                teclea(d->txtTrimestre, QStringLiteral("5"));
                                EXPECT_EQ(d->ChkAcum->isEnabled(), c.mes5);
                            });
    }
}

// ---------------------------------------------------------------- frmRGen

TEST_P(Dialogos, GeneracionDel131ConSuFechaDeInicio)
{
    Guion g;
    const QVariantMap r = ejecuta<frmRGen>(
        QStringLiteral("frmRGen"),
        {{QStringLiteral("Modelo"), QStringLiteral("131")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
         {QStringLiteral("Periodo"), 3}},
        [&](frmRGen *d) {
            EXPECT_EQ(d->lblMod->text(), QStringLiteral("MODELO 131"));
            EXPECT_FALSE(d->txtFini->Locked());
            EXPECT_TRUE(d->Fra131->isHidden());
            // Quarter 3 may start on 1 January or on 1 July. The 15th is neither, so accepting is
            // refused and the box is put back to 1 July.
            teclea(d->txtFini, QStringLiteral("15/07/2021"));
            d->CmdGen->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->txtFini->Fecha(), QDate(2021, 7, 1));
            teclea(d->txtFini, QStringLiteral("01/01/2021"));
            d->CmdGen->click();
        });
    // A single message: the second date, 1 January, passes. The text is compared to the letter,
    // its odd "0 <" included.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La fecha de inicio del 3 Trimestre solo puede ser :<01/01/2021> 0 <01/07/2021>")});
    EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    // The start chosen by hand does not move the end: quarter 3 still closes on 30 September.
    EXPECT_EQ(r.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 9, 30));

    // The first quarter: the amortisations notice, no "0 <" part.
    g.limpia();
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("131")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
                      {QStringLiteral("Periodo"), 1}},
                     [&](frmRGen *d) {
                         EXPECT_FALSE(d->Fra131->isHidden());
                         teclea(d->txtFini, QStringLiteral("02/01/2021"));
                         // Return in the date box checks it too, without the button. The dialog
                         // stays open, and ejecuta() then closes it, so the result of this run is
                         // not read.
                         QTest::keyClick(d->txtFini, Qt::Key_Return);
                         EXPECT_TRUE(d->isVisible());
                     });
    // In quarter 1 the start of the year and of the quarter are the same day, so the message
    // offers one date and ends after it.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("La fecha de inicio del 1 Trimestre solo puede ser :<01/01/2021> ")});
}

TEST_P(Dialogos, GeneracionDelOtrosModelos)
{
    Guion g;
    // 202: period 4 becomes 3, three payment periods.
    const QVariantMap r202 = ejecuta<frmRGen>(
        QStringLiteral("frmRGen"),
        {{QStringLiteral("Modelo"), QStringLiteral("202")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
         {QStringLiteral("Periodo"), 4}},
        [&](frmRGen *d) {
            EXPECT_EQ(d->Label3->text(), QStringLiteral("Periodo.............."));
            EXPECT_FALSE(d->LblConf->isHidden());
            EXPECT_TRUE(d->txtFini->Locked());
            // PageDown also accepts from a company box, not only from the period box.
            QTest::keyClick(d->txtEmpIni, Qt::Key_PageDown);
        });
    // The caller's 4 is brought down to 3 on opening. A 4 typed by the person is refused instead,
    // as the test of the wrong periods shows.
    EXPECT_EQ(r202.value(QStringLiteral("Periodo")).toInt(), 3);
    // The expected date comes from FechaPeriodo with the same model, so this checks that the
    // dialog agrees with that function and not what the date is.
    EXPECT_EQ(r202.value(QStringLiteral("HastaFecha")).toDate(), QvaRCom::FechaPeriodo(3, 2021, false, QStringLiteral("202"), false));

    // 390: its notice once, the year's dates, the period kept.
    const QVariantMap r390 = ejecuta<frmRGen>(
        QStringLiteral("frmRGen"),
        {{QStringLiteral("Modelo"), QStringLiteral("390")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
         {QStringLiteral("Periodo"), 4}},
        [&](frmRGen *d) {
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            EXPECT_TRUE(d->txtFini->Locked());
            EXPECT_TRUE(d->txtFfin->Locked());
            EXPECT_FALSE(d->LblNov->isHidden());
            d->CmdGen->click();
        });
    EXPECT_EQ(r390.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(r390.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 12, 31));
    // The period box is hidden for this model, yet the 4 handed over still has to travel back to
    // the caller.
    EXPECT_EQ(r390.value(QStringLiteral("Periodo")).toInt(), 4);
    // Fatal on purpose: the lines below read element 0, which does not exist if no notice was
    // shown.
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().at(0).titulo, QStringLiteral("Generación Modelo 390"));
    EXPECT_EQ(g.mostrados().at(0).botones.value(0), QStringLiteral("&Aceptar"));

    // Kex 130: the expense coefficient; the run starts on 1 January.
    arranca(QStringLiteral("O"));
    const QVariantMap r130 = ejecuta<frmRGen>(
        QStringLiteral("frmRGen"),
        {{QStringLiteral("Modelo"), QStringLiteral("130")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
         {QStringLiteral("Periodo"), 2}},
        [&](frmRGen *d) {
            EXPECT_FALSE(d->Chkgas->isHidden());
            EXPECT_TRUE(d->Chkgas->isEnabled());
            d->Chkgas->click();
            d->CmdGen->click();
        });
    EXPECT_TRUE(r130.value(QStringLiteral("CoeficienteGastos")).toBool());
    // The caller asked for quarter 2, but the start is 1 January and not 1 April; the end is that
    // of the quarter.
    EXPECT_EQ(r130.value(QStringLiteral("DesdeFecha")).toDate(), QDate(2021, 1, 1));
    EXPECT_EQ(r130.value(QStringLiteral("HastaFecha")).toDate(), QDate(2021, 6, 30));

    // Certificates of 190: their heading, no news link. A monthly hand-over takes months
    // and each model keeps its own heading.
    Mmain::ImpresosGlobal().Mensual = QStringLiteral("M");
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("190")}, {QStringLiteral("Certificado"), true},
                      {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](frmRGen *d) {
                         EXPECT_EQ(d->lblMod->text(), QStringLiteral("Certificado de retenciones"));
                         EXPECT_TRUE(d->LblNov->isHidden());
                     });
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("131")}, {QStringLiteral("EmpIni"), 1},
                      {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 11}},
                     [&](frmRGen *d) {
                         EXPECT_EQ(d->lblMod->text(), QStringLiteral("MODELO 131"));
                         EXPECT_EQ(d->Label3->text(), QStringLiteral("Mes .................."));
                         // Period 11 is read as a month because of the setting above, so the end
                         // is 30 November.
                         EXPECT_EQ(d->txtFfin->Fecha(), QDate(2021, 11, 30));
                     });
}

TEST_P(Dialogos, LosDocumentosQueFaltanSeDicen)
{
    // Besides the messages, this one records the documents asked for in abiertos, so the test can
    // see which would be opened.
    GuionConDocumentos g;
    // Set because the expected message ends with this name.
    Mmain::Valores().NomProveedor = QStringLiteral("Soporte");
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("347")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](frmRGen *d) {
                         EXPECT_EQ(d->LblNov->accessibleName(), QStringLiteral("Criterios de generación"));
                         // The signal is sent directly instead of clicking on the label, whose
                         // link has no fixed position. The file does not exist yet, so this first
                         // one must give the message.
                         Q_EMIT d->LblNov->linkActivated(QStringLiteral("#"));
                         QDir().mkpath(Mmain::Valores().RutaApp);
                         // An empty file is enough: the link only needs it to exist. The folder is
                         // made first, since opening a file for writing does not create its
                         // folder.
                         QFile f(QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("NOVEDADES347_2021C.pdf")));
                         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                         f.close();
                         Q_EMIT d->LblNov->linkActivated(QStringLiteral("#"));
                     });
    // One message and one opened document for two activations: the missing file opened nothing,
    // and the present one raised no message.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("NO existe el fichero NOVEDADES347_2021C.pdf, Consulte con su proveedor Soporte")});
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(g.abiertos.first().endsWith(QStringLiteral("NOVEDADES347_2021C.pdf")));
}

// ---------------------------------------------------------------- FrmRlis303

// The kind and period accepted last for a model come back in its next run dialog,
// generation or file alike; another model, and a dialog opened from an editor, keep theirs.
TEST_P(Dialogos, LosDialogosRecuerdanLaUltimaEleccionDelModelo)
{
    Guion g;
    // Hands over quarter 4, not monthly. The month 3 found at the second opening can therefore
    // only be the remembered one.
    const QVariantMap gen303{{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("EmpIni"), 0},
                             {QStringLiteral("EmpFin"), 0}, {QStringLiteral("Periodo"), 4}, {QStringLiteral("Mensual"), false},
                             {QStringLiteral("LimiteSuperior"), 4}, {QStringLiteral("Longitud"), 1}};
    ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"), gen303, [&](FrmRgen303 *d) {
        d->CmbTip300->setCurrentIndex(0);
        teclea(d->txtTrimestre, QStringLiteral("3"));
        d->CmdGen->click();
    });
    // Taken out of the callback so that the proposal is kept before the combo is changed, which
    // replaces the period.
    QString clase, periodo;
    ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"), gen303, [&](FrmRgen303 *d) {
        clase = d->CmbTip300->currentText();
        periodo = d->txtTrimestre->text();
        // Back to quarterly: today's quarter, as no quarter was chosen yet.
        d->CmbTip300->setCurrentIndex(1);
        EXPECT_EQ(d->txtTrimestre->text(), QString::number(hoyTrimestral()));
    });
    EXPECT_EQ(clase, QStringLiteral("Mensual"));
    EXPECT_EQ(periodo, QStringLiteral("3"));
    // Left with Esc: nothing new remembered; the file run of the 303 proposes March too.
    const QVariantMap r = ejecuta<FrmRlis303>(
        QStringLiteral("FrmRlis303"),
        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Inter"), true}, {QStringLiteral("Mensu"), QStringLiteral("T")},
         {QStringLiteral("Periodo"), 4}, {QStringLiteral("EmpIni"), QString()}, {QStringLiteral("EmpFin"), QString()}},
        [&](FrmRlis303 *d) {
            // The caller passes T and 4, and the dialog shows month 3: what was accepted in the
            // generation dialog wins in the file dialog as well.
            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Mensual"));
            EXPECT_EQ(d->txtTrimestre->text().trimmed(), QStringLiteral("3"));
            // Month 2 is accepted here, so it becomes the last choice. The editor case below must
            // still show quarter 1.
            d->txtTrimestre->setValor(2);
            d->CmdLis->click();
        });
    EXPECT_EQ(r.value(QStringLiteral("Mensu")).toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 2);
    // From the editor the return's own kind and period stay.
    ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Inter"), true}, {QStringLiteral("DEmpresa"), true},
                         {QStringLiteral("Mensu"), QStringLiteral("T")}, {QStringLiteral("Periodo"), 1},
                         {QStringLiteral("EmpIni"), 5}, {QStringLiteral("EmpFin"), 5}},
                        [&](FrmRlis303 *d) {
                            // DEmpresa switches the memory off: T and 1 are shown as handed over,
                            // although the last accepted choice was month 2.
                            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Trimestral"));
                            EXPECT_EQ(d->txtTrimestre->text().trimmed(), QStringLiteral("1"));
                        });
    // Another model: what its caller hands over.
    ejecuta<FrmRgen303>(QStringLiteral("FrmRgen303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("EmpIni"), 0}, {QStringLiteral("EmpFin"), 0},
                         {QStringLiteral("Periodo"), 1}, {QStringLiteral("Mensual"), false}},
                        [&](FrmRgen303 *d) {
                            // The 115 has accepted nothing yet in this test, so the monthly choice
                            // of the 303 must not leak into it; the period is then today's
                            // quarter.
                            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Trimestral"));
                            EXPECT_EQ(d->txtTrimestre->text(), QString::number(hoyTrimestral()));
                        });
}

// A period the model has not got is refused on accepting: the message, the dialog
// still open on its period box, and the period corrected is then accepted.
TEST_P(Dialogos, LosDialogosRechazanUnPeriodoQueElModeloNoTiene)
{
    // One wrong period and one right one per case. clase applies only where the dialog has the
    // combo; frmRGen uses it just to build the parameters.
    struct Caso {
        const char *dialogo, *modelo;
        int clase;   // the kind's index in CmbTip300
        int malo, bueno;
        const char *mensaje;
        bool teclea = false;   // typed into the box, key by key
    };
    // The limits on both sides are tried: 13 and 0 for a month, 5 for a quarter. The 202 has three
    // periods, so 4 is already too many there and the message says "periodo" and not "trimestre".
    const Caso casos[] = {
        {"FrmRgen303", "303", 0, 13, 3, "El mes 13 no existe: indique un mes del 1 al 12."},
        {"FrmRgen303", "303", 1, 5, 4, "El trimestre 5 no existe: indique un trimestre del 1 al 4."},
        {"FrmRgen303", "111", 0, 0, 1, "El mes 0 no existe: indique un mes del 1 al 12."},
        {"FrmRlis303", "303", 0, 13, 12, "El mes 13 no existe: indique un mes del 1 al 12."},
        {"FrmRlis303", "115", 1, 5, 1, "El trimestre 5 no existe: indique un trimestre del 1 al 4."},
        {"frmRGen", "130", 1, 5, 2, "El trimestre 5 no existe: indique un trimestre del 1 al 4."},
        {"frmRGen", "202", 1, 4, 3, "El periodo 4 no existe: indique un periodo del 1 al 3.", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dialogo) + " " + c.modelo + " " + std::to_string(c.malo));
        // A new one per case, so that exactly one message is expected each time.
        Guion g;
        const QString nombre = QString::fromLatin1(c.dialogo);
        // One map serves the three dialogs. The generation is told the kind by Mensual and the
        // file run by Mensu, so both are filled from the same clase and cannot contradict each
        // other.
        const QVariantMap p{{QStringLiteral("Modelo"), QString::fromLatin1(c.modelo)}, {QStringLiteral("EmpIni"), 1},
                            {QStringLiteral("EmpFin"), 1}, {QStringLiteral("Periodo"), 1},
                            {QStringLiteral("Mensual"), c.clase == 0},
                            {QStringLiteral("Mensu"), c.clase == 0 ? QStringLiteral("M") : QStringLiteral("T")},
                            {QStringLiteral("Inter"), true}};
        QVariantMap r;
        // The wrong period refused with the box focused, then the right one taken.
        const auto generaMalYBien = [&](auto *d) {
            if (c.teclea) {
                d->txtTrimestre->clear();
                QTest::keyClicks(d->txtTrimestre, QString::number(c.malo));
                // Makes sure the keys got through: had the box swallowed the 4, the refusal would
                // be about an empty box and not about period 4.
                EXPECT_EQ(d->txtTrimestre->text(), QString::number(c.malo));
            } else {
                // setText puts the value in without key events, so the check on accepting is
                // tested even if the box would not let a person type it.
                d->txtTrimestre->setText(QString::number(c.malo));
            }
            d->CmdGen->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), d->txtTrimestre);
            d->txtTrimestre->setText(QString::number(c.bueno));
            d->CmdGen->click();
        };
        // What the period box holds, however it got there.
        if (nombre == QLatin1String("FrmRgen303")) {
            r = ejecuta<FrmRgen303>(nombre, p, [&](FrmRgen303 *d) {
                // The kind comes first: 13 is wrong as a month, and the message has to speak of a
                // month and not of a quarter.
                d->CmbTip300->setCurrentIndex(c.clase);
                generaMalYBien(d);
            });
        } else if (nombre == QLatin1String("frmRGen")) {
            r = ejecuta<frmRGen>(nombre, p, [&](frmRGen *d) { generaMalYBien(d); });
        } else {
            r = ejecuta<FrmRlis303>(nombre, p, [&](FrmRlis303 *d) {
                d->CmbTip300->setCurrentIndex(c.clase);
                d->txtTrimestre->setValor(c.malo);
                d->CmdLis->click();
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(d->focusWidget(), d->txtTrimestre);
                d->txtTrimestre->setValor(c.bueno);
                d->CmdLis->click();
            });
        }
        // The second accept, with the right period, must not add a message.
        EXPECT_EQ(g.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
        EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), c.bueno);
        // TearDown runs once for the whole test, so each turn closes its own windows before the
        // next opens a dialog of perhaps the same class.
        CierraVentanas();
    }
}

TEST_P(Dialogos, FicheroDel303DelPrimerTrimestre)
{
    Guion g;
    const QVariantMap r = ejecuta<FrmRlis303>(
        QStringLiteral("FrmRlis303"),
        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Inter"), true}, {QStringLiteral("Mensu"), QStringLiteral("T")},
         {QStringLiteral("Periodo"), 1}, {QStringLiteral("EmpIni"), QString()}, {QStringLiteral("EmpFin"), QString()}},
        [&](FrmRlis303 *d) {
            EXPECT_EQ(d->Lbllis->text(), QStringLiteral("Generar el fichero para envío por Internet del 303"));
            EXPECT_EQ(d->CmdLis->text(), QStringLiteral("Aceptar"));
            EXPECT_EQ(d->Cmbdomic->currentText(), QStringLiteral("U - Domiciliación"));
            // In the first quarter the box is locked and says C; the monthly listing in the next
            // test has it open with D.
            EXPECT_FALSE(d->txtComDev->isEnabled());
            EXPECT_EQ(d->txtComDev->text(), QStringLiteral("C"));
            EXPECT_FALSE(d->ChkDias->isHidden());
            EXPECT_FALSE(d->ChkRenuncia->isHidden());
            EXPECT_FALSE(d->ChkCop->isEnabled());
            EXPECT_TRUE(d->lblMaquinaJava0->isHidden());
            EXPECT_EQ(d->TxtIfec->Fecha(), QDate::currentDate());
            // The Tag starts as "ESC" and only accepting empties it, so closing the window in some
            // other way also counts as leaving.
            EXPECT_EQ(d->Tag, QStringLiteral("ESC"));
            d->ChkComp->click();
            // The receipt number can be filled only once the complementary box is ticked; the
            // click has to come before the typing.
            EXPECT_TRUE(d->txtNJust->isEnabled());
            teclea(d->txtNJust, QStringLiteral("3031234567890"));
            d->ChkRenuncia->click();
            d->CmdLis->click();
        });
    EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
    // Blank boxes are the whole range.
    EXPECT_EQ(r.value(QStringLiteral("DesdeEmpresa")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("HastaEmpresa")).toInt(), 9999);
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 1);
    EXPECT_EQ(r.value(QStringLiteral("Mensu")).toString(), QStringLiteral("T"));
    EXPECT_EQ(r.value(QStringLiteral("Domiciliacion")).toString(), QStringLiteral("U"));
    EXPECT_EQ(r.value(QStringLiteral("Complementaria")).toString(), QStringLiteral("S"));
    EXPECT_EQ(r.value(QStringLiteral("Justificante")).toString(), QStringLiteral("3031234567890"));
    EXPECT_EQ(r.value(QStringLiteral("ComDev")).toString(), QStringLiteral("C"));
    EXPECT_EQ(r.value(QStringLiteral("Copia")).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value(QStringLiteral("Efectivo")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(r.value(QStringLiteral("Renuncia")).toBool());
    // The box was offered but not ticked, so false comes back; only Renuncia, which was clicked,
    // is true.
    EXPECT_FALSE(r.value(QStringLiteral("ReduceDias")).toBool());
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Dialogos, ListadoMensualYEmpresasMarcadas)
{
    Guion g;
    // Read by the lambda below at the time of each call, so changing it in the dialog's callback
    // makes the second selection answer differently from the first.
    bool marcadas = false;
    // Stands in for the window where companies are marked: it checks the model it is given and
    // answers whether there is a selection.
    AccionesPrincipal::Registra(QStringLiteral("Frmlin"), [&](const QVariantMap &p) {
        EXPECT_EQ(p.value(QStringLiteral("Modelo")).toString(), QStringLiteral("303"));
        return QVariant(marcadas);
    });
    const QVariantMap r = ejecuta<FrmRlis303>(
        QStringLiteral("FrmRlis303"),
        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Inter"), false}, {QStringLiteral("Mensu"), QStringLiteral("M")},
         {QStringLiteral("Periodo"), 5}, {QStringLiteral("EmpIni"), 0}, {QStringLiteral("EmpFin"), 0}},
        [&](FrmRlis303 *d) {
            EXPECT_EQ(d->CmbTip300->currentText(), QStringLiteral("Mensual"));
            EXPECT_EQ(d->txtTrimestre->Valor(), 5);   // the first change keeps the period handed over
            EXPECT_TRUE(d->txtComDev->isEnabled());
            EXPECT_EQ(d->txtComDev->text(), QStringLiteral("D"));
            EXPECT_TRUE(d->ChkDias->isHidden());
            // A selection without marked companies leaves the boxes.
            d->CmdSel->click();
            EXPECT_TRUE(d->txtEmpIni->isEnabled());
            marcadas = true;
            d->CmdSel->click();
            // With companies marked, the range of codes no longer counts, so its boxes are closed.
            EXPECT_FALSE(d->txtEmpIni->isEnabled());
            // A later change of kind puts the period due today.
            d->CmbTip300->setCurrentIndex(1);
            EXPECT_EQ(int(d->txtTrimestre->Valor()), hoyTrimestral());
            // D turns into C together with the kind: this box follows the period and is not
            // remembered from before. Going back to monthly gives D again in the result.
            EXPECT_EQ(d->txtComDev->text(), QStringLiteral("C"));
            d->CmbTip300->setCurrentIndex(0);
            // Typed again because the two changes of kind put today's period in place of the 5.
            teclea(d->txtTrimestre, QStringLiteral("5"));
            d->CmdLis->click();
        });
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // The 0 handed over goes back as it was, since the closed boxes were not touched.
    EXPECT_EQ(r.value(QStringLiteral("DesdeEmpresa")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("HastaEmpresa")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("Mensu")).toString(), QStringLiteral("M"));
    EXPECT_EQ(r.value(QStringLiteral("ComDev")).toString(), QStringLiteral("D"));
    // A paper listing leaves the payment type unchosen.
    EXPECT_TRUE(r.value(QStringLiteral("Domiciliacion")).toString().isEmpty());
}

TEST_P(Dialogos, ElEnlaceDeJavaAbreLaPaginaDeAyuda)
{
    GuionConDocumentos g;
    // A value that is not a web page, to see that the click falls back to the default address.
    e->kardo(QStringLiteral("WebJava"), QStringLiteral("file:///usr/bin/xterm"));
    ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("115")}, {QStringLiteral("Mensu"), QStringLiteral("T")},
                         {QStringLiteral("Periodo"), 2}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 5}},
                        [&](FrmRlis303 *d) {
                            EXPECT_FALSE(d->lblMaquinaJava0->isHidden());
                            EXPECT_FALSE(d->lblMaquinaJava1->isHidden());
                            EXPECT_FALSE(d->txtComDev->isEnabled());
                            Q_EMIT d->lblMaquinaJava0->linkActivated(QStringLiteral("#"));
                            // Changed with the dialog already open: the second click uses the new
                            // value, so the setting is read at each click and not when the dialog
                            // is built.
                            e->kardo(QStringLiteral("WebJava"), QStringLiteral("https://ayuda.example/java"));
                            Q_EMIT d->lblMaquinaJava0->linkActivated(QStringLiteral("#"));
                        });
    // A local program named in the setting is never opened: only web pages.
    EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www.java.com/es/download/help/"),
                                       QStringLiteral("https://ayuda.example/java")}));
}

// The dialog is titled after the model it runs; only the paper listing of 115 and
// 123, which prints through the Java runtime, offers it.
TEST_P(Dialogos, TituloDelModeloYJavaSoloEnElListadoEnPapel)
{
    // The 115 is there both ways, and only its paper row expects the link; the 111 on paper shows
    // that paper alone is not enough.
    const struct {
        const char *modelo;
        bool inter;
        bool java;
    } casos[] = {{"111", true, false}, {"115", true, false}, {"123", true, false}, {"303", true, false},
                 {"115", false, true}, {"111", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.inter ? " fichero" : " listado"));
        Guion g;
        ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                            {{QStringLiteral("Modelo"), QString::fromLatin1(c.modelo)}, {QStringLiteral("Inter"), c.inter},
                             {QStringLiteral("Mensu"), QStringLiteral("T")}, {QStringLiteral("Periodo"), 2},
                             {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 5}},
                            [&](FrmRlis303 *d) {
                                // The window title is the same for the file and the paper rows;
                                // only the number of the model changes in it.
                                EXPECT_EQ(d->windowTitle(), QStringLiteral("Generar el fichero para envío por Internet Modelo ")
                                                                + QString::fromLatin1(c.modelo));
                                EXPECT_EQ(d->lblMaquinaJava0->isHidden(), !c.java);
                                EXPECT_EQ(d->lblMaquinaJava1->isHidden(), !c.java);
                            });
    }
}

// What the periodic listing offers is what its model's descriptor names: a model
// made up here shows each option as its descriptor says.
TEST_P(Dialogos, ElListadoPeriodicoMuestraLoQueDiceSuDescriptor)
{
    // All on, all off, and one with a single option on: the third row would fail if the options
    // were switched as a group.
    const struct {
        bool comDev, dias, renuncia, java;
    } casos[] = {{true, true, true, true}, {false, false, false, false}, {false, true, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.comDev) + std::to_string(c.dias) + std::to_string(c.renuncia) + std::to_string(c.java));
        ModeloFiscal m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9,
                                            {QStringLiteral("C")});
        m.listado.compensarDevolver = c.comDev;
        m.listado.reduceDias = c.dias;
        m.listado.renuncia = c.renuncia;
        m.listado.java = c.java;
        const ModeloInventado inventado(m);
        Guion g;
        ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                            {{QStringLiteral("Modelo"), inventado.codigo()}, {QStringLiteral("Mensu"), QStringLiteral("T")},
                             {QStringLiteral("Periodo"), 1}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9},
                             {QStringLiteral("DEmpresa"), true}},
                            [&](FrmRlis303 *d) {
                                // The first quarter: its new declarations, nothing to compensate or refund.
                                EXPECT_EQ(d->ChkDias->isHidden(), !c.dias);
                                EXPECT_EQ(d->ChkRenuncia->isHidden(), !c.renuncia);
                                EXPECT_EQ(d->lblMaquinaJava0->isHidden(), !c.java);
                                // Closed in quarter 1 even in the row where the descriptor offers
                                // it: the period has the last word. From quarter 4 on, the
                                // descriptor decides.
                                EXPECT_FALSE(d->txtComDev->isEnabled());
                                // The year's last quarter and a monthly return: compensate or refund.
                                d->txtTrimestre->setValor(4);
                                EXPECT_EQ(d->txtComDev->isEnabled(), c.comDev);
                                EXPECT_TRUE(d->ChkDias->isHidden());
                                d->CmbTip300->setCurrentIndex(0);
                                // Month 5 is not a last period, yet the box opens when the model
                                // offers it, because a monthly return can ask for it at any time.
                                d->txtTrimestre->setValor(5);
                                EXPECT_EQ(d->txtComDev->isEnabled(), c.comDev);
                            });
    }
}

// The payment kind, the cash payment and the complementary declaration are there
// when the descriptor offers them: what is not offered is neither shown nor read.
class DialogoListado : public Dialogos {};
// Uses isVisible() where the tests above use isHidden(): a box inside a hidden frame is not marked
// as hidden itself, but the person does not see it, and that is what matters here.
TEST_P(DialogoListado, ElListadoPeriodicoOfreceElPagoYLaComplementariaDeSuDescriptor)
{
    const struct {
        bool ingreso, efectivo, complementaria;
    } casos[] = {{true, true, true}, {false, false, false}, {false, true, false}, {true, false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.ingreso) + std::to_string(c.efectivo) + std::to_string(c.complementaria));
        ModeloFiscal m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9,
                                            {QStringLiteral("C")});
        m.listado.ingreso = c.ingreso;
        m.listado.efectivo = c.efectivo;
        // Only the false rows touch the field: a model from Periodico already offers the
        // complementary declaration, as the true rows prove.
        if (!c.complementaria)
            m.listado.complementaria = OpcionesListado::Complementaria::No;
        const ModeloInventado inventado(m);
        Guion g;
        const QVariantMap r = ejecuta<FrmRlis303>(
            QStringLiteral("FrmRlis303"),
            {{QStringLiteral("Modelo"), inventado.codigo()}, {QStringLiteral("Inter"), true}, {QStringLiteral("Mensu"), QStringLiteral("T")},
             {QStringLiteral("Periodo"), 2}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
            [&](FrmRlis303 *d) {
                // The frame holds two options, so it goes only when both are missing. Row three
                // has cash without payment kind: the frame stays, the combo goes and the cash box
                // remains.
                EXPECT_EQ(d->FrIngreso->isVisible(), c.ingreso || c.efectivo);
                EXPECT_EQ(d->Cmbdomic->isVisible(), c.ingreso);
                EXPECT_EQ(d->Chkefec->isVisible(), c.efectivo);
                // The second quarter: no new declaration of the first, so the box goes with the complementary.
                EXPECT_EQ(d->FrComple->isVisible(), c.complementaria);
                EXPECT_EQ(d->ChkComp->isVisible(), c.complementaria);
                EXPECT_EQ(d->txtNJust->isVisible(), c.complementaria);
                // Clicked only where it is offered, as a person could; where it is not, the result
                // must still say N and not be left empty.
                if (c.efectivo)
                    d->Chkefec->click();
                if (c.complementaria) {
                    d->ChkComp->click();
                    teclea(d->txtNJust, QStringLiteral("3031234567890"));
                }
                d->CmdLis->click();
            });
        EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
        // U is the kind proposed for a file run, and nobody changes it here. Without the option an
        // empty text goes back, so a hidden combo is not read by mistake.
        EXPECT_EQ(r.value(QStringLiteral("Domiciliacion")).toString(), c.ingreso ? QStringLiteral("U") : QString());
        EXPECT_EQ(r.value(QStringLiteral("Efectivo")).toString(), c.efectivo ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(r.value(QStringLiteral("Complementaria")).toString(), c.complementaria ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(r.value(QStringLiteral("Justificante")).toString(), c.complementaria ? QStringLiteral("3031234567890") : QString());
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        CierraVentanas();
    }
}

// ---------------------------------------------------------------- FrmRlis

// The dialog says what the run does: a paper listing is titled as one, the AEAT file
// keeps the texts of the file.
TEST_P(Dialogos, TituloDelListadoODelFichero)
{
    // The texts are kept as UTF-8 bytes because of their accents, so they are read with fromUtf8,
    // while the plain model numbers can use fromLatin1.
    const struct {
        const char *modelo;
        bool inter;
        const char *titulo, *cabecera;
    } casos[] = {
        {"390", false, "Listado del Modelo 390", "Listado del Modelo 390"},
        {"347", false, "Listado del Modelo 347", "Listado del Modelo 347"},
        {"390", true, "Generar el fichero para envío por Internet Modelo 390", "Generar el fichero para envío por Internet del 390"},
        {"202", true, "Generar el fichero para envío por Internet Modelo 202", "Generar el fichero para envío por Internet del 202"},
        {"347", true, "Generar el fichero para envío por Internet Modelo 347", "Generar el fichero para envío por Internet del 347"},
        {"190", true, "Generar el fichero para envío por Internet Modelo 190", "Generar el fichero para envío por Internet del 190"},
        {"184", true, "Generar el fichero para envío por Internet Modelo 184", "Generar el fichero para envío por Internet del 184"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.inter ? " fichero" : " listado"));
        Guion g;
        ejecuta<FrmRlis>(QStringLiteral("FrmRlis"),
                         {{QStringLiteral("Modelo"), QString::fromLatin1(c.modelo)}, {QStringLiteral("Inter"), c.inter},
                          {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 4}},
                         [&](FrmRlis *d) {
                             EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo));
                             EXPECT_EQ(d->Lbllis->text(), QString::fromUtf8(c.cabecera));
                             // The banner is not cut.
                             EXPECT_GE(d->Lbllis->width(), d->Lbllis->sizeHint().width());
                             // Nor is the title in the window's title bar.
                             QFont negrita = d->font();
                             negrita.setBold(true);
                             EXPECT_GE(d->width(), QFontMetrics(negrita).horizontalAdvance(d->windowTitle()) + 100);
                             // Does nothing unless the variable is set. Its value is a file path
                             // with %1 in it, which arg() replaces by the model number, so each
                             // file row saves its own picture of the screen.
                             if (const QByteArray destino = qgetenv("KARDO_CAPTURA"); !destino.isEmpty() && c.inter)
                                 d->screen()->grabWindow(0).save(QString::fromLocal8Bit(destino).arg(QLatin1String(c.modelo)));
                         });
    }
}

TEST_P(Dialogos, Sustitutiva390YAnualesPorDeclarado)
{
    Guion g;
    const QVariantMap r = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), QStringLiteral("390")}, {QStringLiteral("Inter"), true}, {QStringLiteral("EmpIni"), 1},
         {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 4}},
        [&](FrmRlis *d) {
            EXPECT_EQ(d->FrComple->title(), QStringLiteral("Declaraciones sustitutivas "));
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            EXPECT_TRUE(d->Frinter->isHidden());
            EXPECT_TRUE(d->Qvtool1->boton(Qvtool::Extra1)->isHidden());
            EXPECT_EQ(d->Qvtool1->boton(Qvtool::Primero)->text(), QStringLiteral("Aceptar"));
            EXPECT_FALSE(d->txtNJust->isEnabled());
            // Typed in small letters: the handler has to take r as R, show its label and open the
            // receipt number.
            teclea(d->TxtDecC, QStringLiteral("r"));
            EXPECT_FALSE(d->LblComp390R->isHidden());
            EXPECT_TRUE(d->txtNJust->isEnabled());
            teclea(d->txtNJust, QStringLiteral("390000000001"));
            teclea(d->TxtDecC, QStringLiteral("N"));
            EXPECT_TRUE(d->LblComp390R->isHidden());
            // Going back to N must empty the number as well as hide the label; otherwise the first
            // number would travel with a declaration that replaces nothing.
            EXPECT_TRUE(d->txtNJust->text().isEmpty());
            teclea(d->TxtDecC, QStringLiteral("S"));
            teclea(d->txtNJust, QStringLiteral("390000000002"));
            // Return in the last box of the frame accepts the dialog, so no button is pressed. The
            // result carries the second number, not the one that was cleared.
            QTest::keyClick(d->txtNJust, Qt::Key_Return);
        });
    EXPECT_TRUE(r.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("Complementaria")).toString(), QStringLiteral("S"));
    EXPECT_EQ(r.value(QStringLiteral("Justificante")).toString(), QStringLiteral("390000000002"));
    EXPECT_TRUE(r.value(QStringLiteral("CodigoElectronico")).toString().isEmpty());

    const QVariantMap r347 = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), QStringLiteral("347")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
        [&](FrmRlis *d) {
            EXPECT_TRUE(d->FrComple->isHidden());
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            EXPECT_TRUE(d->Label3->isHidden());
            EXPECT_TRUE(d->ChkCop->isEnabled());
            d->Qvtool1->boton(Qvtool::Primero)->click();
        });
    // No period is handed over and none is asked, yet 4 comes back: the dialog supplies the year's
    // last one itself.
    EXPECT_EQ(r347.value(QStringLiteral("Periodo")).toInt(), 4);
    EXPECT_EQ(r347.value(QStringLiteral("Complementaria")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(r347.value(QStringLiteral("Justificante")).toString().isEmpty());
    EXPECT_TRUE(r347.value(QStringLiteral("Domiciliacion")).toString().isEmpty());
}

// The listing of the annual statements and of a few periods follows its model's
// descriptor: models made up here, annual or not, with or without a declaration
// that replaces an earlier one.
TEST_P(Dialogos, ElListadoAnualMuestraLoQueDiceSuDescriptor)
{
    Guion g;
    // A plain annual model, with none of the optional parts switched on, is the base line for the
    // two variants that follow.
    const ModeloInventado anual(Modelos::Anual(QString(), QStringLiteral("Inventado"), 9, {QStringLiteral("C")}));
    const QVariantMap r = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), anual.codigo()}, {QStringLiteral("Inter"), true}, {QStringLiteral("EmpIni"), 1},
         {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 2}},
        [&](FrmRlis *d) {
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            EXPECT_TRUE(d->FrComple->isHidden());
            EXPECT_TRUE(d->Frinter->isHidden());
            EXPECT_TRUE(d->Chkefec->isHidden());
            EXPECT_TRUE(d->txtComDev->isHidden());
            EXPECT_TRUE(d->Qvtool1->boton(Qvtool::Extra1)->isHidden());
            d->Qvtool1->boton(Qvtool::Primero)->click();
        });
    // The year's period, whatever the caller's.
    EXPECT_EQ(r.value(QStringLiteral("Periodo")).toInt(), 4);
    EXPECT_EQ(r.value(QStringLiteral("Complementaria")).toString(), QStringLiteral("N"));

    ModeloFiscal m = Modelos::Anual(QString(), QStringLiteral("Inventado"), 9, {QStringLiteral("C")});
    m.listado.complementaria = OpcionesListado::Complementaria::Sustitutiva;
    // Takes the fixed period away: the caller's 2 then comes back unchanged, whereas the plain
    // annual model above turned the same 2 into 4.
    m.listado.periodoFijo = 0;
    // The first invented model is still alive, so this one takes number 1 and the next number 2 to
    // stay apart from it.
    const ModeloInventado sustitutiva(m, 1);
    const QVariantMap rs = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), sustitutiva.codigo()}, {QStringLiteral("Inter"), true}, {QStringLiteral("EmpIni"), 1},
         {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 2}},
        [&](FrmRlis *d) {
            EXPECT_TRUE(d->txtTrimestre->isHidden());
            EXPECT_FALSE(d->FrComple->isHidden());
            EXPECT_EQ(d->FrComple->title(), QStringLiteral("Declaraciones sustitutivas "));
            teclea(d->TxtDecC, QStringLiteral("r"));
            EXPECT_FALSE(d->LblComp390R->isHidden());
            teclea(d->txtNJust, QStringLiteral("123"));
            d->Qvtool1->boton(Qvtool::Primero)->click();
        });
    EXPECT_EQ(rs.value(QStringLiteral("Periodo")).toInt(), 2);
    // The small r typed comes back as a capital, so the caller has one spelling to compare with.
    EXPECT_EQ(rs.value(QStringLiteral("Complementaria")).toString(), QStringLiteral("R"));

    // Not annual: the period asked up to the model's last, payment and cash; the
    // negative results in the box to compensate or refund.
    m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9, {QStringLiteral("C")});
    // Reaches the dialog as the limit of the period box, which is checked as 3 below.
    m.rangos.periodos = 3;
    m.listado.negativos = true;
    const ModeloInventado pagos(m, 2);
    ejecuta<FrmRlis>(QStringLiteral("FrmRlis"),
                     {{QStringLiteral("Modelo"), pagos.codigo()}, {QStringLiteral("Inter"), true}, {QStringLiteral("EmpIni"), 1},
                      {QStringLiteral("EmpFin"), 9}, {QStringLiteral("Periodo"), 2}},
                     [&](FrmRlis *d) {
                         EXPECT_FALSE(d->txtTrimestre->isHidden());
                         EXPECT_EQ(d->txtTrimestre->Limite(), 3);
                         EXPECT_FALSE(d->Frinter->isHidden());
                         EXPECT_FALSE(d->Chkefec->isHidden());
                         EXPECT_EQ(d->FrComple->title(), QStringLiteral("Declaraciones complementarias "));
                         EXPECT_FALSE(d->FrComple->isHidden());
                         // The box that elsewhere asks whether to compensate or refund is used
                         // here for printing negatives, with another label; negativos is what
                         // switches it.
                         EXPECT_EQ(d->lblComDev->text(), QStringLiteral("Impresión Negativos (S/N)....."));
                         EXPECT_FALSE(d->txtComDev->isHidden());
                     });
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Dialogos, BorradorDel202)
{
    Guion g;
    // A small s, to see that the setting counts in either case: the box opens ticked, and the
    // accepted run gives back a capital S.
    Mmain::Valores().Efectivo = QStringLiteral("s");
    const QVariantMap r = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), QStringLiteral("202")}, {QStringLiteral("Inter"), true}, {QStringLiteral("Borrador"), true},
         {QStringLiteral("EmpIni"), 5}, {QStringLiteral("EmpFin"), 5}, {QStringLiteral("Periodo"), 2}, {QStringLiteral("DEmpresa"), true}},
        [&](FrmRlis *d) {
            // A draft proposes I, whereas the file run in the other listing dialog proposes U.
            // Only the letter goes back to the caller, not the whole entry.
            EXPECT_EQ(d->Cmbdomic->currentText(), QStringLiteral("I  - Ingreso/Aplazamiento"));
            EXPECT_EQ(d->lblComDev->text(), QStringLiteral("Impresión Negativos (S/N)....."));
            EXPECT_EQ(d->txtComDev->text(), QStringLiteral("S"));
            EXPECT_EQ(d->Chkefec->Value(), 1);
            EXPECT_FALSE(d->ChkCop->isEnabled());
            QTest::keyClick(d->TxtIfec, Qt::Key_Escape);
        });
    // Leaving and accepting need two openings, since the dialog ends with either. The second
    // checks that the proposals reach the caller untouched.
    EXPECT_EQ(r.value(QStringLiteral("Tag")).toString(), QStringLiteral("ESC"));
    const QVariantMap acepta = ejecuta<FrmRlis>(
        QStringLiteral("FrmRlis"),
        {{QStringLiteral("Modelo"), QStringLiteral("202")}, {QStringLiteral("Inter"), true}, {QStringLiteral("Borrador"), true},
         {QStringLiteral("EmpIni"), 5}, {QStringLiteral("EmpFin"), 5}, {QStringLiteral("Periodo"), 2}},
        [&](FrmRlis *d) { d->Qvtool1->boton(Qvtool::Primero)->click(); });
    EXPECT_EQ(acepta.value(QStringLiteral("Domiciliacion")).toString(), QStringLiteral("I"));
    EXPECT_EQ(acepta.value(QStringLiteral("Efectivo")).toString(), QStringLiteral("S"));
    EXPECT_EQ(acepta.value(QStringLiteral("ComDev")).toString(), QStringLiteral("S"));
    EXPECT_EQ(acepta.value(QStringLiteral("Periodo")).toInt(), 2);
}

// ---------------------------------------------------------------- FrmPosicion

TEST_P(Dialogos, PosicionarseEnUnaEmpresaYPeriodo)
{
    Guion g;
    // Period 0 asks for the annual form: the period box is hidden, so Return in the company box is
    // enough to accept.
    const QVariantMap anual = ejecuta<FrmPosicion>(QStringLiteral("FrmPosicion"), {{QStringLiteral("Per"), 0}}, [&](FrmPosicion *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Posicionarse"));
        EXPECT_TRUE(d->txtTri->isHidden());
        EXPECT_EQ(d->Lbltri->text(), QStringLiteral("Período Anual"));
        teclea(d->txtEmp, QStringLiteral("5"));
        QTest::keyClick(d->txtEmp, Qt::Key_Return);
    });
    EXPECT_TRUE(anual.value(QStringLiteral("Tag")).toString().isEmpty());
    EXPECT_EQ(anual.value(QStringLiteral("Empresa")).toString(), QStringLiteral("5"));

    const QVariantMap periodo = ejecuta<FrmPosicion>(QStringLiteral("FrmPosicion"), {{QStringLiteral("Per"), 2}}, [&](FrmPosicion *d) {
        EXPECT_EQ(d->txtTri->text(), QStringLiteral("2"));
        // A company is given and the period is 0, so the refusal can only be about the period. The
        // same button then works with a 3, and the list of messages stays at one.
        teclea(d->txtTri, QStringLiteral("0"));
        teclea(d->txtEmp, QStringLiteral("6"));
        d->Qvtool1->boton(Qvtool::Primero)->click();
        EXPECT_TRUE(d->isVisible());
        teclea(d->txtTri, QStringLiteral("3"));
        d->Qvtool1->boton(Qvtool::Primero)->click();
    });
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe especificar el período")});
    EXPECT_EQ(periodo.value(QStringLiteral("Periodo")).toInt(), 3);
    EXPECT_EQ(periodo.value(QStringLiteral("Empresa")).toString(), QStringLiteral("6"));
    const QVariantMap sale = ejecuta<FrmPosicion>(QStringLiteral("FrmPosicion"), {{QStringLiteral("Per"), 2}},
                                                  [](FrmPosicion *d) { d->Qvtool1->boton(Qvtool::Cerrar)->click(); });
    EXPECT_EQ(sale.value(QStringLiteral("Tag")).toString(), QStringLiteral("ESC"));
}

// The last relation a model showed is kept apart: the run dialogs of the model open
// it again after its window closed and after another model's run replaced the
// shared result list; a model with none kept has the button disabled.
TEST_P(Dialogos, LaUltimaRelacionDelModeloSeAbreDeNuevo)
{
    Guion g;
    // What the result window shows when it opens: its caption and text.
    QStringList vistas;
    // Has to be called again before each opening of the result window. It notes the caption and
    // text, joined by a bar, and closes the window, because the call that opened it is waiting for
    // that.
    const auto cierraResultado = [&] {
        alAparecer<Frmerror>([&](Frmerror *f) {
            vistas << f->windowTitle() + QLatin1Char('|') + f->Texto->toPlainText();
            f->close();
        });
    };

    // The 390 generation's warnings, then its AEAT-file run's result list.
    const QString avisos = Rutas::Mapea(QStringLiteral("C:\\qvintow\\RELACION390.TXT"));
    {
        // The braces around these lines end the life of the file object, which writes and closes
        // the file before the window reads it.
        QFile f(avisos);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("AVISOS DEL 390\r\nEmpresa: 7\r\n");
    }
    cierraResultado();
    // IrAEAT ties the text to the 390, which is how the dialogs of that model find it later.
    AccionesPrincipal::Ejecuta(QStringLiteral("Frmerror"),
                               {{QStringLiteral("Fic"), avisos},
                                {QStringLiteral("IrAEAT"), QStringLiteral("390")},
                                {QStringLiteral("Caption"), QStringLiteral("RELACIÓN DE AVISOS EN LA GENERACIÓN DEL MODELO 390")},
                                {QStringLiteral("BotonesApagados"), QVariantList{2}}});
    // The order is start, add, show. The relation counts as the model's last one only when it has
    // been shown, as the 303 proves below.
    ComunI::IniciaRelacion(QStringLiteral("390"));
    ComunI::AnadeRelacion(QStringLiteral("/aeat/390_2021.txt"));
    cierraResultado();
    ComunI::MuestraRelacion(QStringLiteral("390"), QStringLiteral("/aeat/390_2021.txt"), false, 0, QString(), 0);
    // Both windows must have opened before the rest makes sense: the checks that follow look for
    // copies of what these two showed.
    ASSERT_EQ(vistas.size(), 2);
    // A later run of the 303 replaces the shared list; the generation's file goes too.
    ComunI::IniciaRelacion(QStringLiteral("303"));
    ComunI::AnadeRelacion(QStringLiteral("/aeat/303_1T.txt"));
    QFile::remove(avisos);
    // Emptied so that the positions below start at 0 and what was shown originally is not mistaken
    // for a reopened copy.
    vistas.clear();

    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("390")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](frmRGen *d) {
                         // A fatal check inside the callback leaves only the callback; ejecuta()
                         // then closes the dialog and the test goes on to its next check.
                         ASSERT_TRUE(d->CmdRelacion->isVisible());
                         ASSERT_TRUE(d->CmdRelacion->isEnabled());
                         // Armed with the dialog still open, because the button opens the result
                         // window on top of it and waits for that one to close.
                         cierraResultado();
                         d->CmdRelacion->click();
                     });
    ASSERT_EQ(vistas.size(), 1);
    // The file is gone by now, so this text must come from a kept copy. It was written with CR LF,
    // and the text box gives back plain line ends.
    EXPECT_EQ(vistas.at(0),
              QStringLiteral("RELACIÓN DE AVISOS EN LA GENERACIÓN DEL MODELO 390|AVISOS DEL 390\nEmpresa: 7\n"));

    ejecuta<FrmRlis>(QStringLiteral("FrmRlis"),
                     {{QStringLiteral("Modelo"), QStringLiteral("390")}, {QStringLiteral("Inter"), true},
                      {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](FrmRlis *d) {
                         ASSERT_TRUE(d->CmdRelacion->isEnabled());
                         cierraResultado();
                         d->CmdRelacion->click();
                     });
    ASSERT_EQ(vistas.size(), 2);
    // The file run opens its own relation and not the warnings: the two kinds are kept apart for
    // the same model.
    EXPECT_TRUE(vistas.at(1).startsWith(
        QStringLiteral("Relación de Modelos 390 para enviar por Internet|RELACIÓN DE FICHEROS GENERADOS PARA ENVIAR POR "
                       "INTERNET MODELO 390\n")))
        << vistas.at(1).toStdString();
    EXPECT_TRUE(vistas.at(1).endsWith(QStringLiteral("/aeat/390_2021.txt\n")));
    // The shared list now belongs to the 303, so finding its name here would mean that the list
    // was read again and not the copy.
    EXPECT_FALSE(vistas.at(1).contains(QStringLiteral("303")));
    // Opening a kept relation again keeps each where it was: the generation's is still the warnings.
    cierraResultado();
    EXPECT_TRUE(ComunI::MuestraUltimaRelacion(QStringLiteral("390"), ComunI::TipoRelacion::Generacion));
    ASSERT_EQ(vistas.size(), 3);
    // Compared with the first reopening: showing a kept relation must not store it again under the
    // other kind or change its text.
    EXPECT_EQ(vistas.at(2), vistas.at(0));

    // Nothing kept for the 184's generation nor the 303's file run (its list was never
    // shown); a paper listing has no result list; a certificates run keeps none.
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("184")}, {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](frmRGen *d) { EXPECT_FALSE(d->CmdRelacion->isEnabled()); });
    ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Inter"), true},
                         {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                        [&](FrmRlis303 *d) {
                            EXPECT_TRUE(d->CmdRelacion->isVisible());
                            // The 303's list was started and filled but not shown, so the button
                            // is there and stays closed.
                            EXPECT_FALSE(d->CmdRelacion->isEnabled());
                        });
    ejecuta<FrmRlis303>(QStringLiteral("FrmRlis303"),
                        {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("EmpIni"), 1},
                         {QStringLiteral("EmpFin"), 9}},
                        [&](FrmRlis303 *d) { EXPECT_FALSE(d->CmdRelacion->isVisible()); });
    ejecuta<frmRGen>(QStringLiteral("frmRGen"),
                     {{QStringLiteral("Modelo"), QStringLiteral("190")}, {QStringLiteral("Certificado"), true},
                      {QStringLiteral("EmpIni"), 1}, {QStringLiteral("EmpFin"), 9}},
                     [&](frmRGen *d) { EXPECT_FALSE(d->CmdRelacion->isVisible()); });
    // Looking at these buttons opened no result window, so the count has not moved since the last
    // reopening.
    EXPECT_EQ(vistas.size(), 3);
    // Asked directly, a model with nothing kept gives false and a message instead of an empty
    // window.
    EXPECT_FALSE(ComunI::MuestraUltimaRelacion(QStringLiteral("184"), ComunI::TipoRelacion::Generacion));
    EXPECT_TRUE(g.contiene(QStringLiteral("No hay ninguna relación guardada de la última ejecución del modelo 184.")));
}

// The dialog tests run on SQLite alone; what they check is on the screen and not in the engine.
INSTANTIATE_TEST_SUITE_P(SQLite, Dialogos, ::testing::Values(Motor::SQLite), NombreMotor);
// DialogoListado derives from Dialogos but has its own suite, so only its own test is repeated for
// each engine; the inherited fixture does not bring the other tests along.
INSTANTIATE_TEST_SUITE_P(Motores, DialogoListado, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
