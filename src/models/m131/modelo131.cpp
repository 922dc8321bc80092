// Model 131: its descriptor in the registry.
#include "models/comun/pagos_fraccionados.h"
#include "models/m131/fichero131.h"
#include "models/m131/genera131.h"
#include "registry/registro.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/filtro_grid.h"

namespace {

// One row per company and period, summed over its co-owners; "comu" is "S" for
// an entity whose income is attributed to its members (NIF beginning with E, G,
// H, J or U). No order: the server's.
ConsultaSql consulta(const ContextoGrid &c)
{
    using namespace ConsultaGrid;
    ConsultaSql q(QStringLiteral("SELECT Mod131.emp AS Cod,") + c.nombreEmpresa
                  + QStringLiteral(" AS Emp,cif,per,List,SUM(ingre) AS Ingre,")
                  + QStringLiteral("CASE WHEN SUBSTR(cif,1,1) IN ('E','G','H','J','U') THEN 'S' ELSE 'N' END AS comu, ")
                  + Bloqueo() + QStringLiteral(" AS Bloqueo") + ConCsv(c, QStringLiteral(",csv"))
                  + QStringLiteral(" FROM Mod131") + JoinDircon(QStringLiteral("Mod131")));
    q.donde(QStringLiteral("ano = ?"), {c.ano}).donde(QStringLiteral("apli = ?"), {c.apli});
    q.donde(CondicionPermisos(QStringLiteral("Mod131.emp")));
    q.agrupa(QStringLiteral("Mod131.emp,") + c.nombreEmpresa + QStringLiteral(",cif,per,list,") + Bloqueo()
             + ConCsv(c, QStringLiteral(",csv")));
    if (c.unaEmpresa) {
        q.teniendo(QStringLiteral("Mod131.emp = ?"), {qint64(c.empresa)});
        if (c.periodo)
            q.teniendo(QStringLiteral("per = ?"), {*c.periodo});
    }
    return q.envuelta(QStringLiteral("cod, emp, cif, per, list, ingre, comu, Bloqueo") + ConCsv(c), QStringLiteral("a"));
}

// A row of an entity opens the co-owner breakdown; any other row the editor.
AperturaVentana abreFila(const CampoFila &f)
{
    const Valor cod = f(QStringLiteral("cod"));
    const Valor per = f(QStringLiteral("per"));
    if (f(QStringLiteral("comu")).aTexto() == QLatin1String("S")) {
        const Valor ingre = f(QStringLiteral("ingre"));
        const QString importe = ingre.esNulo() || ingre.esVacio()
                                    ? QString()
                                    : ComGrid::FormateaNumero(QvaRCom::NuloACero(ingre).numero(), 2, true);
        return {QStringLiteral("FrmVerComu"),
                {{QStringLiteral("Modelo"), QStringLiteral("131")}, {QStringLiteral("Memp"), cod.aVariant()},
                 {QStringLiteral("Mper"), per.aVariant()},
                 {QStringLiteral("lblNom"), cod.aTexto() + QStringLiteral(" - ") + f(QStringLiteral("cif")).aTexto()
                                                + QStringLiteral(" - ") + f(QStringLiteral("emp")).aTexto()},
                 {QStringLiteral("lblPer"), per.aTexto() + QStringLiteral("T")},
                 {QStringLiteral("Lbliimp"), importe}}};
    }
    return {QStringLiteral("Frm131"),
            {{QStringLiteral("Emp"), cod.aVariant()}, {QStringLiteral("Tri"), per.aVariant()},
             {QStringLiteral("DniComu"), QString()}, {QStringLiteral("NdirComu"), 0}}};
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = PagosFraccionados::Descriptor(QStringLiteral("131"), Gen131::GeneraModelo131,
                                                   [](PeticionListado &p) { return Gen131::GeneraFichero131(p); });
    m.titulo = QStringLiteral("Pago fraccionado del IRPF. Estimación objetiva");
    m.orden = 6;
    m.aplicaciones = {QStringLiteral("O")};

    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    m.consultaGrid = [](const ContextoGrid &c, int, bool) { return consulta(c); };
    m.abreFila = abreFila;
    // The companies that file it, and those that their co-owners bring in (Kex).
    m.empresas.nomina.marca = QStringLiteral("emp131");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m131");
    m.empresas.kex.marca = QStringLiteral("ram_131");
    m.empresas.kex.comuneros = QStringLiteral("com_131 = 'S'");
    m.empresas.kex.columnas = QStringLiteral(",emp_tip300, emp_niv_08");
    m.rangos.avisoPrimerPeriodo = QStringLiteral("Realice las amortizaciones del año, para tenerlas en cuenta en los pagos");
    // Its listing dialog: the first quarter's new declaration that reduces the days of the year.
    m.listado.reduceDias = true;
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/A131-PW20/index.zul?EDFI");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/G602.shtml");
    m.paginas.rectificaciones = true;
    // Its draft's template.
    m.borradores.plantilla = QStringLiteral("2015.rpt");
    // The declarant's surnames and a person's name, then the year and quarter.
    m.declarante.nombre = DeclaranteModelo::Nombre::ApellidosNombreDePersona;
    m.declarante.periodo = QLatin1Char('T');
    // Its filing obligations: the branch's flag; column 8 of the window. The amounts
    // are the taxpayers' totals.
    m.obligaciones.kex.marca = QStringLiteral("ram_131");
    m.obligaciones.columna = 8;
    m.obligaciones.totales = QStringLiteral("Mod131Res");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
