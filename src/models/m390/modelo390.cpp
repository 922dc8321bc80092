// Model 390: its descriptor in the registry.
#include "registry/registro.h"
#include "common/consulta_empresas.h"
#include "data/valores_programa.h"
#include "registry/clave_declaracion.h"
#include "models/m390/fichero390.h"
#include "models/m390/genera390.h"
#include "data/qvarcom.h"
#include "ui/filtro_grid.h"

namespace {

// One row per stored 390 (a company may have several declarants), with its
// modality and amount: the first rule that matches gives both; a "DEV/CON" row
// takes its amount from the rules after it.
ConsultaSql consulta(const ContextoGrid &c, int orden)
{
    using namespace ConsultaGrid;
    const QString c95 = QStringLiteral("COALESCE(c95,0)"), c96 = QStringLiteral("COALESCE(c96,0)"),
                  c97 = QStringLiteral("COALESCE(c97,0)"), c98 = QStringLiteral("COALESCE(c98,0)"),
                  t01 = QStringLiteral("COALESCE(T01,'')");
    const QString ingresos = c95 + QStringLiteral("<>0 AND ") + c96 + QStringLiteral("=0 AND ") + c97
                           + QStringLiteral("=0 AND ") + c98 + QStringLiteral("=0");
    const QString devMen = c96 + QStringLiteral("<>0 AND ") + c98 + QStringLiteral("=0");
    const QString compens = c97 + QStringLiteral("<>0");
    const QString devoluc = c98 + QStringLiteral("<>0 AND ") + c96 + QStringLiteral("=0");
    const QString devMixt = c96 + QStringLiteral("<>0 AND ") + c98 + QStringLiteral("<>0");
    const QString modalidad =
        QStringLiteral("CASE WHEN ") + c96 + QStringLiteral(">0 AND ") + c97 + QStringLiteral(">0 AND ") + t01
        + QStringLiteral("='X' THEN 'DEV/CON' WHEN ") + ingresos + QStringLiteral(" THEN 'INGRESOS' WHEN ") + devMen
        + QStringLiteral(" THEN 'DEV. MEN' WHEN ") + compens + QStringLiteral(" THEN 'COMPENS' WHEN ") + devoluc
        + QStringLiteral(" THEN 'DEVOLUC' WHEN ") + devMixt + QStringLiteral(" THEN 'DEVMIXT' ELSE '' END");
    const QString importe =
        QStringLiteral("CASE WHEN ") + ingresos + QStringLiteral(" THEN ") + c95 + QStringLiteral(" WHEN ") + devMen
        + QStringLiteral(" THEN ") + c96 + QStringLiteral(" WHEN ") + compens + QStringLiteral(" THEN ") + c97
        + QStringLiteral(" WHEN ") + devoluc + QStringLiteral(" THEN ") + c98 + QStringLiteral(" WHEN ") + devMixt
        + QStringLiteral(" THEN ") + c98 + QStringLiteral(" ELSE 0 END");
    ConsultaSql q(QStringLiteral("SELECT Mod390.emp AS Cod,") + c.nombreEmpresa
                  + QStringLiteral(" AS Emp, cif, apli,list,0 AS Ingre,0 AS per, ") + Bloqueo()
                  + QStringLiteral(" AS Bloqueo, ") + modalidad + QStringLiteral(" AS Modalidad, ") + importe
                  + QStringLiteral(" AS Importe,c96,c97") + ConCsv(c, QStringLiteral(",csv")) + QStringLiteral(" FROM Mod390")
                  + JoinDircon(QStringLiteral("Mod390")));
    q.donde(QStringLiteral("apli = ?"), {c.apli}).donde(QStringLiteral("ano = ?"), {c.ano});
    q.donde(CondicionPermisos(QStringLiteral("Mod390.emp")));
    if (c.unaEmpresa)
        q.donde(QStringLiteral("Mod390.emp = ?"), {qint64(c.empresa)});
    q.ordena(orden == 1 || orden == 2 ? CampoOrden(orden) : QStringLiteral("cod"));
    return q;
}

QString cifra(const Valor &v) { return ComGrid::FormateaNumero(QvaRCom::NuloACero(v).numero(), 2, true); }

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Anual(QStringLiteral("390"),
                                    QStringLiteral("Impuesto sobre el Valor Añadido. Declaración-resumen anual"), 4,
                                    {QStringLiteral("C"), QStringLiteral("O")});
    m.columnas = {0, 1, 2, 7, 8, 9, 11};
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) { return consulta(c, orden); };
    // A refund and compensation row carries a button in its amount: the monthly
    // refund and the amount to compensate.
    m.botonCelda.columna = 9;
    m.botonCelda.enFila = [](const CampoFila &f) { return f(QStringLiteral("Modalidad")).aTexto() == QLatin1String("DEV/CON"); };
    m.botonCelda.textos = [](const CampoFila &f) {
        return QStringList{QStringLiteral("Devolución Mensual =  ") + cifra(f(QStringLiteral("c96"))),
                           QStringLiteral("A Compensar =  ") + cifra(f(QStringLiteral("c97")))};
    };
    // Its activity and prorrata lines, of the company's year, written by the editor under
    // the return's guard; a deleted return takes them with it.
    m.lineas = {{QStringLiteral("act390"), false}, {QStringLiteral("prorra390"), false}};
    m.borraDependientes = [lineas = m.lineas](const PeticionBorrado &, const ClaveDeclaracion &k) {
        QList<ModSQL::Sentencia> l;
        for (const TablaLineas &t : lineas) {
            ModSQL::Parametros p;
            const QString donde = k.condicion(p);
            l << ModSQL::Sentencia{QStringLiteral("DELETE FROM ") + t.tabla + QStringLiteral(" WHERE ") + donde, p};
        }
        return l;
    };
    m.generador = QStringLiteral("Gen390.GeneraModelo390");
    m.genera = [](const PeticionGeneracion &p) { return Gen390::GeneraModelo390(p); };
    m.escritor = QStringLiteral("Mod390.GeneraFichero390");
    m.listaFichero = Mod390::GeneraFichero390;
    // The companies that file it: the company's flag in each program.
    m.empresas.nomina.marca = QStringLiteral("emp390");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m390");
    m.empresas.kex.marca = QStringLiteral("ram_390");
    m.empresas.contabilidad.columnas = ComunMod::ColumnasActividad(true);
    // The generation takes the registration dates from the company's row.
    m.empresas.conAltaBaja = true;
    m.empresas.kex.columnas += QStringLiteral(",emp_regpro");
    m.rangos.novedades = QStringLiteral("NOVEDADES390_%1%2.pdf");
    m.rangos.aviso = QStringLiteral(" -Si desea que se marque automáticamente la casilla de Operaciones con terceras personas, \r\n"
                                    "debe generar antes el modelo 347.\r\n\r\n"
                                    "  -Es necesario tener listado o telemático el modelo 303 del último período para que la "
                                    "cantidad a compensar o devolver del 390 se grabe correctamente.\r\n\r\n"
                                    "  -Revise los avisos al finalizar la generación.");
    m.rangos.tituloAviso = QStringLiteral("Generación Modelo 390");
    // Its listing dialog: the substitutive declaration (or by rectification of quotas), the period the caller's.
    m.listado.complementaria = OpcionesListado::Complementaria::Sustitutiva;
    m.listado.periodoFijo = 0;
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/PAIV-IW20/CONT/index.zul?EDFI");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/G412.shtml");
    // Its filed returns, asked by the declarant's data.
    m.borradores.consultaDeclarante = true;
    // Filed directly through the basic filing form's page of its blocks.
    m.envio.pagina = PresentacionDirecta::Pagina::Resumen390;
    // Its filing obligations: the company's flag; column 11 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m390");
    m.obligaciones.kex.marca = QStringLiteral("ram_390");
    m.obligaciones.columna = 11;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
