/*
 * Exercises the ModSQL statement layer against real databases, mostly with the same tests run on
 * each engine that BaseDatosPrueba offers. A fixture makes two catalogs and a table of two rows;
 * the tests then send statements through ModSQL by connection string and read the rows back
 * through a Recordset. A Guion stands in for the user: it records the windows shown, gives the
 * prepared answers, and lets a test tell an error shown from one only thrown. Transactions,
 * savepoints, kept prepared statements and rows sent together are judged by what a later read
 * finds, often after the connections were closed. Observers and fault hooks are put in through
 * calls that return the previous one, which the tests set back before their locals go away. The
 * last tests need no engine parameter: a server that does not answer, many SQLite catalogs, and
 * the text routines.
 */
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/fallos_sentencias.h"
#include "data/limites_sql.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "support/puesto_escribiendo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test body runs once per engine, with GetParam() telling which. The expected counts all over
// these tests start from the two rows SetUp writes, emp 1 and emp 41, so another row there would
// change many of them.
class ModSqlBd : public ::testing::TestWithParam<Motor> {
protected:
    // The database object has to exist before conn() can give the connection strings, and the
    // table goes into modelos alone. The qvinto catalog starts without tables, and tests rely on
    // that: one expects qvinto.empresas to be missing, another creates its own empresas there.
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        modelos = db->conn(QStringLiteral("modelos"));
        qvinto = db->conn(QStringLiteral("qvinto"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE empresas (emp INTEGER, nombre VARCHAR(60), importe DOUBLE PRECISION, alta DATE)"), modelos);
        // Two statements travel in one text, which is accepted because no values are bound; with
        // values bound a second statement is refused. The amount -2.345 is a negative half at two
        // decimals, which the rounding test needs, and the two dates fall on either side of the
        // one the date test filters by.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas VALUES (1, 'Uno', 10.5, '2021-03-31'); "
                                          "INSERT INTO empresas VALUES (41, 'Cuarenta y uno', -2.345, '2021-12-31')"), modelos);
    }
    std::unique_ptr<BaseDatosPrueba> db;
    // These are strings that name a connection and hold nothing open: tests go on using them after
    // Conexiones::cierraTodas(), and the next statement opens what it needs.
    QString modelos, qvinto;
};

// Walks the two rows to the end and back, then checks that a recordset can be opened again and
// closed in any state. Field names are asked for in three spellings of case on purpose.
TEST_P(ModSqlBd, LeeFilasConCamposSinDistinguirMayusculas)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, nombre, importe, alta FROM empresas ORDER BY emp"), 1, modelos);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("EMP")].entero(), 1);
    EXPECT_EQ(rs[QStringLiteral("Nombre")].texto(), QStringLiteral("Uno"));
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("importe")].numero(), 10.5);
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("emp")].entero(), 41);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the last row a field read throws instead of giving an empty value, so a loop that
    // forgets to check Eof() fails loudly. The recordset is still usable afterwards: MoveFirst()
    // returns it to emp 1.
    EXPECT_THROW(rs[QStringLiteral("emp")], ErrorSql);
    rs.MoveFirst();
    EXPECT_EQ(rs[QStringLiteral("emp")].entero(), 1);
    EXPECT_THROW(rs[QStringLiteral("noexiste")], ErrorSql);

    // Opening an open recordset again closes it first.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT nombre FROM empresas WHERE emp = 41"), 0, modelos);
    EXPECT_EQ(rs.RecordCount(), 1);
    ModSQL::CierraRs(rs);
    // Closing twice, and below closing one that was never opened, must do nothing, so that callers
    // can close on every path without asking estaAbierto() first.
    ModSQL::CierraRs(rs);
    EXPECT_FALSE(rs.estaAbierto());
    Recordset nunca;
    ModSQL::CierraRs(nunca);
}

// The table is made through the connection of qvinto but filled and read through that of modelos,
// so the two-part name has to reach the other catalog for writing as well as for reading. The code
// '041' only meets emp 41 because of the CAST to INTEGER.
TEST_P(ModSqlBd, NombraLaTablaDeOtroCatalogoConDosPartes)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE permisos (emp VARCHAR(5), usu VARCHAR(3))"), qvinto);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO qvinto.permisos VALUES ('041', '001')"), modelos);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT e.nombre FROM empresas e WHERE e.emp IN "
                                      "(SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p)"), 0, modelos);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs[QStringLiteral("nombre")].texto(), QStringLiteral("Cuarenta y uno"));

    // A statement may name its own catalog too; a text that looks like a name is left alone.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT modelos.empresas.emp, 'modelos.x' AS t FROM modelos.empresas "
                                      "WHERE modelos.empresas.emp = 41"), 0, modelos);
    ASSERT_EQ(rs.RecordCount(), 1);
    // The quoted 'modelos.x' has the shape of a catalog and a table. It comes back unchanged only
    // if the handling of names skips quoted literals.
    EXPECT_EQ(rs[QStringLiteral("t")].texto(), QStringLiteral("modelos.x"));
    // An empty column argument is accepted and asks for the table alone.
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("modelos.empresas"), QString(), modelos));
}

// Follows a refused statement along its three ways out: window plus exception, exception alone
// when the last argument is false, and the end of the program when the user chooses it in the
// window.
TEST_P(ModSqlBd, SentenciaRechazadaMuestraLaVentanaYLlegaAlLlamador)
{
    Guion g;
    const QString sql = QStringLiteral("SELEC emp FROM empresas");
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, sql, 0, modelos);
        FAIL() << "no error";
    } catch (const ErrorSql &e) {
        EXPECT_LT(e.numero(), 0);
        EXPECT_FALSE(e.descripcion().isEmpty());
        // This has to be an ASSERT: last() on the next line must not be called on an empty list.
        // What the window shows and what the exception carries are then compared field by field,
        // so both must come from the same error.
        ASSERT_EQ(g.errores(), 1);
        const auto &info = g.mostrados().last().error;
        EXPECT_EQ(info.sentencia, sql);
        EXPECT_EQ(info.numero, e.numero());
        EXPECT_EQ(info.descripcion, e.descripcion());
    }

    // Without the window: no window, the caller still gets the error.
    g.limpia();
    try {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO noexiste VALUES (1)"), modelos, false);
        FAIL() << "no error";
    } catch (const ErrorSql &e) {
        EXPECT_EQ(e.numero(), ErrorSql::kObjetoDesconocido);
    }
    EXPECT_EQ(g.errores(), 0);

    // "Cerrar el programa" ends the program inside the error path.
    g.respondeError(RespuestaErrorSql::CerrarPrograma);
    // With this answer the caller gets FinPrograma and not ErrorSql, so a handler for ErrorSql
    // does not swallow the user's wish to leave.
    EXPECT_THROW(ModSQL::EjecutaSql(sql, modelos), FinPrograma);
}

// The checks answer true or false and show no window, even where the object is missing; the count
// of errors at the end covers all the calls made up to there.
TEST_P(ModSqlBd, LasComprobacionesDeExistenciaContestanFalsoSiFallan)
{
    Guion g;
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("empresas"), QStringLiteral("emp"), modelos));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("nada"), QStringLiteral("emp"), modelos));
    EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("emp, nombre"), modelos));
    // One missing column is enough for a false answer, although emp is there: the list asks for
    // all of its columns.
    EXPECT_FALSE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("emp, falta"), modelos));
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM empresas WHERE emp = 41"), modelos));
    EXPECT_FALSE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM empresas WHERE emp = 2"), modelos));
    EXPECT_TRUE(ModSQL::ExisteBaseDatos(QStringLiteral("Qvinto"), modelos));
    EXPECT_FALSE(ModSQL::ExisteBaseDatos(QStringLiteral("qvcon0001"), modelos));
    // Dropping a table that is not there counts as success, since the table is absent afterwards
    // either way. False is left for cases such as a name that is refused.
    EXPECT_TRUE(ModSQL::BorraTabla(QStringLiteral("nada"), modelos));
    EXPECT_TRUE(ModSQL::BorraTabla(QStringLiteral("empresas"), modelos));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("empresas"), QStringLiteral("emp"), modelos));
    EXPECT_EQ(g.errores(), 0);
    // A catalog that does not exist: the check fails, the answer is false.
    const QString falta = db->connSinCrear(QStringLiteral("qvkex0001"));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("diario"), QStringLiteral("dia_emp"), falta));
}

// A probe is a question, not a failure: on PostgreSQL a missing table, column or
// procedure registry is answered from the catalog, so no refused statement puts an
// error line in the server's log; the answers are the same on both engines.
TEST_P(ModSqlBd, LasComprobacionesDeExistenciaNoMandanSentenciasQueElServidorRechace)
{
    Guion g;
    QStringList rechazadas;
    // The observer sees each statement sent and whether it was refused. It captures a local list
    // by reference, so the previous observer is set back before the test ends; otherwise later
    // statements would write into a list that no longer exists.
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.rechazada)
            rechazadas << s.sql;
    });
    // The last case asks for qvinto.empresas: the table exists, but in modelos, so an answer that
    // ignored the catalog part would be wrongly true. The upper-case table name must be found on
    // both engines.
    const struct {
        const char *tabla, *columnas;
        bool existe;
    } sondas[] = {
        {"empresas", "emp", true},          {"modelos.empresas", "emp, nombre", true}, {"EMPRESAS", "Nombre", true},
        {"nada", "emp", false},             {"modelos.nada", "*", false},             {"empresas", "emp, falta", false},
        {"qvinto.empresas", "emp", false},
    };
    for (const auto &c : sondas) {
        const QString t = QString::fromLatin1(c.tabla), col = QString::fromLatin1(c.columnas);
        EXPECT_EQ(ModSQL::ExisteColumna(t, col, modelos), c.existe) << c.tabla << " " << c.columnas;
        // ExisteTabla is asked with a single column, so the two cases with a list of columns go to
        // ExisteColumna only and the other five go to both.
        if (!col.contains(QLatin1Char(','))) {
            EXPECT_EQ(ModSQL::ExisteTabla(t, col, modelos), c.existe) << c.tabla << " " << c.columnas;
        }
    }
    EXPECT_FALSE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPNADA")));
    EXPECT_EQ(RegistroProcedimientos::texto(modelos, QStringLiteral("SPNADA")), QString());
    ModSQL::ObservaSentencias(antes);
    // Only PostgreSQL is held to having no refused statement. On SQLite a probe may still be
    // answered by a refusal, as long as the result is the same and no window appears.
    if (GetParam() == Motor::PostgreSQL) {
        EXPECT_TRUE(rechazadas.isEmpty()) << rechazadas.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(g.errores(), 0);
}

// Inside a run the catalogs the user may use are read once: a known one is answered with
// no statement; one made after that read is still found, and one
// that is not there is still not.
TEST_P(ModSqlBd, EnUnaEjecucionLosCatalogosSeLeenUnaVez)
{
    Guion g;
    int sentencias = 0;
    auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &) { ++sentencias; });
    const bool pg = GetParam() == Motor::PostgreSQL;
    {
        // The catalogs are remembered for as long as this object lives, which is why the block has
        // braces of its own: the checks after it need the object gone.
        const ModSQL::CatalogosEnEjecucion ejecucion;
        EXPECT_TRUE(ModSQL::ExisteBaseDatos(QStringLiteral("qvinto"), modelos));
        // On PostgreSQL the first question reads the list with one statement, while SQLite answers
        // without sending any. The counter is then set to zero, so the next check measures the
        // second question alone.
        EXPECT_EQ(sentencias, pg ? 1 : 0);
        sentencias = 0;
        EXPECT_TRUE(ModSQL::ExisteBaseDatos(QStringLiteral("Qvinto"), modelos));
        EXPECT_EQ(sentencias, 0);
        EXPECT_FALSE(ModSQL::ExisteBaseDatos(QStringLiteral("qvcon0002"), modelos));
        db->conn(QStringLiteral("qvcon0002"));   // made meanwhile
        // The same question got false two lines above. A no is therefore not remembered the way a
        // yes is; if it were, a catalog made during the run would stay invisible until the run
        // ended.
        EXPECT_TRUE(ModSQL::ExisteBaseDatos(QStringLiteral("qvcon0002"), modelos));
        EXPECT_FALSE(ModSQL::ExisteBaseDatos(QStringLiteral("qvcon0001"), modelos));
    }
    sentencias = 0;
    EXPECT_TRUE(ModSQL::ExisteBaseDatos(QStringLiteral("qvinto"), modelos));
    // Out of the block the remembered list no longer counts, so PostgreSQL is asked again: one
    // statement, not zero.
    EXPECT_EQ(sentencias, pg ? 1 : 0);
    ModSQL::ObservaSentencias(anterior);
    EXPECT_EQ(g.errores(), 0);
}

// Covers the next free code on an empty table, under a condition, past the largest code that fits,
// and when the query itself fails.
TEST_P(ModSqlBd, SiguienteCodigo)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE codigos (cod VARCHAR(10), grupo INTEGER)"), modelos);
    // With no rows the first code is 1. The 0 puts no limit on the length, as the later call that
    // passes 2 does.
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("codigos"), QStringLiteral("cod"), QString(), 0, true), QStringLiteral("1"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO codigos VALUES ('41', 1); INSERT INTO codigos VALUES ('9', 1); INSERT INTO codigos VALUES ('99', 2)"), modelos);
    // The column is text, but the codes are compared as numbers. Among '41' and '9' the greatest
    // number is 41, which gives 42; the greatest text would be '9', which would give 10, and with
    // larger data a code already in use.
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("codigos"), QStringLiteral("cod"), QStringLiteral("grupo = 1"), 0, true), QStringLiteral("42"));
    EXPECT_TRUE(g.mostrados().isEmpty());
    // Group 2 holds 99, and the next code, 100, needs three characters where only two are allowed.
    // The answer is an empty code plus a system message, so callers must treat empty as "no code"
    // and not store it.
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("codigos"), QStringLiteral("cod"), QStringLiteral("grupo = 2"), 2, true), QString());
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().first().clase, Mostrado::Sistema);
    EXPECT_EQ(g.mostrados().first().texto, QStringLiteral("No se pueden crear códigos superiores al 99.\nTeclee el código manualmente"));
    g.limpia();
    // A failing query: the error window, then an empty code and no second message.
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("nada"), QStringLiteral("cod"), QString(), 0, true), QString());
    EXPECT_EQ(g.errores(), 1);
    // Exactly one window in all: the error window already told the user, so the message about
    // typing the code by hand must not follow it.
    EXPECT_EQ(g.mostrados().size(), 1);
}

// Names that are not identifiers never reach SQL: the checks answer false and the
// table is untouched on both engines.
TEST_P(ModSqlBd, NombresQueNoSonIdentificadoresNoLleganAlSql)
{
    Guion g;
    // The list mixes second statements, comments, subqueries, blanks, a leading digit, quotes and
    // a line break. The three-part name is refused too, while the two-part modelos.empresas is
    // accepted at the end of the test.
    const char *const nombres[] = {
        "empresas; DROP TABLE empresas", "empresas WHERE 1=1", "(SELECT 1)", "empresas--", "empresas /*",
        "emp, (SELECT 1)", "", " ", "1empresas", "modelos.empresas.emp", "empresas\nx", "\"empresas\"",
        "empresas' OR '1'='1",
    };
    for (const char *n : nombres) {
        const QString h = QString::fromUtf8(n);
        EXPECT_FALSE(ModSQL::ExisteTabla(h, QStringLiteral("emp"), modelos)) << n;
        // A blank column would be a valid question here, since ExisteTabla with no column asks for
        // the table alone. The blank names are therefore swapped for ";" so that this line always
        // sends something that must be refused.
        EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("empresas"), h.trimmed().isEmpty() ? QStringLiteral(";") : h, modelos)) << n;
        EXPECT_FALSE(ModSQL::ExisteColumna(h, QStringLiteral("emp"), modelos)) << n;
        EXPECT_FALSE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("emp, ") + h, modelos)) << n;
        EXPECT_FALSE(ModSQL::BorraTabla(h, modelos)) << n;
        EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, h, QStringLiteral("emp"), QString(), 0, true), QString()) << n;
        EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("empresas"), h, QString(), 0, true), QString()) << n;
    }
    EXPECT_EQ(g.errores(), 0);
    // SiguienteCodigo is called twice for each name, once with it as the table and once as the
    // column, and each call shows its message. With 13 names that makes 26; the checks and
    // BorraTabla refuse in silence.
    EXPECT_EQ(g.mostrados().size(), 2 * std::size(nombres));   // "Error: 5" for each refused name
    EXPECT_TRUE(g.mostrados().first().texto.startsWith(QStringLiteral("Error: 5\n")));
    // The other side of the rule: a star in a list of columns and a two-part table name are
    // legitimate and must not be caught by the filter.
    EXPECT_TRUE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("emp, *"), modelos));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("modelos.empresas"), QStringLiteral("emp"), modelos));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas"), 0, modelos);
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
}

// The caller's condition runs as part of one statement, with its values bound: a
// second statement in it, or in any statement with bound values, is refused
// before anything runs (PostgreSQL's PREPARE would otherwise run it).
TEST_P(ModSqlBd, UnaSentenciaConValoresNoLlevaOtraDetras)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE codigos (cod VARCHAR(10), grupo INTEGER)"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO codigos VALUES ('41', 1)"), modelos);
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("codigos"), QStringLiteral("cod"), QStringLiteral("grupo = ?"),
                                      ModSQL::Parametros{1}, 0, true),
              QStringLiteral("42"));
    g.respondeError(RespuestaErrorSql::Continuar);
    // This condition has no marker and no values of its own, yet it is still refused: the
    // condition is always run as part of a single statement, whatever the caller binds.
    EXPECT_EQ(ModSQL::SiguienteCodigo(modelos, QStringLiteral("codigos"), QStringLiteral("cod"),
                                      QStringLiteral("grupo = 1; DELETE FROM codigos"), 0, true),
              QString());
    EXPECT_EQ(g.errores(), 1);
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO codigos VALUES (?, 2); DELETE FROM codigos"),
                                    {QStringLiteral("7")}, modelos, false),
                 ErrorSql);
    Recordset rs;
    EXPECT_THROW(ModSQL::AbreRs(rs, QStringLiteral("SELECT cod FROM codigos WHERE grupo = ?; DELETE FROM codigos"),
                                {1}, modelos),
                 ErrorSql);
    EXPECT_EQ(g.errores(), 2);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM codigos"), 0, modelos);
    // One row shows that neither half ran. The INSERT alone would have left 2, and the INSERT
    // followed by its DELETE 0.
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);
    // A ";" inside a bound value or a quoted literal is no statement of its own.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO codigos VALUES (?, 3)"), {QStringLiteral("a;DROP t")}, modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO codigos VALUES ('b;c', ?)"), {4}, modelos);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM codigos"), 0, modelos);
    // The row from the start plus the two just written. Separators are looked for outside quotes
    // and only in the text of the statement, never in the bound values.
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 3);
}

// The most values a statement binds: PostgreSQL's 65535, all of them in one statement
// of many rows; on SQLite the linked library's limit, of which a statement of many rows
// takes 999 at most. A statement of that many values runs, each value in its row.
TEST_P(ModSqlBd, UnaSentenciaLigaTantosValoresComoElMotorAdmite)
{
    const int maximo = ModSQL::MaximoParametros(modelos);
    const int n = ModSQL::ValoresPorSentencia(modelos);
    if (GetParam() == Motor::PostgreSQL) {
        EXPECT_EQ(maximo, 65535);
        EXPECT_EQ(n, 65535);
    } else {
        EXPECT_GE(maximo, 999);
        EXPECT_EQ(n, 999);
    }
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE valores (v INTEGER)"), modelos);
    QStringList marcas;
    ModSQL::Parametros p;
    // The values are 1 to n, so count, sum and maximum together show a value that was lost,
    // repeated or cut off at the end.
    for (int i = 1; i <= n; ++i) {
        marcas << QStringLiteral("(?)");
        p << i;
    }
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO valores (v) VALUES ") + marcas.join(QLatin1Char(',')), p, modelos, false);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS c, SUM(v) AS s, MAX(v) AS m FROM valores"), 0, modelos);
    EXPECT_EQ(rs[QStringLiteral("c")].entero(), n);
    // The conversion to double comes before the multiplication on purpose: for n = 65535 the
    // product 65535 * 65536 is 4294901760, which does not fit in a 32-bit int. Halved, the
    // expected sum is 2147450880; for 999 it is 499500.
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("s")].numero(), double(n) * (n + 1) / 2);
    EXPECT_EQ(rs[QStringLiteral("m")].entero(), n);
    ModSQL::CierraRs(rs);
}

// A half goes up towards the greater number, not away from zero. For -2.345 the product is -234.5,
// plus 0.5 is -234, and the floor divided by 100 gives -2.34. The tiny amount the expression adds
// keeps a product that falls a hair short in floating point from dropping to -235.
TEST_P(ModSqlBd, LaExpresionDeRedondeoSubeLasMitades)
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, ") + ModSQL::SqlRedondeo(QStringLiteral("importe"), 2) +
                           QStringLiteral(" AS r FROM empresas ORDER BY emp"), 0, modelos);
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("r")].numero(), 10.5);
    rs.MoveNext();
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("r")].numero(), -2.34);
}

// Each text is written twice, once as a literal made by Texto() and once as a bound value, and
// must then be found twice by = and by LIKE. This shows that both ways store the same text.
TEST_P(ModSqlBd, ValoresHostilesNoCambianLoQueHaceUnaSentencia)
{
    Guion g;
    const QStringList hostiles = {
        QStringLiteral("O'Brien"), QStringLiteral("x'); DROP TABLE empresas; --"),
        QStringLiteral("a' OR '1'='1"), QStringLiteral("/* c */ -- d"), QStringLiteral("50%_off\\"),
        QStringLiteral("'; DELETE FROM empresas WHERE 'a'='a")};
    int emp = 100;
    for (const QString &h : hostiles) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (%1, %2)").arg(emp++).arg(ModSQL::Texto(h)), modelos);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (?, ?)"), {emp++, h}, modelos);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas"), 0, modelos);
    // Two rows from SetUp and two for each of the six texts make 14. Had one of them run as SQL,
    // the table would be gone or the count would differ.
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2 + 2 * hostiles.size());
    for (const QString &h : hostiles) {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE nombre = ") + ModSQL::Texto(h), 0, modelos);
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2) << h.toStdString();
        // With both flags false Like() adds no wildcard at either end, so the pattern must match
        // the whole text. That makes this check as strict as the one with = above.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE nombre LIKE ") + ModSQL::Like(h, false, false), 0, modelos);
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2) << h.toStdString();
    }
    // % and _ of a searched text are literal: "50%_off" does not match "50xxoff".
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (1, '50ab_off')"), modelos);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE nombre LIKE ") +
                           ModSQL::Like(QStringLiteral("50%_off"), false, true), 0, modelos);
    // The stored text ends in a backslash, so it is found only because the last flag leaves the
    // end of the pattern open. Were % and _ still wildcards, '50ab_off' would match as well and
    // the count would be 3.
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
    EXPECT_EQ(g.errores(), 0);
}

// A statement with its values written in reads what the bound one reads: hostile texts,
// a marker inside quoted text left alone, a date, a whole number, a number of every digit
// and a null; a value of another kind, or markers and values that differ, give nothing.
TEST_P(ModSqlBd, UnaSentenciaConSusValoresEscritosLeeLoQueLaLigada)
{
    Guion g;
    // There are five markers for the five values; the '?' in quotes is not one of them. Counting
    // it would make the number of values differ, and ConLiterales would return nothing.
    const QString sql = QStringLiteral("SELECT ? AS t, '?' AS q, CAST(? AS DATE) AS f, ? AS n, ? AS d, COALESCE(?, 'nulo') AS z");
    // The third text holds question marks itself. Once written into the statement they must not be
    // taken for further markers, or the following values would land in the wrong places.
    for (const QString &h : {QStringLiteral("O'Brien"), QStringLiteral("x'); DROP TABLE empresas; --"), QStringLiteral("¿? '?'")}) {
        const ModSQL::Parametros p{h, QDate(2021, 12, 31), qint64(4200000001), 1234.5678901234567, QVariant()};
        const std::optional<QString> literal = ModSQL::ConLiterales(sql, p);
        // An ASSERT, because the optional is dereferenced a few lines below.
        ASSERT_TRUE(literal.has_value()) << h.toStdString();
        Recordset ligada, escrita;
        ModSQL::AbreRs(ligada, sql, p, modelos);
        ModSQL::AbreRs(escrita, *literal, {}, modelos);
        for (const char *c : {"t", "q", "f", "n", "z"})
            EXPECT_EQ(escrita[QLatin1String(c)].aTexto(), ligada[QLatin1String(c)].aTexto()) << c << ' ' << h.toStdString();
        // Comparing the two forms with each other would miss a mistake they share, so these lines
        // also compare with the value expected. The decimal number is compared as a number and not
        // by its text.
        EXPECT_EQ(escrita[QStringLiteral("t")].aTexto(), h);
        EXPECT_EQ(escrita[QStringLiteral("q")].aTexto(), QStringLiteral("?"));
        EXPECT_DOUBLE_EQ(escrita[QStringLiteral("d")].numero(), 1234.5678901234567);
        EXPECT_EQ(escrita[QStringLiteral("z")].aTexto(), QStringLiteral("nulo"));
    }
    // Nothing is returned for a kind of value that has no literal form here, and for too few or
    // too many values. Callers must check the optional before they use the text.
    EXPECT_FALSE(ModSQL::ConLiterales(QStringLiteral("SELECT ?"), {QByteArray("x")}).has_value());
    EXPECT_FALSE(ModSQL::ConLiterales(QStringLiteral("SELECT ?, ?"), {1}).has_value());
    EXPECT_FALSE(ModSQL::ConLiterales(QStringLiteral("SELECT ?"), {1, 2}).has_value());
    EXPECT_EQ(g.errores(), 0);
}

// Half a surrogate pair next to the closing quote: the literal and the bound
// value both keep the statement whole (SQLite read the pair as one character).
TEST_P(ModSqlBd, MedioEmojiNoRompeLaSentencia)
{
    Guion g;
    const QString medios[] = {QStringLiteral("abc") + QChar(0xD83D), QString(QChar(0xDE00)) + QStringLiteral("x"),
                              QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("'"), QString(QChar(0xD83D))};
    int emp = 200;
    for (const QString &m : medios) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (%1, %2)").arg(emp++).arg(ModSQL::Texto(m)),
                           modelos);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (?, ?)"), {emp++, m}, modelos);
        Recordset rs;
        // The search binds the text as SinSurrogadosSueltos leaves it, not the original one.
        // Finding two rows means that the literal and the bound insert both stored that cleaned
        // form.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE nombre = ?"),
                       ModSQL::Parametros{QvaRCom::SinSurrogadosSueltos(m)}, modelos);
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE nombre LIKE ") + ModSQL::Like(m, false, false),
                       0, modelos);
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
    }
    EXPECT_EQ(g.errores(), 0);
    // The length counts whole characters and not UTF-16 units. "ab😀c" has five units but four
    // characters, so 3 keeps the emoji with both its halves and 2 ends before it; the cut can
    // never leave half a pair.
    EXPECT_EQ(QvaRCom::Corta(QStringLiteral("ab\U0001F600c"), 3), QStringLiteral("ab\U0001F600"));
    EXPECT_EQ(QvaRCom::Corta(QStringLiteral("ab\U0001F600c"), 2), QStringLiteral("ab"));
    EXPECT_EQ(QvaRCom::Corta(QStringLiteral("abc"), 10), QStringLiteral("abc"));
    EXPECT_EQ(QvaRCom::Corta(QStringLiteral("abc"), 0), QString());
}

// A NUL inside a bound text: PostgreSQL would cut the text there and SQLite keep
// it, so both refuse it before the statement runs, in a transaction too.
TEST_P(ModSqlBd, UnTextoConNulSeRechazaAntesDeEjecutarse)
{
    Guion g;
    const QString nul = QStringLiteral("GARCIA") + QChar(0) + QStringLiteral("'; DELETE FROM empresas; --");
    const QString sentencias[] = {QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (?, ?)"),
                                  QStringLiteral("UPDATE empresas SET nombre = ? WHERE emp = ?")};
    for (const QString &sql : sentencias) {
        g.limpia();
        // The two statements take their values in opposite order, so the NUL is once the second
        // value and once the first. It has to be found in either place.
        const ModSQL::Parametros p = sql.startsWith(QLatin1String("INSERT")) ? ModSQL::Parametros{7, nul}
                                                                             : ModSQL::Parametros{nul, 1};
        try {
            ModSQL::EjecutaSql(sql, p, modelos);
            FAIL() << "no error: " << sql.toStdString();
        } catch (const ErrorSql &e) {
            EXPECT_EQ(e.numero(), ErrorSql::kDatoNoValido);
            EXPECT_EQ(e.descripcion(), QStringLiteral("Un texto contiene el carácter nulo (código 0), que no se puede grabar."));
            EXPECT_EQ(e.sentencia(), sql);
        }
        EXPECT_EQ(g.errores(), 1);
    }
    {
        // The transaction is never confirmed, so the valid row 8 goes away with it at the closing
        // brace. That is why only the two starting rows are left below.
        ModSQL::Transaccion t({modelos});
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (?, ?)"), {8, QStringLiteral("Ocho")}, modelos);
        EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, nombre) VALUES (?, ?)"), {9, nul}, modelos, false),
                     ErrorSql);
    }
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, nombre FROM empresas ORDER BY emp"), 1, modelos);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("nombre")].texto(), QStringLiteral("Uno"));
}

// Year and month are extracted by expressions from Dialecto, which take the connection because the
// engines write them differently.
TEST_P(ModSqlBd, FechasYDialecto)
{
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp, alta) VALUES (?, ?)"), {7, QDate(2021, 6, 30)}, modelos);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, ") + Dialecto::anio(modelos, QStringLiteral("alta")) + QStringLiteral(" AS a, ") +
                           Dialecto::mes(modelos, QStringLiteral("alta")) + QStringLiteral(" AS m FROM empresas WHERE alta <= ") +
                           ModSQL::Fecha(QDate(2021, 6, 30)) + QStringLiteral(" ORDER BY emp"), 0, modelos);
    // The filter includes its own date: emp 1 (31 March) and emp 7 (30 June itself) come back,
    // while emp 41 (31 December) does not.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[QStringLiteral("emp")].entero(), 1);
    EXPECT_EQ(rs[QStringLiteral("m")].entero(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("a")].entero(), 2021);
    EXPECT_EQ(rs[QStringLiteral("m")].entero(), 6);
}

// Checks a read with its own time-out, and which cursor type each way of opening reports.
TEST_P(ModSqlBd, SentenciaLargaEnUnaConexionPropia)
{
    Recordset rs;
    ModSQL::AbreRsTiempo(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas"), modelos, 10);
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
    // The long read is a dynamic cursor; a plain read keeps the caller's.
    EXPECT_EQ(rs.CursorType(), ModSQL::adOpenDynamic);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM empresas"), ModSQL::adOpenForwardOnly, modelos);
    // The same recordset is opened again each time, so its cursor type has to follow the latest
    // opening and not stay at the one of the long read.
    EXPECT_EQ(rs.CursorType(), ModSQL::adOpenForwardOnly);
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM empresas"), ModSQL::adOpenKeyset, modelos);
    EXPECT_EQ(rs.CursorType(), ModSQL::adOpenKeyset);
    Guion g;
    EXPECT_THROW(ModSQL::AbreRsTiempo(rs, QStringLiteral("SELECT * FROM nada"), modelos, 10), ErrorSql);
    EXPECT_EQ(g.errores(), 1);
}

// The step of the long read: a recordset opened on a connection already open, the
// other catalogs named in two parts; a refused statement takes the error path (the
// window, then the full negative number to the caller).
TEST_P(ModSqlBd, RecordsetSobreUnaConexionAbierta)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE permisos (emp VARCHAR(5))"), qvinto);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos VALUES ('041')"), qvinto);
    // The connection belongs to this test, and no other code will close it: each Conexiones::abre
    // needs its cierraPropia, as on the last line.
    QSqlDatabase c = Conexiones::abre(modelos, 600);
    Recordset rs;
    ModSQL::AbreRsConexion(rs, QStringLiteral("SELECT e.nombre FROM empresas e INNER JOIN qvinto.permisos p "
                                              "ON CAST(p.emp AS INTEGER) = e.emp"),
                           ModSQL::adOpenDynamic, c, modelos);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs[QStringLiteral("nombre")].texto(), QStringLiteral("Cuarenta y uno"));
    Guion g;
    g.respondeError(RespuestaErrorSql::Continuar);
    try {
        ModSQL::AbreRsConexion(rs, QStringLiteral("SELECT * FROM nada"), ModSQL::adOpenDynamic, c, modelos);
        ADD_FAILURE() << "sin error";
    } catch (const ErrorSql &e) {
        EXPECT_EQ(e.numero(), ErrorSql::kObjetoDesconocido);
    }
    EXPECT_EQ(g.errores(), 1);
    // value(0) gives a default item when the list is empty, so a missing window shows up as a
    // failed comparison and not as an access out of range.
    EXPECT_EQ(g.mostrados().value(0).error.sentencia, QStringLiteral("SELECT * FROM nada"));
    // The recordset had rows of the earlier query. It is left closed after the refusal, so a
    // caller that catches the error cannot go on reading the old rows as if they were the new
    // ones.
    EXPECT_FALSE(rs.estaAbierto());   // closed before the new statement
    // The connection is still the caller's to use.
    ModSQL::AbreRsConexion(rs, QStringLiteral("SELECT COUNT(*) AS n FROM empresas"), ModSQL::adOpenDynamic, c, modelos);
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);
    EXPECT_EQ(rs.CursorType(), ModSQL::adOpenDynamic);
    // The cursor the caller gives.
    ModSQL::AbreRsConexion(rs, QStringLiteral("SELECT emp FROM empresas ORDER BY emp"), ModSQL::adOpenKeyset, c, modelos);
    EXPECT_EQ(rs.CursorType(), ModSQL::adOpenKeyset);
    rs.MoveLast();
    EXPECT_EQ(rs[QStringLiteral("emp")].entero(), 41);
    Conexiones::cierraPropia(c);
}

// A registered procedure is a text of several statements kept under a name. The values are given
// by name, and the recordset receives the rows of the SELECT at its end.
TEST_P(ModSqlBd, ElRegistroDeProcedimientosEjecutaSentenciasConParametrosConNombre)
{
    EXPECT_FALSE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPResumen")));
    // The comment line carries semicolons to check that the text is not split inside it. The
    // statements run in order: the DELETE takes emp 1 away first, so the SELECT from 0 upwards
    // finds emp 41 alone.
    RegistroProcedimientos::registra(modelos, QStringLiteral("SPResumen"),
        QStringLiteral("DELETE FROM empresas WHERE emp = :borrar;\n"
                       "-- the rows left; a comment; with semicolons\n"
                       "SELECT emp, nombre FROM empresas WHERE emp >= :desde ORDER BY emp"));
    EXPECT_TRUE(RegistroProcedimientos::existe(modelos, QStringLiteral("spresumen")));
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, modelos, QStringLiteral("SPResumen"),
                                    {{QStringLiteral("borrar"), 1}, {QStringLiteral("desde"), 0}});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs[QStringLiteral("emp")].entero(), 41);
    RegistroProcedimientos::borra(modelos, QStringLiteral("SPResumen"));
    EXPECT_FALSE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPResumen")));
    Guion g;
    // Once removed, a procedure is an error to run, window included, whereas asking whether it
    // exists is only a question with a false answer.
    EXPECT_THROW(RegistroProcedimientos::ejecuta(rs, modelos, QStringLiteral("SPResumen"), {}), ErrorSql);
    EXPECT_EQ(g.errores(), 1);
}

// Reads the first field of the first row as an int, so it suits queries that always give a row,
// such as COUNT(*). It goes through the ordinary path, and inside an open transaction it therefore
// sees what that transaction has written so far.
int cuenta(const QString &sql, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, 0, conn);
    return int(rs.campo(0).numero());
}

// Writes to both catalogs in one transaction, with a refusal and a failing check in the middle,
// and expects all the accepted work to be there after confirma().
TEST_P(ModSqlBd, LaTransaccionConfirmaLosDosCatalogosYUnaSentenciaRechazadaSoloSeDeshaceAElla)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (emp INTEGER)"), qvinto);
    Guion g;
    {
        ModSQL::Transaccion t({modelos, qvinto});
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 99 WHERE emp = 1"), modelos);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {1}, qvinto);
        // A refused statement and a failing check inside: the transaction goes on.
        EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO noexiste VALUES (1)"), modelos, false), ErrorSql);
        // On PostgreSQL a refused statement normally leaves the whole transaction unusable until a
        // rollback. The inserts that follow this check would fail if the refusal before it were
        // not undone on its own.
        EXPECT_FALSE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("falta"), modelos));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {2}, qvinto);
        // A procedure with a time-out of its own reads what the transaction wrote.
        RegistroProcedimientos::registra(modelos, QStringLiteral("SPCuenta"),
                                         QStringLiteral("SELECT COUNT(*) AS n FROM empresas WHERE importe = :importe"));
        Recordset rs;
        RegistroProcedimientos::ejecuta(rs, modelos, QStringLiteral("SPCuenta"), {{QStringLiteral("importe"), 99}}, 10);
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);
        // Without this call the destructor would undo everything. The procedure registered inside
        // belongs to the transaction too, and the last check finds it after the commit.
        t.confirma();
    }
    EXPECT_EQ(g.errores(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 99"), modelos), 1);
    EXPECT_TRUE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPCuenta")));
}

// Leaves the transaction by an exception, the way a failure half way would, so that the destructor
// alone has to undo the work in both catalogs.
TEST_P(ModSqlBd, LaTransaccionSinConfirmarSeDeshaceEnteraTambienLaAnidada)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (emp INTEGER)"), qvinto);
    try {
        ModSQL::Transaccion t({modelos, qvinto});
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empresas"), modelos);
        {
            // The inner one joins the outer: its confirmation commits nothing yet.
            ModSQL::Transaccion dentro({qvinto});
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (7)"), qvinto);
            dentro.confirma();
        }
        // The deletion can be seen inside the transaction, which proves that it ran; without this
        // check, finding two rows later could also mean that nothing was ever deleted.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas"), modelos), 0);
        throw std::runtime_error("fallo a mitad");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas"), modelos), 2);
    // The inner transaction had been confirmed, and its row is gone all the same: the fate of all
    // the work is decided by the outermost one.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 0);
    // Outside any transaction again: a statement commits on its own.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (8)"), qvinto);
    // Closing every connection before counting makes sure that the row is really committed. Over
    // the same connection, a row still pending in a forgotten transaction would be counted too.
    Conexiones::cierraTodas();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 1);
}

// A transaction its owner undoes whole: a refusal the caller goes on after (under
// FalloRecuperable, a probe, a transaction that joins it) undoes only itself and the
// rest commits; any other leaves nothing committed, the statements after it refused.
TEST_P(ModSqlBd, LaTransaccionQueSeDeshaceEnteraSoloSigueTrasLosFallosRecuperables)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (emp INTEGER)"), qvinto);
    const QString falla = QStringLiteral("INSERT INTO noexiste VALUES (1)");
    Guion g;
    {
        ModSQL::Transaccion t({modelos, qvinto});
        t.deshaceEntera();
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 99 WHERE emp = 1"), modelos);
        {
            // The leniency lasts only while this object lives, so the braces around it matter: a
            // refusal after them would condemn the whole transaction.
            const ModSQL::FalloRecuperable recuperable;
            EXPECT_THROW(ModSQL::EjecutaSql(falla, modelos, false), ErrorSql);
        }
        EXPECT_FALSE(ModSQL::ExisteColumna(QStringLiteral("empresas"), QStringLiteral("falta"), modelos));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {1}, qvinto);
        {
            // This one joins the outer transaction and ends unconfirmed after its refusal. Only
            // the refused statement is lost, and the outer one can still write the second mark and
            // commit.
            ModSQL::Transaccion dentro({qvinto});
            EXPECT_THROW(ModSQL::EjecutaSql(falla, qvinto, false), ErrorSql);
        }
        EXPECT_FALSE(RegistroProcedimientos::existe(modelos, QStringLiteral("SPNinguno")));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {2}, qvinto);
        t.confirma();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 99"), modelos), 1);

    // In the first round confirma() comes right after the refusal; in the second another statement
    // is tried in between. Both paths must give the same ending.
    for (const bool sigue : {false, true}) {
        SCOPED_TRACE(sigue ? "otra sentencia tras el fallo" : "confirmada tras el fallo");
        ModSQL::Transaccion t({modelos, qvinto});
        t.deshaceEntera();
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM marcas"), qvinto);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 5"), modelos);
        QString causa;
        try {
            ModSQL::EjecutaSql(falla, modelos, false);
        } catch (const ErrorSql &e) {
            causa = e.descripcion();
        }
        ASSERT_FALSE(causa.isEmpty());
        if (sigue) {
            try {
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {3}, qvinto, false);
                ADD_FAILURE() << "la sentencia tras el fallo se ha ejecutado";
            } catch (const ErrorSql &e) {
                // The refusal repeats the description of the first failure and not a new one of
                // its own, so whoever reports it, however late, names the real cause.
                EXPECT_EQ(e.descripcion(), causa);
            }
        }
        try {
            t.confirma();
            ADD_FAILURE() << "se ha confirmado una transacción con una sentencia fallida";
        } catch (const ErrorSql &e) {
            EXPECT_EQ(e.descripcion(), causa);
        }
    }
    EXPECT_EQ(g.errores(), 0);
    Conexiones::cierraTodas();
    // The DELETE of both rounds was undone, so the two marks of the first part are still there.
    // The connections were closed just before, so nothing uncommitted can be counted.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 5"), modelos), 0);
    // The next transaction of the thread starts clean.
    {
        // The refused state belongs to the transaction that failed. Were it left behind, this
        // update or its confirmation would be refused with the old cause.
        ModSQL::Transaccion t({modelos});
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 6 WHERE emp = 41"), modelos);
        t.confirma();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 6"), modelos), 1);
}

// Savepoints inside a transaction: what ran after an abandoned one is undone on
// every connection (also one first used after it), the rest goes on and commits;
// a kept one keeps its work, also after a refused statement inside it.
TEST_P(ModSqlBd, ElPuntoDeLaTransaccionDeshaceSoloLoQueVinoDespues)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE marcas (emp INTEGER)"), qvinto);
    Guion g;
    {
        ModSQL::Transaccion t({modelos, qvinto});
        ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 1 WHERE emp = 1"), modelos);
        {
            // A point is undone when it goes out of scope unless conserva() was called, so leaving
            // by an exception abandons it too. In this transaction qvinto is first written after
            // the point is set, the case in which its connection had no mark of its own to return
            // to.
            ModSQL::PuntoTransaccion p;
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empresas"), modelos);
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {1}, qvinto);
            {
                ModSQL::PuntoTransaccion dentro;
                ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {2}, qvinto);
                // Keeping the inner point only hands its work over to the outer one. Mark 2 is
                // counted while the outer lives and disappears with it.
                dentro.conserva();
            }
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 2);
        }
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas"), modelos), 2);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM marcas"), qvinto), 0);
        {
            ModSQL::PuntoTransaccion p;
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {3}, qvinto);
            // The refused statement must undo itself alone: mark 3 before it and the update after
            // it belong to the same point and are both found at the end.
            EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO noexiste VALUES (1)"), modelos, false), ErrorSql);
            ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = 2 WHERE emp = 41"), modelos);
            p.conserva();
        }
        {
            // Abandoned after a refused statement of its own.
            ModSQL::PuntoTransaccion p;
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {4}, qvinto);
            EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("INSERT INTO noexiste VALUES (1)"), qvinto, false), ErrorSql);
        }
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO marcas VALUES (?)"), {5}, qvinto);
        t.confirma();
    }
    EXPECT_EQ(g.errores(), 0);
    Conexiones::cierraTodas();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp FROM marcas ORDER BY emp"), 0, qvinto);
    QList<int> marcas;
    for (; !rs.Eof(); rs.MoveNext())
        marcas << int(rs.campo(0).numero());
    EXPECT_EQ(marcas, (QList<int>{3, 5}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 1 AND emp = 1"), modelos), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE importe = 2 AND emp = 41"), modelos), 1);
}

// Outside a transaction a point does nothing: each statement stands on its own.
TEST_P(ModSqlBd, ElPuntoFueraDeUnaTransaccionNoDeshaceNada)
{
    {
        ModSQL::PuntoTransaccion p;
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empresas WHERE emp = 1"), modelos);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas"), modelos), 1);
    {
        // A point left over from a transaction already ended leaves the next one alone.
        std::optional<ModSQL::PuntoTransaccion> viejo;
        {
            ModSQL::Transaccion t({modelos});
            viejo.emplace();
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empresas"), modelos);
            t.confirma();
        }
        ModSQL::Transaccion t({modelos});
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas (emp) VALUES (7)"), modelos);
        // Here the old point ends without having been kept while another transaction is open. It
        // must recognise that the transaction is not its own; otherwise the row with emp 7 would
        // be undone.
        viejo.reset();
        t.confirma();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM empresas WHERE emp = 7"), modelos), 1);
}

// Runs a query with bound values and gives its first column as whole numbers, in the order of the
// rows; no rows give an empty list. Taking the values as parameters lets callers repeat the very
// same text, which the tests of kept statements depend on.
QList<int> columnaEntera(const QString &sql, const ModSQL::Parametros &p, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn);
    QList<int> l;
    for (; !rs.Eof(); rs.MoveNext())
        l << int(rs.campo(0).numero());
    return l;
}

// A statement run again with the same text (kept prepared) gives each run's own
// rows: other values, the same text in another catalog, a column added, after a
// refusal, after a rolled-back transaction, after the connections closed, and
// with more texts than are kept.
TEST_P(ModSqlBd, LaMismaSentenciaRepetidaDaLasFilasDeCadaEjecucion)
{
    const QString porEmpresa = QStringLiteral("SELECT emp FROM empresas WHERE emp >= ? ORDER BY emp");
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE empresas (emp INTEGER)"), qvinto);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas VALUES (?)"), {500}, qvinto);
    // The first round prepares the statement and the second meets it already prepared. The text is
    // the same for modelos and qvinto, so what is kept must be told apart by catalog, or 500 would
    // show up where 1 and 41 belong.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        EXPECT_EQ(columnaEntera(porEmpresa, {0}, modelos), (QList<int>{1, 41}));
        EXPECT_EQ(columnaEntera(porEmpresa, {2}, modelos), (QList<int>{41}));
        EXPECT_EQ(columnaEntera(porEmpresa, {0}, qvinto), (QList<int>{500}));
    }
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE empresas ADD COLUMN nueva INTEGER"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET nueva = emp + ?"), {1}, modelos);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM empresas WHERE emp = ?"), ModSQL::Parametros{41}, modelos);
    ASSERT_FALSE(rs.Eof());
    // The new column appears under SELECT * with 41 + 1 = 42, so the table is read with the
    // columns it has now.
    EXPECT_EQ(rs[QStringLiteral("nueva")].entero(), 42);
    // A refused run (a key already there) and the same text again.
    ModSQL::EjecutaSql(QStringLiteral("CREATE UNIQUE INDEX empresas_emp ON empresas (emp)"), modelos);
    const QString inserta = QStringLiteral("INSERT INTO empresas (emp, alta) VALUES (?, ?)");
    ModSQL::EjecutaSql(inserta, {7, QDate(2021, 5, 1)}, modelos);
    // Key 7 is already there, so this run is refused. The next insert uses the same text and must
    // work, with nothing of the failed run or of its values left over.
    EXPECT_THROW(ModSQL::EjecutaSql(inserta, {7, QDate(2021, 5, 3)}, modelos, false), ErrorSql);
    ModSQL::EjecutaSql(inserta, {9, QDate(2021, 5, 2)}, modelos);
    EXPECT_EQ(columnaEntera(porEmpresa, {5}, modelos), (QList<int>{7, 9, 41}));
    {
        ModSQL::Transaccion t({modelos});
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM empresas WHERE emp >= ?"), {5}, modelos);
        EXPECT_EQ(columnaEntera(porEmpresa, {0}, modelos), (QList<int>{1}));
    }
    // The rollback brought back 7, 9 and 41. The same query had just answered with 1 alone inside
    // the transaction, and it must not give that answer again.
    EXPECT_EQ(columnaEntera(porEmpresa, {0}, modelos), (QList<int>{1, 7, 9, 41}));
    Conexiones::cierraTodas();
    EXPECT_EQ(columnaEntera(porEmpresa, {8}, modelos), (QList<int>{9, 41}));
    // Adding the number to the expression makes 150 different texts, enough to push earlier ones
    // out. Each result is 41 + i, so a text answered by the statement of another would show at
    // once.
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(columnaEntera(QStringLiteral("SELECT emp + %1 FROM empresas WHERE emp = ?").arg(i), {41}, modelos),
                  QList<int>{41 + i});
    }
    EXPECT_EQ(columnaEntera(porEmpresa, {40}, modelos), (QList<int>{41}));
}

// A statement kept prepared gives at each run its columns' names and types as at its
// first, with rows or without (PostgreSQL's later runs take them from what was kept).
TEST_P(ModSqlBd, UnaSentenciaGuardadaDaSusColumnasEnCadaEjecucion)
{
    const QString sql = QStringLiteral("SELECT emp AS codigo, nombre, importe FROM empresas WHERE emp >= ? ORDER BY emp");
    QStringList nombres;
    QVector<int> tipos;
    // In order: both rows, none, one row, and the first value again. The run without rows must
    // still tell the three columns, and the one after it must not inherit its emptiness.
    for (const int desde : {0, 1000, 41, 0}) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{desde}, modelos);
        ASSERT_EQ(rs.numCampos(), 3) << desde;
        QStringList n;
        QVector<int> t;
        for (int i = 0; i < rs.numCampos(); ++i) {
            n << rs.nombreCampo(i).toLower();
            t << rs.tipoCampo(i);
        }
        EXPECT_EQ(n, (QStringList{"codigo", "nombre", "importe"})) << desde;
        // The first run fixes what the later ones are compared with. The types are only compared
        // on PostgreSQL; on SQLite the names alone have to agree.
        if (nombres.isEmpty()) {
            nombres = n;
            tipos = t;
        } else if (GetParam() == Motor::PostgreSQL) {
            EXPECT_EQ(t, tipos) << desde;
        }
        if (desde == 1000) {
            EXPECT_TRUE(rs.Eof());
            continue;
        }
        ASSERT_FALSE(rs.Eof()) << desde;
        EXPECT_EQ(rs[QStringLiteral("codigo")].entero(), desde == 41 ? 41 : 1);
        EXPECT_EQ(rs[QStringLiteral("nombre")].aTexto(), desde == 41 ? QStringLiteral("Cuarenta y uno") : QStringLiteral("Uno"));
    }
}

// A statement kept prepared before its table changes reads the table as it is
// after the change: a table or an index made elsewhere or on it, a table that
// was there already, a column added, the table made again with other columns.
TEST_P(ModSqlBd, UnaSentenciaGuardadaLeeLaTablaTrasCambiarla)
{
    const QString todo = QStringLiteral("SELECT * FROM empresas WHERE emp = ?");
    const QString deOtra = QStringLiteral("SELECT * FROM otra WHERE c >= ?");
    // Gives the column names of a query, in lower case so that both engines compare alike. They
    // are read without looking at the rows, so the list is complete even when nothing matches.
    const auto columnas = [](const QString &sql, const QString &conn) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{1}, conn);
        QStringList nombres;
        for (int i = 0; i < rs.numCampos(); ++i)
            nombres << rs.nombreCampo(i).toLower();
        return nombres;
    };
    const QStringList antes{"emp", "nombre", "importe", "alta"};
    EXPECT_EQ(columnas(todo, modelos), antes);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS otra (c INTEGER)"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO otra VALUES (?)"), {5}, modelos);
    EXPECT_EQ(columnas(todo, modelos), antes);
    EXPECT_EQ(columnas(deOtra, modelos), QStringList{"c"});
    // The table already exists, so this changes nothing in spite of the extra column it names, and
    // the same goes for empresas two statements below. What was kept must go on giving the real
    // columns, not those in the text.
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS otra (c INTEGER, d INTEGER)"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("CREATE INDEX otra_c ON otra (c)"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE IF NOT EXISTS empresas (emp INTEGER)"), modelos);
    EXPECT_EQ(columnas(todo, modelos), antes);
    EXPECT_EQ(columnaEntera(deOtra, {0}, modelos), QList<int>{5});
    ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE empresas ADD COLUMN nueva INTEGER"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET nueva = emp + ?"), {1}, modelos);
    EXPECT_EQ(columnas(todo, modelos), (QStringList{"emp", "nombre", "importe", "alta", "nueva"}));
    Recordset rs;
    ModSQL::AbreRs(rs, todo, ModSQL::Parametros{1}, modelos);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs[QStringLiteral("nueva")].entero(), 2);
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE otra"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE otra (b VARCHAR(5), c INTEGER)"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO otra VALUES (?, ?)"), {QStringLiteral("x"), 7}, modelos);
    // The table was dropped and made again with b in front of c. A statement that still relied on
    // the old table would give c alone, or fail.
    EXPECT_EQ(columnas(deOtra, modelos), (QStringList{"b", "c"}));
}

// A statement kept prepared holds no lock between its runs: another connection
// can take the table for itself at once.
TEST_P(ModSqlBd, UnaSentenciaGuardadaNoRetieneLaTabla)
{
    EXPECT_EQ(columnaEntera(QStringLiteral("SELECT emp FROM empresas WHERE emp > ?"), {0}, modelos), (QList<int>{1, 41}));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empresas SET importe = ? WHERE emp = ?"), {3, 1}, modelos);
    // A separate connection is needed, because a connection's own locks never stand in its own
    // way. The read and the update before it have left two kept statements on the ordinary
    // connection.
    QSqlDatabase otra = Conexiones::abre(modelos, 1);
    {
        QSqlQuery q(otra);
        // Each engine is asked for its strictest lock. SQLite's exclusive transaction cannot start
        // while another connection still holds the file, and NOWAIT makes PostgreSQL fail at once
        // where it would otherwise wait for the lock.
        if (GetParam() == Motor::SQLite) {
            EXPECT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();
        } else {
            EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
            EXPECT_TRUE(q.exec(QStringLiteral("LOCK TABLE empresas IN ACCESS EXCLUSIVE MODE NOWAIT")))
                << q.lastError().text().toStdString();
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
    // The query lives in an inner block so that it is destroyed before its connection is closed;
    // Qt needs queries gone before their connection is taken away.
    Conexiones::cierraPropia(otra);
}

// Rows written a statement of a row's markers at a time read back as each row written
// alone with the same values: hostile and empty texts, half a surrogate pair, a null, a
// whole and a decimal number, a date and a flag.
TEST_P(ModSqlBd, LasFilasDeUnaSentenciaSeGrabanComoCadaUnaSola)
{
    const QString crea = QStringLiteral("CREATE TABLE %1 (n BIGINT, t VARCHAR(60), d DOUBLE PRECISION, f VARCHAR(10), b INTEGER)");
    ModSQL::EjecutaSql(crea.arg(QStringLiteral("solas")), modelos);
    ModSQL::EjecutaSql(crea.arg(QStringLiteral("juntas")), modelos);
    // Rows 3 and 4 differ in their text only by null against empty. The last row adds a whole
    // number above 32 bits, a lone surrogate and a small decimal.
    const QList<ModSQL::Parametros> filas = {
        {1, QStringLiteral("O'Brien"), 10.25, QDate(2021, 3, 31), true},
        {2, QStringLiteral("x'); DROP TABLE juntas; --"), -2.5, QDate(2021, 12, 1), false},
        {3, QString(), 0.0, QVariant(), QVariant()},
        {4, QStringLiteral(""), QVariant(), QStringLiteral("2T"), 1},
        {qint64(5000000000LL), QStringLiteral("Mu\u00f1oz ") + QChar(0xD83D), 1e-3, QStringLiteral("05"), 0},
    };
    const QString inserta = QStringLiteral("INSERT INTO %1 (n, t, d, f, b) VALUES (?, ?, ?, ?, ?)");
    for (const ModSQL::Parametros &p : filas)
        ModSQL::EjecutaSql(inserta.arg(QStringLiteral("solas")), p, modelos);
    EXPECT_EQ(ModSQL::EjecutaFilas(inserta.arg(QStringLiteral("juntas")), filas, modelos), int(filas.size()));
    // The text of a field may look the same for a null and for an empty value, so nulls are asked
    // for in columns of their own and compared too.
    const QString lee = QStringLiteral("SELECT n, t, d, f, b, t IS NULL AS tn, d IS NULL AS dn, f IS NULL AS fn FROM %1 ORDER BY n");
    Recordset solas, juntas;
    ModSQL::AbreRs(solas, lee.arg(QStringLiteral("solas")), 1, modelos);
    ModSQL::AbreRs(juntas, lee.arg(QStringLiteral("juntas")), 1, modelos);
    ASSERT_EQ(juntas.RecordCount(), filas.size());
    // Both recordsets move together but only solas is checked for its end. That is sound because
    // the count of juntas was asserted just above and both are ordered by n.
    for (; !solas.Eof(); solas.MoveNext(), juntas.MoveNext()) {
        for (const char *c : {"n", "t", "d", "f", "b", "tn", "dn", "fn"})
            EXPECT_EQ(juntas[QLatin1String(c)].texto(), solas[QLatin1String(c)].texto()) << c << " " << solas[QStringLiteral("n")].entero();
    }
    // The empty and the null text as a bound value writes them: '' both.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM juntas WHERE t = ''"), modelos), 2);
}

// A row refused stops the rows with the bound statement's error and leaves none of them;
// inside the caller's transaction what it wrote before stays for it to decide.
TEST_P(ModSqlBd, UnaFilaRechazadaNoDejaNingunaDeLasOtras)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE claves (n INTEGER PRIMARY KEY, t VARCHAR(10))"), modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO claves VALUES (?, ?)"), {3, QStringLiteral("antes")}, modelos);
    const QString inserta = QStringLiteral("INSERT INTO claves (n, t) VALUES (?, ?)");
    std::optional<ErrorSql> sola;
    try {
        ModSQL::EjecutaSql(inserta, {3, QStringLiteral("otra")}, modelos, false);
    } catch (const ErrorSql &e) {
        sola = e;
    }
    ASSERT_TRUE(sola);
    // In the first case the third row meets the key 3 already in the table, after two good rows
    // and before another. In the second the rows clash with each other, so the key is not there
    // until the call itself writes it.
    const QList<QList<ModSQL::Parametros>> casos = {
        {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}, {4, QStringLiteral("d")}},
        {{1, QStringLiteral("a")}, {1, QStringLiteral("b")}},
    };
    for (const QList<ModSQL::Parametros> &filas : casos) {
        try {
            ModSQL::EjecutaFilas(inserta, filas, modelos, false);
            ADD_FAILURE() << "no error";
        } catch (const ErrorSql &e) {
            EXPECT_EQ(e.numero(), sola->numero());
            // The error names the statement as the caller wrote it, with the markers of one row,
            // and not whatever was sent for all of them.
            EXPECT_EQ(e.sentencia(), inserta);
        }
        // Only the row 'antes' is left, so the good rows that came before the refused one were
        // undone as well.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM claves"), modelos), 1);
    }
    // A text with a NUL is refused before anything is written.
    EXPECT_THROW(ModSQL::EjecutaFilas(inserta, {{5, QStringLiteral("e")}, {6, QStringLiteral("f") + QChar(0)}}, modelos, false),
                 ErrorSql);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM claves"), modelos), 1);
    {
        ModSQL::Transaccion t({modelos});
        ModSQL::EjecutaFilas(inserta, {{7, QStringLiteral("g")}, {8, QStringLiteral("h")}}, modelos);
        // One row from before and two new ones. They disappear at the brace because the
        // transaction is not confirmed, so inside the caller's transaction EjecutaFilas commits
        // nothing by itself.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM claves"), modelos), 3);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM claves"), modelos), 1);
    EXPECT_EQ(g.errores(), 0);
}

// To the faults of tests and the observer the rows are one statement with every row's
// values: a fault at it writes none, a lost answer leaves none of them behind.
TEST_P(ModSqlBd, LasFilasSonUnaSentenciaParaLosFallosYElObservador)
{
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE filas (n INTEGER, t VARCHAR(10))"), modelos);
    const QString inserta = QStringLiteral("INSERT INTO filas (n, t) VALUES (?, ?)");
    const QList<ModSQL::Parametros> filas = {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}};
    QList<ModSQL::SentenciaEnviada> vistas;
    // Only statements that begin with INSERT are collected, so anything else sent around the rows
    // does not disturb the count.
    const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (s.sql.startsWith(QLatin1String("INSERT")))
            vistas << s;
    });
    EXPECT_EQ(ModSQL::EjecutaFilas(inserta, filas, modelos), 3);
    ModSQL::ObservaSentencias(antes);
    ASSERT_EQ(vistas.size(), 1);
    // The three rows arrive as a single list of six values, row after row. An observer that needs
    // the rows has to divide it by the number of markers in the statement.
    EXPECT_EQ(vistas.first().parametros,
              (ModSQL::Parametros{1, QStringLiteral("a"), 2, QStringLiteral("b"), 3, QStringLiteral("c")}));
    // The first fault depends on the engine, a lost connection on PostgreSQL and a full disk on
    // SQLite; the lost answer is tried on both.
    const ModSQL::Fallo fallos[] = {GetParam() == Motor::PostgreSQL ? ModSQL::Fallo::Conexion : ModSQL::Fallo::DiscoLleno,
                                    ModSQL::Fallo::RespuestaPerdida};
    for (const ModSQL::Fallo f : fallos) {
        int pedidas = 0;
        const ModSQL::FallosSentencias previos = ModSQL::PonFallos([&](const ModSQL::SentenciaEnviada &x) {
            if (!x.sql.startsWith(QLatin1String("INSERT")))
                return ModSQL::Fallo::Ninguno;
            ++pedidas;
            return f;
        });
        EXPECT_THROW(ModSQL::EjecutaFilas(inserta, {{4, QStringLiteral("d")}, {5, QStringLiteral("e")}}, modelos, false), ErrorSql);
        // The handler refers to pedidas and f, which last for one round only, so it is taken out
        // before the next statement. The count below would otherwise pass through it too.
        ModSQL::PonFallos(previos);
        EXPECT_EQ(pedidas, 1);
        // Still the three rows of the first call. After a lost answer the caller cannot know
        // whether the rows were written, so finding none of them means that repeating the call
        // will not double them.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM filas"), modelos), 3);
    }
}

// Another workstation writing in the catalog as the rows go (on SQLite the file is held):
// the rows wait for it and are all written, once; the other's commit goes through.
TEST_P(ModSqlBd, LasFilasEsperanAOtroPuestoQueEscribe)
{
    Guion g;
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE filas (n INTEGER, t VARCHAR(10))"), modelos);
    QList<ModSQL::Parametros> filas;
    for (int i = 1; i <= 300; ++i)
        filas << ModSQL::Parametros{i, QStringLiteral("f%1").arg(i)};
    PuestoEscribiendo otro(modelos, 700);
    ASSERT_TRUE(otro.escribiendo()) << otro.error().toStdString();
    EXPECT_EQ(ModSQL::EjecutaFilas(QStringLiteral("INSERT INTO filas (n, t) VALUES (?, ?)"), filas, modelos), 300);
    EXPECT_TRUE(otro.confirmado()) << otro.error().toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM filas"), modelos), 300);
    // As many different numbers as rows: a wait that sent some rows again after they had been
    // written would give more than 300 rows, with repeated numbers.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT n) FROM filas"), modelos), 300);
    EXPECT_EQ(g.errores(), 0);
}

// TEST_P bodies do not run without this line, which creates them for each engine that motores()
// gives and uses NombreMotor to tell them apart in the results.
INSTANTIATE_TEST_SUITE_P(Motores, ModSqlBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// Nothing is expected to listen at the port given, so every attempt to connect fails. The password
// is then searched for in each text that could reach a user or a log.
TEST(ModSqlConexion, ConexionQueNoAbreTomaLaRutaDeErrorSinLaClave)
{
    Guion g;
    g.responde(ComunI::vbCancel);   // the server does not answer: not tried again
    const QString pg = CadenaConexion::postgres(QStringLiteral("127.0.0.1"), 1, QStringLiteral("kardo"),
                                                QStringLiteral("kardo"), QStringLiteral("s3creta"), QStringLiteral("modelos"));
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT 1"), 0, pg);
        FAIL();
    } catch (const ErrorSql &e) {
        EXPECT_EQ(e.numero(), ErrorSql::kNoConecta);
        EXPECT_FALSE(e.descripcion().contains(QStringLiteral("s3creta")));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3creta")));
    }
    // A lost connection is told in an ordinary message and not in the window for SQL errors, so
    // errores() stays at 0 while one message is shown.
    ASSERT_EQ(g.errores(), 0);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados().first().texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor de base de datos 127.0.0.1:1")));
    EXPECT_FALSE(g.mostrados().first().texto.contains(QStringLiteral("s3creta")));
    // A server that does not answer is no answer of a question about the database:
    // said once more, and the question fails.
    g.limpia();
    // Two answers are prepared because each of the two questions below meets the dead server and
    // asks the user. Both throw: a false would be read as "it does not exist", and a caller might
    // then create the thing.
    g.responde(ComunI::vbCancel).responde(ComunI::vbCancel);
    EXPECT_THROW(ModSQL::ExisteBaseDatos(QStringLiteral("modelos"), pg), ErrorSql);
    EXPECT_THROW(ModSQL::ExisteTabla(QStringLiteral("t"), QStringLiteral("c"), pg), ErrorSql);
    EXPECT_EQ(g.errores(), 0);
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_TRUE(g.mostrados().at(1).texto.startsWith(QStringLiteral("Se ha perdido la conexión con el servidor de base de datos 127.0.0.1:1")));

    const QString sq = CadenaConexion::sqlite(QStringLiteral("/nonexistent/kardo"), QStringLiteral("modelos"));
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("SELECT 1"), sq, false), ErrorSql);
    EXPECT_FALSE(CadenaConexion::analiza(pg).textoSeguro().contains(QStringLiteral("s3creta")));
}

// SQLite attaches 10 files by default, so reading 14 catalogs through one connection means that
// some have to be detached to make room.
TEST(ModSqlConexion, MuchosCatalogosDesdeUnaConexionSqlite)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString main = db.conn(QStringLiteral("modelos"));
    for (int i = 1; i <= 14; ++i) {
        const QString cat = QStringLiteral("qvcon%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString c = db.conn(cat);
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE diario (n INTEGER)"), c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario VALUES (%1)").arg(i), c);
    }
    // The second round asks again for catalogs that gave up their place during the first, so they
    // must be attached anew when they are named.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 1; i <= 14; ++i) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT n FROM qvcon%1.diario").arg(i, 4, 10, QLatin1Char('0')), 0, main);
            EXPECT_EQ(rs[QStringLiteral("n")].entero(), i);
        }
}

// The same text naming a company's catalog, before the catalog exists and after it
// is made: the second run finds it (what a text names is kept, not whether it exists).
TEST(ModSqlConexion, ElCatalogoHechoDespuesSeLeeConLaMismaSentenciaSqlite)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString main = db.conn(QStringLiteral("modelos"));
    const QString sql = QStringLiteral("SELECT n FROM qvcon77.diario WHERE n > ?");
    {
        Recordset rs;
        EXPECT_THROW(ModSQL::AbreRs(rs, sql, ModSQL::Parametros{0}, main, false), ErrorSql);
    }
    const QString c = db.conn(QStringLiteral("qvcon77"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE diario (n INTEGER)"), c);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario VALUES (5)"), c);
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::Parametros{0}, main);
        ASSERT_FALSE(rs.Eof()) << vuelta;
        EXPECT_EQ(rs[QStringLiteral("n")].entero(), 5);
    }
    // A text of two statements stays refused with values bound, also the second time.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("UPDATE qvcon77.diario SET n = ?; DELETE FROM qvcon77.diario"), {1},
                                        main, false),
                     ErrorSql);
    // The row still holds 5. The UPDATE alone would have made it 1, and the DELETE would have
    // removed it.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM diario WHERE n = 5"), c), 1);
}

// A run of one transaction per company, each reading its own journal through the
// program's connection: past the engine's limit of attached files the journals of the
// earlier companies make room, also while a transaction is open.
TEST(ModSqlConexion, MuchosCatalogosEnTransaccionesSucesivasSqlite)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString main = db.conn(QStringLiteral("modelos"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE hechos (n INTEGER)"), main);
    QStringList catalogos;
    for (int i = 1; i <= 14; ++i) {
        const QString c = db.conn(QStringLiteral("qvcon%1").arg(i));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE diario (n INTEGER)"), c);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario VALUES (%1)").arg(i), c);
        catalogos << c;
    }
    // Starts from no open connections, so whatever gets attached from here on comes from the loop
    // and not from preparing the catalogs.
    Conexiones::cierraTodas();
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 1; i <= 14; ++i) {
            ModSQL::Transaccion t({main});
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO hechos VALUES (?)"), {i}, main);
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT n FROM diario"), 0, catalogos.at(i - 1));
            ASSERT_FALSE(rs.Eof()) << i;
            EXPECT_EQ(rs[QStringLiteral("n")].entero(), i);
            ModSQL::CierraRs(rs);
            // The update leaves the values as they are but still counts as a write, so the journal
            // takes part in the transaction and is not merely read.
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET n = n"), catalogos.at(i - 1));
            t.confirma();
        }
    // 14 transactions in each of two rounds make 28 rows. Fewer would mean that a transaction lost
    // its insert when a catalog was detached to make room.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM hechos"), main), 28);
}

// Plain text and value routines that need no database; the expected values are literal, so any
// change in them shows here.
TEST(ModSqlTexto, RutinasDeTexto)
{
    EXPECT_EQ(ModSQL::ComaAPunto(Valor::nulo()), QStringLiteral("0"));
    // Null and unset values become "0" so that the text built with them is still a valid number in
    // SQL.
    EXPECT_EQ(ModSQL::ComaAPunto(Valor()), QStringLiteral("0"));
    EXPECT_EQ(ModSQL::ComaAPunto(Valor(1234.5)), QStringLiteral("1234.5"));
    EXPECT_EQ(ModSQL::ComaAPunto(Valor(7)), QStringLiteral("7"));
    EXPECT_EQ(ModSQL::ComaAPunto(Valor("12,5")), QStringLiteral("12.5"));
    EXPECT_EQ(ModSQL::SqlRedondeo(QStringLiteral("c"), 2), QStringLiteral("(FLOOR((((COALESCE(c,0)) * 100 )+0.5)+0.0000001)/100) "));
    EXPECT_EQ(ModSQL::Texto(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(ModSQL::Fecha(QDate(2021, 3, 1)), QStringLiteral("'2021-03-01'"));

    const QStringList lista{QStringLiteral("Alava"), QStringLiteral("Barcelona"), QStringLiteral("burgos")};
    EXPECT_EQ(ModSQL::BuscaEnLista(lista, QStringLiteral("b"), 1, false), 1);
    EXPECT_EQ(ModSQL::BuscaEnLista(lista, QStringLiteral("BURGOS"), 99, false), 2);
    // With nothing found the last flag decides: false falls back to the first entry, 0, and true
    // reports -1. An empty list has no first entry and gives -1 even with false, so callers must
    // expect -1 in both cases.
    EXPECT_EQ(ModSQL::BuscaEnLista(lista, QStringLiteral("zz"), 2, false), 0);
    EXPECT_EQ(ModSQL::BuscaEnLista(lista, QStringLiteral("zz"), 2, true), -1);
    EXPECT_EQ(ModSQL::BuscaEnLista({}, QStringLiteral("zz"), 2, false), -1);

    // The two marks are not treated alike: "S" counts in either case, but "X" only as a capital.
    struct { Valor v; bool marcado; } marcas[] = {
        {Valor("X"), true}, {Valor("x"), false}, {Valor("S"), true}, {Valor("s"), true}, {Valor(1), true},
        {Valor(true), true}, {Valor::nulo(), false}, {Valor("N"), false}, {Valor(0), false}};
    for (const auto &m : marcas)
        EXPECT_EQ(ModSQL::EsMarcado(m.v), m.marcado) << m.v.aTexto().toStdString();
    // An unchecked box is always "N", whatever mark is passed. A checked one takes the mark given,
    // or "S" when that is empty.
    EXPECT_EQ(ModSQL::ValorCheck(false, QStringLiteral("X")), QStringLiteral("N"));
    EXPECT_EQ(ModSQL::ValorCheck(true, QStringLiteral("X")), QStringLiteral("X"));
    EXPECT_EQ(ModSQL::ValorCheck(true, QString()), QStringLiteral("S"));

    // Letters outside the English alphabet are dropped and not turned into their plain form: "ñá"
    // disappears, while the rest is put in capitals.
    EXPECT_EQ(ModSQL::SoloLetrasYDigitos(QStringLiteral("pc-Ofi ñá 1")), QStringLiteral("PCOFI1"));
    EXPECT_EQ(ModSQL::Reemplaza(QStringLiteral("a/b/c"), QLatin1Char('/'), QString()), QStringLiteral("abc"));
    // Only the first character of the replacement is used, so "_x" puts in "_" alone. An empty
    // replacement, as in the line above, removes the character.
    EXPECT_EQ(ModSQL::Reemplaza(QStringLiteral("a,b"), QLatin1Char(','), QStringLiteral("_x")), QStringLiteral("a_b"));
    EXPECT_EQ(ModSQL::QuitaSufijo(QStringLiteral("nombre."), QStringLiteral(".")), QStringLiteral("nombre"));
    // A text that consists of nothing but the suffix is left as it is, so the result does not
    // become empty.
    EXPECT_EQ(ModSQL::QuitaSufijo(QStringLiteral("ab"), QStringLiteral("ab")), QStringLiteral("ab"));
    EXPECT_EQ(ModSQL::FormatoTipoAdo(3), QStringLiteral("###,##0"));
    EXPECT_EQ(ModSQL::FormatoTipoAdo(135), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ModSQL::FormatoTipoAdo(200), QString());
    EXPECT_EQ(ModSQL::FormatoTipoAdo(5), QStringLiteral("###,##0.00"));

    // The quoted semicolon does not split, and both kinds of comment are taken out. The block
    // comment leaves one space in its place, which with the two around it makes the three in "b
    // c"; this keeps neighbouring words from running together. The empty statement after the last
    // semicolons is dropped.
    EXPECT_EQ(ModSQL::DivideSentencias(QStringLiteral("a 'x;y'; -- c;\nb /* ; */ c;;")),
              (QStringList{QStringLiteral("a 'x;y'"), QStringLiteral("b   c")}));
}

}
