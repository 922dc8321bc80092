#pragma once
// The editor of one 202 return (company and payment period): the boxes of the
// three modalities in a scrolled panel that keeps the focused box in view, the
// options shown as the generation left them, the additional information; save,
// lock, delete, regenerate, the AEAT file, the consultation, the history and the
// moves between companies and periods. The rules are the record's (Cls202).

#include "models/comun/estado_declaracion.h"
#include "models/m202/cls202.h"

#include <QMap>
#include <QWidget>
#include <functional>
#include <memory>

class CajaFamilia;
class ListaImagenes;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QvBoton;
class QvCheck2;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;

class Frm202Nu : public QWidget {
    Q_OBJECT
public:
    explicit Frm202Nu(QWidget *parent = nullptr);
    ~Frm202Nu() override;

    long Emp = 0;
    int Tri = 1;

    bool PuedeModificar = true;
    bool Modificado = false;
    QString NifEmpresa;
    int DirEmpresa = 0;
    QString Modo202;

    Qvtool *Qvtool1;
    txtLetras *Txtemp, *Txtper;
    QLabel *Lblnemp, *Lblestado, *LblHist, *ImgBloqueo, *LblBloqueo, *Lblhasta, *LblResto, *Label10, *LblAnexo, *ImgAyu;
    QvBoton *Cmdperante, *Cmdpersig;
    ListaImagenes *ImgsBloqueo;
    QScrollArea *PicPrin;
    QWidget *PicDat, *FrmInfAd;
    txtFec *Txtfec;
    QLineEdit *txtCnae, *txtNRS;
    txtNum *TxtPor1, *TxtPor2, *TxtQuita1, *TxtQuita2;
    QvCheck2 *ChkLey11, *ChkLey49, *ChkCapital, *chkNav, *ChkVolSup, *ChkRed, *ChkVolOpe, *ChkOpcEnt, *ChkDatAd;
    QComboBox *CmbTipo, *CmbGra, *CmbOptOpc;

    // Txtclave(i), by the control index (not the box number); null when none.
    txtNum *Txtclave(int i) const { return cajas_.value(i); }
    txtNum *txtInfAd(int i) const { return infAd_.value(i); }
    Cls202 &registro() { return *reg_; }
    int periodo() const;

    void MuestraEmpresa();
    void CargaModelo(int per);
    // Saves the boxes; false when the return is locked, refused or the save failed.
    bool GuardaModelo();
    // Asks before changed boxes are left (close, moves, generation); true when the window may go on.
    bool PuedeDejar();
    bool CompruebaBaseCooperativa();
    void CambiaEmpresa(bool adelante);
    void CambiaPeriodo(bool adelante);
    void GeneraFichero(bool fichero);
    void Genera();
    void Borra();
    void Posiciona();
    void Consulta();
    void AlternaBloqueo();
    void VerHistorial();
    void AbreInstrucciones();
    void AbreAnexo();
    void Ayuda();
    // A key typed into Txtclave(i) (the code may come back 0).
    void TeclaCaja(int i, int &tecla);
    void TeclaCasilla(QWidget *caja, int &tecla);
    void TeclaVentana(int codigo);
    // The web address of a help link: the agency's site of the setting and the path.
    static QString DireccionInstrucciones();
    static QString DireccionAnexo();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    class Controles;
    void construye();
    QWidget *construyePanel();
    txtNum *caja(int i, bool soloLectura = false, bool negativos = false);
    // A change typed into the box marks the window changed (not while a return loads).
    void cuentaCambios(CajaFamilia *c);
    void PreparaCasillas();
    void HabilitaInfAdicional(bool si);
    void LimpiaCasillas();
    void BloqueaCalculadas();
    void RotulosTipoEntidad();
    void HabilitaCompensacion();
    void HabilitaBotones(bool existe);
    void habilita(std::initializer_list<int> cajas, bool si);

    std::unique_ptr<Cls202> reg_;
    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia(int per);
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    std::unique_ptr<Controles> controles_;
    QMap<int, txtNum *> cajas_;
    QMap<int, txtNum *> infAd_;
    bool primeraVez_ = true;
    bool avisado36_ = false;
    bool cargando_ = false;
};
