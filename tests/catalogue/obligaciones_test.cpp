// The filing-obligations engine on companies with hand-set flags: for each case
// the models and periods worked out by hand from the flags and the dates.
#include "catalogue/entorno_catalogo.h"

#include "catalogue/obligaciones.h"
#include "data/valores_programa.h"

namespace {

const QString S = QStringLiteral("S"), N = QStringLiteral("N");

QVariantMap marcas(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantMap m;
    for (const auto &p : l)
        m.insert(QString::fromLatin1(p.first), p.second);
    return m;
}

QStringList meses(int desde, int hasta)
{
    QStringList r;
    for (int m = desde; m <= hasta; ++m)
        r << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return r;
}

// "model:period" of each given period.
QStringList de(const QString &modelo, const QStringList &periodos)
{
    QStringList r;
    for (const QString &p : periodos)
        r << modelo + QLatin1Char(':') + p;
    return r;
}

class Obligaciones_ : public EntornoCatalogo {
protected:
    // The work table's rows of a company, "model:period", sorted.
    QStringList filasDe(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT modelo, per FROM %1 WHERE emp = ?").arg(Obligaciones::TablaTemporal()),
                       {QString::number(emp)}, Mmain::Valores().ConnQvinto);
        QStringList r = filas(rs, {QStringLiteral("modelo"), QStringLiteral("per")});
        r.replaceInStrings(QStringLiteral("|"), QStringLiteral(":"));
        r.sort();
        return r;
    }
    // The work table of the companies; oficina adds to each entry more companies that do not
    // exist than are read by their codes, so that every company of the entry is read.
    static void crea(bool oficina, int ejer, QStringList empresas, QStringList aplicaciones)
    {
        if (oficina) {
            QStringList entradas = aplicaciones;
            entradas.removeDuplicates();
            for (const QString &a : std::as_const(entradas))
                for (int k = 0; k <= 200; ++k) {
                    empresas << QString::number(90000 + k);
                    aplicaciones << a;
                }
        }
        Obligaciones::CreaObligaciones(ejer, empresas, aplicaciones);
    }
    static QStringList ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }
};

} // namespace

TEST(ObligacionesPeriodos, ExpansionDeLosValoresDeCadaTrimestre)
{
    using Obligaciones::Ventana;
    struct Caso {
        const char *nombre;
        QStringList valores;
        Ventana v;
        bool nomina;
        QStringList esperado;
    };
    const QStringList tttt{QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("T")};
    const QStringList mmmm{QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M")};
    const QStringList mixto{QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("A"), QStringLiteral("A")};
    const Caso casos[] = {
        {"trimestral todo el año", tttt, {}, false, {"1T", "2T", "3T", "4T"}},
        {"mensual desde agosto", mmmm, {3, 8, 4, 12}, false, meses(8, 12)},
        // Registered in May and deregistered in June: the first month bounds the last quarter too.
        {"alta mayo baja junio", mmmm, {2, 5, 2, 6}, false, {"05", "06"}},
        {"baja en mayo trimestral", tttt, {1, 1, 2, 5}, false, {"1T", "2T"}},
        {"mixto: trimestre, meses y una fila anual", mixto, {}, false, {"1T", "04", "05", "06", "A"}},
        // Payroll reads anything but "T" as months.
        {"nómina", mixto, {}, true, QStringList{QStringLiteral("1T")} + meses(4, 12)},
    };
    for (const Caso &c : casos) {
        bool anual = false;
        EXPECT_EQ(Obligaciones::ExpandePeriodos(c.valores, c.v, c.nomina, anual), c.esperado) << c.nombre;
    }
    // A model whose annual row is already written gets no second one.
    bool anual = true;
    EXPECT_EQ(Obligaciones::ExpandePeriodos(mixto, {}, false, anual),
              (QStringList{QStringLiteral("1T"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")}));
}

TEST_P(Obligaciones_, ContabilidadModelosYPeriodosDeCadaEmpresa)
{
    // 1: a whole year: 111 monthly, 115 and 349 annual (each its own row), 130 in the
    //    first and third quarters, 202 with its modality, 303 quarterly, annual models
    //    and the corporate-tax return (flag emp_m201).
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("TALLERES UNO SL"), fecha(2010, 1, 1),
            sinFecha(),
            marcas({{"emp_m110", S}, {"emp_m115", S}, {"emp_m123", nulo()}, {"emp_m130", S}, {"emp_m1301t", S},
                    {"emp_m1302t", N}, {"emp_m1303t", S}, {"emp_m1304t", N}, {"emp_m180", N}, {"emp_m184", N},
                    {"emp_m190", S}, {"emp_m193", N}, {"emp_m202", QStringLiteral("A")}, {"emp_m300", S},
                    {"emp_m347", S}, {"emp_m349", S}, {"emp_m390", S}, {"emp_m201", S}}));
    ejercicio(1, {{QStringLiteral("111"), QStringLiteral("MMMM")}, {QStringLiteral("115"), QStringLiteral("AAAA")},
                  {QStringLiteral("123"), QStringLiteral("TTTT")}, {QStringLiteral("303"), QStringLiteral("TTTT")},
                  {QStringLiteral("349"), QStringLiteral("AAAA")}});
    // 2: deregistered on 15 May: 303 first and second quarters and the fourth; 111 up to May.
    empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("BAJA MAYO SL"), fecha(2015, 3, 1),
            fecha(2021, 5, 15), marcas({{"emp_m110", S}, {"emp_m300", S}}));
    ejercicio(2, {{QStringLiteral("111"), QStringLiteral("MMMM")}, {QStringLiteral("303"), QStringLiteral("TTTT")}});
    // 3: registered on 10 August, monthly 303.
    empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("ALTA AGOSTO SL"), fecha(2021, 8, 10),
            sinFecha(), marcas({{"emp_m300", S}, {"emp_m110", N}}));
    ejercicio(3, {{QStringLiteral("303"), QStringLiteral("MMMM")}});
    // 4: registered in May and deregistered in June, monthly 111: May and June only.
    empresa(4, QStringLiteral("C"), QStringLiteral("B10000004"), QStringLiteral("MAYO JUNIO SL"), fecha(2021, 5, 3),
            fecha(2021, 6, 20), marcas({{"emp_m110", S}, {"emp_m300", N}}));
    ejercicio(4, {{QStringLiteral("111"), QStringLiteral("MMMM")}});
    // 5 and 6: deregistered the year before, registered the year after: nothing.
    empresa(5, QStringLiteral("C"), QStringLiteral("B10000005"), QStringLiteral("BAJA ANTERIOR SL"), fecha(2010, 1, 1),
            fecha(2020, 11, 30), marcas({{"emp_m300", S}, {"emp_m390", S}}));
    ejercicio(5, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    empresa(6, QStringLiteral("C"), QStringLiteral("B10000006"), QStringLiteral("ALTA POSTERIOR SL"), fecha(2022, 1, 10),
            sinFecha(), marcas({{"emp_m300", S}}));
    // 7: an income-attribution entity: its 130 quarters are the largest of its co-owners' flags.
    empresa(7, QStringLiteral("C"), QStringLiteral("J10000007"), QStringLiteral("SOCIEDAD CIVIL"), fecha(2012, 1, 1),
            sinFecha(), marcas({{"emp_m130", S}, {"emp_m1301t", N}, {"emp_m1302t", N}, {"emp_m1303t", N}, {"emp_m1304t", N}}));
    comunero(7, 1, QStringLiteral("10000071G"), QStringLiteral("SNNN"));
    comunero(7, 2, QStringLiteral("10000072M"), QStringLiteral("NSNN"));
    // 8: a Null 303 flag is no obligation; nor is a corporate-tax flag "N".
    empresa(8, QStringLiteral("C"), QStringLiteral("B10000008"), QStringLiteral("SIN MARCA SL"), fecha(2012, 1, 1), sinFecha(),
            marcas({{"emp_m300", nulo()}, {"emp_m347", S}, {"emp_m201", N}}));
    ejercicio(8, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    // 9: no fiscal year of the accounting program, deregistered in March: 303 only its fourth quarter.
    empresa(9, QStringLiteral("C"), QStringLiteral("B10000009"), QStringLiteral("SIN EJERCICIO SL"), fecha(2012, 1, 1),
            fecha(2021, 3, 31), marcas({{"emp_m300", S}}));

    // The same rows whether the companies are read by their codes or every company of each
    // entry is read (an office's list).
    for (const bool oficina : {false, true}) {
        SCOPED_TRACE(oficina ? "every company of the entry read" : "read by their codes");
        crea(oficina, 2021,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
              QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")},
             QStringList(9, QStringLiteral("C")));
        const QStringList cuatro{QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
        EXPECT_EQ(filasDe(1), ordenadas(de(QStringLiteral("111"), meses(1, 12)) + de(QStringLiteral("115"), {QStringLiteral("A")})
                                        + de(QStringLiteral("130"), {QStringLiteral("1T"), QStringLiteral("3T")})
                                        + de(QStringLiteral("190"), {QStringLiteral("A")}) + de(QStringLiteral("200"), {QStringLiteral("A")})
                                        + de(QStringLiteral("202"), {QStringLiteral("1P"), QStringLiteral("2P"), QStringLiteral("3P")})
                                        + de(QStringLiteral("303"), cuatro) + de(QStringLiteral("347"), {QStringLiteral("A")})
                                        + de(QStringLiteral("349"), {QStringLiteral("A")}) + de(QStringLiteral("390"), {QStringLiteral("A")})));
        EXPECT_EQ(filasDe(2), ordenadas(de(QStringLiteral("111"), meses(1, 5))
                                        + de(QStringLiteral("303"), {QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("4T")})));
        EXPECT_EQ(filasDe(3), de(QStringLiteral("303"), meses(8, 12)));
        EXPECT_EQ(filasDe(4), de(QStringLiteral("111"), meses(5, 6)));
        EXPECT_EQ(filasDe(5), QStringList());
        EXPECT_EQ(filasDe(6), QStringList());
        EXPECT_EQ(filasDe(7), de(QStringLiteral("130"), {QStringLiteral("1T"), QStringLiteral("2T")}));
        EXPECT_EQ(filasDe(8), de(QStringLiteral("347"), {QStringLiteral("A")}));
        EXPECT_EQ(filasDe(9), de(QStringLiteral("303"), {QStringLiteral("4T")}));

        // The row carries the year, the company as a number, the name and NIF, tag and state.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ano, emp, denom, cif, apli, list FROM %1 WHERE modelo = '390'")
                               .arg(Obligaciones::TablaTemporal()),
                       ModSQL::adOpenForwardOnly, Mmain::Valores().ConnQvinto);
        EXPECT_EQ(filas(rs, {QStringLiteral("ano"), QStringLiteral("emp"), QStringLiteral("denom"), QStringLiteral("cif"),
                             QStringLiteral("apli"), QStringLiteral("list")}),
                  QStringList{QStringLiteral("2021|1|TALLERES UNO SL|B10000001|QVCON|PENDIENTE")});
    }
}

TEST_P(Obligaciones_, KexPorRamasYNominaPorRegimen)
{
    // Kex 1: a branch's flag counts unless "N": a Null 303 flag files its quarters, an
    // empty 390 its year, the flags never written (Null) the rest: 131 every quarter, the
    // annual ones; 115, 123 and 349 have no quarter values, so nothing.
    empresa(1, QStringLiteral("O"), QStringLiteral("10000101P"), QStringLiteral("KEX UNO"), fecha(2010, 1, 1), sinFecha());
    rama(1, 1, fecha(2010, 1, 1), sinFecha(),
         marcas({{"ram_303", nulo()}, {"ram_130", S}, {"ram_347", S}, {"ram_110", N}, {"ram_390", QStringLiteral("")}}),
         {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    // Kex 2: two branches filing 303 quarterly give each quarter twice.
    empresa(2, QStringLiteral("O"), QStringLiteral("10000102D"), QStringLiteral("KEX DOS"), fecha(2010, 1, 1), sinFecha());
    for (int r = 1; r <= 2; ++r)
        rama(2, r, fecha(2010, 1, 1), sinFecha(), ramaSolo(marcas({{"ram_303", S}})), {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    // Kex 3: no branch in the fiscal year.
    empresa(3, QStringLiteral("O"), QStringLiteral("10000103X"), QStringLiteral("KEX TRES"), fecha(2010, 1, 1), sinFecha());
    rama(3, 1, fecha(2010, 1, 1), sinFecha(), ramaSolo(marcas({{"ram_303", S}})), {{QStringLiteral("303"), QStringLiteral("TTTT")}}, 2020);
    // Kex 4: a branch that starts in April: 131 from the second quarter; 303 of its
    // quarter values with one left empty gives nothing.
    empresa(4, QStringLiteral("O"), QStringLiteral("10000104B"), QStringLiteral("KEX CUATRO"), fecha(2010, 1, 1), sinFecha());
    rama(4, 1, fecha(2021, 4, 1), sinFecha(), ramaSolo(marcas({{"ram_131", S}, {"ram_303", S}})),
         {{QStringLiteral("303"), QStringLiteral("TTT ")}});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ramas SET ram_per3034t = '' WHERE ram_emp = 4"), cat(QStringLiteral("zavoruzadi")));

    // Payroll 1: quarterly 111 and 190; 2: regime "0138", 190 only; 3: Biscay: 111PV
    // monthly; 4: no Social Security regime: no 111.
    empresaNomina(1, QStringLiteral("10000201A"), QStringLiteral("NOMINA UNO"), fecha(2010, 1, 1), sinFecha(),
                  marcas({{"emp111", S}, {"emp1111t", QStringLiteral("T")}, {"emp1112t", QStringLiteral("T")},
                          {"emp1113t", QStringLiteral("T")}, {"emp1114t", QStringLiteral("T")}, {"emp190", S},
                          {"empreg", QStringLiteral("0111")}, {"emph_c", QStringLiteral("28600")}}));
    empresaNomina(2, QStringLiteral("10000202G"), QStringLiteral("NOMINA DOS"), fecha(2010, 1, 1), sinFecha(),
                  marcas({{"emp111", S}, {"emp1111t", QStringLiteral("T")}, {"emp190", S}, {"empreg", QStringLiteral("0138")}}));
    empresaNomina(3, QStringLiteral("10000203M"), QStringLiteral("NOMINA TRES"), fecha(2010, 1, 1), sinFecha(),
                  marcas({{"emp111", S}, {"emp1111t", QStringLiteral("M")}, {"emp1112t", QStringLiteral("M")},
                          {"emp1113t", QStringLiteral("M")}, {"emp1114t", QStringLiteral("M")}, {"emp190", N},
                          {"empreg", QStringLiteral("0111")}, {"emph_c", QStringLiteral("48600")}}));
    empresaNomina(4, QStringLiteral("10000204Y"), QStringLiteral("NOMINA CUATRO"), fecha(2010, 1, 1), sinFecha(),
                  marcas({{"emp111", S}, {"emp1111t", QStringLiteral("T")}, {"emp190", S}, {"empreg", nulo()}}));
    // Another regime of the same code is another company.
    empresaNomina(1, QStringLiteral("10000201A"), QStringLiteral("NOMINA UNO"), fecha(2010, 1, 1), sinFecha(),
                  marcas({{"emp190", N}}), QStringLiteral("A"));

    // The same rows whether the companies are read by their codes or every company of each
    // entry is read (an office's list).
    for (const bool oficina : {false, true}) {
        SCOPED_TRACE(oficina ? "every company of the entry read" : "read by their codes");
        crea(oficina, 2021, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
             {QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("O"), QStringLiteral("O")});
        const QStringList cuatro{QStringLiteral("1T"), QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
        QStringList uno = de(QStringLiteral("130"), cuatro) + de(QStringLiteral("131"), cuatro) + de(QStringLiteral("303"), cuatro);
        for (const char *m : {"180", "184", "190", "193", "347", "390"})
            uno << QString::fromLatin1(m) + QStringLiteral(":A");
        EXPECT_EQ(filasDe(1), ordenadas(uno));
        EXPECT_EQ(filasDe(2), ordenadas(de(QStringLiteral("303"), cuatro + cuatro)));
        EXPECT_EQ(filasDe(3), QStringList());
        EXPECT_EQ(filasDe(4), de(QStringLiteral("131"), {QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")}));

        crea(oficina, 2021,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("001")},
             {QStringLiteral("NG"), QStringLiteral("NG"), QStringLiteral("NG"), QStringLiteral("NG"), QStringLiteral("NA")});
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, modelo, per, apli FROM %1 ORDER BY emp, modelo, per").arg(Obligaciones::TablaTemporal()),
                       ModSQL::adOpenForwardOnly, Mmain::Valores().ConnQvinto);
        QStringList esperado;
        for (const QString &p : cuatro)
            esperado << QStringLiteral("1|111|") + p + QStringLiteral("|QVNOM");
        esperado << QStringLiteral("1|190|A|QVNOM") << QStringLiteral("2|190|A|QVNOM");
        for (const QString &m : meses(1, 12))
            esperado << QStringLiteral("3|111PV|") + m + QStringLiteral("|QVNOM");
        esperado << QStringLiteral("4|190|A|QVNOM");
        EXPECT_EQ(filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo"), QStringLiteral("per"), QStringLiteral("apli")}), esperado);
    }
}

TEST_P(Obligaciones_, ListaVaciaYCadaPuestoSuTablaDeTrabajo)
{
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha(),
            marcas({{"emp_m390", S}}));
    Obligaciones::CreaObligaciones(2021, {QStringLiteral("1")}, {QStringLiteral("C")});
    EXPECT_EQ(filasDe(1), de(QStringLiteral("390"), {QStringLiteral("A")}));
    // Another computer's run recreates its own table and leaves this one alone.
    equipo(QStringLiteral("PC2"));
    Obligaciones::CreaObligaciones(2021, {}, {});
    EXPECT_EQ(filasDe(1), QStringList());
    equipo(QStringLiteral("PC1"));
    EXPECT_EQ(filasDe(1), de(QStringLiteral("390"), {QStringLiteral("A")}));
    // An entry of no application gives no rows; a code that is no number neither.
    Obligaciones::CreaObligaciones(2021, {QStringLiteral("1"), QStringLiteral("1'; DROP TABLE empconta; --")},
                                   {QStringLiteral("X"), QStringLiteral("C")});
    EXPECT_EQ(filasDe(1), QStringList());
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("zavoruzadi.empconta"), QStringLiteral("emp_cod"), Mmain::Valores().ConnQvinto));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('\n')).toStdString();
}

// A name with the characters a writer must escape (quotes, a backslash, a comma, braces)
// and a NIF of the letters of NULL reach the work tables as they are.
TEST_P(Obligaciones_, UnNombreConComillasYBarrasSeGuardaTalCual)
{
    const QString nombre = QStringLiteral("O'BRIEN \"HNOS\", C\\B {SL}");
    empresa(1, QStringLiteral("C"), QStringLiteral("NULL"), nombre, fecha(2010, 1, 1), sinFecha(), marcas({{"emp_m390", S}}));
    Obligaciones::CreaObligaciones(2021, {QStringLiteral("1")}, {QStringLiteral("C")});
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT denom, cif, list FROM %1").arg(Obligaciones::TablaTemporal()), ModSQL::adOpenForwardOnly,
                   Mmain::Valores().ConnQvinto);
    ASSERT_FALSE(rs.Eof());
    // The name's surnames and name joined by blanks: the two empty ones leave two.
    EXPECT_EQ(rs.campo(QStringLiteral("denom")).aTexto(), nombre + QStringLiteral("  "));
    EXPECT_EQ(rs.campo(QStringLiteral("cif")).aTexto(), QStringLiteral("NULL"));
    EXPECT_EQ(rs.campo(QStringLiteral("list")).aTexto(), QStringLiteral("PENDIENTE"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Obligaciones_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
