// The certificate listing procedures over a small certificate table: which
// certificates come back (marked, of the range, application, regime, model and
// year, listed ones only when asked), the lines their marks select, the 190
// breakdown by employee code and the 193 lines of one perceptor; and the call
// the report template stands for.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/comun/listado_certificados.h"

#include <QSet>

namespace {

using ListadoCertificados::Peticion;

// Fills cerret with a few certificates, runs the listing procedure of a model and compares the
// rows that come back. The tests write rows with certificado and build a request with peticion;
// certificados and lineas pass it to lista and reduce the result to certificate keys or to text
// lines. A key joins company, tax number and employee code with bars, as in 7|11111111H|M1, and
// its last part is empty unless the breakdown is asked for. The request starts from the program's
// current values, so arranca has to run before peticion.
class ListadoCertificadosPrueba : public EntornoComun {
protected:
    // A certificate row; mas adds or replaces columns.
    void certificado(int emp, const QString &nif, const QString &modelo, const QVariant &marca, const QString &list,
                     const QVariantMap &mas = {})
    {
        // These defaults give a row of year 2021 for the application in apli_. The payer's tax
        // number ends in the last digit of the company: 5 gives B00000005, and 10 gives B00000000.
        QVariantMap f{{QStringLiteral("emp"), emp},          {QStringLiteral("ano"), 2021},
                      {QStringLiteral("apli"), apli_},       {QStringLiteral("modelo"), modelo},
                      {QStringLiteral("pernif"), nif},       {QStringLiteral("pernom"), QStringLiteral("PERCEPTOR ") + nif},
                      {QStringLiteral("list"), list},        {QStringLiteral("marca"), marca},
                      {QStringLiteral("empnif"), QStringLiteral("B0000000") + QString::number(emp % 10)},
                      {QStringLiteral("empnom"), QStringLiteral("PAGADORA ") + QString::number(emp)}};
        // Only the 190 rows carry a regime. It is set before mas is applied, so a test can still
        // replace it.
        if (modelo == QLatin1String("190"))
            f.insert(QStringLiteral("reg"), regimen_);
        // Inserting an existing key in a QVariantMap replaces its value, so a column in mas wins
        // over the default, as ano 2020 does over 2021.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("cerret"), f);
    }
    Recordset lista(const Peticion &p)
    {
        // The procedure is prepared before it is run. This is an EXPECT because the ASSERT macros
        // can only be used in functions that return void.
        EXPECT_TRUE(ListadoCertificados::PreparaProcedimiento(p.modelo));
        Recordset rs;
        ListadoCertificados::Ejecuta(rs, p);
        return rs;
    }
    // The certificates (cert) in the order of the rows.
    QStringList certificados(const Peticion &p)
    {
        // A certificate has several lines and each repeats its key, so only the first appearance
        // is kept. The order stays that of the procedure, and the tests check it.
        Recordset rs = lista(p);
        QStringList r;
        for (const QString &c : columna(rs, QStringLiteral("cert")))
            if (!r.contains(c))
                r << c;
        return r;
    }
    // The lines of one certificate: concept and the given amount columns.
    QStringList lineas(const Peticion &p, const QString &cert, const QStringList &importes)
    {
        // Each call runs the listing again, so the result reflects the table and the request as
        // they are at that moment.
        Recordset rs = lista(p);
        QStringList r;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.campo(QStringLiteral("cert")).aTexto() != cert)
                continue;
            QString l = rs.campo(QStringLiteral("concepto")).aTexto();
            for (const QString &i : importes) {
                // A null amount becomes an empty text and a zero becomes 0, so the tests can tell
                // a box that is not printed from one with no amount. QString::number keeps six
                // significant digits by default: 1000.5 comes out whole, but 12345.67 would read
                // 12345.7.
                const Valor v = rs.campo(i);
                l += QLatin1Char('|') + (v.esNulo() ? QString() : QString::number(v.numero()));
            }
            r << l;
        }
        return r;
    }
    Peticion peticion(const QString &modelo, long desde = 1, long hasta = 9999, bool relistar = false)
    {
        // Year, application and regime come from the running program. Only the range and the
        // relisting flag are set here.
        Peticion p = ListadoCertificados::PeticionActual(modelo);
        p.desde = desde;
        p.hasta = hasta;
        p.relistar = relistar;
        return p;
    }
    // certificado copies these two into the rows. They have to agree with what arranca was given,
    // or the request will not find the rows.
    QString apli_ = QStringLiteral("C");
    QString regimen_ = QStringLiteral("G");
};

TEST_P(ListadoCertificadosPrueba, SoloLosMarcadosDelRangoYLosListadosCuandoSePide)
{
    arranca(QStringLiteral("C"));
    const QString x = QStringLiteral("X"), g = QStringLiteral("G"), l = QStringLiteral("L");
    certificado(3, QStringLiteral("11111111H"), QStringLiteral("190"), x, g);
    certificado(3, QStringLiteral("22222222J"), QStringLiteral("190"), QStringLiteral(" "), g);
    // A null mark and a blank one, as in the row before, both mean that the certificate is not
    // selected.
    certificado(3, QStringLiteral("23232323T"), QStringLiteral("190"), QVariant(QMetaType(QMetaType::QString)), g);
    // This row is marked but already listed, so it appears only in the cases that ask for
    // relisting.
    certificado(4, QStringLiteral("33333333P"), QStringLiteral("190"), x, l);
    certificado(10, QStringLiteral("44444444A"), QStringLiteral("190"), x, g);
    // This row and the next two each differ from the first in one selecting column: regime, year,
    // application. None is expected in any case, so a lost condition shows up as an extra key.
    certificado(3, QStringLiteral("55555555K"), QStringLiteral("190"), x, g, {{QStringLiteral("reg"), QStringLiteral("A")}});
    certificado(3, QStringLiteral("66666666Q"), QStringLiteral("190"), x, g, {{QStringLiteral("ano"), 2020}});
    certificado(3, QStringLiteral("77777777B"), QStringLiteral("190"), x, g, {{QStringLiteral("apli"), QStringLiteral("O")}});
    certificado(3, QStringLiteral("88888888Y"), QStringLiteral("180"), x, g);
    certificado(3, QStringLiteral("99999999R"), QStringLiteral("193"), x, l);

    // Each case gives the model, the range with both ends included, the relisting flag and the
    // expected keys. Company 10 falls outside 1 to 9, and in the full range it comes after 3, so
    // companies are ordered as numbers and not as text.
    struct Caso {
        const char *modelo;
        long desde, hasta;
        bool relistar;
        QStringList esperados;
    } casos[] = {
        {"190", 1, 9, false, {QStringLiteral("3|11111111H|")}},
        {"190", 1, 9, true, {QStringLiteral("3|11111111H|"), QStringLiteral("4|33333333P|")}},
        {"190", 1, 9999, false, {QStringLiteral("3|11111111H|"), QStringLiteral("10|44444444A|")}},
        {"190", 4, 4, false, {}},
        {"190", 4, 4, true, {QStringLiteral("4|33333333P|")}},
        {"180", 1, 9999, false, {QStringLiteral("3|88888888Y|")}},
        {"193", 1, 9999, false, {}},
        {"193", 1, 9999, true, {QStringLiteral("3|99999999R|")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(certificados(peticion(QLatin1String(c.modelo), c.desde, c.hasta, c.relistar)), c.esperados)
            << c.modelo << " " << c.desde << "-" << c.hasta << (c.relistar ? " S" : " N");
}

TEST_P(ListadoCertificadosPrueba, LasMarcasDeSeccionEligenLosGruposDel190)
{
    arranca(QStringLiteral("C"));
    const QString x = QStringLiteral("X"), g = QStringLiteral("G"), t = QStringLiteral("T"), f = QStringLiteral("F");
    // Work income with one arrears exercise and one refund; key G amounts.
    certificado(5, QStringLiteral("11111111H"), QStringLiteral("190"), x, g,
                {{QStringLiteral("impcer"), t}, {QStringLiteral("impcer2"), t}, {QStringLiteral("impcer3"), f},
                 {QStringLiteral("retrib1"), 1000.5}, {QStringLiteral("retenc1"), 150.25}, {QStringLiteral("retries1"), 20},
                 {QStringLiteral("retrib2"), 300}, {QStringLiteral("retenc2"), 45},
                 {QStringLiteral("atreje1"), 2019}, {QStringLiteral("atrimp1"), 80}, {QStringLiteral("atrret1"), 8},
                 {QStringLiteral("reineje1"), 2018}, {QStringLiteral("reinimp1"), 100},
                 {QStringLiteral("retrib9"), 999}});
    // Only the third section.
    certificado(5, QStringLiteral("22222222J"), QStringLiteral("190"), x, g,
                {{QStringLiteral("impcer"), f}, {QStringLiteral("impcer2"), f}, {QStringLiteral("impcer3"), t},
                 {QStringLiteral("retrib9"), 70}, {QStringLiteral("retries9"), 7}, {QStringLiteral("retenes9"), 1},
                 {QStringLiteral("retrib1"), 5000}});
    const Peticion p = peticion(QStringLiteral("190"));
    const QStringList i{QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3")};

    const QStringList a = lineas(p, QStringLiteral("5|11111111H|"), i);
    // The payer's line comes first. It has no amounts, so the three columns are null and only the
    // bars remain.
    EXPECT_EQ(a.first(), QStringLiteral("PAGADOR   NIF: B00000005   PAGADORA 5|||"));
    EXPECT_TRUE(a.contains(QStringLiteral("PERCEPTOR   NIF: 11111111H   PERCEPTOR 11111111H|||")));
    EXPECT_TRUE(a.contains(QStringLiteral("Rendimientos del trabajo (claves A a F y M)|1000.5|150.25|20")));
    EXPECT_TRUE(a.contains(QStringLiteral("Atrasos del ejercicio 2019|80|8|")));
    EXPECT_TRUE(a.contains(QStringLiteral("Reintegros del ejercicio 2018|100||")));
    // No third amount was given for key G and it comes out as 0, unlike the blank third column of
    // the arrears line.
    EXPECT_TRUE(a.contains(QStringLiteral("Percepciones de la clave G|300|45|0")));
    // Empty slots, and the third section, are not printed.
    EXPECT_FALSE(a.filter(QStringLiteral("Atrasos del ejercicio 0")).size() + a.filter(QStringLiteral("clave J")).size());
    // Only the first arrears slot has an exercise. It gives three lines, and the unused slots give
    // none.
    EXPECT_EQ(a.filter(QStringLiteral("Atrasos")).size(), 3);   // amount, expenses, reductions

    const QStringList b = lineas(p, QStringLiteral("5|22222222J|"), i);
    // Key J has no withholding box.
    EXPECT_TRUE(b.contains(QStringLiteral("Percepciones de la clave J|70||7")));
    // This certificate has 5000 in retrib1, but its first section is off, so no work income line
    // may appear.
    EXPECT_TRUE(b.filter(QStringLiteral("Rendimientos del trabajo")).isEmpty());
    EXPECT_TRUE(b.filter(QStringLiteral("clave G")).isEmpty());
}

TEST_P(ListadoCertificadosPrueba, ElDesgloseSeparaLosCodigosDeEmpleadoDeUnNif)
{
    // Both fields are changed before the first call to certificado, which reads them, and match
    // the values passed to arranca.
    apli_ = QStringLiteral("N");
    regimen_ = QStringLiteral("A");
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    const QString x = QStringLiteral("X"), g = QStringLiteral("G"), t = QStringLiteral("T");
    // The two rows share company, tax number and model and differ in matri. Exercise 2019 is in
    // slot 1 here and in slot 2 of the next row, so adding slot by slot would mix it with 2020.
    certificado(7, QStringLiteral("11111111H"), QStringLiteral("190"), x, g,
                {{QStringLiteral("matri"), QStringLiteral("M1")}, {QStringLiteral("impcer"), t},
                 {QStringLiteral("retrib1"), 100}, {QStringLiteral("atreje1"), 2019}, {QStringLiteral("atrimp1"), 50}});
    certificado(7, QStringLiteral("11111111H"), QStringLiteral("190"), x, g,
                {{QStringLiteral("matri"), QStringLiteral("M2")}, {QStringLiteral("impcer"), t},
                 {QStringLiteral("retrib1"), 200}, {QStringLiteral("atreje1"), 2020}, {QStringLiteral("atrimp1"), 5},
                 {QStringLiteral("atreje2"), 2019}, {QStringLiteral("atrimp2"), 30}});
    Peticion p = peticion(QStringLiteral("190"));
    p.desglose = true;
    // With the breakdown each employee code is a certificate of its own, although the tax number
    // is the same.
    EXPECT_EQ(certificados(p), (QStringList{QStringLiteral("7|11111111H|M1"), QStringLiteral("7|11111111H|M2")}));
    EXPECT_TRUE(lineas(p, QStringLiteral("7|11111111H|M2"), {QStringLiteral("i1")})
                    .contains(QStringLiteral("Código de empleado: M2|")));

    p.desglose = false;
    // Without it the two rows become one certificate with an empty last part. Work income is 100 +
    // 200 = 300, and the 2019 arrears are 50 + 30 = 80.
    EXPECT_EQ(certificados(p), QStringList{QStringLiteral("7|11111111H|")});
    const QStringList l = lineas(p, QStringLiteral("7|11111111H|"), {QStringLiteral("i1")});
    EXPECT_TRUE(l.contains(QStringLiteral("Rendimientos del trabajo (claves A a F y M)|300")));
    // The same exercise of both codes in one line, whatever its slot.
    EXPECT_TRUE(l.contains(QStringLiteral("Atrasos del ejercicio 2019|80")));
    EXPECT_TRUE(l.contains(QStringLiteral("Atrasos del ejercicio 2020|5")));
    // One perceptor line shows that the heading is not repeated for each row that was added
    // together.
    EXPECT_EQ(l.filter(QStringLiteral("PERCEPTOR")).size(), 1);
}

TEST_P(ListadoCertificadosPrueba, Las193DeUnPerceptorEnUnCertificadoPorClave)
{
    arranca(QStringLiteral("C"));
    const QString x = QStringLiteral("X"), g = QStringLiteral("G");
    // Model 193 uses the same columns differently: impcer2 and impcer3 hold key and subkey here,
    // not section marks. The four amounts come back as i1, i3, pct and i5.
    auto linea193 = [&](const char *cla, const char *scla, double imp, double base, double por, double ret) {
        certificado(8, QStringLiteral("11111111H"), QStringLiteral("193"), x, g,
                    {{QStringLiteral("impcer2"), QLatin1String(cla)}, {QStringLiteral("impcer3"), QLatin1String(scla)},
                     {QStringLiteral("impcer"), QStringLiteral("1")}, {QStringLiteral("reineje1"), 2021},
                     {QStringLiteral("ingrep1"), imp}, {QStringLiteral("retenc10"), base},
                     {QStringLiteral("retenes10"), por}, {QStringLiteral("retries10"), ret}});
    };
    // The first two rows share key, subkey, type, exercise and percentage, so they become one
    // line: 1000 + 500 = 1500 and 190 + 95 = 285, with 19 kept and not added.
    linea193("A", "01", 1000, 1000, 19, 190);
    linea193("A", "01", 500, 500, 19, 95);
    linea193("B", "02", 200, 200, 15, 30);
    const Peticion p = peticion(QStringLiteral("193"));
    EXPECT_EQ(certificados(p), QStringList{QStringLiteral("8|11111111H|")});
    const QStringList l =
        lineas(p, QStringLiteral("8|11111111H|"), {QStringLiteral("i1"), QStringLiteral("i3"), QStringLiteral("pct"), QStringLiteral("i5")});
    // Lines alike but in their amounts are added; the percentage stays.
    EXPECT_TRUE(l.contains(QStringLiteral("Clave A subclave 01   tipo 1   ejercicio 2021|1500|1500|19|285"))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Clave B subclave 02   tipo 1   ejercicio 2021|200|200|15|30")));
    // Three rows give two lines. A third one would mean that the A 01 rows were not joined.
    EXPECT_EQ(l.filter(QStringLiteral("Clave ")).size(), 2);
}

// This is a plain TEST that needs no database or engine. GoogleTest does not let one suite mix
// TEST with a fixture class, so its suite name differs from the fixture's.
TEST(ListadoCertificados, ParametrosYSentenciaPorModelo)
{
    Peticion p;
    p.desde = 5;
    p.hasta = 8;
    p.apli = QStringLiteral("N");
    // An empty regime is written as 'G' in the statement.
    p.regimen = QString();
    p.relistar = true;
    p.ano = 2021;
    p.fecha = QStringLiteral("31/01/2022");
    p.modelo = QStringLiteral("190");
    p.desglose = true;
    // The quoted S is the relisting flag. The unquoted one at the end is the breakdown, which only
    // the 190 call carries.
    EXPECT_EQ(ListadoCertificados::Sentencia(p), QStringLiteral("EXEC SPLstCerRet17 5,8,'N','G','S','190',2021,S"));
    EXPECT_EQ(ListadoCertificados::Valores(p).size(), 9);
    EXPECT_EQ(ListadoCertificados::Valores(p).at(8).toString(), QStringLiteral("S"));
    EXPECT_EQ(ListadoCertificados::Plantilla(p.modelo), QStringLiteral("CerRet19017.rpt"));

    p.modelo = QStringLiteral("180");
    p.relistar = false;
    p.fechaInicio = QStringLiteral("01/07/2021");
    // desglose is still true from the 190 part, yet the 180 statement ends at the year. With
    // relistar now false, the fifth argument changes to 'N'.
    EXPECT_EQ(ListadoCertificados::Sentencia(p), QStringLiteral("EXEC SPLstCerRet09 5,8,'N','G','N','180',2021"));
    const QVariantList v = ListadoCertificados::Valores(p);
    // This is an ASSERT because the lines below read up to index 9, and QList::at requires an
    // index inside the list.
    ASSERT_EQ(v.size(), 10);
    EXPECT_EQ(v.at(7).toString(), QStringLiteral("31/01/2022"));
    EXPECT_EQ(v.at(8).toString(), QStringLiteral("01/07/2021"));
    // The last value is a single blank and not an empty text.
    EXPECT_EQ(v.at(9).toString(), QStringLiteral(" "));
    EXPECT_EQ(ListadoCertificados::Plantilla(p.modelo), QStringLiteral("CerRet18009.rpt"));

    p.modelo = QStringLiteral("193");
    // fechaInicio is still set from the 180 part, but 193 has no place for it and stays at eight
    // values.
    EXPECT_EQ(ListadoCertificados::Valores(p).size(), 8);
    EXPECT_EQ(ListadoCertificados::Plantilla(p.modelo), QStringLiteral("CerRet19317.rpt"));
    // Template and procedure numbers need not agree: 193 pairs a template ending in 17 with the
    // procedure ending in 09, which 180 uses too.
    EXPECT_EQ(ListadoCertificados::Procedimiento(p.modelo), QStringLiteral("SPLstCerRet09"));
}

// Only the fixture's tests are repeated for each engine. The plain test above runs once.
INSTANTIATE_TEST_SUITE_P(Motores, ListadoCertificadosPrueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
