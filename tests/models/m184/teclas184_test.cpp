// Window keys of the 184 editor typed in its boxes, offscreen, on both engines:
// Page Down saves the line being typed, Esc leaves the addition and then the
// editor through its exit check, and Insert and Delete typed in a box touch no
// line of the grid.

#include "models/m184/editor184_prueba.h"
#include "platform/controls/txtfec.h"
#include "platform/controls/txtletras.h"
#include "platform/controls/txtnum.h"
#include "support/guion.h"

#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

class Teclas184 : public Editor184Prueba {
protected:
    // Entity 7 of the accounting program: its return, the entity line, one member
    // with distributed amounts, and a property share of that member.
    void entidad(int ano, const QString &bloqueo = QStringLiteral("N"), bool conZ = true)
    {
        declaracion(ano, bloqueo);
        if (conZ)
            lineaDe(ano, 1, QStringLiteral("Z"), QStringLiteral("Z"),
                    {{QStringLiteral("regimen"), QStringLiteral("")}, {QStringLiteral("iae"), QStringLiteral("")},
                     {QStringLiteral("ingresos"), 4321.5}, {QStringLiteral("tributacion"), QStringLiteral("X")}});
        lineaDe(ano, 2, QStringLiteral("X"), QStringLiteral("X"),
                {{QStringLiteral("nif"), QStringLiteral("11111111H")}, {QStringLiteral("porcentaje"), 100.0},
                 {QStringLiteral("m1"), 640.0}, {QStringLiteral("mr3"), 12.0}, {QStringLiteral("r1"), 30.0}, {QStringLiteral("t1"), 2.0}});
        inserta(QStringLiteral("mod184s"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), ano}, {QStringLiteral("apli"), QStringLiteral("C")},
                                            {QStringLiteral("clave"), QStringLiteral("X")}, {QStringLiteral("apunte"), 2},
                                            {QStringLiteral("lin"), 1}, {QStringLiteral("claveinm"), QStringLiteral("K")},
                                            {QStringLiteral("subclaveinm"), QStringLiteral("01")}, {QStringLiteral("apunteinm"), 3},
                                            {QStringLiteral("rendimiento"), 5.0}});
    }
    // The editor of entity 7 opened from its row of the main window with "Modificar".
    Frm184 *abreEditor(int ano, bool desarrollo)
    {
        if (ano == 2020)
            Edition::establece(Edition(2020));
        return abrePrincipal(desarrollo, false);
    }
    // The entity's lines, to compare before and after.
    QString filas()
    {
        return filasDe({QStringLiteral("SELECT apunte, clave, subclave, regimen, ingresos, gastos, atribuible, m1, mr3, r4 "
                                       "FROM mod1841 WHERE emp = 7 ORDER BY apunte")},
                       QLatin1Char(' '));
    }
};

// Line A 01 being added, the income typed, then each key pressed in a box.
TEST_P(Teclas184, TeclasDeVentanaEnLasCajasDeLasRentas)
{
    entidad(2021);
    Guion g;
    Frm184 *w = abreEditor(2021, true);
    ASSERT_NE(w, nullptr);
    w->Ficha->setCurrentIndex(1);
    auto nuevaA01 = [w](double ingresos) {
        w->EditaLinea(QStringLiteral("A"));
        teclea(w->txtCla, QStringLiteral("A"));
        teclea(w->txtSubCla, QStringLiteral("01"));
        w->txtIngresos->setFocus();
        w->txtIngresos->selectAll();
        QTest::keyClicks(w->txtIngresos, QString::number(ingresos));
    };
    auto pulsa = [](QWidget *caja, Qt::Key k) {
        caja->setFocus();
        QTest::keyClick(caja, k);
    };

    // Page Down in the income box saves the line; the frame waits for the next one.
    nuevaA01(1000);
    pulsa(w->txtIngresos, Qt::Key_PageDown);
    EXPECT_EQ(dato(QStringLiteral("SELECT clave || subclave FROM mod1841 WHERE emp = 7 AND apunte = 3")), QStringLiteral("A01"));
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT ingresos FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(dato(QStringLiteral("SELECT atribuible FROM mod1841 WHERE emp = 7 AND apunte = 3")).toDouble(), 1000);
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_EQ(w->txtCla->text(), QString());
    captura(w, QStringLiteral("teclas184_linea_grabada.png"));

    // Insert and Delete typed in a box edit the box: no new addition, no line deleted.
    w->txtCla->setText(QStringLiteral("B"));
    pulsa(w->txtCla, Qt::Key_Insert);
    w->txtCla->setCursorPosition(0);
    pulsa(w->txtCla, Qt::Key_Delete);
    EXPECT_EQ(w->txtCla->text(), QString());
    EXPECT_TRUE(w->FraDat->isEnabled());
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));

    // Esc in a box leaves the addition without saving what was typed.
    nuevaA01(500);
    pulsa(w->txtIngresos, Qt::Key_Escape);
    EXPECT_FALSE(w->FraDat->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod1841 WHERE emp = 7 AND clave = 'A'")), QStringLiteral("1"));
    EXPECT_EQ(w->Lineas(), 1);

    // On the entity page Esc in a box goes through the exit check: kept open on
    // a no, closed on a yes, each asked once.
    w->Ficha->setCurrentIndex(0);
    const QString pregunta = QStringLiteral("No está hecho el reparto de los rendimientos a los comuneros");
    g.responde(ComunI::vbNo);
    pulsa(w->txtTipoEntidad, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(g.textos().filter(pregunta).size(), 1);
    g.responde(ComunI::vbYes);
    pulsa(w->txtTipoEntidad, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(g.textos().filter(pregunta).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Motores, Teclas184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
