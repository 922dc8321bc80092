/*
 * Builds and drives the window that edits one company's return for one payment period. CargaModelo
 * is the centre: it makes a fresh Cls202 in reg_, gives it the Controles adapter so that the
 * record reads and writes the boxes by name, clears and opens the boxes of the modality in
 * Modo202, and then loads the stored period. Enter in a box makes the record take the values back
 * through RecuperaValores, and GuardaModelo stores them through guardado, which works with the
 * copy held in copia_. Moving to another company or period asks PuedeDejar first. Emp and the text
 * of Txtper say which return is open, so both must be set before a load, and cargando_ keeps the
 * load's own writes from counting as edits.
 */
#include "models/m202/win/frm202nu.h"

#include "bridge/win/bloquea_modelo.h"
#include "common/consulta_web.h"
#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "models/comun/estado_declaracion.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/comun/borrado.h"
#include "models/comun/win/cabecera_periodo.h"
#include "models/comun/win/cambios_editor.h"
#include "models/m202/gen202.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/frmverhis.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    // Captions built with an empty name get no object name, so findChild cannot reach them by
    // name.
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    l->setWordWrap(true);
    return l;
}
// A label that looks like a link but has no click of its own: the owner must install the window's
// event filter on it and give it an action in eventFilter.
QLabel *enlace(const QString &nombre, const QString &texto, QWidget *padre)
{
    QLabel *l = etiqueta(nombre, texto, padre);
    l->setWordWrap(false);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; } QLabel:disabled { color: gray; }"));
    return l;
}
QLabel *negrita(QLabel *l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
// The item whose first character is the code's (case-insensitive); -1 when none.
int buscaCodigo(const QComboBox *c, const QString &codigo)
{
    // Just the first character counts, so " 2x" and "2" both find "2 - Otras entidades...". A
    // blank code matches nothing in lists whose items begin with a digit, and gives -1.
    const QString k = codigo.trimmed().left(1).toUpper();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().left(1).toUpper() == k)
            return i;
    return -1;
}

// Rows of the liquidation: box number(s), control index(es), caption; a heading when no box.
struct Fila {
    const char *cajas;   // "01" or "05/06"; null: heading
    // i2 is 0 when the row has a single box. In a heading i1 holds a style instead of a control: 0
    // is bold, -1 is plain text.
    int i1, i2;
    // Null in the rows of controls 22 and 21, whose captions are made apart because they change
    // with the type of entity.
    const char *rotulo;
};
// The printed box number and the control index are different things: box 13 is control 27, box 34
// is control 19, box 20 is control 22. Code that calls Txtclave() needs the control index. The
// order of the rows is the order on screen and, as Qt tabs in order of creation, also that of the
// Tab key.
const Fila kFilas[] = {
    {nullptr, 0, 0, "A) CÁLCULO DEL PAGO FRACCIONADO: MODALIDAD ARTICULO 40.2 LIS"},
    {"01", 1, 0, "Base del pago fraccionado"},
    {"02", 2, 0, "Resultado de la declaración anterior (exclusivamente si ésta es complementaria)"},
    {"03", 3, 0, "A ingresar"},
    {nullptr, 0, 0, "B) CÁLCULO DEL PAGO FRACCIONADO: MODALIDAD ARTÍCULO 40.3 LIS"},
    {"04", 4, 0, "Resultado contable (después de IS)"},
    {nullptr, -1, 0, "Correcciones al resultado contable:                         Aumentos / Disminuciones"},
    {"05/06", 5, 23, "Corrección por Impuesto sobre Sociedades"},
    {"36/37", 36, 37, "Reversión del 30% del importe de los gastos amortiz. contable (art. 7 Ley 16/2012)"},
    {"07/08", 24, 25, "Resto correcciones resultado contable, excepto comp. BI Negativa ej. ant."},
    {"38/39", 38, 39, "Total"},
    {"13", 27, 0, "Base imponible previa"},
    {"44", 44, 0, "Remanente reserva de capitalización no aplicada por insuficiencia de base"},
    {"14", 6, 0, "Compensación de bases imponibles negativas de períodos anteriores"},
    {"45/46", 45, 46, "Reserva de nivelación (art. 105 LIS) (sólo entidades que cumplan los requisitos del art. 101 LIS y "
                      "apliquen tipo de gravamen art. 29.1, 1º párrafo LIS)"},
    {nullptr, 0, 0, "B1. CASO GENERAL(empresas con porcentaje único)"},
    {"16", 7, 0, "Base del pago fraccionado"},
    {"17", 8, 0, "Porcentaje"},
    {"47", 47, 0, "Dotaciones artículo 11.12 LIS (DA 7ª Ley 20/1990) (sólo cooperativas)"},
    {"40", 40, 0, "Compensación de cuotas negativas de períodos anteriores (sólo cooperativas)"},
    {"48/49", 48, 49, "Reserva de nivelación (art. 105 LIS) convertido en cuotas (sólo entidades que cumplan los requisitos "
                      "del art. 101 LIS y apliquen tipo gravamen art. 29.1, 1º párrafo LIS)"},
    {"18", 9, 0, "Resultado previo (clave [16] x [17] + [47] - [40] + [48] - [49])"},
    {nullptr, 0, 0, "B2. CASOS ESPECIFICOS (empresas con más de un porcentaje)"},
    {"19", 10, 0, "Base del pago fraccionado"},
    {"20", 22, 0, nullptr},
    {"23", 21, 0, nullptr},
    {"50", 50, 0, "Dotaciones del art. 11.12 LIS (DA 7ª Ley 20/1990) (sólo cooperativas)"},
    {"42", 42, 0, "Compensación de cuotas negativas de períodos anteriores (sólo cooperativas)"},
    {"51/52", 51, 52, "Reserva de nivelación (art. 105 LIS) (sólo entidades que cumplan los requisitos del art. 101 LIS y "
                      "apliquen tipo gravamen art. 29.1, 1º párrafo LIS)"},
    {"26", 13, 0, "Resultado previo (claves [22] + [25] + [50] - [42] + [51] - [52] )"},
    {"27", 14, 0, "Bonificaciones correspondientes al período computado (total)"},
    {"28", 15, 0, "Retenciones e ingresos a cuenta practicados sobre los ingresos del período computado (total)"},
    {"30", 18, 0, "Pagos fraccionados de períodos anteriores en Territorio Común (total)"},
    {"31", 17, 0, "Resultado de la declaración anterior (exclusivamente si ésta es complementaria)"},
    {"32", 29, 0, "Resultado"},
    {"33", 33, 0, "Mínimo a ingresar(sólo para empresas con CN igual o superior a 10 millones de euros)"},
    {"34", 19, 0, "Cantidad a ingresar (mayor de claves 32 y 33)"},
};
// Control indexes, not box numbers, of the amounts the user cannot type. The panel builds them
// read-only and BloqueaCalculadas locks them again after a lock change. In a paired row the first
// index decides for both, as with 38 and 39.
const int kCalculadas[] = {3, 27, 7, 9, 10, 11, 12, 13, 29, 19, 38, 39};
// Entry 0 is a null filler so that the caption's position equals the number in txtInfAd1 to
// txtInfAd9.
const char *const kInfAd[10] = {
    nullptr,
    "Parte integrada en la base imponible a nivel de cuota por operaciones de quita o espera (sólo cooperativas)",
    "Rentas de reversión de deterioros que se integran en la base imponible",
    "Importe correspondiente a la reserva para inversiones en Canarias",
    "Importe correspondiente a la bonificación prevista en el art. 26 de la Ley 19/1994",
    "Importe no computable por aplicación del régimen fiscal ZEC",
    "Importe de la minoración correspondiente a las rentas que tengan derecho a la bonificación prevista en el art. 33 LIS.",
    ("Importe excluido por operaciones de aumento de capital o fondos propios por compensación de créditos que no se "
     "integren en la base imponible por aplicación del art. 17.2 LIS"),
    "Importe renta exenta de las entidades que apliquen el régimen fiscal especial del Capítulo XIV del Título VII LIS",
    "Importe de la bonificación prevista en el art. 34 LIS"};

}

// The window's controls as the record's named values.
class Frm202Nu::Controles : public Valores202 {
public:
    // The adapter keeps a plain pointer to the window, which owns it; it must not outlive the
    // window.
    explicit Controles(Frm202Nu *w) : w_(w) {}
    // Turns a record's field name into its control. A name it does not know gives null, which
    // numero() reads as 0 and ponNumero() ignores, so a misspelt name fails silently.
    txtNum *num(const QString &c) const
    {
        // The name carries the index in brackets: "Txtclave(27)" has 12 characters, so mid(9, 2)
        // gives "27". The object names have no brackets ("Txtclave27"), which is why this goes
        // through the index and not through findChild.
        if (c.startsWith(QLatin1String("Txtclave(")))
            return w_->Txtclave(c.mid(9, c.size() - 10).toInt());
        if (c == QLatin1String("TxtPor1")) return w_->TxtPor1;
        if (c == QLatin1String("TxtPor2")) return w_->TxtPor2;
        if (c == QLatin1String("TxtQuita1")) return w_->TxtQuita1;
        if (c == QLatin1String("TxtQuita2")) return w_->TxtQuita2;
        if (c.startsWith(QLatin1String("txtInfAd"))) return w_->txtInfAd(c.mid(8).toInt());
        return nullptr;
    }
    // Marks and lists are found by object name, so the names set in construyePanel must match
    // those the record uses, letter for letter.
    QvCheck2 *chk(const QString &c) const { return w_->findChild<QvCheck2 *>(c); }
    QComboBox *cmb(const QString &c) const { return w_->findChild<QComboBox *>(c); }
    double numero(const QString &c) const override { txtNum *t = num(c); return t ? t->Valor() : 0; }
    void ponNumero(const QString &c, double v) override
    {
        if (txtNum *t = num(c))
            t->setValor(v);
    }
    // An empty or invalid date reaches the record as FechaCero, and ponFecha turns that value back
    // into an empty box, so the zero date is not shown to the user.
    QDate fecha() const override
    {
        const QDate d = w_->Txtfec->Fecha();
        return d.isValid() ? d : QvaRCom::FechaCero();
    }
    void ponFecha(const QDate &d) override { w_->Txtfec->setFecha(QvaRCom::EsFechaCero(d) ? QDate() : d); }
    // The name is ignored here and in ponTexto: the reference number (NRS) is the one text the
    // adapter serves.
    QString texto(const QString &) const override { return w_->txtNRS->text(); }
    void ponTexto(const QString &, const QString &t) override { w_->txtNRS->setText(t); }
    bool marcado(const QString &c) const override { QvCheck2 *k = chk(c); return k && k->isChecked(); }
    void ponMarcado(const QString &c, bool m) override
    {
        if (QvCheck2 *k = chk(c))
            k->setChecked(m);
    }
    QString elemento(const QString &l) const override { QComboBox *c = cmb(l); return c ? c->currentText() : QString(); }
    void buscaElemento(const QString &l, const QString &codigo) override
    {
        QComboBox *c = cmb(l);
        if (!c)
            return;
        // The search goes by code because the position of an item can differ between the rate
        // lists of the modalities.
        int i = buscaCodigo(c, codigo);
        // A stored rate code the modality's list lacks is kept: shown as an item of its own.
        if (i < 0 && l == QLatin1String("CmbGra") && !codigo.trimmed().isEmpty()) {
            // A throwaway record with just the modality and the code is enough to ask
            // PorcentajeGravamen for the caption, and leaves the record being loaded untouched.
            // The added item lasts until CargaModelo refills the list.
            Cls202 r;
            r.M202 = w_->Modo202;
            r.Gravamen = codigo.trimmed();
            c->addItem(codigo.trimmed() + QStringLiteral(" - ") + Gen202::PorcentajeGravamen(r) + QStringLiteral(" %"));
            i = c->count() - 1;
        }
        // An unknown code falls back to the first item rather than to no selection, as code
        // elsewhere reads the current index and text.
        c->setCurrentIndex(i < 0 ? 0 : i);
    }

private:
    Frm202Nu *w_;
};

// The order matters: construye() makes PicDat and PicPrin, which the focus handler below uses, and
// reg_ must exist before a key handler can run.
Frm202Nu::Frm202Nu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm202Nu"));
    setWindowTitle(QStringLiteral("Modificación Modelo 202"));
    controles_ = std::make_unique<Controles>(this);
    construye();
    reg_ = std::make_unique<Cls202>();
    // The focused box stays in view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        // PicDat is the scrolled content, so focus moving to the toolbar or to another window does
        // not scroll it. The margins are 10 pixels across and 40 down.
        if (ahora && PicDat->isAncestorOf(ahora))
            PicPrin->ensureWidgetVisible(ahora, 10, 40);
    });
}

// Defined in this file because Controles is a complete type here, which the destruction of a smart
// pointer to it requires.
Frm202Nu::~Frm202Nu() = default;

// The text box is the one place where the open period is kept; blank or non-numeric text gives 0.
int Frm202Nu::periodo() const { return Txtper->text().trimmed().toInt(); }

// Connects a box to the unsaved-changes flag. Loading a return writes to the same boxes and fires
// the same signal, hence the test of cargando_.
void Frm202Nu::cuentaCambios(CajaFamilia *c)
{
    connect(c, &CajaFamilia::Change, this, [this](int) {
        if (!cargando_)
            Modificado = true;
    });
}

// Makes one amount box and registers it in cajas_ under its control index. LimpiaCasillas walks
// that map, so a box made by other means would not be cleared with the rest.
txtNum *Frm202Nu::caja(int i, bool soloLectura, bool negativos)
{
    auto *t = new txtNum(PicDat);
    t->setObjectName(QStringLiteral("Txtclave%1").arg(i));
    t->setIndex(i);
    t->setNegativos(negativos);
    // One more character is allowed where a minus sign may be typed.
    t->setMaxLength(negativos ? 19 : 18);
    t->setDecimales(2);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(130);
    if (soloLectura) {
        // Read-only boxes are locked, not disabled, and get their own colours so that they stand
        // out from those that can be typed in.
        t->setLocked(true);
        t->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; color: #C00000; }"));
    }
    cuentaCambios(t);
    connect(t, &CajaFamilia::KeyPress, this, [this](int i, int &k) { TeclaCaja(i, k); });
    cajas_.insert(i, t);
    return t;
}

// Builds the scrolled content with no parent of its own; PicPrin->setWidget() in construye() takes
// ownership of it.
QWidget *Frm202Nu::construyePanel()
{
    PicDat = new QWidget;
    PicDat->setObjectName(QStringLiteral("PicDat"));
    auto *v = new QVBoxLayout(PicDat);

    // Additional data of the return.
    v->addWidget(negrita(etiqueta(QString(), QStringLiteral(" Datos adicionales"), PicDat)));
    auto *g0 = new QGridLayout;
    Txtfec = new txtFec(PicDat);
    Txtfec->setObjectName(QStringLiteral("Txtfec"));
    Txtfec->setFixedWidth(100);
    txtCnae = new QLineEdit(PicDat);
    txtCnae->setObjectName(QStringLiteral("txtCnae"));
    txtCnae->setReadOnly(true);
    txtCnae->setFixedWidth(60);
    Label10 = enlace(QStringLiteral("Label10"), QStringLiteral("Instrucciones AEAT"), PicDat);
    g0->addWidget(etiqueta(QString(), QStringLiteral("Fecha de inicio del período impositivo ....."), PicDat), 0, 0);
    g0->addWidget(Txtfec, 0, 1);
    g0->addWidget(Label10, 0, 2, Qt::AlignRight);
    g0->addWidget(etiqueta(QString(), QStringLiteral("C.N.A.E. actividad principal ....."), PicDat), 1, 0);
    g0->addWidget(txtCnae, 1, 1);
    g0->setColumnStretch(2, 1);
    v->addLayout(g0);
    // The object name is what lets Controles::chk find the mark, so it is part of the contract
    // with the record and not a mere label.
    auto chk = [this](const char *nombre, const char *texto) {
        auto *c = new QvCheck2(QString::fromUtf8(texto), PicDat);
        c->setObjectName(QLatin1String(nombre));
        c->setTag(QStringLiteral("X"));
        return c;
    };
    ChkLey11 = chk("ChkLey11", "Entidad que aplica régimen Ley 11/2009");
    ChkLey49 = chk("ChkLey49", "Entidad que aplica régimen Ley 49/2002 ( sin fines lucrativos )");
    ChkCapital = chk("ChkCapital", "Entidad de capital-riesgo que aplica el régimen fiscal especial del art. 50 LIS");
    chkNav = chk("chkNav", "Entidad que aplica régimen de entidades navieras en función del tonelaje");
    ChkVolSup = chk("ChkVolSup", "Volumen de operaciones >= 6.010.121 euros");
    ChkRed = chk("ChkRed", "Entidad que cumpla los requisitos del art. 101 LIS y apliquen tipo gravamen art. 29.1, 1º párrafo LIS");
    ChkVolOpe = chk("ChkVolOpe", "Importe neto cifra de negocios de los 12 meses anteriores a la fecha de inicio del período "
                                 "impositivo es superior a 6.000.000");
    for (QvCheck2 *c : {ChkLey11, ChkLey49, ChkCapital, chkNav, ChkVolSup, ChkRed, ChkVolOpe})
        v->addWidget(c);
    auto *g1 = new QGridLayout;
    CmbTipo = new QComboBox(PicDat);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    // Both the order and the leading digit matter: RotulosTipoEntidad and HabilitaCompensacion
    // test the position (1 cooperative, 2 two rates), while buscaElemento searches by the digit.
    // Keep the two equal.
    CmbTipo->addItems({QStringLiteral("0 - No consta"), QStringLiteral("1 - Cooperativa fiscalmente protegida"),
                       QStringLiteral("2 - Otras entidades con posibilidad de aplicar 2 tipos impositivos")});
    // Left empty here because its items depend on the modality; CargaModelo fills it on each load.
    CmbGra = new QComboBox(PicDat);
    CmbGra->setObjectName(QStringLiteral("CmbGra"));
    CmbOptOpc = new QComboBox(PicDat);
    CmbOptOpc->setObjectName(QStringLiteral("CmbOptOpc"));
    // The leading digit is the code that buscaElemento looks for, so the captions may change but
    // not their first character.
    CmbOptOpc->addItems({QStringLiteral("0 - No incluido en ninguno de los supuestos siguientes"),
                         QStringLiteral("1 - Igual o superior a 10 millones de euros e inferior a 20 millones de euros"),
                         QStringLiteral("2 - Igual o superior a 20 millones de euros e inferior a 60 millones de euros"),
                         QStringLiteral("3 - Igual o superior a 60 millones de euros")});
    g1->addWidget(etiqueta(QStringLiteral("LblTipo"), QStringLiteral("Tipo......."), PicDat), 0, 0);
    g1->addWidget(CmbTipo, 0, 1);
    g1->addWidget(etiqueta(QString(), QStringLiteral("Tipo de gravamen del Impuesto de Sociedades del ejercicio en curso"), PicDat), 1, 0);
    g1->addWidget(CmbGra, 1, 1);
    g1->addWidget(etiqueta(QString(), QStringLiteral("Importe neto de la cifra de negocios en los 12 meses anteriores a la fecha "
                                                     "de inicio del período impositivo:"),
                           PicDat),
                  2, 0);
    g1->addWidget(CmbOptOpc, 2, 1);
    g1->setColumnStretch(0, 1);
    v->addLayout(g1);
    auto *h = new QHBoxLayout;
    ChkOpcEnt = chk("ChkOpcEnt", "Marque esta casilla si concurre alguna de las siguientes circunstancias.");
    ImgAyu = enlace(QStringLiteral("ImgAyu"), QStringLiteral("(?)"), PicDat);
    h->addWidget(ChkOpcEnt);
    h->addWidget(ImgAyu);
    h->addStretch(1);
    v->addLayout(h);

    // The liquidation.
    v->addWidget(negrita(etiqueta(QString(), QStringLiteral(" Liquidación"), PicDat)));
    auto *g = new QGridLayout;
    g->setVerticalSpacing(3);
    int fila = 0;
    // Lays out the liquidation from kFilas, one grid row per entry: caption, number, box and, for
    // pairs, the second number and box.
    for (const Fila &f : kFilas) {
        if (!f.cajas) {
            QLabel *l = etiqueta(QString(), QString::fromUtf8(f.rotulo), PicDat);
            if (f.i1 == 0)
                negrita(l);
            g->addWidget(l, fila++, 0, 1, 5);
            continue;
        }
        const QString num = QString::fromLatin1(f.cajas);
        // Tested on the first index only, and the result is used for the second box of a pair as
        // well.
        const bool lectura = std::find(std::begin(kCalculadas), std::end(kCalculadas), f.i1) != std::end(kCalculadas);
        // These two rows hold three boxes each and do not fit the common layout. Printed boxes 20,
        // 21 and 22 are control 22, TxtPor1 and control 11; boxes 23, 24 and 25 are control 21,
        // TxtPor2 and control 12.
        if (f.i1 == 22 || f.i1 == 21) {
            // Boxes 20-22 and 23-25: base, percentage, result.
            const bool primera = f.i1 == 22;
            QLabel *l = etiqueta(primera ? QStringLiteral("Lblhasta") : QStringLiteral("LblResto"),
                                 primera ? QStringLiteral("Base a tipo 1 ..............") : QStringLiteral("Base a tipo 2................"),
                                 PicDat);
            (primera ? Lblhasta : LblResto) = l;
            g->addWidget(l, fila, 0);
            g->addWidget(etiqueta(QString(), primera ? QStringLiteral("20") : QStringLiteral("23"), PicDat), fila, 1);
            g->addWidget(caja(f.i1), fila, 2);
            auto *p = new txtNum(PicDat);
            p->setObjectName(primera ? QStringLiteral("TxtPor1") : QStringLiteral("TxtPor2"));
            // Two digits and no decimals, so the percentage goes from 0 to 99.
            p->setEnteros(2);
            p->setDecimales(0);
            p->setNegativos(false);
            p->setFixedWidth(40);
            p->setAlignment(Qt::AlignRight);
            cuentaCambios(p);
            // The percentages are not in cajas_ and have no control index, so their keys go to
            // TeclaCasilla with the control itself.
            connect(p, &CajaFamilia::KeyPress, this, [this, p](int, int &k) { TeclaCasilla(p, k); });
            (primera ? TxtPor1 : TxtPor2) = p;
            auto *hp = new QHBoxLayout;
            hp->addWidget(etiqueta(QString(), primera ? QStringLiteral("21 Porcentaje") : QStringLiteral("24 Porcentaje"), PicDat));
            hp->addWidget(p);
            hp->addWidget(etiqueta(QString(), primera ? QStringLiteral("22") : QStringLiteral("25"), PicDat));
            // Controls 11 and 12 are not first indexes in kFilas, so they are made read-only by
            // this argument and not by the search in kCalculadas.
            hp->addWidget(caja(primera ? 11 : 12, true));
            g->addLayout(hp, fila, 3, 1, 2);
            ++fila;
            continue;
        }
        g->addWidget(etiqueta(QString(), QString::fromUtf8(f.rotulo), PicDat), fila, 0);
        const QStringList nums = num.split(QLatin1Char('/'));
        g->addWidget(etiqueta(QString(), nums.at(0), PicDat), fila, 1);
        // Controls 4, 47 and 50 are the first boxes of their rows that accept a negative amount;
        // here the control index and the printed number are the same.
        g->addWidget(caja(f.i1, lectura, f.i1 == 4 || f.i1 == 47 || f.i1 == 50), fila, 2);
        if (f.i2) {
            g->addWidget(etiqueta(QString(), nums.at(1), PicDat), fila, 3);
            g->addWidget(caja(f.i2, lectura), fila, 4);
        }
        ++fila;
    }
    // Control 8 is box 17, a percentage. The loop made it as an amount with two decimals, so its
    // format can be corrected only once the loop has created it.
    Txtclave(8)->setEnteros(2);
    Txtclave(8)->setDecimales(0);
    g->setColumnStretch(0, 1);
    v->addLayout(g);

    // Additional information.
    FrmInfAd = new QGroupBox(QStringLiteral(" Información adicional"), PicDat);
    FrmInfAd->setObjectName(QStringLiteral("FrmInfAd"));
    auto *gi = new QGridLayout(FrmInfAd);
    ChkDatAd = new QvCheck2(QStringLiteral("Comunicación de datos adicionales a la declaración"), FrmInfAd);
    ChkDatAd->setObjectName(QStringLiteral("ChkDatAd"));
    ChkDatAd->setTag(QStringLiteral("X"));
    LblAnexo = enlace(QStringLiteral("LblAnexo"), QStringLiteral("Cumplimentar anexo 202"), FrmInfAd);
    gi->addWidget(ChkDatAd, 0, 0);
    gi->addWidget(LblAnexo, 0, 1);
    txtNRS = new QLineEdit(FrmInfAd);
    txtNRS->setObjectName(QStringLiteral("txtNRS"));
    txtNRS->setMaxLength(22);
    gi->addWidget(etiqueta(QString(), QStringLiteral("Número de referencia de sociedades (NRS)"), FrmInfAd), 1, 0);
    gi->addWidget(txtNRS, 1, 1);
    // These boxes stay out of cajas_, so LimpiaCasillas clears them apart: the numbered ones
    // through infAd_, the two TxtQuita by name.
    auto nuevo = [this](const QString &nombre) {
        auto *t = new txtNum(FrmInfAd);
        t->setObjectName(nombre);
        t->setDecimales(2);
        t->setNegativos(false);
        t->setMaxLength(18);
        t->setFixedWidth(130);
        t->setAlignment(Qt::AlignRight);
        cuentaCambios(t);
        return t;
    };
    TxtQuita1 = nuevo(QStringLiteral("TxtQuita1"));
    TxtQuita2 = nuevo(QStringLiteral("TxtQuita2"));
    gi->addWidget(etiqueta(QString(), QStringLiteral("Importe excluido por operaciones de quita o espera"), FrmInfAd), 2, 0);
    gi->addWidget(TxtQuita1, 2, 1);
    gi->addWidget(etiqueta(QString(), QStringLiteral("Parte integrada en la base imponible por operaciones de quita o espera"), FrmInfAd), 3, 0);
    gi->addWidget(TxtQuita2, 3, 1);
    // The grid rows 0 to 3 are already taken, so number 1 goes to row 4 and number 9 to row 12.
    for (int i = 1; i <= 9; ++i) {
        txtNum *t = nuevo(QStringLiteral("txtInfAd%1").arg(i));
        infAd_.insert(i, t);
        gi->addWidget(etiqueta(QString(), QString::fromUtf8(kInfAd[i]), FrmInfAd), 3 + i, 0);
        gi->addWidget(t, 3 + i, 1);
        // What Enter does depends on the box. Number 1 has no action. Number 2 saves when number 3
        // is disabled, because it is then the last numbered box open to typing. Numbers 3 to 9
        // make the record take the values, and number 9 also sends the focus back to the date at
        // the top of the panel.
        connect(t, &CajaFamilia::KeyPress, this, [this, i](int, int &k) {
            if (k != 13)
                return;
            if (i == 2) {
                if (!txtInfAd(3)->isEnabled())
                    GuardaModelo();
            } else if (i >= 3) {
                reg_->RecuperaValores(true);
                if (i == 9)
                    Txtfec->setFocus();
            }
        });
    }
    for (txtNum *t : {TxtQuita1, TxtQuita2})
        connect(t, &CajaFamilia::KeyPress, this, [this](int, int &k) {
            if (k == 13)
                reg_->RecuperaValores(true);
        });
    gi->setColumnStretch(0, 1);
    v->addWidget(FrmInfAd);
    // toggled is emitted only when the mark changes, so CargaModelo also sets the link's
    // visibility itself after a load.
    connect(ChkDatAd, &QCheckBox::toggled, this, [this](bool m) { LblAnexo->setVisible(m); });
    connect(Txtfec, &CajaFamilia::KeyPress, this, [this](int, int &k) { TeclaCasilla(Txtfec, k); });
    cuentaCambios(Txtfec);
    // textEdited comes from typing and not from setText(), so this one needs no test of cargando_.
    connect(txtNRS, &QLineEdit::textEdited, this, [this] { Modificado = true; });
    for (QLabel *l : {Label10, LblAnexo, ImgAyu})
        l->installEventFilter(this);
    // Filtered for its loss of focus, which rearms the warning of box 36 in TeclaCaja.
    Txtclave(36)->installEventFilter(this);
    return PicDat;
}

// Builds the toolbar, the header, the footer links and the panel, and only then the layouts, since
// these take controls that must already exist.
void Frm202Nu::construye()
{
    Qvtool1 = CabeceraPeriodo::Barra(this, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"),
                                     QStringLiteral("Posicionarse en un periodo y empresa especificado"));
    Qvtool1->setBotonVisible(Qvtool::Imprimir, false);
    Qvtool1->setExtra(3, QStringLiteral("Consulta "), QStringLiteral("Consultar la declaración presentada"), 0);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvBorrar: Borra(); break;
        case Qvtool::EvGrabar: GuardaModelo(); break;
        // Closing from the toolbar first requires the cooperative base to add up. Unsaved changes
        // are asked about later, in closeEvent.
        case Qvtool::EvCerrar:
            if (CompruebaBaseCooperativa())
                close();
            break;
        case Qvtool::EvAnterior: CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: CambiaEmpresa(true); break;
        case Qvtool::EvExtra1: GeneraFichero(true); break;
        case Qvtool::EvExtra2: Posiciona(); break;
        case Qvtool::EvExtra3: Consulta(); break;
        default: break;
        }
    });

    CabeceraPeriodo::Construye(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig},
                               [this](bool siguiente) { CambiaPeriodo(siguiente); });
    Lblnemp->setWordWrap(true);
    Lblestado->setWordWrap(true);
    ImgsBloqueo = ModComImpConKex::CreaImagenesBloqueo(this);
    CabeceraPeriodo::EnlacesPie(this, ImgBloqueo, LblBloqueo, LblHist);

    // Rejilla fills p with the row layout where the lock and history links are then placed, so it
    // must run before p is used.
    QHBoxLayout *p = nullptr;
    QGridLayout *cab = CabeceraPeriodo::Rejilla(this, {Txtemp, Txtper, Lblnemp, Lblestado, Cmdperante, Cmdpersig}, p);
    p->addStretch(1);
    p->addWidget(ImgBloqueo);
    p->addWidget(LblBloqueo);
    p->addSpacing(16);
    p->addWidget(LblHist);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(etiqueta(QString(), QStringLiteral("Modelo"), this));
    QLabel *n = negrita(etiqueta(QString(), QStringLiteral("202"), this));
    QFont f = n->font();
    f.setPointSize(f.pointSize() + 8);
    n->setFont(f);
    titulo->addWidget(n);
    auto *tits = new QVBoxLayout;
    for (const char *t : {"PAGO FRACCIONADO", "Impuesto sobre sociedades", "I.R. de no residentes"})
        tits->addWidget(negrita(etiqueta(QString(), QString::fromUtf8(t), this)));
    titulo->addSpacing(12);
    titulo->addLayout(tits, 1);

    PicPrin = new QScrollArea(this);
    PicPrin->setObjectName(QStringLiteral("PicPrin"));
    PicPrin->setWidgetResizable(true);
    PicPrin->setWidget(construyePanel());

    auto *v = new QVBoxLayout(this);
    v->addWidget(Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cab);
    v->addWidget(PicPrin, 1);
    setMinimumSize(920, 640);
}

// The first load waits until the window is shown, so that whoever opens it can set Emp and Tri
// first. Later shows, such as after being minimised or hidden, must not load again, as that would
// drop unsaved edits.
void Frm202Nu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    Txtper->setText(QString::number(Tri));
    PuedeModificar = true;
    MuestraEmpresa();
    // A list with items but no selection is moved to its first item, so that reading its text does
    // not give an empty code.
    for (QComboBox *c : {CmbTipo, CmbGra, CmbOptOpc})
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
}

void Frm202Nu::closeEvent(QCloseEvent *e)
{
    // PuedeDejar runs before Cierra is entered, and its answer decides whether the close goes on.
    CambiosEditor::Cierra(e, PuedeDejar());
}

// Shows the company in Emp for the period already in Txtper. It is the full refresh; a change of
// period alone needs just CargaModelo.
void Frm202Nu::MuestraEmpresa()
{
    Txtemp->setText(QString::number(Emp));
    // DatosEmpresa works on a copy of the modality, because its value is to be taken only in
    // program "C"; elsewhere Modo202 stays as it was. This has to come before CargaModelo, which
    // picks the rate list and the open boxes from Modo202 and uses NifEmpresa and DirEmpresa for a
    // pending period.
    QString modo = Modo202;
    Lblnemp->setText(QLatin1Char(' ') + ComunMod::DatosEmpresa(Emp, NifEmpresa, DirEmpresa, modo));
    if (Mmain::Valores().Apli == QLatin1String("C"))
        Modo202 = modo;
    CargaModelo(periodo());
    bool hay = false;
    txtCnae->setText(Gen202::CnaePrincipal(Txtemp->text().toLong(), hay));
}

void Frm202Nu::habilita(std::initializer_list<int> cajas, bool si)
{
    // Indexes without a control are skipped.
    for (int i : cajas)
        if (txtNum *t = Txtclave(i))
            t->setEnabled(si);
}

// Resets values but not which boxes are enabled; that is the work of PreparaCasillas. The rate
// list is not reset here because CargaModelo has just refilled it.
void Frm202Nu::LimpiaCasillas()
{
    // A pending period starts from nothing: every box, mark and list.
    for (txtNum *t : std::as_const(cajas_))
        t->setValor(0);
    for (txtNum *t : std::as_const(infAd_))
        t->setValor(0);
    for (txtNum *t : {TxtPor1, TxtPor2, TxtQuita1, TxtQuita2})
        t->setValor(0);
    Txtfec->setFecha(QDate());
    txtNRS->clear();
    for (QvCheck2 *c : {ChkLey11, ChkLey49, ChkCapital, chkNav, ChkVolSup, ChkRed, ChkVolOpe, ChkOpcEnt, ChkDatAd})
        c->setChecked(false);
    CmbTipo->setCurrentIndex(0);
    CmbOptOpc->setCurrentIndex(0);
}

// Opens or closes the additional information. A box closed here is also set to zero, so that no
// amount remains where the user cannot edit it. When open, numbers 3 to 9 still depend on
// ChkOpcEnt, the mark that says one of those special cases applies.
void Frm202Nu::HabilitaInfAdicional(bool si)
{
    if (si) {
        for (QWidget *w : std::initializer_list<QWidget *>{ChkDatAd, txtNRS, TxtQuita1, TxtQuita2, txtInfAd(1), txtInfAd(2)})
            w->setEnabled(true);
        const bool opc = ChkOpcEnt->isChecked();
        for (int i = 3; i <= 9; ++i) {
            txtInfAd(i)->setEnabled(opc);
            if (!opc)
                txtInfAd(i)->setValor(0);
        }
    } else {
        ChkDatAd->setChecked(false);
        txtNRS->clear();
        for (int i = 3; i <= 9; ++i) {
            txtInfAd(i)->setValor(0);
            txtInfAd(i)->setEnabled(false);
        }
        ChkDatAd->setEnabled(false);
        txtNRS->setEnabled(false);
    }
}

// Closes and zeroes the liquidation boxes, then opens those of the modality. "A" gets controls 1
// and 2. Other modalities share a common group, to which "B" adds 47, 48 and 49, and the rest add
// 51 and 52. It must run before DatosPeriodo, or it would wipe the stored amounts.
void Frm202Nu::PreparaCasillas()
{
    const std::initializer_list<int> lista{1, 2, 4, 5, 6, 8, 14, 15, 17, 18, 21, 22, 23, 24, 25, 27, 29, 33, 44, 45, 46, 47, 48, 49};
    habilita(lista, false);
    TxtPor1->setEnabled(false);
    TxtPor2->setEnabled(false);
    // The default start of the tax period is 1 January of the working year; a stored return can
    // replace it when loaded.
    Txtfec->setFecha(QDate(Edition::actual().ano(), 1, 1));
    for (int i : lista)
        Txtclave(i)->setValor(0);
    TxtPor1->setValor(0);
    TxtPor2->setValor(0);
    // Controls 38 and 39 are zeroed below but are not in this list: they are calculated totals,
    // kept from typing by their lock.
    habilita({37, 40, 42, 50, 51, 52}, false);
    for (int i : {37, 38, 39, 40, 42, 50, 51, 52})
        Txtclave(i)->setValor(0);
    ChkDatAd->setChecked(false);
    ChkRed->setChecked(false);
    txtNRS->clear();
    CmbGra->setCurrentIndex(0);
    CmbOptOpc->setCurrentIndex(0);
    HabilitaInfAdicional(false);
    if (Modo202 == QLatin1String("A")) {
        habilita({1, 2}, true);
    } else {
        // Controls 21 and 22, the two bases, stay closed even in modality "C": RotulosTipoEntidad
        // opens them once the type of entity is known.
        habilita({4, 5, 6, 14, 15, 17, 18, 23, 24, 25, 37, 44, 45, 46}, true);
        if (Modo202 == QLatin1String("B"))
            habilita({47, 48, 49}, true);
        else
            habilita({51, 52}, true);
        HabilitaCompensacion();
    }
}

// Runs after both calls to BloqueaModelo, on load and on a lock change, so that the calculated
// boxes end up locked whatever that call did to the window's controls. The marks and lists
// disabled here are shown but not edited in this window.
void Frm202Nu::BloqueaCalculadas()
{
    for (int i : kCalculadas)
        Txtclave(i)->setLocked(true);
    txtCnae->setReadOnly(true);
    for (QWidget *w : std::initializer_list<QWidget *>{ChkRed, ChkVolOpe, ChkVolSup, ChkLey49, ChkOpcEnt, CmbTipo, CmbGra, CmbOptOpc})
        w->setEnabled(false);
}

// Names and opens the two bases of modality "C" by type of entity and rate. It reads both lists,
// so it must run after the record has filled them.
void Frm202Nu::RotulosTipoEntidad()
{
    if (Modo202 == QLatin1String("C")) {
        const int t = CmbTipo->currentIndex();
        const QString g = CmbGra->currentText().left(1);
        bool resto = false, hasta = false;
        // A cooperative splits its base into two results and may type both.
        if (t == 1) {
            Lblhasta->setText(QStringLiteral("Rdo Cooperativo.........."));
            LblResto->setText(QStringLiteral("Rdo Extracooperativo........"));
            resto = hasta = true;
        } else if (t == 2) {
            // With two possible rates, the rate in the list is the one of the first base. Code "4"
            // names the first base as general and the second as special; other codes swap the
            // captions. The second base stays closed to typing.
            const bool cuatro = g == QLatin1String("4");
            Lblhasta->setText(cuatro ? QStringLiteral("Al Gravamen general............") : QStringLiteral("Al Gravamen especial............"));
            LblResto->setText(cuatro ? QStringLiteral("Al Gravamen especial............") : QStringLiteral("Al Gravamen general............"));
            hasta = true;
        } else {
            Lblhasta->setText(QStringLiteral("Base a tipo 1................."));
            LblResto->setText(QStringLiteral("Base a tipo 2................"));
            // For other entities both bases open together, and only with rate codes 0, 1 or 4;
            // with code 2, for instance, both stay closed.
            resto = hasta = g == QLatin1String("0") || g == QLatin1String("1") || g == QLatin1String("4");
        }
        Txtclave(21)->setEnabled(resto);
        Txtclave(22)->setEnabled(hasta);
    }
    HabilitaCompensacion();
}

// Opens the boxes for cooperatives' negative quotas: control 40 in modality "B", 42 and 50 in "C"
// when the entity is of type 1.
void Frm202Nu::HabilitaCompensacion()
{
    if (Modo202 == QLatin1String("B")) {
        Txtclave(40)->setEnabled(true);
    } else if (Modo202 == QLatin1String("C")) {
        const bool coop = CmbTipo->currentIndex() == 1;
        habilita({42, 50}, coop);
    } else {
        habilita({42, 50}, false);
    }
    // A closed box must not keep an amount. In "C" with type 2, for example, controls 42 and 50
    // are closed above and go to zero here, even if the stored return had values in them.
    for (int i : {37, 40, 42, 50})
        if (!Txtclave(i)->isEnabled())
            Txtclave(i)->setValor(0);
}

// x tells whether the period has a stored return. A null reg_ counts as not locked.
void Frm202Nu::HabilitaBotones(bool x)
{
    CabeceraPeriodo::HabilitaBotones(Qvtool1, Cmdperante, Cmdpersig, reg_ && reg_->Bloqueado, x);
}

// Replaces the record and the whole content of the window with the given period, dropping what was
// typed; callers that may have unsaved edits must settle them first. The order is clear, set
// defaults, load, lock, then adjust the boxes to what was loaded.
void Frm202Nu::CargaModelo(int per)
{
    cargando_ = true;
    Modificado = false;
    CmbGra->clear();
    // Filled before the record loads, because buscaElemento looks for the stored rate among these
    // items.
    CmbGra->addItems(Gen202::ListaGravamenes(Modo202));
    reg_ = std::make_unique<Cls202>();
    // The record must know its form before DatosPeriodo, which has no other way shown here to
    // reach the boxes. The window keeps ownership of the adapter, so it serves each new record in
    // turn.
    reg_->Formulario = controles_.get();
    LimpiaCasillas();
    reg_->Cooperativa = false;
    reg_->M202 = Modo202;
    reg_->Per = per;
    reg_->FecIni = QDate(Edition::actual().ano(), 1, 1);
    PreparaCasillas();
    const bool hay = reg_->DatosPeriodo(Emp, per);
    ModComImpConKex::BloqueaModelo(this, reg_->Bloqueado, true);
    // These three marks are disabled again after BloqueaModelo, as AlternaBloqueo also does.
    for (QvCheck2 *c : {chkNav, ChkLey11, ChkCapital})
        c->setEnabled(false);
    BloqueaCalculadas();
    RotulosTipoEntidad();
    if (!hay) {
        Lblestado->setText(QStringLiteral("Pendiente"));
        // Nothing is stored yet, so the record gets its company, period and tax number here; a
        // later save has them ready.
        reg_->Emp = int(Emp);
        reg_->Per = periodo();
        reg_->Cif = NifEmpresa;
        reg_->Ndir = QString::number(DirEmpresa);
        HabilitaBotones(false);
    } else {
        HabilitaBotones(true);
        // Status "G" is the one that leaves PuedeModificar true. The key handlers pass the flag to
        // AvisoPosteriores, and TeclaVentana does not save without it.
        PuedeModificar = reg_->List == QLatin1String("G");
        Lblestado->setText(CabeceraPeriodo::Estado(reg_->List));
    }
    // The copy of the previous return must go even when the new period has nothing stored;
    // otherwise the next save would be compared with another return.
    copia_.Olvida();
    if (hay)
        leeCopia(per);
    LblAnexo->setVisible(ChkDatAd->isChecked());
    // The filed return can be consulted only in status "T".
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Extra3), reg_->List == QLatin1String("T"));
    if (Modo202 == QLatin1String("B") || Modo202 == QLatin1String("C"))
        Txtclave(33)->setEnabled(false);
    // Repeated after the load because it depends on the minimum percentage in the record and on
    // the mark ChkOpcEnt as loaded. When that percentage is zero, the reference number and
    // additional amounts 3 to 9 are cleared from the window.
    HabilitaInfAdicional(reg_->PorMinFrag202_1 > 0);
    // Lowered last, so that none of the adjustments above marks the return as modified.
    cargando_ = false;
}

// Stores the return and says whether it is really stored. False covers a locked return, a save
// that guardado did not complete, a database error and a record still marked as new afterwards.
bool Frm202Nu::GuardaModelo()
{
    if (reg_->Bloqueado)
        return false;
    try {
        if (!guardado([&] { reg_->GrabarMod(true); }))
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    if (reg_->Anadir)
        return false;   // not stored (said by the record)
    // A disabled delete button means the period was pending until this save; there is now
    // something to delete.
    if (!Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Borrar)))
        HabilitaBotones(true);
    Lblestado->setText(QStringLiteral("Guardado"));
    Modificado = false;
    // The check comes after the save and its answer is not used: the user sees the message, but
    // the return stays stored and the result is still true.
    CompruebaBaseCooperativa();
    return true;
}

// Reads the stored return as the reference for the next save. A database error is swallowed so
// that the window can still open; guardado reads again if there is no copy by then.
void Frm202Nu::leeCopia(int per)
{
    try {
        copia_.Lee(QStringLiteral("202"), QStringLiteral("mod202"), ComunI::ClaveModelo(QStringLiteral("202"), Emp, per));
    } catch (const ErrorSql &) {
    }
}

// Common path of the two writes, saving and locking. GrabaGuardada receives the write and a reload
// that discards the edits. That reload replaces reg_, so a caller must not keep a pointer to the
// old record across this call. Database errors pass through to the caller.
bool Frm202Nu::guardado(const std::function<void()> &graba)
{
    if (!CambiosEditor::GrabaGuardada(copia_, graba, [this] {
            Modificado = false;
            CargaModelo(periodo());
        }))
        return false;
    // After the first save of a pending period there is no copy, since nothing was stored when it
    // was loaded. Reading it now gives the second save its reference.
    if (!copia_.leida() && !reg_->Anadir)
        leeCopia(periodo());
    return true;
}

// A locked return counts as having nothing to save, because GuardaModelo would refuse it and the
// user could not leave.
bool Frm202Nu::PuedeDejar()
{
    return CambiosEditor::PuedeDejar(Modificado && reg_ && !reg_->Bloqueado, [this] { return GuardaModelo(); });
}

// For entity types 1 and 2 the two partial bases must add up to the base in C10: 600 and 400 pass
// with 1000, 600 and 300 do not. Other types pass without a check. It looks at the record and not
// at the boxes, so typed values count only after RecuperaValores.
bool Frm202Nu::CompruebaBaseCooperativa()
{
    if ((reg_->TipEnt == QLatin1String("1") || reg_->TipEnt == QLatin1String("2")) && reg_->Hasta + reg_->Resto != reg_->C10) {
        ComunI::Mensaje(QStringLiteral("La Base del Pago Fraccionado tiene que ser la suma de los resultados cooperativos y "
                                       "extra-cooperativos"),
                        16, QString(), true, 2);
        return false;
    }
    return true;
}

void Frm202Nu::CambiaEmpresa(bool adelante)
{
    if (!PuedeDejar())
        return;
    // Zero or less means there is no company to move to, and the window stays where it is. The
    // period is kept across the change.
    const long c = ComunMod::EmpresaSiguiente(QStringLiteral("202"), Emp, periodo(), adelante, QString());
    if (c > 0) {
        Emp = c;
        MuestraEmpresa();
    }
}

void Frm202Nu::CambiaPeriodo(bool adelante)
{
    if (!PuedeDejar())
        return;
    int actual = periodo();
    int p = ComunMod::PeriodoSiguiente(actual, adelante, false);
    // The model has three payment periods, so a 4 is brought back to 3. Zero means there is
    // nothing before the first, and the window stays.
    if (p == 4)
        p = 3;
    if (p == 0)
        return;
    // Set before the load, because CargaModelo and what it calls read the period back from this
    // box.
    Txtper->setText(QString::number(p));
    CargaModelo(p);
}

// Edits are saved without asking, since the file is made from the stored return. The return is
// then loaded again if the listing went ahead, so that the window shows its current state.
void Frm202Nu::GeneraFichero(bool fichero)
{
    if (Modificado)
        GuardaModelo();
    long desde = Emp, hasta = Emp;
    int per = periodo();
    QString mensu = QStringLiteral("T"), ruta;
    if (ComunI::ListaModelos(desde, hasta, per, true, QStringLiteral("202"), fichero, mensu, ruta, false))
        CargaModelo(periodo());
}

void Frm202Nu::Genera()
{
    if (!PuedeDejar())
        return;
    long desde = Emp, hasta = Emp;
    ComunI::GeneraModelos(desde, hasta, periodo(), true, QStringLiteral("202"), QStringLiteral("T"), QStringLiteral("T"));
    // The company is shown again whatever the outcome, so that the window does not keep values
    // from before the run.
    MuestraEmpresa();
}

void Frm202Nu::Borra()
{
    const ComunMod::ResultadoBorrado r =
        ComunMod::Borra(ComunMod::PeticionEditor(QStringLiteral("202"), Emp, periodo(), QStringLiteral("T")));
    // A rejected deletion also reloads, so that the window matches what is stored.
    if (r.hecho || !r.rechazadas.isEmpty())
        CargaModelo(periodo());
}

void Frm202Nu::Posiciona()
{
    if (!PuedeDejar())
        return;
    // Works on copies, so that a cancelled dialog leaves the open company and period as they were.
    long emp = Emp;
    int per = periodo();
    if (ComunI::PosicionaModelo(emp, per, QStringLiteral("202"))) {
        Emp = emp;
        Txtper->setText(QString::number(per));
        MuestraEmpresa();
    }
}

// Saves pending edits first, then asks the agency's site for the return of this tax number and
// period.
void Frm202Nu::Consulta()
{
    if (Modificado)
        GuardaModelo();
    ComunI::ConsultaModeloWeb(QStringLiteral("T"), QStringLiteral("202"), QString::number(periodo()), NifEmpresa);
}

// Locks an unlocked return or unlocks a locked one. The earlier state is kept in b because the
// write changes the record, and both the value written and the final message depend on what it was
// before.
void Frm202Nu::AlternaBloqueo()
{
    const bool b = reg_->Bloqueado;
    if (reg_->Anadir)
        return;   // nothing stored to lock
    // A filed return is not unlocked without saying so.
    try {
        if (b && !ComunI::ConfirmaDesbloqueo(Emp, QStringLiteral("202"), periodo(), QString()))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    try {
        if (!guardado([&] { reg_->CambiarBloqueo(b ? QStringLiteral("N") : QStringLiteral("S")); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    ComunI::Mensaje(b ? QStringLiteral("Modelo Desbloqueado") : QStringLiteral("Modelo bloqueado"), ComunI::vbInformation);
    // The controls are set from the record's new state, followed by the same steps as in a load,
    // so that unlocking does not open boxes that must stay closed.
    ModComImpConKex::BloqueaModelo(this, reg_->Bloqueado, true);
    for (QvCheck2 *c : {chkNav, ChkLey11, ChkCapital})
        c->setEnabled(false);
    BloqueaCalculadas();
    HabilitaBotones(!reg_->Anadir);
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Extra3), reg_->List == QLatin1String("T"));
}

void Frm202Nu::VerHistorial()
{
    ComunMod::VerHistorial(QStringLiteral("202"), Txtemp->text().toInt(), Lblnemp->text(), periodo(), false);
}

// Only the site comes from DireccionAeat; the path is fixed and gives the same document whatever
// year is open.
QString Frm202Nu::DireccionInstrucciones()
{
    return ComunI::DireccionAeat(ComunI::SitioAeat::Informacion)
           + QStringLiteral("/static_files/AEAT/Contenidos_Comunes/La_Agencia_Tributaria/Modelos_y_formularios/"
                            "Declaraciones/Modelos_200_al_299/202/Instrucciones/202_instr_2018.pdf");
}

QString Frm202Nu::DireccionAnexo()
{
    return ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + QStringLiteral("/wlpl/PA17-A201/index.zul");
}

void Frm202Nu::AbreInstrucciones() { Mutilidades::AbreDocumento(DireccionInstrucciones(), 1); }
void Frm202Nu::AbreAnexo() { Mutilidades::AbreDocumento(DireccionAnexo(), 1); }

// Lists the cases meant by the mark ChkOpcEnt, the one that opens additional amounts 3 to 9.
void Frm202Nu::Ayuda()
{
    const QStringList l{
        QStringLiteral("-Entidad que aplica la Reserva para inversión en Canarias o tengan derecho a la bonificación del art. "
                       "26 Ley 19/94"),
        QStringLiteral("-Entidad que aplica el régimen ZEC"),
        QStringLiteral("-Entidad que aplica la bonificación de Ceuta y Melilla art. 33 LIS"),
        QStringLiteral("-Entidad con resultados positivos por operaciones de aumento de capital o fondos propios por "
                       "compensación de créditos que no se integran en la base imponible por aplicación del art. 17.2 LIS"),
        QStringLiteral("-Entidad parcialmente exenta que aplica el régimen fiscal especial Cap. XIV Tít. VII LIS"),
        QStringLiteral("-Entidad que aplica la bonificación del art. 34 LIS")};
    ComunI::Mensaje(l.join(QStringLiteral("\n\n")), ComunI::vbInformation, QString(), true, 5);
}

// Handles a key in a numbered box. The key goes by reference and AvisoPosteriores sees it first,
// so the tests below work on the key as it stands after that call.
void Frm202Nu::TeclaCaja(int i, int &tecla)
{
    CabeceraPeriodo::AvisoPosteriores(PuedeModificar, reg_->Bloqueado, QStringLiteral("202"), Emp, periodo(), Txtclave(i), tecla);
    if (tecla == 13) {
        // Control 2 is the last box to type in modality "A", so Enter there saves the return; in
        // other boxes it makes the record take the values.
        if (i == 2) {
            GuardaModelo();
        } else {
            reg_->RecuperaValores(true);
            // Control 21 is the second base. The sum is checked once both have been entered, and
            // after RecuperaValores, so that the record already holds the new amount.
            if (i == 21)
                CompruebaBaseCooperativa();
        }
    }
    // Warns once per visit to box 36: eventFilter clears the flag when the box loses the focus.
    // Enter and a key of 0 do not count as typing an amount.
    if (ChkRed->isChecked() && tecla != 0 && tecla != 13 && i == 36 && !avisado36_) {
        ComunI::Mensaje(QStringLiteral("Entidad que aplica incentivos de reducida dimensión, asegúrese de que es correcto "
                                       "aplicar cantidades en la casilla 36"),
                        ComunI::vbInformation);
        // Set after the message: if the box loses the focus to the dialog, the filter would clear
        // a flag set any earlier.
        avisado36_ = true;
    }
}

// The same steps for the date and the two percentages, which have no control index; Enter has no
// special case here.
void Frm202Nu::TeclaCasilla(QWidget *caja, int &tecla)
{
    CabeceraPeriodo::AvisoPosteriores(PuedeModificar, reg_->Bloqueado, QStringLiteral("202"), Emp, periodo(), caja, tecla);
    if (tecla == 13)
        reg_->RecuperaValores(true);
}

bool Frm202Nu::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && o == Txtclave(36))
        avisado36_ = false;
    const auto bloqueo = [this] { AlternaBloqueo(); };
    // Pairs each clickable label with its action; the lock picture and its text share one. The
    // event still goes on to the base class, so the labels keep their normal behaviour.
    CabeceraPeriodo::Clic(o, e, {{ImgBloqueo, bloqueo}, {LblBloqueo, bloqueo}, {LblHist, [this] { VerHistorial(); }},
                                 {Label10, [this] { AbreInstrucciones(); }}, {LblAnexo, [this] { AbreAnexo(); }},
                                 {ImgAyu, [this] { Ayuda(); }}});
    return QWidget::eventFilter(o, e);
}

void Frm202Nu::TeclaVentana(int codigo)
{
    CabeceraPeriodo::TeclaVentana(codigo, {[this] { return Qvtool1->isEnabled(); },
                                           [this](bool siguiente) { CambiaEmpresa(siguiente); },
                                           [this] {
                                               // The save key does nothing when the return may not
                                               // be modified, unlike the toolbar button, which goes
                                               // straight to GuardaModelo.
                                               if (PuedeModificar)
                                                   GuardaModelo();
                                           },
                                           [this] {
                                               // The close key has the same condition as the
                                               // toolbar's close button.
                                               if (CompruebaBaseCooperativa())
                                                   close();
                                           }});
}

// Window shortcuts act when the key is released, apart from the KeyPress signals of the boxes,
// which act when it goes down.
void Frm202Nu::keyReleaseEvent(QKeyEvent *e)
{
    TeclaVentana(Familia::codigoTecla(e));
    QWidget::keyReleaseEvent(e);
}
