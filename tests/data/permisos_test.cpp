/*
 * Checks who may open which company, on each database engine. Permission rows live in the qvinto
 * database while the company lists live in two others, so the filter under test is a piece of SQL
 * added to a query on another connection. TieneAcceso answers for one company and shows a message
 * when it refuses; FiltroPermisos does the same for whole lists, and the two must agree. Both
 * depend on the program-wide user, application and regime, which each test sets first through
 * usuario().
 */
#include "app/mmain.h"
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/valor.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

// The program-wide values a test changes, put back afterwards.
struct ValoresGuardados {
    // The copies are taken when the object is built, so it has to exist before anything changes
    // the values.
    ValoresPrograma antes = Mmain::Valores();
    QString admin = Mmain::UsuarioAdministrador();
    ~ValoresGuardados()
    {
        Mmain::Valores() = antes;
        Mmain::EstableceUsuarioAdministrador(admin);
    }
};

// Sets the three values the permission checks read. The regime returns to G whenever the argument
// is left out, so a regime set by an earlier call does not carry over to the next.
void usuario(const QString &codigo, const QString &apli, const QString &regimen = QStringLiteral("G"))
{
    Mmain::Valores().CodUsu = codigo;
    Mmain::Valores().Apli = apli;
    Mmain::Valores().Regimen = regimen;
}

class Permisos : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        // The connections below come from this object, so it must be created first.
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        qvinto = db->conn(QStringLiteral("qvinto"));
        zav = db->conn(QStringLiteral("zavoruzadi"));
        nomina = db->conn(QStringLiteral("nomina21"));
        Mmain::Valores().ConnQvinto = qvinto;
        // The administrator's code must differ from the users given rows below, or none of them
        // would be restricted.
        Mmain::EstableceUsuarioAdministrador(QStringLiteral("000"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE permisos (emp VARCHAR(5), usu VARCHAR(10), apli VARCHAR(1), regimen VARCHAR(1), deneg INTEGER)"), qvinto);
        // User 001: payroll 007 barred in regime G, 008 only in regime A;
        // accounting 5 barred, 6 listed with deneg 0; Kex 9 barred.
        ModSQL::EjecutaSql(QStringLiteral(
            "INSERT INTO permisos VALUES ('007', '001', 'N', 'G', 0);"
            "INSERT INTO permisos VALUES ('008', '001', 'N', 'A', 1);"
            "INSERT INTO permisos VALUES ('005', '001', 'C', '', 1);"
            "INSERT INTO permisos VALUES ('006', '001', 'C', '', 0);"
            "INSERT INTO permisos VALUES ('009', '001', 'O', '', 1);"
            "INSERT INTO permisos VALUES ('004', '002', 'C', '', 1)"), qvinto);
        // Company codes are integers here but three-digit text in permisos, so a filter on this
        // column has to make 5 agree with '005'.
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE empconta (emp_cod INTEGER, apli VARCHAR(1))"), zav);
        // arg() replaces both %1 marks, so each company is entered once for C and once for O.
        for (int e = 1; e <= 9; ++e)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta VALUES (%1, 'C'); INSERT INTO empconta VALUES (%1, 'O')").arg(e), zav);
        // Payroll keeps its codes as text, in the same '005' form as permisos.
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE empresas (empcod VARCHAR(5), regimen VARCHAR(1))"), nomina);
        for (int e = 5; e <= 9; ++e)
            ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empresas VALUES ('00%1', 'G')").arg(e), nomina);
    }

    // Reads the first column as a number, so the text '005' and the integer 5 both come back as 5
    // and the lists can be compared alike.
    QList<int> codigos(const QString &sql, const QString &conn)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, 0, conn);
        QList<int> l;
        for (; !rs.Eof(); rs.MoveNext())
            l << int(rs.campo(0).aNumero());
        return l;
    }
    // The query already has a WHERE, hence the true that makes the filter start with And. ORDER BY
    // is joined on without a space of its own, so the filter must end in a way that lets it
    // follow. With negar false the list holds the barred companies instead of the allowed ones.
    QList<int> listaConta(const QString &apli, bool negar = true)
    {
        return codigos(QStringLiteral("SELECT emp_cod FROM empconta WHERE apli = '%1'").arg(apli)
                           + ComunI::FiltroPermisos(QStringLiteral("empconta.emp_cod"), true, negar)
                           + QStringLiteral("ORDER BY emp_cod"),
                       zav);
    }

    // Declared first so that it is destroyed last: the program's values go back only after db is
    // gone.
    ValoresGuardados guardados;
    std::unique_ptr<BaseDatosPrueba> db;
    QString qvinto, zav, nomina;
};

// User 000 has no permission rows, so the first check would also pass after an ordinary lookup.
// The empty filter and the missing catalog are what prove that the administrator is let through
// before any query.
TEST_P(Permisos, ElAdministradorNuncaSeRestringe)
{
    Guion g;
    usuario(QStringLiteral("000"), QStringLiteral("N"));
    EXPECT_TRUE(ComunI::TieneAcceso(QStringLiteral("007")));
    EXPECT_EQ(ComunI::FiltroPermisos(QStringLiteral("emp"), false, true), QString());
    // No query at all: it answers even without a family catalog.
    Mmain::Valores().ConnQvinto = db->connSinCrear(QStringLiteral("noexiste"));
    EXPECT_TRUE(ComunI::TieneAcceso(QStringLiteral("007")));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// Two rules apply. For N, a row with the same user, company and regime bars access, and deneg is
// not looked at: 007 is barred with deneg 0. For C and O the row bars only with deneg 1, and the
// regime plays no part.
TEST_P(Permisos, ComprobacionDeUnaEmpresaPorAplicacion)
{
    struct Caso { const char *apli; const char *regimen; const char *empresa; bool acceso; };
    const Caso casos[] = {
        {"N", "G", "007", false},   // payroll row of the current regime, whatever its deneg
        {"N", "A", "007", true},    // a row of another regime bars nothing
        {"N", "G", "008", true},
        {"N", "A", "008", false},
        {"C", "G", "005", false},   // accounting: deneg 1 bars
        {"C", "G", "5", false},     // the typed number agrees with the stored three digits
        {"C", "G", "006", true},    // deneg 0 does not
        {"O", "G", "005", true},    // another application's row
        {"O", "G", "009", false},
        {"C", "G", "004", true},    // another user's row
    };
    for (const Caso &c : casos) {
        // A new recorder for each case, so the count of one message below belongs to that case
        // alone.
        Guion g;
        usuario(QStringLiteral("001"), QString::fromLatin1(c.apli), QString::fromLatin1(c.regimen));
        const QString emp = QString::fromLatin1(c.empresa);
        EXPECT_EQ(ComunI::TieneAcceso(emp), c.acceso) << c.apli << " " << c.regimen << " " << c.empresa;
        if (c.acceso) {
            EXPECT_TRUE(g.mostrados().isEmpty());
        } else {
            ASSERT_EQ(g.mostrados().size(), 1);
            // The message repeats the code as it was passed: "5" is shown as 5, though it matched
            // the row stored as 005.
            EXPECT_EQ(g.mostrados().first().texto, QStringLiteral("No tiene acceso a la empresa: ") + emp);
            EXPECT_EQ(g.mostrados().first().codigo, 64);   // OK button, information icon
        }
    }
}

TEST_P(Permisos, ElFiltroDejaFueraLasEmpresasVetadasDeCadaAplicacion)
{
    Guion g;
    usuario(QStringLiteral("001"), QStringLiteral("C"));
    EXPECT_EQ(listaConta(QStringLiteral("C")), (QList<int>{1, 2, 3, 4, 6, 7, 8, 9}));   // 6 has deneg 0
    EXPECT_EQ(listaConta(QStringLiteral("C"), false), (QList<int>{5}));
    // Filter and single check agree for every company.
    for (int e = 1; e <= 9; ++e)
        EXPECT_EQ(ComunI::TieneAcceso(QStringLiteral("%1").arg(e, 3, 10, QLatin1Char('0'))), e != 5) << e;
    // Nine checks leave one message, from company 5: allowed companies show nothing, and neither
    // does building a filter.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No tiene acceso a la empresa: 005")});
    g.limpia();

    usuario(QStringLiteral("001"), QStringLiteral("O"));
    EXPECT_EQ(listaConta(QStringLiteral("O")), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Payroll: text codes with leading zeros, by regime.
    usuario(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("G"));
    // This query has no condition of its own, so the first flag is false and the filter brings the
    // WHERE.
    const QString sql = QStringLiteral("SELECT empcod FROM empresas")
                        + ComunI::FiltroPermisos(QStringLiteral("empcod"), false, true) + QStringLiteral("ORDER BY empcod");
    EXPECT_EQ(codigos(sql, nomina), (QList<int>{5, 6, 8, 9}));
    usuario(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("A"));
    EXPECT_EQ(codigos(QStringLiteral("SELECT empcod FROM empresas")
                          + ComunI::FiltroPermisos(QStringLiteral("empcod"), false, true) + QStringLiteral("ORDER BY empcod"),
                      nomina),
              (QList<int>{5, 6, 7, 9}));

    // A user without rows sees everything; a permission row without a company does not empty the list.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos VALUES (NULL, '003', 'C', '', 1)"), qvinto);
    usuario(QStringLiteral("003"), QStringLiteral("C"));
    // In SQL, a NOT IN whose list holds a NULL is never true. If the row without a company reached
    // the subquery, this list would have 0 entries instead of 9.
    EXPECT_EQ(listaConta(QStringLiteral("C")).size(), 9);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Permisos, UnCodigoDeUsuarioHostilNoCambiaLaConsulta)
{
    Guion g;
    // If its quote closed the literal, the OR would let in rows of other users, and the barred
    // list checked below would not be empty.
    const QString hostil = QStringLiteral("x' OR '1'='1");
    usuario(hostil, QStringLiteral("C"));
    // As text, the code matches no row: nothing is barred, nothing else is read.
    EXPECT_EQ(listaConta(QStringLiteral("C")).size(), 9);
    EXPECT_EQ(listaConta(QStringLiteral("C"), false), QList<int>{});
    EXPECT_TRUE(ComunI::TieneAcceso(QStringLiteral("005")));

    // A user whose code holds a quote is matched literally.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos VALUES ('002', 'o''k', 'C', '', 1)"), qvinto);
    // The doubled quote in the INSERT is SQL's way of writing one, so the stored code is the same
    // o'k set here.
    usuario(QStringLiteral("o'k"), QStringLiteral("C"));
    EXPECT_EQ(listaConta(QStringLiteral("C"), false), QList<int>{2});
    EXPECT_FALSE(ComunI::TieneAcceso(QStringLiteral("002")));

    // A hostile company text is a literal too.
    usuario(QStringLiteral("001"), QStringLiteral("C"));
    EXPECT_TRUE(ComunI::TieneAcceso(QStringLiteral("1' OR '1'='1")));

    // The column is program text: anything but a (qualified) identifier is refused.
    for (const char *c : {"emp; DROP TABLE permisos", "emp) OR (1=1", "", "a.b.c", "1emp", "emp --"})
        EXPECT_THROW(ComunI::FiltroPermisos(QString::fromLatin1(c), true, true), ErrorArgumento) << c;
    // One dot, for table and column, is accepted; the two in a.b.c are refused above.
    EXPECT_NO_THROW(ComunI::FiltroPermisos(QStringLiteral("mod130.emp"), true, true));
}

// The first flag chooses between WHERE and And, the second between NOT IN and IN. The table
// carries its qvinto prefix because the query runs on another connection. Payroll is narrowed by
// regime, accounting by deneg.
TEST_P(Permisos, FormasDeTextoDelFiltro)
{
    usuario(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("G"));
    const QString f = ComunI::FiltroPermisos(QStringLiteral("emp"), false, true);
    EXPECT_TRUE(f.startsWith(QStringLiteral(" WHERE "))) << f.toStdString();
    EXPECT_TRUE(f.contains(QStringLiteral("NOT IN (SELECT")));
    EXPECT_TRUE(f.contains(QStringLiteral("qvinto.permisos")));
    EXPECT_FALSE(f.contains(QStringLiteral("dbo")));
    EXPECT_TRUE(f.contains(QStringLiteral("regimen = 'G'")));
    usuario(QStringLiteral("001"), QStringLiteral("C"));
    const QString c = ComunI::FiltroPermisos(QStringLiteral("emp"), true, false);
    EXPECT_TRUE(c.startsWith(QStringLiteral(" And ")));
    // Needed beside the next check, because " IN (SELECT" is also found inside "NOT IN (SELECT".
    EXPECT_FALSE(c.contains(QStringLiteral("NOT IN")));
    EXPECT_TRUE(c.contains(QStringLiteral(" IN (SELECT")));
    EXPECT_TRUE(c.contains(QStringLiteral("deneg = 1")));
}

// A failed lookup throws instead of returning a value, so a caller cannot take it for a yes or for
// an ordinary refusal.
TEST_P(Permisos, UnaComprobacionQueFallaTomaLaRutaDeErrorYNoDaAcceso)
{
    Guion g;
    usuario(QStringLiteral("001"), QStringLiteral("N"));
    ModSQL::EjecutaSql(QStringLiteral("DROP TABLE permisos"), qvinto);
    EXPECT_THROW(ComunI::TieneAcceso(QStringLiteral("007")), ErrorSql);
    // The family's table is not there: said in the program's words, naming it.
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(g.contiene(QStringLiteral("No se encuentra la tabla qvinto.permisos")));
}

// Runs every Permisos test once for each engine in the list, with NombreMotor supplying the engine
// part of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, Permisos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
