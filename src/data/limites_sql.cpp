/*
 * Finds how many values one statement may bind: a constant for PostgreSQL, and for SQLite the
 * library's own answer, sought first in its compile options and then in its version. The SQLite
 * number is kept for the whole process with 0 meaning not asked yet, so threads that ask at once
 * just repeat the question.
 */
#include "data/limites_sql.h"

#include "data/conexion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <atomic>

namespace ModSQL {

int MaximoParametros(const QString &conn)
{
    if (MotorDe(conn) == Motor::PostgreSQL)
        return 65535;
    // One library for the whole program: its answer kept.
    static std::atomic<int> sqlite{0};
    if (const int n = sqlite.load())
        return n;
    int n = 0;
    Recordset rs;
    AbreRs(rs, QStringLiteral("PRAGMA compile_options"), 0, conn);
    static const QRegularExpression opcion(QStringLiteral("^MAX_VARIABLE_NUMBER=(\\d+)$"));
    for (; !rs.Eof() && n == 0; rs.MoveNext())
        if (const auto m = opcion.match(QvaRCom::NuloACadena(rs.campo(0))); m.hasMatch())
            n = m.captured(1).toInt();
    CierraRs(rs);
    if (n <= 0) {
        AbreRs(rs, QStringLiteral("SELECT sqlite_version()"), 0, conn);
        const QStringList v = rs.Eof() ? QStringList() : QvaRCom::NuloACadena(rs.campo(0)).split(QLatin1Char('.'));
        CierraRs(rs);
        const int mayor = v.value(0).toInt(), menor = v.value(1).toInt();
        // Version 3.45.1 gives 32766 and 3.8.11 gives 999; an unreadable version parses as 0.0 and
        // takes the lower limit.
        n = mayor > 3 || (mayor == 3 && menor >= 32) ? 32766 : 999;
    }
    sqlite.store(n);
    return n;
}

int ValoresPorSentencia(const QString &conn)
{
    const int n = MaximoParametros(conn);
    return MotorDe(conn) == Motor::PostgreSQL ? n : std::min(n, 999);
}

}
