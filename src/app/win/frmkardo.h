#pragma once
// The main window: the model tree, the grid of the stored returns of the
// selected model, the toolbar and lock button of the actions on a return, the
// menus, and the one-company mode of a launcher hand-over.

#include "app/win/atajos_principal.h"
#include "data/recordset.h"
#include "data/valor.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
struct ModeloFiscal;

class Frmkardo : public QWidget, public AtajosPrincipal {
    Q_OBJECT
public:
    explicit Frmkardo(QWidget *parent = nullptr);
    ~Frmkardo() override;

    static Frmkardo *Instancia();
    // Shows the main window in the frame (creating it the first time) and runs
    // its first activation.
    static Frmkardo *MuestraPrincipal();

    // Public members reached by the frame's toolbar, the editors and the drivers.
    void mnucerti_Click();
    void MnuLrelEmp_Click() override;
    void mnupend_Click() override;
    void mnupendmen_Click() override;
    void mnupres_Click() override;
    void mnuRelModImp_Click() override;
    void mnuSelImpre_Click() override;
    void Actualiza();

    // Tree and availability.
    void CargaArbol();
    void NodoClick(QTreeWidgetItem *nodo);
    bool CompruebaModelo();
    void HabilitaBoton(int indice, bool habilitado);
    QTreeWidgetItem *Nodo(const QString &clave) const;   // "m303"; nullptr when absent
    QTreeWidgetItem *PrimerModelo() const;               // the tree's first model the edition offers

    // Grid.
    void CargaGrid(int orden);
    void CabeceraClick(int columna);
    int Filas() const;
    int FilaActual() const;
    void PonFilaActual(int fila);
    // Field of the current row (Empty when there is none or the field is absent).
    Valor Campo(const QString &nombre) const;
    Valor CampoEn(int fila, const QString &nombre) const;
    // Whether the cell carries the model's cell button (the 390 amounts).
    bool BotonEnCelda(int fila, int columna) const;
    QString TextoCelda(int fila, int columna) const;

    // Actions on a return.
    void Genera();
    // True when an editor window was opened.
    bool AbreModelo();
    void BorraFila();
    void Bloquea();
    void MarcaListado();
    void Presenta(bool fichero);
    void CopiaElectronica();
    void Comprobacion();
    void VerErrores();
    void VerPdf();
    // The right-button menu prepared for the current row (nullptr when none applies).
    QMenu *PreparaEmergente();

    // Activation and leaving.
    void Activacion(bool otraVentanaAntes);
    void GeneraEmpresa();
    // Leaving the window (menu and toolbar); by Esc the program asks first.
    void Cierra() { Cierra(false); }
    void Cierra(bool porEsc);

    QString ModeloSel() const { return modeloSel_; }

    QMenuBar *Menus = nullptr;
    QToolBar *Tool1 = nullptr;
    QTreeWidget *Tree = nullptr;
    GridDatos *GMod = nullptr;
    // The grid's data control.
    ComGrid::ControlDatos *DatMod = nullptr;
    QPushButton *CmdBloquear = nullptr;
    QLabel *LblMod = nullptr;
    QLabel *Lblver = nullptr;
    QLabel *LblFiltro = nullptr;
    // Why the grid shows no returns when the database cannot give them.
    QLabel *LblAviso = nullptr;
    QFrame *PicImporte = nullptr;

    QAction *Boton(int indice) const { return botones_.value(indice); }
    QAction *Menu(const QString &nombre) const;

Q_SIGNALS:
    // The run ends (one-company mode): the frame closes.
    void finPrograma();

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The selected model's descriptor (nullptr with no model selected).
    const ModeloFiscal *descriptor() const;
    void construyeMenus();
    void construyeToolbar();
    void filaCambiada();
    void filtroCambiado();
    void aplicaDiseno();
    void muestraVacio();
    void muestraImportes();
    void terminaRun();
    void conectaActivacion();
    bool escPropio();
    QAction *accion(QMenu *m, const QString &texto, const QString &nombre, void (Frmkardo::*f)());

    QString modeloSel_;
    QTreeWidgetItem *nodoActual_ = nullptr;
    bool ascendente_ = false;
    bool descargada_ = false;
    bool activadaAntes_ = false;
    bool otraActiva_ = false;
    bool escPropio_ = false;
    // The rows the grid shows (a copy kept in step with it) and the query behind them.
    mutable Recordset rs_;
    bool hayConsulta_ = false;
    // Layout columns with no field in the model's query (shown empty).
    QStringList relleno_;
    QList<bool> visibles_;
    QList<int> anchos_;
    bool disenoPendiente_ = true;
    QList<QAction *> botones_;
    QList<QAction *> acciones_;
    QMenu *emergente_ = nullptr;
    QLabel *lblDevolucion_ = nullptr;
    QLabel *lblCompensar_ = nullptr;
};
