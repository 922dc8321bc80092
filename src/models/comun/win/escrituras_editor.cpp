/*
 * Keeps one list of writing actions for the whole program, where registering the same window and
 * action again replaces the functions in place and keeps the position.
 */
#include "models/comun/win/escrituras_editor.h"

namespace EscriturasEditor {

namespace {
QList<Escritura> &lista()
{
    // Created on first use, so it exists even for registrations made during static initialisation.
    static QList<Escritura> l;
    return l;
}
}

void Registra(const QString &ventana, const QString &accion, const std::function<void(QWidget *)> &ejecuta,
              const std::function<void(QWidget *)> &prepara)
{
    for (Escritura &e : lista())
        if (e.ventana == ventana && e.accion == accion) {
            e.ejecuta = ejecuta;
            e.prepara = prepara;
            return;
        }
    lista() << Escritura{ventana, accion, ejecuta, prepara};
}

QList<Escritura> Todas() { return lista(); }

}
