/*
 * Fills the model's descriptor from its code, so that menus, entry names, flag columns and the
 * form's page follow from one string, and hooks in the two functions that generate and write it.
 */
#include "models/comun/resumen_modelo.h"

namespace ResumenRetenciones {

ModeloFiscal Descriptor(const QString &codigo, const QString &titulo, int orden, const QString &tramites,
                        std::function<bool(const PeticionGeneracion &)> genera, std::function<int(PeticionListado &)> fichero)
{
    ModeloFiscal m = Modelos::PorDeclarado(codigo, titulo, orden, {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.resumen = true;
    m.abreResumen = Modelos::ResumenAnualDe(codigo);
    m.menus.certificados = true;
    const QString gen = QStringLiteral("Gen") + codigo;
    m.generador = gen + QStringLiteral(".GeneraModelo") + codigo;
    m.escritor = gen + QStringLiteral(".GeneraFichero") + codigo;
    // Both functions were taken by value and are moved in, so the descriptor holds its own.
    m.genera = std::move(genera);
    m.listaFichero = std::move(fichero);
    // Every company of the range: the generator reads each one's flag and names
    // those without it.
    m.empresas.nomina.marca = QStringLiteral("emp") + codigo;
    m.empresas.contabilidad.columnas = QStringLiteral(",emp_m") + codigo;
    // Appended, where the accounting columns above are set outright; the constant 'N' gives the
    // Kex rows a column of the same name.
    m.empresas.kex.columnas += QStringLiteral(",'N' AS emp_m") + codigo;
    m.rangos.inicioFijo = true;
    m.paginas.formulario = QStringLiteral("/wlpl/PAIN-M") + codigo + QStringLiteral("/E2020/index.zul");
    m.paginas.tramites = tramites;
    // Its filed returns, asked by the declarant's data.
    m.borradores.consultaDeclarante = true;
    return m;
}

}
