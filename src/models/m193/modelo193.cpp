// Model 193: its descriptor in the registry, a model of declared parties.
#include "models/m193/fichero193.h"
#include "models/m193/genera193.h"
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::PorDeclarado(QStringLiteral("193"),
                                           QStringLiteral("Resumen anual de retenciones del capital mobiliario"), 2,
                                           {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.resumen = true;
    m.menus.certificados = true;
    m.generador = QStringLiteral("Gen193.GeneraModelo193");
    m.escritor = QStringLiteral("Gen193.GeneraFichero193");
    m.genera = Gen193::GeneraModelo193;
    m.listaFichero = Gen193::GeneraFichero193;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
