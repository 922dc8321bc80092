/*
 * Edits two amounts that live in the editor window, keeping no copy beyond the text in its two
 * boxes. Showing the dialog fills the boxes from the editor, and accepting copies them back before
 * the dialog closes. Every other way out goes through reject and leaves the editor's values as
 * they were.
 */
#include "models/m190/win/frm190aux.h"

#include "models/m190/win/frm190.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

Frm190Aux::Frm190Aux(Frm190 *editor, QWidget *parent) : QDialog(parent), editor_(editor)
{
    setObjectName(QStringLiteral("Frm190Aux"));
    const QString titulo = QStringLiteral("190 - Datos auxiliares a efectos de su inclusión en el certificado de retenciones");
    setWindowTitle(titulo);
    lblTit = new QLabel(titulo, this);
    lblTit->setObjectName(QStringLiteral("lblTit"));
    QFont f = lblTit->font();
    f.setBold(true);
    lblTit->setFont(f);

    auto *g = new QGridLayout;
    // Builds one labelled amount box in the given grid row. Negative amounts are turned off, and
    // the event filter lets the dialog see Escape while the box has the focus.
    const auto caja = [this, g](const char *nombre, const QString &rotulo, int fila) {
        auto *n = new txtNum(this);
        n->setObjectName(QString::fromLatin1(nombre));
        n->setEnteros(10);
        n->setDecimales(2);
        n->setNegativos(false);
        n->setValor(0);
        n->setAlignment(Qt::AlignRight);
        n->setFixedWidth(1800 / Familia::kTwips);
        n->installEventFilter(this);
        g->addWidget(new QLabel(rotulo, this), fila, 0);
        g->addWidget(n, fila, 1);
        return n;
    };
    TEmpPen = caja("TEmpPen", QStringLiteral("Contribuciones empresariales a planes de pensiones...."), 0);
    TEmpSeg = caja("TEmpSeg", QStringLiteral("Contribuciones empresariales a seguros colectivos de dependencia"), 1);

    Cmdaceptar = new QvBoton(QStringLiteral("&Aceptar"), this);
    Cmdaceptar->setObjectName(QStringLiteral("Cmdaceptar"));
    CmdSalir = new QvBoton(QStringLiteral("&Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a box could click one
    // of them.
    for (QvBoton *b : {Cmdaceptar, CmdSalir})
        b->setAutoDefault(false);
    connect(Cmdaceptar, &QPushButton::clicked, this, &Frm190Aux::Acepta);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Cmdaceptar);
    botones->addWidget(CmdSalir);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblTit);
    v->addSpacing(6);
    v->addLayout(g);
    v->addSpacing(6);
    v->addLayout(botones);
}

// Loading here rather than in the constructor means a reused dialog drops amounts typed and then
// cancelled. Without an editor the boxes keep their contents.
void Frm190Aux::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (editor_) {
        TEmpPen->setValor(editor_->PPensio);
        TEmpSeg->setValor(editor_->SegDep);
    }
    TEmpPen->setFocus();
}

void Frm190Aux::Acepta()
{
    // The amounts are stored before accept() so that a caller resuming from exec() already finds
    // them in the editor.
    if (editor_) {
        editor_->PPensio = TEmpPen->Valor();
        editor_->SegDep = TEmpSeg->Valor();
    }
    accept();
}

bool Frm190Aux::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        reject();
        // Returning true consumes the release, so the box never handles it.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Handles Escape when the focus is on a button, since only the two boxes carry the event filter.
void Frm190Aux::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}
