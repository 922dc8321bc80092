/*
 * Builds the dialog that breaks a total box down into six amounts, and leaves saving, the button's
 * total and the lock state to the model's window. The toolbar and the keyboard both end in graba
 * or reject. The texts are turned into QString while the constructor runs. Nothing here calls Suma
 * when an amount changes, so the model's window has to.
 */
#include "models/comun/win/frm_desglose_casilla.h"

#include "bridge/win/bloquea_modelo.h"
#include "data/interaccion.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

FrmDesgloseCasilla::FrmDesgloseCasilla(const QString &nombre, const Textos &t, QWidget *parent) : QDialog(parent)
{
    const QString casilla = QString::fromLatin1(t.casilla);
    const QString titulo = QStringLiteral("Desglose cálculo de la casilla ") + casilla;
    setObjectName(nombre);
    setWindowTitle(titulo);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setSoloGrabarYCerrar();
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            graba();
        else if (ev == Qvtool::EvCerrar)
            reject();
    });
    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(QStringLiteral("Bloquear modelo"), this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    // QLabel has no click signal, so the clicks are caught in eventFilter.
    for (QLabel *l : {ImgBloqueo, LblBloqueo})
        l->installEventFilter(this);
    auto *cabe = new QLabel(titulo, this);
    cabe->setObjectName(QStringLiteral("LblCabe"));
    QFont b = cabe->font();
    b.setBold(true);
    b.setPointSize(b.pointSize() + 2);
    cabe->setFont(b);

    auto *marco = new QGroupBox(QStringLiteral("Cálculo de la casilla ") + casilla, this);
    auto *g = new QGridLayout(marco);
    for (int i = 1; i <= 6; ++i) {
        auto *n = new txtNum(marco);
        n->setObjectName(QStringLiteral("Txtclave(%1)").arg(i));
        n->setIndex(i);
        n->setEnteros(13);
        n->setDecimales(2);
        n->setNegativos(true);
        n->setFixedWidth(130);
        n->setAlignment(Qt::AlignRight);
        n->installEventFilter(this);
        Txtclave[i] = n;
        g->addWidget(new QLabel(QString::fromUtf8(t.lineas[i - 1]), marco), i * 2, 0);
        g->addWidget(n, i * 2, 1);
    }
    g->addWidget(new QLabel(QString::fromUtf8(t.nota), marco), 9, 0);
    CmdTotal = new QvBoton(QString::fromUtf8(t.boton), marco);
    CmdTotal->setObjectName(QStringLiteral("CmdTotal"));
    CmdTotal->setToolTip(QString::fromUtf8(t.ayudaBoton));
    CmdTotal->setFocusPolicy(Qt::NoFocus);
    // Otherwise Enter in an amount box could press this button, as QDialog does with its
    // auto-default buttons.
    CmdTotal->setAutoDefault(false);
    connect(CmdTotal, &QPushButton::clicked, this, [this] { total(); });
    g->addWidget(CmdTotal, 8, 2);
    // The total is filled by Suma, so neither Tab nor a click takes the focus to it.
    Txtclave[6]->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Txtclave[4], Txtclave[5]);

    Arriba = new QHBoxLayout;
    Arriba->addWidget(cabe, 1);
    Arriba->addWidget(ImgBloqueo);
    Arriba->addWidget(LblBloqueo);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(Arriba);
    v->addWidget(marco);
}

void FrmDesgloseCasilla::Suma()
{
    double s = 0;
    for (int i = 1; i <= 5; ++i)
        s += Txtclave[i]->Valor();
    Txtclave[6]->setValor(s);
}

bool FrmDesgloseCasilla::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == ImgBloqueo || o == LblBloqueo)) {
        ComunI::Mensaje(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo."),
                        ComunI::vbInformation);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmDesgloseCasilla::keyReleaseEvent(QKeyEvent *e)
{
    // On a locked return Page Down fails this test and goes on to QDialog like other keys.
    if (e->key() == Qt::Key_PageDown && !bloqueado())
        graba();
    else if (e->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}
