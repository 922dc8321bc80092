// The electronic-copy window: the returns written to an AEAT file of the model,
// period and kind, the companies the user may not use left out, and the filed
// copy of each ticked company opened by NIF and filing code.

#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "reports/win/frmconaeat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace {

// Each TEST_P below runs on this fixture, once per database engine given by the instantiation at
// the end. The tests write returns through fila, or inserta directly, and read the window's list
// back through filas.
class CopiaElectronica : public EntornoComun {
protected:
    // Inserts one 2021 return of application "C". The kind goes in mensu ("T" quarterly, "M"
    // monthly), the filing state in list and the filing code in csv, where QVariant() means that
    // the return has no code.
    void fila(const QString &tabla, int emp, const QString &nif, int per, const QString &mensu, const QString &list,
              const QVariant &csv)
    {
        QVariantMap f{{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("emp"), emp}, {QStringLiteral("cif"), nif}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("list"), list}, {QStringLiteral("csv"), csv}};
        // A zero period or an empty kind leaves its column out of the insert instead of storing 0
        // or "". The mod349 rows rely on this, since that model is annual.
        if (per)
            f.insert(QStringLiteral("per"), per);
        if (!mensu.isEmpty())
            f.insert(QStringLiteral("mensu"), mensu);
        inserta(tabla, f);
    }
    // Joins the first four columns of each row with bars, in list order, so that comparing with a
    // QStringList checks the order of the rows as well as their contents.
    static QStringList filas(const FrmConAeat &w)
    {
        QStringList r;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *it = w.ListView1->topLevelItem(i);
            r << QStringList{it->text(0), it->text(1), it->text(2), it->text(3)}.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_P(CopiaElectronica, ListaLosPresentadosDelPeriodoYConsultaLosMarcados)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
    direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
    direccion(QStringLiteral("B00000005"), QStringLiteral("VEDADA"));
    const QString t = QStringLiteral("mod303");
    // Each of the five rows tests one condition for quarter 2. Company 3 is listed with its code
    // and company 4 without one, because its state is "T". The "M" row has to wait for the monthly
    // view, and the row of quarter 1, generated and without code, must not show in either view.
    fila(t, 3, QStringLiteral("B00000003"), 2, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("CSV0003AB"));
    fila(t, 4, QStringLiteral("B00000004"), 2, QStringLiteral("T"), QStringLiteral("T"), QVariant());
    fila(t, 4, QStringLiteral("B00000004"), 2, QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("MENSUAL"));
    fila(t, 3, QStringLiteral("B00000003"), 1, QStringLiteral("T"), QStringLiteral("G"), QVariant());
    fila(t, 5, QStringLiteral("B00000005"), 2, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("X"));
    usuario(QStringLiteral("007"));
    // The row of company 5 matches the period, the kind and the state, so this ban is the only
    // thing that can keep it out of the lists expected below.
    prohibe(QStringLiteral("007"), QStringLiteral("C"), QStringLiteral("5"));

    // Declared before the window so that the messages and opened documents it causes are collected
    // in textos() and abiertos.
    GuionConDocumentos g;
    FrmConAeat w;
    w.Modelo = QStringLiteral("303");
    w.show();
    w.Carga();
    // A periodic model from the main window: nothing until a period is typed.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.LblnomPer->text(), QStringLiteral("Trimestre (1/2/3/4)..........."));
    EXPECT_TRUE(g.textos().isEmpty());
    // Typing is enough to reload the list: the next check reads it with no button pressed.
    w.txtTrimestre->setText(QStringLiteral("2"));
    // The second row ends in a bar because its null code gives an empty fourth column.
    EXPECT_EQ(filas(w), (QStringList{QStringLiteral("3|B00000003|CARPINTERIA LUNA|CSV0003AB"),
                                     QStringLiteral("4|B00000004|BODEGAS SOL|")}));
    // A filled list is not enough to go on. The button stays disabled until some row is ticked,
    // which CmdMarca does for both rows here.
    EXPECT_FALSE(w.CmdSig->isEnabled());
    w.CmdMarca->click();
    EXPECT_TRUE(w.CmdSig->isEnabled());
    // Saves a picture of the window only when the variable names a folder. The result of save is
    // not checked, so a failed write does not fail the test.
    const QString captura = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!captura.isEmpty())
        w.grab().save(captura + QStringLiteral("/FrmConAeat.png"));
    // Two rows are ticked but one document opens. Company 3 has a code and opens without a prompt;
    // company 4 is announced first and then reported as having no code, which gives one document
    // and two texts.
    w.CmdSig->click();
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(g.abiertos.first().contains(QStringLiteral("NIF=B00000003&CSV=CSV0003AB")));
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Pulse Enter para consultar la empresa 4"),
                                       QStringLiteral("No se puede descargar el pdf poque no se dispone de CSV para este periodo")}));
    EXPECT_FALSE(w.CmdSig->isEnabled());

    // The monthly returns of the same number.
    g.limpia();
    // Index 0 selects the monthly returns. The "2" already typed stays and now means February, so
    // only the "M" row of company 4 matches.
    w.CmbTip300->setCurrentIndex(0);
    EXPECT_EQ(w.LblnomPer->text(), QStringLiteral("Mes ( 1 - 12 )..................."));
    EXPECT_EQ(filas(w), QStringList{QStringLiteral("4|B00000004|BODEGAS SOL|MENSUAL")});
    // No row exists for month 7. The exact comparison below also proves that the switch to monthly
    // gave no message, since the texts were cleared just before it.
    w.txtTrimestre->setText(QStringLiteral("7"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen modelos enviados telemáticamente en el rango especificado")});
}

TEST_P(CopiaElectronica, ModeloAnualSeCargaAlAbrirYUnaEmpresaVieneMarcada)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
    direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
    // Company 4 has state "L" and no code, so it must stay out, while company 3 is listed.
    fila(QStringLiteral("mod349"), 3, QStringLiteral("B00000003"), 0, QString(), QStringLiteral("T"), QStringLiteral("A1"));
    fila(QStringLiteral("mod349"), 4, QStringLiteral("B00000004"), 0, QString(), QStringLiteral("L"), QVariant());
    GuionConDocumentos g;
    {
        // The inner scope destroys this window before the second is built, but g outlives both, so
        // the last check on textos() covers the two windows.
        FrmConAeat w;
        w.Modelo = QStringLiteral("349");
        w.show();
        w.Carga();
        EXPECT_TRUE(w.txtTrimestre->isHidden());
        EXPECT_TRUE(w.CmbTip300->isHidden());
        EXPECT_EQ(filas(w), QStringList{QStringLiteral("3|B00000003|CARPINTERIA LUNA|A1")});
    }
    // Both companies have a filed return for period 2, so only Emp can reduce the list to company
    // 4.
    fila(QStringLiteral("mod202"), 3, QStringLiteral("B00000003"), 2, QString(), QStringLiteral("T"), QStringLiteral("P2"));
    fila(QStringLiteral("mod202"), 4, QStringLiteral("B00000004"), 2, QString(), QStringLiteral("T"), QStringLiteral("P4"));
    FrmConAeat w;
    w.Modelo = QStringLiteral("202");
    // With Emp and Per set before Carga, the row arrives ticked, the period is locked and CmdSig
    // is enabled without a click on CmdMarca.
    w.Emp = 4;
    w.Per = 2;
    w.show();
    w.Carga();
    EXPECT_EQ(w.LblnomPer->text(), QStringLiteral("Período (1/2/3)..........."));
    EXPECT_EQ(filas(w), QStringList{QStringLiteral("4|B00000004|BODEGAS SOL|P4")});
    EXPECT_EQ(w.ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_FALSE(w.txtTrimestre->isEnabled());
    EXPECT_TRUE(w.CmdSig->isEnabled());
    EXPECT_TRUE(g.textos().isEmpty());
}

// A filed return saved again from its editor is generated ("G") but keeps its filing
// code: the window still lists it and opens its filed copy.
TEST_P(CopiaElectronica, UnaPresentadaGuardadaDeNuevoSigueEnLaLista)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000003"), QStringLiteral("CARPINTERIA"), QStringLiteral("LUNA"));
    direccion(QStringLiteral("B00000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"));
    // Both rows are "G" and differ in the code, so the code alone decides which is listed. The
    // first test shows the other half of the rule: a "T" row is listed even without one.
    fila(QStringLiteral("mod303"), 3, QStringLiteral("B00000003"), 2, QStringLiteral("T"), QStringLiteral("G"),
         QStringLiteral("CSV0003AB"));
    fila(QStringLiteral("mod303"), 4, QStringLiteral("B00000004"), 2, QStringLiteral("T"), QStringLiteral("G"), QVariant());
    GuionConDocumentos g;
    FrmConAeat w;
    w.Modelo = QStringLiteral("303");
    w.show();
    w.Carga();
    w.txtTrimestre->setText(QStringLiteral("2"));
    EXPECT_EQ(filas(w), QStringList{QStringLiteral("3|B00000003|CARPINTERIA LUNA|CSV0003AB")});
    w.CmdMarca->click();
    w.CmdSig->click();
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(g.abiertos.first().contains(QStringLiteral("NIF=B00000003&CSV=CSV0003AB")));
}

// The 2020 edition keeps no filing code: three ticked companies give three pages
// of the consultation service, one after another, each with the row's NIF and
// name; an annual model's hidden period is "0A".
TEST_P(CopiaElectronica, LaEdicion2020ConsultaCadaMarcadaPorSusDatos)
{
    // The edition is set before arranca and put back to 2021 on the last line, because the setting
    // outlives this test and fila writes 2021 rows.
    Edition::establece(Edition(2020));
    arranca(QStringLiteral("C"));
    // The table feeds both the inserted rows and the expected form fields, so index i must stand
    // for the same company in the list, in abiertos and here.
    const struct {
        int emp;
        const char *nif, *ape1, *ape2;
    } empresas[] = {{3, "B00000003", "CARPINTERIA", "LUNA"}, {4, "B00000004", "BODEGAS", "SOL"}, {6, "B00000006", "HIERROS", "RIO"}};
    for (const auto &e : empresas) {
        direccion(QString::fromLatin1(e.nif), QString::fromLatin1(e.ape1), QString::fromLatin1(e.ape2));
        // Built by hand because fila fixes the year at 2021 and always names the csv column.
        QVariantMap f{{QStringLiteral("ano"), 2020}, {QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("emp"), e.emp},
                      {QStringLiteral("cif"), QString::fromLatin1(e.nif)}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")}};
        inserta(QStringLiteral("mod303"), f);
    }
    GuionConDocumentos g;
    FrmConAeat w;
    w.Modelo = QStringLiteral("303");
    w.show();
    w.Carga();
    // One column fewer than filas reads: there is no code to show.
    EXPECT_EQ(w.ListView1->columnCount(), 3);
    w.txtTrimestre->setText(QStringLiteral("2"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    w.CmdMarca->click();
    w.CmdSig->click();
    ASSERT_EQ(g.abiertos.size(), 3);
    // The first page opens at once and a prompt comes before each later one, so three pages give
    // two texts, for companies 4 and 6.
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("Pulse Enter para consultar la empresa 4"),
                                       QStringLiteral("Pulse Enter para consultar la empresa 6")}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray p = BytesDe(g.abiertos.at(i));
        // The five fields are matched as one unbroken run of bytes up to the closing form tag, so
        // a changed order, an extra field or another line ending fails. The typed 2 of a quarterly
        // return becomes "2T".
        const QByteArray campos = QByteArray("     <input type=\"hidden\" name=\"NIF\" value=\"") + empresas[i].nif
                                + "\" />\r\n     <input type=\"hidden\" name=\"ANR\" value=\"" + empresas[i].ape1 + " "
                                + empresas[i].ape2 + "\" />\r\n     <input type=\"hidden\" name=\"MOD\" value=\"303\" />\r\n"
                                + "     <input type=\"hidden\" name=\"EJF\" value=\"2020\" />\r\n"
                                + "     <input type=\"hidden\" name=\"PER\" value=\"2T\" />\r\n</form>";
        EXPECT_TRUE(p.contains(campos)) << p.toStdString();
    }
    // Three different paths: a page written over an earlier one would show up here as a smaller
    // set.
    EXPECT_EQ(QSet<QString>(g.abiertos.begin(), g.abiertos.end()).size(), 3);
    EXPECT_FALSE(w.CmdSig->isEnabled());
    EXPECT_EQ(w.ListView1->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // An annual model: period "0A".
    g.abiertos.clear();
    // This row has neither per nor mensu, as befits an annual model, and Carga alone must list it.
    inserta(QStringLiteral("mod390"), {{QStringLiteral("ano"), 2020}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 3}, {QStringLiteral("cif"), QStringLiteral("B00000003")},
                                       {QStringLiteral("ndir"), 1}, {QStringLiteral("list"), QStringLiteral("T")}});
    FrmConAeat a;
    a.Modelo = QStringLiteral("390");
    a.show();
    a.Carga();
    ASSERT_EQ(a.ListView1->topLevelItemCount(), 1);
    a.CmdMarca->click();
    a.CmdSig->click();
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("name=\"PER\" value=\"0A\" />"));
    EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("name=\"MOD\" value=\"390\" />"));
    Edition::establece(Edition(2021));
}

INSTANTIATE_TEST_SUITE_P(Motores, CopiaElectronica, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
