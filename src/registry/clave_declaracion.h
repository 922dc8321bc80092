#pragma once
// The key of one return: fiscal year, application, company, the payroll regime,
// period AND period kind. A state change, lock or deletion keyed by it never
// touches the return of the other period kind with the same period number.

#include "data/modsql.h"

#include <QString>
#include <optional>

struct ClaveDeclaracion {
    int ano = 0;
    QString apli;
    long emp = 0;
    // Part of the key for the payroll application only; empty: not in the key.
    QString reg;
    // No period: every period of the company's year (annual returns, a lock of all periods).
    std::optional<int> per;
    // Empty: no period kind in the key (tables without it, a lock of every kind).
    QString mensu;

    // The key of a company's return in the current fiscal year and application
    // (with the regime when the application is payroll).
    static ClaveDeclaracion Actual(long emp, std::optional<int> per = std::nullopt,
                                   const QString &mensu = QString());

    // "emp = ? AND apli = ? AND ano = ? [AND reg = ?] [AND per = ?] [AND mensu = ?]",
    // its values appended to p. The columns may carry a table prefix ("mod303.").
    QString condicion(ModSQL::Parametros &p, const QString &prefijo = QString()) const;
};

namespace ClavePeriodo {
// Sort key of a period: month m (kind "M") as m + (m - 1) div 3, any other kind
// as 4 times the period, so each quarter follows its three months.
int Orden(int per, const QString &mensu);
// The same as an SQL expression on the columns named.
QString SqlOrden(const QString &per = QStringLiteral("per"), const QString &mensu = QStringLiteral("mensu"));
}
