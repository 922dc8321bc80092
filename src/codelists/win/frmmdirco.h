#pragma once
// The addresses of one NIF in the shared address directory: choose one, ask for
// a new address number, make one the principal address, hide or show one again
// and, for the invoicing program, make one a customer's shipping address. The
// NIF must keep a principal address: the window cannot be left without one.

#include "codelists/clsdirconkex.h"

#include <QDialog>

class GridDatos;
class QAction;
class QLabel;
class QMenu;
class QvBoton;
class QvMensa;
class Qvtool;
class txtLetras;
class txtNum;
class Recordset;

class frmMDirCo : public QDialog, public PeticionDirecciones {
    Q_OBJECT
public:
    explicit frmMDirCo(QWidget *parent = nullptr);
    ~frmMDirCo() override;

    // Out: the chosen or new address number; empty when none was chosen.
    QString Tag;
    bool DirPrincipal = false;

    QLabel *Lblnom;
    QLabel *LblTitulo;
    Qvtool *Qvtool1;
    GridDatos *tdbDir;
    QvMensa *qvAyu;
    QWidget *Picdir;
    txtLetras *txtSig, *txtDom, *txtNum, *txtPis, *txtPue, *txtEsc, *txtCP, *txtPob, *txtPro, *txtTel, *txtFax,
        *txtCProv, *txtCMun, *Temail, *Tnif;
    class txtNum *tNDir;
    QvBoton *Cmdest;
    QMenu *mnudirecc;
    QAction *mnuDarBaja;
    QAction *mnuActivar;

    // Actions of the toolbar, the keys and the menu.
    void Seleccion();
    void Nueva();
    void Salir();
    void HacerPrincipal();
    void DarDeBaja();
    void Activar();
    void EstableceEnvio();
    // Prepares the pop-up menu for the current row; false when it does not open.
    bool PreparaMenu();

    int NDirPrincipal() const { return nDirPrincipal_; }
    bool PuedeCerrar() const { return puedeCerrar_; }
    const Recordset &lista() const;
    // Value of a column of the current row ("" without one).
    QString Actual(const QString &campo) const;

    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void CargaGrid();
    void MuestraDetalle();
    void filaCambiada();
    void CompruebaPrincipal();
    void cambiaBaja(bool baja);
    void termina();
    void ayuda();

    QString sql_;
    bool puedeCerrar_ = false;
    bool primeraVez_ = true;
    bool cambiado_ = false;
    bool cargada_ = false;
    bool hayBase_ = false;
    int nDirPrincipal_ = -1;
};

namespace VentanaDirecciones {
// Installs the window as the one core code opens (clsDirConKex).
void InstalaVentana();
ResultadoDirecciones MuestraVentana(const PeticionDirecciones &p);
}
