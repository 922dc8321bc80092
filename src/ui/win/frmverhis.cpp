/*
 * Builds a history statement from the model, company, year, period and chosen view, runs it and
 * arranges the result in a grid. VerHistorial fills in the public fields before opening the
 * window, because Carga reads them just once, on the first show. After that, each change of radio
 * button goes through eligeOpcion to CargaGrid. Columns have two numberings, one for the
 * statement's result and one for grid positions, and columnaResultado translates from the second
 * to the first.
 */
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"
#include "data/valores_programa.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "ui/historial.h"
#include "ui/win/grid_datos.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Result columns of the statement.
enum { rModelo, rEmp, rPer, rAcc, rFecha, rUsu, rCompen, rAcum, rComple, rAccdia, rApte, rColumnas };
// Indexed by grid position, not by result column: there are ten widths for eleven result columns,
// because the two action columns share position 3.
const int kAnchos[] = {55, 60, 35, 55, 150, 70, 75, 45, 55, 140};
}

FrmVerHis::FrmVerHis(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmVerHis"));
    setWindowTitle(QStringLiteral("Histórico de Modelos"));
    resize(760, 460);
    Qvtool1 = new QToolBar(this);
    Qvtool1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction *salir = Qvtool1->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"));
    connect(salir, &QAction::triggered, this, &QWidget::close);

    auto *info = new QGroupBox(QStringLiteral("Información Modelo "), this);
    auto *ri = new QGridLayout(info);
    Lblemp = new QLabel(info);
    LblPer = new QLabel(info);
    LblMod = new QLabel(info);
    Lblemp->setObjectName(QStringLiteral("Lblemp"));
    LblPer->setObjectName(QStringLiteral("LblPer"));
    LblMod->setObjectName(QStringLiteral("LblMod"));
    ri->addWidget(new QLabel(QStringLiteral("Empresa: "), info), 0, 0);
    ri->addWidget(Lblemp, 0, 1, 1, 3);
    ri->addWidget(new QLabel(QStringLiteral("Periodo: "), info), 1, 0);
    ri->addWidget(LblPer, 1, 1);
    ri->addWidget(new QLabel(QStringLiteral("Modelo: "), info), 1, 2);
    ri->addWidget(LblMod, 1, 3);
    ri->setColumnStretch(3, 1);

    auto *hist = new QGroupBox(QStringLiteral("Histórico "), this);
    auto *rh = new QVBoxLayout(hist);
    auto *opciones = new QHBoxLayout;
    OptOpc[0] = new QRadioButton(QStringLiteral("del Impreso"), hist);
    OptOpc[1] = new QRadioButton(QStringLiteral("del Diario"), hist);
    for (auto *o : OptOpc) {
        // Needed for the Window colour that eligeOpcion sets to be painted behind the button.
        o->setAutoFillBackground(true);
        opciones->addWidget(o);
        // Switching makes both buttons emit toggled, one off and one on; reacting only to the one
        // turned on loads the grid once per change.
        connect(o, &QRadioButton::toggled, this, [this](bool on) { if (on) eligeOpcion(); });
    }
    opciones->addStretch();
    rh->addLayout(opciones);
    Grid = new GridDatos(hist);
    Grid->setObjectName(QStringLiteral("Grid"));
    ComGrid::FormateaGrid(*Grid, 0, false, 0, false);
    rh->addWidget(Grid, 1);

    auto *accion = new QGroupBox(QStringLiteral("Acción"), this);
    auto *ra = new QHBoxLayout(accion);
    ra->addWidget(new QLabel(QStringLiteral("GEN -> Generado       MOD -> Modificado       BOR -> Borrado       "
                                            "TEL -> Telemático       IMP -> Impresión/Papel       "
                                            "BLQ -> Bloqueado       DBQ -> Desbloqueado"), accion));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(Qvtool1);
    v->addWidget(info);
    v->addWidget(hist, 1);
    v->addWidget(accion);
}

void FrmVerHis::Carga()
{
    // Later shows return here, so changing the public fields after the first one does not refresh
    // the labels.
    if (cargada_) return;
    cargada_ = true;
    Lblemp->setText(QStringLiteral("%1 - %2").arg(Emp).arg(NomE));
    LblMod->setText(Modelo);
    LblPer->setText(QString::number(Per));
    OptOpc[1]->setVisible(Modelo == QLatin1String("303"));
    // setChecked emits toggled only when the state changes. A button already checked therefore
    // needs the direct call, while in the other case the signal does the loading; doing both would
    // run the query twice.
    if (OptOpc[DelDiario ? 1 : 0]->isChecked())
        eligeOpcion();
    else
        OptOpc[DelDiario ? 1 : 0]->setChecked(true);
}

void FrmVerHis::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Carga();
}

void FrmVerHis::eligeOpcion()
{
    CargaGrid();
    const int elegida = OptOpc[1]->isChecked() ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        QPalette p = OptOpc[i]->palette();
        // The chosen view is marked in green and the other goes back to the window's own button
        // colour.
        p.setColor(QPalette::Window, i == elegida ? QColor(0, 255, 0) : palette().color(QPalette::Button));
        OptOpc[i]->setPalette(p);
    }
}

int FrmVerHis::columnaResultado(int posicion) const
{
    // Position 3 gives result column 3 in the form view and 9 in the journal view, and position 9
    // gives 10. The other positions have the same number in both lists.
    if (posicion == cAccion) return OptOpc[0]->isChecked() ? rAcc : rAccdia;
    if (posicion == cApuntes) return rApte;
    return posicion;
}

void FrmVerHis::CargaGrid()
{
    const bool impreso = OptOpc[0]->isChecked();
    const ModSQL::Sentencia s =
        Historial::SqlHistorial(Modelo, Emp, Edition::actual().ano(), Mmain::Valores().Apli, Per, !impreso,
                                Mmain::Valores().ConnModelos);
    // Stored before the query runs, so sentencia() returns the statement even if it fails.
    sql_ = s.sql;
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, s, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        // The error goes no further than this: the closed recordset is still handed to the grid,
        // in place of the rows of the previous view.
        rs.cierra();
    }
    Grid->cargaRecordset(rs);
    ModeloRecordset *m = Grid->modelo();
    // The layout below addresses all eleven result columns by number, so a result with fewer stops
    // here.
    if (m->columnCount() < rColumnas) {
        if (isVisible()) Grid->setFocus();
        return;
    }
    const QStringList titulos = {QStringLiteral("Modelo"), QStringLiteral("Empresa"), QStringLiteral("Per"),
                                 QStringLiteral("Acción"), QStringLiteral("Fecha"), QStringLiteral("Usuario"),
                                 QStringLiteral("Comp/Devol"), QStringLiteral("Acum"), QStringLiteral("Comple"),
                                 QStringLiteral("Acción"), QStringLiteral("Apunte/s")};
    for (int c = 0; c < rColumnas; ++c) {
        m->ponCabecera(c, titulos[c]);
        m->ponFormato(c, QString());
    }
    m->ponFormato(rFecha, QStringLiteral("dd/mm/yy    hh:mm:ss"));
    m->ponColumnaMarca(rAcum, true);
    m->ponColumnaMarca(rComple, true);

    // "Acción" shows acc or accdia at position 3.
    QHeaderView *h = Grid->horizontalHeader();
    // The header works with visual positions, which differ from column numbers once a section has
    // moved. Testing the current position makes the move happen only when it is needed. Both
    // action columns then sit side by side and one of them is hidden below.
    if (h->visualIndex(rAccdia) != cAccion) h->moveSection(h->visualIndex(rAccdia), cAccion);
    const bool es303 = Modelo == QLatin1String("303");
    Grid->setColumnHidden(rPer, !impreso);
    Grid->setColumnHidden(rAcc, !impreso);
    Grid->setColumnHidden(rAccdia, impreso);
    // This column and rComple need both the form view and model 303; the journal view hides them
    // even for the 303.
    Grid->setColumnHidden(rCompen, !impreso || !es303);
    Grid->setColumnHidden(rAcum, !impreso);
    Grid->setColumnHidden(rComple, !impreso || !es303);
    Grid->setColumnHidden(rApte, impreso);
    // Runs over the ten grid positions, so of the two action columns only the one in view gets the
    // width.
    for (int pos = 0; pos < 10; ++pos)
        Grid->setColumnWidth(columnaResultado(pos), kAnchos[pos]);
    if (!es303) {
        // Other models hide two columns, whose widths go to their neighbours: the user column gets
        // 70 + 75 = 145 and the date 150 + 55 = 205.
        Grid->setColumnWidth(rUsu, kAnchos[cUsuario] + kAnchos[cCompDevol]);
        Grid->setColumnWidth(rFecha, kAnchos[cFecha] + kAnchos[cComple]);
    }
    // "user@computer" shown whole: the column widens to its longest value and title.
    const QAbstractItemView *vista = Grid;
    Grid->setColumnWidth(rUsu, std::max({Grid->columnWidth(rUsu), vista->sizeHintForColumn(rUsu), h->sectionSizeHint(rUsu)}));
    if (isVisible()) Grid->setFocus();
}

void FrmVerHis::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

namespace ComunMod {

FrmVerHis *VerHistorial(const QString &modelo, int emp, const QString &nomE, int per, bool delDiario, QWidget *parent)
{
    auto *f = new FrmVerHis(parent);
    // The window deletes itself when closed, so the returned pointer must not be used after that.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Modelo = modelo;
    f->Emp = emp;
    f->NomE = nomE;
    f->Per = per;
    f->DelDiario = delDiario;
    // Comes after the fields are filled in, because the first show loads the data from them.
    Ventanas::Abre(f, false);
    return f;
}

}
