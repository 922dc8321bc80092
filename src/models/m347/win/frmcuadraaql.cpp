/*
 * Spreads the total leases of a declared party over its properties, one amount per lease line, and
 * while there are lines refuses to close until the amounts add up to the total. With Ver set it
 * shows a read-only list of the previous year instead. Fields such as Total and Emp must be filled
 * before the first show, which builds filtro_ and loads rs_, the recordset behind the grid, the
 * totals and the row lookups. Modificar opens the edit frame, Grabar and Borrar write through
 * CuadraAql, and a successful write reloads rs_ and the totals.
 */
#include "models/m347/win/frmcuadraaql.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

txtNum *total(QWidget *padre, const QString &nombre)
{
    auto *t = new txtNum(padre);
    t->setObjectName(nombre);
    t->setDecimales(2);
    t->setEnteros(12);
    t->setLocked(true);
    return t;
}

}

// Lays out the controls of both modes, with FraDat and FraVer hidden. The mode is applied in
// showEvent, because the fields that decide it are set after construction.
FrmCuadraAql::FrmCuadraAql(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCuadraAql"));
    setWindowTitle(QStringLiteral("Arrendamientos locales de negocios"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Filtro, Qvtool::Anterior, Qvtool::Siguiente})
        Qvtool1->setBotonVisible(b, false);
    l->addWidget(Qvtool1);
    LblArren = new QLabel(this);
    LblArren->setObjectName(QStringLiteral("LblArren"));
    QFont f = LblArren->font();
    f.setBold(true);
    LblArren->setFont(f);
    l->addWidget(LblArren);

    auto *totales = new QFormLayout;
    Txttot = total(this, QStringLiteral("Txttot"));
    txtImpu = total(this, QStringLiteral("txtImpu"));
    TxtPen = total(this, QStringLiteral("TxtPen"));
    totales->addRow(QStringLiteral("Total Arrendamientos..."), Txttot);
    totales->addRow(QStringLiteral("Imputado..."), txtImpu);
    totales->addRow(QStringLiteral("Pendiente..."), TxtPen);
    l->addLayout(totales);

    G347Arr = new GridDatos(this);
    G347Arr->setObjectName(QStringLiteral("G347Arr"));
    l->addWidget(G347Arr, 1);

    FraDat = new QFrame(this);
    FraDat->setObjectName(QStringLiteral("FraDat"));
    FraDat->setFrameShape(QFrame::StyledPanel);
    auto *fd = new QFormLayout(FraDat);
    TxtImporte = new txtNum(FraDat);
    TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
    TxtImporte->setDecimales(2);
    TxtImporte->setEnteros(12);
    TxtImporte->setToolTip(QStringLiteral("Importe de la operación del arrendamiento"));
    TxtRefa = new txtLetras(FraDat);
    TxtRefa->setObjectName(QStringLiteral("TxtRefa"));
    TxtRefa->setToolTip(QStringLiteral("Referencia catastral del local"));
    TxtRefa->setEnabled(false);
    TxtDir = new txtLetras(FraDat);
    TxtDir->setObjectName(QStringLiteral("TxtDir"));
    TxtDir->setToolTip(QStringLiteral("Domicilio del local"));
    TxtDir->setEnabled(false);
    fd->addRow(QStringLiteral("Importe"), TxtImporte);
    fd->addRow(QStringLiteral("Referencia Catastral"), TxtRefa);
    fd->addRow(QStringLiteral("Dirección"), TxtDir);
    FraDat->hide();
    l->addWidget(FraDat);

    FraVer = new QGroupBox(this);
    FraVer->setObjectName(QStringLiteral("FraVer"));
    auto *fv = new QVBoxLayout(FraVer);
    LblRela = new QLabel(FraVer);
    LblRela->setObjectName(QStringLiteral("LblRela"));
    fv->addWidget(LblRela);
    TDBGrid1 = new GridDatos(FraVer);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    fv->addWidget(TDBGrid1);
    FraVer->hide();
    l->addWidget(FraVer, 1);

    qvAyu = new QvMensa(this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    qvAyu->setMensaje(QStringLiteral("Debe ajustar los valores hasta que el total imputado sea igual al total de arrendamientos"));
    l->addWidget(qvAyu);

    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvModificar: Modificar(); break;
        case Qvtool::EvBorrar: Borrar(); break;
        case Qvtool::EvImprimir: Imprimir(); break;
        case Qvtool::EvGrabar: Grabar(); break;
        case Qvtool::EvCerrar: Cerrar(); break;
        default: break;
        }
    });
    // A double click bypasses the toolbar, so it obeys the state of the Modificar button.
    connect(G347Arr, &QAbstractItemView::doubleClicked, this, [this] {
        if (Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            Modificar();
    });
    connect(TxtImporte, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        // Enter, code 13, saves the amount; tecla is set to 0 so that the box does not process the
        // key as well.
        if (tecla == 13) {
            tecla = 0;
            Grabar();
        }
    });
    resize(640, 420);
}

void FrmCuadraAql::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Later shows keep the loaded data and any edit in progress.
    if (cargada_)
        return;
    cargada_ = true;
    ComGrid::FormateaGrid(*G347Arr, 0, false, 0, false);
    LblArren->setText(Declarado);
    Txttot->setValor(Total);
    const ValoresPrograma &v = Mmain::Valores();
    // The queries and writes of this window share this filter, fixed at the first show. toLong
    // gives 0 for a text that is not a number.
    filtro_ = {Emp.trimmed().toLong(), v.Apli, Edition::actual().ano(), codE.trimmed().toLong(), Cla, Cod347};
    CargaArrendamientos();
    FraVer->setVisible(Ver);
    if (!Ver) {
        Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), false);
    } else {
        G347Arr->hide();
        // With 2024 as the working year, the label says 2023.
        LblRela->setText(QStringLiteral("Relación de inmuebles declarados en el año ") + QString::number(Edition::actual().ano() - 1));
        for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Grabar})
            Qvtool1->setBotonVisible(b, false);
        qvAyu->setMensaje(QStringLiteral("Pinche en el botón Salir o pulse [escape] para cerrar la ventana"));
        TDBGrid1->setFocus();
    }
}

// Reads rs_ again and refills the grid of the current mode. The read-only branch returns early, as
// it has no totals or edit buttons to refresh.
void FrmCuadraAql::CargaArrendamientos()
{
    try {
        if (Ver) {
            rs_ = CuadraAql::DelAnoAnterior(filtro_);
            TDBGrid1->cargaRecordset(rs_);
            const QStringList cab{QStringLiteral("Nif"), QStringLiteral("Nombre"), QStringLiteral("Importe"),
                                  QStringLiteral("Referencia Catatral"), QStringLiteral("Dirección")};
            for (int i = 0; i < cab.size(); ++i)
                TDBGrid1->modelo()->ponCabecera(i, cab.at(i));
            TDBGrid1->modelo()->ponFormato(2, QStringLiteral("###,###,##0.00"));
            TDBGrid1->resizeColumnsToContents();
            TDBGrid1->horizontalHeader()->setStretchLastSection(true);
            return;
        }
        rs_ = CuadraAql::Arrendamientos(filtro_);
        G347Arr->cargaRecordset(rs_);
        const QStringList cab{QStringLiteral("Importe"), QStringLiteral("Referencia Catatral"), QStringLiteral("Dirección")};
        for (int i = 0; i < cab.size(); ++i)
            G347Arr->modelo()->ponCabecera(i, cab.at(i));
        G347Arr->modelo()->ponFormato(0, QStringLiteral("###,###,##0.00"));
        // Column 3 carries the code of the line, which codigoActual takes from rs_, so it must
        // stay in the recordset although it is hidden.
        G347Arr->setColumnHidden(3, true);
        G347Arr->resizeColumnsToContents();
        G347Arr->horizontalHeader()->setStretchLastSection(true);
        // With no lines, both buttons and the grid are disabled. Otherwise a row is made current
        // if none is, because Modificar and Borrar act on the current row.
        const bool hay = rs_.RecordCount() > 0;
        Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Modificar), hay);
        Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Borrar), hay);
        G347Arr->setEnabled(hay);
        if (hay && !G347Arr->currentIndex().isValid())
            G347Arr->setCurrentIndex(G347Arr->model()->index(0, 0));
        CalculaTotales();
    } catch (const ErrorSql &) {
        // The SQL-error window was shown.
    }
}

void FrmCuadraAql::CalculaTotales()
{
    txtImpu->setValor(0);
    txtImpu->setValor(CuadraAql::Imputado(rs_));
    // Rounding removes the binary residue of the subtraction: 0.3 less 0.1 gives
    // 0.19999999999999998 and becomes 0.20. The result is negative when too much is imputed: 1000
    // less 1200.50 gives -200.50.
    TxtPen->setValor(QvaRCom::Redondea(Txttot->Valor() - txtImpu->Valor(), 2));
}

// filaOrigen turns the row shown in the grid into the row of rs_, as the two need not match.
// Returns -1 when no row is current or the row falls outside rs_.
qint32 FrmCuadraAql::codigoActual() const
{
    const int fila = G347Arr->currentIndex().isValid() ? G347Arr->modelo()->filaOrigen(G347Arr->currentIndex().row()) : -1;
    if (fila < 0 || fila >= rs_.RecordCount())
        return -1;
    return qint32(rs_.filas().at(fila).value(3).toLongLong());
}

// Switches between list and edit. During an edit the grid is disabled, which keeps the user from
// moving to another row: Grabar relies on the current row to find the line being edited.
void FrmCuadraAql::habilita(bool editando)
{
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), editando);
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Modificar), !editando && rs_.RecordCount() > 0);
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Borrar), !editando && rs_.RecordCount() > 0);
    G347Arr->setEnabled(!editando);
    FraDat->setVisible(editando);
}

void FrmCuadraAql::Modificar()
{
    const int fila = G347Arr->currentIndex().isValid() ? G347Arr->modelo()->filaOrigen(G347Arr->currentIndex().row()) : -1;
    if (Ver || fila < 0 || fila >= rs_.RecordCount())
        return;
    habilita(true);
    const QVector<QVariant> &r = rs_.filas().at(fila);
    const double importe = r.value(0).isNull() ? 0.0 : r.value(0).toDouble();
    // The stored amount goes in first and may be replaced below. With a total of 1000, 400 imputed
    // and this line at 0, the box proposes 600; with several properties and nothing imputed, it
    // stays at 0. The proposal is not stored until Grabar.
    TxtImporte->setValor(importe);
    TxtRefa->setText(r.value(1).toString());
    TxtDir->setText(r.value(2).toString());
    // A single property, or something imputed already: the pending amount is proposed.
    if (importe == 0 && (rs_.RecordCount() == 1 || txtImpu->Valor() != 0))
        TxtImporte->setValor(TxtPen->Valor());
    TxtImporte->setFocus();
}

void FrmCuadraAql::Grabar()
{
    const qint32 cod = codigoActual();
    if (cod < 0 || !FraDat->isVisible())
        return;
    try {
        // False means that the line was gone. The user is told, and the code still closes the edit
        // and reloads, so that the line leaves the list.
        if (!CuadraAql::GrabaImporte(filtro_, cod, TxtImporte->Valor()))
            ComunI::Mensaje(QStringLiteral("El arrendamiento ya no existe: se ha borrado desde otro puesto"), ComunI::vbInformation);
    } catch (const ErrorSql &) {
        // After an SQL error the edit stays open with the typed amount.
        return;
    }
    // The order matters: habilita(false) enables the grid whatever the line count, and the reload
    // then disables it if no lines are left.
    habilita(false);
    CargaArrendamientos();
}

void FrmCuadraAql::Borrar()
{
    const int fila = G347Arr->currentIndex().isValid() ? G347Arr->modelo()->filaOrigen(G347Arr->currentIndex().row()) : -1;
    if (Ver || fila < 0 || fila >= rs_.RecordCount())
        return;
    const QString ref = rs_.filas().at(fila).value(1).toString();
    if (ComunI::Mensaje(QStringLiteral("¿ Desea borrar el arrendamiento ") + ref + QStringLiteral(" ?"),
                        ComunI::vbYesNo | ComunI::vbQuestion)
        != ComunI::vbYes) {
        G347Arr->setFocus();
        return;
    }
    try {
        CuadraAql::Borra(filtro_, codigoActual());
    } catch (const ErrorSql &) {
        return;
    }
    CargaArrendamientos();
    // With the last line gone there is nothing to balance, so Cerrar closes without comparing the
    // totals.
    if (rs_.RecordCount() == 0) {
        Cerrar();
        return;
    }
    G347Arr->setFocus();
}

void FrmCuadraAql::Imprimir()
{
    // The grid of the mode shown: the read-only list, or the properties being apportioned.
    if (Ver)
        ComGrid::ImprimeGrid(*TDBGrid1, true, LblRela->text(), LblRela->text(), QStringLiteral("V"));
    else
        ComGrid::ImprimeGrid(*G347Arr, true, windowTitle(), Declarado, QStringLiteral("V"));
}

// Returns true only when the window is closing. During an edit, a first call just drops the edit
// and returns false, so leaving takes a second call.
bool FrmCuadraAql::Cerrar()
{
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), false);
    if (FraDat->isVisible()) {
        // The amount being typed is dropped.
        habilita(false);
        CargaArrendamientos();
        return false;
    }
    // The read-only list has nothing to balance.
    if (Ver || rs_.RecordCount() == 0 || QvaRCom::Redondea(Txttot->Valor() - txtImpu->Valor(), 2) == 0) {
        // Set before close(), because closeEvent would otherwise call Cerrar again.
        cerrando_ = true;
        close();
        return true;
    }
    // Reached when the sum differs from the total in either direction: 999.99 or 1000.01 against
    // 1000 keeps the window open.
    ComunI::Mensaje(QStringLiteral("El total imputado debe ser igual al total de arrendamientos"), ComunI::vbInformation);
    return false;
}

void FrmCuadraAql::closeEvent(QCloseEvent *e)
{
    // The window's own close button goes through the same check.
    if (!cerrando_ && !Cerrar()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void FrmCuadraAql::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Cerrar();
        return;
    }
    // Enter on the grid edits the current row, under the same condition as a double click.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && G347Arr->hasFocus()
        && Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Modificar))) {
        Modificar();
        return;
    }
    QWidget::keyPressEvent(e);
}
