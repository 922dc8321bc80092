#pragma once
// The run dialog of a paper listing or AEAT file of the periodic returns: company
// range (or the companies marked in the selection), period kind and period,
// presentation date and, as the model's descriptor says (listado), payment type
// and cash payment, complementary declaration, compensate or refund and the two
// special first-quarter declarations.
// Tag is "ESC" from the first activation and empty once the user accepted.

#include "common/win/dialogo_ejecucion.h"

#include <QDate>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QvBoton2;
class QvCheck;
class txtFec;
class txtLetras;
class txtNum;

class FrmRlis303 : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmRlis303(QWidget *parent = nullptr);

    QString Modelo;
    bool DEmpresa = false;   // one company from an editor: range and kind fixed
    bool Inter = false;      // AEAT file; false: paper listing
    QString Mensu;           // "M" (or "D") monthly, "T" quarterly
    bool Borrador = false;   // a draft for the agency's draft service

    txtLetras *txtEmpIni, *txtEmpFin, *txtComDev, *txtNJust;
    QComboBox *CmbTip300, *Cmbdomic;
    txtNum *txtTrimestre;
    txtFec *TxtIfec;
    QvCheck *ChkCop, *Chkefec, *ChkComp, *ChkDias, *ChkRenuncia;
    QvBoton2 *CmdLis, *CmdSel, *CmdSal, *CmdRelacion;
    QLabel *Lbllis, *Label3, *lblComDev, *lblMaquinaJava1, *lblMaquinaJava0;
    QGroupBox *FrIngreso, *FrComple;   // "Declaración a ingresar", "Declaraciones complementarias"

    // compensarDevolver "C" or "D"; complementaria "S" or "N".
    struct Resultado : ValoresListado {
        QString mensu;               // "M" or "T"
        bool renuncia = false;
        bool reduceDias = false;
    };
    Resultado Valores() const;

    void Acepta() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void primeraActivacion();
    void opcionesDelModelo();
    void cambiaClase();
    void cambiaPeriodo();
    void declaracionesEspeciales();
    void complementaria(bool conEnter);
    void seleccion();
    void ponComDev(bool habilitado);
    bool sinComDev() const;
    int periodo() const;
    QFormLayout *formIngreso_ = nullptr, *formComple_ = nullptr;
    bool activado_ = false;
    bool primerCambio_ = true;
};
