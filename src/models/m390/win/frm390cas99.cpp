#include "models/m390/win/frm390cas99.h"

#include "bridge/win/bloquea_modelo.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "models/m390/cls390.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char *const kEtiquetas[] = {
    "",
    "(+) Importe de casilla 01 (Página 2) .......",
    "(+) Importe de casilla 03 (Página 2) .......",
    "(+) Importe de casilla 05 (Página 2) .......",
    "(+) Modificaciones de bases aplicables ...",
    "(+) Otras modificaciones ......................",
    "(=) Casilla 99 .......................................",
};

}

Frm390Cas99::Frm390Cas99(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm390Cas99"));
    setWindowTitle(QStringLiteral("Desglose cálculo de la casilla 99"));
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                            Qvtool::Anterior, Qvtool::Siguiente})
        Qvtool1->setBotonVisible(b, false);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            Graba();
        else if (ev == Qvtool::EvCerrar)
            reject();
    });
    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(QStringLiteral("Bloquear modelo"), this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    for (QLabel *l : {ImgBloqueo, LblBloqueo})
        l->installEventFilter(this);
    auto *cabe = new QLabel(QStringLiteral("Desglose cálculo de la casilla 99"), this);
    cabe->setObjectName(QStringLiteral("LblCabe"));
    QFont b = cabe->font();
    b.setBold(true);
    b.setPointSize(b.pointSize() + 2);
    cabe->setFont(b);

    auto *marco = new QGroupBox(QStringLiteral("Cálculo de la casilla 99"), this);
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
        if (i < 6)
            connect(n, &CajaFamilia::Change, this, [this](int) { Suma(); });   // the total follows every line
        g->addWidget(new QLabel(QString::fromUtf8(kEtiquetas[i]), marco), i * 2, 0);
        g->addWidget(n, i * 2, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("(Sumatorio total o parcial de las casillas 29 + 31)"), marco), 9, 0);
    CmdTotal = new QvBoton(QStringLiteral("&Total casillas 29 + 31"), marco);
    CmdTotal->setObjectName(QStringLiteral("CmdTotal"));
    CmdTotal->setToolTip(QStringLiteral("Sumatorio del importe de las casillas 29 y 31"));
    CmdTotal->setFocusPolicy(Qt::NoFocus);
    CmdTotal->setAutoDefault(false);
    connect(CmdTotal, &QPushButton::clicked, this, &Frm390Cas99::Total);
    g->addWidget(CmdTotal, 8, 2);
    Txtclave[6]->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Txtclave[4], Txtclave[5]);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(cabe, 1);
    arriba->addWidget(ImgBloqueo);
    arriba->addWidget(LblBloqueo);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(arriba);
    v->addWidget(marco);
}

bool Frm390Cas99::bloqueado() const
{
    return CL390 && CL390->Bloqueado;
}

void Frm390Cas99::showEvent(QShowEvent *e)
{
    if (!cargada_ && CL390) {
        cargada_ = true;
        Txtclave[1]->setValor(CL390->C01);
        Txtclave[2]->setValor(CL390->b390_rob10);
        Txtclave[3]->setValor(CL390->b390_rob21);
        Txtclave[4]->setValor(CL390->C99Desglose);
        Txtclave[5]->setValor(CL390->C99DesMod);
        Suma();
        ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
        for (int i : {1, 2, 3, 6})
            Txtclave[i]->setLocked(true);
        if (bloqueado())
            for (int i : {4, 5})
                Txtclave[i]->setLocked(true);
        CmdTotal->setEnabled(!bloqueado());
        Qvtool1->setBotonVisible(Qvtool::Grabar, true);
        Qvtool1->HabiBoton(10, !bloqueado());
        adjustSize();
    }
    QDialog::showEvent(e);
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm390Cas99::Suma()
{
    double s = 0;
    for (int i = 1; i <= 5; ++i)
        s += Txtclave[i]->Valor();
    Txtclave[6]->setValor(s);
}

void Frm390Cas99::Total()
{
    if (!CL390 || bloqueado())
        return;
    Txtclave[4]->setValor(CL390->C31 + CL390->C29);
    Suma();
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm390Cas99::Graba()
{
    if (!CL390 || bloqueado())
        return;
    Suma();
    CL390->Cas99Manual = QStringLiteral("S");
    CL390->C99Desglose = Txtclave[4]->Valor();
    CL390->C99DesMod = Txtclave[5]->Valor();
    CL390->C99 = Txtclave[6]->Valor();
    if (Editor)
        Editor->ponNumero(QStringLiteral("txtCla(99)"), CL390->C99);
    try {
        if (!CL390->GrabarMod(false))
            return;
    } catch (const ErrorSql &) {
        return;   // the error was shown; the window stays open
    }
    ComunI::Mensaje(QStringLiteral("Datos guardados"), ComunI::vbInformation);
    accept();
}

bool Frm390Cas99::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == ImgBloqueo || o == LblBloqueo)) {
        ComunI::Mensaje(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo."),
                        ComunI::vbInformation);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Frm390Cas99::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown && !bloqueado())
        Graba();
    else if (e->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}
