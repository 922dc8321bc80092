/*
 * Builds a small window that takes the electronic code and hands it to CodE303 to be written into
 * the file. The caller fills Fichero, Memp and Mper between construction and showing: showEvent
 * copies the two texts into the labels, and Acepta passes the path on. The toolbar's save button
 * and Enter in the code box both end in Acepta, which checks, writes and then closes.
 */
#include "models/m303/win/frmcode303.h"
#include "data/interaccion.h"
#include "models/m303/codigo_e303.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

FrmCodE303::FrmCodE303(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCodE303"));
    setWindowTitle(QStringLiteral("Código electrónico autoliquidación de Iva"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // The loop passes over every button index so that only Grabar and Cerrar stay visible,
    // whatever the toolbar shows by default.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Grabar || b == Qvtool::Cerrar);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            Acepta();
        else if (ev == Qvtool::EvCerrar)
            close();
    });
    l->addWidget(Qvtool1);

    auto *titulo = new QLabel(QStringLiteral("Código Electrónico de la autoliquidación de Iva"), this);
    QFont f = titulo->font();
    f.setBold(true);
    // The size is scaled as a fraction, so a 9 point font becomes 10.8 instead of being rounded to
    // whole points.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    titulo->setFont(f);
    l->addWidget(titulo);

    auto *marco = new QGroupBox(QStringLiteral("Código electrónico de la autoliquidación de Iva "), this);
    auto *g = new QGridLayout(marco);
    LblEmp = new QLabel(marco);
    LblEmp->setObjectName(QStringLiteral("LblEmp"));
    LblPer = new QLabel(marco);
    LblPer->setObjectName(QStringLiteral("LblPer"));
    txtCElec = new txtLetras(marco);
    txtCElec->setObjectName(QStringLiteral("txtCElec"));
    // This only caps the length; a shorter code can still be typed and is left for Valido to judge
    // in Acepta.
    txtCElec->setMaxLength(16);
    txtCElec->setTeclaEnter(false);
    txtCElec->setMinimumWidth(180);
    connect(txtCElec, &CajaFamilia::KeyPress, this, [this](int, int &ascii) {
        // ascii is a reference, so the zero travels back to the control that emitted the signal.
        // It is written before Acepta because that call may close the window. Other keys pass
        // unchanged.
        if (ascii == 13) {
            ascii = 0;
            Acepta();
        }
    });
    g->addWidget(new QLabel(QStringLiteral("Empresa:"), marco), 0, 0);
    g->addWidget(LblEmp, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Periodo:"), marco), 1, 0);
    g->addWidget(LblPer, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Código Electrónico Autoliquidación del 303..........."), marco), 2, 0);
    g->addWidget(txtCElec, 2, 1);
    l->addWidget(marco);

    auto *ayuda = new QGroupBox(QStringLiteral("Ayuda"), this);
    auto *va = new QVBoxLayout(ayuda);
    for (const QString &t :
         {QStringLiteral("El Código electrónico figura en el Justificante respuesta del modelo 303 presentado y aceptado "
                         "correctamente por via telemática"),
          QStringLiteral("Código electrónico generado por la AEAT en función de los datos incluidos por el declarante en "
                         "su autoliquidación ( 303 ) por vía telemática y que da validez a la autenticidad de la "
                         "presentación para la declaración del IVA a la que corresponden estos datos de los Libros de "
                         "Registro de IVA")}) {
        auto *e = new QLabel(t, ayuda);
        e->setWordWrap(true);
        va->addWidget(e);
    }
    l->addWidget(ayuda);
    resize(640, 360);
}

// The labels are filled here because Memp and Mper are still empty while the constructor runs. The
// code box is not cleared, so a window shown again keeps the text typed before.
void FrmCodE303::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    LblEmp->setText(Memp);
    LblPer->setText(Mper);
    txtCElec->setFocus();
}

void FrmCodE303::Acepta()
{
    // A code that fails the check never reaches the file.
    if (!CodE303::Valido(txtCElec->text())) {
        ComunI::Mensaje(QStringLiteral("Código electrónico del 303 Incorrecto"), ComunI::vbOKOnly);
        txtCElec->setFocus();
        return;
    }
    QString error;
    if (!CodE303::IntroduceCodigo(Fichero, txtCElec->text(), &error)) {
        // The 340 file keeps what it had; the window stays for another try or to close.
        ComunI::Mensaje(error, ComunI::vbExclamation);
        return;
    }
    close();
}

void FrmCodE303::keyPressEvent(QKeyEvent *e)
{
    // Escape leaves without calling Acepta, so a typed code is dropped and the file is not
    // touched.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
