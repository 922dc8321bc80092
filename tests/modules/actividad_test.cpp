// The activity record: its data, the module load and the small operations.

#include "modules/base_modulos.h"
#include "modules/clsmodulos.h"
#include "support/guion.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// Builds an engine on empty connections, for the operations that work from fields alone. The test
// sets those fields itself; nothing is read from a database. The year matters because the day
// counts and the start index depend on it.
ClsModulos sinBase(int ano = 2021) { return ClsModulos(ConexionesModulos{}, Edition(ano)); }

TEST(ActividadModulos, ComunidadDeBienesPorLaPrimeraLetraDelNif)
{
    struct Caso { const char *cif; bool entidad; };
    // The case of the letter counts: E12345674 is an entity and e12345674 is not. J and V also
    // mark one, while B, X and a leading digit do not.
    const Caso casos[] = {{"B12345674", false}, {"12345678Z", false}, {"E12345674", true},
                          {"e12345674", false}, {"J12345674", true},  {"V1234567", true},
                          {"", true},           {"X1234567L", false}};
    for (const Caso &c : casos) {
        ClsModulos m = sinBase();
        m.Cif = QString::fromLatin1(c.cif);
        EXPECT_EQ(m.ComunidadBienes(), c.entidad) << c.cif;
    }
}

TEST(ActividadModulos, ModuloExentoDeIva)
{
    // One engine goes through the whole sequence, so every expectation rests on the fields set
    // before it. Moving a line changes what the later ones prove.
    ClsModulos m = sinBase();
    // Not exempt, no VAT module: only the look at the modules makes it exempt.
    EXPECT_FALSE(m.ModuloExentoIva(false));
    EXPECT_TRUE(m.ModuloExentoIva(true));
    // A concept code at one position is enough to undo the result just above, where the look at
    // the modules found all of them empty.
    m.DatosModulo[6].Codigo = 3;
    EXPECT_FALSE(m.ModuloExentoIva(true));
    // From here the argument is false, so the modules play no part and the two flags are tried on
    // their own.
    m.ModExenIva = true;
    EXPECT_TRUE(m.ModuloExentoIva(false));
    // The first flag goes back to false so that the last expectation can be met by ExentoIva
    // alone.
    m.ModExenIva = false;
    m.ExentoIva = true;
    EXPECT_TRUE(m.ModuloExentoIva(false));
}

TEST(ActividadModulos, DiasDeLosTrimestres)
{
    // DiasTrimestre hands its four results back through these references, so they need no starting
    // value.
    int d1, d2, d3, d4;
    sinBase(2021).DiasTrimestre(d1, d2, d3, d4);
    // The four quarters add up to 365 days.
    EXPECT_EQ(QList<int>({d1, d2, d3, d4}), QList<int>({90, 91, 92, 92}));
    sinBase(2020).DiasTrimestre(d1, d2, d3, d4);
    // 2020 is a leap year: 29 February goes to the first quarter, 91 instead of 90, and the total
    // is 366.
    EXPECT_EQ(QList<int>({d1, d2, d3, d4}), QList<int>({91, 91, 92, 92}));
}

TEST(ActividadModulos, IndiceDeTemporadaPorDias)
{
    struct Caso { int dias; double indice; };
    // The cases stand on both sides of the limits: up to 60 days gives 1.50, 61 to 120 gives 1.35
    // and 121 gives 1.25. Zero days falls in the first band and still gets an index.
    for (const Caso &c : {Caso{60, 1.50}, Caso{61, 1.35}, Caso{120, 1.35}, Caso{121, 1.25}, Caso{0, 1.50}}) {
        ClsModulos m = sinBase();
        m.DiasAnoAnt = c.dias;
        // The argument picks both the source and the target: true reads DiasAnoAnt and fills
        // BonTmpini, false adds the quarters and fills BonTmpFin.
        m.BonifTemporada(true);
        EXPECT_DOUBLE_EQ(m.BonTmpini, c.indice) << c.dias;
        // The year-end index counts the days worked in the quarters of the year.
        m.Dias1TRam = c.dias / 2;
        // The rest is taken by subtraction so that odd counts keep their sum: 61 splits into 30
        // and 31, 121 into 60 and 61. Halving twice would lose a day and move 61 into the lower
        // band.
        m.Dias3TRam = c.dias - c.dias / 2;
        m.BonifTemporada(false);
        EXPECT_DOUBLE_EQ(m.BonTmpFin, c.indice) << c.dias;
    }
}

TEST(ActividadModulos, IndiceDeInicioDeActividad)
{
    struct Caso { QDate alta; bool minusvalido; bool minusvalidoFin; double ini; double fin; };
    // With a 2021 edition, a start in 2020 gives 0.90 and a start in 2021 gives 0.80. The
    // disability mark lowers these to 0.70 and 0.60. The last day of 2019 is already too old and
    // leaves both indices at 0. The first two rows cross the marks to show that the initial index
    // looks at TitularMinusvalido and the final one at TitularMinusvalidoFin.
    const Caso casos[] = {
        {QDate(2020, 5, 1), true, false, 0.70, 0.90},
        {QDate(2020, 5, 1), false, true, 0.90, 0.70},
        {QDate(2021, 2, 1), false, false, 0.80, 0.80},
        {QDate(2021, 2, 1), true, true, 0.60, 0.60},
        {QDate(2019, 12, 31), true, true, 0, 0},
    };
    for (const Caso &c : casos) {
        ClsModulos m = sinBase();
        m.FecAlta = c.alta;
        m.TitularMinusvalido = c.minusvalido;
        m.TitularMinusvalidoFin = c.minusvalidoFin;
        m.BonifInicio();
        EXPECT_DOUBLE_EQ(m.BonNueini, c.ini) << c.alta.toString().toStdString();
        EXPECT_DOUBLE_EQ(m.BonNueFin, c.fin) << c.alta.toString().toStdString();
    }
    // The 2020 edition counts from its own year.
    ClsModulos m = sinBase(2020);
    // 2019 is the year before this edition, hence 0.90; under the 2021 edition a 2019 start gives
    // 0.
    m.FecAlta = QDate(2019, 3, 1);
    m.BonifInicio();
    EXPECT_DOUBLE_EQ(m.BonNueini, 0.90);
}

using ActividadModulosBd = PruebaModulos;

TEST_P(ActividadModulosBd, DatosDeLaActividadYDeLaEmpresa)
{
    // The postal code is not the default one because CodPro is taken from it further down.
    base->empresa(1, QStringLiteral("12345678Z"), QStringLiteral("51002"));
    // These fields replace the defaults that base->actividad writes: 6721 for 6731 in ram_iae, 4
    // for 1 in ram_mun, S for N in ram_bong. A load that missed one of these columns could not
    // pass by chance.
    base->actividad(1, 1, 40,
                    {{QStringLiteral("ram_ini"), QDate(2021, 7, 1)}, {QStringLiteral("ram_baj"), QDate(2021, 11, 30)},
                     {QStringLiteral("ram_iae"), QStringLiteral("6721")}, {QStringLiteral("ram_bong"), QStringLiteral("S")},
                     {QStringLiteral("ram_mun"), 4}, {QStringLiteral("ram_lorca12"), QStringLiteral("2")},
                     {QStringLiteral("lor12ivai"), 12.5}, {QStringLiteral("lorrenf"), 7.25},
                     {QStringLiteral("ram_iasa"), QStringLiteral("S")}, {QStringLiteral("ram_prasal"), 2.5},
                     {QStringLiteral("ram_amor1"), QStringLiteral("S")}, {QStringLiteral("ram_d3tactual"), 92}});
    // Started years ago and left in another year: the whole fiscal year.
    base->actividad(1, 2, 40, {{QStringLiteral("ram_ini"), QDate(2010, 3, 1)}, {QStringLiteral("ram_baj"), QDate(2022, 1, 31)}});
    // Seasonal without the previous year's days: the days of the quarters.
    base->actividad(1, 3, 40,
                    {{QStringLiteral("ram_temp"), QStringLiteral("S")}, {QStringLiteral("ram_dant"), 0},
                     {QStringLiteral("ram_d1t"), 10}, {QStringLiteral("ram_d2t"), 20},
                     {QStringLiteral("ram_d3t"), 30}, {QStringLiteral("ram_d4t"), 40}});
    // Not seasonal: the previous year's days stay as they are.
    base->actividad(1, 4, 40, {{QStringLiteral("ram_dant"), 0}, {QStringLiteral("ram_d1t"), 10}});
    // Another year's row is not read.
    base->actividad(1, 5, 41, {}, 2020);

    // The rows must be written before this call, because actividadDe reads the activity at once.
    // No module table exists for 40 in this test, so the checks stay with what DatosActividad
    // loads.
    ClsModulos m = base->actividadDe(1, 1);
    EXPECT_EQ(m.CodModulo, 40);
    EXPECT_EQ(m.Epigrafe, QStringLiteral("6721"));
    EXPECT_EQ(m.FecAlta, QDate(2021, 7, 1));
    // Both dates fall inside 2021, so the active period is exactly the activity's own dates.
    EXPECT_EQ(m.Inicio, QDate(2021, 7, 1));
    EXPECT_EQ(m.Final, QDate(2021, 11, 30));
    EXPECT_TRUE(m.TieneBonGene);
    // ram_boni was not overridden and keeps the N of the defaults.
    EXPECT_FALSE(m.TieneBonIni);
    EXPECT_EQ(m.municipio, 4);
    EXPECT_EQ(m.Lorca12, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(m.Lor12IVAI, 12.5);
    EXPECT_DOUBLE_EQ(m.LorRenF, 7.25);
    EXPECT_TRUE(m.IncrePlantN);
    EXPECT_DOUBLE_EQ(m.PrAsal, 2.5);
    // Tracto is filled from the column ram_amor1.
    EXPECT_EQ(m.Tracto, QStringLiteral("S"));
    EXPECT_EQ(m.Dias3TRamActual, 92);
    EXPECT_EQ(m.Cif, QStringLiteral("12345678Z"));
    // The province is the first two digits of the postal code 51002.
    EXPECT_EQ(m.CodPro, QStringLiteral("51"));

    ClsModulos a = base->actividadDe(1, 2);
    // FecAlta keeps the real start date while Inicio is cut to the fiscal year. BonifInicio needs
    // the real one: with the cut date, every old activity would look newly started.
    EXPECT_EQ(a.FecAlta, QDate(2010, 3, 1));
    EXPECT_EQ(a.Inicio, QDate(2021, 1, 1));
    EXPECT_EQ(a.Final, QDate(2021, 12, 31));

    ClsModulos t = base->actividadDe(1, 3);
    EXPECT_TRUE(t.Temporada);
    // ram_dant is 0 and the activity is seasonal, so the days are 10 + 20 + 30 + 40 = 100.
    // BonifTemporada(true) would then work from these days.
    EXPECT_EQ(t.DiasAnoAnt, 100);

    ClsModulos n = base->actividadDe(1, 4);
    EXPECT_EQ(n.DiasAnoAnt, 0);

    ClsModulos otro = base->actividadDe(1, 5);
    // The row exists for 2020 under module 41, but the engine is on 2021 and finds none. The code
    // stays 0 and the name empty, while the company's NIF is still loaded because it does not hang
    // on the activity row.
    EXPECT_EQ(otro.CodModulo, 0);
    EXPECT_EQ(otro.NomAct, QString());
    EXPECT_EQ(otro.Cif, QStringLiteral("12345678Z"));
}

TEST_P(ActividadModulosBd, RegimenDeIvaExentoDesdeTres)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    struct Caso { QVariant rgi; bool exento; };
    // The limit lies between 2 and 3. A null regime is read as not exempt.
    const Caso casos[] = {{3, true}, {4, true}, {9, true}, {2, false}, {1, false}, {QVariant(), false}};
    int cod = 0;
    for (const Caso &c : casos)
        base->actividad(1, ++cod, 40, {{QStringLiteral("ram_rgi"), c.rgi}});
    // The count restarts so that activity n is again the one written for case n; both loops must
    // walk the cases in the same order.
    cod = 0;
    for (const Caso &c : casos) {
        ClsModulos m = base->actividadDe(1, ++cod);
        EXPECT_EQ(m.ExentoIva, c.exento) << c.rgi.toString().toStdString();
    }
}

TEST_P(ActividadModulosBd, CargaDeLosModulos)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    // Position 3 of the VAT modules is 0: it stays empty while 4 to 6 are loaded.
    // Concept 99 has no conceptos row: code 0, amounts kept, units sought under concept 0.
    const QList<ModuloPrueba> renta{{1, 1000, 1100, 2, 3, 4, 2}, {99, 50, 60, 7, 8}, {10, 2000, 2100, 1, 1, 1, 1}};
    // An entry gives the concept, the initial and final amounts, then the initial and final units.
    // Concept 1 is also in the income list with other figures, so the two sides must be kept apart
    // by the renta mark of their units rows.
    const QList<ModuloPrueba> iva{{1, 300, 310, 2, 3}, {2, 400, 410, 1, 1}, {0, 0, 0, 0, 0},
                                  {3, 5, 6, 100, 120}, {4, 7, 8, 10, 11}, {21, 9, 10, 1, 2}};
    base->todo(1, 1, 40, renta, iva,
               {}, {{QStringLiteral("act_topesr"), 8000.0}, {QStringLiteral("act_ivacuoini"), 4.0},
                    {QStringLiteral("act_ivaminfin"), 25.0}, {QStringLiteral("act_exento"), QStringLiteral("S")}});
    base->inserta(QStringLiteral("zavoruzadi"), QStringLiteral("indice"),
                  {{QStringLiteral("emp"), 1}, {QStringLiteral("ejer"), QStringLiteral("2021")},
                   {QStringLiteral("ramcod"), 1}, {QStringLiteral("rameact"), 40}, {QStringLiteral("codcon"), 0},
                   {QStringLiteral("renta"), 1}, {QStringLiteral("inicial"), 5.0}, {QStringLiteral("final"), 6.0}});

    ClsModulos m = base->actividadDe(1, 1);
    // It runs after DatosActividad, which has already set CodModulo; without that code there is no
    // module table to look up.
    m.CargarDatosRenta(false, true);

    EXPECT_TRUE(m.ModExenIva);
    EXPECT_TRUE(m.Fabricacion);
    EXPECT_DOUBLE_EQ(m.TopeSinRecargo, 8000);
    EXPECT_DOUBLE_EQ(m.TrimIvaIni, 4);
    EXPECT_DOUBLE_EQ(m.TrimIvaFin, 25);
    // The N pair takes the amounts of concept 1 and the F pair those of concept 10, which sits at
    // position 3: the concept decides, not the position.
    EXPECT_DOUBLE_EQ(m.ValAsainiN, 1000);
    EXPECT_DOUBLE_EQ(m.ValAsaFinN, 1100);
    EXPECT_DOUBLE_EQ(m.ValAsainiF, 2000);
    EXPECT_DOUBLE_EQ(m.ValAsaFinF, 2100);

    const ModuloRenta &r1 = m.DatosModuloRenta[1];
    EXPECT_EQ(r1.Codigo, 1);
    EXPECT_EQ(r1.Descripcion, QStringLiteral("CONCEPTO 1"));
    EXPECT_EQ(r1.Unidad, QStringLiteral("UNIDAD 1"));
    EXPECT_EQ(r1.DesModulo, QStringLiteral("RENTA 1"));
    EXPECT_DOUBLE_EQ(r1.UnidadesIni, 2);
    EXPECT_DOUBLE_EQ(r1.UnidadesFin, 3);
    // The maximum and the initial value come from the activity's units row, while the amounts and
    // DesModulo come from the module table.
    EXPECT_DOUBLE_EQ(r1.Maximo, 4);
    EXPECT_DOUBLE_EQ(r1.ValorIni, 2);
    const ModuloRenta &r2 = m.DatosModuloRenta[2];
    EXPECT_EQ(r2.Codigo, 0);
    EXPECT_DOUBLE_EQ(r2.ImporteIni, 50);
    EXPECT_DOUBLE_EQ(r2.UnidadesIni, 5);   // the units of concept 0
    EXPECT_EQ(m.DatosModuloRenta[4].Codigo, 0);

    // The VAT side has its own text for concept 1: PERSONAL, where the income side above shows
    // CONCEPTO 1.
    EXPECT_EQ(m.DatosModulo[1].Descripcion, QStringLiteral("PERSONAL"));
    EXPECT_EQ(m.DatosModulo[2].Codigo, 2);
    EXPECT_DOUBLE_EQ(m.DatosModulo[2].ImporteFin, 410);
    EXPECT_EQ(m.DatosModulo[3].Codigo, 0);
    EXPECT_DOUBLE_EQ(m.DatosModulo[3].ImporteIni, 0);
    // Positions count from 1 and the list from 0, hence n - 1. The empty position 3 does not stop
    // the load of those behind it.
    for (int n = 4; n <= 6; ++n)
        EXPECT_EQ(m.DatosModulo[n].Codigo, iva.at(n - 1).concepto) << n;
    EXPECT_DOUBLE_EQ(m.DatosModulo[4].UnidadesFin, 120);
    EXPECT_EQ(m.DatosModulo[7].Codigo, 0);
    // Position 7 is the last one and access is checked, so 8 throws instead of reading beyond the
    // modules.
    EXPECT_THROW(m.DatosModulo[8], std::out_of_range);

    // Seven positions of income-tax yield, each product rounded.
    EXPECT_DOUBLE_EQ(m.TotActRen, 2 * 1000 + 5 * 50 + 2000);
    // 3,300 + 360 + 2,100 = 5,760. The middle term pairs the final amount of concept 99 with the 6
    // units found under concept 0.
    EXPECT_DOUBLE_EQ(m.TotActRenF, 3 * 1100 + 6 * 60 + 2100);
}

// An income module without its units row for the activity, or no module table of
// the year, is told apart from units that are there (a VAT module's do not count).
TEST_P(ActividadModulosBd, UnidadesDeRentaQueFaltan)
{
    base->empresa(1, QStringLiteral("12345678Z"));
    const QList<ModuloPrueba> renta{{1, 1000, 1100, 2, 3}, {2, 50, 60, 7, 8}};
    const QList<ModuloPrueba> iva{{1, 300, 310, 2, 3}};
    // Activity 1: every unit there; 2: the second income module's missing; 3: only the
    // VAT units missing; 4: its module has no table in the year.
    base->todo(1, 1, 40, renta, iva);
    base->actividad(1, 2, 40);
    base->unidades(1, 2, 40, {renta.at(0)}, iva);
    base->actividad(1, 3, 40);
    base->unidades(1, 3, 40, renta, {});
    base->actividad(1, 4, 41);
    // The units are complete, but base->modulos was never called for 41; the missing table alone
    // must raise the flag.
    base->unidades(1, 4, 41, renta, iva);
    const struct {
        int actividad;
        bool faltan;
    } casos[] = {{1, false}, {2, true}, {3, false}, {4, true}};
    for (const auto &c : casos) {
        ClsModulos m = base->actividadDe(1, c.actividad);
        m.CargarDatosRenta(false, true);
        EXPECT_EQ(m.FaltanUnidadesRenta, c.faltan) << c.actividad;
    }
}

TEST_P(ActividadModulosBd, TitularConDiscapacidad)
{
    // A person's company: the holder changes decide; an entity never has them.
    base->empresa(1, QStringLiteral("12345678Z"));
    // The two companies differ in the first letter of the NIF, which is what ComunidadBienes looks
    // at.
    base->empresa(2, QStringLiteral("E12345674"));
    for (int emp : {1, 2}) {
        base->todo(emp, 1, 40 + emp, {{5, 100, 100, 1, 1}}, {});
        // Both companies get the same marked row, so a different result can't come from the data
        // of the change. The S in iniciales makes it count as the initial situation.
        base->inserta(QStringLiteral("zavoruzadi"), QStringLiteral("variaciones"),
                      {{QStringLiteral("emp"), emp}, {QStringLiteral("ramcod"), 1}, {QStringLiteral("rameact"), 40 + emp},
                       {QStringLiteral("ejer"), 2021}, {QStringLiteral("tdtitu"), QStringLiteral("X")},
                       {QStringLiteral("iniciales"), QStringLiteral("S")}, {QStringLiteral("fechaini"), QDate(2021, 1, 1)}});
    }
    // The latest change of the year has no mark: not at year end.
    base->inserta(QStringLiteral("zavoruzadi"), QStringLiteral("variaciones"),
                  {{QStringLiteral("emp"), 1}, {QStringLiteral("ramcod"), 1}, {QStringLiteral("rameact"), 41},
                   {QStringLiteral("ejer"), 2021}, {QStringLiteral("tdtitu"), QVariant()},
                   {QStringLiteral("iniciales"), QStringLiteral("N")}, {QStringLiteral("fechaini"), QDate(2021, 6, 1)}});
    ClsModulos p = base->actividadDe(1, 1);
    p.CargarDatosRenta(false, true);
    EXPECT_TRUE(p.TitularMinusvalido);
    EXPECT_FALSE(p.TitularMinusvalidoFin);
    // base->unidades writes valfin as 0, so the year-end units do not count as entered by hand.
    EXPECT_FALSE(p.ValManu);

    // With year-end units entered by hand (valfin), the year-end mark is the one of the
    // later changes ('P'), whatever the latest change says.
    base->empresa(3, QStringLiteral("23456789D"));
    // The units are left out here because base->unidades fixes valfin at 0, and this case needs a
    // row with 1.
    base->modulos(43, {{5, 100, 100}}, {});
    base->actividad(3, 1, 43);
    base->inserta(QStringLiteral("zavoruzadi"), QStringLiteral("indice"),
                  {{QStringLiteral("emp"), 3}, {QStringLiteral("ejer"), QStringLiteral("2021")},
                   {QStringLiteral("ramcod"), 1}, {QStringLiteral("rameact"), 43}, {QStringLiteral("codcon"), 5},
                   {QStringLiteral("renta"), 1}, {QStringLiteral("inicial"), 1.0}, {QStringLiteral("final"), 1.0},
                   {QStringLiteral("valfin"), 1.0}});
    // The marked P row is from March and an N row follows in September. If the latest change
    // decided, as it does for company 1, the year-end mark would not come from the March row.
    for (const auto &[iniciales, titu, fecha] :
         {std::tuple{"P", "X", QDate(2021, 3, 1)}, std::tuple{"N", "", QDate(2021, 9, 1)}})
        base->inserta(QStringLiteral("zavoruzadi"), QStringLiteral("variaciones"),
                      {{QStringLiteral("emp"), 3}, {QStringLiteral("ramcod"), 1}, {QStringLiteral("rameact"), 43},
                       {QStringLiteral("ejer"), 2021}, {QStringLiteral("tdtitu"), QString::fromLatin1(titu)},
                       {QStringLiteral("iniciales"), QString::fromLatin1(iniciales)}, {QStringLiteral("fechaini"), fecha}});
    ClsModulos v = base->actividadDe(3, 1);
    v.CargarDatosRenta(false, true);
    EXPECT_TRUE(v.ValManu);
    // This company has no row with S in iniciales, so nothing marks the start of the year.
    EXPECT_FALSE(v.TitularMinusvalido);
    EXPECT_TRUE(v.TitularMinusvalidoFin);

    ClsModulos e = base->actividadDe(2, 1);
    e.CargarDatosRenta(false, true);
    // Company 2 has the marked S row as well, and both flags still stay false.
    EXPECT_FALSE(e.TitularMinusvalido);
    EXPECT_FALSE(e.TitularMinusvalidoFin);
}

TEST_P(ActividadModulosBd, SinFilasTodoQuedaACero)
{
    ClsModulos m = base->actividadDe(9, 9);
    m.CargarDatosRenta(false, false);
    // Having no module table counts as missing units, as for a module without its table in the
    // year.
    EXPECT_TRUE(m.FaltanUnidadesRenta);
    EXPECT_EQ(m.CodModulo, 0);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRen, 0);
    EXPECT_DOUBLE_EQ(m.RdtoNetoRenF, 0);
    EXPECT_DOUBLE_EQ(m.PagFrac1T, 0);
    // A second engine, so that the zeros on the VAT side are its own and not left from the income
    // calculation.
    ClsModulos v = base->actividadDe(9, 9);
    v.CargarDatosIva();
    EXPECT_DOUBLE_EQ(v.TotActIva, 0);
    EXPECT_DOUBLE_EQ(v.PagIva4T, 0);
}

// Runs every TEST_P of the suite once for each engine in motores(), which arrives in the fixture
// as its parameter.
INSTANTIATE_TEST_SUITE_P(Motores, ActividadModulosBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
