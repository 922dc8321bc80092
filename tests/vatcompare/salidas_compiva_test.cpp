// What the VAT comparison hands on: the report's column texts and its PDF, the
// spreadsheet written and read back, and the window as the user sees it.

#include "vatcompare/entorno_compiva.h"

#include "reporting/listasinforme.h"
#include "reporting/informe.h"
#include "reporting/micristal.h"
#include "bridge/muestra.h"
#include "ui/acciones_principal.h"
#include "ui/reports/frmliscrn.h"
#include "ui/win/ventanas.h"
#include "vatcompare/exporta_compiva.h"
#include "vatcompare/win/frmcompiva.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <xlsxwriter.h>

namespace {

using namespace CompIva;

// Runs a program and returns what it wrote to standard output, waiting up to 60 seconds. The exit
// code and the error output are not looked at: a program that cannot start gives an empty text,
// which then shows up as a failed comparison in the calling test.
QString salida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// A part of the workbook's zip.
QString parte(const QString &xlsx, const QString &nombre)
{
    // With -p unzip sends the bare content of the part to standard output, with no file names or
    // messages mixed in and nothing extracted to disk.
    return salida(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, nombre});
}
// The cells of a text, as the report cuts them.
QStringList celdas(const QString &t)
{
    // The piece after a closing bar is not a cell, so one empty piece is dropped from the end:
    // "a|b|" splits into three and gives two cells. Only one is dropped, so "a||" still gives "a"
    // and an empty cell, and empty rows at the end keep their place in the count.
    QStringList c = t.split(QLatin1Char('|'));
    if (!c.isEmpty() && c.last().isEmpty())
        c.removeLast();
    return c;
}

// The Guion that lets the desktop "open" the saved workbook.
class GuionAbre : public Guion {
public:
    // Keeps the path and answers that the document was opened, so no desktop program starts and
    // the tests can check what was opened, how many times, or that nothing was.
    bool abreDocumento(const QString &ruta) override
    {
        abiertos << ruta;
        return true;
    }
    QStringList abiertos;
};

// A plain TEST without the database fixture: Carga is not called, so the shape of the texts is
// checked once and not for each engine.
TEST(InformeCompIva, LasColumnasCasanConLosRotulosDeLaPlantilla)
{
    // Nothing loaded: every cell empty, the group marks still there.
    ComparacionIva c;
    c.Emp = 5;
    c.NomEmp = QStringLiteral("ALFA");
    c.Tri = 1;
    c.Mensu303 = QStringLiteral("T");
    const QStringList t = c.TextosInforme();
    ASSERT_EQ(t.size(), 12);
    auto inf = Informe::abre(MICristal::RutaPlantilla(QStringLiteral("LCompIva3032018.rpt")));
    const QStringList rotDev = celdas(inf->evalua(QStringLiteral("{@RotDev}")).toString());
    const QStringList tipoDed = celdas(inf->evalua(QStringLiteral("{@TipoDed}")).toString());
    // Texts 0 to 5 belong to the accrued page and 6 to 11 to the deductible one. Each amount
    // column must have as many cells as its label column, because a cell more or less would put
    // the amounts beside the wrong labels.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(celdas(t.at(k)).size(), rotDev.size()) << k;
        EXPECT_EQ(celdas(t.at(6 + k)).size(), tipoDed.size()) << k;
        EXPECT_EQ(t.at(k).count(QLatin1Char('|')), 92) << k;
        EXPECT_EQ(t.at(6 + k).count(QLatin1Char('|')), 126) << k;
    }
    // Rows 0-34 with eight empty lines, then the first total between empty cells.
    EXPECT_EQ(rotDev.at(0), QStringLiteral("Régimen Ordinario"));
    // The 35 rows and the 8 empty lines fill cells 0 to 42, cell 43 is the empty one before the
    // total, and the total falls in cell 44.
    EXPECT_EQ(rotDev.at(44), QStringLiteral("Total bases y cuotas"));
    // The base-only rows: an empty cell, then the row; the last group after one more.
    EXPECT_EQ(rotDev.at(77), QStringLiteral("Entregas intracomunitarias de bienes (E)"));
    EXPECT_EQ(rotDev.at(89), QStringLiteral("Entregas de bienes y servicios que hubieran resultado devengadas art75"));
    // The last rectification group is followed by the two rectification totals.
    const QStringList rotDed = celdas(inf->evalua(QStringLiteral("{@RotDed}")).toString());
    EXPECT_EQ(rotDed.at(117), QStringLiteral("Cuotas deducibles tipos no vigentes"));
    EXPECT_EQ(rotDed.at(120), QStringLiteral("Total Rectificaciones (4, 10, 21%)"));
    EXPECT_EQ(tipoDed.at(0), QStringLiteral("4%"));

    // The fourteen named texts; a second report starts from empty lists.
    Mmain::Informes().anadeFormula(QStringLiteral("Otra"), QStringLiteral("x"));
    c.PreparaInforme();
    c.PreparaInforme();
    const ListasInforme &l = Mmain::Informes();
    // The named texts start at index 1 of ParamFormulas. Ten go there, 1 to 10, which is why 11
    // must be empty, and four go to FormulasInforme: the company, the period and the twelve
    // columns make fourteen.
    EXPECT_EQ(l.ParamFormulas[1].nombre, QStringLiteral("NomEmp"));
    EXPECT_EQ(l.ParamFormulas[1].valor.aTexto(), QStringLiteral("5 - ALFA"));
    EXPECT_EQ(l.ParamFormulas[2].valor.aTexto(), QStringLiteral("Periodo del 01/01/2021 al 31/03/2021"));
    EXPECT_EQ(l.ParamFormulas[10].nombre, QStringLiteral("ResCuoD"));
    EXPECT_EQ(l.ParamFormulas[11].nombre, QString());
    EXPECT_EQ(l.FormulasInforme, (QStringList{QStringLiteral("ModBD"), QStringLiteral("ModCD"), QStringLiteral("DifBD"),
                                              QStringLiteral("DifCD")}));
    // The last of the four formula values is the last column text, so names and values must be
    // added in the same order.
    EXPECT_EQ(l.ValoresFormulas.at(3).aTexto(), t.at(11));
}

class SalidasCompIva : public EntornoCompIva {
protected:
    // Leaves exactly one known difference between books and returns. The order matters: both
    // quarters are saved from the sample journal first, and the sale is entered afterwards.
    // Entered before the second genera, it would be part of the saved return and the difference
    // boxes would be empty.
    void prepara()
    {
        empieza(QStringLiteral("O"));
        OpcionesMuestra o;
        o.empresas = 1;
        o.anyo = 2021;
        Muestra::Construye(servidor(), o);
        genera(1, 1, QStringLiteral("T"));
        genera(1, 2, QStringLiteral("T"));
        // The date falls in the second quarter, whose return is already saved. The quota is 21% of
        // 1234.56, that is 259.2576, rounded to 259.26.
        linea(Mmain::ConexionApp(1), QStringLiteral("477"), 1, 21, 1234.56, 259.26, QDate(2021, 5, 10));
    }
};

TEST_P(SalidasCompIva, ElInformeSaleEnPdf)
{
    prepara();
    Guion g;
    ComparacionIva c = compara(1, 2, QStringLiteral("T"));
    // The print call below receives the template and the PDF path but not the comparison, so the
    // texts must already be in the shared report lists.
    c.PreparaInforme();
    const QString pdf = QDir(e->raiz()).filePath(QStringLiteral("compiva.pdf"));
    ASSERT_TRUE(MICristal::ImprimeInforme(QString(), Mmain::Valores().ConnModelos,
                                          QStringLiteral("LCompIva3032018.rpt"), false, QString(), 0, QString(), pdf))
        << g.textos().join(QLatin1Char('\n')).toStdString();
    // The final "-" makes pdftotext write to standard output, and -layout keeps the words of a
    // printed line together so that whole captions can be searched. The period runs from January
    // even though quarter 2 was asked for.
    const QString texto = salida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString &s : {QStringLiteral("Empresa: 1 - EMPRESA DE PRUEBA"),
                             QStringLiteral("Periodo del 01/01/2021 al 30/06/2021"), QStringLiteral("Régimen Ordinario"),
                             QStringLiteral("Total bases y cuotas + Recargo equivalencia"),
                             QStringLiteral("Iva deducible"), QStringLiteral("Cuotas deducibles tipos no vigentes"),
                             f(1234.56), f(259.26)})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString();
    // With KARDO_CAPTURAS set to a folder, the result is also kept there to be looked at; no
    // expectation depends on it. QFile::copy does not overwrite, so an earlier capture has to be
    // removed first.
    if (qEnvironmentVariableIsSet("KARDO_CAPTURAS"))
        QFile::copy(pdf, qEnvironmentVariable("KARDO_CAPTURAS") + QStringLiteral("/compiva.pdf"));
}

TEST_P(SalidasCompIva, LaHojaDeCalculoSeLeeDeVuelta)
{
    prepara();
    GuionAbre g;
    const ComparacionIva c = compara(1, 2, QStringLiteral("T"));
    // A previous workbook, read-only, is replaced.
    const QString base = QDir(e->familia()).filePath(QStringLiteral("Comprobacion_Modelo_2021.xlsx"));
    // The old file has the name the export wants. The export must return that same path, and not
    // fall back to a numbered name as it does when a folder is in the way.
    QFile viejo(base);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("viejo");
    viejo.close();
    viejo.setPermissions(QFile::ReadOwner);
    const QString ruta = ExportaCompIva::ExportaComprobacion(c);
    ASSERT_EQ(ruta, base) << g.textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.abiertos, QStringList{base});

    if (qEnvironmentVariableIsSet("KARDO_CAPTURAS"))
        QFile::copy(ruta, qEnvironmentVariable("KARDO_CAPTURAS") + QStringLiteral("/compiva.xlsx"));
    const QString libro = parte(ruta, QStringLiteral("xl/workbook.xml"));
    // indexOf gives -1 for a missing sheet, so this one condition proves that both sheets exist
    // and that the accrued one comes first.
    const qsizetype dev = libro.indexOf(QStringLiteral("name=\"Iva Devengado\""));
    const qsizetype ded = libro.indexOf(QStringLiteral("name=\"Iva Deducible\""));
    EXPECT_TRUE(dev > 0 && ded > dev) << libro.toStdString();
    const QString hoja1 = parte(ruta, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString cadenas = parte(ruta, QStringLiteral("xl/sharedStrings.xml"));
    const QString estilos = parte(ruta, QStringLiteral("xl/styles.xml"));
    // The value of a cell: its number, or its shared string.
    const auto valor = [&](const QString &hoja, const QString &ref) -> QString {
        // The quote right after the reference keeps I5 from matching I51. A cell that only has a
        // format has no value element, so it does not match and counts as empty; a formula before
        // the value is skipped.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v>").arg(ref));
        const QRegularExpressionMatch m = re.match(hoja);
        if (!m.hasMatch())
            return QStringLiteral("(vacía)");
        if (!m.captured(1).contains(QStringLiteral("t=\"s\"")))
            return m.captured(2);
        // A cell marked t="s" holds the position of its text in the shared string part, counted
        // from 0: a value of 3 is the fourth entry. The dot must match line breaks because some
        // captions contain them, and the inner tags are removed to leave the text alone.
        QRegularExpression si(QStringLiteral("<si>(.*?)</si>"), QRegularExpression::DotMatchesEverythingOption);
        auto it = si.globalMatch(cadenas);
        for (int i = 0; it.hasNext(); ++i) {
            const QRegularExpressionMatch s = it.next();
            if (i == m.captured(2).toInt())
                return s.captured(1).remove(QRegularExpression(QStringLiteral("<[^>]+>")));
        }
        return QString();
    };
    EXPECT_EQ(valor(hoja1, QStringLiteral("A1")), QStringLiteral("Empresa: 1 - EMPRESA DE PRUEBA"));
    EXPECT_EQ(valor(hoja1, QStringLiteral("I1")), QStringLiteral("LISTADO DE COMPROBACIÓN "));
    EXPECT_EQ(valor(hoja1, QStringLiteral("A2")), QStringLiteral("Periodo del 01/01/2021 al 30/06/2021"));
    EXPECT_EQ(valor(hoja1, QStringLiteral("A4")), QStringLiteral("Iva Devengado"));
    EXPECT_EQ(valor(hoja1, QStringLiteral("F5")), QStringLiteral("Sumatorio modelos"));
    EXPECT_EQ(valor(hoja1, QStringLiteral("B9")), QStringLiteral("21%"));
    // Row 2 (21 %) at sheet row 9: books, returns, difference of the sale entered late.
    EXPECT_DOUBLE_EQ(valor(hoja1, QStringLiteral("C9")).toDouble(), Lee(c.Fila(0, 2).texto[LibrosBase]));
    EXPECT_DOUBLE_EQ(valor(hoja1, QStringLiteral("F9")).toDouble(), Lee(c.Fila(0, 2).texto[ModelosBase]));
    EXPECT_DOUBLE_EQ(valor(hoja1, QStringLiteral("I9")).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(valor(hoja1, QStringLiteral("J9")).toDouble(), 259.26);
    EXPECT_EQ(valor(hoja1, QStringLiteral("I8")), QStringLiteral("(vacía)"));   // no zero is written
    // Total 0 at row 51, its caption in A51; the base-only rows every second row from 84.
    EXPECT_EQ(valor(hoja1, QStringLiteral("A51")), QStringLiteral("Total bases y cuotas"));
    EXPECT_DOUBLE_EQ(valor(hoja1, QStringLiteral("I51")).toDouble(), 1234.56);
    EXPECT_EQ(valor(hoja1, QStringLiteral("A84")), QStringLiteral("Entregas intracomunitarias de bienes (E)"));
    EXPECT_EQ(valor(hoja1, QStringLiteral("B84")), QStringLiteral("(vacía)"));
    for (const QString &m : {QStringLiteral("A1:H1"), QStringLiteral("I1:L1"), QStringLiteral("I5:J5"),
                             QStringLiteral("A96:A98"), QStringLiteral("A28:A32")})
        EXPECT_TRUE(hoja1.contains(QStringLiteral("<mergeCell ref=\"%1\"/>").arg(m))) << m.toStdString();
    // The same caption as cell 89 of the report, broken into three lines to fill the three merged
    // rows A96 to A98.
    EXPECT_EQ(valor(hoja1, QStringLiteral("A96")), QStringLiteral("Entregas de bienes y \nservicios que hubieran \nresultado devengadas art75"));
    // The number format, and the difference columns in dark red (the first accrued total differs).
    EXPECT_TRUE(estilos.contains(QStringLiteral("formatCode=\"#,##0.00\""))) << estilos.toStdString();
    // 80 in hexadecimal is 128, so this is the same red, 128, 0, 0, that the window gives its
    // difference boxes. The check shows that the colour is among the workbook's styles, not which
    // cells use it.
    EXPECT_TRUE(estilos.contains(QStringLiteral("FF800000")));
    // The accrued sheet formats whole rows; the deductible sheet's box rows only their amount cells.
    const QString hoja2 = parte(ruta, QStringLiteral("xl/worksheets/sheet2.xml"));
    const QRegularExpression fila9(QStringLiteral("<row r=\"9\"[^>]*>"));
    EXPECT_TRUE(fila9.match(hoja1).captured(0).contains(QStringLiteral("customFormat=\"1\"")));
    EXPECT_FALSE(fila9.match(hoja2).captured(0).contains(QStringLiteral("customFormat")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<row r=\"19\"[^>]*customFormat=\"1\"")).match(hoja2).hasMatch());
    EXPECT_EQ(valor(hoja2, QStringLiteral("A4")), QStringLiteral("Iva Deducible"));
    EXPECT_EQ(valor(hoja2, QStringLiteral("A124")), QStringLiteral("Cuotas deducibles tipos no vigentes"));
    EXPECT_EQ(valor(hoja2, QStringLiteral("A67")), QStringLiteral("Rectificación de deducciones"));
    EXPECT_EQ(valor(hoja2, QStringLiteral("B130")), QStringLiteral("21%"));
}

TEST_P(SalidasCompIva, ElLibroQueNoSePuedeGuardarSeDice)
{
    empieza(QStringLiteral("O"));
    diario(2);
    GuionAbre g;
    const ComparacionIva c = compara(2, 1, QStringLiteral("T"));
    // A name taken by a folder: the base name followed by 1.
    const QString carpeta = ExportaCompIva::Carpeta();
    // The smallest workbook the library will write, one sheet with a default name. workbook_close
    // creates the file and returns the library's error code, 0 when it was saved.
    const auto minimo = [](const QString &ruta) {
        lxw_workbook *wb = workbook_new(QFile::encodeName(ruta).constData());
        workbook_add_worksheet(wb, nullptr);
        return int(workbook_close(wb));
    };
    // A folder with the file's name cannot be replaced by a workbook, unlike the read-only file of
    // the previous test.
    QDir(carpeta).mkpath(QStringLiteral("Libro.xlsx"));
    EXPECT_EQ(ExportaCompIva::GuardaLibro(carpeta, QStringLiteral("Libro"), minimo), QStringLiteral("Libro1"));
    EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(QStringLiteral("Libro1.xlsx"))));
    // At most the base name and the base name followed by 1 to 255.
    for (int n = 1; n <= 255; ++n)
        QDir(carpeta).mkpath(QStringLiteral("Libro%1.xlsx").arg(n));
    // Libro1.xlsx is the workbook just saved, so mkpath could not make a folder of it in the loop.
    // It is removed and made a folder here; otherwise that name would not be blocked like the
    // rest.
    QFile::remove(QDir(carpeta).filePath(QStringLiteral("Libro1.xlsx")));
    QDir(carpeta).mkpath(QStringLiteral("Libro1.xlsx"));
    EXPECT_EQ(ExportaCompIva::GuardaLibro(carpeta, QStringLiteral("Libro"), minimo), QString());
    // Libro256.xlsx was left free on purpose: its absence proves that the search stops at 255 and
    // does not go on to the next free name.
    EXPECT_FALSE(QFile::exists(QDir(carpeta).filePath(QStringLiteral("Libro256.xlsx"))));
    // A family folder that cannot hold files: said, and nothing opened.
    QDir(carpeta).removeRecursively();
    // A plain file takes the folder's path, so nothing can be created beneath it whatever the
    // permissions of the user running the tests.
    QFile bloqueo(carpeta);
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    EXPECT_EQ(ExportaCompIva::ExportaComprobacion(c), QString());
    EXPECT_TRUE(g.contiene(QStringLiteral("No se ha podido guardar la hoja de cálculo Comprobacion_Modelo_2021.xlsx")));
    EXPECT_TRUE(g.abiertos.isEmpty());
    QFile::remove(carpeta);
}

TEST_P(SalidasCompIva, LaVentanaMuestraLasDosPaginas)
{
    prepara();
    GuionAbre g;
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCompIva"),
                               {{QStringLiteral("Emp"), 1}, {QStringLiteral("Tri"), 2},
                                {QStringLiteral("Mensu303"), QStringLiteral("T")},
                                {QStringLiteral("NomEmp"), QStringLiteral("EMPRESA DE PRUEBA")}});
    FrmCompIva *w = nullptr;
    // The window is looked for among the top-level widgets, which also include hidden ones, so
    // only a visible one is accepted.
    for (QWidget *x : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<FrmCompIva *>(x); f && f->isVisible())
            w = f;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comprobación modelo"));
    EXPECT_EQ(w->LblPeriodo->text(), QStringLiteral("Del 01/01/2021 al 30/06/2021"));
    EXPECT_EQ(w->SSTab->tabText(0), QStringLiteral("Iva d&evengado"));
    // Caja takes page, column and row, while Fila takes page and row and then indexes the column:
    // Caja(0, DifBase, 2) shows Fila(0, 2).texto[DifBase].
    EXPECT_EQ(w->Caja(0, DifBase, 2)->text(), f(1234.56));
    EXPECT_TRUE(w->Caja(0, DifBase, 2)->styleSheet().contains(QStringLiteral("128, 0, 0")));
    EXPECT_EQ(w->CajaTotal(0, DifCuota, 1)->text(), f(259.26));
    EXPECT_EQ(w->Caja(0, DifBase, 1)->text(), QString());
    EXPECT_EQ(w->Caja(0, LibrosBase, 2)->text(), w->Comparacion().Fila(0, 2).texto[LibrosBase]);
    // A click on a page previews the report; the toolbar's Exportar writes the workbook.
    QWidget *pagina = w->Pict[1]->widget();
    // Only the release is sent, straight to the widget inside the scroll area, so the page need
    // not be the current tab.
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pagina, &clic);
    EXPECT_TRUE(FrmLisCrN::Ventana()->isVisible());
    EXPECT_TRUE(FrmLisCrN::Ventana()->Crp != nullptr);
    // The preview is reached through a static call and not owned by this test, so it is closed
    // here rather than left open for the next engine's run.
    FrmLisCrN::Ventana()->close();
    ASSERT_EQ(w->Tool->actions().size(), 1);
    EXPECT_EQ(w->Tool->actions().at(0)->text(), QStringLiteral("Exportar"));
    // trigger runs the export before returning, so the file can be checked on the next line.
    w->Tool->actions().at(0)->trigger();
    EXPECT_TRUE(QFile::exists(QDir(e->familia()).filePath(QStringLiteral("Comprobacion_Modelo_2021.xlsx"))));
    w->resize(1000, 640);
    // The new size has to be laid out before the images are taken and before the scroll bar's
    // maximum is read.
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("KARDO_CAPTURAS")) {
        const QString d = qEnvironmentVariable("KARDO_CAPTURAS");
        w->grab().save(d + QStringLiteral("/compiva_p0.png"));
        w->Pict[0]->verticalScrollBar()->setValue(w->Pict[0]->verticalScrollBar()->maximum());
        QApplication::processEvents();
        w->grab().save(d + QStringLiteral("/compiva_p0_fin.png"));
        w->SSTab->setCurrentIndex(1);
        QApplication::processEvents();
        w->grab().save(d + QStringLiteral("/compiva_p1.png"));
    }
    // Esc closes it.
    QPointer<FrmCompIva> vivo(w);
    QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w, &esc);
    QApplication::processEvents();
    // processEvents does not deliver deletions put off with deleteLater here, so they are sent
    // explicitly. The check below accepts a window either deleted or just hidden, and tests for
    // null first so that a deleted one is never touched.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

// Runs every SalidasCompIva test once for each database engine that motores() returns, with
// NombreMotor giving the name shown for each.
INSTANTIATE_TEST_SUITE_P(Motores, SalidasCompIva, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
