/*
 * Lets the user edit the export and mail options and keeps them in one section of the ini file
 * that Mmain::IniKardo() names. The constructor builds the widgets and wires the rules between
 * them, Carga fills them from the file, and GrabaConfiguracion validates and writes them back. A
 * caller sets Outlook first, then calls Carga, then shows the dialog. The common password and the
 * NIF password exclude each other, and that pair of check boxes is stored as a single three-valued
 * key.
 */
#include "mail/win/frmexportconfmail.h"

#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modencr.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSeccion = QStringLiteral("ExportaDocumento");

// Turns a failed read into an empty text, so a missing setting and an unreadable file look the
// same to Carga. Each comparison there decides what the empty text means for its own option.
QString lee(const QString &clave)
{
    try {
        return FicIni::LeerValorIni(kSeccion, clave, Mmain::IniKardo());
    } catch (const ErrorIni &) {
        return QString();
    }
}
}

// Builds and connects the controls without reading any setting; they hold no stored values until
// Carga runs.
FrmExportConfMail::FrmExportConfMail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExportConfMail"));
    setWindowTitle(QStringLiteral("Configuración"));
    setModal(true);
    Qvtool1 = new Qvtool(this);
    // Hides the whole button set first, so only the two shown afterwards remain, whatever the tool
    // bar displays by default.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), false);
    Qvtool1->setBotonVisible(Qvtool::Grabar, true);
    Qvtool1->setBotonVisible(Qvtool::Cerrar, true);
    // Saving leaves the dialog open, so the user sees the result message and closes it separately.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int e) {
        if (e == Qvtool::EvGrabar)
            GrabaConfiguracion();
        else if (e == Qvtool::EvCerrar)
            close();
    });

    Frame1 = new QGroupBox(QStringLiteral("Exportación PDF"), this);
    chkGenNoMail = new QCheckBox(QStringLiteral("Excluir documentos sin dirección de correo"), Frame1);
    chkGenNoMail->setObjectName(QStringLiteral("chkGenNoMail"));
    chkGenNoMail->setToolTip(QStringLiteral("Excluir del proceso de exportación aquellos que no tengan asociada una dirección de correo electrónico"));
    FraConf = new QGroupBox(QStringLiteral("Opciones"), this);
    chkAcuse = new QCheckBox(QStringLiteral("Notificar Acuse de Recibo"), FraConf);
    chkAcuse->setObjectName(QStringLiteral("chkAcuse"));
    chkAcuse->setToolTip(QStringLiteral("Solicitar notificación de entrega del mensaje"));
    LblPass = new QLabel(QStringLiteral("Proteger documentos adjuntos con contraseña"), FraConf);
    chkPass = new QCheckBox(QStringLiteral("Contraseña"), FraConf);
    chkPass->setObjectName(QStringLiteral("chkPass"));
    chkPass->setToolTip(QStringLiteral("Contraseña común para todos los documentos adjuntos"));
    TxtPass = new txtLetras(FraConf);
    TxtPass->setObjectName(QStringLiteral("TxtPass"));
    TxtPass->setEchoMode(QLineEdit::Password);
    TxtPass->setMaxLength(30);
    TxtPass->setToolTip(QStringLiteral("Contraseña con la que se protegerán los ficheros adjuntos"));
    ChkPass2 = new QCheckBox(QStringLiteral("C.I.F. del declarado"), FraConf);
    ChkPass2->setObjectName(QStringLiteral("ChkPass2"));
    ChkPass2->setToolTip(QStringLiteral("Contraseña compuesta por el Nif del receptor."));
    chkIncCif = new QCheckBox(QStringLiteral("Incluir en nombre documento Ejercicio y C.I.F declarado"), FraConf);
    chkIncCif->setObjectName(QStringLiteral("chkIncCif"));
    chkIncCif->setToolTip(chkIncCif->text());
    txtRutaPlantilla = new txtLetras(FraConf);
    txtRutaPlantilla->setObjectName(QStringLiteral("txtRutaPlantilla"));
    txtRutaPlantilla->setLupa(true);
    txtRutaPlantilla->setToolTip(QStringLiteral("Directorio donde se ubica la plantilla de correo"));
    connect(txtRutaPlantilla, &txtLetras::Lupa, this, [this](int) {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                       QStringLiteral("Ficheros html (*.html);;Ficheros htm (*.htm)"));
        // A cancelled chooser returns an empty name; the test keeps the template already shown.
        if (!f.isEmpty())
            txtRutaPlantilla->setText(f);
        txtRutaPlantilla->setFocus();
    });

    auto *f1 = new QVBoxLayout(Frame1);
    f1->addWidget(chkGenNoMail);
    auto *g = new QGridLayout(FraConf);
    g->addWidget(chkAcuse, 0, 0, 1, 2);
    g->addWidget(LblPass, 1, 0, 1, 2);
    g->addWidget(chkPass, 2, 0);
    g->addWidget(TxtPass, 2, 1);
    g->addWidget(ChkPass2, 3, 0, 1, 2);
    g->addWidget(chkIncCif, 4, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Plantilla de correo "), FraConf), 5, 0);
    g->addWidget(txtRutaPlantilla, 5, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addWidget(Frame1);
    v->addWidget(FraConf);

    // Uses clicked, which Qt emits for user action and not for setChecked. The handlers therefore
    // do not trigger each other, and Carga has to set the enabled states itself. Unticking also
    // clears the password, because saving writes the text of the field whatever the mode.
    connect(chkPass, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            ChkPass2->setChecked(false);
        else
            TxtPass->clear();
        TxtPass->setReadOnly(!chkPass->isChecked());
        TxtPass->setEnabled(chkPass->isChecked());
        // While the common password is ticked the NIF option is locked; the user has to untick one
        // before choosing the other.
        ChkPass2->setEnabled(!chkPass->isChecked());
    });
    connect(ChkPass2, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            chkPass->setChecked(false);
        chkPass->setEnabled(!ChkPass2->isChecked());
    });
}

// Loads the stored options into the controls. Outlook must already have its value, since it
// decides whether the template field can be used.
void FrmExportConfMail::Carga()
{
    chkAcuse->setChecked(lee(QStringLiteral("Acuse")) != QLatin1String("N"));
    const QString p = lee(QStringLiteral("Proteccion"));
    // Both boxes are unlocked first, so a second load does not inherit a lock from the previous
    // state; the branches below lock only the one that conflicts.
    chkPass->setEnabled(true);
    ChkPass2->setEnabled(true);
    if (p == QLatin1String("S")) {
        chkPass->setChecked(true);
        ChkPass2->setChecked(false);
        TxtPass->setText(ModEncr::Desencripta(lee(QStringLiteral("Password"))));
        TxtPass->setEnabled(true);
        ChkPass2->setEnabled(false);
    } else if (p == QLatin1String("P")) {
        chkPass->setChecked(false);
        chkPass->setEnabled(false);
        TxtPass->clear();
        TxtPass->setEnabled(false);
        ChkPass2->setChecked(true);
    } else {
        // Reached for "N", for an empty value and for an unknown one: no protection, with both
        // boxes free to be ticked.
        chkPass->setChecked(false);
        ChkPass2->setChecked(false);
        TxtPass->clear();
        TxtPass->setEnabled(false);
    }
    // The default depends on the comparison: with nothing stored, a test against "N" leaves the
    // box ticked, as here and for Acuse, while the test against "S" leaves GenNoMail unticked.
    chkIncCif->setChecked(lee(QStringLiteral("IncluirCIF")) != QLatin1String("N"));
    chkGenNoMail->setChecked(lee(QStringLiteral("GenNoMail")) == QLatin1String("S"));
    // In Outlook mode the template field is emptied and locked, and the stored path is not read.
    if (Outlook) {
        txtRutaPlantilla->clear();
        txtRutaPlantilla->setEnabled(false);
    } else {
        txtRutaPlantilla->setEnabled(true);
        txtRutaPlantilla->setText(lee(QStringLiteral("RutaPlantilla")));
    }
}

// Runs the two password checks before the first write, so a rejected password leaves the file
// untouched. After that the keys are written one by one; an error stops the remaining ones and
// nothing here undoes those already written.
void FrmExportConfMail::GrabaConfiguracion()
{
    if (TxtPass->text().isEmpty() && chkPass->isChecked()) {
        ComunI::Mensaje(QStringLiteral("Debe especificar una contraseña"), 0);
        return;
    }
    // A password the scrambled form could not give back is refused, not stored unreadable.
    const qsizetype malo = ModEncr::PosicionNoCifrable(TxtPass->text());
    // A negative result means that no character was rejected. Otherwise it is a zero-based index,
    // shown to the user counted from one: index 2 is reported as position 3.
    if (malo >= 0) {
        const QChar c = TxtPass->text().at(malo);
        // A line break would be invisible between quotation marks, so it is named in words; other
        // characters are quoted as they are.
        const QString nombre = c == QLatin1Char('\r') || c == QLatin1Char('\n') ? QStringLiteral("un salto de línea")
                                                                           : QStringLiteral("«") + c + QStringLiteral("»");
        ComunI::Mensaje(QStringLiteral("La contraseña no se puede guardar: ") + nombre + QStringLiteral(" en la posición ")
                            + QString::number(malo + 1) + QStringLiteral(" no se puede cifrar. Escriba otra contraseña."),
                        0);
        return;
    }
    const QString ini = Mmain::IniKardo();
    const Valor s(kSeccion);
    try {
        FicIni::GrabarValorIni(s, QStringLiteral("Acuse"), chkAcuse->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), ini);
        // Folds two boxes into one key: "P" for the NIF password, "S" for the common one, "N" for
        // neither. Carga reads the same three letters, so both places must change together.
        FicIni::GrabarValorIni(s, QStringLiteral("Proteccion"),
                               ChkPass2->isChecked() ? QStringLiteral("P") : (chkPass->isChecked() ? QStringLiteral("S") : QStringLiteral("N")), ini);
        // The scrambled password: the file is the user's only.
        if (!FicIni::GrabarValorIniPrivado(s, QStringLiteral("Password"), ModEncr::Encripta(TxtPass->text()), ini)) {
            // The private write reports this failure by its return value and not by an exception,
            // hence the separate message. Returning here skips the three keys below and the
            // success message.
            ComunI::Mensaje(QStringLiteral("No se ha podido guardar la contraseña en ") + ini + QLatin1Char('.'), 0);
            return;
        }
        FicIni::GrabarValorIni(s, QStringLiteral("IncluirCIF"), chkIncCif->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), ini);
        FicIni::GrabarValorIni(s, QStringLiteral("RutaPlantilla"), txtRutaPlantilla->text(), ini);
        FicIni::GrabarValorIni(s, QStringLiteral("GenNoMail"), chkGenNoMail->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), ini);
    } catch (const ErrorIni &e) {
        ComunI::Mensaje(e.descripcion(), 0);
        return;
    }
    ComunI::Mensaje(QStringLiteral("Configuración grabada correctamente."), 0);
}

// Page Down saves from wherever the key reaches the dialog; Enter saves only while chkGenNoMail
// has the focus. Everything else goes to QDialog, which closes on Escape.
void FrmExportConfMail::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && chkGenNoMail->hasFocus())) {
        GrabaConfiguracion();
        return;
    }
    QDialog::keyPressEvent(e);
}
