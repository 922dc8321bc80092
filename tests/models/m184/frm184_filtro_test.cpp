// The 184 editor's lines grid filter bar (typed text bound, never part of the
// statement) and its help buttons, offscreen, on both engines.

#include "models/m184/editor184_prueba.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"
#include "ui/win/grid_datos.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

class Filtro184 : public Editor184Prueba {
protected:
    void lineas()
    {
        entidad();
        linea(2, QStringLiteral("A"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 1000.0}});
        linea(3, QStringLiteral("K"), QStringLiteral("01"), {{QStringLiteral("ingresos"), 15.0}});
        linea(4, QStringLiteral("K"), QStringLiteral("02"), {{QStringLiteral("ingresos"), 25.0}});
        linea(5, QStringLiteral("H"), QStringLiteral(""), {{QStringLiteral("ingresos"), 10000.0}});
        linea(6, QStringLiteral("C"), QStringLiteral("01"), {{QStringLiteral("refcat"), QStringLiteral("SINRC1")}, {QStringLiteral("ingresos"), 600.0}});
    }
    static QStringList claves(Frm184 *w)
    {
        QStringList r;
        for (int i = 0; i < w->Lineas(); ++i)
            r << w->Dat184->index(i, 0).data().toString() + w->Dat184->index(i, 1).data().toString();
        return r;
    }
    static void filtra(QLineEdit *celda, const QString &texto)
    {
        celda->setFocus();
        celda->selectAll();
        QTest::keyClick(celda, Qt::Key_Backspace);
        QTest::keyClicks(celda, texto);
    }
};

TEST_P(Filtro184, BarraDeFiltroDeLasLineas)
{
    lineas();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    ASSERT_EQ(claves(w), (QStringList{QStringLiteral("A01"), QStringLiteral("C01"), QStringLiteral("H"), QStringLiteral("K01"),
                                      QStringLiteral("K02")}));
    EXPECT_FALSE(w->FiltroActivo());
    w->G184->setFocus();
    QTest::keyClick(w->G184, Qt::Key_F3);
    ASSERT_TRUE(w->FiltroActivo());
    QLineEdit *clave = w->FiltroG184->celda(0), *sub = w->FiltroG184->celda(1), *ingresos = w->FiltroG184->celda(6);
    ASSERT_TRUE(clave && sub && ingresos);
    // Text columns: the rows that begin with it, letter case aside.
    filtra(clave, QStringLiteral("k"));
    EXPECT_EQ(claves(w), (QStringList{QStringLiteral("K01"), QStringLiteral("K02")}));
    filtra(sub, QStringLiteral("02"));
    EXPECT_EQ(claves(w), (QStringList{QStringLiteral("K02")}));
    // Typed quotes are values, not statement text: nothing matches, the lines stay.
    filtra(clave, QStringLiteral("K' OR '1'='1"));
    EXPECT_EQ(claves(w), (QStringList{QStringLiteral("K02")}));
    EXPECT_EQ(g.errores(), 0);
    // Amounts: the lines of at least that much.
    filtra(clave, QString());
    filtra(sub, QString());
    filtra(ingresos, QStringLiteral("600"));
    EXPECT_EQ(claves(w), (QStringList{QStringLiteral("A01"), QStringLiteral("C01"), QStringLiteral("H")}));
    captura(w, QStringLiteral("frm184_rentas_filtro.png"));
    // A saved line keeps the filter in force.
    w->PonFilaActual(0);
    w->EditaLinea(QStringLiteral("M"));
    w->txtIngresos->setValor(700);
    ASSERT_TRUE(w->GrabaLinea(QStringLiteral("A")));
    EXPECT_EQ(claves(w), (QStringList{QStringLiteral("A01"), QStringLiteral("C01"), QStringLiteral("H")}));
    // Esc clears the filter and reloads every line; the window stays open.
    QTest::keyRelease(w, Qt::Key_Escape);
    EXPECT_FALSE(w->FiltroActivo());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Lineas(), 5);
    EXPECT_EQ(clave->text(), QString());
    EXPECT_EQ(ingresos->text(), QString());
}

TEST_P(Filtro184, BotonesDeAyuda)
{
    lineas();
    Guion g;
    Frm184 *w = abreEditor();
    ASSERT_NE(w, nullptr);
    QStringList web;
    AccionesPrincipal::Registra(QStringLiteral("Mutilidades.AbreDocumentoWeb"), [&web](const QVariantMap &p) {
        web << p.value(QStringLiteral("Ruta")).toString();
        return QVariant();
    });
    EXPECT_FALSE(w->CmdAyu180->isVisible());
    // The reference help shows on the income page for a key C line only.
    w->Ficha->setCurrentIndex(1);
    w->PonFilaActual(0);
    EXPECT_FALSE(w->CmdAyu180->isVisible());
    w->PonFilaActual(1);
    ASSERT_EQ(w->txtCla->text(), QStringLiteral("C"));
    ASSERT_TRUE(w->CmdAyu180->isVisible());
    w->CmdAyu180->click();
    EXPECT_TRUE(g.contiene(QStringLiteral("No existe el fichero de ayuda: ")));
    EXPECT_TRUE(g.contiene(QStringLiteral("ayuda1842021.pdf")));
    w->Ficha->setCurrentIndex(2);
    EXPECT_FALSE(w->CmdAyu180->isVisible());
    // The hard-to-justify expenses document of the year, beside the member's box.
    socio(7, QStringLiteral("11111111H"), QStringLiteral("GIL PEREZ ANA"), 100);
    w->CargaSocios(7, QStringLiteral("C"), 0);
    w->EditaSocio(QStringLiteral("M"));
    w->CmdAyu180Soc->click();
    EXPECT_EQ(web, QStringList{QStringLiteral("/ayuda/gastos2021.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Filtro184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
