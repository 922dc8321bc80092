// Model 190: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("190");
    m.titulo = QStringLiteral("Resumen anual de retenciones del trabajo y de actividades económicas");
    m.grupo = QStringLiteral("Anuales");
    m.orden = 1;
    m.aplicaciones = {QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Anual;
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.tabla = QStringLiteral("Mod190");

    // One row per company, with the number of its declared parties.
    m.columnas = {0, 1, 2, 7, 10, 11};
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) {
        return ConsultaGrid::PorDeclarado(c, QStringLiteral("190"), true, orden);
    };

    m.menus = Modelos::MenusPorDefecto(true);
    m.menus.resumen = true;
    m.menus.certificados = true;
    m.avisoPresentacionWeb = true;

    m.ventanaEditor = QStringLiteral("Frm190");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    m.generador = QStringLiteral("Gen190.GeneraModelo190");
    m.escritor = QStringLiteral("Mod190.GeneraFichero190");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
