/*
 * Builds the SQL condition that picks out a return, with its values bound apart, and the sort key
 * that sets months and quarters in one sequence.
 */
#include "registry/clave_declaracion.h"
#include "data/edition.h"
#include "data/valores_programa.h"

ClaveDeclaracion ClaveDeclaracion::Actual(long emp, std::optional<int> per, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    ClaveDeclaracion c;
    c.ano = Edition::actual().ano();
    c.apli = v.Apli;
    c.emp = emp;
    // In other applications reg stays empty, and condicion then leaves the column out.
    if (v.Apli == QLatin1String("N"))
        c.reg = v.Regimen;
    c.per = per;
    c.mensu = mensu;
    return c;
}

QString ClaveDeclaracion::condicion(ModSQL::Parametros &p, const QString &prefijo) const
{
    QString s = prefijo + QStringLiteral("emp = ? AND ") + prefijo + QStringLiteral("apli = ? AND ") + prefijo
              + QStringLiteral("ano = ?");
    // Values go in the order of the "?" marks, after those p already holds, so this text must
    // follow the earlier placeholders of the statement.
    p << qint64(emp) << apli << ano;
    if (!reg.isEmpty()) {
        s += QStringLiteral(" AND ") + prefijo + QStringLiteral("reg = ?");
        p << reg;
    }
    // Tests presence, not value: a period 0 still adds its condition.
    if (per) {
        s += QStringLiteral(" AND ") + prefijo + QStringLiteral("per = ?");
        p << *per;
    }
    if (!mensu.isEmpty()) {
        s += QStringLiteral(" AND ") + prefijo + QStringLiteral("mensu = ?");
        p << mensu;
    }
    return s;
}

namespace ClavePeriodo {

int Orden(int per, const QString &mensu)
{
    // Months 1 to 3 give 1 to 3 and quarter 1 gives 4; month 4 gives 4 + 1 = 5, month 12 gives 15
    // and quarter 4 gives 16.
    return mensu == QLatin1String("M") ? per + (per - 1) / 3 : per * 4;
}

QString SqlOrden(const QString &per, const QString &mensu)
{
    // Relies on integer division, as Orden does.
    return QStringLiteral("CASE WHEN %1 = 'M' THEN %2+(%2-1)/3 ELSE %2*4 END").arg(mensu, per);
}

}
