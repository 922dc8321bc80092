#pragma once
// Pieces the per-line editors (withholding frame, 190, 347) build alike: the
// title, the header boxes, the key list that drops under the key box and the
// toolbar of the lines grid.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class GridDatos;
class ListaImagenes;
class QAbstractItemView;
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
// their event filter (a click on them is its to handle).
void EnlaceBloqueo(QWidget *ventana, const QString &texto, ListaImagenes *&imagenes, QLabel *&ImgBloqueo, QLabel *&LblBloqueo);

// Locks the company's return of the year when unlocked, unlocks it when locked, and
// says which; false, and bloqueado as it was, when the change failed.
bool CambiaBloqueo(const QString &modelo, long emp, bool &bloqueado);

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
// "Qvtool2": add, change, delete, filter and save, the other buttons hidden;
// every button's event goes to alPulsar.
Qvtool *BarraLineas(QWidget *padre, std::function<void(int evento)> alPulsar);
// The editor's window keys, also while a child has the focus: Esc, Page Down
// (save) and F8/F9 (previous and next company, siguiente true for F9).
void Atajos(QWidget *ventana, std::function<void()> escape, std::function<void()> grabar,
            std::function<void(bool siguiente)> empresa);

// The filed state of a company's return before one of its lines is saved: whether
// a line is filed ("T") and its filing date. condicion and p select the company's
// lines of the year in the model's table.
struct Presentacion {
    bool presentada = false;
    QVariant fecpres;
};
Presentacion LeePresentacion(const QString &modelo, const QString &condicion, const QList<QVariant> &p);
// After the line is saved: a return filed before stays filed with its filing date
// (on every line, a new one too); any other is generated ("G") again.
void EstadoTrasGrabar(const QString &modelo, long emp, const QString &condicion, const QList<QVariant> &p,
                      const Presentacion &antes);

}
