/*
 * Builds the window that lists the withholding certificates kept in the cerret table for one
 * model, and lets the user mark, generate, print, delete or export them to PDF. The mark is a
 * column of the table, not state of the window, so marking, deleting and exporting work through
 * SQL and the grid is then read again. Registra opens the window: it sets the model and company,
 * and then Inicia writes the titles and runs the first Cargagrid. The SQL here takes its
 * conditions from condicionModelo, or from condicionVentana, which adds the window's company.
 * Toolbar, menu and grid keys all end in the same few methods.
 */
#include "models/comun/win/frmcertifi.h"

#include "data/edition.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/permisos.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "models/comun/gencertret.h"
#include "models/comun/listado_certificados.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvtool.h"
#include "reporting/micristal.h"
#include "ui/acciones_principal.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sizes in this code are written in finer units and divided by kTw to get the pixels Qt expects;
// the division is between integers, so fractions are dropped.
constexpr int kTw = Familia::kTwips;
const QString kAyuda = QStringLiteral("Para Marcar: sitúese sobre el registro y pulse [Enter], [Tecla Espacio] o [Dbl Click]");
// Grid columns: company, payer, perceptor, state, mark.
const int kColMarca = 6;

const ValoresPrograma &valores() { return Mmain::Valores(); }

// The PDF of one perceptor inside the folder: only the NIF's letters and
// digits make the name, so no separator or ".." reaches the path.
QString nombrePdf(const QString &carpeta, const QString &nif, long emp, QSet<QString> &usados)
{
    // Only ASCII letters and digits are kept, in upper case: "12.345.678-z" gives
    // CERTRET12345678Z.pdf. If company 7 brings the same NIF later in the run, its file is
    // CERTRET12345678Z_7.pdf.
    QString limpio;
    for (const QChar c : nif)
        if (c.unicode() < 128 && c.isLetterOrNumber())
            limpio += c.toUpper();
    QString nombre = QStringLiteral("CERTRET") + limpio + QStringLiteral(".pdf");
    // One NIF in two companies of the same export gets one file each.
    if (usados.contains(nombre))
        nombre = QStringLiteral("CERTRET") + limpio + QLatin1Char('_') + QString::number(emp) + QStringLiteral(".pdf");
    // The final name is recorded, so the caller must pass the same set for the whole run. Only
    // names given in that run are compared, not files already in the folder.
    usados.insert(nombre);
    return QDir(carpeta).filePath(nombre);
}

}

// Only the widgets are built here. Modelo and the company are not set yet, so no data is read
// until the caller has filled them and calls Inicia.
FrmCertifi::FrmCertifi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCertifi"));
    construye();
}

FrmCertifi::~FrmCertifi() = default;

void FrmCertifi::construye()
{
    auto *raiz = new QVBoxLayout(this);
    Lbllis = new QLabel(this);
    Lbllis->setObjectName(QStringLiteral("Lbllis"));
    QFont f = Lbllis->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Lbllis->setFont(f);
    raiz->addWidget(Lbllis);

    auto *barras = new QHBoxLayout;
    Qvtool1 = new Qvtool(this);
    Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
    Qvtool1->setGenerar(true);
    for (Qvtool::Boton b : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Anterior, Qvtool::Siguiente,
                            Qvtool::Extra2, Qvtool::Extra3, Qvtool::Grabar})
        Qvtool1->setBotonVisible(b, false);
    Qvtool1->setExtra(1, QStringLiteral("Exportar"), QStringLiteral("Un fichero PDF por perceptor marcado"));
    // Export starts hidden because the model is not known yet; Inicia shows it for model 190.
    Qvtool1->setBotonVisible(Qvtool::Extra1, false);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        switch (ev) {
        // With the toolbar in generate mode, the event of its first button starts the generation
        // instead of moving to a first record.
        case Qvtool::EvPrimero: Genera(); break;
        case Qvtool::EvImprimir: Imprime(); break;
        case Qvtool::EvExtra1: Exporta(); break;
        case Qvtool::EvCerrar: close(); break;
        default: break;
        }
    });
    barras->addWidget(Qvtool1);

    ToolEsp = new QToolButton(this);
    ToolEsp->setObjectName(QStringLiteral("ToolEsp"));
    ToolEsp->setText(QStringLiteral("Opciones de Marcado"));
    ToolEsp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolEsp->setPopupMode(QToolButton::InstantPopup);
    MnuMarcado = new QMenu(ToolEsp);
    mnuMarcarTodo = MnuMarcado->addAction(QStringLiteral("Marcar Todo"));
    mnuDesmarcarTodo = MnuMarcado->addAction(QStringLiteral("Desmarcar Todo"));
    MnuMarcado->addSeparator();
    mnuMarcarEmpresa = MnuMarcado->addAction(QStringLiteral("Marcar Empresa Seleccionada"));
    mnuDesmarcarEmpresa = MnuMarcado->addAction(QStringLiteral("Desmarcar Empresa Seleccionada"));
    MnuMarcado->addSeparator();
    mnuEliminar = MnuMarcado->addAction(QStringLiteral("Eliminar Certificados Marcados"));
    ToolEsp->setMenu(MnuMarcado);
    barras->addWidget(ToolEsp);
    barras->addStretch(1);
    raiz->addLayout(barras);
    // Company 0 means no company condition beyond the window's own, so the whole window is marked.
    connect(mnuMarcarTodo, &QAction::triggered, this, [this] { MarcarCertificados(0, QStringLiteral("X")); });
    connect(mnuDesmarcarTodo, &QAction::triggered, this, [this] { MarcarCertificados(0, QStringLiteral(" ")); });
    connect(mnuMarcarEmpresa, &QAction::triggered, this, [this] {
        const long e = campoActual(QStringLiteral("emp")).toLong();
        // Without a current row campoActual gives "", which becomes 0. Passing that 0 on would
        // mark every company of the window, so the action stops here; the unmarking action below
        // has the same guard.
        if (e > 0)
            MarcarCertificados(e, QStringLiteral("X"));
    });
    connect(mnuDesmarcarEmpresa, &QAction::triggered, this, [this] {
        const long e = campoActual(QStringLiteral("emp")).toLong();
        if (e > 0)
            MarcarCertificados(e, QStringLiteral(" "));
    });
    connect(mnuEliminar, &QAction::triggered, this, [this] { EliminarMarcados(); });

    FraDatos = new QGroupBox(QStringLiteral("Datos Certificados"), this);
    FraDatos->setObjectName(QStringLiteral("FraDatos"));
    auto *lf = new QVBoxLayout(FraDatos);
    // Cargagrid opens its query under this same name, "DatMod", and then reads the result from
    // this object; the two names must stay equal.
    DatMod = new ComGrid::ControlDatos(QStringLiteral("DatMod"), this);
    GMod = new GridDatos(FraDatos);
    GMod->setObjectName(QStringLiteral("GMod"));
    ComGrid::FormateaGrid(*GMod, 0, false, 0, false);
    GMod->setSelectionBehavior(QAbstractItemView::SelectRows);
    GMod->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GMod->ponBarraFiltro(true);
    // The grid's keys pass through eventFilter first, which is how Enter and Space toggle the mark
    // before the view can use them.
    GMod->installEventFilter(this);
    // The mark column shows its picture for "X".
    GMod->modelo()->textoCelda = [](int, int col, const QString &t) {
        // Only the displayed text changes. The recordset and the table still hold "X", which is
        // what campoActual and the SQL conditions see.
        return col == kColMarca && t.trimmed() == QLatin1String("X") ? QStringLiteral("S") : t;
    };
    connect(GMod, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { AlternaMarca(); });
    connect(GMod, &GridDatos::filtroCambiado, this, [this](int) {
        try {
            ComGrid::RefrescaGrid(*GMod, DatMod->Consulta(), false);
        } catch (const ErrorSql &) {
        }
    });
    lf->addWidget(GMod);
    raiz->addWidget(FraDatos, 1);

    qvAyu = new QLabel(kAyuda, this);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    raiz->addWidget(qvAyu);
    resize(12400 / kTw, 7600 / kTw);
}

// Must run after Modelo, DesdeEmp and Emp are set, since the title, the export button and the
// first query depend on them.
void FrmCertifi::Inicia()
{
    const QString titulo = QStringLiteral("Certificado de Retenciones. Modelo: ") + Modelo;
    setWindowTitle(titulo);
    Lbllis->setText(titulo);
    Qvtool1->setBotonVisible(Qvtool::Extra1, Modelo == QLatin1String("190"));
    Cargagrid();
}

// Adds its values to p in the order of its own question marks, so a caller whose SQL has earlier
// placeholders must put those values in p first. For model 190, AlternaMarca ends with company,
// NIF, application, year, model and regime, in that order.
QString FrmCertifi::condicionModelo(ModSQL::Parametros &p) const
{
    QString w = QStringLiteral("apli = ? AND ano = ? AND modelo = ?");
    p << valores().Apli << Edition::actual().ano() << Modelo;
    if (Modelo == QLatin1String("190")) {
        w += QStringLiteral(" AND reg = ?");
        p << valores().Regimen;
    }
    // The permission text is joined as it comes, without touching p, so it has to bring its own
    // leading AND and contain no placeholders.
    return w + ComunI::FiltroPermisos(QStringLiteral("emp"), true, true);
}

// The model's condition plus the window's company when it has one; with 0 or less, all companies
// the permissions allow are included. The company is appended last, both in the text and in p.
QString FrmCertifi::condicionVentana(ModSQL::Parametros &p) const
{
    QString w = condicionModelo(p);
    if (empresaVentana() > 0) {
        w += QStringLiteral(" AND emp = ?");
        p << qint64(empresaVentana());
    }
    return w;
}

// Reads the certificates again and dresses the grid. It runs at the start and after the operations
// that change cerret, so it has to keep the typed filters; a caller that wants to stay on a row
// must select it again afterwards, as AlternaMarca does.
void FrmCertifi::Cargagrid()
{
    ComGrid::SentenciaGrid s;
    ModSQL::Parametros p;
    const QString w = condicionVentana(p);
    // The column order is a contract: kColMarca, the captions and the widths below all count on
    // marca being number 6. The grouping joins rows equal in all seven columns, so three rows of
    // one perceptor show as one line, or as two if one of them differs in its mark.
    s.base = QStringLiteral("SELECT emp, empnom, empnif, pernom, pernif, list, marca FROM cerret WHERE ") + w
             + QStringLiteral(" GROUP BY emp, empnom, empnif, pernom, pernif, list, marca");
    s.orden = QStringLiteral("emp, pernif");
    s.parametros = p;
    ModSQL::AbreDataControl(QStringLiteral("DatMod"), s, valores().ConnModelos, this, true);
    // The filter texts typed stay in force over the new rows.
    bool filtro = false;
    for (int c = 0; c < GMod->modelo()->columnCount(); ++c)
        filtro = filtro || !GMod->textoFiltro(c).trimmed().isEmpty();
    // With the grid's signals blocked, its filtroCambiado cannot run the handler set in construye
    // while the rows are being replaced.
    GMod->blockSignals(true);
    GMod->cargaRecordset(DatMod->Consulta().rs());
    GMod->blockSignals(false);
    if (filtro) {
        try {
            ComGrid::RefrescaGrid(*GMod, DatMod->Consulta(), false);
        } catch (const ErrorSql &) {
        }
    }
    ModeloRecordset *m = GMod->modelo();
    // Captions go by position: "Est" heads the list column and "List" heads marca.
    const QStringList cab{QStringLiteral("Código"),           QStringLiteral("Nombre Empresa"), QStringLiteral("C.I.F. Emp"),
                          QStringLiteral("Nombre Perceptor"), QStringLiteral("C.I.F. Perc"),    QStringLiteral("Est"),
                          QStringLiteral("List")};
    for (int c = 0; c < m->columnCount() && c < cab.size(); ++c)
        m->ponCabecera(c, cab.at(c));
    m->ponColumnaMarca(kColMarca, true);
    const int anchos[] = {700, 3000, 1300, 3400, 1300, 500, 500};
    for (int c = 0; c < 7; ++c)
        GMod->setColumnWidth(c, anchos[c] / kTw);
    // A current row is needed by campoActual and AlternaMarca, so the first one is taken when the
    // load leaves none.
    if (filas() > 0 && !GMod->currentIndex().isValid())
        GMod->setCurrentIndex(m->index(0, 0));
}

int FrmCertifi::filas() const { return GMod->modelo()->rowCount(); }

// Reads a column of the current line from the recordset, trimmed. Returns an empty string when
// there is no current row or the column does not exist, so callers that turn it into a number get
// 0.
QString FrmCertifi::campoActual(const QString &campo) const
{
    const int fila = GMod->currentIndex().row();
    if (fila < 0 || fila >= filas())
        return QString();
    Recordset rs = GMod->modelo()->recordset();
    // A row on screen need not have the same position in the recordset, for instance under a
    // filter, so it is translated before moving.
    rs.irA(GMod->modelo()->filaOrigen(fila));
    return rs.tieneCampo(campo) ? QvaRCom::NuloACadena(rs.campo(campo)).trimmed() : QString();
}

// Flips the mark of the current perceptor in its company. The update reaches all of that
// perceptor's rows for the model, not just the ones grouped in the visible line.
void FrmCertifi::AlternaMarca()
{
    const int fila = GMod->currentIndex().row();
    if (fila < 0 || fila >= filas())
        return;
    const int columna = qMax(0, GMod->currentIndex().column());
    ModSQL::Parametros p{qint64(campoActual(QStringLiteral("emp")).toLong()), campoActual(QStringLiteral("pernif"))};
    const QString w = condicionModelo(p);
    try {
        // A null, empty or blank mark becomes "X", and anything else becomes a space.
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = CASE WHEN TRIM(COALESCE(marca, '')) = '' THEN 'X' "
                                          "ELSE ' ' END WHERE emp = ? AND pernif = ? AND ")
                               + w,
                           p, valores().ConnModelos);
    } catch (const ErrorSql &) {
    }
    Cargagrid();
    // The toggled row may have left the list if a filter is on the mark. With row 5 current and
    // five rows left, min(5, 4) selects row 4, the last one.
    if (filas() > 0)
        GMod->setCurrentIndex(GMod->modelo()->index(qMin(fila, filas() - 1), columna));
}

// Writes the given mark over the window's certificates, or over one company's when empresa is
// above 0. Texts typed in the grid's filter bar are not part of the condition, so rows they hide
// are changed too.
void FrmCertifi::MarcarCertificados(long empresa, const QString &marca)
{
    // The mark goes first because SET comes before WHERE in the statement; the condition's values
    // follow it.
    ModSQL::Parametros p{marca};
    QString w = condicionVentana(p);
    if (empresa > 0) {
        w += QStringLiteral(" AND emp = ?");
        p << qint64(empresa);
    }
    try {
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = ? WHERE ") + w, p, valores().ConnModelos);
    } catch (const ErrorSql &) {
    }
    Cargagrid();
}

void FrmCertifi::EliminarMarcados()
{
    ModSQL::Parametros p;
    // The mark is a literal, so it adds no value to p. The same text and values serve the count
    // and the deletion, which therefore apply the same condition.
    const QString w = QStringLiteral("marca = 'X' AND ") + condicionVentana(p);
    try {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT COUNT(*) AS n FROM cerret WHERE ") + w, p, valores().ConnModelos);
        // This counts table rows, and one grid line can stand for several of them.
        const int n = rs.Eof() ? 0 : int(QvaRCom::NuloACero(rs.campo(QStringLiteral("n"))).aNumero());
        ModSQL::CierraRs(rs);
        if (n == 0) {
            ComunI::Mensaje(QStringLiteral("No existe ningún certificado marcado."), ComunI::vbInformation);
        } else {
            const QString cuantos = n == 1 ? QStringLiteral("Se eliminará 1 certificado.")
                                           : QStringLiteral("Se eliminarán %1 certificados.").arg(n);
            // The second button, No, is the default, so pressing Enter without reading deletes
            // nothing.
            if (ComunI::Mensaje(cuantos + QStringLiteral("\n\n¿Está seguro de eliminar los certificados marcados?"),
                                ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
                == ComunI::vbYes) {
                ModSQL::EjecutaSql(QStringLiteral("DELETE FROM cerret WHERE ") + w, p, valores().ConnModelos);
                Cargagrid();
            }
        }
    } catch (const ErrorSql &) {
    }
    // Focus returns to the grid whether or not something was deleted, so the marking keys work at
    // once.
    GMod->setFocus();
}

// Asks for the company range in a dialog and generates the certificates for the answer. A window
// on company 12 proposes 12 to 12; one without a company proposes 1 to 9999.
void FrmCertifi::Genera()
{
    const long e = empresaVentana();
    const QVariantMap r = AccionesPrincipal::Ejecuta(
                              QStringLiteral("frmRGen"),
                              {{QStringLiteral("Modelo"), Modelo},
                               {QStringLiteral("Certificado"), true},
                               {QStringLiteral("EmpIni"), e > 0 ? QString::number(e) : QStringLiteral("1")},
                               {QStringLiteral("EmpFin"), e > 0 ? QString::number(e) : QStringLiteral("9999")}})
                              .toMap();
    // An empty answer or a non-empty Tag means there is nothing to generate. Past this point the
    // range used is the dialog's, not the one proposed.
    if (r.isEmpty() || !r.value(QStringLiteral("Tag")).toString().isEmpty())
        return;
    try {
        GenCertRet::GeneraCertificados(long(r.value(QStringLiteral("DesdeEmpresa")).toLongLong()),
                                       long(r.value(QStringLiteral("HastaEmpresa")).toLongLong()), Modelo);
    } catch (const ErrorSql &) {
    }
    Cargagrid();
}

void FrmCertifi::Imprime()
{
    // The listing dialog answers whether a listing ran: its marks and states changed.
    const QVariant listado = AccionesPrincipal::Ejecuta(QStringLiteral("FrmRLisCer"),
                                                        {{QStringLiteral("DesdeEmp"), DesdeEmp},
                                                         {QStringLiteral("Emp"), qint64(empresaVentana())},
                                                         {QStringLiteral("Modelo"), Modelo}});
    if (listado.toBool())
        Cargagrid();
}

// Writes one PDF per marked perceptor and company. The selection is read into marcados first,
// because the loop reuses the mark column to single out the perceptor being written; a run that
// reaches the end leaves the window's certificates unmarked.
void FrmCertifi::Exporta()
{
    const ValoresPrograma &v = valores();
    // The marked perceptors, each with its own company.
    Recordset marcados;
    try {
        ModSQL::Parametros p;
        const QString w = condicionVentana(p);
        ModSQL::AbreRs(marcados,
                       QStringLiteral("SELECT emp, pernif FROM cerret WHERE marca = 'X' AND ") + w
                           + QStringLiteral(" GROUP BY emp, pernif ORDER BY emp, pernif"),
                       p, v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    if (marcados.Eof()) {
        ComunI::Mensaje(QStringLiteral("No existe ningún certificado marcado."), ComunI::vbInformation);
        return;
    }
    QString carpeta = Mutilidades::EligeCarpeta(QStringLiteral("Seleccione el directorio de exportación"), 64);
    // Leaving here, on a cancelled or missing folder, changes nothing: the marks are not touched
    // until later.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        ComunI::Mensaje(QStringLiteral("El directorio seleccionado no existe."), ComunI::vbInformation);
        return;
    }
    Mmain::Progreso(true, QStringLiteral("Preprando exportación"));
    // One trailing separator is removed, but a path of a single character, such as "/", is kept
    // because cutting it would leave nothing.
    if (carpeta.size() > 1 && (carpeta.endsWith(QLatin1Char('\\')) || carpeta.endsWith(QLatin1Char('/'))))
        carpeta.chop(1);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    bool completo = true;
    try {
        // No perceptor stays marked but the one being written.
        ModSQL::Parametros p{QString()};
        // p already holds the empty mark for SET, so the condition's values land after it.
        const QString w = condicionVentana(p);
        ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = ? WHERE ") + w, p, v.ConnModelos);
        QSet<QString> usados;
        for (; !marcados.Eof(); marcados.MoveNext()) {
            const long emp = long(QvaRCom::NuloACero(marcados.campo(QStringLiteral("emp"))).aNumero());
            const QString nif = QvaRCom::NuloACadena(marcados.campo(QStringLiteral("pernif")));
            // Sets the mark of one perceptor. The company comes from the list being exported,
            // since a window without a company can mix several.
            const auto marca = [&](const QString &m) {
                ModSQL::Parametros q{m, qint64(emp), nif};
                const QString c = condicionModelo(q);
                ModSQL::EjecutaSql(QStringLiteral("UPDATE cerret SET marca = ? WHERE emp = ? AND pernif = ? AND ") + c, q,
                                   v.ConnModelos);
            };
            marca(QStringLiteral("X"));
            const QString fichero = nombrePdf(carpeta, nif, emp, usados);
            // The procedure again before every file, the listing's parameters for
            // this company, listed certificates included, one per employee code.
            if (ListadoCertificados::PreparaProcedimiento(Modelo)) {
                ListadoCertificados::Peticion q = ListadoCertificados::PeticionActual(Modelo);
                // Both ends of the range are this perceptor's company, so the listing does not
                // take in others.
                q.desde = q.hasta = emp;
                q.relistar = true;
                q.fecha = hoy;
                q.desglose = true;
                ListadoCertificados::LlenaParametros(q);
                if (!MICristal::ExportaInformePdf(ListadoCertificados::Sentencia(q), v.ConnModelos,
                                                  ListadoCertificados::Plantilla(Modelo), QString(), 0, QString(), fichero)) {
                    // The report service said why; the run stops as on any error.
                    completo = false;
                    // Leaving the loop here skips the unmarking below, so the perceptor whose
                    // report failed keeps its "X" while the others are already clear.
                    break;
                }
            }
            marca(QString());
        }
    } catch (const FinPrograma &) {
        // Caught ahead of the general handler so that the end of the program goes on up, with no
        // error message or grid reload here.
        throw;
    } catch (const std::exception &e) {
        // Only an ErrorSql carries a number and a description; any other exception is shown as
        // error 0 with its what() text.
        const auto *s = dynamic_cast<const ErrorSql *>(&e);
        Cargagrid();
        Mmain::Progreso(false, QString());
        ComunI::Mensaje(QStringLiteral("Error %1 (%2) ").arg(s ? s->numero() : 0).arg(s ? s->descripcion() : QString::fromUtf8(e.what())),
                        ComunI::vbCritical);
        return;
    }
    // The report failed without an exception: the grid is refreshed to show the changed marks, and
    // neither the closing message nor the folder appears.
    if (!completo) {
        Cargagrid();
        Mmain::Progreso(false, QString());
        return;
    }
    ComunI::Mensaje(QStringLiteral("Proceso finalizado."), ComunI::vbInformation);
    Cargagrid();
    Mutilidades::AbreDocumento(carpeta, 3);
    Mmain::Progreso(false, QString());
}

// Escape closes the window when the key reaches the form itself; with the focus in the grid,
// eventFilter deals with it first.
void FrmCertifi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FrmCertifi::eventFilter(QObject *o, QEvent *e)
{
    if (o == GMod && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // The arrows and F3 are consumed only if TeclaGrid says it handled them; otherwise they go
        // on to the grid's normal behaviour.
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_F3)
            && ComGrid::TeclaGrid(k->key(), *GMod))
            return true;
        // Returning true keeps the key from the grid, so one press toggles the mark once and does
        // nothing else.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
            AlternaMarca();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Installs the action that opens this window by name; it must run before anything asks for
// "FrmCertifi".
void FrmCertifi::Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmCertifi"), [](const QVariantMap &p) {
        auto *w = new FrmCertifi;
        // The window is created without a parent and deletes itself on closing, so no pointer to
        // it should be kept after close().
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->DesdeEmp = p.value(QStringLiteral("DesdeEmp")).toBool();
        // A parameter left out gives 0 here, an empty model or a false flag above.
        w->Emp = long(p.value(QStringLiteral("Emp")).toLongLong());
        w->Inicia();
        Ventanas::Abre(w, false);
        return QVariant();
    });
}
