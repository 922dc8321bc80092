// Model 347: its descriptor in the registry, a model of declared parties.
#include "models/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::PorDeclarado(QStringLiteral("347"),
                                           QStringLiteral("Declaración anual de operaciones con terceras personas"), 5,
                                           {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.listados = true;
    m.menus.declarados347 = true;
    m.generador = QStringLiteral("Gen347.GeneraModelo347");
    m.escritor = QStringLiteral("Gen347.GeneraFichero347");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
