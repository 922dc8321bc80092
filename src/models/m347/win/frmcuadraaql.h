#pragma once
// "Arrendamientos locales de negocios": the amount of each leased property of a
// party until the amounts imputed add up to the party's lease total (the window
// refuses to close while they differ), or, read-only, the business-lease
// properties the company declared in the previous year.

#include "data/recordset.h"
#include "models/m347/cuadraaql.h"

#include <QWidget>

class GridDatos;
class QFrame;
class QGroupBox;
class QLabel;
class QvMensa;
class Qvtool;
class txtLetras;
class txtNum;

class FrmCuadraAql : public QWidget {
    Q_OBJECT
public:
    explicit FrmCuadraAql(QWidget *parent = nullptr);

    // Set before the window is shown.
    QString Emp;
    QString codE;
    QString Cla;
    qint16 Cod347 = 0;
    double Total = 0;
    QString Declarado;
    bool Ver = false;

    QLabel *LblArren, *LblRela;
    txtNum *Txttot, *txtImpu, *TxtPen;
    GridDatos *G347Arr, *TDBGrid1;
    QGroupBox *FraVer;
    QFrame *FraDat;
    txtNum *TxtImporte;
    txtLetras *TxtRefa, *TxtDir;
    QvMensa *qvAyu;
    Qvtool *Qvtool1;

    // The toolbar's actions.
    void Modificar();
    void Borrar();
    void Imprimir();
    void Grabar();
    // False when the window stays open.
    bool Cerrar();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void CargaArrendamientos();
    void CalculaTotales();
    void habilita(bool editando);
    qint32 codigoActual() const;

    CuadraAql::Filtro filtro_;
    Recordset rs_;
    bool cargada_ = false;
    bool cerrando_ = false;
};
