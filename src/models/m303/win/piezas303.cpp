/*
 * Supplies a table that ties image names to fields, and small functions that create labels, links
 * and entry boxes with their settings applied. The functions that create a control give it the
 * parent received, which then owns it under Qt's rules. calculada alters a box that already
 * exists, and negrita works on a copy of a font.
 */
#include "models/m303/win/piezas303.h"

#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QLabel>

namespace Piezas303 {

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. The texts repeat between the two kinds of entry: IMGC10 and IMGC22 both carry "1", and
// only the flag tells them apart.
const QHash<QString, Imagen> &imagenes()
{
    static const QHash<QString, Imagen> m = {
        {QStringLiteral("IMGC10"), {true, "1", "Txtc10"}},       {QStringLiteral("IMGC12"), {true, "2", "Txtc12"}},
        {QStringLiteral("IMGC14"), {true, "3", "Txtc14"}},       {QStringLiteral("IMGC25"), {true, "4", "Txtc25"}},
        {QStringLiteral("IMGRCC1"), {true, "5", "TxtCla62"}},    {QStringLiteral("IMGRCC2"), {true, "6", "TxtCla74"}},
        {QStringLiteral("IMGC40"), {true, "7", "TxtCla40r"}},    {QStringLiteral("IMGC22"), {false, "1", "TxtCla22"}},
        {QStringLiteral("IMGC24"), {false, "2", "TxtCla24"}},    {QStringLiteral("IMGC26"), {false, "3", "TxtCla26"}},
        {QStringLiteral("IMGC28"), {false, "4", "TxtCla28"}},    {QStringLiteral("IMGC30"), {false, "5", "TxtCla30"}},
        {QStringLiteral("IMGC32"), {false, "6", "TxtCla32"}},    {QStringLiteral("IMGC34"), {false, "7", "TxtBre"}},
        {QStringLiteral("IMGC22A"), {false, "8", "TxtCla22A"}},  {QStringLiteral("IMGC22O"), {false, "9", "TxtCla22O"}},
        {QStringLiteral("IMGC22CC"), {false, "10", "TxtCla22Cc"}}, {QStringLiteral("IMGC24CC"), {false, "11", ""}},
    };
    return m;
}

QLabel *rotulo(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = rotulo(nombre, texto, padre);
    l->setCursor(Qt::PointingHandCursor);
    // The colour for the disabled state must be given too, or the fixed blue would remain. QLabel
    // has no clicked signal, so the caller has to catch the click itself.
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } "
                                    "QLabel:disabled { color: gray; }"));
    return l;
}

// ancho is in pixels and comes before the two digit counts; all three are int, so swapped
// arguments would still compile.
txtNum *numerica(const QString &nombre, QWidget *padre, int ancho, int enteros, int decimales)
{
    auto *n = new txtNum(padre);
    n->setObjectName(nombre);
    n->setEnteros(enteros);
    n->setDecimales(decimales);
    n->setNegativos(true);
    n->setValor(0);
    n->setFixedWidth(ancho);
    n->setAlignment(Qt::AlignRight);
    return n;
}

// largo limits the characters and ancho fixes the width in pixels.
txtLetras *cajaLetras(const QString &nombre, int largo, QWidget *padre, int ancho)
{
    auto *t = new txtLetras(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setFixedWidth(ancho);
    return t;
}

void calculada(txtNum *n)
{
    n->setLocked(true);
    n->setTeclaEnter(false);
    n->setTag(QStringLiteral("NO"));
    // setStyleSheet replaces any sheet the box already had.
    n->setStyleSheet(QStringLiteral("txtNum { background: #eef2f7; }"));
}

// The font arrives by value, so the result has to be applied with setFont. It must be sized in
// points: 9 with mas at 2 gives 11.
QFont negrita(QFont f, int mas)
{
    f.setBold(true);
    f.setPointSize(f.pointSize() + mas);
    return f;
}

}
