/*
 * Runs the report code from template to output: a JSON template, rows and parameters go in, and
 * PDF text, HTML, page counts, messages or the viewer's state come out. The parameterised suite
 * reads its rows from a table, once per database engine, and takes formulas and parameters from
 * the lists in Mmain::Informes(). The other cases hand rows straight to an Informe with ponDatos,
 * or replace the engine by one that records its calls. Those lists, the dialog hooks, the folders,
 * the viewer window and the engine are shared by the whole process, so a test that changes them
 * has to put them back.
 */
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "ui/reports/frmliscrn.h"

#include "data/conexion.h"
#include "data/modsql.h"
#include "platform/datosprograma.h"
#include "reporting/listasinforme.h"
#include "platform/rutas.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// {?Ejercicio} is a parameter of the query, while '{?no}' stands inside a quoted SQL text and must
// stay literal. The title carries < and & to check escaping. The formula column names one field
// with its table and the other without, and the totals name columns in a case that need not match
// their titles.
const char *kPlantilla = R"({
  "titulo": "Relación de bases <IVA> & cuotas",
  "tabla": "lineas",
  "origen": {"sql": "SELECT emp, nif, nombre, base, cuota FROM lineas WHERE ano = {?Ejercicio} AND nombre <> '{?no}'"},
  "parametros": [{"nombre": "Ejercicio", "tipo": "numero"}],
  "formulas": [{"nombre": "Periodo", "texto": "''"}],
  "cabecera": ["'Periodo: ' + {@Periodo}", "'Ejercicio ' + {?Ejercicio}"],
  "columnas": [
    {"titulo": "NIF", "campo": "nif", "ancho": 10},
    {"titulo": "Nombre", "campo": "nombre", "ancho": 30},
    {"titulo": "Base", "campo": "base", "formato": "importe", "ancho": 12},
    {"titulo": "Cuota", "campo": "cuota", "formato": "importe", "ancho": 12},
    {"titulo": "Total", "formula": "{lineas.base} + {cuota}", "formato": "importe", "ancho": 12}
  ],
  "orden": ["nombre"],
  "grupo": {"campo": "emp", "cabecera": "'Empresa ' + {emp}", "pie": "'Total empresa ' + {emp}"},
  "totales": ["base", "Cuota", "Total"],
  "pie": ["'Fin del listado'"]
})";

// Needs pdftotext on the path. The -layout option keeps the cells of a row on one text line, which
// the patterns for total rows rely on, and "-" sends the text to standard output, with a form feed
// after each page.
QString pdfATexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Overwrites an existing file but does not create folders. ASSERT_TRUE returns from this function
// only, so the caller carries on after a failure.
void escribe(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

class Informes : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(datos.isValid());
        // Made before the template is written, since opening the file would fail without its
        // folder.
        QDir(datos.path()).mkpath(QStringLiteral("informes"));
        escribe(datos.filePath(QStringLiteral("informes/lrelbases.json")), kPlantilla);
        // Templates are looked up in the "informes" folder under this one, so it must be set
        // before a report is asked for.
        DatosPrograma::EstableceCarpeta(datos.path());
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        conn = db->conn(QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE lineas (emp INTEGER, nif VARCHAR(15), nombre VARCHAR(60), "
                                          "base DOUBLE PRECISION, cuota DOUBLE PRECISION, ano INTEGER)"),
                           conn);
        // The rows mix companies and are in no useful order, so grouping and sorting have to come
        // from the report. The last one is of 2020 and must be left out by the year parameter.
        const char *filas[] = {
            "(1, 'B1', 'Alfa <S.L.> & Hijos', 1000.5, 210.1, 2021)",
            "(2, 'C3', 'Gamma', 10, 2.1, 2021)",
            "(1, 'A2', 'Beta', 2000, 420, 2021)",
            "(2, 'D4', 'Fuera del año', 99, 9, 2020)",
        };
        for (const char *f : filas)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO lineas VALUES ") + QLatin1String(f), conn);
        // The lists outlive a test, so they are emptied before being filled. Their entries are
        // numbered from 1.
        Mmain::Informes().vacia();
        // The name is in lower case while the template says "Periodo": formulas are matched
        // without regard to case. The apostrophe and the markup characters test quoting and
        // escaping on the way to the page.
        Mmain::Informes().ParamFormulas[1] = {QStringLiteral("periodo"), Valor(QStringLiteral("1T & <O'Neil>"))};
        Mmain::Informes().ParamInforme[1] = {3, Valor(2021)};
    }
    void TearDown() override
    {
        Mmain::Informes().vacia();
        DatosPrograma::EstableceCarpeta(QString());
        // Hooks set by a test may hold references to its local variables, so they must not outlive
        // it.
        MICristal::EstableceDialogoImpresion(nullptr);
        FrmLisCrN::EstableceDialogoGuardar(nullptr);
        // The viewer is one window shared by the process; deleting it makes the next test start
        // with a new one.
        delete FrmLisCrN::Ventana();
        // Runs while db still exists: the fixture's members are destroyed after TearDown.
        Conexiones::cierraTodas();
    }

    QTemporaryDir datos;
    QTemporaryDir fuera;
    // Declared after the folders, and therefore destroyed before them.
    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
};

TEST_P(Informes, APdfConFilasFormulasParametrosYTotales)
{
    Guion g;
    const QString pdf = datos.filePath(QStringLiteral("salida.pdf"));
    // "LRelBases.rpt" leads to lrelbases.json: the extension is replaced and case does not matter.
    // The "nif" argument is the order the caller asks for.
    ASSERT_TRUE(MICristal::ExportaInformePdf(QStringLiteral("LRelBases"), conn, QStringLiteral("LRelBases.rpt"),
                                             QStringLiteral("nif"), 0, QString(), pdf));
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.progresos.value(0), QStringLiteral("PREPARANDO LISTADO"));

    const QString t = pdfATexto(pdf);
    // Escaped on the way in, literal on the page.
    EXPECT_TRUE(t.contains(QStringLiteral("Relación de bases <IVA> & cuotas"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Alfa <S.L.> & Hijos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo: 1T & <O'Neil>")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ejercicio 2021")));
    EXPECT_FALSE(t.contains(QStringLiteral("Fuera del año")));
    // Formula column: 1000.50 + 210.10; group and grand totals worked out by hand.
    EXPECT_TRUE(t.contains(QStringLiteral("1.000,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.210,60")));
    // Company 1 adds 1000.50 + 2000 = 3000.50 in base and 210.10 + 420 = 630.10 in quota, 3630.60
    // together. The pattern allows any run of blanks, as pdftotext pads the columns.
    const QRegularExpression totalEmp1(QStringLiteral("Total empresa 1\\s+3\\.000,50\\s+630,10\\s+3\\.630,60"));
    EXPECT_TRUE(totalEmp1.match(t).hasMatch()) << t.toStdString();
    // Company 2 adds 10 and 2.10 to those sums: 3010.50, 632.20 and 3642.70.
    const QRegularExpression general(QStringLiteral("Total general\\s+3\\.010,50\\s+632,20\\s+3\\.642,70"));
    EXPECT_TRUE(general.match(t).hasMatch());
    EXPECT_TRUE(t.contains(QStringLiteral("Empresa 2")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fin del listado")));
    EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
    // The caller's sort (nif) replaced the template's (nombre): A2 before B1 within company 1.
    EXPECT_LT(t.indexOf(QStringLiteral("A2")), t.indexOf(QStringLiteral("B1")));
    EXPECT_LT(t.indexOf(QStringLiteral("B1")), t.indexOf(QStringLiteral("C3")));
}

TEST_P(Informes, FallosDelInformeSeAvisanYDevuelvenFalso)
{
    // prepara changes the shared lists or the disk just before the export, which must then return
    // false and show exactly the message given.
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        QString plantilla;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {"plantilla que no existe", [] {}, QStringLiteral("Nada.rpt"),
         QStringLiteral("No existe el fichero de impresión Nada.rpt. Imposible realizar la consulta")},
        {"plantilla enlazada fuera de la carpeta",
         [this] {
             escribe(fuera.filePath(QStringLiteral("ajena.json")), kPlantilla);
             // The link sits in the reports folder but its target lies outside. The target is a
             // valid template, yet the report must be announced as missing.
             QFile::link(fuera.filePath(QStringLiteral("ajena.json")), datos.filePath(QStringLiteral("informes/ajena.json")));
         },
         QStringLiteral("Ajena.rpt"), QStringLiteral("No existe el fichero de impresión Ajena.rpt. Imposible realizar la consulta")},
        {"fórmula que la plantilla no tiene",
         [] { Mmain::Informes().anadeFormula(QStringLiteral("Cabe"), Valor(QStringLiteral("x"))); },
         QStringLiteral("LRelBases.rpt"), QStringLiteral("No se encuentra la fórmula {@Cabe} en el informe")},
        {"parámetro más allá de los de la plantilla",
         [] { Mmain::Informes().ParamInforme[2] = {0, Valor(QStringLiteral("x"))}; },
         QStringLiteral("LRelBases.rpt"), QStringLiteral("El informe no tiene el parámetro 2")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto &l = Mmain::Informes();
        // Emptied and refilled in each round; otherwise the extra formula of one case would still
        // be there in the next and bring up the wrong message.
        l.vacia();
        l.ParamFormulas[1] = {QStringLiteral("Periodo"), Valor(QStringLiteral("1T"))};
        l.ParamInforme[1] = {3, Valor(2021)};
        c.prepara();
        // A new Guion per round starts with no messages, so the comparison sees this case's alone.
        Guion g;
        EXPECT_FALSE(MICristal::ExportaInformePdf(QString(), conn, c.plantilla, QString(), 0, QString(),
                                                  datos.filePath(QStringLiteral("x.pdf"))));
        EXPECT_EQ(g.textos(), QStringList{c.mensaje});
        EXPECT_EQ(g.progresos.value(g.progresos.size() - 1), QString());   // closed
    }
}

TEST_P(Informes, ParametrosYFormulasSegunLasListas)
{
    auto &l = Mmain::Informes();
    // A formula entry beyond the template's one formula is never looked at.
    l.ParamFormulas[2] = {QStringLiteral("NoExiste"), Valor(QStringLiteral("x"))};
    // Empty text and unknown type codes are skipped; 0 is a value.
    l.ParamInforme[1] = {0, Valor(QString())};
    // Another spelling of the same template name, to check that case is ignored in the extension
    // too.
    std::shared_ptr<Informe> a = MICristal::PreparaInforme(conn, QStringLiteral("lrelbases.RPT"), QString());
    EXPECT_FALSE(a->parametros().at(0).valor.isValid());
    // A text value is stored as an expression: it is wrapped in quotes and its apostrophe is
    // doubled. Evaluating it gives back the original text, so O'Neil neither ends the literal
    // early nor reaches the page doubled.
    EXPECT_EQ(a->textoFormula(1), QStringLiteral("'1T & <O''Neil>'"));
    EXPECT_EQ(a->evalua(QStringLiteral("{@Periodo}")).toString(), QStringLiteral("1T & <O'Neil>"));

    // Type code 7 is not known, so the parameter stays without a value even though 2021 was
    // supplied.
    l.ParamInforme[1] = {7, Valor(2021)};
    EXPECT_FALSE(MICristal::PreparaInforme(conn, QStringLiteral("LRelBases.rpt"), QString())->parametros().at(0).valor.isValid());
    // Code 1 accepts a number written as text with a decimal comma: "2021,0" becomes 2021.0.
    l.ParamInforme[1] = {1, Valor(QStringLiteral("2021,0"))};
    EXPECT_EQ(MICristal::PreparaInforme(conn, QStringLiteral("LRelBases.rpt"), QString())->parametros().at(0).valor.toDouble(), 2021.0);
    // 0 must not be taken for "no value". The query runs with year 0 and finds no rows, so Beta is
    // absent.
    l.ParamInforme[1] = {3, Valor(0)};
    std::shared_ptr<Informe> c = MICristal::PreparaInforme(conn, QStringLiteral("LRelBases.rpt"), QString());
    EXPECT_EQ(c->parametros().at(0).valor, QVariant(0));
    EXPECT_FALSE(c->html().contains(QStringLiteral("Beta")));   // no rows of year 0
}

TEST_P(Informes, VistaPreviaEnElVisorConPaginasBusquedaZoomYExportacion)
{
    // 160 rows of a third company push the listing to three pages or more. Names run from "Cliente
    // 0" to "Cliente 159" and are ordered as text, so neighbouring numbers can be far apart.
    for (int i = 0; i < 160; ++i)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO lineas VALUES (3, ?, ?, 1, 1, 2021)"),
                           {QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Cliente %1").arg(i)},
                           conn);
    Guion g;
    ASSERT_TRUE(MICristal::ImprimeInforme(QString(), conn, QStringLiteral("LRelBases.rpt"), true));
    FrmLisCrN *v = FrmLisCrN::Ventana();
    ASSERT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Visor de Listados"));
    const int n = v->NumPaginas();
    ASSERT_GE(n, 3);
    EXPECT_EQ(v->Lblpag->text(), QStringLiteral("Pág: 1 de %1").arg(n));
    EXPECT_EQ(v->Cmbpor->currentText(), QStringLiteral("100%"));

    v->resize(1000, 760);
    QApplication::processEvents();
    v->grab().save(QStringLiteral("/tmp/frmliscrn.png"));

    v->BtnSiguiente->trigger();
    EXPECT_EQ(v->Lblpag->text(), QStringLiteral("Pág: 2 de %1").arg(n));
    v->BtnUltima->trigger();
    EXPECT_EQ(v->PaginaActual(), n);
    // On the last page the button has nowhere to go and must leave the page as it is.
    v->BtnSiguiente->trigger();
    EXPECT_EQ(v->PaginaActual(), n);
    v->BtnPrimera->trigger();
    EXPECT_EQ(v->Lblpag->text(), QStringLiteral("Pág: 1 de %1").arg(n));


    // Changing the index from code does not emit textActivated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand with the text the handler works from.
    v->Cmbpor->setCurrentIndex(4);
    Q_EMIT v->Cmbpor->textActivated(QStringLiteral("75%"));
    EXPECT_DOUBLE_EQ(v->Crviewer11->zoomFactor(), 0.75);
    Q_EMIT v->Cmbpor->textActivated(QStringLiteral("Encajar"));
    EXPECT_EQ(v->Crviewer11->zoomMode(), QPrintPreviewWidget::FitInView);
    v->BtnUltima->trigger();
    QApplication::processEvents();
    v->grab().save(QStringLiteral("/tmp/frmliscrn_encajar.png"));

    // Export to PDF: every page, no further question; a cancelled dialog writes nothing.
    const QString pdf = datos.filePath(QStringLiteral("visor.pdf"));
    QString filtroPedido;
    // Takes the place of the save dialog and returns the path the user would have picked. It
    // captures local variables by reference; another hook replaces it below and TearDown clears
    // that one.
    FrmLisCrN::EstableceDialogoGuardar([&](QWidget *, const QString &filtro, const QString &) {
        filtroPedido = filtro;
        return pdf;
    });
    v->BtnPdf->trigger();
    EXPECT_EQ(filtroPedido, QStringLiteral("Documento Pdf (*.pdf)"));
    const QString t = pdfATexto(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %1").arg(n)));
    // Piece i is page i + 1. The form feed that ends the last page leaves one empty piece at the
    // end.
    const QStringList paginas = t.split(QLatin1Char('\f'));
    // Gives the page number counting from 1, or 0 when no page holds the text.
    auto paginaDe = [&paginas](const QString &texto) {
        for (int i = 0; i < paginas.size(); ++i)
            if (paginas.at(i).contains(texto)) return i + 1;
        return 0;
    };
    EXPECT_GT(paginaDe(QStringLiteral("Cliente 159")), 0);

    // Search: empty text is refused; a text goes to the page that holds it.
    v->BtnBuscar->trigger();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Debe especificar el texto a buscar")});
    // The expected page comes from the exported PDF, so the viewer's search and the PDF must agree
    // on where pages break. Each round starts from the first page. The texts are such that no
    // other row contains them; "Cliente 9" would also match 90 to 99.
    for (const QString &buscado : {QStringLiteral("Cliente 99"), QStringLiteral("Cliente 42"), QStringLiteral("Gamma")}) {
        v->BtnPrimera->trigger();
        v->Txtbus->setText(buscado);
        v->BtnBuscar->trigger();
        EXPECT_EQ(v->PaginaActual(), paginaDe(buscado)) << buscado.toStdString();
    }
    EXPECT_EQ(paginaDe(QStringLiteral("Fin del listado")), n);
    // Title, page header and column headings on every page.
    EXPECT_TRUE(paginas.value(1).contains(QStringLiteral("Periodo: 1T & <O'Neil>")));
    // value(1) is the second page, where the headings have to be repeated.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("NIF\\s+Nombre\\s+Base\\s+Cuota\\s+Total")).match(paginas.value(1)).hasMatch());
    FrmLisCrN::EstableceDialogoGuardar([](QWidget *, const QString &, const QString &) { return QString(); });
    // Removed before the cancelled export, so a file found afterwards could only come from it.
    QFile::remove(pdf);
    v->BtnPdf->trigger();
    EXPECT_FALSE(QFile::exists(pdf));

    // A second preview replaces the report in the same window.
    ASSERT_TRUE(MICristal::ImprimeInforme(QString(), conn, QStringLiteral("LRelBases.rpt"), true));
    // The same pointer as before: the window is reused, not opened twice.
    EXPECT_EQ(FrmLisCrN::Ventana(), v);

    v->resize(10, 10);   // very small: no error
    QApplication::processEvents();
    v->BtnSalir->trigger();
    QApplication::processEvents();
}

TEST_P(Informes, ImprimeConElDialogoOEnLaImpresoraNombrada)
{
    const QString pdf = datos.filePath(QStringLiteral("impreso.pdf"));
    int dialogos = 0;
    // Takes the place of the print dialog. It turns the printer into a PDF writer so that the
    // result can be read back; returning true means that the user accepted.
    MICristal::EstableceDialogoImpresion([&](QPrinter *p, QWidget *) {
        ++dialogos;
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return true;
    });
    Guion g;
    ASSERT_TRUE(MICristal::ImprimeInforme(QString(), conn, QStringLiteral("LRelBases.rpt"), false));
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(pdfATexto(pdf).contains(QStringLiteral("Alfa <S.L.> & Hijos")));

    // A named printer that is not there: no dialog, a message, false.
    EXPECT_FALSE(MICristal::ImprimeInforme(QString(), conn, QStringLiteral("LRelBases.rpt"), false, QString(), 0,
                                           QStringLiteral("winspool,Impresora, que no hay,LPT1:")));
    // Still 1, so the dialog was not opened. The printer string is split at its first and last
    // commas, since the name may contain commas itself: "winspool,Impresora, que no hay,LPT1:"
    // gives "Impresora, que no hay".
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se encuentra la impresora Impresora, que no hay")});

    // No printer installed: the listing goes to the screen, which exports it to Pdf.
    MICristal::EstableceDialogoImpresion(nullptr);
    // What follows holds only where no printer is installed. The checks above have already run by
    // the time the test is skipped.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "este equipo tiene impresoras";
    // Forgets the message about the missing printer, so the next comparison sees just the new one.
    g.limpia();
    ASSERT_TRUE(MICristal::ImprimeInforme(QString(), conn, QStringLiteral("LRelBases.rpt"), false));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay ninguna impresora instalada en este equipo: el listado se "
                                                     "muestra en pantalla, desde donde puede exportarse a Pdf.")});
    ASSERT_TRUE(FrmLisCrN::Ventana());
    EXPECT_TRUE(FrmLisCrN::Ventana()->isVisible());
    EXPECT_TRUE(FrmLisCrN::Ventana()->BtnPdf->isEnabled());
}

// Repeats every TEST_P of the suite for each engine that motores() returns; NombreMotor supplies
// the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Motores, Informes, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

TEST(InformeFilas, LasFilasDelLlamadorYLasExpresiones)
{
    QTemporaryDir d;
    // "Bucle" refers to itself but no column uses it. A formula is evaluated when something asks
    // for it, so opening and printing this template still work.
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "T", "formulas": [{"nombre": "Doble", "texto": "{importe} * 2"}, {"nombre": "Bucle", "texto": "{@Bucle}"}],
                "columnas": [{"titulo": "Código", "campo": "cod"}, {"titulo": "Importe", "formula": "{@Doble}", "formato": "importe"},
                             {"titulo": "Fecha", "campo": "fecha", "formato": "fecha"}],
                "totales": ["Importe"]})");
    std::shared_ptr<Informe> inf = Informe::abre(d.filePath(QStringLiteral("t.json")));
    // Field names are matched without regard to case: "COD" feeds the column "cod", and "Importe"
    // feeds {importe}.
    inf->ponDatos({QStringLiteral("COD"), QStringLiteral("Importe"), QStringLiteral("fecha")},
                  {{QStringLiteral("<b>x</b>"), -1234.567, QStringLiteral("2021-03-04")},
                   {QStringLiteral("y"), 1.0, QStringLiteral("1900-01-01")}});
    const QString h = inf->html();
    EXPECT_TRUE(h.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    EXPECT_FALSE(h.contains(QStringLiteral("<b>x</b>")));
    // -1234.567 * 2 = -2469.134, shown with two decimals. The other row gives 2, so the column
    // total below is -2467.134.
    EXPECT_TRUE(h.contains(QStringLiteral("-2.469,13")));
    EXPECT_TRUE(h.contains(QStringLiteral("04/03/2021")));
    EXPECT_FALSE(h.contains(QStringLiteral("01/01/1900")));   // the zero date prints empty
    EXPECT_TRUE(h.contains(QStringLiteral("-2.467,13")));     // total of the column
    // With a text on the left, + joins instead of adding: 'a' + 1 is "a1", then the bracket gives
    // 6 and "a16", then "a16b".
    EXPECT_EQ(inf->evalua(QStringLiteral("'a' + 1 + (2 * 3) + 'b'"), 0).toString(), QStringLiteral("a16b"));
    EXPECT_EQ(inf->evalua(QStringLiteral("(1 + 2) * 3 - 1")).toDouble(), 8.0);
    // A formula that reaches itself, an unknown field, a division by zero and an unclosed text
    // must each throw ErrorInforme instead of giving a value.
    EXPECT_THROW(inf->evalua(QStringLiteral("{@Bucle}")), ErrorInforme);
    EXPECT_THROW(inf->evalua(QStringLiteral("{noexiste}")), ErrorInforme);
    EXPECT_THROW(inf->evalua(QStringLiteral("1 / 0")), ErrorInforme);
    EXPECT_THROW(inf->evalua(QStringLiteral("'sin cerrar")), ErrorInforme);
}

// A long list, laid out page by page, breaks where one document of every row breaks (Qt's
// own pagination of the whole body at the page's height is the reference): the same
// number of pages; every row printed once, in order; the headings on every page, the
// closing line on the last. Every seventh name wraps, so rows differ in height; in the
// last case the first rows all wrap, so later pages hold many more rows than the first.
TEST(InformeFilas, UnListadoLargoSeCortaEnPaginasComoUnSoloDocumento)
{
    QTemporaryDir d;
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "Lista", "cabecera": ["'Ejercicio 2021'"],
                "columnas": [{"titulo": "Clave", "campo": "clave", "ancho": 10}, {"titulo": "Nombre", "campo": "nombre", "ancho": 30},
                             {"titulo": "Importe", "campo": "imp", "formato": "importe", "ancho": 12}],
                "totales": ["Importe"], "pie": ["'Fin del listado'"]})");
    // Rows, their grand total (1 + 2 + ... + n) and the first rows that all wrap.
    struct Caso {
        int n;
        QString total;
        int largas;
    };
    // The totals follow n * (n + 1) / 2: 70 * 71 / 2 = 2485, 400 * 401 / 2 = 80200 and 300 * 301 /
    // 2 = 45150. One row covers the listing that fits on a single page.
    const QList<Caso> casos{{1, QStringLiteral("1,00"), 0}, {70, QStringLiteral("2.485,00"), 0},
                            {400, QStringLiteral("80.200,00"), 0}, {300, QStringLiteral("45.150,00"), 80}};
    for (const auto &[n, total, largas] : casos) {
        std::shared_ptr<Informe> inf = Informe::abre(d.filePath(QStringLiteral("t.json")));
        QList<QVector<QVariant>> filas;
        for (int i = 1; i <= n; ++i)
            filas << QVector<QVariant>{QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')),
                                       i % 7 == 0 || i <= largas ? QStringLiteral("NOMBRE LARGO QUE NO CABE EN UNA SOLA LINEA DE SU COLUMNA NI SIQUIERA EN UNA COLUMNA ANCHA %1").arg(i)
                                                  : QStringLiteral("NOMBRE %1").arg(i),
                                       double(i)};
        inf->ponDatos({QStringLiteral("clave"), QStringLiteral("nombre"), QStringLiteral("imp")}, filas);
        const QString pdf = d.filePath(QStringLiteral("l%1.pdf").arg(n));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Called before the page rectangle is read below, so the reference measures the page as
        // the report leaves it set up.
        inf->preparaImpresora(&printer);

        // The reference: the whole body in one document, as Qt paginates it.
        const QRectF r = printer.pageLayout().paintRectPixels(printer.resolution());
        // Lays out a document with the printer's own font metrics. Font, size and width have to
        // agree with those the report uses; a small difference changes line heights or wrapping
        // and shifts the page breaks.
        const auto documento = [&](const QString &html) {
            auto doc = std::make_unique<QTextDocument>();
            doc->documentLayout()->setPaintDevice(&printer);
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(8.5);
            doc->setDefaultFont(f);
            doc->setTextWidth(r.width());
            doc->setHtml(html);
            return doc;
        };
        QFont fp(QStringLiteral("DejaVu Sans"));
        fp.setPointSizeF(7.5);
        auto todo = documento(inf->html());
        // The body gets what the paper leaves after the page header and a strip of 1.6 lines in
        // the 7.5 point font. This height must match the report's, or the two page counts drift
        // apart on long listings.
        todo->setPageSize(QSizeF(r.width(), r.height() - documento(inf->htmlCabecera())->size().height()
                                                - QFontMetricsF(fp, &printer).height() * 1.6));
        const int paginas = todo->pageCount();
        // Counting pages and printing them must agree with each other as well as with the
        // reference.
        EXPECT_EQ(inf->numPaginas(&printer), paginas) << n;
        EXPECT_EQ(inf->imprime(&printer), paginas) << n;

        // Dropping empty parts removes the piece after the last form feed, so there is one piece
        // per page.
        const QStringList hojas = pdfATexto(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(hojas.size(), paginas) << n;
        // Starts below any valid position, so a first key found at 0 passes, while a key that is
        // missing gives -1 and fails.
        qsizetype anterior = -1;
        for (int i = 1; i <= n; ++i) {
            const QString clave = QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'));
            // Counted over all the sheets: 0 means that a row was lost at a page break, and 2 that
            // it was printed on both sides of it.
            int veces = 0;
            for (const QString &h : hojas)
                veces += int(h.count(clave));
            EXPECT_EQ(veces, 1) << n << " " << clave.toStdString();
        }
        // Joined into one text so that positions can be compared across page breaks.
        const QString junto = hojas.join(QString());
        for (int i = 1; i <= n; ++i) {
            const qsizetype en = junto.indexOf(QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')));
            EXPECT_GT(en, anterior) << n << " " << i;
            anterior = en;
        }
        // k counts from 0, so sheet k must announce page k + 1 of the total.
        for (int k = 0; k < hojas.size(); ++k) {
            EXPECT_TRUE(hojas.at(k).contains(QStringLiteral("Clave"))) << n << " " << k;
            EXPECT_TRUE(hojas.at(k).contains(QStringLiteral("Página %1 de %2").arg(k + 1).arg(paginas))) << n << " " << k;
        }
        EXPECT_TRUE(hojas.last().contains(QStringLiteral("Fin del listado"))) << n;
        EXPECT_TRUE(hojas.last().contains(QStringLiteral("Total general")) && hojas.last().contains(total)) << n;
    }
}

// A group asked to start a page: each group after the first opens a new page; not asked, the
// few rows of three groups share one page.
TEST(InformeFilas, CadaGrupoEnSuPaginaSiSePide)
{
    QTemporaryDir d;
    // The group's "pagina" is an expression, here a formula, and so can be changed after opening:
    // 'N' asks for no break and 'S' for one.
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "T", "formulas": [{"nombre": "PorPagina", "texto": "'N'"}],
                "columnas": [{"titulo": "Empresa", "campo": "emp"}, {"titulo": "Modelo", "campo": "modelo"}],
                "orden": ["modelo", "emp"],
                "grupo": {"campo": "modelo", "cabecera": "'Modelo ' + {modelo}", "pagina": "{@PorPagina}"}})");
    std::shared_ptr<Informe> inf = Informe::abre(d.filePath(QStringLiteral("t.json")));
    // Sorted by modelo these rows form three groups, 111, 303 with two rows, and 349, although 303
    // comes first in the data.
    inf->ponDatos({QStringLiteral("emp"), QStringLiteral("modelo")},
                  {{1, QStringLiteral("303")}, {2, QStringLiteral("303")}, {1, QStringLiteral("111")}, {3, QStringLiteral("349")}});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(d.filePath(QStringLiteral("t.pdf")));
    inf->preparaImpresora(&printer);
    EXPECT_EQ(inf->numPaginas(&printer), 1);
    // The new text is an expression, so S needs its own quotes. The page count asked for next must
    // be worked out afresh and not kept from the first call.
    inf->ponTextoFormula(inf->buscaFormula(QStringLiteral("PorPagina")), QStringLiteral("'S'"));
    EXPECT_EQ(inf->numPaginas(&printer), 3);
    const QString h = inf->html();
    EXPECT_LT(h.indexOf(QStringLiteral("Modelo 111")), h.indexOf(QStringLiteral("Modelo 303")));
    // Three groups need two breaks; the first group starts on the first page without one.
    EXPECT_EQ(h.count(QStringLiteral("page-break-before")), 2);
}

// A group whose key is built of the first keys of the order ("10|..." of company 10,
// as the certificates have it) follows that order: company 1 before 10, not the key's
// text order; each group's rows stay together.
TEST(InformeFilas, LosGruposSiguenElOrdenDeSusClaves)
{
    QTemporaryDir d;
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "T", "columnas": [{"titulo": "Concepto", "campo": "concepto"}],
                "orden": ["emp", "nif", "linea"],
                "grupo": {"campo": "cert", "cabecera": "'Certificado ' + {cert}"}})");
    std::shared_ptr<Informe> inf = Informe::abre(d.filePath(QStringLiteral("t.json")));
    // As text, "10|A|" comes before "1|C|", because 0 sorts before the bar, so ordering by the key
    // would put company 10 first. Company 2's lines arrive as 2 and then 1, to show that rows are
    // also sorted within their group.
    inf->ponDatos({QStringLiteral("cert"), QStringLiteral("emp"), QStringLiteral("nif"), QStringLiteral("linea"), QStringLiteral("concepto")},
                  {{QStringLiteral("10|A|"), 10, QStringLiteral("A"), 1, QStringLiteral("diez-a")},
                   {QStringLiteral("2|B|"), 2, QStringLiteral("B"), 2, QStringLiteral("dos-b-2")},
                   {QStringLiteral("1|C|"), 1, QStringLiteral("C"), 1, QStringLiteral("uno-c")},
                   {QStringLiteral("2|B|"), 2, QStringLiteral("B"), 1, QStringLiteral("dos-b-1")}});
    const QString h = inf->html();
    QList<qsizetype> posiciones;
    for (const char *t : {"Certificado 1|C|", "uno-c", "Certificado 2|B|", "dos-b-1", "dos-b-2", "Certificado 10|A|", "diez-a"}) {
        posiciones << h.indexOf(QString::fromLatin1(t));
        // indexOf gives -1 for a text that is absent. Without this check, a list made up of -1
        // would pass as sorted.
        EXPECT_GE(posiciones.last(), 0) << t;
    }
    EXPECT_TRUE(std::is_sorted(posiciones.cbegin(), posiciones.cend())) << h.toStdString();
}

// A page wider than the view opens at its left edge (the first column in sight), on
// opening, on the next page and after a resize; a page that fits stays centred.
TEST(VisorListados, LaPaginaAnchaSeVeDesdeSuBordeIzquierdo)
{
    QTemporaryDir d;
    // The group opens a page whenever g changes, so two rows are enough for two landscape pages.
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "T", "orientacion": "horizontal", "grupo": {"campo": "g", "pagina": "'S'"},
                "columnas": [{"titulo": "Nombre", "campo": "nombre", "ancho": 40}, {"titulo": "Importe", "campo": "imp"}]})");
    FrmLisCrN v;
    v.Crp = Informe::abre(d.filePath(QStringLiteral("t.json")));
    v.Crp->ponDatos({QStringLiteral("g"), QStringLiteral("nombre"), QStringLiteral("imp")},
                    {{1, QStringLiteral("Alfa"), 1.0}, {2, QStringLiteral("Beta"), 2.0}});
    v.resize(700, 600);
    // The report and its rows must be in place before this call, which loads them into the viewer.
    v.Imprime();
    v.show();
    // Layout and scrolling are completed through queued events, so these have to run before any
    // position is read.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(v.NumPaginas(), 2);
    // QPrintPreviewWidget draws its pages in an inner graphics view that it does not expose, so
    // the view is found by type among its children.
    auto *vista = v.Crviewer11->findChild<QGraphicsView *>();
    ASSERT_TRUE(vista && vista->scene());
    // The scene returns its items in stacking order, not page order. Pages lie one below another,
    // so sorting by top edge makes item pagina - 1 the page asked for.
    auto hoja = [&](int pagina) {
        QList<QGraphicsItem *> hojas = vista->scene()->items();
        std::sort(hojas.begin(), hojas.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
            return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
        });
        return hojas.at(pagina - 1)->sceneBoundingRect();
    };
    // The visible area in scene coordinates, so that it can be compared with a page's rectangle.
    auto visto = [&] { return vista->mapToScene(vista->viewport()->rect()).boundingRect(); };
    // Without a page wider than the view, the left edge would be in sight anyway and the checks
    // below would prove nothing.
    ASSERT_GT(hoja(1).width(), visto().width());   // the page does not fit across at 100 %
    auto izquierda = [&](int pagina) {
        const QRectF h = hoja(pagina), w = visto();
        // The page's left and top edges must both lie inside the visible area; one unit of slack
        // is allowed at the top.
        return w.left() <= h.left() && h.left() < w.right() && w.top() <= h.top() + 1 && h.top() < w.bottom();
    };
    EXPECT_TRUE(izquierda(1));
    v.BtnSiguiente->trigger();
    QApplication::processEvents();
    EXPECT_EQ(v.PaginaActual(), 2);
    EXPECT_TRUE(izquierda(2));
    // A resize lays the preview out again, which must neither move the view off the left edge nor
    // change the page.
    v.resize(760, 640);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(izquierda(2));

    Q_EMIT v.Cmbpor->textActivated(QStringLiteral("50%"));
    v.BtnPrimera->trigger();
    QApplication::processEvents();
    // At 50 % the page has to fit across, as the centring checked next applies to a page narrower
    // than the view.
    ASSERT_LT(hoja(1).width(), visto().width());
    // Centres may differ by up to one hundredth of the page's width, which leaves room for
    // scrolling in whole pixels.
    EXPECT_NEAR(visto().center().x(), hoja(1).center().x(), hoja(1).width() / 100);
}

// The viewer opens inside the screen's available area, whatever its own size.
TEST(VisorListados, SeAbreDentroDeLaPantalla)
{
    QTemporaryDir d;
    escribe(d.filePath(QStringLiteral("t.json")),
            R"({"titulo": "T", "orientacion": "horizontal", "columnas": [{"titulo": "Nombre", "campo": "nombre"}]})");
    // A QPointer becomes null if the window is destroyed, where a plain pointer would dangle.
    // After closing, the window is asked for again through Ventana().
    QPointer<FrmLisCrN> v = FrmLisCrN::Ventana();
    v->Crp = Informe::abre(d.filePath(QStringLiteral("t.json")));
    v->Crp->ponDatos({QStringLiteral("nombre")}, {{QStringLiteral("Alfa")}});
    const QRect libre = QGuiApplication::primaryScreen()->availableGeometry();
    // 100 pixels more than the free area in each direction, so Muestra has to shrink the window.
    // The check uses the frame, which includes the title bar and borders.
    v->resize(libre.size() + QSize(100, 100));
    v->Imprime();
    v->Muestra();
    QApplication::processEvents();
    EXPECT_TRUE(libre.contains(v->frameGeometry())) << v->frameGeometry().width() << "x" << v->frameGeometry().height();
    v->close();
    QApplication::processEvents();

    // A landscape page wider than the window: the window takes the width the page
    // needs, here the whole width of the screen.
    v = FrmLisCrN::Ventana();
    v->Crp = Informe::abre(d.filePath(QStringLiteral("t.json")));
    v->Crp->ponDatos({QStringLiteral("nombre")}, {{QStringLiteral("Alfa")}});
    // Half the screen each way. Muestra must widen the window until its frame fills the available
    // width and leave the height alone.
    v->resize(libre.width() / 2, libre.height() / 2);
    v->Imprime();
    v->Muestra();
    QApplication::processEvents();
    EXPECT_TRUE(libre.contains(v->frameGeometry()));
    EXPECT_EQ(v->frameGeometry().width(), libre.width());
    EXPECT_EQ(v->height(), libre.height() / 2);
    v->close();
    QApplication::processEvents();
}

// The export dialogs open in the family folder, wherever its root is set.
TEST(VisorListados, ExportaDesdeLaCarpetaDeLaFamilia)
{
    QTemporaryDir raiz, d;
    // The family folder is created under the temporary root before Rutas is pointed at it.
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("qvintow")));
    Rutas::EstableceRaiz(raiz.path());
    escribe(d.filePath(QStringLiteral("t.json")), R"({"titulo": "T", "columnas": [{"titulo": "C", "campo": "c"}]})");
    FrmLisCrN v;
    v.Crp = Informe::abre(d.filePath(QStringLiteral("t.json")));
    v.Crp->ponDatos({QStringLiteral("c")}, {{QStringLiteral("x")}});
    QStringList carpetas;
    // Notes the folder the dialog would open in and returns no path, which counts as cancelling,
    // so neither export writes a file.
    FrmLisCrN::EstableceDialogoGuardar([&](QWidget *, const QString &, const QString &carpeta) {
        carpetas << carpeta;
        return QString();
    });
    v.BtnPdf->trigger();
    v.BtnWord->trigger();
    // The hook refers to the local list and has to go before the test ends; the root is put back
    // for the same reason, as its folder is temporary.
    FrmLisCrN::EstableceDialogoGuardar(nullptr);
    Rutas::EstableceRaiz(QString());
    // One entry for the PDF button and one for the Word button, both with the same folder.
    EXPECT_EQ(carpetas, QStringList(2, QDir(raiz.path()).filePath(QStringLiteral("qvintow"))));
}



// The calls of reporting/micristal.h go through the installed engine, with the
// caller's arguments; without one they say so and print nothing.
TEST(MotorInformes, LasLlamadasVanAlMotorInstalado)
{
    // An engine that prints nothing and writes down what it receives. Its first method returns
    // true and the second false, so the results checked below show that the engine's answer gets
    // back to the caller.
    struct Anotador : MICristal::Motor {
        QStringList llamadas;
        bool Imprime(const QString &conn, const QString &plantilla, bool vistaPrevia, const QString &orden, int pagina,
                     const QString &impresora, const QString &pdf) override
        {
            llamadas << QStringList{conn, plantilla, vistaPrevia ? "P" : "I", orden, QString::number(pagina), impresora, pdf}
                            .join(QLatin1Char('|'));
            return true;
        }
        bool Imprime(const Recordset &, const QString &plantilla, bool vistaPrevia, const QString &, int,
                     const QString &) override
        {
            llamadas << QStringLiteral("filas|%1|%2").arg(plantilla, vistaPrevia ? "P" : "I");
            return false;
        }
        void ExportaPdf(const Recordset &, const QString &plantilla, const QString &archivoPdf) override
        {
            llamadas << QStringLiteral("pdf %1|%2").arg(plantilla, archivoPdf);
        }
    } motor;
    Guion g;
    // Only the address of a local object is handed over, so another engine must be set before this
    // test ends.
    MICristal::EstableceMotor(&motor);
    Recordset filas;
    EXPECT_TRUE(MICristal::ImprimeInforme(QString(), QStringLiteral("modelos"), QStringLiteral("LRelBases.rpt"), false,
                                          QStringLiteral("nif"), 2, QStringLiteral("d,impresora,p")));
    EXPECT_FALSE(MICristal::ImprimeInforme(filas, QStringLiteral("LPagFrac13.rpt"), true));
    EXPECT_TRUE(MICristal::ExportaInformePdf(QString(), QStringLiteral("modelos"), QStringLiteral("LRelBases.rpt"),
                                             QString(), 0, QString(), QStringLiteral("/tmp/a.pdf")));
    MICristal::ExportaFilasPdf(filas, QStringLiteral("Carta347.rpt"), QStringLiteral("/tmp/b.pdf"));
    // No file named: said, and the engine is not asked.
    EXPECT_FALSE(MICristal::ExportaInformePdf(QString(), QStringLiteral("modelos"), QStringLiteral("LRelBases.rpt"),
                                              QString(), 0, QString(), QStringLiteral(" ")));
    // Four lines for five calls, as the blank file name stopped the last one. Exporting to PDF
    // uses the same method as printing: no preview, page 0 and the path in the last field.
    EXPECT_EQ(motor.llamadas, (QStringList{QStringLiteral("modelos|LRelBases.rpt|I|nif|2|d,impresora,p|"),
                                           QStringLiteral("filas|LPagFrac13.rpt|P"),
                                           QStringLiteral("modelos|LRelBases.rpt|I||0||/tmp/a.pdf"),
                                           QStringLiteral("pdf Carta347.rpt|/tmp/b.pdf")}));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se ha indicado el fichero Pdf")});

    MICristal::EstableceMotor(nullptr);
    g.limpia();
    // With no engine, a call that returns bool shows the message and gives false. ExportaFilasPdf
    // returns nothing, so it has to throw for the caller to learn of the failure.
    EXPECT_FALSE(MICristal::ImprimeInforme(filas, QStringLiteral("LPagFrac13.rpt"), true));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral(
                              "No está instalado el motor de informes: no se puede sacar el informe LPagFrac13.rpt.")});
    EXPECT_THROW(MICristal::ExportaFilasPdf(filas, QStringLiteral("Carta347.rpt"), QStringLiteral("/tmp/b.pdf")),
                 ErrorInforme);
    // Puts the real engine back for the tests that run after this one.
    MICristal::InstalaMotor();
}

}
