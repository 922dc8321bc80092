#pragma once
// The record of one model 303 VAT return: one company, one period (a quarter,
// "T", or a month, "M") of the fiscal year under the program's application, one
// row of Mod303, and the current line of each kind of activity line of Act303
// (agricultural "A", simplified regime "B").
//
// Every box is a public field. The operations load and save the row, compute
// the derived boxes, copy the boxes to and from the editor window (through the
// named controls of ControlesEditor, which the window implements), lock the
// return, and load, save, count, step through and delete activity lines.
//
// Which field goes to which column, how each column is written and read and
// which control shows it is one table of fields per table (CamposMod303,
// CamposActAgricola, CamposActSimplificada); the update scripts of Mod303 and
// Act303 are checked against them.
//
// The record belongs to the window or run that created it; it keeps no
// connection. The fiscal year and edition are those current when it is created.

#include "data/edition.h"
#include "registry/clave_declaracion.h"
#include "models/comun/tabla_campos.h"

#include <QDate>
#include <QString>

class Cls303 {
public:
    explicit Cls303(const Edition &edicion = Edition::actual());

    // --- Return ---------------------------------------------------------------------------
    bool Anadir = false;      // the next save inserts the row (else it updates it)
    int Emp = 0;
    QString Cif;
    int Ndir = 0;             // the company's address-book entry
    int codE = 0;             // written on insert; nothing sets it
    int Per = 0;              // 1 to 4 for a quarter, 1 to 12 for a month

    // Accrued VAT, general regime: bases and quotas at 4, 7 and 16 %.
    double C01 = 0, C03 = 0, C04 = 0, C06 = 0, C07 = 0, C09 = 0;
    // Equivalence surcharge at 0.5, 1 and 4 %.
    double C10 = 0, C12 = 0, C13 = 0, C15 = 0, C16 = 0, C18 = 0;
    // Reverse-charge (Is) and intra-community (Ai) acquisitions at 4 %.
    double Is1 = 0, Is2 = 0, Ai1 = 0, Ai2 = 0;
    double C21 = 0;           // total accrued quota (box 27)
    // Deductible VAT: boxes 22 to 33 (even the base, odd the quota) with their parts at 4, 7, 16 %.
    double C22 = 0, C2204 = 0, C2207 = 0, C2216 = 0, C23 = 0, C2304 = 0, C2307 = 0, C2316 = 0;
    double C24 = 0, C2404 = 0, C2407 = 0, C2416 = 0, C25 = 0, C2504 = 0, C2507 = 0, C2516 = 0;
    double C26 = 0, C2604 = 0, C2607 = 0, C2616 = 0, C27 = 0, C2704 = 0, C2707 = 0, C2716 = 0;
    double C28 = 0, C2804 = 0, C2807 = 0, C2816 = 0, C29 = 0, C2904 = 0, C2907 = 0, C2916 = 0;
    double C30 = 0, C3004 = 0, C3007 = 0, C3016 = 0, C31 = 0, C3104 = 0, C3107 = 0, C3116 = 0;
    double C32 = 0, C3204 = 0, C3207 = 0, C3216 = 0, C33 = 0, C3304 = 0, C3307 = 0, C3316 = 0;
    double Bre = 0, C34 = 0;  // flat-rate compensations of the agricultural regime: base, amount (box 42)
    double C35 = 0, C36 = 0;  // regularisation of investment goods, by the final prorrata
    double C37 = 0, C38 = 0;  // total to deduct (box 45), result of the general regime (box 46)
    double C41 = 0;           // quotas to compensate from earlier periods (box 110; 2020: box 67)
    // Result page, informative: intra-community deliveries in four parts, exports, reverse charge.
    double C42 = 0, C43 = 0, C44 = 0, C42M = 0, C42H = 0, C42S = 0;
    // 2021, second half (periods 3T, 4T, 07 to 12), in place of box 61: not subject by
    // place-of-supply rules (120), subject with reverse charge (122), and the one-stop
    // shop's not subject (123) and subject (124).
    double C120 = 0, C122 = 0, C123 = 0, C124 = 0;
    double C46 = 0;           // result (box 69)
    double C47 = 0;           // result of the earlier return a complementary one deducts (box 70)
    double Ingre = 0;         // result of the return, C46 - C47 (box 71)
    QString SinAct;           // "S" no activity in the period
    QString Mensu;            // "T" quarter, "M" month
    QString DevMensu;         // "S" registered for monthly refunds
    QString Comple;           // kept with the row
    QString List;             // state as loaded: "G", "L", "T"
    QString ComDev;           // "C" compensate, "D" refund, as the state change stored it
    QString error;            // "S" to be revised
    double CN78 = 0, CN87 = 0; // of C41: applied in this period, at most a positive result (box 78), left for later (box 87)
    // Totals of the accrued page.
    double C10Sum = 0, C11Sum = 0, C12Sum = 0, C13Sum = 0, C14Sum = 0, C15Sum = 0, C25Sum = 0, C26Sum = 0;
    // Cash criterion: accrued VAT at 4, 10, 21 % and surcharge at 0.5, 1.4, 5.2 %.
    double C01Cc = 0, C03Cc = 0, CBIva10Cc = 0, CCIva10Cc = 0, CBIva21Cc = 0, CCIva21Cc = 0;
    double C10Cc = 0, C12Cc = 0, CBRec10Cc = 0, CBRec21Cc = 0, CCRec10Cc = 0, CCRec21Cc = 0;
    // Cash criterion: deductible boxes 22 to 25 with their parts at 4, 10, 21 %.
    double C22Cc = 0, C23Cc = 0, C2204Cc = 0, C2210Cc = 0, C2221Cc = 0, C2304Cc = 0, C2310Cc = 0, C2321Cc = 0;
    double C24Cc = 0, C25Cc = 0, C2404Cc = 0, C2410Cc = 0, C2421Cc = 0, C2504Cc = 0, C2510Cc = 0, C2521Cc = 0;
    double C40r = 0, C41r = 0; // rectification of deductions: base, quota
    // Cash-criterion information and its parts at 4, 10, 21 %; C64 the sum of results.
    double C62 = 0, C63 = 0, C64 = 0, C74 = 0, C75 = 0;
    double C6204 = 0, C6210 = 0, C6221 = 0, C6304 = 0, C6310 = 0, C6321 = 0;
    double C7404 = 0, C7410 = 0, C7421 = 0, C7504 = 0, C7510 = 0, C7521 = 0;
    // Simplified-regime page: quotas of the activity lines and their difference.
    double C48 = 0, C49 = 0, C50 = 0;
    QDate FechaConcurso;      // insolvency order; the zero date when none
    double C51 = 0, C52 = 0, C53 = 0, C54 = 0, C55 = 0, C56 = 0, C57 = 0, C58 = 0;
    // Earlier rates: VAT at 8 and 18 %, surcharge at 1 and 4 %.
    double CBIva8 = 0, CBIva18 = 0, CCIva8 = 0, CCIva18 = 0, CBRec8 = 0, CBRec18 = 0, CCRec8 = 0, CCRec18 = 0;
    // Current rates: VAT at 10 and 21 %, surcharge at 1.4 and 5.2 %.
    double CBIva10 = 0, CBIva21 = 0, CCIva10 = 0, CCIva21 = 0, CBRec10 = 0, CBRec21 = 0, CCRec10 = 0, CCRec21 = 0;
    // As Is1, Is2, Ai1, Ai2 at 10 % (11, 12) and 21 % (13, 14).
    double IS11 = 0, IS12 = 0, IS13 = 0, IS14 = 0, AI11 = 0, AI12 = 0, AI13 = 0, AI14 = 0;
    // Parts at 8 and 18 % of the deductible boxes.
    double C2208 = 0, C2218 = 0, C2308 = 0, C2318 = 0, C2408 = 0, C2418 = 0, C2508 = 0, C2518 = 0;
    double C2608 = 0, C2618 = 0, C2708 = 0, C2718 = 0, C2808 = 0, C2818 = 0, C2908 = 0, C2918 = 0;
    double C3008 = 0, C3018 = 0, C3108 = 0, C3118 = 0, C3208 = 0, C3218 = 0, C3308 = 0, C3318 = 0;
    // Parts at 10 and 21 % of the deductible boxes.
    double C2210 = 0, C2221 = 0, C2310 = 0, C2321 = 0, C2410 = 0, C2421 = 0, C2510 = 0, C2521 = 0;
    double C2610 = 0, C2621 = 0, C2710 = 0, C2721 = 0, C2810 = 0, C2821 = 0, C2910 = 0, C2921 = 0;
    double C3010 = 0, C3021 = 0, C3110 = 0, C3121 = 0, C3210 = 0, C3221 = 0, C3310 = 0, C3321 = 0;
    // Agricultural flat-rate compensations at 0, 7, 8, 10, 10.5 and 12 %: bases, amounts.
    double C3400B = 0, C3407B = 0, C3408B = 0, C3410B = 0, C34105B = 0, C3412B = 0;
    double C3400 = 0, C3407 = 0, C3408 = 0, C3410 = 0, C34105 = 0, C3412 = 0;
    // Deductible base (C22) and quota (C23) of intra-community acquisitions (Ai) and other
    // reverse-charge operations (Ot), with their parts at 4, 10, 21 %.
    double C22Ai = 0, C22Ai04 = 0, C22Ai10 = 0, C22Ai21 = 0, C22Ot = 0, C22Ot04 = 0, C22Ot10 = 0, C22Ot21 = 0;
    double C23Ai = 0, C23Ai04 = 0, C23Ai10 = 0, C23Ai21 = 0, C23Ot = 0, C23Ot04 = 0, C23Ot10 = 0, C23Ot21 = 0;
    // Accrued other reverse-charge operations at 4, 10, 21 %.
    double IsOt1 = 0, IsOt2 = 0, IsOt11 = 0, IsOt12 = 0, IsOt13 = 0, IsOt14 = 0;
    QString ConcurAcree;      // insolvency answer: " ", "1" or "2"
    bool Bloqueado = false;   // the return is locked
    // Modifications of bases (odd) and quotas (even): general, cash criterion, insolvency,
    // insolvency with cash criterion.
    double Bc1 = 0, Bc2 = 0, Bc3 = 0, Bc4 = 0, Bc5 = 0, Bc6 = 0;
    double BcCc1 = 0, BcCc2 = 0, BcCc3 = 0, BcCc4 = 0, BcCc5 = 0, BcCc6 = 0;
    double BcCa1 = 0, BcCa2 = 0, BcCa3 = 0, BcCa4 = 0, BcCa5 = 0, BcCa6 = 0, BcCa7 = 0;
    double BcCa8 = 0, BcCa9 = 0, BcCa10 = 0, BcCa11 = 0, BcCa12 = 0, BcCa13 = 0, BcCa14 = 0;
    double BcCaCc1 = 0, BcCaCc2 = 0, BcCaCc3 = 0, BcCaCc4 = 0, BcCaCc5 = 0, BcCaCc6 = 0;
    // The same for the equivalence surcharge.
    double Br21 = 0, Cr21 = 0;
    double Br1Cc = 0, Br2Cc = 0, Br3Cc = 0, Br4Cc = 0, Br5Cc = 0, Br6Cc = 0;
    double Br1Ca = 0, Br2Ca = 0, Br3Ca = 0, Br4Ca = 0, Br5Ca = 0, Br6Ca = 0, Br7Ca = 0, Br8Ca = 0, Br9Ca = 0, Br10Ca = 0;
    double Br1CaCc = 0, Br2CaCc = 0, Br3CaCc = 0, Br4CaCc = 0, Br5CaCc = 0, Br6CaCc = 0;
    // Rectification of deductions by box and rate.
    double C2204R = 0, C2210R = 0, C2221R = 0, C2304R = 0, C2310R = 0, C2321R = 0;
    double C2404R = 0, C2410R = 0, C2421R = 0, C2504R = 0, C2510R = 0, C2521R = 0;
    double C3004R = 0, C3010R = 0, C3021R = 0, C3104R = 0, C3110R = 0, C3121R = 0;
    double C3204R = 0, C3210R = 0, C3221R = 0, C3304R = 0, C3310R = 0, C3321R = 0;
    double C2604R = 0, C2610R = 0, C2621R = 0, C2704R = 0, C2710R = 0, C2721R = 0;
    double C2804R = 0, C2810R = 0, C2821R = 0, C2904R = 0, C2910R = 0, C2921R = 0;
    double C2204CcR = 0, C2210CcR = 0, C2221CcR = 0, C2304CcR = 0, C2310CcR = 0, C2321CcR = 0;
    double C2404CcR = 0, C2410CcR = 0, C2421CcR = 0, C2504CcR = 0, C2510CcR = 0, C2521CcR = 0;

    // --- Agricultural lines: the period's totals and count, the current line ------------------------
    double TotIngCtaAgr = 0, TotCuoAnuAgr = 0;
    int CuantasActAgri = 0;
    int NumActAgri = 0;
    QString CodAgr;
    double VolIngAgr = 0, IndCuotaAgr = 0, CuoDevAgr = 0, PorIngAgr = 0, IngCtaAgr = 0, CuoSopAgr = 0, CuoAnualAgr = 0;

    // --- Simplified-regime lines: the period's total and count, the current line --------------------
    double TotIngRegSimpl = 0;
    int CuantasRegSimpl = 0;
    int NumRegSimpl = 0;
    QString Epi;              // IAE heading
    double Uni1 = 0, Uni2 = 0, Uni3 = 0, Uni4 = 0, Uni5 = 0, Uni6 = 0, Uni7 = 0;
    double Imp1 = 0, Imp2 = 0, Imp3 = 0, Imp4 = 0, Imp5 = 0, Imp6 = 0, Imp7 = 0;
    double CuoDevOp = 0, Reduc = 0, IndActTmp = 0, PorIngCta = 0, IngCta = 0, CuoSopOp = 0, SopIndTmp = 0;
    double Resul = 0, PorCuoMin = 0, DevCuoSopOp = 0, CuoMin = 0, CuoRs = 0;
    bool ActTemp = false;     // seasonal activity
    int DiasAnt = 0, DiasTri = 0;
    QString Eact;             // "1"/"2": which activity of a two-activity heading; "0" or empty otherwise

    // --- Year-end information -------------------------------------------------------------------------
    // Up to six activities, three texts each: name, kind code, activity heading.
    QString T09, T10, T11, T12, T13, T14, T15, T16, T17, T18, T19, T20, T21, T22, T23, T24, T25, T26;
    QString Op3Per;           // "X" operations with third parties declared in the 347
    double C80 = 0, C81 = 0, C82 = 0, C83 = 0, C84 = 0, C85 = 0, C86 = 0, C87 = 0, C88 = 0;
    double C76 = 0, C77 = 0;  // regularisation of quotas; import VAT pending payment
    double C93 = 0, C94 = 0, C95 = 0, C96 = 0, C97 = 0, C98 = 0, C79 = 0, C99 = 0;
    // 2021: subject with reverse charge (125, in place of box 85), one-stop shop not
    // subject (126) and subject (127), intra-group operations (128).
    double C125 = 0, C126 = 0, C127 = 0, C128 = 0;
    QString ProrrataEsp, RenoProrrataEsp;   // "S" opts for / revokes the special prorrata
    QString Tributacion;      // "1" simplified only, "2" both, "3" general only
    QString NoVolOpe;         // "X" no volume of operations
    double C80Desglose = 0;   // box-80 detail window: modifications of bases
    QString Cas80Manual;      // "S" box 80 set in that window
    double C80DesMod = 0;     // box-80 detail window: other modifications
    QString CSV;              // filing code, as loaded

    // The editor window showing this record; none: the copy operations touch no window.
    ControlesEditor *Editor = nullptr;

    // --- The return -------------------------------------------------------------------------------------
    // Saves the return: its boxes computed (or read from the editor when DesdeFormulario),
    // its row inserted (Anadir) or updated, a history row "GEN" or "MOD". A failed
    // statement throws ErrorSql with Anadir unchanged and no history row. junto: other
    // writes of the models' catalog saved with them (ClsHistMod::AnadirCon: on
    // PostgreSQL one statement).
    void GrabarMod(bool DesdeFormulario, const QList<ModSQL::Sentencia> &junto = {});
    // The editor's boxes into the record, the boxes recomputed, and with Calculo shown again.
    void RecuperaValores(bool Calculo);
    // Recomputes the derived boxes.
    void CalculaModelo();
    // The record's boxes into the editor.
    void AsignaValores();
    // Loads the stored return of the company, period and kind; false (and Anadir) when none.
    bool DatosPeriodo(int empresa, int periodo, const QString &mensu, bool DesdeMod390);
    // The same from the current row of a recordset opened with SeleccionDeclaraciones
    // (Emp and Per set by the caller).
    void CargaFila(const Recordset &rs, bool DesdeMod390);
    // "SELECT clave_emp, clave_per, clave_mensu, <every column of the return> FROM mod303"
    // of the edition, for a WHERE to follow.
    static QString SeleccionDeclaraciones(const Edition &edicion);
    // Locks ("S") or unlocks the stored return, this return only.
    void CambiarBloqueo(const QString &Estado);

    // --- Agricultural lines (line NumActAgri) -----------------------------------------------------------
    void CargarDatosActAgricola();
    void RecuperaValoresActAgricola();
    void AsignaValoresActAgricola();
    void GrabarActAgricola(bool DesdeFrm);
    void TotalesActAgricolas();
    int UltActAgricola() const;
    int PrimerActAgricola() const;
    int SigActAgricola() const;
    int AntActAgricola() const;
    int TotalActAgricolas() const;
    void BorrarActAgricola();

    // --- Simplified-regime lines (line NumRegSimpl) -----------------------------------------------------
    void CargarDatosRegSimplificado();
    void RecuperaValoresRegSimplificado();
    void AsignaValoresRegSimplificado();
    void GrabarRegSimplificado(bool DesdeFrm);
    void TotalesRegSimplificados();
    int UltRegSimplificado() const;
    int PrimerRegSimplificado() const;
    int SigRegSimplificado() const;
    int AntRegSimplificado() const;
    int TotalRegSimplificado() const;
    int BorrarRegSimplificado();

    // --- The tables of fields ----------------------------------------------------------------------------
    static const TablaCampos<Cls303> &CamposMod303();
    static const TablaCampos<Cls303> &CamposActAgricola();
    static const TablaCampos<Cls303> &CamposActSimplificada();

    const Edition &edicion() const { return edicion_; }
    // The period kind of the return's key: "T" while Mensu is empty.
    QString MensuClave() const;
    // The fourth quarter (a month is never a quarter).
    bool CuartoTrimestre() const;
    // The key of the return in Mod303.
    ClaveDeclaracion Clave() const;

private:
    void CalculaRegSimplificado();
    void SumaCuotasDerivadas();
    void CalculaTributacion();
    void CalculaVolumenOperaciones();

    // Lines of one kind of the return ("ano ... AND tipact = ?").
    QString condicionLineas(ModSQL::Parametros &p, const QString &tipo) const;
    // One row of aggregates over the lines of a kind (and a condition on one number).
    void agregaLineas(Recordset &rs, const QString &agregados, const QString &tipo, const QString &extra = QString(),
                      int lin = 0) const;
    int numeroLinea(const QString &agregado, const QString &tipo, const QString &extra, int lin) const;
    void grabaLinea(const TablaCampos<Cls303> &campos, const QString &tipo, int lin);
    void cargaLinea(const TablaCampos<Cls303> &campos, const QString &tipo, int lin);
    void borraLinea(const QString &tipo, int lin);

    Edition edicion_;
};
