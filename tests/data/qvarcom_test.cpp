/*
 * Feeds the QvaRCom rounding, null-reading, date, list and text helpers literal inputs and
 * compares what they return with literal results. Several tests keep a local table of cases and
 * loop over it, streaming the input so that a failure names its row. Valor carries the inputs in
 * the forms the helpers have to tell apart: number, text, date, empty and null. The tests share no
 * state and can run in any order; the one that reads a file creates it in a temporary directory of
 * its own.
 */
#include "data/qvarcom.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace QvaRCom;

namespace {

struct CasoRedondeo {
    // Held as a Valor so that one table can mix numbers, numeric text and the empty value.
    Valor v;
    int decimales;
    double esperado;
};

} // namespace

TEST(Redondea, LasMitadesSeAlejanDelCeroPeseALaRepresentacionBinaria)
{
    // 0.125 is exact in binary, so it tests the tie rule itself, while 1.005 tests the correction
    // of a product that falls just short of the half. 2.344 checks that this correction does not
    // lift a value that is really below it.
    const CasoRedondeo casos[] = {
        {2.345, 2, 2.35},   // 234.49999999999997 in binary
        {-2.345, 2, -2.35},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1.005, 2, 1.01},   // 100.49999999999999 in binary
        {0.125, 2, 0.13},
        {1234.565, 2, 1234.57},
        {2.344, 2, 2.34},
        {Valor("2.345"), 2, 2.35},
        {Valor(7), 2, 7},
        {Valor(), 2, 0},
    };
    for (const auto &c : casos) {
        const Valor r = Redondea(c.v, c.decimales);
        // Fatal, because the next line reads the number; numeric text and the empty value must
        // come back as numbers too.
        ASSERT_TRUE(r.esNumero()) << c.v.aTexto().toStdString();
        EXPECT_DOUBLE_EQ(r.numero(), c.esperado) << c.v.aTexto().toStdString();
    }
    EXPECT_DOUBLE_EQ(Redondea(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(Redondea(-1234.565, 2), -1234.57);
}

TEST(Redondea, NuloSigueNuloYElTextoDebeSerNumerico)
{
    // Null passes through, whereas the empty value in the table above rounds to 0.
    EXPECT_TRUE(Redondea(Valor::nulo(), 2).esNulo());
    EXPECT_THROW(Redondea(Valor("abc"), 2), ErrorTipo);
    // An amount that rounds to zero carries no sign.
    EXPECT_FALSE(std::signbit(Redondea(-0.004, 2)));
}

TEST(Trunca, BajaAlEscalonInferior)
{
    EXPECT_DOUBLE_EQ(Trunca(12.999, 0), 12);
    // Goes down, not towards zero: -1.5 gives -2, not -1.
    EXPECT_DOUBLE_EQ(Trunca(-1.5, 0), -2);
    EXPECT_DOUBLE_EQ(Trunca(12.3456, 2), 12.34);
    EXPECT_DOUBLE_EQ(Trunca(0.29, 2), 0.29);   // 28.999999999999996 before the nudge
    // Unlike Redondea, which hands a null back, this one rejects it.
    EXPECT_THROW(Trunca(Valor::nulo(), 0), ErrorTipo);
}

TEST(LectoresNulos, NuloACadenaYNuloACero)
{
    EXPECT_EQ(NuloACadena(Valor::nulo()), QString());
    EXPECT_EQ(NuloACadena(Valor()), QString());
    EXPECT_EQ(NuloACadena(Valor("abc")), QStringLiteral("abc"));
    EXPECT_EQ(NuloACadena(Valor(3)), QStringLiteral("3"));
    // The decimal separator follows the default locale, so the expected text is built from it; no
    // thousands separator appears.
    EXPECT_EQ(NuloACadena(Valor(1234.5)), QStringLiteral("1234") + QLocale().decimalPoint() + QStringLiteral("5"));
    EXPECT_EQ(NuloACadena(Valor(QDate(2021, 3, 31))), QStringLiteral("31/03/2021"));

    EXPECT_EQ(NuloACero(Valor("abc")).texto(), QStringLiteral("abc"));
    // The type is checked as well as the value, so a result holding the text "0" would fail.
    for (const Valor &v : {Valor(""), Valor(), Valor::nulo()}) {
        const Valor r = NuloACero(v);
        EXPECT_TRUE(r.esNumero());
        EXPECT_EQ(r.numero(), 0);
    }
    EXPECT_EQ(NuloACero(Valor(5)).numero(), 5);
    EXPECT_EQ(NuloACero(Valor(-2.5)).numero(), -2.5);
}

TEST(LectoresNulos, NuloAFechaLeeSinFechaComoFechaCero)
{
    EXPECT_EQ(FechaCero(), QDate(1899, 12, 30));
    // Dates in 1900, up to its last day, still read as no date, as do a bare time and the number
    // 0; 02/01/1901 below is kept.
    const Valor ceros[] = {
        Valor::nulo(), Valor(), Valor(""), Valor("0:00:00"), Valor("31/12/1899"),
        Valor(QDate(1900, 1, 1)), Valor("1900-01-01"), Valor("01/01/1900"),
        Valor("1900-12-31 00:00:00"), Valor(QDate(1899, 12, 30)), Valor(0),
    };
    for (const Valor &v : ceros)
        EXPECT_EQ(NuloAFecha(v), FechaCero()) << v.aTexto().toStdString();

    struct Caso { Valor v; QDate esperada; };
    // Slashed dates are read day first, so 5/4/2021 is 5 April, and a time of day is dropped.
    const Caso fechas[] = {
        {Valor("02/01/1901"), QDate(1901, 1, 2)},
        {Valor("2021-03-31"), QDate(2021, 3, 31)},
        {Valor("2021-03-31 10:20:30"), QDate(2021, 3, 31)},
        {Valor("2021-03-31T10:20:30"), QDate(2021, 3, 31)},
        {Valor("5/4/2021"), QDate(2021, 4, 5)},
        {Valor(QDateTime(QDate(2021, 6, 30), QTime(12, 0))), QDate(2021, 6, 30)},
        {Valor(44286), QDate(2021, 3, 31)},   // day count from the zero date
    };
    for (const auto &c : fechas)
        EXPECT_EQ(NuloAFecha(c.v), c.esperada) << c.v.aTexto().toStdString();

    // Unreadable text and impossible dates throw instead of passing for the zero date.
    EXPECT_THROW(NuloAFecha(Valor("abc")), ErrorTipo);
    EXPECT_THROW(NuloAFecha(Valor("2021-02-30")), ErrorTipo);
    EXPECT_THROW(NuloAFecha(Valor("31/13/2021")), ErrorTipo);
}

TEST(DiasDeMes, PrimerYUltimoDia)
{
    // Every day of a leap February, including the 29th, which must map to itself.
    for (int d = 1; d <= 29; ++d) {
        EXPECT_EQ(UltimoDiaMes(QDate(2024, 2, d)), QDate(2024, 2, 29));
        EXPECT_EQ(PrimerDiaMes(QDate(2024, 2, d)), QDate(2024, 2, 1));
    }
    EXPECT_EQ(UltimoDiaMes(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(UltimoDiaMes(QDate(2021, 12, 5)), QDate(2021, 12, 31));
    EXPECT_EQ(UltimoDiaMes(QDate(2021, 4, 30)), QDate(2021, 4, 30));
}

TEST(ListaValores, ElementosDesdeUnoYNuncaDimensionada)
{
    ListaValores l;
    // -1 marks a list that was never filled, while 0 from a search means not found.
    EXPECT_EQ(NumElementos(l), -1);
    EXPECT_EQ(BuscaElemento(l, Valor("a")), 0);

    AnadeElemento(l, Valor("a"));
    AnadeElemento(l, Valor("b"));
    AnadeElemento(l, Valor(2));
    EXPECT_EQ(NumElementos(l), 3);
    EXPECT_EQ(l[1].texto(), QStringLiteral("a"));
    EXPECT_EQ(l[2].texto(), QStringLiteral("b"));
    EXPECT_EQ(l[3].numero(), 2);

    EXPECT_EQ(BuscaElemento(l, Valor("b")), 2);
    EXPECT_EQ(BuscaElemento(l, Valor("B")), 0);     // case-sensitive
    EXPECT_EQ(BuscaElemento(l, Valor(2.0)), 3);     // numbers by value
    EXPECT_EQ(BuscaElemento(l, Valor()), 0);        // position 0 is not examined
    AnadeElemento(l, Valor::nulo());
    EXPECT_EQ(BuscaElemento(l, Valor::nulo()), 0);  // Null never equal
    // The null cannot be found but still takes a place, so the count rises from 3 to 4.
    EXPECT_EQ(NumElementos(l), 4);
}

TEST(RutinasTexto, UltimaPosicion)
{
    struct Caso { const char *texto, *buscado; int esperado; };
    // Positions count from 1 and 0 means absent. Matches may overlap, so "aa" in "aaa" is last
    // found at 2; an empty search gives the length of the text.
    const Caso casos[] = {
        {"a.b.c", ".", 4}, {"abc", "x", 0}, {"abc", "", 3}, {"", "", 0},
        {"aaa", "aa", 2}, {"aXa", "x", 0}, {"abcabc", "abc", 4},
    };
    for (const auto &c : casos)
        EXPECT_EQ(UltimaPosicion(QString::fromUtf8(c.texto), QString::fromUtf8(c.buscado)), c.esperado)
            << c.texto << " / " << c.buscado;
}

TEST(RutinasTexto, QuitaEspaciosDoblesDevuelveElTexto)
{
    Valor v("  a   b  ");
    EXPECT_EQ(QuitaEspaciosDobles(v), QStringLiteral("a b"));
    // The argument itself is rewritten, besides being returned.
    EXPECT_EQ(v.texto(), QStringLiteral("a b"));

    Valor n = Valor::nulo();
    EXPECT_EQ(QuitaEspaciosDobles(n), QString());
    EXPECT_TRUE(n.esTexto());

    // Replacing pairs in a single pass would leave three of these five spaces.
    Valor w("uno     dos  tres");
    QuitaEspaciosDobles(w);
    EXPECT_EQ(w.texto(), QStringLiteral("uno dos tres"));
}

TEST(RutinasTexto, TextoNumeroNoDependeDelIdioma)
{
    struct Caso { double d; const char *esperado; };
    // 0.1 + 0.2 is stored as 0.30000000000000004 and must print as 0.3; neither 0.0001 nor 1e15
    // may turn to exponent form.
    const Caso casos[] = {
        {0, "0"}, {42, "42"}, {-42, "-42"}, {1234.5, "1234.5"}, {0.05, "0.05"},
        {0.0001, "0.0001"}, {1e15, "1000000000000000"}, {0.1 + 0.2, "0.3"},
        {2.35 - 2, "0.35"}, {123456789012.34, "123456789012.34"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoNumero(c.d), QString::fromLatin1(c.esperado)) << c.d;
}

TEST(LeeFicheroTexto, LeeWindows1252YFallaSiFaltaOEstaVacio)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("texto.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
        // the two apart. The line ending must survive unchanged.
        f.write("Caf\xe9 \x80 \xf1\r\nl\xednea");
    }
    EXPECT_EQ(LeeFicheroTexto(ruta), QString::fromUtf8("Café € ñ\r\nlínea"));

    EXPECT_THROW(LeeFicheroTexto(dir.filePath(QStringLiteral("no_existe.txt"))), ErrorFichero);

    const QString vacio = dir.filePath(QStringLiteral("vacio.txt"));
    {
        // Opening for writing and closing leaves a file of zero bytes, which exists but must still
        // throw.
        QFile f(vacio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_THROW(LeeFicheroTexto(vacio), ErrorFichero);
}
