/*
 * Checks the period arithmetic of QvaRCom against fixed dates: the first or last day of a period,
 * the period that falls due on a date, and the text a period gets in lists. The period number has
 * no meaning on its own: the monthly flag is looked at first, then model 202 with its three
 * payment periods, and other models count in quarters. The cases share no state, and the current
 * day is passed in except in one check that reads the clock.
 */
#include "data/qvarcom.h"

#include <gtest/gtest.h>

using namespace QvaRCom;

// The same number can end on very different days: period 2 of 2021 ends on 30 June for model 303,
// on 30 September for 202 and on 28 February when monthly. In 202 the periods are uneven: January
// to March, April to September, and October to November, so the third one ends on 30 November and
// December belongs to none.
TEST(FechaPeriodo, PrimerYUltimoDiaDeCadaClase)
{
    struct Caso { int per, ano; bool inicio; const char *modelo; bool mensual; QDate esperada; };
    const Caso casos[] = {
        {2, 2021, false, "303", false, QDate(2021, 6, 30)},
        {2, 2021, false, "202", false, QDate(2021, 9, 30)},
        {2, 2021, false, "303", true, QDate(2021, 2, 28)},
        {2, 2024, false, "303", true, QDate(2024, 2, 29)},
        // quarters
        {1, 2021, true, "111", false, QDate(2021, 1, 1)},
        {1, 2021, false, "111", false, QDate(2021, 3, 31)},
        {2, 2021, true, "", false, QDate(2021, 4, 1)},
        {3, 2021, true, "130", false, QDate(2021, 7, 1)},
        {3, 2021, false, "130", false, QDate(2021, 9, 30)},
        {4, 2021, true, "303", false, QDate(2021, 10, 1)},
        {4, 2021, false, "303", false, QDate(2021, 12, 31)},
        // payment periods of 202
        {1, 2021, true, "202", false, QDate(2021, 1, 1)},
        {1, 2021, false, "202", false, QDate(2021, 3, 31)},
        {2, 2021, true, "202", false, QDate(2021, 4, 1)},
        {3, 2021, true, "202", false, QDate(2021, 10, 1)},
        {3, 2021, false, "202", false, QDate(2021, 11, 30)},
        // months; the monthly flag wins over the model
        {1, 2021, true, "303", true, QDate(2021, 1, 1)},
        {12, 2021, true, "303", true, QDate(2021, 12, 1)},
        {12, 2021, false, "303", true, QDate(2021, 12, 31)},
        {3, 2021, false, "202", true, QDate(2021, 3, 31)},
        {4, 2021, false, "202", true, QDate(2021, 4, 30)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FechaPeriodo(c.per, c.ano, c.inicio, QString::fromLatin1(c.modelo), c.mensual), c.esperada)
            << c.per << " " << c.modelo << " mensual " << c.mensual << " inicio " << c.inicio;
}

// The valid range depends on the kind of period: 4 is a good quarter but is out of range for 202,
// and 13 is past the last month. Both ends of the period must give FechaCero(), so a caller has to
// test for that value before using the date.
TEST(FechaPeriodo, PeriodosFueraDeLaTablaDanLaFechaCero)
{
    struct Caso { int per; const char *modelo; bool mensual; };
    const Caso casos[] = {
        {5, "303", false}, {0, "303", false}, {4, "202", false}, {0, "202", false},
        {0, "303", true}, {13, "303", true},
    };
    for (const auto &c : casos)
        for (bool inicio : {true, false})
            EXPECT_EQ(FechaPeriodo(c.per, 2021, inicio, QString::fromLatin1(c.modelo), c.mensual), FechaCero())
                << c.per << " " << c.modelo << " mensual " << c.mensual;
}

// A quarter stays current until the end of the month after it: 30 April 2021 still gives 1 and 15
// May gives 2. For 202 the second period lasts from May to 31 October, and November opens the
// third. A date outside the fiscal year gives the last period, 4 or 3, even when it is earlier, as
// with 1 June 2020.
TEST(PeriodoActual, TrimestreYPeriodoDePagoQueTocanEnUnaFecha)
{
    struct Caso { QDate fecha; int trimestre, pago202; };
    const Caso casos[] = {
        {QDate(2021, 1, 20), 1, 1},   {QDate(2021, 4, 15), 1, 1},
        {QDate(2021, 4, 30), 1, 1},   {QDate(2021, 5, 15), 2, 2},
        {QDate(2021, 7, 31), 2, 2},   {QDate(2021, 8, 1), 3, 2},
        {QDate(2021, 10, 31), 3, 2},  {QDate(2021, 11, 1), 4, 3},
        {QDate(2021, 12, 31), 4, 3},  {QDate(2022, 1, 10), 4, 3},
        {QDate(2020, 6, 1), 4, 3},
    };
    for (const auto &c : casos) {
        // The last argument is a January day far from the fiscal year; the results follow the
        // first date instead, which shows that today only matters for monthly periods.
        EXPECT_EQ(PeriodoActual(c.fecha, 2021, false, QStringLiteral("303"), QDate(1999, 1, 1)), c.trimestre)
            << c.fecha.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(PeriodoActual(c.fecha, 2021, false, QString(), QDate(1999, 1, 1)), c.trimestre);
        EXPECT_EQ(PeriodoActual(c.fecha, 2021, false, QStringLiteral("202"), QDate(1999, 1, 1)), c.pago202)
            << c.fecha.toString(Qt::ISODate).toStdString();
        // The monthly flag wins over the model code.
        EXPECT_EQ(PeriodoActual(c.fecha, 2021, true, QStringLiteral("202"), QDate(2021, 7, 1)), 6);
    }
}

TEST(PeriodoActual, MensualUsaHoyYNoLaFechaDada)
{
    // If this September date were used, the cases would give 8. The result is instead the month
    // before today, held at 1 in January: 15 March gives 2 and 15 January gives 1, never 0.
    const QDate cualquiera(2019, 9, 9);
    struct Caso { QDate hoy; int esperado; };
    const Caso casos[] = {
        {QDate(2021, 1, 15), 1},
        {QDate(2021, 2, 1), 1},
        {QDate(2021, 3, 15), 2},
        {QDate(2021, 12, 1), 11},
        // the fiscal year is not looked at: January gives 1 in any year
        {QDate(2022, 1, 10), 1},
        {QDate(2022, 3, 10), 2},
        {QDate(2019, 1, 31), 1},
        {QDate(2020, 8, 5), 7},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(PeriodoActual(cualquiera, 2021, true, QStringLiteral("303"), c.hoy), c.esperado)
            << c.hoy.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(PeriodoActual(cualquiera, 2021, true, QStringLiteral("202"), c.hoy), c.esperado);
    }
    // Without an explicit today the clock is read.
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(PeriodoActual(hoy, hoy.year(), true, QString()), hoy.month() == 1 ? 1 : hoy.month() - 1);
}

// Type M gives two digits and no letter, so 1 becomes 01; the other types tried here put the
// letter after the unpadded number, as in 1T or 0A.
TEST(TextoPeriodo, ComoSeVeEnLasListas)
{
    EXPECT_EQ(TextoPeriodo(1, QStringLiteral("T")), QStringLiteral("1T"));
    EXPECT_EQ(TextoPeriodo(4, QStringLiteral("T")), QStringLiteral("4T"));
    EXPECT_EQ(TextoPeriodo(1, QStringLiteral("M")), QStringLiteral("01"));
    EXPECT_EQ(TextoPeriodo(12, QStringLiteral("M")), QStringLiteral("12"));
    EXPECT_EQ(TextoPeriodo(0, QStringLiteral("A")), QStringLiteral("0A"));
    EXPECT_EQ(TextoPeriodo(3, QStringLiteral("P")), QStringLiteral("3P"));
}
