#pragma once
// "Seleccione la Impresora para Imprimir los Modelos": records the chosen
// printer of the workstation (key NomImpre of kardo.ini).

#include <QWidget>

class QLabel;
class QTableWidget;
class Qvtool;

class FrmSelImpre : public QWidget {
    Q_OBJECT
public:
    explicit FrmSelImpre(QWidget *parent = nullptr, const QStringList &impresoras = QStringList());
    // The workstation's printers, in the system's order.
    static QStringList Impresoras();
    void Acepta();

    QTableWidget *FlexImp;
    Qvtool *Qvtool1;
    // Says so when the workstation has no printer (hidden otherwise).
    QLabel *LblSinImpresoras;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
