// Pages 2, 3, 4 and 6 of the 390 AEAT frame, worked out by hand from their layout
// tables: lengths, each page's first and last box at its position, negative amounts,
// the rounding of 2.675, and the territory section always as zeros.

#include "models/m390/cls390.h"
#include "models/m390/fichero390.h"

#include <gtest/gtest.h>

namespace {

std::string trozo(const QString &pagina, int desde, int ancho) { return pagina.mid(desde - 1, ancho).toStdString(); }

TEST(Paginas390, LongitudesYEtiquetas)
{
    const Cls390 r;
    const struct { QString texto; int longitud; const char *apertura, *cierre; } paginas[] = {
        {Mod390::Pagina02(r), 1211, "<T39002000>", "</T39002000>"},
        {Mod390::Pagina03(r), 1398, "<T39003000>", "</T39003000>"},
        {Mod390::Pagina04(r), 378, "<T39004000>", "</T39004000>"},
        {Mod390::Pagina06(r), 777, "<T39006000>", "</T39006000>"},
    };
    for (const auto &p : paginas) {
        EXPECT_EQ(p.texto.size(), p.longitud) << p.apertura;
        EXPECT_TRUE(p.texto.startsWith(QLatin1String(p.apertura) + QLatin1Char(' '))) << p.apertura;
        EXPECT_TRUE(p.texto.endsWith(QString(150, QLatin1Char(' ')) + QLatin1String(p.cierre))) << p.apertura;
    }
}

TEST(Paginas390, CasillasEnSuPosicion)
{
    Cls390 r;
    r.C01 = 1234.5;
    r.C47 = -12.5;
    r.C190 = 2.675;
    r.C598 = 99999.99;
    r.C60 = 0.01;
    r.C65 = -0.004;   // rounds to zero: no sign
    r.C658 = 7;
    r.C108 = 1e12;
    r.C87 = 50;
    r.C841 = 8;
    r.C92 = 9;
    r.C555 = 3.3;
    const QString p2 = Mod390::Pagina02(r), p3 = Mod390::Pagina03(r), p4 = Mod390::Pagina04(r), p6 = Mod390::Pagina06(r);
    EXPECT_EQ(trozo(p2, 13, 17), "00000000000123450");
    EXPECT_EQ(trozo(p2, 1033, 17), "N0000000000001250");
    EXPECT_EQ(trozo(p3, 13, 17), "00000000000000268");
    EXPECT_EQ(trozo(p3, 1220, 17), "00000000009999999");
    EXPECT_EQ(trozo(p4, 13, 17), "00000000000000001");
    EXPECT_EQ(trozo(p4, 200, 17), "00000000000000000");
    EXPECT_EQ(trozo(p6, 13, 17), "00000000000000700");
    EXPECT_EQ(trozo(p6, 98, 25), std::string(25, '0'));
    EXPECT_EQ(trozo(p6, 123, 102), std::string(102, '0'));
    EXPECT_EQ(trozo(p6, 310, 17), "00000000000000330");
    EXPECT_EQ(trozo(p6, 599, 17), "00100000000000000");
    // Page 4 whole: 60 is 0.01 and 639 is 1; 61, 660, 661 and the seven after 639 zero.
    r.C639 = 1;
    const QString cero(17, QLatin1Char('0'));
    EXPECT_EQ(Mod390::Pagina04(r).toStdString(),
              (QStringLiteral("<T39004000> 00000000000000001") + cero.repeated(3) + QStringLiteral("00000000000000100")
               + cero.repeated(7) + QString(150, QLatin1Char(' ')) + QStringLiteral("</T39004000>"))
                  .toStdString());
}

}
