/*
 * Shows a failed SQL statement in a modal dialog and records whether the user wants to go on or
 * end the program. The constructor fills the widgets from the error data, the first show writes
 * the log line from those same widgets, and the buttons, Esc or closing the window settle the
 * answer. A flag makes the first answer final, so later clicks or close events cannot change it.
 */
#include "ui/win/frmcapturaerror.h"
#include "data/conexion.h"

#include "ui/controls/qvboton.h"
#include "ui/controls/imagenes.h"
#include "ui/registro_errores.h"
#include "ui/win/ventanas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

FrmCapturaError::FrmCapturaError(const InfoErrorSql &e, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCapturaError"));
    setWindowTitle(QStringLiteral("Error en el programa"));
    setModal(true);
    programa_ = e.programa;

    LblApp = new QLabel(RegistroErrores::TextoAplicacion(e.programa, e.ventana), this);
    LblApp->setObjectName(QStringLiteral("LblApp"));
    LblDescripcion = new QLabel(QuitaClaves(RegistroErrores::TextoDescripcion(e.descripcion)), this);
    LblDescripcion->setObjectName(QStringLiteral("LblDescripcion"));
    LblDescripcion->setWordWrap(true);
    LblDescripcion->setMinimumHeight(2 * LblDescripcion->fontMetrics().lineSpacing());
    LblDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblError = new QLabel(RegistroErrores::TextoError(e.numero), this);
    LblError->setObjectName(QStringLiteral("LblError"));
    Label1 = new QLabel(QStringLiteral("Instrucción "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Instruccion = new QPlainTextEdit(this);
    Instruccion->setObjectName(QStringLiteral("Instruccion"));
    Instruccion->setReadOnly(true);
    CmdCont = new QvBoton(QStringLiteral("Continuar"), this);
    CmdCont->setObjectName(QStringLiteral("CmdCont"));
    CmdCont->setPicture(Imagenes::Lbot(12));
    CmdSalir = new QvBoton(QStringLiteral("Cerrar el programa"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setPicture(Imagenes::Lbot(6));
    for (QvBoton *b : {CmdCont, CmdSalir})
        b->setAutoDefault(false);
    QFont negrita = LblApp->font();
    negrita.setBold(true);
    LblApp->setFont(negrita);
    LblError->setFont(negrita);
    LblError->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));

    auto *v = new QVBoxLayout(this);
    v->addWidget(LblApp);
    v->addWidget(LblDescripcion);
    v->addWidget(LblError);
    v->addSpacing(6);
    v->addWidget(Label1);
    v->addWidget(Instruccion, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(CmdCont);
    h->addWidget(CmdSalir);
    v->addLayout(h);
    resize(560, 340);

    // The statement must be in place before the first show, because the log line is taken from
    // this box.
    setInstruccion(e.sentencia);
    connect(CmdCont, &QPushButton::clicked, this, &FrmCapturaError::continuar);
    connect(CmdSalir, &QPushButton::clicked, this, &FrmCapturaError::salir);
    // Key presses go to whichever widget has the focus, so the filter is put on the dialog and all
    // its descendants. A widget created after this loop would not be covered.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void FrmCapturaError::setInstruccion(const QString &sentencia)
{
    Instruccion->setPlainText(QuitaClaves(sentencia));
}

void FrmCapturaError::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // One line per error, however often the window is activated.
    if (!escrita_) {
        escrita_ = true;
        RegistroErrores::Escribe(programa_, LblApp->text(), LblError->text(), LblDescripcion->text(),
                                 Instruccion->toPlainText());
    }
    // Focus is requested from the event loop, once the handling of this show event is over.
    QTimer::singleShot(0, CmdCont, [this] { CmdCont->setFocus(); });
}

// Left to QDialog, Esc would reject the dialog with the answer still at its initial Continuar;
// catching it here makes it mean closing the program.
bool FrmCapturaError::eventFilter(QObject *o, QEvent *e)
{
    (void)o;
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        salir();
        return true;
    }
    return false;
}

void FrmCapturaError::continuar()
{
    if (terminada_)
        return;
    // Set before anything else, since ending the dialog may raise a close event, which would
    // otherwise run this method again.
    terminada_ = true;
    respuesta_ = RespuestaErrorSql::Continuar;
    hide();
    Ventanas::MuestraTodas();
    done(QDialog::Accepted);
}

void FrmCapturaError::salir()
{
    if (terminada_)
        return;
    terminada_ = true;
    respuesta_ = RespuestaErrorSql::CerrarPrograma;
    done(QDialog::Rejected);
}

// After an answer the event is just accepted, so a choice to close the program is kept.
void FrmCapturaError::closeEvent(QCloseEvent *e)
{
    // Any other way of closing counts as "Continuar".
    if (!terminada_)
        continuar();
    e->accept();
}
