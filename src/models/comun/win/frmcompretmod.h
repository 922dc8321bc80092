#pragma once
// "Comprobación de retenciones": the withholdings a company's records hold from
// 1 January to the end of a period against the sum of its stored returns, with
// their difference; computed once while the window loads, printed or previewed
// as a report and exported to a spreadsheet. One window for the 111 (nine rows
// of perceptions and withholdings, with totals: frmCompRet) and for the 115 and
// 123 (the base and the withholdings: frmCompRetMod).

#include "platform/hoja_calculo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class Qvtool;
class QToolBar;
class txtLetras;

struct DisenoComprobacion {
    QString nombre;                  // "frmCompRet", "frmCompRetMod"
    QString modelo;                  // "111", "115", "123"
    QString titulo;                  // the long title (115, 123)
    QStringList secciones, filas;    // per row: its section heading (empty: same) and title
    bool totales = false;
    QString plantilla;               // report template
    QString libro;                   // base name of the workbook
    QDate fin;                       // last day of the check
    // The records and the returns: lista[i][0..1], modelos[i][0..1].
    std::function<void(double (*lista)[2], double (*modelos)[2])> calcula;
    // The sheet of the export from what the window shows.
    std::function<HojaCalculo::Hoja(const class FrmCompRetMod &)> hoja;
};

class FrmCompRetMod : public QWidget {
    Q_OBJECT
public:
    explicit FrmCompRetMod(const DisenoComprobacion &d, QWidget *parent = nullptr);

    // Set by the caller before the window is shown.
    QString Emp;
    int Tri = 0;
    QString NomEmp;
    QString Modelo;
    QString Mensu;

    txtLetras *Txtemp;
    QLabel *Lblnemp, *LblPeriodo;
    Qvtool *Qvtool1;
    QToolBar *Tool;
    // Row i, column 0 perceptions (base), 1 withholdings.
    QLabel *lista(int i, int c) const { return lista_.at(i).at(c); }
    QLabel *modelos(int i, int c) const { return modelos_.at(i).at(c); }
    QLabel *diferencia(int i, int c) const { return dif_.at(i).at(c); }
    QLabel *totLista(int c) const { return totales_.value(0).value(c); }
    QLabel *totModelos(int c) const { return totales_.value(1).value(c); }
    QLabel *totDif(int c) const { return totales_.value(2).value(c); }
    int numFilas() const { return int(lista_.size()); }

    void Calcula();
    void Imprime(const QString &modo);
    // The workbook into the family folder, then opened; the path written (empty when none).
    QString ExportaExcel();
    HojaCalculo::Hoja Hoja() const;

    // Registers "frmCompRetMod" (115, 123) by name.
    static void Registra();
    static QString Formato(double v);
    static double Lee(const QLabel *l);

protected:
    void showEvent(QShowEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    DisenoComprobacion d_;
    QList<QList<QLabel *>> lista_, modelos_, dif_, totales_;
    bool primeraVez_ = true;
};
