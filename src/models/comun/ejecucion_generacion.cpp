/*
 * Walks the companies of a request with one recordset, whose current row is what the model's
 * prepara and genera receive. The lock check, where it applies, and prepara come before the
 * regeneration question; the deletion left pending by the answer and genera then share one
 * transaction. Incidents gather in the model's incident file, shown after the loop if it has grown
 * past its heading.
 */
#include "models/comun/ejecucion_generacion.h"

#include "common/ejecuta_modelos.h"
#include "common/ficheros_ejecucion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"

#include <QFileInfo>

#include <optional>

namespace ComunMod {

bool EjecutaGeneracion(const PeticionGeneracion &peticion, const PasosGeneracion &m)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int per = peticion.periodo;
    Recordset empresas;
    ModSQL::AbreRs(empresas, peticion.consultaEmpresas, peticion.parametrosEmpresas, v.ConnOrigen);
    const QList<QPair<long, QString>> fuera =
        m.nombraFueraDeFechas ? AltaBaja::FueraDelPeriodo(m.modelo, peticion) : QList<QPair<long, QString>>{};
    // With no company to generate but some left out by their dates the run goes on: the loop has
    // no turn, and the incident file names them.
    if (empresas.Eof() && fuera.isEmpty()) {
        ComunI::Mensaje(m.sinEmpresas, m.estiloSinEmpresas);
        return true;
    }
    ComunI::IniciaIncidencias(m.modelo, false);
    // Its heading only: a company refused with a word in the model's own file adds nothing to it.
    const QString ficheroIncidencias = ComunI::FicheroIncidencias(m.modelo);
    // Taken between the heading and the first incident: measured any later, the companies out of
    // dates would count as heading and the file would not be shown for them.
    const qint64 cabecera = QFileInfo(ficheroIncidencias).size();
    for (const auto &[emp, texto] : fuera)
        ComunI::AnadeIncidencia(m.modelo, emp, texto);
    Mmain::Progreso(true, QString());
    int respuesta = Regeneracion::SinRespuesta;
    bool resultado = true, incidencias = !fuera.isEmpty();
    // A period the model has not got is said at the first company's question, as ever.
    GuardadasDelRango rango;
    // For a period the model has not got the range is not read, so conRango is false and the
    // companies go through the lock check and the question.
    const bool conRango = m.guardadasDelRango && (per == 0 || ComunI::PeriodoNoValido(m.modelo, m.mensu, per).isEmpty())
                          && rango.lee(m.modelo, peticion);
    // A server lost before a company's transaction was said once, and the user did not
    // try again: the run stops, naming the companies left.
    const auto restantes = [&](const ErrorSql &e) {
        NombraEmpresasRestantes(empresas, e, [&](long n, const QString &texto) { ComunI::AnadeIncidencia(m.modelo, n, texto); });
        incidencias = true;
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        QString diario;
        std::optional<PeticionBorrado> pendiente;
        int r = Regeneracion::Terminar;
        try {
            diario = Mmain::ConexionApp(emp);
            const bool sinGuardar = conRango && !rango.guardada(emp);
            if (!sinGuardar && ComunI::EstaBloqueado(emp, m.modelo, per, m.mensuBloqueo)) {
                ComunI::AnadeIncidencia(m.modelo, emp);
                incidencias = true;
                continue;
            }
            // The checks that skip a company come before anything stored is deleted.
            const bool sigue = !m.prepara || m.prepara(empresas, emp, [&](const QString &texto) {
                ComunI::AnadeIncidencia(m.modelo, emp, texto);
                incidencias = true;
            });
            if (!sigue)
                continue;
            if (sinGuardar) {
                AnotaGeneraciones(m.modelo, emp, per, m.mensu, rango.veces(emp));
                r = Regeneracion::Generar;
            } else {
                r = ConfirmaRegenerar(m.modelo, emp, per, respuesta, QString(), m.mensu, pendiente);
            }
        } catch (const ErrorSql &e) {
            // Only a lost server the user gave up on becomes an orderly stop; another SQL error
            // passes to the caller.
            if (!PerdidaSinReintento(e))
                throw;
            restantes(e);
            break;
        }
        if (r == Regeneracion::Cancelada) {
            resultado = false;
            break;
        }
        // Another answer than Generar ends the run with resultado still true; only Cancelada
        // returns false.
        if (r != Regeneracion::Generar)
            break;
        bool limpia = true;
        QStringList conexiones = m.conexiones.isEmpty() ? QStringList{v.ConnModelos} : m.conexiones;
        // The journal joins once: left out when the company has none or the model's list already
        // names it.
        if (m.escribeDiario && !diario.isEmpty() && !conexiones.contains(diario))
            conexiones << diario;
        bool hecha = false;
        ComunI::MarcaFichero marca(ficheroIncidencias);
        try {
            // The body may run again for the same company; limpia is set on each attempt, so the
            // last one decides.
            hecha = GeneraEmpresaEnTransaccion(m.modelo, emp, pendiente, conexiones, [&] {
                marca.intento(EsReintento());
                Mmain::Progreso(true, m.progreso.arg(emp), true);
                limpia = m.genera(empresas, emp);
            });
        } catch (const ErrorSql &e) {
            restantes(e);   // only a loss at its read before the transaction passes
            break;
        }
        // trasGenerar is reached only by a company both committed and without incident: when
        // genera returns false the return stays made, but this step is skipped.
        if (!hecha || !limpia)
            incidencias = true;
        else if (m.trasGenerar && !m.trasGenerar(emp))
            incidencias = true;
        if (const QString conservadas = IncidenciaConservadas(); !conservadas.isEmpty()) {
            ComunI::AnadeIncidencia(m.modelo, emp, conservadas);
            incidencias = true;
        }
    }
    Mmain::Progreso(false, QString());
    // The flag alone is not enough: with a heading of 60 bytes and a file still of 60, nothing was
    // written and no window opens.
    if (incidencias && QFileInfo(ficheroIncidencias).size() > cabecera)
        ComunI::MuestraIncidencias(m.modelo);
    // Also reached after a cancelled or stopped run, but not after the early return of a request
    // without companies.
    if (m.alFinal)
        m.alFinal();
    ModSQL::CierraRs(empresas);
    return resultado;
}

}
