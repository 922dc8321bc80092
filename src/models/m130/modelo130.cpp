// Model 130: its descriptor in the registry.
#include "models/m130/fichero130.h"
#include "models/m130/genera130.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/registro.h"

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

// The quarter totals of every taxpayer of the returns about to go, from their
// quarter on: they no longer match what is stored.
void borraTotales(const PeticionBorrado &, const QList<ClaveDeclaracion> &claves)
{
    for (const ClaveDeclaracion &c : claves) {
        if (!c.per)
            continue;
        ModSQL::Parametros p;
        const QString sql = QStringLiteral("SELECT DISTINCT CASE WHEN COALESCE(dni,'') = '' THEN cif ELSE dni END AS nif "
                                           "FROM mod130 WHERE ") + c.condicion(p);
        Recordset rs;
        ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
        QStringList nifs;
        for (; !rs.Eof(); rs.MoveNext())
            nifs << QvaRCom::NuloACadena(rs.campo(QStringLiteral("nif")));
        ModSQL::CierraRs(rs);
        for (const QString &n : nifs)
            Gen130::BorraMod130Res(*c.per, n, false);
    }
}

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("130");
    m.titulo = QStringLiteral("Pago fraccionado del IRPF. Estimación directa");
    m.grupo = QStringLiteral("Irpf");
    m.orden = 5;
    m.aplicaciones = {QStringLiteral("C"), QStringLiteral("O")};
    m.periodos = Periodos::Trimestral;
    m.rechazo = RechazoEdicion::VersionMensual;
    m.tabla = QStringLiteral("Mod130");

    m.columnas = {0, 1, 2, 3, 4, 5, 7, 11};
    m.anchos = {{1, 2670}, {2, 1290}, {3, 2205}, {4, 1395}, {5, 435}};
    m.consultaGrid = [](const ContextoGrid &c, int, bool) { return consulta(c); };

    m.menus = Modelos::MenusPorDefecto(false);
    m.ventanaComprobacion = QStringLiteral("frmLComNif");

    m.ventanaEditor = QStringLiteral("Frm130");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")},
                                                         {QStringLiteral("Tri"), QStringLiteral("per")},
                                                         {QStringLiteral("DniComu"), QStringLiteral("dni")},
                                                         {QStringLiteral("NdirComu"), QStringLiteral("ndni")}});
    m.bloqueoConClase = false;
    m.borradoConClase = false;

    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    m.generador = QStringLiteral("Gen130.GeneraModelo130");
    m.escritor = QStringLiteral("Gen130.GeneraFichero130");
    m.genera = Gen130::GeneraModelo130;
    m.antesDeBorrar = borraTotales;
    m.listaFichero = [](PeticionListado &p) { return Gen130::GeneraFichero130(p); };
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
