#pragma once
// "Selección de Régimen": the developer's choice of the application and the
// payroll regime at start (development mode only).

#include <QDialog>

class QComboBox;
class QLineEdit;

class frmSelReg : public QDialog {
    Q_OBJECT
public:
    explicit frmSelReg(QWidget *parent = nullptr);
    void Acepta();
    void ProgramaElegido();

    QComboBox *CmbPro;
    QComboBox *CmbReg;
    QLineEdit *Txtano;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
