#pragma once
// "Desglose rendimientos capital inmobiliario": the breakdown of a 184 real-estate
// line (key C). The opener sets the public variables, points `Cl184` at the
// breakdown record (DesgloseInmueble) it edits, shows the window modally and reads
// `Cancelar`: False when the user accepted, so the record holds the figures.
// The reference is checked on Enter; every other Enter recomputes the yield with
// the pending amounts the record holds. A locked return, or a line not being
// edited, is shown read-only and its record is never written.

#include "models/m184/desglose184.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;
class QvBoton;
class txtLetras2;
class txtNum2;

class frm184DesInmob : public QDialog {
    Q_OBJECT
public:
    explicit frm184DesInmob(QWidget *parent = nullptr);
    ~frm184DesInmob() override;

    // Set by the opener before the window is shown.
    QString CifE;
    QString Tipo;
    long CodEmp = 0;
    bool Bloqueado = false;
    bool Activar = false;
    DesgloseInmueble *Cl184 = nullptr;

    // Result.
    bool Cancelar = true;

    txtLetras2 *txtRefCat;
    txtNum2 *txtDiasArrend, *txtIngComputables, *txtGtosDeducibles, *txtInteresesEjer;
    txtNum2 *txtImpPdteDed1, *txtImpApli1, *txtImpPdteSig1;
    txtNum2 *txtGtosRep, *txtImpPdteDed2, *txtImpApli2, *txtImpPdteSig2;
    txtNum2 *txtTributos, *txtSaldoDudosoCobro, *txtServPersonales, *txtPrimasSeg;
    txtNum2 *txtAmoInmCont, *txtAmoInmDed, *txtAmoMueCont, *txtAmoMueDed, *txtGtosDeduc, *txtRdtoNeto;
    QLabel *lblImpPendiente1, *lblImpEjerApli1, *lblImpEjerPdte1;
    QLabel *lblImpPendiente2, *lblImpEjerApli2, *lblImpEjerPdte2;
    QvBoton *cmdRefCat, *CmdGra, *CmdSal;
    QvBoton *CmdDes(int index) const { return index == 0 ? cmdDes0_ : cmdDes1_; }
    QLabel *Aviso, *ImgAyuARend, *ImgSal, *ImgBloqueo, *LblBloqueo;
    QTimer *Timer;

    void MuestraDatos();
    void RecuperaDatos();
    void Recalcula();
    void Salir(bool cancelar);
    void CompruebaDiasArrendado();
    bool ValidaReferencia();
    bool CompruebaReferencia(const QString &ref, const QString &nif);
    // The property register for the box's reference, then the pending amounts reloaded.
    void AbreRegistro();
    void AbrePendientes();
    // The box accepts typing: the return is not locked and the line is being edited.
    bool Editable() const { return Activar && !Bloqueado; }

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    void carga();
    void cambiaReferencia();
    void tecla(QWidget *caja, int &codigo);

    QvBoton *cmdDes0_ = nullptr, *cmdDes1_ = nullptr;
    bool cargada_ = false;
    bool primeraActivacion_ = false;
};
