// The 340 VAT register books: registered for the drivers; they have no node in
// the model tree and no grid (the runs of other models produce them).
#include "common/utiles_modelo.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m340/fichero340.h"
#include "models/m340/gen340.h"
#include "registry/registro.h"

#include <QSet>
#include <utility>

namespace {

// From a quarter on: the quarterly books from it and the monthly ones from the
// month after it; from a month on: the monthly ones from it and the quarterly
// ones from its quarter.
QString desdePeriodo(const PeticionBorrado &b, ModSQL::Parametros &p)
{
    if (b.mensu == QLatin1String("M")) {
        p << b.periodo << ComunMod::TrimestreDeMes(b.periodo);
    } else {
        p << 3 * b.periodo + 1 << b.periodo;
    }
    return QStringLiteral("(per >= ? And mensu = 'M') Or (per >= ? And mensu = 'T')");
}

// Whether the generation of the company's month kept its closing marks.
bool conCierres(long empresa, int mes)
{
    const ValoresPrograma &v = Mmain::Valores();
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM cierre340 WHERE ano = ? AND apli = ? AND emp = ? AND per = ?"),
                                  {Edition::actual().ano(), v.Apli, qint64(empresa), mes}, v.ConnModelos);
}

// The months of the books deleted lose the closing marks of the company's journal.
// A monthly book generated here gives back exactly what its generation closed; the
// months of books whose marks were not kept (books of an earlier program, quarterly
// books) lose the closing date of the subsidies book of the month and the VAT-closing
// mark of those entries, except the months whose marks a generation kept, which
// belong to the stored monthly book of that month.
void desmarcaDiario(const PeticionBorrado &b, const QList<ClaveDeclaracion> &borradas)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QString catalogo = (v.Apli == QLatin1String("C") ? QStringLiteral("qvcon") : QStringLiteral("qvkex"))
                           + QString::number(b.desdeEmpresa);
    if (!ModSQL::ExisteBaseDatos(catalogo, v.ConnModelos))
        return;
    const QString conn = Mmain::ConexionApp(b.desdeEmpresa);
    QSet<int> meses;
    for (const ClaveDeclaracion &k : borradas) {
        if (k.emp != b.desdeEmpresa || !k.per)
            continue;
        if (k.mensu == QLatin1String("T")) {
            for (int m = 3 * *k.per - 2; m <= 3 * *k.per; ++m)
                if (!conCierres(b.desdeEmpresa, m))
                    meses << m;
        } else if (conCierres(b.desdeEmpresa, *k.per)) {
            Gen340::ReabreCierres(b.desdeEmpresa, *k.per, conn);
        } else {
            meses << *k.per;
        }
    }
    const QDate cero(1900, 1, 1);
    const QString ejer = QString::number(ano);
    for (int mes : std::as_const(meses)) {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE libsub SET feccie = ? WHERE ") + Dialecto::mes(conn, QStringLiteral("feccie"))
                               + QStringLiteral(" = ? AND ejer = ?"),
                           {cero, mes, ejer}, conn, true);
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT DISTINCT dia_asien FROM libsub WHERE ") + Dialecto::mes(conn, QStringLiteral("fecha"))
                           + QStringLiteral(" = ? AND ejer = ?"),
                       {mes, ejer}, conn);
        for (; !rs.Eof(); rs.MoveNext())
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET cierrei = ? WHERE dia_asien = ? AND ejer = ?"),
                               {cero, qint64(QvaRCom::NuloACero(rs.campo(QStringLiteral("dia_asien"))).numero()), ano},
                               conn, true);
    }
}

ModeloFiscal descriptor()
{
    ModeloFiscal m;
    m.codigo = QStringLiteral("340");
    m.titulo = QStringLiteral("Libros registro del IVA");
    m.grupo = QStringLiteral("Iva");
    m.periodos = Periodos::Mensual;
    m.tabla = QStringLiteral("Mod340");
    m.menus.consulta = false;
    m.condicionBorrado = desdePeriodo;
    m.trasBorrar = desmarcaDiario;
    m.dialogoListado = QStringLiteral("FrmRlis340");
    m.generador = QStringLiteral("Gen340.GeneraModelo340");
    m.escritor = QStringLiteral("Gen340.GeneraFichero340");
    m.genera = Gen340::Genera;
    m.listaFichero = Gen340::GeneraFichero340;
    // The companies that file it: the company's flag in each program.
    m.empresas.nomina.marca = QStringLiteral("emp340");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m340");
    m.empresas.kex.marca = QStringLiteral("ram_340");
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/static_files/common/internet/dep/aplicaciones/ov/iemodelb.html?mod=73400");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GI24.shtml");
    // Its column in the obligations window (the 10th); no tree lists it.
    m.obligaciones.columna = 10;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
