/*
 * Shows one property's catastral reference, address and situation for editing, lists its owners in
 * the fiscal year, and saves the property with the shares of one owner. The caller fills public
 * fields first; the first show event then loads from them, so nothing is read from the database
 * while the widgets are built. Loading, validation and saving share the boxes numbered 7 to 23,
 * and a reference has to be accepted by CargaInmueble before the save button turns on. Saving
 * leaves the reference in Tag and leaving empties it, which is how AbreInmueble tells its caller
 * the outcome. A second small dialog just displays a notice.
 */
#include "realestate/win/frminmueble.h"

#include "bridge/rutinas_hermanos.h"
#include "bridge/win/bloquea_modelo.h"
#include "codelists/elegir.h"
#include "codelists/leexmlaeat.h"
#include "codelists/win/felegirxml.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/ventanas_inmuebles.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The property's boxes: index, column, caption, width, digits only, magnifier, help text.
struct DefCaja {
    // Number of the box, used to build its object name and passed to the key and magnifier
    // handlers. It also fixes the box's place in the value lists of CargaInmueble and
    // GrabaInmueble.
    int indice;
    const char *campo;
    const char *rotulo;
    // Serves as the maximum number of characters the box accepts, not as a width in pixels.
    int ancho;
    bool digitos;
    bool lupa;
    const char *ayuda;
};
// The indexes run from 7 to 23 without a gap, and the loops that clear, load and save the boxes
// depend on that. A new box needs an entry here, a place in the layout rows of construye and a
// matching position in the lists of CargaInmueble and GrabaInmueble.
const DefCaja kCajas[] = {
    {7, "Ref", "Referencia catastral", 25, false, true,
     "Teclee la referencia catastral del inmueble. Si no tiene referencia escriba \"SINRC\" + 1, 2, 3 ..."},
    {8, "Sig", "Tipo Via", 5, false, true, "Tipo de vía"},
    {9, "Dom", "Dirección", 50, false, false, "Domicilio del local"},
    {10, "TipoNum", "Tipo Num", 3, false, false, "Tipo de numeración: NUM, KM., S/N, OTR"},
    {11, "Num", "Número", 5, true, false, "Número de la calle"},
    {12, "Calific", "Calif Num", 3, false, false,
     "Calificador del número: BIS, DUP, MOD, ANT, metros si Tipo Numeración=KM."},
    {13, "Bloque", "Bloque", 3, false, false, "Bloque"},
    {14, "Portal", "Portal", 3, false, false, "Portal"},
    {15, "Esc", "Escale", 2, false, false, "Escalera"},
    {16, "Pis", "Piso", 3, false, false, "Piso"},
    {17, "Pue", "Puerta", 2, false, false, "Puerta"},
    {18, "Comple", "Datos complementarios del domicilio", 40, false, false, "Datos complementarios del domicilio"},
    {19, "Pob", "Localidad o población", 30, false, false, "Localidad o Población"},
    {20, "Mun", "Municipio", 30, false, false, "Municipio"},
    {21, "CodMun", "C.Mun", 5, true, false, "Código de Municipio"},
    {22, "CPro", "C.Pro", 2, true, true, "Código de Provincia"},
    {23, "CPos", "Cod.Pos", 5, true, false, "Código Postal"},
};

// The first character of each text is the code that is saved and compared, so the leading digit
// must stay. Order matters too: CargaInmueble picks code 4 by its position, 3, and AplicaSituacion
// looks for the digit 5.
const char *const kSituaciones[] = {
    ("1. Inmueble con referencia catastral situado en cualquier punto del territorio español, excepto País Vasco y "
     "Navarra."),
    "2. Inmueble situado en la Comunidad Autónoma del País Vasco.",
    "3. Inmueble situado en la Comunidad Foral de Navarra.",
    "4. Inmueble en cualquiera de las situaciones anteriores pero sin referencia catastral.",
    "5. Inmueble situado en el extranjero.",
};

// Accepts the prefix in upper or lower case and after leading blanks, so " sinrc2" counts as a
// property without a catastral reference.
bool empiezaSinRc(const QString &t) { return t.trimmed().startsWith(QLatin1String("SINRC"), Qt::CaseInsensitive); }

// Extracts the code from a combo whose texts begin with it: "2. Inmueble rústico" gives "2". With
// nothing selected the result is an empty string.
QString primerCaracter(const QComboBox *c) { return c->currentText().left(1); }

// Looks the code up among the combo's texts and selects the match. When the search returns a
// negative position the first item is chosen, so an unknown stored code shows as the first option
// instead of leaving the combo blank.
void seleccionaCodigo(QComboBox *c, const QString &codigo)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    const int i = ModSQL::BuscaEnLista(items, codigo, 1, false);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

}

// Builds the widgets and stops there. The caller sets RefCat, General, NifTit and the rest after
// construction, so loading has to wait for showEvent.
frmInmueble::frmInmueble(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInmueble"));
    setWindowTitle(QStringLiteral("Inmuebles"));
    construye();
}

frmInmueble::~frmInmueble() = default;

// Finds the box by the object name given in construye. An index without a box yields a null
// pointer, and the callers use the result unchecked, so they must keep to 7 to 23 and run after
// the boxes exist.
txtLetras *frmInmueble::Txttex(int indice) const
{
    return findChild<txtLetras *>(QStringLiteral("Txttex(%1)").arg(indice));
}

QString frmInmueble::referencia() const { return Txttex(7)->text().trimmed(); }

void frmInmueble::construye()
{
    auto *raiz = new QVBoxLayout(this);

    auto *cabecera = new QHBoxLayout;
    lbllis = new QLabel(QStringLiteral("Arrendamientos locales de negocios."), this);
    lbllis->setObjectName(QStringLiteral("lbllis"));
    QFont f = lbllis->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lbllis->setFont(f);
    cabecera->addWidget(lbllis, 1);
    VentanasInmuebles::AnadeBloqueo(this, cabecera, ImgsBloqueo);
    raiz->addLayout(cabecera);

    Qvtool1 = VentanasInmuebles::CreaBarraCon(this, QStringLiteral("Qvtool"), {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                            Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Extra3});
    Qvtool1->setExtra(1, QStringLiteral("Depurar"), QStringLiteral("Depurar referencias catastrales duplicadas"));
    Qvtool1->setExtra(2, QStringLiteral("Imp. Inm."), QStringLiteral("Importar inmuebles del año anterior"));
    connect(Qvtool1, &Qvtool::ButtonClick, this, &frmInmueble::botonPulsado);
    raiz->addWidget(Qvtool1);

    auto *marco = new QGroupBox(QStringLiteral("Datos Arrendamientos"), this);
    marco->setObjectName(QStringLiteral("FrmAnadir"));
    auto *lm = new QVBoxLayout(marco);
    auto *picDat = new QWidget(marco);
    picDat->setObjectName(QStringLiteral("PicDat"));
    auto *g = new QGridLayout(picDat);
    g->setContentsMargins(0, 0, 0, 0);

    CmbNat = new QComboBox(picDat);
    CmbNat->setObjectName(QStringLiteral("CmbNat"));
    CmbNat->addItems({QStringLiteral("1. Inmueble urbano"), QStringLiteral("2. Inmueble rústico")});
    CmbNat->setToolTip(QStringLiteral("Seleccione la naturaleza del inmueble"));
    Cmbsitua = new QComboBox(picDat);
    Cmbsitua->setObjectName(QStringLiteral("Cmbsitua"));
    for (const char *s : kSituaciones)
        Cmbsitua->addItem(QString::fromUtf8(s));
    Cmbsitua->setToolTip(QStringLiteral("Seleccione la situación del Inmueble"));
    Cmbsitua->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cmbsitua->setMinimumContentsLength(45);
    // Connected after the items are added: the first item added to an empty combo changes its
    // current index, and AplicaSituacion would then reach for boxes that are not created until
    // further down.
    connect(Cmbsitua, &QComboBox::currentIndexChanged, this, [this](int) { AplicaSituacion(); });
    // The filter makes Enter move on from the combos: CmbNat passes the focus to Cmbsitua, and
    // that one to box 8.
    CmbNat->installEventFilter(this);
    Cmbsitua->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Naturaleza"), picDat), 0, 0);
    g->addWidget(CmbNat, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Situación del Inmueble"), picDat), 0, 3);
    g->addWidget(Cmbsitua, 0, 4, 1, 5);

    // Boxes in rows of the form: reference; street; number details; town.
    const int filas[][6] = {{7, 0, 0, 0, 0, 0}, {8, 9, 10, 11, 0, 0}, {12, 13, 14, 15, 16, 17},
                            {18, 0, 0, 0, 0, 0}, {19, 20, 21, 22, 23, 0}};
    // Each entry of the table takes two grid rows, the caption above and the box below. Row r uses
    // grid rows 2r+1 and 2r+2, so the last one, r = 4, fills 9 and 10, and the percentages follow
    // on 11 and 12.
    for (int r = 0; r < 5; ++r) {
        int col = 0;
        for (int k = 0; k < 6; ++k) {
            const int idx = filas[r][k];
            // Zero is padding for rows with fewer than six boxes.
            if (idx == 0)
                continue;
            // The pointer is used without a check afterwards, so each index in the rows table must
            // also appear in kCajas.
            const DefCaja *d = nullptr;
            for (const DefCaja &c : kCajas)
                if (c.indice == idx)
                    d = &c;
            auto *t = new txtLetras(picDat);
            t->setObjectName(QStringLiteral("Txttex(%1)").arg(idx));
            t->setIndex(idx);
            t->setDataField(QLatin1String(d->campo));
            t->setMaxLength(d->ancho);
            t->setSoloDigitos(d->digitos);
            t->setToolTip(QString::fromUtf8(d->ayuda));
            t->setWhatsThis(QString::fromUtf8(d->ayuda));
            if (d->lupa)
                t->setLupa(true);
            // The key is taken by reference, which lets teclaCaja cancel it by setting it to 0.
            connect(t, &CajaFamilia::KeyDown, this, [this](int i, int &tecla, int) { teclaCaja(i, tecla); });
            connect(t, &CajaFamilia::Lupa, this, [this, t](int i) {
                // In box 7 the magnifier acts just when the box is empty, to open the selection;
                // with text in it, a click does not reload the property over what is on screen. In
                // the other boxes it runs the check, which offers the list if the box is empty and
                // verifies the code otherwise.
                if (t->text().trimmed().isEmpty() || i != 7)
                    ValidaInmueble(i, false);
            });
            g->addWidget(new QLabel(QString::fromUtf8(d->rotulo), picDat), r * 2 + 1, col);
            // Wide boxes span three columns and push the next one along. In the street row, box 8
            // sits in column 0, box 9 in columns 1 to 3, box 10 in 4 and box 11 in 5.
            const int ancho = (idx == 7 || idx == 9 || idx == 18 || idx == 19 || idx == 20) ? 3 : 1;
            g->addWidget(t, r * 2 + 2, col, 1, ancho);
            col += ancho;
        }
    }
    Txttex(10)->setValorDefecto(QStringLiteral("NUM"));
    Txttex(10)->setText(QStringLiteral("NUM"));

    // Both shares get the same limits, 0 to 100 with two decimals and no negatives, so they are
    // created by one function and differ in name and data field.
    auto nuevoPorcentaje = [picDat](const char *nombre, const char *campo) {
        auto *n = new txtNum2(picDat);
        n->setObjectName(QLatin1String(nombre));
        n->setDataField(QLatin1String(campo));
        n->setEnteros(3);
        n->setDecimales(2);
        n->setLimite(100);
        n->setNegativos(false);
        n->setMaxLength(7);
        n->setToolTip(QStringLiteral("Teclee el porcentaje de participación en el inmueble."));
        n->setValor(0);
        return n;
    };
    txtPorcen = nuevoPorcentaje("txtPorcen", "PorTitularidad");
    txtPorUsufructo = nuevoPorcentaje("txtPorUsufructo", "PorUsufructo");
    // This is the last field of the form, so Enter saves. The key is zeroed before Grabar, which
    // may close the window.
    connect(txtPorUsufructo, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            tecla = 0;
            Grabar();
        }
    });
    g->addWidget(new QLabel(QStringLiteral("% Prop."), picDat), 11, 0);
    g->addWidget(txtPorcen, 12, 0);
    g->addWidget(new QLabel(QStringLiteral("% Usufr."), picDat), 11, 1);
    g->addWidget(txtPorUsufructo, 12, 1);
    LblArren = new QLabel(QStringLiteral("Arrendatario"), picDat);
    LblArren->setObjectName(QStringLiteral("LblArren"));
    g->addWidget(LblArren, 12, 3, 1, 5);
    lm->addWidget(picDat);

    // CargaTitulares refers to this data control by the name "Dat" when it runs the query; the two
    // names must stay equal.
    Dat = new ComGrid::ControlDatos(QStringLiteral("Dat"), this);
    Grid = new GridDatos(marco);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setToolTip(QStringLiteral("[Enter]-> Modificar. "));
    Grid->installEventFilter(this);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { AbreDatosEconomicos(); });
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 3)
            AbreComuneros();
    });
    // Runs the current query again for the new filter. A database error is swallowed here and the
    // window stays open.
    connect(Grid, &GridDatos::filtroCambiado, this, [this](int) {
        try {
            ComGrid::RefrescaGrid(*Grid, Dat->Consulta(), false);
        } catch (const ErrorSql &) {
        }
    });
    lm->addWidget(Grid, 1);
    lblDatEco = new EnlaceInmueble(QStringLiteral("Datos económicos inmueble"), marco);
    lblDatEco->setObjectName(QStringLiteral("lblDatEco"));
    connect(lblDatEco, &EnlaceInmueble::clicked, this, &frmInmueble::DatosEconomicosEnlace);
    lm->addWidget(lblDatEco);
    raiz->addWidget(marco, 1);

    qvAyu = new QLabel(this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    raiz->addWidget(qvAyu);
    resize(760, 560);
}

// Loads the data on the first show, and not again if the window is hidden and shown later. The
// reminder about the percentage must come after carga, which sets primeraActivacion_ and fills the
// field that receives the focus. It is skipped in General mode, where the shares cannot be edited.
void frmInmueble::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        if (PidePorcen && !General) {
            txtPorcen->setFocus();
            ComunI::Mensaje(QStringLiteral("Revise los datos del porcentaje para el titular del inmueble."),
                            ComunI::vbInformation);
        }
    }
}

// Prepares the form from the caller's fields: situation and owner first, then the property. A
// database error while loading does not close the window, and the buttons are set in either case.
void frmInmueble::carga()
{
    ModComImpConKex::BloqueaModelo(this, false, !Bloquear);
    CmbNat->setCurrentIndex(0);
    Cmbsitua->setCurrentIndex(0);
    // Called explicitly because setting a combo to the index it already has emits no signal, and
    // the boxes would not be adjusted.
    AplicaSituacion();
    // Unless the window was opened for expenses or from the company, the owner is the current
    // company, and any NomTit or NifTit supplied by the caller is replaced. This has to precede
    // the load, which looks up the shares by NifTit.
    if (!Gastos && !DesdeEmpresa) {
        NomTit = Mmain::Valores().NomEmpresaActual;
        NifTit = NifEmpresa;
    }
    LblArren->setText(General ? QString() : NomTit);
    primeraActivacion_ = true;
    try {
        if (!RefCat.trimmed().isEmpty()) {
            CargaInmueble(RefCat.trimmed());
            if (!NifTit.isEmpty())
                VentanasInmuebles::SituaEn(Grid, QStringLiteral("nif"), NifTit);
        } else {
            NuevoInmueble();
        }
    } catch (const ErrorSql &) {
    }
    HabilitaBotones();
}

// Fills the form for a reference, whether or not it is on file. An unknown one is kept as a new
// property with an empty address and a 100 % share; a known one brings its stored data and,
// outside General mode, the shares of NifTit. Both paths lock the reference, list the owners and
// allow saving. Database errors are left to the caller.
void frmInmueble::CargaInmueble(const QString &ref)
{
    txtPorcen->setEnabled(!General);
    txtPorUsufructo->setEnabled(!General);
    Inmuebles::DatosRefCat d;
    if (!Inmuebles::LeeRefCat(ref, d)) {
        nuevo_ = true;
        Txttex(7)->setText(ref);
        if (empiezaSinRc(ref))
            Cmbsitua->setCurrentIndex(3);
        for (int i = 8; i <= 23; ++i)
            Txttex(i)->clear();
        Txttex(10)->setText(QStringLiteral("NUM"));
        txtPorcen->setValor(100);
        txtPorUsufructo->setValor(0);
    } else {
        nuevo_ = false;
        // The situation goes before the boxes because changing it runs AplicaSituacion, which for
        // code 5 clears boxes 20 to 23; stored values written earlier would be lost.
        seleccionaCodigo(Cmbsitua, d.situ);
        seleccionaCodigo(CmbNat, QString::number(d.naturaleza));
        // Order must match boxes 7 to 23, since box i takes valores[i - 7]: box 22 reads
        // valores[15], which is cpro.
        const QString valores[] = {d.ref, d.sig,    d.dom, d.tiponum, d.num, d.calific, d.bloque, d.portal, d.esc,
                                   d.pis, d.pue,    d.comple, d.pob, d.mun, d.codmun, d.cpro, d.cpos};
        for (int i = 7; i <= 23; ++i)
            Txttex(i)->setText(valores[i - 7]);
        if (!General) {
            double tit = 0, usu = 0;
            Inmuebles::PorcentajesTitular(ref, NifTit, FecApte, tit, usu);
            txtPorcen->setValor(tit);
            txtPorUsufructo->setValor(usu);
        }
    }
    // Must follow the change of situation, because AplicaSituacion enables this box again for any
    // code other than 5.
    Txttex(7)->setEnabled(false);
    aceptada_ = true;
    CargaTitulares(ref);
    lblDatEco->setVisible(VentanasInmuebles::Filas(Grid) > 0);
    HabilitaBotones();
}

// Lists the owners who have a row for this reference in the current year. The inner join leaves
// out an owner with no main entry ('S') in dircon, and COALESCE keeps one missing surname from
// turning the whole name into null. The two parameters follow the order of the question marks:
// year, then reference.
void frmInmueble::CargaTitulares(const QString &ref)
{
    ComGrid::SentenciaGrid s;
    s.base = QStringLiteral("SELECT rd.nif AS nif, COALESCE(dc.dir_ape1, '') || ' ' || COALESCE(dc.dir_ape2, '') || ' ' "
                            "|| COALESCE(dc.dir_nom, '') AS nombre, rd.portitularidad AS porcen, "
                            "rd.porusufructo AS porusu, '' AS boton, rd.ref AS ref FROM refcatdateco rd "
                            "INNER JOIN dircon dc ON rd.nif = dc.dir_nif AND dc.dir_prin = 'S' "
                            "WHERE rd.ejer = ? AND rd.ref = ?");
    s.orden = QStringLiteral("nif");
    s.parametros = {Inmuebles::Ejercicio(), ref};
    ModSQL::AbreDataControl(QStringLiteral("Dat"), s, Mmain::Valores().ConnOrigen, this, false);
    Grid->cargaRecordset(Dat->Consulta().rs());
    VentanasInmuebles::Columnas(Grid, {QStringLiteral("nif"), QStringLiteral("nombre"), QStringLiteral("porcen"),
                                       QStringLiteral("porusu"), QStringLiteral("boton")},
                                {QStringLiteral("N.I.F."), QStringLiteral("Nombre"), QStringLiteral("% Prop."),
                                 QStringLiteral("% Usufr."), QString()},
                                {QString(), QString(), QStringLiteral("4"), QStringLiteral("4"), QString()});
    if (VentanasInmuebles::Filas(Grid) > 0)
        VentanasInmuebles::SituaEn(Grid, QString(), QString());
}

// Returns the form to the state before a reference is accepted: boxes empty, reference open for
// typing, shares at 0 and saving off. It also serves to undo CargaInmueble when General mode
// refuses an unknown reference.
void frmInmueble::NuevoInmueble()
{
    for (int i = 7; i <= 23; ++i)
        Txttex(i)->clear();
    Txttex(7)->setEnabled(true);
    aceptada_ = false;
    if (isVisible() && isEnabled())
        Txttex(7)->setFocus();
    txtPorcen->setEnabled(!General);
    txtPorUsufructo->setEnabled(!General);
    txtPorcen->setValor(0);
    txtPorUsufructo->setValor(0);
    Txttex(10)->setText(QStringLiteral("NUM"));
    lblDatEco->setVisible(false);
    // No row has an empty reference of this form.
    CargaTitulares(QStringLiteral("\x01"));
    HabilitaBotones();
}

// A property abroad (code 5) has no use for the reference or the Spanish town, municipality code,
// province and postcode, so those boxes are disabled. Boxes 20 to 23 are emptied as well, while
// the text of box 7 is kept.
void frmInmueble::AplicaSituacion()
{
    const bool extranjero = primerCaracter(Cmbsitua) == QLatin1String("5");
    Txttex(7)->setEnabled(!extranjero);
    for (int i : {20, 21, 22, 23}) {
        Txttex(i)->setEnabled(!extranjero);
        if (extranjero)
            Txttex(i)->clear();
    }
}

bool frmInmueble::ValidaInmueble(int indice, bool todos)
{
    txtLetras *ref = Txttex(7);
    if (indice == 7 && ref->isEnabled()) {
        if (ref->text().trimmed().isEmpty()) {
            PeticionElegir p;
            p.sSql = QStringLiteral("SELECT ref AS Referencia_catastral, COALESCE(sig, '') || ' ' || COALESCE(dom, '') "
                                    "|| ' ' || COALESCE(tiponum, '') AS Direccion FROM refcat");
            // Outside General mode the list is limited to the references NifTit already holds this
            // year.
            if (!General) {
                p.sSql += QStringLiteral(" WHERE ref IN (SELECT ref FROM refcatdateco WHERE ejer = ? AND nif = ?)");
                p.sParametros = {Inmuebles::Ejercicio(), NifTit};
            }
            p.CString = Mmain::Valores().ConnOrigen;
            p.cControl = ref;
            p.Orden = 1;
            p.Crear = false;
            p.Cabecera = QStringLiteral("Selección de referecia catastral");
            p.mAlinea = QStringLiteral("I,I,");
            Elegir::Muestra(p);
            if (ref->text().trimmed().isEmpty())
                return false;
        }
        const QString texto = ref->text().trimmed();
        // SINRC references skip the format check. Others that fail it can still be used if the
        // user insists; the default button is No, and anything but Yes returns to the box.
        if (!empiezaSinRc(texto) && !Mutilidades::ValidaRefCatastral(texto)) {
            if (ComunI::Mensaje(QStringLiteral("Referencia catastral errónea.\n¿Desea continuar de todas formas?"),
                                ComunI::vbYesNo | ComunI::vbInformation | ComunI::vbDefaultButton2)
                != ComunI::vbYes) {
                ref->setFocus();
                return false;
            }
        }
        try {
            CargaInmueble(texto);
        } catch (const ErrorSql &) {
            return false;
        }
        // General mode works on properties already on file, so an unknown reference is refused and
        // the form reset. The flag nuevo_ has just been set by CargaInmueble.
        if (General && nuevo_) {
            ComunI::Mensaje(QStringLiteral("La Referencia catastral no existe."), ComunI::vbInformation);
            NuevoInmueble();
            return false;
        }
    }
    // An empty box offers the list of road types, and a code that is not recognised is cleared, so
    // the next attempt opens the list.
    if (indice == 8 || todos) {
        txtLetras *sig = Txttex(8);
        if (sig->text().trimmed().isEmpty()) {
            sig->setText(ComunMod::EligeXml(QStringLiteral("TIPOSVIA")));
            sig->setFocus();
            if (sig->text().trimmed().isEmpty())
                return false;
        }
        QString des;
        if (!LeeXmlAeat::DameTipoVia(sig->text().trimmed(), des)) {
            sig->clear();
            sig->setFocus();
            return false;
        }
    }
    txtLetras *pro = Txttex(22);
    // Being enabled is part of the condition: for a property abroad the province box is off and
    // must not block the save.
    if (pro->isEnabled() && (indice == 22 || todos)) {
        if (pro->text().trimmed().isEmpty()) {
            pro->setText(ComunMod::EligeXml(QStringLiteral("PROVINCIAS")));
            pro->setFocus();
            if (pro->text().trimmed().isEmpty())
                return false;
        }
        QString des;
        if (!LeeXmlAeat::DameProvincia(pro->text().trimmed(), des, true)) {
            pro->clear();
            pro->setFocus();
            return false;
        }
    }
    if (!todos)
        return true;
    // Applied again before saving so that a property abroad is not written with a municipality,
    // province or postcode left in boxes 20 to 23.
    AplicaSituacion();
    if (General)
        return true;
    // The owner's shares are checked against the property through Inmuebles::CompruebaPorcentajes.
    // A database error counts as a failed check, so nothing is saved on an unverified percentage.
    bool cabe = false;
    try {
        cabe = Inmuebles::CompruebaPorcentajes(referencia(), NifTit, txtPorcen->Valor(), txtPorUsufructo->Valor(),
                                               FecApte);
    } catch (const ErrorSql &) {
        return false;
    }
    if (!cabe) {
        ComunI::Mensaje(QStringLiteral("Revise el porcentaje de titularidad."), ComunI::vbInformation);
        txtPorcen->setFocus();
        return false;
    }
    return true;
}

// Writes the property and then, outside General mode, the owner's row for the year. Errors pass to
// Grabar, which keeps the window open.
void frmInmueble::GrabaInmueble()
{
    Inmuebles::DatosRefCat d;
    d.ref = referencia();
    // The code is the leading digit of the text: "1. Inmueble urbano" is saved as 1.
    d.naturaleza = primerCaracter(CmbNat).toInt();
    d.situ = primerCaracter(Cmbsitua);
    // Pointers to the fields in the order of boxes 8 to 23, so box i goes to campos[i - 8]; box 20
    // lands in campos[12], mun. Keep it in step with the list in CargaInmueble, which starts one
    // place earlier with the reference.
    QString *campos[] = {&d.sig, &d.dom, &d.tiponum, &d.num, &d.calific, &d.bloque, &d.portal, &d.esc,
                         &d.pis, &d.pue, &d.comple, &d.pob, &d.mun, &d.codmun, &d.cpro, &d.cpos};
    for (int i = 8; i <= 23; ++i)
        *campos[i - 8] = Txttex(i)->text();
    Inmuebles::GrabaRefCat(d);
    nuevo_ = false;
    if (General) {
        CargaTitulares(d.ref);
        return;
    }
    // An existing row gets just its two shares updated, which preserves the other economic data
    // held in refcatdateco. Without a row for this year, reference and owner, one is inserted.
    if (Inmuebles::ExisteFilaEjercicio(d.ref, NifTit))
        ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET portitularidad = ?, porusufructo = ? "
                                          "WHERE ejer = ? AND ref = ? AND nif = ?"),
                           {txtPorcen->Valor(), txtPorUsufructo->Valor(), Inmuebles::Ejercicio(), d.ref, NifTit},
                           Mmain::Valores().ConnOrigen);
    else
        Inmuebles::InsertaFilaEjercicio(d.ref, NifTit, txtPorcen->Valor(), txtPorUsufructo->Valor());
}

// Validates, writes and closes, in that order. Tag receives the reference once the write has
// succeeded; after a failed check or a database error the window stays open with the user's data.
void frmInmueble::Grabar()
{
    if (!ValidaInmueble(1, true))
        return;
    try {
        GrabaInmueble();
    } catch (const ErrorSql &) {
        return;
    }
    Tag = referencia();
    accept();
}

// Leaves without saving. Tag is emptied so that AbreInmueble returns an empty string.
void frmInmueble::Salir()
{
    Tag.clear();
    // Calls done and not reject, because reject is overridden to call this method and the two
    // would recurse without end.
    done(QDialog::Rejected);
}

// Esc and the window's close button arrive here in Qt, so they leave the same way as the bar's
// close button.
void frmInmueble::reject() { Salir(); }

void frmInmueble::DepuraReferencias()
{
    // The progress notice has to be taken down on both the error path and the normal one, or it
    // would remain on screen.
    Mmain::Progreso(true, QStringLiteral("Depurando. Espere ..."));
    try {
        Inmuebles::DepuraReferencias();
    } catch (const ErrorSql &) {
        Mmain::Progreso(false, QString());
        return;
    }
    Mmain::Progreso(false, QString());
    ComunI::Mensaje(QStringLiteral("Proceso de depuración finalizado"), ComunI::vbInformation);
}

void frmInmueble::ImportarInmuebles()
{
    frmImpInmo w;
    Ventanas::Abre(&w, true);
}

// Opens the economic data of the owner selected in the grid and afterwards reloads the form, since
// shares and owners may have changed there. The reload goes by RefCat, the reference given by the
// caller.
void frmInmueble::DatosEconomicosEnlace()
{
    if (VentanasInmuebles::Filas(Grid) == 0)
        return;
    VentanasInmuebles::AbreInmEconomico(referencia(), QvaRCom::NuloACadena(VentanasInmuebles::Campo(Grid, QStringLiteral("nif"))),
                                        CodEmp, Bloquear, NifEmpresa);
    try {
        if (!RefCat.trimmed().isEmpty()) {
            CargaInmueble(RefCat.trimmed());
            if (!NifTit.isEmpty())
                VentanasInmuebles::SituaEn(Grid, QStringLiteral("nif"), NifTit);
        } else {
            NuevoInmueble();
        }
    } catch (const ErrorSql &) {
    }
    HabilitaBotones();
}

// Reached by double click or Enter on the grid. Unlike the link, it does not reload the form on
// return.
void frmInmueble::AbreDatosEconomicos()
{
    if (VentanasInmuebles::Filas(Grid) == 0)
        return;
    // The lock goes with it whichever way the window is opened.
    VentanasInmuebles::AbreInmEconomico(referencia(), QvaRCom::NuloACadena(VentanasInmuebles::Campo(Grid, QStringLiteral("nif"))),
                                        CodEmp, Bloquear, NifEmpresa);
}

void frmInmueble::AbreComuneros()
{
    if (VentanasInmuebles::Filas(Grid) == 0)
        return;
    const QString nif = QvaRCom::NuloACadena(VentanasInmuebles::Campo(Grid, QStringLiteral("nif"))).trimmed();
    // Members exist just for owners that EsEntidadAtribucion recognises by their NIF; for others
    // the click does nothing.
    if (nif.isEmpty() || !ModComConKexRen::EsEntidadAtribucion(nif))
        return;
    VentanasInmuebles::AbreInmueComu(referencia(), nif);
}

// Saving depends on aceptada_, so this must be called whenever that flag changes, as CargaInmueble
// and NuevoInmueble do at their end.
void frmInmueble::HabilitaBotones()
{
    const bool aceptada = aceptada_;
    // first, modify, delete, filter, print, previous, next, extra 1-3, save, close.
    Qvtool1->HabiBotones({false, false, false, false, false, false, false, true, true, false, aceptada, true});
}

void frmInmueble::botonPulsado(int evento)
{
    switch (evento) {
    case Qvtool::EvGrabar: Grabar(); break;
    case Qvtool::EvCerrar: Salir(); break;
    case Qvtool::EvExtra1: DepuraReferencias(); break;
    case Qvtool::EvExtra2: ImportarInmuebles(); break;
    default: break;
    }
}

// Enter (13) validates the box being left. Setting the key to 0 cancels it when the check fails,
// so the focus does not move on.
void frmInmueble::teclaCaja(int indice, int &tecla)
{
    if (tecla != 13)
        return;
    if (!ValidaInmueble(indice, false)) {
        tecla = 0;
        return;
    }
    if (indice == 18 && !txtPorcen->isEnabled() && VentanasInmuebles::Filas(Grid) == 0) {
        tecla = 0;
        Salir();
    }
}

void frmInmueble::keyPressEvent(QKeyEvent *e)
{
    // Page Down acts on release; Enter never closes the dialog.
    if (!VentanasInmuebles::TomaTecla(e))
        QDialog::keyPressEvent(e);
}

void frmInmueble::keyReleaseEvent(QKeyEvent *e)
{
    if (VentanasInmuebles::AvPagSoltada(e)) {
        Grabar();
        // The event goes no further, as Grabar may already have closed the dialog.
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// Handles Enter for the two combos and the grid, the widgets on which the filter is installed.
// Returning true consumes the key; on a grid without rows it follows its normal course.
bool frmInmueble::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (intro && o == CmbNat) {
            Cmbsitua->setFocus();
            return true;
        }
        if (intro && o == Cmbsitua) {
            Txttex(8)->setFocus();
            return true;
        }
        if (intro && o == Grid && VentanasInmuebles::Filas(Grid) > 0) {
            AbreDatosEconomicos();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Displays fixed text pointing to the menus from which last year's properties can be imported; it
// reads and changes no data.
frmImpInmo::frmImpInmo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpInmo"));
    setWindowTitle(QStringLiteral("Mensaje"));
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("No es posible importar inmuebles del año anterior desde este modelo."), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    for (const char *t : {"Si necesita importar las referencias catastrales desde el año anterior al actual puede usar "
                          "estos tres métodos:",
                          "- En la lista de empresas desde la opción del menú:",
                          "Utilidades > mantenimientos > referencias catastrales.",
                          "O en el botón que abre directamente la gestión de referencias catastrales.",
                          "- En el mantenimiento de empresas, desde el botón habilitado para acceder a los datos de "
                          "las referencias catastrales de cada empresa.",
                          "Consultas > beneficios inmobiliario.",
                          "desde el botón \"Datos económicos del inmueble\"."}) {
        auto *e = new QLabel(QString::fromUtf8(t), this);
        e->setWordWrap(true);
        l->addWidget(e);
    }
}

namespace VentanasInmuebles {

// Opens the window for a request and returns the reference saved, or an empty string if the user
// left or the windows are not offered. The fields must be copied before Abre, because the first
// show loads from them. The window is a local object, so its Tag is read before it is destroyed.
QString AbreInmueble(const PeticionInmueble &p)
{
    if (!Ofrecidas())
        return QString();
    frmInmueble w;
    w.RefCat = p.RefCat;
    w.General = p.General;
    w.NifTit = p.NifTit;
    w.NomTit = p.NomTit;
    w.NifEmpresa = p.NifEmpresa;
    w.CodEmp = p.CodEmp;
    w.DesdeEmpresa = p.DesdeEmpresa;
    w.Gastos = p.Gastos;
    w.Bloquear = p.Bloquear;
    w.PidePorcen = p.PidePorcen;
    w.FecApte = p.FecApte;
    Ventanas::Abre(&w, true);
    return w.Tag;
}

}
