/*
 * Pins down FormateaCampo, which turns a Valor into one fixed-width field of a record according to
 * a type letter and also writes the cleaned value back into the Valor it receives. Tables of exact
 * expected fields cover the letters, and further tests cover rounding, overflow, values of the
 * wrong type and the width in windows-1252 bytes. Fields are joined by position alone, so text is
 * cut or padded to its width, while a number that does not fit throws.
 */
#include "data/qvarcom.h"
#include "platform/texto_ansi.h"

#include <gtest/gtest.h>

using QvaRCom::FormateaCampo;

namespace {

// One row of the table: the arguments of a call and the field it must give, with esperado in
// UTF-8.
struct Caso {
    const char *tipo;
    // For "C", "N", "S" and "F" the width is ancho. For "D" it is enteros + decimales, and for "I"
    // one more for the sign; ancho is ignored there, which is why a row with 99 still gives 7
    // characters.
    int ancho, enteros, decimales;
    Valor valor;
    const char *esperado;
};

std::string nombre(const Caso &c)
{
    return std::string(c.tipo) + " " + c.valor.aTexto().toStdString();
}

} // namespace

TEST(FormateaCampo, CamposDeCadaTipo)
{
    // "N" puts the sign in the first of its positions, so -42 in 5 gives N0042, while "S" drops
    // it. "D" writes the amount without a decimal point: -1234.5 with 5 and 2 is 123450 in
    // hundredths, then N in front. An amount that rounds to zero loses its sign. "F" fills with a
    // zero before a leading digit or after an X, and with a blank before a B or a lower-case x.
    // When too long it keeps the right end, and a leading X: X12345678901L in 9 is X plus its last
    // eight characters.
    const Caso casos[] = {
        // text: upper case, blanks collapsed, cut or padded on the right
        {"C", 5, 0, 0, Valor("ana"), "ANA  "},
        {"C", 5, 0, 0, Valor("a  b"), "A B  "},
        {"C", 5, 0, 0, Valor("abcdefg"), "ABCDE"},
        {"C", 3, 0, 0, Valor::nulo(), "   "},
        {"C", 10, 0, 0, Valor("  año  nuevo "), "AÑO NUEVO "},
        {"C", 6, 0, 0, Valor("josé-m."), "JOSÉ-M"},
        // whole numbers
        {"N", 5, 0, 0, Valor(42), "00042"},
        {"N", 5, 0, 0, Valor(-42), "N0042"},
        {"N", 5, 0, 0, Valor("42"), "00042"},
        {"N", 5, 0, 0, Valor::nulo(), "00000"},
        {"N", 5, 0, 0, Valor(""), "00000"},
        {"N", 5, 0, 0, Valor(12345), "12345"},
        {"N", 5, 0, 0, Valor(-1234), "N1234"},
        {"S", 5, 0, 0, Valor(-42), "00042"},
        {"S", 3, 0, 0, Valor(7), "007"},
        // amounts, sign in the first integer position
        {"D", 0, 5, 2, Valor(1234.5), "0123450"},
        {"D", 99, 5, 2, Valor(-1234.5), "N123450"},
        {"D", 0, 5, 2, Valor(-0.004), "0000000"},
        {"D", 0, 5, 2, Valor::nulo(), "0000000"},
        {"D", 0, 5, 2, Valor(0.05), "0000005"},
        {"D", 0, 5, 2, Valor(99999.99), "9999999"},
        {"D", 0, 5, 2, Valor(-9999.99), "N999999"},
        {"D", 0, 5, 2, Valor(2.345), "0000235"},
        {"D", 0, 5, 2, Valor("12.5"), "0001250"},
        {"D", 0, 3, 0, Valor(12.5), "013"},
        {"D", 0, 15, 2, Valor(1234567.89), "00000000123456789"},
        {"D", 0, 15, 2, Valor(-1234567.89), "N0000000123456789"},
        {"D", 0, 15, 2, Valor(0), "00000000000000000"},
        // amounts with a sign position of their own
        {"I", 0, 5, 2, Valor(1234.5), " 0123450"},
        {"I", 0, 5, 2, Valor(-1234.5), "N0123450"},
        {"I", 0, 5, 2, Valor(0), " 0000000"},
        {"I", 0, 5, 2, Valor(-0.001), " 0000000"},
        {"I", 0, 5, 2, Valor(-99999.99), "N9999999"},
        // tax identifiers, right-aligned
        {"F", 9, 0, 0, Valor("1234567L"), "01234567L"},
        {"F", 9, 0, 0, Valor("X123456L"), "X0123456L"},
        {"F", 9, 0, 0, Valor("B1234567"), " B1234567"},
        {"F", 9, 0, 0, Valor("x123456l"), " x123456l"},
        {"F", 9, 0, 0, Valor::nulo(), "         "},
        {"F", 9, 0, 0, Valor(""), "         "},
        {"F", 9, 0, 0, Valor("  12345678Z "), "12345678Z"},
        {"F", 9, 0, 0, Valor("1234567890Z"), "34567890Z"},
        {"F", 9, 0, 0, Valor("X12345678901L"), "X5678901L"},
        {"F", 9, 0, 0, Valor("ESB12345678"), "B12345678"},
        // unknown or lower-case type letters
        {"c", 5, 0, 0, Valor("ana"), ""},
        {"d", 0, 5, 2, Valor(1.5), ""},
        {"Q", 5, 0, 0, Valor("ana"), ""},
        {"", 5, 0, 0, Valor("ana"), ""},
    };
    for (const auto &c : casos) {
        // The call changes its argument and the table is constant, so each row is copied first.
        Valor v = c.valor;
        EXPECT_EQ(FormateaCampo(v, QString::fromLatin1(c.tipo), c.ancho, c.enteros, c.decimales),
                  QString::fromUtf8(c.esperado))
            << nombre(c);
    }
}

TEST(FormateaCampo, LosImportesSiempreLlenanSusPosiciones)
{
    // The large amounts lie around 10^15 hundredths: 9999999999999.99 is 999999999999999 of them,
    // one short of it, and 99999999999999.99 about ten times as many.
    const double importes[] = {0, 0.01, -0.01, 1, -1, 123.45, -123.45, 99999999999999.99,
                               -9999999999999.99, 0.995, -0.995};
    for (double d : importes) {
        Valor v(d);
        const QString s = FormateaCampo(v, QStringLiteral("D"), 0, 15, 2);
        EXPECT_EQ(s.size(), 17) << d;
        // The sign is compared with v after the call, when it already holds the rounded amount,
        // because the field follows that amount and not the original.
        EXPECT_EQ(s.startsWith(QLatin1Char('N')), v.numero() < 0) << d;
        // Needs a new Valor, since the first call has already replaced v with its rounded value.
        Valor w(d);
        EXPECT_EQ(FormateaCampo(w, QStringLiteral("I"), 0, 15, 2).size(), 18) << d;
    }
}

// Exact fields worked out by hand, on both sides of 10^15 in the smallest unit
// (below it the digits come from one whole number, above it from the text of the number).
TEST(FormateaCampo, ImportesExactosAAmbosLadosDeLaPrecisionEntera)
{
    struct Caso { const char *tipo; int enteros, decimales; double v; const char *esperado; };
    // Halves round away from zero on the decimal value: 0.995 is stored in binary slightly below
    // that figure and still gives 100 hundredths. With two decimals 1e14 is 10^16 hundredths,
    // which takes the path for large amounts. The split literals separate the whole part from the
    // decimals.
    const Caso casos[] = {
        {"D", 5, 2, 0, "0000000"},
        {"D", 5, 2, 0.004, "0000000"},
        {"D", 5, 2, 0.005, "0000001"},
        {"D", 5, 2, -0.005, "N000001"},
        {"D", 5, 2, 0.995, "0000100"},
        {"D", 5, 2, 12345.675, "1234568"},
        {"D", 5, 2, -1234.5, "N123450"},
        {"I", 5, 2, -1234.5, "N0123450"},
        {"I", 5, 2, 1234.5, " 0123450"},
        {"I", 5, 0, 7.5, " 00008"},
        {"D", 3, 3, 1.0005, "001001"},
        {"D", 1, 2, 0.25, "025"},
        {"D", 15, 2, 9999999999999.99, "009999999999999" "99"},
        {"D", 16, 2, 1e14, "0100000000000000" "00"},
        {"D", 16, 2, 12345678901234.5, "0012345678901234" "50"},
        {"I", 16, 2, -12345678901234.5, "N0012345678901234" "50"},
    };
    for (const auto &c : casos) {
        Valor v(c.v);
        EXPECT_EQ(FormateaCampo(v, QString::fromLatin1(c.tipo), 0, c.enteros, c.decimales), QLatin1String(c.esperado))
            << c.tipo << " " << c.v;
    }
    // No room for the whole part, not even for its zero.
    for (const Caso &c : {Caso{"D", 0, 2, 0.5, ""}, Caso{"D", 1, 2, -0.5, ""}}) {
        // With no whole positions there is no place for the 0 of 0.50. With one, the N of -0.50
        // takes it and again leaves none for the zero. Both throw and do not return a field
        // without its zero.
        Valor v(c.v);
        EXPECT_THROW(FormateaCampo(v, QString::fromLatin1(c.tipo), 0, c.enteros, c.decimales), ErrorArgumento) << c.v;
    }
}

TEST(FormateaCampo, ElDesbordamientoLanzaErrorYNadaSeCorta)
{
    struct Desborde { const char *tipo; int ancho, enteros, decimales; double v; };
    // The sign counts as a position for "N" and "D": -12345 needs six and -1e14 needs sixteen. For
    // "I" it has its own place, so the limit is the digits alone. The amount 99999.995 shows that
    // the check comes after rounding, as it becomes 100000.00.
    const Desborde casos[] = {
        {"N", 5, 0, 0, 123456}, {"N", 5, 0, 0, -12345}, {"S", 5, 0, 0, 123456},
        {"S", 5, 0, 0, -123456}, {"D", 0, 5, 2, 100000}, {"D", 0, 5, 2, -10000},
        {"D", 0, 5, 2, 99999.995}, {"I", 0, 5, 2, 100000}, {"I", 0, 5, 2, -100000},
        {"D", 0, 15, 2, 1e15}, {"D", 0, 15, 2, -1e14},
    };
    for (const auto &c : casos) {
        Valor v(c.v);
        EXPECT_THROW(FormateaCampo(v, QString::fromLatin1(c.tipo), c.ancho, c.enteros, c.decimales),
                     ErrorArgumento)
            << c.tipo << " " << c.v;
    }
}

TEST(FormateaCampo, UnTextoNoNumericoEsTipoErroneo)
{
    // Null counts as zero, and for "N" so does an empty text, while "42" is read as a number; only
    // text that is not a number raises ErrorTipo. The widths passed are ample, so the type is the
    // only thing wrong.
    for (const char *t : {"N", "S", "D", "I"}) {
        Valor v("abc");
        EXPECT_THROW(FormateaCampo(v, QString::fromLatin1(t), 5, 5, 2), ErrorTipo) << t;
    }
}

TEST(FormateaCampo, DevuelveElValorLimpio)
{
    Valor importe(2.345);
    FormateaCampo(importe, QStringLiteral("D"), 0, 5, 2);
    EXPECT_DOUBLE_EQ(importe.numero(), 2.35);

    Valor negativo(-2.345);
    FormateaCampo(negativo, QStringLiteral("I"), 0, 5, 2);
    EXPECT_DOUBLE_EQ(negativo.numero(), -2.35);

    // A null is not only printed as zeros: the caller's Valor becomes the number 0. ASSERT stops
    // the test before numero() is read from a value that is not a number.
    Valor nulo = Valor::nulo();
    FormateaCampo(nulo, QStringLiteral("D"), 0, 5, 2);
    ASSERT_TRUE(nulo.esNumero());
    EXPECT_EQ(nulo.numero(), 0);

    Valor texto("  calle   mayor  ");
    FormateaCampo(texto, QStringLiteral("C"), 20, 0, 0);
    EXPECT_EQ(texto.texto(), QStringLiteral("calle mayor"));   // collapsed, case kept

    // Only the blanks go. The padding and the upper case of a field belong to the returned text
    // and do not reach the caller's value.
    Valor nif(" x1234567l ");
    FormateaCampo(nif, QStringLiteral("F"), 9, 0, 0);
    EXPECT_EQ(nif.texto(), QStringLiteral("x1234567l"));

    Valor entero(42.0);
    FormateaCampo(entero, QStringLiteral("N"), 5, 0, 0);
    // Formatting as a whole number must not change the stored type from double to integer.
    EXPECT_EQ(entero.tipo(), Valor::Tipo::Doble);
    EXPECT_EQ(entero.numero(), 42);

    // An unknown letter returns an empty field and leaves the value alone.
    Valor otro("abc");
    FormateaCampo(otro, QStringLiteral("c"), 5, 0, 0);
    EXPECT_EQ(otro.texto(), QStringLiteral("abc"));

    // A value the caller does not keep.
    EXPECT_EQ(FormateaCampo(Valor("ana"), QStringLiteral("C"), 4, 0, 0), QStringLiteral("ANA "));
}

// Every field is its width in windows-1252 bytes, whatever the text holds, so no
// later field of a record moves; a character the code page lacks is its letter
// without marks, or a blank, never "?".
TEST(FormateaCampo, CadaCampoOcupaSuAnchoEnBytesAnsi)
{
    const QString emoji = QStringLiteral("\U0001F600");
    struct Caso { const char *tipo; int ancho; QString valor; QString esperado; };
    // For "C", tabs, line breaks and NUL become blanks before runs are closed up, so \r\n leaves
    // one. An emoji becomes a blank after that step, which is why three blanks remain between CAFÉ
    // and BAR. Two UTF-16 units of an emoji give a single blank. The cut comes after the change to
    // capitals: straße grows to STRASSE and is then cut to six. The µ stays as it is because its
    // capital is not in the code page.
    const Caso casos[] = {
        {"C", 20, QStringLiteral("CAFÉ ") + emoji + QStringLiteral(" BAR"), QStringLiteral("CAFÉ   BAR          ")},
        {"C", 5, emoji + emoji + emoji + emoji + emoji + emoji, QStringLiteral("     ")},
        {"C", 6, QStringLiteral("北京市 SL"), QStringLiteral("    SL")},
        {"C", 8, QStringLiteral("a\tb\r\nc") + QChar(0) + QStringLiteral("d"), QStringLiteral("A B C D ")},
        {"C", 4, QString(QChar(0xD83D)) + QStringLiteral("ab"), QStringLiteral(" AB ")},      // half an emoji
        {"C", 4, QStringLiteral("ab") + QChar(0xDE00), QStringLiteral("AB  ")},
        {"C", 6, QStringLiteral("e\u0301xito"), QStringLiteral("ÉXITO ")},                  // decomposed accent
        {"C", 6, QStringLiteral("straße"), QStringLiteral("STRASS")},
        {"C", 4, QStringLiteral("µÿ€œ"), QStringLiteral("µŸ€Œ")},                            // capitals in the code page
        {"C", 3, QStringLiteral("\u0101\u0107z"), QStringLiteral("ACZ")},                   // their letters without marks
        {"C", 3, QString(10000, QLatin1Char('x')), QStringLiteral("XXX")},
        {"F", 9, QStringLiteral("B") + emoji + QStringLiteral("123456"), QStringLiteral(" B 123456")},
        {"F", 9, QStringLiteral("1234\t5678Z"), QStringLiteral("1234 5678Z").right(9)},
        {"F", 9, QStringLiteral("X12") + emoji + QStringLiteral("34567L"), QStringLiteral("X2 34567L")},
        {"F", 4, QStringLiteral("北京"), QStringLiteral("    ")},
    };
    for (const Caso &c : casos) {
        Valor v(c.valor);
        const QString r = FormateaCampo(v, QString::fromLatin1(c.tipo), c.ancho, 0, 0);
        EXPECT_EQ(r, c.esperado) << c.tipo << " " << c.valor.toStdString();
        // The width is measured on the encoded bytes and not on the QString, since the bytes are
        // what a record consists of.
        const QByteArray bytes = TextoAnsi::Codifica(r);
        EXPECT_EQ(bytes.size(), c.ancho) << c.valor.toStdString();
        EXPECT_EQ(TextoAnsi::Decodifica(bytes), r) << c.valor.toStdString();   // nothing lost on the way to the file
    }
    // A record of a text field between two others keeps every later position.
    const QString registro = FormateaCampo(Valor("1"), QStringLiteral("N"), 3, 0, 0)
                             + FormateaCampo(Valor(emoji + QStringLiteral("ñ\n")), QStringLiteral("C"), 20, 0, 0)
                             + FormateaCampo(Valor(12.5), QStringLiteral("D"), 0, 5, 2);
    const QByteArray bytes = TextoAnsi::Codifica(registro);
    // The parts are 3 for the "N" field, 20 for the text and 5 + 2 for the amount, so the amount
    // starts at byte 23, and 12.5 reads 0001250 there.
    ASSERT_EQ(bytes.size(), 3 + 20 + 7);
    EXPECT_EQ(bytes.mid(23), QByteArray("0001250"));
}

// The text of the 500-character records ("T"): upper case, the vowels and other
// letters without their marks, Ñ and Ç as the code page has them, ASCII signs
// kept, every other sign a blank; "C" keeps the accents.
TEST(FormateaCampo, TextoDeLosRegistrosInformativos)
{
    struct Caso { const char *tipo; int ancho; QString valor; QString esperado; };
    // Unlike "C", "T" closes up and trims the blanks that replaced characters leave: in "5€ 1º"
    // the euro sign and the space after it end as one blank and the last sign disappears into the
    // padding. Accents go even where the code page has the letter, so É gives E.
    const Caso casos[] = {
        {"T", 8, QStringLiteral("Pérez"), QStringLiteral("PEREZ   ")},
        {"T", 8, QStringLiteral("MÜLLER"), QStringLiteral("MULLER  ")},
        {"T", 12, QStringLiteral("àèìòù ÂÊÎÔÛ"), QStringLiteral("AEIOU AEIOU ")},
        {"T", 8, QStringLiteral("Ñandú ç"), QStringLiteral("ÑANDU Ç ")},
        {"T", 5, QStringLiteral("A\u2014B"), QStringLiteral("A B  ")},                  // em dash
        {"T", 8, QStringLiteral("\u201CCita\u201D"), QStringLiteral("CITA    ")},      // curly quotes, then trimmed
        {"T", 6, QStringLiteral("5€ 1º"), QStringLiteral("5 1   ")},                      // doubled blanks closed up
        {"T", 16, QStringLiteral("S.L., & CIA-1/2"), QStringLiteral("S.L., & CIA-1/2 ")},
        {"T", 4, QStringLiteral("\u0101") + QStringLiteral("\U0001F600") + QStringLiteral("e\u0301"), QStringLiteral("A E ")},
        {"C", 8, QStringLiteral("Pérez"), QStringLiteral("PÉREZ   ")},
    };
    for (const Caso &c : casos) {
        Valor v(c.valor);
        const QString r = FormateaCampo(v, QString::fromLatin1(c.tipo), c.ancho, 0, 0);
        EXPECT_EQ(r, c.esperado) << c.tipo << " " << c.valor.toStdString();
        EXPECT_EQ(TextoAnsi::Codifica(r).size(), c.ancho) << c.valor.toStdString();
    }
    // Ñ and Ç are the code page's 0xD1 and 0xC7.
    EXPECT_EQ(TextoAnsi::Codifica(FormateaCampo(Valor(QStringLiteral("ñç")), QStringLiteral("T"), 2, 0, 0)),
              QByteArray("\xD1\xC7"));
    // The same cleaning is available without a width: the en dash becomes a blank, the Ñ stays,
    // and nothing is cut or padded.
    EXPECT_EQ(QvaRCom::TextoRegistroInformativo(QStringLiteral("Peña–Ruiz")), QStringLiteral("PEÑA RUIZ"));
}
