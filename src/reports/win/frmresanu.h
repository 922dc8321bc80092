#pragma once
// "Resumen Modelo " + model: the annual summary of an informative statement
// (180, 190, 193, 347) for a company range, one key or all, by NIF or name;
// printed, previewed or shown in the query viewer with the model's totals.

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class Qvtool;
class txtLetras;

class FrmResAnu : public QWidget {
    Q_OBJECT
public:
    explicit FrmResAnu(QWidget *parent = nullptr);

    long Emp = 0;
    QString Modelo;

    txtLetras *TEmpIni, *TEmpFin;
    QComboBox *CmbCla, *CmbOrden;
    QLabel *Lbllis;
    Qvtool *Qvtool1;

    void Carga();
    void CargaClaves();
    // Print (false, false), preview (true, false), screen (true, true).
    void EjecutaResumen(bool vistaPrevia, bool pantalla);

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
