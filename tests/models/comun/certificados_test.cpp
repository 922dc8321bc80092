// Withholding certificates built from the stored lines of 190, 180 and 193: the
// row writer and payer, the box groups of 190, arrears and refunds, the 180 and
// 193 certificates, one perceptor over the codes of one CIF, and the run over a
// company range with its repeat question. Expected rows worked out by hand.

#include "common/entorno_comun.h"
#include "data/recordset.h"
#include "models/comun/gencertret.h"
#include "support/guion.h"

#include <cmath>

namespace {

// Both NIFs recur in the tests as perceptors. A sorts before B, and certificados orders by pernif,
// so expected lists put A's row first.
const QString A = QStringLiteral("11111111H");
const QString B = QStringLiteral("22222222J");

// Fixture for the whole suite. Its helpers write declaration lines straight into mod190 and
// mod180, the tests then call GenCertRet, and certificados and valor read the resulting cerret
// rows back.
class CertificadosRun : public EntornoComun {
protected:
    // Stores one line of model 190. The application and regime come from Mmain::Valores() at the
    // moment of the call, so arranca must run first, and a second arranca changes what later lines
    // carry. The line's exercise, b190_eje, defaults to the declared year 2021; tests override it
    // to get arrears or refunds.
    void linea190(int emp, const QString &nif, const QString &cla, const QString &scla, const QVariantMap &mas = {},
                  const QString &cif = QStringLiteral("B10000001"))
    {
        // The counter advances on each call, so no two lines of a test share a b190_cod, and codes
        // follow insertion order.
        QVariantMap f{{QStringLiteral("emp"), emp},          {QStringLiteral("ano"), 2021},
                      {QStringLiteral("apli"), Mmain::Valores().Apli},
                      {QStringLiteral("reg"), Mmain::Valores().Regimen},
                      {QStringLiteral("cif"), cif},          {QStringLiteral("ndir"), 1},
                      {QStringLiteral("b190_cod"), ++codigo_}, {QStringLiteral("b190_nif"), nif},
                      {QStringLiteral("b190_ape1"), QStringLiteral("PEREZ")}, {QStringLiteral("b190_cla"), cla},
                      {QStringLiteral("b190_scla"), scla},   {QStringLiteral("b190_eje"), 2021}};
        // Runs after the defaults, and insert replaces the value of an existing key, so a caller
        // can override any column: b190_eje for an earlier exercise, or reg to place a line in
        // another regime.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod190"), f);
    }
    // Stores one line of model 180, with base in b180ertb and ret in b180ertc. eje is the line's
    // own exercise, while ano stays 2021. Unlike linea190 it sets no regime, and the CIF is fixed
    // whatever the company, unless mas overrides it.
    void linea180(int emp, const QString &nif, const QString &cla, double base, double ret, int eje = 2021,
                  int cod = 0, const QVariantMap &mas = {})
    {
        // A cod of 0 takes the next number from the counter. Any other value, such as 999999, is
        // stored as given and leaves the counter where it was.
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021},
                      {QStringLiteral("apli"), Mmain::Valores().Apli}, {QStringLiteral("cif"), QStringLiteral("B10000001")},
                      {QStringLiteral("ndir"), 1}, {QStringLiteral("b180_cod"), cod ? cod : ++codigo_},
                      {QStringLiteral("b180_nif"), nif}, {QStringLiteral("b180_ape1"), QStringLiteral("GARCIA")},
                      {QStringLiteral("b180_cla"), cla}, {QStringLiteral("b180ertb"), base},
                      {QStringLiteral("b180ertc"), ret}, {QStringLiteral("b180_eje"), eje}};
        // Same override rule as in linea190: the caller's values go in last and win over the
        // defaults.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod180"), f);
    }
    // The certificates of the model, one row each, ordered by company, NIF and employee code.
    Recordset certificados(const QString &modelo, const QString &extra = QString())
    {
        // extra is pasted as it stands between the WHERE condition and the ORDER BY, so it has to
        // begin with a blank and AND. Only modelo is bound as a parameter.
        Recordset rs;
        // The fixed order is what lets tests compare whole columns by position. The last key,
        // reineje1, separates rows of the same company, NIF and employee code, as happens with the
        // 193 certificates.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT * FROM cerret WHERE modelo = ?") + extra
                           + QStringLiteral(" ORDER BY emp, pernif, matri, reineje1"),
                       ModSQL::Parametros{modelo}, modelos());
        return rs;
    }
    // One column of the only certificate of company and NIF ("" for Null).
    QString valor(const QString &modelo, int emp, const QString &nif, const QString &col)
    {
        // The NIF is put between quotes by hand, so it must not contain an apostrophe.
        Recordset rs = certificados(modelo, QStringLiteral(" AND emp = %1 AND pernif = '%2'").arg(emp).arg(nif));
        const QStringList c = columna(rs, col);
        // This expectation does not stop the test. With no row, value(0) gives an empty string
        // instead of reading past the end, so the size check is what tells a missing certificate
        // from an empty column.
        EXPECT_EQ(c.size(), 1) << emp << " " << nif.toStdString() << " " << col.toStdString();
        return c.value(0);
    }
    // GoogleTest builds a new fixture object for each test, so numbering restarts at 1 there. It
    // does not restart between the cases of a loop inside one test.
    int codigo_ = 0;
};

// The payer: accounting company 7 by code and application; payroll company 7 as
// "007" of the run's regime; a company without its entry gets no payer data.
TEST_P(CertificadosRun, FilaDelCertificadoYPagador)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B10000001"), QStringLiteral("TALLERES"), QStringLiteral("NORTE"), QStringLiteral("SL"));
    // There is no WHERE, so whatever rows dircon holds now take this address. The house number has
    // four characters on purpose: the certificate is expected to keep the first three, "123".
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_sig = 'CL', dir_dom = 'MAYOR', dir_num = '1234', "
                                      "dir_tel = '987654321', dir_pob = 'LEON', dir_cpo = '24001'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    // Ties company 7 to its address-book row through emp_cif and ndir. The post is longer than its
    // column: the first 15 characters of "ADMINISTRADORA UNICA SOLIDARIA" are "ADMINISTRADORA" and
    // one blank.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
            {{QStringLiteral("emp_cod"), 7}, {QStringLiteral("apli"), QStringLiteral("C")},
             {QStringLiteral("emp_cif"), QStringLiteral("B10000001")}, {QStringLiteral("ndir"), 1},
             {QStringLiteral("emp_pcon"), QStringLiteral("ANA RUIZ")},
             {QStringLiteral("emp_cargo"), QStringLiteral("ADMINISTRADORA UNICA SOLIDARIA")}});
    // The apostrophe checks that a quote in a name survives the SQL that writes the certificate.
    // O'DONNELL has 9 characters, plus 21 X makes 30.
    const QString ape1 = QStringLiteral("O'DONNELL") + QString(21, QLatin1Char('X'));   // 30 characters
    const QString ape2 = QString(29, QLatin1Char('Y'));
    // Surname, blank, second surname, blank, and then a name that is not given: 30 + 1 + 29 + 1 =
    // 61. The certificate is expected to hold the first 50, that is the 30 of ape1, the blank and
    // 19 Y.
    const QString largo = ape1 + QLatin1Char(' ') + ape2 + QLatin1Char(' ');   // 61 characters
    linea180(7, A, QStringLiteral("A"), 100, 19, 2021, 0,
             {{QStringLiteral("b180_ape1"), ape1}, {QStringLiteral("b180_ape2"), ape2}, {QStringLiteral("b180_sig"), QStringLiteral("AV")},
              {QStringLiteral("b180_dom"), QStringLiteral("LIBERTAD")}, {QStringLiteral("b180_num"), QStringLiteral("1234")}});
    linea180(8, B, QStringLiteral("A"), 100, 19);   // company 8 is not in the company file
    // Calls the generator of a single company directly, so the range handling and the repeat
    // question of GeneraCertificados play no part here.
    GenCertRet::GeneraCertificado180(7);
    GenCertRet::GeneraCertificado180(8);

    // Company 8 has the same kind of line as 7 but no payer entry. Its certificate must still be
    // written, with the payer columns empty and list filled in as usual.
    const struct {
        int emp;
        const char *col;
        QString esperado;
    } casos[] = {{7, "pernom", largo.left(50)}, {7, "perdir", QStringLiteral("AV LIBERTAD")}, {7, "pernum", QStringLiteral("123")},
                 {7, "matri", QString()},       {7, "reg", QString()},                     {7, "empnif", QStringLiteral("B10000001")},
                 {7, "empnom", QStringLiteral("TALLERES NORTE SL")}, {7, "empdir", QStringLiteral("CL MAYOR")},
                 {7, "empnum", QStringLiteral("123")}, {7, "emptel", QStringLiteral("987654321")},
                 {7, "car", QStringLiteral("ADMINISTRADORA ")}, {7, "resnom", QStringLiteral("ANA RUIZ")},
                 {7, "list", QStringLiteral("G")}, {8, "empnif", QString()}, {8, "empnom", QString()},
                 {8, "resnom", QString()}, {8, "list", QStringLiteral("G")}};
    // The expected text is trimmed because the value read back carries no trailing blank. This
    // matters for car, whose 15-character cut ends in one.
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("180"), c.emp, c.emp == 7 ? A : B, QLatin1String(c.col)), c.esperado.trimmed())
            << c.emp << " " << c.col;
    // The apostrophe stays; the mark is one blank; 180 writes no regime.
    Recordset rs = certificados(QStringLiteral("180"), QStringLiteral(" AND emp = 7"));
    // Reads the fields directly from the record, because valor cannot tell Null from an empty
    // string nor show a value that is just a blank. That difference is checked here: reg must be
    // Null, while matri must be empty but not Null.
    EXPECT_TRUE(rs.campo(QStringLiteral("pernom")).aTexto().startsWith(QStringLiteral("O'DONNELL")));
    EXPECT_EQ(rs.campo(QStringLiteral("marca")).aTexto(), QStringLiteral(" "));
    EXPECT_TRUE(rs.campo(QStringLiteral("reg")).esNulo());
    EXPECT_FALSE(rs.campo(QStringLiteral("matri")).esNulo());

    // Restarts as payroll in regime G. The payer query built below depends on this application and
    // regime.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    // A second company 7 in regime A, with another CIF and name. If the query filtered by number
    // alone it would return this row too.
    empresaNomina(7, QStringLiteral("A"), QStringLiteral("B20000002"), QStringLiteral("OTRO REGIMEN"));
    // No name is passed for this company, yet the query is expected to give "TALLERES NORTE SL",
    // which comes from the address-book entry of its CIF.
    empresaNomina(7, QStringLiteral("G"), QStringLiteral("B10000001"), QString(),
                  {{QStringLiteral("emppcon"), QStringLiteral("LUIS GIL")}, {QStringLiteral("empc_r"), QStringLiteral("GERENTE")}});
    Recordset pag;
    // The query runs on the ConnOrigen connection, not on modelos(), where the certificates are
    // read.
    ModSQL::AbreRs(pag, GenCertRet::SqlDatosPagador(7), Mmain::Valores().ConnOrigen);
    ASSERT_FALSE(pag.Eof());
    EXPECT_EQ(pag.campo(QStringLiteral("Firmante")).aTexto(), QStringLiteral("LUIS GIL"));
    EXPECT_EQ(pag.campo(QStringLiteral("Cargo")).aTexto(), QStringLiteral("GERENTE"));
    EXPECT_EQ(pag.campo(QStringLiteral("emp_nom")).aTexto(), QStringLiteral("TALLERES NORTE SL"));
    // Reaching the end after one step proves the query gave exactly one row, so the regime A
    // company was left out.
    pag.MoveNext();
    EXPECT_TRUE(pag.Eof());
}

// The box group of each key and subkey of a fiscal-year line, with its mark.
TEST_P(CertificadosRun, GruposDeCasillasPorClaveYSubclave)
{
    arranca(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("TALLERES"));
    // Nearly every amount is different, so a value landing in the wrong box shows up as a wrong
    // number. The same set is used under several keys to show that each key fills its own group
    // and leaves the others empty.
    const QVariantMap cinco{{QStringLiteral("b190ertb"), 1000}, {QStringLiteral("b190ertc"), 150},
                            {QStringLiteral("b190ertbe"), 50},  {QStringLiteral("b190ertce"), 10},
                            {QStringLiteral("b190ertcr"), 5},   {QStringLiteral("b190ertbe_incd"), 200},
                            {QStringLiteral("b190ertce_incd"), 30}, {QStringLiteral("b190ertcr_inc"), 4}};
    // One line of model 190 and what its certificate must hold. In columnas, "retrib1=0" and
    // "retrib1=" are different results: the first is a group that was written with zero, the
    // second a group the key does not touch.
    struct Caso {
        const char *cla, *scla;
        QVariantMap importes;
        QStringList columnas;   // "columna=valor"; the rest of these stay empty
        // One letter per mark, in this order. "FTF" means that impcer2 alone is T. A mark follows
        // the amounts of its own group: key G with -100 sets it, key G with nothing but
        // b190ertbe_incd does not, and key J sets it with a withholding of 20 and no base. Keys L
        // and T add both bases in one box, 100 + 50 = 150.
        const char *marcas;     // impcer, impcer2, impcer3
    } casos[] = {
        {"A", "01", cinco,
         {"retrib1=1000", "retenc1=150", "retries1=50", "retenes1=10", "ingrep1=5", "retribilt_d=200", "retencilt_d=30",
          "retribilt=0", "retencilt=0", "ingrepilt=4", "retrib2="},
         "TFF"},
        {"G", "", {{QStringLiteral("b190ertb"), -100}, {QStringLiteral("b190ertbe_incd"), 40}},
         {"retrib2=-100", "retribilt_d=", "retrib1="}, "FTF"},
        {"G", "", {{QStringLiteral("b190ertbe_incd"), 40}}, {"retrib2=0", "retribilt_d="}, "FFF"},
        {"H", "03", cinco, {"retrib14=1000", "ingrep14=5", "retrib3="}, "FTF"},
        {"H", "04", cinco, {"retrib10=1000", "retenc10=150", "retrib3="}, "FTF"},
        {"H", "01", cinco, {"retrib3=1000", "retenes3=10"}, "FTF"},
        {"I", "", cinco, {"retrib4=1000", "ingrep4=5"}, "FTF"},
        {"J", "",
         {{QStringLiteral("b190ertb"), 100}, {QStringLiteral("b190ertc"), 20}, {QStringLiteral("b190ertbe"), 30},
          {QStringLiteral("b190ertce"), 5}},
         {"retrib9=100", "retries9=30", "retenes9=5"}, "FFT"},
        {"J", "", {{QStringLiteral("b190ertc"), 20}}, {"retrib9=0"}, "FFT"},
        {"K", "01", cinco, {"retrib8=1000", "retenc8=150"}, "FFT"},
        {"K", "03", cinco, {"retrib15=1000", "ingrep15=5"}, "FFT"},
        {"K", "02", cinco, {"retrib11=1000", "retries11=50"}, "FTF"},
        {"K", "04", cinco, {"retrib8=", "retrib11=", "retrib15=", "cartap=", "reducc=0"}, "FFF"},
        {"P", "", cinco, {"retrib1=", "retribilt_d=", "pensio=0"}, "FFF"},
        {"L", "01", {{QStringLiteral("b190ertb"), 100}, {QStringLiteral("b190ertbe"), 50}}, {"retrib6=150", "retrib7="}, "TFF"},
        {"L", "02", {{QStringLiteral("b190ertb"), 100}, {QStringLiteral("b190ertbe"), 50}}, {"retrib7=150", "retrib6="}, "TFF"},
        {"T", "", {{QStringLiteral("b190ertb"), 100}, {QStringLiteral("b190ertbe"), 50}}, {"retrib6=150"}, "TFF"},
        {"A", "", {}, {"retrib1=0", "retribilt_d=0"}, "FFF"},
    };
    // Each case starts from empty tables. Lines left by the case before would add to the same
    // perceptor, and a certificate left behind would mix old and new results.
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod190"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), modelos());
        linea190(1, A, QLatin1String(c.cla), QLatin1String(c.scla), c.importes);
        // Even a line whose key fills no group, such as K/04 or P, must give a certificate: valor
        // expects one row in each case.
        GenCertRet::GeneraCertificado190(1);
        const std::string caso = std::string(c.cla) + "/" + c.scla;
        for (const QString &par : c.columnas) {
            // Splits "columna=valor" at the equals sign. With nothing after it, the expected value
            // is the empty string, which is what valor returns for Null.
            const QString col = par.section(QLatin1Char('='), 0, 0);
            EXPECT_EQ(valor(QStringLiteral("190"), 1, A, col), par.section(QLatin1Char('='), 1)) << caso << " " << col.toStdString();
        }
        const QString m = QLatin1String(c.marcas);
        // The marks are joined in the order impcer, impcer2, impcer3, so one comparison covers all
        // three and a failure shows them together.
        EXPECT_EQ(valor(QStringLiteral("190"), 1, A, QStringLiteral("impcer")) + valor(QStringLiteral("190"), 1, A, QStringLiteral("impcer2"))
                      + valor(QStringLiteral("190"), 1, A, QStringLiteral("impcer3")),
                  m)
            << caso;
    }
}

// Totals once per key-A relation, arrears and refunds of earlier exercises, and
// the payroll employee code.
TEST_P(CertificadosRun, TotalesAtrasosYReintegros)
{
    arranca(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("TALLERES"));
    // Totals that belong to the relation, not to the line. Two lines carry this same map with
    // relation 1, and they must count once.
    const QVariantMap tot1{{QStringLiteral("b190_rel"), 1}, {QStringLiteral("b190_ppensio"), 10}, {QStringLiteral("b190_segdep"), 1},
                           {QStringLiteral("b190ered"), 100}, {QStringLiteral("b190egas"), 50}};
    linea190(1, A, QStringLiteral("A"), QString(), tot1);
    linea190(1, A, QStringLiteral("A"), QString(), tot1);
    // Relation 2 is a different one, so its totals are added: b190egas gives 50 + 70 = 120 in
    // ssocia, not 170.
    linea190(1, A, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_rel"), 2}, {QStringLiteral("b190_ppensio"), 40}, {QStringLiteral("b190_segdep"), 4},
              {QStringLiteral("b190ered"), 400}, {QStringLiteral("b190egas"), 70}});
    // A line of another key adds its own totals: pensio is 10 + 40 + 5 = 55 and reducc is 100 +
    // 400 + 1 = 501.
    linea190(1, A, QStringLiteral("G"), QString(), {{QStringLiteral("b190_ppensio"), 5}, {QStringLiteral("b190ered"), 1}});
    // Five earlier exercises: the first four are zero, the fifth sets the mark.
    const int ejes[] = {2020, 2016, 2019, 2017, 2018};
    for (int i = 0; i < 5; ++i)
        linea190(1, B, QStringLiteral("A"), QString(),
                 {{QStringLiteral("b190_eje"), ejes[i]}, {QStringLiteral("b190_rel"), i + 1},
                  {QStringLiteral("b190ertb"), i == 4 ? 100 : 0}, {QStringLiteral("b190ertc"), i == 4 ? 15 : 0}});
    const QString C = QStringLiteral("33333333P"), D = QStringLiteral("44444444A"), E = QStringLiteral("55555555K");
    // Two lines of 2019: one arrears slot with the sums.
    linea190(1, C, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_eje"), 2019}, {QStringLiteral("b190ertb"), 100}, {QStringLiteral("b190ertc"), 10},
              {QStringLiteral("b190egas"), 5}, {QStringLiteral("b190ered"), 2}, {QStringLiteral("b190_rel"), 1}});
    linea190(1, C, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_eje"), 2019}, {QStringLiteral("b190ertb"), 50}, {QStringLiteral("b190ertbe"), 25},
              {QStringLiteral("b190ertce"), 3}, {QStringLiteral("b190ertbe_incd"), 10}, {QStringLiteral("b190ertce_incd"), 1},
              {QStringLiteral("b190egas"), 1}, {QStringLiteral("b190ered"), 1}, {QStringLiteral("b190_rel"), 2}});
    // A refund of -80 and -20; an earlier key-H line is no arrears.
    linea190(1, D, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_eje"), 2020}, {QStringLiteral("b190ertb"), -80}, {QStringLiteral("b190ertbe"), -20},
              {QStringLiteral("b190ered"), -5}});
    // Key H with an earlier exercise must give a certificate with no arrears slot and with both
    // impcer and impcer2 at F, in spite of its 70.
    linea190(1, E, QStringLiteral("H"), QString(), {{QStringLiteral("b190_eje"), 2020}, {QStringLiteral("b190ertb"), 70}});
    GenCertRet::GeneraCertificado190(1);

    // For perceptor D, the negative amounts of 2020 appear with their sign turned: -80 and -20
    // give reinimp1 = 100, and -5 gives reinred1 = 5. They go in the refund columns and leave
    // atreje1 empty. Perceptor B has no line of 2021, so retrib1 and cartap stay empty, not zero.
    const struct {
        const QString &nif;
        const char *col, *esperado;
    } casos[] = {
        {A, "pensio", "55"}, {A, "segdep", "5"}, {A, "reducc", "501"}, {A, "ssocia", "120"},
        {B, "atreje1", "2020"}, {B, "atreje2", "2016"}, {B, "atreje3", "2019"}, {B, "atreje4", "2017"},
        {B, "atrimp1", "0"}, {B, "retrib1", ""}, {B, "cartap", ""}, {B, "impcer", "T"}, {B, "reineje1", ""},
        {C, "atreje1", "2019"}, {C, "atrret1", "14"}, {C, "atrimp1", "185"}, {C, "atrgas1", "6"}, {C, "atrred1", "3"},
        {C, "atreje2", ""}, {C, "impcer", "T"},
        {D, "reineje1", "2020"}, {D, "reinimp1", "100"}, {D, "reinred1", "5"}, {D, "atreje1", ""}, {D, "impcer", "T"},
        {E, "atreje1", ""}, {E, "impcer", "F"}, {E, "impcer2", "F"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("190"), 1, c.nif, QLatin1String(c.col)), QLatin1String(c.esperado))
            << c.nif.toStdString() << " " << c.col;
    EXPECT_EQ(valor(QStringLiteral("190"), 1, B, QStringLiteral("atreje4")), QStringLiteral("2017"));

    // Payroll: one NIF under two employee codes gives two certificates.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), modelos());
    // The accounting lines must go before payroll starts, since the check below reads all the 190
    // certificates without filtering by application.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod190"), modelos());
    // From here on linea190 stores application N and regime G, as it reads both from
    // Mmain::Valores().
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    linea190(1, A, QStringLiteral("A"), QString(), {{QStringLiteral("matri"), QStringLiteral("12")}, {QStringLiteral("b190ertb"), 100}});
    // The third line has this same employee code but regime A. The certificate for code 13 must
    // stay at 200, not 205, which shows that lines of another regime are left out.
    linea190(1, A, QStringLiteral("A"), QString(), {{QStringLiteral("matri"), QStringLiteral("13")}, {QStringLiteral("b190ertb"), 200}});
    linea190(1, A, QStringLiteral("A"), QString(), {{QStringLiteral("matri"), QStringLiteral("13")}, {QStringLiteral("b190ertb"), 5},
                                                    {QStringLiteral("reg"), QStringLiteral("A")}});
    GenCertRet::GeneraCertificado190(1);
    Recordset rs = certificados(QStringLiteral("190"));
    EXPECT_EQ(columna(rs, QStringLiteral("matri")), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
    EXPECT_EQ(columna(rs, QStringLiteral("retrib1")), (QStringList{QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_EQ(columna(rs, QStringLiteral("reg")), (QStringList{QStringLiteral("G"), QStringLiteral("G")}));
}

// 180: one certificate per landlord, key A in the money boxes, the rest in kind.
// 193: one row per line, its data in the reused columns; a company without its
// address-book entry is reported.
TEST_P(CertificadosRun, Certificados180Y193)
{
    arranca(QStringLiteral("C"));
    empresa(3, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("TALLERES"));
    const QString C = QStringLiteral("33333333P");
    // Landlord A has two lines of key A and one of key B: 1000 + 500 = 1500 and 190 + 95 = 285 go
    // to retrib1 and retenc1, while the 200 and 38 of key B go to retries1 and retenes1.
    linea180(3, A, QStringLiteral("A"), 1000, 190);
    linea180(3, A, QStringLiteral("B"), 200, 38);
    linea180(3, A, QStringLiteral("A"), 500, 95);
    linea180(3, B, QStringLiteral("A"), 300, 57, 2020);      // only an earlier exercise
    // Zero amounts in the fiscal year give boxes with 0 and the mark F. This differs from landlord
    // B, whose single line is of 2020 and whose boxes and mark stay empty.
    linea180(3, C, QStringLiteral("A"), 0, 0);
    // Neither this line, with code 999999, nor the next one, with no NIF, may give a certificate:
    // the expected list of NIFs holds just A, B and C.
    linea180(3, QStringLiteral("99999999R"), QStringLiteral("A"), 1, 1, 2021, 999999);
    linea180(3, QString(), QStringLiteral("A"), 1, 1);
    // Collects the messages of the runs that follow. It stays in scope for the 193 run as well,
    // where the message about company 5 is looked up.
    Guion g;
    EXPECT_TRUE(GenCertRet::GeneraCertificados(3, 3, QStringLiteral("180")));
    Recordset rs = certificados(QStringLiteral("180"));
    EXPECT_EQ(columna(rs, QStringLiteral("pernif")), (QStringList{A, B, C}));
    EXPECT_EQ(columna(rs, QStringLiteral("retrib1")), (QStringList{QStringLiteral("1500"), QString(), QStringLiteral("0")}));
    EXPECT_EQ(columna(rs, QStringLiteral("retenc1")), (QStringList{QStringLiteral("285"), QString(), QStringLiteral("0")}));
    EXPECT_EQ(columna(rs, QStringLiteral("retries1")), (QStringList{QStringLiteral("200"), QString(), QString()}));
    EXPECT_EQ(columna(rs, QStringLiteral("retenes1")), (QStringList{QStringLiteral("38"), QString(), QString()}));
    EXPECT_EQ(columna(rs, QStringLiteral("impcer")), (QStringList{QStringLiteral("T"), QString(), QStringLiteral("F")}));

    direccion(QStringLiteral("B40000004"), QStringLiteral("BODEGAS"), QStringLiteral("SOL"), QStringLiteral("SA"));
    // Filters by dir_nif so that the address of the other CIF stays as it was.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE dircon SET dir_sig = 'CL', dir_dom = 'REAL', dir_num = '1234' WHERE dir_nif = 'B40000004'"),
                       db->conn(QStringLiteral("zavoruzadi")));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
            {{QStringLiteral("emp_cod"), 4}, {QStringLiteral("apli"), QStringLiteral("C")},
             {QStringLiteral("emp_cif"), QStringLiteral("B40000004")}, {QStringLiteral("ndir"), 1},
             {QStringLiteral("emp_pcon"), QStringLiteral("EVA PAZ")},
             {QStringLiteral("emp_cargo"), QStringLiteral("CONSEJERA DELEGADA")}});
    // Company 5 has an entry in the company file, but no direccion call is made for its CIF, which
    // is what triggers the message.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("empconta"),
            {{QStringLiteral("emp_cod"), 5}, {QStringLiteral("apli"), QStringLiteral("C")},
             {QStringLiteral("emp_cif"), QStringLiteral("B50000005")}, {QStringLiteral("ndir"), 1}});
    // Stores one line of model 193. The code is given by the caller, not taken from codigo_, and
    // the amounts agree with each other: 1000 less a reduction of 100 is 900, and 19 per cent of
    // 900 is 171.
    auto l193 = [&](int emp, int cod, const QString &nif, const char *cla, int eje, const QVariantMap &mas = {}) {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                      {QStringLiteral("cif"), QStringLiteral("B40000004")}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("b193_cod"), cod}, {QStringLiteral("b193_nif"), nif},
                      {QStringLiteral("b193_ape1"), QStringLiteral("LOPEZ")}, {QStringLiteral("b193_nom"), QStringLiteral("JUAN")},
                      {QStringLiteral("b193_cla"), QLatin1String(cla)}, {QStringLiteral("b193_scla"), QStringLiteral("01")},
                      {QStringLiteral("b193_tip"), QStringLiteral("1")}, {QStringLiteral("b193_eje"), eje},
                      {QStringLiteral("b193_imp"), 1000}, {QStringLiteral("b193_base"), 900}, {QStringLiteral("b193_por"), 19},
                      {QStringLiteral("b193_ret"), 171}, {QStringLiteral("b193_red"), 100},
                      {QStringLiteral("b193_sig"), QStringLiteral("PZ")}, {QStringLiteral("b193_dom"), QStringLiteral("ESPAÑA")}};
        // A null QVariant in mas replaces the default too, which is how a test stores Null in a
        // column.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(QStringLiteral("mod193"), f);
    };
    l193(4, 1, A, "A", 2021);
    // Same NIF as the line before, with another key and exercise: it must give a row of its own
    // and not be added to the first. With a Null b193_sig the whole perdir is expected empty, even
    // though the street name is there.
    l193(4, 2, A, "B", 2020, {{QStringLiteral("b193_sig"), QVariant()}});
    l193(4, 999999, QString(), "A", 2021);
    l193(5, 1, B, "A", 2021);   // company 5 has no address-book entry
    // The result is true although company 5 cannot be done: a missing address-book entry is
    // reported and the rest of the range still counts as generated.
    EXPECT_TRUE(GenCertRet::GeneraCertificados(4, 5, QStringLiteral("193")));
    EXPECT_TRUE(g.contiene(QStringLiteral("directorio de direcciones: 5")));
    rs = certificados(QStringLiteral("193"));
    // Two rows of company 4 and none of company 5. The line with code 999999 and no NIF gives no
    // row either.
    EXPECT_EQ(columna(rs, QStringLiteral("emp")), (QStringList{QStringLiteral("4"), QStringLiteral("4")}));
    // Both rows share company, NIF and employee code, so reineje1 decides the order and the line
    // of 2020, key B, comes first although it was stored second.
    EXPECT_EQ(columna(rs, QStringLiteral("reineje1")), (QStringList{QStringLiteral("2020"), QStringLiteral("2021")}));
    EXPECT_EQ(columna(rs, QStringLiteral("impcer2")), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(columna(rs, QStringLiteral("perdir")), (QStringList{QString(), QStringLiteral("PZ ESPAÑA")}));
    // Expected values of the 2021 line. "LOPEZ  JUAN" has two blanks because the second surname is
    // missing but its separator stays. From the house number "1234" this model keeps the last
    // three characters, "234", whereas the 180 certificate keeps the first three. The post is
    // again cut at 15 characters.
    const struct {
        const char *col, *esperado;
    } casos[] = {{"pernom", "LOPEZ  JUAN"}, {"impcer", "1"},   {"impcer3", "01"}, {"ingrep1", "1000"},
                 {"retenc10", "900"},      {"retenes10", "19"}, {"retries10", "171"}, {"retrib10", "100"},
                 {"empnif", "B40000004"},  {"empnom", "BODEGAS SOL SA"}, {"empdir", "CL REAL"}, {"empnum", "234"},
                 {"car", "CONSEJERA DELEG"}, {"resnom", "EVA PAZ"}, {"list", "G"}, {"reg", ""}};
    // last() picks the row of 2021, since the recordset is ordered by reineje1 within the same
    // NIF.
    for (const auto &c : casos)
        EXPECT_EQ(columna(rs, QLatin1String(c.col)).last(), QString::fromUtf8(c.esperado)) << c.col;
    // columna has walked through the rows, so the recordset goes back to the first one before a
    // field is read directly.
    rs.MoveFirst();
    EXPECT_EQ(rs.campo(QStringLiteral("marca")).aTexto(), QStringLiteral(" "));
}

// Codes 1 and 2 of one CIF with code 3 outside the range: each certificate holds
// all three; another CIF's certificate is left as it was.
TEST_P(CertificadosRun, UnPerceptorEnLosCodigosDeUnCif)
{
    arranca(QStringLiteral("C"));
    for (int e : {1, 2, 3})
        empresa(e, QStringLiteral("C"), QStringLiteral("B10000001"), e == 1 ? QStringLiteral("TALLERES") : QString());
    // Key A of 2021 has 100 in code 1 and 100 in code 2, so both certificates must show retrib1 =
    // 200. The 30 of code 3 goes to retrib15 in both, although that code is outside the range.
    linea190(1, A, QStringLiteral("A"), QString(), {{QStringLiteral("b190ertb"), 100}});
    linea190(1, A, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_eje"), 2019}, {QStringLiteral("b190ertb"), 40}, {QStringLiteral("b190_rel"), 1}});
    linea190(2, A, QStringLiteral("A"), QString(), {{QStringLiteral("b190ertb"), 100}});
    linea190(3, A, QStringLiteral("K"), QStringLiteral("03"), {{QStringLiteral("b190ertb"), 30}, {QStringLiteral("b190_segdep"), 7}});
    // Joins the 40 of code 1 for the same exercise: atrimp1 is 40 + 60 = 100 and atrret1 is 6. The
    // line of 2018 takes a second slot with 10.
    linea190(3, A, QStringLiteral("A"), QString(),
             {{QStringLiteral("b190_eje"), 2019}, {QStringLiteral("b190ertb"), 60}, {QStringLiteral("b190ertc"), 6}});
    linea190(3, A, QStringLiteral("A"), QString(), {{QStringLiteral("b190_eje"), 2018}, {QStringLiteral("b190ertb"), 10}});
    linea190(1, B, QStringLiteral("A"), QString(), {{QStringLiteral("b190ertb"), 5}});   // only in code 1
    // Code 4 declares the same NIF under another CIF; its certificate exists.
    linea190(4, A, QStringLiteral("G"), QString(), {{QStringLiteral("b190ertb"), 55}}, QStringLiteral("B90000009"));
    // Stored by hand with the values its own line would give, so any change made by the run shows
    // up. If the lines were joined by NIF without looking at the CIF, retrib1 would no longer be
    // empty here.
    inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 4}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("modelo"), QStringLiteral("190")}, {QStringLiteral("reg"), QStringLiteral("G")},
                                       {QStringLiteral("pernif"), A}, {QStringLiteral("retrib2"), 55},
                                       {QStringLiteral("impcer"), QStringLiteral("F")}, {QStringLiteral("impcer2"), QStringLiteral("T")},
                                       {QStringLiteral("impcer3"), QStringLiteral("F")}});
    Guion g;
    // No answers are scripted, as companies 1 and 2 have no earlier certificate and so nothing to
    // ask about.
    EXPECT_TRUE(GenCertRet::GeneraCertificados(1, 2, QStringLiteral("190")));
    const struct {
        int emp;
        const QString &nif;
        const char *col, *esperado;
    } casos[] = {
        {1, A, "retrib1", "200"}, {1, A, "retrib15", "30"}, {1, A, "segdep", "7"}, {1, A, "impcer3", "T"},
        {1, A, "impcer", "T"},    {1, A, "impcer2", "F"},   {1, A, "atreje1", "2019"}, {1, A, "atrimp1", "100"},
        {1, A, "atrret1", "6"},   {1, A, "atreje2", "2018"}, {1, A, "atrimp2", "10"}, {1, A, "atreje3", ""},
        {2, A, "retrib1", "200"}, {2, A, "retrib15", "30"}, {2, A, "impcer3", "T"}, {2, A, "segdep", "7"},
        {1, B, "retrib1", "5"},
        {4, A, "retrib2", "55"},  {4, A, "retrib1", ""},    {4, A, "impcer", "F"},  {4, A, "impcer2", "T"},
        {4, A, "impcer3", "F"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("190"), c.emp, c.nif, QLatin1String(c.col)), QLatin1String(c.esperado))
            << c.emp << " " << c.nif.toStdString() << " " << c.col;
    // Code 2's arrears: 2019 of codes 1 and 3 together, 2018 of code 3.
    const double a1 = valor(QStringLiteral("190"), 2, A, QStringLiteral("atrimp1")).toDouble();
    // Code 2 has no arrears of its own, so the test does not rely on which slot each exercise
    // takes. It reads both amounts and then matches them with the year found in atreje1.
    const double a2 = valor(QStringLiteral("190"), 2, A, QStringLiteral("atrimp2")).toDouble();
    const QString e1 = valor(QStringLiteral("190"), 2, A, QStringLiteral("atreje1"));
    // If slot 1 holds 2019, then a1 must be 100 and a2 must be 10; otherwise the two are swapped.
    EXPECT_EQ(e1 == QLatin1String("2019") ? a1 : a2, 100);
    EXPECT_EQ(e1 == QLatin1String("2019") ? a2 : a1, 10);
    // Code 3 lends its lines to the other two but must get no certificate, because it is not in
    // the requested range.
    Recordset rs = certificados(QStringLiteral("190"), QStringLiteral(" AND emp = 3"));
    EXPECT_TRUE(rs.Eof());
}

// The run over a range of 180 companies, each with one landlord; 3, 5 and 7
// already have an old certificate. Scripted answers to the repeat question.
TEST_P(CertificadosRun, PreguntaDeRepetirPorEmpresa)
{
    // The answers are button positions: 1 yes, 2 no, 3 cancel, 4 yes to all. With {1, 3}, company
    // 3 is replaced, the question for 5 cancels the run, and 6 and 7 are never reached, which
    // gives "NV-V" and a false result. Answering no skips that company alone and the run still
    // returns true.
    struct Caso {
        std::vector<int> respuestas;
        bool resultado;
        const char *quedan;   // per company 3, 5, 6, 7: V old, N new, - none
    } casos[] = {
        {{2, 1, 1}, true, "VNNN"},
        {{4}, true, "NNNN"},
        {{1, 3}, false, "NV-V"},
        {{3}, false, "VV-V"},
    };
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod180"), modelos());
        arranca(QStringLiteral("C"));
        // Company 6 gets a line but no old certificate, so it must be generated without a
        // question. That is why {2, 1, 1} has three answers for four companies.
        for (int e : {3, 5, 6, 7})
            linea180(e, A, QStringLiteral("A"), 100, 19);
        // The old certificates carry NIF B, while the lines carry A, so the NIF alone tells later
        // whether a certificate is old or new.
        for (int e : {3, 5, 7})
            inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), e}, {QStringLiteral("ano"), 2021},
                                               {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("modelo"), QStringLiteral("180")}, {QStringLiteral("pernif"), B}});
        // A new script for each case, so answers and recorded questions do not carry over to the
        // next one.
        Guion g;
        for (int r : c.respuestas)
            g.responde(r);
        EXPECT_EQ(GenCertRet::GeneraCertificados(1, 9, QStringLiteral("180")), c.resultado);
        // The number of questions must match the number of answers: one is enough for yes to all
        // or for cancelling at once. It is an ASSERT because first() below needs a list that is
        // not empty.
        ASSERT_EQ(g.mostrados().size(), qsizetype(c.respuestas.size()));
        EXPECT_EQ(g.mostrados().first().texto,
                  QStringLiteral("Generando empresa: 3\r\n\r\nCertificado Generado. Se borrara el existente ¿Está seguro de Repetir el proceso?"));
        // The order of the buttons is part of the check, since the scripted answers refer to
        // positions. The ampersand marks the shortcut key of each one.
        EXPECT_EQ(g.mostrados().first().botones,
                  (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar"), QStringLiteral("Si a &Todos")}));
        QString quedan;
        for (int e : {3, 5, 6, 7}) {
            Recordset rs = certificados(QStringLiteral("180"), QStringLiteral(" AND emp = %1").arg(e));
            const QStringList n = columna(rs, QStringLiteral("pernif"));
            // Compares the full list of NIFs, so a company holding both the old and the new
            // certificate gives "?" and fails instead of passing for one of them.
            quedan += n.isEmpty() ? QLatin1Char('-') : n == QStringList{B} ? QLatin1Char('V') : n == QStringList{A} ? QLatin1Char('N') : QLatin1Char('?');
        }
        EXPECT_EQ(quedan, QLatin1String(c.quedan)) << c.respuestas.size();
    }
    // A reversed range and a barred company.
    Guion g;
    // The range 9 to 1 holds no company. It must return false and show this one message, with no
    // question.
    EXPECT_FALSE(GenCertRet::GeneraCertificados(9, 1, QStringLiteral("180")));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen empresas para hacer el certificado")});
    // The last case left old certificates behind. With the table empty, any row found at the end
    // would come from the barred run.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret"), modelos());
    // Company 6 still has its line from the last case, so the bar on user 005 is what keeps its
    // certificate from being made.
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("6"));
    usuario(QStringLiteral("005"));
    EXPECT_TRUE(GenCertRet::GeneraCertificados(6, 6, QStringLiteral("180")) == false);
    Recordset rs = certificados(QStringLiteral("180"));
    EXPECT_TRUE(rs.Eof());
}

// A statement failing half-way through a company undoes that company alone: its
// old certificates stay and the message names it; earlier companies keep theirs.
TEST_P(CertificadosRun, UnFalloDejaLosCertificadosAnteriores)
{
    arranca(QStringLiteral("C"));
    // Company 3 has no old certificate and must be completed before company 5 fails, which shows
    // that its work is kept.
    linea190(3, A, QStringLiteral("A"), QString(), {{QStringLiteral("b190ertb"), 100}});
    linea190(5, A, QStringLiteral("A"), QString(), {{QStringLiteral("b190ertb"), 100}});
    // Key L with subkey 02 is the one that writes retrib7. Perceptor A of the same company does
    // not need that box, so the failure comes from B's line.
    linea190(5, B, QStringLiteral("L"), QStringLiteral("02"), {{QStringLiteral("b190ertb"), 100}});
    // The NIF "VIEJO" matches no stored line, so finding it afterwards means the old row itself is
    // still there.
    inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), 5}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("modelo"), QStringLiteral("190")}, {QStringLiteral("reg"), QStringLiteral("G")},
                                       {QStringLiteral("pernif"), QStringLiteral("VIEJO")}});
    // Without the column, the statement that fills retrib7 fails in the database, while company 3,
    // which has no key L, can still finish.
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE cerret DROP COLUMN retrib7"), modelos());
    Guion g;
    // The 1 answers yes to the repeat question of company 5, the only one asked, so its old
    // certificate is due for deletion. The second answer lets the run go on after the SQL error
    // message.
    g.responde(1).respondeError(RespuestaErrorSql::Continuar);
    EXPECT_FALSE(GenCertRet::GeneraCertificados(1, 9, QStringLiteral("190")));
    EXPECT_TRUE(g.contiene(QStringLiteral("Error Generando certificado de la empresa 5\r\n")));
    Recordset rs = certificados(QStringLiteral("190"));
    // Company 5 must show VIEJO and no row for A or B: both the deletion and whatever was written
    // before the failure have been undone.
    EXPECT_EQ(columna(rs, QStringLiteral("emp")), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
    EXPECT_EQ(columna(rs, QStringLiteral("pernif")), (QStringList{A, QStringLiteral("VIEJO")}));
}

// Runs each TEST_P once for every engine that motores() returns, with NombreMotor giving the
// suffix of the test name. The second argument must be the fixture's name, and without this line
// the tests above would not run.
INSTANTIATE_TEST_SUITE_P(Motores, CertificadosRun, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
