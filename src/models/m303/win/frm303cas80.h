#pragma once
// "Desglose cálculo de la casilla 80": how box 80 of the year's last return of a
// company exempt from the annual summary is made up: the year's bases of boxes
// 01, 04 and 07 (the last period's from the editor's record), the base
// modifications (the year's box-14 totals at the button) and other
// modifications. "Grabar" writes the breakdown and box 80 into the editor's
// record and its box; the editor then saves the return with its checks.

#include <QDialog>

class Cls303;
class ListaImagenes;
class QLabel;
class QvBoton;
class Qvtool;
class txtNum;

class Frm303Cas80 : public QDialog {
    Q_OBJECT
public:
    explicit Frm303Cas80(QWidget *parent = nullptr);

    Cls303 *CL303 = nullptr;
    bool SoloLectura = false;

    txtNum *Txtclave[7] = {};   // 1 to 6
    QvBoton *CmdTotal = nullptr;
    Qvtool *Qvtool1 = nullptr;
    QLabel *LblBloqueo = nullptr, *ImgBloqueo = nullptr, *ImgAyu = nullptr;
    bool grabada() const { return grabada_; }

    void SumaCasilla80();
    void TotalCasillas14();
    void GrabaCasilla80();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void CargaCasilla80();
    bool bloqueado() const;
    bool cargada_ = false;
    bool grabada_ = false;
    ListaImagenes *imgs_ = nullptr;
};
