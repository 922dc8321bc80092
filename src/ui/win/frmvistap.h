#pragma once
// The query grid viewer: runs one statement (a SELECT or "EXEC name") on a
// connection, shows its rows with a format per column type, the sums of chosen
// columns in a footer row, a filter through the filter dialog, and prints the grid.
// The caller sets Ordat, Ncon, Titulo and ColSum, then shows it.

#include "data/modsql.h"
#include "data/recordset.h"
#include "ui/filtro_dialogo.h"

#include <QVariantMap>
#include <QWidget>

class GridDatos;
class QAction;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolBar;

class FrmVistaP : public QWidget {
    Q_OBJECT
public:
    explicit FrmVistaP(QWidget *parent = nullptr);

    QString Titulo;
    QString Ncon;
    QString Ordat;
    // The values bound to the "?" marks of Ordat, in order.
    ModSQL::Parametros Parametros;
    // The named values of an "EXEC name" statement.
    QVariantMap ParametrosProcedimiento;
    QString ColSum;
    QString Columnas;
    // The window that opened this one; "FRMLACUM" turns the accumulation mode on.
    QWidget *Anterior = nullptr;

    // Load: appearance, caption, mode, rows. Runs once, at the first show at the latest.
    void Carga();
    void CDatos(const QString &ncon, const QString &ordat);
    void FormatoGrid(GridDatos *grid, const Recordset &data);
    void SumaCol(const QString &colSum, GridDatos *grid, const Recordset &data);

    // Toolbar.
    void Filtro();
    void BorraFiltro();
    void Imprime();

    GridDatos *GVistaP;
    QTableWidget *pie;          // footer row of the sums
    QLabel *pctPres;
    QLineEdit *Tfiltro;
    QToolBar *Qvtool1;
    QAction *accFiltro, *accImprimir, *accBorraFiltro, *accSalir;
    bool modoAcumulado() const { return acumulado_; }
    bool columnaActivada(int col) const { return activadas_.value(col); }
    const Recordset &datos() const { return rs_; }

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void activacion();
    void ajustaPie();
    Recordset rs_;
    bool cargada_ = false;
    bool leido_ = false;
    bool acumulado_ = false;
    QVector<bool> activadas_;
    QList<FiltroDialogo::Fila> filtro_;
};
