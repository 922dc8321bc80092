#pragma once
// One model 131 row (table Mod131): a company's, or one co-owner's share of an
// entity's, instalment of one quarter under objective estimation: five activity
// lines and boxes 01 to 15. In listing mode (Listar) the same record holds the
// sum of one taxpayer's rows, and its quarter totals go to Mod131Res.
//
// The record keeps no window: the editor hands it its controls by name
// (txtEpi(1..5), Txtclave(1..30)) through Editor; RecuperaValores reads them,
// AsignaValores writes them. The columns of Mod131 are the table CamposMod131,
// saved and loaded by the one-row base (ClsDeclaracion::GrabaCampos, AbreFila,
// CargaCampos).

#include "models/comun/pago_fraccionado.h"

#include <QString>

class Cls131 : public PagoFraccionado {
public:
    explicit Cls131(const Edition &edicion = Edition::actual());

    bool Varias = false;          // the taxpayer has more than one row in the quarter
    QString Iae1, Iae2, Iae3, Iae4, Iae5;
    double Cuo1 = 0, Cuo2 = 0, Cuo3 = 0, Cuo4 = 0, Cuo5 = 0;
    double Porc1 = 0, Porc2 = 0, Porc3 = 0, Porc4 = 0, Porc5 = 0;
    double Rdo1 = 0, Rdo2 = 0, Rdo3 = 0, Rdo4 = 0, Rdo5 = 0;
    double C01 = 0, C02 = 0, C03 = 0, C04 = 0, C05 = 0, C06 = 0, C07 = 0, C08 = 0, C09 = 0, C10 = 0, C11 = 0,
           C12 = 0, C13 = 0, C14 = 0;

    // Inserts (Anadir: computed from the window when DesdeFormulario, else from
    // the fields) or updates the loaded row from the record's fields (the editor
    // reads its window first with RecuperaValores); state "G", the lock untouched
    // by an update; a history row.
    void GrabarMod(bool DesdeFormulario);
    bool DatosPeriodo(long Emp, int Per, const QString &DniComu, int NdirComu, bool Listar);
    void AsignaValores();
    void RecuperaValores(bool Calculo) override;
    void CalculaModelo();
    void CalculaTotales() override { CalculaModelo(); }
    void RdtoNegAnt();
    void GraTotLis(const QString &Dni);
    void CuantosJuntos(const QString &Dni);

    // The five activity lines by number 1..5.
    QString &Iae(int i);
    double &Cuo(int i);
    double &Porc(int i);
    double &Rdo(int i);

    static const TablaCampos<Cls131> &CamposMod131();

private:
    void Art80Anterior();
    void MinoracionArt80();
    void CompruebaVivienda();
    double ViviendaAnteriores();
};
