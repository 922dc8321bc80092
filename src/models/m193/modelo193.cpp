// Model 193: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("193");
    m.titulo = QStringLiteral("Resumen anual de retenciones del capital mobiliario");
    m.grupo = QStringLiteral("Anuales");
    m.orden = 2;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Anual;
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.tabla = QStringLiteral("Mod193");

    // One row per company, with the number of its declared parties.
    m.columnas = {0, 1, 2, 7, 10, 11};
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) {
        return ConsultaGrid::PorDeclarado(c, QStringLiteral("193"), false, orden);
    };

    m.menus = Modelos::MenusPorDefecto(true);
    m.menus.resumen = true;
    m.menus.certificados = true;
    m.avisoPresentacionWeb = true;

    m.ventanaEditor = QStringLiteral("Frm193");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    m.generador = QStringLiteral("Gen193.GeneraModelo193");
    m.escritor = QStringLiteral("Gen193.GeneraFichero193");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
