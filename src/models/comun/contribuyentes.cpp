/*
 * Supplies the taxpayer side of a file run and hands the loop itself to ComunMod::EjecutaFichero
 * as a set of callbacks. The rows are first reduced to one entry per NIF; each entry is then
 * checked by Admite, turned into a frame by the model's salida step and written, and its marking
 * comes in a separate callback. The callbacks share local state by reference: the permission
 * filter is filled when the units are read and used when each one is written, and a counter feeds
 * the offer of direct filing.
 */
#include "models/comun/contribuyentes.h"

#include "common/carpeta_presentacion.h"
#include "common/declarante.h"
#include "common/utiles_modelo.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/edition.h"
#include "models/comun/clshistmod.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/fichero_aeat.h"

#include <QScopeGuard>
#include <QSet>

namespace Contribuyentes {

namespace {

// A taxpayer of the run: his first row, his NIF, and what the model does once his
// file is marked.
struct Contribuyente {
    Fila f;
    QString nif;
    std::function<void()> trasMarcar;
};

// The rows of q (on ConnModelos), with marcadas only those companies, each taxpayer
// once from his first row.
QList<Contribuyente> LeeContribuyentes(const Sentencia &q, const QList<long> *marcadas)
{
    QList<Contribuyente> todos;
    QSet<QString> vistos;
    Recordset rs;
    ModSQL::AbreRs(rs, q.sql, q.parametros, Mmain::Valores().ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        Contribuyente c;
        c.f.emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        // Filtered before the NIF is noted as seen: a taxpayer whose first row is in an unmarked
        // company is still taken from a later row in a marked one.
        if (marcadas && !marcadas->contains(c.f.emp))
            continue;
        c.f.cif = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif")));
        c.f.dni = QvaRCom::NuloACadena(rs.campo(QStringLiteral("dni")));
        c.f.ndni = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("ndni"))).aNumero());
        c.nif = Nif(c.f);
        // The order of the caller's statement decides which row stands for him: with rows in
        // companies 3 and 7, read in that order, his company is 3 for the declarant data, the
        // history row and the messages.
        if (vistos.contains(c.nif))
            continue;
        vistos.insert(c.nif);
        todos.append(c);
    }
    ModSQL::CierraRs(rs);
    return todos;
}

// Whether the taxpayer's file may be written: every row of his in a company the user
// may use (vetadas, the filter of those he may not), his companies pass compruebaNif,
// and his declarant data exists, then open in d. Each refusal tells the user.
bool Admite(const Contribuyente &c, const QString &tabla, const QString &vetadas, int periodo, int ano,
            const std::function<bool(const QString &nif)> &compruebaNif, Recordset &d)
{
    const ValoresPrograma &v = Mmain::Valores();
    // A blank filter means there is nothing to exclude, so the query is skipped. Otherwise the
    // filter is appended after the closing parenthesis of the OR and narrows both alternatives;
    // the NIF is bound twice, once for cif and once for dni.
    if (!vetadas.trimmed().isEmpty()
        && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla
                                      + QStringLiteral(" WHERE per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)") + vetadas,
                                  {periodo, v.Apli, ano, c.nif, c.nif}, v.ConnModelos)) {
        ComunI::Mensaje(QStringLiteral("El Nif: ") + c.nif
                            + QStringLiteral(" tiene declaraciones en empresas a las que no tiene acceso. No se ha generado su fichero"),
                        ComunI::vbInformation);
        return false;
    }
    // Nothing is shown here on a refusal, so any message has to come from the callback itself.
    if (!compruebaNif(c.nif))
        return false;
    // Without a dni the row is the company's own return and its declarant is read by company; with
    // one, the co-owner is looked up by company, dni and ndni.
    const Sentencia sd = c.f.dni.isEmpty() ? ComunMod::SqlDatosDeclarante(Valor(), true, false, false, c.f.emp)
                                           : ComunMod::SqlDatosComunero(c.f.emp, c.f.dni, c.f.ndni, false);
    // d stays open on success because the model's salida step reads it next; closing it is the
    // caller's job whatever the result.
    ModSQL::AbreRs(d, sd.sql, sd.parametros, v.ConnOrigen);
    if (d.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen los datos del declarante ") + c.nif + QStringLiteral(" de la empresa ")
                            + QString::number(c.f.emp) + QStringLiteral(". No se ha generado su fichero"),
                        ComunI::vbInformation);
        return false;
    }
    return true;
}

}

bool EjecutaFichero(const PasosFichero &p, const PeticionFichero &o, QString &fichero, int *escritos)
{
    const int ano = Edition::actual().ano();
    if (escritos)
        *escritos = 0;
    QString vetadas;
    int n = 0;   // so far, for the one-taxpayer filing offered with the list
    ComunMod::PasosFichero<Contribuyente> e;
    e.modelo = p.modelo;
    e.periodo = ComunMod::EjecucionFichero::TextoPeriodo(o.periodo, QStringLiteral("T"));
    // Only an AEAT file run keeps the result list; each file goes into it with its history row.
    e.relacion = o.modo == QLatin1String("I");
    e.anadeFichero = false;
    e.muestra = ComunMod::Muestra::ConEscritos;
    e.unidades = [&](long desde, long hasta, const QList<long> &marcadas) {
        // Marked mode is read from the request, 0 and 0, and not from the desde and hasta this
        // callback receives.
        const bool enMarcadas = o.desde == 0 && o.hasta == 0;
        QList<Contribuyente> todos = LeeContribuyentes(p.consulta(desde, hasta), enMarcadas ? &marcadas : nullptr);
        // The permission filter is only asked for when there is someone to check, and it must be
        // ready before escribe passes it to Admite.
        if (!todos.isEmpty())
            vetadas = ComunI::FiltroPermisos(QStringLiteral("emp"), true, false);
        return todos;
    };
    e.empresaDe = [](const Contribuyente &c) { return c.f.emp; };
    e.escribe = [&](Contribuyente &c, long hasta) {
        Recordset d;
        // Closes the declarant on every way out of this step, the early returns and exceptions
        // included.
        const auto cierra = qScopeGuard([&d] { ModSQL::CierraRs(d); });
        if (!Admite(c, p.tabla, vetadas, o.periodo, ano, p.compruebaNif, d))
            return ComunMod::Salida::Omitido();
        const Salida s = p.salida(c.f, c.nif, d, hasta);
        // With nothing to write, contado separates a finished draft, which counts in n, from a
        // taxpayer left out, who does not.
        if (!s.escribir) {
            if (!s.contado)
                return ComunMod::Salida::Omitido();
            ++n;
            return ComunMod::Salida::Contado();
        }
        QString trama;
        try {
            // The frame is built before the file is opened for writing, so a negative amount
            // leaves this taxpayer without a file. An empty ruta skips the building and is
            // reported below as a failed write.
            trama = s.ruta.isEmpty() ? QString() : s.trama();
        } catch (const FicheroAeat::ErrorImporteNegativo &x) {
            ComunI::Mensaje(QStringLiteral("El Nif: ") + c.nif + QStringLiteral(", empresa ") + QString::number(c.f.emp)
                                + QStringLiteral(". Modelo ") + p.modelo + QStringLiteral(". ") + x.mensaje()
                                + QStringLiteral(". No se ha generado su fichero"),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        if (s.ruta.isEmpty() || !FicheroAeat::EscribeTrama(s.ruta, trama)) {
            // Named by its first company too, as the run's other lines name it.
            ComunI::Mensaje(QStringLiteral("No se ha podido escribir el fichero del Nif: ") + c.nif + QStringLiteral(", empresa ")
                                + QString::number(c.f.emp),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        // s ends with this call, so the model's later step is kept in the taxpayer, where marca
        // finds it. That is why c is taken here by non-const reference.
        c.trasMarcar = s.trasMarcar;
        ++n;
        return ComunMod::Salida::Escrito(s.ruta);
    };
    e.marca = [&](const Contribuyente &c, const QString &ruta) {
        // A draft leaves the return as it was.
        if (o.modo == QLatin1String("B"))
            return;
        ComunMod::HistorialListado(c.f.emp, o.periodo, p.modelo, o.modo, ruta);
        MarcaEscrito(p.tabla, o.modo, o.fechaPresentacion, o.periodo, ano, c.nif);
        if (c.trasMarcar)
            c.trasMarcar();
    };
    // n is captured by reference, so the test uses the count at the moment the run asks for it:
    // direct filing is offered for exactly one taxpayer written or counted.
    e.envio = [&n](const Contribuyente *, long) { return ComunMod::EnvioDirecto::De(n == 1); };
    const ComunMod::ResultadoFichero r = ComunMod::EjecutaFichero(e, o.desde, o.hasta, fichero);
    // Only these two endings give false, with escritos still at 0. A run in which every taxpayer
    // was left out still returns true.
    if (r.fin == ComunMod::ResultadoFichero::SinCarpeta || r.fin == ComunMod::ResultadoFichero::SinMarcadas)
        return false;
    if (escritos)
        *escritos = r.escritos;
    return true;
}

QString RutaFichero(const QString &modelo, int periodo, const QString &modo, const Fila &f, long hasta,
                    const Recordset &declarante)
{
    const auto campo = [&](const char *c) { return QvaRCom::NuloACadena(declarante.campo(QLatin1String(c))).trimmed(); };
    // Each part is trimmed and a null one becomes empty, but the separators stay: GARCIA, LOPEZ,
    // ANA gives "GARCIA_LOPEZ_ANA", and without a second surname "GARCIA__ANA".
    QString nombre = campo("dir_ape1") + QLatin1Char('_') + campo("dir_ape2") + QLatin1Char('_') + campo("dir_nom");
    QString nifComu = f.dni;
    int ndni = f.ndni;
    return ComunMod::NombreFicheroPresentacion(modelo, periodo, modo, f.emp, hasta, nifComu, nombre, ndni,
                                               QStringLiteral("T"));
}

void MarcaEscrito(const QString &tabla, const QString &modo, const QDate &fechaPresentacion, int periodo, int ano,
                  const QString &nif)
{
    // The values are appended in the order of the question marks: state, the date in mode "L"
    // only, then period, application, year and the NIF twice. A new column in SET needs its value
    // before the WHERE ones. Any mode but "L" stores "T", so drafts must be stopped before this
    // call, as EjecutaFichero does.
    const ValoresPrograma &v = Mmain::Valores();
    ModSQL::Parametros p;
    QString sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET list = ?, bloqueo = 'S'");
    if (modo == QLatin1String("L")) {
        p << QStringLiteral("L") << (fechaPresentacion.isValid() ? fechaPresentacion : QDate::currentDate());
        sql += QStringLiteral(", fecpres = ?");
    } else {
        p << QStringLiteral("T");
    }
    sql += QStringLiteral(" WHERE per = ? AND apli = ? AND ano = ? AND (cif = ? OR dni = ?)");
    p << periodo << v.Apli << ano << nif << nif;
    ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
}

}
