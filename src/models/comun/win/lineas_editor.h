#pragma once
// Pieces the per-line editors (withholding frame, 190, 347) build alike: the
// title, the header boxes, the key list that drops under the key box, the
// toolbars, the lines grid and the company actions around it.

#include "models/comun/estado_declaracion.h"
#include "models/comun/tabla_campos.h"
#include "models/comun/win/controles_cajas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class GridDatos;
class ListaImagenes;
class QAbstractItemView;
class QEvent;
class QKeyEvent;
class QObject;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTreeWidget;
class QWidget;
class QvBoton;
class Qvtool;
class txtLetras;
class txtNum;

namespace LineasEditor {

// A label with its text, named when a name is given.
QLabel *Etiqueta(const QString &texto, QWidget *padre, const QString &nombre = QString());
// A label drawn as a link, the window its event filter (a click is its to handle).
QLabel *Enlace(QWidget *ventana, const QString &texto, const QString &nombre);

// The help line while the lines grid has the focus.
QString AyudaRejilla();

// The boxes of a detail by name for a record: "Txtnum(i)" and "Txttex(i)" of the
// window; dates, marks and lists read empty and take nothing.
class Controles : public ControlesCajas {
public:
    explicit Controles(const QWidget *ventana) : ventana_(ventana) {}
    double numero(const QString &c) const override;
    void ponNumero(const QString &c, double v) override;
    QString texto(const QString &c) const override;
    void ponTexto(const QString &c, const QString &v) override;
    bool fichaActiva(int) const override { return true; }

protected:
    const QWidget *ventana_;
};

// The detail's boxes "Txttex(i)" and "Txtnum(i)" of the window; nullptr for a
// negative i or a box it does not have.
txtLetras *Texto(const QWidget *ventana, int i);
txtNum *Numero(const QWidget *ventana, int i);
// The rows of a grid (0 before it has a model).
int Filas(const QAbstractItemView *rejilla);
// A key's place in the model's list: 1 for "A" up to the model's last letter
// (ultima); 0 for anything else.
int IndiceClave(const QString &letra, char ultima);

// The lines grid just loaded: the first columns captioned (the rest hidden), the
// code, mark, NIF and name columns at their widths, the first row current.
void ColumnasLineas(GridDatos *rejilla, const QStringList &cabeceras);

// The lock's pictures, "ImgBloqueo" and the link "LblBloqueo" (texto), the window
// their event filter (a click on them is its to handle); the row that holds them.
QHBoxLayout *EnlaceBloqueo(QWidget *ventana, const QString &texto, ListaImagenes *&imagenes, QLabel *&ImgBloqueo, QLabel *&LblBloqueo);

// Locks the company's return of the year when unlocked, unlocks it when locked (a
// filed one after asking), and says which; false, and bloqueado as it was, when the
// change failed or was not wanted, or when another workstation changed the return
// since copia was read (said; recarga reads it again when the user asks).
bool CambiaBloqueo(const QString &modelo, long emp, bool &bloqueado, CopiaLeida &copia,
                   const std::function<void()> &recarga);

// "Modelo", the model's number in large bold type and its description in bold.
QHBoxLayout *Titulo(QWidget *padre, const QString &modelo, const QString &descripcion);

// Where each group of the header goes, by row and first column, and its sizes.
// The company group is "Empresa...", its code and name; the year group
// "Ejercicio..." and the year; the key group "Clave..", the key over two
// columns and its button. The name's column takes the spare width.
struct Disposicion {
    int filaEmpresa, columnaEmpresa;
    int filaEjercicio, columnaEjercicio;
    int filaClave, columnaClave;
    int anchoEmpresa, anchoEjercicio, anchoBoton;
};

// The editor's members the header fills.
struct Cajas {
    txtLetras *&Txtemp;
    QLabel *&Lblnemp;
    QLabel *&LblEje;
    txtLetras *&TdesCla;
    QvBoton *&CmdDes;
};

// The header boxes laid on a grid: the company code and the key read-only and
// out of the focus chain, the company name and the year framed, "CmdDes" the
// key button.
QGridLayout *CabeceraEditor(QWidget *padre, const Disposicion &d, const Cajas &cajas);

// The header of the company shown: the year, the company's code and name; its NIF
// and address number into nif and ndir.
void MuestraEmpresa(long emp, const Cajas &cajas, QString &nif, int &ndir);

// The key button's action: shows the list under the key box (ancho wide, filas
// rows tall) with the focus, or hides it and gives the lines grid the focus.
void AlternaLista(QTreeWidget *lista, QWidget *ventana, QWidget *clave, int ancho, int filas, QWidget *rejilla);

// "ListView1": code and description, hidden until shown; activating a row
// passes the key, the first letter of its description.
QTreeWidget *ListaClaves(QWidget *padre, std::function<void(const QString &clave)> elige);
// What the main toolbar's buttons do: generate, close, the previous or next
// company, and the extra buttons in their order. antes runs first, when given.
struct AccionesEmpresa {
    std::function<void()> genera, cierra;
    std::function<void(bool siguiente)> empresa;
    QList<std::function<void()>> extras;
    std::function<void()> antes;
};
// An extra button of the main toolbar: caption, help text, picture.
struct Extra {
    QString texto, ayuda;
    int imagen = 0;
};
// "Qvtool1": generate, previous, next, the extras and close (edit, delete, filter,
// print and save hidden).
Qvtool *BarraEmpresa(QWidget *padre, const QList<Extra> &extras, AccionesEmpresa acciones);

// What the lines toolbar and the grid's keys do: add ("A") or change ("M") a line,
// delete, filter and save; the review mark (F2) when given.
struct AccionesLineas {
    std::function<void(const QString &modo)> edita;
    std::function<void()> borra, filtra, graba, revisa;
};
// "Qvtool2": add, change, delete, filter and save, the other buttons hidden.
Qvtool *BarraLineas(QWidget *padre, const AccionesLineas &acciones);
// The lines toolbar's buttons: add and filter while browsing, change and delete
// while browsing a grid with rows (filter too unless filtroSinFilas), save while
// editing; none on a locked return.
void EstadoLineas(Qvtool *barra, bool navegando, bool bloqueado, bool vacia, bool filtroSinFilas = false);
// A key of the lines grid: Ins adds, Enter changes, Supr deletes, F3 filters, F2
// marks as reviewed, each while its button is enabled (and permitido). True when
// the key was the grid's.
bool TeclaLineas(const QKeyEvent *k, const Qvtool *barra, const AccionesLineas &acciones, bool permitido = true);

// The lines grid: whole rows, read-only, its events through the window's filter; a
// double click changes the line while the lines toolbar allows it.
GridDatos *RejillaLineas(QWidget *ventana, const QString &nombre, Qvtool *const &barra, std::function<void()> modifica);
// A column of the grid's current row into valor; false when there is no row or no
// such column.
bool ColumnaActual(const GridDatos *rejilla, const QString &columna, QVariant &valor);
// Makes current the row whose column holds the code.
void SituaEnCodigo(GridDatos *rejilla, const QString &columna, int codigo);
// The filter button: the bar goes (quita) when shown; else the first row's filter
// cell takes the focus.
void Filtra(GridDatos *rejilla, const std::function<void()> &quita);
// The bar's texts cleared and the bar hidden, the grid loaded again (recarga) and,
// when foco, given the focus.
void QuitaFiltro(GridDatos *rejilla, const std::function<void()> &recarga, bool foco);
// A focus change inside the window: the lines grid shows its help and closes the key
// list, any other box its help text. False for any other event.
bool AyudaFoco(QObject *o, const QEvent *e, const QWidget *rejilla, QTreeWidget *lista, QLabel *ayuda,
               const QString &ayudaRejilla);

// The key list filled with the descriptions (each begins with its key) and a mark on
// those the query's first column names.
void CargaClaves(QTreeWidget *lista, const QStringList &claves, const QString &sql, const QList<QVariant> &p,
                 const std::function<int(const QString &clave)> &indice);
// The key chosen (indice from 1; 0 leaves it as it was): its description in the key
// box and current in the list, the list closed. True when chosen.
bool EligeClave(QTreeWidget *lista, txtLetras *caja, int indice, const QString &texto);

// The editor's window keys, also while a child has the focus: Esc, Page Down
// (save while the lines toolbar allows it) and F8/F9 (previous and next company,
// siguiente true for F9).
void Atajos(QWidget *ventana, std::function<void()> escape, Qvtool *barraLineas, std::function<void()> grabar,
            std::function<void(bool siguiente)> empresa);

// The company's actions for model modelo, through the main window's routines:
// generate (periodo, and the options given), the AEAT file, the company asked for,
// the previous or next company (false at the end of the range), the import of the
// past year (anoAnterior) or of the current one.
void Genera(const QString &modelo, long emp, int periodo, const QVariantMap &opciones = {});
void Fichero(const QString &modelo, long emp, const QVariantMap &opciones = {});
bool Posiciona(const QString &modelo, long &emp);
bool EmpresaContigua(const QString &modelo, long &emp, bool adelante);
void Importa(const QString &modelo, long emp, const QString &cif, bool anoAnterior);
// The agency's check of the NIF and name of each of the model's lines under
// condicion, then resto; a failed query goes up as ErrorSql.
void CompruebaNifs(const QString &modelo, const QString &condicion, const QList<QVariant> &p, const QString &resto);
// The agency's page that checks one NIF; the frequently-asked questions.
void AbreNifIndividual();
void AbrePreguntasFrecuentes();

// A check that failed: its message (none when empty) and the focus on foco; false.
bool Falla(const QString &texto, QWidget *foco);
// The line's NIF completed with its control letter (an empty box stays empty).
void CompletaNif(txtLetras *t);
// The representative's NIF completed; false, with the message and the focus on
// it, when the perceptor is a minor (a NIF beginning with "K") without one.
bool Representante(const txtLetras *nif, txtLetras *representante);
// An empty box filled from the code list asked for (its first two characters);
// false when it stays empty.
bool EligeSiVacia(txtLetras *t, const QString &lista);

// The condition on the model's lines of company emp in the fiscal year and the
// application ("emp = ? AND ano = ? AND apli = ? "), the payroll regime too when
// regimen and the application is payroll's, the key when one is given and the line
// code when not 0; its values appended to p.
QString Condicion(const QString &modelo, long emp, bool regimen, const QString &clave, int codigo, QList<QVariant> &p);
// Delete of the current line of the grid: after the question (nombre the line's),
// borra deletes it under copia's guard and tras loads the grid again; refused because
// another workstation changed the return (or locked it), nothing is deleted and the
// user is offered recarga. The grid keeps the focus.
void BorraLinea(QTreeWidget *lista, GridDatos *rejilla, const QString &nombre, CopiaLeida &copia,
                const std::function<void()> &borra, const std::function<void()> &tras, const std::function<void()> &recarga);
// A grid with its own filter bar, and what removes it.
struct FiltroRejilla {
    GridDatos *rejilla;
    std::function<void()> quita;
};
// Esc: the key list closes; then the first grid showing its filter bar loses it, or
// the line open in detalle is left (sal) when puedeDejar allows it, or the window
// closes.
void Escape(QWidget *ventana, QTreeWidget *lista, const QList<FiltroRejilla> &filtros, const QWidget *detalle,
            const std::function<bool()> &puedeDejar, const std::function<void()> &sal);

// The next line code of the model's lines under condicion (1 for the first).
int SiguienteCodigo(const QString &modelo, const QString &condicion, const QList<QVariant> &p);
// The delete question for the line of that name; true on Yes.
bool ConfirmaBorrado(const QString &nombre);

// Saves a line (graba, its result returned); once saved, the company's return
// (every line that condicion and p select in the model's table) is generated again
// ("G", no presentation date), a filed one too: what is stored may no longer be
// what was filed. The filing code stays. All of it runs guarded by copia (what the
// editor read of those lines): when another workstation changed them since, nothing
// is saved, it is said, recarga reads them again when the user asks, and false.
bool GrabaConEstado(const QString &modelo, const QString &condicion, const QList<QVariant> &p, CopiaLeida &copia,
                    const std::function<bool()> &graba, const std::function<void()> &recarga);
// What the editor shows of the company's return: its lines that condicion and p
// select, read into copia (nothing when the read fails).
void LeeCopia(CopiaLeida &copia, const QString &modelo, long emp, const QString &condicion, const QList<QVariant> &p);

}
