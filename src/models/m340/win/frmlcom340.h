#pragma once
// "Comprobación del modelo 340": one company's 340 of a month or quarter (by the
// company's own VAT period kind) against its journal. Once the 340 of the period is
// known to be generated, the procedure SPlstapun340 of the company's journal catalog
// lists the lines the 340 takes in ("Incluidos en el modelo") or leaves out
// ("Excluidos del modelo"). Changes no data but the procedure it creates.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class Qvtool;
class txtLetras;

class FrmLcom340 : public QWidget {
    Q_OBJECT
public:
    explicit FrmLcom340(QWidget *parent = nullptr);

    // The company check; with con340, also that its 340 of the chosen period is stored.
    bool CompruebaDatos(bool con340);
    // The periods of the company accepted: its months, or its quarters.
    void CargaPeriodos();
    // The check on screen.
    void Listado();

    txtLetras *Txtemp;
    QLabel *LblNemp;
    QGroupBox *Frautil;
    QComboBox *cmbMes, *CmbTip;
    QTableWidget *Grid;
    Qvtool *Qvtool1;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void vaciaGrid();
    bool trimestral_ = false;
    long empresa_ = 0;     // the company accepted last
};
