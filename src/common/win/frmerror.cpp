/*
 * Shows a text report in a modal window and offers, as clickable labels, the tax agency's pages
 * for the model it belongs to. Muestra is the way in: it copies a map of values into the window's
 * fields, lets Carga decide from them, the edition and today's date which panels appear, applies
 * the caller's own texts and hidden controls on top, opens the window and then stores the map so
 * the relation can be opened again. Two files are in play: Fic holds the report on display, Origen
 * the generated return that is viewed, filed or sent as a draft. Clicks on the labels arrive
 * through one event filter, which hands them to the Abre and Envia methods.
 */
#include "common/win/frmerror.h"
#include "common/mod_pdf.h"

#include "common/consulta_web.h"
#include "common/ficheros_ejecucion.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "registry/registro.h"
#include "ui/controls/familia.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvtool.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The agency's pages of the run's model (a code no module registers: none).
const PaginasAeat &paginas(const QString &modelo)
{
    return RegistroModelos::Descriptor(modelo).paginas;
}

// The edition's form in place of a form of the model.
QString enEdicion(const PaginasAeat &p, const QString &ruta)
{
    // Serves both the form and the predeclaration: in the 2020 edition a model with formulario2020
    // gets that page for either of them, whatever path was passed in.
    return Edition::actual().es2020() && !p.formulario2020.isEmpty() ? p.formulario2020 : ruta;
}

const QColor kAzul(0, 0, 128);
const QColor kRojo(255, 0, 0);

QGroupBox *marco(QWidget *padre, const QString &nombre)
{
    // The horizontal layout made here is what the callers fill through layout(); the constructor
    // also casts it back to QHBoxLayout for FraEnvio, so another layout type would break that
    // cast.
    auto *g = new QGroupBox(padre);
    g->setObjectName(nombre);
    g->setFlat(false);
    auto *h = new QHBoxLayout(g);
    h->setContentsMargins(4, 2, 4, 2);
    return g;
}

QLabel *imagen(QWidget *padre, const QString &nombre, QStyle::StandardPixmap icono)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setPixmap(padre->style()->standardIcon(icono).pixmap(20, 20));
    return l;
}

// The model as part of a file name (no use sets it: empty).
QString nombreModelo(const QString &modelo)
{
    return modelo.isEmpty() ? QString() : Rutas::NombreSeguro(modelo);
}

void abre(const QString &direccion, int modo)
{
    Mutilidades::AbreDocumento(direccion, modo);
}

}

// Builds every control once, with the optional panels hidden at the end. Carga and Muestra later
// change visibility and texts, and Muestra finds controls by the object names given here, so a
// renamed control can no longer be hidden through its list.
Frmerror::Frmerror(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmerror"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    setMinimumWidth(Familia::px(9600));

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    // All buttons go off first and the four used here come back on below, so a button later added
    // to Qvtool stays out of this window until it is listed.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), false);
    // The toolbar's "first" button is reused to view the generated file; its click still arrives
    // as EvPrimero in the switch below.
    Qvtool1->boton(Qvtool::Primero)->setText(QStringLiteral("Fichero"));
    Qvtool1->boton(Qvtool::Primero)->setToolTip(QStringLiteral("Ver el fichero generado"));
    Qvtool1->boton(Qvtool::Primero)->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Qvtool1->setExtra(1, QStringLiteral("Ayuda"), QStringLiteral("Ayuda del modelo"), 0);
    Qvtool1->boton(Qvtool::Extra1)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Imprimir, Qvtool::Extra1, Qvtool::Cerrar})
        Qvtool1->setBotonVisible(b, true);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int evento) {
        switch (evento) {
        case Qvtool::EvPrimero: VerFichero(); break;
        case Qvtool::EvImprimir: Imprime(); break;
        case Qvtool::EvExtra1: AbreAyuda(); break;
        case Qvtool::EvCerrar: close(); break;
        default: break;
        }
    });

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, Ventanas::kColorDialogo);
    Picture1->setPalette(pal);
    auto *hp = new QHBoxLayout(Picture1);
    hp->setContentsMargins(6, 4, 6, 4);
    auto *icono = new QLabel(Picture1);
    icono->setPixmap(Imagenes::IconoMensaje(3, 24));
    lbllis = new QLabel(QStringLiteral("Errores de validación"), Picture1);
    lbllis->setObjectName(QStringLiteral("lbllis"));
    QFont negrita = lbllis->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    lbllis->setFont(negrita);
    hp->addWidget(icono);
    hp->addWidget(lbllis, 1);

    Texto = new QTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QTextEdit::NoWrap);
    // A fixed-pitch font, with wrapping off above, keeps the columns of the report aligned;
    // Imprime takes the same font for the paper copy.
    QFont fija(QStringLiteral("Courier"));
    fija.setStyleHint(QFont::TypeWriter);
    fija.setFixedPitch(true);
    Texto->setFont(fija);

    // The filing panel.
    FraEnvio = marco(this, QStringLiteral("FraEnvio"));
    // The cast holds because marco gives each frame a QHBoxLayout; the typed pointer is needed for
    // addStretch, which QLayout lacks.
    auto *he = static_cast<QHBoxLayout *>(FraEnvio->layout());
    Label2 = new QLabel(QStringLiteral("Envío:"), FraEnvio);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(QStringLiteral("Telemático"), FraEnvio);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(negrita);
    Frame1 = marco(FraEnvio, QStringLiteral("Frame1"));
    Imgcer = imagen(Frame1, QStringLiteral("Imgcer"), QStyle::SP_DialogApplyButton);
    Lblfis = enlace(Frame1, QStringLiteral("Lblfis"), QStringLiteral("Enviar"));
    Frame1->layout()->addWidget(Imgcer);
    Frame1->layout()->addWidget(Lblfis);
    LblTelPruebas = enlace(FraEnvio, QStringLiteral("LblTelPruebas"), QStringLiteral("Envío pruebas"));
    FraDirecto = marco(FraEnvio, QStringLiteral("FraDirecto"));
    LblEnviar = enlace(FraDirecto, QStringLiteral("LblEnviar"), QStringLiteral("Enviar"));
    FraDirecto->layout()->addWidget(imagen(FraDirecto, QStringLiteral("ImgDirecto"), QStyle::SP_ArrowForward));
    FraDirecto->layout()->addWidget(LblEnviar);
    LblDirecto = new QLabel(QStringLiteral("Directo con certificado digital"), FraEnvio);
    LblDirecto->setObjectName(QStringLiteral("LblDirecto"));
    FraPredeclara = marco(FraEnvio, QStringLiteral("FraPredeclara"));
    LblPredeclara = enlace(FraPredeclara, QStringLiteral("LblPredeclara"), QStringLiteral("Predeclaración"));
    FraPredeclara->layout()->addWidget(imagen(FraPredeclara, QStringLiteral("ImgPredeclara"), QStyle::SP_FileIcon));
    FraPredeclara->layout()->addWidget(LblPredeclara);
    he->addWidget(Label2);
    he->addWidget(Label1);
    he->addWidget(Frame1);
    he->addWidget(LblTelPruebas);
    he->addWidget(FraDirecto);
    he->addWidget(LblDirecto);
    he->addWidget(FraPredeclara);
    he->addStretch(1);

    FraTra = marco(this, QStringLiteral("FraTra"));
    LblTra = enlace(FraTra, QStringLiteral("LblTra"), QStringLiteral("Trámites del modelo"));
    FraTra->layout()->addWidget(imagen(FraTra, QStringLiteral("ImgTra"), QStyle::SP_DirOpenIcon));
    FraTra->layout()->addWidget(LblTra);
    FraBor = marco(this, QStringLiteral("FraBor"));
    LblBor = enlace(FraBor, QStringLiteral("LblBor"), QStringLiteral("Borrador"));
    FraBor->layout()->addWidget(LblBor);

    LinAclara = new QFrame(this);
    LinAclara->setObjectName(QStringLiteral("LinAclara"));
    LinAclara->setFrameShape(QFrame::HLine);
    LblAclara = new QLabel(this);
    LblAclara->setObjectName(QStringLiteral("LblAclara"));
    LblAclara->setWordWrap(true);
    Lblmensa = new QLabel(QStringLiteral("Label1"), this);
    Lblmensa->setObjectName(QStringLiteral("Lblmensa"));

    auto *filaEnvio = new QHBoxLayout;
    filaEnvio->addWidget(FraEnvio, 1);
    filaEnvio->addWidget(FraTra);
    filaEnvio->addWidget(FraBor);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(Qvtool1);
    v->addWidget(Picture1);
    v->addWidget(Texto);
    // The label exists in the 2020 edition alone, so code that uses LblRectifica must test the
    // pointer first, as Carga does. The comparison in eventFilter needs no test, since a label
    // that received an event is never null.
    if (Edition::actual().es2020()) {
        LblRectifica = enlace(this, QStringLiteral("LblRectifica"),
                              QStringLiteral("Rectificaciones de pagos fraccionados y autoliquidaciones de IVA "
                                             "( art. 9,10 y 11 del RDL 15-2020 )"));
        v->addWidget(LblRectifica);
        LblRectifica->hide();
    }
    v->addLayout(filaEnvio);
    v->addWidget(LinAclara);
    v->addWidget(LblAclara);
    v->addWidget(Lblmensa);

    FraEnvio->hide();
    FraDirecto->hide();
    LblDirecto->hide();
    FraTra->hide();
    FraBor->hide();
    LinAclara->hide();
    LblAclara->hide();
    // The text box has two heights: 3780 while the filing panel is away, and 2895 in Carga when
    // the panel needs the room below.
    alturaTexto(3780);
}

// Turns a plain label into a link. The event filter installed here is what gives it highlight and
// click, so a new link also needs its own branch in eventFilter; without one it lights up but does
// nothing.
QLabel *Frmerror::enlace(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setCursor(Qt::PointingHandCursor);
    l->setAttribute(Qt::WA_Hover);
    l->installEventFilter(this);
    resalta(l, false);
    return l;
}

// Sets underline and colour together: red and underlined under the pointer, blue and plain
// otherwise. Font and palette are copied, changed and set back, which keeps the label's other
// attributes.
void Frmerror::resalta(QLabel *l, bool si)
{
    QFont f = l->font();
    f.setUnderline(si);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, si ? kRojo : kAzul);
    l->setPalette(p);
}

void Frmerror::alturaTexto(int twips)
{
    Texto->setFixedHeight(Familia::px(twips));
}

// Handles the hover and the clicks of all the link labels. Enter and Leave are passed on to
// QDialog after the highlight, while a left click on an enabled label ends here.
bool Frmerror::eventFilter(QObject *o, QEvent *e)
{
    auto *l = qobject_cast<QLabel *>(o);
    if (!l)
        return QDialog::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::Enter:
        resalta(l, true);
        // Limpiar records that the filing-form link is highlighted; its Leave clears the highlight
        // and the mark together, and Carga starts it at false.
        if (l == Lblfis)
            Limpiar = true;
        break;
    case QEvent::Leave:
        // Back over its frame: the filing-form link only while it is highlighted.
        if (l != Lblfis || Limpiar) {
            resalta(l, false);
            if (l == Lblfis)
                Limpiar = false;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The filter sees the release before the label's own handling of the disabled state, so
        // the enabled test must be made here; it stops the controls that Muestra disabled.
        if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && l->isEnabled()) {
            if (l == Lblfis)
                AbrePaginaAeat(false);
            else if (l == LblTelPruebas)
                AbrePaginaAeat(true);
            else if (l == LblPredeclara)
                AbrePredeclaracion();
            else if (l == LblTra)
                AbreTramites();
            else if (l == LblEnviar)
                Envia();
            else if (l == LblBor)
                EnviaBorrador();
            else if (l == LblRectifica)
                AbreRectificaciones();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void Frmerror::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Its texts as they are shown: the window widened, and kept on the screen, if they need it.
    const int antes = width();
    // Muestra has measured already, but fonts and style may differ once the window is really
    // shown, so the minimum is taken again; the window is moved only if its width changed.
    anchoMinimo();
    if (width() != antes)
        Ventanas::DentroDePantalla(this);
}

void Frmerror::keyPressEvent(QKeyEvent *e)
{
    // Esc takes the same way out as the toolbar's close button instead of QDialog's own handling
    // of the key.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs once per window and reads Fic, IrAEAT, ZezovUzirevu and EnvioDirecto, which must be set
// before the call. The steps are in order of precedence: a later one replaces the visibility an
// earlier one gave, so moving them changes what the user sees.
void Frmerror::Carga()
{
    if (cargada_)
        return;
    cargada_ = true;
    Limpiar = false;
    // A development run shows the filing panel whatever the date or the flag, and is the one case
    // in which the test-filing link appears.
    const bool desarrollo = Mutilidades::EnIde();
    const int ano = Edition::actual().ano();

    // The button to view the generated file depends on the running program: its name must contain
    // KARDO, in capitals or not.
    Qvtool1->setBotonVisible(Qvtool::Primero,
                             QCoreApplication::applicationName().toUpper().contains(QLatin1String("KARDO")));
    if (ZezovUzirevu) {
        FraEnvio->show();
        // The link to the model's procedure page, when it has one.
        FraTra->setVisible(!RutaTramites(IrAEAT).isEmpty());
        FraDirecto->setVisible(EnvioDirecto);
        LblDirecto->setVisible(EnvioDirecto);
        alturaTexto(2895);
    } else {
        FraEnvio->hide();
        FraTra->hide();
        Qvtool1->HabiBoton(12, false);
        alturaTexto(3780);
    }
    if (desarrollo) {
        FraEnvio->show();
    } else {
        // The year's returns are filed in the year after the fiscal year.
        if (Hoy.year() != ano + 1) {
            // Outside the filing year an annual model loses the panel and the text box takes the
            // taller height. With fiscal year 2023, that happens on any date not in 2024; other
            // models keep the panel.
            const bool anual = RegistroModelos::Descriptor(IrAEAT).anual();
            FraEnvio->setVisible(!anual);
            if (anual)
                alturaTexto(3780);
        }
        // A model with a first filing month has the last word here, replacing the result above.
        // With month 4 and fiscal year 2023, the panel is hidden in March 2024 and shown in April
        // 2024; zero means no such limit.
        if (const int mes = paginas(IrAEAT).presentacionDesdeMes)
            FraEnvio->setVisible(Hoy.month() >= mes && Hoy.year() >= ano + 1);
    }
    // Changes the captions alone; the click still goes to Envia, which tests the same flag and
    // sends the draft.
    if (paginas(IrAEAT).borrador) {
        LblDirecto->setText(QStringLiteral("Consulta directa borrador"));
        LblEnviar->setText(QStringLiteral("Borrador"));
    }
    FraPredeclara->setVisible(!paginas(IrAEAT).predeclaracion.isEmpty());
    Texto->setPlainText(TextoAnsi::LeeArchivo(Rutas::Mapea(Fic)));
    FraBor->hide();
    if (LblRectifica) {
        // Needs both the model's own mark and a report that mentions a first-quarter file.
        const bool rectifica = paginas(IrAEAT).rectificaciones && EsPrimerTrimestre();
        // The height is reduced below from maximumHeight, which setFixedHeight has already set;
        // height() would not be dependable before the window is laid out.
        LblRectifica->setVisible(rectifica);
        // The text box ends above the link.
        if (rectifica)
            Texto->setFixedHeight(Texto->maximumHeight() - LblRectifica->sizeHint().height() - Familia::px(50));
    }
    LblTelPruebas->setVisible(desarrollo);
}

// Makes the window wide enough for its current texts, never under 9600 twips. Call it again after
// changing a text or hiding a control: the layout keeps its sizes cached, hence the invalidate
// before measuring.
void Frmerror::anchoMinimo()
{
    // Measured with the fonts it will be shown with.
    ensurePolished();
    layout()->invalidate();
    layout()->activate();
    setMinimumWidth(std::max(Familia::px(9600), layout()->totalMinimumSize().width()));
}

// Looks for the mark inside the report's text, not in its path, so the report has to quote the
// name of a file such as one containing _1T_. A report that can't be read counts as not first
// quarter.
bool Frmerror::EsPrimerTrimestre() const
{
    bool ok = false;
    const QString t = TextoAnsi::LeeArchivo(Rutas::Mapea(Fic), &ok);
    return ok && t.contains(QLatin1String("_1T_"));
}

void Frmerror::AbreRectificaciones()
{
    abre(ComunI::DireccionAeat(ComunI::SitioAeat::Informacion)
             + QStringLiteral("/AEAT.internet/Inicio/La_Agencia_Tributaria/Campanas/_Campanas_/Medidas_Tributarias_COVID_19/"
                              "Rectificaciones_de_pagos_fraccionados_y_autoliquidaciones_de_IVA/"
                              "Rectificaciones_de_pagos_fraccionados_y_autoliquidaciones_de_IVA.shtml"),
         1);
}

// Prints the text as displayed, on the printer given or, with null, on a default one made here. A
// printer passed in stays the caller's and skips the check for installed printers.
void Frmerror::Imprime(QPrinter *destino)
{
    // Declared outside the block so that a printer made here lives until doc.print has finished
    // with it.
    std::unique_ptr<QPrinter> propia;
    if (!destino) {
        // Without a printer nothing would come out: said.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            ComunI::Mensaje(QStringLiteral("No hay ninguna impresora instalada en este equipo: no se puede imprimir la relación."),
                            ComunI::vbInformation);
            return;
        }
        propia = std::make_unique<QPrinter>();
        destino = propia.get();
    }
    QTextDocument doc;
    doc.setDefaultFont(Texto->font());
    doc.setPlainText(Texto->toPlainText());
    doc.print(destino);
}

void Frmerror::AbreAyuda()
{
    // The page of the window's model: the callers name it as the model of the agency's pages.
    const QString modelo = nombreModelo(Modelo.isEmpty() ? IrAEAT : Modelo);
    // Model 303 gives M303.htm in the PDF folder. An empty model would give M.htm, so the model is
    // tested before the file, and a missing help page leaves the click without effect.
    const QString ruta = QDir(Mmain::Valores().RutaPdf).filePath(QStringLiteral("M") + modelo + QStringLiteral(".htm"));
    if (!modelo.isEmpty() && ModPdf::ExisteAyuda(ruta))
        abre(ruta, 3);
}

void Frmerror::VerFichero()
{
    // Passes Origen, the generated file, not the report in the text box.
    AccionesPrincipal::Ejecuta(QStringLiteral("frmVerFic"), {{QStringLiteral("Nombre"), Origen}});
}

// Empty means the model has no form. That test comes before the edition's choice, so
// formulario2020 can replace a form but not supply one to a model without it.
QString Frmerror::RutaFormulario(const QString &modelo)
{
    const PaginasAeat &p = paginas(modelo);
    return p.formulario.isEmpty() ? QString() : enEdicion(p, p.formulario);
}

QString Frmerror::RutaPredeclaracion(const QString &modelo)
{
    const PaginasAeat &p = paginas(modelo);
    return p.predeclaracion.isEmpty() ? QString() : enEdicion(p, p.predeclaracion);
}

// The procedure page is the same in every edition, unlike the two paths above. Carga uses an empty
// result to hide the link's frame.
QString Frmerror::RutaTramites(const QString &modelo)
{
    return paginas(modelo).tramites;
}

// Test and real filing share the path and differ in the site put before it. A model without a form
// makes the click do nothing.
void Frmerror::AbrePaginaAeat(bool pruebas)
{
    const QString ruta = RutaFormulario(IrAEAT);
    if (!ruta.isEmpty())
        abre(ComunI::DireccionAeat(pruebas ? ComunI::SitioAeat::Pruebas : ComunI::SitioAeat::Presentacion) + ruta, 1);
}

void Frmerror::AbrePredeclaracion()
{
    const QString ruta = RutaPredeclaracion(IrAEAT);
    if (!ruta.isEmpty())
        abre(ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + ruta, 1);
}

void Frmerror::AbreTramites()
{
    const QString ruta = RutaTramites(IrAEAT);
    if (!ruta.isEmpty())
        abre(ComunI::DireccionAeat(ComunI::SitioAeat::Informacion) + ruta, 1);
}

// Draft models branch off to EnviaBorrador; the rest open the filing window with the generated
// file, the model and the data folder.
void Frmerror::Envia()
{
    if (paginas(IrAEAT).borrador) {
        EnviaBorrador();
        return;
    }
    QVariantMap p{{QStringLiteral("Modelo"), IrAEAT},
                  {QStringLiteral("Fichero"), Origen},
                  {QStringLiteral("RutaEje"), Mmain::Valores().RutaDat}};
    // The 2020 filing page takes no company, period or NIF.
    if (!Edition::actual().es2020()) {
        // QVariant has no constructor for a plain long, so the cast picks its 64-bit one; Muestra
        // reads the value back with toLongLong.
        p.insert(QStringLiteral("Empresa"), qint64(Empresa));
        p.insert(QStringLiteral("Periodo"), Periodo);
        p.insert(QStringLiteral("CifEmpresa"), CifEmpresa);
    }
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmEnvioModelo"), p);
}

// Works from its arguments and the edition's year without touching a window or a file, so the page
// can be built apart from the sending.
QString Frmerror::PaginaBorrador(const QString &textoFichero, const QString &modelo)
{
    QString fic = textoFichero;
    // The records go out as one unbroken string: "AB\r\nCD" becomes "ABCD". A line feed without
    // its carriage return is left in.
    fic.remove(QStringLiteral("\r\n"));
    return ComunI::PaginaAutoenvio(QStringLiteral("Envio Borrador Modelo"),
                                   ComunI::DireccionAeat(ComunI::SitioAeat::Servicios)
                                       + QStringLiteral("/wlpl/PFTW-PICW/ServVali"),
                                   {{QStringLiteral("IDI"), QStringLiteral("ES")},
                                    {QStringLiteral("LEV"), QStringLiteral("000000000000")},
                                    {QStringLiteral("FIC"), fic},
                                    {QStringLiteral("RUT"), QString()},
                                    {QStringLiteral("PRG"), QString()},
                                    {QStringLiteral("FIN"), QString()},
                                    {QStringLiteral("EJF"), QString::number(Edition::actual().ano())},
                                    {QStringLiteral("MOD"), modelo}});
}

// Returns the path of the page it opened, or an empty string when the return can't be read or the
// page can't be written; either failure has already been told to the user.
QString Frmerror::EnviaBorrador()
{
    bool leido = false;
    const QString texto = TextoAnsi::LeeArchivo(Rutas::Mapea(Origen), &leido);
    if (!leido) {
        ComunI::Mensaje(QStringLiteral("No se puede leer el fichero generado:\r\n") + Rutas::Mapea(Origen),
                        ComunI::vbInformation);
        return QString();
    }
    // The page carries IrAEAT, the model of the agency's pages, whereas the file name takes
    // Modelo, which may be empty and then leaves just "Borrador".
    const QString pagina = PaginaBorrador(texto, IrAEAT);
    const QString nombre = nombreModelo(Modelo);
    // The page carries the return: a new private file of the user's page folder.
    const QString ruta = ComunI::EscribePaginaPrivada(QStringLiteral("Borrador") + nombre, pagina);
    if (ruta.isEmpty()) {
        ComunI::Mensaje(QStringLiteral("No se puede escribir la página del borrador en la carpeta ") + ComunI::CarpetaPaginas(),
                        ComunI::vbInformation);
        return QString();
    }
    abre(ruta, 3);
    return ruta;
}

// Keys missing from the map give empty texts, false or 0. The fields go in before Carga because it
// reads them; the hidden controls are applied after it because its setVisible calls would bring
// some of them back.
void Frmerror::Muestra(const QVariantMap &p)
{
    // The window is owned here and destroyed when this method returns, so Ventanas::Abre must not
    // come back before the user has closed it.
    auto f = std::make_unique<Frmerror>();
    f->Fic = p.value(QStringLiteral("Fic")).toString();
    f->Modelo = p.value(QStringLiteral("Modelo")).toString();
    f->IrAEAT = p.value(QStringLiteral("IrAEAT")).toString();
    f->Origen = p.value(QStringLiteral("Origen")).toString();
    f->EnvioDirecto = p.value(QStringLiteral("EnvioDirecto")).toBool();
    f->ZezovUzirevu = p.value(QStringLiteral("ZezovUzirevu")).toBool();
    f->Empresa = long(p.value(QStringLiteral("Empresa")).toLongLong());
    f->Periodo = p.value(QStringLiteral("Periodo")).toString();
    f->CifEmpresa = p.value(QStringLiteral("CifEmpresa")).toString();
    f->Carga();
    // These texts are tested by presence, so an empty one in the map blanks the control, while an
    // empty LblAclara further down leaves the note and its line hidden.
    if (p.contains(QStringLiteral("Caption")))
        f->setWindowTitle(p.value(QStringLiteral("Caption")).toString());
    if (p.contains(QStringLiteral("lbllis")))
        f->lbllis->setText(p.value(QStringLiteral("lbllis")).toString());
    if (p.contains(QStringLiteral("Lblmensa")))
        f->Lblmensa->setText(p.value(QStringLiteral("Lblmensa")).toString());
    if (p.contains(QStringLiteral("Label1")))
        f->Label1->setText(p.value(QStringLiteral("Label1")).toString());
    const QString aclara = p.value(QStringLiteral("LblAclara")).toString();
    if (!aclara.isEmpty()) {
        f->LblAclara->setText(aclara);
        f->LblAclara->show();
        f->LinAclara->show();
    }
    // The names are object names, searched at any depth; an unknown one is skipped. The two frame
    // tests after this loop use isHidden, which reports a control's own state even though the
    // window isn't on screen yet; isVisible would be false for all of them.
    for (const QString &nombre : p.value(QStringLiteral("Ocultos")).toStringList())
        if (auto *w = f->findChild<QWidget *>(nombre)) {
            // Disabled as well as hidden, so that a control in the list can't act on a click
            // either.
            w->hide();
            w->setEnabled(false);
        }
    // The frame of the filing-form link goes with what it holds.
    if (f->Lblfis->isHidden() && f->Imgcer->isHidden())
        f->Frame1->hide();
    // The filing panel goes when nothing is left under "Envío".
    if (f->Frame1->isHidden() && f->LblTelPruebas->isHidden() && f->FraDirecto->isHidden() && f->FraPredeclara->isHidden())
        f->FraEnvio->hide();
    // Measured after the caller's texts and hidden controls are in place, since both change the
    // width needed.
    f->anchoMinimo();
    for (const QVariant &i : p.value(QStringLiteral("BotonesApagados")).toList())
        f->Qvtool1->HabiBoton(i.toInt(), false);
    for (const QVariant &i : p.value(QStringLiteral("BotonesOcultos")).toList()) {
        // NumBotones stands for an index with no button, which is passed over.
        const Qvtool::Boton b = Qvtool::botonDeIndice(i.toInt());
        if (b != Qvtool::NumBotones)
            f->Qvtool1->setBotonVisible(b, false);
    }
    Ventanas::Abre(f.get(), true, false);
    // Closed: the model's run dialogs can open this relation again.
    ComunI::GuardaUltimaRelacion(p);
}
