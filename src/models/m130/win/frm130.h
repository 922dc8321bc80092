#pragma once
// The 130 editor (Frm130) and its box breakdown (Frm130Des). The amounts of the
// 130 reach the record only through the breakdown: per company and quarter of the
// taxpayer, the year-to-date boxes summed from his stored returns.

#include "models/comun/win/frmpagofrac.h"
#include "data/recordset.h"
#include "models/m130/cls130.h"

#include <QDialog>
#include <memory>

class QTableWidget;

// The draft of one stored 130 (the draft window's Emp, Tri, Cif and CifComu): the
// file writer run in draft mode for that return, then the taxpayer's quarter
// summed box by box into the template "bor1302011". Nothing stored changes.
bool Borrador130(const QVariantMap &p);
// The draft's rows (Nif, NomEmp, Casilla, Concepto, Importe), one per box of the
// taxpayer's return loaded for the company, quarter, NIF and co-owner; false when
// the company has no such return.
bool FilasBorrador130(long emp, int tri, const QString &cif, const QString &comu, Recordset &filas);

class Frm130 : public FrmPagoFrac {
    Q_OBJECT
public:
    explicit Frm130(QWidget *parent = nullptr);
    Cls130 &registro() { return *reg_; }
    QLabel *imagen(int caja) const { return imagenes_.value(caja); }
    // Opens the breakdown of box 1, 2, 6, 8, 10 or 18 while saving is possible.
    void AbreDesglose(int caja);
    void TeclaCaja(int caja, int &tecla) override;

protected:
    void nuevoRegistro() override;
    bool cargaRegistro(int per) override;
    void pendiente(int per) override;
    void grabaRegistro() override { reg_->GrabarMod(true); }
    void recupera(bool c) override { reg_->RecuperaValores(c); }
    PagoFraccionado &pago() const override { return *reg_; }
    int ultimaCaja() const override { return 18; }
    // Its boxes come from the generation and the breakdowns; its draft is the draft window's.
    bool soloGenerada() const override { return true; }
    bool conBorrador() const override { return false; }
    bool porComunero() const override { return true; }
    void construyeCajas(QGridLayout *g) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::unique_ptr<Cls130> reg_;
    QMap<int, QLabel *> imagenes_;
};

class txtNum;
class txtLetras;
class QvBoton;

class Frm130Des : public QDialog {
    Q_OBJECT
public:
    Frm130Des(Frm130 *editor, int tipo, Cls130 *registro, bool modo);

    int Tipo;
    Cls130 *Cl130;
    bool Modo;
    bool Modificado = false;

    txtNum *TxtImp, *TxtTot;
    txtLetras *txtNJust;
    QLabel *Lblemp, *LblComu, *LblAptdo, *LblNJust, *LblPos;
    QTableWidget *Grid, *Pie;
    QvBoton *CmdGra1, *CmdSal1;

    void GrabaImporte();
    void Cancela();
    void reject() override;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CargaDesglose();
    void Totales();
    double &importe();
    double totalTrimestre() const;
    QString nif() const;
    Frm130 *editor_;
};
