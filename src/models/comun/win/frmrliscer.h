#pragma once
// "Listado de Certificados": prints or previews the withholding certificates of
// one model (190, 180, 193) through its report template. With certificates
// marked in the certificates window those are printed; with none marked the
// dialog marks the company range itself. Printed certificates become listed
// ("L") and every mark of the scope is cleared; a preview changes no state and
// clears only the marks the dialog set. Listado() is emitted when the dialog
// closes after a listing ran, so that the opener reloads its grid.
//
// Opened by name "FrmRLisCer" (AccionesPrincipal) with DesdeEmp, Emp and Modelo:
// shown modally, it answers true when a listing ran.

#include "common/win/dialogo_ejecucion.h"

#include <QString>

class QGroupBox;
class QLabel;
class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;

class FrmRLisCer : public DialogoEjecucion {
    Q_OBJECT
public:
    explicit FrmRLisCer(QWidget *parent = nullptr);

    // Set before the dialog is shown.
    bool DesdeEmp = false;
    long Emp = 0;
    QString Modelo;

    QGroupBox *Frame1 = nullptr, *FrFechas = nullptr;
    QLabel *LblTitulo = nullptr, *LblNota = nullptr;
    txtLetras *txtEmpIni = nullptr, *txtEmpFin = nullptr;
    txtFec *TxtIfec = nullptr, *TfecIni = nullptr, *TFecFin = nullptr;
    QvCheck *ChkLis = nullptr, *chkDesglose = nullptr;
    Qvtool *Qvtool1 = nullptr;

    // Preview (true) or print (false).
    void ImprimeCertificados(bool vistaPrevia);
    // Whether a listing reached the report since the dialog opened.
    bool HaListado() const { return listado_; }
    // Enter in a company box: the first (1) or the last (2) company checked; a
    // refused one keeps the focus.
    bool CompruebaEmpresas(int cual);
    void Acepta() override;

    // Registers "FrmRLisCer" by name.
    static void Registra();

Q_SIGNALS:
    void Listado();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void abre();
    void HabilitaRango();
    bool abierto_ = false;
    bool listado_ = false;
};
