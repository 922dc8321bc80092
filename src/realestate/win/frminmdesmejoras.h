#pragma once
// "Mejoras del año actual.": up to three improvements of a property in the fiscal
// year for one owner, each by the fixed-asset account it was booked under (of the
// property's improvement mask, used by no other row, property or as the
// property's own account), with its supplier's NIF from the journal, and its
// date, amount and days from the fixed-asset register; plus a rest typed by
// hand. Kept in the owner's row with their total, handed back as TotalImporte.

#include <QDialog>
#include <QString>

class QToolButton;
class QvBoton;
class txtFec;
class txtLetras;
class txtNum;

class frmInmDesMejoras : public QDialog {
    Q_OBJECT
public:
    explicit frmInmDesMejoras(QWidget *parent = nullptr);
    ~frmInmDesMejoras() override;

    QString Referencia;
    QString NifComu;
    int CodEmp = 0;
    QString ValoresMascara7;
    QString ValorPrin;
    double TotalImporte = 0;
    QString Tag;

    txtLetras *txtCta(int i) const;   // 0 to 2
    txtLetras *txtNif(int i) const;
    txtFec *txtFec_(int i) const;
    txtNum *txtImp(int i) const;
    txtNum *txtDias(int i) const;
    txtLetras *txtDescr(int i) const;
    QToolButton *cmbBorrar(int i) const;   // shown by the 2020 edition
    txtNum *txtImpResto, *txtDiasResto;
    txtLetras *txtndir;
    QvBoton *cmdAceptar, *cmdSalir;

    QString CuentasOtrasRef() const { return cuentasOtrasRef_; }

    void Aceptar();
    void Salir();
    bool ValidaDatos(int campo, int fila);
    void CargaDatosCuenta(const QString &cuenta, int fila);
    void HabilitaMejoras();
    // The delete icon of a row: it and the rows below emptied (2020 edition).
    void Borrar(int fila);
    double TotalMejoras() const;
    // The pick list's statement of the row: the year's improvement assets of the
    // mask accounts nothing else uses.
    QString SqlCuentasMejora(int fila, QVariantList &valores) const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void reject() override;

private:
    void construye();
    void carga();
    QString EligeCuentaMejora(int fila);
    void GrabaDatos();

    QString cuentasOtrasRef_;
    bool cargada_ = false;
};
