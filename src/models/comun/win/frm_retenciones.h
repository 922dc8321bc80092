#pragma once
// The frame the editors of 180 and 193 share: one company's lines of the fiscal
// year and application, key by key: header, key list with the keys that have
// lines marked, grid, detail frame (the model's own), the main and line
// toolbars, company navigation, lock, revision menu, summary and certificates,
// the NIF checks, the postal-address button and the frequent-questions link.

#include "models/comun/tabla_campos.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class GridDatos;
class ListaImagenes;
class QGroupBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QVBoxLayout;
class QvBoton;
class Qvtool;
class txtLetras;

// The postal address a withholding certificate is sent to.
struct DireccionEnvio {
    QString sig, dom, num, pis, puer, cpos, mun, prov, tel;
};

// The editor's boxes as a record reads them: the models' windows give the number
// and text boxes (and lists); the rest reads empty and ignores what it is given.
class ControlesRetenciones : public ControlesEditor {
public:
    QDate fecha(const QString &) const override { return QDate(); }
    void ponFecha(const QString &, const QDate &) override {}
    bool marcado(const QString &) const override { return false; }
    void ponMarcado(const QString &, bool) override {}
    QString etiqueta(const QString &) const override { return QString(); }
    QStringList elementos(const QString &) const override { return {}; }
    void ponElementos(const QString &, const QStringList &) override {}
    void ponIndice(const QString &, int) override {}
    void ponVisible(const QString &, bool) override {}
    bool fichaActiva(int) const override { return true; }
};

// The fields of a model's line record the frame fills: the line code, the key and
// the certificate's address (in the order of DireccionEnvio).
template <class R> struct CamposLineaRetencion {
    int R::*codigo;
    QString R::*clave;
    QString R::*direccion[9];
};

class FrmRetenciones : public QWidget {
    Q_OBJECT
public:
    // The address dialog; the model windows install it. True when accepted.
    static std::function<bool(DireccionEnvio &, QWidget *)> EditaDireccion;

    long Emp = 0;
    bool Anadir = false;
    QString Clave = QStringLiteral("A");
    QString Cif;
    int Ndir = 0;
    bool Bloqueado = false;
    QString TipoId;
    QString PF = QStringLiteral("S");
    DireccionEnvio DirEnvio;
    // The user changed the detail of the line open for editing.
    bool LineaCambiada = false;

    Qvtool *Qvtool1 = nullptr, *Qvtool2 = nullptr, *QvToolAux = nullptr;
    txtLetras *Txtemp = nullptr, *TdesCla = nullptr;
    QLabel *Lblnemp = nullptr, *LblEje = nullptr, *ImgBloqueo = nullptr, *LblBloqueo = nullptr, *qvAyu = nullptr;
    QLabel *LblPrgFre = nullptr;
    QvBoton *CmdDes = nullptr, *CmdDir = nullptr, *ToolNif = nullptr;
    QTreeWidget *ListView1 = nullptr;
    GridDatos *Grid = nullptr;
    QGroupBox *Frame = nullptr;
    ListaImagenes *ImgsBloqueo = nullptr;
    QMenu *mnuEstado = nullptr;

    int filas() const;
    // A column of the grid's current row ("" when none).
    QString columnaActual(const QString &col) const;
    int codigoActual() const;
    // The company condition: "emp = ? AND ano = ? AND apli = ?" with the key and the code when asked.
    QString CondicionEmpresa(int codigo, bool conClave, QList<QVariant> &p) const;

    void SeleccionaClave(const QString &letra);
    void CargaGrid(bool conEstados);
    void CargaClaves();
    void DatosCabecera();
    void EstadoBotones(bool navegando);
    void ModoEdicion(const QString &modo);
    void AccionGrabar();
    void BorraLinea();
    void Escape();
    // Asks before a line open with changes is left; true when the window may go on.
    bool PuedeDejar();
    void AlternaBloqueo();
    void CambiaEmpresa(bool adelante);
    void Genera();
    void Fichero();
    void Posicion();
    void Importar();
    void CambiaRevision();
    // The revision menu's caption for the current line.
    QString TextoRevision() const;
    void TipoPerceptor(const QString &nif);
    void EditaDireccionEnvio();
    void CompruebaNifsWeb();
    void Certificado();
    // Moves the grid to the line of that code.
    void SituaEn(int codigo);

protected:
    // modelo "180" or "193"; claves: the key list's descriptions (each begins with its letter).
    FrmRetenciones(const QString &modelo, const QStringList &claves, QWidget *parent);

    // What each model adds.
    virtual void ConstruyeDetalle(QGroupBox *frame) = 0;
    virtual QString ColumnasGrid() const = 0;                 // the grid query's columns
    virtual QStringList CabecerasGrid() const = 0;            // captions of the first columns
    virtual bool SinMarcador() const = 0;                     // the grid leaves the placeholder out
    virtual void CargaDetalle(bool vacio) = 0;
    virtual void EmpiezaEdicion(const QString &modo) = 0;     // "A" or "M", after the frame's part
    virtual bool ValidaCampos(int campo, bool todos) = 0;
    virtual bool GrabaRegistro(int codigo, const QString &clave) = 0;
    virtual void RevisaRegistro(int codigo, const QString &clave) = 0;
    virtual void TrasElegirClave() {}
    virtual txtLetras *CajaNombre() const = 0;                // Txttex(0) / Txttex(2)
    virtual QWidget *CajaNif() const = 0;
    virtual QList<QWidget *> CajasPersonaFisica() const = 0;  // labels and boxes of surname 2 and name
    virtual QLabel *RotuloNombre() const = 0;

    void GrabaLinea();
    // Completes a NIF box with its control letter (an empty box stays empty).
    static void CompletaNif(txtLetras *t);
    // The address-book entry of the NIF (its main one first): the columns asked into
    // valores and its address into DirEnvio; without an entry, all empty. False,
    // and nothing changed, when the address book cannot be read.
    bool LeeDirectorio(const QString &nif, const QStringList &columnas, QStringList &valores);

    // Saves the line through the model's record R, its boxes read from f.
    template <class R>
    void GrabaLineaCon(const CamposLineaRetencion<R> &c, ControlesEditor *f, int codigo, const QString &clave) const
    {
        R r;
        r.Anadir = Anadir;
        r.Nie = TipoId;
        r.PF = PF;
        const QString *d[] = {&DirEnvio.sig, &DirEnvio.dom, &DirEnvio.num, &DirEnvio.pis, &DirEnvio.puer,
                              &DirEnvio.cpos, &DirEnvio.mun, &DirEnvio.prov, &DirEnvio.tel};
        for (int i = 0; i < 9; ++i)
            r.*c.direccion[i] = *d[i];
        r.Formulario = f;
        DatosLinea(c, r, codigo, clave);
        r.GrabarMod(true);
    }
    // Flips the review mark of the line through the model's record R.
    template <class R> void RevisaLineaCon(const CamposLineaRetencion<R> &c, int codigo, const QString &clave) const
    {
        R r;
        DatosLinea(c, r, codigo, clave);
        r.CambiarRevision();
    }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    QString tabla() const { return QStringLiteral("mod") + modelo_; }
    QString col(const char *c) const { return QStringLiteral("b") + modelo_ + QLatin1String(c); }

    QString modelo_;
    QStringList claves_;
    QVBoxLayout *raiz_ = nullptr;

private:
    template <class R> void DatosLinea(const CamposLineaRetencion<R> &c, R &r, int codigo, const QString &clave) const
    {
        r.Cif = Cif;
        r.Ndir = Ndir;
        r.Emp = int(Emp);
        r.*c.clave = clave;
        r.*c.codigo = codigo;
    }
    void construye();
    bool primeraVez_ = true;
    bool barraActiva_ = true;
};
