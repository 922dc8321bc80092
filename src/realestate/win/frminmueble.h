#pragma once
// "Inmuebles": the register of properties by cadastral reference. Shows and
// edits a property's record (RefCat) and, opened for an owner, the owner's
// ownership and usufruct percentages of the fiscal year (RefCatDatEco); lists
// every owner of the year, from which the economic data of an owner and the
// shares of an entity's members are opened; cleans duplicated records up.
//
// Callers (the 184 real-estate breakdown, the 180 editor) set the public
// members, open it with AbreInmueble or Ventanas::Abre(w, true) and read Tag:
// the reference after a save, empty after leaving.

#include <QDate>
#include <QDialog>
#include <QString>

class EnlaceInmueble;
class GridDatos;
class ListaImagenes;
class QComboBox;
class QLabel;
class Qvtool;
class txtLetras;
class txtNum2;
namespace ComGrid {
class ControlDatos;
}

class frmInmueble : public QDialog {
    Q_OBJECT
public:
    explicit frmInmueble(QWidget *parent = nullptr);
    ~frmInmueble() override;

    // Set by the caller before the window is shown.
    QString RefCat;
    bool General = false;       // address data only; unknown references refused
    QString NifTit;             // owner whose percentages are shown and saved
    QString NomTit;
    QString NifEmpresa;
    int CodEmp = 0;
    bool DesdeEmpresa = false;  // the caller names the owner itself
    bool Gastos = false;
    bool Bloquear = false;
    bool PidePorcen = false;
    QDate FecApte;              // transfers up to this date are deducted

    // The result: the reference after a save, empty after the exit.
    QString Tag;

    // Controls.
    txtLetras *Txttex(int indice) const;   // 7 (Ref) to 23 (CPos)
    QComboBox *CmbNat, *Cmbsitua;
    txtNum2 *txtPorcen, *txtPorUsufructo;
    GridDatos *Grid;
    ComGrid::ControlDatos *Dat;
    EnlaceInmueble *lblDatEco;
    QLabel *LblArren, *lbllis, *qvAyu;
    Qvtool *Qvtool1;

    // Actions, as the toolbar, the keys and the links run them.
    void Grabar();
    void Salir();
    void DepuraReferencias();
    void ImportarInmuebles();
    void DatosEconomicosEnlace();
    void AbreDatosEconomicos();
    void AbreComuneros();

    bool ValidaInmueble(int indice, bool todos);
    void CargaInmueble(const QString &referencia);
    void NuevoInmueble();
    bool NuevaReferencia() const { return nuevo_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    void carga();
    void CargaTitulares(const QString &referencia);
    void AplicaSituacion();
    void GrabaInmueble();
    void HabilitaBotones();
    void botonPulsado(int evento);
    void teclaCaja(int indice, int &tecla);
    QString referencia() const;

    bool nuevo_ = false;
    bool aceptada_ = false;
    bool cargada_ = false;
    bool primeraActivacion_ = false;
    ListaImagenes *ImgsBloqueo = nullptr;
};

// The import notice: how last year's properties are imported in the sibling program.
class frmImpInmo : public QDialog {
    Q_OBJECT
public:
    explicit frmImpInmo(QWidget *parent = nullptr);
};

namespace VentanasInmuebles {

// What a caller of the property register passes.
struct PeticionInmueble {
    QString RefCat;
    bool General = false;
    QString NifTit;
    QString NomTit;
    QString NifEmpresa;
    int CodEmp = 0;
    bool DesdeEmpresa = false;
    bool Gastos = false;
    bool Bloquear = false;
    bool PidePorcen = false;
    QDate FecApte;
};
// Opens frmInmueble modally for the request; its Tag (the reference saved, or
// empty). Refused with the program's message where the edition does not offer it.
QString AbreInmueble(const PeticionInmueble &p);

}
