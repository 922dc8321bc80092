/*
 * Shows a report as a print preview and drives it from a toolbar. Ventana gives the shared window,
 * the caller sets Crp, then Imprime lays the report out on printer_ and Muestra brings the window
 * up. The preview widget asks for its pages through pinta, which lets the report paint itself on
 * the printer it is given. Page moves end in muestraPagina, which remembers the page so that a
 * resize can return to it; printing and searching work on the same printer_, while exporting
 * leaves it alone.
 */
#include "ui/reports/frmliscrn.h"

#include "data/interaccion.h"
#include "reporting/micristal.h"
#include "ui/reports/motor_informes.h"
#include "ui/win/ventanas.h"
#include "platform/rutas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

// The window deletes itself on closing, and the QPointer then turns null, so that Ventana creates
// a fresh one instead of returning a dangling pointer.
QPointer<FrmLisCrN> &unica()
{
    static QPointer<FrmLisCrN> v;
    return v;
}

// Empty until a replacement is set; pideArchivo then uses Qt's own dialog.
FrmLisCrN::DialogoGuardar &dialogoGuardar()
{
    static FrmLisCrN::DialogoGuardar f;
    return f;
}

QWidget *espacio(int ancho)
{
    auto *w = new QWidget;
    w->setFixedWidth(ancho);
    return w;
}

}

FrmLisCrN *FrmLisCrN::Ventana()
{
    if (!unica())
        unica() = new FrmLisCrN;
    return unica();
}

void FrmLisCrN::EstableceDialogoGuardar(DialogoGuardar f)
{
    dialogoGuardar() = std::move(f);
}

FrmLisCrN::FrmLisCrN(QWidget *padre) : QWidget(padre, Qt::Window), printer_(QPrinter::HighResolution)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Visor de Listados"));
    resize(900, 700);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setIconSize(QSize(16, 16));
    // Adds the action at the toolbar's end, so the order of these calls is the order of the
    // buttons on screen.
    auto boton = [this](QStyle::StandardPixmap icono, const QString &aviso, auto accion) {
        QAction *a = Toolbar2->addAction(style()->standardIcon(icono), QString());
        a->setToolTip(aviso);
        connect(a, &QAction::triggered, this, accion);
        return a;
    };
    Toolbar2->addSeparator();
    BtnPrimera = boton(QStyle::SP_MediaSkipBackward, QStringLiteral("Primer Registro"), [this] { irA(1); });
    BtnAnterior = boton(QStyle::SP_MediaSeekBackward, QStringLiteral("Registro anterior"), [this] { irA(PaginaActual() - 1); });
    Lblpag = new QLabel(this);
    Lblpag->setMinimumWidth(105);
    Lblpag->setAlignment(Qt::AlignCenter);
    Toolbar2->addWidget(Lblpag);
    BtnSiguiente = boton(QStyle::SP_MediaSeekForward, QStringLiteral("Registro siguiente"), [this] { irA(PaginaActual() + 1); });
    BtnUltima = boton(QStyle::SP_MediaSkipForward, QStringLiteral("Último Registro"), [this] { irA(paginas_); });
    Toolbar2->addSeparator();
    BtnImprimir = boton(QStyle::SP_DialogSaveButton, QStringLiteral("Imprimir"), [this] { imprimir(); });
    BtnImpresora = boton(QStyle::SP_FileDialogDetailedView, QStringLiteral("Cambiar Impresora"), [this] { cambiaImpresora(); });
    Toolbar2->addSeparator();
    Txtbus = new QLineEdit(this);
    Txtbus->setFixedWidth(90);
    Toolbar2->addWidget(Txtbus);
    BtnBuscar = boton(QStyle::SP_FileDialogContentsView, QStringLiteral("Buscar Texto"), [this] { buscar(); });
    Toolbar2->addSeparator();
    Cmbpor = new QComboBox(this);
    Cmbpor->addItems({QStringLiteral("400%"), QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                      QStringLiteral("75%"), QStringLiteral("50%"), QStringLiteral("Encajar")});
    Cmbpor->setFixedWidth(90);
    Toolbar2->addWidget(Cmbpor);
    Toolbar2->addSeparator();
    BtnPdf = boton(QStyle::SP_FileIcon, QStringLiteral("Exportar a Pdf"),
                   [this] { exporta(QStringLiteral("Documento Pdf (*.pdf)|*.pdf"), QStringLiteral("pdf")); });
    BtnWord = boton(QStyle::SP_FileLinkIcon, QStringLiteral("Exportar a Word"),
                    [this] { exporta(QStringLiteral("Documento Word (*.doc)|*.doc"), QStringLiteral("doc")); });
    BtnExportar = boton(QStyle::SP_DirOpenIcon, QStringLiteral("Exportar"),
                        [this] {
                            exporta(QStringLiteral("Documento Pdf (*.pdf)|*.pdf|Documento Word (*.doc)|*.doc|"
                                                   "Página web (*.html)|*.html"),
                                    QString());
                        });
    Toolbar2->addSeparator();
    BtnSalir = boton(QStyle::SP_DialogCloseButton, QStringLiteral("Salir"), [this] { close(); });
    Toolbar2->addWidget(espacio(4));

    // The preview works on the address of printer_, so page layout changes made there show up at
    // the next updatePreview.
    Crviewer11 = new QPrintPreviewWidget(&printer_, this);
    connect(Crviewer11, &QPrintPreviewWidget::paintRequested, this, &FrmLisCrN::pinta);
    connect(Crviewer11, &QPrintPreviewWidget::previewChanged, this, [this] { actualizaPagina(); });
    // textActivated fires for a choice by the user and not for setCurrentIndex, which is why
    // Imprime calls zoom itself.
    connect(Cmbpor, &QComboBox::textActivated, this, &FrmLisCrN::zoom);
    connect(Txtbus, &QLineEdit::returnPressed, this, &FrmLisCrN::buscar);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(Toolbar2);
    l->addWidget(Crviewer11, 1);
}

// Runs inside the preview's signal, so a report error is turned into a message here instead of
// being thrown through Qt's code.
void FrmLisCrN::pinta(QPrinter *printer)
{
    if (!Crp)
        return;
    try {
        Crp->imprime(printer);
    } catch (const ErrorInforme &e) {
        ComunI::Mensaje(QStringLiteral("Error 0. ") + e.descripcion, ComunI::vbInformation);
    }
}

void FrmLisCrN::Imprime()
{
    try {
        if (Crp) {
            // Paper and orientation must be set before updatePreview, which lays the pages out
            // with whatever printer_ holds at that moment.
            Crp->preparaImpresora(&printer_);
            printer_.setDocName(Crp->titulo());
        }
        // Emits paintRequested, and so runs pinta, before it returns; the page count read next is
        // that of the new report.
        Crviewer11->updatePreview();
        try {
            paginas_ = Crviewer11->pageCount();
        } catch (...) {
        }
        // Index 3 is "100%", so each new report starts at that zoom and on page 1, whatever the
        // last one was left at.
        Cmbpor->setCurrentIndex(3);
        zoom(Cmbpor->currentText());
        muestraPagina(1);
        actualizaPagina();
    } catch (const std::exception &e) {
        ComunI::Mensaje(QStringLiteral("Error 0. ") + QString::fromUtf8(e.what()), ComunI::vbInformation);
    }
}

void FrmLisCrN::Muestra()
{
    QWidget *modal = QApplication::activeModalWidget();
    // On a repeated call the viewer may itself be the active modal window, and it must not become
    // its own owner.
    if (modal == this)
        modal = nullptr;
    const Qt::WindowModality modalidad = modal ? Qt::ApplicationModal : Qt::NonModal;
    // The modality of a window takes effect when it is shown.
    if (isVisible() && (windowModality() != modalidad || (modal && windowHandle()->transientParent() != modal->windowHandle())))
        hide();
    setWindowModality(modalidad);
    // Forces the native window to exist: windowHandle() is null before that and the owner could
    // not be set.
    winId();
    QWindow *duena = modal ? modal->window()->windowHandle() : nullptr;
    if (windowHandle())
        windowHandle()->setTransientParent(duena);
    // A page wider than the window (a landscape listing) opens with the width it needs,
    // as far as the screen allows, its last columns in sight.
    if (!isVisible()) {
        // Points to screen pixels: a landscape A4 sheet is 842 points wide, 842 / 72 * 96 = 1123
        // pixels at 96 dpi and 100%. With the scroll bars and 40 more it exceeds the initial 900,
        // so the window widens; a portrait sheet (595 points, 794 pixels) normally fits.
        const double hoja = printer_.pageLayout().fullRectPoints().width() / 72.0 * logicalDpiX()
                          * Crviewer11->zoomFactor();
        const int ancho = int(std::ceil(hoja)) + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 40;
        if (ancho > width())
            resize(ancho, height());
    }
    Ventanas::DentroDePantalla(this);
    show();
    raise();
    activateWindow();
}

int FrmLisCrN::PaginaActual() const
{
    return Crviewer11->currentPage();
}

void FrmLisCrN::actualizaPagina()
{
    Lblpag->setText(QStringLiteral("Pág: %1 de %2").arg(PaginaActual()).arg(paginas_));
}

// Callers may ask for a page out of range: "previous" on page 1 asks for 0 and stays on 1. With no
// pages only the label is refreshed.
void FrmLisCrN::irA(int pagina)
{
    if (paginas_ > 0) {
        muestraPagina(std::clamp(pagina, 1, paginas_));
    }
    actualizaPagina();
}

void FrmLisCrN::zoom(const QString &texto)
{
    if (texto == QLatin1String("Encajar")) {
        Crviewer11->fitInView();
        return;
    }
    int nivel = 0;
    // "150%" gives 150, and so a factor of 1.5.
    if (texto.contains(QLatin1Char('%')))
        nivel = texto.section(QLatin1Char('%'), 0, 0).trimmed().toInt();
    // Leaves the fitting mode that "Encajar" may have set, in which the widget works out the
    // factor itself.
    Crviewer11->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Crviewer11->setZoomFactor(nivel / 100.0);
}

void FrmLisCrN::imprimir()
{
    if (!Crp || !MICristal::MuestraDialogoImpresion(&printer_, this))
        return;
    try {
        Crp->imprime(&printer_);
    } catch (const ErrorInforme &e) {
        ComunI::Mensaje(e.descripcion, ComunI::vbInformation);
    }
    Crviewer11->updatePreview();
}

void FrmLisCrN::cambiaImpresora()
{
    // Choosing the printer only; the preview follows the new page.
    QPrinter eleccion(QPrinter::HighResolution);
    // The dialog works on a copy that starts with the current printer and page, so cancelling
    // leaves printer_ untouched.
    eleccion.setPrinterName(printer_.printerName());
    eleccion.setPageLayout(printer_.pageLayout());
    if (!MICristal::MuestraDialogoImpresion(&eleccion, this))
        return;
    // The name is taken over for a real printer only; if the dialog chose output to a file, just
    // its page layout is kept.
    if (eleccion.outputFormat() == QPrinter::NativeFormat)
        printer_.setPrinterName(eleccion.printerName());
    printer_.setPageLayout(eleccion.pageLayout());
    Crviewer11->updatePreview();
    // Another paper or orientation can change the number of pages.
    paginas_ = Crviewer11->pageCount();
    actualizaPagina();
}

void FrmLisCrN::buscar()
{
    const QString texto = Txtbus->text();
    if (texto.isEmpty()) {
        ComunI::Mensaje(QStringLiteral("Debe especificar el texto a buscar"), ComunI::vbInformation);
        Txtbus->setFocus();
        return;
    }
    if (!Crp)
        return;
    try {
        // The same text again goes on from the next page, a new text starts on the page in view:
        // the first search on page 3 looks from 3, the second from 4. When nothing is found up to
        // the end, the search below starts over from page 1.
        const int desde = texto == ultimaBusqueda_ ? PaginaActual() + 1 : PaginaActual();
        ultimaBusqueda_ = texto;
        int p = Crp->buscaTexto(&printer_, texto, desde);
        if (p == 0)
            p = Crp->buscaTexto(&printer_, texto, 1);
        if (p > 0)
            irA(p);
    } catch (...) {
    }
}

QString FrmLisCrN::pideArchivo(const QString &filtro)
{
    // "Desc (*.x)|*.x|..." into Qt's form.
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList qt;
    // The parts come in pairs of description and pattern. The pattern is dropped because Qt reads
    // it from the brackets of the description: "Documento Pdf (*.pdf)|*.pdf|Documento Word
    // (*.doc)|*.doc" gives "Documento Pdf (*.pdf);;Documento Word (*.doc)".
    for (int i = 0; i + 1 < partes.size(); i += 2)
        qt << partes.at(i);
    const QString f = qt.join(QStringLiteral(";;"));
    QString carpeta = Rutas::Mapea(QStringLiteral("C:\\QVINTOW"));
    if (!QDir(carpeta).exists())
        carpeta = Rutas::Raiz();
    if (dialogoGuardar())
        return dialogoGuardar()(this, f, carpeta);
    return QFileDialog::getSaveFileName(this, QString(), carpeta, f);
}

void FrmLisCrN::exporta(const QString &filtro, const QString &formato)
{
    if (!Crp)
        return;
    const QString archivo = pideArchivo(filtro);
    if (archivo.isEmpty())
        return;
    QString f = formato;
    // The general export passes no format, so the extension of the chosen name decides: doc, html
    // and htm give HTML content, and anything else, a name without extension included, gives PDF.
    // The Word button also ends in exportaHtml.
    if (f.isEmpty()) {
        const QString ext = archivo.section(QLatin1Char('.'), -1).toLower();
        f = ext == QLatin1String("doc") || ext == QLatin1String("html") || ext == QLatin1String("htm")
                ? QStringLiteral("doc") : QStringLiteral("pdf");
    }
    try {
        if (f == QLatin1String("pdf"))
            Crp->exportaPdf(archivo);
        else
            Crp->exportaHtml(archivo);
    } catch (const ErrorInforme &e) {
        ComunI::Mensaje(e.descripcion, ComunI::vbInformation);
    }
}

// The page from its top when it is taller than the view, from its left edge when wider.
void FrmLisCrN::muestraPagina(int pagina)
{
    // Kept before the early returns below, so that resizeEvent can come back to this page even
    // when the view could not be centred now.
    pagina_ = pagina;
    Crviewer11->setCurrentPage(pagina);
    auto *vista = Crviewer11->findChild<QGraphicsView *>();
    if (!vista || !vista->scene())
        return;
    // The scene returns its items in stacking order; sorted by their top edge, the sheet at index
    // pagina - 1 is the page wanted.
    QList<QGraphicsItem *> hojas = vista->scene()->items();
    std::sort(hojas.begin(), hojas.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    if (pagina < 1 || pagina > hojas.size())
        return;
    const QRectF r = hojas.at(pagina - 1)->sceneBoundingRect();
    const QRectF visto = vista->mapToScene(vista->viewport()->rect()).boundingRect();
    // A page wider than the view shows its left edge, where the listing begins.
    const double margen = 10 / std::max(vista->transform().m11(), 1e-6);   // 10 pixels of the view
    // centerOn takes the centre, so half the visible width is added to the wanted left edge. With
    // 800 units visible and a sheet of 1100 starting at 0, x is 0 - 10 + 400 = 390 and the view
    // begins at -10.
    const double x = r.width() > visto.width() ? r.left() - margen + visto.width() / 2 : r.center().x();
    const double y = r.height() > visto.height() ? r.top() + visto.height() / 2 - 10 : r.center().y();
    vista->centerOn(x, y);
}

void FrmLisCrN::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The viewer keeps showing the page it showed.
    QTimer::singleShot(0, this, [this] {
        if (paginas_ > 0)
            muestraPagina(pagina_);
    });
}

void FrmLisCrN::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
