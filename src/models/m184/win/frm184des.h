#pragma once
// One expense group of an activity line broken down into its items: personnel,
// purchases of goods and services, taxes and financial expenses, or other
// deductible expenses. The group total follows the typing; accepting writes the
// items and the total into the line's record, cancelling leaves it as it was.

#include "models/m184/win/frm184desbase.h"

class Cls184;
class QvCheck2;
class txtNum;

class frm184Des : public frm184DesBase {
    Q_OBJECT
public:
    explicit frm184Des(QWidget *parent = nullptr);
    ~frm184Des() override;

    QString Tipo;            // "1" personnel, "2" purchases, "3" taxes, "4" other expenses
    Cls184 *Cl184 = nullptr;

    QWidget *Pic1, *Pic2, *Pic3, *Pic4;
    txtNum *txtGtosPer1, *txtGtosPer2, *txtGtosPer3;
    txtNum *txtAdq1, *txtAdq2, *txtAdq3, *txtAdq4, *txtAdq5, *txtAdq6;
    txtNum *txtTrib1, *txtTrib2;
    txtNum *txtOtr1, *txtOtr2, *txtOtr3, *txtOtr4, *txtOtr5;
    QvCheck2 *ChkCrCobPa;
    QLabel *lblGtosPer, *lblAdq, *lblTributos, *lblOtr;

    void CargaDesglose();
    // Cancelar false copies the shown group into the record; both hide the window.
    void Salir(bool Cancelar) override;
    void SumaGastosPersonal();
    void SumaAdquisiciones();
    void SumaTributos();
    void SumaOtrosGastos();

protected:
    void carga() override;

private:
    void construye();
    void coloca();
    QWidget *panel(const QString &nombre, const QList<QPair<QString, txtNum *>> &items, QLabel *total);
};
