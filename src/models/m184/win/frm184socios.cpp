// The members page of the 184 editor ("&Socios"): the member lines (X/X) of the
// entity, their boxes, the count of keys, the save through Cls184, deletion, the
// distribution, a member's certificate and the member's shares per property; and
// the two help buttons of the editor.

#include "models/m184/win/frm184.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/m184/cls184.h"
#include "models/m184/reparto184.h"
#include "models/m184/win/frm184inmue.h"
#include "models/comun/win/cambios_editor.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/win/comun_inmuebles.h"
#include "common/mod_pdf.h"
#include "ui/acciones_principal.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <optional>
#include <QDir>
#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Read afresh at each call, so a change of connection, program or year reaches the next statement.
// Here the statements on mod1841 and mod184s narrow by emp together with apli() and ano().
QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }
int ano() { return Edition::actual().ano(); }

const QString kAyudaGridSocios = QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.");

// The member's identity boxes: name, caption, column, length, tooltip.
struct CajaSocio {
    // nombre becomes the box's object name, by which muestraSocio and vaciaSocio find it again
    // with findChild. columna is its data field and, in lower case, the grid column it is filled
    // from.
    const char *nombre, *rotulo, *columna;
    // The maximum length typed; boxes of 5 characters or fewer are also held to 70 pixels wide.
    int largo;
    const char *ayuda;
};
// A box added here also needs its column in kColumnasSocio, or muestraSocio has nothing to read,
// and a place given by pon() in construyeSocios.
const CajaSocio kCajas[] = {
    {"txtClPar", "Cl. Participe ...", "TipoAct", 1, "Tipo partícipe."},
    {"txtNifCom", "N.I.F.", "NIF", 15, "N.I.F. del miembro."},
    {"txtNifRepCom", "N.I.F. Rep.", "NIFRep", 15, "N.I.F. Representante Fiscal."},
    {"txtRSocial", "Nombre.", "RSocial", 50, "Apellidos y nombre / Razón Social."},
    {"txtSg", "Sg", "Com_Sig", 2, ""},
    {"txtDir", "Dirección", "Com_Dir", 50, ""},
    {"txtNum", "Núm", "Com_num", 4, ""},
    {"txtPis", "Piso", "Com_Pis", 4, ""},
    {"txtEsc", "Esc.", "Com_esc", 2, ""},
    {"txtPue", "Puerta", "Com_Pue", 2, ""},
    {"txtCPos", "C.P.", "Com_cpo", 5, ""},
    {"txtPob", "Población", "Com_pob", 50, ""},
    {"txtCProv", "C Prov", "CodPro", 2, ""},
    {"txtPaisCom", "Cl Pais", "Pais", 2, ""},
};

// The member's amounts, box index to column and decimals.
struct ImporteSocio {
    // Position in txtImpCom. The rest of the page uses these positions as bare numbers, so moving
    // one means changing layout, count and checks together.
    int indice;
    const char *columna;
    int decimales;
    const char *ayuda;
};
// Positions do not follow the column numbers, because each reduction sits beside its income: M3 is
// box 3 and MR3 box 4, but M4 is box 5 and M7 box 9. M10 and M11 are in the grid's query and have
// no box here.
const ImporteSocio kImportes[] = {
    {0, "M1", 3, ""},   {1, "M2", 3, ""},   {2, "MR2", 3, ""},  {3, "M3", 3, ""},   {4, "MR3", 3, ""},
    {5, "M4", 3, ""},   {6, "MR4", 3, ""},  {7, "M5", 3, ""},   {8, "M6", 3, ""},   {9, "M7", 3, ""},
    {10, "M8", 3, "Generadas en más de un año"}, {11, "M9", 3, "Generadas en más de un año"},
    {12, "PI1", 2, ""}, {13, "PI2", 2, ""}, {14, "PI3", 2, ""}, {15, "PI4", 2, ""}, {16, "PI5", 2, ""},
    {17, "PI6", 2, ""}, {18, "PJ1", 2, ""}, {19, "PJ2", 2, ""}, {20, "PJ3", 2, ""}, {21, "PJ4", 2, ""},
    {22, "PJ5", 2, ""}, {23, "PJ6", 2, ""},
    {24, "R1", 2, "Retenciones.: Por rendimientos del capital mobiliario."},
    {25, "R2", 2, "Retenciones.: Por arrendamientos de inmuebles urbanos."},
    {26, "R3", 2, "Retenciones.: Por rendimientos de actividades económicas."},
    {27, "R4", 2, "Retenciones.: Por ganancias patrimoniales."},
    {28, "R5", 2, "Retenciones.: Por otros conceptos."},
    {29, "T1", 0, ""},  {30, "ProvDed", 3, ""},
};

// Income rows of the page: caption, yield box, reduction box (-1 none).
struct FilaRendimiento {
    const char *rotulo;
    // Both are positions in txtImpCom. A reduccion of 30 also makes construyeSocios put the help
    // button on that row.
    int rendimiento, reduccion;
};
// The provisions row has no income of its own: -1 leaves that cell empty and box 30 (ProvDed) goes
// in the reductions column.
const FilaRendimiento kFilasRendimiento[] = {
    {"A.01.Capital Mobiliario (apart. 1,2 y 3)", 0, -1},
    {"A.02.Capital Mobiliario (artículo 25.4)..", 1, 2},
    {"C. Capital Inmobiliario .......................", 3, 4},
    {"D. Actividades Económicas .................", 5, 6},
    {"Provisiones deducibles/Gastos Difícil Justificación ............", -1, 30},
    {"E. Rent. de partic. Instit. Inv. colect. ...", 7, -1},
    {"F01. Ganan.Patrim. No derivadas tx.....", 8, -1},
    {"F02. Pérd.Patrim. No derivadas transm.", 9, -1},
    {"G01. Ganan.Patrim.Derivadas elem.pat", 10, -1},
    {"G02. Pérd.Patrim.Derivadas elementos", 11, -1},
};

// The first character is the code that is stored: choosing a line copies it to txtClPar and
// validaSocio compares against it. A new class needs its digit among the characters txtClPar
// accepts.
const char *const kClasesParticipe[] = {"1. Residente", "2. No residente sin establecimiento permanente",
                                        "3. No residente con establecimiento permanente"};

// The grid's query: the eight shown columns first.
const char *const kColumnasSocio =
    "nif, rsocial, porcentaje, numdias, codpro, pais, regimen, tipoact, iae, nifrep, m1, m2, m3, m4, m5, m6, m7, m8, m9, "
    "m10, m11, mr2, mr3, mr4, pi1, pi2, pi3, pi4, pi5, pi6, pj1, pj2, pj3, pj4, pj5, pj6, r1, r2, r3, r4, r5, t1, numlin, "
    "com_sig, com_dir, com_num, com_pis, com_esc, com_pue, com_cpo, com_pob, emp, apunte, provded";

}

// ------------------------------------------------------------------------------------------- layout

QWidget *Frm184::construyeSocios()
{
    // The page is built from top to bottom: toolbar, grid, panel of boxes, and the floating list
    // of classes. Object names matter here, since the boxes are looked up by them later.
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("PicSoc"));
    auto *v = new QVBoxLayout(p);
    Qvtool3 = new Qvtool(p);
    Qvtool3->setObjectName(QStringLiteral("Qvtool3"));
    Qvtool3->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Extra3, Qvtool::Cerrar})
        Qvtool3->setBotonVisible(b, false);
    Qvtool3->setExtra(1, QStringLiteral("Reparto"), QStringLiteral("Cálculo rendimientos comuneros."));
    Qvtool3->setExtra(2, QStringLiteral("Certificado"), QStringLiteral("Certificado"));
    connect(Qvtool3, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        // Tab 2 is brought forward before adding, because EditaSocio then disables tabs 0 and 1
        // until the edit ends.
        case Qvtool::EvPrimero: Ficha->setCurrentIndex(2); EditaSocio(QStringLiteral("A")); break;
        case Qvtool::EvModificar: EditaSocio(QStringLiteral("M")); break;
        case Qvtool::EvBorrar: BorraSocio(); break;
        case Qvtool::EvGrabar: GrabaSocio(); break;
        case Qvtool::EvExtra1: Reparto(); break;
        case Qvtool::EvExtra2: CertificadoSocio(); break;
        default: break;
        }
    });
    v->addWidget(Qvtool3);

    // CargaSocios passes this same name to AbreDataControl, so the two must stay equal.
    datComu = new ComGrid::ControlDatos(QStringLiteral("datComu"), this);
    GComu = new GridDatos(p);
    GComu->setObjectName(QStringLiteral("GComu"));
    GComu->setSelectionBehavior(QAbstractItemView::SelectRows);
    GComu->setSelectionMode(QAbstractItemView::SingleSelection);
    GComu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GComu->installEventFilter(this);
    // The boxes follow the current row only while the panel is disabled; otherwise a row change
    // would overwrite what is being typed. The link is to the grid's present selection model:
    // giving the view another model would replace that one and lose it.
    connect(GComu->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!PicComu->isEnabled())
            muestraSocio();
    });
    // A double click goes by the state of the modify button, so it edits just when the toolbar
    // would.
    connect(GComu, &QAbstractItemView::doubleClicked, this, [this] {
        if (Qvtool3->BotonHabilitado(3))
            EditaSocio(QStringLiteral("M"));
    });
    v->addWidget(GComu, 1);

    PicComu = new QWidget(p);
    PicComu->setObjectName(QStringLiteral("PicComu"));
    auto *g = new QGridLayout(PicComu);
    g->setContentsMargins(0, 0, 0, 0);
    // Needed only while building: it lets the named members be picked out of the boxes made from
    // the table.
    QHash<QString, txtLetras *> cajas;
    for (const CajaSocio &c : kCajas) {
        auto *t = new txtLetras(PicComu);
        t->setObjectName(QString::fromLatin1(c.nombre));
        t->setMaxLength(c.largo);
        t->setDataField(QString::fromLatin1(c.columna));
        t->setToolTip(QString::fromUtf8(c.ayuda));
        if (c.largo <= 5)
            t->setMaximumWidth(70);
        cajas.insert(QString::fromLatin1(c.nombre), t);
    }
    txtClPar = cajas.value(QStringLiteral("txtClPar"));
    txtClPar->setCaracteres(QStringLiteral("123"));
    txtNifCom = cajas.value(QStringLiteral("txtNifCom"));
    txtNifRepCom = cajas.value(QStringLiteral("txtNifRepCom"));
    txtRSocial = cajas.value(QStringLiteral("txtRSocial"));
    txtSg = cajas.value(QStringLiteral("txtSg"));
    txtDir = cajas.value(QStringLiteral("txtDir"));
    // The object name is "txtNum" but the member is txtNumDir, because txtNum is already the class
    // of the numeric boxes.
    txtNumDir = cajas.value(QStringLiteral("txtNum"));
    txtPis = cajas.value(QStringLiteral("txtPis"));
    txtEsc = cajas.value(QStringLiteral("txtEsc"));
    txtPue = cajas.value(QStringLiteral("txtPue"));
    txtCPos = cajas.value(QStringLiteral("txtCPos"));
    txtPob = cajas.value(QStringLiteral("txtPob"));
    txtCProv = cajas.value(QStringLiteral("txtCProv"));
    txtPaisCom = cajas.value(QStringLiteral("txtPaisCom"));
    txtPorCom = new txtNum(PicComu);
    txtPorCom->setObjectName(QStringLiteral("txtPorCom"));
    txtPorCom->setDataField(QStringLiteral("Porcentaje"));
    txtPorCom->setEnteros(3);
    txtPorCom->setDecimales(4);
    txtPorCom->setLimite(100);
    txtPorCom->setNegativos(false);
    txtNumDias = new txtNum(PicComu);
    txtNumDias->setObjectName(QStringLiteral("txtNumDias"));
    txtNumDias->setDataField(QStringLiteral("NumDias"));
    txtNumDias->setEnteros(3);
    txtNumDias->setDecimales(0);
    // 366 lets a whole leap year be entered; zero is refused later by validaSocio.
    txtNumDias->setLimite(366);
    txtNumDias->setNegativos(false);
    txtPorCom->setMaximumWidth(110);
    txtNumDias->setMaximumWidth(70);
    ChkActivo = new QvCheck(QStringLiteral("Activo"), PicComu);
    ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
    // The check is kept in the column regimen, which muestraSocio reads as a yes/no flag.
    ChkActivo->setDataField(QStringLiteral("Regimen"));
    ChkActivo->setToolTip(QStringLiteral("A 31 de diciembre sigue siendo miembro de la entidad [X]"));

    // Identity: two rows of captioned boxes.
    auto pon = [&](QWidget *w, const QString &rotulo, int fila, int col, int ancho = 1) {
        g->addWidget(new QLabel(rotulo, PicComu), fila, col, 1, ancho);
        g->addWidget(w, fila + 1, col, 1, ancho);
    };
    pon(txtClPar, QStringLiteral("Cl. Participe ..."), 0, 0);
    pon(txtNifCom, QStringLiteral("N.I.F."), 0, 1);
    pon(txtNifRepCom, QStringLiteral("N.I.F. Rep."), 0, 2);
    pon(txtRSocial, QStringLiteral("Nombre."), 0, 3, 4);
    pon(txtPorCom, QStringLiteral("Porcen."), 0, 7);
    pon(txtNumDias, QStringLiteral("N Días"), 0, 8);
    pon(txtSg, QStringLiteral("Sg"), 2, 0);
    pon(txtDir, QStringLiteral("Dirección"), 2, 1, 2);
    pon(txtNumDir, QStringLiteral("Núm"), 2, 3);
    pon(txtPis, QStringLiteral("Piso"), 2, 4);
    pon(txtEsc, QStringLiteral("Esc."), 2, 5);
    pon(txtPue, QStringLiteral("Puerta"), 2, 6);
    pon(txtCPos, QStringLiteral("C.P."), 2, 7);
    pon(txtPob, QStringLiteral("Población"), 2, 8);
    pon(txtCProv, QStringLiteral("C Prov"), 4, 0);
    pon(txtPaisCom, QStringLiteral("Cl Pais"), 4, 1);
    // Row 5 lines the check up with the boxes of the third band, whose captions are at row 4.
    g->addWidget(ChkActivo, 5, 2);

    // The 31 boxes are all made first so that a box's position equals its index. The group layouts
    // below take them as children, but they remain under PicComu, so enabling or disabling the
    // panel still reaches them.
    for (int i = 0; i <= 30; ++i) {
        auto *n = new txtNum(PicComu);
        n->setObjectName(QStringLiteral("txtImpCom(%1)").arg(i));
        txtImpCom << n;
    }
    for (const ImporteSocio &m : kImportes) {
        txtNum *n = txtImpCom[m.indice];
        n->setDataField(QString::fromLatin1(m.columna));
        n->setDecimales(m.decimales);
        n->setToolTip(QString::fromUtf8(m.ayuda));
    }
    // Income and reductions.
    auto *rend = new QGroupBox(PicComu);
    auto *gr = new QGridLayout(rend);
    gr->addWidget(new QLabel(QStringLiteral("Rendimiento"), rend), 0, 1);
    gr->addWidget(new QLabel(QStringLiteral(" Reducción"), rend), 0, 2);
    int f = 1;
    // Row 0 holds the headings, so the lines start at row 1; f goes up for each entry, whichever
    // of its two boxes is present.
    for (const FilaRendimiento &r : kFilasRendimiento) {
        gr->addWidget(new QLabel(QString::fromUtf8(r.rotulo), rend), f, 0);
        if (r.rendimiento >= 0)
            gr->addWidget(txtImpCom[r.rendimiento], f, 1);
        if (r.reduccion >= 0)
            gr->addWidget(txtImpCom[r.reduccion], f, 2);
        if (r.reduccion == 30) {
            CmdAyu180Soc = new QvBoton(QStringLiteral("?"), rend);
            CmdAyu180Soc->setObjectName(QStringLiteral("CmdAyu180Soc"));
            CmdAyu180Soc->setToolTip(QStringLiteral("Gastos de difícil justificación"));
            CmdAyu180Soc->setMaximumWidth(28);
            // The year is read when the button is clicked: in 2023 the path would be
            // /ayuda/gastos2023.pdf.
            connect(CmdAyu180Soc, &QPushButton::clicked, this, [] {
                AccionesPrincipal::Ejecuta(QStringLiteral("Mutilidades.AbreDocumentoWeb"),
                                           {{QStringLiteral("Ruta"), QStringLiteral("/ayuda/gastos%1.pdf").arg(ano())}});
            });
            gr->addWidget(CmdAyu180Soc, f, 3);
        }
        ++f;
    }
    // Deductions of keys I and J.
    auto *ded = new QGroupBox(PicComu);
    auto *gd = new QGridLayout(ded);
    gd->addWidget(new QLabel(QStringLiteral("Deducciones Ley del IRPF\nClave I"), ded), 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Deducciones Ley del Impuesto sobre Sociedades\nClave J"), ded), 0, 2);
    for (int i = 0; i < 6; ++i) {
        gd->addWidget(new QLabel(QStringLiteral("%1. Base / Importe deducción.........").arg(i + 1, 2, 10, QLatin1Char('0')), ded),
                      i + 1, 0);
        gd->addWidget(txtImpCom[12 + i], i + 1, 1);
        gd->addWidget(txtImpCom[18 + i], i + 1, 2);
    }
    // Withholdings.
    auto *ret = new QGroupBox(QStringLiteral("   Retenciones e ingresos a cuenta "), PicComu);
    auto *gk = new QGridLayout(ret);
    gk->addWidget(new QLabel(QStringLiteral("Imp. retención e ingreso a cuenta (NO Pagos Fraccionados)"), ret), 0, 0, 1, 2);
    // With i = 2 the caption is K 03 and the box is 26 (R3), the one Reparto() warns is left as it
    // is.
    for (int i = 0; i < 5; ++i) {
        gk->addWidget(new QLabel(QStringLiteral("K %1").arg(i + 1, 2, 10, QLatin1Char('0')), ret), i + 1, 0);
        gk->addWidget(txtImpCom[24 + i], i + 1, 1);
    }
    LblRelInm = new EnlaceInmueble(QStringLiteral("Relación Inmuebles"), ret);
    LblRelInm->setObjectName(QStringLiteral("LblRelInm"));
    connect(static_cast<EnlaceInmueble *>(LblRelInm), &EnlaceInmueble::clicked, this, &Frm184::RelacionInmuebles);
    gk->addWidget(LblRelInm, 6, 0, 1, 2);
    auto *importes = new QHBoxLayout;
    importes->addWidget(rend, 3);
    importes->addWidget(ded, 3);
    importes->addWidget(ret, 2);
    g->addLayout(importes, 6, 0, 1, 9);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total claves o subclaves de rendimientos, deducciones y retenciones atribuibles en las "
                                               "que se ha hecho constar un importe ............."),
                                PicComu),
                     1);
    total->addWidget(txtImpCom[29]);
    g->addLayout(total, 7, 0, 1, 9);
    // PicComu being enabled is the page's mark of "a member is being edited". Saving, deleting,
    // the property window and the row change all test it, so it must be switched through
    // EditaSocio.
    PicComu->setEnabled(false);
    v->addWidget(PicComu);

    // teclaSocio decides what Enter does in these two boxes: from the class it moves on by itself
    // once the class is valid, and from box 28 it saves the member.
    txtClPar->setTeclaEnter(false);
    txtClPar->setTeclaAnterior(false);
    txtImpCom[28]->setTeclaEnter(false);
    // The key arrives by reference, so teclaSocio can set it to 0 and stop the box from acting on
    // it.
    for (CajaFamilia *c : std::initializer_list<CajaFamilia *>{txtClPar, txtNifCom, txtNifRepCom, txtPaisCom})
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaSocio(c, k); });
    for (txtNum *c : txtImpCom)
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaSocio(c, k); });
    // Gaining and losing focus opens and closes the list of classes, in eventoSocios.
    txtClPar->installEventFilter(this);

    lstPag3 = listaCodigos(p, QStringLiteral("PicPag3"), QStringLiteral("lstPag3"), PicPag3);
    // A double click is turned into an Enter on the list, so mouse and keyboard choose a class by
    // the same path.
    connect(lstPag3, &QListWidget::itemDoubleClicked, this, [this] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        eventoSocios(lstPag3, &e);
    });
    return p;
}

// Adds the help button to the foot of the window, hidden until MuestraAyudaRefCat finds a reason
// to show it. txtCla must already exist, since its Change signal is connected here.
void Frm184::construyeAyudas(QBoxLayout *pie)
{
    CmdAyu180 = new QvBoton(QStringLiteral("Ayuda"), this);
    CmdAyu180->setObjectName(QStringLiteral("CmdAyu180"));
    CmdAyu180->setToolTip(QStringLiteral("Ayuda sobre la referencia catastral"));
    CmdAyu180->hide();
    connect(CmdAyu180, &QPushButton::clicked, this, [] {
        // One document per year, in the programs folder: for 2023 the name is ayuda1842023.pdf.
        ModPdf::AbrePdf(QDir(Mmain::Valores().RutaProgramas).filePath(QStringLiteral("ayuda184%1.pdf").arg(ano())));
    });
    pie->addWidget(CmdAyu180);
    connect(txtCla, &CajaFamilia::Change, this, [this] { MuestraAyudaRefCat(); });
}

// Shows the help only on tab 1 while PicRef is in use. isHidden() looks at the panel's own state
// and not at whether its parents are on screen.
void Frm184::MuestraAyudaRefCat()
{
    CmdAyu180->setVisible(Ficha->currentIndex() == 1 && !PicRef->isHidden());
}

// ------------------------------------------------------------------------------------------- the grid

int Frm184::Socios() const { return VentanasInmuebles::Filas(GComu); }

// Row of the current member, or -1 when there is none. The row is also checked against the counted
// members: with 3 members only 0, 1 and 2 are accepted.
int Frm184::SocioActual() const
{
    const QModelIndex i = GComu->currentIndex();
    return i.isValid() && i.row() < Socios() ? i.row() : -1;
}

// The current cell is put in the first visible column, as a hidden one would leave no cell to see.
// If all columns are hidden the current row does not change.
void Frm184::PonSocioActual(int fila)
{
    for (int c = 0; c < GComu->modelo()->columnCount(); ++c)
        if (!GComu->isColumnHidden(c)) {
            GComu->setCurrentIndex(GComu->modelo()->index(fila, c));
            return;
        }
}

// apunte is the number that joins a member's line in mod1841 to its property rows in mod184s; a
// null is read as 0.
int Frm184::apunteSocio() const
{
    return int(QvaRCom::NuloACero(VentanasInmuebles::Campo(GComu, QStringLiteral("apunte"))).aNumero());
}

// Reads the members again and leaves the page browsing. A positive apunte asks for that member to
// be made current, as after a save; the distribution passes 0.
void Frm184::CargaSocios(long emp, const QString &apl, int apunte)
{
    ComGrid::SentenciaGrid s;
    s.base = QStringLiteral("SELECT ") + QString::fromLatin1(kColumnasSocio)
             + QStringLiteral(" FROM mod1841 WHERE clave = 'X' AND emp = ? AND apli = ? AND ano = ?");
    s.orden = QStringLiteral("numlin, apunte");
    // Bound by position, so the order must be that of the question marks: emp, apli, ano.
    s.parametros = {qint64(emp), apl, ano()};
    // Loading moves the current row, and each move would fill the boxes from a grid still being
    // changed. The signals are silenced, their earlier state is put back afterwards, and
    // muestraSocio is called once by hand.
    const bool senal = GComu->selectionModel()->blockSignals(true);
    ModSQL::AbreDataControl(QStringLiteral("datComu"), s, conn(), this, false);
    GComu->cargaRecordset(datComu->Consulta().rs());
    // The three lists run in parallel, eight entries each: column, heading and decimals. The other
    // columns of the query are read through Campo to fill the boxes.
    VentanasInmuebles::Columnas(GComu,
                                {QStringLiteral("nif"), QStringLiteral("rsocial"), QStringLiteral("porcentaje"),
                                 QStringLiteral("numdias"), QStringLiteral("codpro"), QStringLiteral("pais"),
                                 QStringLiteral("regimen"), QStringLiteral("tipoact")},
                                {QStringLiteral("N.I.F"), QStringLiteral("Comunero"), QStringLiteral("Porcentaje"),
                                 QStringLiteral("Dias Año"), QStringLiteral("Cod. Pro."), QStringLiteral("Clave País"),
                                 QStringLiteral("Activo a 31 Dic."), QStringLiteral("Clave Partícipe")},
                                {QString(), QString(), QStringLiteral("4"), QString(), QString(), QString(), QString(), QString()});
    VentanasInmuebles::SituaEn(GComu, QStringLiteral("apunte"), apunte > 0 ? QString::number(apunte) : QString());
    GComu->selectionModel()->blockSignals(senal);
    muestraSocio();
    // Comes after the row is placed, because the modify and delete buttons depend on there being a
    // current member.
    HabilitaSocios(true);
}

// Sets both toolbars and the grid for browsing (true) or editing (false). It does not touch the
// panel or the tabs; EditaSocio does that.
void Frm184::HabilitaSocios(bool navegando)
{
    // The main toolbar as on the lines page.
    Qvtool1->HabiBotones({true, false, true, true, true, navegando, navegando, navegando, navegando, false, false, true});
    const bool hay = SocioActual() >= 0;
    // On a blocked entity this turns the listed buttons off and nothing below turns them on again.
    // Otherwise it is a first state that the next lines refine.
    for (int i : {2, 3, 4, 12, 13, 16})
        Qvtool3->HabiBoton(i, !Bloqueado);
    if (!Bloqueado) {
        Qvtool3->HabiBoton(2, navegando);
        // Changing or deleting needs a current member: browsing an entity with no members leaves
        // button 2 on and 3, 4 and 16 off.
        Qvtool3->HabiBoton(3, navegando && hay);
        Qvtool3->HabiBoton(4, navegando && hay);
        Qvtool3->HabiBoton(16, !navegando);
        // Buttons 12 and 13 copy the final state of button 3, so they must be set after it.
        Qvtool3->HabiBoton(12, Qvtool3->BotonHabilitado(3));
        Qvtool3->HabiBoton(13, Qvtool3->BotonHabilitado(3));
    }
    GComu->setEnabled(navegando);
}

// Moves the page between its states: "A" adds a member, "M" changes the current one and "B" goes
// back to browsing. "M" without a current member does nothing.
void Frm184::EditaSocio(const QString &modo)
{
    Cambiado = false;
    // "B" is let through on a blocked entity, so the page can still be put back to browsing.
    if (Bloqueado && modo != QLatin1String("B"))
        return;
    if (modo == QLatin1String("M") && SocioActual() < 0)
        return;
    // False for both "M" and "B". claveRegistro and RelacionInmuebles rely on it to tell a new
    // member from a saved one.
    Anadir = modo == QLatin1String("A");
    // The states are set, not flipped.
    const bool edita = modo != QLatin1String("B");
    GComu->setEnabled(!edita);
    PicComu->setEnabled(edita);
    // The other tabs are closed during an edit, so the member cannot be left half typed by
    // changing page.
    Ficha->setTabEnabled(0, !edita);
    Ficha->setTabEnabled(1, !edita);
    if (!edita) {
        PicPag3->hide();
        HabilitaSocios(true);
        // Fills the boxes from the grid again, which drops whatever was typed and not saved.
        muestraSocio();
        GComu->setEnabled(true);
        GComu->setFocus();
        return;
    }
    HabilitaSocios(false);
    if (Anadir) {
        vaciaSocio();
    } else {
        muestraSocio();
        // Has to follow muestraSocio, which enables every box, the country included.
        HabilitaPaisSocio(txtClPar->text());
    }
    // M3 and MR3 are the totals of the member's property rows, so they are not typed here. Both
    // ways of filling the boxes enable them, hence this comes afterwards.
    txtImpCom[3]->setEnabled(false);
    txtImpCom[4]->setEnabled(false);
    // A member not yet saved has no shares per property to show.
    LblRelInm->setEnabled(!Anadir);
    // The panel is already enabled, so this focus also opens the list of classes through
    // eventoSocios.
    txtClPar->setFocus();
}

// Copies the grid's current row into the boxes, without a query of its own. It also enables every
// box; callers that need some of them closed must do it afterwards.
void Frm184::muestraSocio()
{
    if (SocioActual() < 0) {
        vaciaSocio();
        return;
    }
    // The tables write column names in mixed case, while the query names them in lower case.
    auto campo = [this](const char *c) { return VentanasInmuebles::Campo(GComu, QString::fromLatin1(c).toLower()); };
    for (const CajaSocio &c : kCajas)
        if (auto *t = findChild<txtLetras *>(QString::fromLatin1(c.nombre))) {
            t->setText(QvaRCom::NuloACadena(campo(c.columna)).trimmed());
            t->setEnabled(true);
        }
    txtPorCom->setValor(QvaRCom::NuloACero(campo("porcentaje")).aNumero());
    txtNumDias->setValor(QvaRCom::NuloACero(campo("numdias")).aNumero());
    txtPorCom->setEnabled(true);
    txtNumDias->setEnabled(true);
    // The flag may be stored in several forms: "s", "true", "1" and "-1" all check the box.
    // Anything else, null included, leaves it unchecked.
    const QString activo = QvaRCom::NuloACadena(campo("regimen")).trimmed().toUpper();
    ChkActivo->setChecked(activo == QLatin1String("S") || activo == QLatin1String("TRUE") || activo == QLatin1String("1")
                          || activo == QLatin1String("-1"));
    for (const ImporteSocio &m : kImportes) {
        txtImpCom[m.indice]->setValor(QvaRCom::NuloACero(campo(m.columna)).aNumero());
        txtImpCom[m.indice]->setEnabled(true);
    }
}

// Leaves every box empty or at zero, and enabled, both for a new member and when the grid has no
// current row.
void Frm184::vaciaSocio()
{
    for (const CajaSocio &c : kCajas)
        if (auto *t = findChild<txtLetras *>(QString::fromLatin1(c.nombre))) {
            t->clear();
            t->setEnabled(true);
        }
    for (txtNum *n : txtImpCom) {
        n->setValor(0);
        n->setEnabled(true);
    }
    txtPorCom->setValor(0);
    txtNumDias->setValor(0);
    txtPorCom->setEnabled(true);
    txtNumDias->setEnabled(true);
    ChkActivo->setChecked(false);
}

// Fills the list of classes again and shows it under txtClPar. The size comes from the items, so
// they must be added before it is measured.
void Frm184::CargaListaSocio()
{
    lstPag3->clear();
    for (const char *t : kClasesParticipe)
        lstPag3->addItem(QString::fromUtf8(t));
    lstPag3->setProperty("Tag", QStringLiteral("1A"));
    // No line is chosen while the focus is still in the box; the first one is selected when the
    // list takes the focus.
    lstPag3->setCurrentRow(-1);
    const int ancho = lstPag3->sizeHintForColumn(0) + 24;
    const int alto = lstPag3->sizeHintForRow(0) * lstPag3->count() + 12;
    PicPag3->resize(ancho, alto);
    // Shifted left by the width of the box but kept within the page: a box at x = 50 and 70 wide
    // gives -20, which becomes 0.
    const QPoint pos = txtClPar->mapTo(PicSoc, QPoint(0, txtClPar->height()));
    PicPag3->move(qMax(0, pos.x() - txtClPar->width()), pos.y());
    PicPag3->setEnabled(true);
    lstPag3->setEnabled(true);
    PicPag3->show();
    PicPag3->raise();
}

// Only class 2, a non-resident without permanent establishment, has a country to enter. With the
// box disabled, validaSocio passes over the country.
void Frm184::HabilitaPaisSocio(const QString &clase)
{
    txtPaisCom->setEnabled(clase.trimmed() == QLatin1String("2"));
}

// Number of keys with an amount, looking at boxes 0 to 23. With 100 in box 1, 40 in box 2 and 5 in
// box 7 the result is 2, since boxes 1 and 2 are the same key.
quint8 Frm184::CuentaClaves() const
{
    // A key's income and its reduction count once.
    int n = 0;
    for (int i = 0; i <= 23; ++i) {
        const bool hay = txtImpCom[i]->Valor() != 0;
        if (i == 1 || i == 3 || i == 5) {
            n += (hay || txtImpCom[i + 1]->Valor() != 0) ? 1 : 0;
            // Steps over the reduction just counted with its income: from 3 the loop goes on at 5.
            ++i;
        } else if (hay) {
            ++n;
        }
    }
    // At most 21, from 18 single boxes and 3 pairs, so it fits in the byte.
    return quint8(n);
}

// ------------------------------------------------------------------------------------------- checks and keys

bool Frm184::validaSocio(int campo, bool completa)
{
    // campo picks one check (20 to 24, or 30); completa runs them all in this order and stops at
    // the first refusal, with the focus on the control to correct. An empty class matches no line
    // and is refused.
    if (campo == 20 || completa) {
        if (completa)
            CargaListaSocio();
        bool ok = false;
        for (const char *t : kClasesParticipe)
            ok = ok || QString::fromUtf8(t).left(1).trimmed() == txtClPar->text().trimmed();
        if (!ok) {
            if (!PicPag3->isVisible())
                CargaListaSocio();
            PicPag3->setEnabled(true);
            PicPag3->show();
            PicPag3->raise();
            lstPag3->setFocus();
            return false;
        }
        if (completa)
            PicPag3->hide();
        else
            HabilitaPaisSocio(txtClPar->text());
    }
    // The text is replaced by what Validar returns. An empty NIF is passed over, and nothing is
    // refused in this step.
    if ((campo == 21 || completa) && !txtNifCom->text().trimmed().isEmpty()) {
        Vnif v;
        txtNifCom->setText(v.Validar(txtNifCom->text().trimmed()));
    }
    if (campo == 22 || completa) {
        if (!txtNifRepCom->text().trimmed().isEmpty()) {
            Vnif v;
            txtNifRepCom->setText(v.Validar(txtNifRepCom->text().trimmed()));
        }
        // A NIF beginning with K belongs to a child under 14, so the representative's is required.
        // It is tested after the member's NIF has been through Validar.
        if (txtNifCom->text().trimmed().left(1).toUpper() == QLatin1String("K") && txtNifRepCom->text().trimmed().isEmpty()) {
            ComunI::Mensaje(QStringLiteral("El NIF del representante legal es obligatorio para los menores de 14 años"),
                            ComunI::vbInformation);
            txtNifRepCom->setFocus();
            return false;
        }
    }
    if (txtPaisCom->isEnabled() && (campo == 23 || completa) && !validaPais(txtPaisCom, false))
        return false;
    if ((campo == 24 || completa) && txtNumDias->Valor() == 0) {
        ComunI::Mensaje(QStringLiteral("Debe cubrir el número de dias que está activo el comunero."), ComunI::vbInformation);
        txtNumDias->setFocus();
        return false;
    }
    // Exactly 2000 is accepted; 2000.01 is refused.
    if ((campo == 30 || completa) && txtImpCom[30]->Valor() > 2000) {
        ComunI::Mensaje(QStringLiteral("Los gastos de díficil justificación no pueden ser superiores a 2000€"), ComunI::vbInformation);
        txtImpCom[30]->setFocus();
        return false;
    }
    return true;
}

// Handles Enter (13) and ignores other keys. Setting k to 0 keeps the box from going on, which is
// how a failed check holds the focus.
void Frm184::teclaSocio(QObject *c, int &k)
{
    if (k != 13)
        return;
    if (c == txtClPar) {
        if (ValidaCampos(20, false, 3) && txtNifCom->isEnabled())
            txtNifCom->setFocus();
        return;
    }
    if (c == txtNifCom) {
        // The result is not needed: validaSocio refuses nothing for 21, it only rewrites the NIF.
        ValidaCampos(21, false, 3);
        return;
    }
    if (c == txtNifRepCom) {
        if (!ValidaCampos(22, false, 3))
            k = 0;
        return;
    }
    if (c == txtPaisCom) {
        if (!ValidaCampos(23, false, 3))
            k = 0;
        return;
    }
    // The cast holds because the four text boxes have returned above; what is left are the amount
    // boxes connected in construyeSocios.
    const int i = txtImpCom.indexOf(static_cast<txtNum *>(c));
    if (i == 30 && !ValidaCampos(30, false, 3)) {
        k = 0;
        return;
    }
    // Enter in any box that CuentaClaves looks at brings the total of keys up to date.
    if (i >= 0 && i <= 23)
        txtImpCom[29]->setValor(CuentaClaves());
    // Box 28 is the last withholding, so Enter there saves. The key is cancelled first, because a
    // good save disables the panel the box is in.
    if (i == 28) {
        k = 0;
        GrabaSocio();
    }
}

// Behaviour shared by the grids of the editor: focus brings the grid's tab forward and shows its
// help text, and Enter edits if the bar allows it. Only that Enter is consumed; the focus event
// goes on to the grid.
bool Frm184::eventoGrid(QObject *o, QEvent *e, QWidget *grid, int pagina, const QString &ayuda, Qvtool *barra,
                        const std::function<void()> &edita)
{
    if (o != grid)
        return false;
    if (e->type() == QEvent::FocusIn) {
        if (Ficha->currentIndex() != pagina)
            Ficha->setCurrentIndex(pagina);
        qvAyu->setText(ayuda);
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && barra->BotonHabilitado(3)) {
            edita();
            return true;
        }
    }
    return false;
}

// Fills in what identifies the record before it is saved. When adding, Apunte is left alone;
// GrabaSocio reads it back from the record afterwards to find the new row.
void Frm184::claveRegistro(Cls184 &r, int apunte) const
{
    r.Emp = int(Emp);
    r.CifE = Cif;
    r.Ndir = Ndir;
    r.Anadir = Anadir;
    if (!Anadir)
        r.Apunte = apunte;
}

// Returning true consumes the event. Focus events fall through to the end, so the widgets still do
// their own work with them.
bool Frm184::eventoSocios(QObject *o, QEvent *e)
{
    // The only case for the lines page: F3 on its grid opens the filter while its button is
    // enabled.
    if (o == G184 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F3
        && Qvtool2->BotonHabilitado(5)) {
        FiltroLineas();
        return true;
    }
    if (eventoGrid(o, e, GComu, 2, kAyudaGridSocios, Qvtool3, [this] { EditaSocio(QStringLiteral("M")); }))
        return true;
    if (o == GComu && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // An arrow is consumed only if TeclaGrid says it dealt with it; otherwise the grid moves
        // as usual.
        if ((k == Qt::Key_Up || k == Qt::Key_Down) && ComGrid::TeclaGrid(k, *GComu))
            return true;
    }
    if (o == txtClPar && e->type() == QEvent::FocusIn && !PicPag3->isVisible() && PicComu->isEnabled())
        CargaListaSocio();
    // Qt has already named the new focus widget when focus-out arrives, so the list stays open
    // when the focus is going to it.
    if (o == txtClPar && e->type() == QEvent::FocusOut && QApplication::focusWidget() != lstPag3)
        PicPag3->hide();
    if (o == lstPag3 && e->type() == QEvent::FocusIn) {
        // With the first line selected, Enter alone is enough to choose a class.
        if (lstPag3->count() > 0)
            lstPag3->setCurrentRow(0);
        lstPag3->setStyleSheet(QStringLiteral("QListWidget { background: #c0ffff; }"));
    }
    if (o == lstPag3 && e->type() == QEvent::FocusOut)
        lstPag3->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    if (o == lstPag3 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && lstPag3->currentItem()) {
            txtClPar->setText(lstPag3->currentItem()->text().left(1));
            // The focus goes back while the list is still visible. Hidden first, the focus-in
            // above would find it closed and open it again.
            txtClPar->setFocus();
            PicPag3->hide();
            // Runs the same steps as Enter typed in the box: the class is checked, the country is
            // opened or closed, and the focus goes on to the NIF.
            int tecla = 13;
            teclaSocio(txtClPar, tecla);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------- actions

bool Frm184::GrabaSocio()
{
    // Saves only while a member is being edited. Any refusal or SQL error returns false with the
    // panel still open and the typed data in place.
    if (Bloqueado || !PicComu->isEnabled())
        return false;
    if (!ValidaCampos(0, true, 3))
        return false;
    Cls184 r;
    claveRegistro(r, apunteSocio());
    r.Editor = this;
    try {
        bool grabado = false;
        // Two answers are needed: guardado tells whether the save was allowed to run, and grabado
        // whether GrabarMod completed it.
        if (!guardado([&] { grabado = r.GrabarMod(true, 3); }) || !grabado)
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    Anadir = false;
    // The grid is read again and placed on the saved member first, because leaving the edit fills
    // the boxes from the grid's current row.
    CargaSocios(Emp, apli(), r.Apunte);
    EditaSocio(QStringLiteral("B"));
    return true;
}

// Deletes the current member after asking, never during an edit. The line and its property rows go
// in the same guarded save.
void Frm184::BorraSocio()
{
    const int f = SocioActual();
    if (f < 0 || Bloqueado || PicComu->isEnabled())
        return;
    const QString nombre = QvaRCom::NuloACadena(VentanasInmuebles::Campo(GComu, QStringLiteral("rsocial"))).trimmed();
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de Borrar el comunero Actual ? \n: ") + nombre, ComunI::vbYesNo | ComunI::vbQuestion)
        == ComunI::vbYes) {
        const int apunte = apunteSocio();
        try {
            if (!guardado([&] {
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND apunte = ?"),
                                       {qint64(Emp), apli(), ano(), apunte}, conn());
                    // The property rows hang from the member's apunte and would be left without a
                    // line.
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod184s WHERE emp = ? AND apli = ? AND ano = ? AND apunte = ?"),
                                       {qint64(Emp), apli(), ano(), apunte}, conn());
                }))
                return;
        } catch (const ErrorSql &) {
        }
        // Also reached after an SQL error, so the page shows what the tables really hold. A
        // refused save has already returned.
        CargaFicha(Ficha->currentIndex());
    }
    if (GComu->isEnabled())
        GComu->setFocus();
}

// Warns that K03 keeps its present value, then hands over to RepartoSocios, which asks for
// confirmation and does the work.
void Frm184::Reparto()
{
    if (Bloqueado)
        return;
    GComu->setFocus();
    ComunI::Mensaje(QStringLiteral("En ningún caso se recalcula la clave:\n\nK03. Retenciones e ingresos a cuenta de actividades "
                                   "económicas.\n\nSi desea variarlo deberá hacerlo manualmente.\n"),
                    ComunI::vbInformation, QStringLiteral("Reparto de Comuneros."));
    RepartoSocios();
}

// Declining the question leaves the page untouched. After that, the members are read again whether
// the distribution was written, refused or failed.
void Frm184::RepartoSocios()
{
    if (Bloqueado)
        return;
    try {
        // Asked first: no question waits inside the return's guard.
        if (!Gen184::ConfirmaReparto(Emp))
            return;
        guardado([&] { Gen184::RepartoComuneros(Emp, false, Cif); });
    } catch (const ErrorSql &) {
    }
    CargaSocios(Emp, apli(), 0);
    if (GComu->isEnabled())
        GComu->setFocus();
}

// The certificate is asked for by entity, year and NIF, not by apunte, so a member without a NIF
// gets none.
void Frm184::CertificadoSocio()
{
    if (SocioActual() < 0)
        return;
    const QString nif = QvaRCom::NuloACadena(VentanasInmuebles::Campo(GComu, QStringLiteral("nif"))).trimmed();
    if (nif.isEmpty())
        return;
    AccionesPrincipal::Ejecuta(QStringLiteral("GenCert184.ImprimeCertificados184"),
                               {{QStringLiteral("Emp"), qint64(Emp)}, {QStringLiteral("Ano"), ano()}, {QStringLiteral("Nif"), nif}});
}

// Opens the member's shares per property as a modal window and brings its totals back to boxes 3
// and 4.
void Frm184::RelacionInmuebles()
{
    // Offered while a saved member is edited: a member being added has no rows yet.
    if (!PicComu->isEnabled() || Anadir || Bloqueado)
        return;
    if (Socios() == 0) {
        ComunI::Mensaje(QStringLiteral("No existen inmuebles a mostrar."), ComunI::vbInformation);
        return;
    }
    Frm184Inmue f(this);
    // The window reads these fields, so they are set before exec(). Clave is "X", the key of the
    // member lines.
    f.Emp = Emp;
    f.CifE = Cif;
    f.Apunte = apunteSocio();
    f.Clave = QStringLiteral("X");
    // The property window's saves are guarded by this editor's copy; refused, the window
    // closes and the editor says it once, offering to read the entity again.
    std::optional<CambioAjeno> rechazo;
    // The references held here stay valid, because exec() returns before rechazo and f go out of
    // scope. The exception is kept instead of shown, so the message waits until the window has
    // closed.
    f.Guarda = [this, &rechazo, &f](const std::function<void()> &graba) {
        try {
            copia_.Graba(graba);
        } catch (const CambioAjeno &e) {
            rechazo = e;
            // done() is protected in Frm184Inmue but public in QDialog, hence the cast. The call
            // is virtual, so the window's own done() still runs.
            static_cast<QDialog &>(f).done(QDialog::Rejected);
            return false;
        }
        return true;
    };
    f.exec();
    // The totals are not taken after a refusal: the entity was changed elsewhere and has to be
    // read again.
    if (rechazo) {
        CambiosEditor::AvisaCambioAjeno(*rechazo, [this] { recarga(); });
        return;
    }
    // These boxes still hold the amounts from before the window opened, while its closing has
    // written new totals to the member's line.
    if (f.Cambiado) {
        txtImpCom[3]->setValor(f.TotalRendimiento);
        txtImpCom[4]->setValor(f.TotalReduccion);
    }
}
