#pragma once
// The data grid of the windows: a table view over the rows of a Recordset with
// display formats per column type, a filter bar (one filter cell above each
// column), header colours that mark the filter cell with the focus, sort marks
// with arrows, and the grid services of ComGrid (appearance, filter refresh,
// keys, printing).

#include "data/recordset.h"
#include "ui/filtro_grid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QIcon>
#include <QTableView>
#include <QVector>
#include <functional>

class QLineEdit;
class QPrinter;
class QTextDocument;

class ModeloRecordset : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRecordset(QObject *parent = nullptr);

    // Copies the rows; the column types are taken from the first recordset of
    // a layout and kept while the columns stay the same.
    void ponRecordset(const Recordset &rs);
    const Recordset &recordset() const { return rs_; }
    const QVector<int> &tipos() const { return tipos_; }
    QString campo(int col) const { return rs_.nombreCampo(col); }

    // Display formats (ModSQL::FormatoTipoAdo); captions; hidden header colours.
    void ponFormato(int col, const QString &formato);
    QString formato(int col) const { return formatos_.value(col); }
    void ponCabecera(int col, const QString &texto);
    void ponColorCabecera(int col, const QColor &c);
    QColor colorCabecera(int col) const { return colores_.value(col); }
    void ponColoresCabecera(const QColor &fondo, const QColor &texto);
    // Source rows shown, in order (a recordset filter); empty list = all.
    void ponFilasVisibles(const QVector<int> &filas, bool todas);
    int filaOrigen(int fila) const;
    // Columns whose "S" shows as a small picture.
    void ponColumnaMarca(int col, bool marca);
    // Row colour and cell text of the caller (accumulation mode); may be empty.
    std::function<QColor(int filaOrigen)> colorFila;
    std::function<QString(int filaOrigen, int col, const QString &texto)> textoCelda;
    // Picture and tip of a cell of the caller, from its text before textoCelda; may be empty.
    std::function<QIcon(int filaOrigen, int col, const QString &texto)> imagenCelda;
    std::function<QString(int filaOrigen, int col, const QString &texto)> avisoCelda;

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    QString texto(int fila, int col) const;   // display text of a shown row
    QString textoGuardado(int fila, int col) const;   // the same before textoCelda

private:
    Recordset rs_;
    QVector<int> tipos_;
    QStringList formatos_;
    QStringList cabeceras_;
    QVector<QColor> colores_;
    QVector<bool> marcas_;
    QVector<int> visibles_;
    bool todas_ = true;
    QColor fondoCab_, textoCab_;
};

// Header with the filter bar under the captions.
class CabeceraFiltro : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraFiltro(QWidget *parent = nullptr);
    void ponBarra(bool visible);
    bool barra() const { return barra_; }
    QLineEdit *celda(int col) const { return celdas_.value(col); }
    int celdas() const { return int(celdas_.size()); }
    void ajustaCeldas();

    QSize sizeHint() const override;

Q_SIGNALS:
    void textoCambiado(int col);
    void celdaConFoco(int col);
    void teclaEnCelda(int col, int tecla);

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *e) override;
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void colocaCeldas();
    QVector<QLineEdit *> celdas_;
    bool barra_ = false;
};

class GridDatos : public QTableView {
    Q_OBJECT
public:
    explicit GridDatos(QWidget *parent = nullptr);

    ModeloRecordset *modelo() const { return modelo_; }
    CabeceraFiltro *cabecera() const { return cabecera_; }
    // Loads the rows, keeping the current column and the column layout.
    void cargaRecordset(const Recordset &rs);

    // Filter bar.
    void ponBarraFiltro(bool visible);
    bool barraFiltro() const;
    bool barraTieneFoco() const;
    QString textoFiltro(int col) const;
    void ponTextoFiltro(int col, const QString &t);   // no change signal
    QLineEdit *celdaFiltro(int col) const;
    QList<ComGrid::ColumnaFiltro> columnasFiltro() const;

    // Sort marks ("A", "D", "").
    QStringList marcas;
    void muestraMarcas();

    // Colour scheme header text (white for the schemes in use).
    QColor textoCabeceraEsquema;

Q_SIGNALS:
    void filtroCambiado(int col);
    void cabeceraPulsada(int col);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;

private:
    ModeloRecordset *modelo_;
    CabeceraFiltro *cabecera_;
    bool ajustando_ = false;
};

namespace ComGrid {

// Colours of the grids.
const QColor kCabeceraNormal(0, 0, 128);
const QColor kCabeceraFoco(192, 0, 192);
const QColor kDivisor(224, 223, 227);
const QColor kTextoFiltro(128, 0, 0);
const QColor kFilaMarcada(241, 205, 137);
const QColor kFilaAlterna(228, 252, 235);

// Standard appearance. A split other than 0 does not exist: the message box
// shows the error and nothing is changed.
void FormateaGrid(GridDatos &g, int split, bool alterna, int esquema, bool variante);
// Header back and text colours of a scheme.
void ColoresEsquema(int esquema, bool variante, QColor &fondo, QColor &texto);

// Applies the filter texts to the grid's query (comparison rule unless
// textoCoincide). A failure shows the system message box and clears the filters.
void RefrescaGrid(GridDatos &g, ConsultaGrid &q, bool textoCoincide);
void QuitaFiltros(GridDatos &g, ConsultaGrid &q);
void LimpiaFiltroColumnas(GridDatos &g);
// Shows the filter bar and puts the caret in the first column's filter cell.
void FocoPrimeraFila(GridDatos &g);
// Keys of the filter bar: Down/Up between the cells and the rows, F3 to the
// first filter cell. True when the key was used.
bool TeclaGrid(int tecla, GridDatos &g);
// Heading click with the toggle: marks, arrows and the order suffix.
QString OrdenaColumna(int columna, GridDatos &g, bool alterna);
// Heading click on a grid bound to a query: the query runs in the new order.
void OrdenaConsulta(int columna, GridDatos &g, ConsultaGrid &q);

// The grid as a printable document (visible columns, shown rows).
QString HtmlGrid(const GridDatos &g);
// Paints the pages: the subtitle centred at the top, "Página: n" at the bottom,
// column headings on every page.
void PintaPaginas(QPrinter *p, const GridDatos &g, const QString &subtitulo);
// Prints or previews ("V" portrait; any other letter landscape when the
// remembered orientation is portrait).
void ImprimeGrid(GridDatos &g, bool vistaPrevia, const QString &titulo, const QString &subtitulo,
                 const QString &orientacion);
// The orientation the grid printing keeps between calls.
bool OrientacionHorizontal();
void PonOrientacionHorizontal(bool h);

}
