#pragma once
// "Histórico de Modelos": the history rows of one company's return of a model in
// the fiscal year (or, for the 303, the history of the journal entries behind it),
// read from HistMod of the Modelos catalog. Only reads.

#include <QWidget>

class GridDatos;
class QLabel;
class QRadioButton;
class QToolBar;

class FrmVerHis : public QWidget {
    Q_OBJECT
public:
    explicit FrmVerHis(QWidget *parent = nullptr);

    QString Modelo;
    int Emp = 0;
    QString NomE;
    int Per = 0;
    bool DelDiario = false;

    // Load: labels, the option chosen (which loads the grid).
    void Carga();
    void CargaGrid();
    QString sentencia() const { return sql_; }

    // Grid positions of the columns.
    enum Col { cModelo, cEmpresa, cPer, cAccion, cFecha, cUsuario, cCompDevol, cAcum, cComple, cApuntes };
    // Result column shown at a grid position in the view in force.
    int columnaResultado(int posicion) const;

    QLabel *Lblemp, *LblPer, *LblMod;
    QRadioButton *OptOpc[2];
    GridDatos *Grid;
    QToolBar *Qvtool1;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void eligeOpcion();
    bool cargada_ = false;
    QString sql_;
};

namespace ComunMod {
// Opens the history viewer modeless for the return of that model, company and period.
FrmVerHis *VerHistorial(const QString &modelo, int emp, const QString &nomE, int per, bool delDiario,
                        QWidget *parent = nullptr);
}
