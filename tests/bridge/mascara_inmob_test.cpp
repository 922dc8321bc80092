/*
 * Checks, on each engine of BaseDatosPrueba::motores(), how ClsMascaraInmob keeps its mask lines
 * in mascarasinmobiliario and turns them into a property's expense amounts. A mask belongs to a
 * company, application, year and reference; the lines with emp 0 and an empty reference are the
 * defaults, used when the reference has none. The fixture opens a fresh EntornoPuente per test and
 * reads the tables directly, apart from the class that wrote them. The amount tests fill a journal
 * with diarioInmuebles, call MascaraReferencia and only then read through importes.
 */
#include "bridge/mascara_inmob.h"
#include "entorno_puente.h"

#include <QMap>

namespace {

class MascaraInmob : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { e = std::make_unique<EntornoPuente>(GetParam()); }
    QString origen() const { return Mmain::Valores().ConnOrigen; }
    // Counts the mask lines that meet cond, or the whole table when none is given. cond goes into
    // the statement as text, while the values for its ? marks travel in p.
    int cuenta(const QString &cond = QStringLiteral("1 = 1"), const ModSQL::Parametros &p = {}) const
    {
        return e->uno(origen(), QStringLiteral("SELECT COUNT(*) FROM mascarasinmobiliario WHERE ") + cond, p).toInt();
    }
    ClsMascaraInmob mascara(qint16 emp, const QString &ref) const
    {
        ClsMascaraInmob m;
        m.Empresa = emp;
        m.Referencia = ref;
        return m;
    }
    void graba(ClsMascaraInmob m, qint16 linea, const QString &cuentas) const
    {
        m.Linea = linea;
        m.Cuentas = cuentas;
        m.GrabarMascara();
    }
    std::unique_ptr<EntornoPuente> e;
};

// Dropping the table makes the first RevisaTabla create it; the second call must find the defaults
// in place and leave the count at 42.
TEST_P(MascaraInmob, RevisaTablaCreaLaTablaYLasMascarasPorDefectoUnaSolaVez)
{
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE mascarasinmobiliario"), origen());
    ClsMascaraInmob m;
    m.RevisaTabla();
    EXPECT_EQ(cuenta(), 42);
    EXPECT_EQ(cuenta("emp = 0 AND apli = 'C' AND ejer = 2021 AND referencia = ''"), 21);
    EXPECT_EQ(e->uno(origen(), "SELECT cuentas FROM mascarasinmobiliario WHERE apli = 'O' AND linea = 97"),
              QStringLiteral("621,623,650"));
    EXPECT_EQ(e->filas(origen(), "SELECT titulo, grupo, subgrupo, grupo1, tipo, editable FROM mascarasinmobiliario "
                                 "WHERE apli = 'C' AND linea IN (75, 90) ORDER BY linea"),
              (QList<QStringList>{{"AMORTIZACION DE INMUEBLES ACCESORIOS", "10", "0", "0", "S", "S"},
                                  {"   OTROS GASTOS FISCALMENTE DEDUCIBLES", "9", "1", "0", "T", "N"}}));
    m.RevisaTabla();
    EXPECT_EQ(cuenta(), 42);

    // Line 75 for every reference mask of a company that has it nowhere.
    const auto linea = [&](int emp, const char *apli, int ejer, const QString &ref, int l) {
        e->inserta(origen(), "mascarasinmobiliario", {{"emp", emp}, {"apli", apli}, {"ejer", ejer}, {"linea", l},
                                                      {"referencia", ref}, {"cuentas", ""}});
    };
    linea(5, "C", 2021, "R1", 10);
    linea(5, "O", 2020, "R2", 10);
    linea(5, "C", 2021, "R3", 20);   // no line 10
    linea(6, "C", 2021, "R4", 10);
    linea(6, "C", 2020, "R5", 75);   // a line 75 anywhere: none added for company 6
    m.RevisaTabla();
    EXPECT_EQ(cuenta("linea = 75 AND emp = 5"), 2);
    EXPECT_EQ(cuenta("linea = 75 AND emp = 5 AND referencia = 'R1' AND apli = 'C' AND ejer = 2021 AND grupo = 10"), 1);
    EXPECT_EQ(cuenta("linea = 75 AND emp = 5 AND referencia = 'R2' AND apli = 'O' AND ejer = 2020"), 1);
    EXPECT_EQ(cuenta("linea = 75 AND emp = 6"), 1);
    m.RevisaTabla();
    // Two default lines, those added to R1 and R2, and the one inserted for R5 make 5; the
    // repeated call adds nothing.
    EXPECT_EQ(cuenta("linea = 75"), 5);
}

TEST_P(MascaraInmob, LineaDeLaMascaraPropiaODeLaMascaraPorDefecto)
{
    ClsMascaraInmob m = mascara(5, "REF1");
    EXPECT_EQ(m.DameValorMascara("70"), QString());
    EXPECT_TRUE(m.General);   // even without any default line
    m.RevisaTabla();
    m.AnadirMascaraReferenciaEmpresa();
    EXPECT_EQ(cuenta("emp = 5 AND referencia = 'REF1' AND RTRIM(COALESCE(cuentas, '')) = ''"), 21);
    EXPECT_EQ(e->uno(origen(), "SELECT titulo FROM mascarasinmobiliario WHERE emp = 5 AND linea = 90"),
              QStringLiteral("OTROS GASTOS FISCALMENTE DEDUCIBLES"));
    graba(m, 70, "2110001");
    EXPECT_EQ(m.DameValorMascara("70"), QStringLiteral("2110001"));
    EXPECT_FALSE(m.General);
    ClsMascaraInmob otra = mascara(5, "REF2");
    EXPECT_EQ(otra.DameValorMascara("10"), QStringLiteral("66"));
    EXPECT_TRUE(otra.General);
}

TEST_P(MascaraInmob, BorradoDeMascarasYPasoEntreEjercicios)
{
    ClsMascaraInmob m = mascara(5, "REF1");
    m.AnadirMascaraReferenciaEmpresa();
    ClsMascaraInmob sin = mascara(5, "SIN");
    sin.AnadirMascaraReferenciaEmpresa();
    graba(m, 20, "622");
    m.BorrarMascaraSinCuentas();
    sin.BorrarMascaraSinCuentas();
    EXPECT_EQ(cuenta("referencia = 'REF1'"), 21);   // one line with accounts keeps it
    EXPECT_EQ(cuenta("referencia = 'SIN'"), 0);

    // The fiscal year's mask replaces the previous year's, and back.
    m.PasarMascara(true);
    EXPECT_EQ(cuenta("referencia = 'REF1' AND ejer = 2020"), 21);
    EXPECT_EQ(e->uno(origen(), "SELECT cuentas FROM mascarasinmobiliario WHERE ejer = 2020 AND linea = 20"), QStringLiteral("622"));
    // Makes 2021 differ from the copy in 2020, so that reading 622 afterwards shows the line was
    // overwritten. With true the lines go from 2021 to 2020, with false from 2020 to 2021.
    graba(m, 20, "629");
    m.PasarMascara(false);
    EXPECT_EQ(e->uno(origen(), "SELECT cuentas FROM mascarasinmobiliario WHERE ejer = 2021 AND linea = 20"), QStringLiteral("622"));
    EXPECT_EQ(cuenta("referencia = 'REF1' AND ejer = 2021"), 21);
    // A source year without lines leaves the target empty.
    ClsMascaraInmob nueva = mascara(5, "NUEVA");
    // Its 21 lines exist only in 2021, so taking over the empty 2020 deletes them: the target is
    // cleared even when there is nothing to copy.
    nueva.AnadirMascaraReferenciaEmpresa();
    nueva.PasarMascara(false);
    EXPECT_EQ(cuenta("referencia = 'NUEVA'"), 0);

    // The deletion goes by RefAccesorio, not by Referencia, and reaches only 2021: REF1 keeps its
    // 21 lines of 2020.
    m.RefAccesorio = QStringLiteral("REF1");
    m.Referencia = QStringLiteral("OTRA");
    m.BorrarMascaraReferenciaAccesorios();
    EXPECT_EQ(cuenta("referencia = 'REF1' AND ejer = 2021"), 0);
    EXPECT_EQ(cuenta("referencia = 'REF1' AND ejer = 2020"), 21);
}

TEST_P(MascaraInmob, CopiaALosEjerciciosSiguientesQueGuardaLaContabilidad)
{
    ClsMascaraInmob m = mascara(5, "REF1");
    m.AnadirMascaraReferenciaEmpresa();
    graba(m, 20, "622");
    m.CreaMascarasEjerciciosSiguientes();
    EXPECT_EQ(cuenta("ejer > 2021"), 0);   // no later year kept
    // The rows of ejerconta tell which years the company keeps; of these, only 2022 and 2023 come
    // after 2021 and receive a copy, accounts included.
    for (int y : {2020, 2021, 2022, 2023})
        e->inserta(origen(), "ejerconta", {{"emp", 5}, {"ejer", y}});
    m.CreaMascarasEjerciciosSiguientes();
    EXPECT_EQ(cuenta("ejer = 2022 AND referencia = 'REF1'"), 21);
    EXPECT_EQ(cuenta("ejer = 2023 AND referencia = 'REF1' AND linea = 20 AND cuentas = '622'"), 1);
    // A later year with accounts stops it.
    m.CreaMascarasEjerciciosSiguientes();
    EXPECT_EQ(cuenta("ejer = 2022"), 21);
}

// The journal of company 5 with the expenses of two properties.
void diarioInmuebles(EntornoPuente &e)
{
    const QString conn = e.empresa(5);
    int n = 0;
    // Each call writes a separate entry with one debit line. amor names the asset a depreciation
    // line belongs to and stays null for the other expenses.
    const auto gasto = [&](const char *cuenta, double debe, const QVariant &amor = nulo(), int ejer = 2021) {
        e.inserta(conn, "diario", {{"ejer", ejer}, {"dia_asien", ++n}, {"dia_lin", 1}, {"dia_cuent", cuenta},
                                   {"dia_debe", debe}, {"dia_cod_amor", amor}});
    };
    gasto("66200000", 100);
    gasto("62200000", 50);
    gasto("63100000", 40);
    gasto("62700000", 8);
    gasto("64000000", 10);
    gasto("64100000", 5);
    gasto("62500000", 20);
    gasto("68100000", 300, "2110001");   // the principal asset
    gasto("68100000", 100, "2110002");   // another building asset
    gasto("68200000", 12, "2160001");
    gasto("62810000", 7);
    gasto("62900000", 3);
    gasto("62000000", 11);
    gasto("91000000", 500);
    // Same account as the first expense but in 2020: without the filter by year, C10 would be 1099
    // instead of 100.
    gasto("66200000", 999, nulo(), 2020);
    // Both assets have a date, so FecAmoCtaPrin has to pick that of the principal one, 2110001.
    for (const auto &a : QList<QPair<const char *, QDate>>{{"2110001", QDate(2015, 6, 1)}, {"2110002", QDate(2018, 1, 1)}})
        e.inserta(conn, "amortiza", {{"amo_cta", a.first}, {"amo_cla", 2}, {"amo_fec", a.second}});
    // ctarefprin ties the property to its principal asset. The quote in REF'1 would break a
    // statement that pasted the reference in unescaped.
    e.inserta(e.cat("zavoruzadi"), "refcatdateco", {{"ejer", 2021}, {"ref", "REF'1"}, {"nif", "12345678Z"}, {"ctarefprin", "2110001"}});
}

// Turns the row opened by AbreImportes into a map from column name to amount. Upper-case names and
// two decimals keep the comparison independent of how an engine spells the columns and of binary
// fractions; no row gives an empty map.
QMap<QString, double> importes(const ClsMascaraInmob &m)
{
    Recordset rs;
    m.AbreImportes(rs);
    QMap<QString, double> r;
    if (!rs.Eof())
        for (int i = 0; i < rs.numCampos(); ++i)
            r[rs.nombreCampo(i).toUpper()] = QvaRCom::Redondea(rs.campo(i).aNumero(), 2);
    return r;
}

TEST_P(MascaraInmob, GastosDeUnInmuebleConSuMascaraYConLaMascaraPorDefecto)
{
    diarioInmuebles(*e);
    ClsMascaraInmob m = mascara(5, "REF'1");
    m.RevisaTabla();
    m.AnadirMascaraReferenciaEmpresa();
    const QList<QPair<int, const char *>> cuentas{
        {10, "66"}, {20, "622"}, {30, "631"}, {51, "627"}, {54, "640,641"}, {60, "625"}, {70, "211"}, {80, "216"},
        {90, "9"}, {92, "6281"}, {96, "629"}, {97, "620,0,abc"}};
    for (const auto &c : cuentas)
        graba(m, qint16(c.first), QLatin1String(c.second));

    m.MascaraReferencia();
    EXPECT_FALSE(m.General);
    EXPECT_TRUE(m.CamposSql.isEmpty());
    EXPECT_EQ(m.FecAmoCtaPrin, QDate(2015, 6, 1));
    // Worked out by hand: the totals 50, 91 and 90 are the sums of their lines,
    // whatever their own lists hold; the principal asset's depreciation apart.
    const QMap<QString, double> propio{
        {"C10", 100}, {"C20", 50}, {"C30", 40}, {"C40", 0}, {"C50", 23}, {"C51", 8}, {"C52", 0}, {"C53", 0}, {"C54", 15},
        {"C60", 20}, {"C70", 100}, {"C70A", 300}, {"C80", 12}, {"C90", 21}, {"C91", 10}, {"C92", 7}, {"C93", 0},
        {"C94", 0}, {"C95", 0}, {"C96", 3}, {"C97", 11}};
    // The sums build on each other: C50 = 8 + 15 = 23, C91 = 7 + 3 = 10 and C90 = C91 + 11 = 21.
    EXPECT_EQ(importes(m), propio);
    EXPECT_EQ(e->uno(origen(), "SELECT COUNT(*) FROM beneficiosinmo WHERE usu = 'PUESTO1' AND emp = 5 AND referencia = ?",
                     {"REF'1"}),
              QStringLiteral("21"));   // line 70 twice, line 75 without amounts

    // Another workstation computes a property without a mask of its own meanwhile.
    Mmain::Valores().EquipoSql = QStringLiteral("PUESTO2");
    // From here on EquipoSql is PUESTO2, yet m must still find the rows it stored as PUESTO1: it
    // has to read by the workstation it computed under, not by the current value.
    ClsMascaraInmob otra = mascara(5, "REF2");
    otra.MascaraReferencia();
    EXPECT_TRUE(otra.General);
    EXPECT_TRUE(QvaRCom::EsFechaCero(otra.FecAmoCtaPrin));
    const QMap<QString, double> defecto{
        {"C10", 100}, {"C20", 50}, {"C30", 40}, {"C40", 0}, {"C50", 15}, {"C51", 0}, {"C52", 0}, {"C53", 0}, {"C54", 15},
        {"C60", 20}, {"C80", 0}, {"C90", 29}, {"C91", 10}, {"C92", 0}, {"C93", 0}, {"C94", 0}, {"C95", 0},
        {"C96", 10}, {"C97", 19}};
    EXPECT_EQ(importes(otra), defecto);
    // Amounts worked out from the default mask are stored under that mask's key, company 0 and an
    // empty reference, not under 5 and REF2.
    EXPECT_EQ(e->uno(origen(), "SELECT COUNT(*) FROM beneficiosinmo WHERE usu = 'PUESTO2' AND (emp <> 0 OR referencia <> '')"),
              QStringLiteral("0"));
    // Each reads back only its own amounts.
    EXPECT_EQ(importes(m), propio);
    EXPECT_EQ(e->guion.errores(), 0);
}

TEST_P(MascaraInmob, ConLaTablaAntiguaLaListaDeSumasSobreElDiario)
{
    diarioInmuebles(*e);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE mascarasinmobiliario"), origen());
    // Holds only the key, title and accounts columns, without grupo, tipo and the rest.
    // RevisaTabla is not called, so the table stays as built, and MascaraReferencia answers with a
    // list of sums in CamposSql.
    EsquemaHermanos::Tabla antigua{QStringLiteral("zavoruzadi"), QStringLiteral("mascarasinmobiliario"), QString(),
                                   {{"emp", "INTEGER"}, {"apli", "VARCHAR(1)"}, {"ejer", "INTEGER"}, {"linea", "INTEGER"},
                                    {"referencia", "VARCHAR(25)"}, {"titulo", "VARCHAR(150)"}, {"cuentas", "VARCHAR(1500)"}},
                                   {}};
    EsquemaHermanos::CreaTabla(origen(), antigua);
    for (const auto &l : QList<QPair<int, const char *>>{{10, "66"}, {20, "62,629"}, {30, ""}, {70, "2110001,2110002"}})
        e->inserta(origen(), "mascarasinmobiliario", {{"emp", 0}, {"apli", "C"}, {"ejer", 2021}, {"linea", l.first},
                                                      {"referencia", ""}, {"cuentas", l.second}});
    ClsMascaraInmob m = mascara(5, "REF2");
    m.MascaraReferencia();
    EXPECT_TRUE(m.General);
    EXPECT_TRUE(m.Consulta.isEmpty());
    EXPECT_EQ(m.CamposSql, QStringLiteral(
                               "Sum(CASE WHEN SUBSTR(dia_cuent, 1, 2) IN (?) THEN dia_debe ELSE 0 END) as C10,"
                               "Sum(CASE WHEN SUBSTR(dia_cuent, 1, 2) IN (?) OR SUBSTR(dia_cuent, 1, 3) IN (?) THEN dia_debe ELSE 0 END) as C20,"
                               "0 as C30,"
                               "Sum(CASE WHEN SUBSTR(dia_cod_amor, 1, 7) IN (?,?) THEN dia_debe ELSE 0 END) as C70"));
    // One value per ? in the order of the text. Within a line the codes are grouped by length,
    // shorter first, so 62 goes before 629.
    EXPECT_EQ(m.ParametrosCamposSql, (ModSQL::Parametros{"66", "62", "629", "2110001", "2110002"}));
    // C20 is 99: account 62900000 matches both 62 and 629 but counts once, because both conditions
    // stand in one CASE. C70 keeps 300 + 100 together, without setting the principal asset apart.
    EXPECT_EQ(importes(m), (QMap<QString, double>{{"C10", 100}, {"C20", 1 + 50 + 8 + 20 + 7 + 3 + 11 - 1}, {"C30", 0}, {"C70", 400}}));

    // A reference's own mask compares whole codes.
    e->inserta(origen(), "mascarasinmobiliario", {{"emp", 5}, {"apli", "C"}, {"ejer", 2021}, {"linea", 20},
                                                  {"referencia", "REF3"}, {"cuentas", "62200000,629"}});
    ClsMascaraInmob propia = mascara(5, "REF3");
    propia.MascaraReferencia();
    EXPECT_FALSE(propia.General);
    EXPECT_EQ(propia.CamposSql, QStringLiteral("Sum(CASE WHEN dia_cuent IN (?) OR dia_cuent IN (?) THEN dia_debe ELSE 0 END) as C20"));
    // 62200000 equals an account and gives 50, while 629 equals none, so the 3 of 62900000 stays
    // out.
    EXPECT_EQ(importes(propia), (QMap<QString, double>{{"C20", 50}}));
}

INSTANTIATE_TEST_SUITE_P(Motores, MascaraInmob, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
