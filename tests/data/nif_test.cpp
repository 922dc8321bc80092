#include "data/mutilidades.h"
#include "data/vnif.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Mutilidades;

namespace {

// Control letter of a cadastral part worked out on its own: the published
// weights and letter values, whole-number arithmetic.
QChar letraCatastroEsperada(const QString &once)
{
    static const int pesos[11] = {13, 15, 12, 5, 4, 17, 9, 21, 3, 7, 1};
    static const QString valores = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    static const QString letras = QStringLiteral("MQWERTYUIOPASDFGHJKLBZX");
    int suma = 0;
    for (int k = 0; k < 11; ++k) {
        const QChar c = once.at(k);
        const int v = c.isDigit() ? c.digitValue() : int(valores.indexOf(c)) + 1;
        suma += v * pesos[k];
    }
    return letras.at(suma % 23);
}

} // namespace

TEST(Vnif, CompletaNifYNieConSuLetraDeControl)
{
    // Letters by hand: index (number mod 23) into TRWAGMYFPDXBNJZSQVHLCKE.
    struct Caso { const char *texto, *esperado; };
    const Caso casos[] = {
        {"12345678", "12345678Z"},     // 12345678 mod 23 = 14
        {"12345678A", "12345678Z"},
        {"01234567", "01234567L"},     // 1234567 mod 23 = 19
        {"99999999", "99999999R"},     // 99999999 mod 23 = 1
        {"00000000", "00000000T"},
        {"12.345.678-Z", "12345678Z"},
        {"x1234567", "X1234567L"},
        {"X1234567L", "X1234567L"},
        {"Y1234567", "Y1234567X"},     // 11234567 mod 23 = 10
        {"Z1234567", "Z1234567R"},     // 21234567 mod 23 = 1
        {"Z9999999", "Z9999999H"},     // 29999999 mod 23 = 18
        {"K1234567", "K1234567L"},     // K, L and M add no digit
        {"B12345678", "B12345678"},
        {"", ""},
        {"123456789", "123456789"},
        {" 12345678", " 12345678"},
        {"X123456789", "123456789"},   // too long: the body without its letter
    };
    for (const auto &c : casos) {
        Vnif v;
        EXPECT_EQ(v.Validar(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado)) << c.texto;
        EXPECT_EQ(v.NIF(), QString::fromLatin1(c.esperado)) << c.texto;
        Vnif w;
        w.setNIF(QString::fromLatin1(c.texto));
        EXPECT_EQ(w.NIF(), QString::fromLatin1(c.esperado)) << c.texto;
    }
}

TEST(ValidaNifCif, IdentificadoresPersonales)
{
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("12345678Z")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("12345678A")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("12345678")));
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("01234567L")));
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("X1234567L")));
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("Y1234567X")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("Y1234567L")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("x1234567L")));   // comes back upper-cased
    EXPECT_TRUE(ValidaNifCif(QString()));
    // Too many digits for a NIF: no letter can be checked, so it is not valid.
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("123456789")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("123456789Z")));
    // The shared instance holds the last completion.
    ValidaNifCif(QStringLiteral("12345678"));
    EXPECT_EQ(VnifGlobal().NIF(), QStringLiteral("12345678Z"));
}

TEST(ValidaNifCif, DigitoDeControlDeEntidades)
{
    // A5881850: even positions 5,8,8,0 doubled -> 1,7,7,0; odd 8,1,5 -> sum 29 -> 1.
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("A58818501")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("A58818502")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("A58818601")));
    // B1234567: 2+2+6+4+1+6+5 = 26 -> 4.
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("B12345674")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("B12345678")));
    // Sum 10 ends in 0: control 0.
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("B18000000")));
    EXPECT_FALSE(ValidaNifCif(QStringLiteral("B18000001")));
    // A dash keeps its position: B-1234567 -> 1+4+3+8+5+3+7 = 31 -> 9.
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("B-12345679")));
    // Letter-ended company identifiers are not checked.
    EXPECT_TRUE(ValidaNifCif(QStringLiteral("Q2826000H")));
}

TEST(EsLetraNie, SoloLasSeisLetrasMayusculas)
{
    for (const char *t : {"X", "Y", "Z", "K", "L", "M", " X "})
        EXPECT_TRUE(EsLetraNie(QString::fromLatin1(t))) << t;
    for (const char *t : {"x", "A", "B", "", " ", ",", "X,Y"})
        EXPECT_FALSE(EsLetraNie(QString::fromLatin1(t))) << t;
}

TEST(LetraCatastral, PesosPublicados)
{
    // 9872023VH5797S0001WX, a published reference:
    // 9·13+8·15+7·12+2·5+0·4+2·17+3·9+0·21+0·3+0·7+1·1 = 393, 393 mod 23 = 2 -> W;
    // V(23)·13+H(8)·15+5·12+7·5+9·4+7·17+S(20)·9+1 = 850, mod 23 = 22 -> X.
    EXPECT_EQ(LetraCatastral(QStringLiteral("98720230001")), QStringLiteral("W"));
    EXPECT_EQ(LetraCatastral(QStringLiteral("VH5797S0001")), QStringLiteral("X"));
    // Ñ is worth 15: 15·75 = 1125, mod 23 = 21 -> Z.
    EXPECT_EQ(LetraCatastral(QStringLiteral("ÑÑÑÑÑÑÑ0000")), QStringLiteral("Z"));
    // Z is worth 27: 27·75 + 9·32 = 2313, mod 23 = 13 -> D.
    EXPECT_EQ(LetraCatastral(QStringLiteral("ZZZZZZZ9999")), QStringLiteral("D"));
    // Lower case counts 0: only the final 1 -> Q.
    EXPECT_EQ(LetraCatastral(QStringLiteral("abcdefg0001")), QStringLiteral("Q"));

    for (const char *s : {"1234567AB12345", "0000000ZZZZZZZ", "4A08169P03142B", "MNOPQRS1111111"}) {
        const QString t = QString::fromLatin1(s);
        for (const QString &once : {t.left(7) + t.mid(7, 4), t.mid(4, 7) + QStringLiteral("0420")})
            EXPECT_EQ(LetraCatastral(once), QString(letraCatastroEsperada(once))) << once.toStdString();
    }
}

TEST(ValidaRefCatastral, LongitudPartesYLetras)
{
    EXPECT_TRUE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001WX")));
    EXPECT_TRUE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001WX  ")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001WA")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001XW")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0002WX")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023vh5797s0001wx")));
    EXPECT_TRUE(ValidaRefCatastral(QString()));
    EXPECT_TRUE(ValidaRefCatastral(QStringLiteral("    ")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001W")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0001WXX")));
    EXPECT_FALSE(ValidaRefCatastral(QStringLiteral("9872023VH5797S0A01WX")));

    // A reference built with letters worked out independently.
    const QString a = QStringLiteral("0847106"), b = QStringLiteral("VK4704F"), n = QStringLiteral("0012");
    const QString ref = a + b + n + letraCatastroEsperada(a + n) + letraCatastroEsperada(b + n);
    EXPECT_TRUE(ValidaRefCatastral(ref)) << ref.toStdString();
}

TEST(Mutilidades, DigitoYLetraDeControl)
{
    // B1234567: 2 + 2 + 6 + 4 + (1+0) + 6 + (1+4) = 26, so 4; the letter does not count but keeps its place.
    EXPECT_EQ(Mutilidades::DigitoControlCif(QStringLiteral("B1234567")), 4);
    EXPECT_EQ(Mutilidades::DigitoControlCif(QString()), 0);
    // 1234567: 1 + 4 + 3 + 8 + 5 + (1+2) + 7 = 31, so 9.
    EXPECT_EQ(Mutilidades::DigitoControlCif(QStringLiteral("1234567")), 9);
    // 12345678 mod 23 = 14: Z; 0 mod 23: T; 22: E.
    EXPECT_EQ(Mutilidades::LetraDni(12345678), QStringLiteral("Z"));
    EXPECT_EQ(Mutilidades::LetraDni(0), QStringLiteral("T"));
    EXPECT_EQ(Mutilidades::LetraDni(22), QStringLiteral("E"));
}

// A negative number has no letter (the table is never read outside its bounds).
TEST(LetraDni, NumerosNegativosOEnormes)
{
    struct Caso { qint64 numero; const char *letra; };
    const Caso casos[] = {
        {-1, ""}, {-23, ""}, {-12345678, ""}, {std::numeric_limits<qint64>::min(), ""},
        {std::numeric_limits<qint64>::max(), "W"},   // 9223372036854775807 mod 23 = 2
        {99999999, "R"},                               // 99999999 mod 23 = 1
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Mutilidades::LetraDni(c.numero), QString::fromLatin1(c.letra)) << c.numero;
}
