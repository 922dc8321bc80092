/*
 * Checks how a connection string is written, read back, masked and used to log in, and how
 * statements reach catalogs other than their own. The two CadenaConexionTexto tests work on text
 * alone: values from kHostiles go through the builders and the parser, and then through
 * QuitaClaves. ConexionBd repeats those values as real logins, or as a folder name for SQLite, on
 * a fresh BaseDatosPrueba. The last two tests cover SQLite catalogs, first the rewriting of table
 * names as plain text and then the limit on attached files. Tests that open connections close them
 * with Conexiones::cierraTodas.
 */
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Logins and passwords that a connection string must carry exactly.
const char *const kHostiles[] = {
    "a;b", ";Password=otra", "Pwd=x;y", "it's", "dice \"hola\"", "\"\"", "''", "clave=valor", "{abc}", "}{",
    "  con blancos  ", " ", "a;b'c\"d=e{f}g h", "x)Def123", "ñandú €", "pw;word",
};

// Round trip: the builder quotes, analiza unquotes, and the value must come back character for
// character, outer blanks included.
TEST(CadenaConexionTexto, LoginYClaveSobrevivenCualquierCaracter)
{
    for (const char *h : kHostiles) {
        const QString v = QString::fromUtf8(h);
        // The same value serves as login and password, so an error in quoting the first would also
        // shift what is read for the second.
        const QString t = CadenaConexion::postgres(QStringLiteral("127.0.0.1"), 5433, QStringLiteral("kardo"), v, v,
                                                   QStringLiteral("Modelos"));
        const CadenaConexion c = CadenaConexion::analiza(t);
        EXPECT_EQ(c.usuario, v) << t.toStdString();
        EXPECT_EQ(c.clave, v) << t.toStdString();
        EXPECT_EQ(c.origen, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(c.puerto, 5433);
        EXPECT_EQ(c.baseDatos, QStringLiteral("kardo"));
        // The catalog went in as "Modelos" and is expected in lower case, unlike the login and
        // password, whose case is kept.
        EXPECT_EQ(c.catalogo, QStringLiteral("modelos"));
        // Writing the parsed fields again must give the identical text, not just an equivalent
        // one.
        EXPECT_EQ(c.texto(), t);
        // Changing the catalog rewrites the string, and the quoted password has to survive that as
        // well.
        EXPECT_EQ(CadenaConexion::analiza(ConCatalogo(t, QStringLiteral("qvinto"))).clave, v);

        // The prefix puts the leading blanks of a value in mid-path, but trailing ones still end
        // the folder name and must not be trimmed.
        const QString s = CadenaConexion::sqlite(QStringLiteral("/tmp/") + v, QStringLiteral("comun"));
        EXPECT_EQ(CadenaConexion::analiza(s).origen, QStringLiteral("/tmp/") + v) << s.toStdString();
    }
    // Values typed by hand: quoted in either kind of quote, or bare and trimmed.
    const CadenaConexion c = CadenaConexion::analiza(
        QStringLiteral("Provider=PostgreSQL; Server = h ;User ID='o''neil';Password=\"a;\"\"b\" ;Database=d"));
    // Blanks around both the key and a bare value are dropped: " Server = h " gives "h".
    EXPECT_EQ(c.origen, QStringLiteral("h"));
    EXPECT_EQ(c.usuario, QStringLiteral("o'neil"));
    // Inside quotes a semicolon is plain text and a doubled quote stands for one, so "a;""b" reads
    // as a;"b. The blank after the closing quote is ignored.
    EXPECT_EQ(c.clave, QStringLiteral("a;\"b"));
    EXPECT_EQ(c.baseDatos, QStringLiteral("d"));
    // An unclosed quote, or text after a closing one, is refused rather than guessed at.
    EXPECT_THROW(CadenaConexion::analiza(QStringLiteral("Provider=SQLite;Data Source=\"abc;Initial Catalog=x")), ErrorSql);
    EXPECT_THROW(CadenaConexion::analiza(QStringLiteral("Provider=SQLite;Data Source=\"a\"b;Initial Catalog=x")), ErrorSql);
}

// Masking has to hide the whole password while leaving the rest of the message readable.
TEST(CadenaConexionTexto, LaClaveNoSeVeNiEnteraNiEnParte)
{
    for (const char *h : kHostiles) {
        // Markers at both ends catch a partial mask: one that stopped at an inner semicolon or
        // quote would leave Fin9 in sight.
        const QString clave = QStringLiteral("S3cr") + QString::fromUtf8(h) + QStringLiteral("Fin9");
        const QString t = CadenaConexion::postgres(QStringLiteral("h"), 5432, QStringLiteral("kardo"),
                                                   QStringLiteral("kardo"), clave, QStringLiteral("modelos"));
        // Three shapes of text are masked: the raw string, one already masked by textoSeguro,
        // which must come through a second pass with its mask intact, and a string embedded in an
        // error message with text on both sides.
        for (const QString &texto : {t, CadenaConexion::analiza(t).textoSeguro(),
                                     QStringLiteral("no such table: x (") + t + QStringLiteral(")\nsiguiente")}) {
            const QString m = QuitaClaves(texto);
            EXPECT_FALSE(m.contains(QStringLiteral("S3cr"))) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("Fin9"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("Password=****"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("Initial Catalog=modelos"))) << m.toStdString();
        }
    }
    struct Caso { const char *texto, *esperado; };
    // A bare value runs to the next semicolon or line end, so abc)Def123 is hidden whole,
    // parenthesis included. A quoted one ends at its closing quote, which keeps " resto". With no
    // closing quote, everything up to the end is hidden, since nothing tells where the password
    // stops.
    const Caso casos[] = {
        {"Server=h;Password=x;y=1", "Server=h;Password=****;y=1"},
        {"Password=abc)Def123", "Password=****"},
        {"Pwd=\"pw;word\";Database=d", "Pwd=****;Database=d"},
        {"PWD='a''b;c' resto", "PWD=**** resto"},
        {"Password=\"sin cierre;x=1", "Password=****"},
        {"linea1 Password=abc\nlinea2", "linea1 Password=****\nlinea2"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(QuitaClaves(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// A real log-in with those logins and passwords: the server receives them exactly.
class ConexionBd : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { db = std::make_unique<BaseDatosPrueba>(GetParam()); }
    // Google Test runs TearDown before it destroys the fixture, so the connections are closed
    // while db still exists.
    void TearDown() override { Conexiones::cierraTodas(); }
    std::unique_ptr<BaseDatosPrueba> db;
};

TEST_P(ConexionBd, SeEntraConLoginYClaveHostiles)
{
    if (GetParam() == Motor::SQLite) {
        // The data folder is the value that travels in an SQLite string.
        const QString carpeta = QDir(db->carpeta()).filePath(QStringLiteral("da;ta 'x' \"y\" a=b {z}"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        const QString conn = CadenaConexion::sqlite(carpeta, QStringLiteral("modelos"));
        Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER)"), conn);
        // The file must lie in exactly that folder; a path cut at the semicolon or stripped of a
        // quote would have put it elsewhere.
        EXPECT_TRUE(QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("modelos.db"))));
        return;
    }
    const QString admin = db->conn(QStringLiteral("modelos"));
    const CadenaConexion base = CadenaConexion::analiza(admin);
    int n = 0;
    for (const char *h : kHostiles) {
        const QString v = QString::fromUtf8(h);
        // The counter gives each role a name of its own. The names stay well below the 63 bytes
        // PostgreSQL keeps of an identifier by default, so the comparison with current_user is not
        // upset by truncation.
        const QString login = QStringLiteral("kt%1 ").arg(++n) + v;
        const QString clave = QStringLiteral("Clave") + v;
        QString ident = login;
        // Doubling the quotes is needed just for the SQL identifier. The connection string below
        // takes the raw login, because the builder does its own quoting.
        ident.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Both values go in with one arg call, which substitutes in a single pass, so a percent
        // sign in the first could not be taken for a placeholder.
        ModSQL::EjecutaSql(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD %2").arg(ident, ModSQL::Texto(clave)), admin);
        const QString conn = CadenaConexion::postgres(base.origen, base.puerto, base.baseDatos, login, clave, QString());
        Recordset rs;
        // A refused login is recorded as a failure without leaving the loop, so its role is still
        // dropped and the remaining values are tried.
        try {
            ModSQL::AbreRs(rs, QStringLiteral("SELECT current_user AS u"), ModSQL::adOpenForwardOnly, conn);
            // The server itself reports who logged in, which proves more than a connection that
            // merely opened.
            EXPECT_EQ(rs.campo(QStringLiteral("u")).aTexto(), login);
        } catch (const ErrorSql &e) {
            ADD_FAILURE() << login.toStdString() << ": " << e.descripcion().toStdString();
        }
        ModSQL::CierraRs(rs);
        // The part before a ";" is not the password.
        if (clave.contains(QLatin1Char(';'))) {
            // For "Clavea;b" the short password is "Clavea", what a reader that split at the
            // semicolon would have sent.
            const QString corta = CadenaConexion::postgres(base.origen, base.puerto, base.baseDatos, login,
                                                           clave.section(QLatin1Char(';'), 0, 0), QString());
            EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("SELECT 1"), corta, false), ErrorSql) << login.toStdString();
        }
        // The session of this login ends before its role is dropped; the statement with the admin
        // string then opens a connection again.
        Conexiones::cierraTodas();
        ModSQL::EjecutaSql(QStringLiteral("DROP ROLE \"%1\"").arg(ident), admin);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ConexionBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}

// A statement of one catalog run on the connection of another (SQLite, inside a
// transaction over both): its table names get the catalog (one it lacks is then
// refused, never read from another catalog), nothing else does.
TEST(CalificaTablas, SoloLosNombresDeTabla)
{
    // Names in this set belong to the connection itself, so they stay bare even in a statement for
    // catalog c.
    const QSet<QString> temporales{QStringLiteral("trabajo")};
    // A name is qualified by its position, not its spelling: diario gets the prefix after UPDATE,
    // FROM or INTO, but not as a column or before a dot. Names already qualified, defined by WITH
    // or followed by a parenthesis, as json_each is, stay unchanged, and so do quoted names,
    // literals and comments. For CREATE INDEX the prefix goes on the index, because SQLite looks
    // for the table in the index's own database and accepts no catalog there.
    const struct {
        const char *sql, *esperado;
    } casos[] = {
        {"UPDATE diario SET cierrei = ? WHERE cierrei = ?", "UPDATE c.diario SET cierrei = ? WHERE cierrei = ?"},
        {"UPDATE diario SET x = 1 WHERE EXISTS (SELECT 1 FROM vencim v WHERE v.ven_num = diario.dia_numven)",
         "UPDATE c.diario SET x = 1 WHERE EXISTS (SELECT 1 FROM c.vencim v WHERE v.ven_num = diario.dia_numven)"},
        {"INSERT INTO marcas (n) SELECT ? FROM otra", "INSERT INTO c.marcas (n) SELECT ? FROM c.otra"},
        {"INSERT INTO trabajo SELECT n FROM diario", "INSERT INTO trabajo SELECT n FROM c.diario"},
        {"INSERT OR REPLACE INTO marcas VALUES (1)", "INSERT OR REPLACE INTO c.marcas VALUES (1)"},
        {"SELECT d.x FROM diario d, vencim, modelos.mod303 m WHERE d.a IN (SELECT a FROM marcas)",
         "SELECT d.x FROM c.diario d, c.vencim, modelos.mod303 m WHERE d.a IN (SELECT a FROM c.marcas)"},
        {"SELECT a, diario FROM (SELECT 1 AS a, 2 AS diario) t, marcas LEFT JOIN vencim ON vencim.n = t.a",
         "SELECT a, diario FROM (SELECT 1 AS a, 2 AS diario) t, c.marcas LEFT JOIN c.vencim ON vencim.n = t.a"},
        {"SELECT 'FROM diario' FROM \"diario\" -- FROM diario\n", "SELECT 'FROM diario' FROM \"diario\" -- FROM diario\n"},
        {"WITH marcas AS (SELECT 1) SELECT * FROM marcas", "WITH marcas AS (SELECT 1) SELECT * FROM marcas"},
        {"DELETE FROM diario WHERE n = 1", "DELETE FROM c.diario WHERE n = 1"},
        {"CREATE TABLE IF NOT EXISTS nueva (n INTEGER)", "CREATE TABLE IF NOT EXISTS c.nueva (n INTEGER)"},
        {"CREATE TEMP TABLE trabajo (n INTEGER)", "CREATE TEMP TABLE trabajo (n INTEGER)"},
        {"CREATE INDEX ix_diario ON diario (n)", "CREATE INDEX c.ix_diario ON diario (n)"},
        {"SELECT * FROM json_each(?) , diario", "SELECT * FROM json_each(?) , c.diario"},
    };
    for (const auto &k : casos)
        EXPECT_EQ(CalificaTablas(QString::fromUtf8(k.sql), QStringLiteral("c"), temporales).toStdString(), k.esperado);
}

// A run over many companies names one catalog after another on one SQLite connection:
// the engine holds ten files at most, and each file detached makes it recompile every
// statement the connection keeps prepared. Room is made a few files at a time, so a new
// file does not cost a detach each; every statement still reads its own catalog, a
// detached one is attached again when named again, and a statement on the main file
// kept prepared runs on.
TEST(CatalogosAdjuntos, SeSueltanDeVariosEnVarios)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString conn = CadenaConexion::sqlite(dir.path(), QStringLiteral("modelos"));
    Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER)"), conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO t VALUES (0)"), conn);
    const int catalogos = 30;
    for (int i = 1; i <= catalogos; ++i) {
        const QString otro = CadenaConexion::sqlite(dir.path(), QStringLiteral("c%1").arg(i));
        Conexiones::creaCatalogo(otro, QStringLiteral("c%1").arg(i));
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER)"), otro);
        // Catalog ci holds the number i and the main file holds 0, so a read from the wrong
        // catalog shows up as a wrong number.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO t VALUES (?)"), {i}, otro);
    }
    // Starts the measured part with a new connection, to which nothing has been attached yet.
    Conexiones::cierraTodas();
    const auto adjuntos = [&conn] {
        QSet<QString> s;
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("PRAGMA database_list"), ModSQL::adOpenForwardOnly, conn);
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.campo(1).aTexto() != QLatin1String("main"))
                s.insert(rs.campo(1).aTexto());
        ModSQL::CierraRs(rs);
        return s;
    };
    const auto lee = [&conn](const QString &sql) {
        Recordset rs;
        ModSQL::AbreRs(rs, sql, ModSQL::adOpenForwardOnly, conn);
        // An empty result gives -1, a value no table here holds.
        const int n = rs.Eof() ? -1 : int(rs.campo(0).aNumero());
        // Closed before returning, because SQLite refuses to detach a database that a statement is
        // still reading.
        ModSQL::CierraRs(rs);
        return n;
    };
    int sueltas = 0;
    QSet<QString> antes = adjuntos();
    // The second round names again catalogs that were detached during the first, which tests
    // attaching them anew.
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (int i = 1; i <= catalogos; ++i) {
            EXPECT_EQ(lee(QStringLiteral("SELECT n FROM c%1.t").arg(i)), i);
            // The same text runs after each switch, so the statement kept on the main file is used
            // across attachments and detachments.
            EXPECT_EQ(lee(QStringLiteral("SELECT n FROM t")), 0);
            const QSet<QString> ahora = adjuntos();
            EXPECT_LE(ahora.size(), 9);
            EXPECT_TRUE(ahora.contains(QStringLiteral("c%1").arg(i)));
            // Counts the steps at which something disappeared, not the files: six detached
            // together add one.
            if (!(antes - ahora).isEmpty())
                ++sueltas;
            antes = ahora;
        }
    // Sixty files named in turn, nine held: one detach each would be 51.
    EXPECT_LE(sueltas, 9);
    // Releases of six files cover the 51 in nine steps, while releases of five would take eleven.
    // At least one must be seen, or the upper limit would prove nothing.
    EXPECT_GE(sueltas, 1);
    Conexiones::cierraTodas();
}
