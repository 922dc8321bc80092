// Model 111: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("111");
    m.titulo = QStringLiteral("Retenciones e ingresos a cuenta del trabajo y de actividades económicas");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 1;
    m.aplicaciones = {QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod111");

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("MiPer");
    m.ordenAlterna = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod111"), o, orden, ascendente);
    };

    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.resumen = true;
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M111/index.zul");

    m.ventanaEditor = QStringLiteral("Frm110");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu111"), QStringLiteral("mensu")}});

    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    m.generador = QStringLiteral("Gen110.GeneraModelo111");
    m.escritor = QStringLiteral("Gen110.GeneraFichero111");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
