// The 111 generation on both engines: a payroll company whose employees of
// every key, accumulations and arrears give boxes worked out by hand from the
// key -> box tables, year to date less the stored first quarter; the allowance
// option; the arrears marked with the period once the return is saved, on a payroll
// catalog holding only the columns the generation reads;
// a journal company with lines of every key; the journal that is not there.

#include "support/diario_prueba.h"
#include "models/m111/entorno111.h"
#include "models/comun/borrado.h"
#include "models/m111/genera110.h"
#include "registry/registro.h"
#include "common/documentos_prueba.h"
#include "support/barrido_prueba.h"
#include "support/otro_puesto.h"

namespace {

class Genera111 : public Entorno111 {
protected:
    // Company 5 (prefix "005"): one employee of each key, worked-out amounts.
    void plantilla(const QVariant &opcion)
    {
        empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS RIOJA"), opcion);
        empleado(QStringLiteral("0050001"), QStringLiteral("A"));
        empleado(QStringLiteral("0050002"), QStringLiteral("G"));
        empleado(QStringLiteral("0050003"), QStringLiteral("N"));
        empleado(QStringLiteral("0050004"), QStringLiteral("K"));
        empleado(QStringLiteral("0050005"), QStringLiteral("J"));
        empleado(QStringLiteral("0050006"), QStringLiteral("S"));
        // Another company's employee: not this company's.
        empleado(QStringLiteral("0060001"), QStringLiteral("A"));
        acumulado(QStringLiteral("0050001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}, {"apedieta", 40},
                                                 {"apeexenta1", 60}, {"apeexenta", -10}});
        acumulado(QStringLiteral("0050001"), 5, {{"apebirpf", 2000}, {"apecirpf", 300}, {"apebirpfe", 100}, {"apecirpfe", 20}});
        acumulado(QStringLiteral("0050002"), 4, {{"apebirpf", 500}, {"apecirpf", 75}, {"apedevext", 30}, {"apeexenta", 20}});
        acumulado(QStringLiteral("0050003"), 6, {{"apebirpf", 800}, {"apecirpf", 80}, {"apeexenta1", 10}});
        acumulado(QStringLiteral("0050004"), 5, {{"apebirpf", 300}, {"apecirpf", 57}, {"apebirpfe", 50}, {"apecirpfe", 9.5}});
        acumulado(QStringLiteral("0050005"), 4, {{"apebirpf", 900}, {"apecirpf", 216}, {"apebirpfe", 90}, {"apecirpfe", 21.6}});
        acumulado(QStringLiteral("0050006"), 4, {{"apebirpf", 777}, {"apecirpf", 77}});
        acumulado(QStringLiteral("0060001"), 4, {{"apebirpf", 5000}, {"apecirpf", 500}});
        // July is after the second quarter.
        acumulado(QStringLiteral("0050001"), 7, {{"apebirpf", 9999}, {"apecirpf", 999}});
        atraso(QStringLiteral("0050001"), QStringLiteral("A"), 0, {{"atr_birpf", 100}, {"atr_prestemp", 5}, {"atr_cirpf", 15}});
        atraso(QStringLiteral("0050001"), QStringLiteral("Y"), 1, {{"atr_birpf", 40}, {"atr_cirpf", 8}, {"atr_bespe", 4},
                                                                  {"atr_cespe", 1}});
        atraso(QStringLiteral("0050003"), QStringLiteral("N"), 0, {{"atr_birpf", 50}, {"atr_cirpf", 5}, {"atr_diet", 2},
                                                                  {"atr_indem", 3}});
        atraso(QStringLiteral("0050006"), QStringLiteral("W"), 0, {{"atr_birpf", 70}});
        // The first quarter already stored.
        guardado(5, 1, QStringLiteral("T"), {{1, 1}, {2, 1100}, {3, 150}}, QStringLiteral("T"), QStringLiteral("N"),
                 QStringLiteral("B00000005"));
    }
};

TEST_P(Genera111, NominaDelSegundoTrimestreAcumuladaMenosElPrimero)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    plantilla(QString());   // an empty option counts as "S"
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 999, 2, QStringLiteral("T"), true)));

    // January to June, option "S":
    //  A: 02 = 3000 + 40 + 60 (the negative Indem1 left out) + arrears 105; 03 = 450 + 15; 05 = 100; 06 = 20
    //  N: 02 += 800 + 10; 03 += 80; its arrears (any option): 02 += 50 + 2 + 3; 03 += 5
    //  G: 08 = 500 + 20 (Indem1, no DevExt); 09 = 75.  K: 14, 15, 17, 18.  Y arrears: 20, 21, 23, 24.
    //  J: 26, 27 (its in-kind sums left out).  S and W: nothing.
    //  Less the first quarter: 02 - 1100, 03 - 150.
    // Perceptors of April to June: A (money and kind), N; G; K (money and kind); J.
    const QMap<int, double> esperado{{1, 2}, {2, 3100 + 810 + 105 + 55 - 1100}, {3, 450 + 80 + 15 + 5 - 150}, {4, 1},
                                     {5, 100}, {6, 20}, {7, 1}, {8, 520}, {9, 75}, {13, 1}, {14, 300}, {15, 57}, {16, 1},
                                     {17, 50}, {18, 9.5}, {20, 40}, {21, 8}, {23, 4}, {24, 1}, {25, 1}, {26, 900},
                                     {27, 216}, {28, 400 + 20 + 75 + 57 + 9.5 + 8 + 1 + 216}, {30, 786.5}};
    EXPECT_EQ(cajas(5, 2, QStringLiteral("T")), esperado);
    EXPECT_EQ(campo(QStringLiteral("SELECT list FROM mod111 WHERE emp = 5 AND per = 2"), {}), QStringLiteral("G"));
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod111 WHERE emp = 5 AND per = 2 AND fecper = ?"),
                                       {QDate(2021, 6, 30)}, modelos()));
    // Year to date: the history row says so.
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '111' AND emp = 5 AND per = 2 AND acc = 'GEN'"),
                    {}),
              QStringLiteral("S"));
    // The undeclared arrears carry the period; the declared one keeps its period.
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'A'"), {}, nomina()), QStringLiteral("2"));
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'Y'"), {}, nomina()), QStringLiteral("1"));
    EXPECT_TRUE(g.progresos.contains(QStringLiteral("Generando 111 Empresa: 5")));
}

// Arrears belong to the period they were paid in (income-tax regulation art. 108.1):
// 3,000.00 / 450.00 of salaries each quarter; 300.00 / 45.00 of arrears paid in the
// first, 600.00 / 90.00 in the second. Generated in order, the first quarter holds
// 3,300.00 / 495.00 and the second, year to date less the first, 6,900.00 - 3,300.00 =
// 3,600.00 / 540.00; regenerating both leaves each arrear in its own quarter.
TEST_P(Genera111, LosAtrasosSeQuedanEnElTrimestreEnQueSePagaron)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(8, QStringLiteral("B00000008"), QStringLiteral("OCHO"), QStringLiteral("S"));
    empleado(QStringLiteral("0080001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0080001"), 2, {{"apebirpf", 3000}, {"apecirpf", 450}});
    acumulado(QStringLiteral("0080001"), 5, {{"apebirpf", 3000}, {"apecirpf", 450}});
    atraso(QStringLiteral("0080001"), QStringLiteral("A"), 0, {{"atr_birpf", 300}, {"atr_cirpf", 45}});
    const auto trimestre = [&](int per) {
        const QMap<int, double> c = cajas(8, per, QStringLiteral("T"));
        return std::pair{c.value(2), c.value(3)};
    };
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 1, QStringLiteral("T"), true)));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    // The second quarter's arrears, paid after the first was generated.
    atraso(QStringLiteral("0080001"), QStringLiteral("A"), 0, {{"atr_birpf", 600}, {"atr_cirpf", 90}});
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 2, QStringLiteral("T"), true)));
    EXPECT_EQ(trimestre(2), (std::pair{3600.0, 540.0}));
    // The first quarter again (its question's "Sí": the later returns go with it), then the second.
    g.responde(1);
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 1, QStringLiteral("T"), true)));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 2, QStringLiteral("T"), true)));
    EXPECT_EQ(trimestre(1), (std::pair{3300.0, 495.0}));
    EXPECT_EQ(trimestre(2), (std::pair{3600.0, 540.0}));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM atrant WHERE atr_cod = '0080001' AND atr_per = 1"), {}, nomina()),
              QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM atrant WHERE atr_cod = '0080001' AND atr_per = 2"), {}, nomina()),
              QStringLiteral("1"));
}

// Several employees of one key, year to date: the key's amounts are the sum of all of
// them, the sign of its exempt indemnities judged on the key's total, and only those
// paid in the quarter's own months (in money, or in kind) are its perceptors.
TEST_P(Genera111, NominaConVariosEmpleadosPorClave)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(7, QStringLiteral("B00000007"), QStringLiteral("SIETE"), QStringLiteral("S"));
    for (const char *c : {"0070001", "0070002", "0070003"})
        empleado(QString::fromLatin1(c), QStringLiteral("A"));
    for (const char *c : {"0070004", "0070005"})
        empleado(QString::fromLatin1(c), QStringLiteral("G"));
    // February only: in the amounts, not a perceptor of the second quarter.
    acumulado(QStringLiteral("0070001"), 2, {{"apebirpf", 1000}, {"apecirpf", 100}, {"apeexenta", 30}});
    acumulado(QStringLiteral("0070002"), 5, {{"apebirpf", 2000}, {"apecirpf", 200}, {"apeexenta", -10}, {"apebirpfe", 50},
                                             {"apecirpfe", 5}});
    acumulado(QStringLiteral("0070003"), 6, {{"apebirpf", 500.25}, {"apecirpf", 50.05}});
    acumulado(QStringLiteral("0070004"), 1, {{"apebirpf", 400}, {"apecirpf", 60}});
    // In kind only, in April.
    acumulado(QStringLiteral("0070005"), 4, {{"apebirpfe", 70}, {"apecirpfe", 7}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(7, 7, 2, QStringLiteral("T"), true)));
    // A: 02 = 1000 + 2000 + 500.25 + the key's indemnities 30 - 10; 03 = 100 + 200 + 50.05;
    //    05, 06 in kind; perceptors 0070002 and 0070003, in kind 0070002.
    // G: 08, 09 of January; 11, 12 in kind; one perceptor in kind, none in money.
    const QMap<int, double> esperado{{1, 2},  {2, 3520.25}, {3, 350.05}, {4, 1},       {5, 50},    {6, 5},
                                     {8, 400}, {9, 60},     {10, 1},     {11, 70},     {12, 7},    {28, 422.05},
                                     {30, 422.05}};
    EXPECT_EQ(cajas(7, 2, QStringLiteral("T")), esperado);
}

TEST_P(Genera111, NominaConLaOpcionNSinDietasNiClaveN)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    plantilla(QStringLiteral("N"));
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(5, 5, 2, QStringLiteral("T"), true)));
    const QMap<int, double> c = cajas(5, 2, QStringLiteral("T"));
    // A 3000 + arrears 105; key-N arrears 50 without allowances; less 1100. Key N: no amount, no perceptor.
    EXPECT_DOUBLE_EQ(c.value(2), 3000 + 105 + 50 - 1100);
    EXPECT_DOUBLE_EQ(c.value(3), 450 + 15 + 5 - 150);
    EXPECT_DOUBLE_EQ(c.value(8), 500);
    EXPECT_DOUBLE_EQ(c.value(1), 1);
}

TEST_P(Genera111, PrimerTrimestreSinRestaYHistorialNoAcumulado)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(7, QStringLiteral("B00000007"), QStringLiteral("ALFA"));
    empleado(QStringLiteral("0070001"), QVariant(QMetaType(QMetaType::QString)));   // no key: employment
    acumulado(QStringLiteral("0070001"), 3, {{"apebirpf", 10.004}, {"apecirpf", 1.005}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(7, 7, 1, QStringLiteral("T"), false)));
    const QMap<int, double> c = cajas(7, 1, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(1), 1);
    EXPECT_DOUBLE_EQ(c.value(2), 10);
    EXPECT_DOUBLE_EQ(c.value(3), 1.01);
    EXPECT_EQ(campo(QStringLiteral("SELECT acum FROM histmod WHERE modelo = '111' AND emp = 7 AND acc = 'GEN'"), {}),
              QStringLiteral("N"));
}

TEST_P(Genera111, BloqueadaAlFicheroDeIncidenciasYPreguntaAntesDeSustituir)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"));
    empresa111(6, QStringLiteral("B00000006"), QStringLiteral("BODEGAS"));
    guardado(5, 2, QStringLiteral("T"), {{2, 1}}, QStringLiteral("G"), QStringLiteral("N"), QString(), QStringLiteral("S"));
    // Company 6 has the third quarter stored: generating the second asks and, on yes, deletes it.
    guardado(6, 3, QStringLiteral("T"), {{2, 7}});
    GuionConDocumentos g;
    g.responde(1);
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 999, 2, QStringLiteral("T"), true)));
    EXPECT_TRUE(g.contiene(QStringLiteral("Generando empresa: 6")));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE emp = 6 AND per = 3"), {}), QStringLiteral("0"));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE emp = 6 AND per = 2"), {}), QStringLiteral("1"));
    // The locked return stays as it was, and the incident file, opened at the end, says why.
    EXPECT_DOUBLE_EQ(cajas(5, 2, QStringLiteral("T")).value(2), 1);
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("     5       La empresa esta bloqueada no se ha generado el modelo"));
}

// "Si a Todo" over several companies whose later quarter is locked or filed: each keeps
// it, and the run says so once, in its incident file (a line per company), not in a
// window per company.
TEST_P(Genera111, LasPosterioresConservadasSeNombranEnElFicheroDeIncidencias)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    for (int emp : {5, 6, 7}) {
        empresa111(emp, QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA"));
        guardado(emp, 2, QStringLiteral("T"), {{2, 1}});
    }
    guardado(5, 3, QStringLiteral("T"), {{2, 7}}, QStringLiteral("G"), QStringLiteral("N"), QString(), QStringLiteral("S"));
    guardado(6, 3, QStringLiteral("T"), {{2, 7}}, QStringLiteral("T"));
    guardado(6, 4, QStringLiteral("T"), {{2, 9}}, QStringLiteral("G"), QStringLiteral("N"), QString(), QStringLiteral("S"));
    guardado(7, 3, QStringLiteral("T"), {{2, 7}});
    GuionConDocumentos g;
    g.responde(4);   // "Si a &Todo"
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 999, 2, QStringLiteral("T"), true)));
    // One question, no other window.
    EXPECT_EQ(g.textos().size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(g.contiene(QStringLiteral("Generando empresa: 5")));
    EXPECT_FALSE(g.contiene(QStringLiteral("No se han borrado")));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE per > 2"), {}), QStringLiteral("3"));
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray f = BytesDe(g.abiertos.first());
    EXPECT_TRUE(f.contains("     5       No se han borrado los modelos posteriores bloqueados o presentados: periodo 3T"));
    EXPECT_TRUE(f.contains("     6       No se han borrado los modelos posteriores bloqueados o presentados: periodo 3T, periodo 4T"));
    EXPECT_FALSE(f.contains("     7       No se han borrado")) << f.toStdString();
}

// A stored return of the quarter without its period date (as an older program kept it):
// the run's deletion, which goes by that date, leaves it, and the new return is refused
// by its key. The incident line says that a return of the period stays stored, not that
// another workstation saved it at the same time; the stored one is kept as it was.
TEST_P(Genera111, UnaGuardadaQueElBorradoDejaNoSeAtribuyeAOtroPuesto)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"));
    guardado(5, 2, QStringLiteral("T"), {{2, 1}});
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod111 SET fecper = NULL"), {}, modelos());
    GuionConDocumentos g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 999, 2, QStringLiteral("T"), true)));
    EXPECT_EQ(g.errores(), 0);
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE emp = 5"), {}), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(cajas(5, 2, QStringLiteral("T")).value(2), 1);
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray f = BytesDe(g.abiertos.first());
    EXPECT_FALSE(f.contains("Otro puesto")) << f.toStdString();
    EXPECT_TRUE(f.contains("     5       Ya hay una declaraci\xF3n de este periodo grabada sin su fecha de periodo, que la "
                           "generaci\xF3n no borra: se conserva y esta no se graba. B\xF3rrela desde la ventana principal "
                           "y vuelva a generarla."))
        << f.toStdString();
}

TEST_P(Genera111, SinEmpresasSoloElMensaje)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    GuionConDocumentos g;
    EXPECT_TRUE(Gen110::GeneraModelo111(peticion(1, 999, 2, QStringLiteral("T"), true)));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen empresas que hagan el modelo 111 en el rango seleccionado")});
    EXPECT_TRUE(g.progresos.isEmpty());
    EXPECT_TRUE(g.abiertos.isEmpty());
}

// --- Journal ------------------------------------------------------------------------------

class Genera111Diario : public Entorno111 {
protected:
    QString empresaContable(int emp, const char *mensu = "T")
    {
        empresa(emp, QStringLiteral("C"), QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("TALLERES"),
                {{QStringLiteral("emp_m110"), QStringLiteral("S")}});
        hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
                {{QStringLiteral("emp"), emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("per1111t"), mensu},
                 {QStringLiteral("per1112t"), mensu}, {QStringLiteral("per1113t"), mensu}, {QStringLiteral("per1114t"), mensu}});
        CreaDiarioActualizado(modelos(), QLatin1Char('C'), emp);
        return db->conn(QStringLiteral("qvcon%1").arg(emp));
    }
    int asiento = 0;
    void linea(const QString &conn, const QVariant &clave, const QVariant &sub, const QVariant &tip, const QString &nif,
               double base, double haber, QDate fecha, double debe = 0, int centro = 1)
    {
        InsertaFila(conn, QStringLiteral("diario"),
                    {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++asiento}, {QStringLiteral("dia_lin"), 1},
                     {QStringLiteral("dia_cuent"), QStringLiteral("47510000")}, {QStringLiteral("dia_fecha"), fecha},
                     {QStringLiteral("dia_cen"), centro}, {QStringLiteral("dia_nif"), nif}, {QStringLiteral("dia_basei"), base},
                     {QStringLiteral("dia_haber"), haber}, {QStringLiteral("dia_debe"), debe},
                     {QStringLiteral("dia_cl190"), clave}, {QStringLiteral("dia_subcla"), sub}, {QStringLiteral("dia_tip"), tip}});
    }
};

TEST_P(Genera111Diario, ClavesDelDiarioASusCasillasYPerceptoresDelPeriodo)
{
    empieza(QStringLiteral("C"));
    const QString d = empresaContable(3);
    const QDate feb(2021, 2, 10), may(2021, 5, 10);
    // First quarter stored.
    guardado(3, 1, QStringLiteral("T"), {{2, 400}, {3, 60}}, QStringLiteral("G"), QStringLiteral("C"));
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 400, 60, feb);        // the first quarter's
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 1000, 150, may);
    linea(d, "A", "01", 2, QStringLiteral("11111111H"), 200, 30, may);
    linea(d, "E", "01", 1, QStringLiteral("11111111H"), 300, 105, may);       // the same NIF, another key: counted again
    linea(d, "L", "01", 1, QStringLiteral("22222222J"), 50, 0, may);          // amounts, no payee
    linea(d, "G", "01", 1, QStringLiteral("33333333P"), 2000, 300, may);
    linea(d, "K", "01", 1, QStringLiteral("44444444A"), 1000, 190, may);
    linea(d, "K", "02", 2, QStringLiteral("55555555K"), 30, 5.7, may);        // forestry gains in kind
    linea(d, "J", "", 2, QStringLiteral("66666666Q"), 90, 21.6, may);          // image rights, in kind too
    linea(d, "U", "", 1, QStringLiteral("77777777B"), 1200, 228, may);         // 115
    linea(d, "B", "", 1, QStringLiteral("77777777B"), 800, 152, may);          // 123
    linea(d, "G", "01", 1, QStringLiteral("33333333P"), 0, 0, may, 10);        // a debit: withholding down
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 99, 2, QStringLiteral("T"), true)));
    const QMap<int, double> esperado{{1, 2}, {2, 1000 + 300 + 50}, {3, 150 + 105}, {4, 1}, {5, 200}, {6, 30},
                                     {7, 1},  {8, 2000},          {9, 290},       {13, 1}, {14, 1000}, {15, 190},
                                     {22, 1}, {23, 30},           {24, 5.7},      {25, 1}, {26, 90},   {27, 21.6},
                                     {28, 255 + 30 + 290 + 190 + 5.7 + 21.6},     {30, 792.3}};
    const QMap<int, double> c = cajas(3, 2, QStringLiteral("T"));
    ASSERT_EQ(c.keys(), esperado.keys());
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_NEAR(c.value(it.key()), it.value(), 1e-9) << it.key();
}

// The quarter alone (not year to date): its amounts and its payees from one reading of
// the journal, grouped finer than by key. Lines of one payee add up; another NIF of the
// key is another payee; a line outside the centres has a payee but no amounts.
TEST_P(Genera111Diario, TrimestreSoloImportesYPerceptoresDeUnaPasada)
{
    empieza(QStringLiteral("C"));
    const QString d = empresaContable(3);
    const QDate feb(2021, 2, 10), may(2021, 5, 10), jun(2021, 6, 30);
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 1000, 150, may);
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 500, 75, jun);
    linea(d, "A", "01", 1, QStringLiteral("22222222J"), 100, 15, may);
    linea(d, "E", "01", 1, QStringLiteral("11111111H"), 300, 45, may);
    linea(d, "A", "01", 1, QStringLiteral("33333333P"), 200, 30, may, 0, 0);   // centre 0: not in 001 to 999
    linea(d, "G", "01", 2, QStringLiteral("44444444A"), 2000, 300, may);
    linea(d, "K", "02", 1, QStringLiteral("55555555K"), 40, 8, may);           // forestry gains in money
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 9999, 999, feb);       // the first quarter's
    linea(d, "U", "", 1, QStringLiteral("77777777B"), 1200, 228, may);         // 115
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(3, 3, 2, QStringLiteral("T"), false)));
    // 01: A|11111111H, A|22222222J, E|11111111H, A|33333333P.  02: 1000 + 500 + 100 + 300; 03: 150 + 75 + 15 + 45.
    // 10, 11, 12: G in kind.  19, 20, 21: the forestry line.  28 = 285 + 300 + 8.
    const QMap<int, double> esperado{{1, 4},     {2, 1900}, {3, 285}, {10, 1}, {11, 2000}, {12, 300},
                                     {19, 1},    {20, 40},  {21, 8},  {28, 593}, {30, 593}};
    const QMap<int, double> c = cajas(3, 2, QStringLiteral("T"));
    ASSERT_EQ(c.keys(), esperado.keys());
    for (auto it = esperado.constBegin(); it != esperado.constEnd(); ++it)
        EXPECT_NEAR(c.value(it.key()), it.value(), 1e-9) << it.key();
}

TEST_P(Genera111Diario, SinDiarioEsUnaIncidenciaNoUnaDeclaracionACero)
{
    empieza(QStringLiteral("C"));
    empresa(4, QStringLiteral("C"), QStringLiteral("B00000004"), QStringLiteral("SIN DIARIO"),
            {{QStringLiteral("emp_m110"), QStringLiteral("S")}});
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
            {{QStringLiteral("emp"), 4}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("per1112t"), QStringLiteral("T")}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(4, 4, 2, QStringLiteral("T"), false)));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE emp = 4"), {}), QStringLiteral("0"));
    ASSERT_EQ(g.abiertos.size(), 1);
    EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("No existe la base de datos de la empresa"));
}

// Generated again over its stored second and third quarters, a company whose journal
// is not on the server keeps both (nothing is deleted for a return not made), with one
// incident line; the next company of the run is generated again from its journal.
TEST_P(Genera111Diario, SinDiarioAlRegenerarConservaLasDeclaraciones)
{
    empieza(QStringLiteral("C"));
    const QString d = empresaContable(3);
    linea(d, "A", "01", 1, QStringLiteral("11111111H"), 1000, 150, QDate(2021, 5, 10));
    guardado(3, 2, QStringLiteral("T"), {{1, 1}, {2, 400}, {3, 60}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000003"));
    empresa(4, QStringLiteral("C"), QStringLiteral("B00000004"), QStringLiteral("SIN DIARIO"),
            {{QStringLiteral("emp_m110"), QStringLiteral("S")}});
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
            {{QStringLiteral("emp"), 4}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("per1112t"), QStringLiteral("T")}});
    guardado(4, 2, QStringLiteral("T"), {{1, 2}, {2, 500}, {3, 75}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000004"));
    guardado(4, 3, QStringLiteral("T"), {{1, 1}, {2, 200}, {3, 30}}, QStringLiteral("G"), QStringLiteral("C"),
             QStringLiteral("B00000004"));
    GuionConDocumentos g;
    g.responde(ComunMod::Regeneracion::SiATodo);
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(3, 4, 2, QStringLiteral("T"), false)));
    EXPECT_EQ(cajas(4, 2, QStringLiteral("T")), (QMap<int, double>{{1, 2}, {2, 500}, {3, 75}, {28, 75}, {30, 75}}));
    EXPECT_EQ(cajas(4, 3, QStringLiteral("T")), (QMap<int, double>{{1, 1}, {2, 200}, {3, 30}, {28, 30}, {30, 30}}));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = '111' AND emp = 4"), {}), QStringLiteral("0"));
    // Company 3 from its journal: one payee, 1000 and 150.
    EXPECT_EQ(cajas(3, 2, QStringLiteral("T")), (QMap<int, double>{{1, 1}, {2, 1000}, {3, 150}, {28, 150}, {30, 150}}));
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray inc = BytesDe(g.abiertos.first());
    EXPECT_EQ(inc.count("No existe la base de datos de la empresa"), 1) << inc.toStdString();
    EXPECT_TRUE(inc.contains("     4       No existe la base de datos de la empresa, no se ha generado el modelo")) << inc.toStdString();
    EXPECT_FALSE(inc.contains("     3       ")) << inc.toStdString();
}

TEST_P(Genera111, MensualDeMayoRestaElTrimestreYAbril)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"), QString(), QStringLiteral("M"));
    empleado(QStringLiteral("0050001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
    acumulado(QStringLiteral("0050001"), 4, {{"apebirpf", 500}, {"apecirpf", 75}});
    acumulado(QStringLiteral("0050001"), 5, {{"apebirpf", 600}, {"apecirpf", 90}});
    acumulado(QStringLiteral("0050001"), 6, {{"apebirpf", 9000}, {"apecirpf", 900}});
    // The first quarter (ends 31 March) and April (ends 30 April) end before 31 May; June does not.
    guardado(5, 1, QStringLiteral("T"), {{2, 1000}, {3, 150}});
    guardado(5, 4, QStringLiteral("M"), {{2, 500}, {3, 75}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(5, 5, 5, QStringLiteral("M"), true)));
    const QMap<int, double> c = cajas(5, 5, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(c.value(2), 600);
    EXPECT_DOUBLE_EQ(c.value(3), 90);
    EXPECT_DOUBLE_EQ(c.value(1), 1);   // the payee of May
    EXPECT_TRUE(ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod111 WHERE emp = 5 AND per = 5 AND mensu = 'M' AND fecper = ?"),
                                       {QDate(2021, 5, 31)}, modelos()));
}

// Quarterly and monthly returns stored for the same months: a monthly May takes off
// the monthly returns of January to April, a quarterly second quarter the first
// quarter's return alone (April lies inside it); a box left negative is kept and
// named in the incident file.
TEST_P(Genera111, AcumuladaRestaSoloLasDelTipoGeneradoYAvisaNegativas)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(5, QStringLiteral("B00000005"), QStringLiteral("ZAPATOS"), QString(), QStringLiteral("M"));
    empresa111(6, QStringLiteral("B00000006"), QStringLiteral("BOLSOS"));
    empresa111(7, QStringLiteral("B00000007"), QStringLiteral("CINTOS"));
    for (const char *cod : {"0050001", "0060001", "0070001"})
        empleado(QLatin1String(cod), QStringLiteral("A"));
    for (const char *cod : {"0050001", "0060001"}) {
        acumulado(QLatin1String(cod), 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
        acumulado(QLatin1String(cod), 4, {{"apebirpf", 500}, {"apecirpf", 75}});
        acumulado(QLatin1String(cod), 5, {{"apebirpf", 600}, {"apecirpf", 90}});
    }
    acumulado(QStringLiteral("0070001"), 2, {{"apebirpf", 800}, {"apecirpf", 100}});
    for (int emp : {5, 6}) {
        guardado(emp, 1, QStringLiteral("T"), {{2, 1000}, {3, 150}});
        guardado(emp, 1, QStringLiteral("M"), {{2, 300}, {3, 45}});
        guardado(emp, 2, QStringLiteral("M"), {{2, 300}, {3, 45}});
        guardado(emp, 3, QStringLiteral("M"), {{2, 400}, {3, 60}});
        guardado(emp, 4, QStringLiteral("M"), {{2, 500}, {3, 75}});
    }
    guardado(7, 1, QStringLiteral("T"), {{2, 1000}, {3, 150}});
    GuionConDocumentos g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(5, 5, 5, QStringLiteral("M"), true)));
    QMap<int, double> c = cajas(5, 5, QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(c.value(2), 2100 - 1500);
    EXPECT_DOUBLE_EQ(c.value(3), 315 - 225);
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(6, 7, 2, QStringLiteral("T"), true)));
    c = cajas(6, 2, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(2), 2100 - 1000);
    EXPECT_DOUBLE_EQ(c.value(3), 315 - 150);
    c = cajas(7, 2, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(2), -200);
    EXPECT_DOUBLE_EQ(c.value(3), -50);
    ASSERT_EQ(g.abiertos.size(), 1);
    const QByteArray inc = BytesDe(g.abiertos.first());
    EXPECT_TRUE(inc.contains(QStringLiteral("     7       Al restar las declaraciones anteriores del ejercicio quedan negativas las "
                                            "casillas 02 (-200,00), 03 (-50,00). Revíselas.")
                                 .toLatin1()))
        << inc.toStdString();
    EXPECT_FALSE(inc.contains("     6       "));
}

// A payroll row with a Null column still counts its person.
TEST_P(Genera111, PerceptorConUnaColumnaNulaCuenta)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(8, QStringLiteral("B00000008"), QStringLiteral("HILOS"));
    empleado(QStringLiteral("0080001"), QStringLiteral("A"));
    empleado(QStringLiteral("0080002"), QStringLiteral("A"));
    acumulado(QStringLiteral("0080001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}, {"apedieta", QVariant()}});
    acumulado(QStringLiteral("0080002"), 3, {{"apebirpf", 500}, {"apecirpf", 75}, {"apebirpfe", 40}, {"apecirpfe", QVariant()}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 1, QStringLiteral("T"), false)));
    const QMap<int, double> c = cajas(8, 1, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(1), 2);
    EXPECT_DOUBLE_EQ(c.value(4), 1);   // the in-kind payee, his withholding Null
}

// The payroll program's tables as it has them: the accumulations, staff records and
// arrears with only the columns the generation reads and writes. First quarter,
// option "S": 02 = 1000 + 40 + 60 + arrears A 100 + 5; 03 = 150 + 15; the Y arrears
// already declared in period 3 still count (20, 21) and keep their period.
TEST_P(Genera111, NominaSobreLasTablasDeLaNominaSinOtrasColumnas)
{
    const QList<std::pair<const char *, const char *>> tablas{
        {"acumulado", "apecod VARCHAR(7), apematri VARCHAR(10), regimen VARCHAR(1), apemes INTEGER, "
                      "apebirpf DOUBLE PRECISION, apebirpffin DOUBLE PRECISION, apecirpf DOUBLE PRECISION, "
                      "apecirpffin DOUBLE PRECISION, apebirpfe DOUBLE PRECISION, apecirpfe DOUBLE PRECISION, "
                      "apedieta DOUBLE PRECISION, apeexenta1 DOUBLE PRECISION, apedevext DOUBLE PRECISION, "
                      "apeirpfeex190 DOUBLE PRECISION, apeexenta DOUBLE PRECISION"},
        {"personal", "opecod VARCHAR(7), opemat VARCHAR(10), regimen VARCHAR(1), ope190 VARCHAR(1)"},
        {"atrant", "atr_cod VARCHAR(7), atr_cla VARCHAR(1), regimen VARCHAR(1), atr_per INTEGER, "
                   "atr_birpf DOUBLE PRECISION, atr_prestemp DOUBLE PRECISION, atr_cirpf DOUBLE PRECISION, "
                   "atr_bespe DOUBLE PRECISION, atr_cespe DOUBLE PRECISION, atr_diet DOUBLE PRECISION, "
                   "atr_indem DOUBLE PRECISION"}};
    for (const auto &[tabla, columnas] : tablas) {
        ModSQL::EjecutaSql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabla)), nomina());
        ModSQL::EjecutaSql(QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(tabla), QLatin1String(columnas)), nomina());
    }
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    empresa111(8, QStringLiteral("B00000008"), QStringLiteral("ZAPATOS"), QStringLiteral("S"));
    empleado(QStringLiteral("0080001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0080001"), 1, {{"apebirpf", 1000}, {"apecirpf", 150}, {"apedieta", 40}, {"apeexenta1", 60}});
    atraso(QStringLiteral("0080001"), QStringLiteral("A"), 0, {{"atr_birpf", 100}, {"atr_prestemp", 5}, {"atr_cirpf", 15}});
    // Declared in the first quarter already (a return generated before this one).
    atraso(QStringLiteral("0080001"), QStringLiteral("Y"), 1, {{"atr_birpf", 40}, {"atr_cirpf", 8}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(8, 8, 1, QStringLiteral("T"), true)));
    EXPECT_EQ(g.errores(), 0);
    const QMap<int, double> esperado{{1, 1}, {2, 1205}, {3, 165}, {20, 40}, {21, 8}, {28, 173}, {30, 173}};
    EXPECT_EQ(cajas(8, 1, QStringLiteral("T")), esperado);
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'A'"), {}, nomina()), QStringLiteral("1"));
    EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cla = 'Y'"), {}, nomina()), QStringLiteral("1"));
}

// The accumulations of a run's companies, and which of them have arrears, are read
// once for the run (the payroll's tables have no index: a read a company scans them
// all), each company's return from its own employees only, whatever the run's range; a
// company's arrears are read in its transaction, with their marks, when it had some at
// the run's read. Arrears the payroll adds during the run to a company that had none
// are neither declared nor marked: the next generation takes them.
TEST_P(Genera111, LosAcumuladosDeLaEjecucionSeLeenUnaVez)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    for (const int emp : {5, 6, 7, 8})
        empresa111(emp, QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA %1").arg(emp), QStringLiteral("S"));
    empleado(QStringLiteral("0050001"), QStringLiteral("A"));
    empleado(QStringLiteral("0060001"), QStringLiteral("G"));
    empleado(QStringLiteral("0060002"), QStringLiteral("A"));
    empleado(QStringLiteral("0070001"), QStringLiteral("K"));
    empleado(QStringLiteral("0080001"), QStringLiteral("A"));
    acumulado(QStringLiteral("0050001"), 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
    acumulado(QStringLiteral("0050001"), 5, {{"apebirpf", 2000}, {"apecirpf", 300}});
    acumulado(QStringLiteral("0060001"), 4, {{"apebirpf", 500}, {"apecirpf", 75}});
    // January only: in the amounts, not a perceptor of the second quarter.
    acumulado(QStringLiteral("0060002"), 1, {{"apebirpf", 400}, {"apecirpf", 40}});
    acumulado(QStringLiteral("0070001"), 6, {{"apebirpf", 300}, {"apecirpf", 57}, {"apebirpfe", 50}, {"apecirpfe", 9.5}});
    acumulado(QStringLiteral("0080001"), 4, {{"apebirpf", 9000}, {"apecirpf", 900}});
    atraso(QStringLiteral("0060001"), QStringLiteral("G"), 0, {{"atr_birpf", 50}, {"atr_cirpf", 7.5}});
    // Second quarter, year to date, nothing stored before:
    //  5: A 02 = 1000 + 2000, 03 = 150 + 300, one perceptor (May); 28 = 450.
    //  6: G 07 = 1, 08 = 500 + arrears 50, 09 = 75 + 7.5; A 02 = 400, 03 = 40, no perceptor;
    //     28 = 82.5 + 40.
    //  7: K 13 = 1, 14 = 300, 15 = 57, in kind 16 = 1, 17 = 50, 18 = 9.5; 28 = 57 + 9.5.
    //  8: A 01 = 1, 02 = 9000, 03 = 900; 28 = 900.
    const QMap<int, QMap<int, double>> esperadas{
        {5, {{1, 1}, {2, 3000}, {3, 450}, {28, 450}, {30, 450}}},
        {6, {{2, 400}, {3, 40}, {7, 1}, {8, 550}, {9, 82.5}, {28, 122.5}, {30, 122.5}}},
        {7, {{13, 1}, {14, 300}, {15, 57}, {16, 1}, {17, 50}, {18, 9.5}, {28, 66.5}, {30, 66.5}}},
        {8, {{1, 1}, {2, 9000}, {3, 900}, {28, 900}, {30, 900}}},
    };
    // Progress shown: at company 7's, another workstation's payroll adds arrears of it.
    struct GuionConProgreso : Guion {
        std::function<void(const QString &)> alProgreso;
        void progreso(bool mostrar, const QString &texto, bool mantener) override
        {
            Guion::progreso(mostrar, texto, mantener);
            if (alProgreso)
                alProgreso(texto);
        }
    };
    struct Caso {
        const char *nombre;
        long desde, hasta;
        QList<int> generadas;
        int lecturasAtrasos;   // the run's read of which companies have arrears, then company 6's
        bool atrasoDe7;        // another workstation adds arrears of company 7 during the run
    };
    const std::vector<Caso> casos{
        {"las empresas 5 a 7", 5, 7, {5, 6, 7}, 2, false},
        {"una empresa", 6, 6, {6}, 2, false},
        {"todas", 1, 9999, {5, 6, 7, 8}, 2, false},
        {"una sin atrasos", 7, 8, {7, 8}, 1, false},
        {"atrasos de otro puesto durante la ejecucion", 5, 7, {5, 6, 7}, 2, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod111"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM atrant WHERE atr_cod = '0070001'"), nomina());
        ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = 0"), nomina());
        int lecturas = 0, atrasos = 0;
        const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            if (s.sql.startsWith(QStringLiteral("SELECT")) && s.sql.contains(QStringLiteral("acumulado")))
                ++lecturas;
            if (s.sql.startsWith(QStringLiteral("SELECT")) && s.sql.contains(QStringLiteral("atrant")))
                ++atrasos;
        });
        OtroPuesto otro(nomina(), QStringLiteral("kardo-prueba-111-otro"));
        GuionConProgreso g;
        g.alProgreso = [&](const QString &texto) {
            if (c.atrasoDe7 && texto == QStringLiteral("Generando 111 Empresa: 7")) {
                ASSERT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO atrant (atr_cod, atr_cla, regimen, atr_per, atr_birpf, atr_cirpf) "
                                                        "VALUES ('0070001', 'K', 'G', 0, 80, 12)")))
                    << otro.error().toStdString();
            }
        };
        const bool hecha = Gen110::GeneraModelo111(peticion(c.desde, c.hasta, 2, QStringLiteral("T"), true));
        ModSQL::ObservaSentencias(antes);
        ASSERT_TRUE(hecha);
        EXPECT_EQ(lecturas, 1);
        EXPECT_EQ(atrasos, c.lecturasAtrasos);
        for (const int emp : {5, 6, 7, 8}) {
            const QMap<int, double> esperada = c.generadas.contains(emp) ? esperadas.value(emp) : QMap<int, double>();
            EXPECT_EQ(cajas(emp, 2, QStringLiteral("T")), esperada) << "empresa " << emp;
        }
        EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = '0060001'"), {}, nomina()),
                  c.generadas.contains(6) ? QStringLiteral("2") : QStringLiteral("0"));
        EXPECT_EQ(campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = '0070001'"), {}, nomina()),
                  c.atrasoDe7 ? QStringLiteral("0") : QStringLiteral("<ninguna>"));
    }
}

// The run's read takes a company's employees from its code's 0000 to its 9999 and no
// other code: the range's first and last codes are in, a code of another company next to
// the range, a short code and one with a letter after the prefix are out, whether the run
// asks a range of companies or every one.
TEST_P(Genera111, LaLecturaDeLaEjecucionTomaLosCodigosDeCadaEmpresa)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    for (const int emp : {4, 5, 6, 7, 8})
        empresa111(emp, QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA %1").arg(emp), QStringLiteral("S"));
    // Code, amount (base; withholding a tenth of it).
    const QList<std::pair<const char *, double>> empleados{
        {"0049999", 1}, {"0050000", 10}, {"0059999", 20}, {"005999A", 40}, {"00600", 80},
        {"0060001", 160}, {"0079999", 320}, {"0080000", 640}, {"008A000", 1280}};
    for (const auto &[cod, base] : empleados) {
        empleado(QLatin1String(cod), QStringLiteral("A"));
        acumulado(QLatin1String(cod), 2, {{"apebirpf", base}, {"apecirpf", base / 10}});
    }
    // A: one perceptor an employee; 02 the bases, 03 and 28 the withholdings.
    const auto caja = [](int perceptores, double base) {
        return QMap<int, double>{{1, perceptores}, {2, base}, {3, base / 10}, {28, base / 10}, {30, base / 10}};
    };
    const QMap<int, QMap<int, double>> todas{
        {4, caja(1, 1)}, {5, caja(2, 30)}, {6, caja(1, 160)}, {7, caja(1, 320)}, {8, caja(1, 640)}};
    const struct {
        const char *nombre;
        long desde, hasta;
    } casos[] = {{"las empresas 5 a 7", 5, 7}, {"la empresa 5", 5, 5}, {"todas", 1, 9999}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod111"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), modelos());
        Guion g;
        ASSERT_TRUE(Gen110::GeneraModelo111(peticion(c.desde, c.hasta, 1, QStringLiteral("T"), true)));
        for (const int emp : {4, 5, 6, 7, 8}) {
            const QMap<int, double> esperada = emp >= c.desde && emp <= c.hasta ? todas.value(emp) : QMap<int, double>();
            EXPECT_EQ(cajas(emp, 1, QStringLiteral("T")), esperada) << "empresa " << emp;
        }
    }
}

// The companies of the run with nothing of the year stored, and their counts, are read
// once for the run: such a company is neither probed for a lock nor asked; a company
// with a return stored is, as before. Another workstation that generates a company after
// that read has its return kept, and this run's of that company is refused and named in
// the incident file.
TEST_P(Genera111, LoGuardadoDeLasEmpresasSeLeeUnaVezPorEjecucion)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    for (const int emp : {5, 6, 7}) {
        const QString cod = QStringLiteral("%1").arg(emp * 10000 + 1, 7, 10, QLatin1Char('0'));
        empresa111(emp, QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA %1").arg(emp), QStringLiteral("S"));
        empleado(cod, QStringLiteral("A"));
        acumulado(cod, 2, {{"apebirpf", 1000}, {"apecirpf", 150}});
    }
    struct Caso {
        const char *nombre;
        bool guardada5;    // company 5 has its first quarter stored before the run
        bool otroPuesto6;  // another workstation generates company 6 during the run
        int lecturas;      // reads of the lock or the count before the companies' transactions
    };
    // Nothing stored: the run's read. Company 5 stored: that read, its lock's probe and its
    // question. The other workstation's company: the run's read, then the refusal's read of
    // which workstation generated it.
    const std::vector<Caso> casos{
        {"nada guardado", false, false, 1},
        {"la primera guardada", true, false, 3},
        {"otro puesto genera la segunda", false, true, 2},
    };
    // Each company generated: A 01 = 1, 02 = 1000, 03 = 150; 28 = 150. The other
    // workstation's return of company 6: its 02 of 999.
    const QMap<int, double> generada{{1, 1}, {2, 1000}, {3, 150}, {28, 150}, {30, 150}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod111"), modelos());
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM genmod"), modelos());
        if (c.guardada5)
            guardado(5, 1, QStringLiteral("T"), {{2, 7}});
        OtroPuesto otro(modelos(), QStringLiteral("kardo-prueba-111-otro-puesto"));
        bool generada6 = false;
        int lecturas = 0;
        const ModSQL::ObservadorSentencias antes = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) {
            if (s.sql.startsWith(QStringLiteral("SELECT")) && (s.sql.contains(QStringLiteral("FROM genmod")) || s.sql.contains(QStringLiteral("Bloqueo = 'S'"))))
                ++lecturas;
            if (c.otroPuesto6 && !generada6 && s.sql.contains(QStringLiteral("FROM genmod"))) {
                generada6 = true;
                ASSERT_TRUE(otro.enTransaccion(
                    {{QStringLiteral("INSERT INTO genmod (modelo, ano, apli, emp, veces) VALUES ('111', 2021, 'N', 6, 1)"), {}},
                     {QStringLiteral("INSERT INTO mod111 (ano, apli, emp, reg, per, mensu, cif, ndir, list, bloqueo, b110_c02) "
                                     "VALUES (2021, 'N', 6, 'G', 1, 'T', 'B00000006', 1, 'G', 'N', 999)"),
                      {}}}))
                    << otro.error().toStdString();
            }
        });
        GuionConDocumentos g;
        if (c.guardada5)
            g.responde(1);   // "&Sí": company 5 replaced
        const bool hecha = Gen110::GeneraModelo111(peticion(5, 7, 1, QStringLiteral("T"), false));
        ModSQL::ObservaSentencias(antes);
        ASSERT_TRUE(hecha);
        EXPECT_EQ(lecturas, c.lecturas);
        EXPECT_EQ(cajas(5, 1, QStringLiteral("T")), generada);
        if (c.otroPuesto6)
            EXPECT_EQ(campo(QStringLiteral("SELECT b110_c02 FROM mod111 WHERE emp = 6"), {}), QStringLiteral("999"));
        else
            EXPECT_EQ(cajas(6, 1, QStringLiteral("T")), generada);
        EXPECT_EQ(cajas(7, 1, QStringLiteral("T")), generada);
        EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM mod111 WHERE emp = 6"), {}), QStringLiteral("1"));
        if (c.otroPuesto6) {
            ASSERT_EQ(g.abiertos.size(), 1);
            EXPECT_TRUE(BytesDe(g.abiertos.first()).contains("     6       ")) << BytesDe(g.abiertos.first()).toStdString();
        } else {
            EXPECT_TRUE(g.abiertos.isEmpty());
        }
    }
}

// The payroll's 111 run over three companies, their arrears marked on the payroll's
// catalog in the company's transaction, with each of its statements failing in turn:
// over nothing stored, and over the returns (and marks) of a run before the amounts
// changed.
TEST_P(Genera111, BarridoDeCadaSentenciaDeLaNomina)
{
    empieza(QStringLiteral("N"), QStringLiteral("G"));
    const auto codigo = [](int emp) { return QStringLiteral("%1").arg(emp * 10000 + 1, 7, 10, QLatin1Char('0')); };
    for (const int emp : {5, 6, 7}) {
        empresa111(emp, QStringLiteral("B0000000%1").arg(emp), QStringLiteral("EMPRESA %1").arg(emp));
        empleado(codigo(emp), QStringLiteral("A"));
        acumulado(codigo(emp), 2, {{"apebirpf", 1000 * emp}, {"apecirpf", 150 * emp}});
        atraso(codigo(emp), QStringLiteral("A"), 0, {{"atr_birpf", 10 * emp}, {"atr_cirpf", emp}});
    }
    const auto importes = [&](int veces) {
        for (const int emp : {5, 6, 7})
            ModSQL::EjecutaSql(QStringLiteral("UPDATE acumulado SET apebirpf = ?, apecirpf = ? WHERE apecod = ?"),
                               {1000.0 * emp * veces, 150.0 * emp * veces, codigo(emp)}, nomina());
    };
    for (const bool sobreGuardadas : {false, true}) {
        SCOPED_TRACE(sobreGuardadas ? "sobre las guardadas" : "sin guardadas");
        BarridoFallos b(modelos(), QStringLiteral("111"), {5, 6, 7}, {QStringLiteral("mod111")});
        b.nombre = sobreGuardadas ? QStringLiteral("111, payroll, over stored ones") : QStringLiteral("111, payroll");
        b.ejecuta = [&] { Gen110::GeneraModelo111(peticion(1, 999, 1, QStringLiteral("T"), false)); };
        b.prepara = [&] {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE atrant SET atr_per = 0"), {}, nomina());
            importes(1);
            if (sobreGuardadas)
                GuardaAntes(b, [&] { importes(3); });
        };
        b.filas = [&](long emp) {
            QStringList r;
            const QMap<int, double> c = cajas(int(emp), 1, QStringLiteral("T"));
            for (auto it = c.cbegin(); it != c.cend(); ++it)
                r << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            r << campo(QStringLiteral("SELECT list FROM mod111 WHERE emp = ?"), {qint64(emp)})
              << campo(QStringLiteral("SELECT atr_per FROM atrant WHERE atr_cod = ?"), {codigo(int(emp))}, nomina());
            return r.join(QLatin1Char(' '));
        };
        BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera111, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
TEST_P(Genera111Diario, KexSoloLasRamasQueHacenEl111)
{
    empieza(QStringLiteral("O"));
    empresa(6, QStringLiteral("O"), QStringLiteral("B00000006"), QStringLiteral("GRANJA"));
    hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ramas"),
            {{QStringLiteral("ram_emp"), 6}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("ram_cod"), 1},
             {QStringLiteral("ram_110"), QStringLiteral("S")}, {QStringLiteral("ram_per1112t"), QStringLiteral("T")}});
    CreaDiarioActualizado(modelos(), QLatin1Char('O'), 6);
    const QString d = db->conn(QStringLiteral("qvkex6"));
    linea(d, "G", "01", 1, QStringLiteral("33333333P"), 2000, 300, QDate(2021, 5, 10));
    // A centre that is not a branch of the company: its amounts are left out, its payee counted.
    InsertaFila(d, QStringLiteral("diario"),
                {{QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_asien"), ++asiento}, {QStringLiteral("dia_lin"), 1},
                 {QStringLiteral("dia_cuent"), QStringLiteral("47510000")}, {QStringLiteral("dia_fecha"), QDate(2021, 5, 11)},
                 {QStringLiteral("dia_cen"), 2}, {QStringLiteral("dia_nif"), QStringLiteral("44444444A")},
                 {QStringLiteral("dia_basei"), 700}, {QStringLiteral("dia_haber"), 105}, {QStringLiteral("dia_debe"), 0},
                 {QStringLiteral("dia_cl190"), QStringLiteral("G")}, {QStringLiteral("dia_tip"), 1}});
    Guion g;
    ASSERT_TRUE(Gen110::GeneraModelo111(peticion(1, 99, 2, QStringLiteral("T"), false)));
    const QMap<int, double> c = cajas(6, 2, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(c.value(8), 2000);
    EXPECT_DOUBLE_EQ(c.value(9), 300);
    EXPECT_DOUBLE_EQ(c.value(7), 2);
}

// The accounting's 111 run over three companies with each of its statements failing in
// turn: over nothing stored, and over the returns of a run before the amounts changed.
TEST_P(Genera111Diario, BarridoDeCadaSentencia)
{
    empieza(QStringLiteral("C"));
    QMap<int, QString> diarios;
    for (const int emp : {3, 4, 5}) {
        const QString d = empresaContable(emp);
        diarios.insert(emp, d);
        linea(d, "A", "01", 1, QStringLiteral("11111111H"), 1000 * emp, 150 * emp, QDate(2021, 5, 10));
        linea(d, "G", "01", 1, QStringLiteral("33333333P"), 200 * emp, 30 * emp, QDate(2021, 6, 10));
    }
    const auto importes = [&](int veces) {
        for (auto it = diarios.cbegin(); it != diarios.cend(); ++it)
            ModSQL::EjecutaSql(QStringLiteral("UPDATE diario SET dia_basei = ?, dia_haber = ? WHERE dia_cl190 = 'A'"),
                               {1000.0 * it.key() * veces, 150.0 * it.key() * veces}, it.value());
    };
    for (const bool sobreGuardadas : {false, true}) {
        SCOPED_TRACE(sobreGuardadas ? "sobre las guardadas" : "sin guardadas");
        BarridoFallos b(modelos(), QStringLiteral("111"), {3, 4, 5}, {QStringLiteral("mod111")});
        b.nombre = sobreGuardadas ? QStringLiteral("111, journal, over stored ones") : QStringLiteral("111, journal");
        b.ejecuta = [&] { Gen110::GeneraModelo111(peticion(1, 99, 2, QStringLiteral("T"), false)); };
        b.prepara = [&] {
            importes(1);
            if (sobreGuardadas)
                GuardaAntes(b, [&] { importes(3); });
        };
        b.filas = [&](long emp) {
            QStringList r;
            const QMap<int, double> c = cajas(int(emp), 2, QStringLiteral("T"));
            for (auto it = c.cbegin(); it != c.cend(); ++it)
                r << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            r << campo(QStringLiteral("SELECT list FROM mod111 WHERE emp = ?"), {qint64(emp)});
            return r.join(QLatin1Char(' '));
        };
        BarreYComprueba(b, GetParam() == Motor::PostgreSQL);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Genera111Diario, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
