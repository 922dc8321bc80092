/*
 * Edits the 347 return of one company: a grid of the parties under the current key, a panel with
 * the fields of the selected party, and an annex with its leases. SeleccionaClave sets ClaveActual
 * and loads the grid through CargaDeclarados, which also reads the lock and the copy that guards
 * later writes; MuestraDeclarado then brings the current row into the panel. CambiaModo opens the
 * panel to add or modify and closes it again. A save runs ValidaDatos, LimpiaImportes and Grabar
 * in that order, and then reloads and returns to the saved row. Emp, ClaveActual, Anadiendo,
 * ModeloBloqueado and copia_ are shared by these steps, so a change of company or key has to go
 * through the reload.
 */
#include "models/m347/win/frm347.h"
#include "models/comun/win/cambios_editor.h"
#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/leexmlaeat.h"
#include "codelists/win/felegirxml.h"
#include "common/consulta_web.h"
#include "common/empresas.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/estado_declaracion.h"
#include "models/m347/cls347.h"
#include "models/m347/win/frm347arr.h"
#include "models/m347/win/ventanas347.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using LineasEditor::Etiqueta;

namespace {

// Widths and heights below are written in twips and divided by this to get pixels. Both sides are
// integers, so the result is truncated.
constexpr int kTw = Familia::kTwips;
// Help line for the parties' grid, handed to LineasEditor::AyudaFoco when a control takes the
// focus. The keys it names have to agree with what eventFilter passes on to TeclaLineas.
const QString kAyudaGrid =
    QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.    [F2]->Revisado (S/N).    ");
const QString kRotuloEntidad = QStringLiteral("Denominación o Razón social                    ");

// Ordered by letter: TextoClave takes the entry at IndiceClave - 1, so "B" gives index 2 and
// kClaves[1]. A new key needs its place here and the last letter changed in IndiceClave.
const char *const kClaves[7] = {"A.-Compras Mayores de 3.005,06 €",  "B.-Ventas Mayores de 3.005,06 €",
                                "C.-Cobros Por Mediación de Terceros", "D.-Compras fuera de Actividad",
                                "E.-Subvenciones y Ayudas Públicas",  "F.-Ventas agencia de Viajes",
                                "G.-Compras agencia Viajes"};

// Text boxes of the panel: index, label, column, help text, length.
struct DefTexto {
    // Control index, by which Txttex(i) finds the box. ValidaDatos, RecuperaValores and the
    // handlers use these numbers directly, so they are fixed names and not positions in the table.
    int i;
    const char *rotulo;
    // Both the data field of the box and the column that MuestraDeclarado reads from the current
    // row, so it must also be in the SELECT of CargaDeclarados.
    const char *columna;
    const char *ayuda;
    int largo;
};
// The order matters when a row is shown: the NIF (0) is written before boxes 6 and 7. Changing the
// NIF runs TipoDeclarado, which empties 6 and 7 for an entity or a blank NIF; were they written
// earlier, that would wipe the values just loaded.
const DefTexto kTextos[] = {
    {0, "NIF Declarado", "b347_nif", "N.I.F. del declarado", 15},
    {1, "NIF Repres.", "b347_nifr", "N.I.F. del representante", 15},
    {2, "Razón social", "b347_ape1", "Denominación completa de la entidad", 50},
    {6, "Apellido 2", "b347_ape2", "Segundo apellido ", 50},
    {7, "Nombre", "b347_nom", "Nombre", 40},
    {4, "C.Prov", "b347_cpro", "Código de Provincia/Pais (4 dígitos)", 2},
    {24, "C.Pais", "b347_cpai", "Código de Provincia/Pais (4 dígitos)", 2},
    {3, "NIF-IVA Declarado", "b347_nifivadec", "N.I.F. - IVA Declarado. Operador comunitario", 20},
    {5, "C.Pais", "b347_cpainifivadec", "Código de Pais Nif - IVA Declarado. Operador comunitario.(2 dígitos) ", 2},
};
struct DefNum {
    int i;
    const char *columna;
    const char *ayuda;
};
// The indexes of the quarters have to stay consecutive: 3 to 6 are the operations of quarters 1 to
// 4 and 7 to 10 the real-estate transfers, and construyePanel places them as 3 + q and 7 + q. The
// annual totals are 0 and 2, the cash amount is 1 and the cash-basis amount 11.
const DefNum kImportes[] = {
    {0, "b347_imp", "Importe total de las operaciones"},
    {3, "b347_imp1t", "Importe de las operaciones del trimestre 1"},
    {4, "b347_imp2t", "Importe de las operaciones del trimestre 2"},
    {5, "b347_imp3t", "Importe de las operaciones del trimestre 3"},
    {6, "b347_imp4t", "Importe de las operaciones del trimestre 4"},
    {2, "b347_impinm", "Importe percibido por transmisiones de Inmuebles sujetas a IVA"},
    {7, "b347_impinm1t", "Importe percibido por transm. de Inmuebles sujetas a IVA trimestre 1"},
    {8, "b347_impinm2t", "Importe percibido por transm. de Inmuebles sujetas a IVA trimestre 2"},
    {9, "b347_impinm3t", "Importe percibido por transm. de Inmuebles sujetas a IVA trimestre 3"},
    {10, "b347_impinm4t", "Importe percibido por transm. de Inmuebles sujetas a IVA trimestre 4"},
    {1, "b347_impmet", "Importe percibido en metálico. Mayor de 6.000 euros"},
    {11, "b347_impcritc", "Importe anual de las operaciones devengadas con criterio iva de caja"},
};


// True when the key is a single letter contained in the list, so an empty or longer key gives
// false. The test is case-sensitive; it works with ClaveActual because SeleccionaClave stores it
// trimmed and in capitals.
bool enClaves(const QString &clave, const char *claves)
{
    return clave.size() == 1 && QByteArray(claves).contains(char(clave.at(0).toLatin1()));
}

// Reads a stored mark: "S" and "X" count as set, in either case and with blanks around them; other
// text counts as not set. RecuperaValores writes "S" or "N".
bool marcado(const Valor &v)
{
    const QString s = QvaRCom::NuloACadena(v).trimmed().toUpper();
    return s == QLatin1String("S") || s == QLatin1String("X");
}

// Value of a named column in the current row of a grid. When ColumnaActual finds none, an empty
// Valor comes back, which callers pass through NuloACadena or NuloACero before use.
Valor columnaDe(const GridDatos *g, const QString &col)
{
    QVariant v;
    return LineasEditor::ColumnaActual(g, col, v) ? Valor::desdeVariant(v) : Valor();
}

QStringList claves()
{
    QStringList l;
    // The literals hold accented letters and the euro sign, so they are converted as UTF-8; a
    // Latin-1 conversion would garble them.
    for (const char *c : kClaves)
        l << QString::fromUtf8(c);
    return l;
}

QToolButton *botonAuxiliar(const QString &texto, const QString &ayuda, QWidget *padre, const QString &nombre)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

}

Frm347::Frm347(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Frm347"));
    setWindowTitle(QStringLiteral("Modificación del modelo 347"));
    // The window object outlives its closing. Since showEvent loads just the first time, a window
    // shown again keeps its company, key and rows.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The actions on a party line, in the order the structure expects: change mode, delete,
    // filter, save, toggle review. They are set before construye because BarraLineas receives them
    // there, and eventFilter uses the same set for the grid keys, so toolbar and keyboard do the
    // same thing.
    lineas_ = {[this](const QString &modo) { CambiaModo(modo); }, [this] { BorraDeclarado(); }, [this] { FiltroDeclarados(); },
               [this] { AccionGrabar(); }, [this] { CambiaRevision(); }};
    construye();
}

Frm347::~Frm347() = default;

txtLetras *Frm347::Txttex(int i) const { return LineasEditor::Texto(this, i); }
txtNum *Frm347::Txtnum(int i) const { return LineasEditor::Numero(this, i); }
int Frm347::filas() const { return LineasEditor::Filas(G347); }
int Frm347::filasArrendamientos() const { return LineasEditor::Filas(G347Arr); }

// Position of a key letter counted from 1, with "G" as the last one; TextoClave treats a result
// that is not positive as no key.
int Frm347::IndiceClave(const QString &letra) { return LineasEditor::IndiceClave(letra, 'G'); }

QString Frm347::TextoClave(const QString &letra)
{
    const int i = IndiceClave(letra);
    return i > 0 ? QString::fromUtf8(kClaves[i - 1]) : QString();
}

bool Frm347::DeclaraTrimestres() const
{
    // Tells whether amounts are declared by quarter. A company whose NIF begins with H declares
    // annual amounts unless Comunidades347 is set: " h123" without the setting gives false, and
    // with it true; a NIF beginning with B gives true either way. HabilitaImportes and
    // SumaTrimestres both depend on this answer.
    return Mmain::Valores().Comunidades347 || !CifEmpresa.trimmed().toUpper().startsWith(QLatin1Char('H'));
}

// ------------------------------------------------------------------------------- building

void Frm347::construye()
{
    // The handlers read the members when they run, not when they are built, so this bar can refer
    // to ListView1 although it is created further down.
    Qvtool1 = LineasEditor::BarraEmpresa(this,
                                         {{QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada"), 2},
                                          {QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10}},
                                         {[this] { Genera(); }, [this] { Escape(); },
                                          [this](bool siguiente) { EmpresaContigua(siguiente); },
                                          {[this] { Posiciona(); }, [this] { Fichero(); }}, [this] { ListView1->hide(); }});

    auto *titulo = LineasEditor::Titulo(this, QStringLiteral("347"),
                                        QStringLiteral("Declaración anual de operaciones con terceras personas"));

    // Year and company on the first row, the key under the company.
    auto *cab = LineasEditor::CabeceraEditor(this, {0, 2, 0, 0, 1, 2, 900 / kTw, 700 / kTw, 32},
                                             {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes});
    connect(CmdDes, &QPushButton::clicked, this,
            [this] { LineasEditor::AlternaLista(ListView1, this, TdesCla, 420, 8, G347); });

    ListView1 = LineasEditor::ListaClaves(this, [this](const QString &clave) { SeleccionaClave(clave); });

    // Has to exist before the grid, because RejillaLineas takes this bar as an argument.
    Qvtool2 = LineasEditor::BarraLineas(this, lineas_);

    G347 = LineasEditor::RejillaLineas(this, QStringLiteral("G347"), Qvtool2, [this] {
        if (!ModeloBloqueado)
            CambiaModo(QStringLiteral("M"));
    });
    G347->setContextMenuPolicy(Qt::CustomContextMenu);
    G347->modelo()->textoCelda = [](int, int col, const QString &t) {
        // The lease and subsidy marks show only when set.
        if (col == 6 || col == 7)
            return t.trimmed().toUpper() == QLatin1String("S") ? t : QString();
        // The origin of the row shows as a picture, not as its letter.
        return col == 1 ? QString() : t;
    };
    // One picture per origin and review state; a row saved here and not reviewed has none.
    G347->modelo()->imagenCelda = [](int, int col, const QString &t) {
        if (col != 1)
            return QIcon();
        const QString r = t.trimmed().toUpper();
        // SP_CustomBase stands for "no picture" in this chain and is turned into an empty icon
        // below. A new origin letter needs an entry here and one in the tooltips that follow.
        const QStyle::StandardPixmap p = r == QLatin1String("S")   ? QStyle::SP_DialogApplyButton
                                         : r == QLatin1String("G") ? QStyle::SP_ComputerIcon
                                         : r == QLatin1String("F") ? QStyle::SP_FileIcon
                                         : r == QLatin1String("A") ? QStyle::SP_ArrowBack
                                                                   : QStyle::SP_CustomBase;
        return p == QStyle::SP_CustomBase ? QIcon() : QApplication::style()->standardIcon(p);
    };
    G347->modelo()->avisoCelda = [](int, int col, const QString &t) {
        if (col != 1)
            return QString();
        const QString r = t.trimmed().toUpper();
        return r == QLatin1String("S")   ? QStringLiteral("Revisado")
             : r == QLatin1String("G") ? QStringLiteral("Generado")
             : r == QLatin1String("F") ? QStringLiteral("Importado de un fichero")
             : r == QLatin1String("A") ? QStringLiteral("Traspasado del año anterior")
                                       : QString();
    };
    // While the panel is open for editing, a change of row must not overwrite what has been typed.
    // An enabled Frame347 is the sign that an edit is in progress.
    connect(G347->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!Frame347->isEnabled())
            MuestraDeclarado();
    });
    // Filtering changes the number of visible rows, so after the refresh the line buttons are
    // worked out again (they depend on the grid being empty) and the panel follows the row that is
    // now current.
    connect(G347, &GridDatos::filtroCambiado, this, [this](int) {
        ComGrid::RefrescaGrid(*G347, consulta_, false);
        EstadoBotones(true);
        MuestraDeclarado();
    });
    mnuEstado = new QMenu(QStringLiteral("Estado"), this);
    mnuEstado->setObjectName(QStringLiteral("mnuEstado"));
    mnuRevision = mnuEstado->addAction(QStringLiteral("Marcar como Revisado"));
    mnuRevision->setObjectName(QStringLiteral("mnuRevision"));
    connect(mnuRevision, &QAction::triggered, this, [this] { CambiaRevision(); });
    connect(G347, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (ModeloBloqueado || filas() == 0 || !G347->isEnabled())
            return;
        // txtRev holds the review state of the current row, put there by MuestraDeclarado, so the
        // menu text offers the opposite state.
        mnuRevision->setText(txtRev->text().trimmed().toUpper() != QLatin1String("S") ? QStringLiteral("Marcar como Revisado")
                                                                                       : QStringLiteral("Desmarcar como Revisado"));
        mnuEstado->popup(G347->viewport()->mapToGlobal(p));
    });

    qvAyu = Etiqueta(QString(), this, QStringLiteral("qvAyu"));
    qvAyu->setFrameShape(QFrame::StyledPanel);

    // The panel and the auxiliary controls are built before the foot and the bars are laid out,
    // because those take ToolCobEfec, ToolNif, Label5, LblPrgFre and QvToolAux from them. Vigila
    // needs Frame347 with its fields already inside.
    construyePanel();
    construyeAuxiliares();
    // Marks the line as having unsaved changes. CambiaModo sets the flag back to false and
    // PuedeDejar reads it before the line is left.
    CambiosEditor::Vigila(Frame347, [this] { LineaCambiada = true; });

    auto *pie = LineasEditor::EnlaceBloqueo(this, QStringLiteral("Bloquear modelo"), ImgsBloqueo, ImgBloqueo, LblBloqueo);
    pie->addSpacing(20);
    pie->addWidget(ToolCobEfec);
    pie->addStretch(1);
    pie->addWidget(ToolNif);
    auto *PicPrgFre = new QWidget(this);
    PicPrgFre->setObjectName(QStringLiteral("PicPrgFre"));
    auto *lp = new QHBoxLayout(PicPrgFre);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(Label5);
    lp->addWidget(LblPrgFre);
    pie->addWidget(PicPrgFre);

    auto *barras = new QHBoxLayout;
    barras->addWidget(Qvtool2);
    barras->addStretch(1);
    barras->addWidget(QvToolAux);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->addWidget(Qvtool1);
    v->addLayout(titulo);
    v->addLayout(cab);
    v->addLayout(barras);
    v->addWidget(G347, 1);
    v->addWidget(qvAyu);
    v->addWidget(Frame347);
    v->addLayout(pie);
    resize(15500 / kTw, 11500 / kTw);

    LineasEditor::Atajos(
        this, [this] { Escape(); }, Qvtool2, [this] { AccionGrabar(); },
        [this](bool siguiente) {
            // The company bar is disabled during an edit by EstadoBotones; testing it here keeps
            // the shortcut from changing company under a half-typed party.
            if (Qvtool1->isEnabled())
                EmpresaContigua(siguiente);
        });
}

// Builds the party fields from kTextos and kImportes and wires their rules: Enter validates or
// saves, a quarter updates its annual total, and a mark opens or closes amounts. The panel is left
// disabled, which the rest of the window reads as "not editing".
void Frm347::construyePanel()
{
    Frame347 = new QGroupBox(this);
    Frame347->setObjectName(QStringLiteral("Frame347"));
    auto *fd = new QGridLayout(Frame347);
    fd->setVerticalSpacing(2);
    const auto texto = [this](const DefTexto &d) {
        auto *t = new txtLetras(Frame347);
        t->setObjectName(QStringLiteral("Txttex(%1)").arg(d.i));
        t->setIndex(d.i);
        t->setDataField(QString::fromLatin1(d.columna));
        t->setMaxLength(d.largo);
        t->setToolTip(QString::fromUtf8(d.ayuda));
        t->installEventFilter(this);
        connect(t, &CajaFamilia::KeyDown, this, [this, d](int, int &tecla, int) {
            // Enter checks the field, and a failed check sets the key to 0 so that it goes no
            // further. Other keys do not validate here; AccionGrabar therefore checks the whole
            // panel again before saving.
            if (tecla == 13 && !ValidaDatos(d.i, false))
                tecla = 0;
        });
        return t;
    };
    QHash<int, txtLetras *> t;
    for (const DefTexto &d : kTextos)
        t.insert(d.i, texto(d));
    t[0]->setLupa(true);
    t[24]->setLupa(true);
    t[5]->setLupa(true);
    // Two characters each, seen beside the magnifier.
    for (int i : {4, 24, 5})
        t[i]->ponAnchoCaracteres(2);
    t[0]->setFixedWidth(1500 / kTw);
    t[1]->setFixedWidth(1500 / kTw);
    t[3]->setFixedWidth(2000 / kTw);
    lblApe1 = Etiqueta(QStringLiteral("Razón social"), Frame347, QStringLiteral("lblApe1"));
    lblApe2 = Etiqueta(QStringLiteral("Apellido 2"), Frame347, QStringLiteral("lblApe2"));
    lblNom = Etiqueta(QStringLiteral("Nombre"), Frame347, QStringLiteral("lblNom"));
    fd->addWidget(Etiqueta(QStringLiteral("NIF Declarado"), Frame347), 0, 0);
    fd->addWidget(t[0], 0, 1);
    fd->addWidget(Etiqueta(QStringLiteral("NIF Repres."), Frame347), 0, 2);
    fd->addWidget(t[1], 0, 3);
    fd->addWidget(Etiqueta(QStringLiteral("C.Prov"), Frame347), 0, 4);
    fd->addWidget(t[4], 0, 5);
    fd->addWidget(Etiqueta(QStringLiteral("C.Pais"), Frame347), 0, 6);
    fd->addWidget(t[24], 0, 7);
    fd->addWidget(Etiqueta(QStringLiteral("NIF-IVA Declarado"), Frame347), 0, 8);
    fd->addWidget(t[3], 0, 9);
    fd->addWidget(Etiqueta(QStringLiteral("C.Pais"), Frame347), 0, 10);
    fd->addWidget(t[5], 0, 11);
    fd->addWidget(lblApe1, 1, 0);
    fd->addWidget(t[2], 1, 1, 1, 3);
    fd->addWidget(lblApe2, 1, 4);
    fd->addWidget(t[6], 1, 5, 1, 3);
    fd->addWidget(lblNom, 1, 8);
    fd->addWidget(t[7], 1, 9, 1, 3);
    // Runs on typing and also when code sets the text, so the labels follow the NIF when a row is
    // shown, too.
    connect(t[0], &QLineEdit::textChanged, this, [this] { TipoDeclarado(); });
    connect(t[0], &CajaFamilia::Lupa, this, [this](int) {
        const QString nif = ComunMod::EligePerceptor(Txttex(0));
        if (!nif.isEmpty()) {
            Txttex(0)->setText(nif);
            // A NIF picked from the list goes through the same check as a typed one, which clears
            // the NIF-IVA boxes and, when adding, fills in the directory data.
            ValidaDatos(0, false);
        }
    });
    connect(t[24], &CajaFamilia::Lupa, this, [this](int) {
        // A country is chosen just for province 99. The box is emptied first because ValidaDatos
        // calls EligeSiVacia on it, which is the step that offers the list of countries.
        if (Txttex(4)->text().trimmed() != QLatin1String("99"))
            return;
        Txttex(24)->clear();
        ValidaDatos(24, false);
    });
    connect(t[5], &CajaFamilia::Lupa, this, [this](int) {
        // The first two characters of the chosen entry are the country code. When nothing is
        // chosen the box keeps its text, and that text is validated all the same.
        const QString p = ComunMod::EligeXml(QStringLiteral("PAISES INTRACOMUNITARIOS")).left(2);
        if (!p.isEmpty())
            Txttex(5)->setText(p);
        ValidaDatos(5, false);
    });

    // The amounts: operations and real-estate transfers by year and quarter.
    auto *importes = new QGridLayout;
    importes->addWidget(Etiqueta(QStringLiteral("Anual"), Frame347), 0, 1, Qt::AlignHCenter);
    for (int q = 1; q <= 4; ++q)
        importes->addWidget(Etiqueta(QStringLiteral("%1T").arg(q), Frame347), 0, q + 1, Qt::AlignHCenter);
    QHash<int, txtNum *> n;
    for (const DefNum &d : kImportes) {
        auto *c = new txtNum(Frame347);
        c->setObjectName(QStringLiteral("Txtnum(%1)").arg(d.i));
        c->setIndex(d.i);
        c->setDataField(QString::fromLatin1(d.columna));
        c->setEnteros(13);
        c->setDecimales(2);
        c->setNegativos(true);
        c->setValor(0);
        c->setToolTip(QString::fromUtf8(d.ayuda));
        c->setMinimumWidth(1500 / kTw);
        c->installEventFilter(this);
        n.insert(d.i, c);
    }
    auto *lop = Etiqueta(QStringLiteral("Importe operaciones................:"), Frame347, QStringLiteral("LblTrimOp"));
    auto *linm = Etiqueta(QStringLiteral("Transmisión Inmuebles.............:"), Frame347, QStringLiteral("LblTrimInm"));
    importes->addWidget(lop, 1, 0);
    importes->addWidget(linm, 2, 0);
    importes->addWidget(n[0], 1, 1);
    importes->addWidget(n[2], 2, 1);
    // With q = 0 this places boxes 3 and 7 in column 2, and with q = 3 boxes 6 and 10 in column 5,
    // under the headings 1T to 4T.
    for (int q = 0; q < 4; ++q) {
        importes->addWidget(n[3 + q], 1, q + 2);
        importes->addWidget(n[7 + q], 2, q + 2);
    }
    // Boxes 0 and 2, which SumaTrimestres writes, are outside this range, so writing the totals
    // does not start the sum again.
    for (int i = 3; i <= 10; ++i)
        connect(n[i], &CajaFamilia::Change, this, [this](int) { SumaTrimestres(); });
    // Kept out of kTextos because an empty form shows its default value here instead of a blank;
    // showEvent sets that default to the year of the edition.
    TxtMetEjer = new txtLetras(Frame347);
    TxtMetEjer->setObjectName(QStringLiteral("TxtMetEjer"));
    TxtMetEjer->setDataField(QStringLiteral("b347_metejer"));
    TxtMetEjer->setMaxLength(4);
    TxtMetEjer->setSoloDigitos(true);
    TxtMetEjer->setFixedWidth(700 / kTw);
    TxtMetEjer->setToolTip(QStringLiteral("Ejercicio"));
    TxtMetEjer->installEventFilter(this);
    importes->addWidget(Etiqueta(QStringLiteral("Importe Metálico..."), Frame347), 3, 0);
    importes->addWidget(n[1], 3, 1);
    importes->addWidget(Etiqueta(QStringLiteral("Ejercicio............."), Frame347), 3, 2, Qt::AlignRight);
    importes->addWidget(TxtMetEjer, 3, 3);
    importes->addWidget(Etiqueta(QStringLiteral("Importe anual op. Criterio Caja......."), Frame347), 4, 0);
    importes->addWidget(n[11], 4, 1);

    // Enter keys that save the party.
    const auto guardaCon = [this](CajaFamilia *c, std::function<bool()> cuando) {
        // Enter saves when no amount is left to fill in after this one. The condition is evaluated
        // at the key press, since the key and the marks change which boxes are open. For key A by
        // quarters, boxes 1 and 7 are closed, so Enter on the fourth quarter (6) saves; for key B
        // they are open and Enter just moves on.
        connect(c, &CajaFamilia::KeyDown, this, [this, cuando](int, int &tecla, int) {
            if (tecla != 13 || !cuando())
                return;
            tecla = 0;
            AccionGrabar();
        });
    };
    guardaCon(n[0], [this] { return !Txtnum(2)->isEnabled() && !Txtnum(11)->isEnabled(); });
    guardaCon(n[11], [this] { return !TxtMetEjer->isEnabled(); });
    guardaCon(n[6], [this] { return !Txtnum(1)->isEnabled() && !Txtnum(7)->isEnabled(); });
    guardaCon(n[10], [this] { return !Txtnum(1)->isEnabled(); });
    connect(n[1], &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        // 100 is the number ValidaDatos uses for the cash amount; it is not a control index,
        // because 1 already means the representative's NIF there.
        if (tecla == 13 && !ValidaDatos(100, false))
            tecla = 0;
    });
    connect(TxtMetEjer, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla != 13)
            return;
        tecla = 0;
        // Last field for the sales keys, so Enter saves. For a new party marked as a lease under B
        // or F it goes to AnadeArrendamiento instead, which saves the party first and then opens
        // its first lease.
        if (Anadiendo && ChkAlq->isChecked() && (ClaveActual == QLatin1String("B") || ClaveActual == QLatin1String("F")))
            AnadeArrendamiento();
        else
            AccionGrabar();
    });

    // The operation marks.
    auto *marcas = new QGridLayout;
    // Takes the member pointer by reference and fills it in, so the check boxes exist as members
    // once these calls have run.
    const auto marca = [this, marcas](QvCheck *&c, const char *nombre, const char *texto, const char *columna,
                                      const char *ayuda, int fila, int col) {
        c = new QvCheck(QString::fromUtf8(texto), Frame347);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setDataField(QString::fromLatin1(columna));
        c->setToolTip(QString::fromUtf8(ayuda));
        marcas->addWidget(c, fila, col);
    };
    marca(ChkSeg, "ChkSeg", "Operación Seguro..", "b347_os", "X -> Operación de seguro (Sólo Entidades Aseguradoras)", 0, 0);
    marca(ChkAlq, "ChkAlq", "Arrend. Local de negocio ..", "b347_aln", "X -> Arrendamiento Local de negocios", 1, 0);
    marca(ChkCaja, "ChkCaja", "Op. IVA de caja", "b347_caja", "X -> Operación IVA de Caja", 2, 0);
    marca(ChkPasivo, "ChkPasivo", "Op. con inv. sujeto pasivo", "b347_pasivo", "X -> Operación con inversión sujeto pasivo", 3, 0);
    marca(ChkDeposito, "ChkDeposito", "Op. rég. de depósito dist. aduanero", "b347_deposito",
          "X -> Operación régimen de depósito distinto del aduanero", 4, 0);
    for (QvCheck *c : {ChkSeg, ChkCaja, ChkPasivo, ChkDeposito})
        connect(c, &QCheckBox::clicked, this, [this] { ReglasMarcas(); });
    connect(ChkAlq, &QCheckBox::clicked, this, [this] {
        HabilitaAnexo();
        ReglasMarcas();
    });
    // Hidden boxes that carry data of the row through the edit: txtRev the review state, read by
    // the context menu, and txtVersion the version of the row, which RecuperaValores hands to the
    // save.
    txtRev = new txtLetras(Frame347);
    txtRev->setObjectName(QStringLiteral("txtRev"));
    txtRev->setDataField(QStringLiteral("b347_Rev"));
    txtRev->hide();
    txtVersion = new txtLetras(Frame347);
    txtVersion->setObjectName(QStringLiteral("txtVersion"));
    txtVersion->setDataField(QStringLiteral("Version"));
    txtVersion->hide();

    // The annex of business-premises leases.
    FrameAlq = new QGroupBox(QStringLiteral(" Anexo. Arrendamientos locales de negocios.  ( Clave B ) "), Frame347);
    FrameAlq->setObjectName(QStringLiteral("FrameAlq"));
    Qvtool3 = new Qvtool(FrameAlq);
    Qvtool3->setObjectName(QStringLiteral("Qvtool3"));
    Qvtool3->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar, Qvtool::Grabar})
        Qvtool3->setBotonVisible(b, false);
    connect(Qvtool3, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        // The annex bar has no add event of its own in use: the Primero button serves to add a
        // lease, which is why CargaArrendamientos enables that button apart from the others.
        case Qvtool::EvPrimero: AnadeArrendamiento(); break;
        case Qvtool::EvModificar: ModificaArrendamiento(); break;
        case Qvtool::EvBorrar: BorraArrendamiento(); break;
        case Qvtool::EvFiltro: FiltroArrendamientos(); break;
        default: break;
        }
    });
    G347Arr = new GridDatos(FrameAlq);
    G347Arr->setObjectName(QStringLiteral("G347Arr"));
    ComGrid::FormateaGrid(*G347Arr, 0, false, 0, false);
    G347Arr->setSelectionBehavior(QAbstractItemView::SelectRows);
    G347Arr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G347Arr->installEventFilter(this);
    G347Arr->setMinimumHeight(1100 / kTw);
    connect(G347Arr, &QAbstractItemView::doubleClicked, this, [this] {
        if (Qvtool3->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            ModificaArrendamiento();
    });
    connect(G347Arr, &GridDatos::filtroCambiado, this, [this](int) {
        ComGrid::RefrescaGrid(*G347Arr, consultaArr_, false);
    });
    auto *la = new QVBoxLayout(FrameAlq);
    la->setContentsMargins(4, 2, 4, 2);
    la->addWidget(Qvtool3);
    la->addWidget(G347Arr, 1);

    auto *abajo = new QHBoxLayout;
    abajo->addLayout(importes, 3);
    abajo->addLayout(marcas, 1);
    fd->addLayout(abajo, 2, 0, 1, 12);
    fd->addWidget(FrameAlq, 3, 0, 1, 12);
    Frame347->setEnabled(false);
}

// Creates the controls around the grid and connects them; construye decides where they go. The
// import and NIF buttons open their menu at once, so the work hangs on the menu actions and not on
// the buttons.
void Frm347::construyeAuxiliares()
{
    QvToolAux = new QWidget(this);
    QvToolAux->setObjectName(QStringLiteral("QvToolAux"));
    auto *la = new QHBoxLayout(QvToolAux);
    la->setContentsMargins(0, 0, 0, 0);
    BotonResumen = botonAuxiliar(QStringLiteral("Resumen"), QStringLiteral("Imprimir Resumen del modelo"), QvToolAux,
                                 QStringLiteral("BotonResumen"));
    BotonCartas = botonAuxiliar(QStringLiteral("Cartas   "), QStringLiteral("Generar las cartas de los declarados"), QvToolAux,
                                QStringLiteral("BotonCartas"));
    BotonImportar = botonAuxiliar(QStringLiteral("Importar"), QString(), QvToolAux, QStringLiteral("BotonImportar"));
    auto *mi = new QMenu(BotonImportar);
    ImportarAnterior = mi->addAction(QStringLiteral("Año Anterior"));
    ImportarActual = mi->addAction(QStringLiteral("Año Actual"));
    BotonImportar->setMenu(mi);
    BotonImportar->setPopupMode(QToolButton::InstantPopup);
    const auto separador = [this, la] {
        auto *s = new QFrame(QvToolAux);
        s->setFrameShape(QFrame::VLine);
        la->addWidget(s);
    };
    la->addWidget(BotonResumen);
    separador();
    la->addWidget(BotonCartas);
    separador();
    la->addWidget(BotonImportar);
    connect(BotonResumen, &QToolButton::clicked, this, [this] { ComunMod::MuestraResumen(Txtemp->text().toLong(), QStringLiteral("347")); });
    connect(BotonCartas, &QToolButton::clicked, this, [this] { abreCartas347(this, Emp); });
    connect(ImportarAnterior, &QAction::triggered, this, [this] { Importa(false); });
    connect(ImportarActual, &QAction::triggered, this, [this] { Importa(true); });

    ToolCobEfec = new QWidget(this);
    ToolCobEfec->setObjectName(QStringLiteral("ToolCobEfec"));
    auto *lc = new QHBoxLayout(ToolCobEfec);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(Etiqueta(QStringLiteral("Cobros Efectivo Pendientes Declarar"), ToolCobEfec));
    BotonCobEfec = botonAuxiliar(QStringLiteral("Comprob. Cobros Efectivo"),
                                 QStringLiteral("Comprobación de cobros en efectivo pendientes de declarar"), ToolCobEfec,
                                 QStringLiteral("BotonCobEfec"));
    lc->addWidget(BotonCobEfec);
    connect(BotonCobEfec, &QToolButton::clicked, this, [this] { abreCompEfect347(this, Emp, Lblnemp->text()); });

    ToolNif = new QWidget(this);
    ToolNif->setObjectName(QStringLiteral("ToolNif"));
    auto *ln = new QHBoxLayout(ToolNif);
    ln->setContentsMargins(0, 0, 0, 0);
    BotonNif = botonAuxiliar(QStringLiteral("Comprobar Nif  "), QStringLiteral("Comprobación del Cif/Nif"), ToolNif,
                             QStringLiteral("BotonNif"));
    auto *mn = new QMenu(BotonNif);
    NifIndividual = mn->addAction(QStringLiteral("Individual"));
    NifTodos = mn->addAction(QStringLiteral("Todos los del modelo"));
    BotonNif->setMenu(mn);
    BotonNif->setPopupMode(QToolButton::InstantPopup);
    ln->addWidget(BotonNif);
    connect(NifIndividual, &QAction::triggered, this, [this] { ComprobarNifIndividual(); });
    connect(NifTodos, &QAction::triggered, this, [this] { ComprobarNifsWeb(); });

    Label5 = LineasEditor::Enlace(this, QStringLiteral(" Preguntas frecuentes AEAT"), QStringLiteral("Label5"));
    LblPrgFre = LineasEditor::Enlace(this, QStringLiteral("Preguntas frecuentes"), QStringLiteral("LblPrgFre"));
}

// ------------------------------------------------------------------------------- loading

QString Frm347::CondicionDeclarado(bool conClave, int codigo, ModSQL::Parametros &p) const
{
    // Builds the WHERE condition of the return and fills p with its values. With conClave it is
    // limited to ClaveActual; callers that want parties of whatever code pass 0. The values match
    // the placeholders by position, so a caller that appends a condition with a placeholder must
    // append its value to p afterwards, as Grabar does.
    return LineasEditor::Condicion(QStringLiteral("347"), Emp, false, conClave ? ClaveActual : QString(), codigo, p);
}

void Frm347::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The first showing loads the data; later ones leave the window as it was. MuestraEmpresa has
    // to come before SeleccionaClave, because loading a row sets amounts, and their sums ask
    // DeclaraTrimestres, which looks at CifEmpresa.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    Anadiendo = false;
    Frame347->setEnabled(false);
    CargaClaves();
    MuestraEmpresa();
    SeleccionaClave(QStringLiteral("A"));
    TxtMetEjer->setValorDefecto(QString::number(Edition::actual().ano()));
    Qvtool1->HabiBoton(12, true);
    ReglasMarcas();
}

bool Frm347::PuedeDejar()
{
    // Asks about unsaved changes when there are some and the return is not locked, with
    // AccionGrabar as the way to save them. Closing the window and Escape both pass through here.
    return CambiosEditor::PuedeDejarLinea(Frame347, LineaCambiada && !ModeloBloqueado, [this] { AccionGrabar(); });
}

void Frm347::closeEvent(QCloseEvent *e)
{
    CambiosEditor::Cierra(e, PuedeDejar());
}

void Frm347::MuestraEmpresa()
{
    LineasEditor::MuestraEmpresa(Emp, {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes}, CifEmpresa, NdirEmpresa);
}

void Frm347::CargaClaves()
{
    ModSQL::Parametros p;
    const QString w = CondicionDeclarado(false, 0, p);
    // The list shows the seven keys, and the query tells which of them have parties. It has to be
    // run again when a party is added or deleted, since a key may gain its first row or lose its
    // last.
    LineasEditor::CargaClaves(ListView1, claves(),
                              QStringLiteral("SELECT b347_cla as Cla FROM mod347 WHERE ") + w
                                  + QStringLiteral("And b347_cod <> 999999 GROUP BY b347_cla ORDER BY b347_cla"),
                              p, &Frm347::IndiceClave);
}

void Frm347::SeleccionaClave(const QString &letra)
{
    // ClaveActual changes just when EligeClave accepts the letter, but the load below runs in
    // either case. That lets recarga and Importa call this with the current key to read everything
    // again.
    if (LineasEditor::EligeClave(ListView1, TdesCla, IndiceClave(letra), QStringLiteral(" ") + TextoClave(letra)))
        ClaveActual = letra.trimmed().toUpper();
    CargaDeclarados(true);
    if (G347->isEnabled() && G347->isVisible())
        G347->setFocus();
}

// Reads the parties of the current key, then the lock and the guarding copy, and shows the current
// row. With refresca the whole set of buttons is worked out as for browsing; without it just the
// import button is, for callers such as Grabar that set the mode themselves.
void Frm347::CargaDeclarados(bool refresca)
{
    // The leases on screen belong to the party shown before, so they go before the new rows
    // arrive.
    VaciaArrendamientos();
    ModSQL::Parametros p;
    const QString w = CondicionDeclarado(true, 0, p);
    ComGrid::SentenciaGrid s;
    // The first eight columns are the visible ones, in the order of the headings below and of the
    // cell functions in construye. The others are hidden but read by name through columnaActual,
    // so dropping one would leave its field without a value.
    s.base = QStringLiteral(
                 "SELECT b347_cod, b347_Rev, b347_nif, "
                 "TRIM(COALESCE(b347_ape1, '') || ' ' || COALESCE(b347_ape2, '') || ' ' || COALESCE(b347_nom, '')) AS nombre, "
                 "b347_cla, b347_imp, b347_aln, b347_subven, emp, CODE, Apli, CIF, Ano, b347_NIFR, b347_cpro, b347_cpai, "
                 "b347_os, b347_impmet, b347_impinm, b347_nifa, b347_nifar, b347_noma, b347_impa, b347_situa, b347_refa, "
                 "b347_siga, b347_doma, b347_tiponum, b347_numa, b347_califica, b347_bloque, b347_portal, b347_esca, "
                 "b347_pisa, b347_puea, b347_complemento, b347_pob, b347_muna, b347_codmun, b347_cppa, b347_codpos, LIST, "
                 "FecPres, Ndir, b347_metejer, b347_imp1t, b347_imp2t, b347_imp3t, b347_imp4t, b347_impinm1t, "
                 "b347_impinm2t, b347_impinm3t, b347_impinm4t, b347_impcritc, b347_caja, b347_pasivo, b347_deposito, "
                 "b347_nifivadec, b347_CpaiNifivadec, b347_nom, b347_ape1, b347_ape2, Version "
                 "FROM mod347 WHERE ")
             + w + QStringLiteral(" And b347_cod <> 999999");
    s.orden = QStringLiteral("b347_nif, b347_cpro, nombre");
    s.parametros = p;
    consulta_ = ComGrid::ConsultaGrid(Mmain::Valores().ConnModelos, s);
    try {
        consulta_.abre();
    } catch (const ErrorSql &) {
        // When the query fails, the rows, the lock state and the copy from the previous load stay
        // as they were.
        return;
    }
    // Silences the grid's own signals, such as filtroCambiado, during the load. The selection
    // model is a separate object and is not silenced by this.
    G347->blockSignals(true);
    G347->cargaRecordset(consulta_.rs());
    G347->blockSignals(false);
    ModeloRecordset *m = G347->modelo();
    const QStringList cab{QStringLiteral("Código"), QStringLiteral(" "), QStringLiteral("N.I.F."),
                          QStringLiteral("Apellidos y nombre / Razón social"), QStringLiteral("Clave"),
                          QStringLiteral("Importe"), QStringLiteral("Alq"), QStringLiteral("Subv")};
    for (int c = 0; c < m->columnCount(); ++c) {
        // Columns without a heading are hidden, so adding a title to cab also makes the next
        // column visible.
        G347->setColumnHidden(c, c >= cab.size());
        if (c < cab.size())
            m->ponCabecera(c, cab.at(c));
    }
    m->ponFormato(5, QStringLiteral("###,###,##0.00"));
    m->ponColumnaMarca(6, true);
    m->ponColumnaMarca(7, true);
    G347->setColumnWidth(0, 800 / kTw);
    G347->setColumnWidth(1, 300 / kTw);
    G347->setColumnWidth(2, 1400 / kTw);
    G347->setColumnWidth(3, 5600 / kTw);
    G347->setColumnWidth(4, 600 / kTw);
    G347->setColumnWidth(5, 1600 / kTw);
    G347->setColumnWidth(6, 500 / kTw);
    G347->setColumnWidth(7, 500 / kTw);
    if (filas() > 0)
        G347->setCurrentIndex(m->index(0, 0));
    try {
        ModeloBloqueado = ComunI::EstaBloqueado(Emp, QStringLiteral("347"), 0, QString());
    } catch (const ErrorSql &) {
        // Shown by the data layer: a lock that could not be read is not taken for none.
        ModeloBloqueado = true;
    }
    {
        ModSQL::Parametros f;
        // The condition has no key: the copy covers the company's whole return, so a change made
        // meanwhile under another key counts as well. Grabar, BorraDeclarado, CambiaBloqueo and
        // guardado hand this copy over with their writes.
        const QString cw = CondicionDeclarado(false, 0, f);
        LineasEditor::LeeCopia(copia_, QStringLiteral("347"), Emp, cw, f);
        // With the company's leases: a lease written or deleted meanwhile makes a write stale.
        try {
            if (copia_.leida())
                copia_.Anade(QStringLiteral("mod347arr"), cw, f);
        } catch (const ErrorSql &) {
            // If the leases cannot be read, the whole copy is marked as failed; one holding just
            // the parties would not notice a changed lease.
            copia_.Falla();
        }
    }
    // ModeloBloqueado has just been read and has to be applied before the buttons are worked out,
    // because EstadoBotones turns the company buttons on again just for an unlocked return.
    AplicaBloqueo();
    if (refresca)
        EstadoBotones(true);
    else
        EstadoImportar();
    // Called explicitly because the row handler does not cover every load: it does nothing while
    // the panel is open, and an empty grid has no row to select.
    MuestraDeclarado();
}

Valor Frm347::columnaActual(const QString &col) const { return columnaDe(G347, col); }
Valor Frm347::columnaArrendamiento(const QString &col) const { return columnaDe(G347Arr, col); }

// Copies the current row into the panel, or empties it when the grid has no rows. Fields are
// written by code here, so the signals they set off (labels, quarterly sums) run in between, and
// the order of the steps counts.
void Frm347::MuestraDeclarado()
{
    const bool vacia = filas() == 0;
    for (const DefTexto &d : kTextos)
        Txttex(d.i)->setText(vacia ? QString() : QvaRCom::NuloACadena(columnaActual(QString::fromLatin1(d.columna))).trimmed());
    for (const DefNum &d : kImportes)
        Txtnum(d.i)->setValor(vacia ? 0 : QvaRCom::NuloACero(columnaActual(QString::fromLatin1(d.columna))).numero());
    const auto texto = [&](const char *c) { return vacia ? QString() : QvaRCom::NuloACadena(columnaActual(QString::fromLatin1(c))).trimmed(); };
    TxtMetEjer->setText(vacia ? TxtMetEjer->ValorDefecto() : texto("b347_metejer"));
    txtRev->setText(texto("b347_Rev"));
    txtVersion->setText(texto("Version"));
    ChkSeg->setChecked(!vacia && marcado(columnaActual(QStringLiteral("b347_os"))));
    ChkAlq->setChecked(!vacia && marcado(columnaActual(QStringLiteral("b347_aln"))));
    ChkCaja->setChecked(!vacia && marcado(columnaActual(QStringLiteral("b347_caja"))));
    ChkPasivo->setChecked(!vacia && marcado(columnaActual(QStringLiteral("b347_pasivo"))));
    ChkDeposito->setChecked(!vacia && marcado(columnaActual(QStringLiteral("b347_deposito"))));
    // The annual amounts are written a second time because loading the quarters can set off
    // SumaTrimestres and replace them. Example: a row with 5000 for the year and blank quarters,
    // shown after one with quarters, would end up with 0; this puts the stored 5000 back.
    if (!vacia) {
        Txtnum(0)->setValor(QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_imp"))).numero());
        Txtnum(2)->setValor(QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_impinm"))).numero());
        // False keeps the annex buttons off: while browsing, the leases are just shown.
        CargaArrendamientos(false);
    }
}

// ------------------------------------------------------------------------------- modes and buttons

void Frm347::CambiaModo(const QString &modo)
{
    // Modes: "B" returns to browsing, "A" opens an empty panel for a new party, and another value,
    // "M" in this code, opens the current row for changes. Returning to "B" does not restore the
    // fields, so a caller that drops an edit must show the row again.
    ListView1->hide();
    LineaCambiada = false;
    if (modo == QLatin1String("B")) {
        Anadiendo = false;
        EstadoBotones(true);
        Frame347->setEnabled(false);
        if (G347->isEnabled())
            G347->setFocus();
        return;
    }
    Anadiendo = modo == QLatin1String("A");
    Frame347->setEnabled(true);
    EstadoBotones(false);
    if (Anadiendo) {
        for (const DefTexto &d : kTextos)
            Txttex(d.i)->clear();
        for (const DefNum &d : kImportes)
            Txtnum(d.i)->setValor(0);
        TxtMetEjer->setText(TxtMetEjer->ValorDefecto());
        txtRev->clear();
        txtVersion->clear();
        for (QvCheck *c : {ChkSeg, ChkAlq, ChkCaja, ChkPasivo, ChkDeposito})
            c->setChecked(false);
    }
    // A party is identified either by NIF or by NIF-IVA, so the NIF-IVA and its country are open
    // just while the NIF is blank.
    for (int i : {3, 5})
        Txttex(i)->setEnabled(Txttex(0)->text().trimmed().isEmpty());
    // The country can be typed for province 99 without a NIF-IVA. With a NIF-IVA both province and
    // country come from it (see ValidaDatos), so they stay closed.
    Txttex(24)->setEnabled(Txttex(4)->text().trimmed() == QLatin1String("99") && Txttex(3)->text().trimmed().isEmpty());
    Txttex(4)->setEnabled(Txttex(3)->text().trimmed().isEmpty());
    // Opening the panel leaves the boxes as they were last enabled, perhaps for another party, so
    // labels, marks, amounts and annex are worked out again from the present values.
    TipoDeclarado();
    ReglasMarcas();
    HabilitaAnexo();
    Txttex(0)->setFocus();
}

// With navegando false, the company bar, the auxiliary buttons, the grid and the key selector are
// switched off. This protects the edit: Grabar takes the code and key of an existing party from
// the current grid row, which therefore must not change meanwhile.
void Frm347::EstadoBotones(bool navegando)
{
    Qvtool1->setEnabled(navegando);
    if (navegando && !ModeloBloqueado)
        Qvtool1->HabiBotones({true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true});
    LineasEditor::EstadoLineas(Qvtool2, navegando, ModeloBloqueado, filas() == 0);
    EstadoImportar();
    QvToolAux->setEnabled(navegando);
    G347->setEnabled(navegando);
    CmdDes->setEnabled(navegando);
}

void Frm347::EstadoImportar()
{
    // Importing is allowed when the return is unlocked and has no party under any key; the marker
    // row does not count. The value starts as false, so a failed query leaves the button off.
    bool vacio = false;
    if (!ModeloBloqueado) {
        ModSQL::Parametros p;
        const QString w = CondicionDeclarado(false, 0, p);
        try {
            vacio = !ModSQL::ExisteRegistro(QStringLiteral("Select emp From mod347 WHERE ") + w
                                                + QStringLiteral(" And b347_cod <> 999999 "),
                                            p, Mmain::Valores().ConnModelos);
        } catch (const ErrorSql &) {
        }
    }
    BotonImportar->setEnabled(vacio);
}

void Frm347::AplicaBloqueo()
{
    // The lock is applied to the whole window first, and the grid is enabled again afterwards so
    // that a locked return can still be browsed. The order cannot be turned round.
    ModComImpConKex::BloqueaModelo(this, ModeloBloqueado, true);
    Qvtool2->setEnabled(!ModeloBloqueado);
    if (ModeloBloqueado) {
        Qvtool1->HabiBoton(2, false);
        Qvtool1->HabiBoton(16, false);
        G347->setEnabled(true);
    }
}

// ------------------------------------------------------------------------------- field rules

void Frm347::ReglasMarcas()
{
    // Sets which marks can be combined. Insurance, lease and customs deposit exclude one another,
    // tested in that order; cash basis excludes reverse charge and deposit, and reverse charge
    // excludes cash basis. All but ChkPasivo start enabled, so unticking a mark frees the others.
    // Example: key A with ChkCaja ticked closes ChkPasivo and ChkDeposito but leaves ChkSeg and
    // ChkAlq open.
    const QString k = ClaveActual;
    for (QvCheck *c : {ChkSeg, ChkAlq, ChkCaja, ChkDeposito})
        c->setEnabled(true);
    ChkPasivo->setEnabled(enClaves(k, "ADG"));
    if (ChkSeg->isChecked()) {
        ChkAlq->setEnabled(false);
        ChkDeposito->setEnabled(false);
    } else if (ChkAlq->isChecked()) {
        ChkSeg->setEnabled(false);
        ChkDeposito->setEnabled(false);
    } else if (ChkDeposito->isChecked()) {
        ChkSeg->setEnabled(false);
        ChkAlq->setEnabled(false);
        // Here the mark is also cleared, not just closed. It must happen before ChkCaja is tested
        // below, otherwise the deposit box would be closed by a cash-basis mark that no longer
        // applies.
        ChkCaja->setChecked(false);
        ChkCaja->setEnabled(false);
    }
    if (ChkCaja->isChecked()) {
        ChkPasivo->setEnabled(false);
        ChkDeposito->setEnabled(false);
    } else if (ChkPasivo->isChecked()) {
        ChkCaja->setEnabled(false);
    }
    // Lease, insurance and cash basis decide which amounts are open, so this goes last, once the
    // marks are settled.
    HabilitaImportes();
}

void Frm347::HabilitaImportes()
{
    // Works in layers, later ones overriding earlier ones: first annual or quarterly declaration,
    // then the sales keys, then the marks. Example for key B by quarters: boxes 3 to 10 are open
    // and 0, 2 and 11 closed, as the totals are summed; ticking ChkCaja closes 3 to 10 and opens
    // 0, 2 and 11 to be typed. LimpiaImportes relies on the result to know which amounts to reset.
    const QString k = ClaveActual;
    const bool ventas = enClaves(k, "BCF");
    const auto pon = [this](std::initializer_list<int> l, bool on) {
        for (int i : l)
            Txtnum(i)->setEnabled(on);
    };
    // Found by the object names given in construyePanel; renaming a label there means changing it
    // here too.
    QLabel *lop = findChild<QLabel *>(QStringLiteral("LblTrimOp"));
    QLabel *linm = findChild<QLabel *>(QStringLiteral("LblTrimInm"));
    if (!DeclaraTrimestres()) {
        pon({3, 4, 5, 6}, false);
        lop->setEnabled(false);
        pon({7, 8, 9, 10}, false);
        linm->setEnabled(false);
        pon({11}, false);
        pon({0}, true);
        pon({2}, ventas);
    } else {
        pon({3, 4, 5, 6}, true);
        lop->setEnabled(true);
        pon({0, 2, 11}, false);
        pon({7, 8, 9, 10}, ventas);
        linm->setEnabled(ventas);
    }
    pon({1}, ventas);
    TxtMetEjer->setEnabled(ventas);
    // The purchase and subsidy keys on cash basis have no real-estate amounts, so just the annual
    // operations and the cash-basis amount open. The sales keys are handled in the block below.
    if (enClaves(k, "ADGE") && ChkCaja->isChecked()) {
        pon({3, 4, 5, 6}, false);
        pon({0, 11}, true);
    }
    if (ventas) {
        // Has to come before the cash-basis case: a lease or insurance closes the real-estate
        // quarters, and cash basis then opens the annual real-estate box whatever those marks say.
        if (ChkAlq->isChecked() || ChkSeg->isChecked())
            pon({7, 8, 9, 10}, false);
        if (ChkCaja->isChecked()) {
            pon({3, 4, 5, 6, 7, 8, 9, 10}, false);
            pon({0, 2, 11}, true);
        }
    }
}

void Frm347::SumaTrimestres()
{
    // Without quarters, or on cash basis, the annual amounts are typed by hand and must not be
    // replaced by a sum. Otherwise quarters of 1000, 2000, 0 and 500 give 3500 in box 0, and boxes
    // 7 to 10 add up into box 2 in the same way.
    if (!DeclaraTrimestres() || ChkCaja->isChecked())
        return;
    Txtnum(0)->setValor(Txtnum(3)->Valor() + Txtnum(4)->Valor() + Txtnum(5)->Valor() + Txtnum(6)->Valor());
    Txtnum(2)->setValor(Txtnum(7)->Valor() + Txtnum(8)->Valor() + Txtnum(9)->Valor() + Txtnum(10)->Valor());
}

void Frm347::TipoDeclarado()
{
    QString nif = Txttex(0)->text();
    // A NIF that is not blank and whose type is other than "9" is taken for a person, with
    // separate surnames and name; a blank one or type "9" for an entity.
    rotulosDeclarado(!nif.trimmed().isEmpty() && ComunI::TipoIdentificacion(nif) != QLatin1String("9"));
}

void Frm347::rotulosDeclarado(bool persona)
{
    if (persona) {
        lblApe1->setText(QStringLiteral("Apellido 1"));
        Txttex(2)->setFixedWidth(1695 / kTw);
    } else {
        lblApe1->setText(kRotuloEntidad);
        Txttex(2)->setFixedWidth(5535 / kTw);
        // The second surname and the name are hidden for an entity but RecuperaValores still reads
        // them, so they are emptied here to keep old text out of the save.
        Txttex(6)->clear();
        Txttex(7)->clear();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblApe2, Txttex(6), lblNom, Txttex(7)})
        w->setVisible(persona);
}

// Fills the party's data from the directory by NIF. The order puts the rows with a value in
// dir_prin first, with nulls treated as blank, and just the first row is used. A NIF that is not
// in the directory empties these fields, while a failed query leaves them untouched.
void Frm347::BuscaDirectorio()
{
    Recordset rs;
    try {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT * FROM Zavoruzadi.DirCon WHERE dir_nif = ? ORDER BY COALESCE(dir_prin, '') DESC"),
                       {Txttex(0)->text().trimmed()}, Mmain::Valores().ConnOrigen);
    } catch (const ErrorSql &) {
        return;
    }
    const bool hay = !rs.Eof();
    const auto t = [&](const char *c) { return hay ? QvaRCom::NuloACadena(rs.campo(QString::fromLatin1(c))).trimmed() : QString(); };
    Txttex(1)->setText(t("dir_nifrep"));
    Txttex(2)->setText(t("dir_ape1"));
    Txttex(6)->setText(t("dir_ape2"));
    Txttex(7)->setText(t("dir_nom"));
    Txttex(4)->setText(t("dir_cpro"));
    Txttex(24)->setText(t("dir_pais"));
    ModSQL::CierraRs(rs);
}

// Checks one field (i is its control index, or 100 for the cash amount) or, with F, the whole
// panel before a save, whatever i is. The steps for i = 0 and i = 3 react to typing and are
// skipped with F. A false result means that the key must be swallowed or the save dropped. Some
// steps also change other boxes, so their order matters.
bool Frm347::ValidaDatos(int i, bool F)
{
    const auto falla = LineasEditor::Falla;
    if (i == 0 && !F) {
        // The NIF is completed first, since both the blank test and the directory search use the
        // final text.
        LineasEditor::CompletaNif(Txttex(0));
        const bool lleno = !Txttex(0)->text().trimmed().isEmpty();
        if (lleno) {
            for (int k : {3, 5}) {
                Txttex(k)->clear();
                Txttex(k)->setEnabled(false);
            }
            // The directory is consulted just for a new party; when an existing one is modified,
            // its stored name and address codes must not be replaced.
            if (Anadiendo)
                BuscaDirectorio();
        } else {
            Txttex(3)->setEnabled(true);
            Txttex(5)->setEnabled(true);
        }
    }
    if ((i == 1 || F) && !LineasEditor::Representante(Txttex(0), Txttex(1)))
        return false;
    if ((i == 2 || F) && Txttex(2)->text().trimmed().isEmpty())
        return falla(QStringLiteral("Debe especificar Apellidos y nombre/Razón Social"), Txttex(2));
    if (i == 4 || F) {
        txtLetras *p = Txttex(4);
        // An empty province offers the list. A code that is not found is cleared, so the next
        // Enter offers the list again.
        if (!LineasEditor::EligeSiVacia(p, QStringLiteral("PROVIN99")))
            return false;
        QString d;
        if (!LeeXmlAeat::DameProvinciaResidencia(p->text().trimmed(), d, 99, true)) {
            p->clear();
            return falla(QString(), p);
        }
        // 99 stands for a party abroad and opens the country, unless a NIF-IVA already fixes it;
        // another province clears the country. The country check follows this step because it
        // depends on the outcome.
        const bool extranjero = p->text().trimmed() == QLatin1String("99");
        Txttex(24)->setEnabled(extranjero && Txttex(3)->text().trimmed().isEmpty());
        if (!extranjero)
            Txttex(24)->clear();
    }
    if ((i == 24 || F) && Txttex(4)->text().trimmed() == QLatin1String("99")) {
        txtLetras *c = Txttex(24);
        if (!LineasEditor::EligeSiVacia(c, QStringLiteral("PAISES")))
            return false;
        QString d;
        if (!LeeXmlAeat::DamePais(c->text().trimmed(), d, true)) {
            c->clear();
            return falla(QString(), c);
        }
    }
    if (i == 3 && !F) {
        // A NIF-IVA implies a party abroad: the province becomes 99 and the country is copied from
        // box 5, both closed to typing. Box 5 may still be blank at this point; once it holds,
        // say, "FR", the next step copies it into box 24.
        if (!Txttex(3)->text().trimmed().isEmpty()) {
            Txttex(24)->setText(Txttex(5)->text());
            Txttex(24)->setEnabled(false);
            Txttex(4)->setText(QStringLiteral("99"));
            Txttex(4)->setEnabled(false);
            Txttex(5)->setEnabled(true);
        } else {
            Txttex(5)->clear();
            Txttex(4)->setEnabled(true);
            // Without a NIF-IVA the labels go back to those of an entity, which also empties the
            // second surname and the name.
            rotulosDeclarado(false);
        }
    }
    // Comes after the check of box 24, so in a full check the country of the NIF-IVA is the one
    // that remains in both boxes.
    if ((i == 5 || F) && !Txttex(5)->text().trimmed().isEmpty()) {
        QString d;
        if (!LeeXmlAeat::DamePais(Txttex(5)->text().trimmed(), d, true)) {
            Txttex(5)->clear();
            return falla(QString(), Txttex(5));
        }
        Txttex(24)->setText(Txttex(5)->text().trimmed());
    }
    if (i == 100 || F) {
        // Refuses amounts above 0 and up to 6000: 6000 fails and 6000.01 passes. Zero means that
        // there is nothing to declare, and negative amounts are let through.
        const double met = Txtnum(1)->Valor();
        if (met > 0 && met <= 6000)
            return falla(QStringLiteral("El importe en metálico declarado debe ser superior a 6.000€"), Txtnum(1));
    }
    // The totals are brought up to date before the last question below, which compares the two
    // annual amounts.
    SumaTrimestres();
    if (!F)
        return true;
    // Drops a deletion left by an earlier check that did not end in a save; otherwise it would go
    // along with a later save, perhaps of another party.
    arrendamientosABorrar_.reset();
    // A stored party whose lease mark has been removed may still have leases. A new party has none
    // yet, and the current grid row would be some other party's, so the test is skipped for it.
    if (!ChkAlq->isChecked() && !Anadiendo && filas() > 0) {
        const ValoresPrograma &v = Mmain::Valores();
        const QString w = QStringLiteral("WHERE emp = ? AND ano = ? AND apli = ? AND code = ? AND b347_cod = ? AND b347_cla = ?");
        const ModSQL::Parametros p{qint64(Emp), Edition::actual().ano(), v.Apli,
                                   QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero(),
                                   QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero(),
                                   QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")))};
        bool hay = false;
        try {
            hay = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347Arr ") + w, p, v.ConnModelos);
        } catch (const ErrorSql &) {
            // Without knowing whether there are leases the save is refused, because they could be
            // left behind without the user being asked.
            return false;
        }
        if (hay) {
            if (ComunI::Mensaje(QStringLiteral("Existen arrendamientos de locales. ¿ Desea borrarlos y grabar los cambios ?"),
                                ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
                != ComunI::vbYes)
                return false;
            // They go with the party's save, under its guard.
            arrendamientosABorrar_ = ModSQL::Sentencia{QStringLiteral("DELETE FROM mod347arr ") + w, p};
        }
    }
    if (Txtnum(0)->Valor() == 0 && Txtnum(2)->Valor() != 0) {
        if (ComunI::Mensaje(QStringLiteral("El declarado con NIF ") + Txttex(0)->text().trimmed()
                                + QStringLiteral(" tiene importe Anual de Transmisión de Inmuebles pero no ha cumplimentado el "
                                                 "Importe Anual de Operaciones. Si continúa, el impreso no estará correctamente "
                                                 "validado. ¿Desea continuar?"),
                            ComunI::vbYesNo | ComunI::vbQuestion)
            != ComunI::vbYes)
            return false;
    }
    return true;
}

void Frm347::LimpiaImportes()
{
    // Resets amounts closed by HabilitaImportes, so a value typed before the key or marks changed
    // is not saved: under key A the cash amount becomes 0. Boxes 0 and 2 are spared because they
    // are closed precisely when they hold the sums. On cash basis the quarters go to 0 without
    // touching the typed totals, as SumaTrimestres then does nothing.
    for (const DefNum &d : kImportes)
        if (d.i != 0 && d.i != 2 && !Txtnum(d.i)->isEnabled())
            Txtnum(d.i)->setValor(0);
}

// ------------------------------------------------------------------------------- save and delete

void Frm347::RecuperaValores(Cls347 &r) const
{
    // Copies the panel into the record by control index. The numbers do not follow the order of
    // the fields: operations by quarter are 3 to 6, real estate 7 to 10, and the annual totals 0
    // and 2. Code and key are not taken from the panel; Grabar sets them.
    const auto t = [this](int i) { return Txttex(i)->text().trimmed(); };
    const auto n = [this](int i) { return Txtnum(i)->Valor(); };
    const auto m = [](const QvCheck *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    r.b347_Nif = t(0);
    r.b347_Nifr = t(1);
    r.b347_ape1 = t(2);
    r.b347_ape2 = t(6);
    r.b347_Nom = t(7);
    r.b347_cpro = t(4);
    r.b347_cpai = t(24);
    r.b347_NifIvaDec = t(3);
    r.b347_CPaiNifIvaDec = t(5);
    r.b347_imp = n(0);
    r.b347_imp1T = n(3);
    r.b347_imp2T = n(4);
    r.b347_imp3T = n(5);
    r.b347_imp4T = n(6);
    r.b347_impinm = n(2);
    r.b347_impinm1T = n(7);
    r.b347_impinm2T = n(8);
    r.b347_impinm3T = n(9);
    r.b347_impinm4T = n(10);
    r.b347_impmet = n(1);
    r.b347_ImpCritC = n(11);
    r.b347_metejer = TxtMetEjer->text().trimmed();
    r.b347_os = m(ChkSeg);
    r.b347_aln = m(ChkAlq);
    r.b347_caja = m(ChkCaja);
    r.b347_pasivo = m(ChkPasivo);
    r.b347_deposito = m(ChkDeposito);
    // The version read with the row travels with the record to the save.
    r.Version = txtVersion->text().trimmed();
}

// Writes the panel as a new or changed party; ValidaDatos with F and LimpiaImportes must have run
// before. False means that nothing more should be done with the party: the write was refused or
// failed. On success the window is back in browsing mode with the saved party as the current row,
// which AnadeArrendamiento counts on.
bool Frm347::Grabar()
{
    const ValoresPrograma &v = Mmain::Valores();
    Cls347 r;
    r.Anadir = Anadiendo;
    r.Cif = CifEmpresa;
    r.Ndir = NdirEmpresa;
    r.Emp = int(Emp);
    // A copy is kept because CambiaModo sets Anadiendo to false, while the steps after the write
    // still need to know whether the party was new.
    const bool nuevo = Anadiendo;
    int codigo = 0;
    try {
        if (nuevo) {
            // The code over the parties; the marker row goes once the party is saved.
            ModSQL::Parametros p;
            // The condition leaves out the key, so codes are numbered over the parties of the
            // whole return and not for each key. The marker row is excluded, or its high code
            // would push up the next one.
            const QString w = CondicionDeclarado(false, 0, p) + QStringLiteral("And b347_cod <> ?");
            p << Cls347::kCodigoFicticio;
            codigo = LineasEditor::SiguienteCodigo(QStringLiteral("347"), w, p);
            r.b347_cla = ClaveActual;
        } else {
            codigo = int(QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero());
            r.b347_cla = QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")));
            r.codE = int(QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero());
        }
        r.b347_cod = codigo;
        RecuperaValores(r);
        ModSQL::Parametros f;
        const QString w = CondicionDeclarado(false, 0, f);
        // Takes the pending lease deletion out of the member, so it serves this save alone, even
        // if the save fails.
        const std::optional<ModSQL::Sentencia> arrendamientos = std::exchange(arrendamientosABorrar_, std::nullopt);
        // The first function is the whole write: pending leases, then the party and, for a new
        // one, the marker row. The second drops the edit and reads the return again when the copy
        // no longer matches what is stored.
        const bool grabado = LineasEditor::GrabaConEstado(QStringLiteral("347"), w, f, copia_, [&] {
            if (arrendamientos)
                ModSQL::EjecutaSql(arrendamientos->sql, arrendamientos->parametros, v.ConnModelos, true);
            r.GrabarMod(true);
            if (nuevo) {
                ModSQL::Parametros p;
                const QString m = CondicionDeclarado(false, Cls347::kCodigoFicticio, p);
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347 WHERE ") + m, p, v.ConnModelos);
            }
            return true;
        }, [this] {
            CambiaModo(QStringLiteral("B"));
            CargaDeclarados(true);
        });
        if (!grabado)
            return false;
    } catch (const ErrorSql &) {
        return false;
    }
    // The reload selects the first row, so the saved party is looked up again by code. A new party
    // may be the first of its key, hence the key list. Browsing mode comes last, and the panel is
    // still open until then.
    CargaDeclarados(false);
    situaEnCodigo(codigo);
    if (nuevo)
        CargaClaves();
    CambiaModo(QStringLiteral("B"));
    return true;
}

void Frm347::situaEnCodigo(int codigo)
{
    LineasEditor::SituaEnCodigo(G347, QStringLiteral("b347_cod"), codigo);
    // Shows the row explicitly: after a save the panel is still enabled at this point, and the row
    // handler ignores changes in that state.
    MuestraDeclarado();
}

void Frm347::AccionGrabar()
{
    // With F the first argument has no effect on which checks run. Cleaning comes after the
    // checks, so questions are asked about the amounts as the user left them, and before Grabar
    // reads the boxes.
    if (!ValidaDatos(1, true))
        return;
    txtRev->setText(QStringLiteral("N"));
    LimpiaImportes();
    Grabar();
}

void Frm347::BorraDeclarado()
{
    if (ModeloBloqueado) {
        ListView1->hide();
        return;
    }
    const ValoresPrograma &v = Mmain::Valores();
    // Code, key and code of the return are read before the deletion starts, so both DELETEs refer
    // to the same party whatever happens to the current row.
    const qint64 codigo = QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero();
    const QString clave = QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")));
    const qint64 code = QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero();
    // The party and its leases in one write under the return's guard.
    LineasEditor::BorraLinea(
        ListView1, G347, QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_nom"))), copia_,
        [&] {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347arr WHERE emp = ? AND ano = ? AND apli = ? AND code = ? "
                                              "AND b347_cod = ? AND b347_cla = ?"),
                               {qint64(Emp), Edition::actual().ano(), v.Apli, code, codigo, clave}, v.ConnModelos, true);
            ModSQL::Parametros p;
            const QString w = CondicionDeclarado(true, int(codigo), p);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347 WHERE ") + w, p, v.ConnModelos, true);
        },
        [this] {
            // After a deletion the leases are emptied, the rows are read again and the key list is
            // renewed, as the key may have lost its last party. If the write is refused instead,
            // the function after this one returns to browsing with fresh data.
            VaciaArrendamientos();
            CargaDeclarados(true);
            CargaClaves();
        },
        [this] {
            CambiaModo(QStringLiteral("B"));
            CargaDeclarados(true);
        });
}

void Frm347::CambiaRevision()
{
    if (ModeloBloqueado || filas() == 0)
        return;
    // The record carries just what identifies the party; CambiarRevision does the change on the
    // stored row. The reload then shows the result, and the party is found again by its code
    // because loading selects the first row.
    Cls347 r;
    r.Cif = CifEmpresa;
    r.Ndir = NdirEmpresa;
    r.Emp = int(Emp);
    r.b347_cla = QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")));
    r.b347_cod = int(QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero());
    try {
        if (!guardado([&] { r.CambiarRevision(); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    CargaDeclarados(false);
    situaEnCodigo(r.b347_cod);
}

void Frm347::CambiaBloqueo()
{
    if (!LineasEditor::CambiaBloqueo(QStringLiteral("347"), Emp, ModeloBloqueado, copia_, [this] {
            CambiaModo(QStringLiteral("B"));
            CargaDeclarados(true);
        }))
        return;
    // AplicaBloqueo puts the new state on the window, and EstadoBotones follows because, after
    // unlocking, it is the one that turns the company buttons on again.
    AplicaBloqueo();
    EstadoBotones(true);
}

// ------------------------------------------------------------------------------- window actions

bool Frm347::guardado(const std::function<void()> &graba)
{
    // Runs a write under the copy read with the return. If it is refused as out of date, the edit
    // is closed and the return read again. Callers must stop on false, since the rows may have
    // been replaced under them.
    return CambiosEditor::GrabaGuardada(copia_, graba, [this] {
        CambiaModo(QStringLiteral("B"));
        CargaDeclarados(true);
    });
}

void Frm347::recarga()
{
    // Full reload after a change of company, keeping the current key. The company goes first
    // because its NIF decides whether amounts are annual or quarterly.
    MuestraEmpresa();
    CargaClaves();
    SeleccionaClave(ClaveActual);
}

void Frm347::EmpresaContigua(bool adelante)
{
    ListView1->hide();
    if (LineasEditor::EmpresaContigua(QStringLiteral("347"), Emp, adelante))
        recarga();
}

void Frm347::Posiciona()
{
    if (LineasEditor::Posiciona(QStringLiteral("347"), Emp))
        recarga();
}

void Frm347::Genera()
{
    LineasEditor::Genera(QStringLiteral("347"), Emp, 1,
                         {{QStringLiteral("Mensual"), QStringLiteral("T")}, {QStringLiteral("Mensual349"), QStringLiteral("T")}});
    // Generating can change the rows of any key, so everything is read again and the window starts
    // from key A instead of the current one.
    CargaClaves();
    MuestraEmpresa();
    SeleccionaClave(QStringLiteral("A"));
}

void Frm347::Fichero()
{
    LineasEditor::Fichero(QStringLiteral("347"), Emp, {{QStringLiteral("Mensual"), QStringLiteral("T")}});
    // Reads the rows and the lock again after the file window, and leaves the button state as it
    // was, apart from the import button.
    CargaDeclarados(false);
    if (G347->isEnabled() && G347->isVisible())
        G347->setFocus();
}

void Frm347::Escape()
{
    // Each grid is passed with the action that removes its filter, followed by the panel, the
    // question about unsaved changes and the way to cancel an edit.
    LineasEditor::Escape(
        this, ListView1, {{G347, [this] { QuitaFiltroDeclarados(); }}, {G347Arr, [this] { QuitaFiltroArrendamientos(); }}}, Frame347,
        [this] { return PuedeDejar(); },
        [this] {
            CambiaModo(QStringLiteral("B"));
            // Cancelling does not move the grid row, so the fields have to be written again to
            // drop what was typed. With an empty grid MuestraDeclarado does not touch the leases,
            // which is why they are loaded separately afterwards.
            MuestraDeclarado();
            CargaArrendamientos(false);
        });
}

void Frm347::FiltroDeclarados()
{
    LineasEditor::Filtra(G347, [this] { QuitaFiltroDeclarados(); });
}

void Frm347::QuitaFiltroDeclarados()
{
    LineasEditor::QuitaFiltro(G347, [this] { CargaDeclarados(true); }, true);
}

void Frm347::FiltroArrendamientos()
{
    LineasEditor::Filtra(G347Arr, [this] { QuitaFiltroArrendamientos(); });
}

void Frm347::QuitaFiltroArrendamientos()
{
    LineasEditor::QuitaFiltro(G347Arr, [this] { CargaArrendamientos(true); }, false);
}

// ------------------------------------------------------------------------------- leases annex

void Frm347::HabilitaAnexo()
{
    // The annex applies to keys B and F with the lease mark set. Loading with conMarcas then turns
    // on its buttons where the conditions allow it.
    FrameAlq->setEnabled(ChkAlq->isChecked() && enClaves(ClaveActual, "BF"));
    CargaArrendamientos(true);
}

void Frm347::VaciaArrendamientos()
{
    ComGrid::SentenciaGrid s;
    // The condition is false for every row, so the grid gets no rows but keeps its columns. They
    // have to be the same, in the same order, as in CargaArrendamientos, because formats go by
    // position and values by name.
    s.base = QStringLiteral("SELECT b347Arr_refa, '' AS dir, b347Arr_impa, emp, CODE, Apli, Ano, b347_cod, "
                            "b347Arr_cod, b347_cla FROM mod347arr WHERE 1 <> 1 ");
    if (abreArrendamientos(s))
        G347Arr->setEnabled(false);
}

bool Frm347::abreArrendamientos(const ComGrid::SentenciaGrid &s)
{
    // The query is kept as a member because the filter handler of the lease grid refreshes from
    // it. On failure the grid keeps its earlier rows and the caller gets false.
    consultaArr_ = ComGrid::ConsultaGrid(Mmain::Valores().ConnModelos, s);
    try {
        consultaArr_.abre();
    } catch (const ErrorSql &) {
        return false;
    }
    G347Arr->cargaRecordset(consultaArr_.rs());
    FormateaArrendamientos();
    return true;
}

void Frm347::FormateaArrendamientos()
{
    ModeloRecordset *m = G347Arr->modelo();
    for (int c = 0; c < m->columnCount(); ++c)
        G347Arr->setColumnHidden(c, c > 2);
    m->ponCabecera(0, QStringLiteral("Referencia Catastral"));
    m->ponCabecera(1, QStringLiteral("Dirección"));
    m->ponCabecera(2, QStringLiteral("Importe"));
    m->ponFormato(2, QStringLiteral("###,###,##0.00"));
    G347Arr->setColumnWidth(0, 2600 / kTw);
    G347Arr->setColumnWidth(1, 4600 / kTw);
    G347Arr->setColumnWidth(2, 1600 / kTw);
}

// Loads the leases of the current party. conMarcas is true in an edit or after a lease has changed
// and lets the annex buttons come on; false just shows the rows. Adding needs the mark, key B or F
// and an unlocked return; the other three buttons need existing rows as well.
void Frm347::CargaArrendamientos(bool conMarcas)
{
    const bool local = ChkAlq->isChecked() && enClaves(ClaveActual, "BF");
    Qvtool3->HabiBoton(Qvtool::indice(Qvtool::Primero), conMarcas && local && !ModeloBloqueado);
    // These start off and are turned on at the end, so an error while opening the query leaves
    // them disabled.
    for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro})
        Qvtool3->HabiBoton(Qvtool::indice(b), false);
    if (enClaves(ClaveActual, "BF") && filas() > 0) {
        const ValoresPrograma &v = Mmain::Valores();
        ComGrid::SentenciaGrid s;
        s.base = QStringLiteral("SELECT b347Arr_refa, ") + Cls347Arr::SqlDireccion()
                 + QStringLiteral(" AS dir, b347Arr_impa, emp, CODE, Apli, Ano, b347_cod, b347Arr_cod, b347_cla FROM mod347arr "
                                  "WHERE emp = ? AND ano = ? AND apli = ? AND code = ? AND b347_cod = ? AND b347_cla = ?");
        s.parametros = {qint64(Emp), Edition::actual().ano(), v.Apli,
                        QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero(),
                        QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero(),
                        QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")))};
        // While adding, the current grid row is still that of another party. The extra condition
        // contradicts the first one (for company 5, emp = 5 and emp <> 5), so no lease of that
        // party shows under the new one. Its value is appended last, to match the last
        // placeholder.
        if (Anadiendo) {
            s.base += QStringLiteral(" and emp <> ?");
            s.parametros << qint64(Emp);
        }
        s.orden = QStringLiteral("b347Arr_Cod");
        if (!abreArrendamientos(s))
            return;
        if (filasArrendamientos() > 0)
            G347Arr->setCurrentIndex(G347Arr->modelo()->index(0, 0));
        if (conMarcas && ChkAlq->isChecked() && filasArrendamientos() > 0 && !ModeloBloqueado)
            for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro})
                Qvtool3->HabiBoton(Qvtool::indice(b), true);
    } else if (filasArrendamientos() > 0) {
        // For other keys, or without parties, rows left from before are removed; an already empty
        // grid is not queried again.
        VaciaArrendamientos();
    }
    G347Arr->setEnabled(filasArrendamientos() > 0);
}

bool Frm347::hayArrendamientos() const
{
    const ValoresPrograma &v = Mmain::Valores();
    try {
        return ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM mod347arr WHERE emp = ? AND ano = ? AND apli = ? "
                                                     "AND code = ? AND b347_cod = ? AND b347_cla = ?"),
                                      {qint64(Emp), Edition::actual().ano(), v.Apli,
                                       QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero(),
                                       QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero(),
                                       QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")))},
                                      v.ConnModelos);
    } catch (const ErrorSql &) {
        // A failed query counts as no leases. The answer is used to decide the amount proposed for
        // a new one.
        return false;
    }
}

// Opens the window for one lease; a negative linea means a new one. A new lease takes its identity
// from the party row, an existing one from its own row.
void Frm347::abreArrendamiento(int linea)
{
    auto *w = new Frm347Arr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (linea < 0) {
        w->Emp = QString::number(QvaRCom::NuloACero(columnaActual(QStringLiteral("emp"))).entero());
        w->codE = QString::number(QvaRCom::NuloACero(columnaActual(QStringLiteral("code"))).entero());
        w->Cod347 = int(QvaRCom::NuloACero(columnaActual(QStringLiteral("b347_cod"))).entero());
        w->Cla = QvaRCom::NuloACadena(columnaActual(QStringLiteral("b347_cla")));
        // The first lease is proposed with the party's annual amount, for example 12000; once
        // there is one, further leases start at 0.
        w->ImporteArr = hayArrendamientos() ? 0 : Txtnum(0)->Valor();
    } else {
        w->Emp = QString::number(QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("emp"))).entero());
        w->codE = QString::number(QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("code"))).entero());
        w->Cod347 = int(QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("b347_cod"))).entero());
        w->Cla = QvaRCom::NuloACadena(columnaArrendamiento(QStringLiteral("b347_cla")));
    }
    w->Cod347Arr = linea;
    // The line is written under this editor's guard; "Sí" to the refusal reads the return
    // here again and the line there.
    w->Guarda = [this](const std::function<void()> &graba, const std::function<void()> &recargaLinea) {
        // The guard works with this window's copy, so the editor must still exist while the lease
        // window can write. After a refusal the return is read here first and the line in the
        // other window afterwards.
        return CambiosEditor::GrabaGuardada(copia_, graba, [this, recargaLinea] {
            CambiaModo(QStringLiteral("B"));
            CargaDeclarados(true);
            recargaLinea();
        });
    };
    w->CifEmp = CifEmpresa;
    w->NIF = Txttex(0)->text().trimmed();
    w->Declarado = Txttex(0)->text().trimmed() + QStringLiteral(" ") + Txttex(2)->text().trimmed();
    // The window deletes itself on closing, so w must not be used after this call. The leases are
    // then read again to show what was changed.
    Ventanas::Abre(w, true);
    CargaArrendamientos(true);
}

// A lease hangs from a stored party. While adding, the party is therefore saved first, and Grabar
// leaves it as the current row, from which abreArrendamiento takes its code and key. If a check or
// the save fails, no lease window opens.
void Frm347::AnadeArrendamiento()
{
    if (Anadiendo) {
        // The party first, saved as the save button saves it.
        if (!ValidaDatos(1, true))
            return;
        txtRev->setText(QStringLiteral("N"));
        LimpiaImportes();
        if (!Grabar())
            return;
    }
    if (filas() == 0)
        return;
    abreArrendamiento(-1);
}

void Frm347::ModificaArrendamiento()
{
    if (filasArrendamientos() == 0)
        return;
    abreArrendamiento(int(QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("b347Arr_cod"))).entero()));
}

void Frm347::BorraArrendamiento()
{
    if (filasArrendamientos() == 0)
        return;
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de Borrar el Arrendamiento Actual ? "), ComunI::vbYesNo | ComunI::vbQuestion)
        != ComunI::vbYes)
        return;
    const ValoresPrograma &v = Mmain::Valores();
    // The lease's own row supplies the identifiers, and b347Arr_cod narrows the deletion to one
    // lease of the party.
    const QVariantList p{qint64(Emp), Edition::actual().ano(), v.Apli,
                         QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("code"))).entero(),
                         QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("b347_cod"))).entero(),
                         QvaRCom::NuloACadena(columnaArrendamiento(QStringLiteral("b347_cla"))),
                         QvaRCom::NuloACero(columnaArrendamiento(QStringLiteral("b347Arr_cod"))).entero()};
    try {
        // Under the return's guard: the stored lock and the leases as read.
        if (!guardado([&] {
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod347arr WHERE emp = ? AND ano = ? AND apli = ? AND code = ? "
                                                  "AND b347_cod = ? AND b347_cla = ? AND b347arr_cod = ?"),
                                   p, v.ConnModelos, true);
            }))
            return;
    } catch (const ErrorSql &) {
    }
    // Reached after a database error too, so the grid shows what is actually stored. After a
    // refusal the method has already returned, because guardado has reloaded the return.
    CargaArrendamientos(true);
}

// ------------------------------------------------------------------------------- auxiliary actions

void Frm347::Importa(bool anoActual)
{
    // The state of the button stands for "unlocked and without parties", as EstadoImportar worked
    // it out, so the rule is not repeated here. The last argument of LineasEditor::Importa is true
    // for the previous year, hence the negation.
    if (!BotonImportar->isEnabled())
        return;
    LineasEditor::Importa(QStringLiteral("347"), Emp, CifEmpresa, !anoActual);
    CargaClaves();
    SeleccionaClave(ClaveActual);
}

void Frm347::ComprobarNifsWeb()
{
    // The parties of every key; the marker row is no party.
    ModSQL::Parametros p;
    const QString w = CondicionDeclarado(false, 0, p);
    LineasEditor::CompruebaNifs(QStringLiteral("347"), w, p, QStringLiteral("And b347_cod <> 999999"));
}

void Frm347::ComprobarNifIndividual() { LineasEditor::AbreNifIndividual(); }

void Frm347::PreguntasFrecuentesAeat()
{
    Mutilidades::AbreDocumento(QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                   + QStringLiteral("/ayuda/preguntas347"),
                               1);
}

void Frm347::PreguntasFrecuentes() { LineasEditor::AbrePreguntasFrecuentes(); }

// ------------------------------------------------------------------------------- events

bool Frm347::eventFilter(QObject *o, QEvent *e)
{
    // The links are labels without a clicked signal, so releasing the mouse on them acts as the
    // click.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImgBloqueo || o == LblBloqueo) {
            CambiaBloqueo();
            return true;
        }
        if (o == Label5) {
            PreguntasFrecuentesAeat();
            return true;
        }
        if (o == LblPrgFre) {
            PreguntasFrecuentes();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // Updates the help line and does not consume the event, which goes on to the base class so
        // that the control still gets its focus.
        LineasEditor::AyudaFoco(o, e, G347, ListView1, qvAyu, kAyudaGrid);
    } else if (e->type() == QEvent::KeyPress && (o == G347 || o == G347Arr)) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The casts hold because the branch has checked the event type and that the object is one
        // of the two grids.
        auto *g = static_cast<GridDatos *>(o);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && ComGrid::TeclaGrid(k->key(), *g))
            return true;
        if (o == G347Arr) {
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && Qvtool3->BotonHabilitado(Qvtool::indice(Qvtool::Modificar))) {
                ModificaArrendamiento();
                return true;
            }
            // Escape with the filter bar open just removes the filter; consuming the key keeps it
            // from also cancelling the edit or closing the window.
            if (k->key() == Qt::Key_Escape && G347Arr->barraFiltro()) {
                QuitaFiltroArrendamientos();
                return true;
            }
            // Stops here so that keys pressed on the leases never reach TeclaLineas, whose
            // actions, deletion among them, work on the party.
            return QWidget::eventFilter(o, e);
        }
        if (LineasEditor::TeclaLineas(k, Qvtool2, lineas_, !ModeloBloqueado))
            return true;
    }
    return QWidget::eventFilter(o, e);
}
