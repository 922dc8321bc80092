#pragma once
// "Establecer Filtro": up to five rows of field, comparison and value joined by
// "Y" or "O" over the fields of an open recordset. The caller sets Rst, shows it
// modally and reads Tag (the expression, "" when cancelled or nothing chosen),
// Cond (the readable condition) and Filas (the rows, to test the recordset's rows).

#include "data/recordset.h"
#include "ui/filtro_dialogo.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FrmCreaFiltro : public QDialog {
    Q_OBJECT
public:
    explicit FrmCreaFiltro(QWidget *parent = nullptr);

    const Recordset *Rst = nullptr;
    int FilaActual = 0;          // the recordset's current row
    QString Listado;             // "PERSONAL": value kinds from the kinds file
    QString Cond;
    QString Tag;
    QList<FiltroDialogo::Fila> Filas;

    static constexpr int kFilas = 5;
    QComboBox *cboCampo1[kFilas];
    QComboBox *cbotxtComp1[kFilas];
    QLineEdit *Txtvalor[kFilas];
    QLineEdit *Tnum[kFilas];
    QDateEdit *Tfec[kFilas];
    QComboBox *cboUnion1[kFilas - 1];
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
    QPushButton *cmdBorrar;

    // Value kind of a field of Rst.
    QString ClaseCampo(const QString &campo) const;

public Q_SLOTS:
    void Aceptar();
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void primeraActivacion();
    void eligeCampo(int fila);
    QWidget *valorVisible(int fila) const;
    bool activado_ = false;
    bool rellenando_ = false;
};
