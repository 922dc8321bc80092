/*
 * A dialog that lists the rows of a caller's query in a grid with filter and sorting, and writes
 * the chosen row into the caller's control. Muestra copies the request into the window, opens it
 * and reads the result back from the same object. The first show event runs carga, which opens the
 * query, and then activa, which prepares the screen or closes at once when there are no rows.
 * Copiar, CrearNuevo and Cerrar each set the control and finish through termina. datpri_ holds the
 * open query; sorting replaces it and filtering refreshes it.
 */
#include "codelists/win/felegir.h"

#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "ui/controls/qvboton.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr qint32 kFalloGenerico = -2147467259;   // &H80004005

// Upper-case table name without its qualifiers, for comparing with fixed names: "db.dbo.Mutuas"
// gives "MUTUAS". A name without a dot is taken whole and an empty one stays empty.
QString ultimaParte(const QString &tabla)
{
    const int p = tabla.lastIndexOf(QLatin1Char('.'));
    return (p < 0 ? tabla : tabla.mid(p + 1)).toUpper();
}

}

// Alignment of one grid column.
class Alineador : public QStyledItemDelegate {
public:
    Alineador(Qt::Alignment a, QObject *parent) : QStyledItemDelegate(parent), a_(a) {}

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        // The base call fills in the alignment from the model, so the column's own has to be set
        // after it.
        QStyledItemDelegate::initStyleOption(o, i);
        o->displayAlignment = a_ | Qt::AlignVCenter;
    }

private:
    Qt::Alignment a_;
};

FElegir::FElegir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FElegir"));
    setWindowTitle(QStringLiteral("Elección Personalizada"));
    resize(640, 420);

    LblCabecera = new QLabel(QStringLiteral("Selección de Operarios"), this);
    LblCabecera->setObjectName(QStringLiteral("LblCabecera"));
    QFont f = LblCabecera->font();
    f.setBold(true);
    LblCabecera->setFont(f);

    Dbgpri = new GridDatos(this);
    Dbgpri->setObjectName(QStringLiteral("Dbgpri"));
    Dbgpri->ponBarraFiltro(true);
    // Lets eventFilter see Enter and Insert while the grid has the focus; the filter cells are
    // hooked in aplicaAlineaciones.
    Dbgpri->installEventFilter(this);

    Lblcrea = new QLabel(this);
    Lblcrea->setObjectName(QStringLiteral("Lblcrea"));
    lblComodin = new QLabel(QStringLiteral("[%].- Carácter Comodín."), this);
    lblComodin->setObjectName(QStringLiteral("lblComodin"));
    Label1 = new QLabel(QStringLiteral("Click en cabecera columna ordenar datos"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    Cmdcopiar = new QvBoton(QStringLiteral("Co&piar"), this);
    Cmdcopiar->setObjectName(QStringLiteral("Cmdcopiar"));
    Cmdcrear = new QvBoton(QStringLiteral("Crear &Nuevo"), this);
    Cmdcrear->setObjectName(QStringLiteral("Cmdcrear"));
    Cmdcerrar = new QvBoton(QStringLiteral("&Cerrar"), this);
    Cmdcerrar->setObjectName(QStringLiteral("Cmdcerrar"));
    Cmdcopiar->setIdImg(QStringLiteral("12"));
    Cmdcerrar->setIdImg(QStringLiteral("17"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; here Enter has
    // to take the current row.
    for (QvBoton *b : {Cmdcopiar, Cmdcrear, Cmdcerrar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Cmdcopiar, &QPushButton::clicked, this, &FElegir::Copiar);
    connect(Cmdcrear, &QPushButton::clicked, this, &FElegir::CrearNuevo);
    connect(Cmdcerrar, &QPushButton::clicked, this, &FElegir::Cerrar);

    connect(Dbgpri, &QAbstractItemView::doubleClicked, this, [this] {
        // Exceptions must not leave a slot and pass through Qt's event loop, so they end here as
        // messages.
        try {
            Copiar();
        } catch (const ErrorSql &e) {
            ComunI::Mensaje(e.descripcion(), ComunI::vbCritical);
        } catch (const std::exception &e) {
            ComunI::Mensaje(QString::fromUtf8(e.what()), ComunI::vbCritical);
        }
    });
    connect(Dbgpri, &GridDatos::cabeceraPulsada, this, &FElegir::OrdenaColumna);
    connect(Dbgpri, &GridDatos::filtroCambiado, this, [this](int) {
        // Filter changes before the window has been shown or while it is closing are ignored.
        if (!cargada_ || cerrando_) return;
        ComGrid::RefrescaGrid(*Dbgpri, datpri_, false);
        aplicaAlineaciones(true);
    });

    auto *pie = new QHBoxLayout;
    auto *notas = new QVBoxLayout;
    notas->addWidget(Lblcrea);
    notas->addWidget(lblComodin);
    notas->addWidget(Label1);
    pie->addLayout(notas, 1);
    pie->addWidget(Cmdcopiar);
    pie->addWidget(Cmdcrear);
    pie->addWidget(Cmdcerrar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(LblCabecera);
    v->addWidget(Dbgpri, 1);
    v->addLayout(pie);
}

FElegir::~FElegir() = default;

// Runs the query without an outer order, so the caller's own ORDER BY stands. An ErrorSql passes
// through to the caller.
void FElegir::enlaza(const QString &sql)
{
    datpri_ = ComGrid::ConsultaGrid(CString, ComGrid::SentenciaGrid{sql, QString(), QString(), sParametros});
    datpri_.abre();
    Dbgpri->cargaRecordset(datpri_.rs());
}

void FElegir::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (cargada_) return;
    // Set before loading, because carga can open a message box and a further show event must not
    // start a second load. Restoring the window later also sends one.
    cargada_ = true;
    carga();
    activa();
}

void FElegir::carga()
{
    ComunI::AsignaImagenes(this);
    sSql = Elegir::SinPuntoYComa(sSql);
    try {
        enlaza(sSql);
    } catch (const ErrorSql &) {
        // Already shown in the SQL-error window: the list stays empty.
        sinFilas_ = true;
        return;
    }
    if (datpri_.rs().RecordCount() > 0) return;
    sinFilas_ = true;
    // An expression, or a Colret beyond the select list, gives an empty table name and so counts
    // as none of the three tables.
    const QString tabla = ultimaParte(Elegir::ColumnasBase(sSql).value(Colret).tabla);
    const bool automatica = tabla == QLatin1String("DATOS") || tabla == QLatin1String("PERSONAL")
                            || tabla == QLatin1String("EMPRESAS");
    // For these tables activa fills in a first code when Crear is set, so an empty list is an
    // expected case and needs no message.
    if (!(Crear && automatica))
        ComunI::Mensaje(QStringLiteral("No existen datos en la condición especificada."), ComunI::vbInformation);
}

void FElegir::activa()
{
    try {
        Cmdcrear->setEnabled(Crear);
        Botoncrear = false;
        // The control is emptied before anything else, so whatever it held earlier is not mistaken
        // for a choice.
        Elegir::PonTextoControl(cControl, QString());
        mVariable.clear();
        // With no rows the window closes by itself. If creation is allowed the control gets the
        // first code of the table, for example "0001" for PERSONAL; for other tables it stays
        // empty.
        if (sinFilas_) {
            if (Crear) {
                const QString tabla = ultimaParte(Elegir::ColumnasBase(sSql).value(Colret).tabla);
                if (tabla == QLatin1String("PERSONAL")) Elegir::PonTextoControl(cControl, QStringLiteral("0001"));
                else if (tabla == QLatin1String("DATOS")) Elegir::PonTextoControl(cControl, SigCrear);
                else if (tabla == QLatin1String("EMPRESAS")) Elegir::PonTextoControl(cControl, QStringLiteral("001"));
            }
            termina();
            return;
        }
        // Orden counts from 1 and 0 means no initial sort, while OrdenaColumna counts from 0. The
        // sort comes before the proposal because it replaces datpri_, whose rows ProponeCodigo
        // receives.
        if (Orden > 0) OrdenaColumna(Orden - 1);

        // filaActual gives -1 when no cell is current; the first row is used then.
        const Elegir::Propuesta pr = Elegir::ProponeCodigo(*this, datpri_.rs(), qMax(0, filaActual()));
        propuesto_ = pr.codigo;
        // The proposal can enable the button even if Crear is false, but it never disables it.
        if (pr.habilitaCrear) Cmdcrear->setEnabled(true);
        if (pr.desdeBase)
            Lblcrea->setText(QLatin1Char(' ') + Texto + QLatin1Char(' ') + propuesto_);

        LblCabecera->setText(QLatin1Char(' ') + Cabecera);
        LblCabecera->setVisible(!Cabecera.isEmpty());
        aplicaAlineaciones(false);

        // Cursor on the first row, the filter cell of the order column ready for typing.
        const int cols = Dbgpri->modelo()->columnCount();
        // Orden 3 in a grid of 5 columns gives column 2, Orden 0 gives 0 and Orden 9 gives 4. The
        // inner qMax keeps the upper limit from being -1 when there are no columns.
        const int col = qBound(0, Orden - 1, qMax(0, cols - 1));
        if (Dbgpri->modelo()->rowCount() > 0) {
            Dbgpri->setCurrentIndex(Dbgpri->modelo()->index(0, col));
            Dbgpri->setFocus();
            Dbgpri->modelo()->ponColorCabecera(0, QColor(128, 128, 255));
            if (QLineEdit *celda = Dbgpri->celdaFiltro(col)) celda->setFocus();
        }
        // Taken after the widths have been applied, for the first 31 columns at most;
        // aplicaAlineaciones puts them back after each sort or filter.
        anchosGuardados_.clear();
        for (int c = 0; c < cols && c < 31; ++c) anchosGuardados_ << Dbgpri->columnWidth(c);
    } catch (const ErrorSql &e) {
        // Only this error number closes the window; after any other SQL error it stays open as it
        // is.
        if (e.numero() == kFalloGenerico) {
            ComunI::Mensaje(QStringLiteral("Revise los datos, existen errores en algún campo"), ComunI::vbCritical);
            Elegir::PonTextoControl(cControl, QString());
            mVariable.clear();
            termina();
        }
    }
}

// trasOrdenar is false for the first display, where widths come from Anchos, and true after a
// reload, where the saved ones return. In the initial sort called by activa nothing is saved yet,
// so that pass sets no widths and the later call with false does.
void FElegir::aplicaAlineaciones(bool trasOrdenar)
{
    const QStringList al = Elegir::Alineaciones(mAlinea);
    for (int c = 0; c < al.size() && c < Dbgpri->modelo()->columnCount(); ++c) {
        const QString a = al.at(c).trimmed().toUpper();
        Qt::Alignment q;
        if (a == QLatin1String("I")) q = Qt::AlignLeft;
        else if (a == QLatin1String("D")) q = Qt::AlignRight;
        else if (a == QLatin1String("C")) q = Qt::AlignHCenter;
        else continue;
        auto *d = new Alineador(q, this);
        // The view does not own its column delegates, so without this each sort would leave
        // another set alive until the window is destroyed. The parent check limits the deletion to
        // those created here, and deleteLater keeps the old one alive until the new one is in
        // place.
        if (QAbstractItemDelegate *viejo = Dbgpri->itemDelegateForColumn(c); viejo && viejo->parent() == this)
            viejo->deleteLater();
        Dbgpri->setItemDelegateForColumn(c, d);
    }
    const QList<double> anchos = Elegir::Anchos(Anchos);
    if (Anchos.isEmpty()) {
        Dbgpri->resizeColumnsToContents();
    } else if (!trasOrdenar) {
        // setColumnWidth takes pixels, hence the division by kTwips. The minimum of 1 keeps a tiny
        // or zero width from making the column vanish.
        for (int c = 0; c < anchos.size() && c < Dbgpri->modelo()->columnCount(); ++c)
            Dbgpri->setColumnWidth(c, qMax(1, int(anchos.at(c) / Familia::kTwips)));
    } else {
        for (int c = 0; c < anchosGuardados_.size(); ++c) Dbgpri->setColumnWidth(c, anchosGuardados_.at(c));
    }
    Dbgpri->cabecera()->ajustaCeldas();
    // Installing the same filter again on an object does not make it run twice, so repeating this
    // on each pass is harmless.
    for (int c = 0; c < Dbgpri->cabecera()->celdas(); ++c)
        Dbgpri->celdaFiltro(c)->installEventFilter(this);
}

// Translates the row on screen into its index in the recordset, since the two may differ; callers
// index rs.filas() with it.
int FElegir::filaActual() const
{
    const QModelIndex i = Dbgpri->currentIndex();
    return i.isValid() ? Dbgpri->modelo()->filaOrigen(i.row()) : -1;
}

// Runs the caller's query again ordered by a column counted from 0. sSql itself is not changed, so
// every sort starts from the original text and not from the previous order.
void FElegir::OrdenaColumna(int columna)
{
    const Recordset &rs = Dbgpri->modelo()->recordset();
    if (columna < 0 || columna >= rs.numCampos()) return;
    trabajo_ = Elegir::SinOrden(Elegir::SinPuntoYComa(sSql));
    const Elegir::ColumnaBase b = Elegir::ColumnasBase(sSql).value(columna);
    const int fila = filaActual();
    bool numerico = false;
    if (fila >= 0 && fila < rs.filas().size()) {
        const Valor v = Valor::desdeVariant(rs.filas().at(fila).value(columna));
        // Text that reads as a number counts as numeric too. Only the current row is examined;
        // without one the column is treated as not numeric.
        v.aTexto().trimmed().toDouble(&numerico);
        numerico = numerico || v.esNumero();
    }
    // The rows are ordered outside the caller's query, by the column's place in it.
    QString orden = QString::number(columna + 1);
    const QString nombre = rs.nombreCampo(columna);
    // Ordered as text, "10" would come before "9", so the first column of MUTUAS is ordered by its
    // integer value. CampoValido is checked because the column name goes into the SQL text itself.
    if (numerico && columna == 0 && !b.tabla.isEmpty() && !b.columna.isEmpty()
        && ultimaParte(b.tabla) == QLatin1String("MUTUAS") && ComGrid::CampoValido(nombre))
        orden = Dialecto::aEntero(CString, nombre);
    const QString dir = ComGrid::OrdenaColumna(columna, *Dbgpri, true);
    if (!dir.isEmpty()) orden += QLatin1Char(' ') + dir;
    // Marks and filter texts are taken before the reload: the filters are applied again to the new
    // query and the marks put back once the grid is filled.
    const QStringList marcas = Dbgpri->marcas;
    QList<ComGrid::ColumnaFiltro> filtros = Dbgpri->columnasFiltro();
    try {
        datpri_ = ComGrid::ConsultaGrid(CString, ComGrid::SentenciaGrid{trabajo_, QString(), orden, sParametros});
        datpri_.abre();
        bool filtrado = false;
        for (const auto &fc : filtros) filtrado = filtrado || !fc.texto.trimmed().isEmpty();
        if (filtrado) datpri_.refresca(filtros, false);
    } catch (const ErrorSql &) {
        // The grid has not been reloaded at this point, so it keeps the rows it was showing.
        return;
    }
    Dbgpri->cargaRecordset(datpri_.rs());
    aplicaAlineaciones(true);
    Dbgpri->marcas = marcas;
    Dbgpri->muestraMarcas();
}

// The code comes from the first column and the description from the second, whatever Colret says.
// Without a current row the control and its tag are emptied, and the window closes all the same.
void FElegir::Copiar()
{
    const Recordset &rs = Dbgpri->modelo()->recordset();
    const int fila = filaActual();
    if (fila >= 0 && fila < rs.filas().size()) {
        const auto &f = rs.filas().at(fila);
        Elegir::PonTextoControl(cControl, QvaRCom::NuloACadena(Valor::desdeVariant(f.value(0))));
        mVariable = rs.numCampos() > 1 ? QvaRCom::NuloACadena(Valor::desdeVariant(f.value(1))) : QString();
        Elegir::PonTagControl(cControl, mVariable);
    } else {
        Elegir::PonTextoControl(cControl, QString());
        Elegir::PonTagControl(cControl, QString());
        mVariable.clear();
    }
    termina();
}

void FElegir::CrearNuevo()
{
    if (!Cmdcrear->isEnabled()) return;
    Botoncrear = true;
    QWidget *ant = ComunI::Anterior(this);
    // A proposal of "1000" for this opener is dropped with a message and leaves the control empty,
    // while "999" passes. Botoncrear stays true either way, so the opener still learns that a new
    // entry was asked for.
    if (ant && Ventanas::Nombre(ant).toUpper() == QLatin1String("FRMEMPRESA") && propuesto_.toDouble() > 999) {
        ComunI::Mensaje(QStringLiteral("No se pueden crear empresas superiores a la 999. Teclee el código manualmente."),
                        ComunI::vbInformation);
        propuesto_.clear();
    }
    Elegir::PonTextoControl(cControl, propuesto_);
    mVariable.clear();
    termina();
}

void FElegir::Cerrar()
{
    Elegir::PonTextoControl(cControl, QString());
    mVariable.clear();
    termina();
}

// QDialog calls this for Escape and for the title bar's close button, so both empty the control
// just as the Close button does.
void FElegir::reject() { Cerrar(); }

// The first call wins: cerrando_ makes later ones do nothing and also stops the key and filter
// handlers until the delayed done runs.
void FElegir::termina()
{
    if (cerrando_) return;
    cerrando_ = true;
    // Activation may close the window while it is being shown.
    QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
}

// Serves the grid and every filter cell. Returning true keeps the key from the control; Insert is
// consumed even when creation is disabled.
bool FElegir::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && !cerrando_) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Copiar();
            return true;
        }
        if (k == Qt::Key_Insert) {
            if (Cmdcrear->isEnabled()) CrearNuevo();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace ElegirVentana {

ResultadoElegir Muestra(const PeticionElegir &p)
{
    auto *w = new FElegir;
    // Copies only the request part of the window, and has to happen before it is shown because the
    // first show event already runs the query.
    static_cast<PeticionElegir &>(*w) = p;
    Ventanas::Abre(w, true);
    // Copied out before the window is deleted.
    const ResultadoElegir r = *w;
    delete w;
    return r;
}

void Instala() { Elegir::Instala(&Muestra); }

}

namespace GenCert184 {

// No bound values are passed, so consulta must not contain "?" marks. The window's result is
// dropped: the choice comes back only through the control and its tag.
void MuestraElegir(const QString &consulta, QObject *control, const QString &conn, int orden, bool crear,
                   const QString &texto, const QString &cabecera, const QString &alinea, const QString &sigCrear,
                   int tipo, QObject *control2, QObject *control3, const QString &anchos)
{
    PeticionElegir p;
    p.sSql = consulta;
    p.CString = conn;
    p.cControl = control;
    p.cControl2 = control2;
    p.cControl3 = control3;
    p.ElegirNif = false;
    p.Orden = orden;
    p.Crear = crear;
    p.Texto = texto;
    p.SigCrear = sigCrear;
    p.Cabecera = cabecera;
    p.mAlinea = alinea;
    p.EsTipo = tipo;
    p.Anchos = anchos;
    ElegirVentana::Muestra(p);
}

}

namespace ComunI {

// Shorter form without widths or a next code: the columns are fitted to their contents and
// SigCrear keeps its default "0".
void Elegir(const QString &consulta, QObject *control, const QString &conn, int orden, bool crear,
            const QString &texto, const QString &cabecera, const QString &alinea)
{
    PeticionElegir p;
    p.sSql = consulta;
    p.CString = conn;
    p.cControl = control;
    p.ElegirNif = false;
    p.Orden = orden;
    p.Crear = crear;
    p.Texto = texto;
    p.Cabecera = cabecera;
    p.mAlinea = alinea;
    ElegirVentana::Muestra(p);
}

}
