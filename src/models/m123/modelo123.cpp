// Model 123: its descriptor in the registry.
#include "models/comun/retenciones.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = GenRetencion::Descriptor(QStringLiteral("123"),
                                              QStringLiteral("Retenciones de rendimientos del capital mobiliario"), 4);
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV15-M123/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GH04.shtml");
    // The boxes of its draft; the agency's draft window shows only the steps.
    m.borradores.casillas = {
        {QStringLiteral("c01"), QStringLiteral("01"), QStringLiteral("Rendimientos dinerarios - Nº de perceptores")},
        {QStringLiteral("c02"), QStringLiteral("02"), QStringLiteral("Rendimientos dinerarios - Base de las retenciones")},
        {QStringLiteral("c03"), QStringLiteral("03"), QStringLiteral("Rendimientos dinerarios - Retenciones")},
        {QStringLiteral("c04"), QStringLiteral("04"), QStringLiteral("Rendimientos en especie - Nº de perceptores")},
        {QStringLiteral("c05"), QStringLiteral("05"), QStringLiteral("Rendimientos en especie - Base de los ingresos a cuenta")},
        {QStringLiteral("c06"), QStringLiteral("06"), QStringLiteral("Rendimientos en especie - Ingresos a cuenta")},
        {QStringLiteral("c07"), QStringLiteral("07"), QStringLiteral("A deducir (declaración complementaria)")},
        {QStringLiteral("ingre"), QStringLiteral("08"), QStringLiteral("Resultado a ingresar")}};
    m.borradores.agenciaInactiva = true;
    // Its column in the obligations window (its flags are the withholding returns').
    m.obligaciones.columna = 5;
    // The status listing's base and amount, and the amount to pay.
    m.obligaciones.baseListado = QStringLiteral("c02");
    m.obligaciones.importeListado = QStringLiteral("c07+ingre");
    m.obligaciones.pago = QStringLiteral("ingre");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
