/*
 * Common editor window for instalment returns, built on EditorDeclaracion; the boxes and the
 * stored record come in through hooks such as construyeCajas, pago and cargaRegistro.
 * AbreEditorPago sets the company, period and member, and the first show runs MuestraEmpresa,
 * which calls CargaPeriodo. Later moves ask PuedeDejar first and end in one of those two methods.
 * Txtper holds the current period, and Modificado records unsaved edits: the boxes set it and a
 * load clears it.
 */
#include "models/comun/win/frmpagofrac.h"
#include "models/comun/win/cabecera_periodo.h"

#include "bridge/rutinas_hermanos.h"
#include "bridge/win/bloquea_modelo.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "models/comun/estado_declaracion.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/pagos_fraccionados.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

FrmPagoFrac::FrmPagoFrac(const QString &modelo, QWidget *parent) : EditorDeclaracion(modelo, parent) {}

QLabel *FrmPagoFrac::rotulo(const QString &texto, QWidget *padre, bool negrita)
{
    auto *l = new QLabel(texto, padre);
    l->setWordWrap(true);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Creates box i and enters it in cajas_, which is how LimpiaCasillas finds it. The index must be
// unique, because a second insert under the same number replaces the first.
txtNum *FrmPagoFrac::nuevaCaja(int i, QWidget *padre, int ancho)
{
    auto *t = new txtNum(padre);
    t->setObjectName(QStringLiteral("Txtclave(%1)").arg(i));
    t->setIndex(i);
    t->setDecimales(2);
    t->setMaxLength(18);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(ancho);
    connect(t, &CajaFamilia::Change, this, [this](int) { Modificado = true; });
    connect(t, &CajaFamilia::KeyPress, this, [this](int c, int &k) { TeclaCaja(c, k); });
    cajas_.insert(i, t);
    return t;
}

txtLetras *FrmPagoFrac::nuevoEpigrafe(int i, QWidget *padre)
{
    auto *t = new txtLetras(padre);
    t->setObjectName(QStringLiteral("txtEpi(%1)").arg(i));
    t->setMaxLength(10);
    t->setFixedWidth(90);
    // textEdited fires only when the user types, so filling the field from code does not mark the
    // return as modified.
    connect(t, &QLineEdit::textEdited, this, [this] { Modificado = true; });
    epigrafes_.insert(i, t);
    return t;
}

// Widgets must exist before they are placed, so the bar, header and footer are built before the
// layouts that use them.
void FrmPagoFrac::construye()
{
    construyeBarra();

    CabeceraPeriodo::Construye(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig},
                               [this](bool siguiente) { CambiaPeriodo(siguiente); });
    Lblestado->setText(QStringLiteral("Generado"));
    Lblestado->setWordWrap(true);

    FraComu = new QFrame(this);
    FraComu->setObjectName(QStringLiteral("FraComu"));
    auto *fc = new QHBoxLayout(FraComu);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->addWidget(new QLabel(QStringLiteral("Nombre Comunero"), FraComu));
    TxtnomCom = new txtLetras(FraComu);
    TxtnomCom->setObjectName(QStringLiteral("TxtnomCom"));
    TxtnomCom->setLocked(true);
    TxtnomCom->setTag(QStringLiteral("NO"));
    TxtnomCom->setFocusPolicy(Qt::NoFocus);
    fc->addWidget(TxtnomCom, 1);

    // Rejilla has to set p to the row of the header that takes further widgets; the lines below
    // use it at once to append the member's frame.
    QHBoxLayout *p = nullptr;
    QGridLayout *cab = CabeceraPeriodo::Rejilla(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig}, p);
    p->addSpacing(16);
    p->addWidget(FraComu, 1);

    construyePie();
    auto *pie = new QHBoxLayout;
    pie->addWidget(ImgBloqueo);
    pie->addWidget(LblBloqueo);
    pie->addSpacing(20);
    pie->addWidget(LblHist);
    pie->addStretch(1);

    // Created without a parent, because setWidget hands its ownership to the scroll area.
    auto *panel = new QWidget;
    auto *g = new QGridLayout(panel);
    g->setVerticalSpacing(3);
    construyeCajas(g);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(cab);
    v->addWidget(scroll, 1);
    v->addLayout(pie);
    resize(900, 680);
}

// Reads the period from the screen, so Txtper must be up to date before anything asks for it.
// Empty or non-numeric text gives 0.
int FrmPagoFrac::periodo() const { return Txtper->text().trimmed().toInt(); }

QWidget *FrmPagoFrac::primeraCaja() const { return Txtclave(1); }

// Gives a return not yet stored its identity (company, period, NIF and member), so that it is not
// left with the blank keys of a new record.
void FrmPagoFrac::pendiente(int p)
{
    PagoFraccionado &r = pago();
    r.Emp = int(Emp);
    r.Per = p;
    r.Cif = NifEmpresa;
    r.CifComu = DniComu;
    r.NdirComu = QString::number(NdirComu);
}

void FrmPagoFrac::borraTotales(int p, const QString &nif) { PagosFraccionados::BorraResumen(modelo_, p, nif, false); }

void FrmPagoFrac::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    // Must come before MuestraEmpresa, which loads whatever period this box shows.
    Txtper->setText(QString::number(Tri));
    PuedeModificar = true;
    MuestraEmpresa();
}

// Shows the company in Emp from its header down to its boxes. The NIF is obtained first, because
// the comparison with the member and the visibility of the frame depend on it.
void FrmPagoFrac::MuestraEmpresa()
{
    Txtemp->setText(QString::number(Emp));
    QString modo;
    Lblnemp->setText(QLatin1Char(' ') + ComunMod::DatosEmpresa(Emp, NifEmpresa, NdirEmpresa, modo));
    // The grid shows the company's own return under the company's NIF.
    if (!DniComu.isEmpty() && DniComu == NifEmpresa) {
        DniComu.clear();
        NdirComu = 0;
    }
    // Loaded before the member's name is looked up, since NombreComunero works from the cif() and
    // cifComu() of the current return.
    CargaPeriodo(periodo());
    FraComu->setVisible(ModComConKexRen::EsEntidadAtribucion(NifEmpresa));
    TxtnomCom->setText(NombreComunero());
}

// Empty for a company that is not an income attribution entity, and also when no address row
// matches the member's NIF and address number.
QString FrmPagoFrac::NombreComunero() const
{
    if (!ModComConKexRen::EsEntidadAtribucion(cif()))
        return QString();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ") + Mmain::Valores().NombreEmpresaSql
                       + QStringLiteral(" AS nombre FROM dircon WHERE dir_nif = ? AND dir_ndir = ?"),
                   {cifComu(), ndirComu().trimmed().toInt()}, Mmain::Valores().ConnOrigen);
    const QString n = rs.Eof() ? QString() : QvaRCom::NuloACadena(rs.campo(0)).trimmed();
    ModSQL::CierraRs(rs);
    return n;
}

void FrmPagoFrac::LimpiaCasillas()
{
    for (txtNum *t : std::as_const(cajas_))
        t->setValor(0);
    for (txtLetras *t : std::as_const(epigrafes_))
        t->setText(QString());
}

// Shows the return of period p, or a blank pending one when none is stored. State text, buttons
// and saving all follow from that result.
void FrmPagoFrac::CargaPeriodo(int p)
{
    Modificado = false;
    // A fresh record first, so nothing of the return shown before survives when period p has none.
    nuevoRegistro();
    const bool hay = cargaRegistro(p);
    // The copy of the previous return is dropped in both cases and read again only if there is a
    // record.
    copia_.Olvida();
    if (hay)
        leeCopia(p);
    ModComImpConKex::BloqueaModelo(this, bloqueado(), true);
    if (!hay) {
        Lblestado->setText(QStringLiteral("Pendiente"));
        LimpiaCasillas();
        pendiente(periodo());
        HabilitaBotones(false);
        // With soloGenerada a return must exist before it can be saved, so a pending one loses the
        // save button.
        if (soloGenerada())
            Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), false);
    } else {
        HabilitaBotones(true);
        const QString l = lista();
        // Of the stored states only "G" leaves the return open to changes. With soloGenerada, the
        // states S, L and T also disable the save button below.
        PuedeModificar = l == QLatin1String("G");
        Lblestado->setText(CabeceraPeriodo::Estado(l));
        if (soloGenerada() && (l == QLatin1String("S") || l == QLatin1String("L") || l == QLatin1String("T")))
            Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), false);
    }
    // Cleared a second time because filling the boxes may have raised Change, which would make an
    // untouched return look edited.
    Modificado = false;
    if (txtNum *t = Txtclave(1))
        t->setFocus();
}

void FrmPagoFrac::HabilitaBotones(bool s)
{
    CabeceraPeriodo::HabilitaBotones(Qvtool1, Cmdperante, Cmdpersig, bloqueado(), s);
}

void FrmPagoFrac::TeclaCaja(int caja, int &tecla)
{
    // tecla goes by reference, so the notice runs first and the Enter test below sees the value it
    // leaves.
    CabeceraPeriodo::AvisoPosteriores(PuedeModificar, bloqueado(), modelo_, Emp, periodo(), Txtclave(caja), tecla);
    if (tecla == 13) {
        // Enter in the last box saves, unless the return is locked; in any other box it calls
        // recupera.
        if (caja == ultimaCaja()) {
            if (!bloqueado())
                Grabar();
        } else {
            recupera(true);
        }
    }
}

void FrmPagoFrac::trasGrabar()
{
    // A disabled delete button means the return was pending until this save, so the buttons of a
    // stored return are switched on now.
    if (!Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Borrar)))
        HabilitaBotones(true);
    Lblestado->setText(QStringLiteral("Guardado"));
}

// Notes whose returns are about to go, while their rows can still be read; trasBorrar needs the
// list afterwards. It covers period p and the later ones: p = 2 also takes 3 and 4. The member's
// NIF is used when there is one, otherwise the company's.
void FrmPagoFrac::antesDeBorrar(int p)
{
    const ValoresPrograma &v = Mmain::Valores();
    // Emptied first, so that NIFs from an earlier deletion do not get their totals removed again.
    borrados_.clear();
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT DISTINCT CASE WHEN COALESCE(dni,'') = '' THEN cif ELSE dni END AS nif FROM mod")
                       + modelo_ + QStringLiteral(" WHERE emp = ? AND ano = ? AND apli = ? AND per >= ?"),
                   {qint64(Emp), Edition::actual().ano(), v.Apli, p}, v.ConnModelos);
    for (; !rs.Eof(); rs.MoveNext())
        borrados_ << QvaRCom::NuloACadena(rs.campo(QStringLiteral("nif")));
    ModSQL::CierraRs(rs);
}

void FrmPagoFrac::trasBorrar(int p)
{
    for (const QString &n : std::as_const(borrados_))
        borraTotales(p, n);
}

void FrmPagoFrac::Borrador()
{
    // Only keys are passed on, not the figures on screen, so pending edits are saved before the
    // draft opens.
    if (Modificado)
        Grabar();
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmBorrador"),
                               {{QStringLiteral("Modelo"), modelo_}, {QStringLiteral("Emp"), qint64(Emp)},
                                {QStringLiteral("Cif"), cif()}, {QStringLiteral("Tri"), per()},
                                {QStringLiteral("CifComu"), cifComu()}, {QStringLiteral("Mensu"), QStringLiteral("T")}});
}

void FrmPagoFrac::Posiciona()
{
    if (!PuedeDejar())
        return;
    // Works on copies, so cancelling the search leaves the window's company and period as they
    // were. The member is asked for only in models kept per member.
    long emp = Emp;
    int p = periodo();
    ComunI::Comunero130 c;
    if (ComunI::PosicionaModelo(emp, p, modelo_, porComunero() ? &c : nullptr)) {
        Emp = emp;
        Txtper->setText(QString::number(p));
        if (porComunero()) {
            DniComu = c.dni;
            NdirComu = c.ndir;
        }
        MuestraEmpresa();
    }
    foco();
}

void FrmPagoFrac::CambiaDeclarante(bool adelante)
{
    if (!PuedeDejar())
        return;
    // The search starts from the member of the return on screen; DniComu itself may have been
    // emptied by MuestraEmpresa.
    DniComu = cifComu();
    NdirComu = ndirComu().trimmed().toInt();
    const long c = ComunMod::DeclaranteSiguiente(Emp, periodo(), adelante, DniComu, NdirComu, modelo_);
    if (c > 0) {
        Emp = c;
        MuestraEmpresa();
    }
    foco();
}

void FrmPagoFrac::CambiaPeriodo(bool adelante)
{
    if (!PuedeDejar())
        return;
    int p = periodo();
    const int n = ComunMod::PeriodoSiguiente(p, adelante, false);
    // 0 means there is no neighbouring period, and the window stays where it is.
    if (n != 0) {
        // Set before the load, because CargaPeriodo reads the period back from this box when it
        // prepares a pending return.
        Txtper->setText(QString::number(n));
        CargaPeriodo(n);
    }
    foco();
}

QString FrmPagoFrac::nombreEmpresa() const { return Lblnemp->text(); }

void FrmPagoFrac::TeclaVentana(int codigo)
{
    CabeceraPeriodo::TeclaVentana(codigo, {[this] { return Qvtool1->isEnabled(); },
                                           [this](bool siguiente) { CambiaDeclarante(siguiente); },
                                           [this] {
                                               // The keyboard route to saving makes its own check,
                                               // as it does not go through the toolbar button.
                                               if (PuedeModificar && !bloqueado())
                                                   Grabar();
                                           },
                                           [this] { close(); }});
}

void FrmPagoFrac::keyReleaseEvent(QKeyEvent *e)
{
    TeclaVentana(Familia::codigoTecla(e));
    QWidget::keyReleaseEvent(e);
}

// Finds a box by its object name, such as "Txtclave(3)". An unknown name reads as 0 here and is
// ignored by ponNumero, so a misspelt one raises no error.
double FrmPagoFrac::numero(const QString &c) const
{
    const auto *t = findChild<txtNum *>(c);
    return t ? t->Valor() : 0;
}

void FrmPagoFrac::ponNumero(const QString &c, double v)
{
    if (auto *t = findChild<txtNum *>(c))
        t->setValor(v);
}

QString FrmPagoFrac::texto(const QString &c) const
{
    const auto *t = findChild<QLineEdit *>(c);
    return t ? t->text() : QString();
}

void FrmPagoFrac::ponTexto(const QString &c, const QString &v)
{
    if (auto *t = findChild<QLineEdit *>(c))
        t->setText(v);
}

// Fills the fields before Abre, because the first show loads the return from them. Missing
// parameters become 0 or empty text.
QVariant AbreEditorPago(FrmPagoFrac *w, const QVariantMap &p)
{
    w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
    w->Tri = p.value(QStringLiteral("Tri")).toInt();
    // Trimmed because MuestraEmpresa compares it exactly with the company's NIF, and padding would
    // break the match.
    w->DniComu = p.value(QStringLiteral("DniComu")).toString().trimmed();
    w->NdirComu = p.value(QStringLiteral("NdirComu")).toInt();
    Ventanas::Abre(w, false);
    return QVariant::fromValue(static_cast<QObject *>(w));
}
