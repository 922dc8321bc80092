#pragma once
// The family's toolbar. Twelve buttons in this order: first (generate in the
// model editors, add in record grids), modify, delete, filter, print, previous,
// next, three extra buttons, save, close; listing windows add screen preview and
// data view. Each button raises ButtonClick with its event number, the same role
// in every window:
//   9 first, 10 modify, 11 delete, 12 filter, 13 print, 14 save, 15 close,
//   16 previous, 17 next, 18-20 extra 1-3, 21 data view, 22 screen preview.
// HabiBoton addresses one button by its index:
//   2 first, 3 modify, 4 delete, 5 filter, 6 screen, 7 data view, 8 print,
//   9 previous, 10 next, 12-14 extra 1-3, 16 save, 17 close.

#include "ui/controls/familia.h"

#include <QList>
#include <QWidget>

class QToolButton;

class Qvtool : public QWidget {
    Q_OBJECT
public:
    enum Boton {
        Primero, Modificar, Borrar, Filtro, Imprimir, Anterior, Siguiente,
        Extra1, Extra2, Extra3, Grabar, Cerrar, Pantalla, Datos, NumBotones
    };
    enum Evento {
        EvPrimero = 9, EvModificar = 10, EvBorrar = 11, EvFiltro = 12, EvImprimir = 13,
        EvGrabar = 14, EvCerrar = 15, EvAnterior = 16, EvSiguiente = 17,
        EvExtra1 = 18, EvExtra2 = 19, EvExtra3 = 20, EvDatos = 21, EvPantalla = 22
    };

    explicit Qvtool(QWidget *parent = nullptr);
    KARDO_PROPIEDADES_FAMILIA

    static int evento(Boton b);
    static int indice(Boton b);
    // The button of a HabiBoton index; NumBotones when none.
    static Boton botonDeIndice(int indice);

    // Enabled state of one button by its index.
    void HabiBoton(int indice, bool habilitado);
    // Twelve enabled states in the order first, modify, delete, filter, print,
    // previous, next, extra 1, extra 2, extra 3, save, close.
    void HabiBotones(const QList<bool> &estados);
    bool BotonHabilitado(int indice) const;

    void setBotonVisible(Boton b, bool visible);
    bool botonVisible(Boton b) const;
    // The first button generates ("Generar") or adds ("Añadir").
    void setGenerar(bool generar);
    // Dialogs that only save and close: the buttons from first to next hidden.
    void setSoloGrabarYCerrar();
    // Listing windows: screen preview and data view shown, the editing buttons hidden.
    void setModoListado(bool listado);
    // Caption, tooltip and picture number (main image list) of extra button 1-3;
    // a caption shows the button.
    void setExtra(int n, const QString &texto, const QString &ayuda = QString(), int imagen = 0);

    QToolButton *boton(Boton b) const { return botones_.value(b); }
    // The button whose caption (without "&" and trailing blanks) is the text.
    QToolButton *botonPorTexto(const QString &texto) const;

Q_SIGNALS:
    void ButtonClick(int evento);

private:
    QList<QToolButton *> botones_;
};
