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
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
