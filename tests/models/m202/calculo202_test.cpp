// The 202 rate codes and the computation of the boxes, worked out by hand.

#include "models/m202/cls202.h"

#include <gtest/gtest.h>

namespace {

Cls202 registro(const char *m202, const char *gravamen, double banda = 0)
{
    Cls202 r;
    r.M202 = QString::fromLatin1(m202);
    r.Gravamen = QString::fromLatin1(gravamen);
    r.PorMinFrag202_1 = banda;
    return r;
}

TEST(Porcentajes202, ModalidadBCadaCodigoYBanda)
{
    // Code, C08 under 10 million, C08 from 10 million (5/7 and 19/20 + 0.5).
    const struct { const char *codigo; double normal, grande; } casos[] = {
        {"0", 0, 0}, {"1", 0, 0}, {"2", 7, 7}, {"3", 10, 15}, {"4", 13, 19},
        {"5", 17, 24}, {"6", 20, 27}, {"7", 21, 29}, {"8", 23, 32}};
    for (const auto &c : casos) {
        Cls202 r = registro("B", c.codigo);
        ASSERT_TRUE(Gen202::CalculaPorcentajes(r));
        EXPECT_EQ(r.C08, c.normal) << c.codigo;
        for (double banda : {1.0, 3.0}) {
            r = registro("B", c.codigo, banda);
            ASSERT_TRUE(Gen202::CalculaPorcentajes(r));
            EXPECT_EQ(r.C08, c.grande) << c.codigo << " banda " << banda;
        }
    }
}

TEST(Porcentajes202, ModalidadCCadaCodigoYBanda)
{
    const struct { const char *codigo; double p1, p2, g1, g2; } casos[] = {
        {"0", 2, 17, 4, 24}, {"1", 14, 17, 19, 24}, {"2", 14, 20, 19, 27}, {"3", 17, 20, 24, 27},
        {"4", 21, 17, 29, 24}, {"5", 10, 14, 15, 19}, {"6", 23, 20, 32, 27}};
    for (const auto &c : casos) {
        Cls202 r = registro("C", c.codigo);
        ASSERT_TRUE(Gen202::CalculaPorcentajes(r));
        EXPECT_EQ(r.Por1, c.p1) << c.codigo;
        EXPECT_EQ(r.Por2, c.p2) << c.codigo;
        r = registro("C", c.codigo, 1);
        ASSERT_TRUE(Gen202::CalculaPorcentajes(r));
        EXPECT_EQ(r.Por1, c.g1) << c.codigo;
        EXPECT_EQ(r.Por2, c.g2) << c.codigo;
    }
}

TEST(Porcentajes202, TextosCodigosSinEntradaYListas)
{
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("A", "D")), QStringLiteral("30/25"));
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("A", "8")), QStringLiteral("33"));
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("C", "4")), QStringLiteral("30/25"));
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("X", "7")), QStringLiteral("30"));
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("B", " 5 ")), QStringLiteral("25"));
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("A", "d")), QString());
    EXPECT_EQ(Gen202::PorcentajeGravamen(registro("C", "7")), QString());
    // No entry: nothing changes and the caller learns of it.
    Cls202 r = registro("B", "9");
    r.C08 = 11;
    EXPECT_FALSE(Gen202::CalculaPorcentajes(r));
    EXPECT_EQ(r.C08, 11);
    r = registro("C", "");
    r.Por1 = 3;
    EXPECT_FALSE(Gen202::CalculaPorcentajes(r));
    EXPECT_EQ(r.Por1, 3);
    // Modality A and an unknown one derive nothing.
    r = registro("A", "5", 2);
    EXPECT_TRUE(Gen202::CalculaPorcentajes(r));
    EXPECT_EQ(r.C08, 0);
    r = registro("", "5", 2);
    EXPECT_TRUE(Gen202::CalculaPorcentajes(r));
    EXPECT_EQ(r.C08, 0);
    EXPECT_EQ(Gen202::ListaGravamenes(QStringLiteral("C")),
              (QStringList{QStringLiteral("0 - 04/25 %"), QStringLiteral("1 - 20/25 %"), QStringLiteral("4 - 30/25 %"),
                           QStringLiteral("5 - 15/20 %")}));
    const QStringList a = Gen202::ListaGravamenes(QStringLiteral("A"));
    ASSERT_EQ(a.size(), 11);
    EXPECT_EQ(a.at(6), QStringLiteral("7 - 30 %"));
    EXPECT_EQ(a.at(10), QStringLiteral("E - 15/20 %"));
    EXPECT_EQ(Gen202::ListaGravamenes(QStringLiteral("B")).last(), QStringLiteral("7 - 30 %"));
}

TEST(Calculo202, ModalidadAYCodigoVacio)
{
    Cls202 r = registro("A", "");
    r.C01 = 10000;
    r.CalculaModelo();
    EXPECT_EQ(r.C03, 1800);
    EXPECT_EQ(r.C19, 0);
    EXPECT_EQ(r.Gravamen, QStringLiteral("0"));
    r.C02 = 2000;
    r.CalculaModelo();
    EXPECT_EQ(r.C03, -200);
}

TEST(Calculo202, LimiteDeCompensacionDeBases)
{
    // Result C04 (= C27), band, C06 typed, C06 left.
    const struct { double c27; double banda; double c06; double esperado; } casos[] = {
        {0, 0, 500, 0},           {-100, 0, 500, 0},           {1000000, 2, 1200000, 1000000},
        {800, 0, 500, 500},       {2000000, 0, 1800000, 1400000}, {1200000, 2, 1100000, 1000000},
        {8000000, 3, 3000000, 2000000}, {2000000, 3, 1500000, 1000000}};
    for (const auto &c : casos) {
        Cls202 r = registro("B", "5", c.banda);
        r.C04 = c.c27;
        r.C06 = c.c06;
        r.CalculaModelo();
        EXPECT_EQ(r.C27, c.c27);
        EXPECT_EQ(r.C06, c.esperado) << c.c27 << " banda " << c.banda;
    }
}

TEST(Calculo202, ModalidadBResultadoYMinimo)
{
    Cls202 r = registro("B", "5");
    r.C04 = 100000;
    r.C05 = 1000;   // + 1000
    r.C23 = 500;    // - 500
    r.C15 = 1000;
    r.CalculaModelo();
    EXPECT_EQ(r.C38, 1000);
    EXPECT_EQ(r.C39, 500);
    EXPECT_EQ(r.C27, 100500);
    EXPECT_EQ(r.C07, 100500);
    EXPECT_EQ(r.C08, 17);
    EXPECT_EQ(r.C09, 17085);
    EXPECT_EQ(r.C32, 16085);
    EXPECT_EQ(r.C33, 0);
    EXPECT_EQ(r.C19, 16085);

    // Code 7 of a large company: 29 %, minimum at 25 %.
    r = registro("B", "7", 1);
    r.C04 = 100000;
    r.C15 = 28000;
    r.CalculaModelo();
    EXPECT_EQ(r.C08, 29);
    EXPECT_EQ(r.C09, 29000);
    EXPECT_EQ(r.C32, 1000);
    EXPECT_EQ(r.C33, 25000);
    EXPECT_EQ(r.C19, 25000);

    // Code 3: minimum at 23 %, less half of the allowance and the earlier instalments.
    r = registro("B", "3", 2);
    r.C04 = 100000;
    r.InfAd[4] = 10000;
    r.C18 = 1000;
    r.CalculaModelo();
    EXPECT_EQ(r.C33, 95000 * 0.23 - 1000);
    EXPECT_EQ(r.C32, 14000);
    EXPECT_EQ(r.C19, 20850);

    // Code 4 keeps its percentage; code 2 has no minimum, never an old one.
    r = registro("B", "4", 0);
    r.C08 = 13;
    r.C04 = 1000;
    r.CalculaModelo();
    EXPECT_EQ(r.C08, 13);
    EXPECT_EQ(r.C09, 130);
    r = registro("B", "2", 1);
    r.C04 = 1000;
    r.C33 = 500;
    r.CalculaModelo();
    EXPECT_EQ(r.C33, 0);
    // The computation's own table: 10 for a large company.
    EXPECT_EQ(r.C08, 10);
    EXPECT_EQ(r.C19, 100);

    // The cooperatives' offset is capped at the quota; band 3 communicates additional data.
    r = registro("B", "5", 3);
    r.C04 = 10000;
    r.C40 = 5000;
    r.CalculaModelo();
    EXPECT_EQ(r.C08, 24);
    EXPECT_EQ(r.C40, 2400);
    EXPECT_EQ(r.C09, 0);
    EXPECT_EQ(r.DatAdi, QStringLiteral("X"));
}

TEST(Calculo202, ModalidadCReparteLaBase)
{
    // Code 4: 17 % and 21 % in band 0.
    Cls202 r = registro("C", "4");
    r.C04 = 50000;
    r.Hasta = 20000;
    r.CalculaModelo();
    EXPECT_EQ(r.Por1, 17);
    EXPECT_EQ(r.Por2, 21);
    EXPECT_EQ(r.C10, 50000);
    EXPECT_EQ(r.Resto, 30000);
    EXPECT_EQ(r.C11, 3400);
    EXPECT_EQ(r.C12, 6300);
    EXPECT_EQ(r.C13, 9700);
    EXPECT_EQ(r.C33, 0);
    EXPECT_EQ(r.C19, 9700);

    // Code 3 starting on 1 July: 184 days of 365 of the first band.
    r = registro("C", "3");
    r.TipEnt = QStringLiteral("2");
    r.Por1 = 17;
    r.Por2 = 20;
    r.C04 = 500000;
    r.FecIni = QDate(2021, 7, 1);
    r.CalculaModelo();
    EXPECT_DOUBLE_EQ(r.Hasta, 184.0 / 365.0 * 300000);
    EXPECT_NEAR(r.Hasta, 151232.876712, 1e-6);
    EXPECT_NEAR(r.Resto, 348767.123288, 1e-6);
    EXPECT_EQ(r.C11, 25709.59);
    EXPECT_EQ(r.C12, 69753.42);
    EXPECT_EQ(r.C13, 25709.59 + 69753.42);

    // On 1 January the whole band, then no more than the base.
    r = registro("C", "3");
    r.C04 = 200000;
    r.FecIni = QDate(2021, 1, 1);
    r.CalculaModelo();
    EXPECT_EQ(r.Hasta, 200000);
    EXPECT_EQ(r.Resto, 0);
    // Only days inside the year count: an earlier start is the whole band, a later one none.
    const struct { QDate inicio; double hasta; } fechas[] = {
        {QDate(2020, 7, 1), 300000}, {QDate(2022, 3, 1), 0}, {QDate(2021, 12, 31), 300000.0 / 365}, {QDate(), 300000}};
    for (const auto &f : fechas) {
        r = registro("C", "3");
        r.C04 = 900000;
        r.FecIni = f.inicio.isValid() ? f.inicio : QDate(1899, 12, 30);
        r.CalculaModelo();
        EXPECT_DOUBLE_EQ(r.Hasta, f.hasta) << f.inicio.toString().toStdString();
        EXPECT_DOUBLE_EQ(r.Resto, 900000 - f.hasta);
    }

    // Not stated with code 2: all of it in the first part.
    r = registro("C", "2");
    r.TipEnt = QStringLiteral("0");
    r.C04 = 70000;
    r.Hasta = 10000;
    r.CalculaModelo();
    EXPECT_EQ(r.Hasta, 70000);
    EXPECT_EQ(r.Resto, 0);
}

TEST(Calculo202, ModalidadCCompensacionDeCuotasConAmbasPartes)
{
    // Code 1, band 0: 14 % of 100,000 and 17 % of 200,000 = 48,000; box 42 typed 60,000.
    Cls202 r = registro("C", "1");
    r.C04 = 300000;
    r.Hasta = 100000;
    r.C42 = 60000;
    r.CalculaModelo();
    EXPECT_EQ(r.C11, 14000);
    EXPECT_EQ(r.C12, 34000);
    EXPECT_EQ(r.C42, 48000);
    EXPECT_EQ(r.C13, 0);
    // Under the quota it stays.
    r = registro("C", "1");
    r.C04 = 300000;
    r.Hasta = 100000;
    r.C42 = 8000;
    r.C14 = 1000;
    r.CalculaModelo();
    EXPECT_EQ(r.C42, 8000);
    EXPECT_EQ(r.C13, 40000);
    EXPECT_EQ(r.C32, 39000);
}

}
