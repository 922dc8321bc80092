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
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setSoloGrabarYCerrar();
    Qvtool1->setExtra(1, QStringLiteral("Selección"), QStringLiteral("Marcar las empresas"), 22);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            Acepta();
        else if (ev == Qvtool::EvExtra1)
            MarcaEmpresas();
        else if (ev == Qvtool::EvCerrar)
            Sale();
    });
    l->addWidget(Qvtool1);
    LblCabecera = new QLabel(QStringLiteral("Generar el fichero para envío por Internet 349"), this);
    LblCabecera->setObjectName(QStringLiteral("LblCabecera"));
    QFont f = LblCabecera->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    LblCabecera->setFont(f);
    l->addWidget(LblCabecera);

    auto *marco = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    auto *form = new QFormLayout(marco);
    CmbTip300 = new QComboBox(marco);
    CmbTip300->setObjectName(QStringLiteral("CmbTip300"));
    CmbTip300->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    CmbTip300->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    txtEmpIni = cajaEmpresa(marco, QStringLiteral("txtEmpIni"));
    txtEmpFin = cajaEmpresa(marco, QStringLiteral("txtEmpFin"));
    form->addRow(QStringLiteral("Empresa Inicial............"), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final.............."), txtEmpFin);
    txtTrimestre = cajaPeriodo(marco);
    Label3 = new QLabel(QStringLiteral("Trimestre (1/2/3/4)..........."), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(Label3, txtTrimestre);
    TxtIfec = new txtFec(marco);
    TxtIfec->setObjectName(QStringLiteral("TxtIfec"));
    form->addRow(QStringLiteral("Fecha de Presentación........"), TxtIfec);
    l->addWidget(marco);

    connect(CmbTip300, &QComboBox::currentIndexChanged, this, &frmRLis349::cambiaClase);
    connect(TxtIfec, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        Acepta();
    });
    conectaEmpresa(txtEmpIni);
    conectaEmpresa(txtEmpFin);
}

void frmRLis349::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    Tag = QStringLiteral("ESC");
    // The model 349 is also filed once a year: period 0.
    if (Modelo == QLatin1String("349") && CmbTip300->count() == 2)
        CmbTip300->addItem(QStringLiteral("Anual"));
    if (primeraVez_)
        txtTrimestre->setValor(MiPer);
    const int item = Mensu == QLatin1String("M") ? 0 : Mensu == QLatin1String("A") && CmbTip300->count() > 2 ? 2 : 1;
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
    txtTrimestre->setMaxLength(1);
    if (i == 0) {
        Label3->setText(QStringLiteral("Mes ( 1 - 12 )..................."));
        txtTrimestre->setMaxLength(2);
        txtTrimestre->setLimite(12);
    } else if (i == 1) {
        Label3->setText(QStringLiteral("Trimestre (1/2/3/4)..........."));
        txtTrimestre->setLimite(4);
    } else {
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
    if (compruebaRangoListado(txtEmpIni, txtEmpFin))
        cierraAceptado();
}

void frmRLis349::MarcaEmpresas()
{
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
    r.periodo = r.mensu == QLatin1String("A") ? 0 : int(txtTrimestre->Valor());
    r.fechaPresentacion = TxtIfec->Fecha();
    return r;
}
