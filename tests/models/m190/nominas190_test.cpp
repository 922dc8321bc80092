// The 190 generation from payroll: amounts of the year and the arrears, the
// incapacity split, the key mapping, the family counts and the L/15 move.

#include "common/consulta_empresas.h"
#include "common/documentos_prueba.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/recordset.h"
#include "models/m190/genera190.h"
#include "support/barrido_prueba.h"

namespace {

// Payroll tests share this fixture. The helpers write staff, accumulated pay and absences into the
// payroll tables through hermano, a request built by peticion drives the generation, and lineas
// and dato read mod190 back as short text to compare. Rows meet by employee code, whose leading
// digits carry the company number: 0050001 belongs to company 5. empieza has to come first,
// because the other helpers write to the databases it starts.
class Nominas190 : public EntornoComun {
protected:
    void empieza()
    {
        arranca(QStringLiteral("N"), QStringLiteral("G"));
        Mmain::PonRutasLog();
        Mmain::CreaLogAcceso();
    }
    // The company's NIF is derived from its number, so a test can name it without keeping it: 5
    // gives B00000005. empc01 and negocio are parameters because the expected subkeys change with
    // them, as companies 5 and 6 of the first test show.
    void compania(int emp, const QString &empc01, const QString &negocio)
    {
        empresaNomina(emp, QStringLiteral("G"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("ZAPATOS"),
                      {{QStringLiteral("emp190"), QStringLiteral("S")}, {QStringLiteral("empc01"), empc01},
                       {QStringLiteral("empnegocio"), negocio}});
    }
    // Writes the two rows an employee needs, personal with the 190 key and datos with the NIF,
    // joined by the same code and regime. Two codes may share a NIF, which is how a perceptor ends
    // up with more than one key.
    void empleado(const QString &cod, const QString &nif, const QString &clave, const QVariantMap &mas = {})
    {
        QVariantMap p{{QStringLiteral("opecod"), cod}, {QStringLiteral("opemat"), QStringLiteral("1")},
                      {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("ope190"), clave},
                      {QStringLiteral("opeconinfano"), QStringLiteral("1")}};
        // Runs after the defaults are in the map, and insert replaces an existing entry, so a test
        // can override a default as well as add a column such as opeirp.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            p.insert(it.key(), it.value());
        hermano(QStringLiteral("nomina21"), QStringLiteral("personal"), p);
        hermano(QStringLiteral("nomina21"), QStringLiteral("datos"),
                {{QStringLiteral("opecod"), cod}, {QStringLiteral("regimen"), QStringLiteral("G")},
                 {QStringLiteral("opedni"), nif}, {QStringLiteral("ndir"), 1}});
        // The directory gets one entry per NIF even when two employees share it. 44444444A is used
        // by 0050004 and 0050005, so its surname stays APELLIDO4, from the first of them, and no
        // second address is inserted.
        if (!nifs.contains(nif)) {
            nifs << nif;
            direccion(nif, QStringLiteral("APELLIDO") + cod.right(1), QString(), QStringLiteral("NOMBRE"));
        }
    }
    // Adds one month's row. Columns not named in importes are not written at all, and the 2020
    // test relies on this to tell a null from an explicit 0.
    void acumulado(const QString &cod, int mes, const QVariantMap &importes)
    {
        QVariantMap f{{QStringLiteral("apecod"), cod}, {QStringLiteral("apematri"), QStringLiteral("1")},
                      {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("apemes"), mes},
                      {QStringLiteral("apetipo"), QStringLiteral("R")}};
        for (auto it = importes.constBegin(); it != importes.constEnd(); ++it)
            f.insert(it.key(), it.value());
        hermano(QStringLiteral("nomina21"), QStringLiteral("acumulado"), f);
    }
    // Builds a yearly request for 2021. The company query and its bound parameters come from the
    // same Sentencia and must be copied together, since the placeholders of one are filled by the
    // other.
    PeticionGeneracion peticion(long desde, long hasta)
    {
        PeticionGeneracion p;
        p.desdeEmpresa = desde;
        p.hastaEmpresa = hasta;
        p.mensu = QStringLiteral("A");
        const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("190"), desde, hasta, QDate(2021, 1, 1), 0,
                                                        QDate(2021, 12, 31), QStringLiteral("A"));
        p.consultaEmpresas = s.sql;
        p.parametrosEmpresas = s.parametros;
        return p;
    }
    // Key, subkey, exercise and amounts of the perceptor's lines, in code order.
    QString lineas(int emp, const QString &nif)
    {
        Recordset rs;
        // The order by b190_cod fixes the sequence of a perceptor's lines. Without it the
        // comparisons with two or three lines would depend on the engine.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT b190_cla, b190_scla, b190_eje, b190ertb, b190ertc, b190ertbe, b190ertbe_incd, "
                                      "b190ertce_incd FROM mod190 WHERE emp = ? AND b190_nif = ? ORDER BY b190_cod"),
                       ModSQL::Parametros{emp, nif}, modelos());
        QStringList l;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Key and subkey are joined with no separator, so A with an empty subkey reads "A" and
            // E with 03 reads "E03".
            QStringList c{QvaRCom::NuloACadena(rs.campo(0)) + QvaRCom::NuloACadena(rs.campo(1))};
            // Columns 2 to 7 follow the SELECT: exercise, money, withholding, b190ertbe,
            // incapacity base and incapacity withholding. Nulls read as 0. QString::number keeps
            // six significant digits by default, so 999.98 is exact but 1234.567 would print as
            // 1234.57.
            for (int i = 2; i < 8; ++i)
                c << QString::number(QvaRCom::NuloACero(rs.campo(i)).aNumero());
            l << c.join(QLatin1Char('/'));
        }
        // A perceptor without lines gives an empty text, which fails the comparison instead of
        // stopping the test.
        return l.join(QStringLiteral(" | "));
    }
    QString dato(const QString &sql)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{}, modelos());
        // A query without rows answers with a visible mark, so a missing line is not mistaken for
        // an empty column.
        return rs.Eof() ? QStringLiteral("<ninguna>") : QvaRCom::NuloACadena(rs.campo(0));
    }
    // NIFs already given an address in this test. GoogleTest builds a new fixture object for each
    // test, so the list starts empty.
    QStringList nifs;
};

TEST_P(Nominas190, ImportesIncapacidadAtrasosYClaves)
{
    empieza();
    compania(5, QString(), QStringLiteral("S"));
    compania(6, QStringLiteral("N"), QStringLiteral("N"));
    // 1000 / 150 with 200 of incapacity (10 days at 60 % of 33.33).
    empleado(QStringLiteral("0050001"), QStringLiteral("11111111H"), QStringLiteral("A"));
    // Sixty percent of 33.33 is 19.998 a day. The expected 200 for ten days fits a daily amount
    // rounded to 20.00 first; unrounded it would be 199.98.
    acumulado(QStringLiteral("0050001"), 3, {{"apebirpf", 1000}, {"apecirpf", 150}, {"apedefem", 10}});
    // retrib 0: no split.
    empleado(QStringLiteral("0050002"), QStringLiteral("22222222J"), QStringLiteral("A"));
    // apebirpf is left out on purpose: with no pay there is nothing to divide by when the
    // withholding is shared out.
    acumulado(QStringLiteral("0050002"), 3, {{"apecirpf", 150}, {"apedefem", 10}});
    for (const char *cod : {"0050001", "0050002"})
        hermano(QStringLiteral("nomina21"), QStringLiteral("absentis"),
                {{QStringLiteral("abs_cod"), QLatin1String(cod)}, {QStringLiteral("abs_mat"), QStringLiteral("1")},
                 {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("abs_baj"), QDate(2021, 3, 1)},
                 {QStringLiteral("abs_alt"), QDate(2021, 3, 31)}, {QStringLiteral("abs_tip"), QStringLiteral("E")},
                 {QStringLiteral("base98"), 33.33}});
    // Arrears of 2020: 100 / 15 with 50 of incapacity.
    empleado(QStringLiteral("0050003"), QStringLiteral("33333333P"), QStringLiteral("A"));
    // This employee has no accumulated row, so the line can come only from the arrears, and its
    // exercise is atr_imputa, not the year of the run.
    hermano(QStringLiteral("nomina21"), QStringLiteral("atrant"),
            {{QStringLiteral("atr_cod"), QStringLiteral("0050003")}, {QStringLiteral("atr_cla"), QStringLiteral("A")},
             {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("atr_imputa"), 2020},
             {QStringLiteral("atr_birpf"), 100}, {QStringLiteral("atr_cirpf"), 15}, {QStringLiteral("atr_prestemp"), 50}});
    // Key A 800 / 100 and, under key N for the same NIF, 200 / 30: the 30 moves onto A.
    empleado(QStringLiteral("0050004"), QStringLiteral("44444444A"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050004"), 5, {{"apebirpf", 800}, {"apecirpf", 100}});
    empleado(QStringLiteral("0050005"), QStringLiteral("44444444A"), QStringLiteral("N"));
    acumulado(QStringLiteral("0050005"), 5, {{"apebirpf", 200}, {"apecirpf", 30}});
    // Key E of group 99 in a business company: E 03; key G at 9 %: G 03, with its allowance and indemnity rows.
    empleado(QStringLiteral("0050006"), QStringLiteral("55555555K"), QStringLiteral("E"));
    // The row carries subkey 07, yet the line is expected as 03: for this key the subkey follows
    // from the group and the company's business flag, not from subcla.
    acumulado(QStringLiteral("0050006"), 6, {{"apebirpf", 300}, {"apecirpf", 45}, {"apegrupo", "99"}, {"subcla", "07"}});
    empleado(QStringLiteral("0050007"), QStringLiteral("66666666Q"), QStringLiteral("G"), {{QStringLiteral("opeirp"), 9}});
    // The allowance of 50 and the indemnity of 20 leave the G line at 400 and become lines of
    // their own, L 01 and L 05.
    acumulado(QStringLiteral("0050007"), 6, {{"apebirpf", 400}, {"apecirpf", 36}, {"apepirpf", 9}, {"apedieta", 50},
                                             {"apeexenta1", 20}});
    // Company 6: option N, no business: E 01, the indemnity under L 99.
    empleado(QStringLiteral("0060001"), QStringLiteral("77777777B"), QStringLiteral("E"));
    acumulado(QStringLiteral("0060001"), 6, {{"apebirpf", 100}, {"apecirpf", 15}, {"apegrupo", "01"}, {"apeexenta1", 20}});

    // Declared before the run so that messages and documents opened during it go to this object.
    GuionConDocumentos g;
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(5, 6)));
    // The incapacity leaves the money, 1000 - 200 = 800, and takes its share of the withholding,
    // 150 x 200 / 1000 = 30, which leaves 120.
    EXPECT_EQ(lineas(5, QStringLiteral("11111111H")).toStdString(), "A/2021/800/120/0/200/30");
    // The 200 is still subtracted from a pay of 0, giving -200, while the whole 150 stays on the
    // ordinary side.
    EXPECT_EQ(lineas(5, QStringLiteral("22222222J")).toStdString(), "A/2021/-200/150/0/200/0");
    // In the arrears the 50 is additional to the 100, so the money is not reduced. The share is 15
    // x 50 / (100 + 50) = 5, leaving 10.
    EXPECT_EQ(lineas(5, QStringLiteral("33333333P")).toStdString(), "A/2020/100/10/0/50/5");
    // 100 + 30 = 130 on key A. The N line is renamed L 15 and keeps its 200 with no withholding.
    EXPECT_EQ(lineas(5, QStringLiteral("44444444A")).toStdString(), "A/2021/800/130/0/0/0 | L15/2021/200/0/0/0/0");
    EXPECT_EQ(lineas(5, QStringLiteral("55555555K")).toStdString(), "E03/2021/300/45/0/0/0");
    EXPECT_EQ(lineas(5, QStringLiteral("66666666Q")).toStdString(),
              "G03/2021/400/36/0/0/0 | L01/2021/50/0/0/0/0 | L05/2021/20/0/0/0/0");
    EXPECT_EQ(lineas(6, QStringLiteral("77777777B")).toStdString(), "E01/2021/100/15/0/0/0 | L99/2021/20/0/0/0/0");
    // Code 999999 marks a company without perceptors. Both companies have lines here, so no such
    // row may exist.
    EXPECT_EQ(dato(QStringLiteral("SELECT COUNT(*) FROM mod190 WHERE b190_cod = 999999")), QStringLiteral("0"));
}

// The 2020 edition: Presta adds apeefm60, each row's term rounded to cents before
// the sum (3 x 0.004 = 0, 2 x 0.005 = 0.02), a row with apeefm or apea_e null adds
// nothing (5 + 10 + 1 = 16 only); key F has one subkey, 02, its groups summed.
TEST_P(Nominas190, Edicion2020PrestacionesYClaveF)
{
    empieza();
    // The edition is set through a static call and outlives this block, so it is put back to 2021
    // once the generation is done.
    Edition::establece(Edition(2020));
    compania(5, QString(), QStringLiteral("S"));
    empleado(QStringLiteral("0050001"), QStringLiteral("11111111H"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050001"), 1, {{"apebirpf", 1000}, {"apecirpf", 100}});
    // apea_e is an explicit 0 because a null would drop the row. Rounded per row the three terms
    // give 0; rounded after the sum, 0.012 would give 0.01.
    for (int mes : {2, 3, 4})
        acumulado(QStringLiteral("0050001"), mes, {{"apeefm", 0.004}, {"apea_e", 0}});
    empleado(QStringLiteral("0050002"), QStringLiteral("22222222J"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050002"), 1, {{"apebirpf", 1000}, {"apecirpf", 100}});
    // Each 0.005 rounds up to 0.01, so two rows make 0.02. Rounding the sum instead would give
    // 0.01. apeefm60 is absent here and does not cancel the row, unlike the other two columns.
    for (int mes : {2, 3})
        acumulado(QStringLiteral("0050002"), mes, {{"apeefm", 0.005}, {"apea_e", 0}});
    empleado(QStringLiteral("0050003"), QStringLiteral("33333333P"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050003"), 1, {{"apebirpf", 1000}, {"apecirpf", 100}, {"apeefm", 5}, {"apeefm60", 10}, {"apea_e", 1}});
    // Holds 10 + 1 but no apeefm, so the row contributes nothing. Counting it would raise the
    // incapacity base from 16 to 27.
    acumulado(QStringLiteral("0050003"), 2, {{"apeefm60", 10}, {"apea_e", 1}});
    empleado(QStringLiteral("0050004"), QStringLiteral("44444444A"), QStringLiteral("F"));
    // The 99 in apeefm60 must leave no trace in the result: key F has no incapacity part, and its
    // expected line ends in zeros.
    acumulado(QStringLiteral("0050004"), 1, {{"apebirpf", 500}, {"apecirpf", 50}, {"subcla", "01"}, {"apeefm60", 99}});
    acumulado(QStringLiteral("0050004"), 2, {{"apebirpf", 300}, {"apecirpf", 30}, {"subcla", "03"}});

    GuionConDocumentos g;
    // DatosNominas is called directly, without GeneraModelo190 before it, so the run state has to
    // be filled by hand. The NIF matches the one compania derives for company 5.
    Gen190::EstadoRun().CifEmpresa = QStringLiteral("B00000005");
    Gen190::EstadoRun().NdirEmpresa = 1;
    Gen190::EstadoRun().EjercicioDevengo = QStringLiteral("2020");
    Gen190::Incidencias inc;
    Gen190::DatosNominas(5, QString(), inc);
    Edition::establece(Edition(2021));
    // Key, exercise, money perception and the incapacity base.
    const auto pr = [&](const char *nif) {
        const QStringList c = lineas(5, QLatin1String(nif)).split(QLatin1Char('/'));
        // Positions 0, 1, 2 and 5 are key, exercise, money and incapacity base. A perceptor
        // without a line splits into fewer than seven parts, and then the raw text is returned so
        // the indexes stay in range and the failure shows what was read.
        return c.size() < 7 ? lineas(5, QLatin1String(nif)) : QStringList{c[0], c[1], c[2], c[5]}.join(QLatin1Char('/'));
    };
    EXPECT_EQ(pr("11111111H").toStdString(), "A/2020/1000/0");
    EXPECT_EQ(pr("22222222J").toStdString(), "A/2020/999.98/0.02");
    // The first month gives 5 + 10 + 1 = 16, and 1000 - 16 = 984.
    EXPECT_EQ(pr("33333333P").toStdString(), "A/2020/984/16");
    // Subkeys 01 and 03 fall into one line under 02: 500 + 300 = 800 and 50 + 30 = 80.
    EXPECT_EQ(lineas(5, QStringLiteral("44444444A")).toStdString(), "F02/2020/800/80/0/0/0");
}

// Ages count at the end of 2021. The single perceptor of company 5 gathers the counts of five
// relatives, while company 8 exists without any payroll to show what a run stores for it.
TEST_P(Nominas190, FamiliaDelEmpleadoYEmpresaSinNominas)
{
    empieza();
    compania(5, QString(), QStringLiteral("N"));
    compania(8, QString(), QStringLiteral("N"));
    empleado(QStringLiteral("0050001"), QStringLiteral("11111111H"), QStringLiteral("A"), {{QStringLiteral("opeec"), 2}});
    acumulado(QStringLiteral("0050001"), 3, {{"apebirpf", 1000}, {"apecirpf", 150}});
    auto fam = [&](const char *par, const QDate &nac, double grado, const char *ent, int conv) {
        QVariantMap f{{QStringLiteral("fam_ope"), QStringLiteral("0050001")}, {QStringLiteral("regimen"), QStringLiteral("G")},
                      {QStringLiteral("fam_par"), QLatin1String(par)}, {QStringLiteral("fam_min"), grado},
                      {QStringLiteral("fam_ent"), QLatin1String(ent)}, {QStringLiteral("fam_conv"), conv}};
        // An invalid date is left out of the row, so the column has no value. That is the case
        // reported in the incident file.
        if (nac.isValid())
            f.insert(QStringLiteral("fam_fnac"), nac);
        hermano(QStringLiteral("nomina21"), QStringLiteral("famili"), f);
    };
    fam("2", QDate(2018, 5, 1), 0, "N", 0);    // 3 years
    fam("3", QDate(1996, 5, 1), 0, "S", 0);    // 25: not counted
    fam("2", QDate(2010, 5, 1), 65, "N", 0);   // 11, 65 %
    fam("2", QDate(), 33, "N", 0);             // no birth date, 33 %
    fam("4", QDate(1946, 5, 1), 0, "N", 1);    // 75
    GuionConDocumentos g;
    // The range 5 to 8 spans numbers 6 and 7, which have no company, and the run is still expected
    // to succeed.
    ASSERT_TRUE(Gen190::GeneraModelo190(peticion(5, 8)));
    QStringList c;
    for (const char *col : {"b190_sf", "b190_d3", "b190_dr", "b190_dre", "b190_dd33", "b190_dd65", "b190_a75", "b190_a76",
                            "b190_a76e", "b190_compu1", "b190_compu2", "b190_compu3"})
        c << dato(QStringLiteral("SELECT %1 FROM mod190 WHERE emp = 5").arg(QLatin1String(col)));
    // b190_sf repeats opeec, 2. The three-year-old no longer counts in b190_d3, b190_dr is 3
    // because the 25-year-old is out, and the relative without a birth date still counts in it and
    // in b190_dd33. The 75-year-old goes to b190_a76 and b190_a76e, not to b190_a75.
    EXPECT_EQ(c.join(QLatin1Char(',')).toStdString(), "2,0,3,0,1,1,0,1,1,2,1,2");
    // A company without accumulations nor arrears gets its marker row.
    EXPECT_EQ(dato(QStringLiteral("SELECT b190_cod FROM mod190 WHERE emp = 8")), QStringLiteral("999999"));
    ASSERT_EQ(g.abiertos.size(), 1);
    // The fragment is plain ASCII, so the raw bytes can be searched without decoding the file.
    EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("   5      Nif: 11111111H. Un familiar del perceptor no tiene fecha"));
}

// The payroll run over three companies with each of its statements failing in turn,
// the certificates of the range included (they are the company's rows too): company 6's
// key N withholding moves onto its key A line, company 7's two have none to move onto
// (each said once in the run's file).
TEST_P(Nominas190, BarridoDeCadaSentencia)
{
    empieza();
    const QList<long> tres{5, 6, 7};
    for (const long emp : tres) {
        compania(int(emp), QString(), QStringLiteral("S"));
        const QString cod = QStringLiteral("00%10001").arg(emp);
        empleado(cod, QStringLiteral("%1111111H").arg(emp), QStringLiteral("A"));
        // Amounts grow with the company number, 5000 / 750 for company 5 and 7000 / 1050 for
        // company 7, so figures stored under the wrong company would show.
        acumulado(cod, 3, {{"apebirpf", 1000.0 * emp}, {"apecirpf", 150.0 * emp}});
        // A line of the incapacity's split.
        hermano(QStringLiteral("nomina21"), QStringLiteral("absentis"),
                {{QStringLiteral("abs_cod"), cod}, {QStringLiteral("abs_mat"), QStringLiteral("1")},
                 {QStringLiteral("regimen"), QStringLiteral("G")}, {QStringLiteral("abs_baj"), QDate(2021, 3, 1)},
                 {QStringLiteral("abs_alt"), QDate(2021, 3, 31)}, {QStringLiteral("abs_tip"), QStringLiteral("E")},
                 {QStringLiteral("base98"), 33.33}});
    }
    empleado(QStringLiteral("0060002"), QStringLiteral("6111111H"), QStringLiteral("N"));
    acumulado(QStringLiteral("0060002"), 5, {{"apebirpf", 200}, {"apecirpf", 30}});
    empleado(QStringLiteral("0070002"), QStringLiteral("7222222J"), QStringLiteral("N"));
    acumulado(QStringLiteral("0070002"), 5, {{"apebirpf", 300}, {"apecirpf", 40}});
    empleado(QStringLiteral("0070003"), QStringLiteral("7333333P"), QStringLiteral("N"));
    acumulado(QStringLiteral("0070003"), 5, {{"apebirpf", 400}, {"apecirpf", 50}});
    // The sweep watches two tables, since the run changes certificates as well as lines.
    BarridoFallos b(modelos(), QStringLiteral("190"), tres, {QStringLiteral("mod190"), QStringLiteral("cerret")});
    b.nombre = QStringLiteral("190 (payroll)");
    b.ficheroComoIntacta = true;
    // Certificates are seeded in this hook, one per company, with the year and model that the run
    // covers.
    b.prepara = [&] {
        for (const long emp : tres)
            inserta(QStringLiteral("cerret"), {{QStringLiteral("emp"), qint64(emp)}, {QStringLiteral("ano"), 2021},
                                               {QStringLiteral("apli"), QStringLiteral("N")}, {QStringLiteral("reg"), QStringLiteral("G")},
                                               {QStringLiteral("modelo"), QStringLiteral("190")}});
    };
    // The return value is dropped because a run with a forced failure may refuse; the outcome is
    // judged by the rows left behind.
    b.ejecuta = [&] { Gen190::GeneraModelo190(peticion(5, 7)); };
    // The picture of one company: its perceptors' lines and its number of certificates in a single
    // text, so a change in either table alone makes two pictures differ.
    b.filas = [&](long emp) {
        return lineas(int(emp), QStringLiteral("%1111111H").arg(emp)) + QLatin1Char('|')
             + lineas(int(emp), QStringLiteral("7222222J")) + QLatin1Char('|')
             + dato(QStringLiteral("SELECT COUNT(*) FROM cerret WHERE emp = %1").arg(emp));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

// Each test above runs once per engine returned by motores, with NombreMotor naming the instance.
INSTANTIATE_TEST_SUITE_P(Motores, Nominas190, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
