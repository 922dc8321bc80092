#pragma once
// The editor of one income-tax instalment return (Frm130, Frm131): one company,
// quarter and, for an income-attribution entity, one co-owner. The window keeps
// the header and the moves on EditorDeclaracion's toolbar and lock; the model's
// window lays out its boxes and hands the record its controls by name (ControlesEditor).

#include "models/comun/estado_declaracion.h"
#include "models/comun/pago_fraccionado.h"
#include "models/comun/tabla_campos.h"
#include "models/comun/win/controles_cajas.h"
#include "models/comun/win/editor_declaracion.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;
class QvBoton;
class txtLetras;
class txtNum;

class FrmPagoFrac : public EditorDeclaracion, public ControlesCajas {
    Q_OBJECT
public:
    explicit FrmPagoFrac(const QString &modelo, QWidget *parent = nullptr);

    // Set by the opener before the window is shown, with Emp.
    int Tri = 1;
    QString DniComu;
    int NdirComu = 0;

    bool PuedeModificar = true;
    QString NifEmpresa;
    int NdirEmpresa = 0;

    txtLetras *Txtemp, *Txtper;
    QLabel *Lblnemp, *Lblestado;
    QFrame *FraComu;
    txtLetras *TxtnomCom;
    QvBoton *Cmdperante, *Cmdpersig;

    txtNum *Txtclave(int i) const { return cajas_.value(i); }
    txtLetras *txtEpi(int i) const { return epigrafes_.value(i); }
    int periodo() const override;

    void Borrador() override;
    void Posiciona() override;
    void CambiaDeclarante(bool adelante) override;
    void CambiaPeriodo(bool adelante);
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
    ClsDeclaracion &declaracion() const override { return pago(); }
    virtual void nuevoRegistro() = 0;
    virtual bool cargaRegistro(int per) = 0;   // true when stored
    virtual void pendiente(int per);           // the key of a pending return
    virtual void recupera(bool calculo) = 0;
    // The boxes come only from the generation (and the breakdowns): Grabar is off for
    // a pending return and for one listed or filed.
    virtual bool soloGenerada() const { return false; }
    // "Posicionarse" picks the co-owner of an income-attribution entity too.
    virtual bool porComunero() const { return false; }
    void borraTotales(int per, const QString &nif);
    QString lista() const { return pago().List; }
    QString cifComu() const { return pago().CifComu; }
    QString ndirComu() const { return pago().NdirComu; }
    QString cif() const { return pago().Cif; }
    int per() const { return pago().Per; }
    virtual int ultimaCaja() const = 0;        // Enter here saves
    QWidget *primeraCaja() const override;     // the focus after an action
    // The boxes: the model's window builds them with nuevaCaja / nuevoEpigrafe.
    virtual void construyeCajas(QGridLayout *g) = 0;

    txtNum *nuevaCaja(int i, QWidget *padre, int ancho = 120);
    txtLetras *nuevoEpigrafe(int i, QWidget *padre);
    static QLabel *rotulo(const QString &texto, QWidget *padre, bool negrita = false);
    void construye();
    void MuestraEmpresa() override;
    void CargaPeriodo(int per) override;
    void LimpiaCasillas();
    void HabilitaBotones(bool guardado) override;
    void trasGrabar() override;
    void antesDeBorrar(int per) override;
    void trasBorrar(int per) override;
    QString nombreEmpresa() const override;
    QString NombreComunero() const;

    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

    QMap<int, txtNum *> cajas_;
    QMap<int, txtLetras *> epigrafes_;
    // The taxpayers of the returns a deletion takes (the company's own and its co-owners').
    QStringList borrados_;
    bool primeraVez_ = true;
};

// Shows a model's editor at the return the opener names (Emp, Tri, DniComu, NdirComu).
QVariant AbreEditorPago(FrmPagoFrac *w, const QVariantMap &p);
