#pragma once
// The VAT comparison of one company: the books' VAT summary from 1 January to
// the end of the edited period beside the sum of the year's stored 303 returns,
// box by box, and the difference. What the window shows is held here as the
// shown texts (amounts formatted "###,###,##0.00" in the workstation's
// separators, empty when zero); totals and differences are computed from those
// texts, so everything is carried at two decimals. The report and the export
// read it as shown. Nothing is written to any database.

#include "vatcompare/tabla_compiva.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace CompIva {

// The six shown amounts of a row or total.
enum Columna { LibrosBase, LibrosCuota, ModelosBase, ModelosCuota, DifBase, DifCuota, NumColumnas };

struct Celdas {
    std::array<QString, NumColumnas> texto;
    // A difference that is not zero shows in dark red.
    bool difBaseRoja = false;
    bool difCuotaRoja = false;
};

// The amount as the boxes show it; empty for zero when vacioSiCero.
QString Formatea(double v, bool vacioSiCero = true);
// A shown text read back as a number (empty: 0).
double Lee(const QString &texto);

}

class ComparacionIva {
public:
    // What the caller sets.
    long Emp = 0;
    int Tri = 0;                  // quarter 1-4 ("T"), else month 1-12
    QString Mensu303;             // "T" quarterly, any other value monthly
    QString NomEmp;

    // The compared span: 1 January of the fiscal year to the last day of the
    // period's last month.
    QDate Desde() const;
    QDate Hasta() const;
    // "Del dd/mm/yyyy al dd/mm/yyyy".
    QString Periodo() const;

    // The load: books, returns and differences, with the progress window. A
    // failing statement throws (after the SQL-error window).
    void Carga();
    // The books side. False when the summary could not be run or gave no row:
    // the books boxes stay empty.
    bool CargaResumenIva(const QDate &desde, const QDate &hasta);
    // The returns side: one statement over mod303.
    void CargaSumaModelos();
    // Books minus returns for every box and total.
    void CalculaDiferencias();
    // Whether the books side was loaded (the differences are computed only then).
    bool ResumenCargado() const { return resumenCargado_; }

    // The shown texts, by page and row index, and of the totals.
    const CompIva::Celdas &Fila(int pagina, int fila) const { return filas_[pagina][fila]; }
    const CompIva::Celdas &Total(int pagina, int total) const { return totales_[pagina][total]; }

    // The twelve column texts of the report, in the order ResBase, ResCuo, ModB,
    // ModC, DifB, DifC (accrued page), ResBaseD, ResCuoD, ModBD, ModCD, DifBD,
    // DifCD (deductible page): the cells of each column followed by "|", with the
    // group marks' empty cells and totals.
    QStringList TextosInforme() const;
    // Fills the report request lists with the fourteen named texts.
    void PreparaInforme() const;

    // The source application as the load read it.
    QString apli() const { return apli_; }

private:
    void ponTotales(int pagina, int base, int cuota);

    std::array<QList<CompIva::Celdas>, 2> filas_ = {QList<CompIva::Celdas>(66), QList<CompIva::Celdas>(87)};
    std::array<QList<CompIva::Celdas>, 2> totales_ = {QList<CompIva::Celdas>(2), QList<CompIva::Celdas>(9)};
    bool resumenCargado_ = false;
    QString apli_;
};
