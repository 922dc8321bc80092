#pragma once
// A statement the bridge builds for its callers: the SQL text with "?" marks and
// the values bound to them, in order. Values read from the databases and typed by
// the user only ever travel as bound values.

#include "data/modsql.h"

#include <QString>

// A value to bind: s << QStringLiteral("ejer = ") << ligado(ano).
struct Ligado {
    QVariant v;
};
inline Ligado ligado(const QVariant &v) { return Ligado{v}; }
// A text binds as a text, an empty one too (a null QString would bind as Null).
inline Ligado ligado(const QString &s) { return Ligado{s.isNull() ? QString::fromLatin1("") : s}; }

struct Sentencia {
    QString sql;
    ModSQL::Parametros parametros;

    // Appends text.
    Sentencia &operator<<(const QString &texto) { sql += texto; return *this; }
    // Appends one "?" and its value.
    Sentencia &operator<<(const Ligado &l) { sql += QLatin1Char('?'); parametros << l.v; return *this; }
};
