/*
 * Turns the boxes of a VAT return into totals and a result, and moves them between the record's
 * fields, the mod303 and act303 tables and the editor window. Field tables drive loading, saving
 * and screen copying, while CalculaModelo derives the boxes in a fixed order, each step using
 * totals left by earlier ones. Activity lines are computed and stored one at a time, and their
 * sums reach the return through C48 and the Tot fields. Those sums must therefore be refreshed
 * before CalculaModelo runs, because it reads the fields and does not query the lines. Clave
 * supplies the row condition shared by both tables.
 */
#include "models/m303/cls303.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/clshistmod.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/genera303.h"

#include <algorithm>

namespace {

using C = Cls303;

const QString kTabla = QStringLiteral("mod303");
const QString kLineas = QStringLiteral("act303");
// Value of the tipact column that separates the two kinds of line kept in act303. Line queries
// filter on it, so both kinds can use the same line numbers.
const QString kAgricola = QStringLiteral("A");
const QString kSimplificada = QStringLiteral("B");
// The year-end page of the editor's tab strip.
constexpr int kFichaFinAno = 3;

double redondea(double v) { return QvaRCom::Redondea(v, 2); }

// A quota and the base and rate it is computed from while it is 0.
struct Cuota {
    // Pointers to members let one loop in CalculaModelo fill every pair, whichever record it works
    // on.
    double C::*cuota;
    double C::*base;
    double tipo;
};

// A base of 1000 in C01 gives 1000 * 0.04 = 40 in C03 while C03 is 0. A quota that already holds
// another value is left as it is, so a typed or stored amount survives recalculation. A new rate
// needs an entry here and also a place in the sums of CalculaModelo.
constexpr Cuota kCuotas[] = {
    {&C::C03, &C::C01, 0.04},           {&C::C03Cc, &C::C01Cc, 0.04},
    {&C::C06, &C::C04, 0.07},           {&C::C09, &C::C07, 0.16},
    {&C::CCIva8, &C::CBIva8, 0.08},     {&C::CCIva18, &C::CBIva18, 0.18},
    {&C::CCIva10, &C::CBIva10, 0.10},   {&C::CCIva21, &C::CBIva21, 0.21},
    {&C::CCIva10Cc, &C::CBIva10Cc, 0.10}, {&C::CCIva21Cc, &C::CBIva21Cc, 0.21},
    {&C::C12, &C::C10, 0.005},          {&C::C12Cc, &C::C10Cc, 0.005},
    {&C::C15, &C::C13, 0.01},           {&C::C18, &C::C16, 0.04},
    {&C::CCRec8, &C::CBRec8, 0.01},     {&C::CCRec18, &C::CBRec18, 0.04},
    {&C::CCRec10, &C::CBRec10, 0.014},  {&C::CCRec21, &C::CBRec21, 0.052},
    {&C::CCRec10Cc, &C::CBRec10Cc, 0.014}, {&C::CCRec21Cc, &C::CBRec21Cc, 0.052},
    {&C::Is2, &C::Is1, 0.04},           {&C::IS12, &C::IS11, 0.10},
    {&C::IS14, &C::IS13, 0.21},         {&C::IsOt2, &C::IsOt1, 0.04},
    {&C::IsOt12, &C::IsOt11, 0.10},     {&C::IsOt14, &C::IsOt13, 0.21},
    {&C::Ai2, &C::Ai1, 0.04},           {&C::AI12, &C::AI11, 0.10},
    {&C::AI14, &C::AI13, 0.21},
};

// Days of the period: of quarter 1 to 4, or of month 1 to 12; 0 for any other number.
int diasPeriodo(int per, bool mensual, int ano)
{
    // The boolean picks the end of the period: true for its first day, false for its last.
    const QDate ini = QvaRCom::FechaPeriodo(per, ano, true, QString(), mensual);
    const QDate fin = QvaRCom::FechaPeriodo(per, ano, false, QString(), mensual);
    if (QvaRCom::EsFechaCero(ini) || QvaRCom::EsFechaCero(fin))
        return 0;
    // daysTo leaves out the starting day, hence the + 1: 1 January to 31 March 2021 is 89 days
    // apart and counts as 90.
    return int(ini.daysTo(fin)) + 1;
}

// SUM, MIN and MAX over no rows return one row holding NULL, so both an empty recordset and a NULL
// column have to read as 0.
double cero(const Recordset &rs, const QString &campo)
{
    return rs.Eof() ? 0.0 : QvaRCom::NuloACero(rs.campo(campo)).aNumero();
}

}

// The zero date stands for "no insolvency order"; a default QDate would be an invalid date
// instead.
Cls303::Cls303(const Edition &edicion) : FechaConcurso(QvaRCom::FechaCero()), edicion_(edicion) {}

QString Cls303::MensuClave() const
{
    // Keys and quarter tests go through this value, so an empty Mensu and "T" select the same
    // return.
    return Mensu.isEmpty() ? QStringLiteral("T") : Mensu;
}

bool Cls303::CuartoTrimestre() const
{
    // The kind has to be tested as well, because Per == 4 is also April in a monthly return.
    return MensuClave() == QLatin1String("T") && Per == 4;
}

ClaveDeclaracion Cls303::Clave() const
{
    // Mod303 has no payroll regime: the key is year, application, company, period and kind.
    ClaveDeclaracion c;
    // The year comes from the edition fixed at construction, whereas the application is read from
    // the program's current values at each call.
    c.ano = edicion_.ano();
    c.apli = Mmain::Valores().Apli;
    c.emp = Emp;
    c.per = Per;
    c.mensu = MensuClave();
    return c;
}

// ---------------------------------------------------------------------------------------------
// The return

void Cls303::GrabarMod(bool DesdeFormulario, const QList<ModSQL::Sentencia> &junto)
{
    // The history entry is filled in before anything is written, because it is saved together with
    // the return in the single AnadirCon call below.
    ClsHistMod historia;
    historia.Modelo = QStringLiteral("303");
    historia.Emp = Emp;
    historia.Per = Per;
    if (Anadir) {
        // The stored kind must equal the one Clave uses, or later lookups by key would not find
        // the new row.
        if (Mensu.isEmpty())
            Mensu = QStringLiteral("T");
        historia.Accion = QStringLiteral("GEN");
    } else {
        historia.Accion = QStringLiteral("MOD");
    }
    // Only a save from the editor reads the editor; any other save keeps the record's own boxes.
    if (DesdeFormulario)
        RecuperaValores(true);
    else
        CalculaModelo();

    const TablaCampos<C> &campos = CamposMod303();
    ModSQL::Parametros p;
    QString sql;
    if (Anadir) {
        sql = TablaCampo::Insercion(kTabla, campos, *this, edicion_, p);
    } else {
        // The condition's values are kept in a list of their own, since in an UPDATE they come
        // after the values being set; Actualizacion takes both lists.
        ModSQL::Parametros pc;
        const QString condicion = Clave().condicion(pc);
        sql = TablaCampo::Actualizacion(kTabla, campos, *this, edicion_, condicion, pc, p);
    }
    // The return's own statement goes first, then the caller's writes, and all are handed over
    // with the history row.
    QList<ModSQL::Sentencia> escrituras{{sql, p}};
    escrituras << junto;
    historia.AnadirCon(escrituras);
    // Cleared only once AnadirCon has returned, so a save that throws can be repeated as the same
    // insert.
    Anadir = false;
    List = QStringLiteral("G");
}

bool Cls303::DatosPeriodo(int empresa, int periodo, const QString &mensu, bool DesdeMod390)
{
    // One return: an empty period kind is a quarter, never both kinds.
    ClaveDeclaracion clave = Clave();
    // Year and application stay those of this record; only company, period and kind are replaced,
    // because the record may still hold another return.
    clave.emp = empresa;
    clave.per = periodo;
    clave.mensu = mensu.isEmpty() ? QStringLiteral("T") : mensu;
    ModSQL::Parametros p;
    const QString sql = TablaCampo::Seleccion(kTabla, CamposMod303(), edicion_) + QStringLiteral(" WHERE ")
                      + clave.condicion(p);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    // With no stored row only Anadir changes. Emp, Per and the boxes keep their previous contents,
    // so a caller starting a new return has to set them.
    if (rs.Eof()) {
        Anadir = true;
        ModSQL::CierraRs(rs);
        return false;
    }
    // Set before CargaFila, which expects both to be in place and may copy the record to the
    // editor.
    Emp = empresa;
    Per = periodo;
    CargaFila(rs, DesdeMod390);
    ModSQL::CierraRs(rs);
    return true;
}

// mid(7) drops the seven characters of "SELECT " from the generated statement, so its column list
// can follow the three key columns. The aliases keep those key columns apart from the return's own
// columns.
QString Cls303::SeleccionDeclaraciones(const Edition &edicion)
{
    // Led by the return's key under names of their own.
    return QStringLiteral("SELECT emp AS clave_emp, per AS clave_per, mensu AS clave_mensu,")
         + TablaCampo::Seleccion(kTabla, CamposMod303(), edicion).mid(7);
}

void Cls303::CargaFila(const Recordset &rs, bool DesdeMod390)
{
    // A loaded row already exists, so the next GrabarMod has to update it.
    Anadir = false;
    TablaCampo::Carga(*this, CamposMod303(), rs, edicion_);
    // A return stored without the rate split of its compensations keeps its totals.
    if (C3400B == 0 && C3407B == 0 && C3408B == 0 && C3410B == 0 && C34105B == 0 && C3412B == 0 && C3400 == 0
        && C3407 == 0 && C3408 == 0 && C3410 == 0 && C34105 == 0 && C3412 == 0) {
        // CalculaModelo rebuilds Bre and C34 from the six parts and would turn them into 0 if all
        // parts were 0. Placing the totals in the 7 % pair keeps them: a stored C34 of 120 becomes
        // C3407 = 120, and the sum gives 120 again.
        C3407B = Bre;
        C3407 = C34;
    }
    // A load made for model 390 only needs the figures and leaves the editor untouched.
    if (!DesdeMod390)
        AsignaValores();
}

// Any value other than "S" unlocks. The stored row is changed first and the field Bloqueado
// follows it.
void Cls303::CambiarBloqueo(const QString &Estado)
{
    // This return only: its period and its period kind (a period 0 matches no return).
    const bool bloquear = Estado == QLatin1String("S");
    EstadoDeclaracion::CambiaBloqueo(kTabla, Clave(), bloquear);
    Bloqueado = bloquear;
}

// ---------------------------------------------------------------------------------------------
// Copy to and from the editor

void Cls303::AsignaValores()
{
    // Records used without a window have no editor, and for them showing the boxes does nothing.
    if (!Editor)
        return;
    // The main pages, then the year-end page, the no-volume mark last.
    for (const bool finAno : {false, true})
        for (const CampoTabla<C> &c : CamposMod303())
            if (c.copia != Copia::Ninguna && !c.control.isEmpty() && c.enEdicion(edicion_)
                && (c.copia == Copia::FinAno) == finAno)
                TablaCampo::Asigna(*this, c, *Editor);
}

void Cls303::RecuperaValores(bool Calculo)
{
    if (Editor) {
        // The year-end boxes are read only while their page is the active one. From any other page
        // they are cleared in the record, so a save made there stores them empty, apart from what
        // CalculaModelo works out again.
        const bool finAno = Editor->fichaActiva(kFichaFinAno);
        for (const CampoTabla<C> &c : CamposMod303()) {
            if (!c.enEdicion(edicion_))
                continue;
            if (c.copia == Copia::Ambos || (c.copia == Copia::FinAno && finAno && !c.control.isEmpty()))
                TablaCampo::Recupera(*this, c, *Editor);
            else if (c.copia == Copia::FinAno && !finAno)
                TablaCampo::Limpia(*this, c);
        }
    }
    // Runs even without an editor, and after the copy, so that the derived boxes follow what was
    // just read.
    CalculaModelo();
    // The recalculated boxes are shown again because the formulas can replace typed values, for
    // example by lowering CN78 to its limit.
    if (Calculo)
        AsignaValores();
}

// ---------------------------------------------------------------------------------------------
// Box formulas

void Cls303::CalculaModelo()
{
    // 1. Quotas from their bases, only while they are 0.
    for (const Cuota &q : kCuotas)
        if (this->*q.cuota == 0)
            this->*q.cuota = redondea(this->*q.base * q.tipo);

    // 2. Totals of the accrued page.
    C10Sum = redondea(Is1 + IS11 + IS13 + Ai1 + AI11 + AI13);
    // Quota totals add the even-numbered fields and base totals the odd ones. Only the quota
    // totals go on into C21.
    C11Sum = redondea(Is2 + IS12 + IS14 + Ai2 + AI12 + AI14);
    C12Sum = redondea(IsOt1 + IsOt11 + IsOt13);
    C13Sum = redondea(IsOt2 + IsOt12 + IsOt14);
    C14Sum = redondea(C04 + CBIva8 + C07 + CBIva18 + Bc1 + Bc3 + Bc5 + BcCc1 + BcCc3 + BcCc5 + BcCa1 + BcCa3 + BcCa5
                      + BcCa7 + BcCa9 + BcCa11 + BcCa13 + BcCaCc1 + BcCaCc3 + BcCaCc5);
    C15Sum = redondea(C06 + CCIva8 + C09 + CCIva18 + Bc2 + Bc4 + Bc6 + BcCc2 + BcCc4 + BcCc6 + BcCa2 + BcCa4 + BcCa6
                      + BcCa8 + BcCa10 + BcCa12 + BcCa14 + BcCaCc2 + BcCaCc4 + BcCaCc6);
    // The surcharge bases at 1.4 and 5.2 % are not part of this total, and their quotas are added
    // directly in C21. Adding them to C26Sum as well would count them twice.
    C25Sum = redondea(C13 + CBRec8 + C16 + CBRec18 + Br21 + Br1Cc + Br3Cc + Br5Cc + Br1Ca + Br3Ca + Br5Ca + Br7Ca + Br9Ca
                      + Br1CaCc + Br3CaCc + Br5CaCc);
    C26Sum = redondea(C15 + CCRec8 + C18 + CCRec18 + Cr21 + Br2Cc + Br4Cc + Br6Cc + Br2Ca + Br4Ca + Br6Ca + Br8Ca + Br10Ca
                      + Br2CaCc + Br4CaCc + Br6CaCc);

    // 3. Total accrued quota.
    C21 = redondea(C03 + C03Cc + CCIva10 + CCIva10Cc + CCIva21 + CCIva21Cc + C11Sum + C13Sum + C15Sum + C12 + C12Cc
                   + CCRec10 + CCRec10Cc + CCRec21 + CCRec21Cc + C26Sum);

    // 4. Deductible VAT per group.
    C22 = C2204 + C2210 + C2221;
    // Only the parts at 4, 10 and 21 % are added in this step; those at 7, 8, 16 and 18 % are
    // picked up in step 5.
    C23 = C2304 + C2310 + C2321;
    C22Ai = C22Ai04 + C22Ai10 + C22Ai21;
    C23Ai = C23Ai04 + C23Ai10 + C23Ai21;
    C22Ot = C22Ot04 + C22Ot10 + C22Ot21;
    C23Ot = C23Ot04 + C23Ot10 + C23Ot21;
    C22Cc = C2204Cc + C2210Cc + C2221Cc;
    C23Cc = C2304Cc + C2310Cc + C2321Cc;
    C24 = C2404 + C2410 + C2421;
    C25 = C2504 + C2510 + C2521;
    C24Cc = C2404Cc + C2410Cc + C2421Cc;
    C25Cc = C2504Cc + C2510Cc + C2521Cc;
    C26 = C2604 + C2610 + C2621;
    C27 = C2704 + C2710 + C2721;
    C28 = C2804 + C2810 + C2821;
    C29 = C2904 + C2910 + C2921;
    C30 = C3004 + C3010 + C3021;
    C31 = C3104 + C3110 + C3121;
    C32 = C3204 + C3210 + C3221;
    C33 = C3304 + C3310 + C3321;

    // 5. Rectification of deductions: bases, quotas.
    C40r = C2204R + C2207 + C2208 + C2210R + C2216 + C2218 + C2221R
         + C2404R + C2407 + C2408 + C2410R + C2416 + C2418 + C2421R
         + C2604R + C2607 + C2608 + C2610R + C2616 + C2618 + C2621R
         + C2804R + C2807 + C2808 + C2810R + C2816 + C2818 + C2821R
         + C3004R + C3007 + C3008 + C3010R + C3016 + C3018 + C3021R
         + C3204R + C3207 + C3208 + C3210R + C3216 + C3218 + C3221R
         + C2204CcR + C2210CcR + C2221CcR + C2404CcR + C2410CcR + C2421CcR;
    // Besides the rectifications, this takes the deductible quotas at the earlier rates. With
    // C2310 = 100 and C2307 = 70, C23 is 100 and C41r is 70, and C37 collects both as 170. Moving
    // an earlier rate into step 4 means removing it here.
    C41r = C2304R + C2307 + C2308 + C2310R + C2316 + C2318 + C2321R
         + C2504R + C2507 + C2508 + C2510R + C2516 + C2518 + C2521R
         + C2704R + C2707 + C2708 + C2710R + C2716 + C2718 + C2721R
         + C2904R + C2907 + C2908 + C2910R + C2916 + C2918 + C2921R
         + C3104R + C3107 + C3108 + C3110R + C3116 + C3118 + C3121R
         + C3304R + C3307 + C3308 + C3310R + C3316 + C3318 + C3321R
         + C2304CcR + C2310CcR + C2321CcR + C2504CcR + C2510CcR + C2521CcR;

    // 6. Compensations of the agricultural regime.
    Bre = C3400B + C3407B + C3408B + C3410B + C34105B + C3412B;
    // Bre and C34 are always overwritten from their parts, so a total set by hand does not last.
    C34 = C3400 + C3407 + C3408 + C3410 + C34105 + C3412;

    // 7. Total to deduct and result of the general regime.
    C37 = redondea(C23 + C23Ai + C23Ot + C23Cc + C25 + C25Cc + C27 + C29 + C31 + C33 + C41r + C34 + C35 + C36);
    // Negative when more is deducted than accrued; the sign is kept for the result in step 10.
    C38 = C21 - C37;

    // 8. Simplified regime: the fourth quarter carries the annual quotas; the other
    // quarters, and every month, the instalments of the activity lines.
    const bool trimestral = MensuClave() == QLatin1String("T");
    // Needs C48 from SumaCuotasDerivadas, which runs when an activity line is saved.
    C50 = CuartoTrimestre() ? C48 - C49 : 0;
    // Both tests are needed: months 4 to 12 also satisfy Per >= 4 but pay instalments. The Tot
    // fields used in the other branch come from TotalesRegSimplificados and TotalesActAgricolas,
    // which must have run beforehand.
    if (trimestral && Per >= 4)
        C54 = C50 + C51 + C52 + C53;
    else
        C54 = TotIngRegSimpl + TotIngCtaAgr + C51 + C52 + C53;
    C57 = C55 + C56;
    C58 = C54 - C57;

    // 9. Cash-criterion information.
    C62 = C6204 + C6210 + C6221;
    // These sums are informative and enter none of the results below.
    C63 = C6304 + C6310 + C6321;
    C74 = C7404 + C7410 + C7421;
    C75 = C7504 + C7510 + C7521;

    // 10. Results. The 2021 design applies the pending quotas (box 110) only to a positive
    // result and at most that result (box 78); the rest stays pending (box 87). The 2020
    // design deducts its box 67 whole.
    C64 = C38 + C58 + C76;
    // The 2020 branch leaves CN78 and CN87 as they are, and C46 can become negative through C41
    // alone.
    if (edicion_.es2020()) {
        C46 = C64 + C77 - C41;
    } else {
        // With C64 + C77 = 300, C41 = 500 and CN78 entered as 500, CN78 is cut to 300, CN87
        // becomes 200 and C46 is 0. With a negative result nothing can be applied and C41 stays
        // pending in full.
        const double positivo = std::max(0.0, redondea(C64 + C77));
        // The limits only lower an excessive amount or lift a negative one to 0. A CN78 of 0 stays
        // 0 even when quotas could be applied, so using them remains the user's choice.
        if (CN78 < 0)
            CN78 = 0;
        if (CN78 > C41)
            CN78 = C41;
        if (CN78 > positivo)
            CN78 = positivo;
        // Must follow the limits above, so that the applied and the pending part together make up
        // C41.
        CN87 = redondea(C41 - CN78);
        C46 = redondea(C64 + C77 - CN78);
    }
    Ingre = C46 - C47;

    // 11 and 12. Volume of operations.
    CalculaVolumenOperaciones();
    // 2021 (design v2.05): boxes 125 to 128 in place of box 85.
    const double otras = edicion_.es2020() ? C85 : C125 + C126 + C127 + C128;
    // Added up after CalculaVolumenOperaciones, which may have just replaced C80. C79 and C99 are
    // the only boxes subtracted.
    C88 = C80 + C81 + C93 + C94 + C83 + C84 + otras + C86 + C95 + C96 + C97 + C98 - C79 - C99;

    // 13. Tax-regime code.
    CalculaTributacion();
}

void Cls303::CalculaTributacion()
{
    // Depends on totals computed earlier in CalculaModelo, so it has to run after them. When
    // neither regime has amounts and the first rule does not apply, Tributacion keeps its previous
    // value.
    const bool general = C21 != 0 || C37 != 0;
    const bool simplificado = C54 != 0 || C58 != 0 || C48 != 0;
    if (Mmain::Valores().Apli == QLatin1String("C") || Mensu == QLatin1String("M"))
        Tributacion = QStringLiteral("3");
    else if (!general && simplificado)
        Tributacion = QStringLiteral("1");
    else if (general && simplificado)
        Tributacion = QStringLiteral("2");
    else if (general)
        Tributacion = QStringLiteral("3");
}

void Cls303::CalculaVolumenOperaciones()
{
    // Only the last period of the year: the fourth quarter, or December.
    const bool mensual = MensuClave() == QLatin1String("M");
    // In any other period the method returns here and C80 keeps the value it had.
    if (!(CuartoTrimestre() || (mensual && Per == 12)))
        return;

    // Companies exempt from the annual summary only.
    const ValoresPrograma &v = Mmain::Valores();
    bool exenta = false;
    if (v.Apli == QLatin1String("O")) {
        // The column is looked up first and && stops there if it is missing, so a database without
        // it counts as not exempt instead of failing on the query.
        exenta = ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), v.ConnOrigen)
              && ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND ram_ex390 = 'S' "
                                                       "AND ejer = ?"),
                                        {Emp, edicion_.ano()}, v.ConnOrigen);
    } else {
        // The same test against the accounting company table, where the mark is not tied to a
        // year.
        exenta = ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), v.ConnOrigen)
              && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                       "AND emp_ex390 = 'S'"),
                                        {Emp}, v.ConnOrigen);
    }
    // For a company without the mark, C80 stays as entered or loaded.
    if (!exenta)
        return;

    // The bases of the year's other returns, the last periods left out, and this return's.
    C80 = 0;
    // The closing period is excluded from the query because its bases are added below from the
    // record, which may be newer than its stored row or not stored yet. Reading it from both
    // places would count it twice. With 12000 from the earlier returns and 4000 in this one, C80
    // reaches 16000 before the adjustments.
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT SUM(c01) AS c01, SUM(CBIva10) AS CBIva10, SUM(CBIva21) AS CBIva21 FROM mod303 "
                                  "WHERE emp = ? AND apli = ? AND ano = ? "
                                  "AND NOT ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))"),
                   {Emp, v.Apli, edicion_.ano()}, v.ConnModelos);
    C80 += cero(rs, QStringLiteral("c01"));
    C80 += cero(rs, QStringLiteral("CBIva10"));
    C80 += cero(rs, QStringLiteral("CBIva21"));
    ModSQL::CierraRs(rs);
    C80 += C01;
    C80 += CBIva10;
    C80 += CBIva21;
    // The adjustments from the detail window are added on each calculation. Since C80 restarts
    // from 0 above, repeated recalculation does not accumulate them.
    C80 += C80Desglose;
    C80 += C80DesMod;
    // Comes last so that the no-volume mark overrides both the sums and the adjustments.
    if (NoVolOpe == QLatin1String("X"))
        C80 = 0;
}

void Cls303::SumaCuotasDerivadas()
{
    // The annual quotas of the lines belong to the fourth quarter only.
    if (!CuartoTrimestre()) {
        // Clears amounts that may remain from a fourth quarter loaded earlier into the same
        // record.
        C48 = 0;
        C49 = 0;
        return;
    }
    ModSQL::Parametros p;
    ClaveDeclaracion clave = Clave();
    // An agricultural line carries its quota in AgCuoRs and a simplified one in CuoRs. Without
    // COALESCE, 120 + NULL would be NULL and SUM would skip the whole line. The query has no
    // tipact filter, so both kinds are added.
    const QString sql = QStringLiteral("SELECT SUM(COALESCE(AgCuoRs, 0) + COALESCE(CuoRs, 0)) AS tot1 FROM act303 WHERE ")
                      + clave.condicion(p);
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    // Only C48 is refreshed in the fourth quarter and C49 is left alone; C50 follows at the next
    // CalculaModelo.
    C48 = redondea(cero(rs, QStringLiteral("tot1")));
    ModSQL::CierraRs(rs);
}

// ---------------------------------------------------------------------------------------------
// Activity lines: what both kinds share

QString Cls303::condicionLineas(ModSQL::Parametros &p, const QString &tipo) const
{
    // Values are appended in the order of their placeholders, so callers must add their own
    // conditions and values after this call.
    const QString s = Clave().condicion(p) + QStringLiteral(" AND tipact = ?");
    p << tipo;
    return s;
}

// Leaves the recordset open for the caller, who reads it and closes it. A non-empty extra must
// contain exactly one placeholder, which receives lin; with an empty extra, lin is ignored.
void Cls303::agregaLineas(Recordset &rs, const QString &agregados, const QString &tipo, const QString &extra,
                          int lin) const
{
    ModSQL::Parametros p;
    QString sql = QStringLiteral("SELECT ") + agregados + QStringLiteral(" FROM act303 WHERE ") + condicionLineas(p, tipo);
    if (!extra.isEmpty()) {
        sql += QStringLiteral(" AND ") + extra;
        p << lin;
    }
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
}

int Cls303::numeroLinea(const QString &agregado, const QString &tipo, const QString &extra, int lin) const
{
    Recordset rs;
    agregaLineas(rs, agregado + QStringLiteral(" AS ult"), tipo, extra, lin);
    // MIN and MAX give NULL when no line matches, so 0 tells the caller that there is no such
    // line.
    const int n = int(cero(rs, QStringLiteral("ult")));
    ModSQL::CierraRs(rs);
    return n;
}

void Cls303::cargaLinea(const TablaCampos<C> &campos, const QString &tipo, int lin)
{
    // Fields are emptied before the query; otherwise a line not yet stored would show the values
    // of the one viewed before. Only fields marked as loadable are reset.
    for (const CampoTabla<C> &c : campos)
        if (c.carga)
            TablaCampo::Limpia(*this, c);
    ModSQL::Parametros p;
    const QString sql = TablaCampo::Seleccion(kLineas, campos, edicion_) + QStringLiteral(" WHERE ")
                      + condicionLineas(p, tipo) + QStringLiteral(" AND cif = ? AND lin = ?");
    // A null Cif is replaced because a comparison with NULL matches no row in SQL.
    p << (Cif.isNull() ? QStringLiteral("") : Cif) << lin;
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    if (!rs.Eof())
        TablaCampo::Carga(*this, campos, rs, edicion_);
    ModSQL::CierraRs(rs);
}

void Cls303::grabaLinea(const TablaCampos<C> &campos, const QString &tipo, int lin)
{
    const QString &conn = Mmain::Valores().ConnModelos;
    ModSQL::Parametros pc;
    const QString condicion = condicionLineas(pc, tipo) + QStringLiteral(" AND lin = ?");
    pc << lin;
    ModSQL::Parametros p;
    QString sql;
    // The same condition and values serve both the existence test and the UPDATE, so the row found
    // is the row changed.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT lin FROM act303 WHERE ") + condicion, pc, conn))
        sql = TablaCampo::Actualizacion(kLineas, campos, *this, edicion_, condicion, pc, p);
    else
        sql = TablaCampo::Insercion(kLineas, campos, *this, edicion_, p);
    ModSQL::EjecutaSql(sql, p, conn, true);
}

void Cls303::borraLinea(const QString &tipo, int lin)
{
    ModSQL::Parametros p;
    const QString sql = QStringLiteral("DELETE FROM act303 WHERE ") + condicionLineas(p, tipo) + QStringLiteral(" AND lin = ?");
    // Remaining lines are not renumbered, which leaves gaps in the sequence.
    p << lin;
    ModSQL::EjecutaSql(sql, p, Mmain::Valores().ConnModelos, true);
}

// ---------------------------------------------------------------------------------------------
// Agricultural lines

void Cls303::CargarDatosActAgricola()
{
    cargaLinea(CamposActAgricola(), kAgricola, NumActAgri);
}

void Cls303::RecuperaValoresActAgricola()
{
    if (Editor)
        TablaCampo::RecuperaCampos(*this, CamposActAgricola(), *Editor);
}

void Cls303::AsignaValoresActAgricola()
{
    if (Editor)
        TablaCampo::AsignaCampos(*this, CamposActAgricola(), *Editor);
}

void Cls303::GrabarActAgricola(bool DesdeFrm)
{
    // Has to come before the formulas, which would otherwise use the previous values of the line.
    if (DesdeFrm)
        RecuperaValoresActAgricola();
    // The fourth quarter carries the annual quota; every other period, and every month,
    // the payment on account.
    if (MensuClave() == QLatin1String("T") && Per >= 4) {
        // Only one of the two amounts is filled and the other is set to 0, so a line never adds to
        // both the instalments and the annual quota.
        IngCtaAgr = 0;
        CuoAnualAgr = CuoDevAgr - CuoSopAgr;
    } else {
        // With a CuoDevAgr of 500 and a PorIngAgr of 20, the payment on account is 20 * 500 / 100
        // = 100.
        IngCtaAgr = redondea(PorIngAgr * CuoDevAgr / 100);
        CuoAnualAgr = 0;
    }
    // A line without a code is computed but not stored.
    if (!CodAgr.isEmpty())
        grabaLinea(CamposActAgricola(), kAgricola, NumActAgri);
    // Runs after the write because it adds up stored rows and would otherwise miss this line's new
    // quota.
    SumaCuotasDerivadas();
}

void Cls303::TotalesActAgricolas()
{
    Recordset rs;
    // Reads stored lines only, so a change in the current line counts once it has been saved.
    agregaLineas(rs, QStringLiteral("COUNT(emp) AS tot, SUM(AgIngCta) AS tot1, SUM(AgCuoRs) AS tot2"), kAgricola);
    CuantasActAgri = int(cero(rs, QStringLiteral("tot")));
    TotIngCtaAgr = cero(rs, QStringLiteral("tot1"));
    TotCuoAnuAgr = cero(rs, QStringLiteral("tot2"));
    ModSQL::CierraRs(rs);
}

int Cls303::UltActAgricola() const { return numeroLinea(QStringLiteral("MAX(lin)"), kAgricola, QString(), 0); }
int Cls303::PrimerActAgricola() const { return numeroLinea(QStringLiteral("MIN(lin)"), kAgricola, QString(), 0); }
int Cls303::SigActAgricola() const
{
    return numeroLinea(QStringLiteral("MIN(lin)"), kAgricola, QStringLiteral("lin > ?"), NumActAgri);
}
int Cls303::AntActAgricola() const
{
    return numeroLinea(QStringLiteral("MAX(lin)"), kAgricola, QStringLiteral("lin < ?"), NumActAgri);
}
int Cls303::TotalActAgricolas() const { return numeroLinea(QStringLiteral("COUNT(lin)"), kAgricola, QString(), 0); }

void Cls303::BorrarActAgricola()
{
    borraLinea(kAgricola, NumActAgri);
}

// ---------------------------------------------------------------------------------------------
// Simplified-regime lines

void Cls303::CargarDatosRegSimplificado()
{
    cargaLinea(CamposActSimplificada(), kSimplificada, NumRegSimpl);
}

void Cls303::RecuperaValoresRegSimplificado()
{
    if (Editor)
        TablaCampo::RecuperaCampos(*this, CamposActSimplificada(), *Editor);
}

void Cls303::AsignaValoresRegSimplificado()
{
    if (!Editor)
        return;
    // The boxes, then the activity kinds of the heading just shown, then the kind chosen.
    TablaCampo::AsignaCampos(*this, CamposActSimplificada(), *Editor,
                             [](const CampoTabla<C> &c) { return c.clase != Control::Lista; });
    // The choice can only be shown once the list holds the kinds of the current heading, so the
    // list control is left out of the first pass and assigned after this call.
    Gen303::CargaActividadesEpigrafe(*Editor);
    TablaCampo::AsignaCampos(*this, CamposActSimplificada(), *Editor,
                             [](const CampoTabla<C> &c) { return c.clase == Control::Lista; });
}

void Cls303::CalculaRegSimplificado()
{
    CuoDevOp = Imp1 + Imp2 + Imp3 + Imp4 + Imp5 + Imp6 + Imp7;
    // Imp7 is left out here because an instalment takes it whole: no percentage or proportion of
    // days applies to it, and it is added at the end.
    const double s6 = Imp1 + Imp2 + Imp3 + Imp4 + Imp5 + Imp6;
    const bool mensual = MensuClave() == QLatin1String("M");
    if (CuartoTrimestre()) {
        // The annual quota.
        IngCta = 0;
        // An index of 0 means none was entered and counts as 1; multiplying by 0 would wipe out
        // the quota.
        const double h = SopIndTmp == 0 ? 1 : SopIndTmp;
        Resul = redondea(h * (CuoDevOp - Reduc - CuoSopOp));
        // The annual quota is the larger of result and minimum. With h = 1, CuoDevOp = 10000,
        // CuoSopOp = 7000, PorCuoMin = 20 and no other amounts, Resul is 3000, CuoMin is 2000 and
        // CuoRs is 3000.
        CuoMin = redondea(DevCuoSopOp + h * ((CuoDevOp - Reduc) * PorCuoMin / 100));
        CuoRs = Resul > CuoMin ? Resul : CuoMin;
    } else {
        // The payment on account of the period, by the days worked in it.
        CuoMin = 0;
        CuoRs = 0;
        const double z = IndActTmp == 0 ? 1 : IndActTmp;
        // With s6 = 10000, PorIngCta = 2, no index and no reduction this gives 200. For 45 days
        // worked in a 90-day quarter it drops to 100, and an Imp7 of 50 brings the instalment to
        // 150.
        IngCta = redondea(z * ((s6 - Reduc) * (PorIngCta / 100)));
        if (ActTemp) {
            // A seasonal activity is apportioned over DiasAnt instead of the days of the period.
            // When it is 0 the division is skipped and the full amount stands.
            if (DiasAnt != 0)
                IngCta = redondea(DiasTri * IngCta / DiasAnt);
        } else {
            const int dias = diasPeriodo(Per, mensual, edicion_.ano());
            // diasPeriodo returns 0 for a period number it cannot place, and the amount is then
            // left unapportioned.
            if (dias != 0)
                IngCta = redondea(DiasTri * IngCta / dias);
        }
        IngCta = Imp7 + IngCta;
        Resul = 0;
    }
}

void Cls303::GrabarRegSimplificado(bool DesdeFrm)
{
    if (DesdeFrm)
        RecuperaValoresRegSimplificado();
    // Must follow the reading of the editor and precede the write, so that the stored row holds
    // amounts matching its inputs.
    CalculaRegSimplificado();
    if (!Epi.isEmpty())
        grabaLinea(CamposActSimplificada(), kSimplificada, NumRegSimpl);
    // Adds up stored rows, so it comes after grabaLinea.
    SumaCuotasDerivadas();
}

void Cls303::TotalesRegSimplificados()
{
    Recordset rs;
    agregaLineas(rs, QStringLiteral("COUNT(emp) AS tot, SUM(IngCta) AS tot1"), kSimplificada);
    CuantasRegSimpl = int(cero(rs, QStringLiteral("tot")));
    // CalculaModelo uses this total as the instalment of every period except the fourth quarter.
    TotIngRegSimpl = redondea(cero(rs, QStringLiteral("tot1")));
    ModSQL::CierraRs(rs);
}

int Cls303::UltRegSimplificado() const { return numeroLinea(QStringLiteral("MAX(lin)"), kSimplificada, QString(), 0); }
int Cls303::PrimerRegSimplificado() const
{
    return numeroLinea(QStringLiteral("MIN(lin)"), kSimplificada, QString(), 0);
}
int Cls303::SigRegSimplificado() const
{
    return numeroLinea(QStringLiteral("MIN(lin)"), kSimplificada, QStringLiteral("lin > ?"), NumRegSimpl);
}
int Cls303::AntRegSimplificado() const
{
    return numeroLinea(QStringLiteral("MAX(lin)"), kSimplificada, QStringLiteral("lin < ?"), NumRegSimpl);
}
int Cls303::TotalRegSimplificado() const
{
    return numeroLinea(QStringLiteral("COUNT(lin)"), kSimplificada, QString(), 0);
}

int Cls303::BorrarRegSimplificado()
{
    borraLinea(kSimplificada, NumRegSimpl);
    // The result is always 0 and says nothing about whether a row was deleted.
    return 0;
}
