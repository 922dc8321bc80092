// The Basque 111 generation on both engines: a payroll company with employees
// under keys A, E, C, K, H, G, J and N and arrears, boxes worked out by hand from
// the key -> line tables; the second quarter less the stored first one (not the
// months of that quarter, nor the hand-filled lines), recipients over April to
// June; the inclusion options; locks, the regeneration question and its scope.

#include "models/m111pv/entorno111pv.h"
#include "models/m111pv/genera111pv.h"
#include "common/ficheros_ejecucion.h"
#include "models/comun/borrado.h"
#include "support/barrido_prueba.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"

#include "data/conexion.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class Genera111PV : public Entorno111PV {
protected:
    // Statements the data layer would split, run as one on the connection.
    void crudo(const QString &conn, const QString &sql)
    {
        QSqlQuery q(Conexiones::abre(conn));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Companies 5, 6 and 7, each with an employee of key A paid in April and an arrear not declared.
    void tresEmpresas()
    {
        empieza(QStringLiteral("N"), QStringLiteral("G"));
        for (const int e : {5, 6, 7}) {
            empresaPV(e);
            const QString cod = QStringLiteral("00%10001").arg(e);
            empleado(cod, QStringLiteral("A"));
            acumulado(cod, 4, {{"apebirpf", 100}, {"apecirpf", 10}});
            atraso(cod, QStringLiteral("A"), 0, {{"atr_birpf", 40}, {"atr_cirpf", 4}});
        }
    }
    // Company 7 (prefix "007").
    void plantilla()
    {
        empresaPV(7);
        const struct { const char *cod, *clave; } empleados[] = {
            {"0070001", "A"}, {"0070002", "E"}, {"0070003", "C"}, {"0070004", "K"}, {"0070005", "H"},
            {"0070006", "G"}, {"0070007", "J"}, {"0070008", "N"}, {"0070009", "S"}};
        for (const auto &e : empleados)
            empleado(QString::fromLatin1(e.cod), QString::fromLatin1(e.clave));
        acumulado(QStringLiteral("0070001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}, {"apedieta", 40},
                                                 {"apeexenta1", 60}, {"apeexenta", 10}});
        acumulado(QStringLiteral("0070001"), 5, {{"apebirpf", 2000}, {"apecirpf", 300}, {"apebirpfe", 100},
                                                 {"apecirpfe", 20}, {"apedevext", 25}});
        acumulado(QStringLiteral("0070001"), 7, {{"apebirpf", 9999}, {"apecirpf", 999}});   // after June
        acumulado(QStringLiteral("0070002"), 4, {{"apebirpf", 500}, {"apecirpf", 100}, {"apedieta", 20}, {"apedevext", 30},
                                                 {"apebirpfe", 10}, {"apecirpfe", 2}});
        acumulado(QStringLiteral("0070003"), 5, {{"apebirpf", 800}, {"apecirpf", 40}, {"apebirpfe", 50}, {"apecirpfe", 5}});
        acumulado(QStringLiteral("0070004"), 6, {{"apebirpf", 300}, {"apecirpf", 57}, {"apebirpfe", 40}, {"apecirpfe", 7.6}});
        acumulado(QStringLiteral("0070005"), 4, {{"apebirpf", 200}, {"apecirpf", 4}, {"apedieta", 10}, {"apeexenta1", 5},
                                                 {"apeexenta", -50}});
        acumulado(QStringLiteral("0070006"), 5, {{"apebirpf", 600}, {"apecirpf", 90}, {"apeexenta1", 15}});
        acumulado(QStringLiteral("0070007"), 6, {{"apebirpf", 900}, {"apecirpf", 216}, {"apebirpfe", 90}, {"apecirpfe", 21.6}});
        acumulado(QStringLiteral("0070008"), 4, {{"apebirpf", 700}, {"apecirpf", 70}, {"apedieta", 5}, {"apebirpfe", 20},
                                                 {"apecirpfe", 3}});
        acumulado(QStringLiteral("0070009"), 4, {{"apebirpf", 333}, {"apecirpf", 33}});
        atraso(QStringLiteral("0070001"), QStringLiteral("A"), 0, {{"atr_birpf", 100}, {"atr_cirpf", 15}, {"atr_diet", 2},
                                                                  {"atr_indem", 3}, {"atr_bespe", 4}, {"atr_cespe", 1}});
        atraso(QStringLiteral("0070008"), QStringLiteral("N"), 0, {{"atr_birpf", 50}, {"atr_cirpf", 5}, {"atr_diet", 1},
                                                                  {"atr_indem", 1}});
        atraso(QStringLiteral("0070002"), QStringLiteral("E"), 1, {{"atr_birpf", 40}, {"atr_cirpf", 6}});
        // A line without a withholding: its sum is Null.
        atraso(QStringLiteral("0070003"), QStringLiteral("C"), 0, {{"atr_birpf", 30}, {"atr_cirpf", QVariant()}});
    }
};

TEST_P(Genera111PV, SegundoTrimestreMenosElPrimeroConTodasLasClaves)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    plantilla();
    // The first quarter stored with a hand-filled line 3; the monthly returns of
    // the same months are the same money and are not taken off again.
    guardadoPV(7, 1, QStringLiteral("T"), {{1, 1}, {12, 1100}, {23, 150}, {14, 77}, {25, 7}});
    guardadoPV(7, 1, QStringLiteral("M"), {{12, 500}, {23, 50}});
    Guion g;
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(1, 999, 2, QStringLiteral("T"))));
    EXPECT_EQ(g.errores(), 0);
    // January to June, option "S" (empty):
    //  A: 12 = 3000 + 40 + (60 + 10) + 25 + arrears (100 + 2 + 3); 23 = 450 + 15; kind 20 += 100 + 4, 31 += 20 + 1
    //  N: 12 += 700 + arrears (50 + 1 + 1); 23 += 70 + 5; kind 20 += 20, 31 += 3
    //  E: 13 = 500 + 20 + 30 + arrears 40; 24 = 100 + 6; kind 20 += 10, 31 += 2
    //  C: 16 = 800 + arrears 30; 27 = 40 (+ a Null sum); kind not counted
    //  K: 21 = 300; 32 = 57; kind 20 += 40, 31 += 7.6
    //  H: 19 = 200 + 10 (Indem1 -50: no exempt amounts); 30 = 4
    //  G: 51 = 600 + 15; 52 = 90.   J: 22 = 900; 33 = 216 (kind not counted).   S: nothing.
    //  Less the first quarter: 12 - 1100, 23 - 150; line 3 (14, 25) is not the payroll's.
    // Recipients of April to June: A, N -> 01 = 2; E 02; C 05; H 08; K 10; J 11; G 50;
    // in kind A, N, E, K -> 09 = 4.
    const QMap<int, double> esperado{
        {1, 2},     {2, 1},     {5, 1},     {8, 1},    {9, 4},    {10, 1},   {11, 1},  {50, 1},
        {12, 2892}, {13, 590},  {16, 830},  {19, 210}, {20, 174}, {21, 300}, {22, 900}, {51, 615},
        {23, 390},  {24, 106},  {27, 40},   {30, 4},   {31, 33.6}, {32, 57}, {33, 216}, {52, 90},
        {34, 12},   {35, 6511}, {36, 936.6}, {39, 936.6}};
    EXPECT_EQ(cajasPV(7, 2, QStringLiteral("T")), esperado);
    EXPECT_TRUE(ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp FROM mod111pv WHERE emp = 7 AND per = 2 AND mensu = 'T' AND fecper = ? AND list = 'G' "
                       "AND cif = 'B00000007' AND ndir = 1"),
        {QDate(2021, 6, 30)}, modelos()));
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '111PV' AND emp = 7 AND per = 2"), {}),
              QStringLiteral("S"));
    // The undeclared arrears carry the period; the declared one keeps its own.
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'A'"), {}, nomina()), QStringLiteral("2"));
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'E'"), {}, nomina()), QStringLiteral("1"));
    EXPECT_TRUE(g.progresos.contains(QStringLiteral("Generando 111 País Vasco - Empresa: 7")));
}

// Arrears stay in the quarter they were paid in: 3,000.00 / 450.00 of salaries each
// quarter, 300.00 / 45.00 of arrears paid in the first, 600.00 / 90.00 in the second;
// the first quarter regenerated holds 3,300.00 / 495.00 (lines 12 and 23), the second,
// 6,900.00 - 3,300.00, 3,600.00 / 540.00.
TEST_P(Genera111PV, LosAtrasosSeQuedanEnElTrimestreEnQueSePagaron)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(9);
    empleado(QStringLiteral("0090001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0090001"), 2, {{"apebirpf", 3000}, {"apecirpf", 450}});
    acumulado(QStringLiteral("0090001"), 5, {{"apebirpf", 3000}, {"apecirpf", 450}});
    atraso(QStringLiteral("0090001"), QStringLiteral("A"), 0, {{"atr_birpf", 300}, {"atr_cirpf", 45}});
    const auto trimestre = [&](int per) {
        const QMap<int, double> c = cajasPV(9, per, QStringLiteral("T"));
        return std::pair{c.value(12), c.value(23)};
    };
    Guion g;
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(9, 9, 1, QStringLiteral("T"))));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    atraso(QStringLiteral("0090001"), QStringLiteral("A"), 0, {{"atr_birpf", 600}, {"atr_cirpf", 90}});
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(9, 9, 2, QStringLiteral("T"))));
    EXPECT_EQ(trimestre(2), (std::pair{3600.0, 540.0}));
    // The first quarter again ("Sí": the later returns go with it), then the second.
    g.responde(1);
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(9, 9, 1, QStringLiteral("T"))));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(9, 9, 2, QStringLiteral("T"))));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    EXPECT_EQ(trimestre(2), (std::pair{3600.0, 540.0}));
}

TEST_P(Genera111PV, MayoMensualRestaElPrimerTrimestreYAbrilUnaVez)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(9, QString(), QStringLiteral("M"));
    empleado(QStringLiteral("0090001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0090001"), 1, {{"apebirpf", 1000}, {"apecirpf", 100}});
    acumulado(QStringLiteral("0090001"), 4, {{"apebirpf", 400}, {"apecirpf", 40}});
    acumulado(QStringLiteral("0090001"), 5, {{"apebirpf", 500}, {"apecirpf", 50}});
    // The first quarter filed quarterly, and also its three months (the same money);
    // then April monthly.
    guardadoPV(9, 1, QStringLiteral("T"), {{12, 1000}, {23, 100}});
    for (int m = 1; m <= 3; ++m)
        guardadoPV(9, m, QStringLiteral("M"), {{12, m == 1 ? 1000 : 0}, {23, m == 1 ? 100 : 0}});
    guardadoPV(9, 4, QStringLiteral("M"), {{12, 400}, {23, 40}});
    Guion g;
    Gen111PV::Gen_111PV(peticionPV(9, 9, 5, QStringLiteral("M")));
    // January to May 1900 / 190, less January to March once (1000 / 100) and April (400 / 40);
    // May's recipient.
    EXPECT_EQ(cajasPV(9, 5, QStringLiteral("M")),
              (QMap<int, double>{{1, 1}, {12, 500}, {23, 50}, {34, 1}, {35, 500}, {36, 50}, {39, 50}}));
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod111pv WHERE emp = 9 AND per = 5 AND fecper = ?"),
                                       {QDate(2021, 5, 31)}, modelos()));
}

// Earlier returns that declared more than the year to date now gives: the box is
// kept negative and named in the incident file.
TEST_P(Genera111PV, CasillaNegativaAlFicheroDeIncidencias)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(9, QString(), QStringLiteral("T"));
    empleado(QStringLiteral("0090001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0090001"), 2, {{"apebirpf", 800}, {"apecirpf", 80}});
    guardadoPV(9, 1, QStringLiteral("T"), {{12, 1000}, {23, 100}});
    Guion g;
    Gen111PV::Gen_111PV(peticionPV(9, 9, 2, QStringLiteral("T")));
    const QMap<int, double> c = cajasPV(9, 2, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(12), -200);
    EXPECT_DOUBLE_EQ(c.value(23), -20);
    QFile f(ComunI::FicheroIncidencias(QStringLiteral("111PV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inc = f.readAll();
    EXPECT_TRUE(inc.contains(QStringLiteral("     9       Al restar las declaraciones anteriores del ejercicio quedan negativas las "
                                            "casillas 12 (-200,00), 23 (-20,00). Revíselas.")
                                 .toLatin1()))
        << inc.toStdString();
}

// A payroll row with a Null column still counts its person.
TEST_P(Genera111PV, PerceptorConUnaColumnaNulaCuenta)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(9, QString(), QStringLiteral("T"));
    empleado(QStringLiteral("0090001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0090001"), 2, {{"apebirpf", 800}, {"apecirpf", 80}, {"apedieta", QVariant()}});
    Guion g;
    Gen111PV::Gen_111PV(peticionPV(9, 9, 1, QStringLiteral("T")));
    EXPECT_DOUBLE_EQ(cajasPV(9, 1, QStringLiteral("T")).value(1), 1);
}

TEST_P(Genera111PV, OpcionesDeInclusion)
{
    // Period 1: no subtraction. Employee A: 1000 / 100, allowances 40, exempt 60 + 10,
    // extra payment 25, in kind 100 / 20; employee N: 700 / 70, in kind 20 / 3.
    const struct { const char *opcion; double c12, c23, c20, c31, c01, c09; } casos[] = {
        {"S", 1000 + 40 + 70 + 25 + 700, 170, 120, 23, 2, 2},
        {"", 1000 + 40 + 70 + 25 + 700, 170, 120, 23, 2, 2},
        {"X", 1000 + 40 + 70 + 25 + 700, 170, 120, 23, 2, 2},
        {"T", 1000, 100, 100, 20, 1, 1},
        {"N", 1000, 100, 100, 20, 1, 1},
    };
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    int emp = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcion);
        ++emp;
        empresaPV(emp, QString::fromLatin1(c.opcion));
        const QString a = QStringLiteral("0%1").arg(emp) + QStringLiteral("0001"), n = QStringLiteral("0%1").arg(emp) + QStringLiteral("0002");
        empleado(a, QStringLiteral("A"));
        empleado(n, QStringLiteral("N"));
        acumulado(a, 1, {{"apebirpf", 1000}, {"apecirpf", 100}, {"apedieta", 40}, {"apeexenta1", 60}, {"apeexenta", 10},
                         {"apedevext", 25}, {"apebirpfe", 100}, {"apecirpfe", 20}});
        acumulado(n, 3, {{"apebirpf", 700}, {"apecirpf", 70}, {"apebirpfe", 20}, {"apecirpfe", 3}});
        Guion g;
        Gen111PV::Gen_111PV(peticionPV(emp, emp, 1, QStringLiteral("T")));
        const QMap<int, double> b = cajasPV(emp, 1, QStringLiteral("T"));
        EXPECT_DOUBLE_EQ(b.value(12), c.c12);
        EXPECT_DOUBLE_EQ(b.value(23), c.c23);
        EXPECT_DOUBLE_EQ(b.value(20), c.c20);
        EXPECT_DOUBLE_EQ(b.value(31), c.c31);
        EXPECT_DOUBLE_EQ(b.value(1), c.c01);
        EXPECT_DOUBLE_EQ(b.value(9), c.c09);
        EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '111PV' AND emp = ?"), {emp}),
                  QStringLiteral("N"));
    }
}

TEST_P(Genera111PV, BloqueadaYPreguntaSoloDeSuClaseDePeriodo)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(3);
    empresaPV(4);
    empresaPV(5, QString(), QStringLiteral("M"));
    for (int e : {3, 4, 5}) {
        empleado(QStringLiteral("00%10001").arg(e), QStringLiteral("A"));
        acumulado(QStringLiteral("00%10001").arg(e), 4, {{"apebirpf", 100}, {"apecirpf", 10}});
    }
    // 3: its quarter 2 locked. 4: a quarter 3 stored (a later period) and an April, monthly.
    guardadoPV(3, 2, QStringLiteral("T"), {{12, 1}}, QStringLiteral("S"));
    guardadoPV(4, 3, QStringLiteral("T"), {{12, 5}});
    guardadoPV(4, 4, QStringLiteral("M"), {{12, 9}});
    Guion g;
    g.responde(1);   // "&Sí" for company 4
    ASSERT_TRUE(Gen111PV::Gen_111PV(peticionPV(1, 9, 2, QStringLiteral("T"))));
    EXPECT_EQ(cajasPV(3, 2, QStringLiteral("T")).value(12), 1);   // locked: untouched
    EXPECT_TRUE(g.contiene(QStringLiteral("Trimestre cerrado. Se borrarán todos los modelos a partir de esta fecha")));
    EXPECT_EQ(cajasPV(4, 2, QStringLiteral("T")).value(12), 100);
    EXPECT_TRUE(cajasPV(4, 3, QStringLiteral("T")).isEmpty());
    // The monthly April is another kind: it stays, and as a part of the quarter
    // it is not taken off it.
    EXPECT_EQ(cajasPV(4, 4, QStringLiteral("M")).value(12), 9);
    // Company 5 files monthly: not in a quarterly run.
    EXPECT_TRUE(cajasPV(5, 2, QStringLiteral("T")).isEmpty());
    // The locked company is in the run's incident file.
    QFile f(ComunI::FicheroIncidencias(QStringLiteral("111PV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString inc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(inc.contains(QStringLiteral("La empresa esta bloqueada no se ha generado el modelo"))) << inc.toStdString();
    EXPECT_EQ(inc.count(QStringLiteral("bloqueada")), 1);
}

TEST_P(Genera111PV, SinEmpresasSoloElMensaje)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(8, QStringLiteral("B00000008"), QStringLiteral("MADRID SA"));   // a tax office outside the Basque Country
    Guion g;
    EXPECT_TRUE(Gen111PV::Gen_111PV(peticionPV(1, 99, 1, QStringLiteral("T"))));
    EXPECT_EQ(g.textos(),
              QStringList{QStringLiteral("No existen empresas que hagan el modelo 111 del País Vasco en el rango seleccionado")});
    EXPECT_TRUE(g.progresos.isEmpty());
}

// The payroll catalog loses its staff table: the gathering fails for the company,
// whose stored return stays; the failure is named in the incident file, not as a
// stop of the run.
TEST_P(Genera111PV, UnFalloNoBorraLoGuardadoYDiceDonde)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(6);
    guardadoPV(6, 2, QStringLiteral("T"), {{12, 321}});
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE personal"), {}, nomina(), false);
    Guion g;
    g.responde(1).respondeError(RespuestaErrorSql::Continuar);
    EXPECT_TRUE(Gen111PV::Gen_111PV(peticionPV(6, 6, 2, QStringLiteral("T"))));
    EXPECT_FALSE(g.contiene(QStringLiteral("Procedimiento: Gen_111PV"))) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(cajasPV(6, 2, QStringLiteral("T")).value(12), 321);
    QFile f(ComunI::FicheroIncidencias(QStringLiteral("111PV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString inc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(inc.contains(QStringLiteral("     6       Error al generar el modelo, la empresa queda como estaba")))
        << inc.toStdString();
}

// A company that fails while it is generated again (its arrears cannot be marked,
// after its old return was deleted and its new one written) is left exactly as it
// was: its return, its history and its arrears. The incident file names it and the
// run goes on with the next company.
TEST_P(Genera111PV, UnaEmpresaQueFallaQuedaComoEstabaYLaEjecucionSigue)
{
    tresEmpresas();
    for (const int e : {5, 6, 7})
        guardadoPV(e, 2, QStringLiteral("T"), {{12, 321}, {23, 32}});
    if (GetParam() == Motor::SQLite) {
        crudo(nomina(), QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON atrant WHEN NEW.atr_cod LIKE '006%' "
                                       "BEGIN SELECT RAISE(ABORT, 'no se marca'); END"));
    } else {
        crudo(nomina(), QStringLiteral("CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN "
                                       "IF NEW.atr_cod LIKE '006%' THEN RAISE EXCEPTION 'no se marca'; END IF; "
                                       "RETURN NEW; END $$ LANGUAGE plpgsql"));
        crudo(nomina(), QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON atrant FOR EACH ROW EXECUTE FUNCTION falla()"));
    }
    auto foto = [this](int e) {
        QStringList f;
        for (const QString &sql : {QStringLiteral("SELECT per, mensu, list, b111_c12, b111_c23, ingre FROM mod111pv WHERE emp = ? "
                                                  "ORDER BY per, mensu"),
                                   QStringLiteral("SELECT COUNT(*) FROM histmod WHERE emp = ?")}) {
            Recordset rs;
            ModSQL::AbreRs(rs, sql, ModSQL::Parametros{QVariant(e)}, modelos());
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList c;
                for (int i = 0; i < rs.numCampos(); ++i)
                    c << rs.campo(i).aTexto();
                f << c.join(QLatin1Char('|'));
            }
        }
        f << campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = ?"), {QStringLiteral("00%10001").arg(e)}, nomina());
        return f;
    };
    const QStringList antes = foto(6);
    Guion g;
    g.responde(ComunMod::Regeneracion::SiATodo).respondeError(RespuestaErrorSql::Continuar);
    EXPECT_TRUE(Gen111PV::Gen_111PV(peticionPV(5, 7, 2, QStringLiteral("T"))));
    EXPECT_EQ(foto(6), antes);
    EXPECT_EQ(cajasPV(6, 2, QStringLiteral("T")).value(12), 321);
    // The others: April's payroll and the arrears, each arrears line marked with the quarter.
    for (const int e : {5, 7}) {
        const QMap<int, double> c = cajasPV(e, 2, QStringLiteral("T"));
        EXPECT_EQ(c.value(12), 140) << e;
        EXPECT_EQ(c.value(23), 14) << e;
        EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = ?"), {QStringLiteral("00%10001").arg(e)},
                        nomina()),
                  QStringLiteral("2"))
            << e;
    }
    QFile f(ComunI::FicheroIncidencias(QStringLiteral("111PV")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString inc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(inc.contains(QStringLiteral("     6       Error al generar el modelo, la empresa queda como estaba")))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains(QStringLiteral("     5       Error"))) << inc.toStdString();
    EXPECT_FALSE(inc.contains(QStringLiteral("     7       Error"))) << inc.toStdString();
}

// The second quarter's run over three companies with each of its statements failing
// in turn: company 5 less its stored first quarter (boxes left negative, said once in
// the incident file), company 6 holding the second one,
// deleted and made again in its transaction; the arrears each company's run marks with
// the period are its rows too.
TEST_P(Genera111PV, BarridoDeCadaSentencia)
{
    tresEmpresas();
    BarridoFallos b(modelos(), QStringLiteral("111PV"), {5, 6, 7}, {QStringLiteral("mod111pv")});
    b.prepara = [&] {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = 0"), {}, nomina());
        guardadoPV(5, 1, QStringLiteral("T"), {{12, 10000}, {23, 1000}});
        guardadoPV(6, 2, QStringLiteral("T"), {{12, 777}, {23, 77}});
    };
    b.ejecuta = [&] { Gen111PV::Gen_111PV(peticionPV(5, 7, 2, QStringLiteral("T"))); };
    b.ficheroComoIntacta = true;
    b.filas = [&](long emp) {
        QStringList r;
        for (const int per : {1, 2}) {
            const QMap<int, double> c = cajasPV(int(emp), per, QStringLiteral("T"));
            for (auto it = c.constBegin(); it != c.constEnd(); ++it)
                r << QStringLiteral("%1:%2=%3").arg(per).arg(it.key()).arg(it.value());
        }
        r << campo(QStringLiteral("SELECT list FROM mod111pv WHERE emp = ? AND per = 2"), {qint64(emp)})
          << campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = ?"), {QStringLiteral("00%10001").arg(emp)}, nomina());
        return r.join(QLatin1Char('|'));
    };
    BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera111PV, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// On a PostgreSQL server of the test's own, stopped before the run reads its companies:
// the loss is said once, in the program's words (Cancelar), and the run asks nothing more.
class Genera111PVServidorPropio : public EnServidorPropio<Genera111PV> {};

TEST_P(Genera111PVServidorPropio, ElServidorPerdidoSeDiceUnaVez)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresaPV(9, QString(), QStringLiteral("T"));
    empleado(QStringLiteral("0090001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0090001"), 2, {{"apebirpf", 800}, {"apecirpf", 80}});
    Guion g;
    g.responde(ComunI::vbCancel);
    ASSERT_TRUE(s.para()) << s.salida_.toStdString();
    EXPECT_NO_THROW(Gen111PV::Gen_111PV(peticionPV(9, 9, 2, QStringLiteral("T"))));
    EXPECT_EQ(g.errores(), 0);
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Se ha perdido la conexión con el servidor de base de datos")))
        << g.textos().first().toStdString();
    ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
    EXPECT_TRUE(cajasPV(9, 2, QStringLiteral("T")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera111PVServidorPropio, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
