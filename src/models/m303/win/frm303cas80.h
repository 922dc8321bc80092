#pragma once
// "Desglose cálculo de la casilla 80": how box 80 of the year's last return of a
// company exempt from the annual summary is made up: the year's bases of boxes
// 01, 04 and 07 (the last period's from the editor's record), the base
// modifications (the year's box-14 totals at the button) and other
// modifications. "Grabar" writes the breakdown and box 80 into the editor's
// record and its box; the editor then saves the return with its checks.

#include "models/comun/win/frm_desglose_casilla.h"

class Cls303;

class Frm303Cas80 : public FrmDesgloseCasilla {
    Q_OBJECT
public:
    explicit Frm303Cas80(QWidget *parent = nullptr);

    Cls303 *CL303 = nullptr;
    bool SoloLectura = false;

    QLabel *ImgAyu = nullptr;
    bool grabada() const { return grabada_; }

    void SumaCasilla80();
    void TotalCasillas14();
    void GrabaCasilla80();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void graba() override { GrabaCasilla80(); }
    void total() override { TotalCasillas14(); }
    bool bloqueado() const override;

private:
    void CargaCasilla80();
    bool cargada_ = false;
    bool grabada_ = false;
};
