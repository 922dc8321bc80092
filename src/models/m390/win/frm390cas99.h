#pragma once
// "Desglose cálculo de la casilla 99": box 99 of the 390 as the sum of boxes 01,
// 03 and 05 of page 2 and the two adjustments kept with the return (applicable
// modifications of bases, other modifications). "Grabar" marks the breakdown as
// confirmed, writes it and box 99 into the editor's record and box, and stores
// the record's row as it stands; closing without saving leaves the record as it was.

#include "models/comun/win/frm_desglose_casilla.h"

#include <functional>

class Cls390;
class ControlesEditor;

class Frm390Cas99 : public FrmDesgloseCasilla {
    Q_OBJECT
public:
    explicit Frm390Cas99(QWidget *parent = nullptr);

    Cls390 *CL390 = nullptr;
    ControlesEditor *Editor = nullptr;   // the editor whose box 99 shows the new amount
    // The editor's guard of a save (its copy of the stored return); none: the save runs as it is.
    std::function<bool(const std::function<void()> &)> Guarda;

    void Total();
    void Graba();

protected:
    void showEvent(QShowEvent *e) override;
    void graba() override { Graba(); }
    void total() override { Total(); }
    bool bloqueado() const override;

private:
    bool cargada_ = false;
};
