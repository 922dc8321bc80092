#pragma once
// FrmRes110, one dialog with two modes: the model 111 summary (the sums of the
// key boxes per company for a company range, a period kind and a range of
// periods) and the listing of the returns pending generation for a quarter, a
// month or the year. Printed, previewed or shown in the query viewer.

#include "reports/resumen111.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QvCheck;
class Qvtool;
class txtLetras;

class FrmRes110 : public QWidget {
    Q_OBJECT
public:
    explicit FrmRes110(QWidget *parent = nullptr);

    long Emp = 0;
    bool Pend = false;
    bool Mensu = false;
    bool Anu = false;

    // The load step with the public values set.
    void Carga(const QDate &hoy = QDate::currentDate());
    void CambiaTipo(const QDate &hoy = QDate::currentDate());
    // The toolbar's runs: print (false, false), preview (true, false), screen (true, true).
    void Ejecuta(bool vistaPrevia, bool pantalla);
    void EjecutaResumen(bool vistaPrevia, bool pantalla);
    void ListaPendientes(bool vistaPrevia, bool pantalla);

    QComboBox *CmbTip;
    txtLetras *Txtdato[2] = {};
    txtLetras *txtTriini, *TxtTriFin;
    QLabel *Label1_2, *Label1_3;
    QvCheck *ChkModPag;
    QLabel *Lbllis;
    Qvtool *Qvtool1;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool leeRango(long &desde, long &hasta);
    bool cargada_ = false;
};
