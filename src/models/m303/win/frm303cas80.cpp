#include "models/m303/win/frm303cas80.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m303/cls303.h"
#include "ui/controls/imagenes.h"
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
    "(+) Sumatorio de casillas 01 .................",
    "(+) Sumatorio de casillas 04 .................",
    "(+) Sumatorio de casillas 07 .................",
    "(+) Modificaciones de bases aplicables ...",
    "(+) Otras modificaciones ......................",
    "(=) Casilla 80 .......................................",
};

double suma(const QString &sql, const QString &campo, const Cls303 &r)
{
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    ModSQL::AbreRs(rs, sql, {r.Emp, v.Apli, Edition::actual().ano()}, v.ConnModelos);
    const double s = rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(campo)).aNumero();
    ModSQL::CierraRs(rs);
    return s;
}

}

Frm303Cas80::Frm303Cas80(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm303Cas80"));
    setWindowTitle(QStringLiteral("Desglose cálculo de la casilla 80"));
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                            Qvtool::Anterior, Qvtool::Siguiente})
        Qvtool1->setBotonVisible(b, false);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            GrabaCasilla80();
        else if (ev == Qvtool::EvCerrar)
            reject();
    });
    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(QStringLiteral("Bloquear modelo"), this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    ImgAyu = new QLabel(this);
    ImgAyu->setObjectName(QStringLiteral("ImgAyu"));
    ImgAyu->setPixmap(Imagenes::IconoMensaje(3, 20));
    ImgAyu->setCursor(Qt::PointingHandCursor);
    for (QLabel *l : {ImgBloqueo, LblBloqueo, ImgAyu})
        l->installEventFilter(this);
    auto *cabe = new QLabel(QStringLiteral("Desglose cálculo de la casilla 80"), this);
    cabe->setObjectName(QStringLiteral("LblCabe"));
    QFont b = cabe->font();
    b.setBold(true);
    b.setPointSize(b.pointSize() + 2);
    cabe->setFont(b);

    auto *marco = new QGroupBox(QStringLiteral("Cálculo de la casilla 80"), this);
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
        g->addWidget(new QLabel(QString::fromUtf8(kEtiquetas[i]), marco), i * 2, 0);
        g->addWidget(n, i * 2, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("(Sumatorio total o parcial de las casillas 14)"), marco), 9, 0);
    CmdTotal = new QvBoton(QStringLiteral("&Total casillas 14"), marco);
    CmdTotal->setObjectName(QStringLiteral("CmdTotal"));
    CmdTotal->setToolTip(QStringLiteral("Sumatorio del importe de las casillas 14"));
    CmdTotal->setFocusPolicy(Qt::NoFocus);
    CmdTotal->setAutoDefault(false);
    connect(CmdTotal, &QPushButton::clicked, this, &Frm303Cas80::TotalCasillas14);
    g->addWidget(CmdTotal, 8, 2);
    Txtclave[6]->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Txtclave[4], Txtclave[5]);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(cabe, 1);
    arriba->addWidget(ImgBloqueo);
    arriba->addWidget(LblBloqueo);
    arriba->addWidget(ImgAyu);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(arriba);
    v->addWidget(marco);
}

bool Frm303Cas80::bloqueado() const
{
    return SoloLectura || (CL303 && CL303->Bloqueado);
}

void Frm303Cas80::showEvent(QShowEvent *e)
{
    if (!cargada_) {
        cargada_ = true;
        try {
            CargaCasilla80();
        } catch (const ErrorSql &) {
        }
        SumaCasilla80();
        ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
        for (int i : {1, 2, 3, 6})
            Txtclave[i]->setLocked(true);
        Txtclave[6]->setEnabled(false);
        adjustSize();
    }
    QDialog::showEvent(e);
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm303Cas80::CargaCasilla80()
{
    if (!CL303)
        return;
    const QString sql = QStringLiteral("SELECT SUM(c01) AS c01, SUM(CBIva10) AS CBIva10, SUM(CBIva21) AS CBIva21 FROM mod303 "
                                       "WHERE emp = ? AND apli = ? AND ano = ? "
                                       "AND NOT ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))");
    Txtclave[1]->setValor(suma(sql, QStringLiteral("c01"), *CL303) + CL303->C01);
    Txtclave[2]->setValor(suma(sql, QStringLiteral("CBIva10"), *CL303) + CL303->CBIva10);
    Txtclave[3]->setValor(suma(sql, QStringLiteral("CBIva21"), *CL303) + CL303->CBIva21);
    Txtclave[4]->setValor(CL303->C80Desglose);
    Txtclave[5]->setValor(CL303->C80DesMod);
}

void Frm303Cas80::SumaCasilla80()
{
    double s = 0;
    for (int i = 1; i <= 5; ++i)
        s += Txtclave[i]->Valor();
    Txtclave[6]->setValor(s);
}

void Frm303Cas80::TotalCasillas14()
{
    if (!CL303 || bloqueado())
        return;
    try {
        Txtclave[4]->setValor(suma(QStringLiteral("SELECT SUM(C14Sum) AS C14Sum FROM mod303 WHERE emp = ? AND apli = ? "
                                                  "AND ano = ?"),
                                   QStringLiteral("C14Sum"), *CL303));
    } catch (const ErrorSql &) {
        return;
    }
    SumaCasilla80();
    if (Txtclave[4]->isEnabled())
        Txtclave[4]->setFocus();
}

void Frm303Cas80::GrabaCasilla80()
{
    if (!CL303 || bloqueado())
        return;
    SumaCasilla80();
    CL303->Cas80Manual = QStringLiteral("S");
    CL303->C80Desglose = Txtclave[4]->Valor();
    CL303->C80DesMod = Txtclave[5]->Valor();
    CL303->C80 = Txtclave[6]->Valor();
    grabada_ = true;
    accept();
}

bool Frm303Cas80::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImgBloqueo || o == LblBloqueo) {
            ComunI::Mensaje(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo."),
                            ComunI::vbInformation);
            return true;
        }
        if (o == ImgAyu) {
            Mutilidades::AbreDocumento(QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebSoporte"),
                                                                                     QStringLiteral("www.kardo.es"))
                                           + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2()
                                           + QStringLiteral(".pdf"),
                                       1);
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut)
        for (int i = 1; i <= 6; ++i)
            if (o == Txtclave[i])
                SumaCasilla80();
    return QDialog::eventFilter(o, e);
}

void Frm303Cas80::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown && !bloqueado())
        GrabaCasilla80();
    else if (e->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(e);
}
