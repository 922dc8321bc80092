/*
 * Builds the text of one 303 return as a frame of fixed-width pages, in the 2020 or the 2021
 * design according to the return's edition. The layouts are static tables, built on first use,
 * whose fields pair a position and width with a function that takes the value from a small context
 * struct, so a table holds no data of a particular return. Registro303 drives the work, composing
 * the pages in order and adding them to the frame. Smaller tables compose blocks of text that
 * larger ones insert whole, so the width of an inner table must equal the slot kept for it.
 * Activity and prorrata lines are read forward from recordsets, and each must be composed before
 * its recordset moves on.
 */
#include "models/m303/fichero303.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/registros_anuales.h"
#include "data/valores_programa.h"
#include "models/comun/fichero_aeat.h"
#include "models/m303/cls303.h"
#include "platform/texto_ansi.h"

#include <algorithm>
#include <functional>

namespace Gen303 {

namespace {

namespace FA = FicheroAeat;
using C = Cls303;

// ---------------------------------------------------------------------------------------------
// Rows of the tables, by kind. Positions are those of the layouts; amounts are
// 15 integer and 2 decimal digits unless a table says otherwise.

template <class T>
using Fn = std::function<Valor(const T &)>;

// K and B take no value function: a constant and a run of blanks are the same for every return.
// The remaining helpers pair the field with the function that reads its value when the table is
// composed.
template <class T>
FA::CampoDe<T> K(int pos, const QString &texto) { return FA::De<T>(FA::Constante(pos, texto)); }
template <class T>
FA::CampoDe<T> B(int pos, int ancho) { return FA::De<T>(FA::Blancos(pos, ancho)); }
template <class T>
FA::CampoDe<T> Txt(int pos, int ancho, const char *nombre, Fn<T> f)
{
    return FA::De<T>(FA::Texto(pos, ancho, QString::fromUtf8(nombre)), std::move(f));
}
template <class T>
FA::CampoDe<T> Dig(int pos, int ancho, const char *nombre, Fn<T> f)
{
    return FA::De<T>(FA::Digitos(pos, ancho, QString::fromUtf8(nombre)), std::move(f));
}
template <class T>
FA::CampoDe<T> Num(int pos, int ancho, const char *nombre, Fn<T> f)
{
    return FA::De<T>(FA::Numero(pos, ancho, QString::fromUtf8(nombre)), std::move(f));
}
// With the defaults an amount takes 15 + 2 = 17 characters, which is why consecutive amounts in
// the tables lie 17 positions apart. Passing other digits changes the width and so the position of
// the next field: 3 and 2 take 5 characters.
template <class T>
FA::CampoDe<T> Imp(int pos, const char *nombre, Fn<T> f, int enteros = 15, int decimales = 2)
{
    return FA::De<T>(FA::Importe(pos, enteros, decimales, QString::fromUtf8(nombre)), std::move(f));
}
template <class T>
FA::CampoDe<T> ImpSinSigno(int pos, const char *nombre, Fn<T> f, int enteros = 15, int decimales = 2)
{
    return FA::De<T>(FA::ImporteSinSigno(pos, enteros, decimales, QString::fromUtf8(nombre)), std::move(f));
}
// Used mainly for values already laid out to their width, such as the declarant block or the
// output of an inner table. The function behind such a field must therefore give text of the
// declared width.
template <class T>
FA::CampoDe<T> Tal(int pos, int ancho, const char *nombre, Fn<T> f)
{
    return FA::De<T>(FA::TalCual(pos, ancho, QString::fromUtf8(nombre)), std::move(f));
}
template <class T>
Fn<T> cero()
{
    return [](const T &) { return Valor(0); };
}

QString recorta(const QString &s) { return s.trimmed(); }
// Trims before comparing, so a flag stored with padding, such as "S ", still matches "S". The
// comparison is case-sensitive.
bool es(const QString &s, const char *valor) { return s.trimmed() == QLatin1String(valor); }

// "691.9" gives "6919": the first point goes.
QString QuitaPunto(const QString &s)
{
    QString r = s;
    // Only the first point is removed: "453" comes back unchanged and "12.3.4" would give "123.4".
    const qsizetype i = r.indexOf(QLatin1Char('.'));
    if (i >= 0)
        r.remove(i, 1);
    return r;
}

// A one-digit key written as a number: an empty key is zero.
Valor clave(const QString &s)
{
    // The result feeds a digits field, so a blank key has to become the number 0 instead of empty
    // text: "  " gives 0 and " 2" gives "2".
    const QString t = s.trimmed();
    return t.isEmpty() ? Valor(0) : Valor(t);
}

// ---------------------------------------------------------------------------------------------
// Pages 01 and 03: the return and what the run knows of the company.

struct Contexto {
    // Neither pointer is owned. Both objects must stay alive while FA::Compone runs; the page
    // functions pass addresses of their own arguments or locals, so a Contexto must not be kept
    // after the call.
    const Cls303 *r;
    const DatosTrama303 *d;
};
using Tabla = FA::DisenoDe<Contexto>;
using Campo = FA::CampoDe<Contexto>;

Fn<Contexto> suma(std::initializer_list<double Cls303::*> campos)
{
    // The member pointers are copied into a QList because the array behind an initializer_list
    // ends with the calling expression, while the lambda stays in a static table for the rest of
    // the program. The lambda holds that copy and reads the return only when it is called.
    const QList<double Cls303::*> l(campos);
    return [l](const Contexto &c) {
        double s = 0;
        for (double Cls303::*m : l)
            s += c.r->*m;
        return Valor(s);
    };
}
Fn<Contexto> de(double Cls303::*m) { return suma({m}); }
Campo imp(int pos, const char *nombre, double Cls303::*m) { return Imp<Contexto>(pos, nombre, de(m)); }

// There are two tests of the last period. This one looks at the period of the return itself and
// decides the prorrata marks; ultimoDeEjecucion looks at the period of the run, held in d, and
// decides the fields tied to the 390 exemption.
bool ultimoDelRegistro(const Contexto &c) { return UltimoPeriodo(c.r->MensuClave(), c.r->Per); }
bool ultimoDeEjecucion(const Contexto &c) { return UltimoPeriodo(c.d->mensu, c.d->periodoEjecucion); }
// This one test governs the insolvency mark, its date and its class, so the three fields agree:
// with any key other than "1" or "2" the mark is "2" and the other two are blank.
bool enConcurso(const Contexto &c) { return es(c.r->ConcurAcree, "1") || es(c.r->ConcurAcree, "2"); }

// The rate of a group when its rounded base and quota add up to more than 0.
Fn<Contexto> tipo(const char *tipo, std::initializer_list<double Cls303::*> base,
                  std::initializer_list<double Cls303::*> cuota)
{
    // Base and quota are each rounded to 2 decimals before they are added. A base of 100.00 with a
    // quota of 21.00 gives 121.00 and writes the rate, for instance "02100"; a group of zeros, or
    // one whose total is negative, such as -100.00 and -21.00, writes "00000". The same members
    // must be listed here as in the amounts on either side of the rate.
    const Fn<Contexto> b = suma(base), q = suma(cuota);
    const QString t = QString::fromLatin1(tipo);
    return [b, q, t](const Contexto &c) {
        const double s = QvaRCom::Redondea(b(c).numero(), 2) + QvaRCom::Redondea(q(c).numero(), 2);
        return Valor(s > 0 ? t : QStringLiteral("00000"));
    };
}

// The liquidation fields of page 01, at the positions of the 2021 design (130 to
// 839); the 2020 design writes the same 710 characters from position 126.
const Tabla &liquidacion()
{
    // Each entry keeps the position it has in the 2021 page, so the table can be read beside that
    // design; the shift at the end makes the positions relative to the block.
    static const Tabla t = [] {
        Tabla l{
            ImpSinSigno<Contexto>(130, "[01] C01 + C01Cc", suma({&C::C01, &C::C01Cc})),
            Tal<Contexto>(147, 5, "tipo 4,00", tipo("00400", {&C::C01, &C::C01Cc}, {&C::C03, &C::C03Cc})),
            ImpSinSigno<Contexto>(152, "[03] C03 + C03Cc", suma({&C::C03, &C::C03Cc})),
            ImpSinSigno<Contexto>(169, "[04] CBIva10 + CBIva10Cc", suma({&C::CBIva10, &C::CBIva10Cc})),
            Tal<Contexto>(186, 5, "tipo 10,00", tipo("01000", {&C::CBIva10, &C::CBIva10Cc}, {&C::CCIva10, &C::CCIva10Cc})),
            ImpSinSigno<Contexto>(191, "[06] CCIva10 + CCIva10Cc", suma({&C::CCIva10, &C::CCIva10Cc})),
            ImpSinSigno<Contexto>(208, "[07] CBIva21 + CBIva21Cc", suma({&C::CBIva21, &C::CBIva21Cc})),
            Tal<Contexto>(225, 5, "tipo 21,00", tipo("02100", {&C::CBIva21, &C::CBIva21Cc}, {&C::CCIva21, &C::CCIva21Cc})),
            ImpSinSigno<Contexto>(230, "[09] CCIva21 + CCIva21Cc", suma({&C::CCIva21, &C::CCIva21Cc})),
            ImpSinSigno<Contexto>(247, "[10] C10Sum", de(&C::C10Sum)),
            ImpSinSigno<Contexto>(264, "[11] C11Sum", de(&C::C11Sum)),
            ImpSinSigno<Contexto>(281, "[12] C12Sum", de(&C::C12Sum)),
            ImpSinSigno<Contexto>(298, "[13] C13Sum", de(&C::C13Sum)),
            imp(315, "C14Sum", &C::C14Sum),
            imp(332, "C15Sum", &C::C15Sum),
            ImpSinSigno<Contexto>(349, "[16] C10 + C10Cc", suma({&C::C10, &C::C10Cc})),
            Tal<Contexto>(366, 5, "tipo 0,50", tipo("00050", {&C::C10, &C::C10Cc}, {&C::C12, &C::C12Cc})),
            ImpSinSigno<Contexto>(371, "[18] C12 + C12Cc", suma({&C::C12, &C::C12Cc})),
            ImpSinSigno<Contexto>(388, "[19] CBRec10 + CBRec10Cc", suma({&C::CBRec10, &C::CBRec10Cc})),
            Tal<Contexto>(405, 5, "tipo 1,40", tipo("00140", {&C::CBRec10, &C::CBRec10Cc}, {&C::CCRec10, &C::CCRec10Cc})),
            ImpSinSigno<Contexto>(410, "[21] CCRec10 + CCRec10Cc", suma({&C::CCRec10, &C::CCRec10Cc})),
            ImpSinSigno<Contexto>(427, "[22] CBRec21 + CBRec21Cc", suma({&C::CBRec21, &C::CBRec21Cc})),
            Tal<Contexto>(444, 5, "tipo 5,20", tipo("00520", {&C::CBRec21, &C::CBRec21Cc}, {&C::CCRec21, &C::CCRec21Cc})),
            ImpSinSigno<Contexto>(449, "[24] CCRec21 + CCRec21Cc", suma({&C::CCRec21, &C::CCRec21Cc})),
            imp(466, "C25Sum", &C::C25Sum),
            imp(483, "C26Sum", &C::C26Sum),
            imp(500, "C21", &C::C21),
            ImpSinSigno<Contexto>(517, "[28] C22 + C22Ot + C22Cc", suma({&C::C22, &C::C22Ot, &C::C22Cc})),
            ImpSinSigno<Contexto>(534, "[29] C23 + C23Ot + C23Cc", suma({&C::C23, &C::C23Ot, &C::C23Cc})),
            ImpSinSigno<Contexto>(551, "[30] C24 + C24Cc", suma({&C::C24, &C::C24Cc})),
            ImpSinSigno<Contexto>(568, "[31] C25 + C25Cc", suma({&C::C25, &C::C25Cc})),
            ImpSinSigno<Contexto>(585, "[32] C26", de(&C::C26)),
            ImpSinSigno<Contexto>(602, "[33] C27", de(&C::C27)),
            ImpSinSigno<Contexto>(619, "[34] C28", de(&C::C28)),
            ImpSinSigno<Contexto>(636, "[35] C29", de(&C::C29)),
            ImpSinSigno<Contexto>(653, "[36] C30 + C22Ai", suma({&C::C30, &C::C22Ai})),
            ImpSinSigno<Contexto>(670, "[37] C31 + C23Ai", suma({&C::C31, &C::C23Ai})),
            ImpSinSigno<Contexto>(687, "[38] C32", de(&C::C32)),
            ImpSinSigno<Contexto>(704, "[39] C33", de(&C::C33)),
            imp(721, "C40r", &C::C40r),
            imp(738, "C41r", &C::C41r),
            imp(755, "C34", &C::C34),
            imp(772, "C35", &C::C35),
            imp(789, "C36", &C::C36),
            imp(806, "C37", &C::C37),
            imp(823, "C38", &C::C38),
        };
        // An inner table is composed from position 1, and the outer page then places the whole
        // text. Subtracting 129 turns 130 into 1 and the last amount, 823, into 694, which ends at
        // 710, the width both page tables reserve. A field added here has to keep that total.
        for (Campo &c : l)
            c.campo.posicion -= 129;
        return l;
    }();
    return t;
}

// The identification flags both designs share.
Fn<Contexto> devolucionMensual() { return [](const Contexto &c) { return Valor(CodigoSiNo(es(c.r->DevMensu, "S"))); }; }
Fn<Contexto> tributacion()
{
    // A monthly return, or any return when the program runs as application "C", is written as "3"
    // whatever the record holds. In the other cases the stored Tributacion goes out as it is.
    return [](const Contexto &c) {
        if (c.r->Mensu == QLatin1String("M") || Mmain::Valores().Apli == QLatin1String("C"))
            return Valor(QStringLiteral("3"));
        return Valor(c.r->Tributacion);
    };
}
Fn<Contexto> criterioCajaDevengado()
{
    // The three cash-basis bases are added first and their total must be above zero, while C62
    // counts with either sign. With the bases at zero and C62 at -50.00 the answer is still "1".
    return [](const Contexto &c) {
        const Cls303 &r = *c.r;
        return Valor(CodigoSiNo(r.CBIva10Cc + r.C01Cc + r.CBIva21Cc > 0 || r.C62 != 0));
    };
}
Fn<Contexto> criterioCajaDeducible()
{
    // The counterpart for deductible quotas: the total of C24Cc and C22Cc must be above zero, or
    // C74 must differ from zero.
    return [](const Contexto &c) {
        const Cls303 &r = *c.r;
        return Valor(CodigoSiNo(r.C24Cc + r.C22Cc > 0 || r.C74 != 0));
    };
}
Fn<Contexto> marcaUltimo(QString Cls303::*m)
{
    // The stored mark is looked at only when the return is for its last period, quarter 4 or month
    // 12. In an earlier period "2" is written even if the record holds "S".
    return [m](const Contexto &c) {
        return Valor(ultimoDelRegistro(c) && es(c.r->*m, "S") ? QStringLiteral("1") : QStringLiteral("2"));
    };
}
Fn<Contexto> concurso() { return [](const Contexto &c) { return Valor(enConcurso(c) ? QStringLiteral("1") : QStringLiteral("2")); }; }
Fn<Contexto> fechaConcurso()
{
    // The field is inserted as it stands, so the absence of a date must be eight blanks to fill
    // its width. A date of 5 March 2021 is written "05032021".
    return [](const Contexto &c) {
        return Valor(enConcurso(c) ? c.r->FechaConcurso.toString(QStringLiteral("ddMMyyyy")) : QString(8, QLatin1Char(' ')));
    };
}
Fn<Contexto> claseConcurso()
{
    return [](const Contexto &c) { return Valor(enConcurso(c) ? recorta(c.r->ConcurAcree) : QString()); };
}
Fn<Contexto> sii()
{
    // A quarterly return uses the answer already held in d when there is one, which avoids a
    // query. Otherwise IndicadorSii is asked; it answers "2" without a query for a return that is
    // not quarterly.
    return [](const Contexto &c) {
        if (c.d && c.d->sii && c.r->Mensu == QLatin1String("T"))
            return Valor(CodigoSiNo(*c.d->sii));
        return Valor(IndicadorSii(*c.r));
    };
}
// 390 exemption: "0" outside the run's last period, "1" exempt, "2" not.
Fn<Contexto> exencion390()
{
    // The exemption is consulted only in the last period of the run. For an exempt company quarter
    // 3 gives "0" and quarter 4 gives "1"; for a company that is not exempt quarter 4 gives "2".
    return [](const Contexto &c) {
        if (!ultimoDeEjecucion(c))
            return Valor(QStringLiteral("0"));
        return Valor(c.d->exento390 ? QStringLiteral("1") : QStringLiteral("2"));
    };
}
// Volume of operations: "0" unless an exempt company's last period: "2" without volume, else "1".
Fn<Contexto> volumenOperaciones()
{
    // NoVolOpe is read only when exencion390 would write "1", so the two fields move together: if
    // that field holds "0" or "2", this one holds "0".
    return [](const Contexto &c) {
        if (!ultimoDeEjecucion(c) || !c.d->exento390)
            return Valor(QStringLiteral("0"));
        return Valor(es(c.r->NoVolOpe, "X") ? QStringLiteral("2") : QStringLiteral("1"));
    };
}
// Composes the whole liquidation block into one text of 710 characters, which lets each design
// place it at its own position without repeating the fields.
Fn<Contexto> liquidacionCompuesta() { return [](const Contexto &c) { return Valor(FA::Compone(liquidacion(), c)); }; }

// Positions 1 to 108 of page 01, the same in both designs: the tag, the
// declaration type, the declarant block, the year and the period.
Tabla inicioPagina01()
{
    return {
        K<Contexto>(1, QStringLiteral("<T30301000>")),
        B<Contexto>(12, 1),
        Tal<Contexto>(13, 1, "tipo de declaración", [](const Contexto &c) { return Valor(c.d->tipoDeclaracion); }),
        Tal<Contexto>(14, 89, "declarante", [](const Contexto &c) { return Valor(c.d->bloqueDeclarante); }),
        Dig<Contexto>(103, 4, "ejercicio", [](const Contexto &c) { return Valor(c.r->edicion().ano()); }),
        Txt<Contexto>(107, 2, "periodo", [](const Contexto &c) { return Valor(c.d->periodo); }),
    };
}

// Every field starts where the one before it ends, and a change of width must move all that
// follow. The liquidation runs from 130 to 839, the blanks from 840 to 1452, and the closing tag
// of 12 characters ends the page at 1464.
const Tabla &pagina01()
{
    static const Tabla t = inicioPagina01() + Tabla{
        K<Contexto>(109, QStringLiteral("2")),
        Txt<Contexto>(110, 1, "DevMensu", devolucionMensual()),
        Txt<Contexto>(111, 1, "Tributacion", tributacion()),
        K<Contexto>(112, QStringLiteral("2")),
        Txt<Contexto>(113, 1, "criterio de caja, devengado", criterioCajaDevengado()),
        Txt<Contexto>(114, 1, "criterio de caja, deducible", criterioCajaDeducible()),
        Txt<Contexto>(115, 1, "ProrrataEsp", marcaUltimo(&C::ProrrataEsp)),
        Txt<Contexto>(116, 1, "RenoProrrataEsp", marcaUltimo(&C::RenoProrrataEsp)),
        Txt<Contexto>(117, 1, "concurso", concurso()),
        Tal<Contexto>(118, 8, "FechaConcurso", fechaConcurso()),
        Txt<Contexto>(126, 1, "ConcurAcree", claseConcurso()),
        Tal<Contexto>(127, 1, "SII", sii()),
        Txt<Contexto>(128, 1, "exención 390", exencion390()),
        Txt<Contexto>(129, 1, "volumen de operaciones", volumenOperaciones()),
        Tal<Contexto>(130, 710, "liquidación", liquidacionCompuesta()),
        B<Contexto>(840, 600),
        B<Contexto>(1440, 13),
        K<Contexto>(1453, QStringLiteral("</T30301000>")),
    };
    return t;
}

// 2020: the flags of the annual summary and the SII after the liquidation.
const Tabla &pagina01de2020()
{
    // The order of the flags differs from the 2021 table although the value functions are shared.
    // The liquidation starts at 126 and ends at 835, the blanks from 840 end at 1430, and the
    // closing tag ends the page at 1442.
    static const Tabla t = inicioPagina01() + Tabla{
        Txt<Contexto>(109, 1, "DevMensu", devolucionMensual()),
        Txt<Contexto>(110, 1, "Tributacion", tributacion()),
        K<Contexto>(111, QStringLiteral("2")),
        Txt<Contexto>(112, 1, "concurso", concurso()),
        Tal<Contexto>(113, 8, "FechaConcurso", fechaConcurso()),
        Txt<Contexto>(121, 1, "ConcurAcree", claseConcurso()),
        Txt<Contexto>(122, 1, "criterio de caja, devengado", criterioCajaDevengado()),
        Txt<Contexto>(123, 1, "criterio de caja, deducible", criterioCajaDeducible()),
        Txt<Contexto>(124, 1, "ProrrataEsp", marcaUltimo(&C::ProrrataEsp)),
        Txt<Contexto>(125, 1, "RenoProrrataEsp", marcaUltimo(&C::RenoProrrataEsp)),
        Tal<Contexto>(126, 710, "liquidación", liquidacionCompuesta()),
        Txt<Contexto>(836, 1, "volumen de operaciones", volumenOperaciones()),
        K<Contexto>(837, QStringLiteral("2")),
        Tal<Contexto>(838, 1, "SII", sii()),
        Txt<Contexto>(839, 1, "exención 390", exencion390()),
        // Reserved for the agency from 840 in the design: the run's two first-quarter
        // declarations have no position there.
        B<Contexto>(840, 591),
        K<Contexto>(1431, QStringLiteral("</T30301000>")),
    };
    return t;
}

// Fields of page 03 both designs share.
Fn<Contexto> complementaria()
{
    // The mark follows from the earlier receipt number alone: a receipt that is blank after
    // trimming leaves it empty, any other text writes "X". The mark and the receipt number beside
    // it are thus filled together.
    return [](const Contexto &c) { return Valor(recorta(c.d->justificanteAnterior).isEmpty() ? QString() : QStringLiteral("X")); };
}
Fn<Contexto> justificante() { return [](const Contexto &c) { return Valor(c.d->justificanteAnterior); }; }
Fn<Contexto> sinActividad() { return [](const Contexto &c) { return Valor(es(c.r->SinAct, "S") ? QStringLiteral("X") : QString()); }; }
// The BIC only for a refund by transfer; the IBAN for "U", "I" and "D" when it is
// a whole IBAN and the payment check does not keep it out.
Fn<Contexto> bic()
{
    return [](const Contexto &c) { return Valor(c.d->tipoDeclaracion == QLatin1String("D") ? c.d->bic : QString()); };
}
Fn<Contexto> iban()
{
    // More than 23 characters means at least 24, the length of a Spanish IBAN, so a partly filled
    // account is left out. The field is 34 wide, which also leaves room for longer foreign ones.
    return [](const Contexto &c) {
        const QString &t = c.d->tipoDeclaracion;
        const bool tipo = t == QLatin1String("U") || t == QLatin1String("I") || t == QLatin1String("D");
        return Valor(tipo && c.d->iban.size() > 23 && c.d->domiciliacion != QLatin1String("S") ? c.d->iban : QString());
    };
}
// 100.00 in the last period of an exempt company, else zero.
Fn<Contexto> porcentajeExento()
{
    // Depends on the run's period and the exemption only, not on the return's amounts. Both
    // designs write it with 3 integer and 2 decimal digits, so it takes five characters.
    return [](const Contexto &c) { return Valor(ultimoDeEjecucion(c) && c.d->exento390 ? 100 : 0); };
}

// Positions 1 to 62 of page 03 in both designs: the tag and boxes 59 to 61.
Tabla inicioPagina03()
{
    return {
        K<Contexto>(1, QStringLiteral("<T30303000>")),
        Imp<Contexto>(12, "C42 + C42S + C42M + C42H", suma({&C::C42, &C::C42S, &C::C42M, &C::C42H})),
        imp(29, "C43", &C::C43),
        imp(46, "C44", &C::C44),
    };
}

// The results, the complementary mark with the earlier receipt, no activity and
// the bank data: 95 positions of page 03 from pos (357 in 2021, 242 in 2020).
Tabla resultadoPagina03(int pos)
{
    // The offsets are relative so that both designs can share the block. It takes 111 characters,
    // since the last field starts at pos + 77 and is 34 wide; the caller's next field therefore
    // starts at 357 + 111 = 468 in 2021 and at 242 + 111 = 353 in 2020.
    return {
        imp(pos, "C46", &C::C46),
        imp(pos + 17, "C47", &C::C47),
        imp(pos + 34, "Ingre", &C::Ingre),
        Txt<Contexto>(pos + 51, 1, "complementaria", complementaria()),
        Txt<Contexto>(pos + 52, 13, "justificante anterior", justificante()),
        Txt<Contexto>(pos + 65, 1, "SinAct", sinActividad()),
        Txt<Contexto>(pos + 66, 11, "bic2", bic()),
        Txt<Contexto>(pos + 77, 34, "IbanAeat", iban()),
    };
}

// A box of page 03 that only one half of the 2021 year fills: zero in the other.
Fn<Contexto> enMitad(double Cls303::*m, bool segunda)
{
    // The half comes from the return's own period. With segunda false the box is written in
    // quarters 1 and 2, with true in quarters 3 and 4. In quarter 3, then, C44 goes out as zero
    // and C120 with its value, whatever the record holds in C44.
    return [m, segunda](const Contexto &c) {
        return Valor(SegundaMitad2021(c.r->MensuClave(), c.r->Per) == segunda ? c.r->*m : 0.0);
    };
}

// Box 61 in the first half (design v1.00); boxes 120, 122, 123 and 124 in the second
// (v2.05), position 80 reserved.
const Tabla &pagina03()
{
    // One table serves the whole year: the positions do not change between the halves, only which
    // boxes may carry an amount. C64 is written twice, before and after the constant at 250. The
    // blanks from 468 reach 1067 and the closing tag ends the page at 1079.
    static const Tabla t = Tabla{
        K<Contexto>(1, QStringLiteral("<T30303000>")),
        Imp<Contexto>(12, "C42 + C42S + C42M + C42H", suma({&C::C42, &C::C42S, &C::C42M, &C::C42H})),
        imp(29, "C43", &C::C43),
        Imp<Contexto>(46, "C44", enMitad(&C::C44, false)),
        Imp<Contexto>(63, "C120", enMitad(&C::C120, true)),
        Dig<Contexto>(80, 17, "ceros", cero<Contexto>()),
        Imp<Contexto>(97, "C122", enMitad(&C::C122, true)),
        Imp<Contexto>(114, "C123", enMitad(&C::C123, true)),
        Imp<Contexto>(131, "C124", enMitad(&C::C124, true)),
        imp(148, "C62", &C::C62),
        imp(165, "C63", &C::C63),
        imp(182, "C74", &C::C74),
        imp(199, "C75", &C::C75),
        imp(216, "C76", &C::C76),
        imp(233, "C64", &C::C64),
        K<Contexto>(250, QStringLiteral("10000")),
        imp(255, "C64", &C::C64),
        ImpSinSigno<Contexto>(272, "[77] C77", de(&C::C77)),
        ImpSinSigno<Contexto>(289, "[110] C41", de(&C::C41)),
        ImpSinSigno<Contexto>(306, "[78] CN78", de(&C::CN78)),
        ImpSinSigno<Contexto>(323, "[87] CN87", de(&C::CN87)),
        Num<Contexto>(340, 17, "ceros", cero<Contexto>()),
    } + resultadoPagina03(357) + Tabla{
        B<Contexto>(468, 17),
        B<Contexto>(485, 583),
        K<Contexto>(1068, QStringLiteral("</T30303000>")),
    };
    return t;
}

// The activities of the year-end information and the mark of the 347 operations:
// 31 characters, in both designs.
const Tabla &actividades()
{
    static const Tabla t = [] {
        Tabla l;
        // Pairs each activity key with its heading. The order of the pairs is the order in the
        // file, so it must not be changed.
        const QList<QPair<QString Cls303::*, QString Cls303::*>> a{
            {&C::T10, &C::T11}, {&C::T13, &C::T14}, {&C::T16, &C::T17},
            {&C::T19, &C::T20}, {&C::T22, &C::T23}, {&C::T25, &C::T26}};
        int pos = 1;
        for (const auto &[k, e] : a) {
            // Structured bindings cannot be captured directly in C++17, so each lambda takes its
            // own copy of the member pointer. Each pair uses 1 + 4 characters: the first starts at
            // 1, the sixth at 26, and the mark after them at 31.
            l << Dig<Contexto>(pos, 1, "clave de actividad", [k = k](const Contexto &c) { return clave(c.r->*k); });
            l << Txt<Contexto>(pos + 1, 4, "epígrafe", [e = e](const Contexto &c) { return Valor(QuitaPunto(c.r->*e)); });
            pos += 5;
        }
        l << Txt<Contexto>(31, 1, "Op3Per", [](const Contexto &c) { return Valor(c.r->Op3Per); });
        return l;
    }();
    return t;
}
Fn<Contexto> actividadesCompuestas() { return [](const Contexto &c) { return Valor(FA::Compone(actividades(), c)); }; }

// 2020 page 03: the year-end block of the last period of an exempt company; in any
// other return its fields as an empty return writes them (zeros, blank headings).
Fn<Contexto> anualExento(Fn<Contexto> f)
{
    return [f](const Contexto &c) {
        if (ultimoDeEjecucion(c) && c.d->exento390)
            return f(c);
        // The same function f is run on an empty return instead of writing a fixed zero or blank,
        // so the wrapped field keeps its type and width, even the 31 characters of the activities.
        // The empty return is built once and only read. In quarter 2 a C80 of 5000.00 is thus
        // written as zero.
        static const Cls303 vacio{Edition(2020)};
        return f(Contexto{&vacio, c.d});
    };
}

const Tabla &pagina03de2020()
{
    // Unlike 2021, the year-end data is part of this page, so its positions are present in every
    // period and anualExento decides whether they carry values. The prorrata page takes number 04
    // in this design.
    static const Tabla t = inicioPagina03() + Tabla{
        imp(63, "C62", &C::C62),
        imp(80, "C63", &C::C63),
        imp(97, "C74", &C::C74),
        imp(114, "C75", &C::C75),
        imp(131, "C76", &C::C76),
        imp(148, "C64", &C::C64),
        K<Contexto>(165, QStringLiteral("10000")),
        K<Contexto>(170, QStringLiteral("0000")),
        imp(174, "C64", &C::C64),
        ImpSinSigno<Contexto>(191, "[77] C77", de(&C::C77)),
        ImpSinSigno<Contexto>(208, "[67] C41", de(&C::C41)),
        Num<Contexto>(225, 17, "ceros", cero<Contexto>()),
    } + resultadoPagina03(242) + Tabla{
        // Only in the last period of a company exempt from the 390; zeros and blanks otherwise.
        Tal<Contexto>(353, 31, "actividades", anualExento(actividadesCompuestas())),
        Imp<Contexto>(384, "C80", anualExento(de(&C::C80))),
        Imp<Contexto>(401, "C81", anualExento(de(&C::C81))),
        Imp<Contexto>(418, "C93", anualExento(de(&C::C93))),
        Imp<Contexto>(435, "C83", anualExento(de(&C::C83))),
        Imp<Contexto>(452, "C84", anualExento(de(&C::C84))),
        Imp<Contexto>(469, "C85", anualExento(de(&C::C85))),
        Imp<Contexto>(486, "C86", anualExento(de(&C::C86))),
        Imp<Contexto>(503, "C79", anualExento(de(&C::C79))),
        Imp<Contexto>(520, "C88", anualExento(de(&C::C88))),
        Dig<Contexto>(537, 1, "ceros", cero<Contexto>()),
        Dig<Contexto>(538, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(543, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(548, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(553, 5, "ceros", cero<Contexto>()),
        Imp<Contexto>(558, "C94", anualExento(de(&C::C94))),
        Imp<Contexto>(575, "C95", anualExento(de(&C::C95))),
        Imp<Contexto>(592, "C96", anualExento(de(&C::C96))),
        Imp<Contexto>(609, "C97", anualExento(de(&C::C97))),
        Imp<Contexto>(626, "C98", anualExento(de(&C::C98))),
        Imp<Contexto>(643, "C99", anualExento(de(&C::C99))),
        Imp<Contexto>(660, "porcentaje de exención", porcentajeExento(), 3, 2),
        B<Contexto>(665, 463),
        K<Contexto>(1128, QStringLiteral("</T30303000>")),
    };
    return t;
}

// 2021 page 04 (design v2.05: it is only written in the last period), between its
// tags: positions from the first character after the opening tag.
const Tabla &contenidoAnual()
{
    // The tags are not in this table; GeneraPaginaAnual adds them around the 963 characters
    // composed here. The amounts need no anualExento, because Registro303 adds the page only for
    // an exempt company in the run's last period. PaginaAnualConContenido lists the same boxes, so
    // a box added here belongs there too.
    static const Tabla t{
        B<Contexto>(1, 1),
        Tal<Contexto>(2, 31, "actividades", actividadesCompuestas()),
        Dig<Contexto>(33, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(38, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(43, 5, "ceros", cero<Contexto>()),
        Dig<Contexto>(48, 5, "ceros", cero<Contexto>()),
        Imp<Contexto>(53, "porcentaje de exención", porcentajeExento(), 3, 2),
        imp(58, "C80", &C::C80),
        imp(75, "C81", &C::C81),
        imp(92, "C93", &C::C93),
        imp(109, "C94", &C::C94),
        imp(126, "C83", &C::C83),
        imp(143, "C84", &C::C84),
        imp(160, "C125", &C::C125),
        imp(177, "C126", &C::C126),
        imp(194, "C127", &C::C127),
        imp(211, "C128", &C::C128),
        imp(228, "C86", &C::C86),
        imp(245, "C95", &C::C95),
        imp(262, "C96", &C::C96),
        imp(279, "C97", &C::C97),
        imp(296, "C98", &C::C98),
        imp(313, "C79", &C::C79),
        imp(330, "C99", &C::C99),
        imp(347, "C88", &C::C88),
        B<Contexto>(364, 600),
    };
    return t;
}

// ---------------------------------------------------------------------------------------------
// Page 02: the activity lines. A missing line is the line of no row (every value Null).

struct Linea {
    // Points to the recordset itself, not to a copy of the row, so the line reads whatever row is
    // current when it is composed.
    const Recordset *rs = nullptr;   // the row; none: a missing line
    bool cuarto = false;             // fourth quarter
    // The value 7 means that the seventh pair stays in its own slot; a value from 1 to 6 moves it
    // to that slot.
    int libre = 7;                   // simplified regime: the slot of the seventh module pair
};
Valor columna(const Linea &l, const char *nombre)
{
    return l.rs ? l.rs->campo(QString::fromUtf8(nombre)) : Valor::nulo();
}
// A field of quarters 1 to 3 (zero in the fourth), or of the fourth quarter only.
Fn<Linea> trimestral(const char *nombre)
{
    // The lambda keeps the pointer and not a copy of the text, so the name must be a string
    // literal or otherwise live as long as the static table. The same holds for anual, col and
    // modulo.
    return [nombre](const Linea &l) { return l.cuarto ? Valor(0) : columna(l, nombre); };
}
Fn<Linea> anual(const char *nombre)
{
    return [nombre](const Linea &l) { return l.cuarto ? columna(l, nombre) : Valor(0); };
}
Fn<Linea> col(const char *nombre)
{
    return [nombre](const Linea &l) { return columna(l, nombre); };
}

const FA::DisenoDe<Linea> &lineaAgricola()
{
    static const FA::DisenoDe<Linea> t{
        Dig<Linea>(1, 2, "Agcod", col("Agcod")),
        ImpSinSigno<Linea>(3, "AgVolIng", col("AgVolIng")),
        ImpSinSigno<Linea>(20, "AgIndCuo", col("AgIndCuo"), 1, 5),
        ImpSinSigno<Linea>(26, "AgCuoDev", col("AgCuoDev")),
        ImpSinSigno<Linea>(43, "AgPorIng", trimestral("AgPorIng"), 3, 2),
        ImpSinSigno<Linea>(48, "AgIngCta", trimestral("AgIngCta")),
        ImpSinSigno<Linea>(65, "AgCuoOp", anual("AgCuoOp")),
        Imp<Linea>(82, "AgCuoRs", anual("AgCuoRs")),
    };
    return t;
}

// Units and amount of module slot n: the line's own module, the seventh pair in
// the free slot, zeros in slot 7 when the seventh pair went elsewhere.
Fn<Linea> modulo(int n, const char *prefijo)
{
    // With libre = 4, slots 1 to 3, 5 and 6 take their own columns, slot 4 takes Uni7 and Imp7,
    // and slot 7 is zero, so the seventh pair is written once. With libre = 7 the first test also
    // matches slot 7, which then takes its own columns.
    return [n, prefijo](const Linea &l) {
        int m = n;
        if (n == l.libre)
            m = 7;
        else if (n == 7)
            return Valor(0);
        return columna(l, (QByteArray(prefijo) + QByteArray::number(m)).constData());
    };
}

const FA::DisenoDe<Linea> &lineaSimplificada()
{
    static const FA::DisenoDe<Linea> t = [] {
        FA::DisenoDe<Linea> l{
            Txt<Linea>(1, 4, "Epi", [](const Linea &x) { return Valor(QuitaPunto(QvaRCom::NuloACadena(columna(x, "Epi")))); }),
            Txt<Linea>(5, 1, "Eact", [](const Linea &x) {
                // The headings are compared with their point, as in "691.9", although the field
                // before this one writes them without it. For any other heading, or a key other
                // than "1" and "2", the field stays blank.
                const QString epi = QvaRCom::NuloACadena(columna(x, "Epi")).trimmed();
                const QString eact = QvaRCom::NuloACadena(columna(x, "Eact")).trimmed();
                const bool doble = epi == QLatin1String("453") || epi == QLatin1String("691.9") || epi == QLatin1String("722");
                return Valor(doble && (eact == QLatin1String("1") || eact == QLatin1String("2")) ? eact : QString());
            }),
        };
        for (int n = 1; n <= 7; ++n) {
            // A module takes 10 characters of units and 17 of amount, 27 in all. Module 1 starts
            // at 6 and module 7 at 168, ending at 194, just before CuoDevOp at 195. The line ends
            // at 346, the width bloque02 keeps for it.
            const int pos = 6 + 27 * (n - 1);
            l << ImpSinSigno<Linea>(pos, "unidades", modulo(n, "Uni"), 8, 2);
            l << ImpSinSigno<Linea>(pos + 10, "importe", modulo(n, "Imp"));
        }
        l << ImpSinSigno<Linea>(195, "CuoDevOp", col("CuoDevOp")) << ImpSinSigno<Linea>(212, "Reduc", col("Reduc"))
          << ImpSinSigno<Linea>(229, "IndActTmp", trimestral("IndActTmp"), 1, 2)
          << ImpSinSigno<Linea>(232, "PorIngCta", trimestral("PorIngCta"), 3, 2)
          << ImpSinSigno<Linea>(237, "IngCta", trimestral("IngCta"))
          << ImpSinSigno<Linea>(254, "CuoSopOp", anual("CuoSopOp"))
          << ImpSinSigno<Linea>(271, "SopIndTmp", anual("SopIndTmp"), 1, 2)
          << Imp<Linea>(274, "Resul", anual("Resul"))
          << ImpSinSigno<Linea>(291, "PorCuoMin", anual("PorCuoMin"), 3, 2)
          << ImpSinSigno<Linea>(296, "DevCuoSopOp", anual("DevCuoSopOp"))
          << ImpSinSigno<Linea>(313, "CuoMin", anual("CuoMin"))
          << ImpSinSigno<Linea>(330, "CuoRs", anual("CuoRs"));
        return l;
    }();
    return t;
}

struct Bloque02 {
    QString indicador;
    QString agricolas[2];
    QString simplificadas[2];
    double pagos = 0;                 // payments on account of every activity (quarters 1 to 3)
    const Cls303 *r = nullptr;        // none: every amount zero
    bool cuarto = false;
};
Fn<Bloque02> boxDe(double Cls303::*m, bool soloCuarto)
{
    // A null r gives zero in every box, which is how the block for a return without activity is
    // made. With soloCuarto the box also stays zero in quarters 1 to 3, even if the record holds
    // an amount.
    return [m, soloCuarto](const Bloque02 &b) {
        if (!b.r || (soloCuarto && !b.cuarto))
            return Valor(0);
        return Valor(b.r->*m);
    };
}

const FA::DisenoDe<Bloque02> &bloque02()
{
    static const FA::DisenoDe<Bloque02> t = [] {
        FA::DisenoDe<Bloque02> l{
            Txt<Bloque02>(1, 1, "indicador de página", [](const Bloque02 &b) { return Valor(b.indicador); }),
            Tal<Bloque02>(2, 98, "línea agrícola 1", [](const Bloque02 &b) { return Valor(b.agricolas[0]); }),
            Tal<Bloque02>(100, 98, "línea agrícola 2", [](const Bloque02 &b) { return Valor(b.agricolas[1]); }),
            Tal<Bloque02>(198, 346, "línea de régimen simplificado 1", [](const Bloque02 &b) { return Valor(b.simplificadas[0]); }),
            Tal<Bloque02>(544, 346, "línea de régimen simplificado 2", [](const Bloque02 &b) { return Valor(b.simplificadas[1]); }),
            ImpSinSigno<Bloque02>(890, "ingresos a cuenta", [](const Bloque02 &b) { return Valor(b.r && !b.cuarto ? b.pagos : 0.0); }),
            Imp<Bloque02>(907, "C48", boxDe(&C::C48, true)),
            ImpSinSigno<Bloque02>(924, "C49", boxDe(&C::C49, true)),
            Imp<Bloque02>(941, "C50", boxDe(&C::C50, true)),
        };
        // The eight boxes start at 958 and follow each other every 17 positions, so the last one
        // ends at 1093 and the blanks begin at 1094. They are written in every quarter, unlike C48
        // to C50.
        const QList<double Cls303::*> cajas{&C::C51, &C::C52, &C::C53, &C::C54, &C::C55, &C::C56, &C::C57, &C::C58};
        for (int i = 0; i < cajas.size(); ++i)
            l << Imp<Bloque02>(958 + 17 * i, "C51 a C58", boxDe(cajas.at(i), false));
        l << B<Bloque02>(1094, 590);
        return l;
    }();
    return t;
}

QString etiqueta(const char *pagina, bool cierre)
{
    return FA::Trama::EtiquetaPagina(QStringLiteral("303"), QString::fromLatin1(pagina), cierre);
}
// Pages 01 and 03 carry their tags as constants in their tables; the pages built from repeated
// blocks, and the annual one, get them here. Each block is wrapped separately, so a continued page
// has its own opening and closing tags.
QString enEtiquetas(const char *pagina, const QString &contenido)
{
    return etiqueta(pagina, false) + contenido + etiqueta(pagina, true);
}

// The lines of one kind of the record's return, in line order.
void abreLineas(Recordset &rs, const Cls303 &r, const char *tipo)
{
    // The placeholders are positional: the key's condition receives p first, and the kind is added
    // afterwards because its mark is the last in the statement. The caller closes the recordset.
    ModSQL::Parametros p;
    const QString sql = QStringLiteral("SELECT * FROM act303 WHERE ") + r.Clave().condicion(p)
                      + QStringLiteral(" AND tipact = ? ORDER BY lin");
    p << QString::fromLatin1(tipo);
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
}

// ---------------------------------------------------------------------------------------------
// Prorrata lines.

Fn<Linea> pro(const char *nombre) { return col(nombre); }

const FA::DisenoDe<Linea> &lineaProrrata()
{
    static const FA::DisenoDe<Linea> t{
        Txt<Linea>(1, 3, "ProT02", pro("ProT02")),
        Imp<Linea>(4, "Pro01", pro("Pro01")),
        Imp<Linea>(21, "Pro02", pro("Pro02")),
        Txt<Linea>(38, 1, "ProT03", pro("ProT03")),
        Imp<Linea>(39, "Pro03", pro("Pro03"), 3, 2),
    };
    return t;
}

const FA::DisenoDe<Linea> &lineaRegimenDiferenciado()
{
    static const FA::DisenoDe<Linea> t = [] {
        FA::DisenoDe<Linea> l;
        // The array is static because col keeps the pointers given by constData: the names must
        // outlive this function, as the table does. The 18 amounts of 17 characters fill the 306
        // that bloque05 keeps for the line.
        static const QByteArray nombres[18] = {"C700", "C701", "C702", "C703", "C704", "C705", "C706", "C707", "C708",
                                              "C709", "C710", "C711", "C712", "C713", "C714", "C715", "C716", "C717"};
        for (int n = 0; n < 18; ++n)
            // 700 to 713 have no sign in the design; 714 to 717 have one.
            if (n < 14)
                l << ImpSinSigno<Linea>(17 * n + 1, nombres[n].constData(), col(nombres[n].constData()));
            else
                l << Imp<Linea>(17 * n + 1, nombres[n].constData(), col(nombres[n].constData()));
        return l;
    }();
    return t;
}

struct Bloque05 {
    QString indicador;
    // Both lists are read by index with at(), so they must hold exactly the expected lines before
    // the block is composed; absent ones go in as empty lines, never left out.
    QStringList prorratas;       // five lines
    QStringList diferenciadas;   // two lines
};

const FA::DisenoDe<Bloque05> &bloque05()
{
    static const FA::DisenoDe<Bloque05> t = [] {
        FA::DisenoDe<Bloque05> l{
            Txt<Bloque05>(1, 1, "indicador de página", [](const Bloque05 &b) { return Valor(b.indicador); })};
        // Five lines of 43 characters run from 2 to 216, and the two of 306 that follow run from
        // 217 to 828. The index is captured by value because the lambdas outlive the loop.
        for (int i = 0; i < 5; ++i)
            l << Tal<Bloque05>(2 + 43 * i, 43, "línea de prorrata", [i](const Bloque05 &b) { return Valor(b.prorratas.at(i)); });
        for (int i = 0; i < 2; ++i)
            l << Tal<Bloque05>(217 + 306 * i, 306, "línea de régimen diferenciado",
                               [i](const Bloque05 &b) { return Valor(b.diferenciadas.at(i)); });
        l << B<Bloque05>(829, 672);
        return l;
    }();
    return t;
}

}   // namespace

// ---------------------------------------------------------------------------------------------

QString CodigoSiNo(bool si) { return si ? QStringLiteral("1") : QStringLiteral("2"); }

QString IndicadorSii(const Cls303 &r)
{
    // A return that is not quarterly is answered without touching the database. For a quarterly
    // one the company must have the flag set, in either case of the letter, within the current
    // application.
    if (r.Mensu != QLatin1String("T"))
        return QStringLiteral("2");
    const bool sii = ModSQL::ExisteRegistro(
        QStringLiteral("SELECT emp_sii FROM zavoruzadi.empconta WHERE emp_cod = ? AND UPPER(emp_sii) = 'S' AND apli = ?"),
        {r.Emp, Mmain::Valores().Apli}, Mmain::Valores().ConnModelos);
    return CodigoSiNo(sii);
}

bool UltimoPeriodo(const QString &mensu, int periodo)
{
    // A period kind other than "T" or "M" has no last period and gives false.
    return (mensu == QLatin1String("T") && periodo == 4) || (mensu == QLatin1String("M") && periodo == 12);
}

QString CodigoPeriodo(int periodo, const QString &mensu)
{
    return QvaRCom::TextoPeriodo(periodo, mensu == QLatin1String("T") ? QStringLiteral("T") : QStringLiteral("M"));
}

QString TipoDeclaracion(double ingre, const QString &positivo, const QString &negativo)
{
    // The sign is taken after rounding to cents, so a residue of the sums cannot choose a payment
    // or a refund: 0.004 becomes 0.00 and gives "N", while -12.50 gives the negative type.
    const double i = QvaRCom::Redondea(ingre, 2);
    if (i > 0)
        return positivo;
    if (i < 0)
        return negativo;
    return QStringLiteral("N");
}

QString Pagina01(const Cls303 &r, const DatosTrama303 &d)
{
    return FA::Compone(r.edicion().es2020() ? pagina01de2020() : pagina01(), Contexto{&r, &d});
}

QString Pagina03(const Cls303 &r, const DatosTrama303 &d)
{
    return FA::Compone(r.edicion().es2020() ? pagina03de2020() : pagina03(), Contexto{&r, &d});
}

// Finds the slot that takes the seventh module pair of a heading: the lowest of the six modules
// whose code is null or zero in the current edition's tables. If the query gives several rows,
// only the first by act_cod counts. Without a row, or with all six codes in use, the answer is 7.
int PrimerModuloLibre(const QString &epigrafe)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT d.act_m1iva, d.act_m2iva, d.act_m3iva, d.act_m4iva, d.act_m5iva, d.act_m6iva "
                                  "FROM comun.datmod d INNER JOIN comun.epimod e ON d.ejer = e.ejer AND d.act_cod = e.cod_act "
                                  "WHERE e.ejer = ? AND RTRIM(e.epi_epi) = ? ORDER BY d.act_cod"),
                   {Edition::actual().ano(), epigrafe.trimmed()}, Mmain::Valores().ConnModelos);
    int libre = 7;
    if (!rs.Eof()) {
        // Going down from 6 makes the lowest empty module the last one assigned. With codes in
        // modules 1 to 3 and none in 4 to 6, libre goes 6, 5, 4 and stays at 4.
        for (int m = 6; m >= 1; --m)
            if (QvaRCom::NuloACero(rs.campo(QStringLiteral("act_m%1iva").arg(m))).numero() == 0)
                libre = m;
    }
    ModSQL::CierraRs(rs);
    return libre;
}

QString Pagina02(Cls303 &r)
{
    // Per is taken as a quarter here, which holds because Registro303 adds this page only to
    // quarterly returns.
    const bool cuarto = r.Per > 3;
    Recordset rs;
    QStringList agricolas, simplificadas;
    abreLineas(rs, r, "A");
    for (; !rs.Eof(); rs.MoveNext())
        agricolas << FA::Compone(lineaAgricola(), Linea{&rs, cuarto});
    ModSQL::CierraRs(rs);
    abreLineas(rs, r, "B");
    for (; !rs.Eof(); rs.MoveNext()) {
        // The search opens its own recordset, so the one being read keeps its place. It costs one
        // query for each simplified-regime line.
        const int libre = PrimerModuloLibre(QuitaPunto(QvaRCom::NuloACadena(rs.campo(QStringLiteral("Epi")))));
        simplificadas << FA::Compone(lineaSimplificada(), Linea{&rs, cuarto, libre});
    }
    ModSQL::CierraRs(rs);

    const QString agricolaVacia = FA::Compone(lineaAgricola(), Linea{});
    const QString simplificadaVacia = FA::Compone(lineaSimplificada(), Linea{});
    const qsizetype n = std::max(agricolas.size(), simplificadas.size());
    double pagos = 0;
    // The two calls must come before the sum, which reads the totals they leave in r; this is why
    // the function takes the return as non-const. In the fourth quarter, or without lines, they
    // are skipped and the payments stay at zero.
    if (n > 0 && !cuarto) {
        r.TotalesActAgricolas();
        r.TotalesRegSimplificados();
        pagos = r.TotIngRegSimpl + r.TotIngCtaAgr;
    }
    QString pagina;
    // Each block holds two lines of each kind, and the longer list sets how many blocks there are.
    // With 3 agricultural lines and 1 simplified, n is 3 and two blocks come out: the second has
    // indicator "C", the third agricultural line and empty lines in the other slots. The payments
    // and boxes are those of the whole return, repeated in each block.
    for (qsizetype j = 0; j < n; j += 2) {
        Bloque02 b;
        b.indicador = j == 0 ? QString() : QStringLiteral("C");
        for (int k = 0; k < 2; ++k) {
            b.agricolas[k] = j + k < agricolas.size() ? agricolas.at(j + k) : agricolaVacia;
            b.simplificadas[k] = j + k < simplificadas.size() ? simplificadas.at(j + k) : simplificadaVacia;
        }
        b.pagos = pagos;
        b.r = &r;
        b.cuarto = cuarto;
        pagina += enEtiquetas("2", FA::Compone(bloque02(), b));
    }
    // Text that is not a number converts to 0 and so writes no block. A return without lines gets
    // the zero block only if it is marked as without activity and its regime is 1 or 2; otherwise
    // the function returns empty text.
    const int trib = r.Tributacion.trimmed().toInt();
    if (pagina.isEmpty() && es(r.SinAct, "S") && (trib == 1 || trib == 2)) {
        // The first block of a return without lines and every amount zero.
        Bloque02 b;
        b.agricolas[0] = b.agricolas[1] = agricolaVacia;
        b.simplificadas[0] = b.simplificadas[1] = simplificadaVacia;
        pagina = enEtiquetas("2", FA::Compone(bloque02(), b));
    }
    return pagina;
}

bool SegundaMitad2021(const QString &mensu, int periodo)
{
    // Quarter 3 and month 7 start the second half. Any other period kind counts as the first half.
    return (mensu == QLatin1String("T") && periodo >= 3) || (mensu == QLatin1String("M") && periodo >= 7);
}

bool PaginaAnualConContenido(const Cls303 &r)
{
    // Decides whether the 2021 annual page is worth writing. Amounts are compared after rounding
    // to cents, so 0.004 counts as empty, and the exemption percentage is not considered: by
    // itself it does not bring the page out.
    for (const QString *t : {&r.T10, &r.T11, &r.T13, &r.T14, &r.T16, &r.T17, &r.T19, &r.T20, &r.T22, &r.T23, &r.T25,
                             &r.T26, &r.Op3Per})
        if (!t->trimmed().isEmpty())
            return true;
    for (double v : {r.C80, r.C81, r.C93, r.C94, r.C83, r.C84, r.C125, r.C126, r.C127, r.C128, r.C86, r.C95, r.C96,
                     r.C97, r.C98, r.C79, r.C99, r.C88})
        if (QvaRCom::Redondea(v, 2) != 0)
            return true;
    return false;
}

QString GeneraPaginaAnual(const Cls303 &r, const QString &mensu, int periodo, bool exento390)
{
    // Only the three values that porcentajeExento reads are filled in; the other fields of the
    // annual table come from the return. If a field there starts to read something else from d, it
    // has to be set here as well.
    DatosTrama303 d;
    d.mensu = mensu;
    d.periodoEjecucion = periodo;
    d.exento390 = exento390;
    return enEtiquetas("4", FA::Compone(contenidoAnual(), Contexto{&r, &d}));
}

QString LineaProrrata(const Recordset &rs, const QString &tipo)
{
    // A recordset at its end gives the line without a row, composed at full width. The row is not
    // advanced here; that is left to the caller.
    const Linea l{rs.Eof() ? nullptr : &rs};
    return FA::Compone(tipo == QLatin1String("A") ? lineaProrrata() : lineaRegimenDiferenciado(), l);
}

QString GeneraPaginaProrrata(const Cls303 &r)
{
    const QString &conn = Mmain::Valores().ConnModelos;
    // Two recordsets are needed because each block takes lines of both kinds, and the two sets
    // advance at different rates.
    Recordset a, b;
    const QString sql = QStringLiteral("SELECT * FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? AND tipo = ? ORDER BY lin");
    ModSQL::AbreRs(a, sql, {r.edicion().ano(), r.Emp, Mmain::Valores().Apli, QStringLiteral("A")}, conn);
    ModSQL::AbreRs(b, sql, {r.edicion().ano(), r.Emp, Mmain::Valores().Apli, QStringLiteral("B")}, conn);
    const QString texto = GeneraPaginaProrrata(r, a, b);
    ModSQL::CierraRs(a);
    ModSQL::CierraRs(b);
    return texto;
}

// Reads both recordsets from their current row to the end and leaves them there, so they must
// arrive at the first row of the company and cannot serve a second call without being placed
// again. The caller still owns and closes them. With no rows in either, the result is empty text
// and there is no page.
QString GeneraPaginaProrrata(const Cls303 &r, Recordset &a, Recordset &b)
{
    // The prorrata page is page 05 of the 2021 design and page 04 of the 2020 one.
    const char *pagina = r.edicion().es2020() ? "4" : "5";
    QString texto;
    // The line is composed before the recordset advances, since it reads the current row. At the
    // end nothing moves and the line comes out empty, which fills up the block.
    auto toma = [](Recordset &rs, const QString &tipo) {
        const QString l = LineaProrrata(rs, tipo);
        if (!rs.Eof())
            rs.MoveNext();
        return l;
    };
    // Goes on while either kind has rows left. With 7 lines of kind "A" and 1 of "B", the first
    // block takes five and one, plus one empty; the second takes the other two of "A", three empty
    // ones and two empty of "B", and carries the indicator "C".
    while (!a.Eof() || !b.Eof()) {
        Bloque05 bl;
        bl.indicador = texto.isEmpty() ? QString() : QStringLiteral("C");
        for (int i = 0; i < 5; ++i)
            bl.prorratas << toma(a, QStringLiteral("A"));
        for (int i = 0; i < 2; ++i)
            bl.diferenciadas << toma(b, QStringLiteral("B"));
        texto += enEtiquetas(pagina, FA::Compone(bloque05(), bl));
    }
    return texto;
}

// Composes the whole record of one return. The caller supplies d already filled for the run. The
// return is non-const because Pagina02 recalculates its activity totals, so r may come back with
// those totals changed.
QString Registro303(Cls303 &r, const DatosTrama303 &d)
{
    FA::Trama t(QStringLiteral("303"), r.edicion().ano(), d.periodo);
    t.Auxiliar(Mmain::VersionNumero());
    t.Anade(Pagina01(r, d));
    // The activity page depends on the record's own period kind and on application "O". When
    // Pagina02 finds nothing to write it returns empty text, which is still passed to the frame.
    if (r.Mensu == QLatin1String("T") && Mmain::Valores().Apli == QLatin1String("O"))
        t.Anade(Pagina02(r));
    t.Anade(Pagina03(r, d));
    // All the conditions are needed: in the 2020 design number 04 belongs to the prorrata page and
    // the annual data is already in page 03. The period tested is the run's, the same one the
    // exemption fields of page 01 use.
    if (!r.edicion().es2020() && UltimoPeriodo(d.mensu, d.periodoEjecucion) && d.exento390 && PaginaAnualConContenido(r))
        t.Anade(GeneraPaginaAnual(r, d.mensu, d.periodoEjecucion, d.exento390));
    // Recordsets opened beforehand are used only if both are given; with one or none, the lines of
    // this company are queried here.
    t.Anade(d.prorrataA && d.prorrataB ? GeneraPaginaProrrata(r, *d.prorrataA, *d.prorrataB) : GeneraPaginaProrrata(r));
    // The 2020 design (v1.04) ends the frame with CR LF; the 2021 one has no line end.
    const QString trama = t.Completa(r.edicion().es2020());
    // Every character one byte: the formatter has replaced what the code page cannot hold.
    if (TextoAnsi::Codifica(trama).size() != trama.size())
        throw ErrorArgumento(QStringLiteral("El registro del modelo 303 tiene caracteres que no caben en el fichero"));
    return trama;
}

}
