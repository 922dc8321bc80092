/*
 * Runs the queries behind the 349 check and the 349 generation against a test database and
 * compares their rows with lists worked out by hand. Typically a test builds an EntornoPuente,
 * fills the address directory and a company's journal, opens a query with a Peticion349 and turns
 * the recordset into text through filas. Amounts are chosen so that a line wrongly taken or left
 * out changes a sum or adds a row. Where ordenadas checks the sort order, it runs before the rows
 * are sorted as text for the comparison, since it accepts rows of equal key and NIF in either
 * order.
 */
#include "bridge/comprobacion349.h"
#include "bridge/paises_ue.h"
#include "data/edition.h"
#include "entorno_puente.h"

#include <algorithm>
#include <tuple>

namespace {

using ModComImpConKex::Peticion349;

// The fixture holds no state: the parameter is the database engine, and a test that needs a
// database builds its own EntornoPuente from GetParam(), so no rows pass from one test to the
// next.
class Comprobacion349 : public ::testing::TestWithParam<Motor> {};

// The first two letters of P1 to P4 agree with the country their directory row gives, which lets
// the stock helper below take the country from the NIF. P5 has no prefix and is filed under ES,
// and P6 gets no directory row at all.
const QString P1 = QStringLiteral("FR12345678901"), P2 = QStringLiteral("DE123456789"), P3 = QStringLiteral("GB123456789"),
              P4 = QStringLiteral("XI123456789"), P5 = QStringLiteral("B12345678"), P6 = QStringLiteral("IT123");

// Gives P1 to P5 address number 1. Lines inserted with another number, or with P6, therefore find
// no address and so no country.
void directorio(EntornoPuente &e)
{
    // ape2 may be a null pointer, which is stored as a database null. P2 uses this together with
    // the spaces around its surname: the name must still come out as "MULLER HANS", trimmed and
    // with single spaces. The apostrophe in P4's name has to survive as well.
    struct D { QString nif; const char *ape1, *ape2, *nom, *pais; };
    for (const D &d : {D{P1, "DUPONT SARL", "", "", "FR"}, D{P2, " MULLER ", nullptr, "HANS", "DE"},
                       D{P3, "SMITH LTD", "", "", "GB"}, D{P4, "O'NEILL", "", "", "XI"}, D{P5, "TALLERES SL", "", "", "ES"}})
        e.inserta(e.cat("zavoruzadi"), "dircon",
                  {{"dir_nif", d.nif}, {"dir_ndir", 1}, {"dir_ape1", d.ape1}, {"dir_ape2", d.ape2 ? QVariant(d.ape2) : nulo()},
                   {"dir_nom", d.nom}, {"dir_pair", d.pais}});
}

// One row as text: key, NIF, country, base, kind, name, substitute's country, NIF and name.
QStringList filas(Recordset &rs, bool conFecha = false)
{
    // Reading goes from the current row to the end and does not rewind, so a recordset has to be
    // opened again before a second call.
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        if (conFecha)
            f << QvaRCom::NuloAFecha(rs["Fecha"]).toString(QStringLiteral("dd/MM/yyyy")) << rs["asiento"].aTexto();
        // The amount is rounded to two decimals before it becomes text, so that a floating-point
        // sum compares as 1500 and not with a stray tail. Nulls become empty text: a row without
        // substitute ends in "|||" after the name.
        for (const char *c : {"Clave", "nif", "pais", "Base", "Tipo", "Nombre", "PaisSus", "Nifsus", "NomSus"})
            f << (std::string(c) == "Base" ? QString::number(QvaRCom::Redondea(rs[QLatin1String(c)].aNumero(), 2))
                                           : QvaRCom::NuloACadena(rs[QLatin1String(c)]));
        l << f.join(QLatin1Char('|'));
    }
    return l;
}

// Ordered by key and NIF.
bool ordenadas(const QStringList &l)
{
    // Sections 0 and 1 are key and NIF only in rows made without conFecha; with it they would be
    // date and entry. The comparison is strict, so two neighbours with the same key and NIF pass
    // whatever their amounts.
    for (int i = 1; i < l.size(); ++i)
        if (l.at(i).section('|', 0, 1) < l.at(i - 1).section('|', 0, 1))
            return false;
    return true;
}

// Asks for the first quarter of 2021, both end dates included. Form "S" gives sums and "L" single
// lines; fields not set here keep the defaults of Peticion349, and tests change them on the
// returned copy.
Peticion349 peticion(long emp, const QString &forma = QStringLiteral("S"))
{
    Peticion349 p;
    p.empresa = emp;
    p.periodo = 1;
    p.desde = QDate(2021, 1, 1);
    p.hasta = QDate(2021, 3, 31);
    p.forma = forma;
    return p;
}

TEST_P(Comprobacion349, ContabilidadLeeLasOperacionesIntracomunitariasYLasExistenciasDeReserva)
{
    EntornoPuente e(GetParam());
    directorio(e);
    const QString conn = e.empresa(11);
    int n = 0;
    // Every call makes a new entry with a single line, so the entry number is the position of the
    // call: the -100 under key T is the 19th and appears below as entry 19. Adding or moving a
    // call shifts the numbers expected in the line-by-line part.
    const auto linea = [&](const char *cuenta, const QString &nif, const QVariant &intra, double base, const QVariant &tdia = "N",
                           QDate fecha = QDate(2021, 2, 10)) {
        e.inserta(conn, "diario", {{"ejer", 2021}, {"dia_asien", ++n}, {"dia_lin", 1}, {"dia_cuent", cuenta}, {"dia_fecha", fecha},
                                   {"dia_nif", nif}, {"ndir", 1}, {"dia_cen", 1}, {"dia_intra", intra}, {"dia_basei", base},
                                   {"dia_t_dia", tdia}});
    };
    linea("47700000", P1, "E", 1000);
    linea("47700000", P1, "E", 500);
    linea("47700000", P1, "A", 10);      // no delivery key
    linea("47700000", P1, "I", 10);
    linea("47700000", P1, nulo(), 10);
    linea("47200000", P2, "Z", 300);     // acquisition of key Z: kind 2
    linea("47200000", P1, "E", 200);     // the same party and key on input VAT: a row of its own
    linea("47200000", P2, "N", 10);
    linea("47200000", P2, "J", 10);
    linea("47200000", P2, nulo(), 10);
    linea("47700000", P3, "E", 10);      // Great Britain is no member state for 2021 operations
    linea("47700000", P4, "E", 50);      // Northern Ireland is, for goods
    linea("47700000", P5, "E", 10);      // Spain
    linea("47700000", P6, "E", 10);      // no address record
    linea("47700000", P2, "S", 10, "A"); // opening and closing entries
    linea("47700000", P2, "S", 10, "C");
    linea("47700000", P2, "S", 700, nulo());   // an entry without type is an ordinary one
    linea("47700000", P2, "T", 100);
    linea("47700000", P2, "T", -100);    // a total of 0 is dropped
    linea("47700000", P2, "S", 10, "N", QDate(2021, 4, 1));
    linea("47700000", P4, "M", -80);     // a negative total stays
    // Continues the journal's counter: after 21 journal lines the first record gets entry 22.
    // Without a substitute both its country and its NIF are stored as null, and paisSus is
    // ignored.
    const auto reserva = [&](const QString &nif, const char *tipo, double base, const QString &sus = QString(),
                             const char *paisSus = "", QDate fecha = QDate(2021, 2, 1)) {
        e.inserta(conn, "libopintra", {{"fecha", fecha}, {"nif", nif}, {"ndir", 1}, {"asto", ++n}, {"pais", nif.left(2)},
                                       {"baseimp", base}, {"tipoope", tipo}, {"paisdepsus", sus.isEmpty() ? nulo() : QVariant(paisSus)},
                                       {"nifdepsus", sus.isEmpty() ? nulo() : QVariant(sus)}, {"ndirdepsus", 1}});
    };
    reserva(P1, "C", 400, P2, "DE");
    reserva(P1, "C", 100, P4, "XI");
    reserva(P3, "D", 250);               // call-off stock is not tested against the list
    reserva(P1, "R", 60);
    reserva(P1, "R", -60);
    reserva(P1, "X", 10);
    reserva(P1, "C", 10, P2, "DE", QDate(2021, 4, 2));

    // The same recordset is opened again further down with another request; filas has read it to
    // the end by then.
    Recordset rs;
    ModComImpConKex::AbreComprobacion349(rs, peticion(11));
    const QStringList sumado = filas(rs);
    EXPECT_TRUE(ordenadas(sumado)) << sumado.join('\n').toStdString();
    // The two E lines of P1 on 477 add up to 1000 + 500 = 1500, while the 200 on 472 stays apart.
    // The two C records of P1 differ in their substitute and are not added together. T (100 - 100)
    // and R (60 - 60) come to 0 and give no row, but M keeps its -80.
    const QStringList esperado{
        "C|" + P1 + "|FR|400|1|DUPONT SARL|DE|" + P2 + "|MULLER HANS",
        "C|" + P1 + "|FR|100|1|DUPONT SARL|XI|" + P4 + "|O'NEILL",
        "D|" + P3 + "|GB|250|1|SMITH LTD|||",
        "E|" + P1 + "|FR|1500|1|DUPONT SARL|||",
        "E|" + P1 + "|FR|200|1|DUPONT SARL|||",
        "E|" + P4 + "|XI|50|1|O'NEILL|||",
        "M|" + P4 + "|XI|-80|1|O'NEILL|||",
        "S|" + P2 + "|DE|700|1|MULLER HANS|||",
        "Z|" + P2 + "|DE|300|2|MULLER HANS|||",
    };
    // The two C rows share key and NIF, as do the two E rows of P1, so their mutual order is left
    // open and both sides are sorted before comparing.
    QStringList a = sumado, b = esperado;
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);

    // Line by line: each line with its date and entry, the substitute on the call-off records.
    ModComImpConKex::AbreComprobacion349(rs, peticion(11, QStringLiteral("L")));
    // Nine journal lines and five stock records qualify, 14 in all. The pairs that cancel out in
    // the sums are present here, because a line is dropped for its total only when lines are
    // summed.
    const QStringList lineas = filas(rs, true);
    EXPECT_EQ(lineas.size(), 14);
    EXPECT_TRUE(lineas.contains("01/02/2021|22|C|" + P1 + "|FR|400|1|DUPONT SARL|DE|" + P2 + "|MULLER HANS"));
    EXPECT_TRUE(lineas.contains("10/02/2021|1|E|" + P1 + "|FR|1000|1|DUPONT SARL|||"));
    EXPECT_TRUE(lineas.contains("10/02/2021|19|T|" + P2 + "|DE|-100|1|MULLER HANS|||"));
    EXPECT_TRUE(lineas.contains("01/02/2021|26|R|" + P1 + "|FR|-60|1|DUPONT SARL|||"));
    // Checks that no SQL error was reported on the way, which a comparison of rows alone might not
    // reveal.
    EXPECT_EQ(e.guion.errores(), 0);
}

// In this application the lines carry no NIF: the party comes from the ledger account (mayor) and
// the amount from debit or credit, where the test above had both on the VAT line itself.
TEST_P(Comprobacion349, KexLeeLasCuentasDeTercerosDeLasRamasQuePresentanEl349)
{
    EntornoPuente e(GetParam(), QStringLiteral("O"));
    directorio(e);
    const QString conn = e.empresa(12, QLatin1Char('O'));
    // m349 is a QVariant so that branch 3 can hold a null flag. The four branches cover filing by
    // quarter, not filing, no flag, and filing once a year. The end date of 1900 does not close a
    // branch: its operations of 2021 still count.
    struct Rama { int cod; QVariant m349; const char *per; };
    for (const Rama &r : {Rama{1, "S", "T"}, Rama{2, "N", "T"}, Rama{3, nulo(), "T"}, Rama{4, "S", "A"}})
        e.inserta(e.cat("zavoruzadi"), "ramas", {{"ram_emp", 12}, {"ejer", 2021}, {"ram_cod", r.cod}, {"ram_ini", QDate(2015, 1, 1)},
                                                 {"ram_baj", QDate(1900, 1, 1)}, {"ram_349", r.m349}, {"ram_per3491t", r.per}});
    // Two customer accounts belong to P1, to show that rows are kept by account. Account 70000000
    // has an empty NIF, so its line has no party to declare.
    for (const auto &m : QList<QPair<const char *, QString>>{{"43000001", P1}, {"43000002", P1}, {"40000001", P2}, {"70000000", ""}})
        e.inserta(conn, "mayor", {{"may_cuenta", m.first}, {"may_nif", m.second}, {"ndir", 1}});
    int n = 0;
    const auto linea = [&](const char *cuenta, int rama, double debe, double haber, const QVariant &intra, const char *tdia = "N") {
        e.inserta(conn, "diario", {{"ejer", 2021}, {"dia_asien", ++n}, {"dia_lin", 1}, {"dia_cuent", cuenta},
                                   {"dia_fecha", QDate(2021, 3, 1)}, {"dia_cen", rama}, {"dia_debe", debe}, {"dia_haber", haber},
                                   {"dia_intra", intra}, {"dia_t_dia", tdia}});
    };
    // The amounts differ from line to line, so a wrong sum tells which branch or account slipped
    // in: 999 is branch 2, 70 is branch 3 and 33 is branch 4.
    linea("43000001", 1, 1210, 0, "E");
    linea("43000002", 1, 500, 0, "E");   // the same party on another account: a row of its own
    linea("40000001", 1, 0, 300, nulo());
    linea("40000001", 1, 0, 100, "X");
    linea("40000001", 1, 0, 50, "N");
    linea("43000001", 2, 999, 0, "E");   // branch that does not file the 349
    linea("43000001", 3, 70, 0, "E");    // no flag: only "N" leaves a branch out
    linea("43000001", 4, 33, 0, "E");    // branch that files it once a year
    linea("70000000", 1, 0, 1000, "E");  // no party account
    linea("43000001", 1, 5, 0, "E", "A");

    // The branch range 1 to 9 covers all four branches, so what leaves branches 2 and 4 out of the
    // first result is their flag and their period, not the range.
    Peticion349 p = peticion(12);
    p.centroDesde = QStringLiteral("1");
    p.centroHasta = QStringLiteral("9");
    Recordset rs;
    ModComImpConKex::AbreComprobacion349(rs, p);
    QStringList r = filas(rs);
    r.sort();
    // 1280 is 1210 from branch 1 plus 70 from branch 3. The supplier's lines marked null, "X" and
    // "N" all come out under key N with kind 2, but they stay three rows. The order is that of
    // text, which puts 50 after 300.
    EXPECT_EQ(r, (QStringList{"E|" + P1 + "|FR|1280|1|DUPONT SARL|||", "E|" + P1 + "|FR|500|1|DUPONT SARL|||",
                              "N|" + P2 + "|DE|100|2|MULLER HANS|||", "N|" + P2 + "|DE|300|2|MULLER HANS|||",
                              "N|" + P2 + "|DE|50|2|MULLER HANS|||"}));

    // The annual filers of the 349 are asked with kind "A".
    p.mensu = QStringLiteral("A");
    ModComImpConKex::AbreComprobacion349(rs, p);
    EXPECT_EQ(filas(rs), (QStringList{"E|" + P1 + "|FR|33|1|DUPONT SARL|||"}));

    // Without the branch conditions every open branch counts.
    p.mensu = QStringLiteral("T");
    // With the branch conditions off, account 43000001 adds up over all four branches: 1210 + 999
    // + 70 + 33 = 2312. The opening entry of 5 stays out even then.
    p.condicionesRama = false;
    EXPECT_FALSE(ModComImpConKex::SentenciaComprobacion349(p).sql.contains(QLatin1String("ram_349")));
    ModComImpConKex::AbreComprobacion349(rs, p);
    EXPECT_TRUE(filas(rs).contains("E|" + P1 + "|FR|2312|1|DUPONT SARL|||"));
    EXPECT_EQ(e.guion.errores(), 0);
}

// A party's lines are summed by NIF, country and name whatever their address number; the
// generation's statement reads the same rows and names once each entry with an intra-EU
// line without partner, from the same pass.
TEST_P(Comprobacion349, SumasPorTerceroYAsientosSinNifDeUnaPasada)
{
    EntornoPuente e(GetParam());
    directorio(e);
    // Address 2 of P1 repeats the name and country of address 1, so its lines must merge; address
    // 2 of P2 has another name, so its lines must not.
    for (const auto &[nif, ndir, ape1, pais] : {std::tuple{P1, 2, "DUPONT SARL", "FR"}, std::tuple{P2, 2, "MULLER GMBH", "DE"}})
        e.inserta(e.cat("zavoruzadi"), "dircon", {{"dir_nif", nif}, {"dir_ndir", ndir}, {"dir_ape1", ape1}, {"dir_pair", pais}});
    const QString conn = e.empresa(14);
    // nif is a QVariant because a missing partner comes in three shapes here: null, empty text and
    // a single space. All three have to count as missing.
    struct Linea { int asiento, lin; const char *cuenta; QVariant nif; int ndir; const char *intra; double base; const char *tdia; QDate fecha; };
    const QDate feb(2021, 2, 10), abr(2021, 4, 1);
    for (const Linea &l : {
             Linea{1, 1, "47700000", P1, 1, "E", 1000, "N", feb},
             Linea{2, 1, "47700000", P1, 2, "E", 250, "N", feb},    // another address of the same name and country
             Linea{3, 1, "47700000", P2, 1, "S", 300, "N", feb},
             Linea{4, 1, "47700000", P2, 2, "S", 120, "N", feb},    // another name: a row of its own
             Linea{5, 1, "47700000", P2, 1, "T", 80, "N", feb},
             Linea{6, 1, "47700000", P2, 2, "T", -80, "N", feb},    // not netted against the other name's
             Linea{7, 1, "47700000", P1, 3, "E", 40, "N", feb},     // no address record: no country
             Linea{8, 1, "47700000", nulo(), 1, "E", 100, "N", feb},
             Linea{8, 2, "47200000", "", 1, "A", 50, "N", feb},     // the same entry twice
             Linea{8, 3, "47700000", P1, 1, "E", 5, "N", feb},
             Linea{9, 1, "47700000", " ", 1, "E", 30, "N", feb},
             Linea{10, 1, "47700000", nulo(), 1, "N", 70, "N", feb}, // not declarable
             Linea{11, 1, "47700000", nulo(), 1, "E", 60, "N", abr}, // next quarter
             Linea{12, 1, "47700000", nulo(), 1, "E", 90, "A", feb}, // opening entry
         })
        e.inserta(conn, "diario", {{"ejer", 2021}, {"dia_asien", l.asiento}, {"dia_lin", l.lin}, {"dia_cuent", l.cuenta},
                                   {"dia_fecha", l.fecha}, {"dia_nif", l.nif}, {"ndir", l.ndir}, {"dia_cen", 1},
                                   {"dia_intra", l.intra}, {"dia_basei", l.base}, {"dia_t_dia", l.tdia}});
    // 1255 is 1000 + 250 + 5: addresses 1 and 2 of P1, plus the third line of entry 8, which is
    // declared although its entry is also reported for lines without NIF. The 40 at address 3 is
    // missing because no country is known for it. The T amounts 80 and -80 belong to different
    // names, so neither is cancelled.
    const QStringList declaradas{
        "E|" + P1 + "|FR|1255|1|DUPONT SARL|||",
        "S|" + P2 + "|DE|120|1|MULLER GMBH|||",
        "S|" + P2 + "|DE|300|1|MULLER HANS|||",
        "T|" + P2 + "|DE|-80|1|MULLER GMBH|||",
        "T|" + P2 + "|DE|80|1|MULLER HANS|||",
    };
    Recordset rs;
    ModComImpConKex::AbreComprobacion349(rs, peticion(14));
    QStringList r = filas(rs);
    EXPECT_TRUE(ordenadas(r)) << r.join('\n').toStdString();
    r.sort();
    EXPECT_EQ(r, declaradas);
    // Entry 8 has two lines without NIF but is listed once. Entry 10 stays out for its key, 11 for
    // its date and 12 for being an opening entry. The list is compared unsorted, so ascending
    // order is part of what is expected.
    EXPECT_EQ(ModComImpConKex::AsientosIntraSinNif349(peticion(14)), (QList<qint64>{8, 9}));

    // The generation's statement, asked line by line, still sums.
    ModComImpConKex::AbreGeneracion349(rs, peticion(14, QStringLiteral("L")));
    QStringList sumas;
    QList<qint64> sinNif;
    // Both sorts of row arrive in one recordset. Kind 0 marks an entry without partner, which
    // carries only its number and a base of 0; it has to be taken out before the rest can be
    // compared with the declared rows. That is why filas is not used here.
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs["Tipo"].aNumero() == 0) {
            sinNif << qint64(rs["asiento"].aNumero());
            EXPECT_EQ(rs["Base"].aNumero(), 0);
            continue;
        }
        QStringList f;
        for (const char *c : {"Clave", "nif", "pais", "Base", "Tipo", "Nombre", "PaisSus", "Nifsus", "NomSus"})
            f << (std::string(c) == "Base" ? QString::number(QvaRCom::Redondea(rs[QLatin1String(c)].aNumero(), 2))
                                           : QvaRCom::NuloACadena(rs[QLatin1String(c)]));
        sumas << f.join(QLatin1Char('|'));
    }
    EXPECT_TRUE(ordenadas(sumas)) << sumas.join('\n').toStdString();
    sumas.sort();
    // No order is demanded of the entry rows, unlike the sums, so their numbers are sorted first.
    std::sort(sinNif.begin(), sinNif.end());
    EXPECT_EQ(sumas, declaradas);
    EXPECT_EQ(sinNif, (QList<qint64>{8, 9}));
    EXPECT_EQ(e.guion.errores(), 0);
}

// The generation reads the call-off-stock book only when the range has one of its
// operations: whatever the book holds, its rows are those the book's parts give. The
// look for one operation goes with the journal's read: a company without any sends that
// one statement to its catalog, one with some a second that reads the book's parts.
TEST_P(Comprobacion349, LaGeneracionLeeLasExistenciasSoloSiElPeriodoLasTiene)
{
    EntornoPuente e(GetParam());
    directorio(e);
    struct Reserva { QString nif; const char *tipo; double base; QDate fecha; };
    // sentencias is the number of statements expected to name the journal or the stock book: 1
    // when the range has no stock operation, 2 when it has one.
    struct Caso { const char *nombre; QList<Reserva> reservas; QStringList filas; int sentencias; };
    const QDate feb(2021, 2, 1);
    const QString entrega = "E|" + P1 + "|FR|1000|1|DUPONT SARL|||";
    // The dates sit on the edges: 31/12/2020 and 01/04/2021 are outside, 01/01/2021 and 31/03/2021
    // inside. Key X does not cause the second read. In the last case operations exist, so the book
    // is read, but 60 - 60 = 0 leaves no row.
    const QList<Caso> casos{
        {"sin existencias", {}, {entrega}, 1},
        {"fuera del periodo", {{P1, "C", 400, QDate(2021, 4, 1)}, {P3, "D", 250, QDate(2020, 12, 31)}}, {entrega}, 1},
        {"otra clave", {{P1, "X", 10, feb}}, {entrega}, 1},
        {"una devolucion", {{P3, "D", 250, feb}, {P1, "R", 70, QDate(2021, 4, 1)}},
         {"D|" + P3 + "|GB|250|1|SMITH LTD|||", entrega}, 2},
        {"el ultimo dia", {{P1, "C", 400, QDate(2021, 3, 31)}}, {"C|" + P1 + "|FR|400|1|DUPONT SARL|||", entrega}, 2},
        {"el primer dia", {{P1, "R", 30, QDate(2021, 1, 1)}}, {entrega, "R|" + P1 + "|FR|30|1|DUPONT SARL|||"}, 2},
        {"un total de cero", {{P1, "R", 60, feb}, {P1, "R", -60, feb}}, {entrega}, 2},
    };
    long emp = 20;
    // Every case gets a company of its own, from 21 on, so stock records of one case cannot reach
    // the next. The journal line is the same throughout and must always come out as the one
    // delivery.
    for (const Caso &c : casos) {
        const QString conn = e.empresa(++emp);
        e.inserta(conn, "diario", {{"ejer", 2021}, {"dia_asien", 1}, {"dia_lin", 1}, {"dia_cuent", "47700000"}, {"dia_fecha", feb},
                                   {"dia_nif", P1}, {"ndir", 1}, {"dia_cen", 1}, {"dia_intra", "E"}, {"dia_basei", 1000},
                                   {"dia_t_dia", "N"}});
        int n = 1;
        for (const Reserva &r : c.reservas)
            e.inserta(conn, "libopintra", {{"fecha", r.fecha}, {"nif", r.nif}, {"ndir", 1}, {"asto", ++n}, {"pais", r.nif.left(2)},
                                           {"baseimp", r.base}, {"tipoope", r.tipo}, {"paisdepsus", nulo()},
                                           {"nifdepsus", nulo()}, {"ndirdepsus", 1}});
        Recordset rs;
        int sentencias = 0;
        // The count is of statements and not of tables: one that names both books adds 1. The
        // leading dot matches only names qualified with their catalog.
        const auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &x) {
            if (x.sql.contains(QStringLiteral(".libopintra")) || x.sql.contains(QStringLiteral(".diario")))
                ++sentencias;
        });
        ModComImpConKex::AbreGeneracion349(rs, peticion(emp));
        // The observer holds a reference to sentencias, which ends with this turn of the loop, so
        // the previous observer is put back before anything else is sent.
        ModSQL::ObservaSentencias(anterior);
        EXPECT_EQ(sentencias, c.sentencias) << c.nombre;
        QStringList r = filas(rs);
        EXPECT_TRUE(ordenadas(r)) << c.nombre;
        QStringList esperadas = c.filas;
        r.sort();
        esperadas.sort();
        EXPECT_EQ(r, esperadas) << c.nombre;
    }
    EXPECT_EQ(e.guion.errores(), 0);
}

// The party's country by edition and period: one delivery of 100 per country; the
// table gives the countries taken. XI only for 2021 operations; GB for 2020 ones,
// also a rectification of a 2020 period from the 2021 edition; GR, ES, an empty and
// a NULL country never.
TEST_P(Comprobacion349, PaisesPorEdicionYPeriodo)
{
    EntornoPuente e(GetParam());
    const QString conn = e.empresa(13);
    const std::vector<QVariant> paises = {"FR", "GB", "XI", "EL", "GR", "ES", "", nulo()};
    int n = 0;
    // The parties are NIF1 to NIF8, a text without country prefix, so the country can come only
    // from the directory. Each has a delivery in 2020 and another in 2021, which lets the same
    // data serve all three cases.
    for (const QVariant &pais : paises) {
        const QString nif = QStringLiteral("NIF%1").arg(++n);
        e.inserta(e.cat("zavoruzadi"), "dircon", {{"dir_nif", nif}, {"dir_ndir", 1}, {"dir_ape1", nif}, {"dir_pair", pais}});
        for (int anyo : {2020, 2021})
            e.inserta(conn, "diario", {{"ejer", anyo}, {"dia_asien", n}, {"dia_lin", anyo}, {"dia_cuent", "47700000"},
                                       {"dia_fecha", QDate(anyo, 2, 10)}, {"dia_nif", nif}, {"ndir", 1}, {"dia_cen", 1},
                                       {"dia_intra", "E"}, {"dia_basei", 100}, {"dia_t_dia", "N"}});
    }
    struct Caso { int edicion, periodo; QStringList tomados; };
    // The first and third cases differ only in the edition and take the same countries; the second
    // and third differ only in the period and do not. So the year of the operations decides, not
    // the edition.
    for (const Caso &c : {Caso{2020, 2020, {"EL", "FR", "GB"}}, Caso{2021, 2021, {"EL", "FR", "XI"}},
                          Caso{2021, 2020, {"EL", "FR", "GB"}}}) {
        Edition::establece(Edition(c.edicion));
        Peticion349 p = peticion(13);
        p.desde = QDate(c.periodo, 1, 1);
        p.hasta = QDate(c.periodo, 3, 31);
        Recordset rs;
        ModComImpConKex::AbreComprobacion349(rs, p);
        QStringList tomados;
        // Repeated countries are kept, so a second row for the same country would also make the
        // comparison fail.
        for (; !rs.Eof(); rs.MoveNext())
            tomados << rs["pais"].aTexto();
        tomados.sort();
        EXPECT_EQ(tomados, c.tomados) << c.edicion << " " << c.periodo;
    }
    Edition::establece(Edition(2021));
    EXPECT_EQ(e.guion.errores(), 0);
}

// Needs no database and so is a plain test, run once. The full list of 28 holds both GB and XI,
// while a single year has just one of them, which gives 28 - 1 = 27 for 2020.
TEST(PaisesUE, ListaDeLaActualizacionYDeLasOperacionesDeCadaAno)
{
    const QStringList &todos = PaisesUE::Codigos();
    EXPECT_EQ(todos.size(), 28);
    EXPECT_TRUE(todos.contains("GB") && todos.contains("XI"));
    EXPECT_FALSE(todos.contains("ES"));
    EXPECT_FALSE(PaisesUE::CodigosDelAno(2021).contains("GB"));
    EXPECT_TRUE(PaisesUE::CodigosDelAno(2021).contains("XI"));
    EXPECT_TRUE(PaisesUE::CodigosDelAno(2020).contains("GB"));
    EXPECT_FALSE(PaisesUE::CodigosDelAno(2020).contains("XI"));
    EXPECT_EQ(PaisesUE::CodigosDelAno(2020).size(), 27);
}

// Each TEST_P above runs once for every engine that motores() returns, and NombreMotor puts the
// engine into the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, Comprobacion349, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
