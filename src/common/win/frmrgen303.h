#pragma once
// "Especificación de Rangos": the run dialog of a generation of the periodic
// returns, monthly or quarterly (and annual, for a model filed annually besides),
// with the boxes the model's descriptor names (rangos). The caller sets the public values and boxes, shows it
// modally and reads back the range, the period, its kind and dates and the
// options (Valores), then destroys it. Tag is empty when the user accepted and
// "Esc" when the user left.

#include "common/win/dialogo_ejecucion.h"

#include <QDate>

class QComboBox;
class QIntValidator;
class QLabel;
class QvBoton2;
class QvCheck;
class txtFec;
class txtLetras;

class FrmRgen303 : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmRgen303(QWidget *parent = nullptr);

    QString Modelo;
    bool DesdeEmp = false;   // one company: the kind is fixed and the period given stays
    bool Mensual = false;
    bool Anual = false;      // annual 349
    // Limits of the period box (the caller sets 12 and 2 for a monthly run).
    int LimiteInferior = 1;
    int LimiteSuperior = 4;

    txtLetras *txtEmpIni, *txtEmpFin, *txtTrimestre;
    QComboBox *CmbTip300;
    txtFec *txtFini, *txtFfin;
    QvCheck *ChkAcum, *ChkComp;
    QvBoton2 *CmdGen, *CmdSal, *CmdRelacion;
    QLabel *lblMod, *Label3;

    // What the generation driver reads back.
    struct Resultado : ValoresGeneracion {
        QString mensu;           // "M", "T", or "A" (annual 349, period 0)
        bool complementaria = false;
    };
    Resultado Valores() const;
    // The limits of the period box (and its length).
    void PonLimites(int inferior, int superior, int longitud);

    void Acepta() override;

protected:
    void showEvent(QShowEvent *e) override;
    void activa() override;

private:
    void cambiaClase();
    void cambiaPeriodo();
    void enterCheck(QvCheck *c, int &tecla);
    int indiceAnual() const;
    QIntValidator *validador_ = nullptr;
    bool cargada_ = false;
    int claseActual_ = -1;
};
