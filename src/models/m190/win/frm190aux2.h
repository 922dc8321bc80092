#pragma once
// "Percepciones derivadas de incapacidad laboral (dinerarias/especie)": the money
// and in-kind perceptions derived from incapacity for work of a perceptor record,
// with their withholdings and payments on account, edited in memory. "Aceptar"
// (or Page Down) writes the five amounts and their two totals into the record;
// "Cancelar" (or Esc) leaves it as it was.

#include "models/m190/win/frm190auxiliar.h"

class QLabel;
class txtNum;

class Frm190Aux2 : public Frm190Auxiliar {
    Q_OBJECT
public:
    explicit Frm190Aux2(QWidget *parent = nullptr);

    txtNum *Txtnum(int i) const { return i >= 0 && i < 5 ? cajas_[i] : nullptr; }
    QLabel *lblTot1 = nullptr, *lblTot2 = nullptr, *lblTot3 = nullptr;

    void Totales();
    void Acepta() override;

protected:
    void carga() override;
    QWidget *primera() const override;

private:
    txtNum *cajas_[5] = {};
};
