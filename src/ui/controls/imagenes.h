#pragma once
// The program's pictures, drawn in code: its icon, the main 16 x 16 image list (12 tick,
// 6 red cross, 17 return arrow, 18/19 ascending/descending arrows ...), the
// second image list of the buttons, the image holders of button and title
// pictures, and the message window's icons.

#include <QIcon>
#include <QPixmap>

namespace Imagenes {

QPixmap Lbot(int numero);
QPixmap Botones(int numero);
QPixmap ImgBtn();
QPixmap ImgTit();
// Message icons: 1 red cross, 2 warning triangle, 3 information bubble,
// 4 question bubble, 5 two persons, 6 keys, 7 magnifying glass. Size in pixels.
QPixmap IconoMensaje(int celda, int lado = 32);
QPixmap Lupa();
// The program's own icon (windows, sub-windows, the desktop).
QIcon Programa();

}
