/*
 * Puts a toolbar over a frame of company and NIF ranges and passes those ranges to the listing in
 * Rel347. One lambda receives the toolbar's buttons: print and screen lead to the same Imprimir
 * with a different flag, and close ends the window as Escape does.
 */
#include "models/m347/win/frmlrelnif347.h"

#include "models/m347/clsrel347.h"
#include "models/m347/win/rangos347.h"
#include "ui/controls/qvtool.h"

#include <QKeyEvent>
#include <QVBoxLayout>

frmlRelNif347::frmlRelNif347(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmlRelNif347"));
    setWindowTitle(QStringLiteral("Relación de importes declarados por N.I.F."));
    // The window frees itself when closed, so it has to be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setModoListado(true);
    Qvtool1->setBotonVisible(Qvtool::Datos, false);
    l->addWidget(Qvtool1);
    Rangos = new Rangos347(QString(), QStringLiteral("Teclee el Nif a consultar. [En blanco] -> Todos los Nif"), this);
    l->addWidget(Rangos);
    l->addStretch();
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir)
            Imprimir(false);
        else if (ev == Qvtool::EvPantalla)
            Imprimir(true);
        else if (ev == Qvtool::EvCerrar)
            close();
    });
}

// Boxes 2 and 3 are the companies; the NIFs go on as typed.
bool frmlRelNif347::Imprimir(bool vistaPrevia)
{
    // The companies typed are checked for access before anything is listed.
    if (!Rangos->ValidaRangos(2) || !Rangos->ValidaRangos(3))
        return false;
    return Rel347::Imprimir(Rangos->Rangos(), vistaPrevia);
}

void frmlRelNif347::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
