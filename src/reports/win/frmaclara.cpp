/*
 * Shows a fixed notice about the percentages of the model 202, with three labels that act as links
 * to PDF documents and a box to stop the reminder. The labels have no action of their own: the
 * dialog filters their events and opens the matching document. Closing goes through done, where
 * the choice of the box is saved.
 */
#include "reports/win/frmaclara.h"

#include "data/ejecucion.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Only gives the label the look of a link; one created here does nothing when clicked until the
// event filter is installed on it and eventFilter knows it.
QLabel *enlace(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setStyleSheet(QStringLiteral("QLabel { color: #0645ad; text-decoration: underline; }"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}

FrmAclara::FrmAclara(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAclara"));
    setWindowTitle(QStringLiteral("Consideraciones de la actualización"));
    auto *l = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("MODIFICACIONES RELATIVAS AL IMPUESTO SOBRE SOCIEDADES"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    l->addWidget(cab);
    l->addWidget(new QLabel(QStringLiteral("Real Decreto-ley 9/2011, de 19 de agosto, publicado en el B.O.E. 20 de Agosto de 2011."), this));
    LblDecreto = enlace(this, QStringLiteral("LblDecreto"),
                        QStringLiteral("Real Decreto-ley 12/2012, de 30 de marzo, publicado en el B.O.E. 31 de marzo de 2011."));
    l->addWidget(LblDecreto);
    auto *tabla = new QGridLayout;
    // Row 0 is the heading, shown in bold. The last column is the calculated rate rounded down to
    // a whole number: 5/7 x 30 is 21.43 and gives 21, 8/10 x 30 gives 24 and 9/10 x 30 gives 27.
    // These are fixed texts, so a change of rate must be made in each cell and in the note below.
    const char *celdas[5][4] = {
        {"Volumen operaciones año anterior.", "Calculo % ", " Tipo gravamen general* ", " % Modelo 202 redondeado "},
        {"Hasta 6.010.121,04 €", "5/7 x tipo de gravamen", "30", "21,00% (=)"},
        {"Más de 6.010.121,04 € y menos de 20 millones €", "5/7 x tipo de gravamen", "30", "21,00% (=)"},
        {"Desde 20 millones € y menos de 60 millones €", "8/10 x tipo de gravamen", "30", "24,00% (1)"},
        {"Desde 60 millones €", "9/10 x tipo de gravamen", "30", "27,00% (1)"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            auto *e = new QLabel(QString::fromUtf8(celdas[r][c]), this);
            e->setFrameShape(QFrame::Box);
            if (r == 0)
                e->setFont(f);
            tabla->addWidget(e, r, c);
        }
    tabla->setSpacing(0);
    l->addLayout(tabla);
    auto *nota = new QLabel(QStringLiteral("* Ejemplo elaborado para empresas cuyo tipo impositivo a efectos de impuesto sobre "
                                           "sociedades sea el general, 30%\n(1) El porcentaje aplicado en el modelo 202 puede "
                                           "modificarse en la máscara del 202 del diario de la empresa o directamente en el modelo."),
                            this);
    nota->setWordWrap(true);
    l->addWidget(nota);
    LblInstrucciones = enlace(this, QStringLiteral("LblInstrucciones"), QStringLiteral("Instrucciones AEAT"));
    LblAyuda = enlace(this, QStringLiteral("LblAyuda"), QStringLiteral("Ayuda Configuración Modelo"));
    l->addWidget(LblInstrucciones);
    l->addWidget(LblAyuda);
    // QLabel has no clicked signal, so the dialog watches the events of the labels instead. This
    // has to come after the three have been created.
    for (QLabel *e : {LblDecreto, LblInstrucciones, LblAyuda})
        e->installEventFilter(this);
    auto *pie = new QHBoxLayout;
    ChkRecordar = new QCheckBox(QStringLiteral("No volver a Recordármelo"), this);
    ChkRecordar->setObjectName(QStringLiteral("ChkRecordar"));
    CmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    pie->addWidget(ChkRecordar);
    pie->addStretch();
    pie->addWidget(CmdSalir);
    l->addLayout(pie);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks for the document in the program folder, with its path mapped to this system. A missing
// file is reported to the user here, so callers need no message of their own.
bool FrmAclara::AbreDocumento(const QString &fichero)
{
    const QString ruta = QDir(Rutas::Mapea(Mmain::Valores().RutaApp)).filePath(fichero);
    if (!QFileInfo(ruta).isFile()) {
        ComunI::Mensaje(QStringLiteral("NO existe el fichero ") + fichero + QStringLiteral(", Consulte con su proveedor "),
                        ComunI::vbInformation);
        return false;
    }
    return Mutilidades::AbreDocumento(ruta, 1);
}

// Overridden here because accept and reject both end in done, and so do the Escape key and the
// window's close button through reject. The choice is therefore saved whichever way the dialog is
// closed.
void FrmAclara::done(int r)
{
    // An unticked box writes nothing, so a value already in the file is kept.
    if (ChkRecordar->isChecked())
        FicIni::GrabarValorIni(Valor(QStringLiteral("Confi")), QStringLiteral("Mod20212"), QStringLiteral("N"), Mmain::IniKardo());
    QDialog::done(r);
}

bool FrmAclara::eventFilter(QObject *o, QEvent *e)
{
    // Acts on the release of the button, whichever mouse button it was. Events from other objects
    // go on to the base class.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == LblDecreto)
            AbreDocumento(QStringLiteral("PAGO FRACCIONADO IS2011.pdf"));
        else if (o == LblInstrucciones)
            AbreDocumento(QStringLiteral("instr202_12.pdf"));
        else if (o == LblAyuda)
            AbreDocumento(QStringLiteral("OpcionBoC202.pdf"));
        else
            return QDialog::eventFilter(o, e);
        // The event counts as handled even when the document could not be opened.
        return true;
    }
    return QDialog::eventFilter(o, e);
}
