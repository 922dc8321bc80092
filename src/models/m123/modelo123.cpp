// Model 123: its descriptor in the registry.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("123"),
                                        QStringLiteral("Retenciones de rendimientos del capital mobiliario"),
                                        QStringLiteral("Irpf"), 4, {QStringLiteral("C"), QStringLiteral("O")});
    m.ventanaEditor = QStringLiteral("Frm123");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});
    m.generador = QStringLiteral("Gen123.GeneraModelo123");
    m.escritor = QStringLiteral("Gen123.GeneraFichero123");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
