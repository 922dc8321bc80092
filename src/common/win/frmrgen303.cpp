/*
 * Asks for the company range, the period and the options of one generation run and works out the
 * dates that go with them. A change of kind in the combo runs cambiaClase, which sets the limits
 * of the period box and ends in cambiaPeriodo, where the two hidden dates and the accumulated box
 * are settled. Modelo and the public flags have to be set before the dialog is shown, because
 * showEvent and activa take the model's options and the starting kind from them. Acepta checks the
 * input and remembers the choice, and Valores reads the widgets back.
 */
#include "common/win/frmrgen303.h"
#include "common/utiles_modelo.h"
#include "registry/registro.h"

#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>

using RegistroModelos::Descriptor;

FrmRgen303::FrmRgen303(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmRgen303"), QStringLiteral("Especificación de Rangos"), QStringLiteral("Esc"), parent)
{
    auto *l = new QVBoxLayout(this);
    lblMod = cabeceraGeneracion(l, QStringLiteral("Label1_7"));
    QGroupBox *marco = nullptr;
    QFormLayout *form = rangoGeneracion(l, marco, txtEmpIni, txtEmpFin);
    CmbTip300 = new QComboBox(marco);
    CmbTip300->setObjectName(QStringLiteral("CmbTip300"));
    CmbTip300->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    // Nothing is selected yet, so the first setCurrentIndex in activa is a real change and runs
    // cambiaClase. If index 0 were already current, a monthly start would emit no signal and the
    // month limits would not be set.
    CmbTip300->setCurrentIndex(-1);
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    txtTrimestre = cajaTrimestre(marco);
    Label3 = new QLabel(QStringLiteral("Trimestre.............."), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(Label3, txtTrimestre);
    PonLimites(1, 4, 1);
    txtFini = new txtFec(marco);
    txtFini->setObjectName(QStringLiteral("txtFini"));
    txtFfin = new txtFec(marco);
    txtFfin->setObjectName(QStringLiteral("txtFfin"));
    // These two boxes only hold computed dates: cambiaClase and cambiaPeriodo write them and
    // Valores reads them.
    for (txtFec *d : {txtFini, txtFfin}) {
        d->setLocked(true);
        d->hide();
    }
    ChkAcum = casilla(marco, QStringLiteral("ChkAcum"), QStringLiteral("Generar acumulado .........."));
    ChkComp = casilla(marco, QStringLiteral("ChkComp"), QStringLiteral("Complementaria ................"));
    form->addRow(ChkAcum);
    form->addRow(ChkComp);

    l->addLayout(botonesGeneracion(CmdGen, CmdSal, CmdRelacion, [this] { return Modelo; }));

    avPagAcepta = true;
    // Connected once the boxes are filled, because the handlers look up the descriptor of Modelo,
    // which the caller can set only after construction.
    connect(CmbTip300, &QComboBox::currentIndexChanged, this, &FrmRgen303::cambiaClase);
    connect(txtTrimestre, &CajaFamilia::Change, this, &FrmRgen303::cambiaPeriodo);
    connect(ChkAcum, &QvCheck::Click, this, &FrmRgen303::cambiaPeriodo);
    conectaEmpresa(txtEmpIni);
    conectaEmpresa(txtEmpFin, [this] {
        // Straight to the run when there is no tick box to visit.
        const bool comp = !ChkComp->isHidden();
        const bool acum = !ChkAcum->isHidden();
        if ((!comp && !acum) || (!comp && acum && !ChkAcum->isEnabled())) {
            Acepta();
            return true;
        }
        return false;
    });
    connect(ChkComp, &QvCheck::KeyPress, this, [this](int, int &tecla) { enterCheck(ChkComp, tecla); });
    connect(ChkAcum, &QvCheck::KeyPress, this, [this](int, int &tecla) { enterCheck(ChkAcum, tecla); });
}

// Keeps the public limits, the box length and the validator in step. The validator is created on
// the first call and only its range changes afterwards.
void FrmRgen303::PonLimites(int inferior, int superior, int longitud)
{
    LimiteInferior = inferior;
    LimiteSuperior = superior;
    txtTrimestre->setMaxLength(longitud);
    if (!validador_) {
        validador_ = new QIntValidator(txtTrimestre);
        txtTrimestre->setValidator(validador_);
    }
    validador_->setRange(inferior, superior);
}

int FrmRgen303::indiceAnual() const
{
    // -2 and not -1, since -1 is the combo's own index for no selection and must not be taken for
    // the annual entry.
    return CmbTip300->count() > 2 ? 2 : -2;
}

void FrmRgen303::showEvent(QShowEvent *e)
{
    if (!cargada_) {
        cargada_ = true;
        const ModeloFiscal &m = Descriptor(Modelo);
        ChkAcum->setVisible(m.rangos.acumulado != RangosGeneracion::Acumulado::No);
        ChkComp->setVisible(m.rangos.complementaria);
        lblMod->setText(QStringLiteral("MODELO ") + Modelo);
        // The annual kind of a model filed annually besides (349).
        if (m.periodos & Periodos::Anual) {
            // Growing the list must not start cambiaClase before activa has chosen the kind.
            const QSignalBlocker b(CmbTip300);
            CmbTip300->addItem(QStringLiteral("Anual"));
        }
        // The kind last chosen for the model, unless the editor fixed it.
        if (!DesdeEmp && !Anual)
            if (const std::optional<Eleccion> u = ultimaEleccion(Modelo))
                Mensual = u->mensual;
    }
    DialogoEjecucion::showEvent(e);
}

void FrmRgen303::activa()
{
    if (Anual && indiceAnual() >= 0) {
        // The period goes to 0 before the kind is selected, because cambiaClase refuses the annual
        // kind for periods other than 0, 4 or 12.
        txtTrimestre->setText(QStringLiteral("0"));
        CmbTip300->setCurrentIndex(indiceAnual());
    } else if (!Anual) {
        CmbTip300->setCurrentIndex(Mensual ? 0 : 1);
    }
    CmbTip300->setEnabled(!DesdeEmp);
}

void FrmRgen303::cambiaClase()
{
    const int i = CmbTip300->currentIndex();
    if (i < 0)
        return;
    const int ano = Edition::actual().ano();
    // An empty box counts as period 0 and passes. With quarter 2 in the box the annual kind is
    // refused and the combo returns to the kind held in claseActual_.
    if (i == indiceAnual()) {
        const int per = txtTrimestre->text().trimmed().toInt();
        if (per != 0 && per != 4 && per != 12) {
            ComunI::Mensaje(QStringLiteral("Sólo se puede generar el modelo Anual en el 4º Trimestre o en el Mes 12."),
                            ComunI::vbInformation);
            {
                // Blocked so that putting the old kind back does not enter this method again and
                // propose a new period.
                const QSignalBlocker b(CmbTip300);
                CmbTip300->setCurrentIndex(claseActual_);
            }
            if (Mmain::ImpresosGlobal().CargarSoloEmpresa)
                Sale();
            return;
        }
    }
    claseActual_ = i;
    Anual = false;
    PonLimites(1, 4, txtTrimestre->maxLength());
    txtTrimestre->show();
    Label3->show();
    if (i == 0) {
        Label3->setText(QStringLiteral("Mes......................"));
        PonLimites(1, 12, 2);
        Mensual = true;
    } else if (i == 1) {
        Label3->setText(QStringLiteral("Trimestre.............."));
        PonLimites(1, 4, 1);
        Mensual = false;
    } else {
        // Set before the box is cleared, so that a cambiaPeriodo started by that change returns at
        // once. The dates of the whole year are therefore written here.
        Anual = true;
        PonLimites(0, 12, txtTrimestre->maxLength());
        Label3->hide();
        txtTrimestre->hide();
        txtTrimestre->clear();
        txtFini->setFecha(QDate(ano, 1, 1));
        txtFfin->setFecha(QDate(ano, 12, 31));
    }
    if (!DesdeEmp && !Anual)
        txtTrimestre->setText(QString::number(periodoPropuesto(Modelo, Mensual)));
    if (!txtTrimestre->isHidden())
        txtTrimestre->setFocus();
    else
        txtEmpIni->setFocus();
    // Called even if the number has not changed: period 1 is January in a monthly run and the
    // first quarter in a quarterly one, so the dates differ.
    cambiaPeriodo();
}

void FrmRgen303::cambiaPeriodo()
{
    const QString t = txtTrimestre->text().trimmed();
    const int per = t.toInt();
    // An empty box, as happens halfway through typing, keeps the previous dates.
    if (Anual || t.isEmpty() || per > 12)
        return;
    ChkAcum->setEnabled(false);
    const RangosGeneracion::Acumulado acumulado = Descriptor(Modelo).rangos.acumulado;
    if (acumulado == RangosGeneracion::Acumulado::DesdeSegundoPeriodo) {
        if (per > 1) {
            ChkAcum->setEnabled(true);
            // Payroll returns run from 1 January from the second period on.
            if (Mmain::Valores().Apli == QLatin1String("N")) {
                ChkAcum->setValue(1);
                ChkAcum->setEnabled(false);
            }
        }
    } else if (acumulado == RangosGeneracion::Acumulado::Trimestral) {
        // Quarter 3 may be accumulated; month 3 or quarter 1 may not, and then a tick left from
        // before is removed so that it cannot move the start date below.
        ChkAcum->setEnabled(per > 1 && !Mensual);
        if (!ChkAcum->isEnabled())
            ChkAcum->setValue(0);
    }
    const int ano = Edition::actual().ano();
    txtFini->setFecha(QvaRCom::FechaPeriodo(per, ano, true, Modelo, Mensual));
    txtFfin->setFecha(QvaRCom::FechaPeriodo(per, ano, false, Modelo, Mensual));
    // Has to follow the normal dates, which would overwrite it. Quarter 3 accumulated runs from 1
    // January to the end of that quarter.
    if (ChkAcum->Value() == 1)
        txtFini->setFecha(QDate(ano, 1, 1));
}

void FrmRgen303::enterCheck(QvCheck *c, int &tecla)
{
    if (tecla != 13)
        return;
    // The key is passed by reference; zeroing it marks it as used.
    tecla = 0;
    if (c == ChkComp && ChkAcum->isEnabled() && !ChkAcum->isHidden())
        ChkAcum->setFocus();
    else
        Acepta();
}

void FrmRgen303::Acepta()
{
    if (!txtTrimestre->isHidden() && txtTrimestre->text().trimmed().isEmpty())
        txtTrimestre->setText(QStringLiteral("1"));
    if (!compruebaRangoGeneracion(txtEmpIni, txtEmpFin))
        return;
    // The check works on the same kind letter and period that the caller will read.
    const Resultado r = Valores();
    if (!compruebaPeriodo(Modelo, r.mensu, r.periodo, txtTrimestre))
        return;
    // An annual run is not remembered, as the stored choice only tells monthly from quarterly.
    if (!Anual)
        recuerdaEleccion(Modelo, Mensual, txtTrimestre->text().trimmed().toInt());
    cierraAceptado();
}

FrmRgen303::Resultado FrmRgen303::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.desdeFecha = txtFini->Fecha();
    r.hastaFecha = txtFfin->Fecha();
    r.complementaria = ChkComp->Value() == 1;
    // The flag decides here, because cambiaClase has emptied the period box of an annual run.
    if (Anual) {
        r.mensu = QStringLiteral("A");
        r.periodo = 0;
    } else {
        r.mensu = CmbTip300->currentIndex() == 0 ? QStringLiteral("M") : QStringLiteral("T");
        r.periodo = txtTrimestre->text().trimmed().toInt();
    }
    return r;
}
