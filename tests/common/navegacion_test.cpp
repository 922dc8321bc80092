// Moving between companies, co-owners and periods, the warning before changing
// a listed return, and the list state of a set of companies.

#include "common/navegacion.h"
#include "common/entorno_comun.h"
#include "data/clsimpresos.h"
#include "support/guion.h"

namespace {

// Seeds return tables with a few rows and checks where the ComunMod navigation functions go from
// them, once per database engine. A test calls arranca first, which sets the application the rows
// and searches depend on, then inserts rows, and where messages matter creates a Guion that
// records the windows shown and supplies answers. The searches return the company or period
// reached, or 0 at the end of the range. Declarant searches also write the NIF and address number
// back through their reference arguments, so consecutive calls continue from the previous result.
class Navegacion : public EntornoComun {
protected:
    // Inserts one listed 2021 return. The application code is read from Mmain::Valores() at the
    // time of the call, so arranca has to run before it.
    void fila(const QString &tabla, int emp, int per, const QString &mensu, const QVariantMap &mas = {})
    {
        QVariantMap f{{QStringLiteral("emp"), emp}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), Mmain::Valores().Apli},
                      {QStringLiteral("per"), per}, {QStringLiteral("list"), QStringLiteral("L")}};
        // With an empty mensu the insert does not name the column at all, which is how the mod202
        // rows below are written.
        if (!mensu.isEmpty())
            f.insert(QStringLiteral("mensu"), mensu);
        // Added last, so a key in mas replaces the default of the same name instead of duplicating
        // the column.
        for (auto it = mas.constBegin(); it != mas.constEnd(); ++it)
            f.insert(it.key(), it.value());
        inserta(tabla, f);
    }
};

TEST_P(Navegacion, EmpresaSiguienteYAnterior)
{
    arranca(QStringLiteral("C"));
    usuario(QStringLiteral("005"));
    for (int e : {3, 5, 8, 9})
        fila(QStringLiteral("mod303"), e, 2, QStringLiteral("T"));
    // Two rows that must not be found by the quarterly search of period 2: company 6 is monthly,
    // company 7 has period 3.
    fila(QStringLiteral("mod303"), 6, 2, QStringLiteral("M"));
    fila(QStringLiteral("mod303"), 7, 3, QStringLiteral("T"));
    prohibe(QStringLiteral("005"), QStringLiteral("C"), QStringLiteral("8"));
    Guion g;
    // The barred company 8 is skipped; other kinds and periods too.
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("303"), 5, 2, true, QStringLiteral("T")), 9);
    // Backwards from 9 the search passes 8 (barred), 7 (period 3) and 6 (monthly) before it stops
    // at 5.
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("303"), 9, 2, false, QStringLiteral("T")), 5);
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("303"), 9, 2, true, QStringLiteral("T")), 0);
    // Fatal on purpose: at(0) below would read past the end of an empty list. The size of 1 also
    // shows that the two successful moves gave no message.
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados().at(0).texto, QStringLiteral("Llegamos a la última empresa del rango de modalidad Trimestral"));
    // The only monthly row is company 6, so there is nothing below 3. The message names the kind
    // asked for, not the kind of the starting company.
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("303"), 3, 2, false, QStringLiteral("M")), 0);
    EXPECT_EQ(g.textos().last(), QStringLiteral("Llegamos a la primera empresa del rango de modalidad Mensual"));

    // An annual model ignores periods and kinds.
    for (int e : {2, 4})
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), e}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")}});
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("390"), 2, 0, true, QString()), 4);
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("390"), 4, 0, true, QString()), 0);
    EXPECT_EQ(g.textos().last(), QStringLiteral("Llegamos a la última empresa del rango"));
    // For 349 the period is always in the condition.
    fila(QStringLiteral("mod349"), 2, 0, QStringLiteral("A"));
    fila(QStringLiteral("mod349"), 4, 1, QStringLiteral("T"));
    // Company 1 has no row, so the starting point need not exist. Period 0 matches company 2, and
    // company 4 is in period 1.
    EXPECT_EQ(ComunMod::EmpresaSiguiente(QStringLiteral("349"), 1, 0, true, QString()), 2);
}

TEST_P(Navegacion, DeclaranteSiguienteDentroDeLaEmpresaYLuegoEnLaSiguiente)
{
    arranca(QStringLiteral("O"));
    // The first NIF of company 5 sorts before both NIFs of company 3, so ordering by NIF alone
    // would fail the moves below: the company comes first, then the NIF.
    for (auto [e, dni] : QList<QPair<int, QString>>{{3, "11111111H"}, {3, "22222222J"}, {5, "00000001R"}, {5, "33333333P"}})
        fila(QStringLiteral("mod130"), e, 2, QStringLiteral("T"), {{QStringLiteral("dni"), dni}, {QStringLiteral("ndni"), 1}});
    Guion g;
    QString nif = QStringLiteral("11111111H");
    int ndir = 0;
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(3, 2, true, nif, ndir, QStringLiteral("130")), 3);
    EXPECT_EQ(nif, QStringLiteral("22222222J"));
    // The address number comes from the ndni column, 1 in these rows, and replaces the initial 0.
    EXPECT_EQ(ndir, 1);
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(3, 2, true, nif, ndir, QStringLiteral("130")), 5);
    EXPECT_EQ(nif, QStringLiteral("00000001R"));
    // Going back into the previous company lands on its last declarant, 22222222J, not its first.
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(5, 2, false, nif, ndir, QStringLiteral("130")), 3);
    EXPECT_EQ(nif, QStringLiteral("22222222J"));
    // Set by hand because the move back left nif in company 3; this is the last declarant of
    // company 5.
    nif = QStringLiteral("33333333P");
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(5, 2, true, nif, ndir, QStringLiteral("130")), 0);
    // At the end of the range the caller's NIF stays as it was, so the editor's current declarant
    // is not lost.
    EXPECT_EQ(nif, QStringLiteral("33333333P"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Llegamos a la última Empresa del rango")});
}

// A model whose returns have no co-owner (no dni column) moves company by company: the
// declarant is the company's NIF and address number, no SQL-error window.
TEST_P(Navegacion, DeclaranteSiguienteDeUnModeloSinComuneros)
{
    arranca(QStringLiteral("C"));
    for (auto [e, cif] : QList<QPair<int, QString>>{{3, "B00000003"}, {5, "B00000005"}, {8, "B00000008"}})
        fila(QStringLiteral("mod202"), e, 2, QString(), {{QStringLiteral("cif"), cif}, {QStringLiteral("ndir"), e + 10}});
    // Lies between 3 and 5 but in another period, so the first move must pass over it.
    fila(QStringLiteral("mod202"), 4, 3, QString(), {{QStringLiteral("cif"), QStringLiteral("B00000004")}});
    Guion g;
    QString nif = QStringLiteral("B00000003");
    int ndir = 0;
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(3, 2, true, nif, ndir, QStringLiteral("202")), 5);
    EXPECT_EQ(nif, QStringLiteral("B00000005"));
    // The rows hold ndir as company + 10, so company 5 gives 15.
    EXPECT_EQ(ndir, 15);
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(5, 2, true, nif, ndir, QStringLiteral("202")), 8);
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(8, 2, false, nif, ndir, QStringLiteral("202")), 5);
    EXPECT_EQ(nif, QStringLiteral("B00000005"));
    // nif still holds company 5's value here while the call says company 3: the company argument
    // decides the starting point, and the failed move leaves nif alone.
    EXPECT_EQ(ComunMod::DeclaranteSiguiente(3, 2, false, nif, ndir, QStringLiteral("202")), 0);
    EXPECT_EQ(nif, QStringLiteral("B00000005"));
    EXPECT_EQ(g.errores(), 0);
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Llegamos a la primera Empresa del rango")});
}

// The period is passed by reference and moves along with the result. The last argument sets the
// upper limit: with false, 4 is the last period; with true, 11 can still go to 12. Below 1 the
// result is 0 either way a caller would signal the end.
TEST_P(Navegacion, PeriodoSiguiente)
{
    arranca(QStringLiteral("C"));
    int p = 4;
    EXPECT_EQ(ComunMod::PeriodoSiguiente(p, true, false), 0);
    p = 11;
    EXPECT_EQ(ComunMod::PeriodoSiguiente(p, true, true), 12);
    EXPECT_EQ(p, 12);
    p = 1;
    EXPECT_EQ(ComunMod::PeriodoSiguiente(p, false, true), 0);
    p = 3;
    EXPECT_EQ(ComunMod::PeriodoSiguiente(p, false, false), 2);
    // A monthly hand-over lets the quarterly editors go up to 12.
    Mmain::ImpresosGlobal().Mensual = QStringLiteral("M");
    p = 4;
    EXPECT_EQ(ComunMod::PeriodoSiguiente(p, true, false), 5);
}

// A later period refuses the change outright, while a listed return with none after it may lead to
// a question. Company 7 has periods 2 and 3, so period 2 is refused; company 8 has only period 2.
TEST_P(Navegacion, AvisoDePeriodosPosteriores)
{
    arranca(QStringLiteral("C"));
    fila(QStringLiteral("mod303"), 7, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 7, 3, QStringLiteral("T"));
    fila(QStringLiteral("mod303"), 8, 2, QStringLiteral("T"));
    fila(QStringLiteral("mod130"), 8, 2, QStringLiteral("T"));
    Guion g;
    EXPECT_FALSE(ComunMod::AvisoPeriodosPosteriores(QStringLiteral("303"), 7, 2, QStringLiteral("M")));
    EXPECT_EQ(g.textos().last(), QStringLiteral("Existen datos en trimestres posteriores\r\n\r\nNo se puede modificar."));
    // The answer has to be given before the call, since the question is asked and answered inside
    // it.
    g.responde(ComunI::vbYes);
    EXPECT_TRUE(ComunMod::AvisoPeriodosPosteriores(QStringLiteral("303"), 8, 2, QStringLiteral("B")));
    EXPECT_EQ(g.mostrados().last().texto, QStringLiteral("Modelo listado.\r\n\r\n¿Desea borrar de todas formas?"));
    // The low three bits of a message box code hold the button set; the mask drops the icon bits,
    // so 4 + 32 gives 4, Yes/No.
    EXPECT_EQ(g.mostrados().last().codigo & 7, ComunI::vbYesNo);
    g.responde(ComunI::vbNo);
    EXPECT_FALSE(ComunMod::AvisoPeriodosPosteriores(QStringLiteral("303"), 8, 2, QStringLiteral("A")));
    EXPECT_FALSE(ComunMod::AvisoPeriodosPosteriores(QStringLiteral("130"), 8, 2, QStringLiteral("M")));
    EXPECT_EQ(g.textos().last(), QStringLiteral("Modelo listado.\r\n\r\n Imposible realizar la acción"));
}

TEST_P(Navegacion, EstadoDeListaDeLasEmpresas)
{
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    for (auto reg : {"A", "G"})
        inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 7}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                           {QStringLiteral("reg"), QString::fromLatin1(reg)}, {QStringLiteral("list"), QStringLiteral("L")}});
    inserta(QStringLiteral("mod190"), {{QStringLiteral("emp"), 8}, {QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                       {QStringLiteral("reg"), QStringLiteral("A")}, {QStringLiteral("list"), QStringLiteral("L")}});
    // Company 7 has two rows, reg A and reg G, and only the first may change. The G passed here is
    // the list state to write, not the reg to look for, and company 8 stays out because it is not
    // in the set.
    ComunMod::CambiaEstadoLista({7}, QStringLiteral("G"), QStringLiteral("0"), QStringLiteral("190"));
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp, reg FROM mod190 WHERE list = 'G'"), ModSQL::Parametros{}, modelos());
    EXPECT_EQ(columna(rs, QStringLiteral("reg")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(columna(rs, QStringLiteral("emp")), QStringList{QStringLiteral("7")});
}

// Runs each TEST_P above once per engine, with NombreMotor giving the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Motores, Navegacion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
