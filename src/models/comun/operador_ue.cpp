/*
 * Normalises an operator's country and number so that different spellings compare equal; Identidad
 * joins the results of PaisIva and NifSinPrefijoPais.
 */
#include "models/comun/operador_ue.h"

namespace OperadorUe {

QString PaisIva(const QString &pais)
{
    const QString p = pais.trimmed().toUpper();
    return p == QLatin1String("GR") ? QStringLiteral("EL") : p;
}

QString PaisResidencia(const QString &pais)
{
    return pais.trimmed().compare(QLatin1String("EL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("GR") : pais;
}

QString NifSinPrefijoPais(const QString &pais, const QString &nif)
{
    const QString n = nif.trimmed();
    const QString p = pais.trimmed().toUpper();
    // Without a two-letter country there is no prefix to look for, so the number is only trimmed.
    if (p.size() != 2)
        return n;
    // Greece's numbers may carry either of its codes, under either.
    for (const QString &prefijo : {p, PaisIva(p), PaisResidencia(p).toUpper()})
        if (n.size() > 2 && n.left(2).compare(prefijo, Qt::CaseInsensitive) == 0)
            return n.mid(2).trimmed();
    // A number that is just the two letters also ends here, unchanged.
    return n;
}

QString Identidad(const QString &pais, const QString &nif)
{
    return PaisIva(pais) + QLatin1Char('|') + NifSinPrefijoPais(pais, nif).toUpper();
}

}
