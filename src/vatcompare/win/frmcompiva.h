#pragma once
// "Comprobación modelo": the VAT of one company's books from 1 January to the end
// of the edited period beside the sum of its stored 303 returns, box by box, with
// the differences; prints or previews the comparison report and exports it to a
// spreadsheet. The two pages are laid out from the box table.

#include "vatcompare/comparacion_iva.h"

#include <QList>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolBar;
class Qvtool;

class FrmCompIva : public QWidget {
    Q_OBJECT
public:
    explicit FrmCompIva(QWidget *parent = nullptr);

    // What the opener sets before Carga.
    long Emp = 0;
    int Tri = 0;
    QString Mensu303;
    QString NomEmp;

    // The load: header, books, returns and differences. A failing statement throws.
    void Carga();

    // The comparison report: "P" previews it, anything else prints it (asking for
    // the printer); with pdf, writes that file instead.
    bool ImprimeComparacion(const QString &modo, const QString &pdf = QString());
    // The spreadsheet export; the path saved, or empty.
    QString ExportaComprobacion(bool abrir = true);

    const ComparacionIva &Comparacion() const { return comp_; }
    // The value box of a page, column and row (or total row).
    QLabel *Caja(int pagina, int columna, int fila) const;
    QLabel *CajaTotal(int pagina, int columna, int total) const;

    QLineEdit *Txtemp;
    QLabel *Lblnemp;
    QLabel *LblPeriodo;
    QTabWidget *SSTab;
    Qvtool *Qvtool1;
    QToolBar *Tool;
    std::array<QScrollArea *, 2> Pict{};

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *construyePagina(int pagina);
    void muestra();

    ComparacionIva comp_;
    // [page][column][row] and [page][column][total].
    std::array<std::array<QList<QLabel *>, CompIva::NumColumnas>, 2> cajas_;
    std::array<std::array<QList<QLabel *>, CompIva::NumColumnas>, 2> totales_;
};

namespace CompIvaVentanas {
// Registers "FrmCompIva" (Emp, Tri, Mensu303, NomEmp), which the 303 editor opens.
void Registra();
}
