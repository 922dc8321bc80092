#pragma once
// What the breakdown windows of a total box share ("Desglose cálculo de la
// casilla 80" of the 303, "... 99" of the 390): the toolbar with save and close,
// the lock picture and label (a click says the lock is changed from the return
// itself), the heading, six amount lines (three taken from the return, two
// adjustments, the total of the five) and the button that fills the first
// adjustment. Page Down saves unless the return is locked, Esc leaves. The
// window of each model says where the lines come from and what saving does.

#include <QDialog>

class ListaImagenes;
class QHBoxLayout;
class QLabel;
class QvBoton;
class Qvtool;
class txtNum;

class FrmDesgloseCasilla : public QDialog {
    Q_OBJECT
public:
    txtNum *Txtclave[7] = {};   // 1 to 6
    QvBoton *CmdTotal = nullptr;
    Qvtool *Qvtool1 = nullptr;
    QLabel *LblBloqueo = nullptr, *ImgBloqueo = nullptr;

    // The total line: the sum of the five above it.
    void Suma();

    // The texts of a box: its number ("80"), the captions of lines 1 to 6, the
    // note under the adjustment and the button's caption and help.
    struct Textos {
        const char *casilla;
        const char *lineas[6];
        const char *nota;
        const char *boton;
        const char *ayudaBoton;
    };

protected:
    FrmDesgloseCasilla(const QString &nombre, const Textos &t, QWidget *parent);

    // Saving, the button's total and whether the return is locked: the model's.
    virtual void graba() = 0;
    virtual void total() = 0;
    virtual bool bloqueado() const = 0;

    // The heading's row, for a model that adds to it.
    QHBoxLayout *Arriba = nullptr;

    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    ListaImagenes *imgs_ = nullptr;
};
