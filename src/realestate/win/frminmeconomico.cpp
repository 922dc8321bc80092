/*
 * Edits the economic data of a property, one owner and fiscal year at a time, in the refcatdateco
 * rows keyed by ref, ejer and nif. On first showing, the owners go into the grid, and the current
 * row fills the PicDat panel through MuestraFila and CargaDatos. Modificar frees the panel and
 * locks the grid; Grabar validates the whole panel, writes it, reloads the grid and returns to
 * browsing. The flag editando_ drives the toolbar, and cargandoFila_ silences row changes while
 * the grid is refilled. A second, small dialog opens pages of the cadastre's site in the browser.
 */
#include "realestate/win/frminmeconomico.h"

#include "bridge/mascara_inmob.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/rutinas_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/modctrl.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/ventanas_inmuebles.h"
#include "common/mod_pdf.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kInfo = QStringLiteral("\r\n");

// Turns both an invalid date and the box's zero date into a null QDate, so that callers need to
// test isValid() only.
QDate fechaCaja(const txtFec *f)
{
    const QDate d = f->Fecha();
    return (!d.isValid() || txtFec::EsFechaCero(d)) ? QDate() : d;
}

// The code is the first character of the shown text: "6 - Afecto actividades..." gives "6", and a
// list without a choice gives an empty text. Items must therefore keep a code of one character in
// front.
QString codigo(const QComboBox *c) { return c->currentText().left(1); }

// The text without its first ".".
QString sinPrimerPunto(const QString &t)
{
    // Only the first point goes: "86.1" gives "861" and "1.2.3" gives "12.3".
    const int i = t.indexOf(QLatin1Char('.'));
    return i < 0 ? t : t.left(i) + t.mid(i + 1);
}

int ano() { return Inmuebles::Ejercicio(); }
// The connection of refcatdateco, ramas and empconta; the fixed-asset register is read through
// ConnEmpresa instead.
QString origen() { return Mmain::Valores().ConnOrigen; }

// The data field names the table column the box is loaded from and saved to, so it has to match
// refcatdateco. The value stays between 0 and 100 with two decimals.
txtNum2 *porcentaje(QWidget *padre, const char *nombre, const char *campo)
{
    auto *n = new txtNum2(padre);
    n->setObjectName(QLatin1String(nombre));
    n->setDataField(QLatin1String(campo));
    n->setEnteros(3);
    n->setDecimales(2);
    n->setLimite(100);
    n->setNegativos(false);
    return n;
}

// The length of 18 is the 15 integer digits, the decimal separator and the 2 decimals.
txtNum *importe(QWidget *padre, const char *nombre, const char *campo)
{
    auto *n = new txtNum(padre);
    n->setObjectName(QLatin1String(nombre));
    n->setDataField(QLatin1String(campo));
    n->setEnteros(15);
    n->setDecimales(2);
    n->setNegativos(false);
    n->setMaxLength(18);
    return n;
}

// A plain QComboBox has no data field of its own, so the column name travels as a dynamic
// property. The size policy with 30 characters keeps the longest texts from widening the right
// column.
QComboBox *lista(QWidget *padre, const char *nombre, const char *campo, const QStringList &items, const char *ayuda)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setProperty("DataField", QLatin1String(campo));
    c->addItems(items);
    c->setToolTip(QString::fromUtf8(ayuda));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(30);
    return c;
}

QvBoton *puntos(QWidget *padre, const char *nombre)
{
    auto *b = new QvBoton(QStringLiteral("..."), padre);
    b->setObjectName(QLatin1String(nombre));
    b->setFixedWidth(28);
    return b;
}

}

// Builds the widgets only. Referencia, NifComu, CodEmp and the other inputs are first read when
// the dialog is shown, so they must be set between construction and showing.
frmInmEconomico::frmInmEconomico(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInmEconomico"));
    setWindowTitle(QStringLiteral("Datos económicos del inmueble"));
    construye();
}

frmInmEconomico::~frmInmEconomico() = default;

void frmInmEconomico::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    auto *lblRefer = new QLabel(QStringLiteral("Referencia catastral: "), this);
    lblRefer->setObjectName(QStringLiteral("lblRefer"));
    txtNumRefCat = new txtLetras(this);
    txtNumRefCat->setObjectName(QStringLiteral("txtNumRefCat"));
    txtNumRefCat->setReadOnly(true);
    txtNumRefCat->setTag(QStringLiteral("NO"));
    txtNumRefCat->setMaxLength(25);
    txtNumRefCat->setMinimumWidth(240);
    txtNumRefCat->installEventFilter(this);
    cab->addWidget(lblRefer);
    cab->addWidget(txtNumRefCat);
    cab->addStretch(1);
    VentanasInmuebles::AnadeBloqueo(this, cab, ImgsBloqueo);
    raiz->addLayout(cab);

    Qvtool1 = VentanasInmuebles::CreaBarraCon(this, QStringLiteral("Qvtool"), {Qvtool::Primero, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior,
                            Qvtool::Siguiente, Qvtool::Extra1, Qvtool::Extra2, Qvtool::Extra3});
    // Only modify, save and close are handled; EstadoBarra keeps the other buttons disabled in
    // both modes.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvModificar)
            Modificar();
        else if (ev == Qvtool::EvGrabar)
            Grabar();
        else if (ev == Qvtool::EvCerrar)
            Salir();
    });
    raiz->addWidget(Qvtool1);

    Dat = new ComGrid::ControlDatos(QStringLiteral("Dat"), this);
    Grid = new GridDatos(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setToolTip(QStringLiteral("[Enter]-> Modificar"));
    Grid->setMaximumHeight(150);
    Grid->installEventFilter(this);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            Modificar();
    });
    // The "boton" column is the blank one of the owners' query. A click there opens the co-owners
    // only when the row's NIF belongs to an entity that has them, the same test that shows the
    // link below.
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (Grid->modelo()->campo(i.column()).compare(QLatin1String("boton"), Qt::CaseInsensitive) == 0
            && ModComConKexRen::EsEntidadAtribucion(nifActual()))
            AbreComuneros();
    });
    // The error is caught here because an exception must not travel out of a slot into Qt's event
    // loop.
    connect(Grid, &GridDatos::filtroCambiado, this, [this](int) {
        try {
            ComGrid::RefrescaGrid(*Grid, Dat->Consulta(), false);
        } catch (const ErrorSql &) {
        }
    });
    // CargaPropietarios raises cargandoFila_ while it refills the grid; otherwise the panel would
    // be reloaded for each passing current row. The connection belongs to this selection model:
    // giving the view another model later would replace it and the signal would be lost.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &) {
                if (!cargandoFila_)
                    MuestraFila();
            });
    raiz->addWidget(Grid);

    // The name "PicDat" is the key by which the boxes are loaded, cleared and gathered for saving.
    // A box with a data field placed outside this widget would take no part in that, nor in the
    // locking done by CambiaModo.
    PicDat = new QWidget(this);
    PicDat->setObjectName(QStringLiteral("PicDat"));
    auto *g = new QGridLayout(PicDat);
    g->setContentsMargins(0, 0, 0, 0);
    auto rotulo = [this](const char *t) {
        auto *l = new QLabel(QString::fromUtf8(t), PicDat);
        l->setWordWrap(true);
        return l;
    };

    // The order of creation below is also Qt's default tab order, which focusNextChild and
    // focusPreviousChild follow from the lists. Creating a box elsewhere changes where Enter and
    // Up lead.
    txtPorcentaje = porcentaje(PicDat, "txtPorcentaje", "PorTitularidad");
    txtPorUsu = porcentaje(PicDat, "txtPorUsu", "PorUsufructo");
    txtFAdq = new txtFec(PicDat);
    txtFAdq->setObjectName(QStringLiteral("txtFAdq"));
    txtFAdq->setDataField(QStringLiteral("FechaAdquisicion"));
    chkOneroso = new QvCheck(PicDat);
    chkOneroso->setObjectName(QStringLiteral("chkOneroso"));
    chkOneroso->setText(QStringLiteral("Oneroso (Compraventa, permuta, etc.."));
    chkOneroso->setProperty("DataField", QStringLiteral("Oneroso"));
    chkLucrativa = new QvCheck(PicDat);
    chkLucrativa->setObjectName(QStringLiteral("chkLucrativa"));
    chkLucrativa->setText(QStringLiteral("Lucrativa (herencia, legado,donación, etc.)"));
    chkLucrativa->setProperty("DataField", QStringLiteral("Lucrativa"));
    txtCta = new txtLetras(PicDat);
    txtCta->setObjectName(QStringLiteral("txtCta"));
    txtCta->setDataField(QStringLiteral("ctarefprin"));
    txtCta->setToolTip(QStringLiteral("Cuenta contable de la referencia"));
    txtVAdqTotal = importe(PicDat, "txtVAdqTotal", "VAdqTotal");
    cmdVAdqTotal = puntos(PicDat, "cmdVAdqTotal");
    txtVAdqSuelo = importe(PicDat, "txtVAdqSuelo", "VAdqSuelo");
    txtGtosAdq = importe(PicDat, "txtGtosAdq", "GtosAdq");
    cmdGtosyTribu = puntos(PicDat, "cmdGtosyTribu");
    txtImpMejorasAnt = importe(PicDat, "txtImpMejorasAnt", "MejorasAnt");
    cmdImpMejoras = puntos(PicDat, "cmdImpMejoras");
    txtImpMejorasAct = importe(PicDat, "txtImpMejorasAct", "MejorasAct");
    // Not typed by hand: the amount is the total handed back by the improvements window in
    // MejorasDelAno.
    txtImpMejorasAct->setReadOnly(true);
    txtImpMejorasAct->setTag(QStringLiteral("NO"));
    CmdDes = puntos(PicDat, "CmdDes");
    txtVCatastral = importe(PicDat, "txtVCatastral", "VCatastral");
    txtVCatastralSuelo = importe(PicDat, "txtVCatastralSuelo", "VCatastralSuelo");
    txtVCatastralConst = importe(PicDat, "txtVCatastralConst", "VCatastralConst");
    txtPorVCatastralConst = porcentaje(PicDat, "txtPorVCatastralConst", "PorVCatastralConst");
    chkRevisado = new QvCheck(PicDat);
    chkRevisado->setObjectName(QStringLiteral("chkRevisado"));
    chkRevisado->setText(QStringLiteral("Revisado"));
    chkRevisado->setProperty("DataField", QStringLiteral("Revisado"));
    txtAnoRevision = new txtLetras(PicDat);
    // The object name carries the "ñ" that the member's name lacks; a search by name has to use
    // it.
    txtAnoRevision->setObjectName(QStringLiteral("txtAñoRevision"));
    txtAnoRevision->setDataField(QStringLiteral("AnoRevision"));
    txtAnoRevision->setMaxLength(4);
    txtAnoRevision->setSoloDigitos(true);
    txtFTrans = new txtFec(PicDat);
    txtFTrans->setObjectName(QStringLiteral("txtFTrans"));
    txtFTrans->setDataField(QStringLiteral("FechaTransmision"));
    txtFTrans->setTeclaEnter(false);
    txtPorTrans = porcentaje(PicDat, "txtPorTrans", "PorTransmision");
    txtPorTransUsuf = porcentaje(PicDat, "txtPorTransUsuf", "PorTransUsuf");
    cmbCriAmor = lista(PicDat, "cmbCriAmor", "CriterioAmortizacion",
                       {QStringLiteral("1 - Deducir solo  los dias del año en que hayan estado arrendados"),
                        QStringLiteral("2- Deducir todas las amortizaciones contabilizadas en el año")},
                       "Seleccione el Tipo de uso");
    txtPorcenAmor = porcentaje(PicDat, "txtPorcenAmor", "PorcenAmor");
    // The codes start at 3, so the position in the list is not the code: position 0 is "3 - Otras
    // Viviendas". Read the choice through codigo(), not through currentIndex().
    cmbUso = lista(PicDat, "cmbUso", "Uso",
                   {QStringLiteral("3 - Otras Viviendas"), QStringLiteral("4 - Locales"),
                    QStringLiteral("5 - Otros Inmuebles"), QStringLiteral("6 - Afecto actividades NO exento (Clave C2)"),
                    QStringLiteral("7 - Afecto actividades exento (Clave D)"), QStringLiteral("8 - Vivienda habitual")},
                   "Seleccione el Tipo de uso");
    txtEpigrafe = new txtLetras(PicDat);
    txtEpigrafe->setObjectName(QStringLiteral("txtEpigrafe"));
    txtEpigrafe->setDataField(QStringLiteral("Epigrafe"));
    txtEpigrafe->setMaxLength(5);
    cmbTit = lista(PicDat, "cmbTit", "Titularidad",
                   {QStringLiteral("0 - Pleno dominio"), QStringLiteral("1 - Nuda propiedad"),
                    QStringLiteral("2 - Multipropiedad")},
                   "Seleccione la titularidad");
    cmbVUtilizado = lista(PicDat, "cmbVUtilizado", "ValorUtilizado",
                          {QStringLiteral("0 - Valor catastral"),
                           QStringLiteral("1 - Comprobado administrativamente a efectos de otros tributos"),
                           QStringLiteral("2 - Precio, contraprestación o valor de adquisición"),
                           QStringLiteral("3 - En construcción"),
                           QStringLiteral("4 - Derechos sobre bienes inmuebles en régimen de multipropiedad o similares")},
                          "Seleccione el valor utilizado");
    txtVPatrimonio = importe(PicDat, "txtVPatrimonio", "VPatrimonio");
    txtVUsufructo = importe(PicDat, "txtVUsufructo", "VUsufructo");
    txtRentaImputada = importe(PicDat, "txtRentaImputada", "RentaImputada");
    // Calculated when saving, by CalculaRentaImputada.
    txtRentaImputada->setEnabled(false);

    // Left column.
    int f = 0;
    // Places label, box and optional button in col, col + 1 and col + 2, then moves f one row
    // down. It captures f by reference, so rows added by hand in between have to advance f
    // themselves. The left column uses 0 to 2 and the right one starts at 3, which keeps the
    // buttons clear of the right labels.
    auto fila = [&](int col, const char *t, QWidget *w, QWidget *b = nullptr) {
        g->addWidget(rotulo(t), f, col);
        g->addWidget(w, f, col + 1);
        if (b)
            g->addWidget(b, f, col + 2);
        ++f;
    };
    fila(0, "% Propiedad", txtPorcentaje);
    fila(0, "% Usufructo", txtPorUsu);
    fila(0, "Fecha adquisición ", txtFAdq);
    g->addWidget(rotulo("Tipo de adquisición"), f, 0);
    g->addWidget(chkOneroso, f++, 1, 1, 2);
    g->addWidget(chkLucrativa, f++, 1, 1, 2);
    fila(0, "Cuenta contable del inmueble", txtCta);
    fila(0, "Valor adquisición total", txtVAdqTotal, cmdVAdqTotal);
    fila(0, "Valor adquisición suelo", txtVAdqSuelo);
    fila(0, "Gastos y tributos inherentes a la adquisición", txtGtosAdq, cmdGtosyTribu);
    fila(0, "Imp. de mejoras realizadas en años anteriores", txtImpMejorasAnt, cmdImpMejoras);
    fila(0, "Imp. de mejoras realizadas en el año actual", txtImpMejorasAct, CmdDes);
    fila(0, "Valor catastral", txtVCatastral);
    fila(0, "Valor catastral suelo", txtVCatastralSuelo);
    fila(0, "Valor catastral de la construcción", txtVCatastralConst);
    fila(0, "(V. catastral de la construc./ V. catastral) x 100 ", txtPorVCatastralConst);
    // Remembers the left column's end before f starts again at 0 for the right one.
    const int finIzquierda = f;
    // Right column.
    f = 0;
    auto *revision = new QHBoxLayout;
    revision->addWidget(rotulo("Año revisión"));
    revision->addWidget(txtAnoRevision);
    g->addWidget(chkRevisado, f, 3);
    g->addLayout(revision, f++, 4);
    fila(3, "F. Última transmisión", txtFTrans);
    fila(3, "% Trans. titularidad", txtPorTrans);
    fila(3, "% Trans. usufructo", txtPorTransUsuf);
    g->addWidget(rotulo("Criterio de deducción de las amortizaciones del inmueble y de los muebles arrendados "
                        "conjuntamente"),
                 f++, 3, 1, 2);
    g->addWidget(cmbCriAmor, f++, 3, 1, 2);
    g->addWidget(rotulo("Si no puede deducir el 100 % de las amortizaciones (inmuebles, inmuebles accesorios y "
                        "muebles) indique el porcentaje a deducir."),
                 f++, 3, 1, 2);
    g->addWidget(txtPorcenAmor, f++, 4);
    fila(3, "Uso", cmbUso);
    fila(3, "Epigrafe", txtEpigrafe);
    fila(3, "Titularidad", cmbTit);
    fila(3, "Valor utilizado", cmbVUtilizado);
    g->addWidget(rotulo("Datos de patrimonio"), f++, 3);
    fila(3, "V. patrimonio", txtVPatrimonio);
    fila(3, "V. usufructo", txtVUsufructo);
    fila(3, "Renta imputada", txtRentaImputada);
    // The links go below the longer column: the left one ends at row 15 and the right one at 16,
    // so they land in row 16.
    f = std::max(f, finIzquierda);
    lblUsos0 = new EnlaceInmueble(QStringLiteral("Usos del inmueble en el ejercicio y Cantidades pendientes de "
                                                 "aplicar de ejercicios anteriores"),
                                  PicDat);
    lblUsos0->setObjectName(QStringLiteral("lblUsos(0)"));
    g->addWidget(lblUsos0, f, 0, 1, 3);
    lblSedeCatastro = new EnlaceInmueble(QStringLiteral("Sede catastro"), PicDat);
    lblSedeCatastro->setObjectName(QStringLiteral("lblSedeCatastro"));
    g->addWidget(lblSedeCatastro, f, 3);
    raiz->addWidget(PicDat, 1);

    auto *pie = new QHBoxLayout;
    // The same link twice: the first sits inside the panel and is disabled with it while browsing,
    // this one sits on the dialog and stays usable then.
    lblUsos1 = new EnlaceInmueble(lblUsos0->text(), this);
    lblUsos1->setObjectName(QStringLiteral("lblUsos(1)"));
    lblDesgloseComuneros = new EnlaceInmueble(QStringLiteral("Desglose de comuneros"), this);
    lblDesgloseComuneros->setObjectName(QStringLiteral("lblDesgloseComuneros"));
    lblAyuda = new EnlaceInmueble(QStringLiteral("Ayuda"), this);
    lblAyuda->setObjectName(QStringLiteral("lblAyuda"));
    pie->addWidget(lblUsos1);
    pie->addWidget(lblDesgloseComuneros);
    pie->addStretch(1);
    pie->addWidget(lblAyuda);
    raiz->addLayout(pie);

    connect(lblUsos0, &EnlaceInmueble::clicked, this, &frmInmEconomico::AbreUsos);
    connect(lblUsos1, &EnlaceInmueble::clicked, this, &frmInmEconomico::AbreUsos);
    connect(lblDesgloseComuneros, &EnlaceInmueble::clicked, this, &frmInmEconomico::AbreComuneros);
    connect(lblSedeCatastro, &EnlaceInmueble::clicked, this, &frmInmEconomico::AbreSedeCatastro);
    connect(lblAyuda, &EnlaceInmueble::clicked, this, &frmInmEconomico::Ayuda);
    connect(cmdVAdqTotal, &QPushButton::clicked, this, &frmInmEconomico::ValorAdquisicionTotal);
    connect(cmdGtosyTribu, &QPushButton::clicked, this, &frmInmEconomico::GastosYTributos);
    connect(cmdImpMejoras, &QPushButton::clicked, this, &frmInmEconomico::MejorasAnteriores);
    connect(CmdDes, &QPushButton::clicked, this, &frmInmEconomico::MejorasDelAno);
    // Unticking empties the year as well as locking it; step 8 of ValidaDatos relies on this when
    // it unticks the box for an old revision.
    connect(chkRevisado, &QCheckBox::toggled, this, [this](bool on) {
        txtAnoRevision->setEnabled(on);
        if (!on)
            txtAnoRevision->clear();
    });
    // The improvements are looked up by the property's account, so the button needs one.
    connect(txtCta, &QLineEdit::textChanged, this,
            [this](const QString &t) { CmdDes->setEnabled(!t.trimmed().isEmpty()); });

    // Enter in the panel's boxes runs their checks; the lists move on.
    for (CajaFamilia *c : PicDat->findChildren<CajaFamilia *>())
        connect(c, &CajaFamilia::KeyDown, this, [this, c](int, int &tecla, int) {
            // The key arrives by reference: enterEnCampo sets it to 0 to swallow Enter and keep
            // the box from acting on it. Only boxes that exist when this loop runs are connected.
            if (tecla == 13)
                enterEnCampo(c, tecla);
        });
    // The lists are not of the CajaFamilia kind and emit no such KeyDown; their Enter and Up keys
    // are handled in eventFilter.
    for (QComboBox *c : {cmbCriAmor, cmbUso, cmbTit, cmbVUtilizado})
        c->installEventFilter(this);
    resize(980, 760);
}

void frmInmEconomico::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Qt sends a show event again when a minimized window is restored. Loading a second time would
    // overwrite what is being typed, so the flag goes up before the load.
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
}

void frmInmEconomico::carga()
{
    ModComImpConKex::BloqueaModelo(this, false, !Bloquear);
    Mmain::Valores();
    // The register queries of botonInversiones run on the company's connection, so it is set up
    // here if no earlier window did it and there is a company.
    if (Mmain::Valores().ConnEmpresa.isEmpty() && CodEmp > 0)
        Mmain::ConexionApp(CodEmp);
    lblUsos1->setVisible(CodEmp != 0);
    // The company's account length, within the register's 11 characters.
    const int digitos = Mmain::Valores().DigitosCuenta;
    // An account length of 9 gives 9, one of 12 gives 11, and 0, no length known, also gives 11.
    txtCta->setMaxLength(digitos > 0 ? qMin(digitos, 11) : 11);
    txtNumRefCat->setText(Referencia);
    CambiaModo(QStringLiteral("B"));
    try {
        CargaPropietarios(Referencia);
        // Opens on the owner the caller asked for; otherwise the row chosen by CargaPropietarios
        // stays.
        if (!NifComu.isEmpty())
            VentanasInmuebles::SituaEn(Grid, QStringLiteral("nif"), NifComu);
        // Called outright because the row changes made during the load were silenced, and placing
        // the grid on a row that is already current emits no signal. A database error leaves the
        // window open in browse mode.
        MuestraFila();
    } catch (const ErrorSql &) {
    }
}

int frmInmEconomico::filas() const { return VentanasInmuebles::Filas(Grid); }

// Follows the grid's current row. Methods that reload the grid and need the owner afterwards take
// a copy first, as MejorasDelAno and AbreUsos do.
QString frmInmEconomico::nifActual() const
{
    return QvaRCom::NuloACadena(VentanasInmuebles::Campo(Grid, QStringLiteral("nif"))).trimmed();
}

void frmInmEconomico::CargaPropietarios(const QString &referencia)
{
    ComGrid::SentenciaGrid s;
    // The shares are shown net of a transmission that has already happened. An owner with 60 % who
    // transmits 20 % shows 40 from the day of the transmission on and 60 before it. An empty or
    // null date fails the comparison and leaves the full share, and a null transmitted share
    // counts as 0. The inner join leaves out owners without a main row in dircon.
    s.base = QStringLiteral(
        "SELECT COALESCE(dc.dir_ape1, '') || ' ' || COALESCE(dc.dir_ape2, '') || ' ' || COALESCE(dc.dir_nom, '') "
        "AS nombre, CASE WHEN rd.fechatransmision > ? AND rd.fechatransmision <= ? "
        "THEN rd.portitularidad - COALESCE(rd.portransmision, 0) ELSE rd.portitularidad END AS portitularidad, "
        "CASE WHEN rd.fechatransmision > ? AND rd.fechatransmision <= ? "
        "THEN rd.porusufructo - COALESCE(rd.portransusuf, 0) ELSE rd.porusufructo END AS porusufructo, "
        "'' AS boton, rd.nif AS nif, rd.ref AS ref, rd.refprin AS refprin, rd.ndias15 AS ndias15 "
        "FROM refcatdateco rd INNER JOIN dircon dc ON rd.nif = dc.dir_nif AND dc.dir_prin = 'S' "
        "WHERE rd.ref = ? AND ")
        + Inmuebles::CondicionEjercicio(true, QStringLiteral("rd.ejer"));
    const QDate hoy = QDate::currentDate();
    // The order follows the question marks in the text: a pair of dates for each CASE, the
    // reference, and last the year, which belongs to the condition appended to the statement.
    s.parametros = {Inmuebles::FechaVacia(), hoy, Inmuebles::FechaVacia(), hoy, referencia, ano()};
    s.orden = QStringLiteral("nif");
    // The former value is put back rather than a plain false, so a caller that had already
    // silenced the row changes keeps them silenced.
    const bool antes = cargandoFila_;
    cargandoFila_ = true;
    // The data control is reached by name, so "Dat" must be the name it was created with in
    // construye.
    ModSQL::AbreDataControl(QStringLiteral("Dat"), s, origen(), this, false);
    Grid->cargaRecordset(Dat->Consulta().rs());
    VentanasInmuebles::Columnas(Grid, {QStringLiteral("nombre"), QStringLiteral("portitularidad"),
                                       QStringLiteral("porusufructo"), QStringLiteral("boton")},
                                {QStringLiteral("Nombre"), QStringLiteral("% Prop."), QStringLiteral("% Usu."), QString()},
                                {QString(), QStringLiteral("2"), QStringLiteral("2"), QString()});
    if (filas() > 0)
        VentanasInmuebles::SituaEn(Grid, QString(), QString());
    cargandoFila_ = antes;
    // Whether modify or save is offered depends on the number of rows just loaded.
    EstadoBarra();
}

// While editing only save and close can be pressed, while browsing only modify and close; without
// owners just close is left. Other code asks the toolbar's state before acting, so this also
// governs Enter and double click on the grid.
void frmInmEconomico::EstadoBarra()
{
    const bool hay = filas() > 0;
    // first, modify, delete, filter, print, previous, next, extra 1-3, save, close.
    if (editando_)
        Qvtool1->HabiBotones({false, false, false, false, false, false, false, false, false, false, hay, true});
    else
        Qvtool1->HabiBotones({false, hay, false, false, false, false, false, false, false, false, false, true});
}

void frmInmEconomico::MuestraFila()
{
    // Cleared before anything else, so that an empty grid or a failed read cannot leave the masks
    // of the previous owner in force.
    refPrin_.clear();
    accesorio_ = false;
    mascara70_.clear();
    mascara75_.clear();
    if (filas() == 0) {
        lblDesgloseComuneros->setVisible(false);
        return;
    }
    refPrin_ = QvaRCom::NuloACadena(VentanasInmuebles::Campo(Grid, QStringLiteral("refprin"))).trimmed();
    // Both conditions are needed: 120 in ndias15 with a blank refprin is not an accessory, because
    // there is no main property whose masks could be used.
    accesorio_ = QvaRCom::NuloACero(VentanasInmuebles::Campo(Grid, QStringLiteral("ndias15"))).aNumero() > 0
                 && !refPrin_.isEmpty();
    lblDesgloseComuneros->setVisible(ModComConKexRen::EsEntidadAtribucion(nifActual()));
    try {
        CargaDatos(Referencia, nifActual());
    } catch (const ErrorSql &) {
    }
}

void frmInmEconomico::CargaDatos(const QString &referencia, const QString &nif)
{
    Recordset rs;
    // Asks for the exact year. The owner may have no row in it; the panel is then emptied, and
    // GrabaDatos creates the row on saving.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?"),
                   {ano(), referencia, nif}, origen());
    if (!rs.Eof())
        ModCtrl1::CargaControles(this, rs, QStringLiteral("PicDat"));
    else {
        ModCtrl1::LimpiaControles(this, QStringLiteral("PicDat"), true, false);
        for (QvCheck *c : {chkOneroso, chkLucrativa, chkRevisado})
            c->setChecked(false);
    }
    ModSQL::CierraRs(rs);
    // Derived values: the first two come from step 9 of ValidaDatos, the third from
    // CalculaRentaImputada. Qt keeps a widget disabled on its own account when its parent is
    // enabled, so they stay locked when CambiaModo frees the panel.
    txtVCatastralConst->setEnabled(false);
    txtPorVCatastralConst->setEnabled(false);
    txtRentaImputada->setEnabled(false);
    // Set by hand because toggled is emitted only on a change: a row with the same tick as the
    // previous one would not reach the handler.
    txtAnoRevision->setEnabled(chkRevisado->isChecked());
    const QString uso = codigo(cmbUso);
    // Only the uses 6 and 7, those of business activities, carry an epigraph. ValidaDatos applies
    // the same rule when the use changes.
    txtEpigrafe->setEnabled(uso == QLatin1String("6") || uso == QLatin1String("7"));
    CmdDes->setEnabled(!txtCta->text().trimmed().isEmpty());
    // The accounts only: showing a row deletes no mask row.
    if (accesorio_) {
        mascara70_ = DameCuentasMascara(refPrin_, QStringLiteral("70"));
        mascara75_ = DameCuentasMascara(refPrin_, QStringLiteral("75"));
    } else {
        mascara70_ = DameCuentasMascara(referencia, QStringLiteral("70"));
    }
}

// Works for the current company with an object of its own on each call, so no mask state is
// carried from one property to the next.
QString frmInmEconomico::DameCuentasMascara(const QString &referencia, const QString &linea)
{
    ClsMascaraInmob m;
    m.Empresa = qint16(Mmain::Valores().EmpresaActual);
    m.Referencia = referencia;
    return m.DameValorMascara(linea);
}

// "M" means editing, and any other value means browsing. Grid and panel are enabled in turn, so
// the owner cannot change under values that are not yet saved.
void frmInmEconomico::CambiaModo(const QString &modo)
{
    editando_ = modo == QLatin1String("M");
    Grid->setEnabled(!editando_);
    PicDat->setEnabled(editando_);
    EstadoBarra();
    // Focus is given last because a disabled widget cannot take it.
    if (editando_)
        txtPorcentaje->setFocus();
    else
        Grid->setFocus();
}

void frmInmEconomico::Modificar()
{
    if (filas() == 0)
        return;
    CambiaModo(QStringLiteral("M"));
    if (txtCta->text().trimmed().isEmpty()) {
        // An account is proposed only when the masks leave no doubt: one account in the list is
        // filled in, two or more leave the box blank for the user. Setting the text also enables
        // the improvements button through textChanged.
        const QStringList cuentas = CuentasMascara().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (cuentas.size() == 1)
            txtCta->setText(cuentas.first().trimmed());
    }
}

void frmInmEconomico::Grabar()
{
    if (filas() == 0)
        return;
    // A refused check or a failed write returns with the edit mode still on, so the user keeps the
    // values and can try again.
    if (!ValidaDatos(0, true))
        return;
    try {
        GrabaDatos(Referencia, nifActual());
    } catch (const ErrorSql &) {
        return;
    }
    CambiaModo(QStringLiteral("B"));
}

void frmInmEconomico::Salir()
{
    // The first call while editing only leaves the edit mode; the next one closes the window.
    if (editando_) {
        CambiaModo(QStringLiteral("B"));
        return;
    }
    done(QDialog::Accepted);
}

// QDialog brings both Escape and the window's close button here, so they follow the same two steps
// as the toolbar. After the first step the dialog is still visible, which makes Qt ignore the
// close.
void frmInmEconomico::reject() { Salir(); }

// Mixes two sources: the days and the percentage of other use come from the saved row, the
// revision and the cadastral value from the panel as it stands. It has to run after validation,
// since that may untick the revision. Without a row of the year the result is 0.
double frmInmEconomico::CalculaRentaImputada(const QString &referencia, const QString &nif)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ndias14, ndias17, porotrouso FROM refcatdateco "
                                  "WHERE ejer = ? AND ref = ? AND nif = ?"),
                   {ano(), referencia, nif}, origen());
    double r = 0;
    if (!rs.Eof())
        r = Inmuebles::RentaImputada(int(QvaRCom::NuloACero(rs[QStringLiteral("ndias14")]).aNumero()),
                                     int(QvaRCom::NuloACero(rs[QStringLiteral("ndias17")]).aNumero()),
                                     chkRevisado->isChecked(), txtVCatastral->Valor(),
                                     QvaRCom::NuloACero(rs[QStringLiteral("porotrouso")]).aNumero());
    ModSQL::CierraRs(rs);
    return r;
}

void frmInmEconomico::GrabaDatos(const QString &referencia, const QString &nif)
{
    // Asked before the insertion below, after which the answer would always be that the row
    // exists.
    const bool insertar = !Inmuebles::ExisteFilaEjercicio(referencia, nif);
    // A row about to be created has no days saved yet, hence 0. The box must be filled before the
    // panel's fields are gathered, because the amount is saved from it.
    txtRentaImputada->setValor(insertar ? 0 : CalculaRentaImputada(referencia, nif));
    // A new row of the year starts from the table's starting values, then takes the panel.
    if (insertar)
        Inmuebles::InsertaFilaEjercicio(referencia, nif, txtPorcentaje->Valor(), txtPorUsu->Valor());
    QList<ModCtrl::CampoControl> campos = ModCtrl1::CamposControles(this, QStringLiteral("PicDat"), QString(), false);
    // The amortization criterion is the one list that can reach this point without a choice:
    // ValidaDatos gives the other three their first item.
    for (ModCtrl::CampoControl &c : campos)
        // A list without a choice stores 0, as the code columns' empty value.
        if (c.tipo == QLatin1String("C") && c.valor.aTexto().isEmpty()
            && (c.campo.compare(QLatin1String("CriterioAmortizacion"), Qt::CaseInsensitive) == 0))
            c = {c.campo, QStringLiteral("N"), Valor(0)};
    // By now the row exists in either case, so one statement, located by reference, year and
    // owner, serves new and old rows alike.
    const ModSQL::Sentencia s = ModCtrl::SentenciaGrabacion(
        QStringLiteral("refcatdateco"), false, campos,
        {{QStringLiteral("Ref"), QStringLiteral("C"), referencia}, {QStringLiteral("Ejer"), QStringLiteral("N"), ano()},
         {QStringLiteral("Nif"), QStringLiteral("C"), nif}},
        QStringLiteral("ref = ? AND ejer = ? AND nif = ?"), {referencia, ano(), nif});
    ModSQL::EjecutaSql(s, origen());
    // The revision belongs to the property: every owner's row of the year takes it.
    ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET revisado = ? WHERE ref = ? AND ejer = ?"),
                       {chkRevisado->isChecked() ? 1 : 0, referencia, ano()}, origen());
    // An accessory's expenses go to its main property's masks: its own mask goes now.
    if (accesorio_ && !referencia.trimmed().isEmpty()) {
        // Both references are needed: the main property in Referencia, the accessory whose mask
        // goes in RefAccesorio. Whether it is an accessory was settled when MuestraFila last read
        // the row.
        ClsMascaraInmob m;
        m.Empresa = qint16(Mmain::Valores().EmpresaActual);
        m.Referencia = refPrin_;
        m.RefAccesorio = referencia;
        m.BorrarMascaraReferenciaAccesorios();
    }
    // The reload recalculates the net shares in the grid. It also moves the current row, so the
    // same owner is looked up again and the panel is read back from the table.
    CargaPropietarios(referencia);
    if (filas() > 0) {
        VentanasInmuebles::SituaEn(Grid, QStringLiteral("nif"), nif);
        MuestraFila();
    }
}

// Two conditions: the shares together with the property's other data, tested by Inmuebles, and
// this owner's own remainder. With 50 % of ownership, 25 % of usufruct and 10 % transmitted, the
// remainder tested is 65. A database error goes up to ValidaDatos.
bool frmInmEconomico::CompruebaPorcentajes()
{
    const double propia = txtPorcentaje->Valor() + txtPorUsu->Valor();
    if (!Inmuebles::CompruebaPorcentajes(Referencia, nifActual(), txtPorcentaje->Valor(), txtPorUsu->Valor(),
                                         QDate::currentDate()))
        return false;
    return Inmuebles::DentroDe100(propia - txtPorTrans->Valor() - txtPorTransUsuf->Valor());
}

// Checks the epigraph against the activities of the owner's company. The argument works both ways:
// an empty one comes back with the first activity found, a filled one stays as it is, and it is
// emptied when the owner has no company. The result is false when nothing matches.
bool frmInmEconomico::ValidaEpigrafe(QString &epigrafe, const QString &nifTitular, const QString &nifEmpresa)
{
    const QString segunda = sinPrimerPunto(epigrafe);
    const QString apliPrograma = Mmain::Valores().Apli;
    qint64 empresa = CodEmp;
    QString apli = apliPrograma;
    // When the owner is the company itself, its number and program are already known. For another
    // owner the company is looked up by NIF, and if several rows match the first one counts, so
    // the sort direction decides which program is preferred.
    if (nifTitular.trimmed().compare(nifEmpresa.trimmed(), Qt::CaseInsensitive) != 0) {
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp_cod, apli FROM empconta WHERE UPPER(emp_cif) = UPPER(?) ORDER BY apli ")
                           + (apliPrograma == QLatin1String("C") ? QStringLiteral("ASC") : QStringLiteral("DESC")),
                       {nifTitular.trimmed()}, origen());
        const bool hay = !rs.Eof();
        if (hay) {
            empresa = qint64(QvaRCom::NuloACero(rs[QStringLiteral("emp_cod")]).aNumero());
            apli = QvaRCom::NuloACadena(rs[QStringLiteral("apli")]);
        }
        ModSQL::CierraRs(rs);
        if (!hay) {
            epigrafe.clear();
            return false;
        }
    }
    QString sql;
    ModSQL::Parametros p;
    if (apliPrograma != QLatin1String("C")) {
        sql = QStringLiteral("SELECT ram_iae AS iae FROM ramas WHERE ejer = ? AND ram_emp = ? ");
        p = {ano(), empresa};
        // The epigraph is searched in two spellings, with and without its first point, since
        // either may be stored. An empty one adds no condition and lets all the activities
        // through.
        if (!epigrafe.isEmpty()) {
            sql += QStringLiteral("AND (ram_iae = ? OR ram_iae = ?) ");
            p << epigrafe << segunda;
        }
        sql += QStringLiteral("ORDER BY ram_prin DESC");
    } else {
        QStringList partes;
        // The six activities of a company are numbered columns of one row; the union turns them
        // into rows. For i = 3 the part reads emp_iae3, actprinc3 and actactiv3, the last of which
        // must be 'S'. Each part adds its two parameters, so the epigraph's pair has to come after
        // all twelve.
        for (int i = 1; i <= 6; ++i) {
            partes << QStringLiteral("SELECT emp_iae%1 AS iae, actprinc%1 AS prin FROM empconta WHERE emp_cod = ? "
                                     "AND apli = ? AND actactiv%1 = 'S'")
                          .arg(i);
            p << empresa << apli;
        }
        sql = QStringLiteral("SELECT iae FROM (") + partes.join(QStringLiteral(" UNION ")) + QStringLiteral(") cons ");
        if (!epigrafe.isEmpty()) {
            sql += QStringLiteral("WHERE iae = ? OR iae = ? ");
            p << epigrafe << segunda;
        }
        sql += QStringLiteral("ORDER BY prin DESC");
    }
    Recordset rs;
    ModSQL::AbreRs(rs, sql, p, origen());
    const bool hay = !rs.Eof();
    // The sort by the principal marker, descending, decides which activity is offered when none
    // was typed.
    if (hay && epigrafe.isEmpty())
        epigrafe = QvaRCom::NuloACadena(rs[QStringLiteral("iae")]).trimmed();
    ModSQL::CierraRs(rs);
    return hay;
}

bool frmInmEconomico::ValidaDatos(int cod, bool todos)
{
    const int anyo = ano();
    auto falla = [](const QString &texto, QWidget *foco) {
        ComunI::Mensaje(texto, ComunI::vbInformation);
        foco->setFocus();
        return false;
    };
    try {
        if (cod == 0 || todos) {
            if (!CompruebaPorcentajes())
                return falla(QStringLiteral("Revise el porcentaje de propiedad."), txtPorcentaje);
        }
        if (cod == 1 || todos) {
            // An empty date passes. For fiscal year 2023, 31 December 2023 is accepted and 1
            // January 2024 refused.
            const QDate f = fechaCaja(txtFAdq);
            if (f.isValid() && f.year() > anyo)
                return falla(QStringLiteral("La fecha de adquisición no puede ser superior al año %1").arg(anyo), txtFAdq);
        }
        if (cod == 2 || todos) {
            if (!CompruebaPorcentajes())
                return falla(QStringLiteral("Revise el porcentaje de usufructo."), txtPorUsu);
        }
        if (cod == 5 || todos) {
            if (cmbUso->currentIndex() < 0)
                cmbUso->setCurrentIndex(0);
            const QString uso = codigo(cmbUso);
            const bool actividad = uso == QLatin1String("6") || uso == QLatin1String("7");
            txtEpigrafe->setEnabled(actividad);
            // Any use other than 6 or 7 loses its epigraph. A business use with a blank one calls
            // step 6, which fills in the company's first activity.
            if (!actividad)
                txtEpigrafe->clear();
            else if (txtEpigrafe->text().trimmed().isEmpty())
                ValidaDatos(6, false);
        }
        // In a full pass this relies on step 5 having just enabled or disabled the box. Qt also
        // reports a box as disabled while its panel is, so the step is skipped when browsing.
        if (cod == 6 || (todos && txtEpigrafe->isEnabled())) {
            QString epigrafe = ModComConKexRen::FormateaEpigrafe(txtEpigrafe->text().trimmed());
            // A failure here warns without stopping the save. The box then takes whatever came
            // back, which is blank when the owner has no company.
            if (!ValidaEpigrafe(epigrafe, nifActual(), NifEmpresa))
                ComunI::Mensaje(QStringLiteral("Revise el epígrafe.") + kInfo + QStringLiteral("No se ha validado correctamente"),
                                ComunI::vbInformation);
            txtEpigrafe->setText(epigrafe);
        }
        if (cod == 7 || todos) {
            const QDate f = fechaCaja(txtFTrans);
            if (f.isValid() && f.year() != anyo)
                return falla(QStringLiteral("La fecha de transmisión debe ser del año %1").arg(anyo), txtFTrans);
            // A date with no percentages means that the whole share was transmitted: an owner with
            // 60 % of ownership and 10 % of usufruct gets 60 and 10.
            if (f.isValid() && txtPorTrans->Valor() == 0 && txtPorTransUsuf->Valor() == 0) {
                txtPorTrans->setValor(txtPorcentaje->Valor());
                txtPorTransUsuf->setValor(txtPorUsu->Valor());
            }
            // Without a date nothing was transmitted: the percentages return to 0 and the focus
            // skips their boxes.
            if (!f.isValid()) {
                txtPorTrans->setValor(0);
                txtPorTransUsuf->setValor(0);
                cmbCriAmor->setFocus();
            } else {
                txtPorTrans->setFocus();
            }
        }
        if (cod == 8 || todos) {
            const QString t = txtAnoRevision->text().trimmed();
            // A revision counts for ten years. For fiscal year 2023, 2024 is refused, 2013 keeps
            // the tick and 2012 removes it, which also empties the year through the toggled
            // handler. CalculaRentaImputada reads the tick afterwards.
            if (chkRevisado->isChecked()) {
                if (t.isEmpty())
                    return falla(QStringLiteral("Debe cubrir el año de revisión."), txtAnoRevision);
                if (t.toInt() > anyo)
                    return falla(QStringLiteral("El año de revisión no puede ser superior al ejercicio: %1").arg(anyo),
                                 txtAnoRevision);
                if (t.toInt() < anyo - 10)
                    chkRevisado->setChecked(false);
            } else if (!t.isEmpty() && t.toInt() >= anyo - 10) {
                txtAnoRevision->clear();
            }
        }
        if (cod == 9 || todos) {
            // The building's value is the remainder: 100000 in total with 40000 of land gives
            // 60000 and 60.00 %. A total below the land is refused first, and a total of 0 gives 0
            // % instead of a division by zero.
            const double v = txtVCatastral->Valor();
            const double s = txtVCatastralSuelo->Valor();
            if (v < s)
                return falla(QStringLiteral("El valor catastral no puede ser menor que el valor del suelo."),
                             txtVCatastral);
            txtVCatastralConst->setValor(v - s);
            txtPorVCatastralConst->setValor(v == 0 ? 0 : QvaRCom::Redondea((v - s) / v * 100, 2));
        }
        // What follows compares boxes with one another or needs the panel complete, so it applies
        // only to saving.
        if (!todos)
            return true;
        // The amortization criterion is left out on purpose of these defaults: without a choice it
        // is saved as 0.
        for (QComboBox *c : {cmbUso, cmbTit, cmbVUtilizado})
            if (c->currentIndex() < 0)
                c->setCurrentIndex(0);
        // Compared after step 7, which may just have filled in the transmitted shares.
        if (txtPorTrans->Valor() > txtPorcentaje->Valor())
            return falla(QStringLiteral("El porcentaje de transmisión no puede ser superior al porcentaje de propiedad."),
                         txtPorTrans);
        if (txtPorTransUsuf->Valor() > txtPorUsu->Valor())
            return falla(QStringLiteral("El porcentaje de transmisión del usufructo no puede ser superior al porcentaje "
                                        "de usufructo."),
                         txtPorTransUsuf);
        if (!chkOneroso->isChecked() && !chkLucrativa->isChecked())
            return falla(QStringLiteral("Debe seleccionar un tipo de adquisición."), chkOneroso);
    } catch (const ErrorSql &) {
        // A database error counts as a failed check, so nothing is saved on data that could not be
        // verified.
        return false;
    }
    return true;
}

void frmInmEconomico::enterEnCampo(QWidget *w, int &tecla)
{
    // The last box that can be typed in: Enter here saves instead of moving on.
    if (w == txtVUsufructo) {
        tecla = 0;
        Grabar();
        return;
    }
    if (w == txtCta) {
        QString t = txtCta->text().trimmed();
        const int digitos = Mmain::Valores().DigitosCuenta;
        // An account of another length than the company's is expanded in place; a blank one stays
        // blank.
        if (!t.isEmpty() && t.size() != digitos) {
            ComunI::ExpandeCuenta(t, QString());
            txtCta->setText(t);
        }
        ValidaDatos(10, false);
        return;
    }
    struct Codigo { QWidget *w; int cod; bool retiene; };
    // The numbers are the steps of ValidaDatos. Where retiene is true, a failed check also
    // swallows Enter, so the focus stays where the message put it; the two cadastral values let
    // the key through.
    const Codigo codigos[] = {{txtPorcentaje, 0, true}, {txtFAdq, 1, true},         {txtPorUsu, 2, true},
                              {txtEpigrafe, 6, true},   {txtFTrans, 7, true},       {txtAnoRevision, 8, true},
                              {txtVCatastral, 9, false}, {txtVCatastralSuelo, 9, false}};
    for (const Codigo &c : codigos)
        if (c.w == w) {
            const bool ok = ValidaDatos(c.cod, false);
            // Step 7 moves the focus itself, either to the percentages or past them. Letting Enter
            // go on as well would skip one box more, so it is swallowed whatever the result.
            if ((!ok && c.retiene) || w == txtFTrans)
                tecla = 0;
            return;
        }
}

// Common to the three buttons that take an amount from the fixed-asset register. The statement
// must name its sum amoctable and take the account as its first parameter, plus 1 January of the
// fiscal year as the second if conAno is true. Only a sum above 0 reaches the box; otherwise the
// user is told to fill it in, and a database error leaves it untouched.
void frmInmEconomico::botonInversiones(const QString &sql, const QString &mensaje, txtNum *campo, bool conAno)
{
    double suma = 0;
    if (CodEmp > 0) {
        try {
            ModSQL::Parametros p{txtCta->text().trimmed()};
            if (conAno)
                p << QDate(ano(), 1, 1);
            Recordset rs;
            ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnEmpresa);
            // A SUM without matching rows still returns one row, holding null, which becomes 0 and
            // leads to the message.
            if (!rs.Eof())
                suma = QvaRCom::NuloACero(rs[QStringLiteral("amoctable")]).aNumero();
            ModSQL::CierraRs(rs);
        } catch (const ErrorSql &) {
            return;
        }
    }
    if (suma > 0) {
        campo->setValor(suma);
        return;
    }
    ComunI::Mensaje(mensaje + kInfo + QStringLiteral("Debe rellenarlos manualmente."), ComunI::vbInformation, QString(),
                    true, 3);
}

// Matches the property's account as the asset's own, in amo_cta; the expenses and the improvements
// are matched through amo_invrel instead.
void frmInmEconomico::ValorAdquisicionTotal()
{
    botonInversiones(QStringLiteral("SELECT SUM(amo_ctable) AS amoctable FROM amortiza WHERE amo_cla = 2 AND amo_cta = ?"),
                     QStringLiteral("No se han podido calcular los datos solicitados desde inversiones para el valor de "
                                    "la adquisición total."),
                     txtVAdqTotal, false);
}

void frmInmEconomico::GastosYTributos()
{
    botonInversiones(QStringLiteral("SELECT SUM(amo_ctable) AS amoctable FROM amortiza WHERE amo_tipobien = '12' "
                                    "AND amo_caresp = '01' AND amo_invrel = ?"),
                     QStringLiteral("No se han podido calcular los datos solicitados desde inversiones para gastos y "
                                    "tributos inherentes a la adquisición."),
                     txtGtosAdq, false);
}

// The date is compared strictly with 1 January: for fiscal year 2023 an improvement of 31 December
// 2022 is added and one of 1 January 2023 is not, since it belongs to MejorasDelAno.
void frmInmEconomico::MejorasAnteriores()
{
    botonInversiones(QStringLiteral("SELECT SUM(amo_ctable) AS amoctable FROM amortiza WHERE amo_tipobien = '12' "
                                    "AND (amo_caresp = '02' OR amo_caresp = '03') AND amo_invrel = ? AND amo_fec < ?"),
                     QStringLiteral("No se han podido calcular los datos solicitados desde inversiones para importes "
                                    "de mejoras realizadas en años anteriores."),
                     txtImpMejorasAnt, true);
}

void frmInmEconomico::MejorasDelAno()
{
    if (filas() == 0)
        return;
    if (!ValidaDatos(0, true))
        return;
    // Copied before saving, because GrabaDatos reloads the grid from which the owner is read.
    const QString nif = nifActual();
    try {
        // The improvements window keeps its figures in this owner's row, so the row must exist and
        // be up to date before it opens. That is why the whole panel has to pass validation first.
        GrabaDatos(Referencia, nif);
    } catch (const ErrorSql &) {
        return;
    }
    if (!editando_)
        CambiaModo(QStringLiteral("M"));
    double total = 0;
    // The total reaches the box only when the window reports success; otherwise the earlier amount
    // stays.
    if (VentanasInmuebles::AbreInmDesMejoras(Referencia, nif, CuentasMascara(), txtCta->text().trimmed(), CodEmp, total))
        txtImpMejorasAct->setValor(total);
    if (txtVCatastral->isEnabled())
        txtVCatastral->setFocus();
}

void frmInmEconomico::AbreUsos()
{
    if (filas() == 0)
        return;
    const QString nif = nifActual();
    VentanasInmuebles::AbreInmUsos(Referencia, nif, CodEmp, Bloquear, NifEmpresa, true);
    try {
        // The row is read again on return, because the shares in the grid and the days that make
        // the property an accessory come from it. The copy of the NIF brings the grid back to the
        // same owner.
        CargaPropietarios(Referencia);
        VentanasInmuebles::SituaEn(Grid, QStringLiteral("nif"), nif);
        MuestraFila();
    } catch (const ErrorSql &) {
    }
}

void frmInmEconomico::AbreComuneros()
{
    if (filas() == 0)
        return;
    VentanasInmuebles::AbreInmueComu(Referencia, nifActual());
}

void frmInmEconomico::AbreSedeCatastro()
{
    // The window lives on the stack, so Abre must not return until it is closed.
    frmSedeCatastro w;
    Ventanas::Abre(&w, true);
}

void frmInmEconomico::Ayuda() { ModPdf::AbrePdf(ModPdf::AyudaDatosEconomicosInmueble()); }

void frmInmEconomico::keyPressEvent(QKeyEvent *e)
{
    // The shared key handling goes first. A key it takes never reaches QDialog, which would treat
    // Escape as reject and Enter as a press of the default button.
    if (!VentanasInmuebles::TomaTecla(e))
        QDialog::keyPressEvent(e);
}

void frmInmEconomico::keyReleaseEvent(QKeyEvent *e)
{
    if (VentanasInmuebles::AvPagSoltada(e)) {
        // The 2020 edition saves only while the toolbar offers saving.
        if (!Edition::actual().es2020() || Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)))
            Grabar();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool frmInmEconomico::eventFilter(QObject *o, QEvent *e)
{
    // The 2020 edition drops every key typed into the cadastral reference.
    if (o == txtNumRefCat && Edition::actual().es2020()
        && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Return is the main key and Enter the one on the numeric keypad; both count.
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == Grid && intro) {
            if (Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
                Modificar();
            // Consumed even when modify is not offered, so that the dialog does not pass Enter on
            // to a default button.
            return true;
        }
        if (auto *c = qobject_cast<QComboBox *>(o)) {
            if (intro) {
                // The check runs before the focus moves: it enables or disables the epigraph box,
                // and focusNextChild skips disabled widgets.
                if (c == cmbUso)
                    ValidaDatos(5, false);
                focusNextChild();
                return true;
            }
            // Up goes back to the previous box here instead of changing the choice, which is what
            // a QComboBox would do with it.
            if (k->key() == Qt::Key_Up && c != cmbCriAmor) {
                focusPreviousChild();
                return true;
            }
            if (k->key() == Qt::Key_Up && c == cmbCriAmor) {
                // Mirrors step 7 of ValidaDatos: without a transmission date its percentages were
                // skipped on the way forward, so they are skipped on the way back too.
                if (!fechaCaja(txtFTrans).isValid())
                    txtFTrans->setFocus();
                else
                    focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// --- Sede catastro ---------------------------------------------------------

namespace {

// One link of the window. The parts of its address are kept apart because the host can be replaced
// by a setting.
struct PaginaCatastro {
    const char *rotulo;
    const char *clave;     // the setting with the host
    const char *ruta;
    const char *consulta;
};
// The position in this table identifies the link: it forms the object name, is the argument of
// Direccion and decides the group. A new row also needs the ranges given to grupo in the
// constructor to be extended.
const PaginaCatastro kPaginas[] = {
    {"Datos publicos del inmueble.", "SedeCatastroMapa", "/Cartografia/mapa.aspx", "buscar=S"},
    {"Cosulta de inmuebles por nif. ", "SedeCatastro", "/Accesos/SECAccDNI.aspx", "Dest=1"},
    {"Consulta y certificación de datos catastrales.", "SedeCatastro", "/Accesos/SECAccInmuebles.aspx", ""},
};

}

frmSedeCatastro::frmSedeCatastro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSedeCatastro"));
    setWindowTitle(QStringLiteral("Sede catastro"));
    auto *l = new QVBoxLayout(this);
    // Adds one framed group with the links from desde to hasta, both included.
    auto grupo = [this, l](const QString &titulo, int desde, int hasta) {
        auto *g = new QGroupBox(titulo, this);
        auto *v = new QVBoxLayout(g);
        for (int i = desde; i <= hasta; ++i) {
            auto *e = new EnlaceInmueble(QString::fromUtf8(kPaginas[i].rotulo), g);
            e->setObjectName(QStringLiteral("lblSede(%1)").arg(i));
            // The address is worked out once, when the window is built, and kept with the link; a
            // change of setting shows in the next window.
            e->setProperty("Tag", Direccion(i));
            connect(e, &EnlaceInmueble::clicked, this, [e]() {
                QDesktopServices::openUrl(QUrl(e->property("Tag").toString(), QUrl::StrictMode));
            });
            v->addWidget(e);
        }
        l->addWidget(g);
    };
    grupo(QStringLiteral("Acceso libre"), 0, 0);
    grupo(QStringLiteral("Acceso con certificado digital o Cl@ve del titular del inmueble"), 1, 2);
    resize(460, 200);
}

// Builds the address of one link from its table row. The argument must be a valid position, 0 to
// 2, as it is not checked.
QString frmSedeCatastro::Direccion(int enlace)
{
    const PaginaCatastro &p = kPaginas[enlace];
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    // The host of the setting (a host name with an optional port) or the site's own.
    const QString host = ComunI::HostAeat(QLatin1String(p.clave), enlace == 0 ? QStringLiteral("www1.sedecatastro.gob.es")
                                                                               : QStringLiteral("www.sedecatastro.gob.es"));
    // Splits at the last colon: a setting made of a host, a colon and 8443 gives that host and
    // port 8443. Without a colon, or with one in the first place, the whole text is taken as the
    // host.
    const int dos = host.lastIndexOf(QLatin1Char(':'));
    if (dos > 0) {
        u.setHost(host.left(dos));
        u.setPort(host.mid(dos + 1).toInt());
    } else {
        u.setHost(host);
    }
    u.setPath(QLatin1String(p.ruta));
    // A row without a query skips this call, so no bare question mark is added to its address.
    if (*p.consulta)
        u.setQuery(QLatin1String(p.consulta));
    // Fully encoded because the click handler parses the text again in strict mode, which does not
    // tolerate unencoded characters.
    return u.toString(QUrl::FullyEncoded);
}

// Looks the link up by the name given in the constructor; a position without a link returns null.
EnlaceInmueble *frmSedeCatastro::lblSede(int i) const
{
    return findChild<EnlaceInmueble *>(QStringLiteral("lblSede(%1)").arg(i));
}

void frmSedeCatastro::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}
