/*
 * Editor window of the 349: it shows the lines of one company, period, operation key and view
 * (normal or rectification) and edits one line at a time in the panel below the grid. Emp and Tri
 * have to be set before the first show, which loads everything through SeleccionaClave,
 * MuestraEmpresa, CargaPeriodo and CargaLineas. Saves of lines, lock and periodicity go through
 * guardado, which works with the copy of the period that leeCopia took at loading. Bloqueado,
 * PermiteCambios and the enabled state of FraDat decide which actions are open, so they are set
 * before the toolbars are adjusted.
 */
#include "models/m349/win/frm349.h"
#include "models/comun/win/cambios_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/win/felegirxml.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "models/comun/estado_declaracion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m349/cls349.h"
#include "models/m349/servicios349.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/frmverhis.h"
#include "ui/win/grid_datos.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kAyudaGrid = QStringLiteral("[Ins]-> Añadir  [Enter]-> Modificar   [Supr]-> Borrar");
const QString kLetras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QString kLetrasYDigitos = kLetras + QStringLiteral("0123456789");

// Columns of the grid's statement (Lineas349::ConsultaLineas) and the grid's seven.
enum ColumnaRs {
    // The values are positions in the SELECT, and cells are read by them: cPais is 2, cBase 6,
    // cLin 10, cNombreS 15. A column added to or moved in ConsultaLineas has to be moved here too.
    cEmp, cPer, cPais, cNif, cNombre, cN1, cBase, cEjer, cPrec, cTipo, cLin, cMensu, cRecti, cPaisS, cNifS, cNombreS
};
// Columns 2 (cPais) to 8 (cPrec) are the ones shown; those before and after carry the line's
// identity and the substitute's data, and stay hidden.
constexpr int kPrimeraVisible = cPais, kVisibles = 7;
// Sizes in this window are written in the larger unit and divided by this factor. Both sides are
// integers in most places, so the fraction is dropped.
constexpr int kTw = Familia::kTwips;

// The mark of a key that has lines.
QIcon marcaClave()
{
    // The tick is painted in code, two strokes on a transparent 12 by 12 pixmap, so it needs no
    // image resource.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 120, 0), 2));
    g.drawLine(2, 6, 5, 9);
    g.drawLine(5, 9, 10, 2);
    return QIcon(p);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    // The parent owns the label, so nobody deletes it by hand. The object name is what findChild
    // looks for.
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

template <class T> T *caja(const QString &nombre, QWidget *padre)
{
    // The name given here matters for the panel's boxes: CompruebaLinea gets back the name of the
    // box to focus and control() finds it by that name. Renaming a box here alone would leave the
    // focus where it was.
    auto *c = new T(padre);
    c->setObjectName(nombre);
    return c;
}

// A label that answers a click.
QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = etiqueta(nombre, texto, padre);
    // A QLabel has no clicked signal; the click is caught in eventFilter, which has to be
    // installed on each of these labels.
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } "
                                    "QLabel:disabled { color: gray; }"));
    return l;
}

}

Frm349::Frm349(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm349"));
    setWindowTitle(QStringLiteral("Modelo 349"));
    // The order is fixed: conectaCajas and Vigila work on boxes and a panel that construye
    // creates. "T" is the kind until the opener sets another one.
    construye();
    conectaCajas();
    CambiosEditor::Vigila(FraDat, [this] { LineaCambiada = true; });
    Mensu = QStringLiteral("T");
}

void Frm349::construye()
{
    Qvtool1 = caja<Qvtool>(QStringLiteral("Qvtool1"), this);
    Qvtool1->setBotonVisible(Qvtool::Modificar, false);
    Qvtool1->setBotonVisible(Qvtool::Filtro, false);
    Qvtool1->boton(Qvtool::Imprimir)->setText(QStringLiteral("Borrador"));
    Qvtool1->boton(Qvtool::Imprimir)->setToolTip(QStringLiteral("Listado de Borradores en la página de la Aeat"));
    Qvtool1->setExtra(1, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10);
    Qvtool1->setExtra(2, QStringLiteral("Posición "), QStringLiteral("Posicionarse en un Trimestre y empresa especificado"), 2);
    // The toolbar events are shared by both bars but mean different things: EvPrimero generates
    // the statement here and adds a line in Qvtool2. Saving here just shows a message, because
    // lines are saved from the second bar.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvBorrar: BorraDeclaracion(); break;
        case Qvtool::EvImprimir: Borradores(); break;
        case Qvtool::EvGrabar:
            ComunI::Mensaje(QStringLiteral("Opción no Válida. Tiene que grabar los datos en cada opción."), ComunI::vbInformation);
            break;
        case Qvtool::EvCerrar: Escape(); break;
        case Qvtool::EvAnterior: CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: CambiaEmpresa(true); break;
        case Qvtool::EvExtra1: Fichero(); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        default: break;
        }
    });

    auto *titulo = new QHBoxLayout;
    auto *lmod = etiqueta(QStringLiteral("LblModelo"), QStringLiteral("Modelo"), this);
    auto *lnum = etiqueta(QStringLiteral("LblNumero"), QStringLiteral("349"), this);
    QFont grande = lnum->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lnum->setFont(grande);
    auto *ldes = etiqueta(QStringLiteral("LblDescripcion"),
                          QStringLiteral("Declaraciones recapitulativas de  Operaciones INTRACOMUNITARIAS "), this);
    QFont negrita = ldes->font();
    negrita.setBold(true);
    ldes->setFont(negrita);
    titulo->addWidget(lmod);
    titulo->addWidget(lnum);
    titulo->addSpacing(12);
    titulo->addWidget(ldes, 1);

    // Company, period, state and kind.
    Txtemp = caja<txtLetras>(QStringLiteral("Txtemp"), this);
    Txtper = caja<txtLetras>(QStringLiteral("Txtper"), this);
    // Read-only and without focus, since Txtper is also where the current period is kept:
    // periodo() reads its text, so typing in it would change the period without loading it.
    for (txtLetras *t : {Txtemp, Txtper}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    Txtemp->setFixedWidth(900 / kTw);
    Txtper->setFixedWidth(450 / kTw);
    Lblnemp = etiqueta(QStringLiteral("Lblnemp"), QString(), this);
    Lblnemp->setMinimumWidth(4000 / kTw);
    Lblnemp->setFrameShape(QFrame::StyledPanel);
    LblT = etiqueta(QStringLiteral("LblT"), QStringLiteral("T"), this);
    Cmdperante = caja<QvBoton>(QStringLiteral("Cmdperante"), this);
    Cmdpersig = caja<QvBoton>(QStringLiteral("Cmdpersig"), this);
    Cmdperante->setText(QStringLiteral("<"));
    Cmdpersig->setText(QStringLiteral(">"));
    Cmdperante->setToolTip(QStringLiteral("Periodo anterior"));
    Cmdpersig->setToolTip(QStringLiteral("Periodo siguiente"));
    for (QvBoton *b : {Cmdperante, Cmdpersig}) {
        b->setFixedWidth(28);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(Cmdperante, &QPushButton::clicked, this, [this] { CambiaPeriodo(false); });
    connect(Cmdpersig, &QPushButton::clicked, this, [this] { CambiaPeriodo(true); });
    Lblestado = etiqueta(QStringLiteral("Lblestado"), QString(), this);
    Lblestado->setFont(negrita);
    LblTipdec = etiqueta(QStringLiteral("LblTipdec"), QStringLiteral("Declaración TRIMESTRAL"), this);
    LblTipdec->setFont(negrita);
    auto *cabecera = new QGridLayout;
    cabecera->addWidget(etiqueta(QStringLiteral("LblEmpresa"), QStringLiteral("Empresa..."), this), 0, 0);
    auto *emp = new QHBoxLayout;
    emp->addWidget(Txtemp);
    emp->addWidget(Lblnemp, 1);
    cabecera->addLayout(emp, 0, 1, 1, 3);
    cabecera->addWidget(etiqueta(QStringLiteral("LblPeriodo"), QStringLiteral("Periodo..."), this), 1, 0);
    auto *per = new QHBoxLayout;
    per->addWidget(Txtper);
    per->addWidget(LblT);
    per->addWidget(Cmdperante);
    per->addWidget(Cmdpersig);
    per->addSpacing(20);
    per->addWidget(etiqueta(QStringLiteral("LblEstadoTit"), QStringLiteral("Estado:"), this));
    per->addWidget(Lblestado);
    per->addStretch(1);
    per->addWidget(LblTipdec);
    cabecera->addLayout(per, 1, 1, 1, 3);

    // The key and the view.
    TdesCla = caja<txtLetras>(QStringLiteral("TdesCla"), this);
    TdesCla->setLocked(true);
    TdesCla->setTag(QStringLiteral("NO"));
    CmdDes = caja<QvBoton>(QStringLiteral("CmdDes"), this);
    CmdDes->setText(QStringLiteral("..."));
    CmdDes->setToolTip(QStringLiteral("Claves de operación"));
    CmdDes->setFixedWidth(32);
    connect(CmdDes, &QPushButton::clicked, this, &Frm349::AlternaClaves);
    ChkRect = new QvCheck(QStringLiteral("Rectificación"), this);
    ChkRect->setObjectName(QStringLiteral("ChkRect"));
    // Connected to clicked and not to toggled, so a setChecked from code, as in
    // SeleccionaPrimeraClave, does not load the company again.
    connect(ChkRect, &QCheckBox::clicked, this, [this] { MuestraEmpresa(); });
    cabecera->addWidget(etiqueta(QStringLiteral("LblClave"), QStringLiteral("Clave Operación..."), this), 2, 0);
    auto *cla = new QHBoxLayout;
    cla->addWidget(TdesCla, 1);
    cla->addWidget(CmdDes);
    cla->addSpacing(20);
    cla->addWidget(ChkRect);
    cabecera->addLayout(cla, 2, 1, 1, 3);
    cabecera->setColumnStretch(1, 1);

    ListView1 = caja<QTreeWidget>(QStringLiteral("ListView1"), this);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QString(), QStringLiteral("Descripción")});
    ListView1->setRootIsDecorated(false);
    ListView1->header()->resizeSection(0, 24);
    ListView1->setFrameShape(QFrame::Box);
    ListView1->hide();
    connect(ListView1, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *it) { SeleccionaClave(ListView1->indexOfTopLevelItem(it)); });

    // The lines.
    Qvtool2 = caja<Qvtool>(QStringLiteral("Qvtool2"), this);
    Qvtool2->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar})
        Qvtool2->setBotonVisible(b, false);
    connect(Qvtool2, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: AccionAnadir(); break;
        case Qvtool::EvModificar: AccionModificar(); break;
        case Qvtool::EvBorrar: BorraLineaActual(); break;
        case Qvtool::EvGrabar: GrabaLinea(); break;
        default: break;
        }
    });
    FraNorm = caja<QFrame>(QStringLiteral("FraNorm"), this);
    FraNorm->setFrameShape(QFrame::StyledPanel);
    Grid = caja<GridDatos>(QStringLiteral("Grid"), FraNorm);
    ComGrid::FormateaGrid(*Grid, 0, false, 0, false);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter gives the grid its Insert, Enter and Delete keys and its help line.
    Grid->installEventFilter(this);
    // A double click asks the toolbar first, so it does nothing while Modificar is disabled: in a
    // locked statement, without rows or during an edit.
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            AccionModificar();
    });
    // This is tied to the selection model the grid has now. Giving the grid another model with
    // setModel would create a new selection model, and the panel would no longer follow the row.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MuestraLinea(filas() == 0); });
    auto *ln = new QVBoxLayout(FraNorm);
    ln->setContentsMargins(2, 2, 2, 2);
    ln->addWidget(Grid);
    LblAyuda = etiqueta(QStringLiteral("LblAyuda"), QString(), this);
    LblAyuda->setFrameShape(QFrame::StyledPanel);

    // The detail panel.
    FraDat = caja<QGroupBox>(QStringLiteral("FraDat"), this);
    TpaisN = caja<txtLetras2>(QStringLiteral("TpaisN"), FraDat);
    TnifN = caja<txtLetras2>(QStringLiteral("TnifN"), FraDat);
    TnomN = caja<txtLetras2>(QStringLiteral("TnomN"), FraDat);
    TbasN = caja<txtNum2>(QStringLiteral("TbasN"), FraDat);
    TbasAnt = caja<txtNum2>(QStringLiteral("TbasAnt"), FraDat);
    TejerR = caja<txtLetras2>(QStringLiteral("TejerR"), FraDat);
    TperR = caja<txtLetras2>(QStringLiteral("TperR"), FraDat);
    TxtPaisS = caja<txtLetras2>(QStringLiteral("TxtPaisS"), FraDat);
    TxtNifS = caja<txtLetras2>(QStringLiteral("TxtNifS"), FraDat);
    TxtNomS = caja<txtLetras2>(QStringLiteral("TxtNomS"), FraDat);
    struct Def { txtLetras2 *c; int largo; QString caracteres; const char *ayuda; };
    // One row per text box: its length, the characters it takes and its help. The help is set as
    // the tooltip, and eventFilter copies that tooltip to LblAyuda when the box gets the focus, so
    // the text serves twice.
    for (const Def &d : {Def{TpaisN, 2, kLetras, "Código de Pais"},
                         Def{TnifN, 15, kLetrasYDigitos, "Nif Operador intracomunitario"},
                         Def{TnomN, 40, QString(), "Apellidos y nombre / Razón social"},
                         Def{TejerR, 4, QString(), "Ejercicio a rectificar"},
                         Def{TperR, 2, kLetrasYDigitos, "Período a Rectificar"},
                         Def{TxtPaisS, 2, kLetras, "Código de Pais del sustituto"},
                         Def{TxtNifS, 15, kLetrasYDigitos, "Nif Operador intracomunitario sustituto"},
                         Def{TxtNomS, 40, QString(), "Apellidos y nombre / Razón social del sustituto"}}) {
        d.c->setMaxLength(d.largo);
        d.c->setCaracteres(d.caracteres);
        d.c->setToolTip(QString::fromUtf8(d.ayuda));
    }
    TejerR->setSoloDigitos(true);
    TpaisN->setFixedWidth(450 / kTw);
    TxtPaisS->setFixedWidth(450 / kTw);
    TejerR->setFixedWidth(750 / kTw);
    TnifN->setFixedWidth(2100 / kTw);
    TxtNifS->setFixedWidth(2100 / kTw);
    TperR->setFixedWidth(450 / kTw);
    // Amounts may be negative and have up to 13 whole digits and 2 decimals. Starting at 0 gives
    // panel() a number before any line has been shown.
    for (txtNum2 *n : {TbasN, TbasAnt}) {
        n->setMaxLength(19);
        n->setEnteros(13);
        n->setDecimales(2);
        n->setNegativos(true);
        n->setValor(0);
        n->setFixedWidth(2000 / kTw);
    }
    TbasN->setToolTip(QStringLiteral("Base Imponible"));
    TbasAnt->setToolTip(QStringLiteral("Nuevo Importe Total de la Base Imponible una vez Rectificada."));
    // These three do not move on by themselves: their Enter saves or moves as the line needs.
    for (CajaFamilia *c : std::initializer_list<CajaFamilia *>{TbasN, TperR, TxtNomS})
        c->setTeclaEnter(false);
    LblBasN = etiqueta(QStringLiteral("LblBasN"), QStringLiteral("Base imponible......."), FraDat);
    LblBasAnt = etiqueta(QStringLiteral("LblBasAnt"), QStringLiteral("B.Impo. Rectificada...."), FraDat);
    LblejerR = etiqueta(QStringLiteral("LblejerR"), QStringLiteral("Ejercicio..."), FraDat);
    LblperR = etiqueta(QStringLiteral("LblperR"), QStringLiteral("Periodo..."), FraDat);
    LblSujeto = etiqueta(QStringLiteral("LblSujeto"), QStringLiteral("Sujeto pasivo sustituto:"), FraDat);
    LblPaisS = etiqueta(QStringLiteral("LblPaisS"), QStringLiteral("País.."), FraDat);
    LblNifS = etiqueta(QStringLiteral("LblNifS"), QStringLiteral("Nif.."), FraDat);
    LblNomS = etiqueta(QStringLiteral("LblNomS"), QStringLiteral("Nombre.."), FraDat);
    auto *ld = new QGridLayout(FraDat);
    ld->addWidget(etiqueta(QStringLiteral("LblPaisN"), QStringLiteral("País.."), FraDat), 0, 0);
    ld->addWidget(TpaisN, 0, 1);
    ld->addWidget(etiqueta(QStringLiteral("LblNifN"), QStringLiteral("Nif.."), FraDat), 0, 2);
    ld->addWidget(TnifN, 0, 3);
    ld->addWidget(etiqueta(QStringLiteral("LblNomN"), QStringLiteral("Nombre.."), FraDat), 0, 4);
    ld->addWidget(TnomN, 0, 5, 1, 3);
    TnomN->setMinimumWidth(4500 / kTw);
    ld->addWidget(LblBasN, 1, 0, 1, 2);
    ld->addWidget(TbasN, 1, 2, 1, 2);
    ld->addWidget(LblBasAnt, 1, 4);
    ld->addWidget(TbasAnt, 1, 5);
    ld->addWidget(LblejerR, 2, 0, 1, 2);
    ld->addWidget(TejerR, 2, 2);
    ld->addWidget(LblperR, 2, 4);
    ld->addWidget(TperR, 2, 5, Qt::AlignLeft);
    ld->addWidget(LblSujeto, 3, 0, 1, 4);
    ld->addWidget(LblPaisS, 4, 0);
    ld->addWidget(TxtPaisS, 4, 1);
    ld->addWidget(LblNifS, 4, 2);
    ld->addWidget(TxtNifS, 4, 3);
    ld->addWidget(LblNomS, 4, 4);
    ld->addWidget(TxtNomS, 4, 5, 1, 3);
    ld->setColumnStretch(7, 1);
    // Enter moves through the boxes in the order of the panel.
    QWidget *orden[] = {TpaisN, TnifN, TnomN, TbasN, TbasAnt, TejerR, TperR, TxtPaisS, TxtNifS, TxtNomS};
    // Links each box to the one before it, so the array is the single place that sets the order.
    // Boxes hidden for the view or the key stay in the chain, and Qt passes over them when it
    // moves the focus.
    for (std::size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // Lock, change of periodicity, history, country codes.
    ImgsBloqueo = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = etiqueta(QStringLiteral("ImgBloqueo"), QString(), this);
    ImgBloqueo->setCursor(Qt::PointingHandCursor);
    LblBloqueo = enlace(QStringLiteral("LblBloqueo"), QStringLiteral("Bloquear modelo"), this);
    // The frame starts hidden; CargaPeriodo shows it for the months in which the change can be
    // declared.
    MarcoCamPer = caja<QFrame>(QStringLiteral("MarcoCamPer"), this);
    MarcoCamPer->setFrameShape(QFrame::Box);
    LblCamPer = enlace(QStringLiteral("LblCamPer"), QStringLiteral("Cambio Periodicidad"), MarcoCamPer);
    auto *lc = new QHBoxLayout(MarcoCamPer);
    lc->setContentsMargins(4, 2, 4, 2);
    lc->addWidget(LblCamPer);
    MarcoCamPer->hide();
    LblHist = enlace(QStringLiteral("LblHist"), QStringLiteral("Histórico"), this);
    Lblfis = enlace(QStringLiteral("Lblfis"), QStringLiteral("Información Paises"), this);
    // Without the filter the clicks on these labels would reach nobody.
    for (QLabel *l : {ImgBloqueo, LblBloqueo, LblCamPer, LblHist, Lblfis})
        l->installEventFilter(this);
    auto *pie = new QHBoxLayout;
    pie->addWidget(ImgBloqueo);
    pie->addWidget(LblBloqueo);
    pie->addSpacing(30);
    pie->addWidget(MarcoCamPer);
    pie->addStretch(1);
    pie->addWidget(LblHist);
    pie->addSpacing(20);
    pie->addWidget(Lblfis);

    // The change-of-periodicity panel.
    PicCambio = caja<QFrame>(QStringLiteral("PicCambio"), this);
    PicCambio->setFrameShape(QFrame::Panel);
    PicCambio->setFrameShadow(QFrame::Raised);
    // Painted with its own background, so that the panel stands out as a block inside the window.
    PicCambio->setAutoFillBackground(true);
    ChkCambio = new QvCheck(QStringLiteral("Cambio de periodicidad"), PicCambio);
    ChkCambio->setObjectName(QStringLiteral("ChkCambio"));
    Lbltext = etiqueta(QStringLiteral("Lbltext"), QString(), PicCambio);
    Lbltext->setWordWrap(true);
    CmdCambio = new QvBoton(QStringLiteral("Aceptar"), PicCambio);
    CmdCambio->setObjectName(QStringLiteral("CmdCambio"));
    connect(CmdCambio, &QPushButton::clicked, this, &Frm349::AceptaCambioPeriodicidad);
    auto *lp = new QVBoxLayout(PicCambio);
    auto *tit = etiqueta(QStringLiteral("LblTitCambio"), QStringLiteral("Indicador de cambio de periodicidad "), PicCambio);
    tit->setFont(negrita);
    lp->addWidget(tit);
    lp->addWidget(ChkCambio);
    lp->addWidget(Lbltext);
    lp->addWidget(CmdCambio, 0, Qt::AlignRight);
    // From here on HabilitaFormulario shows it when the form is disabled and hides it when the
    // form is enabled again.
    PicCambio->hide();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cabecera);
    v->addWidget(Qvtool2);
    v->addWidget(FraNorm, 1);
    v->addWidget(LblAyuda);
    v->addWidget(FraDat);
    v->addWidget(PicCambio);
    v->addLayout(pie);
    resize(13200 / kTw, 9000 / kTw);

    // Page Down anywhere, Esc, and the company keys while browsing.
    auto atajo = [this](const QKeySequence &k, auto f) {
        auto *s = new QShortcut(k, this);
        // The keys work while the focus is in this window or one of its children, so another open
        // editor does not react to them.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, f);
    };
    atajo(QKeySequence(Qt::Key_PageDown), [] {
        ComunI::Mensaje(QStringLiteral("Opción no Válida. Tiene que grabar los datos en cada opción."), ComunI::vbInformation);
    });
    atajo(QKeySequence(Qt::Key_Escape), [this] { Escape(); });
    // F8 and F9 bypass the toolbar, so they test the browsing flag themselves; otherwise the
    // company could change under a line being edited.
    atajo(QKeySequence(Qt::Key_F8), [this] {
        if (barraNavegando_)
            CambiaEmpresa(false);
    });
    atajo(QKeySequence(Qt::Key_F9), [this] {
        if (barraNavegando_)
            CambiaEmpresa(true);
    });
}

void Frm349::conectaCajas()
{
    // The static_cast is unchecked: a widget added to this list has to derive from CajaFamilia.
    for (QWidget *w : std::initializer_list<QWidget *>{TpaisN, TnifN, TnomN, TbasN, TbasAnt, TejerR, TperR, TxtPaisS,
                                                       TxtNifS, TxtNomS}) {
        auto *c = static_cast<CajaFamilia *>(w);
        // The key arrives by reference. When enterCaja sets it to 0 the box sees no Enter, which
        // is how a failed check keeps the focus in place.
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &tecla, int) {
            if (tecla == 13)
                enterCaja(c, tecla);
        });
        c->installEventFilter(this);
    }
}

// ------------------------------------------------------------------------------- state

int Frm349::periodo() const { return Txtper->text().trimmed().toInt(); }
// The model may still be null before the first load; that counts as no rows.
int Frm349::filas() const { return Grid->model() ? Grid->model()->rowCount() : 0; }
// The panel's enabled state is the edit flag itself; there is no separate variable. Enabling
// FraDat for another reason would make Escape and the window behave as if a line were being
// edited.
bool Frm349::editando() const { return FraDat->isEnabled(); }

QWidget *Frm349::control(const QString &nombre) const
{
    // An empty name means that no box is to be focused. It is answered here because findChild with
    // an empty name would return the first child widget it meets.
    return nombre.isEmpty() ? nullptr : findChild<QWidget *>(nombre);
}

Panel349 Frm349::panel() const
{
    // Reads all ten boxes, including those hidden for the view or key; Edicion349 tells the save
    // which view it is in and whether the substitute applies.
    Panel349 p;
    p.pais = TpaisN->text();
    p.nif = TnifN->text();
    p.nombre = TnomN->text();
    p.base = TbasN->Valor();
    p.baseRectificada = TbasAnt->Valor();
    p.ejercicio = TejerR->text();
    p.periodo = TperR->text();
    // The constructor makes every box; the analyser takes a box for null where the focused widget is.
    p.paisSujeto = TxtPaisS->text(); // NOLINT(clang-analyzer-core.CallAndMessage)
    p.nifSujeto = TxtNifS->text();
    p.nombreSujeto = TxtNomS->text();
    return p;
}

void Frm349::ponPanel(const Panel349 &p)
{
    // Fills the boxes in one go from a Panel349; a default-built one clears them. It has to cover
    // the same fields as panel(), or a loaded value would be lost or left over from another line
    // at the next save.
    TpaisN->setText(p.pais);
    TnifN->setText(p.nif);
    TnomN->setText(p.nombre);
    TbasN->setValor(p.base);
    TbasAnt->setValor(p.baseRectificada);
    TejerR->setText(p.ejercicio);
    TperR->setText(p.periodo);
    TxtPaisS->setText(p.paisSujeto);
    TxtNifS->setText(p.nifSujeto);
    TxtNomS->setText(p.nombreSujeto);
}

Edicion349 Frm349::edicion() const
{
    // Gathers what identifies the edit from the window as it stands now. Key, view and grid row
    // are disabled during an edit, so the answer at saving time is the same as when the edit
    // began.
    Edicion349 e;
    e.emp = Emp;
    e.per = periodo();
    e.mensu = Mensu;
    e.clave = Clave;
    e.rectificacion = ChkRect->isChecked();
    e.anadir = Anadir;
    const QModelIndex i = Grid->currentIndex();
    if (i.isValid() && filas() > 0) {
        const int f = Grid->modelo()->filaOrigen(i.row());
        e.lineaActual = Grid->modelo()->recordset().filas().value(f).value(cLin).toInt();
    }
    e.cif = Cif;
    e.ndir = QString::number(Ndir);
    e.camper = CamPer;
    // isHidden and not !isVisible: a box in a window that is not on screen is not visible either,
    // though it was never hidden. Only the explicit hiding done by SeleccionaClave counts here.
    e.sustituto = !TxtPaisS->isHidden();
    return e;
}

// ------------------------------------------------------------------------------- loading

void Frm349::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window is shown again after being minimised or hidden; the first load must not be repeated
    // then, or it would go back to the first key and the opening period.
    if (!PrimeraVez)
        return;
    PrimeraVez = false;
    // Txtper comes first because CargaClaves and the load behind SeleccionaPrimeraClave take the
    // period from it. The list is filled before its first item is chosen.
    Txtper->setText(QString::number(Tri));
    if (Mensu.isEmpty())
        Mensu = QStringLiteral("T");
    LblT->setText(Mensu);
    CargaClaves();
    SeleccionaPrimeraClave();
}

bool Frm349::PuedeDejar()
{
    // A pending change counts only in an unlocked statement. The save is handed over as a
    // callback, so leaving the line runs the same checks as the Grabar button.
    return CambiosEditor::PuedeDejarLinea(FraDat, LineaCambiada && !Bloqueado, [this] { GrabaLinea(); });
}

void Frm349::closeEvent(QCloseEvent *e)
{
    // Closing depends on the same question as Escape, so an unsaved line is not dropped without
    // asking.
    CambiosEditor::Cierra(e, PuedeDejar());
}

void Frm349::MuestraEmpresa()
{
    Txtemp->setText(QString::number(Emp));
    // The current values go in first, because the service leaves both untouched when it does not
    // find the company.
    QString nif = Cif;
    int ndir = Ndir;
    const QString nombre = Gen349::Servicios().datosEmpresa(Emp, nif, ndir);
    Lblnemp->setText(QStringLiteral(" ") + nombre);
    Cif = nif;
    Ndir = ndir;
    // The period goes before the keys: CargaPeriodo may change Mensu to the kind of the stored
    // statement, and the marks of the keys are looked up with that kind.
    CargaPeriodo(periodo());
    CargaClaves();
}

void Frm349::CargaPeriodo(int per)
{
    Lineas349::EstadoPeriodo est;
    try {
        est = Lineas349::DatosPeriodo(Emp, per, Mensu);
    } catch (const ErrorSql &) {
        // Shown by the data layer: what is still shown is of no period read, and no
        // save goes over the period until it is read again.
        copia_.Falla();
        Lblestado->setText(QStringLiteral("Error"));
        return;
    }
    // Changes are open until the stored state says otherwise. A statement in state "T" closes
    // them, and the first change then asks through PreguntaListado.
    PermiteCambios = true;
    if (est.existe) {
        Mensu = est.mensu;
        CamPer = est.camper;
        LblTipdec->setText(QStringLiteral("Declaración ")
                           + (Mensu == QLatin1String("T")   ? QStringLiteral("TRIMESTRAL")
                              : Mensu == QLatin1String("A") ? QStringLiteral("ANUAL")
                                                            : QStringLiteral("MENSUAL")));
        if (est.list == QLatin1String("T")) {
            Lblestado->setText(QStringLiteral("Telemática"));
            PermiteCambios = false;
        } else {
            Lblestado->setText(QStringLiteral("Guardado"));
        }
    } else {
        Lblestado->setText(QStringLiteral("Pendiente"));
        // With nothing stored, the kind comes from the label, which holds the last one shown.
        // Moving to a pending period of a monthly company thus keeps "M". No change of periodicity
        // is carried over from the former period.
        Mensu = LblT->text().isEmpty() ? QStringLiteral("T") : LblT->text();
        CamPer.clear();
    }
    LblT->setText(Mensu);
    // For a monthly statement the label is hidden but keeps its "M", because the pending branch
    // above reads the kind back from its text.
    LblT->setVisible(Mensu == QLatin1String("T") || Mensu == QLatin1String("A"));
    CargaLineas(per);
    // Taken at each load of a period, so that guardado works with the copy of the period on screen
    // and not of the one left behind.
    leeCopia(per);
    // These are the second months of the four quarters: month 5 of a monthly statement shows the
    // link, month 6 does not, and a quarterly or annual one never does.
    MarcoCamPer->setVisible(Mensu == QLatin1String("M") && (per == 2 || per == 5 || per == 8 || per == 11));
    // The member is set before the three calls that follow, since HabilitaFormulario and
    // HabilitaBotones read it. AplicaBloqueo goes ahead of HabilitaFormulario, which turns the
    // browsing controls of a locked statement on again.
    Bloqueado = Gen349::Servicios().estaBloqueado(Emp, per, Mensu);
    AplicaBloqueo(Bloqueado);
    HabilitaFormulario(true);
    AjustaRectificacion();
    // The focus goes to the grid so that its keys work at once and LblAyuda shows them.
    Grid->setFocus();
    HabilitaBotones(true);
}

void Frm349::AplicaBloqueo(bool bloqueado)
{
    // The common routine works on the whole window; the two lines below it open the grid again,
    // and both are needed because a child of a disabled frame stays disabled.
    ModComImpConKex::BloqueaModelo(this, bloqueado, true);
    // The lines of a locked statement can still be browsed.
    FraNorm->setEnabled(true);
    Grid->setEnabled(true);
}

void Frm349::CargaLineas(int per)
{
    Recordset rs;
    try {
        // Key and view are part of the query, so the grid holds one key's normal or rectification
        // lines and not the whole statement.
        const Sentencia s = Lineas349::ConsultaLineas(Emp, per, Mensu, Clave, ChkRect->isChecked());
        ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    Grid->cargaRecordset(rs);
    ModeloRecordset *m = Grid->modelo();
    const QStringList cabeceras{QStringLiteral("País"), QStringLiteral("N.I.F."),
                                QStringLiteral("Apellidos y nombre / Razón social"), QStringLiteral("B.Impo.Anter"),
                                QStringLiteral("Base Imponible"), QStringLiteral("Eje"), QStringLiteral("Pe")};
    for (int c = 0; c < m->columnCount(); ++c) {
        // Counts from the first visible column: column 2 gives 0, "País"; column 8 gives 6, "Pe";
        // column 9 gives 7 and is hidden. The headings have to stay in the order of the enum.
        const int k = c - kPrimeraVisible;
        Grid->setColumnHidden(c, k < 0 || k >= kVisibles);
        if (k >= 0 && k < kVisibles)
            m->ponCabecera(c, cabeceras.at(k));
    }
    m->ponFormato(cN1, QStringLiteral("##,###,##0.00"));
    m->ponFormato(cBase, QStringLiteral("###,###,##0.00"));
    Grid->setColumnWidth(cPais, 600 / kTw);
    Grid->setColumnWidth(cNif, 1900 / kTw);
    Grid->setColumnWidth(cN1, 1635 / kTw);
    Grid->setColumnWidth(cEjer, 600 / kTw);
    Grid->setColumnWidth(cPrec, 450 / kTw);
    // The loop has just shown all the visible range, so the three columns that belong to
    // rectifications must be hidden again here in the normal view.
    AjustaRectificacion();
    if (filas() > 0)
        Grid->setCurrentIndex(Grid->model()->index(0, cPais));
    // Called even though selecting a row also triggers it: the signal is not sent when the current
    // row stays the same, and with no rows the panel still has to be cleared.
    MuestraLinea(filas() == 0);
}

void Frm349::CargaClaves()
{
    ListView1->clear();
    // Stays empty if the read fails; the keys are then listed without marks and can still be
    // chosen.
    QSet<QString> conLineas;
    try {
        conLineas = Lineas349::ClavesConLineas(Emp, periodo(), Mensu, ChkRect->isChecked());
    } catch (const ErrorSql &) {
    }
    for (const auto &c : Lineas349::Claves()) {
        auto *it = new QTreeWidgetItem(ListView1, {QString(), c.second});
        it->setData(0, Qt::UserRole, c.first);
        if (conLineas.contains(c.first))
            it->setIcon(0, marcaClave());
    }
}

void Frm349::SeleccionaPrimeraClave()
{
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
    // Loads the company through the normal path of choosing a key. The panel is disabled
    // afterwards, so the window opens browsing and not editing.
    SeleccionaClave(0);
    ChkRect->setChecked(false);
    FraDat->setEnabled(false);
}

void Frm349::SeleccionaClave(int item)
{
    QTreeWidgetItem *it = ListView1->topLevelItem(item);
    // An index outside the list gives no item; the company is then loaded with the key that was
    // already in force.
    if (!it) {
        MuestraEmpresa();
        return;
    }
    // Copied now because MuestraEmpresa, at the end, rebuilds the list and deletes this item; the
    // pointer must not be used after that call.
    const QString descripcion = it->text(1);
    // The key is the first letter of the description, not the code stored in the item, so each
    // description in Lineas349::Claves has to begin with its key.
    Clave = descripcion.left(1);
    TdesCla->setText(QStringLiteral(" ") + descripcion);
    ListView1->hide();
    // Only key C has a substitute. This visibility is more than looks: enterCaja uses it to decide
    // whether Enter moves on or saves, and edicion() passes it to the save.
    const bool c = Clave == QLatin1String("C");
    for (QWidget *w : std::initializer_list<QWidget *>{LblSujeto, LblPaisS, TxtPaisS, LblNifS, TxtNifS, LblNomS, TxtNomS})
        w->setVisible(c);
    MuestraEmpresa();
}

void Frm349::AlternaClaves()
{
    if (ListView1->isHidden()) {
        // Over the lines, under the key's description.
        const QPoint esquina = TdesCla->mapTo(this, QPoint(0, TdesCla->height()));
        // The list belongs to no layout, so it is placed by hand: just under the key, at least 420
        // wide and ten rows high plus the header. raise() is needed to bring it above the grid.
        ListView1->setGeometry(esquina.x(), esquina.y() + 2, qMax(TdesCla->width() + CmdDes->width() + 8, 420),
                               ListView1->sizeHintForRow(0) * 10 + ListView1->header()->height() + 8);
        ListView1->raise();
        ListView1->show();
        ListView1->setFocus();
    } else {
        ListView1->hide();
        Grid->setFocus();
    }
}

// ------------------------------------------------------------------------------- lines

void Frm349::MuestraLinea(bool vacia)
{
    if (vacia) {
        LimpiaLinea();
        return;
    }
    const QModelIndex i = Grid->currentIndex();
    // Rows without a current one leave the panel as it is; this can happen while the grid is being
    // filled.
    if (!i.isValid())
        return;
    // A position out of range gives an empty row, and its cells then read as empty text and zero,
    // as null columns do.
    const QVector<QVariant> f = Grid->modelo()->recordset().filas().value(Grid->modelo()->filaOrigen(i.row()));
    const auto texto = [&](int c) { return QvaRCom::NuloACadena(Valor::desdeVariant(f.value(c))); };
    const auto numero = [&](int c) { return QvaRCom::NuloACero(Valor::desdeVariant(f.value(c))).aNumero(); };
    const bool recti = texto(cRecti) == QLatin1String("S");
    Panel349 p;
    p.pais = texto(cPais);
    p.nif = texto(cNif);
    p.nombre = texto(cNombre);
    // In a rectification the earlier amount is in cN1 and the corrected one in cBase. With cN1
    // 1000 and cBase 1200, TbasN shows 1000 and TbasAnt 1200; a normal line with cBase 1200 shows
    // 1200 and 0. So TbasAnt holds the new amount, whatever its name suggests.
    p.base = recti ? numero(cN1) : numero(cBase);
    p.baseRectificada = recti ? numero(cBase) : 0;
    p.ejercicio = texto(cEjer);
    p.periodo = texto(cPrec);
    p.paisSujeto = texto(cPaisS);
    p.nifSujeto = texto(cNifS);
    p.nombreSujeto = texto(cNombreS);
    ponPanel(p);
}

void Frm349::LimpiaLinea() { ponPanel(Panel349()); }

void Frm349::CambiaModo(const QString &modo)
{
    // Modes are "A" to add, "M" to modify and "B" to browse. Each switch starts without pending
    // changes, so leaving a line after a save asks nothing.
    LineaCambiada = false;
    const bool edita = modo != QLatin1String("B");
    FraDat->setEnabled(edita);
    // Row, key, view and periodicity are shut during an edit, because edicion() reads them at
    // saving time; a change halfway would send the line to another place.
    for (QWidget *w : std::initializer_list<QWidget *>{ChkRect, LblCamPer, Grid, CmdDes})
        w->setEnabled(!edita);
    if (edita) {
        HabilitaBotones(false);
        // Adding starts with empty boxes; modifying keeps the values of the current row, which are
        // already in the panel.
        if (modo == QLatin1String("A"))
            MuestraLinea(true);
        TpaisN->setFocus();
    } else {
        HabilitaBotones(true);
        Grid->setFocus();
    }
}

void Frm349::HabilitaBotones(bool navegando)
{
    // Noted before the return for a locked statement, so F8 and F9 keep working while it is
    // browsed.
    barraNavegando_ = navegando;
    if (Bloqueado) {
        // Just the line bar is shut here; the main bar keeps what HabilitaFormulario set for a
        // locked statement.
        for (int b = Qvtool::Primero; b < Qvtool::NumBotones; ++b)
            Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Boton(b)), false);
        return;
    }
    Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Primero), navegando);
    Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Modificar), navegando);
    Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Borrar), navegando);
    Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Grabar), !navegando);
    // Generate, delete, draft, the companies, the file, the position, save and close
    // while browsing; none of them while a line is edited (Esc cancels the edit).
    Qvtool1->HabiBotones({navegando, false, navegando, navegando, navegando, navegando, navegando, navegando, navegando,
                          navegando, navegando, navegando});
    // Must follow the general settings, which have just enabled both buttons: without rows there
    // is nothing to modify or delete, while adding stays open.
    if (navegando && filas() == 0) {
        Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Modificar), false);
        Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Borrar), false);
    }
}

void Frm349::HabilitaFormulario(bool habilita)
{
    if (Bloqueado) {
        // A locked statement is browsed: by key, by view, by company and period; its
        // file and drafts are there, nothing changes it.
        Qvtool1->HabiBotones({false, false, false, habilita, habilita, habilita, habilita, habilita, habilita, habilita,
                              false, true});
        // Run after the lock has been applied to the window, so these controls end up enabled and
        // the keys and the view can still be changed.
        for (QWidget *w : std::initializer_list<QWidget *>{ChkRect, TdesCla, CmdDes, ListView1})
            w->setEnabled(true);
    } else {
        // With habilita false the form waits behind the periodicity panel. With true,
        // HabilitaBotones sets both bars again, this time also looking at the number of rows.
        Qvtool1->HabiBotones({true, habilita, habilita, habilita, habilita, habilita, habilita, habilita, habilita,
                              habilita, habilita, habilita});
        if (habilita) {
            HabilitaBotones(true);
        } else {
            for (int b = Qvtool::Primero; b < Qvtool::NumBotones; ++b)
                Qvtool2->HabiBoton(Qvtool::indice(Qvtool::Boton(b)), false);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{FraNorm, CmdDes, ChkRect})
            w->setEnabled(habilita);
        // Tied to the opposite of the form: opening the panel disables the form, and enabling the
        // form closes the panel. Escape relies on this to leave the panel.
        PicCambio->setVisible(!habilita);
    }
    Cmdperante->setEnabled(habilita);
    Cmdpersig->setEnabled(habilita);
}

void Frm349::AjustaRectificacion()
{
    const bool r = ChkRect->isChecked();
    // Before the first load the grid has no model or too few columns; labels and boxes are still
    // adjusted below.
    if (Grid->model() && Grid->model()->columnCount() > cPrec) {
        for (int c : {cN1, cEjer, cPrec})
            Grid->setColumnHidden(c, !r);
        // The rectification view shows three more columns, so the name and the base give up room
        // for them. The quotient is not whole and is cut to an int.
        Grid->setColumnWidth(cNombre, int((r ? 4800.189 : 6930.142) / kTw));
        Grid->setColumnWidth(cBase, int((r ? 1635.024 : 2204.788) / kTw));
        // The same column has another meaning in each view: the corrected amount in a
        // rectification, the plain base otherwise.
        Grid->modelo()->ponCabecera(cBase, r ? QStringLiteral("B.Impo.Recti") : QStringLiteral("Base Imponible"));
    }
    LblBasN->setText(r ? QStringLiteral("B.imponible anterior...") : QStringLiteral("Base imponible......."));
    TbasN->setToolTip(r ? QStringLiteral("Base Imponible declarada que se desea rectificar.") : QStringLiteral("Base Imponible"));
    // Hiding TbasAnt also changes the path of Enter from TbasN, which moves to it when shown and
    // goes on to the substitute or the save when not.
    for (QWidget *w : std::initializer_list<QWidget *>{LblBasAnt, TbasAnt, LblejerR, TejerR, LblperR, TperR})
        w->setVisible(r);
}

bool Frm349::CompruebaLinea(int caja, bool todas)
{
    // The check works on a copy and may change the countries in it, for instance with the one
    // picked from the list; those two are written back below. The name it leaves in foco is turned
    // into the box to go to.
    Panel349 p = panel();
    QString foco;
    // The country picker is passed as a callback, so the rules in Lineas349 need no window of
    // their own.
    const bool ok = Lineas349::CompruebaLinea(p, edicion(), caja, todas, foco, [] {
        return ComunMod::EligeXml(QStringLiteral("PAISES INTRACOMUNITARIOS"));
    });
    TpaisN->setText(p.pais);
    TxtPaisS->setText(p.paisSujeto);
    if (QWidget *w = control(foco))
        w->setFocus();
    return ok;
}

void Frm349::enterCaja(QObject *c, int &tecla)
{
    const auto visible = [](QWidget *w) { return !w->isHidden(); };
    // Swallows the Enter and then either goes to the next box or, when that box is hidden or there
    // is none, saves the line.
    const auto guardaOMueve = [&](QWidget *siguiente) {
        tecla = 0;
        if (siguiente && visible(siguiente))
            siguiente->setFocus();
        else
            GrabaLinea();
    };
    if (c == TpaisN || c == TnifN || c == TnomN || c == TbasAnt || c == TejerR) {
        // Numbers of the boxes for the check: country 1, NIF 2, name 3, rectified base 5, year 6;
        // the base, 4, has its own branch. A failed check swallows the key, otherwise the box
        // moves on by itself.
        const int n = c == TpaisN ? 1 : c == TnifN ? 2 : c == TnomN ? 3 : c == TbasAnt ? 5 : 6;
        if (!CompruebaLinea(n, false))
            tecla = 0;
    } else if (c == TbasN) {
        if (!CompruebaLinea(4, false)) {
            tecla = 0;
            return;
        }
        // In the normal view with a key other than C both TbasAnt and TxtPaisS are hidden, so
        // Enter here saves. With key C it goes to TxtPaisS, and in a rectification to TbasAnt.
        guardaOMueve(visible(TbasAnt) ? static_cast<QWidget *>(TbasAnt) : TxtPaisS);
    } else if (c == TperR) {
        // In a rectification the period is the last box unless the key is C, when the substitute's
        // boxes follow.
        guardaOMueve(TxtPaisS);
    } else if (c == TxtNomS) {
        guardaOMueve(nullptr);
    }
}

bool Frm349::PreguntaListado(const QString &accion)
{
    // Asked for a written statement at its first change. A yes stays in PermiteCambios, so later
    // lines do not ask again until CargaPeriodo reads the period anew; a no asks again next time.
    if (PermiteCambios || Bloqueado)
        return true;
    PermiteCambios = Gen349::Servicios().avisoPeriodosPosteriores(Emp, periodo(), accion);
    Grid->setFocus();
    return PermiteCambios;
}

void Frm349::AccionAnadir()
{
    if (!PreguntaListado(QStringLiteral("A")))
        return;
    // Set after the question and before the panel opens; edicion() passes it on, and it tells the
    // save to insert instead of replacing the current line.
    Anadir = true;
    CambiaModo(QStringLiteral("A"));
}

void Frm349::AccionModificar()
{
    if (!PreguntaListado(QStringLiteral("M")))
        return;
    Anadir = false;
    CambiaModo(QStringLiteral("M"));
}

void Frm349::BorraLineaActual()
{
    if (filas() == 0 || !PreguntaListado(QStringLiteral("B")))
        return;
    if (ComunI::Mensaje(QStringLiteral("¿Está seguro de borrar el apunte actual?"), 292) != ComunI::vbYes)
        return;
    // The row is copied before the guard runs, since a refusal loads the grid again. The deletion
    // takes company, period, kind, type and line from this row, not from the window's fields.
    const QVector<QVariant> f = Grid->modelo()->recordset().filas().value(Grid->modelo()->filaOrigen(Grid->currentIndex().row()));
    try {
        // Under the period's guard: a line another workstation changed, or a period it
        // locked, stays; the copy follows this deletion.
        if (!guardado([&] {
                Lineas349::BorraLinea(f.value(cEmp).toLongLong(), f.value(cPer).toInt(), f.value(cMensu).toString(),
                                      f.value(cTipo).toString(), f.value(cLin).toInt());
            }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    CargaLineas(periodo());
    HabilitaBotones(true);
    Grid->setFocus();
}

void Frm349::GrabaLinea()
{
    // All the boxes are checked again here, as the Grabar button and the question on leaving do
    // not pass through the Enter of each box.
    if (!CompruebaLinea(1, true))
        return;
    try {
        // False means that the save was refused and guardado has already gone back to browsing. An
        // SQL error returns further down without leaving the edit, so what was typed stays in the
        // panel.
        if (!guardado([&] { Lineas349::GrabaLinea(edicion(), panel()); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // The lines are loaded before the mode changes: HabilitaBotones looks at the number of rows,
    // and after the first line of a key it would otherwise keep Modificar and Borrar off.
    CargaLineas(periodo());
    CambiaModo(QStringLiteral("B"));
    // The state the period has now: generated again by the save.
    try {
        const Lineas349::EstadoPeriodo est = Lineas349::DatosPeriodo(Emp, periodo(), Mensu);
        if (est.existe)
            Lblestado->setText(est.list == QLatin1String("T") ? QStringLiteral("Telemática") : QStringLiteral("Guardado"));
    } catch (const ErrorSql &) {
    }
}

// ------------------------------------------------------------------------------- window actions

void Frm349::Escape()
{
    // Each Esc leaves one level: first the line being edited, then the periodicity panel, and last
    // the window.
    if (editando()) {
        if (!PuedeDejar())
            return;
        CambiaModo(QStringLiteral("B"));
        // Puts the values of the current row back over whatever was typed and not saved.
        MuestraLinea(filas() == 0);
    } else if (!PicCambio->isHidden()) {
        HabilitaFormulario(true);
    } else {
        close();
    }
}

void Frm349::CambiaEmpresa(bool adelante)
{
    const long e = Gen349::Servicios().empresaSiguiente(Emp, periodo(), adelante, Mensu);
    // 0 means there is no further company and the user has been told; the window stays as it is.
    if (e == 0)
        return;
    Emp = e;
    MuestraEmpresa();
}

void Frm349::CambiaPeriodo(bool adelante)
{
    int p = periodo();
    // Steps by quarters for "T" and passes true for the other kinds. The answer is 0 beyond either
    // end, and the period shown is then kept.
    const int nuevo = Gen349::Servicios().periodoSiguiente(p, adelante, Mensu != QLatin1String("T"));
    if (nuevo == 0)
        return;
    Txtper->setText(QString::number(nuevo));
    // Loaded before the keys for the same reason as in MuestraEmpresa: the stored kind may differ
    // from the current one.
    CargaPeriodo(nuevo);
    CargaClaves();
}

void Frm349::Genera()
{
    // The run covers this company alone, with both ends of the range equal. It may have replaced
    // the lines, so everything is read again afterwards, even if it was cancelled.
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
                                {QStringLiteral("Periodo"), periodo()}, {QStringLiteral("DesdeUnaEmpresa"), true},
                                {QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("Mensual"), Mensu},
                                {QStringLiteral("Mensual349"), Mensu}});
    MuestraEmpresa();
}

void Frm349::Fichero()
{
    AccionesPrincipal::Ejecuta(
        QStringLiteral("ComunI.ListaModelos"),
        {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
         {QStringLiteral("Periodo"), periodo()}, {QStringLiteral("DesdeUnaEmpresa"), true},
         {QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("Fichero"), true},
         {QStringLiteral("Mensual"), Mensu}, {QStringLiteral("Salida"), QString()}, {QStringLiteral("Borrador"), false}});
    // Whatever the run answered, the period is shown as it left it (filed and locked, or as it was).
    CargaPeriodo(periodo());
}

void Frm349::Borradores()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorAeat"),
                               {{QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("Per"), periodo()},
                                {QStringLiteral("Mensu303"), Mensu}, {QStringLiteral("Emp"), qint64(Emp)},
                                {QStringLiteral("NomEmp"), Lblnemp->text()}});
}

void Frm349::Posiciona()
{
    // The dialog works on copies, so cancelling leaves company and period untouched.
    long e = Emp;
    int p = periodo();
    if (!Gen349::Servicios().posicionaModelo(e, p))
        return;
    Emp = e;
    Txtper->setText(QString::number(p));
    MuestraEmpresa();
}

void Frm349::BorraDeclaracion()
{
    // The window's question, asked by the deletion after what it says of a statement
    // whose file was written or that was filed.
    const QString pregunta = QStringLiteral("¿Desea Borrar el modelo 349 de la Empresa %1 a partir del trimestre: %2 ?")
                                 .arg(Emp)
                                 .arg(periodo());
    // Deletes from the shown period on and not just that period, for this company alone. The
    // window is loaded again whatever was answered.
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunMod.BorraModelo"),
                               {{QStringLiteral("Modelo"), QStringLiteral("349")}, {QStringLiteral("DesdeEmp"), qint64(Emp)},
                                {QStringLiteral("HastaEmp"), qint64(Emp)}, {QStringLiteral("Preguntar"), true},
                                {QStringLiteral("Pregunta"), pregunta},
                                {QStringLiteral("Periodo"), periodo()}, {QStringLiteral("DesdePeriodo"), true},
                                {QStringLiteral("FechaCierre"), QvaRCom::FechaCero()}, {QStringLiteral("Mensual"), Mensu},
                                {QStringLiteral("DesdePrincipal"), false}, {QStringLiteral("ConActividades"), true}});
    MuestraEmpresa();
}

void Frm349::AlternaBloqueo()
{
    Cls349 r;
    r.Emp = int(Emp);
    r.Per = periodo();
    r.Mensu = Mensu;
    // The state wanted, fixed before the save: a refused save loads the period again and may
    // change Bloqueado on the way.
    const bool bloquear = !Bloqueado;
    try {
        // A filed period is not unlocked without saying so.
        if (!bloquear && !ComunI::ConfirmaDesbloqueo(Emp, QStringLiteral("349"), periodo(), Mensu))
            return;
        if (!guardado([&] { r.CambiarBloqueo(bloquear ? QStringLiteral("S") : QStringLiteral("N")); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // A period without lines has nothing to lock.
    if (r.Bloqueado != bloquear)
        return;
    ComunI::Mensaje(bloquear ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Modelo Desbloqueado"), ComunI::vbInformation);
    // The member changes once the database has accepted it, and before the two calls that adjust
    // the controls by it.
    Bloqueado = bloquear;
    AplicaBloqueo(Bloqueado);
    HabilitaFormulario(true);
}

void Frm349::leeCopia(int per)
{
    try {
        // The copy is identified by company, period and kind, so it has to be read again whenever
        // one of them changes.
        copia_.Lee(QStringLiteral("349"), QStringLiteral("mod349"), ComunI::ClaveModelo(QStringLiteral("349"), Emp, per, Mensu));
    } catch (const ErrorSql &) {
        // Shown by the data layer; the failed read refuses a save until one goes through.
    }
}

bool Frm349::guardado(const std::function<void()> &graba)
{
    // Runs the save against the copy read at loading. On a refusal the callback drops the edit and
    // shows the period as it is now; SQL errors pass to the caller, so each caller catches
    // ErrorSql.
    return CambiosEditor::GrabaGuardada(copia_, graba, [this] {
        CambiaModo(QStringLiteral("B"));
        CargaPeriodo(periodo());
    });
}

void Frm349::AbreCambioPeriodicidad()
{
    if (Bloqueado) {
        ComunI::Mensaje(QStringLiteral("El modelo esta bloqueado."), ComunI::vbInformation);
        return;
    }
    HabilitaFormulario(false);
    // Kept between 1 and 12 because monthName knows no other months.
    const int mes = qBound(1, periodo(), 12);
    const QLocale l;
    // Names the month of the statement and the one before it: 5 gives May and April, and 1 would
    // wrap to 12, December.
    Lbltext->setText(QStringLiteral("Marcar la casilla si el importe total de bienes y servicios supera los 50.000 € ")
                     + QStringLiteral("en el mes de ") + l.monthName(mes) + QStringLiteral(", y en la liquidación incluimos las ")
                     + QStringLiteral("operaciones correspondientes al mes de ") + l.monthName(mes > 1 ? mes - 1 : 12));
    ChkCambio->setChecked(CamPer == QLatin1String("S"));
    ChkCambio->setFocus();
}

void Frm349::AceptaCambioPeriodicidad()
{
    // The stored answer is "S" or "N"; a period that is not stored yet has it empty.
    CamPer = ChkCambio->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    try {
        guardado([&] { Lineas349::CambiaPeriodicidad(Emp, periodo(), Mensu, CamPer); });
    } catch (const ErrorSql &) {
    }
    // The panel closes and the editor stays: a refusal may have read the period again
    // and closed the panel already.
    PicCambio->hide();
    HabilitaFormulario(true);
}

void Frm349::VerHistorial()
{
    ComunMod::VerHistorial(QStringLiteral("349"), int(Emp), Lblnemp->text(), periodo(), false);
}

void Frm349::InformacionPaises()
{
    // The document lies beside the data folder, not in it: "/x/dat" leads to "/x". Without
    // cleanPath a trailing slash would make path() return "/x/dat" itself.
    const QString datos = QDir::cleanPath(Mmain::Valores().RutaDat);
    const QString documento = Edition::actual().es2020() ? QStringLiteral("Paises349.pdf") : QStringLiteral("Paises349_2021.pdf");
    Mutilidades::AbreDocumento(QDir(QFileInfo(datos).path()).filePath(documento), 1);
}

// ------------------------------------------------------------------------------- keys and clicks

bool Frm349::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *w = qobject_cast<QWidget *>(o);
        // A disabled label must not act, and labels do not stop the release by themselves. This is
        // what shuts the periodicity link while a line is edited.
        if (w && w->isEnabled()) {
            if (o == ImgBloqueo || o == LblBloqueo)
                AlternaBloqueo();
            else if (o == LblCamPer)
                AbreCambioPeriodicidad();
            else if (o == LblHist)
                VerHistorial();
            else if (o == Lblfis)
                InformacionPaises();
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (o == Grid)
            LblAyuda->setText(kAyudaGrid);
        else if (auto *w = qobject_cast<QWidget *>(o))
            LblAyuda->setText(w->toolTip());
    } else if (e->type() == QEvent::KeyPress && o == Grid) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The keys follow the state of the line bar, so lock, empty grid and edit mode need no
        // tests of their own here.
        const auto habilitado = [this](Qvtool::Boton b) { return Qvtool2->BotonHabilitado(Qvtool::indice(b)); };
        if (k->key() == Qt::Key_Insert && habilitado(Qvtool::Primero)) {
            AccionAnadir();
            // Returning true keeps the key from the grid, which would otherwise handle it as well;
            // clicks and focus changes go on to their widget.
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && habilitado(Qvtool::Modificar)) {
            AccionModificar();
            return true;
        }
        if (k->key() == Qt::Key_Delete && habilitado(Qvtool::Borrar)) {
            BorraLineaActual();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
