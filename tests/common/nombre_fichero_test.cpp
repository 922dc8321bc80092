// Output file names of the AEAT writers and paper listings, and the side files of a run.

#include "common/nombre_fichero.h"
#include "common/entorno_comun.h"
#include "platform/rutas.h"
#include "support/modelos_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class NombreFichero : public EntornoComun {
protected:
    // The filing folder in the family's shared configuration file, created.
    QString carpetaPresentacion(const QString &carSep = QStringLiteral("N"))
    {
        const QString aeat = e->raiz() + QStringLiteral("/AEAT");
        QDir().mkpath(aeat);
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT\\"));
        e->iniFamilia(QStringLiteral("CarSep"), carSep);
        ValoresDeArranque();
        return aeat;
    }
    QString nombre(const QString &modelo, int per, const QString &tipo, long desde, long hasta, const QString &nif,
                   const QString &nom, const QString &mensu)
    {
        QString n = nif, m = nom;
        int ndir = 0;
        return ComunMod::NombreFicheroPresentacion(modelo, per, tipo, desde, hasta, n, m, ndir, mensu);
    }
};

TEST_P(NombreFichero, NombresDeLosEjemplos)
{
    arranca(QStringLiteral("C"));
    const QString aeat = carpetaPresentacion();
    struct Caso {
        const char *modelo;
        int per;
        const char *tipo;
        long desde, hasta;
        const char *nif;
        const char *nombre;
        const char *mensu;
        const char *fichero;
    };
    const QString sesenta = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3).left(60);
    const Caso casos[] = {
        // Points and commas go, blanks become "_".
        {"303", 2, "I", 5, 5, "B12345678", "Talleres, S.L.", "T", "2021_303_2T_C_B12345678Talleres_SL.TXT"},
        // An apostrophe, a slash and the characters a file name cannot hold.
        {"303", 2, "I", 5, 5, "B12345678", "Ñu's/:¿Sí?<a>*\"b\"", "T", "2021_303_2T_C_B12345678Ñu_s___Sí__a___b_.TXT"},
        {"303", 2, "I", 5, 5, "B12345678", "A|B\tC\nD..", "T", "2021_303_2T_C_B12345678A_B_C_D.TXT"},
        // The period texts: an annual 349, a monthly 111, an annual 390.
        {"349", 0, "I", 5, 5, "B12345678", "X", "A", "2021_349_0A_C_B12345678X.TXT"},
        {"111", 3, "I", 5, 5, "B12345678", "X", "M", "2021_111_03_C_B12345678X.TXT"},
        {"390", 0, "I", 5, 5, "B12345678", "X", "A", "2021_390_00_C_B12345678X.TXT"},
        // A range of companies.
        {"340", 1, "I", 1, 9999, "", "", "M", "2021_340_01_CT_de_1_a_9999.TXT"},
        {"303", 2, "I", 0, 0, "", "", "T", "2021_303_2T_CT_de_0_a_0.TXT"},
        // A listing of a model with a per-company name keeps the caller's NIF and name.
        {"115", 1, "L", 5, 5, "B12345678", "Luz, S.A.", "T", "2021_115_1T_C_B12345678Luz_SA.TXT"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero);
        EXPECT_EQ(nombre(QString::fromLatin1(c.modelo), c.per, QString::fromLatin1(c.tipo), c.desde, c.hasta,
                         QString::fromLatin1(c.nif), QString::fromUtf8(c.nombre), QString::fromLatin1(c.mensu)),
                  aeat + QLatin1Char('/') + QString::fromUtf8(c.fichero));
    }
    // The NIF field and the name are cut at 34 characters: 25 of a 60-character name remain.
    EXPECT_EQ(nombre(QStringLiteral("303"), 2, QStringLiteral("I"), 5, 5, QStringLiteral("B12345678"), sesenta,
                     QStringLiteral("T")),
              aeat + QStringLiteral("/2021_303_2T_C_B12345678") + sesenta.left(25) + QStringLiteral(".TXT"));
    // A paper listing of another model goes to the family folder.
    EXPECT_EQ(nombre(QStringLiteral("303"), 1, QStringLiteral("L"), 5, 5, QString(), QString(), QStringLiteral("T")),
              e->familia() + QStringLiteral("/303_1T_21.TXT"));
}

// How a model's files are named is its descriptor's: models made up here, a periodic
// one that keeps its listings in the filing folder and is filed annually besides (a
// file per company comes with the periodic shape), and one of the defaults.
TEST_P(NombreFichero, ElNombreEsElQueDiceElDescriptorDelModelo)
{
    arranca(QStringLiteral("C"));
    const QString aeat = carpetaPresentacion();
    ModeloFiscal m = Modelos::Periodico(QString(), QStringLiteral("Inventado"), QStringLiteral("Otros"), 9, {QStringLiteral("C")});
    m.periodos |= Periodos::Anual;
    m.ficheros.listadoPorDeclarante = true;
    const ModeloInventado propio(m);
    const ModeloInventado defecto(ModeloFiscal{}, 1);
    struct Caso {
        const QString &modelo;
        int per;
        const char *tipo;
        long desde, hasta;
        const char *mensu;
        bool familia;
        const char *fichero;   // %1 the model
    };
    const Caso casos[] = {
        {propio.codigo(), 2, "I", 5, 9, "T", false, "2021_%1_2T_C_B12345678X.TXT"},
        {propio.codigo(), 1, "L", 5, 5, "T", false, "2021_%1_1T_C_B12345678X.TXT"},
        {propio.codigo(), 0, "I", 5, 5, "A", false, "2021_%1_0A_C_B12345678X.TXT"},
        {defecto.codigo(), 2, "I", 5, 9, "T", false, "2021_%1_2T_CT_de_5_a_9.TXT"},
        {defecto.codigo(), 2, "I", 5, 5, "T", false, "2021_%1_2T_C_B12345678X.TXT"},
        {defecto.codigo(), 1, "L", 5, 5, "T", true, "%1_1T_21.TXT"},
        {defecto.codigo(), 0, "I", 5, 5, "A", false, "2021_%1_00_C_B12345678X.TXT"},
    };
    for (const Caso &c : casos) {
        const QString fichero = QString::fromLatin1(c.fichero).arg(c.modelo);
        SCOPED_TRACE(fichero.toStdString());
        EXPECT_EQ(nombre(c.modelo, c.per, QString::fromLatin1(c.tipo), c.desde, c.hasta, QStringLiteral("B12345678"),
                         QStringLiteral("X"), QString::fromLatin1(c.mensu)),
                  (c.familia ? e->familia() : aeat) + QLatin1Char('/') + fichero);
    }
}

TEST_P(NombreFichero, LaEmpresaDaElNifYElNombreQueFaltan)
{
    arranca(QStringLiteral("C"));
    const QString aeat = carpetaPresentacion();
    empresa(5, QStringLiteral("C"), QStringLiteral("B12345678"), QStringLiteral("TALLERES, S.L."));
    QString nif, nom;
    int ndir = 0;
    EXPECT_EQ(ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), 2, QStringLiteral("I"), 5, 5, nif, nom, ndir,
                                                  QStringLiteral("T")),
              aeat + QStringLiteral("/2021_303_2T_C_B12345678TALLERES_SL.TXT"));
    EXPECT_EQ(nif, QStringLiteral("B12345678"));
    EXPECT_EQ(nom, QStringLiteral("TALLERES, S.L."));
    EXPECT_EQ(ndir, 1);
    // A listing reads the company but leaves the caller's values alone.
    QString n2, m2;
    int d2 = 0;
    EXPECT_EQ(ComunMod::NombreFicheroPresentacion(QStringLiteral("390"), 0, QStringLiteral("L"), 5, 5, n2, m2, d2,
                                                  QStringLiteral("A")),
              aeat + QStringLiteral("/2021_390_00_C_B12345678TALLERES_SL.TXT"));
    EXPECT_TRUE(n2.isEmpty());
    EXPECT_TRUE(m2.isEmpty());
}

TEST_P(NombreFichero, CarpetasPorEjercicioYModeloYCarpetaQueFalta)
{
    arranca(QStringLiteral("C"));
    const QString aeat = carpetaPresentacion(QStringLiteral("S"));
    EXPECT_EQ(nombre(QStringLiteral("303"), 2, QStringLiteral("I"), 5, 5, QStringLiteral("B12345678"), QStringLiteral("X"),
                     QStringLiteral("T")),
              aeat + QStringLiteral("/2021/303/2021_303_2T_C_B12345678X.TXT"));
    EXPECT_TRUE(QFileInfo(aeat + QStringLiteral("/2021/303")).isDir());

    // The folder named in the shared configuration file must exist, whatever the program-wide one.
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\NOHAY\\"));
    QString nif = QStringLiteral("B12345678"), nom = QStringLiteral("X");
    int ndir = 0;
    EXPECT_TRUE(ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), 2, QStringLiteral("I"), 5, 5, nif, nom, ndir,
                                                    QStringLiteral("T"))
                    .isEmpty());
    e->iniFamilia(QStringLiteral("RutaInter"), QString());
    EXPECT_TRUE(ComunMod::NombreFicheroPresentacion(QStringLiteral("303"), 2, QStringLiteral("I"), 5, 5, nif, nom, ndir,
                                                    QStringLiteral("T"))
                    .isEmpty());
}

TEST_P(NombreFichero, FicherosDeErroresYCaratula)
{
    arranca(QStringLiteral("C"));
    const QString aeat = carpetaPresentacion(QStringLiteral("S"));
    auto crea = [](const QString &ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    const QString salida = aeat + QStringLiteral("/salida.TXT");
    crea(salida);
    crea(aeat + QStringLiteral("/ERRORES.TXT"));
    QString errores, caratula = QStringLiteral("x");
    ComunMod::FicherosErrores(QStringLiteral("I"), errores, caratula, salida);
    // Directly in the filing folder, also with the per-year folders.
    EXPECT_EQ(errores, aeat + QStringLiteral("/ERRORES.TXT"));
    EXPECT_TRUE(caratula.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(salida));
    EXPECT_FALSE(QFileInfo::exists(errores));

    crea(e->familia() + QStringLiteral("/ERRORES.TXT"));
    crea(e->familia() + QStringLiteral("/CARAT.TXT"));
    ComunMod::FicherosErrores(QStringLiteral("L"), errores, caratula, QString());
    EXPECT_EQ(errores, e->familia() + QStringLiteral("/ERRORES.TXT"));
    EXPECT_EQ(caratula, e->familia() + QStringLiteral("/CARAT.TXT"));
    EXPECT_FALSE(QFileInfo::exists(errores));
    EXPECT_FALSE(QFileInfo::exists(caratula));
}

INSTANTIATE_TEST_SUITE_P(Motores, NombreFichero, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
