// The box formulas of the 303 return, case by case. Every expected amount is
// worked out by hand from the rates and sums of the return (the figures in the
// comments), rounding half away from zero to the cent where the return rounds.

#include "models/m303/entorno303.h"

#include <functional>
#include <vector>

namespace {

using C = Cls303;

struct Esperado {
    const char *campo;
    double C::*miembro;
    double valor;
};
#define E(campo, valor) Esperado{#campo, &Cls303::campo, valor}

// --- One quota per rate of the return: base 123.45 -----------------------------------------------

struct CasoTipo {
    const char *nombre;
    double C::*base;
    double C::*cuota;
    double cuotaEsperada;               // 123.45 × rate, to the cent
    std::vector<Esperado> totales;      // the boxes the quota is counted in
};

const std::vector<CasoTipo> kTipos = {
    {"C01 al 4 %", &C::C01, &C::C03, 4.94, {E(C21, 4.94)}},                                 // 4.938
    {"C01Cc al 4 %", &C::C01Cc, &C::C03Cc, 4.94, {E(C21, 4.94)}},
    {"C04 al 7 %", &C::C04, &C::C06, 8.64, {E(C14Sum, 123.45), E(C15Sum, 8.64), E(C21, 8.64)}},   // 8.6415
    {"C07 al 16 %", &C::C07, &C::C09, 19.75, {E(C14Sum, 123.45), E(C15Sum, 19.75), E(C21, 19.75)}}, // 19.752
    {"CBIva8 al 8 %", &C::CBIva8, &C::CCIva8, 9.88, {E(C14Sum, 123.45), E(C15Sum, 9.88), E(C21, 9.88)}}, // 9.876
    {"CBIva18 al 18 %", &C::CBIva18, &C::CCIva18, 22.22, {E(C14Sum, 123.45), E(C15Sum, 22.22), E(C21, 22.22)}}, // 22.221
    {"CBIva10 al 10 %", &C::CBIva10, &C::CCIva10, 12.35, {E(C21, 12.35)}},                 // 12.345, half up
    {"CBIva21 al 21 %", &C::CBIva21, &C::CCIva21, 25.92, {E(C21, 25.92)}},                 // 25.9245
    {"CBIva10Cc al 10 %", &C::CBIva10Cc, &C::CCIva10Cc, 12.35, {E(C21, 12.35)}},
    {"CBIva21Cc al 21 %", &C::CBIva21Cc, &C::CCIva21Cc, 25.92, {E(C21, 25.92)}},
    {"C10 al 0,5 %", &C::C10, &C::C12, 0.62, {E(C21, 0.62)}},                              // 0.61725
    {"C10Cc al 0,5 %", &C::C10Cc, &C::C12Cc, 0.62, {E(C21, 0.62)}},
    {"C13 al 1 %", &C::C13, &C::C15, 1.23, {E(C25Sum, 123.45), E(C26Sum, 1.23), E(C21, 1.23)}},   // 1.2345
    {"C16 al 4 %", &C::C16, &C::C18, 4.94, {E(C25Sum, 123.45), E(C26Sum, 4.94), E(C21, 4.94)}},
    {"CBRec8 al 1 %", &C::CBRec8, &C::CCRec8, 1.23, {E(C25Sum, 123.45), E(C26Sum, 1.23), E(C21, 1.23)}},
    {"CBRec18 al 4 %", &C::CBRec18, &C::CCRec18, 4.94, {E(C25Sum, 123.45), E(C26Sum, 4.94), E(C21, 4.94)}},
    {"CBRec10 al 1,4 %", &C::CBRec10, &C::CCRec10, 1.73, {E(C21, 1.73)}},                  // 1.7283
    {"CBRec21 al 5,2 %", &C::CBRec21, &C::CCRec21, 6.42, {E(C21, 6.42)}},                  // 6.4194
    {"CBRec10Cc al 1,4 %", &C::CBRec10Cc, &C::CCRec10Cc, 1.73, {E(C21, 1.73)}},
    {"CBRec21Cc al 5,2 %", &C::CBRec21Cc, &C::CCRec21Cc, 6.42, {E(C21, 6.42)}},
    {"Is1 al 4 %", &C::Is1, &C::Is2, 4.94, {E(C10Sum, 123.45), E(C11Sum, 4.94), E(C21, 4.94)}},
    {"IS11 al 10 %", &C::IS11, &C::IS12, 12.35, {E(C10Sum, 123.45), E(C11Sum, 12.35), E(C21, 12.35)}},
    {"IS13 al 21 %", &C::IS13, &C::IS14, 25.92, {E(C10Sum, 123.45), E(C11Sum, 25.92), E(C21, 25.92)}},
    {"IsOt1 al 4 %", &C::IsOt1, &C::IsOt2, 4.94, {E(C12Sum, 123.45), E(C13Sum, 4.94), E(C21, 4.94)}},
    {"IsOt11 al 10 %", &C::IsOt11, &C::IsOt12, 12.35, {E(C12Sum, 123.45), E(C13Sum, 12.35), E(C21, 12.35)}},
    {"IsOt13 al 21 %", &C::IsOt13, &C::IsOt14, 25.92, {E(C12Sum, 123.45), E(C13Sum, 25.92), E(C21, 25.92)}},
    {"Ai1 al 4 %", &C::Ai1, &C::Ai2, 4.94, {E(C10Sum, 123.45), E(C11Sum, 4.94), E(C21, 4.94)}},
    {"AI11 al 10 %", &C::AI11, &C::AI12, 12.35, {E(C10Sum, 123.45), E(C11Sum, 12.35), E(C21, 12.35)}},
    {"AI13 al 21 %", &C::AI13, &C::AI14, 25.92, {E(C10Sum, 123.45), E(C11Sum, 25.92), E(C21, 25.92)}},
};

// --- Cases of the other formulas ---------------------------------------------------------------------

struct Caso {
    const char *nombre;
    QString apli;
    int per;
    QString mensu;
    std::function<void(C &)> prepara;
    std::vector<Esperado> esperado;
    QString tributacion;   // expected code: the accounting program's is always "3"; "?" left as it was
};

// Inputs of the simplified-regime page.
void simplificado(C &r)
{
    r.C48 = 300;
    r.C49 = 100;
    r.C51 = 10;
    r.C52 = 2;
    r.C53 = 3;
    r.C55 = 30;
    r.C56 = 5;
    r.TotIngRegSimpl = 50;
    r.TotIngCtaAgr = 20;
}

const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c = {
        // Rounding: 0.105 up, -0.105 down, 0.004 to nothing (tried again next time).
        {"base de 0,50 al 21 %", "C", 1, "T", [](C &r) { r.CBIva21 = 0.50; }, {E(CCIva21, 0.11), E(C21, 0.11)}, "3"},
        {"base de -0,50 al 21 %", "C", 1, "T", [](C &r) { r.CBIva21 = -0.50; },
         {E(CCIva21, -0.11), E(C21, -0.11), E(Ingre, -0.11)}, "3"},
        {"base de 0,10 al 4 %", "C", 1, "T", [](C &r) { r.C01 = 0.10; }, {E(C03, 0), E(C21, 0)}, "3"},
        // A quota typed by hand stays, and the total sums it.
        {"cuota tecleada", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.CCIva21 = 200;
         },
         {E(CCIva21, 200), E(C21, 200), E(C38, 200), E(Ingre, 200)}, "3"},
        // Box 14 = 100 + 50 - 20 + 10; box 15 = 4 + 10.5 - 4.2 + 0.70 (7 % of C04).
        {"modificaciones de bases y cuotas", "C", 1, "T",
         [](C &r) {
             r.Bc1 = 100;
             r.Bc2 = 4;
             r.BcCa13 = 50;
             r.BcCa14 = 10.5;
             r.BcCaCc5 = -20;
             r.BcCaCc6 = -4.2;
             r.C04 = 10;
         },
         {E(C06, 0.70), E(C14Sum, 140), E(C15Sum, 11.00), E(C21, 11.00)}, "3"},
        // Surcharge modified: box 25 = 100 + 10 + 30; box 26 = 5.2 + 1.4 + 1.56.
        {"modificaciones del recargo", "C", 1, "T",
         [](C &r) {
             r.Br21 = 100;
             r.Cr21 = 5.2;
             r.Br1Ca = 10;
             r.Br2Ca = 1.4;
             r.Br5CaCc = 30;
             r.Br6CaCc = 1.56;
         },
         {E(C25Sum, 140), E(C26Sum, 8.16), E(C21, 8.16)}, "3"},
        // Accrued 210 + 50 = 260. To deduct: 146 (interior) + 21 + 3 + 4.2 + 8 + 2.1 + 1 + 2
        // + 3 + 4 + 5 - 1 = 198.30; result 61.70.
        {"régimen general con deducciones", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.CBIva10 = 500;
             r.C2221 = 600;
             r.C2321 = 126;
             r.C2310 = 20;
             r.C2504 = 8;
             r.C22Ai21 = 100;
             r.C23Ai21 = 21;
             r.C23Ot10 = 3;
             r.C2321Cc = 4.2;
             r.C2521Cc = 2.1;
             r.C2704 = 1;
             r.C2921 = 2;
             r.C3110 = 3;
             r.C3321 = 4;
             r.C35 = 5;
             r.C36 = -1;
         },
         {E(C21, 260), E(C22, 600), E(C23, 146), E(C22Ai, 100), E(C23Ai, 21), E(C23Ot, 3), E(C23Cc, 4.2),
          E(C25, 8), E(C25Cc, 2.1), E(C27, 1), E(C29, 2), E(C31, 3), E(C33, 4), E(C37, 198.30), E(C38, 61.70),
          E(C46, 61.70), E(Ingre, 61.70)},
         "3"},
        // Rectified bases 10 + 20 + 5 + 1 (box 40, not deducted); quotas 1 + 2 + 3 + 0.5 (box 41, deducted).
        {"rectificación de deducciones", "C", 1, "T",
         [](C &r) {
             r.C2204R = 10;
             r.C2207 = 20;
             r.C3221R = 5;
             r.C2404CcR = 1;
             r.C2304R = 1;
             r.C2321CcR = 2;
             r.C2516 = 3;
             r.C3318 = 0.5;
         },
         {E(C40r, 36), E(C41r, 6.5), E(C37, 6.5), E(C38, -6.5)}, "3"},
        // Bases 100 + 200 + 50; compensations 24 + 5 + 5.25.
        {"compensaciones del régimen agrario", "C", 1, "T",
         [](C &r) {
             r.C3400B = 100;
             r.C3412B = 200;
             r.C3412 = 24;
             r.C3410 = 5;
             r.C34105B = 50;
             r.C34105 = 5.25;
         },
         {E(Bre, 350), E(C34, 34.25), E(C37, 34.25), E(C38, -34.25)}, "3"},
        // 210 - 100 = 110; 110 + 5 = 115; of 100 pending, 150 asked: 100 applied; 115 + 10 - 100.
        {"resultado a ingresar con compensación acotada", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 100;
             r.C76 = 5;
             r.C77 = 10;
             r.C41 = 100;
             r.CN78 = 150;
         },
         {E(C64, 115), E(CN78, 100), E(CN87, 0), E(C46, 25), E(Ingre, 25)}, "3"},
        {"compensación negativa", "C", 1, "T",
         [](C &r) {
             r.C41 = 100;
             r.CN78 = -5;
         },
         {E(CN78, 0), E(CN87, 100), E(C46, 0)}, "3"},
        // 30 of 100 pending, within a result of 50: 20 to pay, 70 left.
        {"compensación dentro de lo pendiente", "C", 1, "T",
         [](C &r) {
             r.C77 = 50;
             r.C41 = 100;
             r.CN78 = 30;
         },
         {E(CN78, 30), E(CN87, 70), E(C46, 20), E(Ingre, 20)}, "3"},
        // The pending quotas apply only to a positive result and at most that result:
        // 210 - 45.19 = 164.81 takes 164.81 of 487.30; 322.49 left.
        {"pendiente mayor que el resultado", "C", 4, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 45.19;
             r.C41 = 487.30;
             r.CN78 = 487.30;
         },
         {E(C64, 164.81), E(CN78, 164.81), E(CN87, 322.49), E(C46, 0), E(Ingre, 0)}, "3"},
        // Box 77 is part of the result: 115 + 10 = 125 of 200; a 78 typed within 110
        // but above the result comes down the same way.
        {"pendiente mayor que el resultado con la casilla 77", "C", 2, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 100;
             r.C76 = 5;
             r.C77 = 10;
             r.C41 = 200;
             r.CN78 = 150;
         },
         {E(C64, 115), E(CN78, 125), E(CN87, 75), E(C46, 0), E(Ingre, 0)}, "3"},
        // A negative result takes nothing: -90 stays, 100 left.
        {"resultado negativo con cuotas pendientes", "C", 2, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 300;
             r.C41 = 100;
             r.CN78 = 100;
         },
         {E(C38, -90), E(CN78, 0), E(CN87, 100), E(C46, -90), E(Ingre, -90)}, "3"},
        // A complementary return: box 78 bounded by the result before the earlier return's.
        {"complementaria con cuotas pendientes", "C", 2, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C41 = 300;
             r.CN78 = 300;
             r.C47 = 50;
         },
         {E(CN78, 210), E(CN87, 90), E(C46, 0), E(Ingre, -50)}, "3"},
        // The lower bound first, then the upper: 5 with -10 pending gives -10.
        {"pendiente negativo", "C", 1, "T",
         [](C &r) {
             r.C41 = -10;
             r.CN78 = 5;
         },
         {E(CN78, -10), E(CN87, 0), E(C46, 10)}, "3"},
        // A negative result is to compensate or to refund: the choice changes no box.
        {"resultado negativo a compensar", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 300;
             r.ComDev = QStringLiteral("C");
         },
         {E(C38, -90), E(C46, -90), E(Ingre, -90)}, "3"},
        {"resultado negativo a devolver", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C2321 = 300;
             r.ComDev = QStringLiteral("D");
         },
         {E(C38, -90), E(C46, -90), E(Ingre, -90)}, "3"},
        // A complementary return deducting more than its result.
        {"complementaria", "C", 1, "T",
         [](C &r) {
             r.CBIva21 = 1000;
             r.C47 = 250;
         },
         {E(C46, 210), E(Ingre, -40)}, "3"},
        // Simplified regime. Fourth quarter: 300 - 100 = 200; 200 + 10 + 2 + 3; 30 + 5; 215 - 35.
        {"cuarto trimestre del régimen simplificado", "O", 4, "T", [](C &r) { simplificado(r); },
         {E(C50, 200), E(C54, 215), E(C57, 35), E(C58, 180), E(C64, 180), E(C46, 180)}, "1"},
        // Other quarters: the instalments of the lines, 50 + 20 + 15.
        {"segundo trimestre del régimen simplificado", "O", 2, "T", [](C &r) { simplificado(r); },
         {E(C50, 0), E(C54, 85), E(C58, 50)}, "1"},
        // A month is never a quarter: April and December as any other period.
        {"mes 4", "O", 4, "M", [](C &r) { simplificado(r); }, {E(C50, 0), E(C54, 85), E(C58, 50)}, "3"},
        {"mes 12", "O", 12, "M", [](C &r) { simplificado(r); }, {E(C50, 0), E(C54, 85), E(C58, 50)}, "3"},
        // Tax-regime code.
        {"régimen general y simplificado", "O", 2, "T",
         [](C &r) {
             r.CBIva21 = 100;
             r.C51 = 10;
         },
         {E(C21, 21), E(C54, 10)}, "2"},
        {"solo régimen simplificado", "O", 2, "T", [](C &r) { r.C51 = 50; }, {E(C54, 50)}, "1"},
        {"solo deducciones", "O", 2, "T", [](C &r) { r.C2321 = 8; }, {E(C37, 8)}, "3"},
        {"general y resultado simplificado", "O", 2, "T",
         [](C &r) {
             r.CBIva21 = 47.62;   // 10.00 at 21 %
             r.C56 = -5;
         },
         {E(C21, 10), E(C58, 5)}, "2"},
        {"nada que tributar", "O", 2, "T", [](C &) {}, {E(C21, 0), E(C54, 0)}, "?"},
        {"contabilidad con importes del simplificado", "C", 2, "T", [](C &r) { r.C51 = 50; }, {E(C54, 50)}, "3"},
    };
    return c;
}

void compara(const C &r, const std::vector<Esperado> &esperado, const std::string &nombre)
{
    for (const Esperado &e : esperado)
        EXPECT_NEAR(r.*e.miembro, e.valor, 1e-9) << nombre << ": " << e.campo;
}

C nuevo(int per, const QString &mensu)
{
    C r;
    r.Emp = 1;
    r.Per = per;
    r.Mensu = mensu;
    return r;
}

class Calculo303 : public Entorno303 {};

TEST_P(Calculo303, CuotaDeCadaTipo)
{
    for (const CasoTipo &t : kTipos) {
        C r = nuevo(1, QStringLiteral("T"));
        r.*t.base = 123.45;
        r.CalculaModelo();
        EXPECT_NEAR(r.*t.cuota, t.cuotaEsperada, 1e-9) << t.nombre;
        compara(r, t.totales, t.nombre);
        // Nothing to deduct: the whole quota is the result.
        EXPECT_NEAR(r.C46, r.C21, 1e-9) << t.nombre;
        EXPECT_NEAR(r.Ingre, r.C21, 1e-9) << t.nombre;
        // The quota is kept when its base changes afterwards.
        r.*t.base = 1000;
        r.CalculaModelo();
        EXPECT_NEAR(r.*t.cuota, t.cuotaEsperada, 1e-9) << t.nombre;
    }
}

TEST_P(Calculo303, CasosDeLasCasillas)
{
    for (const Caso &c : casos()) {
        Mmain::Valores().Apli = c.apli;
        C r = nuevo(c.per, c.mensu);
        r.Tributacion = QStringLiteral("?");
        c.prepara(r);
        r.CalculaModelo();
        compara(r, c.esperado, c.nombre);
        EXPECT_EQ(r.Tributacion, c.tributacion) << c.nombre;
        // A second calculation on the same boxes changes nothing.
        C otra = r;
        otra.CalculaModelo();
        for (const CampoTabla<C> &campo : C::CamposMod303()) {
            if (const auto m = std::get_if<double C::*>(&campo.miembro)) {
                EXPECT_EQ(otra.*(*m), r.*(*m)) << c.nombre << ": " << campo.columna.toStdString();
            }
        }
    }
}

// The 2020 design: box 67 (C41) is deducted whole; boxes 78 and 87 do not exist.
TEST_P(Calculo303, Edicion2020DeduceLaCasilla67Entera)
{
    Edition::establece(Edition(2020));
    const struct {
        double c41;
        double c46;
    } casos2020[] = {
        {100, -40},   // 52.50 + 7.50 - 100
        {-20, 80},    // a negative box 67 raises the result
        {0, 60},
    };
    for (const auto &k : casos2020) {
        C r = nuevo(2, QStringLiteral("T"));
        r.CBIva21 = 250;   // 52.50
        r.C77 = 7.5;
        r.C41 = k.c41;
        r.CN78 = 30;
        r.CN87 = 7;
        r.C47 = 10;
        r.CalculaModelo();
        EXPECT_NEAR(r.C64, 52.5, 1e-9);
        EXPECT_NEAR(r.C46, k.c46, 1e-9) << k.c41;
        EXPECT_NEAR(r.Ingre, k.c46 - 10, 1e-9) << k.c41;
        EXPECT_EQ(r.CN78, 30);
        EXPECT_EQ(r.CN87, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Calculo303, ::testing::Values(Motor::SQLite), NombreMotor);

}
