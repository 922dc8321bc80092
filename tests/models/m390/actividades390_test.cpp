// The simplified-regime activity lines of the 390: the pairs the loads reach, each
// line by its number, the saves (a blank heading writes nothing, codE on insert only),
// the deletion that moves the later lines down, the totals, and the test for
// simplified-regime content.

#include "models/m390/entorno390.h"

namespace {

class Actividades390 : public Entorno390 {
protected:
    // Lines 1 to n of company 1 with headings E1..En and derived quotas 1, 2, 4, ...
    void lineas1aN(int n)
    {
        for (int i = 1; i <= n; ++i)
            linea(1, i, QStringLiteral("E%1").arg(i), double(1 << (i - 1)), i * 100);
    }
};

TEST_P(Actividades390, ElParQueCargaCadaLinea)
{
    lineas1aN(6);
    EditorPrueba ed;
    const struct { int act; const char *impar, *par; } casos[] = {
        {0, "E1", "E2"}, {1, "E1", "E2"}, {2, "E1", "E2"}, {3, "E3", "E4"},
        {4, "E3", "E4"}, {5, "E5", "E6"}, {7, "E5", "E6"}, {200, "E5", "E6"},
    };
    for (const auto &c : casos) {
        Cls390 r = nuevo(1);
        r.Editor = &ed;
        EXPECT_TRUE(r.CargaDatosActividad(c.act, true)) << c.act;
        EXPECT_EQ(r.AT01I, QString::fromLatin1(c.impar)) << c.act;
        EXPECT_EQ(r.AT01P, QString::fromLatin1(c.par)) << c.act;
        EXPECT_EQ(ed.textos.value(QStringLiteral("Txtp4(0)")), QString::fromLatin1(c.impar)) << c.act;
        const int par = QString::fromLatin1(c.par).mid(1).toInt();
        EXPECT_EQ(ed.numeros.value(QStringLiteral("Txtmod(23)")), par * 100) << c.act;   // AC01 of the even line
        EXPECT_EQ(ed.numeros.value(QStringLiteral("Txtmod(44)")), double(1 << (par - 1))) << c.act;
        EXPECT_EQ(r.CodP, par * 10) << c.act;
    }
}

TEST_P(Actividades390, CadaLineaPorSuNumero)
{
    // Company 2 has line 2 only: it stays the even line, and a save of the pair never
    // writes it back as line 1.
    linea(2, 2, QStringLiteral("E2"), 5);
    Cls390 r = nuevo(2);
    ASSERT_TRUE(r.CargaDatosActividad(1, false));
    EXPECT_EQ(r.AT01I, QString());
    EXPECT_EQ(r.AC22I, 0);
    EXPECT_EQ(r.AT01P, QStringLiteral("E2"));
    EXPECT_EQ(r.AC22P, 5);
    r.AC22P = 6;
    r.GrabarAct(1, false);
    r.GrabarAct(2, false);
    EXPECT_EQ(lineas(2), QStringLiteral("2:E2"));
    EXPECT_EQ(r.SCasJ, 6);
    // No line of the pair stored: false, the pair cleared.
    Cls390 v = nuevo(2);
    v.AT01I = QStringLiteral("X");
    v.AC05P = 3;
    EXPECT_FALSE(v.CargaDatosActividad(3, false));
    EXPECT_EQ(v.AT01I, QString());
    EXPECT_EQ(v.AC05P, 0);
}

TEST_P(Actividades390, GrabarUnaLinea)
{
    Cls390 r = nuevo(1);
    r.codE = 3;
    r.AT01I = QStringLiteral("671");
    r.AC22I = 12.5;
    r.CodI = 77;
    r.GrabarAct(1, false);
    EXPECT_EQ(r.NActivi, 1);
    EXPECT_EQ(r.SCasJ, 12.5);
    // Again: an update, codE as inserted.
    r.codE = 9;
    r.AC22I = 13;
    r.GrabarAct(1, false);
    EXPECT_EQ(filas(QStringLiteral("act390")), 1);
    EXPECT_EQ(filas(QStringLiteral("act390"), QStringLiteral("codE = 3 AND AC22 = 13 AND CodAct = 77")), 1);
    // A heading of blanks writes nothing, and a stored line 3 keeps its values.
    linea(1, 3, QStringLiteral("E3"), 4);
    r.AT01I = QStringLiteral("   ");
    r.AC22I = 99;
    r.GrabarAct(3, false);
    EXPECT_EQ(lineas(1), QStringLiteral("1:671 3:E3"));
    EXPECT_EQ(filas(QStringLiteral("act390"), QStringLiteral("Lin = 3 AND AC22 = 4")), 1);
    EXPECT_EQ(r.NActivi, 1);   // the totals were not refreshed
    // The pair from the editor: both lines read from its controls, the odd first.
    EditorPrueba ed;
    r.Editor = &ed;
    ed.textos[QStringLiteral("Txtp4(0)")] = QStringLiteral("E5");
    ed.textos[QStringLiteral("Txtp4(1)")] = QStringLiteral("E6");
    ed.numeros[QStringLiteral("Txtmod(22)")] = 1.25;
    ed.numeros[QStringLiteral("Txtmod(44)")] = 2;
    ed.numeros[QStringLiteral("Txtmod(47)")] = 0.5;
    r.GrabarDatosActividad(6);
    EXPECT_EQ(lineas(1), QStringLiteral("1:671 3:E3 5:E5 6:E6"));
    EXPECT_EQ(filas(QStringLiteral("act390"), QStringLiteral("Lin = 6 AND AC22 = 2 AND Lo12 = 0.5")), 1);
    EXPECT_EQ(r.NActivi, 4);
    EXPECT_EQ(r.SCasJ, 13 + 4 + 1.25 + 2);
}

TEST_P(Actividades390, BorrarUnaLineaMueveLasSiguientes)
{
    lineas1aN(5);
    linea(1, 1, QStringLiteral("OTRA"), 1000, 0, QStringLiteral("B00000009"));   // another declarant
    Guion g;
    EditorPrueba ed;
    Cls390 r = nuevo(1);
    r.Editor = &ed;
    r.C02 = 10;
    g.responde(ComunI::vbNo);
    r.BorraAct(2);
    EXPECT_EQ(lineas(1), QStringLiteral("1:E1 1:OTRA 2:E2 3:E3 4:E4 5:E5"));
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().first().texto, QStringLiteral("¿Desea borrar la actividad Nº: 2.?"));
    EXPECT_EQ(g.mostrados().first().codigo, 36);

    g.responde(ComunI::vbYes);
    r.BorraAct(2);
    EXPECT_EQ(lineas(1), QStringLiteral("1:E1 1:OTRA 2:E3 3:E4 4:E5"));
    EXPECT_EQ(r.NActivi, 4);
    EXPECT_EQ(r.C74, 1 + 4 + 8 + 16);
    EXPECT_EQ(r.C84, 10 + 29);   // recomputed
    EXPECT_EQ(ed.numeros.value(QStringLiteral("txtCla(74)")), 29);
    EXPECT_EQ(ed.textos.value(QStringLiteral("Lblact")), QStringLiteral("4"));
    EXPECT_EQ(ed.textos.value(QStringLiteral("Txtp4(0)")), QStringLiteral("E1"));
    EXPECT_EQ(ed.textos.value(QStringLiteral("Txtp4(1)")), QStringLiteral("E3"));

    // The only line of company 3.
    linea(3, 1, QStringLiteral("E1"), 7);
    Cls390 u = nuevo(3);
    g.responde(ComunI::vbYes);
    u.BorraAct(1);
    EXPECT_EQ(u.NActivi, 0);
    EXPECT_EQ(u.SCasJ, 0);
    EXPECT_EQ(u.C74, 0);
}

TEST_P(Actividades390, NulosCuentanComoCero)
{
    linea(1, 1, QStringLiteral("E1"), QVariant(QMetaType(QMetaType::Double)));
    ModSQL::EjecutaSql(QStringLiteral("UPDATE act390 SET CodAct = NULL"), {}, modelos());
    linea(1, 2, QStringLiteral("E2"), 2.5);
    Cls390 r = nuevo(1);
    r.CalculaModelo();
    EXPECT_EQ(r.NActivi, 2);
    EXPECT_EQ(r.C74, 2.5);
    ASSERT_TRUE(r.CargaDatosActividad(1, false));
    EXPECT_EQ(r.CodI, 0);
    EXPECT_EQ(r.AC22I, 0);
}

TEST_P(Actividades390, RegimenSimplificado)
{
    linea(1, 1, QStringLiteral("E1"), 0);
    using C = Cls390;
    struct Caso {
        const char *que;
        int emp;
        double C::*caja;
        QString C::*codigo;
        const char *valor;
        int tipo;
        bool todos;
        bool esperado;
    };
    const Caso casos[] = {
        {"1: con una linea guardada", 1, nullptr, nullptr, "", 1, false, true},
        {"1: sin lineas", 2, &C::C77, nullptr, "", 1, false, false},
        {"2: un codigo agricola", 2, nullptr, &C::TC03, "01", 2, false, true},
        {"2: un codigo en blanco", 2, nullptr, &C::TC03, "  ", 2, false, false},
        {"3: solo la casilla 77", 2, &C::C77, nullptr, "", 3, false, true},
        {"3: la 80 no es del tipo 3", 2, &C::C80, nullptr, "", 3, false, false},
        {"4: la casilla 81", 2, &C::C81, nullptr, "", 4, false, true},
        {"5: la casilla 83 negativa", 2, &C::C83, nullptr, "", 5, false, true},
        {"tipo 0 sin todos", 2, &C::C83, nullptr, "", 0, false, false},
        {"todos con la 83", 2, &C::C83, nullptr, "", 0, true, true},
        {"todos sin nada", 2, nullptr, nullptr, "", 0, true, false},
    };
    for (const Caso &c : casos) {
        Cls390 r = nuevo(c.emp);
        if (c.caja)
            r.*c.caja = -1;
        if (c.codigo)
            r.*c.codigo = QString::fromLatin1(c.valor);
        EXPECT_EQ(r.RegimenSimplificado(c.tipo, c.todos), c.esperado) << c.que;
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Actividades390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
