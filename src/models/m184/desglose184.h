#pragma once
// The breakdowns of a 184 line held apart from it: the income and expense items of an
// activity (key D) and of a let property (key C). They reach a line only through
// AsignaDesglose (totals recomputed first) and come back through RecuperaDesglose.

#include "models/m184/cls184.h"

#include <QString>

struct DesgloseActividad {
    double R1 = 0, PJ1 = 0, PJ2 = 0, PJ3 = 0, PJ4 = 0, R2 = 0, R3 = 0, R4 = 0;
    double GtosPer = 0, GtosPer1 = 0, GtosPer2 = 0, GtosPer3 = 0;
    double Adq_Bienes = 0, Adq_Bienes1 = 0, Adq_Bienes2 = 0, Adq_Bienes3 = 0, Adq_Bienes4 = 0, Adq_Bienes5 = 0,
           Adq_Bienes6 = 0;
    double Tributos = 0, Tributos1 = 0, Tributos2 = 0;
    double OGtos = 0, OGtos1 = 0, OGtos2 = 0, OGtos3 = 0, OGtos4 = 0, OGtos5 = 0;
    QString CrCobPag;
    QString Regimen;
};

struct DesgloseInmueble {
    QString RefCat;
    double Ingresos = 0, Gastos = 0;
    double Intereses = 0, IPdteDedAntI = 0, IApliEjerI = 0, IPdteDedEjerI = 0;
    double GtosRepar = 0, IPdteDedAntG = 0, IApliEjerG = 0, IPdteDedEjerG = 0;
    double TributosRT = 0, SaldoDudosoCobro = 0, ServPersonales = 0, PrimasSeguros = 0;
    double AmoInmCont = 0, AmoInmDed = 0, AmoMueCont = 0, AmoMueDed = 0, GtosDed = 0, RdtoNeto = 0;
    int DiasArrend = 0;
    int CriterioAmor = 0;   // of the property's yearly data; 0 while not read
    double Inter1 = 0, GtosRep1 = 0, Inter2 = 0, GtosRep2 = 0, Inter3 = 0, GtosRep3 = 0, Inter4 = 0, GtosRep4 = 0;
    double ApliInter1 = 0, ApliGtosRep1 = 0, ApliInter2 = 0, ApliGtosRep2 = 0, ApliInter3 = 0, ApliGtosRep3 = 0;
    double ApliInter4 = 0, ApliGtosRep4 = 0, ApliInter5 = 0, ApliGtosRep5 = 0;
    double PendInter2 = 0, PendGtosRep2 = 0, PendInter3 = 0, PendGtosRep3 = 0, PendInter4 = 0, PendGtosRep4 = 0;
    double PendInter5 = 0, PendGtosRep5 = 0;
};

namespace Gen184 {
// Key "D": the activity record into the line, else the real-estate record (its net
// yield also as the line's attributable amount); the record's totals recomputed first.
void AsignaDesglose(DesgloseActividad &act, DesgloseInmueble &inm, Cls184 &linea, const QString &clave);
// The line into the record of its own key; nothing recomputed.
void RecuperaDesglose(const Cls184 &linea, DesgloseActividad &act, DesgloseInmueble &inm);
void LimpiaDesglose(DesgloseActividad &act, DesgloseInmueble &inm);
void CalculaDesgloseActividad(DesgloseActividad &act);
void CalculaDesgloseInmueble(DesgloseInmueble &inm);
// The whole yield of the record as the line computes it (Cls184::CalculaRdtoInmueble)
// for the entity cifE: with Generar the property's pending amounts are reloaded
// first, else those of the record are used (a criterion not yet read is read).
void CalculaDesgloseInmueble(DesgloseInmueble &inm, const QString &cifE, bool Generar);
// The days let, the amortisation criterion and the four years' pending amounts of
// the record's property for the entity cifE (none: 0 days, criterion 1, nothing pending).
void CargaImportesPendientes(DesgloseInmueble &inm, const QString &cifE);
}
