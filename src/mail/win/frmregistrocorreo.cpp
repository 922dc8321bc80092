/*
 * Runs the mail history dialog, from the SQL query to the table, the print and the panel of
 * attached files. CargaRegistro reads the rows into filas_, which the print uses, and copies them
 * as text into Data, which the grid shows. A change of current row passes through filaActual to
 * the message line, and a double click opens the attachments panel through MuestraAdjuntos until
 * cierraAdjuntos hides it. The constructor only builds and connects the widgets, so Carga has to
 * be called for the heading and the range boxes to be filled.
 */
#include "mail/win/frmregistrocorreo.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/win/grid_datos.h"

#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

FrmRegistroCorreo::FrmRegistroCorreo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRegistroCorreo"));
    setWindowTitle(QStringLiteral("Histórico Envío de correos"));
    setModal(true);
    resize(900, 520);
    Qvtool = new ::Qvtool(this);
    // Each button starts hidden, so one that Qvtool gains later stays out of this window until it
    // is shown here by name.
    for (int b = 0; b < ::Qvtool::NumBotones; ++b)
        Qvtool->setBotonVisible(::Qvtool::Boton(b), false);
    Qvtool->setBotonVisible(::Qvtool::Filtro, true);
    Qvtool->setBotonVisible(::Qvtool::Imprimir, true);
    Qvtool->setBotonVisible(::Qvtool::Cerrar, true);
    connect(Qvtool, &::Qvtool::ButtonClick, this, [this](int e) {
        if (e == ::Qvtool::EvFiltro) {
            Mmain::Progreso(true, QStringLiteral("CONSULTANDO ..."));
            CargaRegistro(false);
            Mmain::Progreso(false, QString());
        } else if (e == ::Qvtool::EvImprimir) {
            // Prints what the last load left in filas_, so a range typed since then does not count
            // until the filter runs again.
            GridDatos g;
            g.cargaRecordset(filas_);
            ComGrid::ImprimeGrid(g, true, windowTitle(), windowTitle(), QStringLiteral("V"));
        } else if (e == ::Qvtool::EvCerrar) {
            close();
        }
    });
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtDato1 = new txtLetras(this);
    txtDato1->setObjectName(QStringLiteral("txtDato1"));
    txtDato2 = new txtLetras(this);
    txtDato2->setObjectName(QStringLiteral("txtDato2"));
    // Enter in the final key runs the same query as the filter button, without the progress
    // notice.
    connect(txtDato2, &QLineEdit::returnPressed, this, [this] { CargaRegistro(false); });
    Data = new QStandardItemModel(this);
    // The order of these columns is fixed by CargaRegistro, which fills them by position, and by
    // the readers of column 4 (Adjuntos) and column 6 (Usuario).
    Data->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("C.I.F."), QStringLiteral("Para"),
                                     QStringLiteral("Asunto"), QStringLiteral("Adjuntos"), QStringLiteral("Estado"),
                                     QStringLiteral("Usuario")});
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(Data);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to the earlier one would not follow the grid.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { filaActual(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] {
        // MuestraAdjuntos falls back to row 0 when there is no current row, so it must not run on
        // an empty model.
        if (Data->rowCount() > 0)
            MuestraAdjuntos();
    });
    Lblmensa = new QvMensa(this);
    Lblmensa->setObjectName(QStringLiteral("Lblmensa"));
    PicDes = new QFrame(this);
    PicDes->setObjectName(QStringLiteral("PicDes"));
    PicDes->setFrameShape(QFrame::Box);
    List1 = new QListWidget(PicDes);
    List1->setObjectName(QStringLiteral("List1"));
    auto *cierra = new QPushButton(QStringLiteral("Cerrar"), PicDes);
    cierra->setObjectName(QStringLiteral("CmdCie"));
    connect(cierra, &QPushButton::clicked, this, [this] { cierraAdjuntos(); });
    auto *pd = new QVBoxLayout(PicDes);
    pd->addWidget(new QLabel(QStringLiteral(" Lista de Archivos adjuntos"), PicDes));
    pd->addWidget(List1);
    pd->addWidget(cierra);
    PicDes->hide();

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("C.I.F. inicial ...."), txtDato1);
    f->addRow(QStringLiteral("C.I.F. final ....."), txtDato2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool);
    v->addWidget(Label3);
    v->addLayout(f);
    v->addWidget(Grid, 1);
    v->addWidget(PicDes);
    v->addWidget(Lblmensa);
}

// The initial load does not read the range boxes, so it can run before they are filled. The range
// set afterwards goes from the lowest to the highest key of nine characters and applies from the
// next filter.
void FrmRegistroCorreo::Carga()
{
    CargaRegistro(true);
    txtDato1->setText(QStringLiteral("000000000"));
    txtDato2->setText(QStringLiteral("ZZZZZZZZZ"));
    Label3->setText(QStringLiteral("Envío de Correos       Ejercicio ") + QString::number(Edition::actual().ano()));
}

// Gives the folder in capitals with its final separator, whichever of the two separators comes
// last: "c:/docs/a.pdf" gives "C:/DOCS/". Without a separator both searches give -1, so left(0)
// returns an empty string.
QString FrmRegistroCorreo::CarpetaFichero(const QString &ruta)
{
    const QString r = ruta.toUpper();
    const int i = int(std::max(r.lastIndexOf(QLatin1Char('\\')), r.lastIndexOf(QLatin1Char('/'))));
    return r.left(i + 1);
}

// The counterpart of CarpetaFichero: "c:/docs/a.pdf" gives "A.PDF". Without a separator the index
// is -1 and mid(0) returns the whole text.
QString FrmRegistroCorreo::NombreFichero(const QString &ruta)
{
    const QString r = ruta.toUpper();
    const int i = int(std::max(r.lastIndexOf(QLatin1Char('\\')), r.lastIndexOf(QLatin1Char('/'))));
    return r.mid(i + 1);
}

// Rebuilds filas_ and Data together. Inicial swaps the range for a fixed key and silences the
// notice of no results, so opening the window does not raise it.
void FrmRegistroCorreo::CargaRegistro(bool Inicial)
{
    // A leading E is dropped from the key for display: "E12345678" is shown as "12345678", and a
    // key without it is shown whole.
    QString sql = QStringLiteral(
        "SELECT fecha, CASE WHEN SUBSTR(empcli, 1, 1) = 'E' THEN SUBSTR(empcli, 2) ELSE empcli END AS empcli, "
        "para, asunto, adjuntos, estado, usuario FROM registrocorreo WHERE ejer = ?");
    // Parameters are bound by position, so each one is added in the same order as its question
    // mark: year, company if there is one, then the range.
    ModSQL::Parametros p{Edition::actual().ano()};
    // Company 0 means no filter by company.
    if (Empresa != 0) {
        sql += QStringLiteral(" AND codemp = ?");
        p << Empresa;
    }
    if (Inicial) {
        sql += QStringLiteral(" AND empcli = '0'");
    } else {
        sql += QStringLiteral(" AND empcli >= ? AND empcli <= ? ORDER BY fecha DESC");
        p << txtDato1->text() << txtDato2->text();
    }
    Data->removeRows(0, Data->rowCount());
    Recordset &rs = filas_;
    rs = Recordset();
    try {
        ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos, false);
    } catch (const ErrorSql &) {
        // A failed query leaves a fresh, closed recordset, so the loop below adds nothing and the
        // window ends as it does with no rows.
        rs = Recordset();
    }
    for (rs.MoveFirst(); rs.estaAbierto() && !rs.Eof(); rs.MoveNext()) {
        QList<QStandardItem *> fila;
        const QDate fecha = QvaRCom::NuloAFecha(rs[QStringLiteral("fecha")]);
        fila << new QStandardItem(fecha.toString(QStringLiteral("dd/MM/yyyy")));
        for (const char *c : {"empcli", "para", "asunto", "adjuntos", "estado", "usuario"}) {
            QString t = QvaRCom::NuloACadena(rs[QLatin1String(c)]);
            // A send whose delivery the server did not confirm reads in words, not as its digit.
            if (qstrcmp(c, "estado") == 0 && t.trimmed() == QLatin1String("3"))
                t = QStringLiteral("Estado desconocido");
            fila << new QStandardItem(t);
        }
        Data->appendRow(fila);
    }
    // The loop left the recordset at its end; it goes back to the first row because filas_ is kept
    // for printing.
    rs.MoveFirst();
    const bool hay = Data->rowCount() > 0;
    Grid->setEnabled(hay);
    Qvtool->HabiBoton(8, hay);
    if (hay) {
        Grid->setFocus();
        Grid->selectRow(0);
        // Called directly as well, so the message line is filled without depending on the row
        // change signal.
        filaActual();
    } else if (!Inicial) {
        ComunI::Mensaje(QStringLiteral("No existen resultados en el periodo"), 0);
    }
}

// Writes the user and the attachments folder of the current row to the message line. The row is -1
// when nothing is current, as can happen while the model is being emptied, and the text then stays
// as it was.
void FrmRegistroCorreo::filaActual()
{
    const int f = Grid->currentIndex().row();
    if (f < 0 || f >= Data->rowCount())
        return;
    const QString adjuntos = Data->item(f, 4)->text().toUpper();
    const qsizetype pdf = adjuntos.indexOf(QLatin1String(".PDF"));
    // Cuts the list at the first ".PDF", so the folder is that of the first PDF and not of the
    // last file: "C:\A\X.PDF;C:\B\Y.PDF" is cut to "C:\A\X." and gives "C:\A\". With no PDF in the
    // list the folder is empty.
    const QString carpeta = pdf < 0 ? QString() : CarpetaFichero(adjuntos.left(pdf + 1));
    Lblmensa->setMensaje(QStringLiteral("Usuario:") + Data->item(f, 6)->text() + QStringLiteral("        Carpeta:") + carpeta);
}

// Needs at least one row in Data. The grid and both range boxes stay disabled while the panel is
// open, and cierraAdjuntos is what enables them again.
void FrmRegistroCorreo::MuestraAdjuntos()
{
    const int f = Grid->currentIndex().row() < 0 ? 0 : Grid->currentIndex().row();
    Grid->setEnabled(false);
    txtDato1->setEnabled(false);
    txtDato2->setEnabled(false);
    List1->clear();
    // Paths are separated by semicolons and empty parts are skipped, so "A.PDF;;B.PDF" lists two
    // files.
    for (const QString &p : Data->item(f, 4)->text().toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        List1->addItem(NombreFichero(p));
    PicDes->show();
    List1->setFocus();
}

// Undoes what MuestraAdjuntos disabled; a control added to one of the two must be added to the
// other.
void FrmRegistroCorreo::cierraAdjuntos()
{
    PicDes->hide();
    Grid->setEnabled(true);
    txtDato1->setEnabled(true);
    txtDato2->setEnabled(true);
    Grid->setFocus();
}

void FrmRegistroCorreo::keyPressEvent(QKeyEvent *e)
{
    // Escape is taken before QDialog sees it, since QDialog would close the whole window even with
    // the panel open. The first Escape closes the panel, the next one the window.
    if (e->key() == Qt::Key_Escape) {
        if (PicDes->isVisible())
            cierraAdjuntos();
        else
            close();
        return;
    }
    QDialog::keyPressEvent(e);
}
