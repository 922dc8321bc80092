/*
 * Window that asks for a model, a period and a company range and prints the NRC request list.
 * Inicia loads the models and sets the starting values; from then on CambiaModelo swaps the two
 * period controls according to the chosen model. Listar passes the choices to RelacionNrc, first
 * to be checked and then to be turned into a statement, opens the rows and prints the report. The
 * named value added for this report is taken away again at the end.
 */
#include "catalogue/win/frmlmodemp.h"

#include "catalogue/salida_listado.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "reporting/micristal.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

FrmLModEmp::FrmLModEmp(QWidget *parent) : QWidget(parent)
{
    const VentanasCatalogo::PartesListado partes = VentanasCatalogo::CabeceraListado(
        this, QStringLiteral("FrmLModEmp"), QStringLiteral("Relación de Modelos de la Empresa"), QStringLiteral("Relación de modelos de la empresa"));
    Qvtool1 = partes.barra;
    QFormLayout *form = partes.rangos;
    QWidget *marco = form->parentWidget();
    CmbMod = new QComboBox(marco);
    CmbMod->setObjectName(QStringLiteral("CmbMod"));
    form->addRow(QStringLiteral("Modelo................."), CmbMod);
    // Holds both period controls in one row of the form; CambiaModelo keeps just one of them
    // visible.
    auto *periodo = new QWidget(marco);
    auto *lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    cmbPer = new QComboBox(periodo);
    cmbPer->setObjectName(QStringLiteral("cmbPer"));
    cmbPer->addItems(RelacionNrc::EntradasPeriodo());
    txtTrimestre = new txtLetras(periodo);
    txtTrimestre->setObjectName(QStringLiteral("txtTrimestre"));
    // Two digits: a mistyped "13" or "5" stays in the box and is refused in words.
    txtTrimestre->setMaxLength(2);
    txtTrimestre->setCaracteres(QStringLiteral("0123456789"));
    txtTrimestre->setValorDefecto(QStringLiteral("1"));
    lp->addWidget(cmbPer);
    lp->addWidget(txtTrimestre);
    lp->addStretch(1);
    form->addRow(QStringLiteral("Periodo.............."), periodo);
    txtEmpIni = new txtLetras(marco);
    txtEmpIni->setObjectName(QStringLiteral("txtEmpIni"));
    txtEmpFin = new txtLetras(marco);
    txtEmpFin->setObjectName(QStringLiteral("txtEmpFin"));
    VentanasCatalogo::PreparaCajaEmpresa(txtEmpIni, QStringLiteral("1"));
    VentanasCatalogo::PreparaCajaEmpresa(txtEmpFin, QStringLiteral("9999"));
    txtEmpIni->setLupa(true);
    txtEmpFin->setLupa(true);
    form->addRow(QStringLiteral("Empresa Inicial......"), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final........"), txtEmpFin);
    Chkneg = new QvCheck(QStringLiteral("Incluir Negativos y 0 ...."), marco);
    Chkneg->setObjectName(QStringLiteral("Chkneg"));
    form->addRow(Chkneg);

    connect(CmbMod, &QComboBox::currentIndexChanged, this, [this] { CambiaModelo(); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvPantalla) Listar(true);
        else if (ev == Qvtool::EvImprimir) Listar(false);
        else if (ev == Qvtool::EvCerrar) close();
    });
    Chkneg->installEventFilter(this);
    CmbMod->installEventFilter(this);
}

// CambiaModelo is called at the end because selecting position 0 sends no signal when the freshly
// loaded list already stands there, and the period controls would keep their earlier state.
void FrmLModEmp::Inicia(const QDate &hoy)
{
    CargaModelos();
    // The false asks for the period by quarters, as this box is the one for quarters.
    txtTrimestre->setText(QString::number(QvaRCom::PeriodoActual(hoy, Edition::actual().ano(), false, QString(), hoy)));
    CmbMod->setCurrentIndex(0);
    cmbPer->setCurrentIndex(0);
    txtEmpIni->setText(QStringLiteral("1"));
    txtEmpFin->setText(QStringLiteral("9999"));
    CambiaModelo();
}

void FrmLModEmp::CargaModelos()
{
    // Clearing and refilling the list changes the current entry, which would run CambiaModelo on a
    // list still being loaded.
    const QSignalBlocker b(CmbMod);
    CmbMod->clear();
    CmbMod->addItems(RelacionNrc::Modelos(Mmain::Valores().Apli));
}

void FrmLModEmp::CambiaModelo()
{
    const bool meses = RelacionNrc::ConMeses(RelacionNrc::ModeloDeEntrada(CmbMod->currentText()));
    cmbPer->setVisible(meses);
    txtTrimestre->setVisible(!meses);
}

// Both period controls are read, including the hidden one; Comprueba turns them into a single
// period and its kind.
OpcionesNrc FrmLModEmp::Opciones() const
{
    OpcionesNrc o;
    o.modelo = RelacionNrc::ModeloDeEntrada(CmbMod->currentText());
    o.entradaPeriodo = cmbPer->currentIndex();
    o.trimestre = txtTrimestre->text();
    o.empresaInicial = txtEmpIni->text();
    o.empresaFinal = txtEmpFin->text();
    o.negativos = Chkneg->Value() == 1;
    return o;
}

void FrmLModEmp::Listar(bool vistaPrevia)
{
    const OpcionesNrc o = Opciones();
    int periodo = 0;
    bool mensual = false;
    long desde = 0, hasta = 0;
    const QString error = RelacionNrc::Comprueba(o, periodo, mensual, desde, hasta);
    if (!error.isEmpty()) {
        ComunI::Mensaje(error, ComunI::vbInformation);
        // Only the period error moves the focus, and only when the quarter box is on screen. The
        // test compares the whole message, so Comprueba must give kPeriodoNoValido itself and not
        // a variant of it.
        if (txtTrimestre->isVisible() && error == RelacionNrc::kPeriodoNoValido)
            txtTrimestre->setFocus();
        return;
    }
    // Blank bounds are filled in.
    txtEmpIni->setText(QString::number(desde));
    txtEmpFin->setText(QString::number(hasta));
    Recordset rs;
    // Abre has already told the user when there are no rows, so nothing more is said here.
    if (!SalidaListado::Abre(RelacionNrc::Sentencia_(o, periodo, mensual, desde, hasta), Mmain::Valores().ConnModelos, rs))
        return;
    // The report has to be printed between these two calls: antes is the length to which
    // QuitaFormulas cuts the list back.
    const int antes = RelacionNrc::Formulas();
    MICristal::ImprimeInforme(rs, RelacionNrc::kPlantilla, vistaPrevia);
    RelacionNrc::QuitaFormulas(antes);
}

void FrmLModEmp::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Enter on the check box opens the preview, and on the model list it moves to the next control.
// The event type is tested before the cast, since only key events can be read as QKeyEvent.
bool FrmLModEmp::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o == Chkneg) {
            Listar(true);
            return true;
        }
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && o == CmbMod) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease && o == CmbMod && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Up) {
        // Acts on the release of Up, so the press still reaches the list and can change the entry
        // before the focus goes back.
        focusPreviousChild();
        return true;
    }
    return QWidget::eventFilter(o, e);
}
