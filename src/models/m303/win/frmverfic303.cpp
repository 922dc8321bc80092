/*
 * Lets the user choose a period and a folder, lists the matching files and shows the chosen one in
 * a panel of read-only boxes. VerFic303 supplies the list, the record text and the design;
 * construyePanel turns each field of the design into a box stored in cajas_ under its control
 * name, and muestraRegistro finds it again by that name to fill it. formato_ tells which design
 * the present boxes follow, so the two must change together. Giving the list the focus blanks the
 * boxes, and opening a file fills them.
 */
#include "models/m303/win/frmverfic303.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "models/m303/verfic303.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Where a group of the panel goes: the top across the panel (two fields a row),
// or the left or right column.
enum Sitio { Arriba = -1, Izquierda = 0, Derecha = 1 };
// A group name not tested here goes to the left column, so a new group in a design still appears.
// The values of Izquierda and Derecha also serve as indexes into the two-element col array of
// construyePanel; Arriba is -1 and must be handled before that array is used.
Sitio sitioDe(const QString &grupo)
{
    if (grupo == QStringLiteral("Identificación"))
        return Arriba;
    if (grupo == QStringLiteral("Resultado") || grupo == QStringLiteral("Información adicional")
        || grupo == QStringLiteral("Declaración"))
        return Derecha;
    return Izquierda;
}

// A field that joins the row of the field before it: the rate and the quota of a group.
int columnaEnFila(const VerFic303::CampoVisor &c)
{
    // The match is on the exact label text: a label worded otherwise in the design returns 0 and
    // starts a row of its own.
    if (c.etiqueta == QLatin1String("Tipo %"))
        return 1;
    if (c.etiqueta == QLatin1String("Cuota"))
        return 2;
    return 0;
}

}

frmVerFic303::frmVerFic303(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVerFic303"));
    setWindowTitle(QStringLiteral("Visualización Fichero Modelo 303"));

    Qvtool1 = new Qvtool(this);
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Cerrar);
    Qvtool1->setExtra(1, QStringLiteral("Buscar"), QStringLiteral("Buscar los ficheros del periodo"));
    Qvtool1->boton(Qvtool::Extra1)->setIcon(QIcon(Imagenes::Lupa()));
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvExtra1)
            ListaFicheros();
        else if (ev == Qvtool::EvCerrar)
            close();
    });

    auto *marcoPer = new QGroupBox(QStringLiteral(" Seleccione el periodo. "), this);
    auto *lp = new QHBoxLayout(marcoPer);
    cmbPer = new QComboBox(marcoPer);
    cmbPer->setObjectName(QStringLiteral("cmbPer"));
    cmbPer->addItems(VerFic303::Periodos());
    // The filter lets eventFilter turn Enter in this combo into a move to the folder box.
    cmbPer->installEventFilter(this);
    lp->addWidget(cmbPer);

    auto *marcoRuta = new QGroupBox(QStringLiteral(" Ruta Presentación Telemática "), this);
    auto *lr = new QHBoxLayout(marcoRuta);
    Truta = new txtLetras(marcoRuta);
    Truta->setObjectName(QStringLiteral("Truta"));
    Truta->setLupa(true);
    Truta->setTeclaEnter(false);
    lr->addWidget(Truta);
    connect(Truta, &CajaFamilia::Lupa, this, [this](int) { EligeCarpeta(); });
    connect(Truta, &CajaFamilia::KeyPress, this, [this](int, int &ascii) {
        if (ascii != 13)
            return;
        ascii = 0;
        // Enter on an empty box opens the chooser; with text in it, it lists the folder and moves
        // to the list, whose focus event shows the panel with blank boxes.
        if (Truta->text().trimmed().isEmpty()) {
            EligeCarpeta();
        } else {
            ListaFicheros();
            ListView1->setFocus();
        }
    });

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->installEventFilter(this);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { AbreSeleccionado(); });

    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(marcoPer);
    izquierda->addWidget(marcoRuta);
    izquierda->addWidget(new QLabel(QStringLiteral("Ficheros:"), this));
    izquierda->addWidget(ListView1, 1);

    PicDatosTipo1 = new QScrollArea(this);
    PicDatosTipo1->setObjectName(QStringLiteral("PicDatosTipo1"));
    PicDatosTipo1->setWidgetResizable(true);
    // formato_ already holds its in-class default, Antiguo, so the first panel follows that
    // design. The scroll area takes ownership of the widget.
    PicDatosTipo1->setWidget(construyePanel(formato_));
    PicDatosTipo1->setVisible(false);
    // Hidden or shown, the panel keeps its room: the list never moves under the pointer
    // when its first click shows the panel.
    QSizePolicy sitio = PicDatosTipo1->sizePolicy();
    sitio.setRetainSizeWhenHidden(true);
    PicDatosTipo1->setSizePolicy(sitio);

    auto *cuerpo = new QHBoxLayout;
    auto *contIzq = new QWidget(this);
    contIzq->setLayout(izquierda);
    contIzq->setFixedWidth(265);
    cuerpo->addWidget(contIzq);
    cuerpo->addWidget(PicDatosTipo1, 1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(Qvtool1);
    l->addLayout(cuerpo, 1);
    resize(1360, 860);

    // The filing folder, and the year's 303 folder under the per-year option.
    QString carpeta = Mmain::Valores().RutaInter;
    // With the option at "S", a base folder of C:/Envios and the year 2024 give
    // C:/Envios/2024/303; otherwise the base folder is used as it is.
    if (FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("CarSep"), Mmain::IniAjustesFamilia())
        == QLatin1String("S"))
        carpeta = QDir(carpeta).filePath(QString::number(Edition::actual().ano()) + QStringLiteral("/303"));
    Truta->setText(QDir::toNativeSeparators(carpeta));
    // Opening the window lists nothing; the search button or Enter in the folder box does that.
    cmbPer->setCurrentIndex(0);
}

// Returns a panel with no parent, which the caller must hand to PicDatosTipo1 at once. cajas_ and
// LblTipoRegistro are pointed at the new controls here, so the panel built before can no longer be
// filled once this has run.
QWidget *frmVerFic303::construyePanel(VerFic303::Formato formato)
{
    cajas_.clear();
    auto *panel = new QWidget;
    auto *v = new QVBoxLayout(panel);
    LblTipoRegistro = new QLabel(QStringLiteral("TIPO DE REGISTRO 1:   REGISTRO DE LA ENTIDAD DECLARANTE."), panel);
    LblTipoRegistro->setObjectName(QStringLiteral("LblTipoRegistro"));
    QFont f = LblTipoRegistro->font();
    f.setBold(true);
    LblTipoRegistro->setFont(f);
    v->addWidget(LblTipoRegistro);
    auto *arriba = new QVBoxLayout;
    v->addLayout(arriba);
    auto *columnas = new QHBoxLayout;
    QVBoxLayout *col[2] = {new QVBoxLayout, new QVBoxLayout};
    columnas->addLayout(col[0], 5);
    columnas->addLayout(col[1], 4);
    v->addLayout(columnas);

    QGridLayout *rejilla = nullptr;
    int fila = -1;
    int enGrupo = 0;
    bool dosPorFila = false;
    QString grupo;
    for (const VerFic303::CampoVisor &c : VerFic303::Diseno(formato)) {
        // A new box opens whenever the group name differs from that of the previous field, so the
        // fields of a group must be consecutive in the design; a name that came back later would
        // get a second box. The null test covers the first field, even one with an empty group
        // name.
        if (!rejilla || c.grupo != grupo) {
            grupo = c.grupo;
            const Sitio sitio = sitioDe(grupo);
            auto *g = new QGroupBox(grupo, panel);
            rejilla = new QGridLayout(g);
            rejilla->setHorizontalSpacing(4);
            rejilla->setVerticalSpacing(2);
            // Column 1 holds the label, so it takes the spare width while the boxes keep theirs.
            rejilla->setColumnStretch(1, 1);
            dosPorFila = sitio == Arriba;
            if (dosPorFila) {
                // In the two-field layout the second label falls in column 4 and stretches like
                // the first.
                rejilla->setColumnStretch(4, 1);
                arriba->addWidget(g);
            } else {
                col[sitio]->addWidget(g);
            }
            fila = -1;
            enGrupo = 0;
        }
        int enFila = columnaEnFila(c);
        // In the top group the fields simply alternate: numbers 0 and 1 share row 0, 2 and 3 share
        // row 1. Elsewhere a row starts at each field that is neither rate nor quota. The fila < 0
        // test gives a group that opens with a rate or quota its row 0, since -1 is not a valid
        // grid row.
        if (dosPorFila) {
            enFila = enGrupo % 2;
            if (enFila == 0)
                ++fila;
        } else if (enFila == 0 || fila < 0) {
            ++fila;
        }
        ++enGrupo;
        // Boxes as wide as what they usually show: an amount of up to "-9.999.999,99",
        // a rate, a text of its length (a long name scrolls inside its box).
        const int digito = panel->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        QLineEdit *caja;
        if (c.clase == VerFic303::Clase::Importe) {
            auto *n = new txtNum(panel);
            n->setEnteros(15);
            n->setDecimales(2);
            // Importe also covers the rates, recognised by a length of 5. With a digit 7 pixels
            // wide, a rate box measures 6 * 7 + 14 = 56 and an amount box 13 * 7 + 14 = 105.
            n->setFixedWidth(digito * (c.longitud == 5 ? 6 : 13) + 14);
            caja = n;
        } else {
            auto *t = new txtLetras(panel);
            // Text widths are held between 6 and 30 digits: a length of 1 counts as 6 and one of
            // 40 as 30. A date takes 26 whatever its length in the record.
            const int ancho = c.clase == VerFic303::Clase::Fecha ? 26 : qMax(c.longitud, 6);
            t->setMinimumWidth(digito * qMin(ancho, 30) + 14);
            caja = t;
        }
        caja->setObjectName(c.control);
        caja->setReadOnly(true);
        // Control names must be distinct within a design: insert replaces an earlier entry, and
        // muestraRegistro would then never fill that first box.
        cajas_.insert(c.control, caja);
        auto *num = new QLabel(c.casilla, panel);
        QFont fn = num->font();
        fn.setBold(true);
        num->setFont(fn);
        // Each field of a row owns three grid columns. A plain field followed by its rate and
        // quota uses 0 to 2 for number, label and box, then 4 and 5 for the rate and 7 and 8 for
        // the quota, which carry a number but no label.
        const int base = 3 * enFila;
        if (dosPorFila) {
            auto *etq = new QLabel(c.etiqueta, panel);
            etq->setWordWrap(true);
            rejilla->addWidget(etq, fila, base + 1);
            rejilla->addWidget(caja, fila, base + 2);
        } else if (enFila == 0) {
            auto *etq = new QLabel(c.etiqueta, panel);
            etq->setWordWrap(true);
            rejilla->addWidget(num, fila, 0);
            rejilla->addWidget(etq, fila, 1);
            rejilla->addWidget(caja, fila, 2);
        } else {
            rejilla->addWidget(num, fila, base + 1);
            rejilla->addWidget(caja, fila, base + 2);
        }
    }
    // The stretch at the foot keeps the groups at the top when one column is shorter than the
    // other.
    col[0]->addStretch();
    col[1]->addStretch();
    return panel;
}

void frmVerFic303::ListaFicheros()
{
    // Panel and list are emptied before the folder is checked, so a wrong path leaves no names or
    // data from the previous search on screen.
    PicDatosTipo1->setVisible(false);
    ListView1->clear();
    const QString carpeta = QDir::fromNativeSeparators(Truta->text().trimmed());
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        ComunI::Mensaje(QStringLiteral("La ruta especificada no es correcta"), ComunI::vbInformation);
        Truta->clear();
        // The chooser only fills the folder box; the user has to search again to list the new
        // folder.
        EligeCarpeta();
        return;
    }
    // The period travels as the combo's index, so the order of the texts from Periodos must agree
    // with the one VerFic303::ListaFicheros expects.
    ListView1->addItems(VerFic303::ListaFicheros(carpeta, Edition::actual().ano(), cmbPer->currentIndex(),
                                                 Mmain::Valores().Apli));
    // Selecting the first row lets Enter open a file straight away; the selection itself reads
    // nothing.
    if (ListView1->count() > 0)
        ListView1->setCurrentRow(0);
}

void frmVerFic303::EligeCarpeta()
{
    // "Cancelar" in the chooser keeps the folder shown.
    if (const QString c = Mutilidades::EligeCarpeta(QStringLiteral("Ruta Presentación Telemática:")); !c.isEmpty())
        Truta->setText(QDir::toNativeSeparators(c));
    // The focus returns to the folder box after a choice or a cancel, so the next Enter there acts
    // on what it shows.
    Truta->setFocus();
}

void frmVerFic303::LimpiaDatos()
{
    // Amount boxes are set to the value 0 while the others lose their text. registro_ and formato_
    // stay as they were, so the boxes still fit the same design.
    for (QLineEdit *c : std::as_const(cajas_)) {
        if (auto *n = qobject_cast<txtNum *>(c))
            n->setValor(0);
        else
            c->clear();
    }
    LblTipoRegistro->clear();
}

void frmVerFic303::AbreSeleccionado()
{
    QListWidgetItem *it = ListView1->currentItem();
    if (!it)
        return;
    const QString nombre = it->text();
    // The path is put together from the folder box as it reads now, so that box must still name
    // the folder that was listed.
    const QString ruta = QDir(QDir::fromNativeSeparators(Truta->text().trimmed())).filePath(nombre);
    bool existe = false;
    Mmain::Progreso(true, QStringLiteral("Cargando Fichero del Modelo 303 "));
    registro_ = VerFic303::LeeRegistro(ruta, &existe);
    Mmain::Progreso(false, QString());
    // The message does not end the call: muestraRegistro still runs on whatever LeeRegistro
    // returned.
    if (!existe)
        ComunI::Mensaje(QStringLiteral("El fichero especificado no existe"), ComunI::vbInformation);
    muestraRegistro(nombre);
}

void frmVerFic303::muestraRegistro(const QString &nombre)
{
    // The boxes of the design the record follows: the panel is laid out again when it changes.
    const VerFic303::Formato f = VerFic303::FormatoDe(registro_);
    if (f != formato_) {
        formato_ = f;
        // construyePanel runs first and refills cajas_; only then does setWidget delete the old
        // panel with its boxes, so no pointer to a deleted box remains in the table.
        PicDatosTipo1->setWidget(construyePanel(f));
    }
    LblTipoRegistro->setText(f == VerFic303::Formato::Antiguo
                                 ? nombre
                                 : nombre + QStringLiteral("   (") + VerFic303::NombreFormato(f) + QLatin1Char(')'));
    PicDatosTipo1->setVisible(true);
    for (const VerFic303::CampoVisor &c : VerFic303::Diseno(f)) {
        // A name missing from the table gives a null pointer, which both branches below pass over.
        QLineEdit *caja = cajas_.value(c.control);
        if (auto *n = qobject_cast<txtNum *>(caja)) {
            n->setValor(VerFic303::ImporteDe(c, registro_));
        } else if (caja) {
            caja->setText(VerFic303::TextoCampo(c, registro_));
            // Setting the text leaves the cursor at its end; moving it to 0 makes a long name show
            // its beginning.
            caja->setCursorPosition(0);
        }
    }
}

void frmVerFic303::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmVerFic303::eventFilter(QObject *o, QEvent *e)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // tested.
    const bool intro = e->type() == QEvent::KeyPress
                    && (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return
                        || static_cast<QKeyEvent *>(e)->key() == Qt::Key_Enter);
    if (o == cmbPer && intro) {
        Truta->setFocus();
        return true;
    }
    if (o == ListView1 && intro) {
        AbreSeleccionado();
        return true;
    }
    // This runs each time the list gains the focus, so coming back to it blanks a record already
    // shown. With a double click the first press brings the focus and clears, and the file is
    // opened afterwards. The event is not consumed, because the list needs it too.
    if (o == ListView1 && e->type() == QEvent::FocusIn) {
        PicDatosTipo1->setVisible(true);
        LimpiaDatos();
    }
    return QWidget::eventFilter(o, e);
}
