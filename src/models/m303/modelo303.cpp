// Model 303: its descriptor in the registry.
#include "bridge/utiles.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/m303/ejecucion_fichero303.h"
#include "models/m303/genera303.h"
#include "registry/registro.h"

#include <QSet>

namespace {

// The revision mark of a row: "B" when the 21 % quota differs from 21 % of its
// base by more than half a euro; for the Kex program also "Y" for a first-quarter
// quarterly return with box 51 and no activity lines of its own (a line of month 1
// is not one); else the stored mark.
void columnaRevision(const ContextoGrid &c, ConsultaGrid::OpcionesPeriodica &o)
{
    const QString b = QStringLiteral(",CASE WHEN (c2221*0.21-0.5>c2321 OR c2321>c2221*0.21+0.5) THEN 'B' ");
    if (c.apli == QLatin1String("C")) {
        o.columnas = b + QStringLiteral("ELSE error END AS error");
    } else if (c.apli == QLatin1String("O")) {
        o.columnas = b + QStringLiteral("WHEN mod303.mensu='M' OR mod303.per > 1 OR COALESCE(c51,0)=0 THEN error ")
                   + QStringLiteral("WHEN (SELECT MAX(act303.emp) FROM Act303 act303 WHERE act303.apli = ? AND act303.ano = ? ")
                   + QStringLiteral("AND act303.emp = mod303.emp AND act303.per = mod303.per AND mod303.mensu = 'T' ")
                   + QStringLiteral("AND act303.mensu = mod303.mensu AND act303.per = 1) IS NULL THEN 'Y' ELSE error END AS error");
        o.parametrosColumnas = {c.apli, c.ano};
    } else {
        o.columnas = QStringLiteral(",error");
    }
}

// What goes with a quarterly return deleted: its activity lines; from the editor, those
// of the period asked whatever its kind too. In the transaction of the return.
QList<ModSQL::Sentencia> lineasDe(const PeticionBorrado &b, const ClaveDeclaracion &k)
{
    if (!k.per)
        return {};
    const bool trimestral = b.conActividades && k.mensu == QLatin1String("T");
    const bool delPeriodo = b.lineasDelPeriodo && *k.per == b.periodo;
    if (!trimestral && !delPeriodo)
        return {};
    return {{QStringLiteral("DELETE FROM act303 WHERE ano = ? AND apli = ? AND emp = ? AND per = ? AND mensu = ?"),
             {Edition::actual().ano(), Mmain::Valores().Apli, qint64(k.emp), *k.per, k.mensu}}};
}

// The prorrata lines typed for a company's year feed every return of that year: they
// go with the last of them, never with a regeneration nor while a return of the year
// (a locked or filed later one, another period) stays.
void borraProrratas(const PeticionBorrado &b, const QList<ClaveDeclaracion> &claves)
{
    const ValoresPrograma &v = Mmain::Valores();
    if (b.regeneracion || !ModSQL::ExisteColumna(QStringLiteral("prorra303"), QStringLiteral("emp"), v.ConnModelos))
        return;
    const int ano = Edition::actual().ano();
    QSet<long> empresas;
    for (const ClaveDeclaracion &k : claves) {
        if (empresas.contains(k.emp))
            continue;
        empresas.insert(k.emp);
        const ModSQL::Parametros p{ano, v.Apli, qint64(k.emp)};
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303 WHERE ano = ? AND apli = ? AND emp = ?"), p,
                                    v.ConnModelos))
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM prorra303 WHERE ano = ? AND apli = ? AND emp = ?"), p,
                               v.ConnModelos);
    }
}

// A deletion asked for by the user (main window, editor) undoes the closing marks of
// the period in each company's journal and deletes the VAT books of that period.
void desmarcaDiario(const PeticionBorrado &b, const QList<ClaveDeclaracion> &claves)
{
    borraProrratas(b, claves);
    if (!b.preguntar || !b.fechaCierre.isValid() || b.fechaCierre.year() <= 1900)
        return;
    const ValoresPrograma &v = Mmain::Valores();
    QSet<long> empresas;
    for (const ClaveDeclaracion &k : claves)
        empresas.insert(k.emp);
    const ModeloFiscal *m340 = RegistroModelos::Busca(QStringLiteral("340"));
    for (long emp : empresas) {
        if (!ModSQL::ExisteBaseDatos(Puente::CatalogoDiario(v.Apli != QLatin1String("C"), emp), v.ConnOrigen))
            continue;
        Mmain::ConexionApp(emp);
        Gen303::DesmarcaCierreIva(b.fechaCierre);
        if (m340 && !m340->tabla.isEmpty()) {
            PeticionBorrado l = b;
            l.modelo = m340->codigo;
            l.desdeEmpresa = l.hastaEmpresa = emp;
            l.preguntar = false;
            l.desdePeriodo = false;
            l.avisar = false;
            ComunMod::Borra(l);
        }
    }
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Periodico(QStringLiteral("303"),
                                        QStringLiteral("Impuesto sobre el Valor Añadido. Autoliquidación"),
                                        QStringLiteral("Iva"), 1, {QStringLiteral("C"), QStringLiteral("O")});
    // A paper listing dates its returns.
    m.fechaPresentacionAlListar = true;
    // The editor's activity lines of the period and its prorrata lines of the year, under
    // the return's guard.
    m.lineas = {{QStringLiteral("act303"), true}, {QStringLiteral("prorra303"), false}};
    m.columnas << 15;
    m.marcasRevision = true;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool ascendente) {
        ConsultaGrid::OpcionesPeriodica o;
        columnaRevision(c, o);
        return ConsultaGrid::Periodica(c, QStringLiteral("Mod303"), o, orden, ascendente);
    };
    m.avisoPresentacionWeb = true;
    m.ventanaEditor = QStringLiteral("Frm303");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu303"), QStringLiteral("mensu")}});
    // Its deletion undoes up to the end of the row's period.
    m.borradoConFechaCierre = true;
    // The later periods are those that end after it, months and quarters alike.
    m.borradoPorFechaPeriodo = true;
    m.borraDependientes = lineasDe;
    m.trasBorrar = desmarcaDiario;
    m.genera = Gen303::GeneraModelo303;
    m.generador = QStringLiteral("Gen303.GeneraModelo303");
    m.escritor = QStringLiteral("Gen303.GeneraFichero303");
    m.listaFichero = Gen303::ListaFichero;
    // The companies that file it: the year's 300 flag and period kind in the accounting
    // program, with its monthly refund mark and the dates; the branch's in the Kex
    // program, under the simplified regimes this edition files in the 303.
    m.empresas.nomina.marca = QStringLiteral("emp303");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m300");
    m.empresas.contabilidad.periodo = QStringLiteral("per303%1T");
    m.empresas.contabilidad.columnas = QStringLiteral(",ejer_devmen as emp_devmen");
    m.empresas.contabilidadDelEjercicio = true;
    m.empresas.conAltaBaja = true;
    m.empresas.ultimoPeriodoTodoElAno = true;
    m.empresas.kex.marca = QStringLiteral("ram_303");
    m.empresas.kex.periodo = QStringLiteral("Ram_Per303%1T");
    m.empresas.kex.condicion = [] { return Edition::actual().es2020() ? QStringLiteral("ram_rgi < 3") : QStringLiteral("ram_rgi <= 3"); };
    m.empresas.kex.columnas = QStringLiteral(",CASE WHEN COALESCE(Ram.ram_devmen,'N') IN ('N','') THEN 'N' ELSE 'S' END AS emp_devmen,"
                                             "'N' AS emp_m340");
    // Its run dialogs: the accumulated return from the second quarter, the
    // complementary one; to compensate or refund at the year's end, the first
    // quarter's new declarations.
    m.rangos.acumulado = RangosGeneracion::Acumulado::Trimestral;
    m.rangos.complementaria = true;
    m.listado.compensarDevolver = true;
    m.listado.reduceDias = true;
    m.listado.renuncia = true;
    // The agency's pages of its AEAT file: filing form, pre-declaration and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/A303-PW21/CONT/index.zul?EDFI");
    m.paginas.predeclaracion = m.paginas.formulario;
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/G414.shtml");
    m.paginas.formulario2020 = QStringLiteral("/wlpl/A303-PW20/index.zul?EDFI");
    m.paginas.rectificaciones = true;
    // The agency's consultation of its filed returns, by period.
    m.paginas.consulta = QStringLiteral("COIN1303");
    m.paginas.consultaConPeriodo = true;
    // Its filed returns by period and kind, asked by the declarant's data.
    m.borradores.periodoCopia = BorradoresModelo::PeriodoCopia::Modalidad;
    m.borradores.consultaDeclarante = true;
    // The basic filing form's page signs after the file.
    m.envio.firmaAlFinal = true;
    // The declarant's full name in 80 (the 2020 record design: surnames and name).
    m.declarante.nombre = DeclaranteModelo::Nombre::CompletoDesde2021;
    // Its filing obligations: the company's 300 flag in the accounting program and
    // the branch's 303 flag, each with the period kind of the quarters; a company
    // that leaves in the year still files the last quarter; column 9 of the window.
    m.obligaciones.contabilidad = {QStringLiteral("emp_m300"), QStringLiteral("per303%1t")};
    m.obligaciones.kex = {QStringLiteral("ram_303"), QStringLiteral("ram_per303%1t")};
    m.obligaciones.cuartoTrimestreTrasBaja = true;
    m.obligaciones.columna = 9;
    // The status listing's amount, and the amount to pay.
    m.obligaciones.importeListado = QStringLiteral("c47+ingre");
    m.obligaciones.pago = QStringLiteral("ingre");
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
