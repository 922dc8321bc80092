// Model 115: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("115");
    m.titulo = QStringLiteral("Retenciones de rendimientos del arrendamiento de inmuebles urbanos");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 3;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod115");

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("MiPer");
    m.ordenAlterna = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod115"), o, orden, ascendente);
    };

    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M115/index.zul");

    m.ventanaEditor = QStringLiteral("Frm115");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});

    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    m.generador = QStringLiteral("Gen115.GeneraModelo115");
    m.escritor = QStringLiteral("Gen115.GeneraFichero115");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
