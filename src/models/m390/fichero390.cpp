#include "models/m390/fichero390.h"
#include "models/comun/fichero_aeat.h"
#include "models/m390/cls390.h"

#include <initializer_list>
#include <vector>

namespace Mod390 {

namespace {

using C = Cls390;
using namespace FicheroAeat;

// One amount of a page: a box of the record, or zeros (nullptr: the territory section),
// with its integer digits (two decimals always).
struct Casilla {
    double C::*caja;
    int enteros = 15;
};
using Casillas = std::vector<Casilla>;

// The layout of a page: its opening tag, a blank, the amounts one after another, 150
// blanks and its closing tag.
DisenoDe<C> diseno(const QString &numero, const Casillas &casillas)
{
    DisenoDe<C> d;
    d << De<C>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), numero, false)));
    d << De<C>(Blancos(12, 1));
    int pos = 13;
    for (const Casilla &c : casillas) {
        const auto caja = c.caja;
        d << De<C>(Importe(pos, c.enteros, 2, QStringLiteral("casilla")),
                   [caja](const C &r) { return Valor(caja ? r.*caja : 0.0); });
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
const Casillas kPagina6 = {
    {&C::C658}, {&C::C84}, {&C::C659}, {&C::C85}, {&C::C86},
    {nullptr, 3}, {nullptr, 3}, {nullptr, 3}, {nullptr, 3}, {nullptr, 3},
    {nullptr}, {nullptr}, {nullptr}, {nullptr}, {nullptr}, {nullptr},
    {&C::C95}, {&C::C96}, {&C::C524}, {&C::C97}, {&C::C98}, {&C::C555}, {&C::C525}, {&C::C526},
    {&C::C99}, {&C::C653}, {&C::C103}, {&C::C104}, {&C::C105}, {&C::C110}, {&C::C112}, {&C::C100},
    {&C::C101}, {&C::C102}, {&C::C227}, {&C::C228}, {&C::C106}, {&C::C107}, {&C::C108},
};

// An epigraph without its first dot: 659.1 is 6591.
QString sinPunto(QString t)
{
    const qsizetype i = t.indexOf(QLatin1Char('.'));
    if (i >= 0)
        t.remove(i, 1);
    return t;
}

// One activity line of page 5 at its first position, from the odd or even fields.
void lineaActividad(DisenoDe<C> &d, int pos, bool par)
{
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
    auto importe = [&d, &pos](double C::*campo, int enteros) {
        d << De<C>(Importe(pos, enteros, 2, QStringLiteral("importe")), [campo](const C &r) { return Valor(r.*campo); });
        pos += enteros + 2;
    };
    // Seven modules: units (8 digits) and amount; then C, the Lorca reduction, D, E, F, G, H, I, J.
    for (int m = 0; m < 7; ++m) {
        importe(ac[2 * m], 8);
        importe(ac[2 * m + 1], 15);
    }
    importe(ac[14], 15);
    importe(par ? &C::Lo12P : &C::Lo12I, 15);
    importe(ac[15], 15);
    importe(ac[16], 1);
    importe(ac[17], 15);
    importe(ac[18], 3);
    importe(ac[20], 15);
    importe(ac[19], 15);
    importe(ac[21], 15);
}

// A page-5 block: the loaded pair; on a further block (continuacion) the agricultural
// rows and boxes 74 to 83 as zeros.
DisenoDe<C> bloque5(bool continuacion)
{
    DisenoDe<C> d;
    d << De<C>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("5"), false)));
    d << De<C>(Constante(12, continuacion ? QStringLiteral("C") : QStringLiteral(" ")));
    lineaActividad(d, 13, false);
    lineaActividad(d, 333, true);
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
        d << De<C>(Digitos(pos, 2, QStringLiteral("codigo")), [continuacion, codigo](const C &r) {
            return continuacion ? Valor(0) : Valor(r.*codigo);
        });
        const int enteros[] = {15, 1, 15, 15, 15};
        const int decimales[] = {2, 5, 2, 2, 2};
        pos += 2;
        for (int j = 0; j < 5; ++j) {
            d << De<C>(Importe(pos, enteros[j], decimales[j], QStringLiteral("agricola")), valor(cc[5 * k + j]));
            pos += enteros[j] + decimales[j];
        }
    }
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
    const Cls390 *r;
    bool continuacion;
    std::vector<LineaProrra390> lineas;
};

DisenoDe<Bloque7> bloque7(bool continuacion)
{
    using B = Bloque7;
    DisenoDe<B> d;
    d << De<B>(Constante(1, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("7"), false)));
    d << De<B>(Constante(12, continuacion ? QStringLiteral("C") : QStringLiteral(" ")));
    int pos = 13;
    for (double C::*caja : {&C::C230, &C::C109, &C::C231, &C::C232, &C::C111, &C::C113, &C::C523, &C::C654, &C::C655,
                            &C::C656, &C::C657}) {
        d << De<B>(Importe(pos, 15, 2, QStringLiteral("casilla")),
                   [caja](const B &b) { return Valor(b.continuacion ? 0.0 : b.r->*caja); });
        pos += 17;
    }
    for (std::size_t k = 0; k < 5; ++k) {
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
        d << De<B>(Importe(pos + 78, 3, 2, QStringLiteral("porcentaje")),
                   [linea](const B &b) { return Valor(linea(b) ? double(linea(b)->Pro03) : 0.0); });
        pos += 83;
    }
    d << De<B>(Blancos(pos, 150));
    d << De<B>(Constante(pos + 150, Trama::EtiquetaPagina(QStringLiteral("390"), QStringLiteral("7"), true)));
    return d;
}

}

QString Pagina07(const Cls390 &r)
{
    // Five prorrata lines a block, in the order entered; the first block always.
    const std::vector<LineaProrra390> lineas = r.LineasProrrata();
    QString t;
    std::size_t i = 0;
    do {
        Bloque7 b{&r, i > 0, {}};
        for (std::size_t k = i; k < lineas.size() && k < i + 5; ++k)
            b.lineas.push_back(lineas[k]);
        t += Compone(bloque7(b.continuacion), b);
        i += 5;
    } while (i < lineas.size());
    return t;
}

QString Pagina08(const Cls390 &r) { return Compone(diseno(QStringLiteral("8"), kPagina8), r); }

QString Pagina05(Cls390 &r)
{
    // One block per pair of lines 1-2, 3-4, 5-6; a further block only for a pair that exists.
    QString t;
    for (int linea = 1; linea <= 5; linea += 2) {
        const bool hay = r.CargaDatosActividad(linea, false);
        if (linea > 1 && !hay)
            break;
        t += Compone(bloque5(linea > 1), r);
    }
    return t;
}

QString Pagina02(const Cls390 &r) { return Compone(diseno(QStringLiteral("2"), kPagina2), r); }
QString Pagina03(const Cls390 &r) { return Compone(diseno(QStringLiteral("3"), kPagina3), r); }
QString Pagina04(const Cls390 &r) { return Compone(diseno(QStringLiteral("4"), kPagina4), r); }
QString Pagina06(const Cls390 &r) { return Compone(diseno(QStringLiteral("6"), kPagina6), r); }

}
