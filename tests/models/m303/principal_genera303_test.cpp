// The main window, offscreen, with the 303 selected: "Generar" opens the 303 run
// dialog, its acceptance generates the returns of the range and the grid shows them.

#include "support/diario_prueba.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/documentos_prueba.h"
#include "common/win/frmerror.h"
#include "common/win/frmrgen303.h"
#include "common/win/frmrlis303.h"
#include "models/m303/win/frm303.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtnum.h"
#include "reports/win/frmenviomodelo.h"
#include "reports/win/ventanas_informes.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/m303/entorno_fichero303.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QPointer>

namespace {

// Drives the main window as a user would, against companies seeded straight into the databases.
// Each test seeds its companies, opens the frame and the grid, selects the m303 node and triggers
// toolbar actions by number: 2 generates, 3 edits, 7 writes the file. Handlers for the dialogs are
// registered with alAparecer before the action that opens them, since they fill in and accept each
// dialog as it shows up. Results are then read from the grid, the mod303 columns and the files on
// disk.
class PrincipalGenera303 : public EntornoFichero303 {
protected:
    void SetUp() override
    {
        EntornoFichero303::SetUp();
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closing a window marked WA_DeleteOnClose only queues its deletion. No event loop is
        // running here, so the queue is flushed by hand, and the widgets are gone before the base
        // fixture takes down what they were using.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Main-window actions are registered by name outside the fixture, so they are withdrawn
        // here and do not outlive the test.
        for (const char *n : {"ComunI.GeneraModelos", "ComunI.ListaModelos"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        EntornoFichero303::TearDown();
    }
    // A quarterly filer of the accounting program with one sale at 21 % (in February
    // unless given), its directory name "EMPRESA n" unless given.
    void empresaConVentas(int emp, double base, int ano = 2021, const QString &nombre = QString(), QDate fecha = QDate())
    {
        // Pads the company number to eight digits: 3 gives B00000003, the form that the AEAT file
        // names below start from.
        const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        direccion(nif, nombre.isEmpty() ? QStringLiteral("EMPRESA %1").arg(emp) : nombre);
        // An omitted date arrives as an invalid QDate and becomes 15 February, which puts the sale
        // in the first quarter. A test of another quarter must pass its own date.
        if (!fecha.isValid())
            fecha = QDate(ano, 2, 15);
        empresa(emp, nif, {{QStringLiteral("emp_m300"), QStringLiteral("S")}, {QStringLiteral("emp_m340"), QStringLiteral("N")}});
        QVariantMap j{{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), ano}};
        // Fills per3031t to per3034t, so the company files quarterly in all four quarters of the
        // year.
        for (int q = 1; q <= 4; ++q)
            j[QStringLiteral("per303%1t").arg(q)] = QStringLiteral("T");
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), j);
        CreaDiarioActualizado(db->conn(QStringLiteral("qvinto")), QLatin1Char('C'), emp);
        InsertaFila(db->conn(EsquemaHermanos::CatalogoDiario(QLatin1Char('C'), emp)), QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), ano}, {QStringLiteral("dia_asien"), 1}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_cuent"), QStringLiteral("47700021")},
                     {QStringLiteral("dia_fact"), QStringLiteral("F-1")}, {QStringLiteral("dia_lg"), QStringLiteral("N")},
                     {QStringLiteral("dia_basei"), base}, {QStringLiteral("dia_iva"), 21.0}, {QStringLiteral("dia_debe"), 0.0},
                     {QStringLiteral("dia_haber"), base * 0.21}, {QStringLiteral("dia_imprec"), 0.0},
                     {QStringLiteral("dia_tiva"), 1}, {QStringLiteral("dia_aptdoiva"), 1}});
    }
    // The frame deletes itself on close, and QPointer then turns null instead of dangling; nothing
    // here deletes it by hand.
    QPointer<Frmini1> marco;
};

TEST_P(PrincipalGenera303, GenerarConEl303SeleccionadoLlenaElGrid)
{
    empresaConVentas(3, 1000);
    empresaConVentas(5, 2000);
    ValoresDeArranque();
    marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    ASSERT_TRUE(k->Nodo(QStringLiteral("m303")));
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    // The companies have sales but no return yet, so the grid starts empty and the rows counted
    // later can only come from the run.
    EXPECT_EQ(k->Filas(), 0);
    Guion g;
    bool visto = false;
    alAparecer<FrmRgen303>([&](FrmRgen303 *d) {
        visto = true;
        d->txtTrimestre->setText(QStringLiteral("1"));
        // KARDO_CAPTURA is optional. When set, it is the path prefix for the screenshots, to which
        // _dialogo.png and _principal.png are added.
        if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
            d->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("_dialogo.png"));
        d->Acepta();
    });
    k->Boton(2)->trigger();
    // Proves that the handler ran, and so that the action really opened the dialog.
    EXPECT_TRUE(visto);
    // The only message tolerated is the one about a document that could not be opened; having no
    // messages at all also passes.
    for (const QString &t : g.textos())
        EXPECT_TRUE(t.contains(QStringLiteral("ha podido abrir el documento"))) << t.toStdString();
    ASSERT_EQ(k->Filas(), 2);
    QStringList filas;
    for (int i = 0; i < k->Filas(); ++i) {
        // Campo reads the current row, so each row has to be made current before its fields are
        // taken.
        k->PonFilaActual(i);
        filas << k->Campo(QStringLiteral("cod")).aTexto() + QLatin1Char('|') + k->Campo(QStringLiteral("Emp")).aTexto().trimmed()
                     + QLatin1Char('|') + QString::number(k->Campo(QStringLiteral("ingre")).aNumero());
    }
    EXPECT_EQ(filas, (QStringList{QStringLiteral("3|EMPRESA 3|210"), QStringLiteral("5|EMPRESA 5|420")}));
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        marco->grab().save(qEnvironmentVariable("KARDO_CAPTURA") + QStringLiteral("_principal.png"));
}

// The 2020 edition from the main window: "Generar" for the first quarter, "Modificar"
// with box 67 typed (deducted whole; boxes 78 and 87 never stored), "Internet" writing
// the 2020 frame, the result window with its rectification link, and "Enviar" writing
// the page for the agency's basic filing form.
TEST_P(PrincipalGenera303, LaEdicion2020GeneraModificaYPresentaDesdeLaVentanaPrincipal)
{
    // The edition is global state, so it is set before the company is seeded and the window
    // opened.
    Edition::establece(Edition(2020));
    VentanasInformes::Instala();
    empresaConVentas(3, 1000, 2020);
    const QString carpeta = e->raiz() + QStringLiteral("/AEAT");
    QDir().mkpath(carpeta);
    // Points the output folder at a directory under the test's own root, so that the files listed
    // later are the ones this run wrote.
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    ValoresDeArranque();
    marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    GuionConDocumentos g;
    alAparecer<FrmRgen303>([&](FrmRgen303 *d) {
        d->txtTrimestre->setText(QStringLiteral("1"));
        d->Acepta();
    });
    k->Boton(2)->trigger();
    ASSERT_EQ(k->Filas(), 1);
    k->PonFilaActual(0);
    EXPECT_EQ(k->Campo(QStringLiteral("ingre")).aNumero(), 210);

    // Modificar: box 67 at 10 leaves 200.
    k->Boton(3)->trigger();
    Frm303 *ed = nullptr;
    for (QWidget *x : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<Frm303 *>(x))
            ed = c;
    // topLevelWidgets only finds an editor that is a window of its own; if it is embedded in
    // another window, the search falls back to every widget.
    if (!ed)
        for (QWidget *x : QApplication::allWidgets())
            if (auto *c = qobject_cast<Frm303 *>(x))
                ed = c;
    ASSERT_NE(ed, nullptr);
    // num gives null for a box that the form does not have, which is how the 2020 form is told
    // apart here.
    EXPECT_EQ(ed->num(QStringLiteral("TxtCla78")), nullptr);
    // The page holding the field must be the current one, because a widget on a hidden page cannot
    // take the focus.
    ed->Ficha->setCurrentIndex(2);
    txtNum *c67 = ed->num(QStringLiteral("TxtCla41"));
    c67->setFocus();
    c67->selectAll();
    // The amount is typed with key events, so the field's own editing logic runs. Return ends the
    // entry and the result is recalculated: 210 - 10 = 200.
    QTest::keyClicks(c67, QStringLiteral("10"));
    QTest::keyClick(c67, Qt::Key_Return);
    EXPECT_EQ(ed->num(QStringLiteral("TxtCla46"))->Valor(), 200);
    ed->Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_EQ(columna303(3, 1, QStringLiteral("T"), QStringLiteral("c41")).aNumero(), 10);
    EXPECT_EQ(columna303(3, 1, QStringLiteral("T"), QStringLiteral("ingre")).aNumero(), 200);
    // These columns must be null in the stored row; a zero would not pass.
    EXPECT_TRUE(columna303(3, 1, QStringLiteral("T"), QStringLiteral("CN78")).esNulo());
    EXPECT_TRUE(columna303(3, 1, QStringLiteral("T"), QStringLiteral("CN87")).esNulo());
    ed->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Internet: the result window offers the rectification page; Enviar the basic filing page.
    bool rectifica = false;
    alAparecer<FrmRlis303>([&](FrmRlis303 *d) {
        d->txtEmpIni->setText(QStringLiteral("3"));
        d->txtEmpFin->setText(QStringLiteral("3"));
        d->txtTrimestre->setValor(1);
        d->Cmbdomic->setCurrentIndex(1);
        d->Acepta();
    });
    alAparecer<Frmerror>([&](Frmerror *r) {
        // Visibility is read while the result window is still open, since a closed window would
        // report its label as hidden.
        rectifica = r->LblRectifica && r->LblRectifica->isVisible();
        // The filing dialog is opened by the click on LblEnviar, so its handler is registered
        // inside this one, just before that click.
        alAparecer<FrmEnvioModelo>([](FrmEnvioModelo *env) {
            env->TxtNif->setText(QStringLiteral("B99999999"));
            env->Tnom->setText(QStringLiteral("ASESORIA"));
            env->CmdEnvio->click();
            env->close();
        });
        QTest::mouseClick(r->LblEnviar, Qt::LeftButton);
        r->close();
    });
    k->Boton(7)->trigger();
    EXPECT_TRUE(rectifica) << g.textos().join(QLatin1Char('|')).toStdString();
    const QStringList ficheros = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(ficheros.size(), 1);
    QFile f(QDir(carpeta).filePath(ficheros.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray trama = f.readAll();
    EXPECT_TRUE(trama.startsWith("<T303020201T0000>"));
    const int p03 = trama.indexOf("<T30303000>");
    ASSERT_GT(p03, 0);
    // Amounts are fixed fields of 17 digits in cents, without a decimal point: 10.00 is written as
    // 1000 with zeros in front. The offset 207 counts from the start of the page's opening tag.
    EXPECT_EQ(trama.mid(p03 + 207, 17), QByteArray("00000000000001000"));   // box 67
    QString pagina;
    for (const QString &a : g.abiertos)
        if (QFileInfo(a).fileName().startsWith(QStringLiteral("EnvioDirecto303")))
            pagina = a;
    ASSERT_FALSE(pagina.isEmpty()) << g.abiertos.join(QLatin1Char('|')).toStdString();
    const QByteArray html = BytesDe(pagina);
    EXPECT_TRUE(html.contains("action=\"https://www1.agenciatributaria.gob.es/wlpl/PFTW-PICW/PresBasica\""));
    // The frame travels inside an HTML attribute, so its angle brackets must arrive escaped.
    EXPECT_TRUE(html.contains(QByteArray("name=\"F01\" value=\"&lt;T303020201T0000&gt;")));
    k->PonFilaActual(0);
    EXPECT_EQ(k->Campo(QStringLiteral("list")).aTexto(), QStringLiteral("T"));
    for (const QString &t : g.textos())
        EXPECT_FALSE(t.startsWith(QStringLiteral("Opción pendiente de instalar"))) << t.toStdString();
    Edition::establece(Edition(2021));
}

// The fourth quarter generated (one company at a time, 12, 5, then 3) and filed from
// the main window, one company named with an Ñ: before and after
// "Internet" the grid lists them by code, each with its directory name as typed, and
// the AEAT file names keep it.
TEST_P(PrincipalGenera303, TrasElFicheroDelCuartoTrimestreElGridSigueEnOrdenYConSusNombres)
{
    const QString carpeta = e->raiz() + QStringLiteral("/AEAT");
    QDir().mkpath(carpeta);
    e->iniFamilia(QStringLiteral("RutaInter"), carpeta);
    // Listed neither in code order nor in name order, so a grid that kept the order of creation
    // would fail. Sorting the codes as text would fail too, by putting 12 ahead of 3.
    const QList<QPair<int, QString>> empresas{{12, QStringLiteral("TALLERES ZUBIA SL")},
                                              {5, QStringLiteral("SUMINISTROS IBAÑEZ SA")},
                                              {3, QStringLiteral("ASESORES PEREZ SL")}};
    for (const auto &[emp, nombre] : empresas)
        empresaConVentas(emp, 1000, 2021, nombre, QDate(2021, 11, 3));
    ValoresDeArranque();
    marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    GuionConDocumentos g;
    // One run per company, in that order.
    for (const auto &[emp, nombre] : empresas) {
        alAparecer<FrmRgen303>([emp](FrmRgen303 *d) {
            d->txtEmpIni->setText(QString::number(emp));
            d->txtEmpFin->setText(QString::number(emp));
            d->txtTrimestre->setText(QStringLiteral("4"));
            d->Acepta();
        });
        k->Boton(2)->trigger();
    }
    // Reading moves the grid's current row, which is left on the last one. The fourth field is the
    // list mark: G once generated, T once the file is written.
    const auto filas = [k] {
        QStringList l;
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            l << k->Campo(QStringLiteral("cod")).aTexto() + QLatin1Char('|') + k->Campo(QStringLiteral("Emp")).aTexto().trimmed()
                     + QLatin1Char('|') + k->Campo(QStringLiteral("per")).aTexto() + QLatin1Char('|')
                     + k->Campo(QStringLiteral("list")).aTexto();
        }
        return l;
    };
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("3|ASESORES PEREZ SL|4|G"), QStringLiteral("5|SUMINISTROS IBAÑEZ SA|4|G"),
                                    QStringLiteral("12|TALLERES ZUBIA SL|4|G")}));

    alAparecer<FrmRlis303>([](FrmRlis303 *d) {
        // The range 1 to 99 takes in codes 3, 5 and 12, so a single run files all three.
        d->txtEmpIni->setText(QStringLiteral("1"));
        d->txtEmpFin->setText(QStringLiteral("99"));
        d->txtTrimestre->setValor(4);
        d->Cmbdomic->setCurrentIndex(1);
        d->Acepta();
    });
    alAparecer<Frmerror>([](Frmerror *r) { r->close(); });
    k->Boton(7)->trigger();
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("3|ASESORES PEREZ SL|4|T"), QStringLiteral("5|SUMINISTROS IBAÑEZ SA|4|T"),
                                    QStringLiteral("12|TALLERES ZUBIA SL|4|T")}))
        << g.textos().join(QLatin1Char('|')).toStdString();
    // Spaces in the name become underscores while the Ñ stays. With the number padded with zeros,
    // sorting by file name gives the same order as sorting by code.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("2021_303_4T_C_B00000003ASESORES_PEREZ_SL.TXT"),
                           QStringLiteral("2021_303_4T_C_B00000005SUMINISTROS_IBAÑEZ_SA.TXT"),
                           QStringLiteral("2021_303_4T_C_B00000012TALLERES_ZUBIA_SL.TXT")}));
}

// Runs each test above once per database engine, with NombreMotor supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Motores, PrincipalGenera303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
