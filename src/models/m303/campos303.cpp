// The tables of fields of the 303 record: Mod303, and the two kinds of line of Act303.
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m303/cls303.h"

namespace {

using C = Cls303;
using namespace Campo;

// The year comes from the record's edition, not from a data member, so the column "ano" has no
// field of its own to fill in. The same function serves the return's key and the key of its
// activity lines, and finPeriodo asks the edition for the same year. Take the year from elsewhere
// in one of these places and the lines would no longer share the key of their return.
QVariant ano(const C &r) { return r.edicion().ano(); }
// The application code is part of the key of the return and of its lines, yet it belongs to the
// running program and not to the record. Two returns that agree in year, company, period and
// "mensu" are still different rows when this code differs.
QVariant apli(const C &r)
{
    // The parameter stays because the table stores these functions under one common signature that
    // takes the record. The macro silences the warning for an argument the body never reads; the
    // constant functions below get the same result by leaving the parameter unnamed.
    Q_UNUSED(r);
    // The global is read when a value is asked for, not when the table is built. The table is
    // built once and kept, so a copy taken at that moment would freeze the code that was in force
    // then.
    return Mmain::Valores().Apli;
}
// The value is what MensuClave() answers, not the raw member Mensu. It fills the key column
// "mensu" of the activity lines, and in CamposMod303 it replaces the member Mensu when the column
// is written. Header and lines therefore carry the same letter, and finPeriodo tests that same
// answer to choose between quarter and month. Writing Mensu directly in one of the two tables
// could leave lines that no longer match their return.
QVariant mensu(const C &r) { return r.MensuClave(); }
// This constant is written to "error" in place of whatever the member of that name holds. The
// column is also marked for the insert, so a new return starts with "N" and a later save of the
// same return leaves the stored mark as it is.
QVariant no(const C &) { return QStringLiteral("N"); }
// The constant replaces the member List at the moment of writing. The record arrives as const, so
// its List is not changed here: after a save the member can still hold the earlier state while the
// table has "G", until something reads or sets it again.
QVariant generado(const C &) { return QStringLiteral("G"); }
// This is the companion of generado: "fecpres" is a computed column with neither a key nor an
// insert mark, so updates write it too, and a save that returns the state to "G" also blanks the
// filing date. It uses the table's own zero date, the same one finPeriodo falls back to, so an
// absent date has one form in both columns.
QVariant sinFecha(const C &) { return TablaCampo::FechaCeroTabla(); }
// The last day of the period: of the quarter for "T", of the month otherwise.
QVariant finPeriodo(const C &r)
{
    // The last argument is the monthly switch. It is false for "T" alone, so an empty or
    // unexpected letter is treated as monthly. For the second period of 2021, "T" gives the end of
    // the second quarter, 30 June, and another letter gives the end of February, the 28th. The
    // year is the edition's, the same one that goes into the key, so the stored date cannot fall
    // under a different year source than the row it belongs to.
    const QDate d = QvaRCom::FechaPeriodo(r.Per, r.edicion().ano(), false, QString(),
                                          r.MensuClave() != QLatin1String("T"));
    // "No date" has one form in QvaRCom and another in the table columns, so a zero result is
    // translated before it is stored. Returning d unchanged would put the program's own zero date
    // into "fecper", where code that compares against FechaCeroTabla() might not recognise it. A
    // real date passes through untouched.
    return QvaRCom::EsFechaCero(d) ? TablaCampo::FechaCeroTabla() : d;
}
QVariant agricola(const C &) { return QStringLiteral("A"); }
// The counterpart of agricola for simplified-regime lines. It is a function although its result is
// fixed, because claveLinea takes the kind as a calculation over the record, like the other
// computed columns. The letter is part of the key of stored rows, so a change here would leave the
// existing lines under the old letter, out of reach of the new key.
QVariant simplificada(const C &) { return QStringLiteral("B"); }

// The key of an activity line: the return's key, the kind and the number; the tax id
// only on insert.
TablaCampos<C> claveLinea(CampoTabla<C>::Calculo tipo, int C::*numero)
{
    // The list repeats the five key columns of CamposMod303 (ano, apli, emp, per, mensu) and adds
    // "tipact" and "lin", seven in all, so the lines of a return can be found by the return's own
    // key. "cif" is the eighth entry but is no key, so a different tax id does not make a
    // different line. No record is read here: tipo and numero are kept as a function and a member
    // pointer. With agricola and &C::NumActAgri, a record whose NumActAgri is 2 addresses the row
    // "A", 2.
    return {
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta().sinCarga(),
        Calculada<C>(QStringLiteral("mensu"), TipoColumna::Texto, 1, mensu).clave(),
        Calculada<C>(QStringLiteral("tipact"), TipoColumna::Texto, 1, tipo).clave(),
        Entero(QStringLiteral("lin"), numero).clave(),
        Entero(QStringLiteral("per"), &C::Per).clave(),
    };
}

}

// Each entry ties a column name to a member of Cls303 and, where there is one, to a control of the
// editor, so a new column is described in one place. Column and control names are plain strings
// that the compiler cannot check. Some look alike but differ: "ingre" uses TxtCla48 while C48 uses
// TxtCla48Act, and TxtCla87 belongs to CN87 while C87 names no control. Entries with no control
// name, such as c04 or C82, have no box given here. The number after a text member is its width,
// for instance 40, 1 and 6 for T09, T10 and T11.
const TablaCampos<Cls303> &Cls303::CamposMod303()
{
    // The table is built on the first call and shared by all records afterwards; C++ guarantees
    // that this first initialisation runs once even with several threads. It can be shared because
    // the entries hold member pointers and functions, not values. A 2020 return and a 2021 return
    // go through the same "ano" entry and each gets its own year. Anything worked out from one
    // particular record while this list is being built would stay fixed for all the others.
    static const TablaCampos<C> t = {
        // Written by the insert only; the first five are the return's key.
        Calculada<C>(QStringLiteral("ano"), TipoColumna::Entero, 0, ano).clave(),
        Calculada<C>(QStringLiteral("apli"), TipoColumna::Texto, 1, apli).clave(),
        Entero(QStringLiteral("emp"), &C::Emp).clave(),
        Entero(QStringLiteral("per"), &C::Per).clave(),
        Texto(QStringLiteral("cif"), &C::Cif, 15).alta(),
        Entero(QStringLiteral("ndir"), &C::Ndir).alta(),
        Entero(QStringLiteral("code"), &C::codE).alta().sinCarga(),
        Texto(QStringLiteral("mensu"), &C::Mensu, 1).clave().cargada().graba(mensu),
        Texto(QStringLiteral("error"), &C::error, 1).alta().graba(no),
        Calculada<C>(QStringLiteral("fecper"), TipoColumna::Fecha, 0, finPeriodo).alta(),

        // Accrued VAT.
        Importe(QStringLiteral("c01"), &C::C01).editor(QStringLiteral("TxtCla1")),
        Importe(QStringLiteral("c03"), &C::C03).editor(QStringLiteral("Txtcla3")),
        Importe(QStringLiteral("c04"), &C::C04),
        Importe(QStringLiteral("c06"), &C::C06),
        Importe(QStringLiteral("c07"), &C::C07),
        Importe(QStringLiteral("c09"), &C::C09),
        Importe(QStringLiteral("c10"), &C::C10).editor(QStringLiteral("TxtCla10")),
        Importe(QStringLiteral("c12"), &C::C12).editor(QStringLiteral("TxtCla12")),
        Importe(QStringLiteral("c13"), &C::C13),
        Importe(QStringLiteral("c15"), &C::C15),
        Importe(QStringLiteral("c16"), &C::C16),
        Importe(QStringLiteral("c18"), &C::C18),
        Importe(QStringLiteral("Is1"), &C::Is1),
        Importe(QStringLiteral("Is2"), &C::Is2),
        Importe(QStringLiteral("Ai1"), &C::Ai1),
        Importe(QStringLiteral("Ai2"), &C::Ai2),
        Importe(QStringLiteral("c21"), &C::C21).editor(QStringLiteral("TxtCla21"), Copia::Muestra),

        // Deductible VAT.
        Importe(QStringLiteral("c22"), &C::C22).editor(QStringLiteral("TxtCla22"), Copia::Muestra),
        Importe(QStringLiteral("c2204"), &C::C2204),
        Importe(QStringLiteral("c2207"), &C::C2207),
        Importe(QStringLiteral("c2216"), &C::C2216),
        Importe(QStringLiteral("c22Ai"), &C::C22Ai).editor(QStringLiteral("TxtCla22A"), Copia::Muestra),
        Importe(QStringLiteral("c22Ai04"), &C::C22Ai04),
        Importe(QStringLiteral("c22Ai10"), &C::C22Ai10),
        Importe(QStringLiteral("c22Ai21"), &C::C22Ai21),
        Importe(QStringLiteral("c22Ot"), &C::C22Ot).editor(QStringLiteral("TxtCla22O"), Copia::Muestra),
        Importe(QStringLiteral("c22Ot04"), &C::C22Ot04),
        Importe(QStringLiteral("c22Ot10"), &C::C22Ot10),
        Importe(QStringLiteral("c22Ot21"), &C::C22Ot21),
        Importe(QStringLiteral("c23Ai"), &C::C23Ai).editor(QStringLiteral("TxtCla23A"), Copia::Muestra),
        Importe(QStringLiteral("c23Ai04"), &C::C23Ai04),
        Importe(QStringLiteral("c23Ai10"), &C::C23Ai10),
        Importe(QStringLiteral("c23Ai21"), &C::C23Ai21),
        Importe(QStringLiteral("c23Ot"), &C::C23Ot).editor(QStringLiteral("TxtCla23O"), Copia::Muestra),
        Importe(QStringLiteral("c23Ot04"), &C::C23Ot04),
        Importe(QStringLiteral("c23Ot10"), &C::C23Ot10),
        Importe(QStringLiteral("c23Ot21"), &C::C23Ot21),
        Importe(QStringLiteral("c23"), &C::C23).editor(QStringLiteral("TxtCla23"), Copia::Muestra),
        Importe(QStringLiteral("c2304"), &C::C2304),
        Importe(QStringLiteral("c2307"), &C::C2307),
        Importe(QStringLiteral("c2316"), &C::C2316),
        Importe(QStringLiteral("c24"), &C::C24).editor(QStringLiteral("TxtCla24"), Copia::Muestra),
        Importe(QStringLiteral("c2404"), &C::C2404),
        Importe(QStringLiteral("c2407"), &C::C2407),
        Importe(QStringLiteral("c2416"), &C::C2416),
        Importe(QStringLiteral("c25"), &C::C25).editor(QStringLiteral("TxtCla25"), Copia::Muestra),
        Importe(QStringLiteral("c2504"), &C::C2504),
        Importe(QStringLiteral("c2507"), &C::C2507),
        Importe(QStringLiteral("c2516"), &C::C2516),
        Importe(QStringLiteral("c26"), &C::C26).editor(QStringLiteral("TxtCla26"), Copia::Muestra),
        Importe(QStringLiteral("c2604"), &C::C2604),
        Importe(QStringLiteral("c2607"), &C::C2607),
        Importe(QStringLiteral("c2616"), &C::C2616),
        Importe(QStringLiteral("c27"), &C::C27).editor(QStringLiteral("TxtCla27"), Copia::Muestra),
        Importe(QStringLiteral("c2704"), &C::C2704),
        Importe(QStringLiteral("c2707"), &C::C2707),
        Importe(QStringLiteral("c2716"), &C::C2716),
        Importe(QStringLiteral("c28"), &C::C28).editor(QStringLiteral("TxtCla28"), Copia::Muestra),
        Importe(QStringLiteral("c2804"), &C::C2804),
        Importe(QStringLiteral("c2807"), &C::C2807),
        Importe(QStringLiteral("c2816"), &C::C2816),
        Importe(QStringLiteral("c29"), &C::C29).editor(QStringLiteral("TxtCla29"), Copia::Muestra),
        Importe(QStringLiteral("c2904"), &C::C2904),
        Importe(QStringLiteral("c2907"), &C::C2907),
        Importe(QStringLiteral("c2916"), &C::C2916),
        Importe(QStringLiteral("c30"), &C::C30).editor(QStringLiteral("TxtCla30"), Copia::Muestra),
        Importe(QStringLiteral("c3004"), &C::C3004),
        Importe(QStringLiteral("c3007"), &C::C3007),
        Importe(QStringLiteral("c3016"), &C::C3016),
        Importe(QStringLiteral("c31"), &C::C31).editor(QStringLiteral("TxtCla31"), Copia::Muestra),
        Importe(QStringLiteral("c3104"), &C::C3104),
        Importe(QStringLiteral("c3107"), &C::C3107),
        Importe(QStringLiteral("c3116"), &C::C3116),
        Importe(QStringLiteral("c32"), &C::C32).editor(QStringLiteral("TxtCla32"), Copia::Muestra),
        Importe(QStringLiteral("c3204"), &C::C3204),
        Importe(QStringLiteral("c3207"), &C::C3207),
        Importe(QStringLiteral("c3216"), &C::C3216),
        Importe(QStringLiteral("c33"), &C::C33).editor(QStringLiteral("TxtCla33"), Copia::Muestra),
        Importe(QStringLiteral("c3304"), &C::C3304),
        Importe(QStringLiteral("c3307"), &C::C3307),
        Importe(QStringLiteral("c3316"), &C::C3316),

        // Compensations, deductions, results.
        Importe(QStringLiteral("Bre"), &C::Bre).editor(QStringLiteral("TxtBre"), Copia::Muestra),
        Importe(QStringLiteral("c34"), &C::C34).editor(QStringLiteral("txtCla34"), Copia::Muestra),
        Importe(QStringLiteral("c35"), &C::C35).editor(QStringLiteral("TxtCla35")),
        Importe(QStringLiteral("c36"), &C::C36).editor(QStringLiteral("TxtCla36")),
        Importe(QStringLiteral("c37"), &C::C37).editor(QStringLiteral("TxtCla37"), Copia::Muestra),
        Importe(QStringLiteral("c38"), &C::C38).editor(QStringLiteral("TxtCla38"), Copia::Muestra),
        Importe(QStringLiteral("c41"), &C::C41).editor(QStringLiteral("TxtCla41")),
        Importe(QStringLiteral("c42"), &C::C42).editor(QStringLiteral("TxtCla42")),
        Importe(QStringLiteral("c42S"), &C::C42S).editor(QStringLiteral("txtCla42S")),
        Importe(QStringLiteral("c42M"), &C::C42M).editor(QStringLiteral("TxtCla42M")),
        Importe(QStringLiteral("c42H"), &C::C42H).editor(QStringLiteral("TxtCla42H")),
        Importe(QStringLiteral("c43"), &C::C43).editor(QStringLiteral("TxtCla43")),
        Importe(QStringLiteral("c44"), &C::C44).editor(QStringLiteral("TxtCla44")),
        Importe(QStringLiteral("c46"), &C::C46).editor(QStringLiteral("TxtCla46"), Copia::Muestra),
        Importe(QStringLiteral("c47"), &C::C47).editor(QStringLiteral("TxtCla47")),
        Importe(QStringLiteral("ingre"), &C::Ingre).editor(QStringLiteral("TxtCla48"), Copia::Muestra),
        Texto(QStringLiteral("SinAct"), &C::SinAct, 1).casilla(QStringLiteral("ChkAct")),
        Texto(QStringLiteral("comple"), &C::Comple, 1),
        Texto(QStringLiteral("devmen"), &C::DevMensu, 1),

        // Earlier and current rates.
        Importe(QStringLiteral("CBIva8"), &C::CBIva8),
        Importe(QStringLiteral("CBIva18"), &C::CBIva18),
        Importe(QStringLiteral("CCIva8"), &C::CCIva8),
        Importe(QStringLiteral("CCIva18"), &C::CCIva18),
        Importe(QStringLiteral("CBRec8"), &C::CBRec8),
        Importe(QStringLiteral("CBRec18"), &C::CBRec18),
        Importe(QStringLiteral("CCRec8"), &C::CCRec8),
        Importe(QStringLiteral("CCRec18"), &C::CCRec18),
        Importe(QStringLiteral("CBIva10"), &C::CBIva10).editor(QStringLiteral("txtBIva10")),
        Importe(QStringLiteral("CBIva21"), &C::CBIva21).editor(QStringLiteral("txtBIva21")),
        Importe(QStringLiteral("CCIva10"), &C::CCIva10).editor(QStringLiteral("txtCIva10")),
        Importe(QStringLiteral("CCIva21"), &C::CCIva21).editor(QStringLiteral("txtCIva21")),
        Importe(QStringLiteral("CBRec10"), &C::CBRec10).editor(QStringLiteral("txtBRec10")),
        Importe(QStringLiteral("CBRec21"), &C::CBRec21).editor(QStringLiteral("txtBRec21")),
        Importe(QStringLiteral("CCRec10"), &C::CCRec10).editor(QStringLiteral("txtCRec10")),
        Importe(QStringLiteral("CCRec21"), &C::CCRec21).editor(QStringLiteral("txtCRec21")),

        // Deductible parts at 8 and 18 %, then at 10 and 21 %.
        Importe(QStringLiteral("C2208"), &C::C2208), Importe(QStringLiteral("C2218"), &C::C2218),
        Importe(QStringLiteral("C2308"), &C::C2308), Importe(QStringLiteral("C2318"), &C::C2318),
        Importe(QStringLiteral("C2408"), &C::C2408), Importe(QStringLiteral("C2418"), &C::C2418),
        Importe(QStringLiteral("C2508"), &C::C2508), Importe(QStringLiteral("C2518"), &C::C2518),
        Importe(QStringLiteral("C2608"), &C::C2608), Importe(QStringLiteral("C2618"), &C::C2618),
        Importe(QStringLiteral("C2708"), &C::C2708), Importe(QStringLiteral("C2718"), &C::C2718),
        Importe(QStringLiteral("C2808"), &C::C2808), Importe(QStringLiteral("C2818"), &C::C2818),
        Importe(QStringLiteral("C2908"), &C::C2908), Importe(QStringLiteral("C2918"), &C::C2918),
        Importe(QStringLiteral("C3008"), &C::C3008), Importe(QStringLiteral("C3018"), &C::C3018),
        Importe(QStringLiteral("C3108"), &C::C3108), Importe(QStringLiteral("C3118"), &C::C3118),
        Importe(QStringLiteral("C3208"), &C::C3208), Importe(QStringLiteral("C3218"), &C::C3218),
        Importe(QStringLiteral("C3308"), &C::C3308), Importe(QStringLiteral("C3318"), &C::C3318),
        Importe(QStringLiteral("C2210"), &C::C2210), Importe(QStringLiteral("C2221"), &C::C2221),
        Importe(QStringLiteral("C2310"), &C::C2310), Importe(QStringLiteral("C2321"), &C::C2321),
        Importe(QStringLiteral("C2410"), &C::C2410), Importe(QStringLiteral("C2421"), &C::C2421),
        Importe(QStringLiteral("C2510"), &C::C2510), Importe(QStringLiteral("C2521"), &C::C2521),
        Importe(QStringLiteral("C2610"), &C::C2610), Importe(QStringLiteral("C2621"), &C::C2621),
        Importe(QStringLiteral("C2710"), &C::C2710), Importe(QStringLiteral("C2721"), &C::C2721),
        Importe(QStringLiteral("C2810"), &C::C2810), Importe(QStringLiteral("C2821"), &C::C2821),
        Importe(QStringLiteral("C2910"), &C::C2910), Importe(QStringLiteral("C2921"), &C::C2921),
        Importe(QStringLiteral("C3010"), &C::C3010), Importe(QStringLiteral("C3021"), &C::C3021),
        Importe(QStringLiteral("C3110"), &C::C3110), Importe(QStringLiteral("C3121"), &C::C3121),
        Importe(QStringLiteral("C3210"), &C::C3210), Importe(QStringLiteral("C3221"), &C::C3221),
        Importe(QStringLiteral("C3310"), &C::C3310), Importe(QStringLiteral("C3321"), &C::C3321),

        // Agricultural flat-rate compensations: bases, then amounts.
        Importe(QStringLiteral("Bcsag"), &C::C3400B),
        Importe(QStringLiteral("Bcsag7"), &C::C3407B),
        Importe(QStringLiteral("Bcsag8"), &C::C3408B),
        Importe(QStringLiteral("Bcsag10"), &C::C3410B),
        Importe(QStringLiteral("Bcsag105"), &C::C34105B),
        Importe(QStringLiteral("Bcsag12"), &C::C3412B),
        Importe(QStringLiteral("Csag"), &C::C3400),
        Importe(QStringLiteral("Csag7"), &C::C3407),
        Importe(QStringLiteral("Csag8"), &C::C3408),
        Importe(QStringLiteral("Csag10"), &C::C3410),
        Importe(QStringLiteral("Csag105"), &C::C34105),
        Importe(QStringLiteral("Csag12"), &C::C3412),

        // Reverse-charge and intra-community acquisitions at 4, 10, 21 %.
        Importe(QStringLiteral("IsOt1"), &C::IsOt1),
        Importe(QStringLiteral("IsOt2"), &C::IsOt2),
        Importe(QStringLiteral("IsOt11"), &C::IsOt11),
        Importe(QStringLiteral("IsOt12"), &C::IsOt12),
        Importe(QStringLiteral("IsOt13"), &C::IsOt13),
        Importe(QStringLiteral("IsOt14"), &C::IsOt14),
        Importe(QStringLiteral("Is11"), &C::IS11),
        Importe(QStringLiteral("Is12"), &C::IS12),
        Importe(QStringLiteral("Is13"), &C::IS13),
        Importe(QStringLiteral("Is14"), &C::IS14),
        Importe(QStringLiteral("aI11"), &C::AI11),
        Importe(QStringLiteral("aI12"), &C::AI12),
        Importe(QStringLiteral("aI13"), &C::AI13),
        Importe(QStringLiteral("aI14"), &C::AI14),

        // Totals of the accrued page.
        Importe(QStringLiteral("C10Sum"), &C::C10Sum).editor(QStringLiteral("Txtc10")),
        Importe(QStringLiteral("C11Sum"), &C::C11Sum).editor(QStringLiteral("Txtc11")),
        Importe(QStringLiteral("C12Sum"), &C::C12Sum).editor(QStringLiteral("Txtc12")),
        Importe(QStringLiteral("C13Sum"), &C::C13Sum).editor(QStringLiteral("Txtc13")),
        Importe(QStringLiteral("C14Sum"), &C::C14Sum).editor(QStringLiteral("Txtc14")),
        Importe(QStringLiteral("C15Sum"), &C::C15Sum).editor(QStringLiteral("Txtc15")),
        Importe(QStringLiteral("C25Sum"), &C::C25Sum).editor(QStringLiteral("Txtc25")),
        Importe(QStringLiteral("C26Sum"), &C::C26Sum).editor(QStringLiteral("Txtc26")),

        // Cash criterion.
        Importe(QStringLiteral("C01Cc"), &C::C01Cc).editor(QStringLiteral("TxtCla1Cc")),
        Importe(QStringLiteral("C03Cc"), &C::C03Cc).editor(QStringLiteral("Txtcla3Cc")),
        Importe(QStringLiteral("CBIva10Cc"), &C::CBIva10Cc).editor(QStringLiteral("txtBIva10Cc")),
        Importe(QStringLiteral("CCIva10Cc"), &C::CCIva10Cc).editor(QStringLiteral("txtCIva10Cc")),
        Importe(QStringLiteral("CBIva21Cc"), &C::CBIva21Cc).editor(QStringLiteral("txtBIva21Cc")),
        Importe(QStringLiteral("CCIva21Cc"), &C::CCIva21Cc).editor(QStringLiteral("txtCIva21Cc")),
        Importe(QStringLiteral("C10Cc"), &C::C10Cc).editor(QStringLiteral("TxtCla10Cc")),
        Importe(QStringLiteral("C12Cc"), &C::C12Cc).editor(QStringLiteral("TxtCla12Cc")),
        Importe(QStringLiteral("CBRec10Cc"), &C::CBRec10Cc).editor(QStringLiteral("txtBRec10Cc")),
        Importe(QStringLiteral("CCRec10Cc"), &C::CCRec10Cc).editor(QStringLiteral("txtCRec10Cc")),
        Importe(QStringLiteral("CBRec21Cc"), &C::CBRec21Cc).editor(QStringLiteral("txtBRec21Cc")),
        Importe(QStringLiteral("CCRec21Cc"), &C::CCRec21Cc).editor(QStringLiteral("txtCRec21Cc")),
        Importe(QStringLiteral("C22Cc"), &C::C22Cc).editor(QStringLiteral("TxtCla22Cc"), Copia::Muestra),
        Importe(QStringLiteral("C23Cc"), &C::C23Cc).editor(QStringLiteral("TxtCla23Cc"), Copia::Muestra),
        Importe(QStringLiteral("C2204Cc"), &C::C2204Cc),
        Importe(QStringLiteral("C2304Cc"), &C::C2304Cc),
        Importe(QStringLiteral("C2210Cc"), &C::C2210Cc),
        Importe(QStringLiteral("C2310Cc"), &C::C2310Cc),
        Importe(QStringLiteral("C2221Cc"), &C::C2221Cc),
        Importe(QStringLiteral("C2321Cc"), &C::C2321Cc),
        Importe(QStringLiteral("C24Cc"), &C::C24Cc).editor(QStringLiteral("TxtCla24Cc"), Copia::Muestra),
        Importe(QStringLiteral("C25Cc"), &C::C25Cc).editor(QStringLiteral("TxtCla25Cc"), Copia::Muestra),
        Importe(QStringLiteral("C2404Cc"), &C::C2404Cc),
        Importe(QStringLiteral("C2504Cc"), &C::C2504Cc),
        Importe(QStringLiteral("C2410Cc"), &C::C2410Cc),
        Importe(QStringLiteral("C2510Cc"), &C::C2510Cc),
        Importe(QStringLiteral("C2421Cc"), &C::C2421Cc),
        Importe(QStringLiteral("C2521Cc"), &C::C2521Cc),

        // Rectifications and cash-criterion information.
        Importe(QStringLiteral("C40r"), &C::C40r).editor(QStringLiteral("TxtCla40r")),
        Importe(QStringLiteral("C41r"), &C::C41r).editor(QStringLiteral("TxtCla41r")),
        Importe(QStringLiteral("C64"), &C::C64).editor(QStringLiteral("TxtCla64"), Copia::Muestra),
        Importe(QStringLiteral("C6204"), &C::C6204),
        Importe(QStringLiteral("C6210"), &C::C6210),
        Importe(QStringLiteral("C6221"), &C::C6221),
        Importe(QStringLiteral("C6304"), &C::C6304),
        Importe(QStringLiteral("C6310"), &C::C6310),
        Importe(QStringLiteral("C6321"), &C::C6321),
        Importe(QStringLiteral("C7404"), &C::C7404),
        Importe(QStringLiteral("C7410"), &C::C7410),
        Importe(QStringLiteral("C7421"), &C::C7421),
        Importe(QStringLiteral("C7504"), &C::C7504),
        Importe(QStringLiteral("C7510"), &C::C7510),
        Importe(QStringLiteral("C7521"), &C::C7521),
        Importe(QStringLiteral("C62"), &C::C62).editor(QStringLiteral("TxtCla62")),
        Importe(QStringLiteral("C63"), &C::C63).editor(QStringLiteral("TxtCla63")),
        Importe(QStringLiteral("C74"), &C::C74).editor(QStringLiteral("TxtCla74")),
        Importe(QStringLiteral("C75"), &C::C75).editor(QStringLiteral("TxtCla75")),
        Fecha(QStringLiteral("FecConcur"), &C::FechaConcurso).editor(QStringLiteral("txtFecCon")),
        Texto(QStringLiteral("ConcurAcree"), &C::ConcurAcree, 1).lista(QStringLiteral("CmbConcursal")),

        // Simplified-regime page.
        Importe(QStringLiteral("C48"), &C::C48).editor(QStringLiteral("TxtCla48Act"), Copia::Muestra),
        Importe(QStringLiteral("C49"), &C::C49).editor(QStringLiteral("TxtCla49"), Copia::Muestra),
        Importe(QStringLiteral("C50"), &C::C50).editor(QStringLiteral("TxtCla50"), Copia::Muestra),
        Importe(QStringLiteral("C51"), &C::C51).editor(QStringLiteral("TxtCla51")),
        Importe(QStringLiteral("C52"), &C::C52).editor(QStringLiteral("TxtCla52")),
        Importe(QStringLiteral("C53"), &C::C53).editor(QStringLiteral("TxtCla53")),
        Importe(QStringLiteral("C54"), &C::C54).editor(QStringLiteral("TxtCla54"), Copia::Muestra),
        Importe(QStringLiteral("C55"), &C::C55).editor(QStringLiteral("TxtCla55")),
        Importe(QStringLiteral("C56"), &C::C56).editor(QStringLiteral("TxtCla56")),
        Importe(QStringLiteral("C57"), &C::C57).editor(QStringLiteral("TxtCla57"), Copia::Muestra),
        Importe(QStringLiteral("C58"), &C::C58).editor(QStringLiteral("TxtCla58"), Copia::Muestra),

        // Modifications of bases and quotas.
        Importe(QStringLiteral("Bc1"), &C::Bc1), Importe(QStringLiteral("Bc2"), &C::Bc2),
        Importe(QStringLiteral("Bc3"), &C::Bc3), Importe(QStringLiteral("Bc4"), &C::Bc4),
        Importe(QStringLiteral("Bc5"), &C::Bc5), Importe(QStringLiteral("Bc6"), &C::Bc6),
        Importe(QStringLiteral("BcCc1"), &C::BcCc1), Importe(QStringLiteral("BcCc2"), &C::BcCc2),
        Importe(QStringLiteral("BcCc3"), &C::BcCc3), Importe(QStringLiteral("BcCc4"), &C::BcCc4),
        Importe(QStringLiteral("BcCc5"), &C::BcCc5), Importe(QStringLiteral("BcCc6"), &C::BcCc6),
        Importe(QStringLiteral("BcCa1"), &C::BcCa1), Importe(QStringLiteral("BcCa2"), &C::BcCa2),
        Importe(QStringLiteral("BcCa3"), &C::BcCa3), Importe(QStringLiteral("BcCa4"), &C::BcCa4),
        Importe(QStringLiteral("BcCa5"), &C::BcCa5), Importe(QStringLiteral("BcCa6"), &C::BcCa6),
        Importe(QStringLiteral("BcCa7"), &C::BcCa7), Importe(QStringLiteral("BcCa8"), &C::BcCa8),
        Importe(QStringLiteral("BcCa9"), &C::BcCa9), Importe(QStringLiteral("BcCa10"), &C::BcCa10),
        Importe(QStringLiteral("BcCa11"), &C::BcCa11), Importe(QStringLiteral("BcCa12"), &C::BcCa12),
        Importe(QStringLiteral("BcCa13"), &C::BcCa13), Importe(QStringLiteral("BcCa14"), &C::BcCa14),
        Importe(QStringLiteral("BcCaCc1"), &C::BcCaCc1), Importe(QStringLiteral("BcCaCc2"), &C::BcCaCc2),
        Importe(QStringLiteral("BcCaCc3"), &C::BcCaCc3), Importe(QStringLiteral("BcCaCc4"), &C::BcCaCc4),
        Importe(QStringLiteral("BcCaCc5"), &C::BcCaCc5), Importe(QStringLiteral("BcCaCc6"), &C::BcCaCc6),
        Importe(QStringLiteral("Br21"), &C::Br21), Importe(QStringLiteral("Cr21"), &C::Cr21),
        Importe(QStringLiteral("Br1Cc"), &C::Br1Cc), Importe(QStringLiteral("Br2Cc"), &C::Br2Cc),
        Importe(QStringLiteral("Br3Cc"), &C::Br3Cc), Importe(QStringLiteral("Br4Cc"), &C::Br4Cc),
        Importe(QStringLiteral("Br5Cc"), &C::Br5Cc), Importe(QStringLiteral("Br6Cc"), &C::Br6Cc),
        Importe(QStringLiteral("Br1Ca"), &C::Br1Ca), Importe(QStringLiteral("Br2Ca"), &C::Br2Ca),
        Importe(QStringLiteral("Br3Ca"), &C::Br3Ca), Importe(QStringLiteral("Br4Ca"), &C::Br4Ca),
        Importe(QStringLiteral("Br5Ca"), &C::Br5Ca), Importe(QStringLiteral("Br6Ca"), &C::Br6Ca),
        Importe(QStringLiteral("Br7Ca"), &C::Br7Ca), Importe(QStringLiteral("Br8Ca"), &C::Br8Ca),
        Importe(QStringLiteral("Br9Ca"), &C::Br9Ca), Importe(QStringLiteral("Br10Ca"), &C::Br10Ca),
        Importe(QStringLiteral("Br1CaCc"), &C::Br1CaCc), Importe(QStringLiteral("Br2CaCc"), &C::Br2CaCc),
        Importe(QStringLiteral("Br3CaCc"), &C::Br3CaCc), Importe(QStringLiteral("Br4CaCc"), &C::Br4CaCc),
        Importe(QStringLiteral("Br5CaCc"), &C::Br5CaCc), Importe(QStringLiteral("Br6CaCc"), &C::Br6CaCc),

        // Rectification of deductions by box and rate.
        Importe(QStringLiteral("C2204R"), &C::C2204R), Importe(QStringLiteral("C2210R"), &C::C2210R),
        Importe(QStringLiteral("C2221R"), &C::C2221R), Importe(QStringLiteral("C2304R"), &C::C2304R),
        Importe(QStringLiteral("C2310R"), &C::C2310R), Importe(QStringLiteral("C2321R"), &C::C2321R),
        Importe(QStringLiteral("C2404R"), &C::C2404R), Importe(QStringLiteral("C2410R"), &C::C2410R),
        Importe(QStringLiteral("C2421R"), &C::C2421R), Importe(QStringLiteral("C2504R"), &C::C2504R),
        Importe(QStringLiteral("C2510R"), &C::C2510R), Importe(QStringLiteral("C2521R"), &C::C2521R),
        Importe(QStringLiteral("C3004R"), &C::C3004R), Importe(QStringLiteral("C3010R"), &C::C3010R),
        Importe(QStringLiteral("C3021R"), &C::C3021R), Importe(QStringLiteral("C3104R"), &C::C3104R),
        Importe(QStringLiteral("C3110R"), &C::C3110R), Importe(QStringLiteral("C3121R"), &C::C3121R),
        Importe(QStringLiteral("C3204R"), &C::C3204R), Importe(QStringLiteral("C3210R"), &C::C3210R),
        Importe(QStringLiteral("C3221R"), &C::C3221R), Importe(QStringLiteral("C3304R"), &C::C3304R),
        Importe(QStringLiteral("C3310R"), &C::C3310R), Importe(QStringLiteral("C3321R"), &C::C3321R),
        Importe(QStringLiteral("C2604R"), &C::C2604R), Importe(QStringLiteral("C2610R"), &C::C2610R),
        Importe(QStringLiteral("C2621R"), &C::C2621R), Importe(QStringLiteral("C2704R"), &C::C2704R),
        Importe(QStringLiteral("C2710R"), &C::C2710R), Importe(QStringLiteral("C2721R"), &C::C2721R),
        Importe(QStringLiteral("C2804R"), &C::C2804R), Importe(QStringLiteral("C2810R"), &C::C2810R),
        Importe(QStringLiteral("C2821R"), &C::C2821R), Importe(QStringLiteral("C2904R"), &C::C2904R),
        Importe(QStringLiteral("C2910R"), &C::C2910R), Importe(QStringLiteral("C2921R"), &C::C2921R),
        Importe(QStringLiteral("C2204CcR"), &C::C2204CcR), Importe(QStringLiteral("C2210CcR"), &C::C2210CcR),
        Importe(QStringLiteral("C2221CcR"), &C::C2221CcR), Importe(QStringLiteral("C2304CcR"), &C::C2304CcR),
        Importe(QStringLiteral("C2310CcR"), &C::C2310CcR), Importe(QStringLiteral("C2321CcR"), &C::C2321CcR),
        Importe(QStringLiteral("C2404CcR"), &C::C2404CcR), Importe(QStringLiteral("C2410CcR"), &C::C2410CcR),
        Importe(QStringLiteral("C2421CcR"), &C::C2421CcR), Importe(QStringLiteral("C2504CcR"), &C::C2504CcR),
        Importe(QStringLiteral("C2510CcR"), &C::C2510CcR), Importe(QStringLiteral("C2521CcR"), &C::C2521CcR),

        // Year-end information (its page is shown last, the no-volume mark at its end).
        Texto(QStringLiteral("T09"), &C::T09, 40).finAno(QStringLiteral("Txtp1(9)")),
        Texto(QStringLiteral("T10"), &C::T10, 1).finAno(QStringLiteral("Txtp1(10)")),
        Texto(QStringLiteral("T11"), &C::T11, 6).finAno(QStringLiteral("Txtp1(11)")),
        Texto(QStringLiteral("T12"), &C::T12, 40).finAno(QStringLiteral("Txtp1(12)")),
        Texto(QStringLiteral("T13"), &C::T13, 1).finAno(QStringLiteral("Txtp1(13)")),
        Texto(QStringLiteral("T14"), &C::T14, 6).finAno(QStringLiteral("Txtp1(14)")),
        Texto(QStringLiteral("T15"), &C::T15, 40).finAno(QStringLiteral("Txtp1(15)")),
        Texto(QStringLiteral("T16"), &C::T16, 1).finAno(QStringLiteral("Txtp1(16)")),
        Texto(QStringLiteral("T17"), &C::T17, 6).finAno(QStringLiteral("Txtp1(17)")),
        Texto(QStringLiteral("T18"), &C::T18, 40).finAno(QStringLiteral("Txtp1(18)")),
        Texto(QStringLiteral("T19"), &C::T19, 1).finAno(QStringLiteral("Txtp1(19)")),
        Texto(QStringLiteral("T20"), &C::T20, 6).finAno(QStringLiteral("Txtp1(20)")),
        Texto(QStringLiteral("T21"), &C::T21, 40).finAno(QStringLiteral("Txtp1(21)")),
        Texto(QStringLiteral("T22"), &C::T22, 1).finAno(QStringLiteral("Txtp1(22)")),
        Texto(QStringLiteral("T23"), &C::T23, 6).finAno(QStringLiteral("Txtp1(23)")),
        Texto(QStringLiteral("T24"), &C::T24, 40).finAno(QStringLiteral("Txtp1(24)")),
        Texto(QStringLiteral("T25"), &C::T25, 1).finAno(QStringLiteral("Txtp1(25)")),
        Texto(QStringLiteral("T26"), &C::T26, 6).finAno(QStringLiteral("Txtp1(26)")),
        Texto(QStringLiteral("Op3Per"), &C::Op3Per, 1).finAno(QStringLiteral("Txtp1(27)")),
        Importe(QStringLiteral("C80"), &C::C80).finAno(QStringLiteral("txtCla80")),
        Importe(QStringLiteral("C81"), &C::C81).finAno(QStringLiteral("txtCla81")),
        Importe(QStringLiteral("C82"), &C::C82).finAno(),
        Importe(QStringLiteral("C83"), &C::C83).finAno(QStringLiteral("txtCla83")),
        Importe(QStringLiteral("C84"), &C::C84).finAno(QStringLiteral("txtCla84")),
        Importe(QStringLiteral("C85"), &C::C85).finAno(QStringLiteral("txtCla85")),
        Importe(QStringLiteral("C86"), &C::C86).finAno(QStringLiteral("txtCla86")),
        Importe(QStringLiteral("C87"), &C::C87).finAno(),
        Importe(QStringLiteral("C88"), &C::C88).finAno(QStringLiteral("txtCla88")),
        Importe(QStringLiteral("C76"), &C::C76).editor(QStringLiteral("txtCla76")),
        Importe(QStringLiteral("C77"), &C::C77).editor(QStringLiteral("txtCla77")),
        Texto(QStringLiteral("ProrrataEsp"), &C::ProrrataEsp, 1).editor(QStringLiteral("TxtProrrataEsp")),
        Texto(QStringLiteral("RenoProrrataEsp"), &C::RenoProrrataEsp, 1).editor(QStringLiteral("TxtRenoProrrataEsp")),
        Texto(QStringLiteral("tributacion"), &C::Tributacion, 1).lista(QStringLiteral("CmbTributacion")),
        Texto(QStringLiteral("Cas80Manual"), &C::Cas80Manual, 1),
        Importe(QStringLiteral("C80Desglose"), &C::C80Desglose),
        Importe(QStringLiteral("C80DesMod"), &C::C80DesMod),
        Importe(QStringLiteral("C93"), &C::C93).finAno(QStringLiteral("txtCla93")),
        Importe(QStringLiteral("C94"), &C::C94).finAno(QStringLiteral("txtCla94")),
        Importe(QStringLiteral("C95"), &C::C95).finAno(QStringLiteral("txtCla95")),
        Importe(QStringLiteral("C96"), &C::C96).finAno(QStringLiteral("txtCla96")),
        Importe(QStringLiteral("C97"), &C::C97).finAno(QStringLiteral("txtCla97")),
        Importe(QStringLiteral("C98"), &C::C98).finAno(QStringLiteral("txtCla98")),
        Importe(QStringLiteral("C79"), &C::C79).finAno(QStringLiteral("txtCla79")),
        Importe(QStringLiteral("C99"), &C::C99).finAno(QStringLiteral("txtCla99")),
        // 2021: the year-end boxes in place of box 85.
        Importe(QStringLiteral("C125"), &C::C125).finAno(QStringLiteral("txtCla125")).desde2021(),
        Importe(QStringLiteral("C126"), &C::C126).finAno(QStringLiteral("txtCla126")).desde2021(),
        Importe(QStringLiteral("C127"), &C::C127).finAno(QStringLiteral("txtCla127")).desde2021(),
        Importe(QStringLiteral("C128"), &C::C128).finAno(QStringLiteral("txtCla128")).desde2021(),
        Texto(QStringLiteral("NoVolOpe"), &C::NoVolOpe, 1).finAno(QStringLiteral("txtNoVolOpe")),

        // Compensation applied and left (the 2020 design has neither).
        Importe(QStringLiteral("CN78"), &C::CN78).editor(QStringLiteral("TxtCla78")).desde2021(),
        Importe(QStringLiteral("CN87"), &C::CN87).editor(QStringLiteral("TxtCla87")).desde2021(),

        // The boxes of the second half of 2021 in place of box 61.
        Importe(QStringLiteral("C120"), &C::C120).editor(QStringLiteral("TxtCla120")).desde2021(),
        Importe(QStringLiteral("C122"), &C::C122).editor(QStringLiteral("TxtCla122")).desde2021(),
        Importe(QStringLiteral("C123"), &C::C123).editor(QStringLiteral("TxtCla123")).desde2021(),
        Importe(QStringLiteral("C124"), &C::C124).editor(QStringLiteral("TxtCla124")).desde2021(),

        // State: a save puts the return back to generated, a filed one too (what is stored
        // may no longer be what was filed); the lock follows the record.
        Texto(QStringLiteral("list"), &C::List, 1).graba(generado),
        Calculada<C>(QStringLiteral("fecpres"), TipoColumna::Fecha, 0, sinFecha),
        Marca(QStringLiteral("bloqueo"), &C::Bloqueado),

        // Written by the state change and the filing, never by a save.
        Texto(QStringLiteral("comdev"), &C::ComDev, 1).nunca(),
        Texto(QStringLiteral("csv"), &C::CSV, 20).nunca().desde2021(),
    };
    // The reference stays valid until the program ends its static objects, so callers may keep it,
    // and const stops them from altering what others share. The list does not depend on the year
    // or on the operation: entries marked desde2021() are present for a 2020 return as well, and
    // "comdev" and "csv" are present although a save does not write them. The marks on the entry,
    // not its absence from the list, tell the cases apart.
    return t;
}

// The agricultural lines of Act303 have no class of their own: their fields are single members of
// Cls303, so the record holds one such line at a time and NumActAgri says which. To handle several
// lines, those members must be refilled together with the number before each one. The Ag prefix
// separates these columns from the simplified ones of the same table, as with AgCuoDev and
// CuoDevOp. Two columns do not follow their member's name: AgCuoOp is CuoSopAgr and AgCuoRs is
// CuoAnualAgr.
const TablaCampos<Cls303> &Cls303::CamposActAgricola()
{
    // The lambda is called on the spot, and its result initialises the table. The list is put
    // together in two steps, key and then columns, which needs a variable that can still change;
    // inside the lambda it can, while the finished table remains const. It runs on the first call
    // only, as in CamposMod303.
    static const TablaCampos<C> t = [] {
        // The kind and the number member must belong together. With agricola and &C::NumRegSimpl
        // the code would still compile, since both number members are of type int, but
        // agricultural lines would be stored under the number of the current simplified line and
        // could overwrite one another. claveLinea returns a new list by value, so what is appended
        // to it here does not reach the simplified table.
        TablaCampos<C> c = claveLinea(agricola, &C::NumActAgri);
        // The columns go after the key entries, so the key keeps its place at the front: eight
        // entries from claveLinea and eight of its own, sixteen in total. None of these eight
        // carries a key or insert mark, so they are ordinary data columns, and changing one of
        // them changes the line without moving it to another row.
        c.insert(c.end(), {
            Texto(QStringLiteral("AgCod"), &C::CodAgr, 10).editor(QStringLiteral("TxtCodAgr")),
            Importe(QStringLiteral("AgVolIng"), &C::VolIngAgr).editor(QStringLiteral("TxtVolIngAgr")),
            Importe(QStringLiteral("AgIndCuo"), &C::IndCuotaAgr).editor(QStringLiteral("TxtIndCuoAgr")),
            Importe(QStringLiteral("AgCuoDev"), &C::CuoDevAgr).editor(QStringLiteral("TxtCuoDevAgr")),
            Importe(QStringLiteral("AgPorIng"), &C::PorIngAgr).editor(QStringLiteral("TxtPorIngAgr")),
            Importe(QStringLiteral("AgIngCta"), &C::IngCtaAgr).editor(QStringLiteral("TxtIngCtaAgr")),
            Importe(QStringLiteral("AgCuoOp"), &C::CuoSopAgr).editor(QStringLiteral("TxtCuoSopAgr")),
            Importe(QStringLiteral("AgCuoRs"), &C::CuoAnualAgr).editor(QStringLiteral("TxtCuoAnuAgr")),
        });
        // The local list becomes the static table, so no reference to a local survives the lambda.
        // The return type is deduced from this statement and has to stay the table type itself.
        return c;
    }();
    // The same list comes back on each call, whatever line the record holds at that moment. The
    // line is chosen later, when the entries are applied to a record, through its NumActAgri.
    return t;
}

// The simplified-regime lines share Act303 and the key layout with the agricultural ones but use
// their own members, so the record can hold one current line of each kind side by side.
// NumRegSimpl says which simplified line the members stand for, and it has to change together with
// them: new values under the old number would be addressed to the previous line.
const TablaCampos<Cls303> &Cls303::CamposActSimplificada()
{
    // The same build-once pattern as in CamposActAgricola, with a separate static list. The two
    // tables are independent after construction, and asking for one does not build the other.
    static const TablaCampos<C> t = [] {
        // The pair for this table is "B" with NumRegSimpl. A record whose NumRegSimpl is 3
        // addresses the row "B", 3 of its return, while the agricultural table, applied to the
        // same record, follows NumActAgri and "A".
        TablaCampos<C> c = claveLinea(simplificada, &C::NumRegSimpl);
        // The units and amounts alternate in the Txtmod boxes: Uni n is box 2n-1 and Imp n is box
        // 2n, so Uni3 is Txtmod(5), Imp3 is Txtmod(6), and the seventh pair ends at 13 and 14. The
        // remaining indexes do not follow the order of the list: IngCta is box 0, CuoMin is 20 and
        // the CuoRs after it is 19. Each index from 0 to 20 is used once, so a box given to a new
        // column needs a new index. With the eight key entries the table has 39.
        c.insert(c.end(), {
            Texto(QStringLiteral("Epi"), &C::Epi, 10).editor(QStringLiteral("Txtp4(0)")),
            Importe(QStringLiteral("Uni1"), &C::Uni1).editor(QStringLiteral("Txtmod(1)")),
            Importe(QStringLiteral("Uni2"), &C::Uni2).editor(QStringLiteral("Txtmod(3)")),
            Importe(QStringLiteral("Uni3"), &C::Uni3).editor(QStringLiteral("Txtmod(5)")),
            Importe(QStringLiteral("Uni4"), &C::Uni4).editor(QStringLiteral("Txtmod(7)")),
            Importe(QStringLiteral("Uni5"), &C::Uni5).editor(QStringLiteral("Txtmod(9)")),
            Importe(QStringLiteral("Uni6"), &C::Uni6).editor(QStringLiteral("Txtmod(11)")),
            Importe(QStringLiteral("Uni7"), &C::Uni7).editor(QStringLiteral("Txtmod(13)")),
            Importe(QStringLiteral("Imp1"), &C::Imp1).editor(QStringLiteral("Txtmod(2)")),
            Importe(QStringLiteral("Imp2"), &C::Imp2).editor(QStringLiteral("Txtmod(4)")),
            Importe(QStringLiteral("Imp3"), &C::Imp3).editor(QStringLiteral("Txtmod(6)")),
            Importe(QStringLiteral("Imp4"), &C::Imp4).editor(QStringLiteral("Txtmod(8)")),
            Importe(QStringLiteral("Imp5"), &C::Imp5).editor(QStringLiteral("Txtmod(10)")),
            Importe(QStringLiteral("Imp6"), &C::Imp6).editor(QStringLiteral("Txtmod(12)")),
            Importe(QStringLiteral("Imp7"), &C::Imp7).editor(QStringLiteral("Txtmod(14)")),
            Importe(QStringLiteral("CuoDevOp"), &C::CuoDevOp).editor(QStringLiteral("Txtmod(15)")),
            Importe(QStringLiteral("Reduc"), &C::Reduc).editor(QStringLiteral("Txtmod(16)")),
            Importe(QStringLiteral("IndActTmp"), &C::IndActTmp).editor(QStringLiteral("txtNum7")),
            Importe(QStringLiteral("PorIngCta"), &C::PorIngCta).editor(QStringLiteral("txtNum8")),
            Importe(QStringLiteral("IngCta"), &C::IngCta).editor(QStringLiteral("Txtmod(0)")),
            Importe(QStringLiteral("CuoSopOp"), &C::CuoSopOp).editor(QStringLiteral("Txtmod(17)")),
            Importe(QStringLiteral("SopIndTmp"), &C::SopIndTmp).editor(QStringLiteral("txtNum10")),
            Importe(QStringLiteral("Resul"), &C::Resul).editor(QStringLiteral("txtNum11")),
            Importe(QStringLiteral("PorCuoMin"), &C::PorCuoMin).editor(QStringLiteral("txtNum12")),
            Importe(QStringLiteral("DevCuoSopOp"), &C::DevCuoSopOp).editor(QStringLiteral("Txtmod(18)")),
            Importe(QStringLiteral("CuoMin"), &C::CuoMin).editor(QStringLiteral("Txtmod(20)")),
            Importe(QStringLiteral("CuoRs"), &C::CuoRs).editor(QStringLiteral("Txtmod(19)")),
            Marca(QStringLiteral("ActTemp"), &C::ActTemp).casilla(QStringLiteral("ChkTemp")),
            Entero(QStringLiteral("DiasAnt"), &C::DiasAnt).editor(QStringLiteral("tDAnt")),
            Entero(QStringLiteral("DiasTri"), &C::DiasTri).editor(QStringLiteral("tDTri")),
            Texto(QStringLiteral("Eact"), &C::Eact, 1).lista(QStringLiteral("CmbEact")),
        });
        // At this point the key entries are still first and the 31 columns follow in the order
        // written above. The list leaves the lambda as a value and is not changed again.
        return c;
    }();
    // As with the other two tables, callers receive a shared, constant list that outlives the
    // record they use it with. It describes columns only, so it is the same for a return with no
    // simplified lines as for one with several.
    return t;
}
