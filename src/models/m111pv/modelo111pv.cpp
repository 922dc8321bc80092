// Model 111PV: its descriptor in the registry.
#include "models/m111pv/exporta111pv.h"
#include "models/m111pv/genera111pv.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("111PV"),
                                        QStringLiteral("Retenciones e ingresos a cuenta del País Vasco (Bizkaia)"),
                                        QStringLiteral("Irpf"), 2, {QStringLiteral("N")});
    // The payroll regime is in its returns' key.
    m.claveConRegimen = true;
    m.soloDesarrollo = true;
    m.campoPeriodo = QStringLiteral("Per");
    m.menus.consulta = false;
    m.menus.textoConsulta = QStringLiteral("Cop.Elect");
    m.ventanaEditor = QStringLiteral("Frm111PaisVasco");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu111"), QStringLiteral("mensu")}});
    // Lock and deletion keep to the row's period and kind (a fourth quarter and an
    // April are two returns); later periods are those of a larger number.
    m.bloqueoConPeriodo = true;
    m.bloqueoConClase = true;
    m.borradoConClase = true;
    m.borradoPorFechaPeriodo = false;
    m.dialogoListado = QStringLiteral("FrmExp111PV");
    m.generador = QStringLiteral("Gen111PV.Gen_111PV");
    m.escritor = QStringLiteral("Gen111PV.Inter111PV");
    m.genera = Gen111PV::Gen_111PV;
    m.listaFichero = Gen111PV::ListaFichero;
    // The payroll companies that file the 111 with the Basque provincial treasuries.
    m.empresas.nomina.marca = QStringLiteral("emp111");
    m.empresas.nomina.periodo = QStringLiteral("emp111%1T");
    m.empresas.nomina.condicion = [] { return QStringLiteral("empreg <> '0138' And SUBSTR(emph_c, 1, 2) IN ('01','20','48')"); };
    // Its range dialog: the accumulated return from the second period on.
    m.rangos.acumulado = RangosGeneracion::Acumulado::DesdeSegundoPeriodo;
    // The 111 of the payroll companies of the Basque provinces: their obligations
    // of the 111 are its, shown in the 111's column.
    m.obligaciones.varianteForalDe = QStringLiteral("111");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
