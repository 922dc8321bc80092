// The 340 VAT register books: registered for the drivers; they have no node in
// the model tree and no grid (the runs of other models produce them).
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("340");
    m.titulo = QStringLiteral("Libros registro del IVA");
    m.grupo = QStringLiteral("Iva");
    m.periodos = Periodos::Mensual;
    m.tabla = QStringLiteral("Mod340");
    m.menus.consulta = false;
    m.dialogoListado = QStringLiteral("FrmRlis340");
    m.generador = QStringLiteral("Gen340.GeneraModelo340");
    m.escritor = QStringLiteral("Gen340.GeneraFichero340");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
