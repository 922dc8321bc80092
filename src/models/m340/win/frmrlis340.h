#pragma once
// "Generar el fichero para envío por Internet del 340": the run dialog of the filing
// of the generated 340 files. It asks for the company range and the month; the kind
// is always monthly. Tag is "ESC" from the activation on and empty once accepted.

#include "common/win/dialogo_ejecucion.h"

class QComboBox;
class QLabel;
class Qvtool;
class txtLetras;
class txtNum;

class FrmRlis340 : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmRlis340(QWidget *parent = nullptr);

    QString Modelo;          // not used
    bool DEmpresa = false;   // not used
    QString Mensu;           // set to "M" on activation

    QComboBox *CmbTip300;
    txtLetras *txtEmpIni, *txtEmpFin;
    txtNum *txtTrimestre;
    QLabel *Label3, *LblCabecera;
    Qvtool *Qvtool1;

    struct Resultado {
        long desde = 0, hasta = 0;
        int periodo = 0;
    };
    Resultado Valores() const;

    void Acepta() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool primeraVez_ = true;
};
