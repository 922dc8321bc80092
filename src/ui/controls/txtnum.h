#pragma once
// The family's numeric box: holds a double. While it has the focus it shows the
// plain number ("-1234,5"); otherwise the display form with thousands separators
// and the decimal digits ("-1.234,50"). Change is raised whenever the value
// changes, also when the program sets it.

#include "ui/controls/familia.h"

class txtNum : public CajaFamilia {
    Q_OBJECT
public:
    explicit txtNum(QWidget *parent = nullptr);

    double Valor() const { return valor_; }
    void setValor(double v);

    int Enteros() const { return enteros_; }
    void setEnteros(int n) { enteros_ = n; }
    int Decimales() const { return decimales_; }
    void setDecimales(int n);
    bool Negativos() const { return negativos_; }
    void setNegativos(bool b) { negativos_ = b; }
    // Upper limit of the absolute value; 0 means none.
    double Limite() const { return limite_; }
    void setLimite(double d) { limite_ = d; }
    void setLupa(bool visible) { ponLupa(visible); }

    // Display text of a number: decimal comma, optional thousands points.
    static QString Formatea(double v, int decimales, bool miles);
    // Number of a typed or displayed text (points as thousands, comma as decimal);
    // anything else reads as 0.
    static double Interpreta(const QString &texto);
    // Whether a typed text keeps to the box's digits, sign and limit.
    bool TextoValido(const QString &t) const;

protected:
    bool aceptaCaracter(QChar c) const override;
    QChar traduceCaracter(QChar c) const override;
    void textoCambiado() override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void muestra();
    void muestra(bool conFoco);
    double redondea(double v) const;

    double valor_ = 0;
    int enteros_ = 9;
    int decimales_ = 2;
    bool negativos_ = true;
    double limite_ = 0;
    bool ajustando_ = false;
};

class txtNum2 : public txtNum {
    Q_OBJECT
public:
    using txtNum::txtNum;
};
