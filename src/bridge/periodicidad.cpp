/*
 * Builds column names as a prefix, a digit and a final "T". DigitoTrimestre gives the digit, the
 * overloads with an application code choose the prefix, and those without one pass on the
 * program-wide code as it stands at the call.
 */
#include "bridge/periodicidad.h"

#include "data/valores_programa.h"

namespace ModComImpConKex {

QString DigitoTrimestre(int periodo, const QString &mensu)
{
    // Only the low eight bits count: 260 is taken as 4.
    const unsigned p = unsigned(quint8(periodo));   // the period is a byte
    if (mensu == QLatin1String("M"))
        return QString::number(p <= 3 ? 1 : p <= 6 ? 2 : p <= 9 ? 3 : 4);
    return QString::number(p);
}

QString CampoPeriodo349(int periodo, const QString &mensu, const QString &apli)
{
    const QString q = DigitoTrimestre(periodo, mensu);
    if (apli == QLatin1String("C"))
        return QStringLiteral("per349") + q + QLatin1Char('T');
    // Unlike the other two names, this one has no empty result: an application code other than "C"
    // gets the branch column.
    return QStringLiteral("Ram_Per349") + q + QLatin1Char('T');
}

QString CampoPeriodo111(int periodo, const QString &mensu, const QString &apli)
{
    const QString q = DigitoTrimestre(periodo, mensu);
    // Period 5 with "M" is quarter 2: "per1112T" here, "Ram_Per1112T" for "O".
    if (apli == QLatin1String("C"))
        return QStringLiteral("per111") + q + QLatin1Char('T');
    if (apli == QLatin1String("O"))
        return QStringLiteral("Ram_Per111") + q + QLatin1Char('T');
    if (apli == QLatin1String("N"))
        return QStringLiteral("emp111") + q + QLatin1Char('T');
    return QString();
}

QString CampoPeriodoModelo(int periodo, const QString &mensu, const QString &modelo, const QString &apli)
{
    const QString q = DigitoTrimestre(periodo, mensu);
    if (apli == QLatin1String("C")) {
        // Model 130 has a prefix of its own; the others put the model number in the name, as in
        // "Per1152T".
        if (modelo == QLatin1String("130"))
            return QStringLiteral("Emp_m130") + q + QLatin1Char('T');
        return QStringLiteral("Per") + modelo + q + QLatin1Char('T');
    }
    if (apli == QLatin1String("O"))
        return QStringLiteral("Ram_Per") + modelo + q + QLatin1Char('T');
    return QString();
}

QString CampoPeriodo349(int periodo, const QString &mensu)
{
    return CampoPeriodo349(periodo, mensu, Mmain::Valores().Apli);
}

QString CampoPeriodo111(int periodo, const QString &mensu)
{
    return CampoPeriodo111(periodo, mensu, Mmain::Valores().Apli);
}

QString CampoPeriodoModelo(int periodo, const QString &mensu, const QString &modelo)
{
    return CampoPeriodoModelo(periodo, mensu, modelo, Mmain::Valores().Apli);
}

}
