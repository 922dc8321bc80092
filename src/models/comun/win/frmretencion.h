#pragma once
// The editor of one stored withholding return (Frm110 for 111, Frm115, Frm123):
// the boxes of the return with its state, kind and lock, laid out from the
// model's table of boxes; saving, regenerating, deleting, the AEAT file, the
// drafts, the history, the filed copy, the lock and the cross-check with the
// books; the moves between companies and periods. The window holds no rule of
// its own: the boxes are the record's (Cls110, Cls115, Cls123), the runs the drivers'.

#include "models/comun/estado_declaracion.h"
#include "models/comun/retenciones.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class ListaImagenes;
class QFrame;
class QLabel;
class QvBoton;
class Qvtool;
class txtLetras;
class txtNum;

// What the window asks of its record, whatever the model's class.
class RegistroEditor {
public:
    virtual ~RegistroEditor() = default;
    virtual bool DatosPeriodo(long emp, int per, const QString &mensu) = 0;
    virtual void GrabarMod(bool desdeFormulario) = 0;
    virtual void RecuperaValores(bool calculo) = 0;
    virtual bool CambiarBloqueo(const QString &estado) = 0;
    virtual CajasEditor &Formulario() = 0;
    virtual bool Anadir() const = 0;
    virtual bool Bloqueado() const = 0;
    virtual QString List() const = 0;
    virtual QString Csv() const = 0;
    virtual QString Mensu() const = 0;
    virtual QString Cif() const = 0;
    virtual int Per() const = 0;
    virtual int Emp() const = 0;
    virtual void ponClave(int emp, int per, const QString &cif) = 0;
    virtual void ponMensu(const QString &mensu) = 0;
};

template <class R>
class RegistroDe : public RegistroEditor {
public:
    template <class... A>
    explicit RegistroDe(A &&...a) : r(std::forward<A>(a)...) {}
    R r;
    bool DatosPeriodo(long emp, int per, const QString &mensu) override { return r.DatosPeriodo(emp, per, mensu); }
    void GrabarMod(bool f) override { r.GrabarMod(f); }
    void RecuperaValores(bool c) override { r.RecuperaValores(c); }
    bool CambiarBloqueo(const QString &e) override { return r.CambiarBloqueo(e); }
    CajasEditor &Formulario() override { return r.Formulario; }
    bool Anadir() const override { return r.Anadir; }
    bool Bloqueado() const override { return r.Bloqueado; }
    QString List() const override { return r.List; }
    QString Csv() const override { return r.CSV; }
    QString Mensu() const override { return r.Mensu; }
    QString Cif() const override { return r.Cif; }
    int Per() const override { return r.Per; }
    int Emp() const override { return r.Emp; }
    void ponClave(int emp, int per, const QString &cif) override
    {
        r.Emp = emp;
        r.Per = per;
        r.Cif = cif;
    }
    void ponMensu(const QString &m) override { r.Mensu = m; }
};

// The model's boxes and differences.
struct DisenoEditor {
    QString modelo;                 // "111", "115", "123"
    QString caption;                // window title
    QStringList titulos;            // beside the model number
    int cajas = 0;                  // boxes 1 .. cajas
    QList<int> resultados;          // computed boxes (yellow, never read back)
    QList<int> enteros;             // boxes of whole numbers of up to 6 digits
    int cajaGraba = 0;              // Enter here saves
    // 115 and 123: one row per box with its caption and headings before it.
    QMap<int, QString> rotulos;
    QMap<int, QString> encabezados;
    // 111: sections of three columns (payees, payments, withholdings) per row.
    bool rejilla = false;
    // Lines of three boxes under the headings, each with its caption, and after
    // them the totals line and the final box with its caption (the Basque 111).
    struct Linea {
        QString rotulo;
        int cajas[3];
    };
    QList<Linea> lineas;
    QStringList cabeceras;          // the three column headings
    QList<int> cajasTotales;        // shaded, skipped by Tab
    int cajaFinal = 0;
    QString rotuloFinal;
    QString numero;                 // the model number shown, when not the model
    QString ventana;                // the window's name, when not "Frm" + the model
    QString modeloBorrador;         // the AEAT draft window's model (print button); empty: print
    QString textoInternet = QStringLiteral("Internet ");
    QString ayudaInternet = QStringLiteral("Generar el fichero para envío por Internet");
    bool borradorConAccion = true;  // the "Borrador" button opens the drafts
    bool comprobacion = true;       // the cross-check with the books
    bool copiaElectronica = true;
    bool mensuDelRegistro = false;  // a stored return gives the window its period kind
    std::function<std::unique_ptr<RegistroEditor>()> registro;
};

class FrmRetencion : public QWidget {
    Q_OBJECT
public:
    explicit FrmRetencion(const DisenoEditor &diseno, QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    long Emp = 0;
    int Tri = 0;
    QString Mensu = QStringLiteral("T");

    // Window state.
    bool Modificado = false;
    bool PuedeModificar = true;
    QString NifEmpresa;
    int NdirEmpresa = 0;

    Qvtool *Qvtool1;
    txtLetras *Txtemp, *Txtper;
    QLabel *Lblnemp, *LblT, *LblPer, *Lbldec, *Lblestado, *ImgBloqueo, *LblBloqueo, *LblHist, *Lblfis;
    QFrame *PicElec;
    QvBoton *Cmdperante, *Cmdpersig, *CmdComp;
    ListaImagenes *ImgsBloqueo;
    // Txtclave(1) .. Txtclave(n).
    txtNum *Txtclave(int caja) const { return cajas_.value(caja); }

    const DisenoEditor &diseno() const { return d_; }
    RegistroEditor *registro() const { return reg_.get(); }
    int periodo() const;

    // What the user does (the toolbar, keys and clicks call these).
    void Genera();
    void Borra();
    void ListaModelo(bool borrador);
    // Prints the return as shown (the reports engine); it writes no file and changes no state.
    void Imprime(bool vistaPrevia);
    // The caption of a box as the printed return shows it.
    QString Concepto(int caja) const;
    void Borrador();
    // The AEAT draft window of the model's drafts.
    void BorradorAeat();
    // Saves the boxes; false when the return is locked, failed to load or the save failed.
    bool Grabar();
    // Asks before changed boxes are left (close, moves, generation); true when the window may go on.
    bool PuedeDejar();
    void Posiciona();
    void CambiaEmpresa(bool adelante);
    void CambiaPeriodo(bool adelante);
    void AlternaBloqueo();
    void VerHistorial();
    void CopiaElectronica();
    void Comprobacion();
    // A key typed into box i (the typing rule; the code may come back 0).
    void TeclaCaja(int caja, int &tecla);
    // A key released in the window (F8, F9, Page Down, Esc).
    void TeclaVentana(int codigo);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    void construye();
    QWidget *construyeRejilla();
    QWidget *construyeLista();
    QWidget *construyeLineas();
    QList<int> numerosCajas() const;
    txtNum *nuevaCaja(int caja);
    void MuestraEmpresa();
    void CargaPeriodo(int per);
    void LimpiaCasillas();
    void HabilitaBotones(bool guardado);
    void RotulosPeriodo();

    DisenoEditor d_;
    std::unique_ptr<RegistroEditor> reg_;
    // The stored return as this editor read it: its save and lock changes are refused
    // when another workstation changed it since.
    CopiaLeida copia_;
    void leeCopia();
    // Runs a save or lock change guarded by copia_; false when it was refused (said,
    // and the return read again when the user asks). ErrorSql passes on.
    bool guardado(const std::function<void()> &graba);
    QMap<int, txtNum *> cajas_;
    bool primeraVez_ = true;
    bool cargaFallida_ = false;     // the last load failed: nothing to save
};

namespace RetencionesVentanas {
// The window of a model ("111", "115", "123") with its boxes.
DisenoEditor Diseno115();
DisenoEditor Diseno123();
// Registers an editor by name with the opener's properties Emp, Tri and the kind (propMensu).
void RegistraEditor(const QString &nombre, const QString &propMensu, std::function<DisenoEditor()> diseno);
}
