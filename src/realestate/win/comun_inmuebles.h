#pragma once
// What the property windows share: the link labels, the current row of a grid
// bound to a query, the display of shares with four decimals and the list of a
// holder's keys.

#include "data/recordset.h"
#include "data/valor.h"

#include <QLabel>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class GridDatos;
class ListaImagenes;
class QEvent;
class QKeyEvent;
class QBoxLayout;
class QGridLayout;
class QListWidget;
class Qvtool;
class txtLetras;
class txtNum;
namespace ComGrid {
class ControlDatos;
}

// A label that acts as a link: underlined blue text, a click raises clicked.
class EnlaceInmueble : public QLabel {
    Q_OBJECT
public:
    explicit EnlaceInmueble(const QString &texto, QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

namespace VentanasInmuebles {

// The grid's rows shown and the value of a column of its current row (Null when there is none).
int Filas(const GridDatos *g);
Valor Campo(const GridDatos *g, const QString &campo);
// Makes the first row whose column equals the text (letter case aside) current,
// else the first row; nothing on an empty grid.
void SituaEn(GridDatos *g, const QString &campo, const QString &texto);
// The grid shows the columns of these names with these captions, in this order;
// the other columns of its rows are hidden. formatos: per caption, "4" shows a
// number with four decimals, "2" with two, "" as it is.
void Columnas(GridDatos *g, const QStringList &campos, const QStringList &cabeceras, const QStringList &formatos);

// The "Clave declarado" box, one letter of the list, its events filtered by `filtro`.
txtLetras *CreaCajaClave(QWidget *padre, QObject *filtro);
// The "Clave declarado" list in a hidden frame (returned), its events filtered by `filtro`.
QWidget *CreaListaClaves(QWidget *padre, QObject *filtro, QListWidget *&lista);
// The four keys of a holder's right.
void CargaClavesDeclarado(QListWidget *lista);
// The key is one of the list's; else the list opens, enabled, with the focus.
bool ClaveDeclaradoValida(const QString &clave, QWidget *marco, QListWidget *lista);
// The list as a hint while the key box has the focus, the first key marked when the
// list takes it. True for Enter in the list: the caller takes the marked key.
bool FiltraListaClaves(QObject *o, QEvent *e, QObject *caja, QWidget *marco, QListWidget *lista);

// The lock's images (in *imagenes) and the "ImgBloqueo" and "LblBloqueo" labels at the end of the row.
void AnadeBloqueo(QWidget *ventana, QBoxLayout *fila, ListaImagenes *&imagenes);
// A toolbar named `nombre` with the buttons given hidden.
Qvtool *CreaBarraCon(QWidget *padre, const QString &nombre, std::initializer_list<int> ocultos);
// The keys of the property dialogs: Page Down, Enter and Return pressed go no
// further (Page Down acts when released; Enter never closes the dialog): true when
// taken. AvPagSoltada: Page Down released, not by the key's repeat.
bool TomaTecla(QKeyEvent *e);
bool AvPagSoltada(const QKeyEvent *e);

// --- The windows of one grid and its edit frame (the shares in a property) -----

// The toolbar: no generation button, the buttons given hidden, each click's event
// number to `evento`.
Qvtool *CreaBarra(QWidget *padre, std::initializer_list<int> ocultos, std::function<void(int)> evento);
// The grid bound to the data control `nombre` (created in *datos): its key events
// filtered by `filtro`, a double click runs `dobleClic`, a filter typed in its bar
// refreshes it.
GridDatos *CreaGrid(QWidget *padre, const QString &nombre, ComGrid::ControlDatos *&datos, QObject *filtro,
                    std::function<void()> dobleClic);
// The "% Titularidad" box: 0 to 100 with two decimals.
txtNum *CreaCajaPorcentaje(QWidget *padre);
// The boxes side by side in the first rows of the grid, each under its caption.
void AnadeCajas(QGridLayout *g, QWidget *padre, std::initializer_list<std::pair<QString, QWidget *>> cajas);
// Finishes the edit frame: the key list (in *marcoLista, *lista) under the key and
// percentage boxes of its grid, the frame hidden at the foot of the window's
// layout, and the message line under it (returned).
QLabel *TerminaMarco(QWidget *ventana, QBoxLayout *raiz, QWidget *marco, QGridLayout *g, QWidget *&marcoLista,
                     QListWidget *&lista);
// "¿Está seguro de borrar el apunte Actual ?", and when confirmed the deletion (a
// failure of it shown with its number); true when the user confirmed.
bool ConfirmaYBorra(const std::function<void()> &borra);

}
