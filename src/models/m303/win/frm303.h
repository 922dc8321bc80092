#pragma once
// "Modificación del modelo 303": one company's VAT return 303 for one period,
// on five pages: the general regime, the simplified-regime activity lines, the
// additional information and result, the year-end information of a company
// exempt from the annual summary, and the year's prorrata and differentiated-
// activity lines. The window holds no rule of its own: the boxes are copied to
// and from its Cls303 record by their control names (the window is the
// record's ControlesEditor), the record computes them, the drivers generate,
// delete, list and file the return.
//
// A locked or filed return is shown read-only: no page, line, mark or detail
// window changes it. Entering a page, changing a mark or opening a detail
// window never stores the return; only the save action does, after its checks.
//
// One file per page and concern: frm303.cpp (the window, header, loading,
// navigation, lock and toolbar), frm303teclas.cpp (keys, clicks and page
// changes), frm303general.cpp (the general and result pages and their
// breakdowns), frm303actividades.cpp, frm303exonerados.cpp, frm303prorratas.cpp.

#include "models/comun/estado_declaracion.h"
#include "models/comun/tabla_campos.h"
#include "models/m303/cls303.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ListaImagenes;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTimer;
class QvBoton;
class QvCheck;
class QvMensa;
class Qvtool;
class txtFec;
class txtLetras;
class txtNum;
class CajaFamilia;

class Frm303 : public QWidget, public ControlesEditor {
    Q_OBJECT
public:
    explicit Frm303(QWidget *parent = nullptr);
    ~Frm303() override;

    // Set by the opener before the window is shown.
    long Emp = 0;
    int Tri = 0;
    QString Mensu303 = QStringLiteral("T");

    // How the window shows its modal detail windows (tests replace it).
    std::function<void(QDialog *)> MuestraModal;

    // --- State ----------------------------------------------------------------------------------
    Cls303 &registro() { return *r_; }
    bool Cambiado = false;
    bool PuedeModificar = true;
    bool GrabacionValida = true;
    QDate FinPeriodo;
    QString NifEmpresa;
    int NdirEmpresa = 0;
    QString Sii;
    QString DevMensual;
    bool AvisadoC01 = false, AvisadoBIva10 = false, AvisadoBIva21 = false, AvisadoC14 = false;
    // Neither a locked nor a filed return may be changed.
    bool SoloLectura() const;

    // --- Controls, as the window designer named them ----------------------------------------------
    Qvtool *Qvtool1 = nullptr, *Qvtool2 = nullptr, *Qvtool3 = nullptr;
    txtLetras *Txtemp = nullptr, *Lblnemp = nullptr, *Txtper = nullptr;
    QLabel *Lbldec = nullptr, *LblT = nullptr, *Lblestado = nullptr, *ImgBloqueo = nullptr, *LblBloqueo = nullptr;
    QLabel *LblError = nullptr, *LblHist = nullptr, *Lblfis = nullptr, *LblPrgFre = nullptr;
    QvBoton *Cmdperante = nullptr, *Cmdpersig = nullptr, *CmdComp = nullptr;
    QTabWidget *Ficha = nullptr;
    QComboBox *CmbConcursal = nullptr, *CmbTributacion = nullptr, *CmbEact = nullptr;
    txtFec *txtFecCon = nullptr;
    QvCheck *ChkAct = nullptr, *ChkTemp = nullptr;
    QLabel *LblNumAcAg = nullptr, *LblNumAcRS = nullptr;
    QvBoton *CmdSigAg = nullptr, *CmdAntAg = nullptr, *CmdSigRS = nullptr, *CmdAntRS = nullptr;
    QvBoton *cmdBorrAct1 = nullptr, *cmdBorrAct2 = nullptr;
    QLabel *ImgC80 = nullptr, *ImgAyu2 = nullptr, *Aviso = nullptr, *LblAaet = nullptr, *LblNov = nullptr;
    QTimer *TimerAvi = nullptr;
    QTableWidget *Gprorra = nullptr, *Grid = nullptr;
    QGroupBox *fraDatPro = nullptr, *FrmDat = nullptr;
    QvMensa *qvAyu = nullptr;
    txtLetras *TDes = nullptr;
    bool NuevaLinea = false;

    // A box or control of the window by its name ("TxtCla1", "Txtp1(9)", "Txtnum(17)").
    txtNum *num(const QString &nombre) const;
    txtLetras *letras(const QString &nombre) const;
    QWidget *control(const QString &nombre) const;
    int periodo() const;

    // --- Window operations ----------------------------------------------------------------------------
    void MuestraPeriodo();
    void CargaDatos(int per);
    void LimpiaCasillas();
    void EstadoBotones(bool guardado);
    void CambiaEmpresa(bool adelante);
    void CambiaPeriodo(bool adelante);
    void CambiaBloqueo();
    void ActivaCamposActividad();
    void VerHistorico(bool diario);
    void CopiaElectronica();
    // Before the shown return is left (closing, another company or period, generating it
    // again, locking it): with changed boxes asks whether to save them. False keeps the
    // user in the editor: the answer Cancel, or a save that failed or was refused.
    bool PermiteDejar();

    // Toolbar actions.
    void GeneraModelo();
    void BorraModelo();
    void ListaModelo(bool internet, bool borrador);
    void GrabaModelo();
    void Posiciona();
    void ComparaIva();

    // Pages of the general regime and the result.
    void MuestraDesglose(const QString &tipo);
    void MuestraDesglose1(const QString &tipo);
    void PulsaImagen(const QString &imagen);

    // Activity lines.
    void CargaActividades();
    bool GrabaActividades();   // false when the lines or the return could not be stored
    void grabaActividades();   // its statements, guarded by GrabaActividades
    void SiguienteAgricola();
    void AnteriorAgricola();
    void SiguienteSimplificada();
    void AnteriorSimplificada();
    void BorraActividad(int tipo);   // 1 agricultural, 2 simplified regime
    void ReglaTemporada();

    // The year-end page and the checks before saving.
    void HabilitaPaginasExonerado();
    void AsignaTributacion();
    bool CompruebaExonerado390();
    // The year's last period when the company is exonerated and this is not it; a failed
    // read throws ErrorSql (shown by the data layer).
    QString PeriodoFinalExonerado();
    void MarcaSinVolumen(bool &sin);
    void CompruebaAvisoCasilla80();
    void MuestraCasilla80();
    bool Exenta390();   // a failed read throws ErrorSql
    std::optional<std::pair<long, bool>> exenta390_;   // the company's answer, read at its load
    bool UltimoPeriodo() const;

    // Prorrata and group lines ("A" and "B").
    void CargaGridProrrata(const QString &tipo, int lin);
    void ModoLineaProrrata(const QString &modo, const QString &tipo);
    void GrabaLineaProrrata(const QString &tipo);
    void BorraLineaProrrata(const QString &tipo);
    void EstadoBotonesProrrata(bool navegar, const QString &tipo);
    bool CompruebaLineaProrrata(int campo, bool completa);
    void CalculaPorcentajeProrrata();
    void SumaDeducciones();
    // The percentage of a prorrata line: the deductible share rounded up to a whole number.
    static double PorcentajeProrrata(const QString &tipo, double total, double deducible);

    // --- ControlesEditor: the record reads and writes the boxes by name ---------------------------------
    double numero(const QString &control) const override;
    void ponNumero(const QString &control, double valor) override;
    QString texto(const QString &control) const override;
    void ponTexto(const QString &control, const QString &valor) override;
    QDate fecha(const QString &control) const override;
    void ponFecha(const QString &control, const QDate &valor) override;
    bool marcado(const QString &control) const override;
    void ponMarcado(const QString &control, bool valor) override;
    QString etiqueta(const QString &control) const override;
    QStringList elementos(const QString &control) const override;
    void ponElementos(const QString &control, const QStringList &elementos) override;
    void ponIndice(const QString &control, int indice) override;
    void ponVisible(const QString &control, bool visible) override;
    bool fichaActiva(int indice) const override;

    // The size the return is laid out for, wide enough for its content (header texts
    // and pages as the fonts draw them); inside a smaller frame it scrolls.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *e) override;
    void ajustaAncho();
    void ajustaPaginas();
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void construye();
    void grabaModelo(bool enProrratas);
    QWidget *paginaGeneral();
    QWidget *paginaSimplificado();
    QWidget *paginaResultado();
    QWidget *paginaExonerados();
    QWidget *paginaProrratas();
    void conectaCajas();
    void CambiaPagina(int anterior);
    void teclaPulsada(QWidget *caja, int &tecla);
    void teclaAbajo(QWidget *caja, int &tecla);
    void enterNumerico(const QString &nombre);
    void TeclaDesglose(int &tecla, const QString &imagen);
    void AvisoCasillasVolumen(bool &avisado, QWidget *caja, int &tecla);
    void ReglaCasilla70();
    void ReglaTributacion();
    void ReglaConcursal();
    void reglaDias();
    void muestraLineaAgricola(const QString &contador);
    void muestraLineaSimplificada(const QString &contador);
    void ponTotalActividades();
    void aplicaBloqueo();
    void abreModal(QDialog *d);
    bool panelProrrataAbierto() const;
    bool panelGrupoAbierto() const;
    int linActual(const QString &tipo) const;
    void cargaPanelGrupo();
    void focoCasilla01();
    // Every panel of lines shows the lines stored for the return just read (the line
    // open in a panel is closed): nothing typed before a load is saved after it.
    void cargaLineas();

    std::unique_ptr<Cls303> r_;
    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    ListaImagenes *imgs_ = nullptr;
    bool abierta_ = false;
    bool vuelveProrratas_ = false;
    int fichaAnterior_ = 0;
    bool cargando_ = false;
    bool barraHabilitada_ = true;
    // Esc acts on its release only when it was pressed in this window: the release of an
    // Esc that closed a message box or a detail window does not close the editor.
    bool escPulsada_ = false;
};
