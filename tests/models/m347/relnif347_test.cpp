// The listing of declared amounts per NIF on both engines: a small fixture of two
// companies of two applications and a barred third one, with a repeated key, a
// lease, real-estate transfers, cash and cash-criterion amounts, whose work-table
// lines were worked out by hand from the line kinds; the e-mail cut; the rows of
// another computer kept; and the pick list's conditions.

#include "codelists/elegir.h"
#include "models/m347/clsrel347.h"
#include "models/m347/entorno347.h"
#include "reporting/informe.h"
#include "support/guion.h"
#include "ui/reports/frmliscrn.h"

#include <QLineEdit>

namespace {

// The first two addresses with their separator take 27 + 1 + 19 = 47 characters and the whole text
// 70, so a 50-character limit falls two characters into the third address.
const QString kEmail1 = QStringLiteral("primera.direccion@correo.es;segunda@empresa.com;tercera.direc@otro.org");
// A single address of 48 + 12 = 60 characters. With no separator to fall back on, it can only be
// cut inside the address.
const QString kEmail2 = QString(48, QLatin1Char('a')) + QStringLiteral("@dominio.com");

// SetUp fills the address, company, declaration and permission tables, and the tests read the
// generated work table back through lineas(). Every amount here feeds an expected value further
// down, so changing one means working the lists out again by hand.
class RelNif347 : public Entorno347 {
protected:
    void SetUp() override
    {
        // The base must run first, because db, the program values and the helpers used below
        // belong to its environment.
        Entorno347::SetUp();
        // Work-table rows are kept per computer under this name. It has to match the default usu
        // of lineas(), or the reads come back empty.
        Mmain::Valores().Equipo = QStringLiteral("PUESTO1");
        const QString z = db->conn(QStringLiteral("zavoruzadi"));
        auto dir = [&](const QString &nif, const QString &a1, const QString &a2, const QString &nom, const QString &prin,
                       const QString &tel, const QString &email, const QString &raz = QString()) {
            // The mobile number is derived from the telephone: "6" plus its last eight digits, so
            // 944444444 gives 644444444. This lets the test tell the two columns apart.
            InsertaFila(z, QStringLiteral("dircon"),
                        {{QStringLiteral("dir_nif"), nif}, {QStringLiteral("dir_ndir"), 1}, {QStringLiteral("dir_ape1"), a1},
                         {QStringLiteral("dir_ape2"), a2}, {QStringLiteral("dir_nom"), nom}, {QStringLiteral("dir_prin"), prin},
                         {QStringLiteral("dir_tel"), tel}, {QStringLiteral("dir_movil"), QStringLiteral("6") + tel.right(8)},
                         {QStringLiteral("dir_email"), email}, {QStringLiteral("dir_raz"), raz}});
        };
        // The only address with a dir_raz. The razemp column is therefore filled for company 1 and
        // empty for company 2.
        dir(QStringLiteral("B00000001"), QStringLiteral("TALLERES"), QStringLiteral("NORTE"), QStringLiteral("SL"), QStringLiteral("S"),
            QStringLiteral("911111111"), QStringLiteral("talleres@norte.es"), QStringLiteral("TALLERES NORTE"));
        dir(QStringLiteral("B00000002"), QStringLiteral("ALMACENES"), QStringLiteral("SUR"), QStringLiteral("SA"), QStringLiteral("S"),
            QStringLiteral("922222222"), QStringLiteral("sur@almacenes.es"));
        dir(QStringLiteral("B00000003"), QStringLiteral("VEDADA"), QString(), QString(), QStringLiteral("S"),
            QStringLiteral("933333333"), QString());
        dir(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("ANA"), QStringLiteral("S"),
            QStringLiteral("944444444"), kEmail1);
        // There is no second surname, which is why the expected name "PEREZ  LUIS" has two spaces.
        dir(QStringLiteral("22222222J"), QStringLiteral("PEREZ"), QString(), QStringLiteral("LUIS"), QStringLiteral("S"),
            QStringLiteral("955555555"), kEmail2);
        // The CIF is built from the company number, so company 2 gets B00000002 and finds its name
        // and telephone in the address row with that NIF.
        for (const auto &e : {std::pair{1, "O"}, std::pair{2, "C"}, std::pair{3, "O"}})
            InsertaFila(z, QStringLiteral("empconta"),
                        {{QStringLiteral("emp_cod"), e.first}, {QStringLiteral("apli"), QLatin1String(e.second)},
                         {QStringLiteral("emp_cif"), QStringLiteral("B0000000%1").arg(e.first)}, {QStringLiteral("ndir"), 1},
                         {QStringLiteral("emp_nomcon"), QStringLiteral("CONTACTO %1").arg(e.first)}});

        // Company 1 (Kex): key A with the insurance flag only, two declarations of key B
        // (the first a lease with two properties, the second with cash), a party whose
        // only declaration carries nothing, and the marker row.
        fila(1, "O", 3, "11111111H", "A", {{"b347_os", "S"}});
        // fila() does not add up the quarters, so the total is given by hand: 1000 + 2000 = 3000.
        // The two leases of this declaration, 1800 + 1200, come to the same figure.
        fila(1, "O", 1, "11111111H", "B", {{"b347_aln", "S"}, {"b347_imp1t", 1000.0}, {"b347_imp2t", 2000.0}, {"b347_imp", 3000.0}});
        // It shares party, company and key with the previous declaration, which is what brings out
        // the separator line. The quarters give 500 + 4000 = 4500, and the cash goes on a line of
        // its own with its year.
        fila(1, "O", 2, "11111111H", "B",
             {{"b347_imp3t", 500.0}, {"b347_imp4t", 4000.0}, {"b347_imp", 4500.0}, {"b347_impmet", 6500.5}, {"b347_metejer", 2021}});
        fila(1, "O", 4, "22222222J", "D", {});
        // It has neither NIF nor key, and the hand-worked list holds no line for it.
        fila(1, "O", 999999, "", "", {});
        arrendamiento(1, 1, 1, "REF1", "CL", "MAYOR", "5", "1", "A", "MADRID", 1800);
        // Number, floor and door are blank, to fix how the address is put together without them:
        // "AV SOL  , TOLEDO", with no "nº".
        arrendamiento(1, 1, 2, "REF2", "AV", "SOL", "", "", "", "TOLEDO", 1200);
        // Company 2 (accounting): the same party's key B again (no separator across
        // companies) with reverse charge and a transfer; the second party by cash criterion.
        fila(2, "C", 1, "11111111H", "B",
             {{"b347_pasivo", "S"}, {"b347_imp1t", 100.0}, {"b347_imp", 100.0}, {"b347_impinm4t", 3500.0}, {"b347_impinm", 3500.0}});
        // The cash-criterion amount is different from the total, so it can be recognised as the
        // figure of the D line while 4000 stays on the B line.
        fila(2, "C", 2, "22222222J", "A", {{"b347_caja", "S"}, {"b347_imp1t", 4000.0}, {"b347_imp", 4000.0}, {"b347_impcritc", 1234.56}});
        // Company 3 is barred to the user; another year does not count.
        fila(3, "O", 1, "22222222J", "B", {{"b347_imp1t", 5000.0}, {"b347_imp", 5000.0}});
        // If the year were not filtered, this 9 would add a B line under key A of the first party.
        fila(1, "O", 9, "11111111H", "A", {{"b347_imp1t", 9.0}, {"b347_imp", 9.0}}, 2020);
        // The permission row below only counts for this user. The last part of RangosYPuestos
        // changes to the administrator to get past it.
        Mmain::Valores().CodUsu = QStringLiteral("017");
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO permisos (emp, usu, apli, regimen, deneg) VALUES ('003', '017', 'O', 'G', 1)"),
                           db->conn(QStringLiteral("qvinto")));
    }

    // Inserts one declaration with the identifying columns filled in and the rest taken from
    // campos. The surname follows the first digit of the NIF: "1" gives GARCIA, anything else
    // PEREZ.
    void fila(int emp, const char *apli, int cod, const char *nif, const char *cla,
              std::initializer_list<std::pair<const char *, QVariant>> campos, int ano = 2021)
    {
        QVariantMap f{{QStringLiteral("ano"), ano},
                      {QStringLiteral("apli"), QLatin1String(apli)},
                      {QStringLiteral("emp"), emp},
                      {QStringLiteral("code"), 0},
                      {QStringLiteral("cif"), QStringLiteral("B0000000%1").arg(emp)},
                      {QStringLiteral("ndir"), 1},
                      {QStringLiteral("b347_cod"), cod},
                      {QStringLiteral("b347_nif"), QLatin1String(nif)},
                      {QStringLiteral("b347_cla"), QLatin1String(cla)},
                      {QStringLiteral("b347_ape1"), QLatin1String(nif).startsWith(QLatin1Char('1')) ? QStringLiteral("GARCIA") : QStringLiteral("PEREZ")}};
        // insert() replaces a value already under the same name, so campos can also override the
        // defaults above.
        for (const auto &c : campos)
            f.insert(QLatin1String(c.first), c.second);
        inserta(QStringLiteral("mod347"), f);
    }
    // Year, application and key are fixed to 2021, "O" and "B", so a lease can only belong to such
    // a declaration. The pair emp and cod ties it to its row in mod347, and lin numbers the
    // properties inside it.
    void arrendamiento(int emp, int cod, int lin, const char *ref, const char *sig, const char *dom, const char *num,
                       const char *pis, const char *pue, const char *pob, double imp)
    {
        inserta(QStringLiteral("mod347arr"),
                {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("O")}, {QStringLiteral("emp"), emp},
                 {QStringLiteral("code"), 0}, {QStringLiteral("b347_cod"), cod}, {QStringLiteral("b347arr_cod"), lin},
                 {QStringLiteral("b347_cla"), QStringLiteral("B")}, {QStringLiteral("b347arr_refa"), QLatin1String(ref)},
                 {QStringLiteral("b347arr_siga"), QLatin1String(sig)}, {QStringLiteral("b347arr_doma"), QLatin1String(dom)},
                 {QStringLiteral("b347arr_numa"), QLatin1String(num)}, {QStringLiteral("b347arr_pisa"), QLatin1String(pis)},
                 {QStringLiteral("b347arr_puea"), QLatin1String(pue)}, {QStringLiteral("b347arr_pob"), QLatin1String(pob)},
                 {QStringLiteral("b347arr_impa"), imp}});
    }
    // The members are first NIF, last NIF, first company and last company. NIFs are compared as
    // text, so nine zeros and nine Zs enclose the parties of the fixture.
    static Rel347::Rangos todo() { return {QStringLiteral("000000000"), QStringLiteral("ZZZZZZZZZ"), 1, 9999}; }

    // The work-table rows of a computer, "|"-joined.
    QStringList lineas(const QString &columnas, const QString &tabla = QStringLiteral("lrelnif347"),
                       const QString &usu = QStringLiteral("PUESTO1"), const QString &orden = QStringLiteral("orden"))
    {
        // Only usu is bound as a parameter. Columns, table and order are pasted into the SQL, so
        // they must be literals from the tests.
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT %1 FROM %2 WHERE usu = ? ORDER BY %3").arg(columnas, tabla, orden), {usu},
                       modelos());
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.numCampos(); ++i) {
                const Valor v = rs.campo(i);
                // Numbers are written with two decimals and a final ".00" is dropped: 3000 gives
                // "3000" and 6500.5 gives "6500.50". The same expected text then serves integer
                // and decimal columns on both engines. An unset column becomes an empty field.
                f << (v.esNumero() ? QString::number(v.numero(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.00$")))
                                   : QvaRCom::NuloACadena(v));
            }
            r << f.join(QLatin1Char('|'));
        }
        return r;
    }
};

// Line types follow from what a declaration carries. A comes from a flag, B from operation
// amounts, C from real-estate transfers, D from cash or cash-criterion amounts, and E goes before
// a repeated key of the same party and company. Declaration 2 of company 1 has no flag, so it
// gives E, B and D but no A.
TEST_P(RelNif347, LineasDeLaRelacionCalculadasAMano)
{
    ASSERT_TRUE(Rel347::GeneraRelacion(todo()));
    const QString a = QStringLiteral("A.-Compras Mayores de 3.005,06 Euros");
    const QString b = QStringLiteral("B.-Ventas Mayores de 3.005,06 Euros");
    // orden|tipo|emp|apli|nifdec|clave|descla|os|al|oc|isp|od|desimp|imp1t..imp4t|total|impmet|ejeim
    const QStringList esperado{
        "1|A|1|O|11111111H|A|" + a + "|S|||||" + "|0|0|0|0|0|0|0",
        // The A line keeps "Importes" of the previous declaration's unwritten cash line.
        "2|A|1|O|11111111H|B|" + b + "||S||||Importes|0|0|0|0|0|0|0",
        "3|B|1|O|11111111H|B|" + b + "||S||||Importes Operaciones |1000|2000|0|0|3000|0|0",
        // Second declaration of key B for the same party and company: the separator.
        "4|E|1|O|11111111H|B|" + b + "||||||" + "|0|0|0|0|0|0|0",
        "5|B|1|O|11111111H|B|" + b + "||||||Importes Operaciones |0|0|500|4000|4500|0|0",
        "6|D|1|O|11111111H|B|" + b + "||||||Importes|0|0|0|0|0|6500.50|2021",
        // Company 2: key B again, no separator across companies.
        "7|A|2|C|11111111H|B|" + b + "||||S||" + "|0|0|0|0|0|0|0",
        "8|B|2|C|11111111H|B|" + b + "||||S||Importes Operaciones |100|0|0|0|100|0|0",
        "9|C|2|C|11111111H|B|" + b + "||||S||Transmisión de inmuebles|0|0|0|3500|3500|0|0",
        // The second party: its key D of company 1 writes nothing, so the A line of
        // company 2 carries "Importes"; company 3 is barred.
        "10|A|2|C|22222222J|A|" + a + "|||S|||Importes|0|0|0|0|0|0|0",
        "11|B|2|C|22222222J|A|" + a + "|||S|||Importes Operaciones |4000|0|0|0|4000|0|0",
        "12|D|2|C|22222222J|A|" + a + "|||S|||Importes|0|0|0|0|1234.56|0|0",
    };
    EXPECT_EQ(lineas(QStringLiteral("orden, tipo, emp, apli, nifdec, clave, descla, os, al, oc, isp, od, desimp, imp1t, imp2t, "
                                    "imp3t, imp4t, total, impmet, ejeim")),
              esperado);
    // The leases of the first B line, numbered from 1 and tied to it by orden.
    EXPECT_EQ(lineas(QStringLiteral("emp, clave, orden, refcat, dir, total, lin"), QStringLiteral("lrelnif347arr"),
                     QStringLiteral("PUESTO1"), QStringLiteral("orden, lin")),
              (QStringList{"1|B|3|REF1|CL MAYOR nº 5 1 A, MADRID|1800|1", "1|B|3|REF2|AV SOL  , TOLEDO|1200|2"}));
    // The party's and the company's data on every line, e-mails cut to whole addresses.
    const QStringList datos = lineas(QStringLiteral("nomdec, teldec, movildec, emaildec, cifemp, nomemp, razemp, perconemp, telemp"));
    EXPECT_EQ(datos.first(), QStringLiteral("GARCIA LOPEZ ANA|944444444|644444444|primera.direccion@correo.es;segunda@empresa.com|"
                                            "B00000001|TALLERES NORTE SL|TALLERES NORTE|CONTACTO 1|911111111"));
    // The 60-character e-mail ends after "@d", at 50. The empty field after the company name is
    // the missing razemp.
    EXPECT_EQ(datos.last(), QStringLiteral("PEREZ  LUIS|955555555|655555555|") + QString(48, QLatin1Char('a'))
                                + QStringLiteral("@d|B00000002|ALMACENES SUR SA||CONTACTO 2|922222222"));
    // The report: each line with its leased properties under it.
    delete FrmLisCrN::Ventana();
    Guion g;
    ASSERT_TRUE(Rel347::Imprimir(todo(), true));
    ASSERT_TRUE(FrmLisCrN::Ventana()->Crp);
    const QString h = FrmLisCrN::Ventana()->Crp->htmlCompleto();
    // These are positions in the HTML, with -1 for a text that is not found. The first "3.000,00"
    // is the total of the leased declaration.
    const qsizetype linea = h.indexOf(QStringLiteral("3.000,00"));
    const qsizetype i1 = h.indexOf(QStringLiteral("Inmueble 1: REF1  CL MAYOR nº 5 1 A, MADRID"));
    const qsizetype i2 = h.indexOf(QStringLiteral("Inmueble 2: REF2  AV SOL  , TOLEDO"));
    // Since linea is at least 0, requiring i1 > linea and i2 > i1 also fails when a property is
    // missing.
    EXPECT_TRUE(linea >= 0 && i1 > linea && i2 > i1) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("6.500,50")));
    EXPECT_TRUE(h.contains(QStringLiteral("1.234,56")));
    // The window is reached through a static function and outlives the test, so it is removed here
    // to leave no report for the next one.
    delete FrmLisCrN::Ventana();
}

// The generations here follow one another on the same computer name, so each check also shows that
// the lines of the previous run are gone.
TEST_P(RelNif347, RangosYPuestos)
{
    // Rows of another computer are neither emptied nor mixed in.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO lrelnif347 (usu, orden, tipo) VALUES ('PUESTO2', 1, 'B')"), modelos());
    // The first NIF is a bare "2": as text "11111111H" sorts before it and "22222222J" after it,
    // which leaves one party in company 2.
    ASSERT_TRUE(Rel347::GeneraRelacion({QStringLiteral("2"), QStringLiteral("ZZZZZZZZZ"), 2, 2}));
    // The third field is empty because that row was inserted without a company.
    EXPECT_EQ(lineas(QStringLiteral("orden, tipo, emp"), QStringLiteral("lrelnif347"), QStringLiteral("PUESTO2")),
              QStringList{QStringLiteral("1|B|")});
    // One declaration gives all three lines: A for the cash-criterion flag, B for the 4000 and D
    // for the 1234.56.
    EXPECT_EQ(lineas(QStringLiteral("tipo, nifdec")),
              (QStringList{"A|22222222J", "B|22222222J", "D|22222222J"}));
    // An empty final NIF selects no party: nothing written, the message and no report.
    Guion g;
    EXPECT_FALSE(Rel347::Imprimir({QString(), QString(), 1, 9999}, true));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No hay importes declarados en el rango seleccionado.")});
    // The three lines of the previous run must be gone, so the table is emptied even when nothing
    // is selected.
    EXPECT_TRUE(lineas(QStringLiteral("tipo")).isEmpty());
    // The administrator sees the barred company too.
    Mmain::Valores().CodUsu = Mmain::UsuarioAdministrador();
    ASSERT_TRUE(Rel347::GeneraRelacion({QStringLiteral("22222222J"), QStringLiteral("22222222J"), 3, 3}));
    // This declaration has no flag, so its B line comes without an A line before it.
    EXPECT_EQ(lineas(QStringLiteral("tipo, emp, total")), QStringList{QStringLiteral("B|3|5000")});
}

// The pick list is replaced by a function that keeps the request and answers at once. The test
// then runs the requested SQL itself to see which parties the user would have been offered.
TEST_P(RelNif347, ElegirNifConSusCondiciones)
{
    PeticionElegir pedida;
    // The function captures pedida by reference and keeps a copy of each request. It writes the
    // chosen NIF into the control named in the request, as a selection would.
    Elegir::Instala([&](const PeticionElegir &p) {
        pedida = p;
        Elegir::PonTextoControl(p.cControl, QStringLiteral("22222222J"));
        return ResultadoElegir();
    });
    QLineEdit caja;
    // Digits search by NIF with order 0, letters by surname with order 1 and without regard to
    // case. "0" lists both parties although neither NIF begins with it. Each party appears once in
    // spite of its several declarations.
    struct Caso {
        const char *texto;
        int orden;
        QStringList nifs;
    } casos[] = {{"", 0, {"11111111H", "22222222J"}},
                 {"0", 0, {"11111111H", "22222222J"}},
                 {"2222", 0, {"22222222J"}},
                 {"garc", 1, {"11111111H"}}};
    for (const Caso &c : casos) {
        // The box is filled again on each round, because the previous answer left "22222222J" in
        // it.
        caja.setText(QLatin1String(c.texto));
        // The result is what the answer left in the box, whatever the list holds: "garc" would
        // only offer 11111111H.
        EXPECT_EQ(Rel347::ElegirNif(&caja), QStringLiteral("22222222J"));
        EXPECT_EQ(pedida.Orden, c.orden) << c.texto;
        EXPECT_EQ(pedida.Cabecera, QStringLiteral("Selección de Perceptores"));
        Recordset rs;
        // Running the SQL with its own parameters and connection proves that the conditions are
        // valid on the engine under test.
        ModSQL::AbreRs(rs, pedida.sSql, pedida.sParametros, pedida.CString);
        EXPECT_EQ(columna(rs, QStringLiteral("Dir_nif")), c.nifs) << c.texto;
    }
    // The installed function refers to local variables, so it must be removed before they go out
    // of scope.
    Elegir::Instala(nullptr);
}

// A plain TEST, as the cut works on text alone and needs no database.
TEST(RecortaCorreo347, DireccionesEnterasHasta50)
{
    // The four cases are a cut back to the last whole address, a cut inside a single long address,
    // a text of exactly 50 that stays as it is, and an empty one.
    struct Caso {
        QString texto, esperado;
    } casos[] = {{kEmail1, QStringLiteral("primera.direccion@correo.es;segunda@empresa.com")},
                 {kEmail2, QString(48, QLatin1Char('a')) + QStringLiteral("@d")},
                 {QString(50, QLatin1Char('b')), QString(50, QLatin1Char('b'))},
                 {QString(), QString()}};
    for (const Caso &c : casos)
        EXPECT_EQ(Rel347::RecortaCorreo(c.texto, 50), c.esperado) << c.texto.toStdString();
}

// Runs every RelNif347 test once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Motores, RelNif347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
