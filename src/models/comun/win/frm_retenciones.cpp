#include "models/comun/win/frm_retenciones.h"
#include "models/comun/win/cambios_editor.h"
#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/clsdirconkex.h"
#include "common/consulta_web.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "common/valnifweb.h"
#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/comun/estado_declaracion.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"
#include "ui/win/grid_datos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

using LineasEditor::Etiqueta;

namespace {
constexpr int kTw = Familia::kTwips;
const QString kAyudaGrid = QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar.");
}

std::function<bool(DireccionEnvio &, QWidget *)> FrmRetenciones::EditaDireccion;

FrmRetenciones::FrmRetenciones(const QString &modelo, const QStringList &claves, QWidget *parent)
    : QWidget(parent), modelo_(modelo), claves_(claves)
{
    setObjectName(QStringLiteral("Frm") + modelo);
    setWindowTitle(QStringLiteral("Modificación de las hojas interiores del modelo ") + modelo);
}

int FrmRetenciones::filas() const { return LineasEditor::Filas(Grid); }

QString FrmRetenciones::columnaActual(const QString &c) const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid() || filas() == 0)
        return QString();
    const Recordset &rs = Grid->modelo()->recordset();
    const int n = int(rs.nombresCampos().indexOf(
        QRegularExpression(QStringLiteral("^") + c + QStringLiteral("$"), QRegularExpression::CaseInsensitiveOption)));
    return n < 0 ? QString() : rs.filas().value(Grid->modelo()->filaOrigen(i.row())).value(n).toString();
}

int FrmRetenciones::codigoActual() const { return columnaActual(col("_cod")).toInt(); }

QString FrmRetenciones::CondicionEmpresa(int codigo, bool conClave, QList<QVariant> &p) const
{
    QString w = QStringLiteral("emp = ? AND ano = ? AND apli = ? ");
    p << qint64(Emp) << Edition::actual().ano() << Mmain::Valores().Apli;
    if (conClave) {
        w += QStringLiteral("AND ") + col("_cla") + QStringLiteral(" = ? ");
        p << Clave;
    }
    if (codigo != 0) {
        w += QStringLiteral("AND ") + col("_cod") + QStringLiteral(" = ? ");
        p << codigo;
    }
    return w;
}

void FrmRetenciones::construye()
{
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Grabar})
        Qvtool1->setBotonVisible(b, false);
    Qvtool1->setExtra(1, QStringLiteral("Internet "), QStringLiteral("Generar el fichero para envío por Internet"), 10);
    Qvtool1->setExtra(2, QStringLiteral("Posición "), QStringLiteral("Posicionarse en una Empresa especificada"), 11);
    Qvtool1->setExtra(3, QStringLiteral("Importar"), QString(), 12);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: ListView1->hide(); Genera(); break;
        case Qvtool::EvCerrar: Escape(); break;
        case Qvtool::EvAnterior: ListView1->hide(); CambiaEmpresa(false); break;
        case Qvtool::EvSiguiente: ListView1->hide(); CambiaEmpresa(true); break;
        case Qvtool::EvExtra1: ListView1->hide(); Fichero(); break;
        case Qvtool::EvExtra2: ListView1->hide(); Posicion(); break;
        case Qvtool::EvExtra3: Importar(); break;
        default: break;
        }
    });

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

    Qvtool2 = LineasEditor::BarraLineas(this, [this](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: ModoEdicion(QStringLiteral("A")); break;
        case Qvtool::EvModificar: ModoEdicion(QStringLiteral("M")); break;
        case Qvtool::EvBorrar: BorraLinea(); break;
        case Qvtool::EvGrabar: AccionGrabar(); break;
        case Qvtool::EvFiltro:
            if (Grid->barraFiltro()) {
                ComGrid::LimpiaFiltroColumnas(*Grid);
                Grid->ponBarraFiltro(false);
                CargaGrid(false);
            } else if (filas() > 0) {
                ComGrid::FocoPrimeraFila(*Grid);
            }
            break;
        default: break;
        }
    });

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
    LblPrgFre = Etiqueta(QStringLiteral("Preguntas frecuentes"), this, QStringLiteral("LblPrgFre"));
    LblPrgFre->setCursor(Qt::PointingHandCursor);
    LblPrgFre->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; }"));
    LblPrgFre->installEventFilter(this);
    auto *aux = new QHBoxLayout;
    aux->addWidget(QvToolAux);
    aux->addWidget(ToolNif);
    aux->addStretch(1);
    aux->addWidget(LblPrgFre);

    Grid = new GridDatos(this);
    Grid->setObjectName(QStringLiteral("G") + modelo_);
    ComGrid::FormateaGrid(*Grid, 0, false, 0, false);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->installEventFilter(this);
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            ModoEdicion(QStringLiteral("M"));
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!Frame->isEnabled())
            CargaDetalle(filas() == 0);
    });
    // The filter bar keeps the rows whose column holds the typed text.
    connect(Grid, &GridDatos::filtroCambiado, this, [this](int) {
        ModeloRecordset *m = Grid->modelo();
        QVector<int> visibles;
        const Recordset &rs = m->recordset();
        for (int f = 0; f < rs.filas().size(); ++f) {
            bool ok = true;
            for (int c = 0; c < m->columnCount() && ok; ++c) {
                const QString t = Grid->textoFiltro(c).trimmed();
                if (!t.isEmpty() && !rs.filas().at(f).value(c).toString().contains(t, Qt::CaseInsensitive))
                    ok = false;
            }
            if (ok)
                visibles << f;
        }
        m->ponFilasVisibles(visibles, false);
        EstadoBotones(true);
    });
    mnuEstado = new QMenu(QStringLiteral("Estado"), this);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Bloqueado || filas() == 0)
            return;
        mnuEstado->clear();
        mnuEstado->addAction(TextoRevision(), this, [this] { CambiaRevision(); });
        mnuEstado->popup(Grid->viewport()->mapToGlobal(p));
    });
    qvAyu = Etiqueta(QString(), this, QStringLiteral("qvAyu"));
    qvAyu->setFrameShape(QFrame::StyledPanel);

    Frame = new QGroupBox(this);
    Frame->setObjectName(QStringLiteral("Frame") + modelo_);
    ConstruyeDetalle(Frame);
    CambiosEditor::Vigila(Frame, [this] { LineaCambiada = true; });
    CmdDir = new QvBoton(QStringLiteral("Dirección de envío del certificado por correo postal"), Frame);
    CmdDir->setObjectName(QStringLiteral("CmdDir"));
    connect(CmdDir, &QPushButton::clicked, this, [this] { EditaDireccionEnvio(); });
    if (auto *g = qobject_cast<QGridLayout *>(Frame->layout()))
        g->addWidget(CmdDir, g->rowCount(), 0, 1, 4, Qt::AlignLeft);
    Frame->setEnabled(false);

    LineasEditor::EnlaceBloqueo(this, QStringLiteral("Bloquear modelo"), ImgsBloqueo, ImgBloqueo, LblBloqueo);
    auto *pie = new QHBoxLayout;
    pie->addWidget(ImgBloqueo);
    pie->addWidget(LblBloqueo);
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
        this, [this] { Escape(); },
        [this] {
            if (Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)))
                AccionGrabar();
        },
        [this](bool siguiente) {
            if (barraActiva_)
                CambiaEmpresa(siguiente);
        });
}

void FrmRetenciones::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!primeraVez_)
        return;
    primeraVez_ = false;
    if (!Grid)
        construye();
    DatosCabecera();
    CargaClaves();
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
    ListView1->clear();
    for (const QString &c : std::as_const(claves_))
        new QTreeWidgetItem(ListView1, {QString(), c});
    QList<QVariant> p;
    QString w = CondicionEmpresa(0, false, p);
    if (SinMarcador())
        w += QStringLiteral("AND ") + col("_cod") + QStringLiteral(" <> 999999 ");
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT DISTINCT ") + col("_cla") + QStringLiteral(" AS cla FROM ") + tabla()
                               + QStringLiteral(" WHERE ") + w,
                       p, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString k = QvaRCom::NuloACadena(rs.campo(QStringLiteral("cla"))).trimmed().toUpper();
        if (k.isEmpty())
            continue;
        int i = -1;
        for (int j = 0; j < claves_.size(); ++j)
            if (claves_.at(j).startsWith(k))
                i = j;
        // 180: any key other than A marks the second item.
        if (i < 0 && modelo_ == QLatin1String("180"))
            i = 1;
        if (i >= 0)
            ListView1->topLevelItem(i)->setText(0, QStringLiteral("✓"));
    }
}

void FrmRetenciones::SeleccionaClave(const QString &letra)
{
    if (!Grid)
        construye();
    for (int i = 0; i < claves_.size(); ++i)
        if (claves_.at(i).startsWith(letra.toUpper()) && !letra.isEmpty()) {
            Clave = letra.toUpper();
            TdesCla->setText((modelo_ == QLatin1String("180") ? QStringLiteral(" ") : QString()) + claves_.at(i));
            ListView1->setCurrentItem(ListView1->topLevelItem(i));
        }
    ListView1->hide();
    TrasElegirClave();
    CargaGrid(true);
    if (Grid->isEnabled() && isVisible())
        Grid->setFocus();
}

void FrmRetenciones::CargaGrid(bool conEstados)
{
    QList<QVariant> p;
    QString w = CondicionEmpresa(0, true, p);
    if (SinMarcador())
        w += QStringLiteral("AND ") + col("_cod") + QStringLiteral(" <> 999999 ");
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT ") + ColumnasGrid() + QStringLiteral(" FROM ") + tabla()
                               + QStringLiteral(" WHERE ") + w + QStringLiteral("ORDER BY ") + col("_cod"),
                       p, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    Grid->cargaRecordset(rs);
    LineasEditor::ColumnasLineas(Grid, CabecerasGrid());
    Bloqueado = ComunI::EstaBloqueado(Emp, modelo_, 0, QString());
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    if (conEstados)
        EstadoBotones(true);
    // Import only into an empty return whose file was never written.
    QList<QVariant> q;
    const QString c = CondicionEmpresa(0, false, q);
    bool lleno = true;
    try {
        lleno = ModSQL::ExisteRegistro(QStringLiteral("SELECT emp FROM ") + tabla() + QStringLiteral(" WHERE ") + c
                                           + QStringLiteral("AND (list = 'T' OR ") + col("_cod") + QStringLiteral(" <> 999999)"),
                                       q, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
    }
    Qvtool1->HabiBoton(Qvtool::indice(Qvtool::Extra3), !lleno && !Bloqueado);
    if (!Frame->isEnabled())
        CargaDetalle(filas() == 0);
}

void FrmRetenciones::EstadoBotones(bool navegando)
{
    barraActiva_ = navegando;
    Qvtool1->setEnabled(navegando);
    if (navegando && !Bloqueado)
        for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar, Qvtool::Extra1,
                                Qvtool::Extra2})
            Qvtool1->HabiBoton(Qvtool::indice(b), true);
    const bool vacia = filas() == 0;
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Grabar}) {
        bool on = !Bloqueado;
        if (on) {
            if (b == Qvtool::Grabar)
                on = !navegando;
            else if (b == Qvtool::Primero || b == Qvtool::Filtro)
                on = navegando;
            else
                on = navegando && !vacia;
        }
        Qvtool2->HabiBoton(Qvtool::indice(b), on);
    }
    Grid->setEnabled(navegando && !Bloqueado);
    CmdDes->setEnabled(navegando);
    QvToolAux->setEnabled(navegando);
}

bool FrmRetenciones::PuedeDejar()
{
    return CambiosEditor::PuedeDejarLinea(Frame, LineaCambiada && !Bloqueado, [this] { AccionGrabar(); });
}

void FrmRetenciones::ModoEdicion(const QString &modo)
{
    ListView1->hide();
    LineaCambiada = false;
    Anadir = modo == QLatin1String("A");
    Frame->setEnabled(true);
    DirEnvio = DireccionEnvio();
    if (modo == QLatin1String("B")) {
        EstadoBotones(true);
        Frame->setEnabled(false);
        if (Grid->isEnabled())
            Grid->setFocus();
        return;
    }
    if (modo == QLatin1String("M"))
        DirEnvio = {columnaActual(col("_sig")), columnaActual(col("_dom")), columnaActual(col("_num")),
                    columnaActual(col("_pis")), columnaActual(col("_puer")), columnaActual(col("_cpos")),
                    columnaActual(col("_mun")), columnaActual(col("_prov")), columnaActual(col("_tel"))};
    EstadoBotones(false);
    if (modo == QLatin1String("A"))
        CargaDetalle(true);
    EmpiezaEdicion(modo);
    if (CajaNif())
        CajaNif()->setFocus();
}

void FrmRetenciones::AccionGrabar()
{
    if (ValidaCampos(-1, true))
        GrabaLinea();
}

void FrmRetenciones::GrabaLinea()
{
    const ValoresPrograma &v = Mmain::Valores();
    int codigo = 0;
    QString clave = Clave;
    const bool nueva = Anadir;
    try {
        if (Anadir) {
            QList<QVariant> p;
            const QString w = CondicionEmpresa(999999, false, p);
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + tabla() + QStringLiteral(" WHERE ") + w, p, v.ConnModelos);
            QList<QVariant> q;
            const QString c = CondicionEmpresa(0, false, q);
            codigo = ModSQL::SiguienteCodigo(v.ConnModelos, tabla(), col("_cod"), c, q, 0, true).toInt();
            if (codigo <= 0)
                codigo = 1;
        } else {
            codigo = codigoActual();
            clave = columnaActual(col("_cla"));
        }
        QList<QVariant> f;
        const QString w = CondicionEmpresa(0, false, f);
        const LineasEditor::Presentacion antes = LineasEditor::LeePresentacion(modelo_, w, f);
        if (!GrabaRegistro(codigo, clave))
            return;
        LineasEditor::EstadoTrasGrabar(modelo_, Emp, w, f, antes);
    } catch (const ErrorSql &) {
        return;
    }
    CargaGrid(false);
    SituaEn(codigo);
    if (nueva)
        CargaClaves();
    ModoEdicion(QStringLiteral("B"));
}

void FrmRetenciones::SituaEn(int codigo)
{
    for (int f = 0; f < filas(); ++f)
        if (Grid->modelo()->texto(f, 0).trimmed().toInt() == codigo) {
            Grid->setCurrentIndex(Grid->model()->index(f, 0));
            break;
        }
}

void FrmRetenciones::BorraLinea()
{
    ListView1->hide();
    if (filas() == 0)
        return;
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de Borrar el Perceptor Actual ? \r\n") + columnaActual(col("_nom")),
                        ComunI::vbYesNo | ComunI::vbQuestion)
        == ComunI::vbYes) {
        QList<QVariant> p;
        const QString w = CondicionEmpresa(codigoActual(), true, p);
        try {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM ") + tabla() + QStringLiteral(" WHERE ") + w, p,
                               Mmain::Valores().ConnModelos);
        } catch (const ErrorSql &) {
        }
        CargaGrid(true);
        CargaClaves();
    }
    if (Grid->isEnabled())
        Grid->setFocus();
}

void FrmRetenciones::Escape()
{
    ListView1->hide();
    if (Grid->barraFiltro()) {
        ComGrid::LimpiaFiltroColumnas(*Grid);
        Grid->ponBarraFiltro(false);
        CargaGrid(false);
        if (Grid->isEnabled())
            Grid->setFocus();
    } else if (Frame->isEnabled()) {
        if (!PuedeDejar())
            return;
        ModoEdicion(QStringLiteral("B"));
        CargaDetalle(filas() == 0);
    } else {
        close();
    }
}

void FrmRetenciones::AlternaBloqueo()
{
    if (!LineasEditor::CambiaBloqueo(modelo_, Emp, Bloqueado))
        return;
    ModComImpConKex::BloqueaModelo(this, Bloqueado, true);
    EstadoBotones(true);
}

void FrmRetenciones::CambiaEmpresa(bool adelante)
{
    const long e = ComunMod::EmpresaSiguiente(modelo_, Emp, 0, adelante, QString());
    if (e > 0)
        Emp = e;
    DatosCabecera();
    CargaClaves();
    CargaGrid(true);
}

void FrmRetenciones::Genera()
{
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
                                {QStringLiteral("Periodo"), 1}, {QStringLiteral("DesdeUnaEmpresa"), true},
                                {QStringLiteral("Modelo"), modelo_}, {QStringLiteral("Mensu"), QStringLiteral("T")}});
    DatosCabecera();
    CargaClaves();
    SeleccionaClave(claves_.value(0).left(1));
}

void FrmRetenciones::Fichero()
{
    const long propia = Emp;
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.ListaModelos"),
                               {{QStringLiteral("DesdeEmp"), qint64(Emp)}, {QStringLiteral("HastaEmp"), qint64(Emp)},
                                {QStringLiteral("Periodo"), 0}, {QStringLiteral("DesdeUnaEmpresa"), true},
                                {QStringLiteral("Modelo"), modelo_}, {QStringLiteral("Fichero"), true},
                                {QStringLiteral("Mensu"), QStringLiteral("T")}, {QStringLiteral("Salida"), QString()},
                                {QStringLiteral("Borrador"), false}});
    Emp = propia;
    CargaGrid(false);
    if (Grid->isEnabled())
        Grid->setFocus();
}

void FrmRetenciones::Posicion()
{
    long e = Emp;
    int periodo = 0;
    if (!ComunI::PosicionaModelo(e, periodo, modelo_))
        return;
    Emp = e;
    DatosCabecera();
    CargaClaves();
    CargaGrid(true);
}

void FrmRetenciones::Importar()
{
    ComunI::TraspasoAnoAnterior(modelo_, Emp, Cif);
    CargaGrid(true);
    CargaClaves();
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
    const int codigo = codigoActual();
    try {
        RevisaRegistro(codigo, columnaActual(col("_cla")));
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
    const bool entidad = TipoId == QLatin1String("9");
    PF = entidad ? QStringLiteral("N") : QStringLiteral("S");
    if (QLabel *r = RotuloNombre())
        r->setText(entidad ? QStringLiteral("Denominación o Razón social") : QStringLiteral("Apellido 1"));
    if (txtLetras *c = CajaNombre())
        c->setMinimumWidth((entidad ? 7845 : 2610) / kTw);
    for (QWidget *w : CajasPersonaFisica()) {
        w->setVisible(!entidad);
        if (entidad)
            if (auto *t = qobject_cast<txtLetras *>(w))
                t->clear();
    }
}

void FrmRetenciones::EditaDireccionEnvio()
{
    if (!EditaDireccion) {
        ComunI::Mensaje(QStringLiteral("Opción pendiente de instalar: Frm190Aux3"), ComunI::vbInformation);
        return;
    }
    EditaDireccion(DirEnvio, this);
    AccionGrabar();
}

void FrmRetenciones::CompruebaNifsWeb()
{
    const QString nombre = QStringLiteral("TRIM(COALESCE(%1, '') || ' ' || COALESCE(%2, '') || ' ' || COALESCE(%3, ''))")
                               .arg(col("_ape1"), col("_ape2"), col("_nom"));
    QList<QVariant> p;
    const QString w = CondicionEmpresa(0, false, p);
    ClsValNifWeb web;
    web.ComprobarPorConsulta(QStringLiteral("SELECT ") + col("_nif") + QStringLiteral(" AS Nif, ") + nombre
                                 + QStringLiteral(" AS Nombre FROM ") + tabla() + QStringLiteral(" WHERE ") + w,
                             Mmain::Valores().ConnModelos, p);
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
        if (barraActiva_)
            AlternaBloqueo();
    } else if (e->type() == QEvent::MouseButtonRelease && o == LblPrgFre) {
        Mutilidades::AbreDocumento(QStringLiteral("https://")
                                       + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                       + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2() + QStringLiteral(".pdf"),
                                   1);
    } else if (e->type() == QEvent::FocusIn) {
        if (o == Grid) {
            ListView1->hide();
            qvAyu->setText(kAyudaGrid);
        } else if (auto *w = qobject_cast<QWidget *>(o)) {
            qvAyu->setText(w->toolTip());
        }
    } else if (e->type() == QEvent::KeyPress && o == Grid) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const auto on = [this](Qvtool::Boton b) { return Qvtool2->BotonHabilitado(Qvtool::indice(b)); };
        if (k->key() == Qt::Key_Insert && on(Qvtool::Primero)) {
            ModoEdicion(QStringLiteral("A"));
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && on(Qvtool::Modificar)) {
            ModoEdicion(QStringLiteral("M"));
            return true;
        }
        if (k->key() == Qt::Key_Delete && on(Qvtool::Borrar)) {
            BorraLinea();
            return true;
        }
        if (k->key() == Qt::Key_F3 && on(Qvtool::Filtro)) {
            Q_EMIT Qvtool2->ButtonClick(Qvtool::EvFiltro);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmRetenciones::CompletaNif(txtLetras *t)
{
    const QString s = t->text().trimmed();
    if (s.isEmpty())
        return;
    Vnif v;
    v.setNIF(s);
    t->setText(v.Validar(s));
}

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
    DirEnvio = {t(n), t(n + 1), t(n + 2), t(n + 3), t(n + 4), t(n + 5), t(n + 6), t(n + 7), t(n + 8)};
    return true;
}
