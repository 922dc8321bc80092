// Model 123: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("123");
    m.titulo = QStringLiteral("Retenciones de rendimientos del capital mobiliario");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 4;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod123");

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.campoPeriodo = QStringLiteral("MiPer");
    m.ordenAlterna = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod123"), o, orden, ascendente);
    };

    m.menus = Modelos::MenusPorDefecto(false);

    m.ventanaEditor = QStringLiteral("Frm123");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});

    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    m.generador = QStringLiteral("Gen123.GeneraModelo123");
    m.escritor = QStringLiteral("Gen123.GeneraFichero123");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
