// The drafts of the withholding returns: the 111 summed over every return of the
// NIF (payroll: its companies of the regime, one row; accounting: one row per
// address number), the 115 and 123 from their procedures, the period formula, and
// the draft written to PDF.

#include "common/entorno_comun.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "reports/borrador.h"
#include "reports/win/frmborrador.h"

#include "support/guion.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Checks the withholding drafts at three levels: the query and its sums, the rows handed to the
// report, and the text of the exported PDF. The tests store returns with m111 or inserta, read
// them through Borrador, set the period formula in the shared Mmain::Informes() and export into a
// temporary folder. The PDF is read back with pdftotext; where that tool is not installed the text
// comes back empty and the checks on it are skipped, leaving the recordset checks to stand alone.
QString textoPdf(const QString &ruta)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QString();
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Borradores : public EntornoComun {
protected:
    // Stores one 111 return for 2021 under the NIF B00000007. Its b110_c01 is fixed at 1, so the
    // summed C01 tells how many returns went into a row.
    void m111(int emp, const QString &apli, const QString &reg, int ndir, int per, const QString &mensu, double c02,
              double c03, double ingre)
    {
        QVariantMap f{{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp},
                      {QStringLiteral("per"), per}, {QStringLiteral("mensu"), mensu}, {QStringLiteral("cif"), QStringLiteral("B00000007")},
                      {QStringLiteral("ndir"), ndir}, {QStringLiteral("b110_c01"), 1}, {QStringLiteral("b110_c02"), c02},
                      {QStringLiteral("b110_c03"), c03}, {QStringLiteral("ingre"), ingre}};
        // An empty regime leaves the column out of the insert altogether instead of storing an
        // empty text; the accounting returns are stored this way.
        if (!reg.isEmpty())
            f.insert(QStringLiteral("reg"), reg);
        inserta(QStringLiteral("mod111"), f);
    }
    QTemporaryDir dir;
};

// A month is padded to two digits (3 gives 03), while a quarter is the bare number followed by a
// space and T. The template name carries a year of its own for each form, so it can't be built
// from the form number alone.
TEST(BorradorPeriodo, MesYTrimestreYPlantillas)
{
    EXPECT_EQ(Borrador::Periodo(3, QStringLiteral("M")), QStringLiteral("03"));
    EXPECT_EQ(Borrador::Periodo(3, QStringLiteral("T")), QStringLiteral("3 T"));
    EXPECT_EQ(Borrador::Plantilla(QStringLiteral("111")), QStringLiteral("bor1112012.rpt"));
    EXPECT_EQ(Borrador::Plantilla(QStringLiteral("130")), QStringLiteral("bor1302011.rpt"));
    EXPECT_EQ(Borrador::Plantilla(QStringLiteral("131")), QStringLiteral("bor1312015.rpt"));
}

TEST_P(Borradores, Nomina111SumaLasEmpresasDelNif)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    direccion(QStringLiteral("B00000007"), QStringLiteral("LIMPIEZAS"), QStringLiteral("RIO"));
    empresaNomina(7, QStringLiteral("G"), QStringLiteral("B00000007"), QString(),
                  {{QStringLiteral("empban2"), QStringLiteral("0049")}, {QStringLiteral("empcta2"), QStringLiteral("1111")}});
    // Only company 8 is given empmat110, and it has the higher number, so the bank 2100 expected
    // below can't come from taking the lowest company.
    empresaNomina(8, QStringLiteral("G"), QStringLiteral("B00000007"), QString(),
                  {{QStringLiteral("empban2"), QStringLiteral("2100")}, {QStringLiteral("empcta2"), QStringLiteral("2222")},
                   {QStringLiteral("empmat110"), QStringLiteral("S")}});
    // These two are the ones to be summed: 1000 + 500.25 = 1500.25 and 150 + 60.5 = 210.5, with
    // C01 at 1 + 1 = 2. The nines in the other two rows would show at once: one of them let in
    // would make C02 1509.25.
    m111(7, QStringLiteral("N"), QStringLiteral("G"), 1, 3, QStringLiteral("M"), 1000, 150, 150);
    m111(8, QStringLiteral("N"), QStringLiteral("G"), 1, 3, QStringLiteral("M"), 500.25, 60.5, 60.5);
    // The quarter of the same number and another regime are not summed.
    m111(7, QStringLiteral("N"), QStringLiteral("G"), 1, 3, QStringLiteral("T"), 9, 9, 9);
    m111(7, QStringLiteral("N"), QStringLiteral("A"), 1, 3, QStringLiteral("M"), 9, 9, 9);

    // The query is asked by NIF, not by company number, which is how the returns of companies 7
    // and 8 meet in one row.
    const Sentencia s = Borrador::Consulta111(QStringLiteral("B00000007"), 3, QStringLiteral("M"));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("C02")).numero(), 1500.25);
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("C03")).numero(), 210.5);
    EXPECT_DOUBLE_EQ(rs.campo(QStringLiteral("C01")).numero(), 2);
    EXPECT_EQ(rs.campo(QStringLiteral("NomEmp")).aTexto().trimmed(), QStringLiteral("LIMPIEZAS RIO"));
    // The bank of the company first by empmat110.
    EXPECT_EQ(rs.campo(QStringLiteral("Empban2")).aTexto(), QStringLiteral("2100"));

    // The single summed record is spread over 30 report rows, so the count here is that of the
    // report's lines and not of returns.
    Recordset filas = Borrador::FilasInforme(QStringLiteral("111"), rs);
    EXPECT_EQ(filas.RecordCount(), 30);
    // The report parameters are shared by the whole program, so they are emptied before the period
    // is set, and both steps come before PreparaInforme.
    Mmain::Informes().vacia();
    Mmain::Informes().ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(Borrador::Periodo(3, QStringLiteral("M")))};
    const QString pdf = dir.filePath(QStringLiteral("bor111.pdf"));
    MICristal::PreparaInforme(QString(), Borrador::Plantilla(QStringLiteral("111")), QString(), &filas)->exportaPdf(pdf);
    // The fixture's folder is deleted with the test; naming a folder in this variable keeps a copy
    // of the PDF to look at.
    const QString d = qEnvironmentVariable("KARDO_PDF_INFORMES");
    if (!d.isEmpty()) {
        // QFile::copy doesn't overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(d + QStringLiteral("/bor111.pdf"));
        QFile::copy(pdf, d + QStringLiteral("/bor111.pdf"));
    }
    const QString t = textoPdf(pdf);
    if (!t.isEmpty()) {
        // Amounts are looked for as printed, with a point for thousands and a decimal comma:
        // 1500.25 becomes 1.500,25.
        for (const char *p : {"Borrador Modelo 111", "Periodo: 03", "B00000007", "LIMPIEZAS RIO", "1.500,25", "210,50",
                              "Resultado a ingresar"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(p))) << p << "\n" << t.toStdString();
    }
}

TEST_P(Borradores, Contabilidad111UnaFilaPorDireccionY115DeSuProcedimiento)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000007"), QStringLiteral("LIMPIEZAS"), QStringLiteral("RIO"));
    // A second address of the same NIF, under number 2. Its name differs, so the 115 stored with
    // ndir 1 must show LIMPIEZAS RIO without SEDE 2.
    direccion(QStringLiteral("B00000007"), QStringLiteral("LIMPIEZAS RIO"), QStringLiteral("SEDE 2"), QString(), 2);
    empresa(7, QStringLiteral("C"), QStringLiteral("B00000007"), QString());
    empresa(8, QStringLiteral("C"), QStringLiteral("B00000007"), QString());
    // Two companies of the one NIF, each at its own address (one return each under the table's key).
    m111(7, QStringLiteral("C"), QString(), 1, 2, QStringLiteral("T"), 100, 15, 15);
    m111(8, QStringLiteral("C"), QString(), 2, 2, QStringLiteral("T"), 200, 30, 30);
    // Same call as in the payroll test, but started as C it keeps the two returns apart: 100 and
    // 200, not one row of 300.
    const Sentencia s = Borrador::Consulta111(QStringLiteral("B00000007"), 2, QStringLiteral("T"));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("C02")), (QStringList{QStringLiteral("100"), QStringLiteral("200")}));

    inserta(QStringLiteral("mod115"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 7}, {QStringLiteral("per"), 3}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                       {QStringLiteral("cif"), QStringLiteral("B00000007")}, {QStringLiteral("ndir"), 1},
                                       {QStringLiteral("c01"), 2}, {QStringLiteral("c02"), 1200}, {QStringLiteral("c03"), 228},
                                       {QStringLiteral("ingre"), 228}});
    Recordset r115;
    // Unlike Consulta111, Datos takes the company number and fills the recordset passed to it.
    ASSERT_TRUE(Borrador::Datos(QStringLiteral("115"), 7, 3, QStringLiteral("T"), r115));
    ASSERT_EQ(r115.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(r115.campo(QStringLiteral("c03")).numero(), 228);
    EXPECT_EQ(r115.campo(QStringLiteral("NomEmp")).aTexto(), QStringLiteral("LIMPIEZAS RIO"));
    Recordset f115 = Borrador::FilasInforme(QStringLiteral("115"), r115);
    Mmain::Informes().vacia();
    Mmain::Informes().ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(Borrador::Periodo(3, QStringLiteral("T")))};
    const QString pdf = dir.filePath(QStringLiteral("bor115.pdf"));
    MICristal::PreparaInforme(QString(), Borrador::Plantilla(QStringLiteral("115")), QString(), &f115)->exportaPdf(pdf);
    const QString t = textoPdf(pdf);
    if (!t.isEmpty()) {
        for (const char *p : {"Borrador Modelo 115", "Periodo: 3 T", "LIMPIEZAS RIO", "1.200,00", "228,00", "Resultado a ingresar"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(p))) << p << "\n" << t.toStdString();
    }

    Recordset vacio;
    // Only a quarterly 115 is stored, so asking for month 3 finds nothing. Datos still returns
    // true: a caller must look at RecordCount to know whether there is anything to print.
    ASSERT_TRUE(Borrador::Datos(QStringLiteral("115"), 7, 3, QStringLiteral("M"), vacio));
    EXPECT_EQ(vacio.RecordCount(), 0);

    // The window: nothing stored for the 123.
    Guion g;
    FrmBorrador w;
    w.Modelo = QStringLiteral("123");
    w.Emp = 7;
    w.Tri = 3;
    w.Carga();
    EXPECT_EQ(w.lbllis->text(), QStringLiteral("Borrador Modelo 123"));
    // With no 123 stored, printing returns false and gives exactly one message.
    EXPECT_FALSE(w.ImprimeBorrador());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
}

// Runs each Borradores test once per database engine; BorradorPeriodo is a plain TEST and stays
// outside this.
INSTANTIATE_TEST_SUITE_P(Motores, Borradores, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
