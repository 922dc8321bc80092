#pragma once
// "Posicionarse": the company (and period) an editor moves to. Tag is "ESC"
// while it is open and empty once the user accepted.

#include "common/win/dialogo_ejecucion.h"

class QLabel;
class Qvtool;
class txtLetras;

class FrmPosicion : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmPosicion(QWidget *parent = nullptr);

    int Per = 0;        // the period proposed; 0 for an annual model
    QString Modelo;

    txtLetras *txtEmp, *txtTri;
    QLabel *Lbltri;
    Qvtool *Qvtool1;

    void Acepta() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool cargada_ = false;
};
