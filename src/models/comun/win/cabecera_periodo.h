#pragma once
// Pieces the editors of one return per period (111, 115, 123, 130, 131, 202) build
// alike: the company and period boxes with the period arrows and the state, and the
// lock and history links under the boxes.

#include <QString>
#include <functional>

class QLabel;
class QWidget;
class QvBoton;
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
