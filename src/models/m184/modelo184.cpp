// Model 184: its descriptor in the registry.
#include "registry/registro.h"
#include "common/consulta_empresas.h"
#include "data/valores_programa.h"
#include "registry/clave_declaracion.h"
#include "models/m184/fichero184.h"
#include "models/m184/genera184.h"

namespace {

// One row per entity, however many member lines its return has.
ConsultaSql consulta(const ContextoGrid &c, int orden)
{
    using namespace ConsultaGrid;
    ConsultaSql q(QStringLiteral("SELECT Mod184.emp AS Cod,") + c.nombreEmpresa
                  + QStringLiteral(" AS Emp,cif,apli,list,0 AS Ingre,0 AS per, ") + Bloqueo() + QStringLiteral(" AS Bloqueo")
                  + ConCsv(c, QStringLiteral(",csv")) + QStringLiteral(" FROM Mod184") + JoinDircon(QStringLiteral("Mod184")));
    q.donde(QStringLiteral("apli = ?"), {c.apli}).donde(QStringLiteral("ano = ?"), {c.ano});
    q.donde(CondicionPermisos(QStringLiteral("Mod184.emp")));
    if (c.unaEmpresa)
        q.donde(QStringLiteral("Mod184.emp = ?"), {qint64(c.empresa)});
    q.agrupa(QStringLiteral("Mod184.emp,") + c.nombreEmpresa + QStringLiteral(",Cif,apli,list,") + Bloqueo()
             + ConCsv(c, QStringLiteral(",csv")));
    q.ordena(orden == 1 || orden == 2 ? CampoOrden(orden) : QStringLiteral("cod"));
    return q;
}

ModeloFiscal descriptor()
{
    ModeloFiscal m = Modelos::Anual(
        QStringLiteral("184"), QStringLiteral("Declaración informativa de entidades en régimen de atribución de rentas"), 6,
        {QStringLiteral("C"), QStringLiteral("O")});
    // The payroll regime is in its returns' key.
    m.claveConRegimen = true;
    m.columnas = {0, 1, 2, 7, 11};
    m.rechazo = RechazoEdicion::AnoNoDisponible;
    m.consultaGrid = [](const ContextoGrid &c, int orden, bool) { return consulta(c, orden); };
    m.ventanaEditor = QStringLiteral("Frm184");
    m.abreFila = Modelos::EditorDeFila(m.ventanaEditor, {{QStringLiteral("Emp"), QStringLiteral("cod")}});
    // Its entity and member lines and the members' property shares, written by the editor
    // under the return's guard; a deleted return takes them with it.
    m.lineas = {{QStringLiteral("mod1841"), false}, {QStringLiteral("mod184s"), false}};
    m.borraDependientes = [lineas = m.lineas](const PeticionBorrado &, const ClaveDeclaracion &k) {
        // The amounts the properties of its C lines carried forward this year go back to 0.
        QList<ModSQL::Sentencia> l{{QStringLiteral("UPDATE zavoruzadi.refcatdateco SET pendinter2 = 0, pendinter3 = 0, pendinter4 = 0, "
                                          "pendinter5 = 0, pendgtosrep2 = 0, pendgtosrep3 = 0, pendgtosrep4 = 0, pendgtosrep5 = 0 "
                                          "WHERE ejer = ? AND ref IN (SELECT refcat FROM mod1841 WHERE emp = ? AND apli = ? "
                                          "AND ano = ? AND clave = 'C') AND nif IN (SELECT emp_cif FROM zavoruzadi.empconta "
                                          "WHERE emp_cod = ? AND apli = ?)"),
                                    {k.ano, qint64(k.emp), k.apli, k.ano, qint64(k.emp), k.apli}}};
        for (const TablaLineas &t : lineas) {
            ModSQL::Parametros p;
            const QString donde = k.condicion(p);
            l << ModSQL::Sentencia{QStringLiteral("DELETE FROM ") + t.tabla + QStringLiteral(" WHERE ") + donde, p};
        }
        return l;
    };
    m.generador = QStringLiteral("Gen184.GeneraModelo184");
    m.genera = [](const PeticionGeneracion &p) { return Gen184::GeneraModelo184(p); };
    m.escritor = QStringLiteral("Mod184.GeneraFichero184");
    m.listaFichero = Mod184::GeneraFichero184;
    // The companies that file it: the company's flag in each program.
    m.empresas.nomina.marca = QStringLiteral("emp184");
    m.empresas.contabilidad.marca = QStringLiteral("emp_m184");
    m.empresas.kex.marca = QStringLiteral("ram_184");
    m.empresas.contabilidad.columnas = ComunMod::ColumnasActividad(true);
    m.empresas.kex.columnas = ComunMod::ColumnasActividad(false);
    m.rangos.coeficienteKex = RangosGeneracion::Coeficiente::Siempre;
    m.rangos.novedades = QStringLiteral("NOVEDADES184_%1.pdf");
    m.rangos.aviso = QStringLiteral("Antes de generar el Modelo 184, debe asegurarse de que tanto, los datos de los comuneros "
                                    "como sus porcentajes de participación son correctos.\r\n"
                                    "Recuerde que para el cálculo del Modelo, debe tener generadas y contabilizadas las "
                                    "amortizaciones, subvenciones y variaciones de existencias.\r\n\r\n"
                                    "  -Revise los avisos, y las aclaraciones posteriores, que se mostrarán al finalizar la generación.");
    m.rangos.tituloAviso = QStringLiteral("Generación Modelo 184");
    // The agency's pages of its AEAT file: filing form and procedure.
    m.paginas.formulario = QStringLiteral("/wlpl/PAIN-M184/E2020/index.zul");
    m.paginas.tramites = QStringLiteral("/AEAT.sede/procedimientoini/GI04.shtml");
    // Its filed returns, asked by the declarant's data.
    m.borradores.consultaDeclarante = true;
    // Filed directly through the basic filing form: the entity's name and the
    // contact's, the kinds of income, the members and the total of the record.
    m.envio.pagina = PresentacionDirecta::Pagina::Informativa;
    m.envio.campoApellidos = QStringLiteral("NRZ");
    m.envio.campoNombre = QStringLiteral("NPC");
    m.envio.campos = {{QStringLiteral("EAE"), 145, 145, true},
                      {QStringLiteral("EAX"), 147, 147, true},
                      {QStringLiteral("TIS"), 156, 156},
                      {QStringLiteral("P01"), 136, 144},
                      {QStringLiteral("P02"), 157, 171}};
    // Its filing obligations: the company's flag; column 14 of the window.
    m.obligaciones.contabilidad.marca = QStringLiteral("emp_m184");
    m.obligaciones.kex.marca = QStringLiteral("ram_184");
    m.obligaciones.columna = 14;
    return m;
}

}

KARDO_REGISTRO_MODELO
{
    RegistroModelos::Registra(descriptor());
}
