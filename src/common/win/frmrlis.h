#pragma once
// The run dialog of a paper listing or AEAT file of the annual statements and the
// instalments of a few periods: company range (or the companies marked in the
// selection), presentation date, the period, payment type and cash of a model
// that is not annual, and as the model's descriptor says (listado) the negative
// results and the complementary or substitutive declaration. Tag is "ESC" from
// the first activation, empty once accepted.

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

    // compensarDevolver with the negative results' box: "S"/"N", print them;
    // complementaria "S" or "N" (a substitutive one by rectification also "R").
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
    void seleccion();
    bool activado_ = false;
};
