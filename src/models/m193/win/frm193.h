#pragma once
// "Modificación de las hojas interiores del modelo 193": one company's lines of
// the fiscal year (perceptor, key, subkey, type and exercise), key by key, on the
// frame it shares with the 180 editor; the subkey and type lists, the amounts
// each key leaves open, the defaults of base and withholding and the checks.

#include "models/comun/win/frm_retenciones.h"

#include <memory>

class QComboBox;
class txtNum;

class Frm193 : public FrmRetenciones {
    Q_OBJECT
public:
    explicit Frm193(QWidget *parent = nullptr);
    ~Frm193() override;

    txtLetras *Tnif = nullptr, *TnifR = nullptr, *Tcodpro = nullptr, *Tejer = nullptr, *txtRev = nullptr;
    txtNum *Timp = nullptr, *Tbas = nullptr, *Tpor = nullptr, *Tret = nullptr, *Tred = nullptr, *Tpena = nullptr;
    QComboBox *CmbSubCla = nullptr, *CmbTip193 = nullptr;
    QLabel *lblApe1 = nullptr, *lblApe2 = nullptr, *lblNom = nullptr;
    txtLetras *Txttex(int i) const;

    bool ValidaCampos(int campo, bool todos) override;
    void CalculaRetencion();
    void DatosDirectorio(const QString &nif);
    // Reducciones open for key C unless subkey 05; Penalizaciones for keys B and D.
    void ReglaSubclave();

protected:
    void ConstruyeDetalle(QGroupBox *frame) override;
    QString ColumnasGrid() const override;
    QStringList CabecerasGrid() const override;
    bool SinMarcador() const override { return false; }
    void CargaDetalle(bool vacio) override;
    void EmpiezaEdicion(const QString &modo) override;
    bool GrabaRegistro(int codigo, const QString &clave) override;
    void RevisaRegistro(int codigo, const QString &clave) override;
    void TrasElegirClave() override;
    txtLetras *CajaNombre() const override { return Txttex(2); }
    QWidget *CajaNif() const override;
    QList<QWidget *> CajasPersonaFisica() const override;
    QLabel *RotuloNombre() const override { return lblApe1; }
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class Controles;
    std::unique_ptr<Controles> controles_;
};
