/*
 * Checks the names of the periodicity columns that CampoPeriodo349, CampoPeriodo111 and
 * CampoPeriodoModelo give for a period, a periodicity mark and an application. One table of cases
 * feeds a loop that picks the function by rutina; no database is involved.
 */
#include "bridge/periodicidad.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using namespace ModComImpConKex;

struct Caso {
    const char *rutina;
    const char *apli;
    int periodo;
    const char *mensu;
    const char *modelo;
    const char *columna;
};

TEST(Periodicidad, NombreDeLaColumnaPorAplicacionPeriodoYModelo)
{
    // With M the period is a month and becomes its quarter: 4 and 5 give 2, 9 gives 3, 10 and 12
    // give 4. Period 0 counts as the first quarter. The unknown application X gets the Ram_ name
    // in the 349 but an empty name in the other two functions.
    const QList<Caso> casos{
        {"111", "O", 5, "M", "", "Ram_Per1112T"},
        {"mod", "O", 5, "M", "115", "Ram_Per1152T"},
        {"349", "C", 12, "M", "", "per3494T"},
        {"349", "C", 9, "M", "", "per3493T"},
        {"349", "C", 1, "M", "", "per3491T"},
        {"349", "C", 0, "M", "", "per3491T"},
        {"349", "C", 4, "M", "", "per3492T"},
        {"349", "C", 10, "M", "", "per3494T"},
        {"111", "N", 4, "T", "", "emp1114T"},
        {"mod", "N", 4, "T", "115", ""},
        {"349", "N", 4, "T", "", "Ram_Per3494T"},
        {"349", "X", 2, "T", "", "Ram_Per3492T"},
        {"111", "X", 2, "T", "", ""},
        {"mod", "X", 2, "T", "115", ""},
        {"349", "C", 1, "A", "", "per3491T"},
        {"111", "C", 0, "T", "", "per1110T"},
        {"111", "C", 3, "T", "", "per1113T"},
        {"mod", "C", 2, "T", "115", "Per1152T"},
        {"mod", "C", 3, "T", "130", "Emp_m1303T"},
        {"mod", "O", 3, "T", "130", "Ram_Per1303T"},
        {"mod", "C", 7, "M", "303", "Per3033T"},
    };
    for (const Caso &c : casos) {
        const QString apli = QLatin1String(c.apli), mensu = QLatin1String(c.mensu);
        const QString r = QLatin1String(c.rutina) == QLatin1String("349") ? CampoPeriodo349(c.periodo, mensu, apli)
                          : QLatin1String(c.rutina) == QLatin1String("111") ? CampoPeriodo111(c.periodo, mensu, apli)
                                       : CampoPeriodoModelo(c.periodo, mensu, QLatin1String(c.modelo), apli);
        EXPECT_EQ(r, QLatin1String(c.columna)) << c.rutina << " " << c.apli << " " << c.periodo << c.mensu;
    }
}

}
