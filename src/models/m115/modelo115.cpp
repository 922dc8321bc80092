// Model 115: its descriptor in the registry.
#include "models/comun/retenciones.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("115"),
                                        QStringLiteral("Retenciones de rendimientos del arrendamiento de inmuebles urbanos"),
                                        QStringLiteral("Irpf"), 3, {QStringLiteral("C"), QStringLiteral("O")});
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M115/index.zul");
    m.ventanaEditor = QStringLiteral("Frm115");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});
    m.generador = QStringLiteral("Gen115.GeneraModelo115");
    m.escritor = QStringLiteral("Gen115.GeneraFichero115");
    // A paper listing marks the returns only with the year's print modules.
    m.listadoConModulos = true;
    m.genera = [](const PeticionGeneracion &p) { return GenRetencion::GeneraModelo(QStringLiteral("115"), p); };
    m.listaFichero = [](PeticionListado &p) { return GenRetencion::GeneraFichero(QStringLiteral("115"), p); };
    // The companies that file it: the year's flag and period kind in the accounting
    // program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp115");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m115");
    m.empresas.contabilidad.periodo = QStringLiteral("per115%1T");
    m.empresas.contabilidadDelEjercicio = true;
    m.empresas.kex.marca = QStringLiteral("ram_115");
    m.empresas.kex.periodo = QStringLiteral("Ram_Per115%1T");
    // Its range dialog: the accumulated return from the second period on.
    m.rangos.acumulado = RangosGeneracion::Acumulado::DesdeSegundoPeriodo;
    // Its paper listing prints through the Java runtime.
    m.listado.java = true;
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV17-M115/index.zul");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GH02.shtml");
    // Its files: one per company named after its declarant, its paper listing too.
    m.ficheros.porEmpresa = true;
    m.ficheros.listadoPorDeclarante = true;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
