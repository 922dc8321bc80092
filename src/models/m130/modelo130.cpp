// Model 130: its descriptor in the registry.
#include "models/comun/pagos_fraccionados.h"
#include "models/m130/fichero130.h"
#include "models/m130/genera130.h"
#include "registry/registro.h"

namespace {

// One row per co-owner share: the company's and the co-owner's address-book
// entries, the co-owners of the sibling program for the fiscal year; a row
// without co-owner shows the company's NIF.
ConsultaSql consulta(const ContextoGrid &c)
{
    using namespace ConsultaGrid;
    ConsultaSql q(
        QStringLiteral("SELECT mod130.emp AS Cod,(dircon.dir_ape1 || ' ' || dircon.dir_ape2 || ' ' || dircon.dir_nom) AS Emp,")
            + QStringLiteral("mod130.cif,mod130.per,(dircomu.dir_ape1 || ' ' || dircomu.dir_ape2 || ' ' || dircomu.dir_nom) AS participe,")
            + QStringLiteral("CASE WHEN COALESCE(mod130.dni,'') = '' THEN mod130.cif ELSE mod130.dni END AS dni,")
            + QStringLiteral("mod130.List,mod130.ingre AS Ingre,mod130.ndni, ") + Bloqueo(QStringLiteral("mod130.Bloqueo"))
            + QStringLiteral(" AS Bloqueo") + ConCsv(c, QStringLiteral(",mod130.csv")) + QStringLiteral(" FROM mod130 ")
            + QStringLiteral("INNER JOIN zavoruzadi.dircon dircon ON mod130.cif = dircon.dir_nif AND mod130.ndir = dircon.dir_ndir ")
            + QStringLiteral("LEFT JOIN (zavoruzadi.comuneros comuneros INNER JOIN zavoruzadi.partcomu p ON p.apli = comuneros.apli ")
            + QStringLiteral("AND p.emp = comuneros.com_emp AND p.cod = comuneros.com_cod AND p.ejer = ?) ")
            + QStringLiteral("ON comuneros.com_emp = mod130.emp AND comuneros.com_nif = mod130.dni AND comuneros.apli = ? ")
            + QStringLiteral("LEFT JOIN zavoruzadi.dircon dircomu ON mod130.dni = dircomu.dir_nif AND mod130.ndni = dircomu.dir_ndir"),
        {c.ano, c.apli});
    q.donde(QStringLiteral("mod130.ano = ?"), {c.ano}).donde(QStringLiteral("mod130.apli = ?"), {c.apli});
    if (c.unaEmpresa) {
        q.donde(QStringLiteral("mod130.emp = ?"), {qint64(c.empresa)});
        if (c.periodo)
            q.donde(QStringLiteral("mod130.per = ?"), {*c.periodo});
    }
    q.donde(CondicionPermisos(QStringLiteral("mod130.emp")));
    // Heading clicks keep this order.
    q.ordena(QStringLiteral("cod, per"));
    return q;
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = PagosFraccionados::Descriptor(QStringLiteral("130"), Gen130::GeneraModelo130,
                                                   [](PeticionListado &p) { return Gen130::GeneraFichero130(p); });
    m.titulo = QStringLiteral("Pago fraccionado del IRPF. Estimación directa");
    m.orden = 5;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};

    m.columnas = {0, 1, 2, 3, 4, 5, 7, 11};
    m.anchos = {{1, 2670}, {2, 1290}, {3, 2205}, {4, 1395}, {5, 435}};
    m.consultaGrid = [](const ContextoGrid &c, int, bool) { return consulta(c); };
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("DniComu"), QStringLiteral("dni")},
                                                         {QStringLiteral("NdirComu"), QStringLiteral("ndni")}});
    // The companies that file it, and those that their co-owners bring in: the
    // quarter's flag in the accounting program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp130");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m130%1t");
    m.empresas.contabilidad.comuneros = QStringLiteral("com_m130%1t <> 'N'");
    m.empresas.kex.marca = QStringLiteral("ram_130");
    m.empresas.kex.comuneros = QStringLiteral("com_130 = 'S'");
    m.empresas.kex.columnas = QStringLiteral(",emp_tip300, emp_niv_08");
    m.empresas.ramaActivaAlIniciarTrimestre = true;
    // Its run dialog: the year's income from January; in Kex the expense coefficient to choose.
    m.rangos.inicioFijo = true;
    m.rangos.inicioEnero = true;
    m.rangos.coeficienteKex = RangosGeneracion::Coeficiente::Elegible;
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/OV15-M130/index.zul");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/tramitacion/G601.shtml");
    m.paginas.rectificaciones = true;
    // The agency's consultation of its filed returns, by period.
    m.paginas.consultaConPeriodo = true;
    // Its draft's template.
    m.borradores.plantilla = QStringLiteral("2011.rpt");
    // The declarant's surnames and name, then the year and quarter ("2021 3T").
    m.declarante.nombre = DeclaranteModelo::Nombre::ApellidosNombre;
    m.declarante.periodo = QLatin1Char('T');
    // Its filing obligations: the company's flag of each quarter in the accounting
    // program (an entity's, the largest of its co-owners'), the branch's flag in Kex;
    // column 7 of the window. The amounts are the taxpayers' totals.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m130");
    m.obligaciones.kex.marca = QStringLiteral("ram_130");
    m.obligaciones.trimestresContabilidad = QStringLiteral("emp_m130%1t");
    m.obligaciones.trimestresComuneros = QStringLiteral("com_m130%1t");
    m.obligaciones.columna = 7;
    m.obligaciones.totales = QStringLiteral("Mod130Res");
    m.obligaciones.pendientesPorContribuyente = true;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
