/*
 * Edits the lines of one company's return: a grid lists the lines of the key chosen and a frame
 * below holds the boxes of one line. The first showEvent builds the controls if needed and then
 * loads the header, the key list and the grid. ModoEdicion moves between browsing and editing, and
 * whether Frame is enabled tells the other methods which of the two applies. Writes of lines,
 * revision marks and the lock work with copia_, which CargaGrid takes again with each successful
 * load, so a reload after a write also prepares the next one.
 */
#include "models/comun/win/frm_retenciones.h"
#include "models/comun/win/cambios_editor.h"
#include "models/comun/win/escrituras_editor.h"
#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/clsdirconkex.h"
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
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"
#include "ui/win/grid_datos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

using LineasEditor::Etiqueta;

namespace {
// Divides measures given in twips to get widget sizes; the division is between integers, so
// fractions are dropped.
constexpr int kTw = Familia::kTwips;
}

// Starts empty; EditaDireccionEnvio tests it before the call.
std::function<bool(DireccionEnvio &, QWidget *)> FrmRetenciones::EditaDireccion;

FrmRetenciones::FrmRetenciones(const Modelo &modelo, QWidget *parent)
    : QWidget(parent), modelo_(modelo.numero), claves_(modelo.claves), controles_(std::make_unique<LineasEditor::Controles>(this)),
      columnas_(modelo.columnas), cabeceras_(modelo.cabeceras), sinMarcador_(modelo.sinMarcador)
{
    setObjectName(QStringLiteral("Frm") + modelo_);
    setWindowTitle(QStringLiteral("Modificación de las hojas interiores del modelo ") + modelo_);
    // One set of actions serves both the line toolbar and the grid's keys in eventFilter, so a
    // button and its key do the same. Removing the filter loads the grid again without touching
    // the button states.
    lineas_ = {[this](const QString &modo) { ModoEdicion(modo); }, [this] { BorraLinea(); },
               [this] { LineasEditor::Filtra(Grid, [this] { LineasEditor::QuitaFiltro(Grid, [this] { CargaGrid(false); }, false); }); },
               [this] { AccionGrabar(); }, nullptr};
}

// unique_ptr needs the complete type of controles_ to delete it, and that type is complete in this
// file.
FrmRetenciones::~FrmRetenciones() = default;

txtLetras *FrmRetenciones::Txttex(int i) const { return LineasEditor::Texto(this, i); }
txtNum *FrmRetenciones::Txtnum(int i) const { return LineasEditor::Numero(this, i); }
int FrmRetenciones::filas() const { return LineasEditor::Filas(Grid); }

QString FrmRetenciones::columnaActual(const QString &c) const
{
    QVariant v;
    return LineasEditor::ColumnaActual(Grid, c, v) ? v.toString() : QString();
}

// toInt gives 0 when the column could not be read or holds no number.
int FrmRetenciones::codigoActual() const { return columnaActual(col("_cod")).toInt(); }

// The text returned and the values put in p belong together, so callers start from an empty list
// for each condition. They append AND or ORDER BY straight after the text, which therefore has to
// end in a space. Code 0 is passed where no single line is meant, and conClave narrows the
// condition to the key chosen.
QString FrmRetenciones::CondicionEmpresa(int codigo, bool conClave, QList<QVariant> &p) const
{
    return LineasEditor::Condicion(modelo_, Emp, false, conClave ? Clave : QString(), codigo, p);
}

// Runs once, from whichever of showEvent, DatosCabecera or SeleccionaClave comes first; each tests
// Grid to know whether the controls exist. The handlers connected here use controls created
// further down, such as Frame, so they must not fire before the end.
void FrmRetenciones::construye()
{
    Qvtool1 = LineasEditor::BarraEmpresa(
        this,
        {{QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10},
         {QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada"), 11},
         {QStringLiteral("Importar"), QString(), 12}},
        {[this] { Genera(); }, [this] { Escape(); }, [this](bool siguiente) { CambiaEmpresa(siguiente); },
         {[this] { Fichero(); }, [this] { Posicion(); }, [this] { Importar(); }},
         [this] { ListView1->hide(); }});

    auto *titulo = LineasEditor::Titulo(
        this, modelo_,
        modelo_ == QLatin1String("180")
            ? QStringLiteral("Impuesto sobre la Renta de las personas físicas  -  Resumen Anual")
            : QStringLiteral("Ingresos a Cta de determinados rdtos de cap. mobiliario y sobre determinadas rentas del I.S.S."));

    // Company and year on the first row, the key under the company.
    auto *cab = LineasEditor::CabeceraEditor(this, {0, 0, 0, 3, 1, 0, 900 / kTw, 700 / kTw, 32},
                                             {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes});
    connect(CmdDes, &QPushButton::clicked, this, [this] {
        LineasEditor::AlternaLista(ListView1, this, TdesCla, 460, int(claves_.size()) + 1, Grid);
    });

    ListView1 = LineasEditor::ListaClaves(this, [this](const QString &clave) { SeleccionaClave(clave); });

    Qvtool2 = LineasEditor::BarraLineas(this, lineas_);

    QvToolAux = new Qvtool(this);
    QvToolAux->setObjectName(QStringLiteral("QvToolAux"));
    QvToolAux->setGenerar(false);
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                            Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar, Qvtool::Grabar})
        QvToolAux->setBotonVisible(b, false);
    QvToolAux->setExtra(1, QStringLiteral("Resumen"), QStringLiteral("Imprimir Resumen del modelo"), 5);
    QvToolAux->setExtra(2, QStringLiteral("Certificado"), QStringLiteral("Imprimir el Certificado de Retenciones"), 5);
    connect(QvToolAux, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvExtra1)
            ComunMod::MuestraResumen(Emp, modelo_);
        else if (ev == Qvtool::EvExtra2)
            Certificado();
    });
    ToolNif = new QvBoton(QStringLiteral("Comprobar Nif  "), this);
    ToolNif->setObjectName(QStringLiteral("ToolNif"));
    ToolNif->setToolTip(QStringLiteral("Comprobación del Cif/Nif"));
    auto *menuNif = new QMenu(ToolNif);
    menuNif->addAction(QStringLiteral("Individual"), this, [] {
        Mutilidades::AbreDocumento(QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebNifAeat"),
                                                                                   QStringLiteral("www2.agenciatributaria.gob.es"))
                                       + QStringLiteral("/wlpl/BUGC-JDIT/Cnec"),
                                   3);
    });
    menuNif->addAction(QStringLiteral("Todos los del modelo"), this, [this] { CompruebaNifsWeb(); });
    connect(ToolNif, &QPushButton::clicked, this, [this, menuNif] { menuNif->popup(ToolNif->mapToGlobal(QPoint(0, ToolNif->height()))); });
    LblPrgFre = LineasEditor::Enlace(this, QStringLiteral("Preguntas frecuentes"), QStringLiteral("LblPrgFre"));
    auto *aux = new QHBoxLayout;
    aux->addWidget(QvToolAux);
    aux->addWidget(ToolNif);
    aux->addStretch(1);
    aux->addWidget(LblPrgFre);

    Grid = LineasEditor::RejillaLineas(this, QStringLiteral("G") + modelo_, Qvtool2, [this] { ModoEdicion(QStringLiteral("M")); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // While browsing, the boxes follow the current row. During an edit Frame is enabled and a
        // change of row must not overwrite what is being typed. An empty grid passes true, the
        // same value that a new line uses.
        if (!Frame->isEnabled())
            CargaDetalle(filas() == 0);
    });
    // The filter bar keeps the rows whose column holds the typed text.
    connect(Grid, &GridDatos::filtroCambiado, this, [this](int) {
        ModeloRecordset *m = Grid->modelo();
        QVector<int> visibles;
        const Recordset &rs = m->recordset();
        // Walks the full recordset and not the rows now visible, so a row hidden by an earlier
        // text comes back when that text is shortened or removed.
        for (int f = 0; f < rs.filas().size(); ++f) {
            bool ok = true;
            for (int c = 0; c < m->columnCount() && ok; ++c) {
                const QString t = Grid->textoFiltro(c).trimmed();
                // The texts of several columns add up and case is ignored: "gar" over one column
                // and "28" over another keep a row with "García" and "28001", but hide one with
                // "García" and "08001". An empty or blank text restricts nothing.
                if (!t.isEmpty() && !rs.filas().at(f).value(c).toString().contains(t, Qt::CaseInsensitive))
                    ok = false;
            }
            if (ok)
                visibles << f;
        }
        m->ponFilasVisibles(visibles, false);
        // The line buttons depend on filas(), so they are set again after the visible rows change.
        EstadoBotones(true);
    });
    mnuEstado = new QMenu(QStringLiteral("Estado"), this);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Bloqueado || filas() == 0)
            return;
        // Filled at each opening, because the text depends on the revision mark of the current
        // line.
        mnuEstado->clear();
        mnuEstado->addAction(TextoRevision(), this, [this] { CambiaRevision(); });
        mnuEstado->popup(Grid->viewport()->mapToGlobal(p));
    });
    qvAyu = Etiqueta(QString(), this, QStringLiteral("qvAyu"));
    qvAyu->setFrameShape(QFrame::StyledPanel);

    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame") + modelo_);
    ConstruyeDetalle(Frame);
    // Raises the flag that PuedeDejar tests before a line under edit is left.
    CambiosEditor::Vigila(Frame, [this] { LineaCambiada = true; });
    CmdDir = new QvBoton(QStringLiteral("Dirección de envío del certificado por correo postal"), Frame);
    CmdDir->setObjectName(QStringLiteral("CmdDir"));
    connect(CmdDir, &QPushButton::clicked, this, [this] { EditaDireccionEnvio(); });
    // rowCount() is the first row below those in use, so the button goes under the boxes however
    // many the model has. ConstruyeDetalle must have set the layout by then.
    if (auto *g = qobject_cast<QGridLayout *>(Frame->layout()))
        g->addWidget(CmdDir, g->rowCount(), 0, 1, 4, Qt::AlignLeft);
    // Starts in browsing state: an enabled Frame would be taken for an edit in progress, and
    // CargaGrid would not fill the boxes.
    Frame->setEnabled(false);

    auto *pie = LineasEditor::EnlaceBloqueo(this, QStringLiteral("Bloquear modelo"), ImgsBloqueo, ImgBloqueo, LblBloqueo);
    pie->addStretch(1);

    raiz_ = new QVBoxLayout(this);
    raiz_->setContentsMargins(6, 4, 6, 4);
    raiz_->addWidget(Qvtool1);
    raiz_->addLayout(titulo);
    raiz_->addLayout(cab);
    raiz_->addLayout(aux);
    raiz_->addWidget(Qvtool2);
    raiz_->addWidget(Grid, 1);
    raiz_->addWidget(qvAyu);
    raiz_->addWidget(Frame);
    raiz_->addLayout(pie);
    resize(13500 / kTw, 9800 / kTw);

    LineasEditor::Atajos(
        this, [this] { Escape(); }, Qvtool2, [this] { AccionGrabar(); },
        [this](bool siguiente) {
            // barraActiva_ is false during an edit, so the keys cannot change the company under an
            // open line.
            if (barraActiva_)
                CambiaEmpresa(siguiente);
        });
}

void FrmRetenciones::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown again after being hidden; loading only the first time keeps the key
    // chosen and any line under edit.
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    if (!Grid)
        construye();
    DatosCabecera();
    CargaClaves();
    // The entries of claves_ begin with their letter. With an empty list, value(0) gives an empty
    // string and so does left(1).
    SeleccionaClave(claves_.value(0).left(1));
}

void FrmRetenciones::closeEvent(QCloseEvent *e)
{
    CambiosEditor::Cierra(e, PuedeDejar());
}

void FrmRetenciones::DatosCabecera()
{
    if (!Grid)
        construye();
    LineasEditor::MuestraEmpresa(Emp, {Txtemp, Lblnemp, LblEje, TdesCla, CmdDes}, Cif, Ndir);
}

void FrmRetenciones::CargaClaves()
{
    QList<QVariant> p;
    QString w = CondicionEmpresa(0, false, p);
    // The row coded 999999 is a marker and not a line, so its key must not count as used in the
    // list.
    if (sinMarcador_)
        w += QStringLiteral("AND ") + col("_cod") + QStringLiteral(" <> 999999 ");
    LineasEditor::CargaClaves(ListView1, claves_,
                              QStringLiteral("SELECT DISTINCT ") + col("_cla") + QStringLiteral(" AS cla FROM ") + tabla()
                                  + QStringLiteral(" WHERE ") + w,
                              p, [this](const QString &clave) {
                                  const QString k = clave.trimmed().toUpper();
                                  if (k.isEmpty())
                                      return 0;
                                  // Turns a stored key into its position in the list, counted from
                                  // 1, with 0 for none. If claves_ holds entries starting with "A"
                                  // and "B", a stored "b " becomes "B" and gives 2; in the 180 a
                                  // "C" matches nothing and also gives 2.
                                  int i = 0;
                                  for (int j = 0; j < claves_.size(); ++j)
                                      if (claves_.at(j).startsWith(k))
                                          i = j + 1;
                                  // 180: any key other than A marks the second item.
                                  return i == 0 && modelo_ == QLatin1String("180") ? 2 : i;
                              });
}

void FrmRetenciones::SeleccionaClave(const QString &letra)
{
    if (!Grid)
        construye();
    int i = 0;
    for (int j = 0; j < claves_.size(); ++j)
        if (claves_.at(j).startsWith(letra.toUpper()) && !letra.isEmpty())
            i = j + 1;
    // i counts from 1. With no match i - 1 is -1, for which value gives an empty string instead of
    // reading outside the list.
    if (LineasEditor::EligeClave(ListView1, TdesCla, i,
                                 (modelo_ == QLatin1String("180") ? QStringLiteral(" ") : QString()) + claves_.value(i - 1)))
        Clave = letra.toUpper();
    TrasElegirClave();
    CargaGrid(true);
    if (Grid->isEnabled() && isVisible())
        Grid->setFocus();
}

// Loads the lines of the key chosen and, with them, the lock, the copy for guarded writes, the
// import button and the boxes. conEstados also puts the toolbars in browsing state; callers that
// do this later, or are not changing mode, pass false.
void FrmRetenciones::CargaGrid(bool conEstados)
{
    QList<QVariant> p;
    QString w = CondicionEmpresa(0, true, p);
    if (sinMarcador_)
        w += QStringLiteral("AND ") + col("_cod") + QStringLiteral(" <> 999999 ");
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + columnas_ + QStringLiteral(" FROM ") + tabla()
                               + QStringLiteral(" WHERE ") + w + QStringLiteral("ORDER BY ") + col("_cod"),
                       p, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        // Leaving here keeps the former rows, lock and copy together, so the grid and the copy
        // still belong to the same load.
        return;
    }
    Grid->cargaRecordset(rs);
    LineasEditor::ColumnasLineas(Grid, cabeceras_);
    Bloqueado = ComunI::EstaBloqueado(Emp, modelo_, 0, QString());
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    if (conEstados)
        EstadoBotones(true);
    // Import only into an empty return whose file was never written.
    QList<QVariant> q;
    // Built without the key, because the copy and the import test cover the whole return and not
    // just the lines shown.
    const QString c = CondicionEmpresa(0, false, q);
    LineasEditor::LeeCopia(copia_, modelo_, Emp, c, q);
    // Starts as full, so a query that fails leaves the import disabled.
    bool lleno = true;
    try {
        // A return with nothing but its 999999 row, and list other than 'T', finds no record and
        // can be imported into. One ordinary line, under whatever key, is enough to prevent it.
        lleno = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla() + QStringLiteral(" WHERE ") + c
                                           + QStringLiteral("AND (list = 'T' OR ") + col("_cod") + QStringLiteral(" <> 999999)"),
                                       q, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
    }
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Extra3), !lleno && !Bloqueado);
    // Skipped during an edit, so a reload does not replace the values in the boxes.
    if (!Frame->isEnabled())
        CargaDetalle(filas() == 0);
}

// With navegando false, the main toolbar, the grid, the key button and the auxiliary toolbar are
// disabled, so the company, the key and the current row stay fixed while a line is edited.
void FrmRetenciones::EstadoBotones(bool navegando)
{
    barraActiva_ = navegando;
    Qvtool1->setEnabled(navegando);
    // A locked return gets none of these buttons enabled here. CargaGrid and AlternaBloqueo call
    // BloqueaModelo first, and this must not undo what it set.
    if (navegando && !Bloqueado)
        for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar, Qvtool::Extra1,
                                Qvtool::Extra2})
            Qvtool1->HabiBoton(Qvtool::indice(b), true);
    LineasEditor::EstadoLineas(Qvtool2, navegando, Bloqueado, filas() == 0, true);
    Grid->setEnabled(navegando && !Bloqueado);
    CmdDes->setEnabled(navegando);
    QvToolAux->setEnabled(navegando);
}

// AccionGrabar returns no result, but a save that worked ends in mode "B" and leaves Frame
// disabled, while a line rejected by ValidaCampos leaves it enabled.
bool FrmRetenciones::PuedeDejar()
{
    return CambiosEditor::PuedeDejarLinea(Frame, LineaCambiada && !Bloqueado, [this] { AccionGrabar(); });
}

// Mode "A" opens the frame for a new line, "M" for the current one, and "B" goes back to browsing.
// It clears LineaCambiada in all three, so whoever needs to ask about unsaved changes has to do it
// before the call.
void FrmRetenciones::ModoEdicion(const QString &modo)
{
    ListView1->hide();
    LineaCambiada = false;
    Anadir = modo == QLatin1String("A");
    Frame->setEnabled(true);
    // Emptied in each mode, so a new line does not inherit the address of the line edited before;
    // "M" then fills it from the current row.
    DirEnvio = DireccionEnvio();
    if (modo == QLatin1String("B")) {
        EstadoBotones(true);
        Frame->setEnabled(false);
        // EstadoBotones leaves the grid disabled on a locked return, and a disabled widget cannot
        // take the focus.
        if (Grid->isEnabled())
            Grid->setFocus();
        return;
    }
    if (modo == QLatin1String("M"))
        DirEnvio = {columnaActual(col("_sig")), columnaActual(col("_dom")), columnaActual(col("_num")),
                    columnaActual(col("_pis")), columnaActual(col("_puer")), columnaActual(col("_cpos")),
                    columnaActual(col("_mun")), columnaActual(col("_prov")), columnaActual(col("_tel"))};
    EstadoBotones(false);
    // Only a new line needs its boxes loaded here; for "M" they already show the current row,
    // loaded while browsing.
    if (modo == QLatin1String("A"))
        CargaDetalle(true);
    EmpiezaEdicion(modo);
    if (cajaNif_)
        cajaNif_->setFocus();
}

void FrmRetenciones::AccionGrabar()
{
    if (ValidaCampos(-1, true))
        GrabaLinea();
}

void FrmRetenciones::GrabaLinea()
{
    int codigo = 0;
    QString clave = Clave;
    // Kept apart from Anadir, which ModoEdicion sets again, also from the refusal callback below.
    const bool nueva = Anadir;
    try {
        if (!Anadir) {
            // An existing line keeps the code and key of its row. A new one takes the key chosen
            // in the list, and its code is assigned later, inside the guarded write.
            codigo = codigoActual();
            clave = columnaActual(col("_cla"));
        }
        QList<QVariant> f;
        const QString w = CondicionEmpresa(0, false, f);
        const bool grabada = LineasEditor::GrabaConEstado(modelo_, w, f, copia_, [&] {
            if (nueva) {
                // The marker row goes, and the new line takes the next code.
                QList<QVariant> p;
                const QString m = CondicionEmpresa(999999, false, p);
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + tabla() + QStringLiteral(" WHERE ") + m, p,
                                   Mmain::Valores().ConnModelos);
                QList<QVariant> q;
                // Looked up after the deletion, so the code 999999 of the marker is no longer
                // among those of the return.
                codigo = LineasEditor::SiguienteCodigo(modelo_, CondicionEmpresa(0, false, q), q);
            }
            // codigo is captured by reference: graba_ receives the code just assigned, and SituaEn
            // finds the line by it afterwards.
            graba_(codigo, clave);
            return true;
        }, [this] {
            // Mode "B" comes before the reload because CargaGrid fills the boxes only while Frame
            // is disabled; in the other order they would keep the refused values.
            ModoEdicion(QStringLiteral("B"));
            CargaGrid(true);
        });
        if (!grabada)
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // Frame is still enabled, so the reload and the move to the line leave the saved values in the
    // boxes. The button states wait for mode "B" at the end, which is why false is passed.
    CargaGrid(false);
    SituaEn(codigo);
    // A new line may be the first of its key, which changes the marks in the key list; a changed
    // line does not need this.
    if (nueva)
        CargaClaves();
    ModoEdicion(QStringLiteral("B"));
}

void FrmRetenciones::SituaEn(int codigo) { LineasEditor::SituaEnCodigo(Grid, col("_cod"), codigo); }

void FrmRetenciones::BorraLinea()
{
    // The condition is fixed from the current row before anything is deleted or loaded again, as a
    // reload can change that row.
    QList<QVariant> p;
    const QString w = CondicionEmpresa(codigoActual(), true, p);
    LineasEditor::BorraLinea(
        ListView1, Grid, columnaActual(col("_nom")), copia_,
        [&] { ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + tabla() + QStringLiteral(" WHERE ") + w, p, Mmain::Valores().ConnModelos); },
        [this] {
            CargaGrid(true);
            // The deleted line may have been the last of its key, so the key list is read again
            // too.
            CargaClaves();
        },
        [this] {
            ModoEdicion(QStringLiteral("B"));
            CargaGrid(true);
        });
}

void FrmRetenciones::Escape()
{
    LineasEditor::Escape(
        this, ListView1, {{Grid, [this] { LineasEditor::QuitaFiltro(Grid, [this] { CargaGrid(false); }, true); }}}, Frame,
        [this] { return PuedeDejar(); },
        [this] {
            // Leaves the edit first and then loads the boxes from the current row, so what was
            // typed and not saved disappears.
            ModoEdicion(QStringLiteral("B"));
            CargaDetalle(filas() == 0);
        });
}

void FrmRetenciones::RegistraEscrituras(const QString &ventana)
{
    // Wraps a method without parameters as an action on a QWidget. The cast is not checked, so
    // ventana must name a window of this class.
    const auto en = [](void (FrmRetenciones::*accion)()) {
        return [accion](QWidget *w) { (static_cast<FrmRetenciones *>(w)->*accion)(); };
    };
    EscriturasEditor::Registra(ventana, QStringLiteral("BorraLinea"), en(&FrmRetenciones::BorraLinea));
    EscriturasEditor::Registra(ventana, QStringLiteral("CambiaRevision"), en(&FrmRetenciones::CambiaRevision));
    EscriturasEditor::Registra(ventana, QStringLiteral("AlternaBloqueo"), en(&FrmRetenciones::AlternaBloqueo));
    // The line shown opened for a change and saved as it stands.
    EscriturasEditor::Registra(ventana, QStringLiteral("Grabar"), [](QWidget *w) {
        auto *e = static_cast<FrmRetenciones *>(w);
        e->ModoEdicion(QStringLiteral("M"));
        e->AccionGrabar();
    });
}

void FrmRetenciones::AlternaBloqueo()
{
    // After a refusal the callback has already loaded the grid again, lock included, so there is
    // nothing left to do. Otherwise the controls are set here from Bloqueado.
    if (!LineasEditor::CambiaBloqueo(modelo_, Emp, Bloqueado, copia_, [this] {
            ModoEdicion(QStringLiteral("B"));
            CargaGrid(true);
        }))
        return;
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    EstadoBotones(true);
}

void FrmRetenciones::CambiaEmpresa(bool adelante)
{
    // Emp has to change before the loads, since their conditions use it. Clave is kept, so the
    // grid shows the same key for the other company.
    LineasEditor::EmpresaContigua(modelo_, Emp, adelante);
    DatosCabecera();
    CargaClaves();
    CargaGrid(true);
}

void FrmRetenciones::Genera()
{
    LineasEditor::Genera(modelo_, Emp, 1, {{QStringLiteral("Mensu"), QStringLiteral("T")}});
    DatosCabecera();
    CargaClaves();
    // Goes to the first key, where a change of company keeps the one chosen.
    SeleccionaClave(claves_.value(0).left(1));
}

void FrmRetenciones::Fichero()
{
    const long propia = Emp;
    LineasEditor::Fichero(modelo_, Emp, {{QStringLiteral("Mensu"), QStringLiteral("T")}});
    // Puts the window back on its own company, whatever the call left in Emp. The reload then
    // reads the list column again, on which the import button depends.
    Emp = propia;
    CargaGrid(false);
    if (Grid->isEnabled())
        Grid->setFocus();
}

void FrmRetenciones::Posicion()
{
    if (!LineasEditor::Posiciona(modelo_, Emp))
        return;
    DatosCabecera();
    CargaClaves();
    CargaGrid(true);
}

void FrmRetenciones::Importar()
{
    LineasEditor::Importa(modelo_, Emp, Cif, true);
    CargaGrid(true);
    CargaClaves();
    // Clave is still the key chosen before the import, so the window stays on it and its mark in
    // the list is refreshed.
    SeleccionaClave(Clave);
}

QString FrmRetenciones::TextoRevision() const
{
    return columnaActual(col("_rev")).trimmed() == QLatin1String("S") ? QStringLiteral("Desmarcar como Revisado")
                                                                      : QStringLiteral("Marcar como Revisado");
}

void FrmRetenciones::CambiaRevision()
{
    if (filas() == 0 || Bloqueado)
        return;
    // Read before the write, because the reload afterwards can change the current row; SituaEn
    // then returns to the line by its code.
    const int codigo = codigoActual();
    const QString clave = columnaActual(col("_cla"));
    try {
        // Under the return's guard, as every write of the editor.
        if (!CambiosEditor::GrabaGuardada(copia_, [&] { revisa_(codigo, clave); }, [this] {
                ModoEdicion(QStringLiteral("B"));
                CargaGrid(true);
            }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    CargaGrid(false);
    SituaEn(codigo);
}

void FrmRetenciones::TipoPerceptor(const QString &nif)
{
    QString n = nif;
    TipoId = ComunI::TipoIdentificacion(n);
    // Type "9" is treated as an entity: PF becomes "N" and a single wide box takes the whole name.
    // Each other type counts as a person, with PF "S" and separate boxes for surnames and name.
    const bool entidad = TipoId == QLatin1String("9");
    PF = entidad ? QStringLiteral("N") : QStringLiteral("S");
    if (lblApe1)
        lblApe1->setText(entidad ? QStringLiteral("Denominación o Razón social") : QStringLiteral("Apellido 1"));
    if (cajaNombre_)
        cajaNombre_->setMinimumWidth((entidad ? 7845 : 2610) / kTw);
    for (QWidget *w : QList<QWidget *>{lblApe2, Txttex(15), lblNom, Txttex(16)}) {
        w->setVisible(!entidad);
        // The hidden boxes are emptied, so a second surname or name typed for a person does not
        // stay behind when the number turns out to be an entity's. The cast passes over widgets
        // that are not text boxes.
        if (entidad)
            if (auto *t = qobject_cast<txtLetras *>(w))
                t->clear();
    }
}

void FrmRetenciones::EditaDireccionEnvio()
{
    // Calling an empty std::function throws, so the message takes its place.
    if (!EditaDireccion) {
        ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: Frm190Aux3"), ComunI::vbInformation);
        return;
    }
    // Works on DirEnvio itself; the address is then stored by the ordinary save of the line,
    // checks included.
    EditaDireccion(DirEnvio, this);
    AccionGrabar();
}

void FrmRetenciones::CompruebaNifsWeb()
{
    QList<QVariant> p;
    // Without the key, so the check covers the whole return and not just the lines in the grid.
    const QString w = CondicionEmpresa(0, false, p);
    LineasEditor::CompruebaNifs(modelo_, w, p, QString());
}

void FrmRetenciones::Certificado()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmCertifi"), {{QStringLiteral("Modelo"), modelo_},
                                                              {QStringLiteral("DesdeEmp"), true},
                                                              {QStringLiteral("Emp"), qint64(Emp)}});
}

bool FrmRetenciones::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == ImgBloqueo || o == LblBloqueo)) {
        // The lock can be changed only while browsing; during an edit the click does nothing here.
        if (barraActiva_)
            AlternaBloqueo();
    } else if (e->type() == QEvent::MouseButtonRelease && o == LblPrgFre) {
        LineasEditor::AbrePreguntasFrecuentes();
    } else if (e->type() == QEvent::FocusIn) {
        LineasEditor::AyudaFoco(o, e, Grid, ListView1, qvAyu, LineasEditor::AyudaRejilla());
    } else if (e->type() == QEvent::KeyPress && o == Grid
               && LineasEditor::TeclaLineas(static_cast<QKeyEvent *>(e), Qvtool2, lineas_)) {
        // Returning true keeps a key already handled from also reaching the grid. The other
        // branches let the event continue.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// Looks a number up in the directory, puts the columns asked for in valores and replaces DirEnvio
// with the address found. It returns false only when the query fails; a number not found gives
// true with empty texts, and DirEnvio is emptied too.
bool FrmRetenciones::LeeDirectorio(const QString &nif, const QStringList &columnas, QStringList &valores)
{
    const QString conn = Mmain::Valores().ConnOrigen;
    Recordset rs;
    try {
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT %1, dir_sig, dir_dom, dir_num, dir_pis, dir_pue, dir_cpo, dir_mun, dir_pro, dir_tel "
                                      "FROM %2 WHERE dir_nif = ? ORDER BY COALESCE(dir_prin, '') DESC")
                           .arg(columnas.join(QStringLiteral(", ")),
                                DirCon::Tabla(conn, QStringLiteral("zavoruzadi"), QStringLiteral("dircon"))),
                       {nif}, conn);
    } catch (const ErrorSql &) {
        return false;
    }
    const bool hay = !rs.Eof();
    const auto t = [&](int c) { return hay ? QvaRCom::NuloACadena(rs.campo(c)) : QString(); };
    const int n = int(columnas.size());
    valores.clear();
    for (int c = 0; c < n; ++c)
        valores << t(c);
    // The nine address columns follow the caller's in the SELECT. With two columns asked for,
    // valores takes fields 0 and 1 and the address takes fields 2 to 10, so the order here must
    // match that of the query.
    DirEnvio = {t(n), t(n + 1), t(n + 2), t(n + 3), t(n + 4), t(n + 5), t(n + 6), t(n + 7), t(n + 8)};
    return true;
}
