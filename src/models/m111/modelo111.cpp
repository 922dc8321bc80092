// Model 111: its descriptor in the registry.
#include "models/m111/fichero111.h"
#include "models/m111/genera110.h"
#include "registry/registro.h"

namespace {

// The boxes of its draft: the returns of the NIF summed (Borrador::Consulta111).
QList<CasillaBorrador> casillasBorrador()
{
    static const char *const grupos[9] = {"Rendimientos del trabajo. Dinerarios", "Rendimientos del trabajo. En especie",
                                          "Actividades económicas. Dinerarios", "Actividades económicas. En especie",
                                          "Premios. Dinerarios", "Premios. En especie",
                                          "Ganancias aprovechamientos forestales. Dinerarios",
                                          "Ganancias aprovechamientos forestales. En especie", "Cesión de derechos de imagen"};
    static const char *const partes[3] = {"Nº de perceptores", "Importe de las percepciones", "Importe de las retenciones"};
    QList<CasillaBorrador> l;
    for (int i = 1; i <= 27; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        l << CasillaBorrador{QStringLiteral("C") + n, n,
                             QString::fromUtf8(grupos[(i - 1) / 3]) + QStringLiteral(" - ") + QString::fromUtf8(partes[(i - 1) % 3])};
    }
    l << CasillaBorrador{QStringLiteral("C28"), QStringLiteral("28"), QStringLiteral("Suma de retenciones")}
      << CasillaBorrador{QStringLiteral("C29"), QStringLiteral("29"), QStringLiteral("A deducir (declaración complementaria)")}
      << CasillaBorrador{QStringLiteral("Ingresos"), QStringLiteral("30"), QStringLiteral("Resultado a ingresar")};
    return l;
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(
        QStringLiteral("111"), QStringLiteral("Retenciones e ingresos a cuenta del trabajo y de actividades económicas"),
        QStringLiteral("Irpf"), 1, {QStringLiteral("N"), QStringLiteral("C"), QStringLiteral("O")});
    // The payroll regime is in its returns' key; a paper listing dates them.
    m.claveConRegimen = true;
    m.fechaPresentacionAlListar = true;
    m.menus.resumen = true;
    // Its summary of the withholdings, of every period.
    m.abreResumen = [](long empresa) {
        return AperturaVentana{QStringLiteral("FrmRes110"), {{QStringLiteral("Emp"), qint64(empresa)}, {QStringLiteral("Pend"), false}}};
    };
    m.menus.imprimir = true;
    m.formularioWeb = QStringLiteral("/wlpl/OV17-M111/index.zul");
    m.ventanaEditor = QStringLiteral("Frm110");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu111"), QStringLiteral("mensu")}});
    m.generador = QStringLiteral("Gen110.GeneraModelo111");
    m.escritor = QStringLiteral("Gen110.GeneraFichero111");
    m.genera = Gen110::GeneraModelo111;
    m.listaFichero = Gen110::GeneraFichero111;
    // The companies that file it: the payroll company's flag and period kind (not the
    // assistants' regime, 0138), the year's 110 flag and kind in the accounting
    // program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp111");
    m.empresas.nomina.periodo = QStringLiteral("emp111%1T");
    m.empresas.nomina.condicion = [] { return QStringLiteral("empreg <> '0138'"); };
    m.empresas.contabilidad.marca = QStringLiteral("emp_m110");
    m.empresas.contabilidad.periodo = QStringLiteral("per111%1T");
    m.empresas.contabilidadDelEjercicio = true;
    m.empresas.kex.marca = QStringLiteral("ram_110");
    m.empresas.kex.periodo = QStringLiteral("Ram_Per111%1T");
    // Its range dialog: the accumulated return from the second period on.
    m.rangos.acumulado = RangosGeneracion::Acumulado::DesdeSegundoPeriodo;
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV17-M111/index.zul");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GH01.shtml");
    // The agency's consultation of its filed returns, by period.
    m.paginas.consulta = QStringLiteral("COIN1111");
    m.paginas.consultaConPeriodo = true;
    // Its drafts: the returns of the NIF summed; the agency's from a page that posts
    // its file. Its filed returns by period and kind, asked by the declarant's data.
    m.borradores.datos = BorradoresModelo::Datos::SumaNif;
    m.borradores.casillas = casillasBorrador();
    m.borradores.agencia = BorradoresModelo::Agencia::PaginaBorrador;
    m.borradores.periodoCopia = BorradoresModelo::PeriodoCopia::Modalidad;
    m.borradores.consultaDeclarante = true;
    // Its filing obligations: the accounting year's 110 flag and the branch's, the
    // payroll company's, each with the period kind of the quarters; column 1 of the window.
    m.obligaciones.contabilidad = {QStringLiteral("emp_m110"), QStringLiteral("per111%1t")};
    m.obligaciones.kex = {QStringLiteral("ram_110"), QStringLiteral("ram_per111%1t")};
    m.obligaciones.nomina = {QStringLiteral("emp111"), QStringLiteral("emp111%1t")};
    m.obligaciones.columna = 1;
    // The status listing's base and amount, and the amount to pay.
    m.obligaciones.baseListado = QStringLiteral("(b110_c02+b110_c05+b110_c08+b110_c11+b110_c14+B110_c17+B110_c20+B110_c23+B110_c26)");
    m.obligaciones.importeListado = QStringLiteral("B110_c29+ingre");
    m.obligaciones.pago = QStringLiteral("ingre");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
