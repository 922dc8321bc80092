#pragma once
// Applies the lock state of a model window to its controls (the rule is
// ModComImpConKex::Efecto), then shows the lock picture and caption: the window
// carries an image list named "ImgsBloqueo" (ListaImagenes), a label "ImgBloqueo"
// for the picture and a label "LblBloqueo" for the caption.

#include <QList>
#include <QObject>
#include <QPixmap>

class QWidget;

// The window's image list: items numbered from 1.
class ListaImagenes : public QObject {
    Q_OBJECT
public:
    explicit ListaImagenes(QObject *parent = nullptr) : QObject(parent) {}
    QList<QPixmap> imagenes;
    QPixmap ListImages(int item) const { return imagenes.value(item - 1); }
};

namespace ModComImpConKex {

// A window without the three lock controls is a fault of that window: throws
// std::logic_error naming the missing one.
void BloqueaModelo(QWidget *ventana, bool bloqueado, bool edicion);

// The three lock controls with the program's two pictures (open and closed
// padlock), for the windows that show the lock state.
ListaImagenes *CreaImagenesBloqueo(QWidget *ventana);

}
