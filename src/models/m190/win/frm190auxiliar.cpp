/*
 * Keeps the record pointer and the closing logic for dialogs that supply their own boxes. Buttons
 * and keys end in the same two places, the subclass's Acepta or reject. A subclass uses cabecera
 * and botones for its layout and installs the dialog as event filter on its boxes.
 */
#include "models/m190/win/frm190auxiliar.h"

#include "models/m190/cls190.h"
#include "ui/controls/qvboton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

Frm190Auxiliar::Frm190Auxiliar(const QString &nombre, const QString &titulo, QWidget *parent) : QDialog(parent), titulo_(titulo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    CmdAceptar = new QvBoton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdSalir = new QvBoton(QStringLiteral("Cancelar"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    // QDialog clicks an auto-default button on Enter, which would close the dialog from inside a
    // box.
    for (QvBoton *b : {CmdAceptar, CmdSalir})
        b->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

Frm190Auxiliar::~Frm190Auxiliar() = default;

QLabel *Frm190Auxiliar::cabecera(int mas)
{
    auto *cabe = new QLabel(titulo_, this);
    cabe->setObjectName(QStringLiteral("lblTit"));
    QFont f = cabe->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + mas);
    cabe->setFont(f);
    return cabe;
}

QHBoxLayout *Frm190Auxiliar::botones()
{
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(CmdAceptar);
    h->addWidget(CmdSalir);
    return h;
}

// Once the own record is made, r_ points at it and later calls return the same object.
Cls190 &Frm190Auxiliar::Cl190Aux()
{
    if (!r_) {
        propio_ = std::make_unique<Cls190>();
        r_ = propio_.get();
    }
    return *r_;
}

// The pointer is borrowed: the record must outlive its use here. Null leaves the boxes as they
// are.
void Frm190Auxiliar::setCl190Aux(Cls190 *r)
{
    r_ = r;
    if (r_)
        carga();
}

void Frm190Auxiliar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!r_)
        carga();
    primera()->setFocus();
}

bool Frm190Auxiliar::tecla(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown) {
        Acepta();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return false;
}

bool Frm190Auxiliar::eventFilter(QObject *o, QEvent *e)
{
    // Returning true keeps the release from the box, so the key acts once.
    if (e->type() == QEvent::KeyRelease && tecla(static_cast<QKeyEvent *>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

void Frm190Auxiliar::keyReleaseEvent(QKeyEvent *e)
{
    if (!tecla(e))
        QDialog::keyReleaseEvent(e);
}
