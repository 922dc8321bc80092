/*
 * Shows one help document at a time in a text browser and keeps the trail of places visited. Carga
 * cuts the path at "#", muestra loads the document unless it is the one on screen, and vaAlAncla
 * scrolls to the place. mostrado_ is the path loaded in the browser, while the last entry of
 * historia_ is the place shown; an entry goes in only after muestra returns true. NomPdf has to be
 * set before the window is first shown, because showEvent loads it then, once.
 */
#include "app/win/frmayuda.h"
#include "app/mmain.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

namespace {

bool esPdf(const QString &ruta) { return ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

}

FrmAyuda::FrmAyuda(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Nómina"));
    auto *l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Ayuda de Contabilidad e Impuesto de Sociedades"), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    l->addWidget(Label1);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Links are followed here, so that each document shown can be gone back to.
    WebBrowser1->setOpenLinks(false);
    l->addWidget(WebBrowser1, 1);
    auto *b = new QHBoxLayout;
    Cmdant = new QPushButton(QStringLiteral("&Documento Anterior"), this);
    CmdSal = new QPushButton(QStringLiteral("&Salir"), this);
    Cmdant->setObjectName(QStringLiteral("Cmdant"));
    CmdSal->setObjectName(QStringLiteral("CmdSal"));
    b->addStretch();
    b->addWidget(Cmdant);
    b->addWidget(CmdSal);
    l->addLayout(b);
    connect(Cmdant, &QPushButton::clicked, this, &FrmAyuda::DocumentoAnterior);
    connect(CmdSal, &QPushButton::clicked, this, &QWidget::close);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &FrmAyuda::enlace);
    if (Mmain::Valores().Apli == QLatin1String("O"))
        Label1->setText(QStringLiteral("Ayuda de Módulos y estimación directa (QvKex)"));
    resize(900, 640);
}

void FrmAyuda::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!cargado_) {
        cargado_ = true;
        Carga();
    }
}

void FrmAyuda::Carga()
{
    // The program's own help page is this program's, whatever the application.
    if (QFileInfo(NomPdf.section(QLatin1Char('#'), 0, 0)).fileName().compare(QLatin1String("ayuda.html"), Qt::CaseInsensitive) == 0) {
        setWindowTitle(QStringLiteral("Ayuda de Vazorare"));
        Label1->setText(QStringLiteral("Ayuda de Vazorare"));
    }
    // "guia.pdf#page=3" gives the path "guia.pdf" and the anchor "page=3"; with no "#" the whole
    // text is the path and the anchor is empty.
    const int almohadilla = NomPdf.indexOf(QLatin1Char('#'));
    const Lugar l{almohadilla < 0 ? NomPdf : NomPdf.left(almohadilla),
                  almohadilla < 0 ? QString() : NomPdf.mid(almohadilla + 1)};
    historia_.clear();
    // With mostrado_ empty, muestra loads the document again even when the path is the same as
    // before.
    mostrado_.clear();
    if (muestra(l))
        historia_ << l;
}

bool FrmAyuda::muestra(const Lugar &l)
{
    // A link inside the document on screen skips the loading and only scrolls. On a failure the
    // method returns before touching the browser or mostrado_, so the earlier document stays.
    if (l.ruta != mostrado_) {
        if (esPdf(l.ruta)) {
            const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
            if (pdftoppm.isEmpty()) {
                ComunI::Mensaje(QStringLiteral("Instale Adobe Reader para poder visualizar el documento."), 0);
                return false;
            }
            // The pages are read from this folder by file address, so it has to outlive the call.
            // It is shared by the help windows, and the counter gives each conversion its own
            // prefix: ayuda1, ayuda2.
            static QTemporaryDir dir;
            static int n = 0;
            const QString base = QDir(dir.path()).filePath(QStringLiteral("ayuda%1").arg(++n));
            QProcess p;
            p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), l.ruta, base});
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                ComunI::Mensaje(QStringLiteral("Error: %1. %2")
                                    .arg(p.exitCode())
                                    .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed()),
                                0);
                return false;
            }
            QString html;
            // pdftoppm pads page numbers with zeros to one width, so the order by name is the page
            // order. vaAlAncla counts on one paragraph for each page.
            const QStringList paginas = QDir(dir.path()).entryList({QFileInfo(base).fileName() + QStringLiteral("-*.png")},
                                                                   QDir::Files, QDir::Name);
            for (const QString &pg : paginas)
                html += QStringLiteral("<p align=center><img src=\"%1\"></p>")
                            .arg(QUrl::fromLocalFile(QDir(dir.path()).filePath(pg)).toString());
            WebBrowser1->setHtml(html);
        } else {
            if (!QFileInfo(l.ruta).isFile()) {
                ComunI::Mensaje(QStringLiteral("No existe el documento de ayuda ") + l.ruta, 0);
                return false;
            }
            WebBrowser1->setSource(QUrl::fromLocalFile(l.ruta));
        }
        // Set before vaAlAncla, which reads it to know whether "page=N" means a PDF page.
        mostrado_ = l.ruta;
    }
    vaAlAncla(l.ancla);
    return true;
}

void FrmAyuda::vaAlAncla(const QString &ancla)
{
    // "#page=N" of a PDF: its N-th page picture, one paragraph each.
    static const QRegularExpression pagina(QStringLiteral("^page=(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = pagina.match(ancla);
    const int n = m.hasMatch() && esPdf(mostrado_) ? m.captured(1).toInt() : 0;
    // Once the page is laid out in the window too, as it may not be yet.
    auto ve = [this, ancla, n] {
        QScrollBar *barra = WebBrowser1->verticalScrollBar();
        if (n > 0) {
            // Blocks count from 0, so "page=3" is block 2. A page past the end gives an invalid
            // block and the view stays where it is.
            const QTextBlock b = WebBrowser1->document()->findBlockByNumber(n - 1);
            if (b.isValid())
                barra->setValue(int(WebBrowser1->document()->documentLayout()->blockBoundingRect(b).top()));
        } else if (ancla.isEmpty()) {
            barra->setValue(0);
        } else {
            WebBrowser1->scrollToAnchor(ancla);
        }
    };
    // Scrolls at once and again when the event loop next runs. The lambda holds copies of the
    // anchor and page because it outlives this call.
    ve();
    QTimer::singleShot(0, this, ve);
}

void FrmAyuda::enlace(const QUrl &url)
{
    // Web pages and mail open outside; nothing downloaded is run.
    if (!url.scheme().isEmpty() && !url.isLocalFile() && url.scheme().size() > 1) {
        Mutilidades::AbreDocumento(url.toString());
        return;
    }
    // A bare "#x" keeps the current document. From "/h/a.html", "sub/../b.html#x" gives
    // "/h/b.html" and the anchor "x"; the path is cleaned because muestra compares paths as text.
    Lugar l{mostrado_, url.fragment()};
    const QString ruta = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (!ruta.isEmpty())
        l.ruta = QFileInfo(ruta).isAbsolute() ? ruta : QFileInfo(mostrado_).dir().filePath(ruta);
    l.ruta = QDir::cleanPath(l.ruta);
    if (muestra(l))
        historia_ << l;
}

void FrmAyuda::DocumentoAnterior()
{
    // The last entry is the place on screen, so going back needs two. Returning to a different PDF
    // converts it again.
    if (historia_.size() < 2)
        return;
    historia_.removeLast();
    muestra(historia_.last());
}

void FrmAyuda::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) { close(); return; }
    QWidget::keyPressEvent(e);
}
