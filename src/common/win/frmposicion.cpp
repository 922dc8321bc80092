/*
 * Builds a small modal form that takes a company and a period and closes as accepted once the
 * period passes its check. The caller sets Per before the first show, because showEvent copies it
 * into the period box and the constructor runs too early to know it. The toolbar button and the
 * company box both lead to Acepta, the one place that validates.
 */
#include "common/win/frmposicion.h"

#include "data/interaccion.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

FrmPosicion::FrmPosicion(QWidget *parent)
    : DialogoEjecucion(QStringLiteral("FrmPosicion"), QStringLiteral("Posicionarse"), QStringLiteral("ESC"), parent)
{
    Tag = QStringLiteral("ESC");
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Primero || b == Qvtool::Cerrar);
    Qvtool1->boton(Qvtool::Primero)->setText(QStringLiteral("Aceptar"));
    Qvtool1->boton(Qvtool::Primero)->setToolTip(QStringLiteral("Aceptar"));
    l->addWidget(Qvtool1);
    auto *cabecera = new QLabel(QStringLiteral("Posicionarse"), this);
    QFont f = cabecera->font();
    f.setBold(true);
    cabecera->setFont(f);
    l->addWidget(cabecera);
    auto *marco = new QGroupBox(QStringLiteral("Datos "), this);
    auto *form = new QFormLayout(marco);
    txtEmp = cajaEmpresa(marco, QStringLiteral("txtEmp"));
    form->addRow(QStringLiteral("Empresa........."), txtEmp);
    txtTri = new txtLetras(marco);
    txtTri->setObjectName(QStringLiteral("txtTri"));
    txtTri->setSoloDigitos(true);
    txtTri->setMaxLength(2);
    Lbltri = new QLabel(QStringLiteral("Trimestre......."), marco);
    Lbltri->setObjectName(QStringLiteral("Lbltri"));
    form->addRow(Lbltri, txtTri);
    l->addWidget(marco);

    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvPrimero)
            Acepta();
        else if (ev == Qvtool::EvCerrar)
            Sale();
    });
    conectaEmpresa(txtEmp, [this] {
        Acepta();
        return true;
    });
    connect(txtEmp, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 38 && !txtTri->isHidden()) {
            tecla = 0;
            txtTri->setFocus();
        }
    });
}

void FrmPosicion::showEvent(QShowEvent *e)
{
    // Later show events skip this block, so a period the user has typed is not overwritten with
    // Per again.
    if (!cargada_) {
        cargada_ = true;
        Tag = QStringLiteral("ESC");
        txtTri->setText(QString::number(Per));
    }
    // An annual model has no period to type. Hiding the box here is also what makes Acepta skip
    // its period check.
    if (Per == 0) {
        txtTri->hide();
        Lbltri->setText(QStringLiteral("Período Anual"));
    }
    DialogoEjecucion::showEvent(e);
}

void FrmPosicion::Acepta()
{
    // toInt gives 0 for an empty box, so blank and "0" are both refused, with the dialog kept open
    // and the focus back on the box. isHidden reports only an explicit hide.
    if (!txtTri->isHidden() && txtTri->text().trimmed().toInt() < 1) {
        ComunI::Mensaje(QStringLiteral("Debe especificar el período"), ComunI::vbInformation);
        txtTri->setFocus();
        return;
    }
    cierraAceptado();
}
