/*
 * Drives one editor window for several withholding returns, shaped by a DisenoEditor that gives
 * the boxes, captions, layout and record factory. The constructor builds the controls, the opener
 * then sets company and period, and the first show loads the return through MuestraEmpresa and
 * CargaPeriodo. Each load makes a new record and ties it to the boxes with two lambdas, so the
 * record reads and writes the screen by box number. Typing raises Modificado, and PuedeDejar
 * checks it before the window closes, moves or generates. Grabar and AlternaBloqueo write through
 * guardado, which works with the copy of the stored return taken at load.
 */
#include "models/comun/estado_declaracion.h"
#include "models/comun/win/frmretencion.h"
#include "models/comun/win/escrituras_editor.h"
#include "models/comun/win/cabecera_periodo.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/recordset.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/win/cambios_editor.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The Qt parent owns the label, so no caller deletes it.
QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    return l;
}

// Adds mas to the label's own point size, so 8 turns a 9 point font into 17. It hands the same
// label back, which lets the calls nest inside addWidget.
QLabel *negrita(QLabel *l, int mas = 0)
{
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + mas);
    l->setFont(f);
    return l;
}

}

// d_ is copied before construye runs because the whole layout is read from it. Emp, Tri and Mensu
// are not set yet, so nothing is loaded here; the empty record just keeps reg_ filled until
// showEvent loads the real one.
FrmRetencion::FrmRetencion(const DisenoEditor &diseno, QWidget *parent) : QWidget(parent), d_(diseno)
{
    // A design without its own window name gets "Frm" plus the model, as in Frm115; model 111 is
    // the exception and becomes Frm110.
    setObjectName(!d_.ventana.isEmpty() ? d_.ventana
                                         : QStringLiteral("Frm") + (d_.modelo == QLatin1String("111") ? QStringLiteral("110") : d_.modelo));
    setWindowTitle(d_.caption);
    construye();
    reg_ = d_.registro();
}

// Makes the box for one number and enters it in cajas_, where the load, the printing and Txtclave
// look it up. The design decides its kind: a whole count, a column total, a result or a plain
// amount. A number built twice would replace the first box in the map.
txtNum *FrmRetencion::nuevaCaja(int caja)
{
    auto *t = new txtNum(this);
    t->setObjectName(QStringLiteral("Txtclave%1").arg(caja));
    t->setIndex(caja);
    t->setNegativos(false);
    const bool entero = d_.enteros.contains(caja);
    t->setDecimales(entero ? 0 : 2);
    if (entero) {
        t->setEnteros(6);
        t->setMaxLength(7);
        t->setTeclaAnterior(false);
    } else {
        t->setMaxLength(18);
    }
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(entero ? 80 : 140);
    const bool resultado = d_.resultados.contains(caja);
    t->setStyleSheet(resultado ? QStringLiteral("QLineEdit { background: #FFFFC0; color: #C00000; }")
                     : d_.cajasTotales.contains(caja) ? QStringLiteral("QLineEdit { background: #C8F0C8; color: #000080; }")
                                                      : QStringLiteral("QLineEdit { color: #000080; }"));
    // Totals stay out of the Tab order but can still be reached with the mouse.
    if (d_.cajasTotales.contains(caja))
        t->setFocusPolicy(Qt::ClickFocus);
    // TeclaCaja turns Enter in cajaGraba into a save, so that box must not act on Enter by itself.
    if (resultado || caja == d_.cajaGraba)
        t->setTeclaEnter(false);
    // In model 123 the results are boxes 6 and 8, whose captions give them as sums of other boxes,
    // so they can be clicked but not typed into.
    if (d_.modelo == QLatin1String("123") && resultado) {
        t->setFocusPolicy(Qt::ClickFocus);
        t->setLocked(true);
    }
    // Box 30 is [28] - [29] by its caption, so it is locked, yet Enter in it still saves through
    // TeclaCaja.
    if (d_.modelo == QLatin1String("111") && caja == 30)
        t->setLocked(true);
    // CargaPeriodo clears this flag again after it has filled the boxes, so that only later
    // changes count as edits.
    connect(t, &CajaFamilia::Change, this, [this](int) { Modificado = true; });
    connect(t, &CajaFamilia::KeyPress, this, [this](int i, int &k) { TeclaCaja(i, k); });
    cajas_.insert(caja, t);
    return t;
}

// The fixed five-section grid. Box numbers run on from one counter: four sections of two rows and
// one of a single row, three boxes each, give 1 to 27, and the closing rows add 28 to 30. Concepto
// works the same numbering backwards by arithmetic, so a change to the sections here must be made
// there too.
QWidget *FrmRetencion::construyeRejilla()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(3);
    g->addWidget(negrita(etiqueta(QStringLiteral("LblTitCajas"), QStringLiteral("Retenciones e ingresos a cuenta del IRPF"), w)),
                 0, 0, 1, 4);
    // especie true gives a section two rows, cash and in kind; false gives it one row that covers
    // both.
    struct Seccion { const char *titulo; bool especie; };
    const Seccion secciones[5] = {
        {"I. Rendimientos del Trabajo ", true},
        {"II. Rendimientos de actividades económicas", true},
        {"III. Premios por la participación en juegos, concursos, rifas o combinaciones aleatorias", true},
        {"IV. Ganancias patrimoniales de aprovechamientos forestales de los vecinos en montes públicos", true},
        {"V. Cesión derechos de imagen. Ingresos a cuenta previstos en el art.76.9 de la Ley 40/1998", false}};
    int fila = 1, caja = 1;
    for (int s = 0; s < 5; ++s) {
        auto *t = negrita(etiqueta(QStringLiteral("LblSeccion%1").arg(s + 1), QString::fromUtf8(secciones[s].titulo), w));
        g->addWidget(t, fila++, 0, 1, 4);
        g->addWidget(etiqueta(QString(), QStringLiteral("Nº. Perceptores"), w), fila, 1);
        g->addWidget(etiqueta(QString(), QStringLiteral("Importe percepciones"), w), fila, 2);
        g->addWidget(etiqueta(QString(), QStringLiteral("Importe retenciones"), w), fila, 3);
        ++fila;
        const int filas = secciones[s].especie ? 2 : 1;
        for (int f = 0; f < filas; ++f, ++fila) {
            g->addWidget(etiqueta(QString(), secciones[s].especie ? (f == 0 ? QStringLiteral("Dinerarios") : QStringLiteral("Especie"))
                                                                  : QStringLiteral("Dinerarios o en especie"),
                                  w),
                         fila, 0, Qt::AlignRight);
            // caja is never reset between rows or sections. The in-kind row of section II (s = 1,
            // f = 1) therefore gets boxes 10, 11 and 12.
            for (int c = 0; c < 3; ++c, ++caja) {
                auto *h = new QHBoxLayout;
                h->addWidget(etiqueta(QString(), QStringLiteral("%1").arg(caja, 2, 10, QLatin1Char('0')), w));
                h->addWidget(nuevaCaja(caja));
                h->addStretch(1);
                g->addLayout(h, fila, 1 + c);
            }
        }
    }
    const char *finales[3] = {"Total liquidación. Suma retenciones ( 03+06+09+12+15+18+21+24+27 )",
                              "Complementaria. Resultado anterior declaración", "Resultado a ingresar ( [28] - [29])"};
    // The caption takes the first three columns, so boxes 28 to 30 line up under the amounts
    // withheld.
    for (int i = 0; i < 3; ++i, ++fila) {
        g->addWidget(etiqueta(QString(), QString::fromUtf8(finales[i]), w), fila, 0, 1, 3, Qt::AlignRight);
        auto *h = new QHBoxLayout;
        h->addWidget(etiqueta(QString(), QString::number(28 + i), w));
        h->addWidget(nuevaCaja(28 + i));
        g->addLayout(h, fila, 3);
    }
    g->setColumnStretch(0, 1);
    return w;
}

// Rows of three boxes whose numbers come from the design and need not be consecutive. A design may
// add a row of totals and one final box below them.
QWidget *FrmRetencion::construyeLineas()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(3);
    g->addWidget(negrita(etiqueta(QStringLiteral("LblTitCajas"), QStringLiteral("Retenciones e ingresos a cuenta del IRPF"), w)),
                 0, 0, 1, 4);
    for (int c = 0; c < d_.cabeceras.size() && c < 3; ++c)
        g->addWidget(negrita(etiqueta(QString(), d_.cabeceras.at(c), w)), 1, 1 + c);
    int fila = 2;
    // fila is captured by reference, so each call moves on to the next grid row for whatever is
    // added after it.
    auto tres = [&](const QString &rotulo, const int *cajas) {
        g->addWidget(etiqueta(QString(), rotulo, w), fila, 0);
        for (int c = 0; c < 3; ++c) {
            auto *h = new QHBoxLayout;
            h->addWidget(etiqueta(QString(), QStringLiteral("%1").arg(cajas[c], 2, 10, QLatin1Char('0')), w));
            h->addWidget(nuevaCaja(cajas[c]));
            h->addStretch(1);
            g->addLayout(h, fila, 1 + c);
        }
        ++fila;
    };
    for (const DisenoEditor::Linea &l : d_.lineas)
        tres(l.rotulo, l.cajas);
    // A totals row needs exactly three boxes, one per column; with any other number no totals row
    // is built.
    if (d_.cajasTotales.size() == 3) {
        auto *linea = new QFrame(w);
        linea->setFrameShape(QFrame::HLine);
        g->addWidget(linea, fila++, 0, 1, 4);
        const int t[3] = {d_.cajasTotales.at(0), d_.cajasTotales.at(1), d_.cajasTotales.at(2)};
        tres(QString(), t);
    }
    // A cajaFinal of 0 means the design has no closing box.
    if (d_.cajaFinal) {
        g->addWidget(negrita(etiqueta(QStringLiteral("LblFinal"), d_.rotuloFinal, w)), fila, 0, 1, 3, Qt::AlignRight);
        auto *h = new QHBoxLayout;
        h->addWidget(etiqueta(QString(), QString::number(d_.cajaFinal), w));
        h->addWidget(nuevaCaja(d_.cajaFinal));
        h->addStretch(1);
        g->addLayout(h, fila, 3);
    }
    g->setColumnStretch(0, 1);
    return w;
}

QList<int> FrmRetencion::numerosCajas() const
{
    if (d_.lineas.isEmpty()) {
        QList<int> l;
        for (int c = 1; c <= d_.cajas; ++c)
            l << c;
        return l;
    }
    QList<int> l = cajas_.keys();
    return l;
}

// One box per row, with any headings of the design above it. In model 115 boxes 1 to 3 take rows 1
// to 3, the two heading lines of box 4 take rows 4 and 5, and boxes 4 and 5 follow in rows 6 and
// 7.
QWidget *FrmRetencion::construyeLista()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setVerticalSpacing(4);
    g->addWidget(negrita(etiqueta(QStringLiteral("LblTitCajas"), QStringLiteral("RETENCIONES E INGRESOS A CUENTA"), w)), 0, 0, 1, 3);
    int fila = 1;
    for (int c = 1; c <= d_.cajas; ++c) {
        // A box without a heading yields an empty text, which SkipEmptyParts turns into no rows at
        // all.
        for (const QString &e : d_.encabezados.value(c).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            g->addWidget(negrita(etiqueta(QString(), e, w)), fila++, 0, 1, 3);
        auto *r = etiqueta(QStringLiteral("LblCaja%1").arg(c), d_.rotulos.value(c) + QStringLiteral(" ..........."), w);
        r->setWordWrap(true);
        g->addWidget(r, fila, 0);
        g->addWidget(etiqueta(QString(), QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), w), fila, 1);
        g->addWidget(nuevaCaja(c), fila, 2);
        ++fila;
    }
    g->setColumnStretch(0, 1);
    return w;
}

// Creates the controls in the order they depend on each other: CabeceraPeriodo::Construye makes
// the header controls that Rejilla then places, and the footer links exist before the footer row
// takes them. The boxes come from one of the three layout methods.
void FrmRetencion::construye()
{
    Qvtool1 = CabeceraPeriodo::Barra(this, d_.textoInternet, d_.ayudaInternet,
                                     QStringLiteral("Posicionarse en un Trimestre y empresa especificado"));
    Qvtool1->setExtra(3, QStringLiteral("Borrador"), QString(), 7);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        // The toolbar's first-button event starts a generation here; it is not a move to a first
        // return.
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvBorrar: Borra(); break;
        // Printing has two routes: a design that names a modeloBorrador opens that draft window,
        // and the others print the boxes on screen.
        case Qvtool::EvImprimir:
            if (d_.modeloBorrador.isEmpty())
                Imprime(false);
            else
                BorradorAeat();
            break;
        case Qvtool::EvGrabar: Grabar(); break;
        case Qvtool::EvCerrar: close(); break;
        // The toolbar arrows change company and keep the period; the period has its own pair of
        // buttons in the header.
        case Qvtool::EvAnterior: CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: CambiaEmpresa(true); break;
        case Qvtool::EvExtra1: ListaModelo(false); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        // The button is there for every design but acts only where borradorConAccion is set.
        case Qvtool::EvExtra3:
            if (d_.borradorConAccion)
                Borrador();
            break;
        default: break;
        }
    });

    auto *titulo = new QHBoxLayout;
    titulo->addWidget(etiqueta(QStringLiteral("LblModelo"), QStringLiteral("Modelo"), this));
    titulo->addWidget(negrita(etiqueta(QStringLiteral("LblNumero"), d_.numero.isEmpty() ? d_.modelo : d_.numero, this), 8));
    auto *tits = new QVBoxLayout;
    for (const QString &t : d_.titulos) {
        QLabel *l = negrita(etiqueta(QString(), t, this));
        l->setWordWrap(true);
        tits->addWidget(l);
    }
    titulo->addSpacing(12);
    titulo->addLayout(tits, 1);

    // The header keeps its read-only state whatever the lock.
    CabeceraPeriodo::Construye(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig},
                               [this](bool siguiente) { CambiaPeriodo(siguiente); });
    LblT = etiqueta(QStringLiteral("LblT"), QStringLiteral("T"), this);
    LblPer = etiqueta(QStringLiteral("LblPer"), QStringLiteral("Periodo..."), this);
    Lbldec = negrita(etiqueta(QStringLiteral("Lbldec"), QString(), this));
    Lbldec->setMinimumWidth(240);
    Lbldec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdComp = new QvBoton(this);
    CmdComp->setObjectName(QStringLiteral("CmdComp"));
    CmdComp->setText(QStringLiteral("Comprobación Modelo"));
    CmdComp->setVisible(d_.comprobacion);
    connect(CmdComp, &QPushButton::clicked, this, [this] { Comprobacion(); });

    // Rejilla hands back the period row through p, and the declaration label is then added at its
    // right end.
    QHBoxLayout *p = nullptr;
    QGridLayout *cab = CabeceraPeriodo::Rejilla(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig}, p, LblPer, LblT);
    p->addStretch(1);
    p->addWidget(Lbldec);

    ImgsBloqueo = ModComImpConKex::CreaImagenesBloqueo(this);
    CabeceraPeriodo::EnlacesPie(this, ImgBloqueo, LblBloqueo, LblHist);
    // The frame holds the electronic copy link, so CargaPeriodo can show or hide it as one piece.
    PicElec = new QFrame(this);
    PicElec->setObjectName(QStringLiteral("PicElec"));
    auto *pe = new QHBoxLayout(PicElec);
    pe->setContentsMargins(0, 0, 0, 0);
    Lblfis = CabeceraPeriodo::Enlace(QStringLiteral("Lblfis"), QStringLiteral("Copia electrónica"), PicElec);
    pe->addWidget(Lblfis);
    // A label has no click signal, so its clicks reach CopiaElectronica by way of eventFilter.
    Lblfis->installEventFilter(this);
    auto *pie = new QHBoxLayout;
    pie->addWidget(ImgBloqueo);
    pie->addWidget(LblBloqueo);
    pie->addSpacing(20);
    pie->addWidget(LblHist);
    pie->addSpacing(20);
    pie->addWidget(PicElec);
    pie->addStretch(1);
    pie->addWidget(CmdComp);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cab);
    auto *linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    v->addWidget(linea);
    // A design with lines gets the row layout even if rejilla is set; one with neither gets the
    // plain list.
    v->addWidget(!d_.lineas.isEmpty() ? construyeLineas() : d_.rejilla ? construyeRejilla() : construyeLista(), 1);
    v->addLayout(pie);
}

// The header box holds the current period; Tri only gives its first value. Text that is not a
// number reads as 0.
int FrmRetencion::periodo() const { return Txtper->text().trimmed().toInt(); }

// The load waits for the first show because the opener fills Emp, Tri and Mensu after
// construction. Later shows, such as a return from being minimised, must not load again, or they
// would replace what the user has typed.
void FrmRetencion::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    Txtper->setText(QString::number(Tri));
    // With no Mensu given the return is quarterly. The code tests for "T" and treats any other
    // value as monthly.
    if (Mensu.isEmpty())
        Mensu = QStringLiteral("T");
    PuedeModificar = true;
    MuestraEmpresa();
}

// PuedeDejar is asked while the window and its record are still whole, as it may have to save
// first.
void FrmRetencion::closeEvent(QCloseEvent *e)
{
    CambiosEditor::Cierra(e, PuedeDejar());
}

void FrmRetencion::RotulosPeriodo()
{
    const bool trimestral = Mensu == QLatin1String("T");
    Lbldec->setText(trimestral ? QStringLiteral("Declaración Trimestral") : QStringLiteral("Declaración Mensual (Gran Empresa)"));
    LblT->setText(trimestral ? QStringLiteral("T") : QString());
    LblPer->setText(trimestral ? QStringLiteral("Periodo...") : QStringLiteral("Mes........."));
}

// The order matters: DatosEmpresa fills NifEmpresa, which CargaPeriodo needs for the key of a
// pending return, and the labels come last because the load may replace Mensu with the stored one.
void FrmRetencion::MuestraEmpresa()
{
    Txtemp->setText(QString::number(Emp));
    QString modo;
    Lblnemp->setText(QLatin1Char(' ') + ComunMod::DatosEmpresa(Emp, NifEmpresa, NdirEmpresa, modo));
    CargaPeriodo(periodo());
    RotulosPeriodo();
}

void FrmRetencion::LimpiaCasillas()
{
    for (txtNum *t : std::as_const(cajas_))
        t->setValor(0);
}

// Loads the return of Emp for the given period and ends in one of three states: failed, stored or
// pending. Unsaved edits are dropped without asking, so callers that move away check PuedeDejar
// first. A new record is made each time, so nothing is carried over from the previous one.
void FrmRetencion::CargaPeriodo(int per)
{
    reg_ = d_.registro();
    // The record asks for boxes by number. One that this design lacks reads as 0 and is ignored
    // when written, so the same record code can serve different sets of boxes.
    reg_->Formulario().lee = [this](int c) { return cajas_.contains(c) ? cajas_.value(c)->Valor() : 0.0; };
    reg_->Formulario().escribe = [this](int c, double v) {
        if (cajas_.contains(c))
            cajas_.value(c)->setValor(v);
    };
    // Boxes of another period never stay behind to be saved over this one.
    LimpiaCasillas();
    Modificado = false;
    cargaFallida_ = false;
    bool hay = false;
    try {
        hay = reg_->DatosPeriodo(Emp, per, Mensu);
    } catch (const ErrorSql &e) {
        // While this flag is set Grabar refuses to write, so the zeros on screen cannot replace
        // the stored return. The boxes are cleared again because the read may have stopped
        // halfway. The user can still move to another company, pick a position or close.
        cargaFallida_ = true;
        LimpiaCasillas();
        Lblestado->setText(QStringLiteral("Error"));
        ComunI::Mensaje(QStringLiteral("Error: %1. %2").arg(e.numero()).arg(e.descripcion()), ComunI::vbCritical);
        // first, modify, delete, filter, print, previous, next, extra 1..3, save, close
        Qvtool1->HabiBotones({false, false, false, false, false, true, true, false, true, false, false, true});
        return;
    }
    ModComImpConKex::BloqueaModelo(this, reg_->Bloqueado(), true);
    // Forgotten before the new read because leeCopia keeps quiet about an error; otherwise the
    // copy of the previous return could be taken for this one's.
    copia_.Olvida();
    if (hay) {
        HabilitaBotones(true);
        // A stored return keeps PuedeModificar only in state "G". The keyboard save in
        // TeclaVentana depends on it, and the warning in TeclaCaja is given it.
        PuedeModificar = reg_->List() == QLatin1String("G");
        // For these designs the stored value wins over the opener's, so the key built in leeCopia,
        // the labels and the period moves follow the record.
        if (d_.modelo == QLatin1String("111") || d_.mensuDelRegistro)
            Mensu = reg_->Mensu();
        Lblestado->setText(CabeceraPeriodo::Estado(reg_->List()));
        leeCopia();
    } else {
        Lblestado->setText(QStringLiteral("Pendiente"));
        LimpiaCasillas();
        // Nothing is stored yet, so the record takes its key from the window; a first save then
        // goes to this company and period.
        reg_->ponClave(int(Emp), periodo(), NifEmpresa);
        if (d_.modelo == QLatin1String("111"))
            PuedeModificar = true;
        HabilitaBotones(false);
        // None stored: a workstation that stores it meanwhile is told apart at the save.
        leeCopia();
    }
    // Model 111 offers the link only in state "T"; other models show it whenever their design has
    // it.
    PicElec->setVisible(d_.copiaElectronica && (d_.modelo != QLatin1String("111") || reg_->List() == QLatin1String("T")));
    // Cleared a second time because filling the boxes can raise the flag through their Change
    // handler.
    Modificado = false;
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

// s tells whether the return is stored. The lock is read from the record at each call, so this has
// to run again after the lock changes.
void FrmRetencion::HabilitaBotones(bool s)
{
    CabeceraPeriodo::HabilitaBotones(Qvtool1, Cmdperante, Cmdpersig, reg_ && reg_->Bloqueado(), s);
}

// The warning about later returns runs before the Enter test, so a key that it changes is no
// longer taken as Enter here.
void FrmRetencion::TeclaCaja(int caja, int &tecla)
{
    CabeceraPeriodo::AvisoPosteriores(PuedeModificar, reg_->Bloqueado(), d_.modelo, Emp, periodo(), Txtclave(caja), tecla);
    if (tecla == 13) {
        // Enter saves in the design's saving box and in box 30 of model 111. In any other box it
        // makes the record take up the values again: in model 123, Enter in box 3 does that while
        // Enter in box 7 saves.
        if (caja == d_.cajaGraba || (d_.modelo == QLatin1String("111") && caja == 30)) {
            Grabar();
        } else {
            reg_->RecuperaValores(true);
        }
    }
}

// A locked return or a failed load counts as having nothing to save. Grabar would refuse both, and
// the user could then be held on a return that cannot be saved.
bool FrmRetencion::PuedeDejar()
{
    return CambiosEditor::PuedeDejar(Modificado && reg_ && !reg_->Bloqueado() && !cargaFallida_, [this] { return Grabar(); });
}

// Returns true only when the write went through, which is what PuedeDejar needs to let the user
// move on.
bool FrmRetencion::Grabar()
{
    if (reg_->Bloqueado() || cargaFallida_)
        return false;
    // The record gets the window's Mensu before the write, as it is part of what identifies the
    // return.
    reg_->ponMensu(Mensu);
    try {
        // On false or an error the method leaves before the status and the flag are touched, so
        // the window does not claim a save that did not happen.
        if (!guardado([&] { reg_->GrabarMod(true); }))
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    if (!Qvtool1->BotonHabilitado(4))
        HabilitaBotones(true);
    Lblestado->setText(QStringLiteral("Guardado"));
    Modificado = false;
    if (txtNum *t = Txtclave(1))
        t->setFocus();
    return true;
}

// Generation is followed by a full reload, so edits have to be settled first. The range runs from
// Emp to Emp, which limits it to this company, and the reload happens whatever the generation did.
void FrmRetencion::Genera()
{
    if (!PuedeDejar())
        return;
    long desde = Emp, hasta = Emp;
    ComunI::GeneraModelos(desde, hasta, periodo(), true, d_.modelo, Mensu, QString());
    MuestraEmpresa();
}

void FrmRetencion::Borra()
{
    const ComunMod::ResultadoBorrado r = ComunMod::Borra(ComunMod::PeticionEditor(d_.modelo, Emp, periodo(), Mensu));
    // Reloads when something was deleted or refused. If neither happened, the boxes stay as they
    // are, with any edits in them.
    if (r.hecho || !r.rechazadas.isEmpty())
        CargaPeriodo(periodo());
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

// The listing receives the company and period but no box values, so pending edits are saved first
// to reach it. Its arguments are local copies, which keeps Emp and Mensu unchanged, and a result
// other than 0 reloads the return.
void FrmRetencion::ListaModelo(bool borrador)
{
    if (Modificado)
        Grabar();
    long desde = Emp, hasta = Emp;
    int per = periodo();
    QString mensu = Mensu, fichero;
    const int r = ComunI::ListaModelos(desde, hasta, per, true, d_.modelo, true, mensu, fichero, borrador);
    if (r)
        CargaPeriodo(periodo());
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

// Prints what the window shows, not a new read of the stored return: the header goes in as
// formulas and each box as one row of a recordset built in memory.
void FrmRetencion::Imprime(bool vistaPrevia)
{
    if (Modificado)
        Grabar();
    ListasInforme &l = Mmain::Informes();
    l.vacia();
    l.anadeFormula(QStringLiteral("Modelo"), d_.modelo);
    l.anadeFormula(QStringLiteral("NomEmp"), Txtemp->text() + QStringLiteral(" -") + Lblnemp->text());
    // The window's label without its leader dots ("Periodo..." prints "Periodo:").
    QString periodo = LblPer->text();
    while (periodo.endsWith(QLatin1Char('.')))
        periodo.chop(1);
    l.anadeFormula(QStringLiteral("Periodo"), periodo.trimmed() + QStringLiteral(": ") + Txtper->text() + LblT->text()
                                                  + QStringLiteral("     ") + Lbldec->text());
    l.anadeFormula(QStringLiteral("Estado"), Lblestado->text());
    // Each box prints as the window shows it: counts of people whole, amounts with cents.
    QList<QVector<QVariant>> filas;
    // A number for which no box was built is skipped. Numbers are padded to two digits, so box 3
    // prints as "03".
    for (int c : numerosCajas())
        if (txtNum *t = Txtclave(c))
            filas << QVector<QVariant>{QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), Concepto(c),
                                       txtNum::Formatea(t->Valor(), t->Decimales(), true)};
    Recordset rs;
    // The three columns are text because the amounts have already been formatted.
    rs.abre({QStringLiteral("casilla"), QStringLiteral("concepto"), QStringLiteral("importe")},
            {QMetaType::QString, QMetaType::QString, QMetaType::QString}, filas);
    MICristal::ImprimeInforme(rs, QStringLiteral("LModRetencion.rpt"), vistaPrevia);
}

// The printed caption of a box. List and row designs take it from rotulos, where a missing entry
// gives an empty text; the grid has its captions worked out from the box number.
QString FrmRetencion::Concepto(int caja) const
{
    if (!d_.rejilla)
        return d_.rotulos.value(caja);
    static const char *const secciones[5] = {"I. Rendimientos del trabajo", "II. Actividades económicas", "III. Premios",
                                             "IV. Ganancias patrimoniales forestales", "V. Derechos de imagen"};
    static const char *const columnas[3] = {"Nº de perceptores", "Importe de las percepciones", "Importe de las retenciones"};
    if (caja <= 27) {
        // Every group is one grid row of three boxes, and two groups make a section. Box 11 gives
        // group 10 / 3 = 3, so section II, in kind, and column 10 % 3 = 1, the amount paid. Boxes
        // 25 to 27 are group 8, the single row of section V, which has no cash or in-kind suffix.
        const int grupo = (caja - 1) / 3, s = grupo < 8 ? grupo / 2 : 4;
        const QString clase = grupo == 8 ? QString() : grupo % 2 ? QStringLiteral(" en especie") : QStringLiteral(" dinerarios");
        return QString::fromUtf8(secciones[s]) + clase + QStringLiteral(": ") + QString::fromUtf8(columnas[(caja - 1) % 3]);
    }
    return caja == 28 ? QStringLiteral("Total liquidación. Suma retenciones")
           : caja == 29 ? QStringLiteral("Complementaria. Resultado anterior declaración")
                        : QStringLiteral("Resultado a ingresar");
}

// The draft is identified by the record's own key, not by the header boxes; the window's Mensu
// fills in when the record has none.
void FrmRetencion::Borrador()
{
    if (Modificado)
        Grabar();
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorrador"),
                               {{QStringLiteral("Modelo"), d_.modelo}, {QStringLiteral("Emp"), reg_->Emp()},
                                {QStringLiteral("Cif"), reg_->Cif()}, {QStringLiteral("Tri"), reg_->Per()},
                                {QStringLiteral("Mensu"), reg_->Mensu().isEmpty() ? Mensu : reg_->Mensu()}});
}

// Here the key comes from the window and the model from modeloBorrador, which may differ from
// d_.modelo. The period type travels as "Mensu303" whatever the model. Emp is cast because
// QVariant has no constructor for long.
void FrmRetencion::BorradorAeat()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorAeat"),
                               {{QStringLiteral("Modelo"), d_.modeloBorrador}, {QStringLiteral("Per"), periodo()},
                                {QStringLiteral("Mensu303"), Mensu}, {QStringLiteral("Emp"), qint64(Emp)},
                                {QStringLiteral("NomEmp"), Lblnemp->text()}});
}

// The dialog works on copies, so a cancel leaves the window as it was. Txtper is written before
// MuestraEmpresa because the load reads the period from there.
void FrmRetencion::Posiciona()
{
    if (!PuedeDejar())
        return;
    long emp = Emp;
    int per = periodo();
    if (ComunI::PosicionaModelo(emp, per, d_.modelo)) {
        Emp = emp;
        Txtper->setText(QString::number(per));
        MuestraEmpresa();
    }
}

void FrmRetencion::CambiaEmpresa(bool adelante)
{
    if (!PuedeDejar())
        return;
    // Looks for the next company with the same period and Mensu. A result of 0 or less keeps the
    // present one, and only the focus goes back to box 1.
    const long c = ComunMod::EmpresaSiguiente(d_.modelo, Emp, periodo(), adelante, Mensu);
    if (c > 0) {
        Emp = c;
        MuestraEmpresa();
    }
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

void FrmRetencion::CambiaPeriodo(bool adelante)
{
    if (!PuedeDejar())
        return;
    int per = periodo();
    // The last argument tells monthly periods from quarterly ones. A result of 0 means there is no
    // period to move to, and the present return stays loaded.
    const int p = ComunMod::PeriodoSiguiente(per, adelante, Mensu != QLatin1String("T"));
    if (p != 0) {
        Txtper->setText(QString::number(p));
        CargaPeriodo(p);
    }
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

// Reverses the lock of a stored return. Unlocking asks for confirmation, locking does not. The
// earlier state is kept in estaba because the write changes the record, and both the value written
// and the final message depend on it.
void FrmRetencion::AlternaBloqueo()
{
    const bool estaba = reg_->Bloqueado();
    if (reg_->Anadir())
        return;   // nothing stored to lock
    if (estaba && !ComunI::ConfirmaDesbloqueo(reg_->List(), reg_->Csv()))
        return;
    try {
        if (!guardado([&] { reg_->CambiarBloqueo(estaba ? QStringLiteral("N") : QStringLiteral("S")); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    ComunI::Mensaje(estaba ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"), ComunI::vbInformation);
    // Controls and buttons are set from the record after the write, not from estaba, so they show
    // the lock as the record now has it.
    ModComImpConKex::BloqueaModelo(this, reg_->Bloqueado(), true);
    HabilitaBotones(!reg_->Anadir());
}

// Takes the copy of the stored row that guardado works with. The key uses the record's Mensu, so
// the record must have been loaded or given its key before this is called. A failed read leaves
// the return on screen and the copy untaken.
void FrmRetencion::leeCopia()
{
    try {
        copia_.Lee(d_.modelo, ComunI::TablaModelo(d_.modelo), ComunI::ClaveModelo(d_.modelo, Emp, periodo(), reg_->Mensu()));
    } catch (const ErrorSql &) {
    }
}

// The common path for saving and locking. graba does the write; the last argument drops the edits
// and loads the return again when GrabaGuardada calls for it. An ErrorSql that comes out of the
// write is left to the callers, which both catch it.
bool FrmRetencion::guardado(const std::function<void()> &graba)
{
    if (!CambiosEditor::GrabaGuardada(copia_, graba, [this] {
            Modificado = false;
            CargaPeriodo(periodo());
        }))
        return false;
    // If the copy no longer counts as read after the write, a new one is taken, so the next save
    // starts from what was just stored.
    if (!copia_.leida())
        leeCopia();
    return true;
}

void FrmRetencion::VerHistorial()
{
    ComunMod::VerHistorial(d_.modelo, Txtemp->text().toInt(), Lblnemp->text(), periodo(), false);
}

void FrmRetencion::CopiaElectronica()
{
    // In the 2020 edition model 111 is looked up on the web by period and tax number, so it needs
    // no csv. In the other cases the csv stored with the return is required, and without one the
    // user just gets a message.
    if (Edition::actual().es2020() && d_.modelo == QLatin1String("111")) {
        ComunI::ConsultaModeloWeb(Mensu, d_.modelo, QString::number(periodo()), NifEmpresa);
        return;
    }
    if (!reg_->Csv().isEmpty())
        ComunI::VerDeclaracionCsv(NifEmpresa, reg_->Csv());
    else
        ComunI::Mensaje(QStringLiteral("No se dispone de csv para descargar el modelo"), ComunI::vbInformation);
}

// Model 111 has its own checking window; the rest share one that must also be told the model.
void FrmRetencion::Comprobacion()
{
    if (d_.modelo == QLatin1String("111")) {
        const bool nomina = Mmain::Valores().Apli == QLatin1String("N");
        // When Apli is "N" the company goes as three digits with leading zeros, so 7 becomes "007"
        // and 45 becomes "045"; otherwise the plain number is passed.
        const QString emp = nomina ? (QStringLiteral("000") + QString::number(Emp)).right(3) : QString::number(Emp);
        AccionesPrincipal::Ejecuta(QStringLiteral("frmCompRet"), {{QStringLiteral("Emp"), emp},
                                                                  {QStringLiteral("Tri"), periodo()},
                                                                  {QStringLiteral("NomEmp"), Lblnemp->text()},
                                                                  {QStringLiteral("Mensu111"), Mensu}});
    } else {
        AccionesPrincipal::Ejecuta(QStringLiteral("frmCompRetMod"), {{QStringLiteral("Emp"), QString::number(Emp)},
                                                                     {QStringLiteral("Tri"), periodo()},
                                                                     {QStringLiteral("NomEmp"), Lblnemp->text()},
                                                                     {QStringLiteral("Modelo"), d_.modelo},
                                                                     {QStringLiteral("Mensu"), Mensu}});
    }
}

// The lock picture and its label share one action. The event then goes on to QWidget, so the
// labels still get their normal handling.
bool FrmRetencion::eventFilter(QObject *o, QEvent *e)
{
    const auto bloqueo = [this] { AlternaBloqueo(); };
    CabeceraPeriodo::Clic(o, e, {{ImgBloqueo, bloqueo}, {LblBloqueo, bloqueo}, {LblHist, [this] { VerHistorial(); }},
                                 {Lblfis, [this] { CopiaElectronica(); }}});
    return QWidget::eventFilter(o, e);
}

void FrmRetencion::TeclaVentana(int codigo)
{
    CabeceraPeriodo::TeclaVentana(codigo, {[this] { return Qvtool1->isEnabled(); },
                                           [this](bool siguiente) { CambiaEmpresa(siguiente); },
                                           [this] {
                                               // The toolbar's save button does not look at
                                               // PuedeModificar, but the keyboard save does, so
                                               // outside state "G" this key does nothing on a
                                               // stored return.
                                               if (PuedeModificar)
                                                   Grabar();
                                           },
                                           [this] { close(); }});
}

void FrmRetencion::keyReleaseEvent(QKeyEvent *e)
{
    TeclaVentana(Familia::codigoTecla(e));
    QWidget::keyReleaseEvent(e);
}

namespace RetencionesVentanas {

// A plain list of five boxes. Box 4 is the last one to be typed, so Enter there saves; box 5 is
// the result, 03 - 04 by its caption, so 500 less 120 would show 380.
DisenoEditor Diseno115()
{
    DisenoEditor d;
    d.modelo = QStringLiteral("115");
    d.caption = QStringLiteral("Modificación Modelo 115");
    d.titulos = {QStringLiteral("Impuesto sobre la RENTA de las  Personas Físicas ")};
    d.cajas = 5;
    d.resultados = {5};
    d.enteros = {1};
    d.cajaGraba = 4;
    d.rotulos = {{1, QStringLiteral("Nº de perceptores")},
                 {2, QStringLiteral("Base de las retenciones e ingresos a cuenta")},
                 {3, QStringLiteral("Retenciones e ingresos a cuenta")},
                 {4, QStringLiteral("Resultado a ingresar de la anterior o anteriores declaraciones del mismo concepto, "
                                    "ejercicio y período")},
                 {5, QStringLiteral("Resultado a ingresar ( 03 - 04 )")}};
    d.encabezados = {{4, QStringLiteral("A deducir\n(exclusivamente en caso de declaración complementaria):")}};
    // A factory, not a record: the editor calls it in its constructor and again at each load to
    // get a fresh record for this model.
    d.registro = [] { return std::unique_ptr<RegistroEditor>(std::make_unique<RegistroDe<ClsRetencion>>(QStringLiteral("115"))); };
    return d;
}

// Also a plain list, with two results, 6 and 8, that nuevaCaja locks for this model. Box 7 is the
// last one open to typing, so it is the one that saves.
DisenoEditor Diseno123()
{
    DisenoEditor d;
    d.modelo = QStringLiteral("123");
    d.caption = QStringLiteral("Modificación Modelo 123");
    d.titulos = {QStringLiteral("I.R.P.F."), QStringLiteral("Retenc. e ingresos a cuenta sobre determinados rdtos capital mobilario")};
    d.cajas = 8;
    d.resultados = {6, 8};
    d.enteros = {1};
    d.cajaGraba = 7;
    d.rotulos = {{1, QStringLiteral("Nº de perceptores")},
                 {2, QStringLiteral("Base retenciones e ingresos a cuenta")},
                 {3, QStringLiteral("Retenciones e ingresos a cuenta")},
                 {4, QStringLiteral("Ingresos Ejercicios Anteriores")},
                 {5, QStringLiteral("Regularización")},
                 {6, QStringLiteral("Suma de Retenciones e Ingresos a cuenta ( 03 + 05 )")},
                 {7, QStringLiteral("Complementarias: Resultado ingresar anteriores declaraciones")},
                 {8, QStringLiteral(".Resultado a ingresar ( 06 - 07 )")}};
    d.encabezados = {{4, QStringLiteral("PERIODIFICACIÓN")}};
    d.registro = [] { return std::unique_ptr<RegistroEditor>(std::make_unique<RegistroDe<ClsRetencion>>(QStringLiteral("123"))); };
    return d;
}

// Registers the action that opens an editor under nombre. propMensu is the name under which that
// action's callers pass the period type, and diseno is run at each opening, so every window has
// its own design.
void RegistraEditor(const QString &nombre, const QString &propMensu, std::function<DisenoEditor()> diseno)
{
    // Captured by value because the action is run later, when the arguments of this call are gone.
    AccionesPrincipal::Registra(nombre, [propMensu, diseno](const QVariantMap &p) {
        auto *w = new FrmRetencion(diseno());
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        const QString mensu = p.value(propMensu).toString().trimmed();
        if (!mensu.isEmpty())
            w->Mensu = mensu;
        // Must come after the fields are set: showing the window triggers its first load, which
        // reads Emp, Tri and Mensu.
        Ventanas::Abre(w, false);
        // The cast makes the variant hold a plain QObject pointer, so a caller can read it without
        // knowing the editor's class.
        return QVariant::fromValue(static_cast<QObject *>(w));
    });
    // Its writes, each under the return's guard.
    EscriturasEditor::Registra(nombre, QStringLiteral("Grabar"), [](QWidget *w) { static_cast<FrmRetencion *>(w)->Grabar(); });
    // The cast is unchecked, so windows passed under this name have to be FrmRetencion, which is
    // what the action above creates.
    EscriturasEditor::Registra(nombre, QStringLiteral("AlternaBloqueo"),
                               [](QWidget *w) { static_cast<FrmRetencion *>(w)->AlternaBloqueo(); });
}

}
