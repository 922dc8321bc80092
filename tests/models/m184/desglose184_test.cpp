// The breakdown records of a 184 line: totals recomputed on the way into a line,
// the record chosen by the key given (going in) or the line's own key (coming
// back), and cleared records.

#include "models/m184/desglose184.h"

#include <gtest/gtest.h>

namespace {

TEST(Desglose184, ActividadALaLinea)
{
    const struct { const char *regimen; double r4Previo; double ogtos4; double r2, r3, r4; } casos[] = {
        {"2", 0, 0, 300, 700, 35},
        {"", 99, 0, 300, 700, 0},
        {"1", 99, 0, 300, 700, 0},
        {"2", 0, 50, 350, 650, 32.5},
    };
    for (const auto &k : casos) {
        DesgloseActividad a;
        DesgloseInmueble i;
        a.PJ1 = 1000;
        a.GtosPer1 = 200;
        a.Adq_Bienes1 = 100;
        a.OGtos4 = k.ogtos4;
        a.Regimen = QString::fromLatin1(k.regimen);
        a.R4 = k.r4Previo;
        a.CrCobPag = QStringLiteral("X");
        Cls184 l;
        l.Regimen = QStringLiteral("1");
        l.Ingresos = 5;
        Gen184::AsignaDesglose(a, i, l, QStringLiteral("D"));
        EXPECT_DOUBLE_EQ(l.R1, 1000);
        EXPECT_DOUBLE_EQ(l.GtosPer, 200);
        EXPECT_DOUBLE_EQ(l.OGtos, 0);
        EXPECT_DOUBLE_EQ(l.R2, k.r2) << k.regimen;
        EXPECT_DOUBLE_EQ(l.R3, k.r3) << k.regimen;
        EXPECT_DOUBLE_EQ(l.R4, k.r4) << k.regimen;
        EXPECT_EQ(l.CrCobPag, QStringLiteral("X"));
        EXPECT_EQ(l.Regimen, QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(l.Ingresos, 5);
        EXPECT_TRUE(l.RefCat.isEmpty());
    }
}

TEST(Desglose184, InmuebleALaLineaYVuelta)
{
    DesgloseActividad a;
    DesgloseInmueble i;
    i.RefCat = QStringLiteral("9872023VH5797S0001WX");
    i.Ingresos = 6000;
    i.Gastos = 1;
    i.RdtoNeto = 2;
    i.IApliEjerI = 100;
    i.IPdteDedAntG = 50;
    i.TributosRT = 300;
    i.AmoInmDed = 200;
    i.GtosDed = 50;
    i.DiasArrend = 73;
    i.PendInter5 = 7;
    a.PJ1 = 123;
    Cls184 l;
    l.Clave = QStringLiteral("A");
    Gen184::AsignaDesglose(a, i, l, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(i.Gastos, 700);
    EXPECT_DOUBLE_EQ(l.Gastos, 700);
    EXPECT_DOUBLE_EQ(l.RdtoNeto, 5300);
    EXPECT_DOUBLE_EQ(l.Atribuible, 5300);
    EXPECT_EQ(l.DiasArrend, 73);
    EXPECT_DOUBLE_EQ(l.PendInter5, 7);
    EXPECT_DOUBLE_EQ(l.PJ1, 0);
    EXPECT_DOUBLE_EQ(a.R1, 0);   // the other record untouched
    // Back by the line's own key: "A" fills the real-estate record.
    DesgloseInmueble j;
    DesgloseActividad b;
    b.PJ1 = 9;
    l.TributosRT = 301;
    Gen184::RecuperaDesglose(l, b, j);
    EXPECT_EQ(j.RefCat, i.RefCat);
    EXPECT_DOUBLE_EQ(j.TributosRT, 301);
    EXPECT_DOUBLE_EQ(j.RdtoNeto, 5300);
    EXPECT_DOUBLE_EQ(b.PJ1, 9);
    // A D line fills the activity record with its regime.
    l.Clave = QStringLiteral("D");
    l.Regimen = QStringLiteral("2");
    l.PJ2 = 44;
    Gen184::RecuperaDesglose(l, b, j);
    EXPECT_EQ(b.Regimen, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(b.PJ2, 44);
    // Cleared: zero totals, empty texts.
    Gen184::LimpiaDesglose(b, j);
    Cls184 m;
    m.CrCobPag = QStringLiteral("X");
    m.RefCat = QStringLiteral("R");
    Gen184::AsignaDesglose(b, j, m, QStringLiteral("D"));
    EXPECT_TRUE(m.CrCobPag.isEmpty());
    EXPECT_DOUBLE_EQ(m.R2, 0);
    Gen184::AsignaDesglose(b, j, m, QStringLiteral("C"));
    EXPECT_TRUE(m.RefCat.isEmpty());
    EXPECT_DOUBLE_EQ(m.Ingresos, 0);
}

}
