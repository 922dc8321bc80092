/*
 * Runs the editor window of one 303 return: it builds the pages, loads the return of a company and
 * period into them, and saves, locks, deletes or files it. The record r_ and the window exchange
 * values through accessors that find controls by name, and each load replaces r_ with a new
 * record. Three pieces of state guard the data: cargando_ keeps a load from counting as an edit,
 * Cambiado says there are edits to save, and copia_ remembers the stored copy so that a save can
 * notice a change made elsewhere. Actions that leave the return ask PermiteDejar first, and then
 * load again through MuestraPeriodo or CargaDatos.
 */
#include "models/m303/win/frm303.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/win/cabecera_periodo.h"
#include "models/comun/win/cambios_editor.h"
#include "models/m303/ejecucion_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/m303/genera303.h"
#include "models/m303/win/cajas303.h"
#include "models/m303/win/frm303cas80.h"
#include "models/m303/win/frm303des.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace Piezas303;

// ------------------------------------------------------------------------------------- construction

Frm303::Frm303(QWidget *parent) : QWidget(parent), r_(std::make_unique<Cls303>())
{
    setObjectName(QStringLiteral("Frm303"));
    setWindowTitle(QStringLiteral("Modificación del modelo 303"));
    MuestraModal = [](QDialog *d) { Ventanas::Abre(d, true); };
    construye();
    // Has to follow construye: it finds the controls by searching the window's children, so one
    // created later would get neither signals nor event filter.
    conectaCajas();
    // The link belongs to the record, not to the window, so CargaDatos sets it again on each new
    // record.
    r_->Editor = this;
}

// Defined here, where the type held by the unique_ptr r_ is complete, as deleting it requires.
Frm303::~Frm303() = default;

void Frm303::construye()
{
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setBotonVisible(Qvtool::Modificar, false);
    Qvtool1->setBotonVisible(Qvtool::Filtro, false);
    Qvtool1->setExtra(1, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10);
    Qvtool1->setExtra(2, QStringLiteral("Posición "), QStringLiteral("Posicionarse"), 2);
    Qvtool1->setExtra(3, QStringLiteral("Cop.Elec"), QStringLiteral("Copia electrónica de la declaración"), 12);
    // The print button writes the AEAT file (with payment preselected): its caption says so.
    if (QToolButton *b = Qvtool1->boton(Qvtool::Imprimir)) {
        b->setText(QStringLiteral("Fich. Ingreso"));
        b->setToolTip(QStringLiteral("Generar el fichero para envío por Internet con Ingreso/Aplazamiento"));
    }
    // Several buttons do something other than their event name suggests: the "first" button
    // generates the return, and previous and next move between companies. Periods are changed with
    // the < and > buttons of the header.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: GeneraModelo(); break;
        case Qvtool::EvBorrar: BorraModelo(); break;
        case Qvtool::EvImprimir: ListaModelo(true, true); break;
        case Qvtool::EvGrabar: GrabaModelo(); break;
        case Qvtool::EvCerrar: close(); break;
        case Qvtool::EvAnterior: CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: CambiaEmpresa(true); break;
        // Differs from the print button only in the last argument of ListaModelo.
        case Qvtool::EvExtra1: ListaModelo(true, false); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        case Qvtool::EvExtra3:
            // Edits are saved first, because what follows concerns the stored return and not the
            // boxes on screen.
            if (Cambiado)
                GrabaModelo();
            // The 2020 edition keeps no filing code: the agency's consultation page.
            if (Edition::actual().es2020())
                ComunI::ConsultaModeloWeb(Mensu303 == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("T"),
                                          k303, Txtper->text(), NifEmpresa);
            else
                CopiaElectronica();   // the filed copy, or why there is none
            break;
        default: break;
        }
    });

    // Title and header.
    auto *titulo = new QHBoxLayout;
    auto *lnum = rotulo(QStringLiteral("LblNumero"), QStringLiteral("303"), this);
    lnum->setFont(negrita(lnum->font(), 6));
    titulo->addWidget(rotulo(QStringLiteral("LblModelo"), QStringLiteral("Modelo"), this));
    titulo->addWidget(lnum);
    auto *limp = rotulo(QStringLiteral("LblImpuesto"), QStringLiteral("Impuesto sobre el valor añadido "), this);
    limp->setFont(negrita(limp->font(), 1));
    titulo->addSpacing(10);
    titulo->addWidget(limp);
    titulo->addStretch(1);
    Lbldec = rotulo(QStringLiteral("Lbldec"), QStringLiteral("Declaración Trimestral / Mensual"), this);
    Lbldec->setFont(negrita(Lbldec->font()));
    titulo->addWidget(Lbldec);

    Txtemp = cajaLetras(QStringLiteral("Txtemp"), 6, this, 60);
    Lblnemp = cajaLetras(QStringLiteral("Lblnemp"), 0, this, 380);
    Txtper = cajaLetras(QStringLiteral("Txtper"), 2, this, 34);
    // The user cannot type in these three. Txtper is more than a display: periodo() reads the
    // current period from its text, so changing that text changes the return that the next load,
    // save or deletion refers to.
    for (txtLetras *t : {Txtemp, Lblnemp, Txtper}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    LblT = rotulo(QStringLiteral("LblT"), QString(), this);
    LblT->setFont(negrita(LblT->font()));
    Cmdperante = new QvBoton(QStringLiteral("<"), this);
    Cmdperante->setObjectName(QStringLiteral("Cmdperante"));
    Cmdpersig = new QvBoton(QStringLiteral(">"), this);
    Cmdpersig->setObjectName(QStringLiteral("Cmdpersig"));
    Cmdperante->setToolTip(QStringLiteral("Periodo anterior"));
    Cmdpersig->setToolTip(QStringLiteral("Periodo siguiente"));
    for (QvBoton *b : {Cmdperante, Cmdpersig}) {
        b->setFixedWidth(28);
        b->setFocusPolicy(Qt::NoFocus);
        b->setTag(QStringLiteral("NO"));
    }
    connect(Cmdperante, &QPushButton::clicked, this, [this] { CambiaPeriodo(false); });
    connect(Cmdpersig, &QPushButton::clicked, this, [this] { CambiaPeriodo(true); });
    Lblestado = rotulo(QStringLiteral("Lblestado"), QString(), this);
    Lblestado->setFont(negrita(Lblestado->font()));
    CmdComp = new QvBoton(QStringLiteral("Comp. Modelo"), this);
    CmdComp->setObjectName(QStringLiteral("CmdComp"));
    CmdComp->setToolTip(QStringLiteral("Comprobación Modelo"));
    CmdComp->setTag(QStringLiteral("NO"));
    CmdComp->setFocusPolicy(Qt::NoFocus);
    connect(CmdComp, &QPushButton::clicked, this, &Frm303::ComparaIva);

    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = rotulo(QStringLiteral("ImgBloqueo"), QString(), this);
    ImgBloqueo->setCursor(Qt::PointingHandCursor);
    LblBloqueo = enlace(QStringLiteral("LblBloqueo"), QStringLiteral("Bloquear modelo"), this);
    LblError = enlace(QStringLiteral("LblError"), QStringLiteral("Revisión"), this);
    LblError->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; text-decoration: underline; }"));
    LblHist = enlace(QStringLiteral("LblHist"), QStringLiteral("Ver Histórico"), this);
    // The filing code's electronic copy: the 2020 design keeps no filing code.
    if (!Edition::actual().es2020())
        Lblfis = enlace(QStringLiteral("Lblfis"), QStringLiteral("Copia electrónica"), this);
    LblPrgFre = enlace(QStringLiteral("LblPrgFre(0)"), QStringLiteral("Preguntas frecuentes"), this);
    // Lblfis stays null under the 2020 edition, which creates no such label; hence the test here
    // and the one before it is placed in the header.
    for (QLabel *l : {ImgBloqueo, LblBloqueo, LblError, LblHist, Lblfis, LblPrgFre})
        if (l)
            l->installEventFilter(this);

    auto *cabecera = new QGridLayout;
    cabecera->addWidget(rotulo(QString(), QStringLiteral("Empresa..."), this), 0, 0);
    auto *emp = new QHBoxLayout;
    emp->addWidget(Txtemp);
    emp->addWidget(Lblnemp);
    emp->addStretch(1);
    emp->addWidget(ImgBloqueo);
    emp->addWidget(LblBloqueo);
    emp->addSpacing(16);
    emp->addWidget(LblError);
    emp->addWidget(LblHist);
    cabecera->addLayout(emp, 0, 1);
    cabecera->addWidget(rotulo(QString(), QStringLiteral("Periodo..."), this), 1, 0);
    auto *per = new QHBoxLayout;
    per->addWidget(Txtper);
    per->addWidget(LblT);
    per->addWidget(Cmdperante);
    per->addWidget(Cmdpersig);
    per->addSpacing(20);
    per->addWidget(rotulo(QString(), QStringLiteral("Estado:"), this));
    per->addWidget(Lblestado);
    per->addStretch(1);
    per->addWidget(CmdComp);
    per->addSpacing(16);
    if (Lblfis) {
        per->addWidget(Lblfis);
        per->addSpacing(16);
    }
    per->addWidget(LblPrgFre);
    cabecera->addLayout(per, 1, 1);

    Ficha = new QTabWidget(this);
    Ficha->setObjectName(QStringLiteral("Ficha"));
    // Other methods address the tabs by index (kGeneral, kSimplificado, kProrratas), so the order
    // of these calls must agree with those constants.
    Ficha->addTab(paginaGeneral(), QStringLiteral("Régimen general"));
    Ficha->addTab(paginaSimplificado(), QStringLiteral("Régimen simplificado"));
    Ficha->addTab(paginaResultado(), QStringLiteral("Información adicional/Resultado"));
    Ficha->addTab(paginaExonerados(), QStringLiteral("Exonerados decl. anual IVA"));
    Ficha->addTab(paginaProrratas(), QStringLiteral("Prorratas"));
    ajustaPaginas();
    // Connected after the tabs are added, because QTabWidget already emits currentChanged when it
    // receives its first tab.
    connect(Ficha, &QTabWidget::currentChanged, this, [this](int) {
        ajustaPaginas();
        // The handler passes on the page being left. Going from tab 0 to tab 2, anterior is 0 and
        // fichaAnterior_ becomes 2 before CambiaPagina(0) runs, so a further tab change made
        // inside that call starts from the right page.
        const int anterior = fichaAnterior_;
        fichaAnterior_ = Ficha->currentIndex();
        CambiaPagina(anterior);
    });

    // The toolbar stays; the rest scrolls when the frame is narrower or lower than the return.
    auto *v = Ventanas::BarraFijaYDesplazable(this, Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cabecera);
    v->addWidget(Ficha, 1);
    resize(Frm303::sizeHint());   // a constructor reaches no further override

    TimerAvi = new QTimer(this);
    TimerAvi->setObjectName(QStringLiteral("TimerAvi"));
    TimerAvi->setInterval(500);
    // Makes the notice blink: half a second shown, half a second hidden. isHidden gives the
    // label's own state; isVisible would also be false whenever its page is not the current one,
    // and the toggle would stick.
    connect(TimerAvi, &QTimer::timeout, this, [this] {
        Aviso->setVisible(Aviso->isHidden());
        ImgAyu2->show();
    });
}

void Frm303::conectaCajas()
{
    // Every box of the window: its changes set the modified mark, its keys pass the window's rules first.
    const QSet<QString> sinMarca = {QStringLiteral("txtCla76"), QStringLiteral("txtCla77"), QStringLiteral("TxtCla41"),
                                    QStringLiteral("TxtCla78"), QStringLiteral("TxtCla47"), QStringLiteral("Txtemp"),
                                    QStringLiteral("Lblnemp"), QStringLiteral("Txtper")};
    // The boxes named in sinMarca get no modified mark from here, but their keys still pass
    // through the window: the name test covers only the first connect. The key travels by
    // reference, so what a handler does to it reaches the control.
    for (CajaFamilia *c : findChildren<CajaFamilia *>()) {
        if (!sinMarca.contains(c->objectName()))
            connect(c, &CajaFamilia::Change, this, [this](int) {
                if (!cargando_)
                    Cambiado = true;
            });
        connect(c, &CajaFamilia::KeyPress, this, [this, c](int, int &k) { teclaPulsada(c, k); });
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaAbajo(c, k); });
    }
    // The test for the opening bracket is case-sensitive, so it takes the numbered Txtnum(...)
    // boxes and leaves out txtNum9, which is box 47. The sum runs during loads too.
    for (txtNum *n : findChildren<txtNum *>())
        if (n->objectName().startsWith(QLatin1String("Txtnum(")) && n->objectName() != QLatin1String("Txtnum(17)"))
            connect(n, &CajaFamilia::Change, this, [this](int) { SumaDeducciones(); });
    // Only the modified mark is held back during a load; the list of activities follows this box
    // in either case.
    connect(letras(QStringLiteral("Txtp4(0)")), &CajaFamilia::Change, this, [this](int) {
        if (!cargando_)
            Cambiado = true;
        Gen303::CargaActividadesEpigrafe(*this);
    });
    connect(letras(QStringLiteral("txtNoVolOpe")), &CajaFamilia::Change, this, [this](int) {
        // While loading, the mark read from the record is only reflected in the controls: no
        // question about box 80 and no modified mark.
        if (cargando_) {
            bool sin = letras(QStringLiteral("txtNoVolOpe"))->text() == QLatin1String("X");
            MarcaSinVolumen(sin);
            ImgC80->setEnabled(!letras(QStringLiteral("txtNoVolOpe"))->text().startsWith(QLatin1Char('X')));
            return;
        }
        // When typed, a lower case x counts as the mark too. With it, the breakdown image of box
        // 80 is disabled.
        const bool x = letras(QStringLiteral("txtNoVolOpe"))->text().toUpper() == QLatin1String("X");
        bool sin = x;
        MarcaSinVolumen(sin);
        ImgC80->setEnabled(!x);
        // The mark is stored with the return's save, after its checks: not at once.
        CompruebaAvisoCasilla80();
        Cambiado = true;
    });
    for (QvCheck *c : findChildren<QvCheck *>())
        connect(c, &QvCheck::KeyPress, this, [this, c](int, int &k) {
            teclaPulsada(c, k);
            // Enter on this check is consumed by setting the key to 0, and the seasonal rule runs
            // in its place. The general key handler has already seen the key.
            if (k == 13 && c == ChkTemp) {
                k = 0;
                ReglaTemporada();
            }
        });
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("Img")) && imagenes().contains(l->objectName().toUpper()))
            l->installEventFilter(this);
    // The keys the window handles anywhere (released).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// ------------------------------------------------------------------------------------- controls by name

QWidget *Frm303::control(const QString &nombre) const
{
    // The search goes through all levels of children, compares the exact name and gives null if
    // nothing matches. The typed variants below also need the control to be of their class.
    return findChild<QWidget *>(nombre);
}
txtNum *Frm303::num(const QString &nombre) const
{
    return findChild<txtNum *>(nombre);
}
txtLetras *Frm303::letras(const QString &nombre) const
{
    return findChild<txtLetras *>(nombre);
}
int Frm303::periodo() const
{
    // An empty or non-numeric text gives 0, so the header must be filled before anything that
    // depends on the period.
    return Txtper->text().trimmed().toInt();
}

double Frm303::numero(const QString &c) const
{
    // A box that this edition's pages lack reads as 0 and, in ponNumero, ignores the write. That
    // lets the same record code serve designs with different boxes, such as TxtCla78, absent in
    // 2020.
    const txtNum *n = num(c);
    return n ? n->Valor() : 0;
}
void Frm303::ponNumero(const QString &c, double v)
{
    if (txtNum *n = num(c))
        n->setValor(v);
}
QString Frm303::texto(const QString &c) const
{
    // A combo box gives its selected entry; otherwise the name is looked up among the line edits.
    // ponTexto writes line edits only: a combo box is set through ponElementos and ponIndice.
    if (auto *l = findChild<QComboBox *>(c))
        return l->currentText();
    if (auto *t = findChild<QLineEdit *>(c))
        return t->text();
    return QString();
}
void Frm303::ponTexto(const QString &c, const QString &v)
{
    if (auto *t = findChild<QLineEdit *>(c))
        t->setText(v);
}
QDate Frm303::fecha(const QString &c) const
{
    auto *f = findChild<txtFec *>(c);
    const QDate d = f ? f->Fecha() : QDate();
    // A missing control and an empty or invalid date both come back as FechaCero, so callers never
    // receive an invalid QDate.
    return d.isValid() ? d : QvaRCom::FechaCero();
}
void Frm303::ponFecha(const QString &c, const QDate &v)
{
    if (auto *f = findChild<txtFec *>(c))
        f->setFecha(v);
}
bool Frm303::marcado(const QString &c) const
{
    auto *k = findChild<QvCheck *>(c);
    return k && k->isChecked();
}
void Frm303::ponMarcado(const QString &c, bool v)
{
    if (auto *k = findChild<QvCheck *>(c))
        k->setChecked(v);
}
QString Frm303::etiqueta(const QString &c) const
{
    auto *k = findChild<QvCheck *>(c);
    return k ? k->Tag() : QString();
}
QStringList Frm303::elementos(const QString &c) const
{
    QStringList r;
    if (auto *l = findChild<QComboBox *>(c))
        for (int i = 0; i < l->count(); ++i)
            r << l->itemText(i);
    return r;
}
void Frm303::ponElementos(const QString &c, const QStringList &e)
{
    if (auto *l = findChild<QComboBox *>(c)) {
        // Refilling loses the selection, and Qt then selects the first entry added, so ponIndice
        // has to be called after this and not before.
        l->clear();
        l->addItems(e);
    }
}
void Frm303::ponIndice(const QString &c, int i)
{
    if (auto *l = findChild<QComboBox *>(c))
        l->setCurrentIndex(i);
}
void Frm303::ponVisible(const QString &c, bool v)
{
    if (QWidget *w = control(c))
        w->setVisible(v);
}
bool Frm303::fichaActiva(int i) const
{
    return Ficha->isTabEnabled(i);
}

// ------------------------------------------------------------------------------------- opening and loading

bool Frm303::SoloLectura() const
{
    // A filed return is locked by its file run; once unlocked (after the question) it takes
    // changes, and a save puts it back to generated.
    return r_->Bloqueado;
}

QSize Frm303::sizeHint() const
{
    int ancho = 1420;
    const auto *a = findChild<QScrollArea *>(QStringLiteral("Desplazamiento"));
    // Qt can ask for the size before the scroll area and the layout exist; the plain minimum is
    // returned then.
    if (a && a->widget() && layout()) {
        const QMargins m = layout()->contentsMargins();
        // The scroll bar's width is reserved as well, so a vertical bar does not force a
        // horizontal one. A content of 1450 with a frame of 1, margins of 9 and a bar of 17 needs
        // 1450 + 2 + 18 + 17 = 1487.
        ancho = std::max(ancho, a->widget()->minimumSizeHint().width() + 2 * a->frameWidth() + m.left() + m.right()
                                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, a));
    }
    return QSize(ancho, 800);
}

// The first load sets the header's texts: a window that opened narrower than they
// need grows, within its frame.
void Frm303::ajustaAncho()
{
    const int falta = sizeHint().width() - width();
    if (falta <= 0)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        int ancho = sub->width() + falta;
        // The window grows no further than the right edge of the area. A frame of 1436 at x = 20
        // that lacks 67 would reach 1503, but in an area 1500 wide it stops at 1480. A negative x
        // counts as 0.
        if (QMdiArea *area = sub->mdiArea())
            ancho = std::min(ancho, area->viewport()->width() - std::max(0, sub->x()));
        sub->resize(ancho, sub->height());
    } else {
        resize(width() + falta, height());
    }
}

// Only the page shown sets the size the pages need: the narrower pages fit a frame that
// the widest one (the simplified regime's) would overflow.
void Frm303::ajustaPaginas()
{
    for (int i = 0; i < Ficha->count(); ++i) {
        const QSizePolicy::Policy p = i == Ficha->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        Ficha->widget(i)->setSizePolicy(p, p);
    }
    // The new size reaches the scroll area before the page is painted: each level of
    // the layout posts its request to the next.
    if (isVisible())
        for (int nivel = 0; nivel < 6; ++nivel)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void Frm303::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends this event again whenever the window is shown after being hidden; the load belongs
    // to the first time only. It happens here and not in the constructor, which does not fill Emp
    // or Tri.
    if (abierta_)
        return;
    abierta_ = true;
    // Must come before MuestraPeriodo, which takes the period from this box.
    Txtper->setText(QString::number(Tri));
    PuedeModificar = true;
    GrabacionValida = true;
    CmbConcursal->setCurrentIndex(0);
    Ficha->setCurrentIndex(kGeneral);
    // The catalog as this edition's 303 needs it, before the return is read.
    Gen303::ActualizaBaseDatos();
    MuestraPeriodo();
    // Decided after the load, because it asks the record for its kind of period. The state of this
    // tab matters beyond display: grabaModelo chooses its way of saving by it.
    Ficha->setTabEnabled(kSimplificado,
                         Mmain::Valores().Apli == QLatin1String("O") && r_->MensuClave() == QLatin1String("T"));
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
    ajustaAncho();
}

void Frm303::closeEvent(QCloseEvent *e)
{
    // PermiteDejar is evaluated before the call, so its question, and the save it may lead to, are
    // over when the closing is decided.
    CabeceraPeriodo::CierraConAviso(e, PermiteDejar(), TimerAvi);
}

void Frm303::MuestraPeriodo()
{
    // The company's data come before the return: DatosEmpresaEjercicio fills NifEmpresa and
    // NdirEmpresa, and CargaDatos copies both into a new record.
    Txtemp->setText(QString::number(Emp));
    try {
        const QString nombre = ComunMod::DatosEmpresaEjercicio(Emp, NifEmpresa, NdirEmpresa, Sii, DevMensual);
        Lblnemp->setText(QStringLiteral(" ") + nombre);
    } catch (const ErrorSql &) {
    }
    CargaDatos(periodo());
    QString dec = QStringLiteral("Declaración ");
    LblT->setText(QString());
    // The monthly refund caption wins over the kind of period. The texts are set after CargaDatos
    // because a stored return can change Mensu303 there.
    if (DevMensual == QLatin1String("S")) {
        dec += QStringLiteral("MENSUAL Dev.Iva");
    } else if (Mensu303 == QLatin1String("T")) {
        dec += QStringLiteral("TRIMESTRAL");
        LblT->setText(QStringLiteral("T"));
    } else if (Mensu303 == QLatin1String("M")) {
        dec += QStringLiteral("MENSUAL G.E.");
    }
    Lbldec->setText(dec);
    // Kept for BorraModelo, which sends it as the closing date.
    FinPeriodo = QvaRCom::FechaPeriodo(r_->Per, Edition::actual().ano(), false, k303, Mensu303 != QLatin1String("T"));
}

void Frm303::CargaDatos(int per)
{
    // From here until the flag is cleared near the end, changes in the boxes do not set Cambiado.
    // A new early return added in between would have to clear it too, or later typing would go
    // unnoticed.
    cargando_ = true;
    r_ = std::make_unique<Cls303>();
    r_->Editor = this;
    bool hay = false, fallida = false;
    try {
        hay = r_->DatosPeriodo(int(Emp), per, Mensu303, false);
    } catch (const ErrorSql &) {
        // Shown by the data layer: no new return in its place, and no save over it.
        fallida = true;
    }
    // A failed read and a return that does not exist both leave hay false, but they are told apart
    // here and in the state shown: "Error" against "Pendiente".
    if (fallida)
        copia_.Falla();
    else
        copia_.Olvida();
    if (hay) {
        try {
            copia_.Lee(k303, QStringLiteral("mod303"), r_->Clave());
        } catch (const ErrorSql &) {
        }
        // Mensu303 takes the kind that the stored return has, so later moves between periods and
        // companies follow the return on screen.
        PuedeModificar = r_->List == QLatin1String("G");
        Mensu303 = r_->MensuClave();
        const QString &l = r_->List;
        Lblestado->setText(l == QLatin1String("T")   ? QStringLiteral("Telemática")
                           : l == QLatin1String("L") ? QStringLiteral("Listado")
                                                     : QStringLiteral("Generado"));
    } else {
        Lblestado->setText(fallida ? QStringLiteral("Error") : QStringLiteral("Pendiente"));
        // Every control shows the empty return: nothing of the return shown before is saved with it.
        r_->AsignaValores();
        LimpiaCasillas();
        // The empty record gets its identity by hand: company, tax number, period and kind.
        // Without these a first save would have no right key to store it under.
        r_->Emp = int(Emp);
        r_->Cif = NifEmpresa;
        r_->Per = per;
        r_->Ndir = NdirEmpresa;
        r_->Mensu = Mensu303;
    }
    aplicaBloqueo();
    EstadoBotones(hay);
    LblError->setVisible(r_->error == QLatin1String("S"));
    // Only one of the two links is shown. isVisibleTo is used because isVisible is false for a
    // label while its window is still hidden.
    LblHist->setVisible(!LblError->isVisibleTo(this));
    // The last period of the year is 4 for quarters and 12 for months; period 4 of a monthly
    // return is April and does not count. Box 44, the adjustment to the final prorrata, is enabled
    // only in that last period.
    const bool ultimo = (per == 4 && Mensu303 == QLatin1String("T")) || per == 12;
    num(QStringLiteral("TxtCla36"))->setEnabled(ultimo);
    num(QStringLiteral("TxtCla35"))->setTeclaEnter(ultimo);
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
    ReglaConcursal();
    cargaLineas();
    cargando_ = false;
    // Cleared last, since every step above writes controls.
    Cambiado = false;
    focoCasilla01();
}

void Frm303::cargaLineas()
{
    CargaActividades();
    for (const QString &tipo : {QStringLiteral("A"), QStringLiteral("B")}) {
        // Whether the panel was open is noted before its grid is filled again, so that an open
        // panel can be put back into its line mode afterwards.
        const bool abierta = tipo == QLatin1String("A") ? panelProrrataAbierto() : panelGrupoAbierto();
        CargaGridProrrata(tipo, linActual(tipo));
        if (abierta)
            ModoLineaProrrata(QStringLiteral("B"), tipo);
    }
}

void Frm303::aplicaBloqueo()
{
    // A locked return is shown read-only; the picture and caption tell the lock.
    ModComImpConKex::BloqueaModelo(this, SoloLectura(), true);
    // Picture 2 shows the lock closed and 1 open. LoadDatos and CambiaBloqueo both end up here, so
    // the picture follows r_ and not the last click.
    ImgBloqueo->setPixmap(imgs_->ListImages(r_->Bloqueado ? 2 : 1));
    LblBloqueo->setText(r_->Bloqueado ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Bloquear modelo"));
    const bool ro = SoloLectura();
    CmbConcursal->setEnabled(!ro);
    CmbTributacion->setEnabled(!ro);
    txtFecCon->setLocked(ro);
    for (QvCheck *c : {ChkAct, ChkTemp})
        c->setEnabled(!ro);
    for (QLabel *l : findChildren<QLabel *>())
        if (imagenes().contains(l->objectName().toUpper()))
            l->setEnabled(true);   // a breakdown of a locked return is shown, read-only
}

void Frm303::LimpiaCasillas()
{
    // Boxes placed directly in the frames FrmDat and fraDatPro keep their value; the test looks at
    // the immediate parent only. GeneraModelo clears those of FrmDat itself.
    for (txtNum *n : findChildren<txtNum *>())
        if (n->parentWidget() && n->parentWidget()->objectName() != QLatin1String("FrmDat")
            && n->parentWidget()->objectName() != QLatin1String("fraDatPro"))
            n->setValor(0);
    ChkAct->setChecked(false);
}

void Frm303::EstadoBotones(bool S)
{
    // S tells whether a return is stored. The lists are positional: for a stored return, an
    // unlocked one has positions 1, 3 and 11 enabled in addition to those of a locked one.
    if (SoloLectura())
        Qvtool1->HabiBotones({false, false, false, false, S, S, S, S, S, S, false, true});
    else
        Qvtool1->HabiBotones({true, false, S, false, S, S, S, S, S, S, true, true});
    // "Cop.Elec" only for a return whose AEAT file was written, whatever set the others.
    Qvtool1->HabiBoton(14, S && r_->List == QLatin1String("T"));
    // Moving between periods stays possible without a stored return, because that is how a pending
    // period is reached.
    Cmdperante->setEnabled(true);
    Cmdpersig->setEnabled(true);
}

void Frm303::CambiaPeriodo(bool adelante)
{
    int p = periodo();
    const int nuevo = ComunMod::PeriodoSiguiente(p, adelante, Mensu303 != QLatin1String("T"));
    // A result of 0 means there is no period to move to, so the user is not asked about unsaved
    // edits. The question comes before Txtper changes, because a save started by it may reload the
    // return by that period.
    if (nuevo != 0 && !PermiteDejar())
        return;
    Ficha->setCurrentIndex(kGeneral);
    if (nuevo != 0) {
        Txtper->setText(QString::number(nuevo));
        MuestraPeriodo();
    }
    focoCasilla01();
    ActivaCamposActividad();
}

void Frm303::CambiaEmpresa(bool adelante)
{
    // The search takes the current period and kind into account. As with periods, 0 leaves the
    // company as it is and skips the question.
    const long e = ComunMod::EmpresaSiguiente(k303, Emp, periodo(), adelante, Mensu303);
    if (e != 0 && !PermiteDejar())
        return;
    Ficha->setCurrentIndex(kGeneral);
    if (e != 0) {
        Emp = e;
        MuestraPeriodo();
        CargaActividades();
    }
    ActivaCamposActividad();
}

void Frm303::CambiaBloqueo()
{
    if (r_->Anadir)
        return;   // a return not stored has no lock to change
    const bool estaba = r_->Bloqueado;
    // A filed return is not unlocked without saying so.
    if (estaba && !ComunI::ConfirmaDesbloqueo(r_->Emp, QStringLiteral("303"), r_->Per, r_->Mensu))
        return;
    // A locked return takes no change: what is locked is what is stored, and the window shows it.
    if (!estaba && Cambiado && !SoloLectura()) {
        // Choosing to save clears Cambiado; choosing to discard returns true with it still set.
        // That is how the next test knows that the stored copy must be read again to drop the
        // edits.
        if (!PermiteDejar())
            return;
        // Who changed it, asked before the copy is read again.
        QString quien;
        if (Cambiado) {
            try {
                quien = copia_.QuienCambio();
            } catch (const ErrorSql &) {
            }
            CargaDatos(periodo());
        }
        const QString deQuien = quien.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + quien + QLatin1Char('.');
        // Read again: another workstation may have locked or deleted it meanwhile.
        if (r_->Anadir || r_->Bloqueado != estaba) {
            if (r_->Anadir)
                ComunI::Mensaje(QStringLiteral("La declaración ya no existe: otro puesto la ha borrado desde que usted la abrió")
                                    + deQuien,
                                ComunI::vbInformation);
            else if (r_->Bloqueado)
                ComunI::Mensaje(QStringLiteral("La declaración ya está bloqueada: otro puesto la ha bloqueado desde que usted "
                                               "la abrió")
                                    + deQuien,
                                ComunI::vbInformation);
            // The controls are brought in line with what was read and the lock is left alone:
            // changing it now would act on a state the user had not seen when clicking.
            aplicaBloqueo();
            ActivaCamposActividad();
            EstadoBotones(!r_->Anadir);
            return;
        }
    }
    try {
        // Goes through guardado like any save, so a return changed elsewhere is reloaded instead
        // of being locked or unlocked.
        if (!guardado([&] { r_->CambiarBloqueo(estaba ? QStringLiteral("N") : QStringLiteral("S")); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // estaba is the state before the change, so the message for true is the unlocking one.
    ComunI::Mensaje(estaba ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"),
                    ComunI::vbInformation);
    aplicaBloqueo();
    ActivaCamposActividad();
    EstadoBotones(!r_->Anadir);
    // Browsing again: the prorrata state closes the pages of a read-only return by itself,
    // and keeps the main toolbar.
    EstadoBotonesProrrata(true, QStringLiteral("A"));
    EstadoBotonesProrrata(true, QStringLiteral("B"));
    focoCasilla01();
}

void Frm303::VerHistorico(bool diario)
{
    ComunMod::VerHistorial(k303, int(Emp), Lblnemp->text(), periodo(), diario);
}

void Frm303::CopiaElectronica()
{
    if (!r_->CSV.trimmed().isEmpty())
        ComunI::VerDeclaracionCsv(NifEmpresa, r_->CSV);
    else
        ComunI::Mensaje(QStringLiteral("No se dispone de csv para descargar el modelo"), ComunI::vbInformation);
}

bool Frm303::PermiteDejar()
{
    // A locked return has nothing to save, so it can be left without a question.
    if (!Cambiado || SoloLectura())
        return true;
    switch (ComunI::PreguntaGuardarCambios()) {
    case ComunI::DejarCambios::Guardar:
        // The return's own save, with its checks; on the prorrata page too.
        grabaModelo(true);
        // grabaModelo returns no result; a check that stops it leaves Cambiado set, and the window
        // then stays where it is.
        return !Cambiado;
    case ComunI::DejarCambios::Descartar:
        return true;
    case ComunI::DejarCambios::Quedarse:
        break;
    }
    return false;
}

void Frm303::focoCasilla01()
{
    // Setting the focus from another page, or before the window is shown, would aim at a box the
    // user cannot see.
    if (isVisible() && Ficha->currentIndex() == kGeneral)
        num(QStringLiteral("TxtCla1"))->setFocus();
}

// ------------------------------------------------------------------------------------- toolbar actions

void Frm303::GeneraModelo()
{
    if (!PermiteDejar())
        return;
    // Nothing may be typed while the run rewrites the return. Both are enabled again further down,
    // so a return added in between would leave the window dead.
    setEnabled(false);
    Qvtool1->setEnabled(false);
    // No progress window yet: the run's dialog comes first, and the run shows its own.
    long desde = Emp, hasta = Emp;
    ComunI::GeneraModelos(desde, hasta, periodo(), true, k303, Mensu303, QStringLiteral("T"));
    MuestraPeriodo();
    ActivaCamposActividad();
    if (Ficha->currentIndex() == kSimplificado)
        CambiaPagina(kSimplificado);
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
    Qvtool1->setEnabled(true);
    setEnabled(true);
    CargaGridProrrata(QStringLiteral("A"), 0);
    CargaGridProrrata(QStringLiteral("B"), 0);
    // These boxes are the ones LimpiaCasillas skips, so the line being edited before the run is
    // cleared here.
    for (txtNum *n : FrmDat->findChildren<txtNum *>())
        n->setValor(0);
    TDes->clear();
    Ficha->setCurrentIndex(kGeneral);
}

void Frm303::BorraModelo()
{
    if (SoloLectura())
        return;
    ComunMod::ResultadoBorrado r;
    try {
        PeticionBorrado b = ComunMod::PeticionEditor(k303, Emp, periodo(), Mensu303);
        b.fechaCierre = FinPeriodo;
        // The activity lines of this period and kind (never those of the other kind), with
        // the return they belong to: a return refused keeps them.
        b.lineasDelPeriodo = true;
        r = ComunMod::Borra(b);
    } catch (const ErrorSql &) {
    }
    // Reloads when the return was deleted and also when it was refused. If neither happened, the
    // window is left alone with its unsaved edits.
    if (r.hecho || !r.rechazadas.isEmpty()) {
        CargaDatos(periodo());
        if (Ficha->currentIndex() == kSimplificado)
            CambiaPagina(kSimplificado);
    }
    focoCasilla01();
}

void Frm303::ListaModelo(bool internet, bool borrador)
{
    // ListaModelos receives company, period and kind, not the boxes, so edits must be stored first
    // to reach the file.
    if (Cambiado)
        GrabaModelo();
    // False after a save stopped by the check in CompruebaExonerado390; no file is written then.
    if (!GrabacionValida)
        return;
    long desde = Emp, hasta = Emp;
    int per = periodo();
    QString mensu = Mensu303, fichero;
    const int r = ComunI::ListaModelos(desde, hasta, per, true, k303, internet, mensu, fichero, borrador);
    // The run can change the state and the lock of the return, so the window reads it again.
    if (r != 0)
        CargaDatos(periodo());
    focoCasilla01();
}

void Frm303::GrabaModelo()
{
    grabaModelo(false);
}

void Frm303::grabaModelo(bool enProrratas)
{
    // Reset on each attempt, so an earlier refusal does not block a later file.
    GrabacionValida = true;
    if (SoloLectura())
        return;
    if (!CompruebaExonerado390()) {
        GrabacionValida = false;
        return;
    }
    // The toolbar and Page Down do not save the return from the prorrata page: its lines have their own save.
    if (!enProrratas && Ficha->currentIndex() == kProrratas)
        return;
    const double c70 = num(QStringLiteral("TxtCla47"))->Valor();
    // TxtCla46 is box 69 and TxtCla47 is box 70. With 100 in box 69 and 150 in box 70 the
    // difference is -50 and the user is asked. An empty box 70 skips the check, even when box 69
    // is negative.
    if (c70 != 0 && num(QStringLiteral("TxtCla46"))->Valor() - c70 < 0) {
        const int b = ComunI::Pregunta(QStringLiteral("La declaración complementaria no puede ser inferior a la original."),
                                       QStringLiteral("Corregir"), QStringLiteral("Continuar"));
        // Only the second button, "Continuar", goes on; any other answer puts the focus on box 70
        // and leaves the edits unsaved.
        if (b != 2) {
            num(QStringLiteral("TxtCla47"))->setFocus();
            return;
        }
    }
    r_->Mensu = Mensu303;
    // Noted before saving, since it can no longer be relied on once the return is stored.
    const bool nueva = r_->Anadir;
    try {
        // The choice depends on the tab being enabled, not on the page shown: with a simplified
        // regime the save goes through GrabaActividades from any page.
        if (Ficha->isTabEnabled(kSimplificado)) {
            if (!GrabaActividades())
                return;
        } else if (!guardado([&] { r_->GrabarMod(true); })) {
            return;
        }
    } catch (const ErrorSql &) {
        return;
    }
    if (nueva)
        EstadoBotones(true);
    Lblestado->setText(QStringLiteral("Guardado"));
    Cambiado = false;
    int linea = -1;
    try {
        linea = Gen303::CompruebaActividades(*r_);
    } catch (const ErrorSql &) {
    }
    // -1 means that no line needs attention; 0 is a valid line. The return is already saved by
    // now: this only takes the user to the line found.
    if (linea >= 0) {
        if (Ficha->currentIndex() != kSimplificado)
            Ficha->setCurrentIndex(kSimplificado);
        // The page is switched first, so that the line loaded here is the one that stays on
        // screen. The number has to be set before the load, and the load done before its values go
        // to the controls.
        r_->NumRegSimpl = linea;
        r_->CargarDatosRegSimplificado();
        r_->AsignaValoresRegSimplificado();
        LblNumAcRS->setText(QString::number(linea));
        reglaDias();
    }
}

bool Frm303::guardado(const std::function<void()> &graba)
{
    // Returns false when the stored copy was changed elsewhere: the callback drops the edits and
    // loads that copy. An ErrorSql is not caught here, so callers need their own try block.
    if (!CambiosEditor::GrabaGuardada(copia_, graba, [this] {
            Cambiado = false;
            CargaDatos(periodo());
        }))
        return false;
    // A return stored for the first time: guarded from now on.
    if (!copia_.leida())
        copia_.Lee(k303, QStringLiteral("mod303"), r_->Clave());
    return true;
}

void Frm303::Posiciona()
{
    long e = Emp;
    int p = periodo();
    // The dialog works on copies. Emp and the period change only after a choice has been made and
    // the current edits have been settled, so cancelling either step leaves the window as it was.
    if (!ComunI::PosicionaModelo(e, p, k303) || !PermiteDejar())
        return;
    Emp = e;
    Txtper->setText(QString::number(p));
    MuestraPeriodo();
}

void Frm303::ComparaIva()
{
    // The company, period and kind passed are those on screen, but unsaved edits are not handed
    // over.
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCompIva"),
                               {{QStringLiteral("Emp"), qint64(Emp)}, {QStringLiteral("Tri"), periodo()},
                                {QStringLiteral("Mensu303"), Mensu303}, {QStringLiteral("NomEmp"), Lblnemp->text()}});
}
