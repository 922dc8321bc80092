/*
 * Moves the activity and property breakdowns between their own records and a Cls184 line,
 * recomputing the totals on the way in. The full property yield is not repeated here: the record
 * is loaded into a temporary C line, Cls184 computes it, and the result is copied back. The two
 * long copy lists mirror each other, and a field missing from either is lost on that round trip.
 * The line's key decides which record takes part; the other one is left alone.
 */
#include "models/m184/desglose184.h"

namespace Gen184 {

// Regimen has to be in the record already, since it decides R4. The subtotals GtosPer and OGtos
// are overwritten from their parts, so a value put directly into them does not last.
void CalculaDesgloseActividad(DesgloseActividad &a)
{
    a.R1 = a.PJ1 + a.PJ2 + a.PJ3 + a.PJ4;
    a.GtosPer = a.GtosPer1 + a.GtosPer2 + a.GtosPer3;
    a.OGtos = a.OGtos1 + a.OGtos2 + a.OGtos3;
    a.R2 = a.Adq_Bienes1 + a.Adq_Bienes2 + a.GtosPer + a.Adq_Bienes3 + a.Adq_Bienes4 + a.Adq_Bienes5 + a.Adq_Bienes6 + a.OGtos
         + a.Tributos1 + a.Tributos2 + a.OGtos4 + a.OGtos5;
    a.R3 = a.R1 - a.R2;
    a.R4 = (a.R3 > 0 && a.Regimen == QLatin1String("2")) ? a.R3 * 0.05 : 0;
}

// Only adds up: the applied amounts and the deductible amortisation are taken as they stand, with
// no database access and no carry-forward. The overload with cifE is the one that works those out.
void CalculaDesgloseInmueble(DesgloseInmueble &i)
{
    i.Gastos = i.IApliEjerI + i.IPdteDedAntI + i.IPdteDedAntG + i.IApliEjerG + i.TributosRT + i.SaldoDudosoCobro
             + i.ServPersonales + i.PrimasSeguros + i.AmoInmDed + i.AmoMueDed + i.GtosDed;
    i.RdtoNeto = i.Ingresos - i.Gastos;
}

namespace {

// A key C line of the fiscal year for the entity, holding the record.
Cls184 lineaInmueble(DesgloseInmueble &inm, const QString &cifE)
{
    Cls184 l;
    // A new line has Ano 0, and the property's yearly row is looked up by Ano, RefCat and CifE;
    // RefCat arrives with AsignaDesglose below.
    l.Ano = l.edicion().ano();
    l.CifE = cifE;
    l.Clave = QStringLiteral("C");
    DesgloseActividad act;
    // AsignaDesglose recomputes Gastos and RdtoNeto in the record it is given. The copy puts them
    // back, so building the temporary line leaves the caller's record unchanged.
    const DesgloseInmueble copia = inm;
    AsignaDesglose(act, inm, l, l.Clave);
    inm = copia;
    return l;
}

}

void CalculaDesgloseInmueble(DesgloseInmueble &inm, const QString &cifE, bool Generar)
{
    Cls184 l = lineaInmueble(inm, cifE);
    // Left at 0, the criterion would be treated as 1 even for a property that has 2. It is read
    // through a second line because the load also replaces the days and the four years' amounts,
    // and without Generar those of the record must stand. With Generar the calculation loads
    // everything itself.
    if (!Generar && l.CriterioAmor == 0) {
        Cls184 datos = l;
        datos.CargaImportesPendientes();
        l.CriterioAmor = datos.CriterioAmor;
    }
    l.CalculaRdtoInmueble(Generar);
    DesgloseActividad act;
    // The temporary line has key C, so everything goes to inm and act is only there to fill the
    // parameter.
    RecuperaDesglose(l, act, inm);
}

// Copies back just the ten values loaded. The applied amounts, the pending ones and the yield in
// the record remain those of the last calculation until it is run again.
void CargaImportesPendientes(DesgloseInmueble &inm, const QString &cifE)
{
    Cls184 l = lineaInmueble(inm, cifE);
    l.CargaImportesPendientes();
    inm.DiasArrend = l.DiasArrend;
    inm.CriterioAmor = l.CriterioAmor;
    inm.Inter1 = l.Inter1;
    inm.Inter2 = l.Inter2;
    inm.Inter3 = l.Inter3;
    inm.Inter4 = l.Inter4;
    inm.GtosRep1 = l.GtosRep1;
    inm.GtosRep2 = l.GtosRep2;
    inm.GtosRep3 = l.GtosRep3;
    inm.GtosRep4 = l.GtosRep4;
}

// The key passed in chooses the record, not linea.Clave, and any key other than D is handled as a
// property. The chosen record is changed too, as its totals are recomputed before the copy.
void AsignaDesglose(DesgloseActividad &act, DesgloseInmueble &inm, Cls184 &l, const QString &clave)
{
    if (clave == QLatin1String("D")) {
        // R4 depends on the regime in the record, not the line's, and Regimen is not copied to the
        // line. Ingresos, Gastos and Atribuible of a D line are not touched either.
        CalculaDesgloseActividad(act);
        l.R1 = act.R1;
        l.PJ1 = act.PJ1;
        l.PJ2 = act.PJ2;
        l.PJ3 = act.PJ3;
        l.PJ4 = act.PJ4;
        l.R2 = act.R2;
        l.R3 = act.R3;
        l.R4 = act.R4;
        l.GtosPer = act.GtosPer;
        l.GtosPer1 = act.GtosPer1;
        l.GtosPer2 = act.GtosPer2;
        l.GtosPer3 = act.GtosPer3;
        l.Adq_Bienes = act.Adq_Bienes;
        l.Adq_Bienes1 = act.Adq_Bienes1;
        l.Adq_Bienes2 = act.Adq_Bienes2;
        l.Adq_Bienes3 = act.Adq_Bienes3;
        l.Adq_Bienes4 = act.Adq_Bienes4;
        l.Adq_Bienes5 = act.Adq_Bienes5;
        l.Adq_Bienes6 = act.Adq_Bienes6;
        l.Tributos = act.Tributos;
        l.Tributos1 = act.Tributos1;
        l.Tributos2 = act.Tributos2;
        l.OGtos = act.OGtos;
        l.OGtos1 = act.OGtos1;
        l.OGtos2 = act.OGtos2;
        l.OGtos3 = act.OGtos3;
        l.OGtos4 = act.OGtos4;
        l.OGtos5 = act.OGtos5;
        l.CrCobPag = act.CrCobPag;
        return;
    }
    // Refreshes Gastos and RdtoNeto so that the line never takes totals older than their items.
    CalculaDesgloseInmueble(inm);
    l.RefCat = inm.RefCat;
    l.Ingresos = inm.Ingresos;
    l.Gastos = inm.Gastos;
    l.Intereses = inm.Intereses;
    l.IPdteDedAntI = inm.IPdteDedAntI;
    l.IApliEjerI = inm.IApliEjerI;
    l.IPdteDedEjerI = inm.IPdteDedEjerI;
    l.GtosRepar = inm.GtosRepar;
    l.IPdteDedAntG = inm.IPdteDedAntG;
    l.IApliEjerG = inm.IApliEjerG;
    l.IPdteDedEjerG = inm.IPdteDedEjerG;
    l.TributosRT = inm.TributosRT;
    l.SaldoDudosoCobro = inm.SaldoDudosoCobro;
    l.ServPersonales = inm.ServPersonales;
    l.PrimasSeguros = inm.PrimasSeguros;
    l.AmoInmCont = inm.AmoInmCont;
    l.AmoInmDed = inm.AmoInmDed;
    l.AmoMueCont = inm.AmoMueCont;
    l.AmoMueDed = inm.AmoMueDed;
    l.GtosDed = inm.GtosDed;
    l.RdtoNeto = inm.RdtoNeto;
    l.DiasArrend = inm.DiasArrend;
    l.CriterioAmor = inm.CriterioAmor;
    l.Inter1 = inm.Inter1;
    l.GtosRep1 = inm.GtosRep1;
    l.Inter2 = inm.Inter2;
    l.GtosRep2 = inm.GtosRep2;
    l.Inter3 = inm.Inter3;
    l.GtosRep3 = inm.GtosRep3;
    l.Inter4 = inm.Inter4;
    l.GtosRep4 = inm.GtosRep4;
    l.ApliInter1 = inm.ApliInter1;
    l.ApliGtosRep1 = inm.ApliGtosRep1;
    l.ApliInter2 = inm.ApliInter2;
    l.ApliGtosRep2 = inm.ApliGtosRep2;
    l.ApliInter3 = inm.ApliInter3;
    l.ApliGtosRep3 = inm.ApliGtosRep3;
    l.ApliInter4 = inm.ApliInter4;
    l.ApliGtosRep4 = inm.ApliGtosRep4;
    l.ApliInter5 = inm.ApliInter5;
    l.ApliGtosRep5 = inm.ApliGtosRep5;
    l.PendInter2 = inm.PendInter2;
    l.PendGtosRep2 = inm.PendGtosRep2;
    l.PendInter3 = inm.PendInter3;
    l.PendGtosRep3 = inm.PendGtosRep3;
    l.PendInter4 = inm.PendInter4;
    l.PendGtosRep4 = inm.PendGtosRep4;
    l.PendInter5 = inm.PendInter5;
    l.PendGtosRep5 = inm.PendGtosRep5;
    // Income of 12000 with expenses of 4500 leaves 7500 in both RdtoNeto and Atribuible.
    l.Atribuible = inm.RdtoNeto;
}

// Here the line's own Clave chooses, so it must be set before the call; an empty one goes to the
// property record.
void RecuperaDesglose(const Cls184 &l, DesgloseActividad &act, DesgloseInmueble &inm)
{
    if (l.Clave == QLatin1String("D")) {
        // The regime travels only in this direction, from line to record, and
        // CalculaDesgloseActividad later depends on it.
        act.Regimen = l.Regimen;
        act.R1 = l.R1;
        act.PJ1 = l.PJ1;
        act.PJ2 = l.PJ2;
        act.PJ3 = l.PJ3;
        act.PJ4 = l.PJ4;
        act.R2 = l.R2;
        act.R3 = l.R3;
        act.R4 = l.R4;
        act.GtosPer = l.GtosPer;
        act.GtosPer1 = l.GtosPer1;
        act.GtosPer2 = l.GtosPer2;
        act.GtosPer3 = l.GtosPer3;
        act.Adq_Bienes = l.Adq_Bienes;
        act.Adq_Bienes1 = l.Adq_Bienes1;
        act.Adq_Bienes2 = l.Adq_Bienes2;
        act.Adq_Bienes3 = l.Adq_Bienes3;
        act.Adq_Bienes4 = l.Adq_Bienes4;
        act.Adq_Bienes5 = l.Adq_Bienes5;
        act.Adq_Bienes6 = l.Adq_Bienes6;
        act.Tributos = l.Tributos;
        act.Tributos1 = l.Tributos1;
        act.Tributos2 = l.Tributos2;
        act.OGtos = l.OGtos;
        act.OGtos1 = l.OGtos1;
        act.OGtos2 = l.OGtos2;
        act.OGtos3 = l.OGtos3;
        act.OGtos4 = l.OGtos4;
        act.OGtos5 = l.OGtos5;
        act.CrCobPag = l.CrCobPag;
        return;
    }
    // Same fields as in AsignaDesglose except Atribuible, which has no place in the record. A new
    // field of the record needs a line in both lists, or a calculation through the temporary line
    // would bring it back with its default value or not at all.
    inm.RefCat = l.RefCat;
    inm.Ingresos = l.Ingresos;
    inm.Gastos = l.Gastos;
    inm.Intereses = l.Intereses;
    inm.IPdteDedAntI = l.IPdteDedAntI;
    inm.IApliEjerI = l.IApliEjerI;
    inm.IPdteDedEjerI = l.IPdteDedEjerI;
    inm.GtosRepar = l.GtosRepar;
    inm.IPdteDedAntG = l.IPdteDedAntG;
    inm.IApliEjerG = l.IApliEjerG;
    inm.IPdteDedEjerG = l.IPdteDedEjerG;
    inm.TributosRT = l.TributosRT;
    inm.SaldoDudosoCobro = l.SaldoDudosoCobro;
    inm.ServPersonales = l.ServPersonales;
    inm.PrimasSeguros = l.PrimasSeguros;
    inm.AmoInmCont = l.AmoInmCont;
    inm.AmoInmDed = l.AmoInmDed;
    inm.AmoMueCont = l.AmoMueCont;
    inm.AmoMueDed = l.AmoMueDed;
    inm.GtosDed = l.GtosDed;
    inm.RdtoNeto = l.RdtoNeto;
    inm.DiasArrend = l.DiasArrend;
    inm.CriterioAmor = l.CriterioAmor;
    inm.Inter1 = l.Inter1;
    inm.GtosRep1 = l.GtosRep1;
    inm.Inter2 = l.Inter2;
    inm.GtosRep2 = l.GtosRep2;
    inm.Inter3 = l.Inter3;
    inm.GtosRep3 = l.GtosRep3;
    inm.Inter4 = l.Inter4;
    inm.GtosRep4 = l.GtosRep4;
    inm.ApliInter1 = l.ApliInter1;
    inm.ApliGtosRep1 = l.ApliGtosRep1;
    inm.ApliInter2 = l.ApliInter2;
    inm.ApliGtosRep2 = l.ApliGtosRep2;
    inm.ApliInter3 = l.ApliInter3;
    inm.ApliGtosRep3 = l.ApliGtosRep3;
    inm.ApliInter4 = l.ApliInter4;
    inm.ApliGtosRep4 = l.ApliGtosRep4;
    inm.ApliInter5 = l.ApliInter5;
    inm.ApliGtosRep5 = l.ApliGtosRep5;
    inm.PendInter2 = l.PendInter2;
    inm.PendGtosRep2 = l.PendGtosRep2;
    inm.PendInter3 = l.PendInter3;
    inm.PendGtosRep3 = l.PendGtosRep3;
    inm.PendInter4 = l.PendInter4;
    inm.PendGtosRep4 = l.PendGtosRep4;
    inm.PendInter5 = l.PendInter5;
    inm.PendGtosRep5 = l.PendGtosRep5;
}

void LimpiaDesglose(DesgloseActividad &act, DesgloseInmueble &inm)
{
    // Assigning new records restores every initial value, including CriterioAmor 0, which makes
    // the next calculation read the property's criterion again.
    act = DesgloseActividad();
    inm = DesgloseInmueble();
}

}
