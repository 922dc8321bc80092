/*
 * Asks for the range, kind, period and declaration options of a periodic return that is to be
 * listed or written to a file. The first showing applies the descriptor of Modelo and the caller's
 * flags, and selects the last kind and period used unless a single company was given. From then on
 * the combo drives cambiaClase and the period box drives cambiaPeriodo; both decide whether the
 * compensation box is open and which first-quarter declarations are offered. Acepta validates,
 * drops ticks on hidden boxes and stores the choice, after which Valores can be read.
 */
#include "common/win/frmrlis303.h"
#include "common/utiles_modelo.h"
#include "registry/registro.h"

#include "common/enlace_java.h"
#include "data/edition.h"
#include "data/modsql.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

using RegistroModelos::Descriptor;

FrmRlis303::FrmRlis303(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmRlis303"), QStringLiteral("Generar el fichero para envío por Internet Modelo 303"),
                       QStringLiteral("ESC"), parent)
{
    auto *l = new QVBoxLayout(this);
    Lbllis = cabecera(QStringLiteral("Lbllis"), QString(), this);
    l->addWidget(Lbllis);
    l->addWidget(new QLabel(QStringLiteral("Especificación de rangos"), this));

    auto *marco = new QGroupBox(this);
    auto *form = new QFormLayout(marco);
    filasEmpresa(form, marco, txtEmpIni, txtEmpFin, QStringLiteral("Empresa inicial............"),
                 QStringLiteral("Empresa final................."));
    CmbTip300 = listaModalidad(marco);
    CmbTip300->setToolTip(QStringLiteral("Seleccione el tipo de liquidación del modelo 303"));
    form->addRow(QStringLiteral("Modalidad"), CmbTip300);
    txtTrimestre = filaPeriodo(form, marco, Label3, QStringLiteral("Trimestre (1/2/3/4)..........."));
    // This call also creates lblComDev, which the next line needs.
    txtComDev = cajaComDev(marco, lblComDev);
    form->addRow(lblComDev, txtComDev);
    TxtIfec = new txtFec(marco);
    TxtIfec->setObjectName(QStringLiteral("TxtIfec"));
    form->addRow(QStringLiteral("Fecha de presentación........"), TxtIfec);
    l->addWidget(marco);

    QFormLayout *fi = nullptr;
    FrIngreso = grupoPago(QStringLiteral("Declaración a ingresar"), Cmbdomic, fi);
    // The form is kept because opcionesDelModelo later hides whole rows of it, labels included.
    formIngreso_ = fi;
    ChkCop = casilla(FrIngreso, QStringLiteral("ChkCop"), QStringLiteral("Copia Adicional.................."));
    // Being disabled, this box is passed over when the opening focus is chosen.
    ChkCop->setEnabled(false);
    Chkefec = casilla(FrIngreso, QStringLiteral("Chkefec"), QStringLiteral("Pago en efectivo................."));
    fi->addRow(ChkCop);
    fi->addRow(Chkefec);
    l->addWidget(FrIngreso);

    FrComple = new QGroupBox(QStringLiteral("Declaraciones complementarias"), this);
    auto *fc = new QFormLayout(FrComple);
    formComple_ = fc;
    ChkComp = casilla(FrComple, QStringLiteral("ChkComp"), QStringLiteral("Declaración complementaria........."));
    fc->addRow(ChkComp);
    txtNJust = cajaJustificante(FrComple);
    fc->addRow(QStringLiteral("Nº Justificante declaración anterior....................."), txtNJust);
    ChkDias = casilla(FrComple, QStringLiteral("ChkDias"),
                      QStringLiteral("Nueva declaración para reducir el nº días ejercicio (Act.Módulos) ..."));
    ChkRenuncia = casilla(FrComple, QStringLiteral("ChkRenuncia"),
                          QStringLiteral("Nueva declaración para renunciar al régimen simplificado .............."));
    fc->addRow(ChkDias);
    fc->addRow(ChkRenuncia);
    l->addWidget(FrComple);

    lblMaquinaJava1 = new QLabel(QStringLiteral("Para poder imprimir el modelo es necesario tener instalada la maquina java. "
                                                "Si el modelo no se imprimiese puede instalarla pulsando "),
                                 this);
    lblMaquinaJava1->setObjectName(QStringLiteral("lblMaquinaJava1"));
    lblMaquinaJava1->setWordWrap(true);
    lblMaquinaJava0 = enlace(QStringLiteral("lblMaquinaJava0"), QStringLiteral("Aqui"), &EnlaceJava::Abre);
    auto *java = new QHBoxLayout;
    java->addWidget(lblMaquinaJava1, 1);
    java->addWidget(lblMaquinaJava0);
    l->addLayout(java);

    auto *botones = new QHBoxLayout;
    CmdLis = boton(botones, QStringLiteral("CmdLis"), QStringLiteral("Listar"));
    CmdSel = boton(botones, QStringLiteral("CmdSel"), QStringLiteral("Selección"));
    CmdSal = boton(botones, QStringLiteral("CmdSal"), QStringLiteral("Salir"));
    // The result list of the model's last AEAT-file run, once its window is closed.
    CmdRelacion = botonRelacion(botones, ComunI::TipoRelacion::Fichero, [this] { return Modelo; });
    l->addLayout(botones);

    connect(CmdLis, &QPushButton::clicked, this, &FrmRlis303::Acepta);
    connect(CmdSel, &QPushButton::clicked, this, &FrmRlis303::seleccion);
    connect(CmdSal, &QPushButton::clicked, this, &DialogoEjecucion::Sale);
    // Connected after the widgets are built, as these handlers depend on Modelo, which the caller
    // sets after construction.
    connect(CmbTip300, &QComboBox::currentIndexChanged, this, &FrmRlis303::cambiaClase);
    connect(txtTrimestre, &CajaFamilia::Change, this, &FrmRlis303::cambiaPeriodo);
    // A click only opens or closes the number box. Enter, handled below, also moves on to the
    // number or accepts.
    connect(ChkComp, &QvCheck::Click, this, [this] { complementaria(false); });
    connect(ChkComp, &QvCheck::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        complementaria(true);
    });
    aceptaConEnter(txtNJust);
}

int FrmRlis303::periodo() const
{
    return int(txtTrimestre->Valor());
}

void FrmRlis303::showEvent(QShowEvent *e)
{
    DialogoEjecucion::showEvent(e);
    // Only the first showing sets the boxes up; later ones keep what was entered.
    if (!activado_)
        primeraActivacion();
}

// Tells whether the choice between compensation and refund is closed for the kind the caller gave
// in Mensu, before the combo has been set. For a model that offers the choice, T with period 4
// gives false, while T with period 3 and any M give true.
bool FrmRlis303::sinComDev() const
{
    if (!Descriptor(Modelo).listado.compensarDevolver)
        return true;
    return Mensu == QLatin1String("M") || (Mensu == QLatin1String("T") && periodo() != 4);
}

void FrmRlis303::ponComDev(bool habilitado)
{
    lblComDev->setEnabled(habilitado);
    txtComDev->setEnabled(habilitado);
}

void FrmRlis303::primeraActivacion()
{
    Lbllis->setText(QStringLiteral("Generar el fichero para envío por Internet del ") + Modelo);
    setWindowTitle(QStringLiteral("Generar el fichero para envío por Internet Modelo ") + Modelo);
    if (sinComDev())
        ponComDev(false);
    opcionesDelModelo();
    Tag = QStringLiteral("ESC");
    // The kind and period last chosen for the model, unless the editor fixed them.
    const std::optional<Eleccion> ultima = DEmpresa ? std::nullopt : ultimaEleccion(Modelo);
    if (ultima)
        CmbTip300->setCurrentIndex(ultima->mensual ? 0 : 1);
    else
        CmbTip300->setCurrentIndex(Mensu == QLatin1String("D") || Mensu == QLatin1String("M") ? 0 : 1);
    if (ultima)
        txtTrimestre->setValor(ultima->periodo);
    CmdLis->setText(QStringLiteral("Listar"));
    if (Inter) {
        CmdLis->setText(QStringLiteral("Aceptar"));
        ChkCop->setValue(0);
        // The payment list is preselected only if the model shows it: entry 1 for a draft, entry 0
        // otherwise.
        if (Descriptor(Modelo).listado.ingreso)
            Cmbdomic->setCurrentIndex(Borrador ? 1 : 0);
    }
    CmbTip300->setEnabled(!DEmpresa);
    // A paper listing writes no result list.
    CmdRelacion->setVisible(Inter);
    // A run for one company keeps its range and kind fixed; the period can still be changed.
    txtEmpIni->setEnabled(!DEmpresa);
    txtEmpFin->setEnabled(!DEmpresa);
    // The range is locked in this case, so the focus goes to the first box left to fill in, which
    // in a file run is the date.
    if (DEmpresa) {
        if (!txtComDev->isHidden() && txtComDev->isEnabled() && !Inter)
            txtComDev->setFocus();
        else if (ChkCop->isEnabled())
            ChkCop->setFocus();
        else
            TxtIfec->setFocus();
    }
    TxtIfec->setFecha(QDate::currentDate());
    ChkCop->setValue(0);
    ChkComp->setValue(0);
    activado_ = true;
    // Called directly so that the compensation box and the first-quarter boxes match the final
    // kind and period even if none of the settings above raised a change.
    cambiaPeriodo();
    // A paper listing that prints through the Java runtime; the file prints nothing.
    const bool java = Descriptor(Modelo).listado.java && !Inter;
    lblMaquinaJava1->setVisible(java);
    lblMaquinaJava0->setVisible(java);
    adjustSize();
}

// The payment kind (its list and note), the cash payment and the complementary
// declaration, as the model offers them; a box left with nothing goes.
void FrmRlis303::opcionesDelModelo()
{
    const OpcionesListado &o = Descriptor(Modelo).listado;
    // Rows 0 and 1 are the ones grupoPago put in the form. They are addressed by position, so a
    // row inserted before them would break this.
    formIngreso_->setRowVisible(0, o.ingreso);
    formIngreso_->setRowVisible(1, o.ingreso);
    formIngreso_->setRowVisible(Chkefec, o.efectivo);
    // The copy box does not count: with neither payment kind nor cash on offer the whole group
    // goes, and the copy box with it.
    FrIngreso->setVisible(o.ingreso || o.efectivo);
    const bool complementaria = o.complementaria != OpcionesListado::Complementaria::No;
    formComple_->setRowVisible(ChkComp, complementaria);
    formComple_->setRowVisible(txtNJust, complementaria);
    // The group also stays for a model that offers only one of the first-quarter declarations,
    // whose boxes live in it.
    FrComple->setVisible(complementaria || o.reduceDias || o.renuncia);
}

void FrmRlis303::cambiaClase()
{
    const int i = CmbTip300->currentIndex();
    // With no kind selected there is nothing to apply.
    if (i < 0)
        return;
    if (Descriptor(Modelo).listado.compensarDevolver)
        ponComDev(true);
    ponClase(Label3, txtTrimestre, i == 0);
    // In a quarterly run the choice is open only in the fourth quarter. The period tested is the
    // one still in the box, before a new one is proposed below.
    if (i == 1 && periodo() != 4)
        ponComDev(false);
    // The proposed letter goes with the kind, C for quarterly and D for monthly, and replaces what
    // was typed.
    txtComDev->setText(i == 1 ? QStringLiteral("C") : QStringLiteral("D"));
    // The first change comes from the opening of the dialog and must not overwrite the period
    // received. Later ones come with a new kind, for which the old number may make no sense: month
    // 11 has no quarter of that number.
    if (primerCambio_) {
        primerCambio_ = false;
    } else {
        txtTrimestre->setValor(periodoPropuesto(Modelo, i == 0));
        if (!txtTrimestre->isHidden())
            txtTrimestre->setFocus();
    }
    declaracionesEspeciales();
}

void FrmRlis303::cambiaPeriodo()
{
    // Opened first and then closed if the rule says so, so a move from quarter 3 to quarter 4
    // opens the box again.
    ponComDev(true);
    if (!Descriptor(Modelo).listado.compensarDevolver || (CmbTip300->currentIndex() == 1 && periodo() != 4))
        ponComDev(false);
    // Only a monthly run resets the letter. In a quarterly one the letter stays as it was when the
    // quarter changes.
    if (CmbTip300->currentIndex() == 0)
        txtComDev->setText(QStringLiteral("D"));
    declaracionesEspeciales();
}

void FrmRlis303::declaracionesEspeciales()
{
    // The first quarter of a quarterly run.
    const bool primero = periodo() == 1 && CmbTip300->currentIndex() == 1;
    const OpcionesListado &o = Descriptor(Modelo).listado;
    ChkDias->setVisible(primero && o.reduceDias);
    ChkRenuncia->setVisible(primero && o.renuncia);
}

void FrmRlis303::complementaria(bool conEnter)
{
    const bool marcada = ChkComp->Value() == 1;
    // Removed at once, because Valores returns the number without looking at the tick.
    if (!marcada)
        txtNJust->clear();
    txtNJust->setEnabled(marcada);
    if (!conEnter)
        return;
    if (txtNJust->isEnabled())
        txtNJust->setFocus();
    else
        Acepta();
}

void FrmRlis303::seleccion()
{
    // Blank limits become 1 and 9999, the full range, before the selection reads the boxes.
    if (txtEmpIni->text().trimmed().isEmpty())
        txtEmpIni->setText(QStringLiteral("1"));
    if (txtEmpFin->text().trimmed().isEmpty())
        txtEmpFin->setText(QStringLiteral("9999"));
    seleccionEmpresas(Modelo, txtEmpIni, txtEmpFin, txtTrimestre, ChkCop);
}

void FrmRlis303::Acepta()
{
    if (!compruebaRangoListado(txtEmpIni, txtEmpFin))
        return;
    // The kind is passed as the first letter of the combo's text, so rewording the entries would
    // change what is checked here and returned by Valores.
    if (!compruebaPeriodo(Modelo, CmbTip300->currentText().left(1), periodo(), txtTrimestre))
        return;
    if (txtComDev->text().trimmed().isEmpty())
        txtComDev->setText(QStringLiteral("C"));
    // A box ticked in the first quarter keeps its tick when a move to quarter 2 hides it. It is
    // cleared here, since Valores looks only at the value.
    if (ChkDias->isHidden())
        ChkDias->setValue(0);
    if (ChkRenuncia->isHidden())
        ChkRenuncia->setValue(0);
    // Stored only after the checks have passed, so a rejected period is never proposed the next
    // time.
    recuerdaEleccion(Modelo, CmbTip300->currentIndex() == 0, periodo());
    cierraAceptado();
}

FrmRlis303::Resultado FrmRlis303::Valores() const
{
    Resultado r;
    leeListado(r, txtEmpIni, txtEmpFin, txtTrimestre, Cmbdomic, txtNJust, TxtIfec, txtComDev, ChkCop, Chkefec);
    r.mensu = CmbTip300->currentText().left(1);
    // The tick is turned into S or N because the shared result keeps this option as a letter.
    r.complementaria = ChkComp->Value() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    r.renuncia = ChkRenuncia->Value() == 1;
    r.reduceDias = ChkDias->Value() == 1;
    return r;
}
