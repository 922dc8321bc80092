/*
 * Builds the toolbar from one table and raises each click as ButtonClick with the button's event
 * number. A button has three numbers: its Boton position, which subscripts both the table and
 * botones_, the index that callers pass to HabiBoton, and the event number. Modificar, for
 * example, is position 1, index 3, event 10. The remaining methods change enabled state,
 * visibility or captions of the buttons made in the constructor.
 */
#include "ui/controls/qvtool.h"
#include "ui/controls/imagenes.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// One row of kBotones. Rows must stay in the order of Qvtool::Boton, because evento(), indice()
// and the constructor subscript the table with that enum. An imagen of 0 means no icon.
struct Definicion {
    const char *texto;
    const char *ayuda;
    int imagen;
    int evento;
    int indice;
    bool visible;
};

// Index 1, 11 and 15 were separators of the original bar; their numbers stay free.
const Definicion kBotones[Qvtool::NumBotones] = {
    {"Generar", "Generar", 20, 9, 2, true},
    {"Modificar", "Modificar", 21, 10, 3, true},
    {"Borrar", "Borrar", 6, 11, 4, true},
    {"Filtro", "Filtrar", 7, 12, 5, true},
    {"Imprimir", "Imprimir", 8, 13, 8, true},
    {"Anterior", "Anterior", 3, 16, 9, true},
    {"Siguiente", "Siguiente", 4, 17, 10, true},
    {"", "", 0, 18, 12, false},
    {"", "", 0, 19, 13, false},
    {"", "", 0, 20, 14, false},
    {"Grabar", "Grabar", 12, 14, 16, true},
    {"Salir", "Salir", 17, 15, 17, true},
    {"Pantalla", "Presentación preliminar", 7, 22, 6, false},
    {"Datos", "Vista de datos", 1, 21, 7, false},
};

}

Qvtool::Qvtool(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    // Display order: the twelve, with screen and data view before print.
    const Boton orden[] = {Primero, Modificar, Borrar, Filtro, Pantalla, Datos, Imprimir, Anterior,
                           Siguiente, Extra1, Extra2, Extra3, Grabar, Cerrar};
    // Buttons are created in enum order, so that botones_[b] matches kBotones[b]; the layout order
    // is applied separately afterwards.
    botones_.resize(NumBotones);
    for (int i = 0; i < NumBotones; ++i) {
        const Definicion &d = kBotones[i];
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("QvtoolBoton%1").arg(d.indice));
        b->setText(QString::fromUtf8(d.texto));
        b->setToolTip(QString::fromUtf8(d.ayuda));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        if (d.imagen)
            b->setIcon(QIcon(Imagenes::Lbot(d.imagen)));
        b->setVisible(d.visible);
        // The handler captures a copy of the number, since the loop variables are gone by the time
        // of a click.
        const int ev = d.evento;
        connect(b, &QToolButton::clicked, this, [this, ev] { Q_EMIT ButtonClick(ev); });
        botones_[i] = b;
    }
    for (Boton b : orden)
        lay->addWidget(botones_.at(b));
    lay->addStretch(1);
}

int Qvtool::evento(Boton b) { return kBotones[b].evento; }
int Qvtool::indice(Boton b) { return kBotones[b].indice; }

// Linear search of the table: index 8 gives Imprimir, while the free index 11 gives NumBotones,
// which callers must test before using it as a subscript.
Qvtool::Boton Qvtool::botonDeIndice(int indice)
{
    for (int i = 0; i < NumBotones; ++i)
        if (kBotones[i].indice == indice)
            return Boton(i);
    return NumBotones;
}

void Qvtool::HabiBoton(int indice, bool habilitado)
{
    const Boton b = botonDeIndice(indice);
    if (b != NumBotones)
        botones_.at(b)->setEnabled(habilitado);
}

// Goes by position, not by index, and stops before Pantalla and Datos. A shorter list leaves the
// remaining buttons as they were.
void Qvtool::HabiBotones(const QList<bool> &estados)
{
    for (int i = 0; i < 12 && i < estados.size(); ++i)
        botones_.at(i)->setEnabled(estados.at(i));
}

bool Qvtool::BotonHabilitado(int indice) const
{
    const Boton b = botonDeIndice(indice);
    return b != NumBotones && botones_.at(b)->isEnabled();
}

void Qvtool::setBotonVisible(Boton b, bool visible) { botones_.at(b)->setVisible(visible); }
// Reads the button's own hidden flag; isVisible() would also be false while the window itself is
// not yet shown.
bool Qvtool::botonVisible(Boton b) const { return !botones_.at(b)->isHidden(); }

void Qvtool::setGenerar(bool generar)
{
    botones_.at(Primero)->setText(generar ? QStringLiteral("Generar") : QStringLiteral("Añadir"));
    botones_.at(Primero)->setToolTip(botones_.at(Primero)->text());
    botones_.at(Primero)->setIcon(QIcon(Imagenes::Lbot(generar ? 20 : 22)));
}

void Qvtool::setSoloGrabarYCerrar()
{
    for (Boton b : {Primero, Modificar, Borrar, Filtro, Imprimir, Anterior, Siguiente})
        setBotonVisible(b, false);
}

void Qvtool::setModoListado(bool listado)
{
    for (Boton b : {Primero, Modificar, Borrar, Filtro, Anterior, Siguiente, Grabar})
        botones_.at(b)->setVisible(!listado);
    botones_.at(Pantalla)->setVisible(listado);
    // Printing belongs to both modes, so it is shown whatever an earlier call hid.
    botones_.at(Imprimir)->setVisible(true);
}

void Qvtool::setExtra(int n, const QString &texto, const QString &ayuda, int imagen)
{
    if (n < 1 || n > 3)
        return;
    // The three extras are consecutive in the enum: n = 2 gives 7 + 2 - 1 = 8, Extra2.
    QToolButton *b = botones_.at(Extra1 + n - 1);
    b->setText(texto);
    b->setToolTip(ayuda.isEmpty() ? texto : ayuda);
    b->setIcon(imagen ? QIcon(Imagenes::Lbot(imagen)) : QIcon());
    b->setVisible(!texto.isEmpty());
}

// Compares the current captions, so the first button answers to "Generar" or "Añadir" depending on
// setGenerar(). Hidden buttons are searched too.
QToolButton *Qvtool::botonPorTexto(const QString &texto) const
{
    for (QToolButton *b : botones_) {
        QString t = b->text();
        t.remove(QLatin1Char('&'));
        if (t.trimmed() == texto.trimmed())
            return b;
    }
    return nullptr;
}
