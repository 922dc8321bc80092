// Model 349: its descriptor in the registry.
#include "models/m349/fichero349.h"
#include "models/m349/genera349.h"
#include "registry/registro.h"

namespace {

// One grid row per company and period, however many operation lines the return
// has; each company's periods in their order: every quarter after its months,
// the annual statement (period 0, whose end is the zero date) last.
ConsultaSql consulta(const ContextoGrid &c, int orden)
{
    using namespace ConsultaGrid;
    const QString etiqueta = QStringLiteral("CASE WHEN mensu = 'M' THEN ") + DosCifras()
                           + QStringLiteral(" ELSE CASE WHEN mensu = 'A' THEN ") + TextoPer()
                           + QStringLiteral(" || 'A' ELSE ") + TextoPer() + QStringLiteral(" || 'T' END END");
    ConsultaSql q(QStringLiteral("SELECT Mod349.emp AS Cod,") + c.nombreEmpresa
                  + QStringLiteral(" AS Emp,Cif,Apli,List,0 AS Ingre,per,mensu,") + etiqueta + QStringLiteral(" AS MiPer, ")
                  + Bloqueo() + QStringLiteral(" AS Bloqueo") + ConCsv(c, QStringLiteral(",csv"))
                  + QStringLiteral(",fecper FROM Mod349") + JoinDircon(QStringLiteral("Mod349")));
    q.donde(QStringLiteral("apli = ?"), {c.apli}).donde(QStringLiteral("ano = ?"), {c.ano});
    q.donde(CondicionPermisos(QStringLiteral("Mod349.emp")));
    if (c.unaEmpresa) {
        q.donde(QStringLiteral("Mod349.emp = ?"), {qint64(c.empresa)});
        // The handed-over period 13 is the annual return: the company only.
        if (c.periodo && *c.periodo != 13)
            q.donde(QStringLiteral("per = ? AND mensu = ?"), {*c.periodo, c.mensual});
    }
    q.agrupa(QStringLiteral("Mod349.emp,") + c.nombreEmpresa + QStringLiteral(",Cif,apli,list,per,mensu,fecper,")
             + EtiquetaPeriodo() + QStringLiteral(",") + Bloqueo() + ConCsv(c, QStringLiteral(",csv")));
    q.ordena((orden == 1 || orden == 2 ? CampoOrden(orden) : QStringLiteral("cod"))
             + QStringLiteral(", CASE WHEN mensu = 'A' THEN 99 ELSE ") + ClavePeriodo::SqlOrden() + QStringLiteral(" END"));
    return q;
}

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("349");
    m.titulo = QStringLiteral("Declaración recapitulativa de operaciones intracomunitarias");
    m.grupo = QStringLiteral("Otros");
    m.orden = 1;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Mensual | Periodos::Trimestral | Periodos::Anual;
    m.tabla = QStringLiteral("Mod349");

    m.columnas = {0, 1, 2, 5, 7, 11};
    m.campoPeriodo = QStringLiteral("MiPer");
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) { return consulta(c, orden); };

    m.menus = Modelos::MenusPorDefecto(false);
    m.menus.consulta = false;
    m.avisoPresentacionWeb = true;

    m.ventanaEditor = QStringLiteral("Frm349");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("Mensu"), QStringLiteral("mensu")}});

    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("frmRLis349");
    m.generador = QStringLiteral("Gen349.GeneraModelo349");
    m.escritor = QStringLiteral("Gen349.GeneraFichero349");
    // The later periods of a deletion from a period on: from a month, the later months
    // and the quarters from the one that holds it; from a quarter, the later quarters
    // and the months after it. The annual statement is not one of them.
    m.condicionBorrado = [](const PeticionBorrado &b, ModSQL::Parametros &p) {
        if (b.mensu == QLatin1String("M")) {
            p << b.periodo << (b.periodo + 2) / 3;
            return QStringLiteral("(mensu = 'M' AND per >= ?) OR (mensu = 'T' AND per >= ?)");
        }
        p << b.periodo << 3 * b.periodo + 1;
        return QStringLiteral("(mensu = 'T' AND per >= ?) OR (mensu = 'M' AND per >= ?)");
    };
    m.genera = Gen349::GeneraModelo349;
    m.listaFichero = Gen349::GeneraFichero349;
    // The companies that file it: the year's flag and period kind in the accounting
    // program, the branch's in the Kex program.
    m.empresas.nomina.marca = QStringLiteral("emp349");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m349");
    m.empresas.contabilidad.periodo = QStringLiteral("per349%1T");
    m.empresas.contabilidadDelEjercicio = true;
    // The generation takes the registration dates from the company's row.
    m.empresas.conAltaBaja = true;
    m.empresas.kex.marca = QStringLiteral("ram_349");
    m.empresas.kex.periodo = QStringLiteral("Ram_Per349%1T");
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/PAIN-M349/E2021/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GI28.shtml");
    m.paginas.formulario2020 = QStringLiteral("/wlpl/PAIN-M349/E2020/index.zul");
    // Sent as a draft to the agency's validation service.
    m.paginas.borrador = true;
    // Its files: one per company named after its declarant.
    m.ficheros.porEmpresa = true;
    // The agency's draft: its pre-declaration form with the file. Its filed returns,
    // asked by the declarant's data.
    m.borradores.agencia = BorradoresModelo::Agencia::Predeclaracion;
    m.borradores.consultaDeclarante = true;
    // Its filing obligations: the company's flag and the period kind of the quarters
    // in the accounting year and in the branch; column 15 of the window.
    m.obligaciones.contabilidad = {QStringLiteral("emp_m349"), QStringLiteral("per349%1t")};
    m.obligaciones.kex = {QStringLiteral("ram_349"), QStringLiteral("ram_per349%1t")};
    m.obligaciones.columna = 15;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
