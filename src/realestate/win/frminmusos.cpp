/*
 * Edits the row that one property and one owner have in refcatdateco for the fiscal year: the days
 * given to each use, the tax numbers tied to those uses, the tenants and the pending amounts. The
 * boxes are built once, each bound to its column by name, and are filled when the window is first
 * shown, so the property, the owner and the flags must be set before that. Validation is more than
 * a check: it also empties boxes that contradict each other and works out the totals. Saving
 * validates everything, writes the row and, for an accessory property, adjusts the expense masks.
 */
#include "realestate/win/frminmusos.h"

#include "bridge/inmuebles.h"
#include "bridge/mascara_inmob.h"
#include "bridge/rutinas_hermanos.h"
#include "bridge/win/bloquea_modelo.h"
#include "codelists/elegir.h"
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
#include "platform/rutas.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "common/mod_pdf.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Column behind each day box, by box index. The numbering breaks at the end: box 6 is stored in
// Dias5 and box 7 in NDias17. CopiaDiasAnoAnterior() lists the first seven columns in this same
// order, so both lists must change together.
const char *const kColumnasDias[8] = {"NDias10", "NDias11", "NDias12", "NDias13", "NDias14", "NDias15", "Dias5",
                                      "NDias17"};

int ano() { return Inmuebles::Ejercicio(); }
QString origen() { return Mmain::Valores().ConnOrigen; }

// Turns both an invalid date and the control's zero date into a null QDate, so callers need no
// more than isValid() to know whether a date was given.
QDate fechaCaja(const txtFec *f)
{
    const QDate d = f->Fecha();
    return (!d.isValid() || txtFec::EsFechaCero(d)) ? QDate() : d;
}

// Looks at the second character alone: "B12345678" has a digit there and gives false, "FR123" has
// a letter and gives true. An empty text or a single character gives false.
bool extranjero(const QString &nif)
{
    const QString t = nif.trimmed();
    return t.size() > 1 && !t.at(1).isDigit();
}

}

// Builds the controls and reads nothing; the data waits for the first showEvent().
frmInmUsos::frmInmUsos(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInmUsos"));
    setWindowTitle(QStringLiteral("Usos y cantidades pendientes del inmueble"));
    construye();
}

frmInmUsos::~frmInmUsos() = default;

// The boxes of a family are found by object name at every call, so these patterns must match the
// names given in construye(), including the parentheses that only the day and year boxes carry. An
// index that was never created gives a null pointer, which the callers do not test.
txtNum *frmInmUsos::txtDias(int i) const { return findChild<txtNum *>(QStringLiteral("txtDias(%1)").arg(i)); }
txtNum *frmInmUsos::txtIntereses(int i) const { return findChild<txtNum *>(QStringLiteral("txtIntereses%1").arg(i)); }
txtNum *frmInmUsos::txtGastos(int i) const { return findChild<txtNum *>(QStringLiteral("txtGastos%1").arg(i)); }
txtLetras *frmInmUsos::txtAno(int i) const { return findChild<txtLetras *>(QStringLiteral("txtAno(%1)").arg(i)); }
txtLetras *frmInmUsos::txtNifArr(int i) const { return findChild<txtLetras *>(QStringLiteral("txtNifArr%1").arg(i)); }
QvCheck *frmInmUsos::chkOtroArr(int i) const { return findChild<QvCheck *>(QStringLiteral("chkOtroArr%1").arg(i)); }
txtFec *frmInmUsos::txtFecCon(int i) const { return findChild<txtFec *>(QStringLiteral("txtFecCon%1").arg(i)); }

QString frmInmUsos::RutaAyuda()
{
    // The 2020 edition keeps it in the application's own sub-folder.
    if (!Edition::actual().es2020())
        return ModPdf::AyudaUsosInmueble();
    // The value "O" selects the qvKex folder; any other value falls to qvCon.
    const bool kex = Mmain::Valores().Apli == QLatin1String("O");
    return QDir(Rutas::Mapea(Mmain::Valores().RutaApp))
        .filePath((kex ? QStringLiteral("qvKex/Ayukex/Usos_") : QStringLiteral("qvCon/Ayucon/Usos_"))
                  + QString::number(Edition::actual().ano()) + QStringLiteral(".pdf"));
}

// Creates each control as a child of PicDat before placing it, because the findChild() accessors
// already work from that moment. What has to be loaded or saved with the row must be inside
// PicDat, since the load and save helpers are given that container's name.
void frmInmUsos::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    auto *titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    auto *refer = new QLabel(this);
    refer->setObjectName(QStringLiteral("lblRefer"));
    cab->addWidget(titulo);
    cab->addSpacing(20);
    cab->addWidget(refer);
    cab->addStretch(1);
    VentanasInmuebles::AnadeBloqueo(this, cab, ImgsBloqueo);
    raiz->addLayout(cab);

    Qvtool1 = VentanasInmuebles::CreaBarraCon(this, QStringLiteral("Qvtool"), {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                            Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Extra1, Qvtool::Extra2, Qvtool::Extra3});
    // Saving and closing are the two toolbar events handled here; other events pass without
    // effect.
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            Grabar();
        else if (ev == Qvtool::EvCerrar)
            Salir();
    });
    raiz->addWidget(Qvtool1);

    PicDat = new QWidget(this);
    PicDat->setObjectName(QStringLiteral("PicDat"));
    auto *g = new QGridLayout(PicDat);
    g->setContentsMargins(0, 0, 0, 0);
    auto rotulo = [this](const QString &t) {
        auto *l = new QLabel(t, PicDat);
        l->setWordWrap(true);
        return l;
    };
    // Makes day box i, whose index picks both its object name and its column. Whole numbers of up
    // to three digits are accepted.
    auto dias = [this](int i) {
        auto *n = new txtNum(PicDat);
        n->setObjectName(QStringLiteral("txtDias(%1)").arg(i));
        n->setIndex(i);
        n->setDataField(QLatin1String(kColumnasDias[i]));
        n->setEnteros(3);
        n->setDecimales(0);
        n->setNegativos(false);
        n->setMaximumWidth(70);
        // The handler looks up box 5 by name, and box 5 does not exist while boxes 0 to 4 are
        // being made. Connecting after the setters keeps their changes from reaching a null
        // pointer.
        connect(n, &CajaFamilia::Change, this, [this](int) { txtDias(5)->setEnabled(false); });
        // Key 13 is Enter. Setting the key to 0 when validation fails cancels it; the other Enter
        // handlers in this window work the same way, each with its own validation code.
        connect(n, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
            if (tecla == 13 && !ValidaDatos(0, false))
                tecla = 0;
        });
        return n;
    };
    auto nif = [this](const QString &nombre, const char *campo) {
        auto *t = new txtLetras(PicDat);
        t->setObjectName(nombre);
        t->setDataField(QLatin1String(campo));
        t->setMaxLength(15);
        return t;
    };
    auto marca = [this](const QString &nombre, const char *campo, const QString &texto) {
        auto *c = new QvCheck(PicDat);
        c->setObjectName(nombre);
        c->setProperty("DataField", QLatin1String(campo));
        c->setText(texto);
        return c;
    };
    auto importe = [this](const QString &nombre, const char *campo) {
        auto *n = new txtNum(PicDat);
        n->setObjectName(nombre);
        n->setDataField(QLatin1String(campo));
        n->setEnteros(15);
        n->setDecimales(2);
        n->setNegativos(false);
        return n;
    };

    // All eight boxes are made before the grid is filled, because box 7 has no row of its own: it
    // is placed inside the row of box 4.
    for (int i = 0; i < 8; ++i)
        dias(i);
    txtNifEx = nif(QStringLiteral("txtNifEx"), "NifEx");
    chkNifOtroEx = marca(QStringLiteral("chkNifOtroEx"), "NifExOtro", QStringLiteral("Nif de otro país"));
    txtNifContribuyente = nif(QStringLiteral("txtNifContribuyente"), "NifContribuyente");
    txtPorOtroUso = new txtNum(PicDat);
    txtPorOtroUso->setObjectName(QStringLiteral("txtPorOtroUso"));
    txtPorOtroUso->setDataField(QStringLiteral("PorOtroUso"));
    txtPorOtroUso->setEnteros(3);
    txtPorOtroUso->setDecimales(2);
    txtPorOtroUso->setLimite(100);
    txtPorOtroUso->setNegativos(false);
    txtRentaImputada = importe(QStringLiteral("txtRentaImputada"), "RentaImputada");
    txtRentaImputada->setReadOnly(true);
    txtRentaImputada->setTag(QStringLiteral("NO"));
    txtRefPrin = new txtLetras(PicDat);
    txtRefPrin->setObjectName(QStringLiteral("txtRefPrin"));
    txtRefPrin->setDataField(QStringLiteral("RefPrin"));
    txtRefPrin->setMaxLength(25);
    txtRefPrin->setLupa(true);
    connect(txtRefPrin, &CajaFamilia::Lupa, this, [this](int) { EligeReferenciaPrincipal(); });
    chkDerechoRed = marca(QStringLiteral("chkDerechoRed"), "DerechoReduc",
                          QStringLiteral("Derecho a reducción (artículo 23.2 Ley IRPF "));
    txtNDias1 = new txtNum(PicDat);
    txtNDias1->setObjectName(QStringLiteral("txtNDias1"));
    txtNDias1->setDataField(QStringLiteral("Dias1"));
    txtNDias1->setDecimales(0);
    txtNDias1->setTag(QStringLiteral("NO"));
    txtNDias1->setReadOnly(true);
    // Shows the warning as soon as the total passes the days of ownership. The handler uses
    // lblAvisoDias, which is created further down, so the total must not change before construye()
    // has finished.
    connect(txtNDias1, &CajaFamilia::Change, this,
            [this](int) { lblAvisoDias->setVisible(txtNDias1->Valor() > diasPropiedad_); });
    chkArrendFamiliares = marca(QStringLiteral("chkArrendFamiliares"), "ArrendFamili",
                                QStringLiteral("Arrendamiento a familiares"));

    int r = 0;
    const char *rotulos[] = {"Vivienda habitual",
                             "Vivienda en caso de separación o divorcio, residen los hijos y/o el excónyuge ",
                             "Bien inmueble afecto a actividades económicas",
                             "Inmueble objeto de arrendamiento de negocio",
                             "A disposición de los titulares",
                             "Arrendamiento como inmueble accesorio",
                             "Arrendamiento (Viviendas, locales, otros inmuebles....) "};
    // The loop index is at once the grid row, the label and the day box, so the order of the
    // labels fixes which column each use is stored in.
    for (int i = 0; i < 7; ++i) {
        g->addWidget(rotulo(QString::fromUtf8(rotulos[i])), r, 0);
        g->addWidget(txtDias(i), r, 1);
        if (i == 1) {
            g->addWidget(rotulo(QStringLiteral("N.I.F. Exconyuge")), r, 2);
            g->addWidget(txtNifEx, r, 3);
            g->addWidget(chkNifOtroEx, r, 4);
        } else if (i == 2) {
            g->addWidget(rotulo(QStringLiteral("Contribuyente que realiza la actividad económica")), r, 2);
            g->addWidget(txtNifContribuyente, r, 3);
        } else if (i == 4) {
            auto *otro = new QHBoxLayout;
            otro->addWidget(rotulo(QStringLiteral("Otro % de Uso <> 100%")));
            otro->addWidget(txtPorOtroUso);
            otro->addWidget(rotulo(QStringLiteral("Días")));
            otro->addWidget(txtDias(7));
            otro->addWidget(rotulo(QStringLiteral("Renta imputada")));
            otro->addWidget(txtRentaImputada);
            g->addLayout(otro, r, 2, 1, 3);
        } else if (i == 5) {
            g->addWidget(rotulo(QStringLiteral("Ref. Cat. inmueble principal")), r, 2);
            g->addWidget(txtRefPrin, r, 3);
        } else if (i == 6) {
            g->addWidget(chkDerechoRed, r, 2, 1, 2);
        }
        ++r;
    }
    g->addWidget(rotulo(QStringLiteral("Total dias del año")), r, 0);
    g->addWidget(txtNDias1, r, 1);
    g->addWidget(chkArrendFamiliares, r, 2, 1, 2);
    ++r;
    lblAvisoDias = new QLabel(QStringLiteral("La suma del número de días que ha reflejado para los distintos usos del "
                                             "inmueble exceden de los días en los que, según los datos reflejados, ha "
                                             "sido propietario/usufructuario del inmueble durante el año"),
                              PicDat);
    lblAvisoDias->setObjectName(QStringLiteral("lblAvisoDias"));
    lblAvisoDias->setWordWrap(true);
    lblAvisoDias->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblAvisoDias->hide();
    g->addWidget(lblAvisoDias, r++, 0, 1, 5);
    Label1 = new QLabel(QStringLiteral("Importante: Desde este programa solo se puede gestionar un único tipo de "
                                       "arrendamiento por ejercicio. En caso de que el inmueble tenga más de un "
                                       "arrendamiento simultáneo (vivienda habitual, local...) debe indicarlo en el "
                                       "programa de renta"),
                        PicDat);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    g->addWidget(Label1, r++, 0, 1, 5);

    // Tenants.
    g->addWidget(rotulo(QStringLiteral("<b>Arrendatarios en el ejercicio</b>")), r, 0);
    g->addWidget(rotulo(QStringLiteral("N.I.F.")), r, 1);
    g->addWidget(rotulo(QStringLiteral("Otro país")), r, 2);
    g->addWidget(rotulo(QStringLiteral("Fecha contrato")), r++, 3);
    for (int i = 1; i <= 3; ++i) {
        // The temporary byte arrays live until the end of the full statement. That is long enough
        // because nif() and marca() turn the text into a QString before they return.
        auto *t = nif(QStringLiteral("txtNifArr%1").arg(i), QStringLiteral("NifArr%1").arg(i).toLatin1().constData());
        auto *c = marca(QStringLiteral("chkOtroArr%1").arg(i), QStringLiteral("NifArrOtro%1").arg(i).toLatin1().constData(),
                        QString());
        auto *fc = new txtFec(PicDat);
        fc->setObjectName(QStringLiteral("txtFecCon%1").arg(i));
        fc->setDataField(QStringLiteral("FecCon%1").arg(i));
        g->addWidget(rotulo(QStringLiteral("Arrendatario %1").arg(i)), r, 0);
        g->addWidget(t, r, 1);
        g->addWidget(c, r, 2);
        g->addWidget(fc, r++, 3);
        connect(t, &QLineEdit::textChanged, this, [this](const QString &) { HabilitaArrendatarios(); });
        // Validation codes for the tenants: 2 + i for the tax number, so 3 to 5, and 7 + i for the
        // contract date, so 8 to 10. ValidaDatos() uses the same sums.
        connect(t, &CajaFamilia::KeyDown, this, [this, i](int, int &tecla, int) {
            if (tecla == 13 && !ValidaDatos(2 + i, false))
                tecla = 0;
        });
        connect(fc, &CajaFamilia::KeyDown, this, [this, i](int, int &tecla, int) {
            if (tecla == 13 && !ValidaDatos(7 + i, false))
                tecla = 0;
        });
    }
    g->addWidget(rotulo(QStringLiteral("(*) Sólo para arrendamientos de vivienda habitual con derecho a la reducción "
                                       "del 60%")),
                 r++, 0, 1, 5);
    connect(txtNifEx, &QLineEdit::textChanged, this, [this](const QString &) { HabilitaArrendatarios(); });
    connect(txtNifEx, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13 && !ValidaDatos(1, false))
            tecla = 0;
    });
    connect(txtNifContribuyente, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13 && !ValidaDatos(2, false))
            tecla = 0;
    });

    // Pending amounts.
    g->addWidget(rotulo(QStringLiteral("<b>Cantidades pendientes ejercicios anteriores y futuros</b>")), r++, 0, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Año")), r, 0);
    g->addWidget(rotulo(QStringLiteral("Intereses de capitales invertidos en la adquisición o mejora del inmueble")), r,
                 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Gastos de reparación y conservación del inmueble")), r++, 3, 1, 2);
    for (int i = 1; i <= 5; ++i) {
        auto *a = new txtLetras(PicDat);
        a->setObjectName(QStringLiteral("txtAno(%1)").arg(i));
        a->setReadOnly(true);
        a->setTag(QStringLiteral("NO"));
        a->setMaximumWidth(70);
        auto *in = importe(QStringLiteral("txtIntereses%1").arg(i), QStringLiteral("Intereses%1").arg(i).toLatin1().constData());
        auto *ga = importe(QStringLiteral("txtGastos%1").arg(i), QStringLiteral("Gastos%1").arg(i).toLatin1().constData());
        // Row 5 is the fiscal year itself, as carga() labels it, and its two amounts are
        // read-only; rows 1 to 4 can be typed.
        if (i == 5) {
            for (txtNum *n : {in, ga}) {
                n->setReadOnly(true);
                n->setTag(QStringLiteral("NO"));
            }
        }
        g->addWidget(a, r, 0);
        g->addWidget(in, r, 1, 1, 2);
        g->addWidget(ga, r++, 3, 1, 2);
    }
    // The expenses of row 4 are the last amount that can be typed, so Enter there saves the
    // window. The key is consumed first, so it goes no further once Grabar() has closed the
    // dialog.
    connect(txtGastos(4), &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            tecla = 0;
            Grabar();
        }
    });

    // Hidden fields, loaded with the row and written back with it.
    txtVCatastral = importe(QStringLiteral("txtVCatastral"), "VCatastral");
    chkRevisado = marca(QStringLiteral("chkRevisado"), "Revisado", QString());
    txtFAdq = new txtFec(PicDat);
    txtFAdq->setObjectName(QStringLiteral("txtFAdq"));
    txtFAdq->setDataField(QStringLiteral("FechaAdquisicion"));
    txtFTrans = new txtFec(PicDat);
    txtFTrans->setObjectName(QStringLiteral("txtFTrans"));
    txtFTrans->setDataField(QStringLiteral("FechaTransmision"));
    // A child of the dialog and not of PicDat, with no data field: it is working storage for
    // validaNif(), not part of the row.
    txtndir = new txtLetras(this);
    txtndir->setObjectName(QStringLiteral("txtndir"));
    for (QWidget *w : std::initializer_list<QWidget *>{txtVCatastral, chkRevisado, txtFAdq, txtFTrans, txtndir})
        w->hide();
    raiz->addWidget(PicDat, 1);

    auto *pie = new QHBoxLayout;
    cmdImpDiasUso = new QvBoton(QStringLiteral("Importar días año anterior"), this);
    cmdImpDiasUso->setObjectName(QStringLiteral("cmdImpDiasUso"));
    cmdCalculo = new QvBoton(QStringLiteral("Cálculo arrendatarios"), this);
    cmdCalculo->setObjectName(QStringLiteral("cmdCalculo"));
    lblAyuda = new EnlaceInmueble(QStringLiteral("Ayuda"), this);
    lblAyuda->setObjectName(QStringLiteral("lblAyuda"));
    pie->addWidget(cmdImpDiasUso);
    pie->addWidget(cmdCalculo);
    pie->addStretch(1);
    pie->addWidget(lblAyuda);
    raiz->addLayout(pie);
    connect(cmdImpDiasUso, &QPushButton::clicked, this, &frmInmUsos::CopiaDiasAnoAnterior);
    connect(cmdCalculo, &QPushButton::clicked, this, &frmInmUsos::CalculoArrendatarios);
    connect(lblAyuda, &EnlaceInmueble::clicked, this, []() { ModPdf::AbrePdf(RutaAyuda()); });
    resize(900, 780);
}

// Loads on the first show only. Showing the window again after hiding it must not read the row
// again, which would overwrite what was typed.
void frmInmUsos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!cargada_) {
        cargada_ = true;
        carga();
    }
}

// The order matters: the row has to be loaded before the days of ownership are computed from its
// dates, and the adjustments for entities come after the load so that loaded values do not undo
// them.
void frmInmUsos::carga()
{
    ModComImpConKex::BloqueaModelo(this, false, !Bloquear);
    PicDat->setEnabled(Activar);
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Grabar), Activar);
    findChild<QLabel *>(QStringLiteral("lblTitulo"))
        ->setText(QStringLiteral("Usos y cantidades pendientes del inmueble en el año %1").arg(ano()));
    findChild<QLabel *>(QStringLiteral("lblRefer"))->setText(QStringLiteral("Referencia catastral: ") + Referencia);
    try {
        CargaDatos();
    } catch (const ErrorSql &) {
    }
    // Labels the rows with the five years ending in the fiscal year: for 2023, row 1 is 2019 and
    // row 5 is 2023.
    for (int i = 1; i <= 5; ++i)
        txtAno(i)->setText(QString::number(ano() - 5 + i));
    diasPropiedad_ = Inmuebles::DiasPropiedad(fechaCaja(txtFAdq), fechaCaja(txtFTrans), ano());
    // The limit holds for each box separately. With 200 days of ownership, 150 in one use and 100
    // in another both fit; their sum of 250 shows lblAvisoDias but does not make ValidaDatos()
    // fail.
    for (int i = 0; i < 8; ++i)
        // The box's limit 0 means none: a property held no day accepts only 0.
        txtDias(i)->setLimite(diasPropiedad_ > 0 ? diasPropiedad_ : 0.5);
    // Repeated here because the total's own handler ran during the load, before diasPropiedad_ had
    // its value for this property.
    lblAvisoDias->setVisible(txtNDias1->Valor() > diasPropiedad_);
    // Two different tests: this one asks whether the company is an entity in attribution of
    // income, the next whether the owner of the row is. Both can hold, and then the second must
    // come last, since ConfiguraEntidad() enables txtRefPrin and the second disables it.
    if (ModComConKexRen::EsEntidadAtribucion(NifEmpresa))
        ConfiguraEntidad();
    if (ModComConKexRen::EsEntidadAtribucion(NifComu)) {
        txtDias(5)->setValor(0);
        txtRefPrin->clear();
        txtRefPrin->setEnabled(false);
        // Box 5 counts in the total, so the total is computed again after that box is set to 0.
        txtNDias1->setValor(TotalDias());
    }
    HabilitaArrendatarios();
    // Box 5 is closed to typing for every owner, and the code of this class does not open it
    // again. Its days come from the loaded row or from CopiaDiasAnoAnterior().
    txtDias(5)->setEnabled(false);
}

// The row is identified by year, property and owner together. Without one the panel is emptied,
// and the check boxes are unmarked one by one so that the new year starts with none set.
void frmInmUsos::CargaDatos()
{
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?"),
                   {ano(), Referencia, NifComu}, origen());
    if (!rs.Eof()) {
        ModCtrl1::CargaControles(this, rs, QStringLiteral("PicDat"));
    } else {
        ModCtrl1::LimpiaControles(this, QStringLiteral("PicDat"), true, false);
        for (QvCheck *c : PicDat->findChildren<QvCheck *>())
            c->setChecked(false);
    }
    ModSQL::CierraRs(rs);
}

// Leaves an entity with days of letting (box 6) and the main property's reference as the fields it
// can fill in among the uses. Box 5 is absent from the list because carga() disables it anyway.
void frmInmUsos::ConfiguraEntidad()
{
    for (int i : {0, 1, 2, 3, 4, 7})
        txtDias(i)->setEnabled(false);
    txtPorOtroUso->setEnabled(false);
    cmdCalculo->setEnabled(false);
    for (int i = 1; i <= 3; ++i) {
        txtNifArr(i)->setEnabled(false);
        chkOtroArr(i)->setEnabled(false);
        txtFecCon(i)->setEnabled(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtNifEx, chkNifOtroEx, txtNifContribuyente, chkDerechoRed,
                                                       chkArrendFamiliares})
        w->setEnabled(false);
    Label1->hide();
    lblAvisoDias->hide();
    txtDias(6)->setEnabled(true);
    txtRefPrin->setEnabled(true);
}

// Keeps the mark and the contract date dependent on their tax number: emptying the number also
// erases them, not just disables them. It runs at every text change, so it also acts when code
// fills the boxes.
void frmInmUsos::HabilitaArrendatarios()
{
    for (int i = 1; i <= 3; ++i) {
        const bool hay = !txtNifArr(i)->text().trimmed().isEmpty();
        if (!hay) {
            chkOtroArr(i)->setChecked(false);
            txtFecCon(i)->setFecha(QDate());
        }
        chkOtroArr(i)->setEnabled(hay);
        txtFecCon(i)->setEnabled(hay);
    }
    const bool ex = !txtNifEx->text().trimmed().isEmpty();
    if (!ex)
        chkNifOtroEx->setChecked(false);
    chkNifOtroEx->setEnabled(ex);
}

// Adds boxes 0 to 6. Box 7 is left out because its days are part of those in box 4: with 165 in
// box 0, 200 in box 4 and 50 in box 7 the total is 365, not 415.
int frmInmUsos::TotalDias() const
{
    int t = 0;
    for (int i = 0; i <= 6; ++i)
        t += int(txtDias(i)->Valor());
    return t;
}

// Passes the box's number to the common check and writes back the number, the name (kept in the
// box's tag) and ndir, even when the check fails. On failure the focus returns to the box. A
// foreign number sets the mark, but a domestic one does not remove it; marca may be null when the
// box has no mark.
bool frmInmUsos::validaNif(txtLetras *caja, QvCheck *marca)
{
    QString nif = caja->text();
    QString nombre;
    QString ndir = txtndir->text();
    const bool ok = ModComImpConKex::ValidaNif(nif, nombre, ndir);
    caja->setText(nif);
    caja->setTag(nombre);
    txtndir->setText(ndir);
    if (!ok) {
        caja->setFocus();
        return false;
    }
    if (marca && extranjero(nif))
        marca->setChecked(true);
    return true;
}

bool frmInmUsos::ValidaDatos(int cod, bool todos)
{
    // Reads the box afresh at each call, so every step below sees what the previous ones set to 0.
    auto d = [this](int i) { return int(txtDias(i)->Valor()); };
    if (cod == 0 || todos) {
        if (d(1) == 0) {
            txtNifEx->clear();
            chkNifOtroEx->setChecked(false);
        }
        txtNifEx->setEnabled(d(1) > 0);
        // Uses 2 and 3 exclude each other, and 2 wins: with 100 days in box 2 and 50 in box 3, box
        // 3 becomes 0 and the next test then finds nothing to clear. Boxes 5 and 6 follow the same
        // pattern, with 5 winning.
        if (d(2) == 0)
            txtNifContribuyente->clear();
        else
            txtDias(3)->setValor(0);
        txtNifContribuyente->setEnabled(d(2) > 0);
        if (d(3) > 0)
            txtDias(2)->setValor(0);
        if (d(5) > 0)
            txtDias(6)->setValor(0);
        if (d(6) > 0)
            txtDias(5)->setValor(0);
        if (d(5) == 0)
            txtRefPrin->clear();
        // Days of other use are a portion of the days at the owners' disposal, so they may equal
        // them but not exceed them: 50 of 200 passes, 201 of 200 does not.
        if (d(7) > d(4)) {
            ComunI::Mensaje(QStringLiteral("El número de días a otro uso no puede ser mayor que el número de días a "
                                           "disposición de sus titulares."),
                            ComunI::vbInformation);
            txtDias(7)->setFocus();
            return false;
        }
        // Computed after the exclusions above, so days just set to 0 are not counted.
        txtNDias1->setValor(TotalDias());
        // The imputed income over the fiscal year's days, as the economic data window computes it.
        txtRentaImputada->setValor(Inmuebles::RentaImputada(d(4), d(7), chkRevisado->isChecked(),
                                                            txtVCatastral->Valor(), txtPorOtroUso->Valor()));
    }
    // validaNif() hands this text to the check and stores what comes back, so it is reset here to
    // keep the result of an earlier validation out of this one.
    txtndir->setText(QStringLiteral("0"));
    // Tax numbers are optional: an empty box is skipped, here and in the checks below.
    if ((cod == 1 || todos) && !txtNifEx->text().trimmed().isEmpty() && !validaNif(txtNifEx, chkNifOtroEx))
        return false;
    if ((cod == 2 || todos) && !txtNifContribuyente->text().trimmed().isEmpty() && !validaNif(txtNifContribuyente, nullptr))
        return false;
    for (int i = 1; i <= 3; ++i)
        if ((cod == 2 + i || todos) && !txtNifArr(i)->text().trimmed().isEmpty()
            && !validaNif(txtNifArr(i), chkOtroArr(i)))
            return false;
    for (int i = 1; i <= 3; ++i) {
        if (cod != 7 + i && !todos)
            continue;
        // An empty date passes. For fiscal year 2023, 31 December 2023 is accepted and 1 January
        // 2024 is refused; contracts from earlier years are fine.
        const QDate f = fechaCaja(txtFecCon(i));
        if (f.isValid() && f > QDate(ano(), 12, 31)) {
            ComunI::Mensaje(QStringLiteral("Revise la fecha de contrato. No puede ser superior al ejercicio actual."),
                            ComunI::vbInformation);
            txtFecCon(i)->setFocus();
            return false;
        }
    }
    // Done in the full check alone, so the percentage can be typed before the days it applies to.
    if (todos && d(4) == 0 && d(7) == 0)
        txtPorOtroUso->setValor(0);
    return true;
}

// Fills the boxes from the previous year's row for the same property and owner, after several
// refusals and a confirmation. Nothing is written to the database until Grabar(). The total and
// the imputed income are not computed here; the next validation of the day boxes does that, and
// Grabar() includes it.
void frmInmUsos::CopiaDiasAnoAnterior()
{
    Recordset rs;
    try {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT ndias10, ndias11, ndias12, ndias13, ndias14, ndias15, dias5, nifex, "
                                      "nifexotro, nifcontribuyente, porotrouso, ndias17, refprin, derechoreduc, "
                                      "arrendfamili FROM refcatdateco WHERE ejer = ? AND ref = ? AND nif = ?"),
                       {ano() - 1, Referencia, NifComu}, origen());
    } catch (const ErrorSql &) {
        return;
    }
    if (rs.Eof()) {
        ComunI::Mensaje(QStringLiteral("El inmueble no tiene configurados días de uso en el año anterior para este "
                                       "propietario. No se puede efectuar el traspaso."),
                        ComunI::vbInformation, QString(), true, 3);
        return;
    }
    // Null columns become 0 or an empty text, so an incomplete row can be read without further
    // tests.
    auto num = [&rs](const char *c) { return QvaRCom::NuloACero(rs.campo(QLatin1String(c))).aNumero(); };
    auto txt = [&rs](const char *c) { return QvaRCom::NuloACadena(rs.campo(QLatin1String(c))); };
    Inmuebles::DiasUso anterior;
    const char *usos[7] = {"ndias10", "ndias11", "ndias12", "ndias13", "ndias14", "ndias15", "dias5"};
    for (int i = 0; i < 7; ++i)
        anterior.dias[i] = int(num(usos[i]));
    // Kept apart from the seven uses because it is a part of use 4 and not a use of its own.
    anterior.ndias17 = int(num("ndias17"));
    // An owner that is an entity cannot hold accessory days, which carga() sets to 0 for it, so a
    // previous year with such days is refused whole.
    if (ModComConKexRen::EsEntidadAtribucion(NifComu) && anterior.dias[5] > 0) {
        ComunI::Mensaje(QStringLiteral("No se pueden traspasar los días de uso del año anterior a este modelo.") + kCrLf
                            + QStringLiteral("El inmueble tiene los dias de uso del año anterior asignados a "
                                             "arrendamiento como inmueble accesorio"),
                        ComunI::vbInformation, QString(), true, 5);
        return;
    }
    // With no use there is nothing to bring and the method ends silently. With several it refuses:
    // 200 days in use 0 and 165 in use 6 count as two.
    const int usados = Inmuebles::UsosConDias(anterior);
    if (usados == 0)
        return;
    if (usados > 1) {
        ComunI::Mensaje(QStringLiteral("El inmueble tuvo varios usos a lo largo del año anterior por lo que no se "
                                       "permite importar los datos."),
                        ComunI::vbInformation, QString(), true, 3);
        return;
    }
    if (ComunI::Mensaje(QStringLiteral("Al importar los días de uso del año anterior se borrarán los días de uso y "
                                       "los datos adicionales ya imputados en el año actual.")
                            + kCrLf + QStringLiteral("¿Desea continuar?"),
                        ComunI::vbYesNo | ComunI::vbDefaultButton2, QString(), true, 5)
        != ComunI::vbYes)
        return;
    // Box and use share the same number. All seven boxes are written, not just the one with days,
    // so that this year's figures are replaced.
    auto uso = [&](int caja, int i) { txtDias(caja)->setValor(Inmuebles::DiaCopiado(anterior.dias[i], ano())); };
    uso(0, 0);
    uso(1, 1);
    txtNifEx->setText(txt("nifex"));
    chkNifOtroEx->setChecked(num("nifexotro") != 0);
    uso(2, 2);
    txtNifContribuyente->setText(txt("nifcontribuyente"));
    uso(3, 3);
    uso(4, 4);
    txtPorOtroUso->setValor(num("porotrouso"));
    txtDias(7)->setValor(anterior.ndias17);
    uso(5, 5);
    txtRefPrin->setText(txt("refprin"));
    // The main property's reference makes sense only with accessory days, so its box is open only
    // when some were copied.
    txtRefPrin->setEnabled(txtDias(5)->Valor() > 0);
    uso(6, 6);
    chkDerechoRed->setChecked(num("derechoreduc") != 0);
    chkArrendFamiliares->setChecked(num("arrendfamili") != 0);
    ModSQL::CierraRs(rs);
    ComunI::Mensaje(QStringLiteral("Traspaso de días de uso del año anterior realizado correctamente.") + kCrLf
                        + QStringLiteral("Debe revisar los datos traspasados."),
                    ComunI::vbInformation, QString(), true, 3);
}

// Proposes the tenants for the property, replacing whatever the three boxes hold. An empty result
// also erases that row's mark and date through HabilitaArrendatarios(), while a different number
// leaves them as they were. If the query fails, the boxes stay untouched.
void frmInmUsos::CalculoArrendatarios()
{
    QString n1, n2, n3;
    try {
        ModComImpConKex::DameArrendatariosPrincipales(n1, n2, n3, Referencia);
    } catch (const ErrorSql &) {
        return;
    }
    txtNifArr(1)->setText(n1);
    txtNifArr(2)->setText(n2);
    txtNifArr(3)->setText(n3);
    txtNifArr(1)->setFocus();
}

// Opens the list only when the box is empty, so to choose another property the present reference
// has to be deleted first.
void frmInmUsos::EligeReferenciaPrincipal()
{
    if (!txtRefPrin->text().trimmed().isEmpty())
        return;
    PeticionElegir p;
    // Offers the company's properties of the year except this one and those that are themselves
    // accessories, that is, with days in NDias15. A null there counts as 0. The parameters follow
    // the order of the question marks: year, company, property.
    p.sSql = QStringLiteral("SELECT r.ref AS Referencia_catastral, COALESCE(r.sig, '') || ' ' || COALESCE(r.dom, '') "
                            "|| ' ' || COALESCE(r.tiponum, '') AS Direccion FROM refcat r INNER JOIN refcatdateco rd "
                            "ON r.ref = rd.ref WHERE rd.ejer = ? AND rd.nif = ? AND r.ref <> ? "
                            "AND COALESCE(rd.ndias15, 0) = 0");
    p.sParametros = {ano(), NifEmpresa, Referencia};
    p.CString = origen();
    p.cControl = txtRefPrin;
    p.Orden = 1;
    p.Crear = false;
    p.Cabecera = QStringLiteral("Selección de referecia catastral");
    p.mAlinea = QStringLiteral("I,I,");
    Elegir::Muestra(p);
}

// Errors are not handled here; they reach Grabar(), which keeps the window open.
void frmInmUsos::GrabaDatos()
{
    // The year's row receives what was typed; a row without year does not stand for it.
    Inmuebles::AseguraFilaEjercicio(Referencia, NifComu);
    // The final values belong to the condition and go in its own order, property, year and owner,
    // which differs from the year-first order used in CargaDatos().
    const ModSQL::Sentencia s = ModCtrl::SentenciaGrabacion(
        QStringLiteral("refcatdateco"), false, ModCtrl1::CamposControles(this, QStringLiteral("PicDat"), QString(), false),
        {{QStringLiteral("Ref"), QStringLiteral("C"), Referencia}, {QStringLiteral("Ejer"), QStringLiteral("N"), ano()},
         {QStringLiteral("Nif"), QStringLiteral("C"), NifComu}},
        QStringLiteral("ref = ? AND ejer = ? AND nif = ?"), {Referencia, ano(), NifComu});
    ModSQL::EjecutaSql(s, origen());
    // Saved as an accessory: its expenses go to the main property's masks, its own mask goes.
    const QString principal = txtRefPrin->text().trimmed();
    // Requires accessory days and both references, since the masks are located by the main
    // property together with the accessory. It comes after the row is written, so a failed write
    // leaves the masks alone.
    if (txtDias(5)->Valor() > 0 && !principal.isEmpty() && !Referencia.trimmed().isEmpty()) {
        ClsMascaraInmob m;
        m.Empresa = qint16(Mmain::Valores().EmpresaActual);
        m.Referencia = principal;
        m.RefAccesorio = Referencia;
        m.BorrarMascaraReferenciaAccesorios();
    }
}

// Tests Activar itself because the Page Down key calls it directly, without the toolbar button
// that carga() disables. The dialog is accepted only after the write; a failed validation or a
// database error leaves it open with the typed data.
void frmInmUsos::Grabar()
{
    if (!Activar)
        return;
    if (!ValidaDatos(0, true))
        return;
    try {
        GrabaDatos();
    } catch (const ErrorSql &) {
        return;
    }
    done(QDialog::Accepted);
}

// Closes without saving and without asking about changes.
void frmInmUsos::Salir() { done(QDialog::Rejected); }

// Escape and the window's close button arrive here through QDialog. Salir() must keep calling
// done() and not reject(), or the two would call each other endlessly.
void frmInmUsos::reject() { Salir(); }

// Keys that TomaTecla() does not take go on to QDialog, which gives Escape and Enter their usual
// behaviour.
void frmInmUsos::keyPressEvent(QKeyEvent *e)
{
    if (!VentanasInmuebles::TomaTecla(e))
        QDialog::keyPressEvent(e);
}

// Page Down saves when released, and the event then stops here because Grabar() may already have
// closed the dialog.
void frmInmUsos::keyReleaseEvent(QKeyEvent *e)
{
    if (VentanasInmuebles::AvPagSoltada(e)) {
        Grabar();
        return;
    }
    QDialog::keyReleaseEvent(e);
}
