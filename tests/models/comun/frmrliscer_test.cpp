// The certificate listing dialog on a small certificate table: the range and
// options it opens with per model, the certificates it prints (those marked in
// the certificates window, or the range it marks itself), their listed state
// and marks afterwards, the message when nothing is left to print, the range
// corrections, the report parameters and the Enter keys.

#include "common/entorno_comun.h"
#include "data/interaccion.h"
#include "models/comun/win/frmrliscer.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "reporting/listasinforme.h"
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/reports/frmliscrn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <memory>

namespace {

// Compared whole with the text the dialog shows, so it has to match that message letter for
// letter.
const QString kSinCertificados = QStringLiteral("No existen Certificados marcardos para imprimir en el rango especificado");

// Fixture for the listing dialog. Tests store rows with certificado(), open the dialog with
// abre(), print or preview, then read the table back with estado() and the preview's report with
// impresas().
class FrmRLisCerPrueba : public EntornoComun {
protected:
    void SetUp() override
    {
        EntornoComun::SetUp();
        // Starts without a report: after the delete, Ventana() hands out a new window whose Crp is
        // null, which the tests that check for no preview rely on.
        delete FrmLisCrN::Ventana();
        // Printing writes a PDF file in place of the print dialog.
        MICristal::EstableceDialogoImpresion([this](QPrinter *p, QWidget *) {
            // Counted before the answer is returned, so a cancelled print counts too: one
            // cancelled and one accepted give 2.
            ++impresiones;
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf());
            // Plays the user's answer to the print dialog: false stands for Cancel.
            return imprimir;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it has to be gone before the fixture is destroyed.
        MICristal::EstableceDialogoImpresion(nullptr);
        delete FrmLisCrN::Ventana();
        Mmain::Informes().vacia();
        // The dialog is destroyed while the environment still stands; the base class takes that
        // down last.
        w.reset();
        EntornoComun::TearDown();
    }
    // Lies in the fixture's temporary directory, so the file disappears together with tmp.
    QString pdf() const { return QDir(tmp.path()).filePath(QStringLiteral("certificados.pdf")); }

    // A certificate of the fiscal year; marca "X" marked, " " not.
    void certificado(int emp, const QString &modelo, const QString &marca, const QString &list = QStringLiteral("G"),
                     const QString &nif = QStringLiteral("11111111H"), const QVariantMap &mas = {})
    {
        // Amounts grow with the company number, which tells the rows apart in a report: company 2
        // gets 1200 * 2 = 2400 and 180 * 2 = 360. The tax number uses the last digit alone, so
        // company 12 shares B00000002 with company 2, while the names stay distinct.
        QVariantMap f{{QStringLiteral("emp"), emp},          {QStringLiteral("ano"), 2021},
                      {QStringLiteral("apli"), apli_},       {QStringLiteral("modelo"), modelo},
                      {QStringLiteral("pernif"), nif},       {QStringLiteral("pernom"), QStringLiteral("GARCIA LOPEZ ANA")},
                      {QStringLiteral("list"), list},        {QStringLiteral("marca"), marca},
                      {QStringLiteral("impcer"), QStringLiteral("T")},
                      {QStringLiteral("empnif"), QStringLiteral("B0000000") + QString::number(emp % 10)},
                      {QStringLiteral("empnom"), QStringLiteral("TALLERES ") + QString::number(emp)},
                      {QStringLiteral("retrib1"), 1200.0 * emp}, {QStringLiteral("retenc1"), 180.0 * emp}};
        // The regime goes into the 190 rows alone, unless mas brings it for another model.
        if (modelo == QLatin1String("190"))
            f.insert(QStringLiteral("reg"), QStringLiteral("G"));
        // Applied last, and insert() replaces an existing key, so mas can override any default
        // above, even with a null value.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("cerret"), f);
    }
    // Every certificate of the model as "emp:list:mark", by company.
    QStringList estado(const QString &modelo = QStringLiteral("190"))
    {
        Recordset rs;
        // COALESCE here and trimmed() below make a null, an empty and a blank mark look the same:
        // an unmarked row of company 6 reads "6:G:".
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, list, COALESCE(marca, '') AS marca FROM cerret WHERE modelo = ? ORDER BY emp"),
                       {modelo}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2:%3")
                     .arg(rs.campo(QStringLiteral("emp")).entero())
                     .arg(rs.campo(QStringLiteral("list")).aTexto(), rs.campo(QStringLiteral("marca")).aTexto().trimmed());
        return r;
    }
    // Opens the dialog without blocking, so the test goes on with it in the same thread. The
    // pointer belongs to w and dies at the next abre(): callers have to take the new one.
    FrmRLisCer *abre(const QString &modelo, bool desdeEmp = false, long emp = 0)
    {
        w = std::make_unique<FrmRLisCer>();
        // The three values are set before show(), because the range and options the dialog opens
        // with depend on them.
        w->Modelo = modelo;
        w->DesdeEmp = desdeEmp;
        w->Emp = emp;
        w->show();
        return w.get();
    }
    // The companies of the last report's rows.
    QStringList impresas()
    {
        // Reads the names out of the report's HTML instead of the table, so it shows what was
        // really laid out. It tries the numbers 1 to 12 and gives them in that order, whatever the
        // order in the report; a test using a higher company number has to raise the limit.
        FrmLisCrN *v = FrmLisCrN::Ventana();
        // No report yet: an empty list, not a failure.
        if (!v->Crp)
            return {};
        const QString html = v->Crp->htmlCompleto();
        QStringList r;
        // The character after the number matters: without the "<" or the space, "TALLERES 1" would
        // also be found inside "TALLERES 12".
        for (int e = 1; e <= 12; ++e)
            if (html.contains(QStringLiteral("TALLERES %1<").arg(e)) || html.contains(QStringLiteral("TALLERES %1 ").arg(e)))
                r << QString::number(e);
        return r;
    }
    // Saves a picture of the widget when KARDO_CAPTURAS names a directory; in a normal run it does
    // nothing.
    static void captura(QWidget *v, const QString &nombre)
    {
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            v->grab().save(QDir(dir).filePath(nombre));
    }
    static void tecla(QWidget *c, Qt::Key k = Qt::Key_Return)
    {
        // The control gets the focus first, so a later check of focusWidget() tells whether the
        // key moved it on.
        c->setFocus();
        QTest::keyClick(c, k);
    }

    // Declared before w, so it outlives the dialog on destruction.
    QTemporaryDir tmp;
    // Holds one dialog at a time; abre() replaces it.
    std::unique_ptr<FrmRLisCer> w;
    // Application stored in the rows by certificado(). It has to agree with the one given to
    // arranca(), or the dialog would be looking for other certificates.
    QString apli_ = QStringLiteral("C");
    // Times the print dialog was reached, cancelled ones included; previews do not add to it.
    int impresiones = 0;
    // Answer the replaced print dialog gives; a test sets it to false to cancel.
    bool imprimir = true;
};

TEST_P(FrmRLisCerPrueba, AbreConElRangoYLasOpcionesDeCadaModelo)
{
    // The company is taken when desdeEmp is set and emp is not 0: true with 7 opens on 7 to 7,
    // while true with 0 and false with 7 both open on 1 to 9999. The breakdown shows for 190 in
    // application N but not in C, and the dates show for 180.
    struct Caso {
        const char *apli, *modelo;
        bool desdeEmp;
        long emp;
        const char *ini, *fin;
        bool desglose, fechas;
    } casos[] = {
        {"N", "190", false, 0, "1", "9999", true, false},
        {"C", "190", true, 7, "7", "7", false, false},
        {"C", "180", true, 0, "1", "9999", false, true},
        {"O", "193", false, 7, "1", "9999", false, false},
    };
    for (const Caso &c : casos) {
        // Run again for every case, before the dialog is built, because the application decides
        // whether the breakdown is offered.
        arranca(QLatin1String(c.apli));
        FrmRLisCer *d = abre(QLatin1String(c.modelo), c.desdeEmp, c.emp);
        const std::string caso = std::string(c.apli) + " " + c.modelo;
        EXPECT_EQ(d->txtEmpIni->text(), QLatin1String(c.ini)) << caso;
        EXPECT_EQ(d->txtEmpFin->text(), QLatin1String(c.fin)) << caso;
        EXPECT_EQ(d->TxtIfec->Fecha(), QDate::currentDate()) << caso;
        EXPECT_FALSE(d->chkDesglose->isChecked()) << caso;
        EXPECT_EQ(d->chkDesglose->isVisible(), c.desglose) << caso;
        EXPECT_EQ(d->FrFechas->isVisible(), c.fechas) << caso;
        // The table holds no marked certificate here, so the range can be edited in all four
        // cases.
        EXPECT_TRUE(d->txtEmpIni->isEnabled() && d->txtEmpFin->isEnabled()) << caso;
        EXPECT_EQ(d->Frame1->title(), QStringLiteral("Datos Listados"));
        captura(d, QStringLiteral("frmrliscer_%1_%2.png").arg(QLatin1String(c.apli), QLatin1String(c.modelo)));
        d->hide();
    }
}

TEST_P(FrmRLisCerPrueba, LosMarcadosEnLaVentanaSeImprimenYQuedanListados)
{
    // Companies 3 to 5 are marked for 190. Company 6 is not, and company 4 also has a marked 180;
    // both of those must come out untouched.
    arranca(QStringLiteral("C"));
    certificado(3, QStringLiteral("190"), QStringLiteral("X"));
    certificado(4, QStringLiteral("190"), QStringLiteral("X"));
    certificado(5, QStringLiteral("190"), QStringLiteral("X"));
    certificado(6, QStringLiteral("190"), QStringLiteral(" "));
    certificado(4, QStringLiteral("180"), QStringLiteral("X"));
    Guion g;
    FrmRLisCer *d = abre(QStringLiteral("190"));
    // Marks found on opening take the place of the range, so its two boxes are disabled.
    EXPECT_FALSE(d->txtEmpIni->isEnabled());
    EXPECT_FALSE(d->txtEmpFin->isEnabled());
    QSignalSpy listado(d, &FrmRLisCer::Listado);
    // A print cancelled in the print dialog changes nothing.
    imprimir = false;
    // Unlike marks the dialog sets itself, those found on opening survive a cancelled print, so
    // the user can try again.
    d->Qvtool1->boton(Qvtool::Imprimir)->click();
    EXPECT_EQ(estado(), (QStringList{"3:G:X", "4:G:X", "5:G:X", "6:G:"}));
    EXPECT_FALSE(d->HaListado());
    imprimir = true;
    d->Qvtool1->boton(Qvtool::Imprimir)->click();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impresiones, 2);
    // A rough check that pages were written, since an empty or missing file would fall below the
    // limit.
    EXPECT_GT(QFileInfo(pdf()).size(), 1000);
    // Printing does two things to each row: the state goes from G to L and the mark is cleared.
    EXPECT_EQ(estado(), (QStringList{"3:L:", "4:L:", "5:L:", "6:G:"}));
    // The other model's marks are not its scope.
    EXPECT_EQ(estado(QStringLiteral("180")), QStringList{"4:G:X"});
    EXPECT_TRUE(d->HaListado());
    // HaListado() already answers true after the print, but the signal waits until the dialog is
    // left: 0 before Escape, 1 after it.
    EXPECT_EQ(listado.count(), 0);
    QTest::keyClick(d->TxtIfec, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(listado.count(), 1);
    EXPECT_EQ(d->Tag, QStringLiteral("ESC"));
}

TEST_P(FrmRLisCerPrueba, SinMarcasElDialogoMarcaElRangoYLoVuelveAImprimirSoloConLaOpcion)
{
    arranca(QStringLiteral("C"));
    // With 5 to 8 as the range, companies 4 and 9 lie just outside it and show whether both limits
    // are respected; 6 and 7 have no certificate.
    for (int e : {4, 5, 8, 9})
        certificado(e, QStringLiteral("190"), QStringLiteral(" "));
    Guion g;
    FrmRLisCer *d = abre(QStringLiteral("190"));
    d->txtEmpIni->setText(QStringLiteral("5"));
    d->txtEmpFin->setText(QStringLiteral("8"));
    // The argument chooses the output: false prints, true previews.
    d->ImprimeCertificados(false);
    EXPECT_TRUE(g.textos().isEmpty());
    // The marks the dialog put on 5 and 8 were cleared by the print, so just the state L is left.
    EXPECT_EQ(estado(), (QStringList{"4:G:", "5:L:", "8:L:", "9:G:"}));

    // Again without the re-list option: nothing left, the range stays marked.
    d->ImprimeCertificados(false);
    // Both rows are L after the first print and ChkLis is off, so nothing qualifies. The message
    // comes before the print dialog is reached, which is why the count stays at 1.
    EXPECT_EQ(g.textos(), QStringList{kSinCertificados});
    EXPECT_EQ(impresiones, 1);
    EXPECT_EQ(estado(), (QStringList{"4:G:", "5:L:X", "8:L:X", "9:G:"}));

    // With it, listed again.
    g.limpia();
    // Takes in the rows already in state L; the marks left by the failed attempt do not get in the
    // way.
    d->ChkLis->setChecked(true);
    d->ImprimeCertificados(false);
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(impresiones, 2);
    EXPECT_EQ(estado(), (QStringList{"4:G:", "5:L:", "8:L:", "9:G:"}));
    // Slot 5 tells the report about the re-list option: S with ChkLis checked, N without it.
    EXPECT_EQ(Mmain::Informes().ParamInforme.at(5).valor.aTexto(), QStringLiteral("S"));
}

// A print cancelled in the print dialog leaves no mark of the range the dialog
// marked itself: the next opening offers the range again.
TEST_P(FrmRLisCerPrueba, ImpresionCanceladaNoDejaMarcadoElRangoDelDialogo)
{
    arranca(QStringLiteral("C"));
    for (int e : {4, 5, 8, 9})
        certificado(e, QStringLiteral("190"), QStringLiteral(" "));
    Guion g;
    FrmRLisCer *d = abre(QStringLiteral("190"));
    d->txtEmpIni->setText(QStringLiteral("5"));
    d->txtEmpFin->setText(QStringLiteral("8"));
    // Same range as in the previous test, but the user cancels.
    imprimir = false;
    d->ImprimeCertificados(false);
    // The print dialog was reached, so the marks had been set by then and the cancel had to take
    // them away.
    EXPECT_EQ(impresiones, 1);
    EXPECT_EQ(estado(), (QStringList{"4:G:", "5:G:", "8:G:", "9:G:"}));
    EXPECT_FALSE(d->HaListado());
    d->hide();
    // A second opening is the real proof: a leftover mark would disable the range boxes, as it
    // does when marks are found on opening.
    d = abre(QStringLiteral("190"));
    EXPECT_TRUE(d->txtEmpIni->isEnabled());
    EXPECT_TRUE(d->txtEmpFin->isEnabled());
}

TEST_P(FrmRLisCerPrueba, LaVistaPreviaNoListaYSoloQuitaLasMarcasQuePusoElDialogo)
{
    arranca(QStringLiteral("C"));
    certificado(3, QStringLiteral("190"), QStringLiteral("X"));
    certificado(4, QStringLiteral("190"), QStringLiteral("X"));
    certificado(5, QStringLiteral("190"), QStringLiteral(" "));
    Guion g;
    // Marks of the certificates window: previewed, still marked, then printed.
    FrmRLisCer *d = abre(QStringLiteral("190"));
    // The screen button previews, and the marks found on opening stay.
    d->Qvtool1->boton(Qvtool::Pantalla)->click();
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(impresas(), (QStringList{"3", "4"}));
    EXPECT_EQ(estado(), (QStringList{"3:G:X", "4:G:X", "5:G:"}));
    // A preview is enough for HaListado() to be true, although the rows are still in state G.
    EXPECT_TRUE(d->HaListado());
    // Works on the same marks the preview kept, so 3 and 4 are listed now and 5 is left alone.
    d->ImprimeCertificados(false);
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(estado(), (QStringList{"3:L:", "4:L:", "5:G:"}));
    d->hide();

    // Opened again nothing is marked: the range it marks is cleared by the preview.
    delete FrmLisCrN::Ventana();
    d = abre(QStringLiteral("190"));
    EXPECT_TRUE(d->txtEmpIni->isEnabled());
    // Companies 3 and 4 are L by now; without the option the preview would show company 5 alone.
    d->ChkLis->setChecked(true);
    d->ImprimeCertificados(true);
    EXPECT_EQ(impresas(), (QStringList{"3", "4", "5"}));
    // The preview lists nothing, so 5 is still G, and the marks the dialog had put on the three
    // rows are gone.
    EXPECT_EQ(estado(), (QStringList{"3:L:", "4:L:", "5:G:"}));
    // The single print is the one made between the two previews.
    EXPECT_EQ(impresiones, 1);
}

TEST_P(FrmRLisCerPrueba, RangoVacioOInvertidoSeCorrige)
{
    arranca(QStringLiteral("C"));
    for (int e : {1, 5, 9, 12})
        certificado(e, QStringLiteral("190"), QStringLiteral(" "));
    // An empty start becomes 1 and an empty end 9999. An end below the start is raised to the
    // start: 12 to 5 becomes 12 to 12 and lists company 12 alone. Limits compare as numbers: as
    // text "12" sorts before "5", which would turn the valid range 5 to 12 around.
    struct Caso {
        const char *ini, *fin;
        const char *ini2, *fin2;
        QStringList listados;
    } casos[] = {
        {"", "", "1", "9999", {"1", "5", "9", "12"}},
        {"12", "5", "12", "12", {"12"}},
        {"5", "12", "5", "12", {"5", "9", "12"}},
        {"9", "", "9", "9999", {"9", "12"}},
    };
    Guion g;
    for (const Caso &c : casos) {
        // Back to unlisted and unmarked: the case before leaves rows in state L, which would be
        // skipped with ChkLis off.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET list = 'G', marca = ' '"), modelos());
        FrmRLisCer *d = abre(QStringLiteral("190"));
        d->txtEmpIni->setText(QLatin1String(c.ini));
        d->txtEmpFin->setText(QLatin1String(c.fin));
        d->ImprimeCertificados(false);
        // The corrected values are written back to the boxes, so the user sees the range that was
        // used.
        EXPECT_EQ(d->txtEmpIni->text(), QLatin1String(c.ini2)) << c.ini << "-" << c.fin;
        EXPECT_EQ(d->txtEmpFin->text(), QLatin1String(c.fin2)) << c.ini << "-" << c.fin;
        QStringList l;
        for (const QString &s : estado())
            if (s.section(QLatin1Char(':'), 1, 1) == QLatin1String("L"))
                l << s.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(l, c.listados) << c.ini << "-" << c.fin;
        // The report has to receive the corrected limits too, not those typed.
        EXPECT_EQ(Mmain::Informes().ParamInforme.at(1).valor.aTexto(), QLatin1String(c.ini2));
        EXPECT_EQ(Mmain::Informes().ParamInforme.at(2).valor.aTexto(), QLatin1String(c.fin2));
    }
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST_P(FrmRLisCerPrueba, ParametrosDelInformePorModelo)
{
    arranca(QStringLiteral("C"));
    certificado(2, QStringLiteral("180"), QStringLiteral("X"));
    certificado(2, QStringLiteral("190"), QStringLiteral("X"));
    Guion g;
    const ListasInforme &l = Mmain::Informes();
    // 180 with the fiscal-year dates left empty: single blanks.
    FrmRLisCer *d = abre(QStringLiteral("180"), true, 2);
    d->TxtIfec->setText(QStringLiteral("31/01/2022"));
    // For 180 the end date is the last box, so Enter there starts the preview.
    tecla(d->TFecFin);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FrmLisCrN::Ventana()->Crp);
    // Item i of this list is compared with slot i + 1: the first "2" goes with slot 1 and the
    // issue date, item 7, with slot 8. Empty dates must arrive as one blank each, not as empty
    // text.
    const QStringList esperados{"2", "2", "C", "G", "N", "180", "2021", "31/01/2022", " ", " "};
    for (int i = 0; i < esperados.size(); ++i)
        EXPECT_EQ(l.ParamInforme.at(i + 1).valor.aTexto(), esperados.at(i)) << i;
    // The loop compares values as text, which would hide a change of type, so tipo is checked
    // apart.
    EXPECT_EQ(l.ParamInforme.at(1).tipo, 3);
    EXPECT_EQ(l.ParamInforme.at(7).tipo, 3);
    EXPECT_EQ(l.ParamInforme.at(8).tipo, 0);
    EXPECT_TRUE(FrmLisCrN::Ventana()->Crp->htmlCompleto().contains(QStringLiteral("Fecha de expedición: 31/01/2022")));
    d->hide();

    // With the dates, as entered.
    d = abre(QStringLiteral("180"));
    // Stored with the dialog already open: same company and model as the first row, another payee.
    // What follows looks at the date parameters alone.
    certificado(2, QStringLiteral("180"), QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("22222222J"));
    d->TfecIni->setText(QStringLiteral("01/07/2021"));
    d->TFecFin->setText(QStringLiteral("30/06/2022"));
    d->ImprimeCertificados(true);
    // Slots 9 and 10 carry the two dates for 180; for 190 slot 9 holds the breakdown flag and slot
    // 10 is empty.
    EXPECT_EQ(l.ParamInforme.at(9).valor.aTexto(), QStringLiteral("01/07/2021"));
    EXPECT_EQ(l.ParamInforme.at(10).valor.aTexto(), QStringLiteral("30/06/2022"));
    d->hide();

    // 190 of the accounting program: the breakdown hidden and "N"; Enter on the date previews.
    delete FrmLisCrN::Ventana();
    d = abre(QStringLiteral("190"));
    // Neither the breakdown nor the dates are shown for 190 in this application, so no box is left
    // after the issue date.
    tecla(d->TxtIfec);
    // Means something because the earlier preview window was deleted; the 180 report would
    // otherwise still be there.
    ASSERT_TRUE(FrmLisCrN::Ventana()->Crp);
    EXPECT_EQ(l.ParamInforme.at(6).valor.aTexto(), QStringLiteral("190"));
    EXPECT_EQ(l.ParamInforme.at(9).valor.aTexto(), QStringLiteral("N"));
    EXPECT_TRUE(l.ParamInforme.at(10).valor.aTexto().isEmpty());
    // Everything in this test was a preview, so the print dialog was not reached.
    EXPECT_EQ(impresiones, 0);
}

TEST_P(FrmRLisCerPrueba, DesgloseDeLaNominaYEnterEnSuCasilla)
{
    // Has to change before certificado() runs, so that the row belongs to the application started
    // on the next line.
    apli_ = QStringLiteral("N");
    // The second argument is the regime; it matches the G that certificado() stores in 190 rows.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    certificado(2, QStringLiteral("190"), QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("11111111H"),
                {{QStringLiteral("matri"), QStringLiteral("M1")}});
    Guion g;
    FrmRLisCer *d = abre(QStringLiteral("190"));
    ASSERT_TRUE(d->chkDesglose->isVisible());
    // Enter on the date moves on while the breakdown is shown.
    tecla(d->TxtIfec);
    // No report yet: Enter on the date did not preview, in contrast with application C, where the
    // breakdown is hidden.
    EXPECT_FALSE(FrmLisCrN::Ventana()->Crp);
    d->chkDesglose->setChecked(true);
    // The breakdown box is the last one here, so it is the one whose Enter previews.
    tecla(d->chkDesglose);
    ASSERT_TRUE(FrmLisCrN::Ventana()->Crp);
    EXPECT_EQ(Mmain::Informes().ParamInforme.at(9).valor.aTexto(), QStringLiteral("S"));
    EXPECT_TRUE(FrmLisCrN::Ventana()->Crp->htmlCompleto().contains(QStringLiteral("Código de empleado: M1")));
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST_P(FrmRLisCerPrueba, LasEmpresasSinPermisoQuedanFueraYSeRechazanConEnter)
{
    arranca(QStringLiteral("C"));
    for (int e : {5, 6, 7})
        certificado(e, QStringLiteral("190"), QStringLiteral(" "));
    // From here on the session is that of a user barred from company 6 of application C. It is set
    // before the dialog opens.
    usuario(QStringLiteral("U1"));
    prohibe(QStringLiteral("U1"), QStringLiteral("C"), QStringLiteral("6"));
    Guion g;
    FrmRLisCer *d = abre(QStringLiteral("190"));
    d->txtEmpFin->setText(QStringLiteral("6"));
    tecla(d->txtEmpFin);
    EXPECT_TRUE(g.contiene(QStringLiteral("No tiene acceso a la empresa")));
    // The focus stays on the rejected box, so the user can correct it at once.
    EXPECT_EQ(d->focusWidget(), d->txtEmpFin);
    g.limpia();
    d->txtEmpFin->setText(QStringLiteral("7"));
    // A barred company inside the range is passed over without a message: the range 1 to 7 lists 5
    // and 7, and 6 keeps its state and gets no mark.
    d->ImprimeCertificados(false);
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(estado(), (QStringList{"5:L:", "6:G:", "7:L:"}));

    // A company the user may not use, marked by someone who may, is not printed.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = 'X', list = 'G' WHERE emp = 6"), {}, modelos());
    delete FrmLisCrN::Ventana();
    d = abre(QStringLiteral("190"));
    // The mark on company 6 does not count for this user, so the dialog opens as if nothing were
    // marked.
    EXPECT_TRUE(d->txtEmpIni->isEnabled());
    d->ChkLis->setChecked(true);
    d->ImprimeCertificados(true);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(impresas(), (QStringList{"5", "7"}));
    // The preview removed the marks the dialog had set on 5 and 7; the one on 6 was someone else's
    // and stays.
    EXPECT_EQ(estado(), (QStringList{"5:L:", "6:G:X", "7:L:"}));
}

TEST_P(FrmRLisCerPrueba, SeAbrePorNombreYDiceSiHuboListado)
{
    arranca(QStringLiteral("C"));
    // Makes the dialog known by its name and has to come before Ejecuta(), which opens it by that
    // name.
    FrmRLisCer::Registra();
    certificado(3, QStringLiteral("193"), QStringLiteral("X"));
    Guion g;
    // Shows that the timer did find the dialog; without it, a dialog that failed to appear would
    // skip the checks inside unnoticed.
    bool visto = false;
    // The dialog shows modally: the test acts on it once it is up.
    QTimer::singleShot(0, [&] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FrmRLisCer *>(v); f && f->isVisible()) {
                visto = true;
                EXPECT_EQ(f->Modelo, QStringLiteral("193"));
                EXPECT_EQ(f->txtEmpIni->text(), QStringLiteral("3"));
                f->ImprimeCertificados(false);
                // Leaving the dialog ends its modal loop; until then Ejecuta() does not return and
                // the test would hang.
                f->Sale();
            }
    });
    // Blocks while the dialog is open, which is why the timer is queued before it. The result
    // tells the caller whether something was listed.
    const QVariant r = AccionesPrincipal::Ejecuta(QStringLiteral("FrmRLisCer"), {{QStringLiteral("Modelo"), QStringLiteral("193")},
                                                                                {QStringLiteral("DesdeEmp"), true},
                                                                                {QStringLiteral("Emp"), qint64(3)}});
    EXPECT_TRUE(visto);
    EXPECT_TRUE(r.toBool());
    EXPECT_EQ(estado(QStringLiteral("193")), QStringList{"3:L:"});
}

// The preview asked for from the modal listing dialog opens over it and can be used
// while the dialog waits: modal itself, owned by the dialog's window (a window
// manager keeps it above), the dialog not raised over it; closed, the dialog is
// usable again. Opened with no modal window it is an ordinary window.
TEST_P(FrmRLisCerPrueba, LaVistaPreviaSeAbreEncimaDelDialogoYSeUsa)
{
    arranca(QStringLiteral("C"));
    FrmRLisCer::Registra();
    certificado(3, QStringLiteral("190"), QStringLiteral("X"));
    Guion g;
    bool visto = false;
    // The dialog is created inside Ejecuta(), not by the test; this pointer turns null if it is
    // destroyed before a later timer runs.
    QPointer<FrmRLisCer> dialogo;
    // The steps are nested timers because Ejecuta() holds this function until the dialog closes.
    // For the same reason the variables captured by reference are still alive when each step runs.
    QTimer::singleShot(0, [&] {
        for (QWidget *v : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<FrmRLisCer *>(v); f && f->isVisible())
                dialogo = f;
        ASSERT_TRUE(dialogo);
        // The user clicks once the dialog is up (past its own raising when shown).
        QTimer::singleShot(100, [&] {
          dialogo->Qvtool1->boton(Qvtool::Pantalla)->click();
          // Past the dialog's raising of itself over windows shown later, were it to.
          QTimer::singleShot(100, [&] {
            visto = true;
            FrmLisCrN *v = FrmLisCrN::Ventana();
            EXPECT_TRUE(v->isVisible());
            // With a modal dialog waiting, an ordinary window would get no input, so the preview
            // has to be modal as well.
            EXPECT_TRUE(v->isModal());
            EXPECT_EQ(QApplication::activeModalWidget(), v);
            ASSERT_TRUE(v->windowHandle());
            // The transient parent is what a window manager goes by to keep one window above
            // another.
            EXPECT_EQ(v->windowHandle()->transientParent(), dialogo->windowHandle());
            EXPECT_EQ(impresas(), QStringList{"3"});
            // Under a display (KARDO_CAPTURAS): the whole screen, the preview over the dialog.
            const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
            if (!dir.isEmpty() && v->screen())
                v->screen()->grabWindow(0).save(QDir(dir).filePath(QStringLiteral("vista-previa-sobre-dialogo.png")));
            // Its own buttons answer: Salir closes it.
            v->BtnSalir->trigger();
            // Checked one turn of the event loop later, when the closing has been dealt with and
            // the dialog should be the active modal window again.
            QTimer::singleShot(0, [&] {
                EXPECT_FALSE(FrmLisCrN::Ventana()->isVisible());
                EXPECT_EQ(QApplication::activeModalWidget(), dialogo.data());
                // Ends the dialog's modal loop and lets Ejecuta() return.
                dialogo->Sale();
            });
          });
        });
    });
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmRLisCer"), {{QStringLiteral("Modelo"), QStringLiteral("190")}});
    EXPECT_TRUE(visto);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join('\n').toStdString();

    // No modal window open: an ordinary window of its own.
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    FrmLisCrN *v = FrmLisCrN::Ventana();
    v->Muestra();
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->isModal());
    ASSERT_TRUE(v->windowHandle());
    // No owner either, so no link to the closed dialog remains.
    EXPECT_EQ(v->windowHandle()->transientParent(), nullptr);
}

TEST_P(FrmRLisCerPrueba, CadaPlantillaImprimePagadorFirmantePerceptorYSusImportes)
{
    arranca(QStringLiteral("C"));
    // Payer, signatory and payee data common to the three models; each line checked later joins
    // several of these fields.
    const QVariantMap datos{{QStringLiteral("empdir"), QStringLiteral("CL MAYOR")}, {QStringLiteral("empnum"), QStringLiteral("12")},
                            {QStringLiteral("empcpos"), QStringLiteral("28001")}, {QStringLiteral("emppob"), QStringLiteral("MADRID")},
                            {QStringLiteral("emppro"), QStringLiteral("MADRID")}, {QStringLiteral("resnom"), QStringLiteral("PEREZ RUIZ LUIS")},
                            {QStringLiteral("car"), QStringLiteral("ADMINISTRADOR")}, {QStringLiteral("perdir"), QStringLiteral("AV SOL")},
                            {QStringLiteral("pernum"), QStringLiteral("3")}, {QStringLiteral("percpos"), QStringLiteral("41001")},
                            {QStringLiteral("perpob"), QStringLiteral("SEVILLA")}};
    // Adds a second block of amounts, which the report prints under its own heading: 2500 and 375.
    QVariantMap m190 = datos;
    m190.insert(QStringLiteral("retries1"), 300.0);
    m190.insert(QStringLiteral("impcer2"), QStringLiteral("T"));
    m190.insert(QStringLiteral("retrib2"), 2500.0);
    m190.insert(QStringLiteral("retenc2"), 375.0);
    certificado(2, QStringLiteral("190"), QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("11111111H"), m190);
    certificado(2, QStringLiteral("180"), QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("11111111H"), datos);
    QVariantMap m193 = datos;
    // The two null values at the end remove the default retrib1 and retenc1 that certificado()
    // would store, leaving the amounts given here.
    for (auto [k, v] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"impcer", QStringLiteral("1")}, {"impcer2", QStringLiteral("A")}, {"impcer3", QStringLiteral("01")},
             {"reineje1", 2021}, {"ingrep1", 1000.0}, {"retenc10", 1000.0}, {"retenes10", 19.0}, {"retries10", 190.0},
             {"retrib1", QVariant()}, {"retenc1", QVariant()}})
        m193.insert(QLatin1String(k), v);
    certificado(2, QStringLiteral("193"), QStringLiteral("X"), QStringLiteral("G"), QStringLiteral("11111111H"), m193);
    // Company 2: 2400 of income, 360 withheld (1200 and 180 per company number).
    struct Caso {
        // Texts proper to each model's template, with amounts as printed: 2400 appears as
        // 2.400,00.
        const char *modelo;
        QStringList textos;
    } casos[] = {
        {"190", {"Rendimientos del trabajo (claves A a F y M)", "2.400,00", "360,00", "300,00", "Percepciones de la clave G",
                 "2.500,00", "375,00"}},
        {"180", {"Rendimientos y retenciones del ejercicio", "2.400,00", "360,00", "Periodo impositivo"}},
        {"193", {"Clave A subclave 01   tipo 1   ejercicio 2021", "1.000,00", "19,00", "190,00"}},
    };
    Guion g;
    for (const Caso &c : casos) {
        // A window per case, so the report checked below cannot be the one of the model before.
        delete FrmLisCrN::Ventana();
        FrmRLisCer *d = abre(QLatin1String(c.modelo));
        d->TxtIfec->setText(QStringLiteral("31/01/2022"));
        d->ImprimeCertificados(true);
        ASSERT_TRUE(FrmLisCrN::Ventana()->Crp) << c.modelo;
        const QString html = FrmLisCrN::Ventana()->Crp->htmlCompleto();
        QStringList t = c.textos;
        // Lines expected from all three templates. The tax number comes from certificado():
        // B0000000 followed by 2.
        t << "PAGADOR   NIF: B00000002   TALLERES 2" << "Domicilio: CL MAYOR 12   28001 MADRID (MADRID)"
          << "Firma: PEREZ RUIZ LUIS   Cargo: ADMINISTRADOR" << "PERCEPTOR   NIF: 11111111H   GARCIA LOPEZ ANA"
          << "Domicilio: AV SOL 3   41001 SEVILLA" << "Fecha de expedición: 31/01/2022";
        // The report is read as HTML, so the expected text is escaped in the same way before it is
        // searched for.
        for (const QString &x : t)
            EXPECT_TRUE(html.contains(x.toHtmlEscaped())) << c.modelo << ": " << x.toStdString();
        const QString destino = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!destino.isEmpty())
            FrmLisCrN::Ventana()->Crp->exportaPdf(QDir(destino).filePath(QStringLiteral("certificado%1.pdf").arg(QLatin1String(c.modelo))));
        d->hide();
    }
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
}

// Runs the whole suite once for each database engine that motores() gives, with the engine in the
// test name.
INSTANTIATE_TEST_SUITE_P(Motores, FrmRLisCerPrueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
