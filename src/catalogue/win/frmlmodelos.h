#pragma once
// "Comprobación del estado de los modelos": the stored returns of one model for a
// company range and a period with their state, on screen in the query viewer or
// through the report; in summary mode ("Resumen 202") the 202 instalments of a
// payment period.

#include "catalogue/listado_estados.h"
#include "data/recordset.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QvCheck;
class Qvtool;
class txtLetras;

class FrmlModelos : public QWidget {
    Q_OBJECT
public:
    explicit FrmlModelos(QWidget *parent = nullptr);

    QString Modelo;
    bool Resumen = false;

    // Opening, once Modelo and Resumen are set.
    void Inicia(const QDate &hoy = QDate::currentDate());
    void CambiaModalidad(const QDate &hoy = QDate::currentDate());
    // Toolbar actions.
    void VistaDatos();
    void Imprime(bool vistaPrevia);
    // The choices as the listing takes them.
    OpcionesEstados Opciones() const;

    QLabel *Lbllis;
    QComboBox *CmbTip;
    QLabel *Lbltip300;
    QComboBox *CmbTip300;
    txtLetras *Txtdato[4] = {};
    QLabel *LblTri;
    QvCheck *ChkNeg;
    QvCheck *chkMov;
    Qvtool *Qvtool1;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Checks, builds and reads the rows; false after its message.
    bool prepara(OpcionesEstados &o, long &desde, long &hasta, Sentencia &s, Recordset &rs);
    const ModeloFiscal *modelo_ = nullptr;
};
