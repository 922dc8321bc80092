#pragma once
// The windows of the model catalogue as the main window opens them by name
// (AccionesPrincipal): "FrmOblig", "FrmlModelos" (with Modelo and Resumen),
// "FrmLModEmp" and "frmLRelModImp"; and the company check of their range boxes.

#include <QString>

class QFormLayout;
class QLabel;
class QWidget;
class Qvtool;
class txtLetras;

namespace VentanasCatalogo {

// The top of a listing window: its object name and caption, the toolbar in listing
// mode, the heading, and the frame "Rangos Listado" whose form the window fills.
struct PartesListado {
    Qvtool *barra;
    QLabel *titulo;
    QFormLayout *rangos;
};
PartesListado CabeceraListado(QWidget *w, const QString &nombre, const QString &caption, const QString &titulo);

// Registers the windows; start-up calls it once.
void Registra();

// A company range box: up to 4 digits, its default, and Enter checking the company
// (a number the user may use); a refused company keeps the focus in the box.
void PreparaCajaEmpresa(txtLetras *caja, const QString &defecto);
// The check: a blank box passes; anything but a number, or a company the user may
// not use, is refused with its message.
bool CompruebaEmpresa(const QString &texto);

}
