// The 131 record and its calculation on both engines: a whole first quarter
// worked out by hand, Ceuta and Melilla, the minoration, the negative results of
// earlier quarters, the housing deduction and its yearly limit, saving, loading,
// counting a taxpayer's rows and the quarter totals.

#include "models/m130/entorno130.h"
#include "models/m131/cls131.h"
#include "support/controles_prueba.h"

namespace {

// The editor's controls as a table of named values.
using Controles = ControlesPrueba;

// Records are built in memory, given the hand-entered boxes and calculated, and the resulting
// boxes are compared as one line of text. What the calculation needs from outside the record is
// stored beforehand: the company with its postal code, the housing code and minoration in
// empart80, and the earlier quarters in mod131. RdtoNegAnt fills box 11 from those quarters and
// must run before CalculaModelo, which only limits the value it finds there. The last test goes
// through the database and an editor window as well.
class Cls131Prueba : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        empieza(QStringLiteral("O"));
    }
    // A Kex company of the taxpayer that files the 131, with its housing code and minoration.
    void titular(int emp, const QString &nif, const char *hip, double minoracion = 0, const QString &cpo = QStringLiteral("28001"))
    {
        empresa(emp, QStringLiteral("O"), nif, cpo);
        rama(emp, 1, 3, 3, "N", "S");
        zavFila(QStringLiteral("empart80"), {{QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("cod"), emp},
                                              {QStringLiteral("ejer"), 2021}, {QStringLiteral("hip"), QString::fromLatin1(hip)},
                                              {QStringLiteral("e4001t"), minoracion}, {QStringLiteral("e4003t"), minoracion}});
    }
    // The record exists only in memory and is not marked as new; a test that wants it inserted
    // sets Anadir itself.
    Cls131 registro(int emp, int per, const QString &nif)
    {
        Cls131 r;
        r.Emp = emp;
        r.Per = per;
        r.Cif = nif;
        r.Ndir = QStringLiteral("1");
        return r;
    }
    // Boxes 03, 05 and 08 are left out because the tests enter them by hand. Two fixed decimals
    // keep binary rounding noise out of the comparison. The last value is Ingre, box 15.
    static QString cajas(const Cls131 &r)
    {
        QStringList s;
        for (double v : {r.C01, r.C02, r.C04, r.C06, r.C07, r.C09, r.C10, r.C11, r.C12, r.C13, r.Ingre})
            s << QString::number(v, 'f', 2);
        return s.join(QLatin1Char('|'));
    }
};

TEST_P(Cls131Prueba, PrimerTrimestreCompletoCalculadoAMano)
{
    const QString nif = QStringLiteral("11111111H");
    titular(1, nif, "S");
    Cls131 r = registro(1, 1, nif);
    r.Iae1 = QStringLiteral("659.4");
    r.Cuo1 = 10000;
    r.Porc1 = 4;
    r.Rdo1 = 400;
    r.C05 = 5000;
    r.C08 = 50;
    // Goes before the calculation, which subtracts box 11. In the first quarter there is nothing
    // earlier, so it leaves 0.
    r.RdtoNegAnt();
    // Box 06 is 2 % of 5000 = 100, so box 07 is 400 + 100 = 500 and box 10 is 500 - 50 = 450. The
    // housing deduction is 0.5 % of 10000 = 50, which leaves 400.
    r.CalculaModelo();
    // 01|02|04|06|07|09|10|11|12|13|15
    EXPECT_EQ(cajas(r), QStringLiteral("10000.00|400.00|0.00|100.00|500.00|0.00|450.00|0.00|50.00|400.00|400.00"));
    EXPECT_DOUBLE_EQ(r.LimViv, 660.14);
}

TEST_P(Cls131Prueba, CasillasSueltas)
{
    const QString nif = QStringLiteral("11111111H");
    // The stored minoration of 150 comes out as 100 in box 09, as the expected lines of company 1
    // show. Company 2 has none, so its cases show the other boxes undisturbed.
    titular(1, nif, "N", 150);
    // Postal code 51001 is in Ceuta, where the 1000 of box 03 gives 8 (0.8 %) instead of 20 (2 %).
    titular(2, QStringLiteral("22222222J"), "N", 0, QStringLiteral("51001"));
    struct Caso {
        const char *nombre;
        int emp;
        double rdo1, cuo1, c03, c08, c11;
        const char *esperado;   // 01|02|04|06|07|09|10|11|12|13|15
    } casos[] = {
        // A negative result counts as 0; a negative yield still lowers box 01.
        {"negativo", 1, -30, -500, 0, 0, 0, "-500.00|0.00|0.00|0.00|0.00|100.00|-100.00|0.00|0.00|-100.00|-100.00"},
        {"seccion II", 1, 0, 0, 1000, 0, 0, "0.00|0.00|20.00|0.00|20.00|100.00|-80.00|0.00|0.00|-80.00|-80.00"},
        {"seccion II Ceuta", 2, 0, 0, 1000, 0, 0, "0.00|0.00|8.00|0.00|8.00|0.00|8.00|0.00|0.00|8.00|8.00"},
        // Box 11 limited by box 10.
        {"negativos anteriores", 2, 300, 0, 0, 0, 500, "0.00|300.00|0.00|0.00|300.00|0.00|300.00|300.00|0.00|0.00|0.00"},
        {"diez negativa", 2, 0, 0, 0, 50, 500, "0.00|0.00|0.00|0.00|0.00|0.00|-50.00|0.00|0.00|-50.00|-50.00"},
    };
    for (const Caso &c : casos) {
        // A fresh record for each case, so no box is carried over from the one before. The NIF has
        // to go with the company.
        Cls131 r = registro(c.emp, 1, c.emp == 1 ? nif : QStringLiteral("22222222J"));
        r.Rdo1 = c.rdo1;
        r.Cuo1 = c.cuo1;
        r.C03 = c.c03;
        r.C08 = c.c08;
        // Box 11 is entered directly and RdtoNegAnt is not called, to see the limit alone. Of 500
        // pending, a box 10 of 300 lets 300 through and the result is 0; a box 10 of -50 lets
        // nothing through.
        r.C11 = c.c11;
        r.CalculaModelo();
        EXPECT_EQ(cajas(r), QString::fromLatin1(c.esperado)) << c.nombre;
    }
    // Minorations 80 and 60 over two companies of the taxpayer: the smallest.
    titular(3, QStringLiteral("33333333P"), "N", 80);
    titular(4, QStringLiteral("33333333P"), "N", 60);
    Cls131 m = registro(3, 1, QStringLiteral("33333333P"));
    m.Rdo1 = 500;
    m.CalculaModelo();
    // The record belongs to company 3, with 80, yet the 60 of company 4 is the one applied: the
    // minoration is looked up by taxpayer and not by company.
    EXPECT_DOUBLE_EQ(m.C09, 60);
}

TEST_P(Cls131Prueba, ResultadosNegativosDeTrimestresAnteriores)
{
    const QString nif = QStringLiteral("11111111H");
    // Stores an earlier quarter with the two figures that matter here: the result, and what that
    // quarter already used up in box 11.
    auto fila = [&](int per, double ingre, double c11) {
        inserta(QStringLiteral("mod131"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                           {QStringLiteral("emp"), 1}, {QStringLiteral("per"), per}, {QStringLiteral("cif"), nif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("dni"), QStringLiteral("")},
                                           {QStringLiteral("ndni"), 0}, {QStringLiteral("ingre"), ingre}, {QStringLiteral("c11"), c11},
                                           {QStringLiteral("list"), QStringLiteral("L")}});
    };
    fila(1, -200, 0);
    fila(2, 0, 120);
    Cls131 r = registro(1, 3, nif);
    r.RdtoNegAnt();
    // The first quarter left 200 negative and the second used 120 of it, so 80 are still pending.
    EXPECT_DOUBLE_EQ(r.C11, 80);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod131 SET ingre = -30, c11 = 0 WHERE per = 2"), modelos());
    // With the second quarter at -30 and nothing used, the pending amount is 200 + 30 = 230. The
    // 80 held from the call before is replaced, not added to.
    r.RdtoNegAnt();
    EXPECT_DOUBLE_EQ(r.C11, 230);
    Cls131 q1 = registro(1, 1, nif);
    // The 9 is planted to prove that the first quarter sets the box to 0 and does not just leave
    // it alone.
    q1.C11 = 9;
    q1.RdtoNegAnt();
    EXPECT_DOUBLE_EQ(q1.C11, 0);
}

TEST_P(Cls131Prueba, ViviendaConSuLimiteAnual)
{
    const QString nif = QStringLiteral("11111111H");
    titular(1, nif, "S");
    // Replaces the first quarter's row, so the yearly total already deducted is exactly c12. Its
    // ingre is 0 to keep negative results out of these cases.
    auto anterior = [&](double c12) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod131 WHERE per = 1"), modelos());
        inserta(QStringLiteral("mod131"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                           {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 1}, {QStringLiteral("cif"), nif},
                                           {QStringLiteral("ndir"), 1}, {QStringLiteral("dni"), QStringLiteral("")},
                                           {QStringLiteral("ndni"), 0}, {QStringLiteral("c12"), c12}, {QStringLiteral("ingre"), 0},
                                           {QStringLiteral("list"), QStringLiteral("L")}});
    };
    // The yearly limit is 660.14. In the second case 0.5 % of 20000 would be 100, but with 600
    // already deducted only 60.14 remain; in the third nothing remains.
    struct Caso { double anteriores, cuo1, rdo1, c03, esperado; } casos[] = {
        {0, 20000, 800, 0, 100},          // 0.5 % of box 01
        {600, 20000, 800, 0, 60.14},
        {660.14, 20000, 800, 0, 0},
        {0, 0, 0, 1000, 20},              // no box 01: 2 % of box 03
        {0, 20000, 50, 0, 50},            // never above box 10 less box 11
        // 0.5 % of 0.80 rounds to 0: nothing once the earlier quarters passed the limit.
        {700, 0.80, 500, 0, 0},
    };
    for (const Caso &c : casos) {
        anterior(c.anteriores);
        Cls131 r = registro(1, 2, nif);
        r.Cuo1 = c.cuo1;
        r.Rdo1 = c.rdo1;
        r.C03 = c.c03;
        r.CalculaModelo();
        EXPECT_DOUBLE_EQ(r.C12, c.esperado) << c.anteriores << " " << c.cuo1;
    }
    // Amounts in the three sections: no deduction.
    Cls131 t = registro(1, 2, nif);
    t.Cuo1 = 20000;
    t.Rdo1 = 800;
    t.C03 = 100;
    t.C05 = 100;
    t.CalculaModelo();
    EXPECT_DOUBLE_EQ(t.C12, 0);
    // Code "A": 2 % of box 05 only.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE empart80 SET hip = 'A'"), zav());
    // The loop ended with 700 deducted in the first quarter, over the yearly limit; this starts
    // the year again from 0.
    anterior(0);
    Cls131 a = registro(1, 2, nif);
    a.Cuo1 = 20000;
    a.Rdo1 = 800;
    a.C05 = 1000;
    a.CalculaModelo();
    // 2 % of 1000 is 20. The 20000 in box 01, which under code "S" would give 100, does not count
    // here.
    EXPECT_DOUBLE_EQ(a.C12, 20);
}

TEST_P(Cls131Prueba, GrabarCargarContarYTotales)
{
    const QString nif = QStringLiteral("11111111H");
    titular(1, nif, "N");
    Cls131 r = registro(1, 1, nif);
    // Anadir makes GrabarMod insert the row. Saving clears it, so a later save of the same record
    // is an update.
    r.Anadir = true;
    r.Iae1 = QStringLiteral("659.4");
    r.Cuo1 = 10000;
    r.Porc1 = 4;
    r.Rdo1 = 400;
    r.GrabarMod(false);
    EXPECT_FALSE(r.Anadir);
    // A co-owner row of the same taxpayer in an entity.
    Cls131 c = registro(9, 1, QStringLiteral("E99999999"));
    c.Anadir = true;
    // In a co-owner's row Cif is the entity and CifComu with NdirComu the person, so the same NIF
    // appears in cif in one row and in dni in the other.
    c.CifComu = nif;
    c.NdirComu = QStringLiteral("2");
    c.Cuo1 = 1000;
    c.Porc1 = 4;
    c.Rdo1 = 40;
    c.GrabarMod(false);

    Controles w;
    Cls131 l;
    // The record keeps only a pointer to the window. The window is declared first and so outlives
    // it.
    l.Editor = &w;
    ASSERT_TRUE(l.DatosPeriodo(1, 1, QString(), 0, false));
    EXPECT_EQ(w.textos.value(QStringLiteral("txtEpi(1)")), QStringLiteral("659.4"));
    EXPECT_DOUBLE_EQ(w.numeros.value(QStringLiteral("Txtclave(3)")), 400);
    EXPECT_DOUBLE_EQ(w.numeros.value(QStringLiteral("Txtclave(30)")), 400);
    // The editor copies its window; the update writes it, "G", and keeps a lock set since the load.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod131 SET list = 'T', bloqueo = 'S' WHERE emp = 1"), modelos());
    w.numeros[QStringLiteral("Txtclave(23)")] = 100;   // box 08
    // Copies the window into the record and calculates again: 400 less the 100 of box 08 is 300,
    // which is written back to the window.
    l.RecuperaValores(true);
    EXPECT_DOUBLE_EQ(w.numeros.value(QStringLiteral("Txtclave(30)")), 300);
    l.GrabarMod(true);
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, c08, ingre, list, bloqueo, dni, ndni"), QStringLiteral("emp = 1")),
              QStringList{QStringLiteral("1.00|100.00|300.00|G|S||0.00")});

    Cls131 d;
    // When no row is found the load returns false and leaves the record marked as new, ready to be
    // inserted.
    EXPECT_FALSE(d.DatosPeriodo(1, 2, QString(), 0, true));
    EXPECT_TRUE(d.Anadir);
    // A co-owner's row needs his NIF and address number besides company and period; an empty NIF
    // and 0 ask for the company's own row.
    ASSERT_TRUE(d.DatosPeriodo(9, 1, nif, 2, true));
    EXPECT_EQ(d.CifComu, nif);
    EXPECT_DOUBLE_EQ(d.Cuo1, 1000);

    Cls131 j = registro(1, 1, nif);
    j.CuantosJuntos(nif);
    // The NIF has two rows in the quarter, its own in company 1 and the share in company 9. The
    // entity has one, and the second call turns the flag off again.
    EXPECT_TRUE(j.Varias);
    j.CuantosJuntos(QStringLiteral("E99999999"));
    EXPECT_FALSE(j.Varias);

    // The totals of a co-owner: the entity in cif, his NIF in dni; written twice, one row.
    d.CalculaModelo();
    // The totals come from the calculated boxes, hence the calculation just before: 4 % of 1000
    // gives 40 in both c02 and ingre.
    d.GraTotLis(nif);
    d.GraTotLis(nif);
    EXPECT_EQ(filas(QStringLiteral("mod131res"), QStringLiteral("cif, dni, per, ingre, c02, apl80"), QStringLiteral("1 = 1"),
                    QStringLiteral("per")),
              QStringList{QStringLiteral("E99999999|") + nif + QStringLiteral("|1.00|40.00|40.00|S")});
}

INSTANTIATE_TEST_SUITE_P(Motores, Cls131Prueba, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
