/*
 * Checks how FicIni reads and writes single values of an INI file, addressed by section, key and
 * path, using real files in a temporary folder. A test either lays down exact bytes and asks
 * LeerValorIni for values, or writes through GrabarValorIni or GrabarValorIniPrivado and then
 * compares the whole file byte for byte or reads the value back. The rule behind most cases is
 * that a write returning true can be read back unchanged, up to the length limit of the reader,
 * and that a write returning false leaves the file as it was. Text on disk is windows-1252, which
 * decides which characters can be stored.
 */
#include "data/ficini.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// googletest builds a new fixture object for each test, so no test sees the files of another. The
// path in ruta names a file that does not exist until escribe or a successful write creates it.
class FicIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // path built from a folder that could not be created.
        ASSERT_TRUE(dir.isValid());
        ruta = dir.filePath(QStringLiteral("kardo.ini"));
    }

    // Replaces the whole file. It is opened without QIODevice::Text, so the mix of \r\n and \n in
    // a literal reaches the disk as typed, and the destructor of QFile flushes and closes it
    // before the test reads. The ASSERT leaves only this helper: after a failed open the calling
    // test is marked as failed but still runs on.
    void escribe(const QByteArray &bytes) const
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Returns the raw bytes. A file that is missing or cannot be opened gives the same empty array
    // as an empty file, so a test that must tell them apart uses QFile::exists.
    QByteArray contenido() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the folder and all it holds when the fixture is destroyed.
    QTemporaryDir dir;
    QString ruta;
};

}

TEST_F(FicIniTest, LecturaComoElSistema)
{
    // Each line sets up one reading rule: blanks around and inside the brackets, blanks around the
    // equals sign, a commented-out key, matched and unmatched quotes, a value with its own equals
    // sign, a repeated key, and a section that appears twice under different case. Suelta stands
    // before the first header, so it must not be found under Confi.
    escribe("; comentario\r\n"
            "Suelta=fuera\r\n"
            "  [ Confi ]  \r\n"
            "NomPres =  Ana P\xE9rez  \r\n"   // windows-1252 é
            "Vacia=\r\n"
            ";RutaInter=c:\\no\r\n"
            "Comillas=\"  con blancos  \"\r\n"
            "Simples='x'\r\n"
            "Una=\"sola\r\n"
            "Igual=a=b\r\n"
            "NomPres=segunda\r\n"
            "[Otra]\n"
            "NomPres=de otra\n"
            "[CONFI]\n"
            "Tarde=no se ve\n");
    struct Caso { const char *seccion; const char *clave; QString valor; };
    // QString compares null and empty as equal, so an expected QString() covers both Vacia,
    // present with nothing after its equals sign, and Falta, which is absent. One matched pair of
    // quotes is removed and the blanks inside it stay, while the lone quote of Una is kept. Of the
    // two NomPres lines in Confi the first one wins.
    const Caso casos[] = {
        {"confi", "nompres", QString::fromUtf8("Ana Pérez")},
        {"CONFI", "NOMPRES", QString::fromUtf8("Ana Pérez")},
        {"Confi", "Vacia", QString()},
        {"Confi", "RutaInter", QString()},
        {"Confi", "Comillas", QStringLiteral("  con blancos  ")},
        {"Confi", "Simples", QStringLiteral("x")},
        {"Confi", "Una", QStringLiteral("\"sola")},
        {"Confi", "Igual", QStringLiteral("a=b")},
        {"Confi", "Suelta", QString()},
        {"Otra", "NomPres", QStringLiteral("de otra")},
        {"Confi", "Tarde", QString()},          // only the first section of a name counts
        {"Falta", "NomPres", QString()},
        {"Confi", "Falta", QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FicIni::LeerValorIni(QString::fromLatin1(c.seccion), QString::fromLatin1(c.clave),
                                       ruta),
                  c.valor)
            << c.seccion << "/" << c.clave;
}

TEST_F(FicIniTest, ArchivoQueFaltaSeLeeVacioYSeCreaAlGrabar)
{
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Mod20212"), ruta),
              QString());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(ruta));
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("Mod20212"),
                                       QStringLiteral("N"), ruta));
    // The new file gets a header and one line, both ended by \r\n, with section and key spelled as
    // the caller gave them. The read that follows finds them in lower case.
    EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nMod20212=N\r\n"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("confi"), QStringLiteral("mod20212"), ruta),
              QStringLiteral("N"));
}

TEST_F(FicIniTest, GrabarCambiaSoloSuLineaYCreaLoQueFalta)
{
    // The first line ends in a bare \n and the last one has no line end at all, so the comparison
    // below shows whether a write touches line ends that are not its own.
    escribe("; cabecera\n"
            "[Confi]\r\n"
            "NomPres=Ana\r\n"
            "  ; nota  \r\n"
            "TelPres=900\r\n"
            "\r\n"
            "; la siguiente\r\n"
            "[Otra]\r\n"
            "K=\xF1\r\n"
            "Ultima=sin fin");
    // An existing key has its whole line replaced, so NomPres takes the caller's spelling nompres,
    // while the header keeps its own [Confi].
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("CONFI"), QStringLiteral("nompres"),
                                       QStringLiteral("Luis Muñoz"), ruta));
    // A new key goes after the last key of its section, here TelPres, and not right before [Otra];
    // the blank line and the comment introducing the next section stay together with it.
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("NifPres"),
                                       QStringLiteral("12345678Z"), ruta));
    // The section ends in a line without a line end. That line must be closed with \r\n first, or
    // the new key would be glued to it as "sin finNueva=1".
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("otra"), QStringLiteral("Nueva"),
                                       QStringLiteral("1"), ruta));
    // The section is given as a number through Valor and becomes the header [2021]. As no such
    // section exists, it is added at the end of the file. The euro sign is stored as the single
    // byte 0x80.
    ASSERT_TRUE(FicIni::GrabarValorIni(Valor(2021), QStringLiteral("Clave"), QStringLiteral("€"),
                                       ruta));
    EXPECT_EQ(contenido(), QByteArray("; cabecera\n"
                                      "[Confi]\r\n"
                                      "nompres=Luis Mu\xF1oz\r\n"
                                      "  ; nota  \r\n"
                                      "TelPres=900\r\n"
                                      "NifPres=12345678Z\r\n"
                                      "\r\n"
                                      "; la siguiente\r\n"
                                      "[Otra]\r\n"
                                      "K=\xF1\r\n"
                                      "Ultima=sin fin\r\n"
                                      "Nueva=1\r\n"
                                      "[2021]\r\n"
                                      "Clave=\x80\r\n"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Otra"), QStringLiteral("K"), ruta),
              QStringLiteral("ñ"));
}

TEST_F(FicIniTest, ValorLargoSeCortaAlLeer)
{
    // The write accepts all 5000 characters, but a read returns at most 3071, so the last 1929 do
    // not come back. A true result from the write therefore does not promise a full round trip for
    // values this long.
    const QString largo(5000, QLatin1Char('x'));
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"), largo, ruta));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("S"), QStringLiteral("K"), ruta).size(), 3071);
}

TEST_F(FicIniTest, EscrituraRechazadaDevuelveFalse)
{
    // A missing folder, a folder in place of the file, a file in place of the folder.
    QFile(dir.filePath(QStringLiteral("fichero"))).open(QIODevice::WriteOnly);
    // A write reports these paths by returning false, whereas reading a folder throws ErrorIni, as
    // ArchivoIlegibleLanzaElErrorDeLectura shows.
    for (const QString &r : {dir.filePath(QStringLiteral("no/existe/k.ini")), dir.path(),
                             dir.filePath(QStringLiteral("fichero/k.ini"))})
        EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"),
                                            QStringLiteral("v"), r))
            << r.toStdString();

    // A line break would add lines of its own to the file.
    escribe("[S]\r\nK=v\r\n");
    // Written as it is, this value would end the line of K after "a" and add a section T with a
    // key X.
    EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"),
                                        QStringLiteral("a\r\n[T]\r\nX=1"), ruta));
    EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S\n"), QStringLiteral("K"),
                                        QStringLiteral("a"), ruta));
    EXPECT_EQ(contenido(), QByteArray("[S]\r\nK=v\r\n"));
}

// What the reader could not find again as it was written is refused, and the
// file is left as it was.
TEST_F(FicIniTest, LoQueNoSePodriaLeerIgualSeRechaza)
{
    escribe("[S]\r\nK=v\r\n");
    struct Caso { const char *seccion, *clave, *valor; };
    // Most section and key cases would change meaning once on a line: the key "a=b" would read
    // back as key "a" with value "b=v", ";K" would be a comment, "[T]" looks like a header, and "
    // K" would lose its blank. The remaining cases hold characters without a windows-1252 byte, or
    // a line break. FicIni refuses these and does not put a similar letter in their place.
    const Caso casos[] = {
        {"S", "a=b", "v"}, {"S", "[T]", "v"}, {"S", "[x", "v"}, {"S", ";K", "v"}, {"S", "", "v"},
        {"S", "   ", "v"}, {"S", " K", "v"}, {"S", "K\t", "v"}, {"S]", "K", "v"}, {" S", "K", "v"},
        {"S", "K", "emoji \U0001F600"}, {"S", "K", "\u4E2D\u6587"}, {"S", "K", "\u0101"},
        {"S", "\u4E2D", "v"}, {"\u4E2D", "K", "v"}, {"S", "K", "a\nb"},
    };
    for (const Caso &c : casos)
        EXPECT_FALSE(FicIni::GrabarValorIni(QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave),
                                            QString::fromUtf8(c.valor), ruta))
            << c.seccion << "/" << c.clave << "/" << c.valor;
    // Half a surrogate pair has no valid UTF-8 form, so it cannot go in the table of char literals
    // and is built from a QChar.
    EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"), QString(QChar(0xD800)), ruta));
    EXPECT_EQ(contenido(), QByteArray("[S]\r\nK=v\r\n"));
}

// Values the reader would trim or unquote are written so that they come back exactly.
TEST_F(FicIniTest, ValoresConBlancosYComillasVuelvenIguales)
{
    // The reader drops outer blanks and one matched pair of quotes. The text "entre" with its
    // quotes, written plainly, would thus come back without them, so the writer has to store it in
    // a form that survives one unquoting.
    const char *const valores[] = {
        "  dos delante", "detras  ", "\ttab\t", " ", "\"entre\"", "'simples'", "\"\"", "\"", "\"abierta",
        " \"ambos\" ", "a=b;c", "[S]", ";no es comentario", "\u00A0nbsp\u00A0", "?", "50% €", "\x01\x1F",
        "%1 %2", "",
    };
    for (const char *v : valores) {
        const QString valor = QString::fromUtf8(v);
        // ASSERT and not EXPECT: every round writes the same key, so after a refused write the
        // next line would compare against the value of the round before.
        ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("Pwd"), valor, ruta)) << v;
        EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Pwd"), ruta), valor) << v;
    }
    // Login and password of the database as the configuration window stores them.
    for (const char *v : {"a;b", "  sa", "'kardo'", "\"x\"", ";Password=otra"}) {
        // The private writer must keep the same round trip. In ";Password=otra" neither the
        // semicolon nor the equals sign may split the value or turn it into a comment.
        ASSERT_TRUE(FicIni::GrabarValorIniPrivado(QStringLiteral("Confi"), QStringLiteral("Clave"),
                                                  QString::fromUtf8(v), ruta));
        EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Clave"), ruta), QString::fromUtf8(v));
    }
}

// A file that cannot be written is left as it was, and the write says false. Its
// folder a regular file stops root too; a read-only mode stops everyone else.
TEST_F(FicIniTest, ArchivoDeSoloLecturaNoSeToca)
{
    const QByteArray antes = "[S]\r\nK=v\r\n";
    escribe(antes);
    // Uses the INI file itself as if it were a folder.
    const QString dentro = ruta + QStringLiteral("/kardo.ini");
    EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("w"), dentro));
    EXPECT_FALSE(FicIni::GrabarValorIniPrivado(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("w"), dentro));
    EXPECT_EQ(contenido(), antes);
    // The listing must hold the original file alone, so a failed write may not leave a temporary
    // file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("kardo.ini")});

    if (geteuid() != 0) {
        // Only the file becomes read-only; its folder stays writable, where putting a new file in
        // its place by a rename would succeed. The refusal therefore has to come from the mode of
        // the file itself.
        ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner));
        EXPECT_FALSE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("w"), ruta));
        EXPECT_EQ(contenido(), antes);
    }
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("S"), QStringLiteral("K"), ruta), QStringLiteral("v"));
}

TEST_F(FicIniTest, ArchivoIlegibleLanzaElErrorDeLectura)
{
    // A missing file reads as empty, but a path that exists and cannot be read as a file, here a
    // folder, throws. FAIL is reached only if nothing was thrown.
    try {
        FicIni::LeerValorIni(QStringLiteral("S"), QStringLiteral("K"), dir.path());
        FAIL() << "se esperaba ErrorIni";
    } catch (const ErrorIni &e) {
        EXPECT_EQ(e.origen(), QStringLiteral("Leer Valor Ini"));
        EXPECT_EQ(e.descripcion(), QStringLiteral("No se Puede Leer del Archivo .INI"));
        EXPECT_FALSE(e.ayuda().isEmpty());
    }
}

TEST_F(FicIniTest, ArchivoConClavesEsPrivado)
{
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("A"),
                                       QStringLiteral("1"), ruta));
    // Starts from a file that group and others can read, so that the private write has something
    // to take away.
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(FicIni::GrabarValorIniPrivado(QStringLiteral("S"), QStringLiteral("Pwd"),
                                              QStringLiteral("\xC6\xCC"), ruta));
    const auto privado = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // QFile::permissions also reports what the current user may do, in bits of their own. The mask
    // keeps the owner, group and other bits so that the comparison is exact.
    const auto mascara = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(ruta) & mascara, privado);
    // A later ordinary write keeps the file private.
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("S"), QStringLiteral("A"),
                                       QStringLiteral("2"), ruta));
    EXPECT_EQ(QFile::permissions(ruta) & mascara, privado);
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("S"), QStringLiteral("Pwd"), ruta),
              QStringLiteral("\xC6\xCC"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("S"), QStringLiteral("A"), ruta),
              QStringLiteral("2"));

    // A file created by the private write itself must also end up readable and writable by its
    // owner alone, with no earlier file to tighten.
    const QString nuevo = dir.filePath(QStringLiteral("nuevo.ini"));
    ASSERT_TRUE(FicIni::GrabarValorIniPrivado(QStringLiteral("S"), QStringLiteral("Pwd"),
                                              QStringLiteral("x"), nuevo));
    EXPECT_EQ(QFile::permissions(nuevo) & mascara, privado);
}

TEST_F(FicIniTest, RutaWindowsSeMapea)
{
    Rutas::EstableceRaiz(dir.path());
    // The folder is spelled Qvintow while the write below asks for c:\qvintow, so the mapping must
    // find an existing folder whatever its case. The file does not exist yet and takes the
    // spelling of the request, IniQva.ini; the later read finds it under yet another case.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Qvintow")));
    EXPECT_TRUE(FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"),
                                       QStringLiteral("x"),
                                       QStringLiteral("c:\\qvintow\\IniQva.ini")));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Qvintow/IniQva.ini"))));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"),
                                   QStringLiteral("C:\\QVINTOW\\iniqva.INI")),
              QStringLiteral("x"));
    // The root set above outlives this test and names a folder that goes away with the fixture, so
    // it is replaced before the end.
    Rutas::EstableceRaiz(QString());
}

namespace {

// Hostile texts as a section, a key and a value (and, scrambled, as a password): each
// one is written and read back exactly, or its write is refused; none comes back changed.
const QStringList &TextosHostiles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. NUL and some control characters are made from QChar values, and a NUL in the middle
    // checks that a text is not cut there.
    static const QStringList t{
        QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"), QStringLiteral(" \t "),
        QStringLiteral("''"), QStringLiteral("\"\""), QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("' '"),
        QStringLiteral("\" \""), QStringLiteral("''''"), QStringLiteral("'a'"), QStringLiteral("\"a\""), QStringLiteral(" 'a' "),
        QStringLiteral("a'"), QStringLiteral("'a"), QStringLiteral("\u00A0"), QStringLiteral("\u00A0 \u00A0"), QStringLiteral("\u2028"),
        QStringLiteral("\u0085"), QString(QChar(0x81)), QString(QChar(0x7F)), QString(QChar(0)), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
        QStringLiteral("€"), QStringLiteral("ÿ"), QStringLiteral("\uFEFF"), QStringLiteral("\uFFFD"), QStringLiteral("中"),
        QStringLiteral("\U0001F600"), QStringLiteral("="), QStringLiteral("a=b"), QStringLiteral("[x]"), QStringLiteral(";"),
        QStringLiteral(";x"), QStringLiteral("#x"), QStringLiteral("x;y"), QStringLiteral("%s"), QStringLiteral("\\"),
        QStringLiteral("\\n"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("a\r\nb"), QStringLiteral("]"),
        QStringLiteral("ñ ")};
    return t;
}

}

TEST_F(FicIniTest, TextosHostilesVuelvenIgualesOSeRechazan)
{
    int rechazados = 0;
    for (const QString &t : TextosHostiles()) {
        // Failure messages show the UTF-8 bytes in hexadecimal, since many of these texts are
        // blanks or controls that would not be visible: "a=b" is shown as "61 3d 62".
        const std::string nombre = QString::fromLatin1(t.toUtf8().toHex(' ')).toStdString();
        // As the value.
        if (FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("K"), t, ruta))
            EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("K"), ruta), t) << "valor " << nombre;
        else
            ++rechazados;
        // As the section and as the key, under which a plain value is found again.
        if (FicIni::GrabarValorIni(t, QStringLiteral("K"), QStringLiteral("v"), ruta))
            EXPECT_EQ(FicIni::LeerValorIni(t, QStringLiteral("K"), ruta), QStringLiteral("v")) << "sección " << nombre;
        else
            ++rechazados;
        // EXPECT_EQ is built so that an else without braces after it still belongs to the outer
        // if, which makes this pattern count refused writes and not failed comparisons.
        if (FicIni::GrabarValorIni(QStringLiteral("Confi"), t, QStringLiteral("v"), ruta))
            EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), t, ruta), QStringLiteral("v")) << "clave " << nombre;
        else
            ++rechazados;
        // Each text starts without a file, so a section or key left by an earlier one cannot
        // affect the result.
        QFile::remove(ruta);
    }
    // Guards against a writer that accepts everything: texts such as a lone line break have to be
    // refused.
    EXPECT_GT(rechazados, 0);
}

// A file written by hand and saved by an editor as UTF-8 with its byte-order mark: its
// first section is found, its text read as UTF-8, and a write keeps the other lines (in
// windows-1252, without the mark). SeccionesDeClave says where a key stands.
TEST_F(FicIniTest, FicheroConMarcaUtf8)
{
    // The ñ is two bytes here, C3 B1. After the write below it is the single byte F1 and the three
    // mark bytes are gone, so one write converts the whole file, including lines it was not asked
    // to change.
    escribe("\xEF\xBB\xBF[Confi]\r\nNomServidor=PostgreSQL:servidor\r\nUsuario=Mu\xC3\xB1oz\r\n");
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), ruta), QStringLiteral("PostgreSQL:servidor"));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Usuario"), ruta), QStringLiteral("Muñoz"));
    ASSERT_TRUE(FicIni::GrabarValorIni(QStringLiteral("Confi"), QStringLiteral("Clave"), QStringLiteral("x"), ruta));
    EXPECT_EQ(contenido(), QByteArray("[Confi]\r\nNomServidor=PostgreSQL:servidor\r\nUsuario=Mu\xF1oz\r\nClave=x\r\n"));

    escribe("NomServidor=PostgreSQL:servidor\r\n[Otra]\r\nUsuario=ana\r\n[Confi]\r\nUsuario=luis\r\n");
    // A key before any header is reported under an empty section name. That is a list of one
    // element, unlike the empty list for a key found nowhere.
    EXPECT_EQ(FicIni::SeccionesDeClave(QStringLiteral("nomservidor"), ruta), QStringList{QString()});
    // Sections come in file order and with the spelling of their headers.
    EXPECT_EQ(FicIni::SeccionesDeClave(QStringLiteral("Usuario"), ruta), (QStringList{QStringLiteral("Otra"), QStringLiteral("Confi")}));
    EXPECT_TRUE(FicIni::SeccionesDeClave(QStringLiteral("Clave"), ruta).isEmpty());
    EXPECT_EQ(FicIni::PosicionNoGrabable(QStringLiteral("año€")), -1);
    // The result is a zero-based index of the first character that cannot be stored, with "a" at 0
    // and "b" at 1, or -1 when all can. A line break counts too, although it has a byte in the
    // code page.
    EXPECT_EQ(FicIni::PosicionNoGrabable(QStringLiteral("ab\u4E2D")), 2);
    EXPECT_EQ(FicIni::PosicionNoGrabable(QStringLiteral("a\nb")), 1);
}
