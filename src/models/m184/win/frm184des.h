#pragma once
// One expense group of an activity line broken down into its items: personnel,
// purchases of goods and services, taxes and financial expenses, or other
// deductible expenses. The group total follows the typing; accepting writes the
// items and the total into the line's record, cancelling leaves it as it was.

#include <QDialog>
#include <QString>

class Cls184;
class ListaImagenes;
class QLabel;
class QvBoton;
class QvCheck2;
class txtNum;

class frm184Des : public QDialog {
    Q_OBJECT
public:
    explicit frm184Des(QWidget *parent = nullptr);
    ~frm184Des() override;

    QString Tipo;            // "1" personnel, "2" purchases, "3" taxes, "4" other expenses
    bool Bloqueado = false;
    bool Activar = false;
    Cls184 *Cl184 = nullptr;

    QWidget *Pic1, *Pic2, *Pic3, *Pic4;
    QLabel *Label3;
    txtNum *txtGtosPer1, *txtGtosPer2, *txtGtosPer3;
    txtNum *txtAdq1, *txtAdq2, *txtAdq3, *txtAdq4, *txtAdq5, *txtAdq6;
    txtNum *txtTrib1, *txtTrib2;
    txtNum *txtOtr1, *txtOtr2, *txtOtr3, *txtOtr4, *txtOtr5;
    QvCheck2 *ChkCrCobPa;
    QLabel *lblGtosPer, *lblAdq, *lblTributos, *lblOtr;
    QvBoton *CmdGra, *CmdSal;
    QLabel *ImgSal, *ImgBloqueo, *LblBloqueo;

    void CargaDesglose();
    // Cancelar false copies the shown group into the record; both hide the window.
    void Salir(bool Cancelar);
    void SumaGastosPersonal();
    void SumaAdquisiciones();
    void SumaTributos();
    void SumaOtrosGastos();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    void coloca();
    QWidget *panel(const QString &nombre, const QList<QPair<QString, txtNum *>> &items, QLabel *total);

    bool cargada_ = false;
    ListaImagenes *ImgsBloqueo = nullptr;
};
