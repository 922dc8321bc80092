// Model 190: its descriptor in the registry, a model of declared parties with the
// payroll regime in its key.
#include "models/m190/fichero190.h"
#include "models/m190/genera190.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::PorDeclarado(QStringLiteral("190"),
                                           QStringLiteral("Resumen anual de retenciones del trabajo y de actividades económicas"), 1,
                                           {QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")}, true);
    // The 2021 edition offers it in development mode only; the 2020 edition always.
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.menus.resumen = true;
    m.abreResumen = Modelos::ResumenAnualDe(m.codigo);
    m.menus.certificados = true;
    m.ventanaEditor = QStringLiteral("Frm190");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    m.generador = QStringLiteral("Gen190.GeneraModelo190");
    m.escritor = QStringLiteral("Mod190.GeneraFichero190");
    m.genera = Gen190::GeneraModelo190;
    m.listaFichero = Mod190::GeneraFichero190;
    // Every company of the range: the generator reads each one's flag and names
    // those without it.
    m.empresas.nomina.columnas = QStringLiteral(",emp190 as emp_m190 ");
    m.empresas.contabilidad.columnas = QStringLiteral(",emp_m190");
    m.empresas.kex.columnas += QStringLiteral(",'N' AS emp_m190");
    m.rangos.inicioFijo = true;
    m.rangos.novedades = QStringLiteral("NOVEDADES190_%1.pdf");
    m.rangos.textoNovedades = QStringLiteral("Novedades y criterios de generación");
    m.rangos.novedadesEnCertificados = false;
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/PAIN-M190/E2020/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GI10.shtml");
    // Its filed returns, each company once (a row per regime), the payroll's of the
    // session's regime; asked by the declarant's data.
    m.borradores.copiaDistinta = true;
    m.borradores.copiaDelRegimen = true;
    m.borradores.consultaDeclarante = true;
    // Filed directly through the basic filing form: the parties, withholdings and payments of the record.
    m.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    m.envio.campos = {{QStringLiteral("P01"), 136, 144}, {QStringLiteral("P02"), 145, 160}, {QStringLiteral("P03"), 161, 175}};
    // Its annual summary: procedure "SPLstRes12190", by the keys of the payments.
    m.resumenAnual.prefijo = QStringLiteral("12");
    m.resumenAnual.claves = {QStringLiteral("A.-Empleados Cuenta Ajena"), QStringLiteral("B.-Pensionistas"),
                             QStringLiteral("C.-Prestación Desempleo"), QStringLiteral("D.-Pago Unico Desempleo"),
                             QStringLiteral("E.-Consejeros y Administradores"), QStringLiteral("F.-Cursos,Conferencias"),
                             QStringLiteral("G.-Act.Profesionales"), QStringLiteral("H.-Agrícolas y Ganaderas"),
                             QStringLiteral("I.-Rdto.Art.70.2 letra b"), QStringLiteral("J.-Derechos Imagen"),
                             QStringLiteral("K.-Premios"), QStringLiteral("L.-Exentas y Dietas")};
    m.resumenAnual.columnasSuma = QStringLiteral("6,7,8,9,10");
    // Its import: last year's statement or file with the three options, and this year's file added.
    m.importacion.desdeAnterior = QStringLiteral("ImportaAnterior190");
    m.importacion.desdeFichero = QStringLiteral("ImportaFichero190");
    m.importacion.actual = QStringLiteral("ImportaFichero190Actual");
    m.importacion.preguntaActual =
        QStringLiteral("Los registros importados del fichero se añadiran a los que ya figuran en el modelo.\r\n"
                       "No se efectuan validaciones. El usuario se responsabiliza en todo caso de revisar los datos "
                       "importados y de actualizarlos o completarlos manualmente en caso de que fuese necesario. "
                       "¿Desea continuar?");
    // Its filing obligations: the company's flag; column 2 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m190");
    m.obligaciones.kex.marca = QStringLiteral("ram_190");
    m.obligaciones.nomina.marca = QStringLiteral("emp190");
    m.obligaciones.columna = 2;
    // The status listing shows no bank.
    m.obligaciones.listadoSinCuenta = true;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
