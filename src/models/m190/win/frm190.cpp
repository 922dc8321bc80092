/*
 * Runs the editor window for the perceptor lines of one company in mod190. construye builds the
 * grid and the detail boxes from tables, naming them as in Txttex(0). Choosing a company or key
 * reloads the grid, and the current row is read through Cls190 and shown. PreparaDetalle opens it
 * for editing, ValidaDetalle checks it and GrabaPerceptor writes it. The incapacity split and
 * postal address travel in trabajo_, and two more values in PPensio and SegDep, so these must be
 * refreshed whenever the line changes. Writes use copia_, read together with the lines, and
 * recargaLineas to start again from the stored data.
 */
#include "models/m190/win/frm190.h"
#include "models/comun/win/cambios_editor.h"
#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/win/felegirxml.h"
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
#include "models/m190/claves190.h"
#include "models/m190/cls190.h"
#include "models/m190/win/frm190aux.h"
#include "models/m190/win/frm190aux2.h"
#include "models/m190/win/frm190aux3.h"
#include "models/m190/win/frmayu190.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QScrollArea>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using LineasEditor::Etiqueta;

namespace {

// Layout measures are written in twips and divided by this to give the pixels Qt takes.
constexpr int kTw = Familia::kTwips;

// The order is the rule: position 0 is A and position 11 is L, because SeleccionaClave takes the
// text at IndiceClave less one.
const char *const kClaves[12] = {"A.-Empleados Cuenta Ajena",
                                 "B.-Pensionistas",
                                 "C.-Prestación Desempleo",
                                 "D.-Pago Unico Desempleo",
                                 "E.-Consejeros y Administradores",
                                 "F.-Cursos,Conferencias",
                                 "G.-Act.Profesionales",
                                 "H.-Agrícolas y Ganaderas. Act.Estim.Objetiva",
                                 "I.- Rdto.Art.75.2 letra b",
                                 "J.-Derechos Imagen",
                                 "K.-Premios y Aprovech.Forestal Montes Públicos",
                                 "L.-Exentas y Dietas"};

// Text boxes of the frame: index, caption, help text, length, digits only.
struct DefTexto {
    // Forms the object name, as in Txttex(15), and is the number the rest of the form uses for the
    // box. It says nothing about the place on screen.
    int i;
    const char *rotulo;
    const char *ayuda;
    int largo;
    bool digitos;
};
// Rows appear on screen in this order, five boxes to a line. It is also Qt's default tab order,
// since the boxes are created in this sequence.
const DefTexto kTextos[] = {
    {0, "NIF Perceptor", "N.I.F. del perceptor", 12, false},
    {1, "NIF Repres.", "N.I.F. del representante", 12, false},
    {2, "Apellido 1", "Apellidos y nombre o Razón social", 50, false},
    {15, "Apellido 2", "", 50, false},
    {16, "Nombre", "", 50, false},
    {3, "Cod.Pro", "Código provincia", 2, true},
    {4, "SubCla.", "Subclave de la Clave del 190", 2, false},
    {5, "Ejercicio", "Ejercicio del 190", 4, false},
    {6, "C/M", "[1]- Rentas en ceuta y melilla. [0]- Resto", 1, false},
    {7, "Nacim.", "Año de nacimiento", 4, false},
    {8, "Discap.", "Disminuido: [0]- No [1]- < 65% [2]- < 65% y ayuda despla. [3] >65%", 1, false},
    {9, "Contr.", "[1]-> General. [2]-> Duración < 1 año. [3]-> Esp. dependiente. [4] Esp.  peonadas.", 1, false},
    {10, "SitFam", "[1]- Soltero,Viudo .. [2]- Casado cónyuge < 1.500€  [3]- Resto", 1, false},
    {11, "Movili 2014", "[1] - Movilidad geográfica - Aceptación en 2014  [0] - No", 1, false},
    {12, "Movili", "[1] - Movilidad Geográfica.  [0] -> No ", 1, false},
    {13, "NIF Cónyuge", "N.I.F. del cónyuge", 12, false},
    {23, "", "Matricula", 12, false},
};
struct DefNum {
    int i;
    const char *rotulo;
    const char *ayuda;
};
// The amount boxes by group: the group's title and its boxes.
struct GrupoImportes {
    const char *titulo;
    QList<DefNum> cajas;
};
// construye addresses these by position: the first three stand side by side and the fourth gets a
// row of its own, closed by box 29. Adding or moving a group means changing those loops too.
const GrupoImportes kGruposImportes[] = {
    {"Dinerarias", {{0, "Percepciones", "Percepciones satisfechas"}, {1, "Retenciones", "Retenciones practicadas"}}},
    {" Especie",
     {{2, "Valoración", "Especie: Valoración"},
      {3, "Ing.Cta.Efec.", "Especie: Ingresos a cuenta efectuados"},
      {4, "Ing.Cta.Reper", "Especie: Ingresos a cuenta repercutidos"}}},
    {"Incapacidad laboral (dineraria y especie)",
     {{33, "Perc. dinerarias.  Valoración ret. esp.", "Valoración derivada de incapacidad laboral"},
      {34, "Retenciones      Ing.Cta.efectuado", "Ingresos a cuenta derivados de incapacidad laboral"},
      {35, "Ing.Cta. Repercutido", "Ingresos a cuenta repercutidos derivados de incapacidad laboral"}}},
    {"                Datos adicionales",
     {{5, "Reducciones", "Importe de la reducción"},
      {6, "Gtos deducibles", "Importe de los gastos a la Seguridad Social"},
      {7, "Pensión comp.", "Importe de Pensiones compensatorias"},
      {8, "Anuali.alimentos", "Importe de anualidades"}}},
};
// The count boxes, row by row: the row's heading and its boxes.
struct FilaCuentas {
    const char *cabecera;
    QList<DefNum> cajas;
};
// %1 takes the ayuda text of boxes 30 to 32, so the first one reads "del primer hijo".
const char kComputo[] = "[1] Cómputo por entero del %1 hijo        [2] Por mitad";
// The row that starts with box 30 is recognised by that number in construye and set beside the
// children's row instead of below it.
const FilaCuentas kFilasCuentas[] = {
    {"Hijos:",
     {{9, "<3", "Hijos < 3 años."}, {10, "Ent", "Hijos < 3 años por entero."}, {11, "Resto", "Resto de Hijos."},
      {12, "Ent", "Resto de Hijos por entero"}}},
    {"Cómputo de hijos:", {{30, "1º", "primer"}, {31, "2º", "segundo"}, {32, "3º", "tercer"}}},
    {"Descendientes\nDiscapacitados:",
     {{13, ">=33<65", "Discapacitados: >= 33 y < 65%"}, {14, "Ent", "Discapacitados: >= 33 y < 65% por entero"},
      {15, "Mov", "Discap. >= 33 y < 65% Mov.restringida"}, {16, "Ent", "Discap. >= 33 y < 65% Mov.restringida por entero"},
      {17, ">=65", "Discapacitados: >= 65%"}, {18, "Ent", "Discapacitados: >= 65% por entero"}}},
    {"Ascendientes:",
     {{19, "<75", "Ascend. < 75 años"}, {20, "Ent", "Ascend. < 75 años por entero"}, {21, ">=75", "Ascend. >= 75 años"},
      {22, "Ent", "Ascend. >= 75 años por entero"}}},
    {"Ascendientes\nDiscapacitados:",
     {{23, ">=33<65", "Discapacitados: >= 33 y < 65%"}, {24, "Ent", "Discapacitados: >= 33 y < 65% por entero"},
      {25, "Mov", "Discap. >= 33 y < 65% Mov.restringida"}, {26, "Ent", "Discap. >= 33 y < 65% Mov.restringida por entero"},
      {27, ">=65", "Discapacitados: >= 65%"}, {28, "Ent", "Discapacitados: >= 65% por entero"}}},
};

double numeroDe(const QString &s)
{
    // The leading number of the text; empty or non-numeric text is 0.
    QString n;
    // Reading stops at the first character that is not a digit, so 12a gives 12 and 1.5 gives 1. A
    // sign counts only in front, and a lone sign gives 0. It suits the code boxes; amounts are
    // read with Valor.
    const QString recortado = s.trimmed();
    for (QChar c : recortado) {
        if (c.isDigit() || (n.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            n += c;
        else
            break;
    }
    return n.toDouble();
}

QStringList claves()
{
    QStringList l;
    for (const char *c : kClaves)
        l << QString::fromUtf8(c);
    return l;
}

// The subkey panel's look; it shows again as it was first drawn.
void estiloSubclaves(QGroupBox *g)
{
    // Tag decides whether leaving the subkey box hides the panel: N hides it and S keeps it open.
    // eventFilter reads it on FocusOut.
    g->setProperty("Tag", QStringLiteral("N"));
    g->setAutoFillBackground(true);
    g->setStyleSheet(QStringLiteral("QGroupBox#FraSubCla { background: #f4f4f4; border: 1px solid #7f7f7f; margin-top: 0; "
                                    "padding-top: 18px; font-weight: bold; } "
                                    "QGroupBox#FraSubCla::title { subcontrol-origin: padding; left: 6px; top: 2px; }"));
}

}

// lineas_ is filled before construye, which hands it to the line toolbar. MuestraModal and
// MuestraMenu are held as functions, so the way a dialog or menu opens can be replaced without
// touching the methods that use them.
Frm190::Frm190(QWidget *parent)
    : QWidget(parent), controles_(std::make_unique<LineasEditor::Controles>(this)), trabajo_(std::make_unique<Cls190>())
{
    setObjectName(QStringLiteral("Frm190"));
    setWindowTitle(QStringLiteral("Modificación de las hojas interiores del modelo 190"));
    // The auxiliary-data dialog is shown plainly; the others through the shared opening.
    MuestraModal = [](QDialog *d) {
        if (d->objectName() == QLatin1String("Frm190Aux"))
            d->exec();
        else
            Ventanas::Abre(d, true);
    };
    MuestraMenu = [](QMenu *m) { m->exec(QCursor::pos()); };
    lineas_ = {[this](const QString &modo) { PreparaDetalle(modo); }, [this] { BorraPerceptor(); }, [this] { Filtro(); },
               [this] { AccionGrabar(); }, nullptr};
    construye();
}

// Destroying the unique_ptr members needs Cls190 and LineasEditor::Controles as complete types,
// which the includes of this file supply.
Frm190::~Frm190() = default;

txtLetras *Frm190::Txttex(int i) const { return LineasEditor::Texto(this, i); }
txtNum *Frm190::Txtnum(int i) const { return LineasEditor::Numero(this, i); }
int Frm190::filas() const { return LineasEditor::Filas(G190); }

// Counts from 1, so callers subtract one to reach the list given by claves.
int Frm190::IndiceClave(const QString &letra) { return LineasEditor::IndiceClave(letra, 'L'); }

// Subkeys that ValidaDetalle accepts for a key. The * of L stands for a numeric range tested
// there. A key with no entry, such as C, gives an empty list, which ValidaDetalle answers with an
// error if the subkey box is open.
QStringList Frm190::Subclaves(const QString &letra)
{
    static const QMap<QString, QStringList> m = {
        {QStringLiteral("A"), {QStringLiteral("01"), QStringLiteral("02")}},
        {QStringLiteral("B"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {QStringLiteral("E"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {QStringLiteral("F"), {QStringLiteral("01"), QStringLiteral("02")}},
        {QStringLiteral("G"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {QStringLiteral("H"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {QStringLiteral("I"), {QStringLiteral("01"), QStringLiteral("02")}},
        {QStringLiteral("K"), {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {QStringLiteral("L"), {QStringLiteral("*")}},
    };
    return m.value(letra);
}

// Builds the whole window once, from the constructor, and loads no lines; that waits for
// showEvent. The object names given here are a contract: PreparaDetalle finds controls by the
// names in the Claves190 table, and a renamed box would be skipped without notice.
void Frm190::construye()
{
    Qvtool1 = LineasEditor::BarraEmpresa(this,
                                         {{QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10},
                                          {QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada")},
                                          {QStringLiteral("Importar"), QString()}},
                                         {[this] { Genera(); }, [this] { Escape(); }, [this](bool siguiente) { CambiaEmpresa(siguiente); },
                                          {[this] { Fichero(); }, [this] { Posicion(); }, [this] { Importa(true); }},
                                          nullptr});
    // The Importar menu built below offers both years, so this button of the company bar is not
    // shown.
    Qvtool1->setBotonVisible(Qvtool::Extra3, false);

    // Summary and certificates, NIF checks, imports, frequently-asked questions.
    const auto barra = [this](const char *nombre) {
        auto *b = new QToolBar(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    QvToolAux = barra("QvToolAux");
    QvToolAux->addSeparator();
    mnuResumen = QvToolAux->addAction(QStringLiteral("Resumen  "), this, &Frm190::Resumen);
    mnuResumen->setToolTip(QStringLiteral("Imprimir Resumen del modelo"));
    mnuCertificado = QvToolAux->addAction(QStringLiteral("Certificado"), this, &Frm190::Certificado);
    mnuCertificado->setToolTip(QStringLiteral("Imprimir el Certificado de Retenciones"));
    const auto desplegable = [](QToolBar *b, const QString &texto, const QString &ayuda) {
        auto *t = new QToolButton(b);
        t->setText(texto);
        t->setToolTip(ayuda);
        t->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(t);
        t->setMenu(m);
        b->addWidget(t);
        return m;
    };
    ToolNif = barra("ToolNif");
    QMenu *nif = desplegable(ToolNif, QStringLiteral("Comprobar Nif  "), QStringLiteral("Comprobación del Cif/Nif"));
    mnuNifIndividual = nif->addAction(QStringLiteral("Individual"), this, &Frm190::CompruebaNifIndividual);
    mnuNifTodos = nif->addAction(QStringLiteral("Todos los del modelo"), this, &Frm190::CompruebaNifsWeb);
    ToolImp = barra("ToolImp");
    QMenu *imp = desplegable(ToolImp, QStringLiteral("Importar"), QStringLiteral("Importación"));
    mnuAnoAnterior = imp->addAction(QStringLiteral("Año Anterior"), this, [this] { Importa(true); });
    mnuAnoActual = imp->addAction(QStringLiteral("Año Actual"), this, [this] { Importa(false); });
    LblPrgFre = LineasEditor::Enlace(this, QStringLiteral("Preguntas frecuentes"), QStringLiteral("LblPrgFre"));
    auto *herramientas = new QHBoxLayout;
    herramientas->addWidget(QvToolAux);
    herramientas->addWidget(ToolNif);
    herramientas->addWidget(ToolImp);
    herramientas->addStretch(1);
    herramientas->addWidget(LblPrgFre);

    mnuEmer = new QMenu(this);
    mnuEmer->setObjectName(QStringLiteral("mnuEmer"));
    mnudupper = mnuEmer->addAction(QStringLiteral("Duplicar Perceptor"), this, &Frm190::Duplica);
    mnudupper->setObjectName(QStringLiteral("mnudupper"));
    mnuEstado = new QMenu(this);
    mnuEstado->setObjectName(QStringLiteral("mnuEstado"));
    mnuRevision = mnuEstado->addAction(QStringLiteral("Marcar como Revisado"), this, &Frm190::CambiaRevision);
    mnuRevision->setObjectName(QStringLiteral("mnuRevision"));

    auto *titulo = LineasEditor::Titulo(this, QStringLiteral("190"),
                                        QStringLiteral("Impuesto sobre la Renta de las personas físicas  -  Resumen Anual"));

    // Company and year on the first row, the key under the company.
    auto *cab = LineasEditor::CabeceraEditor(this, {0, 0, 0, 3, 1, 0, 900 / kTw, 700 / kTw, 32},
                                             {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes});
    connect(CmdDes, &QPushButton::clicked, this,
            [this] { LineasEditor::AlternaLista(ListView1, this, TdesCla, 420, 13, G190); });

    ListView1 = LineasEditor::ListaClaves(this, [this](const QString &clave) { SeleccionaClave(clave); });

    Qvtool2 = LineasEditor::BarraLineas(this, lineas_);

    G190 = LineasEditor::RejillaLineas(this, QStringLiteral("G190"), Qvtool2, [this] { PreparaDetalle(QStringLiteral("M")); });
    Dat190 = new ComGrid::ControlDatos(QStringLiteral("Dat190"), this);
    // Qt delivers the mouse events of a scrolling view to its viewport, so the right-click menu in
    // eventFilter depends on this filter.
    G190->viewport()->installEventFilter(this);
    // Filtering can leave the grid empty, and the line buttons depend on filas(), so their state
    // is set again after each refresh.
    connect(G190, &GridDatos::filtroCambiado, this, [this] {
        if (Dat190->Abierto())
            ComGrid::RefrescaGrid(*G190, Dat190->Consulta(), false);
        EstadoBotones(true);
    });
    G190->modelo()->textoCelda = [](int fila, int col, const QString &texto) {
        // The origin mark: a letter for generated, revised, filed and carried lines, blank for "N".
        Q_UNUSED(fila);
        return col == 1 && texto == QLatin1String("N") ? QString() : texto;
    };
    connect(G190->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MuestraPerceptor(filas() == 0); });
    qvAyu = Etiqueta(QString(), this, QStringLiteral("qvAyu"));
    qvAyu->setFrameShape(QFrame::StyledPanel);

    // The detail frame.
    Frame190 = new QGroupBox(this);
    Frame190->setObjectName(QStringLiteral("Frame190"));
    auto *fd = new QGridLayout(Frame190);
    fd->setVerticalSpacing(2);
    int col = 0, fila = 0;
    // Each entry takes two grid columns, the label and then the box. The sixth entry, Cod.Pro,
    // therefore opens the second line at column 0.
    for (const DefTexto &d : kTextos) {
        auto *t = new txtLetras(Frame190);
        t->setObjectName(QStringLiteral("Txttex(%1)").arg(d.i));
        t->setMaxLength(d.largo);
        t->setSoloDigitos(d.digitos);
        t->setToolTip(QString::fromUtf8(d.ayuda));
        // The perceptor's NIF leaves room for its look-up button.
        t->setMinimumWidth(d.largo >= 50 ? 2400 / kTw : d.i == 0 ? 1800 / kTw : d.largo >= 12 ? 1400 / kTw : 500 / kTw);
        // The registration number has no caption of its own.
        auto *l = Etiqueta(QString::fromUtf8(d.rotulo), Frame190);
        if (*d.rotulo)
            l->setBuddy(t);
        // These three captions are kept in members because RotulosNif rewords or hides them
        // according to the NIF.
        if (d.i == 2) { lblApe1 = l; lblApe1->setObjectName(QStringLiteral("lblApe1")); }
        if (d.i == 15) { lblApe2 = l; lblApe2->setObjectName(QStringLiteral("lblApe2")); }
        if (d.i == 16) { lblNom = l; lblNom->setObjectName(QStringLiteral("lblNom")); }
        fd->addWidget(l, fila, col * 2);
        if (d.i == 4) {
            // The subkey box with its help document button.
            auto *h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(t);
            CmdSubCla = new QvBoton(QStringLiteral("?"), Frame190);
            CmdSubCla->setObjectName(QStringLiteral("CmdSubCla"));
            CmdSubCla->setToolTip(QStringLiteral("Subclaves del modelo 190"));
            CmdSubCla->setFixedWidth(24);
            CmdSubCla->setAutoDefault(false);
            connect(CmdSubCla, &QPushButton::clicked, this, &Frm190::SubclavesPdf);
            h->addWidget(CmdSubCla);
            fd->addLayout(h, fila, col * 2 + 1);
        } else {
            fd->addWidget(t, fila, col * 2 + 1);
        }
        // Enter checks just this box, without the full pass. On failure the key is handed back as
        // 0, so the Enter is not acted on while the value is wrong.
        connect(t, &CajaFamilia::KeyDown, this, [this, d](int, int &tecla, int) {
            if (tecla == 13 && !ValidaDetalle(d.i, false))
                tecla = 0;
        });
        t->installEventFilter(this);
        if (++col == 5) { col = 0; ++fila; }
    }
    connect(Txttex(0), &QLineEdit::textChanged, this, [this](const QString &s) { RotulosNif(s); });
    // The perceptor picker, while a new line is added.
    Txttex(0)->setLupa(true);
    // The picker works only for a new line. Checking box 0 straight afterwards is what brings in
    // the directory data of the NIF chosen.
    connect(Txttex(0), &CajaFamilia::Lupa, this, [this](int) {
        if (!Anadir)
            return;
        ComunMod::EligePerceptor(Txttex(0));
        ValidaDetalle(0, false);
    });
    // This hidden box carries the reviewed mark of the line on display, which MenuGrid reads to
    // word its option.
    txtRev = new txtLetras(Frame190);
    txtRev->setObjectName(QStringLiteral("txtRev"));
    txtRev->setDataField(QStringLiteral("B190_Rev"));
    txtRev->hide();
    // The 17 text boxes end two places into the fourth line, so this steps to a fresh line before
    // the amounts.
    ++fila;
    // The amounts, in their groups.
    const auto importe = [this](const DefNum &d, QWidget *padre, QGridLayout *g, int f, int c) {
        auto *n = new txtNum(padre);
        n->setObjectName(QStringLiteral("Txtnum(%1)").arg(d.i));
        n->setMaxLength(19);
        n->setEnteros(13);
        n->setDecimales(2);
        // Negative amounts can be typed; ValidaDetalle limits how they combine with positive ones
        // in earlier exercises.
        n->setNegativos(true);
        n->setValor(0);
        n->setToolTip(QString::fromUtf8(d.ayuda));
        auto *l = Etiqueta(QString::fromUtf8(d.rotulo), padre);
        l->setBuddy(n);
        g->addWidget(l, f, c);
        g->addWidget(n, f, c + 1);
        n->installEventFilter(this);
    };
    auto *filaGrupos = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto *gb = new QGroupBox(QString::fromUtf8(kGruposImportes[k].titulo), Frame190);
        auto *g = new QGridLayout(gb);
        g->setVerticalSpacing(2);
        for (int j = 0; j < kGruposImportes[k].cajas.size(); ++j)
            importe(kGruposImportes[k].cajas.at(j), gb, g, j, 0);
        g->setRowStretch(g->rowCount(), 1);
        filaGrupos->addWidget(gb);
    }
    fd->addLayout(filaGrupos, fila++, 0, 1, 12);
    auto *adicionales = new QGroupBox(QString::fromUtf8(kGruposImportes[3].titulo), Frame190);
    auto *ga = new QGridLayout(adicionales);
    for (int j = 0; j < kGruposImportes[3].cajas.size(); ++j)
        importe(kGruposImportes[3].cajas.at(j), adicionales, ga, 0, j * 2);
    {
        // The mortgage mark closes the additional data.
        auto *n = new txtNum(adicionales);
        n->setObjectName(QStringLiteral("Txtnum(29)"));
        n->setEnteros(1);
        n->setDecimales(0);
        n->setNegativos(false);
        // With one whole digit, no decimals and a limit of 1, the box can hold only 0 or 1.
        n->setLimite(1);
        n->setValor(0);
        n->setFixedWidth(450 / kTw);
        n->setToolTip(QStringLiteral("[1]-> Se ha aplicado la reducción en el tipo de retención [0]-> No"));
        auto *l = Etiqueta(QStringLiteral("Pago Hipoteca"), adicionales);
        l->setBuddy(n);
        ga->addWidget(l, 0, 8);
        ga->addWidget(n, 0, 9);
        n->installEventFilter(this);
    }
    fd->addWidget(adicionales, fila++, 0, 1, 12);
    // The family counts, row by row.
    auto *familia = new QGroupBox(QStringLiteral("                Descendientes / Ascendientes/Discapacidades"), Frame190);
    auto *gf = new QGridLayout(familia);
    gf->setVerticalSpacing(2);
    int filaCuenta = 0;
    for (const FilaCuentas &fc : kFilasCuentas) {
        // The children's computation sits on the children's row.
        const bool computo = fc.cajas.first().i == 30;
        // The children's row fills columns 0 to 8: a heading and four pairs of label and box. The
        // computation therefore starts at column 9 of row 0, and its heading and three pairs run
        // to column 15, leaving 16 for CmdComHij. filaCuenta does not advance for it, so the next
        // row follows without a gap.
        const int f = computo ? 0 : filaCuenta++;
        int c = computo ? 9 : 0;
        gf->addWidget(Etiqueta(QString::fromUtf8(fc.cabecera), familia), f, c++);
        for (const DefNum &d : fc.cajas) {
            auto *n = new txtNum(familia);
            n->setObjectName(QStringLiteral("Txtnum(%1)").arg(d.i));
            n->setEnteros(computo ? 1 : 2);
            n->setDecimales(0);
            n->setNegativos(false);
            if (computo)
                n->setLimite(2);
            n->setValor(0);
            n->setFixedWidth(450 / kTw);
            n->setToolTip(computo ? QString::fromUtf8(kComputo).arg(QString::fromUtf8(d.ayuda)) : QString::fromUtf8(d.ayuda));
            auto *l = Etiqueta(QString::fromUtf8(d.rotulo), familia);
            l->setBuddy(n);
            gf->addWidget(l, f, c++);
            gf->addWidget(n, f, c++);
            n->installEventFilter(this);
        }
    }
    CmdComHij = new QvBoton(QStringLiteral("?"), familia);
    CmdComHij->setObjectName(QStringLiteral("CmdComHij"));
    CmdComHij->setToolTip(QStringLiteral("Cómputo de los 3 primeros hijos"));
    CmdComHij->setFixedWidth(24);
    CmdComHij->setAutoDefault(false);
    connect(CmdComHij, &QPushButton::clicked, this, &Frm190::AyudaHijos);
    gf->addWidget(CmdComHij, 0, 16);
    fd->addWidget(familia, fila++, 0, 1, 12);
    CmdDatos = new QvBoton(QStringLiteral("Datos Auxiliares"), Frame190);
    CmdDatos->setObjectName(QStringLiteral("CmdDatos"));
    CmdDir = new QvBoton(QStringLiteral("Dirección de envío del certificado por correo postal"), Frame190);
    CmdDir->setObjectName(QStringLiteral("CmdDir"));
    for (QvBoton *b : {CmdDatos, CmdDir})
        b->setAutoDefault(false);
    connect(CmdDatos, &QPushButton::clicked, this, &Frm190::DatosAuxiliares);
    connect(CmdDir, &QPushButton::clicked, this, &Frm190::DireccionPostal);
    auto *botones = new QHBoxLayout;
    botones->addWidget(CmdDatos);
    botones->addWidget(CmdDir);
    botones->addStretch(1);
    fd->addLayout(botones, fila, 0, 1, 12);
    // The first incapacity box takes no typing: a character or its look-up opens the split.
    Txtnum(33)->setLupa(true);
    connect(Txtnum(33), &CajaFamilia::Lupa, this, [this](int) { Incapacidad(); });

    // The subkey panel, above the subkey box while it is edited.
    FraSubCla = new QGroupBox(QStringLiteral("Valores de Subclaves"), this);
    // The style sheet in estiloSubclaves selects by this name. The panel is a child of the form
    // and in no layout, because CargaSubclaves places it by hand over the other controls.
    FraSubCla->setObjectName(QStringLiteral("FraSubCla"));
    estiloSubclaves(FraSubCla);
    LstSubClave = new QTreeWidget(FraSubCla);
    LstSubClave->setObjectName(QStringLiteral("LstSubClave"));
    LstSubClave->setColumnCount(1);
    LstSubClave->setHeaderLabels({QStringLiteral("Descripción")});
    LstSubClave->setRootIsDecorated(false);
    LstSubClave->setTextElideMode(Qt::ElideRight);
    LstSubClave->installEventFilter(this);
    PicDescrip = new QFrame(FraSubCla);
    PicDescrip->setObjectName(QStringLiteral("PicDescrip"));
    PicDescrip->setFrameShape(QFrame::StyledPanel);
    PicDescrip->setAutoFillBackground(true);
    lblDes = new QLabel(PicDescrip);
    lblDes->setObjectName(QStringLiteral("lblDes"));
    lblDes->setWordWrap(true);
    lblDes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *pd = new QVBoxLayout(PicDescrip);
    pd->setContentsMargins(4, 2, 4, 2);
    pd->addWidget(lblDes);
    // A single click only shows the full text below the list; a double click chooses the subkey.
    connect(LstSubClave, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it) { lblDes->setText(it->text(0)); });
    connect(LstSubClave, &QTreeWidget::itemDoubleClicked, this, [this] { EligeSubclave(); });
    FraSubCla->hide();

    // Enter in the last ascendant box saves.
    connect(Txtnum(28), &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            // The key is used up here, so Enter saves and does nothing else in the box.
            tecla = 0;
            AccionGrabar();
        }
    });
    // The detail starts closed, and PreparaDetalle is what opens it.
    Frame190->setEnabled(false);
    // The watch is set once the boxes of the detail exist; PuedeDejar consults its flag to know
    // whether there is something to lose.
    CambiosEditor::Vigila(Frame190, [this] { LineaCambiada = true; });

    auto *pie = LineasEditor::EnlaceBloqueo(this, QStringLiteral("Modelo bloqueado"), ImgsBloqueo, ImgBloqueo, LblBloqueo);
    pie->addStretch(1);

    // The toolbar stays; the rest scrolls when the frame is narrower or lower than the return.
    auto *v = Ventanas::BarraFijaYDesplazable(this, Qvtool1);
    v->addLayout(herramientas);
    v->addLayout(titulo);
    v->addLayout(cab);
    v->addWidget(Qvtool2);
    v->addWidget(G190, 1);
    v->addWidget(qvAyu);
    v->addWidget(Frame190);
    v->addLayout(pie);
    // As wide as the return asks (the frame bounds it): at the main window's usual
    // size every column shows without scrolling sideways.
    const int margenes = 12 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(qMax(15000 / kTw, v->parentWidget()->sizeHint().width() + margenes), 10500 / kTw);

    LineasEditor::Atajos(
        this, [this] { Escape(); }, Qvtool2, [this] { AccionGrabar(); },
        [this](bool siguiente) {
            // While a line is being edited the shortcut does nothing, as a change of company would
            // replace the lines under the open detail.
            if (barraActiva_)
                CambiaEmpresa(siguiente);
        });
}

// ------------------------------------------------------------------------------- loading

QString Frm190::condicion(int codigo, bool conClave, QList<QVariant> &p) const
{
    // Appends its values to p in placeholder order, so callers add their own parameters after the
    // call and their own conditions after the text. They join AND or GROUP BY straight on and so
    // count on the text ending in a space. Callers pass code 0 when they want lines of any code.
    return LineasEditor::Condicion(QStringLiteral("190"), Emp, true, conClave ? Clave : QString(), codigo, p);
}

void Frm190::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window reappears; loading again would throw away the key
    // and row chosen.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    // The help on counting children: accounting and Kex companies.
    const QString apli = Mmain::Valores().Apli;
    CmdComHij->setVisible(apli == QLatin1String("O") || apli == QLatin1String("C"));
    // The company goes first, because it fills the list of keys from which SeleccionaClave then
    // chooses.
    MuestraEmpresa();
    SeleccionaClave(QStringLiteral("A"));
}

bool Frm190::PuedeDejar()
{
    // Only a changed line of an unlocked return holds the user back. Saving from here goes through
    // AccionGrabar, so its checks still apply.
    return CambiosEditor::PuedeDejarLinea(Frame190, LineaCambiada && !Bloqueado, [this] { AccionGrabar(); });
}

void Frm190::closeEvent(QCloseEvent *e)
{
    CambiosEditor::Cierra(e, PuedeDejar());
}

void Frm190::MuestraEmpresa()
{
    LineasEditor::MuestraEmpresa(Emp, {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes}, Cif, Ndir);
    CargaClaves();
}

void Frm190::CargaClaves()
{
    QList<QVariant> p;
    const QString w = condicion(0, false, p);
    // Gives one row for each key that has lines. The condition leaves the key out, so the list
    // describes the whole company and not the key on screen.
    LineasEditor::CargaClaves(ListView1, claves(), QStringLiteral("SELECT b190_cla FROM mod190 WHERE ") + w + QStringLiteral("GROUP BY b190_cla"),
                              p, &Frm190::IndiceClave);
}

void Frm190::SeleccionaClave(const QString &letra)
{
    const int i = IndiceClave(letra);
    // Clave changes only if EligeClave accepts the index, so a refused letter keeps the current
    // key. The lines are read again in either case, which Importa relies on when it passes an
    // empty letter.
    if (LineasEditor::EligeClave(ListView1, TdesCla, i, QStringLiteral(" ") + claves().value(i - 1)))
        Clave = letra.toUpper();
    CargaPerceptores(true);
    if (G190->isEnabled() && isVisible())
        G190->setFocus();
}

// Reads the lines of the current company and key, and then what depends on them: the lock, copia_,
// the import permissions and the line shown. With refresca false the company and line toolbars
// keep their state, as GrabaPerceptor needs while the detail is still open.
void Frm190::CargaPerceptores(bool refresca)
{
    const ValoresPrograma &v = Mmain::Valores();
    ComGrid::SentenciaGrid q;
    // In SQL, joining a null gives null, so without COALESCE one missing surname would blank the
    // whole name. b190_solo, b190_nom and matri get no heading below, but GrabaPerceptor,
    // BorraPerceptor and CambiaRevision read them through columnaActual and they must stay in the
    // SELECT.
    q.base = QStringLiteral("SELECT b190_cod, b190_rev, b190_nif, "
                            "TRIM(COALESCE(b190_ape1, '') || ' ' || COALESCE(b190_ape2, '') || ' ' || "
                            "COALESCE(b190_nom, '')) AS nomcompleto, b190_cla, b190_scla, b190_solo, b190_nom, matri "
                            "FROM mod190 WHERE ")
             + condicion(0, true, q.parametros);
    q.orden = QStringLiteral("b190_cod");
    ModSQL::AbreDataControl(QStringLiteral("Dat190"), q, v.ConnModelos, this, true);
    if (Dat190->Abierto()) {
        G190->cargaRecordset(Dat190->Consulta().rs());
        // Texts typed in the filter bar stay in force.
        bool filtro = false;
        for (int c = 0; G190->barraFiltro() && c < G190->modelo()->columnCount(); ++c)
            filtro = filtro || !G190->textoFiltro(c).trimmed().isEmpty();
        if (filtro)
            ComGrid::RefrescaGrid(*G190, Dat190->Consulta(), false);
    }
    LineasEditor::ColumnasLineas(G190, {QStringLiteral("Código"), QStringLiteral(" "), QStringLiteral("N.I.F."),
                                        QStringLiteral("Apellidos y nombre / Razón social"), QStringLiteral("Clave"),
                                        QStringLiteral("Subcla")});
    // The lock is read before EstadoBotones, which uses Bloqueado to decide what may be enabled.
    Bloqueado = ComunI::EstaBloqueado(Emp, QStringLiteral("190"), 0, QString());
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    if (refresca)
        EstadoBotones(true);
    // Whether there is anything to import over: lines other than the marker, or filed ones.
    QList<QVariant> p;
    const QString cw = condicion(0, false, p);
    // copia_ is taken over every key of the company, with the same condition GrabaPerceptor passes
    // when it saves. The two must go on matching.
    LineasEditor::LeeCopia(copia_, QStringLiteral("190"), Emp, cw, p);
    const QString w = QStringLiteral("SELECT emp FROM mod190 WHERE ") + cw;
    try {
        QList<QVariant> pl = p;
        // The marker line alone does not count as a line, while one with list T counts whatever
        // its code. The extra value goes into a copy of p because the next query uses p as it is.
        pl << Cls190::kMarcador;
        hayLineas_ = ModSQL::ExisteRegistro(w + QStringLiteral("AND (list = 'T' OR b190_cod <> ?)"), pl, v.ConnModelos);
        hayFichero_ = ModSQL::ExisteRegistro(w + QStringLiteral("AND list = 'T'"), p, v.ConnModelos);
    } catch (const ErrorSql &) {
        // Shown by the data layer: what could not be read is not taken for nothing to import over.
        hayLineas_ = hayFichero_ = true;
    }
    estadoImportacion();
    MuestraPerceptor(filas() == 0);
}

// Importing the previous year needs a return with no lines. Importing the current year may go over
// existing lines as long as none has list T. Both menu entries also need the return unlocked.
void Frm190::estadoImportacion()
{
    Qvtool1->HabiBoton(14, !hayLineas_);
    mnuAnoAnterior->setEnabled(!hayLineas_ && !Bloqueado);
    mnuAnoActual->setEnabled(!hayFichero_ && !Bloqueado);
}

// activo is true while browsing and false while a line is edited. During editing the company bar,
// the grid and the key button are closed, so the line being edited cannot change underneath.
void Frm190::EstadoBotones(bool activo)
{
    barraActiva_ = activo;
    Qvtool1->setEnabled(activo);
    if (activo && !Bloqueado)
        Qvtool1->HabiBotones({true, true, true, true, true, true, true, true, true, true, true, true});
    LineasEditor::EstadoLineas(Qvtool2, activo, Bloqueado, filas() == 0);
    // Called after HabiBotones has enabled buttons, so the import rule has the last word on its
    // own.
    estadoImportacion();
    G190->setEnabled(activo && !Bloqueado);
    CmdDes->setEnabled(activo);
    QvToolAux->setEnabled(activo);
}

int Frm190::codigoActual() const { return columnaActual(QStringLiteral("b190_cod")).toInt(); }

QString Frm190::columnaActual(const QString &col) const
{
    QVariant v;
    // Gives an empty text when the column cannot be read, for which codigoActual returns 0.
    return LineasEditor::ColumnaActual(G190, col, v) ? v.toString() : QString();
}

// Shows the current line of the grid or, with vacio, blank boxes. A line that cannot be read also
// falls through to the blanking, so the data of the previous perceptor do not stay on display
// under another row.
void Frm190::MuestraPerceptor(bool vacio)
{
    // A shown line has every box open; the key rules close them when editing starts.
    for (int i = 0; i < 36; ++i)
        if (txtNum *n = Txtnum(i))
            n->setEnabled(true);
    for (const DefTexto &d : kTextos)
        Txttex(d.i)->setEnabled(true);
    Cls190 r;
    if (!vacio) {
        r.Emp = int(Emp);
        r.b190_cod = codigoActual();
        r.b190_CLA = Clave;
        r.Formulario = controles_.get();
        try {
            if (r.CargarDatosPerceptor()) {
                // These two are kept in members because GrabaPerceptor fills a fresh Cls190 and
                // copies them back from here.
                PPensio = r.b190_PPensio;
                SegDep = r.b190_SegDep;
                txtRev->setText(columnaActual(QStringLiteral("b190_rev")));
                return;
            }
        } catch (const ErrorSql &) {
        }
    }
    r.Formulario = controles_.get();
    // An unfilled Cls190 resets the boxes through controles_. Subkey, exercise and registration
    // are then emptied, whatever it wrote in them.
    r.AsignaValores();
    Txttex(4)->clear();
    Txttex(5)->clear();
    Txttex(23)->clear();
    txtRev->clear();
    PPensio = 0;
    SegDep = 0;
}

// ------------------------------------------------------------------------------- the detail

void Frm190::abre(QWidget *w, bool abierto, bool limpia)
{
    if (!w)
        return;
    w->setEnabled(abierto);
    // limpia counts only on closing. A box closed without it keeps its value on display, and it is
    // still there if the box opens again.
    if (!abierto && limpia) {
        if (auto *n = qobject_cast<txtNum *>(w))
            n->setValor(0);
        else if (auto *t = qobject_cast<txtLetras *>(w))
            t->clear();
    }
}

// Mode A opens the detail for a new line, M for the current one, and B closes it and goes back to
// browsing. Each call discards trabajo_, so B also drops an incapacity split or an address not yet
// saved.
void Frm190::PreparaDetalle(const QString &modo)
{
    ListView1->hide();
    LineaCambiada = false;
    Anadir = modo == QLatin1String("A");
    Frame190->setEnabled(true);
    trabajo_ = std::make_unique<Cls190>();
    if (modo == QLatin1String("B")) {
        EstadoBotones(true);
        Frame190->setEnabled(false);
        if (G190->isEnabled())
            G190->setFocus();
        return;
    }
    if (modo == QLatin1String("M")) {
        // Reads the line again without a Formulario, only to fill trabajo_ with the incapacity
        // split and the postal address. GrabaPerceptor copies both back, so without this step
        // saving an edited line would blank them.
        Cls190 r;
        r.Emp = int(Emp);
        r.b190_cod = codigoActual();
        r.b190_CLA = Clave;
        try {
            r.CargarDatosPerceptor();
        } catch (const ErrorSql &) {
        }
        Cls190 &t = *trabajo_;
        t.b190ERTBE_INC = r.b190ERTBE_INC; t.b190ERTCE_INC = r.b190ERTCE_INC;
        t.b190ERTBE_INCD = r.b190ERTBE_INCD; t.b190ERTCE_INCD = r.b190ERTCE_INCD;
        t.b190ERTBE_INCE = r.b190ERTBE_INCE; t.b190ERTCE_INCE = r.b190ERTCE_INCE;
        t.b190ERTCR_INC = r.b190ERTCR_INC;
        t.b190_SIG = r.b190_SIG; t.b190_DOM = r.b190_DOM; t.b190_NUM = r.b190_NUM; t.b190_PIS = r.b190_PIS;
        t.b190_puer = r.b190_puer; t.b190_cpos = r.b190_cpos; t.b190_MUN = r.b190_MUN; t.b190_PROV = r.b190_PROV;
        t.b190_TEL = r.b190_TEL;
    }
    EstadoBotones(false);
    if (modo == QLatin1String("A")) {
        MuestraPerceptor(true);
        Txttex(5)->setText(QString::number(Edition::actual().ano()));
        for (int i : {6, 8, 11, 12})
            Txttex(i)->setText(QStringLiteral("0"));
        Txttex(7)->setText(QStringLiteral("0"));
        Txttex(9)->setText(QStringLiteral("0"));
        Txttex(10)->setText(QStringLiteral("0"));
        Txttex(23)->clear();
        // Key A needs a contract type from 1 to 4 to pass ValidaDetalle, so the 0 given above
        // becomes 1. In the same way the family situation, valid from 1 to 3, starts at 3 for keys
        // A, B and C.
        if (Clave == QLatin1String("A"))
            Txttex(9)->setText(QStringLiteral("1"));
        if (Clave == QLatin1String("A") || Clave == QLatin1String("B") || Clave == QLatin1String("C"))
            Txttex(10)->setText(QStringLiteral("3"));
    }
    // The boxes the key and subkey leave open, from the table of the program's data.
    if (!Claves190::Disponible() && !avisoClaves_) {
        // The flag limits the notice to once per window, as this code runs for each line opened.
        avisoClaves_ = true;
        ComunI::Mensaje(QStringLiteral("No se puede leer la tabla de claves y subclaves del modelo 190: ") + Claves190::Fichero(),
                        ComunI::vbExclamation);
    }
    // MuestraPerceptor left the boxes open, and this applies what the key and subkey allow. The
    // subkey is read from its box, so the line must already be on display.
    for (const Claves190::EstadoControl &c : Claves190::Campos(Clave, Txttex(4)->text().trimmed())) {
        auto *w = findChild<QWidget *>(c.control);
        if (!w)
            continue;
        // A opens, C closes and keeps the value, L closes and empties, 2 opens only with family
        // situation 2, V shows and O hides. Any other letter changes nothing.
        switch (c.estado.unicode()) {
        case 'A': abre(w, true); break;
        case 'C': abre(w, false); break;
        case 'L': abre(w, false, true); break;
        case '2': abre(w, Txttex(10)->text().trimmed() == QLatin1String("2")); break;
        case 'V': w->setVisible(true); break;
        case 'O': w->setVisible(false); break;
        default: break;
        }
    }
    // Done after the table, so that no entry can leave them open: boxes 34 and 35 get their totals
    // from Incapacidad.
    abre(Txtnum(34), false);
    abre(Txtnum(35), false);
    Txttex(0)->setFocus();
}

// Opens or closes the personal and family data together. Closing empties the boxes, except amount
// box 6, which keeps its value here; the subkey rules of ValidaDetalle decide on that one
// afterwards.
void Frm190::HabilitaDatosPersonales(bool abrir)
{
    for (int i : {7, 8, 10, 13})
        abre(Txttex(i), abrir, true);
    for (int i = 5; i <= 32; ++i)
        if (i != 6)
            abre(Txtnum(i), abrir, true);
    abre(Txtnum(6), abrir);
}

// Runs at each change of the NIF. Type 9 is handled as an entity: PF becomes N and a single name
// box remains, under another caption. TipoId and PF stay in members until GrabaPerceptor copies
// them to the line.
void Frm190::RotulosNif(const QString &nif)
{
    QString n = nif;
    TipoId = ComunI::TipoIdentificacion(n);
    const bool entidad = TipoId == QLatin1String("9");
    PF = entidad ? QStringLiteral("N") : QStringLiteral("S");
    lblApe1->setText(entidad ? QStringLiteral("Denominación o Razón social") : QStringLiteral("Apellido 1"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblApe2, Txttex(15), lblNom, Txttex(16)})
        w->setVisible(!entidad);
    // The hidden boxes are emptied as well, or the surname and name of a person typed earlier
    // would be saved beside the company name.
    if (entidad) {
        Txttex(15)->clear();
        Txttex(16)->clear();
    }
}

// Fills the representative, name and province boxes, and puts the address in trabajo_. A NIF that
// is not found blanks those boxes; a failed query leaves them alone. trabajo_ is new in both
// cases, so an incapacity split entered before the NIF is lost.
void Frm190::CargaDatosDirectorio(const QString &nif)
{
    trabajo_ = std::make_unique<Cls190>();
    Recordset rs;
    try {
        // If a NIF has several addresses, descending dir_prin puts the marked one first, and only
        // that row is read. The values are taken by position, so this column order and the indexes
        // 0 to 13 below must change together.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT dir_nifrep, dir_ape1, dir_ape2, dir_nom, dir_cpro, dir_sig, dir_dom, dir_num, "
                                      "dir_pis, dir_pue, dir_cpo, dir_mun, dir_pro, dir_tel FROM Zavoruzadi.DirCon "
                                      "WHERE dir_nif = ? ORDER BY COALESCE(dir_prin, '') DESC"),
                       {nif}, Mmain::Valores().ConnOrigen);
    } catch (const ErrorSql &) {
        return;
    }
    const bool hay = !rs.Eof();
    const auto t = [&](int c) { return hay ? QvaRCom::NuloACadena(rs.campo(c)) : QString(); };
    Txttex(1)->setText(t(0));
    Txttex(2)->setText(t(1));
    Txttex(15)->setText(t(2));
    Txttex(16)->setText(t(3));
    Txttex(3)->setText(t(4));
    Cls190 &w = *trabajo_;
    w.b190_SIG = t(5); w.b190_DOM = t(6); w.b190_NUM = t(7); w.b190_PIS = t(8); w.b190_puer = t(9);
    w.b190_cpos = t(10); w.b190_MUN = t(11); w.b190_PROV = t(12); w.b190_TEL = t(13);
    ModSQL::CierraRs(rs);
}

// Checks the box numbered campo or, with completo, each box in turn up to the first failure. It
// does more than check: it completes NIFs, opens and closes boxes by subkey and normalises values.
// AccionGrabar therefore runs the full pass before saving.
bool Frm190::ValidaDetalle(int campo, bool completo)
{
    const auto mira = [&](int i) { return campo == i || completo; };
    const auto falla = [&](const QStringList &lineas, int caja) {
        return LineasEditor::Falla(lineas.join(QStringLiteral("\r\n\r\n")), Txttex(caja));
    };
    const auto completaNif = [&](int i) { LineasEditor::CompletaNif(Txttex(i)); };
    const auto valor = [&](int i) { return numeroDe(Txttex(i)->text()); };
    if (mira(0)) {
        // The directory is read only when box 0 is checked by itself on a new line. Reading it
        // again in the full pass would overwrite names the user has corrected since.
        completaNif(0);
        if (!completo && Anadir)
            CargaDatosDirectorio(Txttex(0)->text());
    }
    if (mira(1) && !LineasEditor::Representante(Txttex(0), Txttex(1)))
        return false;
    if (mira(13))
        completaNif(13);
    if (mira(3) && !LineasEditor::EligeSiVacia(Txttex(3), QStringLiteral("PROVIN98")))
        return false;
    if (mira(4) && Txttex(4)->isEnabled()) {
        const QStringList validas = Subclaves(Clave);
        const QString s = Txttex(4)->text().trimmed();
        // The subkey must be known to both sources: the Claves190 table, which supplies the texts
        // of the panel, and the list in Subclaves, which supplies the valid codes.
        if (Claves190::Subclaves(Clave).isEmpty() || validas.isEmpty())
            return falla({QStringLiteral("Subclave errónea")}, 4);
        if (!(Clave == QLatin1String("L") && s == QLatin1String("99"))) {
            // For L any number from 1 to 30 passes, so 15 is accepted and 31 opens the list; 99
            // was let through before. Other keys need the exact text: for A, 01 passes and 1 does
            // not.
            const bool ok = validas.first() == QLatin1String("*") ? (numeroDe(s) >= 1 && numeroDe(s) <= 30) : validas.contains(s);
            if (!ok) {
                // No message: the list opens for a choice.
                abrePanelSubclaves();
                return false;
            }
            estiloSubclaves(FraSubCla);
            FraSubCla->hide();
            const auto es = [&](std::initializer_list<const char *> l) {
                for (const char *x : l)
                    if (s == QLatin1String(x))
                        return true;
                return false;
            };
            if (Clave == QLatin1String("L")) {
                // Box 6 opens for L 05, 10 and 27, and is emptied for the rest. Subkeys 24 to 26
                // close the money boxes 0 and 1, and 27 closes the in-kind boxes 2 to 4.
                const bool seis = es({"05", "10", "27"});
                abre(Txtnum(6), seis, !seis);
                abre(Txtnum(0), !es({"24", "25", "26"}));
                abre(Txtnum(1), !es({"24", "25", "26"}));
                for (int i : {2, 3, 4})
                    abre(Txtnum(i), s != QLatin1String("27"));
            } else {
                // Comes before the rule for box 6, because HabilitaDatosPersonales sets that box
                // too and the rule by key and subkey must prevail.
                if (Clave == QLatin1String("B"))
                    HabilitaDatosPersonales(es({"01", "03"}));
                const bool seis = Clave == QLatin1String("A") || (Clave == QLatin1String("B") && es({"01", "03"}))
                                  || (Clave == QLatin1String("E") && es({"01", "02"}));
                abre(Txtnum(6), seis, !seis);
                // Only A 02 closes the in-kind boxes here; the remaining keys and subkeys of this
                // branch open them.
                for (int i : {2, 3, 4})
                    abre(Txtnum(i), !(Clave == QLatin1String("A") && s == QLatin1String("02")));
            }
        }
    }
    const int ano = Edition::actual().ano();
    if (mira(5)) {
        // Blank or non-numeric text also reads as 0, so one test covers an empty box.
        if (valor(5) == 0)
            return falla({QStringLiteral("El Ejercicio del modelo 190 no puede estar vacio")}, 5);
        if (valor(5) > ano)
            return falla({QStringLiteral("El Ejercicio del modelo 190 no puede ser superior al año ") + QString::number(ano)}, 5);
    }
    if (mira(6)) {
        if (valor(6) < 0 || valor(6) > 1)
            return falla({QStringLiteral("Valores de Rentas:"), QStringLiteral("1 -> Rentas en ceuta o melilla"),
                          QStringLiteral("0 -> Sin Rentas en ceuta o melilla")},
                         6);
        // The text is rewritten as a plain number, so a blank box becomes 0 and 01 becomes 1.
        Txttex(6)->setText(QString::number(int(valor(6))));
    }
    if (mira(7) && valor(7) == 0)
        Txttex(7)->setText(QStringLiteral("0"));
    if (mira(8) && Txttex(8)->isEnabled()) {
        if (valor(8) < 0 || valor(8) > 3)
            return falla({QStringLiteral("Valores de Disminuidos:"), QStringLiteral("0 -> NO disminuido"),
                          QStringLiteral("1 -> menor del 65%"), QStringLiteral("2 -> Menor 65% y ayuda desplazamiento"),
                          QStringLiteral("3 -> Mayor del 65%")},
                         8);
        Txttex(8)->setText(QString::number(int(valor(8))));
    }
    if (mira(9) && Txttex(9)->isEnabled() && (valor(9) < 1 || valor(9) > 4))
        return falla({QStringLiteral("Valores de Tipo de Contrato"), QStringLiteral("1 -> Carácter General"),
                      QStringLiteral("2 -> Duración menor de 1 año"), QStringLiteral("3 -> Especial de carácter de pendiente"),
                      QStringLiteral("4 -> Esporádica por peonadas")},
                     9);
    if (mira(10) && Txttex(10)->isEnabled()) {
        if (valor(10) < 1 || valor(10) > 3)
            return falla({QStringLiteral("Valores de Sitiación Familiar"), QStringLiteral("1 -> Soltero, Viudo ..."),
                          QStringLiteral("2 -> Casado e ingresos cónyuge < 1.500 euros"), QStringLiteral("3 -> Resto")},
                         10);
        // The spouse's NIF goes only with situation 2. Closing the box leaves its text in place,
        // so going back to 2 recovers it.
        abre(Txttex(13), valor(10) == 2);
    }
    if (mira(12) && Txttex(12)->isEnabled() && (valor(12) < 0 || valor(12) > 1))
        return falla({QStringLiteral("Valores de Mobilidad"), QStringLiteral("1 -> Movilidad Geográfica"),
                      QStringLiteral("0 -> Sin Movilidad")},
                     12);
    if (completo) {
        if (int(valor(5)) != ano) {
            const Cls190 &t = *trabajo_;
            // An earlier exercise takes amounts of one sign only: 100 together with -20 is
            // refused, while zeros count for neither side. The incapacity parts come from
            // trabajo_, because boxes 33 to 35 show only totals.
            const double v[] = {Txtnum(0)->Valor(), Txtnum(1)->Valor(), Txtnum(2)->Valor(), Txtnum(3)->Valor(),
                                Txtnum(4)->Valor(), t.b190ERTBE_INCD, t.b190ERTBE_INCE, t.b190ERTCE_INCD,
                                t.b190ERTCE_INCE, t.b190ERTCR_INC};
            bool pos = false, neg = false;
            for (double x : v) {
                pos = pos || x > 0;
                neg = neg || x < 0;
            }
            if (pos && neg)
                return falla({QStringLiteral("Para ejercicios anteriores no se pueden combinar importes positivos y negativos")}, 0);
        }
        // A closed box skips its own check above and can still be blank here, so it gets its 0
        // before saving.
        for (int i : {8, 9, 10, 11, 12})
            if (Txttex(i)->text().trimmed().isEmpty())
                Txttex(i)->setText(QStringLiteral("0"));
        // Box 6 may have been closed without being emptied, and its old amount must not be saved
        // with a key that excludes it.
        if (!Txtnum(6)->isEnabled())
            Txtnum(6)->setValor(0);
        // TipoId and PF are worked out again from the NIF as completed above, because
        // GrabaPerceptor copies them next.
        RotulosNif(Txttex(0)->text());
    }
    return true;
}

// ------------------------------------------------------------------------------- save and delete

void Frm190::AccionGrabar()
{
    // Box 2 has no check of its own; the second argument is what makes every check run.
    if (ValidaDetalle(2, true))
        GrabaPerceptor();
}

// Puts the line together from three places: the members of the window, trabajo_ and, through
// Formulario, the boxes. It then writes under the guard of copia_. Anadir decides between a new
// code and the code of the current row.
void Frm190::GrabaPerceptor()
{
    Cls190 r;
    r.Anadir = Anadir;
    r.Cif = Cif;
    r.Ndir = Ndir;
    r.Emp = int(Emp);
    r.Nie = TipoId;
    r.PF = PF;
    const Cls190 &t = *trabajo_;
    r.b190ERTBE_INCD = t.b190ERTBE_INCD; r.b190ERTBE_INCE = t.b190ERTBE_INCE;
    r.b190ERTCE_INCD = t.b190ERTCE_INCD; r.b190ERTCE_INCE = t.b190ERTCE_INCE; r.b190ERTCR_INC = t.b190ERTCR_INC;
    r.b190_SIG = t.b190_SIG; r.b190_DOM = t.b190_DOM; r.b190_NUM = t.b190_NUM; r.b190_PIS = t.b190_PIS;
    r.b190_puer = t.b190_puer; r.b190_cpos = t.b190_cpos; r.b190_MUN = t.b190_MUN; r.b190_PROV = t.b190_PROV;
    r.b190_TEL = t.b190_TEL;
    int codigo = 0;
    QString clave = Clave;
    try {
        if (Anadir) {
            // The code first, over every line but the marker; the marker goes once the line is saved.
            QList<QVariant> p;
            // The text ends with one more placeholder, so the marker goes into p after the values
            // condicion has put there.
            const QString w = condicion(0, false, p) + QStringLiteral("AND b190_cod <> ?");
            p << Cls190::kMarcador;
            codigo = LineasEditor::SiguienteCodigo(QStringLiteral("190"), w, p);
            r.b190_solo = Duplicar ? QStringLiteral("S") : QStringLiteral("N");
        } else {
            // An existing line is identified by what its grid row holds, key included, so the save
            // goes to the row that was opened.
            codigo = codigoActual();
            clave = columnaActual(QStringLiteral("b190_cla"));
            r.b190_solo = columnaActual(QStringLiteral("b190_solo"));
        }
        r.Duplicado = Duplicar;
        r.b190_CLA = clave;
        r.b190_cod = codigo;
        r.b190_SegDep = SegDep;
        r.b190_PPensio = PPensio;
        r.Formulario = controles_.get();
        // Kept apart because recargaLineas goes through PreparaDetalle, which resets Anadir.
        const bool nueva = Anadir;
        QList<QVariant> f;
        const QString w = condicion(0, false, f);
        const bool grabada = LineasEditor::GrabaConEstado(QStringLiteral("190"), w, f, copia_, [&] {
            // A result of 0 means no row was written. Returning false here stops before the marker
            // is touched.
            if (r.GrabarMod(true) == 0) {
                ComunI::Mensaje(QStringLiteral("No se ha grabado el perceptor: la línea ya no existe."), ComunI::vbInformation);
                return false;
            }
            if (nueva) {
                QList<QVariant> p;
                const QString m = condicion(Cls190::kMarcador, false, p);
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod190 WHERE ") + m, p, Mmain::Valores().ConnModelos);
            }
            return true;
        }, [this] { recargaLineas(); });
        if (!grabada)
            return;
    } catch (const ErrorSql &) {
        // Leaving here skips the reload and the closing of the detail below, so the data typed
        // stay in the boxes for another attempt.
        return;
    }
    const bool nueva = Anadir;
    // Reloading loses the position in the grid, so the row is found again by its code. The
    // toolbars are left alone until PreparaDetalle closes the detail at the end.
    CargaPerceptores(false);
    seleccionaCodigo(codigo);
    // Only a new line can bring in a key that the list did not have.
    if (nueva)
        CargaClaves();
    PreparaDetalle(QStringLiteral("B"));
}

void Frm190::BorraPerceptor()
{
    QList<QVariant> p;
    // The condition is fixed before BorraLinea starts, for this code and key. The deleting
    // function holds w and p by reference, so it can be used only while this method is running.
    const QString w = condicion(codigoActual(), true, p);
    LineasEditor::BorraLinea(
        ListView1, G190, columnaActual(QStringLiteral("b190_nom")), copia_,
        [&] { ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod190 WHERE ") + w, p, Mmain::Valores().ConnModelos); },
        [this] {
            CargaPerceptores(true);
            CargaClaves();
        },
        [this] { recargaLineas(); });
}

// ------------------------------------------------------------------------------- window actions

void Frm190::Escape()
{
    // Esc in the subkey list or box does theirs first.
    if (LstSubClave->hasFocus())
        SalSubclaves();
    else if (Txttex(4)->hasFocus())
        FraSubCla->hide();
    // If the detail may be left, the last function closes it and shows the stored line again in
    // place of what was typed.
    LineasEditor::Escape(this, ListView1, {{G190, [this] { QuitaFiltro(); }}}, Frame190, [this] { return PuedeDejar(); }, [this] {
        PreparaDetalle(QStringLiteral("B"));
        MuestraPerceptor(filas() == 0);
    });
}

void Frm190::AlternaBloqueo()
{
    if (!LineasEditor::CambiaBloqueo(QStringLiteral("190"), Emp, Bloqueado, copia_, [this] { recargaLineas(); }))
        return;
    // The lock is applied to the controls first; EstadoBotones then enables only what the new
    // value of Bloqueado allows.
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    EstadoBotones(true);
}

// The way back handed to the guarded writes. Closing the detail first returns the form to browsing
// and drops what was typed; the lines and the list of keys are then read from the database.
void Frm190::recargaLineas()
{
    PreparaDetalle(QStringLiteral("B"));
    CargaPerceptores(true);
    CargaClaves();
}

void Frm190::CambiaEmpresa(bool adelante)
{
    ListView1->hide();
    LineasEditor::EmpresaContigua(QStringLiteral("190"), Emp, adelante);
    // At the end of the range the same company is read again.
    MuestraEmpresa();
    // The key stays the same from one company to the next; the first showing and Genera are what
    // return to key A.
    CargaPerceptores(true);
}

void Frm190::Genera()
{
    LineasEditor::Genera(QStringLiteral("190"), Emp, 0);
    // Back to key A.
    MuestraEmpresa();
    SeleccionaClave(QStringLiteral("A"));
}

void Frm190::Fichero()
{
    ListView1->hide();
    const long emp = Emp;
    LineasEditor::Fichero(QStringLiteral("190"), Emp);
    // The lock is read again and applied; the toolbars keep their state.
    CargaPerceptores(false);
    Emp = emp;
    if (G190->isEnabled())
        G190->setFocus();
}

void Frm190::Posicion()
{
    ListView1->hide();
    // When no company is chosen the window stays as it was, without reading anything again.
    if (!LineasEditor::Posiciona(QStringLiteral("190"), Emp))
        return;
    MuestraEmpresa();
    CargaPerceptores(true);
}

void Frm190::Importa(bool anoAnterior)
{
    ListView1->hide();
    // An import can bring in keys the list did not show, so both the lines and the list are read
    // again whatever its outcome.
    LineasEditor::Importa(QStringLiteral("190"), Emp, Cif, anoAnterior);
    CargaPerceptores(true);
    CargaClaves();
    // No key chosen after the refill: the current key stays.
    SeleccionaClave(QString());
}

void Frm190::Resumen()
{
    ComunMod::MuestraResumen(Txtemp->text().toLong(), QStringLiteral("190"));
}

void Frm190::Certificado()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCertifi"), {{QStringLiteral("Modelo"), QStringLiteral("190")},
                                                              {QStringLiteral("DesdeEmp"), true},
                                                              {QStringLiteral("Emp"), qint64(Emp)}});
}

void Frm190::CompruebaNifIndividual() { LineasEditor::AbreNifIndividual(); }

void Frm190::CompruebaNifsWeb()
{
    // Every line of the company, of every key.
    QList<QVariant> p;
    // The key is left out of the condition, so the check does not depend on the one chosen in the
    // window.
    const QString w = condicion(0, false, p);
    try {
        LineasEditor::CompruebaNifs(QStringLiteral("190"), w, p, QStringLiteral("ORDER BY b190_cla, b190_cod"));
    } catch (const ErrorSql &) {
    }
}

void Frm190::PreguntasFrecuentes() { LineasEditor::AbrePreguntasFrecuentes(); }

// ------------------------------------------------------------------------------- subkeys

void Frm190::CargaSubclaves()
{
    lblDes->clear();
    LstSubClave->clear();
    // The original text is kept in UserRole, since the one shown has its line ends changed.
    // EligeSubclave takes the subkey from the original.
    for (const QString &t : Claves190::Subclaves(Clave)) {
        auto *it = new QTreeWidgetItem(LstSubClave, {QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
        it->setData(0, Qt::UserRole, t);
    }
    const int n = LstSubClave->topLevelItemCount();
    // A key without subkey texts leaves the panel as it was, and abrePanelSubclaves makes the same
    // test before moving the focus.
    if (n == 0)
        return;
    const bool l = Clave == QLatin1String("L");
    // Key L gets a list of fixed height, and the others 400 twips a row: two subkeys take 800.
    // With 400 above for the title and 1650 below for the description, that panel is about 2850
    // twips high.
    const int altoLista = (l ? 2550 : n * 400) / kTw;
    QFont f = lblDes->font();
    f.setPointSize(l ? 8 : 9);
    lblDes->setFont(f);
    const int arribaLista = 400 / kTw;
    const int alto = arribaLista + altoLista + 1650 / kTw;
    const int izquierda = 2550 / kTw;
    const int ancho = std::max(480, width() - izquierda - 12);
    LstSubClave->setGeometry(6, arribaLista, ancho - 12, altoLista);
    PicDescrip->setGeometry(6, altoLista + 400 / kTw + 4, ancho - 12, alto - (altoLista + 400 / kTw + 4) - 6);
    // The panel's lower edge just above the subkey box.
    const int arriba = Txttex(4)->mapTo(this, QPoint(0, 0)).y() - 1 - alto;
    // Where there is not enough room above the subkey box, the panel stops at the top edge of the
    // window.
    FraSubCla->setGeometry(izquierda, std::max(0, arriba), ancho, alto);
    FraSubCla->raise();
    FraSubCla->show();
}

void Frm190::abrePanelSubclaves()
{
    // Tag must be S before the list takes the focus: the subkey box then receives FocusOut, and
    // with N eventFilter would hide the panel just opened.
    FraSubCla->setProperty("Tag", QStringLiteral("S"));
    CargaSubclaves();
    if (LstSubClave->topLevelItemCount() == 0)
        return;
    LstSubClave->setFocus();
    LstSubClave->setCurrentItem(LstSubClave->topLevelItem(0));
    lblDes->setText(LstSubClave->topLevelItem(0)->text(0));
}

// Goes to the first amount the subkey leaves open. With L 24 the money boxes are closed, so the
// focus lands on the in-kind box 2.
void Frm190::focoTrasSubclave()
{
    if (Txtnum(0)->isEnabled())
        Txtnum(0)->setFocus();
    else if (Txtnum(2)->isEnabled())
        Txtnum(2)->setFocus();
}

void Frm190::EligeSubclave()
{
    QTreeWidgetItem *it = LstSubClave->currentItem();
    if (!it)
        return;
    // The first two characters of the entry are the subkey, so the texts of the table must begin
    // with it.
    Txttex(4)->setText(it->data(0, Qt::UserRole).toString().left(2));
    FraSubCla->hide();
    // Goes through the same rules as a typed subkey, so the amount boxes are already open or
    // closed when the focus is placed.
    if (ValidaDetalle(4, false))
        focoTrasSubclave();
}

void Frm190::SalSubclaves()
{
    // Leaving without choosing empties the subkey. The panel's Tag goes back to N, so it hides
    // normally the next time.
    Txttex(4)->clear();
    FraSubCla->hide();
    estiloSubclaves(FraSubCla);
    focoTrasSubclave();
}

// ------------------------------------------------------------------------------- filter and pop-up menus

void Frm190::Filtro()
{
    LineasEditor::Filtra(G190, [this] { QuitaFiltro(); });
}

void Frm190::QuitaFiltro()
{
    // The lines are read again with the toolbars left as they are.
    LineasEditor::QuitaFiltro(G190, [this] { CargaPerceptores(false); }, true);
}

void Frm190::MenuGrid()
{
    if (filas() == 0 || !G190->currentIndex().isValid())
        return;
    // Under Apli N the menu offers to duplicate the perceptor; under the others, to mark the line
    // as reviewed, unless the return is locked.
    if (Mmain::Valores().Apli != QLatin1String("N")) {
        if (Bloqueado)
            return;
        mnuRevision->setText(txtRev->text() == QLatin1String("S") ? QStringLiteral("Desmarcar como Revisado")
                                                                   : QStringLiteral("Marcar como Revisado"));
        MuestraMenu(mnuEstado);
    } else {
        MuestraMenu(mnuEmer);
    }
}

void Frm190::Duplica()
{
    // No check: the line on display is written again under the next code.
    Anadir = true;
    // Makes GrabaPerceptor store b190_solo as S. It returns on a database error instead of passing
    // it on, so the flags are reset below in either case; if Duplicar stayed on, the next new line
    // would be saved as a duplicate.
    Duplicar = true;
    GrabaPerceptor();
    Anadir = false;
    Duplicar = false;
}

void Frm190::CambiaRevision()
{
    Cls190 r;
    r.Cif = Cif;
    r.Ndir = Ndir;
    r.Emp = int(Emp);
    // Key, code and matri come from the grid row and not from the boxes, so the mark goes to the
    // stored line.
    r.b190_CLA = columnaActual(QStringLiteral("b190_cla"));
    r.b190_cod = codigoActual();
    r.Matri = columnaActual(QStringLiteral("matri"));
    try {
        // Under the return's guard, as every write of the editor.
        if (!CambiosEditor::GrabaGuardada(copia_, [&] { r.CambiarRevision(); }, [this] { recargaLineas(); }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    CargaPerceptores(false);
    // Uses the code kept in r, because after the reload the current row need not be the same line.
    seleccionaCodigo(r.b190_cod);
}

void Frm190::seleccionaCodigo(int codigo)
{
    LineasEditor::SituaEnCodigo(G190, QStringLiteral("b190_cod"), codigo);
}

// ------------------------------------------------------------------------------- dialogs of the detail

void Frm190::DatosAuxiliares()
{
    // The dialog is given this form to work with. The line is saved as soon as it closes, however
    // that happened, after the same checks as any other save.
    Frm190Aux d(this, this);
    d.setWindowFlag(Qt::Window);
    MuestraModal(&d);
    AccionGrabar();
}

void Frm190::DireccionPostal()
{
    Frm190Aux3 d(this);
    d.setWindowFlag(Qt::Window);
    // The dialog works on trabajo_ itself through a plain pointer, so trabajo_ must not be
    // replaced while the dialog is open. AccionGrabar then carries the address to the line.
    d.setCl190Aux(trabajo_.get());
    MuestraModal(&d);
    AccionGrabar();
}

void Frm190::Incapacidad()
{
    Frm190Aux2 d(this);
    d.setWindowFlag(Qt::Window);
    d.setCl190Aux(trabajo_.get());
    MuestraModal(&d);
    // The boxes show only the totals; the split into its parts stays in trabajo_ until
    // GrabaPerceptor stores it. Nothing is saved here.
    Txtnum(33)->setValor(trabajo_->b190ERTBE_INC);
    Txtnum(34)->setValor(trabajo_->b190ERTCE_INC);
    Txtnum(35)->setValor(trabajo_->b190ERTCR_INC);
}

void Frm190::AyudaHijos()
{
    frmAyu190 d(this);
    d.setWindowFlag(Qt::Window);
    MuestraModal(&d);
    if (Txtnum(30)->isEnabled())
        Txtnum(30)->setFocus();
}

void Frm190::SubclavesPdf()
{
    const QString pdf = QDir(Mmain::Valores().RutaApp).filePath(QStringLiteral("SubClaves1902020.pdf"));
    if (QFile::exists(pdf))
        Mutilidades::AbreDocumento(pdf, 1);
    else
        ComunI::Mensaje(QStringLiteral("NO existe el fichero SubClaves1902020.pdf, Consulte con su proveedor "), ComunI::vbInformation);
    // The help button took the focus, so it goes back to the subkey or, if that is closed, to the
    // first open amount.
    if (Txttex(4)->isEnabled())
        Txttex(4)->setFocus();
    else if (Txtnum(0)->isEnabled())
        Txtnum(0)->setFocus();
    else if (Txtnum(2)->isEnabled())
        Txtnum(2)->setFocus();
}

bool Frm190::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == ImgBloqueo || o == LblBloqueo)) {
        AlternaBloqueo();
    } else if (e->type() == QEvent::MouseButtonRelease && o == LblPrgFre) {
        PreguntasFrecuentes();
    } else if (e->type() == QEvent::MouseButtonRelease && o == G190->viewport()
               && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        MenuGrid();
    } else if (LineasEditor::AyudaFoco(o, e, G190, ListView1, qvAyu, LineasEditor::AyudaRejilla())) {
        if (o == Txttex(4)) {
            // S keeps the panel open when the focus moves on from the box into the list.
            FraSubCla->setProperty("Tag", QStringLiteral("S"));
            CargaSubclaves();
            const int n = int(numeroDe(Txttex(4)->text()));
            const QString t = Txttex(4)->text().trimmed();
            bool numero = !t.isEmpty();
            for (QChar c : t)
                numero = numero && c.isDigit();
            // Entries are matched by position, so 03 shows the third one. Other text, or a number
            // beyond the list, leaves the description as CargaSubclaves left it.
            if (numero && n >= 1 && n <= LstSubClave->topLevelItemCount())
                lblDes->setText(LstSubClave->topLevelItem(n - 1)->text(0));
        } else if (qobject_cast<CajaFamilia *>(o)) {
            // Another box of the detail has taken the focus, so the panel no longer applies.
            FraSubCla->hide();
        }
    } else if (e->type() == QEvent::FocusOut && o == Txttex(4)) {
        // Tag is N once the subkey has been accepted or given up; with S the focus may be on its
        // way to the list, and the panel must stay.
        if (FraSubCla->property("Tag").toString() == QLatin1String("N"))
            FraSubCla->hide();
        const QString s = Txttex(4)->text().trimmed();
        // For B 01 and 03 the personal data open on leaving the box, even if the subkey was not
        // confirmed with Enter.
        if (Clave == QLatin1String("B") && (s == QLatin1String("01") || s == QLatin1String("03")))
            HabilitaDatosPersonales(true);
    } else if (e->type() == QEvent::KeyPress && o == LstSubClave) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EligeSubclave();
            // The event ends here, so the tree does not act on the same Enter as well.
            return true;
        }
    } else if (e->type() == QEvent::KeyPress && o == Txtnum(33)) {
        // Nothing is typed here: a character opens the incapacity split.
        const auto *k = static_cast<QKeyEvent *>(e);
        // These keys keep their usual work of confirming, moving between boxes and leaving;
        // without this exception the focus would be trapped in the box.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab
            || k->key() == Qt::Key_Escape)
            return QWidget::eventFilter(o, e);
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            Incapacidad();
        // Every other key is swallowed, Delete and Backspace among them, so the total cannot drift
        // from the split held in trabajo_.
        return true;
    } else if (e->type() == QEvent::KeyPress && o == G190) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The arrows are consumed only when TeclaGrid has dealt with them; otherwise they go on to
        // the line shortcuts and the grid itself.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && ComGrid::TeclaGrid(k->key(), *G190))
            return true;
        if (LineasEditor::TeclaLineas(k, Qvtool2, lineas_))
            return true;
    }
    return QWidget::eventFilter(o, e);
}
