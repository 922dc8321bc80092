// The history viewer shows the rows of one return only, on both engines.

#include "app/mmain.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "support/tablas_programa.h"
#include "ui/historial.h"
#include "ui/win/frmverhis.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a database of its own, filled with near twins of the return asked for, so a key
// left out of the viewer's WHERE shows up as an extra row. The class is instantiated over Motor,
// so the same bodies run for each engine.
class VerHis : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // The calls to VerHistorial pass neither a year nor an application, though the statement
        // filters on both, so the fixture fixes them here and in Apli.
        Edition::establece(Edition(2021));
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        conn = db->conn(QStringLiteral("modelos"));
        // The program values are global. The copy has to be taken before the two assignments below
        // and before the ASSERT, because TearDown runs even when SetUp fails and would otherwise
        // restore an empty set.
        antes = Mmain::Valores();
        Mmain::Valores().ConnModelos = conn;
        Mmain::Valores().Apli = QStringLiteral("C");
        ASSERT_TRUE(CreaTablasPrograma(*db));
        // The return asked for: 115, company 7, 2021, application C, period 2.
        fila("115", 2021, "C", 7, 2, "GEN", "2021-07-01 09:00:00", "ANA", "", "");
        fila("115", 2021, "C", 7, 2, "MOD", "2021-07-02 10:30:00", "LUIS", "", "");
        // Same second as the MOD row above, so the date cannot order the two. TEL is written later
        // and is expected first.
        fila("115", 2021, "C", 7, 2, "TEL", "2021-07-02 10:30:00", "LUIS", "", "");
        // Each differs in one key.
        fila("111", 2021, "C", 7, 2, "GEN", "2021-07-03 09:00:00", "X", "", "");
        // The decoys are dated 3 July, after the wanted rows, so one that slipped through would
        // head a list sorted newest first.
        fila("115", 2021, "C", 8, 2, "GEN", "2021-07-03 09:00:00", "X", "", "");
        fila("115", 2020, "C", 7, 2, "GEN", "2021-07-03 09:00:00", "X", "", "");
        fila("115", 2021, "N", 7, 2, "GEN", "2021-07-03 09:00:00", "X", "", "");
        fila("115", 2021, "C", 7, 3, "GEN", "2021-07-03 09:00:00", "X", "", "");
        // This one has the same five keys as the return. What sets it apart is its accdia value,
        // which makes it a journal row that the view of returns must leave out.
        fila("115", 2021, "C", 7, 2, "GEN", "2021-07-03 09:00:00", "X", "MOD", "123");
        // 303 with journal rows of two periods.
        fila("303", 2021, "C", 7, 1, "GEN", "2021-04-10 08:00:00", "ANA", "", "", "S", "S", "N");
        // Journal rows leave acc empty and carry their action in accdia, with the entry numbers in
        // apte. The journal view shows BOR and 45 for this one.
        fila("303", 2021, "C", 7, 1, "", "2021-04-11 08:00:00", "ANA", "BOR", "45");
        fila("303", 2021, "C", 7, 2, "", "2021-07-11 08:00:00", "ANA", "MOD", "46, 47");
        // Company 8, so entry 99 must not appear in the journal of company 7.
        fila("303", 2021, "C", 8, 2, "", "2021-07-12 08:00:00", "ANA", "MOD", "99");
    }
    void TearDown() override { Mmain::Valores() = antes; }

    // An empty accdia is stored as null and not as an empty string, while the other empty texts
    // are stored as they are. The last three parameters come at the end to have defaults, so their
    // order differs from that of the columns in the INSERT.
    void fila(const char *m, int ano, const char *apli, int emp, int per, const char *acc, const char *fecha,
              const char *usu, const char *accdia, const char *apte, const char *compen = "", const char *acum = "N",
              const char *comple = "")
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO histmod (modelo, ano, apli, emp, per, acc, fecha, usu, compen, acum, "
                                          "comple, accdia, apte) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                           {QString::fromLatin1(m), ano, QString::fromLatin1(apli), emp, per, QString::fromLatin1(acc),
                            QDateTime::fromString(QString::fromLatin1(fecha), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            QString::fromLatin1(usu), QString::fromLatin1(compen), QString::fromLatin1(acum),
                            QString::fromLatin1(comple),
                            *accdia ? QVariant(QString::fromLatin1(accdia)) : QVariant(QMetaType(QMetaType::QString)),
                            QString::fromLatin1(apte)},
                           conn);
    }

    // Texts of the visible columns of each row, in screen order.
    QStringList filas(FrmVerHis &f) const
    {
        // The walk goes by screen position. logicalIndex turns it into the model's column number,
        // which both isColumnHidden and index expect, so a moved column is read where it is seen.
        QStringList r;
        GridDatos *g = f.Grid;
        QHeaderView *h = g->horizontalHeader();
        for (int i = 0; i < g->modelo()->rowCount(); ++i) {
            QStringList celdas;
            for (int v = 0; v < h->count(); ++v) {
                const int c = h->logicalIndex(v);
                if (!g->isColumnHidden(c)) celdas << g->modelo()->data(g->modelo()->index(i, c), Qt::DisplayRole).toString();
            }
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    }
    // Uses the same walk as filas, so the nth title belongs to the nth field of each joined row.
    QStringList titulos(FrmVerHis &f) const
    {
        QStringList r;
        QHeaderView *h = f.Grid->horizontalHeader();
        for (int v = 0; v < h->count(); ++v) {
            const int c = h->logicalIndex(v);
            if (!f.Grid->isColumnHidden(c))
                r << f.Grid->modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return r;
    }

    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
    ValoresPrograma antes;
};

TEST_P(VerHis, MuestraSoloLasFilasDeUnaDeclaracion)
{
    Guion g;
    // The last argument picks the opening view: false checks OptOpc[0], the returns, and true
    // checks OptOpc[1], the journal.
    FrmVerHis *f = ComunMod::VerHistorial(QStringLiteral("115"), 7, QStringLiteral("Talleres Pérez"), 2, false);
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Histórico de Modelos"));
    EXPECT_EQ(f->Lblemp->text(), QStringLiteral("7 - Talleres Pérez"));
    EXPECT_EQ(f->LblPer->text(), QStringLiteral("2"));
    EXPECT_EQ(f->LblMod->text(), QStringLiteral("115"));
    EXPECT_TRUE(f->OptOpc[0]->isChecked());
    // The journal option is hidden for a 115; the 303 test below expects it visible.
    EXPECT_FALSE(f->OptOpc[1]->isVisible());
    EXPECT_EQ(titulos(*f), (QStringList{QStringLiteral("Modelo"), QStringLiteral("Empresa"), QStringLiteral("Per"),
                                        QStringLiteral("Acción"), QStringLiteral("Fecha"), QStringLiteral("Usuario"),
                                        QStringLiteral("Acum")}));
    // Newest first; within one moment, the last written first.
    EXPECT_EQ(filas(*f), (QStringList{QStringLiteral("115|7|2|TEL|02/07/21    10:30:00|LUIS|N"),
                                      QStringLiteral("115|7|2|MOD|02/07/21    10:30:00|LUIS|N"),
                                      QStringLiteral("115|7|2|GEN|01/07/21    09:00:00|ANA|N")}));
    const QString sql = f->sentencia();
    // The values are bound by position, so this key order must match the parameter order checked
    // in LaSentenciaLigaLosValores.
    EXPECT_TRUE(sql.contains(QStringLiteral("modelo = ? AND emp = ? AND ano = ? AND apli = ? AND per = ?")));
    // The hidden columns' widths went to their neighbours.
    EXPECT_EQ(f->Grid->columnWidth(5), 70 + 75);
    EXPECT_EQ(f->Grid->columnWidth(4), 150 + 55);
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// Rows of one second are listed newest first in the order they were written: a
// generation, the deletion and the new generation of a regeneration.
TEST_P(VerHis, LasFilasDeUnMismoSegundoEnElOrdenEnQueSeEscribieron)
{
    // The order of these calls is the data under test. Three rows share 12:00:00, so SEGUNDA,
    // BORRA, PRIMERA can come only from the order of writing, reversed.
    fila("130", 2021, "C", 7, 1, "GEN", "2021-04-20 12:00:00", "PRIMERA", "", "");
    fila("130", 2021, "C", 7, 1, "BOR", "2021-04-20 12:00:00", "BORRA", "", "");
    fila("130", 2021, "C", 7, 1, "GEN", "2021-04-20 12:00:00", "SEGUNDA", "", "");
    // Written last but one second earlier, so it must come last: the date outranks the order of
    // writing.
    fila("130", 2021, "C", 7, 1, "MOD", "2021-04-20 11:59:59", "ANTES", "", "");
    Guion g;
    FrmVerHis *f = ComunMod::VerHistorial(QStringLiteral("130"), 7, QStringLiteral("X"), 1, false);
    QApplication::processEvents();
    EXPECT_EQ(filas(*f), (QStringList{QStringLiteral("130|7|1|GEN|20/04/21    12:00:00|SEGUNDA|N"),
                                      QStringLiteral("130|7|1|BOR|20/04/21    12:00:00|BORRA|N"),
                                      QStringLiteral("130|7|1|GEN|20/04/21    12:00:00|PRIMERA|N"),
                                      QStringLiteral("130|7|1|MOD|20/04/21    11:59:59|ANTES|N")}));
    f->close();
}

// The user column shows "user@computer" whole at once, in the 303's narrow layout too.
TEST_P(VerHis, ElUsuarioSeVeEnteroSinMoverSuDivisor)
{
    const char *usu = "Usuario@PC-ANA-CONTABILIDAD";
    fila("303", 2021, "C", 7, 2, "MOD", "2021-07-20 08:00:00", usu, "", "");
    Guion g;
    FrmVerHis *f = ComunMod::VerHistorial(QStringLiteral("303"), 7, QStringLiteral("Talleres Pérez"), 2, false);
    QApplication::processEvents();
    const QFontMetrics fm(f->Grid->font());
    // Strictly greater, as a column exactly as wide as the text would leave no room for the cell's
    // margins.
    EXPECT_GT(f->Grid->columnWidth(5), fm.horizontalAdvance(QString::fromLatin1(usu)));
    EXPECT_GT(f->Grid->columnWidth(5), f->Grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Usuario")));
    f->close();
    QApplication::processEvents();
}

TEST_P(VerHis, LaVistaDelDiario303ListaCadaPeriodoYVuelve)
{
    Guion g;
    // Opened for period 1, yet the journal view lists the rows of periods 1 and 2 and drops the
    // period column.
    FrmVerHis *f = ComunMod::VerHistorial(QStringLiteral("303"), 7, QStringLiteral("Talleres"), 1, true);
    QApplication::processEvents();
    EXPECT_TRUE(f->OptOpc[1]->isVisible());
    EXPECT_TRUE(f->OptOpc[1]->isChecked());
    EXPECT_EQ(titulos(*f), (QStringList{QStringLiteral("Modelo"), QStringLiteral("Empresa"), QStringLiteral("Acción"),
                                        QStringLiteral("Fecha"), QStringLiteral("Usuario"), QStringLiteral("Apunte/s")}));
    // Kept in a variable because the same list must come back after switching to the returns and
    // back again.
    const QStringList diario{QStringLiteral("303|7|MOD|11/07/21    08:00:00|ANA|46, 47"),
                             QStringLiteral("303|7|BOR|11/04/21    08:00:00|ANA|45")};
    EXPECT_EQ(filas(*f), diario);
    EXPECT_EQ(f->OptOpc[1]->palette().color(QPalette::Window), QColor(0, 255, 0));

    QTest::mouseClick(f->OptOpc[0], Qt::LeftButton);
    EXPECT_EQ(titulos(*f).size(), 9);
    EXPECT_EQ(filas(*f).join(QLatin1Char('\n')).toStdString(), "303|7|1|GEN|10/04/21    08:00:00|ANA|S||N");
    // The row was stored with two "S" values and one "N". Column 6 shows its S as text, while
    // column 7 has empty text and a decoration instead, hence the "S||N" above.
    EXPECT_TRUE(f->Grid->modelo()->data(f->Grid->modelo()->index(0, 7), Qt::DecorationRole).isValid());
    EXPECT_FALSE(f->Grid->modelo()->data(f->Grid->modelo()->index(0, 8), Qt::DecorationRole).isValid());
    EXPECT_EQ(f->OptOpc[0]->palette().color(QPalette::Window), QColor(0, 255, 0));
    // The green has to leave the option that is no longer chosen, not just reach the new one.
    EXPECT_NE(f->OptOpc[1]->palette().color(QPalette::Window), QColor(0, 255, 0));

    QTest::mouseClick(f->OptOpc[1], Qt::LeftButton);
    EXPECT_EQ(filas(*f), diario);
    f->close();
}

TEST_P(VerHis, SinFilasElGridQuedaVacioSinMensaje)
{
    Guion g;
    auto *f = ComunMod::VerHistorial(QStringLiteral("130"), 7, QStringLiteral("X"), 1, false);
    QApplication::processEvents();
    // SetUp writes no 130 row, and an empty history is a normal result here: no rows and no
    // message.
    EXPECT_EQ(f->Grid->modelo()->rowCount(), 0);
    EXPECT_TRUE(g.mostrados().isEmpty());
    f->close();
}

INSTANTIATE_TEST_SUITE_P(Motores, VerHis, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

TEST(Historial, LaSentenciaLigaLosValores)
{
    // Only builds the statement, so no database is needed; the connection text is passed as an
    // argument.
    const ModSQL::Sentencia s = Historial::SqlHistorial(QStringLiteral("1' OR '1'='1"), 7, 2021, QStringLiteral("C"), 2, false,
                                                            QStringLiteral("Provider=SQLite;Data Source=.;Initial Catalog=modelos"));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("OR '1'")));
    EXPECT_EQ(s.parametros, (ModSQL::Parametros{QStringLiteral("1' OR '1'='1"), 7, 2021, QStringLiteral("C"), 2}));
    // The trailing comma shows that a further sort key follows the date, which is what settles
    // rows of the same second.
    EXPECT_TRUE(s.sql.contains(QStringLiteral("ORDER BY modelo, fecha DESC, ")));
}

}
