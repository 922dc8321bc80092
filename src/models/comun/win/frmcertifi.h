#pragma once
// "Certificado de Retenciones. Modelo: ": the withholding certificates (CerRet)
// of one model of the current application and fiscal year, one row per
// perceptor and company. Opened from the main menu for every permitted company
// (Emp 0) or from a model editor for its company. Marks, deletion of the marked,
// the certificate run, the listing dialog and, for 190, one PDF per perceptor.
// Every action and menu mark keeps to the window's companies.

#include "data/modsql.h"

#include <QString>
#include <QWidget>

class GridDatos;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;
class Qvtool;
namespace ComGrid {
class ControlDatos;
}

class FrmCertifi : public QWidget {
    Q_OBJECT
public:
    explicit FrmCertifi(QWidget *parent = nullptr);
    ~FrmCertifi() override;

    QString Modelo;
    bool DesdeEmp = false;
    long Emp = 0;

    QLabel *Lbllis, *qvAyu;
    Qvtool *Qvtool1;
    QToolButton *ToolEsp;
    QMenu *MnuMarcado;
    QAction *mnuMarcarTodo, *mnuDesmarcarTodo, *mnuMarcarEmpresa, *mnuDesmarcarEmpresa, *mnuEliminar;
    QGroupBox *FraDatos;
    GridDatos *GMod;
    ComGrid::ControlDatos *DatMod;

    // Caption, the "Exportar" button of 190 and the first load, once the three
    // values are set.
    void Inicia();
    // (Re)loads the grid, keeping the filter texts typed.
    void Cargagrid();
    int filas() const;

    // The grid's actions, as the keys, menu and toolbar start them.
    void AlternaMarca();
    void Genera();
    void Imprime();
    void Exporta();

    // Registers the window under "FrmCertifi".
    static void Registra();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construye();
    void MarcarCertificados(long empresa, const QString &marca);
    void EliminarMarcados();
    // The window's company: set only when opened for one.
    long empresaVentana() const { return DesdeEmp && Emp > 0 ? Emp : 0; }
    // Certificates of the model, application, year (190: regime) the user may use.
    QString condicionModelo(ModSQL::Parametros &p) const;
    // The same restricted to the window's company when it has one.
    QString condicionVentana(ModSQL::Parametros &p) const;
    QString campoActual(const QString &campo) const;
};
