// The certificates window offscreen: what it covers opened from an editor or from
// the main menu, the run dialog it proposes, the marks (toggle, menu) and the
// deletion of the marked within its companies, and the PDF export of 190. Both
// engines.

#include "common/entorno_comun.h"
#include "common/documentos_prueba.h"
#include "common/win/frmrgen.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/recordset.h"
#include "models/comun/win/frmcertifi.h"
#include "models/comun/win/frmrliscer.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the external pdftotext tool, with "-" as its output file so that the text comes back on
// standard output. The tool must be on the PATH. If it cannot start or runs past 30 seconds, the
// expectation fails and the test goes on with whatever text was read, so look at that failure
// before any later "sin" message.
QString pdfATexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // EXPECT rather than ASSERT: googletest's ASSERT macros return without a value, which does not
    // compile in a function that returns a QString.
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The three NIFs are in ascending text order, and cert() builds the perceptor's name from the
// first digit ("GARCIA 1", "GARCIA 2"), so ordering by name or by NIF gives the same rows. The
// expected lists and the row numbers used below depend on that.
const QString A = QStringLiteral("11111111H");
const QString B = QStringLiteral("22222222J");
const QString C = QStringLiteral("33333333P");

// Shared fixture: cert() writes rows straight into cerret, abre() opens the window, grid() reads
// what the window shows and marcas() what the table holds. Tests compare the last two because a
// mark can be right in one and wrong in the other.
class VentanaCertificados : public EntornoComun {
protected:
    void SetUp() override
    {
        // The base environment has to exist before the application is started and the windows are
        // installed. The "C" passed here is the same apli that cert() writes in its rows.
        EntornoComun::SetUp();
        arranca(QStringLiteral("C"));
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        // Windows go before the base environment is taken down. A failed ASSERT leaves a test
        // before its own close(), so a window may still be open at this point.
        CierraVentanas();
        EntornoComun::TearDown();
    }
    // A certificate row; a null mark is written as no value.
    void cert(int emp, const QString &modelo, const QString &nif, const QString &marca = QStringLiteral(" "),
              const QString &matri = QString(), const QString &reg = QStringLiteral("G"))
    {
        // The year, apli and list state are fixed; the rest comes from the arguments. empnif takes
        // the last digit of the company, so 7 gives B00000007 and 8 gives B00000008, which is how
        // the export test tells the companies apart in the PDF text. Companies 7 and 17 would
        // share one, so keep test companies distinct in their last digit.
        QVariantMap f{{QStringLiteral("emp"), emp},
                      {QStringLiteral("ano"), 2021},
                      {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("modelo"), modelo},
                      {QStringLiteral("reg"), reg},
                      {QStringLiteral("matri"), matri},
                      {QStringLiteral("pernif"), nif},
                      {QStringLiteral("pernom"), QStringLiteral("GARCIA ") + nif.left(1)},
                      {QStringLiteral("empnif"), QStringLiteral("B0000000%1").arg(emp % 10)},
                      {QStringLiteral("empnom"), QStringLiteral("EMPRESA %1").arg(emp)},
                      {QStringLiteral("list"), QStringLiteral("G")}};
        // Only a null QString leaves the field out of the insert. An empty but non-null string is
        // still written, so the two cases can be tested separately.
        if (!marca.isNull())
            f.insert(QStringLiteral("marca"), marca);
        inserta(QStringLiteral("cerret"), f);
    }
    // The window as the editors and the main menu open it.
    FrmCertifi *abre(const QString &modelo, bool desdeEmp, int emp)
    {
        // The window is opened by action name with a parameter map and not by its constructor, so
        // the parameter names Modelo, DesdeEmp and Emp are part of what is being tested.
        AccionesPrincipal::Ejecuta(QStringLiteral("FrmCertifi"), {{QStringLiteral("Modelo"), modelo},
                                                                  {QStringLiteral("DesdeEmp"), desdeEmp},
                                                                  {QStringLiteral("Emp"), emp}});
        FrmCertifi *w = nullptr;
        // The action's result is not used; the window is looked up among the loaded ones. With
        // several open the last match wins, so tests close a window and drain the events before
        // opening the next. With none the result is null, hence the ASSERT_TRUE(w) after the
        // calls.
        for (QWidget *v : Ventanas::Cargadas())
            if (auto *c = qobject_cast<FrmCertifi *>(v))
                w = c;
        return w;
    }
    // Each row of the grid as "emp nif mark".
    static QStringList grid(FrmCertifi *w)
    {
        QStringList r;
        // Reads the record values and not the displayed text, because the mark column shows a
        // picture and its display text is empty. Columns 0, 4 and 6 are the company code, the
        // perceptor's NIF and the mark.
        const ModeloRecordset *m = w->GMod->modelo();
        const Recordset &rs = m->recordset();
        for (int f = 0; f < m->rowCount(); ++f) {
            // With a filter typed, visible row f is not record f, so filaOrigen() translates it
            // first. Using f directly would report the wrong records in the filter test.
            const QVector<QVariant> &fila = rs.filas().at(m->filaOrigen(f));
            // The mark is trimmed, so an unmarked row keeps a trailing space: "7 11111111H "
            // against "7 11111111H X". Expected lists must include that space.
            r << QStringLiteral("%1 %2 %3").arg(fila.value(0).toString(), fila.value(4).toString(),
                                                fila.value(6).toString().trimmed());
        }
        return r;
    }
    // Every certificate as "model emp nif matri:mark" (mark "-" when it has none),
    // in text order whatever the engine's collation.
    QStringList marcas()
    {
        Recordset rs;
        // Reads the whole table with no condition on company, model or user, so a change to a row
        // outside the window shows up in the comparison too.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT modelo, emp, pernif, matri, reg, marca FROM cerret "
                                      "ORDER BY modelo, emp, pernif, matri, reg"),
                       ModSQL::Parametros{}, modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            const Valor m = rs.campo(QStringLiteral("marca"));
            // The separator before matri is written even when matri is empty: a marked 180 row
            // reads "180 7 11111111H :X", and code 03 of regime N reads "190 7 11111111H
            // 03/otro:". A blank mark leaves nothing after the colon, while a null one leaves "-".
            r << QStringLiteral("%1 %2 %3 %4%5:%6")
                     .arg(rs.campo(QStringLiteral("modelo")).aTexto(), rs.campo(QStringLiteral("emp")).aTexto(),
                          rs.campo(QStringLiteral("pernif")).aTexto(), rs.campo(QStringLiteral("matri")).aTexto(),
                          rs.campo(QStringLiteral("reg")).aTexto().trimmed() == QLatin1String("N") ? QStringLiteral("/otro")
                                                                                                   : QString(),
                          m.esNulo() ? QStringLiteral("-") : m.aTexto().trimmed());
        }
        // Plain character order, so "190 8 ../../X1 :" comes before "190 8 11111111H :" because
        // the dot sorts before the digits. New expected lists must follow this order.
        r.sort();
        return r;
    }
    // f counts the rows now visible, after any filter. The column has no bearing on the checks;
    // what matters is which row is current.
    static void fila(FrmCertifi *w, int f) { w->GMod->setCurrentIndex(w->GMod->modelo()->index(f, 1)); }
    static void captura(QWidget *w, const QString &nombre)
    {
        // Pictures are saved only when KARDO_CAPTURAS names a folder; a normal run writes nothing,
        // and a failed save does not fail the test.
        const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
        if (!dir.isEmpty())
            w->grab().save(QDir(dir).filePath(nombre));
    }
};

// From an editor the window covers its company; from the main menu every company
// the user may use. "Exportar" only for 190; the run dialog proposes the
// editor's company or 1 to 9999 and, when left, changes nothing.
TEST_P(VentanaCertificados, EmpresasQueCubreYRangoQueProponeElGenerar)
{
    usuario(QStringLiteral("U1"));
    // Company 9 is barred to U1, yet it gets a 180 certificate below. That row must be missing
    // from the grid opened from the main menu, which lists only 7 and 8.
    prohibe(QStringLiteral("U1"), QStringLiteral("C"), QStringLiteral("9"));
    cert(7, QStringLiteral("180"), A);
    cert(8, QStringLiteral("180"), B);
    cert(9, QStringLiteral("180"), A);
    cert(7, QStringLiteral("190"), C);
    cert(7, QStringLiteral("193"), B);
    // filas are compared without the mark, and desde and hasta are the texts expected in the run
    // dialog. When desdeEmp is false the company passed is 0, and the proposal becomes 1 to 9999
    // even where just one company has rows, as in the last 193 case.
    const struct {
        const char *modelo;
        bool desdeEmp;
        int emp;
        QStringList filas;
        bool exportar;
        const char *desde, *hasta;
    } casos[] = {
        {"180", true, 7, {QStringLiteral("7 11111111H")}, false, "7", "7"},
        {"180", false, 0, {QStringLiteral("7 11111111H"), QStringLiteral("8 22222222J")}, false, "1", "9999"},
        {"190", true, 7, {QStringLiteral("7 33333333P")}, true, "7", "7"},
        {"193", true, 7, {QStringLiteral("7 22222222J")}, false, "7", "7"},
        {"193", false, 0, {QStringLiteral("7 22222222J")}, false, "1", "9999"},
    };
    // Taken once, before any window opens, so the comparison in each round also covers what the
    // earlier rounds might have changed.
    const QStringList antes = marcas();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.desdeEmp ? " editor" : " menú"));
        FrmCertifi *w = abre(QLatin1String(c.modelo), c.desdeEmp, c.emp);
        ASSERT_TRUE(w);
        const QString titulo = QStringLiteral("Certificado de Retenciones. Modelo: ") + QLatin1String(c.modelo);
        EXPECT_EQ(w->windowTitle(), titulo);
        EXPECT_EQ(w->Lbllis->text(), titulo);
        EXPECT_EQ(w->qvAyu->text(),
                  QStringLiteral("Para Marcar: sitúese sobre el registro y pulse [Enter], [Tecla Espacio] o [Dbl Click]"));
        QStringList filas;
        for (const QString &f : grid(w))
            filas << f.trimmed();
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(w->Qvtool1->botonVisible(Qvtool::Extra1), c.exportar);
        EXPECT_TRUE(w->GMod->barraFiltro());
        QString desde, hasta, titulo2;
        bool certificado = false;
        // The callback must be in place before the click, since the dialog is handled while the
        // click is being processed. It copies the fields out because they are checked once the
        // dialog has gone. If the dialog never appeared, desde and hasta would stay empty and
        // certificado false, and the checks would fail.
        alAparecer<frmRGen>([&](frmRGen *d) {
            desde = d->txtEmpIni->text();
            hasta = d->txtEmpFin->text();
            titulo2 = d->lblMod->text();
            certificado = d->Certificado;
            d->Sale();
        });
        {
            Guion g;
            w->Qvtool1->boton(Qvtool::Primero)->click();
            // Leaving the dialog must not bring up any message either.
            EXPECT_TRUE(g.textos().isEmpty());
        }
        EXPECT_EQ(desde, QLatin1String(c.desde));
        EXPECT_EQ(hasta, QLatin1String(c.hasta));
        EXPECT_TRUE(certificado);
        EXPECT_EQ(titulo2, QStringLiteral("Certificado de retenciones"));
        EXPECT_EQ(marcas(), antes);
        // Closing alone is not enough: the events have to run before the window is gone, or abre()
        // could find the old one in the next round.
        w->close();
        VaciaEventos();
    }
    // The grid's seven captions.
    FrmCertifi *w = abre(QStringLiteral("180"), false, 0);
    ASSERT_TRUE(w);
    QStringList cab;
    for (int c = 0; c < w->GMod->modelo()->columnCount(); ++c)
        cab << w->GMod->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(cab, (QStringList{QStringLiteral("Código"), QStringLiteral("Nombre Empresa"), QStringLiteral("C.I.F. Emp"),
                                QStringLiteral("Nombre Perceptor"), QStringLiteral("C.I.F. Perc"), QStringLiteral("Est"),
                                QStringLiteral("List")}));
    // Esc closes it.
    QPointer<FrmCertifi> abierta = w;
    // The key goes to the grid, which is where the user's focus would be, so this also checks that
    // the grid does not swallow Esc.
    QTest::keyClick(w->GMod, Qt::Key_Escape);
    VaciaEventos();
    EXPECT_TRUE(abierta.isNull());
}

// The run dialog accepted for the editor's company builds that company's
// certificates only, and the grid shows them.
TEST_P(VentanaCertificados, GenerarDesdeElEditorDeUnaEmpresa)
{
    // Both companies get the same source row except for the company and the perceptor's NIF (A for
    // 7, B for 8). If the run went beyond company 7, B would appear in the table.
    for (int emp : {7, 8})
        inserta(QStringLiteral("mod180"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                 {QStringLiteral("cif"), QStringLiteral("B10000001")}, {QStringLiteral("ndir"), 1},
                 {QStringLiteral("b180_cod"), 1}, {QStringLiteral("b180_nif"), emp == 7 ? A : B},
                 {QStringLiteral("b180_ape1"), QStringLiteral("GARCIA")}, {QStringLiteral("b180_cla"), QStringLiteral("A")},
                 {QStringLiteral("b180ertb"), 100.0}, {QStringLiteral("b180ertc"), 19.0}, {QStringLiteral("b180_eje"), 2021}});
    FrmCertifi *w = abre(QStringLiteral("180"), true, 7);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->filas(), 0);
    // The range is left as proposed, so the result depends on the dialog offering 7 to 7.
    alAparecer<frmRGen>([](frmRGen *d) { d->CmdGen->click(); });
    Guion g;
    w->Qvtool1->boton(Qvtool::Primero)->click();
    EXPECT_EQ(grid(w), QStringList{QStringLiteral("7 11111111H ")});
    // The text ends in a colon and not in "-", so a freshly built certificate carries a blank mark
    // and not a null one.
    EXPECT_EQ(marcas(), QStringList{QStringLiteral("180 7 11111111H :")});
}

// Enter, space and a double click toggle every certificate row of the current
// row's perceptor and company (190: of the current regime): a perceptor with two
// employee codes is one row. A row without a mark counts as unmarked.
TEST_P(VentanaCertificados, AlternarLaMarcaDeUnPerceptor)
{
    // Seven certificates but four grid rows: codes 01 and 02 of A share one row, and the regime N
    // and model 180 certificates are not listed.
    cert(7, QStringLiteral("190"), A, QStringLiteral(" "), QStringLiteral("01"));
    cert(7, QStringLiteral("190"), A, QStringLiteral(" "), QStringLiteral("02"));
    cert(7, QStringLiteral("190"), A, QStringLiteral(" "), QStringLiteral("03"), QStringLiteral("N"));   // another regime
    cert(7, QStringLiteral("190"), B, QStringLiteral(""));
    cert(7, QStringLiteral("190"), C, QString());   // no mark written
    cert(8, QStringLiteral("190"), A);
    cert(7, QStringLiteral("180"), A);
    FrmCertifi *w = abre(QStringLiteral("190"), false, 0);
    ASSERT_TRUE(w);
    EXPECT_EQ(grid(w), (QStringList{QStringLiteral("7 11111111H "), QStringLiteral("7 22222222J "),
                                    QStringLiteral("7 33333333P "), QStringLiteral("8 11111111H ")}));
    const QString noTocadas = QStringLiteral("190 7 11111111H 03/otro: | 190 8 11111111H : | 180 7 11111111H :");
    // Picks the three rows of A that must not follow the toggle. In marcas() order index 0 is the
    // 180, 1 and 2 are codes 01 and 02, 3 is the other regime, 4 and 5 are B and C, and 6 is
    // company 8. value() gives an empty text if a row is missing, so the comparison fails without
    // an out of range access. Adding a seed row shifts these positions.
    const auto resto = [&] {
        const QStringList t = marcas();
        return QStringList{t.value(3), t.value(6), t.value(0)}.join(QStringLiteral(" | "));
    };

    fila(w, 0);
    QTest::keyClick(w->GMod, Qt::Key_Return);
    EXPECT_EQ(grid(w).value(0), QStringLiteral("7 11111111H X"));
    // Positions 1 and 2 are employee codes 01 and 02: one key press on one grid row has to write
    // both certificates.
    EXPECT_EQ(marcas().mid(1, 2), (QStringList{QStringLiteral("190 7 11111111H 01:X"), QStringLiteral("190 7 11111111H 02:X")}));
    EXPECT_EQ(resto(), noTocadas);
    // The toggle changes the data under the grid, and the current row has to survive it, or the
    // next key would act on another perceptor.
    EXPECT_EQ(w->GMod->currentIndex().row(), 0);
    // The mark column shows the picture, not the letter.
    const QModelIndex celda = w->GMod->modelo()->index(0, 6);
    EXPECT_FALSE(w->GMod->modelo()->data(celda, Qt::DecorationRole).isNull());
    EXPECT_TRUE(w->GMod->modelo()->data(celda, Qt::DisplayRole).toString().isEmpty());
    captura(w, QStringLiteral("frmcertifi.png"));

    // The second press acts on the same row with no new selection and must take the mark off
    // again, from the table and from the picture.
    QTest::keyClick(w->GMod, Qt::Key_Space);
    EXPECT_EQ(marcas().mid(1, 2), (QStringList{QStringLiteral("190 7 11111111H 01:"), QStringLiteral("190 7 11111111H 02:")}));
    EXPECT_TRUE(w->GMod->modelo()->data(celda, Qt::DecorationRole).isNull());
    EXPECT_EQ(resto(), noTocadas);

    // The empty mark and the row without one: marked at the first press.
    fila(w, 1);
    // The mouse events go to the viewport, so the point is taken in its coordinates. The check
    // that follows makes sure the cell is really visible; a click outside the viewport would miss
    // the row and look like a toggle failure.
    const QPoint punto = w->GMod->visualRect(w->GMod->currentIndex()).center();
    ASSERT_TRUE(w->GMod->viewport()->rect().contains(punto)) << punto.x() << "," << punto.y();
    QTest::mouseClick(w->GMod->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(w->GMod->viewport(), Qt::LeftButton, {}, punto);
    fila(w, 2);
    // Key_Enter is the keypad key and Key_Return, used above, the main one. Qt treats them as
    // different keys, so both need to be covered.
    QTest::keyClick(w->GMod, Qt::Key_Enter);
    EXPECT_EQ(w->GMod->currentIndex().row(), 2);
    EXPECT_EQ(grid(w), (QStringList{QStringLiteral("7 11111111H "), QStringLiteral("7 22222222J X"),
                                    QStringLiteral("7 33333333P X"), QStringLiteral("8 11111111H ")}));
    EXPECT_EQ(resto(), noTocadas);
}

// The menu marks and "Eliminar Certificados Marcados" keep to the window's
// companies (a window of company 7 never touches company 8's) and to the
// companies the user may use; the question says how many certificates go and No
// keeps them.
TEST_P(VentanaCertificados, MarcasDelMenuYBorradoDentroDeLaVentana)
{
    usuario(QStringLiteral("U1"));
    prohibe(QStringLiteral("U1"), QStringLiteral("C"), QStringLiteral("9"));
    // Restores the same five rows before each case, since the steps delete certificates. Company 9
    // is there as the one U1 may not use, and the 190 as the one of another model.
    const auto datos = [this] {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), ModSQL::Parametros{}, modelos());
        cert(7, QStringLiteral("180"), A);
        cert(7, QStringLiteral("180"), B);
        cert(8, QStringLiteral("180"), A);
        cert(9, QStringLiteral("180"), A);
        cert(7, QStringLiteral("190"), A);
    };
    // One menu action and its outcome. In these tables respuesta 7 is the No that keeps the
    // certificates and 6 the Yes that deletes them. mensaje is empty when nothing may be shown,
    // and quedan is the whole table afterwards, not just the window's part.
    struct Paso {
        const char *accion;   // menu entry, with the row made current first
        int fila;
        int respuesta;        // 0: no question expected
        QString mensaje;
        QStringList quedan;
    };
    const QString pregunta = QStringLiteral("\n\n¿Está seguro de eliminar los certificados marcados?");
    // The steps of a case run in one window and each starts from what the previous one left, so
    // they cannot be reordered alone. In the first case row 1 is B's, yet "Desmarcar Empresa
    // Seleccionada" clears A as well: it goes by the row's company, not its perceptor. In the
    // second, row 2 is company 8's, and the single mark left there tests the singular wording of
    // the question.
    const struct {
        bool desdeEmp;
        int emp;
        QList<Paso> pasos;
    } casos[] = {
        {true,
         7,
         {{"Marcar Todo", 0, 0, QString(),
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Eliminar Certificados Marcados", 0, 7, QStringLiteral("Se eliminarán 2 certificados.") + pregunta,
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Desmarcar Empresa Seleccionada", 1, 0, QString(),
           {"180 7 11111111H :", "180 7 22222222J :", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Eliminar Certificados Marcados", 0, 0, QStringLiteral("No existe ningún certificado marcado."),
           {"180 7 11111111H :", "180 7 22222222J :", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Marcar Empresa Seleccionada", 0, 0, QString(),
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Eliminar Certificados Marcados", 0, 6, QStringLiteral("Se eliminarán 2 certificados.") + pregunta,
           {"180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}}}},
        {false,
         0,
         {{"Marcar Todo", 0, 0, QString(),
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 8 11111111H :X", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Desmarcar Empresa Seleccionada", 2, 0, QString(),
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Desmarcar Todo", 0, 0, QString(),
           {"180 7 11111111H :", "180 7 22222222J :", "180 8 11111111H :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Marcar Empresa Seleccionada", 2, 0, QString(),
           {"180 7 11111111H :", "180 7 22222222J :", "180 8 11111111H :X", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Eliminar Certificados Marcados", 0, 6, QStringLiteral("Se eliminará 1 certificado.") + pregunta,
           {"180 7 11111111H :", "180 7 22222222J :", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Marcar Todo", 0, 0, QString(),
           {"180 7 11111111H :X", "180 7 22222222J :X", "180 9 11111111H :", "190 7 11111111H :"}},
          {"Eliminar Certificados Marcados", 0, 6, QStringLiteral("Se eliminarán 2 certificados.") + pregunta,
           {"180 9 11111111H :", "190 7 11111111H :"}}}},
    };
    for (const auto &c : casos) {
        datos();
        FrmCertifi *w = abre(QStringLiteral("180"), c.desdeEmp, c.emp);
        ASSERT_TRUE(w);
        for (const Paso &p : c.pasos) {
            SCOPED_TRACE(std::string(c.desdeEmp ? "editor: " : "menú: ") + p.accion);
            QAction *a = nullptr;
            // The entry is found by its exact text, so renaming one in the menu stops the test at
            // the ASSERT below.
            for (QAction *x : w->MnuMarcado->actions())
                if (x->text() == QLatin1String(p.accion))
                    a = x;
            ASSERT_TRUE(a);
            // The row must be current before the action runs, because the "Empresa Seleccionada"
            // entries take their company from it.
            fila(w, p.fila);
            Guion g;
            // An answer is queued only where a question is expected, and before the trigger,
            // because the question is answered while the action runs.
            if (p.respuesta)
                g.responde(p.respuesta);
            a->trigger();
            EXPECT_EQ(g.textos(), p.mensaje.isEmpty() ? QStringList() : QStringList{p.mensaje});
            if (p.respuesta) {
                ASSERT_EQ(g.mostrados().size(), 1);
                EXPECT_EQ(g.mostrados().at(0).codigo & 0x300, 0x100);   // No is the default
            }
            EXPECT_EQ(marcas(), p.quedan);
            EXPECT_EQ(w->filas(), c.desdeEmp ? int(p.quedan.filter(QStringLiteral("180 7 ")).size())
                                             : int(p.quedan.filter(QStringLiteral("180 ")).size() - 1));
        }
        w->close();
        VaciaEventos();
    }
    // The menu in its order.
    FrmCertifi *w = abre(QStringLiteral("180"), false, 0);
    ASSERT_TRUE(w);
    QStringList menu;
    for (QAction *x : w->MnuMarcado->actions())
        menu << (x->isSeparator() ? QStringLiteral("-") : x->text());
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Marcar Todo"), QStringLiteral("Desmarcar Todo"), QStringLiteral("-"),
                                 QStringLiteral("Marcar Empresa Seleccionada"), QStringLiteral("Desmarcar Empresa Seleccionada"),
                                 QStringLiteral("-"), QStringLiteral("Eliminar Certificados Marcados")}));
    EXPECT_EQ(w->ToolEsp->text(), QStringLiteral("Opciones de Marcado"));
}

// The export stops before the folder dialog when nothing is marked, and at a
// folder that does not exist; neither changes a mark.
TEST_P(VentanaCertificados, ExportarSinMarcasOSinCarpeta)
{
    cert(7, QStringLiteral("190"), A);
    cert(7, QStringLiteral("190"), B, QStringLiteral("X"));
    cert(8, QStringLiteral("190"), B, QStringLiteral("X"));
    FrmCertifi *w = abre(QStringLiteral("190"), true, 7);
    ASSERT_TRUE(w);
    // The marks are cleared in the table with the window already open, so the export has to go by
    // what is stored at the moment of the click. Company 8 keeps its X, which must not count for a
    // window of company 7.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = ' ' WHERE emp = 7"), ModSQL::Parametros{}, modelos());
    {
        GuionConDocumentos g;   // a folder question would fail: none is queued
        w->Qvtool1->boton(Qvtool::Extra1)->click();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe ningún certificado marcado.")});
        EXPECT_TRUE(g.abiertos.isEmpty());
    }
    // One mark is needed again, or the export would stop at the earlier message and never reach
    // the folder question.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = 'X' WHERE emp = 7 AND pernif = ?"), ModSQL::Parametros{B},
                       modelos());
    const QStringList antes = marcas();
    // An empty folder answer and a path that is not there must end alike. The second relies on no
    // such folder existing in the machine's temporary directory.
    for (const QString &carpeta : {QString(), QDir::temp().filePath(QStringLiteral("no-existe-kardo-certificados"))}) {
        GuionConDocumentos g;
        g.respondeCarpeta(carpeta);
        w->Qvtool1->boton(Qvtool::Extra1)->click();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El directorio seleccionado no existe.")});
        EXPECT_TRUE(g.abiertos.isEmpty());
        EXPECT_EQ(marcas(), antes);
    }
}

// One PDF per marked perceptor, named by the NIF's letters and digits inside the
// chosen folder, each with that perceptor's certificates of its own company (a
// NIF in two companies of a window opened from the menu gets a file for each).
// Afterwards no certificate of the window is marked, the folder is opened and
// the run says it ended. Files and texts worked out from the marks.
TEST_P(VentanaCertificados, ExportarUnPdfPorPerceptorMarcado)
{
    // contiene and noContiene are searched in the text of the PDF. The second list is what catches
    // certificates of another perceptor or company mixed into the file.
    struct Fichero {
        const char *nombre;
        QStringList contiene, noContiene;
    };
    // The names keep only letters and digits after CERTRET: "../../X1" gives CERTRETX1.pdf and
    // "12/345,678Z." gives CERTRET12345678Z.pdf. A is marked in companies 7 and 8, so from the
    // menu the plain name goes to 7 and company 8's file gets the suffix _8, keeping one from
    // overwriting the other.
    const struct {
        bool desdeEmp;
        int emp;
        QList<Fichero> ficheros;
        QStringList quedan;   // marks afterwards
    } casos[] = {
        // Company 7: A with two employee codes gives one file with both; C is not
        // marked; company 8 is outside the window and keeps its mark.
        {true,
         7,
         {{"CERTRET11111111H.pdf", {"11111111H", "B00000007"}, {"22222222J", "B00000008"}},
          {"CERTRET22222222J.pdf", {"22222222J"}, {"11111111H"}}},
         {"190 7 11111111H 01:", "190 7 11111111H 02:", "190 7 22222222J :", "190 7 33333333P :",
          "190 8 ../../X1 :X", "190 8 11111111H :X", "190 9 12/345,678Z. :X"}},
        // From the menu: each row with its own company; unsafe NIFs stay inside.
        {false,
         0,
         {{"CERTRET11111111H.pdf", {"11111111H", "B00000007"}, {"B00000008"}},
          {"CERTRET11111111H_8.pdf", {"11111111H", "B00000008"}, {"B00000007"}},
          {"CERTRET22222222J.pdf", {"22222222J", "B00000007"}, {"11111111H"}},
          {"CERTRETX1.pdf", {"B00000008"}, {"11111111H"}},
          {"CERTRET12345678Z.pdf", {"B00000009"}, {"11111111H"}}},
         {"190 7 11111111H 01:", "190 7 11111111H 02:", "190 7 22222222J :", "190 7 33333333P :",
          "190 8 ../../X1 :", "190 8 11111111H :", "190 9 12/345,678Z. :"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desdeEmp ? "editor" : "menú");
        // The table is emptied because the export of the previous case has already cleared marks.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), ModSQL::Parametros{}, modelos());
        cert(7, QStringLiteral("190"), A, QStringLiteral("X"), QStringLiteral("01"));
        cert(7, QStringLiteral("190"), A, QStringLiteral("X"), QStringLiteral("02"));
        cert(7, QStringLiteral("190"), B, QStringLiteral("X"));
        cert(7, QStringLiteral("190"), C);
        cert(8, QStringLiteral("190"), A, QStringLiteral("X"));
        cert(8, QStringLiteral("190"), QStringLiteral("../../X1"), QStringLiteral("X"));
        cert(9, QStringLiteral("190"), QStringLiteral("12/345,678Z."), QStringLiteral("X"));
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        // The export goes to a subfolder so that its parent can be listed too: a file written one
        // level up through the dots in a NIF would appear there beside "salida".
        ASSERT_TRUE(QDir(base.path()).mkdir(QStringLiteral("salida")));
        const QString carpeta = QDir(base.path()).filePath(QStringLiteral("salida"));
        FrmCertifi *w = abre(QStringLiteral("190"), c.desdeEmp, c.emp);
        ASSERT_TRUE(w);
        GuionConDocumentos g;
        // The folder is given with a trailing slash, and the one opened at the end is expected
        // without it.
        g.respondeCarpeta(carpeta + QLatin1Char('/'));
        w->Qvtool1->boton(Qvtool::Extra1)->click();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Proceso finalizado.")});
        EXPECT_EQ(g.abiertos, QStringList{carpeta});
        EXPECT_TRUE(g.progresos.contains(QStringLiteral("Preprando exportación")));
        QStringList esperados;
        for (const Fichero &f : c.ficheros)
            esperados << QLatin1String(f.nombre);
        // entryList() below returns the names sorted, so the expected ones are sorted as well. The
        // lists must be equal, so a leftover or extra file fails as much as a missing one.
        esperados.sort();
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files, QDir::Name), esperados);
        EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("salida")});
        for (const Fichero &f : c.ficheros) {
            const QString texto = pdfATexto(QDir(carpeta).filePath(QLatin1String(f.nombre)));
            for (const QString &t : f.contiene)
                EXPECT_TRUE(texto.contains(t)) << f.nombre << " sin " << t.toStdString();
            for (const QString &t : f.noContiene)
                EXPECT_FALSE(texto.contains(t)) << f.nombre << " con " << t.toStdString();
        }
        // Both employee codes of A in company 7: two certificates in one file.
        const QString a7 = pdfATexto(QDir(carpeta).filePath(QStringLiteral("CERTRET11111111H.pdf")));
        // The count is case sensitive and relies on the word being printed in capitals once per
        // certificate; a change in the printed layout can break it without the export being wrong.
        EXPECT_EQ(a7.count(QStringLiteral("PERCEPTOR")), 2);
        // Only the editor case leaves a sample, the one with two certificates. QFile::copy() does
        // not replace an existing file, so an older sample in that folder stays.
        if (const QString dir = qEnvironmentVariable("KARDO_CAPTURAS"); !dir.isEmpty() && c.desdeEmp)
            QFile::copy(QDir(carpeta).filePath(QStringLiteral("CERTRET11111111H.pdf")),
                        QDir(dir).filePath(QStringLiteral("frmcertifi_exportado.pdf")));
        EXPECT_EQ(marcas(), c.quedan);
        // The table was checked just before; this checks that the open grid was refreshed too and
        // shows no mark.
        for (const QString &f : grid(w))
            EXPECT_FALSE(f.endsWith(QStringLiteral(" X"))) << f.toStdString();
        w->close();
        VaciaEventos();
    }
}

// Print opens the listing dialog with the window's company (0 from the menu) and
// reloads the grid only when a listing ran.
TEST_P(VentanaCertificados, ImprimirAbreElListadoYRecargaSiListo)
{
    cert(7, QStringLiteral("180"), A);
    cert(8, QStringLiteral("180"), B);
    const struct {
        bool desdeEmp;
        int emp;
        qint64 empListado;
    } casos[] = {{true, 7, 7}, {false, 0, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.desdeEmp ? "editor" : "menú");
        // The replaced listing action sets every row to 'L', so the second round needs 'G' back to
        // tell a reload from no reload.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET list = 'G'"), ModSQL::Parametros{}, modelos());
        FrmCertifi *w = abre(QStringLiteral("180"), c.desdeEmp, c.emp);
        ASSERT_TRUE(w);
        QList<QVariantMap> dados;
        bool lista = false;
        // Stands in for the listing dialog: it records the parameters, changes the table in both
        // calls and returns lista as the answer to whether a listing ran. It holds references to
        // locals of this round, so it must not stay registered once the round ends.
        AccionesPrincipal::Registra(QStringLiteral("FrmRLisCer"), [&](const QVariantMap &p) {
            dados << p;
            ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET list = 'L'"), ModSQL::Parametros{}, modelos());
            return QVariant(lista);
        });
        const auto estado = [w] { return w->GMod->modelo()->texto(0, 5); };
        w->Qvtool1->boton(Qvtool::Imprimir)->click();
        // The table already says 'L' here; the 'G' still on screen is the proof that the grid was
        // not read again.
        EXPECT_EQ(estado(), QStringLiteral("G"));   // nothing listed: not reloaded
        lista = true;
        w->Qvtool1->boton(Qvtool::Imprimir)->click();
        EXPECT_EQ(estado(), QStringLiteral("L"));
        FrmRLisCer::Registra();
        // ASSERT because the next lines index dados[0], which would be out of range if no call had
        // arrived.
        ASSERT_EQ(dados.size(), 2);
        EXPECT_EQ(dados[0].value(QStringLiteral("Modelo")).toString(), QStringLiteral("180"));
        EXPECT_EQ(dados[0].value(QStringLiteral("DesdeEmp")).toBool(), c.desdeEmp);
        EXPECT_EQ(dados[0].value(QStringLiteral("Emp")).toLongLong(), c.empListado);
        w->close();
        VaciaEventos();
    }
}

// The filter bar narrows the rows; a toggle keeps the filter typed and the row.
TEST_P(VentanaCertificados, ElFiltroSeMantieneAlMarcar)
{
    cert(7, QStringLiteral("180"), A);
    cert(7, QStringLiteral("180"), B);
    cert(8, QStringLiteral("180"), B);
    FrmCertifi *w = abre(QStringLiteral("180"), false, 0);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->filas(), 3);
    // Column 4 is the perceptor's NIF, so typing B leaves the rows of companies 7 and 8 and hides
    // A's.
    QLineEdit *celda = w->GMod->celdaFiltro(4);
    ASSERT_TRUE(celda);
    QTest::keyClicks(celda, B);
    EXPECT_EQ(grid(w), (QStringList{QStringLiteral("7 22222222J "), QStringLiteral("8 22222222J ")}));
    // Visible row 1 is company 8's, which is record 2 without the filter. A toggle that took the
    // visible number as the record number would mark company 7's row, and the final check of the
    // table would show it.
    fila(w, 1);
    QTest::keyClick(w->GMod, Qt::Key_Space);
    // The filter must still be applied after the toggle has refreshed the rows; otherwise A's row
    // would be back in the list.
    EXPECT_EQ(grid(w), (QStringList{QStringLiteral("7 22222222J "), QStringLiteral("8 22222222J X")}));
    EXPECT_EQ(w->GMod->currentIndex().row(), 1);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("180 7 11111111H :"), QStringLiteral("180 7 22222222J :"),
                                     QStringLiteral("180 8 22222222J :X")}));
}

// Runs each test above once per engine that motores() returns, with NombreMotor giving the suffix
// of the test name. Expected results must therefore not depend on one engine's own ordering or
// handling of blanks.
INSTANTIATE_TEST_SUITE_P(Motores, VentanaCertificados, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
