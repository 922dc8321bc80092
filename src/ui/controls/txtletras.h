#pragma once
// The family's text box.

#include "ui/controls/familia.h"

class txtLetras : public CajaFamilia {
    Q_OBJECT
public:
    explicit txtLetras(QWidget *parent = nullptr);

    QString ValorDefecto() const { return Familia::propiedad(this, "ValorDefecto"); }
    void setValorDefecto(const QString &s) { setProperty("ValorDefecto", s); }
    int MaxLength() const { return maxLength(); }
    void setMaxLength(int n) { QLineEdit::setMaxLength(n > 0 ? n : 32767); }
    bool SoloDigitos() const { return soloDigitos_; }
    void setSoloDigitos(bool b) { soloDigitos_ = b; }
    // Look-up button beside the text (event Lupa).
    void setLupa(bool visible) { ponLupa(visible); }

protected:
    bool aceptaCaracter(QChar c) const override;

private:
    bool soloDigitos_ = false;
};

// Second family: same behaviour, told apart by the binding routines.
class txtLetras2 : public txtLetras {
    Q_OBJECT
public:
    using txtLetras::txtLetras;
};
