/*
 * Paints the program's pictures at run time with QPainter. Most shapes are given in the units of a
 * small square grid, 16 for the numbered pictures, 32 for the message icons and 64 for the program
 * icon, and a scale factor turns them into pixels. Lbot and Botones share dibuja, which chooses a
 * drawing by number, and the magnifier is shared by dibuja and IconoMensaje. The pixmaps are
 * painted anew on each call, while the program icon is built once and kept.
 */
#include "ui/controls/imagenes.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace {

QPixmap lienzo(int lado)
{
    QPixmap p(lado, lado);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    p.fill(Qt::transparent);
    return p;
}

void flecha(QPainter &g, double s, double angulo, const QColor &c)
{
    // The arrow is defined pointing right around the origin, then moved to the grid's centre (8,
    // 8) and turned; save and restore keep that transform from reaching later drawing.
    g.save();
    g.translate(8 * s, 8 * s);
    g.rotate(angulo);
    QPolygonF pol;
    pol << QPointF(5 * s, 0) << QPointF(-1 * s, -5 * s) << QPointF(-1 * s, -2 * s)
        << QPointF(-6 * s, -2 * s) << QPointF(-6 * s, 2 * s) << QPointF(-1 * s, 2 * s)
        << QPointF(-1 * s, 5 * s);
    g.setPen(QPen(c.darker(150), s));
    g.setBrush(c);
    g.drawPolygon(pol);
    g.restore();
}

// The lens is centred on (6, 6) with radius 4, and the handle starts at 9.5 on the diagonal, where
// its round end meets the rim. A caller that has already scaled the painter passes 1 as s.
void lupa(QPainter &g, double s, const QColor &cristal)
{
    g.setPen(QPen(QColor(60, 60, 60), 1.6 * s));
    g.setBrush(cristal);
    g.drawEllipse(QRectF(2 * s, 2 * s, 8 * s, 8 * s));
    g.setPen(QPen(QColor(120, 70, 20), 2.6 * s, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(9.5 * s, 9.5 * s), QPointF(14 * s, 14 * s));
}

// Draws picture n on a 16-unit grid: s is 1 for 16 pixels and 1.5 for 24, and pen widths scale
// with it. It expects a fresh painter. A number without a case gets the numbered sheet, so it
// still shows something.
void dibuja(QPainter &g, int n, double s)
{
    g.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 12: {   // tick
        // drawPath would fill even this open path if a brush were set; the fresh painter still has
        // none.
        QPainterPath p;
        p.moveTo(2 * s, 8.5 * s);
        p.lineTo(6 * s, 12.5 * s);
        p.lineTo(14 * s, 3.5 * s);
        g.setPen(QPen(QColor(0, 140, 40), 2.8 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPath(p);
        break;
    }
    case 6: {    // red cross
        g.setPen(QPen(QColor(210, 30, 30), 2.8 * s, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(3.5 * s, 3.5 * s), QPointF(12.5 * s, 12.5 * s));
        g.drawLine(QPointF(12.5 * s, 3.5 * s), QPointF(3.5 * s, 12.5 * s));
        break;
    }
    case 17: {   // return arrow
        QPainterPath p;
        p.moveTo(13 * s, 3 * s);
        p.lineTo(13 * s, 9 * s);
        p.lineTo(5 * s, 9 * s);
        g.setPen(QPen(QColor(30, 90, 200), 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPath(p);
        QPolygonF t;
        t << QPointF(2 * s, 9 * s) << QPointF(6.5 * s, 5 * s) << QPointF(6.5 * s, 13 * s);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(30, 90, 200));
        g.drawPolygon(t);
        break;
    }
    case 18: case 19: {   // ascending / descending order
        QPolygonF t;
        // y grows downwards, so the apex at y = 3 points up for 18 and the one at 13 points down
        // for 19.
        if (n == 18)
            t << QPointF(8 * s, 3 * s) << QPointF(13 * s, 12 * s) << QPointF(3 * s, 12 * s);
        else
            t << QPointF(8 * s, 13 * s) << QPointF(13 * s, 4 * s) << QPointF(3 * s, 4 * s);
        g.setPen(QPen(QColor(60, 60, 60), s));
        g.setBrush(QColor(150, 150, 150));
        g.drawPolygon(t);
        break;
    }
    case 3: flecha(g, s, 180, QColor(40, 150, 60)); break;
    case 4: flecha(g, s, 0, QColor(40, 150, 60)); break;
    case 7: lupa(g, s, QColor(200, 230, 255)); break;
    case 8: {    // printer
        g.setPen(QPen(QColor(60, 60, 60), s));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(4 * s, 1.5 * s, 8 * s, 5 * s));
        // Painted back to front: the body covers the lower edge of the upper sheet, and the lower
        // sheet is laid over the body.
        g.setBrush(QColor(150, 150, 160));
        g.drawRoundedRect(QRectF(1.5 * s, 6 * s, 13 * s, 6 * s), 1.5 * s, 1.5 * s);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(4 * s, 10 * s, 8 * s, 4.5 * s));
        break;
    }
    case 10: {   // globe
        g.setPen(QPen(QColor(20, 80, 160), 1.2 * s));
        g.setBrush(QColor(120, 180, 240));
        g.drawEllipse(QRectF(2 * s, 2 * s, 12 * s, 12 * s));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(5.5 * s, 2 * s, 5 * s, 12 * s));
        g.drawLine(QPointF(2 * s, 8 * s), QPointF(14 * s, 8 * s));
        break;
    }
    case 20: {   // generate: a gear-like star
        g.setPen(QPen(QColor(150, 100, 0), s));
        g.setBrush(QColor(250, 200, 40));
        QPolygonF e;
        // Sixteen points 22.5 degrees apart alternate between radius 6.8 and 3.2, which makes
        // eight tips: with s = 1, point 0 is the tip at (14.8, 8) and point 1 is an inner one.
        for (int i = 0; i < 16; ++i) {
            const double r = (i % 2 ? 3.2 : 6.8) * s;
            const double a = i * 3.14159265 / 8;
            e << QPointF(8 * s + r * std::cos(a), 8 * s + r * std::sin(a));
        }
        g.drawPolygon(e);
        break;
    }
    case 21: {   // pencil
        g.setPen(QPen(QColor(90, 60, 10), s));
        g.setBrush(QColor(240, 190, 60));
        QPolygonF p;
        p << QPointF(3 * s, 13 * s) << QPointF(4 * s, 9.5 * s) << QPointF(11.5 * s, 2 * s)
          << QPointF(14 * s, 4.5 * s) << QPointF(6.5 * s, 12 * s);
        g.drawPolygon(p);
        break;
    }
    case 22: {   // add
        g.setPen(QPen(QColor(0, 140, 40), 3 * s, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8 * s, 3 * s), QPointF(8 * s, 13 * s));
        g.drawLine(QPointF(3 * s, 8 * s), QPointF(13 * s, 8 * s));
        break;
    }
    case 2: {    // pin: principal / position
        g.setPen(QPen(QColor(120, 0, 0), s));
        g.setBrush(QColor(220, 40, 40));
        g.drawEllipse(QRectF(4 * s, 1.5 * s, 8 * s, 8 * s));
        g.setPen(QPen(QColor(80, 80, 80), 1.6 * s));
        g.drawLine(QPointF(8 * s, 9.5 * s), QPointF(8 * s, 15 * s));
        break;
    }
    default: {   // a sheet with the picture's number
        g.setPen(QPen(QColor(90, 90, 110), s));
        g.setBrush(QColor(250, 250, 255));
        g.drawRect(QRectF(3 * s, 1.5 * s, 10 * s, 13 * s));
        QFont f = g.font();
        // Sized in pixels, not points, so the number does not grow with the screen's resolution;
        // at s = 1.5 the 10.5 is cut to 10.
        f.setPixelSize(int(7 * s));
        g.setFont(f);
        g.drawText(QRectF(3 * s, 1.5 * s, 10 * s, 13 * s), Qt::AlignCenter, QString::number(n));
        break;
    }
    }
}

}

namespace Imagenes {

QPixmap Lbot(int numero)
{
    QPixmap p = lienzo(16);
    QPainter g(&p);
    dibuja(g, numero, 1.0);
    return p;
}

QPixmap Botones(int numero)
{
    // 24 pixels over the 16-unit grid is the 1.5 passed below; size and factor must change
    // together, or the picture is cropped or leaves a margin.
    QPixmap p = lienzo(24);
    QPainter g(&p);
    dibuja(g, numero, 1.5);
    return p;
}

QPixmap ImgBtn()
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gr(0, 0, 48, 48);
    gr.setColorAt(0, QColor(107, 173, 246));
    gr.setColorAt(1, QColor(30, 90, 170));
    g.setBrush(gr);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    return p;
}

QPixmap ImgTit()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(30, 90, 170));
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(2, 2, 28, 28));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(9, 9, 14, 3));
    g.drawRect(QRectF(9, 15, 14, 3));
    g.drawRect(QRectF(9, 21, 9, 3));
    return p;
}

QPixmap Lupa() { return Lbot(7); }

// Works on a 32-unit grid, so lado 48 gives a scale of 1.5. A celda outside 1 to 7 returns a fully
// transparent picture of the size asked for.
QPixmap IconoMensaje(int celda, int lado)
{
    QPixmap p = lienzo(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double s = lado / 32.0;
    auto burbuja = [&](const QColor &fondo) {
        QPainterPath b;
        b.addRoundedRect(QRectF(2 * s, 2 * s, 28 * s, 21 * s), 8 * s, 8 * s);
        QPolygonF cola;
        cola << QPointF(8 * s, 21 * s) << QPointF(6 * s, 30 * s) << QPointF(15 * s, 22 * s);
        QPainterPath c;
        c.addPolygon(cola);
        g.setPen(QPen(fondo.darker(160), 1.4 * s));
        g.setBrush(fondo);
        // The tail's top lies inside the body, so uniting the paths gives a single outline; drawn
        // apart, the border would cross the join.
        g.drawPath(b.united(c));
    };
    auto letra = [&](const QString &t, const QColor &color, const QRectF &r) {
        QFont f(QStringLiteral("Tahoma"));
        f.setBold(true);
        f.setPixelSize(int(16 * s));
        g.setFont(f);
        g.setPen(color);
        g.drawText(r, Qt::AlignCenter, t);
    };
    switch (celda) {
    case 1: {
        g.setPen(QPen(QColor(140, 0, 0), 1.4 * s));
        g.setBrush(QColor(215, 30, 30));
        g.drawEllipse(QRectF(2 * s, 2 * s, 28 * s, 28 * s));
        g.setPen(QPen(Qt::white, 4 * s, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(10.5 * s, 10.5 * s), QPointF(21.5 * s, 21.5 * s));
        g.drawLine(QPointF(21.5 * s, 10.5 * s), QPointF(10.5 * s, 21.5 * s));
        break;
    }
    case 2: {
        QPolygonF t;
        t << QPointF(16 * s, 2 * s) << QPointF(30.5 * s, 28.5 * s) << QPointF(1.5 * s, 28.5 * s);
        g.setPen(QPen(QColor(150, 110, 0), 1.6 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(QColor(255, 210, 30));
        g.drawPolygon(t);
        letra(QStringLiteral("!"), Qt::black, QRectF(0, 9 * s, 32 * s, 20 * s));
        break;
    }
    case 3:
        burbuja(QColor(235, 242, 255));
        letra(QStringLiteral("i"), QColor(20, 70, 190), QRectF(2 * s, 2 * s, 28 * s, 21 * s));
        break;
    case 4:
        burbuja(QColor(235, 242, 255));
        letra(QStringLiteral("?"), QColor(20, 70, 190), QRectF(2 * s, 2 * s, 28 * s, 21 * s));
        break;
    case 5: {
        // The second figure starts at x = 12 while the first reaches 20, so they overlap and the
        // drawing order decides which stands in front.
        for (int i = 0; i < 2; ++i) {
            const double dx = i ? 12 * s : 2 * s;
            const QColor c = i ? QColor(60, 120, 200) : QColor(70, 160, 90);
            g.setPen(QPen(c.darker(150), 1.2 * s));
            g.setBrush(c);
            g.drawEllipse(QRectF(dx + 4 * s, 4 * s, 10 * s, 10 * s));
            g.drawRoundedRect(QRectF(dx, 15 * s, 18 * s, 14 * s), 6 * s, 6 * s);
        }
        break;
    }
    case 6: {
        for (int i = 0; i < 2; ++i) {
            // Both keys turn about the centre, one by -35 and the other by 35 degrees. Without
            // restore the second would start from the first's transform and end up displaced and
            // upright.
            g.save();
            g.translate(16 * s, 16 * s);
            g.rotate(i ? 35 : -35);
            g.setPen(QPen(QColor(130, 100, 0), 1.2 * s));
            g.setBrush(i ? QColor(230, 190, 60) : QColor(200, 200, 210));
            g.drawEllipse(QRectF(-5 * s, -14 * s, 10 * s, 10 * s));
            g.drawRect(QRectF(-1.5 * s, -4 * s, 3 * s, 16 * s));
            g.drawRect(QRectF(1.5 * s, 7 * s, 3.5 * s, 2.5 * s));
            g.restore();
        }
        break;
    }
    case 7:
        // lupa draws on a 16-unit grid, so the painter is scaled by twice s to fill the 32 units,
        // and 1 is passed to avoid scaling again.
        g.scale(2 * s, 2 * s);
        lupa(g, 1.0, QColor(200, 230, 255));
        break;
    default:
        break;
    }
    return p;
}

// The program's icon: a return form (a sheet with its boxes) on a blue tile,
// with a green seal that marks it filed.
QIcon Programa()
{
    // Built on the first call and shared by later ones. That call needs the QGuiApplication to
    // exist, since it creates pixmaps.
    static const QIcon icono = [] {
        QIcon i;
        // Each size is painted on its own rather than reduced from a large one, which keeps the
        // small ones sharper.
        for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap p = lienzo(lado);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.scale(lado / 64.0, lado / 64.0);
            QLinearGradient fondo(0, 0, 0, 64);
            fondo.setColorAt(0, QColor(52, 116, 196));
            fondo.setColorAt(1, QColor(24, 64, 128));
            g.setPen(Qt::NoPen);
            g.setBrush(fondo);
            g.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
            // The sheet with its folded corner.
            QPainterPath hoja;
            hoja.moveTo(15, 9);
            hoja.lineTo(40, 9);
            hoja.lineTo(50, 19);
            hoja.lineTo(50, 55);
            hoja.lineTo(15, 55);
            hoja.closeSubpath();
            g.setBrush(QColor(250, 250, 246));
            g.drawPath(hoja);
            g.setBrush(QColor(200, 208, 220));
            QPainterPath pliegue;
            pliegue.moveTo(40, 9);
            pliegue.lineTo(40, 19);
            pliegue.lineTo(50, 19);
            pliegue.closeSubpath();
            g.drawPath(pliegue);
            // Heading line and two rows of boxes.
            g.setBrush(QColor(24, 64, 128));
            g.drawRect(QRectF(20, 15, 15, 3.5));
            g.setPen(QPen(QColor(110, 130, 160), 1.6));
            g.setBrush(Qt::NoBrush);
            // Boxes 6.5 wide on a step of 8.5 leave gaps of 2: columns start at 20, 28.5 and 37,
            // and the last ends at 43.5, inside the sheet's edge at 50.
            for (int fila = 0; fila < 2; ++fila)
                for (int c = 0; c < 3; ++c)
                    g.drawRect(QRectF(20 + c * 8.5, 25 + fila * 8.5, 6.5, 6));
            // The seal.
            g.setPen(QPen(QColor(255, 255, 255), 2.2));
            g.setBrush(QColor(30, 150, 70));
            // Given as centre and radii: the seal spans 34 to 56 across and overhangs the sheet,
            // so it is painted after it.
            g.drawEllipse(QPointF(45, 47), 11, 11);
            QPainterPath marca;
            marca.moveTo(39.5, 47);
            marca.lineTo(43.5, 51);
            marca.lineTo(51, 42.5);
            g.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The seal's green brush is still set, so the area drawPath fills under the tick does
            // not show.
            g.drawPath(marca);
            // Painting has to be finished before the pixmap is handed to the icon.
            g.end();
            i.addPixmap(p);
        }
        return i;
    }();
    return icono;
}

}
