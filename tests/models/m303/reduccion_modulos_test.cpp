// The reduction field of the simplified-regime lines of the 303 (one per quarter)
// and of the 390 activity, by edition, for module activities of the Kex program
// whose figures are worked out by hand below; on both engines.
//
// Module 3 (general reduction 20 %): 2 units × 1,500 at the start of the year
// (quota 3,000), 2.5 × 1,520 at its end (3,800); the year's general reduction is
// 20 % of 3,800 = 760, the 2021 quarterly one 20 % of 3,000 = 600.
// Module 12 is in neither list: no general reduction.

#include "models/m303/entorno_fichero303.h"
#include "models/m303/genera303.h"
#include "models/m390/cls390.h"
#include "models/m390/genera390.h"
#include "modules/clsmodulos.h"

namespace {

class ReduccionModulos : public EntornoFichero303 {
protected:
    void SetUp() override
    {
        EntornoFichero303::SetUp();
        empieza(QStringLiteral("O"));
        for (int c : {1, 2})
            hermano(QStringLiteral("comun"), QStringLiteral("conceptos"),
                    {{QStringLiteral("con_cod"), c}, {QStringLiteral("con_des"), QStringLiteral("CONCEPTO %1").arg(c)},
                     {QStringLiteral("con_uni"), QStringLiteral("UNIDAD %1").arg(c)}});
    }

    // Company emp with its module activity 1 of the year on module `modulo`.
    void actividad(int emp, int ano, int modulo, const QVariantMap &campos)
    {
        const QString nif = QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'));
        if (ano == 2020) {
            empresa(emp, nif);
            direccion(nif, QStringLiteral("EMPRESA %1").arg(emp));
        }
        int d[4];
        ClsModulos(ConexionesModulos::programa(), Edition(ano)).DiasTrimestre(d[0], d[1], d[2], d[3]);
        QVariantMap f{{QStringLiteral("ram_emp"), emp}, {QStringLiteral("ejer"), ano}, {QStringLiteral("ram_cod"), 1},
                      {QStringLiteral("ram_eact"), modulo}, {QStringLiteral("ram_nom"), QStringLiteral("TIENDA")},
                      {QStringLiteral("ram_ini"), QDate(2015, 1, 1)}, {QStringLiteral("ram_rgd"), 3},
                      {QStringLiteral("ram_tip"), 3}, {QStringLiteral("ram_rgi"), 2}, {QStringLiteral("ram_303"), QStringLiteral("S")},
                      {QStringLiteral("ram_iae"), QStringLiteral("6731")}, {QStringLiteral("ram_mun"), 1},
                      {QStringLiteral("ram_temp"), QStringLiteral("N")}, {QStringLiteral("ram_bong"), QStringLiteral("N")},
                      {QStringLiteral("ram_boni"), QStringLiteral("N")}, {QStringLiteral("ram_d1tactual"), d[0]},
                      {QStringLiteral("ram_d2tactual"), d[1]}, {QStringLiteral("ram_d3tactual"), d[2]},
                      {QStringLiteral("ram_d4tactual"), d[3]}};
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            f[it.key()] = it.value();
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"), f);
        if (!modulos_.contains({ano, modulo})) {
            modulos_.insert({ano, modulo});
            hermano(QStringLiteral("comun"), QStringLiteral("datmod"),
                    {{QStringLiteral("ejer"), ano}, {QStringLiteral("act_cod"), modulo}, {QStringLiteral("act_topesr"), 1000000.0},
                     {QStringLiteral("act_ivacuoini"), 6.0}, {QStringLiteral("act_ivaminfin"), 30.0},
                     {QStringLiteral("act_exento"), QStringLiteral("N")}, {QStringLiteral("act_m1iva"), 1},
                     {QStringLiteral("act_m1ivaini"), 1500.0}, {QStringLiteral("act_m1ivafin"), 1520.0}});
        }
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("indice"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), QString::number(ano)}, {QStringLiteral("ramcod"), 1},
                 {QStringLiteral("rameact"), modulo}, {QStringLiteral("codcon"), 1}, {QStringLiteral("renta"), 0},
                 {QStringLiteral("inicial"), 2.0}, {QStringLiteral("final"), 2.5}, {QStringLiteral("trasp"), 0.0},
                 {QStringLiteral("vmax"), 0.0}, {QStringLiteral("valini"), 0.0}, {QStringLiteral("valfin"), 0.0}});
    }

    QSet<QPair<int, int>> modulos_;
};

TEST_P(ReduccionModulos, ReduccionDeLaLineaDel303YDelAnualSegunLaEdicion)
{
    struct Caso {
        const char *que;
        int ano;
        int modulo;
        QVariantMap campos;
        double reduc[4];   // the 303 line of quarters 1 to 4
        double lo12;       // the 390 activity
        double redGenIvaI; // the engine's quarterly general reduction
    };
    const QVariantMap lorca{{QStringLiteral("ram_lorca12"), QStringLiteral("2")}, {QStringLiteral("lor12ivai"), 1000.0},
                            {QStringLiteral("lor12ivaf"), 100.0}};
    // Seasonal: 150 days the year before (1.25), 40 + 40 + 40 + 30 this year; Lorca 100
    // entered for the start of the year (under 20 % of 1.25 × 3,000 = 3,750).
    const QVariantMap temporada{{QStringLiteral("ram_temp"), QStringLiteral("S")}, {QStringLiteral("ram_dant"), 150},
                                {QStringLiteral("ram_d1t"), 40}, {QStringLiteral("ram_d2t"), 40},
                                {QStringLiteral("ram_d3t"), 40}, {QStringLiteral("ram_d4t"), 30},
                                {QStringLiteral("ram_lorca12"), QStringLiteral("2")}, {QStringLiteral("lor12ivai"), 100.0},
                                {QStringLiteral("lor12ivaf"), 0.0}};
    const QList<Caso> casos{
        // The year's 760 only on the fourth quarter and on the 390.
        {"2020 reduccion general", 2020, 3, {}, {0, 0, 0, 760}, 760, 0},
        {"2021 reduccion general", 2021, 3, {}, {600, 0, 0, 0}, 0, 600},
        // Lorca "2": 1,000 lowered to 20 % of 3,000 = 600 in the quarters; 100 at year end
        // (under 20 % of 3,800); no general reduction: the same in both editions.
        {"2020 lorca sin reduccion general", 2020, 12, lorca, {600, 600, 600, 100}, 100, 0},
        {"2021 lorca sin reduccion general", 2021, 12, lorca, {600, 600, 600, 100}, 100, 0},
        // 100 / 1.25 = 80 in each quarter; year end 760 + 0.
        {"2020 temporada", 2020, 3, temporada, {80, 80, 80, 760}, 760, 0},
        // 2021: the first quarter adds 20 % of 3,750 = 750 over 1.25 = 600.
        {"2021 temporada", 2021, 3, temporada, {100 + 600, 80, 80, 0}, 0, 750},
    };
    int emp = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Edition::establece(Edition(c.ano));
        ++emp;
        actividad(emp, 2020, c.modulo, c.ano == 2020 ? c.campos : QVariantMap{});
        actividad(emp, 2021, c.modulo, c.ano == 2021 ? c.campos : QVariantMap{});
        for (int q = 1; q <= 4; ++q) {
            Cls303 r;
            r.Emp = emp;
            r.Per = q;
            r.Mensu = QStringLiteral("T");
            Gen303::GeneraIvaAgricola(1, emp, r);
            EXPECT_NEAR(r.Reduc, c.reduc[q - 1], 1e-9) << "trimestre " << q;
        }
        ClsModulos m;
        m.Emp = emp;
        m.CodAct = 1;
        m.DatosActividad();
        m.CargarDatosIva();
        EXPECT_NEAR(m.RedGenIvaI, c.redGenIvaI, 1e-9);
        Cls390 a;
        a.Emp = emp;
        Gen390::DatosModulosActividad(1, emp, a);
        EXPECT_NEAR(a.Lo12I + a.Lo12P, c.lo12, 1e-9);
    }
    Edition::establece(Edition(2021));
}

INSTANTIATE_TEST_SUITE_P(Motores, ReduccionModulos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
