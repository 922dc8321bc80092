/*
 * Shows a text file one line per row and splits the selected line into read-only boxes. A path
 * typed, picked or given in RutaFichero goes through AbreRuta to Carga, which fills ListView1;
 * Decodifica then shows the panels that VerFic340 names for the line. The constructor builds the
 * panels once, and construyePanel records them in paneles_ and their boxes in cajas_, the two
 * lookups the later methods depend on. ListView1 has to exist before the panels, since their boxes
 * copy its font.
 */
#include "models/m340/win/frmverfic340.h"

#include "common/ejecuta_modelos.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "data/ejecucion.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "platform/rutas.h"
#include "platform/texto_ansi.h"
#include "ui/acciones_principal.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using Panel = VerFic340::Panel;

FrmverFic340::FrmverFic340(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmverFic340"));
    setWindowTitle(QStringLiteral("Visualización fichero modelo 340"));

    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    // Every standard button but Cerrar is hidden; the filing run gets the extra button 1, which
    // comes back as EvExtra1.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Cerrar);
    Qvtool1->setExtra(1, QStringLiteral("Internet"), QStringLiteral("Presentar los ficheros del 340 del periodo"));
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvExtra1)
            Internet();
        else if (ev == Qvtool::EvCerrar)
            close();
    });

    auto *marcoRuta = new QGroupBox(QStringLiteral("Fichero a editar "), this);
    auto *lr = new QHBoxLayout(marcoRuta);
    Truta = new txtLetras(marcoRuta);
    Truta->setObjectName(QStringLiteral("Truta"));
    Truta->setLupa(true);
    Truta->setTeclaEnter(false);
    lr->addWidget(Truta);
    connect(Truta, &CajaFamilia::Lupa, this, [this](int) {
        const QString ruta = QFileDialog::getOpenFileName(this, QString(), Rutas::Mapea(Mmain::Valores().RutaInter),
                                                          QStringLiteral("Ficheros texto (*.*)"));
        // A cancelled file dialog returns an empty string; the path and the loaded lines then stay
        // as they were.
        if (ruta.isEmpty())
            return;
        Truta->setText(ruta);
        // A name ending in pdf, in capitals or not, goes to the document opener instead of being
        // read as lines.
        if (ruta.right(3).toUpper() == QLatin1String("PDF"))
            Mutilidades::AbreDocumento(ruta, 3);
        else
            AbreRuta();
    });
    connect(Truta, &CajaFamilia::KeyPress, this, [this](int, int &ascii) {
        if (ascii != 13)
            return;
        // ascii is a reference, so the zero goes back to the box that raised the event.
        ascii = 0;
        AbreRuta();
    });

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    QFont mono(QStringLiteral("Courier"));
    // Where Courier is missing, the hint asks for another typewriter font, so equal positions of
    // the lines stay under each other.
    mono.setStyleHint(QFont::TypeWriter);
    ListView1->setFont(mono);
    // Clicks reach Decodifica through itemClicked and the keyboard through this filter; without
    // it, moving with the arrows would leave the old record in the panels.
    ListView1->installEventFilter(this);
    connect(ListView1, &QListWidget::itemClicked, this, [this] { Decodifica(); });
    auto *cabLista = new QLabel(QStringLiteral("Líneas"), this);

    auto *marcoLinea = new QGroupBox(this);
    auto *ll = new QHBoxLayout(marcoLinea);
    ll->addWidget(new QLabel(QStringLiteral("Línea"), marcoLinea));
    TxtNumLin = new QLineEdit(marcoLinea);
    TxtNumLin->setObjectName(QStringLiteral("TxtNumLin"));
    TxtNumLin->setReadOnly(true);
    TxtNumLin->setMaximumWidth(80);
    ll->addWidget(TxtNumLin);
    ll->addWidget(new QLabel(QStringLiteral("de"), marcoLinea));
    TxtNumTot = new QLineEdit(marcoLinea);
    TxtNumTot->setObjectName(QStringLiteral("TxtNumTot"));
    TxtNumTot->setReadOnly(true);
    TxtNumTot->setMaximumWidth(80);
    ll->addWidget(TxtNumTot);
    CmdBus = new QToolButton(marcoLinea);
    CmdBus->setObjectName(QStringLiteral("CmdBus"));
    CmdBus->setText(QStringLiteral("Ir"));
    CmdBus->setToolTip(QStringLiteral("Posicionarse"));
    connect(CmdBus, &QToolButton::clicked, this, [this] { BuscaLinea(); });
    ll->addWidget(CmdBus);
    CmdAna = new QToolButton(marcoLinea);
    CmdAna->setObjectName(QStringLiteral("CmdAna"));
    CmdAna->setText(QStringLiteral("Cód. 303"));
    CmdAna->setToolTip(QStringLiteral("Añadir Código electrónico modelo 303"));
    // Decodifica shows this button only while a declarant record is selected, which AnadeCodigo
    // needs for its boxes.
    CmdAna->setVisible(false);
    connect(CmdAna, &QToolButton::clicked, this, [this] { AnadeCodigo(); });
    ll->addWidget(CmdAna);
    ll->addStretch();

    auto *contenido = new QWidget(this);
    auto *lc = new QVBoxLayout(contenido);
    lc->addWidget(construyePanel(Panel::Declarante, QStringLiteral("TIPO DE REGISTRO 1:   REGISTRO DE LA ENTIDAD DECLARANTE.")));
    // A book line: the common part, its book's tail beside it.
    auto *libro = new QHBoxLayout;
    libro->addWidget(construyePanel(Panel::Comun, QString()), 3);
    auto *colas = new QVBoxLayout;
    colas->addWidget(construyePanel(Panel::Emitidas, QString()));
    colas->addWidget(construyePanel(Panel::Recibidas, QString()));
    colas->addWidget(construyePanel(Panel::Intra, QString()));
    colas->addStretch();
    libro->addLayout(colas, 2);
    lc->addLayout(libro);
    lc->addStretch();
    // The Comun panel must already be built here, as PanelDe gives null for an unknown one. The
    // cast below holds because construyePanel gives each panel a QFormLayout.
    LbltipLibro = new QLabel(PanelDe(Panel::Comun));
    LbltipLibro->setObjectName(QStringLiteral("LbltipLibro"));
    static_cast<QFormLayout *>(PanelDe(Panel::Comun)->layout())->insertRow(0, LbltipLibro);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contenido);

    auto *l = new QVBoxLayout(this);
    l->addWidget(Qvtool1);
    l->addWidget(marcoRuta);
    l->addWidget(cabLista);
    l->addWidget(ListView1, 2);
    l->addWidget(marcoLinea);
    l->addWidget(scroll, 3);
    resize(1000, 760);
}

// The number of the panel indexes both arrays, so a change in the order of Panel must be made in
// both. An empty titulo takes the title from titulos. Control names have to be unique over all
// panels: cajas_ has one entry per name, and a repeated one would leave the earlier box never
// filled.
QGroupBox *FrmverFic340::construyePanel(VerFic340::Panel p, const QString &titulo)
{
    static const char *const nombres[] = {"PicDatosTipo1", "PicDatComun", "PicDatosTipo2Expedidas", "PicDatRec",
                                          "PicDatosTipo5OperIntra"};
    static const char *const titulos[] = {"", "", "Libro de facturas expedidas", "Libro de facturas recibidas",
                                          "Determinadas operaciones intracomunitarias"};
    auto *g = new QGroupBox(titulo.isEmpty() ? QString::fromUtf8(titulos[int(p)]) : titulo, this);
    g->setObjectName(QString::fromLatin1(nombres[int(p)]));
    auto *f = new QFormLayout(g);
    // The boxes of one heading go together in a frame of that title.
    QGroupBox *apartado = nullptr;
    QFormLayout *fa = nullptr;
    for (const VerFic340::CampoVisor &c : VerFic340::Campos(p)) {
        // A field with no heading closes the open frame, and the same heading after it starts a
        // new one: fields headed A, A, none, A give two frames titled A with a loose box between
        // them.
        if (c.apartado.isEmpty()) {
            apartado = nullptr;
        } else if (!apartado || apartado->title() != c.apartado) {
            apartado = new QGroupBox(c.apartado, g);
            fa = new QFormLayout(apartado);
            f->addRow(apartado);
        }
        QWidget *padre = apartado ? static_cast<QWidget *>(apartado) : g;
        auto *caja = new QLineEdit(padre);
        caja->setObjectName(c.control);
        caja->setReadOnly(true);
        caja->setFont(ListView1->font());
        // Eight pixels per character up to 40 characters: a field of 9 gets 72 pixels, one of 200
        // gets 320.
        caja->setMinimumWidth(qMin(40, c.longitud) * 8);
        (apartado ? fa : f)->addRow(c.etiqueta, caja);
        cajas_.insert(c.control, caja);
    }
    g->setVisible(false);
    paneles_.insert(int(p), g);
    return g;
}

void FrmverFic340::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    // Cleared before loading, so hiding and showing the window again does not reload the file or
    // lose the selected line.
    primeraVez_ = false;
    if (!RutaFichero.isEmpty()) {
        Truta->setText(RutaFichero);
        AbreRuta();
        if (ListView1->isEnabled() && ListView1->isVisible())
            ListView1->setFocus();
    }
}

void FrmverFic340::AbreRuta()
{
    const QString ruta = Truta->text().trimmed();
    if (ruta.isEmpty()) {
        // Runs the file dialog handler connected in the constructor. If a file is picked there, it
        // calls AbreRuta again with the path filled in, so nothing is left to do here.
        Q_EMIT Truta->Lupa(0);
        return;
    }
    // The path is mapped only to reach the disk, here and again in Carga; the box keeps it as it
    // was written.
    if (!QFileInfo(Rutas::Mapea(ruta)).isFile()) {
        ComunI::Mensaje(QStringLiteral("El fichero especificado no existe"), ComunI::vbInformation);
        return;
    }
    Carga(ruta);
}

void FrmverFic340::Carga(const QString &ruta)
{
    QFile f(Rutas::Mapea(ruta));
    if (!f.open(QIODevice::ReadOnly)) {
        ComunI::Mensaje(QStringLiteral("No se puede leer el fichero ") + ruta, ComunI::vbInformation);
        return;
    }
    // The progress display starts after the only early return, so each start is matched by the
    // closing call below the loop.
    Mmain::Progreso(true, QString());
    ListView1->clear();
    int n = 0;
    while (!f.atEnd()) {
        QByteArray b = f.readLine();
        // readLine keeps the line end, so both characters are stripped: "abc\r\n" becomes "abc". A
        // blank line still adds an empty row, which keeps row numbers equal to line numbers of the
        // file.
        while (b.endsWith('\n') || b.endsWith('\r'))
            b.chop(1);
        ++n;
        Mmain::Progreso(true, QStringLiteral("Cargando Fichero del Modelo 340 Linea: ") + QString::number(n), true);
        ListView1->addItem(TextoAnsi::Decodifica(b));
    }
    Mmain::Progreso(false, QString());
    if (ListView1->count())
        ListView1->setCurrentRow(0);
    if (ListView1->isVisible())
        ListView1->setFocus();
    // Selecting from code raises no click, so the first line is decoded by this call. With an
    // empty file it just hides the panels of the file shown before.
    Decodifica();
}

// Hides all panels first, because the next record may be of another type and use fewer of them.
// With no selected line they stay hidden.
void FrmverFic340::Decodifica()
{
    for (QGroupBox *g : std::as_const(paneles_))
        g->setVisible(false);
    CmdAna->setVisible(false);
    QListWidgetItem *it = ListView1->currentItem();
    if (!it || !it->isSelected())
        return;
    TxtNumLin->setText(QString::number(ListView1->row(it) + 1));
    TxtNumTot->setText(QString::number(ListView1->count()));
    const QString linea = it->text();
    const QList<VerFic340::Panel> paneles = VerFic340::Paneles(linea);
    for (VerFic340::Panel p : paneles) {
        // The box lookup cannot miss as long as Paneles returns panels built in the constructor,
        // since construyePanel went through the same Campos list to create the boxes.
        for (const VerFic340::CampoVisor &c : VerFic340::Campos(p))
            cajas_.value(c.control)->setText(VerFic340::Muestra(c, linea));
        paneles_.value(int(p))->setVisible(true);
    }
    if (paneles.contains(VerFic340::Panel::Declarante))
        CmdAna->setVisible(true);
    // The heading above the common fields depends on the book of this line, so it is set again for
    // each common record.
    if (paneles.contains(VerFic340::Panel::Comun))
        LbltipLibro->setText(VerFic340::CabeceraLibro(VerFic340::Texto(linea, 99, 1)));
}

void FrmverFic340::BuscaLinea()
{
    const Valor v = ComunI::PideDato(QStringLiteral("Teclee Número de Línea a buscar"), 3, 0, 5, 0, 0, ComunI::TituloDefecto());
    // The answer may come as a number or as text. Text that is not a number converts to 0, and
    // zero or a negative number only returns the focus to the list.
    const int n = v.esNumero() ? int(v.numero()) : v.aTexto().trimmed().toInt();
    if (n > 0) {
        // The limit is the total Decodifica wrote; while that box is blank it reads as 0 and any
        // line is out of range. With 120 lines, 120 selects row 119 and 121 gets the message.
        if (n > TxtNumTot->text().toInt())
            ComunI::Mensaje(QStringLiteral("La línea a buscar está fuera del límite"), ComunI::vbInformation);
        else
            ListView1->setCurrentRow(n - 1);
    }
    ListView1->setFocus();
}

// Company name and period are taken from the decoded boxes, not from the file, so the declarant
// record must be the one on screen. TxtNom and TxtPer must stay among the control names VerFic340
// gives, as Caja returns null for any other.
void FrmverFic340::AnadeCodigo()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCodE303"),
                               {{QStringLiteral("Fichero"), Truta->text().trimmed()},
                                {QStringLiteral("Memp"), Caja(QStringLiteral("TxtNom"))->text().trimmed()},
                                {QStringLiteral("Mper"), Caja(QStringLiteral("TxtPer"))->text().left(2)}});
    // Reads the file again so that the list shows what is now on disk; the selection goes back to
    // the first line.
    AbreRuta();
}

// Company and period come from the row of the main window, whatever file is on view. If that
// window has not registered its action, the map is empty, the company reads as 0 and the message
// appears.
void FrmverFic340::Internet()
{
    // The main window's current row: its company and period.
    const QVariantMap m = AccionesPrincipal::Registrada(QStringLiteral("Frmkardo.FilaActual"))
                              ? AccionesPrincipal::Ejecuta(QStringLiteral("Frmkardo.FilaActual")).toMap()
                              : QVariantMap();
    const long emp = long(m.value(QStringLiteral("cod")).toLongLong());
    if (emp <= 0) {
        ComunI::Mensaje(QStringLiteral("Seleccione en la ventana principal la empresa y el periodo a presentar"),
                        ComunI::vbInformation);
        return;
    }
    // A range of a single company, always with the monthly kind.
    long desde = emp, hasta = emp;
    int periodo = m.value(QStringLiteral("per")).toInt();
    QString mensu = QStringLiteral("M"), fichero;
    ComunI::ListaModelos(desde, hasta, periodo, false, QStringLiteral("340"), true, mensu, fichero, false);
}

void FrmverFic340::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

bool FrmverFic340::eventFilter(QObject *o, QEvent *e)
{
    // On release the list has already handled the key press and moved its current row, so the new
    // line is decoded. The event still goes on to its normal handling.
    if (o == ListView1 && e->type() == QEvent::KeyRelease)
        Decodifica();
    return QWidget::eventFilter(o, e);
}
