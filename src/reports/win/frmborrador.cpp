/*
 * Offers the printed draft of one stored return. The caller sets the public values and calls Carga
 * for the heading; the toolbar's accept event then runs ImprimeBorrador, which prefers a draft
 * registered by the model itself and falls back on the general one.
 */
#include "reports/win/frmborrador.h"

#include "data/errorsql.h"
#include "data/interaccion.h"
#include "ui/controls/qvtool.h"
#include "registry/registro.h"
#include "reports/borrador.h"
#include "ui/acciones_principal.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

FrmBorrador::FrmBorrador(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmBorrador"));
    setWindowTitle(QStringLiteral("Borrador Modelo "));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // Hides every toolbar button except accept and close, the two whose events are handled below.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Grabar || b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);
    lbllis = new QLabel(this);
    lbllis->setObjectName(QStringLiteral("lbllis"));
    QFont f = lbllis->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lbllis->setFont(f);
    l->addWidget(lbllis);
    auto *marco = new QGroupBox(QStringLiteral("Opciones Borrador"), this);
    auto *lm = new QVBoxLayout(marco);
    OptBor0 = new QRadioButton(QStringLiteral("Borrador Modelo ( NO Válido para su presentación)"), marco);
    OptBor0->setObjectName(QStringLiteral("OptBor0"));
    OptBor1 = new QRadioButton(QStringLiteral("Generar el PDF del modelo 303 en la Página de la AEAT"), marco);
    OptBor1->setObjectName(QStringLiteral("OptBor1"));
    // The agency option stays hidden and the plain draft is preselected, so the user has a single
    // choice. ImprimeBorrador does not consult either button.
    OptBor1->hide();
    OptBor0->setChecked(true);
    lm->addWidget(OptBor0);
    lm->addWidget(OptBor1);
    l->addWidget(marco);
    l->addStretch();
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            ImprimeBorrador();
        else if (ev == Qvtool::EvCerrar)
            close();
    });
    resize(420, 200);
}

// Call it after Modelo is set: 115 gives the heading "Borrador Modelo 115".
void FrmBorrador::Carga()
{
    lbllis->setText(QStringLiteral("Borrador Modelo ") + Modelo);
}

// Gives the result of whichever draft was run, and false when there is none or the database fails.
// The window stays open in all cases.
bool FrmBorrador::ImprimeBorrador()
{
    // A model that prints its own draft registers "Borrador" + model.
    const QString propio = QStringLiteral("Borrador") + Modelo;
    // For model 111 the name looked up is "Borrador111". This test comes before the descriptor's,
    // so a model with its own draft prints even if the descriptor declares no draft data. That
    // action receives CifComu but not Mensu; the general draft receives the reverse.
    if (AccionesPrincipal::Registrada(propio)) {
        try {
            return AccionesPrincipal::Ejecuta(propio, {{QStringLiteral("Emp"), qint64(Emp)}, {QStringLiteral("Tri"), Tri},
                                                       {QStringLiteral("Cif"), Cif}, {QStringLiteral("CifComu"), CifComu}})
                .toBool();
        } catch (const ErrorSql &) {
            return false;
        }
    }
    // Without draft data the general report has nothing to print, so the user is told and the
    // report is not started.
    if (RegistroModelos::Descriptor(Modelo).borradores.datos == BorradoresModelo::Datos::No) {
        ComunI::Mensaje(QStringLiteral("No está disponible el borrador del modelo ") + Modelo, ComunI::vbInformation);
        return false;
    }
    try {
        return Borrador::ImprimeBorrador(Modelo, Emp, Tri, Cif, Mensu);
    } catch (const ErrorSql &) {
        return false;
    }
}

void FrmBorrador::keyPressEvent(QKeyEvent *e)
{
    // Escape closes the window just as the toolbar's close button does.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
