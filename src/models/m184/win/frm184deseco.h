#pragma once
// "Rendimientos de actividades económicas": the income and expense items of an
// activity line, its cash-criterion choice and the totals, net yield and 5 % the
// line's record computes. Enter in an item recalculates; accepting recalculates
// and reports Cancelar false, cancelling reports true and the opener discards
// the record.

#include "models/m184/win/frm184desbase.h"

class Cls184;
class QvCheck2;
class txtNum;
class txtNum2;

class frm184DesEco : public frm184DesBase {
    Q_OBJECT
public:
    explicit frm184DesEco(QWidget *parent = nullptr);
    ~frm184DesEco() override;

    QString CifE;
    QString Tipo;
    QString SubClave, Pais, Regimen, TipoAct, Epigrafe;
    Cls184 *Cl184 = nullptr;
    bool Cancelar = true;

    QLabel *lblSubClave, *lblPais, *lblRegimen, *lblTipoActividad, *lblEpigrafe;
    // Income.
    txtNum2 *txtIngresosC, *txtIng1, *txtIng2, *txtIng3, *txtIng4;
    // Expenses.
    txtNum2 *txtGtosDeducibles, *txtAdq1, *txtAdq2, *txtGtosPer, *txtGtosPer1, *txtGtosPer2, *txtGtosPer3;
    txtNum2 *txtAdq3, *txtAdq4, *txtAdq5, *txtAdq6, *txtOtrGtos, *txtOtr1, *txtOtr2, *txtOtr3;
    txtNum2 *txtTrib1, *txtTrib2, *txtTrib3, *txtTrib4;
    // Yield.
    txtNum2 *txtRdtoNeto, *txtGtosDifJus;
    QvCheck2 *chkCobros;

    // The texts of the header's codes; empty for a code outside the lists.
    static QString TextoSubClave(const QString &codigo);
    static QString TextoRegimen(const QString &codigo);
    static QString TextoTipoActividad(const QString &codigo);

    void MuestraDatosActividad();
    void MuestraDatos();
    void RecuperaDatos();
    void Recalcula();
    void Salir(bool cancelar) override;

protected:
    void carga() override;

private:
    void construye();
    // Each box with the record's amount it shows and takes.
    QList<QPair<txtNum2 *, double Cls184::*>> cajas() const;
};
