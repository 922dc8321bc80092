// The two activity breakdown windows of a 184 line, driven as a person would:
// the expense groups and their totals while typing, accepting and cancelling, the
// locked window; the yield breakdown's header, its recalculation on Enter and on
// acceptance. Amounts worked out by hand. Pictures when KARDO_CAPTURAS names a folder.

#include "data/interaccion.h"
#include "models/m184/cls184.h"
#include "models/m184/ventana184_prueba.h"
#include "models/m184/win/frm184des.h"
#include "models/m184/win/frm184deseco.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtnum.h"
#include "support/guion.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Prueba184::captura;
using Prueba184::teclea;

// ------------------------------------------------------------------------------ expense groups

struct CasoGrupo {
    // Becomes the suffix of the test name through the lambda at the end of the instantiation, so
    // it must be unique and hold just letters, digits and underscores, as GoogleTest requires.
    const char *nombre;
    // A digit from "1" to "4". The test turns it into a number and takes one away to index the
    // four panels, so any other value would read outside that list.
    QString tipo;
    QStringList tecleados;      // one per item, top to bottom
    // Written as the label shows it, with points for thousands and a decimal comma. The same text
    // is parsed again to check the stored total, so one value covers both the screen and the
    // record.
    QString total;              // the total label
    // A pointer to member lets one test body read a different total of the record for each group,
    // as r.*variableTotal.
    double Cls184::*variableTotal;
    // Runs parallel to valores: item i of one is checked against item i of the other, so both
    // lists need the same length and the same top-to-bottom order as the typed texts.
    QList<double Cls184::*> variables;
    QList<double> valores;
};

class GrupoGastos : public ::testing::TestWithParam<CasoGrupo> {};

// Typed items: the label follows each change; Enter in the last item accepts and
// the record takes the items and the total. Other expenses total their first three
// items: amortisation and provisions count apart, nothing is a 5 %.
TEST_P(GrupoGastos, TotalAlTeclearYAceptarConIntro)
{
    const CasoGrupo &c = GetParam();
    // Declared before the window, which keeps a pointer to it. Locals are destroyed in reverse
    // order, so the record outlives the window.
    Cls184 r;
    r.Clave = QStringLiteral("D");
    frm184Des v;
    // The type, the editing flag and the record are set before show(), because the checks right
    // after it already expect the window to have chosen its panel.
    v.Tipo = c.tipo;
    v.Activar = true;
    v.Cl184 = &r;
    v.show();
    const QList<QWidget *> paneles{v.Pic1, v.Pic2, v.Pic3, v.Pic4};
    // Exactly one panel may be visible. With type "3" the comparison is true for i = 2 alone, so
    // Pic3 must show and the other three must be hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(paneles[i]->isVisible(), c.tipo.toInt() == i + 1) << c.nombre;
    QList<txtNum *> cajas;
    for (txtNum *t : paneles[c.tipo.toInt() - 1]->findChildren<txtNum *>())
        cajas << t;
    // findChildren gives no promise of screen order, so the boxes are sorted by height to match
    // the typed texts. y() is relative to the parent widget: this works while the boxes of a panel
    // share one parent and sit at different heights.
    std::sort(cajas.begin(), cajas.end(), [](txtNum *a, txtNum *b) { return a->y() < b->y(); });
    // Stops the test when a panel gains or loses a box. Going on would index the typed texts out
    // of range or put amounts in the wrong items.
    ASSERT_EQ(cajas.size(), c.tecleados.size()) << c.nombre;
    // Stops one short of the last box: Enter there closes the window, and the total label has to
    // be read while it is still open.
    for (int i = 0; i + 1 < cajas.size(); ++i)
        teclea(cajas[i], c.tecleados[i]);
    // The false leaves out the Enter, so the label check below proves that the total follows the
    // typing itself and does not wait for Enter.
    teclea(cajas.back(), c.tecleados.back(), false);
    // The label is looked up by object name inside the visible panel. Any type other than "1", "2"
    // or "3" falls through to lblOtr, which here means "4".
    QLabel *total = paneles[c.tipo.toInt() - 1]->findChild<QLabel *>(
        c.tipo == QLatin1String("1") ? QStringLiteral("lblGtosPer")
        : c.tipo == QLatin1String("2") ? QStringLiteral("lblAdq")
        : c.tipo == QLatin1String("3") ? QStringLiteral("lblTributos")
                                       : QStringLiteral("lblOtr"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), c.total) << c.nombre;
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(cajas.back(), Qt::Key_Return);
    EXPECT_FALSE(v.isVisible()) << c.nombre;
    // Interpreta turns the label's text back into a number. In the personnel case 1200.50 + 380.25
    // + 19.25 gives "1.600,00" on screen and 1600 in GtosPer.
    EXPECT_DOUBLE_EQ(r.*c.variableTotal, txtNum::Interpreta(c.total)) << c.nombre;
    for (int i = 0; i < c.variables.size(); ++i)
        EXPECT_DOUBLE_EQ(r.*c.variables[i], c.valores[i]) << c.nombre << " item " << i + 1;
}

// In the purchases case a negative item is subtracted: 100 - 20 + 300 + 40.40 + 5.60 + 74 = 500.
// In the last case 10.10 + 20.20 + 30.30 = 60.60, with 999 and 55 stored in their own variables
// but left out of the total.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrupoGastos,
    ::testing::Values(
        CasoGrupo{"personal", QStringLiteral("1"), {QStringLiteral("1200,50"), QStringLiteral("380,25"), QStringLiteral("19,25")},
                  QStringLiteral("1.600,00"), &Cls184::GtosPer,
                  {&Cls184::GtosPer1, &Cls184::GtosPer2, &Cls184::GtosPer3}, {1200.50, 380.25, 19.25}},
        CasoGrupo{"personal_millones", QStringLiteral("1"), {QStringLiteral("1234567,89"), QStringLiteral("0"), QStringLiteral("0,11")},
                  QStringLiteral("1.234.568,00"), &Cls184::GtosPer,
                  {&Cls184::GtosPer1, &Cls184::GtosPer2, &Cls184::GtosPer3}, {1234567.89, 0, 0.11}},
        CasoGrupo{"adquisiciones_con_existencias_negativas", QStringLiteral("2"),
                  {QStringLiteral("100"), QStringLiteral("-20"), QStringLiteral("300"), QStringLiteral("40,40"), QStringLiteral("5,60"),
                   QStringLiteral("74")},
                  QStringLiteral("500,00"), &Cls184::Adq_Bienes,
                  {&Cls184::Adq_Bienes1, &Cls184::Adq_Bienes2, &Cls184::Adq_Bienes3, &Cls184::Adq_Bienes4, &Cls184::Adq_Bienes5,
                   &Cls184::Adq_Bienes6},
                  {100, -20, 300, 40.40, 5.60, 74}},
        CasoGrupo{"tributos", QStringLiteral("3"), {QStringLiteral("1234,56"), QStringLiteral("0,44")}, QStringLiteral("1.235,00"),
                  &Cls184::Tributos, {&Cls184::Tributos1, &Cls184::Tributos2}, {1234.56, 0.44}},
        CasoGrupo{"otros_cien_cada_uno", QStringLiteral("4"),
                  {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")},
                  QStringLiteral("300,00"), &Cls184::OGtos,
                  {&Cls184::OGtos1, &Cls184::OGtos2, &Cls184::OGtos3, &Cls184::OGtos4, &Cls184::OGtos5}, {100, 100, 100, 100, 100}},
        CasoGrupo{"otros_sin_amortizacion_ni_provisiones", QStringLiteral("4"),
                  {QStringLiteral("10,10"), QStringLiteral("20,20"), QStringLiteral("30,30"), QStringLiteral("999"), QStringLiteral("55")},
                  QStringLiteral("60,60"), &Cls184::OGtos,
                  {&Cls184::OGtos1, &Cls184::OGtos2, &Cls184::OGtos3, &Cls184::OGtos4, &Cls184::OGtos5},
                  {10.10, 20.20, 30.30, 999, 55}}),
    [](const ::testing::TestParamInfo<CasoGrupo> &i) { return std::string(i.param.nombre); });

TEST(VentanaGastos, OtrosGastosConCriterioDeCobrosYPagos)
{
    Cls184 r;
    // The total OGtos is not set here. The window has to add it from the items when it opens, and
    // 70 and 30 stay out, which leaves the 10,00 expected in the label.
    r.OGtos1 = 10;
    r.OGtos4 = 70;
    r.OGtos5 = 30;
    // "X" stands for a ticked box and an empty text for an unticked one; the window shows them as
    // 1 and 0.
    r.CrCobPag = QStringLiteral("X");
    {
        frm184Des v;
        v.Tipo = QStringLiteral("4");
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        EXPECT_EQ(v.Label3->text(), QStringLiteral("Otros gastos fiscalmente deducibles"));
        EXPECT_EQ(v.ChkCrCobPa->Value(), 1);
        EXPECT_EQ(v.lblOtr->text(), QStringLiteral("10,00"));
        captura(&v, QStringLiteral("frm184des_otros.png"));
        v.CmdGra->click();
    }
    // Accepting with nothing edited must give back the same items and mark, with the total now
    // filled in.
    EXPECT_EQ(r.CrCobPag, QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(r.OGtos, 10);
    EXPECT_DOUBLE_EQ(r.OGtos4, 70);
    EXPECT_DOUBLE_EQ(r.OGtos5, 30);
    {
        // A second window on the same record starts from what the first one wrote, so the box is
        // ticked when Space is pressed and the key clears it.
        frm184Des v;
        v.Tipo = QStringLiteral("4");
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        v.ChkCrCobPa->setFocus();
        QTest::keyClick(v.ChkCrCobPa, Qt::Key_Space);
        EXPECT_EQ(v.ChkCrCobPa->Value(), 0);
        QTest::keyClick(v.ChkCrCobPa, Qt::Key_Return);   // Enter on the check box accepts
        EXPECT_FALSE(v.isVisible());
    }
    // Qt treats a null and an empty QString as equal, so this accepts either form of "no mark".
    EXPECT_EQ(r.CrCobPag, QString());
}

// Cancelling by Esc, by the button or by the close image leaves every variable as it was.
TEST(VentanaGastos, CancelarNoTocaElRegistro)
{
    // 0 is Esc, 1 the cancel button and 2 the close image. Each turn builds its own record and
    // window, so one way of leaving cannot hide a change made by another.
    for (int forma = 0; forma < 3; ++forma) {
        Cls184 r;
        r.GtosPer1 = 1;
        r.GtosPer2 = 2;
        r.GtosPer3 = 3;
        r.GtosPer = 6;
        frm184Des v;
        v.Tipo = QStringLiteral("1");
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        teclea(v.txtGtosPer1, QStringLiteral("500"));
        teclea(v.txtGtosPer2, QStringLiteral("40"), false);
        // 500 and 40 replace 1 and 2 while the third item keeps its 3, hence 543. The label has
        // moved by now, but the record must not: it takes values on acceptance.
        EXPECT_EQ(v.lblGtosPer->text(), QStringLiteral("543,00"));
        if (forma == 0) {
            // Press and release are sent apart because keyClick would send both at once and could
            // not show which of them closes the window.
            QTest::keyPress(v.txtGtosPer2, Qt::Key_Escape);
            EXPECT_TRUE(v.isVisible());   // Esc acts on release
            QTest::keyRelease(v.txtGtosPer2, Qt::Key_Escape);
        } else if (forma == 1) {
            v.CmdSal->click();
        } else {
            QTest::mouseClick(v.ImgSal, Qt::LeftButton);
        }
        EXPECT_FALSE(v.isVisible()) << forma;
        EXPECT_DOUBLE_EQ(r.GtosPer1, 1) << forma;
        EXPECT_DOUBLE_EQ(r.GtosPer2, 2) << forma;
        EXPECT_DOUBLE_EQ(r.GtosPer3, 3) << forma;
        EXPECT_DOUBLE_EQ(r.GtosPer, 6) << forma;
    }
}

// Locked, or a line only browsed: the items are read-only and only Cancel is offered,
// yet Page Down accepts: the record gets its own items and the total this window adds.
TEST(VentanaGastos, BloqueadaOSinEdicionSoloLectura)
{
    // Each pass tests one reason on its own: first a locked return with editing on, then an
    // unlocked one with editing off. Either must be enough to make the items read-only.
    for (const bool bloqueado : {true, false}) {
        Guion g;
        Cls184 r;
        r.Tributos1 = 25;
        r.Tributos2 = 15;
        // Deliberately different from 25 + 15, so a total taken from the record can be told from
        // one the window adds up.
        r.Tributos = 999;
        frm184Des v;
        v.Tipo = QStringLiteral("3");
        v.Bloqueado = bloqueado;
        v.Activar = bloqueado;
        v.Cl184 = &r;
        v.show();
        EXPECT_TRUE(v.txtTrib1->isReadOnly()) << bloqueado;
        EXPECT_TRUE(v.txtTrib2->isReadOnly()) << bloqueado;
        EXPECT_FALSE(v.CmdGra->isEnabled()) << bloqueado;
        EXPECT_TRUE(v.CmdSal->isEnabled()) << bloqueado;
        EXPECT_EQ(v.LblBloqueo->text(), bloqueado ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Bloquear modelo"));
        if (bloqueado) {
            captura(&v, QStringLiteral("frm184des_bloqueada.png"));
            QTest::mouseClick(v.LblBloqueo, Qt::LeftButton);
            EXPECT_TRUE(g.contiene(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo.")));
        }
        v.txtTrib1->setFocus();
        QTest::keyClicks(v.txtTrib1, QStringLiteral("7"));
        // The 7 is ignored by the read-only box, and the label shows 40, the sum of the items, not
        // the stored 999.
        EXPECT_EQ(v.lblTributos->text(), QStringLiteral("40,00"));
        QTest::keyClick(v.txtTrib1, Qt::Key_PageDown);
        EXPECT_FALSE(v.isVisible());
        EXPECT_DOUBLE_EQ(r.Tributos1, 25);
        EXPECT_DOUBLE_EQ(r.Tributos2, 15);
        EXPECT_DOUBLE_EQ(r.Tributos, 40);
    }
}

// ------------------------------------------------------------------------------ yield breakdown

struct CasoCabecera {
    QString subclave, regimen, tipoAct;
    // An empty expected text means that the label stays blank.
    QString textoSubclave, textoRegimen, textoTipo;
};

TEST(VentanaRendimientos, CabeceraPorCodigos)
{
    // Codes must match exactly: "1" is not taken for "01", and an unknown or empty code gives a
    // blank label, not an error. Regimes have a text for "1" and "2" alone, while activity types
    // run from "1" to "5".
    const CasoCabecera casos[] = {
        {QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("01. Rendimientos obtenidos en España"),
         QStringLiteral("1. Estimación directa modalidad normal."), QStringLiteral("1. Actividades empresariales de carácter mercantil.")},
        {QStringLiteral("02"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("02. Rendimientos obtenidos en el extranjero"),
         QStringLiteral("2. Estimación directa modalidad simplificada."), QStringLiteral("2. Actividades agricolas y ganaderas.")},
        {QStringLiteral("03"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("03. Importe del rendimiento con derecho reducción"),
         QString(), QStringLiteral("3. Otras actividades empresariales de carácter no mercantil.")},
        {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("4"), QString(), QString(),
         QStringLiteral("4. Actividades profesionales de carácter artístico o deportivo.")},
        {QStringLiteral("04"), QString(), QStringLiteral("5"), QString(), QString(), QStringLiteral("5. Restantes actividades profesionales.")},
        {QString(), QStringLiteral("9"), QStringLiteral("6"), QString(), QString(), QString()},
    };
    for (const CasoCabecera &c : casos) {
        Cls184 r;
        frm184DesEco v;
        v.SubClave = c.subclave;
        v.Regimen = c.regimen;
        v.TipoAct = c.tipoAct;
        v.Pais = QStringLiteral("FR");
        v.Epigrafe = QStringLiteral("6511");
        v.Cl184 = &r;
        v.show();
        EXPECT_EQ(v.lblSubClave->text(), c.textoSubclave) << c.subclave.toStdString();
        EXPECT_EQ(v.lblRegimen->text(), c.textoRegimen) << c.regimen.toStdString();
        EXPECT_EQ(v.lblTipoActividad->text(), c.textoTipo) << c.tipoAct.toStdString();
        EXPECT_EQ(v.lblPais->text(), QStringLiteral("FR"));
        EXPECT_EQ(v.lblEpigrafe->text(), QStringLiteral("6511"));
        EXPECT_EQ(v.Label3->text(), QStringLiteral("Rendimientos de actividades económicas"));
        // The record takes the window's regime for its calculation.
        EXPECT_EQ(r.Regimen, c.regimen);
    }
}

// 10,000.00 of income against 4,000.00 of expenses (1,000 purchases, 2,000 personnel,
// 200 other services, 600 amortisation, 200 provisions): 6,000.00 net, 5 % = 300.00 in
// the simplified regime, nothing in the normal one; expenses above income: 0.
TEST(VentanaRendimientos, IntroRecalculaPorRegimen)
{
    // r3 is the net yield and r4 the 5 % on it. In the third case 3500 - 4000 = -500: the loss is
    // kept in r3, while r4 stops at 0 and does not become -25.
    struct Caso {
        QString regimen, ingresos;
        double r3, r4;
    } casos[] = {{QStringLiteral("2"), QStringLiteral("10000"), 6000, 300},
                 {QStringLiteral("1"), QStringLiteral("10000"), 6000, 0},
                 {QStringLiteral("2"), QStringLiteral("3500"), -500, 0}};
    for (const Caso &c : casos) {
        Cls184 r;
        frm184DesEco v;
        v.Regimen = c.regimen;
        v.SubClave = QStringLiteral("01");
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        // The calculated boxes are closed to typing, so their figures can come just from the
        // items.
        EXPECT_FALSE(v.txtIngresosC->isEnabled());
        EXPECT_FALSE(v.txtRdtoNeto->isEnabled());
        EXPECT_FALSE(v.txtGtosDifJus->isEnabled());
        teclea(v.txtIng1, c.ingresos);
        teclea(v.txtAdq1, QStringLiteral("1000"));
        teclea(v.txtGtosPer1, QStringLiteral("1500"));
        teclea(v.txtGtosPer2, QStringLiteral("500"));
        teclea(v.txtOtr1, QStringLiteral("200"));
        // Despite their names, txtTrib3 and txtTrib4 take the amortisation and the provisions,
        // which acceptance stores in OGtos4 and OGtos5.
        teclea(v.txtTrib3, QStringLiteral("600"));
        teclea(v.txtTrib4, QStringLiteral("200"));
        EXPECT_DOUBLE_EQ(v.txtIngresosC->Valor(), c.ingresos.toDouble());
        EXPECT_DOUBLE_EQ(v.txtGtosPer->Valor(), 2000);
        // Other expenses hold the 200 of services alone. Amortisation and provisions join one step
        // later, in the deductible total: 1000 + 2000 + 200 + 600 + 200 = 4000.
        EXPECT_DOUBLE_EQ(v.txtOtrGtos->Valor(), 200);
        EXPECT_DOUBLE_EQ(v.txtGtosDeducibles->Valor(), 4000);
        EXPECT_DOUBLE_EQ(v.txtRdtoNeto->Valor(), c.r3) << c.regimen.toStdString();
        EXPECT_DOUBLE_EQ(v.txtGtosDifJus->Valor(), c.r4) << c.regimen.toStdString();
        if (c.r4 == 300) {
            EXPECT_EQ(v.txtRdtoNeto->text(), QStringLiteral("6.000,00"));
            EXPECT_EQ(v.txtGtosDifJus->text(), QStringLiteral("300,00"));
            captura(&v, QStringLiteral("frm184deseco.png"));
        }
        v.CmdGra->click();
        EXPECT_FALSE(v.Cancelar);
        EXPECT_DOUBLE_EQ(r.R3, c.r3);
        EXPECT_DOUBLE_EQ(r.R4, c.r4);
        EXPECT_DOUBLE_EQ(r.OGtos4, 600);
        EXPECT_DOUBLE_EQ(r.OGtos5, 200);
    }
}

// Shown as the record came; a figure typed without Enter counts on acceptance;
// the check box is read then; cancelling reports it.
TEST(VentanaRendimientos, AceptarRecalculaYCancelarLoDice)
{
    Cls184 r;
    r.PJ1 = 100;
    r.R1 = 5;   // not what the items add up to: the load does not recompute
    r.CrCobPag = QStringLiteral("X");
    {
        frm184DesEco v;
        v.Regimen = QStringLiteral("2");
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        EXPECT_DOUBLE_EQ(v.txtIngresosC->Valor(), 5);
        EXPECT_EQ(v.chkCobros->Value(), 1);
        // Without Enter there is no recalculation yet, so the income total still shows the 5 that
        // came with the record.
        teclea(v.txtIng2, QStringLiteral("50"), false);
        EXPECT_DOUBLE_EQ(v.txtIngresosC->Valor(), 5);
        v.chkCobros->setValue(0);
        QTest::keyClick(v.txtIng2, Qt::Key_PageDown);
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.Cancelar);
    }
    // Page Down recalculates before storing: 100 from the record plus the 50 just typed is 150.
    // With no expenses the net yield is also 150, and 5 % of it is 7.5.
    EXPECT_DOUBLE_EQ(r.R1, 150);
    EXPECT_DOUBLE_EQ(r.R3, 150);
    EXPECT_DOUBLE_EQ(r.R4, 7.5);
    EXPECT_EQ(r.CrCobPag, QString());
    // The same three ways out as in the expense window. What is checked here is Cancelar, the flag
    // that tells a cancelled window from an accepted one after it has closed.
    for (int forma = 0; forma < 3; ++forma) {
        frm184DesEco v;
        v.Activar = true;
        v.Cl184 = &r;
        v.show();
        teclea(v.txtIng3, QStringLiteral("10"));
        if (forma == 0)
            QTest::keyClick(v.txtIng3, Qt::Key_Escape);
        else if (forma == 1)
            v.CmdSal->click();
        else
            QTest::mouseClick(v.ImgSal, Qt::LeftButton);
        EXPECT_FALSE(v.isVisible()) << forma;
        EXPECT_TRUE(v.Cancelar) << forma;
    }
}

TEST(VentanaRendimientos, BloqueadaSoloCancelar)
{
    Cls184 r;
    frm184DesEco v;
    v.Bloqueado = true;
    // Editing is on, so it is the lock alone that has to close the boxes and the accept button.
    v.Activar = true;
    v.Cl184 = &r;
    v.show();
    EXPECT_TRUE(v.txtIng1->isReadOnly());
    EXPECT_TRUE(v.txtTrib4->isReadOnly());
    EXPECT_FALSE(v.CmdGra->isEnabled());
    EXPECT_TRUE(v.CmdSal->isEnabled());
    EXPECT_FALSE(v.chkCobros->isEnabled());
    EXPECT_EQ(v.LblBloqueo->text(), QStringLiteral("Modelo bloqueado"));
}

}
