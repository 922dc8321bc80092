/*
 * Builds the window that shows return 130, the modal breakdown behind some of its boxes, and the
 * rows of its printed draft. One table of captions drives both the window's grid and the draft's
 * rows, so the two list the boxes in the same order. The breakdown works directly on the editor's
 * in-memory record: it changes one quarter's amount, rebuilds the accumulated boxes from stored
 * rows plus that amount, then has the record recalculate. It writes nothing to the database
 * itself; it marks the editor as modified and leaves saving to it.
 */
#include "models/m130/win/frm130.h"

#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/m130/fichero130.h"
#include "models/m130/genera130.h"
#include "data/interaccion.h"
#include "data/edition.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/filtro_grid.h"
#include "ui/win/ventanas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The panel: a heading (box 0) or a box with its caption and the second text.
struct Fila130 {
    // 0 marks a heading; any other value is the box number, which also serves as a one-based index
    // into the amounts of the draft.
    int caja;
    const char *rotulo;
    const char *segundo;
};

// In display order. Boxes 1 to 19 appear once each, and FilasBorrador130 reads its array of 19
// amounts at caja - 1, so a box 20 added here needs a twentieth amount there.
const Fila130 kFilas[] = {
    {0, "I. Actividades económicas en estimación directa, normal o simplificada, distintas de las agrícolas, gana- deras, "
        "forestales y pesqueras.",
     "(Datos acumulados del período comprendido entre el 1er día del año y el último día del trimestre)"},
    {1, "Ingresos computables correspondientes al conjunto de las actividades ejercidas", nullptr},
    {2, "Gastos fiscalmente deducibles correspondientes al conjunto de las actividades ejercidas", nullptr},
    {3, "Rendimiento neto ( 01 - 02 ). Si es negativa consignela con signo menos (-)", nullptr},
    {4, "20% del Importe positivo de la casilla ( 03 ) (si negativa consigne 0)", nullptr},
    {0, "A deducir: (si el importe de la casilla 04 es positivo)", nullptr},
    {5, "De los trimestres anteriores: suma de los importes positivos  de la  casilla (07) menos  suma  importes casilla (16)",
     nullptr},
    {6, "Retenciones e ingresos a cuenta soportados por las actividades incluidas en este apartado y correspondientes al "
        "período comprendido entre el primer día del año y el último día del trimestre",
     nullptr},
    {7, "Pago Fraccionado previo del trimestre ", "( 04 - 05 - 06 ).Si es negativa consignela con signo menos(-)"},
    {0, "II. Actividades agrícolas,ganaderas,forestales y pesqueras en estimación directa, modalidad normal o simplificada.",
     nullptr},
    {8, "Volumen de ingresos del trimestre (Excluidas las subvenciones de capital y las indemnizaciones)", nullptr},
    {9, "2% del importe de la casilla [08]", nullptr},
    {10, "A deducir: Retenciones e ing. a cuenta soport. por las act. incluidas en este aptdo y correspondientes al trim. ",
     nullptr},
    {11, "Pago Fraccionado previo del trimestre ", "( 09 - 10 ). Si es negativa consignela con signo menos (-)"},
    {0, "III. Total liquidación", nullptr},
    {12, "Suma pagos fraccionados previos del trimestre", "( 07 + 11 ). Si es negativa, consigne el número cero (0)."},
    {13, "A deducir: Minoración por aplicación de la deducción  art. 110.3 c) del Reglamentos del Impuesto", nullptr},
    {14, "Diferencia ( 12 - 13 ). Si se obtiene una cantidad negativa, consígnela con signo (-)", nullptr},
    {0, "A deducir: (si la diferencia anterior es positiva y con el máximo de su importe)", nullptr},
    {15, "Resultados negativos de trimestres anteriores", nullptr},
    {16, "Por destinar cantidades al pago para la adquisición o rehabilitación de la vivienda habitual:",
     "El 2% de 03 (máximo: 660.14 € por trimestre) o el 2% de (08)  (máximo: 660.14 € anuales)"},
    {17, "Total ( 14 - 15 - 16 ). Si se obtiene una cantidad negativa consígnela con signo menos (-)", nullptr},
    {0, "A deducir (exclusivamente en caso de declaración complementaria) :", nullptr},
    {18, "Result. a ingresar de anteriores autoliquidaciones presentadas por el mismo concepto, ejerc. y período", nullptr},
    {19, "Resultado de la autoliquidación ( 17 - 18 )", nullptr},
};

// The boxes whose "…" label is visible from the start and reacts to a click. 13 and 16 get a label
// too but are left out, so a click on theirs opens nothing.
const int kDesglose[] = {1, 2, 6, 8, 10, 18};

// Ties a box to its column in mod130 and to the record field with the quarter's own amount. That
// field is separate from the box itself: C01Per is one quarter's income, C01 the accumulated
// figure.
struct Apartado {
    int tipo;
    // Concatenated into the SELECT of CargaDesglose, not bound as a parameter, so it has to be a
    // literal column name from the table below.
    const char *columna;
    // A pointer to member: combined with a record it gives the field itself, which lets one dialog
    // read and write whichever box it was opened for.
    double Cls130::*periodo;
    const char *rotulo;
};

const Apartado kApartados[] = {
    {1, "c01", &Cls130::C01Per, "INGRESOS COMPUTABLES"},
    {2, "c02", &Cls130::C02Per, "GASTOS FISCALMENTE DEDUCIBLES"},
    {6, "c06", &Cls130::C06Per, "RETENCIONES E INGRESOS A CUENTA"},
    {8, "c08", &Cls130::C08Per, "VOLUMEN DE INGRESOS DEL TRIMESTRE"},
    {10, "c10", &Cls130::C10Per, "RETENCIONES E INGRESOS A CUENTA"},
    {13, "c13", &Cls130::C13Per, "MINORACION ART. 80BIS"},
    {16, "c16", &Cls130::C16Per, "PAGOS PRESTAMO ADQUISICION VIVIENDA"},
    {18, "c18", &Cls130::C18Per, "A DEDUCIR (DECLARACION COMPLEMENTARIA)"},
};

const Apartado &apartado(int tipo)
{
    for (const Apartado &a : kApartados)
        if (a.tipo == tipo)
            return a;
    // The result is a reference, so something has to be returned for a number not in the table:
    // the first row, box 1. A new breakdown therefore needs its own row, or it would edit C01Per.
    return kApartados[0];
}

QString formato(double v) { return ComGrid::FormateaNumero(v, 2, true); }

}

bool Borrador130(const QVariantMap &p)
{
    const long emp = long(p.value(QStringLiteral("Emp")).toLongLong());
    const int tri = p.value(QStringLiteral("Tri")).toInt();
    const QString cif = p.value(QStringLiteral("Cif")).toString().trimmed();
    const QString comu = p.value(QStringLiteral("CifComu")).toString().trimmed();

    // The writer in draft mode for this one return; its answer does not stop the draft.
    Gen130::OpcionesFichero130 o;
    // Equal limits narrow the writer's company range to this single company.
    o.desde = o.hasta = emp;
    o.trimestre = tri;
    o.modo = QStringLiteral("B");
    o.fechaPresentacion = QDate::currentDate();
    o.efectivo = QStringLiteral("N");
    o.cifEmpresa = cif;
    o.cifComunero = comu;
    QString fichero;
    Gen130::GeneraFichero130(o, fichero);

    // Left unopened here; FilasBorrador130 defines its columns and fills it only when it returns
    // true.
    Recordset informe;
    if (!FilasBorrador130(emp, tri, cif, comu, informe)) {
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return false;
    }
    ListasInforme &l = Mmain::Informes();
    // The list is obtained by reference and outlives this call, so parameters and formulas of an
    // earlier report are removed before the two of this one are set.
    l.vaciaParamInforme();
    l.vaciaParamFormulas();
    // Quarter 3 is printed as "3 T".
    l.ParamFormulas[1] = FormulaInforme{QStringLiteral("Periodo"), Valor(QStringLiteral("%1 T").arg(tri))};
    l.ParamFormulas[2] = FormulaInforme{QStringLiteral("Empresa"), Valor(QString::number(emp))};
    return MICristal::ImprimeInforme(informe, QStringLiteral("bor1302011.rpt"), true);
}

bool FilasBorrador130(long emp, int tri, const QString &cif, const QString &comu, Recordset &informe)
{
    const ValoresPrograma &v = Mmain::Valores();
    // The co-owner's address number of his row in the company.
    int ndir = 0;
    // Without a co-owner the address number stays 0, as it does when the query finds no row.
    if (!comu.isEmpty()) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ndni FROM mod130 WHERE emp = ? AND per = ? AND apli = ? AND ano = ? AND dni = ? "
                                          "ORDER BY ndni"),
                       {qint64(emp), tri, v.Apli, Edition::actual().ano(), comu}, v.ConnModelos);
        // Only the first row counts, so with several address numbers the lowest one is used; a
        // null becomes 0.
        if (!rs.Eof())
            ndir = int(QvaRCom::NuloACero(rs.campo(0)).aNumero());
        ModSQL::CierraRs(rs);
    }
    Cls130 r;
    // The load has to come first: Anadir, Nif() and all the boxes read below describe the record
    // it leaves.
    r.DatosPeriodo(emp, cif, tri, comu, ndir, true);
    // Anadir set after the load means that there is no stored return, so the recordset is left
    // untouched.
    if (r.Anadir)
        return false;
    const QString nif = r.Nif();
    QString nombre;
    {
        Recordset rs;
        // One NIF can have several address entries; the order makes the name come from the lowest
        // dir_ndir. If none exists the name stays empty and the rows are still produced.
        ModSQL::AbreRs(rs, QStringLiteral("SELECT dir_ape1, dir_ape2, dir_nom FROM zavoruzadi.dircon WHERE dir_nif = ? "
                                          "ORDER BY dir_ndir"),
                       {nif}, v.ConnQvinto);
        if (!rs.Eof()) {
            QStringList partes;
            // Blank parts are skipped so that no double spaces appear: "RUIZ", "" and "ANA" give
            // "RUIZ ANA".
            for (int i = 0; i < 3; ++i)
                if (const QString t = QvaRCom::NuloACadena(rs.campo(i)).trimmed(); !t.isEmpty())
                    partes << t;
            nombre = partes.join(QLatin1Char(' '));
        }
        ModSQL::CierraRs(rs);
    }
    // The position is the box number minus one, so the order must not change. Box 19 has no field
    // of its own name and takes Ingre.
    const double cajas[] = {r.C01, r.C02, r.C03, r.C04, r.C05, r.C06, r.C07, r.C08, r.C09, r.C10,
                            r.C11, r.C12, r.C13, r.C14, r.C15, r.C16, r.C17, r.C18, r.Ingre};
    QList<QVector<QVariant>> filas;
    for (const Fila130 &f : kFilas) {
        // Headings carry no amount, and caja - 1 would be -1 for them.
        if (f.caja == 0)
            continue;
        QString concepto = QString::fromUtf8(f.rotulo).trimmed();
        if (f.segundo)
            concepto += QLatin1Char(' ') + QString::fromUtf8(f.segundo).trimmed();
        // The box number is padded to two digits, so 7 becomes "07". The five values follow the
        // order of the columns opened below.
        filas << QVector<QVariant>{nif, nombre, QStringLiteral("%1").arg(f.caja, 2, 10, QLatin1Char('0')), concepto,
                                   cajas[f.caja - 1]};
    }
    informe.abre({QStringLiteral("Nif"), QStringLiteral("NomEmp"), QStringLiteral("Casilla"), QStringLiteral("Concepto"),
                  QStringLiteral("Importe")},
                 {QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::QString, QMetaType::Double}, filas);
    return true;
}

Frm130::Frm130(QWidget *parent) : FrmPagoFrac(QStringLiteral("130"), parent)
{
    // reg_ is still null while the controls are created, so nothing called from here may use
    // registro() or pago(); the next call creates the record.
    construye();
    Frm130::nuevoRegistro();   // this class's own: a constructor has no further override
}

// Lays out one grid row per box: caption in column 0, number in 1, amount in 2 and, for some
// boxes, the breakdown label in 3.
void Frm130::construyeCajas(QGridLayout *g)
{
    int fila = 0;
    for (const Fila130 &f : kFilas) {
        if (f.caja == 0) {
            // A heading spans the four columns and its second text takes a row of its own, whereas
            // a box's second text is appended to its caption. That is why fila is advanced
            // separately in each branch.
            g->addWidget(rotulo(QString::fromUtf8(f.rotulo), g->parentWidget(), true), fila++, 0, 1, 4);
            if (f.segundo)
                g->addWidget(rotulo(QString::fromUtf8(f.segundo), g->parentWidget()), fila++, 0, 1, 4);
            continue;
        }
        QString texto = QString::fromUtf8(f.rotulo);
        if (f.segundo)
            texto += QLatin1Char(' ') + QString::fromUtf8(f.segundo);
        g->addWidget(rotulo(texto + QStringLiteral(" ......"), g->parentWidget()), fila, 0);
        g->addWidget(new QLabel(QStringLiteral("%1").arg(f.caja, 2, 10, QLatin1Char('0')), g->parentWidget()), fila, 1);
        txtNum *t = nuevaCaja(f.caja, g->parentWidget());
        if (f.caja == 19)
            t->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; color: #C00000; }"));
        g->addWidget(t, fila, 2);
        const bool desglose = std::find(std::begin(kDesglose), std::end(kDesglose), f.caja) != std::end(kDesglose);
        if (desglose || f.caja == 13 || f.caja == 16) {
            auto *img = new QLabel(QStringLiteral("…"), g->parentWidget());
            img->setObjectName(QStringLiteral("ImgC%1").arg(f.caja, 2, 10, QLatin1Char('0')));
            img->setToolTip(QStringLiteral("Desglose"));
            img->setCursor(Qt::PointingHandCursor);
            img->setFrameShape(QFrame::Panel);
            img->setFixedSize(22, 20);
            img->setAlignment(Qt::AlignCenter);
            // The labels of 13 and 16 are created hidden, and are reachable through imagen().
            img->setVisible(desglose);
            // A QLabel has no clicked signal, so the click is caught in eventFilter, which
            // recognises the label by its entry in imagenes_.
            img->installEventFilter(this);
            imagenes_.insert(f.caja, img);
            g->addWidget(img, fila, 3);
        }
        ++fila;
    }
    g->setColumnStretch(0, 1);
}

bool Frm130::eventFilter(QObject *o, QEvent *e)
{
    // The button is not checked, so a right click opens the breakdown as well. Looking up a box
    // without a label yields null, which never equals the watched object.
    if (e->type() == QEvent::MouseButtonRelease)
        for (int c : kDesglose)
            if (o == imagenes_.value(c)) {
                AbreDesglose(c);
                return true;
            }
    return FrmPagoFrac::eventFilter(o, e);
}

void Frm130::nuevoRegistro()
{
    // The previous record is destroyed here, so a reference taken earlier from registro() is no
    // longer valid.
    reg_ = std::make_unique<Cls130>();
    reg_->Editor = this;
}

bool Frm130::cargaRegistro(int p)
{
    reg_->DatosPeriodo(Emp, NifEmpresa, p, DniComu, NdirComu, false);
    // True when a stored return was found for the quarter.
    return !reg_->Anadir;
}

void Frm130::pendiente(int p)
{
    FrmPagoFrac::pendiente(p);
    reg_->CeutaMelilla();
}

void Frm130::AbreDesglose(int caja)
{
    // The state of the save button is the gate for both ways in, click and key.
    if (!Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)))
        return;
    auto *d = new Frm130Des(this, caja, reg_.get(), PuedeModificar);
    // The dialog is deleted once exec() ends, so d must not be used after it. Being modal, it does
    // not outlive the record whose raw pointer it receives.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->exec();
}

void Frm130::TeclaCaja(int caja, int &tecla)
{
    FrmPagoFrac::TeclaCaja(caja, tecla);
    // The base class goes first and may consume the key by setting it to 0. Enter (13) and Tab (9)
    // are let through, so moving between boxes does not open a dialog.
    if (tecla == 0 || tecla == 13 || tecla == 9)
        return;
    QLabel *img = imagenes_.value(caja);
    // Boxes 8, 10 and 18 open on any other key; 1, 2 and 6 only while their label is visible.
    const bool abre = caja == 8 || caja == 10 || caja == 18 || ((caja == 1 || caja == 2 || caja == 6) && img && img->isVisible());
    if (abre) {
        // Consumes the key, so the character is not typed into the box as well.
        tecla = 0;
        AbreDesglose(caja);
    }
}

// ---------------------------------------------------------------------------

Frm130Des::Frm130Des(Frm130 *editor, int tipo, Cls130 *registro, bool modo)
    : QDialog(editor), Tipo(tipo), Cl130(registro), Modo(modo), editor_(editor)
{
    setObjectName(QStringLiteral("Frm130Des"));
    setWindowTitle(QStringLiteral("Desglose"));
    auto *v = new QVBoxLayout(this);
    auto *marco = new QFrame(this);
    marco->setFrameShape(QFrame::StyledPanel);
    auto *m = new QGridLayout(marco);
    m->addWidget(new QLabel(QStringLiteral("Modificación valor del trimestre "), marco), 0, 0, 1, 3);
    Lblemp = new QLabel(marco);
    Lblemp->setObjectName(QStringLiteral("Lblemp"));
    LblComu = new QLabel(marco);
    LblComu->setObjectName(QStringLiteral("LblComu"));
    TxtImp = new txtNum(marco);
    TxtImp->setObjectName(QStringLiteral("TxtImp"));
    TxtImp->setDecimales(2);
    TxtImp->setAlignment(Qt::AlignRight);
    TxtImp->setFixedWidth(130);
    // Enter is handled by this dialog's eventFilter, which accepts the amount.
    TxtImp->setTeclaEnter(false);
    TxtImp->installEventFilter(this);
    m->addWidget(Lblemp, 1, 0, 1, 3);
    m->addWidget(LblComu, 2, 0, 1, 3);
    m->addWidget(new QLabel(QStringLiteral("Importe Trimestre..."), marco), 3, 0);
    m->addWidget(TxtImp, 3, 1);
    v->addWidget(marco);
    auto *ap = new QHBoxLayout;
    ap->addWidget(new QLabel(QStringLiteral("Apartado:"), this));
    LblAptdo = new QLabel(this);
    LblAptdo->setObjectName(QStringLiteral("LblAptdo"));
    QFont f = LblAptdo->font();
    f.setBold(true);
    LblAptdo->setFont(f);
    ap->addWidget(LblAptdo, 1);
    v->addLayout(ap);

    const QStringList cabeceras{QStringLiteral("Empresa"), QStringLiteral("Cif"), QStringLiteral("1T"),
                                QStringLiteral("2T"), QStringLiteral("3T"), QStringLiteral("4T")};
    Grid = new QTableWidget(0, 6, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(cabeceras);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    // The totals are a separate one-row table, so they stay in view while the companies scroll.
    // Both tables get the same column widths below to keep the quarters aligned.
    Pie = new QTableWidget(1, 6, this);
    Pie->setObjectName(QStringLiteral("Pie"));
    Pie->horizontalHeader()->hide();
    Pie->verticalHeader()->hide();
    Pie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pie->setFixedHeight(Pie->verticalHeader()->defaultSectionSize() + 4);
    Pie->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < 6; ++c) {
        const int ancho = c == 0 ? 70 : c == 1 ? 100 : 110;
        Grid->setColumnWidth(c, ancho);
        Pie->setColumnWidth(c, ancho);
    }
    v->addWidget(Grid, 1);
    v->addWidget(Pie);
    auto *tot = new QHBoxLayout;
    tot->addStretch(1);
    tot->addWidget(new QLabel(QStringLiteral("Total Anual.."), this));
    TxtTot = new txtNum(this);
    TxtTot->setObjectName(QStringLiteral("TxtTot"));
    TxtTot->setDecimales(2);
    TxtTot->setAlignment(Qt::AlignRight);
    TxtTot->setLocked(true);
    TxtTot->setFixedWidth(130);
    tot->addWidget(TxtTot);
    v->addLayout(tot);
    auto *nj = new QHBoxLayout;
    LblNJust = new QLabel(QStringLiteral("Nº Justificante Declaración Anterior............."), this);
    LblNJust->setObjectName(QStringLiteral("LblNJust"));
    txtNJust = new txtLetras(this);
    txtNJust->setObjectName(QStringLiteral("txtNJust"));
    txtNJust->setMaxLength(13);
    nj->addWidget(LblNJust);
    nj->addWidget(txtNJust);
    nj->addStretch(1);
    v->addLayout(nj);
    LblPos = new QLabel(QStringLiteral("NO se puede modificar el importe, existen datos en trimestres posteriores"), this);
    LblPos->setObjectName(QStringLiteral("LblPos"));
    LblPos->setStyleSheet(QStringLiteral("color: #C00000"));
    v->addWidget(LblPos);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    CmdGra1 = new QvBoton(this);
    CmdGra1->setObjectName(QStringLiteral("CmdGra1"));
    CmdGra1->setText(QStringLiteral("Aceptar"));
    CmdSal1 = new QvBoton(this);
    CmdSal1->setObjectName(QStringLiteral("CmdSal1"));
    CmdSal1->setText(QStringLiteral("Cancelar"));
    // In a dialog, Enter would otherwise press an auto-default button, for instance while the
    // receipt number has the focus.
    CmdGra1->setAutoDefault(false);
    CmdSal1->setAutoDefault(false);
    b->addWidget(CmdGra1);
    b->addWidget(CmdSal1);
    v->addLayout(b);
    connect(CmdGra1, &QPushButton::clicked, this, &Frm130Des::GrabaImporte);
    connect(CmdSal1, &QPushButton::clicked, this, &Frm130Des::Cancela);
    resize(640, 420);

    Lblemp->setText(QStringLiteral("Empresa: ") + QString::number(Cl130->Emp) + QStringLiteral(" - ") + editor->Lblnemp->text());
    if (editor->FraComu->isVisible())
        LblComu->setText(QStringLiteral("Comunero: ") + editor->TxtnomCom->text());
    // The amounts of 13 and 16 are shown but cannot be typed here, even when the return may be
    // modified.
    TxtImp->setEnabled(Modo && Tipo != 13 && Tipo != 16);
    LblPos->setVisible(!Modo);
    CargaDesglose();
}

// Returns a reference, so it serves to read and to assign: with Tipo 6 it is the record's C06Per.
double &Frm130Des::importe() { return Cl130->*apartado(Tipo).periodo; }

// The taxpayer whose returns are gathered: the co-owner if the record has one, otherwise the
// company.
QString Frm130Des::nif() const { return Cl130->CifComu.isEmpty() ? Cl130->Cif : Cl130->CifComu; }

// Fills the dialog from the record and the stored rows. It runs on opening and again on accepting,
// and overwrites the amount and receipt fields with the record's values.
void Frm130Des::CargaDesglose()
{
    const bool just = Tipo == 18;
    LblNJust->setVisible(just);
    txtNJust->setVisible(just);
    txtNJust->setText(Cl130->Numcomple);
    Grid->setRowCount(0);
    const Apartado &a = apartado(Tipo);
    LblAptdo->setText(QString::fromUtf8(a.rotulo));
    TxtImp->setValor(importe());
    const QString n = nif();
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    // Takes the taxpayer's rows from every company, whether he appears as declarant or as
    // co-owner, up to the record's quarter. The loop starts a grid row when emp changes, so it
    // depends on the order by company.
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT emp,cif,per,") + QString::fromLatin1(a.columna)
                       + QStringLiteral(" AS casilla FROM mod130 WHERE per <= ? AND ano = ? AND apli = ? AND (dni = ? OR cif = ?) "
                                        "ORDER BY emp, per"),
                   {Cl130->Per, Cl130->edicion().ano(), v.Apli, n, n}, v.ConnModelos);
    long anterior = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
        const int p = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero());
        // Rows (5, 1T), (5, 2T), (8, 1T) give two grid rows, one for company 5 and one for company
        // 8.
        if (emp != anterior || Grid->rowCount() == 0) {
            anterior = emp;
            const int f = Grid->rowCount();
            Grid->insertRow(f);
            Grid->setItem(f, 0, new QTableWidgetItem(QString::number(emp)));
            Grid->setItem(f, 1, new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("cif")))));
        }
        if (p < 1 || p > 4)
            continue;
        // The quarter being edited shows the amount in memory, not the stored one, so the totals
        // already include a change that has not been saved.
        const double valor = (emp == Cl130->Emp && p == Cl130->Per)
                                 ? importe()
                                 : QvaRCom::NuloACero(rs.campo(QStringLiteral("casilla"))).aNumero();
        auto *it = new QTableWidgetItem(formato(valor));
        // The number is kept beside its formatted text; the totals add this value and never parse
        // the text.
        it->setData(Qt::UserRole, valor);
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The quarters follow the company and NIF columns: the third quarter goes to column 4.
        Grid->setItem(Grid->rowCount() - 1, 1 + p, it);
    }
    ModSQL::CierraRs(rs);
    Totales();
}

void Frm130Des::Totales()
{
    double total = 0;
    for (int c = 2; c <= 5; ++c) {
        double s = 0;
        for (int f = 0; f < Grid->rowCount(); ++f)
            if (QTableWidgetItem *it = Grid->item(f, c))
                s += it->data(Qt::UserRole).toDouble();
        // The first quarter's total is shown even when it is zero; the others stay blank then.
        auto *it = new QTableWidgetItem(c == 2 || s != 0 ? formato(s) : QString());
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Pie->setItem(0, c, it);
        total += s;
    }
    // As the query stops at the record's quarter, this is the accumulated total to that quarter:
    // 100, 200 and 300 up to 3T give 600.
    TxtTot->setValor(total);
}

void Frm130Des::GrabaImporte()
{
    Modificado = true;
    // Goes into the record before the reload below, which reads it back for the current quarter's
    // cell.
    importe() = TxtImp->Valor();
    // Only the complementary box carries the earlier receipt number.
    if (Tipo == 18)
        Cl130->Numcomple = txtNJust->text();
    // Must follow the assignments above, since it resets both fields from the record. It also
    // refreshes TxtTot and the grid, from which the boxes are taken below.
    CargaDesglose();
    // Boxes 1, 2 and 6 accumulate over the year, so after the first quarter all three are rebuilt,
    // not just the edited one.
    if (Cl130->Per > 1) {
        Cl130->C01 = Cl130->C02 = Cl130->C06 = 0;
        const QString n = nif();
        const ValoresPrograma &v = Mmain::Valores();
        Recordset rs;
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT emp,per,c01,c02,c06 FROM mod130 WHERE (cif = ? OR dni = ?) AND ano = ? AND apli = ? "
                                      "AND per <= ?"),
                       {n, n, Cl130->edicion().ano(), v.Apli, Cl130->Per}, v.ConnModelos);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(rs.campo(QStringLiteral("emp"))).aNumero());
            const int p = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("per"))).aNumero());
            // The stored row of this quarter is skipped because its amounts in memory are added
            // after the loop. With 1000 in 1T and a 2T changed from 400 to 500, the result is
            // 1500; counting the row would give 1900.
            if (emp == Cl130->Emp && p == Cl130->Per)
                continue;
            Cl130->C01 += QvaRCom::NuloACero(rs.campo(QStringLiteral("c01"))).aNumero();
            Cl130->C02 += QvaRCom::NuloACero(rs.campo(QStringLiteral("c02"))).aNumero();
            Cl130->C06 += QvaRCom::NuloACero(rs.campo(QStringLiteral("c06"))).aNumero();
        }
        ModSQL::CierraRs(rs);
        Cl130->C01 += Cl130->C01Per;
        Cl130->C02 += Cl130->C02Per;
        Cl130->C06 += Cl130->C06Per;
    }
    // Sets the edited box itself: 1, 2, 6 and 18 from the accumulated total, 8 and 10 from this
    // quarter's column alone, 13 and 16 from the amount field.
    switch (Tipo) {
    case 1: Cl130->C01 = TxtTot->Valor(); break;
    case 2: Cl130->C02 = TxtTot->Valor(); break;
    case 6: Cl130->C06 = TxtTot->Valor(); break;
    case 18: Cl130->C18 = TxtTot->Valor(); break;
    // The quarter's boxes hold the taxpayer's total of the quarter, as the return gathers it.
    case 8: Cl130->C08 = totalTrimestre(); break;
    case 10: Cl130->C10 = totalTrimestre(); break;
    case 13: Cl130->C13 = TxtImp->Valor(); break;
    case 16: Cl130->C16 = TxtImp->Valor(); break;
    default: break;
    }
    // Comes last because it recalculates the return from the boxes just set, then closes.
    Cancela();
}

double Frm130Des::totalTrimestre() const
{
    double s = 0;
    // The record's quarter in the grid: for Per 2 it is column 3, "2T", added over all the
    // companies listed.
    const int c = 1 + Cl130->Per;
    for (int f = 0; f < Grid->rowCount(); ++f)
        if (QTableWidgetItem *it = Grid->item(f, c))
            s += it->data(Qt::UserRole).toDouble();
    return s;
}

// The common exit of the dialog, after accepting as well as after cancelling. Modificado tells
// them apart: only GrabaImporte sets it, so a plain cancel leaves the record as it was.
void Frm130Des::Cancela()
{
    if (Modificado) {
        // The dependent boxes are calculated before AsignaValores is called, and the editor is
        // then marked so that the change counts as pending.
        Cl130->CalculaModelo(false);
        Cl130->AsignaValores();
        editor_->Modificado = true;
    }
    // The base accept() is used on both paths. Calling reject() here would come back to Cancela
    // without end, because it is overridden to call it.
    QDialog::accept();
}

bool Frm130Des::eventFilter(QObject *o, QEvent *e)
{
    if (o == TxtImp && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Enter in the amount does the same as the accept button. The event stops here, since the
        // dialog may already be closed.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            GrabaImporte();
            return true;
        }
        // The receipt number is visible only for box 18, so in the other breakdowns the Up key
        // keeps its usual handling.
        if (k->key() == Qt::Key_Up && txtNJust->isVisible() && txtNJust->isEnabled()) {
            txtNJust->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Frm130Des::keyReleaseEvent(QKeyEvent *e)
{
    // 27 is the Escape key.
    if (Familia::codigoTecla(e) == 27) {
        Cancela();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

// QDialog calls this on Escape and when the window is closed, so those exits also pass through
// Cancela.
void Frm130Des::reject() { Cancela(); }
