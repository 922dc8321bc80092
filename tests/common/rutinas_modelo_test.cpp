// The positioning of an editor, the existence of a return, the shared routines
// of the models and their conversions.

#include "common/entorno_comun.h"
#include "common/posicion_modelo.h"
#include "common/rutinas_modelo.h"
#include "data/valores_programa.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"

namespace {

// Checks the shared model routines against tables the tests fill themselves, once for each engine
// that motores() returns. A test calls arranca to set the application (and, for N, the regime),
// inserts its rows, calls a ComunI routine and then compares the result, the arguments written
// back and the messages that Guion collected. Windows are replaced by lambdas registered in
// AccionesPrincipal under the window's name, and these stay registered until they are taken out by
// name. The Conversiones tests at the end need neither the fixture nor a database, since they turn
// one value into another.
class Rutinas : public EntornoComun {
protected:
    // Runs after each test of the fixture, so Quita has to accept a name that the test did not
    // register. The lambdas hold the fixture or locals of a test body, so they are taken out
    // before anything else can call them.
    void TearDown() override
    {
        AccionesPrincipal::Quita(QStringLiteral("FrmPosicion"));
        AccionesPrincipal::Quita(QStringLiteral("FrmImp"));
        EntornoComun::TearDown();
    }
    // The position window as a person answers it: the company and period typed.
    void posicion(const QString &tag, const QString &empresa, int periodo)
    {
        // The window is called after posicion has returned, so tag, empresa and periodo are
        // captured by copy; references would dangle. The fixture is captured to leave the received
        // parameters in pedido.
        AccionesPrincipal::Registra(QStringLiteral("FrmPosicion"), [=, this](const QVariantMap &p) {
            pedido = p;
            return QVariant(QVariantMap{{QStringLiteral("Tag"), tag},
                                        {QStringLiteral("Empresa"), empresa},
                                        {QStringLiteral("Periodo"), periodo}});
        });
    }
    // Parameters of the latest call to the position window; it lets a test check what the window
    // was offered, not just what it answered.
    QVariantMap pedido;
};

// One return exists for each of two companies, 9 under application C and 7 under O, and the
// program runs as C. Only the answer 9 and 3 may therefore reach emp and per; each refusal must
// leave them as they were.
TEST_P(Rutinas, PosicionarseSoloCambiaLaEmpresaYElPeriodoSiHayDeclaracion)
{
    arranca(QStringLiteral("C"));
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                       {QStringLiteral("emp"), 9}, {QStringLiteral("per"), 3}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    inserta(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                       {QStringLiteral("emp"), 7}, {QStringLiteral("per"), 3}, {QStringLiteral("mensu"), QStringLiteral("T")}});
    // Both are read and written by PosicionaModelo. The starting 1 and 2 match no inserted row, so
    // a value changed by mistake shows up at once.
    long emp = 1;
    int per = 2;
    Guion g;
    // Company 7 has a return of the other application only.
    posicion(QString(), QStringLiteral(" 7 "), 3);
    // The company is typed with blanks round it, and the message below shows it as 7, so the
    // blanks are removed before it is used.
    EXPECT_FALSE(ComunI::PosicionaModelo(emp, per, QStringLiteral("303")));
    // The window is offered the caller's current period, 2, and not the 3 that comes back as its
    // answer.
    EXPECT_EQ(pedido.value(QStringLiteral("Per")).toInt(), 2);
    EXPECT_EQ(pedido.value(QStringLiteral("Modelo")).toString(), QStringLiteral("303"));
    // The message names the company and period just typed (7 and 3), while emp and per still hold
    // 1 and 2.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe datos del modelo: 303\r\nde la empresa: 7\r\nen el trimestre: 3")});
    EXPECT_EQ(emp, 1);
    EXPECT_EQ(per, 2);
    // Left, or accepted blank: silently nothing.
    g.limpia();
    // Company 9 with period 3 does have a return, so the ESC tag alone must cause the false here.
    posicion(QStringLiteral("ESC"), QStringLiteral("9"), 3);
    EXPECT_FALSE(ComunI::PosicionaModelo(emp, per, QStringLiteral("303")));
    posicion(QString(), QStringLiteral("  "), 3);
    EXPECT_FALSE(ComunI::PosicionaModelo(emp, per, QStringLiteral("303")));
    // Covers both calls above: leaving the window and accepting a blank company are refusals
    // without a message, unlike a company that has no return.
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(emp, 1);
    posicion(QString(), QStringLiteral("9"), 3);
    EXPECT_TRUE(ComunI::PosicionaModelo(emp, per, QStringLiteral("303")));
    EXPECT_EQ(emp, 9);
    EXPECT_EQ(per, 3);
    // Period 0: the company's return of any period.
    EXPECT_TRUE(ComunI::ExisteModelo(9, 0, QStringLiteral("303")));
    // The one return of company 9 is for period 3. Period 0 finds it because the period is not
    // compared, while period 1 is compared and finds nothing.
    EXPECT_FALSE(ComunI::ExisteModelo(9, 1, QStringLiteral("303")));
}

// Follows two cases where a model's rows need more than company and period: the 130 has one row
// per person, and the payroll 111 one per regime.
TEST_P(Rutinas, ElPrimerComuneroDel130YElRegimenDeLaNomina)
{
    arranca(QStringLiteral("O"));
    // The row with ndni 2 goes in first, so taking the rows in insertion order would give
    // 44444444A instead of the expected 11111111H.
    for (const auto &[dni, n] : {std::pair{"44444444A", 2}, std::pair{"11111111H", 1}})
        inserta(QStringLiteral("mod130"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")},
                                           {QStringLiteral("emp"), 5}, {QStringLiteral("per"), 1},
                                           {QStringLiteral("dni"), QString::fromLatin1(dni)}, {QStringLiteral("ndni"), n}});
    // Filled by ExisteModelo when a return is found: the inserted dni goes to c.dni and ndni 1 to
    // c.ndir.
    ComunI::Comunero130 c;
    EXPECT_TRUE(ComunI::ExisteModelo(5, 1, QStringLiteral("130"), &c));
    EXPECT_EQ(c.dni, QStringLiteral("11111111H"));
    EXPECT_EQ(c.ndir, 1);
    // Period 2 has no row, so the call must give false and leave the structure without a dni, not
    // with that of period 1.
    ComunI::Comunero130 ninguno;
    EXPECT_FALSE(ComunI::ExisteModelo(5, 2, QStringLiteral("130"), &ninguno));
    EXPECT_TRUE(ninguno.dni.isEmpty());

    // From here the program runs as application N with regime A, while the 111 row carries regime
    // G. Company, period and year all match, so the regime is what hides it.
    arranca(QStringLiteral("N"), QStringLiteral("A"));
    inserta(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                       {QStringLiteral("emp"), 5}, {QStringLiteral("per"), 1}, {QStringLiteral("reg"), QStringLiteral("G")}});
    EXPECT_FALSE(ComunI::ExisteModelo(5, 1, QStringLiteral("111")));
    // The row is not inserted again: it outlives this second arranca, and the changed regime alone
    // turns the answer to true.
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    EXPECT_TRUE(ComunI::ExisteModelo(5, 1, QStringLiteral("111")));
    // The 12 characters include the blank at each end, so the fragment can be joined straight onto
    // the text of a query.
    EXPECT_EQ(ComunI::JoinEmpresas(QStringLiteral("303")).left(12), QStringLiteral(" INNER JOIN "));
}

// A single tax number covers several company and regime pairs, and the file may be generated once
// each obliged pair has its return for the quarter.
TEST_P(Rutinas, EmpresasDeUnNifSinSuDeclaracion)
{
    arranca(QStringLiteral("N"), QStringLiteral("G"));
    const QString nif = QStringLiteral("B12345678");
    // Three rows share the number: company 1 in regimes G and A, both with emp111 set to S, and
    // company 2 with N. Company 2 never gets a return, so it would appear in the message if the N
    // were ignored.
    empresaNomina(1, QStringLiteral("G"), nif, QStringLiteral("UNO"), {{QStringLiteral("emp111"), QStringLiteral("S")}});
    empresaNomina(1, QStringLiteral("A"), nif, QString(), {{QStringLiteral("emp111"), QStringLiteral("S")}});
    empresaNomina(2, QStringLiteral("G"), nif, QString(), {{QStringLiteral("emp111"), QStringLiteral("N")}});
    // Inserts a 111 return for one company, regime and quarter. The lambda takes nif by reference
    // and is used only inside this test, while nif is alive.
    auto declara = [&](int emp, const char *reg, int per) {
        inserta(QStringLiteral("mod111"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("N")},
                                           {QStringLiteral("emp"), emp}, {QStringLiteral("per"), per},
                                           {QStringLiteral("reg"), QString::fromLatin1(reg)}, {QStringLiteral("cif"), nif}});
    };
    declara(1, "G", 2);
    declara(1, "A", 1);
    Guion g;
    // Regime A of company 1 has only the first quarter.
    EXPECT_FALSE(ComunI::CompruebaEmpresasCif(QStringLiteral("111"), 2, nif));
    // Company 1 regime G has quarter 2 and is left out of the list; regime A, with quarter 1, is
    // named. The company number is padded to three digits, 1 becoming 001.
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Imposible generar el fichero del modelo 111\r\n del 2º trimestre del cif B12345678"
                                                     "\r\n\r\nLas siguientes empresas están sin generar \r\n\r\n"
                                                     "Empresa: 001 - Regimen: A\r\n")});
    g.limpia();
    // Adding the one return named in the message is enough for true, although company 2 still has
    // none.
    declara(1, "A", 2);
    EXPECT_TRUE(ComunI::CompruebaEmpresasCif(QStringLiteral("111"), 2, nif));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

// Both start-of-activity routines must give the same date but report different flags: whether the
// accounting year is out of step with the calendar year, and whether it began in an earlier one.
TEST_P(Rutinas, InicioDeLaActividadEnElEjercicio)
{
    arranca(QStringLiteral("C"));
    // One company per row. An invalid alta leaves emp_alta out of the insert; partido is the flag
    // expected from FechaInicioActividad and anterior the one from FechaInicioActividad347.
    struct Caso {
        int emp;
        QDate alta, feci, fecf;   // null: no row of ejerconta
        QDate esperada;
        bool partido, anterior;
    };
    // In each row the expected date is the latest of 1 January 2021, alta and feci. Company 1: 15
    // March 2021 is later than both 1 January and 1 July 2020. Company 2: 2015 and July 2020 are
    // both earlier, so 1 January stays. Company 5 starts in April 2021, so partido is true but
    // anterior is false.
    const QList<Caso> casos{
        {1, QDate(2021, 3, 15), QDate(2020, 7, 1), QDate(2021, 6, 30), QDate(2021, 3, 15), true, true},
        {2, QDate(2015, 1, 1), QDate(2020, 7, 1), QDate(2021, 6, 30), QDate(2021, 1, 1), true, true},
        {3, QDate(2015, 1, 1), QDate(2021, 1, 1), QDate(2021, 12, 31), QDate(2021, 1, 1), false, false},
        {4, QDate(2022, 2, 1), QDate(), QDate(), QDate(2022, 2, 1), false, false},
        {5, QDate(), QDate(2021, 4, 1), QDate(2022, 3, 31), QDate(2021, 4, 1), true, false},
    };
    // All companies are stored before the first question is asked, so each call must pick its own
    // rows out of the five.
    for (const Caso &c : casos) {
        QVariantMap mas;
        if (c.alta.isValid())
            mas.insert(QStringLiteral("emp_alta"), c.alta);
        empresa(c.emp, QStringLiteral("C"), QStringLiteral("B%1").arg(c.emp), QStringLiteral("E"), mas);
        // Company 4 gets no ejerconta row; it covers the path where the date has to come from
        // emp_alta alone.
        if (c.feci.isValid())
            hermano(QStringLiteral("zavoruzadi"), QStringLiteral("ejerconta"),
                    {{QStringLiteral("emp"), c.emp}, {QStringLiteral("ejer"), 2021}, {QStringLiteral("feci"), c.feci},
                     {QStringLiteral("fecf"), c.fecf}});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.emp);
        // Both flags start as true, so the false expected for companies 3 and 4 can only come from
        // the routine writing it.
        bool partido = true, anterior = true;
        EXPECT_EQ(ComunI::FechaInicioActividad(c.emp, partido), c.esperada);
        EXPECT_EQ(partido, c.partido);
        EXPECT_EQ(ComunI::FechaInicioActividad347(c.emp, anterior), c.esperada);
        EXPECT_EQ(anterior, c.anterior);
    }
    bool f = true;
    // Company 99 has neither a company row nor an accounting year. The answer falls back to 1
    // January 2021, and the flag is still written as false.
    EXPECT_EQ(ComunI::FechaInicioActividad(99, f), QDate(2021, 1, 1));
    EXPECT_FALSE(f);
}

TEST_P(Rutinas, CampoDeUnaConsultaYTraspasoDelAnoAnterior)
{
    arranca(QStringLiteral("C"));
    Recordset rs;
    // The value of c70 is NULL on purpose: the question is whether the column is in the result,
    // not whether it holds anything. The names are asked in upper case against lower-case columns,
    // so case must not count.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT NULL AS c70, 1 AS c70a"), {}, modelos());
    EXPECT_TRUE(ComunI::ExisteCampoRs(QStringLiteral("C70"), rs));
    EXPECT_TRUE(ComunI::ExisteCampoRs(QStringLiteral("C70A"), rs));
    EXPECT_FALSE(ComunI::ExisteCampoRs(QStringLiteral("C71"), rs));
    // This recordset was never opened; the routine must answer false for it and not fail.
    Recordset cerrado;
    EXPECT_FALSE(ComunI::ExisteCampoRs(QStringLiteral("C70"), cerrado));
    EXPECT_TRUE(ComunI::PruebaConexion(QStringLiteral("zavoruzadi")));
    // A connection that cannot be made comes back as false, not as an exception.
    EXPECT_FALSE(ComunI::PruebaConexion(QStringLiteral("qvkex4321")));

    QVariantMap abierta;
    AccionesPrincipal::Registra(QStringLiteral("FrmImp"), [&](const QVariantMap &p) {
        abierta = p;
        return QVariant();
    });
    Guion g;
    // Answers are button numbers counted from 1, so 2 is &Cancelar and 1, used further down, is
    // &Aceptar.
    g.responde(2);
    ComunI::TraspasoAnoAnterior(QStringLiteral("347"), 12, QStringLiteral("B00000012"));
    // After the cancel the window lambda must not have run, so the map is still empty.
    EXPECT_TRUE(abierta.isEmpty());
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados().first().texto.startsWith(
        QStringLiteral("Desde esta utilidad se traspasan a este año los declarados en el modelo 347 desde la declaración")));
    // Only the first two buttons are compared; their order matters because the answers go by
    // position.
    EXPECT_EQ(g.mostrados().first().botones.mid(0, 2), (QStringList{QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar")}));
    g.responde(1);
    ComunI::TraspasoAnoAnterior(QStringLiteral("347"), 12, QStringLiteral("B00000012"));
    // The whole map is compared, so a missing parameter and an added one both fail.
    EXPECT_EQ(abierta, (QVariantMap{{QStringLiteral("Modelo"), QStringLiteral("347")}, {QStringLiteral("Emp"), qint64(12)},
                                    {QStringLiteral("CifE"), QStringLiteral("B00000012")}}));
}

// Without this the TEST_P bodies above would have no parameter to run with. NombreMotor makes the
// engine part of each test's name.
INSTANTIATE_TEST_SUITE_P(Motores, Rutinas, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// ------------------------------------------------------------------ conversions

TEST(Conversiones, EpigrafeLetrasYSituacion)
{
    // The expected values follow one path: blanks and point are dropped, four characters are kept,
    // and a point is put after the third if a fourth exists. So 12345 becomes 1234 and then 123.4,
    // while 9.1 becomes 91 with no point.
    const QList<QPair<QString, QString>> epigrafes{{QStringLiteral("659"), QStringLiteral("659")},
                                                   {QStringLiteral("12345"), QStringLiteral("123.4")},
                                                   {QStringLiteral("  6591"), QStringLiteral("659.1")},
                                                   {QStringLiteral("659.1"), QStringLiteral("659.1")},
                                                   {QStringLiteral(" 659.1"), QStringLiteral("659.1")},
                                                   {QStringLiteral("9.1"), QStringLiteral("91")}};
    for (const auto &[codigo, esperado] : epigrafes)
        EXPECT_EQ(ComunI::FormatoEpigrafe(codigo), esperado) << codigo.toStdString();
    // Lower-case letters and the Ñ are dropped along with the signs, so b, z and Ñ are missing
    // from the result.
    EXPECT_EQ(ComunI::SoloLetrasYDigitos(QStringLiteral("Ab 12-ÑC.9z")), QStringLiteral("A12C9"));
    // Both 2 and 3 give 2, which shifts 4 and 5 down by one; 6 stays 6.
    const QList<QPair<int, int>> situaciones{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 4}, {6, 6}};
    for (const auto &[s, r] : situaciones)
        EXPECT_EQ(ComunI::Periodo349(s), r) << s;
}

TEST(Conversiones, TipoDeIdentificacion)
{
    // The first letter or the shape decides: eight digits and a letter give 1, a leading B gives
    // 9, X and Z give 6, and K and M give themselves. Nine digits, a foreign number and an empty
    // text all give 2, and the two words used in place of a number give 9.
    const QList<QPair<QString, QString>> casos{
        {QStringLiteral("12345678Z"), QStringLiteral("1")}, {QStringLiteral("B12345678"), QStringLiteral("9")},
        {QStringLiteral("X1234567L"), QStringLiteral("6")}, {QStringLiteral("Z1234567R"), QStringLiteral("6")},
        {QStringLiteral("K1234567L"), QStringLiteral("K")}, {QStringLiteral("M1234567L"), QStringLiteral("M")},
        {QStringLiteral("123456789"), QStringLiteral("2")}, {QStringLiteral("FR12345678"), QStringLiteral("2")},
        {QStringLiteral("contado 3"), QStringLiteral("9")}, {QStringLiteral("Regulariz"), QStringLiteral("9")},
        {QString(), QStringLiteral("2")}};
    for (const auto &[id, tipo] : casos) {
        // The argument is also changed: it goes in with blanks on both sides and must come back
        // trimmed, even when nothing but blanks was there.
        QString t = QStringLiteral("  ") + id + QStringLiteral(" ");
        EXPECT_EQ(ComunI::TipoIdentificacion(t), tipo) << id.toStdString();
        EXPECT_EQ(t, id);
    }
}

TEST(Conversiones, CuentaAmpliadaEInteresDeUnInmueble)
{
    // Sets the account length the expected values rely on. It is a program-wide value, so it has
    // to be set before the first ExpandeCuenta.
    Mmain::Valores().DigitosCuenta = 8;
    // A point or comma stands for as many zeros as fill the account to 8: 43.5 is 43, five zeros
    // and 5. A longer text is cut to 8 characters, the % included, and one with a letter comes
    // back as it was.
    const QList<QPair<QString, QString>> cuentas{{QStringLiteral("43.5"), QStringLiteral("43000005")},
                                                 {QStringLiteral("430.12"), QStringLiteral("43000012")},
                                                 {QStringLiteral("4,1"), QStringLiteral("40000001")},
                                                 {QStringLiteral("43000001"), QStringLiteral("43000001")},
                                                 {QStringLiteral("%4300012345"), QStringLiteral("%4300012")},
                                                 {QStringLiteral("43A.5"), QStringLiteral("43A.5")}};
    Guion g;
    for (const auto &[cuenta, esperada] : cuentas) {
        // ExpandeCuenta writes the result into its argument as well as returning it, so it needs a
        // copy that can be changed.
        QString c = cuenta;
        EXPECT_EQ(ComunI::ExpandeCuenta(c, QString()), esperada) << cuenta.toStdString();
        EXPECT_EQ(c, esperada);
    }
    // The prefix goes in front and the gap is filled: 430000, one zero and 5 make 8 digits.
    QString prefijada = QStringLiteral("5");
    EXPECT_EQ(ComunI::ExpandeCuenta(prefijada, QStringLiteral("430000")), QStringLiteral("43000005"));
    EXPECT_TRUE(g.mostrados().isEmpty());
    // A leading 0, a leading blank and an empty text are out of range: the result is empty and the
    // caller's text is cleared too.
    for (const QString &fuera : {QStringLiteral("0123"), QStringLiteral(" 43.5"), QString()}) {
        QString c = fuera;
        EXPECT_EQ(ComunI::ExpandeCuenta(c, QString()), QString());
        EXPECT_TRUE(c.isEmpty());
    }
    // Builds a list of three equal messages, one for each rejected text.
    EXPECT_EQ(g.textos(), QStringList(3, QStringLiteral("La cuenta está fuera de Rango")));

    // A whole year at 1.1 % of 100000 gives 1100; with the flag false the rate is 2 % and the
    // result 2000. In the third call the second 365 and the 50 halve 1100 to 550.
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(365, 0, true, 100000, 365, 0), 1100.0);
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(365, 0, false, 100000, 365, 0), 2000.0);
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(365, 365, true, 100000, 365, 50), 550.0);
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(0, 0, true, 100000, 365, 50), 0.0);
    // 100 days of 366, unrevised: 100 x 123456.78 x 2 % / 366 = 674.627...
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(100, 0, false, 123456.78, 366, 0), 674.63);
    // A year length of 0 gives 0 and is not used as a divisor.
    EXPECT_DOUBLE_EQ(ComunI::CalculoInteres(100, 0, false, 123456.78, 0, 0), 0.0);
}

}
