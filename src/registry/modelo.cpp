/*
 * Fills in the descriptors that model modules start from, so that a module changes only what
 * differs. Periodico and Anual each begin with a blank ModeloFiscal, while PorDeclarado takes the
 * result of Anual and adds the grid. The functions stored in a descriptor run later, when a row is
 * opened or the grid is loaded, and so keep their own copies of what they need.
 */
#include "registry/modelo.h"

namespace Modelos {

std::function<AperturaVentana(const CampoFila &)> EditorDeFila(const QString &ventana,
                                                              const QList<QPair<QString, QString>> &propiedades)
{
    // Captured by value, since the function outlives the arguments. The row is read at each call:
    // the pair Emp, cod on a row with cod 12 opens the window with Emp = 12.
    return [ventana, propiedades](const CampoFila &fila) {
        AperturaVentana a{ventana, {}};
        for (const auto &[propiedad, campo] : propiedades)
            a.propiedades.insert(propiedad, fila(campo).aVariant());
        return a;
    };
}

std::function<AperturaVentana(long empresa)> ResumenAnualDe(const QString &codigo)
{
    return [codigo](long empresa) {
        // The cast gives QVariant an exact integer type, which a plain long is not.
        return AperturaVentana{QStringLiteral("FrmResAnu"),
                               {{QStringLiteral("Emp"), qint64(empresa)}, {QStringLiteral("Modelo"), codigo}}};
    };
}

MenusModelo MenusPorDefecto(bool anual)
{
    MenusModelo m;
    m.listados = !anual;
    m.papelYNrc = !anual;
    return m;
}

ModeloFiscal Periodico(const QString &codigo, const QString &titulo, const QString &grupo, int orden,
                       const QStringList &aplicaciones)
{
    ModeloFiscal m;
    m.codigo = codigo;
    m.titulo = titulo;
    m.grupo = grupo;
    m.orden = orden;
    m.aplicaciones = aplicaciones;
    // Two flags together, so anual(), which compares for equality, gives false.
    m.periodos = Periodos::Mensual | Periodos::Trimestral;
    m.tabla = QStringLiteral("Mod") + codigo;
    m.columnas = {0, 1, 2, 5, 6, 7, 11};
    // The alias Periodica gives the period label; it exists only while the query options keep
    // conMensu true, their default.
    m.campoPeriodo = QStringLiteral("MiPer");
    m.ordenAlterna = true;
    // The query keeps this copy of the name: a module that later changes m.tabla has to replace
    // consultaGrid too.
    const QString tabla = m.tabla;
    m.consultaGrid = [tabla](const ContextoGrid &c, int orden, bool ascendente) {
        return ConsultaGrid::Periodica(c, tabla, {}, orden, ascendente);
    };
    m.menus = MenusPorDefecto(false);
    m.borradoPorFechaPeriodo = true;
    m.dialogoGeneracion = QStringLiteral("FrmRgen303");
    m.dialogoListado = QStringLiteral("FrmRlis303");
    // A file per company, named after its declarant.
    m.ficheros.porEmpresa = true;
    return m;
}

ModeloFiscal Anual(const QString &codigo, const QString &titulo, int orden, const QStringList &aplicaciones)
{
    ModeloFiscal m;
    m.codigo = codigo;
    m.titulo = titulo;
    m.grupo = QStringLiteral("Anuales");
    m.orden = orden;
    m.aplicaciones = aplicaciones;
    m.periodos = Periodos::Anual;
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.tabla = QStringLiteral("Mod") + codigo;
    m.menus = MenusPorDefecto(true);
    m.avisoPresentacionWeb = true;
    m.ventanaEditor = QStringLiteral("Frm") + codigo;
    // Takes the editor's name as it is now; a later change of ventanaEditor does not reach
    // abreFila.
    m.abreFila = EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    m.bloqueoConPeriodo = false;
    m.bloqueoConClase = false;
    m.borradoConClase = false;
    m.dialogoGeneracion = QStringLiteral("frmRGen");
    m.dialogoListado = QStringLiteral("FrmRlis");
    // The listing of the year: period 4, no complementary declaration.
    m.listado.complementaria = OpcionesListado::Complementaria::No;
    m.listado.periodoFijo = 4;
    // Sent as a draft to the agency's validation service.
    m.paginas.borrador = true;
    m.ficheros.porEmpresa = true;
    m.ficheros.listadoPorDeclarante = true;
    return m;
}

ModeloFiscal PorDeclarado(const QString &codigo, const QString &titulo, int orden, const QStringList &aplicaciones,
                          bool conRegimen)
{
    // Anual sets neither columns nor a grid query, so both are supplied here.
    ModeloFiscal m = Anual(codigo, titulo, orden, aplicaciones);
    m.claveConRegimen = conRegimen;
    m.columnas = {0, 1, 2, 7, 10, 11};
    // The direction is ignored, in keeping with ordenAlterna, which stays false.
    m.consultaGrid = [codigo, conRegimen](const ContextoGrid &c, int orden, bool) {
        return ConsultaGrid::PorDeclarado(c, codigo, conRegimen, orden);
    };
    return m;
}

}
