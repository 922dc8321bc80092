// Model 180: its descriptor in the registry, a model of declared parties.
#include "models/m180/fichero180.h"
#include "models/m180/genera180.h"
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::PorDeclarado(QStringLiteral("180"),
                                           QStringLiteral("Resumen anual de retenciones del arrendamiento de inmuebles urbanos"), 3,
                                           {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.resumen = true;
    m.menus.certificados = true;
    m.generador = QStringLiteral("Gen180.GeneraModelo180");
    m.escritor = QStringLiteral("Gen180.GeneraFichero180");
    m.genera = Gen180::GeneraModelo180;
    m.listaFichero = Gen180::GeneraFichero180;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
