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
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setSoloGrabarYCerrar();
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            Acepta();
        else if (ev == Qvtool::EvCerrar)
            Sale();
    });
    l->addWidget(Qvtool1);
    LblCabecera = new QLabel(kTitulo, this);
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
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    form->addRow(QStringLiteral("Modalidad.............."), CmbTip300);
    txtEmpIni = cajaEmpresa(marco, QStringLiteral("txtEmpIni"));
    txtEmpFin = cajaEmpresa(marco, QStringLiteral("txtEmpFin"));
    form->addRow(QStringLiteral("Empresa Inicial............"), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final.............."), txtEmpFin);
    txtTrimestre = cajaPeriodo(marco);
    Label3 = new QLabel(QStringLiteral("Mes ( 1 - 12 )..................."), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(Label3, txtTrimestre);
    l->addWidget(marco);

    connect(txtTrimestre, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        Acepta();
    });
    conectaEmpresa(txtEmpIni);
    conectaEmpresa(txtEmpFin);
}

void FrmRlis340::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    Tag = QStringLiteral("ESC");
    Mensu = QStringLiteral("M");
    // The run is always monthly.
    CmbTip300->setCurrentIndex(0);
    Label3->setText(QStringLiteral("Mes ( 1 - 12 )..................."));
    txtTrimestre->setMaxLength(2);
    txtTrimestre->setLimite(12);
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
    if (txtTrimestre->isVisible() && txtTrimestre->text().trimmed().isEmpty())
        txtTrimestre->setValor(1);
    if (compruebaRangoListado(txtEmpIni, txtEmpFin))
        cierraAceptado();
}

FrmRlis340::Resultado FrmRlis340::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.periodo = int(txtTrimestre->Valor());
    return r;
}
