/*
 * Shows the rows of one query in a window, with a footer of sums and a filter box. Carga passes
 * Ncon and Ordat to CDatos, which reads into rs_, fills the grid, formats it and adds up the
 * columns. leido_ and rs_ then carry the outcome to activacion, which runs after each show and at
 * later activations and closes a window that has nothing to show. Filtro picks visible rows out of
 * the same rs_, whereas BorraFiltro reads the statement again.
 */
#include "ui/win/frmvistap.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "ui/filtro_grid.h"
#include "ui/vista_consulta.h"
#include "ui/win/frmcreafiltro.h"
#include "ui/win/grid_datos.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

FrmVistaP::FrmVistaP(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmVistaP"));
    resize(820, 520);
    Qvtool1 = new QToolBar(this);
    Qvtool1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *st = style();
    accFiltro = Qvtool1->addAction(st->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Filtro"));
    accImprimir = Qvtool1->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"));
    accBorraFiltro = Qvtool1->addAction(st->standardIcon(QStyle::SP_DialogResetButton), QStringLiteral("BorraFiltro"));
    accBorraFiltro->setToolTip(QStringLiteral("Borra el Filtro Actual"));
    accSalir = Qvtool1->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"));
    connect(accFiltro, &QAction::triggered, this, &FrmVistaP::Filtro);
    connect(accImprimir, &QAction::triggered, this, &FrmVistaP::Imprime);
    connect(accBorraFiltro, &QAction::triggered, this, &FrmVistaP::BorraFiltro);
    connect(accSalir, &QAction::triggered, this, &QWidget::close);

    GVistaP = new GridDatos(this);
    GVistaP->setObjectName(QStringLiteral("GVistaP"));
    pie = new QTableWidget(1, 0, this);
    pie->setObjectName(QStringLiteral("pie"));
    pie->horizontalHeader()->hide();
    pie->verticalHeader()->setFixedWidth(GVistaP->verticalHeader()->width());
    pie->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pie->setVerticalHeaderLabels({QString()});
    pie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pie->setFocusPolicy(Qt::NoFocus);
    pie->setWordWrap(false);
    pie->setFixedHeight(pie->verticalHeader()->defaultSectionSize() + 4);
    pie->hide();
    // The footer follows the width of the grid's columns. It has no columns until SumaCol sets
    // their number, hence the test on col.
    connect(GVistaP->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int ancho) { if (col < pie->columnCount()) pie->setColumnWidth(col, ancho); });
    // The footer's own scroll bar is off, so it moves sideways only when the grid does.
    connect(GVistaP->horizontalScrollBar(), &QScrollBar::valueChanged, pie->horizontalScrollBar(), &QScrollBar::setValue);

    // A child of the grid outside the layout, so it lies over the rows until activacion hides it.
    pctPres = new QLabel(QStringLiteral("CARGANDO DATOS"), GVistaP);
    pctPres->setAlignment(Qt::AlignCenter);
    pctPres->setAutoFillBackground(true);
    QFont f = pctPres->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    pctPres->setFont(f);

    Tfiltro = new QLineEdit(this);
    Tfiltro->setObjectName(QStringLiteral("Tfiltro"));
    Tfiltro->setReadOnly(true);
    Tfiltro->setMaxLength(500);
    auto *filaFiltro = new QHBoxLayout;
    filaFiltro->addWidget(new QLabel(QStringLiteral("Filtro .."), this));
    filaFiltro->addWidget(Tfiltro, 1);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    v->addWidget(Qvtool1);
    v->addWidget(GVistaP, 1);
    v->addWidget(pie);
    v->addLayout(filaFiltro);
}

void FrmVistaP::Carga()
{
    if (cargada_) return;
    // Set before the work, so that a nested call made during the load returns at once.
    cargada_ = true;
    if (!Anterior) Anterior = parentWidget();
    ComGrid::FormateaGrid(*GVistaP, 0, true, 0, false);
    setWindowTitle(Titulo);
    // Decided before CDatos, since FormatoGrid and SumaCol both read it. The name is compared in
    // capitals, so "FrmLacum" counts too.
    acumulado_ = Anterior && Anterior->objectName().toUpper() == QLatin1String("FRMLACUM");
    pctPres->setGeometry(GVistaP->rect());
    pctPres->show();
    CDatos(Ncon, Ordat);
}

void FrmVistaP::CDatos(const QString &ncon, const QString &ordat)
{
    interaccion().procesaEventos();
    // Lowered before each read: a repeated load that fails must not pass for the earlier good one.
    leido_ = false;
    filtro_.clear();
    try {
        QString proc;
        // A procedure comes first and takes its named values; Parametros counts only for other
        // statements, and without it the statement is opened as a keyset.
        if (VistaConsulta::EsProcedimiento(ordat, &proc))
            RegistroProcedimientos::ejecuta(rs_, ncon, proc, ParametrosProcedimiento);
        else if (!Parametros.isEmpty())
            ModSQL::AbreRs(rs_, ordat, Parametros, ncon);
        else
            ModSQL::AbreRs(rs_, ordat, ModSQL::adOpenKeyset, ncon);
    } catch (const ErrorSql &) {
        // The load ends here; the window closes when it is activated.
        ModSQL::CierraRs(rs_);
        return;
    }
    leido_ = true;
    interaccion().procesaEventos();
    GVistaP->cargaRecordset(rs_);
    FormatoGrid(GVistaP, rs_);
    // An empty result still goes on to SumaCol, which hides the footer; activacion closes the
    // window afterwards.
    if (rs_.Eof())
        ComunI::Mensaje(QStringLiteral("No existen datos en la condicion especificada"), ComunI::vbInformation);
    SumaCol(ColSum, GVistaP, rs_);
}

void FrmVistaP::FormatoGrid(GridDatos *grid, const Recordset &data)
{
    // Needs the rows loaded first: ponFormato ignores a column the model does not have yet.
    ModeloRecordset *m = grid->modelo();
    for (int i = 0; i < data.numCampos(); ++i)
        m->ponFormato(i, ModSQL::FormatoTipoAdo(ComGrid::TipoAdoColumna(data, i)));
    // Columnas is read digit by digit: "025" switches on columns 0, 2 and 5. Digits past the last
    // column are dropped, and a column from 10 on cannot be named.
    activadas_ = QVector<bool>(data.numCampos(), false);
    for (QChar c : std::as_const(Columnas))
        if (c.isDigit() && c.digitValue() < activadas_.size()) activadas_[c.digitValue()] = true;
    // The column option: a value equal to the one above it is not repeated.
    m->textoCelda = [this, m](int fila, int col, const QString &t) -> QString {
        QString r = t;
        if (acumulado_ && col == 1) r = VistaConsulta::TextoColumna1(t);
        if (acumulado_ && col == 2) r = VistaConsulta::TextoColumna2(t);
        // fila counts rows of the record set, and row 0 has none above it. The stored values are
        // compared, not the altered r. activadas_ is read at each call, so what activacion
        // switches on later takes effect too.
        if (activadas_.value(col) && fila > 0) {
            const Valor a = Valor::desdeVariant(m->recordset().filas().at(fila - 1).value(col));
            const Valor b = Valor::desdeVariant(m->recordset().filas().at(fila).value(col));
            if (a.aTexto() == b.aTexto()) return QString();
        }
        return r;
    };
    if (acumulado_) {
        // Stays at -1 when no field has that name, and then no row is coloured.
        int mat = -1;
        for (int k = 0; k < data.numCampos(); ++k)
            if (data.nombreCampo(k).compare(QLatin1String("Mat"), Qt::CaseInsensitive) == 0) mat = k;
        m->colorFila = [m, mat](int fila) -> QColor {
            if (mat < 0) return {};
            const QString e = VistaConsulta::EstiloFila(Valor::desdeVariant(m->recordset().filas().at(fila).value(mat)).aTexto());
            if (e == QLatin1String("Totope")) return QColor(255, 250, 205);
            if (e == QLatin1String("Totemp")) return QColor(210, 225, 250);
            return {};
        };
    } else {
        // The model outlives a load, so a colouring left from before is taken away.
        m->colorFila = nullptr;
    }
}

void FrmVistaP::SumaCol(const QString &colSum, GridDatos *grid, const Recordset &data)
{
    const QList<int> cols = VistaConsulta::ColumnasSuma(colSum);
    pie->clearContents();
    if (cols.isEmpty() || data.RecordCount() <= 0) {
        pie->hide();
        return;
    }
    pie->setColumnCount(grid->modelo()->columnCount());
    // The resize signal reports only changes, so the present widths are copied once here.
    for (int c = 0; c < pie->columnCount(); ++c) pie->setColumnWidth(c, grid->columnWidth(c));
    const QList<double> sumas = VistaConsulta::Sumas(data, cols, acumulado_);
    // cols and sumas run in parallel: with cols {3, 5}, sumas[1] goes under column 5. Columns the
    // grid lacks are skipped.
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i] >= pie->columnCount()) continue;
        auto *it = new QTableWidgetItem(ComGrid::FormateaNumero(sumas[i], 2));
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
        pie->setItem(0, cols[i], it);
    }
    pie->show();
}

void FrmVistaP::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Carga();
    // Put off to the event loop, because activacion may close the window and that should not
    // happen inside its own show event.
    QTimer::singleShot(0, this, [this] { activacion(); });
}

void FrmVistaP::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Without the test on cargada_, an activation that comes before Carga would find leido_ false
    // and close the window.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && cargada_)
        activacion();
}

void FrmVistaP::activacion()
{
    if (!leido_ || rs_.RecordCount() <= 0) {
        close();
        return;
    }
    pctPres->hide();
    interaccion().procesaEventos();
    // Accumulation mode blanks repeats in the first three columns, whatever Columnas says. This
    // precedes the resize, which measures the text as displayed.
    if (acumulado_) {
        for (int c = 0; c < 3 && c < activadas_.size(); ++c) activadas_[c] = true;
    }
    GVistaP->resizeColumnsToContents();
    // A sum wider than its column widens it.
    for (int c = 0; c < pie->columnCount(); ++c) {
        // A sum 80 pixels wide asks for 92, so a column of 70 grows to 92 and one of 100 stays.
        if (QTableWidgetItem *it = pie->item(0, c)) {
            const int ancho = QFontMetrics(it->font()).horizontalAdvance(it->text()) + 12;
            if (ancho > GVistaP->columnWidth(c)) GVistaP->setColumnWidth(c, ancho);
        }
        pie->setColumnWidth(c, GVistaP->columnWidth(c));
    }
}

void FrmVistaP::Filtro()
{
    if (rs_.RecordCount() > 0) {
        FrmCreaFiltro dlg(this);
        dlg.Rst = &rs_;
        const QModelIndex cur = GVistaP->currentIndex();
        // The dialog counts rows of the record set, so the grid's row is translated; with no
        // current cell it starts at row 0.
        dlg.FilaActual = cur.isValid() ? GVistaP->modelo()->filaOrigen(cur.row()) : 0;
        dlg.exec();
        if (!dlg.Tag.isEmpty()) {
            filtro_ = dlg.Filas;
            // Row numbers of the whole record set, so a new filter replaces the one before instead
            // of narrowing it. If none matches, the grid shows no rows.
            QVector<int> filas;
            for (int i = 0; i < rs_.filas().size(); ++i)
                if (FiltroDialogo::Cumple(filtro_, rs_, i)) filas << i;
            GVistaP->modelo()->ponFilasVisibles(filas, false);
            Tfiltro->setText(dlg.Cond);
        }
    }
    GVistaP->setFocus();
}

void FrmVistaP::BorraFiltro()
{
    // The text in Tfiltro is the sign that a filter is on; without it nothing is read. The reload
    // makes all rows visible again.
    if (!Tfiltro->text().isEmpty()) {
        Tfiltro->clear();
        CDatos(Ncon, Ordat);
    }
    GVistaP->setFocus();
}

void FrmVistaP::Imprime()
{
    // "V" asks for portrait, which applies unless landscape is the remembered orientation.
    ComGrid::ImprimeGrid(*GVistaP, true, windowTitle(), windowTitle(), QStringLiteral("V"));
}

void FrmVistaP::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
