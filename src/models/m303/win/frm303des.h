#pragma once
// The breakdown windows of the 303 editor: the bases and quotas by rate that
// the record keeps behind a box of the return. Frm303Des shows one group of
// three rates (or the six rates of the agricultural compensations), Frm303Des1
// one of seven panels of blocks of rates. Both are laid out from tables of
// rows (the rate, the record's base and quota fields); they read the editor's
// record on opening, write it on "Aceptar" and never touch the database.

#include "models/m303/cls303.h"

#include <QDialog>
#include <QString>
#include <vector>

class ListaImagenes;
class QLabel;
class QvBoton;
class txtNum;

namespace Desglose303 {

// One rate: its caption, the record's base and quota, the boxes' names.
struct Tipo {
    const char *tipo;
    double Cls303::*base;
    double Cls303::*cuota;
    const char *cajaBase;
    const char *cajaCuota;
};
// A block of rates under an optional heading, at a column of the panel.
struct Bloque {
    const char *titulo;
    int columna;              // 0 left, 1 right, 2 and 3 further columns
    std::vector<Tipo> tipos;
    bool totales = false;     // the block shows the sum of its bases and of its quotas
    const char *totalBase = "";
    const char *totalCuota = "";
};
struct Panel {
    const char *titulo;
    std::vector<Bloque> bloques;
};

// The panels of Frm303Des ("1" to "11") and of Frm303Des1 ("1" to "7"); nullptr for any other.
const Panel *PanelDes(const QString &tipo);
const Panel *PanelDes1(const QString &tipo);

}

class VentanaDesglose303 : public QDialog {
    Q_OBJECT
public:
    // Set by the editor before the window is shown.
    QString Tipo;
    Cls303 *CL303 = nullptr;
    QString Mod340;
    bool SoloLectura = false;   // the return is locked or filed: nothing may be typed or accepted

    QLabel *Label3 = nullptr, *LblBloqueo = nullptr, *ImgBloqueo = nullptr;
    QvBoton *CmdGra = nullptr, *CmdSal = nullptr;
    bool aceptada() const { return aceptada_; }
    txtNum *caja(const QString &nombre) const;
    // The text of a total label.
    QString total(const QString &nombre) const;

    // "Aceptar" (writes the boxes into the record) and "Cancelar".
    void Cerrar(bool SinGrabar);

protected:
    VentanaDesglose303(const QString &nombre, const QString &titulo, QWidget *parent);
    virtual const Desglose303::Panel *panel() const = 0;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carga();
    void sumaTotales();
    bool guardaTecla(int &tecla);

    bool cargada_ = false;
    bool aceptada_ = false;
    bool puedeModificar_ = true;
    QWidget *cuerpo_ = nullptr;
    ListaImagenes *imgs_ = nullptr;
    std::vector<txtNum *> cajas_;
};

class Frm303Des : public VentanaDesglose303 {
    Q_OBJECT
public:
    explicit Frm303Des(QWidget *parent = nullptr);
protected:
    const Desglose303::Panel *panel() const override { return Desglose303::PanelDes(Tipo); }
};

class Frm303Des1 : public VentanaDesglose303 {
    Q_OBJECT
public:
    explicit Frm303Des1(QWidget *parent = nullptr);
protected:
    const Desglose303::Panel *panel() const override { return Desglose303::PanelDes1(Tipo); }
};
