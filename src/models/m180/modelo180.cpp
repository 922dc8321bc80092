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
    // Filed directly through the basic filing form: the parties, rents and withholdings of the record.
    m.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    m.envio.campos = {{QStringLiteral("P01"), 136, 144}, {QStringLiteral("P02"), 145, 160}, {QStringLiteral("P03"), 161, 175}};
    // Its annual summary: procedure "SPLstRes14180", by the keys of the rents.
    m.resumenAnual.claves = {QStringLiteral("A.-Rendimientos dinerarios"), QStringLiteral("B.-Rendimientos en especie")};
    m.resumenAnual.columnasSuma = QStringLiteral("5,6");
    // Its import: last year's statement or file, the property references and the address.
    m.importacion.desdeAnterior = QStringLiteral("ImportaAnterior180");
    m.importacion.desdeFichero = QStringLiteral("ImportaFichero180");
    m.importacion.opciones = ImportacionModelo::Opciones::Catastro;
    // Its filing obligations: the company's flag; column 4 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m180");
    m.obligaciones.kex.marca = QStringLiteral("ram_180");
    m.obligaciones.columna = 4;
    // The status listing shows no bank.
    m.obligaciones.listadoSinCuenta = true;
    RegistroModelos::Registra(m);
}
