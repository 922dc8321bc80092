// Model 115: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("115"),
                                        QStringLiteral("Retenciones de rendimientos del arrendamiento de inmuebles urbanos"),
                                        QStringLiteral("Irpf"), 3, {QStringLiteral("C"), QStringLiteral("O")});
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M115/index.zul");
    m.ventanaEditor = QStringLiteral("Frm115");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});
    m.generador = QStringLiteral("Gen115.GeneraModelo115");
    m.escritor = QStringLiteral("Gen115.GeneraFichero115");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
