// Model 202: its descriptor in the registry.
#include "models/m202/fichero202.h"
#include "models/m202/gen202.h"
#include "registry/registro.h"

namespace {

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("202"),
                                        QStringLiteral("Pagos fraccionados del Impuesto sobre Sociedades"),
                                        QStringLiteral("Irpf"), 7, {QStringLiteral("C")});
    // A paper listing dates its returns.
    m.fechaPresentacionAlListar = true;
    // Three payment periods, no period kind: the amount of box 03, or of box 19 when it is zero.
    m.periodos = Periodos::Pago;
    m.rechazo = RechazoEdicion::VersionMensual;
    m.campoPeriodo = QStringLiteral("Per");
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        o.importe = QStringLiteral("CASE WHEN c03 = 0 THEN c19 ELSE c03 END AS Ingre");
        o.conMensu = false;
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod202"), o, orden, ascendente);
    };
    m.menus.resumen202 = true;
    m.avisoPresentacionWeb = true;
    m.ventanaEditor = QStringLiteral("Frm202Nu");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")}});
    // Its lock takes every period of the company.
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;
    m.borradoPorFechaPeriodo = false;
    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    m.generador = QStringLiteral("Gen202.GeneraModelo202");
    m.escritor = QStringLiteral("Gen202.GeneraFichero202");
    m.genera = Gen202::GeneraModelo202;
    m.listaFichero = Gen202::GeneraFichero202;
    // The companies that file it: the company's flag in each program.
    m.empresas.nomina.marca = QStringLiteral("emp202");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m202");
    m.empresas.kex.marca = QStringLiteral("ram_202");
    // Its run dialog: three periods from January, the year's notes and the configuration guide.
    m.rangos.periodos = 3;
    m.rangos.inicioFijo = true;
    m.rangos.novedades = QStringLiteral("NOVEDADES202_2p_18.pdf");
    m.rangos.configuracion = QStringLiteral("CONFIGURACION_202_1P_17.pdf");
    // Its listing dialog: whether the negative results are printed.
    m.listado.negativos = true;
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV18-M202/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GE00.shtml");
    m.paginas.rectificaciones = true;
    // The agency's consultation of its filed returns, by period.
    m.paginas.consultaConPeriodo = true;
    // Its filed returns by period, asked by the declarant's data.
    m.borradores.periodoCopia = BorradoresModelo::PeriodoCopia::Periodo;
    m.borradores.consultaDeclarante = true;
    // The declarant's full name, then the year and instalment ("2021 2P").
    m.declarante.nombre = DeclaranteModelo::Nombre::Completo;
    m.declarante.periodo = QLatin1Char('P');
    // Its filing obligations: the company's flag, a modality letter; column 12 of the
    // window. The status listing's amount is the amount to pay.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m202");
    m.obligaciones.marcaConModalidad = true;
    m.obligaciones.columna = 12;
    m.obligaciones.importeListado = QStringLiteral("CASE WHEN c03=0 THEN c17+c19 ELSE c02+c03 END");
    m.obligaciones.pago = m.obligaciones.importeListado;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
