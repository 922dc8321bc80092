/*
 * Edits the rental income and expense breakdown of one property, held in the DesgloseInmueble that
 * Cl184 points to. Typed amounts are copied into it, Gen184 works out the deductible and pending
 * figures, and the whole record is shown again. The reference takes its own path: it is checked,
 * may open the property register, and brings in pending amounts before the calculation. Editable
 * decides whether anything is written back, while browsing stays possible. The opener sets the
 * record, company and lock before the first show and reads Cancelar afterwards.
 */
#include "models/m184/win/frm184desinmob.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/win/felegir.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/mutilidades.h"
#include "data/valores_programa.h"
#include "models/m184/inmuebles184.h"
#include "models/m184/win/refcat184.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/win/frminmbenepend.h"
#include "realestate/win/frminmueble.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kAyudaRef = QStringLiteral("Teclee la referencia catastral del inmueble. Si no tiene referencia escriba \"SINRC\" + 1, 2, 3 ...");

// Draws the warning triangle in code, so no image resource is needed. A QPixmap requires the GUI
// application to be running, which is why this is a function called from construye and not a
// constant like the help text.
QPixmap dibujoAviso()
{
    QPixmap p(22, 22);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 90, 0), 1.5));
    g.setBrush(QColor(255, 200, 0));
    // The corners keep about one pixel from the edges of the 22 by 22 picture, so that the outline
    // of width 1.5 is not cut off.
    const QPointF t[3] = {{11, 1.5}, {21, 20}, {1, 20}};
    g.drawPolygon(t, 3);
    g.setPen(QPen(Qt::black, 2.5));
    g.drawLine(QPointF(11, 7), QPointF(11, 14));
    g.drawPoint(QPointF(11, 17.5));
    return p;
}

}

frm184DesInmob::frm184DesInmob(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm184DesInmob"));
    setWindowTitle(QStringLiteral("Desglose rendimientos capital inmobiliario"));
    setModal(true);
    construye();
}

frm184DesInmob::~frm184DesInmob() = default;

void frm184DesInmob::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    auto *Label3 = new QLabel(QStringLiteral("Gastos de capital inmobiliario"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont f = Label3->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label3->setFont(f);
    cab->addWidget(Label3);
    cab->addStretch(1);
    ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    LblBloqueo->installEventFilter(this);
    cab->addWidget(ImgBloqueo);
    cab->addWidget(LblBloqueo);
    ImgSal = new QLabel(QStringLiteral("✕"), this);
    ImgSal->setObjectName(QStringLiteral("ImgSal"));
    ImgSal->setToolTip(QStringLiteral("Cancelar"));
    ImgSal->setCursor(Qt::PointingHandCursor);
    ImgSal->installEventFilter(this);
    cab->addSpacing(12);
    cab->addWidget(ImgSal);
    raiz->addLayout(cab);

    auto *g = new QGridLayout;
    g->setColumnStretch(0, 1);
    // A single row counter shared by the lambdas below, which capture it by reference. The order
    // of the statements is thus the order on screen, and code that places widgets by hand must
    // advance it itself or the next row lands on top.
    int fila = 0;
    auto rotulo = [this](const QString &texto, const char *nombre = nullptr) {
        auto *l = new QLabel(texto, this);
        if (nombre)
            l->setObjectName(QLatin1String(nombre));
        return l;
    };
    auto importe = [this](const char *nombre, bool calculado) {
        auto *n = new txtNum2(this);
        n->setObjectName(QLatin1String(nombre));
        n->setDecimales(2);
        n->setFixedWidth(120);
        n->setAlignment(Qt::AlignRight);
        // Calculated boxes are disabled and so take neither focus nor typing; RecuperaDatos leaves
        // out the ones made this way.
        if (calculado)
            n->setEnabled(false);
        return n;
    };
    // A label is passed in when its text is set later, in carga; otherwise one is made from texto.
    // Column 1 is left free because only the depreciation rows use it, for their booked amount.
    auto linea = [&](const QString &texto, txtNum2 *caja, QLabel *l = nullptr) {
        g->addWidget(l ? l : rotulo(texto), fila, 0);
        g->addWidget(caja, fila, 2);
        ++fila;
    };

    g->addWidget(rotulo(QStringLiteral("Referencia catastral")), fila, 0);
    auto *ref = new QHBoxLayout;
    txtRefCat = new txtLetras2(this);
    txtRefCat->setObjectName(QStringLiteral("txtRefCat"));
    txtRefCat->setMaxLength(25);
    txtRefCat->setMinimumWidth(200);
    txtRefCat->setToolTip(kAyudaRef);
    txtRefCat->setStatusTip(kAyudaRef);
    ref->addWidget(txtRefCat);
    cmdRefCat = new QvBoton(QStringLiteral("..."), this);
    cmdRefCat->setObjectName(QStringLiteral("cmdRefCat"));
    cmdRefCat->setFixedWidth(28);
    // Starts disabled; cambiaReferencia enables it once there is a reference and the line can be
    // edited.
    cmdRefCat->setEnabled(false);
    ref->addWidget(cmdRefCat);
    g->addLayout(ref, fila, 1, 1, 3, Qt::AlignRight);
    ++fila;

    auto *dias = new QHBoxLayout;
    txtDiasArrend = new txtNum2(this);
    txtDiasArrend->setObjectName(QStringLiteral("txtDiasArrend"));
    txtDiasArrend->setDecimales(0);
    txtDiasArrend->setEnteros(3);
    // 366 admits a whole leap year. The box is disabled below, so the days are displayed from the
    // record and not typed here.
    txtDiasArrend->setLimite(366);
    txtDiasArrend->setNegativos(false);
    txtDiasArrend->setFixedWidth(60);
    txtDiasArrend->setAlignment(Qt::AlignRight);
    txtDiasArrend->setEnabled(false);
    Aviso = new QLabel(this);
    Aviso->setObjectName(QStringLiteral("Aviso"));
    Aviso->setPixmap(dibujoAviso());
    Aviso->setFixedSize(24, 24);
    ImgAyuARend = new QLabel(QStringLiteral("?"), this);
    ImgAyuARend->setObjectName(QStringLiteral("ImgAyuARend"));
    ImgAyuARend->setToolTip(QStringLiteral("Días arrendado"));
    ImgAyuARend->setCursor(Qt::PointingHandCursor);
    ImgAyuARend->setStyleSheet(QStringLiteral("QLabel { color: white; background: #2f6fb0; border-radius: 9px; "
                                              "font-weight: bold; padding: 0 5px; }"));
    ImgAyuARend->installEventFilter(this);
    Aviso->hide();
    ImgAyuARend->hide();
    dias->addStretch(1);
    dias->addWidget(ImgAyuARend);
    dias->addWidget(Aviso);
    dias->addWidget(txtDiasArrend);
    g->addWidget(rotulo(QStringLiteral("Días arrendado")), fila, 0);
    g->addLayout(dias, fila, 1, 1, 2);
    ++fila;
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(500);
    // Each tick flips the sign, so at 500 ms it is on for half a second and off for the next.
    // isHidden looks at the label's own flag; isVisible would also be false while the window
    // itself is not on screen.
    connect(Timer, &QTimer::timeout, this, [this] { Aviso->setHidden(!Aviso->isHidden()); });

    txtIngComputables = importe("txtIngComputables", false);
    linea(QStringLiteral("Ingresos íntegros computables"), txtIngComputables);
    txtGtosDeducibles = importe("txtGtosDeducibles", true);
    linea(QStringLiteral("Gastos deducibles"), txtGtosDeducibles);

    // Builds one expense with its carry-over: a typed amount, then three calculated rows for what
    // is pending from earlier years, applied now and left for later. The members are taken by
    // reference to pointer, so the lambda both creates the widgets and fills the members. It uses
    // four rows: the first group occupies rows 4 to 7 with its button in row 7, the second rows 8
    // to 11 with its button in row 11.
    auto grupo = [&](const QString &texto, const char *caja, txtNum2 *&total, QLabel *&pend, const char *nPend, txtNum2 *&ded,
                     const char *nDed, QLabel *&apli, const char *nApli, txtNum2 *&cajaApli, const char *nCajaApli,
                     QLabel *&sig, const char *nSig, txtNum2 *&cajaSig, const char *nCajaSig, QvBoton *&boton,
                     int indice) {
        total = importe(caja, false);
        linea(texto, total);
        pend = rotulo(QString(), nPend);
        ded = importe(nDed, true);
        linea(QString(), ded, pend);
        apli = rotulo(QString(), nApli);
        cajaApli = importe(nCajaApli, true);
        linea(QString(), cajaApli, apli);
        sig = rotulo(QString(), nSig);
        cajaSig = importe(nCajaSig, true);
        // Placed by hand instead of through linea, which would advance the row before the button
        // could be put beside this last box.
        g->addWidget(sig, fila, 0);
        g->addWidget(cajaSig, fila, 2);
        boton = new QvBoton(QStringLiteral("..."), this);
        boton->setObjectName(QStringLiteral("CmdDes(%1)").arg(indice));
        boton->setIndex(indice);
        boton->setFixedWidth(28);
        boton->setToolTip(QStringLiteral("Importes pendientes de compensar"));
        boton->setEnabled(false);
        g->addWidget(boton, fila, 3);
        ++fila;
    };
    grupo(QStringLiteral("Intereses de los capitales invertidos en la adquisición o mejora del inmueble"), "txtInteresesEjer",
          txtInteresesEjer, lblImpPendiente1, "lblImpPendiente1", txtImpPdteDed1, "txtImpPdteDed1", lblImpEjerApli1,
          "lblImpEjerApli1", txtImpApli1, "txtImpApli1", lblImpEjerPdte1, "lblImpEjerPdte1", txtImpPdteSig1, "txtImpPdteSig1",
          cmdDes0_, 0);
    grupo(QStringLiteral("Gastos de reparación y conservación del inmueble"), "txtGtosRep", txtGtosRep, lblImpPendiente2,
          "lblImpPendiente2", txtImpPdteDed2, "txtImpPdteDed2", lblImpEjerApli2, "lblImpEjerApli2", txtImpApli2,
          "txtImpApli2", lblImpEjerPdte2, "lblImpEjerPdte2", txtImpPdteSig2, "txtImpPdteSig2", cmdDes1_, 1);
    for (QLabel *l : {lblImpPendiente1, lblImpEjerApli1, lblImpEjerPdte1, lblImpPendiente2, lblImpEjerApli2, lblImpEjerPdte2})
        l->setIndent(20);

    txtTributos = importe("txtTributos", false);
    linea(QStringLiteral("Tributos, recargos y tasas"), txtTributos);
    txtSaldoDudosoCobro = importe("txtSaldoDudosoCobro", false);
    linea(QStringLiteral("Saldos de dudoso cobro"), txtSaldoDudosoCobro);
    txtServPersonales = importe("txtServPersonales", false);
    linea(QStringLiteral("Cantidades devengadas por terceros como consecuencia de servicios personales"), txtServPersonales);
    txtPrimasSeg = importe("txtPrimasSeg", false);
    linea(QStringLiteral("Primas de seguros"), txtPrimasSeg);

    auto *contab = new QLabel(QStringLiteral("Contabilizada"), this);
    auto *deduc = new QLabel(QStringLiteral("Deducible"), this);
    contab->setAlignment(Qt::AlignCenter);
    deduc->setAlignment(Qt::AlignCenter);
    g->addWidget(contab, fila, 1);
    g->addWidget(deduc, fila, 2);
    ++fila;
    txtAmoInmCont = importe("txtAmoInmCont", false);
    // Depreciation has two figures on one row: the booked amount, typed in column 1, and the
    // deductible one, calculated in column 2 under the other deductible amounts.
    txtAmoInmDed = importe("txtAmoInmDed", true);
    g->addWidget(rotulo(QStringLiteral("Cantidades destinadas a la amortización de bienes inmuebles (incluye inm. accesorios)")), fila, 0);
    g->addWidget(txtAmoInmCont, fila, 1);
    g->addWidget(txtAmoInmDed, fila, 2);
    ++fila;
    txtAmoMueCont = importe("txtAmoMueCont", false);
    txtAmoMueDed = importe("txtAmoMueDed", true);
    g->addWidget(rotulo(QStringLiteral("Cantidades destinadas a la amortización de bienes muebles")), fila, 0);
    g->addWidget(txtAmoMueCont, fila, 1);
    g->addWidget(txtAmoMueDed, fila, 2);
    ++fila;
    txtGtosDeduc = importe("txtGtosDeduc", false);
    linea(QStringLiteral("Otros gastos fiscalmente deducibles"), txtGtosDeduc);
    txtRdtoNeto = importe("txtRdtoNeto", true);
    linea(QStringLiteral("Rendimiento neto (Ingresos computables - Gastos deducibles)"), txtRdtoNeto);
    raiz->addLayout(g);

    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    CmdGra = new QvBoton(QStringLiteral("Aceptar"), this);
    CmdGra->setObjectName(QStringLiteral("CmdGra"));
    CmdSal = new QvBoton(QStringLiteral("Cancelar"), this);
    CmdSal->setObjectName(QStringLiteral("CmdSal"));
    CmdSal->setTag(QStringLiteral("NO"));
    pie->addWidget(CmdGra);
    pie->addWidget(CmdSal);
    raiz->addLayout(pie);

    // Enter belongs to the boxes, never to a default button.
    for (QvBoton *b : findChildren<QvBoton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(CmdGra, &QPushButton::clicked, this, [this] { Salir(false); });
    connect(CmdSal, &QPushButton::clicked, this, [this] { Salir(true); });
    connect(cmdRefCat, &QPushButton::clicked, this, &frm184DesInmob::AbreRegistro);
    connect(cmdDes0_, &QPushButton::clicked, this, &frm184DesInmob::AbrePendientes);
    connect(cmdDes1_, &QPushButton::clicked, this, &frm184DesInmob::AbrePendientes);
    connect(txtRefCat, &CajaFamilia::Change, this, [this](int) { cambiaReferencia(); });
    // Runs after all the boxes exist, since the search only finds those created so far. The key
    // code is passed by reference, which lets tecla replace it before the box goes on with it.
    for (CajaFamilia *c : findChildren<CajaFamilia *>()) {
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { tecla(c, k); });
        // The window sees the boxes' key releases first.
        c->installEventFilter(this);
    }
}

void frm184DesInmob::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!cargada_) {
        // Raised before carga, and event tests it too. A later show does not refill the boxes, so
        // the window keeps what it held when hidden.
        cargada_ = true;
        carga();
    }
}

void frm184DesInmob::carga()
{
    // The lock goes first because cambiaReferencia, further down, has the last word on whether the
    // three small buttons are enabled.
    ModComImpConKex::BloqueaModelo(this, Bloqueado, Activar);
    const int ano = Edition::actual().ano();
    // The four years before the one of the return: with ano 2024 the label names 2020, 2021, 2022
    // and 2023. Both expense groups share the same three texts.
    const QString pendiente = QStringLiteral("Importe pendiente de deducir de los ejercicios  %1, %2, %3 y %4 que se aplica en "
                                             "esta declaración")
                                  .arg(ano - 4)
                                  .arg(ano - 3)
                                  .arg(ano - 2)
                                  .arg(ano - 1);
    const QString aplicado = QStringLiteral("Importe de %1 que se aplica en esta declaración").arg(ano);
    const QString siguiente = QStringLiteral("Importe de %1 pendiente de deducir en los 4 años siguientes").arg(ano);
    lblImpPendiente1->setText(pendiente);
    lblImpPendiente2->setText(pendiente);
    lblImpEjerApli1->setText(aplicado);
    lblImpEjerApli2->setText(aplicado);
    lblImpEjerPdte1->setText(siguiente);
    lblImpEjerPdte2->setText(siguiente);
    primeraActivacion_ = true;
    MuestraDatos();
    // Filling the reference counts as its change: the buttons follow it.
    cambiaReferencia();
    CompruebaDiasArrendado();
}

bool frm184DesInmob::event(QEvent *e)
{
    const bool r = QDialog::event(e);
    // Every activation repeats the check of the rented days, which also restarts the blinking that
    // Salir stopped when the window was last hidden. The cargada_ test keeps an activation that
    // comes before the filling from acting on empty boxes.
    if (e->type() == QEvent::WindowActivate && cargada_) {
        CompruebaDiasArrendado();
        if (primeraActivacion_) {
            // Only the first activation moves the focus, to the income box when the reference is
            // already there. Doing it again would pull the user out of the current box after
            // returning from another window.
            primeraActivacion_ = false;
            if (!txtRefCat->text().trimmed().isEmpty())
                txtIngComputables->setFocus();
        }
    }
    return r;
}

void frm184DesInmob::MuestraDatos()
{
    if (!Cl184)
        return;
    const DesgloseInmueble &d = *Cl184;
    txtRefCat->setText(d.RefCat);
    txtDiasArrend->setValor(d.DiasArrend);
    // Typed and calculated figures alike are shown from the record. An amount added to the window
    // needs a row here, and a line in RecuperaDatos if the user can type it.
    const std::pair<txtNum2 *, double> cajas[] = {
        {txtIngComputables, d.Ingresos},   {txtGtosDeducibles, d.Gastos},
        {txtInteresesEjer, d.Intereses},   {txtImpPdteDed1, d.IPdteDedAntI},
        {txtImpApli1, d.IApliEjerI},       {txtImpPdteSig1, d.IPdteDedEjerI},
        {txtGtosRep, d.GtosRepar},         {txtImpPdteDed2, d.IPdteDedAntG},
        {txtImpApli2, d.IApliEjerG},       {txtImpPdteSig2, d.IPdteDedEjerG},
        {txtTributos, d.TributosRT},       {txtSaldoDudosoCobro, d.SaldoDudosoCobro},
        {txtServPersonales, d.ServPersonales}, {txtPrimasSeg, d.PrimasSeguros},
        {txtAmoInmCont, d.AmoInmCont},     {txtAmoInmDed, d.AmoInmDed},
        {txtAmoMueCont, d.AmoMueCont},     {txtAmoMueDed, d.AmoMueDed},
        {txtGtosDeduc, d.GtosDed},         {txtRdtoNeto, d.RdtoNeto},
    };
    for (const auto &[caja, valor] : cajas)
        caja->setValor(valor);
}

// Takes back only what the user can type. The calculated amounts and DiasArrend keep the record's
// value, so a figure merely displayed does not overwrite its source.
void frm184DesInmob::RecuperaDatos()
{
    if (!Cl184)
        return;
    DesgloseInmueble &d = *Cl184;
    d.RefCat = txtRefCat->text().trimmed();
    d.Ingresos = txtIngComputables->Valor();
    d.Intereses = txtInteresesEjer->Valor();
    d.GtosRepar = txtGtosRep->Valor();
    d.TributosRT = txtTributos->Valor();
    d.SaldoDudosoCobro = txtSaldoDudosoCobro->Valor();
    d.ServPersonales = txtServPersonales->Valor();
    d.PrimasSeguros = txtPrimasSeg->Valor();
    d.AmoInmCont = txtAmoInmCont->Valor();
    d.AmoMueCont = txtAmoMueCont->Valor();
    d.GtosDed = txtGtosDeduc->Valor();
}

void frm184DesInmob::Recalcula()
{
    // A line that cannot be edited is left exactly as loaded, even when Enter is pressed in one of
    // its boxes.
    if (!Cl184 || !Editable())
        return;
    // The typed amounts go in before the calculation reads them. If that ends in an ErrorSql, no
    // message is given and MuestraDatos shows the record as it stands, with the typed amounts
    // already in it.
    RecuperaDatos();
    try {
        Gen184::CalculaDesgloseInmueble(*Cl184, CifE, false);
    } catch (const ErrorSql &) {
    }
    MuestraDatos();
}

void frm184DesInmob::Salir(bool cancelar)
{
    // Nothing of a locked return, or of a line only browsed, is taken back.
    Cancelar = cancelar || !Editable();
    // Picks up an amount typed without Enter, which so far is only in its box.
    if (!Cancelar)
        Recalcula();
    Timer->stop();
    // hide ends a running exec but sets no accepted or rejected code, so the outcome has to be
    // read from Cancelar.
    hide();
}

// QDialog's own closing routes end here as well, so closing from the window frame counts as a
// cancel and stops the timer too.
void frm184DesInmob::reject() { Salir(true); }

void frm184DesInmob::CompruebaDiasArrendado()
{
    const bool sinDias = txtDiasArrend->Valor() == 0;
    // The timer is started only if it is idle, because start on a running one would begin its
    // interval again and disturb the blinking. It has to stop once there are days, or the next
    // tick would bring the hidden sign back.
    if (sinDias && !Timer->isActive())
        Timer->start();
    else if (!sinDias)
        Timer->stop();
    ImgAyuARend->setVisible(sinDias);
    Aviso->setVisible(sinDias);
}

void frm184DesInmob::cambiaReferencia()
{
    const bool hay = !txtRefCat->text().trimmed().isEmpty();
    // Opening the register needs an editable line, while the pending amounts can be consulted on a
    // locked one; all three need a reference, and one made only of blanks does not count.
    cmdRefCat->setEnabled(hay && Editable());
    cmdDes0_->setEnabled(hay);
    cmdDes1_->setEnabled(hay);
}

// Handles Enter for the boxes; other keys pass untouched. Setting codigo to 0 takes the Enter away
// from the box that sent it.
void frm184DesInmob::tecla(QWidget *caja, int &codigo)
{
    if (codigo != 13)
        return;
    if (caja == txtRefCat) {
        // A rejected reference cancels the Enter. On a line that is not editable the check is
        // skipped, so the key goes through and nothing is validated or opened.
        if (Editable() && !ValidaReferencia())
            codigo = 0;
        return;
    }
    // The last typed box: Enter here accepts the window. Salir recalculates by itself, so there is
    // no separate call, and the key is cleared first because the window is about to be hidden.
    if (caja == txtGtosDeduc) {
        codigo = 0;
        Salir(false);
        return;
    }
    if (caja != txtDiasArrend)
        Recalcula();
}

bool frm184DesInmob::ValidaReferencia()
{
    if (!Cl184)
        return false;
    QString ref;
    // Wraps the check so that ref remembers the text it was last given; that text, and not a fresh
    // reading of the box, is what goes into the record. A database error counts as a reference
    // that did not pass.
    const auto comprueba = [&](const QString &r) {
        ref = r;
        try {
            return CompruebaReferencia(r, CifE);
        } catch (const ErrorSql &) {
            return false;
        }
    };
    if (!Ventanas184::ValidaRefCatastral(txtRefCat, CifE, Mmain::Valores().ConnModelos, comprueba))
        return false;
    Cl184->RefCat = ref;
    try {
        // The reference must already be in the record, since the record is all that this call
        // receives besides the tax number. Pending amounts are loaded before the calculation so
        // that it can take them into account.
        Gen184::CargaImportesPendientes(*Cl184, CifE);
        Gen184::CalculaDesgloseInmueble(*Cl184, CifE, false);
    } catch (const ErrorSql &) {
    }
    // The boxes and the warning follow the record, whether or not the two calls above finished.
    MuestraDatos();
    CompruebaDiasArrendado();
    return true;
}

bool frm184DesInmob::CompruebaReferencia(const QString &ref, const QString &nif)
{
    // The same rule as the lines page; the register opens for this window's company.
    return Gen184::CompruebaRefCatastral(ref, nif, [&] {
        VentanasInmuebles::PeticionInmueble p;
        // The request is general unless there is a tax number. With one, it is tied to the company
        // and its holder and General goes back to false; a blank one leaves CodEmp and NifTit
        // unset.
        p.General = true;
        if (!nif.trimmed().isEmpty()) {
            p.DesdeEmpresa = true;
            p.CodEmp = int(CodEmp);
            p.NifTit = nif;
            p.General = false;
        }
        p.RefCat = ref;
        p.NifEmpresa = nif;
        VentanasInmuebles::AbreInmueble(p);
        return Gen184::TieneInmueble(ref, nif);
    });
}

void frm184DesInmob::AbreRegistro()
{
    const QString ref = txtRefCat->text().trimmed();
    // Tested again here although the button is disabled without a reference or on a locked line,
    // because the code below writes to the record.
    if (ref.isEmpty() || !Cl184 || !Editable())
        return;
    VentanasInmuebles::PeticionInmueble p;
    p.DesdeEmpresa = true;
    p.CodEmp = int(CodEmp);
    p.NifTit = CifE;
    p.NifEmpresa = CifE;
    p.General = false;
    p.RefCat = ref;
    VentanasInmuebles::AbreInmueble(p);
    try {
        // The register may have changed the property, so the pending amounts are loaded again and
        // the breakdown recalculated, in the same order as in ValidaReferencia.
        Gen184::CargaImportesPendientes(*Cl184, CifE);
        Gen184::CalculaDesgloseInmueble(*Cl184, CifE, false);
    } catch (const ErrorSql &) {
    }
    MuestraDatos();
    CompruebaDiasArrendado();
}

// Serves both buttons: the index of the one pressed is not looked at, and the window receives the
// whole record, with interest and repairs together.
void frm184DesInmob::AbrePendientes()
{
    if (Cl184)
        VentanasInmuebles::AbreInmBenePend(*Cl184);
}

// Covers releases that reach the dialog itself, for example with the focus on a button; those from
// the boxes are caught earlier, in eventFilter.
void frm184DesInmob::keyReleaseEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        Salir(true);
        return;
    case Qt::Key_PageDown:
        Salir(false);
        return;
    default:
        QDialog::keyReleaseEvent(e);
    }
}

bool frm184DesInmob::eventFilter(QObject *o, QEvent *e)
{
    // The filter is also installed on labels, so the cast limits the keys to the boxes. Returning
    // true ends the event there; otherwise it could climb to keyReleaseEvent and call Salir again.
    if (e->type() == QEvent::KeyRelease && qobject_cast<CajaFamilia *>(o)) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_PageDown) {
            Salir(k == Qt::Key_Escape);
            return true;
        }
    }
    // A QLabel has no clicked signal, so the cross, the question mark and the lock caption get
    // their click from the button release seen here.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImgSal) {
            Salir(true);
            return true;
        }
        if (o == ImgAyuARend) {
            ComunI::Mensaje(QStringLiteral("Debe cumplimentar los días que el inmueble ha estado arrendado.\n"),
                            ComunI::vbInformation, QString(), true, 3);
            return true;
        }
        if (o == LblBloqueo) {
            ComunI::Mensaje(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo."),
                            ComunI::vbInformation);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
