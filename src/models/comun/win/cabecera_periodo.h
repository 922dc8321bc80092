#pragma once
// Pieces the editors of one return per period (111, 115, 123, 130, 131, 202; the
// close of 303 and 390) build alike: the company and period boxes with the period
// arrows and the state, and the lock and history links under the boxes.

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QCloseEvent;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QObject;
class QTimer;
class QWidget;
class QvBoton;
class Qvtool;
class txtLetras;

namespace CabeceraPeriodo {

// The editor's members the header fills.
struct Cajas {
    txtLetras *&Txtemp;
    txtLetras *&Txtper;
    QLabel *&Lblnemp;
    QLabel *&Lblestado;
    QvBoton *&Cmdperante;
    QvBoton *&Cmdpersig;
};

// The company and period codes read-only, out of the focus chain and kept so by a
// lock; the framed company name; the state in bold; the arrows "<" and ">", which
// call periodo(false) and periodo(true).
void Construye(QWidget *ventana, const Cajas &cajas, const std::function<void(bool siguiente)> &periodo);

// The header's grid: "Empresa..." with the company code and name; the period's
// label (rotuloPeriodo, else "Periodo...") with its code, the "T" (rotuloT, else a
// new one), the arrows and "Estado:" with the state. The period row is handed back
// in fila for what the window shows after the state.
QGridLayout *Rejilla(QWidget *ventana, const Cajas &cajas, QHBoxLayout *&fila, QLabel *rotuloPeriodo = nullptr,
                     QLabel *rotuloT = nullptr);

// The toolbar: generation on, no modify or filter button, "Internet " as extra 1
// and "Posición " (ayudaPosicion) as extra 2.
Qvtool *Barra(QWidget *ventana, const QString &textoInternet, const QString &ayudaInternet, const QString &ayudaPosicion);

// The toolbar of a stored (guardado) or pending return: generating and deleting
// only while unlocked (deleting only when stored), saving only while unlocked; the
// period arrows stay usable on a locked return.
void HabilitaBotones(Qvtool *barra, QvBoton *anterior, QvBoton *siguiente, bool bloqueado, bool guardado);

// What the state shows for the list mark of a stored return.
QString Estado(const QString &list);

// A key typed into a box of a return already listed or filed (puedeModificar
// false) while unlocked: the warning about the later periods, the focus back on
// the box, and the key dropped when the user does not go on.
void AvisoPosteriores(bool &puedeModificar, bool bloqueado, const QString &modelo, long emp, int per, QWidget *caja,
                      int &tecla);

// A mouse release on one of the widgets while it is enabled runs its action.
void Clic(QObject *o, QEvent *e, std::initializer_list<std::pair<QObject *, std::function<void()>>> acciones);

// The close of an editor that keeps a warning timer: refused while the user keeps
// the window (puedeDejar false); else the timer stops and the main window's grid
// shows the return as it is now.
void CierraConAviso(QCloseEvent *e, bool puedeDejar, QTimer *aviso);

// A link: underlined dark blue, grey while disabled, the hand cursor.
QLabel *Enlace(const QString &nombre, const QString &texto, QWidget *padre);

// "ImgBloqueo" (16 x 16), "LblBloqueo" ("Bloquear modelo") and "LblHist"
// ("Histórico"), the window their event filter (a click on them is its to handle).
void EnlacesPie(QWidget *ventana, QLabel *&ImgBloqueo, QLabel *&LblBloqueo, QLabel *&LblHist);

// The window keys of such an editor: F9 and F8 the next and previous company while
// the toolbar is enabled (barra), Page Down saves, Esc leaves.
struct Teclas {
    std::function<bool()> barra;
    std::function<void(bool siguiente)> empresa;
    std::function<void()> grabar;
    std::function<void()> salir;
};
void TeclaVentana(int codigo, const Teclas &t);

}
