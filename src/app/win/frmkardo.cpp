/*
 * Runs the main window: a tree of tax models, a grid with the declarations of the chosen one, and
 * the menus and buttons that act on them. A click in the tree sets modeloSel_, and the
 * ModeloFiscal that descriptor finds for it decides the query, the columns and the available
 * commands. CargaGrid fills the grid, whose reset copies the recordset to rs_, and Campo reads the
 * current row from that copy. Commands mostly go by name through AccionesPrincipal. Activacion
 * decides how a run starts, and in a one-company run also when it ends.
 */
#include "app/win/frmkardo.h"
#include "common/consulta_web.h"
#include "app/arbol_modelos.h"
#include "app/clsimpresos.h"
#include "app/enlaces.h"
#include "app/mmain.h"
#include "ui/acciones_principal.h"
#include "app/win/fconfi2.h"
#include "app/win/frmini1.h"
#include "app/win/frmpres.h"
#include "app/win/frmselimpre.h"
#include "data/ejecucion.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "models/comun/estado_declaracion.h"
#include "registry/registro.h"
#include "ui/win/ventanas.h"
#include "data/conexion.h"
#include "data/errores_bd.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Turns null when the window is destroyed. The callbacks registered in the constructor test this
// pointer instead of capturing the window, since they can be called after it has gone.
QPointer<Frmkardo> g_principal;

QIcon iconoCandado()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 1.6));
    // Qt measures arc angles in sixteenths of a degree, so 180 * 16 is the upper half circle of
    // the shackle.
    g.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    g.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    g.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(214, 160, 30));
    g.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    g.setBrush(QColor(80, 50, 0));
    g.drawEllipse(QPointF(8, 10.5), 1.3, 1.3);
    return QIcon(p);
}

// Gives a disc with the mark's letter on it for S, R, Y and B. Any other text, blank included,
// gives a null icon, which the delegate takes as no picture. tooltipRevision explains the same
// four marks, so a new mark has to be added in both.
QIcon iconoRevision(const QString &marca)
{
    QColor c;
    if (marca == QLatin1String("S")) c = QColor(220, 40, 40);
    else if (marca == QLatin1String("R")) c = QColor(40, 150, 60);
    else if (marca == QLatin1String("Y")) c = QColor(230, 150, 0);
    else if (marca == QLatin1String("B")) c = QColor(40, 90, 200);
    else return QIcon();
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(c);
    g.setPen(Qt::NoPen);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(10);
    g.setFont(f);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, marca);
    return QIcon(p);
}

// Grid columns 0..15 of the layout; the columns after them are the other
// fields of the query, hidden.
constexpr int kColumnas = 16;
// The fields at this column and at kRevision hold codes that are drawn as pictures. Their text is
// kept out of the cell by the delegate and out of TextoCelda.
constexpr int kBloqueo = 7;
constexpr int kRevision = 15;

// Besides the alignment, this decides the trimming: the grid's textoCelda leaves the text of these
// columns as it comes and trims the others, apart from the state column.
bool alineaDerecha(int col) { return col == 0 || col == 6 || col == 9 || col == 10; }

// The button of a cell, at its right edge.
QRect rectBoton(const QRect &celda)
{
    // QRect::right() is the last pixel inside, hence the + 1: a cell 105 wide starting at x = 100
    // ends at 204, and its button covers 185 to 204. A cell narrower than 20 is all button. Both
    // paint and the click test in eventFilter use this rectangle, so the drawn button and the
    // active area agree.
    const int ancho = std::min(20, celda.width());
    return QRect(celda.right() - ancho + 1, celda.top() + 1, ancho, std::max(0, celda.height() - 2));
}

// Lock and revision pictures, the alignment of the columns, and the button in
// the cells of the model's button column on the rows that carry one.
class DelegadoMarcas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Whether the cell (row, column) carries a button.
    std::function<bool(int fila, int columna)> conBoton;

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        if (!conBoton || !conBoton(i.row(), i.column())) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        // The text keeps clear of the button.
        const QRect boton = rectBoton(o.rect);
        // The whole cell is filled first, because the text is then drawn in a narrower rectangle
        // that does not cover the strip around the button.
        p->fillRect(o.rect, o.state & QStyle::State_Selected ? o.palette.highlight() : o.backgroundBrush);
        QStyleOptionViewItem texto = o;
        texto.rect.setRight(boton.left() - 2);
        QStyledItemDelegate::paint(p, texto, i);
        QStyleOptionButton b;
        b.rect = boton;
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        // drawControl takes a widget that is not const. When the view gives none, the
        // application's style draws the button.
        QWidget *w = const_cast<QWidget *>(o.widget);
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
    }

protected:
    // The base class fills in the text first, because the marks are read from it. In the two mark
    // columns the text is then cleared and an icon put in its place; in the lock column only "S"
    // has one.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        const int col = i.column();
        o->displayAlignment = (alineaDerecha(col) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (col != kBloqueo && col != kRevision) return;
        const QString marca = o->text.trimmed();
        o->text.clear();
        const QIcon icono = col == kBloqueo ? (marca == QLatin1String("S") ? iconoCandado() : QIcon()) : iconoRevision(marca);
        if (icono.isNull()) {
            o->features &= ~QStyleOptionViewItem::HasDecoration;
            o->icon = QIcon();
            return;
        }
        o->icon = icono;
        o->features |= QStyleOptionViewItem::HasDecoration;
        o->decorationSize = QSize(16, 16);
        o->decorationAlignment = Qt::AlignCenter;
    }
};

QString tooltipRevision(const QString &error)
{
    if (error == QLatin1String("S"))
        return QStringLiteral("Se han añadido borrado o modificado apuntes en los libros de iva tras la generacion del modelo");
    if (error == QLatin1String("R"))
        return QStringLiteral("Modelos cuadrados con los datos de los libros de iva, para comprobarlo entre al ultimo modelo 303 que haya generado y pulse sobre el boton comprobar modelo");
    if (error == QLatin1String("Y"))
        return QStringLiteral("Datos incorrectos en el regimen simplificado apartado: Debe generar de nuevo ");
    if (error == QLatin1String("B"))
        return QStringLiteral("Discrepancia de bases y cuotas casilla 28 y 29. Revise el modelo ");
    return QString();
}

}

Frmkardo *Frmkardo::Instancia() { return g_principal; }

// Creates the main window the first time and shows the existing one again on later calls. A new
// window goes into the frame's area before conectaActivacion runs, since its parent is a
// QMdiSubWindow only from then on.
Frmkardo *Frmkardo::MuestraPrincipal()
{
    Frmkardo *k = g_principal;
    const bool nueva = !k;
    if (nueva)
        k = new Frmkardo(Ventanas::Area() ? static_cast<QWidget *>(nullptr) : nullptr);
    if (nueva) {
        Ventanas::Abre(k, false, false);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(k->parentWidget())) {
            // Leaves a title bar without the close, minimise and maximise buttons.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->showMaximized();
        }
        k->conectaActivacion();
    } else {
        Ventanas::Marcado(k)->show();
        k->show();
        // Shown again after a change of database: its rows are read from the new one.
        k->CargaGrid(-1);
    }
    k->setWindowTitle(QStringLiteral("Mantenimiento de impresos"));
    k->Lblver->setText(Mmain::VersionTexto());
    // A new window was opened before its activation signal was connected, so its first activation
    // may have gone unseen and is done here. activadaAntes_ keeps it from being done twice.
    if (nueva && !k->activadaAntes_) {
        k->activadaAntes_ = true;
        k->Activacion(false);
    }
    // The shared pointer is returned, not k: Activacion can end the run and close the window, and
    // the pointer is null if that destroyed it.
    return g_principal;
}

Frmkardo::Frmkardo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frmkardo"));
    setWindowTitle(QStringLiteral("Vazorare"));
    g_principal = this;
    AtajosPrincipal::EstableceActual(this);
    AccionesPrincipal::EstableceActualizaPrincipal([] {
        if (g_principal)
            g_principal->Actualiza();
    });
    // The company and period of the grid's current row, for the windows that act on it.
    AccionesPrincipal::Registra(QStringLiteral("Frmkardo.FilaActual"), [](const QVariantMap &) {
        // With no main window or no rows the answer is an empty map, so the caller has to be ready
        // to find neither "cod" nor "per".
        if (!g_principal || g_principal->Filas() == 0)
            return QVariant(QVariantMap());
        return QVariant(QVariantMap{{QStringLiteral("cod"), g_principal->Campo(QStringLiteral("cod")).aVariant()},
                                    {QStringLiteral("per"), g_principal->Campo(QStringLiteral("per")).aVariant()}});
    });

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 0, 6, 6);
    raiz->setSpacing(4);
    Menus = new QMenuBar(this);
    raiz->setMenuBar(Menus);
    construyeMenus();
    Tool1 = new QToolBar(this);
    Tool1->setObjectName(QStringLiteral("Tool1"));
    construyeToolbar();
    raiz->addWidget(Tool1);

    auto *cuerpo = new QHBoxLayout;
    auto *marcoModelos = new QGroupBox(QStringLiteral("Modelos "), this);
    auto *lm = new QVBoxLayout(marcoModelos);
    Tree = new QTreeWidget(marcoModelos);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setMinimumWidth(170);
    Tree->setIndentation(18);
    lm->addWidget(Tree);
    auto *lblSel = new QLabel(QStringLiteral("Modelo seleccionado:"), marcoModelos);
    LblMod = new QLabel(QStringLiteral("999"), marcoModelos);
    LblMod->setObjectName(QStringLiteral("LblMod"));
    QFont grande = LblMod->font();
    grande.setPointSize(grande.pointSize() + 8);
    grande.setBold(true);
    LblMod->setFont(grande);
    LblMod->setStyleSheet(QStringLiteral("color: #b00000;"));
    LblMod->setAlignment(Qt::AlignCenter);
    lm->addWidget(lblSel);
    lm->addWidget(LblMod);
    CmdBloquear = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Bloquear"), marcoModelos);
    CmdBloquear->setObjectName(QStringLiteral("CmdBloquear"));
    CmdBloquear->setIcon(iconoCandado());
    CmdBloquear->setToolTip(QStringLiteral("Bloquear el modelo seleccionado"));
    lm->addWidget(CmdBloquear);
    Lblver = new QLabel(marcoModelos);
    Lblver->setObjectName(QStringLiteral("Lblver"));
    Lblver->setCursor(Qt::PointingHandCursor);
    Lblver->setStyleSheet(QStringLiteral("color: #303060;"));
    Lblver->installEventFilter(this);
    lm->addWidget(Lblver);
    cuerpo->addWidget(marcoModelos, 0);

    auto *marcoEmpresas = new QGroupBox(QStringLiteral("Empresas "), this);
    auto *le = new QVBoxLayout(marcoEmpresas);
    DatMod = new ComGrid::ControlDatos(QStringLiteral("DatMod"), this);
    GMod = new GridDatos(marcoEmpresas);
    GMod->setObjectName(QStringLiteral("GMod"));
    auto *delegado = new DelegadoMarcas(GMod);
    // The delegate knows nothing of the models: it asks the window on each paint, so the buttons
    // follow the current model and row without being set again.
    delegado->conBoton = [this](int fila, int columna) { return BotonEnCelda(fila, columna); };
    GMod->setItemDelegate(delegado);
    // The copy the actions read follows every load of the grid.
    connect(GMod->modelo(), &QAbstractItemModel::modelReset, this, [this] {
        // CampoEn reads from this copy, so it has to be renewed on each reset. The layout is
        // applied here too, because the new recordset can bring other columns, which would show
        // until they are hidden.
        rs_ = GMod->modelo()->recordset();
        aplicaDiseno();
    });
    connect(GMod->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &) { filaCambiada(); });
    // Changes only the text on screen. Code that needs the stored value, such as the state code
    // "G" in PreparaEmergente, reads it with Campo.
    GMod->modelo()->textoCelda = [](int, int col, const QString &t) -> QString {
        if (col == 11) return ArbolModelos::TextoEstado(t);
        if (alineaDerecha(col)) return t;
        return t.trimmed();
    };
    GMod->verticalHeader()->setDefaultSectionSize(22);
    GMod->verticalHeader()->setVisible(false);
    GMod->horizontalHeader()->setStretchLastSection(true);
    GMod->setContextMenuPolicy(Qt::CustomContextMenu);
    ComGrid::FormateaGrid(*GMod, 0, true, 0, false);
    GMod->ponBarraFiltro(true);
    connect(GMod, &GridDatos::filtroCambiado, this, [this](int) { filtroCambiado(); });
    // The current column follows the filter cell being typed in.
    connect(GMod->cabecera(), &CabeceraFiltro::celdaConFoco, this, [this](int col) {
        const QModelIndex i = GMod->currentIndex();
        if (i.isValid() && i.column() != col)
            GMod->setCurrentIndex(GMod->modelo()->index(i.row(), col));
    });
    GMod->installEventFilter(this);
    le->addWidget(GMod);
    // A filter that matches nothing keeps the rows before it; this says so.
    LblFiltro = new QLabel(QStringLiteral("Ningún registro cumple el filtro tecleado: se siguen mostrando las filas anteriores."),
                           marcoEmpresas);
    LblFiltro->setObjectName(QStringLiteral("LblFiltro"));
    LblFiltro->setStyleSheet(QStringLiteral("color: #b00000;"));
    LblFiltro->hide();
    le->addWidget(LblFiltro);
    LblAviso = new QLabel(marcoEmpresas);
    LblAviso->setObjectName(QStringLiteral("LblAviso"));
    LblAviso->setStyleSheet(QStringLiteral("color: #b00000;"));
    LblAviso->setWordWrap(true);
    LblAviso->hide();
    le->addWidget(LblAviso);
    cuerpo->addWidget(marcoEmpresas, 1);
    raiz->addLayout(cuerpo, 1);

    // The 390 amounts panel.
    PicImporte = new QFrame(GMod->viewport());
    PicImporte->setObjectName(QStringLiteral("PicImporte"));
    PicImporte->setFrameStyle(QFrame::Box | QFrame::Raised);
    PicImporte->setAutoFillBackground(true);
    auto *lp = new QVBoxLayout(PicImporte);
    lblDevolucion_ = new QLabel(PicImporte);
    lblCompensar_ = new QLabel(PicImporte);
    auto *cmdCie = new QPushButton(QStringLiteral("Cerrar"), PicImporte);
    cmdCie->setObjectName(QStringLiteral("CmdCie"));
    lp->addWidget(lblDevolucion_);
    lp->addWidget(lblCompensar_);
    lp->addWidget(cmdCie);
    PicImporte->hide();
    connect(cmdCie, &QPushButton::clicked, PicImporte, &QWidget::hide);

    // Tied to clicks, not to a change of the current item, so moving through the tree with the
    // arrow keys does not load the grid.
    connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *n, int) { NodoClick(n); });
    connect(GMod, &GridDatos::cabeceraPulsada, this, &Frmkardo::CabeceraClick);
    connect(GMod, &QTableView::doubleClicked, this, [this] {
        // Toolbar button 3 stands for the right to open a row; the double click and the Enter key
        // follow its state.
        if (Boton(3) && Boton(3)->isEnabled()) AbreModelo();
    });
    // The button of a cell shows the amounts panel; scrolling hides it.
    GMod->viewport()->installEventFilter(this);
    connect(GMod->verticalScrollBar(), &QScrollBar::valueChanged, PicImporte, &QWidget::hide);
    connect(GMod->horizontalScrollBar(), &QScrollBar::valueChanged, PicImporte, &QWidget::hide);
    connect(GMod, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (QMenu *m = PreparaEmergente())
            m->popup(GMod->viewport()->mapToGlobal(p));
    });
    connect(CmdBloquear, &QPushButton::clicked, this, &Frmkardo::Bloquea);

    ComunI::PreparaFormulario(this, false, false);
    // Activacion reads this mark to choose the starting model and clears it afterwards.
    Mmain::Valores().PrimeraActivacion = true;
    ascendente_ = false;
    CargaArbol();
    // Configuration kept by the launcher: no configuration menu.
    if (QAction *conf = Menu(QStringLiteral("mnuconf")))
        conf->setVisible(ModoDesarrollo::activo() || !Mmain::ConfiguracionDelGestor());
    // Until a model is chosen, columns 0 to 11 and 15 are shown and 12 to 14 hidden.
    // CompruebaModelo replaces this with the model's own list.
    for (int c = 0; c < kColumnas; ++c)
        visibles_ << (c < 12 || c > 14);
    // A width of 0 tells aplicaDiseno to leave the column as it is.
    anchos_ = QList<int>(kColumnas, 0);
    // Loads an empty recordset with the sixteen columns, so the columns are there when the filter
    // cells are asked for just below.
    muestraVacio();
    for (int c = 0; c < kColumnas; ++c)
        if (QLineEdit *celda = GMod->celdaFiltro(c))
            celda->installEventFilter(this);
    CmdBloquear->hide();
    resize(1100, 680);
    // Where each Esc press lands (see escPropio).
    qApp->installEventFilter(this);
}

Frmkardo::~Frmkardo()
{
    // Both shared pointers are cleared only if they still name this window, and the refresh
    // callback is removed only when no main window is left.
    if (g_principal == this)
        g_principal = nullptr;
    if (AtajosPrincipal::Actual() == this)
        AtajosPrincipal::EstableceActual(nullptr);
    if (!g_principal)
        AccionesPrincipal::EstableceActualizaPrincipal(nullptr);
}

// Adds the entry to the given menu, or to the menu bar when m is null. With a null f the caller
// makes its own connection. The entry is also kept in acciones_, the list Menu searches by name;
// submenus and separators are appended to it by hand so that they too can be shown or hidden.
QAction *Frmkardo::accion(QMenu *m, const QString &texto, const QString &nombre, void (Frmkardo::*f)())
{
    QAction *a = m ? m->addAction(texto) : Menus->addAction(texto);
    a->setObjectName(nombre);
    if (f)
        connect(a, &QAction::triggered, this, f);
    acciones_ << a;
    return a;
}

// Gives null for an unknown name. CompruebaModelo tests for that, but PreparaEmergente uses the
// result directly, so the names it asks for have to go on existing in construyeMenus.
QAction *Frmkardo::Menu(const QString &nombre) const
{
    for (QAction *a : acciones_)
        if (a->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void Frmkardo::construyeMenus()
{
    // Opens a window or process by its registered name. The handlers that pass modeloSel_ read it
    // when the entry is chosen, so they get the model selected at that moment and not the one in
    // force when the menus were built.
    auto abre = [](const QString &ventana, const QVariantMap &p = {}) { AccionesPrincipal::Ejecuta(ventana, p); };
    QAction *conf = accion(nullptr, QStringLiteral("Configuración"), QStringLiteral("mnuconf"), nullptr);
    connect(conf, &QAction::triggered, this, [] { Ventanas::Abre(new FConfi2(), false); });
    accion(nullptr, QStringLiteral("&Presentador"), QStringLiteral("mnupres"), &Frmkardo::mnupres_Click);
    QAction *res = accion(nullptr, QStringLiteral("&Resumen"), QStringLiteral("mnuRes"), nullptr);
    connect(res, &QAction::triggered, this, [this, abre] {
        abre(QStringLiteral("ComunMod.MuestraResumen"), {{QStringLiteral("Emp"), 0}, {QStringLiteral("Modelo"), modeloSel_}});
    });
    accion(nullptr, QStringLiteral("&Certificados"), QStringLiteral("mnucerti"), &Frmkardo::mnucerti_Click);

    QMenu *lis = Menus->addMenu(QStringLiteral("Listados"));
    lis->menuAction()->setObjectName(QStringLiteral("mnuLis"));
    acciones_ << lis->menuAction();
    accion(lis, QStringLiteral("Relación Modelos Presentados en &Papel"), QStringLiteral("mnuRelModImp"), &Frmkardo::mnuRelModImp_Click);
    accion(lis, QStringLiteral("Relación de Modelos por &Empresa (Solicitud NRC)"), QStringLiteral("MnuLrelEmp"), &Frmkardo::MnuLrelEmp_Click);
    QAction *s1 = lis->addSeparator();
    s1->setObjectName(QStringLiteral("mnusep1"));
    acciones_ << s1;
    QAction *r202 = accion(lis, QStringLiteral("Resumen 202"), QStringLiteral("mnuRes202"), nullptr);
    connect(r202, &QAction::triggered, this, [this, abre] {
        abre(QStringLiteral("FrmlModelos"), {{QStringLiteral("Modelo"), modeloSel_}, {QStringLiteral("Resumen"), true}});
    });
    QAction *s11 = lis->addSeparator();
    s11->setObjectName(QStringLiteral("mnusep11"));
    acciones_ << s11;
    QAction *d347 = accion(lis, QStringLiteral("Relacion Declarados 347"), QStringLiteral("mnuLisRelDec347"), nullptr);
    connect(d347, &QAction::triggered, this, [abre] { abre(QStringLiteral("frmlRelNif347")); });
    QAction *c347 = accion(lis, QStringLiteral("Cartas Declarados 347"), QStringLiteral("mnuLisCarDec347"), nullptr);
    connect(c347, &QAction::triggered, this, [abre] { abre(QStringLiteral("FrmCartasExterno")); });

    QMenu *pen = Menus->addMenu(QStringLiteral("Pendientes"));
    pen->menuAction()->setObjectName(QStringLiteral("mnumodpen"));
    acciones_ << pen->menuAction();
    accion(pen, QStringLiteral("Modelos Trimestrales pendientes de generar"), QStringLiteral("mnupend"), &Frmkardo::mnupend_Click);
    accion(pen, QStringLiteral("Modelos Mensuales pendientes de generar"), QStringLiteral("mnupendmen"), &Frmkardo::mnupendmen_Click);
    QAction *anu = accion(pen, QStringLiteral("Modelos Anuales pendientes de generar"), QStringLiteral("mnupendAnu"), nullptr);
    connect(anu, &QAction::triggered, this, [abre] {
        abre(QStringLiteral("FrmRes110"), {{QStringLiteral("Pend"), true}, {QStringLiteral("Mensu"), false}, {QStringLiteral("Anu"), true}});
    });

    QMenu *edi = Menus->addMenu(QStringLiteral("&Editar Ficheros"));
    edi->menuAction()->setObjectName(QStringLiteral("mnuedi"));
    acciones_ << edi->menuAction();
    QAction *ef = accion(edi, QStringLiteral("Editar Ficheros"), QStringLiteral("mnuedific"), nullptr);
    connect(ef, &QAction::triggered, this, [abre] { abre(QStringLiteral("frmVerFic"), {{QStringLiteral("Nombre"), QString()}}); });
    QAction *ef3 = accion(edi, QStringLiteral("Editar Ficheros 303"), QStringLiteral("mnuedific303"), nullptr);
    connect(ef3, &QAction::triggered, this, [abre] { abre(QStringLiteral("frmVerFic303")); });

    QMenu *uti = Menus->addMenu(QStringLiteral("&Utilidades"));
    uti->menuAction()->setObjectName(QStringLiteral("mnuUtils"));
    acciones_ << uti->menuAction();
    accion(uti, QStringLiteral("Seleccionar &Impresora"), QStringLiteral("mnuSelImpre"), &Frmkardo::mnuSelImpre_Click);
    QAction *act = accion(uti, QStringLiteral("Control de Actualizaciones"), QStringLiteral("mnuact"), nullptr);
    connect(act, &QAction::triggered, this, [] { Enlaces::ActualizaBdModelos(true); });
    QAction *hist = accion(uti, QStringLiteral("Actualizaciones anteriores"), QStringLiteral("mnuActHist"), nullptr);
    // The earlier scripts run first and the update check comes after them.
    connect(hist, &QAction::triggered, this, [] {
        Enlaces::EjecutaScriptsModelos();
        Enlaces::ActualizaBdModelos(true);
    });
    // Cierra is overloaded; the cast picks the version without arguments.
    accion(nullptr, QStringLiteral("&Salir"), QStringLiteral("Salir"), static_cast<void (Frmkardo::*)()>(&Frmkardo::Cierra));

    // The grid's right-button menu.
    emergente_ = new QMenu(this);
    emergente_->setObjectName(QStringLiteral("mnuemer"));
    // Added without a connection: it is the menu's heading and choosing it does nothing.
    QAction *titulo = emergente_->addAction(QStringLiteral("Opciones Disponibles"));
    titulo->setObjectName(QStringLiteral("mnuOpciones"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    acciones_ << titulo;
    accion(emergente_, QStringLiteral("Borrar Modelo"), QStringLiteral("mnubore"), &Frmkardo::BorraFila);
    QAction *abrir = accion(emergente_, QStringLiteral("Abrir"), QStringLiteral("mnuAbrir"), nullptr);
    connect(abrir, &QAction::triggered, this, [this] { AbreModelo(); });
    QAction *s2 = emergente_->addSeparator();
    s2->setObjectName(QStringLiteral("mnusep2"));
    acciones_ << s2;
    accion(emergente_, QStringLiteral("Cambiar estado a Listado"), QStringLiteral("mnuCambEstLis"), &Frmkardo::MarcaListado);
    accion(emergente_, QStringLiteral("Ver Errores del Modelo"), QStringLiteral("mnuerrMod"), &Frmkardo::VerErrores);
    QAction *s3 = emergente_->addSeparator();
    s3->setObjectName(QStringLiteral("mnusep3"));
    acciones_ << s3;
    accion(emergente_, QStringLiteral("Pdf"), QStringLiteral("mnuPdf"), &Frmkardo::VerPdf);
}

void Frmkardo::construyeToolbar()
{
    Tool1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Tool1->setIconSize(QSize(24, 24));
    struct B { const char *texto; const char *ayuda; QStyle::StandardPixmap icono; };
    // The position in the table is the number used by Boton, HabilitaBoton and the switch below,
    // and in NodoClick and CompruebaModelo. A row without text is a separator and keeps its number
    // with a null entry, so an insertion here would shift the meaning of those numbers.
    const B tabla[14] = {
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Generar", "Generar los modelos", QStyle::SP_FileDialogNewFolder},
        {"Modificar", "Modificar el modelo", QStyle::SP_FileDialogContentsView},
        {"Borrar", "Borrar el modelo", QStyle::SP_TrashIcon},
        {"Imprimir", "Imprimir el modelo", QStyle::SP_FileIcon},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Internet", "Generar el fichero para envío por Internet", QStyle::SP_DriveNetIcon},
        {"Cop.Elect", "Copia electrónica en la página de la Aeat", QStyle::SP_FileDialogInfoView},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Comprob", "Listado de Comprobación del modelo", QStyle::SP_DialogApplyButton},
        {"Obligación", "Listado de Obligaciones de las empresas", QStyle::SP_FileDialogDetailedView},
        {nullptr, nullptr, QStyle::SP_CustomBase},
        {"Salir", "Salir", QStyle::SP_DialogCloseButton},
    };
    botones_.append(nullptr);
    for (int i = 1; i <= 13; ++i) {
        if (!tabla[i].texto) {
            Tool1->addSeparator();
            botones_.append(nullptr);
            continue;
        }
        // Captions are padded with spaces to ten characters, "Borrar" getting four, to even out
        // the buttons. NodoClick pads the caption of button 8 in the same way when it changes it.
        QAction *a = Tool1->addAction(style()->standardIcon(tabla[i].icono),
                                      QString::fromUtf8(tabla[i].texto).leftJustified(10, QLatin1Char(' ')));
        a->setToolTip(QString::fromUtf8(tabla[i].ayuda));
        a->setObjectName(QStringLiteral("Tool1_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] {
            switch (i) {
            case 2: Genera(); break;
            case 3: AbreModelo(); break;
            case 4: BorraFila(); break;
            case 5: Presenta(false); break;
            case 7: Presenta(true); break;
            case 8: CopiaElectronica(); break;
            case 10: Comprobacion(); break;
            case 11: AccionesPrincipal::Ejecuta(QStringLiteral("FrmOblig")); break;
            case 13: Cierra(); break;
            default: break;
            }
        });
        botones_.append(a);
    }
}

// Turns the area's activation signal into calls of Activacion. The first activation passes false.
// A later one counts only when another inner window was active in between, and passes true.
// Without a holding subwindow nothing is connected.
void Frmkardo::conectaActivacion()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || !sub->mdiArea())
        return;
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *s) {
        // No active inner window, as can happen when the program loses the focus. It is not
        // another window, so otraActiva_ stays as it was.
        if (!s)
            return;
        if (s != sub) {
            otraActiva_ = true;
            return;
        }
        const bool otra = otraActiva_;
        // Cleared before Activacion runs, because that can open or close windows and set the mark
        // again.
        otraActiva_ = false;
        if (!activadaAntes_) {
            activadaAntes_ = true;
            Activacion(false);
        } else if (otra) {
            Activacion(true);
        }
    });
}

// ---------------------------------------------------------------- tree

void Frmkardo::CargaArbol()
{
    Tree->clear();
    const QIcon grupo = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon modelo = style()->standardIcon(QStyle::SP_FileIcon);
    // The groups depend on the running application and on development mode.
    for (const RegistroModelos::Grupo &g : RegistroModelos::Arbol(Mmain::Valores().Apli, ModoDesarrollo::activo())) {
        auto *n = new QTreeWidgetItem(Tree, QStringList{g.nombre});
        n->setData(0, Qt::UserRole, g.nombre);
        n->setIcon(0, grupo);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        for (const QString &m : g.modelos) {
            auto *h = new QTreeWidgetItem(n, QStringList{m});
            // The key is "m" plus the model, so model 303 is found as "m303". A group carries its
            // bare name, and Nodo looks only among the models below the groups.
            h->setData(0, Qt::UserRole, QStringLiteral("m") + m);
            h->setIcon(0, modelo);
        }
        n->setExpanded(true);
    }
}

QTreeWidgetItem *Frmkardo::Nodo(const QString &clave) const
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = Tree->topLevelItem(i);
        for (int j = 0; j < g->childCount(); ++j)
            if (g->child(j)->data(0, Qt::UserRole).toString().compare(clave, Qt::CaseInsensitive) == 0)
                return g->child(j);
    }
    return nullptr;
}

// The first model in tree order that the registry does not refuse, or null when there is none.
// Activacion falls back on it when the requested model is missing or refused.
QTreeWidgetItem *Frmkardo::PrimerModelo() const
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *g = Tree->topLevelItem(i);
        for (int j = 0; j < g->childCount(); ++j)
            if (RegistroModelos::Rechazo(g->child(j)->text(0)).isEmpty())
                return g->child(j);
    }
    return nullptr;
}

// Makes a model current and loads its rows. Three outcomes follow from CompruebaModelo: accepted,
// refused with no earlier model, and refused with one to go back to. A null node is ignored, which
// lets Activacion pass on a search that found nothing.
void Frmkardo::NodoClick(QTreeWidgetItem *nodo)
{
    if (!nodo)
        return;
    const QString texto = nodo->text(0);
    // Group headings, and any name that does not begin with a digit, are not models.
    if (texto.isEmpty() || !texto.at(0).isDigit())
        return;
    ValoresPrograma &v = Mmain::Valores();
    // Set before the check because CompruebaModelo finds the descriptor through it. The two
    // refused branches below put it back in step with the grid.
    modeloSel_ = texto;
    v.ModeloDisponible = CompruebaModelo();
    if (v.ModeloDisponible) {
        // Another model: the filter texts of the one before do not apply to its rows.
        if (nodoActual_ != nodo)
            for (int c = 0; c < GMod->modelo()->columnCount(); ++c)
                GMod->ponTextoFiltro(c, QString());
        // From here on this is the node a refused click returns to.
        nodoActual_ = nodo;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *g = Tree->topLevelItem(i);
            g->setForeground(0, Qt::black);
            for (int j = 0; j < g->childCount(); ++j)
                g->child(j)->setForeground(0, Qt::black);
        }
        nodo->setForeground(0, QColor(200, 0, 0));
        LblMod->setText(modeloSel_);
        CargaGrid(-1);
    } else if (!nodoActual_) {
        // Nothing has been accepted yet, so there is no grid to go back to: the selection is
        // emptied and the toolbar switched off, except for "Salir", number 13.
        modeloSel_.clear();
        for (int b : {2, 3, 4, 5, 7, 8, 10, 11})
            HabilitaBoton(b, false);
        // The tree's signals are held while its selection is put back, so the correction is not
        // taken for a choice by the user.
        const QSignalBlocker b(Tree);
        Tree->setCurrentItem(nullptr);
        Tree->clearSelection();
    } else {
        // A refused model: the tree's mark goes back to the model the grid still shows.
        modeloSel_ = nodoActual_->text(0);
        const QSignalBlocker b(Tree);
        Tree->setCurrentItem(nodoActual_);
    }
    GMod->setToolTip(QString());
    if (Filas() > 0)
        GMod->setCurrentIndex(GMod->modelo()->index(std::max(0, FilaActual()), 0));
    GMod->setFocus();
    if (QAction *b8 = Boton(8)) {
        // The caption of button 8 belongs to the model; "Cop.Elect" is used when there is no
        // descriptor.
        const ModeloFiscal *d = descriptor();
        b8->setText((d ? d->menus.textoConsulta : QStringLiteral("Cop.Elect")).leftJustified(10, QLatin1Char(' ')));
    }
}

void Frmkardo::HabilitaBoton(int indice, bool habilitado)
{
    if (QAction *a = Boton(indice))
        a->setEnabled(habilitado);
}

// Besides checking modeloSel_, this prepares the window for it: visible columns, widths, menu
// entries and buttons. An unknown or refused model returns false before any of that changes, so
// the layout still fits the rows on screen. Only the refused one brings a message.
bool Frmkardo::CompruebaModelo()
{
    const ModeloFiscal *d = descriptor();
    if (!d)
        return false;
    const QString rechazo = RegistroModelos::Rechazo(modeloSel_);
    if (!rechazo.isEmpty()) {
        ComunI::Mensaje(rechazo, 0);
        return false;
    }
    visibles_ = QList<bool>(kColumnas, false);
    for (int c : d->columnas)
        if (c >= 0 && c < kColumnas)
            visibles_[c] = true;
    // Widths in twips: the model's, else the layout's; fixed columns in pixels.
    const int px = 15;   // twips per pixel
    // Used where the model gives no width of its own: 4800 twips / 15 = 320 pixels for column 1,
    // 103 for column 2 and 50 for column 5. Columns 3 and 4 have no default and come out as 0,
    // which leaves their width alone.
    const QHash<int, int> defecto{{1, 4800}, {2, 1555}, {5, 750}};
    QList<int> &w = anchos_;
    w = QList<int>(kColumnas, 0);
    for (int c = 1; c <= 5; ++c)
        w[c] = d->anchos.value(c, defecto.value(c)) / px;
    w[0] = 70;
    w[6] = 105;
    w[7] = 28;
    w[8] = 90;
    w[9] = 105;
    w[10] = 105;
    w[11] = 95;
    w[15] = 36;
    // Asks aplicaDiseno for the widths once. Later reloads of the same model do not set them
    // again, so a width the user has dragged is not overwritten.
    disenoPendiente_ = true;
    aplicaDiseno();

    const MenusModelo &mm = d->menus;
    auto vis1 = [this](const char *n, bool v) { if (QAction *a = Menu(QString::fromLatin1(n))) a->setVisible(v); };
    vis1("mnuLis", mm.listados);
    vis1("mnuRelModImp", mm.papelYNrc);
    vis1("MnuLrelEmp", mm.papelYNrc);
    vis1("mnuLisRelDec347", mm.declarados347);
    vis1("mnuLisCarDec347", mm.declarados347);
    vis1("mnuRes202", mm.resumen202);
    vis1("mnusep11", mm.resumen202);
    // The separator shows only when there are entries on both sides of it.
    vis1("mnusep1", mm.papelYNrc && (mm.resumen202 || mm.declarados347));
    vis1("mnuRes", mm.resumen);
    vis1("mnucerti", mm.certificados);

    // Switched on for any accepted model, while 5 and 8 depend on its menus. Button 4 is settled
    // afterwards by CargaGrid, which looks at the rows and their lock.
    for (int b : {2, 3, 4, 7, 10, 11})
        HabilitaBoton(b, true);
    HabilitaBoton(5, mm.imprimir);
    HabilitaBoton(8, mm.consulta);
    return true;
}

// Looked up from modeloSel_ each time, so it cannot lag behind the selection. It is null while no
// known model is selected, and the callers test for that.
const ModeloFiscal *Frmkardo::descriptor() const { return RegistroModelos::Busca(modeloSel_); }

// ---------------------------------------------------------------- grid

void Frmkardo::Actualiza() { CargaGrid(-1); }

// Loads the rows of the current model. orden is the column to sort by, 0 to 2, or -1 for the
// query's usual order. The steps depend on each other: check that the table exists, learn which
// fields the query has, build a list with the grid's columns in fixed places, open it, apply the
// filter texts again, and go to the first row. A failure on the way leads to an empty grid, with a
// notice when the cause can be explained.
void Frmkardo::CargaGrid(int orden)
{
    Mmain::Progreso(true, QStringLiteral("Cargando Modelo ") + modeloSel_, false);
    CmdBloquear->show();
    PicImporte->hide();
    const ValoresPrograma &v = Mmain::Valores();
    const ModeloFiscal *d = descriptor();
    // While this is false CampoEn returns empty values, so nothing reads the old rows as if they
    // belonged to the new model.
    hayConsulta_ = false;
    QString aviso;
    // What the database lacks (a sibling catalog, the connection) is said under the grid.
    auto explica = [&](const ErrorSql &e) {
        // A missing object is tried first and a lost connection second. The lost connection is
        // also dropped from the cache. An error that is neither leaves the notice empty, and the
        // grid is then simply empty.
        aviso = ErroresBd::ExplicaAusente(e, v.ConnModelos);
        if (aviso.isEmpty() && ErroresBd::ConexionPerdida(e, v.ConnModelos)) {
            Conexiones::olvidaConexion(v.ConnModelos);
            aviso = ErroresBd::ExplicaPerdida(e, v.ConnModelos);
        }
        if (!aviso.isEmpty())
            aviso = QStringLiteral("No se pueden mostrar las declaraciones. ") + aviso;
    };
    bool hayTabla = false;
    bool perdida = false;
    try {
        // The order of the tests matters: the server is asked for the table only when there is a
        // descriptor, a query and a connection.
        hayTabla = d && d->consultaGrid && !v.ConnModelos.isEmpty()
                && ModSQL::ExisteTabla(d->tabla, QStringLiteral("*"), v.ConnModelos);
    } catch (const ErrorSql &e) {
        explica(e);
        perdida = true;
    }
    // No table may just mean that nothing has been generated yet, or that the server is not
    // answering. A trivial query tells the two apart; it is skipped when the check above has
    // already failed with an error.
    if (d && !hayTabla && !perdida && !v.ConnModelos.isEmpty()) {
        try {
            ModSQL::EjecutaSql(QStringLiteral("SELECT 1"), v.ConnModelos, false);
        } catch (const ErrorSql &e) {
            explica(e);
        }
    }
    // A table that does not exist yet, or a query the server refuses, leaves the grid empty.
    if (hayTabla) {
        if (orden < 0 || orden > 2)
            orden = -1;
        const ConsultaSql consulta = d->consultaGrid(ContextoGrid::Actual(), orden, ascendente_);
        const QString base = consulta.base();
        const ModSQL::Parametros valores = consulta.parametros();
        try {
            // The fields of the model's query, then the grid's columns in their fixed places
            // followed by the other fields; the permission filter stays inside.
            const QString prueba = QStringLiteral("SELECT * FROM (") + base + QStringLiteral(") k WHERE 1=0");
            // WHERE 1=0 brings back no rows, only the field names. Running the test first also
            // makes a query the server refuses fail here, before the grid's own query is opened.
            ModSQL::EjecutaSql(prueba, valores, v.ConnModelos, false);
            Recordset campos;
            ModSQL::AbreRs(campos, prueba, valores, v.ConnModelos);
            QStringList diseno = ArbolModelos::Campos();
            // Column 5 is the period, whose field name changes from model to model.
            diseno[5] = d->campoPeriodo;
            QStringList lista, usados;
            relleno_.clear();
            // Each grid column keeps its position even when the query lacks the field: a query
            // without "csv" would get "NULL AS csv" if that is one of the layout's names. Fixed
            // numbers such as kBloqueo depend on this. Those names go to relleno_, so CampoEn does
            // not take the filler for data.
            for (const QString &campo : diseno) {
                if (campos.tieneCampo(campo)) {
                    lista << campo;
                } else {
                    lista << QStringLiteral("NULL AS ") + campo;
                    relleno_ << campo;
                }
                usados << campo.toLower();
            }
            // The other fields follow the grid's columns. aplicaDiseno hides them, but Campo can
            // still read them by name. Names are compared in lower case so that none is selected
            // twice.
            for (const QString &c : campos.nombresCampos())
                if (!usados.contains(c.toLower()) && ComGrid::CampoValido(c)) {
                    lista << c;
                    usados << c.toLower();
                }
            const QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                              + base + QStringLiteral(") k");
            ModSQL::AbreDataControl(QStringLiteral("DatMod"), {sql, QString(), consulta.orden(), valores},
                                    v.ConnModelos, this, true);
            hayConsulta_ = DatMod->Abierto();
        } catch (const ErrorSql &e) {
            hayConsulta_ = false;
            explica(e);
        }
    }
    LblAviso->setText(aviso);
    LblAviso->setVisible(!aviso.isEmpty());
    LblFiltro->hide();
    if (hayConsulta_) {
        // Loading resets the grid's model, and that signal renews rs_ and the layout before the
        // next lines use them.
        GMod->cargaRecordset(DatMod->Consulta().rs());
        // Texts typed in the filter bar stay in force.
        bool filtro = false;
        for (int c = 0; c < GMod->modelo()->columnCount(); ++c)
            filtro = filtro || !GMod->textoFiltro(c).trimmed().isEmpty();
        if (filtro)
            ComGrid::RefrescaGrid(*GMod, DatMod->Consulta(), true);
        LblFiltro->setVisible(filtro && DatMod->Consulta().sinCoincidencias());
    } else {
        muestraVacio();
    }
    if (Filas() == 0)
        CmdBloquear->hide();
    Mmain::Progreso(false, QString(), false);
    const bool filas = Filas() > 0;
    bool borrar = filas;
    if (filas) {
        // Goes to the first row but stays in the same column. With no current cell the column is
        // -1, which max turns into 0.
        GMod->setCurrentIndex(GMod->modelo()->index(0, std::max(0, GMod->currentIndex().column())));
        borrar = Campo(QStringLiteral("Bloqueo")).aTexto() != QLatin1String("S");
        // Called directly because no signal comes when the current cell has not changed, and the
        // lock state and the tip would then belong to the old rows.
        filaCambiada();
    }
    // No rows, or a locked first row, leaves the delete button off.
    HabilitaBoton(4, borrar);
}

// No query: the grid shows its columns without rows.
void Frmkardo::muestraVacio()
{
    hayConsulta_ = false;
    QStringList diseno = ArbolModelos::Campos();
    const ModeloFiscal *d = descriptor();
    diseno[5] = d ? d->campoPeriodo : QStringLiteral("Per");
    // The whole layout counts as filler, since no field here comes from a query.
    relleno_ = diseno;
    Recordset vacio;
    // One type is given for each of the kColumnas columns, so the list of field names has to be
    // that long too.
    vacio.abre(diseno, QVector<int>(kColumnas, QMetaType::QString), {});
    GMod->cargaRecordset(vacio);
}

void Frmkardo::filtroCambiado()
{
    // Without an open query there is nothing to filter, and the notice is kept hidden.
    if (hayConsulta_)
        ComGrid::RefrescaGrid(*GMod, DatMod->Consulta(), true);
    LblFiltro->setVisible(hayConsulta_ && DatMod->Consulta().sinCoincidencias());
}

// Captions, formats, shown columns and (after a model change) widths of the layout.
void Frmkardo::aplicaDiseno()
{
    ModeloRecordset *m = GMod->modelo();
    const QStringList cab = ArbolModelos::Cabeceras();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (c < kColumnas) {
            // The lock column has no caption (an empty one would show the field's name).
            m->ponCabecera(c, c == 5 ? QStringLiteral("Per") : cab.at(c).isEmpty() ? QStringLiteral(" ") : cab.at(c));
            m->ponFormato(c, c == 6 || c == 9 ? QStringLiteral("###,##0.00") : QString());
        }
        // Shows the layout columns the model lists and hides the extra fields behind them. The
        // state is compared first so that unchanged columns are left alone.
        const bool oculta = c >= kColumnas || !visibles_.value(c);
        if (GMod->isColumnHidden(c) != oculta)
            GMod->setColumnHidden(c, oculta);
    }
    // The widths wait until all the layout columns exist. If they do not yet, the request stays
    // pending for the next reset.
    if (disenoPendiente_ && m->columnCount() >= kColumnas) {
        for (int c = 0; c < kColumnas; ++c)
            if (anchos_.value(c) > 0)
                GMod->setColumnWidth(c, anchos_.at(c));
        disenoPendiente_ = false;
    }
}

void Frmkardo::CabeceraClick(int columna)
{
    // Only the first three columns sort, the same range CargaGrid accepts.
    if (Filas() == 0 || columna < 0 || columna >= 3)
        return;
    const ModeloFiscal *d = descriptor();
    // Models with alternate order turn round on each click. ascendente_ starts as false, so the
    // first such click sorts ascending; the direction is shared by the three columns and stays in
    // force for later loads.
    if (d && d->ordenAlterna)
        ascendente_ = !ascendente_;
    CargaGrid(columna);
}

int Frmkardo::Filas() const { return GMod->modelo()->rowCount(); }

// Without a current cell the first row is taken, and -1 is returned only when the grid is empty.
// CampoEn turns that -1 into an empty value.
int Frmkardo::FilaActual() const
{
    const QModelIndex i = GMod->currentIndex();
    return i.isValid() ? i.row() : (Filas() > 0 ? 0 : -1);
}

void Frmkardo::PonFilaActual(int fila)
{
    if (fila >= 0 && fila < Filas())
        GMod->setCurrentIndex(GMod->modelo()->index(fila, std::max(0, GMod->currentIndex().column())));
}

Valor Frmkardo::Campo(const QString &nombre) const { return CampoEn(FilaActual(), nombre); }

// Reads a field of a row as the grid shows it. An empty Valor comes back for a row out of range, a
// closed query, an unknown field or one that only fills a column, so callers can ask for fields
// that some models lack.
Valor Frmkardo::CampoEn(int f, const QString &nombre) const
{
    if (f < 0 || f >= Filas() || !hayConsulta_ || !rs_.estaAbierto() || !rs_.tieneCampo(nombre)
        || relleno_.contains(nombre, Qt::CaseInsensitive))
        return Valor();
    // The filter can leave out rows, so row 2 on screen may be row 7 of the recordset; the model
    // keeps that correspondence.
    const int o = GMod->modelo()->filaOrigen(f);
    if (o < 0 || o >= rs_.RecordCount())
        return Valor();
    // Moves the shared recordset's position even though the method is const. Each read places
    // itself first, so nothing should rely on where rs_ was left.
    rs_.irA(o);
    return rs_.campo(nombre);
}

QString Frmkardo::TextoCelda(int fila, int columna) const
{
    if (columna == kBloqueo || columna == kRevision)
        return QString();   // pictures only
    return GMod->modelo()->texto(fila, columna);
}

// The model decides row by row: its enFila function receives a reader for the fields of that row
// and answers whether the button is there. A negative column means that the model has no such
// button.
bool Frmkardo::BotonEnCelda(int fila, int columna) const
{
    const ModeloFiscal *d = descriptor();
    if (!d || d->botonCelda.columna < 0 || d->botonCelda.columna != columna || !d->botonCelda.enFila)
        return false;
    return d->botonCelda.enFila([this, fila](const QString &campo) { return CampoEn(fila, campo); });
}

void Frmkardo::filaCambiada()
{
    PicImporte->hide();
    const ModeloFiscal *d = descriptor();
    // A row whose cell carries a button keeps the current column on it.
    const QModelIndex actual = GMod->currentIndex();
    // Setting the current cell sends currentChanged, which comes back into this method with the
    // right column. That second pass does the rest, so this one returns. If the button is in
    // column 9 and the user clicks column 3, the current cell ends up in column 9 of the same row.
    if (d && actual.isValid() && BotonEnCelda(actual.row(), d->botonCelda.columna)
        && actual.column() != d->botonCelda.columna) {
        GMod->setCurrentIndex(GMod->modelo()->index(actual.row(), d->botonCelda.columna));
        return;
    }
    if (d && d->marcasRevision)
        GMod->setToolTip(tooltipRevision(Campo(QStringLiteral("error")).aTexto()));
    else
        GMod->setToolTip(QString());
    if (FilaActual() < 0)
        return;
    // A locked row can be neither deleted nor locked again, so both buttons go off together.
    const bool bloqueado = Campo(QStringLiteral("Bloqueo")).aTexto() == QLatin1String("S");
    HabilitaBoton(4, !bloqueado);
    CmdBloquear->setEnabled(!bloqueado);
}

void Frmkardo::muestraImportes()
{
    const ModeloFiscal *d = descriptor();
    if (!d || !d->botonCelda.textos || FilaActual() < 0)
        return;
    // The model gives one or two texts. With one, the second label is emptied and hidden.
    const QStringList t = d->botonCelda.textos([this](const QString &campo) { return Campo(campo); });
    lblDevolucion_->setText(t.value(0));
    lblCompensar_->setText(t.value(1));
    lblCompensar_->setVisible(t.size() > 1);
    // The size is settled first because the position depends on the width: for a cell at x = 300
    // and a panel 180 wide it goes to 120, and for a cell at x = 100 it stops at 0. These are
    // viewport coordinates, which fit because the panel is a child of the viewport.
    PicImporte->adjustSize();
    const QRect celda = GMod->visualRect(GMod->modelo()->index(FilaActual(), d->botonCelda.columna));
    PicImporte->move(std::max(0, celda.left() - PicImporte->width()), celda.top());
    PicImporte->show();
    PicImporte->raise();
}

// ---------------------------------------------------------------- actions

void Frmkardo::Genera()
{
    // The button stays off while the generation runs, so it cannot be started twice.
    HabilitaBoton(2, false);
    const ClsImpresos &h = Mmain::ImpresosGlobal();
    // The period offered comes from today's date and the edition's year, monthly or not according
    // to the global ClsImpresos, and not from the grid's current row.
    const int per = QvaRCom::PeriodoActual(QDate::currentDate(), Edition::actual().ano(),
                                           h.Mensual == QLatin1String("M"), modeloSel_);
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                               {{QStringLiteral("DesdeEmp"), 1}, {QStringLiteral("HastaEmp"), 9999},
                                {QStringLiteral("Periodo"), per}, {QStringLiteral("DesdeUnaEmpresa"), false},
                                {QStringLiteral("Modelo"), modeloSel_}, {QStringLiteral("Mensual"), QStringLiteral("T")},
                                {QStringLiteral("Mensual349"), QStringLiteral("T")}});
    HabilitaBoton(2, true);
}

// Opens the window the model chooses for the current row. The result says whether that window is
// registered, not how it went once opened; Activacion uses it to decide whether a one-company run
// goes on.
bool Frmkardo::AbreModelo()
{
    const ModeloFiscal *d = descriptor();
    if (Filas() == 0 || !d || !d->abreFila)
        return false;
    const AperturaVentana a = d->abreFila([this](const QString &campo) { return Campo(campo); });
    // The model can answer with no window name, and the row is then not opened.
    if (a.ventana.isEmpty())
        return false;
    const bool instalada = AccionesPrincipal::Registrada(a.ventana);
    AccionesPrincipal::Ejecuta(a.ventana, a.propiedades);
    return instalada;
}

// Deletes the declaration of the current row after a question asked by the called process. A
// locked row is held back before this point, by the toolbar button and the menu entry that
// CargaGrid, filaCambiada and PreparaEmergente switch off.
void Frmkardo::BorraFila()
{
    const ModeloFiscal *d = descriptor();
    if (Filas() == 0 || !d)
        return;
    const QString m = modeloSel_;
    // Models that do not tell kinds apart on deletion are passed as "T". The closing date stays at
    // FechaCero unless the model needs one.
    const QString mensu = d->borradoConClase ? Campo(QStringLiteral("mensu")).aTexto() : QStringLiteral("T");
    const int per = int(QvaRCom::NuloACero(Campo(QStringLiteral("per"))).numero());
    QDate cierre = QvaRCom::FechaCero();
    if (d->borradoConFechaCierre)
        cierre = QvaRCom::FechaPeriodo(per, Edition::actual().ano(), false, m, mensu != QLatin1String("T"));
    // The same company goes in as first and last, which limits the deletion to the one in this
    // row.
    const QVariant r = AccionesPrincipal::Ejecuta(
        QStringLiteral("ComunMod.BorraModelo"),
        {{QStringLiteral("Modelo"), m}, {QStringLiteral("DesdeEmp"), Campo(QStringLiteral("cod")).aVariant()},
         {QStringLiteral("HastaEmp"), Campo(QStringLiteral("cod")).aVariant()}, {QStringLiteral("Preguntar"), true},
         {QStringLiteral("Periodo"), per}, {QStringLiteral("DesdePeriodo"), true}, {QStringLiteral("FechaCierre"), cierre},
         {QStringLiteral("Mensual"), mensu}, {QStringLiteral("DesdePrincipal"), true},
         {QStringLiteral("ConActividades"), true}});
    // Reloaded only when the process reports a deletion; otherwise the user keeps the current row.
    if (r.toBool())
        CargaGrid(-1);
    GMod->setFocus();
}

void Frmkardo::Bloquea()
{
    const ModeloFiscal *d = descriptor();
    if (Filas() == 0 || !d)
        return;
    if (ComunI::Mensaje(QStringLiteral("¿Desea bloquear el modelo seleccionado?"), 292) != ComunI::vbYes)
        return;
    // A model locked as a whole is passed with period 0 and an empty kind. The row's own values
    // are sent only where the descriptor asks for them.
    const int per = d->bloqueoConPeriodo ? int(QvaRCom::NuloACero(Campo(QStringLiteral("per"))).numero()) : 0;
    const QString mensu = d->bloqueoConClase ? Campo(QStringLiteral("mensu")).aTexto() : QString();
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.CambiaBloqueo"),
                               {{QStringLiteral("Bloqueo"), QStringLiteral("S")},
                                {QStringLiteral("Emp"), Campo(QStringLiteral("cod")).aVariant()},
                                {QStringLiteral("Modelo"), modeloSel_}, {QStringLiteral("Periodo"), per},
                                {QStringLiteral("Mensual"), mensu}});
    CargaGrid(-1);
}

void Frmkardo::MarcaListado()
{
    const ModeloFiscal *d = descriptor();
    if (Filas() == 0 || !d)
        return;
    // An annual model has no period: the question leaves the quarter out and the key is built
    // without one.
    const bool conPeriodo = !d->anual();
    const int per = conPeriodo ? int(QvaRCom::NuloACero(Campo(QStringLiteral("per"))).numero()) : 0;
    QString pregunta = QStringLiteral("¿ Está seguro de cambiar el estado del modelo ") + modeloSel_;
    if (conPeriodo)
        pregunta += QStringLiteral(" del Trimestre ") + QString::number(per);
    pregunta += QStringLiteral(" a Listado ?");
    if (ComunI::Mensaje(pregunta, 292) != ComunI::vbYes)
        return;
    // A return is one period of one kind: the quarter and the month of the same number are apart.
    const Valor mensu = Campo(QStringLiteral("mensu"));
    // The kind goes into the key only when there is a period and the field has a value. A query
    // without "mensu" gives an empty Valor, and so an empty text here.
    const ClaveDeclaracion clave = ClaveDeclaracion::Actual(
        long(QvaRCom::NuloACero(Campo(QStringLiteral("cod"))).numero()),
        conPeriodo ? std::optional<int>(per) : std::nullopt,
        conPeriodo && !mensu.esVacio() && !mensu.esNulo() ? mensu.aTexto() : QString());
    try {
        EstadoDeclaracion::CambiaEstado(d->tabla, clave, QStringLiteral("L"));
    } catch (const ErrorSql &) {
        // The state was not changed, so the rows on screen still hold and are not read again.
        return;
    }
    CargaGrid(-1);
}

// Serves two buttons: "Imprimir" passes false and "Internet" passes true. Printing has two ways
// out first, the model's web form and then the notice that it is filed on the web. The file for
// sending skips both and always goes to ListaModelos.
void Frmkardo::Presenta(bool fichero)
{
    const ModeloFiscal *d = descriptor();
    const QString m = modeloSel_;
    if (!fichero && d && !d->formularioWeb.isEmpty()) {
        Mutilidades::AbreDocumento(ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + d->formularioWeb);
        return;
    }
    if (!fichero && d && d->avisoPresentacionWeb) {
        AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.AvisoPresentacionWeb"), {{QStringLiteral("Modelo"), m}});
        return;
    }
    // A handed-over model filed only monthly (the 340 books) runs monthly.
    ClsImpresos &h = Mmain::ImpresosGlobal();
    const ModeloFiscal *entregado = RegistroModelos::Busca(h.Modelo);
    // This looks at the model handed over in the global ClsImpresos, not at the one selected in
    // the tree. The "M" is written to that shared object, so it stays in force after this call and
    // also affects the period worked out in Genera.
    if (entregado && entregado->periodos == Periodos::Mensual)
        h.Mensual = QStringLiteral("M");
    const int per = QvaRCom::PeriodoActual(QDate::currentDate(), Edition::actual().ano(),
                                           h.Mensual == QLatin1String("M"), m);
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.ListaModelos"),
                               {{QStringLiteral("DesdeEmp"), 1}, {QStringLiteral("HastaEmp"), 9999},
                                {QStringLiteral("Periodo"), per}, {QStringLiteral("DesdeUnaEmpresa"), false},
                                {QStringLiteral("Modelo"), m}, {QStringLiteral("Fichero"), fichero},
                                {QStringLiteral("Mensual"), QStringLiteral("T")}, {QStringLiteral("Salida"), QString()},
                                {QStringLiteral("Borrador"), false}});
}

void Frmkardo::CopiaElectronica()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmConAeat"),
                               {{QStringLiteral("Modelo"), modeloSel_}, {QStringLiteral("Mensu303"), QString()},
                                {QStringLiteral("Emp"), 0}, {QStringLiteral("Per"), 0}});
}

// Uses the checking window the model names, and otherwise the general list, with Resumen set to
// false to tell it apart from the "Resumen 202" entry that opens the same window.
void Frmkardo::Comprobacion()
{
    const ModeloFiscal *d = descriptor();
    if (d && !d->ventanaComprobacion.isEmpty())
        AccionesPrincipal::Ejecuta(d->ventanaComprobacion, {{QStringLiteral("Modelo"), modeloSel_}});
    else
        AccionesPrincipal::Ejecuta(QStringLiteral("FrmlModelos"),
                                   {{QStringLiteral("Resumen"), false}, {QStringLiteral("Modelo"), modeloSel_}});
}

void Frmkardo::VerErrores()
{
    // The row's company and period are passed on as they are stored, without conversion.
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmVerHis"),
                               {{QStringLiteral("Modelo"), modeloSel_},
                                {QStringLiteral("Emp"), Campo(QStringLiteral("cod")).aVariant()},
                                {QStringLiteral("NomE"), Campo(QStringLiteral("emp")).aVariant()},
                                {QStringLiteral("Per"), Campo(QStringLiteral("per")).aVariant()},
                                {QStringLiteral("DelDiario"), true}});
}

void Frmkardo::VerPdf()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.VerDeclaracionCsv"),
                               {{QStringLiteral("Nif"), Campo(QStringLiteral("cif")).aVariant()},
                                {QStringLiteral("Csv"), Campo(QStringLiteral("csv")).aVariant()}});
}

// Adjusts the right-button menu to the current row and returns it, or null when there is nothing
// to act on, in which case the caller shows no menu. It has to be called again before each
// showing, because the entries depend on the row.
QMenu *Frmkardo::PreparaEmergente()
{
    // A model without a grid (the 340 books) has no rows to act on.
    const ModeloFiscal *d = descriptor();
    if (!d || !d->consultaGrid || Filas() == 0)
        return nullptr;
    // Only a declaration in state "G" can be marked as listed, so the entry and its separator show
    // or hide together.
    const bool generado = Campo(QStringLiteral("list")).aTexto() == QLatin1String("G");
    Menu(QStringLiteral("mnuCambEstLis"))->setVisible(generado);
    Menu(QStringLiteral("mnusep2"))->setVisible(generado);
    Menu(QStringLiteral("mnuerrMod"))->setVisible(d->marcasRevision
                                                   && Campo(QStringLiteral("error")).aTexto() == QLatin1String("S"));
    Menu(QStringLiteral("mnubore"))->setEnabled(Campo(QStringLiteral("Bloqueo")).aTexto() != QLatin1String("S"));
    const bool e2020 = Edition::actual().es2020();
    Menu(QStringLiteral("mnuPdf"))->setVisible(!e2020);
    Menu(QStringLiteral("mnusep3"))->setVisible(!e2020);
    // The Pdf entry needs the row's csv value; a null one or one of blanks leaves the entry
    // disabled.
    Menu(QStringLiteral("mnuPdf"))->setEnabled(!QvaRCom::NuloACadena(Campo(QStringLiteral("csv"))).trimmed().isEmpty());
    return emergente_;
}

// ---------------------------------------------------------------- menus reached by the frame

void Frmkardo::mnucerti_Click()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCertifi"), {{QStringLiteral("Modelo"), modeloSel_},
                                                              {QStringLiteral("DesdeEmp"), false},
                                                              {QStringLiteral("Emp"), 0}});
}
void Frmkardo::MnuLrelEmp_Click() { AccionesPrincipal::Ejecuta(QStringLiteral("FrmLModEmp")); }
// The three lists of pending models open the same window and differ in two flags: Mensu and Anu
// are both false here, Mensu is true in mnupendmen_Click, and Anu is true in the annual entry of
// construyeMenus.
void Frmkardo::mnupend_Click()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmRes110"), {{QStringLiteral("Pend"), true},
                                                             {QStringLiteral("Mensu"), false},
                                                             {QStringLiteral("Anu"), false}});
}
void Frmkardo::mnupendmen_Click()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmRes110"), {{QStringLiteral("Pend"), true},
                                                             {QStringLiteral("Mensu"), true},
                                                             {QStringLiteral("Anu"), false}});
}
void Frmkardo::mnupres_Click() { Ventanas::Abre(new FrmPres(), false); }
void Frmkardo::mnuRelModImp_Click() { AccionesPrincipal::Ejecuta(QStringLiteral("frmLRelModImp")); }
void Frmkardo::mnuSelImpre_Click() { Ventanas::Abre(new FrmSelImpre(), false); }

// ---------------------------------------------------------------- activation and leaving

void Frmkardo::Activacion(bool otraVentanaAntes)
{
    ClsImpresos &h = Mmain::ImpresosGlobal();
    ValoresPrograma &v = Mmain::Valores();
    // Returns before anything else, so the first activation is not used up and the frame's buttons
    // are not enabled.
    if (h.Modelo == QLatin1String("999"))
        return;
    if (h.CargarSoloEmpresa) {
        // The run ends unless something below prevents it. A missing or refused model and a model
        // without rows leave this true, and so does a row whose window is not registered. On a
        // later activation it stays true when the user comes back from another window, so
        // finishing with the opened declaration ends the run.
        bool terminar = true;
        if (v.PrimeraActivacion) {
            QTreeWidgetItem *n = Nodo(QStringLiteral("m") + h.Modelo);
            if (n)
                NodoClick(n);
            if (n && v.ModeloDisponible) {
                // Cleared before generating or opening, because both can activate other windows
                // and then this one again, and that activation must not start the work anew.
                v.PrimeraActivacion = false;
                if (h.Estado == QLatin1String("P"))
                    GeneraEmpresa();
                // Counted after GeneraEmpresa, which reloads the grid, so new rows are seen here.
                if (Filas() == 0)
                    ComunI::Mensaje(QStringLiteral("El Modelo no se ha generado"), 0);
                else
                    terminar = !AbreModelo();
            }
        } else if (!otraVentanaAntes) {
            terminar = false;
        }
        if (terminar) {
            terminaRun();
            return;
        }
    } else if (v.PrimeraActivacion) {
        // Application "N" asked for model 193 starts on 190. The change is made in the shared
        // object, so later readers see 190 too.
        if (v.Apli == QLatin1String("N") && h.Modelo == QLatin1String("193"))
            h.Modelo = QStringLiteral("190");
        QTreeWidgetItem *n = Nodo(QStringLiteral("m") + h.Modelo);
        // A model this edition refuses (left selected by a development-mode session)
        // is not started on: the edition's first model is, without a word.
        if (n && !RegistroModelos::Rechazo(n->text(0)).isEmpty())
            n = nullptr;
        if (!n)
            n = PrimerModelo();
        // The node can be null when the tree has no usable model; NodoClick then does nothing and
        // the grid stays empty.
        NodoClick(n);
        v.PrimeraActivacion = false;
    }
    // Coming back to this window is what makes the frame's toolbar buttons usable again after a
    // click disabled them.
    if (Frmini1 *f = Frmini1::Instancia())
        f->HabilitaBotones();
}

// Generates for one company by passing its number as both ends of the range, with the period and
// kind handed over to the run. The reload at the end lets Activacion see what was generated.
void Frmkardo::GeneraEmpresa()
{
    const ClsImpresos &h = Mmain::ImpresosGlobal();
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(h.EmpresaNumero())},
                                {QStringLiteral("HastaEmp"), qint64(h.EmpresaNumero())},
                                {QStringLiteral("Periodo"), int(ClsImpresos::Val(h.Periodo))},
                                {QStringLiteral("DesdeUnaEmpresa"), true}, {QStringLiteral("Modelo"), h.Modelo},
                                {QStringLiteral("Mensual"), h.Mensual}, {QStringLiteral("Mensual349"), h.Mensual}});
    CargaGrid(-1);
}

void Frmkardo::terminaRun()
{
    // The holder of this window goes first and the frame after it, and the signal comes last, once
    // both have been asked to close.
    Ventanas::Marcado(this)->close();
    if (Frmini1 *f = Frmini1::Instancia())
        f->close();
    Q_EMIT finPrograma();
}

void Frmkardo::Cierra(bool porEsc)
{
    // Esc in the grid (its filter bar included) goes back to the tree. "Salir" chosen on
    // the toolbar or in the menu leaves: the grid has the focus from the start, and a
    // click that only moved it would look ignored.
    if (porEsc && (GMod->hasFocus() || QApplication::focusWidget() == GMod || GMod->barraTieneFoco()) && hayConsulta_) {
        // The first Esc in the grid goes to the first row and hands the focus to the tree. A
        // second one no longer finds the focus in the grid and goes on to the question. Without an
        // open query the first already asks.
        if (Filas() > 0)
            PonFilaActual(0);
        Tree->setFocus();
        return;
    }
    // A second Esc meant for a window that just closed must not end the program unasked.
    if (porEsc
        && ComunI::Mensaje(QStringLiteral("¿Desea salir del programa?"),
                           ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
               != ComunI::vbYes)
        return;
    try {
        // The label is saved because it holds the last model accepted, the one the grid shows.
        Mmain::GrabaModeloMostrado(LblMod->text());
    } catch (const std::exception &) {
        // The program closes all the same.
    }
    Ventanas::Marcado(this)->close();
    if (Frmini1 *f = Frmini1::Instancia())
        f->close();
}

void Frmkardo::closeEvent(QCloseEvent *e)
{
    // The window can be asked to close more than once on the way out, by Cierra and again by the
    // frame closing its inner windows. The closing data is written the first time only, and a
    // failure to write it does not stop the close.
    if (!descargada_) {
        descargada_ = true;
        try {
            Mmain::GrabaDescargaPrincipal();
        } catch (const std::exception &) {
        }
    }
    e->accept();
}

void Frmkardo::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // Acts on the release of the key, and only if the press belonged to this window. The event
        // ends here in either case and does not reach the base class.
        if (escPropio())
            Cierra(true);
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Esc counts when this window received its press: the press that closed a menu
// or a dialog ends there, and its release must not close the program.
bool Frmkardo::escPropio()
{
    // Reading the mark also clears it, so one press serves for one release.
    const bool propio = escPropio_;
    escPropio_ = false;
    return propio;
}

// This filter is installed on the application and also on some widgets, so an event that is not
// consumed can pass through here twice. What is done for such an event has to bear repeating.
// Objects of any kind arrive, which is why they are cast and tested before use.
bool Frmkardo::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape
        && !static_cast<QKeyEvent *>(e)->isAutoRepeat()) {
        // The press travels on to the windows that hold this one: they keep the mark.
        auto *w = qobject_cast<QWidget *>(o);
        // The mark is true for a press in this window or in a widget inside it, and false for a
        // press elsewhere. A press in a dialog therefore clears it, and the release that follows
        // does not close the program. Repeats from a held key are left out, so they do not change
        // what the first press set.
        if (w && !w->isAncestorOf(this))
            escPropio_ = w->window() == window() && (w == this || isAncestorOf(w));
    }
    if (o == Lblver && e->type() == QEvent::MouseButtonRelease) {
        const QString pdf = QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("KardoW") + Edition::actual().ano2()
                                                                   + QStringLiteral("sql.pdf"));
        // The version label opens the manual when the file is there. The click is consumed in
        // either case.
        if (QFileInfo::exists(pdf))
            Mutilidades::AbreDocumento(pdf);
        return true;
    }
    if (o == GMod->viewport() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        const QPoint p = static_cast<QMouseEvent *>(e)->position().toPoint();
        const QModelIndex i = GMod->indexAt(p);
        // The press has normally made the clicked row current before this release arrives. The
        // point is tested against the rectangle the delegate paints, so a click on the cell's text
        // does not open the panel.
        if (i.isValid() && i.row() == FilaActual() && BotonEnCelda(i.row(), i.column())
            && rectBoton(GMod->visualRect(i)).contains(p))
            muestraImportes();
        // The event is passed on, because the grid still needs the release to finish its own
        // handling of the click.
        return QWidget::eventFilter(o, e);
    }
    if (o == GMod && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (Boton(3) && Boton(3)->isEnabled())
                AbreModelo();
            // Consumed even when the button is disabled, so Enter does not reach the grid's own
            // key handling.
            return true;
        }
    }
    // The filter bar's cells are line edits whose parent is the header's viewport; Esc in one of
    // them is treated as Esc in the grid.
    const bool enGrid = o == GMod || (qobject_cast<QLineEdit *>(o) && static_cast<QWidget *>(o)->parentWidget()
                                                                     == GMod->cabecera()->viewport());
    if (enGrid && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        if (escPropio())
            Cierra(true);
        // Stopping the release here keeps it from travelling up to keyReleaseEvent, which would
        // handle the same key again.
        return true;
    }
    if (o == GMod && e->type() == QEvent::FocusOut)
        PicImporte->hide();
    return QWidget::eventFilter(o, e);
}
