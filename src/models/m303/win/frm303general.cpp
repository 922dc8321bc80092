// The general-regime and result pages of the 303 editor: their boxes, the breakdown
// windows of the rates and panels and of box 80, and the rules of the result page.

#include "models/m303/win/frm303.h"

#include "data/errorsql.h"
#include "data/interaccion.h"
#include "models/m303/win/cajas303.h"
#include "models/m303/win/frm303cas80.h"
#include "models/m303/win/frm303des.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

using namespace Piezas303;

// Both groups are laid out from the tables of Cajas303, so a box is added or moved there and not
// here.
QWidget *Frm303::paginaGeneral()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picdat"));
    auto *h = new QHBoxLayout(p);
    auto *dev = new QGroupBox(QStringLiteral("IVA Devengado"), p);
    auto *gd = new QGridLayout(dev);
    Cajas303::Construye(Cajas303::Devengado(), gd, dev);
    auto *ded = new QGroupBox(QStringLiteral("IVA Deducible"), p);
    auto *gr = new QGridLayout(ded);
    // The row handed back gets the stretch, so spare height gathers there instead of spreading
    // between the boxes.
    const int fila = Cajas303::Construye(Cajas303::Deducible(), gr, ded);
    gr->setRowStretch(fila, 1);
    gd->setRowStretch(int(Cajas303::Devengado().size()), 1);
    h->addWidget(dev, 1);
    h->addWidget(ded, 1);
    return p;
}

QWidget *Frm303::paginaResultado()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture1"));
    auto *h = new QHBoxLayout(p);
    auto *izq = new QVBoxLayout;

    auto *conc = new QGroupBox(QStringLiteral("Concurso de acreedores"), p);
    auto *gc = new QGridLayout(conc);
    CmbConcursal = new QComboBox(conc);
    CmbConcursal->setObjectName(QStringLiteral("CmbConcursal"));
    // ReglaConcursal goes by position: the first entry means no proceedings, any later one needs a
    // date. Keep that entry first.
    CmbConcursal->addItems({QStringLiteral("  - No en proceso."),
                            QStringLiteral("1 - Período preconcursal. Período comprendido entre el día de inicio del "
                                           "período de liquidación y el anterior al que se dictó el auto judicial."),
                            QStringLiteral("2 - Período postconcursal. Período comprendido entre el día en el que se "
                                           "dictó el auto judicial y el último día del período de liquidación.")});
    CmbConcursal->setMinimumContentsLength(40);
    // Without this policy the list would grow as wide as its longest sentence; now it asks for
    // about 40 characters.
    CmbConcursal->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtFecCon = new txtFec(conc);
    txtFecCon->setObjectName(QStringLiteral("txtFecCon"));
    txtFecCon->setFixedWidth(90);
    // Matches the first entry of the list, since ReglaConcursal is not yet connected when that
    // entry is selected.
    txtFecCon->setEnabled(false);
    gc->addWidget(rotulo(QString(), QStringLiteral("Declaración en proceso concursal"), conc), 0, 0);
    gc->addWidget(CmbConcursal, 0, 1);
    gc->addWidget(rotulo(QString(), QStringLiteral("Fecha del auto judicial"), conc), 1, 0);
    gc->addWidget(txtFecCon, 1, 1, Qt::AlignLeft);
    izq->addWidget(conc);

    auto *pro = new QGroupBox(QStringLiteral("Prorratas"), p);
    auto *gp = new QGridLayout(pro);
    const char *marcas[][2] = {
        {"TxtProrrataEsp", "Opción por la aplicación de la prorrata especial (artículo 103.Dos.1º LIVA)"},
        {"TxtRenoProrrataEsp", "Revocación de la opción por la aplicación de la prorrata especial (artículo 103.Dos.1º LIVA)"}};
    for (int i = 0; i < 2; ++i) {
        txtLetras *t = cajaLetras(QString::fromUtf8(marcas[i][0]), 1, pro, 26);
        t->setCaracteres(QStringLiteral("SNsn"));
        t->setLocked(true);
        auto *l = rotulo(QString(), QString::fromUtf8(marcas[i][1]), pro);
        l->setWordWrap(true);
        gp->addWidget(l, i, 0);
        gp->addWidget(t, i, 1);
    }
    gp->setColumnStretch(0, 1);
    izq->addWidget(pro);

    auto *trib = new QGroupBox(QStringLiteral("Tributación"), p);
    auto *gt = new QGridLayout(trib);
    CmbTributacion = new QComboBox(trib);
    CmbTributacion->setObjectName(QStringLiteral("CmbTributacion"));
    // The first character of each text is its code: AsignaTributacion searches for it and
    // ReglaTributacion reads it back with left(1).
    CmbTributacion->addItems({QStringLiteral("0 -"), QStringLiteral("1 - SI, Tributa exclusivamente en el Régimen Simplificado."),
                              QStringLiteral("2 - NO, Tributa en Régimen General y en Régimen Simplificado."),
                              QStringLiteral("3 - NO, Tributa solo en Régimen General.")});
    ChkAct = new QvCheck(QStringLiteral("Sin actividad"), trib);
    ChkAct->setObjectName(QStringLiteral("ChkAct"));
    ChkAct->setTag(QStringLiteral("S"));
    gt->addWidget(rotulo(QString(), QStringLiteral("¿Tributa exlusivamente en el régimen simplificado?"), trib), 0, 0);
    gt->addWidget(CmbTributacion, 1, 0);
    gt->addWidget(ChkAct, 1, 1);
    izq->addWidget(trib);

    auto *info = new QGroupBox(p);
    auto *gi = new QGridLayout(info);
    const int fi = Cajas303::Construye(Cajas303::InformacionAdicional(), gi, info);
    gi->setRowStretch(fi, 1);
    izq->addWidget(info, 1);
    h->addLayout(izq, 1);

    auto *res = new QGroupBox(p);
    auto *gr = new QGridLayout(res);
    const int fr = Cajas303::Construye(Cajas303::Resultado(), gr, res);
    gr->setRowStretch(fr, 1);
    h->addWidget(res, 1);
    // Connected last on purpose: filling an empty QComboBox selects its first entry and emits
    // currentIndexChanged. Connected earlier, ReglaConcursal could mark the return as changed
    // while the page was still being built, and ReglaTributacion could run before ChkAct exists.
    connect(CmbTributacion, &QComboBox::currentIndexChanged, this, [this](int) { ReglaTributacion(); });
    connect(CmbConcursal, &QComboBox::currentIndexChanged, this, [this](int) { ReglaConcursal(); });
    return p;
}

// ------------------------------------------------------------------------------------- breakdowns

void Frm303::abreModal(QDialog *d)
{
    // MuestraModal must not return until the window is closed, because the callers read the result
    // and delete the window straight after. If it is not set, nothing is shown and they go on as
    // after a cancel.
    if (MuestraModal)
        MuestraModal(d);
}

// Lets a key typed on a box with a breakdown open its window. Codes 13 and 38 pass untouched, and
// 0 is a key already discarded; any other is set to 0, so it never reaches the box, and the window
// opens instead.
void Frm303::TeclaDesglose(int &tecla, const QString &imagen)
{
    if (tecla == 13 || tecla == 38 || tecla == 0)
        return;
    tecla = 0;
    if (imagen == QLatin1String("IMGC80"))
        MuestraCasilla80();
    else
        PulsaImagen(imagen);
}

// Opens the breakdown behind an icon; a name not in the table does nothing. For IMGC14 the exempt
// company is first asked, as in AvisoCasillasVolumen but with its own flag, and a "no" or a failed
// read opens no window.
void Frm303::PulsaImagen(const QString &imagen)
{
    const auto it = imagenes().constFind(imagen);
    if (it == imagenes().constEnd())
        return;
    if (imagen == QLatin1String("IMGC14") && !AvisadoC14) {
        QString p;
        try {
            p = PeriodoFinalExonerado();
        } catch (const ErrorSql &) {
            return;   // shown by the data layer; nothing opens
        }
        if (!p.isEmpty()) {
            const int b = ComunI::Mensaje(
                QStringLiteral("Entidad exonerada de la presentación del modelo 390 la modificación de estas casillas podría "
                               "afectar al volumen de ")
                    + QStringLiteral("operaciones declarado en la casilla 80 del modelo del ") + p + QStringLiteral(".\r\n")
                    + QStringLiteral("¿Esta seguro de continuar?"),
                ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
            if (b != ComunI::vbYes) {
                num(QStringLiteral("Txtc14"))->setFocus();
                return;
            }
            AvisadoC14 = true;
        }
    }
    // The two window classes number their panels separately, so "1" names a different panel in
    // each, and this flag has to pick the class.
    if (it->panel)
        MuestraDesglose1(QString::fromUtf8(it->tipo));
    else
        MuestraDesglose(QString::fromUtf8(it->tipo));
    // Tests the first character, so a row with no box to return to must hold an empty text, never
    // a null pointer.
    if (*it->caja)
        if (QWidget *c = control(QString::fromUtf8(it->caja)))
            c->setFocus();
}

namespace {
// Shared by the two breakdown windows; V must be a VentanaDesglose303. The fields are set before
// showing because the window picks its panel by Tipo and loads from the record when it opens. It
// writes into r itself, which therefore has to outlive the call.
template <class V> void muestraDesglose(Frm303 &f, Cls303 &r, const QString &tipo, const QString &sii, bool ro,
                                        const std::function<void(QDialog *)> &muestra)
{
    auto *d = new V(&f);
    // The window is deleted below; if closing it deleted it too, it would be freed twice.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Tipo = tipo;
    d->CL303 = &r;
    d->Mod340 = sii;
    d->SoloLectura = ro;
    if (muestra)
        muestra(d);
    delete d;
}
}

// The values are read back after a cancel as well as after "Aceptar"; a read-only return is left
// untouched.
void Frm303::MuestraDesglose(const QString &tipo)
{
    muestraDesglose<Frm303Des>(*this, *r_, tipo, Sii, SoloLectura(), MuestraModal);
    // The boxes read back and recomputed; stored only by the save.
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
}

void Frm303::MuestraDesglose1(const QString &tipo)
{
    muestraDesglose<Frm303Des1>(*this, *r_, tipo, Sii, SoloLectura(), MuestraModal);
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
}

// Opens the breakdown of box 80 and, if it was accepted, saves the whole return. A disabled icon
// blocks the keyboard route through TeclaDesglose too.
void Frm303::MuestraCasilla80()
{
    if (!ImgC80->isEnabled())
        return;
    // The window reads the editor's boxes through the record; nothing is stored before it opens.
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
    auto *d = new Frm303Cas80(this);
    d->CL303 = r_.get();
    d->SoloLectura = SoloLectura();
    abreModal(d);
    // Read before the window is deleted, as the flag goes with it.
    const bool grabada = d->grabada();
    delete d;
    if (grabada) {
        // The box takes the record's figure before the save, so page and record agree when
        // GrabaModelo runs.
        num(QStringLiteral("txtCla80"))->setValor(r_->C80);
        Cambiado = true;
        // Saved as the user's own save is: with the checks before saving.
        GrabaModelo();
    }
    // Done after a cancel too, since it depends on the stored returns and the record, and the save
    // may have changed both.
    CompruebaAvisoCasilla80();
    txtNum *c80 = num(QStringLiteral("txtCla80"));
    if (c80->isEnabled() && !c80->Locked())
        c80->setFocus();
}

// ------------------------------------------------------------------------------------- rules of the result page

void Frm303::ReglaCasilla70()
{
    // A negative figure, say -10, shows the message and keeps the user on the page. Zero or more
    // moves on to the year-end pages if they are on; otherwise the return is saved at once and the
    // general page comes back.
    if (num(QStringLiteral("TxtCla47"))->Valor() < 0) {
        ComunI::Mensaje(QStringLiteral("Sólo debe imputar cantidades negativas en la casilla complementaria si ya ha "
                                       "compensado esa cantidad en un modelo posterior o ya le han efectuado la devolución "
                                       "de la misma."),
                        ComunI::vbInformation);
        return;
    }
    if (Ficha->isTabEnabled(kExonerados)) {
        Ficha->setCurrentIndex(kExonerados);
    } else if (Ficha->isTabEnabled(kProrratas)) {
        Ficha->setCurrentIndex(kProrratas);
    } else {
        GrabaModelo();
        Ficha->setCurrentIndex(kGeneral);
    }
}

void Frm303::ReglaTributacion()
{
    const QString t = CmbTributacion->currentText().left(1);
    const QString guardada = r_->Tributacion.trimmed();
    // Acts only on a choice made by the user for a record that had none: with "" or "0" stored,
    // picking "3" ticks the box; with "1" stored it is left alone. Nothing here unticks it.
    if (t != QLatin1String("0") && (guardada.isEmpty() || guardada == QLatin1String("0")) && !cargando_)
        ChkAct->setChecked(true);
}

void Frm303::ReglaConcursal()
{
    // Going back to the first entry also empties the date, so none is left behind in a disabled
    // field.
    const bool fecha = CmbConcursal->currentIndex() > 0;
    txtFecCon->setEnabled(fecha);
    if (!fecha)
        txtFecCon->setFecha(QDate());
    // Filling the page from the record fires this rule too, and that must not count as an edit.
    if (!cargando_)
        Cambiado = true;
}
