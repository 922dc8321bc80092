// The record of the 303 AEAT file for hand-built Mod303, Act303 and Prorra303
// rows, on both engines. Every expected page is written out field by field from
// the layout tables of the file (position, width, type), never from what the
// writer printed: each literal is one field, in the order of its table.

#include "common/declarante.h"
#include "models/m303/entorno_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/comun/fichero_aeat.h"
#include "platform/texto_ansi.h"

namespace {

using Gen303::DatosTrama303;

// Joins the fields with nothing between them, so the length of a page is the sum of its field
// widths. That is why a size assertion follows most of the expected pages: a field left out or
// given the wrong width shows there, before any comparison with the writer.
QString une(const QStringList &l) { return l.join(QString()); }

// Each test here runs once per database engine, with the tables, rows and fillers of the base
// fixture. The two helpers build pieces that recur in several expected pages and have a fixed
// width in the layout.
class Fichero303 : public EntornoFichero303 {
protected:
    // The declarant as the 2021 pages carry it: the tax id followed by one name field of 80. The
    // tax id goes in as given, so it must have 9 characters for the block to take its 89
    // positions; a shorter one would shift the fields after it.
    static QString bloque(const QString &nif, const QString &nombre)
    {
        // The last argument makes leftJustified cut a name of more than 80 characters as well as
        // pad a shorter one. Without it a long name would push the rest of page 01 out of place.
        return nif + nombre.leftJustified(80, QLatin1Char(' '), true);
    }
    // A missing prorrata line: 3 blanks, two zero amounts, a blank, a zero percentage.
    static QString prorrataVacia() { return S(3) + Z(34) + S(1) + Z(5); }
};

// Accounting company, second quarter: no pages 02, 04 or 05; field 10 is "3"
// whatever the regime; rates only where base and quota add up above zero;
// a negative amount with "N" in a box the design gives a sign (box 44); a
// complementary return paid by direct debit.
TEST_P(Fichero303, TramaDeUnaEmpresaDeContabilidadDelSegundoTrimestre)
{
    // The auxiliary block takes the four digits after the dot: "21.0304" is expected below as
    // "0304".
    version(QStringLiteral("21.0304"));
    // The amounts are chosen so that each box can be told apart in the page. 12.345 tests rounding
    // to cents (1235), -8 tests the sign, and the payment follows 57 - 30 = 27. The surcharge
    // bases stay empty, so their rates must come out as "00000".
    fila303(3, 2, QStringLiteral("T"),
            {{QStringLiteral("tributacion"), QStringLiteral("2")}, {QStringLiteral("devmen"), QStringLiteral("N")},
             {QStringLiteral("c01"), 100}, {QStringLiteral("c03"), 4}, {QStringLiteral("CBIva10"), 100},
             {QStringLiteral("CCIva10"), 10}, {QStringLiteral("CBIva21"), 1000}, {QStringLiteral("CCIva21"), 210},
             {QStringLiteral("c21"), 204}, {QStringLiteral("c22"), 500}, {QStringLiteral("c23"), 105},
             {QStringLiteral("c22Ai"), 200}, {QStringLiteral("c23Ai"), 42}, {QStringLiteral("c35"), 12.345}, {QStringLiteral("c36"), -8},
             {QStringLiteral("c37"), 147}, {QStringLiteral("c38"), 57}, {QStringLiteral("C64"), 57},
             {QStringLiteral("c41"), 30}, {QStringLiteral("CN78"), 30}, {QStringLiteral("c46"), 27},
             {QStringLiteral("ingre"), 27}});
    // Loads the row just inserted, so the pages are built from stored values and not from an
    // object filled by hand. The row must therefore be complete before this call.
    Cls303 r = carga(3, 2, QStringLiteral("T"));
    // What the return itself does not hold: declarant, bank data, declaration type and period. The
    // year, the boxes and the regime come from r.
    DatosTrama303 d;
    d.bloqueDeclarante = bloque(QStringLiteral("B12345674"), QStringLiteral("TALLERES NORTE SL"));
    d.bic = QStringLiteral("CAIXESBB");
    d.iban = QStringLiteral("ES7620770024003102575766");
    d.tipoDeclaracion = QStringLiteral("I");
    d.periodo = QStringLiteral("2T");
    d.periodoEjecucion = 2;
    d.mensu = QStringLiteral("T");
    d.justificanteAnterior = QStringLiteral("3030000000001");
    d.domiciliacion = QStringLiteral("N");

    // Amounts are in cents over 17 positions and rates in hundredths over 5, without a decimal
    // separator: 100 becomes 00000000000010000 and 4 % becomes 00400. The trailing numbers are the
    // field numbers of the layout.
    const QString liquidacion = une({
        QStringLiteral("00000000000010000"), QStringLiteral("00400"), QStringLiteral("00000000000000400"),   // 22-24
        QStringLiteral("00000000000010000"), QStringLiteral("01000"), QStringLiteral("00000000000001000"),   // 25-27
        QStringLiteral("00000000000100000"), QStringLiteral("02100"), QStringLiteral("00000000000021000"),   // 28-30
        Z17(6),                                                                                            // 31-36
        Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                        // 37-42
        Z17(), QStringLiteral("00000"), Z17(),                                                             // 43-45
        Z17(2),                                                                                            // 46-47
        QStringLiteral("00000000000020400"), QStringLiteral("00000000000050000"),                           // 48-49
        QStringLiteral("00000000000010500"), Z17(6),                                                        // 50-56
        QStringLiteral("00000000000020000"), QStringLiteral("00000000000004200"),                           // 57-58
        Z17(5), QStringLiteral("00000000000001235"), QStringLiteral("N0000000000000800"),                   // 59-65
        QStringLiteral("00000000000014700"), QStringLiteral("00000000000005700"),                           // 66-67
    });
    // 40 amounts of 17 and 6 rates of 5 give 680 + 30 = 710. A failure here means that the
    // literals above are wrong, not the writer.
    ASSERT_EQ(liquidacion.size(), 710);
    // The two zeros just before the liquidation are the flags for the 390 exemption and the volume
    // of operations. They are "0" because the second quarter is not the last period of the year;
    // the fourth-quarter test expects "1" or "2" there.
    const QString p01 = une({
        QStringLiteral("<T30301000>"), S(1), QStringLiteral("I"), d.bloqueDeclarante, QStringLiteral("2021"),
        QStringLiteral("2T"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"),
        QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
        S(8), S(1), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), liquidacion, S(600), S(13),
        QStringLiteral("</T30301000>"),
    });
    ASSERT_EQ(p01.size(), 1464);
    // The previous receipt number set in d brings the "X" before it. A BIC was also given, yet its
    // 11 positions stay blank: a declaration of type "I" writes the IBAN alone, as the cases
    // further down spell out for other types.
    const QString p03 = une({
        QStringLiteral("<T30303000>"), Z17(3), Z(85), Z17(5), QStringLiteral("00000000000005700"),
        QStringLiteral("10000"), QStringLiteral("00000000000005700"), Z17(), QStringLiteral("00000000000003000"),
        QStringLiteral("00000000000003000"), Z17(), Z17(), QStringLiteral("00000000000002700"), Z17(),
        QStringLiteral("00000000000002700"), QStringLiteral("X"), QStringLiteral("3030000000001"), S(1), S(11),
        QStringLiteral("ES7620770024003102575766") + S(10), S(17), S(583), QStringLiteral("</T30303000>"),
    });
    ASSERT_EQ(p03.size(), 1079);

    // The two pages are compared on their own first, so that a difference is reported against a
    // page of about a thousand characters before the whole frame is checked.
    EXPECT_EQ(Gen303::Pagina01(r, d), p01);
    EXPECT_EQ(Gen303::Pagina03(r, d), p03);
    const QString trama = Gen303::Registro303(r, d);
    // 17 for the opening tag, 311 for the auxiliary block, 1464 and 1079 for the pages and 18 for
    // the closing tag make 2889. A page 02, 04 or 05 slipped in would change this sum.
    EXPECT_EQ(trama.size(), 2889);
    // The frame tag carries the year and the period between fixed digits: T3030, 2021, 2T, 0000.
    EXPECT_EQ(trama, QStringLiteral("<T303020212T0000>") + aux(QStringLiteral("0304")) + p01 + p03
                         + QStringLiteral("</T303020212T0000>"));

    // The bank data by declaration type and payment check (page 03, positions 423 and 434).
    const struct {
        // Together with the next member it decides which bank fields are filled: "D" writes both,
        // "U" at most the IBAN, "C" and "N" neither.
        const char *tipo;
        // It makes a difference for type "U": with "N" the IBAN is written, with "S" it is left
        // blank.
        const char *domiciliacion;
        QString bic;
        QString iban;
    } casos[] = {
        {"D", "N", QStringLiteral("CAIXESBB   "), QStringLiteral("ES7620770024003102575766") + S(10)},
        {"U", "N", S(11), QStringLiteral("ES7620770024003102575766") + S(10)},
        {"U", "S", S(11), S(34)},
        {"C", "N", S(11), S(34)},
        {"N", "N", S(11), S(34)},
    };
    for (const auto &c : casos) {
        // A copy for each case, so that only the type and the payment check vary and d keeps its
        // values for the IBAN check after the loop.
        DatosTrama303 e = d;
        e.tipoDeclaracion = QString::fromLatin1(c.tipo);
        e.domiciliacion = QString::fromLatin1(c.domiciliacion);
        const QString p = Gen303::Pagina03(r, e);
        // mid counts from 0 and the layout from 1, so position 423 is index 422. The BIC takes 11
        // positions and a BIC of 8 is filled with 3 blanks.
        EXPECT_EQ(p.mid(422, 11), c.bic) << c.tipo << c.domiciliacion;
        // The IBAN field has 34 positions: the 24 characters of the account and 10 blanks.
        EXPECT_EQ(p.mid(433, 34), c.iban) << c.tipo << c.domiciliacion;
    }
    // An IBAN of 23 characters or fewer is never written.
    d.iban = QStringLiteral("ES76207700240031025757");
    // d still has type "I" and check "N", the pair that wrote the IBAN in the page above. The
    // length alone now empties the field, and it is blanked whole rather than written cut short.
    EXPECT_EQ(Gen303::Pagina03(r, d).mid(433, 34), S(34));
}

// Kex company, fourth quarter, exempt from the 390, in insolvency proceedings and
// in the SII: pages 02 (one agricultural and one simplified-regime line), 04 and
// two blocks of page 05 (six prorrata lines, one differentiated-regime line).
// A box the design writes without a sign ("Num") never takes a negative amount,
// nor its absolute value: the frame is refused naming the box; a box with a sign
// ("N") takes it with "N". Pages 01 and 03 of both designs.
TEST_P(Fichero303, ImporteNegativoSoloEnCasillasConSigno)
{
    // Each row sets a single column, so a refusal can come from that box alone. A non-empty error
    // means the frame must be refused; otherwise the text in the last member must appear in it.
    // The case of -0.004 rounds to zero cents, so it is no longer negative and the frame is
    // written.
    const struct {
        // The column as named in the mod303 table. The message names the box by its number and by
        // the members added into it, so the two texts need not agree: c22 is reported as C22 +
        // C22Ot + C22Cc.
        const char *columna;
        double importe;
        const char *error;     // refused with this message
        const char *escrito;   // else written with this field
    } casos[] = {
        {"CBIva21", -1000, "Casilla [07] CBIva21 + CBIva21Cc: importe negativo -1000,00 en un campo sin signo", ""},
        {"c22", -500, "Casilla [28] C22 + C22Ot + C22Cc: importe negativo -500,00 en un campo sin signo", ""},
        {"c31", -42, "Casilla [37] C31 + C23Ai: importe negativo -42,00 en un campo sin signo", ""},
        {"CN87", -5, "Casilla [87] CN87: importe negativo -5,00 en un campo sin signo", ""},
        {"c36", -8, "", "N0000000000000800"},
        {"c38", -57, "", "N0000000000005700"},
        {"c01", -0.004, "", "<T30301000>"},
        {"c41", -30, "Casilla [67] C41: importe negativo -30,00 en un campo sin signo", ""},   // 2020: last
    };
    // The cases share one database and one edition setting, so their order matters: the 2020 case
    // changes the edition for whatever would follow it in the list.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.columna);
        // The 2020 case is recognised by the box number in its message. A new case whose message
        // contains [67] would also be run with the 2020 design, and one for 2020 without it would
        // be run as 2021.
        const bool de2020 = QByteArray(c.error).contains("[67]");
        if (de2020)
            Edition::establece(Edition(2020));
        // Every case stores the same company, period and kind. The row of the previous case has to
        // go first, or the load could meet it instead of the new one.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod303"), modelos());
        fila303(3, 2, QStringLiteral("T"), {{QString::fromLatin1(c.columna), c.importe}}, de2020 ? 2020 : 2021);
        version(de2020 ? QStringLiteral("20.0207") : QStringLiteral("21.0304"));
        // The return is built with the edition under test and loaded directly, because carga
        // builds its own without naming an edition.
        Cls303 r(Edition(de2020 ? 2020 : 2021));
        ASSERT_TRUE(r.DatosPeriodo(3, 2, QStringLiteral("T"), true));
        DatosTrama303 d;
        // Both forms fill 89 positions: the 2021 design has a single name field of 80, the 2020
        // one splits it into 60 for the surnames and 20 for the first name.
        d.bloqueDeclarante = de2020 ? QStringLiteral("12345678Z") + QStringLiteral("GARCIA LOPEZ").leftJustified(60)
                                          + QStringLiteral("MARIA").leftJustified(20)
                                    : bloque(QStringLiteral("B12345674"), QStringLiteral("TALLERES NORTE SL"));
        d.tipoDeclaracion = QStringLiteral("I");
        d.periodo = QStringLiteral("2T");
        d.periodoEjecucion = 2;
        d.mensu = QStringLiteral("T");
        // The first character tells an empty text from a message: an empty error is the sign that
        // the frame must be written.
        if (*c.error) {
            try {
                Gen303::Registro303(r, d);
                // Reached when the writer does not throw. Without it a negative amount accepted in
                // silence would let the case pass.
                ADD_FAILURE() << "escrita";
            } catch (const FicheroAeat::ErrorImporteNegativo &e) {
                // The message is compared whole: box number, columns added and the amount with two
                // decimals and a comma, so -42 reads "-42,00".
                EXPECT_EQ(e.mensaje(), QString::fromUtf8(c.error));
                // The exception also hands over the amount as a number, in euros and with its
                // sign, not in cents as the file writes it.
                EXPECT_EQ(e.importe(), c.importe);
            }
        } else {
            // Searches the whole frame, so it proves that the field is written but not its
            // position. A signed field gives its first place to "N" and keeps 16 digits: -8 is
            // N0000000000000800.
            EXPECT_TRUE(Gen303::Registro303(r, d).contains(QString::fromLatin1(c.escrito)));
        }
    }
}

// The largest frame of the suite. Rows for each optional page are stored first, then the pages are
// written out by hand in the order of the record (01, 02, 03, 04, 05), and each is checked against
// its own function before the frame that joins them.
TEST_P(Fichero303, TramaDeUnaEmpresaDeKexDelCuartoTrimestreConTodasLasPaginas)
{
    // SetUp started application "C"; this restarts the workstation as "O". It comes before the
    // rows because the insert helpers stamp the current application on them.
    empieza(QStringLiteral("O"));
    version(QStringLiteral("21.0304"));
    // The SII flag is read from this row of the source program and not from the return. It turns
    // the SII indicator of page 01 to "1"; the first test stores no such row and expects "2".
    empresa(7, QStringLiteral("B12345674"), {{QStringLiteral("emp_sii"), QStringLiteral("S")}});
    // Some boxes add several columns: the 21 % base is 200 + 50 = 250 and its quota 42 + 10.5 =
    // 52.5. The lower-case "x" and the dotted heading "691.9" check that text is written in
    // capitals and without the dot.
    fila303(7, 4, QStringLiteral("T"),
            {{QStringLiteral("tributacion"), QStringLiteral("1")}, {QStringLiteral("devmen"), QStringLiteral("S")},
             {QStringLiteral("ConcurAcree"), QStringLiteral("2")}, {QStringLiteral("FecConcur"), QDate(2021, 3, 5)},
             {QStringLiteral("ProrrataEsp"), QStringLiteral("S")}, {QStringLiteral("RenoProrrataEsp"), QStringLiteral("N")},
             {QStringLiteral("NoVolOpe"), QStringLiteral("X")}, {QStringLiteral("CBIva21"), 200},
             {QStringLiteral("CBIva21Cc"), 50}, {QStringLiteral("CCIva21"), 42}, {QStringLiteral("CCIva21Cc"), 10.5},
             {QStringLiteral("c21"), 52.5}, {QStringLiteral("C22Cc"), 10}, {QStringLiteral("c46"), -250},
             {QStringLiteral("ingre"), -250}, {QStringLiteral("C48"), 285}, {QStringLiteral("C49"), 100},
             {QStringLiteral("C50"), 185}, {QStringLiteral("C58"), 185}, {QStringLiteral("T10"), QStringLiteral("1")},
             {QStringLiteral("T11"), QStringLiteral("691.9")}, {QStringLiteral("T13"), QStringLiteral("2")},
             {QStringLiteral("T14"), QStringLiteral("722")}, {QStringLiteral("Op3Per"), QStringLiteral("x")},
             {QStringLiteral("C80"), 1000}, {QStringLiteral("C79"), 1500.5}, {QStringLiteral("C88"), -500.5}});
    // The line also carries a percentage of 1 and a payment on account of 10, which the expected
    // page leaves at zero: those two fields are not filled in the fourth quarter.
    linea303(7, 4, QStringLiteral("A"), 1,
             {{QStringLiteral("AgCod"), QStringLiteral("5")}, {QStringLiteral("AgVolIng"), 1000},
              {QStringLiteral("AgIndCuo"), 0.12}, {QStringLiteral("AgCuoDev"), 120}, {QStringLiteral("AgPorIng"), 1},
              {QStringLiteral("AgIngCta"), 10}, {QStringLiteral("AgCuoOp"), 20}, {QStringLiteral("AgCuoRs"), 100}});
    // As in the agricultural line, the columns used during the year (IndActTmp, PorIngCta, IngCta)
    // hold values here so that the test can see them written as zeros.
    QVariantMap simp{{QStringLiteral("Epi"), QStringLiteral("691.9")}, {QStringLiteral("Eact"), QStringLiteral("1")},
                     {QStringLiteral("CuoDevOp"), 300}, {QStringLiteral("Reduc"), 5}, {QStringLiteral("IndActTmp"), 1},
                     {QStringLiteral("PorIngCta"), 4}, {QStringLiteral("IngCta"), 12}, {QStringLiteral("CuoSopOp"), 15},
                     {QStringLiteral("SopIndTmp"), 1}, {QStringLiteral("Resul"), 285}, {QStringLiteral("PorCuoMin"), 20},
                     {QStringLiteral("CuoMin"), 60}, {QStringLiteral("CuoRs"), 285}};
    // Units m and amount 10 x m make each module recognisable by its digits: whichever slot holds
    // 7.00 and 70.00 has received module 7. Different values per module are what allows the test
    // to see a change of slot.
    for (int m = 1; m <= 7; ++m) {
        simp.insert(QStringLiteral("Uni%1").arg(m), m);
        simp.insert(QStringLiteral("Imp%1").arg(m), 10 * m);
    }
    linea303(7, 4, QStringLiteral("B"), 1, simp);
    // A line of month 4 is not one of the quarter.
    linea303(7, 4, QStringLiteral("A"), 1, {{QStringLiteral("AgCod"), QStringLiteral("9")}}, QStringLiteral("M"));
    // The heading's first module with no VAT amount is module 3 (module 4 has none either).
    hermano(QStringLiteral("comun"), QStringLiteral("datmod"),
            {{QStringLiteral("ejer"), 2021}, {QStringLiteral("act_cod"), 77}, {QStringLiteral("act_m1iva"), 5},
             {QStringLiteral("act_m2iva"), 6}, {QStringLiteral("act_m3iva"), 0}, {QStringLiteral("act_m5iva"), 3},
             {QStringLiteral("act_m6iva"), 2}});
    // The heading is stored here without its dot and leads to activity 77, whose module amounts
    // are in the row above. The two rows must share year and activity code for "691.9" to reach
    // them.
    hermano(QStringLiteral("comun"), QStringLiteral("epimod"),
            {{QStringLiteral("ejer"), 2021}, {QStringLiteral("cod_act"), 77}, {QStringLiteral("epi_epi"), QStringLiteral("6919")}});
    // Six lines, one more than the five that fit in a page, to force a second page 05. The first
    // has its class in lower case and is expected as "E".
    for (int lin = 1; lin <= 6; ++lin)
        prorrata(7, QStringLiteral("A"), lin,
                 {{QStringLiteral("prot02"), QStringLiteral("01%1").arg(lin)}, {QStringLiteral("pro01"), 1000},
                  {QStringLiteral("pro02"), 750}, {QStringLiteral("prot03"), lin == 1 ? QStringLiteral("e") : QStringLiteral("G")},
                  {QStringLiteral("pro03"), 75}});
    // A single differentiated line: it takes the first of the two places of the first page, and
    // the second page must not repeat it.
    prorrata(7, QStringLiteral("B"), 1,
             {{QStringLiteral("prot01"), QStringLiteral("GRUPO 1")}, {QStringLiteral("c700"), 100},
              {QStringLiteral("c701"), 21}, {QStringLiteral("c717"), 21}});
    // Lines of another company, year or application are not the company's.
    prorrata(8, QStringLiteral("A"), 1, {{QStringLiteral("prot02"), QStringLiteral("999")}});
    prorrata(7, QStringLiteral("A"), 7, {{QStringLiteral("prot02"), QStringLiteral("998")}}, 2020);
    // The explicit application replaces the current one, "O", that the helper would otherwise
    // stamp on the row.
    prorrata(7, QStringLiteral("A"), 8, {{QStringLiteral("prot02"), QStringLiteral("997")}}, 2021, QStringLiteral("C"));

    Cls303 r = carga(7, 4, QStringLiteral("T"));
    DatosTrama303 d;
    d.bloqueDeclarante = bloque(QStringLiteral("B12345674"), QStringLiteral("HUERTAS DEL SUR SL"));
    d.bic = QStringLiteral("CAIXESBBXXX");
    d.iban = QStringLiteral("ES7620770024003102575766");
    // Type "D" is the one that writes both the BIC and the IBAN, and this BIC fills its 11
    // positions without padding.
    d.tipoDeclaracion = QStringLiteral("D");
    d.periodo = QStringLiteral("4T");
    d.periodoEjecucion = 4;
    d.mensu = QStringLiteral("T");
    // The exemption is passed by the caller and not read from the return. It opens page 04 in the
    // last period and sets its percentage to 100.
    d.exento390 = true;
    d.domiciliacion = QStringLiteral("N");

    // A rate is written next to a base or a quota, so the 4 % and 10 % lines are zero in all three
    // fields. The 21 % line shows the sums 250.00 and 52.50, and box 28 the 10 of C22Cc.
    const QString liquidacion = une({
        Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                        // 22-27
        QStringLiteral("00000000000025000"), QStringLiteral("02100"), QStringLiteral("00000000000005250"),   // 28-30
        Z17(6), Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                // 31-42
        Z17(), QStringLiteral("00000"), Z17(), Z17(2),                                                     // 43-47
        QStringLiteral("00000000000005250"), QStringLiteral("00000000000001000"), Z17(18),                   // 48-67
    });
    ASSERT_EQ(liquidacion.size(), 710);
    // The insolvency date is written as day, month and year in 8 digits: 5 March 2021 is 05032021.
    // In the last period the exemption and volume flags before the liquidation take real values,
    // here "1" and "2".
    const QString p01 = une({
        QStringLiteral("<T30301000>"), S(1), QStringLiteral("D"), d.bloqueDeclarante, QStringLiteral("2021"),
        QStringLiteral("4T"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
        QStringLiteral("05032021"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
        liquidacion, S(600), S(13), QStringLiteral("</T30301000>"),
    });
    // Code 5 becomes "05" and the index 0.12 has five decimals, "012000". The percentage and the
    // payment on account are zero in this quarter although the row holds 1 and 10; the quotas 20
    // and 100 are written instead.
    const QString agricola = une({
        QStringLiteral("05"), QStringLiteral("00000000000100000"), QStringLiteral("012000"),
        QStringLiteral("00000000000012000"), QStringLiteral("00000"), Z17(), QStringLiteral("00000000000002000"),
        QStringLiteral("00000000000010000"),
    });
    ASSERT_EQ(agricola.size(), 98);
    // Module 7 moves to the slot of the first module without a VAT amount, here the third, and its
    // own slot is left at zero. The 3 units and the 30 of module 3 are not written anywhere. Units
    // have 10 positions with two decimals, so 7 is 0000000700.
    const QString simplificada = une({
        QStringLiteral("6919"), QStringLiteral("1"),
        QStringLiteral("0000000100"), QStringLiteral("00000000000001000"),   // slot 1: module 1
        QStringLiteral("0000000200"), QStringLiteral("00000000000002000"),   // slot 2: module 2
        QStringLiteral("0000000700"), QStringLiteral("00000000000007000"),   // slot 3: module 7
        QStringLiteral("0000000400"), QStringLiteral("00000000000004000"),
        QStringLiteral("0000000500"), QStringLiteral("00000000000005000"),
        QStringLiteral("0000000600"), QStringLiteral("00000000000006000"),
        Z(10), Z17(),                                                         // slot 7: zeros
        QStringLiteral("00000000000030000"), QStringLiteral("00000000000000500"), QStringLiteral("000"),
        QStringLiteral("00000"), Z17(), QStringLiteral("00000000000001500"), QStringLiteral("100"),
        QStringLiteral("00000000000028500"), QStringLiteral("02000"), Z17(), QStringLiteral("00000000000006000"),
        QStringLiteral("00000000000028500"),
    });
    ASSERT_EQ(simplificada.size(), 346);
    // The page has room for two agricultural and two simplified lines. An unused agricultural line
    // is 98 zeros; an unused simplified one has 5 blanks for heading and kind and then 341 zeros.
    // The 12 amounts after them are the payments on account, zero in this quarter, and boxes 48 to
    // 58.
    const QString p02 = une({
        QStringLiteral("<T30302000>"), S(1), agricola, Z(98), simplificada, S(5) + Z(341), Z17(),
        QStringLiteral("00000000000028500"), QStringLiteral("00000000000010000"), QStringLiteral("00000000000018500"),
        Z17(7), QStringLiteral("00000000000018500"), S(590), QStringLiteral("</T30302000>"),
    });
    ASSERT_EQ(p02.size(), 1706);
    // The result of -250 is written with "N" in both boxes that carry it, and the 100 % share
    // stays at "10000" even though its base is zero.
    const QString p03 = une({
        QStringLiteral("<T30303000>"), Z17(3), Z(85), Z17(5), Z17(), QStringLiteral("10000"), Z17(), Z17(4), Z17(),
        QStringLiteral("N0000000000025000"), Z17(), QStringLiteral("N0000000000025000"), S(1), S(13), S(1),
        QStringLiteral("CAIXESBBXXX"), QStringLiteral("ES7620770024003102575766") + S(10), S(17), S(583),
        QStringLiteral("</T30303000>"),
    });
    ASSERT_EQ(p03.size(), 1079);
    // Two activities are stored and the block has six places. An empty place is "0" and 4 blanks,
    // while a used one holds its key and the heading without the dot, filled to 4 positions. The
    // "x" of Op3Per follows as "X".
    const QString p04 = une({
        QStringLiteral("<T30304000>"), S(1), QStringLiteral("1"), QStringLiteral("6919"), QStringLiteral("2"),
        QStringLiteral("722 "), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4),
        QStringLiteral("0") + S(4), QStringLiteral("X"), Z(5), Z(5), Z(5), Z(5), QStringLiteral("10000"),
        QStringLiteral("00000000000100000"), Z17(5),              // 80 at 69; 81, 93, 94, 83, 84
        Z17(), Z17(3),                                             // 125 at 171; 126, 127, 128
        Z17(), Z17(4), QStringLiteral("00000000000150050"), Z17(),  // 86; 95 to 98; 79; 99
        QStringLiteral("N0000000000050050"), S(600), QStringLiteral("</T30304000>"),   // 88; reserved
    });
    ASSERT_EQ(p04.size(), 986);
    // 3 + 17 + 17 + 1 + 5 = 43 positions, the same as an empty prorrata line, so used and unused
    // places can be exchanged without moving the rest of the page. 75 % is written 07500.
    auto lineaA = [](int lin, const char *clase) {
        return QStringLiteral("01%1").arg(lin) + QStringLiteral("00000000000100000") + QStringLiteral("00000000000075000")
             + QString::fromLatin1(clase) + QStringLiteral("07500");
    };
    // 18 amounts of 17, 306 in all: the first two columns and the last have values and the 15
    // between them are zero.
    const QString lineaB = QStringLiteral("00000000000010000") + QStringLiteral("00000000000002100") + Z17(15)
                         + QStringLiteral("00000000000002100");
    // Each page takes five prorrata lines and two differentiated ones. The sixth prorrata line
    // opens a second page, marked "C", whose other places are filled with empty lines so that it
    // keeps its 1523 positions.
    const QString p05 = une({
        QStringLiteral("<T30305000>"), S(1), lineaA(1, "E"), lineaA(2, "G"), lineaA(3, "G"), lineaA(4, "G"),
        lineaA(5, "G"), lineaB, Z(306), S(672), QStringLiteral("</T30305000>"),
        QStringLiteral("<T30305000>"), QStringLiteral("C"), lineaA(6, "G"), prorrataVacia(), prorrataVacia(),
        prorrataVacia(), prorrataVacia(), Z(306), Z(306), S(672), QStringLiteral("</T30305000>"),
    });
    ASSERT_EQ(p05.size(), 2 * 1523);

    EXPECT_EQ(Gen303::Pagina01(r, d), p01);
    EXPECT_EQ(Gen303::Pagina02(r), p02);
    EXPECT_EQ(Gen303::Pagina03(r, d), p03);
    // The period, its kind and the exemption are arguments of this function, not taken from d as
    // in pages 01 and 03.
    EXPECT_EQ(Gen303::GeneraPaginaAnual(r, QStringLiteral("T"), 4, true), p04);
    EXPECT_EQ(Gen303::GeneraPaginaProrrata(r), p05);
    const QString trama = Gen303::Registro303(r, d);
    EXPECT_EQ(trama, QStringLiteral("<T303020214T0000>") + aux(QStringLiteral("0304")) + p01 + p02 + p03 + p04 + p05
                         + QStringLiteral("</T303020214T0000>"));
    // 17 + 311 + 1464 + 1706 + 1079 + 986 + 3046 + 18 = 8627, where 3046 is the two prorrata
    // pages.
    EXPECT_EQ(trama.size(), 8627);

    // Not exempt: field 20 "2", field 21 "0", the page-04 percentage zero.
    d.exento390 = false;
    const QString p = Gen303::Pagina01(r, d);
    // The volume flag falls to "0" even though the return still has NoVolOpe set: it has a value
    // only for a company exempt from the 390.
    EXPECT_EQ(p.mid(127, 2), QStringLiteral("20"));
    // The tag takes 11 positions and the percentage comes 52 further on, at index 63.
    EXPECT_EQ(Gen303::GeneraPaginaAnual(r, QStringLiteral("T"), 4, false).mid(11 + 52, 5), QStringLiteral("00000"));
}

// 2021 from the third quarter or July (design v2.05): page 03 writes boxes 120,
// 122, 123 and 124 at 63, 97, 114 and 131 (80 reserved, zeros) and box 61 at 46 is
// zero; in the first half box 61 is written and 63 to 147 are zeros. Page 04 has
// box 125 at 171 and 126 to 128 at 188, 205 and 222.
TEST_P(Fichero303, PaginasTresYCuatroDelSegundoSemestreDe2021)
{
    version(QStringLiteral("21.0304"));
    // The map fills the boxes of both halves of the year at once: c44 for box 61 and C120 to C124
    // for the new ones. The period alone then decides which set is written and which is left at
    // zero, so the same row serves all the cases below.
    const QVariantMap cajas{{QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("c42"), 100},
                            {QStringLiteral("c43"), 50},  {QStringLiteral("c44"), 300}, {QStringLiteral("C120"), 200},
                            {QStringLiteral("C122"), 100}, {QStringLiteral("C123"), 30}, {QStringLiteral("C124"), -20}};
    fila303(60, 3, QStringLiteral("T"), cajas);
    Cls303 r = carga(60, 3, QStringLiteral("T"));
    DatosTrama303 d;
    d.bloqueDeclarante = bloque(QStringLiteral("B00000060"), QStringLiteral("EMPRESA"));
    // Type "N" writes no bank data, which leaves the BIC and IBAN fields blank in the expected
    // page.
    d.tipoDeclaracion = QStringLiteral("N");
    d.periodo = QStringLiteral("3T");
    d.periodoEjecucion = 3;
    d.mensu = QStringLiteral("T");
    // The amounts are given one per line up to box 124 because this stretch is the one that
    // depends on the period. The rest of the page keeps its usual fields, with the fixed 100 %
    // share.
    const QString p03 = une({
        QStringLiteral("<T30303000>"),
        QStringLiteral("00000000000010000"),   // 59 at 12
        QStringLiteral("00000000000005000"),   // 60 at 29
        Z17(),                                 // 61 at 46: first half only
        QStringLiteral("00000000000020000"),   // 120 at 63
        Z17(),                                 // 80: reserved
        QStringLiteral("00000000000010000"),   // 122 at 97
        QStringLiteral("00000000000003000"),   // 123 at 114
        QStringLiteral("N0000000000002000"),   // 124 at 131
        Z17(5), Z17(), QStringLiteral("10000"), Z17(), Z17(), Z17(), Z17(), Z17(), Z17(),   // 62 to 68
        Z17(3), S(1), S(13), S(1), S(11), S(34), S(17), S(583), QStringLiteral("</T30303000>"),
    });
    ASSERT_EQ(p03.size(), 1079);
    EXPECT_EQ(Gen303::Pagina03(r, d), p03);
    // Page 01 comes from the writer itself here, so this line checks the order and the tags of the
    // frame and not the content of that page. With application "C" no page 02, 04 or 05 is
    // expected.
    EXPECT_EQ(Gen303::Registro303(r, d), QStringLiteral("<T303020213T0000>") + aux(QStringLiteral("0304"))
                                             + Gen303::Pagina01(r, d) + p03 + QStringLiteral("</T303020213T0000>"));

    // Positions 46 to 147 by period: box 61 or boxes 120 to 124.
    const QString segunda = Z17() + QStringLiteral("00000000000020000") + Z17() + QStringLiteral("00000000000010000")
                          + QStringLiteral("00000000000003000") + QStringLiteral("N0000000000002000");
    // 300 in box 61 and five zero amounts: 17 + 85 = 102 positions, the same stretch that the
    // second-half text fills with six separate boxes.
    const QString primera = QStringLiteral("00000000000030000") + Z(85);
    const struct {
        // A month or a quarter, according to the kind in the next member: 3 is a quarter of the
        // second half, while 6 as a month still belongs to the first.
        int per;
        const char *mensu;
        QString esperado;
    } casos[] = {{1, "T", primera}, {2, "T", primera}, {4, "T", segunda},
                 {6, "M", primera}, {7, "M", segunda}, {12, "M", segunda}};
    for (const auto &c : casos) {
        // Only the copy of the return changes and d goes on saying "3T". The expected values
        // therefore show that the half of the year is taken from Per and Mensu of the return.
        Cls303 x = r;
        x.Per = c.per;
        x.Mensu = QString::fromLatin1(c.mensu);
        EXPECT_EQ(Gen303::Pagina03(x, d).mid(45, 102), c.esperado) << c.per << c.mensu;
    }

    // The year-end page of an exempt company: 84, then 125 to 128, then 86; 88 adds them.
    fila303(61, 4, QStringLiteral("T"),
            {{QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("T10"), QStringLiteral("1")},
             {QStringLiteral("T11"), QStringLiteral("453")}, {QStringLiteral("C84"), 10}, {QStringLiteral("C85"), 99},
             {QStringLiteral("C125"), 20}, {QStringLiteral("C126"), 30}, {QStringLiteral("C127"), 40},
             {QStringLiteral("C128"), -5}, {QStringLiteral("C86"), 1}});
    Cls303 q = carga(61, 4, QStringLiteral("T"));
    // The stored row has no C88; this call works it out from the other boxes. It must run before
    // page 04 is built, which writes the value it finds in the return.
    q.CalculaModelo();
    // 84, 125, 126, 127, 128 and 86 add up to 96. Box 85 was stored as 99 so that including it by
    // mistake would be noticed.
    EXPECT_DOUBLE_EQ(q.C88, 10 + 20 + 30 + 40 - 5 + 1);   // box 85 is not the 2021 design's
    d.periodo = QStringLiteral("4T");
    d.periodoEjecucion = 4;
    d.exento390 = true;
    const QString p04 = Gen303::GeneraPaginaAnual(q, QStringLiteral("T"), 4, true);
    ASSERT_EQ(p04.size(), 986);
    // These checks read single fields by index, one less than the position in the note. Different
    // amounts in neighbouring boxes make a swap between two of them visible.
    EXPECT_EQ(p04.mid(153, 17), QStringLiteral("00000000000001000"));   // 84 at 154
    EXPECT_EQ(p04.mid(170, 17), QStringLiteral("00000000000002000"));   // 125 at 171
    EXPECT_EQ(p04.mid(187, 17), QStringLiteral("00000000000003000"));   // 126 at 188
    EXPECT_EQ(p04.mid(204, 17), QStringLiteral("00000000000004000"));   // 127 at 205
    EXPECT_EQ(p04.mid(221, 17), QStringLiteral("N0000000000000500"));   // 128 at 222
    EXPECT_EQ(p04.mid(238, 17), QStringLiteral("00000000000000100"));   // 86 at 239
    // The total of 96 computed above, in cents.
    EXPECT_EQ(p04.mid(357, 17), QStringLiteral("00000000000009600"));   // 88 at 358
    EXPECT_TRUE(Gen303::Registro303(q, d).contains(p04));
    // The same return of a company that files the 390: no page 04.
    d.exento390 = false;
    // Searching for the opening tag is enough to show that the page is absent; the return and the
    // period are the same ones that produced it just before.
    EXPECT_FALSE(Gen303::Registro303(q, d).contains(QStringLiteral("<T30304000>")));
}

// The 2020 design: the declarant's names in 60 and 20, the SII and 390 flags
// after the liquidation with the two first-quarter declarations, the year-end
// information and box 67 in page 03, the prorrata page as page 04; a Kex return
// without activity gets the fixed page 02 whatever boxes 48 to 58 hold.
TEST_P(Fichero303, TramaDeLaEdicion2020)
{
    // The edition is set first, so the restart, the rows and the return that follow all work under
    // the 2020 design.
    Edition::establece(Edition(2020));
    empieza(QStringLiteral("O"));
    version(QStringLiteral("20.0207"));
    // Several values are there to be ignored in a first quarter: C51 because the fixed page 02
    // does not read it, and the activity with C80 and C88 because the year-end block is empty. Box
    // 67, from c41, is the one that must reach page 03.
    fila303(9, 1, QStringLiteral("T"),
            {{QStringLiteral("tributacion"), QStringLiteral("2")}, {QStringLiteral("SinAct"), QStringLiteral("S")},
             {QStringLiteral("c01"), 50}, {QStringLiteral("c03"), 2}, {QStringLiteral("c41"), 67.5},
             {QStringLiteral("C51"), 99}, {QStringLiteral("T10"), QStringLiteral("1")},
             {QStringLiteral("T11"), QStringLiteral("453")}, {QStringLiteral("C80"), 300}, {QStringLiteral("C88"), 300}},
            2020);
    // One differentiated line with no ordinary prorrata line is enough to produce the prorrata
    // page.
    prorrata(9, QStringLiteral("B"), 1, {{QStringLiteral("c716"), 5.5}}, 2020);
    Cls303 r(Edition(2020));
    ASSERT_TRUE(r.DatosPeriodo(9, 1, QStringLiteral("T"), true));
    DatosTrama303 d;
    // The surnames are padded to 60 and the first name to 20, so the block takes the same 89
    // positions as in 2021.
    d.bloqueDeclarante = QStringLiteral("12345678Z") + QStringLiteral("GARCIA LOPEZ").leftJustified(60)
                       + QStringLiteral("MARIA").leftJustified(20);
    d.tipoDeclaracion = QStringLiteral("N");
    d.periodo = QStringLiteral("1T");
    d.periodoEjecucion = 1;
    d.mensu = QStringLiteral("T");
    // Set on purpose although the page has no place for it: positions 840 and 841 must stay blank
    // all the same.
    d.renuncia = true;

    const QString liquidacion = une({
        QStringLiteral("00000000000005000"), QStringLiteral("00400"), QStringLiteral("00000000000000200"),   // 22-24
        Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                        // 25-30
        Z17(6), Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                // 31-42
        Z17(), QStringLiteral("00000"), Z17(), Z17(2), Z17(20),                                             // 43-67
    });
    ASSERT_EQ(liquidacion.size(), 710);
    // The four flags after the liquidation, "0220", are at positions 836 to 839. The first and the
    // last depend on the 390 exemption and on the period, and both are "0" in a first quarter.
    const QString p01 = une({
        QStringLiteral("<T30301000>"), S(1), QStringLiteral("N"), d.bloqueDeclarante, QStringLiteral("2020"),
        QStringLiteral("1T"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), S(8),
        S(1), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), liquidacion,
        QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"),
        S(2), S(589), QStringLiteral("</T30301000>"),   // 840 on reserved: no first-quarter flags
    });
    ASSERT_EQ(p01.size(), 1442);
    // The page of a return without activity, written as blanks and zeros in the usual places: two
    // agricultural lines, two simplified ones and the 12 final amounts. It has the 1706 positions
    // of a normal page 02, and the 99 of C51 is not in it.
    const QString p02 = QStringLiteral("<T30302000>") + S(1) + Z(196) + S(5) + Z(341) + S(5) + Z(545) + S(590)
                      + QStringLiteral("</T30302000>");
    // Differs from the 2021 page in the four digits after the share, in box 67 (67.50) and in the
    // year-end block at the end. The "X" further on marks the return without activity.
    const QString p03 = une({
        QStringLiteral("<T30303000>"), Z17(3), Z17(5), Z17(), QStringLiteral("10000"), QStringLiteral("0000"), Z17(),
        Z17(), QStringLiteral("00000000000006750"), Z17(), Z17(3), S(1), S(13), QStringLiteral("X"), S(11), S(34),
        // The year-end block from 353: a first quarter writes it empty.
        QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4),
        QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), S(1),
        Z17(), Z17(7), Z17(), QStringLiteral("0"), Z(5),
        Z(5), Z(5), Z(5), Z17(6), QStringLiteral("00000"), S(463), QStringLiteral("</T30303000>"),
    });
    ASSERT_EQ(p03.size(), 1139);
    // c716 is the seventeenth of the 18 amounts of the differentiated line, so 16 zero amounts go
    // before it and one after. The second line is empty.
    const QString p04 = QStringLiteral("<T30304000>") + S(1) + prorrataVacia() + prorrataVacia() + prorrataVacia()
                      + prorrataVacia() + prorrataVacia() + Z17(16) + QStringLiteral("00000000000000550") + Z17()
                      + Z(306) + S(672) + QStringLiteral("</T30304000>");
    ASSERT_EQ(p04.size(), 1523);

    EXPECT_EQ(Gen303::Pagina01(r, d), p01);
    EXPECT_EQ(Gen303::Pagina03(r, d), p03);
    // Page 02 has no check of its own in this test; it is verified as part of the frame. The end
    // of line after the closing tag counts as part of the record in this design.
    EXPECT_EQ(Gen303::Registro303(r, d), QStringLiteral("<T303020201T0000>") + aux(QStringLiteral("0207")) + p01 + p02
                                             + p03 + p04 + QStringLiteral("</T303020201T0000>")
                                             + QStringLiteral("\r\n"));   // the 2020 design's end of record
    // The two first-quarter declarations are not written: 840 is reserved.
    d.renuncia = false;
    // The other declaration is tried alone, and after it the second quarter, so that no single
    // flag or period fills the reserved positions.
    d.reduceDias = true;
    EXPECT_EQ(Gen303::Pagina01(r, d).mid(839, 2), S(2));
    r.Per = 2;
    EXPECT_EQ(Gen303::Pagina01(r, d).mid(839, 2), S(2));
    // The last period of an exempt company.
    r.Per = 4;
    // From here r and d are changed in memory to stand for the last quarter; the stored row
    // remains that of the first.
    r.NoVolOpe = QStringLiteral("X");
    d.periodoEjecucion = 4;
    d.exento390 = true;
    const QString q01 = Gen303::Pagina01(r, d);
    // "2" because NoVolOpe is set (it would be "1" without it), two fixed "2" and "1" for the
    // exemption.
    EXPECT_EQ(q01.mid(835, 4), QStringLiteral("2221"));
    EXPECT_EQ(Gen303::Pagina03(r, d).mid(659, 5), QStringLiteral("10000"));
    // There the year-end block holds the return's activity and boxes 80 and 88.
    const QString q03 = Gen303::Pagina03(r, d);
    // The first place of the activity block: T10 "1" and the heading "453" filled to 4 positions.
    EXPECT_EQ(q03.mid(352, 5), QStringLiteral("1453 "));
    // Box 80, 300 euros in cents, and two lines below box 88 with the same amount at position 520.
    EXPECT_EQ(q03.mid(383, 17), QStringLiteral("00000000000030000"));
    EXPECT_EQ(q03.mid(519, 17), QStringLiteral("00000000000030000"));
    // The same period of a company that files the 390: empty.
    d.exento390 = false;
    // Losing the exemption alone empties the block, though the return still holds its activity and
    // boxes 80 and 88.
    EXPECT_EQ(Gen303::Pagina03(r, d).mid(352, 5), QStringLiteral("0    "));
    EXPECT_EQ(Gen303::Pagina03(r, d).mid(383, 17), Z17());
}

// The 2020 design, a monthly return of an accounting company in insolvency
// proceedings filed by a legal entity whose name passes 60 characters: period
// "01", field 110 "3", the order's date and kind, positions 840-841 blank
// whatever the run's flags, no page 02, the year-end block of page 03 empty
// outside the last period, box 67 written whole, and six prorrata lines over two pages 04 (the
// second "C"), the differentiated lines going on where the first page left them.
TEST_P(Fichero303, TramaDe2020MensualEnConcursoDeUnaEntidad)
{
    // No restart here: the application is still the "C" that SetUp started, which is why the frame
    // has no page 02.
    Edition::establece(Edition(2020));
    version(QStringLiteral("20.0311"));
    // The result is 210 - 50 = 160, with the 50 in box 67. The activity in T10 and T11 is stored
    // to show that January does not write it.
    fila303(5, 1, QStringLiteral("M"),
            {{QStringLiteral("tributacion"), QStringLiteral("1")}, {QStringLiteral("ConcurAcree"), QStringLiteral("2")},
             {QStringLiteral("FecConcur"), QDate(2020, 3, 5)}, {QStringLiteral("CBIva21"), 1000},
             {QStringLiteral("CCIva21"), 210}, {QStringLiteral("c21"), 210}, {QStringLiteral("c38"), 210},
             {QStringLiteral("C64"), 210}, {QStringLiteral("c41"), 50}, {QStringLiteral("c46"), 160},
             {QStringLiteral("ingre"), 160}, {QStringLiteral("T10"), QStringLiteral("2")},
             {QStringLiteral("T11"), QStringLiteral("691.9")}},
            2020);
    // Amounts proportional to the line number let the test see the order of the lines. Codes and
    // class are in lower case and must come out as "A1 " and "G".
    for (int lin = 1; lin <= 6; ++lin)
        prorrata(5, QStringLiteral("A"), lin,
                 {{QStringLiteral("prot02"), QStringLiteral("a%1").arg(lin)}, {QStringLiteral("pro01"), 100 * lin},
                  {QStringLiteral("pro02"), 10 * lin}, {QStringLiteral("prot03"), QStringLiteral("g")},
                  {QStringLiteral("pro03"), 13}},
                 2020);
    // Three differentiated lines against two places per page: the third has to pass to the second
    // page together with the sixth prorrata line.
    for (int lin = 1; lin <= 3; ++lin)
        prorrata(5, QStringLiteral("B"), lin, {{QStringLiteral("c700"), 1.5 * lin}, {QStringLiteral("c717"), lin}}, 2020);
    // Another year's line is not the company's.
    prorrata(5, QStringLiteral("A"), 9, {{QStringLiteral("prot02"), QStringLiteral("999")}}, 2021);
    Cls303 r(Edition(2020));
    ASSERT_TRUE(r.DatosPeriodo(5, 1, QStringLiteral("M"), true));

    // Its 70 characters pass the limit of 60, so the expected block has the name cut and not
    // continued in the 20 positions of the first name.
    const QString nombre = QStringLiteral("CONSTRUCCIONES Y REFORMAS INTEGRALES DEL VALLE DEL EBRO Y DEL JALON SL");
    Recordset declarante;
    // The record is built in memory with its columns, types and one row, so no address-book table
    // is needed. The second surname "X" and the first name "Y" are there to check that an entity
    // does not use them.
    declarante.abre({QStringLiteral("emp_cif"), QStringLiteral("dir_ape1"), QStringLiteral("dir_ape2"), QStringLiteral("dir_nom")},
                    {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString},
                    {{QStringLiteral("B12345674"), nombre.toLower(), QStringLiteral("X"), QStringLiteral("Y")}});
    DatosTrama303 d;
    d.bloqueDeclarante = ComunMod::RegistroDeclarante(declarante, 1, QStringLiteral("303"), QStringLiteral("T"));
    // The lower-case name returns in capitals, cut to 60, with 20 blanks where a natural person
    // has the first name.
    ASSERT_EQ(d.bloqueDeclarante, QStringLiteral("B12345674") + nombre.left(60) + S(20));
    d.bic = QStringLiteral("CAIXESBB");
    d.iban = QStringLiteral("ES7620770024003102575766");
    d.tipoDeclaracion = QStringLiteral("I");
    d.periodo = QStringLiteral("01");
    d.periodoEjecucion = 1;
    d.mensu = QStringLiteral("M");
    // Both first-quarter declarations are asked for in January, the period where they would apply,
    // and the expected page 01 still leaves two blanks.
    d.renuncia = true;
    d.reduceDias = true;

    const QString liquidacion = une({
        Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                       // 4 %, 10 %
        QStringLiteral("00000000000100000"), QStringLiteral("02100"), QStringLiteral("00000000000021000"),  // 21 %
        Z17(6),                                                                                           // C10Sum-C15Sum
        Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(),                       // surcharge
        Z17(), QStringLiteral("00000"), Z17(), Z17(2),                                                     // to C26Sum
        QStringLiteral("00000000000021000"), Z17(18), QStringLiteral("00000000000021000"),                  // C21 .. C38
    });
    ASSERT_EQ(liquidacion.size(), 710);
    // The regime field is "3" although tributacion is "1". The insolvency date fills the 8
    // positions that are blank in the other 2020 pages, followed by the kind of order "2".
    const QString p01 = une({
        QStringLiteral("<T30301000>"), S(1), QStringLiteral("I"), d.bloqueDeclarante, QStringLiteral("2020"),
        QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
        QStringLiteral("05032020"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2"),
        QStringLiteral("2"), liquidacion, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"),
        QStringLiteral("0"), S(2), S(589), QStringLiteral("</T30301000>"),
    });
    ASSERT_EQ(p01.size(), 1442);
    // Box 67 shows 50.00 whole, between the 210.00 of the quota and the 160.00 of the result. Type
    // "I" again writes the IBAN without the BIC.
    const QString p03 = une({
        QStringLiteral("<T30303000>"), Z17(8), QStringLiteral("00000000000021000"), QStringLiteral("10000"),
        QStringLiteral("0000"), QStringLiteral("00000000000021000"), Z17(), QStringLiteral("00000000000005000"), Z17(),
        QStringLiteral("00000000000016000"), Z17(), QStringLiteral("00000000000016000"), S(1), S(13), S(1), S(11),
        QStringLiteral("ES7620770024003102575766") + S(10),
        // The year-end block of January: empty (the record's activity is not written).
        QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), QStringLiteral("0") + S(4),
        QStringLiteral("0") + S(4), QStringLiteral("0") + S(4), S(1),
        Z17(9), QStringLiteral("0"), Z(5), Z(5), Z(5), Z(5), Z17(6), QStringLiteral("00000"), S(463),
        QStringLiteral("</T30303000>"),
    });
    ASSERT_EQ(p03.size(), 1139);
    const auto lineaA = [](int lin) {
        return QStringLiteral("A%1 ").arg(lin) + QStringLiteral("000000000000%1").arg(lin * 10000, 5, 10, QLatin1Char('0'))
             + QStringLiteral("000000000000%1").arg(lin * 1000, 5, 10, QLatin1Char('0')) + QStringLiteral("G01300");
    };
    const auto lineaB = [](int lin) {
        return QStringLiteral("00000000000000%1").arg(lin * 150, 3, 10, QLatin1Char('0')) + Z17(16)
             + QStringLiteral("000000000000%1").arg(lin * 100, 5, 10, QLatin1Char('0'));
    };
    // Checks the helper itself against a line written by hand, since the two expected pages are
    // built from it.
    ASSERT_EQ(lineaA(1), QStringLiteral("A1 0000000000001000000000000000001000G01300"));
    ASSERT_EQ(lineaB(3).size(), 306);
    const QString p04 = une({
        QStringLiteral("<T30304000>"), S(1), lineaA(1), lineaA(2), lineaA(3), lineaA(4), lineaA(5), lineaB(1),
        lineaB(2), S(672), QStringLiteral("</T30304000>"),
        QStringLiteral("<T30304000>"), QStringLiteral("C"), lineaA(6), prorrataVacia(), prorrataVacia(), prorrataVacia(),
        prorrataVacia(), lineaB(3), Z(306), S(672), QStringLiteral("</T30304000>"),
    });
    ASSERT_EQ(p04.size(), 2 * 1523);

    EXPECT_EQ(Gen303::Pagina01(r, d), p01);
    EXPECT_EQ(Gen303::Pagina03(r, d), p03);
    // Compared as std::string, which the test library prints as readable text when the two differ.
    EXPECT_EQ(Gen303::GeneraPaginaProrrata(r).toStdString(), p04.toStdString());
    // A monthly tag has the month in two digits where a quarterly one has "1T": T3030, 2020, 01,
    // 0000.
    EXPECT_EQ(Gen303::Registro303(r, d), QStringLiteral("<T30302020010000>") + aux(QStringLiteral("0311")) + p01 + p03 + p04
                                             + QStringLiteral("</T30302020010000>") + QStringLiteral("\r\n"));
}

// Page 01 of the 2020 design by period, exemption and the run's two first-quarter
// flags (not written: reserved positions), for a natural person without a second surname: the 390 and volume flags
// close the page, the special prorrata marks only in the last period.
TEST_P(Fichero303, Pagina01De2020PorPeriodoExencionYDeclaraciones)
{
    Edition::establece(Edition(2020));
    Recordset declarante;
    // The second surname is a null text. The block must have only the first surname, with no
    // separator left behind.
    declarante.abre({QStringLiteral("emp_cif"), QStringLiteral("dir_ape1"), QStringLiteral("dir_ape2"), QStringLiteral("dir_nom")},
                    {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString},
                    {{QStringLiteral("K1234567L"), QStringLiteral("Peña"), QString(), QStringLiteral("Íñigo")}});
    const QString bloque = ComunMod::RegistroDeclarante(declarante, 1, QStringLiteral("303"), QStringLiteral("T"));
    // 4 + 56 and 5 + 15 fill the fields of 60 and 20. The accented letters become capitals and
    // still count as one position each.
    ASSERT_EQ(bloque, QStringLiteral("K1234567L") + QStringLiteral("PEÑA") + S(56) + QStringLiteral("ÍÑIGO") + S(15));
    // Each case gives the inputs that vary and the three stretches that depend on them; the rest
    // of page 01 is the same in all of them. An exempt company in quarter 1 or 3 gets the same
    // closing flags as a non-exempt one, because the exemption counts in the last period.
    const struct {
        int per;
        bool renuncia, dias, exento;
        // Copied to NoVolOpe. With "X" the first closing flag of an exempt last quarter goes from
        // "1" to "2"; the other cases leave it empty.
        const char *noVol;
        QString prorratas;   // 124-125
        QString cierre;      // 836-841
        QString porcentaje;  // page 03, 660-664
    } casos[] = {
        // 840 and 841 are reserved in the design: blank whatever the run's two flags.
        {1, true, true, false, "", QStringLiteral("22"), QStringLiteral("0220  "), QStringLiteral("00000")},
        {1, false, true, true, "", QStringLiteral("22"), QStringLiteral("0220  "), QStringLiteral("00000")},
        {3, true, true, true, "", QStringLiteral("22"), QStringLiteral("0220  "), QStringLiteral("00000")},
        {4, true, true, true, "", QStringLiteral("12"), QStringLiteral("1221  "), QStringLiteral("10000")},
        {4, false, false, true, "X", QStringLiteral("12"), QStringLiteral("2221  "), QStringLiteral("10000")},
        {4, false, false, false, "", QStringLiteral("12"), QStringLiteral("0222  "), QStringLiteral("00000")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.per) + (c.exento ? " exenta" : " no exenta") + c.noVol);
        // The returns are filled in memory and nothing is stored, so each case starts from a new
        // object with no amounts.
        Cls303 r(Edition(2020));
        r.Emp = 5;
        r.Per = c.per;
        r.Mensu = QStringLiteral("T");
        // Regime "2" is expected as "3", because the application is the accounting one. DevMensu
        // "S" is the "1" just before it.
        r.Tributacion = QStringLiteral("2");
        r.DevMensu = QStringLiteral("S");
        // Set in all the cases, but it gives the "1" of the prorrata marks only in quarter 4; in
        // the others both marks are "2".
        r.ProrrataEsp = QStringLiteral("S");
        r.NoVolOpe = QString::fromLatin1(c.noVol);
        DatosTrama303 d;
        d.bloqueDeclarante = bloque;
        d.tipoDeclaracion = QStringLiteral("N");
        d.periodo = QStringLiteral("%1T").arg(c.per);
        d.periodoEjecucion = c.per;
        d.mensu = QStringLiteral("T");
        d.exento390 = c.exento;
        d.renuncia = c.renuncia;
        d.reduceDias = c.dias;
        // With every box at zero the rates are zero too, so the liquidation is the same for all
        // the cases and only the period, the marks and the closing flags change.
        const QString esperado = une({
            QStringLiteral("<T30301000>"), S(1), QStringLiteral("N"), bloque, QStringLiteral("2020"), d.periodo,
            QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("2"), S(8), S(1),
            QStringLiteral("2"), QStringLiteral("2"), c.prorratas,
            Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"),
            Z17(), Z17(6), Z17(), QStringLiteral("00000"), Z17(), Z17(), QStringLiteral("00000"), Z17(), Z17(),
            QStringLiteral("00000"), Z17(), Z17(2), Z17(20),
            c.cierre, S(589), QStringLiteral("</T30301000>"),
        });
        ASSERT_EQ(esperado.size(), 1442);
        EXPECT_EQ(Gen303::Pagina01(r, d), esperado);
        // The percentage of page 03 follows the same rule as the last closing flag: 100 % when
        // that flag is "1", otherwise zero.
        EXPECT_EQ(Gen303::Pagina03(r, d).mid(659, 5), c.porcentaje);
    }
}

// Page 02 over more lines than one block holds, second quarter: two blocks; the
// second begins with "C" and repeats the payments on account and boxes 48 to 58.
// The seventh module stays in slot 7 when the heading has no module table.
TEST_P(Fichero303, Pagina02EnVariosBloquesDelSegundoTrimestre)
{
    empieza(QStringLiteral("O"));
    // C51 equals the sum of the payments on account, 72.35. C48 is stored as 5 to see that a
    // second quarter writes it as zero.
    fila303(11, 2, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("1")}, {QStringLiteral("C51"), 72.35},
                                         {QStringLiteral("C48"), 5}});
    // Three lines for a page that holds two. The 99 in the two quotas must not appear: those
    // fields belong to the fourth quarter and are written as zeros here.
    for (int lin = 1; lin <= 3; ++lin)
        linea303(11, 2, QStringLiteral("A"), lin,
                 {{QStringLiteral("AgCod"), QString::number(lin)}, {QStringLiteral("AgPorIng"), 2},
                  {QStringLiteral("AgIngCta"), 10 * lin}, {QStringLiteral("AgCuoOp"), 99}, {QStringLiteral("AgCuoRs"), 99}});
    // Only modules 1 and 7 have values, so a move of the seventh would show. 12.345 is expected as
    // 12.35, and the 99 of CuoRs as zero.
    linea303(11, 2, QStringLiteral("B"), 1,
             {{QStringLiteral("Epi"), QStringLiteral("722")}, {QStringLiteral("Eact"), QStringLiteral("3")},
              {QStringLiteral("Uni1"), 2}, {QStringLiteral("Imp1"), 15}, {QStringLiteral("Uni7"), 1},
              {QStringLiteral("Imp7"), 3}, {QStringLiteral("IndActTmp"), 0.5}, {QStringLiteral("PorIngCta"), 4},
              {QStringLiteral("IngCta"), 12.345}, {QStringLiteral("CuoRs"), 99}});
    // A monthly line of the same company and number. If it were read, the total would go up by
    // 1000.
    linea303(11, 2, QStringLiteral("A"), 1, {{QStringLiteral("AgIngCta"), 1000}}, QStringLiteral("M"));
    Cls303 r = carga(11, 2, QStringLiteral("T"));

    // The mirror of the fourth-quarter line: the percentage and the payment on account have
    // values, while volume, index and quotas are zero. 2 + 17 + 6 + 17 + 5 + 17 + 34 = 98.
    auto agricola = [](int lin, const char *cuenta) {
        return QStringLiteral("0%1").arg(lin) + Z17() + Z(6) + Z17() + QStringLiteral("00200") + QString::fromLatin1(cuenta)
             + Z17(2);
    };
    // Heading 722 has no activity kind, so the "3" of the row becomes a blank. The index 0.5 has
    // two decimals in three positions, "050".
    const QString simplificada = une({
        QStringLiteral("722 "), S(1), QStringLiteral("0000000200"), QStringLiteral("00000000000001500"),
        Z(10) + Z17(), Z(10) + Z17(), Z(10) + Z17(), Z(10) + Z17(), Z(10) + Z17(),
        QStringLiteral("0000000100"), QStringLiteral("00000000000000300"), Z17(2), QStringLiteral("050"),
        QStringLiteral("00400"), QStringLiteral("00000000000001235"), Z17(), QStringLiteral("000"), Z17(),
        QStringLiteral("00000"), Z17(3),
    });
    ASSERT_EQ(simplificada.size(), 346);
    // 10 + 20 + 30 of the agricultural lines and 12.35 of the simplified one.
    const QString totales = QStringLiteral("00000000000007235") + Z17(3) + QStringLiteral("00000000000007235") + Z17(7);
    // The number of blocks follows the kind with more lines: three agricultural lines need two
    // blocks, and the second has both simplified places empty. The totals are the ones of the
    // whole return in both, not of the lines of each block.
    const QString esperado = une({
        QStringLiteral("<T30302000>"), S(1), agricola(1, "00000000000001000"), agricola(2, "00000000000002000"),
        simplificada, S(5) + Z(341), totales, S(590), QStringLiteral("</T30302000>"),
        QStringLiteral("<T30302000>"), QStringLiteral("C"), agricola(3, "00000000000003000"), Z(98), S(5) + Z(341),
        S(5) + Z(341), totales, S(590), QStringLiteral("</T30302000>"),
    });
    EXPECT_EQ(Gen303::Pagina02(r), esperado);
    // Read after the page has been built, when r holds the sums of the lines.
    EXPECT_NEAR(r.TotIngCtaAgr, 60, 1e-9);
    // The simplified total adds amounts already rounded to cents: 12.345 without rounding would
    // miss the tolerance.
    EXPECT_NEAR(r.TotIngRegSimpl, 12.35, 1e-9);
}

// Which returns have a page 02, and the activity kind of a simplified-regime line.
TEST_P(Fichero303, Pagina02SinLineasYClaseDeActividad)
{
    empieza(QStringLiteral("O"));
    // Regime "2" with no lines and no mark of being without activity: there is nothing to write,
    // so the result is an empty text and not an empty page.
    fila303(20, 1, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("2")}});
    Cls303 sinMarca = carga(20, 1, QStringLiteral("T"));
    EXPECT_EQ(Gen303::Pagina02(sinMarca), QString());
    // The mark alone is not enough either: with regime "3" the page is not written.
    fila303(21, 1, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("3")}, {QStringLiteral("SinAct"), QStringLiteral("S")}});
    Cls303 regimenGeneral = carga(21, 1, QStringLiteral("T"));
    EXPECT_EQ(Gen303::Pagina02(regimenGeneral), QString());

    // The kind is written for headings 691.9 and 453 and left blank for 722 and 721, even when the
    // row holds one. An empty kind also gives a blank, so the line keeps its width.
    const struct {
        const char *epi;
        const char *eact;
        QString esperado;   // positions 1 to 5 of the line
    } casos[] = {
        {"691.9", "2", QStringLiteral("69192")},
        {"453", "1", QStringLiteral("453 1")},
        {"722", "3", QStringLiteral("722  ")},
        {"721", "1", QStringLiteral("721  ")},
        {"453", "", QStringLiteral("453  ")},
    };
    // Each case uses a company of its own, from 30 on, so the rows do not collide and none has to
    // be deleted between cases.
    int emp = 30;
    for (const auto &c : casos) {
        fila303(emp, 3, QStringLiteral("T"), {{QStringLiteral("tributacion"), QStringLiteral("1")}});
        linea303(emp, 3, QStringLiteral("B"), 1,
                 {{QStringLiteral("Epi"), QString::fromLatin1(c.epi)}, {QStringLiteral("Eact"), QString::fromLatin1(c.eact)}});
        Cls303 r = carga(emp, 3, QStringLiteral("T"));
        // Tag (11), indicator, two agricultural lines (196), then the line.
        EXPECT_EQ(Gen303::Pagina02(r).mid(11 + 1 + 196, 5), c.esperado) << c.epi << "/" << c.eact;
        ++emp;
    }
}

// A monthly return of month 12: pages 01, 03 and 04, no page 02 even for Kex, and
// the SII indicator "2" for a company in the SII.
TEST_P(Fichero303, DevolucionMensualDelMes12)
{
    empieza(QStringLiteral("O"));
    empresa(40, QStringLiteral("B00000040"), {{QStringLiteral("emp_sii"), QStringLiteral("S")}});
    // The row and the line below give two reasons for a page 02, the mark of no activity and an
    // agricultural line. A monthly return must ignore both.
    fila303(40, 12, QStringLiteral("M"), {{QStringLiteral("tributacion"), QStringLiteral("1")}, {QStringLiteral("SinAct"), QStringLiteral("S")}});
    linea303(40, 12, QStringLiteral("A"), 1, {{QStringLiteral("AgCod"), QStringLiteral("1")}}, QStringLiteral("M"));
    Cls303 r = carga(40, 12, QStringLiteral("M"));
    DatosTrama303 d;
    d.bloqueDeclarante = bloque(QStringLiteral("B00000040"), QStringLiteral("EMPRESA"));
    d.tipoDeclaracion = QStringLiteral("N");
    d.periodo = QStringLiteral("12");
    d.periodoEjecucion = 12;
    d.mensu = QStringLiteral("M");
    // A company that files the 390: no page 04.
    QString t = Gen303::Registro303(r, d);
    // The size rules out any extra page; the checks that follow find where each piece begins by
    // adding up the same lengths.
    EXPECT_EQ(t.size(), 17 + 311 + 1464 + 1079 + 18);
    EXPECT_TRUE(t.startsWith(QStringLiteral("<T3030202112")));
    // Page 01 is taken out of the frame by skipping the tag and the auxiliary block, so its
    // indexes are the ones used when the page is tested alone.
    const QString p01 = t.mid(17 + 311, 1464);
    EXPECT_EQ(p01.mid(110, 1), QStringLiteral("3"));   // a monthly return: regime "3"
    EXPECT_EQ(p01.mid(126, 1), QStringLiteral("2"));   // SII indicator
    EXPECT_EQ(t.mid(17 + 311 + 1464, 11), QStringLiteral("<T30303000>"));
    // The closing tag comes straight after page 03, which leaves no room for a page 04.
    EXPECT_EQ(t.mid(17 + 311 + 1464 + 1079, 11), QStringLiteral("</T30302021"));
    // Exempt, but nothing to say on the year-end page: still none.
    d.exento390 = true;
    // The exemption and the last period are not sufficient: without activity or amounts for the
    // year the page is left out.
    EXPECT_EQ(Gen303::Registro303(r, d).size(), 17 + 311 + 1464 + 1079 + 18);
    // Exempt with its activity: page 04 after page 03.
    r.T10 = QStringLiteral("1");
    // The activity is set directly in the loaded return, and it is the only change that makes page
    // 04 appear.
    r.T11 = QStringLiteral("453");
    t = Gen303::Registro303(r, d);
    EXPECT_EQ(t.size(), 17 + 311 + 1464 + 1079 + 986 + 18);
    EXPECT_EQ(t.mid(17 + 311 + 1464 + 1079, 11), QStringLiteral("<T30304000>"));
}

// A text the code page cannot hold (an emoji, Chinese) is written as blanks, one
// character each (the designs admit letters, digits and blanks there, never "?");
// one it holds stays; the frame keeps its length in bytes.
TEST_P(Fichero303, TextoFueraDeLaPaginaDeCodigos)
{
    // Application "C" would not add page 04 to the frame, so the two texts for it are checked by
    // calling its function directly.
    fila303(50, 4, QStringLiteral("T"),
            {{QStringLiteral("tributacion"), QStringLiteral("2")}, {QStringLiteral("Op3Per"), QStringLiteral("ñ")},
             {QStringLiteral("T11"), QStringLiteral("中9")}});
    Cls303 r = carga(50, 4, QStringLiteral("T"));
    DatosTrama303 d;
    d.bloqueDeclarante = bloque(QStringLiteral("B00000050"), QStringLiteral("EMPRESA"));
    d.tipoDeclaracion = QStringLiteral("N");
    d.periodo = QStringLiteral("4T");
    d.periodoEjecucion = 4;
    d.mensu = QStringLiteral("T");
    // The emoji takes two units in a QString but is one character. Replacing unit by unit would
    // leave three blanks instead of two and move the digits after it.
    d.justificanteAnterior = QStringLiteral("30") + QString::fromUtf8("\xF0\x9F\x98\x80") + QString::fromUtf8("中")
                           + QStringLiteral("0001");
    const QString p03 = Gen303::Pagina03(r, d);
    EXPECT_EQ(p03.size(), 1079);
    // The mark "X" and the 13 positions of the receipt number: "30", two blanks, "0001" and 5
    // blanks of filling.
    EXPECT_EQ(p03.mid(407, 14), QStringLiteral("X30  0001") + S(5));
    const QString p04 = Gen303::GeneraPaginaAnual(r, QStringLiteral("T"), 4, false);
    // The unknown character keeps its place as a blank, so the "9" stays second and two blanks
    // complete the 4 positions.
    EXPECT_EQ(p04.mid(11 + 2, 4), QStringLiteral(" 9  "));
    EXPECT_EQ(p04.mid(11 + 31, 1), QString::fromUtf8("Ñ"));
    const QString t = Gen303::Registro303(r, d);
    const QByteArray bytes = TextoAnsi::Codifica(t);
    // The file is read by byte positions, so each character must encode to exactly one byte.
    // Otherwise every field after the longer character would be displaced.
    EXPECT_EQ(bytes.size(), t.size());
    EXPECT_EQ(bytes.size(), 17 + 311 + 1464 + 1079 + 18);
}

// Repeats all the tests above for each engine that motores() returns, with the engine in the name
// of each run, so that a failure tells which one it belongs to.
INSTANTIATE_TEST_SUITE_P(Motores, Fichero303, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
