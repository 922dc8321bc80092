#pragma once
// "Relación de Modelos Presentados en papel": the returns listed on paper between
// two presentation dates with the account that pays them, optionally of one bank,
// previewed or printed.

#include "catalogue/relacion_papel.h"

#include <QDate>
#include <QWidget>

class QvCheck;
class Qvtool;
class txtFec;
class txtLetras;

class frmLRelModImp : public QWidget {
    Q_OBJECT
public:
    explicit frmLRelModImp(QWidget *parent = nullptr);

    // Loading: the default values and the presenter.
    void Inicia(const QDate &hoy = QDate::currentDate());
    void ValoresIniciales(const QDate &hoy = QDate::currentDate());
    void Listar(bool vistaPrevia);
    OpcionesPapel Opciones() const;

    txtLetras *txtBanco;
    txtFec *txtFPIni;
    txtFec *txtFPFin;
    QvCheck *Chkdes;
    QvCheck *Chkimp;
    QvCheck *ChkOrdEmp;
    Qvtool *Qvtool1;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
};
