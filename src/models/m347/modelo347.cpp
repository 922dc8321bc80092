// Model 347: its descriptor in the registry, a model of declared parties.
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m347/fichero347.h"
#include "models/m347/genera347.h"
#include "registry/registro.h"

namespace {

// The lease lines of the statement go with it.
QList<ModSQL::Sentencia> borraArrendamientos(const PeticionBorrado &, const ClaveDeclaracion &c)
{
    ModSQL::Parametros p;
    const QString condicion = c.condicion(p);
    return {{QStringLiteral("DELETE FROM mod347arr WHERE ") + condicion, p}};
}

// The subsidies book opens again: of the year, for the NIFs of the subsidy rows
// deleted, and every row closed on 1 January.
void reabreSubvenciones(const PeticionBorrado &, const QList<ClaveDeclaracion> &claves)
{
    const ValoresPrograma &v = Mmain::Valores();
    for (const ClaveDeclaracion &c : claves) {
        const QString cat = Puente::CatalogoDiario(v.Apli != QLatin1String("C"), c.emp);
        if (!ModSQL::ExisteBaseDatos(cat, v.ConnModelos) || !ModSQL::ExisteTabla(cat + QStringLiteral(".libsub"), QStringLiteral("*"), v.ConnModelos))
            continue;
        Recordset rs;
        ModSQL::Parametros p;
        const QString condicion = c.condicion(p);
        ModSQL::AbreRs(rs, QStringLiteral("SELECT DISTINCT b347_nif FROM mod347 WHERE ") + condicion + QStringLiteral(" AND b347_subven = 'S'"),
                       p, v.ConnModelos);
        QStringList nifs;
        for (; !rs.Eof(); rs.MoveNext())
            nifs << QvaRCom::NuloACadena(rs.campo(0));
        ModSQL::CierraRs(rs);
        const QString ejer = QString::number(c.ano);
        for (const QString &nif : nifs)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + cat + QStringLiteral(".libsub SET feccie = NULL WHERE ejer = ? AND nif = ?"),
                               {ejer, nif}, v.ConnModelos, true);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + cat + QStringLiteral(".libsub SET feccie = NULL WHERE ejer = ? AND feccie = ?"),
                           {ejer, QDate(c.ano, 1, 1)}, v.ConnModelos, true);
    }
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::PorDeclarado(QStringLiteral("347"),
                                           QStringLiteral("Declaración anual de operaciones con terceras personas"), 5,
                                           {QStringLiteral("C"), QStringLiteral("O")}, false);
    m.menus.listados = true;
    m.menus.declarados347 = true;
    m.menus.resumen = true;   // the annual summary of the declared parties
    m.abreResumen = Modelos::ResumenAnualDe(m.codigo);
    m.generador = QStringLiteral("Gen347.GeneraModelo347");
    m.escritor = QStringLiteral("Gen347.GeneraFichero347");
    m.genera = [](const PeticionGeneracion &p) { return Gen347::GeneraModelo347(p); };
    m.listaFichero = [](PeticionListado &p) { return Gen347::GeneraFichero347(p) ? 1 : 0; };
    m.borraDependientes = borraArrendamientos;
    m.antesDeBorrar = reabreSubvenciones;
    // Every company of the range: the generator reads each one's flag and names
    // those without it.
    m.empresas.nomina.marca = QStringLiteral("emp347");
    m.empresas.contabilidad.columnas = QStringLiteral(",emp_m347");
    m.empresas.kex.columnas += QStringLiteral(",'N' AS emp_m347");
    m.rangos.inicioFijo = true;
    m.rangos.novedades = QStringLiteral("NOVEDADES347_%1%2.pdf");
    m.rangos.textoNovedades = QStringLiteral("Criterios de generación");
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/PAIN-M347/E2020/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/tramitacion/GI27.shtml");
    // Filed from February of the year after.
    m.paginas.presentacionDesdeMes = 2;
    // The notice on filing through the agency's site: who may file it on its form.
    m.notaPresentacionWeb = QStringLiteral("Solo entidades a las que sea de aplicación la ley 49/1960, de 21 de julio, sobre "
                                           "la propiedad horizontal en caso de que su declaración no exceda los 15 registros.");
    // Its filed returns, asked by the declarant's data.
    m.borradores.consultaDeclarante = true;
    // Filed directly through the basic filing form: the parties and amounts of the record.
    m.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    m.envio.campos = {{QStringLiteral("P01"), 136, 144},
                      {QStringLiteral("P02"), 145, 160},
                      {QStringLiteral("P03"), 161, 169},
                      {QStringLiteral("P04"), 170, 184}};
    // Its annual summary: procedure "SPLstRes14347", by the keys of the operations.
    m.resumenAnual.claves = {QStringLiteral("A.-Compras Mayores de 3.005,06 €"), QStringLiteral("B.-Ventas Mayores de 3.005,06 €"),
                             QStringLiteral("C.-Pagos Mediación"), QStringLiteral("D.-Compras fuera de Actividad"),
                             QStringLiteral("E.-Subvenciones y Ayudas Públicas"), QStringLiteral("F.-Ventas agencia de Viajes"),
                             QStringLiteral("G.-Compras agencia Viajes")};
    m.resumenAnual.columnasSuma = QStringLiteral("5,6,7,8,9,10,11,12,13,14,15,17,18");
    // Its import: last year's statement or file, no options; and this year's file added.
    m.importacion.desdeAnterior = QStringLiteral("ImportaAnterior347");
    m.importacion.desdeFichero = QStringLiteral("Proceso347Fic");
    m.importacion.opciones = ImportacionModelo::Opciones::Ninguna;
    m.importacion.actual = QStringLiteral("Proceso347FicActual");
    m.importacion.preguntaActual =
        QStringLiteral("No se efectúan validaciones de los registros importados del fichero. El usuario se "
                       "responsabiliza en todo caso de revisar los datos importados y de actualizarlos o "
                       "completarlos manualmente en caso de que fuese necesario. \r\n¿Desea continuar?");
    // Its filing obligations: the company's flag; column 16 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m347");
    m.obligaciones.kex.marca = QStringLiteral("ram_347");
    m.obligaciones.columna = 16;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
