#pragma once
// The run dialog of a paper listing or AEAT file of 202 and the annual
// statements 180, 184, 190, 193, 347 and 390: company range (or the companies
// marked in the selection), presentation date, for 202 the period, payment type
// and negative results, and the complementary (202) or substitutive (390)
// declaration. Tag is "ESC" from the first activation, empty once accepted.

#include "common/win/dialogo_ejecucion.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLabel;
class QvBoton2;
class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;

class FrmRlis : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmRlis(QWidget *parent = nullptr);

    QString Modelo;
    bool DEmpresa = false;
    bool Inter = false;
    bool Borrador = false;

    txtLetras *txtEmpIni, *txtEmpFin, *txtComDev, *TxtDecC, *txtNJust, *txtCElec;
    txtNum *txtTrimestre;
    txtFec *TxtIfec;
    QvCheck *ChkCop, *Chkefec;
    QComboBox *Cmbdomic;
    QGroupBox *Frinter, *FrComple, *Frame2;
    QLabel *Lbllis, *Label3, *lblComDev, *lblComp, *lblNjus, *lblCElec, *LblComp390R;
    Qvtool *Qvtool1;
    QvBoton2 *CmdRelacion;

    // compensarDevolver for 202: "S"/"N", print the negative results; complementaria
    // "S" or "N" (390 also "R").
    struct Resultado : ValoresListado {
        QString codigoElectronico;
    };
    Resultado Valores() const;

    void Acepta() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void primeraActivacion();
    void cambiaTipo();
    bool codigoElectronico() const;
    void seleccion();
    bool activado_ = false;
};
