/*
 * Checks the decoding of percent escapes as UTF-8 and the appending of UTF-8 text to a file
 * through a file number. It needs no database, only a temporary directory.
 */
#include "bridge/ficheros_utf8.h"
#include "data/qvarcom.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ModComCOFI;

TEST(FicherosUtf8, DecodificaLosEscapesComoUtf8)
{
    // Broken escapes do not stop the decoding: "%4z" takes both characters but yields 4, the value
    // of the digits before the first one that is not hexadecimal, and with no digit at all the
    // value is 0.
    const QList<QPair<QString, QString>> casos{
        {"Espa%C3%B1a", QString::fromUtf8("España")},
        {"a%2Fb%3D1", "a/b=1"},
        {"a+b", "a+b"},
        {"%c3%a9", QString::fromUtf8("é")},
        {"", ""},
        {"CSV=ABC%20123", "CSV=ABC 123"},
        {"x%", QString(QLatin1String("x")) + QChar(0)},
        {"x%4", QString(QLatin1String("x")) + QChar(4)},
        {"x%g", QString(QLatin1String("x")) + QChar(0)},
        {"%4zy", QString(QChar(4)) + QLatin1String("y")},
        {QString::fromUtf8("ñ%41"), QString::fromUtf8("\xEF\xBF\xBD") + QLatin1String("A")},   // an ANSI ñ is no UTF-8
    };
    for (const auto &c : casos)
        EXPECT_EQ(DecodificaUrl(c.first), c.second) << c.first.toStdString();
    // The limit of 5 counts bytes, not characters: a, b, c and the two bytes of ñ make four
    // characters.
    EXPECT_EQ(Utf8ACadena(QByteArray("abc\xC3\xB1xyz"), 5), QString::fromUtf8("abcñ"));
}

TEST(FicherosUtf8, AnadeAlFinalDelFicheroEnUtf8SinMarca)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("peticion.xml");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    // The ten digits written beforehand must still be there afterwards. The flag true adds CR LF
    // after the text, and false adds nothing.
    const int n = AbreFicheroAnadir(ruta);
    EscribeUtf8(n, "abc", true);
    EscribeUtf8(n, QString(), false);   // nothing to write
    EscribeUtf8(n, QString::fromUtf8("ñ"), false);
    CierraFichero(n);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0123456789abc\r\n\xC3\xB1"));

    // The number was closed above, so writing to it has to raise an error rather than lose the
    // text.
    EXPECT_THROW(EscribeUtf8(n, "x", false), QvaRCom::ErrorFichero);
    EXPECT_THROW(AbreFicheroAnadir(dir.filePath("no/existe/a.xml")), QvaRCom::ErrorFichero);
}

}
