#include "models/comun/win/cabecera_periodo.h"

#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"

#include <QFrame>
#include <QLabel>

namespace CabeceraPeriodo {

void Construye(QWidget *ventana, const Cajas &c, const std::function<void(bool siguiente)> &periodo)
{
    c.Txtemp = new txtLetras(ventana);
    c.Txtemp->setObjectName(QStringLiteral("Txtemp"));
    c.Txtper = new txtLetras(ventana);
    c.Txtper->setObjectName(QStringLiteral("Txtper"));
    for (txtLetras *t : {c.Txtemp, c.Txtper}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    c.Txtemp->setFixedWidth(60);
    c.Txtper->setFixedWidth(30);
    c.Lblnemp = new QLabel(ventana);
    c.Lblnemp->setObjectName(QStringLiteral("Lblnemp"));
    c.Lblnemp->setMinimumWidth(280);
    c.Lblnemp->setFrameShape(QFrame::StyledPanel);
    c.Lblestado = new QLabel(ventana);
    c.Lblestado->setObjectName(QStringLiteral("Lblestado"));
    QFont f = c.Lblestado->font();
    f.setBold(true);
    c.Lblestado->setFont(f);
    c.Lblestado->setMinimumWidth(90);
    c.Cmdperante = new QvBoton(ventana);
    c.Cmdperante->setObjectName(QStringLiteral("Cmdperante"));
    c.Cmdperante->setText(QStringLiteral("<"));
    c.Cmdpersig = new QvBoton(ventana);
    c.Cmdpersig->setObjectName(QStringLiteral("Cmdpersig"));
    c.Cmdpersig->setText(QStringLiteral(">"));
    for (QvBoton *b : {c.Cmdperante, c.Cmdpersig}) {
        b->setFixedWidth(28);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(c.Cmdperante, &QPushButton::clicked, ventana, [periodo] { periodo(false); });
    QObject::connect(c.Cmdpersig, &QPushButton::clicked, ventana, [periodo] { periodo(true); });
}

QLabel *Enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } QLabel:disabled { color: gray; }"));
    return l;
}

void EnlacesPie(QWidget *ventana, QLabel *&ImgBloqueo, QLabel *&LblBloqueo, QLabel *&LblHist)
{
    ImgBloqueo = new QLabel(ventana);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    ImgBloqueo->setCursor(Qt::PointingHandCursor);
    ImgBloqueo->setFixedSize(16, 16);
    ImgBloqueo->setScaledContents(true);
    LblBloqueo = Enlace(QStringLiteral("LblBloqueo"), QStringLiteral("Bloquear modelo"), ventana);
    LblHist = Enlace(QStringLiteral("LblHist"), QStringLiteral("Histórico"), ventana);
    for (QLabel *l : {ImgBloqueo, LblBloqueo, LblHist})
        l->installEventFilter(ventana);
}

void TeclaVentana(int codigo, const Teclas &t)
{
    switch (codigo) {
    case 120:   // F9
    case 119:   // F8
        if (t.barra())
            t.empresa(codigo == 120);
        break;
    case 34:    // Page Down
        t.grabar();
        break;
    case 27:    // Esc
        t.salir();
        break;
    default:
        break;
    }
}

}
