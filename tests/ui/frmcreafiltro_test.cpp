// The filter dialog, filled in as a person would: field, comparison, value, joiner.

#include "support/guion.h"
#include "ui/filtro_dialogo.h"
#include "ui/win/frmcreafiltro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows picked for the edge cases: "pep" in two different letter cases, a name with an apostrophe,
// and a Null amount (the empty QVariant). EMP runs from 1 to 4, so a test on it picks out one row.
Recordset personas()
{
    Recordset rs;
    rs.abre({QStringLiteral("NOMBRE"), QStringLiteral("IMPORTE"), QStringLiteral("ALTA"), QStringLiteral("EMP")},
            {QMetaType::QString, QMetaType::Double, QMetaType::QDate, QMetaType::Int},
            {{QStringLiteral("PEPE PEREZ"), 10.5, QDate(2021, 3, 1), 1},
             {QStringLiteral("O'Brien"), 1.5, QDate(2021, 4, 1), 2},
             {QStringLiteral("Ana Pepa"), QVariant(), QDate(2021, 5, 1), 3},
             {QStringLiteral("Luis"), 200.0, QDate(2021, 6, 1), 4}});
    return rs;
}

// The dialog keeps a pointer to rs, so rs is declared first and outlives d. Rst is set before
// show() because the field lists are filled from it when the dialog first appears.
class Dialogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        rs = personas();
        d = std::make_unique<FrmCreaFiltro>();
        d->Rst = &rs;
        d->show();
    }
    // Rows must be filled from 0 upwards, as a later row's field stays disabled until the one
    // before is in use. The assertion only leaves this helper; the calling test goes on.
    void fila(int i, const QString &campo, const QString &comparacion, const QString &valor, const QString &union_ = {})
    {
        QComboBox *c = d->cboCampo1[i];
        ASSERT_TRUE(c->isEnabled()) << i;
        // An unknown name makes findText return -1, which clears the selection without an error
        // here; the mistake then shows up in the test's own checks.
        c->setCurrentIndex(c->findText(campo));
        d->cbotxtComp1[i]->setCurrentIndex(d->cbotxtComp1[i]->findText(comparacion));
        // The chosen field decides which of the three editors is in use, so the value comes after
        // the field. The number box is cleared first so that the typed digits do not join what it
        // already holds.
        if (!d->Txtvalor[i]->isHidden()) QTest::keyClicks(d->Txtvalor[i], valor);
        else if (!d->Tnum[i]->isHidden()) { d->Tnum[i]->clear(); QTest::keyClicks(d->Tnum[i], valor); }
        else d->Tfec[i]->setDate(QDate::fromString(valor, QStringLiteral("dd/MM/yyyy")));
        if (!union_.isEmpty()) d->cboUnion1[i]->setCurrentIndex(d->cboUnion1[i]->findText(union_));
    }
    // Runs the dialog's rows against the records in memory and returns the names that pass, so a
    // test can compare this result with the SQL text in Tag.
    QStringList cumplen() const
    {
        QStringList r;
        for (int i = 0; i < rs.filas().size(); ++i)
            if (FiltroDialogo::Cumple(d->Filas, rs, i)) r << rs.filas().at(i).at(0).toString();
        return r;
    }
    Recordset rs;
    std::unique_ptr<FrmCreaFiltro> d;
};

TEST_F(Dialogo, LaPrimeraActivacionLlenaLasListasYSoloHabilitaElPrimerCampo)
{
    EXPECT_EQ(d->cboCampo1[0]->count(), 5);   // blank + four fields
    EXPECT_EQ(d->cbotxtComp1[3]->itemText(6), QStringLiteral("Que contenga"));
    EXPECT_EQ(d->cboUnion1[0]->itemText(1), QStringLiteral("O"));
    EXPECT_TRUE(d->cboCampo1[0]->isEnabled());
    EXPECT_FALSE(d->cboCampo1[1]->isEnabled());
    EXPECT_FALSE(d->cbotxtComp1[0]->isEnabled());
    EXPECT_FALSE(d->cmdAceptar->isEnabled());
}

TEST_F(Dialogo, SinCampoLaEtiquetaQuedaVacia)
{
    // Called directly because the accept button is disabled while no field is chosen, and a click
    // on it would do nothing.
    d->Aceptar();
    EXPECT_EQ(d->Tag, QString());
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
}

TEST_F(Dialogo, ContieneEnUnCampoDeTexto)
{
    fila(0, QStringLiteral("NOMBRE"), QStringLiteral("Que contenga"), QStringLiteral("PEP"));
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    EXPECT_EQ(d->Tag, QStringLiteral("(NOMBRE LIKE '%PEP%' ESCAPE '\\')"));
    EXPECT_EQ(d->Cond, QStringLiteral("NOMBRE Que contenga  PEP"));
    EXPECT_FALSE(d->isVisible());
    // "PEP" also finds "Ana Pepa", so the match in memory ignores case.
    EXPECT_EQ(cumplen(), (QStringList{QStringLiteral("PEPE PEREZ"), QStringLiteral("Ana Pepa")}));
}

TEST_F(Dialogo, ContieneEnUnNumeroPasaAMayorOIgual)
{
    fila(0, QStringLiteral("IMPORTE"), QStringLiteral("Que contenga"), QStringLiteral("1,5"));
    EXPECT_FALSE(d->Tnum[0]->isHidden());
    EXPECT_TRUE(d->Txtvalor[0]->isHidden());
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    // The typed decimal comma becomes a point in the SQL, while the readable condition keeps
    // "1,5". The comparison is inclusive, so the row holding exactly 1.5 passes.
    EXPECT_EQ(d->Tag, QStringLiteral("(CAST(IMPORTE AS float) >= 1.5)"));
    EXPECT_EQ(d->Cond, QStringLiteral("IMPORTE Mayor igual que  1,5"));
    EXPECT_EQ(d->cbotxtComp1[0]->currentText(), QStringLiteral("Mayor igual que"));
    // A Null amount never meets a comparison.
    EXPECT_EQ(cumplen(), (QStringList{QStringLiteral("PEPE PEREZ"), QStringLiteral("O'Brien"), QStringLiteral("Luis")}));
}

TEST_F(Dialogo, UnApostrofoSeDuplicaDentroDeLasComillas)
{
    fila(0, QStringLiteral("NOMBRE"), QStringLiteral("Igual"), QStringLiteral("o'brien"));
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    // Only the SQL text carries the doubled apostrophe; the match in memory uses the value as
    // typed and again ignores case.
    EXPECT_EQ(d->Tag, QStringLiteral("(NOMBRE = 'o''brien')"));
    EXPECT_EQ(cumplen(), QStringList{QStringLiteral("O'Brien")});
}

TEST_F(Dialogo, CincoFilasUnidasConYOOY)
{
    fila(0, QStringLiteral("NOMBRE"), QStringLiteral("Que contenga"), QStringLiteral("PE"), QStringLiteral("Y"));
    fila(1, QStringLiteral("IMPORTE"), QStringLiteral("Mayor que"), QStringLiteral("5"), QStringLiteral("O"));
    fila(2, QStringLiteral("EMP"), QStringLiteral("Igual"), QStringLiteral("4"), QStringLiteral("Y"));
    fila(3, QStringLiteral("ALTA"), QStringLiteral("Mayor igual que"), QStringLiteral("01/06/2021"), QStringLiteral("O"));
    fila(4, QStringLiteral("NOMBRE"), QStringLiteral("Distinto"), QStringLiteral("x"));
    QTest::mouseClick(d->cmdAceptar, Qt::LeftButton);
    // The joiners go in without inner brackets, so the grouping is left to SQL's own precedence.
    // The date turns into year-month-day here but stays as typed in Cond.
    EXPECT_EQ(d->Tag, QStringLiteral("(NOMBRE LIKE '%PE%' ESCAPE '\\' AND CAST(IMPORTE AS float) > 5 OR "
                                     "CAST(EMP AS float) = 4 AND ALTA >= '2021-06-01' OR NOMBRE <> 'x')"));
    EXPECT_EQ(d->Cond, QStringLiteral("NOMBRE Que contenga  PE Y IMPORTE Mayor que  5 O EMP Igual  4 Y "
                                      "ALTA Mayor igual que  01/06/2021 O NOMBRE Distinto  x"));
    EXPECT_EQ(d->Tag.count(QStringLiteral(" AND ")) + d->Tag.count(QStringLiteral(" OR ")), 4);
    // "Y" binds before "O": the last row alone lets every row other than "x" through.
    EXPECT_EQ(cumplen().size(), 4);
}

TEST_F(Dialogo, QuitarElPrimerCampoVaciaTodasLasFilas)
{
    fila(0, QStringLiteral("NOMBRE"), QStringLiteral("Igual"), QStringLiteral("Luis"));
    fila(1, QStringLiteral("EMP"), QStringLiteral("Igual"), QStringLiteral("4"));
    EXPECT_TRUE(d->cbotxtComp1[1]->isEnabled());
    // Clearing starts at the first row and must reach the second too, since no row may stay in use
    // after an empty one.
    QTest::mouseClick(d->cmdBorrar, Qt::LeftButton);
    EXPECT_EQ(d->cboCampo1[0]->currentText(), QString());
    EXPECT_FALSE(d->cbotxtComp1[0]->isEnabled());
    EXPECT_FALSE(d->cbotxtComp1[1]->isEnabled());
    EXPECT_FALSE(d->cboCampo1[1]->isEnabled());
    EXPECT_TRUE(d->Txtvalor[0]->text().isEmpty());
    EXPECT_FALSE(d->cmdAceptar->isEnabled());
    // The lists still hold each field and comparison once.
    EXPECT_EQ(d->cboCampo1[0]->count(), 5);
    EXPECT_EQ(d->cbotxtComp1[0]->count(), 7);
}

TEST_F(Dialogo, IntroPasaDelCampoALaComparacionAlValorYAlEnlace)
{
    d->activateWindow();
    // hasFocus() is true only in the active window, so without this wait the focus checks below
    // would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->cboCampo1[0]->setFocus();
    // Index 0 is the blank entry, so 1 is NOMBRE, a text field; that is why the value step lands
    // in Txtvalor.
    d->cboCampo1[0]->setCurrentIndex(1);
    QTest::keyClick(d->cboCampo1[0], Qt::Key_Return);
    EXPECT_TRUE(d->cbotxtComp1[0]->hasFocus());
    QTest::keyClick(d->cbotxtComp1[0], Qt::Key_Return);
    EXPECT_TRUE(d->Txtvalor[0]->hasFocus());
    QTest::keyClicks(d->Txtvalor[0], QStringLiteral("Luis"));
    QTest::keyClick(d->Txtvalor[0], Qt::Key_Return);
    EXPECT_TRUE(d->cboUnion1[0]->hasFocus());
    QTest::keyClick(d->cboUnion1[0], Qt::Key_Return);
    EXPECT_TRUE(d->cboCampo1[1]->hasFocus());
}

TEST_F(Dialogo, EscCancela)
{
    fila(0, QStringLiteral("NOMBRE"), QStringLiteral("Igual"), QStringLiteral("Luis"));
    // The row is complete and could be accepted, yet Esc must leave Tag empty.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_EQ(d->Tag, QString());
    EXPECT_FALSE(d->isVisible());
}

TEST(FiltroDialogo, TiposDelFicheroDeTipos)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("Operarios19.ini"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The field name stands between the comma and the semicolon, and its class follows the two
    // slashes. NOTA has nothing after them and so falls back to C, as do an unlisted field and a
    // missing file.
    f.write("campos,SUELDO;//N\r\n,ALTA;x//F\r\n,NOTA;//\r\n");
    // Closed first so that the bytes are on disk when ClaseDeFichero opens the path itself.
    f.close();
    EXPECT_EQ(FiltroDialogo::ClaseDeFichero(ruta, QStringLiteral("SUELDO")), QStringLiteral("N"));
    EXPECT_EQ(FiltroDialogo::ClaseDeFichero(ruta, QStringLiteral("ALTA")), QStringLiteral("F"));
    EXPECT_EQ(FiltroDialogo::ClaseDeFichero(ruta, QStringLiteral("NOTA")), QStringLiteral("C"));
    EXPECT_EQ(FiltroDialogo::ClaseDeFichero(ruta, QStringLiteral("OTRO")), QStringLiteral("C"));
    EXPECT_EQ(FiltroDialogo::ClaseDeFichero(dir.filePath(QStringLiteral("no")), QStringLiteral("SUELDO")), QStringLiteral("C"));
    EXPECT_EQ(FiltroDialogo::ClaseDeTipo(205), QStringLiteral("N"));
    EXPECT_EQ(FiltroDialogo::ClaseDeTipo(11), QStringLiteral("C"));
    // A type code can yield no class at all, unlike the file lookup, which falls back to C.
    EXPECT_EQ(FiltroDialogo::ClaseDeTipo(6), QString());
}

}
