#pragma once
// "Relación de Modelos de la Empresa": the NRC request sheet of the self-assessment
// returns of a company range for one period, previewed or printed.

#include "catalogue/relacion_nrc.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QvCheck;
class Qvtool;
class txtLetras;

class FrmLModEmp : public QWidget {
    Q_OBJECT
public:
    explicit FrmLModEmp(QWidget *parent = nullptr);

    // Loading: the models of the application, the quarter due today, the range 1 to 9999.
    void Inicia(const QDate &hoy = QDate::currentDate());
    void CargaModelos();
    // The period list or the quarter box, by the model chosen.
    void CambiaModelo();
    void Listar(bool vistaPrevia);
    OpcionesNrc Opciones() const;

    QComboBox *CmbMod;
    QComboBox *cmbPer;
    txtLetras *txtTrimestre;
    txtLetras *txtEmpIni;
    txtLetras *txtEmpFin;
    QvCheck *Chkneg;
    Qvtool *Qvtool1;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
