#include "platform/rutas.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RutasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        raiz = QDir::cleanPath(dir.path());
        Rutas::EstableceRaiz(raiz);
    }
    void TearDown() override { Rutas::EstableceRaiz(QString()); }

    QTemporaryDir dir;
    QString raiz;
};

}

TEST_F(RutasTest, RutaDeUnidadVaALaRaiz)
{
    struct Caso { const char *windows; QString local; };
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
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("sub\\a.txt")), QStringLiteral("sub/a.txt"));
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("a.txt")), QStringLiteral("a.txt"));
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("https://www.agencia.example/x")),
              QStringLiteral("https://www.agencia.example/x"));
}

TEST_F(RutasTest, LasMayusculasDeCarpetasExistentesNoImportan)
{
    ASSERT_TRUE(QDir(raiz).mkpath(QStringLiteral("Qvintow/Gen")));
    EXPECT_EQ(Rutas::CarpetaFamilia(), raiz + QStringLiteral("/Qvintow"));
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("C:\\QVINTOW\\gen\\Nuevo.TXT")),
              raiz + QStringLiteral("/Qvintow/Gen/Nuevo.TXT"));
    // A name that does not exist keeps the caller's letters.
    EXPECT_EQ(Rutas::Mapea(QStringLiteral("C:\\AEAT\\Sub")), raiz + QStringLiteral("/AEAT/Sub"));
}

TEST(Rutas, RaizPorDefectoEsLaCarpetaDelUsuario)
{
    Rutas::EstableceRaiz(QString());
    EXPECT_EQ(Rutas::Raiz(), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(Rutas::CarpetaFamilia().left(Rutas::Raiz().size() + 1),
              QDir::cleanPath(QDir::homePath()) + QLatin1Char('/'));
}

TEST(Rutas, NombreSeguroNoSaleDeLaCarpeta)
{
    struct Caso { QString dato; QString nombre; };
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

    EXPECT_EQ(Rutas::NombreSeguro(QString(300, QChar(0x00F1))).toUtf8().size(), 254);
    EXPECT_EQ(Rutas::Dentro(QStringLiteral("/datos/exp"), QStringLiteral("../x")),
              QStringLiteral("/datos/exp/.._x"));
    EXPECT_EQ(Rutas::Dentro(QStringLiteral("/datos/exp/"), QStringLiteral("B12345678.txt")),
              QStringLiteral("/datos/exp/B12345678.txt"));
}
