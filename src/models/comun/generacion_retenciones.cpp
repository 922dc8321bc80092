/*
 * Generates a withholding return company by company and keeps the run's incident file. Genera
 * reads the companies through ConnOrigen, filters and confirms each one, then has the model's own
 * generaEmpresa build it inside a transaction on ConnModelos. Incidencias is created before the
 * loop, collects skips, failures and doubtful NIFs as the companies pass, and is closed once after
 * it. The NIF check reads back the rows just built, so it depends on the model's table and column
 * names.
 */
#include "models/comun/generacion_retenciones.h"

#include "bridge/nif_directorio.h"
#include "bridge/rutinas_hermanos.h"
#include "common/ficheros_ejecucion.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/gencertret.h"
#include "platform/texto_ansi.h"

#include <QFile>
#include <optional>

namespace GeneracionRetenciones {

namespace {
const QString kLinea = QString(13, QLatin1Char(' ')) + QString(37, QLatin1Char('-')) + QString(25, QLatin1Char(' '));
// A null field becomes an empty string, so callers can compare or measure it without a null test.
QString texto(const Recordset &rs, const QString &c) { return QvaRCom::NuloACadena(rs.campo(c)); }
}

// Starts a fresh file for the run: the previous one is removed and the heading written at once.
// The heading does not go through Texto, so it does not count as an incident in escrito.
Incidencias::Incidencias(const QString &modelo, int margen, const QString &trasEmpresa, int sangria)
    : ruta(ComunI::FicheroIncidencias(modelo)), trasEmpresa_(trasEmpresa), sangria_(sangria)
{
    QFile::remove(ruta);
    if (!TextoAnsi::EscribeLineas(ruta, {kLinea,
                                         QString(margen, QLatin1Char(' ')) + QStringLiteral("GENERACIÓN DEL MODELO ") + modelo
                                             + QString(25, QLatin1Char(' ')),
                                         kLinea, QString(), QStringLiteral("Empresa     Observaciones"),
                                         QStringLiteral("-------     -------------")}))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede crear el fichero de incidencias: ") + ruta);
}

// The text separates its lines with a bare \n. Each becomes CRLF plus sangria_ blanks to indent
// the continuation: with sangria_ 3, "a\nb" is written as "a", CRLF, three blanks and "b".
void Incidencias::Entrada(long empresa, const QString &t)
{
    QString s = t;
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n") + QString(sangria_, QLatin1Char(' ')));
    Texto(QStringLiteral("\r\n   ") + QString::number(empresa) + trasEmpresa_ + s + QStringLiteral("\r\n"));
}

void Incidencias::Texto(const QString &t)
{
    if (!TextoAnsi::AnadeTexto(ruta, t))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede escribir el fichero de incidencias: ") + ruta);
    // Set only once the append has succeeded; Termina relies on it to decide whether the user is
    // shown the file.
    escrito = true;
}

// The closing text is appended directly and not through Texto, which would set escrito and open
// the document after runs without incidents.
void Incidencias::Termina()
{
    if (!TextoAnsi::AnadeTexto(ruta, QStringLiteral("\r\n") + TextoFin() + QStringLiteral("\r\n")))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede escribir el fichero de incidencias: ") + ruta);
    if (escrito)
        Mutilidades::AbreDocumento(ruta, 1);
}

// Blank NIFs are left out here, so Genera does not report them.
QString NifsNoValidos(const Modelo &m, long empresa)
{
    return NifsNoValidos(m.tabla, m.columnaNif, m.columnaCodigo, empresa, false);
}

// Returns the doubtful NIFs joined by commas, or an empty string when there are none. Table and
// column names are inserted into the SQL text, so they must be the program's own identifiers; only
// the values are bound. Rows whose code is null or 999999 are skipped by the same COALESCE test.
QString NifsNoValidos(const QString &tabla, const QString &columnaNif, const QString &columnaCodigo, long empresa,
                      bool conVacios)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT DISTINCT COALESCE(%1, '') AS nif FROM %2 WHERE emp = ? AND apli = ? AND ano = ? "
                                  "AND COALESCE(%3, 999999) <> 999999")
                           .arg(columnaNif, tabla, columnaCodigo)
                       + (conVacios ? QString() : QStringLiteral(" AND COALESCE(%1, '') <> ''").arg(columnaNif))
                       + QStringLiteral(" ORDER BY 1"),
                   {qint64(empresa), v.Apli, Edition::actual().ano()}, v.ConnModelos);
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString n = texto(rs, QStringLiteral("nif"));
        // Only the third character is tested, not the check letter: "B12345678" passes on its 2,
        // while "ABC123" and the too short "12" are listed. The size test must come first to
        // protect at(2), and the 127 limit rejects non-ASCII digits that isDigit accepts.
        if (n.size() < 3 || !n.at(2).isDigit() || n.at(2).unicode() > 127)
            l << n;
    }
    ModSQL::CierraRs(rs);
    return l.join(QLatin1Char(','));
}

// Returns false only when the user cancels at a company's question; an empty range, a chosen stop
// and a run with failed companies all give true. Failures show in the incident file and in fallos.
bool Genera(const Modelo &m, const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The directory's entries not stored in capitals, read once for the run's perceptors.
    const NifDirectorio::Ejecucion formas;
    if (m.revisaDirecciones)
        ModComConKexRen::RevisaDireccionPrincipal();
    Recordset empresas;
    ModSQL::AbreRs(empresas, peticion.consultaEmpresas, peticion.parametrosEmpresas, v.ConnOrigen);
    std::optional<Incidencias> propia;
    // The caller's incident file is used when the model brings one; otherwise propia holds one
    // that lives until Genera returns.
    Incidencias &inc = m.incidencias ? *m.incidencias : propia.emplace(m.codigo);
    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo %1 en el rango seleccionado").arg(m.codigo),
                        ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    // This only informs. Each company's certificates are deleted later, inside its transaction, so
    // a company skipped before that keeps them.
    if (GenCertRet::ExistenCertificados(m.codigo, peticion.desdeEmpresa, peticion.hastaEmpresa))
        ComunI::Mensaje(QStringLiteral("Se Borrarán los Certificados de IRPF del Modelo %1\n\nDeberá generarlos de nuevo")
                            .arg(m.codigo),
                        ComunI::vbInformation);
    Mmain::Progreso(true, QStringLiteral("Generando Modelo ") + m.codigo);
    // Declared outside the loop so that an answer kept in it outlasts the company it was given
    // for.
    int respuesta = ComunMod::Regeneracion::SinRespuesta;
    // Not ComunMod::EjecutaGeneracion: these models keep their own incident file
    // (heading lines, closing line), check the obligation before the lock, and a
    // run ended at the question leaves the file unopened.
    // A server lost before a company's transaction was said once, and the user did not try
    // again: the run stops, naming the companies left.
    const auto restantes = [&](const ErrorSql &x) {
        // Needs the recordset still open and on the company that failed, so it must run before
        // CierraRs.
        ComunMod::NombraEmpresasRestantes(empresas, x, [&](long n, const QString &t) { inc.Entrada(n, t); });
        inc.fallos = true;
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        Empresa e;
        e.codigo = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        std::optional<PeticionBorrado> pendiente;
        int r = ComunMod::Regeneracion::Terminar;
        try {
            if (v.Apli == QLatin1String("O")) {
                const QString obligacion = ComunMod::CompruebaObligacion(e.codigo, m.codigo);
                inc.Texto(obligacion);
                // Only this exact text skips the company; any other text is written to the file
                // and the generation goes on.
                if (obligacion == ComunMod::SinObligacion(e.codigo))
                    continue;
            } else if (texto(empresas, m.columnaObligacion) == QLatin1String("N")) {
                inc.Entrada(e.codigo, QStringLiteral("La empresa no tiene marcada la obligación de generar este modelo (revise "
                                                     "los datos de empresa)"));
                continue;
            }
            // Checked before the question, so the user is not asked about a company that cannot be
            // generated.
            if (ComunI::EstaBloqueado(e.codigo, m.codigo, 0, QString())) {
                inc.Entrada(e.codigo, QStringLiteral("La empresa esta bloqueada no se ha generado el modelo"));
                continue;
            }
            r = ComunMod::ConfirmaRegenerar(m.codigo, e.codigo, 0, respuesta, QString(), QStringLiteral("T"), pendiente);
        } catch (const ErrorSql &x) {
            // Any other SQL error leaves Genera; a loss without retry ends the loop but still
            // reaches the closing steps below.
            if (!ComunMod::PerdidaSinReintento(x))
                throw;
            restantes(x);
            break;
        }
        if (r == ComunMod::Regeneracion::Terminar || r == ComunMod::Regeneracion::Cancelada) {
            Mmain::Progreso(false, QString());
            ModSQL::CierraRs(empresas);
            return r == ComunMod::Regeneracion::Terminar;
        }
        // The company's deletion, certificates and new return in one transaction: a
        // failure leaves it as it was and the run goes on.
        bool hecha = false;
        // Read with the company's rows, in its transaction: nothing is read after its commit.
        QString malos;
        // The file is not rolled back with the transaction, so each attempt first tells the mark
        // whether it is a retry; entries of a repeated attempt could otherwise appear twice.
        ComunI::MarcaFichero marca(inc.ruta);
        try {
            hecha = ComunMod::GeneraEmpresaEnTransaccion(
                m.codigo, e.codigo, pendiente, {v.ConnModelos},
                [&] {
                    marca.intento(ComunMod::EsReintento());
                    GenCertRet::BorrarCertificados(m.codigo, e.codigo, e.codigo);
                    e.cif = texto(empresas, QStringLiteral("Emp_Cif"));
                    e.ndir = int(QvaRCom::NuloACero(empresas.campo(QStringLiteral("Ndir"))).aNumero());
                    // Points at the live recordset: generaEmpresa must not move it, and the row is
                    // valid only until the loop's MoveNext.
                    e.fila = &empresas;
                    m.generaEmpresa(e, inc);
                    if (m.compruebaNifs)
                        malos = NifsNoValidos(m, e.codigo);
                },
                [&](const ErrorSql &x) {
                    inc.Entrada(e.codigo, ComunMod::TextoFalloEmpresa(x));
                    inc.fallos = true;
                });
        } catch (const ErrorSql &x) {
            restantes(x);   // only a loss at its read before the transaction passes
            break;
        }
        // Reported only when the company was completed, since after a failure the rows listed were
        // undone. The return stays generated; this is a warning.
        if (hecha && !malos.isEmpty())
            inc.Entrada(e.codigo,
                        QStringLiteral("Nif ( ") + malos + QStringLiteral(" ) no válidos, compruebe los apuntes de retención"));
    }
    Mmain::Progreso(false, QString());
    inc.Termina();
    ModSQL::CierraRs(empresas);
    return true;
}

}
