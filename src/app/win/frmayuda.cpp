#include "app/win/frmayuda.h"
#include "app/mmain.h"
#include "data/interaccion.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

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
    l->addWidget(WebBrowser1, 1);
    auto *b = new QHBoxLayout;
    Cmdant = new QPushButton(QStringLiteral("&Documento Anterior"), this);
    CmdSal = new QPushButton(QStringLiteral("&Salir"), this);
    b->addStretch();
    b->addWidget(Cmdant);
    b->addWidget(CmdSal);
    l->addLayout(b);
    connect(Cmdant, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
    connect(CmdSal, &QPushButton::clicked, this, &QWidget::close);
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
    const QString ruta = NomPdf.section(QLatin1Char('#'), 0, 0);
    const QString ancla = NomPdf.section(QLatin1Char('#'), 1);
    if (ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty()) {
            ComunI::Mensaje(QStringLiteral("Instale Adobe Reader para poder visualizar el documento."), 0);
            return;
        }
        static QTemporaryDir dir;
        const QString base = QDir(dir.path()).filePath(QStringLiteral("ayuda%1").arg(quintptr(this)));
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), ruta, base});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ComunI::Mensaje(QStringLiteral("Error: %1. %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed()), 0);
            return;
        }
        QString html;
        const QStringList paginas = QDir(dir.path()).entryList({QFileInfo(base).fileName() + QStringLiteral("*.png")},
                                                               QDir::Files, QDir::Name);
        for (const QString &pg : paginas)
            html += QStringLiteral("<p align=center><img src=\"%1\"></p>")
                        .arg(QUrl::fromLocalFile(QDir(dir.path()).filePath(pg)).toString());
        WebBrowser1->setHtml(html);
        return;
    }
    WebBrowser1->setSource(QUrl::fromLocalFile(ruta));
    if (!ancla.isEmpty())
        WebBrowser1->scrollToAnchor(ancla);
}

void FrmAyuda::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) { close(); return; }
    QWidget::keyPressEvent(e);
}
