// The main window's return grid driven through its filter bar and keys, as a
// person would: type in a filter cell, move with the arrows, open with Enter.

#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "ui/acciones_principal.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "data/modsql.h"
#include "entorno_app.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "support/tablas_programa.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

void vacia()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Devolucion {
    int emp;
    const char *nif;
    int per;
    const char *mensu;
    const char *bloqueo;
    const char *nombre;   // address-book surname 1 (surname 2 and name are empty)
};

// 2021 returns of the accounting program; company names with quotes, SQL words
// and LIKE wildcards of their own.
const Devolucion kDevoluciones[] = {
    {1, "B00000001", 1, "T", "N", "TALLERES NORTE SL"},
    {1, "B00000001", 2, "T", "S", nullptr},
    {2, "B00000002", 1, "T", "N", "FRUTAS SUR SA"},
    {12, "B00000012", 2, "T", "N", "ASESORES DOCE SL"},
    {12, "B00000012", 4, "M", "N", nullptr},
    {20, "B00000020", 1, "T", "N", "O'BRIEN E HIJOS SL"},
    {21, "B00000021", 1, "T", "N", "X' OR '1'='1"},
    {22, "B00000022", 1, "T", "N", "WHERE 1=1 ORDER BY"},
    {23, "B00000023", 1, "T", "N", "%DESCUENTO SA"},
    {24, "B00000024", 1, "T", "N", "FRUTAS NORTE SL"},
    {25, "B00000025", 1, "T", "N", "_GUION SL"},
};

class PrincipalFiltro : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        const QString modelos = db->conn(QStringLiteral("modelos"));
        const QString zav = db->conn(QStringLiteral("zavoruzadi"));
        ASSERT_TRUE(CreaTablasPrograma(*db));
        for (const Devolucion &d : kDevoluciones) {
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, ingre, "
                                              "error, bloqueo, csv, c2221, c2321, c51) "
                                              "VALUES (?, 2021, 'C', ?, 1, ?, ?, 'G', 100, 'N', ?, '', 0, 0, 0)"),
                               {d.emp, QString::fromLatin1(d.nif), d.per, QString::fromLatin1(d.mensu),
                                QString::fromLatin1(d.bloqueo)},
                               modelos);
            if (d.nombre)
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                                  "VALUES (?, 1, ?, '', '')"),
                                   {QString::fromLatin1(d.nif), QString::fromLatin1(d.nombre)}, zav);
        }
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        vacia();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        vacia();
        AccionesPrincipal::Quita(QStringLiteral("Frm303"));
        e.reset();
        db.reset();
    }

    // Start-up without the database updates, then the 303 node.
    Frmkardo *abre303()
    {
        Frmkardo *k = AbrePrincipal(marco, QSize(1200, 700));
        k->NodoClick(k->Nodo(QStringLiteral("m303")));
        return k;
    }

    void activa()
    {
        QApplication::setActiveWindow(marco);
        marco->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(marco));
    }

    QStringList columna(Frmkardo *k, int col) const
    {
        QStringList r;
        for (int i = 0; i < k->Filas(); ++i) r << k->TextoCelda(i, col);
        return r;
    }

    // The companies of the rows, as the actions read them.
    QList<int> empresas(Frmkardo *k) const
    {
        QList<int> r;
        const int actual = k->FilaActual();
        for (int i = 0; i < k->Filas(); ++i) {
            k->PonFilaActual(i);
            r << int(k->Campo(QStringLiteral("cod")).numero());
        }
        k->PonFilaActual(actual);
        return r;
    }

    // Types into a filter cell as a person does: click it, then the keys.
    void teclea(Frmkardo *k, int col, const QString &t)
    {
        QLineEdit *c = k->GMod->celdaFiltro(col);
        c->setFocus();
        QTest::keyClicks(c, t);
    }
    // Selects the cell's text and deletes it.
    void borra(Frmkardo *k, int col)
    {
        QLineEdit *c = k->GMod->celdaFiltro(col);
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
    }

    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
    QPointer<Frmini1> marco;
};

TEST_P(PrincipalFiltro, ElNombreTecleadoDejaSoloSusDeclaraciones)
{
    Guion g;
    Frmkardo *k = abre303();
    ASSERT_EQ(k->Filas(), 11);
    ASSERT_TRUE(k->GMod->barraFiltro());
    teclea(k, 1, QStringLiteral("tall"));
    EXPECT_EQ(columna(k, 1), (QStringList{QStringLiteral("TALLERES NORTE SL"), QStringLiteral("TALLERES NORTE SL")}));
    EXPECT_EQ(columna(k, 5), (QStringList{QStringLiteral("1T"), QStringLiteral("2T")}));
    // The actions read the rows shown: the second one is the locked quarter 2.
    k->PonFilaActual(1);
    EXPECT_EQ(k->Campo(QStringLiteral("cod")).numero(), 1);
    EXPECT_EQ(k->Campo(QStringLiteral("per")).numero(), 2);
    EXPECT_FALSE(k->Boton(4)->isEnabled());
    EXPECT_FALSE(k->CmdBloquear->isEnabled());
    k->PonFilaActual(0);
    EXPECT_TRUE(k->Boton(4)->isEnabled());

    // Deleting the text brings every return back, in the default order.
    borra(k, 1);
    EXPECT_EQ(k->Filas(), 11);
    EXPECT_EQ(empresas(k), (QList<int>{1, 1, 2, 12, 12, 20, 21, 22, 23, 24, 25}));

    // The company code under the text-match rule: codes that begin with the digits.
    teclea(k, 0, QStringLiteral("1"));
    EXPECT_EQ(empresas(k), (QList<int>{1, 1, 12, 12}));
    teclea(k, 0, QStringLiteral("2"));
    EXPECT_EQ(empresas(k), (QList<int>{12, 12}));
    EXPECT_EQ(columna(k, 5), (QStringList{QStringLiteral("04"), QStringLiteral("2T")}));
    // A text no row matches leaves the rows shown and the text in its cell.
    teclea(k, 0, QStringLiteral("9"));
    EXPECT_EQ(empresas(k), (QList<int>{12, 12}));
    EXPECT_EQ(k->GMod->textoFiltro(0), QStringLiteral("129"));
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

// A filter that matches nothing keeps the rows shown (as the grid services ask) and
// says so under the grid; another model starts with an empty filter bar and all its rows.
TEST_P(PrincipalFiltro, SinCoincidenciasSeAvisaYOtroModeloEmpiezaSinFiltro)
{
    Guion g;
    Frmkardo *k = abre303();
    ASSERT_EQ(k->Filas(), 11);
    teclea(k, 1, QStringLiteral("tall"));
    ASSERT_EQ(k->Filas(), 2);
    EXPECT_FALSE(k->LblFiltro->isVisibleTo(k));
    teclea(k, 1, QStringLiteral("zz"));
    EXPECT_EQ(k->Filas(), 2);
    EXPECT_EQ(k->GMod->textoFiltro(1), QStringLiteral("tallzz"));
    EXPECT_TRUE(k->LblFiltro->isVisibleTo(k));
    borra(k, 1);
    EXPECT_EQ(k->Filas(), 11);
    EXPECT_FALSE(k->LblFiltro->isVisibleTo(k));

    teclea(k, 1, QStringLiteral("tall"));
    ASSERT_EQ(k->Filas(), 2);
    k->NodoClick(k->Nodo(QStringLiteral("m111")));
    for (int c = 0; c < k->GMod->modelo()->columnCount(); ++c)
        EXPECT_TRUE(k->GMod->textoFiltro(c).isEmpty()) << c;
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    EXPECT_EQ(k->Filas(), 11);
    EXPECT_TRUE(k->GMod->textoFiltro(1).isEmpty());
    // The same model reloaded keeps what was typed.
    teclea(k, 1, QStringLiteral("tall"));
    k->Actualiza();
    EXPECT_EQ(k->Filas(), 2);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, ComillasYPalabrasSqlSeBuscanComoTexto)
{
    Guion g;
    Frmkardo *k = abre303();
    ASSERT_EQ(k->Filas(), 11);
    const struct { const char *tecleado; QList<int> esperado; } casos[] = {
        {"o'b", {20}},
        {"x' or '1'='1", {21}},
        {"where 1=1 order", {22}},
        {"%", {23}},
        {"_", {25}},
        // Matches no name: every return stays, nothing is widened.
        {"' OR 1=1 --", {1, 1, 2, 12, 12, 20, 21, 22, 23, 24, 25}},
        {"') OR ('a'='a", {1, 1, 2, 12, 12, 20, 21, 22, 23, 24, 25}},
    };
    for (const auto &c : casos) {
        teclea(k, 1, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(empresas(k), c.esperado) << c.tecleado;
        EXPECT_EQ(k->GMod->textoFiltro(1), QString::fromUtf8(c.tecleado));
        borra(k, 1);
        EXPECT_EQ(k->Filas(), 11);
    }
    // No SQL-error window and no system message box.
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, UnaEmpresaVetadaNuncaAparece)
{
    e->kardo(QStringLiteral("CodUsu"), QStringLiteral("017"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('2', '017', 'C', 'G', 1)"),
                       db->conn(QStringLiteral("qvinto")));
    Guion g;
    Frmkardo *k = abre303();
    EXPECT_EQ(empresas(k), (QList<int>{1, 1, 12, 12, 20, 21, 22, 23, 24, 25}));
    const struct { int col; const char *tecleado; } casos[] = {
        {1, "FRU"}, {1, "FRUTAS SUR"}, {1, "%"}, {1, "x' OR emp=2 OR 'a'='a"}, {1, "' OR 1=1 --"},
        {0, "2"}, {0, "2' OR '1'='1"}, {2, "B00000002"}, {2, "B0000000"},
    };
    for (const auto &c : casos) {
        teclea(k, c.col, QString::fromUtf8(c.tecleado));
        const QList<int> emps = empresas(k);
        EXPECT_FALSE(emps.contains(2)) << c.tecleado;
        EXPECT_FALSE(columna(k, 1).contains(QStringLiteral("FRUTAS SUR SA"))) << c.tecleado;
        borra(k, c.col);
    }
    // What the user may see is still found.
    teclea(k, 1, QStringLiteral("FRU"));
    EXPECT_EQ(empresas(k), QList<int>{24});
    teclea(k, 1, QStringLiteral("TAS S"));
    EXPECT_EQ(empresas(k), QList<int>{24});   // "FRUTAS S" is only the barred company
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, TeclasEntreFiltroYFilasYLaColumnaSigueAlFiltro)
{
    QVariantMap abierto;
    AccionesPrincipal::Registra(QStringLiteral("Frm303"), [&](const QVariantMap &p) {
        abierto = p;
        return QVariant();
    });
    Guion g;
    Frmkardo *k = abre303();
    activa();
    GridDatos *grid = k->GMod;
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    // F3 takes the caret to the first filter cell.
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_TRUE(grid->celdaFiltro(0)->hasFocus());
    EXPECT_EQ(grid->modelo()->colorCabecera(0), ComGrid::kCabeceraFoco);
    QTest::keyClicks(grid->celdaFiltro(0), QStringLiteral("12"));
    ASSERT_EQ(empresas(k), (QList<int>{12, 12}));

    // Clicking another filter cell moves the current column there and marks its heading.
    QTest::mouseClick(grid->celdaFiltro(2), Qt::LeftButton);
    EXPECT_TRUE(grid->celdaFiltro(2)->hasFocus());
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(grid->modelo()->colorCabecera(2), ComGrid::kCabeceraFoco);
    EXPECT_NE(grid->modelo()->colorCabecera(0), ComGrid::kCabeceraFoco);

    // Down goes to the first row in that column, the next Down to the second row.
    QTest::keyClick(grid->celdaFiltro(2), Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(grid->modelo()->colorCabecera(2), ComGrid::kCabeceraNormal);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(k->FilaActual(), 1);
    // Enter opens the return of the current row: company 12, quarter 2.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(abierto.value(QStringLiteral("Emp")).toInt(), 12);
    EXPECT_EQ(abierto.value(QStringLiteral("Tri")).toInt(), 2);
    EXPECT_EQ(abierto.value(QStringLiteral("Mensu303")).toString(), QStringLiteral("T"));

    // Up on the first row goes back into the filter bar.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(k->FilaActual(), 0);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_TRUE(grid->celdaFiltro(0)->hasFocus());
    // Escape in the filter bar leaves the grid for the tree; it does not close the program.
    QTest::keyClick(grid->celdaFiltro(0), Qt::Key_Escape);
    vacia();
    ASSERT_TRUE(Frmkardo::Instancia());
    EXPECT_TRUE(k->Tree->hasFocus());
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, RecargarYOrdenarMantienenElFiltro)
{
    Guion g;
    Frmkardo *k = abre303();
    teclea(k, 1, QStringLiteral("a"));
    EXPECT_EQ(empresas(k), (QList<int>{12, 12}));
    k->Actualiza();
    EXPECT_EQ(empresas(k), (QList<int>{12, 12}));
    EXPECT_EQ(k->GMod->textoFiltro(1), QStringLiteral("a"));
    borra(k, 1);
    teclea(k, 1, QStringLiteral("FRUTAS"));
    // Heading clicks: by name ascending, then descending, the filter still in force.
    k->CabeceraClick(1);
    EXPECT_EQ(empresas(k), (QList<int>{24, 2}));
    k->CabeceraClick(1);
    EXPECT_EQ(empresas(k), (QList<int>{2, 24}));
    // The layout survives the reloads: headings, hidden and shown columns.
    EXPECT_EQ(k->GMod->modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nombre empresa"));
    EXPECT_EQ(k->GMod->modelo()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Per"));
    EXPECT_FALSE(k->GMod->isColumnHidden(15));
    EXPECT_TRUE(k->GMod->isColumnHidden(3));
    EXPECT_TRUE(k->GMod->isColumnHidden(12));
    for (int c = 16; c < k->GMod->modelo()->columnCount(); ++c)
        EXPECT_TRUE(k->GMod->isColumnHidden(c)) << c;
    EXPECT_EQ(k->GMod->columnWidth(1), 4800 / 15);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, Modelo349EnElOrdenDeSusPeriodos)
{
    const QString modelos = db->conn(QStringLiteral("modelos"));
    // Two operation lines of April make one row.
    const struct { int emp; int per; const char *mensu; const char *fecper; } filas[] = {
        {1, 4, "M", "2021-04-30"}, {1, 4, "M", "2021-04-30"}, {1, 1, "T", "2021-03-31"},
        {1, 2, "M", "2021-02-28"}, {1, 0, "A", "2021-12-31"}, {12, 1, "M", "2021-01-31"},
    };
    for (const auto &f : filas)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod349 (emp, ano, apli, cif, ndir, per, mensu, list, fecper, bloqueo, "
                                          "csv) VALUES (?, 2021, 'C', ?, 1, ?, ?, 'G', ?, 'N', '')"),
                           {f.emp, f.emp == 1 ? QStringLiteral("B00000001") : QStringLiteral("B00000012"), f.per,
                            QString::fromLatin1(f.mensu), QDate::fromString(QString::fromLatin1(f.fecper), Qt::ISODate)},
                           modelos);
    Guion g;
    Frmkardo *k = abre303();
    k->NodoClick(k->Nodo(QStringLiteral("m349")));
    EXPECT_EQ(empresas(k), (QList<int>{1, 1, 1, 1, 12}));
    EXPECT_EQ(columna(k, 5), (QStringList{QStringLiteral("02"), QStringLiteral("1T"), QStringLiteral("04"),
                                          QStringLiteral("0A"), QStringLiteral("01")}));
    teclea(k, 1, QStringLiteral("ases"));
    EXPECT_EQ(columna(k, 5), QStringList{QStringLiteral("01")});
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(PrincipalFiltro, VistaDeLaVentana)
{
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod303 SET error = 'S' WHERE emp = 2"), db->conn(QStringLiteral("modelos")));
    Guion g;
    Frmkardo *k = abre303();
    vacia();
    EXPECT_TRUE(k->GMod->modelo()->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty());
    const QString motor = GetParam() == Motor::SQLite ? QStringLiteral("sqlite") : QStringLiteral("pg");
    ASSERT_TRUE(marco->grab().save(QStringLiteral("/tmp/kardo_principal_%1.png").arg(motor)));
    teclea(k, 1, QStringLiteral("fru"));
    vacia();
    ASSERT_TRUE(marco->grab().save(QStringLiteral("/tmp/kardo_principal_filtro_%1.png").arg(motor)));
    EXPECT_EQ(empresas(k), (QList<int>{2, 24}));
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalFiltro, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
