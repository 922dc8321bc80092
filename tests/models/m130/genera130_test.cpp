// The 130 generation on both engines from journals built here by hand: the
// quarter's increment over the year to date (an earlier entry changed, a year to
// date back to 0), the hard-to-justify allowance of the Kex centres, an entity's
// co-owners by their shares, the model masks, and the companies skipped before
// anything stored is deleted.

#include "models/comun/borrado.h"
#include "models/m130/cls130.h"
#include "models/m130/entorno130.h"
#include "models/m130/genera130.h"

namespace {

// Each test sets up companies, accounts and journal lines in the test databases, runs the real
// generation through genera and compares the stored mod130 rows with amounts worked out by hand.
// empieza comes first, then empresa, then diario, whose connection apunte needs. Quarters build on
// each other: a later one stores the year to date less what earlier quarters declared, so listado
// has to run between two generations. Messages shown to the user collect in g, and skipped
// companies are read back through incidencias. The last fixture reuses all this on a PostgreSQL
// server that is stopped during the run.
class Genera130 : public Entorno130 {
protected:
    // The result tells whether the run went through, not whether every company was generated: it
    // is still true when companies are skipped. PagoServidorPropio calls this method by name, with
    // only the quarter.
    bool genera(int per, bool dificil = false) { return Gen130::GeneraModelo130(peticion(QStringLiteral("130"), per, dificil)); }
    // Marks the rows of every company and quarter, with no filter. Without it the next quarter's
    // generation skips the company, because its earlier quarter is still "G".
    void listado() { ModSQL::EjecutaSql(QStringLiteral("UPDATE mod130 SET list = 'L'"), modelos()); }
    // Gives one company its own account prefixes for income, expenses and withholdings, as
    // comma-separated lists. The row is for 2021, the value anio starts with, so a test that moves
    // anio would need another row.
    void mascaras(int emp, const char *ing, const char *gas, const char *ret)
    {
        zavFila(QStringLiteral("mascarasimpresos15"),
                {{QStringLiteral("tip"), 1}, {QStringLiteral("emp_cod"), emp}, {QStringLiteral("ejer"), 2021},
                 {QStringLiteral("ing"), QString::fromLatin1(ing)}, {QStringLiteral("gas"), QString::fromLatin1(gas)},
                 {QStringLiteral("ret"), QString::fromLatin1(ret)}, {QStringLiteral("inga"), QStringLiteral("")},
                 {QStringLiteral("reta"), QStringLiteral("")}});
    }
    // PagoServidorPropio reaches this member by name and counts its opened documents, so both the
    // name and the type matter to the derived fixture.
    GuionDocumentos g;
};

TEST_P(Genera130, TercerTrimestreRecogeElCambioDeUnAsientoDelPrimero)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2021, 2, 10));
    // apunte increases asiento before writing, so right after the call it holds the number of the
    // entry just stored. It has to be copied here, before the next apunte moves it on.
    const int cambiado = asiento;
    apunte(c, QStringLiteral("6200000000"), 300, 0, 1, QDate(2021, 3, 31));
    apunte(c, QStringLiteral("4730000000"), 50, 0, 1, QDate(2021, 2, 10));
    // This line falls inside the quarter but its dia_t_dia of "C" keeps it out of the income: box
    // 01 below is 1000, not 6000.
    apunte(c, QStringLiteral("7000000000"), 0, 5000, 1, QDate(2021, 3, 31), {{QStringLiteral("dia_t_dia"), QStringLiteral("C")}});
    ASSERT_TRUE(genera(1));
    // 03 700, 04 140, 07 140 - 50.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, c01, c02, c06, c07, ingre, list, dni, ndni")),
              QStringList{QStringLiteral("1.00|1000.00|300.00|50.00|90.00|90.00|G||0.00")});
    listado();
    // The first day of the second quarter, against the expense on 31 March above: the two dates
    // pin both sides of the quarter's limit.
    apunte(c, QStringLiteral("7000000000"), 0, 500, 1, QDate(2021, 4, 1));
    ASSERT_TRUE(genera(2));
    listado();
    // The year to date in the third quarter becomes 1200 + 500 + 100 = 1800. Less the 1000 and 500
    // already declared, the third quarter gets 300: its own 100 and the 200 added to the February
    // entry. The rows of quarters 1 and 2 stay as they were.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_haber = 1200 WHERE dia_asien = ?"), {cambiado}, c);
    apunte(c, QStringLiteral("7000000000"), 0, 100, 1, QDate(2021, 8, 10));
    ASSERT_TRUE(genera(3));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, c01, c02, c06")),
              (QStringList{QStringLiteral("1.00|1000.00|300.00|50.00"), QStringLiteral("2.00|500.00|0.00|0.00"),
                           QStringLiteral("3.00|300.00|0.00|0.00")}));
    // The quarters must add up to the journal's year to date. The order is replaced by "1" because
    // the default one names columns that a bare SUM cannot be sorted by.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("SUM(c01)"), QStringLiteral("1 = 1"), QStringLiteral("1")),
              QStringList{QStringLiteral("1800.00")});
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Genera130, UnAcumuladoVueltoACeroDevuelveLoDeclarado)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2021, 2, 10));
    ASSERT_TRUE(genera(1));
    listado();
    // With the journal emptied the year to date is 0, so the second quarter must store 0 - 1000 =
    // -1000. A company without entries still needs its row here, or the declared income would
    // never be given back.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM diario"), c);
    ASSERT_TRUE(genera(2));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("per, c01"), QStringLiteral("per = 2")),
              QStringList{QStringLiteral("2.00|-1000.00")});
}

// The allowance is 5 % of the simplified centres' yield, up to 2000. Company 2 gets 30000 x 0.05 =
// 1500; company 3 would get 2500 and is held at 2000. It is added to the 5000 of expenses in box
// 02, giving 6500 and 7000.
TEST_P(Genera130, GastosDeDificilJustificacionDeLosCentrosSimplificados)
{
    empieza(QStringLiteral("O"));
    struct Caso { int emp; double simplificado; double gasdif, c02; } casos[] = {
        {2, 30000, 1500, 6500},
        {3, 50000, 2000, 7000},
    };
    for (const Caso &k : casos) {
        empresa(k.emp, QStringLiteral("O"), QStringLiteral("1111111%1H").arg(k.emp));
        rama(k.emp, 1, 1, 1, "S", "N");
        rama(k.emp, 2, 1, 1, "S", "N");
        // Regime 2 here, against 1 in the other two centres. Its 10000 enters box 01 but not the
        // allowance, which would otherwise be 500 higher for company 2.
        rama(k.emp, 3, 1, 2, "S", "N");
        const QString c = diario(QStringLiteral("O"), k.emp);
        const QDate f(2021, 3, 1);
        // The income is taken from the base in dia_basei and its account from dia_ctacv; the line
        // itself only carries the 21 % tax on account 477.
        const QVariantMap ingreso{{QStringLiteral("dia_basei"), k.simplificado}, {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}};
        apunte(c, QStringLiteral("47700000"), 0, k.simplificado * 0.21, 1, f, ingreso);
        // 6050 is the base of 5000 plus 21 %; box 02 takes the base. This centre has expenses
        // only, and its 5000 does not lower the allowance: company 2 keeps 1500, not 5 % of 25000.
        apunte(c, QStringLiteral("40000001"), 0, 6050, 2, f,
               {{QStringLiteral("dia_basei"), 5000}, {QStringLiteral("dia_ctacv"), QStringLiteral("60000000")}, {QStringLiteral("dia_tiva"), 21}});
        // The centre in normal direct estimation does not count.
        apunte(c, QStringLiteral("47700000"), 0, 2100, 3, f,
               {{QStringLiteral("dia_basei"), 10000}, {QStringLiteral("dia_ctacv"), QStringLiteral("70000000")}});
    }
    ASSERT_TRUE(genera(1, true));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, c01, c02, gasdif")),
              (QStringList{QStringLiteral("2.00|40000.00|6500.00|1500.00"), QStringLiteral("3.00|60000.00|7000.00|2000.00")}));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
}

TEST_P(Genera130, ComunerosPorSuParteRedondeada)
{
    empieza(QStringLiteral("C"));
    const QString entidad = QStringLiteral("E44444444");
    empresa(4, QStringLiteral("C"), entidad);
    comunero(QStringLiteral("C"), 4, 1, QStringLiteral("11111111H"), 50);
    comunero(QStringLiteral("C"), 4, 2, QStringLiteral("22222222J"), 30);
    comunero(QStringLiteral("C"), 4, 3, QStringLiteral("33333333P"), 20);
    const QString c = diario(QStringLiteral("C"), 4);
    // The odd cent tests the rounding: 50 % is 500.005, stored as 500.01, while 30 % and 20 %
    // round down to 300.00 and 200.00. The three shares still add up to 1000.01. Each row keeps
    // the entity in cif and the co-owner in dni.
    apunte(c, QStringLiteral("7000000000"), 0, 1000.01, 1, QDate(2021, 1, 20));
    ASSERT_TRUE(genera(1));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("cif, dni, c01, c04")),
              (QStringList{entidad + QStringLiteral("|11111111H|500.01|100.00"), entidad + QStringLiteral("|22222222J|300.00|60.00"),
                           entidad + QStringLiteral("|33333333P|200.00|40.00")}));
}

TEST_P(Genera130, MascarasAlternativasYExclusiones)
{
    empieza(QStringLiteral("C"));
    // Every company gets the same four entries, 100 on 700, 50 on 710, 10 on 750 and 5 on 720, so
    // only the mask changes the result: 165 - 50 = 115, 100 + 10 = 110, and 100. The companies go
    // in ascending order because the stored rows are compared in that order.
    struct Caso { int emp; const char *ing, *gas, *ret; double c01; } casos[] = {
        {5, "7,-71", "6", "473", 115},   // every 7 but 71
        {6, "70,75", "", "", 110},       // either prefix
        {7, " 0, X9,70", "", "", 100},   // entries 0 and not numbers are ignored
    };
    for (const Caso &k : casos) {
        empresa(k.emp, QStringLiteral("C"), QStringLiteral("1111111%1H").arg(k.emp));
        mascaras(k.emp, k.ing, k.gas, k.ret);
        const QString c = diario(QStringLiteral("C"), k.emp);
        const QDate f(2021, 1, 20);
        apunte(c, QStringLiteral("7000000000"), 0, 100, 1, f);
        apunte(c, QStringLiteral("7100000000"), 0, 50, 1, f);
        apunte(c, QStringLiteral("7500000000"), 0, 10, 1, f);
        apunte(c, QStringLiteral("7200000000"), 0, 5, 1, f);
    }
    ASSERT_TRUE(genera(1));
    QStringList esperado;
    for (const Caso &k : casos)
        esperado << QString::number(k.emp) + QStringLiteral(".00|") + QString::number(k.c01, 'f', 2);
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, c01")), esperado);
}

TEST_P(Genera130, EmpresaSaltadaConservaLoGuardadoYDejaIncidencia)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2021, 2, 10));
    ASSERT_TRUE(genera(1));
    // The second quarter once generated; the first is still "G".
    inserta(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 2},
                                       {QStringLiteral("cif"), QStringLiteral("11111111H")}, {QStringLiteral("ndir"), 1},
                                       {QStringLiteral("dni"), QStringLiteral("")}, {QStringLiteral("ndni"), 0},
                                       {QStringLiteral("ingre"), 77}, {QStringLiteral("list"), QStringLiteral("G")}});
    // An entity whose co-owners do not file this quarter, and a company without journal.
    empresa(8, QStringLiteral("C"), QStringLiteral("E88888888"));
    diario(QStringLiteral("C"), 8);
    // The "N" goes to both models and all quarters, so the entity has a co-owner on record but
    // none who files.
    comunero(QStringLiteral("C"), 8, 1, QStringLiteral("11111111H"), 100, "N");
    empresa(9, QStringLiteral("C"), QStringLiteral("99999999R"));
    // Company 9 is not marked for the first quarter, so what is expected for it is the missing
    // journal, not an unlisted earlier quarter.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empconta SET emp_m1301t = 'N' WHERE emp_cod = 9"), zav());
    // Drops the messages so far, so that first() below reads one from the second run.
    g.limpia();
    ASSERT_TRUE(genera(2));
    EXPECT_EQ(g.textos().first(),
              QStringLiteral("El Nif: 11111111H No tiene Listado el 130 del trimestre 1 en la/s empresa/s \r\n\r\n1, "));
    EXPECT_TRUE(g.contiene(QStringLiteral("No existen comuneros con obligación del presentar el 130 en el trimestre 2")));
    // The 77 is a marker no calculation from this journal would give: finding it again proves the
    // old row was neither deleted nor rewritten. The 200 is 20 % of 1000.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, per, ingre")),
              (QStringList{QStringLiteral("1.00|1.00|200.00"), QStringLiteral("1.00|2.00|77.00")}));
    const QString inc = incidencias(QStringLiteral("130"));
    for (const char *e : {"     1       No tiene listado", "     8       No existen comuneros", "     9       No existe la base de datos"})
        EXPECT_TRUE(inc.contains(QString::fromUtf8(e))) << e << inc.toStdString();
}

TEST_P(Genera130, BorrarLasDeclaracionesQuitaLosTotalesDelContribuyente)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    empresa(2, QStringLiteral("C"), QStringLiteral("22222222J"));
    for (int emp : {1, 2}) {
        const QString c = diario(QStringLiteral("C"), emp);
        apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2021, 2, 10));
    }
    ASSERT_TRUE(genera(1));
    // The totals in mod130res are written here by GraTotLis from each loaded row. Both taxpayers
    // need theirs, so that the deletion can be seen to remove one and leave the other.
    for (int emp : {1, 2}) {
        Cls130 r;
        ASSERT_TRUE(r.DatosPeriodo(emp, emp == 1 ? QStringLiteral("11111111H") : QStringLiteral("22222222J"), 1, QString(), 0, true));
        r.GraTotLis(r.Nif());
    }
    ASSERT_TRUE(ComunMod::BorraModelo(QStringLiteral("130"), 1, 1, false, 1, true, QDate(), QStringLiteral("T"), false, true));
    EXPECT_EQ(filas(QStringLiteral("mod130res"), QStringLiteral("dni, ingre"), QStringLiteral("1 = 1"), QStringLiteral("dni")),
              QStringList{QStringLiteral("22222222J|200.00")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

class Genera130ServidorPropio : public PagoServidorPropio<Genera130> {};

TEST_P(Genera130ServidorPropio, ElServidorPerdidoAlLeerElDiarioDetieneLaEjecucion)
{
    empieza(QStringLiteral("C"));
    for (const auto &[emp, nif] : kTres) {
        empresa(emp, QStringLiteral("C"), nif);
        apunte(diario(QStringLiteral("C"), emp), QStringLiteral("7000000000"), 0, 1000, 1, QDate(2021, 2, 10));
    }
    // The server stops at the statement carrying qvcon9 as a parameter. By then company 7 is
    // stored, 9 is about to be read and 11 has not begun, which is why kTres must stay in
    // ascending order.
    detieneEnElDiarioDe9(QStringLiteral("130"), QStringLiteral("qvcon9"), QStringLiteral("No se ha podido leer el diario"));
}

// PostgreSQL only, since the test has to stop a server of its own.
INSTANTIATE_TEST_SUITE_P(Motores, Genera130ServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
