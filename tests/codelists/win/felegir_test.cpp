/*
 * Checks the pick window in two stages: first the Elegir functions that take SQL statements and
 * column settings apart, on plain strings, then the window itself over a personas table on each
 * database engine. ComunI::Elegir and ElegirVentana::Muestra do not return while the window is
 * open, so the keys and clicks are queued with conVentana beforehand. The choice comes back in the
 * text box passed in, with the code as its text and the name as its Tag. What the window showed is
 * copied into locals during the actions and compared afterwards.
 */
#include "codelists/win/felegir.h"

#include "codelists/entorno_direcciones.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Acts on the pick window once its own event loop runs.
void conVentana(std::function<void(FElegir *)> accion)
{
    // The timer waits for an event loop, so it has to be set before the call that opens the
    // window.
    QTimer::singleShot(0, [accion] {
        auto *w = qobject_cast<FElegir *>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "the pick window is not open";
            return;
        }
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QPointer<FElegir> vivo(w);
        accion(w);
        // A window the test left open would hang the run.
        QTimer::singleShot(3000, [vivo] {
            if (vivo && vivo->isVisible()) {
                ADD_FAILURE() << "the pick window stayed open";
                vivo->done(0);
            }
        });
    });
}

// Lets the grid settle after typing in a filter cell.
void espera(int ms = 50) { QTest::qWait(ms); }

// Reads the model and not the screen, so the list follows the current filter and order and
// includes rows scrolled out of view.
QStringList columna(FElegir *w, int col)
{
    QStringList r;
    for (int f = 0; f < w->Dbgpri->modelo()->rowCount(); ++f) r << w->Dbgpri->modelo()->texto(f, col);
    return r;
}

}

// ---------------------------------------------------------------------------
// Statement rules

TEST(ElegirSql, PuntoYComaOrdenYColumnasBase)
{
    const QString q = QStringLiteral("SELECT codigo as Código ,titulo as Título FROM Cnae2009 where len(codigo) = 3;");
    // chopped(1) is the statement less its last character, here the semicolon.
    EXPECT_EQ(Elegir::SinPuntoYComa(q), q.chopped(1));
    // The words "order by" inside the quotes are data and must stay; only the real clause at the
    // end goes, with the space before it.
    EXPECT_EQ(Elegir::SinOrden(QStringLiteral("SELECT a FROM t WHERE b = 'order by' ORDER BY a")),
              QStringLiteral("SELECT a FROM t WHERE b = 'order by'"));
    // The short name p is resolved to its full table name, and the column is the one in the table,
    // cod, not the heading Codigo. UPPER(x) is no plain column, so its name stays empty while its
    // place in the list is kept.
    const auto b = Elegir::ColumnasBase(QStringLiteral("SELECT p.cod AS Codigo, nombre, UPPER(x) AS y FROM qvinto.personas p"));
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].tabla, QStringLiteral("qvinto.personas"));
    EXPECT_EQ(b[0].columna, QStringLiteral("cod"));
    EXPECT_EQ(b[1].columna, QStringLiteral("nombre"));
    EXPECT_TRUE(b[2].columna.isEmpty());
    // The comma ends an item instead of separating two, so text after the last comma is dropped:
    // "I,I" gives one alignment and "D,I,I," gives three.
    EXPECT_EQ(Elegir::Alineaciones(QStringLiteral("I,I")), QStringList{QStringLiteral("I")});
    EXPECT_EQ(Elegir::Alineaciones(QStringLiteral("D,I,I,")).size(), 3);
    // Widths follow the same rule: without the closing comma the 3000 is lost.
    EXPECT_EQ(Elegir::Anchos(QStringLiteral("1500,3000,")), (QList<double>{1500, 3000}));
    EXPECT_EQ(Elegir::Anchos(QStringLiteral("1500,3000")), (QList<double>{1500}));
}

// ---------------------------------------------------------------------------
// The window

class FElegirVentana : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        e = std::make_unique<EntornoDirecciones>(GetParam());
        // Read after the environment has been created, since the statements below run on this
        // connection.
        conn = Mmain::Valores().ConnQvinto;
        E::sql(QStringLiteral("CREATE TABLE personas (codigo VARCHAR(7), nombre VARCHAR(60))"), conn);
        // Two names begin with GARC and two codes with 001, which the filter and numbering tests
        // count on. The doubled apostrophes are SQL escapes: the stored name is O'BRIEN'; DROP
        // TABLE personas --.
        E::sql(QStringLiteral("INSERT INTO personas (codigo, nombre) VALUES ('0010005', 'GARCIA PEREZ'), "
                              "('0010006', 'MARTIN RUIZ'), ('0020001', 'GARCES SOLA'), "
                              "('0030001', 'O''BRIEN''; DROP TABLE personas --'), ('0030002', 'OBRIEN'), ('0040001', 'ZAPATA')"),
               conn);
    }
    void TearDown() override { e.reset(); }
    using E = EntornoDirecciones;
    std::unique_ptr<EntornoDirecciones> e;
    QString conn;
    // The closing semicolon goes to the window with the statement, so the tests that pass it also
    // show that it does no harm there.
    const QString consulta = QStringLiteral("SELECT codigo AS Codigo, nombre AS Nombre FROM personas;");
};

TEST_P(FElegirVentana, BuscaEligeConEnterYDejaCodigoYNombre)
{
    Guion g;
    txtLetras caja;
    // A Tag set beforehand shows that the choice replaces it with the name.
    caja.setTag(QStringLiteral("antes"));
    QStringList vistos;
    conVentana([&](FElegir *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Elección Personalizada"));
        EXPECT_EQ(w->LblCabecera->text(), QStringLiteral(" Selección de personas"));
        // The caret waits in the filter cell of the order column.
        QLineEdit *celda = w->Dbgpri->celdaFiltro(1);
        // A failed ASSERT only leaves this lambda, not the test. The window would then stay open
        // until the timer in conVentana closes it.
        ASSERT_NE(celda, nullptr);
        EXPECT_TRUE(celda->hasFocus());
        QTest::keyClicks(celda, QStringLiteral("garc"));
        espera();
        vistos = columna(w, 1);
        // The first Down leaves the filter cell for the grid and the second reaches the second
        // row, GARCIA PEREZ, which Return takes.
        QTest::keyClick(celda, Qt::Key_Down);
        QTest::keyClick(w->Dbgpri, Qt::Key_Down);
        QTest::keyClick(w->Dbgpri, Qt::Key_Return);
    });
    // The 2 is the order column counted from one, while the grid counts from zero. It therefore
    // stands for column 1, the name, whose filter cell had the focus.
    ComunI::Elegir(consulta, &caja, conn, 2, false, QString(), QStringLiteral("Selección de personas"), QStringLiteral("I,I,"));
    // Sorted by name: GARCES before GARCIA; the second row was taken.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("GARCES SOLA"), QStringLiteral("GARCIA PEREZ")}));
    EXPECT_EQ(caja.text(), QStringLiteral("0010005"));
    EXPECT_EQ(caja.Tag(), QStringLiteral("GARCIA PEREZ"));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(FElegirVentana, TextoConComillasYPalabrasSqlSeBuscaComoTexto)
{
    Guion g;
    txtLetras caja;
    QStringList vistos;
    conVentana([&](FElegir *w) {
        QLineEdit *celda = w->Dbgpri->celdaFiltro(1);
        // The quote and the semicolon must reach the database as text to look for. Taken as SQL
        // they would end the literal early and the filter would not find this row.
        QTest::keyClicks(celda, QStringLiteral("O'BRIEN'; DROP"));
        espera();
        vistos = columna(w, 1);
        // visualRect gives viewport coordinates, so the mouse events are sent to the viewport and
        // not to the grid.
        const QRect r = w->Dbgpri->visualRect(w->Dbgpri->modelo()->index(0, 1));
        QTest::mousePress(w->Dbgpri->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->Dbgpri->viewport(), Qt::LeftButton, {}, r.center());
    });
    ComunI::Elegir(consulta, &caja, conn, 2, false, QString(), QString(), QString());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("O'BRIEN'; DROP TABLE personas --")});
    EXPECT_EQ(caja.text(), QStringLiteral("0030001"));
    // Six rows, as inserted: the table is still there and has lost nothing.
    EXPECT_EQ(E::cuenta(QStringLiteral("SELECT COUNT(*) FROM personas"), conn), 6);
}

TEST_P(FElegirVentana, CabeceraOrdenaYAlternaYEscapeNoElige)
{
    Guion g;
    txtLetras caja;
    caja.setText(QStringLiteral("x"));
    caja.setTag(QStringLiteral("sigue"));
    QStringList asc, desc, porCodigo;
    bool cabeceraOculta = false;
    conVentana([&](FElegir *w) {
        cabeceraOculta = !w->LblCabecera->isVisible();
        asc = columna(w, 1);
        // The list is already sorted by this column, so the click reverses it and ZAPATA comes
        // first.
        w->Dbgpri->cabeceraPulsada(1);
        desc = columna(w, 1);
        // A click on another heading starts in ascending order, which puts 0010005 at the top.
        w->Dbgpri->cabeceraPulsada(0);
        porCodigo = columna(w, 0);
        QTest::keyClick(w->Dbgpri, Qt::Key_Escape);
    });
    ComunI::Elegir(QStringLiteral("SELECT codigo, nombre FROM personas ORDER BY codigo DESC"), &caja, conn, 2, false,
                   QString(), QString(), QString());
    EXPECT_TRUE(cabeceraOculta);
    EXPECT_EQ(asc.first(), QStringLiteral("GARCES SOLA"));
    EXPECT_EQ(desc.first(), QStringLiteral("ZAPATA"));
    // The caller's ORDER BY is dropped at the first heading click.
    EXPECT_EQ(porCodigo.first(), QStringLiteral("0010005"));
    // Leaving with Escape empties the text, which held "x", but does not touch the Tag.
    EXPECT_EQ(caja.text(), QString());
    EXPECT_EQ(caja.Tag(), QStringLiteral("sigue"));
}

TEST_P(FElegirVentana, CrearNuevoProponeElSiguienteOperario)
{
    Guion g;
    txtLetras caja;
    QString linea;
    ResultadoElegir r;
    conVentana([&](FElegir *w) {
        linea = w->Lblcrea->text();
        EXPECT_TRUE(w->Cmdcrear->isEnabled());
        QTest::keyClick(w->Dbgpri, Qt::Key_Insert);
    });
    PeticionElegir p;
    // The condition leaves 0010005 and 0010006, so the number proposed is the highest plus one,
    // 0010007, with its leading zeros. The other codes in the table play no part.
    p.sSql = QStringLiteral("SELECT codigo AS Operario, nombre AS Nombre FROM personas WHERE codigo LIKE '001%'");
    p.CString = conn;
    p.cControl = &caja;
    p.Crear = true;
    p.Texto = QStringLiteral("A Crear comunero ");
    r = ElegirVentana::Muestra(p);
    EXPECT_EQ(linea, QStringLiteral(" A Crear comunero  0010007"));
    EXPECT_EQ(caja.text(), QStringLiteral("0010007"));
    // Tells the caller that the code in the box is a new one and not a row that was picked. As a
    // control was given, the code goes there and mVariable stays empty.
    EXPECT_TRUE(r.Botoncrear);
    EXPECT_EQ(r.mVariable, QString());
}

TEST_P(FElegirVentana, SinCrearElBotonEstaApagadoEInsertNoHaceNada)
{
    Guion g;
    txtLetras caja;
    bool habilitado = true;
    conVentana([&](FElegir *w) {
        habilitado = w->Cmdcrear->isEnabled();
        // Insert is the key for creating, and p.Crear is false in this request, so the window must
        // stay open.
        QTest::keyClick(w->Dbgpri, Qt::Key_Insert);
        EXPECT_TRUE(w->isVisible());
        // Takes the current row without any move in the grid, so the first one, 0010005, is
        // returned.
        QTest::mouseClick(w->Cmdcopiar, Qt::LeftButton);
    });
    ComunI::Elegir(consulta, &caja, conn, 0, false, QString(), QString(), QString());
    EXPECT_FALSE(habilitado);
    EXPECT_EQ(caja.text(), QStringLiteral("0010005"));
    EXPECT_EQ(caja.Tag(), QStringLiteral("GARCIA PEREZ"));
}

TEST_P(FElegirVentana, SinFilasAvisaOPoneElPrimerCodigo)
{
    Guion g;
    txtLetras caja;
    caja.setText(QStringLiteral("x"));
    // No actions are queued in this test because neither request should open a window. With no
    // rows and no permission to create, the box is emptied and the message shown.
    ComunI::Elegir(QStringLiteral("SELECT codigo, nombre FROM personas WHERE codigo = 'NO'"), &caja, conn, 1, false,
                   QString(), QString(), QString());
    EXPECT_EQ(caja.text(), QString());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos en la condición especificada.")});

    g.limpia();
    // An empty table with a four-character code, so that the width of the first number can be told
    // from the data.
    E::sql(QStringLiteral("CREATE TABLE personal (codigo VARCHAR(4), nombre VARCHAR(20))"), conn);
    // Here creating is allowed, so an empty result is no error: the box gets the first code, 1
    // padded to the four characters of the column, and no message appears.
    ComunI::Elegir(QStringLiteral("SELECT codigo, nombre FROM personal"), &caja, conn, 1, true, QString(), QString(),
                   QString());
    EXPECT_EQ(caja.text(), QStringLiteral("0001"));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// The window tests run once per engine. The ElegirSql test works on strings alone and runs just
// once.
INSTANTIATE_TEST_SUITE_P(Motores, FElegirVentana, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
