/*
 * Collects the company range, period and dates of a generation run, with the boxes shaped by the
 * RangosGeneracion of the model's descriptor. The constructor lays out controls without knowing
 * the model; activa later applies the descriptor, so the caller has to assign Modelo, Certificado
 * and DesdeEmp before that. A change of period flows through cambiaPeriodo into both dates, and
 * compruebaInicio later limits what the user may put in the start date. Acepta runs the checks in
 * order and closes only when they pass, after which Valores reads the boxes back.
 */
#include "common/win/frmrgen.h"
#include "common/utiles_modelo.h"
#include "registry/registro.h"

#include "data/clsimpresos.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"

#include <QBoxLayout>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>

using RegistroModelos::Descriptor;

frmRGen::frmRGen(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("frmRGen"), QStringLiteral("Especificación de Rangos"), QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    lblMod = cabeceraGeneracion(l, QStringLiteral("Label1_7"));
    QGroupBox *marco = nullptr;
    QFormLayout *form = rangoGeneracion(l, marco, txtEmpIni, txtEmpFin);
    txtTrimestre = cajaTrimestre(marco);
    // Two characters for the months of a monthly hand-over; the limits keep quarters to one.
    txtTrimestre->setMaxLength(2);
    // Four is only the starting limit: activa raises or lowers the top through this pointer once
    // the model and the monthly mode are known.
    validador_ = new QIntValidator(1, 4, txtTrimestre);
    txtTrimestre->setValidator(validador_);
    Label3 = new QLabel(QStringLiteral("Trimestre.............."), marco);
    Label3->setObjectName(QStringLiteral("Label3"));
    form->addRow(Label3, txtTrimestre);
    txtFini = new txtFec(marco);
    txtFfin = new txtFec(marco);
    txtFini->setObjectName(QStringLiteral("txtFini"));
    txtFfin->setObjectName(QStringLiteral("txtFfin"));
    // The end date is derived from the period, not typed, so it starts locked.
    txtFfin->setLocked(true);
    form->addRow(QStringLiteral("Fecha inicio......................"), txtFini);
    form->addRow(QStringLiteral("Fecha fin.........................."), txtFfin);
    Chkgas = new QvCheck(QStringLiteral("Aplicamos coeficiente de gastos."), marco);
    Chkgas->setObjectName(QStringLiteral("Chkgas"));
    ChkIncluirArren =
        new QvCheck(QStringLiteral("Incluir arrendamiento de negocio con retención en la clave A(compras)"), marco);
    ChkIncluirArren->setObjectName(QStringLiteral("ChkIncluirArren"));
    // Nothing in this class shows this box again; it is public, so whoever owns the dialog decides
    // whether it appears.
    ChkIncluirArren->hide();
    form->addRow(Chkgas);
    form->addRow(ChkIncluirArren);

    Fra131 = new QGroupBox(QStringLiteral("Importante"), this);
    Fra131->setObjectName(QStringLiteral("Fra131"));
    auto *f131 = new QVBoxLayout(Fra131);
    lblImportante_ = new QLabel(Fra131);
    f131->addWidget(lblImportante_);
    Fra131->hide();
    l->addWidget(Fra131);

    auto *enlaces = new QHBoxLayout;
    // Both links look up the document inside the lambda, at click time, because Modelo is still
    // empty while the constructor runs.
    LblConf = enlace(QStringLiteral("LblConf"), QStringLiteral("Configuración"),
                     [this] { abreDocumento(Descriptor(Modelo).rangos.configuracion); });
    LblNov = enlace(QStringLiteral("LblNov"), QStringLiteral("Novedades"), [this] { abreDocumento(documentoNovedades()); });
    LblConf->hide();
    LblNov->hide();
    enlaces->addWidget(LblNov);
    enlaces->addWidget(LblConf);
    enlaces->addStretch();
    l->addLayout(enlaces);

    l->addLayout(botonesGeneracion(CmdGen, CmdSal, CmdRelacion, [this] { return Modelo; }));

    avPagAcepta = true;
    connect(txtTrimestre, &CajaFamilia::Change, this, &frmRGen::cambiaPeriodo);
    conectaEmpresa(txtEmpIni);
    // The last company accepts the dialog only when both dates are locked and nothing is left to
    // fill in. With an editable date the callback returns false, and accepting is left to the
    // start date's own handler below.
    conectaEmpresa(txtEmpFin, [this] {
        if (!txtFini->Locked() || !txtFfin->Locked())
            return false;
        Acepta();
        return true;
    });
    connect(txtFini, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (txtFini->text().trimmed().isEmpty())
            txtFini->setFecha(QDate(Edition::actual().ano(), 1, 1));
        // A hidden period box means an annual model, whose start date has no period to be compared
        // with.
        if (txtTrimestre->isHidden() || compruebaInicio())
            Acepta();
    });
}

bool frmRGen::mensual() const
{
    return Mmain::ImpresosGlobal().Mensual == QLatin1String("M");
}

int frmRGen::periodo() const
{
    return txtTrimestre->text().trimmed().toInt();
}

void frmRGen::activa()
{
    const int ano = Edition::actual().ano();
    // The period handed over: the quarter due today, whose fourth is the 202's third
    // payment period. A period typed afterwards is the user's and is checked on accepting.
    if (recibido_) {
        // Cleared at the first activation, so the adjustment happens once and a later 4 typed by
        // the user is left for Acepta to judge. Example: with periodos at 3, a received 4 becomes
        // 3.
        recibido_ = false;
        const int periodos = Descriptor(Modelo).rangos.periodos;
        if (periodos < 4 && periodo() == 4)
            txtTrimestre->setText(QString::number(periodos));
    }
    // cambiaPeriodo depends on Modelo, which may have been assigned after the box was filled, so
    // the dates are worked out again here.
    if (!txtTrimestre->text().trimmed().isEmpty())
        cambiaPeriodo();
    if (Certificado) {
        lblMod->setText(QStringLiteral("Certificado de retenciones"));
        QFont f = lblMod->font();
        f.setPointSize(18);
        lblMod->setFont(f);
    } else {
        lblMod->setText(QStringLiteral("MODELO ") + Modelo);
    }
    // A certificates run keeps no generation warnings of the model.
    CmdRelacion->setVisible(!Certificado);
    const ModeloFiscal &m = Descriptor(Modelo);
    const RangosGeneracion &r = m.rangos;
    if (r.inicioFijo)
        txtFini->setLocked(true);
    if (r.periodos != 4) {
        Label3->setText(QStringLiteral("Periodo.............."));
        validador_->setTop(r.periodos);
    }
    // This has to follow the cambiaPeriodo call above, so that the full year, 1 January to 31
    // December, replaces dates derived from a period. Hiding the box also switches off the period
    // and start date checks in Acepta.
    if (m.anual()) {
        Label3->hide();
        txtTrimestre->hide();
        txtFini->setFecha(QDate(ano, 1, 1));
        txtFfin->setFecha(QDate(ano, 12, 31));
        txtFini->setLocked(true);
        txtFfin->setLocked(true);
    }
    // Placed after the locks are set, since the choice of focus depends on whether the start date
    // can still be edited.
    if (DesdeEmp) {
        if (!txtFini->Locked())
            txtFini->setFocus();
        else
            txtEmpFin->setFocus();
    }
    // A monthly hand-over: every model takes months (the heading keeps the model's own).
    if (mensual()) {
        // Comes after the descriptor's limit so that 12 wins: a model with 3 periods gets a top of
        // 3 above and 12 here.
        Label3->setText(QStringLiteral("Mes .................."));
        validador_->setTop(12);
        txtTrimestre->setMaxLength(2);
    }
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    Chkgas->setVisible(kex && r.coeficienteKex != RangosGeneracion::Coeficiente::No);
    // Siempre ticks the box and disables it, so the user sees the coefficient but cannot drop it.
    // Elegible leaves the tick as it stands and lets the user change it.
    if (kex && r.coeficienteKex == RangosGeneracion::Coeficiente::Siempre) {
        Chkgas->setValue(1);
        Chkgas->setEnabled(false);
    } else if (kex && r.coeficienteKex == RangosGeneracion::Coeficiente::Elegible) {
        Chkgas->setEnabled(true);
    }
    lblImportante_->setText(r.avisoPrimerPeriodo);
    LblConf->setVisible(!r.configuracion.isEmpty());
    LblNov->setVisible(!r.novedades.isEmpty() && (r.novedadesEnCertificados || !Certificado));
    textoEnlace(LblNov, r.textoNovedades);

    if (!avisos_)
        return;
    // Cleared before the message opens, so that a further call of activa, even while it is on
    // screen, returns above and the notice appears once per dialog.
    avisos_ = false;
    if (!r.aviso.isEmpty())
        ComunI::Pregunta(r.aviso, QStringLiteral("&Aceptar"), QString(), QString(), QString(), ComunI::vbInformation,
                         r.tituloAviso);
}

// Runs on each change of the period box, so it meets half-typed text. An empty box or a number
// above 12 leaves the dates as they were.
void frmRGen::cambiaPeriodo()
{
    const QString t = txtTrimestre->text().trimmed();
    if (t.isEmpty() || t.toInt() > 12)
        return;
    const RangosGeneracion &r = Descriptor(Modelo).rangos;
    // A typed period the model has not got keeps the dates; accepting refuses it in words.
    if (r.periodos < 4 && t.toInt() > r.periodos)
        return;
    const int per = periodo();
    const int ano = Edition::actual().ano();
    txtFini->setFecha(QvaRCom::FechaPeriodo(per, ano, true, Modelo, mensual()));
    txtFfin->setFecha(QvaRCom::FechaPeriodo(per, ano, false, Modelo, mensual()));
    // Overrides only the start: the range then runs from 1 January to the end of the chosen
    // period.
    if (r.inicioEnero)
        txtFini->setFecha(QDate(ano, 1, 1));
    // The notice belongs to period 1 alone, so moving from 1 to 2 hides it again; the dialog is
    // then resized to fit.
    Fra131->setVisible(!r.avisoPrimerPeriodo.isEmpty() && per == 1);
    adjustSize();
}

// Accepts just two start dates, 1 January of the edition's year or the first day of the period.
// Any other is replaced by the period's first day, the box gets the focus and false stops the
// caller from accepting.
bool frmRGen::compruebaInicio()
{
    const int ano = Edition::actual().ano();
    const int per = periodo();
    const QDate enero(ano, 1, 1);
    const QDate primero = QvaRCom::FechaPeriodo(per, ano, true, Modelo, mensual());
    const QDate d = txtFini->Fecha();
    if (d == enero || d == primero)
        return true;
    const QString corta = QStringLiteral("dd/MM/yyyy");
    QString aviso = QStringLiteral("La fecha de inicio del ") + QString::number(per)
                  + QStringLiteral(" Trimestre solo puede ser :<") + enero.toString(corta) + QStringLiteral("> ");
    // For period 1 the message offers January alone; from period 2 on it adds the period's own
    // first day.
    if (per > 1)
        aviso += QStringLiteral("0 <") + primero.toString(corta) + QStringLiteral(">");
    ComunI::Mensaje(aviso, ComunI::vbInformation);
    txtFini->setFecha(primero);
    txtFini->setFocus();
    return false;
}

QString frmRGen::documentoNovedades() const
{
    // replace edits in place, so it works on a temporary QString and the descriptor keeps its
    // pattern. In a 2020 edition with Apli "O", a pattern such as "nov%1%2.pdf" would give
    // "nov2020O.pdf".
    return QString(Descriptor(Modelo).rangos.novedades)
        .replace(QLatin1String("%1"), QString::number(Edition::actual().ano()))
        .replace(QLatin1String("%2"), Mmain::Valores().Apli);
}

void frmRGen::abreDocumento(const QString &fichero)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The name is resolved against the application folder, and existence is tested first so that a
    // missing document ends in a message naming it.
    const QString ruta = QDir(v.RutaApp).filePath(fichero);
    if (!QFileInfo::exists(ruta)) {
        ComunI::Mensaje(QStringLiteral("NO existe el fichero ") + fichero + QStringLiteral(", Consulte con su proveedor ")
                            + v.NomProveedor,
                        ComunI::vbInformation);
        return;
    }
    Mutilidades::AbreDocumento(ruta);
}

void frmRGen::Acepta()
{
    if (!txtTrimestre->isHidden()) {
        // An empty period counts as the first. Setting the text fires Change, so cambiaPeriodo has
        // refreshed the dates before compruebaInicio looks at them.
        if (txtTrimestre->text().trimmed().isEmpty())
            txtTrimestre->setText(QStringLiteral("1"));
        if (!compruebaPeriodo(Modelo, QString(), periodo(), txtTrimestre))
            return;
        if (!compruebaInicio())
            return;
    }
    // The company range is checked for annual models too, as it lies outside the period block.
    // Each failed check returns with the dialog still open.
    if (!compruebaRangoGeneracion(txtEmpIni, txtEmpFin))
        return;
    cierraAceptado();
}

// Reads the controls as they stand, hidden ones included, so a box the user never saw still
// contributes its value.
frmRGen::Resultado frmRGen::Valores() const
{
    Resultado r;
    r.desde = empresa(txtEmpIni);
    r.hasta = empresa(txtEmpFin);
    r.periodo = periodo();
    r.desdeFecha = txtFini->Fecha();
    r.hastaFecha = txtFfin->Fecha();
    r.coeficienteGastos = Chkgas->Value() == 1;
    r.arrendamientos = ChkIncluirArren->Value() == 1;
    return r;
}
