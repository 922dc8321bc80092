// The 390 grid: each modality rule with the amount it carries (the first rule
// that matches; a refund and compensation row takes its amount from the rules
// after it), the cell button of those rows, and the order by a clicked name.

#include "data/registros_anuales.h"
#include "models/comun/borrado.h"
#include "models/m390/entorno390.h"

namespace {

// Stores rows for mod390, opens the grid over them with grid() and compares its columns with the
// values expected for what was stored. Every test calls arranca first. The first two insert their
// rows directly, so they can hold Null or leave columns out; the third saves through Cls390 and
// LineaProrra390, so that the activity and prorrata lines exist when the return is deleted. The
// edition and the development mode outlive a test, which is why the third puts both back.
class Modelo390 : public EntornoModelo {};

TEST_P(Modelo390, ModalidadEImportePorReglas)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("DECLARANTE"));
    // A null that still has the type double, to keep an amount with no value apart from a stored
    // 0: the fourth case has Null in c95 and still reaches DEV. MEN with the 40 of c96.
    const QVariant nulo(QMetaType(QMetaType::Double));
    struct Caso {
        QVariant c95, c96, c97, c98;
        const char *t01;
        const char *modalidad;
        const char *importe;
    };
    const Caso casos[] = {
        {0, 100, 50, 0, "X", "DEV/CON", "100"},       // the monthly refund
        {0, 100, 50, 20, "X", "DEV/CON", "50"},       // with a refund at the end: the compensation
        {300, 0, 0, 0, "", "INGRESOS", "300"},
        {nulo, 40, nulo, nulo, "", "DEV. MEN", "40"},
        {10, 100, 50, 0, "", "DEV. MEN", "100"},      // refund and compensation without T01
        {0, 0, 25, 0, "", "COMPENS", "25"},
        {0, 0, 0, 60, "", "DEVOLUC", "60"},
        {0, 10, 0, 70, "", "DEVMIXT", "70"},
        {nulo, nulo, nulo, nulo, "", "", "0"},
    };
    // Companies are numbered 1 to 9 in the order of casos, and the grid comes back in company
    // order, so row i of the grid is casos[i].
    int emp = 0;
    for (const Caso &c : casos)
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), ++emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QStringLiteral("B00000001")}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("G")}, {QStringLiteral("c95"), c.c95},
                                           {QStringLiteral("c96"), c.c96}, {QStringLiteral("c97"), c.c97},
                                           {QStringLiteral("c98"), c.c98}, {QStringLiteral("t01"), QString::fromLatin1(c.t01)}});
    Recordset rs = grid(QStringLiteral("390"));
    // Fatal on purpose: the loop below indexes casos by grid row, and one row too many would read
    // past the end of the array.
    ASSERT_EQ(rs.RecordCount(), int(std::size(casos)));
    const QStringList modalidad = columna(rs, QStringLiteral("Modalidad"));
    const QStringList importe = columna(rs, QStringLiteral("Importe"));
    const ModeloFiscal *m = RegistroModelos::Busca(QStringLiteral("390"));
    ASSERT_TRUE(m && m->botonCelda.enFila);
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
        const Caso &c = casos[i];
        EXPECT_EQ(modalidad.at(i), QString::fromLatin1(c.modalidad)) << i;
        EXPECT_EQ(importe.at(i), QString::fromLatin1(c.importe)) << i;
        // Only the first two rows offer the button, the DEV/CON ones. The fifth has the same 100
        // and 50 but an empty t01, so it is a plain DEV. MEN without it.
        EXPECT_EQ(m->botonCelda.enFila([&rs](const QString &n) { return rs.campo(n); }), i < 2) << i;
    }
    // The panel's lines of the first row.
    rs.MoveFirst();
    // The loop left the recordset at its end, so it has to be moved back before the lambda reads
    // fields. The texts show c96 and c97 of the first case, 100 and 50, with a decimal comma and
    // two places.
    EXPECT_EQ(m->botonCelda.textos([&rs](const QString &n) { return rs.campo(n); }),
              (QStringList{QStringLiteral("Devolución Mensual =  100,00"), QStringLiteral("A Compensar =  50,00")}));
}

TEST_P(Modelo390, VariosDeclarantesYOrdenPorNombre)
{
    arranca(QStringLiteral("C"));
    direccion(QStringLiteral("B00000001"), QStringLiteral("ZAPATERIA"));
    direccion(QStringLiteral("B00000002"), QStringLiteral("ARTES"));
    direccion(QStringLiteral("E00000003"), QStringLiteral("COMUNIDAD"));
    // Company 1 has two declarants, so three returns belong to two companies. By company and NIF
    // the names run ZAPATERIA, COMUNIDAD, ARTES, the exact reverse of their alphabetical order, so
    // the two orders cannot be confused.
    const struct { int emp; const char *cif; } filas[] = {{1, "B00000001"}, {1, "E00000003"}, {2, "B00000002"}};
    for (const auto &f : filas)
        inserta(QStringLiteral("mod390"), {{QStringLiteral("emp"), f.emp}, {QStringLiteral("ano"), 2021},
                                           {QStringLiteral("apli"), QStringLiteral("C")},
                                           {QStringLiteral("cif"), QString::fromLatin1(f.cif)}, {QStringLiteral("ndir"), 1},
                                           {QStringLiteral("list"), QStringLiteral("T")}, {QStringLiteral("bloqueo"), QStringLiteral("S")}});
    Recordset rs = grid(QStringLiteral("390"));
    EXPECT_EQ(columna(rs, QStringLiteral("Cod")), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(columna(rs, QStringLiteral("Bloqueo")), QStringList(3, QStringLiteral("S")));
    rs = grid(QStringLiteral("390"), 1, false);
    EXPECT_EQ(columna(rs, QStringLiteral("Emp")),
              (QStringList{QStringLiteral("ARTES"), QStringLiteral("COMUNIDAD"), QStringLiteral("ZAPATERIA")}));
    // Narrowing to one company keeps both of its declarants; the row of company 2 drops out.
    unaEmpresa(1);
    rs = grid(QStringLiteral("390"));
    EXPECT_EQ(columna(rs, QStringLiteral("cif")), (QStringList{QStringLiteral("B00000001"), QStringLiteral("E00000003")}));
}

// The edition chosen: Kardo21 refuses the 390 outside development mode; Kardo20 offers
// it, shows a refund and compensation row by its monthly refund, and a deletion takes
// the return's activity and prorrata lines with it.
TEST_P(Modelo390, EdicionYBorradoConSusLineas)
{
    arranca(QStringLiteral("C"));
    EXPECT_EQ(RegistroModelos::Rechazo(QStringLiteral("390")),
              QStringLiteral("El modelo 390 No está disponible en el año: 2021"));
    ModoDesarrollo::establece(true);
    EXPECT_EQ(RegistroModelos::Rechazo(QStringLiteral("390")), QString());
    // A failed EXPECT does not leave the test, so the mode is switched off again even when the
    // check above fails.
    ModoDesarrollo::establece(false);

    // Its destructor restores 2021 on every way out, including the early return of the ASSERT_TRUE
    // below, which a plain call at the end would miss.
    struct Vuelve2021 { ~Vuelve2021() { Edition::establece(Edition(2021)); } } vuelve;
    Edition::establece(Edition(2020));
    arranca(QStringLiteral("C"));
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    EXPECT_EQ(RegistroModelos::Rechazo(QStringLiteral("390")), QString());
    direccion(QStringLiteral("B00000001"), QStringLiteral("DECLARANTE"));
    Cls390 r;
    r.Anadir = true;
    r.Emp = 6;
    r.Cif = QStringLiteral("B00000001");
    r.Ndir = 1;
    r.C96 = 100;
    r.C97 = 50;
    r.T01 = QStringLiteral("X");
    ASSERT_TRUE(r.GrabarMod(false));
    r.AT01I = QStringLiteral("671");
    r.GrabarAct(1, false);
    LineaProrra390 p;
    p.ProT01 = QStringLiteral("COMERCIO");
    r.GrabaLineaProrrata(p);
    EXPECT_EQ(p.Lin, 1);
    // No return is saved for company 7, just a prorrata line. It shows that Lin is not restarted
    // per company (1 for company 6, then 2 here) and later that the deletion stays within its
    // range.
    Cls390 otra;
    otra.Emp = 7;
    otra.Cif = QStringLiteral("B00000007");
    LineaProrra390 q;
    otra.GrabaLineaProrrata(q);
    EXPECT_EQ(q.Lin, 2);   // numbers run over the whole table

    Recordset rs = grid(QStringLiteral("390"));
    // Same figures as the first case of the rules test: 100 in C96, 50 in C97 and X in T01 give
    // DEV/CON with 100.
    EXPECT_EQ(columna(rs, QStringLiteral("Modalidad")), QStringList{QStringLiteral("DEV/CON")});
    EXPECT_EQ(columna(rs, QStringLiteral("Importe")), QStringList{QStringLiteral("100")});

    EXPECT_TRUE(ComunMod::BorraModelo(QStringLiteral("390"), 6, 6, false, 0, false, QvaRCom::FechaCero(), QString(),
                                      true, true));
    // Counts by company alone, so a line left behind under another NIF or year of company 6 would
    // also be found.
    auto cuenta = [this](const char *tabla) {
        Recordset c;
        ModSQL::AbreRs(c, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE emp = 6").arg(QLatin1String(tabla)), {},
                       modelos());
        return int(c.campo(QStringLiteral("n")).numero());
    };
    EXPECT_EQ(cuenta("mod390"), 0);
    EXPECT_EQ(cuenta("act390"), 0);
    EXPECT_EQ(cuenta("prorra390"), 0);
    EXPECT_EQ(otra.LineasProrrata().size(), 1u);   // another company's lines stay
}

INSTANTIATE_TEST_SUITE_P(Motores, Modelo390, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
