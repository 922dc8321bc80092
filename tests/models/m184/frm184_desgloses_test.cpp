// The breakdown windows opened from the 184 editor's income lines, offscreen, on
// both engines: a key typed in the income box or a click on an image opens them;
// accepting on a line being edited saves it at once with the new totals; cancelling
// abandons the edit; on a browsed line or a locked return nothing is written.
// Amounts worked out by hand.

#include "models/m184/editor184_prueba.h"
#include "models/m184/win/frm184.h"
#include "models/m184/win/frm184des.h"
#include "models/m184/win/frm184deseco.h"
#include "models/m184/win/frm184desinmob.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class Desgloses184 : public Editor184Prueba {
protected:
    // Entity 7 of 2021: its return, the entity line, a member with distributed
    // amounts, and a D 01 line of regime 2 whose only item is 1,000.00 of income.
    void entidad(const QString &bloqueo = QStringLiteral("N"))
    {
        Editor184Prueba::entidad(bloqueo);
        linea(2, QStringLiteral("X"), QStringLiteral("X"),
              {{QStringLiteral("nif"), QStringLiteral("11111111H")}, {QStringLiteral("porcentaje"), 100.0}, {QStringLiteral("m4"), 950.0},
               {QStringLiteral("mr4"), 50.0}, {QStringLiteral("t1"), 1.0}});
        linea(3, QStringLiteral("D"), QStringLiteral("01"),
              {{QStringLiteral("regimen"), QStringLiteral("2")}, {QStringLiteral("tipoact"), QStringLiteral("1")},
               {QStringLiteral("iae"), QStringLiteral("6511")}, {QStringLiteral("ingresos"), 1000.0}, {QStringLiteral("gastos"), 0.0},
               {QStringLiteral("atribuible"), 1000.0}, {QStringLiteral("pj1"), 1000.0}, {QStringLiteral("r1"), 1000.0},
               {QStringLiteral("r3"), 1000.0}, {QStringLiteral("r4"), 50.0}});
    }
    // The editor of entity 7 from its row of the main window, on its income page
    // with the D line current.
    Frm184 *abreEditor()
    {
        Frm184 *w = abrePrincipal(true, false);
        if (w) {
            w->Ficha->setCurrentIndex(1);
            w->PonFilaActual(0);
        }
        return w;
    }
    double importe(const QString &col, const QString &clave = QStringLiteral("D"))
    {
        return dato(QStringLiteral("SELECT %1 FROM mod1841 WHERE emp = 7 AND clave = '%2'").arg(col, clave)).toDouble();
    }
    // Every stored column of the entity's rows, to compare before and after.
    QString filas() { return filasDe({QStringLiteral("SELECT * FROM mod1841 WHERE emp = 7 ORDER BY apunte")}, QLatin1Char(' ')); }
    static void teclea(QWidget *caja, const QString &texto, bool intro = true) { Prueba184::teclea(caja, texto, intro); }
    // Runs f on the next modal window of class T once it shows; says whether it did.
    template <class T> std::shared_ptr<bool> alAbrir(std::function<void(T *)> f)
    {
        auto hecho = std::make_shared<bool>(false);
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, f, hecho]() {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
                t->stop();
                t->deleteLater();
                *hecho = true;
                f(w);
            }
        });
        t->start();
        return hecho;
    }
    void compruebaSinEscritura(bool bloqueado)
    {
        entidad(bloqueado ? QStringLiteral("S") : QStringLiteral("N"));
        Guion g;
        Frm184 *w = abreEditor();
        ASSERT_NE(w, nullptr);
        w->EditaLinea(QStringLiteral("M"));   // refused on a locked return
        if (!bloqueado)
            w->Salir();                       // back to browsing
        ASSERT_FALSE(w->FraDat->isEnabled());
        const QString antes = filas();
        auto eco = alAbrir<frm184DesEco>([](frm184DesEco *v) {
            EXPECT_TRUE(v->txtIng1->isReadOnly());
            EXPECT_FALSE(v->CmdGra->isEnabled());
            QTest::keyClick(v->txtIng1, Qt::Key_PageDown);
        });
        QTest::mouseClick(w->Img5, Qt::LeftButton);
        ASSERT_TRUE(*eco);
        auto gastos = alAbrir<frm184Des>([](frm184Des *v) {
            EXPECT_TRUE(v->txtOtr1->isReadOnly());
            QTest::keyClick(v->txtOtr1, Qt::Key_PageDown);
        });
        QTest::mouseClick(w->Img4, Qt::LeftButton);
        ASSERT_TRUE(*gastos);
        EXPECT_EQ(filas(), antes);
        EXPECT_FALSE(w->FraDat->isEnabled());
        EXPECT_DOUBLE_EQ(w->txtAtribuible->Valor(), 1000);
    }
    QPointer<Frmini1> marco;
};

// Modifying the D line, a digit typed in the income box opens the yield breakdown;
// 400.00 of wages and Enter recalculate, "Aceptar" saves the line at once:
// 1,000.00 - 400.00 = 600.00 net, 5 % = 30.00, and the members lose their amounts.
TEST_P(Desgloses184, RendimientoAceptadoGrabaLaLinea)
{
    entidad();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Img5->isVisible());
    w->EditaLinea(QStringLiteral("M"));
    ASSERT_TRUE(w->FraDat->isEnabled());
    auto hecho = alAbrir<frm184DesEco>([](frm184DesEco *v) {
        EXPECT_EQ(v->lblSubClave->text(), QStringLiteral("01. Rendimientos obtenidos en España"));
        EXPECT_EQ(v->lblRegimen->text(), QStringLiteral("2. Estimación directa modalidad simplificada."));
        EXPECT_EQ(v->lblEpigrafe->text(), QStringLiteral("6511"));
        EXPECT_DOUBLE_EQ(v->txtIng1->Valor(), 1000);
        EXPECT_FALSE(v->txtIng1->isReadOnly());
        teclea(v->txtGtosPer1, QStringLiteral("400"));
        EXPECT_DOUBLE_EQ(v->txtRdtoNeto->Valor(), 600);
        EXPECT_DOUBLE_EQ(v->txtGtosDifJus->Valor(), 30);
        captura(v, QStringLiteral("frm184deseco_editor.png"));
        v->CmdGra->click();
    });
    w->txtIngresos->setFocus();
    QTest::keyClick(w->txtIngresos, Qt::Key_5);
    ASSERT_TRUE(*hecho);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("gtosper1")), 400);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("gtosper")), 400);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r1")), 1000);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r2")), 400);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r3")), 600);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r4")), 30);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("ingresos")), 1000);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("gastos")), 400);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("atribuible")), 600);
    // The members lose their distributed amounts; their count of keys stays.
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("m4 + mr4"), QStringLiteral("X")), 0);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("t1"), QStringLiteral("X")), 1);
    // A saved modification returns to browsing on the saved line.
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_DOUBLE_EQ(w->txtAtribuible->Valor(), 600);
    EXPECT_FALSE(g.contiene(QStringLiteral("No se ha guardado")));
}

// The purchases group from its image while the line is edited: Enter in its last
// item accepts, the frame shows the totals the save stores, Page Down saves:
// 1,000.00 - (250.00 + 50.00) = 700.00, 5 % = 35.00.
TEST_P(Desgloses184, GastosPorGrupoYPaginaAbajo)
{
    entidad();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->EditaLinea(QStringLiteral("M"));
    ASSERT_TRUE(w->Img2->isVisible());
    captura(w, QStringLiteral("frm184_desgloses.png"));
    auto hecho = alAbrir<frm184Des>([](frm184Des *v) {
        EXPECT_EQ(v->Label3->text(), QStringLiteral("Adquisición a terceros de Bienes y Servicios"));
        teclea(v->txtAdq1, QStringLiteral("250"));
        teclea(v->txtAdq6, QStringLiteral("50"), false);
        EXPECT_EQ(v->lblAdq->text(), QStringLiteral("300,00"));
        QTest::keyClick(v->txtAdq6, Qt::Key_Return);
    });
    QTest::mouseClick(w->Img2, Qt::LeftButton);
    ASSERT_TRUE(*hecho);
    EXPECT_DOUBLE_EQ(w->txtIngresos->Valor(), 1000);
    EXPECT_DOUBLE_EQ(w->txtGastos->Valor(), 300);
    EXPECT_DOUBLE_EQ(w->txtAtribuible->Valor(), 700);
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("adq_bienes")), 0);   // not saved yet
    QTest::keyRelease(w, Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("adq_bienes1")), 250);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("adq_bienes6")), 50);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("adq_bienes")), 300);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r2")), 300);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("gastos")), 300);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("atribuible")), 700);
    EXPECT_DOUBLE_EQ(importe(QStringLiteral("r4")), 35);
}

// Cancelling the yield breakdown of an edited line abandons the edit; nothing is written.
TEST_P(Desgloses184, RendimientoCanceladoAbandonaLaEdicion)
{
    entidad();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    const QString antes = filas();
    w->EditaLinea(QStringLiteral("M"));
    auto hecho = alAbrir<frm184DesEco>([](frm184DesEco *v) {
        teclea(v->txtIng1, QStringLiteral("9999"));
        QTest::keyClick(v->txtIng1, Qt::Key_Escape);
    });
    QTest::mouseClick(w->Img5, Qt::LeftButton);
    ASSERT_TRUE(*hecho);
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_DOUBLE_EQ(w->txtIngresos->Valor(), 1000);
    EXPECT_EQ(filas(), antes);
}

// A key C line opens the real-estate breakdown with the entity and its record;
// accepted on the edited line it is saved at once (the members lose their amounts),
// cancelled it abandons the edit and writes nothing.
TEST_P(Desgloses184, InmuebleAbreSuDesglose)
{
    entidad();
    const QString ref = QStringLiteral("9872023VH5797S0001WX");
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcat"), {{QStringLiteral("ref"), ref}});
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("refcatdateco"),
            {{QStringLiteral("ref"), ref}, {QStringLiteral("nif"), QStringLiteral("E00000007")}, {QStringLiteral("ejer"), 2021},
             {QStringLiteral("portitularidad"), 100.0}, {QStringLiteral("dias5"), 365}});
    linea(4, QStringLiteral("C"), QStringLiteral("01"),
          {{QStringLiteral("refcat"), ref}, {QStringLiteral("ingresos"), 1200.0}, {QStringLiteral("atribuible"), 1200.0},
           {QStringLiteral("rdtoneto"), 1200.0}, {QStringLiteral("diasarrend"), 365}});
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->txtCla->text(), QStringLiteral("C"));
    EXPECT_TRUE(w->Img5->isVisible());
    EXPECT_FALSE(w->Img1->isVisible());   // the expense groups are an activity's
    for (const bool acepta : {false, true}) {
        const QString antes = filas();
        w->EditaLinea(QStringLiteral("M"));
        auto hecho = alAbrir<frm184DesInmob>([acepta](frm184DesInmob *v) {
            EXPECT_EQ(v->CifE, QStringLiteral("E00000007"));
            EXPECT_EQ(v->CodEmp, 7);
            EXPECT_TRUE(v->Activar);
            EXPECT_FALSE(v->Bloqueado);
            ASSERT_NE(v->Cl184, nullptr);
            EXPECT_EQ(v->Cl184->RefCat, QStringLiteral("9872023VH5797S0001WX"));
            EXPECT_DOUBLE_EQ(v->Cl184->Ingresos, 1200);
            v->Salir(!acepta);
        });
        w->txtIngresos->setFocus();
        QTest::keyClick(w->txtIngresos, Qt::Key_1);
        ASSERT_TRUE(*hecho);
        EXPECT_FALSE(w->FraDat->isEnabled());
        if (!acepta) {
            EXPECT_EQ(filas(), antes);
            continue;
        }
        EXPECT_DOUBLE_EQ(importe(QStringLiteral("m4 + mr4"), QStringLiteral("X")), 0);
        EXPECT_DOUBLE_EQ(importe(QStringLiteral("t1"), QStringLiteral("X")), 1);
        EXPECT_DOUBLE_EQ(importe(QStringLiteral("ingresos"), QStringLiteral("C")), 1200);
        EXPECT_DOUBLE_EQ(importe(QStringLiteral("atribuible"), QStringLiteral("C")), 1200);
        EXPECT_EQ(dato(QStringLiteral("SELECT refcat FROM mod1841 WHERE emp = 7 AND clave = 'C'")), ref);
        EXPECT_EQ(w->txtRefCat->text(), ref);
    }
}

// A browsed line, and every line of a locked return: the breakdowns open read-only
// and, accepted by Page Down, write nothing.
TEST_P(Desgloses184, LineaSinEditarNoSeEscribe)
{
    compruebaSinEscritura(false);
}

TEST_P(Desgloses184, ModeloBloqueadoNoSeEscribe)
{
    compruebaSinEscritura(true);
}

INSTANTIATE_TEST_SUITE_P(Motores, Desgloses184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
