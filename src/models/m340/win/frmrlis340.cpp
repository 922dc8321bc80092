/*
 * Asks for a company range and a month, and closes as accepted only when both pass their checks.
 * The constructor lays out the boxes, the first showing fixes the kind to monthly and proposes a
 * month, Acepta validates, and Valores hands the boxes to the caller. A month the caller sets
 * before showing is kept, because the proposal replaces only a zero.
 */
#include "models/m340/win/frmrlis340.h"

#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {
const QString kTitulo = QStringLiteral("Generar el fichero para envío por Internet del 340");
}

FrmRlis340::FrmRlis340(QWidget *parent) : DialogoEjecucion(QStringLiteral("FrmRlis340"), kTitulo, QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    Qvtool1 = barraListado(l);
    LblCabecera = cabecera(QStringLiteral("LblCabecera"), kTitulo, this);
    l->addWidget(LblCabecera);

    auto *marco = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    auto *form = new QFormLayout(marco);
    CmbTip300 = listaModalidad(marco);
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    filasEmpresa(form, marco, txtEmpIni, txtEmpFin);
    txtTrimestre = filaPeriodo(form, marco, Label3, QStringLiteral("Mes ( 1 - 12 )..................."));
    l->addWidget(marco);
    aceptaConEnter(txtTrimestre);
}

void FrmRlis340::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    // A later showing stops here, so it keeps what the user typed and the Tag the dialog already
    // has.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    Tag = QStringLiteral("ESC");
    Mensu = QStringLiteral("M");
    // The run is always monthly.
    CmbTip300->setCurrentIndex(0);
    ponClase(Label3, txtTrimestre, true);
    if (txtTrimestre->Valor() == 0)
        txtTrimestre->setValor(periodoActual(true));
    if (txtTrimestre->isVisible())
        txtTrimestre->setFocus();
    CmbTip300->setEnabled(false);
    Qvtool1->boton(Qvtool::Grabar)->setText(QStringLiteral("Listar"));
    adjustSize();
}

void FrmRlis340::Acepta()
{
    // An emptied box counts as month 1, not as the current month proposed on the first showing.
    if (txtTrimestre->isVisible() && txtTrimestre->text().trimmed().isEmpty())
        txtTrimestre->setValor(1);
    // The period is checked only once the range has passed; a failure of either leaves the dialog
    // open.
    if (compruebaRangoListado(txtEmpIni, txtEmpFin)
        && compruebaPeriodo(QStringLiteral("340"), QStringLiteral("M"), int(txtTrimestre->Valor()), txtTrimestre))
        cierraAceptado();
}

// Reads the boxes however the dialog ended, so a caller has to look at Tag before using the
// result.
FrmRlis340::Resultado FrmRlis340::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.periodo = int(txtTrimestre->Valor());
    return r;
}
