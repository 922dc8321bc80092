#pragma once
// Typing and pictures for the tests of the 184 windows.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace Prueba184 {

// Keys typed over what the box holds, then Enter unless told not to.
inline void teclea(QWidget *caja, const QString &texto, bool intro = true)
{
    caja->setFocus();
    if (auto *l = qobject_cast<QLineEdit *>(caja))
        l->selectAll();
    QTest::keyClicks(caja, texto);
    if (intro)
        QTest::keyClick(caja, Qt::Key_Return);
}

// The window's picture in the folder KARDO_CAPTURAS names, when it names one.
inline void captura(QWidget *w, const QString &nombre)
{
    const QString dir = qEnvironmentVariable("KARDO_CAPTURAS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(nombre));
}

}
