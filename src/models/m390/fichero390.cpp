/*
 * Builds the fixed-width AEAT file of the 390, or its listing, one company at a time from the
 * stored record. A page is a design, a list of fields with position, width and a reader, which
 * Compone applies to the record; page 5 repeats by pair of activity lines and page 7 by five
 * prorrata lines. GeneraFichero390 loads the record, leaves the company out when there is nothing
 * or something wrong to declare, adds pages 1 to 8 to one Trama in order and writes them together.
 * Only a file run then marks the return. Warnings raised while composing travel through g_avisos,
 * which that function points at its own list for the length of the run.
 */
#include "models/m390/fichero390.h"
#include "models/comun/fichero_aeat.h"
#include "common/declarante.h"
#include "common/ficheros_ejecucion.h"
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/ejecucion_fichero.h"
#include "models/comun/estado_declaracion.h"
#include "models/m390/cls390.h"
#include "models/m390/genera390.h"
#include "platform/rutas.h"

#include <QFileInfo>
#include <initializer_list>
#include <vector>

namespace Mod390 {

namespace {

using C = Cls390;
using namespace FicheroAeat;

// One amount of a page: a box of the record, or zeros (nullptr: the territory section),
// with its integer digits (two decimals always).
struct Casilla {
    // A null pointer is a position that exists in the design but has no box in the record: diseno
    // writes 0.0 there, so the fields after it keep their places.
    double C::*caja;
    // With the two decimals and no separator the field takes enteros + 2 characters: 17 for an
    // amount, 5 for a percentage of 3 digits.
    int enteros = 15;
    // Non-null selects ImporteSinSigno instead of Importe, and the text becomes the label of the
    // field in brackets: "659" gives [659]. It changes neither width nor position.
    const char *sinSigno = nullptr;   // the box, when the design writes it without a sign
};
using Casillas = std::vector<Casilla>;

// The layout of a page: its opening tag, a blank, the amounts one after another, 150
// blanks and its closing tag.
DisenoDe<C> diseno(const QString &numero, const Casillas &casillas)
{
    // The fields are added with absolute positions counted from 1. The opening tag fills 1 to 11
    // and the blank 12, so the first amount starts at 13 on the pages made here.
    DisenoDe<C> d;
    d << De<C>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), numero, false)));
    d << De<C>(Blancos(12, 1));
    int pos = 13;
    for (const Casilla &c : casillas) {
        // Copied out of the loop variable because the reader below is stored in the design and
        // runs later, when Compone walks it; it must not refer to the list of boxes.
        const auto caja = c.caja;
        const auto valor = [caja](const C &r) { return Valor(caja ? r.*caja : 0.0); };
        if (c.sinSigno)
            d << De<C>(ImporteSinSigno(pos, c.enteros, 2, QStringLiteral("[%1]").arg(QLatin1String(c.sinSigno))), valor);
        else
            d << De<C>(Importe(pos, c.enteros, 2, QStringLiteral("casilla")), valor);
        // The next position follows from the width of this field, so adding, removing or
        // reordering an entry of a list moves everything behind it. The order of the lists is the
        // order of the file.
        pos += c.enteros + 2;
    }
    d << De<C>(Blancos(pos, 150));
    d << De<C>(Constante(pos + 150, Trama::EtiquetaPagina(QStringLiteral("390"), numero, true)));
    return d;
}

// Page 2: VAT accrued, boxes 01 to 47.
const Casillas kPagina2 = {
    {&C::C01}, {&C::C02}, {&C::b390_rob10}, {&C::b390_roc10}, {&C::b390_rob21}, {&C::b390_roc21},
    {&C::C500}, {&C::C501}, {&C::b390_oib10}, {&C::b390_oic10}, {&C::b390_oib21}, {&C::b390_oic21},
    {&C::C643}, {&C::C644}, {&C::C645}, {&C::C646}, {&C::C647}, {&C::C648},
    {&C::C07}, {&C::C08}, {&C::b390_ebub10}, {&C::b390_ebuc10}, {&C::b390_ebub21}, {&C::b390_ebuc21},
    {&C::b390_eavb21}, {&C::b390_eavc21},
    {&C::C21}, {&C::C22}, {&C::b390_aibb10}, {&C::b390_aibc10}, {&C::b390_aibb21}, {&C::b390_aibc21},
    {&C::C545}, {&C::C546}, {&C::b390_aisb10}, {&C::b390_aisc10}, {&C::b390_aisb21}, {&C::b390_aisc21},
    {&C::C27}, {&C::C28}, {&C::C29}, {&C::C30}, {&C::C649}, {&C::C650}, {&C::C31}, {&C::C32},
    {&C::C33}, {&C::C34}, {&C::C35}, {&C::C36}, {&C::b390_reb10}, {&C::b390_rec10}, {&C::b390_reb21},
    {&C::b390_rec21}, {&C::C41}, {&C::C42}, {&C::C43}, {&C::C44}, {&C::C45}, {&C::C46}, {&C::C47},
};

// Page 3: deductible VAT, boxes 190 to 598.
const Casillas kPagina3 = {
    {&C::C190}, {&C::C191}, {&C::b390_oibsb10}, {&C::b390_oibsc10}, {&C::b390_oibsb21}, {&C::b390_oibsc21},
    {&C::C48}, {&C::C49},
    {&C::C506}, {&C::C507}, {&C::b390_ogbsb10}, {&C::b390_ogbsc10}, {&C::b390_ogbsb21}, {&C::b390_ogbsc21},
    {&C::C512}, {&C::C513},
    {&C::C196}, {&C::C197}, {&C::b390_oibib10}, {&C::b390_oibic10}, {&C::b390_oibib21}, {&C::b390_oibic21},
    {&C::C50}, {&C::C51},
    {&C::C514}, {&C::C515}, {&C::b390_ogbib10}, {&C::b390_ogbic10}, {&C::b390_ogbib21}, {&C::b390_ogbic21},
    {&C::C520}, {&C::C521},
    {&C::C202}, {&C::C203}, {&C::b390_ibcb10}, {&C::b390_ibcc10}, {&C::b390_ibcb21}, {&C::b390_ibcc21},
    {&C::C52}, {&C::C53},
    {&C::C208}, {&C::C209}, {&C::b390_ibib10}, {&C::b390_ibic10}, {&C::b390_ibib21}, {&C::b390_ibic21},
    {&C::C54}, {&C::C55},
    {&C::C214}, {&C::C215}, {&C::b390_aibcb10}, {&C::b390_aibcc10}, {&C::b390_aibcb21}, {&C::b390_aibcc21},
    {&C::C56}, {&C::C57},
    {&C::C220}, {&C::C221}, {&C::b390_aibib10}, {&C::b390_aibic10}, {&C::b390_aibib21}, {&C::b390_aibic21},
    {&C::C58}, {&C::C59},
    {&C::C587}, {&C::C588}, {&C::b390_daisb10}, {&C::b390_daisc10}, {&C::b390_daisb21}, {&C::b390_daisc21},
    {&C::C597}, {&C::C598},
};

// Page 4: the other deductions, their sum and the general regime's result.
const Casillas kPagina4 = {
    {&C::C60}, {&C::C61}, {&C::C192}, {&C::C193}, {&C::C639}, {&C::C62},
    {&C::C651}, {&C::C652}, {&C::C63}, {&C::C522}, {&C::C64}, {&C::C65},
};

// Page 6: the annual result; the territory section always as zeros (five percentages of
// 3 integer digits, six amounts); the results of the year's returns (box 662 is C555);
// the volume of operations.
// Boxes 659 and 85, the territories' percentages 87 to 91, their 659 and 93, and 95 to
// 526 have no sign in the design; the others have one.
const Casillas kPagina6 = {
    {&C::C658}, {&C::C84}, {&C::C659, 15, "659"}, {&C::C85, 15, "85"}, {&C::C86},
    {nullptr, 3, "87"}, {nullptr, 3, "88"}, {nullptr, 3, "89"}, {nullptr, 3, "90"}, {nullptr, 3, "91"},
    {nullptr}, {nullptr}, {nullptr}, {nullptr, 15, "659"}, {nullptr, 15, "93"}, {nullptr},
    {&C::C95, 15, "95"}, {&C::C96, 15, "96"}, {&C::C524, 15, "524"}, {&C::C97, 15, "97"}, {&C::C98, 15, "98"},
    {&C::C555, 15, "662"}, {&C::C525, 15, "525"}, {&C::C526, 15, "526"},
    {&C::C99}, {&C::C653}, {&C::C103}, {&C::C104}, {&C::C105}, {&C::C110}, {&C::C112}, {&C::C100},
    {&C::C101}, {&C::C102}, {&C::C227}, {&C::C228}, {&C::C106}, {&C::C107}, {&C::C108},
};
// The 2021 page 6 (828 characters): from position 463 boxes 125 to 128 in place of box 112.
const Casillas kPagina6de2021 = [] {
    // Built once from kPagina6 when the program starts. Objects of one source file are initialised
    // in the order they are defined, so this list has to stay below kPagina6 or it would copy an
    // empty one.
    Casillas c;
    for (const Casilla &x : kPagina6) {
        if (x.caja == &C::C112) {
            // Box 112 sits behind 5 amounts, 5 percentages, 6 amounts and 14 more amounts: 13 + 85
            // + 25 + 102 + 238 = 463. Four boxes of 17 characters in place of one add 51, which
            // takes the page from 777 to 828 characters.
            for (double C::*n : {&C::C125, &C::C126, &C::C127, &C::C128})
                c.push_back({n});
            continue;
        }
        // The entries without a box also pass here unchanged, since a null pointer never equals
        // box 112; the territory section stays the same in both editions.
        c.push_back(x);
    }
    return c;
}();

// An epigraph without its first dot: 659.1 is 6591.
QString sinPunto(QString t)
{
    // Only the first dot goes; a text without one is returned as it is. The file gives the
    // epigraph 4 characters, and 659.1 would need 5 with its dot.
    const qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i >= 0)
        t.remove(i, 1);
    return t;
}

// One activity line of page 5 at its first position, from the odd or even fields.
void lineaActividad(DisenoDe<C> &d, int pos, bool par)
{
    // The choice between odd and even fields is made while the design is built; the values
    // themselves are read from the record only when the page is composed. The record must
    // therefore hold the right pair at that later moment.
    const auto epi = par ? &C::AT01P : &C::AT01I;
    d << De<C>(Texto(pos, 4, QStringLiteral("epigrafe")), [epi](const C &r) { return Valor(sinPunto(r.*epi)); });
    pos += 4;
    double C::*const impar[] = {&C::AC01I, &C::AC02I, &C::AC03I, &C::AC04I, &C::AC05I, &C::AC06I, &C::AC07I, &C::AC08I,
                                &C::AC09I, &C::AC10I, &C::AC11I, &C::AC12I, &C::AC13I, &C::AC14I, &C::AC15I, &C::AC16I,
                                &C::AC17I, &C::AC18I, &C::AC19I, &C::AC20I, &C::AC21I, &C::AC22I};
    double C::*const pares[] = {&C::AC01P, &C::AC02P, &C::AC03P, &C::AC04P, &C::AC05P, &C::AC06P, &C::AC07P, &C::AC08P,
                                &C::AC09P, &C::AC10P, &C::AC11P, &C::AC12P, &C::AC13P, &C::AC14P, &C::AC15P, &C::AC16P,
                                &C::AC17P, &C::AC18P, &C::AC19P, &C::AC20P, &C::AC21P, &C::AC22P};
    double C::*const *ac = par ? pares : impar;
    // This helper shares d and pos with the function so that successive calls fill the line from
    // left to right. The reader it stores copies campo instead, because it outlives both the
    // helper and the local arrays.
    auto importe = [&d, &pos](double C::*campo, int enteros) {
        d << De<C>(Importe(pos, enteros, 2, QStringLiteral("importe")), [campo](const C &r) { return Valor(r.*campo); });
        pos += enteros + 2;
    };
    // Seven modules: units (8 digits) and amount; then C, the Lorca reduction, D, E, F, G, H, I, J.
    for (int m = 0; m < 7; ++m) {
        // Entries 2m and 2m + 1 are the units and the amount of one module: m = 3 takes the
        // seventh and eighth figures. A module is 10 + 17 = 27 characters, the seven together 189.
        importe(ac[2 * m], 8);
        importe(ac[2 * m + 1], 15);
    }
    importe(ac[14], 15);
    // The Lorca reduction is not one of the 22 figures of the array, so it is put in by hand
    // between C and D, where the file has it.
    importe(par ? &C::Lo12P : &C::Lo12I, 15);
    importe(ac[15], 15);
    // E has a single integer digit, 3 characters in all, and G below has three, 5 characters; a
    // width changed here would shift the second activity line and everything after it.
    importe(ac[16], 1);
    importe(ac[17], 15);
    importe(ac[18], 3);
    importe(ac[20], 15);
    importe(ac[19], 15);
    // The derived quota J closes the line. Its full width is 4 + 189 + 127 = 320 characters, the
    // figure that the fixed starting positions in bloque5 depend on.
    importe(ac[21], 15);
}

// A page-5 block: the loaded pair; on a further block (continuacion) the agricultural
// rows and boxes 74 to 83 as zeros.
DisenoDe<C> bloque5(bool continuacion)
{
    DisenoDe<C> d;
    d << De<C>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("5"), false)));
    // Position 12 tells the blocks apart: blank on the first, "C" on a further one. On the pages
    // made by diseno the same position is always blank.
    d << De<C>(Constante(12, continuacion ? QStringLiteral("C") : QStringLiteral(" ")));
    lineaActividad(d, 13, false);
    // The even line starts right after the 320 characters of the odd one: 13 + 320 = 333. It ends
    // at 652, so the agricultural rows begin at 653.
    lineaActividad(d, 333, true);
    // Returns the reader of one amount, carrying its own copy of the flag and of the field. On a
    // further block it gives 0.0 without looking at the record, so boxes that belong to the return
    // as a whole are not declared twice.
    auto valor = [continuacion](double C::*campo) {
        return [continuacion, campo](const C &r) { return Valor(continuacion ? 0.0 : r.*campo); };
    };
    QString C::*const codigos[] = {&C::TC01, &C::TC02, &C::TC03, &C::TC04, &C::TC05};
    double C::*const cc[] = {&C::Cc01, &C::Cc02, &C::Cc03, &C::Cc04, &C::Cc05, &C::Cc06, &C::Cc07, &C::Cc08, &C::Cc09,
                             &C::Cc10, &C::Cc11, &C::Cc12, &C::Cc13, &C::Cc14, &C::Cc15, &C::Cc16, &C::Cc17, &C::Cc18,
                             &C::Cc19, &C::Cc20, &C::Cc21, &C::Cc22, &C::Cc23, &C::Cc24, &C::Cc25};
    int pos = 653;
    for (int k = 0; k < 5; ++k) {
        const auto codigo = codigos[k];
        // The further block gets a number 0 here and the first one the stored text; in both cases
        // the column takes two digits.
        d << De<C>(Digitos(pos, 2, QStringLiteral("codigo")), [continuacion, codigo](const C &r) {
            return continuacion ? Valor(0) : Valor(r.*codigo);
        });
        // Widths of the five figures of a row: income, quota index, accrued, supported and derived
        // quota. The index has 1 integer digit and 5 decimals, 6 characters, against 17 for the
        // amounts. With the code a row is 2 + 17 + 6 + 51 = 76 characters.
        const int enteros[] = {15, 1, 15, 15, 15};
        const int decimales[] = {2, 5, 2, 2, 2};
        pos += 2;
        for (int j = 0; j < 5; ++j) {
            // Row k uses the entries 5k to 5k + 4: for the third row, k = 2, the index column j =
            // 1 is entry 11, Cc12. The order of cc must stay the numeric one for this to hold.
            d << De<C>(Importe(pos, enteros[j], decimales[j], QStringLiteral("agricola")), valor(cc[5 * k + j]));
            pos += enteros[j] + decimales[j];
        }
    }
    // The ten boxes start at 653 + 5 * 76 = 1033 and end at 1202, which puts the 150 blanks at
    // 1203 and the closing tag at 1353.
    for (double C::*caja : {&C::C74, &C::C75, &C::C76, &C::C77, &C::C78, &C::C79, &C::C80, &C::C81, &C::C82, &C::C83}) {
        d << De<C>(Importe(pos, 15, 2, QStringLiteral("casilla")), valor(caja));
        pos += 17;
    }
    d << De<C>(Blancos(pos, 150));
    d << De<C>(Constante(pos + 150, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("5"), true)));
    return d;
}

// Page 8: the three groups of differentiated deductions, each with its rectification base.
const Casillas kPagina8 = {
    {&C::C139}, {&C::C140}, {&C::C141}, {&C::C142}, {&C::C143}, {&C::C144}, {&C::C145}, {&C::C146}, {&C::C147},
    {&C::C148}, {&C::C149}, {&C::C150}, {&C::C151}, {&C::C152}, {&C::C640}, {&C::C153}, {&C::C154}, {&C::C155},
    {&C::C156}, {&C::C157}, {&C::C158}, {&C::C159}, {&C::C160}, {&C::C161}, {&C::C162}, {&C::C163}, {&C::C164},
    {&C::C165}, {&C::C166}, {&C::C167}, {&C::C168}, {&C::C169}, {&C::C641}, {&C::C170}, {&C::C171}, {&C::C172},
    {&C::C173}, {&C::C174}, {&C::C175}, {&C::C176}, {&C::C177}, {&C::C178}, {&C::C179}, {&C::C180}, {&C::C181},
    {&C::C182}, {&C::C183}, {&C::C184}, {&C::C185}, {&C::C186}, {&C::C642}, {&C::C187}, {&C::C188}, {&C::C189},
};

// What a page-7 block writes: the record's boxes (zeros on a further block) and up to
// five prorrata lines.
struct Bloque7 {
    // Not owned: the record must outlive the block, which Pagina07 builds and composes within one
    // pass of its loop.
    const Cls390 *r;
    bool continuacion;
    std::vector<LineaProrra390> lineas;
};

// Same idea as bloque5, but the readers work on a Bloque7 because the prorrata lines are not part
// of the record. The parameter decides the mark at position 12 and the flag inside the block
// decides the zeros, so both must carry the same value, as Pagina07 passes them.
DisenoDe<Bloque7> bloque7(bool continuacion)
{
    using B = Bloque7;
    DisenoDe<B> d;
    d << De<B>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("7"), false)));
    d << De<B>(Constante(12, continuacion ? QStringLiteral("C") : QStringLiteral(" ")));
    int pos = 13;
    // Eleven boxes of 17 characters take positions 13 to 199; the prorrata lines start at 200.
    for (double C::*caja : {&C::C230, &C::C109, &C::C231, &C::C232, &C::C111, &C::C113, &C::C523, &C::C654, &C::C655,
                            &C::C656, &C::C657}) {
        d << De<B>(Importe(pos, 15, 2, QStringLiteral("casilla")),
                   [caja](const B &b) { return Valor(b.continuacion ? 0.0 : b.r->*caja); });
        pos += 17;
    }
    for (std::size_t k = 0; k < 5; ++k) {
        // Gives the k-th line of the block, or null when it has fewer. A missing line is still
        // written, as blank texts and zero amounts, so that the page keeps its length with one
        // line or with five.
        auto linea = [k](const B &b) -> const LineaProrra390 * { return k < b.lineas.size() ? &b.lineas[k] : nullptr; };
        d << De<B>(Texto(pos, 40, QStringLiteral("actividad")),
                   [linea](const B &b) { return Valor(linea(b) ? linea(b)->ProT01 : QString()); });
        d << De<B>(Texto(pos + 40, 3, QStringLiteral("cnae")),
                   [linea](const B &b) { return Valor(linea(b) ? linea(b)->ProT02 : QString()); });
        d << De<B>(Importe(pos + 43, 15, 2, QStringLiteral("total")),
                   [linea](const B &b) { return Valor(linea(b) ? linea(b)->Pro01 : 0.0); });
        d << De<B>(Importe(pos + 60, 15, 2, QStringLiteral("deducible")),
                   [linea](const B &b) { return Valor(linea(b) ? linea(b)->Pro02 : 0.0); });
        d << De<B>(Texto(pos + 77, 1, QStringLiteral("tipo")),
                   [linea](const B &b) { return Valor(linea(b) ? linea(b)->ProT03 : QString()); });
        // The percentage is stored as a whole number but the field is an amount of 3 integer
        // digits and two decimals, hence the conversion to double.
        d << De<B>(Importe(pos + 78, 3, 2, QStringLiteral("porcentaje")),
                   [linea](const B &b) { return Valor(linea(b) ? double(linea(b)->Pro03) : 0.0); });
        // A line is 40 + 3 + 17 + 17 + 1 + 5 = 83 characters. Five of them end at 614, whatever
        // number the block really holds.
        pos += 83;
    }
    d << De<B>(Blancos(pos, 150));
    d << De<B>(Constante(pos + 150, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("7"), true)));
    return d;
}

}

// The test at the end of the loop is what gives a first block to a return without prorrata lines.
// With 5 lines there is one block; with 6 there are two, the second marked as a continuation and
// holding one line.
QString Pagina07(const Cls390 &r)
{
    // Five prorrata lines a block, in the order entered; the first block always.
    const std::vector<LineaProrra390> lineas = r.LineasProrrata();
    QString t;
    std::size_t i = 0;
    do {
        Bloque7 b{&r, i > 0, {}};
        // Both limits are needed: the second block of 7 lines takes those at 5 and 6 and stops at
        // the end of the list, not at 10.
        for (std::size_t k = i; k < lineas.size() && k < i + 5; ++k)
            b.lineas.push_back(lineas[k]);
        t += Compone(bloque7(b.continuacion), b);
        i += 5;
    } while (i < lineas.size());
    return t;
}

QString Pagina08(const Cls390 &r) { return Compone(diseno(QStringLiteral("8"), kPagina8), r); }

// Takes the record by non-const reference because each turn loads another pair into the same odd
// and even fields. A caller that needs a given pair afterwards has to load it again.
QString Pagina05(Cls390 &r)
{
    // One block per pair of lines 1-2, 3-4, 5-6; a further block only for a pair that exists.
    QString t;
    for (int linea = 1; linea <= 5; linea += 2) {
        const bool hay = r.CargaDatosActividad(linea, false);
        // The pair 1-2 is written whether or not it exists, since its block also carries the
        // agricultural rows and boxes 74 to 83. The first later pair without lines ends the page.
        if (linea > 1 && !hay)
            break;
        t += Compone(bloque5(linea > 1), r);
    }
    return t;
}

QString Pagina02(const Cls390 &r) { return Compone(diseno(QStringLiteral("2"), kPagina2), r); }
QString Pagina03(const Cls390 &r) { return Compone(diseno(QStringLiteral("3"), kPagina3), r); }
QString Pagina04(const Cls390 &r) { return Compone(diseno(QStringLiteral("4"), kPagina4), r); }
QString Pagina06(const Cls390 &r)
{
    // The edition of the record, not the current one, picks the layout: the 2020 one with box 112,
    // or the one with boxes 125 to 128 for any other year.
    return Compone(diseno(QStringLiteral("6"), r.edicion().es2020() ? kPagina6 : kPagina6de2021), r);
}

}

namespace Mod390 {

namespace {

// Reads a column as text without the caller having to check for a row: no current row gives an
// empty string, and so does a null column.
QString texto(const Recordset &rs, const char *campo)
{
    return rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(QLatin1String(campo)));
}
// Surnames and name joined with single blanks.
QString unidos(const QString &a, const QString &b, const QString &c)
{
    // Blank parts are skipped before joining, so a missing second surname leaves no double blank:
    // "Uno", "", "Tres" gives "Uno Tres". Three blank parts give an empty string.
    QStringList l;
    for (const QString &t : {a, b, c})
        if (!t.trimmed().isEmpty())
            l << t.trimmed();
    return l.join(QLatin1Char(' '));
}
// The warnings of the company being written, while a file run keeps them for its one
// list at the end; none: each warning is its own message.
QStringList *g_avisos = nullptr;

// A representative's warning: the data live in the source program's company file, and
// the run goes on without them.
void aviso(const QString &t)
{
    const QString programa = Mmain::Valores().Apli == QLatin1String("O") ? QStringLiteral("Kex") : QStringLiteral("contabilidad");
    const QString texto = t + QStringLiteral("\r\n\r\nEstos datos solo se pueden cambiar en la ficha de la empresa del programa de ")
                        + programa + QStringLiteral("; el fichero se genera sin ellos.");
    // Inside a run the text is only stored and the work goes on without a window; anotaAvisos or
    // the marking step puts it in the list later, together with the company's number.
    if (g_avisos) {
        *g_avisos << texto;
        return;
    }
    ComunI::Mensaje(texto, ComunI::vbInformation, QString(), true, 3);
}

// The representative's address-book row: fields 1 to 12 of the block.
bool representante(const Recordset &decl, Representacion &d)
{
    // Without a NIF there is no representative and no query. A NIF whose row is not in the address
    // book also ends in false. In both cases d is left as it came, and the callers rely on false
    // to try the next source.
    const QString nif = texto(decl, "emp_nifrep");
    if (nif.trimmed().isEmpty())
        return false;
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT dir_nif, dir_ape1, dir_ape2, dir_nom, dir_tel, dir_sig, dir_dom, dir_num, dir_esc, "
                                  "dir_pis, dir_pue, dir_cpo, dir_pob, dir_movil, dir_pro FROM dircon "
                                  "WHERE dir_nif = ? AND dir_ndir = ?"),
                   {nif, qint64(QvaRCom::NuloACero(decl.campo(QStringLiteral("NDirRep"))).aNumero())},
                   Mmain::Valores().ConnOrigen);
    const bool hay = !rs.Eof();
    if (hay) {
        // The mobile number stands in only when the telephone is empty.
        const QString tel = texto(rs, "dir_tel");
        // The position in this list is the position in the block, which diseno1 writes with its
        // own widths: the postcode is last although the query reads it earlier. The cuts match
        // those widths, for example 17 characters of street and 5 of number; the name is not cut
        // here.
        d.f = {texto(rs, "dir_nif"), unidos(texto(rs, "dir_ape1"), texto(rs, "dir_ape2"), texto(rs, "dir_nom")),
               texto(rs, "dir_sig").left(2), texto(rs, "dir_dom").left(17), texto(rs, "dir_num").left(5),
               texto(rs, "dir_esc").left(2), texto(rs, "dir_pis").left(2), texto(rs, "dir_pue").left(2),
               (tel.isEmpty() ? texto(rs, "dir_movil") : tel).left(9), texto(rs, "dir_pob").left(20),
               texto(rs, "dir_pro").left(15), texto(rs, "dir_cpo").left(5)};
    }
    ModSQL::CierraRs(rs);
    return hay;
}

// The %1 is the company code, filled in by the callers through arg. RepresentantePersona and
// RepresentantesKex share the text.
const QString kSinRepresentantePersona =
    QStringLiteral("No se ha cubierto el C.I.F. del representante de las personas físicas de la empresa: %1\r\n\r\n"
                   "Si el sujeto pasivo actúa por medio de representante, deberá consignar los datos de identificación "
                   "del mismo.\r\n\r\nSi el sujeto pasivo es una comunidad de bienes, una herencia yacente o una entidad "
                   "carente de personalidad jurídica de las descritas en el artículo 35.4 de la ley general tributaria, "
                   "deberá igualmente consignar los datos de identificación de su representante.\r\n\r\n"
                   "En otro caso ignore esta advertencia.");

// A community of goods without representative: its first co-owner.
void primerComunero(const Recordset &decl, const Recordset &com, Representacion &d)
{
    // Uses the row the recordset stands on, without moving it. The test below covers both ways of
    // ending without data: no co-owner at all, and one without NIF, for which DatosComunero
    // returns an empty block.
    if (!com.Eof())
        d = DatosComunero(com);
    if (d.f[0].trimmed().isEmpty())
        aviso(QStringLiteral("Debe cumplimentar el representante de la empresa o, si lo prefiere, al menos un comunero, "
                             "datos de la empresa, pestaña de datos fiscales: ")
              + texto(decl, "emp_cod"));
}

}

Representacion DatosComunero(const Recordset &com)
{
    Representacion d;
    // The NIF decides whether there is a co-owner to declare; without it the other columns are
    // ignored, so the block is never half filled.
    if (texto(com, "emp_cif").isEmpty())
        return d;
    const QString tel = texto(com, "emp_tel");
    // Same order and cuts as the block made by representante, so diseno1 can write either one
    // without knowing where it came from.
    d.f = {texto(com, "emp_cif"), texto(com, "emp_nom"), texto(com, "emp_sig").left(2), texto(com, "emp_dir").left(17),
           texto(com, "emp_num").left(5), texto(com, "emp_esc").left(2), texto(com, "emp_pis").left(2),
           texto(com, "emp_pue").left(2), (tel.isEmpty() ? texto(com, "emp_movil") : tel).left(9),
           texto(com, "emp_pob").left(20), texto(com, "emp_pro").left(15), texto(com, "emp_cpos").left(5)};
    return d;
}

QString NombreDircon(const QString &nif, int ndir)
{
    // An empty NIF is answered without going to the database. Representantes counts on this, as it
    // asks for the three slots even when some are not filled in.
    if (nif.isEmpty())
        return QString();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT dir_ape1, dir_ape2, dir_nom FROM dircon WHERE dir_nif = ? AND dir_ndir = ?"),
                   {nif, ndir}, Mmain::Valores().ConnOrigen);
    const QString n = rs.Eof() ? QString() : unidos(texto(rs, "dir_ape1"), texto(rs, "dir_ape2"), texto(rs, "dir_nom"));
    ModSQL::CierraRs(rs);
    return n;
}

// The address-book columns are renamed to emp_ names so that the co-owner rows can be read with
// the same names as a declarant. Only active co-owners with a participation above zero in the
// current year come back, in code order, and at most three: the number of legal-representative
// slots on page 1.
Sentencia SqlComuneros(long emp)
{
    Sentencia s;
    s << QStringLiteral("SELECT com_emp AS emp_cod, com_chc AS emp_chc, com_nif AS emp_cif, com_ndir AS Ndir, "
                        "dir_ape1, dir_ape2, dir_nom, dir_sig AS emp_sig, dir_dom AS emp_dir, dir_num AS emp_num, "
                        "dir_esc AS emp_esc, dir_pis AS emp_pis, dir_pue AS emp_pue, dir_cpo AS emp_cpos, "
                        "dir_tel AS emp_tel, dir_pob AS emp_pob, dir_pro AS emp_pro, com_ban AS emp_ban, com_cta AS emp_cta, "
                        "com_nomcon AS PerCon, com_telcon AS TelCon, com_pcon AS Firmante, '' AS Cargo, "
                        "dir_nifrep AS NifRep, dir_finrep AS FinFRep, dir_movil AS emp_movil "
                        "FROM comuneros INNER JOIN partcomu ON comuneros.apli = partcomu.apli AND comuneros.com_emp = "
                        "partcomu.emp AND comuneros.com_cod = partcomu.cod AND partcomu.ejer = ")
      << ligado(Edition::actual().ano())
      << QStringLiteral(" INNER JOIN dircon ON comuneros.com_nif = dircon.dir_nif AND comuneros.com_ndir = dircon.dir_ndir "
                        "WHERE comuneros.apli = ")
      << ligado(Mmain::Valores().Apli) << QStringLiteral(" AND com_emp = ") << ligado(qint64(emp))
      << QStringLiteral(" AND partcomu.p184 > 0 AND partcomu.activo = 'S' ORDER BY comuneros.com_cod LIMIT 3");
    return s;
}

bool EsPersonaFisica(const QString &nif)
{
    // The NIF is first brought to its nine-character form, so the test looks at the first
    // character of that form and not of the stored text. A digit or a foreigner's letter means a
    // natural person: 12345678Z passes, a NIF starting with B does not, and an empty result is
    // false.
    const QString f = QvaRCom::FormateaCampo(Valor(nif), QStringLiteral("F"), 9, 0, 0);
    return !f.isEmpty() && (f.at(0).isDigit() || Mutilidades::EsLetraNie(f.left(1)));
}

// Sources in order of preference: the representative in the address book, then the first co-owner
// when the NIF starts with E, and otherwise an empty block with a warning. It fills only the first
// twelve fields.
Representacion RepresentantePersona(const Recordset &decl, const Recordset &com)
{
    Representacion d;
    if (representante(decl, d))
        return d;
    if (texto(decl, "emp_cif").startsWith(QLatin1Char('E')))
        primerComunero(decl, com, d);
    else
        aviso(kSinRepresentantePersona.arg(texto(decl, "emp_cod")));
    return d;
}

// Natural persons use fields 0 to 11 of the block and entities fields 12 to 23, three legal
// representatives of four fields each. One call fills one of the two halves and leaves the other
// empty.
Representacion Representantes(const Recordset &decl, bool persona, const Recordset &com)
{
    if (persona)
        return RepresentantePersona(decl, com);
    Representacion d;
    bool alguno = false;
    for (int i = 1; i <= 3; ++i) {
        // The number completes the column names, emp_nifpo1 to emp_nifpo3 and the like. The joined
        // names are temporaries that last until the end of their statement, so their pointers must
        // not be kept.
        const QByteArray n = QByteArray::number(i);
        const QString nif = texto(decl, ("emp_nifpo" + n).constData());
        const int ndir = int(QvaRCom::NuloACero(decl.campo(QLatin1String("emp_ndirpo" + n))).aNumero());
        const QDate fecha = QvaRCom::NuloAFecha(decl.campo(QLatin1String("emp_fpode" + n)));
        // Slot i starts at 12 + 4 * (i - 1): the second one takes name 16, NIF 17, date 18 and
        // notary 19.
        d.f[12 + 4 * (i - 1)] = NombreDircon(nif, ndir);
        d.f[13 + 4 * (i - 1)] = nif;
        // A zero date is written as eight zeros and the others as day, month and year without
        // separators: 5 March 2020 is 05032020.
        d.f[14 + 4 * (i - 1)] = QvaRCom::EsFechaCero(fecha) ? QStringLiteral("00000000") : fecha.toString(QStringLiteral("ddMMyyyy"));
        d.f[15 + 4 * (i - 1)] = texto(decl, ("emp_notar" + n).constData());
        // One NIF in any of the three slots is enough; the warning comes only when all three are
        // blank.
        alguno = alguno || !nif.trimmed().isEmpty();
    }
    if (!alguno)
        aviso(QStringLiteral("Para entidades con personalidad jurídica debe cumplimentar al menos un representante legal, "
                             "datos de la empresa, pestaña de datos fiscales: ")
              + texto(decl, "emp_cod") + QStringLiteral("."));
    return d;
}

// The variant for application "O". The recordset is not const because the last case walks through
// the co-owners, so afterwards it no longer stands on the first row.
Representacion RepresentantesKex(const Recordset &decl, Recordset &com, bool persona)
{
    Representacion d;
    Representacion rep;
    if (representante(decl, rep)) {
        if (persona)
            return rep;
        // For an entity the address-book representative moves to the first legal-representative
        // slot: its name (1) and NIF (0) go to 12 and 13. This source gives no date of the power,
        // hence the zeros, and the notary stays empty.
        d.f[12] = rep.f[1];
        d.f[13] = rep.f[0];
        d.f[14] = QStringLiteral("00000000");
        return d;
    }
    // This test comes before the one for persons because the caller passes persona as true for
    // NIFs starting with E too; the other way round they would get the warning and never their
    // co-owner.
    if (texto(decl, "emp_cif").startsWith(QLatin1Char('E'))) {
        primerComunero(decl, com, d);
        return d;
    }
    if (persona) {
        aviso(kSinRepresentantePersona.arg(texto(decl, "emp_cod")));
        return d;
    }
    bool alguno = false;
    // Up to three co-owners are declared as legal representatives, one per slot in the order of
    // the query. Fewer rows leave the remaining slots empty.
    for (int i = 0; i < 3 && !com.Eof(); ++i, com.MoveNext()) {
        // The full name is taken when the row has it; otherwise it is put together from the
        // surnames and the name.
        d.f[12 + 4 * i] = texto(com, "emp_nom").isEmpty()
                              ? unidos(texto(com, "dir_ape1"), texto(com, "dir_ape2"), texto(com, "dir_nom"))
                              : texto(com, "emp_nom");
        d.f[13 + 4 * i] = texto(com, "emp_cif");
        d.f[14 + 4 * i] = QStringLiteral("00000000");
        alguno = alguno || !d.f[13 + 4 * i].trimmed().isEmpty();
    }
    if (!alguno)
        aviso(QStringLiteral("Debe cumplimentar el representante de la empresa o si lo prefiere al menos un comunero,datos "
                             "de la empresa, pestaña de impresos hacienda: ")
              + texto(decl, "emp_cod"));
    return d;
}

namespace {

// Everything page 1 writes, gathered so that its readers need a single argument. The record is
// only pointed to and must live until the page is composed; the rest are copies.
struct Datos1 {
    const Cls390 *r;
    QString nif, apellidos, nombre, tipo, anterior;
    Representacion rep;
};

QString unoDeX(const QString &t) { return t == QLatin1String("X") ? QStringLiteral("1") : QStringLiteral("0"); }
// Three outcomes: "S" is 1, "N" is 2 and a question left blank, or with any other text, is 0.
QString unoDeSN(const QString &t)
{
    return t == QLatin1String("S") ? QStringLiteral("1") : t == QLatin1String("N") ? QStringLiteral("2") : QStringLiteral("0");
}

// Page 1 is laid out by absolute positions, except the activities and the representatives, which
// advance by their widths. The helpers txt and num store a copy of the reader they receive, since
// it runs only when the page is composed.
DisenoDe<Datos1> diseno1()
{
    using D = Datos1;
    DisenoDe<D> d;
    auto txt = [&d](int pos, int ancho, std::function<QString(const D &)> f) {
        d << De<D>(Texto(pos, ancho, QStringLiteral("texto")), [f](const D &x) { return Valor(f(x)); });
    };
    auto num = [&d](int pos, int ancho, std::function<QString(const D &)> f) {
        d << De<D>(Digitos(pos, ancho, QStringLiteral("numero")), [f](const D &x) { return Valor(f(x)); });
    };
    d << De<D>(Constante(1, QStringLiteral("<T39001000>")));
    d << De<D>(Blancos(12, 2));
    d << De<D>(Nif(14, 9, QStringLiteral("nif")), [](const D &x) { return Valor(x.nif); });
    txt(23, 60, [](const D &x) { return x.apellidos; });
    txt(83, 20, [](const D &x) { return x.nombre; });
    d << De<D>(TalCual(103, 4, QStringLiteral("ano")), [](const D &x) { return Valor(QString::number(x.r->edicion().ano())); });
    d << De<D>(Blancos(107, 2));
    txt(109, 1, [](const D &x) { return unoDeX(x.r->T01); });
    txt(110, 1, [](const D &x) { return unoDeX(x.r->T02); });
    txt(111, 7, [](const D &x) { return x.r->T03; });
    txt(118, 1, [](const D &x) { return unoDeX(x.r->T04); });
    txt(119, 1, [](const D &x) { return unoDeX(x.r->T05); });
    txt(120, 1, [](const D &x) { return unoDeSN(x.r->T06); });
    txt(121, 9, [](const D &x) { return x.r->T07; });
    txt(130, 1, [](const D &x) { return unoDeSN(x.r->T30); });
    txt(131, 1, [](const D &x) { return unoDeSN(x.r->b390_RegCriterioCaja); });
    txt(132, 1, [](const D &x) { return unoDeSN(x.r->b390_DestRegCriterioCaja); });
    num(133, 1, [](const D &x) { return x.tipo == QLatin1String("S") ? QStringLiteral("1") : QStringLiteral("0"); });
    num(134, 1, [](const D &x) { return x.tipo == QLatin1String("R") ? QStringLiteral("1") : QStringLiteral("0"); });
    txt(135, 13, [](const D &x) { return x.anterior; });
    // Name, key and heading of the six activities. Each takes 40 + 1 + 4 = 45 characters, so they
    // fill positions 148 to 417 and the 347 mark follows at 418.
    const QString Cls390::*act[6][3] = {{&Cls390::T09, &Cls390::T10, &Cls390::T11}, {&Cls390::T12, &Cls390::T13, &Cls390::T14},
                                        {&Cls390::T15, &Cls390::T16, &Cls390::T17}, {&Cls390::T18, &Cls390::T19, &Cls390::T20},
                                        {&Cls390::T21, &Cls390::T22, &Cls390::T23}, {&Cls390::T24, &Cls390::T25, &Cls390::T26}};
    int pos = 148;
    for (auto &a : act) {
        const auto nom = a[0], cla = a[1], epi = a[2];
        txt(pos, 40, [nom](const D &x) { return x.r->*nom; });
        // The key is written as one digit. GeneraFichero390 has already refused the company if a
        // key that is not blank is something else.
        num(pos + 40, 1, [cla](const D &x) { return x.r->*cla; });
        txt(pos + 41, 4, [epi](const D &x) { return sinPunto(x.r->*epi); });
        pos += 45;
    }
    txt(418, 1, [](const D &x) { return unoDeX(x.r->T27); });
    txt(419, 9, [](const D &x) { return x.r->T28; });
    txt(428, 37, [](const D &x) { return x.r->T29; });
    // Widths of the 24 fields of Representacion, index by index: twelve of the person's
    // representative (168 characters) and three groups of name, NIF, date and notary (109 each).
    // They add up to 495, so 465 + 495 = 960 is where the blanks below begin.
    const int anchos[] = {9, 80, 2, 17, 5, 2, 2, 2, 9, 20, 15, 5, 80, 9, 8, 12, 80, 9, 8, 12, 80, 9, 8, 12};
    pos = 465;
    for (int i = 0; i < 24; ++i) {
        // The dates of the three powers. A blank one is written as zeros, which also covers a
        // person's block, where the legal-representative fields were never filled.
        const bool fecha = i == 14 || i == 18 || i == 22;
        txt(pos, anchos[i], [i, fecha](const D &x) {
            return fecha && x.rep.f[i].trimmed().isEmpty() ? QStringLiteral("00000000") : x.rep.f[i];
        });
        pos += anchos[i];
    }
    d << De<D>(Blancos(960, 204));
    d << De<D>(Constante(1164, QStringLiteral("</T39001000>")));
    return d;
}

}

QString Pagina01(const Cls390 &r, const Recordset &decl, Recordset &com, const QString &tipo, const QString &anterior)
{
    Datos1 x;
    x.r = &r;
    x.tipo = tipo;
    x.anterior = anterior;
    x.nif = texto(decl, "emp_cif");
    // A person's NIF splits the address-book name into surnames and first name. Otherwise dir_ape1
    // holds the whole name, which goes in the surnames field while the first name stays blank.
    if (ComunMod::EsNifPersona(x.nif)) {
        x.apellidos = unidos(texto(decl, "dir_ape1"), texto(decl, "dir_ape2"), QString());
        x.nombre = texto(decl, "dir_nom").trimmed();
    } else {
        x.apellidos = texto(decl, "dir_ape1").trimmed();
    }
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    // A NIF starting with E counts as a person when the representatives are chosen, although not
    // when the name is split above: such an entity declares a representative in fields 0 to 11,
    // not legal ones.
    const bool entidadE = x.nif.startsWith(QLatin1Char('E'));
    if (kex)
        x.rep = RepresentantesKex(decl, com, ComunMod::EsNifPersona(x.nif) || entidadE);
    else
        x.rep = Representantes(decl, EsPersonaFisica(r.Cif) || entidadE, com);
    return Compone(diseno1(), x);
}

// Only warns: the file is written whether or not the results agree. The period compared is the
// last of the year, quarter 4 or month 12.
void CompruebaResultado303(const Cls390 &r)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT comdev FROM mod303 WHERE ano = ? AND emp = ? AND apli = ? "
                                  "AND ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))"),
                   {r.edicion().ano(), r.Emp, v.Apli}, v.ConnModelos);
    // Without a return for the last period this is empty, neither case below holds and nothing is
    // said.
    const QString comdev = texto(rs, "comdev");
    ModSQL::CierraRs(rs);
    // Box 97 is the amount to compensate and 98 the amount to refund. A last 303 marked "D" with,
    // say, 300 in box 97 is a mismatch, and so is one marked "C" with an amount in box 98.
    if ((comdev == QLatin1String("D") && r.C97 > 0) || (comdev == QLatin1String("C") && r.C98 > 0)) {
        const QString texto = QStringLiteral("Existe discrepancia entre el resultado de la autoliquidación (compensar o devolver) "
                                             "del último período del modelo 303 y el modelo 390.");
        if (g_avisos)
            *g_avisos << texto;
        else
            ComunI::Mensaje(texto, ComunI::vbInformation);
    }
}

namespace {

// A warning kept for the run's list: its paragraphs on one line.
QString enUnaLinea(QString t)
{
    // A paragraph break is two line ends, so it becomes two blanks first and simplified then
    // reduces them to one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return t.simplified();
}

// Whether the company has any 303 of the fiscal year stored: the 390 adds them up.
bool Hay303(long emp)
{
    // Any period counts, a single stored 303 is enough; which periods are missing is worked out
    // separately by Gen390::PeriodosSin303.
    const ValoresPrograma &v = Mmain::Valores();
    return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod303 WHERE ano = ? AND emp = ? AND apli = ?"),
                                  {Edition::actual().ano(), qint64(emp), v.Apli}, v.ConnModelos);
}

// Whether the return declares nothing: every amount of its boxes, its activity lines
// and its prorrata lines zero (to the cent the file writes).
bool SinImportes(Cls390 &r)
{
    // Compares after rounding to two decimals, so a remainder such as 0.004 counts as nothing
    // while 0.01 is an amount.
    const auto cero = [](double x) { return QvaRCom::Redondea(x, 2) == 0; };
    const auto ceros = [&](const TablaCampos<Cls390> &campos) {
        for (const CampoTabla<Cls390> &c : campos) {
            // The table mixes members of several types; this yields a pointer only for the double
            // ones, so texts, dates and whole numbers do not count as amounts. Columns outside the
            // edition of the return are skipped as well.
            const auto *m = std::get_if<double Cls390::*>(&c.miembro);
            if (m && c.enEdicion(r.edicion()) && !cero(r.**m))
                return false;
        }
        return true;
    };
    if (!ceros(Cls390::CamposMod390()))
        return false;
    // Loads the pairs one after another into the record, which is left with the last one asked
    // for. Pagina05 loads its own pairs again, so the file does not depend on it.
    for (int linea = 1; linea <= 5; linea += 2)
        if (r.CargaDatosActividad(linea, false) && !(ceros(Cls390::CamposActImpar()) && ceros(Cls390::CamposActPar())))
            return false;
    // Only the two amounts decide: a line with an activity and a percentage but zero in both still
    // declares nothing.
    for (const LineaProrra390 &l : r.LineasProrrata())
        if (!cero(l.Pro01) || !cero(l.Pro02))
            return false;
    return true;
}

// The cover line of a listing (100 characters): model, year, declarant, presentation
// date, signer and position.
QString LineaCaratula(const Recordset &decl, const QDate &fecha)
{
    // Without a valid presentation date the listing carries today's.
    const QDate f = fecha.isValid() ? fecha : QDate::currentDate();
    // Cuts and pads to the exact width, so a long or empty value does not move the columns behind
    // it. The line adds up to 4 + 4 + 9 + 8 + 30 + 25 + 20 = 100 characters.
    const auto campo = [](const QString &t, int ancho) { return t.trimmed().toUpper().left(ancho).leftJustified(ancho); };
    return QStringLiteral("1390") + QString::number(Edition::actual().ano()) + campo(texto(decl, "emp_cif"), 9)
         + f.toString(QStringLiteral("yyyyMMdd")) + campo(texto(decl, "Firmante"), 30) + campo(texto(decl, "Cargo"), 25)
         + QString(20, QLatin1Char(' '));
}

}

// Sets up the steps of a run and hands them to EjecutaFichero: which companies, how to write one,
// how to mark it. The steps refer to local variables of this function, so they may only be called
// while it is running. Mode "I" is a file run; any other mode gives listings, which leave the
// stored state alone.
int GeneraFichero390(PeticionListado &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const bool telematica = peticion.modo == QLatin1String("I");
    // The dialog's declaration kind ("S", "R", or a tick for a complementary one) and the
    // receipt number of the declaration it complements or replaces.
    const QVariant complementaria = peticion.opciones.value(QStringLiteral("Complementaria"));
    // A tick arrives as a boolean and becomes "S" or nothing; otherwise the option is already the
    // letter. An option that was not given ends as an empty string, and page 1 then writes both
    // marks as 0.
    const QString tipo = complementaria.typeId() == QMetaType::Bool
                           ? (complementaria.toBool() ? QStringLiteral("S") : QString())
                           : complementaria.toString();
    const QString anterior = peticion.opciones.value(QStringLiteral("Justificante")).toString();
    ComunMod::PasosFichero<long> p;
    p.modelo = QStringLiteral("390");
    p.relacion = telematica;
    // Only the companies the user may use.
    p.unidades = [&](long desde, long hasta, const QList<long> &) {
        QList<long> empresas;
        Recordset rs;
        // The range, application and year are bound values, while the permission filter is joined
        // as text, which is why it goes between the conditions and the order.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp FROM mod390 WHERE emp >= ? AND emp <= ? AND apli = ? AND ano = ?")
                           + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true) + QStringLiteral(" ORDER BY emp"),
                       {qint64(desde), qint64(hasta), v.Apli, ano}, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext())
            empresas << long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        ModSQL::CierraRs(rs);
        return empresas;
    };
    p.empresaDe = [](long emp) { return emp; };
    // The company's warnings go to the run's one list: the result list of a file run,
    // the closing message of a listing.
    QStringList avisosEmpresa, lineasListado, listados;
    // Ties g_avisos to the list for as long as this object lives. Being declared after the list,
    // it is destroyed before it, also when an exception leaves the function, so the global pointer
    // never outlasts what it points to.
    struct Recoge {
        explicit Recoge(QStringList *l) { g_avisos = l; }
        ~Recoge() { g_avisos = nullptr; }
    } recoge(&avisosEmpresa);
    const auto anota = [&](const QString &linea) {
        if (telematica)
            ComunI::AnadeRelacion(linea);
        else
            lineasListado << linea;
    };
    // Empties the list after noting it, so the same warning is not listed twice for one company.
    const auto anotaAvisos = [&](long emp) {
        for (const QString &a : std::as_const(avisosEmpresa))
            anota(QStringLiteral("Empresa: %1  ").arg(emp) + enUnaLinea(a));
        avisosEmpresa.clear();
    };
    p.escribe = [&](long &emp, long hasta) {
        const QString etiqueta = QStringLiteral("Empresa: %1  ").arg(emp);
        avisosEmpresa.clear();
        // The way out for a company that is left out: first the warnings gathered so far, then the
        // reason. The notes about missing 303s are not yet in the list at that point, so they are
        // not shown for it.
        const auto omite = [&](const QString &porque) {
            anotaAvisos(emp);
            anota(etiqueta + porque);
            return ComunMod::Salida::Omitido(true);
        };
        Cls390 r;
        r.DatosPeriodo(int(emp), false);
        // A 390 generated without any 303 and never filled in declares nothing: it is not
        // filed nor listed. One with figures (typed, its 303s filed elsewhere) is written,
        // the list saying that no 303 backs it; one of an incomplete year, which periods.
        const bool hay303 = Hay303(emp);
        if (!hay303 && SinImportes(r))
            return omite(QStringLiteral("No hay ningún modelo 303 del ejercicio grabado y el 390 no tiene ningún importe: "
                                        "no hay nada que declarar. Genere los 303 del ejercicio y vuelva a generar el 390. "
                                        "No se ha generado el fichero"));
        // Kept apart from avisosEmpresa until the file has been written, because they speak of a
        // file that exists.
        QStringList notas;
        if (!hay303)
            notas << QStringLiteral("No hay ningún modelo 303 del ejercicio grabado: el fichero lleva los importes del 390 "
                                    "tal como están grabados, sin la suma de ningún 303. Compruébelos antes de presentarlo.");
        else
            notas << Gen390::AvisosEjercicioIncompleto(Gen390::PeriodosSin303(emp));
        Recordset decl;
        if (!ComunMod::AbreDeclaranteEmpresa(emp, decl))
            return omite(QStringLiteral("No existen los datos del declarante. No se ha generado el fichero"));
        // The source of the declarant's data is recognised by its columns. Without emp_nifrep the
        // representative of page 1 could not be read, so the company stops here, before any page
        // is composed.
        if (!decl.tieneCampo(QStringLiteral("emp_nifrep"))) {
            ComunI::Mensaje(etiqueta + QStringLiteral("El modelo 390 no se presenta desde la aplicación de nóminas."),
                            ComunI::vbInformation);
            return ComunMod::Salida::Omitido();
        }
        Recordset com;
        const Sentencia sc = SqlComuneros(emp);
        ModSQL::AbreRs(com, sc.sql, sc.parametros, v.ConnOrigen);
        QString nif, nombre;
        int ndir = 0;
        const QString fichero =
            ComunMod::NombreFicheroPresentacion(QStringLiteral("390"), 0, peticion.modo, emp, hasta, nif, nombre, ndir,
                                                QStringLiteral("T"));
        // An empty name means there is no folder to write to. Checking it here avoids composing
        // the pages for nothing.
        if (fichero.isEmpty())
            return omite(QStringLiteral("No existe la carpeta de presentación. No se ha generado el fichero"));
        // A listing goes to the family folder under a name of its own, with its cover
        // line: the AEAT file of a filed return stays as it was sent.
        const QString salida = telematica ? fichero
                                          : Rutas::Dentro(Rutas::CarpetaFamilia(),
                                                          QStringLiteral("LISTADO_") + QFileInfo(fichero).fileName());
        QString errores, caratula;
        // Only a listing has a cover file; in a file run both names stay empty and are not used
        // further down.
        if (!telematica)
            ComunMod::FicherosErrores(peticion.modo, errores, caratula, salida);
        // The activities' keys are one digit in the file: a company with another value is
        // left out, the list naming the box and the value.
        const QString *claves[6] = {&r.T10, &r.T13, &r.T16, &r.T19, &r.T22, &r.T25};
        // Gathers the faults of the six keys before leaving, so one run shows them all. Blank keys
        // pass; "12" or "A" are refused, with the ordinal of the activity in the text: "primera",
        // then "2ª" to "6ª".
        QString malas;
        for (int k = 0; k < 6; ++k) {
            const QString c = claves[k]->trimmed();
            if (!c.isEmpty() && !(c.size() == 1 && c.at(0).isDigit()))
                malas += QStringLiteral("La clave de la %1 actividad de la página 1 vale \"%2\" y debe ser un número de una cifra. ")
                             .arg(k == 0 ? QStringLiteral("primera") : QStringLiteral("%1ª").arg(k + 1), c);
        }
        if (!malas.isEmpty())
            return omite(malas + QStringLiteral("No se ha generado el fichero"));
        Trama t(QStringLiteral("390"), ano, QStringLiteral("0A"));
        // The pages are only added in memory here, in the order they have in the file. A value
        // that does not fit its box throws while its page is composed, so the company is left out
        // with the reason and no file has been started.
        try {
            t.Auxiliar(Mmain::VersionNumero());
            t.Anade(Pagina01(r, decl, com, tipo, anterior));
            t.Anade(Pagina02(r));
            t.Anade(Pagina03(r));
            t.Anade(Pagina04(r));
            t.Anade(Pagina05(r));
            t.Anade(Pagina06(r));
            t.Anade(Pagina07(r));
            t.Anade(Pagina08(r));
        } catch (const ErrorImporteNegativo &e) {
            return omite(QStringLiteral("Modelo 390. ") + e.mensaje() + QStringLiteral(". No se ha generado el fichero"));
        } catch (const ErrorTipo &e) {
            return omite(QStringLiteral("Un valor del modelo no es del tipo de su casilla (") + e.mensaje()
                         + QStringLiteral("). No se ha generado el fichero"));
        }
        // Read before the file is written: a server lost at it leaves no file of a return not marked.
        CompruebaResultado303(r);
        // The whole text is written in one go, after every check; a failure leaves the company out
        // and it is not marked.
        if (!EscribeTrama(salida, t.Completa()))
            return omite(QStringLiteral("No se puede escribir el fichero ") + salida);
        avisosEmpresa << notas;
        // A listing is finished at this point, so its cover line and warnings are noted at once. A
        // file run keeps the warnings for p.marca, which lists them below the file.
        if (!telematica) {
            ComunI::AnadeLinea(caratula, LineaCaratula(decl, peticion.fechaPresentacion));
            listados << salida;
            anotaAvisos(emp);
        }
        return ComunMod::Salida::Escrito(salida);
    };
    p.marca = [&](long emp, const QString &) {
        // A listing presents nothing, so it changes neither the state of the return nor its row.
        if (!telematica)
            return;
        ComunI::ActualizaEstadoModelo(emp, 0, QStringLiteral("390"), QStringLiteral("T"));
        // Only a null is replaced by 0; a value already stored stays, so repeating the step
        // changes nothing.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE mod390 SET c527 = 0 WHERE apli = ? AND ano = ? AND emp = ? AND c527 IS NULL"),
                           {v.Apli, ano, qint64(emp)}, v.ConnModelos, true);
        // Below the company's file in the result list, once its statements went through (a
        // marking tried again after a lost server, its lines taken out, lists them again
        // once: they are kept until the next company).
        for (const QString &a : std::as_const(avisosEmpresa))
            anota(QStringLiteral("Empresa: %1  ").arg(emp) + enUnaLinea(a));
    };
    const long desdeDado = peticion.desdeEmpresa, hastaDado = peticion.hastaEmpresa;
    // The argument is true only when the run asked for one company, from 5 to 5 for example; the
    // range requested decides, not how many companies turned out to have a return.
    p.envio = [&](const long *, long) { return ComunMod::EnvioDirecto::De(desdeDado == hastaDado); };
    const bool hecha = ComunMod::EjecutaFichero(p, desdeDado, hastaDado, peticion.fichero).hecha();
    // Shown when there is a listing or at least one line to tell, so a run in which every company
    // was left out still explains why. With neither, nothing is shown.
    if (!telematica && (!listados.isEmpty() || !lineasListado.isEmpty())) {
        QString texto;
        if (!listados.isEmpty()) {
            texto = QStringLiteral("Listado del modelo 390 escrito en:\r\n") + listados.join(QStringLiteral("\r\n"))
                  + QStringLiteral("\r\n\r\nCarátula: ") + Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT"));
        }
        if (!lineasListado.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + lineasListado.join(QStringLiteral("\r\n"));
        ComunI::Mensaje(texto, ComunI::vbInformation);
    }
    return hecha ? 1 : 0;
}

}
