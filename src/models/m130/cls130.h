#pragma once
// One model 130 row (table Mod130): a company's, or one co-owner's share of an
// entity's, figures of one quarter; once loaded with DatosPeriodo, the whole
// return of its taxpayer (the rows whose cif or dni is his NIF) with the boxes
// computed. The taxpayer's quarter totals (Mod130Res) feed the later quarters.
//
// The record keeps no window: the editor hands it its controls by name
// (ControlesEditor, Txtclave(1) ... Txtclave(19)) through Editor. The columns of
// Mod130 and how a save writes them are the table of fields CamposMod130.

#include "models/comun/pago_fraccionado.h"

#include <QString>

// PagViv: "S"/"T" on box 03, "A"/"B" on box 08, "N" none; AplicaArt80: box 13.
class Cls130 : public PagoFraccionado {
public:
    explicit Cls130(const Edition &edicion = Edition::actual());

    bool CeutaMel = false;
    QString AplicaViv;            // "S"/"N": box 16 applies this quarter
    bool ImpresoListado = false;  // the loaded row was listed or filed

    double C01 = 0, C02 = 0, C03 = 0, C04 = 0, C05 = 0, C06 = 0, C07 = 0, C08 = 0, C09 = 0, C10 = 0, C11 = 0,
           C12 = 0, C13 = 0, C14 = 0, C15 = 0, C16 = 0, C17 = 0, C18 = 0;
    QString Numcomple;
    // The row's own figures, as stored.
    double C01Per = 0, C02Per = 0, C05Per = 0, C06Per = 0, C08Per = 0, C10Per = 0, C13Per = 0, C15Per = 0,
           C16Per = 0, C18Per = 0;
    double C08Tot = 0;
    double GasDif = 0;

    // Inserts (Anadir) or updates the row, state "G", and writes its history row.
    // An update writes the row's own figures and never the lock. A failed statement
    // throws ErrorSql: Anadir keeps its value and no history row is written.
    void GrabarMod(bool DesdeFormulario);
    void CalculaModelo(bool Generando = false);
    void CalculaTotales() override { CalculaModelo(); }
    // Loads the company's row of the taxpayer (DniComu with its address number
    // NdirComu, else Cif) and gathers and computes his return.
    bool DatosPeriodo(long Emp, const QString &Cif, int Per, const QString &DniComu, int NdirComu, bool Listar);
    void AsignaValores();
    void RecuperaValores(bool Calculo) override;
    void PagosPosAnt();
    void RdtoNegAnt();
    // Replaces the taxpayer's totals row of the quarter; always 0.
    double GraTotLis(const QString &Dni);
    void CeutaMelilla();

    static const TablaCampos<Cls130> &CamposMod130();

private:
    void Art80Anterior();
    void ViviendaAnterior();
    void MinoracionArt80();
    void CompruebaVivienda();
    void ViviendaListada();
    double ViviendaAnteriores();
};
