#pragma once
// "Especificaciones de Rangos": the run dialog of the 349 AEAT file. It asks for
// the company range (or the companies marked for this computer), the period kind
// (monthly, quarterly or annual), the period and the presentation date. Tag is
// "ESC" from the activation on and empty once the user accepted; the caller
// reads back Valores().

#include "common/win/dialogo_ejecucion.h"

class QComboBox;
class QLabel;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;

class frmRLis349 : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit frmRLis349(QWidget *parent = nullptr);

    QString Mensu;           // kind handed over: "M", "T" or "A"
    QString Modelo = QStringLiteral("349");
    bool DEmpresa = false;   // opened from the editor for one company
    int MiPer = 0;           // period handed over

    QComboBox *CmbTip300;
    txtLetras *txtEmpIni, *txtEmpFin;
    txtNum *txtTrimestre;
    txtFec *TxtIfec;
    QLabel *Label3, *LblCabecera;
    Qvtool *Qvtool1;

    struct Resultado {
        long desde = 0, hasta = 0;   // 0 and 0: the companies marked for this computer
        int periodo = 0;
        QString mensu;               // the first letter of the kind chosen
        QDate fechaPresentacion;
    };
    Resultado Valores() const;

    void Acepta() override;
    void MarcaEmpresas();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cambiaClase();
    bool primeraVez_ = true;
};
