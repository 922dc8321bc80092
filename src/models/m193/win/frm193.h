#pragma once
// "Modificación de las hojas interiores del modelo 193": one company's lines of
// the fiscal year (perceptor, key, subkey, type and exercise), key by key, on the
// frame it shares with the 180 editor; the subkey and type lists, the amounts
// each key leaves open, the defaults of base and withholding and the checks.

#include "models/comun/win/frm_retenciones.h"

class QComboBox;

class Frm193 : public FrmRetenciones {
    Q_OBJECT
public:
    explicit Frm193(QWidget *parent = nullptr);

    txtLetras *Tnif = nullptr, *TnifR = nullptr, *Tcodpro = nullptr, *Tejer = nullptr;
    txtNum *Timp = nullptr, *Tbas = nullptr, *Tpor = nullptr, *Tret = nullptr, *Tred = nullptr, *Tpena = nullptr;
    QComboBox *CmbSubCla = nullptr, *CmbTip193 = nullptr;

    bool ValidaCampos(int campo, bool todos) override;
    void CalculaRetencion();
    void DatosDirectorio(const QString &nif);
    // Reducciones open for key C unless subkey 05; Penalizaciones for keys B and D.
    void ReglaSubclave();

protected:
    void ConstruyeDetalle(QGroupBox *frame) override;
    void CargaDetalle(bool vacio) override;
    void EmpiezaEdicion(const QString &modo) override;
    void TrasElegirClave() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
