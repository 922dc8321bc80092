// Model 200, the annual corporate-tax return: the corporate-tax program files it
// and keeps it in this program's catalog (Mod200P01, Mod200P11). Registered so
// that the obligations and the pending returns of the accounting companies list
// it; it has no node in the model tree, no grid, no editor and no generation.
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("200");
    m.titulo = QStringLiteral("Impuesto sobre Sociedades");
    m.grupo = QStringLiteral("Anuales");
    m.orden = 7;
    m.periodos = Periodos::Anual;
    m.tabla = QStringLiteral("Mod200P01");
    m.menus = Modelos::MenusPorDefecto(true);
    m.menus.consulta = false;
    // The obligations and pending returns of the accounting companies list it, by the
    // company's 201 flag, with its state and amount from the corporate-tax program's
    // pages; column 13 of the window.
    m.obligaciones.aplicaciones = {QStringLiteral("C")};
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m201");
    m.obligaciones.deSociedades = true;
    m.obligaciones.columna = 13;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
