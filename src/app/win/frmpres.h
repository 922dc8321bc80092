#pragma once
// "Datos Presentador / Asesoría": the name and phone of the adviser who files the returns.

#include <QWidget>

class QLineEdit;
class Qvtool;

class FrmPres : public QWidget {
    Q_OBJECT
public:
    explicit FrmPres(QWidget *parent = nullptr);
    // kardo.ini of the program folder (development mode: beside the source data folder).
    static QString FicheroPresentador();
    void Graba();

    QLineEdit *Txtnom;
    QLineEdit *Txttel;
    Qvtool *Qvtool1;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
