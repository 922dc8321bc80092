/*
 * Builds and runs the editor window for one company's 390 return: eight tabs of boxes are laid out
 * in code, filled from a record object (r_) and written back through it. The record and the window
 * meet through control names such as "txtCla(99)": the record holds the window in Editor, and the
 * boxes are looked up by those names. CargaEmpresa replaces the record and refills the window, and
 * GrabarModelo stores it. The editor's writes run through copia_, which raises CambioAjeno when a
 * write is refused, and the user is then offered a fresh read. Two flags are shared throughout:
 * cargando_ mutes change tracking while code fills the boxes, and Cambiado says there is something
 * to save. Keys, focus changes and clicks on labels arrive through teclaAbajo, teclaPulsada and
 * eventFilter.
 */
#include "models/comun/estado_declaracion.h"
#include "models/m390/win/frm390.h"

#include <limits>

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/posicion_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/clsimpresos.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/win/cabecera_periodo.h"
#include "models/comun/win/cambios_editor.h"
#include "models/m390/win/cajas390.h"
#include "models/m390/win/frm390cas99.h"
#include "ui/controls/imagenes.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <cmath>
#include <optional>
#include <QHeaderView>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Tab indexes count from zero, so each is one less than the number in the tab's caption: kPag5 is
// 4, the tab "Página 5". paginaCajas and Cajas390::Pagina take the same zero-based number.
constexpr int kPag1 = 0, kPag5 = 4, kPag6 = 5, kPag7 = 6, kPag8 = 7;
const QString k390 = QStringLiteral("390");

// The names that tie a box to the record and to the key handlers: cla(99) gives "txtCla(99)". The
// number is the control's index, which the box tables keep apart from the number printed on the
// form.
QString cla(int i) { return QStringLiteral("txtCla(%1)").arg(i); }
QString p1(int i) { return QStringLiteral("Txtp1(%1)").arg(i); }

// The box each page's entry gives the focus to.
QString entradaPagina(int ficha)
{
    // The case number is the tab index. Index 6, the prorrata page, has no entry box and falls to
    // the empty string, which entraPagina takes as the sign to give the focus to the grid instead.
    switch (ficha) {
    case 0: return p1(1);
    case 1: return cla(1);
    case 2: return cla(190);
    case 3: return cla(214);
    case 4: return QStringLiteral("Txtp4(0)");
    case 5: return cla(658);
    case 7: return cla(139);
    default: return QString();
    }
}

QLabel *rotulo(const QString &texto, QWidget *padre, const QString &nombre = QString())
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

// A label made to look like a link. It has no click signal of its own: the caller must install the
// form as its event filter, and eventFilter acts on the mouse release by comparing the pointer or
// the object name.
QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = rotulo(texto, padre, nombre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } QLabel:disabled { color: gray; }"));
    return l;
}

QFont negrita(QFont f, int mas = 0)
{
    f.setBold(true);
    f.setPointSize(f.pointSize() + mas);
    return f;
}

// Shown by teclaPulsada when Enter is pressed on an activity key outside 1 to 6. The text holds
// accented characters and has to go through fromUtf8.
const char *const kClaveIncorrecta =
    "Clave incorrecta. Valores: \n"
    "1.- Actividades sujetas a I.A.E. (Act. Empresariales) \n"
    "2.- Actividades sujetas a I.A.E. (Act. Profesionales o Artísticas) \n"
    "3.- Arrendadores de inmuebles. Epi: 861.1, 861.2 ó 862\n"
    "4.- Act. Agrícolas,Ganaderas o Pesqueras no sujetas a I.A.E.\n"
    "5.- Sujetos pasivos que no han iniciado su actividad y no están de alta en el I.A.E.\n"
    "6.- Otras actividades no sujetas a I.A.E.";

}

// ------------------------------------------------------------------------------------- construction

Frm390::Frm390(QWidget *parent) : QWidget(parent), r_(std::make_unique<Cls390>())
{
    // No return is read here: the first showEvent does it, so the opener can still set Emp after
    // constructing the form. The controls are built before the record gets its Editor pointer, so
    // the record cannot reach a half-built form.
    setObjectName(QStringLiteral("Frm390"));
    setWindowTitle(QStringLiteral("Modificación del modelo 390"));
    MuestraModal = [](QDialog *d) { Ventanas::Abre(d, true); };
    construye();
    r_->Editor = this;
}

Frm390::~Frm390()
{
    // r_ is a member and is destroyed after this body has run. Clearing its Editor first keeps the
    // record from calling back into a form that is already being taken apart.
    r_->Editor = nullptr;
}

// Makes an amount box and files it in nums_ under its object name, the map aplicaBloqueo walks to
// lock the boxes. The zero is set before conecta, so the initial value does not pass through the
// Change handler and mark the return as changed.
txtNum *Frm390::nuevaNum(const QString &nombre, QWidget *padre)
{
    auto *n = new txtNum(padre);
    n->setObjectName(nombre);
    n->setEnteros(13);
    n->setDecimales(2);
    n->setNegativos(true);
    n->setValor(0);
    n->setFixedWidth(120);
    n->setAlignment(Qt::AlignRight);
    nums_.insert(nombre, n);
    conecta(n);
    return n;
}

// The text counterpart of nuevaNum, filed in textos_. A largo of 0 leaves the control's own length
// limit as it is, which the company name box Txtp1(29) uses.
txtLetras *Frm390::nuevaLetras(const QString &nombre, int largo, int ancho, QWidget *padre)
{
    auto *t = new txtLetras(padre);
    t->setObjectName(nombre);
    if (largo > 0)
        t->setMaxLength(largo);
    t->setFixedWidth(ancho);
    textos_.insert(nombre, t);
    conecta(t);
    return t;
}

// Wires a box to the form. Changes count as the user's only while cargando_ is false, so code that
// fills boxes must raise that flag first. The key handlers get the key code by reference and set
// it to 0 once they have dealt with it.
void Frm390::conecta(CajaFamilia *c)
{
    connect(c, &CajaFamilia::Change, this, [this](int) {
        if (!cargando_)
            Cambiado = true;
    });
    connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaAbajo(c, k); });
    connect(c, &CajaFamilia::KeyPress, this, [this, c](int, int &k) { teclaPulsada(c, k); });
    c->installEventFilter(this);
}

void Frm390::construye()
{
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setBotonVisible(Qvtool::Modificar, false);
    Qvtool1->setBotonVisible(Qvtool::Borrar, false);
    Qvtool1->setBotonVisible(Qvtool::Filtro, false);
    // The window shows one company: it has no moves to the previous or next one.
    Qvtool1->setBotonVisible(Qvtool::Anterior, false);
    Qvtool1->setBotonVisible(Qvtool::Siguiente, false);
    Qvtool1->setExtra(1, QStringLiteral("Internet "), QStringLiteral("Enviar Telemáticamente el Modelo"), 10);
    Qvtool1->setExtra(2, QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada"), 2);
    // The toolbar's first button has another use in this window: EvPrimero generates the return.
    // The two extra buttons, named just above, send it over the Internet and move to another
    // company.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: GeneraModelo(); break;
        case Qvtool::EvImprimir: ListaModelo(false); break;
        case Qvtool::EvGrabar: GrabarModelo(0, true); break;
        case Qvtool::EvCerrar: close(); break;
        case Qvtool::EvExtra1: ListaModelo(true); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        default: break;
        }
    });

    auto *titulo = new QHBoxLayout;
    titulo->addWidget(rotulo(QStringLiteral("Modelo"), this));
    QLabel *num = rotulo(QStringLiteral("390"), this);
    num->setFont(negrita(num->font(), 6));
    titulo->addWidget(num);
    titulo->addSpacing(10);
    QLabel *imp = rotulo(QStringLiteral("Impuesto sobre el valor añadido"), this);
    imp->setFont(negrita(imp->font(), 1));
    titulo->addWidget(imp);
    titulo->addStretch(1);
    QLabel *dec = rotulo(QStringLiteral("Declaración Resumen Anual"), this);
    dec->setFont(negrita(dec->font()));
    titulo->addWidget(dec);

    Txtemp = new txtLetras(this);
    Txtemp->setObjectName(QStringLiteral("Txtemp"));
    Txtemp->setFixedWidth(60);
    Lblnemp = new txtLetras(this);
    Lblnemp->setObjectName(QStringLiteral("Lblnemp"));
    Lblnemp->setFixedWidth(380);
    // These two boxes are for display and are not filed in textos_, so the loops in aplicaBloqueo
    // do not touch them and they stay locked on an unlocked return too.
    for (txtLetras *t : {Txtemp, Lblnemp}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    LblEje = rotulo(QString::number(Edition::actual().ano()), this, QStringLiteral("LblEje"));
    LblEje->setFont(negrita(LblEje->font()));
    imgs_ = ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = rotulo(QString(), this, QStringLiteral("ImgBloqueo"));
    ImgBloqueo->setCursor(Qt::PointingHandCursor);
    LblBloqueo = enlace(QStringLiteral("LblBloqueo"), QStringLiteral("Bloquear modelo"), this);
    LblPrgFre = enlace(QStringLiteral("LblPrgFre"), QStringLiteral("Preguntas frecuentes"), this);
    for (QLabel *l : {ImgBloqueo, LblBloqueo, LblPrgFre})
        l->installEventFilter(this);

    auto *cab = new QHBoxLayout;
    cab->addWidget(rotulo(QStringLiteral("Empresa"), this));
    cab->addWidget(rotulo(QStringLiteral("Código"), this));
    cab->addWidget(Txtemp);
    cab->addWidget(Lblnemp);
    cab->addSpacing(16);
    cab->addWidget(rotulo(QStringLiteral("Ejercicio"), this));
    cab->addWidget(LblEje);
    cab->addStretch(1);
    cab->addWidget(ImgBloqueo);
    cab->addWidget(LblBloqueo);
    cab->addSpacing(16);
    cab->addWidget(LblPrgFre);

    // The order of the tabs has to agree with the kPag constants, the cases of entradaPagina and
    // the numbers given to paginaCajas. The signal is connected after the last addTab because
    // adding the first tab already changes the current index, and entraPagina would then run with
    // pages still to be built.
    Ficha = new QTabWidget(this);
    Ficha->setObjectName(QStringLiteral("Ficha"));
    Ficha->addTab(paginaUno(), QStringLiteral("Página &1"));
    Ficha->addTab(paginaCajas(1), QStringLiteral("Página &2"));
    Ficha->addTab(paginaCajas(2), QStringLiteral("Página &3"));
    Ficha->addTab(paginaCajas(3), QStringLiteral("Página &4"));
    Ficha->addTab(paginaActividades(), QStringLiteral("Página &5"));
    Ficha->addTab(paginaCajas(5), QStringLiteral("Página &6"));
    Ficha->addTab(paginaProrratas(), QStringLiteral("Página &7"));
    Ficha->addTab(paginaCajas(7), QStringLiteral("Página &8"));
    connect(Ficha, &QTabWidget::currentChanged, this, [this](int) { entraPagina(); });

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cab);
    v->addWidget(Ficha, 1);
    resize(1100, 760);

    // Blinks the box-99 warning: each half second Aviso flips between hidden and shown, while
    // ImgAyu2 appears at the first tick and stays. AvisoCasilla99 starts and stops the timer,
    // which needs page 6 built because both labels are created there.
    TimerAvi = new QTimer(this);
    TimerAvi->setObjectName(QStringLiteral("TimerAvi"));
    TimerAvi->setInterval(500);
    connect(TimerAvi, &QTimer::timeout, this, [this] {
        Aviso->setVisible(Aviso->isHidden());
        ImgAyu2->show();
    });
}

// A page of boxes laid out from its table, in a scroll area.
QWidget *Frm390::paginaCajas(int pagina)
{
    // Lays out one page in five columns: caption, base number, base box, quota number, quota box.
    // The scroll area has no parent yet; addTab takes ownership of it. fila is the next free grid
    // row and is carried through the optional blocks before and after the table.
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("Vsc(%1)").arg(pagina));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Pic(%1)").arg(pagina));
    auto *g = new QGridLayout(panel);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(3);
    int fila = 0;
    // Aviso, ImgAyu2 and Lbl99 are created for this page alone, above its first row. They start
    // hidden: entraPagina decides on Lbl99, AvisoCasilla99 and its timer on the other two.
    if (pagina == kPag6) {
        // The box-99 warning.
        auto *h = new QHBoxLayout;
        Aviso = rotulo(QString(), panel, QStringLiteral("Aviso"));
        Aviso->setPixmap(Imagenes::IconoMensaje(2, 18));
        Aviso->hide();
        ImgAyu2 = rotulo(QString(), panel, QStringLiteral("ImgAyu(2)"));
        ImgAyu2->setPixmap(Imagenes::IconoMensaje(3, 18));
        ImgAyu2->setCursor(Qt::PointingHandCursor);
        ImgAyu2->hide();
        ImgAyu2->installEventFilter(this);
        Lbl99 = rotulo(QStringLiteral("Modelo con modificaciones de bases y cuotas en casillas 29 y/o 31 revise el volumen de "
                                      "operaciones en la casilla 99 si fuese necesario."),
                       panel, QStringLiteral("Lbl99"));
        Lbl99->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
        Lbl99->setWordWrap(true);
        Lbl99->hide();
        h->addWidget(Aviso);
        h->addWidget(ImgAyu2);
        h->addWidget(Lbl99, 1);
        g->addLayout(h, fila++, 0, 1, 5);
    }
    for (const Cajas390::Fila &f : Cajas390::Pagina(pagina)) {
        QLabel *l = rotulo(QString::fromUtf8(f.texto), panel);
        if (f.titulo) {
            l->setFont(negrita(l->font()));
            g->addWidget(l, fila++, 0, 1, 5);
            continue;
        }
        g->addWidget(l, fila, 0);
        // The loop maps the pair to columns: c = 0 puts the number in column 1 and the box in
        // column 2, c = 1 uses columns 3 and 4. A null number leaves its two columns empty, so a
        // quota stays in the right-hand columns when the row has no base.
        const Cajas390::Caja cajas[2] = {f.base, f.cuota};
        for (int c = 0; c < 2; ++c) {
            if (!cajas[c].numero)
                continue;
            QLabel *n = rotulo(QString::fromUtf8(cajas[c].numero), panel);
            n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            n->setStyleSheet(QStringLiteral("QLabel { color: #00007f; }"));
            g->addWidget(n, fila, 1 + 2 * c);
            txtNum *caja = nuevaNum(cla(cajas[c].indice), panel);
            caja->setIndex(cajas[c].indice);
            g->addWidget(caja, fila, 2 + 2 * c);
        }
        ++fila;
    }
    // The table of this page must hold a box with index 99: the pointer is used here without a
    // test, and aplicaBloqueo counts on the same box. Its magnifier button opens the breakdown
    // window.
    if (pagina == 5) {
        txtNum *c99 = num(cla(99));
        c99->setLupa(true);
        connect(c99, &CajaFamilia::Lupa, this, [this](int) { AbreCasilla99(); });
        auto *nota = rotulo(QStringLiteral("La generación del modelo rellena las casillas de resultado de las liquidaciones "
                                           "(95 a 98, 524 a 526) y del volumen de operaciones desde los modelos 303 "
                                           "del ejercicio."),
                            panel);
        nota->setWordWrap(true);
        nota->setFrameShape(QFrame::Box);
        g->addWidget(nota, fila++, 0, 1, 5);
    }
    // The links on these pages are recognised in eventFilter by the prefix "LblAaet(", so the
    // number inside only keeps the names apart. The prorrata page adds its own with the same
    // prefix.
    if (pagina >= 5) {
        QLabel *a = enlace(QStringLiteral("LblAaet(%1)").arg(pagina), QStringLiteral("Ayuda cumplimentación"), panel);
        a->installEventFilter(this);
        g->addWidget(a, fila++, 0);
    }
    // The label comes from the table and is found by the start of its caption, so rewording that
    // caption in the table removes the link. The name given here is the one eventFilter compares
    // to open the document.
    if (pagina == 1) {
        for (QLabel *l : panel->findChildren<QLabel *>())
            if (l->text().startsWith(QLatin1String("Regimen especial del criterio de caja"))) {
                l->setObjectName(QStringLiteral("Label7(152)"));
                l->setCursor(Qt::PointingHandCursor);
                l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; font-weight: bold; }"));
                l->installEventFilter(this);
            }
    }
    // Column 0 takes the spare width, and the empty row after the last one takes the spare height,
    // which keeps the boxes together at the top. Filing the area in scrolls_ lets entraPagina
    // rewind it and eventFilter scroll a focused box into view.
    g->setColumnStretch(0, 1);
    g->setRowStretch(fila, 1);
    area->setWidget(panel);
    scrolls_.insert(pagina, area);
    return area;
}

QWidget *Frm390::paginaUno()
{
    auto *p = new QWidget;
    auto *g = new QGridLayout(p);
    g->setVerticalSpacing(3);
    int fila = 0;
    auto titulo = [&](const QString &t) {
        QLabel *l = rotulo(t, p);
        l->setFont(negrita(l->font()));
        g->addWidget(l, fila++, 0, 1, 6);
    };
    // Adds one question per grid row: the caption spans columns 0 to 4 and the box sits in column
    // 5. fila moves on in the second statement, after both widgets have used it.
    auto linea = [&](const QString &texto, int indice, int largo, int ancho) {
        g->addWidget(rotulo(texto, p), fila, 0, 1, 5);
        g->addWidget(nuevaLetras(p1(indice), largo, ancho, p), fila++, 5);
    };
    titulo(QStringLiteral("1 .- SUJETO PASIVO"));
    linea(QStringLiteral("Registro de devolución mensual ............................................"), 1, 1, 30);
    g->addWidget(rotulo(QStringLiteral("Régimen especial del grupo de entidades ..............................."), p), fila, 0);
    g->addWidget(nuevaLetras(p1(2), 1, 30, p), fila, 1);
    g->addWidget(rotulo(QStringLiteral("Nº Grupo"), p), fila, 2);
    g->addWidget(nuevaLetras(p1(3), 7, 80, p), fila, 3);
    auto *dd = new QHBoxLayout;
    dd->addWidget(rotulo(QStringLiteral("Dominante"), p));
    dd->addWidget(nuevaLetras(p1(4), 1, 30, p));
    dd->addWidget(rotulo(QStringLiteral("Dependiente"), p));
    dd->addWidget(nuevaLetras(p1(5), 1, 30, p));
    dd->addStretch(1);
    g->addLayout(dd, fila++, 4, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Tipo régimen especial aplicable: Art. 163 sexies.cinco [SI/NO] ...."), p), fila, 0);
    g->addWidget(nuevaLetras(p1(6), 1, 30, p), fila, 1);
    g->addWidget(rotulo(QStringLiteral("NIF entidad dominante"), p), fila, 2);
    g->addWidget(nuevaLetras(p1(7), 9, 110, p), fila++, 3);
    linea(QStringLiteral("¿Ha sido declarado en concurso de acreedores en este ejercicio? [SI/NO] ........................."), 30, 1, 30);
    linea(QStringLiteral("¿El concurso de acreedores ha sido declarado en el último periodo? [SI/NO] ......................"), 32, 1, 30);
    linea(QStringLiteral("¿Ha optado por el régimen especial del criterio de caja (art. 163.undecies LIVA)? [SI/NO] ......."), 0, 1, 30);
    linea(QStringLiteral("¿Ha sido destinatario de operaciones a las que se aplique el régimen especial del criterio de caja? [SI/NO] ...."), 31, 1, 30);

    titulo(QStringLiteral("Declaración de sujeto pasivo incluido en autoliquidaciones conjuntas"));
    g->addWidget(rotulo(QStringLiteral("Este apartado no se puede cumplimentar. El programa no gestiona declaraciones conjuntas"), p),
                 fila++, 0, 1, 6);
    g->addWidget(rotulo(QStringLiteral("Sujeto pasivo acogido a la presentación de la autoliquidación conjunta a través de la entidad:"), p),
                 fila++, 0, 1, 6);
    auto *cj = new QHBoxLayout;
    cj->addWidget(rotulo(QStringLiteral("N.I.F."), p));
    cj->addWidget(nuevaLetras(p1(28), 9, 110, p));
    cj->addWidget(rotulo(QStringLiteral("Razón Social:"), p));
    cj->addWidget(nuevaLetras(p1(29), 0, 360, p));
    cj->addStretch(1);
    g->addLayout(cj, fila++, 0, 1, 6);

    titulo(QStringLiteral("3 .- DATOS ESTADÍSTICOS"));
    auto *act = new QGridLayout;
    act->addWidget(rotulo(QStringLiteral("Actividad"), p), 0, 1);
    act->addWidget(rotulo(QStringLiteral("Clave"), p), 0, 2);
    act->addWidget(rotulo(QStringLiteral("Epígrafe I.A.E."), p), 0, 3);
    // Six activities with three boxes each: description 9 + 3a, key 10 + 3a and epigraph 11 + 3a.
    // The first row gives 9, 10 and 11, the last (a = 5) gives 24, 25 and 26. teclaPulsada lists
    // the key boxes one by one (10, 13, 16, 19, 22, 25), so a change in this numbering has to be
    // made there too.
    for (int a = 0; a < 6; ++a) {
        act->addWidget(rotulo(a == 0 ? QStringLiteral("Principal") : (a == 1 ? QStringLiteral("Otras") : QString()), p), a + 1, 0);
        act->addWidget(nuevaLetras(p1(9 + 3 * a), 40, 420, p), a + 1, 1);
        // The key is one digit in the AEAT file: the box takes nothing else.
        txtLetras *clave = nuevaLetras(p1(10 + 3 * a), 1, 30, p);
        // The pattern also lets through 0, 7, 8 and 9 and an empty box. The range 1 to 6 is
        // checked later, when Enter is pressed, in teclaPulsada.
        clave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), clave));
        act->addWidget(clave, a + 1, 2);
        act->addWidget(nuevaLetras(p1(11 + 3 * a), 6, 80, p), a + 1, 3);
    }
    LblNov = enlace(QStringLiteral("LblNov"), QStringLiteral("Tabla Epígrafes"), p);
    LblNov->installEventFilter(this);
    act->addWidget(LblNov, 0, 4);
    act->setColumnStretch(5, 1);
    g->addLayout(act, fila++, 0, 1, 6);
    linea(QStringLiteral("Si ha efectuado operaciones por las que tenga obligación de presentar el modelo 347, marque una X ..............."), 27, 1, 30);
    // The two boxes of the joint return, which the text above them says the program does not
    // handle. They are created all the same, so their names still resolve for reading and writing.
    for (int i : {28, 29})
        letras(p1(i))->setEnabled(false);
    g->setColumnStretch(4, 1);
    g->setRowStretch(fila, 1);
    return p;
}

// Page 5: the pair of simplified-regime activity lines, the agricultural rows and boxes 74 to 83.
QWidget *Frm390::paginaActividades()
{
    // The two activity columns are a window over the stored lines: the left one shows line
    // ActActual and the right one the line after it. The boxes keep their names while
    // MuestraActividades changes what they hold.
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("Vsc(4)"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Pic(4)"));
    auto *v = new QVBoxLayout(panel);
    QLabel *t = rotulo(QStringLiteral("6 Operaciones realizadas en régimen simplificado"), panel);
    t->setFont(negrita(t->font()));
    v->addWidget(t);

    auto *nav = new QHBoxLayout;
    nav->addWidget(rotulo(QStringLiteral("Actividades guardadas:"), panel));
    Lblact = rotulo(QStringLiteral("0"), panel, QStringLiteral("Lblact"));
    Lblact->setFont(negrita(Lblact->font()));
    nav->addWidget(Lblact);
    nav->addSpacing(20);
    CmdActAnt = new QvBoton(QStringLiteral("< Anteriores"), panel);
    CmdActAnt->setObjectName(QStringLiteral("CmdActAnt"));
    CmdActSig = new QvBoton(QStringLiteral("Siguientes >"), panel);
    CmdActSig->setObjectName(QStringLiteral("CmdActSig"));
    connect(CmdActAnt, &QPushButton::clicked, this, [this] { CambiaActividades(false); });
    connect(CmdActSig, &QPushButton::clicked, this, [this] { CambiaActividades(true); });
    // aplicaBloqueo enables both buttons again after the general lock has been applied. Without
    // focus they do not take it from the box being edited; CambiaActividades places it itself.
    for (QvBoton *b : {CmdActAnt, CmdActSig}) {
        b->setTag(QStringLiteral("NO"));   // the pairs can be browsed on a locked return too
        b->setFocusPolicy(Qt::NoFocus);
    }
    nav->addWidget(CmdActAnt);
    nav->addWidget(CmdActSig);
    nav->addStretch(1);
    v->addLayout(nav);

    // The captions follow the order of the Txtmod indexes and have to stay 22, the fixed bound of
    // the loop below. That loop gives caption f the boxes f + 1 and f + 23: the last one, f = 21,
    // labels Txtmod(22) and Txtmod(44).
    static const char *const kFiguras[] = {
        "Módulo 1: unidades", "Módulo 1: importe", "Módulo 2: unidades", "Módulo 2: importe", "Módulo 3: unidades",
        "Módulo 3: importe", "Módulo 4: unidades", "Módulo 4: importe", "Módulo 5: unidades", "Módulo 5: importe",
        "Módulo 6: unidades", "Módulo 6: importe", "Módulo 7: unidades", "Módulo 7: importe",
        "C Cuota devengada por operaciones corrientes", "D Cuotas soportadas por operaciones corrientes",
        "E Índice corrector", "F Cuota mínima", "G Cuota devengada (mayor de C-D-E y F)",
        "I Cuotas devengadas por activos fijos", "H Cuotas soportadas en activos fijos", "J Cuota derivada del régimen simplificado"};
    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(QStringLiteral("Epígrafe"), panel), 0, 0);
    // The column counts from 0 in the box names, Txtp4(0) and Txtp4(1), but from 1 in the delete
    // buttons and in the argument of BorraActividad, which adds it to ActActual and takes one
    // away.
    for (int l = 0; l < 2; ++l) {
        auto *cab = new QHBoxLayout;
        cab->addWidget(rotulo(l == 0 ? QStringLiteral("Actividad 1") : QStringLiteral("Actividad 2"), panel,
                              QStringLiteral("LblAct(%1)").arg(l)));
        cab->addWidget(nuevaLetras(QStringLiteral("Txtp4(%1)").arg(l), 10, 90, panel));
        QvBoton *b = new QvBoton(QStringLiteral("Borrar"), panel);
        b->setObjectName(QStringLiteral("CmdBorAct(%1)").arg(l + 1));
        connect(b, &QPushButton::clicked, this, [this, l] { BorraActividad(l + 1); });
        (l == 0 ? CmdBorAct1 : CmdBorAct2) = b;
        cab->addWidget(b);
        g->addLayout(cab, 0, 1 + l);
    }
    for (int f = 0; f < 22; ++f) {
        g->addWidget(rotulo(QString::fromUtf8(kFiguras[f]), panel), f + 1, 0);
        g->addWidget(nuevaNum(QStringLiteral("Txtmod(%1)").arg(f + 1), panel), f + 1, 1);
        g->addWidget(nuevaNum(QStringLiteral("Txtmod(%1)").arg(f + 23), panel), f + 1, 2);
    }
    g->addWidget(rotulo(QStringLiteral("Reducción Lorca"), panel), 23, 0);
    g->addWidget(nuevaNum(QStringLiteral("Txtmod(45)"), panel), 23, 1);
    g->addWidget(nuevaNum(QStringLiteral("Txtmod(47)"), panel), 23, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    QLabel *k = rotulo(QStringLiteral("Actividades agrícolas, ganaderas y forestales"), panel);
    k->setFont(negrita(k->font()));
    v->addWidget(k);
    auto *ga = new QGridLayout;
    static const char *const kColAgr[] = {"Código", "Ingresos", "Índice", "Cuota devengada", "Cuota soportada", "Cuota derivada"};
    for (int c = 0; c < 6; ++c)
        ga->addWidget(rotulo(QString::fromUtf8(kColAgr[c]), panel), 0, c + 1);
    // Row r uses Txtp4(r + 1) for its code, since 0 and 1 are the epigraphs above, and five
    // amounts from Txtnum(5r - 4) to Txtnum(5r). Row 2 has Txtp4(3) and Txtnum(6) to Txtnum(10).
    // The last amount of a row is thus a multiple of 5, which teclaPulsada uses to know that a row
    // is finished.
    for (int r = 1; r <= 5; ++r) {
        ga->addWidget(rotulo(QStringLiteral("K%1").arg(r), panel), r, 0);
        ga->addWidget(nuevaLetras(QStringLiteral("Txtp4(%1)").arg(r + 1), 2, 40, panel), r, 1);
        for (int c = 1; c <= 5; ++c)
            ga->addWidget(nuevaNum(QStringLiteral("Txtnum(%1)").arg(5 * r - 5 + c), panel), r, c + 1);
    }
    ga->setColumnStretch(7, 1);
    v->addLayout(ga);

    auto *gc = new QGridLayout;
    int fila = 0;
    // Boxes of this table are taken from the right column (cuota) alone; a base given in one of
    // its rows would not be shown.
    for (const Cajas390::Fila &f : Cajas390::Pagina(4)) {
        QLabel *l = rotulo(QString::fromUtf8(f.texto), panel);
        if (f.titulo) {
            l->setFont(negrita(l->font()));
            gc->addWidget(l, fila++, 0, 1, 3);
            continue;
        }
        gc->addWidget(l, fila, 0);
        QLabel *n = rotulo(QString::fromUtf8(f.cuota.numero), panel);
        n->setStyleSheet(QStringLiteral("QLabel { color: #00007f; }"));
        gc->addWidget(n, fila, 1);
        txtNum *c = nuevaNum(cla(f.cuota.indice), panel);
        c->setIndex(f.cuota.indice);
        gc->addWidget(c, fila++, 2);
    }
    gc->setColumnStretch(0, 1);
    v->addLayout(gc);
    v->addStretch(1);
    area->setWidget(panel);
    scrolls_.insert(kPag5, area);
    return area;
}

// Page 7: the return's prorrata lines, browsed in the grid and edited one at a time in the frame.
QWidget *Frm390::paginaProrratas()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    QLabel *t = rotulo(QStringLiteral("12. PRORRATAS"), p);
    t->setFont(negrita(t->font()));
    v->addWidget(t);
    Qvtool2 = new Qvtool(p);
    Qvtool2->setObjectName(QStringLiteral("Qvtool2"));
    // The toolbar is cut down to what a list of lines needs. Primero is shown again just after,
    // because here it is the button that adds a line.
    for (Qvtool::Boton b : {Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar,
                            Qvtool::Primero})
        Qvtool2->setBotonVisible(b, false);
    Qvtool2->setBotonVisible(Qvtool::Primero, true);
    Qvtool2->setGenerar(false);
    connect(Qvtool2, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: EditaProrrata(QStringLiteral("A")); break;
        case Qvtool::EvModificar: EditaProrrata(QStringLiteral("M")); break;
        case Qvtool::EvBorrar: BorraProrrata(); break;
        case Qvtool::EvGrabar: GrabaProrrata(); break;
        default: break;
        }
    });
    v->addWidget(Qvtool2);
    Gprorra = new QTableWidget(0, 6, p);
    Gprorra->setObjectName(QStringLiteral("Gprorra"));
    Gprorra->setHorizontalHeaderLabels({QStringLiteral("Actividad desarrollada"), QStringLiteral("C.N.A.E."),
                                        QStringLiteral("Importe Total"), QStringLiteral("Con Derecho a Deducción"),
                                        QStringLiteral("Tipo"), QStringLiteral("% Prorrata")});
    Gprorra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gprorra->setSelectionBehavior(QAbstractItemView::SelectRows);
    Gprorra->setSelectionMode(QAbstractItemView::SingleSelection);
    Gprorra->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 6; ++c)
        Gprorra->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    Gprorra->installEventFilter(this);
    v->addWidget(Gprorra, 1);
    auto *tot = new QHBoxLayout;
    tot->addStretch(1);
    tot->addWidget(rotulo(QStringLiteral("Total de las Operaciones"), p));
    // The totals are filled by TotalesProrrata from the grid. They stay out of nums_, so unlocking
    // the return does not open them for typing.
    for (int i = 0; i < 2; ++i) {
        Ttot[i] = new txtNum(p);
        Ttot[i]->setObjectName(QStringLiteral("Ttot(%1)").arg(i));
        Ttot[i]->setEnteros(13);
        Ttot[i]->setFixedWidth(130);
        Ttot[i]->setAlignment(Qt::AlignRight);
        Ttot[i]->setLocked(true);
        Ttot[i]->setTag(QStringLiteral("NO"));
        Ttot[i]->setFocusPolicy(Qt::NoFocus);
        tot->addWidget(Ttot[i]);
    }
    v->addLayout(tot);

    fraDatPro = new QGroupBox(QStringLiteral("Prorrata"), p);
    fraDatPro->setObjectName(QStringLiteral("fraDatPro"));
    auto *g = new QGridLayout(fraDatPro);
    struct Caja {
        const char *texto;
        const char *ayuda;
    };
    const Caja letras[3] = {{"Actividad desarrollada", "Actividad desarrollada"},
                            {"C.N.A.E.", "C.N.A.E.   "},
                            {"Tipo", "Tipo: G-> General.  E-> Especial.  En blanco Ninguna. "}};
    const Caja numeros[3] = {{"Importe Total", "Importe Total"},
                             {"Con Derecho a Deducción", "Importe operaciones con derecho a deducción."},
                             {"% Prorrata", "Porcentaje de la prorrata."}};
    const int largos[3] = {40, 3, 1}, anchos[3] = {360, 50, 30};
    // The frame's boxes are made by hand and not through nuevaLetras and nuevaNum. They are
    // therefore not in the maps, typing in them does not set Cambiado, and only KeyPress and the
    // event filter are wired: a line is saved on its own by GrabaProrrata, not with the rest of
    // the return.
    for (int i = 0; i < 3; ++i) {
        Tpro[i] = new txtLetras(fraDatPro);
        Tpro[i]->setObjectName(QStringLiteral("Tpro(%1)").arg(i));
        Tpro[i]->setMaxLength(largos[i]);
        Tpro[i]->setFixedWidth(anchos[i]);
        Tpro[i]->setToolTip(QString::fromUtf8(letras[i].ayuda));
        Tnpro[i] = new txtNum(fraDatPro);
        Tnpro[i]->setObjectName(QStringLiteral("Tnpro(%1)").arg(i));
        Tnpro[i]->setEnteros(i == 2 ? 3 : 13);
        Tnpro[i]->setDecimales(i == 2 ? 0 : 2);
        Tnpro[i]->setFixedWidth(i == 2 ? 60 : 130);
        Tnpro[i]->setAlignment(Qt::AlignRight);
        Tnpro[i]->setToolTip(QString::fromUtf8(numeros[i].ayuda));
        for (CajaFamilia *c : {static_cast<CajaFamilia *>(Tpro[i]), static_cast<CajaFamilia *>(Tnpro[i])}) {
            connect(c, &CajaFamilia::KeyPress, this, [this, c](int, int &k) { teclaPulsada(c, k); });
            c->installEventFilter(this);
        }
    }
    // The percentage box is disabled because CalculaProrrata works its value out from the type and
    // the two amounts.
    Tpro[1]->setCaracteres(QStringLiteral("0123456789"));
    Tpro[2]->setCaracteres(QStringLiteral("GEge"));
    Tnpro[2]->setLimite(100);
    Tnpro[2]->setEnabled(false);
    g->addWidget(rotulo(QString::fromUtf8(letras[0].texto), fraDatPro), 0, 0);
    g->addWidget(Tpro[0], 0, 1, 1, 3);
    g->addWidget(rotulo(QString::fromUtf8(letras[1].texto), fraDatPro), 0, 4);
    g->addWidget(Tpro[1], 0, 5);
    g->addWidget(rotulo(QString::fromUtf8(numeros[0].texto), fraDatPro), 1, 0);
    g->addWidget(Tnpro[0], 1, 1);
    g->addWidget(rotulo(QString::fromUtf8(numeros[1].texto), fraDatPro), 1, 2);
    g->addWidget(Tnpro[1], 1, 3);
    g->addWidget(rotulo(QString::fromUtf8(letras[2].texto), fraDatPro), 2, 0);
    g->addWidget(Tpro[2], 2, 1);
    g->addWidget(rotulo(QString::fromUtf8(numeros[2].texto), fraDatPro), 2, 2);
    g->addWidget(Tnpro[2], 2, 3);
    g->setColumnStretch(6, 1);
    // The type comes last, after the amounts, although it stands among the text boxes in the
    // array: Enter on it computes the percentage and saves the line, so the other boxes should be
    // filled by then.
    setTabOrder(Tpro[0], Tpro[1]);
    setTabOrder(Tpro[1], Tnpro[0]);
    setTabOrder(Tnpro[0], Tnpro[1]);
    setTabOrder(Tnpro[1], Tpro[2]);
    fraDatPro->hide();
    v->addWidget(fraDatPro);
    QLabel *a = enlace(QStringLiteral("LblAaet(6)"), QStringLiteral("Ayuda cumplimentación"), p);
    a->installEventFilter(this);
    v->addWidget(a);
    return p;
}

// Refills the grid from the record and selects the line numbered lin, or the first one when lin is
// not positive or not found. It leaves totals and buttons alone: callers follow it with
// EstadoProrratas, directly or through EditaProrrata("B"), except while loading a company, where
// entraPagina sets them on reaching the page.
void Frm390::CargaProrratas(int lin)
{
    Gprorra->setRowCount(0);
    std::vector<LineaProrra390> lineas;
    // A return not stored yet and with no NIF has no lines to look for, so the query is skipped.
    // If the read fails, the list stays empty and so does the grid.
    try {
        if (!r_->Cif.isEmpty() || !r_->Anadir)
            lineas = r_->LineasProrrata();
    } catch (const ErrorSql &) {
    }
    int actual = lineas.empty() ? -1 : 0;
    for (const LineaProrra390 &l : lineas) {
        const int f = Gprorra->rowCount();
        Gprorra->insertRow(f);
        const QStringList c = {l.ProT01, l.ProT02, txtNum::Formatea(l.Pro01, 2, true), txtNum::Formatea(l.Pro02, 2, true),
                               l.ProT03, QString::number(l.Pro03)};
        for (int i = 0; i < c.size(); ++i) {
            auto *it = new QTableWidgetItem(c.at(i));
            if (i >= 2 && i != 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Gprorra->setItem(f, i, it);
        }
        // The grid doubles as the store for the line being edited: column 0 carries the line
        // number, and columns 2 and 3 the unformatted amounts. TotalesProrrata, EditaProrrata and
        // the delete read these and not the formatted text, which would have to be parsed back.
        Gprorra->item(f, 0)->setData(Qt::UserRole, l.Lin);
        Gprorra->item(f, 2)->setData(Qt::UserRole, l.Pro01);
        Gprorra->item(f, 3)->setData(Qt::UserRole, l.Pro02);
        if (lin > 0 && l.Lin == lin)
            actual = f;
    }
    if (actual >= 0)
        Gprorra->selectRow(actual);
}

void Frm390::TotalesProrrata()
{
    double t = 0, t1 = 0;
    for (int f = 0; f < Gprorra->rowCount(); ++f) {
        t += Gprorra->item(f, 2)->data(Qt::UserRole).toDouble();
        t1 += Gprorra->item(f, 3)->data(Qt::UserRole).toDouble();
    }
    Ttot[0]->setValor(t);
    Ttot[1]->setValor(t1);
}

bool Frm390::EditandoProrrata() const
{
    // Being visible relative to the form, the frame counts as open only if it is shown and its
    // page is the current tab, whether or not the window itself is on the screen.
    return fraDatPro->isVisibleTo(const_cast<Frm390 *>(this));
}

// Sets totals, buttons and grid for one of three states: locked (nothing enabled), browsing, and
// editing in the frame. While a line is edited the grid is disabled, which keeps the current row
// on that line until GrabaProrrata reads its number.
void Frm390::EstadoProrratas(bool navegar)
{
    TotalesProrrata();
    if (r_->Bloqueado) {
        Qvtool2->HabiBotones(QList<bool>(12, false));
        Gprorra->setEnabled(false);
        return;
    }
    if (navegar) {
        // With an empty grid the first button stays on, so a first line can be added, while the
        // next two need a row to work on. The grid takes the focus just when its page is in front,
        // as this also runs after a lock change made from another page.
        const bool hay = Gprorra->rowCount() > 0;
        Qvtool2->HabiBotones({true, hay, hay, false, false, false, false, false, false, false, false, false});
        Gprorra->setEnabled(true);
        if (Ficha->currentIndex() == kPag7)
            Gprorra->setFocus();
    } else {
        Qvtool2->HabiBotones({false, false, false, false, false, false, false, false, false, false, true, false});
        Gprorra->setEnabled(false);
    }
}

// Modes: "A" opens the frame empty for a new line, "M" opens it with the current row, "B" closes
// it and goes back to browsing. "B" is handled before the lock test because a frame left open must
// also close when the return has just been locked.
void Frm390::EditaProrrata(const QString &modo)
{
    AnadiendoProrrata = false;
    if (modo == QLatin1String("B")) {
        fraDatPro->hide();
        EstadoProrratas(true);
        return;
    }
    if (r_->Bloqueado)
        return;
    if (modo == QLatin1String("M") && Gprorra->currentRow() < 0)
        return;
    fraDatPro->show();
    EstadoProrratas(false);
    if (modo == QLatin1String("A")) {
        // A new line starts empty.
        for (int i = 0; i < 3; ++i) {
            Tpro[i]->clear();
            Tnpro[i]->setValor(0);
        }
        AnadiendoProrrata = true;
    } else {
        // The amounts come from the stored values so that no decimals are lost in the formatting.
        // The percentage is a whole number and is read back from its text.
        const int f = Gprorra->currentRow();
        Tpro[0]->setText(Gprorra->item(f, 0)->text());
        Tpro[1]->setText(Gprorra->item(f, 1)->text());
        Tnpro[0]->setValor(Gprorra->item(f, 2)->data(Qt::UserRole).toDouble());
        Tnpro[1]->setValor(Gprorra->item(f, 3)->data(Qt::UserRole).toDouble());
        Tpro[2]->setText(Gprorra->item(f, 4)->text());
        Tnpro[2]->setValor(Gprorra->item(f, 5)->text().toInt());
    }
    Tnpro[2]->setEnabled(false);
    Tpro[0]->setFocus();
}

// campo picks the check and todas runs them together: 0 and 1 compare the two amounts, 2 tests the
// length of the C.N.A.E., 4 looks it up. A failed check puts the focus on the box at fault and
// returns false, which callers use to stop the key or the save.
bool Frm390::ValidaProrrata(int campo, bool todas)
{
    auto rechaza = [](const QString &m, QWidget *foco) {
        ComunI::Mensaje(m, ComunI::vbInformation);
        foco->setFocus();
        return false;
    };
    if ((campo == 2 || todas) && Tpro[1]->text().trimmed().size() < 3)
        return rechaza(QStringLiteral("El C.N.A.E. tienen que ser 3 dígitos."), Tpro[1]);
    if ((campo == 0 || campo == 1 || todas) && Tnpro[1]->Valor() > Tnpro[0]->Valor())
        return rechaza(QStringLiteral("El importe de operaciones con derecho a deducción no puede ser superior al importe "
                                      "de operaciones."),
                       campo == 0 ? Tnpro[0] : Tnpro[1]);
    // The lookup's answer replaces what was typed, and an empty answer means no code was chosen.
    // It comes after the cheaper checks, so with todas it is not opened for a line that already
    // fails one of them.
    if (campo == 4 || todas) {
        QString c;
        try {
            c = ComunMod::EligeCnae(Tpro[1]);
        } catch (const ErrorSql &) {
            // Shown by the data layer: the code typed stays, and the line is not taken.
            Tpro[1]->setFocus();
            return false;
        }
        Tpro[1]->setText(c);
        if (c.trimmed().isEmpty()) {
            Tpro[1]->setFocus();
            return false;
        }
    }
    if (!todas)
        return true;
    if (Tnpro[2]->Valor() < 0) {
        ComunI::Mensaje(QStringLiteral("Debe especificar el % de prorrata"), ComunI::vbInformation);
        Tnpro[0]->setFocus();
        return false;
    }
    return true;
}

// Gives the share of deductible operations as a whole percentage, rounded up. 500 of 1000 gives
// 50; 1 of 3 gives 33.33, whose whole part 33 leaves a remainder, so the result is 34. A blank
// type gives 0, and a total of 0 is replaced by 1 to avoid the division by zero, so two zero
// amounts also give 0.
int Frm390::PorcentajeProrrata(const QString &tipo, double total, double deducible)
{
    if (tipo.trimmed().isEmpty())
        return 0;
    const double r = 100.0 * deducible / (total == 0 ? 1.0 : total);
    // The small addition catches quotients that floating point leaves just below a whole number:
    // 49.99999999 is floored to 50 and not 49, and the tolerance test further down then returns 50
    // instead of adding one.
    const double t = std::floor(r + 0.0000001);
    // A ratio beyond any whole percentage: the line checks refuse it.
    if (!(std::fabs(t) < 2147483646.0))
        return t > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    // A quotient within the tolerance of a whole number is that number, not one more.
    if (std::fabs(r - t) <= 0.0000001)
        return int(t);
    // The 2020 edition stops at 100 a share just above it.
    if (Edition::actual().es2020() && t == 100)
        return 100;
    return int(t) + 1;
}

void Frm390::CalculaProrrata()
{
    Tnpro[2]->setValor(PorcentajeProrrata(Tpro[2]->text(), Tnpro[0]->Valor(), Tnpro[1]->Valor()));
}

// Saves the line in the frame in a fixed order: check, compute the percentage, store, reload the
// grid on that line, close the frame. On a database error the frame stays open with what was
// typed.
void Frm390::GrabaProrrata()
{
    if (r_->Bloqueado || !EditandoProrrata())
        return;
    if (!ValidaProrrata(2, true))
        return;
    CalculaProrrata();
    LineaProrra390 l;
    // The number is taken from the grid for an existing line only; a new one keeps the default of
    // LineaProrra390. AnadiendoProrrata makes the difference, because a row can be selected in the
    // grid while a new line is being typed.
    if (!AnadiendoProrrata && Gprorra->currentRow() >= 0)
        l.Lin = Gprorra->item(Gprorra->currentRow(), 0)->data(Qt::UserRole).toInt();
    l.ProT01 = Tpro[0]->text();
    l.ProT02 = Tpro[1]->text();
    l.Pro01 = Tnpro[0]->Valor();
    l.Pro02 = Tnpro[1]->Valor();
    l.ProT03 = Tpro[2]->text().toUpper();
    l.Pro03 = int(Tnpro[2]->Valor());
    try {
        // Under the return's guard: refused, the editor has read the return again.
        if (!guardado([&] { r_->GrabaLineaProrrata(l); }))
            return;
    } catch (const ErrorSql &) {
        return;   // shown by the data layer; the line stays in the frame
    }
    CargaProrratas(l.Lin);
    EditaProrrata(QStringLiteral("B"));
}

void Frm390::BorraProrrata()
{
    if (r_->Bloqueado || Gprorra->currentRow() < 0)
        return;
    // After a database error the grid is read again as well, so it shows what is really stored. A
    // refused write leaves at once, since avisaCambio has already dealt with it. The buttons are
    // set again because the last line may be gone.
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de borrar la prorrata actual ?"), ComunI::vbYesNo | ComunI::vbQuestion)
        == ComunI::vbYes) {
        const int lin = Gprorra->item(Gprorra->currentRow(), 0)->data(Qt::UserRole).toInt();
        try {
            if (!guardado([&] { r_->BorraLineaProrrata(lin); }))
                return;
        } catch (const ErrorSql &) {
        }
        CargaProrratas();
        EstadoProrratas(true);
    }
    if (Gprorra->isEnabled())
        Gprorra->setFocus();
}

// ------------------------------------------------------------------------------------- controls by name

double Frm390::numero(const QString &c) const
{
    // A name with no amount box reads as 0, and ponNumero ignores it, so a mistyped or missing box
    // causes no error and is easy to overlook when a name or an index changes.
    const txtNum *n = num(c);
    return n ? n->Valor() : 0;
}
void Frm390::ponNumero(const QString &c, double v)
{
    if (txtNum *n = num(c))
        n->setValor(v);
}
QString Frm390::texto(const QString &c) const
{
    if (const txtLetras *t = letras(c))
        return t->text();
    // Lblact, the count of stored activities, is a label and not a box, so it is handled by name
    // here and in ponTexto. Other names that are not text boxes give an empty string.
    if (c == QLatin1String("Lblact"))
        return Lblact->text();
    return QString();
}
void Frm390::ponTexto(const QString &c, const QString &v)
{
    if (txtLetras *t = letras(c))
        t->setText(v);
    else if (c == QLatin1String("Lblact"))
        Lblact->setText(v);
}
void Frm390::ponVisible(const QString &c, bool v)
{
    if (QWidget *w = findChild<QWidget *>(c))
        w->setVisible(v);
}
bool Frm390::fichaActiva(int i) const
{
    return Ficha->isTabEnabled(i);
}

// ------------------------------------------------------------------------------------- opening and loading

void Frm390::showEvent(QShowEvent *e)
{
    // Loads the return the first time the window is shown, not when it is restored or shown again,
    // which would throw away unsaved typing. The flag is set before the load, so a show event
    // raised meanwhile does not start a second one.
    QWidget::showEvent(e);
    if (abierta_)
        return;
    abierta_ = true;
    CargaEmpresa();
}

void Frm390::CargaEmpresa()
{
    // Raised for the whole load: filling the boxes fires their Change signal, which would
    // otherwise mark the return as changed. It comes down further on, when the last box has been
    // set.
    cargando_ = true;
    LblEje->setText(QString::number(Edition::actual().ano()));
    Txtemp->setText(QString::number(Emp));
    int ndir = 0;
    QString modo;
    NifEmpresa.clear();
    try {
        Lblnemp->setText(QStringLiteral(" ") + ComunMod::DatosEmpresa(Emp, NifEmpresa, ndir, modo));
    } catch (const ErrorSql &) {
    }
    // A new record is made for each load, so nothing is left of the previous company. The old one
    // loses its Editor first and cannot write to the form while it is destroyed. Pointers obtained
    // earlier from r_.get() are invalid from here on.
    r_->Editor = nullptr;
    r_ = std::make_unique<Cls390>();
    r_->Editor = this;
    bool hay = false, fallida = false;
    try {
        hay = r_->DatosPeriodo(int(Emp), true);
    } catch (const ErrorSql &) {
        // Shown by the data layer: no save over the return it could not read.
        fallida = true;
    }
    // hay is false both when nothing is stored and when the read failed, and both show the empty
    // return. copia_ is what tells them apart: Falla after an error, Olvida when there is nothing
    // to compare with or when leeCopia is about to read it.
    if (fallida)
        copia_.Falla();
    else
        copia_.Olvida();
    if (hay)
        leeCopia();
    if (!hay) {
        // Every box shows the empty return: nothing of the company shown before is saved with this one.
        r_->AsignaValores();
        r_->AsignaAct();
        // A return with no stored data gets its identity from the company: number, NIF and address
        // number, as DatosEmpresa gave them. If that read failed the NIF is empty, and
        // CargaProrratas then skips its query.
        r_->Anadir = true;
        r_->Emp = int(Emp);
        r_->Cif = NifEmpresa;
        r_->Ndir = ndir;
    }
    estadoBotones(hay);
    aplicaBloqueo();
    regla30();
    CargaProrratas();
    cargando_ = false;
    Cambiado = false;
    // setCurrentIndex emits currentChanged, and with it runs entraPagina, only if the index really
    // changes. When page 1 is already in front, the page has to be entered by hand.
    if (Ficha->currentIndex() != kPag1)
        Ficha->setCurrentIndex(kPag1);
    else
        entraPagina();
}

// S says whether the return is stored. The entries at 0 and 10 depend on the lock alone, so a new
// return can be generated and saved; those that need stored data follow S, and the last one,
// closing, stays on.
void Frm390::estadoBotones(bool S)
{
    const bool ed = !r_->Bloqueado;
    Qvtool1->HabiBotones({ed, false, S, false, S, S, S, S, S, S, ed, true});
}

// Brings the window into line with r_->Bloqueado, so the record has to be up to date before the
// call. The general lock goes first, and the steps after it adjust single controls.
void Frm390::aplicaBloqueo()
{
    const bool b = r_->Bloqueado;
    ModComImpConKex::BloqueaModelo(this, b, true);
    ImgBloqueo->setPixmap(imgs_->ListImages(b ? 2 : 1));
    LblBloqueo->setText(b ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Bloquear modelo"));
    // On an unlocked return these loops open each box in the maps, box 99 among them. Its own
    // setLocked(true) has to stay after them.
    for (txtNum *n : std::as_const(nums_))
        n->setLocked(b);
    for (txtLetras *t : std::as_const(textos_))
        t->setLocked(b);
    for (QvBoton *c : {CmdBorAct1, CmdBorAct2})
        c->setEnabled(!b);
    CmdActAnt->setEnabled(true);
    CmdActSig->setEnabled(true);
    // Box 99 takes no typing: it opens its breakdown.
    num(cla(99))->setLocked(true);
    Qvtool1->HabiBoton(0, !b);
    Qvtool1->HabiBoton(10, !b);
}

// Question 32 (insolvency declared in the last period) makes sense only if 30 is "S". With any
// other answer, an empty one included, 32 is disabled and set to "N"; with "S" it opens and keeps
// its text.
void Frm390::regla30()
{
    txtLetras *t32 = letras(p1(32));
    const bool si = letras(p1(30))->text() == QLatin1String("S");
    t32->setEnabled(si);
    if (!si)
        t32->setText(QStringLiteral("N"));
}

// Runs on each change of tab and at the end of a load. Page 5 starts again at the first pair, and
// the prorrata page reads its lines again and closes the frame, so a line left half typed there is
// dropped.
void Frm390::entraPagina()
{
    const int f = Ficha->currentIndex();
    if (f == kPag5)
        MuestraActividades(1);
    if (f == kPag6) {
        AvisoCasilla99();
        Lbl99->setVisible(numero(cla(29)) != 0 || numero(cla(31)) != 0);
    }
    if (f == kPag7) {
        CargaProrratas();
        EditaProrrata(QStringLiteral("B"));
    }
    if (QScrollArea *a = scrolls_.value(f))
        a->verticalScrollBar()->setValue(0);
    const QString e = entradaPagina(f);
    if (!e.isEmpty()) {
        // A disabled entry box is passed over and the focus stays where it was. The grid of page 7
        // is disabled on a locked return, hence the same test for it.
        if (QWidget *w = findChild<QWidget *>(e))
            if (w->isEnabled())
                w->setFocus();
    } else if (f == kPag7 && Gprorra->isEnabled()) {
        Gprorra->setFocus();
    }
}

// ------------------------------------------------------------------------------------- saving and moving

bool Frm390::GrabarModelo(int tecla, bool soloGrabar)
{
    // Saves the return and then, unless soloGrabar is set, turns the page by key code: 34 is Page
    // Down and goes from page 8 round to page 1, 33 is Page Up and stops at page 1. The result is
    // false when the return is locked or the save did not go through, and in those cases the page
    // does not turn.
    if (r_->Bloqueado)
        return false;
    // The save can write recomputed figures back to the boxes, and these must not count as the
    // user's changes. Whether the return was new is noted beforehand because the buttons change
    // once it is stored.
    cargando_ = true;
    const bool nueva = r_->Anadir;
    bool hecho = false;
    try {
        // The result of guardado is not needed: if the write is refused, the function that sets
        // hecho has not completed and hecho is still false. On page 5 the pair on the screen goes
        // to the record before the return is saved, so the totals can include it.
        guardado([&] {
            if (Ficha->currentIndex() == kPag5)
                r_->GrabarDatosActividad(ActActual);
            hecho = r_->GrabarMod(true);
        });
    } catch (const ErrorSql &) {
        hecho = false;
    }
    cargando_ = false;
    if (!hecho)
        return false;
    Cambiado = false;
    if (nueva)
        estadoBotones(true);
    if (soloGrabar)
        return true;
    const int f = Ficha->currentIndex();
    if (tecla == 34)
        Ficha->setCurrentIndex(f == kPag8 ? kPag1 : f + 1);
    else if (tecla == 33 && f > kPag1)
        Ficha->setCurrentIndex(f - 1);
    return true;
}

void Frm390::leeCopia()
{
    try {
        copia_.Lee(QStringLiteral("390"), QStringLiteral("mod390"), ClaveDeclaracion::Actual(Emp));
    } catch (const ErrorSql &) {
    }
}

bool Frm390::guardado(const std::function<void()> &graba)
{
    // The common path for the editor's own writes. A refusal (CambioAjeno) ends here with the
    // warning and false; a database error passes through to the caller, which has to catch it.
    // After a first save there is no copy yet, so it is read now and the next write has something
    // to be compared with.
    try {
        copia_.Graba(graba);
    } catch (const CambioAjeno &e) {
        avisaCambio(e);
        return false;
    }
    if (!copia_.leida())
        leeCopia();
    return true;
}

void Frm390::avisaCambio(const CambioAjeno &e)
{
    // Callers may arrive with cargando_ raised, and it must not stay so while the user answers. If
    // the user agrees to the new read, Cambiado is cleared and the typing not yet saved is given
    // up for the stored return.
    cargando_ = false;
    CambiosEditor::AvisaCambioAjeno(e, [this] {
        Cambiado = false;
        CargaEmpresa();
    });
}

bool Frm390::PuedeDejar()
{
    // Asked before closing, generating or moving to another company. A locked return never holds
    // the user back, since GrabarModelo would refuse to save it.
    return CambiosEditor::PuedeDejar(Cambiado && !r_->Bloqueado, [this] { return GrabarModelo(0, true); });
}

void Frm390::closeEvent(QCloseEvent *e)
{
    CabeceraPeriodo::CierraConAviso(e, PuedeDejar(), TimerAvi);
}

void Frm390::CambiaBloqueo()
{
    if (r_->Anadir)
        return;   // a return not stored has no lock to change
    // The state before the change decides both the value to store and the message shown
    // afterwards. Unlocking asks for confirmation, locking does not.
    const bool estaba = r_->Bloqueado;
    // The stored state: the record does not load it (its save writes "G").
    if (estaba && !ComunI::ConfirmaDesbloqueo(Emp, QStringLiteral("390"), 0, QString()))
        return;
    try {
        if (!guardado([&] { r_->CambiarBloqueo(estaba ? QStringLiteral("N") : QStringLiteral("S")); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    ComunI::Mensaje(estaba ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"), ComunI::vbInformation);
    // Order matters: the controls are set from the new lock state first, then the buttons, then
    // the prorrata frame is closed, and entraPagina reloads the page in front and places the
    // focus.
    aplicaBloqueo();
    estadoBotones(true);
    EditaProrrata(QStringLiteral("B"));
    entraPagina();
}

// Starts from silence and blinks only if all three hold: the box has no breakdown, it was not
// entered by hand, and box 29 or 31 has an amount. With 29 at 150 and no breakdown it blinks; once
// C99Desglose is other than 0 it stops.
void Frm390::AvisoCasilla99()
{
    TimerAvi->stop();
    ImgAyu2->hide();
    Aviso->hide();
    if (r_->C99Desglose == 0 && r_->Cas99Manual != QLatin1String("S") && (numero(cla(29)) != 0 || numero(cla(31)) != 0))
        TimerAvi->start();
}

void Frm390::AbreCasilla99()
{
    auto d = std::make_unique<Frm390Cas99>(this);
    d->setWindowFlag(Qt::Window);
    d->CL390 = r_.get();
    d->Editor = this;
    // The breakdown's save is guarded by this editor's copy; refused, the window closes
    // and the editor says it once, offering to read the return again.
    std::optional<CambioAjeno> rechazo;
    // The window is captured as a plain pointer because d still owns it. A refusal is only noted
    // and the window closed: the warning may reload the return and replace r_, which the window
    // holds through CL390, so it has to wait until the window has finished.
    d->Guarda = [this, &rechazo, v = d.get()](const std::function<void()> &graba) {
        try {
            copia_.Graba(graba);
        } catch (const CambioAjeno &e) {
            rechazo = e;
            v->reject();
            return false;
        }
        return true;
    };
    // This call must block until the window closes. d, rechazo and the function in Guarda all
    // refer to this stack frame, so a MuestraModal that returned early would leave them dangling.
    MuestraModal(d.get());
    if (rechazo) {
        avisaCambio(*rechazo);
        return;
    }
    AvisoCasilla99();
    if (r_->Bloqueado)
        return;
    // The return follows the breakdown and is saved with it.
    cargando_ = true;
    // The figures are computed again from the breakdown before they are saved. Cambiado is cleared
    // only if the write was accepted and GrabarMod reports success; otherwise the changes remain
    // pending.
    try {
        r_->RecuperaValores(true);
        bool grabado = false;
        if (guardado([&] { grabado = r_->GrabarMod(true); }) && grabado)
            Cambiado = false;
    } catch (const ErrorSql &) {
    }
    cargando_ = false;
}

void Frm390::GeneraModelo()
{
    if (!PuedeDejar())
        return;
    // Both ends of the range start at the current company. Afterwards the window moves to the
    // company left in desde and reads it again, because generating may have rewritten the return
    // on the screen.
    long desde = Emp, hasta = Emp;
    const int per = QvaRCom::PeriodoActual(QDate::currentDate(), Edition::actual().ano(),
                                           Mmain::ImpresosGlobal().Mensual == QLatin1String("M"), k390);
    ComunI::GeneraModelos(desde, hasta, per, true, k390, QStringLiteral("T"), QStringLiteral("T"));
    Emp = desde;
    CargaEmpresa();
}

void Frm390::ListaModelo(bool internet)
{
    // Pending changes are saved without asking, so that the listing works on what the user sees.
    // Unlike GeneraModelo, the window stays on its own company whatever range was listed.
    if (Cambiado && !r_->Bloqueado)
        GrabarModelo(0, true);
    long desde = Emp, hasta = Emp;
    int per = 0;
    QString mensu = QStringLiteral("T"), fichero;
    // Print runs the listing ("L"), which leaves the state and the lock as they are; only
    // "Internet " writes the AEAT file.
    ComunI::ListaModelos(desde, hasta, per, true, k390, internet, mensu, fichero, false);
    CargaEmpresa();
}

void Frm390::Posiciona()
{
    if (!PuedeDejar())
        return;
    // Works on a copy, so cancelling the dialog leaves Emp and the return on the screen untouched.
    long e = Emp;
    int p = 0;
    if (!ComunI::PosicionaModelo(e, p, k390))
        return;
    Emp = e;
    CargaEmpresa();
}

// ------------------------------------------------------------------------------------- activity lines

void Frm390::MuestraActividades(int primera)
{
    // The left line is kept between 1 and 5, which makes 6 the last line the right column can
    // show. Loading runs with cargando_ raised, as browsing the lines changes nothing in the
    // return.
    ActActual = std::clamp(primera, 1, 5);
    cargando_ = true;
    try {
        r_->CargaDatosActividad(ActActual, true);
    } catch (const ErrorSql &) {
    }
    cargando_ = false;
    findChild<QLabel *>(QStringLiteral("LblAct(0)"))->setText(QStringLiteral("Actividad %1").arg(ActActual));
    findChild<QLabel *>(QStringLiteral("LblAct(1)"))->setText(QStringLiteral("Actividad %1").arg(ActActual + 1));
}

void Frm390::CambiaActividades(bool adelante)
{
    // The pair after the last stored line can be reached, one further cannot; the pair left
    // is not saved.
    if (adelante) {
        // With 3 lines stored and the pair 1-2 shown, siguiente is 3, below 3 + 2, and the pair
        // 3-4 opens; the next step gives 5, which is not below 5, and stops. With 1 line stored, 3
        // is not below 3, because the pair on the screen still has a free column.
        const int siguiente = ActActual + 2;
        if (ActActual < 5 && siguiente < Lblact->text().toInt() + 2) {
            MuestraActividades(siguiente);
            letras(QStringLiteral("Txtp4(0)"))->setFocus();
        }
    } else if (ActActual > 1) {
        MuestraActividades(ActActual - 2);
        letras(QStringLiteral("Txtp4(1)"))->setFocus();
    }
}

void Frm390::BorraActividad(int cual)
{
    if (r_->Bloqueado)
        return;
    cargando_ = true;
    // Under the return's guard; refused, the editor offers to read the return again once
    // the record is done with the deletion.
    std::optional<CambioAjeno> rechazo;
    try {
        r_->BorraAct(ActActual + cual - 1, [this, &rechazo](const std::function<void()> &borra) {
            try {
                copia_.Graba(borra);
            } catch (const CambioAjeno &e) {
                rechazo = e;
                return false;
            }
            return true;
        });
    } catch (const ErrorSql &) {
    }
    cargando_ = false;
    if (rechazo) {
        avisaCambio(*rechazo);
        return;
    }
    // The deletion bypasses guardado, so the step that reads a missing copy is repeated here. The
    // pair is then shown again, since the stored lines may no longer be the same.
    if (!copia_.leida())
        leeCopia();
    MuestraActividades(ActActual);
    letras(QStringLiteral("Txtp4(%1)").arg(cual - 1))->setFocus();
}

// ------------------------------------------------------------------------------------- keys

namespace {
// Takes the number between the parentheses of a control's name: in "Txtmod(45)" the bracket is at
// 6 and the length is 10, so 10 - 6 - 2 = 2 characters are read from position 7, giving 45. A name
// without a bracket gives -1.
int indiceDe(const QString &nombre)
{
    const int a = nombre.indexOf(QLatin1Char('('));
    return a < 0 ? -1 : nombre.mid(a + 1, nombre.size() - a - 2).toInt();
}
}

void Frm390::teclaAbajo(CajaFamilia *c, int &tecla)
{
    const QString n = c->objectName();
    const int i = indiceDe(n);
    // Page Up and Page Down save and turn the page. The key is copied and set to 0 before the
    // save, because the save can show messages and move the focus.
    if (tecla == 33 || tecla == 34) {
        const int t = tecla;
        tecla = 0;
        GrabarModelo(t, false);
        return;
    }
    // Up from an epigraph or the first agricultural code goes back to the end of the previous
    // activity. From Txtp4(1) that is Txtmod(22) if the first activity has an epigraph, or
    // Txtp4(0) if it is blank, as the figures of a blank line are skipped. From Txtp4(2) it is
    // Txtmod(44) or Txtp4(1); from Txtp4(0) it is the previous page.
    if (tecla == 38 && n.startsWith(QLatin1String("Txtp4(")) && i <= 2) {
        tecla = 0;
        if (i == 0) {
            GrabarModelo(33, false);
            return;
        }
        const bool vacia = letras(QStringLiteral("Txtp4(%1)").arg(i - 1))->text().trimmed().isEmpty();
        if (vacia)
            letras(QStringLiteral("Txtp4(%1)").arg(i - 1))->setFocus();
        else
            num(QStringLiteral("Txtmod(%1)").arg(i == 1 ? 22 : 44))->setFocus();
        return;
    }
    // These are the entry boxes of pages 2, 3, 4 and 6 as listed in entradaPagina. Going up from
    // them saves and shows the previous page, so the two lists should be kept in step.
    if (tecla == 38 && n.startsWith(QLatin1String("txtCla(")) && (i == 1 || i == 190 || i == 214 || i == 658)) {
        tecla = 0;
        GrabarModelo(33, false);
    }
}

void Frm390::teclaPulsada(CajaFamilia *c, int &tecla)
{
    const QString n = c->objectName();
    const int i = indiceDe(n);
    // Handles typed keys by the group a box belongs to, told by the prefix of its name. The
    // prorrata frame is told by its parent and comes first, because its boxes save one line and
    // must not reach the rules of the return.
    if (c->parentWidget() == fraDatPro) {
        if (tecla != 13)
            return;
        if (c == Tnpro[0] || c == Tnpro[1]) {
            if (ValidaProrrata(c == Tnpro[0] ? 0 : 1, false))
                CalculaProrrata();
            else
                tecla = 0;
        } else if (c == Tpro[1]) {
            if (!ValidaProrrata(4, false))
                tecla = 0;
        } else if (c == Tpro[2]) {
            // Enter on the type finishes the line. The percentage is computed first because
            // ValidaProrrata, called inside GrabaProrrata, tests the value already in Tnpro[2].
            tecla = 0;
            CalculaProrrata();
            GrabaProrrata();
        }
        return;
    }
    if (n.startsWith(QLatin1String("Txtmod(")) || n.startsWith(QLatin1String("Txtnum("))
        || n.startsWith(QLatin1String("Txtp4("))) {
        if (tecla != 13)
            return;
        if (n.startsWith(QLatin1String("Txtp4("))) {
            if ((i == 0 || i == 1) && c->text().trimmed().isEmpty()) {
                tecla = 0;   // a line without an epigraph is skipped
                letras(QStringLiteral("Txtp4(%1)").arg(i + 1))->setFocus();
            }
            return;
        }
        if (r_->Bloqueado)
            return;
        const bool mod = n.startsWith(QLatin1String("Txtmod("));
        // These end an activity: 22 and 45 the left column, 44 and 47 the right one, whose line is
        // ActActual + 1. The line is stored and the return is computed again from it, and not if
        // the write was refused.
        if (mod && (i == 22 || i == 45 || i == 44 || i == 47)) {
            cargando_ = true;
            try {
                // Under the return's guard, as every write of the editor.
                if (guardado([&] { r_->GrabarAct(ActActual + ((i == 44 || i == 47) ? 1 : 0), true); }))
                    r_->RecuperaValores(true);
            } catch (const ErrorSql &) {
            }
            cargando_ = false;
        } else if (!mod && i % 5 == 0) {
            cargando_ = true;
            r_->RecuperaValores(true);
            cargando_ = false;
        }
        return;
    }
    if (n.startsWith(QLatin1String("txtCla("))) {
        // Enter is let through here and recomputes like in other boxes; the rest of the keys open
        // the breakdown, on a locked return too, where it can be looked at but AbreCasilla99 stops
        // before saving.
        if (i == 99 && tecla != 13) {
            tecla = 0;   // box 99 takes no typing: it opens its breakdown
            AbreCasilla99();
            return;
        }
        if (tecla != 13 || r_->Bloqueado)
            return;
        // Enter on one of these boxes saves and goes on to the next page instead of just
        // recomputing. The key is cleared first, since the focus will be on another page
        // afterwards.
        if (i == 46 || i == 286 || i == 522 || i == 81 || i == 188) {
            tecla = 0;
            GrabarModelo(34, false);
            return;
        }
        // Enter recomputes the return without saving it.
        cargando_ = true;
        r_->RecuperaValores(true);
        cargando_ = false;
        return;
    }
    if (!n.startsWith(QLatin1String("Txtp1(")) || tecla != 13)
        return;
    // The six activity keys. A blank one is accepted, as an activity row may be unused, while 0,
    // 7, 8 and 9 pass the box's validator and are turned down here.
    if (i == 10 || i == 13 || i == 16 || i == 19 || i == 22 || i == 25) {
        const QString t = c->text().trimmed();
        const int clave = t.toInt();
        if (!t.isEmpty() && (clave < 1 || clave > 6)) {
            tecla = 0;
            ComunI::Mensaje(QString::fromUtf8(kClaveIncorrecta), ComunI::vbInformation);
            c->setFocus();
        }
    } else if (i == 27) {
        tecla = 0;
        GrabarModelo(34, false);
    } else if (i == 30) {
        regla30();
    }
}

void Frm390::salidaCaja(CajaFamilia *c)
{
    // Runs when a box loses the focus, however it was left, so question 30 is also applied when
    // the user leaves it with the mouse or Tab. For the amounts, an empty box or a locked return
    // has no effect.
    const QString n = c->objectName();
    const int i = indiceDe(n);
    if (n.startsWith(QLatin1String("Txtp1(")) && i == 30) {
        regla30();
        return;
    }
    if (!n.startsWith(QLatin1String("txtCla(")) || r_->Bloqueado || numero(n) == 0)
        return;
    // An amount in the cash-basis boxes implies a "yes" on page 1: 654 and 655 set question 0 (the
    // scheme was chosen), 656 and 657 question 31 (being the recipient of such operations). Going
    // back to zero does not undo the answer.
    if (i == 654 || i == 655) {
        ComunI::Mensaje(QStringLiteral("Se marcará en la página 1 del modelo la casilla 'SI' de la pregunta ¿Ha optado por el "
                                       "régimen especial del criterio de caja (art. 163.undecies liva)?"),
                        ComunI::vbInformation);
        letras(p1(0))->setText(QStringLiteral("S"));
    } else if (i == 656 || i == 657) {
        ComunI::Mensaje(QStringLiteral("Se marcará en la pagina 1 del modelo la casilla 'SI' de la pregunta ¿Ha sido "
                                       "destinatario de operaciones a las que se aplique el régimen especial de criterio de caja?"),
                        ComunI::vbInformation);
        letras(p1(31))->setText(QStringLiteral("S"));
    }
}

bool Frm390::eventFilter(QObject *o, QEvent *e)
{
    if (auto *c = qobject_cast<CajaFamilia *>(o)) {
        // The Lorca reduction shows its limit only if the amount changed between gaining and
        // losing the focus. One stored value serves both boxes, as only one of them can have the
        // focus at a time.
        const bool lorca = c->objectName() == QLatin1String("Txtmod(45)") || c->objectName() == QLatin1String("Txtmod(47)");
        if (lorca && e->type() == QEvent::FocusIn)
            lorcaAlEntrar_ = static_cast<txtNum *>(c)->Valor();
        if (lorca && e->type() == QEvent::FocusOut && static_cast<txtNum *>(c)->Valor() != lorcaAlEntrar_)
            ComunI::Mensaje(QStringLiteral("REDUCCION LORCA %1:\n COMO MAXIMO EL IMPORTE DE  (C - IMPORTE DE LAS COMISIONES *0.20) ")
                                .arg(Edition::actual().ano()),
                            ComunI::vbInformation, QString(), true, 3);
        if (e->type() == QEvent::FocusIn) {
            // A box that gets the focus is scrolled into view.
            for (QScrollArea *a : std::as_const(scrolls_))
                if (a->widget() && a->widget()->isAncestorOf(c))
                    a->ensureWidgetVisible(c, 10, 40);
        } else if (e->type() == QEvent::FocusOut) {
            salidaCaja(c);
        }
    }
    // Escape steps back one level at a time: it closes an open prorrata line, otherwise returns to
    // page 1, and on page 1 closes the window. It answers to the release of the key, from controls
    // that have the form as event filter.
    if (e->type() == QEvent::KeyRelease && o->isWidgetType()) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            if (Ficha->currentIndex() == kPag7 && EditandoProrrata())
                EditaProrrata(QStringLiteral("B"));
            else if (Ficha->currentIndex() == kPag1)
                close();
            else
                Ficha->setCurrentIndex(kPag1);
            return true;
        }
    }
    // The grid would use these keys to scroll or to move between rows, so they are taken before it
    // sees them. Insert, Delete and Enter ask the toolbar whether the matching button is enabled,
    // and the key is consumed even if it is not, so the keyboard can do no more than the buttons.
    if (e->type() == QEvent::KeyPress && o == Gprorra) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp) {
            GrabarModelo(k->key() == Qt::Key_PageDown ? 34 : 33, false);
            return true;
        }
        const auto activo = [this](Qvtool::Boton b) { return Qvtool2->BotonHabilitado(Qvtool::indice(b)); };
        if (k->key() == Qt::Key_Insert) {
            if (activo(Qvtool::Primero))
                EditaProrrata(QStringLiteral("A"));
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            if (activo(Qvtool::Borrar))
                BorraProrrata();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (activo(Qvtool::Modificar))
                EditaProrrata(QStringLiteral("M"));
            return true;
        }
    }
    // Clicks on the labels that act as links and on the lock image. Disabled widgets are left out
    // here, since a filter sees the event before the widget's own state has any effect.
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isEnabled())
            return QWidget::eventFilter(o, e);
        const QString n = w->objectName();
        const QString ruta = Mmain::Valores().RutaApp;
        if (o == ImgBloqueo || o == LblBloqueo)
            CambiaBloqueo();
        else if (o == LblPrgFre)
            Mutilidades::AbreDocumento(QStringLiteral("https://")
                                           + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                           + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2()
                                           + QStringLiteral(".pdf"),
                                       1);
        else if (o == ImgAyu2)
            ComunI::Mensaje(QStringLiteral("Para el cálculo del importe imputado en la casilla 99 no se han tenido ")
                                + QStringLiteral("en cuenta las modificaciones de bases de las casillas 29 y 31 del modelo ")
                                + QStringLiteral("revise el volumen de operaciones en la lupa de la casilla 99."),
                            0, QString(), true, 3);
        else if (n.startsWith(QLatin1String("LblAaet("))) {
            // The help file is looked up for the year of the current edition in the program's
            // folder, and a missing file gives a message instead of a failed opening.
            const QString pdf = QDir(ruta).filePath(QStringLiteral("AYUDA_390_%1.PDF").arg(Edition::actual().ano()));
            if (QFile::exists(pdf))
                Mutilidades::AbreDocumento(pdf, 1);
            else
                ComunI::Mensaje(QStringLiteral("NO existe el fichero AYUDA_390. Consulte con su proveedor ")
                                    + Mmain::Valores().NomProveedor,
                                0, QString(), true, 2);
        } else if (o == LblNov) {
            const QString pdf = QDir(ruta).filePath(QStringLiteral("TABEPIGRAFES18.PDF"));
            if (QFile::exists(pdf))
                Mutilidades::AbreDocumento(pdf, 1);
            else
                ComunI::Mensaje(QStringLiteral("NO existe el fichero tabepigrafes18.pdf. Consulte con su proveedor ")
                                    + Mmain::Valores().NomProveedor,
                                0, QString(), true, 2);
        } else if (n == QLatin1String("Label7(152)"))
            Mutilidades::AbreDocumento(QDir(ruta).filePath(QStringLiteral("ServIntra.pdf")), 3);
    }
    // Focus changes and mouse clicks are observed and still reach their control; the events
    // consumed above are Escape and the keys of the grid.
    return QWidget::eventFilter(o, e);
}
