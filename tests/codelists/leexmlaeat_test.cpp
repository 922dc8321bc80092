/*
 * Loads the XML code lists through LeeXmlAeat::CargaTablasXml and checks the tables and the
 * lookups that read them. The calls pass no object, so the tables are shared by the whole process:
 * a test must load its folder before it looks anything up, and each load replaces what the last
 * one left. Guion records the messages shown meanwhile, and the tests compare its texts or require
 * that there are none. The first group works on the shipped data folder, the second on small
 * fixture folders, copied or written to a temporary place when a file has to be absent, renamed or
 * incomplete.
 */
#include "carpetas_prueba.h"
#include "codelists/leexmlaeat.h"

#include "data/edition.h"
#include "support/guion.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both macros must expand to string literals, because the compiler joins the fixtures one to
// "/codelists".
const QString kDatos = QStringLiteral(KARDO_DATA_DIR);
const QString kFixtures = QStringLiteral(KARDO_FIXTURES_DIR "/codelists");

// Keeps the table's order and any repeated code. Tests compare the list itself where order matters
// and turn it into a QSet where it does not; a set smaller than its list then means duplicates.
QStringList claves(const TablaXml &t)
{
    QStringList c;
    for (const auto &e : t)
        c << e.Clave;
    return c;
}

// A folder with copies of some files, under the names given.
struct CarpetaCopia {
    // QTemporaryDir deletes the folder when it is destroyed, so the CarpetaCopia must outlive
    // every load that reads ruta().
    QTemporaryDir dir;
    // In each pair the first name is looked up in origen and the second is the name given to the
    // copy, so {"EPIGRAFE.XML", "epigrafe.xml"} changes just the case of the name.
    CarpetaCopia(const QString &origen, const QList<QPair<QString, QString>> &ficheros)
    {
        for (const auto &f : ficheros)
            QFile::copy(QDir(origen).filePath(f.first), dir.filePath(f.second));
    }
    QString ruta() const { return dir.path(); }
};

// Pairs each name with itself, for copies that keep their names.
QList<QPair<QString, QString>> mismos(const QStringList &nombres)
{
    QList<QPair<QString, QString>> l;
    for (const auto &n : nombres)
        l.append({n, n});
    return l;
}

// Tail of the loading messages, blank line included. Tests add it to the expected text so that
// they can compare the whole message.
const QString kConsulte = QStringLiteral("\n\nConsulte con su proveedor");

}

// ---- The shipped lists ------------------------------------------------------

class ListasEntregadas : public ::testing::Test {
protected:
    // Loads with "O", the application letter under which the epigraphs are filled. The Guion here
    // ends with SetUp, so a test's own Guion starts without the loading messages. A failed ASSERT
    // in SetUp makes gtest skip the test body, which would otherwise report many errors for one
    // bad load.
    void SetUp() override
    {
        Guion g;
        LeeXmlAeat::CargaTablasXml(kDatos, QStringLiteral("O"));
        ASSERT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    }
};

TEST_F(ListasEntregadas, PaisesConocidos)
{
    Guion g;
    struct Caso { const char *codigo; bool existe; const char *nombre; };
    // Lower case "fr" must find the same entry as "FR", and "ZZ" stands for a code that is not in
    // the list.
    const Caso casos[] = {
        {"ES", true, "ESPAÑA"},
        {"FR", true, "FRANCIA"},
        {"fr", true, "FRANCIA"},
        {"GB", true, "REINO UNIDO"},
        {"XI", true, "REINO UNIDO (IRLANDA DEL NORTE)"},
        {"KY", true, "CAIMÁN, ISLAS"},
        {"US", true, "ESTADOS UNIDOS DE AMÉRICA"},
        {"XB", true, "BANCO CENTRAL EUROPEO"},
        {"QU", true, "OTROS PAÍSES O TERRITORIOS NO RELACIONADOS"},
        {"ZZ", false, ""},
    };
    for (const auto &c : casos) {
        // The starting text shows that a failed lookup clears the output: for "ZZ" the expected
        // name is empty, not "previo".
        QString d = QStringLiteral("previo");
        // With false as the last argument a failed lookup stays silent, which the empty message
        // list after the loop confirms for "ZZ".
        EXPECT_EQ(LeeXmlAeat::DamePais(QString::fromUtf8(c.codigo), d, false), c.existe) << c.codigo;
        EXPECT_EQ(d, QString::fromUtf8(c.nombre)) << c.codigo;
    }
    EXPECT_TRUE(g.textos().isEmpty());
}

TEST_F(ListasEntregadas, PaisesIntracomunitariosDel2021)
{
    // The 26 other member states (Greece as EL) and Northern Ireland for goods;
    // neither Spain nor the United Kingdom.
    const QSet<QString> esperados = {
        QStringLiteral("DE"), QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"),
        QStringLiteral("CY"), QStringLiteral("HR"), QStringLiteral("DK"), QStringLiteral("SI"),
        QStringLiteral("EE"), QStringLiteral("FI"), QStringLiteral("FR"), QStringLiteral("EL"),
        QStringLiteral("NL"), QStringLiteral("HU"), QStringLiteral("IT"), QStringLiteral("IE"),
        QStringLiteral("LV"), QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("MT"),
        QStringLiteral("PL"), QStringLiteral("PT"), QStringLiteral("CZ"), QStringLiteral("SK"),
        QStringLiteral("RO"), QStringLiteral("SE"), QStringLiteral("XI")};
    const QStringList c = claves(LeeXmlAeat::TablaPaisesIntra());
    // The size is checked as well as the set, because a repeated code would vanish when the list
    // becomes a QSet.
    EXPECT_EQ(c.size(), 27);
    EXPECT_EQ(QSet<QString>(c.begin(), c.end()), esperados);

    Guion g;
    QString d;
    EXPECT_TRUE(LeeXmlAeat::DamePaisIntra(QStringLiteral("xi"), d, true));
    EXPECT_EQ(d, QStringLiteral("IRLANDA DEL NORTE"));
    EXPECT_TRUE(LeeXmlAeat::DamePaisIntra(QStringLiteral("EL"), d, true));
    EXPECT_EQ(d, QStringLiteral("GRECIA"));
    EXPECT_TRUE(g.textos().isEmpty());

    // Both lookups fail, but only the one for GB asks for a message, so exactly one is expected
    // below. ES passes false and adds none.
    EXPECT_FALSE(LeeXmlAeat::DamePaisIntra(QStringLiteral("GB"), d, true));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_FALSE(LeeXmlAeat::DamePaisIntra(QStringLiteral("ES"), d, false));
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados()[0].texto, QStringLiteral("El Pais intracomunitario: GB No existe"));
    // In a Visual Basic message-box code the icon sits in the bits covered by 0x70. The mask drops
    // the button bits, so the check is about the icon alone.
    EXPECT_EQ(g.mostrados()[0].codigo & 0x70, ComunI::vbInformation);
    EXPECT_EQ(g.mostrados()[0].titulo, ComunI::TituloDefecto());
}

TEST_F(ListasEntregadas, ParaisosFiscalesYListaDeProvinciasYPaises)
{
    // Every code of the built-in tax-haven list is a country of the file.
    const QStringList paraisos = claves(LeeXmlAeat::TablaParaisos());
    const QStringList lista = QString::fromLatin1(LeeXmlAeat::kParaisosFiscales).split(',');
    EXPECT_EQ(lista.size(), 37);
    // Equal sets plus 37 entries on both sides mean the same codes with no repeats, whatever their
    // order.
    EXPECT_EQ(QSet<QString>(paraisos.begin(), paraisos.end()),
              QSet<QString>(lista.begin(), lista.end()));
    EXPECT_EQ(paraisos.size(), 37);

    // 52 provinces, then the 255 countries less ES, XB, XU, XN, XI and XK.
    const TablaXml &pp = LeeXmlAeat::TablaProvinciasPaises();
    // 255 countries less the six left out are 249, so 301 entries in all. The check is an ASSERT
    // because pp[0] and pp[51] are read next and need the entries to exist.
    ASSERT_EQ(pp.size(), 52 + 249);
    EXPECT_EQ(pp[0].Clave, QStringLiteral("01"));
    EXPECT_EQ(pp[51].Clave, QStringLiteral("52"));
    const QStringList c = claves(pp);
    for (const char *fuera : {"ES", "XB", "XU", "XN", "XI", "XK"})
        EXPECT_FALSE(c.contains(QLatin1String(fuera))) << fuera;
    EXPECT_TRUE(c.contains(QStringLiteral("GB")));
    EXPECT_TRUE(c.contains(QStringLiteral("QU")));
    EXPECT_EQ(LeeXmlAeat::TablaPaises().size(), 255);
}

TEST_F(ListasEntregadas, Provincias)
{
    Guion g;
    QString d;
    EXPECT_TRUE(LeeXmlAeat::DameProvincia(QStringLiteral("28"), d, true));
    EXPECT_EQ(d, QStringLiteral("MADRID"));
    EXPECT_TRUE(LeeXmlAeat::DameProvincia(QStringLiteral("52"), d, true));
    EXPECT_EQ(d, QStringLiteral("MELILLA"));
    EXPECT_EQ(LeeXmlAeat::TablaProvincias().size(), 52);

    struct Caso { const char *codigo; int noResidente; bool existe; const char *nombre; };
    // noResidente is the code that counts as non-resident in that call. "98" and "098" both match
    // 98, while "28" does not match 99 and is looked up as a province. "99" with 98 matches
    // neither way, so it fails and clears the name.
    const Caso casos[] = {
        {"98", 98, true, "NO RESIDENTE"},
        {"098", 98, true, "NO RESIDENTE"},
        {"99", 99, true, "NO RESIDENTE"},
        {"28", 99, true, "MADRID"},
        {"99", 98, false, ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(LeeXmlAeat::DameProvinciaResidencia(QString::fromUtf8(c.codigo), d,
                                                      c.noResidente, true),
                  c.existe)
            << c.codigo;
        EXPECT_EQ(d, QString::fromUtf8(c.nombre)) << c.codigo;
    }
    // Only the last of the five cases fails, so a single message is expected for the whole loop.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El código 99 no es de ninguna provincia")});

    // Clears the recorded messages; otherwise the one for code 99 would also appear in the list
    // compared below.
    g.limpia();
    EXPECT_FALSE(LeeXmlAeat::DameProvincia(QStringLiteral("53"), d, true));
    // A province code needs its leading zero, so "8" is not found. The false keeps it out of the
    // messages, which therefore name only 53 and X9.
    EXPECT_FALSE(LeeXmlAeat::DameProvincia(QStringLiteral("8"), d, false));
    EXPECT_FALSE(LeeXmlAeat::DameProvinciaResidencia(QStringLiteral("X9"), d, 99, true));
    EXPECT_EQ(g.textos(), (QStringList{QStringLiteral("El código 53 no es de ninguna provincia"),
                                       QStringLiteral("El código X9 no es de ninguna provincia")}));
}

TEST_F(ListasEntregadas, TiposDeViaSiempreAvisan)
{
    Guion g;
    QString d;
    EXPECT_TRUE(LeeXmlAeat::DameTipoVia(QStringLiteral("calle"), d));
    EXPECT_EQ(d, QStringLiteral("CALLE"));
    EXPECT_TRUE(LeeXmlAeat::DameTipoVia(QStringLiteral("AVDA"), d));
    EXPECT_EQ(d, QStringLiteral("AVENIDA"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_FALSE(LeeXmlAeat::DameTipoVia(QStringLiteral("cl"), d));
    // DameTipoVia has no argument to silence it. The message repeats the code as the caller typed
    // it, "cl", although the search itself ignores case, as "calle" shows above.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El Tipo de Via: cl No existe")});
    EXPECT_FALSE(LeeXmlAeat::TablaSiglas().isEmpty());
    for (const auto &e : LeeXmlAeat::TablaTiposVia())
        EXPECT_LE(e.Clave.size(), 5) << e.Clave.toStdString();
}

TEST_F(ListasEntregadas, EpigrafesQueUsanLasDeclaraciones)
{
    const QStringList c = claves(LeeXmlAeat::TablaEpigrafes());
    for (const char *e : {"453", "468", "468.1", "468.2", "468.3", "468.4", "468.5", "653.1",
                          "659.1", "659.3", "691.9", "721.2", "722", "861.1", "861.2", "862",
                          "999"})
        EXPECT_TRUE(c.contains(QLatin1String(e))) << e;
    // A set drops repeats, so equal sizes prove that each epigraph appears once. Codes are
    // compared as text, which makes "468" and "468.1" different keys.
    EXPECT_EQ(QSet<QString>(c.begin(), c.end()).size(), c.size()) << "claves repetidas";
}

TEST_F(ListasEntregadas, ErroresSii)
{
    QStringList c = claves(LeeXmlAeat::TablaErroresSii());
    EXPECT_TRUE(c.contains(QStringLiteral("1100")));
    EXPECT_TRUE(c.contains(QStringLiteral("3000")));
    EXPECT_TRUE(c.contains(QStringLiteral("4102")));
}

TEST(CargaTablasXml, ListasSegunAplicacion)
{
    Guion g;
    // The application letter decides which lists are filled: "N" gets neither registries nor
    // epigraphs, "C" and "F" get the registries alone. The SII errors are filled under "N" too.
    LeeXmlAeat::CargaTablasXml(kDatos, QStringLiteral("N"));
    EXPECT_TRUE(LeeXmlAeat::TablaRegistros().isEmpty());
    EXPECT_TRUE(LeeXmlAeat::TablaEpigrafes().isEmpty());
    EXPECT_FALSE(LeeXmlAeat::TablaErroresSii().isEmpty());

    for (const char *apli : {"C", "F"}) {
        LeeXmlAeat::CargaTablasXml(kDatos, QLatin1String(apli));
        // An ASSERT, since entry 27 is read next. Registries follow the province numbers from 01,
        // so index 27 holds code 28.
        ASSERT_EQ(LeeXmlAeat::TablaRegistros().size(), 52) << apli;
        EXPECT_EQ(LeeXmlAeat::TablaRegistros()[27].Clave, QStringLiteral("28"));
        EXPECT_EQ(LeeXmlAeat::TablaRegistros()[27].Descripcion,
                  QStringLiteral("REGISTRO MERCANTIL DE MADRID"));
        EXPECT_TRUE(LeeXmlAeat::TablaEpigrafes().isEmpty());
    }
    EXPECT_TRUE(g.textos().isEmpty());
}

// ---- Small hand-made files --------------------------------------------------

TEST(CargaTablasXml, PrimeraListaDelFicheroYClavesTalCual)
{
    Guion g;
    // The expected lists below follow the order of the entries in this folder's files, so changing
    // a fixture means changing them too.
    LeeXmlAeat::CargaTablasXml(kFixtures + QStringLiteral("/pequena"), QStringLiteral("N"));
    EXPECT_TRUE(g.textos().isEmpty());

    // The first "Paises", nested in another element, is the one read; the ISO-8859-1
    // text is decoded.
    EXPECT_EQ(claves(LeeXmlAeat::TablaPaises()),
              (QStringList{"ES", "fr", "FR", "KY", "XB", "GB", "B", "SGX"}));
    QString d;
    EXPECT_TRUE(LeeXmlAeat::DamePais(QStringLiteral("es"), d, false));
    EXPECT_EQ(d, QStringLiteral("ESPAÑA"));
    // "fr" in the file is never matched; the caller's "fr" finds "FR".
    EXPECT_TRUE(LeeXmlAeat::DamePais(QStringLiteral("fr"), d, false));
    EXPECT_EQ(d, QStringLiteral("FRANCIA"));
    // The text of an entry includes the text of elements inside it.
    EXPECT_TRUE(LeeXmlAeat::DameTipoVia(QStringLiteral("AVDA"), d));
    EXPECT_EQ(d, QStringLiteral("AVENIDA"));

    // The two provinces come first in file order, 28 before 08, with no sorting. Of the eight
    // countries ES and XB are left out, which leaves six; the lower case "fr" is kept as it
    // stands.
    EXPECT_EQ(claves(LeeXmlAeat::TablaProvinciasPaises()),
              (QStringList{"28", "08", "fr", "FR", "KY", "GB", "B", "SGX"}));
    // A one-letter code is no tax haven; a longer code is judged by its first two letters.
    EXPECT_EQ(claves(LeeXmlAeat::TablaParaisos()), (QStringList{"KY", "SGX"}));
    // Registries and epigraphs are not read for payroll.
    EXPECT_TRUE(LeeXmlAeat::TablaRegistros().isEmpty());
    EXPECT_TRUE(LeeXmlAeat::TablaEpigrafes().isEmpty());
    EXPECT_EQ(claves(LeeXmlAeat::TablaErroresSii()), QStringList{"3000"});
}

TEST(CargaTablasXml, NombresDeFicheroSinDistinguirMayusculas)
{
    // On a case-sensitive file system the copies exist only under the changed spellings, so the
    // load succeeds only if it compares file names without regard to case.
    CarpetaCopia c(kFixtures + QStringLiteral("/pequena"),
                   {{"paises347.xml", "PAISES347.XML"}, {"paisesintra.xml", "PaisesIntra.Xml"},
                    {"EPIGRAFE.XML", "epigrafe.xml"}});
    Guion g;
    LeeXmlAeat::CargaTablasXml(c.ruta(), QStringLiteral("O"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(LeeXmlAeat::TablaPaises().size(), 8);
    EXPECT_EQ(LeeXmlAeat::TablaPaisesIntra().size(), 2);
    EXPECT_EQ(claves(LeeXmlAeat::TablaEpigrafes()), QStringList{"722"});
    EXPECT_TRUE(LeeXmlAeat::TablaErroresSii().isEmpty());   // optional, not there
}

TEST(CargaTablasXml, FicherosQueFaltan)
{
    const QString pequena = kFixtures + QStringLiteral("/pequena");
    struct Caso {
        const char *nombre;
        QStringList ficheros;
        const char *apli;
        const char *aviso;
        int paises, intra;
    };
    // The two numbers are the countries and the intra-community countries left after the load.
    // When either country file is missing both tables stay empty, even if the other file is there.
    // A missing registry or epigraph file is noticed later, when 8 and 2 entries are already in
    // place.
    const Caso casos[] = {
        {"sin paises347", {"paisesintra.xml", "registro.xml", "errorsii.xml"}, "C",
         "No existe el Fichero Paises347.Xml", 0, 0},
        {"sin paisesintra", {"paises347.xml", "registro.xml", "errorsii.xml"}, "C",
         "No existe el Fichero Paisesintra.Xml", 0, 0},
        {"sin registro", {"paises347.xml", "paisesintra.xml", "EPIGRAFE.XML", "errorsii.xml"}, "F",
         "No existe el Fichero Registro.Xml", 8, 2},
        {"sin epigrafes", {"paises347.xml", "paisesintra.xml", "registro.xml", "errorsii.xml"}, "O",
         "No existe el Fichero EPIGRAFE.XML", 8, 2},
    };
    for (const auto &c : casos) {
        // A fresh folder and a fresh Guion for each round, so neither files nor messages carry
        // over from the round before.
        CarpetaCopia dir(pequena, mismos(c.ficheros));
        Guion g;
        LeeXmlAeat::CargaTablasXml(dir.ruta(), QLatin1String(c.apli));
        // Exactly one message, because loading ends at the first missing file. The ASSERT also
        // protects the reads of entry 0 that follow.
        ASSERT_EQ(g.mostrados().size(), 1) << c.nombre;
        EXPECT_EQ(g.mostrados()[0].texto, QString::fromUtf8(c.aviso) + kConsulte) << c.nombre;
        EXPECT_EQ(g.mostrados()[0].codigo & 0x70, ComunI::vbInformation);
        EXPECT_EQ(LeeXmlAeat::TablaPaises().size(), c.paises) << c.nombre;
        EXPECT_EQ(LeeXmlAeat::TablaPaisesIntra().size(), c.intra) << c.nombre;
        // Loading stops at the missing file: the SII errors after it are not read.
        EXPECT_TRUE(LeeXmlAeat::TablaErroresSii().isEmpty()) << c.nombre;
        // In the last round registro.xml is in the folder, yet under "O" the registries still end
        // up empty.
        EXPECT_TRUE(LeeXmlAeat::TablaRegistros().isEmpty()) << c.nombre;
    }

    // A missing errorsii.xml is no fault.
    CarpetaCopia dir(pequena, mismos({"paises347.xml", "paisesintra.xml"}));
    Guion g;
    LeeXmlAeat::CargaTablasXml(dir.ruta(), QStringLiteral("N"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(LeeXmlAeat::TablaPaises().size(), 8);

    // A folder that does not exist.
    LeeXmlAeat::CargaTablasXml(dir.ruta() + QStringLiteral("/no_existe"), QStringLiteral("N"));
    EXPECT_TRUE(g.contiene(QStringLiteral("No existe el Fichero Paises347.Xml")));
    // The load just before left 8 countries, so an empty table here shows that a failed load also
    // drops the old contents.
    EXPECT_TRUE(LeeXmlAeat::TablaPaises().isEmpty());
}

TEST(CargaTablasXml, FicheroRotoSeAvisaYSeSigue)
{
    Guion g;
    LeeXmlAeat::CargaTablasXml(kFixtures + QStringLiteral("/rota"), QStringLiteral("C"));
    const QStringList t = g.textos();
    // The messages come in reading order, one for each broken file. Unlike a missing file, a
    // broken one does not end the load: the files read in between are still loaded, as the sizes
    // further down show.
    ASSERT_EQ(t.size(), 2) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("El Fichero Paises347.Xml no es válido: ")))
        << t[0].toStdString();
    EXPECT_TRUE(t[0].endsWith(kConsulte));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("El Fichero Errorsii.Xml no es válido: ")))
        << t[1].toStdString();
    // Only the start, the end and this word of the message are checked, so the rest of the reason
    // can change freely.
    EXPECT_TRUE(t[1].contains(QStringLiteral("Clave")));

    // Nothing half-read from the broken files; the others are loaded.
    EXPECT_TRUE(LeeXmlAeat::TablaPaises().isEmpty());
    // This table is built from the provinces and countries of Paises347.Xml, so it stays empty
    // along with them.
    EXPECT_TRUE(LeeXmlAeat::TablaProvinciasPaises().isEmpty());
    EXPECT_TRUE(LeeXmlAeat::TablaErroresSii().isEmpty());
    EXPECT_EQ(LeeXmlAeat::TablaPaisesIntra().size(), 2);
    EXPECT_EQ(LeeXmlAeat::TablaRegistros().size(), 1);

    QString d;
    g.limpia();
    // With an empty table a lookup behaves as for any unknown code: it returns false and, when
    // asked, shows the message.
    EXPECT_FALSE(LeeXmlAeat::DamePais(QStringLiteral("ES"), d, true));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El Pais: ES No existe")});
}

TEST(CargaTablasXml, ListaQueFaltaEnElFichero)
{
    QTemporaryDir dir;
    // With a good paisesintra.xml in place, the only message can come from the file written below.
    QFile::copy(kFixtures + QStringLiteral("/pequena/paisesintra.xml"),
                dir.filePath(QStringLiteral("paisesintra.xml")));
    QFile f(dir.filePath(QStringLiteral("paises347.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed XML that has three of its lists but no Siglas. The empty Provincias1 and TipoVia
    // elements count as present, so just Siglas is reported. No encoding is declared, so the
    // parser takes the text as UTF-8.
    f.write("<?xml version=\"1.0\"?>\n<T><Paises><P Clave=\"ES\">ESPAÑA</P></Paises>"
            "<Provincias1/><TipoVia/></T>\n");
    // Closing flushes the text to disk; the loader opens the file by its path and could otherwise
    // find it incomplete.
    f.close();
    Guion g;
    LeeXmlAeat::CargaTablasXml(dir.path(), QStringLiteral("N"));
    EXPECT_EQ(g.textos(),
              QStringList{QStringLiteral("El Fichero Paises347.Xml no es válido: falta la lista "
                                         "Siglas") + kConsulte});
    // The ES entry was readable, yet it is not kept: a file that lacks one list contributes
    // nothing, while paisesintra.xml is still loaded.
    EXPECT_TRUE(LeeXmlAeat::TablaPaises().isEmpty());
    EXPECT_EQ(LeeXmlAeat::TablaPaisesIntra().size(), 2);
}
