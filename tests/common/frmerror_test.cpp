// The result window offscreen: the panels and links of each model and mode, the
// agency's pages it opens, the direct filing it hands on, the draft page it
// posts, and its toolbar.

#include "app/entorno_app.h"
#include "common/consulta_web.h"
#include <QFileInfo>
#include "common/ficheros_ejecucion.h"
#include "common/win/frmerror.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/edition.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "platform/rutas.h"
#include "common/documentos_prueba.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include "support/guion.h"
#include "support/modelos_prueba.h"
#include <QPrinterInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Does nothing unless KARDO_CAPTURAS names a folder, so an ordinary run leaves no images. The
// folder must already exist, because saving the PNG does not create it.
void captura(QWidget *w, const QString &nombre)
{
    const QString d = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!d.isEmpty())
        w->grab().save(d + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

// Sends a real press and release to the label, so the tests go through the window's own mouse
// handling instead of calling its slots.
void pulsa(QLabel *enlace)
{
    QTest::mouseClick(enlace, Qt::LeftButton);
}

// Googletest builds a new fixture for each test, so each starts with its own environment, one 303
// file on disk, a relation that lists it, and no window. The tests open the window in two ways:
// through abre, which fills the fields by hand, or through the ComunI::Muestra calls, which create
// it themselves and are observed with alAparecer.
class ResultadoVentana : public ::testing::Test {
protected:
    // The environment e is a member, so it is already built here and its folders can be asked for.
    // An ASSERT that fails in SetUp also skips the test body.
    void SetUp() override
    {
        relacion = QDir(e.familia()).filePath(QStringLiteral("RELACION.TXT"));
        fichero = QDir(e.raiz()).filePath(QStringLiteral("AEAT/2021_303_1T_B00000012.TXT"));
        // Opening a file for writing creates the file but not its folders, so AEAT has to be made
        // first.
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content holds a line break and the characters <, >, & and a double quote on purpose:
        // the draft page must drop the break and escape the rest, and the annual test compares
        // that page byte by byte.
        f.write("<T3030202111000>\r\n<AUX>x&\"y</AUX>\r\n</T3030202111000>");
        f.close();
        // Starts the list with the model's heading and then adds the file's path; the first test
        // expects the window's text to begin with that heading and to contain the path.
        ComunI::IniciaRelacion(QStringLiteral("303"));
        ComunI::AnadeRelacion(fichero);
    }
    // The window goes first, while the environment still exists. The actions are registered
    // through static calls and outlive the test, and their lambdas capture locals of the test body
    // by reference, so one left behind would write to variables that are gone.
    void TearDown() override
    {
        ventana.reset();
        AccionesPrincipal::Quita(QStringLiteral("FrmEnvioModelo"));
        AccionesPrincipal::Quita(QStringLiteral("frmVerFic"));
    }
    // Opens the window as a run would leave it: fields first, then Carga, then show. It has to be
    // shown because Qt reports a child as not visible while its window is hidden, and nearly all
    // the checks ask isVisible. Calling it again destroys the previous window, so a pointer
    // returned earlier must not be used afterwards. The default date, May 2023, lies two years
    // after the 2021 fiscal year.
    Frmerror *abre(const QString &modelo, bool directo, const QDate &hoy = QDate(2023, 5, 10), bool presentacion = true)
    {
        ventana = std::make_unique<Frmerror>();
        ventana->Fic = relacion;
        // Origen is the file to be filed, while Fic is the list shown in the text box. They are
        // separate, and the 2020 test relies on them naming different files.
        ventana->Origen = presentacion ? fichero : QString();
        ventana->IrAEAT = modelo;
        ventana->ZezovUzirevu = presentacion;
        ventana->EnvioDirecto = directo;
        ventana->Empresa = 12;
        ventana->Periodo = QStringLiteral("1");
        ventana->CifEmpresa = QStringLiteral("B00000012");
        ventana->Hoy = hoy;
        ventana->Carga();
        ventana->show();
        return ventana.get();
    }
    // Declared before the window, so it is destroyed after it, whatever TearDown has done.
    EntornoApp e;
    QString relacion, fichero;
    std::unique_ptr<Frmerror> ventana;
};

// Follows one window through a whole session, and the order matters: the opened pages and the
// messages pile up in g and are compared as complete lists.
TEST_F(ResultadoVentana, UnaEmpresaDel303SeEnviaDirectamenteYAbreLasPaginasDeLaAgencia)
{
    GuionConDocumentos g;
    Frmerror *f = abre(QStringLiteral("303"), true);
    EXPECT_TRUE(f->FraEnvio->isVisible());
    EXPECT_TRUE(f->FraTra->isVisible());
    EXPECT_TRUE(f->FraDirecto->isVisible());
    EXPECT_TRUE(f->LblDirecto->isVisible());
    EXPECT_EQ(f->LblDirecto->text(), QStringLiteral("Directo con certificado digital"));
    EXPECT_EQ(f->LblEnviar->text(), QStringLiteral("Enviar"));
    EXPECT_TRUE(f->FraPredeclara->isVisible());
    EXPECT_FALSE(f->LblTelPruebas->isVisible());
    EXPECT_FALSE(f->FraBor->isVisible());
    // Integer division: 193 pixels, the height when the filing panel takes its share of the
    // window. Without that panel the annual test expects 252.
    EXPECT_EQ(f->Texto->height(), 2895 / 15);
    EXPECT_TRUE(f->Texto->toPlainText().startsWith(QStringLiteral("RELACIÓN DE FICHEROS GENERADOS PARA ENVIAR POR INTERNET MODELO 303")));
    EXPECT_TRUE(f->Texto->toPlainText().contains(fichero));
    EXPECT_TRUE(f->Qvtool1->boton(Qvtool::Primero)->isVisible());
    EXPECT_TRUE(f->Qvtool1->BotonHabilitado(12));

    pulsa(f->Lblfis);
    pulsa(f->LblPredeclara);
    pulsa(f->LblTra);
    // Compared in click order: filing form, pre-declaration, procedure page. The first two share
    // the path and differ in the host.
    EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www1.agenciatributaria.gob.es/wlpl/A303-PW21/CONT/index.zul?EDFI"),
                                       QStringLiteral("https://sede.agenciatributaria.gob.es/wlpl/A303-PW21/CONT/index.zul?EDFI"),
                                       QStringLiteral("https://www.agenciatributaria.es/AEAT.sede/procedimientoini/G414.shtml")}));

    // The direct-filing window is not built yet: it says so.
    pulsa(f->LblEnviar);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción pendiente de instalar: FrmEnvioModelo")});
    // Once installed, it gets the run's company, period, NIF, model and file.
    QVariantMap envio;
    AccionesPrincipal::Registra(QStringLiteral("FrmEnvioModelo"), [&](const QVariantMap &p) {
        envio = p;
        return QVariant();
    });
    // Set when the window is already loaded and still expected as RutaEje below, so the folder is
    // read at the moment of sending and not in Carga.
    Mmain::Valores().RutaDat = e.datos();
    pulsa(f->LblEnviar);
    // The whole map is compared, so a key too many fails as well as one missing.
    EXPECT_EQ(envio, (QVariantMap{{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Fichero"), fichero},
                                  {QStringLiteral("RutaEje"), e.datos()}, {QStringLiteral("Empresa"), qint64(12)},
                                  {QStringLiteral("Periodo"), QStringLiteral("1")},
                                  {QStringLiteral("CifEmpresa"), QStringLiteral("B00000012")}}));
    // Handing the filing on does not close the window; the toolbar checks that follow go on using
    // it.
    EXPECT_TRUE(f->isVisible());

    // The toolbar: the AEAT file in the viewer, the help page, close.
    QVariantMap visor;
    AccionesPrincipal::Registra(QStringLiteral("frmVerFic"), [&](const QVariantMap &p) {
        visor = p;
        return QVariant();
    });
    // click() does nothing on a disabled button, so this also proves that the button is enabled.
    f->Qvtool1->boton(Qvtool::Primero)->click();
    EXPECT_EQ(visor.value(QStringLiteral("Nombre")).toString(), fichero);
    // The help page is the window's model's: said when missing, nothing opened.
    Mmain::Valores().RutaPdf = QDir(e.raiz()).filePath(QStringLiteral("pdf/a21/"));
    // RutaPdf carries its final slash; the file name is the letter M, the model and .htm, here
    // M303.htm.
    const QString ayuda = QDir(e.raiz()).filePath(QStringLiteral("pdf/a21/M303.htm"));
    // The three pages opened earlier are still in the list, so the missing help page is checked by
    // the count staying the same.
    const qsizetype abiertos = g.abiertos.size();
    f->Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_EQ(g.abiertos.size(), abiertos);
    EXPECT_TRUE(g.contiene(QStringLiteral("No existe el fichero de ayuda: \n\n") + ayuda)) << g.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ayuda).path()));
    QFile pagina(ayuda);
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html></html>");
    pagina.close();
    // The same window now finds the page just written: whether it exists is looked up at each
    // click, not once on loading.
    f->Qvtool1->boton(Qvtool::Extra1)->click();
    EXPECT_EQ(g.abiertos.last(), ayuda);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// The 2020 form: the rectification link only for a first-quarter run of 130, 131,
// 202 or 303 (read from the relation), the text box ending above it, its page on
// the information site; the send link hands on only the model, the file and the
// data folder.
TEST_F(ResultadoVentana, LaEdicion2020EnlazaLasRectificacionesDelPrimerTrimestre)
{
    // The edition is set through a static call and must be in place before the window is opened;
    // the end of the test puts 2021 back, the year the other tests count on.
    Edition::establece(Edition(2020));
    GuionConDocumentos g;
    // The cases vary one condition at a time. For 303, _1T_ gives the link while _2T_ and _01_ do
    // not; 111 and 115 are first-quarter files of models without the link; the last case has no
    // relation to read.
    const struct {
        const char *modelo;
        const char *fichero;   // the file the relation lists; empty: no relation file
        bool rectifica;
    } casos[] = {
        {"303", "2020_303_1T_C_B00000012.TXT", true},  {"303", "2020_303_2T_C_B00000012.TXT", false},
        {"303", "2020_303_01_C_B00000012.TXT", false}, {"130", "2020_130_1T_C_B00000012.TXT", true},
        {"131", "2020_131_1T_O_B00000012.TXT", true},  {"202", "2020_202_1T_C_B00000012.TXT", true},
        {"111", "2020_111_1T_C_B00000012.TXT", false}, {"115", "2020_115_1T_C_B00000012.TXT", false},
        {"303", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.fichero);
        // Removed in each turn so that no case reads the previous one's list, and so that the last
        // one really opens the window without the file.
        QFile::remove(relacion);
        if (*c.fichero) {
            ComunI::IniciaRelacion(QString::fromLatin1(c.modelo));
            ComunI::AnadeRelacion(QDir(e.raiz()).filePath(QStringLiteral("AEAT/") + QString::fromLatin1(c.fichero)));
        }
        Frmerror *f = abre(QString::fromLatin1(c.modelo), true);
        ASSERT_NE(f->LblRectifica, nullptr);
        EXPECT_EQ(f->LblRectifica->isVisible(), c.rectifica);
        // The quarter is judged apart from the model: for 111 with _1T_ this is true although the
        // link stays hidden.
        EXPECT_EQ(f->EsPrimerTrimestre(), QString::fromLatin1(c.fichero).contains(QLatin1String("_1T_")));
        if (c.rectifica) {
            EXPECT_EQ(f->LblRectifica->text(), QStringLiteral("Rectificaciones de pagos fraccionados y autoliquidaciones de "
                                                              "IVA ( art. 9,10 y 11 del RDL 15-2020 )"));
            // With the link shown the box gives up some of its 193 pixels, and its bottom edge may
            // not reach below the link's top.
            EXPECT_LT(f->Texto->height(), 2895 / 15);
            EXPECT_LE(f->Texto->geometry().bottom(), f->LblRectifica->geometry().top());
        } else {
            EXPECT_EQ(f->Texto->height(), 2895 / 15);
        }
    }
    // The last case left no relation behind, so a first-quarter 303 list is written again to bring
    // the link back.
    QFile::remove(relacion);
    ComunI::IniciaRelacion(QStringLiteral("303"));
    ComunI::AnadeRelacion(QDir(e.raiz()).filePath(QStringLiteral("AEAT/2020_303_1T_C_B00000012.TXT")));
    Frmerror *f = abre(QStringLiteral("303"), true);
    captura(f, QStringLiteral("Frmerror2020"));
    g.abiertos.clear();
    pulsa(f->LblRectifica);
    EXPECT_EQ(g.abiertos, QStringList{QStringLiteral(
                              "https://www.agenciatributaria.es/AEAT.internet/Inicio/La_Agencia_Tributaria/Campanas/_Campanas_/"
                              "Medidas_Tributarias_COVID_19/Rectificaciones_de_pagos_fraccionados_y_autoliquidaciones_de_IVA/"
                              "Rectificaciones_de_pagos_fraccionados_y_autoliquidaciones_de_IVA.shtml")});
    QVariantMap envio;
    AccionesPrincipal::Registra(QStringLiteral("FrmEnvioModelo"), [&](const QVariantMap &p) {
        envio = p;
        return QVariant();
    });
    Mmain::Valores().RutaDat = e.datos();
    pulsa(f->LblEnviar);
    // Fichero is the 2021 file that abre puts in Origen, not the 2020 one in the relation: the
    // list decides whether the rectification link shows, Origen decides what is sent.
    EXPECT_EQ(envio, (QVariantMap{{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Fichero"), fichero},
                                  {QStringLiteral("RutaEje"), e.datos()}}));
    Edition::establece(Edition(2021));
}

// Without direct filing the panel itself stays, with its web links, and just the direct part
// disappears.
TEST_F(ResultadoVentana, VariasEmpresasSinEnvioDirectoYLasPaginasDePrueba)
{
    GuionConDocumentos g;
    Frmerror *f = abre(QStringLiteral("303"), false);
    EXPECT_TRUE(f->FraEnvio->isVisible());
    EXPECT_FALSE(f->FraDirecto->isVisible());
    EXPECT_FALSE(f->LblDirecto->isVisible());
    // Development mode: the test filing site too.
    ModoDesarrollo::establece(true);
    f = abre(QStringLiteral("115"), false);
    ASSERT_TRUE(f->LblTelPruebas->isVisible());
    pulsa(f->LblTelPruebas);
    // The model is part of the test site's path: 115 gives OV17-M115.
    EXPECT_EQ(g.abiertos, QStringList{QStringLiteral("https://prewww1.aeat.es/wlpl/OV17-M115/index.zul")});
    // The mode is set through a static call and would carry over to later tests; the first one
    // expects the test link to be hidden.
    ModoDesarrollo::establece(false);
}

// The fiscal year is 2021 throughout, so the filing dates fall in 2022. The first part checks when
// the panel shows, the second the page that the send link writes.
TEST_F(ResultadoVentana, DeclaracionesAnualesPorBorradorSoloEnElAnoDePresentacion)
{
    // How the annual models are filed: in the year after the fiscal year "Enviar"
    // opens the model's online form and the send link posts the draft; in any other
    // year neither is offered.
    for (const char *modelo : {"180", "184", "190", "193", "390"}) {
        SCOPED_TRACE(modelo);
        GuionConDocumentos g;
        Frmerror *f = abre(QString::fromLatin1(modelo), true, QDate(2022, 6, 1));
        ASSERT_TRUE(f->FraEnvio->isVisible());
        EXPECT_TRUE(f->Lblfis->isVisible());
        EXPECT_EQ(f->LblEnviar->text(), QStringLiteral("Borrador"));
        pulsa(f->Lblfis);
        // The path is taken from RutaFormulario itself, so this checks that the click opens that
        // model's form on the right host, not the text of the path.
        EXPECT_EQ(g.abiertos, QStringList{QStringLiteral("https://www1.agenciatributaria.gob.es") + Frmerror::RutaFormulario(QString::fromLatin1(modelo))});
        // Opening this second window destroys the one f points to; f is not used again in this
        // turn.
        EXPECT_FALSE(abre(QString::fromLatin1(modelo), true, QDate(2026, 12, 29))->FraEnvio->isVisible());
    }

    // Any other year: no filing panel for the annual statements.
    Frmerror *f = abre(QStringLiteral("390"), true, QDate(2023, 1, 20));
    EXPECT_FALSE(f->FraEnvio->isVisible());
    EXPECT_TRUE(f->FraTra->isVisible());
    // 252 pixels, 59 more than with the panel: the text box takes up the room the filing panel
    // leaves.
    EXPECT_EQ(f->Texto->height(), 3780 / 15);
    // 347 only from February of the year after.
    EXPECT_FALSE(abre(QStringLiteral("347"), true, QDate(2022, 1, 31))->FraEnvio->isVisible());
    // One day later than the check above, so the two together fix the limit exactly: hidden on 31
    // January, shown on 1 February.
    EXPECT_TRUE(abre(QStringLiteral("347"), true, QDate(2022, 2, 1))->FraEnvio->isVisible());

    GuionConDocumentos g;
    f = abre(QStringLiteral("390"), true, QDate(2022, 3, 1));
    ASSERT_TRUE(f->FraEnvio->isVisible());
    EXPECT_FALSE(f->FraPredeclara->isVisible());
    EXPECT_EQ(f->LblEnviar->text(), QStringLiteral("Borrador"));
    EXPECT_EQ(f->LblDirecto->text(), QStringLiteral("Consulta directa borrador"));
    pulsa(f->LblEnviar);
    // A new private page of the user's page folder.
    ASSERT_EQ(g.abiertos.size(), 1);
    // Needs the size check before it, since first() may not be called on an empty list.
    const QString pagina = g.abiertos.first();
    EXPECT_EQ(QFileInfo(pagina).absolutePath(), QFileInfo(ComunI::CarpetaPaginas()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(pagina).fileName().startsWith(QStringLiteral("Borrador-")));
    // The mask keeps the two read permissions of group and others, and both must be off: the page
    // carries the whole declaration in its FIC field.
    EXPECT_EQ(QFileInfo(pagina).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // The page submits its form as soon as it loads. FIC is the file from SetUp with its line
    // breaks dropped and its markup escaped: x&"y becomes x&amp;&quot;y, as a bare quote would end
    // the value attribute early. EJF is the fiscal year, 2021, although the window's date is in
    // 2022.
    const QByteArray esperada =
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"  "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"es\" lang=\"es\">\r\n"
        "<head>\r\n"
        "  <title>Envio Borrador Modelo</title>\r\n"
        "</head>\r\n"
        "<body onload=\"document.formu.submit();\">\r\n"
        "<form action=\"https://www2.agenciatributaria.gob.es/wlpl/PFTW-PICW/ServVali\" method=\"post\" name=\"formu\" "
        "id=\"formu\">\r\n"
        "     <input type=\"hidden\" name=\"IDI\" value=\"ES\" />\r\n"
        "     <input type=\"hidden\" name=\"LEV\" value=\"000000000000\" />\r\n"
        "     <input type=\"hidden\" name=\"FIC\" value=\"&lt;T3030202111000&gt;&lt;AUX&gt;x&amp;&quot;y&lt;/AUX&gt;"
        "&lt;/T3030202111000&gt;\" />\r\n"
        "     <input type=\"hidden\" name=\"RUT\" value=\"\" />\r\n"
        "     <input type=\"hidden\" name=\"PRG\" value=\"\" />\r\n"
        "     <input type=\"hidden\" name=\"FIN\" value=\"\" />\r\n"
        "     <input type=\"hidden\" name=\"EJF\" value=\"2021\" />\r\n"
        "     <input type=\"hidden\" name=\"MOD\" value=\"390\" />\r\n"
        "</form>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    EXPECT_EQ(BytesDe(pagina), esperada);

    // A second send never writes over the first page (a browser may still be posting it).
    g.abiertos.clear();
    pulsa(f->LblEnviar);
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_NE(g.abiertos.first(), pagina);
    EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("Borrador-")));
    EXPECT_EQ(BytesDe(pagina), esperada);
    EXPECT_EQ(BytesDe(g.abiertos.first()), esperada);
    // Neither of the two sends showed a message.
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// The pages the window links to and the way it files are those its model's
// descriptor gives: models made up here, one filed directly, one annual filed as a
// draft from a month of the year after, one without pages.
TEST_F(ResultadoVentana, LasPaginasYElEnvioSonLosDelDescriptorDelModelo)
{
    // Paths that belong to no real model, so an address can match only if the window read it from
    // this descriptor.
    ModeloFiscal m;
    m.paginas.formulario = QStringLiteral("/prueba/formulario");
    m.paginas.predeclaracion = QStringLiteral("/prueba/predeclaracion");
    m.paginas.tramites = QStringLiteral("/prueba/tramites");
    m.paginas.formulario2020 = QStringLiteral("/prueba/2020");
    const ModeloInventado directo(m);
    {
        GuionConDocumentos g;
        Frmerror *f = abre(directo.codigo(), true);
        EXPECT_TRUE(f->FraEnvio->isVisible());
        EXPECT_TRUE(f->FraPredeclara->isVisible());
        EXPECT_EQ(f->LblEnviar->text(), QStringLiteral("Enviar"));
        pulsa(f->Lblfis);
        pulsa(f->LblPredeclara);
        pulsa(f->LblTra);
        // The descriptor gives the path and the window adds the host: www1 for the form, sede for
        // the pre-declaration and www for the procedures.
        EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www1.agenciatributaria.gob.es/prueba/formulario"),
                                           QStringLiteral("https://sede.agenciatributaria.gob.es/prueba/predeclaracion"),
                                           QStringLiteral("https://www.agenciatributaria.es/prueba/tramites")}));
        QVariantMap envio;
        AccionesPrincipal::Registra(QStringLiteral("FrmEnvioModelo"), [&](const QVariantMap &p) {
            envio = p;
            return QVariant();
        });
        pulsa(f->LblEnviar);
        EXPECT_EQ(envio.value(QStringLiteral("Modelo")).toString(), directo.codigo());
    }
    {
        // The 2020 edition's form, for the filing and the pre-declaration.
        Edition::establece(Edition(2020));
        GuionConDocumentos g;
        Frmerror *f = abre(directo.codigo(), true);
        pulsa(f->Lblfis);
        pulsa(f->LblPredeclara);
        // Both links take formulario2020, on their two hosts; the descriptor's own pre-declaration
        // path is not used in this edition.
        EXPECT_EQ(g.abiertos, (QStringList{QStringLiteral("https://www1.agenciatributaria.gob.es/prueba/2020"),
                                           QStringLiteral("https://sede.agenciatributaria.gob.es/prueba/2020")}));
        // The relation still lists a _1T_ file, so it is the model that keeps the link hidden
        // here.
        EXPECT_FALSE(f->LblRectifica->isVisible());
        Edition::establece(Edition(2021));
    }

    ModeloFiscal a = Modelos::Anual(QString(), QStringLiteral("Inventado"), 9, {QStringLiteral("C")});
    a.paginas.formulario = QStringLiteral("/prueba/anual");
    // March of the year after the fiscal year is the first month for filing.
    a.paginas.presentacionDesdeMes = 3;
    const ModeloInventado anual(a, 1);
    const struct {
        QDate hoy;
        bool envio;
    } dias[] = {{QDate(2022, 2, 28), false}, {QDate(2022, 3, 1), true}, {QDate(2023, 4, 1), true}, {QDate(2021, 6, 1), false}};
    // 28 February 2022 is one day early and 1 March the first day in. 1 April 2023 is still in,
    // while 1 June 2021 is out although it is past March, because the fiscal year has not ended.
    for (const auto &d : dias) {
        SCOPED_TRACE(d.hoy.toString(Qt::ISODate).toStdString());
        Frmerror *f = abre(anual.codigo(), true, d.hoy);
        EXPECT_EQ(f->FraEnvio->isVisible(), d.envio);
        EXPECT_FALSE(f->FraPredeclara->isVisible());
        // The link's text depends on the model and not on the date: it reads the same on the days
        // when the panel is hidden.
        EXPECT_EQ(f->LblEnviar->text(), QStringLiteral("Borrador"));
    }
    {
        // Sent as a draft: the page posted to the validation service.
        GuionConDocumentos g;
        pulsa(abre(anual.codigo(), true, QDate(2022, 3, 1))->LblEnviar);
        ASSERT_EQ(g.abiertos.size(), 1);
        EXPECT_TRUE(QFileInfo(g.abiertos.first()).fileName().startsWith(QStringLiteral("Borrador")));
    }

    // All the page paths are left empty.
    const ModeloInventado sinPaginas(ModeloFiscal{}, 2);
    GuionConDocumentos g;
    Frmerror *f = abre(sinPaginas.codigo(), true);
    EXPECT_FALSE(f->FraPredeclara->isVisible());
    // No procedure page: no link to it.
    EXPECT_FALSE(f->FraTra->isVisible());
    pulsa(f->Lblfis);
    pulsa(f->LblTra);
    // An empty path must open nothing at all, not the bare address of the host.
    EXPECT_TRUE(g.abiertos.isEmpty());
}

// Here the window is created by MuestraAvisos and not by the test. The callback copies what it
// needs into vista while the window is open and then closes it, so the checks after the call never
// touch the window.
TEST_F(ResultadoVentana, AvisosDeUnaGeneracionNoEnvianNada)
{
    QVariantMap vista;
    bool visto = false, sinImpresora = false;
    alAparecer<Frmerror>([&](Frmerror *f) {
        visto = true;
        vista = {{QStringLiteral("titulo"), f->windowTitle()},
                 {QStringLiteral("lbllis"), f->lbllis->text()},
                 {QStringLiteral("mensa"), f->Lblmensa->text()},
                 {QStringLiteral("envio"), f->FraEnvio->isVisible()},
                 {QStringLiteral("tra"), f->FraTra->isVisible()},
                 {QStringLiteral("fis"), f->Lblfis->isVisible()},
                 {QStringLiteral("cer"), f->Imgcer->isVisible()},
                 {QStringLiteral("boton2"), f->Qvtool1->BotonHabilitado(2)},
                 {QStringLiteral("boton12"), f->Qvtool1->BotonHabilitado(12)},
                 {QStringLiteral("texto"), f->Texto->toPlainText()}};
        captura(f, QStringLiteral("frmerror_avisos"));
        // "Imprimir" on a computer without printers says so.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            // A script of its own, so that textos() holds just the message of this print.
            Guion g;
            f->Imprime();
            sinImpresora = g.textos() == QStringList{QStringLiteral(
                               "No hay ninguna impresora instalada en este equipo: no se puede imprimir la relación.")};
        } else {
            // With a printer installed nothing is printed and the check counts as passed, so the
            // message is tested only on computers that have none.
            sinImpresora = true;
        }
        f->close();
    });
    // Called before the ComunI::Muestra call in the tests that leave it to ComunI to open the
    // window; those that use abre do without it.
    VentanasComunes::Instala();
    const QString avisos = QStringLiteral("C:\\Qvintow\\ErrGen303.txt");
    ComunI::IniciaFichero(avisos, QStringLiteral("303"));
    ComunI::AnadeLinea(avisos, QStringLiteral("Empresa 12: le falta la actividad principal"));
    ComunI::MuestraAvisos(avisos, QStringLiteral("303"));
    // Has to stop the test: with vista empty each toBool() gives false, and the checks for hidden
    // panels would pass without a window having appeared.
    ASSERT_TRUE(visto);
    EXPECT_EQ(vista.value(QStringLiteral("titulo")).toString(), QStringLiteral("Relación de avisos en la generación del modelo 303"));
    EXPECT_EQ(vista.value(QStringLiteral("lbllis")).toString(), QStringLiteral("Relación de Avisos"));
    EXPECT_EQ(vista.value(QStringLiteral("mensa")).toString(), QStringLiteral("Relación de avisos en la generación del modelo 303"));
    // Outside the year after the fiscal year the panel shows with the pre-declaration
    // only: the filing-form link and its image are hidden; no procedure page.
    EXPECT_TRUE(vista.value(QStringLiteral("envio")).toBool());
    EXPECT_FALSE(vista.value(QStringLiteral("tra")).toBool());
    EXPECT_FALSE(vista.value(QStringLiteral("fis")).toBool());
    EXPECT_FALSE(vista.value(QStringLiteral("cer")).toBool());
    EXPECT_FALSE(vista.value(QStringLiteral("boton2")).toBool());
    EXPECT_FALSE(vista.value(QStringLiteral("boton12")).toBool());
    EXPECT_TRUE(vista.value(QStringLiteral("texto")).toString().contains(QStringLiteral("Empresa 12: le falta la actividad principal")));
    EXPECT_TRUE(sinImpresora);
}

// A model whose warnings list has nothing under "Envío" (no pre-declaration page, as
// the 202) shows no empty filing panel.
TEST_F(ResultadoVentana, AvisosSinNadaQueOfrecerNoMuestranElPanelDeEnvio)
{
    // envio starts as true, the opposite of what is expected, so a false can come only from the
    // callback.
    bool visto = false, envio = true;
    alAparecer<Frmerror>([&](Frmerror *f) {
        visto = true;
        envio = f->FraEnvio->isVisible();
        f->close();
    });
    VentanasComunes::Instala();
    const QString avisos = QStringLiteral("C:\\Qvintow\\ErrGen202.txt");
    ComunI::IniciaFichero(avisos, QStringLiteral("202"));
    ComunI::AnadeLinea(avisos, QStringLiteral("Empresa 3: revise CNAE"));
    ComunI::MuestraAvisos(avisos, QStringLiteral("202"));
    ASSERT_TRUE(visto);
    EXPECT_FALSE(envio);
}

// A file run that wrote no file shows its list with nothing to file nor to view; the
// same list with a file written offers the filing panel.
TEST_F(ResultadoVentana, UnaRelacionSinFicherosNoOfreceEnviar)
{
    VentanasComunes::Instala();
    ComunI::IniciaRelacion(QStringLiteral("349"));
    // A sentence takes the place of a path in the list.
    ComunI::AnadeRelacion(QStringLiteral("No se ha generado ningún fichero."));
    for (const bool conFichero : {false, true}) {
        SCOPED_TRACE(conFichero);
        // Set against the result of the first turn, where all three must come back false.
        bool visto = false, envio = true, enviar = true, ver = true;
        QString texto;
        alAparecer<Frmerror>([&](Frmerror *f) {
            visto = true;
            envio = f->FraEnvio->isVisible();
            enviar = f->Lblfis->isVisible();
            ver = f->Qvtool1->BotonHabilitado(2);
            texto = f->Texto->toPlainText();
            if (!conFichero)
                captura(f, QStringLiteral("frmerror_sin_ficheros"));
            f->close();
        });
        // The relation is the same in both turns; what changes is whether a file is handed over,
        // and that alone must bring the panel, the form link and the viewer button.
        if (conFichero)
            ComunI::MuestraRelacion(QStringLiteral("349"), fichero, false, 0, QString(), 0);
        else
            ComunI::MuestraRelacionSinFicheros(QStringLiteral("349"));
        ASSERT_TRUE(visto);
        EXPECT_EQ(envio, conFichero);
        EXPECT_EQ(enviar, conFichero);
        EXPECT_EQ(ver, conFichero);
        // Expected in both turns, because the text comes from the relation and not from the file
        // passed.
        EXPECT_TRUE(texto.contains(QStringLiteral("No se ha generado ningún fichero."))) << texto.toStdString();
    }
}

// The filing panel of a one-company run shows every text whole, whatever the model:
// the window is never narrower than its panels need. The run's window takes today's
// date, and the annual models' panel shows only in their filing months: in development
// mode it shows whatever the date.
TEST_F(ResultadoVentana, ElPanelDeEnvioNoCortaSusTextos)
{
    VentanasComunes::Instala();
    ModoDesarrollo::establece(true);
    // Turns development mode off from a destructor, so it happens however the test is left.
    struct Restaura {
        ~Restaura() { ModoDesarrollo::establece(false); }
    } restaura;
    for (const char *modelo : {"347", "303"}) {
        SCOPED_TRACE(modelo);
        QStringList cortados;
        bool visto = false;
        alAparecer<Frmerror>([&](Frmerror *f) {
            visto = true;
            EXPECT_TRUE(f->LblDirecto->isVisible());
            // A visible one-line label narrower than its size hint is showing its text cut. Labels
            // with word wrap are left out, as they can go on to another line. The texts are
            // collected instead of counted so that a failure says which ones were cut.
            for (QLabel *l : f->findChildren<QLabel *>())
                if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty() && l->width() < l->sizeHint().width())
                    cortados << l->text();
            f->close();
        });
        ComunI::MuestraRelacion(QString::fromLatin1(modelo), fichero, true, 12, QStringLiteral("B00000012"), 1);
        // An empty cortados proves nothing if the window never appeared, so this is checked too.
        EXPECT_TRUE(visto);
        EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral(" | ")).toStdString();
    }
}

// The checks run inside the callback, while the window is open, and visto proves that they ran.
TEST_F(ResultadoVentana, RelacionDeUnaEmpresaComoLaVeElUsuario)
{
    bool visto = false;
    alAparecer<Frmerror>([&](Frmerror *f) {
        visto = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Relación de Modelos 303 para enviar por Internet"));
        EXPECT_EQ(f->lbllis->text(), QStringLiteral("Relación por Internet"));
        EXPECT_TRUE(f->FraDirecto->isVisible());
        // Follows the NIF from MuestraRelacion's argument into the window, from where the direct
        // filing takes it.
        EXPECT_EQ(f->CifEmpresa, QStringLiteral("B00000012"));
        captura(f, QStringLiteral("frmerror_relacion"));
        f->close();
    });
    VentanasComunes::Instala();
    ComunI::MuestraRelacion(QStringLiteral("303"), fichero, true, 12, QStringLiteral("B00000012"), 1);
    EXPECT_TRUE(visto);
}

}
