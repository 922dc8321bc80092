/*
 * Lets the user build a filter row by row and turns the rows into an expression, a readable
 * condition and a list of rows. The first show fills the lists from the recordset, so that must be
 * set beforehand. Choosing a field opens its comparison, a value editor suited to its kind and the
 * next row; blanking it closes everything below. Accepting gathers the open rows and hands them to
 * the filter builder. A flag silences the field lists while code changes them, and an event filter
 * makes Enter walk through the rows.
 */
#include "ui/win/frmcreafiltro.h"
#include "data/valores_programa.h"
#include "data/interaccion.h"
#include "ui/filtro_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Reads a number with points for thousands and a comma for decimals: "1.234,5" gives 1234.5. Text
// that is not a number, an empty box or a lone "-" included, counts as 0.
double numeroDeCaja(const QString &t)
{
    QString s = t.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d : 0.0;
}

}

FrmCreaFiltro::FrmCreaFiltro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCreaFiltro"));
    setWindowTitle(QStringLiteral("Establecer Filtro"));
    auto *marco = new QGroupBox(QStringLiteral("Rangos Filtro "), this);
    auto *rej = new QGridLayout(marco);
    rej->addWidget(new QLabel(QStringLiteral("Campo")), 0, 0);
    rej->addWidget(new QLabel(QStringLiteral("Comparado")), 0, 1);
    rej->addWidget(new QLabel(QStringLiteral("Valor de Comparación")), 0, 2);
    for (int i = 0; i < kFilas; ++i) {
        cboCampo1[i] = new QComboBox(marco);
        cboCampo1[i]->setObjectName(QStringLiteral("cboCampo1_%1").arg(i));
        cboCampo1[i]->setMinimumWidth(140);
        cbotxtComp1[i] = new QComboBox(marco);
        cbotxtComp1[i]->setObjectName(QStringLiteral("cbotxtComp1_%1").arg(i));
        Txtvalor[i] = new QLineEdit(marco);
        Txtvalor[i]->setObjectName(QStringLiteral("Txtvalor_%1").arg(i));
        Tnum[i] = new QLineEdit(marco);
        Tnum[i]->setObjectName(QStringLiteral("Tnum_%1").arg(i));
        Tnum[i]->setAlignment(Qt::AlignRight);
        // Only an optional minus, digits and points, and one comma followed by digits can be
        // typed; the points are not checked for position.
        Tnum[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^-?[0-9.]*(,[0-9]*)?$")), Tnum[i]));
        Tfec[i] = new QDateEdit(marco);
        Tfec[i]->setObjectName(QStringLiteral("Tfec_%1").arg(i));
        Tfec[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        Tfec[i]->setCalendarPopup(true);
        const int f = i + 1;
        rej->addWidget(cboCampo1[i], f, 0);
        rej->addWidget(cbotxtComp1[i], f, 1);
        // The three value editors share one grid cell, so no more than one of them should be shown
        // at a time.
        rej->addWidget(Txtvalor[i], f, 2);
        rej->addWidget(Tnum[i], f, 2);
        rej->addWidget(Tfec[i], f, 2);
        for (QWidget *w : {static_cast<QWidget *>(cboCampo1[i]), static_cast<QWidget *>(cbotxtComp1[i]),
                           static_cast<QWidget *>(Txtvalor[i]), static_cast<QWidget *>(Tnum[i]),
                           static_cast<QWidget *>(Tfec[i])})
            w->installEventFilter(this);
        // A union joins a row to the next, so the last row has none; code indexing cboUnion1 must
        // keep i below kFilas - 1.
        if (i < kFilas - 1) {
            cboUnion1[i] = new QComboBox(marco);
            cboUnion1[i]->setObjectName(QStringLiteral("cboUnion1_%1").arg(i));
            cboUnion1[i]->installEventFilter(this);
            rej->addWidget(cboUnion1[i], f, 3);
        }
        // The signal also fires when code changes the list, so without the flag every refill or
        // reset would run eligeCampo again for each row touched.
        connect(cboCampo1[i], &QComboBox::currentIndexChanged, this, [this, i] {
            if (!rellenando_) eligeCampo(i);
        });
    }
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdBorrar = new QPushButton(QStringLiteral("&Borrar"), this);
    // Enter is used to move between the fields, so no button may become the default one and answer
    // it.
    cmdAceptar->setAutoDefault(false);
    cmdCancelar->setAutoDefault(false);
    cmdBorrar->setAutoDefault(false);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmCreaFiltro::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmCreaFiltro::reject);
    // Setting the first field to its blank entry fires the handler above, and that resets all the
    // rows.
    connect(cmdBorrar, &QPushButton::clicked, this, [this] { cboCampo1[0]->setCurrentIndex(0); });
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    botones->addWidget(cmdBorrar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(botones);
}

// For "PERSONAL" the kind comes from the file and the recordset is not consulted. Otherwise it
// follows from the column type, and an empty string is returned without a recordset or when the
// field is not in it.
QString FrmCreaFiltro::ClaseCampo(const QString &campo) const
{
    if (Listado.compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0)
        return FiltroDialogo::ClaseDeFichero(QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("Operarios19.ini")),
                                             campo);
    if (!Rst) return QString();
    const int col = int(Rst->nombresCampos().indexOf(campo));
    return col < 0 ? QString() : FiltroDialogo::ClaseDeTipo(ComGrid::TipoAdoColumna(*Rst, col));
}

void FrmCreaFiltro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Filling happens once per dialog object: showing it again keeps the rows as they were, and a
    // recordset set later does not refresh the field lists.
    if (!activado_) {
        activado_ = true;
        primeraActivacion();
    }
}

void FrmCreaFiltro::primeraActivacion()
{
    rellenando_ = true;
    const QStringList campos = Rst ? Rst->nombresCampos() : QStringList();
    for (int i = 0; i < kFilas; ++i) {
        cboCampo1[i]->clear();
        // The blank entry at index 0 stands for "no field"; resetting a row relies on that
        // position.
        cboCampo1[i]->addItem(QString());
        cboCampo1[i]->addItems(campos);
        cbotxtComp1[i]->clear();
        cbotxtComp1[i]->addItems(FiltroDialogo::Comparaciones());
        // Only the first row starts open, and each further one is opened by the choice before it,
        // so the rows in use have no gaps.
        cboCampo1[i]->setEnabled(i == 0);
        cbotxtComp1[i]->setEnabled(false);
        Txtvalor[i]->setEnabled(false);
        Tnum[i]->hide();
        Tfec[i]->hide();
        if (i < kFilas - 1) {
            cboUnion1[i]->clear();
            cboUnion1[i]->addItems({QStringLiteral("Y"), QStringLiteral("O")});
            cboUnion1[i]->setEnabled(false);
        }
    }
    rellenando_ = false;
    cmdAceptar->setEnabled(false);
    cmdBorrar->setEnabled(false);
    cboCampo1[0]->setFocus();
}

// Runs when the user picks a field in row i, and for row 0 through the delete button. A blank
// choice closes this row and all below it; a real one prepares this row and opens the next.
void FrmCreaFiltro::eligeCampo(int i)
{
    const QString campo = cboCampo1[i]->currentText();
    if (campo.isEmpty()) {
        cmdAceptar->setEnabled(false);
        cmdBorrar->setEnabled(false);
        rellenando_ = true;
        // Blanking row 1, for example, clears its comparison and value, empties and disables the
        // fields of rows 2 to 4, and leaves row 0 alone. The plain text box returns as the
        // visible, disabled editor.
        for (int k = i; k < kFilas; ++k) {
            if (k > i) { cboCampo1[k]->setCurrentIndex(0); cboCampo1[k]->setEnabled(false); }
            cbotxtComp1[k]->setCurrentIndex(0);
            cbotxtComp1[k]->setEnabled(false);
            if (k < kFilas - 1) { cboUnion1[k]->setCurrentIndex(0); cboUnion1[k]->setEnabled(false); }
            Txtvalor[k]->clear();
            Txtvalor[k]->setEnabled(false);
            Txtvalor[k]->show();
            Tnum[k]->hide();
            Tfec[k]->hide();
        }
        rellenando_ = false;
        cboCampo1[i]->setEnabled(true);
        return;
    }
    cmdAceptar->setEnabled(true);
    cmdBorrar->setEnabled(true);
    if (i < kFilas - 1) {
        cboUnion1[i]->setEnabled(true);
        // Picking another field puts the union back to "Y", just as the comparison below returns
        // to its first entry.
        cboUnion1[i]->setCurrentIndex(0);
        cboCampo1[i + 1]->setEnabled(true);
    }
    const QString clase = ClaseCampo(campo);
    Txtvalor[i]->hide();
    Tnum[i]->hide();
    Tfec[i]->hide();
    if (clase == QLatin1String("C")) {
        Txtvalor[i]->clear();
        // As long as the field's value in the current row.
        int largo = 0;
        if (Rst && FilaActual >= 0 && FilaActual < Rst->filas().size()) {
            const int col = int(Rst->nombresCampos().indexOf(campo));
            largo = int(Valor::desdeVariant(Rst->filas().at(FilaActual).value(col)).aTexto().size());
        }
        // A current value of "Madrid" limits the input to 6 characters. An empty value, or a
        // current row outside the recordset, gives 32767.
        Txtvalor[i]->setMaxLength(largo > 0 ? largo : 32767);
        Txtvalor[i]->setEnabled(true);
        Txtvalor[i]->show();
    } else if (clase == QLatin1String("F")) {
        Tfec[i]->setDate(QDate::currentDate());
        Tfec[i]->setEnabled(true);
        Tfec[i]->show();
    } else {
        // Any kind other than "C" or "F", an unknown one included, gets the numeric box.
        Tnum[i]->setText(QStringLiteral("0"));
        Tnum[i]->setEnabled(true);
        Tnum[i]->show();
    }
    cbotxtComp1[i]->setEnabled(true);
    cbotxtComp1[i]->setCurrentIndex(0);
}

// isHidden tells whether the editor itself was hidden, whatever the state of its parents, so the
// answer does not depend on the dialog being on screen. The text box is the fallback.
QWidget *FrmCreaFiltro::valorVisible(int i) const
{
    if (!Tnum[i]->isHidden()) return Tnum[i];
    if (!Tfec[i]->isHidden()) return Tfec[i];
    return Txtvalor[i];
}

// Enter goes from field to comparison, value, union and the next row's field, and is swallowed at
// each step. On a blank field it jumps to the accept button, and on the last row's value it
// accepts at once.
bool FrmCreaFiltro::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    for (int i = 0; i < kFilas; ++i) {
        if (o == cboCampo1[i]) {
            if (cbotxtComp1[i]->isEnabled()) cbotxtComp1[i]->setFocus();
            else cmdAceptar->setFocus();
            return true;
        }
        if (o == cbotxtComp1[i]) { valorVisible(i)->setFocus(); return true; }
        if (o == Txtvalor[i] || o == Tnum[i] || o == Tfec[i]) {
            if (i < kFilas - 1) cboUnion1[i]->setFocus();
            else Aceptar();
            return true;
        }
        if (i < kFilas - 1 && o == cboUnion1[i]) { cboCampo1[i + 1]->setFocus(); return true; }
    }
    return QDialog::eventFilter(o, e);
}

// Results are emptied first and filled only after the builder has returned. If it throws, they
// stay empty, the message appears and the dialog remains open for correction.
void FrmCreaFiltro::Aceptar()
{
    try {
        Tag.clear();
        Cond.clear();
        Filas.clear();
        if (cboCampo1[0]->currentText().isEmpty()) {
            reject();
            return;
        }
        QList<FiltroDialogo::Fila> filas;
        // An enabled comparison marks a row with a chosen field, so the loop ends at the first row
        // without one.
        for (int i = 0; i < kFilas && cbotxtComp1[i]->isEnabled(); ++i) {
            FiltroDialogo::Fila f;
            f.campo = cboCampo1[i]->currentText();
            f.clase = ClaseCampo(f.campo);
            f.comparacion = FiltroDialogo::Comparacion(qMax(0, cbotxtComp1[i]->currentIndex()));
            if (f.clase != QLatin1String("C") && f.comparacion == FiltroDialogo::Contiene)
                cbotxtComp1[i]->setCurrentIndex(int(FiltroDialogo::MayorIgual));
            // All three editors are read whatever the kind; clase, stored with them, tells which
            // one applies.
            f.texto = Txtvalor[i]->text();
            f.numero = numeroDeCaja(Tnum[i]->text());
            f.numeroMostrado = Tnum[i]->text();
            f.fecha = Tfec[i]->date();
            f.fechaMostrada = Tfec[i]->text();
            // Index 1 is "O"; the last row has no union and gets false.
            f.o = i < kFilas - 1 && cboUnion1[i]->currentIndex() == 1;
            filas << f;
        }
        const FiltroDialogo::Resultado r = FiltroDialogo::Construye(filas);
        Tag = r.tag;
        Cond = r.cond;
        Filas = r.filas;
        hide();
        done(QDialog::Accepted);
    } catch (const std::exception &ex) {
        const QString d = QString::fromUtf8(ex.what());
        ComunI::Mensaje(QStringLiteral("Error en la intoducción de los datos\n%1\n%2").arg(d).arg(0),
                        ComunI::vbCritical, d, true, 0);
    }
}

// Cancelar, Esc and closing the window end here too. Only Tag is emptied, so callers have to test
// Tag before using Cond or Filas.
void FrmCreaFiltro::reject()
{
    Tag.clear();
    QDialog::reject();
}
