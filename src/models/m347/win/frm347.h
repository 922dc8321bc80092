#pragma once
// "Modificación del modelo 347": one company's declared parties of the fiscal
// year, one key at a time, with the detail panel of the party under the cursor,
// the annex of business-premises leases of keys B and F, and the actions around
// the return (generate, AEAT file, lock, review mark, import, summary, letters,
// NIF checks, cash collections).

#include "data/modsql.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/win/lineas_editor.h"
#include "ui/filtro_grid.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Cls347;
class GridDatos;
class ListaImagenes;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;
class QTreeWidget;
class QvBoton;
class QvCheck;
class Qvtool;
class txtLetras;
class txtNum;

class Frm347 : public QWidget {
    Q_OBJECT
public:
    explicit Frm347(QWidget *parent = nullptr);
    ~Frm347() override;

    long Emp = 0;

    // Window state.
    QString ClaveActual = QStringLiteral("A");
    bool Anadiendo = false;
    // The user changed the detail of the line open for editing.
    bool LineaCambiada = false;
    QString CifEmpresa;
    int NdirEmpresa = 0;
    bool ModeloBloqueado = false;

    Qvtool *Qvtool1, *Qvtool2, *Qvtool3;
    QWidget *QvToolAux, *ToolCobEfec, *ToolNif;
    QToolButton *BotonResumen, *BotonCartas, *BotonImportar, *BotonCobEfec, *BotonNif;
    QAction *ImportarAnterior, *ImportarActual, *NifIndividual, *NifTodos;
    txtLetras *Txtemp, *TdesCla, *TxtMetEjer, *txtRev, *txtVersion;
    QLabel *Lblnemp, *LblEje, *ImgBloqueo, *LblBloqueo, *qvAyu, *Label5, *LblPrgFre;
    QLabel *lblApe1, *lblApe2, *lblNom;
    QvBoton *CmdDes;
    QTreeWidget *ListView1;
    GridDatos *G347, *G347Arr;
    QGroupBox *Frame347, *FrameAlq;
    QvCheck *ChkSeg, *ChkAlq, *ChkCaja, *ChkPasivo, *ChkDeposito;
    QMenu *mnuEstado;
    QAction *mnuRevision;
    ListaImagenes *ImgsBloqueo;

    // Boxes of the detail panel by index; null for an index it lacks.
    txtLetras *Txttex(int i) const;
    txtNum *Txtnum(int i) const;
    int filas() const;
    int filasArrendamientos() const;

    // The key's item of the list: 1 for "A" ... 7 for "G"; 0 for any other.
    static int IndiceClave(const QString &letra);
    static QString TextoClave(const QString &letra);

    // Whether the company declares quarters: the option for communities is on or
    // its NIF does not begin with "H".
    bool DeclaraTrimestres() const;

    void CargaClaves();
    void MuestraEmpresa();
    void SeleccionaClave(const QString &letra);
    void CargaDeclarados(bool refresca);
    void MuestraDeclarado();
    void CambiaModo(const QString &modo);
    void EstadoBotones(bool navegando);
    void EstadoImportar();
    void AplicaBloqueo();
    void ReglasMarcas();
    void HabilitaImportes();
    void SumaTrimestres();
    void TipoDeclarado();
    void BuscaDirectorio();
    bool ValidaDatos(int i, bool todos);
    void LimpiaImportes();
    // Fills the record from the panel.
    void RecuperaValores(Cls347 &r) const;
    bool Grabar();
    void AccionGrabar();
    void BorraDeclarado();
    void CambiaRevision();
    void CambiaBloqueo();
    void EmpresaContigua(bool adelante);
    void Posiciona();
    void Genera();
    void Fichero();
    void Escape();
    // Asks before a line open with changes is left; true when the window may go on.
    bool PuedeDejar();
    void HabilitaAnexo();
    void CargaArrendamientos(bool conMarcas);
    void VaciaArrendamientos();
    // The lease grid's captions, amount format, widths and hidden columns.
    void FormateaArrendamientos();
    void AnadeArrendamiento();
    void ModificaArrendamiento();
    void BorraArrendamiento();
    void FiltroDeclarados();
    void QuitaFiltroDeclarados();
    void FiltroArrendamientos();
    void QuitaFiltroArrendamientos();
    void Importa(bool anoActual);
    void ComprobarNifsWeb();
    void ComprobarNifIndividual();
    void PreguntasFrecuentesAeat();
    void PreguntasFrecuentes();

    // The party condition on mod347: company, year and application, the current
    // key when asked, the party code when not 0.
    QString CondicionDeclarado(bool conClave, int codigo, ModSQL::Parametros &p) const;
    // A column of the parties grid's current row.
    Valor columnaActual(const QString &col) const;
    Valor columnaArrendamiento(const QString &col) const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The company's lines as this editor read them: a line's save and the lock change
    // are refused when another workstation changed them since.
    CopiaLeida copia_;
    // The leases the checks of a party's save were told to delete: they go in its save.
    std::optional<ModSQL::Sentencia> arrendamientosABorrar_;
    // Runs graba under the return's guard; refused, says who and when and offers to read again.
    bool guardado(const std::function<void()> &graba);
    void construye();
    void construyePanel();
    void construyeAuxiliares();
    void situaEnCodigo(int codigo);
    bool hayArrendamientos() const;
    void abreArrendamiento(int linea);
    void recarga();
    // The name boxes of a person (surnames and name) or of an entity (one wide box).
    void rotulosDeclarado(bool persona);
    bool abreArrendamientos(const ComGrid::SentenciaGrid &s);

    ComGrid::ConsultaGrid consulta_;
    ComGrid::ConsultaGrid consultaArr_;
    LineasEditor::AccionesLineas lineas_;
    bool primeraVez_ = true;
};
