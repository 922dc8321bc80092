/*
 * Builds a warning dialog in code: an icon beside four texts, and a button that accepts it. The
 * third text works as a link: the dialog filters its events, eventFilter turns a left-button
 * release into AbreDecreto, and that opens the address DireccionDecreto puts together.
 */
#include "edition2020/win/frmaviso.h"

#include "common/consulta_web.h"
#include "data/ejecucion.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

FrmAviso::FrmAviso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAviso"));
    setWindowTitle(QStringLiteral("Aviso"));
    // Each label is a child of the dialog, which deletes it; word wrap lets the long texts follow
    // the window's width.
    const auto etiqueta = [this](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setWordWrap(true);
        return l;
    };
    Image1 = etiqueta("Image1", QString());
    Image1->setPixmap(Imagenes::IconoMensaje(2, 48));
    Label1 = etiqueta("Label1", QStringLiteral("ADVERTENCIA:"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label1->setFont(f);
    Label2 = etiqueta("Label2", QStringLiteral("Los modelos 131 y 303 del régimen simplificado del 4º T están pendientes de "
                                               "adaptación a la Orden:  "));
    Label3 = etiqueta("Label3", QStringLiteral("Real Decreto-ley 35/2020, de 22 de diciembre, de medidas urgentes de apoyo "
                                               "al sector turístico, la hostelería y el comercio y en materia tributaria."));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->setStyleSheet(QStringLiteral("QLabel { color: #0000c0; text-decoration: underline; }"));
    // QLabel has no clicked signal, so the click is caught by this filter; the cursor and the
    // style above only give the look of a link.
    Label3->installEventFilter(this);
    Label4 = etiqueta("Label4", QStringLiteral("NO SON VÁLIDOS PARA SU PRESENTACIÓN (Están calculados sin las reducciones "
                                               "aprobadas en la Orden anterior)."));
    QFont n = Label4->font();
    n.setBold(true);
    Label4->setFont(n);
    cmdAceptar = new QvBoton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto *textos = new QVBoxLayout;
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        textos->addWidget(l);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Image1, 0, Qt::AlignTop);
    // The stretch of 1 gives spare width to the texts, while the icon keeps its own. addLayout
    // also hands textos over to arriba, so it needs no parent of its own.
    arriba->addLayout(textos, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(arriba);
    v->addWidget(cmdAceptar, 0, Qt::AlignRight);
    resize(520, 240);
}

QString FrmAviso::DireccionDecreto()
{
    // Only the host can vary; the path is fixed, so a host set in its place must serve the
    // document under the same path.
    return QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebBoe"), QStringLiteral("www.boe.es"))
         + QStringLiteral("/boe/dias/2020/12/23/pdfs/BOE-A-2020-16823.pdf");
}

void FrmAviso::AbreDecreto()
{
    Mutilidades::AbreDocumento(DireccionDecreto(), 1);
}

bool FrmAviso::eventFilter(QObject *o, QEvent *e)
{
    // The type is tested before the cast, which is valid only for a mouse event. Returning true
    // keeps the release from the label; everything else goes on to the base class.
    if (o == Label3 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        AbreDecreto();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmAviso::keyReleaseEvent(QKeyEvent *e)
{
    // QDialog itself acts on the press of Escape; this handles a release that reaches the window.
    // close ends a visible dialog as rejected, unlike the button.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyReleaseEvent(e);
}
