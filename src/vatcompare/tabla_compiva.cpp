/*
 * Lays out the rows of both comparison pages and answers two questions about them: which books
 * columns feed a mod303 box, and which rows a total sums. The layout is built once from group
 * descriptions that anade turns into rows, while a second table, also built once, indexes
 * ResumenIva303::Casillas by lower-case name. FilasDeTotal joins the two, taking a range of rows
 * from the layout and, for the totals split by rate, testing the books column name of each row.
 * Rows are known by their position alone, so adding, removing or moving a group means renumbering
 * the ranges in the totals, the rows named in FilasDeTotal and the row the form tests for.
 */
#include "vatcompare/tabla_compiva.h"

#include "models/m303/resumen_iva303.h"

#include <QHash>

namespace TablaCompIva {

namespace {

// One group: caption, rates, the mod303 base/quota pairs and the mark of its last row.
struct Grupo {
    const char *rotulo;
    // Paired with casillas by position. A shorter list leaves the remaining rows without a rate
    // caption, which is how the base-only groups get none.
    QStringList tipos;
    // A null second pointer makes a base-only row. The pointers refer to string literals, so there
    // is nothing to free.
    QList<QPair<const char *, const char *>> casillas;
    QString marca;
};

const QStringList k4_10_21{QStringLiteral("4%"), QStringLiteral("10%"), QStringLiteral("21%")};
const QStringList kRecargo{QStringLiteral("0.5%"), QStringLiteral("1.4%"), QStringLiteral("5.2%")};
// The order must be that of the pairs in the seven-rate groups: the fourth rate, 10%, belongs to
// the fourth pair, such as Bc3 and Bc4.
const QStringList kSiete{QStringLiteral("4%"), QStringLiteral("7%"), QStringLiteral("8%"), QStringLiteral("10%"),
                         QStringLiteral("16%"), QStringLiteral("18%"), QStringLiteral("21%")};
const QStringList kRecargoMod{QStringLiteral("0.5%"), QStringLiteral("1%"), QStringLiteral("1.4%"), QStringLiteral("4%"),
                              QStringLiteral("5.2%")};

// Appends one row per base/quota pair, with the caption on the first row and the mark on the last.
// Three pairs added to an empty page give rows 0 to 2, with the caption on row 0 and the mark on
// row 2; a group of one pair carries both on the same row.
void anade(Pagina &p, const Grupo &g)
{
    for (int i = 0; i < g.casillas.size(); ++i) {
        FilaCaja f;
        f.rotulo = i == 0 ? QString::fromUtf8(g.rotulo) : QString();
        // value() gives an empty text past the end of the list, where at() would be out of range.
        f.tipo = g.tipos.value(i);
        f.marca = i == g.casillas.size() - 1 ? g.marca : QString();
        f.base303 = QLatin1String(g.casillas.at(i).first);
        // The null pointer becomes an empty name, which is what soloBase() tests.
        f.cuota303 = g.casillas.at(i).second ? QLatin1String(g.casillas.at(i).second) : QString();
        p.filas << f;
    }
}

// The rectification groups of page 1: the seven rates of one section.
QList<QPair<const char *, const char *>> rectificacion(const char *const (&c)[14])
{
    // The array alternates base and quota in the order of kSiete: i = 3 takes c[6] and c[7], which
    // in oi are C2210R and C2310R, the 10% pair. The parameter type admits an array declared with
    // 14 entries and no other size.
    QList<QPair<const char *, const char *>> l;
    for (size_t i = 0; i < 7; ++i)
        l.append(QPair<const char *, const char *>(c[2 * i], c[2 * i + 1]));
    return l;
}

// Builds 66 rows for page 0 and 87 for page 1. The form takes the totals in sequence as it meets
// the marks, so a page needs as many entries in totales as its marks announce, one for kTotal and
// two for kTotales: page 1 has seven of the first and one of the second, nine totals.
QList<Pagina> paginas()
{
    Pagina d;
    d.titulo = QStringLiteral("Iva d&evengado");
    anade(d, {"Régimen Ordinario", k4_10_21, {{"c01", "c03"}, {"CBIva10", "cciva10"}, {"CBIva21", "cciva21"}}, kSalto});
    anade(d, {"Régimen especial de Criterio de Caja", k4_10_21,
              {{"C01Cc", "C03Cc"}, {"CBIva10Cc", "CCIva10Cc"}, {"CBIva21Cc", "CCIva21Cc"}}, kSalto});
    anade(d, {"Adquisiciones Intracomunitarias de bienes", k4_10_21, {{"ai1", "ai2"}, {"ai11", "ai12"}, {"ai13", "ai14"}},
              kSalto});
    anade(d, {"Adquisiciones Intracomunitarias de Servicios", k4_10_21,
              {{"is1", "is2"}, {"is11", "is12"}, {"is13", "is14"}}, kSalto});
    anade(d, {"Iva devengado por Inversión del sujeto pasivo Otros Supuestos", k4_10_21,
              {{"IsOt1", "IsOt2"}, {"IsOt11", "IsOt12"}, {"IsOt13", "IsOt14"}}, kSalto});
    anade(d, {"Modificación de   bases y de cuotas Operaciones          interiores Adq.    Intrac. Bienes Adquisiciones "
              "Intrac. Servicios Otr. Supuestos Inver. Sujeto Pasivo",
              kSiete,
              {{"Bc1", "Bc2"}, {"C04", "C06"}, {"CBIva8", "CCIva8"}, {"Bc3", "Bc4"}, {"C07", "C09"}, {"CBIva18", "CCIva18"},
               {"Bc5", "Bc6"}},
              kSalto});
    anade(d, {"Modificación de bases y cuotas Criterio de Caja", k4_10_21,
              {{"BcCc1", "BcCc2"}, {"BcCc3", "BcCc4"}, {"BcCc5", "BcCc6"}}, kSalto});
    anade(d, {"Modificación de   bases y de cuotas por autodeclaración de concurso de acreedores", kSiete,
              {{"BcCa1", "BcCa2"}, {"BcCa3", "BcCa4"}, {"BcCa5", "BcCa6"}, {"BcCa7", "BcCa8"}, {"BcCa9", "BcCa10"},
               {"BcCa11", "BcCa12"}, {"BcCa13", "BcCa14"}},
              kSalto});
    // Ends at row 34, the last row of the first total.
    anade(d, {"Modificación de bases y cuotas Criterio de Caja Concurso de acreedores", k4_10_21,
              {{"BcCaCc1", "BcCaCc2"}, {"BcCaCc3", "BcCaCc4"}, {"BcCaCc5", "BcCaCc6"}}, kTotal});
    anade(d, {"Recargo de equivalencia", kRecargo, {{"c10", "c12"}, {"CBRec10", "CCRec10"}, {"CBRec21", "CCRec21"}},
              kSalto});
    anade(d, {"Régimen especial de Criterio de Caja Recargo de equivalencia", kRecargo,
              {{"C10Cc", "C12Cc"}, {"CBRec10Cc", "CCRec10Cc"}, {"CBRec21Cc", "CCRec21Cc"}}, kSalto});
    anade(d, {"Modificación de   bases y de cuotas Recargo equivalencia", kRecargoMod,
              {{"C13", "C15"}, {"CBRec8", "CCRec8"}, {"C16", "C18"}, {"CBRec18", "CCRec18"}, {"Br21", "Cr21"}}, kSalto});
    anade(d, {"Modificación de bases y cuotas Regimen especial Criterio de Caja Recargo equivalencia", kRecargo,
              {{"Br1Cc", "Br2Cc"}, {"Br3Cc", "Br4Cc"}, {"Br5Cc", "Br6Cc"}}, kSalto});
    anade(d, {"Modificación de   bases y de cuotas Recargo equivalencia Concurso de Acreedores", kRecargoMod,
              {{"Br1Ca", "Br2Ca"}, {"Br3Ca", "Br4Ca"}, {"Br5Ca", "Br6Ca"}, {"Br7Ca", "Br8Ca"}, {"Br9Ca", "Br10Ca"}},
              kSalto});
    // Ends at row 56, the last row of the second total.
    anade(d, {"Modificación de bases y cuotas Rec. de Equiv. Criterio de Caja Concurso de acreedores", kRecargo,
              {{"Br1CaCc", "Br2CaCc"}, {"Br3CaCc", "Br4CaCc"}, {"Br5CaCc", "Br6CaCc"}}, kTotal});
    anade(d, {"Entregas de bienes y servicios que hubieran resultado devengadas art75", k4_10_21,
              {{"C6204", "C6304"}, {"C6210", "C6310"}, {"C6221", "C6321"}}, QString()});
    // Taken before the base-only rows are appended, so it gives 60 and those rows become 60 to 65.
    d.filasConCuota = d.filas.size();
    const QList<QPair<const char *, const char *>> soloBase{
        {"Entregas intracomunitarias de bienes (E)", "c42"},
        {"Entregas intracomunitarias de servicios (S)", "c42s"},
        {"Post. import.exenta (M)", "c42M"},
        {"Post. import.exenta RL (H)", "C42H"},
        {"Exp. (X) y op. asimiladas (O,R,F)", "C43"},
        {"Op. no sujetas (Z) o con inv. del Sujeto Pasivo (I)", "C44"}};
    // Each entry is a group of its own with one row, no rate and no quota box.
    for (const auto &[rotulo, casilla] : soloBase)
        anade(d, {rotulo, {}, {{casilla, nullptr}}, QString()});
    // Both ranges start at row 0: the second total repeats the rows of the first and adds the
    // surcharge rows 35 to 56. Rows 57 to 65 enter neither.
    d.totales = {{QStringLiteral("Total bases y cuotas"), 0, 34},
                 {QStringLiteral("Total bases y cuotas + Recargo equivalencia"), 0, 56}};

    Pagina b;
    b.titulo = QStringLiteral("Iva &deducible");
    anade(b, {"Operaciones Interiores Bienes y Servicios corrientes", k4_10_21,
              {{"C2204", "C2304"}, {"C2210", "C2310"}, {"C2221", "C2321"}}, kSalto});
    anade(b, {"Operaciones interiores Otros sup. ISP", k4_10_21,
              {{"C22Ot04", "C23Ot04"}, {"C22Ot10", "C23Ot10"}, {"C22Ot21", "C23Ot21"}}, kSalto});
    anade(b, {"Régimen Especial Criterio de Caja Bienes y Servicios corrientes", k4_10_21,
              {{"C2204Cc", "C2304Cc"}, {"C2210Cc", "C2310Cc"}, {"C2221Cc", "C2321Cc"}}, kTotal});
    anade(b, {"Operaciones interiores          Bienes de Inversión", k4_10_21,
              {{"C2404", "C2504"}, {"C2410", "C2510"}, {"C2421", "C2521"}}, kSalto});
    anade(b, {"Régimen Especial Criterio de Caja Bienes de Inversión", k4_10_21,
              {{"C2404Cc", "C2504Cc"}, {"C2410Cc", "C2510Cc"}, {"C2421Cc", "C2521Cc"}}, kTotal});
    anade(b, {"Importaciones Bienes Corrientes", k4_10_21, {{"C2604", "C2704"}, {"C2610", "C2710"}, {"C2621", "C2721"}},
              kTotal});
    anade(b, {"Importaciones Bienes Inversión", k4_10_21, {{"C2804", "C2904"}, {"C2810", "C2910"}, {"C2821", "C2921"}},
              kTotal});
    anade(b, {"Adquisiciones intracomunitarias de Bienes Corrientes", k4_10_21,
              {{"C3004", "C3104"}, {"C3010", "C3110"}, {"C3021", "C3121"}}, kTotal});
    anade(b, {"Adqusiciones Intracomunitarias Bienes de Inversión", k4_10_21,
              {{"C3204", "C3304"}, {"C3210", "C3310"}, {"C3221", "C3321"}}, kTotal});
    anade(b, {"Adquisiciones intracomunitarias de Servicios", k4_10_21,
              {{"C22Ai04", "C23Ai04"}, {"C22Ai10", "C23Ai10"}, {"C22Ai21", "C23Ai21"}}, kTotal});
    // These are rows 30 to 35. FilasDeTotal refers to the first four by number.
    anade(b, {"Compensación Régimen especial AG y P",
              {QStringLiteral("7,5%"), QStringLiteral("8,5%"), QStringLiteral("9%"), QStringLiteral("10%"),
               QStringLiteral("10,5%"), QStringLiteral("12%")},
              {{"bcsag7", "csag7"}, {"Bcsag8", "csag8"}, {"bcsag", "csag"}, {"bcsag10", "csag10"},
               {"bcsag105", "csag105"}, {"bcsag12", "csag12"}},
              kSalto});
    // Row 36, the first of the rectifications. The number appears again in the last two totals
    // below and in the form, which puts a heading before it.
    anade(b, {"Régimen Especial Criterio de Caja", k4_10_21,
              {{"C2204CcR", "C2304CcR"}, {"C2210CcR", "C2310CcR"}, {"C2221CcR", "C2321CcR"}}, kSalto});
    anade(b, {"Régimen Especial Criterio de Caja B.I.", k4_10_21,
              {{"C2404CcR", "C2504CcR"}, {"C2410CcR", "C2510CcR"}, {"C2421CcR", "C2521CcR"}}, kSalto});
    static const char *const oi[14] = {"C2204R", "C2304R", "C2207", "C2307", "C2208", "C2308", "C2210R",
                                       "C2310R", "C2216", "C2316", "C2218", "C2318", "C2221R", "C2321R"};
    static const char *const oiInv[14] = {"C2404R", "C2504R", "C2407", "C2507", "C2408", "C2508", "C2410R",
                                          "C2510R", "C2416", "C2516", "C2418", "C2518", "C2421R", "C2521R"};
    static const char *const intra[14] = {"C3004R", "C3104R", "C3007", "C3107", "C3008", "C3108", "C3010R",
                                          "C3110R", "C3016", "C3116", "C3018", "C3118", "C3021R", "C3121R"};
    static const char *const intraInv[14] = {"C3204R", "C3304R", "C3207", "C3307", "C3208", "C3308", "C3210R",
                                             "C3310R", "C3216", "C3316", "C3218", "C3318", "C3221R", "C3321R"};
    static const char *const imp[14] = {"C2604R", "C2704R", "C2607", "C2707", "C2608", "C2708", "C2610R",
                                        "C2710R", "C2616", "C2716", "C2618", "C2718", "C2621R", "C2721R"};
    static const char *const impInv[14] = {"C2804R", "C2904R", "C2807", "C2907", "C2808", "C2908", "C2810R",
                                           "C2910R", "C2816", "C2916", "C2818", "C2918", "C2821R", "C2921R"};
    anade(b, {"Operaciones Interiores", kSiete, rectificacion(oi), kSalto});
    anade(b, {"Bienes de Inversión", kSiete, rectificacion(oiInv), kSalto});
    anade(b, {"Adq. Intracomunitarias Servicios", kSiete, rectificacion(intra), kSalto});
    anade(b, {"Bienes de Inversión", kSiete, rectificacion(intraInv), kSalto});
    anade(b, {"Importaciones", kSiete, rectificacion(imp), kSalto});
    // Ends at row 83: two groups of three rows and six of seven, counted from row 36. Its mark
    // brings in the two totals that share the range 36 to 83.
    anade(b, {"Bienes de Inversión", kSiete, rectificacion(impInv), kTotales});
    anade(b, {"Adq. bienes y servicios a las que aplique o afecte el criterio de caja", k4_10_21,
              {{"C7404", "C7504"}, {"C7410", "C7510"}, {"C7421", "C7521"}}, kSalto});
    // Every row of this page has a quota, so the count is the whole page.
    b.filasConCuota = b.filas.size();
    // Listed in the order of the marks above. The first, 0 to 8, covers the three groups of three
    // rows that end at the first kTotal.
    b.totales = {{QStringLiteral("Total bases y cuotas Operaciones interiores Bienes y servicios corrientes"), 0, 8},
                 {QStringLiteral("Total bases y cuotas Operaciones Interiores Bienes de Inversión"), 9, 14},
                 {QStringLiteral("Total bases y cuotas Bienes Corrientes"), 15, 17},
                 {QStringLiteral("Total bases y cuotas Importaciones Bienes de Inversión"), 18, 20},
                 {QStringLiteral("Total bases y cuotas Ad. Int. Bienes Corrientes"), 21, 23},
                 {QStringLiteral("Total bases y cuotas"), 24, 26},
                 {QStringLiteral("Total bases y cuotas"), 27, 29},
                 {QStringLiteral("Cuotas deducibles tipos no vigentes"), 36, 83, TotalCaja::NoVigentes},
                 {QStringLiteral("Total Rectificaciones (4, 10, 21%)"), 36, 83, TotalCaja::Vigentes}};
    return {d, b};
}

// The summary's boxes by name, and by the name of their one column (the box-34
// parts are stored in mod303 under the names of the summary's columns).
struct Indice {
    QHash<QString, const ResumenIva303::CasillaResumen *> porCasilla;
    QHash<QString, const ResumenIva303::CasillaResumen *> porColumna;
};

const Indice &indice()
{
    // Built on the first call and kept. It stores the addresses of the entries, so the list given
    // by Casillas() has to stay in place, unchanged, for as long as the index is used.
    static const Indice i = [] {
        Indice r;
        for (const ResumenIva303::CasillaResumen &c : ResumenIva303::Casillas()) {
            // Keys are in lower case because the lookup lowers its argument too. Should two
            // entries share a key, the later one replaces the earlier.
            r.porCasilla.insert(c.casilla.toLower(), &c);
            // A box fed by several columns has no single column name that could stand for it, so
            // it is found by box name alone.
            if (c.columnas.size() == 1)
                r.porColumna.insert(c.columnas.first().toLower(), &c);
        }
        return r;
    }();
    return i;
}

}

const QList<Pagina> &Paginas()
{
    // Built on the first call and never changed, so references to its pages and rows remain valid
    // while the program runs.
    static const QList<Pagina> p = paginas();
    return p;
}

QStringList ColumnasLibros(const QString &casilla303, const QString &apli)
{
    const Indice &i = indice();
    const QString clave = casilla303.toLower();
    // The box name has priority; the column name is tried when no box is called that. Both lookups
    // give null for an unknown key.
    const ResumenIva303::CasillaResumen *c = i.porCasilla.value(clave);
    if (!c)
        c = i.porColumna.value(clave);
    if (!c)
        return {};
    // A copy, so that adding the accounting columns does not alter the shared entry.
    QStringList l = c->columnas;
    if (apli == QLatin1String("C"))
        l << c->columnasContabilidad;
    return l;
}

// The accounting columns go at the end of the list, so apli changes the result only for a box
// without columns of its own. An unknown box gives an empty text.
QString ColumnaLibros(const QString &casilla303, const QString &apli)
{
    return ColumnasLibros(casilla303, apli).value(0);
}

// Judges by the end of the name: C2204, C2210 and C2221 would pass, C2216 would not. A suffix
// after the rate defeats the test, as in C2204R, so it has to be given the books column and not
// the mod303 name.
bool TipoVigente(const QString &columnaLibros)
{
    return columnaLibros.endsWith(QLatin1Char('4')) || columnaLibros.right(2) == QLatin1String("10")
        || columnaLibros.right(2) == QLatin1String("21");
}

// Both indexes must exist in the table, as at() does not accept others. Totals without a split
// give their whole range: total 1 of page 1 gives rows 9 to 14. The two split totals share out
// rows 36 to 83, each row going to one of them, and rows 30 to 33 are put in front so that the
// list stays in ascending order.
QList<int> FilasDeTotal(int pagina, int total, const QString &apli)
{
    const Pagina &p = Paginas().at(pagina);
    const TotalCaja &t = p.totales.at(total);
    QList<int> filas;
    for (int r = t.desde; r <= t.hasta; ++r) {
        // A box that the summary does not feed has an empty column name, which fails the rate
        // test, so its row falls to the NoVigentes side.
        if (t.reparto == TotalCaja::Todas
            || TipoVigente(ColumnaLibros(p.filas.at(r).base303, apli)) == (t.reparto == TotalCaja::Vigentes))
            filas << r;
    }
    // The agricultural compensation at 7,5, 8,5, 9 and 10 % counts with the rates not in force.
    if (t.reparto == TotalCaja::NoVigentes)
        filas = QList<int>{30, 31, 32, 33} + filas;
    return filas;
}

}
