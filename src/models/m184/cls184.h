#pragma once
// One line of an entity's model 184 (Mod1841): the entity line (Z/Z, Apunte 1), an
// income, deduction or withholding line (keys A to L), or a member line (X/X). The
// object also carries the breakdowns of the real-estate (C) and activity (D) lines
// and computes their yields and the interest and repair expenses carried forward.
//
// Which field goes to which column is one table of fields (Campos); the update
// script is checked against it. The editor is reached through ControlesEditor: the
// record includes no window.

#include "data/edition.h"
#include "models/comun/tabla_campos.h"

#include <QDate>
#include <QString>

class Cls184 {
public:
    explicit Cls184(const Edition &edicion = Edition::actual());

    bool Anadir = false;       // the next save inserts the row (else it updates it)
    int Emp = 0;
    QString CifE;              // the entity's NIF: with Ano and RefCat, the property's yearly data
    int Ndir = 0;
    int codE = 0;
    QString Aplicacion;
    int Ano = 0;
    QString Clave, SubClave, Tipo;
    int Apunte = 0;
    QString Pais;
    double Ingresos = 0, Gastos = 0, Atribuible = 0;
    double RetAlq = 0;         // withholdings on a property's rents; never stored
    QString NIF, RSocial;
    double Porcentaje = 0;
    QString TipoAct, Regimen, Iae;
    QDate FecAdq;
    QString NifRep, CodPro;
    int NumDias = 0;
    double M1 = 0, M2 = 0, MR2 = 0, M3 = 0, MR3 = 0, M4 = 0, MR4 = 0, M5 = 0, M6 = 0, M7 = 0, M8 = 0, M9 = 0;
    double M10 = 0, M11 = 0;
    double PI1 = 0, PI2 = 0, PI3 = 0, PI4 = 0, PI5 = 0, PI6 = 0;
    double PJ1 = 0, PJ2 = 0, PJ3 = 0, PJ4 = 0, PJ5 = 0, PJ6 = 0;
    double R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0;
    double T1 = 0;
    QString Objeto, Tributacion;
    int NumLin = 0;
    QString Com_Sig, Com_Dir, Com_num, Com_Pis, Com_esc, Com_Pue, Com_cpo, Com_pob;
    QString RefCat;
    // Activity breakdown (key D).
    double GtosPer = 0, GtosPer1 = 0, GtosPer2 = 0, GtosPer3 = 0;
    double Adq_Bienes = 0, Adq_Bienes1 = 0, Adq_Bienes2 = 0, Adq_Bienes3 = 0, Adq_Bienes4 = 0, Adq_Bienes5 = 0,
           Adq_Bienes6 = 0;
    double Tributos = 0, Tributos1 = 0, Tributos2 = 0;
    double OGtos = 0, OGtos1 = 0, OGtos2 = 0, OGtos3 = 0, OGtos4 = 0, OGtos5 = 0;
    QString CrCobPag;
    double ProvDed = 0;
    // Real-estate breakdown (key C).
    int DiasArrend = 0;
    int CriterioAmor = 0;      // 1 only the days let, 2 all the year's amortisation
    double Intereses = 0, IPdteDedAntI = 0, IApliEjerI = 0, IPdteDedEjerI = 0;
    double GtosRepar = 0, IPdteDedAntG = 0, IApliEjerG = 0, IPdteDedEjerG = 0;
    double TributosRT = 0, SaldoDudosoCobro = 0, ServPersonales = 0, PrimasSeguros = 0;
    double AmoInmCont = 0, AmoInmDed = 0, AmoMueCont = 0, AmoMueDed = 0, GtosDed = 0, RdtoNeto = 0;
    double Inter1 = 0, GtosRep1 = 0, Inter2 = 0, GtosRep2 = 0, Inter3 = 0, GtosRep3 = 0, Inter4 = 0, GtosRep4 = 0;
    double ApliInter1 = 0, ApliGtosRep1 = 0, ApliInter2 = 0, ApliGtosRep2 = 0, ApliInter3 = 0, ApliGtosRep3 = 0;
    double ApliInter4 = 0, ApliGtosRep4 = 0, ApliInter5 = 0, ApliGtosRep5 = 0;
    double PendInter2 = 0, PendGtosRep2 = 0, PendInter3 = 0, PendGtosRep3 = 0, PendInter4 = 0, PendGtosRep4 = 0;
    double PendInter5 = 0, PendGtosRep5 = 0;

    // The editor window whose page a save from the form reads.
    ControlesEditor *Editor = nullptr;

    // Saves the line: inserted (Anadir; the next free Apunte taken in the insert, 1 for
    // the entity page) or updated by its six identity columns. Pag: 1 entity page, 2 an
    // income line, 3 a member line. A C 01/02 line writes back the amounts still pending
    // to the property's yearly data. False when the update found no row (said to the
    // user): nothing was saved and Anadir stays. A refused statement throws ErrorSql.
    bool GrabarMod(bool DesdeFormulario, int Pag);
    void AsignaValores() {}
    void RecuperaValores(int Pag);
    void RecuperaComunero(int emp, const QString &nif);

    // The property's yearly data: days let, criterion, amounts pending from four years.
    void CargaImportesPendientes();
    void ActualizarImportesPendientes();
    // Real-estate yield and carry-forward; Generar reloads the pending amounts first.
    void CalculaRdtoInmueble(bool Generar);
    // Activity totals and the 5 % of the simplified regime.
    void CalculaRdtoActEco();

    static const TablaCampos<Cls184> &Campos();
    const Edition &edicion() const { return edicion_; }

private:
    int SiguienteApunte() const;
    double DamePorcenAmor() const;
    void LimpiaLinea();

    Edition edicion_;
};
