#pragma once
// The editor of one income-tax instalment return (Frm130, Frm131): one company,
// quarter and, for an income-attribution entity, one co-owner. The window keeps
// the toolbar, the header, the lock and the moves; the model's window lays out
// its boxes and hands the record its controls by name (ControlesEditor).

#include "models/comun/estado_declaracion.h"
#include "models/comun/pago_fraccionado.h"
#include "models/comun/tabla_campos.h"
#include "models/comun/win/controles_cajas.h"

#include <QMap>
#include <functional>
#include <QString>
#include <QVariant>
#include <QWidget>

class ListaImagenes;
class QFrame;
class QGridLayout;
class QLabel;
class QvBoton;
class Qvtool;
class txtLetras;
class txtNum;

class FrmPagoFrac : public QWidget, public ControlesCajas {
    Q_OBJECT
public:
    explicit FrmPagoFrac(const QString &modelo, QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    long Emp = 0;
    int Tri = 1;
    QString DniComu;
    int NdirComu = 0;

    bool Modificado = false;
    bool PuedeModificar = true;
    QString NifEmpresa;
    int NdirEmpresa = 0;

    Qvtool *Qvtool1;
    txtLetras *Txtemp, *Txtper;
    QLabel *Lblnemp, *Lblestado, *ImgBloqueo, *LblBloqueo, *LblHist;
    QFrame *FraComu;
    txtLetras *TxtnomCom;
    QvBoton *Cmdperante, *Cmdpersig;
    ListaImagenes *ImgsBloqueo;

    const QString &modelo() const { return modelo_; }
    txtNum *Txtclave(int i) const { return cajas_.value(i); }
    txtLetras *txtEpi(int i) const { return epigrafes_.value(i); }
    int periodo() const;

    void Genera();
    void Borra();
    // Saves the boxes; false when the return is locked or the save failed.
    bool Grabar();
    // Asks before changed boxes are left (close, moves, generation); true when the window may go on.
    bool PuedeDejar();
    void ListaModelo(bool borrador);
    void Borrador();
    void Posiciona();
    void CambiaDeclarante(bool adelante);
    void CambiaPeriodo(bool adelante);
    void AlternaBloqueo();
    void VerHistorial();
    // A key typed into a box (the code may come back 0).
    virtual void TeclaCaja(int caja, int &tecla);
    // A key released in the window (F8, F9, Page Down, Esc).
    void TeclaVentana(int codigo);

    // ControlesEditor
    double numero(const QString &c) const override;
    void ponNumero(const QString &c, double v) override;
    QString texto(const QString &c) const override;
    void ponTexto(const QString &c, const QString &v) override;

protected:
    // What the model's window knows of its record.
    virtual PagoFraccionado &pago() const = 0;
    virtual void nuevoRegistro() = 0;
    virtual bool cargaRegistro(int per) = 0;   // true when stored
    virtual void pendiente(int per);           // the key of a pending return
    virtual void grabaRegistro() = 0;
    virtual void recupera(bool calculo) = 0;
    void cambiaBloqueo(const QString &estado) { pago().CambiarBloqueo(estado); }
    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia(int per);
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    void borraTotales(int per, const QString &nif);
    bool anadir() const { return pago().Anadir; }
    bool bloqueado() const { return pago().Bloqueado; }
    QString lista() const { return pago().List; }
    QString cifComu() const { return pago().CifComu; }
    QString ndirComu() const { return pago().NdirComu; }
    QString cif() const { return pago().Cif; }
    int per() const { return pago().Per; }
    virtual int ultimaCaja() const = 0;        // Enter here saves
    virtual QWidget *primeraCaja() const;      // the focus after an action
    // The boxes: the model's window builds them with nuevaCaja / nuevoEpigrafe.
    virtual void construyeCajas(QGridLayout *g) = 0;

    txtNum *nuevaCaja(int i, QWidget *padre, int ancho = 120);
    txtLetras *nuevoEpigrafe(int i, QWidget *padre);
    static QLabel *rotulo(const QString &texto, QWidget *padre, bool negrita = false);
    void construye();
    void MuestraEmpresa();
    void CargaPeriodo(int per);
    void LimpiaCasillas();
    void HabilitaBotones(bool guardado);
    QString NombreComunero() const;
    void foco();

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

    QString modelo_;
    QMap<int, txtNum *> cajas_;
    QMap<int, txtLetras *> epigrafes_;
    bool primeraVez_ = true;
};

// Shows a model's editor at the return the opener names (Emp, Tri, DniComu, NdirComu).
QVariant AbreEditorPago(FrmPagoFrac *w, const QVariantMap &p);
