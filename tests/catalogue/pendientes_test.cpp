// Stored, due and pending returns: the obligations of each company beside its own
// stored return of the same model and period.
#include "catalogue/entorno_catalogo.h"

#include "catalogue/impresos_consultas.h"
#include "catalogue/obligaciones.h"
#include "data/valores_programa.h"

namespace {

const QString S = QStringLiteral("S");

// Each test stores companies and returns through the inherited helpers, asks `h` for a statement,
// opens it with `abre` and compares the rows as text joined with "|". GoogleTest builds a new
// fixture for each test, so `h` and its settings do not carry over from one to the next.
class Pendientes_ : public EntornoCatalogo {
protected:
    void SetUp() override
    {
        EntornoCatalogo::SetUp();
        // This must match the year that `devuelta` writes, since the queries look for returns of
        // the year set in `h`.
        h.Ejer = 2021;
    }
    // Stores one 2021 return in the given model table. Columns that a model does not use are left
    // out of the insert instead of being written empty: a negative `per` drops the period, an
    // empty `mensu` drops the monthly or quarterly letter.
    void devuelta(const QString &tabla, int emp, const QString &nif, int per, const QString &mensu, const QString &estado,
                  double ingre, const QString &apli = QStringLiteral("C"))
    {
        QVariantMap f{{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), apli}, {QStringLiteral("emp"), emp},
                      {QStringLiteral("cif"), nif}, {QStringLiteral("ndir"), 1},
                      {QStringLiteral("list"), estado}, {QStringLiteral("ingre"), ingre}};
        // Annual models pass -1. A period of 0 would still be written.
        if (per >= 0)
            f.insert(QStringLiteral("per"), per);
        if (!mensu.isEmpty())
            f.insert(QStringLiteral("mensu"), mensu);
        // The `reg` column goes with payroll rows of whatever table, and with `mod111` under
        // whatever application. Other rows, such as an accounting 303, are inserted without naming
        // it.
        if (apli == QLatin1String("N") || tabla == QLatin1String("mod111"))
            f.insert(QStringLiteral("reg"), QStringLiteral("G"));
        declaracion(tabla, f);
    }
    // Runs the pending query and returns one line per obligation, such as
    // "9|303|1T|Telemático|100|QVCON"; a quarter with no stored return shows "~" for state and
    // amount. `cif` is a copy, so a change made to it by the call does not reach the caller.
    QStringList pendientes(QString cif, const QStringList &empresas, const QStringList &aplis, int numEmp = 0)
    {
        // The three lists run in parallel, so the "G" list is built to the length of `empresas`.
        Recordset rs = abre(h.obtenPendientes(cif, empresas, aplis, QStringList(empresas.size(), QStringLiteral("G")),
                                              numEmp, false));
        QStringList r = filas(rs, {QStringLiteral("emp"), QStringLiteral("modelo"), QStringLiteral("miper"),
                                   QStringLiteral("list"), QStringLiteral("ingre"), QStringLiteral("aplicacion")});
        // The sort is by text, so company "10" comes before "9" in the expected lists. It also
        // means that these tests do not check the order of the query itself.
        r.sort();
        return r;
    }
    ClsImpresos h;
};

} // namespace

TEST_P(Pendientes_, DosEmpresasDeUnNifConservanSusEstados)
{
    // Both companies share one NIF and owe the same quarterly 303. Only the company code can tell
    // their returns apart, and the expected list has 2 x 4 = 8 rows.
    for (int emp : {9, 10}) {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B99999999"), QStringLiteral("MISMO NIF SL"),
                fecha(2010, 1, 1), sinFecha(), {{QStringLiteral("emp_m300"), S}});
        ejercicio(emp, {{QStringLiteral("303"), QStringLiteral("TTTT")}});
    }
    devuelta(QStringLiteral("mod303"), 9, QStringLiteral("B99999999"), 1, QStringLiteral("T"), QStringLiteral("T"), 100);
    // Company 9 has filed only the first quarter and company 10 has generated only the second. A
    // match by NIF alone would show each return under both companies.
    devuelta(QStringLiteral("mod303"), 10, QStringLiteral("B99999999"), 2, QStringLiteral("T"), QStringLiteral("G"), 50);
    // A state other than G, L or T reads as pending; a monthly return is not the quarter's.
    devuelta(QStringLiteral("mod303"), 10, QStringLiteral("B99999999"), 3, QStringLiteral("T"), QStringLiteral("X"), 7);
    // Period 4 with "M" is April, while the obligation is the fourth quarter. The same period
    // number must not join them, so 4T stays "~|~" and the 8 never appears.
    devuelta(QStringLiteral("mod303"), 10, QStringLiteral("B99999999"), 4, QStringLiteral("M"), QStringLiteral("L"), 8);

    EXPECT_EQ(pendientes(QStringLiteral("B99999999"), {QStringLiteral("9"), QStringLiteral("10")},
                         {QStringLiteral("C"), QStringLiteral("C")}),
              (QStringList{QStringLiteral("10|303|1T|~|~|QVCON"), QStringLiteral("10|303|2T|Generado|50|QVCON"),
                           QStringLiteral("10|303|3T|~|7|QVCON"), QStringLiteral("10|303|4T|~|~|QVCON"),
                           QStringLiteral("9|303|1T|Telemático|100|QVCON"), QStringLiteral("9|303|2T|~|~|QVCON"),
                           QStringLiteral("9|303|3T|~|~|QVCON"), QStringLiteral("9|303|4T|~|~|QVCON")}));
}

TEST_P(Pendientes_, LaVarianteForalDeNominaLeeSusDeclaraciones)
{
    arranca(QStringLiteral("N"));
    // The four quarterly "T" flags give the rows 1T to 4T and `emp190` gives the annual one, five
    // in all. With this company's data the model reads 111PV, and its state comes from `mod111pv`.
    empresaNomina(3, QStringLiteral("10000203M"), QStringLiteral("NOMINA BIZKAIA"), fecha(2010, 1, 1), sinFecha(),
                  {{QStringLiteral("emp111"), S}, {QStringLiteral("emp1111t"), QStringLiteral("T")},
                   {QStringLiteral("emp1112t"), QStringLiteral("T")}, {QStringLiteral("emp1113t"), QStringLiteral("T")},
                   {QStringLiteral("emp1114t"), QStringLiteral("T")}, {QStringLiteral("emp190"), S},
                   {QStringLiteral("empreg"), QStringLiteral("0111")}, {QStringLiteral("emph_c"), QStringLiteral("48600")}});
    devuelta(QStringLiteral("mod111pv"), 3, QStringLiteral("10000203M"), 1, QStringLiteral("T"), QStringLiteral("G"), 12.5,
             QStringLiteral("N"));
    // A stored amount of 0 must read "0" and not "~", which is kept for a missing return.
    devuelta(QStringLiteral("mod190"), 3, QStringLiteral("10000203M"), -1, QString(), QStringLiteral("T"), 0, QStringLiteral("N"));
    EXPECT_EQ(pendientes(QStringLiteral("10000203M"), {QStringLiteral("3")}, {QStringLiteral("NG")}),
              (QStringList{QStringLiteral("3|111PV|1T|Generado|12.5|QVNOM"), QStringLiteral("3|111PV|2T|~|~|QVNOM"),
                           QStringLiteral("3|111PV|3T|~|~|QVNOM"), QStringLiteral("3|111PV|4T|~|~|QVNOM"),
                           QStringLiteral("3|190|A|Telemático|0|QVNOM")}));
}

TEST_P(Pendientes_, DeclaracionesGuardadasPorPeriodoYDelContribuyente)
{
    // The company has no model flags and no fiscal-year record, so the rows below come from the
    // stored returns alone and not from obligations.
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha());
    devuelta(QStringLiteral("mod303"), 1, QStringLiteral("B10000001"), 3, QStringLiteral("T"), QStringLiteral("T"), 30);
    devuelta(QStringLiteral("mod303"), 1, QStringLiteral("B10000001"), 9, QStringLiteral("M"), QStringLiteral("G"), 9);
    devuelta(QStringLiteral("mod202"), 1, QStringLiteral("B10000001"), 2, QString(), QStringLiteral("G"), 20);
    // Stored after period 2 on purpose for the check: 1P must still come first, which the order of
    // insertion would not give.
    devuelta(QStringLiteral("mod202"), 1, QStringLiteral("B10000001"), 1, QString(), QStringLiteral("G"), 10);
    devuelta(QStringLiteral("mod390"), 1, QStringLiteral("B10000001"), -1, QString(), QStringLiteral("L"), 0);
    // The 130 of the company and its quarter total.
    declaracion(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 3}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                           {QStringLiteral("cif"), QStringLiteral("B10000001")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("ingre"), 1}});
    // The amounts differ, 1 in `mod130` and 130 here, so the expected "130|3T|Telemático|130"
    // shows that the amount is read from this total.
    declaracion(QStringLiteral("mod130res"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                              {QStringLiteral("per"), 3}, {QStringLiteral("cif"), QStringLiteral("B10000001")},
                                              {QStringLiteral("dni"), QStringLiteral("")}, {QStringLiteral("ingre"), 130}});
    // `h` is captured by reference, so a later change of `h.Periodo` applies to the following
    // calls. The rows are not sorted here, unlike in `pendientes`, because their order is part of
    // the check.
    auto guardadas = [&](int numEmp, QString cif = QStringLiteral("B10000001")) {
        Recordset rs = abre(h.ObtenImpresos2(cif, {QStringLiteral("1")}, {QStringLiteral("C")}, {QStringLiteral("G")}, numEmp, false));
        return filas(rs, {QStringLiteral("modelo"), QStringLiteral("miper"), QStringLiteral("list"), QStringLiteral("ingre"),
                          QStringLiteral("denom")});
    };
    // In order of model and period: September before the third quarter, the annual last.
    EXPECT_EQ(guardadas(0), (QStringList{QStringLiteral("130|3T|Telemático|130|UNO SL"),
                                         QStringLiteral("202|1P|Generado|10|UNO SL"), QStringLiteral("202|2P|Generado|20|UNO SL"),
                                         QStringLiteral("303|09|Generado|9|UNO SL"), QStringLiteral("303|3T|Telemático|30|UNO SL"),
                                         QStringLiteral("390|A|Listado|0|UNO SL")}));
    // With this period and NumEmp 1 the six rows become three: September's 303, the first 202 and
    // the annual 390 drop out. The second 202 payment, 2P, stays as the one that belongs with the
    // third quarter.
    h.Periodo = QStringLiteral("3T");
    EXPECT_EQ(guardadas(1), (QStringList{QStringLiteral("130|3T|Telemático|130|UNO SL"),
                                         QStringLiteral("202|2P|Generado|20|UNO SL"),
                                         QStringLiteral("303|3T|Telemático|30|UNO SL")}));
    // An entity's own 130 rows are left out with NumEmp 1; NumEmp 2 leaves every 130 out.
    EXPECT_EQ(guardadas(2).size(), 2);
    // Company 1 is still in the list, but no return is stored under this NIF, so here the company
    // code alone does not bring rows.
    EXPECT_EQ(guardadas(1, QStringLiteral("E10000001")), QStringList());
    // The listing form fills this computer's listing table.
    QString cif = QStringLiteral("B10000001");
    // NumEmp is 0 again, as in the first call, and the full six rows are expected although
    // `Periodo` was last set to 3T.
    const Sentencia l = h.ObtenImpresos2(cif, {QStringLiteral("1")}, {QStringLiteral("C")}, {QStringLiteral("G")}, 0, true);
    // This form writes rows instead of returning them, so it is executed with its parameters and
    // the table is then counted over the same connection.
    ModSQL::EjecutaSql(l.sql, l.parametros, Mmain::Valores().ConnQvinto);
    EXPECT_EQ(Impresos::TablaListado(), QStringLiteral("TLisModelosPC1"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM ") + Impresos::TablaListado(), ModSQL::adOpenForwardOnly,
                   Mmain::Valores().ConnQvinto);
    EXPECT_EQ(rs.campo(0).numero(), 6);
}

TEST_P(Pendientes_, ElImpuestoSobreSociedadesDeLasPaginasDelOtroPrograma)
{
    // Without the corporate-tax program's tables the obligation reads as pending.
    empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("UNO SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m201"), S}});
    EXPECT_EQ(pendientes(QStringLiteral("B10000001"), {QStringLiteral("1")}, {QStringLiteral("C")}),
              QStringList{QStringLiteral("1|200|A|~|~|QVCON")});

    // The tables are created only now because the check above needs them absent; the page helpers
    // below need them present.
    EsquemaHermanos::CreaModelo200(cat(QStringLiteral("modelos")));
    empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("DOS SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m201"), S}});
    empresa(3, QStringLiteral("C"), QStringLiteral("B10000003"), QStringLiteral("TRES SL"), fecha(2010, 1, 1), sinFecha(),
            {{QStringLiteral("emp_m201"), S}});
    // The period dates are those of 2021 even when `ano` is "2020". Company 3's old return can
    // therefore be told apart only by `ano`, not by its dates.
    const auto pagina1 = [&](int emp, const QString &ano, const QString &estado) {
        declaracion(QStringLiteral("mod200p01"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                                  {QStringLiteral("iniper"), fecha(2021, 1, 1)},
                                                  {QStringLiteral("finper"), fecha(2021, 12, 31)}, {QStringLiteral("list"), estado}});
    };
    // The state is on page 1 and the amount on page 11, so a complete return needs both rows with
    // the same company and year.
    const auto pagina11 = [&](int emp, const QString &ano, double c647) {
        declaracion(QStringLiteral("mod200p11"), {{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), ano},
                                                  {QStringLiteral("c647"), c647}});
    };
    // 1 filed with a positive box 647; 2 generated with a negative one, shown as 0;
    // 3 has only last year's return.
    pagina1(1, QStringLiteral("2021"), QStringLiteral("T"));
    pagina11(1, QStringLiteral("2021"), 1500.25);
    pagina1(2, QStringLiteral("2021"), QStringLiteral("G"));
    pagina11(2, QStringLiteral("2021"), -30);
    pagina1(3, QStringLiteral("2020"), QStringLiteral("T"));
    pagina11(3, QStringLiteral("2020"), 99);

    // The company codes choose the returns, whatever the NIF asked for.
    EXPECT_EQ(pendientes(QStringLiteral("B10000001"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                         QStringList(3, QStringLiteral("C"))),
              (QStringList{QStringLiteral("1|200|A|Telemático|1500.25|QVCON"), QStringLiteral("2|200|A|Generado|0|QVCON"),
                           QStringLiteral("3|200|A|~|~|QVCON")}));
    // The NIF is company 2's while the code list names company 1. The row must be company 1's and
    // carry its own NIF, B10000001.
    QString cif = QStringLiteral("B10000002");
    h.Periodo = QStringLiteral("A");
    Recordset rs = abre(h.ObtenImpresos2(cif, {QStringLiteral("1")}, {QStringLiteral("C")}, {QStringLiteral("G")}, 1, false));
    EXPECT_EQ(filas(rs, {QStringLiteral("ano"), QStringLiteral("emp"), QStringLiteral("cif"), QStringLiteral("modelo"),
                         QStringLiteral("miper"), QStringLiteral("list"), QStringLiteral("ingre"), QStringLiteral("denom")}),
              QStringList{QStringLiteral("2021|1|B10000001|200|A|Telemático|1500.25|UNO SL")});
    // A payroll or Kex entry reads no corporate-tax returns.
    rs = abre(h.ObtenImpresos2(cif, {QStringLiteral("1")}, {QStringLiteral("O")}, {QStringLiteral("G")}, 0, false));
    EXPECT_TRUE(rs.Eof());
}

TEST_P(Pendientes_, UnaListaDeEmpresasVaciaNoDaFilas)
{
    QString cif;
    // An empty `IN ()` is a syntax error in PostgreSQL, so a statement built from empty lists
    // still has to be one that opens and gives no rows.
    Recordset rs = abre(h.obtenPendientes(cif, {}, {}, {}, 0, false));
    EXPECT_TRUE(rs.Eof());
    rs = abre(h.ObtenImpresos2(cif, {}, {}, {}, 0, false));
    EXPECT_TRUE(rs.Eof());
    // Having no rows is not enough: the run must also have reported no error.
    EXPECT_EQ(guion->errores(), 0);
}

// The `TEST_P` bodies run only through this line, once for each engine that `motores()` returns,
// so the expected texts must hold on all of them.
INSTANTIATE_TEST_SUITE_P(Motores, Pendientes_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
