// Model 111PV: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("111PV");
    m.titulo = QStringLiteral("Retenciones e ingresos a cuenta del País Vasco (Bizkaia)");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 2;
    m.aplicaciones = {QStringLiteral("N")};
    m.soloDesarrollo = true;
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod111PV");

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("Per");
    m.ordenAlterna = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod111PV"), o, orden, ascendente);
    };

    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.consulta = false;
    m.menus.textoConsulta = QStringLiteral("Cop.Elect");

    m.ventanaEditor = QStringLiteral("Frm111PaisVasco");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu111"), QStringLiteral("mensu")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("FrmExp111PV");
    m.generador = QStringLiteral("Gen111PV.Gen_111PV");
    m.escritor = QStringLiteral("Gen111PV.Inter111PV");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
