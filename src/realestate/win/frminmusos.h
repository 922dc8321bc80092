#pragma once
// "Usos y cantidades pendientes del inmueble": for one owner of a property and
// the fiscal year, the days of each use, the other use and its percentage, the
// imputed income, the ex-spouse's and the activity's NIFs, up to three tenants,
// the main property of an accessory, and the interest and repairs still pending
// from the four previous years; last year's days can be copied.

#include <QDialog>
#include <QString>

class EnlaceInmueble;
class ListaImagenes;
class QLabel;
class QvBoton;
class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;

class frmInmUsos : public QDialog {
    Q_OBJECT
public:
    explicit frmInmUsos(QWidget *parent = nullptr);
    ~frmInmUsos() override;

    QString Referencia;
    QString NifComu;
    int CodEmp = 0;
    bool Bloquear = false;
    QString NifEmpresa;
    bool Activar = true;

    QWidget *PicDat;
    txtNum *txtDias(int i) const;   // 0 to 7
    txtNum *txtPorOtroUso, *txtRentaImputada, *txtNDias1, *txtVCatastral;
    txtNum *txtIntereses(int i) const;   // 1 to 5
    txtNum *txtGastos(int i) const;      // 1 to 5
    txtLetras *txtAno(int i) const;      // 1 to 5
    txtLetras *txtNifEx, *txtNifContribuyente, *txtRefPrin, *txtndir;
    txtLetras *txtNifArr(int i) const;   // 1 to 3
    QvCheck *chkOtroArr(int i) const;    // 1 to 3
    txtFec *txtFecCon(int i) const;      // 1 to 3
    QvCheck *chkNifOtroEx, *chkDerechoRed, *chkArrendFamiliares, *chkRevisado;
    txtFec *txtFAdq, *txtFTrans;
    QLabel *Label1, *lblAvisoDias;
    QvBoton *cmdImpDiasUso, *cmdCalculo;
    EnlaceInmueble *lblAyuda;
    Qvtool *Qvtool1;

    int DiasPropiedad() const { return diasPropiedad_; }

    void Grabar();
    void Salir();
    bool ValidaDatos(int codigo, bool todos);
    void CopiaDiasAnoAnterior();
    void CalculoArrendatarios();
    void EligeReferenciaPrincipal();
    void HabilitaArrendatarios();
    int TotalDias() const;
    // The help document the link opens in this edition.
    static QString RutaAyuda();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void construye();
    void carga();
    void CargaDatos();
    void ConfiguraEntidad();
    void GrabaDatos();
    bool validaNif(txtLetras *caja, QvCheck *marca);

    int diasPropiedad_ = 0;
    bool cargada_ = false;
    ListaImagenes *ImgsBloqueo = nullptr;
};
