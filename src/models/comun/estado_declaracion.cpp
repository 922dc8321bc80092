/*
 * Changes and reads the stored state of a return, its list and Bloqueo columns, and keeps a
 * workstation's save from overwriting what another stored meanwhile. The state functions build one
 * statement from a key, or from a declarant's NIF, with the parameters in the order of their
 * marks. CopiaLeida keeps a fingerprint of the rows as read; Graba takes those rows in a
 * transaction, compares, runs the caller's save and records it in grabamod. The events of histmod
 * and grabamod seen at reading tell it afterwards whose change is new. Lee comes first, then Anade
 * for further tables, then Graba.
 */
#include "models/comun/estado_declaracion.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errores_bd.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/transaccion_perdida.h"
#include "models/comun/clshistmod.h"
#include "registry/registro.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// "Mod303" -> "303": the model of a model table, for its history rows.
QString modeloDeTabla(const QString &tabla)
{
    return tabla.startsWith(QLatin1String("mod"), Qt::CaseInsensitive) ? tabla.mid(3) : tabla;
}

// Sets one column and returns the rows reached. columna goes into the text as it stands, so
// callers pass a literal name. valor is the first parameter because its mark comes before those
// that the key's condition appends.
int actualiza(const QString &tabla, const QString &columna, const QString &valor, const ClaveDeclaracion &clave)
{
    ModSQL::Parametros p{valor};
    const QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(tabla) + QStringLiteral(" SET ") + columna
                      + QStringLiteral(" = ? WHERE ") + clave.condicion(p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

// Period 0 stands for no period: in a condition by NIF, 0 leaves out the per term and reaches
// every period of the year, while 4 reaches only per = 4.
std::optional<int> periodoClave(int periodo)
{
    return periodo != 0 ? std::optional<int>(periodo) : std::nullopt;
}

// The returns of a declarant's NIF (every company of it) or of one company.
QString condicion(long empresa, std::optional<int> periodo, const QString &mensu, const QString &nif,
                  ModSQL::Parametros &p)
{
    if (nif.isEmpty())
        return ClaveDeclaracion::Actual(empresa, periodo, mensu).condicion(p);
    // With a NIF the company number is not used at all. For period 4 and an empty mensu the text
    // is cif, per, apli, ano, and p receives its values in that same order; each term and its
    // value must be added together.
    QString s = QStringLiteral("cif = ?");
    p << nif;
    if (periodo) {
        s += QStringLiteral(" AND per = ?");
        p << *periodo;
    }
    if (!mensu.isEmpty()) {
        s += QStringLiteral(" AND mensu = ?");
        p << mensu;
    }
    // Added whatever the other arguments are, so that a change by NIF stays within the current
    // program and year.
    s += QStringLiteral(" AND apli = ? AND ano = ?");
    p << Mmain::Valores().Apli << Edition::actual().ano();
    return s;
}
}

namespace EstadoDeclaracion {

// Changes list alone: the lock stays as it was and no history row is added, unlike CambiaBloqueo
// below.
int CambiaEstado(const QString &tabla, const ClaveDeclaracion &clave, const QString &estado)
{
    return actualiza(tabla, QStringLiteral("list"), estado, clave);
}

int CambiaBloqueo(const QString &tabla, const ClaveDeclaracion &clave, bool bloqueado)
{
    const int filas = actualiza(tabla, QStringLiteral("Bloqueo"), bloqueado ? QStringLiteral("S") : QStringLiteral("N"), clave);
    // The history row is written only when the update reached a row, so locking a return that is
    // not stored leaves no trace. A key without period is noted as period 0.
    if (filas > 0) {
        ClsHistMod h;
        h.Modelo = modeloDeTabla(tabla);
        h.Emp = clave.emp;
        h.Per = clave.per.value_or(0);
        h.Accion = bloqueado ? QStringLiteral("BLQ") : QStringLiteral("DBQ");
        h.AnadirFila();
    }
    return filas;
}

}

// ------------------------------------------------------------------------------------------
// The copy a workstation read

void CopiaLeida::Lee(const QString &modelo, const QString &tabla, const ClaveDeclaracion &clave)
{
    ModSQL::Parametros p;
    const QString c = clave.condicion(p);
    // This overload starts the copy afresh with the return's own table as first part, and reads
    // the events already seen; the line tables are added to it below.
    Lee(modelo, tabla, c, p, clave.emp, clave.per.value_or(0));
    // Set again, because the call above cleared it: if a query of the line tables fails, the copy
    // is only half read and Graba has to refuse it.
    fallida_ = true;
    // The return and the line tables its model declares under one fingerprint.
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    for (const TablaLineas &t : m ? m->lineas : QList<TablaLineas>{}) {
        ClaveDeclaracion k = clave;
        // Line tables are looked up without the regime. One not kept by period also loses per and
        // mensu, so its rows for the whole year enter the fingerprint, and a change to them made
        // from another period counts as a change here.
        k.reg.clear();
        if (!t.delPeriodo) {
            k.per.reset();
            k.mensu.clear();
        }
        ModSQL::Parametros pl;
        const QString cl = k.condicion(pl);
        partes_ << Parte{t.tabla, cl, pl};
    }
    // Replaces the fingerprint of the first table alone. The events need no second reading, as
    // they depend on model, company and period, not on the parts.
    huella_ = huella();
    fallida_ = false;
}

void CopiaLeida::Lee(const QString &modelo, const QString &tabla, const QString &condicion, const ModSQL::Parametros &p,
                     long emp, int per)
{
    // Raised before the first query and lowered after the last, so an exception on the way leaves
    // the copy marked as failed.
    fallida_ = true;
    modelo_ = modelo;
    // The list is replaced, not extended: parts added with Anade before this call are dropped.
    partes_ = {Parte{tabla, condicion, p}};
    emp_ = emp;
    per_ = per;
    huella_ = huella();
    vistos_ = cuenta(sucesos());
    leida_ = true;
    fallida_ = false;
}

// Adds a table to a copy already read and takes the fingerprint again over all the parts. It does
// not set leida_, so without an earlier Lee, Graba would still save with no comparison.
void CopiaLeida::Anade(const QString &tabla, const QString &condicion, const ModSQL::Parametros &p)
{
    fallida_ = true;
    partes_ << Parte{tabla, condicion, p};
    huella_ = huella();
    fallida_ = false;
}

QByteArray CopiaLeida::huella() const
{
    // Every column of every row, in a fixed order of the rows whatever order the engine gives.
    QCryptographicHash h(QCryptographicHash::Sha256);
    // Parts are hashed in list order, so the same list has to serve at reading and at saving.
    for (const Parte &t : partes_) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM ") + IdentificadorSeguro(t.tabla) + QStringLiteral(" WHERE ") + t.condicion,
                       t.p, Mmain::Valores().ConnModelos);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList valores;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const QVariant v = rs.campo(i).aVariant();
                // NULL gets a mark of its own; as plain text it would equal an empty string, and a
                // change from one to the other would go unnoticed.
                valores << (v.isNull() ? QStringLiteral("\\N") : v.toString());
            }
            // The separator keeps column limits in the hash: the values "ab", "c" and "a", "bc"
            // would otherwise join into the same text. Rows and tables have their own separators
            // for the same reason.
            filas << valores.join(QChar(0x1f));
        }
        ModSQL::CierraRs(rs);
        filas.sort();
        h.addData((t.tabla + QChar(0x1d) + filas.join(QChar(0x1e)) + QChar(0x1d)).toUtf8());
    }
    return h.result();
}

// Gathers what is recorded about this return: the history rows with their action, and the editor's
// last save with none. An empty acc is how quienCambio later tells a save from a history row.
QList<CopiaLeida::Suceso> CopiaLeida::sucesos() const
{
    QList<Suceso> r;
    const QString conn = Mmain::Valores().ConnModelos;
    ModSQL::Parametros p{modelo_, qint64(emp_), Mmain::Valores().Apli, Edition::actual().ano()};
    QString sql = QStringLiteral("SELECT usu, fecha, acc FROM histmod WHERE modelo = ? AND emp = ? AND apli = ? AND ano = ?");
    // With period 0 the history of every period is read, whereas grabamod is asked for per = 0
    // itself, the value anotaGrabacion stores in that case.
    if (per_ != 0) {
        sql += QStringLiteral(" AND per = ?");
        p << per_;
    }
    // Rows with something in accdia are left out; NULL and empty count alike.
    sql += QStringLiteral(" AND COALESCE(accdia, '') = ''");
    const auto lee = [&](const QString &consulta, const ModSQL::Parametros &valores, bool guarda) {
        Recordset rs;
        ModSQL::AbreRs(rs, consulta, valores, conn);
        for (; !rs.Eof(); rs.MoveNext())
            r << Suceso{QvaRCom::NuloACadena(rs.campo(QStringLiteral("usu"))).trimmed(),
                        rs.campo(QStringLiteral("fecha")).aVariant().toDateTime(),
                        guarda ? QString() : QvaRCom::NuloACadena(rs.campo(QStringLiteral("acc"))).trimmed().toUpper()};
        ModSQL::CierraRs(rs);
    };
    lee(sql, p, false);
    lee(QStringLiteral("SELECT usu, fecha FROM grabamod WHERE modelo = ? AND emp = ? AND apli = ? AND ano = ? AND per = ?"),
        {modelo_, qint64(emp_), Mmain::Valores().Apli, Edition::actual().ano(), per_}, true);
    return r;
}

// Milliseconds are part of the key, so two actions of one user within the same second stay
// different events as far as the stored time tells them apart.
QString CopiaLeida::Suceso::clave() const
{
    return usu + QChar(0x1f) + fecha.toString(Qt::ISODateWithMs) + QChar(0x1f) + acc;
}

// Counts instead of a plain set, because two events may share a key; quienCambio uses up one for
// each it had seen.
QHash<QString, int> CopiaLeida::cuenta(const QList<Suceso> &l)
{
    QHash<QString, int> c;
    for (const Suceso &s : l)
        ++c[s.clave()];
    return c;
}

// Builds the words that say who changed the return, how and when, or an empty string when no new
// event is recorded; the messages of Graba and grabaEn then leave that part out.
QString CopiaLeida::quienCambio() const
{
    // Only what happened since this copy was read (or last saved) can have made it
    // stale: of that, the newest.
    QHash<QString, int> vistos = vistos_;
    QList<Suceso> nuevos;
    // Each event seen before cancels one of those found now. If a key was counted twice at reading
    // and appears three times today, two are used up and the third is new.
    for (const Suceso &s : sucesos())
        if (vistos.value(s.clave()) > 0)
            --vistos[s.clave()];
        else
            nuevos << s;
    if (nuevos.isEmpty())
        return QString();
    // The list is not empty here, so the iterator can be dereferenced. guarda refers to an element
    // of nuevos, which must not be altered from here on.
    const auto ultimo = std::max_element(nuevos.cbegin(), nuevos.cend(),
                                         [](const Suceso &a, const Suceso &b) { return a.fecha < b.fecha; });
    const Suceso &guarda = *ultimo;
    // The history rows written with it (the same person, at the same moment): one save
    // or run. Of several, the one that leaves the return as it is.
    static const QStringList orden{QStringLiteral("GEN"), QStringLiteral("MOD"), QStringLiteral("BLQ"), QStringLiteral("DBQ"),
                                   QStringLiteral("TEL"), QStringLiteral("IMP"), QStringLiteral("BOR")};
    bool guardada = false;
    QString acc;
    for (const Suceso &s : nuevos) {
        // With the newest event at 10:00:05, one of the same user at 10:00:03 belongs to it and
        // one at 10:00:02 does not.
        if (s.usu != guarda.usu || std::abs(s.fecha.secsTo(guarda.fecha)) > 2)
            continue;
        if (s.acc.isEmpty()) {
            guardada = true;
            continue;
        }
        const qsizetype i = orden.indexOf(s.acc);
        // The lowest place in orden wins: a run that left BOR and GEN is told as GEN, since the
        // return exists again. A code not in the list gives way to one that is.
        if (acc.isEmpty() || (i >= 0 && (orden.indexOf(acc) < 0 || i < orden.indexOf(acc))))
            acc = s.acc;
    }
    static const QHash<QString, QString> acciones{
        {QStringLiteral("GEN"), QStringLiteral("la generó")},      {QStringLiteral("MOD"), QStringLiteral("la modificó")},
        {QStringLiteral("BOR"), QStringLiteral("la borró")},       {QStringLiteral("TEL"), QStringLiteral("escribió su fichero AEAT")},
        {QStringLiteral("IMP"), QStringLiteral("la listó")},       {QStringLiteral("BLQ"), QStringLiteral("la bloqueó")},
        {QStringLiteral("DBQ"), QStringLiteral("la desbloqueó")}};
    // A save through an editor (the guard's record) is a save, whatever history row it
    // wrote with it: no generation even the first time, and no other change.
    const bool grabada = acc.isEmpty() || (guardada && (acc == QLatin1String("GEN") || acc == QLatin1String("MOD")));
    // A save with GEN or MOD reads "la grabó", the same save with BLQ reads "la bloqueó", and an
    // action without words of its own "la cambió".
    const QString verbo = grabada ? QStringLiteral("la grabó") : acciones.value(acc, QStringLiteral("la cambió"));
    QString quien = (guarda.usu.isEmpty() ? QStringLiteral("otro usuario") : guarda.usu) + QLatin1Char(' ') + verbo;
    if (guarda.fecha.isValid())
        quien += QStringLiteral(" el ") + guarda.fecha.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a las ")
               + guarda.fecha.toString(QStringLiteral("HH:mm:ss"));
    return quien;
}

// Keeps one row per return, the newest save replacing the one before, which needs a unique key
// over the five conflict columns. It runs inside the transaction of grabaEn, so a save undone
// leaves no record. The time is this workstation's clock.
void CopiaLeida::anotaGrabacion() const
{
    const QString conn = Mmain::Valores().ConnModelos;
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO grabamod (modelo, ano, apli, emp, per, usu, fecha) VALUES (?, ?, ?, ?, ?, ?, ?) "
                                      "ON CONFLICT (modelo, ano, apli, emp, per) DO UPDATE SET usu = excluded.usu, "
                                      "fecha = excluded.fecha"),
                       {modelo_, Edition::actual().ano(), Mmain::Valores().Apli, qint64(emp_), per_, ClsHistMod::Usuario(),
                        QDateTime::currentDateTime()},
                       conn, true);
}

// Saves through graba only if the rows are still as they were read, else throws CambioAjeno. graba
// may be called more than once, after a lost connection, so it has to start from the same data
// each time and not rely on what an earlier attempt did.
void CopiaLeida::Graba(const std::function<void()> &graba)
{
    // Without a complete reading there is nothing to compare with, so the save is refused even if
    // nobody else touched the return.
    if (fallida_)
        throw CambioAjeno(QStringLiteral("No se ha podido leer esta declaración tal como está grabada.\r\n"
                                         "No se ha grabado su cambio, para no perder lo grabado."));
    // A copy never read has no fingerprint: the save runs directly, with no transaction opened
    // here and no row in grabamod.
    if (!leida_) {
        graba();
        return;
    }
    const QString conn = Mmain::Valores().ConnModelos;
    // A connection to the server lost on the way undoes the whole save. It runs again
    // at once when the server answers again (a session that broke while idle); else
    // the user may run it again once the server is back. Each run checks again.
    bool reabierta = false;
    // Leaves by return once a save is confirmed, or by an exception; another turn is taken only
    // after a lost connection.
    for (;;) {
        // Run again only as a whole: never inside a transaction of another.
        const bool propia = !ModSQL::TransaccionActiva();
        // Asked before t exists, since afterwards the transaction of this attempt would itself
        // count as active.
        try {
            // Another workstation storing the same new return at the same moment is
            // refused by the table's key: said as any other change of another's.
            const ModSQL::RechazosSinMensaje sinMensaje;
            // Declared inside the try, so it is destroyed before the catch runs: quienCambio and
            // the reopening work outside this attempt's transaction.
            ModSQL::Transaccion t({conn});
            t.perdidaAlLlamador();
            grabaEn(t, conn, graba);
            return;
        } catch (const ErrorSql &e) {
            if (ErroresBd::ClaveRepetida(e)) {
                const QString quien = quienCambio();
                throw CambioAjeno(QStringLiteral("Otro puesto ha grabado esta declaración a la vez que usted")
                                  + (quien.isEmpty() ? QString() : QStringLiteral(": ") + quien)
                                  + QStringLiteral(".\r\nNo se ha grabado su cambio, para no perder el suyo."));
            }
            // Inside a transaction of another, saving again here would repeat only part of that
            // work, so the error goes up to whoever opened it.
            if (!propia || !ErroresBd::ConexionPerdida(e, conn))
                throw;
            Conexiones::olvidaConexion(conn);
            // One silent reopening per call. The first loss reopens and saves again without a
            // word; a second one goes to the question, even if the server would answer at once.
            if (!reabierta) {
                reabierta = true;
                try {
                    Conexiones::abre(conn);
                    continue;
                } catch (const ErrorSql &) {
                    // Not back: the user is asked.
                }
            }
            ErroresBd::Registra(e);
            // Access refused is not a matter of waiting, so no retry is offered: the reason is
            // shown and the error goes on.
            if (ErroresBd::AccesoRechazado(e, conn)) {
                ComunI::Mensaje(ErroresBd::ExplicaAccesoRechazado(conn), ComunI::vbExclamation);
                ErroresBd::AnotaPerdidaCancelada();
                throw;
            }
            // Retry falls through to the end of the loop and the whole save starts again; another
            // answer gives the error back to the caller.
            if (ComunI::Mensaje(ErroresBd::ExplicaConexionPerdida(conn, true, &e), ComunI::vbRetryCancel | ComunI::vbExclamation)
                != ComunI::vbRetry) {
                ErroresBd::AnotaPerdidaCancelada();
                throw;
            }
        }
    }
}

// One attempt at the save. The order matters: take the rows, compare, save, record, fingerprint,
// commit, and only then renew what this copy remembers.
void CopiaLeida::grabaEn(ModSQL::Transaccion &t, const QString &conn, const std::function<void()> &graba)
{
    // The rows taken for writing first: a second workstation waits here until this one is done.
    // The statement changes nothing but takes the rows.
    for (const Parte &c : partes_)
        ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + IdentificadorSeguro(c.tabla) + QStringLiteral(" SET emp = emp WHERE ")
                               + c.condicion,
                           c.p, conn, true);
    // Compared only after the rows are taken; done before, another workstation could store its
    // change between the comparison and the save. For a new return there are no rows to take, and
    // the table's key refuses the second one, as handled in Graba.
    if (huella() != huella_) {
        const QString quien = quienCambio();
        // The return's own rows gone: deleted, not changed.
        const Parte &d = partes_.first();
        // The first part is the table given to Lee. The check looks only there: line rows may
        // remain or be missing without the return counting as deleted.
        if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM ") + IdentificadorSeguro(d.tabla) + QStringLiteral(" WHERE ")
                                        + d.condicion + QStringLiteral(" LIMIT 1"),
                                    d.p, conn))
            throw CambioAjeno(QStringLiteral("La declaración ya no existe: otro puesto la ha borrado desde que usted la abrió")
                                  + (quien.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + quien + QLatin1Char('.')),
                              true);
        throw CambioAjeno(QStringLiteral("Otro puesto ha cambiado esta declaración desde que usted la abrió")
                          + (quien.isEmpty() ? QString() : QStringLiteral(": ") + quien)
                          + QStringLiteral(".\r\nNo se ha grabado su cambio, para no perder el suyo."));
    }
    graba();
    anotaGrabacion();
    // Read after anotaGrabacion and before the commit, so this save's own events count as seen and
    // nobody else's change is taken for part of it.
    const QByteArray nueva = huella();
    const QHash<QString, int> vistos = cuenta(sucesos());
    t.confirma();
    // The members change only after the commit. If it fails, they still describe the copy as first
    // read, and the next attempt compares with that; if it succeeds, the same copy can be saved
    // again.
    huella_ = nueva;
    vistos_ = vistos;
}

namespace ComunI {

QString TablaModelo(const QString &modelo)
{
    return RegistroModelos::Tabla(modelo);
}

// The regime stays in the key only for a registered model that declares claveConRegimen; for the
// rest, an unknown model included, it is cleared so as not to narrow the search.
ClaveDeclaracion ClaveModelo(const QString &modelo, long empresa, std::optional<int> periodo, const QString &mensu)
{
    ClaveDeclaracion c = ClaveDeclaracion::Actual(empresa, periodo, mensu);
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    if (!m || !m->claveConRegimen)
        c.reg.clear();
    return c;
}

int ActualizaEstadoModelo(long empresa, int periodo, const QString &modelo, const QString &estado, const QString &nif,
                          const QString &comDev, const QString &mensu)
{
    // Each optional column adds its mark and its value in the same step. For state L with a filing
    // date and a comDev, p holds state, date, comDev and then the values of the WHERE.
    ModSQL::Parametros p{estado};
    QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(TablaModelo(modelo)) + QStringLiteral(" SET List = ?");
    // L and T both lock the return; another state leaves Bloqueo as it is and does not unlock.
    const bool presentado = estado == QLatin1String("L") || estado == QLatin1String("T");
    if (presentado)
        sql += QStringLiteral(", Bloqueo = 'S'");
    const ModeloFiscal *m = RegistroModelos::Busca(modelo);
    // Only L can set the date, and only for models that declare it; T leaves fecpres untouched.
    if (estado == QLatin1String("L") && m && m->fechaPresentacionAlListar) {
        sql += QStringLiteral(", fecpres = ?");
        p << QDate::currentDate();
    }
    // An empty comDev keeps the stored one instead of clearing it.
    if (!comDev.isEmpty()) {
        sql += QStringLiteral(", ComDev = ?");
        p << comDev;
    }
    sql += QStringLiteral(" WHERE ") + condicion(empresa, periodoClave(periodo), mensu, nif, p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

// Sets state, filing date and lock together in one statement. periodo goes on without
// periodoClave, so 0 here looks for per = 0 and does not widen the change to every period, as it
// does in ActualizaEstadoModelo.
int MarcaPresentado(long empresa, int periodo, const QString &modelo, const QDate &fechaPresentacion, const QString &nif,
                    const QString &mensu)
{
    ModSQL::Parametros p{fechaPresentacion};
    const QString sql = QStringLiteral("UPDATE ") + IdentificadorSeguro(TablaModelo(modelo))
                      + QStringLiteral(" SET List = 'L', fecpres = ?, Bloqueo = 'S' WHERE ")
                      + condicion(empresa, periodo, mensu, nif, p);
    return ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

bool CambiaBloqueo(const QString &bloqueo, long empresa, const QString &modelo, int periodo, const QString &mensu)
{
    const bool bloquear = bloqueo == QLatin1String("S");
    const int filas = EstadoDeclaracion::CambiaBloqueo(TablaModelo(modelo),
                                                       ClaveDeclaracion::Actual(empresa, periodoClave(periodo), mensu),
                                                       bloquear);
    // The result says whether the return is now locked by this call, not whether the call worked:
    // an unlock gives false even when it changed rows.
    return bloquear && filas > 0;
}

// The text and p belong together, as the values are appended in the order of the marks. It ends in
// a plain condition, so a caller can add to it, as EstaBloqueado does with its LIMIT.
QString ConsultaBloqueo(long empresa, const QString &modelo, int periodo, const QString &mensu, ModSQL::Parametros &p)
{
    return QStringLiteral("SELECT emp FROM ") + IdentificadorSeguro(TablaModelo(modelo)) + QStringLiteral(" WHERE ")
         + ClaveDeclaracion::Actual(empresa, periodoClave(periodo), mensu).condicion(p)
         + QStringLiteral(" AND Bloqueo = 'S'");
}

bool EstaBloqueado(long empresa, const QString &modelo, int periodo, const QString &mensu)
{
    ModSQL::Parametros p;
    const QString sql = ConsultaBloqueo(empresa, modelo, periodo, mensu, p) + QStringLiteral(" LIMIT 1");
    return ModSQL::ExisteRegistro(sql, p, Mmain::Valores().ConnModelos);
}

// State L is not enough here, though ActualizaEstadoModelo locks for it as well: T in either case,
// or a filing code that is not blank, is needed.
bool EstaPresentada(const QString &estado, const QString &csv)
{
    return estado.trimmed().toUpper() == QLatin1String("T") || !csv.trimmed().isEmpty();
}

// True means the unlocking may go on. A return not filed gets that answer without being asked
// anything.
bool ConfirmaDesbloqueo(const QString &estado, const QString &csv)
{
    if (!EstaPresentada(estado, csv))
        return true;
    // A filing code says it was filed; the state alone, only that its file was written.
    const QString que = csv.trimmed().isEmpty()
                            ? QStringLiteral("El fichero de la declaración para la AEAT ya está generado. Si la desbloquea podrá "
                                             "modificarla y dejará de coincidir con el fichero.")
                            : QStringLiteral("La declaración está presentada en la AEAT. Si la desbloquea podrá modificarla y "
                                             "dejará de coincidir con lo presentado.");
    // The second button is the default, so pressing Enter without reading leaves the return
    // locked.
    return Mensaje(que + QStringLiteral("\r\n\r\n¿Desea desbloquearla?"), vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
}

// Reads the state from the table for callers that have no row at hand. The filter lets through
// only filed returns, so finding none means unlocking without a question.
bool ConfirmaDesbloqueo(long empresa, const QString &modelo, int periodo, const QString &mensu)
{
    ModSQL::Parametros p;
    // The 2020 edition keeps no filing code.
    const bool sinCsv = Edition::actual().es2020();
    // Where no filing code is kept, the query gives an empty csv under the same name, and the
    // question is worded for a written file.
    const QString filed = sinCsv ? QStringLiteral("list = 'T'") : QStringLiteral("(list = 'T' OR COALESCE(csv, '') <> '')");
    // A filed row first, so that its filing code is the one read.
    const QString sql = QStringLiteral("SELECT list, ") + (sinCsv ? QStringLiteral("''") : QStringLiteral("COALESCE(csv, '')"))
                      + QStringLiteral(" AS csv FROM ") + IdentificadorSeguro(TablaModelo(modelo)) + QStringLiteral(" WHERE ")
                      + ClaveModelo(modelo, empresa, periodoClave(periodo), mensu).condicion(p) + QStringLiteral(" AND ")
                      + filed + QStringLiteral(" ORDER BY 2 DESC LIMIT 1");
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    if (rs.Eof())
        return true;
    const QString csv = QvaRCom::NuloACadena(rs.campo(QStringLiteral("csv")));
    ModSQL::CierraRs(rs);
    // The row already passed the filter, so T is given as its state even if only the filing code
    // let it through; csv alone then chooses the wording.
    return ConfirmaDesbloqueo(QStringLiteral("T"), csv);
}

DejarCambios PreguntaGuardarCambios()
{
    switch (Mensaje(QStringLiteral("¿Desea guardar los cambios?"), vbYesNoCancel | vbQuestion)) {
    case vbYes:
        return DejarCambios::Guardar;
    case vbNo:
        return DejarCambios::Descartar;
    // An answer other than yes or no keeps the user where they are, with the changes neither saved
    // nor dropped.
    default:
        return DejarCambios::Quedarse;
    }
}

}
