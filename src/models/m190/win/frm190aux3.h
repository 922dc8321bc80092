#pragma once
// "Dirección de envio del certificado por correo postal": the nine fields of the
// postal address a withholding certificate is sent to, edited in memory on a
// perceptor record. "Aceptar" (or Page Down) writes the boxes into the record;
// "Cancelar" (or Esc) leaves it as it was. Nothing is checked or saved here: the
// caller stores the record. Other editors that keep such an address (180, 193)
// fill a Cls190 with it, call Edita and read the nine fields back.

#include <QDialog>
#include <functional>
#include <memory>

class Cls190;
class QvBoton;
class txtLetras;

class Frm190Aux3 : public QDialog {
    Q_OBJECT
public:
    explicit Frm190Aux3(QWidget *parent = nullptr);
    ~Frm190Aux3() override;

    // The record the dialog works on; an empty one of its own when none was set.
    Cls190 &Cl190Aux();
    void setCl190Aux(Cls190 *r);

    // Boxes 14 (Sig) to 22 (Teléfono); null outside that range.
    txtLetras *Txttex(int i) const;
    QvBoton *CmdAceptar = nullptr;
    QvBoton *CmdSalir = nullptr;

    void Acepta();

    // Shows the dialog modally over the record (through muestra when given, else the
    // shared modal opening); true when the user accepted.
    static bool Edita(Cls190 &r, QWidget *padre = nullptr, const std::function<void(QDialog *)> &muestra = {});

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    bool tecla(const QKeyEvent *e);
    Cls190 *r_ = nullptr;
    std::unique_ptr<Cls190> propio_;
    txtLetras *cajas_[9] = {};
};
