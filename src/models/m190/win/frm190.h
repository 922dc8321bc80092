#pragma once
// "Modificación de las hojas interiores del modelo 190": one company's perceptor
// lines of the fiscal year, one perception key at a time, with a detail frame that
// adds and changes lines through Cls190, the company's lock and the company tools.

#include "models/comun/estado_declaracion.h"
#include "models/comun/win/lineas_editor.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class Cls190;
class ControlesEditor;
class GridDatos;
class QAction;
class QDialog;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;
namespace ComGrid {
class ControlDatos;
}
class ListaImagenes;
class QGroupBox;
class QLabel;
class QTreeWidget;
class QvBoton;
class Qvtool;
class txtLetras;
class txtNum;

class Frm190 : public QWidget {
    Q_OBJECT
public:
    explicit Frm190(QWidget *parent = nullptr);
    ~Frm190() override;

    long Emp = 0;
    double SegDep = 0;
    double PPensio = 0;

    // Window state.
    bool Anadir = false;
    // The user changed the detail of the line open for editing.
    bool LineaCambiada = false;
    bool Duplicar = false;
    QString Clave = QStringLiteral("A");
    QString Cif;
    int Ndir = 0;
    bool Bloqueado = false;
    QString TipoId;
    QString PF = QStringLiteral("S");

    Qvtool *Qvtool1, *Qvtool2;
    txtLetras *Txtemp, *TdesCla, *txtRev;
    QLabel *Lblnemp, *LblEje, *ImgBloqueo, *LblBloqueo, *qvAyu, *lblApe1, *lblApe2, *lblNom, *LblPrgFre;
    QvBoton *CmdDes, *CmdDatos, *CmdDir, *CmdSubCla, *CmdComHij;
    QTreeWidget *ListView1;
    GridDatos *G190;
    ComGrid::ControlDatos *Dat190;
    QGroupBox *Frame190;
    ListaImagenes *ImgsBloqueo;
    // The subkey panel: the list, the description area below it and its mark ("S"/"N").
    QGroupBox *FraSubCla;
    QTreeWidget *LstSubClave;
    QFrame *PicDescrip;
    QLabel *lblDes;
    // Summary and certificates; NIF checks; imports.
    QToolBar *QvToolAux, *ToolNif, *ToolImp;
    QAction *mnuResumen, *mnuCertificado, *mnuNifIndividual, *mnuNifTodos, *mnuAnoAnterior, *mnuAnoActual;
    // Pop-up menus of the grid.
    QMenu *mnuEmer, *mnuEstado;
    QAction *mnudupper, *mnuRevision;

    // How the window shows a modal dialog and a pop-up menu (tests drive them).
    std::function<void(QDialog *)> MuestraModal;
    std::function<void(QMenu *)> MuestraMenu;

    // Boxes of the detail frame by index; null for an index the frame lacks.
    txtLetras *Txttex(int i) const;
    txtNum *Txtnum(int i) const;
    int filas() const;

    static int IndiceClave(const QString &letra);
    // The accepted subkeys of a key ("" none; "*" the numbers 1 to 30 of key L).
    static QStringList Subclaves(const QString &letra);

    void SeleccionaClave(const QString &letra);
    void CargaPerceptores(bool refresca);
    void MuestraPerceptor(bool vacio);
    void PreparaDetalle(const QString &modo);
    bool ValidaDetalle(int campo, bool completo);
    void HabilitaDatosPersonales(bool abrir);
    void RotulosNif(const QString &nif);
    void CargaDatosDirectorio(const QString &nif);
    void GrabaPerceptor();
    void AccionGrabar();
    void BorraPerceptor();
    void Escape();
    // Asks before a line open with changes is left; true when the window may go on.
    bool PuedeDejar();
    void AlternaBloqueo();
    void CambiaEmpresa(bool adelante);
    void Genera();
    void Fichero();
    void Posicion();
    void Importa(bool anoAnterior);
    void Resumen();
    void Certificado();
    void CompruebaNifIndividual();
    void CompruebaNifsWeb();
    void PreguntasFrecuentes();

    // The subkey panel for the current key; a subkey chosen from it (Enter or double-click).
    void CargaSubclaves();
    void EligeSubclave();
    void SalSubclaves();
    // The grid's filter bar.
    void Filtro();
    void QuitaFiltro();
    // The grid's pop-up menu for the current row: duplicate for payroll, revision otherwise.
    void MenuGrid();
    void Duplica();
    void CambiaRevision();
    // The detail's dialogs.
    void DatosAuxiliares();
    void DireccionPostal();
    void Incapacidad();
    void AyudaHijos();
    void SubclavesPdf();

    // The size the return is laid out for; inside a smaller frame it scrolls.
    QSize sizeHint() const override { return QSize(1000, 700); }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The company's lines as this editor read them: a line's save and the lock change
    // are refused when another workstation changed them since.
    CopiaLeida copia_;
    void recargaLineas();
    void construye();
    void MuestraEmpresa();
    void CargaClaves();
    void EstadoBotones(bool activo);
    void abre(QWidget *w, bool abierto, bool limpia = false);
    void focoTrasSubclave();
    void abrePanelSubclaves();
    void estadoImportacion();
    void seleccionaCodigo(int codigo);
    QString condicion(int codigo, bool conClave, QList<QVariant> &p) const;
    int codigoActual() const;
    QString columnaActual(const QString &col) const;

    std::unique_ptr<ControlesEditor> controles_;
    LineasEditor::AccionesLineas lineas_;
    std::unique_ptr<Cls190> trabajo_;
    bool primeraVez_ = true;
    bool barraActiva_ = true;
    bool hayLineas_ = false;     // a line other than the marker, or one filed
    bool hayFichero_ = false;    // a line filed ("T")
    bool avisoClaves_ = false;
};
