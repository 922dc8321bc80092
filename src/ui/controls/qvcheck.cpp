/*
 * Turns Qt's click and key events into the family's Click and KeyPress. KeyPress hands its handler
 * the character code by reference: setting it to 0 swallows the key, otherwise Enter moves to the
 * next control.
 */
#include "ui/controls/qvcheck.h"

#include <QKeyEvent>

QvCheck::QvCheck(QWidget *parent) : QvCheck(QString(), parent) {}

QvCheck::QvCheck(const QString &texto, QWidget *parent) : QCheckBox(texto, parent)
{
    connect(this, &QCheckBox::clicked, this, [this] { Q_EMIT Click(Index()); });
}

void QvCheck::keyPressEvent(QKeyEvent *e)
{
    const bool intro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (intro || (e->text().size() == 1 && e->text().at(0).isPrint())) {
        int ascii = intro ? 13 : e->text().at(0).unicode();
        Q_EMIT KeyPress(Index(), ascii);
        if (ascii == 0) { e->accept(); return; }
        if (intro) { focusNextChild(); e->accept(); return; }
    }
    QCheckBox::keyPressEvent(e);
}
