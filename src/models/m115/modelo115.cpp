// Model 115: its descriptor in the registry.
#include "models/comun/retenciones.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = GenRetencion::Descriptor(
        QStringLiteral("115"), QStringLiteral("Retenciones de rendimientos del arrendamiento de inmuebles urbanos"), 3);
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M115/index.zul");
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV17-M115/index.zul");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GH02.shtml");
    // The boxes of its draft.
    m.borradores.casillas = {{QStringLiteral("c01"), QStringLiteral("01"), QStringLiteral("Nº de perceptores")},
                             {QStringLiteral("c02"), QStringLiteral("02"), QStringLiteral("Base de las retenciones e ingresos a cuenta")},
                             {QStringLiteral("c03"), QStringLiteral("03"), QStringLiteral("Retenciones e ingresos a cuenta")},
                             {QStringLiteral("c04"), QStringLiteral("04"), QStringLiteral("A deducir (declaración complementaria)")},
                             {QStringLiteral("ingre"), QStringLiteral("05"), QStringLiteral("Resultado a ingresar")}};
    // Its column in the obligations window (its flags are the withholding returns').
    m.obligaciones.columna = 3;
    // The status listing's base and amount, and the amount to pay.
    m.obligaciones.baseListado = QStringLiteral("c02");
    m.obligaciones.importeListado = QStringLiteral("c04+ingre");
    m.obligaciones.pago = QStringLiteral("ingre");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
