#pragma once
// "Listado de Obligaciones de las empresas": for one reference month of the fiscal
// year, one row per company of the current application with the kind of period of
// each obligation in its model's column; the grid sorts by any column and filters
// through its filter bar; the toolbar prints it.

#include "catalogue/cuadro_obligaciones.h"

#include <QDate>
#include <QWidget>

class GridDatos;
class QComboBox;
class QLabel;
class Qvtool;

class FrmOblig : public QWidget {
    Q_OBJECT
public:
    explicit FrmOblig(QWidget *parent = nullptr);

    // Opening: the month names, the month preselected for today (which fills the window).
    void Inicia(const QDate &hoy = QDate::currentDate());
    // The month chosen (1 to 12) filled.
    void Rellena(int mes);
    // The filter texts applied; the shown rows loaded into the grid.
    void Filtra();
    void PulsaCabecera(int columna);
    void Imprime();

    QComboBox *cmbMes;
    QLabel *Lblorden;
    GridDatos *Goblig;
    Qvtool *Qvtool1;
    CuadroObligaciones cuadro;

    // Room for the toolbar, the boxes and about fifteen rows of the grid, which is
    // still hidden when the frame sizes the window.
    QSize sizeHint() const override;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void muestra();
    bool rellenando_ = false;
    int pedido_ = 0;
};
