// The query grid viewer on both engines: rows, formats, footer sums, the filter
// dialog, clearing the filter, an empty result, a registered procedure, printing.

#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "ui/vista_consulta.h"
#include "ui/win/frmcreafiltro.h"
#include "ui/win/frmvistap.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs f on the modal dialog that opens next.
template <class T> void alAbrirse(std::function<void(T *)> f)
{
    // Must be called before the action that opens the dialog, because that action blocks until the
    // dialog closes. The timer then fires inside the dialog's own event loop. f is captured by
    // value, so it outlives this call.
    QTimer::singleShot(0, [f] {
        // 200 tries of 10 ms wait about two seconds. A modal window of another type does not match
        // the cast, so the wait goes on and ends in a failure.
        for (int i = 0; i < 200; ++i) {
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) { f(d); return; }
            QTest::qWait(10);
        }
        ADD_FAILURE() << "no dialog";
    });
}

// Every test starts from the same three rows and opens the viewer through abre, as a caller would:
// fields first, then show.
class VistaP : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        conn = db->conn(QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE estado (modelo VARCHAR(5), emp INTEGER, nombre VARCHAR(40), "
                                          "fecha DATE, base DOUBLE PRECISION, cuota DOUBLE PRECISION)"), conn);
        // The amounts are QVariant so that one can be null: company 2 has no cuota. The third base
        // has three decimals, to test rounding and digit grouping together.
        const struct { const char *m; int e; const char *n; const char *f; QVariant b, c; } filas[] = {
            {"303", 1, "Uno, S.L.", "2021-04-20", 1000.0, 210.0},
            {"303", 2, "Dos, S.A.", "2021-04-21", 2500.5, QVariant()},
            {"111", 3, "Tres", "2021-04-22", 1234567.891, 15.25},
        };
        for (const auto &f : filas)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO estado VALUES (?, ?, ?, ?, ?, ?)"),
                               {QString::fromLatin1(f.m), f.e, QString::fromUtf8(f.n),
                                QDate::fromString(QString::fromLatin1(f.f), Qt::ISODate), f.b, f.c}, conn);
    }
    // The statement, connection, title and sum columns are set before show(), so they are in place
    // when the window loads. The caller owns the window, so a test can still question it after it
    // has closed itself.
    std::unique_ptr<FrmVistaP> abre(const QString &sql, const QString &colSum)
    {
        auto v = std::make_unique<FrmVistaP>();
        v->Ordat = sql;
        v->Ncon = conn;
        v->Titulo = QStringLiteral("Comprobación de Estado de Modelos");
        v->ColSum = colSum;
        v->show();
        QApplication::processEvents();
        return v;
    }
    // A column without a sum may have no item at all, so a missing cell and an empty one both read
    // as an empty text.
    QString pie(FrmVistaP &v, int c) const
    {
        auto *it = v.pie->item(0, c);
        return it ? it->text() : QString();
    }
    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
};

TEST_P(VistaP, MuestraLasFilasConFormatosYSumas)
{
    Guion g;
    // The sum list is untidy on purpose. The space is tolerated and the "x" and the empty parts
    // are dropped, which leaves columns 4 and 5.
    auto v = abre(QStringLiteral("SELECT modelo, emp, nombre, fecha, base, cuota FROM estado ORDER BY emp"),
                  QStringLiteral("4, 5,x,,"));
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Comprobación de Estado de Modelos"));
    EXPECT_FALSE(v->pctPres->isVisible());
    ModeloRecordset *m = v->GVistaP->modelo();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->texto(0, 1), QStringLiteral("1"));
    EXPECT_EQ(m->texto(0, 3), QStringLiteral("20/04/2021"));
    EXPECT_EQ(m->texto(2, 4), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(m->texto(1, 5), QString());
    ASSERT_TRUE(v->pie->isVisible());
    // 1000 + 2500.5 + 1234567.891 = 1238068.391, shown with two decimals.
    EXPECT_EQ(pie(*v, 4), QStringLiteral("1.238.068,39"));
    EXPECT_EQ(pie(*v, 5), QStringLiteral("225,25"));     // the Null counts 0
    EXPECT_EQ(pie(*v, 0), QString());
    EXPECT_TRUE(g.mostrados().isEmpty());

    const QImage img = v->grab().toImage();
    // The engine is part of the name, so the second run does not overwrite the picture of the
    // first.
    EXPECT_TRUE(img.save(QStringLiteral("/tmp/frmvistap_%1.png").arg(GetParam() == Motor::SQLite ? "sqlite" : "pg")));
}

TEST_P(VistaP, SinNumerosEnLaListaNoHaySumas)
{
    Guion g;
    // No list at all and a list without a single number must both leave the footer hidden.
    for (const QString &lista : {QString(), QStringLiteral(",x, ,")}) {
        auto v = abre(QStringLiteral("SELECT modelo, emp, base FROM estado"), lista);
        EXPECT_FALSE(v->pie->isVisible()) << lista.toStdString();
    }
}

TEST_P(VistaP, ElDialogoDeFiltroReduceLasFilasYBorraFiltroRepiteLaSentencia)
{
    Guion g;
    auto v = abre(QStringLiteral("SELECT modelo, emp, nombre, fecha, base, cuota FROM estado ORDER BY emp"),
                  QStringLiteral("4,5"));
    // "BorraFiltro" with no filter in force does nothing.
    v->accBorraFiltro->trigger();
    EXPECT_EQ(v->GVistaP->modelo()->rowCount(), 3);

    // Queued before the trigger below, which returns only once the dialog has closed.
    alAbrirse<FrmCreaFiltro>([](FrmCreaFiltro *d) {
        d->cboCampo1[0]->setCurrentIndex(d->cboCampo1[0]->findText(QStringLiteral("nombre")));
        // Entry 6 is the "contains" comparison, as the filter text checked below shows. The value
        // ", S." occurs in "Uno, S.L." and "Dos, S.A." but not in "Tres".
        d->cbotxtComp1[0]->setCurrentIndex(6);
        QTest::keyClicks(d->Txtvalor[0], QStringLiteral(", S."));
        QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    });
    v->accFiltro->trigger();
    // The pointer is used again after later filters, so the viewer has to refill this same model
    // and not replace it.
    ModeloRecordset *m = v->GVistaP->modelo();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->texto(0, 2), QStringLiteral("Uno, S.L."));
    EXPECT_EQ(m->texto(1, 2), QStringLiteral("Dos, S.A."));
    EXPECT_EQ(v->Tfiltro->text(), QStringLiteral("nombre Que contenga  , S."));
    // The sums cover every row of the statement.
    EXPECT_EQ(pie(*v, 5), QStringLiteral("225,25"));

    // A cancelled dialog leaves the filter.
    alAbrirse<FrmCreaFiltro>([](FrmCreaFiltro *d) { QTest::mouseClick(d->cmdCancelar, Qt::LeftButton); });
    v->accFiltro->trigger();
    EXPECT_EQ(m->rowCount(), 2);

    v->accBorraFiltro->trigger();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_TRUE(v->Tfiltro->text().isEmpty());
}

TEST_P(VistaP, UnResultadoVacioLoDiceUnaVezYLaVentanaNoQueda)
{
    Guion g;
    // A sum column is asked for, yet the footer must stay hidden, since there are no rows to add.
    auto v = abre(QStringLiteral("SELECT modelo, emp FROM estado WHERE emp > 99"), QStringLiteral("1"));
    QApplication::processEvents();
    // Comparing the whole list also proves that the message appeared once and that nothing else
    // was shown.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos en la condicion especificada")});
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(v->pie->isVisible());
}

TEST_P(VistaP, EjecutaUnProcedimientoRegistrado)
{
    Guion g;
    // Registered under the connection and the name before the window opens, so that the EXEC text
    // has a statement to run on either engine.
    RegistroProcedimientos::registra(conn, QStringLiteral("SPLModelos"),
                                     QStringLiteral("SELECT modelo, COUNT(*) AS n, SUM(base) AS base FROM estado "
                                                    "GROUP BY modelo ORDER BY modelo"));
    auto v = abre(QStringLiteral("EXEC SPLModelos"), QStringLiteral("1,2"));
    ModeloRecordset *m = v->GVistaP->modelo();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->texto(0, 0), QStringLiteral("111"));
    // The counts are 1 for model 111 and 2 for 303. The footer writes two decimals even for a sum
    // of whole numbers.
    EXPECT_EQ(pie(*v, 1), QStringLiteral("3,00"));
}

TEST_P(VistaP, UnaSentenciaQueFallaCierraLaVentana)
{
    Guion g;
    // Set before the window opens, because the error comes while it loads and its window has to
    // find an answer waiting.
    g.respondeError(RespuestaErrorSql::Continuar);
    auto v = abre(QStringLiteral("SELECT nada FROM noexiste"), QString());
    QApplication::processEvents();
    EXPECT_FALSE(v->isVisible());
    // A failed statement must not be reported as an empty result too.
    EXPECT_FALSE(g.contiene(QStringLiteral("No existen datos")));
}

TEST_P(VistaP, ImprimeLaVistaConElTituloYLosNumerosDePagina)
{
    Guion g;
    auto v = abre(QStringLiteral("SELECT modelo, emp, nombre, base FROM estado ORDER BY emp"), QString());
    const QString html = ComGrid::HtmlGrid(*v->GVistaP);
    // The headings print as the grid shows them: the field names as words.
    EXPECT_TRUE(html.contains(QStringLiteral("<th bgcolor=\"#dcdcdc\">Nombre</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th bgcolor=\"#dcdcdc\">Empresa</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("1.234.567,89")));
    EXPECT_TRUE(html.contains(QStringLiteral("Uno, S.L.")));

    QString titulo;
    bool maximizada = false;
    // Capturing locals by reference works here because trigger() below does not return until the
    // preview has been rejected.
    alAbrirse<QPrintPreviewDialog>([&](QPrintPreviewDialog *d) {
        titulo = d->windowTitle();
        maximizada = d->windowState() & Qt::WindowMaximized;
        d->reject();
    });
    v->accImprimir->trigger();
    EXPECT_EQ(titulo, QStringLiteral("Comprobación de Estado de Modelos"));
    EXPECT_TRUE(maximizada);
    EXPECT_FALSE(ComGrid::OrientacionHorizontal());

    // The pages themselves, on a PDF file.
    QTemporaryDir dir;
    // Declared after the temporary folder, so it is destroyed first, while the folder still
    // exists.
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
    ComGrid::PintaPaginas(&p, *v->GVistaP, QStringLiteral("Comprobación"));
    // The size shows only that something was written to the file, not what is on the pages.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("grid.pdf"))).size(), 500);
}

INSTANTIATE_TEST_SUITE_P(Motores, VistaP, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

TEST(VistaConsulta, ListaDeColumnasDeLasSumas)
{
    EXPECT_EQ(VistaConsulta::ColumnasSuma(QStringLiteral("7, 8")), (QList<int>{7, 8}));
    EXPECT_EQ(VistaConsulta::ColumnasSuma(QStringLiteral("a,,6")), (QList<int>{6}));
    QStringList muchas;
    // Numbers 0 to 34: the first 30 are kept and the rest dropped, so the last one is 29.
    for (int i = 0; i < 35; ++i) muchas << QString::number(i);
    const QList<int> r = VistaConsulta::ColumnasSuma(muchas.join(QLatin1Char(',')));
    ASSERT_EQ(r.size(), 30);
    EXPECT_EQ(r.last(), 29);
}

TEST(VistaConsulta, ReglasDelModoAcumulado)
{
    EXPECT_EQ(VistaConsulta::EstiloFila(QStringLiteral("998")), QStringLiteral("Totope"));
    EXPECT_EQ(VistaConsulta::EstiloFila(QStringLiteral("999")), QStringLiteral("Totemp"));
    EXPECT_EQ(VistaConsulta::EstiloFila(QStringLiteral("001")), QStringLiteral("Normal"));
    // A closing 9999 is cut off, so 1239999 gives 123. "99" is too short for that and 1234567 does
    // not end so; both stay whole.
    EXPECT_EQ(VistaConsulta::TextoColumna1(QStringLiteral("1239999")), QStringLiteral("123"));
    EXPECT_EQ(VistaConsulta::TextoColumna1(QStringLiteral("99")), QStringLiteral("99"));
    EXPECT_EQ(VistaConsulta::TextoColumna1(QStringLiteral("1234567")), QStringLiteral("1234567"));
    EXPECT_EQ(VistaConsulta::TextoColumna2(QStringLiteral("998")), QString());
    EXPECT_EQ(VistaConsulta::TextoColumna2(QStringLiteral("123")), QStringLiteral("123"));
    Recordset rs;
    rs.abre({QStringLiteral("Mat"), QStringLiteral("imp")}, {QMetaType::QString, QMetaType::Double},
            {{QStringLiteral("001"), 5.0}, {QStringLiteral("999"), 7.0}, {QStringLiteral("998"), 11.0},
             {QStringLiteral("999"), QVariant()}});
    // In accumulated mode just the rows marked 999 count: 7 plus a null taken as 0. Without it,
    // the four rows give 5 + 7 + 11 + 0 = 23.
    EXPECT_EQ(VistaConsulta::Sumas(rs, {1}, true), QList<double>{7.0});
    EXPECT_EQ(VistaConsulta::Sumas(rs, {1}, false), QList<double>{23.0});
}

}
