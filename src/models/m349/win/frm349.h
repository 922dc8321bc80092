#pragma once
// "Modelo 349": one company's recapitulative statement of intra-community
// operations for one period, one operation key at a time, its ordinary lines or
// its rectification lines, with the period's state, kind and lock; the detail
// panel under the grid adds and changes lines with their checks. The window
// holds no rule of its own: the stored lines and the checks are Lineas349's, the
// record Cls349's, the runs the drivers'.

#include "models/comun/estado_declaracion.h"
#include "models/m349/lineas349.h"

#include <QString>
#include <functional>
#include <QWidget>

class GridDatos;
class ListaImagenes;
class QFrame;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QvBoton;
class QvCheck;
class Qvtool;
class txtLetras;
class txtLetras2;
class txtNum2;

class Frm349 : public QWidget {
    Q_OBJECT
public:
    explicit Frm349(QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    long Emp = 0;
    int Tri = 0;
    QString Mensu;            // kind of the period shown ("T" at first, or the opener's)

    // Window state (shared by the browsing and the line editing).
    QString Clave = QStringLiteral("A");
    bool Anadir = false;
    bool Bloqueado = false;
    // The user changed the detail of the line open for editing.
    bool LineaCambiada = false;
    QString CamPer;
    QString Cif;
    int Ndir = 0;
    bool PermiteCambios = true;
    bool PrimeraVez = true;

    // --- Controls, as the window designer named them -----------------------------------------
    Qvtool *Qvtool1, *Qvtool2;
    txtLetras *Txtemp, *Txtper, *TdesCla;
    QLabel *Lblnemp, *LblT, *Lblestado, *LblTipdec, *LblAyuda;
    QvBoton *Cmdperante, *Cmdpersig, *CmdDes, *CmdCambio;
    QTreeWidget *ListView1;
    QvCheck *ChkRect, *ChkCambio;
    QFrame *FraNorm;
    GridDatos *Grid;
    QGroupBox *FraDat;
    txtLetras2 *TpaisN, *TnifN, *TnomN, *TejerR, *TperR, *TxtPaisS, *TxtNifS, *TxtNomS;
    txtNum2 *TbasN, *TbasAnt;
    QLabel *LblBasN, *LblBasAnt, *LblejerR, *LblperR, *LblSujeto, *LblPaisS, *LblNifS, *LblNomS;
    QLabel *ImgBloqueo, *LblBloqueo, *LblCamPer, *LblHist, *Lblfis, *Lbltext;
    QFrame *MarcoCamPer, *PicCambio;
    ListaImagenes *ImgsBloqueo;

    // The period and company shown.
    int periodo() const;
    // Lines in the grid.
    int filas() const;

    // --- What the user does (the toolbars, keys and clicks call these) ------------------------
    void Genera();
    void BorraDeclaracion();
    void Borradores();
    void Fichero();
    void Posiciona();
    void CambiaEmpresa(bool adelante);
    void CambiaPeriodo(bool adelante);
    void AccionAnadir();
    void AccionModificar();
    void BorraLineaActual();
    void GrabaLinea();
    void Escape();
    // Asks before a line open with changes is left; true when the window may go on.
    bool PuedeDejar();
    void SeleccionaClave(int item);
    void AlternaClaves();
    void AlternaBloqueo();
    void AbreCambioPeriodicidad();
    void AceptaCambioPeriodicidad();
    void VerHistorial();
    void InformacionPaises();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The period's lines as this editor read them: a line's save and the lock change
    // are refused when another workstation changed them since.
    CopiaLeida copia_;
    void leeCopia(int per);
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the period read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    void construye();
    void conectaCajas();
    void MuestraEmpresa();
    void CargaPeriodo(int per);
    void AplicaBloqueo(bool bloqueado);
    void CargaLineas(int per);
    void CargaClaves();
    void SeleccionaPrimeraClave();
    void MuestraLinea(bool vacia);
    void LimpiaLinea();
    void CambiaModo(const QString &modo);
    void HabilitaBotones(bool navegando);
    void HabilitaFormulario(bool habilita);
    void AjustaRectificacion();
    bool CompruebaLinea(int caja, bool todas);
    bool PreguntaListado(const QString &accion);
    void enterCaja(QObject *caja, int &tecla);
    Panel349 panel() const;
    void ponPanel(const Panel349 &p);
    Edicion349 edicion() const;
    QWidget *control(const QString &nombre) const;
    bool editando() const;

    bool barraNavegando_ = true;   // Qvtool1's state flag: F8 and F9 move between companies
};
