// Model 123: its descriptor in the registry.
#include "models/comun/retenciones.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("123"),
                                        QStringLiteral("Retenciones de rendimientos del capital mobiliario"),
                                        QStringLiteral("Irpf"), 4, {QStringLiteral("C"), QStringLiteral("O")});
    m.ventanaEditor = QStringLiteral("Frm123");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});
    m.generador = QStringLiteral("Gen123.GeneraModelo123");
    m.escritor = QStringLiteral("Gen123.GeneraFichero123");
    // A paper listing marks the returns only with the year's print modules.
    m.listadoConModulos = true;
    m.genera = [](const PeticionGeneracion &p) { return GenRetencion::GeneraModelo(QStringLiteral("123"), p); };
    m.listaFichero = [](PeticionListado &p) { return GenRetencion::GeneraFichero(QStringLiteral("123"), p); };
    // The companies that file it: the year's flag and period kind in the accounting
    // program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp123");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m123");
    m.empresas.contabilidad.periodo = QStringLiteral("per123%1T");
    m.empresas.contabilidadDelEjercicio = true;
    m.empresas.kex.marca = QStringLiteral("ram_123");
    m.empresas.kex.periodo = QStringLiteral("Ram_Per123%1T");
    // Its range dialog: the accumulated return from the second period on.
    m.rangos.acumulado = RangosGeneracion::Acumulado::DesdeSegundoPeriodo;
    // Its paper listing prints through the Java runtime.
    m.listado.java = true;
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV15-M123/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GH04.shtml");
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
