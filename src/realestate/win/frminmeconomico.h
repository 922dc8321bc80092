#pragma once
// "Datos económicos del inmueble": the owners of a property in the fiscal year
// and, for the owner chosen, that owner's yearly row of RefCatDatEco: shares,
// acquisition, values, cadastral values, revision, transfer, amortisation, use
// and epigraph, titularity, value used, wealth values and imputed income. From
// it the uses, the improvements of the year, the members' shares and the
// cadastre's pages are opened. And "Sede catastro", the cadastre's pages.

#include <QDialog>
#include <QString>

class EnlaceInmueble;
class GridDatos;
class ListaImagenes;
class QCheckBox;
class QComboBox;
class QLabel;
class QvBoton;
class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;
class txtNum2;
namespace ComGrid {
class ControlDatos;
}

class frmInmEconomico : public QDialog {
    Q_OBJECT
public:
    explicit frmInmEconomico(QWidget *parent = nullptr);
    ~frmInmEconomico() override;

    // Set by the caller before the window is shown.
    QString Referencia;
    QString NifComu;
    int CodEmp = 0;
    bool Bloquear = false;
    QString NifEmpresa;

    // The data panel.
    QWidget *PicDat;
    txtNum2 *txtPorcentaje, *txtPorUsu, *txtPorTrans, *txtPorTransUsuf, *txtPorcenAmor, *txtPorVCatastralConst;
    txtFec *txtFAdq, *txtFTrans;
    QvCheck *chkOneroso, *chkLucrativa, *chkRevisado;
    txtLetras *txtCta, *txtAnoRevision, *txtEpigrafe, *txtNumRefCat;
    txtNum *txtVAdqTotal, *txtVAdqSuelo, *txtGtosAdq, *txtImpMejorasAnt, *txtImpMejorasAct, *txtVCatastral,
        *txtVCatastralSuelo, *txtVCatastralConst, *txtVPatrimonio, *txtVUsufructo, *txtRentaImputada;
    QvBoton *cmdVAdqTotal, *cmdGtosyTribu, *cmdImpMejoras, *CmdDes;
    QComboBox *cmbCriAmor, *cmbUso, *cmbTit, *cmbVUtilizado;
    EnlaceInmueble *lblUsos0, *lblUsos1, *lblDesgloseComuneros, *lblSedeCatastro, *lblAyuda;
    GridDatos *Grid;
    ComGrid::ControlDatos *Dat;
    Qvtool *Qvtool1;

    bool Editando() const { return editando_; }
    // The mask accounts of the row shown (line 75 for an accessory, else line 70).
    QString CuentasMascara() const { return accesorio_ ? mascara75_ : mascara70_; }
    bool Accesorio() const { return accesorio_; }

    // The user's actions.
    void Modificar();
    void Grabar();
    void Salir();
    void MejorasDelAno();
    void AbreUsos();
    void AbreComuneros();
    void AbreSedeCatastro();
    void Ayuda();
    void ValorAdquisicionTotal();
    void GastosYTributos();
    void MejorasAnteriores();

    // The field checks: code 0 to 10, or every one with todos.
    bool ValidaDatos(int codigo, bool todos);
    bool CompruebaPorcentajes();
    bool ValidaEpigrafe(QString &epigrafe, const QString &nifTitular, const QString &nifEmpresa);
    double CalculaRentaImputada(const QString &referencia, const QString &nif);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    void carga();
    void CargaPropietarios(const QString &referencia);
    void MuestraFila();
    void CargaDatos(const QString &referencia, const QString &nif);
    QString DameCuentasMascara(const QString &referencia, const QString &linea);
    void CambiaModo(const QString &modo);
    void GrabaDatos(const QString &referencia, const QString &nif);
    void EstadoBarra();
    void enterEnCampo(QWidget *w, int &tecla);
    void botonInversiones(const QString &sql, const QString &mensaje, txtNum *campo, bool conAno);
    QString nifActual() const;
    int filas() const;

    bool editando_ = false;
    bool cargada_ = false;
    bool cargandoFila_ = false;
    QString refPrin_;
    bool accesorio_ = false;
    QString mascara70_, mascara75_;
    ListaImagenes *ImgsBloqueo = nullptr;
};

class frmSedeCatastro : public QDialog {
    Q_OBJECT
public:
    explicit frmSedeCatastro(QWidget *parent = nullptr);

    // The three pages, in the order of the links.
    static QString Direccion(int enlace);
    EnlaceInmueble *lblSede(int i) const;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
};
