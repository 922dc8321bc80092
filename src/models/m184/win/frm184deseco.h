#pragma once
// "Rendimientos de actividades económicas": the income and expense items of an
// activity line, its cash-criterion choice and the totals, net yield and 5 % the
// line's record computes. Enter in an item recalculates; accepting recalculates
// and reports Cancelar false, cancelling reports true and the opener discards
// the record.

#include <QDialog>
#include <QString>

class Cls184;
class ListaImagenes;
class QLabel;
class QvBoton;
class QvCheck2;
class txtNum;
class txtNum2;

class frm184DesEco : public QDialog {
    Q_OBJECT
public:
    explicit frm184DesEco(QWidget *parent = nullptr);
    ~frm184DesEco() override;

    QString CifE;
    QString Tipo;
    bool Bloqueado = false;
    bool Activar = false;
    QString SubClave, Pais, Regimen, TipoAct, Epigrafe;
    Cls184 *Cl184 = nullptr;
    bool Cancelar = true;

    QLabel *Label3, *lblSubClave, *lblPais, *lblRegimen, *lblTipoActividad, *lblEpigrafe;
    // Income.
    txtNum2 *txtIngresosC, *txtIng1, *txtIng2, *txtIng3, *txtIng4;
    // Expenses.
    txtNum2 *txtGtosDeducibles, *txtAdq1, *txtAdq2, *txtGtosPer, *txtGtosPer1, *txtGtosPer2, *txtGtosPer3;
    txtNum2 *txtAdq3, *txtAdq4, *txtAdq5, *txtAdq6, *txtOtrGtos, *txtOtr1, *txtOtr2, *txtOtr3;
    txtNum2 *txtTrib1, *txtTrib2, *txtTrib3, *txtTrib4;
    // Yield.
    txtNum2 *txtRdtoNeto, *txtGtosDifJus;
    QvCheck2 *chkCobros;
    QvBoton *CmdGra, *CmdSal;
    QLabel *ImgSal, *ImgBloqueo, *LblBloqueo;

    // The texts of the header's codes; empty for a code outside the lists.
    static QString TextoSubClave(const QString &codigo);
    static QString TextoRegimen(const QString &codigo);
    static QString TextoTipoActividad(const QString &codigo);

    void MuestraDatosActividad();
    void MuestraDatos();
    void RecuperaDatos();
    void Recalcula();
    void Salir(bool cancelar);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void reject() override;

private:
    void construye();
    // Each box with the record's amount it shows and takes.
    QList<QPair<txtNum2 *, double Cls184::*>> cajas() const;

    bool cargada_ = false;
    ListaImagenes *ImgsBloqueo = nullptr;
};
