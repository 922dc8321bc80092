#pragma once
// "Modificación del modelo 390": one company's annual VAT summary on eight pages
// of boxes. The window holds no rule of the return: its boxes are copied to and
// from the Cls390 record by their control names (the window is the record's
// ControlesEditor: "txtCla(47)", "Txtp1(9)", "Txtnum(3)", "Txtp4(0)",
// "Txtmod(22)", "Lblact"), the record computes and saves them, the common
// drivers generate, list and file the return.
//
// A locked return is read-only. Nothing is saved behind the user's back: Enter
// recomputes, the save button and the keyboard page moves save, and closing the
// window or moving to another company with unsaved changes asks first.

#include "models/comun/estado_declaracion.h"
#include "models/comun/win/controles_cajas.h"
#include "models/m390/cls390.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ListaImagenes;
class QDialog;
class QLabel;
class QScrollArea;
class QTabWidget;
class QTimer;
class QvBoton;
class Qvtool;
class txtLetras;
class txtNum;
class CajaFamilia;

class Frm390 : public QWidget, public ControlesCajas {
    Q_OBJECT
public:
    explicit Frm390(QWidget *parent = nullptr);
    ~Frm390() override;

    // Set by the opener before the window is shown.
    long Emp = 0;

    // How the window shows its modal detail windows (tests replace it).
    std::function<void(QDialog *)> MuestraModal;

    Cls390 &registro() { return *r_; }
    bool Cambiado = false;
    QString NifEmpresa;
    int ActActual = 1;   // first line of the activity pair shown (1, 3 or 5)

    // --- Controls --------------------------------------------------------------------------------
    Qvtool *Qvtool1 = nullptr, *Qvtool3 = nullptr;
    txtLetras *Txtemp = nullptr, *Lblnemp = nullptr;
    QLabel *LblEje = nullptr, *ImgBloqueo = nullptr, *LblBloqueo = nullptr, *LblPrgFre = nullptr;
    QLabel *LblNov = nullptr, *Lblact = nullptr, *Lbl99 = nullptr, *Aviso = nullptr, *ImgAyu2 = nullptr;
    QvBoton *CmdBorAct1 = nullptr, *CmdBorAct2 = nullptr, *CmdActAnt = nullptr, *CmdActSig = nullptr;
    class QTableWidget *Gprorra = nullptr;
    QTabWidget *Ficha = nullptr;
    QTimer *TimerAvi = nullptr;

    // A box by its control name ("txtCla(47)", "Txtp1(9)").
    txtNum *num(const QString &nombre) const { return nums_.value(nombre); }
    txtLetras *letras(const QString &nombre) const { return textos_.value(nombre); }
    // The scroll area of a page (0 to 7; none on pages 1 and 7).
    QScrollArea *desplazamiento(int pagina) const { return scrolls_.value(pagina); }

    // --- Window operations ----------------------------------------------------------------------------
    void CargaEmpresa();
    // Saves (with the activity pair on page 5), then with a page key moves page; false
    // when locked or the save was refused or failed.
    bool GrabarModelo(int tecla, bool soloGrabar);
    void CambiaBloqueo();
    void AvisoCasilla99();
    // Box 99's breakdown window, modal; then the return recomputed and saved.
    void AbreCasilla99();
    void GeneraModelo();
    void ListaModelo(bool internet);
    void Posiciona();
    void MuestraActividades(int primera);
    void CambiaActividades(bool adelante);
    // Page 7: the prorrata lines (the line to select, 0 none), their totals, browse or edit.
    void CargaProrratas(int lin = 0);
    void TotalesProrrata();
    void EstadoProrratas(bool navegar);
    void EditaProrrata(const QString &modo);   // "A" add, "M" modify, "B" browse
    bool ValidaProrrata(int campo, bool todas);
    void CalculaProrrata();
    void GrabaProrrata();
    void BorraProrrata();
    bool EditandoProrrata() const;
    // The definitive percentage: the deductible share rounded up to a whole number; 0 without a type.
    static int PorcentajeProrrata(const QString &tipo, double total, double deducible);
    Qvtool *Qvtool2 = nullptr;
    class QGroupBox *fraDatPro = nullptr;
    txtLetras *Tpro[3] = {};
    txtNum *Tnpro[3] = {};
    txtNum *Ttot[2] = {};
    bool AnadiendoProrrata = false;
    void BorraActividad(int cual);   // 1 the odd line shown, 2 the even one
    // With unsaved changes asks whether to save them; false keeps the window as it is.
    bool PuedeDejar();

    // --- ControlesEditor ------------------------------------------------------------------------------
    double numero(const QString &control) const override;
    void ponNumero(const QString &control, double valor) override;
    QString texto(const QString &control) const override;
    void ponTexto(const QString &control, const QString &valor) override;
    void ponVisible(const QString &control, bool visible) override;
    bool fichaActiva(int indice) const override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    QWidget *paginaCajas(int pagina);
    QWidget *paginaUno();
    QWidget *paginaActividades();
    QWidget *paginaProrratas();
    void conecta(CajaFamilia *c);
    void teclaAbajo(CajaFamilia *c, int &tecla);
    void teclaPulsada(CajaFamilia *c, int &tecla);
    void salidaCaja(CajaFamilia *c);
    void entraPagina();
    void aplicaBloqueo();
    void estadoBotones(bool guardada);
    void regla30();
    txtNum *nuevaNum(const QString &nombre, QWidget *padre);
    txtLetras *nuevaLetras(const QString &nombre, int largo, int ancho, QWidget *padre);

    std::unique_ptr<Cls390> r_;
    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia();
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    // A write refused by the guard: says who and when and offers to read the return again.
    void avisaCambio(const CambioAjeno &e);
    QHash<QString, txtNum *> nums_;
    QHash<QString, txtLetras *> textos_;
    QHash<int, QScrollArea *> scrolls_;
    ListaImagenes *imgs_ = nullptr;
    bool abierta_ = false;
    bool cargando_ = false;
    bool cerrando_ = false;
    double lorcaAlEntrar_ = 0;
};
