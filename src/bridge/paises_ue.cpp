/*
 * Holds one fixed list of country codes, derives from it the list for a given year and quotes such
 * a list for SQL.
 */
#include "bridge/paises_ue.h"

#include "data/modsql.h"

namespace PaisesUE {

const QStringList &Codigos()
{
    // Built at the first call and kept to the end of the program, so the reference stays valid.
    static const QStringList c{
        QStringLiteral("DE"), QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("BG"),
        QStringLiteral("CY"), QStringLiteral("HR"), QStringLiteral("DK"), QStringLiteral("SI"),
        QStringLiteral("EE"), QStringLiteral("FI"), QStringLiteral("FR"), QStringLiteral("EL"),
        QStringLiteral("GB"), QStringLiteral("XI"), QStringLiteral("NL"), QStringLiteral("HU"),
        QStringLiteral("IT"), QStringLiteral("IE"), QStringLiteral("LV"), QStringLiteral("LT"),
        QStringLiteral("LU"), QStringLiteral("MT"), QStringLiteral("PL"), QStringLiteral("PT"),
        QStringLiteral("CZ"), QStringLiteral("SK"), QStringLiteral("RO"), QStringLiteral("SE"),
    };
    return c;
}

QStringList CodigosDelAno(int anyo)
{
    QStringList c = Codigos();
    // The full list has both codes and one of them goes, which leaves 27: 2020 keeps "GB", 2021
    // keeps "XI".
    c.removeAll(anyo <= 2020 ? QStringLiteral("XI") : QStringLiteral("GB"));
    return c;
}

QString ListaSql(const QStringList &codigos)
{
    // An empty list gives an empty text, which does not make a valid in-list.
    QStringList l;
    for (const QString &c : codigos)
        l << ModSQL::Texto(c);
    return l.join(QLatin1Char(','));
}

}
