#pragma once
// "Borrador Modelo ": the draft of a stored withholding return (111, 115, 123),
// previewed in the report viewer from the toolbar's accept button. The editors
// open it modeless with Modelo, Emp, Tri, Cif, CifComu and Mensu.

#include <QString>
#include <QWidget>

class QLabel;
class QRadioButton;
class Qvtool;

class FrmBorrador : public QWidget {
    Q_OBJECT
public:
    explicit FrmBorrador(QWidget *parent = nullptr);

    QString Modelo;
    long Emp = 0;
    int Tri = 0;
    QString Cif;
    QString CifComu;
    QString Mensu;

    QLabel *lbllis;
    QRadioButton *OptBor0, *OptBor1;
    Qvtool *Qvtool1;

    void Carga();
    bool ImprimeBorrador();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
