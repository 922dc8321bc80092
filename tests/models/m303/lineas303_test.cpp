// The activity lines of a 303 return (agricultural and simplified regime), the
// sum of their annual quotas into box 48, and the year's volume of operations
// of a company exempt from the annual summary, on both engines. The amounts are
// worked out by hand in the comments.

#include "models/m303/editor_prueba.h"
#include "models/m303/entorno303.h"

namespace {

using C = Cls303;

class Lineas303 : public Entorno303 {
protected:
    void SetUp() override
    {
        Entorno303::SetUp();
        empieza(QStringLiteral("O"));
    }
    static C devolucion(int per, const QString &mensu = QStringLiteral("T"), int emp = 40)
    {
        C r;
        r.Emp = emp;
        r.Cif = QStringLiteral("B00000040");
        r.Per = per;
        r.Mensu = mensu;
        return r;
    }
    // An agricultural line saved with its accrued quota and the quotas borne.
    static void agricola(C &r, int lin, const QString &cod, double porcentaje, double devengada, double soportada = 0)
    {
        r.NumActAgri = lin;
        r.CodAgr = cod;
        r.PorIngAgr = porcentaje;
        r.CuoDevAgr = devengada;
        r.CuoSopAgr = soportada;
        r.GrabarActAgricola(false);
    }
    // A simplified-regime line of modules 1 to 6 summing `modulos`, module 7 apart.
    static void simplificada(C &r, int lin, double modulos, double imp7 = 0)
    {
        r.NumRegSimpl = lin;
        r.Epi = QStringLiteral("653.2");
        r.Imp1 = modulos / 2;
        r.Imp6 = modulos / 2;
        r.Imp7 = imp7;
    }
};

// First quarter: 2 % of 1,234.56 is 24.6912, 24.69; fourth: 1,000.50 - 250.25.
TEST_P(Lineas303, LineaAgricolaDelPrimerYDelCuartoTrimestre)
{
    C r = devolucion(1);
    r.C48 = 5;
    r.C49 = 6;
    r.IngCtaAgr = 99;
    r.CuoAnualAgr = 99;
    agricola(r, 1, QStringLiteral("01"), 2, 1234.56);
    EXPECT_EQ(r.IngCtaAgr, 24.69);
    EXPECT_EQ(r.CuoAnualAgr, 0);
    EXPECT_EQ(r.C48, 0);
    EXPECT_EQ(r.C49, 0);
    C l = devolucion(1);
    l.NumActAgri = 1;
    l.CargarDatosActAgricola();
    EXPECT_EQ(l.CodAgr, QStringLiteral("01"));
    EXPECT_EQ(l.IngCtaAgr, 24.69);
    EXPECT_EQ(l.CuoDevAgr, 1234.56);

    C q = devolucion(4);
    agricola(q, 1, QStringLiteral("02"), 2, 1000.50, 250.25);
    EXPECT_EQ(q.IngCtaAgr, 0);
    EXPECT_DOUBLE_EQ(q.CuoAnualAgr, 750.25);
    EXPECT_DOUBLE_EQ(q.C48, 750.25);
    agricola(q, 2, QStringLiteral("03"), 2, 100, 300);   // a negative difference stays negative
    EXPECT_EQ(q.CuoAnualAgr, -200);
    EXPECT_DOUBLE_EQ(q.C48, 550.25);

    // April is no fourth quarter: 2 % of 1,000 on account, no annual quota.
    C abril = devolucion(4, QStringLiteral("M"));
    agricola(abril, 1, QStringLiteral("04"), 2, 1000, 250);
    EXPECT_EQ(abril.IngCtaAgr, 20);
    EXPECT_EQ(abril.CuoAnualAgr, 0);
}

// Box 48 in the fourth quarter: the annual quotas of the lines of both kinds,
// 120.40 + 300.00; in another quarter, and in any month, boxes 48 and 49 are 0.
TEST_P(Lineas303, CuotasDerivadasDelCuartoTrimestre)
{
    // A line of month 4 with an annual quota (as stored of old) belongs to no quarter.
    inserta(QStringLiteral("act303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("emp"), 41}, {QStringLiteral("per"), 4},
                                       {QStringLiteral("mensu"), QStringLiteral("M")}, {QStringLiteral("tipact"), QStringLiteral("B")},
                                       {QStringLiteral("lin"), 9}, {QStringLiteral("CuoRs"), 999}});
    for (const auto &[per, mensu, c48] : {std::tuple{4, "T", 420.40}, {2, "T", 0.0}, {4, "M", 0.0}, {12, "M", 0.0}}) {
        C r = devolucion(per, QString::fromLatin1(mensu), 41);
        r.C49 = 3;
        agricola(r, 1, QStringLiteral("01"), 0, 120.40);
        simplificada(r, 1, 300);   // fourth quarter: result 300, minimum 0
        r.GrabarRegSimplificado(false);
        EXPECT_NEAR(r.C48, c48, 1e-9) << per << mensu;
        EXPECT_EQ(r.C49, c48 == 0 ? 0 : 3) << per << mensu;
    }
}

TEST_P(Lineas303, NumeracionTotalesYBorradoDeLineasAgricolas)
{
    C r = devolucion(1);
    EXPECT_EQ(r.UltActAgricola(), 0);
    EXPECT_EQ(r.PrimerActAgricola(), 0);
    EXPECT_EQ(r.SigActAgricola(), 0);
    EXPECT_EQ(r.AntActAgricola(), 0);
    EXPECT_EQ(r.TotalActAgricolas(), 0);
    r.TotalesActAgricolas();
    EXPECT_EQ(r.CuantasActAgri, 0);
    EXPECT_EQ(r.TotIngCtaAgr, 0);

    agricola(r, 1, QStringLiteral("01"), 2, 100);         // 2.00
    agricola(r, 2, QStringLiteral("O'01"), 2, 200);       // 4.00, a quote in the code
    agricola(r, 3, QStringLiteral("03"), 2, 300);         // 6.00
    agricola(r, 3, QStringLiteral("03"), 2, 350);         // the same number: updated, 7.00
    EXPECT_EQ(r.TotalActAgricolas(), 3);
    r.TotalesActAgricolas();
    EXPECT_EQ(r.CuantasActAgri, 3);
    EXPECT_DOUBLE_EQ(r.TotIngCtaAgr, 13);
    EXPECT_EQ(r.TotCuoAnuAgr, 0);
    r.NumActAgri = 2;
    C l = r;
    l.CargarDatosActAgricola();
    EXPECT_EQ(l.CodAgr, QStringLiteral("O'01"));
    r.BorrarActAgricola();
    r.NumActAgri = 1;
    EXPECT_EQ(r.SigActAgricola(), 3);
    EXPECT_EQ(r.AntActAgricola(), 0);
    EXPECT_EQ(r.TotalActAgricolas(), 2);
    r.NumActAgri = 3;
    EXPECT_EQ(r.SigActAgricola(), 0);
    EXPECT_EQ(r.AntActAgricola(), 1);
    EXPECT_EQ(r.UltActAgricola(), 3);
    EXPECT_EQ(r.PrimerActAgricola(), 1);

    // An empty code writes nothing, yet the line is derived.
    agricola(r, 4, QString(), 2, 500);
    EXPECT_EQ(r.IngCtaAgr, 10);
    EXPECT_EQ(r.TotalActAgricolas(), 2);

    // A line stored under another tax id is counted and numbered, but loads empty.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE act303 SET cif = 'B99999999' WHERE lin = 3"), modelos());
    EXPECT_EQ(r.TotalActAgricolas(), 2);
    r.NumActAgri = 3;
    r.CodAgr = QStringLiteral("x");
    r.CargarDatosActAgricola();
    EXPECT_EQ(r.CodAgr, QString());
    EXPECT_EQ(r.CuoDevAgr, 0);
}

// A quarter and the month of the same number are two returns, each with its own lines.
TEST_P(Lineas303, LasLineasDelTrimestreNoSonLasDelMes)
{
    C t = devolucion(1, QStringLiteral("T"));
    C m = devolucion(1, QStringLiteral("M"));
    agricola(t, 1, QStringLiteral("01"), 2, 100);
    agricola(m, 1, QStringLiteral("02"), 2, 500);
    simplificada(t, 1, 1000);
    t.PorIngCta = 4;
    t.GrabarRegSimplificado(false);
    EXPECT_EQ(t.TotalActAgricolas(), 1);
    EXPECT_EQ(m.TotalActAgricolas(), 1);
    EXPECT_EQ(m.TotalRegSimplificado(), 0);
    t.TotalesActAgricolas();
    m.TotalesActAgricolas();
    EXPECT_EQ(t.TotIngCtaAgr, 2);
    EXPECT_EQ(m.TotIngCtaAgr, 10);
    m.NumActAgri = 1;
    m.CargarDatosActAgricola();
    EXPECT_EQ(m.CodAgr, QStringLiteral("02"));
    t.NumActAgri = 1;
    t.BorrarActAgricola();
    EXPECT_EQ(t.TotalActAgricolas(), 0);
    EXPECT_EQ(m.TotalActAgricolas(), 1);
    EXPECT_EQ(filas(QStringLiteral("act303")), 2);
}

TEST_P(Lineas303, CalculoDeLasLineasDelRegimenSimplificado)
{
    const struct Caso {
        const char *nombre;
        int per;
        const char *mensu;
        double modulos, imp7, reduc, porIngCta, indActTmp;
        bool temporada;
        int diasAnt, diasTri;
        double cuoSopOp, sopIndTmp, porCuoMin, devCuoSopOp;
        double ingCta, resul, cuoMin, cuoRs;
    } casos[] = {
        // (1,000 - 0) × 4 % = 40; × 91 / 91 (the second quarter's days) = 40; + 10.
        {"segundo trimestre", 2, "T", 1000, 10, 0, 4, 0, false, 0, 91, 0, 0, 0, 0, 50, 0, 0, 0},
        // 40 × 45 / 90 (first quarter of 2021) = 20.
        {"parte del primer trimestre", 1, "T", 1000, 0, 0, 4, 0, false, 0, 45, 0, 0, 0, 0, 20, 0, 0, 0},
        // No day worked: module 7 alone.
        {"sin días", 3, "T", 1000, 7.5, 0, 4, 0, false, 0, 0, 0, 0, 0, 0, 7.5, 0, 0, 0},
        // Seasonal, no days of last year: not prorated; index 2: (1,000 - 100) × 4 % × 2 = 72.
        {"temporada sin días previos", 2, "T", 1000, 0, 100, 4, 2, true, 0, 30, 0, 0, 0, 0, 72, 0, 0, 0},
        // Seasonal: 40 × 30 / 200 = 6.
        {"temporada", 2, "T", 1000, 0, 0, 4, 0, true, 200, 30, 0, 0, 0, 0, 6, 0, 0, 0},
        // February is a month of 28 days: 40 × 14 / 28 = 20 (never the second quarter's 91).
        {"febrero", 2, "M", 1000, 0, 0, 4, 0, false, 0, 14, 0, 0, 0, 0, 20, 0, 0, 0},
        // April is not the fourth quarter: a payment on account, 40 × 15 / 30 = 20.
        {"abril", 4, "M", 1000, 0, 0, 4, 0, false, 0, 15, 0, 0, 0, 0, 20, 0, 0, 0},
        // Fourth quarter: (1,000 - 100 - 300) = 600; minimum (1,000 - 100) × 20 % = 180.
        {"cuarto trimestre", 4, "T", 900, 100, 100, 4, 0, false, 0, 92, 300, 0, 20, 0, 0, 600, 180, 600},
        // (1,000 - 100 - 900) = 0: the minimum quota.
        {"cuarto trimestre con cuota mínima", 4, "T", 900, 100, 100, 4, 0, false, 0, 92, 900, 0, 20, 0, 0, 0, 180, 180},
        // Index 0.5: 600 × 0.5 = 300; minimum 25 + 0.5 × 180 = 115.
        {"cuarto trimestre de temporada", 4, "T", 900, 100, 100, 4, 0, true, 0, 0, 300, 0.5, 20, 25, 0, 300, 115, 300},
        // Equal amounts: the minimum quota (the result must be greater).
        {"resultado igual al mínimo", 4, "T", 1000, 0, 0, 0, 0, false, 0, 0, 800, 0, 20, 0, 0, 200, 200, 200},
    };
    int emp = 50;
    for (const Caso &k : casos) {
        C r = devolucion(k.per, QString::fromLatin1(k.mensu), emp++);
        simplificada(r, 1, k.modulos, k.imp7);
        r.Reduc = k.reduc;
        r.PorIngCta = k.porIngCta;
        r.IndActTmp = k.indActTmp;
        r.ActTemp = k.temporada;
        r.DiasAnt = k.diasAnt;
        r.DiasTri = k.diasTri;
        r.CuoSopOp = k.cuoSopOp;
        r.SopIndTmp = k.sopIndTmp;
        r.PorCuoMin = k.porCuoMin;
        r.DevCuoSopOp = k.devCuoSopOp;
        r.IngCta = r.Resul = r.CuoMin = r.CuoRs = 99;
        r.GrabarRegSimplificado(false);
        EXPECT_DOUBLE_EQ(r.CuoDevOp, k.modulos + k.imp7) << k.nombre;
        EXPECT_DOUBLE_EQ(r.IngCta, k.ingCta) << k.nombre;
        EXPECT_DOUBLE_EQ(r.Resul, k.resul) << k.nombre;
        EXPECT_DOUBLE_EQ(r.CuoMin, k.cuoMin) << k.nombre;
        EXPECT_DOUBLE_EQ(r.CuoRs, k.cuoRs) << k.nombre;
        // As stored.
        C l = devolucion(k.per, QString::fromLatin1(k.mensu), r.Emp);
        l.NumRegSimpl = 1;
        l.CargarDatosRegSimplificado();
        EXPECT_EQ(l.Epi, QStringLiteral("653.2")) << k.nombre;
        EXPECT_DOUBLE_EQ(l.IngCta, k.ingCta) << k.nombre;
        EXPECT_DOUBLE_EQ(l.CuoRs, k.cuoRs) << k.nombre;
        EXPECT_EQ(l.ActTemp, k.temporada) << k.nombre;
        EXPECT_EQ(l.DiasTri, k.diasTri) << k.nombre;
    }
}

TEST_P(Lineas303, LineasDelRegimenSimplificadoGuardadasYContadas)
{
    C r = devolucion(2);
    EXPECT_EQ(r.UltRegSimplificado(), 0);
    r.TotalesRegSimplificados();
    EXPECT_EQ(r.CuantasRegSimpl, 0);
    EXPECT_EQ(r.TotIngRegSimpl, 0);
    const double modulos[] = {1000, 500, 250};   // 4 %: 40, 20, 10, with 1/3 of a cent apart
    for (int lin = 1; lin <= 3; ++lin) {
        simplificada(r, lin, modulos[lin - 1], lin == 3 ? 0.333 : 0);
        r.PorIngCta = 4;
        r.DiasTri = 91;   // the whole second quarter
        r.Eact = lin == 2 ? QStringLiteral("1") : QString();
        r.GrabarRegSimplificado(false);
    }
    r.TotalesRegSimplificados();
    EXPECT_EQ(r.CuantasRegSimpl, 3);
    EXPECT_DOUBLE_EQ(r.TotIngRegSimpl, 70.33);   // 40 + 20 + 10.333
    EXPECT_EQ(r.UltRegSimplificado(), 3);
    r.NumRegSimpl = 2;
    C l = r;
    l.CargarDatosRegSimplificado();
    EXPECT_EQ(l.Eact, QStringLiteral("1"));
    EXPECT_EQ(r.BorrarRegSimplificado(), 0);
    r.NumRegSimpl = 1;
    EXPECT_EQ(r.SigRegSimplificado(), 3);
    EXPECT_EQ(r.TotalRegSimplificado(), 2);
    r.NumRegSimpl = 3;
    EXPECT_EQ(r.AntRegSimplificado(), 1);
    EXPECT_EQ(r.PrimerRegSimplificado(), 1);

    // Loading a line that is not there clears the line.
    r.NumRegSimpl = 2;
    r.CargarDatosRegSimplificado();
    EXPECT_EQ(r.Epi, QString());
    EXPECT_EQ(r.IngCta, 0);
    EXPECT_FALSE(r.ActTemp);

    // An empty heading stores nothing and changes no stored line, yet the line is computed.
    simplificada(r, 1, 5000);
    r.Epi.clear();
    r.PorIngCta = 4;
    r.DiasTri = 91;
    r.GrabarRegSimplificado(false);
    EXPECT_EQ(r.IngCta, 200);
    r.CargarDatosRegSimplificado();
    EXPECT_EQ(r.IngCta, 40);

    // Saved from the editor: the window's boxes first.
    EditorPrueba editor;
    r.Editor = &editor;
    editor.textos[QStringLiteral("Txtp4(0)")] = QStringLiteral("722");
    editor.numeros[QStringLiteral("Txtmod(2)")] = 2000;
    editor.numeros[QStringLiteral("txtNum8")] = 5;
    editor.numeros[QStringLiteral("tDTri")] = 91;
    editor.numeros[QStringLiteral("Txtmod(0)")] = 1;   // derived: replaced
    r.NumRegSimpl = 4;
    r.GrabarRegSimplificado(true);
    EXPECT_EQ(r.Epi, QStringLiteral("722"));
    EXPECT_EQ(r.IngCta, 100);   // 2,000 × 5 %
    EXPECT_EQ(r.TotalRegSimplificado(), 3);
}

// Box 80 at the year's last period of a company exempt from the annual summary:
// its other returns' bases (30,000), its own (12,000) and the detail window's 500.
TEST_P(Lineas303, VolumenDeOperacionesDeUnaEmpresaExenta)
{
    const QString zav = db->conn(QStringLiteral("zavoruzadi"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_ex390) VALUES (60, 2021, 1, 'S'), "
                                      "(61, 2021, 1, 'N'), (62, 2020, 1, 'S')"),
                       zav);
    for (int emp : {60, 61, 62}) {
        guarda(emp, 1, QStringLiteral("T"), 10000);
        C r = devolucion(2, QStringLiteral("T"), emp);
        r.Anadir = true;
        r.CBIva10 = 15000;
        r.GrabarMod(false);
        C s = devolucion(3, QStringLiteral("T"), emp);
        s.Anadir = true;
        s.CBIva21 = 5000;
        s.GrabarMod(false);
    }
    // Another application's return does not count.
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 60}, {QStringLiteral("per"), 1},
                                       {QStringLiteral("mensu"), QStringLiteral("T")}, {QStringLiteral("c01"), 999}});

    auto cuarto = [&](int emp, const QString &noVol = QString()) {
        C r = devolucion(4, QStringLiteral("T"), emp);
        r.C01 = 2000;
        r.CBIva21 = 10000;
        r.C80Desglose = 500;
        r.C80 = 77;
        r.C81 = 1;
        r.C79 = 3;
        r.NoVolOpe = noVol;
        r.CalculaModelo();
        return r;
    };
    C r = cuarto(60);
    EXPECT_EQ(r.C80, 42500);
    EXPECT_EQ(r.C88, 42498);   // 42,500 + 1 - 3
    EXPECT_EQ(cuarto(60, QStringLiteral("X")).C80, 0);
    // Not exempt, or exempt only another year: box 80 as it was.
    EXPECT_EQ(cuarto(61).C80, 77);
    EXPECT_EQ(cuarto(62).C80, 77);
    // Not the last period.
    C segundo = devolucion(2, QStringLiteral("T"), 60);
    segundo.C80 = 77;
    segundo.CalculaModelo();
    EXPECT_EQ(segundo.C80, 77);

    // December of a company with monthly and quarterly returns: all summed but
    // quarter 4 and month 12 (30,000 + 100 of month 11).
    guarda(60, 11, QStringLiteral("M"), 100);
    guarda(60, 4, QStringLiteral("T"), 5555);
    C diciembre = devolucion(12, QStringLiteral("M"), 60);
    diciembre.CBIva10 = 400;
    diciembre.CalculaModelo();
    EXPECT_EQ(diciembre.C80, 30500);
    // A quarter numbered 12 is no last period.
    C raro = devolucion(12, QStringLiteral("T"), 60);
    raro.C80 = 77;
    raro.CalculaModelo();
    EXPECT_EQ(raro.C80, 77);
}

// The accounting program's companies: the exemption mark of their company file.
TEST_P(Lineas303, VolumenDeOperacionesDeContabilidad)
{
    empieza(QStringLiteral("C"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_ex390) VALUES (70, 'C', 'S'), (71, 'C', 'N')"),
                       db->conn(QStringLiteral("zavoruzadi")));
    guarda(70, 1, QStringLiteral("T"), 1000);
    guarda(71, 1, QStringLiteral("T"), 1000);
    for (const auto &[emp, c80] : {std::pair{70, 1250.0}, {71, 77.0}}) {
        C r = devolucion(4, QStringLiteral("T"), emp);
        r.C01 = 200;
        r.C80DesMod = 50;
        r.C80 = 77;
        r.CalculaModelo();
        EXPECT_EQ(r.C80, c80) << emp;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Lineas303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
