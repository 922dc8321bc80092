/*
 * Loads a text file into a plain editor and keeps two boxes with the caret's column and row. A
 * path comes from Nombre on the first show, from the path box or from the file dialog, and leads
 * to cargaFichero, except that a PDF picked in the dialog is handed to Mutilidades::AbreDocumento.
 * The editor keeps one separator character between rows, while row and column are worked out on a
 * text with CR LF, so offsets have to be converted between the two. The line end found on loading
 * is remembered for TextoFichero.
 */
#include "ui/win/frmverfic.h"
#include "data/valores_programa.h"
#include "data/ejecucion.h"
#include "data/interaccion.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/texto_fichero.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The editor's text with its line breaks as CR LF.
QString textoConCrLf(const QString &raw)
{
    // Each separator becomes two characters, so offsets in the result run ahead of the editor's by
    // one for each earlier row. For rows "ab" and "cd", the "c" is at index 3 in the editor and at
    // 4 here.
    QString t = raw;
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return t;
}

}

frmVerFic::frmVerFic(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmVerFic"));
    setWindowTitle(QStringLiteral("Edición de ficheros."));
    resize(900, 600);
    Qvtool1 = new QToolBar(this);
    Qvtool1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QStyle *st = style();
    accImprimir = Qvtool1->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Imprimir"));
    accColumna = Qvtool1->addAction(st->standardIcon(QStyle::SP_ArrowRight), QStringLiteral("Columna"));
    accColumna->setToolTip(QStringLiteral("Posicionarse en una columna"));
    accFila = Qvtool1->addAction(st->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Fila       "));
    accFila->setToolTip(QStringLiteral("Posicionarse en una Fila"));
    accSalir = Qvtool1->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"));
    // The lambda drops the bool that triggered carries; it could not be passed to Imprime, whose
    // parameter is a printer pointer.
    connect(accImprimir, &QAction::triggered, this, [this] { Imprime(); });
    connect(accColumna, &QAction::triggered, this, &frmVerFic::IrAColumna);
    connect(accFila, &QAction::triggered, this, &frmVerFic::IrAFila);
    connect(accSalir, &QAction::triggered, this, &QWidget::close);

    auto *marco = new QGroupBox(QStringLiteral("Fichero a editar "), this);
    auto *hm = new QHBoxLayout(marco);
    Truta = new QLineEdit(marco);
    Truta->setObjectName(QStringLiteral("Truta"));
    lupa = new QToolButton(marco);
    lupa->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    lupa->setToolTip(QStringLiteral("Buscar fichero"));
    hm->addWidget(Truta, 1);
    hm->addWidget(lupa);
    connect(Truta, &QLineEdit::returnPressed, this, &frmVerFic::CargaRuta);
    connect(lupa, &QToolButton::clicked, this, &frmVerFic::Examinar);

    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    Texto->setFont(f);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    Texto->installEventFilter(this);
    connect(Texto, &QPlainTextEdit::cursorPositionChanged, this, &frmVerFic::muestraPosicion);

    Tcol = new QLineEdit(this);
    TFila = new QLineEdit(this);
    for (QLineEdit *e : {Tcol, TFila}) {
        e->setReadOnly(true);
        e->setMaxLength(4);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(60);
    }
    Tcol->setObjectName(QStringLiteral("Tcol"));
    TFila->setObjectName(QStringLiteral("TFila"));
    auto *pos = new QHBoxLayout;
    pos->addStretch();
    pos->addWidget(new QLabel(QStringLiteral("Columna:"), this));
    pos->addWidget(Tcol);
    pos->addWidget(new QLabel(QStringLiteral("Fila:"), this));
    pos->addWidget(TFila);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(Qvtool1);
    v->addWidget(marco);
    v->addWidget(Texto, 1);
    v->addLayout(pos);

    // An empty result means that the dialog was cancelled; a replacement function has to keep to
    // that.
    eligeFichero = [this](const QString &carpeta) {
        return QFileDialog::getOpenFileName(this, QString(), carpeta, QStringLiteral("Ficheros texto (*.*)"));
    };
    // Nothing can be printed or searched until cargaFichero has accepted a file and enabled these.
    accImprimir->setEnabled(false);
    accColumna->setEnabled(false);
    accFila->setEnabled(false);
}

void frmVerFic::Carga()
{
    // Runs at each show and may also be called directly; only the first call acts, so showing the
    // window again keeps the text and any changes made on screen.
    if (cargada_) return;
    cargada_ = true;
    accImprimir->setEnabled(false);
    accColumna->setEnabled(false);
    accFila->setEnabled(false);
    // Without this test an empty Nombre would reach CargaRuta, which opens the file dialog when
    // the path is empty.
    if (!Nombre.isEmpty()) {
        Truta->setText(Nombre);
        CargaRuta();
    }
}

void frmVerFic::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Carga();
}

void frmVerFic::CargaRuta()
{
    const QString ruta = Truta->text().trimmed();
    if (ruta.isEmpty()) {
        Examinar();
        return;
    }
    cargaFichero(ruta);
}

void frmVerFic::cargaFichero(const QString &ruta)
{
    const QFileInfo fi(ruta);
    // A missing file or a folder ends here, with the previous text, line end and action states
    // untouched.
    if (!fi.exists() || !fi.isFile()) {
        ComunI::Mensaje(QStringLiteral("El fichero especificado no existe"), ComunI::vbInformation);
        return;
    }
    accImprimir->setEnabled(true);
    accColumna->setEnabled(true);
    accFila->setEnabled(true);
    bool ok = false;
    QString t = TextoAnsi::LeeArchivo(ruta, &ok);
    // Only a text with LF and no CR LF at all counts as an LF file. "a\nb" keeps "\n", while a
    // mixed "a\r\nb\nc" or a text of one row gets CR LF, so TextoFichero returns a mixed file with
    // CR LF throughout.
    finLinea_ = (t.contains(QLatin1Char('\n')) && !t.contains(QStringLiteral("\r\n"))) ? QStringLiteral("\n")
                                                                                       : QStringLiteral("\r\n");
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Texto->setPlainText(t);
    if (Texto->isVisible()) Texto->setFocus();
    muestraPosicion();
}

void frmVerFic::Examinar()
{
    const QString carpeta = Rutas::Mapea(Mmain::Valores().RutaInter);
    const QString f = eligeFichero ? eligeFichero(carpeta) : QString();
    // Cancelling clears the path box but leaves the loaded text in place, since neither branch
    // below runs.
    Truta->setText(f);
    if (f.right(3).compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        Mutilidades::AbreDocumento(f);
        return;
    }
    // Goes straight to cargaFichero and not through CargaRuta, which would open the dialog again
    // on an empty path.
    if (!f.isEmpty()) cargaFichero(f);
}

QString frmVerFic::TextoFichero() const
{
    // The raw text is used because toPlainText would turn non-breaking spaces into ordinary ones.
    QString t = Texto->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, finLinea_);
    return t;
}

int frmVerFic::Offset() const
{
    const QString raw = Texto->document()->toRawText();
    // The separator is swapped for a single LF, one character for one, so selectionStart still
    // points at the same place. The leading :: is needed because the method TextoFichero hides the
    // namespace of that name inside this class.
    return ::TextoFichero::DesdeEditor(QString(raw).replace(QChar::ParagraphSeparator, QLatin1Char('\n')),
                                     Texto->textCursor().selectionStart());
}

void frmVerFic::muestraPosicion()
{
    const QString raw = Texto->document()->toRawText();
    // Only the text before the caret is needed to place it. With a selection, its start is what
    // counts, whichever end the user is moving.
    const QString antes = textoConCrLf(raw.left(Texto->textCursor().selectionStart()));
    const ::TextoFichero::FilaColumna p = ::TextoFichero::Posicion(antes);
    Tcol->setText(QString::number(p.columna));
    TFila->setText(QString::number(p.fila));
    // No events handled here: this runs inside focus and mouse events, and a click
    // handled here would reach its button before its own press (a lost first click).
    // The boxes are painted when the event that moved the caret returns.
}

void frmVerFic::ponCaret(int offset, bool seleccionaUno)
{
    // The offset received counts in the CR LF text, so the same text is rebuilt here for AEditor
    // to turn it into an editor position.
    const QString texto = textoConCrLf(Texto->document()->toRawText());
    QTextCursor c = Texto->textCursor();
    c.setPosition(::TextoFichero::AEditor(texto, offset));
    // A jump to a column selects the character there, so the target stands out; a jump to a row
    // puts the caret at the start of that row.
    if (seleccionaUno) c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    else c.movePosition(QTextCursor::StartOfBlock);
    Texto->setTextCursor(c);
    muestraPosicion();
}

void frmVerFic::IrAColumna()
{
    const Valor v = ComunI::PideDato(QStringLiteral("Teclee la Columna a buscar:"), 3, 0, 5, 0, 0,
                                     QStringLiteral("Buscar Columna"));
    // The answer may come as a number or as text. Text that is not a whole number gives 0, and 0
    // means no jump: the caret stays and only the focus returns to the editor.
    const int col = v.esNumero() ? int(v.numero()) : v.aTexto().trimmed().toInt();
    if (col != 0) {
        const QString texto = textoConCrLf(Texto->document()->toRawText());
        // The column is looked for in the row that TFila shows, so the caret's row decides where
        // the jump goes.
        ponCaret(::TextoFichero::OffsetColumna(texto, TFila->text().toInt(), col), true);
    }
    Texto->setFocus();
}

void frmVerFic::IrAFila()
{
    const Valor v = ComunI::PideDato(QStringLiteral("Teclee la Fila a buscar:"), 3, 0, 5, 0, 0,
                                     QStringLiteral("Buscar Fila"));
    const int fila = v.esNumero() ? int(v.numero()) : v.aTexto().trimmed().toInt();
    if (fila != 0) {
        const QString texto = textoConCrLf(Texto->document()->toRawText());
        ponCaret(::TextoFichero::OffsetFila(texto, fila), false);
    }
    Texto->setFocus();
}

void frmVerFic::Imprime(QPrinter *destino)
{
    QPrinter propia;
    // A printer passed in stays the caller's; without one, the local default printer is used and
    // ends with this call.
    QPrinter *p = destino ? destino : &propia;
    const QTextCursor c = Texto->textCursor();
    QTextDocument doc;
    doc.setDefaultFont(Texto->font());
    // selectedText separates rows with the paragraph separator, which is turned into LF so that
    // the new document gets its rows back.
    doc.setPlainText(c.hasSelection() ? c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                                      : Texto->toPlainText());
    doc.print(p);
}

void frmVerFic::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmVerFic::eventFilter(QObject *o, QEvent *e)
{
    // Refreshes the boxes on these events as well as on cursorPositionChanged. The event is not
    // consumed, so the editor still handles it afterwards.
    if (o == Texto && (e->type() == QEvent::FocusIn || e->type() == QEvent::KeyRelease
                       || e->type() == QEvent::MouseButtonRelease))
        muestraPosicion();
    return QWidget::eventFilter(o, e);
}
