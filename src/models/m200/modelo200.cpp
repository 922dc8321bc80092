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
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
