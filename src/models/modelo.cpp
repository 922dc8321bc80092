/*
 * Builds the function that turns a grid row into an editor window's opening properties, and the
 * default menu flags of a model.
 */
#include "models/modelo.h"

namespace Modelos {

std::function<AperturaVentana(const CampoFila &)> EditorDeFila(const QString &ventana,
                                                              const QList<QPair<QString, QString>> &propiedades)
{
    // Captures by value, because the function outlives this call's arguments.
    return [ventana, propiedades](const CampoFila &fila) {
        AperturaVentana a{ventana, {}};
        for (const auto &[propiedad, campo] : propiedades)
            a.propiedades.insert(propiedad, fila(campo).aVariant());
        return a;
    };
}

MenusModelo MenusPorDefecto(bool anual)
{
    MenusModelo m;
    m.listados = !anual;
    m.papelYNrc = !anual;
    return m;
}

}
