// Model 193: its descriptor in the registry, a model of declared parties.
#include "models/comun/resumen_modelo.h"
#include "models/m193/fichero193.h"
#include "models/m193/genera193.h"
#include "registry/registro.h"

KARDO_REGISTRO_MODELO
{
    ModeloFiscal m = ResumenRetenciones::Descriptor(
        QStringLiteral("193"), QStringLiteral("Resumen anual de retenciones del capital mobiliario"), 2,
        QStringLiteral("/AEAT.sede/procedimientoini/GI12.shtml"), Gen193::GeneraModelo193, Gen193::GeneraFichero193);
    // Its files: a range of companies writes one; its paper listing goes to the family folder.
    m.ficheros = {};
    RegistroModelos::Registra(m);
}
