/*
 * Builds the dialog that collects the ranges for the 349 file and hands them back. showEvent turns
 * the values the caller set after construction into an entry of CmbTip300, and cambiaClase answers
 * each change of that entry by adapting or hiding the period field. Both share primeraVez_, which
 * keeps the period handed over from being replaced during the first activation. Valores reads the
 * controls themselves, so the caller needs the dialog alive when it asks for the result.
 */
#include "models/m349/win/frmrlis349.h"

#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

frmRLis349::frmRLis349(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("frmRLis349"), QStringLiteral("Especificaciones de Rangos"), QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    Qvtool1 = barraListado(l);
    Qvtool1->setExtra(1, QStringLiteral("Selección"), QStringLiteral("Marcar las empresas"), 22);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvExtra1)
            MarcaEmpresas();
    });
    LblCabecera = cabecera(QStringLiteral("LblCabecera"), QStringLiteral("Generar el fichero para envío por Internet 349"), this);
    l->addWidget(LblCabecera);

    auto *marco = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    auto *form = new QFormLayout(marco);
    CmbTip300 = listaModalidad(marco);
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    filasEmpresa(form, marco, txtEmpIni, txtEmpFin);
    txtTrimestre = filaPeriodo(form, marco, Label3, QStringLiteral("Trimestre (1/2/3/4)..........."));
    TxtIfec = new txtFec(marco);
    TxtIfec->setObjectName(QStringLiteral("TxtIfec"));
    form->addRow(QStringLiteral("Fecha de Presentación........"), TxtIfec);
    l->addWidget(marco);

    // Connected last, because cambiaClase works on Label3, txtTrimestre and TxtIfec, which must
    // exist by then.
    connect(CmbTip300, &QComboBox::currentIndexChanged, this, &frmRLis349::cambiaClase);
    aceptaConEnter(TxtIfec);
}

void frmRLis349::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    Tag = QStringLiteral("ESC");
    // The model 349 is also filed once a year: period 0.
    if (Modelo == QLatin1String("349") && CmbTip300->count() == 2)
        CmbTip300->addItem(QStringLiteral("Anual"));
    // Goes before the choice of kind, so that the annual kind can still replace it with 0.
    if (primeraVez_)
        txtTrimestre->setValor(MiPer);
    // Entry 0 is monthly, 1 quarterly and 2 annual. With "A" but only two entries in the list, the
    // result is 1.
    const int item = Mensu == QLatin1String("M") ? 0 : Mensu == QLatin1String("A") && CmbTip300->count() > 2 ? 2 : 1;
    // Setting the index that is already current emits no signal, so cambiaClase is called by hand
    // in that case.
    if (CmbTip300->currentIndex() == item)
        cambiaClase();
    else
        CmbTip300->setCurrentIndex(item);
    Qvtool1->boton(Qvtool::Grabar)->setText(QStringLiteral("Listar"));
    if (DEmpresa)
        TxtIfec->setFocus();
    TxtIfec->setFecha(QDate::currentDate());
    primeraVez_ = false;
    adjustSize();
}

void frmRLis349::cambiaClase()
{
    const int i = CmbTip300->currentIndex();
    if (i < 0)
        return;
    Label3->show();
    txtTrimestre->show();
    if (i < 2) {
        ponClase(Label3, txtTrimestre, i == 0);
    } else {
        txtTrimestre->setMaxLength(1);
        Label3->hide();
        txtTrimestre->hide();
        txtTrimestre->setValor(0);
        txtTrimestre->setLimite(1);
    }
    // The period handed over stays at the first activation.
    if (primeraVez_) {
        primeraVez_ = false;
        return;
    }
    // On later changes of kind the current period is proposed, or 0 for the annual kind. A dialog
    // opened with "A" leaves the field as it is.
    if (Mensu != QLatin1String("A"))
        txtTrimestre->setValor(i == 2 ? 0 : periodoActual(i == 0));
    if (!txtEmpIni->isHidden() && txtEmpIni->isEnabled())
        txtEmpIni->setFocus();
    else if (!txtTrimestre->isHidden())
        txtTrimestre->setFocus();
    else
        TxtIfec->setFocus();
}

void frmRLis349::Acepta()
{
    // A failed check leaves the dialog open with what was typed.
    if (!compruebaRangoListado(txtEmpIni, txtEmpFin))
        return;
    const Resultado r = Valores();
    if (compruebaPeriodo(Modelo, r.mensu, r.periodo, txtTrimestre))
        cierraAceptado();
}

void frmRLis349::MarcaEmpresas()
{
    // Blank limits become 1 and 9999 before the selection gets the controls; a limit already typed
    // stays.
    if (txtEmpIni->text().trimmed().isEmpty())
        txtEmpIni->setText(QStringLiteral("1"));
    if (txtEmpFin->text().trimmed().isEmpty())
        txtEmpFin->setText(QStringLiteral("9999"));
    seleccionEmpresas(Modelo, txtEmpIni, txtEmpFin, txtTrimestre, TxtIfec);
}

frmRLis349::Resultado frmRLis349::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.mensu = CmbTip300->currentText().left(1);
    // Needs mensu from the line above: the annual kind gives 0 without reading the hidden field.
    r.periodo = r.mensu == QLatin1String("A") ? 0 : int(txtTrimestre->Valor());
    r.fechaPresentacion = TxtIfec->Fecha();
    return r;
}
