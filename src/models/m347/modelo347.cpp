// Model 347: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("347");
    m.titulo = QStringLiteral("Declaración anual de operaciones con terceras personas");
    m.grupo = QStringLiteral("Anuales");
    m.orden = 5;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Anual;
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.tabla = QStringLiteral("Mod347");

    // One row per company, with the number of its declared parties.
    m.columnas = {0, 1, 2, 7, 10, 11};
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) {
        return ConsultaGrid::PorDeclarado(c, QStringLiteral("347"), false, orden);
    };

    m.menus = Modelos::MenusPorDefecto(true);
    m.menus.listados = true;
    m.menus.declarados347 = true;
    m.avisoPresentacionWeb = true;

    m.ventanaEditor = QStringLiteral("Frm347");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    m.generador = QStringLiteral("Gen347.GeneraModelo347");
    m.escritor = QStringLiteral("Gen347.GeneraFichero347");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
