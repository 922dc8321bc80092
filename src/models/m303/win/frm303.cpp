#include "models/m303/win/frm303.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/estado_declaracion.h"
#include "models/m303/ejecucion_fichero303.h"
#include "models/m303/fichero303.h"
#include "models/m303/genera303.h"
#include "models/m303/win/cajas303.h"
#include "models/m303/win/frm303cas80.h"
#include "models/m303/win/frm303des.h"
#include "platform/controls/imagenes.h"
#include "platform/controls/qvboton.h"
#include "platform/controls/qvcheck.h"
#include "platform/controls/qvmensa.h"
#include "platform/controls/qvtool.h"
#include "platform/controls/txtfec.h"
#include "platform/controls/txtletras.h"
#include "platform/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kGeneral = 0, kSimplificado = 1, kResultado = 2, kExonerados = 3, kProrratas = 4;
const QString k303 = QStringLiteral("303");
const QString kAyudaGrid = QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.");

// The boxes whose typing opens their breakdown, with their image.
const QHash<QString, QString> &desgloses()
{
    static const QHash<QString, QString> d = {
        {QStringLiteral("TXTC10"), QStringLiteral("IMGC10")},       {QStringLiteral("TXTC12"), QStringLiteral("IMGC12")},
        {QStringLiteral("TXTC14"), QStringLiteral("IMGC14")},       {QStringLiteral("TXTC25"), QStringLiteral("IMGC25")},
        {QStringLiteral("TXTCLA22"), QStringLiteral("IMGC22")},     {QStringLiteral("TXTCLA22O"), QStringLiteral("IMGC22O")},
        {QStringLiteral("TXTCLA22CC"), QStringLiteral("IMGC22CC")}, {QStringLiteral("TXTCLA24"), QStringLiteral("IMGC24")},
        {QStringLiteral("TXTCLA24CC"), QStringLiteral("IMGC24CC")}, {QStringLiteral("TXTCLA26"), QStringLiteral("IMGC26")},
        {QStringLiteral("TXTCLA28"), QStringLiteral("IMGC28")},     {QStringLiteral("TXTCLA30"), QStringLiteral("IMGC30")},
        {QStringLiteral("TXTCLA22A"), QStringLiteral("IMGC22A")},   {QStringLiteral("TXTCLA32"), QStringLiteral("IMGC32")},
        {QStringLiteral("TXTCLA40R"), QStringLiteral("IMGC40")},    {QStringLiteral("TXTBRE"), QStringLiteral("IMGC34")},
        {QStringLiteral("TXTCLA62"), QStringLiteral("IMGRCC1")},    {QStringLiteral("TXTCLA74"), QStringLiteral("IMGRCC2")},
        {QStringLiteral("TXTCLA80"), QStringLiteral("IMGC80")},
    };
    return d;
}

// Images of the rate breakdown (Frm303Des) and of the panels (Frm303Des1): key and box focused after.
struct Imagen {
    bool panel;
    const char *tipo;
    const char *caja;
};
const QHash<QString, Imagen> &imagenes()
{
    static const QHash<QString, Imagen> m = {
        {QStringLiteral("IMGC10"), {true, "1", "Txtc10"}},       {QStringLiteral("IMGC12"), {true, "2", "Txtc12"}},
        {QStringLiteral("IMGC14"), {true, "3", "Txtc14"}},       {QStringLiteral("IMGC25"), {true, "4", "Txtc25"}},
        {QStringLiteral("IMGRCC1"), {true, "5", "TxtCla62"}},    {QStringLiteral("IMGRCC2"), {true, "6", "TxtCla74"}},
        {QStringLiteral("IMGC40"), {true, "7", "TxtCla40r"}},    {QStringLiteral("IMGC22"), {false, "1", "TxtCla22"}},
        {QStringLiteral("IMGC24"), {false, "2", "TxtCla24"}},    {QStringLiteral("IMGC26"), {false, "3", "TxtCla26"}},
        {QStringLiteral("IMGC28"), {false, "4", "TxtCla28"}},    {QStringLiteral("IMGC30"), {false, "5", "TxtCla30"}},
        {QStringLiteral("IMGC32"), {false, "6", "TxtCla32"}},    {QStringLiteral("IMGC34"), {false, "7", "TxtBre"}},
        {QStringLiteral("IMGC22A"), {false, "8", "TxtCla22A"}},  {QStringLiteral("IMGC22O"), {false, "9", "TxtCla22O"}},
        {QStringLiteral("IMGC22CC"), {false, "10", "TxtCla22Cc"}}, {QStringLiteral("IMGC24CC"), {false, "11", ""}},
    };
    return m;
}

// The year-end operation boxes, in the order of the page.
struct Operacion {
    const char *casilla;
    const char *texto;
};
constexpr Operacion kOperaciones[] = {
    {"80", "Operaciones en régimen general"},
    {"81", "Operaciones a las que habiéndoles sido aplicado el régimen especial del criterio de caja hubieran "
           "resultado devengadas conforme a la regla general del devengo contenida en el art. 75 LIVA"},
    {"93", "Entregas intracomunitarias de bienes y servicios"},   // 2020: "Entregas intracomunitarias exentas"
    {"94", "Exportaciones y otras operaciones exentas con derecho a deducción"},
    {"83", "Operaciones exentas sin derecho a deducción"},
    {"84", "Operaciones no sujetas por reglas de localización o con inversión del sujeto pasivo"},
    {"85", "Entregas de bienes objeto de instalación o montaje en otros Estados miembros"},
    // 2021 in place of box 85.
    {"125", "Operaciones sujetas con inversión del sujeto pasivo"},
    {"126", "OSS. Operaciones no sujetas por reglas de localización acogidas a la OSS"},
    {"127", "OSS. Operaciones sujetas y acogidas a la OSS"},
    {"128", "Operaciones intragrupo valoradas conforme a lo dispuesto en los arts. 78 y 79 LIVA"},
    {"86", "Operaciones en régimen simplificado"},
    {"95", "Operaciones en régimen especial de la agricultura, ganadería y pesca"},
    {"96", "Operaciones realizadas por sujetos pasivos acogidos al régimen especial del recargo de equivalencia"},
    {"97", "Operaciones en Régimen especial de bienes usados, objetos de arte, antigüedades y objetos de colección"},
    {"98", "Operaciones en régimen especial de Agencias de Viajes"},
    {"79", "Entregas de bienes inmuebles, operaciones financieras y relativas al oro de inversión no habituales"},
    {"99", "Entregas de bienes de inversión"},
    {"88", "Total volumen  op. (Atr. 121 Ley IVA) (80 + 81 + 93 + 94 + 83 + 84 + 85 + 86 + 95 + 96 + 97 + 98 - 79 - 99)"},
};

// The boxes of kOperaciones each edition shows: 2020 has box 85, 2021 boxes 125 to 128.
bool deLaEdicion(const Operacion &o)
{
    const int c = QByteArray(o.casilla).toInt();
    return Edition::actual().es2020() ? c < 125 : c != 85;
}

// The prorrata group boxes Txtnum(0) to Txtnum(17) and their columns.
constexpr const char *kColumnasGrupo[] = {"C700", "C701", "C708", "C709", "C702", "C703", "C710", "C711", "C704",
                                          "C705", "C712", "C713", "C706", "C707", "C714", "C715", "C716", "C717"};

QLabel *rotulo(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = rotulo(nombre, texto, padre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } "
                                    "QLabel:disabled { color: gray; }"));
    return l;
}

txtNum *numerica(const QString &nombre, QWidget *padre, int ancho = 112, int enteros = 13, int decimales = 2)
{
    auto *n = new txtNum(padre);
    n->setObjectName(nombre);
    n->setEnteros(enteros);
    n->setDecimales(decimales);
    n->setNegativos(true);
    n->setValor(0);
    n->setFixedWidth(ancho);
    n->setAlignment(Qt::AlignRight);
    return n;
}

txtLetras *cajaLetras(const QString &nombre, int largo, QWidget *padre, int ancho)
{
    auto *t = new txtLetras(padre);
    t->setObjectName(nombre);
    t->setMaxLength(largo);
    t->setFixedWidth(ancho);
    return t;
}

void calculada(txtNum *n)
{
    n->setLocked(true);
    n->setTeclaEnter(false);
    n->setTag(QStringLiteral("NO"));
    n->setStyleSheet(QStringLiteral("txtNum { background: #eef2f7; }"));
}

QFont negrita(QFont f, int mas = 0)
{
    f.setBold(true);
    f.setPointSize(f.pointSize() + mas);
    return f;
}

}

// ------------------------------------------------------------------------------------- construction

Frm303::Frm303(QWidget *parent) : QWidget(parent), r_(std::make_unique<Cls303>())
{
    setObjectName(QStringLiteral("Frm303"));
    setWindowTitle(QStringLiteral("Modificación del modelo 303"));
    MuestraModal = [](QDialog *d) { Ventanas::Abre(d, true); };
    construye();
    conectaCajas();
    r_->Editor = this;
}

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
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: GeneraModelo(); break;
        case Qvtool::EvBorrar: BorraModelo(); break;
        case Qvtool::EvImprimir: ListaModelo(true, true); break;
        case Qvtool::EvGrabar: GrabaModelo(); break;
        case Qvtool::EvCerrar: close(); break;
        case Qvtool::EvAnterior: CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: CambiaEmpresa(true); break;
        case Qvtool::EvExtra1: ListaModelo(true, false); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        case Qvtool::EvExtra3:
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
    Ficha->addTab(paginaGeneral(), QStringLiteral("Régimen general"));
    Ficha->addTab(paginaSimplificado(), QStringLiteral("Régimen simplificado"));
    Ficha->addTab(paginaResultado(), QStringLiteral("Información adicional/Resultado"));
    Ficha->addTab(paginaExonerados(), QStringLiteral("Exonerados decl. anual IVA"));
    Ficha->addTab(paginaProrratas(), QStringLiteral("Prorratas"));
    connect(Ficha, &QTabWidget::currentChanged, this, [this](int) {
        const int anterior = fichaAnterior_;
        fichaAnterior_ = Ficha->currentIndex();
        CambiaPagina(anterior);
    });

    // The toolbar stays; the rest scrolls when the frame is narrower or lower than the return.
    auto *v = Ventanas::BarraFijaYDesplazable(this, Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cabecera);
    v->addWidget(Ficha, 1);
    resize(1420, 800);

    TimerAvi = new QTimer(this);
    TimerAvi->setObjectName(QStringLiteral("TimerAvi"));
    TimerAvi->setInterval(500);
    connect(TimerAvi, &QTimer::timeout, this, [this] {
        Aviso->setVisible(Aviso->isHidden());
        ImgAyu2->show();
    });
}

QWidget *Frm303::paginaGeneral()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picdat"));
    auto *h = new QHBoxLayout(p);
    auto *dev = new QGroupBox(QStringLiteral("IVA Devengado"), p);
    auto *gd = new QGridLayout(dev);
    Cajas303::Construye(Cajas303::Devengado(), gd, dev);
    auto *ded = new QGroupBox(QStringLiteral("IVA Deducible"), p);
    auto *gr = new QGridLayout(ded);
    const int fila = Cajas303::Construye(Cajas303::Deducible(), gr, ded);
    gr->setRowStretch(fila, 1);
    gd->setRowStretch(int(Cajas303::Devengado().size()), 1);
    h->addWidget(dev, 1);
    h->addWidget(ded, 1);
    return p;
}

QWidget *Frm303::paginaSimplificado()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture2"));
    auto *v = new QVBoxLayout(p);

    // Agricultural line.
    auto *agr = new QGroupBox(QStringLiteral("Actividades agrícolas, ganaderas y forestales "), p);
    auto *ga = new QGridLayout(agr);
    const char *titulos[] = {"Código", "Volumen ingresos", "Índice cuota", "Cuota devengada", "% ingreso a cuenta",
                             "Ingreso a cuenta (A) 1T-3T", "Cuotas soportadas", "Cuota anual (B) 4T"};
    const char *cajasAgr[] = {"TxtCodAgr", "TxtVolIngAgr", "TxtIndCuoAgr", "TxtCuoDevAgr", "TxtPorIngAgr",
                              "TxtIngCtaAgr", "TxtCuoSopAgr", "TxtCuoAnuAgr"};
    for (int i = 0; i < 8; ++i) {
        ga->addWidget(rotulo(QString(), QString::fromUtf8(titulos[i]), agr), 0, i + 1, Qt::AlignCenter);
        if (i == 0) {
            txtLetras *c = cajaLetras(QString::fromUtf8(cajasAgr[0]), 2, agr, 50);
            c->setSoloDigitos(true);
            ga->addWidget(c, 1, 1);
        } else {
            txtNum *n = numerica(QString::fromUtf8(cajasAgr[i]), agr, 104);
            if (i == 2) {
                n->setEnteros(1);
                n->setDecimales(5);
                n->setLimite(0.99999);
            }
            if (i == 4)
                n->setEnteros(3);
            if (i == 5 || i == 7)
                calculada(n);
            ga->addWidget(n, 1, i + 1);
        }
    }
    LblNumAcAg = rotulo(QStringLiteral("LblNumAcAg"), QStringLiteral("0"), agr);
    CmdAntAg = new QvBoton(QStringLiteral("<"), agr);
    CmdAntAg->setObjectName(QStringLiteral("CmdAntAg"));
    CmdSigAg = new QvBoton(QStringLiteral(">"), agr);
    CmdSigAg->setObjectName(QStringLiteral("CmdSigAg"));
    cmdBorrAct1 = new QvBoton(QStringLiteral("Borrar"), agr);
    cmdBorrAct1->setObjectName(QStringLiteral("cmdBorrAct(1)"));
    auto *na = new QHBoxLayout;
    na->addWidget(rotulo(QString(), QStringLiteral("Actividad Nº"), agr));
    na->addWidget(LblNumAcAg);
    na->addWidget(CmdAntAg);
    na->addWidget(CmdSigAg);
    na->addWidget(cmdBorrAct1);
    na->addStretch(1);
    ga->addLayout(na, 2, 1, 1, 8);
    v->addWidget(agr);

    // Simplified-regime line and the sum of all activities.
    auto *abajo = new QHBoxLayout;
    auto *sim = new QGroupBox(QStringLiteral("Actividades en régimen simplificado (excepto agrícolas,ganaderas y forestales)"), p);
    auto *gs = new QGridLayout(sim);
    gs->setVerticalSpacing(2);
    auto *epi = new QHBoxLayout;
    epi->addWidget(rotulo(QString(), QStringLiteral("Epígrafe I.A.E."), sim));
    txtLetras *tp = cajaLetras(QStringLiteral("Txtp4(0)"), 6, sim, 70);
    tp->setCaracteres(QStringLiteral("0123456789."));
    epi->addWidget(tp);
    CmbEact = new QComboBox(sim);
    CmbEact->setObjectName(QStringLiteral("CmbEact"));
    CmbEact->setMinimumWidth(300);
    CmbEact->setMaximumWidth(420);
    CmbEact->hide();
    epi->addWidget(CmbEact, 1);
    epi->addStretch(1);
    gs->addLayout(epi, 0, 0, 1, 6);
    gs->addWidget(rotulo(QString(), QStringLiteral("Nº unidades de módulo"), sim), 1, 1, Qt::AlignCenter);
    gs->addWidget(rotulo(QString(), QStringLiteral("Importe"), sim), 1, 2, Qt::AlignCenter);
    for (int m = 1; m <= 7; ++m) {
        gs->addWidget(rotulo(QString(), QStringLiteral("Módulo %1").arg(m), sim), m + 1, 0);
        gs->addWidget(numerica(QStringLiteral("Txtmod(%1)").arg(2 * m - 1), sim, 100, 8), m + 1, 1);
        gs->addWidget(numerica(QStringLiteral("Txtmod(%1)").arg(2 * m), sim, 100), m + 1, 2);
    }
    struct Linea {
        const char *letra;
        const char *texto;
        const char *caja;
        bool calculada;
    };
    const Linea lineas[] = {
        {"C", "Cuota devengada por operaciones corrientes", "Txtmod(15)", true},
        {"D", "Reducciones", "Txtmod(16)", false},
        {"Z", "Índice corrector de temporada (1T-3T)", "txtNum7", false},
        {"E", "% ingreso a cuenta (1T-3T)", "txtNum8", false},
        {"F", "Ingreso a cuenta (1T-3T)", "Txtmod(0)", true},
        {"G", "Cuotas soportadas operaciones corrientes (4T)", "Txtmod(17)", false},
        {"H", "Índice corrector de temporada (4T)", "txtNum10", false},
        {"I", "Resultado [C] - [D] - [G] * [H]", "txtNum11", true},
        {"J", "% cuota mínima (4T)", "txtNum12", false},
        {"K", "Devolución de cuotas soportadas en otros países (4T)", "Txtmod(18)", false},
        {"L", "Cuota mínima (4T)", "Txtmod(20)", true},
        {"M", "Cuota anual régimen simplificado (4T)", "Txtmod(19)", true},
    };
    int f = 1;
    for (const Linea &l : lineas) {
        gs->addWidget(rotulo(QString(), QString::fromUtf8(l.letra), sim), f, 3);
        gs->addWidget(rotulo(QString(), QString::fromUtf8(l.texto), sim), f, 4);
        txtNum *n = numerica(QString::fromUtf8(l.caja), sim, 100);
        const QString nombre = QString::fromUtf8(l.caja);
        if (nombre == QLatin1String("txtNum7") || nombre == QLatin1String("txtNum10")) {
            n->setEnteros(1);
        } else if (nombre == QLatin1String("txtNum8") || nombre == QLatin1String("txtNum12")) {
            n->setEnteros(3);
        }
        if (l.calculada)
            calculada(n);
        gs->addWidget(n, f, 5);
        ++f;
    }
    ChkTemp = new QvCheck(QStringLiteral("Actividad de temporada"), sim);
    ChkTemp->setObjectName(QStringLiteral("ChkTemp"));
    gs->addWidget(ChkTemp, 9, 0, 1, 2);
    gs->addWidget(rotulo(QString(), QStringLiteral("Días año anterior."), sim), 10, 0);
    gs->addWidget(numerica(QStringLiteral("tDAnt"), sim, 60, 3, 0), 10, 1);
    gs->addWidget(rotulo(QString(), QStringLiteral("Dias trabajados en el trimestre.........."), sim), 11, 0);
    gs->addWidget(numerica(QStringLiteral("tDTri"), sim, 60, 2, 0), 11, 1);
    num(QStringLiteral("tDAnt"))->setLimite(180);
    num(QStringLiteral("tDTri"))->setLimite(92);
    LblNumAcRS = rotulo(QStringLiteral("LblNumAcRS"), QStringLiteral("0"), sim);
    CmdAntRS = new QvBoton(QStringLiteral("<"), sim);
    CmdAntRS->setObjectName(QStringLiteral("CmdAntRS"));
    CmdSigRS = new QvBoton(QStringLiteral(">"), sim);
    CmdSigRS->setObjectName(QStringLiteral("CmdSigRS"));
    cmdBorrAct2 = new QvBoton(QStringLiteral("Borrar"), sim);
    cmdBorrAct2->setObjectName(QStringLiteral("cmdBorrAct(2)"));
    auto *ns = new QHBoxLayout;
    ns->addWidget(rotulo(QString(), QStringLiteral("Actividad Nº"), sim));
    ns->addWidget(LblNumAcRS);
    ns->addWidget(CmdAntRS);
    ns->addWidget(CmdSigRS);
    ns->addWidget(cmdBorrAct2);
    ns->addStretch(1);
    gs->addLayout(ns, 13, 0, 1, 6);
    gs->setColumnStretch(4, 1);
    for (QvBoton *b : {CmdAntAg, CmdSigAg, CmdAntRS, CmdSigRS}) {
        b->setFixedWidth(28);
        b->setTag(QStringLiteral("NO"));   // browsing the lines is not changing them
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(CmdSigAg, &QPushButton::clicked, this, &Frm303::SiguienteAgricola);
    connect(CmdAntAg, &QPushButton::clicked, this, &Frm303::AnteriorAgricola);
    connect(CmdSigRS, &QPushButton::clicked, this, &Frm303::SiguienteSimplificada);
    connect(CmdAntRS, &QPushButton::clicked, this, &Frm303::AnteriorSimplificada);
    connect(cmdBorrAct1, &QPushButton::clicked, this, [this] { BorraActividad(1); });
    connect(cmdBorrAct2, &QPushButton::clicked, this, [this] { BorraActividad(2); });
    connect(ChkTemp, &QvCheck::Click, this, [this](int) { ReglaTemporada(); });
    abajo->addWidget(sim, 3);

    auto *suma = new QGroupBox(QStringLiteral("Suma de actividades"), p);
    auto *gsum = new QGridLayout(suma);
    const int fs = Cajas303::Construye(Cajas303::SumaActividades(), gsum, suma);
    gsum->setRowStretch(fs, 1);
    abajo->addWidget(suma, 2);
    v->addLayout(abajo, 1);
    return p;
}

QWidget *Frm303::paginaResultado()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture1"));
    auto *h = new QHBoxLayout(p);
    auto *izq = new QVBoxLayout;

    auto *conc = new QGroupBox(QStringLiteral("Concurso de acreedores"), p);
    auto *gc = new QGridLayout(conc);
    CmbConcursal = new QComboBox(conc);
    CmbConcursal->setObjectName(QStringLiteral("CmbConcursal"));
    CmbConcursal->addItems({QStringLiteral("  - No en proceso."),
                            QStringLiteral("1 - Período preconcursal. Período comprendido entre el día de inicio del "
                                           "período de liquidación y el anterior al que se dictó el auto judicial."),
                            QStringLiteral("2 - Período postconcursal. Período comprendido entre el día en el que se "
                                           "dictó el auto judicial y el último día del período de liquidación.")});
    CmbConcursal->setMinimumContentsLength(40);
    CmbConcursal->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtFecCon = new txtFec(conc);
    txtFecCon->setObjectName(QStringLiteral("txtFecCon"));
    txtFecCon->setFixedWidth(90);
    txtFecCon->setEnabled(false);
    gc->addWidget(rotulo(QString(), QStringLiteral("Declaración en proceso concursal"), conc), 0, 0);
    gc->addWidget(CmbConcursal, 0, 1);
    gc->addWidget(rotulo(QString(), QStringLiteral("Fecha del auto judicial"), conc), 1, 0);
    gc->addWidget(txtFecCon, 1, 1, Qt::AlignLeft);
    izq->addWidget(conc);

    auto *pro = new QGroupBox(QStringLiteral("Prorratas"), p);
    auto *gp = new QGridLayout(pro);
    const char *marcas[][2] = {
        {"TxtProrrataEsp", "Opción por la aplicación de la prorrata especial (artículo 103.Dos.1º LIVA)"},
        {"TxtRenoProrrataEsp", "Revocación de la opción por la aplicación de la prorrata especial (artículo 103.Dos.1º LIVA)"}};
    for (int i = 0; i < 2; ++i) {
        txtLetras *t = cajaLetras(QString::fromUtf8(marcas[i][0]), 1, pro, 26);
        t->setCaracteres(QStringLiteral("SNsn"));
        t->setLocked(true);
        auto *l = rotulo(QString(), QString::fromUtf8(marcas[i][1]), pro);
        l->setWordWrap(true);
        gp->addWidget(l, i, 0);
        gp->addWidget(t, i, 1);
    }
    gp->setColumnStretch(0, 1);
    izq->addWidget(pro);

    auto *trib = new QGroupBox(QStringLiteral("Tributación"), p);
    auto *gt = new QGridLayout(trib);
    CmbTributacion = new QComboBox(trib);
    CmbTributacion->setObjectName(QStringLiteral("CmbTributacion"));
    CmbTributacion->addItems({QStringLiteral("0 -"), QStringLiteral("1 - SI, Tributa exclusivamente en el Régimen Simplificado."),
                              QStringLiteral("2 - NO, Tributa en Régimen General y en Régimen Simplificado."),
                              QStringLiteral("3 - NO, Tributa solo en Régimen General.")});
    ChkAct = new QvCheck(QStringLiteral("Sin actividad"), trib);
    ChkAct->setObjectName(QStringLiteral("ChkAct"));
    ChkAct->setTag(QStringLiteral("S"));
    gt->addWidget(rotulo(QString(), QStringLiteral("¿Tributa exlusivamente en el régimen simplificado?"), trib), 0, 0);
    gt->addWidget(CmbTributacion, 1, 0);
    gt->addWidget(ChkAct, 1, 1);
    izq->addWidget(trib);

    auto *info = new QGroupBox(p);
    auto *gi = new QGridLayout(info);
    const int fi = Cajas303::Construye(Cajas303::InformacionAdicional(), gi, info);
    gi->setRowStretch(fi, 1);
    izq->addWidget(info, 1);
    h->addLayout(izq, 1);

    auto *res = new QGroupBox(p);
    auto *gr = new QGridLayout(res);
    const int fr = Cajas303::Construye(Cajas303::Resultado(), gr, res);
    gr->setRowStretch(fr, 1);
    h->addWidget(res, 1);
    connect(CmbTributacion, &QComboBox::currentIndexChanged, this, [this](int) { ReglaTributacion(); });
    connect(CmbConcursal, &QComboBox::currentIndexChanged, this, [this](int) { ReglaConcursal(); });
    return p;
}

QWidget *Frm303::paginaExonerados()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Pic4"));
    auto *v = new QVBoxLayout(p);
    auto *act = new QGroupBox(
        QStringLiteral("Actividades a las que se refiere la declaración (de mayor a menor importancia por volumen de operaciones)"), p);
    auto *ga = new QGridLayout(act);
    ga->setVerticalSpacing(2);
    ga->addWidget(rotulo(QString(), QStringLiteral("A"), act), 0, 1, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("B"), act), 0, 2, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("C"), act), 0, 3, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("Clave"), act), 1, 2, Qt::AlignCenter);
    ga->addWidget(rotulo(QString(), QStringLiteral("Epígrafe I.A.E."), act), 1, 3, Qt::AlignCenter);
    for (int fila = 0; fila < 6; ++fila) {
        const int i = 9 + fila * 3;
        ga->addWidget(rotulo(QString(), fila == 0 ? QStringLiteral("Principal") : QStringLiteral("Otras"), act), fila + 2, 0);
        ga->addWidget(cajaLetras(QStringLiteral("Txtp1(%1)").arg(i), 40, act, 330), fila + 2, 1);
        txtLetras *clave = cajaLetras(QStringLiteral("Txtp1(%1)").arg(i + 1), 1, act, 30);
        clave->setSoloDigitos(true);
        ga->addWidget(clave, fila + 2, 2);
        txtLetras *epi = cajaLetras(QStringLiteral("Txtp1(%1)").arg(i + 2), 6, act, 70);
        epi->setCaracteres(QStringLiteral("0123456789."));
        ga->addWidget(epi, fila + 2, 3);
    }
    ga->setColumnStretch(4, 1);
    LblAaet = enlace(QStringLiteral("LblAaet"), QStringLiteral("Ayuda Aeat"), act);
    LblNov = enlace(QStringLiteral("LblNov"), QStringLiteral("Tabla Epígrafes"), act);
    auto *links = new QVBoxLayout;
    links->addWidget(LblAaet);
    links->addWidget(LblNov);
    links->addStretch(1);
    ga->addLayout(links, 2, 5, 4, 1);
    v->addWidget(act);

    auto *marcas = new QGridLayout;
    auto *l27 = rotulo(QString(), QStringLiteral("Si ha efectuado operaciones por las que tenga obligación de presentar la "
                                                   "declaración anual de operaciones con terceras personas, marque una X "), p);
    l27->setWordWrap(false);
    marcas->addWidget(rotulo(QString(), QStringLiteral("D"), p), 0, 0);
    marcas->addWidget(l27, 0, 1);
    txtLetras *t27 = cajaLetras(QStringLiteral("Txtp1(27)"), 1, p, 26);
    t27->setCaracteres(QStringLiteral("Xx"));
    marcas->addWidget(t27, 0, 2);
    marcas->addWidget(rotulo(QString(), QStringLiteral("Marque la casilla si en el ejercicio no tiene volumen de operaciones "
                                                         "(art. 121 LIVA) ........................"), p), 1, 1);
    txtLetras *nv = cajaLetras(QStringLiteral("txtNoVolOpe"), 1, p, 26);
    nv->setCaracteres(QStringLiteral("Xx"));
    marcas->addWidget(nv, 1, 2);
    marcas->setColumnStretch(3, 1);
    v->addLayout(marcas);
    for (txtLetras *t : {t27, nv})
        t->installEventFilter(this);

    auto *ops = new QGroupBox(QStringLiteral("Operaciones realizadas en el ejercicio"), p);
    auto *go = new QGridLayout(ops);
    go->setVerticalSpacing(2);
    int f = 0;
    const int enPrimera = Edition::actual().es2020() ? 8 : 10;   // boxes in the first column
    for (const Operacion &o : kOperaciones) {
        if (!deLaEdicion(o))
            continue;
        const QString c = QString::fromUtf8(o.casilla);
        const int col = f < enPrimera ? 0 : 4;
        const int fila = f < enPrimera ? f : f - enPrimera;
        const bool exentas2020 = Edition::actual().es2020() && c == QLatin1String("93");
        QString texto = exentas2020 ? QStringLiteral("Entregas intracomunitarias exentas") : QString::fromUtf8(o.texto);
        if (!Edition::actual().es2020() && c == QLatin1String("84"))
            texto = QStringLiteral("Operaciones no sujetas por reglas de localización (excepto las incluidas en la casilla 126)");
        else if (!Edition::actual().es2020() && c == QLatin1String("88"))
            texto = QStringLiteral("Total volumen op. (Art. 121 Ley IVA) (80 + 81 + 93 + 94 + 83 + 84 + 125 + 126 + 127 + 128 + 86 "
                                   "+ 95 + 96 + 97 + 98 - 79 - 99)");
        auto *l = rotulo(QString(), texto, ops);
        l->setWordWrap(true);
        go->addWidget(l, fila, col);
        auto *n = new QLabel(c, ops);
        n->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 0 2px; }"));
        go->addWidget(n, fila, col + 1);
        txtNum *caja = numerica(QStringLiteral("txtCla") + c, ops, 120);
        if (c == QLatin1String("88"))
            calculada(caja);
        go->addWidget(caja, fila, col + 2);
        if (c == QLatin1String("80")) {
            auto *imgs = new QHBoxLayout;
            ImgC80 = rotulo(QStringLiteral("ImgC80"), QString(), ops);
            ImgC80->setPixmap(Imagenes::Lupa());
            ImgC80->setCursor(Qt::PointingHandCursor);
            ImgC80->setToolTip(QStringLiteral("Desglose cálculo de la casilla 80"));
            ImgAyu2 = rotulo(QStringLiteral("ImgAyu(2)"), QString(), ops);
            ImgAyu2->setPixmap(Imagenes::IconoMensaje(3, 18));
            ImgAyu2->setCursor(Qt::PointingHandCursor);
            Aviso = rotulo(QStringLiteral("Aviso"), QString(), ops);
            Aviso->setPixmap(Imagenes::IconoMensaje(2, 18));
            ImgAyu2->hide();
            Aviso->hide();
            imgs->addWidget(ImgC80);
            imgs->addWidget(ImgAyu2);
            imgs->addWidget(Aviso);
            go->addLayout(imgs, fila, col + 3);
            for (QLabel *i : {ImgC80, ImgAyu2})
                i->installEventFilter(this);
        }
        ++f;
    }
    go->setColumnStretch(0, 1);
    go->setColumnStretch(4, 1);
    go->setColumnMinimumWidth(3, 70);
    v->addWidget(ops, 1);
    for (QLabel *l : {LblAaet, LblNov})
        l->installEventFilter(this);
    return p;
}

QWidget *Frm303::paginaProrratas()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture5"));
    auto *v = new QVBoxLayout(p);
    auto barra = [this, p](const QString &nombre) {
        auto *t = new Qvtool(p);
        t->setObjectName(nombre);
        t->setGenerar(false);
        for (Qvtool::Boton b : {Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente})
            t->setBotonVisible(b, false);
        return t;
    };
    // Prorrata lines.
    auto *cab1 = new QHBoxLayout;
    auto *t1 = rotulo(QString(), QStringLiteral("Prorrata"), p);
    t1->setFont(negrita(t1->font()));
    Qvtool2 = barra(QStringLiteral("Qvtool2"));
    cab1->addWidget(t1);
    cab1->addStretch(1);
    cab1->addWidget(Qvtool2);
    v->addLayout(cab1);
    Gprorra = new QTableWidget(0, 5, p);
    Gprorra->setObjectName(QStringLiteral("Gprorra"));
    Gprorra->setHorizontalHeaderLabels({QStringLiteral("C.N.A.E."), QStringLiteral("Importe de operaciones"),
                                        QStringLiteral("Importe de operaciones con derecho a deducción"),
                                        QStringLiteral("Tipo de prorrata"), QStringLiteral("% de prorrata")});
    v->addWidget(Gprorra, 1);
    fraDatPro = new QGroupBox(p);
    fraDatPro->setObjectName(QStringLiteral("fraDatPro"));
    auto *gp = new QHBoxLayout(fraDatPro);
    txtLetras *cnae = cajaLetras(QStringLiteral("Tpro(1)"), 3, fraDatPro, 50);
    cnae->setSoloDigitos(true);
    cnae->setLupa(true);
    cnae->setToolTip(QStringLiteral("C.N.A.E.   "));
    txtNum *tot = numerica(QStringLiteral("Tnpro(0)"), fraDatPro, 140);
    tot->setToolTip(QStringLiteral("Importe de operaciones"));
    txtNum *ded = numerica(QStringLiteral("Tnpro(1)"), fraDatPro, 140);
    ded->setToolTip(QStringLiteral("Importe de operaciones con derecho a deducción."));
    txtLetras *tipo = cajaLetras(QStringLiteral("Tpro(2)"), 1, fraDatPro, 26);
    tipo->setCaracteres(QStringLiteral("GEge"));
    tipo->setToolTip(QStringLiteral("Tipo: G-> General.  E-> Especial.  En blanco Ninguna. "));
    txtNum *por = numerica(QStringLiteral("Tnpro(2)"), fraDatPro, 60, 3, 0);
    por->setLimite(100);
    por->setToolTip(QStringLiteral("Porcentaje de la prorrata."));
    calculada(por);
    gp->addWidget(rotulo(QString(), QStringLiteral("C.N.A.E."), fraDatPro));
    gp->addWidget(cnae);
    gp->addWidget(rotulo(QString(), QStringLiteral("Importe"), fraDatPro));
    gp->addWidget(tot);
    gp->addWidget(rotulo(QString(), QStringLiteral("Con derecho a deducción"), fraDatPro));
    gp->addWidget(ded);
    gp->addWidget(rotulo(QString(), QStringLiteral("Tipo"), fraDatPro));
    gp->addWidget(tipo);
    gp->addWidget(rotulo(QString(), QStringLiteral("%"), fraDatPro));
    gp->addWidget(por);
    gp->addStretch(1);
    fraDatPro->hide();
    v->addWidget(fraDatPro);
    connect(cnae, &CajaFamilia::Lupa, this, [this](int) { CompruebaLineaProrrata(4, false); });

    // Groups of differentiated activities.
    auto *cab2 = new QHBoxLayout;
    auto *t2 = rotulo(QString(), QStringLiteral("Actividades con regímenes de deducción diferenciados"), p);
    t2->setFont(negrita(t2->font()));
    Qvtool3 = barra(QStringLiteral("Qvtool3"));
    cab2->addWidget(t2);
    cab2->addStretch(1);
    cab2->addWidget(Qvtool3);
    v->addLayout(cab2);
    auto *hg = new QVBoxLayout;
    Grid = new QTableWidget(0, 2, p);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Descripción del grupo"), QStringLiteral("Suma de deducciones")});
    hg->addWidget(Grid, 1);
    FrmDat = new QGroupBox(p);
    FrmDat->setObjectName(QStringLiteral("FrmDat"));
    auto *gd = new QGridLayout(FrmDat);
    gd->setVerticalSpacing(2);
    TDes = cajaLetras(QStringLiteral("TDes"), 40, FrmDat, 300);
    gd->addWidget(rotulo(QString(), QStringLiteral("Descripción del grupo"), FrmDat), 0, 0);
    gd->addWidget(TDes, 0, 1, 1, 3);
    gd->addWidget(rotulo(QString(), QStringLiteral("Base imponible"), FrmDat), 1, 1, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Cuota deducible"), FrmDat), 1, 2, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Base imponible"), FrmDat), 1, 4, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Cuota deducible"), FrmDat), 1, 5, Qt::AlignCenter);
    // The rows of the two halves, with the indices of their base and quota boxes.
    struct FilaGrupo {
        int mitad;
        int fila;
        const char *texto;
        int base, cuota;
    };
    const FilaGrupo filas[] = {
        {0, 2, "Iva deducible en operaciones interiores", -1, -1},
        {0, 3, "Bienes y servicios corrientes", 0, 1},
        {0, 4, "Bienes inversión", 4, 5},
        {0, 5, "Iva deducible en importaciones", -1, -1},
        {0, 6, "Bienes y servicios corrientes", 8, 9},
        {0, 7, "Bienes inversión", 12, 13},
        {1, 2, "Iva deducible en adquisiciones intracomunitarias", -1, -1},
        {1, 3, "Bienes y servicios corrientes", 2, 3},
        {1, 4, "Bienes inversión", 6, 7},
        {1, 5, "Compensaciones REAGYP", 10, 11},
        {1, 6, "Rectificación de deducciones", 14, 15},
        {1, 7, "Regularización de bienes de inversión", -1, 16},
        {1, 8, "Suma de deducciones", -1, 17},
    };
    for (const FilaGrupo &fg : filas) {
        const int c = fg.mitad * 3;
        auto *l = rotulo(QString(), QString::fromUtf8(fg.texto), FrmDat);
        if (fg.base < 0 && fg.cuota < 0)
            l->setFont(negrita(l->font()));
        gd->addWidget(l, fg.fila, c);
        for (int k = 0; k < 2; ++k) {
            const int i = k == 0 ? fg.base : fg.cuota;
            if (i < 0)
                continue;
            txtNum *n = numerica(QStringLiteral("Txtnum(%1)").arg(i), FrmDat, 120);
            n->setDataField(QString::fromUtf8(kColumnasGrupo[i]));
            if (i == 17)
                calculada(n);
            gd->addWidget(n, fg.fila, c + 1 + k);
        }
    }
    TDes->setDataField(QStringLiteral("ProT01"));
    hg->addWidget(FrmDat);
    v->addLayout(hg, 1);
    qvAyu = new QvMensa(p);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    v->addWidget(qvAyu);
    FrmDat->setEnabled(false);

    for (QTableWidget *g : {Gprorra, Grid}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->hide();
        g->installEventFilter(this);
    }
    Gprorra->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->setColumnWidth(0, 330);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!FrmDat->isEnabled())
            cargaPanelGrupo();
    });
    connect(Gprorra, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            ModoLineaProrrata(QStringLiteral("M"), QStringLiteral("A"));
    });
    auto acciones = [this](Qvtool *t, const QString &tipo) {
        connect(t, &Qvtool::ButtonClick, this, [this, tipo](int ev) {
            switch (ev) {
            case Qvtool::EvPrimero: ModoLineaProrrata(QStringLiteral("A"), tipo); break;
            case Qvtool::EvModificar: ModoLineaProrrata(QStringLiteral("M"), tipo); break;
            case Qvtool::EvBorrar: BorraLineaProrrata(tipo); break;
            case Qvtool::EvGrabar: GrabaLineaProrrata(tipo); break;
            case Qvtool::EvCerrar:
                if (tipo == QLatin1String("A") ? panelProrrataAbierto() : panelGrupoAbierto())
                    ModoLineaProrrata(QStringLiteral("B"), tipo);
                break;
            default: break;
            }
        });
    };
    acciones(Qvtool2, QStringLiteral("A"));
    acciones(Qvtool3, QStringLiteral("B"));
    return p;
}

void Frm303::conectaCajas()
{
    // Every box of the window: its changes set the modified mark, its keys pass the window's rules first.
    const QSet<QString> sinMarca = {QStringLiteral("txtCla76"), QStringLiteral("txtCla77"), QStringLiteral("TxtCla41"),
                                    QStringLiteral("TxtCla78"), QStringLiteral("TxtCla47"), QStringLiteral("Txtemp"),
                                    QStringLiteral("Lblnemp"), QStringLiteral("Txtper")};
    for (CajaFamilia *c : findChildren<CajaFamilia *>()) {
        if (!sinMarca.contains(c->objectName()))
            connect(c, &CajaFamilia::Change, this, [this](int) {
                if (!cargando_)
                    Cambiado = true;
            });
        connect(c, &CajaFamilia::KeyPress, this, [this, c](int, int &k) { teclaPulsada(c, k); });
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaAbajo(c, k); });
    }
    for (txtNum *n : findChildren<txtNum *>())
        if (n->objectName().startsWith(QLatin1String("Txtnum(")) && n->objectName() != QLatin1String("Txtnum(17)"))
            connect(n, &CajaFamilia::Change, this, [this](int) { SumaDeducciones(); });
    connect(letras(QStringLiteral("Txtp4(0)")), &CajaFamilia::Change, this, [this](int) {
        if (!cargando_)
            Cambiado = true;
        Gen303::CargaActividadesEpigrafe(*this);
    });
    connect(letras(QStringLiteral("txtNoVolOpe")), &CajaFamilia::Change, this, [this](int) {
        if (cargando_) {
            bool sin = letras(QStringLiteral("txtNoVolOpe"))->text() == QLatin1String("X");
            MarcaSinVolumen(sin);
            ImgC80->setEnabled(!letras(QStringLiteral("txtNoVolOpe"))->text().startsWith(QLatin1Char('X')));
            return;
        }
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
    return Txtper->text().trimmed().toInt();
}

double Frm303::numero(const QString &c) const
{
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
    return r_->Bloqueado || r_->List == QLatin1String("T");
}

void Frm303::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (abierta_)
        return;
    abierta_ = true;
    Txtper->setText(QString::number(Tri));
    PuedeModificar = true;
    GrabacionValida = true;
    CmbConcursal->setCurrentIndex(0);
    Ficha->setCurrentIndex(kGeneral);
    // The catalog as this edition's 303 needs it, before the return is read.
    Gen303::ActualizaBaseDatos();
    MuestraPeriodo();
    Ficha->setTabEnabled(kSimplificado,
                         Mmain::Valores().Apli == QLatin1String("O") && r_->MensuClave() == QLatin1String("T"));
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
}

void Frm303::closeEvent(QCloseEvent *e)
{
    if (!PermiteDejar()) {
        e->ignore();
        return;
    }
    TimerAvi->stop();
    QWidget::closeEvent(e);
    if (e->isAccepted())
        AccionesPrincipal::ActualizaPrincipal();
}

void Frm303::MuestraPeriodo()
{
    Txtemp->setText(QString::number(Emp));
    try {
        const QString nombre = ComunMod::DatosEmpresaEjercicio(Emp, NifEmpresa, NdirEmpresa, Sii, DevMensual);
        Lblnemp->setText(QStringLiteral(" ") + nombre);
    } catch (const ErrorSql &) {
    }
    CargaDatos(periodo());
    QString dec = QStringLiteral("Declaración ");
    LblT->setText(QString());
    if (DevMensual == QLatin1String("S")) {
        dec += QStringLiteral("MENSUAL Dev.Iva");
    } else if (Mensu303 == QLatin1String("T")) {
        dec += QStringLiteral("TRIMESTRAL");
        LblT->setText(QStringLiteral("T"));
    } else if (Mensu303 == QLatin1String("M")) {
        dec += QStringLiteral("MENSUAL G.E.");
    }
    Lbldec->setText(dec);
    FinPeriodo = QvaRCom::FechaPeriodo(r_->Per, Edition::actual().ano(), false, k303, Mensu303 != QLatin1String("T"));
}

void Frm303::CargaDatos(int per)
{
    cargando_ = true;
    r_ = std::make_unique<Cls303>();
    r_->Editor = this;
    bool hay = false;
    try {
        hay = r_->DatosPeriodo(int(Emp), per, Mensu303, false);
    } catch (const ErrorSql &) {
    }
    if (hay) {
        PuedeModificar = r_->List == QLatin1String("G");
        Mensu303 = r_->MensuClave();
        const QString &l = r_->List;
        Lblestado->setText(l == QLatin1String("T")   ? QStringLiteral("Telemática")
                           : l == QLatin1String("L") ? QStringLiteral("Listado")
                                                     : QStringLiteral("Generado"));
    } else {
        Lblestado->setText(QStringLiteral("Pendiente"));
        // Every control shows the empty return: nothing of the return shown before is saved with it.
        r_->AsignaValores();
        LimpiaCasillas();
        r_->Emp = int(Emp);
        r_->Cif = NifEmpresa;
        r_->Per = per;
        r_->Ndir = NdirEmpresa;
        r_->Mensu = Mensu303;
    }
    aplicaBloqueo();
    EstadoBotones(hay);
    Qvtool1->HabiBoton(14, r_->List == QLatin1String("T"));
    LblError->setVisible(r_->error == QLatin1String("S"));
    LblHist->setVisible(!LblError->isVisibleTo(this));
    const bool ultimo = (per == 4 && Mensu303 == QLatin1String("T")) || per == 12;
    num(QStringLiteral("TxtCla36"))->setEnabled(ultimo);
    num(QStringLiteral("TxtCla35"))->setTeclaEnter(ultimo);
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
    ReglaConcursal();
    cargando_ = false;
    Cambiado = false;
    focoCasilla01();
}

void Frm303::aplicaBloqueo()
{
    // A filed return is shown read-only as a locked one is; the picture and caption tell the lock.
    ModComImpConKex::BloqueaModelo(this, SoloLectura(), true);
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
    for (txtNum *n : findChildren<txtNum *>())
        if (n->parentWidget() && n->parentWidget()->objectName() != QLatin1String("FrmDat")
            && n->parentWidget()->objectName() != QLatin1String("fraDatPro"))
            n->setValor(0);
    ChkAct->setChecked(false);
}

void Frm303::EstadoBotones(bool S)
{
    if (SoloLectura())
        Qvtool1->HabiBotones({false, false, false, false, S, S, S, S, S, S, false, true});
    else
        Qvtool1->HabiBotones({true, false, S, false, S, S, S, S, S, S, true, true});
    Cmdperante->setEnabled(true);
    Cmdpersig->setEnabled(true);
}

void Frm303::CambiaPeriodo(bool adelante)
{
    int p = periodo();
    const int nuevo = ComunMod::PeriodoSiguiente(p, adelante, Mensu303 != QLatin1String("T"));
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

void Frm303::ActivaCamposActividad()
{
    const QStringList todas = {QStringLiteral("TxtPorIngAgr"), QStringLiteral("TxtCuoSopAgr"), QStringLiteral("TxtCuoAnuAgr"),
                               QStringLiteral("txtNum7"),      QStringLiteral("txtNum8"),      QStringLiteral("Txtmod(17)"),
                               QStringLiteral("Txtmod(18)"),   QStringLiteral("Txtmod(19)"),   QStringLiteral("Txtmod(20)"),
                               QStringLiteral("txtNum10"),     QStringLiteral("txtNum12")};
    const QStringList primeros = {QStringLiteral("TxtPorIngAgr"), QStringLiteral("txtNum7"), QStringLiteral("txtNum8")};
    const bool cuarto = periodo() == 4;
    if (r_->MensuClave() == QLatin1String("T") && !SoloLectura()) {
        for (const QString &c : todas)
            num(c)->setLocked(false);
        if (cuarto) {
            for (const QString &c : primeros)
                num(c)->setLocked(true);
        } else {
            for (const QString &c : todas)
                if (!primeros.contains(c))
                    num(c)->setLocked(true);
        }
    }
    // The computed boxes of the lines stay locked.
    for (const char *c : {"TxtCuoAnuAgr", "Txtmod(19)", "Txtmod(20)"})
        num(QString::fromUtf8(c))->setLocked(true);
    if (cuarto) {
        for (const char *c : {"tDAnt", "tDTri", "TxtPorIngAgr", "txtNum7", "txtNum8"})
            num(QString::fromUtf8(c))->setEnabled(false);
        ChkTemp->setEnabled(false);
    } else {
        for (const char *c : {"tDTri", "TxtPorIngAgr", "txtNum7", "txtNum8"})
            num(QString::fromUtf8(c))->setEnabled(true);
        ChkTemp->setEnabled(!SoloLectura());
        reglaDias();
    }
}

void Frm303::CambiaBloqueo()
{
    if (r_->Anadir)
        return;   // a return not stored has no lock to change
    const bool estaba = r_->Bloqueado;
    // A filed return is not unlocked without saying so.
    if (estaba && !ComunI::ConfirmaDesbloqueo(r_->List))
        return;
    // A locked return takes no change: what is locked is what is stored, and the window shows it.
    if (!estaba && Cambiado && !SoloLectura()) {
        if (!PermiteDejar())
            return;
        if (Cambiado)
            CargaDatos(periodo());
    }
    try {
        r_->CambiarBloqueo(estaba ? QStringLiteral("N") : QStringLiteral("S"));
    } catch (const ErrorSql &) {
        return;
    }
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
    if (!Cambiado || SoloLectura())
        return true;
    switch (ComunI::PreguntaGuardarCambios()) {
    case ComunI::DejarCambios::Guardar:
        // The return's own save, with its checks; on the prorrata page too.
        grabaModelo(true);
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
    if (isVisible() && Ficha->currentIndex() == kGeneral)
        num(QStringLiteral("TxtCla1"))->setFocus();
}

// ------------------------------------------------------------------------------------- pages and keys

void Frm303::CambiaPagina(int anterior)
{
    const int actual = Ficha->currentIndex();
    if (anterior == kProrratas && actual != kProrratas && (panelProrrataAbierto() || panelGrupoAbierto())) {
        // A line half edited keeps the user on the prorrata page.
        vuelveProrratas_ = true;
        Ficha->setCurrentIndex(kProrratas);
        QWidget *primero = panelProrrataAbierto() ? control(QStringLiteral("Tpro(1)")) : static_cast<QWidget *>(TDes);
        if (primero && primero->isEnabled())
            primero->setFocus();
        return;
    }
    switch (actual) {
    case kGeneral:
        if (isEnabled())
            focoCasilla01();
        break;
    case kSimplificado:
        CargaActividades();
        ActivaCamposActividad();
        if (isEnabled())
            control(QStringLiteral("TxtCodAgr"))->setFocus();
        break;
    case kResultado:
        if (isEnabled())
            num(QStringLiteral("TxtCla42"))->setFocus();
        break;
    case kExonerados:
        // Entering the page stores nothing: the return is saved by its save action, after its checks.
        if (isEnabled())
            control(QStringLiteral("Txtp1(9)"))->setFocus();
        CompruebaAvisoCasilla80();
        break;
    case kProrratas:
        if (vuelveProrratas_) {
            vuelveProrratas_ = false;
            break;
        }
        CargaGridProrrata(QStringLiteral("A"), 0);
        CargaGridProrrata(QStringLiteral("B"), 0);
        EstadoBotonesProrrata(true, QStringLiteral("B"));
        EstadoBotonesProrrata(true, QStringLiteral("A"));
        if (Gprorra->isEnabled())
            Gprorra->setFocus();
        break;
    default:
        break;
    }
}

void Frm303::teclaAbajo(QWidget *caja, int &tecla)
{
    if (tecla != 46)
        return;
    const QString n = caja->objectName();
    if (SoloLectura()) {
        tecla = 0;
        return;
    }
    if (n == QLatin1String("TxtCla1"))
        AvisoCasillasVolumen(AvisadoC01, caja, tecla);
    else if (n == QLatin1String("txtBIva10"))
        AvisoCasillasVolumen(AvisadoBIva10, caja, tecla);
    else if (n == QLatin1String("txtBIva21"))
        AvisoCasillasVolumen(AvisadoBIva21, caja, tecla);
}

void Frm303::teclaPulsada(QWidget *caja, int &tecla)
{
    const QString nombre = caja->objectName();
    const QString mayus = nombre.toUpper();
    // The prorrata page's own boxes: only their own rules.
    if (caja->parentWidget() == fraDatPro || caja->parentWidget() == FrmDat) {
        if (tecla != 13)
            return;
        if (nombre.startsWith(QLatin1String("Tnpro("))) {
            const int i = nombre.mid(6, 1).toInt();
            if (i < 2 && CompruebaLineaProrrata(i, false))
                CalculaPorcentajeProrrata();
            else if (i < 2)
                tecla = 0;
        } else if (nombre == QLatin1String("Tpro(1)")) {
            if (!CompruebaLineaProrrata(4, false))
                tecla = 0;
        } else if (nombre == QLatin1String("Tpro(2)")) {
            CalculaPorcentajeProrrata();
            if (CompruebaLineaProrrata(4, true)) {
                tecla = 0;
                GrabaLineaProrrata(QStringLiteral("A"));
            }
        } else if (nombre == QLatin1String("Txtnum(16)")) {
            tecla = 0;
            GrabaLineaProrrata(QStringLiteral("B"));
        }
        return;
    }
    // 1. A listed return asks once before it is changed; a locked or filed one takes nothing.
    if (tecla != 0 && tecla != 27 && tecla != 13 && SoloLectura()) {
        tecla = 0;
        return;
    }
    if (!SoloLectura() && tecla != 0 && tecla != 27 && !PuedeModificar) {
        PuedeModificar = ComunMod::AvisoPeriodosPosteriores(k303, Emp, periodo(), QStringLiteral("M"));
        caja->setFocus();
        if (!PuedeModificar) {
            tecla = 0;
            return;
        }
    }
    // 2. The books of a company in the SII are the return's: only the last period and a few boxes change.
    // The 2020 design has no boxes 78 and 87.
    static const QSet<QString> libres2020 = {QStringLiteral("TXTCLA43"), QStringLiteral("TXTFECCON"),
                                             QStringLiteral("TXTCLA76"), QStringLiteral("TXTCLA77"),
                                             QStringLiteral("TXTCLA41"), QStringLiteral("TXTCLA47"),
                                             QStringLiteral("TXTCLA35")};
    static const QSet<QString> libres = libres2020 + QSet<QString>{QStringLiteral("TXTCLA78"), QStringLiteral("TXTCLA87")};
    if (Sii == QLatin1String("S") && tecla != 27 && tecla != 13 && tecla != 0 && !UltimoPeriodo()
        && !(Edition::actual().es2020() ? libres2020 : libres).contains(mayus)) {
        ComunI::Mensaje(QStringLiteral("La Empresa tiene asociado el Suministro Inmediato de Información.\r\n\r\n")
                            + QStringLiteral("NO se puede modificar el modelo"),
                        ComunI::vbInformation);
        tecla = 0;
        return;
    }
    if (tecla == 0)
        return;
    // Boxes with their own key rules.
    if (tecla != 13) {
        if (desgloses().contains(mayus)) {
            TeclaDesglose(tecla, desgloses().value(mayus));
            return;
        }
        if (nombre == QLatin1String("TxtCla1"))
            AvisoCasillasVolumen(AvisadoC01, caja, tecla);
        else if (nombre == QLatin1String("txtBIva10"))
            AvisoCasillasVolumen(AvisadoBIva10, caja, tecla);
        else if (nombre == QLatin1String("txtBIva21"))
            AvisoCasillasVolumen(AvisadoBIva21, caja, tecla);
        return;
    }
    // 3. Enter.
    if (nombre == QLatin1String("Txtp1(26)")) {
        tecla = 0;
        QWidget *d = control(QStringLiteral("Txtp1(27)"));
        (d->isEnabled() ? d : control(QStringLiteral("txtNoVolOpe")))->setFocus();
        return;
    }
    if (nombre == QLatin1String("Txtp1(27)")) {
        tecla = 0;
        control(QStringLiteral("txtNoVolOpe"))->setFocus();
        return;
    }
    if (nombre == QLatin1String("txtNoVolOpe")) {
        tecla = 0;
        txtNum *c80 = num(QStringLiteral("txtCla80"));
        if (c80->isEnabled() && !c80->Locked())
            c80->setFocus();
        else
            Ficha->setCurrentIndex(kProrratas);
        return;
    }
    static const QSet<QString> lineas = {
        QStringLiteral("TxtCuoDevAgr"), QStringLiteral("TxtPorIngAgr"), QStringLiteral("TxtIngCtaAgr"),
        QStringLiteral("TxtCuoSopAgr"), QStringLiteral("TxtCuoAnuAgr"), QStringLiteral("txtNum7"),
        QStringLiteral("txtNum8"),      QStringLiteral("txtNum10"),     QStringLiteral("txtNum12"),
        QStringLiteral("tDAnt"),        QStringLiteral("tDTri")};
    if (!qobject_cast<txtNum *>(caja))
        return;
    if (lineas.contains(nombre) || nombre.startsWith(QLatin1String("Txtmod("))) {
        if (!SoloLectura())
            GrabaActividades();
        return;
    }
    if (nombre == QLatin1String("TxtCla47")) {
        tecla = 0;
        ReglaCasilla70();
        return;
    }
    if (nombre == QLatin1String("txtCla99")) {
        tecla = 0;
        GrabaModelo();
        Ficha->setCurrentIndex(kProrratas);
        return;
    }
    enterNumerico(nombre);
    if (nombre == QLatin1String("TxtCla56"))
        tecla = 0;
}

void Frm303::enterNumerico(const QString &nombre)
{
    if (!SoloLectura()) {
        try {
            r_->RecuperaValores(true);
        } catch (const ErrorSql &) {
        }
    }
    const bool simplificado = Ficha->isTabEnabled(kSimplificado);
    if (nombre == QLatin1String("TxtCla35")) {
        if (simplificado)
            Ficha->setCurrentIndex(kSimplificado);
        else if (!num(QStringLiteral("TxtCla36"))->isEnabled())
            Ficha->setCurrentIndex(kResultado);
    } else if (nombre == QLatin1String("TxtCla36") || nombre == QLatin1String("TxtCla56")) {
        Ficha->setCurrentIndex(simplificado && nombre != QLatin1String("TxtCla56") ? kSimplificado : kResultado);
    }
}

void Frm303::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        escPulsada_ = true;
    QWidget::keyPressEvent(e);
}

void Frm303::keyReleaseEvent(QKeyEvent *e)
{
    const bool prorratas = Ficha->currentIndex() == kProrratas;
    switch (e->key()) {
    case Qt::Key_F9:
        if (Qvtool1->isEnabled() && barraHabilitada_)
            CambiaEmpresa(true);
        return;
    case Qt::Key_F8:
        if (Qvtool1->isEnabled() && barraHabilitada_)
            CambiaEmpresa(false);
        return;
    case Qt::Key_PageDown:
        if (prorratas && panelProrrataAbierto())
            GrabaLineaProrrata(QStringLiteral("A"));
        else if (prorratas && panelGrupoAbierto())
            GrabaLineaProrrata(QStringLiteral("B"));
        else if (PuedeModificar && !SoloLectura())
            GrabaModelo();
        return;
    case Qt::Key_Escape:
        if (!escPulsada_)
            return;
        escPulsada_ = false;
        if (prorratas && panelProrrataAbierto())
            ModoLineaProrrata(QStringLiteral("B"), QStringLiteral("A"));
        else if (prorratas && panelGrupoAbierto())
            ModoLineaProrrata(QStringLiteral("B"), QStringLiteral("B"));
        else
            close();
        return;
    default:
        QWidget::keyReleaseEvent(e);
    }
}

bool Frm303::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape && o->isWidgetType()
        && static_cast<QWidget *>(o)->window() == window())
        escPulsada_ = true;
    if (e->type() == QEvent::KeyRelease && o->isWidgetType() && static_cast<QWidget *>(o)->window() == window()) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9 || k->key() == Qt::Key_PageDown
            || k->key() == Qt::Key_Escape) {
            keyReleaseEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isEnabled())
            return QWidget::eventFilter(o, e);
        const QString n = w->objectName();
        if (o == ImgBloqueo || o == LblBloqueo)
            CambiaBloqueo();
        else if (o == LblError)
            VerHistorico(true);
        else if (o == LblHist)
            VerHistorico(false);
        else if (o == Lblfis)
            CopiaElectronica();
        else if (o == LblPrgFre)
            Mutilidades::AbreDocumento(QStringLiteral("https://")
                                           + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                           + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2()
                                           + QStringLiteral(".pdf"),
                                       1);
        else if (o == ImgC80)
            MuestraCasilla80();
        else if (o == ImgAyu2)
            ComunI::Mensaje(QStringLiteral("Para el cálculo del importe imputado en la casilla 80 no se han tenido ")
                            + QStringLiteral("en cuenta las modificaciones de bases de las casillas 14 de los modelos ")
                            + QStringLiteral("303 revise el volumen de operaciones en la lupa de la casilla 80."));
        else if (o == LblNov) {
            const QString pdf = QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("TABEPIGRAFES18.PDF"));
            if (QFile::exists(pdf))
                Mutilidades::AbreDocumento(pdf, 1);
            else
                ComunI::Mensaje(QStringLiteral("NO existe el fichero tabepigrafes18.pdf. Consulte con su proveedor ")
                                + Mmain::Valores().NomProveedor);
        } else if (o == LblAaet)
            Mutilidades::AbreDocumento(ComunI::DireccionAeat(ComunI::SitioAeat::Informacion)
                                           + QStringLiteral("/AEAT.internet/Inicio/Ayuda/Modelos__Procedimientos_y_Servicios/"
                                                            "Ayuda_Modelo_303/Informacion_general/Instrucciones_modelo_303.shtml"),
                                       1);
        else if (n == QLatin1String("Txtp1(27)") || n == QLatin1String("txtNoVolOpe")) {
            auto *t = static_cast<txtLetras *>(w);
            if (!t->Locked())
                t->setText(t->text().isEmpty() ? QStringLiteral("X") : QString());
        } else if (imagenes().contains(n.toUpper()))
            PulsaImagen(n.toUpper());
        else
            return QWidget::eventFilter(o, e);
        return false;
    }
    if (e->type() == QEvent::KeyPress && (o == CmbTributacion || o == CmbEact)) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            QWidget *siguiente = control(o == CmbTributacion ? QStringLiteral("TxtCla42") : QStringLiteral("Txtmod(1)"));
            if (siguiente && siguiente->isEnabled())
                siguiente->setFocus();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn && (o == Gprorra || o == Grid))
        qvAyu->setMensaje(kAyudaGrid);
    if (e->type() == QEvent::KeyPress && (o == Gprorra || o == Grid)) {
        auto *k = static_cast<QKeyEvent *>(e);
        Qvtool *t = o == Gprorra ? Qvtool2 : Qvtool3;
        const QString tipo = o == Gprorra ? QStringLiteral("A") : QStringLiteral("B");
        const auto habil = [t](Qvtool::Boton b) { return t->isEnabled() && t->BotonHabilitado(Qvtool::indice(b)); };
        if (k->key() == Qt::Key_Insert && habil(Qvtool::Primero)) {
            ModoLineaProrrata(QStringLiteral("A"), tipo);
            return true;
        }
        if (k->key() == Qt::Key_Delete && habil(Qvtool::Borrar)) {
            BorraLineaProrrata(tipo);
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && habil(Qvtool::Modificar)) {
            ModoLineaProrrata(QStringLiteral("M"), tipo);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------------------------------- toolbar actions

void Frm303::GeneraModelo()
{
    if (!PermiteDejar())
        return;
    setEnabled(false);
    Qvtool1->setEnabled(false);
    Mmain::Progreso(true, QStringLiteral("Generando 303..."));
    long desde = Emp, hasta = Emp;
    ComunI::GeneraModelos(desde, hasta, periodo(), true, k303, Mensu303, QStringLiteral("T"));
    MuestraPeriodo();
    ActivaCamposActividad();
    if (Ficha->currentIndex() == kSimplificado)
        CambiaPagina(kSimplificado);
    HabilitaPaginasExonerado();
    AsignaTributacion();
    Gen303::CargaActividadesEpigrafe(*this);
    Mmain::Progreso(false, QString());
    Qvtool1->setEnabled(true);
    setEnabled(true);
    CargaGridProrrata(QStringLiteral("A"), 0);
    CargaGridProrrata(QStringLiteral("B"), 0);
    for (txtNum *n : FrmDat->findChildren<txtNum *>())
        n->setValor(0);
    TDes->clear();
    Ficha->setCurrentIndex(kGeneral);
}

void Frm303::BorraModelo()
{
    if (SoloLectura())
        return;
    bool borrado = false;
    try {
        borrado = ComunMod::BorraModelo(k303, Emp, Emp, true, periodo(), true, FinPeriodo, Mensu303, false, true);
        if (borrado)
            // The activity lines of this period and kind (never those of the other kind).
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM Act303 WHERE ano = ? AND emp = ? AND apli = ? AND per = ? "
                                              "AND mensu = ?"),
                               {Edition::actual().ano(), qint64(Emp), Mmain::Valores().Apli, periodo(), Mensu303},
                               Mmain::Valores().ConnModelos, true);
    } catch (const ErrorSql &) {
    }
    if (borrado) {
        CargaDatos(periodo());
        if (Ficha->currentIndex() == kSimplificado)
            CambiaPagina(kSimplificado);
    }
    focoCasilla01();
}

void Frm303::ListaModelo(bool internet, bool borrador)
{
    if (Cambiado)
        GrabaModelo();
    if (!GrabacionValida)
        return;
    long desde = Emp, hasta = Emp;
    int per = periodo();
    QString mensu = Mensu303, fichero;
    const int r = ComunI::ListaModelos(desde, hasta, per, true, k303, internet, mensu, fichero, borrador);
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
    if (c70 != 0 && num(QStringLiteral("TxtCla46"))->Valor() - c70 < 0) {
        const int b = ComunI::Pregunta(QStringLiteral("La declaración complementaria no puede ser inferior a la original."),
                                       QStringLiteral("Corregir"), QStringLiteral("Continuar"));
        if (b != 2) {
            num(QStringLiteral("TxtCla47"))->setFocus();
            return;
        }
    }
    r_->Mensu = Mensu303;
    const bool nueva = r_->Anadir;
    try {
        if (Ficha->isTabEnabled(kSimplificado)) {
            if (!GrabaActividades())
                return;
        } else {
            r_->GrabarMod(true);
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
    if (linea >= 0) {
        if (Ficha->currentIndex() != kSimplificado)
            Ficha->setCurrentIndex(kSimplificado);
        r_->NumRegSimpl = linea;
        r_->CargarDatosRegSimplificado();
        r_->AsignaValoresRegSimplificado();
        LblNumAcRS->setText(QString::number(linea));
        reglaDias();
    }
}

void Frm303::Posiciona()
{
    long e = Emp;
    int p = periodo();
    if (!ComunI::PosicionaModelo(e, p, k303) || !PermiteDejar())
        return;
    Emp = e;
    Txtper->setText(QString::number(p));
    MuestraPeriodo();
}

void Frm303::ComparaIva()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCompIva"),
                               {{QStringLiteral("Emp"), qint64(Emp)}, {QStringLiteral("Tri"), periodo()},
                                {QStringLiteral("Mensu303"), Mensu303}, {QStringLiteral("NomEmp"), Lblnemp->text()}});
}

// ------------------------------------------------------------------------------------- breakdowns

void Frm303::abreModal(QDialog *d)
{
    if (MuestraModal)
        MuestraModal(d);
}

void Frm303::TeclaDesglose(int &tecla, const QString &imagen)
{
    if (tecla == 13 || tecla == 38 || tecla == 0)
        return;
    tecla = 0;
    if (imagen == QLatin1String("IMGC80"))
        MuestraCasilla80();
    else
        PulsaImagen(imagen);
}

void Frm303::PulsaImagen(const QString &imagen)
{
    const auto it = imagenes().constFind(imagen);
    if (it == imagenes().constEnd())
        return;
    if (imagen == QLatin1String("IMGC14") && !AvisadoC14) {
        const QString p = PeriodoFinalExonerado();
        if (!p.isEmpty()) {
            const int b = ComunI::Mensaje(
                QStringLiteral("Entidad exonerada de la presentación del modelo 390 la modificación de estas casillas podría "
                               "afectar al volumen de ")
                    + QStringLiteral("operaciones declarado en la casilla 80 del modelo del ") + p + QStringLiteral(".\r\n")
                    + QStringLiteral("¿Esta seguro de continuar?"),
                ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
            if (b != ComunI::vbYes) {
                num(QStringLiteral("Txtc14"))->setFocus();
                return;
            }
            AvisadoC14 = true;
        }
    }
    if (it->panel)
        MuestraDesglose1(QString::fromUtf8(it->tipo));
    else
        MuestraDesglose(QString::fromUtf8(it->tipo));
    if (*it->caja)
        if (QWidget *c = control(QString::fromUtf8(it->caja)))
            c->setFocus();
}

namespace {
template <class V> void muestraDesglose(Frm303 &f, Cls303 &r, const QString &tipo, const QString &sii, bool ro,
                                        const std::function<void(QDialog *)> &muestra)
{
    auto *d = new V(&f);
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->Tipo = tipo;
    d->CL303 = &r;
    d->Mod340 = sii;
    d->SoloLectura = ro;
    if (muestra)
        muestra(d);
    delete d;
}
}

void Frm303::MuestraDesglose(const QString &tipo)
{
    muestraDesglose<Frm303Des>(*this, *r_, tipo, Sii, SoloLectura(), MuestraModal);
    // The boxes read back and recomputed; stored only by the save.
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
}

void Frm303::MuestraDesglose1(const QString &tipo)
{
    muestraDesglose<Frm303Des1>(*this, *r_, tipo, Sii, SoloLectura(), MuestraModal);
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
}

void Frm303::MuestraCasilla80()
{
    if (!ImgC80->isEnabled())
        return;
    // The window reads the editor's boxes through the record; nothing is stored before it opens.
    try {
        if (!SoloLectura())
            r_->RecuperaValores(true);
    } catch (const ErrorSql &) {
    }
    auto *d = new Frm303Cas80(this);
    d->CL303 = r_.get();
    d->SoloLectura = SoloLectura();
    abreModal(d);
    const bool grabada = d->grabada();
    delete d;
    if (grabada) {
        num(QStringLiteral("txtCla80"))->setValor(r_->C80);
        Cambiado = true;
        // Saved as the user's own save is: with the checks before saving.
        GrabaModelo();
    }
    CompruebaAvisoCasilla80();
    txtNum *c80 = num(QStringLiteral("txtCla80"));
    if (c80->isEnabled() && !c80->Locked())
        c80->setFocus();
}

// ------------------------------------------------------------------------------------- rules of the result page

void Frm303::ReglaCasilla70()
{
    if (num(QStringLiteral("TxtCla47"))->Valor() < 0) {
        ComunI::Mensaje(QStringLiteral("Sólo debe imputar cantidades negativas en la casilla complementaria si ya ha "
                                       "compensado esa cantidad en un modelo posterior o ya le han efectuado la devolución "
                                       "de la misma."),
                        ComunI::vbInformation);
        return;
    }
    if (Ficha->isTabEnabled(kExonerados)) {
        Ficha->setCurrentIndex(kExonerados);
    } else if (Ficha->isTabEnabled(kProrratas)) {
        Ficha->setCurrentIndex(kProrratas);
    } else {
        GrabaModelo();
        Ficha->setCurrentIndex(kGeneral);
    }
}

void Frm303::ReglaTributacion()
{
    const QString t = CmbTributacion->currentText().left(1);
    const QString guardada = r_->Tributacion.trimmed();
    if (t != QLatin1String("0") && (guardada.isEmpty() || guardada == QLatin1String("0")) && !cargando_)
        ChkAct->setChecked(true);
}

void Frm303::ReglaConcursal()
{
    const bool fecha = CmbConcursal->currentIndex() > 0;
    txtFecCon->setEnabled(fecha);
    if (!fecha)
        txtFecCon->setFecha(QDate());
    if (!cargando_)
        Cambiado = true;
}

// ------------------------------------------------------------------------------------- activity lines

void Frm303::reglaDias()
{
    txtNum *d = num(QStringLiteral("tDAnt"));
    d->setEnabled(ChkTemp->isChecked() && periodo() != 4);
    if (!ChkTemp->isChecked())
        d->setValor(0);
}

void Frm303::ponTotalActividades()
{
    try {
        r_->TotalesActAgricolas();
        r_->TotalesRegSimplificados();
    } catch (const ErrorSql &) {
    }
    num(QStringLiteral("txtNum9"))->setValor(r_->TotIngRegSimpl + r_->TotIngCtaAgr);
}

void Frm303::muestraLineaAgricola(const QString &contador)
{
    LblNumAcAg->setText(contador);
    try {
        r_->CargarDatosActAgricola();
    } catch (const ErrorSql &) {
    }
    r_->AsignaValoresActAgricola();
}

void Frm303::muestraLineaSimplificada(const QString &contador)
{
    LblNumAcRS->setText(contador);
    try {
        r_->CargarDatosRegSimplificado();
    } catch (const ErrorSql &) {
    }
    r_->AsignaValoresRegSimplificado();
    reglaDias();
}

void Frm303::CargaActividades()
{
    const bool c = cargando_;
    cargando_ = true;
    try {
        r_->NumActAgri = r_->PrimerActAgricola();
        muestraLineaAgricola(QString::number(r_->NumActAgri));
        r_->NumRegSimpl = r_->PrimerRegSimplificado();
        muestraLineaSimplificada(QString::number(r_->NumRegSimpl));
    } catch (const ErrorSql &) {
    }
    ponTotalActividades();
    cargando_ = c;
}

void Frm303::SiguienteAgricola()
{
    if (LblNumAcAg->text() == QLatin1String("Nuevo"))
        return;
    try {
        if (r_->UltActAgricola() == LblNumAcAg->text().toInt()) {
            // A new line takes the number after the highest stored one, never a stored one.
            r_->NumActAgri = r_->UltActAgricola() + 1;
            muestraLineaAgricola(QStringLiteral("Nuevo"));
        } else {
            r_->NumActAgri = r_->SigActAgricola();
            muestraLineaAgricola(QString::number(r_->NumActAgri));
        }
    } catch (const ErrorSql &) {
    }
}

void Frm303::AnteriorAgricola()
{
    try {
        if (LblNumAcAg->text() == QLatin1String("Nuevo")) {
            r_->NumActAgri = r_->UltActAgricola();
        } else {
            const int a = r_->AntActAgricola();
            if (a == 0)
                return;
            r_->NumActAgri = a;
        }
        muestraLineaAgricola(QString::number(r_->NumActAgri));
    } catch (const ErrorSql &) {
    }
}

void Frm303::SiguienteSimplificada()
{
    if (LblNumAcRS->text() == QLatin1String("Nuevo"))
        return;
    try {
        if (r_->UltRegSimplificado() == LblNumAcRS->text().toInt()) {
            r_->NumRegSimpl = r_->UltRegSimplificado() + 1;
            muestraLineaSimplificada(QStringLiteral("Nuevo"));
        } else {
            r_->NumRegSimpl = r_->SigRegSimplificado();
            muestraLineaSimplificada(QString::number(r_->NumRegSimpl));
        }
    } catch (const ErrorSql &) {
    }
}

void Frm303::AnteriorSimplificada()
{
    try {
        if (LblNumAcRS->text() == QLatin1String("Nuevo")) {
            r_->NumRegSimpl = r_->UltRegSimplificado();
            muestraLineaSimplificada(QString::number(r_->NumRegSimpl));
        } else if (const int a = r_->AntRegSimplificado(); a != 0) {
            r_->NumRegSimpl = a;
            muestraLineaSimplificada(QString::number(r_->NumRegSimpl));
        }
    } catch (const ErrorSql &) {
    }
    ponTotalActividades();
    reglaDias();
}

void Frm303::BorraActividad(int tipo)
{
    QLabel *contador = tipo == 1 ? LblNumAcAg : LblNumAcRS;
    if (SoloLectura() || contador->text() == QLatin1String("Nuevo"))
        return;
    if (ComunI::Mensaje(QStringLiteral("¿Desea borrar la actividad Nº: ") + contador->text() + QStringLiteral(".?"),
                        ComunI::vbYesNo | ComunI::vbQuestion)
        != ComunI::vbYes)
        return;
    if (tipo == 2)
        ComunI::Mensaje(QStringLiteral("El borrado afecta unicamente a los datos de módulos y al ingreso a cuenta de la "
                                       "actividad, no se eliminan el resto de cuotas devengadas ni el iva deducible  ya "
                                       "que son comunes a todas las actividades"),
                        ComunI::vbInformation, QString(), true, 5);
    try {
        if (tipo == 1) {
            r_->BorrarActAgricola();
            int n = r_->SigActAgricola();
            if (n == 0)
                n = r_->UltActAgricola();
            r_->NumActAgri = n;
            muestraLineaAgricola(QString::number(n));
        } else {
            r_->BorrarRegSimplificado();
            int n = r_->SigRegSimplificado();
            if (n == 0)
                n = r_->UltRegSimplificado();
            r_->NumRegSimpl = n;
            muestraLineaSimplificada(QString::number(n));
        }
        ponTotalActividades();
        r_->GrabarMod(true);
        r_->AsignaValoresRegSimplificado();
        Lblestado->setText(QStringLiteral("Guardado"));
        Cambiado = false;
    } catch (const ErrorSql &) {
    }
}

bool Frm303::GrabaActividades()
{
    if (SoloLectura())
        return false;
    try {
        if (r_->NumActAgri == 0)
            r_->NumActAgri = 1;
        r_->GrabarActAgricola(true);
        if (!letras(QStringLiteral("TxtCodAgr"))->text().trimmed().isEmpty()
            && (LblNumAcAg->text() == QLatin1String("0") || LblNumAcAg->text() == QLatin1String("Nuevo")))
            LblNumAcAg->setText(QString::number(r_->NumActAgri));
        if (r_->NumRegSimpl == 0)
            r_->NumRegSimpl = 1;
        r_->GrabarRegSimplificado(true);
        if ((LblNumAcRS->text() == QLatin1String("0") || LblNumAcRS->text() == QLatin1String("Nuevo"))
            && !r_->Epi.isEmpty())
            LblNumAcRS->setText(QString::number(r_->NumRegSimpl));
        r_->AsignaValoresActAgricola();
        ponTotalActividades();
        r_->GrabarMod(true);
        r_->AsignaValoresRegSimplificado();
        Lblestado->setText(QStringLiteral("Guardado"));
        Cambiado = false;
    } catch (const ErrorSql &) {
        return false;
    }
    return true;
}

void Frm303::ReglaTemporada()
{
    txtNum *d = num(QStringLiteral("tDAnt"));
    d->setEnabled(ChkTemp->isChecked() && periodo() != 4);
    if (!ChkTemp->isChecked())
        d->setValor(0);
    else if (d->isEnabled())
        d->setFocus();
    GrabaActividades();
}

// ------------------------------------------------------------------------------------- year-end page

bool Frm303::UltimoPeriodo() const
{
    const int p = periodo();
    return (p == 4 && Mensu303 == QLatin1String("T")) || (p == 12 && Mensu303 == QLatin1String("M"));
}

bool Frm303::Exenta390()
{
    const ValoresPrograma &v = Mmain::Valores();
    try {
        if (v.Apli == QLatin1String("O"))
            return ModSQL::ExisteColumna(QStringLiteral("ramas"), QStringLiteral("ram_ex390"), v.ConnOrigen)
                && ModSQL::ExisteRegistro(QStringLiteral("SELECT ram_emp FROM ramas WHERE ram_emp = ? AND ram_ex390 = 'S' "
                                                         "AND ejer = ?"),
                                          {qint64(Emp), Edition::actual().ano()}, v.ConnOrigen);
        return ModSQL::ExisteColumna(QStringLiteral("empconta"), QStringLiteral("emp_ex390"), v.ConnOrigen)
            && ModSQL::ExisteRegistro(QStringLiteral("SELECT emp_cod FROM empconta WHERE emp_cod = ? AND apli = 'C' "
                                                     "AND emp_ex390 = 'S'"),
                                      {qint64(Emp)}, v.ConnOrigen);
    } catch (const ErrorSql &) {
        return false;
    }
}

void Frm303::HabilitaPaginasExonerado()
{
    AvisadoC01 = AvisadoBIva10 = AvisadoBIva21 = AvisadoC14 = false;
    const bool ultimo = (r_->MensuClave() == QLatin1String("T") && r_->Per == 4)
                     || (r_->MensuClave() == QLatin1String("M") && r_->Per == 12);
    const bool activa = ultimo && Exenta390();
    Ficha->setTabEnabled(kExonerados, activa);
    Ficha->setTabEnabled(kProrratas, activa);
    // 2021: box 61 up to June, boxes 120 to 124 from July.
    if (!Edition::actual().es2020()) {
        const bool segunda = Gen303::SegundaMitad2021(r_->MensuClave(), r_->Per);
        num(QStringLiteral("TxtCla44"))->setEnabled(!segunda);
        for (const char *c : {"TxtCla120", "TxtCla122", "TxtCla123", "TxtCla124"})
            num(QString::fromUtf8(c))->setEnabled(segunda);
    }
}

void Frm303::AsignaTributacion()
{
    const bool c = cargando_;
    cargando_ = true;
    CmbTributacion->setEnabled(!SoloLectura());
    if (Mmain::Valores().Apli == QLatin1String("C") || Mensu303 == QLatin1String("M")) {
        CmbTributacion->setCurrentIndex(ModSQL::BuscaEnLista(elementos(QStringLiteral("CmbTributacion")),
                                                             QStringLiteral("3"), 1, false));
        CmbTributacion->setEnabled(false);
        cargando_ = c;
        return;
    }
    const auto no0 = [this](const char *n) { return numero(QString::fromUtf8(n)) != 0; };
    const bool general = no0("TxtCla21") || no0("TxtCla37");
    const bool simplificado = no0("TxtCla48Act") || no0("TxtCla58") || no0("TxtCla54");
    QString t;
    if (simplificado && !general)
        t = QStringLiteral("1");
    else if (simplificado && general)
        t = QStringLiteral("2");
    else if (general)
        t = QStringLiteral("3");
    if (!t.isEmpty())
        CmbTributacion->setCurrentIndex(ModSQL::BuscaEnLista(elementos(QStringLiteral("CmbTributacion")), t, 1, false));
    cargando_ = c;
}

QString Frm303::PeriodoFinalExonerado()
{
    if (UltimoPeriodo() || !Exenta390())
        return QString();
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT mensu FROM mod303 WHERE ano = ? AND emp = ? AND apli = ? "
                                          "AND ((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))"),
                       {Edition::actual().ano(), qint64(Emp), v.Apli}, v.ConnModelos);
    } catch (const ErrorSql &) {
        return QString();
    }
    QString r;
    if (!rs.Eof())
        r = rs.campo(QStringLiteral("mensu")).aTexto() == QLatin1String("T") ? QStringLiteral("4 trimestre")
                                                                              : QStringLiteral("mes 12");
    ModSQL::CierraRs(rs);
    return r;
}

void Frm303::AvisoCasillasVolumen(bool &avisado, QWidget *caja, int &tecla)
{
    if (avisado)
        return;
    const QString p = PeriodoFinalExonerado();
    if (p.isEmpty())
        return;
    const int b = ComunI::Mensaje(
        QStringLiteral("Entidad exonerada de la presentación del modelo 390 la modificación de estas casillas variará el "
                       "volumen de ")
            + QStringLiteral("operaciones declarado en la casilla 80 del modelo del ") + p + QStringLiteral(".\r\n")
            + QStringLiteral("¿Esta seguro de continuar?"),
        ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
    if (b != ComunI::vbYes)
        tecla = 0;
    else
        avisado = true;
    caja->setFocus();
}

void Frm303::MarcaSinVolumen(bool &sin)
{
    QList<const char *> cajas;
    for (const Operacion &o : kOperaciones)
        if (deLaEdicion(o))
            cajas << o.casilla;
    if (sin)
        for (const char *c : cajas)
            num(QStringLiteral("txtCla") + QString::fromUtf8(c))->setValor(0);
    sin = !sin;
    for (const char *c : cajas) {
        txtNum *n = num(QStringLiteral("txtCla") + QString::fromUtf8(c));
        n->setLocked(!sin || SoloLectura() || QLatin1String(c) == QLatin1String("88"));
    }
}

bool Frm303::CompruebaExonerado390()
{
    if (!Ficha->isTabEnabled(kProrratas))
        return true;
    for (const Operacion &o : kOperaciones)
        if (deLaEdicion(o) && num(QStringLiteral("txtCla") + QString::fromUtf8(o.casilla))->Valor() != 0)
            return true;
    if (!letras(QStringLiteral("txtNoVolOpe"))->text().trimmed().isEmpty())
        return true;
    const int b = ComunI::Mensaje(
        QStringLiteral("La entidad está exonerada del modelo 390 y no ha cumplimentado datos en el apartado 'Operaciones "
                       "realizadas en el ejercicio' y tampoco ha marcado la casilla que indica que no tiene volumen de "
                       "operaciones en el ejercicio. ")
            + QStringLiteral("\r\n") + QStringLiteral("Este fichero generará el siguiente error de validación al presentarlo en la aeat: ")
            + QStringLiteral("\r\n")
            + QStringLiteral("30640  si '¿existe volumen anual de operaciones (art. 121 liva)? = 'Si' debe cumplimentar las "
                             "'operaciones realizadas en el ejercicio'.")
            + QStringLiteral("\r\n\r\n") + QStringLiteral("¿Desea continuar de todas formas?"),
        ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2);
    return b == ComunI::vbYes;
}

void Frm303::CompruebaAvisoCasilla80()
{
    TimerAvi->stop();
    ImgAyu2->hide();
    Aviso->hide();
    if (letras(QStringLiteral("txtNoVolOpe"))->text() == QLatin1String("X"))
        return;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(C14Sum) AS C14Sum FROM mod303 WHERE emp = ? AND apli = ? AND ano = ?"),
                       {qint64(Emp), v.Apli, Edition::actual().ano()}, v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    if (!rs.Eof()) {
        const double s = QvaRCom::Redondea(QvaRCom::NuloACero(rs.campo(QStringLiteral("C14Sum"))).aNumero(), 2);
        if (s != 0 && r_->C80Desglose == 0 && r_->Cas80Manual != QLatin1String("S"))
            TimerAvi->start();
    }
    ModSQL::CierraRs(rs);
}

// ------------------------------------------------------------------------------------- prorrata page

bool Frm303::panelProrrataAbierto() const
{
    return !fraDatPro->isHidden();
}

bool Frm303::panelGrupoAbierto() const
{
    return FrmDat->isEnabled();
}

double Frm303::PorcentajeProrrata(const QString &tipo, double total, double deducible)
{
    if (tipo.trimmed().isEmpty())
        return 0;
    const double r = 100 * deducible / (total == 0 ? 1 : total);
    const double t = QvaRCom::Trunca(r, 0);
    return t != r ? t + 1 : r;
}

void Frm303::CalculaPorcentajeProrrata()
{
    num(QStringLiteral("Tnpro(2)"))->setValor(PorcentajeProrrata(letras(QStringLiteral("Tpro(2)"))->text(),
                                                                 numero(QStringLiteral("Tnpro(0)")),
                                                                 numero(QStringLiteral("Tnpro(1)"))));
}

void Frm303::SumaDeducciones()
{
    double s = 0;
    for (int i : {1, 3, 5, 7, 9, 11, 13, 15, 16})
        s += numero(QStringLiteral("Txtnum(%1)").arg(i));
    ponNumero(QStringLiteral("Txtnum(17)"), s);
}

int Frm303::linActual(const QString &tipo) const
{
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    const int f = g->currentRow();
    if (f < 0 || !g->item(f, 0))
        return 0;
    return g->item(f, 0)->data(Qt::UserRole).toInt();
}

void Frm303::CargaGridProrrata(const QString &tipo, int lin)
{
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? AND tipo = ? "
                                          "ORDER BY lin"),
                       {Edition::actual().ano(), qint64(r_->Emp ? r_->Emp : Emp), v.Apli, tipo}, v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const auto importe = [&](const char *c) {
        auto *i = new QTableWidgetItem(es.toString(QvaRCom::NuloACero(rs.campo(QString::fromUtf8(c))).aNumero(), 'f', 2));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    g->setRowCount(0);
    int actual = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = g->rowCount();
        g->insertRow(f);
        const int n = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("lin"))).aNumero());
        QTableWidgetItem *primera;
        if (tipo == QLatin1String("A")) {
            primera = new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT02"))));
            g->setItem(f, 0, primera);
            g->setItem(f, 1, importe("Pro01"));
            g->setItem(f, 2, importe("Pro02"));
            g->setItem(f, 3, new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT03")))));
            auto *p = new QTableWidgetItem(QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro03"))).aNumero()));
            p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(f, 4, p);
        } else {
            primera = new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT01"))));
            g->setItem(f, 0, primera);
            g->setItem(f, 1, importe("C717"));
            // The group's boxes, for the panel under the grid.
            QVariantList valores;
            for (const char *c : kColumnasGrupo)
                valores << QvaRCom::NuloACero(rs.campo(QString::fromUtf8(c))).aNumero();
            primera->setData(Qt::UserRole + 1, valores);
        }
        primera->setData(Qt::UserRole, n);
        if (tipo == QLatin1String("A")) {
            primera->setData(Qt::UserRole + 1, QVariantList{QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro01"))).aNumero(),
                                                            QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro02"))).aNumero(),
                                                            QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro03"))).aNumero()});
        }
        if (n == lin)
            actual = f;
    }
    ModSQL::CierraRs(rs);
    if (tipo == QLatin1String("B"))
        FrmDat->setEnabled(false);
    g->setCurrentCell(actual >= 0 ? actual : (g->rowCount() > 0 ? 0 : -1), 0);
    if (tipo == QLatin1String("B"))
        cargaPanelGrupo();
}

void Frm303::cargaPanelGrupo()
{
    const int f = Grid->currentRow();
    if (f < 0 || !Grid->item(f, 0))
        return;
    const QVariantList v = Grid->item(f, 0)->data(Qt::UserRole + 1).toList();
    TDes->setText(Grid->item(f, 0)->text());
    for (int i = 0; i < 18 && i < v.size(); ++i)
        ponNumero(QStringLiteral("Txtnum(%1)").arg(i), v.at(i).toDouble());
}

void Frm303::ModoLineaProrrata(const QString &modo, const QString &tipo)
{
    if (SoloLectura() && modo != QLatin1String("B"))
        return;
    if (tipo == QLatin1String("B")) {
        NuevaLinea = modo == QLatin1String("A");
        FrmDat->setEnabled(true);
        if (modo == QLatin1String("B")) {
            EstadoBotonesProrrata(true, tipo);
            FrmDat->setEnabled(false);
            Grid->setFocus();
            cargaPanelGrupo();
            return;
        }
        EstadoBotonesProrrata(false, tipo);
        if (modo == QLatin1String("A")) {
            TDes->clear();
            for (int i = 0; i < 18; ++i)
                ponNumero(QStringLiteral("Txtnum(%1)").arg(i), 0);
        }
        num(QStringLiteral("Txtnum(17)"))->setLocked(true);
        if (TDes->isVisible() && TDes->isEnabled())
            TDes->setFocus();
        return;
    }
    NuevaLinea = false;
    fraDatPro->setVisible(modo != QLatin1String("B"));
    if (modo == QLatin1String("B")) {
        EstadoBotonesProrrata(true, tipo);
        return;
    }
    EstadoBotonesProrrata(false, tipo);
    if (modo == QLatin1String("A")) {
        letras(QStringLiteral("Tpro(1)"))->clear();
        letras(QStringLiteral("Tpro(2)"))->clear();
        for (int i = 0; i < 3; ++i)
            ponNumero(QStringLiteral("Tnpro(%1)").arg(i), 0);
        NuevaLinea = true;
    } else {
        const int f = Gprorra->currentRow();
        if (f >= 0) {
            const QVariantList v = Gprorra->item(f, 0)->data(Qt::UserRole + 1).toList();
            letras(QStringLiteral("Tpro(1)"))->setText(Gprorra->item(f, 0)->text());
            letras(QStringLiteral("Tpro(2)"))->setText(Gprorra->item(f, 3)->text());
            for (int i = 0; i < 3 && i < v.size(); ++i)
                ponNumero(QStringLiteral("Tnpro(%1)").arg(i), v.at(i).toDouble());
        }
    }
    num(QStringLiteral("Tnpro(2)"))->setLocked(true);
    if (control(QStringLiteral("Tpro(1)"))->isEnabled())
        control(QStringLiteral("Tpro(1)"))->setFocus();
}

bool Frm303::CompruebaLineaProrrata(int campo, bool completa)
{
    txtLetras *cnae = letras(QStringLiteral("Tpro(1)"));
    if ((campo == 2 || completa) && cnae->text().trimmed().size() < 3) {
        ComunI::Mensaje(QStringLiteral("El C.N.A.E. tienen que ser 3 dígitos."), ComunI::vbInformation);
        cnae->setFocus();
        return false;
    }
    if ((campo == 0 || campo == 1 || completa) && numero(QStringLiteral("Tnpro(1)")) > numero(QStringLiteral("Tnpro(0)"))) {
        ComunI::Mensaje(QStringLiteral("El importe de operaciones con derecho a deducción no puede ser superior al importe "
                                       "de operaciones."),
                        ComunI::vbInformation);
        control(campo == 0 ? QStringLiteral("Tnpro(0)") : QStringLiteral("Tnpro(1)"))->setFocus();
        return false;
    }
    if (campo != 4 && !completa)
        return true;
    QString codigo;
    try {
        codigo = ComunMod::EligeCnae(cnae);
    } catch (const ErrorSql &) {
    }
    cnae->setText(codigo);
    if (codigo.isEmpty()) {
        cnae->setFocus();
        return false;
    }
    return true;
}

void Frm303::GrabaLineaProrrata(const QString &tipo)
{
    if (SoloLectura())
        return;
    if (tipo == QLatin1String("A")) {
        if (!CompruebaLineaProrrata(2, true))
            return;
        CalculaPorcentajeProrrata();
    } else {
        SumaDeducciones();
    }
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const qint64 emp = r_->Emp ? r_->Emp : Emp;
    int lin = 0;
    try {
        if (NuevaLinea) {
            Recordset rs;
            ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(lin) AS t FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? "
                                              "AND tipo = ?"),
                           {ano, emp, v.Apli, tipo}, v.ConnModelos);
            lin = int(rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("t"))).aNumero()) + 1;
            ModSQL::CierraRs(rs);
        } else {
            lin = linActual(tipo);
        }
        ModSQL::Parametros p;
        QString sql;
        if (tipo == QLatin1String("B")) {
            QStringList cols;
            for (const char *c : kColumnasGrupo)
                cols << QString::fromUtf8(c);
            for (int i = 0; i < 18; ++i)
                p << numero(QStringLiteral("Txtnum(%1)").arg(i));
            p << TDes->text();
            if (NuevaLinea) {
                sql = QStringLiteral("INSERT INTO prorra303 (%1, ProT01, ano, emp, apli, lin, tipo) VALUES (%2?, ?, ?, ?, ?, ?)")
                          .arg(cols.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(18));
            } else {
                sql = QStringLiteral("UPDATE prorra303 SET %1 = ?, ProT01 = ? WHERE ano = ? AND emp = ? AND apli = ? "
                                     "AND lin = ? AND tipo = ?")
                          .arg(cols.join(QStringLiteral(" = ?, ")));
            }
        } else {
            p << QString() << letras(QStringLiteral("Tpro(1)"))->text() << numero(QStringLiteral("Tnpro(0)"))
              << numero(QStringLiteral("Tnpro(1)")) << letras(QStringLiteral("Tpro(2)"))->text().toUpper()
              << int(numero(QStringLiteral("Tnpro(2)")));
            if (NuevaLinea)
                sql = QStringLiteral("INSERT INTO prorra303 (ProT01, ProT02, Pro01, Pro02, ProT03, Pro03, ano, emp, apli, "
                                     "lin, tipo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            else
                sql = QStringLiteral("UPDATE prorra303 SET ProT01 = ?, ProT02 = ?, Pro01 = ?, Pro02 = ?, ProT03 = ?, "
                                     "Pro03 = ? WHERE ano = ? AND emp = ? AND apli = ? AND lin = ? AND tipo = ?");
        }
        p << ano << emp << v.Apli << lin << tipo;
        // A changed line is updated in place: a failure never loses the stored line.
        ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
    } catch (const ErrorSql &) {
        return;
    }
    CargaGridProrrata(tipo, lin);
    ModoLineaProrrata(QStringLiteral("B"), tipo);
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    if (g->isEnabled())
        g->setFocus();
}

void Frm303::BorraLineaProrrata(const QString &tipo)
{
    if (SoloLectura())
        return;
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de borrar el apunte actual ?"),
                        ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
        == ComunI::vbYes) {
        const ValoresPrograma &v = Mmain::Valores();
        try {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? AND lin = ? "
                                              "AND tipo = ?"),
                               {Edition::actual().ano(), qint64(r_->Emp ? r_->Emp : Emp), v.Apli, linActual(tipo), tipo},
                               v.ConnModelos, true);
        } catch (const ErrorSql &) {
        }
        CargaGridProrrata(tipo, 0);
        EstadoBotonesProrrata(true, tipo);
    }
    if (g->isEnabled())
        g->setFocus();
}

void Frm303::EstadoBotonesProrrata(bool navegar, const QString &tipo)
{
    const bool bloqueado = SoloLectura();
    Qvtool *propia = tipo == QLatin1String("A") ? Qvtool2 : Qvtool3;
    Qvtool *otra = tipo == QLatin1String("A") ? Qvtool3 : Qvtool2;
    QTableWidget *grid = tipo == QLatin1String("A") ? Gprorra : Grid;
    QTableWidget *otraGrid = tipo == QLatin1String("A") ? Grid : Gprorra;
    const auto boton = [](Qvtool *t, Qvtool::Boton b, bool h) { t->HabiBoton(Qvtool::indice(b), h); };
    const auto ninguno = [&](Qvtool *t) {
        for (int b = Qvtool::Primero; b < Qvtool::NumBotones; ++b)
            boton(t, Qvtool::Boton(b), false);
    };
    // The main toolbar only while no line is open.
    Qvtool1->setEnabled(navegar);
    barraHabilitada_ = navegar;
    otra->setEnabled(navegar);
    ninguno(otra);
    if (navegar && !bloqueado) {
        boton(otra, Qvtool::Primero, true);
        boton(otra, Qvtool::Modificar, otraGrid->rowCount() > 0);
        boton(otra, Qvtool::Borrar, otraGrid->rowCount() > 0);
    }
    ninguno(propia);
    propia->setEnabled(true);
    if (bloqueado) {
        grid->setEnabled(false);
        otraGrid->setEnabled(false);
        propia->setEnabled(false);
        otra->setEnabled(false);
    } else if (navegar) {
        boton(propia, Qvtool::Primero, true);
        boton(propia, Qvtool::Modificar, grid->rowCount() > 0);
        boton(propia, Qvtool::Borrar, grid->rowCount() > 0);
        grid->setEnabled(true);
        otraGrid->setEnabled(true);
        grid->setFocus();
    } else {
        boton(propia, Qvtool::Grabar, true);
        boton(propia, Qvtool::Cerrar, true);
        grid->setEnabled(false);
        otraGrid->setEnabled(false);
    }
}
