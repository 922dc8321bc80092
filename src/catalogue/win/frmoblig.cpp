/*
 * Shows a month-by-month grid of the obligations of each company, with sorting, filtering and
 * printing. CuadroObligaciones holds the rows and does the filling, ordering and filtering; the
 * window passes it the month, the filter texts or the header pressed, and then muestra reloads the
 * grid from the rows it now shows. Inicia has to run once to fill the month box and do the first
 * fill. Later fills come from the month box through Rellena, which copes with being called again
 * while it is still working.
 */
#include "catalogue/win/frmoblig.h"

#include "catalogue/catalogo_modelos.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/win/grid_datos.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The cells of monthly obligations ("Mensuales") and of annual ones ("Anuales").
class EstiloCeldas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Columns 0 and 1 keep the default look. From column 2 on the text is centred, and M or S also
    // gets its own background, M in bold; any other text is just centred.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.column() < 2)
            return;
        o->displayAlignment = Qt::AlignCenter;
        const QString t = i.data().toString();
        if (t == QLatin1String("M")) {
            o->backgroundBrush = QColor(255, 236, 179);
            o->font.setBold(true);
        } else if (t == QLatin1String("S")) {
            o->backgroundBrush = QColor(200, 230, 201);
        }
    }
};

}

FrmOblig::FrmOblig(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmOblig"));
    setWindowTitle(QStringLiteral("Listado de Obligaciones de las empresas"));
    auto *l = new QVBoxLayout(this);
    Qvtool1 = new Qvtool(this);
    // Every button is visited, so the ones this window has no use for are hidden and just Imprimir
    // and Cerrar stay.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Imprimir || b == Qvtool::Cerrar);
    l->addWidget(Qvtool1);
    auto *titulo = new QLabel(QStringLiteral("Listado de Obligaciones"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    l->addWidget(titulo);

    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Mes de Referencia ....."), this));
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    fila->addWidget(cmbMes);
    fila->addSpacing(20);
    Lblorden = new QLabel(QStringLiteral("Ordenación: Empresa  -  Ascendente"), this);
    Lblorden->setObjectName(QStringLiteral("Lblorden"));
    fila->addWidget(Lblorden);
    fila->addStretch(1);
    l->addLayout(fila);

    Goblig = new GridDatos(this);
    Goblig->setObjectName(QStringLiteral("Goblig"));
    Goblig->setItemDelegate(new EstiloCeldas(Goblig));
    // Stays hidden until Rellena has loaded rows into it.
    Goblig->setVisible(false);
    l->addWidget(Goblig, 1);
    auto *pista = new QLabel(QStringLiteral("Haciendo Doble click en la cabecera de la columna ordenaremos ascendente o "
                                            "descendentemente"),
                             this);
    l->addWidget(pista);
    auto *nota = new QLabel(QStringLiteral("Una \"S\" en la columna 303 indica una empresa dada de baja, que aún puede "
                                           "presentar el cuarto trimestre y pedir la devolución del IVA que tenga por compensar."),
                            this);
    nota->setWordWrap(true);
    l->addWidget(nota);

    connect(cmbMes, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 means no month is selected and fills nothing; index 0 is month 1.
        if (i >= 0)
            Rellena(i + 1);
    });
    connect(Goblig, &GridDatos::filtroCambiado, this, [this](int) { Filtra(); });
    connect(Goblig, &GridDatos::cabeceraPulsada, this, [this](int c) { PulsaCabecera(c); });
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir)
            Imprime();
        else if (ev == Qvtool::EvCerrar)
            close();
    });
    resize(1000, 560);
}

QSize FrmOblig::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(1000, 560));
}

void FrmOblig::Inicia(const QDate &hoy)
{
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    // Filling the box and selecting the month would emit currentIndexChanged and start fills
    // through the constructor's connection. With the signals blocked, the explicit Rellena at the
    // end does the one fill needed.
    const QSignalBlocker b(cmbMes);
    cmbMes->clear();
    for (int m = 1; m <= 12; ++m)
        cmbMes->addItem(es.monthName(m, QLocale::LongFormat).toUpper());
    cmbMes->setCurrentIndex(-1);
    ComGrid::FormateaGrid(*Goblig, 0, false, 0, false);
    Goblig->ponBarraFiltro(true);
    const int mes = CuadroObligaciones::MesInicial(Edition::actual().ano(), hoy);
    cmbMes->setCurrentIndex(mes - 1);
    // A model whose flag the companies' program lacks has no column of obligations: said once.
    const QString apli = Mmain::Valores().Apli;
    if (const QString fuera = CatalogoModelos::AvisoMarcasQueFaltan(CatalogoModelos::DeAplicacion(apli), apli); !fuera.isEmpty())
        ComunI::Mensaje(fuera, ComunI::vbInformation);
    Rellena(mes);
}

void FrmOblig::Rellena(int mes)
{
    // A month chosen while a fill runs (the fill lets the interface answer) is filled
    // when that one ends, never inside it: the grid always shows the month last chosen.
    pedido_ = mes;
    if (rellenando_)
        return;
    rellenando_ = true;
    // Clears rellenando_ on every way out, an exception included; a flag left at true would make
    // each later call return at once.
    struct Fin {
        bool &b;
        ~Fin() { b = false; }
    } fin{rellenando_};
    int hecho;
    // If month 3 is being filled and 5 is chosen meanwhile, the inner call leaves pedido_ at 5 and
    // returns; 5 differs from hecho, so the loop fills again with 5.
    do {
        hecho = pedido_;
        cuadro.Rellena(hecho);
    } while (pedido_ != hecho);
    // The filter texts typed for the previous fill are emptied before the new rows are shown.
    for (int c = 0; c < Goblig->modelo()->columnCount(); ++c)
        Goblig->ponTextoFiltro(c, QString());
    muestra();
    Goblig->setVisible(true);
    Lblorden->setText(cuadro.TextoOrden());
}

void FrmOblig::Filtra()
{
    QStringList filtros;
    // Texts and columns are matched by position, so the grid must keep the column order of cuadro.
    for (int c = 0; c < cuadro.columnas().size(); ++c)
        filtros << Goblig->textoFiltro(c);
    cuadro.Filtra(filtros);
    muestra();
}

void FrmOblig::PulsaCabecera(int columna)
{
    cuadro.PulsaCabecera(columna);
    muestra();
    Lblorden->setText(cuadro.TextoOrden());
    if (Goblig->isEnabled() && Goblig->isVisible())
        Goblig->setFocus();
}

void FrmOblig::muestra()
{
    // Copies the shown rows into an in-memory Recordset with text columns, because the grid loads
    // from one. value(c) gives an empty text where a row is shorter than the titles, so each row
    // ends up with one cell per column.
    QStringList nombres;
    QVector<int> tipos;
    for (const CuadroObligaciones::Columna &c : cuadro.columnas()) {
        nombres << c.titulo;
        tipos << QMetaType::QString;
    }
    QList<QVector<QVariant>> filas;
    for (const QStringList &f : cuadro.mostradas()) {
        QVector<QVariant> v;
        for (int c = 0; c < nombres.size(); ++c)
            v << f.value(c);
        filas << v;
    }
    Recordset rs;
    rs.abre(nombres, tipos, filas);
    Goblig->cargaRecordset(rs);
    Goblig->setColumnWidth(0, 60);
    Goblig->setColumnWidth(1, 260);
    for (int c = 2; c < nombres.size(); ++c)
        Goblig->setColumnWidth(c, 42);
}

void FrmOblig::Imprime()
{
    const QString t = QStringLiteral("Listado de Obligaciones mes de ") + cmbMes->currentText();
    ComGrid::ImprimeGrid(*Goblig, true, t, t, QStringLiteral("H"));
}

void FrmOblig::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void FrmOblig::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // When the window becomes active with no month selected, the first is chosen, and its signal
    // fills the grid. The count test keeps this from acting before Inicia has added the months.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && cmbMes->count() > 0 && cmbMes->currentIndex() < 0)
        cmbMes->setCurrentIndex(0);
}
