// The check listing of the 340 offscreen on both engines: a monthly company whose
// May 340 is generated lists the VAT lines the books take in and those they leave
// out; without a stored 340 the user is told and the grid is emptied; a quarterly
// company is offered its four quarters.

#include "models/m340/entorno340.h"
#include "models/m340/gen340.h"
#include "models/m340/win/frmlcom340.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Each test works on one open form: empresa enters a company, lista picks the kind of listing and
// runs it, filas reads the grid. The closing marks are set by hand in SetUp, before any 340 is
// generated.
class Comprobacion340 : public Entorno340 {
protected:
    void SetUp() override
    {
        Entorno340::SetUp();
        // The base fixture leaves emp_tip300 unset. M makes the form offer twelve months, and T,
        // for company 8, four quarters.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_tip300 = 'M' WHERE emp_cod = 7"), zavo());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_tip300) VALUES (8, 'C', 'B08', 1, 'T')"),
                           zavo());
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES ('B08', 1, 'Ocho', '', '')"),
                           zavo());
        const QDate fin(2021, 5, 31);
        // Taken by book E; left out: reverse charge at a rate, an open received line;
        // neither: a line of April's 340.
        linea(1, QDate(2021, 5, 3), "47700001", 100, 21, fin, QString());
        linea(2, QDate(2021, 5, 4), "47700001", 50, 10.5, fin, QStringLiteral("I"));
        linea(3, QDate(2021, 5, 10), "47200001", 80, 16.8, QDate(), QString());
        // Its mark of 30 April keeps it out of both May listings.
        linea(4, QDate(2021, 4, 10), "47700001", 70, 14.7, QDate(2021, 4, 30), QString());
        w = new FrmLcom340();
        // The form deletes itself on closing, so nothing else may delete it and w must not be used
        // after TearDown closes it.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    void TearDown() override
    {
        // Closed first, while the database the form works with is still there.
        w->close();
        Entorno340::TearDown();
    }
    void linea(int asiento, const QDate &fecha, const QString &cuenta, double base, double cuota, const QDate &cierre,
               const QString &clave)
    {
        const bool emitida = cuenta.startsWith(QLatin1String("477"));
        // The rate is fixed at 21, so callers pass a matching quota, as 16.8 for a base of 80. An
        // invalid closing date is stored as null, which leaves the line open.
        fila(QStringLiteral("diario"),
             {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), asiento}, {QStringLiteral("dia_lin"), 1},
              {QStringLiteral("dia_fecha"), fecha}, {QStringLiteral("dia_cuent"), cuenta}, {QStringLiteral("dia_nif"), "B1"},
              {QStringLiteral("ndir"), 1}, {QStringLiteral("dia_fact"), QString::number(asiento)},
              {emitida ? QStringLiteral("dia_basei") : QStringLiteral("dia_basef"), base},
              {emitida ? QStringLiteral("dia_haber") : QStringLiteral("dia_cuotaf"), cuota},
              {QStringLiteral("dia_iva"), 21}, {QStringLiteral("dia_clop"), clave},
              {QStringLiteral("cierrei"), cierre.isValid() ? QVariant(cierre) : QVariant()}});
    }
    void empresa(const QString &n)
    {
        w->Txtemp->setFocus();
        w->Txtemp->setText(n);
        QTest::keyClick(w->Txtemp, Qt::Key_Return);
    }
    // 0 lists the lines left out and 1 those taken in. click() runs the listing before returning,
    // so the results can be checked at once.
    void lista(int tipo)
    {
        w->CmbTip->setCurrentIndex(tipo);
        w->Qvtool1->boton(Qvtool::Imprimir)->click();
    }
    QStringList filas() const
    {
        QStringList r;
        for (int f = 0; f < w->Grid->rowCount(); ++f) {
            QStringList c;
            // Every cell needs an item, even a blank one, since item() returns null where none was
            // set.
            for (int k = 0; k < w->Grid->columnCount(); ++k)
                c << w->Grid->item(f, k)->text();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    FrmLcom340 *w = nullptr;
};

// The steps build on each other: no 340 stored, then May with lines on both sides, then June with
// none left out.
TEST_P(Comprobacion340, IncluidosYExcluidosDelMes)
{
    Guion g;
    EXPECT_EQ(w->windowTitle(), "Comprobación del modelo 340");
    EXPECT_EQ(w->CmbTip->currentText(), "Excluidos del modelo");
    EXPECT_FALSE(w->Frautil->isEnabled());
    empresa(QStringLiteral("7"));
    EXPECT_EQ(w->LblNemp->text(), "Almacenes Norte SL");
    ASSERT_EQ(w->cmbMes->count(), 12);
    EXPECT_TRUE(w->Frautil->isEnabled());
    // The index counts from 0, so 4 is May and 5, further down, June.
    w->cmbMes->setCurrentIndex(4);
    EXPECT_EQ(w->cmbMes->currentText().toLower(), QLocale().standaloneMonthName(5).toLower());

    // Not generated yet.
    lista(0);
    EXPECT_EQ(g.textos().last(), QStringLiteral("La Empresa 7 NO tiene generado el\r\n\r\nmodelo 340 en el mes de ")
                                     + w->cmbMes->currentText());
    EXPECT_EQ(w->Grid->rowCount(), 0);

    ASSERT_TRUE(Gen340::GeneraModelo340(7, 5, QDate(2021, 1, 1), QDate(2021, 5, 31), QStringLiteral("M")));
    // Drops the earlier notice, so the check after the listing sees only new messages.
    g.limpia();
    lista(1);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString cien = QLocale().toString(100.0, 'f', 2), veintiuno = QLocale().toString(21.0, 'f', 2);
    EXPECT_EQ(filas(), QStringList{QStringLiteral("1|E|03/05/21|%1|%2|%2|31/05/2021").arg(cien, veintiuno)});
    lista(0);
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("2|E|04/05/21|%1|%2|%3|31/05/2021")
                                        .arg(QLocale().toString(50.0, 'f', 2), veintiuno, QLocale().toString(10.5, 'f', 2)),
                                    QStringLiteral("3|R|10/05/21|%1|%2|%3|")
                                        .arg(QLocale().toString(80.0, 'f', 2), veintiuno, QLocale().toString(16.8, 'f', 2))}));
    if (const QByteArray capturas = qgetenv("KARDO_CAPTURAS"); !capturas.isEmpty())
        w->grab().save(QString::fromLocal8Bit(capturas) + QStringLiteral("/frmlcom340.png"));

    // Nothing left out of June's: correct.
    ASSERT_TRUE(Gen340::GeneraModelo340(7, 6, QDate(2021, 1, 1), QDate(2021, 6, 30), QStringLiteral("M")));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien IN (2, 3)"), {QDate(2021, 6, 30)}, diario());
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_clop = '' WHERE dia_asien = 2"), {}, diario());
    w->cmbMes->setCurrentIndex(5);
    g.limpia();
    lista(0);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Comprobación del Modelo 340 Correcto")});
    EXPECT_EQ(w->Grid->rowCount(), 0);
}

// Company 8 has no stored 340, so the listing ends in the notice, which names the quarter by its
// code, 2T, where the monthly one gives the month's name.
TEST_P(Comprobacion340, EmpresaTrimestral)
{
    Guion g;
    empresa(QStringLiteral("8"));
    ASSERT_EQ(w->cmbMes->count(), 4);
    EXPECT_EQ(w->cmbMes->itemText(1), "2T - 2º Trimestre");
    w->cmbMes->setCurrentIndex(1);
    lista(1);
    EXPECT_EQ(g.textos().last(), "La Empresa 8 NO tiene generado el\r\n\r\nmodelo 340 en el Trimestre: 2T");
}

INSTANTIATE_TEST_SUITE_P(Motores, Comprobacion340, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
