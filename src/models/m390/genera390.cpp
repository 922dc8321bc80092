#include "models/m390/genera390.h"
#include "common/ficheros_ejecucion.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/errores_bd.h"
#include "models/comun/alta_baja.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/cls303.h"
#include "models/m303/fichero303.h"
#include "models/m303/iva_agricola303.h"
#include "models/m390/cls390.h"
#include "modules/clsmodulos.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace Gen390 {

namespace {

using A = Cls390;   // the 390 field that receives
using B = Cls303;   // the 303 fields it adds

QString texto(const Recordset &rs, const char *campo) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(campo))); }

// One 390 field and the 303 fields each period adds to it.
struct Suma {
    double A::*destino;
    std::initializer_list<double B::*> origen;
};

// By the company's VAT regime: "B" second-hand goods, "C" travel agencies, "D" none of
// these boxes; any other value (lower case too) the ordinary regime.
const Suma kOrdinario[] = {
    {&A::C01, {&B::C01}},           {&A::C02, {&B::C03}},
    {&A::b390_rob10, {&B::CBIva10}}, {&A::b390_roc10, {&B::CCIva10}},
    {&A::b390_rob21, {&B::CBIva21}}, {&A::b390_roc21, {&B::CCIva21}},
    {&A::C29, {&B::C04, &B::C07}},  {&A::C30, {&B::C06, &B::C09}},
};
const Suma kBienesUsados[] = {
    {&A::C07, {&B::C01}},             {&A::C08, {&B::C03}},
    {&A::b390_ebub10, {&B::CBIva10}}, {&A::b390_ebuc10, {&B::CCIva10}},
    {&A::b390_ebub21, {&B::CBIva21}}, {&A::b390_ebuc21, {&B::CCIva21}},
    {&A::C29, {&B::C04, &B::C07}},    {&A::C30, {&B::C06, &B::C09}},
};
const Suma kAgencias[] = {
    {&A::b390_eavb21, {&B::CBIva21}}, {&A::b390_eavc21, {&B::CCIva21}},
    {&A::C29, {&B::C07}},             {&A::C30, {&B::C09}},
};

// Every period, whatever the regime, in this order.
const Suma kCadaPeriodo[] = {
    // Cash-accounting regime, VAT due.
    {&A::C643, {&B::C01Cc}}, {&A::C644, {&B::C03Cc}}, {&A::C645, {&B::CBIva10Cc}},
    {&A::C646, {&B::CCIva10Cc}}, {&A::C647, {&B::CBIva21Cc}}, {&A::C648, {&B::CCIva21Cc}},
    // Intra-community acquisitions of services, VAT due.
    {&A::C545, {&B::Is1}}, {&A::C546, {&B::Is2}}, {&A::b390_aisb10, {&B::IS11}},
    {&A::b390_aisc10, {&B::IS12}}, {&A::b390_aisb21, {&B::IS13}}, {&A::b390_aisc21, {&B::IS14}},
    // Modifications of bases and quotas.
    {&A::C29, {&B::Bc1, &B::CBIva8, &B::Bc3, &B::CBIva18, &B::Bc5, &B::BcCc1, &B::BcCc3, &B::BcCc5}},
    {&A::C30, {&B::Bc2, &B::CCIva8, &B::Bc4, &B::CCIva18, &B::Bc6, &B::BcCc2, &B::BcCc4, &B::BcCc6}},
    // Modifications for insolvency proceedings.
    {&A::C31, {&B::BcCa1, &B::BcCa3, &B::BcCa5, &B::BcCa7, &B::BcCa9, &B::BcCa11, &B::BcCa13, &B::BcCaCc1,
               &B::BcCaCc3, &B::BcCaCc5}},
    {&A::C32, {&B::BcCa2, &B::BcCa4, &B::BcCa6, &B::BcCa8, &B::BcCa10, &B::BcCa12, &B::BcCa14, &B::BcCaCc2,
               &B::BcCaCc4, &B::BcCaCc6}},
    // Other reverse-charge cases.
    {&A::C27, {&B::IsOt1, &B::IsOt11, &B::IsOt13}}, {&A::C28, {&B::IsOt2, &B::IsOt12, &B::IsOt14}},
    // Intra-community acquisitions of services, deductible.
    {&A::C587, {&B::C22Ai04}}, {&A::C588, {&B::C23Ai04}}, {&A::b390_daisb10, {&B::C22Ai10}},
    {&A::b390_daisc10, {&B::C23Ai10}}, {&A::b390_daisb21, {&B::C22Ai21}}, {&A::b390_daisc21, {&B::C23Ai21}},
    // Domestic current goods and services, deductible.
    {&A::C190, {&B::C2204, &B::C22Ot04, &B::C2204Cc}}, {&A::C191, {&B::C2304, &B::C23Ot04, &B::C2304Cc}},
    {&A::b390_oibsb10, {&B::C2210, &B::C22Ot10, &B::C2210Cc}}, {&A::b390_oibsc10, {&B::C2310, &B::C23Ot10, &B::C2310Cc}},
    {&A::b390_oibsb21, {&B::C2221, &B::C22Ot21, &B::C2221Cc}}, {&A::b390_oibsc21, {&B::C2321, &B::C23Ot21, &B::C2321Cc}},
    // Intra-community acquisitions of goods, VAT due.
    {&A::C21, {&B::Ai1}}, {&A::C22, {&B::Ai2}}, {&A::b390_aibb10, {&B::AI11}},
    {&A::b390_aibc10, {&B::AI12}}, {&A::b390_aibb21, {&B::AI13}}, {&A::b390_aibc21, {&B::AI14}},
    // Equivalence surcharge.
    {&A::C35, {&B::C10, &B::C10Cc}}, {&A::C36, {&B::C12, &B::C12Cc}},
    {&A::b390_reb10, {&B::CBRec10, &B::CBRec10Cc}}, {&A::b390_rec10, {&B::CCRec10, &B::CCRec10Cc}},
    {&A::b390_reb21, {&B::CBRec21, &B::CBRec21Cc}}, {&A::b390_rec21, {&B::CCRec21, &B::CCRec21Cc}},
    // Modification of the surcharge, and for insolvency proceedings.
    {&A::C43, {&B::C13, &B::CBRec8, &B::C16, &B::CBRec18, &B::Br21, &B::Br1Cc, &B::Br3Cc, &B::Br5Cc}},
    {&A::C44, {&B::C15, &B::CCRec8, &B::C18, &B::CCRec18, &B::Cr21, &B::Br2Cc, &B::Br4Cc, &B::Br6Cc}},
    {&A::C45, {&B::Br1Ca, &B::Br3Ca, &B::Br5Ca, &B::Br7Ca, &B::Br9Ca, &B::Br1CaCc, &B::Br3CaCc, &B::Br5CaCc}},
    {&A::C46, {&B::Br2Ca, &B::Br4Ca, &B::Br6Ca, &B::Br8Ca, &B::Br10Ca, &B::Br2CaCc, &B::Br4CaCc, &B::Br6CaCc}},
    // Domestic capital goods, deductible.
    {&A::C196, {&B::C2404, &B::C2404Cc}}, {&A::C197, {&B::C2504, &B::C2504Cc}},
    {&A::b390_oibib10, {&B::C2410, &B::C2410Cc}}, {&A::b390_oibic10, {&B::C2510, &B::C2510Cc}},
    {&A::b390_oibib21, {&B::C2421, &B::C2421Cc}}, {&A::b390_oibic21, {&B::C2521, &B::C2521Cc}},
    // Imports of current goods, deductible.
    {&A::C202, {&B::C2604}}, {&A::C203, {&B::C2704}}, {&A::b390_ibcb10, {&B::C2610}},
    {&A::b390_ibcc10, {&B::C2710}}, {&A::b390_ibcb21, {&B::C2621}}, {&A::b390_ibcc21, {&B::C2721}},
    // Imports of capital goods, deductible.
    {&A::C208, {&B::C2804}}, {&A::C209, {&B::C2904}}, {&A::b390_ibib10, {&B::C2810}},
    {&A::b390_ibic10, {&B::C2910}}, {&A::b390_ibib21, {&B::C2821}}, {&A::b390_ibic21, {&B::C2921}},
    // Intra-community acquisitions of current goods, deductible.
    {&A::C214, {&B::C3004}}, {&A::C215, {&B::C3104}}, {&A::b390_aibcb10, {&B::C3010}},
    {&A::b390_aibcc10, {&B::C3110}}, {&A::b390_aibcb21, {&B::C3021}}, {&A::b390_aibcc21, {&B::C3121}},
    // Intra-community acquisitions of capital goods, deductible.
    {&A::C220, {&B::C3204}}, {&A::C221, {&B::C3304}}, {&A::b390_aibib10, {&B::C3210}},
    {&A::b390_aibic10, {&B::C3310}}, {&A::b390_aibib21, {&B::C3221}}, {&A::b390_aibic21, {&B::C3321}},
    // Rectification of deductions: bases, quotas.
    {&A::C639, {&B::C2204CcR, &B::C2210CcR, &B::C2221CcR, &B::C2404CcR, &B::C2410CcR, &B::C2421CcR, &B::C2204R,
                &B::C2210R, &B::C2221R, &B::C2404R, &B::C2410R, &B::C2421R, &B::C3004R, &B::C3010R, &B::C3021R,
                &B::C3204R, &B::C3210R, &B::C3221R, &B::C2604R, &B::C2610R, &B::C2621R, &B::C2804R, &B::C2810R,
                &B::C2821R}},
    {&A::C62, {&B::C2304CcR, &B::C2310CcR, &B::C2321CcR, &B::C2504CcR, &B::C2510CcR, &B::C2521CcR, &B::C2304R,
               &B::C2310R, &B::C2321R, &B::C2504R, &B::C2510R, &B::C2521R, &B::C3104R, &B::C3110R, &B::C3121R,
               &B::C3304R, &B::C3310R, &B::C3321R, &B::C2704R, &B::C2710R, &B::C2721R, &B::C2904R, &B::C2910R,
               &B::C2921R}},
    // Deductible VAT at rates no longer in force (boxes 660, 661).
    {&A::C192, {&B::C2207, &B::C2208, &B::C2216, &B::C2218, &B::C2407, &B::C2408, &B::C2416, &B::C2418, &B::C3007,
                &B::C3008, &B::C3016, &B::C3018, &B::C3207, &B::C3208, &B::C3216, &B::C3218, &B::C2607, &B::C2608,
                &B::C2616, &B::C2618, &B::C2807, &B::C2808, &B::C2816, &B::C2818, &B::C3407B, &B::C3408B,
                &B::C3400B, &B::C3410B}},
    {&A::C193, {&B::C2307, &B::C2308, &B::C2316, &B::C2318, &B::C2507, &B::C2508, &B::C2516, &B::C2518, &B::C3107,
                &B::C3108, &B::C3116, &B::C3118, &B::C3307, &B::C3308, &B::C3316, &B::C3318, &B::C2707, &B::C2708,
                &B::C2716, &B::C2718, &B::C2907, &B::C2908, &B::C2916, &B::C2918, &B::C3407, &B::C3408, &B::C3400,
                &B::C3410}},
    // Simplified regime: 77 takes the 303's 53 and 78 its 52.
    {&A::C76, {&B::C51}}, {&A::C77, {&B::C53}}, {&A::C78, {&B::C52}}, {&A::C80, {&B::C55}}, {&A::C81, {&B::C56}},
    // Cash-accounting operations: 653 and 654 both the 303's 62.
    {&A::C653, {&B::C62}}, {&A::C654, {&B::C62}}, {&A::C655, {&B::C63}}, {&A::C656, {&B::C74}}, {&A::C657, {&B::C75}},
    // Compensations of the agricultural regime; regularisation of capital goods.
    {&A::C60, {&B::C34105B, &B::C3412B}}, {&A::C61, {&B::C34105, &B::C3412}},
    {&A::C63, {&B::C35}},
};

// The other 303 fields a period gives the 390.
const std::initializer_list<double B::*> kOtrosImportes = {
    &B::C41, &B::C36, &B::Ingre, &B::C47, &B::C46,  &B::C42,  &B::C42H, &B::C42M, &B::C43,
    &B::C44, &B::C42S, &B::C120, &B::C122, &B::C123, &B::C124, &B::C76, &B::C77, &B::CN78, &B::CN87,
};
const std::initializer_list<QString B::*> kOtrosTextos = {&B::ComDev, &B::Mensu};

// The compensations of a return stored without their rate split: its totals count as
// the first rate's (as the return's own load leaves them).
const std::initializer_list<double B::*> kCompensaciones = {&B::C3400B, &B::C3407B, &B::C3408B, &B::C3410B,
                                                            &B::C34105B, &B::C3412B, &B::C3400, &B::C3407,
                                                            &B::C3408, &B::C3410, &B::C34105, &B::C3412};

// What the 390 reads of the year's 303 returns, for one regime's table of sums: of each
// row, what each entry of that table and of the table of every period adds to its box
// (in the tables' order), then the fields above.
struct Lectura303 {
    const Suma *regimen = nullptr;   // the regime's table and its entries, or none
    std::size_t entradasRegimen = 0;
    TablaCampos<Cls303> campos;      // the fields above, after the sums
    // Without and with the two questions of the 347 obligation on each row (declarados,
    // generado), and the index of the first sum in each.
    QString sql, sqlCon347;
    int primera = 0, primeraCon347 = 0;
};

// Whether the company's 347 of the year declares a party other than its own marker
// row, and whether it is generated at all: 6 values, the company, application and year
// twice.
const QString kPreguntas347 = QStringLiteral("(SELECT 1 FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? "
                                             "AND b347_cod <> 999999 LIMIT 1) AS declarados, "
                                             "(SELECT 1 FROM mod347 WHERE emp = ? AND apli = ? AND ano = ? LIMIT 1) AS generado");

template <class M> bool esta(const CampoTabla<Cls303> &c, std::initializer_list<M> l)
{
    const M *m = std::get_if<M>(&c.miembro);
    return m && std::find(l.begin(), l.end(), *m) != l.end();
}

// The column a full load reads into the field, empty when the edition has none.
QString columnaDe(double B::*m, const Edition &ed)
{
    for (const CampoTabla<Cls303> &c : Cls303::CamposMod303())
        if (c.carga && c.enEdicion(ed) && esta(c, {m}))
            return c.columna;
    return QString();
}

// The compensation fields that a return stored without the rate split takes its total in.
bool tomaElTotal(double B::*m) { return m == &B::C3407B || m == &B::C3407; }

// The value of a field in a row, Null as 0; a compensation field of a return without
// the rate split, the return's total.
QString valorDe(double B::*m, const Edition &ed)
{
    const QString col = columnaDe(m, ed);
    const QString v = col.isEmpty() ? QStringLiteral("0") : QStringLiteral("COALESCE(%1, 0)").arg(col);
    if (!tomaElTotal(m))
        return v;
    QStringList ceros;
    for (double B::*c : kCompensaciones) {
        const QString cc = columnaDe(c, ed);
        if (!cc.isEmpty())
            ceros << QStringLiteral("COALESCE(%1, 0) = 0").arg(cc);
    }
    const QString total = valorDe(m == &B::C3407B ? &B::Bre : &B::C34, ed);
    return ceros.isEmpty() ? total
                           : QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(ceros.join(QStringLiteral(" AND ")), total, v);
}

// An entry's sum over its fields, added left to right as the entry lists them; an entry
// of one plain field, the column itself (its Null read as 0 by leePeriodo).
QString sumaDe(const Suma &s, const Edition &ed)
{
    if (s.origen.size() == 1 && !tomaElTotal(*s.origen.begin())) {
        const QString col = columnaDe(*s.origen.begin(), ed);
        return col.isEmpty() ? QStringLiteral("0") : col;
    }
    QStringList t;
    for (double B::*o : s.origen)
        t << valorDe(o, ed);
    return t.isEmpty() ? QStringLiteral("0") : t.join(QStringLiteral(" + "));
}

const Lectura303 &lectura303(const Edition &ed, const QString &regimen)
{
    const Suma *tabla = nullptr;
    std::size_t n = 0;
    if (regimen == QLatin1String("B")) {
        tabla = kBienesUsados;
        n = std::size(kBienesUsados);
    } else if (regimen == QLatin1String("C")) {
        tabla = kAgencias;
        n = std::size(kAgencias);
    } else if (regimen != QLatin1String("D")) {
        tabla = kOrdinario;
        n = std::size(kOrdinario);
    }
    static QHash<const void *, Lectura303> porTabla[2];
    QHash<const void *, Lectura303> &h = porTabla[ed.es2020() ? 1 : 0];
    const auto it = h.constFind(tabla);
    if (it != h.cend())
        return *it;
    Lectura303 l;
    l.regimen = tabla;
    l.entradasRegimen = n;
    // Each entry's fields added by the engine on each row (no aggregate: the engine's
    // set-up of a hundred of them costs more than the read), the rows added here.
    QStringList cols;
    for (std::size_t i = 0; i < n; ++i)
        cols << sumaDe(tabla[i], ed);
    for (const Suma &e : kCadaPeriodo)
        cols << sumaDe(e, ed);
    for (const CampoTabla<Cls303> &c : Cls303::CamposMod303()) {
        if (c.carga && c.enEdicion(ed) && (esta(c, kOtrosImportes) || esta(c, kOtrosTextos))) {
            l.campos.push_back(c);
            cols << c.columna;
        }
    }
    // In calendar order (a quarter by its last month); with box 110 of the next year's
    // first 303 when one is stored (the year, company and application of that year).
    const QString clave = QStringLiteral("SELECT devmen AS clave_devmen, per AS clave_per, mensu AS clave_mensu, "
                                         "(SELECT c41 FROM mod303 s WHERE s.ano = ? AND s.emp = ? AND s.apli = ? "
                                         "AND s.per = 1 ORDER BY s.mensu DESC LIMIT 1) AS siguiente110, "
                                         "(SELECT 1 FROM mod303 s WHERE s.ano = ? AND s.emp = ? AND s.apli = ? "
                                         "AND s.per = 1 LIMIT 1) AS hay_siguiente, ");
    const QString resto = cols.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM mod303 WHERE ano = ? AND emp = ? AND apli = ? "
                                         "ORDER BY CASE WHEN mensu = 'T' THEN per * 3 ELSE per END");
    l.sql = clave + resto;
    l.sqlCon347 = clave + kPreguntas347 + QStringLiteral(", ") + resto;
    l.primera = 5;
    l.primeraCon347 = 7;
    return *h.insert(tabla, l);
}

// A period's row: what it adds to each box, and the fields the 390 reads of it into p.
void leePeriodo(Cls390 &r, Cls303 &p, const Lectura303 &l, int primera, const Recordset &rs)
{
    int i = primera;
    auto anade = [&](const Suma &s) { r.*s.destino += QvaRCom::NuloACero(rs.campo(i++)).aNumero(); };
    for (std::size_t k = 0; k < l.entradasRegimen; ++k)
        anade(l.regimen[k]);
    for (const Suma &s : kCadaPeriodo)
        anade(s);
    for (const CampoTabla<Cls303> &c : l.campos)
        TablaCampo::Lee(p, c, rs.campo(i++));
}

// A line of the report: a blank line, then the text.
void aviso(const QString &t)
{
    AnadeAviso(QStringLiteral(" "));
    AnadeAviso(t);
}

struct Actividad {
    QString nombre, clave, epigrafe;
};

// The company's next activity line and next free line of the agricultural block.
int NumLineaAct = 1;
int NumLineaAgr = 1;

// The fields of the odd (I) or even (P) activity line.
struct LineaAct {
    QString *epigrafe;
    double *ac[22];
    double *lo12;
};
LineaAct lineaAct(Cls390 &r, bool par)
{
    if (par)
        return {&r.AT01P,
                {&r.AC01P, &r.AC02P, &r.AC03P, &r.AC04P, &r.AC05P, &r.AC06P, &r.AC07P, &r.AC08P, &r.AC09P, &r.AC10P, &r.AC11P,
                 &r.AC12P, &r.AC13P, &r.AC14P, &r.AC15P, &r.AC16P, &r.AC17P, &r.AC18P, &r.AC19P, &r.AC20P, &r.AC21P, &r.AC22P},
                &r.Lo12P};
    return {&r.AT01I,
            {&r.AC01I, &r.AC02I, &r.AC03I, &r.AC04I, &r.AC05I, &r.AC06I, &r.AC07I, &r.AC08I, &r.AC09I, &r.AC10I, &r.AC11I,
             &r.AC12I, &r.AC13I, &r.AC14I, &r.AC15I, &r.AC16I, &r.AC17I, &r.AC18I, &r.AC19I, &r.AC20I, &r.AC21I, &r.AC22I},
            &r.Lo12I};
}

// The newer columns and their types, each probed on its own.
struct ColumnaNueva {
    const char *columna;
    const char *tipo;
};
const ColumnaNueva kColumnasNuevas[] = {
    {"C658", "DOUBLE PRECISION"}, {"C659", "DOUBLE PRECISION"},
    {"C643", "DOUBLE PRECISION"}, {"C644", "DOUBLE PRECISION"}, {"C645", "DOUBLE PRECISION"},
    {"C646", "DOUBLE PRECISION"}, {"C647", "DOUBLE PRECISION"}, {"C648", "DOUBLE PRECISION"},
    {"C651", "DOUBLE PRECISION"}, {"C652", "DOUBLE PRECISION"}, {"C653", "DOUBLE PRECISION"},
    {"C654", "DOUBLE PRECISION"}, {"C655", "DOUBLE PRECISION"}, {"C656", "DOUBLE PRECISION"},
    {"C657", "DOUBLE PRECISION"}, {"b390_RegCriterioCaja", "VARCHAR(1)"}, {"b390_DestRegCriterioCaja", "VARCHAR(1)"},
    {"C649", "DOUBLE PRECISION"}, {"C650", "DOUBLE PRECISION"},
    {"Cas99Manual", "VARCHAR(1)"}, {"C99Desglose", "DOUBLE PRECISION"}, {"C99DesMod", "DOUBLE PRECISION"},
};

}

namespace {

// The lines of the company being generated, kept for one write.
QStringList *g_avisosEmpresa = nullptr;

// The run's warnings file, open from its first company's lines to the end of the run:
// each company's lines in one write, handed to the system before the next company.
class InformeAvisos {
public:
    explicit InformeAvisos(const QString &ruta) : f_(ruta) {}
    InformeAvisos(const InformeAvisos &) = delete;
    InformeAvisos &operator=(const InformeAvisos &) = delete;
    void anade(const QStringList &lineas)
    {
        if (lineas.isEmpty())
            return;
        const QString texto = lineas.join(QStringLiteral("\r\n"));
        if (!f_.isOpen() && !f_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            ComunI::AnadeLinea(f_.fileName(), texto);   // says that it cannot be written
            return;
        }
        const QByteArray bytes = TextoAnsi::Codifica(texto) + "\r\n";
        if (f_.write(bytes) != bytes.size() || !f_.flush()) {
            f_.close();
            throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede escribir en el fichero: ") + f_.fileName());
        }
    }
    void cierra() { f_.close(); }

private:
    QFile f_;
};

struct AvisosDeEmpresa {
    QStringList lineas;
    AvisosDeEmpresa() { g_avisosEmpresa = &lineas; }
    ~AvisosDeEmpresa() { g_avisosEmpresa = nullptr; }
    AvisosDeEmpresa(const AvisosDeEmpresa &) = delete;
    AvisosDeEmpresa &operator=(const AvisosDeEmpresa &) = delete;
    void escribe(InformeAvisos &informe)
    {
        g_avisosEmpresa = nullptr;
        informe.anade(lineas);
        lineas.clear();
    }
};

}

QString FicheroAvisos() { return Rutas::Mapea(QStringLiteral("C:\\qvintow\\RELACION390.TXT")); }

void AnadeAviso(const QString &linea)
{
    if (g_avisosEmpresa)
        g_avisosEmpresa->append(linea);
    else
        ComunI::AnadeLinea(FicheroAvisos(), linea);
}

void DiasActividadTemporada(const ClsModulos &m)
{
    if (m.Temporada && m.DiasAnoAnt <= 0
        && (m.Dias1TRamActual > 0 || m.Dias2TRamActual > 0 || m.Dias3TRamActual > 0 || m.Dias4TRamActual > 0))
        aviso(QStringLiteral("-Imposible realizar el cálculo, la actividad es de temporada y está mal configurada, ya que no "
                             "se ha informado del número de días trabajados en el año anterior. Debe corregirlo en el "
                             "mantenimiento de actividades."));
}

void AsignaComisiones(const ClsModulos &m, Cls390 &r, bool par)
{
    if (!(m.TotComis > 0))
        return;
    // The first position without a module; the engine fills 1 to 6 only.
    for (int p = 1; p <= TablaModulos<ModuloIva>::kPosiciones; ++p) {
        if (m.DatosModulo[p].Codigo != 0)
            continue;
        const LineaAct l = lineaAct(r, par);
        *l.ac[2 * (p - 1)] = m.TotComisBase;
        *l.ac[2 * (p - 1) + 1] = m.TotComis;
        return;
    }
}

void DatosModulosActividad(qint32 actividad, long emp, Cls390 &r)
{
    ClsModulos m;
    m.Emp = qint32(emp);
    m.CodAct = actividad;
    m.Formulario = false;
    m.Mod310 = false;
    m.DatosActividad();
    m.CargarDatosIva();
    DiasActividadTemporada(m);
    const bool par = NumLineaAct % 2 == 0;
    const LineaAct l = lineaAct(r, par);
    *l.epigrafe = m.Epigrafe;
    for (int i = 1; i <= 7; ++i) {
        const ModuloIva &mi = m.DatosModulo[i];
        *l.ac[2 * (i - 1)] = mi.UnidadesFin;
        *l.ac[2 * (i - 1) + 1] = mi.UnidadesFin * mi.ImporteFin;
    }
    AsignaComisiones(m, r, par);
    *l.ac[14] = m.TotComis + m.TotActIvaF;
    *l.ac[15] = m.DifJust + m.CuoIvaSop;
    *l.ac[16] = m.BonTmpFin == 0 ? 1 : m.BonTmpFin;
    *l.ac[17] = m.Temporada ? m.TotIvaDifTemp : m.TotIvaDif;
    *l.ac[18] = m.TrimIvaFin;
    *l.ac[19] = m.Temporada ? m.TopeIvaTemp : m.TopeIva;
    *l.ac[21] = m.Tot2;
    // The 2020 edition carries the year's general reduction on the activity too.
    *l.lo12 = m.edicion().es2020() ? m.RedGenIvaF + m.RedLor12IVAF : m.RedLor12IVAF;
    // A blank heading is not saved, yet uses up its number.
    r.GrabarAct(NumLineaAct, false);
    ++NumLineaAct;
}

void SumaFilasAgricolas(Recordset &rs, qint32 actividad, Cls390 &r, int &numLinea)
{
    struct LineaAgr {
        QString *codigo;
        double *volumen, *indice, *devengada, *soportada, *derivada;
    };
    const LineaAgr lineas[5] = {
        {&r.TC01, &r.Cc01, &r.Cc02, &r.Cc03, &r.Cc04, &r.Cc05}, {&r.TC02, &r.Cc06, &r.Cc07, &r.Cc08, &r.Cc09, &r.Cc10},
        {&r.TC03, &r.Cc11, &r.Cc12, &r.Cc13, &r.Cc14, &r.Cc15}, {&r.TC04, &r.Cc16, &r.Cc17, &r.Cc18, &r.Cc19, &r.Cc20},
        {&r.TC05, &r.Cc21, &r.Cc22, &r.Cc23, &r.Cc24, &r.Cc25},
    };
    auto cero = [&rs](const char *campo) { return QvaRCom::NuloACero(rs.campo(QLatin1String(campo))).aNumero(); };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = (QStringLiteral("00") + QString::number(qint64(cero("tipoiva")))).right(2);
        int k = -1;
        for (int i = 0; i < 5 && k < 0; ++i)
            if (*lineas[i].codigo == codigo)
                k = i;
        // Only a row of a new VAT type takes a line.
        if (k < 0) {
            if (numLinea > 5) {
                aviso(QStringLiteral("-No caben más tipos en las actividades agrícolas: el tipo ") + codigo
                      + QStringLiteral(" de la actividad ") + QString::number(actividad)
                      + QStringLiteral(" no se ha incluido en el modelo."));
                continue;
            }
            k = numLinea - 1;
            ++numLinea;
        }
        const LineaAgr &l = lineas[k];
        *l.codigo = codigo;
        *l.volumen += cero("Base4");
        *l.devengada += cero("Cuota4");
        *l.soportada += cero("dificil1") + cero("importeivaSop");
        // The line's index over all its rows.
        *l.indice = QvaRCom::Redondea(*l.devengada / (*l.volumen == 0 ? 1 : *l.volumen), 5);
        *l.derivada = *l.devengada - *l.soportada;
    }
}

void DatosActividadAgricola(qint32 actividad, long emp, Cls390 &r)
{
    const ConexionesModulos cm = ConexionesModulos::programa();
    if (!cm.hayDiario(emp))
        return;
    ConsulIvaAgr::Conexiones c = ConsulIvaAgr::Conexiones::programa();
    c.empresa = cm.diario(emp);
    const int ano = Edition::actual().ano();
    const QString tabla = ConsulIvaAgr::TablaTrabajo();
    QDate hasta(ano, 12, 31);
    ConsulIvaAgr::ConsultaIvaAgricola(int(actividad), tabla, QDate(ano, 1, 1), hasta, false, c);
    Recordset rs;
    ConsulIvaAgr::AbreTabla(rs, tabla, c.empresa);
    SumaFilasAgricolas(rs, actividad, r, NumLineaAgr);
    ModSQL::CierraRs(rs);
}

void ActualizaTablaMod390()
{
    const QString &conn = Mmain::Valores().ConnModelos;
    // All of them at once first: a table brought up to date needs one probe, not one a column.
    QStringList todas;
    for (const ColumnaNueva &c : kColumnasNuevas)
        todas << QLatin1String(c.columna);
    if (ModSQL::ExisteColumna(QStringLiteral("mod390"), todas.join(QLatin1Char(',')), conn))
        return;
    for (const ColumnaNueva &c : kColumnasNuevas) {
        const QString col = QLatin1String(c.columna);
        if (ModSQL::ExisteColumna(QStringLiteral("mod390"), col, conn))
            continue;
        try {
            ModSQL::EjecutaSql(QStringLiteral("ALTER TABLE mod390 ADD ") + col + QLatin1Char(' ') + QLatin1String(c.tipo),
                               conn, false);
        } catch (const std::exception &) {
            aviso(QStringLiteral("-No se ha podido añadir la columna ") + col + QStringLiteral(" a la tabla Mod390."));
        }
    }
}

namespace {

// The company's 390 of the year: none stored, stored, or stored and locked; whether
// it has activity lines of the year; and its count of generations (none: not read).
enum class Guardado { Ninguno, Libre, Bloqueado };
struct Situacion {
    Guardado guardado = Guardado::Ninguno;
    bool lineas = true;
    std::optional<int> veces;
};

Situacion situacion(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QString sql = QStringLiteral("SELECT (SELECT MAX(CASE WHEN Bloqueo = 'S' THEN 1 ELSE 0 END) FROM mod390 "
                                       "WHERE emp = ? AND apli = ? AND ano = ?) AS bloqueado, "
                                       "(SELECT 1 FROM act390 WHERE ano = ? AND emp = ? AND apli = ? LIMIT 1) AS lineas");
    const ModSQL::Parametros p{qint64(emp), v.Apli, ano, ano, qint64(emp), v.Apli};
    Recordset rs;
    Situacion s;
    // The count of generations in the same statement; without it when that fails.
    const ModSQL::Sentencia generaciones = ComunMod::ConsultaGeneraciones(QStringLiteral("390"), emp);
    try {
        ModSQL::AbreRs(rs, sql + QStringLiteral(", (") + generaciones.sql + QStringLiteral(") AS veces"),
                       p + generaciones.parametros, v.ConnModelos, false);
        if (!rs.Eof())
            s.veces = int(QvaRCom::NuloACero(rs.campo(2)).aNumero());
    } catch (const ErrorSql &) {
        try {
            ModSQL::AbreRs(rs, sql, p, v.ConnModelos, false);
        } catch (const ErrorSql &) {
            // A table that cannot be read: asked as ever, the failure left to the company's
            // own statements, which report it.
            s.guardado = ComunI::EstaBloqueado(emp, QStringLiteral("390"), 0, QString()) ? Guardado::Bloqueado : Guardado::Libre;
            return s;
        }
    }
    if (!rs.Eof()) {
        const Valor b = rs.campo(0);
        if (!b.esNulo())
            s.guardado = b.aNumero() != 0 ? Guardado::Bloqueado : Guardado::Libre;
        s.lineas = !rs.campo(1).esNulo();
    }
    ModSQL::CierraRs(rs);
    return s;
}

// What the run knows before its first company of those in its range with no 390 stored:
// their activity lines and counts of generations, read in one statement. One that another
// workstation generates or saves meanwhile is refused in its own transaction (by the
// count, which that generation raised, or by the return's key), as when each company was
// read just before its turn; a company with a stored return is read then, since its lock
// decides its question.
class Situaciones {
public:
    // None when the tables cannot be read so: each company is then read on its own.
    static std::optional<Situaciones> lee(const PeticionGeneracion &peticion)
    {
        Situaciones r;
        if (!r.rango_.lee(QStringLiteral("390"), peticion, {QStringLiteral("act390")}))
            return std::nullopt;
        return r;
    }

    // The company's situation when it has no 390 stored; none when it has one.
    std::optional<Situacion> sinGuardar(long emp) const
    {
        if (rango_.guardada(emp))
            return std::nullopt;
        Situacion s;
        s.lineas = rango_.conFilas(0, emp);
        s.veces = rango_.veces(emp);
        return s;
    }

private:
    ComunMod::GuardadasDelRango rango_;
};

}

bool GeneraModelo390(const PeticionGeneracion &peticion)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset empresas;
    ModSQL::AbreRs(empresas, peticion.consultaEmpresas, peticion.parametrosEmpresas, v.ConnOrigen);
    if (empresas.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existen empresas que hagan el modelo 390 en el rango seleccionado"),
                        ComunI::vbInformation);
        ModSQL::CierraRs(empresas);
        return true;
    }
    Mmain::Progreso(true, QString());
    const QString fichero = FicheroAvisos();
    QFile::remove(fichero);
    const QDateTime ahora = QDateTime::currentDateTime();
    AnadeAviso(QStringLiteral("RELACIÓN DE AVISOS EN EL MODELO 390     Fecha : ")
               + ahora.date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("   ")
               + ahora.time().toString(QStringLiteral("HH:mm:ss")));
    AnadeAviso(QStringLiteral("MODELOS GENERADOS desde ")
               + (v.Apli == QLatin1String("C") ? QStringLiteral("CONTABILIDAD") : QStringLiteral("ESTIMACIÓN")));
    AnadeAviso(QStringLiteral(" "));
    AnadeAviso(QStringLiteral(" "));
    // Once per run, outside the companies' transactions: the table's newer columns, and
    // whether there is a 347 table to read the obligation from.
    ActualizaTablaMod390();
    const bool hay347 = ModSQL::ExisteTabla(QStringLiteral("mod347"), QStringLiteral("emp"), v.ConnModelos);
    const std::optional<Situaciones> situaciones = Situaciones::lee(peticion);

    InformeAvisos informe(fichero);
    int respuesta = ComunMod::Regeneracion::SinRespuesta;
    bool resultado = true;
    // Not ComunMod::EjecutaGeneracion: the lock and the question come from the
    // company's stored 390 (asked only when there is one), and what the run says goes
    // to the 390 warnings file shown in the error window, not to the incident file.
    // A server lost before a company's transaction was said once, and the user did not try
    // again: the run stops, naming the companies left.
    const auto restantes = [&](const ErrorSql &e) {
        ComunMod::NombraEmpresasRestantes(empresas, e, [](long n, const QString &texto) {
            aviso(QStringLiteral("Empresa: ") + QString::number(n));
            aviso(QStringLiteral("-") + texto);
        });
    };
    for (; !empresas.Eof(); empresas.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(empresas.campo(QStringLiteral("emp_cod"))).aNumero());
        std::optional<Situacion> sit;
        std::optional<PeticionBorrado> pendiente;
        int r = ComunMod::Regeneracion::Generar;
        try {
            const std::optional<Situacion> leida = situaciones ? situaciones->sinGuardar(emp) : std::nullopt;
            sit = leida ? *leida : situacion(emp);
            const Guardado g = sit->guardado;
            if (g == Guardado::Bloqueado) {
                aviso(QStringLiteral("Empresa: ") + QString::number(emp));
                aviso(QStringLiteral("-La empresa esta bloqueada no se ha generado el modelo"));
                continue;
            }
            // The count read with the situation is the company's first read of it: the
            // question's, or the transaction's when nothing is stored.
            if (sit->veces)
                ComunMod::AnotaGeneraciones(QStringLiteral("390"), emp, 0,
                                            g == Guardado::Libre ? QStringLiteral("T") : QString(), *sit->veces);
            // A stored return is regenerated only as the user answers.
            if (g == Guardado::Libre)
                r = ComunMod::ConfirmaRegenerar(QStringLiteral("390"), emp, 0, respuesta, QString(), QStringLiteral("T"),
                                                pendiente);
        } catch (const ErrorSql &e) {
            if (!ComunMod::PerdidaSinReintento(e))
                throw;
            restantes(e);
            break;
        }
        if (r == ComunMod::Regeneracion::Terminar)
            break;
        if (r == ComunMod::Regeneracion::Cancelada) {
            resultado = false;
            break;
        }
        if (r != ComunMod::Regeneracion::Generar)
            continue;
        Mmain::Progreso(true, QStringLiteral("Generando 390 Empresa: ") + QString::number(emp), true);
        // The company's deletion and new return in one transaction. A company that fails
        // is left as it was and said in the report (the error window has shown the
        // statement); the run goes on with the next one.
        AvisosDeEmpresa avisos;
        try {
            ComunMod::GeneraEmpresaEnTransaccion(QStringLiteral("390"), emp, pendiente, {v.ConnModelos},
                                                 [&] {
                                                     // Tried again: the lines of the try undone go with it.
                                                     if (ComunMod::EsReintento())
                                                         avisos.lineas.clear();
                                                     GeneraModelo390Empresa(empresas, emp, hay347, !sit->lineas);
                                                 },
                                                 [&](const ErrorSql &e) {
                                                     // A company refused before its first line (its claim) is named too.
                                                     const QString cabecera = QStringLiteral("Empresa: ") + QString::number(emp);
                                                     if (!avisos.lineas.contains(cabecera))
                                                         aviso(cabecera);
                                                     aviso(QStringLiteral("-No se ha podido generar el modelo 390 de la empresa: ")
                                                           + (ComunMod::FalloConTextoPropio(e) ? ComunMod::TextoFalloEmpresa(e)
                                                                                          : e.descripcion()));
                                                 });
        } catch (const ErrorSql &e) {
            avisos.escribe(informe);
            restantes(e);   // only a loss at its read before the transaction passes
            break;
        }
        avisos.escribe(informe);
    }
    Mmain::Progreso(false, QString());
    informe.cierra();

    const QString titulo = QStringLiteral("RELACIÓN DE AVISOS EN LA GENERACIÓN DEL MODELO 390");
    AccionesPrincipal::Ejecuta(
        QStringLiteral("Frmerror"),
        {{QStringLiteral("Fic"), fichero},
         {QStringLiteral("IrAEAT"), QStringLiteral("390")},
         {QStringLiteral("lbllis"), QStringLiteral("MODELO 390")},
         {QStringLiteral("Caption"), titulo},
         {QStringLiteral("Lblmensa"), titulo},
         {QStringLiteral("LblAclara"),
          QStringLiteral("ACLARACIONES (Puntos anteriores).\r\n(1) Se marcará esta casilla en el caso de que alguno de "
                         "los períodos del 303 esté como devolución mensual.\r\n")},
         {QStringLiteral("BotonesApagados"), QVariantList{2}},
         {QStringLiteral("Ocultos"), QStringList{QStringLiteral("Imgcer"), QStringLiteral("Lblfis")}}});
    // The last run's warnings stay in the family folder ("Editar Ficheros" opens them) until the next run.
    ModSQL::CierraRs(empresas);
    return resultado;
}

namespace {

// The company's registration and deregistration dates in the source program; none
// when Null or of the zero year. From the company's row of the run when it brings
// them, else read.
std::pair<QDate, QDate> fechasEmpresa(long emp, const Recordset *fila = nullptr)
{
    const auto fecha = [](const Recordset &rs, const char *columna) {
        if (rs.Eof())
            return QDate();
        const QDate d = QvaRCom::NuloAFecha(rs.campo(QLatin1String(columna)));
        return d.isValid() && d.year() > 1900 ? d : QDate();
    };
    if (fila && fila->tieneCampo(QStringLiteral("emp_alta")) && fila->tieneCampo(QStringLiteral("emp_baja")))
        return {fecha(*fila, "emp_alta"), fecha(*fila, "emp_baja")};
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT emp_alta, emp_baja FROM empconta WHERE emp_cod = ? AND apli = ?"),
                   {qint64(emp), v.Apli}, v.ConnOrigen);
    const std::pair<QDate, QDate> r{fecha(rs, "emp_alta"), fecha(rs, "emp_baja")};
    ModSQL::CierraRs(rs);
    return r;
}

// The sum checked, as the edition's design has it: 2021 takes box 662 off too.
QString comprobacion(const Edition &edicion)
{
    return QStringLiteral("Comprobación de suma de los resultados de las declaraciones: [casilla 86 = casillas (")
         + (edicion.es2020() ? QStringLiteral("95-96-97-98") : QStringLiteral("95-96-97-98-662")) + QStringLiteral(")] ");
}

// A stored 303 of the period and kind marks its months of the year as covered; the
// kind of the last one read is the company's.
void cubre(QList<bool> &meses, bool &trimestral, int per, const QString &mensu)
{
    if (mensu == QLatin1String("M") && per >= 1 && per <= 12) {
        meses[per - 1] = true;
        trimestral = false;
    } else if (mensu == QLatin1String("T") && per >= 1 && per <= 4) {
        for (int mes = 3 * per - 2; mes <= 3 * per; ++mes)
            meses[mes - 1] = true;
        trimestral = true;
    }
}

// The periods of the year, inside the company's registration, that no stored 303
// covers: a quarter with none of its months covered by its kind's name (2T), the
// months missing from a quarter partly covered, and a monthly filer's months.
QStringList periodosQueFaltan(const QList<bool> &cubiertos, bool trimestral, const QDate &alta, const QDate &baja, int ano)
{
    QStringList faltan;
    const auto fuera = [&](int mes) {
        const QDate inicio(ano, mes, 1);
        return (alta.isValid() && inicio.addMonths(1) <= alta) || (baja.isValid() && inicio > baja);
    };
    for (int t = 1; t <= 4; ++t) {
        int sin = 0, dentro = 0;
        for (int mes = 3 * t - 2; mes <= 3 * t; ++mes) {
            if (fuera(mes))
                continue;
            ++dentro;
            if (!cubiertos.at(mes - 1))
                ++sin;
        }
        if (sin == 0)
            continue;
        if (trimestral && sin == dentro) {
            faltan << QvaRCom::TextoPeriodo(t, QStringLiteral("T"));
            continue;
        }
        for (int mes = 3 * t - 2; mes <= 3 * t; ++mes)
            if (!fuera(mes) && !cubiertos.at(mes - 1))
                faltan << QvaRCom::TextoPeriodo(mes, QStringLiteral("M"));
    }
    return faltan;
}

}

QStringList PeriodosSin303(long emp)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT per, mensu FROM mod303 WHERE ano = ? AND emp = ? AND apli = ? "
                                  "ORDER BY CASE WHEN mensu = 'T' THEN per * 3 ELSE per END"),
                   {ano, qint64(emp), v.Apli}, v.ConnModelos);
    QList<bool> meses(12, false);
    bool trimestral = true, hay = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        cubre(meses, trimestral, int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero()), texto(rs, "mensu"));
        hay = true;
    }
    ModSQL::CierraRs(rs);
    if (!hay)
        return {};
    const auto [alta, baja] = fechasEmpresa(emp);
    return periodosQueFaltan(meses, trimestral, alta, baja, ano);
}

QStringList AvisosEjercicioIncompleto(const QStringList &faltan)
{
    if (faltan.isEmpty())
        return {};
    return {(faltan.size() == 1 ? QStringLiteral("Falta el modelo 303 del periodo ")
                                : QStringLiteral("Faltan los modelos 303 de los periodos "))
                + faltan.join(QStringLiteral(", "))
                + QStringLiteral(": el 390 suma solo los periodos grabados. Genere los 303 que faltan y vuelva a generar el 390."),
            comprobacion(Edition::actual()) + QStringLiteral("NO VÁLIDA: el ejercicio está incompleto.")};
}

void GeneraModelo390Empresa(const Recordset &rs, long emp, bool hay347, bool sinLineas)
{
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const QString regimen = texto(rs, "emp_regime");
    aviso(QStringLiteral("Empresa: ") + QString::number(emp));
    NumLineaAgr = 1;
    bool hay303 = false;
    QString marcaDevMen, tipoResultado, devMenUltimo;
    // Lines left by an earlier return whose row is gone would count in box 74.
    if (!sinLineas)
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM act390 WHERE ano = ? AND emp = ? AND apli = ?"),
                           {ano, qint64(emp), v.Apli}, v.ConnModelos, true);

    // The year's 303 returns in one read, with the 347's answers when there is its table.
    const Lectura303 &l303 = lectura303(Edition::actual(), regimen);
    Recordset lista;
    ModSQL::Parametros p303{ano + 1, qint64(emp), v.Apli, ano + 1, qint64(emp), v.Apli};
    if (hay347)
        p303 << qint64(emp) << v.Apli << ano << qint64(emp) << v.Apli << ano;
    p303 << ano << qint64(emp) << v.Apli;
    ModSQL::AbreRs(lista, hay347 ? l303.sqlCon347 : l303.sql, p303, v.ConnModelos);
    const int primera = hay347 ? l303.primeraCon347 : l303.primera;
    std::optional<bool> declarados347, generado347;
    // Box 110 of the next year's first 303, when one is stored.
    std::optional<double> siguiente110;
    if (!lista.Eof() && !lista.campo(QStringLiteral("hay_siguiente")).esNulo())
        siguiente110 = QvaRCom::NuloACero(lista.campo(QStringLiteral("siguiente110"))).aNumero();
    if (hay347 && !lista.Eof()) {
        declarados347 = !lista.campo(QStringLiteral("declarados")).esNulo();
        generado347 = !lista.campo(QStringLiteral("generado")).esNulo();
    }

    Cls390 r;
    r.Anadir = true;
    // Only the branches of the estimation program write activity lines.
    r.SinLineasAct = v.Apli != QLatin1String("O");
    r.Emp = int(emp);
    r.Cif = texto(rs, "Emp_Cif");
    r.Ndir = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("Ndir"))).aNumero());
    r.T01.clear();
    r.T30 = QStringLiteral("N");
    r.b390_RegCriterioCaja = QStringLiteral("N");
    r.b390_DestRegCriterioCaja = QStringLiteral("N");
    double ultimoIngreso = 0;
    Cls303 p;
    // The registration dates, read once (none of the accounting program's row asked
    // when the row brings them): those inside the year for the stored returns of
    // periods wholly before the registration or after the deregistration, all of them
    // for the periods missing.
    std::optional<std::pair<QDate, QDate>> altaBaja;
    const auto fechasDeLaEmpresa = [&] {
        if (!altaBaja)
            altaBaja = fechasEmpresa(emp, &rs);
        return *altaBaja;
    };
    AltaBaja::Fechas fechas;
    if (v.Apli == QLatin1String("C")) {
        const auto [alta, baja] = fechasDeLaEmpresa();
        fechas.alta = alta.year() == ano ? alta : QDate();
        fechas.baja = baja.year() == ano ? baja : QDate();
    }
    QStringList fueraDeFechas;
    // The months of the year the stored 303s cover, and whether the last one is quarterly.
    QList<bool> mesesCubiertos(12, false);
    bool trimestral = true;
    // The quotas pending from the year before (the first period's box 110) and what the
    // year's returns applied of the pending ones (their boxes 78).
    double pendienteAnterior = 0, aplicadas = 0;
    for (; !lista.Eof(); lista.MoveNext()) {
        const int per = int(QvaRCom::NuloACero(lista.campo(QStringLiteral("clave_per"))).aNumero());
        const QString mensu = texto(lista, "clave_mensu");
        cubre(mesesCubiertos, trimestral, per, mensu);
        const QString devmen = texto(lista, "clave_devmen");
        if (fechas.hay()) {
            const bool mensual = mensu == QLatin1String("M");
            if ((fechas.baja.isValid() && QvaRCom::FechaPeriodo(per, ano, true, QStringLiteral("303"), mensual) > fechas.baja)
                || (fechas.alta.isValid() && QvaRCom::FechaPeriodo(per, ano, false, QStringLiteral("303"), mensual) < fechas.alta))
                fueraDeFechas << QvaRCom::TextoPeriodo(per, mensu);
        }
        p.Emp = int(emp);
        p.Per = per;
        leePeriodo(r, p, l303, primera, lista);
        hay303 = true;
        r.C41 = 0;
        r.C42 = 0;
        if (per == 1) {
            r.C85 = p.C41;
            pendienteAnterior = p.C41;
        }
        aplicadas += p.CN78;
        if ((mensu == QLatin1String("T") && per == 4) || (mensu == QLatin1String("M") && per == 12))
            r.C522 = p.C36;
        if (devmen == QLatin1String("S"))
            marcaDevMen = QStringLiteral("X");
        if (mensu == QLatin1String("M") || per == 4)
            ultimoIngreso = p.Ingre;
        if (p.Ingre > 0 && p.C47 < 0 && p.C46 > 0)
            r.C95 += p.C46;
        else if (p.Ingre > 0 && p.C47 >= 0)
            r.C95 += p.Ingre + p.C47;
        r.C103 += p.C42 + p.C42H + p.C42M;
        r.C104 += p.C43;
        if (r.edicion().es2020()) {
            r.C110 += p.C44 + p.C42S;
        } else {
            // Box 61 of the first half holds both kinds of operation; the return keeps the
            // reverse-charge part apart (box 122), which goes to 125, as 122 of the second
            // half does. The one-stop shop's boxes 123 and 124 go to 126 and 127.
            r.C110 += p.C42S + (Gen303::SegundaMitad2021(p.MensuClave(), p.Per) ? p.C44 + p.C120 : p.C44 - p.C122);
            r.C125 += p.C122;
            r.C126 += p.C123;
            r.C127 += p.C124;
        }
        if (devmen == QLatin1String("S") && p.ComDev == QLatin1String("D") && mensu == QLatin1String("M") && p.Ingre < 0
            && per < 12)
            r.C96 += std::abs(p.Ingre);
        devMenUltimo = devmen;
        r.C658 += p.C76;
        r.C659 += p.C77;
    }
    ModSQL::CierraRs(lista);
    if (!fueraDeFechas.isEmpty())
        aviso((fechas.baja.isValid() ? QStringLiteral("-Empresa dada de baja el ") + fechas.baja.toString(QStringLiteral("dd/MM/yyyy"))
                                     : QStringLiteral("-Empresa dada de alta el ") + fechas.alta.toString(QStringLiteral("dd/MM/yyyy")))
              + QStringLiteral(": el resumen anual incluye el modelo 303 de ") + fueraDeFechas.join(QStringLiteral(", "))
              + QStringLiteral(", de un período en que no estaba de alta; revíselo."));

    if (r.C654 != 0 || r.C655 != 0) {
        r.b390_RegCriterioCaja = QStringLiteral("S");
        aviso(QStringLiteral("-Se ha marcado en la página 1 del modelo la casilla 'SI' de la pregunta ¿Ha optado por el "
                             "régimen especial del criterio de caja (art. 163.undecies liva)?"));
    }
    if (r.C656 != 0 || r.C657 != 0) {
        r.b390_DestRegCriterioCaja = QStringLiteral("S");
        aviso(QStringLiteral("-Se ha marcado la casilla 'SI' en la pregunta: ¿Ha sido destinatario de operaciones a las "
                             "que se aplique el régimen especial de criterio de caja?"));
    }
    r.T27.clear();
    r.C97 = 0;
    r.C98 = 0;
    r.T01 = marcaDevMen;
    if (hay303) {
        if (p.C46 < 0 && p.C47 < 0 && p.Ingre > 0) {
            if (p.ComDev != QLatin1String("D"))
                r.C97 += std::abs(p.C46);
            else if (r.T01 == QLatin1String("X"))
                r.C96 += std::abs(p.C46);
            else
                r.C98 += std::abs(p.C46);
        }
        if (ultimoIngreso < 0) {
            const double a = std::abs(ultimoIngreso);
            const bool devolver = p.ComDev == QLatin1String("D");
            if (p.Mensu != QLatin1String("M") && p.Per == 4) {
                if (devolver) {
                    r.C98 += a;
                    tipoResultado = QStringLiteral("D");
                } else {
                    r.C97 += a;
                    tipoResultado = QStringLiteral("C");
                }
            } else if (devolver && p.Mensu == QLatin1String("M") && devMenUltimo == QLatin1String("S")) {
                if (p.Per == 12)
                    r.C96 += a;
                ultimoIngreso = 0;
            } else if (devolver) {
                r.C98 = a;
                tipoResultado = QStringLiteral("D");
            } else {
                r.C97 = a;
                tipoResultado = QStringLiteral("C");
            }
        }
    }

    // The 2021 design applies the pending quotas only up to each positive result: the
    // year's boxes 78 take the year before's quotas first, so box 85 is what they took of
    // them; what the last period leaves pending beyond the rest of them the year itself
    // generated (box 662). The 2020 design applies box 110 whole.
    if (hay303 && !r.edicion().es2020()) {
        const double anterior = std::max(0.0, pendienteAnterior);
        r.C85 = QvaRCom::Redondea(std::clamp(aplicadas, 0.0, anterior), 2);
        r.C555 = QvaRCom::Redondea(std::max(0.0, p.CN87 - (anterior - r.C85)), 2);
    }

    // The 347 obligation: a declared party other than the company's own marker row.
    if (hay347) {
        // Asked apart only when no 303 row brought the answers.
        if (!declarados347) {
            Recordset rs347;
            ModSQL::AbreRs(rs347, QStringLiteral("SELECT ") + kPreguntas347,
                           {qint64(emp), v.Apli, ano, qint64(emp), v.Apli, ano}, v.ConnModelos);
            declarados347 = !rs347.Eof() && !rs347.campo(QStringLiteral("declarados")).esNulo();
            generado347 = !rs347.Eof() && !rs347.campo(QStringLiteral("generado")).esNulo();
            ModSQL::CierraRs(rs347);
        }
        const bool declarados = *declarados347;
        const bool generado = *generado347;
        if (declarados)
            r.T27 = QStringLiteral("X");
        if (!generado)
            aviso(QStringLiteral("-La empresa no tiene generado el 347 revise la casilla operaciones con terceras personas"));
    }

    // The activities of page 1: the principal one first.
    const QString sinPrincipal = QStringLiteral("-No tiene marcada actividad principal. Revísela ya que por defecto se "
                                                "utiliza la actividad con código inferior.");
    Actividad slots[6];
    if (v.Apli != QLatin1String("O")) {
        int n = 0, principales = 0;
        bool principal = false;
        for (int i = 1; i <= 6 && n < 6; ++i) {
            const QByteArray k = QByteArray::number(i);
            auto campo = [&](const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c) + QLatin1String(k))); };
            const QString iae = campo("emp_iae").trimmed();
            if (campo("ActActiv").trimmed() != QLatin1String("S")
                || (campo("emp_act").trimmed().isEmpty() && (iae.isEmpty() || iae == QLatin1String("0"))))
                continue;
            const Actividad a{campo("emp_act"), campo("emp_cact"), campo("emp_iae")};
            if (campo("ActPrinc").trimmed() == QLatin1String("S")) {
                slots[n] = slots[0];
                slots[0] = a;
                principal = true;
                ++principales;
            } else {
                slots[n] = a;
            }
            ++n;
        }
        if (!principal)
            aviso(sinPrincipal);
        else if (principales > 1)
            aviso(QStringLiteral("-Tiene marcadas %1 actividades principales. Revíselas ya que se declara como principal "
                                 "la última marcada: ").arg(principales)
                  + slots[0].nombre.trimmed() + QLatin1Char(' ') + slots[0].epigrafe.trimmed() + QLatin1Char('.'));
    } else {
        NumLineaAct = 1;
        Recordset ramas;
        ModSQL::AbreRs(ramas,
                       QStringLiteral("SELECT ram_cod, ram_nom, ram_baj, ram_rgd, ram_tip, ram_iae, ram_390, ram_prin FROM ramas "
                                      "WHERE ram_emp = ? AND ejer = ? "
                                      "AND (ram_baj IS NULL OR ram_baj <= ? OR ram_baj > ?) "
                                      "AND (ram_ini IS NULL OR ram_ini <= ? OR ram_ini <= ?) "
                                      "ORDER BY COALESCE(ram_prin, '') DESC, ram_cod"),
                       {qint64(emp), ano, QDate(1900, 12, 31), QDate(ano, 1, 1), QDate(1900, 12, 31), QDate(ano, 12, 31)},
                       v.ConnOrigen);
        if (!ramas.Eof() && texto(ramas, "ram_prin") != QLatin1String("S"))
            aviso(sinPrincipal);
        for (int k = 0; k < 6 && !ramas.Eof(); ++k, ramas.MoveNext()) {
            const QString tipo = texto(ramas, "ram_tip");
            const QString rgd = texto(ramas, "ram_rgd");
            const qint32 codigo = qint32(QvaRCom::NuloACero(ramas.campo(QStringLiteral("ram_cod"))).aNumero());
            if (rgd == QLatin1String("3") && texto(ramas, "ram_390") == QLatin1String("S")) {
                if (tipo == QLatin1String("3"))
                    DatosModulosActividad(codigo, emp, r);
                else if (tipo == QLatin1String("2"))
                    DatosActividadAgricola(codigo, emp, r);
            }
            slots[k].nombre = texto(ramas, "ram_nom");
            slots[k].epigrafe = texto(ramas, "ram_iae");
            if (tipo == QLatin1String("1")) {
                slots[k].clave = QStringLiteral("2");
            } else if (tipo == QLatin1String("2")) {
                slots[k].clave = QStringLiteral("4");
                slots[k].epigrafe.clear();
            } else if (tipo == QLatin1String("4")) {
                slots[k].clave = QStringLiteral("3");
            } else {
                slots[k].clave = QStringLiteral("1");
            }
        }
        ModSQL::CierraRs(ramas);
        if (ultimoIngreso < 0) {
            if (tipoResultado == QLatin1String("D")) {
                r.C98 = std::abs(ultimoIngreso);
                r.C97 = 0;
            } else {
                r.C97 = std::abs(ultimoIngreso);
                r.C98 = 0;
            }
        }
    }
    QString *textos[6][3] = {{&r.T09, &r.T10, &r.T11}, {&r.T12, &r.T13, &r.T14}, {&r.T15, &r.T16, &r.T17},
                             {&r.T18, &r.T19, &r.T20}, {&r.T21, &r.T22, &r.T23}, {&r.T24, &r.T25, &r.T26}};
    for (int k = 0; k < 6; ++k) {
        if (slots[k].clave.isEmpty())
            continue;
        *textos[k][0] = slots[k].nombre;
        *textos[k][1] = slots[k].clave;
        *textos[k][2] = ComunI::FormatoEpigrafe(slots[k].epigrafe);
    }

    r.CalculaModelo();
    r.GrabarMod(false);

    if (r.T01 == QLatin1String("X"))
        aviso(QStringLiteral("- (1) Empresa incluida en el registro de devolución mensual"));
    if (r.C97 != 0)
        aviso(QStringLiteral("-Modelo generado a compensar"));
    if (r.C98 != 0)
        aviso(QStringLiteral("-Modelo generado a devolver"));
    if (texto(rs, "emp_regpro") == QLatin1String("S"))
        aviso(QStringLiteral("-Empresa en prorrata deberá cumplimentar manualmente la página 7 y en su caso la 8"));
    const QString suma = QLatin1Char('-') + comprobacion(r.edicion());
    QStringList faltan;
    if (hay303) {
        const auto [alta, baja] = fechasDeLaEmpresa();
        faltan = periodosQueFaltan(mesesCubiertos, trimestral, alta, baja, ano);
    }
    if (!faltan.isEmpty()) {
        // The sums agree with the periods stored, not with the year.
        for (const QString &a : AvisosEjercicioIncompleto(faltan))
            aviso(QLatin1Char('-') + a);
    } else if (!hay303) {
        // Nothing to add up: a return of zeros is not a checked one.
        aviso(QStringLiteral("-No hay ningún modelo 303 del ejercicio grabado para la empresa: el 390 se ha generado sin "
                             "importes. Genere los 303 del ejercicio y vuelva a generar el 390."));
        aviso(suma + QStringLiteral("NO REALIZADA."));
    } else if (QvaRCom::Redondea(r.C86, 2) == QvaRCom::Redondea(r.C95 - r.C96 - r.C97 - r.C98 - r.C555, 2))
        aviso(suma + QStringLiteral("CORRECTA."));
    else
        aviso(suma + QStringLiteral("ERRONEA, revise los modelos (") + (hay303 ? QStringLiteral("303") : QString())
              + QStringLiteral(") de la empresa."));
    // A 303 of the next year already took what this year leaves to compensate: said when
    // this 390 leaves another figure.
    if (siguiente110) {
        const bool con662 = !r.edicion().es2020();
        const double pendiente = QvaRCom::Redondea(r.C97 + (con662 ? r.C555 : 0.0), 2);
        if (QvaRCom::Redondea(*siguiente110, 2) != pendiente) {
            const auto es = [](double x) { return QString::number(x, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
            aviso(QStringLiteral("-El modelo 303 del primer periodo de ") + QString::number(ano + 1) + QStringLiteral(" ya grabado tomó ")
                  + es(*siguiente110) + QStringLiteral(" a compensar del ejercicio anterior (casilla 110) y este 390 deja ")
                  + es(pendiente)
                  + (con662 ? QStringLiteral(" (casillas 97 y 662)") : QStringLiteral(" (casilla 97)"))
                  + QStringLiteral(": revise ese 303 y, si corresponde, vuelva a generarlo."));
        }
    }
    if (r.C29 != 0 || r.C31 != 0)
        aviso(QStringLiteral("-Modelo con modificaciones de bases y cuotas en casillas 29 y/o 31 revise el volumen de "
                             "operaciones en la casilla 99 de la página 6."));
    if (r.C31 != 0 || r.C32 != 0)
        aviso(QStringLiteral("-Modelo con modificaciones por concurso de acreedores, revise los datos de las casillas 31 "
                             "y/o 32 (pag. 2)."));
}

}
