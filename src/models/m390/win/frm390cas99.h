#pragma once
// "Desglose cálculo de la casilla 99": box 99 of the 390 as the sum of boxes 01,
// 03 and 05 of page 2 and the two adjustments kept with the return (applicable
// modifications of bases, other modifications). "Grabar" marks the breakdown as
// confirmed, writes it and box 99 into the editor's record and box, and stores
// the record's row as it stands; closing without saving leaves the record as it was.

#include <QDialog>

class Cls390;
class ControlesEditor;
class ListaImagenes;
class QLabel;
class QvBoton;
class Qvtool;
class txtNum;

class Frm390Cas99 : public QDialog {
    Q_OBJECT
public:
    explicit Frm390Cas99(QWidget *parent = nullptr);

    Cls390 *CL390 = nullptr;
    ControlesEditor *Editor = nullptr;   // the editor whose box 99 shows the new amount

    txtNum *Txtclave[7] = {};   // 1 to 6
    QvBoton *CmdTotal = nullptr;
    Qvtool *Qvtool1 = nullptr;
    QLabel *LblBloqueo = nullptr, *ImgBloqueo = nullptr;

    void Suma();
    void Total();
    void Graba();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    bool bloqueado() const;
    bool cargada_ = false;
    ListaImagenes *imgs_ = nullptr;
};
