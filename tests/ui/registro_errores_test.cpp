/*
 * Checks the error log by writing entries and reading the file back as raw bytes. The fixture
 * points the log at a temporary folder, so every test starts with an empty log and the user's own
 * is left alone. The tests cover one line per error with line breaks escaped, file permissions,
 * password masking, and the route from ErroresBd through the installed interaction object to the
 * same file.
 */
#include "ui/registro_errores.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "ui/win/interaccion_ventanas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistroErroresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The subfolder does not exist yet, so the first write also has to create it.
        RegistroErrores::EstableceCarpetaFamilia(dir.filePath(QStringLiteral("qvintow")));
    }
    void TearDown() override { RegistroErrores::EstableceCarpetaFamilia(QString()); }
    // A log that cannot be opened reads as empty, so a missing file shows up as a wrong line
    // count.
    QByteArray contenido() const
    {
        QFile f(RegistroErrores::FicheroLog(QStringLiteral("Kardo21")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The application, error number and date are fixed, so lines differ only in the description
    // and the statement.
    static bool escribe(const QString &instruccion, const QString &descripcion = QStringLiteral("Descripción: x"))
    {
        return RegistroErrores::Escribe(QStringLiteral("Kardo21"), QStringLiteral("Aplicación: Kardo21"),
                                        QStringLiteral("Error: -1"), descripcion, instruccion,
                                        QDateTime(QDate(2021, 7, 1), QTime(10, 0)));
    }
    QTemporaryDir dir;
};

TEST_F(RegistroErroresTest, UnaLineaPorErrorConLosSaltosEscapados)
{
    struct Caso { const char *instruccion, *enElLog; };
    // Backslashes are doubled so that a written "\n" can be told from a real line break, which
    // becomes a single "\n". Tabs stay as they are. The literal before "fin" is split because the
    // f would otherwise be read as part of the hex escape. The masked password ends at the line
    // break, not at the parenthesis.
    const Caso casos[] = {
        {"SELECT *\nFROM t\nWHERE a = 1", "SELECT *\\nFROM t\\nWHERE a = 1"},
        {"UPDATE t\r\nSET a = 1", "UPDATE t\\r\\nSET a = 1"},
        {"a\rb", "a\\rb"},
        {"LIKE 'x\\%' ESCAPE '\\'", "LIKE 'x\\\\%' ESCAPE '\\\\'"},
        {"literal '\\n' escrito", "literal '\\\\n' escrito"},
        {"sep\xE2\x80\xA8linea\xC2\x85" "fin\x0B\x0C", "sep\\u2028linea\\u0085fin\\u000b\\u000c"},
        {"con\ttab", "con\ttab"},
        {"Password=abc)Def\nx", "Password=****\\nx"},
    };
    for (const Caso &c : casos)
        ASSERT_TRUE(escribe(QString::fromUtf8(c.instruccion)));
    // Kept out of the table because a C string ends at the null character.
    ASSERT_TRUE(escribe(QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("Descripción: dos\nlíneas")));
    const QList<QByteArray> lineas = contenido().split('\n');
    // Eight cases, the extra entry and the empty piece after the final line break make 10.
    ASSERT_EQ(lineas.size(), int(std::size(casos)) + 2);   // one per error, then the empty end
    EXPECT_TRUE(lineas.last().isEmpty());
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QString l = QString::fromUtf8(lineas.at(i));
        EXPECT_FALSE(l.contains(QLatin1Char('\r')));
        EXPECT_TRUE(l.endsWith(QStringLiteral(" Instrucción: ") + QString::fromUtf8(casos[i].enElLog))) << l.toStdString();
    }
    EXPECT_TRUE(QString::fromUtf8(lineas.at(int(std::size(casos))))
                    .contains(QStringLiteral("Descripción: dos\\nlíneas Instrucción: \\u0000nul")));
}

TEST_F(RegistroErroresTest, ElFicheroEsSoloDelUsuario)
{
    // Qt may also report flags for the current user; the mask leaves owner, group and others.
    const auto mascara = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString fichero = RegistroErrores::FicheroLog(QStringLiteral("Kardo21"));
    ASSERT_TRUE(escribe(QStringLiteral("SELECT 1")));
    EXPECT_EQ(QFile::permissions(fichero) & mascara, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The folder keeps the owner's execute bit, without which it could not be entered.
    EXPECT_EQ(QFile::permissions(RegistroErrores::CarpetaLog()) & mascara,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A log left readable by others is closed to them at the next line.
    ASSERT_TRUE(QFile::setPermissions(fichero, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(escribe(QStringLiteral("SELECT 2")));
    EXPECT_EQ(QFile::permissions(fichero) & mascara, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Both lines are still there, so tightening the permissions must not start the log afresh.
    EXPECT_EQ(contenido().count('\n'), 2);
}

// An error the user was told of in the program's own words: its line written by the
// window seam with no window, the engine's text and statement in it, no password.
TEST_F(RegistroErroresTest, UnErrorDichoConPalabrasDelProgramaVaSoloAlLog)
{
    // The application name is global to the process and chooses the log that contenido() reads, so
    // it is restored for later tests.
    const QString antes = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Kardo21"));
    InteraccionVentanas ventanas;
    estableceInteraccion(&ventanas);
    ErroresBd::Registra(ErrorSql(ErrorSql::kNoConecta,
                                 QStringLiteral("FATAL:  terminating connection due to administrator command"),
                                 QStringLiteral("SELECT 1 -- Password=secreta;")));
    estableceInteraccion(nullptr);
    QCoreApplication::setApplicationName(antes);
    const QList<QByteArray> lineas = contenido().split('\n');
    // One line and the empty end: the error must be logged once.
    ASSERT_EQ(lineas.size(), 2);
    const QString l = QString::fromUtf8(lineas.first());
    EXPECT_TRUE(l.contains(QStringLiteral("Aplicación: Kardo21 Error: %1 Descripción: FATAL:  terminating connection due "
                                          "to administrator command Instrucción: SELECT 1 -- Password=****")
                               .arg(ErrorSql::kNoConecta)))
        << l.toStdString();
    EXPECT_FALSE(l.contains(QStringLiteral("secreta")));
}

}
