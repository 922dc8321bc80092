#pragma once
// The family's date box: dd/mm/yyyy. The zero date (none, or any date of 1900
// or earlier) shows empty. "ddmmyyyy" and two-digit years are completed
// when the box loses the focus.

#include "ui/controls/familia.h"

#include <QDate>

class txtFec : public CajaFamilia {
    Q_OBJECT
public:
    explicit txtFec(QWidget *parent = nullptr);

    // The date typed; an invalid QDate when empty or not a date.
    QDate Fecha() const;
    void setFecha(const QDate &d);
    // Whether the box is empty or holds a real date.
    bool EsValida() const;

    static QDate Interpreta(const QString &texto);
    static bool EsFechaCero(const QDate &d);

protected:
    bool aceptaCaracter(QChar c) const override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void normaliza();
};

class txtFec2 : public txtFec {
    Q_OBJECT
public:
    using txtFec::txtFec;
};
