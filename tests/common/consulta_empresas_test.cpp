// The company selection of a generation run: per application, model, period
// kind, range and permissions, run on both engines.

#include "common/consulta_empresas.h"
#include "common/entorno_comun.h"
#include "data/edition.h"
#include "data/qvarcom.h"
#include "support/guion.h"
#include "support/modelos_prueba.h"

namespace {

// Fixture for the statement built by ComunMod::SqlEmpresasModelo. A test starts one application
// with arranca, inserts companies with their flags, and passes a table of cases to compruebaCasos,
// which runs the statement against the database and compares the company codes.
class ConsultaEmpresas : public EntornoComun {
protected:
    // Filled by position in the tables below, so the order of the fields matters. The texts are
    // bare pointers and must outlive the case.
    struct Caso {
        const char *modelo;
        // Both ends are included: 4 to 4 finds company 4.
        long desde, hasta;
        // A quarter from 1 to 4 or a month, according to mensu; 0 is the whole year.
        int periodo;
        // "T" for quarterly, "M" for monthly, "A" for annual.
        const char *mensu;
        const char *usuario;     // "000" the administrator
        // Compared as a list, so the order of the rows and any repeated company count too.
        QStringList esperadas;
    };

    // The companies of the run, in the order of the statement.
    QStringList empresas(const Caso &c)
    {
        // Decides how the number is read: period 5 with "M" is May.
        const bool mensual = QLatin1String(c.mensu) == QLatin1String("M");
        const int ano = Edition::actual().ano();
        // These dates stand when the period is 0; otherwise both are replaced below.
        QDate fini(ano, 1, 1), ffin(ano, 12, 31);
        if (c.periodo != 0) {
            // The true asks for the first day of the period and the false below for the last one:
            // quarter 2 runs from 1 April to 30 June.
            fini = QvaRCom::FechaPeriodo(c.periodo, ano, true, QString::fromLatin1(c.modelo), mensual);
            ffin = QvaRCom::FechaPeriodo(c.periodo, ano, false, QString::fromLatin1(c.modelo), mensual);
        }
        // The statement takes no user as an argument, so the user whose permissions it applies has
        // to be set before it is built.
        usuario(QString::fromLatin1(c.usuario));
        const Sentencia s = ComunMod::SqlEmpresasModelo(QString::fromLatin1(c.modelo), c.desde, c.hasta, fini, c.periodo,
                                                        ffin, QString::fromLatin1(c.mensu));
        Recordset rs;
        // The values travel apart from the text of the statement and have to be handed over with
        // it, in the same Sentencia.
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
        return columna(rs, QStringLiteral("Cod"));
    }

    void compruebaCasos(const QList<Caso> &casos)
    {
        for (const Caso &c : casos) {
            // Names the case in a failure message; without it a failure inside the loop would not
            // tell which row of the table it came from.
            SCOPED_TRACE(std::string(c.modelo) + " " + std::to_string(c.periodo) + c.mensu + " " + c.usuario + " "
                         + std::to_string(c.desde) + "-" + std::to_string(c.hasta));
            EXPECT_EQ(empresas(c), c.esperadas);
        }
    }
};

TEST_P(ConsultaEmpresas, ContabilidadPorModeloPeriodoRangoYPermisos)
{
    arranca(QStringLiteral("C"));
    // Inserts a company and, if ejer holds anything, its row for 2021 in ejerconta. An empty map
    // leaves the company with no yearly row at all.
    auto con = [&](int emp, const QVariantMap &empconta, const QVariantMap &ejer) {
        // The number is padded to eight digits: company 1 gets B00000001.
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')),
                QStringLiteral("EMPRESA %1").arg(emp), empconta);
        if (!ejer.isEmpty()) {
            // A copy, because the map received is constant and still needs its two key columns.
            QVariantMap e = ejer;
            e.insert(QStringLiteral("emp"), emp);
            e.insert(QStringLiteral("ejer"), 2021);
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"), e);
        }
    };
    const QVariantMap s303{{QStringLiteral("emp_m300"), QStringLiteral("S")}};
    // 1 quarterly in Q2; 2 monthly in Q2; 3 without the 303; 4 closed on 15 March.
    con(1, s303, {{QStringLiteral("per3032t"), QStringLiteral("T")}});
    // The same flag as company 1 but with "M" in the second quarter, so the two never come out in
    // the same run.
    con(2, s303, {{QStringLiteral("per3032t"), QStringLiteral("M")}});
    con(3, {{QStringLiteral("emp_m300"), QStringLiteral("N")}}, {{QStringLiteral("per3032t"), QStringLiteral("T")}});
    // Flagged for quarters 2, 3 and 4, so when it is left out of the third the reason is its
    // closing date and not a missing flag.
    con(4, {{QStringLiteral("emp_m300"), QStringLiteral("S")}, {QStringLiteral("emp_baja"), QDate(2021, 3, 15)}},
        {{QStringLiteral("per3032t"), QStringLiteral("T")}, {QStringLiteral("per3033t"), QStringLiteral("T")},
         {QStringLiteral("per3034t"), QStringLiteral("T")}});
    // 5 barred for user 005; 6000 outside the range.
    con(5, s303, {{QStringLiteral("per3032t"), QStringLiteral("T")}});
    con(6000, s303, {{QStringLiteral("per3032t"), QStringLiteral("T")}});
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("5"));
    // 349: 7 files annually, 1 quarterly.
    con(7, {{QStringLiteral("emp_m349"), QStringLiteral("S")}}, {{QStringLiteral("per3491t"), QStringLiteral("A")}});
    // Company 1 gains the 349 on top of its 303, which lets it serve both groups of cases.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m349 = 'S' WHERE emp_cod = 1"), db->conn(QStringLiteral("zavoruzadi")));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ejerconta SET per3491t = 'T' WHERE emp = 1"), db->conn(QStringLiteral("zavoruzadi")));
    // 130: 8 by a co-owner only; 9 by its own flag but closed last year; 10 by a co-owner, barred.
    con(8, {{QStringLiteral("emp_m1302t"), QStringLiteral("N")}}, {});
    // Flagged like company 11, so the closing date of 30 June 2020 is all that keeps it out.
    con(9, {{QStringLiteral("emp_m1302t"), QStringLiteral("S")}, {QStringLiteral("emp_baja"), QDate(2020, 6, 30)}}, {});
    con(10, {{QStringLiteral("emp_m1302t"), QStringLiteral("N")}}, {});
    con(11, {{QStringLiteral("emp_m1302t"), QStringLiteral("S")}}, {});
    // Both companies have "N" in their own flag, so the row in comuneros is what can bring them
    // in.
    for (int e : {8, 10})
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("comuneros"),
                {{QStringLiteral("apli"), QStringLiteral("C")}, {QStringLiteral("com_emp"), e},
                 {QStringLiteral("com_nif"), QStringLiteral("11111111H")}, {QStringLiteral("com_m1302t"), QStringLiteral("S")}});
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("10"));

    // In the 130 run for user 000, companies 8 and 10 come from comuneros, 11 from its own flag,
    // and 9 drops out by its date. For user 005 company 10 goes as well. None of these has a row
    // in ejerconta, so the 130 must not depend on one.
    compruebaCasos({
        // A quarterly run leaves out the company that files the quarter monthly; May looks at Q2 with "M".
        {"303", 1, 9999, 2, "T", "000", {"1", "5", "6000"}},
        {"303", 1, 9999, 5, "M", "000", {"2"}},
        // The range and the permissions.
        {"303", 1, 100, 2, "T", "000", {"1", "5"}},
        {"303", 1, 100, 2, "T", "005", {"1"}},
        // The fourth quarter keeps a company closed during the year; the third does not.
        {"303", 4, 4, 3, "T", "000", {}},
        {"303", 4, 4, 4, "T", "000", {"4"}},
        // An annual 349 reads the first quarter's flag with "A".
        {"349", 1, 100, 0, "A", "000", {"7"}},
        {"349", 1, 100, 1, "T", "000", {"1"}},
        // 130: a company chosen by its co-owners; every alternative keeps to the dates and permissions.
        {"130", 1, 100, 2, "T", "000", {"8", "10", "11"}},
        {"130", 1, 100, 2, "T", "005", {"8", "11"}},
    });
    // Company 3 has no 303: the flag is compared with "N" only for the model's own flag.
    compruebaCasos({{"303", 3, 3, 2, "T", "000", {}}});

    // The columns the 303 generator reads: the books flag "N" when empty.
    usuario(QStringLiteral("000"));
    // Built directly because empresas gives back just the Cod column; the dates are those of the
    // second quarter.
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("303"), 1, 1, QDate(2021, 4, 1), 2, QDate(2021, 6, 30),
                                                    QStringLiteral("T"));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    // Fatal, since the fields below are read from the current row.
    ASSERT_EQ(rs.RecordCount(), 1);
    // Checks that the columns exist, whatever their value.
    for (const char *c : {"Cod", "emp_Cod", "emp_cif", "emp_m202", "Ndir", "emp_devmen", "emp_niv_08"})
        EXPECT_TRUE(rs.tieneCampo(QString::fromLatin1(c))) << c;
    // Company 1 was inserted without emp_m340, so the "N" is supplied by the statement.
    EXPECT_EQ(rs.campo(QStringLiteral("emp_m340")).aTexto(), QStringLiteral("N"));
    EXPECT_EQ(rs.campo(QStringLiteral("emp_cif")).aTexto(), QStringLiteral("B00000001"));
}

TEST_P(ConsultaEmpresas, KexPorRamaDeActividad)
{
    // In this application the flags of the models sit in the branches, in ramas, and the company
    // row carries none.
    arranca(QStringLiteral("O"));
    // Adds a branch for 2021. The map is copied so that the same base can serve several companies.
    auto rama = [&](int emp, int cod, const QVariantMap &f) {
        QVariantMap r = f;
        r.insert(QStringLiteral("ram_emp"), emp);
        r.insert(QStringLiteral("ram_cod"), cod);
        r.insert(QStringLiteral("ejer"), 2021);
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), r);
    };
    for (int e : {20, 21, 22, 23, 24, 25})
        empresa(e, QStringLiteral("O"), QStringLiteral("B%1").arg(e, 8, 10, QLatin1Char('0')), QStringLiteral("KEX %1").arg(e));
    // A branch that files the 303 quarterly in the second quarter; the variants below change a
    // single point of it or add to it.
    const QVariantMap trimestral{{QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_rgi"), 2},
                                 {QStringLiteral("ram_per3032t"), QStringLiteral("T")}, {QStringLiteral("ram_devmen"), QStringLiteral("S")}};
    rama(20, 1, trimestral);
    // Only the regime differs from company 20, so its absence from the results is due to the 4.
    QVariantMap rgi4 = trimestral;
    rgi4.insert(QStringLiteral("ram_rgi"), 4);
    rama(21, 1, rgi4);
    // Two branches that file: one row for the company.
    rama(22, 1, trimestral);
    // It differs from the first branch in ram_devmen too, which shows what the single row of the
    // company carries when its branches disagree.
    rama(22, 2, {{QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_rgi"), 1},
                 {QStringLiteral("ram_per3032t"), QStringLiteral("T")}, {QStringLiteral("ram_devmen"), QStringLiteral("N")}});
    // A branch that ended in January.
    QVariantMap fin = trimestral;
    // The first quarter still includes January, so the company appears there. In the second it is
    // left out by this date, although the flag copied from the base says "T".
    fin.insert(QStringLiteral("ram_baj"), QDate(2021, 1, 31));
    fin.insert(QStringLiteral("ram_per3031t"), QStringLiteral("T"));
    rama(23, 1, fin);
    // 130: 24 by its branch; 25 only by a co-owner (its branch files the 130 all the same).
    rama(24, 1, {{QStringLiteral("ram_130"), QStringLiteral("S")}});
    rama(25, 1, {{QStringLiteral("ram_130"), QStringLiteral("S")}});
    prohibe(QStringLiteral("005"), QStringLiteral("O"), QStringLiteral("22"));

    // In the second quarter company 21 fails by its regime and 23 by its end date, which leaves 20
    // and 22. User 005 loses 22 as well.
    compruebaCasos({
        {"303", 1, 9999, 2, "T", "000", {"20", "22"}},
        {"303", 1, 9999, 2, "T", "005", {"20"}},
        {"303", 1, 9999, 1, "T", "000", {"23"}},
        {"130", 24, 24, 2, "T", "000", {"24"}},
        {"130", 1, 9999, 2, "T", "005", {"24", "25"}},
    });
    usuario(QStringLiteral("000"));
    // The range holds 20, 21 and 22, and 21 does not qualify, so two rows are expected.
    const Sentencia s = ComunMod::SqlEmpresasModelo(QStringLiteral("303"), 20, 22, QDate(2021, 4, 1), 2, QDate(2021, 6, 30),
                                                    QStringLiteral("T"));
    Recordset rs;
    ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnOrigen);
    // The second "S" belongs to company 22, whose branches have "S" and "N": one "S" is enough.
    EXPECT_EQ(columna(rs, QStringLiteral("emp_devmen")), (QStringList{QStringLiteral("S"), QStringLiteral("S")}));
    EXPECT_EQ(columna(rs, QStringLiteral("emp_m340")), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
}

// The VAT-regime code of the branches that make a Kex company file the 303: up to 3
// in the 2021 edition, below 3 in the 2020 one.
TEST_P(ConsultaEmpresas, KexRegimenIvaDeLaRamaSegunLaEdicion)
{
    arranca(QStringLiteral("O"));
    // One company for each regime code, from 40 with code 1 to 43 with code 4.
    const struct {
        int emp;
        int rgi;
    } ramas[] = {{40, 1}, {41, 2}, {42, 3}, {43, 4}};
    for (const auto &r : ramas) {
        empresa(r.emp, QStringLiteral("O"), QStringLiteral("B%1").arg(r.emp, 8, 10, QLatin1Char('0')),
                QStringLiteral("KEX %1").arg(r.emp));
        // The statement reads the branches of the edition's year, so both years need their rows.
        for (int ejer : {2020, 2021})
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
                    {{QStringLiteral("ram_emp"), r.emp}, {QStringLiteral("ram_cod"), 1}, {QStringLiteral("ejer"), ejer},
                     {QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_rgi"), r.rgi},
                     {QStringLiteral("ram_per3032t"), QStringLiteral("T")}});
    }
    // A company with a branch of code 3 and one of code 2 files through the second.
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 42}, {QStringLiteral("ram_cod"), 2}, {QStringLiteral("ejer"), 2020},
             {QStringLiteral("ram_303"), QStringLiteral("S")}, {QStringLiteral("ram_rgi"), 2},
             {QStringLiteral("ram_per3032t"), QStringLiteral("T")}});
    // In 2021 company 42 has just its branch of code 3, which this edition admits.
    compruebaCasos({{"303", 40, 43, 2, "T", "000", {"40", "41", "42"}}});
    Edition::establece(Edition(2020));
    // The same list for another reason: code 3 no longer counts in 2020, and 42 comes in by its
    // second branch, which exists in that year alone.
    compruebaCasos({{"303", 40, 43, 2, "T", "000", {"40", "41", "42"}}});
    // With the branch of code 2 gone, 42 keeps only code 3 and has to disappear.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ramas WHERE ram_emp = 42 AND ram_cod = 2"), {},
                       db->conn(QStringLiteral("zavoruzadi")));
    compruebaCasos({{"303", 40, 43, 2, "T", "000", {"40", "41"}}});
    // The edition is shared by the whole process, so it goes back to 2021 for the tests that
    // follow. The checks above do not return early, so this line is reached.
    Edition::establece(Edition(2021));
}

TEST_P(ConsultaEmpresas, NominaDelRegimen)
{
    // The payroll session is opened for regime "G", and its companies are selected by that regime
    // as well as by number.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    auto emp = [&](int e, const QString &reg, const QVariantMap &f) {
        empresaNomina(e, reg, QStringLiteral("B%1").arg(e, 8, 10, QLatin1Char('0')), QStringLiteral("NOMINA %1").arg(e), f);
    };
    // The base of a company that files the 111 quarterly in the second quarter. The companies
    // below change empreg, emph_c or the regime, one at a time.
    const QVariantMap s111{{QStringLiteral("emp111"), QStringLiteral("S")}, {QStringLiteral("emp1112t"), QStringLiteral("T")},
                           {QStringLiteral("empreg"), QStringLiteral("0111")}, {QStringLiteral("emph_c"), QStringLiteral("28001")}};
    emp(30, QStringLiteral("G"), s111);
    QVariantMap especial = s111;
    // This empreg is the single difference from company 30, and it keeps 31 out of the 111 but not
    // out of the 190.
    especial.insert(QStringLiteral("empreg"), QStringLiteral("0138"));
    emp(31, QStringLiteral("G"), especial);
    QVariantMap bizkaia = s111;
    // The different emph_c is what puts 32 in the 111PV list; it stays in the plain 111 too.
    bizkaia.insert(QStringLiteral("emph_c"), QStringLiteral("48001"));
    emp(32, QStringLiteral("G"), bizkaia);
    // A company of regime "A" with every flag right: it must not appear in any case.
    emp(34, QStringLiteral("A"), s111);
    emp(35, QStringLiteral("G"), s111);
    emp(36, QStringLiteral("G"), {{QStringLiteral("emp190"), QStringLiteral("N")}});
    // The payroll company is written with three digits and its regime is given, unlike the plain
    // number of the other applications.
    prohibe(QStringLiteral("005"), QStringLiteral("N"), QStringLiteral("035"), 0, QStringLiteral("G"));

    // The May run is empty because the quarter's flag is "T" in all of them. The 190 lists 36
    // despite its "N", since the flag is not a condition of the selection there.
    compruebaCasos({
        {"111", 1, 9999, 2, "T", "000", {"30", "32", "35"}},
        {"111", 1, 9999, 2, "T", "005", {"30", "32"}},
        {"111", 1, 9999, 5, "M", "000", {}},
        {"111PV", 1, 9999, 2, "T", "000", {"32"}},
        {"111", 31, 32, 2, "T", "000", {"32"}},
        // The 190 generator reads the flag of each row.
        {"190", 1, 9999, 0, "A", "000", {"30", "31", "32", "35", "36"}},
    });
}

// A model module gives its own condition; a model that names no flag (or a code no
// module registers) takes every company of the range active in the period, with no
// column of its own to look for.
TEST_P(ConsultaEmpresas, LaCondicionEsLaDelDescriptorDelModelo)
{
    // The cases keep bare pointers to these codes, so the bytes need a name and must live until
    // the last comparison.
    const QByteArray nuevo = CodigoSinModelo().toLatin1(), sinMarca = CodigoSinModelo(1).toLatin1();
    // Takes both codes out of the registry when the test ends, even by a failed assertion, so that
    // other tests do not find them. It is declared before the registration so as to cover it.
    struct Quita {
        QString a, b;
        ~Quita() { RegistroModelos::Quita(a); RegistroModelos::Quita(b); }
    } quita{QString::fromLatin1(nuevo), QString::fromLatin1(sinMarca)};
    ModeloFiscal m;
    m.codigo = QString::fromLatin1(nuevo);
    m.empresas.contabilidad.marca = QStringLiteral("emp_m202");
    m.empresas.kex.marca = QStringLiteral("ram_115");
    // The %1 is the quarter: for the second it gives Ram_Per1152T, the column filled below in
    // lower case.
    m.empresas.kex.periodo = QStringLiteral("Ram_Per115%1T");
    RegistroModelos::Registra(m);
    m.codigo = QString::fromLatin1(sinMarca);
    // Clears the conditions of the first model; otherwise the second would inherit its flags.
    m.empresas = {};
    RegistroModelos::Registra(m);

    arranca(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("B00000001"), QStringLiteral("UNO"), {{QStringLiteral("emp_m202"), QStringLiteral("S")}});
    empresa(2, QStringLiteral("C"), QStringLiteral("B00000002"), QStringLiteral("DOS"), {{QStringLiteral("emp_m202"), QStringLiteral("N")}});
    // Flagged, but closed the day before the year begins, so neither model may list it.
    empresa(3, QStringLiteral("C"), QStringLiteral("B00000003"), QStringLiteral("TRES"),
            {{QStringLiteral("emp_m202"), QStringLiteral("S")}, {QStringLiteral("emp_baja"), QDate(2020, 12, 31)}});
    // With the flag company 2 drops out for its "N"; without one it stays, and an unregistered
    // code gives the same answer as a model that names no flag.
    compruebaCasos({
        {nuevo.constData(), 1, 100, 2, "T", "000", {"1"}},
        {sinMarca.constData(), 1, 100, 2, "T", "000", {"1", "2"}},
        {"999999", 1, 100, 2, "T", "000", {"1", "2"}},
    });

    // The same two models in the other application, where the kex part of the descriptor applies
    // and not the contabilidad one.
    arranca(QStringLiteral("O"));
    for (int e : {20, 21})
        empresa(e, QStringLiteral("O"), QStringLiteral("B%1").arg(e, 8, 10, QLatin1Char('0')), QStringLiteral("KEX %1").arg(e));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 20}, {QStringLiteral("ram_cod"), 1}, {QStringLiteral("ejer"), 2021},
             {QStringLiteral("ram_115"), QStringLiteral("S")}, {QStringLiteral("ram_per1152t"), QStringLiteral("T")}});
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 21}, {QStringLiteral("ram_cod"), 1}, {QStringLiteral("ejer"), 2021},
             {QStringLiteral("ram_115"), QStringLiteral("S")}, {QStringLiteral("ram_per1152t"), QStringLiteral("M")}});
    // Company 21 has the flag, but its quarter is "M", so a quarterly run of the first model
    // leaves it out. The second model looks at neither column and takes both.
    compruebaCasos({
        {nuevo.constData(), 1, 100, 2, "T", "000", {"20"}},
        {sinMarca.constData(), 1, 100, 2, "T", "000", {"20", "21"}},
    });
}

// Runs each test of the fixture once per database engine, with the engine in the name of the test.
INSTANTIATE_TEST_SUITE_P(Motores, ConsultaEmpresas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
