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
    // Filed directly through the basic filing form: the parties, the amounts and the withholdings of the record.
    m.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    m.envio.campos = {{QStringLiteral("P01"), 136, 144},
                      {QStringLiteral("P02"), 145, 159},
                      {QStringLiteral("P03"), 160, 174},
                      {QStringLiteral("P04"), 175, 189},
                      {QStringLiteral("P07"), 220, 234}};
    // Its annual summary: procedure "SPLstRes10193", by the keys of the income.
    m.resumenAnual.prefijo = QStringLiteral("10");
    m.resumenAnual.claves = {QStringLiteral("A.-Rdtos partic. fondos entidad"), QStringLiteral("B.-Rdtos cesión terceros capitales"),
                             QStringLiteral("D.-Rdtos cesión terceros capitales ent.vinculadas"),
                             QStringLiteral("C.-Otros Rdtos cap.mobiliario")};
    m.resumenAnual.columnasSuma = QStringLiteral("6,7,9,10");
    // Its import: last year's statement or file, the address option alone.
    m.importacion.desdeAnterior = QStringLiteral("ImportaAnterior193");
    m.importacion.desdeFichero = QStringLiteral("ImportaFichero193");
    m.importacion.opciones = ImportacionModelo::Opciones::Direccion;
    // Its filing obligations: the company's flag; column 6 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m193");
    m.obligaciones.kex.marca = QStringLiteral("ram_193");
    m.obligaciones.columna = 6;
    // The status listing shows no bank.
    m.obligaciones.listadoSinCuenta = true;
    RegistroModelos::Registra(m);
}
