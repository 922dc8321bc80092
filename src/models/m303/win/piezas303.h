#pragma once
// What the files of the 303 editor share: the page indices, the model code, the
// breakdown images and the small builders of its labels and boxes.

#include <QFont>
#include <QHash>
#include <QString>

class QLabel;
class QWidget;
class txtLetras;
class txtNum;

namespace Piezas303 {

// The pages of Ficha.
constexpr int kGeneral = 0, kSimplificado = 1, kResultado = 2, kExonerados = 3, kProrratas = 4;
inline const QString k303 = QStringLiteral("303");

// Images of the rate breakdown (Frm303Des) and of the panels (Frm303Des1): key and box focused after.
struct Imagen {
    bool panel;
    const char *tipo;
    const char *caja;
};
const QHash<QString, Imagen> &imagenes();

QLabel *rotulo(const QString &nombre, const QString &texto, QWidget *padre);
// A label that acts as a link: underlined, grey when disabled.
QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre);
txtNum *numerica(const QString &nombre, QWidget *padre, int ancho = 112, int enteros = 13, int decimales = 2);
txtLetras *cajaLetras(const QString &nombre, int largo, QWidget *padre, int ancho);
// A box the record computes: locked, skipped by Enter, never marking a change.
void calculada(txtNum *n);
QFont negrita(QFont f, int mas = 0);

}
