/*
 * Provides a table view over a record set held in memory, a header with one filter cell per
 * column, and the functions that filter, sort, colour and print the grid. GridDatos loads rows
 * into ModeloRecordset, which maps view rows to record set rows and lets callbacks alter text,
 * icon, tip and row colour when they are asked for. Text typed in CabeceraFiltro is announced by a
 * signal; RefrescaGrid gathers it, hands it to ConsultaGrid and loads the rows that come back.
 * OrdenaConsulta makes the same round for sorting. Printing turns the visible rows into HTML and
 * paints that page by page.
 */
#include "ui/win/grid_datos.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

// ---------------------------------------------------------------------------
// Model

namespace {

// A column without a caption of its own shows its field's name; the short field
// names of the family's tables read as words.
QString tituloCampo(const QString &campo)
{
    static const QHash<QString, QString> nombres{
        {QStringLiteral("emp"), QStringLiteral("Empresa")},   {QStringLiteral("denom"), QStringLiteral("Nombre Empresa")},
        {QStringLiteral("modelo"), QStringLiteral("Modelo")}, {QStringLiteral("cif"), QStringLiteral("N.I.F.")},
        {QStringLiteral("nif"), QStringLiteral("N.I.F.")},    {QStringLiteral("per"), QStringLiteral("Periodo")},
        {QStringLiteral("mensu"), QStringLiteral("Modalidad")}, {QStringLiteral("ano"), QStringLiteral("Año")},
        {QStringLiteral("list"), QStringLiteral("Estado")},   {QStringLiteral("ndir"), QStringLiteral("Dirección")},
    };
    // Looked up in small letters, so "CIF" and "cif" both give "N.I.F.". A name not in the table
    // only gets a capital: "saldo" becomes "Saldo".
    const auto i = nombres.constFind(campo.toLower());
    if (i != nombres.constEnd())
        return *i;
    return campo.isEmpty() ? campo : campo.left(1).toUpper() + campo.mid(1);
}

// A display format of digits ("###,##0.00"): the column reads as numbers.
bool formatoNumerico(const QString &f)
{
    // A column without a format says nothing about numbers, so it must not pass the loop below by
    // being empty.
    if (f.isEmpty())
        return false;
    for (const QChar c : f)
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('.')
            && c != QLatin1Char('-'))
            return false;
    return true;
}

}

ModeloRecordset::ModeloRecordset(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloRecordset::ponRecordset(const Recordset &rs)
{
    beginResetModel();
    // With the same field names as before, the formats, captions, colours and marks set from
    // outside survive a new query. Other names, or a first load, start them afresh.
    const bool mismas = rs_.nombresCampos() == rs.nombresCampos() && !tipos_.isEmpty();
    rs_ = rs;
    const int n = rs_.numCampos();
    if (!mismas) {
        tipos_.resize(n);
        formatos_.clear();
        for (int i = 0; i < n; ++i) {
            tipos_[i] = ComGrid::TipoAdoColumna(rs_, i);
            formatos_ << ModSQL::FormatoTipoAdo(tipos_[i]);
        }
        // An empty caption makes headerData fall back on the field's name.
        cabeceras_ = QStringList(n, QString());
        colores_ = QVector<QColor>(n);
        marcas_ = QVector<bool>(n, false);
    }
    // The row numbers of a filter belong to the old rows, so they go with them.
    visibles_.clear();
    todas_ = true;
    endResetModel();
}

void ModeloRecordset::ponFormato(int col, const QString &formato)
{
    // The list has entries only after a load, so a format given earlier is dropped without notice.
    if (col < 0 || col >= formatos_.size()) return;
    formatos_[col] = formato;
    Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col));
}

void ModeloRecordset::ponCabecera(int col, const QString &texto)
{
    if (col < 0 || col >= cabeceras_.size()) return;
    cabeceras_[col] = texto;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

// Sets the colour of the caption's text, not its background. An invalid colour gives the column
// back to the scheme's text colour.
void ModeloRecordset::ponColorCabecera(int col, const QColor &c)
{
    if (col < 0 || col >= colores_.size()) return;
    colores_[col] = c;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

void ModeloRecordset::ponColoresCabecera(const QColor &fondo, const QColor &texto)
{
    // The scheme's colours belong to no column, so they stay when a load changes the fields.
    fondoCab_ = fondo;
    textoCab_ = texto;
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// filas holds record set rows in the order to show them: with {4, 9} and todas false, the view has
// two rows and row 1 is record set row 9. With todas true the list is not consulted.
void ModeloRecordset::ponFilasVisibles(const QVector<int> &filas, bool todas)
{
    beginResetModel();
    visibles_ = filas;
    todas_ = todas;
    endResetModel();
}

int ModeloRecordset::filaOrigen(int fila) const
{
    // Gives -1 past the end of a filtered list. With all rows visible fila comes back unchecked,
    // so texto and textoGuardado test the upper limit themselves.
    return todas_ ? fila : visibles_.value(fila, -1);
}

// In a marked column an "S" appears as a tick icon. No signal is sent, so the change is seen at
// the next repaint.
void ModeloRecordset::ponColumnaMarca(int col, bool marca)
{
    if (col >= 0 && col < marcas_.size()) marcas_[col] = marca;
}

int ModeloRecordset::rowCount(const QModelIndex &p) const
{
    // A cell has no children in a flat table; the count is for the root only.
    if (p.isValid()) return 0;
    return todas_ ? int(rs_.filas().size()) : int(visibles_.size());
}

int ModeloRecordset::columnCount(const QModelIndex &p) const
{
    return p.isValid() ? 0 : rs_.numCampos();
}

// The text with the column's format but without textoCelda. The icon and tip callbacks receive
// this one, so they still see a value that textoCelda blanks out.
QString ModeloRecordset::textoGuardado(int fila, int col) const
{
    const int o = filaOrigen(fila);
    if (o < 0 || o >= rs_.filas().size() || col < 0 || col >= rs_.numCampos()) return {};
    return ComGrid::TextoFormato(Valor::desdeVariant(rs_.filas().at(o).value(col)), formatos_.value(col));
}

QString ModeloRecordset::texto(int fila, int col) const
{
    QString t = textoGuardado(fila, col);
    if (textoCelda) {
        const int o = filaOrigen(fila);
        // The callback receives the record set row, not the view row, and may index the rows
        // directly; that is why both limits are checked first.
        if (o >= 0 && o < rs_.filas().size() && col >= 0 && col < rs_.numCampos()) t = textoCelda(o, col, t);
    }
    return t;
}

QVariant ModeloRecordset::data(const QModelIndex &i, int role) const
{
    if (!i.isValid()) return {};
    const int col = i.column();
    switch (role) {
    case Qt::DisplayRole: {
        const QString t = texto(i.row(), col);
        // The letter is hidden because the decoration role draws the tick for it. Other values in
        // a marked column show as text.
        if (marcas_.value(col) && t.trimmed() == QLatin1String("S")) return QString();
        return t;
    }
    case Qt::DecorationRole:
        if (marcas_.value(col) && texto(i.row(), col).trimmed() == QLatin1String("S"))
            return QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
        if (imagenCelda) {
            const QIcon icono = imagenCelda(filaOrigen(i.row()), col, textoGuardado(i.row(), col));
            // A null icon from the callback counts as no icon, as an empty text does for the tip.
            if (!icono.isNull()) return icono;
        }
        return {};
    case Qt::ToolTipRole:
        if (avisoCelda) {
            const QString t = avisoCelda(filaOrigen(i.row()), col, textoGuardado(i.row(), col));
            if (!t.isEmpty()) return t;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Either the field's type or its format can make a column numeric: a text field with
        // format "#,##0.00" also goes to the right.
        return int((ComGrid::EsTipoNumero(tipos_.value(col)) || formatoNumerico(formatos_.value(col)) ? Qt::AlignRight
                                                                                                   : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (colorFila) {
            const QColor c = colorFila(filaOrigen(i.row()));
            // An invalid colour leaves the row its usual background, alternate shading included.
            if (c.isValid()) return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloRecordset::headerData(int section, Qt::Orientation o, int role) const
{
    // The base class numbers the rows from 1, so under a filter the numbers count the visible
    // rows.
    if (o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
    switch (role) {
    case Qt::DisplayRole: {
        const QString c = cabeceras_.value(section);
        return c.isEmpty() ? tituloCampo(rs_.nombreCampo(section)) : c;
    }
    case Qt::ForegroundRole: {
        // The column's own colour wins over the scheme's, which is how a focused filter cell
        // lights its caption.
        const QColor c = colores_.value(section);
        if (c.isValid()) return c;
        if (textoCab_.isValid()) return textoCab_;
        return {};
    }
    case Qt::BackgroundRole:
        if (fondoCab_.isValid()) return fondoCab_;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Header with the filter bar

CabeceraFiltro::CabeceraFiltro(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // The filter cells are separate widgets on the viewport; Qt does not move them with the
    // sections, so each change of layout places them again.
    connect(this, &QHeaderView::sectionResized, this, [this] { colocaCeldas(); });
    connect(this, &QHeaderView::sectionMoved, this, [this] { colocaCeldas(); });
}

static int alturaCelda()
{
    static int h = 0;
    // Measured once on a temporary editor and then kept. sizeHint, paintSection and colocaCeldas
    // share this height, so the captions and the band of cells fit together.
    if (!h) { QLineEdit e; h = e.sizeHint().height(); }
    return h;
}

QSize CabeceraFiltro::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (barra_) s.rheight() += alturaCelda();
    return s;
}

void CabeceraFiltro::ponBarra(bool visible)
{
    barra_ = visible;
    colocaCeldas();
    updateGeometry();
    viewport()->update();
}

void CabeceraFiltro::ajustaCeldas() { colocaCeldas(); }

void CabeceraFiltro::updateGeometries()
{
    QHeaderView::updateGeometries();
    colocaCeldas();
}

void CabeceraFiltro::resizeEvent(QResizeEvent *e)
{
    QHeaderView::resizeEvent(e);
    colocaCeldas();
}

void CabeceraFiltro::paintSection(QPainter *p, const QRect &rect, int logicalIndex) const
{
    // The caption is painted in the upper part only: with a header 46 high and cells of 22, it is
    // centred in the top 24.
    QHeaderView::paintSection(p, barra_ ? rect.adjusted(0, 0, 0, -alturaCelda()) : rect, logicalIndex);
}

void CabeceraFiltro::colocaCeldas()
{
    const int n = count();
    // Cells are added and removed at the end only, so cell n stays with column n, the col caught
    // by its signal remains right, and the text typed in the others survives a reload.
    while (celdas_.size() < n) {
        auto *e = new QLineEdit(viewport());
        const int col = int(celdas_.size());
        e->setObjectName(QStringLiteral("filtro%1").arg(col));
        e->setFrame(true);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, ComGrid::kTextoFiltro);
        e->setPalette(pal);
        e->installEventFilter(this);
        // textEdited fires for typing only, so text set by ponTextoFiltro or QuitaFiltros does not
        // start another filter round.
        connect(e, &QLineEdit::textEdited, this, [this, col] { Q_EMIT textoCambiado(col); });
        celdas_ << e;
    }
    while (celdas_.size() > n)
        delete celdas_.takeLast();
    // The cells fill the band below the captions. The header's own size hint is
    // not used here: it is recomputed (and may read 0) whenever a caption's
    // colour or text changes, which would drop the cells over the captions.
    const int base = std::max(0, height() - alturaCelda());
    for (int col = 0; col < n; ++col) {
        QLineEdit *e = celdas_.at(col);
        // Hiding a cell leaves its text in place, ready for when the bar or the column comes back.
        if (!barra_ || isSectionHidden(col)) { e->hide(); continue; }
        e->setGeometry(sectionViewportPosition(col), base, sectionSize(col), alturaCelda());
        e->show();
    }
}

bool CabeceraFiltro::eventFilter(QObject *o, QEvent *e)
{
    auto *le = qobject_cast<QLineEdit *>(o);
    // Objects other than the cells give -1 and go straight to the base class.
    const int col = le ? int(celdas_.indexOf(le)) : -1;
    if (col >= 0) {
        if (e->type() == QEvent::FocusIn) {
            Q_EMIT celdaConFoco(col);
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_F3) {
                Q_EMIT teclaEnCelda(col, k);
                // These keys move between the bar and the rows or restart at the first cell, so
                // the editor must not handle them as well. The focus event above is not held back,
                // because the editor needs it for its cursor.
                return true;
            }
        }
    }
    return QHeaderView::eventFilter(o, e);
}

// ---------------------------------------------------------------------------
// Grid

GridDatos::GridDatos(QWidget *parent) : QTableView(parent)
{
    modelo_ = new ModeloRecordset(this);
    cabecera_ = new CabeceraFiltro(this);
    setHorizontalHeader(cabecera_);
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The row numbers fit, whatever their digits.
    verticalHeader()->setMinimumWidth(14);
    connect(cabecera_, &CabeceraFiltro::textoCambiado, this, &GridDatos::filtroCambiado);
    connect(cabecera_, &QHeaderView::sectionClicked, this, &GridDatos::cabeceraPulsada);
    // Only a caption that still has the focus colour is put back to normal, so other colours set
    // on captions stay and just one column looks focused.
    connect(cabecera_, &CabeceraFiltro::celdaConFoco, this, [this](int col) {
        for (int k = 0; k < modelo_->columnCount(); ++k)
            if (k != col && modelo_->colorCabecera(k) == ComGrid::kCabeceraFoco)
                modelo_->ponColorCabecera(k, ComGrid::kCabeceraNormal);
        modelo_->ponColorCabecera(col, ComGrid::kCabeceraFoco);
    });
    // The column is not passed on, as TeclaGrid finds the focused cell by itself.
    connect(cabecera_, &CabeceraFiltro::teclaEnCelda, this, [this](int, int k) { ComGrid::TeclaGrid(k, *this); });
}

void GridDatos::cargaRecordset(const Recordset &rs)
{
    // A reload goes back to row 0 but keeps the column, within the new width: column 5 in a result
    // of three columns becomes column 2.
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    QWidget *foco = QApplication::focusWidget();
    // Holds back the recolouring in currentChanged while the reload itself moves the current cell.
    ajustando_ = true;
    modelo_->ponRecordset(rs);
    if (modelo_->rowCount() > 0)
        setCurrentIndex(modelo_->index(0, qMin(col, modelo_->columnCount() - 1)));
    ajustando_ = false;
    cabecera_->ajustaCeldas();
    // A reload often follows typing in a filter cell, so the focus returns there and typing can go
    // on.
    if (foco && foco != QApplication::focusWidget() && foco->isVisible())
        foco->setFocus();
}

void GridDatos::ponBarraFiltro(bool visible)
{
    cabecera_->ponBarra(visible);
    // The table sets the header's height here from its size hint, which ponBarra has just changed;
    // in the other order the band would have no room.
    updateGeometries();
}

bool GridDatos::barraFiltro() const { return cabecera_->barra(); }

bool GridDatos::barraTieneFoco() const
{
    for (int i = 0; i < cabecera_->celdas(); ++i)
        if (cabecera_->celda(i)->hasFocus()) return true;
    return false;
}

QLineEdit *GridDatos::celdaFiltro(int col) const { return cabecera_->celda(col); }

QString GridDatos::textoFiltro(int col) const
{
    QLineEdit *e = cabecera_->celda(col);
    return e ? e->text() : QString();
}

void GridDatos::ponTextoFiltro(int col, const QString &t)
{
    if (QLineEdit *e = cabecera_->celda(col)) e->setText(t);
}

QList<ComGrid::ColumnaFiltro> GridDatos::columnasFiltro() const
{
    // One entry for each column, even with no text, so a position in the list is a column number;
    // RefrescaGrid relies on that when it writes texts back.
    QList<ComGrid::ColumnaFiltro> r;
    for (int c = 0; c < modelo_->columnCount(); ++c)
        r.append({modelo_->campo(c), modelo_->tipos().value(c), textoFiltro(c)});
    return r;
}

void GridDatos::muestraMarcas()
{
    // The header can show one arrow, so the first column with a mark gets it: marks {"", "D"} put
    // a descending arrow on column 1. Any mark other than "D" counts as ascending.
    for (int k = 0; k < marcas.size(); ++k) {
        if (marcas[k].isEmpty()) continue;
        cabecera_->setSortIndicatorShown(true);
        cabecera_->setSortIndicator(k, marcas[k] == QLatin1String("D") ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    cabecera_->setSortIndicatorShown(false);
}

void GridDatos::keyPressEvent(QKeyEvent *e)
{
    // The grid's own keys go first; true means the key is used up and the table must not move for
    // it.
    if (ComGrid::TeclaGrid(e->key(), *this)) return;
    QTableView::keyPressEvent(e);
}

void GridDatos::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableView::currentChanged(actual, anterior);
    // While a filter cell has the focus, its caption keeps the focus colour although the current
    // cell changes.
    if (ajustando_ || barraTieneFoco()) return;
    if (anterior.isValid() && actual.isValid())
        modelo_->ponColorCabecera(actual.column(), ComGrid::kCabeceraNormal);
}

// ---------------------------------------------------------------------------
// Services

namespace ComGrid {

// variante makes a difference for scheme 2 only, and the text is white unless the scheme says
// otherwise.
void ColoresEsquema(int esquema, bool variante, QColor &fondo, QColor &texto)
{
    texto = Qt::white;
    switch (esquema) {
    case 0: case 1: fondo = QColor(122, 150, 223); break;
    case 2: fondo = variante ? QColor(188, 203, 177) : QColor(0, 128, 128); break;
    case 3: fondo = QColor(122, 190, 185); break;
    case 4: fondo = QColor(77, 148, 255); break;
    case 5: fondo = QColor(248, 201, 252); texto = QColor(128, 128, 255); break;
    default: fondo = Qt::black; texto = Qt::black; break;
    }
}

void FormateaGrid(GridDatos &g, int split, bool alterna, int esquema, bool variante)
{
    // The grid has one division, number 0; another number gives the message and leaves the
    // appearance untouched.
    if (split != 0) {
        interaccion().mensajeSistema(QStringLiteral("El índice de la división no es válido."), QString(), 0);
        return;
    }
    g.setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(224,223,227); }"));
    g.setShowGrid(true);
    QPalette pal = g.palette();
    pal.setColor(QPalette::Highlight, kFilaMarcada);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    if (alterna) {
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::AlternateBase, kFilaAlterna);
    }
    g.setPalette(pal);
    g.setAlternatingRowColors(alterna);
    QColor fondo, texto;
    ColoresEsquema(esquema, variante, fondo, texto);
    g.textoCabeceraEsquema = texto;
    g.modelo()->ponColoresCabecera(fondo, texto);
    g.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::AlignVCenter);
}

void QuitaFiltros(GridDatos &g, ConsultaGrid &q)
{
    // The cells are emptied first, so they stay empty even if the query fails and the old rows
    // remain.
    for (int c = 0; c < g.modelo()->columnCount(); ++c) g.ponTextoFiltro(c, QString());
    try {
        q.quitaFiltros();
    } catch (const ErrorSql &) {
        return;
    }
    g.cargaRecordset(q.rs());
}

void RefrescaGrid(GridDatos &g, ConsultaGrid &q, bool textoCoincide)
{
    QList<ColumnaFiltro> cols = g.columnasFiltro();
    try {
        const bool releido = q.refresca(cols, textoCoincide);
        // refresca may have rewritten the texts. Only those that differ are set, because setText
        // moves the cursor and would disturb the cell being typed in.
        for (int c = 0; c < cols.size(); ++c)
            if (cols[c].texto != g.textoFiltro(c)) g.ponTextoFiltro(c, cols[c].texto);
        // When nothing was read again, the rows and the current cell stay as they are.
        if (releido) g.cargaRecordset(q.rs());
    } catch (const ErrorSql &e) {
        interaccion().mensajeSistema(QStringLiteral("ComGrid:\n") + e.descripcion(), QString(), 0);
        // The filter that failed is dropped, or the next refresh would send it again.
        QuitaFiltros(g, q);
    }
}

// Empties the cells and resets the caption colours without a query, so the rows on show do not
// change.
void LimpiaFiltroColumnas(GridDatos &g)
{
    const QColor boton = g.palette().color(QPalette::ButtonText);
    for (int c = 0; c < g.modelo()->columnCount(); ++c) {
        g.ponTextoFiltro(c, QString());
        g.modelo()->ponColorCabecera(c, boton);
    }
}

void FocoPrimeraFila(GridDatos &g)
{
    if (g.modelo()->rowCount() <= 0) return;
    // The bar is shown and the grid enabled before the focus is given, because a hidden or
    // disabled editor cannot take it. An empty grid never gets this far.
    g.ponBarraFiltro(true);
    g.setCurrentIndex(g.modelo()->index(0, 0));
    g.setEnabled(true);
    if (QLineEdit *e = g.celdaFiltro(0)) e->setFocus();
}

// Returns true when the key is used up, even if nothing moved; false leaves it to the table.
bool TeclaGrid(int tecla, GridDatos &g)
{
    const int cols = g.modelo()->columnCount();
    // F3 is used up even when there is no bar or no row to go to.
    if (tecla == Qt::Key_F3) {
        if (g.barraFiltro() && g.modelo()->rowCount() > 0 && cols > 0) {
            g.setCurrentIndex(g.modelo()->index(0, 0));
            g.celdaFiltro(0)->setFocus();
        }
        return true;
    }
    if (tecla == Qt::Key_Down && g.barraTieneFoco()) {
        // Down enters the rows in the column of the focused cell: from cell 2 it goes to row 0,
        // column 2.
        int col = 0;
        for (int c = 0; c < cols; ++c)
            if (g.celdaFiltro(c)->hasFocus()) col = c;
        if (g.modelo()->rowCount() > 0) g.setCurrentIndex(g.modelo()->index(0, col));
        // currentChanged does nothing while the bar has the focus, so the caption is put back to
        // normal here.
        g.modelo()->ponColorCabecera(col, kCabeceraNormal);
        g.setFocus();
        return true;
    }
    // Up leaves the rows only from the first one, or when there is no current cell, and goes to
    // the filter of column 0. From row 1 on, the table handles it.
    if (tecla == Qt::Key_Up && !g.barraTieneFoco() && g.barraFiltro() && cols > 0
        && (!g.currentIndex().isValid() || g.currentIndex().row() == 0)) {
        g.celdaFiltro(0)->setFocus();
        return true;
    }
    if (tecla == Qt::Key_Up && g.barraTieneFoco())
        return true;
    return false;
}

QString OrdenaColumna(int columna, GridDatos &g, bool alterna)
{
    while (g.marcas.size() < g.modelo()->columnCount()) g.marcas << QString();
    // The overload that works on the list of marks. The list was filled up to one mark per column
    // above, so columna has an entry in it.
    const QString r = ComGrid::OrdenaColumna(g.marcas, columna, alterna);
    g.muestraMarcas();
    return r;
}

void OrdenaConsulta(int columna, GridDatos &g, ConsultaGrid &q)
{
    const QString campo = g.modelo()->campo(columna);
    const QString r = OrdenaColumna(columna, g, true);
    if (!CampoValido(campo)) return;
    try {
        // With campo "emp" and an empty r the order is just "emp"; otherwise r follows after a
        // space.
        q.ordena(r.isEmpty() ? campo : campo + QLatin1Char(' ') + r);
    } catch (const ErrorSql &) {
        return;
    }
    g.cargaRecordset(q.rs());
}

QString HtmlGrid(const GridDatos &g)
{
    const ModeloRecordset *m = g.modelo();
    QString h = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                               "style=\"border-collapse: collapse; font-size: 9pt;\"><thead><tr>");
    // Headings and rows both run over this list, so a hidden column is missing from both and the
    // table stays aligned.
    QList<int> cols;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!g.isColumnHidden(c)) cols << c;
    for (int c : cols)
        h += QStringLiteral("<th bgcolor=\"#dcdcdc\">%1</th>")
                 .arg(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toHtmlEscaped());
    h += QStringLiteral("</tr></thead><tbody>");
    for (int r = 0; r < m->rowCount(); ++r) {
        h += QStringLiteral("<tr>");
        for (int c : cols) {
            const bool num = EsTipoNumero(m->tipos().value(c));
            // texto gives what the callbacks leave, so repeats blanked on screen are blank on
            // paper, while a marked column prints its "S". Escaping keeps a "<" in a value from
            // being read as a tag.
            h += QStringLiteral("<td%1>%2</td>")
                     .arg(num ? QStringLiteral(" align=\"right\"") : QString(), m->texto(r, c).toHtmlEscaped());
        }
        h += QStringLiteral("</tr>");
    }
    return h + QStringLiteral("</tbody></table>");
}

void PintaPaginas(QPrinter *p, const GridDatos &g, const QString &subtitulo)
{
    QPainter pt(p);
    const QRectF pagina(QPointF(0, 0), p->pageRect(QPrinter::DevicePixel).size());
    QFont cab;
    cab.setItalic(true);
    cab.setPointSizeF(12);
    QFont pie;
    pie.setPointSizeF(9);
    // Measured against the printer, since the layout is in its pixels and screen sizes would come
    // out far too small.
    const qreal altoCab = QFontMetricsF(cab, p).height() * 1.6;
    const qreal altoPie = QFontMetricsF(pie, p).height() * 1.6;

    QTextDocument doc;
    // Set before the content is laid out, so line widths and page breaks follow the printer's
    // resolution.
    doc.documentLayout()->setPaintDevice(p);
    doc.setHtml(HtmlGrid(g));
    const qreal alto = pagina.height() - altoCab - altoPie;
    // A document page is as high as the band between heading and footer, so its breaks fall where
    // the band ends.
    doc.setPageSize(QSizeF(pagina.width(), alto));
    const int paginas = qMax(1, doc.pageCount());
    for (int i = 0; i < paginas; ++i) {
        // A page is begun before each one but the first, which leaves no blank sheet at the end.
        if (i > 0) p->newPage();
        pt.setFont(cab);
        pt.drawText(QRectF(0, 0, pagina.width(), altoCab), Qt::AlignHCenter | Qt::AlignVCenter, subtitulo);
        pt.save();
        // Brings slice i of the document under the heading. With heading 300 and alto 5500, page 1
        // shifts by 300 - 5500 = -5200, so document height 5500 lands at 300. The footer is drawn
        // after restore, in page coordinates.
        pt.translate(0, altoCab - i * alto);
        doc.drawContents(&pt, QRectF(0, i * alto, pagina.width(), alto));
        pt.restore();
        pt.setFont(pie);
        pt.drawText(QRectF(0, pagina.height() - altoPie, pagina.width(), altoPie), Qt::AlignHCenter | Qt::AlignVCenter,
                    QStringLiteral("Página: %1").arg(i + 1));
    }
}

namespace {
// One value for the whole program, shared by all grids, and not stored between runs.
bool g_horizontal = false;
}

bool OrientacionHorizontal() { return g_horizontal; }
void PonOrientacionHorizontal(bool h) { g_horizontal = h; }

void ImprimeGrid(GridDatos &g, bool vistaPrevia, const QString &titulo, const QString &subtitulo,
                 const QString &orientacion)
{
    QPrinter printer(QPrinter::HighResolution);
    // 350 twips left and right, 700 top and bottom.
    const qreal lado = 350.0 / 1440.0 * 25.4, arriba = 700.0 / 1440.0 * 25.4;
    printer.setPageMargins(QMarginsF(lado, arriba, lado, arriba), QPageLayout::Millimeter);
    const bool recordada = g_horizontal;
    bool horizontal = recordada;
    // A remembered landscape beats the argument. Otherwise "V" or "v" gives portrait, and anything
    // else, an empty text included, gives landscape.
    if (!recordada)
        horizontal = orientacion.compare(QLatin1String("V"), Qt::CaseInsensitive) != 0;
    printer.setPageOrientation(horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!vistaPrevia) {
        QPageSetupDialog ajuste(&printer, &g);
        // Cancelling the page setup prints nothing.
        if (ajuste.exec() != QDialog::Accepted) return;
        PintaPaginas(&printer, g, subtitulo);
    } else {
        QPrintPreviewDialog dlg(&printer, &g);
        dlg.setObjectName(QStringLiteral("VistaPreviaGrid"));
        dlg.setWindowTitle(titulo);
        // The preview may ask for the pages more than once, so each request paints them all anew.
        // The grid is held by reference, which works because exec returns before this function
        // ends.
        QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                         [&g, subtitulo](QPrinter *p) { PintaPaginas(p, g, subtitulo); });
        if (auto *w = dlg.findChild<QPrintPreviewWidget *>()) w->setZoomFactor(0.9);
        dlg.setWindowState(Qt::WindowMaximized);
        dlg.exec();
    }
    // Puts back the value found at the start, so an orientation set while the preview is open does
    // not outlast it.
    g_horizontal = recordada;
}

}
