// The box formulas of the 390, worked out by hand from the form's sums: every
// derived box from inputs of distinct powers of two (a missing or extra operand
// shows as a wrong bit), the result boxes, and the last period's result.

#include "models/m390/entorno390.h"

#include <cmath>

namespace {

using C = Cls390;

// Runs the record's calculation on hand-filled inputs and compares the resulting boxes, with no
// tolerance. Each test gets its record from nuevo, writes boxes through pointers to members and
// only then calls CalculaModelo, since a value set later would not reach the derived boxes. The
// activity lines take another path: linea stores them in the database, and the calculation brings
// their quotas into box 74. Nothing here saves the record, so the results are read straight from
// its fields.
class Calculo390 : public Entorno390 {};

TEST_P(Calculo390, TodoACeroSinLineasDejaLasDerivadasACero)
{
    Cls390 r = nuevo(1);
    r.CalculaModelo();
    // Walks the column table instead of a list of names, so a numeric column added there is
    // covered too. The member is a variant: get_if gives null for text columns, which are skipped,
    // and a pointer to the member pointer for doubles, hence the double dereference.
    for (const CampoTabla<C> &c : C::CamposMod390())
        if (auto m = std::get_if<double C::*>(&c.miembro)) {
            EXPECT_EQ(r.**m, 0.0) << c.columna.toStdString();
        }
    EXPECT_EQ(r.NActivi, 0);
    EXPECT_EQ(r.SCasJ, 0.0);
}

TEST_P(Calculo390, CadaCasillaDerivadaDeSusEntradas)
{
    // The two stored quotas must reach box 74 as 10 + 20.5 = 30.5, replacing the 999 typed into it
    // below.
    linea(1, 1, QStringLiteral("671"), 10);
    linea(1, 2, QStringLiteral("672"), 20.5);
    Cls390 r = nuevo(1);
    // Box 33 and 34: 23 operands each, 2^0 to 2^22; the earlier columns count in neither.
    double C::*bases[] = {&C::C01, &C::C500, &C::C07, &C::C21, &C::C27, &C::C29, &C::C31, &C::C545,
                          &C::b390_rob10, &C::b390_rob21, &C::b390_oib10, &C::b390_oib21, &C::b390_ebub10,
                          &C::b390_ebub21, &C::b390_eavb21, &C::b390_aibb10, &C::b390_aibb21, &C::b390_aisb10,
                          &C::b390_aisb21, &C::C643, &C::C645, &C::C647, &C::C649};
    double C::*cuotas[] = {&C::C02, &C::C501, &C::C08, &C::C22, &C::C28, &C::C30, &C::C32, &C::C546,
                           &C::b390_roc10, &C::b390_roc21, &C::b390_oic10, &C::b390_oic21, &C::b390_ebuc10,
                           &C::b390_ebuc21, &C::b390_eavc21, &C::b390_aibc10, &C::b390_aibc21, &C::b390_aisc10,
                           &C::b390_aisc21, &C::C644, &C::C646, &C::C648, &C::C650};
    // Both arrays need exactly 23 entries. Distinct powers add up to 2^23 - 1 = 8388607, and
    // doubles hold them exactly, so the comparison can be exact.
    for (int i = 0; i < 23; ++i) {
        r.*bases[i] = std::ldexp(1.0, i);
        r.*cuotas[i] = std::ldexp(1.0, i);
    }
    // 1e9 dwarfs the expected sums, so one of these boxes slipping into a total cannot go
    // unnoticed.
    r.C03 = r.C04 = r.C05 = r.C06 = r.C547 = r.C552 = 1e9;
    // The surcharge: its quotas 2^-1 to 2^-6 count in 47, its base not.
    r.C35 = 1e9;
    r.C36 = 0.5;
    r.C42 = 0.25;
    r.b390_rec10 = 0.125;
    r.b390_rec21 = 0.0625;
    r.C44 = 0.03125;
    r.C46 = 0.015625;
    // Deductible VAT, group g (1 to 9): 4 % g000 + 1 and + 2, 10 % + 10 and + 20, 21 % + 100 and + 200.
    struct Grupo { double C::*b4, C::*c4, C::*b10, C::*c10, C::*b21, C::*c21; };
    // Row order matters: row g takes the thousands g + 1 and must match the expected pairs, from
    // 48/49 for the first to 597/598 for the last.
    const Grupo grupos[] = {
        {&C::C190, &C::C191, &C::b390_oibsb10, &C::b390_oibsc10, &C::b390_oibsb21, &C::b390_oibsc21},
        {&C::C506, &C::C507, &C::b390_ogbsb10, &C::b390_ogbsc10, &C::b390_ogbsb21, &C::b390_ogbsc21},
        {&C::C196, &C::C197, &C::b390_oibib10, &C::b390_oibic10, &C::b390_oibib21, &C::b390_oibic21},
        {&C::C514, &C::C515, &C::b390_ogbib10, &C::b390_ogbic10, &C::b390_ogbib21, &C::b390_ogbic21},
        {&C::C202, &C::C203, &C::b390_ibcb10, &C::b390_ibcc10, &C::b390_ibcb21, &C::b390_ibcc21},
        {&C::C208, &C::C209, &C::b390_ibib10, &C::b390_ibic10, &C::b390_ibib21, &C::b390_ibic21},
        {&C::C214, &C::C215, &C::b390_aibcb10, &C::b390_aibcc10, &C::b390_aibcb21, &C::b390_aibcc21},
        {&C::C220, &C::C221, &C::b390_aibib10, &C::b390_aibic10, &C::b390_aibib21, &C::b390_aibic21},
        {&C::C587, &C::C588, &C::b390_daisb10, &C::b390_daisc10, &C::b390_daisb21, &C::b390_daisc21},
    };
    for (int g = 0; g < 9; ++g) {
        // The first row gives bases 1001 + 1010 + 1100 = 3111 and quotas 1002 + 1020 + 1200 =
        // 3222. The thousands tell which group a wrong total came from, the lower digits which
        // rate.
        const double base = (g + 1) * 1000.0;
        r.*grupos[g].b4 = base + 1;
        r.*grupos[g].c4 = base + 2;
        r.*grupos[g].b10 = base + 10;
        r.*grupos[g].c10 = base + 20;
        r.*grupos[g].b21 = base + 100;
        r.*grupos[g].c21 = base + 200;
    }
    // These six add 6300000 to the nine quota totals, 136998, which makes the 6436998 of box 64.
    // Doubling at each step keeps every subset's sum different.
    r.C61 = 100000;
    r.C193 = 200000;
    r.C62 = 400000;
    r.C63 = 800000;
    r.C522 = 1600000;
    r.C652 = 3200000;
    r.C60 = r.C192 = r.C639 = r.C651 = 1e9;   // bases and box 660: not in box 64
    // Simplified regime.
    r.C74 = 999;
    // Stays out of box 75, which is 1 + 2 + 4 + 8 + 16 = 31. Box 79 is then 30.5 + 31 + 64 + 128 +
    // 256 = 509.5, and 83 takes off 80 and 81: 508.75.
    r.Cc01 = 1000;
    r.Cc05 = 1;
    r.Cc10 = 2;
    r.Cc15 = 4;
    r.Cc20 = 8;
    r.Cc25 = 16;
    r.C76 = 64;
    r.C77 = 128;
    r.C78 = 256;
    r.C80 = 0.5;
    r.C81 = 0.25;
    // Results and territory.
    r.C658 = 1000;
    r.C659 = 2000;
    r.C85 = 500;
    r.C87 = 50;
    // Half of box 84 is 976559.3671875; this fraction is chosen so that 94, which subtracts it,
    // comes out whole.
    r.C93 = 0.3671875;
    // Volume of operations, box 99 set by hand through its window.
    r.Cas99Manual = QStringLiteral("S");
    // Replaced even with the manual mark set: box 99 becomes 1 + 256 + 512 (C01, b390_rob10,
    // b390_rob21) + 0.5 + 0.25 = 769.75.
    r.C99 = 5;
    r.C99Desglose = 0.5;
    r.C99DesMod = 0.25;
    // 2021: box 125 where the 2019 design had 112.
    double C::*volumen[] = {&C::C653, &C::C103, &C::C104, &C::C105, &C::C110, &C::C125,
                            &C::C100, &C::C101, &C::C102, &C::C227, &C::C228};
    // The eleven add up to 2047000; box 108 adds box 99 and subtracts 106 and 107: 2047000 +
    // 769.75 - 3 - 6 = 2047760.75.
    for (int i = 0; i < 11; ++i)
        r.*volumen[i] = 1000 * std::ldexp(1.0, i);
    r.C106 = 3;
    r.C107 = 6;
    // Differentiated deductions: every column holds its own number.
    double C::*diferenciados[] = {&C::C139, &C::C140, &C::C141, &C::C142, &C::C143, &C::C144, &C::C145, &C::C146,
                                  &C::C147, &C::C148, &C::C149, &C::C150, &C::C151, &C::C152, &C::C153, &C::C154,
                                  &C::C156, &C::C157, &C::C158, &C::C159, &C::C160, &C::C161, &C::C162, &C::C163,
                                  &C::C164, &C::C165, &C::C166, &C::C167, &C::C168, &C::C169, &C::C170, &C::C171,
                                  &C::C173, &C::C174, &C::C175, &C::C176, &C::C177, &C::C178, &C::C179, &C::C180,
                                  &C::C181, &C::C182, &C::C183, &C::C184, &C::C185, &C::C186, &C::C187, &C::C188};
    // Must run parallel to the array above. 155 and 172 are missing because they are totals. Box
    // 155 is the even columns 140 to 152 plus 153 and 154: 1022 + 307 = 1329.
    const int numeros[] = {139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,
                           156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171,
                           173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188};
    for (int i = 0; i < 48; ++i)
        r.*diferenciados[i] = numeros[i];
    // Bases left out of the three totals.
    r.C640 = r.C641 = r.C642 = 1e9;

    r.CalculaModelo();

    const struct { double C::*caja; double esperado; const char *nombre; } esperados[] = {
        {&C::C33, 8388607, "33"},            {&C::C34, 8388607, "34"},
        {&C::C47, 8388607.984375, "47"},
        {&C::C48, 3111, "48"},   {&C::C49, 3222, "49"},   {&C::C512, 6111, "512"}, {&C::C513, 6222, "513"},
        {&C::C50, 9111, "50"},   {&C::C51, 9222, "51"},   {&C::C520, 12111, "520"}, {&C::C521, 12222, "521"},
        {&C::C52, 15111, "52"},  {&C::C53, 15222, "53"},  {&C::C54, 18111, "54"},  {&C::C55, 18222, "55"},
        {&C::C56, 21111, "56"},  {&C::C57, 21222, "57"},  {&C::C58, 24111, "58"},  {&C::C59, 24222, "59"},
        {&C::C597, 27111, "597"}, {&C::C598, 27222, "598"},
        {&C::C64, 6436998, "64"},            {&C::C65, 1951609.984375, "65"},
        {&C::C74, 30.5, "74"},   {&C::C75, 31, "75"},     {&C::C79, 509.5, "79"},
        {&C::C82, 0.75, "82"},   {&C::C83, 508.75, "83"},
        {&C::C84, 1953118.734375, "84"},     {&C::C86, 1954618.734375, "86"},
        {&C::C841, 1953118.734375, "841"},   {&C::C92, 976559.3671875, "92"}, {&C::C94, 976559, "94"},
        {&C::C99, 769.75, "99"},             {&C::C108, 2047760.75, "108"},
        {&C::C155, 1329, "155"}, {&C::C172, 1482, "172"}, {&C::C189, 1635, "189"},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(r.*e.caja, e.esperado) << "casilla " << e.nombre;
    EXPECT_EQ(r.NActivi, 2);
    EXPECT_EQ(r.SCasJ, 30.5);
    // Inputs stay as they were.
    EXPECT_EQ(r.C03, 1e9);
    EXPECT_EQ(r.C192, 1e9);
    EXPECT_EQ(r.Cas99Manual, QStringLiteral("S"));
}

// One input at a time, and the boxes it moves.
TEST_P(Calculo390, UnaEntradaYLasCasillasQueMueve)
{
    struct Caso {
        const char *que;
        double C::*entrada;
        double valor;
        double C::*caja;
        double esperado;
    };
    // Where input and checked box are the same, as with 841 and 99, the case shows that a typed
    // value does not survive the calculation. Negative results are kept, not cut to zero.
    const Caso casos[] = {
        {"661 cuenta en 64", &C::C193, 10, &C::C64, 10},
        {"660 no cuenta en 64", &C::C192, 10, &C::C64, 0},
        {"65 negativo se conserva", &C::C193, 10, &C::C65, -10},
        {"84 negativo", &C::C193, 10, &C::C84, -10},
        {"86 resta 85", &C::C85, 7, &C::C86, -7},
        {"un 84 tecleado se sustituye", &C::C841, 5, &C::C841, 0},
        {"99 con su desglose", &C::C99DesMod, -2.5, &C::C99, -2.5},
        {"99 tecleado se recalcula", &C::C99, 8, &C::C99, 0},
        {"108 resta 106", &C::C106, 4, &C::C108, -4},
        {"108 suma 126", &C::C126, 2, &C::C108, 2},
        {"108 suma 127", &C::C127, 3, &C::C108, 3},
        {"108 suma 128", &C::C128, -5, &C::C108, -5},
        {"108 sin 112 en 2021", &C::C112, 9, &C::C108, 0},
        {"83 resta 80", &C::C80, 3, &C::C83, -3},
        {"155 no lleva la base 640", &C::C640, 9, &C::C155, 0},
    };
    for (const Caso &c : casos) {
        // A fresh record per case, so that no earlier input adds to the box under test.
        Cls390 r = nuevo(1);
        r.*c.entrada = c.valor;
        r.CalculaModelo();
        EXPECT_EQ(r.*c.caja, c.esperado) << c.que;
    }
    // Box 92: 84 times the percentage of 87.
    Cls390 r = nuevo(1);
    // The 40 passes unchanged through 34, 47 and 65 to 84; 92 is 40 * 25 / 100 = 10, and 94 equals
    // it because 93 is zero.
    r.C02 = 40;
    r.C87 = 25;
    r.CalculaModelo();
    EXPECT_EQ(r.C84, 40);
    EXPECT_EQ(r.C92, 10);
    EXPECT_EQ(r.C94, 10);
}

TEST_P(Calculo390, ResultadoDelUltimoPeriodoACompensarOADevolver)
{
    // A nonzero 97, even a negative one, clears 98: 50/30 gives 50/0 and -5/30 gives -5/0. With 97
    // at zero, 98 keeps its value and sign.
    const struct { double c97, c98, e97, e98; } casos[] = {
        {50, 30, 50, 0},
        {0, 30, 0, 30},
        {-5, 30, -5, 0},
        {0, -30, 0, -30},
        {12, 0, 12, 0},
    };
    for (const auto &c : casos) {
        Cls390 r = nuevo(1);
        r.C97 = c.c97;
        r.C98 = c.c98;
        r.CalculaModelo();
        EXPECT_EQ(r.C97, c.e97) << c.c97 << "/" << c.c98;
        EXPECT_EQ(r.C98, c.e98) << c.c97 << "/" << c.c98;
    }
}

// The TEST_P bodies run only through this instantiation, once for each engine that motores()
// returns.
INSTANTIATE_TEST_SUITE_P(Motores, Calculo390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
