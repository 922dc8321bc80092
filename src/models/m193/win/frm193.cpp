/*
 * Fills and checks the detail boxes of one withholding line, while the base window supplies the
 * grid, the company and the saving. The constructor gives the base the query columns, the line's
 * fields and access to the boxes by name. CargaDetalle shows a row, EmpiezaEdicion prepares it for
 * change or entry, and the Enter key walks the boxes, calling ValidaCampos for single fields and
 * CalculaRetencion for the amounts. Clave and the chosen subkey decide through ReglaSubclave which
 * optional amounts are open, and so which box is the last one, where Enter saves.
 */
#include "models/m193/win/frm193.h"

#include "bridge/rutinas_hermanos.h"
#include "codelists/clsdirconkex.h"
#include "codelists/leexmlaeat.h"
#include "codelists/win/felegirxml.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/fichero_retenciones.h"
#include "models/m193/cls193.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace {
// Divisor that turns the twip widths written in this window into the units that setMinimumWidth
// takes.
constexpr int kTw = Familia::kTwips;
// The keys stand in the order A, B, D, C, so the position in the list does not follow the
// alphabet.
const QStringList kClaves{QStringLiteral("A.-Rdtos participación fondos propios cualquier entidad"),
                          QStringLiteral("B.-Rdtos cesión a terceros de capitales sin ser clave D"),
                          QStringLiteral("D.-Rdtos cesión a terceros de capitales ent. vinculadas"),
                          QStringLiteral("C.-Otros Rdtos cap.mobiliario no incluidos anteriormente")};
}

namespace {
// The detail's boxes by their names, the lists among them.
class Controles193 : public LineasEditor::Controles {
public:
    using LineasEditor::Controles::Controles;
    // The boxes are found by object name and type, so the names given in ConstruyeDetalle are a
    // contract: a renamed box is no longer found and its reads come back as zero or empty text.
    // The lookup gives null for a name that belongs to another type of box, and the methods below
    // rely on that to tell lists from text boxes.
    txtNum *num(const QString &c) const { return ventana_->findChild<txtNum *>(c); }
    txtLetras *tex(const QString &c) const { return ventana_->findChild<txtLetras *>(c); }
    QComboBox *lista(const QString &c) const { return ventana_->findChild<QComboBox *>(c); }
    double numero(const QString &c) const override { return num(c) ? num(c)->Valor() : 0; }
    void ponNumero(const QString &c, double v) override
    {
        if (txtNum *n = num(c))
            n->setValor(v);
    }
    QString texto(const QString &c) const override
    {
        // Lists are tried before text boxes. One without a choice answers an empty text, just like
        // a name that is not found.
        if (QComboBox *l = lista(c))
            return l->currentIndex() >= 0 ? l->currentText() : QString();
        return tex(c) ? tex(c)->text() : QString();
    }
    void ponTexto(const QString &c, const QString &v) override
    {
        // Lists are left alone here, because their choice is set by position through ponIndice.
        if (txtLetras *t = tex(c))
            t->setText(v);
    }
    QStringList elementos(const QString &c) const override
    {
        QStringList r;
        if (QComboBox *l = lista(c))
            for (int i = 0; i < l->count(); ++i)
                r << l->itemText(i);
        return r;
    }
    void ponIndice(const QString &c, int i) override
    {
        // An index of -1 leaves the list without a choice.
        if (QComboBox *l = lista(c))
            l->setCurrentIndex(i);
    }
};

// The line code, key and certificate address of a line.
const CamposLineaRetencion<Cls193> kCampos{
    &Cls193::b193_cod,
    &Cls193::b193_CLA,
    {&Cls193::b193_SIG, &Cls193::b193_DOM, &Cls193::b193_NUM, &Cls193::b193_PIS,
     &Cls193::b193_puer, &Cls193::b193_cpos, &Cls193::b193_MUN,
     &Cls193::b193_PROV, &Cls193::b193_TEL}};
}

// The six headings line up with the first six columns of the query, so both must change together.
// The remaining columns feed the detail: CargaDetalle asks for them by name, and a column dropped
// here would no longer reach its box.
Frm193::Frm193(QWidget *parent)
    : FrmRetenciones({QStringLiteral("193"), kClaves,
                      QStringLiteral("b193_cod, b193_rev, b193_nif, TRIM(COALESCE(b193_ape1, '') || ' ' || COALESCE(b193_ape2, '') "
                                     "|| ' ' || COALESCE(b193_nom, '')) AS nomcompleto, b193_cla, b193_scla, emp, code, apli, cif, "
                                     "ano, b193_nifr, b193_nom, b193_imp, b193_base, b193_por, b193_ret, b193_red, b193_eje, "
                                     "b193_tip, b193_mun, b193_prov, b193_cpos, b193_cpro, b193_puer, b193_num, b193_pis, b193_sig, "
                                     "b193_dom, b193_tel, list, b193_cert, ndir, b193_pena, b193_ape1, b193_ape2"),
                      {QStringLiteral("Código"), QStringLiteral(" "), QStringLiteral("N.I.F."),
                       QStringLiteral("Apellidos y nombre / Razón social"), QStringLiteral("Clave"), QStringLiteral("Subcla")},
                      false},
                     parent)
{
    controles_ = std::make_unique<Controles193>(this);
    UsaRegistro(kCampos);
    // Emp has not been set by the caller yet at this point; whoever opens the window sets it and
    // calls DatosCabecera again.
    DatosCabecera();
}

// Builds the boxes and wires their keys. A KeyDown handler receives the key by reference and
// cancels it by setting it to 0, which is how a failed check keeps the cursor in its box.
void Frm193::ConstruyeDetalle(QGroupBox *frame)
{
    auto *g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    // Makes a text box with its label to the left, so each one takes two grid columns. The label
    // is handed out through the last argument when the caller has to reach it later.
    const auto texto = [&](const QString &nombre, const QString &rotulo, const QString &ayuda, int largo, int fila, int col,
                           QLabel **l = nullptr) {
        auto *t = new txtLetras(frame);
        t->setObjectName(nombre);
        t->setMaxLength(largo);
        t->setToolTip(ayuda);
        // Three widths by the length allowed: 50 characters take the widest, 12 the middle one,
        // and the boxes of 2 or 4 the narrowest.
        t->setMinimumWidth(largo >= 50 ? 2610 / kTw : largo >= 12 ? 1400 / kTw : 600 / kTw);
        auto *e = new QLabel(rotulo, frame);
        if (l)
            *l = e;
        g->addWidget(e, fila, col);
        g->addWidget(t, fila, col + 1);
        t->installEventFilter(this);
        return t;
    };
    Tnif = texto(QStringLiteral("Tnif"), QStringLiteral("NIF Perceptor"), QStringLiteral("N.I.F. del perceptor"), 12, 0, 0);
    Tnif->setLupa(true);
    cajaNif_ = Tnif;
    TnifR = texto(QStringLiteral("TnifR"), QStringLiteral("NIF Repres."), QStringLiteral("N.I.F. del representante"), 12, 0, 2);
    cajaNombre_ = texto(QStringLiteral("Txttex(2)"), QStringLiteral("Apellido 1"), QStringLiteral("Apellidos y nombre o Razón social"),
                        50, 1, 0, &lblApe1);
    texto(QStringLiteral("Txttex(15)"), QStringLiteral("Apellido 2"), QString(), 50, 1, 2, &lblApe2);
    texto(QStringLiteral("Txttex(16)"), QStringLiteral("Nombre"), QString(), 50, 1, 4, &lblNom);
    Tcodpro = texto(QStringLiteral("Tcodpro"), QStringLiteral("Cod.Pro"), QStringLiteral("Código provincia"), 2, 2, 0);
    Tcodpro->setSoloDigitos(true);
    Tcodpro->setAlignment(Qt::AlignCenter);
    CmbSubCla = new QComboBox(frame);
    CmbSubCla->setObjectName(QStringLiteral("CmbSubCla"));
    CmbSubCla->setMinimumWidth(4500 / kTw);
    g->addWidget(new QLabel(QStringLiteral("Subclave"), frame), 2, 2);
    g->addWidget(CmbSubCla, 2, 3, 1, 3);
    CmbTip193 = new QComboBox(frame);
    CmbTip193->setObjectName(QStringLiteral("CmbTip193"));
    CmbTip193->addItems({QStringLiteral("1.- Dineraria"), QStringLiteral("2.- Especie ")});
    // Starts without a choice, so that ValidaCampos can tell a type that was never chosen from a
    // real one.
    CmbTip193->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("Tipo Percepción"), frame), 3, 0);
    g->addWidget(CmbTip193, 3, 1);
    Tejer = texto(QStringLiteral("Tejer"), QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio del 193"), 4, 3, 2);
    Tejer->setAlignment(Qt::AlignCenter);
    // Each row carries the address of the member pointer, so the loop below both creates the box
    // and stores it in its member.
    struct DefNum {
        txtNum **caja;
        const char *nombre, *rotulo, *ayuda;
        int fila, col;
    } const importes[] = {
        {&Timp, "Timp", "Percepciones", "Importe de las Percepciones o remuneración al prestamista", 4, 0},
        {&Tbas, "Tbas", "Base Ret. ing. cta", "Base Retenciones e Ing.Cta", 4, 2},
        {&Tpor, "Tpor", "% Ret", "Porcentaje de retención", 4, 4},
        {&Tret, "Tret", "Ret. ing. cta", "Retención e Ingreso a cuenta", 5, 0},
        {&Tred, "Tred", "Reducciones", "Reducciones", 5, 2},
        {&Tpena, "Tpena", "Penalizaciones", "Penalizaciones", 5, 4},
    };
    for (const DefNum &d : importes) {
        auto *n = new txtNum(frame);
        n->setObjectName(QLatin1String(d.nombre));
        n->setMaxLength(21);
        n->setEnteros(13);
        n->setDecimales(2);
        n->setNegativos(true);
        n->setValor(0);
        n->setToolTip(QString::fromUtf8(d.ayuda));
        g->addWidget(new QLabel(QString::fromUtf8(d.rotulo), frame), d.fila, d.col);
        g->addWidget(n, d.fila, d.col + 1);
        n->installEventFilter(this);
        *d.caja = n;
    }
    // Never shown: it holds the b193_rev value of the current row under a name of its own, as the
    // visible boxes do for theirs.
    txtRev = new txtLetras(frame);
    txtRev->setObjectName(QStringLiteral("txtRev"));
    txtRev->hide();

    // textChanged also fires when the program sets the text, so this runs as well when
    // CargaDetalle shows another row.
    connect(Tnif, &QLineEdit::textChanged, this, [this](const QString &s) { TipoPerceptor(s); });
    connect(Tnif, &CajaFamilia::Lupa, this, [this](int) {
        // The perceptor can be picked from the search only while a line is being added. The check
        // that follows completes the NIF and brings the directory data.
        if (!Anadir)
            return;
        ComunMod::EligePerceptor(Tnif);
        ValidaCampos(0, false);
    });
    connect(Tnif, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13)
            ValidaCampos(0, false);
    });
    connect(TnifR, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13 && !ValidaCampos(1, false))
            tecla = 0;
    });
    connect(Tcodpro, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            // The key is cancelled in either case: the focus goes to the subkey list by hand, and
            // only with a province that passes.
            tecla = 0;
            if (ValidaCampos(2, false))
                CmbSubCla->setFocus();
        }
    });
    connect(Tejer, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13 && !ValidaCampos(5, false))
            tecla = 0;
    });
    for (txtNum *n : {Timp, Tpor})
        connect(n, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
            if (tecla == 13)
                CalculaRetencion();
        });
    connect(Tret, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla != 13)
            return;
        CalculaRetencion();
        // With both optional amounts closed this is the last box, so Enter saves. By ReglaSubclave
        // that is key A, or key C with subkey 05; otherwise key C saves from Tred, and keys B and
        // D from Tpena.
        if (!Tpena->isEnabled() && !Tred->isEnabled()) {
            tecla = 0;
            AccionGrabar();
        }
    });
    connect(Tred, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13 && !Tpena->isEnabled()) {
            tecla = 0;
            AccionGrabar();
        }
    });
    connect(Tpena, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            tecla = 0;
            AccionGrabar();
        }
    });
    // activated comes only from a choice made by the user. Code that sets the index itself has to
    // call ReglaSubclave afterwards, as EmpiezaEdicion does.
    connect(CmbSubCla, &QComboBox::activated, this, [this](int) { ReglaSubclave(); });
    for (QComboBox *c : {CmbSubCla, CmbTip193})
        c->installEventFilter(this);
}

// The subkeys depend on the key, so the list is refilled here and must be ready before
// CargaDetalle looks up the subkey of a row in it.
void Frm193::TrasElegirClave()
{
    CmbSubCla->clear();
    CmbSubCla->addItems(ModComConKexRen::Subclaves(QStringLiteral("C"), Clave));
    // Adding items to an empty list selects the first one; without this reset a subkey nobody
    // chose would pass the check.
    CmbSubCla->setCurrentIndex(-1);
}

// With vacio the column reader returns empty texts, which become 0 in the amounts, so the same
// assignments serve to clear the detail.
void Frm193::CargaDetalle(bool vacio)
{
    const auto v = [&](const char *c) { return vacio ? QString() : columnaActual(QLatin1String(c)); };
    Tnif->setText(v("b193_nif"));
    TnifR->setText(v("b193_nifr"));
    Txttex(2)->setText(v("b193_ape1"));
    Txttex(15)->setText(v("b193_ape2"));
    Txttex(16)->setText(v("b193_nom"));
    Tcodpro->setText(v("b193_cpro"));
    Tejer->setText(v("b193_eje"));
    txtRev->setText(v("b193_rev"));
    Timp->setValor(v("b193_imp").toDouble());
    Tbas->setValor(v("b193_base").toDouble());
    Tpor->setValor(v("b193_por").toDouble());
    Tret->setValor(v("b193_ret").toDouble());
    Tred->setValor(v("b193_red").toDouble());
    Tpena->setValor(v("b193_pena").toDouble());
    if (vacio) {
        CmbSubCla->setCurrentIndex(-1);
        CmbTip193->setCurrentIndex(-1);
        // No subkey is known yet, so both optional amounts open until the rule can be applied.
        for (QWidget *w : std::initializer_list<QWidget *>{Tred, Tpena})
            w->setEnabled(true);
        return;
    }
    QStringList s, t;
    for (int i = 0; i < CmbSubCla->count(); ++i)
        s << CmbSubCla->itemText(i);
    for (int i = 0; i < CmbTip193->count(); ++i)
        t << CmbTip193->itemText(i);
    // The stored codes are matched against the texts on show, so a row whose subkey belongs to
    // another key's list would not be found.
    CmbSubCla->setCurrentIndex(ModSQL::BuscaEnLista(s, v("b193_scla"), 2, false));
    CmbTip193->setCurrentIndex(ModSQL::BuscaEnLista(t, v("b193_tip"), 1, false));
}

void Frm193::ReglaSubclave()
{
    // Only opens or closes the boxes; their content stays until ValidaCampos clears it. For key C
    // without a subkey chosen the text is empty, so Tred stays open.
    Tred->setEnabled(Clave == QLatin1String("C") && !CmbSubCla->currentText().startsWith(QLatin1String("05")));
    Tpena->setEnabled(Clave == QLatin1String("D") || Clave == QLatin1String("B"));
}

void Frm193::EmpiezaEdicion(const QString &modo)
{
    // A line being changed already has its subkey, so the full rule applies. A new one has none:
    // it gets the fiscal year as its exercise and keeps Tred open until a subkey is chosen.
    if (modo == QLatin1String("M")) {
        ReglaSubclave();
        return;
    }
    Tejer->setText(QString::number(Edition::actual().ano()));
    Tred->setEnabled(true);
    Tpena->setEnabled(Clave == QLatin1String("D") || Clave == QLatin1String("B"));
}

bool Frm193::ValidaCampos(int campo, bool todos)
{
    const auto mira = [&](int i) { return todos || campo == i; };
    const auto falla = LineasEditor::Falla;
    if (mira(0)) {
        LineasEditor::CompletaNif(Tnif);
        // The directory is read only when the NIF alone is checked on a new line. Doing it in the
        // full check too would overwrite names corrected by hand.
        if (!todos && Anadir)
            DatosDirectorio(Tnif->text());
    }
    if (mira(1) && !LineasEditor::Representante(Tnif, TnifR))
        return false;
    if (mira(2)) {
        if (!LineasEditor::EligeSiVacia(Tcodpro, QStringLiteral("PROVIN98")))
            return false;
        QString descripcion;
        if (!LeeXmlAeat::DameProvinciaResidencia(Tcodpro->text().trimmed(), descripcion, 98, true)) {
            Tcodpro->clear();
            Tcodpro->setFocus();
            return false;
        }
    }
    if (mira(5) && FicheroRetenciones::LeeNumero(Tejer->text()) == 0)
        return falla(QStringLiteral("El Ejercicio del modelo 193 no puede estar vacio"), Tejer);
    if (!todos)
        return true;
    if (CmbSubCla->currentIndex() < 0)
        return falla(QStringLiteral("Debe elegir la subclave de percepción"), CmbSubCla);
    if (CmbTip193->currentIndex() < 0)
        return falla(QStringLiteral("Debe elegir la subclave de percepción"), CmbTip193);
    // The rule runs again before the closed amounts are cleared. If Tred holds 300 and the subkey
    // of a key C line becomes 05, the box closes and the 300 turns into 0 instead of being saved
    // unseen.
    ReglaSubclave();
    if (!Tred->isEnabled())
        Tred->setValor(0);
    if (!Tpena->isEnabled())
        Tpena->setValor(0);
    return true;
}

// Fills only what is still 0, so typed amounts are kept. With Timp 1000, Tpor 19 and the others at
// 0, Tbas becomes 1000 and Tret 190; raising Timp to 2000 afterwards changes neither. The base
// goes first because the withholding is worked out on it.
void Frm193::CalculaRetencion()
{
    if (Tbas->Valor() == 0)
        Tbas->setValor(Timp->Valor());
    if (Tret->Valor() == 0)
        Tret->setValor(QvaRCom::Redondea(Tpor->Valor() / 100 * Tbas->Valor(), 2));
}

void Frm193::DatosDirectorio(const QString &nif)
{
    QStringList d;
    const QStringList columnas{QStringLiteral("dir_nifrep"), QStringLiteral("dir_ape1"), QStringLiteral("dir_ape2"),
                               QStringLiteral("dir_nom"), QStringLiteral("dir_cpro")};
    // A NIF without directory data leaves the boxes as typed. The values come back in the order of
    // the columns asked for, which the indexes below depend on.
    if (!LeeDirectorio(nif, columnas, d))
        return;
    TnifR->setText(d.at(0));
    Txttex(2)->setText(d.at(1));
    Txttex(15)->setText(d.at(2));
    Txttex(16)->setText(d.at(3));
    Tcodpro->setText(d.at(4));
}

bool Frm193::eventFilter(QObject *o, QEvent *e)
{
    auto *combo = qobject_cast<QComboBox *>(o);
    if (combo && (combo == CmbSubCla || combo == CmbTip193)) {
        // Only sets the help text; the event goes on to the base window.
        if (e->type() == QEvent::FocusIn)
            qvAyu->setText(combo == CmbSubCla ? QStringLiteral("Seleccione la subclave. [F4] -> Abrir Lista de valores")
                                              : QStringLiteral("Seleccione el tipo de percepción. [F4] -> Abrir Lista de valores"));
        if (e->type() == QEvent::KeyPress) {
            // Returning true keeps the key from the list, which would otherwise move its
            // selection. Up goes back from type to subkey and from subkey to province; Enter goes
            // forward from subkey to type and then to the exercise.
            const int k = static_cast<QKeyEvent *>(e)->key();
            // The navigation keys never change the selection.
            if (k == Qt::Key_Up) {
                (combo == CmbSubCla ? static_cast<QWidget *>(Tcodpro) : CmbSubCla)->setFocus();
                return true;
            }
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                (combo == CmbSubCla ? static_cast<QWidget *>(CmbTip193) : Tejer)->setFocus();
                return true;
            }
            if (k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End
                || k == Qt::Key_PageDown)
                return true;
        }
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4) {
            combo->setFocus();
            combo->showPopup();
            return true;
        }
    }
    // The text and amount boxes also have this filter installed, and their events are handled by
    // the base.
    return FrmRetenciones::eventFilter(o, e);
}
