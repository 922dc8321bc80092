/*
 * Exercises the path mapping, file name cleaning and private file writing of Rutas, partly against
 * a real disk. The fixture points the shared root at a fresh temporary folder before each of its
 * tests and restores the default afterwards. The plain TEST cases work on the default root or on
 * strings alone. Tables of input and expected output drive the mapping and naming cases and print
 * the failing input on a mismatch.
 */
#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class RutasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Expected values are built by plain concatenation, so the root must carry no trailing or
        // doubled slash of its own.
        raiz = QDir::cleanPath(dir.path());
        Rutas::EstableceRaiz(raiz);
    }
    // An empty root selects the default. This runs before dir is destroyed, so the root does not
    // go on naming a deleted folder in later tests.
    void TearDown() override { Rutas::EstableceRaiz(QString()); }

    QTemporaryDir dir;
    QString raiz;
};

}

TEST_F(RutasTest, RutaDeUnidadVaALaRaiz)
{
    struct Caso { const char *windows; QString local; };
    // The drive letter goes, in either case, and the rest hangs from the root with forward
    // slashes. A doubled separator collapses, as in C:/x//y to /x/y, but a trailing one is kept.
    const Caso casos[] = {
        {"C:\\AEAT", QStringLiteral("/AEAT")},
        {"c:\\qvintow\\Gen\\f.txt", QStringLiteral("/qvintow/Gen/f.txt")},
        {"C:\\BFA\\MOD_LIBRE110\\", QStringLiteral("/BFA/MOD_LIBRE110/")},
        {"C:/x//y", QStringLiteral("/x/y")},
        {"C:\\", QStringLiteral("/")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Rutas::Mapea(QString::fromLatin1(c.windows)), raiz + c.local) << c.windows;
}

TEST_F(RutasTest, PuntosDeLaRutaNoSalenDeLaRaiz)
{
    struct Caso { const char *windows; QString local; };
    const Caso casos[] = {
        {"C:\\..\\..\\etc\\passwd", QStringLiteral("/etc/passwd")},
        {"C:\\AEAT\\..\\..\\..\\x.txt", QStringLiteral("/x.txt")},
        {"C:\\qvintow\\Gen\\..\\Dat\\.\\f.ini", QStringLiteral("/qvintow/Dat/f.ini")},
        {"C:\\..", QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Rutas::Mapea(QString::fromLatin1(c.windows)), raiz + c.local) << c.windows;
}

TEST_F(RutasTest, RutasRelativasYLocalesNoCambian)
{
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("/var/tmp/a.txt")), QStringLiteral("/var/tmp/a.txt"));
    // With no drive letter the root is not added; only the separators turn.
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("sub\\a.txt")), QStringLiteral("sub/a.txt"));
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    // The colon must not be taken for a drive, nor the double slash collapsed as it is in C:/x//y.
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("https://www.agencia.example/x")),
              QStringLiteral("https://www.agencia.example/x"));
}

TEST_F(RutasTest, LasMayusculasDeCarpetasExistentesNoImportan)
{
    // The mapping has to consult the disk: QVINTOW and gen take the spelling of the folders
    // created here, which matters where file names are case-sensitive.
    ASSERT_TRUE(QDir(raiz).mkpath(QStringLiteral("Qvintow/Gen")));
    EXPECT_EQ(Rutas::CarpetaFamilia(), raiz + QStringLiteral("/Qvintow"));
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\gen\\Nuevo.TXT")),
              raiz + QStringLiteral("/Qvintow/Gen/Nuevo.TXT"));
    // A name that does not exist keeps the caller's letters.
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("C:\\AEAT\\Sub")), raiz + QStringLiteral("/AEAT/Sub"));
}

TEST(Rutas, RaizPorDefectoEsLaCarpetaDelUsuario)
{
    // Set here as well, so the test does not depend on which one ran before it.
    Rutas::EstableceRaiz(QString());
    EXPECT_EQ(Rutas::Raiz(), QDir::cleanPath(QDir::homePath()));
    // Only the prefix is compared, since the folder's own letters can follow what already exists
    // in the home. The extra character is the slash, which rules out a sibling whose name merely
    // starts like the home.
    EXPECT_EQ(Rutas::CarpetaFamilia().left(Rutas::Raiz().size() + 1),
              QDir::cleanPath(QDir::homePath()) + QLatin1Char('/'));
}

TEST(Rutas, NombreSeguroNoSaleDeLaCarpeta)
{
    struct Caso { QString dato; QString nombre; };
    // Separators, reserved characters and control characters each become one underscore, while
    // accents, spaces and commas stay. Dots may remain inside a longer name because without a
    // separator they cannot climb; a name that is just ".", ".." or empty becomes "_".
    const Caso casos[] = {
        {QStringLiteral("Construcciones Pérez, S.L."), QStringLiteral("Construcciones Pérez, S.L.")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral(".._.._etc_passwd")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i"), QStringLiteral("a_b_c_d_e_f_g_h_i")},
        {QStringLiteral("uno\ndos\t"), QStringLiteral("uno_dos_")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QString(), QStringLiteral("_")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Rutas::NombreSeguro(c.dato), c.nombre) << c.dato.toStdString();

    // The limit counts UTF-8 bytes, not characters. Each ñ takes two, so 254 bytes are 127 whole
    // letters; a cut at 255, the usual file system maximum, would split the next one.
    EXPECT_EQ(Rutas::NombreSeguro(QString(300, QChar(0x00F1))).toUtf8().size(), 254);
    EXPECT_EQ(Rutas::Dentro(QStringLiteral("/datos/exp"), QStringLiteral("../x")),
              QStringLiteral("/datos/exp/.._x"));
    EXPECT_EQ(Rutas::Dentro(QStringLiteral("/datos/exp/"), QStringLiteral("B12345678.txt")),
              QStringLiteral("/datos/exp/B12345678.txt"));
}

// The user's files under the system's usual mask (others may read what is not
// restricted): written whole under a temporary name that is the user's alone from its
// creation, the earlier file on its name until the rename; an earlier file that others
// could read comes out the user's; added to, nothing replaced.
TEST_F(RutasTest, FicherosPrivadosDesdeSuCreacion)
{
    // The mask belongs to the whole process, so the old value is kept and put back at the end.
    // With 022 a new file is readable by others, which the checks below start from.
    const mode_t mascara = ::umask(022);
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The marker tells a file that cannot be opened from an empty one.
    const auto lee = [](const QString &f) {
        QFile x(f);
        return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray("<no existe>");
    };
    const QString f = QDir(raiz).filePath(QStringLiteral("2021_347_C_B00000001.TXT"));
    {
        QFile x(f);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("anterior");
    }
    ASSERT_NE(QFile::permissions(f) & otros, QFileDevice::Permissions());
    QStringList aMitad;
    // The callback runs midway through the write. It checks that the old content is still under
    // the final name and notes every other file in the folder, tagged if group or others hold any
    // permission on it.
    EXPECT_TRUE(Rutas::EscribePrivado(f, "registro completo", [&] {
        EXPECT_EQ(lee(f), QByteArray("anterior"));
        // Hidden is needed to see a temporary name that starts with a dot.
        for (const QFileInfo &t : QDir(raiz).entryInfoList(QDir::Files | QDir::Hidden))
            if (t.fileName() != QFileInfo(f).fileName())
                aMitad << t.fileName() + (t.permissions() & otros ? QStringLiteral(" legible") : QString());
    }));
    // Must stop the test on failure, because first() below needs a non-empty list.
    ASSERT_EQ(aMitad.size(), 1);
    EXPECT_FALSE(aMitad.first().endsWith(QStringLiteral(" legible"))) << aMitad.first().toStdString();
    EXPECT_EQ(lee(f), QByteArray("registro completo"));
    EXPECT_EQ(QFile::permissions(f) & otros, QFileDevice::Permissions());
    // No temporary file is left behind after the rename.
    EXPECT_EQ(QDir(raiz).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(f).fileName()});
    // A folder that is not there: false, nothing written.
    EXPECT_FALSE(Rutas::EscribePrivado(QDir(raiz).filePath(QStringLiteral("no/esta.TXT")), "x"));

    const QString nota = QDir(raiz).filePath(QStringLiteral("nota.txt"));
    {
        QFile x(nota);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("uno\r\n");
    }
    // Appending keeps the earlier bytes and also withdraws the access that others had to the
    // existing file.
    EXPECT_TRUE(Rutas::AnadePrivado(nota, "dos\r\n"));
    EXPECT_EQ(lee(nota), QByteArray("uno\r\ndos\r\n"));
    EXPECT_EQ(QFile::permissions(nota) & otros, QFileDevice::Permissions());
    const QString nueva = QDir(raiz).filePath(QStringLiteral("nueva.txt"));
    // A missing file is created, private as well.
    EXPECT_TRUE(Rutas::AnadePrivado(nueva, "tres"));
    EXPECT_EQ(lee(nueva), QByteArray("tres"));
    EXPECT_EQ(QFile::permissions(nueva) & otros, QFileDevice::Permissions());
    ::umask(mascara);
}
