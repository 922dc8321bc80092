/*
 * Writes the history of what is done to stored returns: each action becomes a row of histmod,
 * followed in most paths by an access-log line. Anadir goes through AnadirCon, which on PostgreSQL
 * can join the row, the writes it belongs to and the company's pending count of generations in one
 * statement, and on SQLite runs them one after another. AnadirVarios groups many rows instead. The
 * rest clears journal rows once a return is generated again, marks returns for revision, and turns
 * listings and deletions into history rows. Application, user and connection come from the
 * session's values, and the year from the current edition.
 */
#include "models/comun/clshistmod.h"
#include "models/comun/borrado.h"
#include "common/ficheros_ejecucion.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modencr.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"

#include <QDateTime>

namespace {
// An unset text is written as the empty text, not as NULL.
QString texto(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The person the launcher handed over, or the system account that runs the program.
QString usuarioPersona()
{
    QString u = Mmain::Valores().NomUsu.trimmed();
    // USERNAME is looked up only when USER is not set at all; with neither, the name stays empty
    // and Usuario() gives just "@" and the computer.
    if (u.isEmpty())
        u = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")).trimmed();
    return u;
}

// "emp = ? And apli = ? And ano = ?" of the instance, its values appended.
QString condicion(long emp, ModSQL::Parametros &p)
{
    // The three values are appended in the order of their marks, so a caller with a mark before
    // this condition must already have its value in p, and one with a mark after it adds its value
    // later.
    p << qint64(emp) << Mmain::Valores().Apli << Edition::actual().ano();
    return QStringLiteral("emp = ? And apli = ? And ano = ?");
}
}

QString ClsHistMod::Puesto()
{
    const QString nombre = ModEncr::NombrePuesto();
    return nombre.isEmpty() ? Mmain::Valores().Equipo.trimmed() : nombre;
}

QString ClsHistMod::Usuario()
{
    const QString puesto = Puesto();
    const QString u = puesto.isEmpty() ? usuarioPersona() : usuarioPersona() + QLatin1Char('@') + puesto;
    // The cut takes the end of the text, so a name that is too long loses part of the computer,
    // not of the user.
    return u.left(kAnchoUsuario);
}

ClsHistMod ClsHistMod::DeGrabacion(const QString &modelo, long emp, int per, bool nueva, const QString &acumulado)
{
    ClsHistMod h;
    h.Modelo = modelo;
    h.Emp = emp;
    h.Per = per;
    h.Accion = nueva ? QStringLiteral("GEN") : QStringLiteral("MOD");
    // A "MOD" row leaves the accumulated mark empty, whatever the caller passed.
    if (nueva)
        h.Acumulado = acumulado;
    return h;
}

void ClsHistMod::Anadir() const
{
    // Even with no writes to carry, this row takes the company's pending count on PostgreSQL, when
    // there is one.
    AnadirCon({});
}

ModSQL::Sentencia ClsHistMod::insercion() const
{
    const ValoresPrograma &v = Mmain::Valores();
    // Thirteen columns, thirteen values in the same order. The time is the moment the statement is
    // built, which in AnadirCon is before the accompanying writes run.
    return {QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu, compen, acum, "
                           "comple, accdia, apte) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {texto(Modelo), Edition::actual().ano(), qint64(Emp), texto(v.Apli), Per, texto(Accion),
             QDateTime::currentDateTime(), Usuario(), texto(Compensar), texto(Acumulado), texto(Comple),
             texto(AccionDiario), texto(Apunte.left(20))}};
}

void ClsHistMod::AnadirFila() const
{
    // Does not go through AnadirCon, so a pending count stays pending.
    ModSQL::EjecutaSql(insercion(), Mmain::Valores().ConnModelos, true);
}

void ClsHistMod::AnadirCon(const QList<ModSQL::Sentencia> &escrituras) const
{
    const QString conn = Mmain::Valores().ConnModelos;
    const ModSQL::Sentencia fila = insercion();
    const bool pg = MotorDe(conn) == Motor::PostgreSQL;
    // The company's count of generations, when its transaction left it to this write.
    const std::optional<ComunMod::CuentaPendiente> cuenta = pg ? ComunMod::TomaCuentaPendiente() : std::nullopt;
    // The writes run in their order and the row last: a failed one throws before the row is
    // reached. PostgreSQL comes here too when there is nothing to join, and then only the row is
    // written.
    if (!pg || (escrituras.isEmpty() && !cuenta)) {
        for (const ModSQL::Sentencia &s : escrituras)
            ModSQL::EjecutaSql(s, conn, true);
        ModSQL::EjecutaSql(fila, conn, true);
    } else {
        // One round trip: every part of the statement runs, each on the rows as they were
        // before it (none of them reads what another writes). With the count, the count's
        // insert is the statement itself and the row one more part.
        QList<ModSQL::Sentencia> partes;
        // Added as it stands, without a name or brackets, because it already is a whole item of
        // the WITH; its text is empty when there is no count to raise.
        if (cuenta && !cuenta->subida.sql.isEmpty())
            partes << cuenta->subida;
        // Numbered names keep the items apart: two writes become kardo_e0 and kardo_e1. PostgreSQL
        // does not support changing the same row twice in one statement, so two writes joined here
        // must not touch the same row.
        for (qsizetype i = 0; i < escrituras.size(); ++i)
            partes << ModSQL::Sentencia{QStringLiteral("kardo_e%1 AS (").arg(i) + escrituras.at(i).sql + QLatin1Char(')'),
                                        escrituras.at(i).parametros};
        if (cuenta)
            partes << ModSQL::Sentencia{QStringLiteral("kardo_h AS (") + fila.sql + QLatin1Char(')'), fila.parametros};
        const ModSQL::Sentencia &principal = cuenta ? cuenta->insercion : fila;
        ModSQL::Sentencia junta;
        // Text and values grow together, since the marks are matched by position. One write
        // without a count gives "WITH kardo_e0 AS (...) INSERT INTO histmod ..."; with a count to
        // raise, the items are kardo_cuenta, kardo_e0 and kardo_h, and the count's insert closes
        // the statement.
        for (const ModSQL::Sentencia &p : partes) {
            junta.sql += (junta.sql.isEmpty() ? QStringLiteral("WITH ") : QStringLiteral(", ")) + p.sql;
            junta.parametros << p.parametros;
        }
        junta.sql += QLatin1Char(' ') + principal.sql;
        junta.parametros << principal.parametros;
        ModSQL::EjecutaSql(junta, conn, true);
    }
    // Reached only once the statements have succeeded. Model 303 in period 4 is logged as "303-4";
    // period 0 leaves the model alone.
    const QString registro = Per != 0 ? Modelo + QLatin1Char('-') + QString::number(Per) : Modelo;
    Mmain::LogAcceso(QString::number(Emp), registro, QStringLiteral("Modelos ") + Mmain::Valores().Apli, Accion, QString());
}

void ClsHistMod::AnadirVarios(const QList<ClsHistMod> &filas, bool ventana)
{
    const ValoresPrograma &v = Mmain::Valores();
    // 13 values a row: 50 rows stay far below the engines' limit of bound values.
    constexpr qsizetype kFilasPorSentencia = 50;
    // Time and user are read once, so all rows of the call carry the same ones, across groups too.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString usuario = Usuario();
    // 120 rows go as 50, 50 and 20, with at most 650 values in a statement; an empty list runs
    // none. A pending count is not taken here.
    for (qsizetype i = 0; i < filas.size(); i += kFilasPorSentencia) {
        QString sql = QStringLiteral("INSERT INTO histmod (modelo, ano, emp, apli, per, acc, fecha, usu, compen, acum, "
                                     "comple, accdia, apte) VALUES ");
        ModSQL::Parametros p;
        const qsizetype fin = std::min(filas.size(), i + kFilasPorSentencia);
        for (qsizetype j = i; j < fin; ++j) {
            const ClsHistMod &h = filas.at(j);
            sql += (j == i ? QStringLiteral("") : QStringLiteral(", ")) + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            p << texto(h.Modelo) << Edition::actual().ano() << qint64(h.Emp) << texto(v.Apli) << h.Per << texto(h.Accion)
              << ahora << usuario << texto(h.Compensar) << texto(h.Acumulado) << texto(h.Comple) << texto(h.AccionDiario)
              << texto(h.Apunte.left(20));
        }
        ModSQL::EjecutaSql(sql, p, v.ConnModelos, ventana);
    }
    // The log lines wait for the last group: if any group fails, no row of the call is logged.
    for (const ClsHistMod &h : filas) {
        const QString registro = h.Per != 0 ? h.Modelo + QLatin1Char('-') + QString::number(h.Per) : h.Modelo;
        Mmain::LogAcceso(QString::number(h.Emp), registro, QStringLiteral("Modelos ") + v.Apli, h.Accion, QString());
    }
}

void ClsHistMod::BorrarHistoricoDiario() const
{
    if (const std::optional<ModSQL::Sentencia> s = BorradoHistoricoDiario())
        ModSQL::EjecutaSql(*s, Mmain::Valores().ConnModelos, true);
}

std::optional<ModSQL::Sentencia> ClsHistMod::BorradoHistoricoDiario() const
{
    const QString conn = Mmain::Valores().ConnModelos;
    ModSQL::Parametros p{texto(Modelo)};
    QString sql = QStringLiteral("DELETE FROM histmod WHERE modelo = ? And ") + condicion(Emp, p);
    // With Per 3, an accumulated run clears the journal rows of periods up to 3, and any other run
    // those of period 3 alone.
    if (Acumulado == QLatin1String("S")) {
        sql += QStringLiteral(" And per <= ?");
        p << Per;
    } else {
        // Only this period's rows: the later returns keep the notes of their revision.
        sql += QStringLiteral(" And per = ?");
        p << Per;
        // A return of an earlier period still marked for revision holds the deletion back: for Per
        // 3, a mark on period 2 is enough. Period 1 skips the query.
        if (Per != 1) {
            ModSQL::Parametros q;
            const QString c = condicion(Emp, q);
            q << Per;
            if (ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + IdentificadorSeguro(QStringLiteral("mod") + Modelo)
                                           + QStringLiteral(" WHERE ") + c
                                           + QStringLiteral(" And per < ? And COALESCE(error,'') = 'S' LIMIT 1"),
                                       q, conn))
                return std::nullopt;
        }
    }
    // Only rows with a journal action go; the "GEN", "MOD" and "BOR" rows written here have accdia
    // empty and stay.
    return ModSQL::Sentencia{sql + QStringLiteral(" And COALESCE(accdia,'') <> ''"), p};
}

void ClsHistMod::GraErrorModelo() const
{
    const ValoresPrograma &v = Mmain::Valores();
    // Without the catalog nothing is marked and no history row is written either.
    if (!ModSQL::ExisteBaseDatos(QStringLiteral("modelos"), v.ConnModelos))
        return;
    ModSQL::Parametros p;
    const QString c = condicion(Emp, p);
    // The date follows the values of the condition because its mark is the last one. The row added
    // afterwards carries the Accion the caller set, and is written even when no return matched.
    p << FechaPeriodo;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + IdentificadorSeguro(QStringLiteral("mod") + Modelo)
                           + QStringLiteral(" SET error = 'S' WHERE ") + c + QStringLiteral(" And fecper >= ?"),
                       p, v.ConnModelos, true);
    Anadir();
}

namespace ComunMod {

bool HistorialListado(long empresa, int periodo, const QString &modelo, const QString &tipo, const QString &fichero)
{
    // Only kind "I" puts the file in the run's list, and it does so before the history row is
    // written.
    if (tipo == QLatin1String("I"))
        ComunI::AnadeRelacion(fichero);
    ClsHistMod h;
    h.Modelo = modelo;
    h.Emp = empresa;
    h.Per = periodo;
    h.Accion = tipo == QLatin1String("L") ? QStringLiteral("IMP") : QStringLiteral("TEL");
    h.Anadir();
    return true;
}

void HistorialBorrados(const QString &modelo, const QString &sql, const ModSQL::Parametros &p)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    for (; !rs.Eof(); rs.MoveNext()) {
        ClsHistMod h;
        h.Modelo = modelo;
        // A null company or period becomes 0. Each row is written by its own Anadir while the
        // query is still being read, so a failure leaves the remaining rows without history.
        h.Emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("Emp"))).numero());
        h.Per = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Per"))).numero());
        h.Accion = QStringLiteral("BOR");
        h.Anadir();
    }
}

}
