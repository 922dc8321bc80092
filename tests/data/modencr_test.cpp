#include "data/ficini.h"
#include "data/modencr.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The key's letters "Tejado": T 84, e 101, j 106, a 97, d 100, o 111.
class ModEncrTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ModEncr::EstableceClave(QStringLiteral("Tejado"))); }
    void TearDown() override
    {
        ModEncr::EstableceClave(QString::fromLatin1(ModEncr::kClavePorDefecto));
    }
};

QString deCodigos(std::initializer_list<int> codigos)
{
    QString s;
    for (int c : codigos)
        s.append(TextoAnsi::Caracter(c));
    return s;
}

}

TEST_F(ModEncrTest, EjemploCalculadoAMano)
{
    EXPECT_EQ(ModEncr::Clave(), QString::fromLatin1(ModEncr::kClavePorDefecto));
    // a 97 + e 101 = 198, b 98 + j 106 = 204, c 99 + a 97 = 196.
    EXPECT_EQ(ModEncr::Encripta(QStringLiteral("abc")), deCodigos({198, 204, 196}));
    EXPECT_EQ(ModEncr::Encripta(QStringLiteral("abc")), QStringLiteral("ÆÌÄ"));
    // The sixth character takes the first letter, the seventh the second again:
    // d 100 + d 100, e 101 + o 111, f 102 + T 84, g 103 + e 101.
    EXPECT_EQ(ModEncr::Encripta(QStringLiteral("abcdefg")),
              deCodigos({198, 204, 196, 200, 212, 186, 204}));
    // Past 255 the code wraps: ÿ 255 + e 101 = 356 - 256 = 100.
    EXPECT_EQ(ModEncr::Encripta(QStringLiteral("ÿ")), QStringLiteral("d"));
    EXPECT_EQ(ModEncr::Desencripta(QStringLiteral("d")), QStringLiteral("ÿ"));
}

TEST_F(ModEncrTest, SaltosDeLineaSeCopianYLaLongitudSeMantiene)
{
    const QString t = QStringLiteral("a\r\nb\nc");
    const QString e = ModEncr::Encripta(t);
    ASSERT_EQ(e.size(), t.size());
    EXPECT_EQ(e.at(1), QLatin1Char('\r'));
    EXPECT_EQ(e.at(2), QLatin1Char('\n'));
    EXPECT_EQ(e.at(4), QLatin1Char('\n'));
    // b at position 4 takes key letter 5 (d 100): 98 + 100 = 198.
    EXPECT_EQ(e.at(3), TextoAnsi::Caracter(198));
    EXPECT_EQ(ModEncr::Desencripta(e), t);
}

TEST_F(ModEncrTest, TodosLosCodigosAnsiVanYVuelven)
{
    // Every code at every key position (seven shifts cover the six letters).
    // A character whose scrambled code would be 10 or 13 cannot come back: the
    // unscrambler copies line breaks. Those are left out here and checked below.
    for (int desfase = 0; desfase < 7; ++desfase) {
        QString t(desfase, QLatin1Char('x'));
        for (int c = 0; c < 256; ++c) {
            const int k = TextoAnsi::Codigo(QStringLiteral("Tejado").at((t.size() + 1) % 6));
            const int s = (c + k) % 256;
            if ((s == 10 || s == 13) && c != 10 && c != 13)
                continue;
            t.append(TextoAnsi::Caracter(c));
        }
        ASSERT_GE(t.size(), desfase + 248);
        const QString e = ModEncr::Encripta(t);
        ASSERT_EQ(e.size(), t.size());
        EXPECT_EQ(TextoAnsi::Decodifica(TextoAnsi::Codifica(e)), e);   // storable as ANSI
        EXPECT_EQ(ModEncr::Desencripta(e), t) << desfase;
    }
}

TEST_F(ModEncrTest, ClaveQueSeVolveriaSaltoDeLineaNoSeGuarda)
{
    // ¥ 165 + e 101 = 266 - 256 = 10: a line feed in the scrambled text.
    const QString e = ModEncr::Encripta(QStringLiteral("¥"));
    EXPECT_EQ(e, QStringLiteral("\n"));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("IniQva.ini"));
    EXPECT_FALSE(FicIni::GrabarValorIniPrivado(QStringLiteral("Confi"), QStringLiteral("Pwd"), e,
                                               ruta));
    EXPECT_FALSE(QFile::exists(ruta));
}

// Where a password stops coming back: ¥ 165 + e 101 = 266 - 256 = 10 in the
// first place, £ 163 + j 106 = 269 - 256 = 13 in the second, and a line break
// typed in the password.
TEST_F(ModEncrTest, PosicionQueNoVuelveDelCifrado)
{
    const struct { QString texto; qsizetype posicion; } casos[] = {
        {QStringLiteral("secreto"), -1},
        {QStringLiteral("Año€2021"), -1},
        {QString(), -1},
        {QStringLiteral("¥"), 0},
        {QStringLiteral("a£"), 1},
        {QStringLiteral("x¥"), -1},           // ¥ + j 106 = 271 - 256 = 15
        {QStringLiteral("clave\n"), 5},
        {QStringLiteral("ab\rc"), 2},
        {QStringLiteral("clave\u4E2D"), 5},        // outside windows-1252: it would come back as "?"
        {QStringLiteral("\u0101bc"), 0},
        {QStringLiteral("x\U0001F600"), 1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ModEncr::PosicionNoCifrable(c.texto), c.posicion) << c.texto.toStdString();
        const QString e = ModEncr::Encripta(c.texto);
        if (c.posicion < 0)
            EXPECT_EQ(ModEncr::Desencripta(e), c.texto) << c.texto.toStdString();
        else
            EXPECT_TRUE(e.at(c.posicion) == QLatin1Char('\n') || e.at(c.posicion) == QLatin1Char('\r')
                        || ModEncr::Desencripta(e).at(c.posicion) != c.texto.at(c.posicion))
                << c.texto.toStdString();
    }
}

// Every scrambled value goes into the settings file and comes back as it was, or
// the writer refuses it (only those that hold a line break): blanks, tabs,
// non-breaking spaces and quotes at either end included.
TEST_F(ModEncrTest, CadaValorCifradoVuelveDelIniORechazaLaEscritura)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("IniQva.ini"));
    int guardados = 0, rechazados = 0;
    auto prueba = [&](const QString &plano) {
        const QString e = ModEncr::Encripta(plano);
        if (!FicIni::GrabarValorIniPrivado(QStringLiteral("Confi"), QStringLiteral("Pwd"), e, ruta)) {
            EXPECT_TRUE(e.contains(QLatin1Char('\n')) || e.contains(QLatin1Char('\r'))) << plano.toStdString();
            ++rechazados;
            return;
        }
        ++guardados;
        const QString leido = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Pwd"), ruta);
        EXPECT_EQ(leido, e) << "codigos " << plano.toStdString();
        EXPECT_EQ(ModEncr::Desencripta(leido), plano);
    };
    for (int pos = 0; pos < 6; ++pos)
        for (int c = 0; c < 256; ++c) {
            const QString x(pos, QLatin1Char('x'));
            prueba(x + TextoAnsi::Caracter(c));                          // at the end
            prueba(TextoAnsi::Caracter(c) + x + QStringLiteral("z"));    // at the start
        }
    // Scrambled values enclosed in quotes, or made of blanks only.
    for (const QString &cifrado : {QStringLiteral("\"ab\""), QStringLiteral("'x'"), QStringLiteral("\"\""),
                                   QStringLiteral("  "), QStringLiteral("\u00A0a\u00A0"), QStringLiteral("\t")})
        prueba(ModEncr::Desencripta(cifrado));
    EXPECT_GT(guardados, 3000);
    EXPECT_GT(rechazados, 0);
}

TEST_F(ModEncrTest, LaClaveEsUnAjuste)
{
    EXPECT_FALSE(ModEncr::EstableceClave(QStringLiteral("corta")));
    EXPECT_FALSE(ModEncr::EstableceClave(QStringLiteral("ab\u0101def")));
    EXPECT_EQ(ModEncr::Clave(), QStringLiteral("Tejado"));
    ASSERT_TRUE(ModEncr::EstableceClave(QStringLiteral("Zafiro")));
    // a 97 + a 97 = 194 (Â).
    EXPECT_EQ(ModEncr::Encripta(QStringLiteral("a")), QStringLiteral("Â"));
    EXPECT_EQ(ModEncr::Desencripta(ModEncr::Encripta(QStringLiteral("Clave-2021"))),
              QStringLiteral("Clave-2021"));
}

TEST(ModEncr, QuitaNoAlfanumericos)
{
    EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(QStringLiteral("pc-oficina.1")),
              QStringLiteral("pcoficina1"));
    EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(QStringLiteral("Núñez")), QStringLiteral("Nez"));
    EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(QStringLiteral("Ana María_López 2")),
              QStringLiteral("AnaMaraLpez2"));
}

TEST(ModEncr, NombreEquipoYUsuario)
{
    EXPECT_EQ(ModEncr::NombreEquipo(0),
              ModEncr::QuitaNoAlfanumericos(QSysInfo::machineHostName()));
    const QByteArray antes = qgetenv("USER");
    qputenv("USER", "Núñez-3");
    EXPECT_EQ(ModEncr::NombreEquipo(1), QStringLiteral("Nez3"));
    EXPECT_EQ(ModEncr::NombreEquipo(-1), QStringLiteral("Nez3"));
    qputenv("USER", antes);
}

// Two workstations whose names reduce alike never share their work rows: a name that
// loses characters gets a mark of the whole name; one that loses none stays as it was.
TEST(ModEncr, ClaveEquipoDistingueLosNombresQueSeReducenIgual)
{
    const QString pc1 = ModEncr::ClaveEquipo(QStringLiteral("PC1"));
    const QString guion = ModEncr::ClaveEquipo(QStringLiteral("PC-1"));
    const QString bajo = ModEncr::ClaveEquipo(QStringLiteral("PC_1"));
    EXPECT_EQ(pc1, QStringLiteral("PC1"));
    EXPECT_EQ(ModEncr::ClaveEquipo(QStringLiteral("pc1")), QStringLiteral("PC1"));   // names ignore case
    EXPECT_NE(guion, pc1);
    EXPECT_NE(bajo, pc1);
    EXPECT_NE(bajo, guion);
    for (const QString &c : {guion, bajo}) {
        EXPECT_TRUE(c.startsWith(QStringLiteral("PC1"))) << c.toStdString();
        EXPECT_EQ(c.size(), ModEncr::kLargoClaveEquipo) << c.toStdString();
        EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(c), c);   // it names work tables too
    }
    // The same on every start and for every way of writing the name's case.
    EXPECT_EQ(ModEncr::ClaveEquipo(QStringLiteral("pc-1")), guion);
    EXPECT_EQ(ModEncr::ClaveEquipo(), ModEncr::ClaveEquipo(QSysInfo::machineHostName()));
}

// A computer without a name still gets a key of its own: never empty, the same on every
// start of that computer (from its system id), another's on another computer, and never
// a named computer's; without an id either, each start gets a fresh one.
TEST(ModEncr, UnEquipoSinNombreTieneUnaClavePropia)
{
    const QString a = ModEncr::ClaveEquipo(QString(), QByteArrayLiteral("id-del-equipo-a"));
    const QString b = ModEncr::ClaveEquipo(QStringLiteral("   "), QByteArrayLiteral("id-del-equipo-b"));
    const QString sinId = ModEncr::ClaveEquipo(QString());
    for (const QString &c : {a, b, sinId}) {
        EXPECT_EQ(c.size(), ModEncr::kLargoClaveEquipo) << c.toStdString();
        EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(c), c);
    }
    EXPECT_NE(a, b);
    EXPECT_EQ(ModEncr::ClaveEquipo(QStringLiteral(" "), QByteArrayLiteral("id-del-equipo-a")), a);
    EXPECT_NE(ModEncr::ClaveEquipo(QString()), sinId);
    // A named computer keeps its name's key whatever its id.
    EXPECT_EQ(ModEncr::ClaveEquipo(QStringLiteral("PC1"), QByteArrayLiteral("id-del-equipo-a")), QStringLiteral("PC1"));
}

// Without a system id either, the id made at the first start is kept in kardo.ini:
// every later start gets the same key, another ini (another computer) another one.
TEST(ModEncr, SinNombreNiIdLaClaveSeGuardaUnaVezHecha)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString ini = d.filePath(QStringLiteral("kardo.ini"));
    const QByteArray id = ModEncr::IdEquipoGuardado(ini);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("IdEquipo"), ini).toLatin1(), id);
    EXPECT_EQ(ModEncr::IdEquipoGuardado(ini), id);
    EXPECT_EQ(ModEncr::ClaveEquipo(QString(), ModEncr::IdEquipoGuardado(ini)), ModEncr::ClaveEquipo(QString(), id));
    EXPECT_NE(ModEncr::IdEquipoGuardado(d.filePath(QStringLiteral("otro.ini"))), id);
}

// Host names up to the 63 characters a name may have: every key fits the narrowest
// column that holds it, names that differ only past its width keep distinct keys, and a
// computer named as another's key does not get that key.
TEST(ModEncr, ClaveEquipoCabeEnSuColumnaYNoSeConfunde)
{
    const QString largo = QStringLiteral("PUESTO-CONTABILIDAD-PLANTA-SEGUNDA-DESPACHO-DIRECCION-GENERAL-A");
    ASSERT_EQ(largo.size(), 63);
    QString otro = largo;
    otro.back() = QLatin1Char('B');
    const QString sinGuiones = ModEncr::QuitaNoAlfanumericos(largo);   // 55 letters, nothing dropped but length
    const QStringList nombres{largo, otro, sinGuiones, sinGuiones.left(24), sinGuiones.left(25), QStringLiteral("PC-1"),
                              QStringLiteral("PC1"), QString(63, QLatin1Char('X')), QString(62, QLatin1Char('X'))};
    QSet<QString> claves;
    for (const QString &n : nombres) {
        const QString c = ModEncr::ClaveEquipo(n);
        SCOPED_TRACE(n.toStdString());
        EXPECT_LE(c.size(), ModEncr::kLargoClaveEquipo);
        EXPECT_FALSE(c.isEmpty());
        EXPECT_EQ(ModEncr::QuitaNoAlfanumericos(c), c);
        EXPECT_EQ(ModEncr::ClaveEquipo(n.toLower()), c);
        claves.insert(c);
        // The computer named as this key keeps a key of its own unless it is this one.
        if (ModEncr::ClaveEquipo(c) == c) {
            EXPECT_EQ(c, n.toUpper());
        }
    }
    EXPECT_EQ(claves.size(), nombres.size());
    EXPECT_EQ(ModEncr::ClaveEquipo(sinGuiones.left(24)), sinGuiones.left(24));   // short enough: as it stands
    EXPECT_TRUE(ModEncr::ClaveEquipo(largo).startsWith(sinGuiones.left(15)));
}

// Hostile passwords: refused by PosicionNoCifrable before they are scrambled, or
// scrambled, written to the settings file and read back as typed.
TEST_F(ModEncrTest, ContrasenasHostilesVuelvenIgualesOSeRechazan)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("kardo.ini"));
    const QStringList claves{
        QString(), QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"), QStringLiteral("''"), QStringLiteral("\"\""),
        QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("' '"), QStringLiteral("\u00A0"), QStringLiteral("€uro"),
        QStringLiteral("ÿÿÿÿÿÿÿ"), QStringLiteral("\u2028"), QStringLiteral("\uFEFFx"), QStringLiteral("中文"), QStringLiteral("\U0001F600"),
        QString(QChar(0x81)), QString(QChar(0)), QStringLiteral("a\nb"), QStringLiteral("=;[]"), QStringLiteral("¥"), QStringLiteral("a£")};
    for (const QString &c : claves) {
        const std::string nombre = QString::fromLatin1(c.toUtf8().toHex(' ')).toStdString();
        if (ModEncr::PosicionNoCifrable(c) >= 0)
            continue;
        const QString e = ModEncr::Encripta(c);
        ASSERT_TRUE(FicIni::GrabarValorIniPrivado(QStringLiteral("Confi"), QStringLiteral("Password"), e, ini)) << nombre;
        EXPECT_EQ(ModEncr::Desencripta(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("Password"), ini)), c) << nombre;
    }
}
