/*
 * Collects the range, period, date, payment and declaration type for a listing or an agency file,
 * with one set of widgets for many models. The constructor builds each box, and the first showing
 * calls primeraActivacion, which hides, relabels or locks them according to Inter, DEmpresa and
 * the descriptor of Modelo; those must be set by then. After that cambiaTipo keeps the previous
 * declaration's boxes in step with the type letter. Acepta validates and fills in blanks before
 * closing, so Valores should be read after it.
 */
#include "common/win/frmrlis.h"
#include "common/utiles_modelo.h"
#include "registry/registro.h"

#include "data/modsql.h"
#include "data/valores_programa.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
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

using RegistroModelos::Descriptor;

FrmRlis::FrmRlis(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmRlis"), QStringLiteral("Listado "), QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    // Starts from the full toolbar and leaves two buttons: the first, which accepts, and the one
    // that closes.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Primero || b == Qvtool::Cerrar);
    Qvtool1->setExtra(1, QStringLiteral("Selección"), QStringLiteral("Seleccionar empresas"));
    l->addWidget(Qvtool1);
    Lbllis = new QLabel(this);
    Lbllis->setObjectName(QStringLiteral("Lbllis"));
    QFont f = Lbllis->font();
    f.setBold(true);
    Lbllis->setFont(f);
    l->addWidget(Lbllis);

    Frame2 = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *form = new QFormLayout(Frame2);
    txtEmpIni = cajaEmpresa(Frame2, QStringLiteral("txtEmpIni"));
    txtEmpFin = cajaEmpresa(Frame2, QStringLiteral("txtEmpFin"));
    form->addRow(QStringLiteral("Empresa Inicial............"), txtEmpIni);
    form->addRow(QStringLiteral("Empresa Final.............."), txtEmpFin);
    txtTrimestre = cajaPeriodo(Frame2);
    Label3 = new QLabel(QStringLiteral("Trimestre (1/2/3/4)..........."), Frame2);
    form->addRow(Label3, txtTrimestre);
    TxtIfec = new txtFec(Frame2);
    TxtIfec->setObjectName(QStringLiteral("TxtIfec"));
    form->addRow(QStringLiteral("Fecha de Presentación........"), TxtIfec);
    // This call also creates lblComDev, so it has to come before the row that uses the label.
    txtComDev = cajaComDev(Frame2, lblComDev);
    form->addRow(lblComDev, txtComDev);
    ChkCop = casilla(Frame2, QStringLiteral("ChkCop"), QStringLiteral("Copia Adicional.................."));
    Chkefec = casilla(Frame2, QStringLiteral("Chkefec"), QStringLiteral("Pago en efectivo................."));
    form->addRow(ChkCop);
    form->addRow(Chkefec);
    l->addWidget(Frame2);

    QFormLayout *fi = nullptr;
    Frinter = grupoPago(QStringLiteral("Declaración a Ingresar "), Cmbdomic, fi);
    Frinter->setObjectName(QStringLiteral("Frinter"));
    l->addWidget(Frinter);

    FrComple = new QGroupBox(QStringLiteral("Declaraciones complementarias "), this);
    FrComple->setObjectName(QStringLiteral("FrComple"));
    auto *fc = new QFormLayout(FrComple);
    TxtDecC = new txtLetras(FrComple);
    TxtDecC->setObjectName(QStringLiteral("TxtDecC"));
    TxtDecC->setMaxLength(1);
    // Both cases are accepted here; cambiaTipo and Valores turn the letter into upper case.
    TxtDecC->setCaracteres(QStringLiteral("SNsn"));
    TxtDecC->setValorDefecto(QStringLiteral("N"));
    TxtDecC->setText(QStringLiteral("N"));
    lblComp = new QLabel(QStringLiteral("Declaración Complementaria  (S/N)....................."), FrComple);
    lblComp->setObjectName(QStringLiteral("lblComp"));
    fc->addRow(lblComp, TxtDecC);
    txtNJust = cajaJustificante(FrComple);
    lblNjus = new QLabel(QStringLiteral("Nº Justificante Declaración Anterior....................."), FrComple);
    lblNjus->setObjectName(QStringLiteral("lblNjus"));
    fc->addRow(lblNjus, txtNJust);
    LblComp390R = new QLabel(QStringLiteral("Declaración sustitutiva por rectificaciones de cuotas en caso de concurso de "
                                            "acreedores (art 80 tres liva)"),
                             FrComple);
    LblComp390R->setObjectName(QStringLiteral("LblComp390R"));
    LblComp390R->setWordWrap(true);
    // Shown by cambiaTipo only while the type is R in a model with substitutive declarations.
    LblComp390R->hide();
    fc->addRow(LblComp390R);
    txtCElec = new txtLetras(FrComple);
    txtCElec->setObjectName(QStringLiteral("txtCElec"));
    txtCElec->setMaxLength(16);
    lblCElec = new QLabel(QStringLiteral("Código Electrónico Declaración Anterior................"), FrComple);
    fc->addRow(lblCElec, txtCElec);
    l->addWidget(FrComple);

    // The result list of the model's last AEAT-file run, once its window is closed.
    auto *fila = new QHBoxLayout;
    fila->addStretch(1);
    CmdRelacion = botonRelacion(fila, ComunI::TipoRelacion::Fichero, [this] { return Modelo; });
    l->addLayout(fila);

    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvPrimero)
            Acepta();
        else if (ev == Qvtool::EvExtra1)
            seleccion();
        else if (ev == Qvtool::EvCerrar)
            Sale();
    });
    // Connected after the initial N has been written, because cambiaTipo needs the descriptor of
    // Modelo and that is not set during construction.
    connect(TxtDecC, &CajaFamilia::Change, this, &FrmRlis::cambiaTipo);
    connect(TxtDecC, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        // Brings txtNJust up to date with the letter before its state decides where Enter goes: on
        // to the number for S, straight to Acepta for N.
        cambiaTipo();
        if (txtNJust->isEnabled())
            txtNJust->setFocus();
        else
            Acepta();
    });
    connect(txtNJust, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (!txtCElec->isHidden() && txtCElec->isEnabled())
            txtCElec->setFocus();
        else
            Acepta();
    });
    connect(txtCElec, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        Acepta();
    });
    connect(TxtIfec, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        // Enter on the date accepts only if neither group below is on show. Otherwise the key is
        // left untouched for the normal handling.
        if (tecla != 13 || !FrComple->isHidden() || !Frinter->isHidden())
            return;
        tecla = 0;
        Acepta();
    });
    conectaEmpresa(txtEmpIni);
    conectaEmpresa(txtEmpFin);
}

void FrmRlis::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    // The setup runs once, so showing the dialog again does not wipe what the user has entered.
    if (!activado_)
        primeraActivacion();
}

// The order of the steps counts. The options of Inter come first and those of the descriptor
// later, so the model has the last word: in an annual file run Frinter is shown by the first and
// hidden again by the second. The type letter is reset near the end, when the descriptor has
// already set its characters and labels.
void FrmRlis::primeraActivacion()
{
    Tag = QStringLiteral("ESC");
    // A paper listing writes no file for the agency: titled as the listing it is.
    const QString titulo = Inter ? QStringLiteral("Generar el fichero para envío por Internet Modelo ") + Modelo
                                 : QStringLiteral("Listado del Modelo ") + Modelo;
    Lbllis->setText(titulo);
    setWindowTitle(titulo);
    txtCElec->setEnabled(false);
    Frinter->hide();
    QToolButton *b1 = Qvtool1->boton(Qvtool::Primero);
    b1->setText(QStringLiteral("Listar    "));
    b1->setToolTip(QStringLiteral("Listar"));
    if (Inter) {
        b1->setText(QStringLiteral("Aceptar"));
        b1->setToolTip(QStringLiteral("Presentar telemáticamente"));
        Lbllis->setText(QStringLiteral("Generar el fichero para envío por Internet del ") + Modelo);
        ChkCop->setValue(0);
        // Entry 1 of the payment list is preselected for a draft and entry 0 otherwise; the user
        // can still change it.
        Cmbdomic->setCurrentIndex(Borrador ? 1 : 0);
        Frinter->show();
    }
    // The extra copy is a matter of paper, so a file run cannot ask for it.
    ChkCop->setEnabled(!Inter);
    // A paper listing writes no result list.
    CmdRelacion->setVisible(Inter);
    // The program's own setting for cash payment is only the starting value of the box.
    Chkefec->setValue(ModSQL::EsMarcado(Valor(Mmain::Valores().Efectivo)) ? 1 : 0);
    lblComDev->hide();
    txtComDev->hide();
    const ModeloFiscal &m = Descriptor(Modelo);
    const OpcionesListado &o = m.listado;
    // The compensation box is reused for another question here: its letters become S and N, with S
    // proposed. In models without this option it stays hidden.
    if (o.negativos) {
        lblComDev->setText(QStringLiteral("Impresión Negativos (S/N)....."));
        txtComDev->setCaracteres(QStringLiteral("SNsn"));
        txtComDev->setValorDefecto(QStringLiteral("S"));
        txtComDev->setText(QStringLiteral("S"));
        lblComDev->show();
        txtComDev->show();
    }
    if (m.anual()) {
        // The year's returns: no period asked, no selection, payment or cash.
        Qvtool1->setExtra(1, QString());
        Label3->hide();
        // Hiding the box also switches off the period check, since Acepta tests isHidden before it
        // calls compruebaPeriodo.
        txtTrimestre->hide();
        Frinter->hide();
        Chkefec->hide();
    }
    // Zero means that the model fixes no period. Any other value is written and locked, so it is
    // the one that Acepta checks and Valores returns.
    if (o.periodoFijo) {
        txtTrimestre->setValor(o.periodoFijo);
        txtTrimestre->setEnabled(false);
    }
    if (o.complementaria == OpcionesListado::Complementaria::No)
        FrComple->hide();
    if (o.complementaria == OpcionesListado::Complementaria::Sustitutiva) {
        FrComple->setTitle(QStringLiteral("Declaraciones sustitutivas "));
        lblComp->setText(QStringLiteral("Declaración Sustitutiva  (S/N/R).............................."));
        lblNjus->setText(QStringLiteral("Nº identificativo declaración anterior....................."));
        // R is added to the allowed letters for these models only.
        TxtDecC->setCaracteres(QStringLiteral("SNRsnr"));
    }
    // With the company already given, the focus skips the range and goes to the first box that can
    // be used. A file run disables ChkCop, so it starts on the date; a paper one starts on the
    // negatives box if the model has it, else on the copy box.
    if (DEmpresa) {
        if (!txtComDev->isHidden() && txtComDev->isEnabled() && !Inter)
            txtComDev->setFocus();
        else if (ChkCop->isEnabled())
            ChkCop->setFocus();
        else
            TxtIfec->setFocus();
    }
    // The electronic code belongs to the dialog of the periodic returns: never asked here.
    lblCElec->hide();
    txtCElec->hide();
    // A model with three instalments gets a limit of 3 in the period box.
    if (m.rangos.periodos < 4) {
        txtTrimestre->setLimite(m.rangos.periodos);
        txtTrimestre->setEnteros(1);
    }
    TxtIfec->setFecha(QDate::currentDate());
    ChkCop->setValue(0);
    TxtDecC->setText(QStringLiteral("N"));
    // Called directly because the text was already N from the constructor, and writing the same
    // letter need not raise a change. Without it txtNJust could stay enabled for a declaration
    // that has no previous one.
    cambiaTipo();
    activado_ = true;
    // The size is worked out last, when it is settled which rows and groups remain.
    adjustSize();
    anchoDelTitulo();
}

void FrmRlis::cambiaTipo()
{
    const QString tipo = TxtDecC->text().trimmed().toUpper();
    // Each of these letters refers to an earlier declaration, whose number is then needed.
    const bool conAnterior = tipo == QLatin1String("R") || tipo == QLatin1String("C") || tipo == QLatin1String("S");
    if (conAnterior) {
        txtNJust->setEnabled(true);
    } else {
        // The number is cleared as well as disabled, because Valores reads the box whatever its
        // state and would hand over a number typed under the former type.
        txtNJust->clear();
        txtCElec->clear();
        txtNJust->setEnabled(false);
        txtCElec->setEnabled(false);
    }
    if (Descriptor(Modelo).listado.complementaria == OpcionesListado::Complementaria::Sustitutiva) {
        LblComp390R->setVisible(tipo == QLatin1String("R"));
        // The note wraps over several lines, so the window has to be resized when it comes or
        // goes.
        adjustSize();
    }
}

void FrmRlis::seleccion()
{
    seleccionEmpresas(Modelo, txtEmpIni, txtEmpFin, txtTrimestre, ChkCop);
}

void FrmRlis::Acepta()
{
    // Each failed check returns with the dialog still open, so the input can be corrected.
    if (!compruebaRangoListado(txtEmpIni, txtEmpFin))
        return;
    // The kind is left blank, as this dialog has no choice between monthly and quarterly.
    if (!txtTrimestre->isHidden() && !compruebaPeriodo(Modelo, QString(), int(txtTrimestre->Valor()), txtTrimestre))
        return;
    // Blanks are replaced in the boxes themselves, because Valores reads them after the dialog has
    // closed.
    if (TxtDecC->text().trimmed().isEmpty())
        TxtDecC->setText(QStringLiteral("N"));
    if (txtComDev->text().trimmed().isEmpty())
        txtComDev->setText(QStringLiteral("C"));
    cierraAceptado();
}

FrmRlis::Resultado FrmRlis::Valores() const
{
    Resultado r;
    // The fields shared with the other listing dialogs are filled by one helper; only the two
    // below are read here.
    leeListado(r, txtEmpIni, txtEmpFin, txtTrimestre, Cmbdomic, txtNJust, TxtIfec, txtComDev, ChkCop, Chkefec);
    r.codigoElectronico = txtCElec->text();
    r.complementaria = TxtDecC->text().toUpper();
    return r;
}
