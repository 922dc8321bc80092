#pragma once
// "Dirección de envio del certificado por correo postal": the nine fields of the
// postal address a withholding certificate is sent to, edited in memory on a
// perceptor record. "Aceptar" (or Page Down) writes the boxes into the record;
// "Cancelar" (or Esc) leaves it as it was. Nothing is checked or saved here: the
// caller stores the record. Other editors that keep such an address (180, 193)
// fill a Cls190 with it, call Edita and read the nine fields back.

#include "models/m190/win/frm190auxiliar.h"

#include <functional>

class txtLetras;

class Frm190Aux3 : public Frm190Auxiliar {
    Q_OBJECT
public:
    explicit Frm190Aux3(QWidget *parent = nullptr);

    // Boxes 14 (Sig) to 22 (Teléfono); null outside that range.
    txtLetras *Txttex(int i) const;

    void Acepta() override;

    // Shows the dialog modally over the record (through muestra when given, else the
    // shared modal opening); true when the user accepted.
    static bool Edita(Cls190 &r, QWidget *padre = nullptr, const std::function<void(QDialog *)> &muestra = {});

protected:
    void carga() override;
    QWidget *primera() const override;

private:
    txtLetras *cajas_[9] = {};
};
