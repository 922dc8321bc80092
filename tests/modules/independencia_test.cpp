// Engines are values: two computed one after the other share nothing. And the
// sample database's module activities come out as an independent sum says.

#include "data/qvarcom.h"
#include "data/recordset.h"
#include "modules/base_modulos.h"
#include "modules/clsmodulos.h"
#include "modules/modcomkexren.h"
#include "bridge/muestra.h"
#include "support/guion.h"

#include <gtest/gtest.h>

namespace {

// Every figure a caller reads, in one list.
QList<double> figuras(const ClsModulos &m)
{
    // Positions matter, since the lists are compared element by element. A figure left out here is
    // not checked for leaks between engines, so a new accumulator has to be added to the list.
    QList<double> f{m.TotActIva, m.TotActIvaF, m.TotActIvaTrim, m.RedGenIvaI, m.RedGenIvaF, m.PagIva1T, m.PagIva2T,
                    m.PagIva3T, m.PagIva4T, m.PagIva4Tini, m.TotComis, m.TotComisBase, m.Comis1T, m.Comis2T,
                    m.CuoIvaSop, m.TotInv, m.DifJust, m.TopeIva, m.TotIvaDif, m.Tot2, m.RdtoIva,
                    m.TotActRen, m.TotActRenF, m.MinEmpleoini, m.MinEmpleoFin, m.Person_Ini, m.Person_Max,
                    m.AsaliniN, m.AsalFinN, m.RdtoNetoRen, m.RdtoNetoRenPrevio, m.RdtoNetoRenF, m.PagFracPor,
                    m.PagFrac1T, m.PagFrac2T, m.PagFrac3T, m.PagFrac4T, m.ValAsainiN, m.TrimIvaIni, m.TrimIvaFin};
    // Slots run from 1 to 7. The VAT table gives its start units and year-end amount and the
    // income table the opposite pair, so both ends of the year are sampled. Unfilled slots count
    // too: a code left over from another engine would show there.
    for (int n = 1; n <= 7; ++n)
        f << m.DatosModulo[n].Codigo << m.DatosModulo[n].UnidadesIni << m.DatosModulo[n].ImporteFin
          << m.DatosModuloRenta[n].Codigo << m.DatosModuloRenta[n].UnidadesFin << m.DatosModuloRenta[n].ImporteIni;
    return f;
}

using Independencia = PruebaModulos;

TEST_P(Independencia, DosMotoresSeguidosNoCompartenAcumulados)
{
    // A: three VAT modules, staff, a journal with a commission and input VAT.
    base->empresa(1, QStringLiteral("12345678Z"));
    // The first list holds income modules, the second VAT modules as code, start amount, end
    // amount, start units, end units. At the start of the year the VAT side is 2 × 1,500 + 900 +
    // 80 × 20 = 5,500.
    base->todo(1, 1, 3, {{1, 2000, 2100, 3, 3, 3, 3}, {2, 9000, 9000, 1, 1}},
               {{1, 1500, 1520, 2, 2.5}, {2, 900, 950, 1, 1}, {3, 20, 21, 80, 90}});
    // The 21 of VAT is what TotComis must show for A; the base of 100 goes to a separate total.
    base->linea(1, 1, QDate(2021, 5, 10), QStringLiteral("47700021"), QStringLiteral("75400000"),
                {{QStringLiteral("dia_haber"), 21.0}, {QStringLiteral("dia_basei"), 100.0}});
    base->linea(1, 1, QDate(2021, 2, 1), QStringLiteral("47200021"), QStringLiteral("60000000"),
                {{QStringLiteral("dia_debe"), 400.0}});
    // B: one module, another company, no journal.
    base->empresa(2, QStringLiteral("87654321X"));
    // The only VAT module has code 2 but is expected outside slot 2, because slots follow the
    // order of loading and not the code. With no module 1 there is no staff, so the staff figures
    // must be 0.
    base->todo(2, 1, 12, {{2, 7000, 7000, 1, 1}}, {{2, 1000, 1000, 1, 1}});

    // Each call builds a new engine and runs income and then VAT on that same object, so both sets
    // of totals are filled before it is returned.
    const auto calcula = [&](int emp) {
        ClsModulos m = base->actividadDe(emp, 1);
        m.CargarDatosRenta(false, false);
        m.CargarDatosIva();
        return m;
    };
    // This reference has to be taken before A is calculated. Taken later, anything A left behind
    // would be in both lists and they would still match.
    const QList<double> soloB = figuras(calcula(2));

    // A stays alive while B is calculated, so the snapshot on the next line can reveal a change in
    // either direction.
    const ClsModulos a = calcula(1);
    const QList<double> antesA = figuras(a);
    const ClsModulos b = calcula(2);
    EXPECT_EQ(figuras(b), soloB);
    // A's tables still hold A's modules after B was loaded.
    EXPECT_EQ(figuras(a), antesA);
    EXPECT_EQ(a.DatosModulo[3].Codigo, 3);
    EXPECT_EQ(b.DatosModulo[3].Codigo, 0);
    EXPECT_EQ(b.DatosModulo[2].Codigo, 0);
    // A has a commission, input VAT and staff, so a zero in B shows that none of them was carried
    // over.
    EXPECT_DOUBLE_EQ(a.TotComis, 21);
    EXPECT_DOUBLE_EQ(b.TotComis, 0);
    EXPECT_DOUBLE_EQ(b.CuoIvaSop, 0);
    EXPECT_DOUBLE_EQ(b.Person_Ini, 0);
    EXPECT_DOUBLE_EQ(b.MinEmpleoini, 0);
}

TEST_P(Independencia, DosCalculosAgrariosGuardanCadaUnoSuRendimiento)
{
    base->empresa(50, QStringLiteral("12345678Z"));
    base->empresa(60, QStringLiteral("23456789D"));
    for (int emp : {50, 60}) {
        base->actividad(emp, 1, 0, {{QStringLiteral("ram_tip"), 2}, {QStringLiteral("ram_cla"), 1}});
        const QString cat = EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp);
        base->diario(emp);
        base->inserta(cat, QStringLiteral("mayor"), {{QStringLiteral("may_cuenta"), QStringLiteral("10100001")},
                                                      {QStringLiteral("may_claagr"), QStringLiteral("E")}});
        // The coefficient is found by the account that the journal line also uses. Both companies
        // get the same one, so the missing journal line alone explains the zero for company 60.
        base->inserta(cat, QStringLiteral("coerenta"), {{QStringLiteral("ejer"), 2021},
                                                         {QStringLiteral("coe_cuenta"), QStringLiteral("10100001")},
                                                         {QStringLiteral("coe_pivaren"), 0.5}});
    }
    // Company 50: 40,000 × 0.5 = 20,000; 20 % → 16,000. Company 60: no income.
    base->linea(50, 1, QDate(2021, 6, 1), QStringLiteral("47700012"), QStringLiteral("10100001"),
                {{QStringLiteral("dia_basei"), 40000.0}});
    // Both engines exist before either calculates, and A's result is read again after B has
    // finished.
    ModComKEXRen a(50, base->conexiones(), Edition(2021));
    ModComKEXRen b(60, base->conexiones(), Edition(2021));
    EXPECT_DOUBLE_EQ(rendimientoAgrario(a, 1, 1, false, QStringLiteral("BeneImpA"), base->diario(50)), 16000);
    // The second engine stops at its empty work table: the first keeps its own result.
    EXPECT_DOUBLE_EQ(rendimientoAgrario(b, 1, 1, false, QStringLiteral("BeneImpA"), base->diario(60)), 0);
    EXPECT_DOUBLE_EQ(b.Acumulados.RdtoAgrario, 0);
    EXPECT_DOUBLE_EQ(a.Acumulados.RdtoAgrario, 16000);
}

INSTANTIATE_TEST_SUITE_P(Motores, Independencia, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

class MuestraModulos : public ::testing::TestWithParam<Motor> {};

// Every module activity of the sample, against the sums of its module table and units.
TEST_P(MuestraModulos, LasActividadesDeLaMuestraSeCalculan)
{
    BaseDatosPrueba db(GetParam());
    const QString servidor = db.conn(QStringLiteral("modelos"));
    OpcionesMuestra o;
    // The counts at the end depend on this size and year: the activities expected there belong to
    // companies 5, 10 and 12, so fewer companies would lose some.
    o.empresas = 12;
    o.anyo = 2021;
    Muestra::Construye(servidor, o);
    const QString z = ConCatalogo(servidor, QStringLiteral("zavoruzadi"));
    const QString comun = ConCatalogo(servidor, QStringLiteral("comun"));
    // The order matters: first the catalogue with activities and units, then the one with the
    // module table.
    const ConexionesModulos conn{z, comun};

    Recordset ramas;
    ModSQL::AbreRs(ramas, QStringLiteral("SELECT ram_emp, ram_cod, ram_eact, ram_tip FROM ramas WHERE ejer = 2021 "
                                         "AND ram_rgd = 3 ORDER BY ram_emp, ram_cod"),
                   0, z);
    // Without these counters an empty query would skip the loop and the test would pass having
    // compared nothing.
    int modulos = 0, agrarias = 0;
    for (; !ramas.Eof(); ramas.MoveNext()) {
        const int emp = int(ramas[QStringLiteral("ram_emp")].aNumero());
        const int cod = int(ramas[QStringLiteral("ram_cod")].aNumero());
        const int eact = int(ramas[QStringLiteral("ram_eact")].aNumero());
        if (int(ramas[QStringLiteral("ram_tip")].aNumero()) == 2) {
            // The one income entry at 0.13, no amortisation nor expenses: the quota, less 20 %.
            Recordset l;
            ModSQL::AbreRs(l, QStringLiteral("SELECT dia_basei FROM diario WHERE dia_asien = 901 AND dia_lin = 3"), 0,
                           ConCatalogo(servidor, EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp)));
            ASSERT_FALSE(l.Eof());
            const double cuota = QvaRCom::Redondea(l[QStringLiteral("dia_basei")].aNumero() * 0.13, 2);
            Guion g;
            // The answer has to be queued before the calculation runs, and only for a quota up to
            // and including 9447.91.
            if (cuota <= 9447.91)
                g.responde(ComunI::vbNo);
            ModComKEXRen m(emp, conn, Edition(2021));
            rendimientoAgrario(m, cod, -1, false, QStringLiteral("BeneImpMUESTRA"),
                               ConCatalogo(servidor, EsquemaHermanos::CatalogoDiario(QLatin1Char('O'), emp)));
            // The quota and its 20 % are each rounded to cents before subtracting. A base of
            // 40,000 would give 5,200 − 1,040 = 4,160.
            EXPECT_NEAR(m.Acumulados.RdtoAgrario, cuota - QvaRCom::Redondea(cuota * 0.2, 2), 1e-9) << emp;
            ++agrarias;
            continue;
        }
        double ivaFin = 0, rentaFin = 0;
        Recordset dm;
        ModSQL::AbreRs(dm, QStringLiteral("SELECT * FROM datmod WHERE ejer = 2021 AND act_cod = ?"), ModSQL::Parametros{eact}, comun);
        ASSERT_FALSE(dm.Eof()) << eact;
        // The same concept can have separate units for income (1) and VAT (0), so the flag is part
        // of the search. A concept with no row counts as 0 units.
        const auto unidades = [&](int concepto, int renta) {
            Recordset i;
            ModSQL::AbreRs(i, QStringLiteral("SELECT final FROM indice WHERE emp = ? AND ejer = '2021' AND ramcod = ? "
                                             "AND codcon = ? AND renta = ?"),
                           {emp, cod, concepto, renta}, z);
            return i.Eof() ? 0.0 : i[QStringLiteral("final")].aNumero();
        };
        for (int n = 1; n <= 7; ++n) {
            // A null or zero code marks an unused module position and is skipped.
            const int cr = int(QvaRCom::NuloACero(dm[QStringLiteral("act_m%1ren").arg(n)]).aNumero());
            // Income rounds each module before adding, while VAT below adds the raw product: 1.25
            // × 10.25 enters as 12.81 here and as 12.8125 there.
            if (cr != 0)
                rentaFin += QvaRCom::Redondea(unidades(cr, 1) * dm[QStringLiteral("act_m%1renfin").arg(n)].aNumero(), 2);
            // VAT has only six module columns, so the seventh pass must not ask for one.
            const int ci = n <= 6 ? int(QvaRCom::NuloACero(dm[QStringLiteral("act_m%1iva").arg(n)]).aNumero()) : 0;
            if (ci != 0)
                ivaFin += unidades(ci, 0) * dm[QStringLiteral("act_m%1ivafin").arg(n)].aNumero();
        }
        ClsModulos m(conn, Edition(2021));
        // Company and activity must be set before DatosActividad, which takes no arguments, and
        // the loads come after it.
        m.Emp = emp;
        m.CodAct = cod;
        m.DatosActividad();
        m.CargarDatosRenta(false, false);
        EXPECT_NEAR(m.TotActRenF, rentaFin, 1e-6) << emp << "/" << cod;
        // Missing units would make both sums 0 and the comparison above would still hold; this
        // rules that out.
        EXPECT_GT(m.TotActRenF, 0);
        // Active all year: whole quarters.
        EXPECT_EQ(QList<double>({m.CoefDias1T, m.CoefDias2T, m.CoefDias3T}), QList<double>({1, 1, 1}));
        // A new engine shows that the VAT total does not need the income load to have run first.
        ClsModulos v(conn, Edition(2021));
        v.Emp = emp;
        v.CodAct = cod;
        v.DatosActividad();
        v.CargarDatosIva();
        EXPECT_NEAR(v.TotActIvaF, ivaFin, 1e-6) << emp << "/" << cod;
        EXPECT_GT(v.TotActIvaF, 0);
        ++modulos;
    }
    EXPECT_EQ(modulos, 2);    // companies 5 and 12 (its second activity)
    EXPECT_EQ(agrarias, 1);   // company 10
}

INSTANTIATE_TEST_SUITE_P(Motores, MuestraModulos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
