#pragma once
// One 202 return (corporate-tax instalment): a row of Mod202 of the fiscal year,
// the accounting application, the company and the payment period (1 to 3).
// The modality M202 chooses the computation: "A" a share of the last
// corporate-tax base, "B" one percentage of the period's base, "C" two.

#include "models/comun/clsdeclaracion.h"

#include <QDate>
#include <QString>
#include <QVariant>

// What the record copies to and from the editor, by the editor's control names:
// "Txtclave(n)", "TxtPor1", "TxtPor2", "TxtQuita1", "TxtQuita2", "txtInfAd1"..,
// "Txtfec", "txtNRS", the check boxes "ChkDatAd", "ChkOpcEnt", "ChkRed",
// "ChkVolOpe", "ChkVolSup", "ChkLey49" and the lists "CmbGra", "CmbOptOpc",
// "CmbTipo" (the text of the selected item; set by the code sought).
class Valores202 {
public:
    virtual ~Valores202() = default;
    virtual double numero(const QString &control) const = 0;
    virtual void ponNumero(const QString &control, double v) = 0;
    virtual QDate fecha() const = 0;                       // the empty date when none
    virtual void ponFecha(const QDate &d) = 0;
    virtual QString texto(const QString &control) const = 0;
    virtual void ponTexto(const QString &control, const QString &t) = 0;
    virtual bool marcado(const QString &control) const = 0;
    virtual void ponMarcado(const QString &control, bool m) = 0;
    // The selected item of a list, and the selection of the item whose first character is the code's.
    virtual QString elemento(const QString &lista) const = 0;
    virtual void buscaElemento(const QString &lista, const QString &codigo) = 0;
};

class Cls202 : public ClsDeclaracion {
public:
    Cls202() : ClsDeclaracion(QStringLiteral("202")) {}

    QDate FecIni = QDate(1899, 12, 30);   // the empty date
    QString GranEmp;
    bool Cooperativa = false;
    double C01 = 0, C02 = 0, C03 = 0, C04 = 0, C05 = 0, C06 = 0, C07 = 0, C08 = 0, C09 = 0, C10 = 0;
    double Por1 = 0, Por2 = 0;
    double C11 = 0, C12 = 0, C13 = 0, C14 = 0, C15 = 0, C17 = 0, C18 = 0, C19 = 0;
    double Resto = 0;
    double Hasta = 0;
    QString M202;
    QString VolSup, EntRed, VolOpe, TipEnt, Gravamen;
    double PorMinFrag202_1 = 0;
    QString PorMinFrag202_2;
    double C23 = 0, C24 = 0, C25 = 0, C26 = 0, C27 = 0, C32 = 0, C33 = 0;
    double C36 = 0, C37 = 0, C38 = 0, C39 = 0, C40 = 0;
    double C42 = 0, C43 = 0, C44 = 0, C45 = 0, C46 = 0, C47 = 0, C48 = 0, C49 = 0, C50 = 0, C51 = 0, C52 = 0;
    QString Ley49, Ley11, DatAdi, NRS;
    double Quita1 = 0, Quita2 = 0;
    double InfAd[10] = {};   // InfAd[1] .. InfAd[9]

    // The editor's values; none (generation) leaves the copies without effect.
    Valores202 *Formulario = nullptr;

    // Inserts (Anadir) or updates the row, with its "GEN" or "MOD" history row.
    // An update takes the editor's values; it leaves the stored lock alone, and
    // one whose row is gone is said and writes no history. A failed statement
    // throws ErrorSql (Anadir keeps its value, no history row).
    void GrabarMod(bool desdeFormulario);
    // Loads the stored row (and shows it in the editor); false sets Anadir and changes nothing else.
    bool DatosPeriodo(long emp, int per);
    void AsignaValores();
    void RecuperaValores(bool calculo) override;
    // Locks ("S") or unlocks the stored return of the period.
    void CambiarBloqueo(const QString &estado);

    // The computation of the boxes (run by GrabarMod and RecuperaValores).
    void CalculaModelo();
    void CalculaTotales() override { CalculaModelo(); }

private:
    void AsignaPorcentajes();
    void CalculaMinimo();
    void CalculaHasta();
    void LimitaCompensacion();
};

namespace Gen202 {

// The percentage text of the record's rate code under its modality ("25", "30/25"); empty when none.
QString PorcentajeGravamen(const Cls202 &r);
// C08 (modality "B") or Por1 and Por2 ("C") from the rate code and the turnover band;
// false, nothing changed, when the code has no entry for the modality ("A" changes nothing, true).
bool CalculaPorcentajes(Cls202 &r);
// The editor's list of rate codes of a modality ("5 - 25 %").
QStringList ListaGravamenes(const QString &m202);
// The value of a rate code as a number (a letter reads as 0).
int ValorGravamen(const QString &gravamen);

}
