#pragma once
// "Ayuda": how the first three children of a perceptor are counted for the
// withholding rate (the editor's "Cómputo de hijos" boxes).

#include <QDialog>

class QLabel;

class frmAyu190 : public QDialog {
    Q_OBJECT
public:
    explicit frmAyu190(QWidget *parent = nullptr);

    QLabel *lblTit = nullptr, *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;

    // The text of the values of each child, lines ended by CR LF.
    static QString TextoHijos();

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
};
