#pragma once
// "190 - Datos auxiliares a efectos de su inclusión en el certificado de
// retenciones": the employer's contributions to pension plans and to collective
// dependency insurance of the perceptor on display, read from and written to the
// editor's PPensio and SegDep. "&Aceptar" writes them; "&Salir" or Esc does not.

#include <QDialog>

class Frm190;
class QLabel;
class QvBoton;
class txtNum;

class Frm190Aux : public QDialog {
    Q_OBJECT
public:
    explicit Frm190Aux(Frm190 *editor, QWidget *parent = nullptr);

    QLabel *lblTit = nullptr;
    txtNum *TEmpPen = nullptr;
    txtNum *TEmpSeg = nullptr;
    QvBoton *Cmdaceptar = nullptr;
    QvBoton *CmdSalir = nullptr;

    void Acepta();

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Frm190 *editor_;
};
