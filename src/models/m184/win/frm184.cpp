/*
 * Runs the editing window of one entity's 184 return, with a page for the entity, one for its
 * income lines and one for its members, read and stored for the company in Emp. CargaFicha rereads
 * the lock, the copy used by guardado and the rows of the page shown. A save checks the boxes with
 * ValidaCampos, fills a Cls184 that receives the window as its Editor, writes through guardado and
 * reloads. The Editor accessors find the boxes by object name, so those names are part of the
 * logic. Cambiado, Bloqueado and Anadir steer what may be edited, left or overwritten, and an open
 * line closes the other two pages until it is saved or dropped.
 */
#include "models/m184/win/frm184.h"
#include "models/comun/win/cambios_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/leexmlaeat.h"
#include "codelists/win/felegir.h"
#include "codelists/win/felegirxml.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/comun/estado_declaracion.h"
#include "models/m184/cls184.h"
#include "models/m184/fichero184.h"
#include "models/m184/inmuebles184.h"
#include "models/m184/win/frm184des.h"
#include "models/m184/win/frm184deseco.h"
#include "models/m184/win/frm184desinmob.h"
#include "models/m184/win/refcat184.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "ui/acciones_principal.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QToolButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kModelo = QStringLiteral("184");
const QString kAyudaGrid = QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.");

// The columns of the lines grid: caption, column, amount.
struct ColumnaGrid {
    const char *titulo, *columna;
    // True for amounts: the cell is formatted with two decimals and aligned to the right, and the
    // filter bar compares the column as a number instead of text.
    bool importe;
};
// The position matters. Dat184 is built with 12 columns from these 12 entries, the filter cells
// are matched to them by index, and columns 6 to 9 (ingresos, gastos, porcentaje, atribuible) have
// their captions rewritten for the key of the current line. Inserting an entry before them means
// changing those indexes as well.
const ColumnaGrid kColumnas[] = {
    {"Cl", "clave", false},          {"SubCla", "subclave", false},   {"Reg.", "regimen", false},
    {"T. Act.", "tipoact", false},   {"Epigr.", "iae", false},        {"Pais", "pais", false},
    {"I. Integros", "ingresos", true}, {"Gastos", "gastos", true},    {"%Reduc.", "porcentaje", true},
    {"R.Atribuib. Prev.", "atribuible", true}, {"N.I.F.", "nif", false}, {"C", "crcobpag", false},
};

// One row per entity box, in the order txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto.
// The first character of each text is the code that goes into the box and that ValidaCampos
// compares, so a text must start with its code. Shorter rows are filled with nullptr, which
// CargaListaEntidad skips.
const char *const kListaEntidad[4][5] = {
    {"1. Sociedad civil", "2. Comunidad de bienes", "3. Herencia yacente", "4. Comunidad de propietarios", "5. Otros"},
    {"1. Actividad empresarial", "2. Actividad profesional", "3. Tenencia y administración de bienes inmuebles",
     "4. Tenencia y administración de valores o activos financieros", "5. Otras"},
    {"1. Corporación, asociación o ente con personalidad jurídica propia",
     "2. Corporación o ente independiente, sin personalidad jurídica propia",
     "3. Conjunto unitario de bienes pertenecientes a dos o más personas en común sin personalidad jurídica propia",
     "4. Otras", nullptr},
    {"A. Realización de una actividad de naturaleza empresarial",
     "B. Realizacion de una actividad de naturaleza profesional", nullptr, nullptr, nullptr},
};

// These three ask for the connection, application and year at each call and keep no copy, so a
// query uses the values in force when it runs.
QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }
int ano() { return Edition::actual().ano(); }

// The object name is more than a label: HabilitaCampos opens boxes by it and the Editor accessors
// read and write by it through findChild. Renaming a box here cuts it off from both.
txtLetras *letras(QWidget *padre, const char *nombre, int largo, const QString &ayuda = QString(),
                  const QString &caracteres = QString())
{
    auto *t = new txtLetras(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    t->setToolTip(ayuda);
    t->setCaracteres(caracteres);
    return t;
}
txtNum *cajaNumero(QWidget *padre, const char *nombre, const QString &ayuda = QString())
{
    auto *t = new txtNum(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setToolTip(ayuda);
    return t;
}

}

Frm184::Frm184(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm184"));
    setWindowTitle(QStringLiteral("Modificación del Modelo 184"));
    construye();
}

Frm184::~Frm184() = default;

// ------------------------------------------------------------------------------------------- layout

void Frm184::construye()
{
    auto *v = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setGenerar(true);
    for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Grabar, Qvtool::Filtro})
        Qvtool1->setBotonVisible(b, false);
    Qvtool1->setExtra(1, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10);
    Qvtool1->setExtra(2, QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada"));
    // The same event number means different things on the two toolbars: here EvPrimero runs
    // Genera, while on Qvtool2, set up with setGenerar(false), it starts a new line.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvCerrar: Salir(); break;
        case Qvtool::EvAnterior: MueveEmpresa(false); break;
        case Qvtool::EvSiguiente: MueveEmpresa(true); break;
        case Qvtool::EvExtra1: Fichero(); break;
        case Qvtool::EvExtra2: Posicion(); break;
        default: break;
        }
    });
    auto *barra = new QHBoxLayout;
    barra->addWidget(Qvtool1);
    auto *cert = new QToolButton(this);
    cert->setObjectName(QStringLiteral("CmdCertificado"));
    cert->setText(QStringLiteral("Certificado"));
    cert->setToolTip(QStringLiteral("Imprimir el Certificado de Retenciones"));
    connect(cert, &QToolButton::clicked, this, &Frm184::Certificado);
    barra->addWidget(cert);
    barra->addStretch();
    ModComImpConKex::CreaImagenesBloqueo(this);
    ImgBloqueo = new QLabel(this);
    ImgBloqueo->setObjectName(QStringLiteral("ImgBloqueo"));
    LblBloqueo = new QLabel(QStringLiteral("Bloquear modelo"), this);
    LblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    LblBloqueo->setMinimumWidth(130);
    // A QLabel has no click signal, so the mouse release on the image or its text is caught in
    // eventFilter, which calls CambiaBloqueo.
    for (QLabel *l : {ImgBloqueo, LblBloqueo}) {
        l->installEventFilter(this);
        l->setCursor(Qt::PointingHandCursor);
        barra->addWidget(l);
    }
    v->addLayout(barra);

    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Modelo"), this), 0, 0);
    cab->addWidget(new QLabel(QStringLiteral("<b>184</b>"), this), 1, 0);
    auto *titulo = new QLabel(QStringLiteral("IMPUESTO SOBRE LA RENTA DE LAS PERSONAS FISICAS, IMPUESTO SOBRE SOCIEDADES. "
                                             "IMPUESTO SOBRE LA RENTA DE NO RESIDENTES. ENTIDADES EN RÉGIMEN DE ATRIBUCIÓN DE RENTAS."),
                              this);
    titulo->setWordWrap(true);
    cab->addWidget(titulo, 0, 1, 2, 1);
    cab->addWidget(new QLabel(QStringLiteral("Empresa"), this), 0, 2);
    Txtemp = letras(this, "Txtemp", 6);
    Txtemp->setReadOnly(true);
    Txtemp->setFocusPolicy(Qt::NoFocus);
    Lblnemp = new QLabel(this);
    Lblnemp->setObjectName(QStringLiteral("Lblnemp"));
    Lblnemp->setMinimumWidth(260);
    Lblnemp->setFrameShape(QFrame::Panel);
    auto *emp = new QHBoxLayout;
    emp->addWidget(Txtemp);
    emp->addWidget(Lblnemp, 1);
    cab->addLayout(emp, 1, 2);
    cab->addWidget(new QLabel(QStringLiteral("Ejercicio"), this), 0, 3);
    LblEje = new QLabel(this);
    LblEje->setObjectName(QStringLiteral("LblEje"));
    LblEje->setFrameShape(QFrame::Panel);
    cab->addWidget(LblEje, 1, 3);
    v->addLayout(cab);

    Ficha = new QTabWidget(this);
    Ficha->setObjectName(QStringLiteral("Ficha"));
    PicEnt = construyeEntidad();
    PicRen = construyeRentas();
    // Must follow construyeRentas, which creates the G184 and Qvtool2 that the filter bar is
    // attached to.
    construyeFiltroLineas();
    PicSoc = construyeSocios();
    Ficha->addTab(PicEnt, QStringLiteral("&Entidad"));
    Ficha->addTab(PicRen, QStringLiteral("&Rentas"));
    Ficha->addTab(PicSoc, QStringLiteral("&Socios"));
    // On the lines page FraDat is watched and not the whole of PicRen, so typing in the grid's
    // filter bar does not count as a change to the return.
    for (QWidget *w : {PicEnt, static_cast<QWidget *>(FraDat), PicComu})
        CambiosEditor::Vigila(w, [this] { Cambiado = true; });
    // Connected after the tabs are added: the first addTab already changes the current page, and
    // cambioFicha would then read data while the window is still being built. showEvent does the
    // first load.
    connect(Ficha, &QTabWidget::currentChanged, this, [this] { cambioFicha(); });
    v->addWidget(Ficha, 1);

    auto *pie = new QHBoxLayout;
    qvAyu = new QLabel(this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    LblPrgFre = new QLabel(QStringLiteral("<a href=\"#\">Preguntas frecuentes</a>"), this);
    LblPrgFre->setObjectName(QStringLiteral("LblPrgFre"));
    connect(LblPrgFre, &QLabel::linkActivated, this, [] {
        // The year goes in as two digits with a leading zero, so 2009 gives preguntas09.pdf and
        // 2023 gives preguntas23.pdf.
        const QString doc = QStringLiteral("/ayuda/preguntas%1.pdf").arg(ano() % 100, 2, 10, QLatin1Char('0'));
        AccionesPrincipal::Ejecuta(QStringLiteral("Mutilidades.AbreDocumentoWeb"), {{QStringLiteral("Ruta"), doc}});
    });
    pie->addWidget(qvAyu, 1);
    construyeAyudas(pie);
    pie->addWidget(LblPrgFre);
    v->addLayout(pie);
    resize(900, 640);
}

// Lays out the entity's boxes in parts A to D. Parts A and B exclude each other; nothing here
// enforces it, as CargaEntidad does so for stored data and HabilitaTipoEntidad for typed data.
QWidget *Frm184::construyeEntidad()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("PicEnt"));
    auto *g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("<b>3. Tipo de entidad </b>"), p), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("A) Entidades en régimen de atribución de rentas constituidas en España :"), p), 1, 0, 1, 2);
    txtTipoEntidad = letras(p, "txtTipoEntidad", 1, QStringLiteral("Tipo de Entidad"), QStringLiteral("12345"));
    txtActPrinc = letras(p, "txtActPrinc", 1, QStringLiteral("Actividad principal"), QStringLiteral("12345"));
    txtTipoEntidadB = letras(p, "txtTipoEntidadB", 1, QStringLiteral("Tipo de Entidad"), QStringLiteral("1234"));
    txtObjeto = letras(p, "txtObjeto", 1, QStringLiteral("Objeto"), QStringLiteral("aAbB"));
    txtPais1 = letras(p, "txtPais1", 2, QStringLiteral("Seleccione el pais"));
    txtPais1->setLupa(true);
    txtPor1 = cajaNumero(p, "txtPor1", QStringLiteral("Porcentaje renta atribuible a miembros residentes"));
    txtPor1->setEnteros(3);
    txtPor1->setLimite(100);
    txtPor1->setNegativos(false);
    txtTribRegIS = letras(p, "txtTribRegIS", 1, QStringLiteral("Marque una X si tributa en régimen del impuesto de Sociedades."),
                          QStringLiteral("xX"));
    txtImporteI = cajaNumero(p, "txtImporteI",
                         QStringLiteral("Importe neto de la cifa de negocios de acuerdo con lo dispuesto en el artículo 35.2 del Código de Comercio."));
    // Rows 0 and 1 hold the headings. fila puts a caption and its box on row f and then moves f
    // on, so the order of the calls is the order on screen.
    int f = 2;
    auto fila = [&](const QString &rotulo, QWidget *w) {
        g->addWidget(new QLabel(rotulo, p), f, 0);
        g->addWidget(w, f++, 1);
    };
    fila(QStringLiteral("Tipo de entidad ........................"), txtTipoEntidad);
    fila(QStringLiteral("Actividad principal ...................."), txtActPrinc);
    g->addWidget(new QLabel(QStringLiteral("B) Entidades en régimen de atribución de rentas constituidas en el extranjero :"), p), f++, 0, 1, 2);
    fila(QStringLiteral("Tipo de entidad ........................"), txtTipoEntidadB);
    fila(QStringLiteral("Objeto ................................."), txtObjeto);
    fila(QStringLiteral("País ..................................."), txtPais1);
    fila(QStringLiteral("Porcentaje renta atribuible a miembros residentes ...."), txtPor1);
    fila(QStringLiteral("C) Tributación en régimen del Impuesto de sociedades.......:"), txtTribRegIS);
    fila(QStringLiteral("D) Importe neto de la cifra de negocios.............................:"), txtImporteI);
    g->setRowStretch(f, 1);
    g->setColumnStretch(2, 1);
    for (CajaFamilia *c : std::initializer_list<CajaFamilia *>{txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto, txtImporteI})
        c->setTeclaEnter(false);
    // k is passed by reference: teclaEntidad sets it to 0 to take the key for itself.
    for (txtLetras *c : {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto, txtPais1, txtTribRegIS})
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaEntidad(c, k); });
    // Last box of the page. Enter saves the entity, and the lines page comes up only if the save
    // went through.
    connect(txtImporteI, &CajaFamilia::KeyDown, this, [this](int, int &k, int) {
        if (k != 13)
            return;
        k = 0;
        if (GrabaEntidad())
            Ficha->setCurrentIndex(1);
    });
    // These four have a list of codes; eventFilter opens it when the box gains the focus and hides
    // it when the focus goes elsewhere.
    for (txtLetras *c : {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto})
        c->installEventFilter(this);

    lstPag1 = listaCodigos(p, QStringLiteral("PicPag1"), QStringLiteral("lstPag1"), PicPag1);
    // A double click is turned into a Return key sent to eventFilter, so mouse and keyboard take a
    // code by the same path, with the same checks and the same move to the next box.
    connect(lstPag1, &QListWidget::itemDoubleClicked, this, [this] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        eventFilter(lstPag1, &e);
    });
    return p;
}

// Makes a hidden frame with a list inside and returns the list, handing back the frame through
// pic. The frame is a child of the page but in none of its layouts, so it floats over the boxes;
// the methods that fill the lists also set its size and, from the box or the grid, its place.
QListWidget *Frm184::listaCodigos(QWidget *padre, const QString &marco, const QString &lista, QFrame *&pic)
{
    pic = new QFrame(padre);
    pic->setObjectName(marco);
    pic->setFrameShape(QFrame::Box);
    auto *l = new QListWidget(pic);
    l->setObjectName(lista);
    (new QVBoxLayout(pic))->addWidget(l);
    pic->hide();
    l->installEventFilter(this);
    return l;
}

QWidget *Frm184::construyeRentas()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("PicRen"));
    auto *v = new QVBoxLayout(p);
    Qvtool2 = new Qvtool(p);
    Qvtool2->setObjectName(QStringLiteral("Qvtool2"));
    Qvtool2->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar, Qvtool::Filtro})
        Qvtool2->setBotonVisible(b, false);
    connect(Qvtool2, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Ficha->setCurrentIndex(1); EditaLinea(QStringLiteral("A")); break;
        case Qvtool::EvModificar: EditaLinea(QStringLiteral("M")); break;
        case Qvtool::EvBorrar: BorraLinea(); break;
        case Qvtool::EvGrabar: GrabaLinea(txtCla->text()); break;
        default: break;
        }
    });
    v->addWidget(Qvtool2);
    G184 = new QTableView(p);
    G184->setObjectName(QStringLiteral("G184"));
    Dat184 = new QStandardItemModel(0, 12, G184);
    for (int i = 0; i < 12; ++i)
        Dat184->setHorizontalHeaderItem(i, new QStandardItem(QString::fromUtf8(kColumnas[i].titulo)));
    G184->setModel(Dat184);
    G184->setSelectionBehavior(QAbstractItemView::SelectRows);
    G184->setSelectionMode(QAbstractItemView::SingleSelection);
    G184->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G184->verticalHeader()->hide();
    G184->installEventFilter(this);
    // While Anadir is set the boxes belong to the line being typed, so a change of row in the grid
    // must not fill them with a stored line.
    connect(G184->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        muestraDescripcion();
        if (!Anadir)
            MuestraLinea(FilaActual() >= 0);
    });
    // Button 3 is the one for modifying. ActivaLista closes it on a locked return, an empty grid
    // or an open line, so a double click obeys the same limits as the toolbar.
    connect(G184, &QTableView::doubleClicked, this, [this] {
        if (Qvtool2->BotonHabilitado(3))
            EditaLinea(QStringLiteral("M"));
    });
    v->addWidget(G184, 1);

    FraDat = new QGroupBox(p);
    FraDat->setObjectName(QStringLiteral("FraDat"));
    auto *g = new QGridLayout(FraDat);
    txtCla = letras(FraDat, "txtCla", 1, QStringLiteral("Seleccione la clave"), QStringLiteral("abcdefghijklmABCDEFGHIJKLM"));
    txtSubCla = letras(FraDat, "txtSubCla", 2, QStringLiteral("Seleccione la subclave"));
    txtReg = letras(FraDat, "txtReg", 1, QStringLiteral("Regimen determinación del rendimiento"), QStringLiteral("123"));
    txtTAct = letras(FraDat, "txtTAct", 1, QStringLiteral("Tipo actividad"), QStringLiteral("12345"));
    txtEpigrafe = letras(FraDat, "txtEpigrafe", 4, QStringLiteral("Epígrafe"));
    txtPais = letras(FraDat, "txtPais", 2, QStringLiteral("Seleccione el país"));
    // The member is TxtNif but the object name is txtNif, and lookups by name need the second
    // spelling.
    TxtNif = letras(FraDat, "txtNif", 15, QStringLiteral("N.I.F."));
    txtIngresos = cajaNumero(FraDat, "txtIngresos", QStringLiteral("Ingresos íntegros"));
    txtGastos = cajaNumero(FraDat, "txtGastos", QStringLiteral("Gastos"));
    txtPorcen = cajaNumero(FraDat, "txtPorcen", QStringLiteral("Porcentaje de reducción"));
    txtAtribuible = cajaNumero(FraDat, "txtAtribuible", QStringLiteral("Renta atribuible"));
    txtCrCobPag = letras(FraDat, "txtCrCobPag", 1, QStringLiteral("[X] si opta por la aplicación del criterio de cobros y pagos"),
                         QStringLiteral("xX"));
    // rot and cajas are paired by index: each caption goes on row 0 and its box on row 1 of the
    // same column.
    const char *rot[] = {"Cl", "SubCla", "Reg.", "T. Act.", "Epigr.", "Pais", "I. Integros", "Gastos", "%Reduc.", "R. Atribuible", "N.I.F.", "C"};
    QWidget *cajas[] = {txtCla, txtSubCla, txtReg, txtTAct, txtEpigrafe, txtPais, txtIngresos, txtGastos, txtPorcen, txtAtribuible, TxtNif, txtCrCobPag};
    for (int i = 0; i < 12; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(rot[i]), FraDat), 0, i);
        g->addWidget(cajas[i], 1, i);
    }
    Img5 = new QLabel(QStringLiteral("▤"), FraDat);
    Img5->setObjectName(QStringLiteral("Img5"));
    Img5->setToolTip(QStringLiteral("Desglose"));
    Img5->hide();
    g->addWidget(Img5, 2, 6);
    construyeDesgloses(g);
    PicRef = new QWidget(FraDat);
    PicRef->setObjectName(QStringLiteral("PicRef"));
    auto *hr = new QHBoxLayout(PicRef);
    hr->addWidget(new QLabel(QStringLiteral("Referencia catastral"), PicRef));
    txtRefCat = letras(PicRef, "txtRefCat", 25,
                       QStringLiteral("Escriba la referencia catastral del inmueble, o SINRC seguido de 1, 2, 3 ... si no la tiene"));
    hr->addWidget(txtRefCat, 1);
    PicDat = new QWidget(FraDat);
    PicDat->setObjectName(QStringLiteral("PicDat"));
    auto *hd = new QHBoxLayout(PicDat);
    hd->addWidget(new QLabel(QStringLiteral("Denominación / Razón social"), PicDat));
    txtRSoc = letras(PicDat, "txtRSoc", 40, QStringLiteral("Denominación o Razón social"));
    hd->addWidget(txtRSoc, 1);
    hd->addWidget(new QLabel(QStringLiteral("Fecha Adquisición"), PicDat));
    txtFecAdq = new txtFec(PicDat);
    txtFecAdq->setObjectName(QStringLiteral("txtFecAdq"));
    txtFecAdq->setToolTip(QStringLiteral("Fecha adquisición"));
    hd->addWidget(txtFecAdq);
    g->addWidget(PicRef, 3, 0, 1, 12);
    g->addWidget(PicDat, 4, 0, 1, 12);
    // PicDat is what shows at first; aplicaCambioClave swaps the two panels, with PicRef for key C
    // and PicDat for other keys.
    PicRef->hide();
    lblClave = new QLabel(p);
    lblClave->setObjectName(QStringLiteral("lblClave"));
    lblSubClave = new QLabel(p);
    lblSubClave->setObjectName(QStringLiteral("lblSubClave"));
    // Whether FraDat is enabled is the mark of a line being edited. EditaLinea sets it, and Salir,
    // PuedeDejar, GrabaLinea, the filter, the breakdown windows and the key handling all test it.
    // Enabling it for any other purpose would make those methods believe that an edit is open.
    FraDat->setEnabled(false);
    v->addWidget(FraDat);
    v->addWidget(lblClave);
    v->addWidget(lblSubClave);
    for (CajaFamilia *c : std::initializer_list<CajaFamilia *>{txtCla, txtSubCla, txtReg, txtTAct, txtCrCobPag, txtRefCat, txtFecAdq})
        c->setTeclaEnter(false);
    for (CajaFamilia *c : std::initializer_list<CajaFamilia *>{txtCla, txtSubCla, txtReg, txtTAct, txtPais, TxtNif, txtIngresos,
                                                              txtGastos, txtPorcen, txtAtribuible, txtCrCobPag, txtRefCat, txtRSoc,
                                                              txtFecAdq})
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &k, int) { teclaLinea(c, k); });
    for (txtLetras *c : {txtCla, txtSubCla, txtReg, txtTAct})
        c->installEventFilter(this);
    connect(txtCla, &CajaFamilia::Change, this, [this] { aplicaCambioClave(); });
    connect(txtSubCla, &CajaFamilia::Change, this, [this] {
        // Where the line has a yield breakdown, its expenses are a total that the breakdown puts
        // in the box, so typing there is closed.
        const bool due = Claves184::ConDesgloseRendimiento(txtCla->text(), txtSubCla->text(), txtReg->text());
        muestraImagen(due);
        if (due)
            txtGastos->setEnabled(false);
    });
    // A change of regime can give a breakdown to a line of key D or take it away, so the images
    // are worked out again. For other keys this hides them, as the test starts with D.
    connect(txtReg, &CajaFamilia::Change, this, [this] {
        const bool due = txtCla->text() == QLatin1String("D")
                      && Claves184::ConDesgloseRendimiento(txtCla->text(), txtSubCla->text(), txtReg->text());
        muestraImagen(due);
        if (due)
            txtGastos->setEnabled(false);
    });

    lstCla = listaCodigos(p, QStringLiteral("PicCla"), QStringLiteral("lstCla"), PicCla);
    connect(lstCla, &QListWidget::itemDoubleClicked, this, &Frm184::EligeClave);
    return p;
}

// ------------------------------------------------------------------------------------- opening and frame

void Frm184::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The first load is done once. Later show events, such as coming back from minimised, must not
    // reload the page over what is being typed.
    if (abierta_)
        return;
    abierta_ = true;
    Anadir = false;
    MuestraCabecera(Emp);
    // While abriendo_ is true, a focus set by the code does not open the pick list of the entity
    // box.
    abriendo_ = true;
    // setCurrentIndex raises currentChanged, and with it cambioFicha, only if the index changes.
    // When page 0 is already current the method has to be called directly, or nothing would be
    // loaded.
    if (Ficha->currentIndex() != 0)
        Ficha->setCurrentIndex(0);
    else
        cambioFicha();
    abriendo_ = false;
}

void Frm184::cierraListas()
{
    // The box is worked out before the frames are hidden, because afterwards isVisible() would be
    // false and the focus would have no box to go back to.
    QWidget *caja = PicPag1->isVisible() ? static_cast<QWidget *>(cajaListaEntidad()) : nullptr;
    PicPag1->hide();
    PicCla->hide();
    if (caja && caja->isEnabled()) {
        abriendo_ = true;   // back in its box: the list is not popped again
        caja->setFocus();
        abriendo_ = false;
    }
}

// Turns the Tag letter left by CargaListaEntidad into the box the list was opened for. It gives
// nullptr before any list has been loaded.
txtLetras *Frm184::cajaListaEntidad() const
{
    const QString tag = lstPag1->property("Tag").toString();
    return tag == QLatin1String("A")   ? txtTipoEntidad
         : tag == QLatin1String("B")   ? txtActPrinc
         : tag == QLatin1String("C")   ? txtTipoEntidadB
         : tag == QLatin1String("D")   ? txtObjeto
                                       : nullptr;
}

void Frm184::closeEvent(QCloseEvent *e)
{
    // A refused exit or a save that fails ignores the event, which keeps the window open with its
    // data.
    if (!PuedeDejar()) {
        e->ignore();
        return;
    }
    // The pre-filing check runs on the window's own exit (Salir).
    QWidget::closeEvent(e);
    AccionesPrincipal::ActualizaPrincipal();
}

// Besides filling the heading, this sets Cif and Ndir, which the saves, the property checks and
// the breakdown windows use. It must run each time Emp changes, or the new entity would be saved
// with the tax number of the previous one.
void Frm184::MuestraCabecera(long empresa)
{
    LblEje->setText(QString::number(ano()));
    Txtemp->setText(QString::number(empresa));
    QString nif, modo;
    int ndir = 0;
    Lblnemp->setText(QStringLiteral(" ") + ComunMod::DatosEmpresa(empresa, nif, ndir, modo));
    Cif = nif;
    Ndir = ndir;
}

// Runs on each change of page and also when the window opens or the return has been generated: it
// loads the page and then picks the control that gets the focus.
void Frm184::cambioFicha()
{
    const int t = Ficha->currentIndex();
    MuestraAyudaRefCat();
    CargaFicha(t);
    if (!Ficha->isVisible())
        return;
    if (t == 0) {
        // With an empty key both parts are adjusted to what was loaded. If type A is filled or
        // both are empty, the focus goes to txtTipoEntidad; if only type B is filled,
        // txtTipoEntidad is closed and the focus goes to txtTipoEntidadB.
        HabilitaTipoEntidad(QString());
        if (txtTipoEntidad->isEnabled() && txtTipoEntidadB->text().isEmpty())
            txtTipoEntidad->setFocus();
        else if (txtTipoEntidadB->isEnabled() && txtTipoEntidad->text().isEmpty())
            txtTipoEntidadB->setFocus();
        else {
            txtTipoEntidad->setEnabled(true);
            txtTipoEntidad->setFocus();
        }
    } else if (t == 1) {
        G184->setEnabled(true);
        G184->setFocus();
    } else if (t == 2 && GComu->isEnabled()) {
        GComu->setFocus();
    }
}

// Tells the caller whether it may leave the page or the entity. Without changes, or on a locked
// return, the answer is yes at once. Otherwise the save that fits the page is handed to
// CambiosEditor. On the lines and members pages that applies only while their editor is open, as
// browsing leaves nothing to save.
bool Frm184::PuedeDejar()
{
    if (!Cambiado || Bloqueado)
        return true;
    const int t = Ficha->currentIndex();
    std::function<bool()> graba;
    if (t == 0)
        graba = [this] { return GrabaEntidad(); };
    else if (t == 1 && FraDat->isEnabled())
        graba = [this] { return GrabaLinea(txtCla->text()); };
    else if (t == 2 && PicComu->isEnabled())
        graba = [this] { return GrabaSocio(); };
    else
        return true;
    if (!CambiosEditor::PuedeDejar(true, graba))
        return false;
    // Cleared only once leaving is agreed, so a refused exit asks again the next time.
    Cambiado = false;
    return true;
}

// Common entry for showing stored data. The order counts: Bloqueado is read first because the
// loaders decide from it which buttons open, and the copy is taken before the rows are read, so it
// is not newer than what the page shows.
void Frm184::CargaFicha(int pagina)
{
    Cambiado = false;
    Bloqueado = ComunI::EstaBloqueado(Emp, kModelo, 0, QString());
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    leeCopia();
    if (pagina == 0)
        CargaEntidad();
    else if (pagina == 1)
        CargaLineas(Emp, apli(), 0);
    else if (pagina == 2)
        CargaSocios(Emp, apli(), 0);
}

void Frm184::MueveEmpresa(bool adelante)
{
    if (!PuedeDejar())
        return;
    // A result of 0 or less means there is no entity in that direction: Emp stays and the same
    // entity is read again.
    const long e = ComunMod::EmpresaSiguiente(kModelo, Emp, 0, adelante, QString());
    if (e > 0)
        Emp = e;
    MuestraCabecera(Emp);
    CargaFicha(Ficha->currentIndex());
}

void Frm184::Posicion()
{
    if (!PuedeDejar())
        return;
    // PosicionaModelo works on the local e, so giving up leaves Emp and the page as they were.
    long e = Emp;
    int periodo = 0;
    if (!ComunI::PosicionaModelo(e, periodo, kModelo))
        return;
    Emp = e;
    MuestraCabecera(Emp);
    CargaFicha(Ficha->currentIndex());
}

void Frm184::Genera()
{
    if (!PuedeDejar())
        return;
    // The run covers this entity alone, as both ends of the range are Emp. The heading and page
    // are read again afterwards because the stored lines may have changed under the window.
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
                                {QStringLiteral("Periodo"), 1}, {QStringLiteral("DesdeUnaEmpresa"), true},
                                {QStringLiteral("Modelo"), kModelo}});
    MuestraCabecera(Emp);
    cambioFicha();
}

// Returns true when ValidaModelo finds nothing or the user chooses to go on in spite of the
// warnings. The second button, No, is the default, so pressing Enter without reading does not
// continue.
bool Frm184::CompruebaModelo(long empresa)
{
    quint8 gravedad = 2;
    const QString t = Mod184::ValidaModelo(empresa, gravedad, true);
    if (t.isEmpty())
        return true;
    const int r = ComunI::Mensaje(t + QStringLiteral("\n\n¿Desea continuar igualmente?"),
                                  ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2);
    // gravedad 0 is the case of the missing turnover: whatever the answer, the entity page is
    // shown with the focus in the box for that amount.
    if (gravedad == 0) {
        Ficha->setCurrentIndex(0);
        txtImporteI->setFocus();
    }
    return r == ComunI::vbYes;
}

void Frm184::Fichero()
{
    // The run leaves the return filed and locked: what is typed is saved or left first,
    // and the return is read again after it.
    if (!PuedeDejar() || !CompruebaModelo(Emp))
        return;
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.ListaModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
                                {QStringLiteral("Periodo"), 0}, {QStringLiteral("DesdeUnaEmpresa"), true},
                                {QStringLiteral("Modelo"), kModelo}, {QStringLiteral("Fichero"), true},
                                {QStringLiteral("Salida"), QString()}, {QStringLiteral("Borrador"), false}});
    CargaFicha(Ficha->currentIndex());
    if (G184->isEnabled() && Ficha->currentIndex() == 1)
        G184->setFocus();
}

// Goes back one level per call: an open line is closed first, then an active filter, then an open
// member, and only with none of them left is the return checked and the window closed. Esc and the
// Close button both come here, so one press never jumps from an open line to closing the window.
void Frm184::Salir()
{
    if (Ficha->currentIndex() == 1 && FraDat->isEnabled()) {
        // The explicit B is needed even after a save: GrabaLinea opens a new blank line when the
        // saved one was being added, and this closes it.
        if (PuedeDejar())
            EditaLinea(QStringLiteral("B"));
        return;
    }
    if (Ficha->currentIndex() == 1 && FiltroActivo()) {
        QuitaFiltro();
        return;
    }
    if (Ficha->currentIndex() == 2 && PicComu->isEnabled()) {
        if (!PuedeDejar())
            return;
        if (lstPag3->hasFocus())
            txtClPar->setFocus();
        EditaSocio(QStringLiteral("B"));
        return;
    }
    if (!CompruebaModelo(Emp))
        return;
    close();
}

void Frm184::CambiaBloqueo()
{
    // The old state is kept in l because Bloqueado may be read again by a reload during the write.
    // N is sent to unlock and S to lock.
    const bool l = Bloqueado;
    try {
        // A filed return is not unlocked without saying so.
        if (l && !ComunI::ConfirmaDesbloqueo(Emp, kModelo, 0, QString()))
            return;
        if (!guardado([&] { ComunI::CambiaBloqueo(l ? QStringLiteral("N") : QStringLiteral("S"), Emp, kModelo, 0, QString()); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // Reached only when the write succeeded; a refusal or an error leaves through the returns
    // above with the state untouched.
    Bloqueado = !l;
    ComunI::Mensaje(l ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"), ComunI::vbInformation);
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    // The buttons of the lines and members pages depend on Bloqueado, so they are set again once
    // it has changed.
    if (Ficha->currentIndex() == 1)
        ActivaLista(true);
    else if (Ficha->currentIndex() == 2)
        HabilitaSocios(true);
}

void Frm184::Certificado()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("GenCert184.ImprimeCertificados184"),
                               {{QStringLiteral("Emp"), qint64(Emp)}, {QStringLiteral("Ano"), ano()}, {QStringLiteral("Nif"), QStringLiteral("T")}});
}

void Frm184::keyReleaseEvent(QKeyEvent *e)
{
    const int t = Ficha->currentIndex();
    switch (e->key()) {
    case Qt::Key_F9:
    case Qt::Key_F8:
        // F9 goes to the next entity and F8 to the previous one, but not while a line or a member
        // is open.
        if ((!FraDat->isEnabled() || t != 1) && !(t == 2 && PicComu->isEnabled()))
            MueveEmpresa(e->key() == Qt::Key_F9);
        return;
    case Qt::Key_PageDown:
        if (t == 0) {
            GrabaEntidad();
            Ficha->setCurrentIndex(1);
        } else if (t == 1 && FraDat->isEnabled()) {
            // With a line open PageDown saves it; from the grid alone it goes on to the members
            // page.
            GrabaLinea(txtCla->text());
        } else if (t == 1) {
            Ficha->setCurrentIndex(2);
        } else if (t == 2 && PicComu->isEnabled()) {
            GrabaSocio();
        }
        return;
    case Qt::Key_Escape:
        // Esc over an open pick list closes the list, not the editor.
        if (PicPag1->isVisible() || PicCla->isVisible()) {
            cierraListas();
            return;
        }
        Salir();
        return;
    case Qt::Key_Insert:
        // Insert adds a line on the lines page. From either of the other pages it adds a member,
        // going to the members page first.
        if (t == 1 && Qvtool2->BotonHabilitado(2) && !FraDat->isEnabled())
            EditaLinea(QStringLiteral("A"));
        else if (t != 1 && Qvtool3->BotonHabilitado(2) && !PicComu->isEnabled()) {
            Ficha->setCurrentIndex(2);
            EditaSocio(QStringLiteral("A"));
        }
        return;
    case Qt::Key_Delete:
        // The grid must have the focus, so Delete inside a box erases text and not the stored
        // line.
        if (t == 1 && G184->hasFocus() && Qvtool2->BotonHabilitado(4))
            BorraLinea();
        else if (t == 2 && GComu->hasFocus() && Qvtool3->BotonHabilitado(4) && SocioActual() >= 0)
            BorraSocio();   // never from the entity page, where Delete edits a box
        return;
    default:
        QWidget::keyReleaseEvent(e);
    }
}

bool Frm184::eventFilter(QObject *o, QEvent *e)
{
    // The order is fixed: the members page looks at the event first, then the lock labels, then
    // the lines grid, and what none of them takes goes on to the pick lists. Returning true stops
    // the event there.
    if (eventoSocios(o, e))
        return true;
    if ((o == ImgBloqueo || o == LblBloqueo) && e->type() == QEvent::MouseButtonRelease) {
        CambiaBloqueo();
        return true;
    }
    if (eventoGrid(o, e, G184, 1, kAyudaGrid, Qvtool2, [this] { EditaLinea(QStringLiteral("M")); }))
        return true;
    // Entity pick list, when the user goes into the box (not for the focus the
    // window gives it on opening or on being activated).
    if (e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        const bool delUsuario = !abriendo_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
        for (txtLetras *c : {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto})
            if (o == c && !PicPag1->isVisible() && delUsuario)
                CargaListaEntidad(c);
    }
    if (e->type() == QEvent::FocusOut) {
        // When FocusOut arrives Qt has already set the new focus widget, so this tells a move into
        // the list, which must stay open, from a move to another control.
        for (txtLetras *c : {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto})
            if (o == c && QApplication::focusWidget() != lstPag1)
                PicPag1->hide();
        for (txtLetras *c : {txtCla, txtSubCla, txtReg, txtTAct})
            if (o == c && QApplication::focusWidget() != lstCla)
                PicCla->hide();
        if (o == lstCla)
            PicCla->hide();
    }
    // Esc in an open pick list closes the list, not the editor.
    if ((o == lstPag1 || o == lstCla) && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        if (e->type() == QEvent::KeyPress)
            cierraListas();
        return true;
    }
    if (o == lstPag1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && lstPag1->currentItem()) {
            // Taking a code writes its first character in the box and then calls teclaEntidad with
            // 13, as if the user had typed it and pressed Enter, so it is checked and the focus
            // moves on in the usual way.
            const QString tag = lstPag1->property("Tag").toString();
            txtLetras *c = tag == QLatin1String("A")   ? txtTipoEntidad
                         : tag == QLatin1String("B")   ? txtActPrinc
                         : tag == QLatin1String("C")   ? txtTipoEntidadB
                                                       : txtObjeto;
            c->setText(lstPag1->currentItem()->text().left(1));
            // The focus returns while the list is still visible: FocusIn opens a list only when
            // none is shown, so hiding it first would make it pop up again.
            c->setFocus();
            PicPag1->hide();
            int tecla = 13;
            teclaEntidad(c, tecla);
            return true;
        }
    }
    // Line pick list.
    if (e->type() == QEvent::FocusIn) {
        // Chooses the list to load: an empty code for the keys, the current key for its subkeys,
        // REG for the regimes and ACT for the activity types. For any other object the value goes
        // unused, because the next test lets just those four boxes through.
        const QString cod = o == txtCla ? QString() : o == txtSubCla ? txtCla->text() : o == txtReg ? QStringLiteral("REG") : QStringLiteral("ACT");
        if ((o == txtCla || o == txtSubCla || o == txtReg || o == txtTAct) && !PicCla->isVisible()) {
            CargaListaClaves(cod);
            PicCla->setEnabled(true);
            lstCla->setEnabled(true);
            PicCla->show();
            PicCla->raise();
        }
        // The list is loaded without a current row; selecting the first one on entry lets Enter
        // pick something straight away.
        if (o == lstCla && lstCla->count() > 0)
            lstCla->setCurrentRow(0);
    }
    if (o == lstCla && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EligeClave();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ------------------------------------------------------------------------------------------- entity page

void Frm184::CargaEntidad()
{
    PicPag1->hide();
    Recordset rs;
    // The entity's own data are a row of mod1841 with clave 'Z', whose columns have other uses in
    // the income lines: regimen and tipoact hold the type and activity of part A, iae the type of
    // part B, porcentaje the share of resident members and ingresos the turnover.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT regimen, tipoact, iae, objeto, pais, porcentaje, tributacion, ingresos FROM mod1841 "
                                      "WHERE emp = ? AND clave = 'Z' AND apli = ? AND ano = ?"),
                   {qint64(Emp), apli(), ano()}, conn());
    // A line without either type keeps its turnover and corporate-tax mark on screen:
    // a save after choosing the type must not lose them.
    auto vacia = [this](bool todo) {
        for (txtLetras *c : {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto, txtPais1})
            c->clear();
        txtPor1->setValor(0);
        if (todo) {
            txtTribRegIS->clear();
            txtImporteI->setValor(0);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{txtActPrinc, txtObjeto, txtPais1, txtPor1})
            w->setEnabled(false);
    };
    if (rs.Eof()) {
        vacia(true);
        return;
    }
    auto t = [&rs](const char *c) { return QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(c))).trimmed(); };
    txtTipoEntidad->setText(t("regimen"));
    txtActPrinc->setText(t("tipoact"));
    txtTipoEntidadB->setText(t("iae"));
    txtObjeto->setText(t("objeto"));
    txtPais1->setText(t("pais"));
    txtPor1->setValor(rs.campo(QStringLiteral("porcentaje")).aNumero());
    txtTribRegIS->setText(t("tributacion"));
    txtImporteI->setValor(rs.campo(QStringLiteral("ingresos")).aNumero());
    // Everything is opened first because the previous entity may have left either part closed; the
    // part that does not apply is closed again below.
    for (QWidget *w : std::initializer_list<QWidget *>{txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto, txtPais1, txtPor1,
                                                      txtTribRegIS, txtImporteI})
        w->setEnabled(true);
    // With neither type the dependent boxes are blanked, with only type B part A is closed, and in
    // the remaining case part B is emptied and closed. A row holding both types is therefore shown
    // as part A.
    if (txtTipoEntidad->text().isEmpty() && txtTipoEntidadB->text().isEmpty()) {
        vacia(false);
    } else if (txtTipoEntidad->text().isEmpty()) {
        txtTipoEntidad->clear();
        txtActPrinc->clear();
        txtTipoEntidad->setEnabled(false);
        txtActPrinc->setEnabled(false);
    } else {
        txtTipoEntidadB->clear();
        txtObjeto->clear();
        txtPais1->clear();
        txtPor1->setValor(0);
        for (QWidget *w : std::initializer_list<QWidget *>{txtTipoEntidadB, txtObjeto, txtPais1, txtPor1})
            w->setEnabled(false);
    }
}

// Keeps parts A and B exclusive after a change in one of them; an empty k settles both. With k A
// or B, false means that the type just entered is empty, so the other part has been opened. For
// example, A with an empty type clears and closes the activity, opens txtTipoEntidadB, gives it
// the focus and returns false.
bool Frm184::HabilitaTipoEntidad(const QString &k)
{
    bool r = true;
    if (k == QLatin1String("A") || k.isEmpty()) {
        const bool a = !txtTipoEntidad->text().isEmpty();
        txtActPrinc->setEnabled(a);
        txtTipoEntidadB->setEnabled(!a);
        if (!a) {
            txtActPrinc->clear();
            txtTipoEntidadB->setEnabled(true);
            if (k == QLatin1String("A"))
                txtTipoEntidadB->setFocus();
            r = false;
        } else {
            // Emptying type B here makes part A win when both are filled and k is empty: the test
            // of b below then gives false and closes the rest of part B.
            txtTipoEntidadB->clear();
        }
    }
    if (k == QLatin1String("A"))
        return r;
    const bool b = !txtTipoEntidadB->text().isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{txtObjeto, txtPais1, txtPor1})
        w->setEnabled(b);
    txtTipoEntidad->setEnabled(!b);
    if (b) {
        txtTipoEntidad->clear();
        return r;
    }
    txtObjeto->clear();
    txtPais1->clear();
    txtPor1->setValor(0);
    txtTipoEntidad->setEnabled(true);
    if (k == QLatin1String("B") && txtTipoEntidad->isVisible())
        txtTipoEntidad->setFocus();
    return false;
}

// Fills the list shared by the four entity boxes and shows it under the given one. Another widget
// gives index -1 and leaves the list empty and the frame as it was.
void Frm184::CargaListaEntidad(txtLetras *caja)
{
    lstPag1->clear();
    const int i = caja == txtTipoEntidad ? 0 : caja == txtActPrinc ? 1 : caja == txtTipoEntidadB ? 2 : caja == txtObjeto ? 3 : -1;
    if (i < 0)
        return;
    if (caja == txtTipoEntidad && (Ficha->currentIndex() != 0 || !caja->isEnabled()))
        return;
    for (const char *t : kListaEntidad[i])
        if (t)
            lstPag1->addItem(QString::fromUtf8(t));
    // The letter records which box the list belongs to, from A for txtTipoEntidad to D for
    // txtObjeto; eventFilter and cajaListaEntidad find the box again from it.
    lstPag1->setProperty("Tag", QString(QChar(u'A' + i)));
    lstPag1->setCurrentRow(-1);
    const int ancho = lstPag1->sizeHintForColumn(0) + 24;
    const int alto = lstPag1->sizeHintForRow(0) * lstPag1->count() + 12;
    PicPag1->resize(ancho, alto);
    // The list is centred under the box and then kept inside the left edge. For a box 40 wide and
    // a list 200 wide the offset is 20 - 100 = -80, so a box at x = 50 would give -30 and the list
    // goes to 0.
    const QPoint pos = caja->mapTo(PicEnt, QPoint(caja->width() / 2 - ancho / 2, caja->height()));
    PicPag1->move(qMax(0, pos.x()), pos.y());
    PicPag1->setEnabled(true);
    lstPag1->setEnabled(true);
    PicPag1->show();
    PicPag1->raise();
}

// Handles Enter, code 13, in the entity boxes. For the two type boxes HabilitaTipoEntidad runs
// first, since it decides which part is open; then ValidaCampos checks the one box, and only after
// a good check does the focus move on. The first argument of ValidaCampos is the number of the
// box, 1 to 5.
void Frm184::teclaEntidad(txtLetras *c, int &k)
{
    if (k != 13)
        return;
    if (c == txtTipoEntidad) {
        if (!HabilitaTipoEntidad(QStringLiteral("A"))) {
            k = 0;
            txtTipoEntidadB->setFocus();
        } else if (ValidaCampos(1, false, 1) && txtActPrinc->isEnabled()) {
            txtActPrinc->setFocus();
        }
    } else if (c == txtActPrinc) {
        // The next box is the corporate tax mark and not the boxes of part B, which are closed
        // while part A is in use.
        if (ValidaCampos(2, false, 1) && txtTribRegIS->isEnabled())
            txtTribRegIS->setFocus();
    } else if (c == txtTipoEntidadB) {
        if (!HabilitaTipoEntidad(QStringLiteral("B"))) {
            k = 0;
            txtTipoEntidad->setFocus();
        } else if (ValidaCampos(3, false, 1)) {
            k = 0;
            txtObjeto->setFocus();
        }
    } else if (c == txtObjeto) {
        k = 0;
        if (ValidaCampos(4, false, 1))
            txtPais1->setFocus();
    } else if (c == txtPais1) {
        if (!ValidaCampos(5, false, 1))
            k = 0;
    }
}

// Checks the whole page and writes the entity's row. It returns true only if GrabarMod says that
// the row was stored; a failed check, a write not carried out by guardado and a database error all
// give false, so callers can stay on the page.
bool Frm184::GrabaEntidad()
{
    if (!ValidaCampos(0, true, 1))
        return false;
    Cls184 r;
    r.Emp = int(Emp);
    r.CifE = Cif;
    r.Ndir = Ndir;
    r.Anadir = false;
    // The entity has a single row, so its number is fixed at 1 and Anadir is false; the 1 given to
    // GrabarMod below is the page.
    r.Apunte = 1;
    r.Editor = this;
    bool grabada = false;
    try {
        if (!guardado([&] { grabada = r.GrabarMod(true, 1); }))
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    return grabada;
}

void Frm184::leeCopia()
{
    try {
        copia_.Lee(kModelo, QStringLiteral("mod184"), ComunI::ClaveModelo(kModelo, Emp));
    } catch (const ErrorSql &) {
        // Shown by the data layer; the failed read refuses a save until one goes through.
    }
}

// The entity, the lines, their deletion and the lock are written through here, so each write goes
// with the copy taken by leeCopia and with recarga as the way to refresh the window. Callers stop
// on false and must not update the window as if the data were stored.
bool Frm184::guardado(const std::function<void()> &graba)
{
    return CambiosEditor::GrabaGuardada(copia_, graba, [this] { recarga(); });
}

void Frm184::recarga()
{
    // The line or member open is closed: its boxes show what is stored, and
    // nothing typed before is saved after.
    if (FraDat->isEnabled())
        EditaLinea(QStringLiteral("B"));
    if (PicComu->isEnabled())
        EditaSocio(QStringLiteral("B"));
    Cambiado = false;
    CargaFicha(Ficha->currentIndex());
}

// ------------------------------------------------------------------------------------------ the checks

bool Frm184::validaLista(txtLetras *caja, bool completa, const QString &codigo)
{
    // A single field uses the list its focus loaded; one loaded for another box is refilled.
    const QChar letra = caja == txtCla ? u'C' : caja == txtSubCla ? u'S' : caja == txtReg ? u'R' : u'A';
    if (completa || lista_.tag.isEmpty() || (lista_.tag.back() != letra && !(letra == u'S' && lista_.tag == QLatin1String("1C"))))
        CargaListaClaves(codigo);
    // The text must be one of the codes of the loaded list. If it is not, the list is shown with
    // the focus in it, so the user can pick a code at once, and false stops the rest of the check.
    if (Claves184::EnLista(lista_, caja->text()))
        return true;
    PicCla->setEnabled(true);
    lstCla->setEnabled(true);
    PicCla->show();
    PicCla->raise();
    lstCla->setFocus();
    return false;
}

// An empty box opens the country picker, and leaving that without a choice fails the check. An
// unknown code clears the box and fails too. rechazaEspana also refuses ES: the entity page asks
// for this because its country belongs to entities formed abroad, while the income lines accept
// it.
bool Frm184::validaPais(txtLetras *caja, bool rechazaEspana)
{
    if (caja->text().trimmed().isEmpty()) {
        caja->setText(ComunMod::EligeXml(QStringLiteral("PAISES")));
        caja->setFocus();
        if (caja->text().trimmed().isEmpty())
            return false;
    }
    QString desc;
    const QString cod = caja->text().trimmed();
    const bool existe = LeeXmlAeat::DamePais(cod, desc, true);
    if (existe && !(rechazaEspana && cod == QLatin1String("ES")))
        return true;
    if (existe)
        ComunI::Mensaje(QStringLiteral("El país seleccionado no es correcto"), ComunI::vbInformation);
    caja->clear();
    caja->setFocus();
    return false;
}

// Checks one field, by its number, or the whole page when completa is true, and stops at the first
// failure. Fields 1 to 5 are the entity's and 10 to 16 the line's; page 3 goes to validaSocio. A
// closed box is skipped because it does not apply to the chosen key, except txtCla, which is
// checked even when closed, as it is while a stored line is modified.
bool Frm184::ValidaCampos(int campo, bool completa, int pagina)
{
    auto toca = [&](int n, QWidget *w, bool siempre = false) { return (campo == n || completa) && (siempre || w->isEnabled()); };
    if (pagina == 1) {
        txtLetras *cajas[] = {txtTipoEntidad, txtActPrinc, txtTipoEntidadB, txtObjeto};
        for (int i = 0; i < 4; ++i) {
            if (!toca(i + 1, cajas[i]))
                continue;
            // The four boxes share one list, so a full check loads the right one before each
            // comparison. Checking a single box relies on the list that its focus loaded.
            if (completa)
                CargaListaEntidad(cajas[i]);
            bool ok = false;
            // Only the first character of each entry is compared. No entry starts with a blank, so
            // an empty box fails as well.
            for (int j = 0; j < lstPag1->count(); ++j)
                ok = ok || lstPag1->item(j)->text().left(1).trimmed() == cajas[i]->text().trimmed();
            if (!ok) {
                PicPag1->setEnabled(true);
                PicPag1->show();
                PicPag1->raise();
                lstPag1->setFocus();
                return false;
            }
        }
        // CargaListaEntidad also shows the list, so once all the codes have passed it has to be
        // hidden again.
        PicPag1->hide();
        if (toca(5, txtPais1) && !validaPais(txtPais1, true))
            return false;
        return true;
    }
    if (pagina == 3)
        return validaSocio(campo, completa);
    if (pagina != 2)
        return true;
    // A new line has no number yet, and 0 makes CompruebaDuplicado compare against all the stored
    // lines. A modified line passes its own number so that it is not taken for its own duplicate.
    const int apunte = Anadir ? 0 : apunteActual();
    if (toca(10, txtCla, true)) {
        if (!validaLista(txtCla, completa, QString()))
            return false;
        // Done for a single field only: HabilitaCampos may set the amounts to zero for some codes,
        // and running it in the check before a save could wipe what was typed.
        if (!completa)
            HabilitaCampos(txtCla->text(), false);
        // Duplicates are looked for once the last part of the key is known: here if both the
        // subkey and the country are closed, after the subkey if only the country is closed, and
        // after the country otherwise. Asking earlier would refuse a key that is still incomplete.
        if (!txtSubCla->isEnabled() && !txtPais->isEnabled()
            && !CompruebaDuplicado(txtCla->text(), txtSubCla->text(), txtPais->text(), apunte)) {
            // The key box is open only for a new line, so it is emptied and given the focus only
            // then.
            if (Anadir) {
                txtCla->clear();
                txtCla->setFocus();
            }
            return false;
        }
    }
    if (toca(11, txtSubCla)) {
        if (!validaLista(txtSubCla, completa, txtCla->text()))
            return false;
        if (!completa)
            HabilitaCampos(txtCla->text(), false);
        if (!txtPais->isEnabled() && !CompruebaDuplicado(txtCla->text(), txtSubCla->text(), txtPais->text(), apunte)) {
            PicCla->hide();
            txtSubCla->clear();
            txtSubCla->setFocus();
            return false;
        }
    }
    if (toca(12, txtPais)) {
        if (!validaPais(txtPais, false))
            return false;
        if (!CompruebaDuplicado(txtCla->text(), txtSubCla->text(), txtPais->text(), apunte)) {
            txtPais->clear();
            txtPais->setFocus();
            return false;
        }
    }
    if (toca(13, TxtNif) && !TxtNif->text().trimmed().isEmpty()) {
        Vnif v;
        // The box takes whatever Validar returns. This step never refuses the line, and an empty
        // number is not checked at all.
        TxtNif->setText(v.Validar(TxtNif->text().trimmed()));
    }
    if (toca(14, txtReg)) {
        if (!validaLista(txtReg, completa, QStringLiteral("REG")))
            return false;
        if (!completa)
            HabilitaCampos(QStringLiteral("REG"), false);
    }
    if (toca(15, txtTAct)) {
        if (!validaLista(txtTAct, completa, QStringLiteral("ACT")))
            return false;
        if (!completa)
            HabilitaCampos(QStringLiteral("ACT"), false);
    }
    // The reference belongs to property lines, so it is checked for key C and not by whether the
    // box is open: with subkeys 01 and 02 its panel is closed, but the value still has to pass.
    if ((campo == 16 || completa) && txtCla->text() == QLatin1String("C")) {
        if (!Ventanas184::ValidaRefCatastral(txtRefCat, Cif, conn(),
                                             [&](const QString &ref) { return CompruebaRefCatastral(ref, Cif); }))
            return false;
    }
    bool r = true;
    if (completa && txtCla->text() == QLatin1String("E")) {
        const QDate f = fecha(QStringLiteral("txtFecAdq"));
        // fecha() gives the zero date for an empty or invalid box, so this one test covers both.
        if (QvaRCom::EsFechaCero(f)) {
            ComunI::Mensaje(QStringLiteral("La fecha de adquisición debe tener contenido."), ComunI::vbInformation);
            txtFecAdq->setFocus();
            r = false;
        } else if (f >= QDate(ano(), 12, 31)) {
            ComunI::Mensaje(QStringLiteral("La fecha de adquisición debe ser anterior al ejercicio."), ComunI::vbInformation);
            txtFecAdq->setFocus();
            r = false;
        }
    }
    return r;
}

// Returns true when no other line has the same key. Keys C, D and E may be repeated and pass
// without a query. The country counts only when there is one, so the same key and subkey can
// appear once for each country. A duplicate is announced here; the caller only has to clear its
// box.
bool Frm184::CompruebaDuplicado(const QString &clave, const QString &subClave, const QString &pais, int apunte)
{
    if (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E"))
        return true;
    // The current application's lines only: another program's 184 of the company is another return.
    QString sql = QStringLiteral("SELECT apunte FROM mod1841 WHERE emp = ? AND ano = ? AND apli = ? AND clave = ? AND subclave = ?");
    ModSQL::Parametros p{qint64(Emp), ano(), apli(), clave, subClave};
    if (!pais.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND pais = ?");
        p << pais.trimmed();
    }
    if (apunte != 0) {
        sql += QStringLiteral(" AND apunte <> ?");
        p << apunte;
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, conn());
    const bool existe = !rs.Eof();
    ModSQL::CierraRs(rs);
    if (existe)
        ComunI::Mensaje(QStringLiteral("Ya existen rentas imputadas para la misma clave."), ComunI::vbInformation);
    return !existe;
}

bool Frm184::CompruebaRefCatastral(const QString &ref, const QString &nif)
{
    return Gen184::CompruebaRefCatastral(ref, nif, [&] {
        // The window answers in the Tag of its result: an empty Tag accepts the reference. A
        // result without a Tag reads as ESC, which is not empty, so closing the window in another
        // way counts as a refusal.
        const QVariant r = AccionesPrincipal::Ejecuta(
            QStringLiteral("Frm347Arr"), {{QStringLiteral("NIF"), nif}, {QStringLiteral("RefCat"), ref}, {QStringLiteral("Modelo"), kModelo}});
        return r.toMap().value(QStringLiteral("Tag"), QStringLiteral("ESC")).toString().isEmpty();
    });
}

// ------------------------------------------------------------------------------------- the income lines

int Frm184::Lineas() const { return int(filas_.size()); }

// Row of the current line in filas_, or -1 without one. filas_ and Dat184 are filled together and
// keep the same order, so one index serves both; the test against filas_ guards the moments when
// the two differ in size.
int Frm184::FilaActual() const
{
    const QModelIndex i = G184->currentIndex();
    return i.isValid() && i.row() < filas_.size() ? i.row() : -1;
}

void Frm184::PonFilaActual(int fila)
{
    G184->setCurrentIndex(Dat184->index(fila, 0));
}

QString Frm184::celda(int fila, const QString &col) const
{
    return fila >= 0 && fila < filas_.size() ? filas_[fila].value(col).toString() : QString();
}

int Frm184::apunteActual() const
{
    // With no current line celda gives an empty text, which converts to 0, the value used
    // elsewhere for no line.
    return celda(FilaActual(), QStringLiteral("apunte")).toInt();
}

// Reads the lines into filas_ and the grid and selects the one numbered apunte, or the first if it
// is not there. Passing 0 asks simply for the first line.
void Frm184::CargaLineas(long emp, const QString &apl, int apunte)
{
    // The filter bar's condition, its typed values bound.
    ComGrid::SentenciaGrid q;
    // Rows with key X hold the members and the row with key Z the entity, so neither is shown
    // among the income lines.
    q.base = QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? AND ano = ? AND apli = ? AND clave <> 'X' AND clave <> 'Z'");
    q.orden = QStringLiteral("clave, subclave, apunte");
    Recordset rs;
    // The placeholders are filled by position: first the three of the base query, then the values
    // of the filter, whose condition is added after them.
    ModSQL::AbreRs(rs, ComGrid::SqlConFiltro(q, condicionLineas_), ModSQL::Parametros{qint64(emp), ano(), apl} + valoresLineas_,
                   conn());
    // The selection signals are held back while the rows are replaced. Otherwise currentRowChanged
    // would ask for a line while filas_ and the model do not match.
    const bool senal = G184->selectionModel()->blockSignals(true);
    filas_.clear();
    Dat184->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantMap f;
        // Names are kept in lower case because the rest of the window looks them up like that,
        // whatever the case the database returns.
        for (int i = 0; i < rs.numCampos(); ++i)
            f.insert(rs.nombreCampo(i).toLower(), rs.campo(i).aVariant());
        filas_ << f;
        QList<QStandardItem *> items;
        for (const ColumnaGrid &c : kColumnas) {
            const QVariant v = f.value(QString::fromLatin1(c.columna));
            auto *it = new QStandardItem(c.importe ? txtNum::Formatea(v.toDouble(), 2, true) : v.toString().trimmed());
            if (c.importe)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << it;
        }
        Dat184->appendRow(items);
    }
    G184->selectionModel()->blockSignals(senal);
    // Starts at the first row, or -1 on an empty grid, and is replaced if the wanted number is
    // found; a line that has been deleted or filtered out thus falls back to the first.
    int fila = filas_.isEmpty() ? -1 : 0;
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].value(QStringLiteral("apunte")).toInt() == apunte)
            fila = i;
    if (fila >= 0)
        PonFilaActual(fila);
    // Called directly because no change of row is signalled when the grid is left empty, and the
    // old description would stay on screen.
    muestraDescripcion();
    if (!Anadir)
        MuestraLinea(fila >= 0);
    ActivaLista(true);
}

// Sets the buttons for browsing (activo) or for an open line. On Qvtool2, 2 adds, 3 modifies, 4
// deletes and 16 saves, so saving is open exactly when the others are closed. Modifying and
// deleting also need at least one line, and on a locked return all of them are off.
void Frm184::ActivaLista(bool activo)
{
    Qvtool1->HabiBotones({true, false, true, true, true, activo, activo, activo, activo, false, false, true});
    const bool vacia = filas_.isEmpty();
    if (Bloqueado) {
        for (int i : {2, 3, 4, 5, 16})
            Qvtool2->HabiBoton(i, false);
    } else {
        Qvtool2->HabiBoton(2, activo);
        Qvtool2->HabiBoton(3, activo && !vacia);
        Qvtool2->HabiBoton(4, activo && !vacia);
        Qvtool2->HabiBoton(16, !activo);
    }
    G184->setEnabled(activo);
}

// Moves the page between its states: A opens a blank line, M the current one, and B goes back to
// browsing without saving, so callers must settle pending changes first. A locked return accepts
// only B, which has to work so that the editor can always be closed.
void Frm184::EditaLinea(const QString &modo)
{
    Cambiado = false;
    if (Bloqueado && modo != QLatin1String("B"))
        return;
    Anadir = modo == QLatin1String("A");
    // The states are set, not flipped: an edit closes the grid and the other pages.
    const bool edita = modo != QLatin1String("B");
    G184->setEnabled(!edita);
    FraDat->setEnabled(edita);
    // The other two pages are closed during an edit, because changing page loads data again and
    // would leave the open line behind.
    Ficha->setTabEnabled(0, !edita);
    Ficha->setTabEnabled(2, !edita);
    if (!edita) {
        PicCla->hide();
        MuestraLinea(true);
        ActivaLista(true);
        G184->setFocus();
        return;
    }
    ActivaLista(false);
    // Emptied before the boxes are filled. For a stored line MuestraLinea then reads its own
    // breakdown; for a new one the amounts stay empty instead of being saved with those of the
    // line seen before.
    Gen184::LimpiaDesglose(DesgloseEco, DesgloseInmob);
    if (Anadir) {
        MuestraLinea(false);
        FraDat->setEnabled(true);
        txtCla->setEnabled(true);
        txtCla->setFocus();
    } else {
        MuestraLinea(true);
        // The key and subkey of a stored line cannot be changed; another key needs a new line.
        txtCla->setEnabled(false);
        txtSubCla->setEnabled(false);
    }
}

void Frm184::muestraImagen(bool mostrar)
{
    Img5->setVisible(mostrar);
    // The expense groups belong to an activity's breakdown only.
    const bool gastos = mostrar && txtCla->text() == QLatin1String("D");
    PicImg1->setVisible(gastos);
    PicImg2->setVisible(gastos);
}

// ------------------------------------------------------------------------------- the breakdown windows

namespace {

// A click on one of the breakdown images.
class ClicImagen : public QObject {
public:
    // The image is the parent of this object, so Qt deletes both together. That is why the callers
    // create it with new and keep no pointer to it.
    ClicImagen(QLabel *imagen, std::function<void()> f) : QObject(imagen), f_(std::move(f))
    {
        imagen->installEventFilter(this);
        imagen->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A browsed line opens its breakdowns too, read-only.
        if (e->type() == QEvent::MouseButtonRelease && o->isWidgetType() && static_cast<QWidget *>(o)->isVisible()) {
            f_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> f_;
};

QLabel *imagenDesglose(QWidget *padre, const char *nombre, const QString &texto, const QString &ayuda)
{
    auto *l = new QLabel(QStringLiteral("▤ ") + texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setToolTip(ayuda);
    return l;
}

}

void Frm184::construyeDesgloses(QGridLayout *g)
{
    PicGtos = new QWidget(FraDat);
    PicGtos->setObjectName(QStringLiteral("PicGtos"));
    auto *hg = new QGridLayout(PicGtos);
    txtGtos = cajaNumero(PicGtos, "txtGtos");
    txtAdq = cajaNumero(PicGtos, "txtAdq");
    txtTrib = cajaNumero(PicGtos, "txtTrib");
    txtOGtos = cajaNumero(PicGtos, "txtOGtos");
    const char *rotulos[] = {"Gastos de Personal", "Tributos fiscalmente deducibles y gastos financieros",
                             "Adquisición a terceros de Bienes y Servicios", "otros gastos fiscalmente deducibles"};
    // The boxes follow the order of the captions, with taxes before acquisitions. This is not the
    // order of the groups, where acquisitions are 2 and taxes 3.
    txtNum *cajas[] = {txtGtos, txtTrib, txtAdq, txtOGtos};
    for (int i = 0; i < 4; ++i) {
        hg->addWidget(new QLabel(QString::fromUtf8(rotulos[i]) + QStringLiteral(" ........"), PicGtos), i, 0);
        hg->addWidget(cajas[i], i, 1);
    }
    txtOGtos->setTeclaEnter(false);
    g->addWidget(PicGtos, 5, 0, 1, 12);
    PicGtos->hide();

    PicImg1 = new QWidget(FraDat);
    PicImg1->setObjectName(QStringLiteral("PicImg1"));
    PicImg2 = new QWidget(FraDat);
    PicImg2->setObjectName(QStringLiteral("PicImg2"));
    auto *h1 = new QHBoxLayout(PicImg1);
    auto *h2 = new QHBoxLayout(PicImg2);
    for (QHBoxLayout *h : {h1, h2})
        h->setContentsMargins(0, 0, 0, 0);
    Img1 = imagenDesglose(PicImg1, "Img1", QStringLiteral("Personal"), QStringLiteral("Gastos de Personal"));
    Img2 = imagenDesglose(PicImg1, "Img2", QStringLiteral("Adquisiciones"), QStringLiteral("Adquisición a terceros de Bienes y Servicios"));
    Img3 = imagenDesglose(PicImg2, "Img3", QStringLiteral("Tributos"),
                          QStringLiteral("Tributos fiscalmente deducibles y gastos financieros"));
    Img4 = imagenDesglose(PicImg2, "Img4", QStringLiteral("Otros gastos"), QStringLiteral("Otros gastos fiscalmente deducibles"));
    h1->addWidget(Img1);
    h1->addWidget(Img2);
    h2->addWidget(Img3);
    h2->addWidget(Img4);
    g->addWidget(PicImg1, 2, 7, 1, 2);
    g->addWidget(PicImg2, 2, 9, 1, 3);
    PicImg1->hide();
    PicImg2->hide();

    const QString grupos[] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    QLabel *imagenes[] = {Img1, Img2, Img3, Img4};
    // The group is copied into the lambda because grupos is a local array that no longer exists
    // when the image is clicked.
    for (int i = 0; i < 4; ++i)
        new ClicImagen(imagenes[i], [this, t = grupos[i]] { DesgloseGastos(t); });
    new ClicImagen(Img5, [this] { DesgloseRendimiento(QStringLiteral("5")); });
    connect(txtGtos, &CajaFamilia::KeyDown, this, [this](int, int &k, int) { TeclaDesglose(k, Img1); });
    connect(txtAdq, &CajaFamilia::KeyDown, this, [this](int, int &k, int) { TeclaDesglose(k, Img2); });
    connect(txtTrib, &CajaFamilia::KeyDown, this, [this](int, int &k, int) { TeclaDesglose(k, Img3); });
    // Last box of the group: Enter works out the attributable income and saves the line, where in
    // the other three boxes Enter is left alone. Other keys open the breakdown as usual.
    connect(txtOGtos, &CajaFamilia::KeyDown, this, [this](int, int &k, int) {
        if (k == 13) {
            k = 0;
            CalculaAtribuible();
            GrabaLinea(txtCla->text());
            return;
        }
        TeclaDesglose(k, Img4);
    });
}

// The box shows a total that comes from a breakdown, so typing in it opens that breakdown instead.
// Keys 13, 38 and 0 are let through; any other is swallowed by setting it to 0 before the window
// opens, so the character does not end up in the box.
void Frm184::TeclaDesglose(int &tecla, QLabel *imagen)
{
    if (tecla == 13 || tecla == 38 || tecla == 0)
        return;
    tecla = 0;
    if (imagen == Img1)
        DesgloseGastos(QStringLiteral("1"));
    else if (imagen == Img2)
        DesgloseGastos(QStringLiteral("2"));
    else if (imagen == Img3)
        DesgloseGastos(QStringLiteral("3"));
    else if (imagen == Img4)
        DesgloseGastos(QStringLiteral("4"));
    else if (imagen == Img5)
        DesgloseRendimiento(QStringLiteral("5"));
    CalculaAtribuible();
}

// Opens the window for one group of expenses. It works on a temporary record filled from the
// breakdowns in memory, and what it leaves there comes back only if the line is being edited. The
// totals then go to the boxes; nothing is stored until the line is saved.
void Frm184::DesgloseGastos(const QString &tipo)
{
    // Only a line being edited on an open return takes the window's items back.
    const bool edita = FraDat->isEnabled() && !Bloqueado;
    Cls184 r;
    r.Clave = txtCla->text();
    Gen184::AsignaDesglose(DesgloseEco, DesgloseInmob, r, r.Clave);
    r.Regimen = txtReg->text();
    frm184Des v(this);
    v.Tipo = tipo;
    v.Bloqueado = Bloqueado;
    v.Activar = FraDat->isEnabled();
    // The window gets the address of the local record. exec() does not return until it is closed,
    // so the pointer stays valid all that time.
    v.Cl184 = &r;
    v.exec();
    if (!edita) {
        if (G184->isEnabled())
            G184->setFocus();
        return;
    }
    Gen184::RecuperaDesglose(r, DesgloseEco, DesgloseInmob);
    // The frame shows the totals the save will store.
    if (r.Clave == QLatin1String("D"))
        Gen184::CalculaDesgloseActividad(DesgloseEco);
    MuestraDesgloseEco();
    // Returns the focus to the total of the group that was opened, unless that box is hidden or
    // closed.
    txtNum *caja = tipo == QLatin1String("1") ? txtGtos : tipo == QLatin1String("2") ? txtAdq : tipo == QLatin1String("3") ? txtTrib : txtOGtos;
    if (caja->isVisible() && caja->isEnabled())
        caja->setFocus();
}

void Frm184::DesgloseRendimiento(const QString &)
{
    // A locked return or a line only browsed is written by no breakdown.
    const bool edita = FraDat->isEnabled() && !Bloqueado;
    const QString clave = txtCla->text();
    bool cancelado = true;
    if (clave == QLatin1String("C")) {
        // The window edits a copy. DesgloseInmob changes only if the user accepts while editing,
        // so cancelling needs nothing undone.
        DesgloseInmueble d = DesgloseInmob;
        Gen184::CalculaDesgloseInmueble(d);
        frm184DesInmob v(this);
        v.CifE = Cif;
        v.Tipo = txtTAct->text();
        v.CodEmp = Emp;
        v.Bloqueado = Bloqueado;
        v.Activar = FraDat->isEnabled();
        v.Cl184 = &d;
        v.exec();
        cancelado = v.Cancelar;
        if (!cancelado && edita) {
            DesgloseInmob = d;
            MuestraDesgloseInmob();
        }
    } else {
        // For the other keys a temporary record carries the key and the present breakdown, and is
        // dropped unless the window is accepted during an edit.
        Cls184 r;
        r.Emp = int(Emp);
        r.CifE = Cif;
        r.Aplicacion = apli();
        r.Ano = ano();
        r.Clave = clave;
        r.SubClave = txtSubCla->text();
        r.Tipo = txtTAct->text();
        r.Pais = txtPais->text();
        Gen184::AsignaDesglose(DesgloseEco, DesgloseInmob, r, clave);
        frm184DesEco v(this);
        v.CifE = Cif;
        v.Tipo = txtTAct->text();
        v.Bloqueado = Bloqueado;
        v.SubClave = txtSubCla->text();
        v.Pais = txtPais->text();
        v.Regimen = txtReg->text();
        v.TipoAct = txtTAct->text();
        v.Epigrafe = txtEpigrafe->text();
        v.Activar = FraDat->isEnabled();
        v.Cl184 = &r;
        v.exec();
        cancelado = v.Cancelar;
        if (!cancelado && edita) {
            Gen184::RecuperaDesglose(r, DesgloseEco, DesgloseInmob);
            MuestraDesgloseEco();
        }
    }
    // Accepting during an edit saves the whole line, not just the breakdown. Cancelling with the
    // line open goes through Salir, which offers to save pending changes and then closes the line.
    // When merely browsing, the focus goes back to the grid.
    if (!cancelado && edita) {
        GrabaLinea(clave);
    } else if (cancelado && FraDat->isEnabled()) {
        Salir();
    } else if (G184->isEnabled()) {
        G184->setFocus();
    }
}

// R1, R2 and R3 of the breakdown are the line's income, expenses and attributable income. They are
// copied to the boxes because CalculaAtribuible and the save start from the values there.
void Frm184::MuestraDesgloseEco()
{
    txtIngresos->setValor(DesgloseEco.R1);
    txtGastos->setValor(DesgloseEco.R2);
    txtAtribuible->setValor(DesgloseEco.R3);
    txtCrCobPag->setText(DesgloseEco.CrCobPag);
}

void Frm184::MuestraDesgloseInmob()
{
    txtIngresos->setValor(DesgloseInmob.Ingresos);
    txtGastos->setValor(DesgloseInmob.Gastos);
    txtAtribuible->setValor(DesgloseInmob.RdtoNeto);
    // The reference is taken from the breakdown too, since for subkeys 01 and 02 its panel is
    // closed to typing on the line itself.
    txtRefCat->setText(DesgloseInmob.RefCat);
}

void Frm184::aplicaCambioClave()
{
    // The images are hidden first and shown again at the end if the new key has a breakdown, so
    // none is left over from the previous key.
    muestraImagen(false);
    const bool ref = txtCla->text() == QLatin1String("C");
    PicRef->setVisible(ref);
    PicDat->setVisible(!ref);
    PicRef->setEnabled(ref);
    txtRefCat->setEnabled(ref);
    // The unused panel is disabled as well as hidden. teclaLinea saves on Enter when no later box
    // is enabled, and boxes inside a disabled panel count as closed; merely hiding it could leave
    // Enter waiting for a box that nobody sees.
    PicDat->setEnabled(!ref);
    muestraImagen(Claves184::ConDesgloseRendimiento(txtCla->text(), txtSubCla->text(), txtReg->text()));
}

// Fills the boxes from the current row of filas_, or blanks them if mostrar is false or there is
// no row. It does not open or close the edit itself: FraDat keeps its state for a stored line, and
// after blanking it stays open only when a line is being added.
void Frm184::MuestraLinea(bool mostrar)
{
    const int f = FilaActual();
    if (f < 0)
        mostrar = false;
    if (mostrar) {
        const QVariantMap &r = filas_[f];
        auto t = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
        auto n = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toDouble(); };
        const bool habilitado = FraDat->isEnabled();
        txtCla->setText(t("clave"));
        txtSubCla->setText(t("subclave"));
        txtReg->setText(t("regimen"));
        txtTAct->setText(t("tipoact"));
        txtEpigrafe->setText(t("iae"));
        txtPais->setText(t("pais"));
        TxtNif->setText(t("nif"));
        txtIngresos->setValor(n("ingresos"));
        txtGastos->setValor(n("gastos"));
        txtPorcen->setValor(n("porcentaje"));
        txtAtribuible->setValor(n("atribuible"));
        txtCrCobPag->setText(t("crcobpag"));
        txtRSoc->setText(t("rsocial"));
        const QDate fa = Valor::desdeVariant(r.value(QStringLiteral("fecadq"))).fecha();
        // The stored zero date stands for no date and is shown as an empty box; fecha() turns it
        // back when the box is read.
        txtFecAdq->setFecha(QvaRCom::EsFechaCero(fa) ? QDate() : fa);
        txtRefCat->setText(t("refcat"));
        // All boxes are opened before HabilitaCampos closes those that the key does not use, so
        // the result does not depend on the line shown before.
        for (QWidget *w : std::initializer_list<QWidget *>{txtCla, txtSubCla, txtReg, txtTAct, txtEpigrafe, txtPais, TxtNif, txtIngresos,
                                                          txtGastos, txtPorcen, txtAtribuible, txtCrCobPag, txtRSoc, txtFecAdq, txtRefCat})
            w->setEnabled(true);
        FraDat->setEnabled(habilitado);
        HabilitaCampos(txtCla->text(), true);
        const QString cla = txtCla->text(), sub = txtSubCla->text(), reg = txtReg->text();
        // Lines of key C have a stored breakdown unless their subkey is 03. It is loaded on
        // browsing too, as the window can be opened to look at it.
        if (cla == QLatin1String("C") && sub != QLatin1String("03")) {
            muestraImagen(true);
            DesgloseInmueble &d = DesgloseInmob;
            d.RefCat = t("refcat");
            d.DiasArrend = r.value(QStringLiteral("diasarrend")).toInt();
            // campos and nombres are matched by position, and the loop is bounded by campos alone.
            // A new field must go into both lists at the same place, or the amounts after it would
            // land in the wrong fields.
            double *campos[] = {&d.Ingresos, &d.Gastos, &d.Intereses, &d.IPdteDedAntI, &d.IApliEjerI, &d.IPdteDedEjerI,
                                &d.GtosRepar, &d.IPdteDedAntG, &d.IApliEjerG, &d.IPdteDedEjerG, &d.TributosRT,
                                &d.SaldoDudosoCobro, &d.ServPersonales, &d.PrimasSeguros, &d.AmoInmCont, &d.AmoInmDed,
                                &d.AmoMueCont, &d.AmoMueDed, &d.GtosDed, &d.RdtoNeto, &d.Inter1, &d.GtosRep1, &d.Inter2,
                                &d.GtosRep2, &d.Inter3, &d.GtosRep3, &d.Inter4, &d.GtosRep4, &d.ApliInter1, &d.ApliGtosRep1,
                                &d.ApliInter2, &d.ApliGtosRep2, &d.ApliInter3, &d.ApliGtosRep3, &d.ApliInter4, &d.ApliGtosRep4,
                                &d.ApliInter5, &d.ApliGtosRep5, &d.PendInter2, &d.PendGtosRep2, &d.PendInter3, &d.PendGtosRep3,
                                &d.PendInter4, &d.PendGtosRep4, &d.PendInter5, &d.PendGtosRep5};
            const char *nombres[] = {"ingresos", "gastos", "intereses", "ipdtededanti", "iapliejeri", "ipdtededejeri", "gtosrepar",
                                     "ipdtededantg", "iapliejerg", "ipdtededejerg", "tributosrt", "saldodudosocobro",
                                     "servpersonales", "primasseguros", "amoinmcont", "amoinmded", "amomuecont", "amomueded",
                                     "gtosded", "rdtoneto", "inter1", "gtosrep1", "inter2", "gtosrep2", "inter3", "gtosrep3",
                                     "inter4", "gtosrep4", "apliinter1", "apligtosrep1", "apliinter2", "apligtosrep2",
                                     "apliinter3", "apligtosrep3", "apliinter4", "apligtosrep4", "apliinter5", "apligtosrep5",
                                     "pendinter2", "pendgtosrep2", "pendinter3", "pendgtosrep3", "pendinter4", "pendgtosrep4",
                                     "pendinter5", "pendgtosrep5"};
            for (std::size_t i = 0; i < std::size(campos); ++i)
                *campos[i] = n(nombres[i]);
        }
        // Key D has this breakdown in regime 2 with any subkey, or with subkey 01 in any regime
        // but 3. So regime 1 with 01 loads it, regime 1 with 02 does not, and regime 3 never does.
        if (cla == QLatin1String("D") && reg != QLatin1String("3") && (reg == QLatin1String("2") || sub == QLatin1String("01"))) {
            muestraImagen(true);
            DesgloseActividad &d = DesgloseEco;
            d.Regimen = reg;
            d.CrCobPag = t("crcobpag");
            // Again two lists matched by position, here for the activity's income and expense
            // groups.
            double *campos[] = {&d.R1, &d.PJ1, &d.PJ2, &d.PJ3, &d.PJ4, &d.R2, &d.R3, &d.R4, &d.GtosPer, &d.GtosPer1,
                                &d.GtosPer2, &d.GtosPer3, &d.Adq_Bienes, &d.Adq_Bienes1, &d.Adq_Bienes2, &d.Adq_Bienes3,
                                &d.Adq_Bienes4, &d.Adq_Bienes5, &d.Adq_Bienes6, &d.Tributos, &d.Tributos1, &d.Tributos2,
                                &d.OGtos, &d.OGtos1, &d.OGtos2, &d.OGtos3, &d.OGtos4, &d.OGtos5};
            const char *nombres[] = {"r1", "pj1", "pj2", "pj3", "pj4", "r2", "r3", "r4", "gtosper", "gtosper1", "gtosper2",
                                     "gtosper3", "adq_bienes", "adq_bienes1", "adq_bienes2", "adq_bienes3", "adq_bienes4",
                                     "adq_bienes5", "adq_bienes6", "tributos", "tributos1", "tributos2", "ogtos", "ogtos1",
                                     "ogtos2", "ogtos3", "ogtos4", "ogtos5"};
            for (std::size_t i = 0; i < std::size(campos); ++i)
                *campos[i] = n(nombres[i]);
        }
        return;
    }
    const bool habilitado = FraDat->isEnabled();
    for (txtLetras *c : {txtCla, txtSubCla, txtReg, txtTAct, txtEpigrafe, txtPais, TxtNif, txtCrCobPag, txtRefCat}) {
        c->clear();
        c->setEnabled(true);
    }
    for (txtNum *c : {txtIngresos, txtGastos, txtPorcen, txtAtribuible}) {
        c->setValor(0);
        c->setEnabled(true);
    }
    txtRSoc->clear();
    // Name and date stay closed on a blank line until a key that uses them is chosen and
    // HabilitaCampos opens them.
    txtRSoc->setEnabled(false);
    txtFecAdq->setFecha(QDate());
    txtFecAdq->setEnabled(false);
    muestraImagen(false);
    FraDat->setEnabled(habilitado && Anadir);
}

// Opens the boxes that fit a key, or the step REG or ACT. It first closes them all except the key,
// the subkey and the reference, then applies the answer of Claves184: the boxes to open by object
// name, their help texts, the percentage limit, and what must be emptied. A name without a widget
// is passed over.
void Frm184::HabilitaCampos(const QString &codigo, bool foco)
{
    const bool habilitado = FraDat->isEnabled();
    QWidget *cerrables[] = {txtReg, txtTAct, txtEpigrafe, txtPais, txtIngresos, txtGastos, txtPorcen, txtAtribuible, TxtNif,
                            txtRSoc, txtFecAdq, txtCrCobPag};
    for (QWidget *w : cerrables)
        w->setEnabled(false);
    const Claves184::Apertura a = Claves184::HabilitaCampos(codigo, txtSubCla->text(), txtReg->text(), foco);
    for (const QString &n : a.abiertos)
        if (QWidget *w = findChild<QWidget *>(n))
            w->setEnabled(true);
    for (const auto &h : a.ayudas)
        if (QWidget *w = findChild<QWidget *>(h.first))
            w->setToolTip(h.second);
    // A negative limit means that the code sets none, and the box keeps the one it had.
    if (a.limitePorcentaje >= 0) {
        txtPorcen->setLimite(a.limitePorcentaje);
        txtPorcen->setEnteros(a.enterosPorcentaje);
    }
    if (a.vaciaSubClave) {
        txtSubCla->clear();
        txtSubCla->setEnabled(false);
    }
    if (a.ceroImportes) {
        txtIngresos->setValor(0);
        txtGastos->setValor(0);
        txtPorcen->setValor(0);
    }
    // For these subkeys the reference is entered in the property breakdown, so its panel on the
    // line is closed.
    if (codigo == QLatin1String("C") && (txtSubCla->text() == QLatin1String("01") || txtSubCla->text() == QLatin1String("02")))
        PicRef->setEnabled(false);
    if (Claves184::ConDesgloseRendimiento(txtCla->text(), txtSubCla->text(), txtReg->text()))
        txtGastos->setEnabled(false);
    // The focus moves only if the line was open for editing on entry; otherwise browsing the grid
    // would lose the focus to a box on each row.
    if (habilitado && !a.foco.isEmpty())
        if (QWidget *w = findChild<QWidget *>(a.foco); w && w->isEnabled())
            w->setFocus();
    const QStringList t = Claves184::TitulosColumnas(txtCla->text());
    for (int i = 0; i < 4; ++i)
        Dat184->horizontalHeaderItem(6 + i)->setText(t[i]);
}

// The rule itself is in Claves184. It is applied after Enter in an amount box, after an expense
// breakdown opened by key and once more before saving, so the stored figure matches the others
// even if the user never pressed Enter.
void Frm184::CalculaAtribuible()
{
    txtAtribuible->setValor(Claves184::CalculaAtribuible(txtCla->text(), txtSubCla->text(), txtReg->text(), txtIngresos->Valor(),
                                                         txtGastos->Valor(), txtPorcen->Valor(), txtAtribuible->Valor()));
}

// Enter in a box of the line checks or recalculates it and goes to the next open box. Which box is
// next depends on the key, so it is found by looking at what is enabled. When nothing is left to
// fill in, Enter saves the line.
void Frm184::teclaLinea(QObject *c, int &k)
{
    if (c == txtIngresos && Claves184::ConDesgloseRendimiento(txtCla->text(), txtSubCla->text(), txtReg->text())) {
        // The income comes from the yield breakdown.
        TeclaDesglose(k, Img5);
        k = 0;
        return;
    }
    if (k != 13)
        return;
    // Tells whether any of the later boxes is still open. In txtGastos, for example, with the
    // attributable income, percentage, name, tax number and date all closed and no reference panel
    // shown, this is the last box and Enter saves.
    auto abierto = [](std::initializer_list<QWidget *> l) {
        for (QWidget *w : l)
            if (w->isEnabled())
                return true;
        return false;
    };
    auto graba = [this, &k] {
        // The key is taken before saving, because GrabaLinea moves the focus and the same Enter
        // must not act on the next control.
        k = 0;
        GrabaLinea(txtCla->text());
    };
    if (c == txtCla) {
        if (ValidaCampos(10, false, 2)) {
            // Goes to the first of these that the key has left open, in the order in which they
            // are filled in.
            for (QWidget *w : std::initializer_list<QWidget *>{txtSubCla, txtPais, txtIngresos})
                if (w->isEnabled()) {
                    w->setFocus();
                    break;
                }
        }
    } else if (c == txtSubCla) {
        k = 0;
        if (ValidaCampos(11, false, 2))
            for (QWidget *w : std::initializer_list<QWidget *>{txtReg, txtTAct, txtEpigrafe, txtPais, txtIngresos, txtGastos, txtPorcen})
                if (w->isEnabled()) {
                    w->setFocus();
                    break;
                }
    } else if (c == txtReg) {
        if (ValidaCampos(14, false, 2) && txtTAct->isEnabled())
            txtTAct->setFocus();
    } else if (c == txtTAct) {
        if (ValidaCampos(15, false, 2) && txtEpigrafe->isEnabled())
            txtEpigrafe->setFocus();
    } else if (c == txtPais) {
        if (!ValidaCampos(12, false, 2))
            k = 0;
    } else if (c == TxtNif) {
        ValidaCampos(13, false, 2);
    } else if (c == txtIngresos) {
        CalculaAtribuible();
        if (!abierto({txtAtribuible, txtPorcen, txtGastos, txtRSoc, TxtNif, txtFecAdq}))
            graba();
    } else if (c == txtGastos) {
        CalculaAtribuible();
        if (!abierto({txtAtribuible, txtPorcen, txtRSoc, TxtNif, txtFecAdq}) && !PicRef->isVisible())
            graba();
    } else if (c == txtPorcen) {
        CalculaAtribuible();
        if (!abierto({txtAtribuible, TxtNif, txtRSoc, txtFecAdq}))
            graba();
    } else if (c == txtAtribuible) {
        CalculaAtribuible();
        if (!abierto({txtRSoc, txtFecAdq, TxtNif, txtCrCobPag}) && !PicRef->isVisible())
            graba();
    } else if (c == txtCrCobPag) {
        CalculaAtribuible();
        graba();
    } else if (c == txtRefCat) {
        k = 0;
        if (ValidaCampos(16, false, 2))
            GrabaLinea(txtCla->text());
    } else if (c == txtRSoc) {
        // With key B the name is the last box, so Enter there saves.
        if (txtCla->text() == QLatin1String("B"))
            graba();
    } else if (c == txtFecAdq) {
        graba();
    }
}

// Checks, calculates and writes the open line, then reads the grid again. It returns false without
// touching the editor when there is no open line, a check fails or the write does not go through,
// so the user can correct the line and try again.
bool Frm184::GrabaLinea(const QString &clave)
{
    if (Bloqueado || !FraDat->isEnabled())
        return false;
    if (!ValidaCampos(0, true, 2))
        return false;
    CalculaAtribuible();
    Cls184 r;
    claveRegistro(r, apunteActual());
    Gen184::AsignaDesglose(DesgloseEco, DesgloseInmob, r, clave);
    // In regime 2, R4 is 5 % of the attributable income rounded to cents and never below 0:
    // 1234.56 x 0.05 = 61.728 is stored as 61.73, and a loss gives 0. In other regimes it is 0.
    r.R4 = txtReg->text() == QLatin1String("2") ? qMax(0.0, QvaRCom::Redondea(txtAtribuible->Valor() * 0.05, 2)) : 0;
    r.Editor = this;
    bool grabada = false;
    try {
        if (!guardado([&] {
                grabada = r.GrabarMod(true, 2);
                // The members' parts were worked out from the earlier lines and no longer add up
                // once one changes. They are cleared in the same step as the save, so the return
                // does not keep an old sharing, and the sharing must be done again.
                if (grabada)
                    LimpiaPartesComu(Emp, apli());
            }))
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    if (!grabada)
        return false;
    // Taken after the save so that the reload selects the line just written.
    const int apunte = r.Apunte;
    // Anadir must be false for CargaLineas to show the stored line, so its value is kept aside.
    // After an added line a new blank one opens, for entering several in a row; after a modified
    // one the page goes back to browsing.
    const bool anadia = Anadir;
    Anadir = false;
    CargaLineas(Emp, apli(), apunte);
    EditaLinea(anadia ? QStringLiteral("A") : QStringLiteral("B"));
    return true;
}

void Frm184::BorraLinea()
{
    const int f = FilaActual();
    if (f < 0 || Bloqueado)
        return;
    const QString cla = celda(f, QStringLiteral("clave")), sub = celda(f, QStringLiteral("subclave"));
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de Borrar el apunte Actual ? \nClave: ") + cla + QStringLiteral(" Subclave: ") + sub,
                        ComunI::vbYesNo | ComunI::vbQuestion)
        == ComunI::vbYes) {
        const int apunte = apunteActual();
        try {
            if (!guardado([&] {
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod1841 WHERE emp = ? AND apli = ? AND ano = ? AND apunte = ? "
                                                      "AND clave = ?"),
                                       {qint64(Emp), apli(), ano(), apunte, cla}, conn());
                    LimpiaPartesComu(Emp, apli());
                    // The rows of mod184s tied to this line by apunteinm and claveinm go with it;
                    // otherwise they would refer to a line that no longer exists.
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod184s WHERE emp = ? AND apli = ? AND ano = ? AND apunteinm = ? "
                                                      "AND claveinm = ?"),
                                       {qint64(Emp), apli(), ano(), apunte, cla}, conn());
                }))
                return;
        } catch (const ErrorSql &) {
        }
        // Also reached after a database error, so the grid shows what is really stored and not
        // what the deletion should have left.
        CargaFicha(Ficha->currentIndex());
    }
    if (G184->isEnabled())
        G184->setFocus();
}

void Frm184::LimpiaPartesComu(long emp, const QString &apl)
{
    // K03, the count of keys, the hard-to-justify expenses, M10, M11 and the shares
    // per property stay: the user keeps them by hand or the distribution rewrites them.
    QStringList cols;
    // The column names are constants written here, so they can be joined into the statement; the
    // entity, application and year are bound as values.
    for (const char *c : {"m1", "m2", "mr2", "m3", "mr3", "m4", "mr4", "m5", "m6", "m7", "m8", "m9", "pi1", "pi2", "pi3", "pi4",
                          "pi5", "pi6", "pj1", "pj2", "pj3", "pj4", "pj5", "pj6", "r1", "r2", "r4", "r5"})
        cols << QString::fromLatin1(c) + QStringLiteral(" = 0");
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET ") + cols.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE emp = ? AND apli = ? AND ano = ? AND clave = 'X'"),
                       {qint64(emp), apl, ano()}, conn());
}

void Frm184::CargaListaClaves(const QString &codigo)
{
    // lista_ is kept after the list is shown: validaLista compares the typed code with it, and
    // EligeClave reads from its tag how to use the chosen entry.
    lista_ = Claves184::CargaListaClaves(codigo, txtSubCla->text());
    lstCla->clear();
    lstCla->addItems(lista_.entradas);
    lstCla->setProperty("Tag", lista_.tag);
    lstCla->setCurrentRow(-1);
    const int ancho = qMax(120, lstCla->sizeHintForColumn(0) + 24);
    const int alto = qMax(24, lstCla->sizeHintForRow(0) * lstCla->count() + 12);
    // Never wider than the page, and at least 24 high even if the list is empty.
    PicCla->resize(qMin(ancho, PicRen->width()), alto);
    const QRect g = G184->geometry();
    // The lower edge is set on that of the grid, so the list grows upwards over the lines and
    // leaves the boxes in view. With the grid's bottom at 300 and a list 132 high its top is at
    // 168; a list too tall for that starts at 0.
    PicCla->move(g.left() + 4, qMax(0, g.bottom() - alto));
}

void Frm184::EligeClave()
{
    // The tag carries two facts: its first character is the length of the code and its last one
    // the box. With 1C, for example, one character of the entry goes to txtCla.
    const int n = lista_.tag.left(1).toInt();
    const QString codigo = lstCla->currentItem() ? lstCla->currentItem()->text().left(n) : QString();
    const QChar caja = lista_.tag.isEmpty() ? QChar() : lista_.tag.back();
    txtLetras *c = caja == u'C' ? txtCla : caja == u'S' ? txtSubCla : caja == u'R' ? txtReg : txtTAct;
    c->setText(codigo);
    c->setFocus();
    // Hidden after the focus is back, since entering the box opens the list; the other way round
    // it would be left on screen. teclaLinea then runs as if Enter had been pressed in the box.
    PicCla->hide();
    int k = 13;
    teclaLinea(c, k);
}

// Shows the meaning of the current line's key and subkey and adapts the captions of columns 6 to
// 9, as the same amounts have different names for different keys. Without a line the key is empty,
// and so is the subkey text.
void Frm184::muestraDescripcion()
{
    const int f = FilaActual();
    const QString cla = celda(f, QStringLiteral("clave")).trimmed(), sub = celda(f, QStringLiteral("subclave")).trimmed();
    lblClave->setText(Claves184::DescripcionClave(cla));
    lblSubClave->setText(cla.isEmpty() ? QString() : Claves184::DescripcionSubClave(cla, sub));
    const QStringList t = Claves184::TitulosColumnas(cla);
    for (int i = 0; i < 4; ++i)
        Dat184->horizontalHeaderItem(6 + i)->setText(t[i]);
}

// ------------------------------------------------------------------------------ the lines grid's filter bar

void Frm184::construyeFiltroLineas()
{
    FiltroG184 = new CabeceraFiltro(G184);
    FiltroG184->setObjectName(QStringLiteral("FiltroG184"));
    G184->setHorizontalHeader(FiltroG184);
    Qvtool2->setBotonVisible(Qvtool::Filtro, true);
    // A second connection on the same toolbar: the first handler ignores EvFiltro, and this one
    // ignores everything else.
    connect(Qvtool2, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvFiltro)
            FiltroLineas();
    });
    connect(FiltroG184, &CabeceraFiltro::textoCambiado, this, [this](int) { RefrescaFiltro(); });
    // From a filter cell F3 takes the filter away, and the Down key goes to the first line found.
    connect(FiltroG184, &CabeceraFiltro::teclaEnCelda, this, [this](int, int k) {
        if (k == Qt::Key_F3) {
            FiltroLineas();
        } else if (k == Qt::Key_Down && Lineas() > 0) {
            PonFilaActual(0);
            G184->setFocus();
        }
    });
}

bool Frm184::FiltroActivo() const { return FiltroG184->barra(); }

// Shows the filter bar, or removes it with its filter if it is already there. It does nothing
// while a line is open, since filtering reloads the grid and the boxes, nor on an empty grid.
void Frm184::FiltroLineas()
{
    if (FraDat->isEnabled())
        return;
    if (FiltroActivo()) {
        QuitaFiltro();
        return;
    }
    if (Lineas() == 0)
        return;
    FiltroG184->ponBarra(true);
    PonFilaActual(0);
    if (QLineEdit *c = FiltroG184->celda(0))
        c->setFocus();
}

void Frm184::QuitaFiltro()
{
    for (int i = 0; i < FiltroG184->celdas(); ++i)
        FiltroG184->celda(i)->clear();
    FiltroG184->ponBarra(false);
    // The condition and its values are emptied together: the values belong to the placeholders in
    // the condition, and CargaLineas binds both.
    condicionLineas_.clear();
    valoresLineas_.clear();
    CargaLineas(Emp, apli(), 0);
    if (G184->isEnabled())
        G184->setFocus();
}

// Builds a condition from the text of the cells, tries it, and applies it only if it finds lines.
// Until then condicionLineas_ and valoresLineas_ keep the last good filter, so a text without
// matches or a query that fails leaves the grid as it is.
void Frm184::RefrescaFiltro()
{
    QList<ComGrid::ColumnaFiltro> cols;
    for (int i = 0; i < int(std::size(kColumnas)); ++i) {
        QLineEdit *c = FiltroG184->celda(i);
        cols.append({QString::fromLatin1(kColumnas[i].columna), kColumnas[i].importe ? int(ComGrid::adDouble) : int(ComGrid::adVarChar),
                     c ? c->text() : QString()});
    }
    ModSQL::Parametros valores;
    const QString condicion = ComGrid::CondicionColumnas(cols, false, conn(), valores);
    for (int i = 0; i < cols.size(); ++i)
        if (QLineEdit *c = FiltroG184->celda(i); c && c->text() != cols[i].texto)
            c->setText(cols[i].texto);
    // A filter that leaves no line keeps the lines shown.
    ComGrid::SentenciaGrid q;
    q.base = QStringLiteral("SELECT * FROM mod1841 WHERE emp = ? AND ano = ? AND apli = ? AND clave <> 'X' AND clave <> 'Z'");
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, ComGrid::SqlConFiltro(q, condicion), ModSQL::Parametros{qint64(Emp), ano(), apli()} + valores, conn());
    } catch (const ErrorSql &) {
        return;
    }
    const bool hay = !rs.Eof();
    ModSQL::CierraRs(rs);
    if (!hay)
        return;
    // Both change together and only here, once the trial query has found something; CargaLineas
    // then uses them for the real load.
    condicionLineas_ = condicion;
    valoresLineas_ = valores;
    CargaLineas(Emp, apli(), 0);
}

// ------------------------------------------------------------------------------------------- ControlesEditor

double Frm184::numero(const QString &c) const
{
    // A name with no txtNum behind it reads as 0, and ponNumero ignores it, so a record can ask
    // for boxes that this window does not have.
    const txtNum *n = findChild<txtNum *>(c);
    return n ? n->Valor() : 0;
}
void Frm184::ponNumero(const QString &c, double v)
{
    if (txtNum *n = findChild<txtNum *>(c))
        n->setValor(v);
}
QString Frm184::texto(const QString &c) const
{
    // Text is returned without blanks at either end, and only letter boxes are looked at; numbers
    // and dates have their own accessors.
    if (auto *t = findChild<txtLetras *>(c))
        return t->text().trimmed();
    return QString();
}
void Frm184::ponTexto(const QString &c, const QString &v)
{
    if (auto *t = findChild<txtLetras *>(c))
        t->setText(v);
}
QDate Frm184::fecha(const QString &c) const
{
    auto *f = findChild<txtFec *>(c);
    const QDate d = f ? f->Fecha() : QDate();
    // An empty or invalid date is given as the zero date, so the caller always receives a valid
    // QDate. EsFechaCero is therefore the way to recognise an empty box.
    return d.isValid() ? d : QvaRCom::FechaCero();
}
void Frm184::ponFecha(const QString &c, const QDate &v)
{
    if (auto *f = findChild<txtFec *>(c))
        f->setFecha(v);
}
bool Frm184::marcado(const QString &c) const
{
    const QvCheck *k = findChild<QvCheck *>(c);
    // A missing check box counts as not marked.
    return k && k->isChecked();
}
void Frm184::ponMarcado(const QString &c, bool v)
{
    if (QvCheck *k = findChild<QvCheck *>(c))
        k->setChecked(v);
}
void Frm184::ponVisible(const QString &c, bool v)
{
    if (QWidget *w = findChild<QWidget *>(c))
        w->setVisible(v);
}
bool Frm184::fichaActiva(int i) const
{
    // Active here means that the page's tab is enabled, not that it is the one on screen; while a
    // line is edited, pages 0 and 2 answer false.
    return Ficha->isTabEnabled(i);
}
