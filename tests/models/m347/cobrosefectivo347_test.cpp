// The cash collections pending declaration: the call's values and text for account
// lengths of the accounting program and Kex, and, on both engines, a small Kex
// journal whose pending collections were worked out by hand (the 6000 threshold
// per party and operation year, collections already declared, accounts outside
// the range, "CONTADO" and lines not marked as cash), the preview and the message
// when there is nothing to list.

#include "support/diario_prueba.h"
#include "models/m347/entorno347.h"
#include "models/m347/listados347.h"
#include "data/procedimientos.h"
#include "reporting/listasinforme.h"
#include "reporting/informe.h"
#include "sibling/esquema_hermanos.h"
#include "support/guion.h"
#include "ui/reports/frmliscrn.h"

namespace {

// Needs no database: the range runs from 43 filled with zeros to 44 filled with nines, both as
// long as the program's accounts. With 5 digits that gives 43000 to 44999, with 10 digits
// 4300000000 to 4499999999.
TEST(CobrosEfectivo347, ValoresYTextoDeLaLlamada)
{
    struct Caso {
        int digitos;
        const char *apli;
        long emp;
        const char *sentencia;
    } casos[] = {
        {8, "C", 5, "EXEC SPLstCompEfect'43000000','44999999','0','999',' ','2021',5,'C'"},
        {10, "C", 12, "EXEC SPLstCompEfect'4300000000','4499999999','0','999',' ','2021',12,'C'"},
        {5, "O", 7, "EXEC SPLstCompEfect'43000','44999','0','999',' ','2021',7,'O'"},
    };
    for (const Caso &c : casos) {
        const QVariantList v = Listados347::ParametrosCobrosEfectivo(c.emp, QLatin1String(c.apli), c.digitos, 2021);
        // The text is compared whole, so the quotes count too: the company goes as a bare number,
        // while the accounts and the year go quoted.
        EXPECT_EQ(Listados347::SentenciaCobrosEfectivo(v), QLatin1String(c.sentencia));
        // The named values are built from the same positional list, so the two forms of the call
        // cannot drift apart unnoticed; the first account is at position 0.
        const QVariantMap n = Listados347::NombradosCobrosEfectivo(v);
        EXPECT_EQ(n.value(QStringLiteral("cuentaini")), v.at(0));
        EXPECT_EQ(n.value(QStringLiteral("apli")).toString(), QLatin1String(c.apli));
    }
}

// Each test starts with new journals for companies 1 and 2 and with no preview window; only
// company 1 receives entries.
class CobrosEfectivoDiario : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 1);
        // Company 2's journal stays empty on purpose: the test without collections lists it.
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 2);
        // A window left open would still hold its report, and the tests look at Crp to know
        // whether their own listing opened one.
        delete FrmLisCrN::Ventana();
        // Party 1: 4000 + 2000.01 of this year's operations (pending); party 2: 6000.00
        // (not above the threshold); party 3: 7000 declared with its cash and 6500 of
        // 2020's operations (pending); party 5: 6100 on a debtor account with no cash
        // year (this year's); outside: an account outside the range, "CONTADO" and a
        // credit not marked as cash.
        cuenta(QStringLiteral("43000001"), QStringLiteral("11111111H"));
        cuenta(QStringLiteral("43000002"), QStringLiteral("22222222J"));
        cuenta(QStringLiteral("43000003"), QStringLiteral("33333333P"));
        cuenta(QStringLiteral("57200000"), QStringLiteral("44444444A"));
        cuenta(QStringLiteral("44000005"), QStringLiteral("55555555K"));
        // The account is inside the range and its 8000 is above the threshold, so only the CONTADO
        // text can keep it out.
        cuenta(QStringLiteral("43000006"), QStringLiteral("CONTADO1"));
        apunte(1, QStringLiteral("43000001"), 4000, 2021, QDate(2021, 3, 1));
        // The cent matters: 4000 + 2000.01 = 6000.01 passes the threshold, while party 2 stays out
        // with exactly 6000.
        apunte(2, QStringLiteral("43000001"), 2000.01, 2021, QDate(2021, 4, 1));
        apunte(3, QStringLiteral("43000002"), 6000, 2021, QDate(2021, 4, 1));
        apunte(4, QStringLiteral("43000003"), 7000, 2021, QDate(2021, 5, 1));
        // Dated in 2021 but of 2020's operations: the year of the operation decides the group, so
        // it is not added to the 7000 of 2021.
        apunte(5, QStringLiteral("43000003"), 6500, 2020, QDate(2021, 2, 1));
        apunte(6, QStringLiteral("57200000"), 9000, 2021, QDate(2021, 6, 1));
        apunte(7, QStringLiteral("44000005"), 6100, QVariant(QMetaType(QMetaType::Int)), QDate(2021, 7, 1));
        apunte(8, QStringLiteral("43000006"), 8000, 2021, QDate(2021, 7, 1));
        // The null QString stores Null as the cash mark. If this line counted, party 2 would reach
        // 15000 and be listed.
        apunte(9, QStringLiteral("43000002"), 9000, 2021, QDate(2021, 8, 1), QString());
        // Declares party 3's 7000 for cash year 2021 only, which cancels that year's collections
        // and leaves the 6500 of 2020 pending.
        inserta(QStringLiteral("mod347"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                           {QStringLiteral("emp"), 1}, {QStringLiteral("b347_cod"), 1},
                                           {QStringLiteral("b347_nif"), QStringLiteral("33333333P")},
                                           {QStringLiteral("b347_cla"), QStringLiteral("B")},
                                           {QStringLiteral("b347_impmet"), 7000.0}, {QStringLiteral("b347_metejer"), 2021}});
    }
    void TearDown() override
    {
        // The window goes first, while the report lists and the database still exist; the lists
        // are shared by the whole program and would otherwise reach the next test.
        delete FrmLisCrN::Ventana();
        Mmain::Informes().vacia();
        Entorno347::TearDown();
    }
    QString diario(int emp = 1) { return db->conn(QStringLiteral("qvkex%1").arg(emp)); }
    // The title is derived from the NIF, which is why the preview is expected to show "CLIENTE
    // 11111111H".
    void cuenta(const QString &c, const QString &nif)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mayor (may_cuenta, may_nif, may_titulo) VALUES (?, ?, ?)"),
                           {c, nif, QStringLiteral("CLIENTE ") + nif}, diario());
    }
    // Writes a one-line credit entry whose ejer is fixed at 2021, whatever the operation year
    // given. A null efect is stored as Null, and so is a null QVariant in ejerefect.
    void apunte(int asiento, const QString &c, double haber, const QVariant &ejerefect, const QDate &fecha,
                const QString &efect = QStringLiteral("S"))
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_haber, dia_debe, "
                                          "dia_efect, dia_ejerefect, dia_cen) VALUES (2021, ?, 1, ?, ?, ?, 0, ?, ?, 1)"),
                           {asiento, c, fecha, haber, efect.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(efect),
                            ejerefect},
                           diario());
    }
};

TEST_P(CobrosEfectivoDiario, CobrosPendientesCalculadosAMano)
{
    Guion g;
    ASSERT_TRUE(Listados347::ListadoCobrosEfectivo(1, QStringLiteral(" TALLERES NORTE")));
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('\n')).toStdString();
    // The procedure registered in the company's journal catalog, run with the call's values.
    const QVariantList v = Listados347::ParametrosCobrosEfectivo(1, QStringLiteral("O"), 8, 2021);
    Recordset rs;
    RegistroProcedimientos::ejecuta(rs, diario(), QStringLiteral("SPLstCompEfect"), Listados347::NombradosCobrosEfectivo(v));
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QStringLiteral("%1|%2|%3|%4")
                     .arg(rs.campo(QStringLiteral("nif")).aTexto())
                     .arg(rs.campo(QStringLiteral("ejerefect")).entero())
                     .arg(rs.campo(QStringLiteral("importe")).numero(), 0, 'f', 2)
                     .arg(rs.campo(QStringLiteral("total")).numero(), 0, 'f', 2);
    // Each collection keeps its own row and repeats the total of its party and year, hence 6000.01
    // twice. Party 5, stored without a cash year, comes out under 2021.
    EXPECT_EQ(filas, (QStringList{"11111111H|2021|4000.00|6000.01", "11111111H|2021|2000.01|6000.01",
                                  "33333333P|2020|6500.00|6500.00", "55555555K|2021|6100.00|6100.00"}));
    // The preview: the report's parameters and formulas as given.
    FrmLisCrN *w = FrmLisCrN::Ventana();
    // Stops here when no report was opened, since the next line dereferences Crp.
    ASSERT_TRUE(w->Crp);
    const QString html = w->Crp->htmlCompleto();
    // One of the two spaces after "Empresa:" comes from the company name, passed with a leading
    // space.
    for (const char *t : {"Empresa:  TALLERES NORTE", "Ejercicio: 2021", "11111111H  CLIENTE 11111111H", "2.000,01", "6.000,01",
                          "6.500,00", "6.100,00"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(html.contains(QStringLiteral("22222222J")));
    const ListasInforme &l = Mmain::Informes();
    // Positions here are one more than in v: the first account, at 0 there, is at 1 in the
    // report's parameters.
    EXPECT_EQ(l.ParamInforme.at(1).valor.aTexto(), QStringLiteral("43000000"));
    EXPECT_EQ(l.ParamInforme.at(7).tipo, 3);
    EXPECT_EQ(l.ParamFormulas.at(2).nombre, QStringLiteral("Fecha"));
    EXPECT_EQ(l.ParamFormulas.at(2).valor.aTexto(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_P(CobrosEfectivoDiario, SinCobrosNoSeAbreElListado)
{
    Guion g;
    EXPECT_FALSE(Listados347::ListadoCobrosEfectivo(2, QStringLiteral(" ALMACENES SUR")));
    // The whole list is compared, so a second message would fail as well as a missing one.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existen datos para el listado")});
    EXPECT_FALSE(FrmLisCrN::Ventana()->Crp);
}

// Runs the journal tests once per engine; the test of the call's text is a plain TEST and runs
// only once.
INSTANTIATE_TEST_SUITE_P(Motores, CobrosEfectivoDiario, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
