// Model 202: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("202");
    m.titulo = QStringLiteral("Pagos fraccionados del Impuesto sobre Sociedades");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 7;
    m.aplicaciones = {QStringLiteral("C")};
    m.periodos = Periodos::Pago;
    m.rechazo = RechazoEdicion::VersionMensual;
    m.tabla = QStringLiteral("Mod202");

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("Per");
    m.ordenAlterna = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        o.importe = QStringLiteral("CASE WHEN c03 = 0 THEN c19 ELSE c03 END AS Ingre");
        o.conMensu = false;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod202"), o, orden, ascendente);
    };

    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.resumen202 = true;
    m.avisoPresentacionWeb = true;

    m.ventanaEditor = QStringLiteral("Frm202Nu");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    m.generador = QStringLiteral("Gen202.GeneraModelo202");
    m.escritor = QStringLiteral("Gen202.GeneraFichero202");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
