/*
 * Edits one leased property in a window: a line of mod347arr for model 347, or just the property's
 * register entry for models 184 and 180. The opener fills the public fields before showing it, and
 * the first show runs carga, which reads the line or the register into the boxes. Saving validates
 * the whole form, writes the line in 347 mode under a guard against changes by others, and then
 * brings the property register and its table of holders up to date. The order of kCampos ties
 * boxes, line columns and register columns together.
 */
#include "models/m347/win/frm347arr.h"
#include "models/comun/win/lineas_editor.h"

#include "codelists/leexmlaeat.h"
#include "codelists/win/felegir.h"
#include "codelists/win/felegirxml.h"
#include "common/empresas.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/win/cambios_editor.h"
#include "models/m347/cls347.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kTw = Familia::kTwips;
// Properties, looked up by ref alone: an entry is shared by whatever companies declare the
// property, hence the question in ConfirmaCambioRegistro before it is changed.
const QString kRegistro = QStringLiteral("zavoruzadi.refcat");
// Holders of each property: a row joins a ref to a nif, with a year (ejer) that may be null or 0
// and the percentages held.
const QString kTitulares = QStringLiteral("zavoruzadi.refcatdateco");

// Text fields: index, label, line column, register column, help text, length, digits only.
struct DefCampo {
    // Goes into the object names "Txttex(i)" and "Etiqueta(i)", by which the code finds the box
    // and its label again.
    int i;
    const char *rotulo;
    // Column of mod347arr that carga reads into the box; the register has its own name for the
    // same datum in the next field.
    const char *linea;
    const char *registro;
    const char *ayuda;
    // Besides limiting the text, it sets the layout: a box of 30 characters or more spans three
    // grid columns.
    int largo;
    bool digitos;
};
// The order is binding. GrabaArrendamiento pairs these rows one by one with its list of Cls347Arr
// fields, and ActualizaInmueble builds its SQL values from them, skipping row 7. A row added,
// removed or moved here needs the same change in both places and in kColumnasRegistro.
const DefCampo kCampos[] = {
    {7, "Referencia catastral", "b347Arr_refa", "Ref", "Si no dispone de referencia catastral cumplimente: SINRC1, SINRC2, SINRC3....", 25, false},
    {8, "Tipo Via", "b347Arr_siga", "Sig", "Tipo de vía", 5, false},
    {9, "Dirección", "b347Arr_doma", "Dom", "Domicilio del local", 50, false},
    {10, "Tipo Num", "b347Arr_tiponum", "TipoNum", "Tipo de numeración: NUM, KM., S/N, OTR", 3, false},
    {11, "Número", "b347Arr_numa", "Num", "Número de la calle", 5, true},
    {12, "Calif Num", "b347Arr_califica", "Calific", "Calificador del número: BIS, DUP, MOD, ANT, metros si Tipo Numeración=KM.", 3, false},
    {13, "Bloque", "b347Arr_bloque", "Bloque", "Bloque", 3, false},
    {14, "Portal", "b347Arr_portal", "Portal", "Portal", 3, false},
    {15, "Escale", "b347Arr_esca", "Esc", "Escalera", 3, false},
    {16, "Piso", "b347Arr_pisa", "Pis", "Piso", 3, false},
    {17, "Puerta", "b347Arr_puea", "Pue", "Puerta", 3, false},
    {18, "Datos complementarios del domicilio", "b347Arr_complemento", "Comple", "Datos complementarios del domicilio", 40, false},
    {19, "Localidad o población", "b347Arr_pob", "Pob", "Localidad o Población", 30, false},
    {20, "Municipio", "b347Arr_muna", "Mun", "Municipio", 30, false},
    {21, "C.Mun", "b347Arr_codmun", "CodMun", "Código de Municipio", 5, true},
    {22, "C.Pro", "b347Arr_cppa", "CPro", "Código de Provincia", 2, true},
    {23, "Cod.Pos", "b347Arr_codpos", "CPos", "Código Postal", 5, true},
};
// The first character of each text is the stored code: CodigoLista saves it and BuscaEnLista finds
// the entry by it, so each text must begin with its own digit.
const char *const kNaturalezas[] = {"1. Inmueble urbano", "2. Inmueble rústico"};
// As with the natures, the leading digit is what gets stored. HabilitaSituacion and ValidaCampo
// also test for code 5, so renumbering these texts would change their behaviour.
const char *const kSituaciones[] = {
    "1. Inmueble con referencia catastral situado en cualquier punto del territorio español, excepto País Vasco y Navarra.",
    "2. Inmueble situado en la Comunidad Autónoma del País Vasco.",
    "3. Inmueble situado en la Comunidad Foral de Navarra.",
    "4. Inmueble en cualquiera de las situaciones anteriores pero sin referencia catastral.",
    "5. Inmueble situado en el extranjero."};

// Writes a percentage with a decimal comma and no idle zeros: 40 gives "40", 12.5 gives "12,5" and
// 33.33 stays "33,33".
QString numeroTexto(double v)
{
    QString s = QString::number(v, 'f', 2);
    if (s.endsWith(QLatin1String(".00")))
        s.chop(3);
    else if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The agency's street-type code of a two-letter abbreviation that the property
// register and the address book keep ("CL" is "CALLE"): the street type of the
// same name; empty when the text is no abbreviation or already a street type.
QString TipoViaDeSigla(const QString &texto)
{
    const QString t = texto.toUpper();
    // Descriptions are compared without accents, case or outer blanks, because the two tables may
    // spell the same street type differently. Decomposing first splits an accented letter into
    // letter plus mark, and the marks are then removed.
    const auto clave = [](const QString &s) {
        static const QRegularExpression marcas(QStringLiteral("\\p{Mn}"));
        QString n = s.normalized(QString::NormalizationForm_D);
        n.remove(marcas);
        return n.trimmed().toUpper();
    };
    // A text that is already a street type wins over an abbreviation with the same letters, so a
    // valid code is not converted into another one.
    for (const ElementoLista &e : LeeXmlAeat::TablaTiposVia())
        if (e.Clave == t)
            return QString();
    for (const ElementoLista &s : LeeXmlAeat::TablaSiglas()) {
        if (s.Clave != t)
            continue;
        for (const ElementoLista &e : LeeXmlAeat::TablaTiposVia())
            if (clave(e.Descripcion) == clave(s.Descripcion))
                return e.Clave;
    }
    // Reached when the abbreviation is unknown or no street type has its description; ValidaCampo
    // then tests the text as typed.
    return QString();
}

}

Frm347Arr::Frm347Arr(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm347Arr"));
    setWindowTitle(QStringLiteral("Arrendamientos locales de negocios"));
    construye();
}

Frm347Arr::~Frm347Arr() = default;

// Finds the box by object name at each call and gives null for an index not in kCampos.
txtLetras *Frm347Arr::Txttex(int i) const { return findChild<txtLetras *>(QStringLiteral("Txttex(%1)").arg(i)); }
txtNum *Frm347Arr::Txtnum(int i) const { return findChild<txtNum *>(QStringLiteral("Txtnum(%1)").arg(i)); }

// Any other value, empty included, means a 347 lease line, which is how the editor of model 347
// opens the window.
bool Frm347Arr::modo347() const { return Modelo != QLatin1String("184") && Modelo != QLatin1String("180"); }

QString Frm347Arr::CodigoLista(const QComboBox *c) { return c->currentText().left(1); }

// Selects the entry whose text starts with the code's first character: "2" selects the second
// nature. An empty or unknown code falls back to the first entry, so the list does not keep the
// choice of the property shown before.
void Frm347Arr::BuscaEnLista(QComboBox *c, const QString &codigo)
{
    const QString k = codigo.trimmed().left(1);
    int i = 0;
    for (int n = 0; n < c->count(); ++n)
        if (!k.isEmpty() && c->itemText(n).left(1) == k) {
            i = n;
            break;
        }
    c->setCurrentIndex(i);
}

void Frm347Arr::construye()
{
    Barra = new Qvtool(this);
    Barra->setObjectName(QStringLiteral("Qvtool"));
    Barra->setSoloGrabarYCerrar();
    connect(Barra, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvGrabar)
            GrabaArrendamiento();
        else if (ev == Qvtool::EvCerrar)
            Salir();
    });
    auto *cab = new QLabel(QStringLiteral("Arrendamientos locales de negocios."), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    cab->setFont(f);
    LblArren = new QLabel(QStringLiteral("Arrendatario"), this);
    LblArren->setObjectName(QStringLiteral("LblArren"));
    LblCod = new QLabel(this);
    LblCod->setObjectName(QStringLiteral("LblCod"));
    LblCod->hide();

    Frame1 = new QGroupBox(QStringLiteral("Datos Arrendamientos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *g = new QGridLayout(Frame1);
    g->setVerticalSpacing(3);
    LblNat = new QLabel(QStringLiteral("Naturaleza del Inmueble"), Frame1);
    LblNat->setObjectName(QStringLiteral("LblNat"));
    CmbNat = new QComboBox(Frame1);
    CmbNat->setObjectName(QStringLiteral("CmbNat"));
    CmbNat->setToolTip(QStringLiteral("Seleccione la naturaleza del inmueble"));
    for (const char *n : kNaturalezas)
        CmbNat->addItem(QString::fromUtf8(n));
    lblImp = new QLabel(QStringLiteral("Importe"), Frame1);
    lblImp->setObjectName(QStringLiteral("lblImp"));
    auto *imp = new txtNum(Frame1);
    imp->setObjectName(QStringLiteral("Txtnum(3)"));
    imp->setIndex(3);
    imp->setEnteros(13);
    imp->setDecimales(2);
    imp->setNegativos(false);
    imp->setValor(0);
    imp->setToolTip(QStringLiteral("Importe de la operación del arrendamiento"));
    lblSitu = new QLabel(QStringLiteral("Situación del Inmueble"), Frame1);
    lblSitu->setObjectName(QStringLiteral("lblSitu"));
    Cmbsitua = new QComboBox(Frame1);
    Cmbsitua->setObjectName(QStringLiteral("Cmbsitua"));
    Cmbsitua->setToolTip(QStringLiteral("Seleccione la situación del Inmueble"));
    for (const char *s : kSituaciones)
        Cmbsitua->addItem(QString::fromUtf8(s));
    // Its longest situation shown whole.
    Cmbsitua->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Connected after the list is filled: adding the first entry changes the current index, and
    // HabilitaSituacion would then reach for text boxes that the loop further down has not created
    // yet.
    connect(Cmbsitua, &QComboBox::currentIndexChanged, this, [this] { HabilitaSituacion(); });
    for (QWidget *w : std::initializer_list<QWidget *>{CmbNat, imp, Cmbsitua})
        w->installEventFilter(this);

    auto *fila0 = new QHBoxLayout;
    fila0->addWidget(LblNat);
    fila0->addWidget(CmbNat);
    fila0->addStretch(1);
    auto *fila1 = new QHBoxLayout;
    fila1->setObjectName(QStringLiteral("fila1"));
    fila1->addWidget(lblImp);
    fila1->addWidget(imp);
    fila1->addStretch(1);
    // The situation on a row of its own: its texts are long.
    auto *filaSitu = new QHBoxLayout;
    filaSitu->addWidget(lblSitu);
    filaSitu->addWidget(Cmbsitua);
    filaSitu->addStretch(1);
    g->addLayout(fila0, 0, 0, 1, 10);
    g->addLayout(fila1, 1, 0, 1, 10);
    g->addLayout(filaSitu, 2, 0, 1, 10);

    // Reference, street type and address; number to municipality code; municipality to postcode.
    int col[6] = {0, 0, 0, 0, 0, 0};
    // Boxes are created in table order, which is also the order focusNextChild follows. The grid
    // row is chosen apart from it, so the focus goes from 19 on the second row of boxes to 20 on
    // the third and back up to 21.
    for (const DefCampo &d : kCampos) {
        auto *t = new txtLetras(Frame1);
        t->setObjectName(QStringLiteral("Txttex(%1)").arg(d.i));
        t->setIndex(d.i);
        t->setMaxLength(d.largo);
        t->setSoloDigitos(d.digitos);
        if (d.i == 10)   // letters and digits, of the symbols only "/" (S/N)
            t->setCaracteres(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/"));
        t->setMinimumWidth(d.i == 7 ? 2600 / kTw : 750 / kTw);
        t->setToolTip(QString::fromUtf8(d.ayuda));
        t->installEventFilter(this);
        auto *l = new QLabel(QString::fromUtf8(d.rotulo), Frame1);
        l->setObjectName(QStringLiteral("Etiqueta(%1)").arg(d.i));
        // Boxes 7 to 9 share the first row, 18, 20, 22 and 23 the last, and the others the middle
        // one. col keeps the next free column of each row: 7 takes column 0, 8 column 1, and 9,
        // with its 50 characters, columns 2 to 4.
        const int fila = d.i <= 9 ? 3 : (d.i == 18 || d.i == 20 || d.i >= 22) ? 5 : 4;
        auto *cel = new QVBoxLayout;
        cel->setSpacing(0);
        cel->addWidget(l);
        cel->addWidget(t);
        g->addLayout(cel, fila, col[fila], 1, d.largo >= 30 ? 3 : 1);
        col[fila] += d.largo >= 30 ? 3 : 1;
        // Enter works as "next box". The key arrives by reference, and setting it to 0 marks it as
        // used up.
        connect(t, &CajaFamilia::KeyDown, this, [this, d](int, int &tecla, int) {
            if (tecla != 13)
                return;
            // From the additional address data the focus jumps to the province, passing over 19 to
            // 21. With a property abroad the province is disabled and there is nothing left to
            // fill in, so Enter saves.
            if (d.i == 18) {
                if (Txttex(22)->isEnabled())
                    Txttex(22)->setFocus();
                else
                    GrabaArrendamiento();
                tecla = 0;
                return;
            }
            // The postcode is the last box, so Enter saves; the check of the whole form in
            // GrabaArrendamiento takes the place of a check of this box.
            if (d.i == 23) {
                tecla = 0;
                GrabaArrendamiento();
                return;
            }
            // A box that fails its check stops the move to the next one; ValidaCampo has already
            // shown its list or message and seen to the focus.
            if (!ValidaCampo(Txttex(d.i), false)) {
                tecla = 0;
                return;
            }
            tecla = 0;
            focusNextChild();
        });
    }
    Label4 = new QLabel(QStringLiteral("* Datos obligatorios"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4(0)"));
    Label4->hide();
    g->addWidget(Label4, 6, 0, 1, 4);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(Barra);
    v->addWidget(cab);
    v->addWidget(LblArren);
    v->addWidget(Frame1);
    v->addWidget(LblCod);

    auto atajo = [this](const QKeySequence &k, auto f) {
        auto *s = new QShortcut(k, this);
        // The shortcuts work while the focus is in this window or one of its children, and so do
        // not fire from another open window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, f);
    };
    atajo(QKeySequence(Qt::Key_Escape), [this] { Salir(); });
    atajo(QKeySequence(Qt::Key_PageDown), [this] { GrabaArrendamiento(); });
}

// Condition for all the leases of one declared party, with its six values added to p in the order
// of the question marks. A caller that wants a single line appends "AND b347arr_cod = ?" and then
// its number, after this call and not before.
QString Frm347Arr::condicionLinea(QList<QVariant> &p) const
{
    p << Emp.toInt() << Edition::actual().ano() << Mmain::Valores().Apli << codE.toInt() << Cod347 << Cla;
    return QStringLiteral("emp = ? AND ano = ? AND apli = ? AND code = ? AND b347_cod = ? AND b347_cla = ?");
}

// Loading waits for the first show because the opener sets Modelo, Cod347Arr and the other fields
// after the constructor has run. The flag stops a later show from overwriting what the user has
// typed.
void Frm347Arr::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (cargada_)
        return;
    cargada_ = true;
    carga();
}

// Fills the window for its mode. Besides the first show, the save guard calls it again when the
// user agrees to reread a line that another workstation changed, so in 347 mode it must be
// repeatable.
void Frm347Arr::carga()
{
    const bool m347 = modo347();
    // For 184 and 180 the opener fixes the property in RefCat, so its reference cannot be edited
    // here.
    Txttex(7)->setEnabled(m347);
    lblImp->setVisible(m347);
    Txtnum(3)->setVisible(m347);
    auto *fila1 = findChild<QHBoxLayout *>(QStringLiteral("fila1"));
    if (Modelo == QLatin1String("184") && fila1) {
        // The nature on the amount's row (the 184 has no amount), above the situation.
        fila1->insertWidget(0, LblNat);
        fila1->insertWidget(1, CmbNat);
    } else if (Modelo == QLatin1String("180")) {
        LblNat->hide();
        CmbNat->hide();
        for (QLabel *l : {lblSitu})
            l->setText(l->text() + QStringLiteral("*"));
        for (int i : {8, 9, 10, 20, 22, 23})
            if (auto *l = findChild<QLabel *>(QStringLiteral("Etiqueta(%1)").arg(i)))
                l->setText(l->text() + QStringLiteral("*"));
        Label4->show();
    }
    CmbNat->setCurrentIndex(0);
    Cmbsitua->setCurrentIndex(0);
    LblArren->setText(Declarado);
    const ValoresPrograma &v = Mmain::Valores();
    if (!m347) {
        LimpiaCampos();
        Recordset rs;
        try {
            ModSQL::AbreRs(rs,
                           QStringLiteral("SELECT situ, sig, dom, tiponum, num, calific, bloque, portal, esc, pis, pue, comple, pob, "
                                          "mun, codmun, cpro, cpos, naturaleza FROM ")
                               + kRegistro + QStringLiteral(" WHERE ref = ?"),
                           {RefCat}, v.ConnModelos);
        } catch (const ErrorSql &) {
            return;
        }
        if (!rs.Eof()) {
            BuscaEnLista(Cmbsitua, QvaRCom::NuloACadena(rs.campo(QStringLiteral("situ"))));
            BuscaEnLista(CmbNat, QvaRCom::NuloACadena(rs.campo(QStringLiteral("naturaleza"))));
            // Box 7 is left out because the query does not fetch the reference; it is set from
            // RefCat below, whether or not the register knows the property.
            for (const DefCampo &d : kCampos)
                if (d.i != 7)
                    Txttex(d.i)->setText(QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(d.registro))).trimmed());
        }
        Txttex(7)->setText(RefCat);
        HabilitaSituacion();
        // Warns on opening if a property of model 180 is registered as being abroad, which that
        // model does not admit.
        ValidaCampo(Cmbsitua, false);
        return;
    }
    // A Cod347Arr of -1 stands for a new line. LimpiaCampos sets the amount to 0, so the one
    // proposed by the opener has to be put in after it.
    if (Cod347Arr == -1) {
        LimpiaCampos();
        Txtnum(3)->setValor(ImporteArr);
        Txtnum(3)->setFocus();
        return;
    }
    QList<QVariant> p;
    const QString w = condicionLinea(p);
    p << Cod347Arr;
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM mod347arr WHERE ") + w + QStringLiteral(" AND b347arr_cod = ?"), p,
                       v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    if (rs.Eof()) {
        // Another workstation deleted the line meanwhile: nothing to change.
        lineaPerdida_ = true;
        LimpiaCampos();
        ComunI::Mensaje(QStringLiteral("El arrendamiento ya no existe: otro puesto lo ha borrado."), ComunI::vbInformation);
        return;
    }
    // Keeps the line as stored now, to be compared when saving. It uses the same condition and
    // values as the query above, so the copy and the boxes refer to the same line.
    try {
        copia_.Lee(QStringLiteral("347"), QStringLiteral("mod347arr"), w + QStringLiteral(" AND b347arr_cod = ?"), p, Emp.toInt(), 0);
    } catch (const ErrorSql &) {
        // Shown by the data layer; the failed read refuses a save until one goes through.
    }
    // The hidden label carries the line number from here to GrabaArrendamiento, which reads it
    // back to know which line to rewrite.
    LblCod->setText(QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("b347arr_cod"))).entero()));
    Txtnum(3)->setValor(QvaRCom::NuloACero(rs.campo(QStringLiteral("b347arr_impa"))).numero());
    BuscaEnLista(Cmbsitua, QvaRCom::NuloACadena(rs.campo(QStringLiteral("b347arr_situa"))));
    BuscaEnLista(CmbNat, QvaRCom::NuloACadena(rs.campo(QStringLiteral("b347arr_naturaleza"))));
    for (const DefCampo &d : kCampos)
        Txttex(d.i)->setText(QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(d.linea))).trimmed());
    // Needed although the list signals its changes: the situation was selected before the texts
    // were filled in, so for code 5 the boxes that do not apply must be emptied again.
    HabilitaSituacion();
    Txtnum(3)->setFocus();
}

// Empties the form but leaves the nature as it is, so when several new leases are entered in a row
// the last nature chosen stays selected.
void Frm347Arr::LimpiaCampos()
{
    Txtnum(3)->setValor(0);
    Cmbsitua->setCurrentIndex(0);
    for (const DefCampo &d : kCampos)
        Txttex(d.i)->clear();
    // Called by hand because the list gives no signal when its index was already 0.
    HabilitaSituacion();
}

// A property abroad (code 5) has no municipality, municipality code, province or postcode, nor a
// reference in 347 mode: those boxes are disabled and emptied. Going back to another situation
// enables them but does not bring back their texts.
void Frm347Arr::HabilitaSituacion()
{
    const bool fuera = CodigoLista(Cmbsitua) == QLatin1String("5");
    for (int i : {20, 21, 22, 23}) {
        Txttex(i)->setEnabled(!fuera);
        if (fuera)
            Txttex(i)->clear();
    }
    // For 184 and 180 the reference must stay disabled and keep the value of RefCat, whatever the
    // situation.
    if (modo347()) {
        Txttex(7)->setEnabled(!fuera);
        if (fuera)
            Txttex(7)->clear();
    }
}

bool Frm347Arr::ValidaCampo(QWidget *campo, bool todos)
{
    const ValoresPrograma &v = Mmain::Valores();
    const auto falla = LineasEditor::Falla;
    if (modo347() && (campo == Txtnum(3) || todos) && Txtnum(3)->Valor() == 0)
        return falla(QStringLiteral("Debe introducir el importe"), Txtnum(3));
    txtLetras *ref = Txttex(7);
    // Checking the whole form skips a disabled reference, which is the case of a property abroad
    // and of models 184 and 180. In situation 4 the box is still enabled and needs a text, for
    // instance SINRC1.
    if (campo == ref || (todos && ref->isEnabled())) {
        // An empty reference offers the properties that the register gives to CifEmp. A reference
        // typed by hand is accepted without looking it up.
        if (ref->text().trimmed().isEmpty()) {
            GenCert184::MuestraElegir(
                QStringLiteral("SELECT DISTINCT r.ref AS Referencia_Catastral, COALESCE(r.sig, '') || ' ' || COALESCE(r.dom, '') || "
                               "', Nº ' || COALESCE(r.num, '') AS Dirección FROM ")
                    + kRegistro + QStringLiteral(" r INNER JOIN ") + kTitulares
                    + QStringLiteral(" d ON d.ref = r.ref WHERE d.nif = ") + ModSQL::Texto(CifEmp)
                    + QStringLiteral(" ORDER BY 1"),
                ref, v.ConnModelos, 1, false, QString(), QStringLiteral("Selección de referecia catastral"),
                QStringLiteral("D,I,I,"));
            if (ref->text().trimmed().isEmpty())
                return falla(QString(), ref);
            // Only a reference picked from the list brings its registered data; one typed by hand
            // leaves the other boxes as they are.
            CargaInmueble();
        }
    }
    txtLetras *sig = Txttex(8);
    if (campo == sig || todos) {
        if (sig->text().trimmed().isEmpty()) {
            sig->setText(ComunMod::EligeXml(QStringLiteral("TIPOSVIA")).trimmed());
            sig->setFocus();
            if (sig->text().trimmed().isEmpty())
                return false;
        }
        // Abbreviations are turned into the agency's code before the lookup, since only codes pass
        // it: "CL" becomes "CALLE" and is accepted. A text that is neither is erased.
        QString d;
        const QString codigo = TipoViaDeSigla(sig->text().trimmed());
        if (!codigo.isEmpty())
            sig->setText(codigo);
        if (!LeeXmlAeat::DameTipoVia(sig->text().trimmed(), d)) {
            sig->clear();
            return falla(QString(), sig);
        }
    }
    txtLetras *tn = Txttex(10);
    // The match is exact and an empty box fails too, so the numbering type is compulsory even for
    // an address without number, which takes S/N.
    if ((campo == tn || todos) && tn->isEnabled()) {
        static const QStringList validos{QStringLiteral("NUM"), QStringLiteral("KM"), QStringLiteral("S/N"), QStringLiteral("OTR")};
        if (!validos.contains(tn->text()))
            return falla(QStringLiteral("Tipo de numeración incorrecto. Valores válidos: NUM,KM,S/N,OTR."), tn);
    }
    if (Modelo == QLatin1String("180") && (campo == Cmbsitua || todos) && CodigoLista(Cmbsitua) == QLatin1String("5"))
        return falla(QStringLiteral("En el modelo 180 no se pueden declarar inmuebles situados en el extranjero"), Cmbsitua);
    // Must come before the province check. CargaInmueble may have run in this same pass and filled
    // in the province after selecting situation 5; this empties and disables it, and the check
    // below is then skipped.
    if (todos)
        HabilitaSituacion();
    txtLetras *pro = Txttex(22);
    if ((campo == pro || todos) && pro->isEnabled()) {
        if (pro->text().trimmed().isEmpty()) {
            // The first two characters of the chosen entry are its code. Leaving the list without
            // choosing gives an empty box and stops the check.
            pro->setText(ComunMod::EligeXml(QStringLiteral("PROVINCIAS")).left(2));
            pro->setFocus();
            if (pro->text().trimmed().isEmpty())
                return false;
        }
        QString d;
        if (!LeeXmlAeat::DameProvincia(pro->text().trimmed(), d, true)) {
            pro->clear();
            return falla(QString(), pro);
        }
    }
    return true;
}

// Replaces situation, nature and address with the registered ones, provided CifEmp is among the
// holders of the property. Without a matching row, or if the read fails, the boxes stay untouched.
// The amount belongs to the lease and is not changed.
void Frm347Arr::CargaInmueble()
{
    Recordset rs;
    try {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT r.* FROM ") + kRegistro + QStringLiteral(" r INNER JOIN ") + kTitulares
                           + QStringLiteral(" d ON d.ref = r.ref WHERE r.ref = ? AND d.nif = ?"),
                       {Txttex(7)->text().trimmed(), CifEmp}, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    if (rs.Eof())
        return;
    BuscaEnLista(Cmbsitua, QvaRCom::NuloACadena(rs.campo(QStringLiteral("situ"))));
    BuscaEnLista(CmbNat, QvaRCom::NuloACadena(rs.campo(QStringLiteral("naturaleza"))));
    for (const DefCampo &d : kCampos)
        if (d.i != 7)
            Txttex(d.i)->setText(QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(d.registro))).trimmed());
}

// Validates, saves the line in 347 mode and then updates the register. It returns true only when
// all the steps went through, and on true the window has been emptied for another lease, closed or
// hidden.
bool Frm347Arr::GrabaArrendamiento()
{
    // Once the line is known to be deleted the window has nothing to save to, so each attempt ends
    // here before any list or question appears.
    if (lineaPerdida_) {
        ComunI::Mensaje(QStringLiteral("El arrendamiento ya no existe: otro puesto lo ha borrado."), ComunI::vbInformation);
        return false;
    }
    if (!ValidaCampo(nullptr, true))
        return false;
    const ValoresPrograma &v = Mmain::Valores();
    const bool m347 = modo347();
    const bool nueva = Cod347Arr == -1;
    if (m347) {
        Cls347Arr r;
        r.Emp = Emp.toInt();
        r.codE = codE.toInt();
        r.b347_cod = Cod347;
        r.b347_cla = Cla;
        try {
            if (nueva) {
                r.b347Arr_cod = r.SiguienteLinea();
            } else {
                r.b347Arr_cod = LblCod->text().toInt();
                QList<QVariant> p;
                const QString w = condicionLinea(p);
                p << r.b347Arr_cod;
                // The line may have been deleted since it was loaded. Looking for it first tells
                // the user so and sets the mark that stops later attempts.
                if (!ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347arr WHERE ") + w + QStringLiteral(" AND b347arr_cod = ?"),
                                            p, v.ConnModelos)) {
                    lineaPerdida_ = true;
                    ComunI::Mensaje(QStringLiteral("El arrendamiento ya no existe: otro puesto lo ha borrado."), ComunI::vbInformation);
                    return false;
                }
            }
            r.b347Arr_impa = Txtnum(3)->Valor();
            r.b347Arr_situa = CodigoLista(Cmbsitua);
            r.b347Arr_naturaleza = CodigoLista(CmbNat);
            // Seventeen destinations in the order of kCampos, from the reference to the postcode.
            // The loop below has no check on length, so both lists must grow together.
            QString *destino[] = {&r.b347Arr_refa, &r.b347Arr_siga, &r.b347Arr_doma, &r.b347Arr_tiponum, &r.b347Arr_numa,
                                  &r.b347Arr_califica, &r.b347Arr_bloque, &r.b347Arr_portal, &r.b347Arr_esca, &r.b347Arr_pisa,
                                  &r.b347Arr_puea, &r.b347Arr_complemento, &r.b347Arr_pob, &r.b347Arr_muna, &r.b347Arr_codmun,
                                  &r.b347Arr_cppa, &r.b347Arr_codpos};
            int k = 0;
            for (const DefCampo &d : kCampos)
                *destino[k++] = Txttex(d.i)->text().trimmed();
            // Under the editor's guard (refused, said, who and when, and offered to read again;
            // on "Sí" the window shows the line as stored), else its line's (the window stays).
            const bool grabado = Guarda ? Guarda([&] { r.Grabar(nueva); },
                                                 [this] { carga(); })
                                        : CambiosEditor::GrabaGuardada(copia_, [&] { r.Grabar(nueva); });
            // A refused save leaves before the register is touched, so a lease that was not stored
            // does not alter the shared property data.
            if (!grabado)
                return false;
        } catch (const ErrorSql &) {
            return false;
        }
    }
    try {
        // The holder is the declaring company for model 347 and the NIF given by the opener for
        // 184 and 180. In those two models this is the only thing the window writes.
        ActualizaInmueble(Txttex(7)->text().trimmed(), m347 ? CifEmp : NIF);
    } catch (const ErrorSql &) {
        return false;
    }
    // After a new line the window stays open and empty for the next one. Cod347Arr is still -1, so
    // the next save adds another line.
    if (m347 && nueva) {
        LimpiaCampos();
        Txtnum(3)->setFocus();
    } else if (m347) {
        close();
    } else {
        // The opener reads Tag when the window goes away, and empty means saved, so it is set
        // before hiding.
        Tag.clear();
        hide();
    }
    return true;
}

// Percentage still free for a new holder: 100 less what the holders of the year, or those without
// a year, already have. With one holder of 60 it gives 40; if that holder transferred 20 last
// month, 40 are taken and it gives 60. SQL errors go up to GrabaArrendamiento.
double Frm347Arr::LimiteTitularidad(const QString &ref)
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT portitularidad, porusufructo, fechatransmision, portransmision, portransusuf FROM ")
                       + kTitulares + QStringLiteral(" WHERE ref = ? AND (ejer = ? OR ejer IS NULL OR ejer = 0)"),
                   {ref, Edition::actual().ano()}, Mmain::Valores().ConnModelos);
    const QDate hoy = QDate::currentDate();
    // Tells "no holders" from "holders adding up to 0"; without rows the limit is the whole 100.
    bool hay = false;
    double suma = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        hay = true;
        const auto n = [&](const char *c) { return QvaRCom::NuloACero(rs.campo(QString::fromLatin1(c))).numero(); };
        suma += n("portitularidad") + n("porusufructo");
        const QDate f = QvaRCom::NuloAFecha(rs.campo(QStringLiteral("fechatransmision")));
        // A transfer counts from its date on: one dated tomorrow still leaves the percentage with
        // its holder, and a zero date means there was none.
        if (!QvaRCom::EsFechaCero(f) && f <= hoy)
            suma -= n("portransmision") + n("portransusuf");
    }
    ModSQL::CierraRs(rs);
    return hay && suma < 100 ? 100 - suma : 100;
}

// Repeats the question until it gets a number from 0 to the limit, both included, and proposes the
// limit itself. With a limit of 40, 40 is accepted and 40,01 is asked again. An empty answer does
// not get out of the loop either, so callers can count on a valid percentage.
double Frm347Arr::pidePorcentaje(double limite)
{
    for (;;) {
        const Valor v = ComunI::PideDato(QStringLiteral("Porcentaje titularidad"), 1, 0, 3, 2, 0,
                                         QStringLiteral("Porcentaje titularidad"), Valor(limite));
        if (!v.esVacio() && !v.esNulo() && !v.aTexto().trimmed().isEmpty()) {
            const double p = txtNum::Interpreta(v.aTexto());
            if (p >= 0 && p <= limite)
                return p;
        }
        ComunI::Mensaje(QStringLiteral("El Porcentaje de titularidad debe ser inferior o igual a ") + numeroTexto(limite)
                            + QStringLiteral("%"),
                        ComunI::vbInformation);
    }
}

// Adds or updates the property in the register and makes sure that nif is one of its holders,
// asking for the percentage when it has to add it. It does not catch SQL errors;
// GrabaArrendamiento does.
void Frm347Arr::ActualizaInmueble(const QString &ref, const QString &nif)
{
    // A property without reference (abroad) has nothing to register.
    if (ref.trimmed().isEmpty())
        return;
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    // The list follows the columns of the INSERT, the UPDATE and kColumnasRegistro: situation at
    // 0, the sixteen texts of kCampos without the reference at 1 to 16, nature at 17. The
    // reference is appended at the end of each statement, as its last value.
    QList<QVariant> valores{CodigoLista(Cmbsitua)};
    for (const DefCampo &d : kCampos)
        if (d.i != 7)
            valores << Txttex(d.i)->text().trimmed();
    valores << CodigoLista(CmbNat);
    const bool existe = ModSQL::ExisteRegistro(QStringLiteral("SELECT ref FROM ") + kRegistro + QStringLiteral(" WHERE ref = ?"),
                                               {ref}, v.ConnModelos);
    const QString fin = QStringLiteral(".");
    if (!existe) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ") + kRegistro
                               + QStringLiteral(" (situ, sig, dom, tiponum, num, calific, bloque, portal, esc, pis, pue, comple, pob, "
                                                "mun, codmun, cpro, cpos, naturaleza, ref) VALUES "
                                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           valores + QList<QVariant>{ref}, v.ConnModelos);
        // The holder may be on file although the property was not; then no percentage is asked for
        // and no message is shown.
        if (ModSQL::ExisteRegistro(QStringLiteral("SELECT ref FROM ") + kTitulares + QStringLiteral(" WHERE ref = ? AND nif = ?"),
                                   {ref, nif}, v.ConnModelos))
            return;
        // A property that was not in the register starts with the whole 100 available.
        const double p = pidePorcentaje(100);
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ") + kTitulares + QStringLiteral(" (ref, nif, ejer, portitularidad) VALUES (?, ?, ?, ?)"),
                           {ref, nif, ano, p}, v.ConnModelos);
        ComunI::Mensaje(QStringLiteral("Se ha añadido la referencia catastral ") + ref
                            + QStringLiteral(" al fichero de Referencias Catastrales ") + QStringLiteral("y el titular con Nif ") + nif
                            + QStringLiteral(" con un porcentaje de titularidad del ") + numeroTexto(p) + fin,
                        ComunI::vbInformation, QString(), true, 2);
        return;
    }
    // Only model 347 asks. On "No" neither the property nor its holders change, while the lease,
    // saved before this call, stays saved.
    if (modo347() && !ConfirmaCambioRegistro(ref, valores))
        return;
    ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + kRegistro
                           + QStringLiteral(" SET situ = ?, sig = ?, dom = ?, tiponum = ?, num = ?, calific = ?, bloque = ?, "
                                            "portal = ?, esc = ?, pis = ?, pue = ?, comple = ?, pob = ?, mun = ?, codmun = ?, "
                                            "cpro = ?, cpos = ?, naturaleza = ? WHERE ref = ?"),
                       valores + QList<QVariant>{ref}, v.ConnModelos);
    // Worked out before the new holder is inserted, so it takes in just the existing ones: if they
    // hold 60, the question below admits up to 40.
    const double limite = LimiteTitularidad(ref);
    // A row without year serves for any year, so such a holder is not added again for the current
    // one.
    if (ModSQL::ExisteRegistro(QStringLiteral("SELECT ref FROM ") + kTitulares
                                   + QStringLiteral(" WHERE ref = ? AND nif = ? AND (ejer = ? OR ejer IS NULL OR ejer = 0)"),
                               {ref, nif, ano}, v.ConnModelos))
        return;
    const double p = pidePorcentaje(limite);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ") + kTitulares + QStringLiteral(" (ref, nif, ejer, portitularidad) VALUES (?, ?, ?, ?)"),
                       {ref, nif, ano, p}, v.ConnModelos);
    ComunI::Mensaje(QStringLiteral("Se ha añadido la referencia catastral ") + ref
                        + QStringLiteral(" al fichero de Referencias Catastrales ") + QStringLiteral("y el titular con Nif ") + nif
                        + QStringLiteral(" con un porcentaje de titularidad del ") + numeroTexto(p) + QStringLiteral("%."),
                    ComunI::vbInformation, QString(), true, 2);
}

namespace {

// The register's columns in the order ActualizaInmueble writes them.
const char *const kColumnasRegistro[] = {"situ", "sig", "dom", "tiponum", "num", "calific", "bloque", "portal", "esc",
                                         "pis", "pue", "comple", "pob", "mun", "codmun", "cpro", "cpos", "naturaleza"};

// "CALLE MAYOR NUM 12, 50001 ZARAGOZA; situación 1; naturaleza 1" from those columns.
QString descripcionInmueble(const QStringList &v)
{
    // Joins the columns at the given positions with blanks, leaving out empty ones so that a
    // missing floor or door leaves no double space.
    const auto une = [&](std::initializer_list<int> i) {
        QStringList partes;
        for (int k : i)
            if (!v.value(k).isEmpty())
                partes << v.value(k);
        return partes.join(QLatin1Char(' '));
    };
    // Postcode and town, with the municipality in brackets only when it is another name: town
    // "ALDEA" in municipality "VILLA" gives "ALDEA (VILLA)", but "Villa" in "VILLA" gives just
    // "Villa".
    QString lugar = une({16, 12});
    if (!v.value(13).isEmpty() && v.value(13).compare(v.value(12), Qt::CaseInsensitive) != 0)
        lugar += QStringLiteral(" (") + v.value(13) + QLatin1Char(')');
    QStringList t;
    for (const QString &p : {une({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), lugar})
        if (!p.trimmed().isEmpty())
            t << p.trimmed();
    return t.join(QStringLiteral(", ")) + QStringLiteral("; situación ") + v.value(0) + QStringLiteral("; naturaleza ")
           + v.value(17);
}

// Codes other than "O" and "N" fall to the last name, so a new application code would need its own
// case here.
QString nombreAplicacion(const QString &apli)
{
    if (apli == QLatin1String("O"))
        return QStringLiteral("Kex");
    if (apli == QLatin1String("N"))
        return QStringLiteral("Nómina");
    return QStringLiteral("Contabilidad");
}

}

// Tells whether the register may be overwritten. It is true without asking when the property is
// not on file, when nothing differs or when nobody else declares it; otherwise the user decides.
// valores must come in the order of kColumnasRegistro, because they are compared by position.
bool Frm347Arr::ConfirmaCambioRegistro(const QString &ref, const QList<QVariant> &valores)
{
    const ValoresPrograma &v = Mmain::Valores();
    QStringList campos;
    for (const char *c : kColumnasRegistro)
        campos << QString::fromLatin1(c);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kRegistro
                           + QStringLiteral(" WHERE ref = ?"),
                   {ref}, v.ConnModelos);
    if (rs.Eof())
        return true;
    QStringList registrado, tecleado;
    bool distinto = false;
    for (int i = 0; i < campos.size(); ++i) {
        registrado << QvaRCom::NuloACadena(rs.campo(campos.at(i))).trimmed();
        tecleado << valores.value(i).toString().trimmed();
        // Case and outer blanks do not count as a change, and a null column equals an empty box,
        // so "Mayor" against "MAYOR " raises no question.
        distinto = distinto || registrado.last().compare(tecleado.last(), Qt::CaseInsensitive) != 0;
    }
    ModSQL::CierraRs(rs);
    if (!distinto)
        return true;

    // The returns of the year that declare the property, this company's excepted.
    const int ano = Edition::actual().ano();
    Recordset d;
    // UNION drops repeated rows, so a company with three leases of the property in model 347
    // appears once, while the model column keeps its 180 and 347 returns apart. The order is
    // application, company, model.
    ModSQL::AbreRs(d,
                   QStringLiteral("SELECT emp, apli, '180' AS modelo FROM mod180 WHERE ano = ? AND b180_refcat = ? "
                                  "UNION SELECT emp, apli, '184' AS modelo FROM mod1841 WHERE ano = ? AND refcat = ? "
                                  "UNION SELECT emp, apli, '347' AS modelo FROM mod347arr WHERE ano = ? AND b347arr_refa = ? "
                                  "ORDER BY 2, 1, 3"),
                   {ano, ref, ano, ref, ano, ref}, v.ConnModelos);
    QStringList declarantes;
    const long propia = Emp.toLong();
    for (; !d.Eof(); d.MoveNext()) {
        const long emp = long(QvaRCom::NuloACero(d.campo(QStringLiteral("emp"))).numero());
        const QString apli = QvaRCom::NuloACadena(d.campo(QStringLiteral("apli"))).trimmed();
        // Company numbers are only unique within an application: company 5 of another application
        // is somebody else and is listed. The own company is left out for all three models.
        if (emp == propia && apli == v.Apli)
            continue;
        QString linea = QStringLiteral("- Empresa %1").arg(emp);
        // The name is looked up only for companies of the running application; for the others the
        // line gives the application's name after the number.
        if (apli == v.Apli) {
            QString nif, modo202;
            int ndir = 0;
            const QString nombre = ComunMod::DatosEmpresa(emp, nif, ndir, modo202).trimmed();
            if (!nombre.isEmpty())
                linea += QLatin1Char(' ') + nombre;
        } else {
            linea += QStringLiteral(" de ") + nombreAplicacion(apli);
        }
        declarantes << linea + QStringLiteral(": modelo ") + QvaRCom::NuloACadena(d.campo(QStringLiteral("modelo")));
    }
    ModSQL::CierraRs(d);
    if (declarantes.isEmpty())
        return true;
    const QString salto = QStringLiteral("\r\n");
    const QString texto =
        QStringLiteral("La referencia catastral ") + ref + QStringLiteral(" ya está en el fichero de Referencias Catastrales "
                                                                           "con otros datos:")
        + salto + salto + QStringLiteral("En el fichero: ") + descripcionInmueble(registrado) + salto
        + QStringLiteral("Tecleado: ") + descripcionInmueble(tecleado) + salto + salto
        + QStringLiteral("Declaran este inmueble:") + salto + declarantes.join(salto) + salto + salto
        + QStringLiteral("¿Desea cambiar los datos del inmueble en el fichero de Referencias Catastrales? Si responde No, el "
                         "arrendamiento se graba y el fichero queda como estaba.");
    // "No" is the default button, so pressing Enter without reading leaves the shared data as they
    // were.
    return ComunI::Mensaje(texto, ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2, QString(), true, 4)
           == ComunI::vbYes;
}

// Leaves without saving. In 347 mode the window just closes; for 184 and 180 the opener needs to
// know, and "ESC" in Tag tells it apart from the empty Tag of a save.
void Frm347Arr::Salir()
{
    if (modo347()) {
        close();
    } else {
        Tag = QStringLiteral("ESC");
        hide();
    }
}

// Moves the focus with Enter and the up arrow among nature, amount and situation. The text boxes
// have the filter too, but their Enter is handled by the KeyDown connection made in construye, so
// their keys pass through here.
bool Frm347Arr::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent *>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == CmbNat && enter) {
        // The amount is hidden for 184 and 180, so Enter goes on to the situation instead.
        if (Txtnum(3)->isVisible())
            Txtnum(3)->setFocus();
        else
            Cmbsitua->setFocus();
        return true;
    }
    if (o == Txtnum(3)) {
        if (enter) {
            // With an amount of 0 in 347 mode the check fails and the focus does not move on.
            if (ValidaCampo(Txtnum(3), false))
                Cmbsitua->setFocus();
            return true;
        }
        if (k == Qt::Key_Up && CmbNat->isVisible()) {
            CmbNat->setFocus();
            return true;
        }
    }
    if (o == Cmbsitua) {
        if (enter) {
            if (ValidaCampo(Cmbsitua, false)) {
                // The reference is disabled for a property abroad and for 184 and 180; the street
                // type is then the first box that can be filled in.
                if (Txttex(7)->isEnabled())
                    Txttex(7)->setFocus();
                else
                    Txttex(8)->setFocus();
            }
            return true;
        }
        // The arrow is taken from the list even when there is no amount to go to, so it does not
        // change the situation by accident, which could empty boxes.
        if (k == Qt::Key_Up) {
            if (Txtnum(3)->isVisible())
                Txtnum(3)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
