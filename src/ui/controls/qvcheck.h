#pragma once
// The family's check box: Value 1 ticked, 0 not; a click and a key-press event.

#include "ui/controls/familia.h"

#include <QCheckBox>

class QvCheck : public QCheckBox {
    Q_OBJECT
public:
    explicit QvCheck(QWidget *parent = nullptr);
    explicit QvCheck(const QString &texto, QWidget *parent = nullptr);
    KARDO_PROPIEDADES_FAMILIA

    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int v) { setChecked(v != 0); }

Q_SIGNALS:
    void Click(int index);
    void KeyPress(int index, int &keyAscii);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class QvCheck2 : public QvCheck {
    Q_OBJECT
public:
    using QvCheck::QvCheck;
};
