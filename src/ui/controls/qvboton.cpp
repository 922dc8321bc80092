/*
 * Raises the family's own Click event, with the button's index, from Qt's clicked signal, and fits
 * the icon size to the picture.
 */
#include "ui/controls/qvboton.h"

#include <QPixmap>

QvBoton::QvBoton(QWidget *parent) : QvBoton(QString(), parent) {}

QvBoton::QvBoton(const QString &texto, QWidget *parent) : QPushButton(texto, parent)
{
    setProperty("TipoIcon", 0);
    setProperty("IdImg", QStringLiteral("0"));
    connect(this, &QPushButton::clicked, this, [this] { Q_EMIT Click(Index()); });
}

void QvBoton::setPicture(const QPixmap &p)
{
    setIcon(QIcon(p));
    if (!p.isNull())
        setIconSize(p.size());
}
