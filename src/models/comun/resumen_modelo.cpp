#include "models/comun/resumen_modelo.h"

namespace ResumenRetenciones {

ModeloFiscal Descriptor(const QString &codigo, const QString &titulo, int orden,
                        std::function<bool(const PeticionGeneracion &)> genera, std::function<int(PeticionListado &)> fichero)
{
    ModeloFiscal m = Modelos::PorDeclarado(codigo, titulo, orden, {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.resumen = true;
    m.menus.certificados = true;
    const QString gen = QStringLiteral("Gen") + codigo;
    m.generador = gen + QStringLiteral(".GeneraModelo") + codigo;
    m.escritor = gen + QStringLiteral(".GeneraFichero") + codigo;
    m.genera = std::move(genera);
    m.listaFichero = std::move(fichero);
    return m;
}

}
