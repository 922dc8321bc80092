#pragma once
// "Percepciones derivadas de incapacidad laboral (dinerarias/especie)": the money
// and in-kind perceptions derived from incapacity for work of a perceptor record,
// with their withholdings and payments on account, edited in memory. "Aceptar"
// (or Page Down) writes the five amounts and their two totals into the record;
// "Cancelar" (or Esc) leaves it as it was.

#include <QDialog>
#include <memory>

class Cls190;
class QLabel;
class QvBoton;
class txtNum;

class Frm190Aux2 : public QDialog {
    Q_OBJECT
public:
    explicit Frm190Aux2(QWidget *parent = nullptr);
    ~Frm190Aux2() override;

    Cls190 &Cl190Aux();
    void setCl190Aux(Cls190 *r);

    txtNum *Txtnum(int i) const { return i >= 0 && i < 5 ? cajas_[i] : nullptr; }
    QLabel *lblTot1 = nullptr, *lblTot2 = nullptr, *lblTot3 = nullptr;
    QvBoton *CmdAceptar = nullptr;
    QvBoton *CmdSalir = nullptr;

    void Totales();
    void Acepta();

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    bool tecla(const QKeyEvent *e);
    Cls190 *r_ = nullptr;
    std::unique_ptr<Cls190> propio_;
    txtNum *cajas_[5] = {};
};
