/*
 * Shows a modal list of companies and lets the user turn the mark of each one on or off. Muestra
 * builds the window, Activa has SeleccionEmpresas fill the rows for the model, and rellena draws
 * them. The marks are kept behind SeleccionEmpresas, not in the grid: MarcaActual changes one
 * there and the grid is then redrawn from a new read. On closing, done asks whether there is data,
 * and Muestra returns that answer to its caller.
 */
#include "reports/win/frmlin.h"

#include "data/errorsql.h"
#include "data/qvarcom.h"
#include "ui/controls/qvtool.h"
#include "reports/seleccion_empresas.h"
#include "ui/win/ventanas.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVariantMap>
#include <memory>

Frmlin::Frmlin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmlin"));
    setWindowTitle(QStringLiteral("Selección de Empresas"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // Only the close button of the shared toolbar stays visible, since marking is done in the grid
    // itself.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);
    auto *cab = new QLabel(QStringLiteral("Selección de Empresas"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cab->setFont(f);
    l->addWidget(cab);
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Modelo Seleccionado:"), this));
    LblModelo = new QLabel(this);
    LblModelo->setObjectName(QStringLiteral("LblModelo"));
    LblModelo->setMinimumWidth(60);
    fila->addWidget(LblModelo);
    fila->addStretch();
    l->addLayout(fila);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(7);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Nombre Empresa"), QStringLiteral("Cif"),
                                     QStringLiteral("Deleg"), QStringLiteral("Banco y Cuenta"), QStringLiteral("Estado"),
                                     QStringLiteral("Sel")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The grid has the focus, so Enter goes to it and not to the dialog; the filter lets
    // eventFilter see the key first.
    Grid->installEventFilter(this);
    l->addWidget(Grid, 1);
    auto *mensa = new QLabel(QStringLiteral("[ Enter ] o [Dbl Click] -> Marcar o desmarcar empresas"), this);
    l->addWidget(mensa);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        // reject() ends in done(), so HayDatos is also worked out when the window is closed from
        // the toolbar.
        if (ev == Qvtool::EvCerrar)
            reject();
    });
    resize(720, 460);
}

void Frmlin::Activa()
{
    LblModelo->setText(Modelo);
    try {
        SeleccionEmpresas::Llena(Modelo);
    } catch (const ErrorSql &) {
    }
    rellena(0);
    Grid->setFocus();
}

// posicion is a company number, not a row index: the row of that company becomes the current one,
// or the first row if it is not in the list.
void Frmlin::rellena(long posicion)
{
    Recordset rs;
    try {
        // The rows are read before the grid is emptied, so an SQL error leaves the previous rows
        // on screen.
        rs = SeleccionEmpresas::Filas();
    } catch (const ErrorSql &) {
        return;
    }
    Grid->setRowCount(0);
    int actual = 0;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        Grid->insertRow(i);
        const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).numero());
        const bool marcada = QvaRCom::NuloACero(rs.campo(QStringLiteral("mar"))).numero() != 0;
        const QStringList textos{QString::number(emp),
                                 QvaRCom::NuloACadena(rs.campo(QStringLiteral("nom"))).trimmed(),
                                 QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif"))).trimmed(),
                                 QvaRCom::NuloACadena(rs.campo(QStringLiteral("chc"))).trimmed(),
                                 QvaRCom::NuloACadena(rs.campo(QStringLiteral("cc"))).trimmed(),
                                 SeleccionEmpresas::TextoEstado(QvaRCom::NuloACadena(rs.campo(QStringLiteral("list")))),
                                 marcada ? QStringLiteral("✔") : QString()};
        for (int c = 0; c < textos.size(); ++c) {
            auto *it = new QTableWidgetItem(textos.at(c));
            if (c == 6)
                it->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(i, c, it);
        }
        // If company 12 comes third, asking for 12 gives actual = 2.
        if (emp == posicion)
            actual = i;
    }
    Grid->resizeColumnsToContents();
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(actual, 0);
}

void Frmlin::MarcaActual()
{
    // currentRow() is -1 when no cell is current, as in an empty grid.
    const int r = Grid->currentRow();
    if (r < 0 || !Grid->item(r, 0))
        return;
    // The number is read back from the text of column 0, so that column must keep the plain
    // company number.
    const long emp = Grid->item(r, 0)->text().toLong();
    try {
        SeleccionEmpresas::Marca(emp);
    } catch (const ErrorSql &) {
        return;
    }
    // Redrawing removes all the rows; passing the company puts the cursor back on it.
    rellena(emp);
}

void Frmlin::done(int r)
{
    // HayDatos must be set before QDialog::done ends the modal loop, because Muestra reads it
    // right afterwards. An SQL error counts as no data.
    try {
        HayDatos = SeleccionEmpresas::HayDatos();
    } catch (const ErrorSql &) {
        HayDatos = false;
    }
    QDialog::done(r);
}

bool Frmlin::Muestra(const QVariantMap &p)
{
    auto f = std::make_unique<Frmlin>();
    f->Modelo = p.value(QStringLiteral("Modelo")).toString();
    // Activa reads Modelo, so it has to be set first.
    f->Activa();
    Ventanas::Abre(f.get(), true, false);
    return f->HayDatos;
}

bool Frmlin::eventFilter(QObject *o, QEvent *e)
{
    if (o == Grid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            MarcaActual();
            // Returning true consumes the key, so neither the grid nor the dialog acts on the same
            // Enter.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
