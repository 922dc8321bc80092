/*
 * Checks how ComunI::CreaProcedimiento turns a script file into a procedure registered for a
 * connection, and how RegistroProcedimientos then runs that text with named parameters. The
 * application code picks the script folder (C scrips, O scripsO, otherwise scripsI), and the file
 * name is the procedure's without its SP prefix. An object already registered is kept unless
 * re-creation is asked for. The tests write scripts that return different numbers, so the number
 * read back tells which text is registered, while a Guion records the messages.
 */
#include "data/procedimientos.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes as given, with no text conversion, and replaces any earlier content, so a test
// can change a script between calls. The file closes on return and can be read at once. A failed
// ASSERT leaves only this function; the calling test goes on.
void escribe(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

// Keeps no state of its own: the parameter is the engine, and each test opens its own database and
// script folder.
class CreaProcedimientoBd : public ::testing::TestWithParam<Motor> {};

TEST_P(CreaProcedimientoBd, CreaDesdeLaCarpetaDeScriptsDeLaAplicacionSoloSiSePide)
{
    BaseDatosPrueba db(GetParam());
    const QString conn = db.conn(QStringLiteral("modelos"));
    // With one row in t the scrips version of Suma counts 1, while the scripsO version returns a
    // fixed 2, so the two cannot be confused.
    ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1)"), conn);
    QTemporaryDir datos;
    escribe(datos.filePath(QStringLiteral("scrips/Suma.sql")), "SELECT COUNT(*) AS n FROM t");
    escribe(datos.filePath(QStringLiteral("scripsO/Suma.sql")), "SELECT 2 AS n");
    escribe(datos.filePath(QStringLiteral("scripsI/FnNombre.sql")), "SELECT 'x' AS n");

    Guion g;
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, false, QStringLiteral("C"), datos.path()));
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);

    // Present and not re-created: the other application's script is not read.
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, false, QStringLiteral("O"), datos.path()));
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 1);
    // Re-created from scripsO.
    ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPSuma"), conn, true, QStringLiteral("O"), datos.path()));
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPSuma"), {});
    EXPECT_EQ(rs[QStringLiteral("n")].entero(), 2);

    // A function keeps its whole name; any other application reads scripsI.
    EXPECT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("FnNombre"), conn, false, QString(), datos.path()));
    EXPECT_TRUE(g.mostrados().isEmpty());

    // The scripsI folder exists here but holds no Falta.sql, so it is the missing file that makes
    // the call fail.
    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPFalta"), conn, false, QStringLiteral("N"), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: Falta.sql")));
}

// The four cases of the creation from a script, on both engines.
TEST_P(CreaProcedimientoBd, ScriptQueFaltaPrimeraCreacionRecreacionYExistencia)
{
    BaseDatosPrueba db(GetParam());
    const QString conn = db.conn(QStringLiteral("modelos"));
    QTemporaryDir datos;
    const QString script = datos.filePath(QStringLiteral("scripsI/LisPrueba.sql"));
    // Runs the registered procedure with n = 5: a text with :n + 1 gives 6, one with :n + 2 gives
    // 7.
    auto ejecuta = [&] {
        Recordset rs;
        RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPLisPrueba"), {{QStringLiteral("n"), 5}});
        return rs[QStringLiteral("r")].entero();
    };

    // Missing script: the message with its folder, nothing registered.
    QDir().mkpath(datos.filePath(QStringLiteral("scripsI")));
    {
        // This Guion lives only in the block, so its message does not reach the one created below,
        // which must still be empty after the successful calls.
        Guion g;
        bool creado = false;
        EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, false, QString(), datos.path(), &creado));
        // Comparing the whole list also proves that exactly one message was shown. The path is
        // cleaned because the message carries the normalised form.
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("NO existe el Scrip: LisPrueba.sql\r\n\r\nRuta: ")
                                          + QDir::cleanPath(datos.filePath(QStringLiteral("scripsI")))
                                          + QStringLiteral("\r\n\r\nConsulte con su proveedor")});
        EXPECT_FALSE(creado);
        EXPECT_FALSE(RegistroProcedimientos::existe(conn, QStringLiteral("SPLisPrueba")));
    }
    // First creation: the caller learns it was created (windows-1252 text).
    escribe(script, "SELECT :n + 1 AS r -- a\xF1o\n");
    Guion g;
    bool creado = false;
    // The prefix is in lower case here: it is still dropped to find LisPrueba.sql, and the calls
    // below find the same object as SPLisPrueba.
    EXPECT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("spLisPrueba"), conn, false, QString(), datos.path(), &creado));
    EXPECT_TRUE(creado);
    EXPECT_EQ(ejecuta(), 6);
    // Present and not asked again: left as it is, the script not read.
    escribe(script, "SELECT :n + 2 AS r");
    // Cleared because the first creation left it true; otherwise the check below could not tell a
    // new report from the old one.
    creado = false;
    EXPECT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, false, QString(), datos.path(), &creado));
    EXPECT_FALSE(creado);
    EXPECT_EQ(ejecuta(), 6);
    // Re-created from the script as it now stands.
    EXPECT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, true, QString(), datos.path(), &creado));
    // A re-creation does not count as created: the flag reports only the first registration, even
    // though the text has changed.
    EXPECT_FALSE(creado);
    EXPECT_EQ(ejecuta(), 7);
    EXPECT_TRUE(g.mostrados().isEmpty());
    // The script is needed even when the object is registered.
    QFile::remove(script);
    // Nothing is to be re-created here, yet the call fails, so a registered object does not spare
    // the caller from having the script.
    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, false, QString(), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: LisPrueba.sql")));
}

// A company's first generation registers its procedure: the registry made, the text in,
// in one transaction and without looking again for what it has just written.
TEST_P(CreaProcedimientoBd, LaPrimeraCreacionNoVuelveALeerLoQueEscribe)
{
    BaseDatosPrueba db(GetParam());
    const QString conn = db.conn(QStringLiteral("modelos"));
    QTemporaryDir datos;
    escribe(datos.filePath(QStringLiteral("scripsI/LisPrueba.sql")), "SELECT :n + 1 AS r");
    QStringList enviadas;
    // Collects the first word of each statement sent, leaving out those marked as probes. The
    // previous observer is returned and has to be put back, because this lambda refers to a local
    // list that ends with the test.
    auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
        if (!s.sonda)
            enviadas << s.sql.section(QLatin1Char(' '), 0, 0).toUpper();
    });
    Guion g;
    // The result is kept and checked later, so that the observer is restored whether or not the
    // creation worked.
    const bool hecho = ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, false, QString(), datos.path());
    ModSQL::ObservaSentencias(anterior);
    EXPECT_TRUE(hecho);
    // The exact list shows that no SELECT is sent, and that the old entry is deleted before the
    // new one goes in. The extra parentheses keep the commas in the braces from being taken as
    // macro argument separators.
    EXPECT_EQ(enviadas, (QStringList{QStringLiteral("CREATE"), QStringLiteral("DELETE"), QStringLiteral("INSERT")}))
        << enviadas.join(QLatin1Char(' ')).toStdString();
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, conn, QStringLiteral("SPLisPrueba"), {{QStringLiteral("n"), 5}});
    EXPECT_EQ(rs[QStringLiteral("r")].entero(), 6);
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// The text the catalog holds comes back in each case, and the procedure runs from it
// without reading the registry again (once per company in a run over many).
TEST_P(CreaProcedimientoBd, DaElTextoRegistradoYSeEjecutaConElSinLeerloOtraVez)
{
    BaseDatosPrueba db(GetParam());
    const QString conn = db.conn(QStringLiteral("modelos"));
    QTemporaryDir datos;
    const QString script = datos.filePath(QStringLiteral("scripsI/LisPrueba.sql"));
    Guion g;
    const QString uno = QStringLiteral("SELECT :n + 1 AS r");
    const QString dos = QStringLiteral("SELECT :n + 2 AS r");
    // The order of the cases matters, as each starts from the registry the one before it left. The
    // last writes a script with + 3 but still expects the + 2 text, since nothing is re-created.
    const struct {
        const char *caso;
        QByteArray script;
        bool recrear;
        QString registrado;
    } casos[] = {
        {"first creation", "SELECT :n + 1 AS r", false, uno},
        {"re-created, same script", "SELECT :n + 1 AS r", true, uno},
        {"re-created, new script", "SELECT :n + 2 AS r", true, dos},
        {"present, not asked again", "SELECT :n + 3 AS r", false, dos},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        escribe(script, c.script);
        // A value that no case expects, so a call that left the text untouched would be noticed.
        QString texto = QStringLiteral("otro");
        ASSERT_TRUE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, c.recrear, QString(), datos.path(),
                                              nullptr, &texto));
        EXPECT_EQ(texto, c.registrado);
        EXPECT_EQ(RegistroProcedimientos::texto(conn, QStringLiteral("SPLisPrueba")), c.registrado);
        QStringList enviadas;
        // Probes are collected too here, unlike in the test above, so the single statement
        // expected below rules out any other query. The registry lookup just before is made
        // outside the observer and does not count.
        auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) { enviadas << s.sql; });
        Recordset rs;
        RegistroProcedimientos::ejecutaTexto(rs, conn, QStringLiteral("SPLisPrueba"), texto, {{QStringLiteral("n"), 5}});
        ModSQL::ObservaSentencias(anterior);
        // 5 + 1 = 6 for the first two cases and 5 + 2 = 7 for the others; the last would give 8 if
        // the new script had been read.
        EXPECT_EQ(rs[QStringLiteral("r")].entero(), 5 + (c.registrado == uno ? 1 : 2));
        // The text reaches the observer as registered, with :n still in it and not replaced by 5.
        EXPECT_EQ(enviadas, QStringList{c.registrado});
    }
    // No script: nothing known, a null text.
    QFile::remove(script);
    QString texto = QStringLiteral("otro");
    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPLisPrueba"), conn, true, QString(), datos.path(), nullptr,
                                           &texto));
    // isNull is stricter than isEmpty: an empty but non-null text would fail here.
    EXPECT_TRUE(texto.isNull());
}

// A link inside scripsI that leads to a file outside the data folder is treated as a missing
// script: same message, nothing registered. This test takes no parameter and runs on SQLite alone.
TEST(CreaProcedimiento, UnScriptFueraDeLaCarpetaDeDatosNoSeEjecuta)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString conn = db.conn(QStringLiteral("modelos"));
    QTemporaryDir datos, fuera;
    escribe(fuera.filePath(QStringLiteral("Malo.sql")), "DROP TABLE t");
    QDir().mkpath(datos.filePath(QStringLiteral("scripsI")));
    // Must stop the test on failure: without the link the script would simply be missing, and the
    // checks below would pass without testing anything.
    ASSERT_TRUE(QFile::link(fuera.filePath(QStringLiteral("Malo.sql")), datos.filePath(QStringLiteral("scripsI/Malo.sql"))));
    Guion g;
    EXPECT_FALSE(ComunI::CreaProcedimiento(QStringLiteral("SPMalo"), conn, true, QString(), datos.path()));
    EXPECT_TRUE(g.contiene(QStringLiteral("NO existe el Scrip: Malo.sql")));
    EXPECT_FALSE(RegistroProcedimientos::existe(conn, QStringLiteral("SPMalo")));
}

// Covers the TEST_P cases only; the plain TEST above runs once, outside this list of engines.
INSTANTIATE_TEST_SUITE_P(Motores, CreaProcedimientoBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
