#pragma once
// The frame the editors of 180 and 193 share: one company's lines of the fiscal
// year and application, key by key: header, key list with the keys that have
// lines marked, grid, detail frame (the model's own), the main and line
// toolbars, company navigation, lock, revision menu, summary and certificates,
// the NIF checks, the postal-address button and the frequent-questions link.

#include "models/comun/estado_declaracion.h"
#include "models/comun/win/lineas_editor.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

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
class txtNum;

// The postal address a withholding certificate is sent to.
struct DireccionEnvio {
    QString sig, dom, num, pis, puer, cpos, mun, prov, tel;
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
    // The detail's review mark and the captions of the name boxes.
    txtLetras *txtRev = nullptr;
    QLabel *lblApe1 = nullptr, *lblApe2 = nullptr, *lblNom = nullptr;

    // The detail's boxes "Txttex(i)" and "Txtnum(i)"; null for one it lacks.
    txtLetras *Txttex(int i) const;
    txtNum *Txtnum(int i) const;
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
    // Declares the writing actions of the editor registered as ventana (EscriturasEditor).
    static void RegistraEscrituras(const QString &ventana);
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
    // The checks of one box (campo), or of them all before a save.
    virtual bool ValidaCampos(int campo, bool todos) = 0;

protected:
    // What a model gives the frame: its number ("180", "193"), the key list's
    // descriptions (each begins with its key), the grid query's columns and the
    // captions of the first ones, and whether the grid leaves the placeholder out.
    struct Modelo {
        QString numero;
        QStringList claves;
        QString columnas;
        QStringList cabeceras;
        bool sinMarcador = false;
    };
    FrmRetenciones(const Modelo &modelo, QWidget *parent);
    ~FrmRetenciones() override;

    // What each model adds: the detail's boxes (cajaNif_ and cajaNombre_ among
    // them), a line shown (or the empty detail), the start of an edit ("A" or "M",
    // after the frame's part) and the key just chosen.
    virtual void ConstruyeDetalle(QGroupBox *frame) = 0;
    virtual void CargaDetalle(bool vacio) = 0;
    virtual void EmpiezaEdicion(const QString &modo) = 0;
    virtual void TrasElegirClave() {}

    // The address-book entry of the NIF (its main one first): the columns asked into
    // valores and its address into DirEnvio; without an entry, all empty. False,
    // and nothing changed, when the address book cannot be read.
    bool LeeDirectorio(const QString &nif, const QStringList &columnas, QStringList &valores);

    // The line saved, and its review mark flipped, through the model's record R.
    template <class R> void UsaRegistro(const CamposLineaRetencion<R> &c)
    {
        graba_ = [this, c](int codigo, const QString &clave) { GrabaLineaCon(c, codigo, clave); };
        revisa_ = [this, c](int codigo, const QString &clave) {
            R r;
            DatosLinea(c, r, codigo, clave);
            r.CambiarRevision();
        };
    }

    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    QString tabla() const { return QStringLiteral("mod") + modelo_; }
    QString col(const char *c) const { return QStringLiteral("b") + modelo_ + QLatin1String(c); }

    QString modelo_;
    QStringList claves_;
    QVBoxLayout *raiz_ = nullptr;
    // The NIF box the edit starts in and the name box that widens for an entity.
    QWidget *cajaNif_ = nullptr;
    txtLetras *cajaNombre_ = nullptr;
    // The detail's boxes as the record reads them.
    std::unique_ptr<ControlesEditor> controles_;

private:
    // The company's lines as this editor read them: a line's save and the lock change
    // are refused when another workstation changed them since.
    CopiaLeida copia_;
    template <class R> void GrabaLineaCon(const CamposLineaRetencion<R> &c, int codigo, const QString &clave) const
    {
        R r;
        r.Anadir = Anadir;
        r.Nie = TipoId;
        r.PF = PF;
        const QString *d[] = {&DirEnvio.sig, &DirEnvio.dom, &DirEnvio.num, &DirEnvio.pis, &DirEnvio.puer,
                              &DirEnvio.cpos, &DirEnvio.mun, &DirEnvio.prov, &DirEnvio.tel};
        for (int i = 0; i < 9; ++i)
            r.*c.direccion[i] = *d[i];
        r.Formulario = controles_.get();
        DatosLinea(c, r, codigo, clave);
        r.GrabarMod(true);
    }
    template <class R> void DatosLinea(const CamposLineaRetencion<R> &c, R &r, int codigo, const QString &clave) const
    {
        r.Cif = Cif;
        r.Ndir = Ndir;
        r.Emp = int(Emp);
        r.*c.clave = clave;
        r.*c.codigo = codigo;
    }
    void construye();
    void GrabaLinea();

    QString columnas_;
    QStringList cabeceras_;
    bool sinMarcador_ = false;
    LineasEditor::AccionesLineas lineas_;
    std::function<void(int codigo, const QString &clave)> graba_, revisa_;
    bool primeraVez_ = true;
    bool barraActiva_ = true;
};
