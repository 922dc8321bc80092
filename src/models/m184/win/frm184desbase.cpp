/*
 * Supplies the frame that breakdown dialogs share and gathers the ways of leaving them into one
 * call, the derived class's Salir. A derived constructor lays out its body between creaTitulo and
 * creaPie. The first showEvent then hooks the children, applies the lock and calls carga, so the
 * record and its flags have to be set before the window is shown. Buttons, cross and keys only
 * choose the argument: true cancels, false accepts.
 */
#include "models/m184/win/frm184desbase.h"

#include "bridge/win/bloquea_modelo.h"
#include "data/interaccion.h"
#include "ui/controls/qvboton.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frm184DesBase::frm184DesBase(QWidget *parent) : QDialog(parent) {}

frm184DesBase::~frm184DesBase() = default;

void frm184DesBase::creaTitulo(QVBoxLayout *v, const QString &texto)
{
    Label3 = new QLabel(texto, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont negrita = Label3->font();
    negrita.setBold(true);
    Label3->setFont(negrita);
    v->addWidget(Label3);
}

void frm184DesBase::creaPie(QVBoxLayout *v)
{
    auto *pie = new QHBoxLayout;
    ImgsBloqueo = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    LblBloqueo->setCursor(Qt::PointingHandCursor);
    LblBloqueo->installEventFilter(this);
    pie->addWidget(ImgBloqueo);
    pie->addWidget(LblBloqueo);
    pie->addStretch();
    CmdGra = new QvBoton(QStringLiteral("Aceptar"), this);
    CmdGra->setObjectName(QStringLiteral("CmdGra"));
    CmdSal = new QvBoton(QStringLiteral("Cancelar"), this);
    CmdSal->setObjectName(QStringLiteral("CmdSal"));
    CmdSal->setTag(QStringLiteral("NO"));
    for (QvBoton *b : {CmdGra, CmdSal}) {
        // Push buttons inside a QDialog are autoDefault from the start, and Enter would press one
        // of them; both flags are cleared to prevent it.
        b->setAutoDefault(false);
        b->setDefault(false);
        pie->addWidget(b);
    }
    ImgSal = new QLabel(QStringLiteral("✕"), this);
    ImgSal->setObjectName(QStringLiteral("ImgSal"));
    ImgSal->setToolTip(QStringLiteral("Salir"));
    ImgSal->setCursor(Qt::PointingHandCursor);
    ImgSal->installEventFilter(this);
    pie->addWidget(ImgSal);
    v->addLayout(pie);

    connect(CmdGra, &QPushButton::clicked, this, [this] { Salir(false); });
    connect(CmdSal, &QPushButton::clicked, this, [this] { Salir(true); });
}

void frm184DesBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (cargada_)
        return;
    // Set before the work below so that later shows skip it: a window hidden and shown again keeps
    // its contents. The child search finds only widgets that exist by now; one added later would
    // get no filter.
    cargada_ = true;
    // Esc and Page Down are the window's keys from whichever box has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ModComImpConKex::BloqueaModelo(this, Bloqueado, Activar);
    carga();
}

// QDialog calls this itself when the window frame is closed; going through Salir keeps that path
// from bypassing the derived class.
void frm184DesBase::reject() { Salir(true); }

void frm184DesBase::keyPressEvent(QKeyEvent *e)
{
    // Esc and Page Down act on release; Enter never presses a button by itself.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Swallowed because QDialog would otherwise close on the Esc press, before the release
        // that is meant to act.
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void frm184DesBase::keyReleaseEvent(QKeyEvent *e)
{
    if (!e->isAutoRepeat() && e->key() == Qt::Key_Escape) {
        Salir(true);
        return;
    }
    if (!e->isAutoRepeat() && e->key() == Qt::Key_PageDown) {
        Salir(false);
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool frm184DesBase::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Repeats from a key held down are ignored. Returning true keeps the release from also
        // climbing to the dialog, where Salir would run a second time.
        if (!k->isAutoRepeat() && (k->key() == Qt::Key_Escape || k->key() == Qt::Key_PageDown)) {
            keyReleaseEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImgSal) {
            Salir(true);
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
