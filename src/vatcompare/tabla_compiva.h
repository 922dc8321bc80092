#pragma once
// The box table of the VAT comparison: two pages of box rows (accrued and
// deductible VAT), each row with its group caption, rate caption, group mark and
// the mod303 boxes of its base and quota; and the total rows of each page with
// the range of rows they sum. The books column that feeds a box is the column
// the 303's own VAT-summary copy reads for that box (ResumenIva303::Casillas),
// so the comparison and the generation share one mapping.

#include <QList>
#include <QString>
#include <QStringList>

namespace TablaCompIva {

// Group marks of a row's rate caption.
inline const QString kSalto = QStringLiteral("Salto");      // last row of a group
inline const QString kTotal = QStringLiteral("Total");      // last row of a group a total follows
inline const QString kTotales = QStringLiteral("Totales");  // followed by two totals

struct FilaCaja {
    QString rotulo;      // caption of the group (on its first row), else empty
    QString tipo;        // rate caption ("21%"), empty for the base-only rows
    QString marca;       // kSalto, kTotal, kTotales or empty
    QString base303;     // mod303 column of the base
    QString cuota303;    // mod303 column of the quota; empty: a base-only row
    bool soloBase() const { return cuota303.isEmpty(); }
};

struct TotalCaja {
    QString rotulo;
    int desde = 0;       // the range of rows it sums (the tag "desde-hasta")
    int hasta = 0;
    // Page 1 totals 7 and 8 split the rectification rows by rate.
    enum Reparto { Todas, NoVigentes, Vigentes } reparto = Todas;
};

struct Pagina {
    QString titulo;      // the tab caption
    QList<FilaCaja> filas;
    QList<TotalCaja> totales;
    int filasConCuota = 0;   // rows 0..filasConCuota-1 carry a quota (page 0: 60)
};

// Page 0 ("Iva d&evengado") and page 1 ("Iva &deducible").
const QList<Pagina> &Paginas();

// The books columns summed into a mod303 box (the accounting program reads
// more of them for some boxes); empty when the summary does not feed it.
QStringList ColumnasLibros(const QString &casilla303, const QString &apli);
// The name of the first of them: the box's tag.
QString ColumnaLibros(const QString &casilla303, const QString &apli);

// Whether a row of page 1 counts in the total at the rates in force (4, 10,
// 21 %) by the name of its books base column, or in the one at other rates.
bool TipoVigente(const QString &columnaLibros);

// The rows a total sums, in order.
QList<int> FilasDeTotal(int pagina, int total, const QString &apli);

}
