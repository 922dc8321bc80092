/*
 * Checks the conversion between QString and the single-byte Windows ANSI page, and the file
 * functions built on it. Expected file contents are compared as raw bytes through a helper that
 * does not use TextoAnsi, so an error made equally in writing and reading cannot hide.
 */
#include "platform/texto_ansi.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray bytesDe(const QString &ruta)
{
    QFile f(ruta);
    // An ASSERT cannot be used in a function that returns a value; on failure the test is marked
    // failed and goes on.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

}

TEST(TextoAnsi, EuroYEneSonLosBytesDeLaPaginaAnsi)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(TextoAnsi::EscribeArchivo(ruta, QStringLiteral("€ñ")));
    // One byte per character, where UTF-8 would need five for the two.
    EXPECT_EQ(bytesDe(ruta), QByteArray("\x80\xF1"));
    // Starts at the opposite of the expected result, so a call that leaves it untouched fails the
    // test.
    bool ok = false;
    EXPECT_EQ(TextoAnsi::LeeArchivo(ruta, &ok), QStringLiteral("€ñ"));
    EXPECT_TRUE(ok);
}

TEST(TextoAnsi, LosDoscientosCincuentaYSeisCodigosVanYVuelven)
{
    // Includes zero and the codes to which Windows-1252 assigns no character: they too must
    // survive the round trip.
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    const QString texto = TextoAnsi::Decodifica(todos);
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(TextoAnsi::Codifica(texto), todos);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(TextoAnsi::Codigo(TextoAnsi::Caracter(i)), i) << i;
    // Between 0x80 and 0x9F the code and the Unicode value differ, unlike in Latin-1.
    EXPECT_EQ(TextoAnsi::Caracter(0x80), QChar(0x20AC));
    EXPECT_EQ(TextoAnsi::Caracter(0x9F), QChar(0x0178));   // Ÿ
}

// The last of the three replaced characters takes two QChars but gives a single question mark.
TEST(TextoAnsi, LoQueLaPaginaNoTieneSeEscribeComoInterrogacion)
{
    // Latin a with macron, Greek omega, and one character outside the 16-bit range.
    EXPECT_EQ(TextoAnsi::Codifica(QString::fromUtf8("a\u0101\u03C9\U0001F600z")),
              QByteArray("a???z"));
    EXPECT_EQ(TextoAnsi::Codigo(QChar(0x0101)), int('?'));
}

TEST(TextoAnsi, LineasConCrLfYAnadidos)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("l.txt"));
    // The last line gets its CR LF too, so the line added next starts on its own; AnadeTexto adds
    // no ending.
    ASSERT_TRUE(TextoAnsi::EscribeLineas(ruta, {QStringLiteral("uno"), QStringLiteral("año")}));
    ASSERT_TRUE(TextoAnsi::AnadeLinea(ruta, QStringLiteral("tres")));
    ASSERT_TRUE(TextoAnsi::AnadeTexto(ruta, QStringLiteral("<T3030>")));
    EXPECT_EQ(bytesDe(ruta), QByteArray("uno\r\na\xF1o\r\ntres\r\n<T3030>"));

    const QString nueva = dir.filePath(QStringLiteral("nueva.txt"));
    ASSERT_TRUE(TextoAnsi::AnadeLinea(nueva, QString()));
    EXPECT_EQ(bytesDe(nueva), QByteArray("\r\n"));
}

TEST(TextoAnsi, ArchivoQueNoSePuedeLeerNiEscribir)
{
    QTemporaryDir dir;
    bool ok = true;
    EXPECT_TRUE(TextoAnsi::LeeArchivo(dir.filePath(QStringLiteral("falta.txt")), &ok).isEmpty());
    EXPECT_FALSE(ok);
    // Missing folders are not created, and below, a path that names a folder fails as well.
    EXPECT_FALSE(TextoAnsi::EscribeArchivo(dir.filePath(QStringLiteral("no/hay/carpeta.txt")),
                                           QStringLiteral("x")));
    EXPECT_FALSE(TextoAnsi::EscribeArchivo(dir.path(), QStringLiteral("x")));
}
