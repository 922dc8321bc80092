/*
 * Runs the window that exports letters to PDF or sends them by mail. Muestra sets the properties,
 * calls Carga to fill the controls, runs the window modally and hands back Tag. The controls are
 * the working copy: copiaAExportacion moves them into the ExportacionCartas object before a folder
 * check or a run, and that object reports back through two callbacks and its Carpeta. Tag starts
 * empty and becomes "ESC" on closing unless the work counts as done, so the ways out have to keep
 * it right.
 */
#include "mail/win/frmexportpdf.h"
#include "platform/rutas.h"

#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/mutilidades.h"
#include "data/valores_programa.h"
#include "data/ejecucion.h"
#include "mail/win/frmexportconfmail.h"
#include "mail/win/frmregistrocorreo.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same section that the options dialog writes; here it holds the export folder. The mail
// section holds a subject and a text for each model.
const QString kDocumento = QStringLiteral("ExportaDocumento");
const QString kMail = QStringLiteral("MailDocumento");

// Returns a reference to the one shared pointer, so the same function serves to read it and to
// replace it. It is null until EstableceCartas has been called, and it owns nothing.
CartasPdf *&cartasPorDefecto()
{
    static CartasPdf *c = nullptr;
    return c;
}

// An unreadable setting comes back as an empty text, which Carga treats as not stored.
QString lee(const QString &seccion, const QString &clave)
{
    try {
        return FicIni::LeerValorIni(seccion, clave, Mmain::IniKardo());
    } catch (const ErrorIni &) {
        return QString();
    }
}

// A failed write is dropped silently: remembering these values is a convenience and must not
// interrupt typing or an export.
void graba(const QString &seccion, const QString &clave, const QString &valor)
{
    try {
        FicIni::GrabarValorIni(Valor(seccion), clave, valor, Mmain::IniKardo());
    } catch (const ErrorIni &) {
    }
}

}

frmExportPDF::frmExportPDF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExportPDF"));
    setModal(true);
    setMinimumWidth(620);

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), false);
    // The tool bar's first-record button is reused as the accept button, which is why EvPrimero
    // leads to Acepta below.
    Qvtool1->boton(Qvtool::Primero)->setText(QStringLiteral("Aceptar"));
    Qvtool1->boton(Qvtool::Primero)->setToolTip(QStringLiteral("Generar los documentos (Av Pág)"));
    Qvtool1->boton(Qvtool::Primero)->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Qvtool1->setExtra(1, QStringLiteral("Configuración"), QStringLiteral("Opciones de exportación y envío"), 0);
    Qvtool1->boton(Qvtool::Extra1)->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Qvtool1->setExtra(2, QStringLiteral("Histórico"), QStringLiteral("Histórico de envío de correos"), 0);
    Qvtool1->boton(Qvtool::Extra2)->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Extra1, Qvtool::Extra2, Qvtool::Cerrar})
        Qvtool1->setBotonVisible(b, true);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int evento) {
        switch (evento) {
        case Qvtool::EvPrimero: Acepta(); break;
        case Qvtool::EvExtra1: AbreConfiguracion(); break;
        case Qvtool::EvExtra2: AbreRegistro(); break;
        case Qvtool::EvCerrar: Cierra(); break;
        default: break;
        }
    });

    cmbTipSal = new QComboBox(this);
    cmbTipSal->setObjectName(QStringLiteral("cmbTipSal"));
    txtRutafic = new txtLetras(this);
    txtRutafic->setObjectName(QStringLiteral("txtRutafic"));
    txtRutafic->setLupa(true);
    connect(txtRutafic, &txtLetras::Lupa, this, [this](int) {
        // "Cancelar" in the chooser keeps the folder shown.
        if (const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Carpeta Exportación ...."), 64); !c.isEmpty())
            txtRutafic->setText(c);
        txtRutafic->setFocus();
    });
    FraCorreo = new QGroupBox(QStringLiteral("Mensaje de Correo"), this);
    FraCorreo->setObjectName(QStringLiteral("FraCorreo"));
    TxtAsunMail = new txtLetras(FraCorreo);
    TxtAsunMail->setObjectName(QStringLiteral("TxtAsunMail"));
    // textEdited fires for the user's typing and not for setText, so loading the subject in Carga
    // does not write it back. The model is part of the key: for "347Externo" it is
    // "Asunto347Externo".
    connect(TxtAsunMail, &QLineEdit::textEdited, this, [this](const QString &t) {
        graba(kMail, QStringLiteral("Asunto") + Modelo, t);
    });
    TxtConteMail = new QPlainTextEdit(FraCorreo);
    TxtConteMail->setObjectName(QStringLiteral("TxtConteMail"));
    Lblmensa = new QvMensa(this);
    Lblmensa->setObjectName(QStringLiteral("Lblmensa"));

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Modo Salida ................."), cmbTipSal);
    formulario->addRow(QStringLiteral("Carpeta Exportación ...."), txtRutafic);
    auto *correo = new QFormLayout(FraCorreo);
    correo->addRow(QStringLiteral("Asunto .............."), TxtAsunMail);
    correo->addRow(new QLabel(QStringLiteral("Contenido del mensaje:"), FraCorreo));
    correo->addRow(TxtConteMail);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(formulario);
    v->addWidget(FraCorreo);
    v->addWidget(Lblmensa);

    for (QWidget *w : std::initializer_list<QWidget *>{cmbTipSal, txtRutafic, TxtConteMail})
        w->installEventFilter(this);
    // activated is emitted when the user picks an entry, not when Carga fills the list or sets the
    // index.
    connect(cmbTipSal, qOverload<int>(&QComboBox::activated), this, [this](int) { eligeModo(); });
    // Called during the run to show progress. Events are processed so that the text is painted
    // while Ejecuta still occupies the thread; this also lets input through, which is why Acepta
    // disables the tool bar.
    x_.Panel = [this](const QString &t) {
        Lblmensa->setMensaje(t);
        interaccion().procesaEventos();
    };
    x_.CarpetaVacia = [this] {
        txtRutafic->clear();
        txtRutafic->setFocus();
    };
}

// Reads the company's mail settings and notes whether they use a mail client. The flag is only
// ever raised here, and it later tells the options dialog to lock the template field.
void frmExportPDF::eligeModo()
{
    const GestionCorreo::ConfCorreo c = GestionCorreo::LeeConfMail(Mmain::Valores().ConnOrigen, qint16(Empresa));
    if (c.UsaCliente())
        usaOutlook_ = true;
}

// Needs Modelo, Empresa and EnvioMail set beforehand: they choose the connection, the titles, the
// setting keys and the list of modes. It also clears Tag, so an earlier result does not survive a
// new load.
void frmExportPDF::Carga()
{
    Mmain::ConexionApp(Empresa);
    Tag.clear();
    const QString titulo = ExportacionCartas::TituloModelo(Modelo);
    QStringList modos;
    if (EnvioMail) {
        setWindowTitle(QStringLiteral("Envío de ") + titulo + QStringLiteral(" por E-Mail"));
        eligeModo();
        TxtAsunMail->setText(lee(kMail, QStringLiteral("Asunto") + Modelo));
        // The text is stored on one line, with each line break written as a backslash followed by
        // n. Here the two characters become a real break again; Acepta does the reverse.
        TxtConteMail->setPlainText(lee(kMail, QStringLiteral("Mensaje") + Modelo).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
        // The order matters, because the position in the list is passed on as the mode: 0 sends to
        // the declared parties and 1 to the company. Without mail, 0 makes one letter per party
        // and 1 a single document.
        modos << QStringLiteral("ENVIO DE DOCUMENTOS A LOS DECLARADOS") << QStringLiteral("ENVIO DE DOCUMENTOS A LA EMPRESA");
    } else {
        setWindowTitle(QStringLiteral("Exportación de ") + titulo + QStringLiteral(" a PDF"));
        modos << QStringLiteral("GENERACIÓN DE CARTAS POR CADA DECLARADO")
              << QStringLiteral("GENERACIÓN DE CARTAS EN UN SOLO DOCUMENTO");
    }
    FraCorreo->setVisible(EnvioMail);
    Qvtool1->setBotonVisible(Qvtool::Extra1, EnvioMail);
    Qvtool1->setBotonVisible(Qvtool::Extra2, EnvioMail);
    cmbTipSal->clear();
    cmbTipSal->addItems(modos);
    cmbTipSal->setCurrentIndex(0);
    if (EnvioMail)
        eligeModo();
    const QString carpeta = lee(kDocumento, QStringLiteral("DirExpDoc"));
    // The family's export folder, in the user's home folder.
    txtRutafic->setText(carpeta.isEmpty() ? Rutas::Mapea(QStringLiteral("C:\\Exporta347")) : carpeta);
    // The other properties are handed over later by copiaAExportacion; the model is set now
    // because GuardaParamExterno is called on the export object before that happens.
    x_.Modelo = Modelo;
    if (Modelo == QLatin1String("347Externo"))
        x_.GuardaParamExterno();
}

// Takes a fresh snapshot of properties and controls. It must run before the export object is used,
// since edits in the window do not reach that object by themselves.
void frmExportPDF::copiaAExportacion()
{
    x_.Modelo = Modelo;
    x_.NomInf = NomInf;
    x_.NomSp = NomSp;
    x_.TextoLibre = TextoLibre;
    x_.Cabe347 = Cabe347;
    x_.Empresa = Empresa;
    x_.EnvioMail = EnvioMail;
    // Letters given to this window win over the shared default; if neither has been set the
    // pointer stays null.
    x_.Cartas = Cartas ? Cartas : cartasPorDefecto();
    x_.Carpeta = txtRutafic->text();
    x_.Modo = cmbTipSal->currentIndex();
    x_.Asunto = TxtAsunMail->text();
    // The editor separates lines with a single line feed, while the message is handed over with
    // carriage return and line feed: "a\nb" becomes "a\r\nb".
    x_.Mensaje = TxtConteMail->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The check may alter the folder held by the export object, so the field is refreshed from it
// whether or not the check passes.
bool frmExportPDF::CompruebaCarpeta(bool Avisar)
{
    copiaAExportacion();
    const bool ok = x_.CompruebaCarpeta(Avisar);
    txtRutafic->setText(x_.Carpeta);
    return ok;
}

// Stores folder, subject and text before running, so they are remembered even if the export fails.
// The window closes only when Ejecuta answers true; otherwise the user can correct something and
// try again.
void frmExportPDF::Acepta()
{
    graba(kDocumento, QStringLiteral("DirExpDoc"), txtRutafic->text());
    if (EnvioMail) {
        graba(kMail, QStringLiteral("Asunto") + Modelo, TxtAsunMail->text());
        graba(kMail, QStringLiteral("Mensaje") + Modelo, TxtConteMail->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    }
    copiaAExportacion();
    // Progress messages process events during the run, so without this a second click could start
    // another export or close the window halfway.
    Qvtool1->setEnabled(false);
    bool hecho = false;
    try {
        hecho = x_.Ejecuta();
    } catch (const std::exception &) {
        // The failed statement has been shown by the data layer; the window stays open.
        hecho = false;
    }
    // Reached after a failure too, because the exception is caught above; otherwise the tool bar
    // would stay disabled.
    Qvtool1->setEnabled(true);
    txtRutafic->setText(x_.Carpeta);
    if (hecho) {
        // Raised before accept() so that a close event on the way out leaves Tag empty, the sign
        // of a completed run.
        cerrando_ = true;
        accept();
    }
}

void frmExportPDF::Cierra()
{
    // Closing normally reports "ESC". The exception is the "347Externo" model once its process has
    // been carried out: Tag is then empty, as after a successful accept.
    Tag = (Modelo == QLatin1String("347Externo") && x_.ProcesoRealizado) ? QString() : QStringLiteral("ESC");
    cerrando_ = true;
    reject();
}

// Covers closing from the window frame, which does not pass through Cierra. When Acepta or Cierra
// has already settled the result, Tag is left alone.
void frmExportPDF::closeEvent(QCloseEvent *e)
{
    if (!cerrando_)
        Tag = (Modelo == QLatin1String("347Externo") && x_.ProcesoRealizado) ? QString() : QStringLiteral("ESC");
    QDialog::closeEvent(e);
}

void frmExportPDF::AbreConfiguracion()
{
    FrmExportConfMail f(this);
    // Must precede Carga, which reads this flag to enable or lock the template field.
    f.Outlook = usaOutlook_;
    f.Carga();
    f.exec();
}

void frmExportPDF::AbreRegistro()
{
    FrmRegistroCorreo f(this);
    f.Empresa = Empresa;
    f.Carga();
    f.exec();
}

// Escape is taken here because QDialog would reject at once, without going through Cierra, and Tag
// would stay empty as if the export had been completed.
void frmExportPDF::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown) {
        Acepta();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Cierra();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Shows help texts on focus and adds keyboard moves between the fields. Returning true consumes
// the key, so the control does not see it.
bool frmExportPDF::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == cmbTipSal)
            Lblmensa->setMensaje(QStringLiteral("Seleccione el tipo de documento de salida."));
        else if (o == TxtConteMail)
            Lblmensa->setMensaje(QStringLiteral("Contenido del mensaje"));
    } else if (e->type() == QEvent::FocusOut) {
        if (o == TxtConteMail || o == cmbTipSal)
            Lblmensa->setMensaje(QString());
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter moves on to the subject when the mail group is visible. It is consumed in either
        // case.
        if (o == cmbTipSal && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (TxtAsunMail->isVisible())
                TxtAsunMail->setFocus();
            return true;
        }
        // Up leaves for the folder field instead of changing the selected mode, which is what the
        // list would do with it.
        if (o == cmbTipSal && k->key() == Qt::Key_Up) {
            txtRutafic->setFocus();
            return true;
        }
        // Up leaves the editor only from the first paragraph; lower down it moves the cursor as
        // usual. A block is a paragraph, so a wrapped line within the first one counts too.
        if (o == TxtConteMail && k->key() == Qt::Key_Up && TxtConteMail->textCursor().blockNumber() == 0) {
            TxtAsunMail->setFocus();
            return true;
        }
        if (o == txtRutafic && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // A valid folder is remembered and the key goes on to the field; with an invalid one
            // the key is swallowed.
            if (CompruebaCarpeta(false)) {
                graba(kDocumento, QStringLiteral("DirExpDoc"), txtRutafic->text());
                return false;
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Keeps the pointer, not a copy, so the object must outlive the windows that fall back on it.
void frmExportPDF::EstableceCartas(CartasPdf *cartas) { cartasPorDefecto() = cartas; }

// Absent entries become empty texts, company 0 and no mail, except Cabe347, which defaults to "N".
// The map has no entry for the letters, so this path uses the shared default. Tag is read after
// exec() returns, while the window object still exists.
QVariantMap frmExportPDF::Muestra(const QVariantMap &p)
{
    frmExportPDF f;
    f.Modelo = p.value(QStringLiteral("Modelo")).toString();
    f.NomInf = p.value(QStringLiteral("NomInf")).toString();
    f.NomSp = p.value(QStringLiteral("NomSp")).toString();
    f.TextoLibre = p.value(QStringLiteral("TextoLibre")).toString();
    f.Cabe347 = p.value(QStringLiteral("Cabe347"), QStringLiteral("N")).toString();
    f.Empresa = p.value(QStringLiteral("Empresa")).toInt();
    f.EnvioMail = p.value(QStringLiteral("EnvioMail")).toBool();
    f.Carga();
    f.exec();
    return {{QStringLiteral("Tag"), f.Tag}};
}

// The registered action captures nothing; each call builds its own window through Muestra and
// wraps the resulting map in a QVariant.
void frmExportPDF::Instala()
{
    AccionesPrincipal::Registra(QStringLiteral("frmExportPDF"), [](const QVariantMap &p) { return QVariant(Muestra(p)); });
}
