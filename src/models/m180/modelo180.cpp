// Model 180: its descriptor in the registry, a model of declared parties.
#include "models/comun/resumen_modelo.h"
#include "models/m180/fichero180.h"
#include "models/m180/genera180.h"
#include "registry/registro.h"

KARDO_REGISTRO_MODELO
{
    ModeloFiscal m = ResumenRetenciones::Descriptor(
        QStringLiteral("180"), QStringLiteral("Resumen anual de retenciones del arrendamiento de inmuebles urbanos"), 3,
        QStringLiteral("/AEAT.sede/procedimientoini/GI00.shtml"), Gen180::GeneraModelo180, Gen180::GeneraFichero180);
    // Its table holds several rows a company: the list of its filed returns names each once.
    m.borradores.copiaDistinta = true;
    RegistroModelos::Registra(m);
}
