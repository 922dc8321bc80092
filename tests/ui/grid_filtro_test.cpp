// The grid's filter bar and heading sort, driven as a person would, on both engines.

#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests type into real filter cells and click real headings. The grid's signals rerun the
// query held in q, and columna then reads the rows back, so each check covers the path from the
// key pressed to the rows shown.
class GridFiltro : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        conn = db->conn(QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE clientes (cod INTEGER, nombre VARCHAR(60), "
                                          "importe DOUBLE PRECISION, alta DATE)"), conn);
        // The names are picked to break a careless filter: quotes, SQL words, and the LIKE
        // wildcards % and _ at the start or the end. The plain "axb" and "abc%" would show up if a
        // wildcard were taken as one.
        const struct { int cod; const char *nombre; double importe; const char *alta; } filas[] = {
            {1, "O'Brien", 10.5, "2021-03-01"}, {2, "OBrien", 1.5, "2021-03-02"},
            {3, "x' OR '1'='1", 100, "2021-03-01"}, {4, "WHERE x", 2, "2021-04-01"},
            {5, "ORDER BY y", 0, "2021-05-01"}, {6, "%abc", 11, "2021-06-01"},
            {7, "_x", 1, "2021-07-01"}, {8, "axb", 3, "2021-08-01"}, {9, "abc%", 4, "2021-09-01"},
        };
        for (const auto &f : filas)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?)"),
                               {f.cod, QString::fromUtf8(f.nombre), f.importe, QDate::fromString(QString::fromLatin1(f.alta), Qt::ISODate)},
                               conn);
    }

    // A grid bound to the query, with its filter bar shown, as a window sets it up.
    void abre(const ComGrid::SentenciaGrid &s)
    {
        // Replaces the query of an earlier call. The grid made below replaces the old grid too,
        // and its signal connections go with it, so a test may call abre in a loop.
        q = ComGrid::ConsultaGrid(conn, s);
        q.abre();
        g = std::make_unique<GridDatos>();
        g->resize(700, 300);
        g->cargaRecordset(q.rs());
        ComGrid::FormateaGrid(*g, 0, true, 0, false);
        // The lambdas use the members g and q through this, so they work on whatever grid and
        // query are current when the signal arrives.
        QObject::connect(g.get(), &GridDatos::filtroCambiado, [this] { ComGrid::RefrescaGrid(*g, q, false); });
        QObject::connect(g.get(), &GridDatos::cabeceraPulsada, [this](int c) { ComGrid::OrdenaConsulta(c, *g, q); });
        g->show();
        g->activateWindow();
        // Focus and key events depend on an active window; without this wait the typing could
        // reach a cell that does not have the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(g.get()));
        ComGrid::FocoPrimeraFila(*g);
    }

    // Reads the formatted text the grid shows, not the stored value: an importe of 10.5 comes back
    // as "10,50".
    QStringList columna(int c) const
    {
        QStringList r;
        for (int i = 0; i < g->modelo()->rowCount(); ++i) r << g->modelo()->texto(i, c);
        return r;
    }

    // The keys are sent one by one, and the cell is not cleared first. A second call adds to the
    // text: "ab" and then "zz" leaves "abzz".
    void teclea(int col, const QString &t)
    {
        QLineEdit *e = g->celdaFiltro(col);
        e->setFocus();
        QTest::keyClicks(e, t);
    }

    std::unique_ptr<BaseDatosPrueba> db;
    QString conn;
    ComGrid::ConsultaGrid q;
    // Declared last so that it is destroyed first, before the query and the database its signal
    // handlers use.
    std::unique_ptr<GridDatos> g;
};

TEST_P(GridFiltro, ComillasYPalabrasClaveDeUnaCeldaFiltranSoloEseTexto)
{
    Guion guion;   // any SQL-error window fails the test
    // The match is at the start of the text and ignores case: "o'brien" finds O'Brien, and "%"
    // finds "%abc" but not "abc%". Taken as wildcards, "%" and "_" would match all nine rows.
    const struct { const char *tecleado; QStringList esperado; } casos[] = {
        {"O'Brien", {QStringLiteral("O'Brien")}},
        {"o'brien", {QStringLiteral("O'Brien")}},
        {"x' OR '1'='1", {QStringLiteral("x' OR '1'='1")}},
        {"WHERE", {QStringLiteral("WHERE x")}},
        {"ORDER BY", {QStringLiteral("ORDER BY y")}},
        {"%", {QStringLiteral("%abc")}},
        {"_", {QStringLiteral("_x")}},
    };
    for (const auto &c : casos) {
        // A new grid for each case, so the text of the previous one does not linger in the cell.
        abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
        teclea(1, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(columna(1), c.esperado) << c.tecleado;
        EXPECT_EQ(g->textoFiltro(1), QString::fromUtf8(c.tecleado));
    }
    // The query is rerun while the text grows, so half-typed values such as "O'" must not raise an
    // error either.
    EXPECT_EQ(guion.errores(), 0);
}

TEST_P(GridFiltro, LaCondicionSeUneALaConsultaBaseConSuWhereGroupYOrden)
{
    Guion guion;
    // The base already has a WHERE and a GROUP BY, and the extra condition uses the alias of the
    // count. The typed condition has to join them without disturbing any of the three.
    abre({QStringLiteral("SELECT nombre, COUNT(*) AS n FROM clientes WHERE cod > 1 GROUP BY nombre"),
          QStringLiteral("n > 0"), QStringLiteral("nombre DESC")});
    // Nine rows less cod 1 leave eight, each with a different name, so grouping merges none.
    EXPECT_EQ(g->modelo()->rowCount(), 8);
    EXPECT_EQ(columna(0).first(), QStringLiteral("x' OR '1'='1"));
    teclea(0, QStringLiteral("O"));
    // O'Brien begins with O as well but is cod 1, which the base's own WHERE has already excluded.
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("ORDER BY y"), QStringLiteral("OBrien")}));
    // A second change replaces the condition instead of adding another one.
    teclea(0, QStringLiteral("B"));
    // The cell now holds "OB", as typing adds to what was there.
    EXPECT_EQ(columna(0), QStringList{QStringLiteral("OBrien")});
    EXPECT_EQ(q.fuente().count(QStringLiteral("LIKE")), 1);
}

// The "at least" rule on an amount column with numbers no double holds: they
// match no row (a number turned into 0 would match every one).
TEST_P(GridFiltro, ImporteFueraDeRangoNoCoincideConNinguno)
{
    Guion guion;
    // 400 nines are beyond the largest double, and the negative one matches nothing either, though
    // "at least" a huge negative number might suggest all rows. Twenty nines do fit and simply
    // exceed the largest importe, 100. "10,5" takes the comma as the decimal mark and finds 10.5,
    // 11 and 100.
    const struct { QString tecleado; int filas; } casos[] = {
        {QString(400, QLatin1Char('9')), 0},
        {QStringLiteral("-") + QString(400, QLatin1Char('9')), 0},
        {QString(400, QLatin1Char('9')) + QStringLiteral(",5"), 0},
        {QStringLiteral("99999999999999999999"), 0},
        {QStringLiteral("10,5"), 3},
        {QStringLiteral("0"), 9},
        {QStringLiteral("-1"), 9},
    };
    for (const auto &c : casos) {
        ComGrid::ColumnaFiltro col{QStringLiteral("importe"), ComGrid::adDouble, c.tecleado};
        ModSQL::Parametros valores;
        // The condition comes back as text while its values are appended to valores, so the two
        // must go into the same statement together. The false asks for the "at least" rule on
        // amounts.
        const QString cond = ComGrid::CondicionColumna(col, false, conn, valores);
        // An empty condition means no restriction, and the statement below would end in a bare
        // WHERE, so the test stops here.
        ASSERT_FALSE(cond.isEmpty()) << c.tecleado.left(10).toStdString();
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) FROM clientes WHERE ") + cond, valores, conn);
        EXPECT_EQ(rs.campo(0).aNumero(), c.filas) << c.tecleado.left(10).toStdString() << " " << cond.left(40).toStdString();
    }
    EXPECT_EQ(guion.errores(), 0);
}

TEST_P(GridFiltro, UnFiltroSinCoincidenciasMantieneLasFilasAnterioresYElTexto)
{
    Guion guion;
    abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
    teclea(1, QStringLiteral("ab"));
    // "%abc" and "axb" do not start with "ab", so one row is left.
    EXPECT_EQ(columna(1), QStringList{QStringLiteral("abc%")});
    teclea(1, QStringLiteral("zz"));
    // Neither "abz" nor "abzz" matches anything. The rows of the last filter that did match stay
    // on screen, while the cell keeps what was typed.
    EXPECT_EQ(columna(1), QStringList{QStringLiteral("abc%")});
    EXPECT_EQ(g->textoFiltro(1), QStringLiteral("abzz"));
}

TEST_P(GridFiltro, CeldasDeNumeroYFechaSiguenSuTipo)
{
    Guion guion;
    abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
    // How a cell is read depends on the type of its column, so both engines have to report an
    // amount and a date here, not plain text.
    EXPECT_EQ(g->modelo()->tipos().value(2), int(ComGrid::adDouble));
    EXPECT_EQ(g->modelo()->tipos().value(3), int(ComGrid::adDBDate));
    EXPECT_EQ(g->modelo()->texto(0, 2), QStringLiteral("10,50"));
    EXPECT_EQ(g->modelo()->texto(0, 3), QStringLiteral("01/03/2021"));

    // One comma five becomes one point five; the rows of 1.5 and more.
    teclea(2, QStringLiteral("10,5"));
    EXPECT_EQ(g->textoFiltro(2), QStringLiteral("10.5"));
    // At least 10.5: the importes 10.5, 100 and 11, which are cod 1, 3 and 6. The comma typed
    // reads back as a point in the cell.
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")}));
    // The cell is emptied from code and not by typing, so the refresh is asked for explicitly
    // below.
    g->celdaFiltro(2)->clear();
    ComGrid::RefrescaGrid(*g, q, false);
    EXPECT_EQ(g->modelo()->rowCount(), 9);
    // A letter adds nothing.
    teclea(2, QStringLiteral("a"));
    EXPECT_EQ(g->modelo()->rowCount(), 9);
    // Leaves the amount cell empty, so the dates typed next are the only condition in force.
    g->celdaFiltro(2)->clear();

    // A date adds nothing while its year is being typed, then that day.
    teclea(3, QStringLiteral("1/3/202"));
    // "1/3/202" is not yet a full date, so it restricts nothing and the nine rows stay.
    EXPECT_EQ(g->modelo()->rowCount(), 9);
    teclea(3, QStringLiteral("1"));
    // Day first and without leading zeros: 1/3/2021 is 1 March, the alta of cod 1 and 3.
    EXPECT_EQ(columna(0), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_P(GridFiltro, EnImportesElTextoCoincideConLosDigitosTecleadosAlPrincipio)
{
    Guion guion;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE cuotas (id INTEGER, cuota DOUBLE PRECISION)"), conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO cuotas VALUES (1, 1); INSERT INTO cuotas VALUES (2, 10); "
                                      "INSERT INTO cuotas VALUES (3, 11); INSERT INTO cuotas VALUES (4, 100); "
                                      "INSERT INTO cuotas VALUES (5, 1.5); INSERT INTO cuotas VALUES (6, 2); "
                                      "INSERT INTO cuotas VALUES (7, 21)"), conn);
    // Here the query is used without a grid, so the filter texts are passed in by hand.
    ComGrid::ConsultaGrid c(conn, {QStringLiteral("SELECT id, cuota FROM cuotas"), QString(), QStringLiteral("id")});
    c.abre();
    // One entry for each column; the empty text of id adds no condition.
    QList<ComGrid::ColumnaFiltro> cols{{QStringLiteral("id"), ComGrid::adInteger, QString()},
                                      {QStringLiteral("cuota"), ComGrid::adDouble, QStringLiteral("10")}};
    // The true selects the rule that matches digits, where the grid in these tests passes false
    // and gets "at least".
    ASSERT_TRUE(c.refresca(cols, true));
    QStringList ids;
    for (c.rs().MoveFirst(); !c.rs().Eof(); c.rs().MoveNext()) ids << c.rs()[QStringLiteral("id")].aTexto();
    // "10" keeps the amounts 1, 10, 100 and 1.5 and drops 11, 2 and 21. This is neither "at least
    // 10" nor a plain "begins with 10", since 1 and 1.5 match as well.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));

    cols[1].texto = QStringLiteral("2");
    ASSERT_TRUE(c.refresca(cols, true));
    // The new text replaces the earlier condition; the amounts left are 2 and 21.
    EXPECT_EQ(c.rs().RecordCount(), 2);
}

TEST_P(GridFiltro, ClicEnLaCabeceraOrdenaAscendenteYLuegoDescendenteConLaFlecha)
{
    Guion guion;
    abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
    QHeaderView *h = g->horizontalHeader();
    // The click goes to the viewport, which is what receives a heading's mouse events. The middle
    // of the section keeps clear of the resize handles at its edges, and a height of 5 hits the
    // caption and not the filter cell below it.
    auto pulsa = [&](int col) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, 5));
    };
    pulsa(2);
    EXPECT_EQ(columna(0).first(), QStringLiteral("5"));     // importe 0 first
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), 2);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    // The mark in marcas and the arrow of the heading are two records of the same order, so both
    // are checked after each click.
    EXPECT_EQ(g->marcas.value(2), QStringLiteral("A"));
    pulsa(2);
    EXPECT_EQ(columna(0).first(), QStringLiteral("3"));     // importe 100 first
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(g->marcas.value(2), QStringLiteral("D"));
    pulsa(1);
    // Sorting by another column clears the old mark, and the new column starts ascending whatever
    // the old one was.
    EXPECT_EQ(g->marcas.value(2), QString());
    EXPECT_EQ(g->marcas.value(1), QStringLiteral("A"));
    EXPECT_EQ(h->sortIndicatorSection(), 1);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    // Filter and order together.
    teclea(1, QStringLiteral("a"));
    EXPECT_EQ(columna(1), (QStringList{QStringLiteral("abc%"), QStringLiteral("axb")}));
    pulsa(1);
    // Only the order turns round; the filter typed before the click stays in force.
    EXPECT_EQ(columna(1), (QStringList{QStringLiteral("axb"), QStringLiteral("abc%")}));
    g->grab().save(QStringLiteral("/tmp/grid_filtro_%1.png").arg(GetParam() == Motor::SQLite ? "sqlite" : "pg"));
}

TEST_P(GridFiltro, TeclasEntreCeldasDeFiltroYFilasConColoresDeCabecera)
{
    Guion guion;
    abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
    QLineEdit *nombre = g->celdaFiltro(1);
    nombre->setFocus();
    EXPECT_EQ(g->modelo()->colorCabecera(1), ComGrid::kCabeceraFoco);
    // Down moves from the filter cell into the rows, onto the first one, and the caption loses its
    // focus colour.
    QTest::keyClick(nombre, Qt::Key_Down);
    EXPECT_FALSE(g->barraTieneFoco());
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->modelo()->colorCabecera(1), ComGrid::kCabeceraNormal);
    QTest::keyClick(g.get(), Qt::Key_F3);
    // F3 goes back to the filter bar, here to the cell of column 0, although the focus had left
    // from column 1.
    EXPECT_TRUE(g->celdaFiltro(0)->hasFocus());
    EXPECT_EQ(g->modelo()->colorCabecera(0), ComGrid::kCabeceraFoco);
    ComGrid::LimpiaFiltroColumnas(*g);
    // Clearing the filters returns the caption to the palette's text colour, not to either of the
    // two heading colours.
    EXPECT_EQ(g->modelo()->colorCabecera(0), g->palette().color(QPalette::ButtonText));
}

// A window's data control, found by its name, pointed at a statement and
// refreshed; a statement the server refuses is skipped without a window; a window
// without a control of that name is left as it is.
TEST_P(GridFiltro, ElControlDeDatosSeAbrePorSuNombreYSusFallosSeIgnoran)
{
    Guion guion;   // any SQL-error window or message fails the test
    QObject ventana;
    // The window is the parent: that is how the control can be found by name, and it also owns it,
    // so the test never deletes it.
    auto *dat = new ComGrid::ControlDatos(QStringLiteral("DatMod"), &ventana);
    ModSQL::AbreDataControl(QStringLiteral("datmod"), QStringLiteral("SELECT cod, nombre FROM clientes WHERE cod < 4"),
                            conn, &ventana, true);   // names without regard to letter case
    ASSERT_TRUE(dat->Abierto());
    EXPECT_EQ(dat->Consulta().rs().RecordCount(), 3);
    EXPECT_EQ(dat->ConnectionString, conn);
    ModSQL::AbreDataControl(QStringLiteral("DatMod"), ComGrid::SentenciaGrid{QStringLiteral("SELECT cod FROM clientes"),
                                                                             QStringLiteral("cod > 7"), QStringLiteral("cod DESC")},
                            conn, &ventana, true);
    ASSERT_EQ(dat->Consulta().rs().RecordCount(), 2);
    // cod > 7 leaves 8 and 9, and the descending order puts 9 first, which shows that the
    // condition and the order were both applied.
    EXPECT_EQ(dat->Consulta().rs().campo(0).entero(), 9);
    // Refused: skipped, nothing shown or raised, no rows of it.
    EXPECT_NO_THROW(ModSQL::AbreDataControl(QStringLiteral("DatMod"), QStringLiteral("SELECT * FROM nada"), conn,
                                            &ventana, true));
    // A refused statement closes the control, so the rows of the previous one cannot be mistaken
    // for its result. RecordSource still holds the refused text.
    EXPECT_FALSE(dat->Abierto());
    EXPECT_EQ(dat->RecordSource.base, QStringLiteral("SELECT * FROM nada"));
    QObject otra;
    EXPECT_NO_THROW(ModSQL::AbreDataControl(QStringLiteral("DatMod"), QStringLiteral("SELECT cod FROM clientes"), conn,
                                            &otra, true));
    EXPECT_NO_THROW(ModSQL::AbreDataControl(QStringLiteral("DatMod"), QStringLiteral("SELECT cod FROM clientes"), conn,
                                            nullptr, true));
    EXPECT_TRUE(guion.mostrados().isEmpty());
}

// The filter cells stay in their band below the captions whatever recomputes the
// heading: a click on a row (which recolours a caption), a right-click, a reload.
TEST_P(GridFiltro, LasCabecerasSiguenVisiblesTrasClicEnFilaYRecarga)
{
    Guion guion;
    abre({QStringLiteral("SELECT cod, nombre, importe, alta FROM clientes"), QString(), QStringLiteral("cod")});
    CabeceraFiltro *h = g->cabecera();
    // Checks each column's cell in the current layout; the text passed in tells which step moved
    // it. The ASSERT leaves only the lambda, so the later steps still run.
    auto enSuBanda = [&](const char *cuando) {
        for (int c = 0; c < g->modelo()->columnCount(); ++c) {
            QLineEdit *e = g->celdaFiltro(c);
            ASSERT_TRUE(e) << cuando;
            // Captions keep the height of a plain heading above the cells.
            EXPECT_GE(e->geometry().top(), h->fontMetrics().height()) << cuando << " col " << c;
            // The bottom of a QRect is its last pixel row, hence the height less one: the cells
            // end flush with the heading.
            EXPECT_EQ(e->geometry().bottom(), h->height() - 1) << cuando << " col " << c;
        }
    };
    enSuBanda("al abrir");
    // visualRect gives viewport coordinates, so the clicks below are sent to the viewport and not
    // to the grid itself.
    const QPoint fila = g->visualRect(g->modelo()->index(2, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, fila);
    QApplication::processEvents();
    enSuBanda("tras un clic en una fila");
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, fila);
    // Sets the colour directly, so the heading recomputes its layout without any change of focus.
    g->modelo()->ponColorCabecera(0, ComGrid::kCabeceraFoco);
    QApplication::processEvents();
    enSuBanda("tras cambiar el color de una cabecera");
    g->cargaRecordset(q.rs());
    QApplication::processEvents();
    enSuBanda("tras recargar");
}

// What a person reads: field names as words where the window sets no caption, the
// numbers of rows 10 and on whole, and a column formatted as an amount on the right
// even when its values arrive as text.
TEST_P(GridFiltro, CabecerasLegiblesNumerosDeFilaEnterosEImportesALaDerecha)
{
    // base is a text column on purpose: its values reach the grid as strings such as "1200.50" and
    // not as numbers.
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE lista (emp INTEGER, denom VARCHAR(50), modelo VARCHAR(5), base VARCHAR(20))"),
                       conn);
    // Twelve rows, so that the row numbers reach two digits.
    for (int i = 1; i <= 12; ++i)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO lista VALUES (?, ?, '303', ?)"),
                           {i, QStringLiteral("EMPRESA %1").arg(i), QStringLiteral("%1.50").arg(i * 100)}, conn);
    abre({QStringLiteral("SELECT emp, denom, modelo, base FROM lista"), QString(), QStringLiteral("emp")});
    ModeloRecordset *m = g->modelo();
    QStringList cab;
    for (int c = 0; c < m->columnCount(); ++c)
        cab << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(cab, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Nombre Empresa"), QStringLiteral("Modelo"),
                                QStringLiteral("Base")}));
    // A caption set by the window stands.
    m->ponCabecera(3, QStringLiteral("Base Imponible"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Base Imponible"));

    EXPECT_EQ(m->data(m->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
    // The format, not the type of the values, is what moves the column to the right.
    m->ponFormato(3, QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(m->data(m->index(0, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    // Row 11 holds the twelfth record, 12 * 100 with ".50" added; the text is read as a number and
    // then grouped.
    EXPECT_EQ(m->texto(11, 3), QStringLiteral("1.200,50"));

    QApplication::processEvents();
    QHeaderView *v = g->verticalHeader();
    // The row heading must hold the widest number, "12", with at least four pixels to spare.
    EXPECT_GE(v->width(), v->fontMetrics().horizontalAdvance(QStringLiteral("12")) + 4);
}

INSTANTIATE_TEST_SUITE_P(Motores, GridFiltro, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

TEST(GridServicios, MarcasDeOrdenYRutinasDeTexto)
{
    QStringList m(3);
    // With true the call turns the mark of the column round and returns the matching order word:
    // nothing and "A" at first, then "Desc", then ascending again.
    EXPECT_EQ(ComGrid::OrdenaColumna(m, 1, true), QString());
    EXPECT_EQ(m, (QStringList{QString(), QStringLiteral("A"), QString()}));
    EXPECT_EQ(ComGrid::OrdenaColumna(m, 1, true), QStringLiteral("Desc"));
    EXPECT_EQ(ComGrid::OrdenColumna(m, 1), QStringLiteral("DESC"));
    // With false it only reports the order. Had it changed the mark, the next call would return
    // "Desc" and not an empty text.
    EXPECT_EQ(ComGrid::OrdenaColumna(m, 1, false), QStringLiteral("DESC"));
    EXPECT_EQ(ComGrid::OrdenaColumna(m, 1, true), QString());
    EXPECT_EQ(ComGrid::QuitaComasApostrofes(QStringLiteral("C/ O'Donnell, 5")), QStringLiteral("C/ ODonnell 5"));
    // The text put in is not searched again, otherwise replacing "a" with "aa" would never end.
    EXPECT_EQ(ComGrid::Reemplaza(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(ComGrid::Reemplaza(QStringLiteral("01-03-2021"), QStringLiteral("-"), QStringLiteral("/")),
              QStringLiteral("01/03/2021"));
    // The half cent rounds away from zero, also for a negative number.
    EXPECT_EQ(ComGrid::FormateaNumero(-1234567.005, 2), QStringLiteral("-1.234.567,01"));
    EXPECT_EQ(ComGrid::TextoFormato(Valor(1234), QStringLiteral("###,##0")), QStringLiteral("1.234"));
    // The same "mm" means the month in the date and the minutes after the hour: 03 and then 07.
    // The four spaces are kept.
    EXPECT_EQ(ComGrid::TextoFormato(Valor(QStringLiteral("2021-03-05 14:07:09")), QStringLiteral("dd/mm/yy    hh:mm:ss")),
              QStringLiteral("05/03/21    14:07:09"));
}

TEST(GridServicios, EsquemasYUnaDivisionErronea)
{
    QColor f, t;
    ComGrid::ColoresEsquema(9, false, f, t);
    // Both colours start out invalid, so an unknown scheme must set them to black and not leave
    // them as they were.
    EXPECT_EQ(f, QColor(Qt::black));
    EXPECT_EQ(t, QColor(Qt::black));
    ComGrid::ColoresEsquema(2, true, f, t);
    EXPECT_EQ(f, QColor(188, 203, 177));
    Guion guion;
    GridDatos g;
    // The grid has no recordset loaded. Formatting it with 1 as the second argument ends in a
    // single system message, and the alternating row colours stay off.
    ComGrid::FormateaGrid(g, 1, true, 0, false);
    ASSERT_EQ(guion.mostrados().size(), 1);
    EXPECT_EQ(guion.mostrados().first().clase, Mostrado::Sistema);
    EXPECT_FALSE(g.alternatingRowColors());
}

}
