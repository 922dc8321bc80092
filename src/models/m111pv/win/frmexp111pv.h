#pragma once
// "Exportar a BFA": the company range, period kind and period of the Basque 111
// hand-over, refused while no return of the range is stored or a company of the
// range is barred to the user.

#include "common/win/dialogo_ejecucion.h"

class QComboBox;
class QLabel;
class Qvtool;
class txtLetras;
class txtNum;

class FrmExp111PV : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmExp111PV(QWidget *parent = nullptr);

    QString Mensu;          // "M" (or "D") monthly, anything else quarterly; on return "M" or "T"

    txtLetras *txtEmpIni, *txtEmpFin;
    QComboBox *CmbTip300;
    txtNum *txtTrimestre;
    QLabel *Label3;
    Qvtool *Qvtool1;

    void Acepta() override;
    bool CompruebaDatos();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cambiaClase();
    bool primeraActivacion_ = true;
};

// "Ubicación Bizkaiko Foru Aldundia - Modelo 111": the folder of the council's program.
class FrmRuta111PV : public QDialog {
    Q_OBJECT
public:
    explicit FrmRuta111PV(QWidget *parent = nullptr);

    txtLetras *Txt111PV;
    Qvtool *Qvtool1;

    void Examina();
    // Records the folder when the council's program is in it; true when recorded.
    bool Graba();
};
