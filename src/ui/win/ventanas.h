#pragma once
// Opening and chaining windows. The list of loaded windows holds, in load order,
// the multi-document frame first and then every window opened through Abre (or
// entered with Carga). A window opened over another disables it until it closes.
// Without a registered frame windows open on their own, centred on the screen.

#include <QColor>
#include <QList>
#include <QString>

class QVBoxLayout;

class QMdiArea;
class QWidget;

namespace Ventanas {

// The multi-document window and its area (Frmini1).
void RegistraMarco(QWidget *marco, QMdiArea *area);
QWidget *Marco();
QMdiArea *Area();

void Carga(QWidget *w);
void Descarga(QWidget *w);
QList<QWidget *> Cargadas();
bool EstaCargada(const QWidget *w);
// Internal name of a window (objectName, else its class name).
QString Nombre(const QWidget *w);

// Opens a window. Modal: shown over everything, returns when it has closed or
// hidden (the window leaves the list and the one before it is enabled again), with
// the dialog's result code. Modeless: an editor inside the frame's area (or on its
// own without one); it leaves the list when it closes. Returns 0 then.
int Abre(QWidget *w, bool modal, bool deshabilitaAnterior = true);

// Hides every loaded window, from the last to the first (SQL-error window).
void OcultaTodas();
// Makes every loaded window visible, from the first to the last.
void MuestraTodas();
// The window loaded last (the progress window skipped when another stands before it).
QString VentanaActual();

// The top-level or sub-window that shows w.
QWidget *Marcado(QWidget *w);
// A window of its own kept inside the available area of its screen (the one of the
// frame when it has not been shown): made smaller where it is larger, and moved in
// where it would open partly outside, its title bar and borders counted. A window
// never placed (as the report viewer) is centred in that area.
void DentroDePantalla(QWidget *w);
// The part of an editor below its toolbar, scrolling when the frame is narrower or
// lower than the editor: a frameless scroll area holding contenido. It leaves the
// keys to the editor (Page Down saves there; it does not scroll).
QWidget *Desplazable(QWidget *editor, QWidget *contenido);
// The editor's own layout: its toolbar fixed on top and, below it, the layout returned,
// which scrolls when the frame is narrower or lower than the editor.
QVBoxLayout *BarraFijaYDesplazable(QWidget *editor, QWidget *barra);

const QColor kColorDialogo(107, 173, 246);
const QColor kColorGris(235, 235, 235);

}

namespace ComunI {
void AsignaImagenes(QWidget *w);
void PreparaFormulario(QWidget *w, bool centrar, bool deshabilitaAnterior);
void PreparaFormularioColor(QWidget *w, bool centrar);
void CierraFormulario(QWidget *w);
void HabilitaAnterior(bool habilitado, QWidget *w);
void HabilitaAnteriorColor(bool habilitado, QWidget *w, bool color);
void ColoreaFormulario(bool gris, QWidget *w);
// The loaded window just before w in the list; nullptr when none.
QWidget *Anterior(const QWidget *w);
}

namespace QvaRCom {
// Index of the first open window of that name, letter case aside, in load order
// from 0 (the multi-document window); 0 also when none has it.
int IndiceFormulario(const QString &nombre);
// Places the open window of that index in the container (the multi-document
// window): left (container width - window width) \ 2 - 100 twips, top
// (container height - window height) \ 2 - 350 twips.
void CentraFormulario(int indice, QWidget *contenedor);
}
