/*
 * Builds the widgets that the property windows share and handles the behaviour common to them. Its
 * Crea functions return widgets owned by the parent they receive, with fixed object names or the
 * one passed in. The key box and its list work through FiltraListaClaves, meant to be called from
 * the event filter installed on both. Whether the list is enabled is their shared state: disabled
 * it is a reminder beside the box, enabled it awaits a choice. The grid helpers go through
 * filaOrigen to get from a visible row to its recordset row.
 */
#include "realestate/win/comun_inmuebles.h"

#include "bridge/win/bloquea_modelo.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

EnlaceInmueble::EnlaceInmueble(const QString &texto, QWidget *parent) : QLabel(texto, parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QLabel { color: #0000c0; text-decoration: underline; }"
                                 "QLabel:disabled { color: #808080; }"));
}

void EnlaceInmueble::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    // Releasing outside the label does not count, so a press can be cancelled by dragging away.
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

namespace VentanasInmuebles {

// Gives 0 without a model; Campo and SituaEn rely on this to return before they use modelo().
int Filas(const GridDatos *g) { return g->model() ? g->model()->rowCount() : 0; }

Valor Campo(const GridDatos *g, const QString &campo)
{
    const int fila = g->currentIndex().row();
    if (fila < 0 || fila >= Filas(g))
        return Valor::nulo();
    Recordset rs = g->modelo()->recordset();
    // The visible row number is not used directly: filaOrigen gives the matching row of the
    // recordset.
    rs.irA(g->modelo()->filaOrigen(fila));
    return rs.tieneCampo(campo) ? rs.campo(campo) : Valor::nulo();
}

void SituaEn(GridDatos *g, const QString &campo, const QString &texto)
{
    const int n = Filas(g);
    if (n == 0)
        return;
    const Recordset &rs = g->modelo()->recordset();
    // The current cell is placed in the first visible column, since Columnas may have hidden
    // column 0.
    int col = 0;
    for (int c = 0; c < g->modelo()->columnCount(); ++c)
        if (!g->isColumnHidden(c)) {
            col = c;
            break;
        }
    // The first row is the answer for an empty text, an unknown field or no match.
    int destino = 0;
    if (!texto.isEmpty() && rs.tieneCampo(campo)) {
        Recordset r = rs;
        for (int f = 0; f < n; ++f) {
            r.irA(g->modelo()->filaOrigen(f));
            if (QvaRCom::NuloACadena(r.campo(campo)).trimmed().compare(texto.trimmed(), Qt::CaseInsensitive) == 0) {
                destino = f;
                break;
            }
        }
    }
    g->setCurrentIndex(g->modelo()->index(destino, col));
}

// The entries of campos must be in lower case: the model's names are lowered before they are
// compared, the entries are not. The three lists go by position, and a missing caption or format
// counts as empty.
void Columnas(GridDatos *g, const QStringList &campos, const QStringList &cabeceras, const QStringList &formatos)
{
    ModeloRecordset *m = g->modelo();
    QHeaderView *h = g->horizontalHeader();
    // Holds logical column numbers, which stay the same when sections move. The loop at the end
    // fills the visual places from left to right, so moving a later column does not shift those
    // already placed.
    QList<int> orden;
    for (int c = 0; c < m->columnCount(); ++c) {
        const int i = campos.indexOf(m->campo(c).toLower());
        g->setColumnHidden(c, i < 0);
        if (i >= 0) {
            // An empty caption would show the column's name.
            m->ponCabecera(c, cabeceras.value(i).isEmpty() ? QStringLiteral(" ") : cabeceras.value(i));
            if (m->campo(c).compare(QLatin1String("nombre"), Qt::CaseInsensitive) == 0)
                g->setColumnWidth(c, 280);
            orden << c;
        }
    }
    // The function is kept in the model and runs after this call has returned, so it holds its own
    // copies of the lists. The plain pointer m is valid because the model itself stores the
    // function.
    m->textoCelda = [m, campos, formatos](int filaOrigen, int col, const QString &texto) {
        // A column outside campos gives index -1, for which value() returns an empty format, and
        // the text stays as it is.
        const QString f = formatos.value(campos.indexOf(m->campo(col).toLower()));
        if (f.isEmpty())
            return texto;
        Recordset rs = m->recordset();
        rs.irA(filaOrigen);
        const Valor v = rs.campo(col);
        // Null is shown as a blank cell; without this test NuloACero would turn it into a 0.
        if (v.esNulo())
            return QString();
        return ComGrid::FormateaNumero(QvaRCom::NuloACero(v).aNumero(), f.toInt(), false);
    };
    // The shown columns in the order asked.
    for (int i = 0; i < campos.size(); ++i)
        for (int c : orden)
            if (m->campo(c).toLower() == campos.at(i))
                h->moveSection(h->visualIndex(c), i);
}

txtLetras *CreaCajaClave(QWidget *padre, QObject *filtro)
{
    auto *caja = new txtLetras(padre);
    caja->setObjectName(QStringLiteral("txtClaDec"));
    caja->setDataField(QStringLiteral("ClaveDec"));
    caja->setMaxLength(1);
    caja->setCaracteres(QStringLiteral("NTUOntuo"));
    caja->setToolTip(QStringLiteral("Seleccione la clave de declarado"));
    caja->installEventFilter(filtro);
    return caja;
}

QWidget *CreaListaClaves(QWidget *padre, QObject *filtro, QListWidget *&lista)
{
    auto *marco = new QWidget(padre);
    marco->setObjectName(QStringLiteral("PicPag3"));
    auto *lp = new QVBoxLayout(marco);
    lp->setContentsMargins(0, 0, 0, 0);
    lista = new QListWidget(marco);
    lista->setObjectName(QStringLiteral("lstPag3"));
    lista->setMaximumHeight(90);
    lista->installEventFilter(filtro);
    lp->addWidget(lista);
    marco->hide();
    return marco;
}

void CargaClavesDeclarado(QListWidget *lista)
{
    // Each entry must begin with its key letter, because ClaveDeclaradoValida compares the first
    // character. Until the list is loaded, no key is valid.
    lista->clear();
    lista->addItems({QStringLiteral("N. Nudo propietario"), QStringLiteral("T. Titular"), QStringLiteral("U. Usufructuario"),
                     QStringLiteral("O. Otro derecho real")});
}

bool ClaveDeclaradoValida(const QString &clave, QWidget *marco, QListWidget *lista)
{
    // The comparison is exact: an empty key and a lower-case letter both fail.
    for (int i = 0; i < lista->count(); ++i)
        if (!clave.isEmpty() && lista->item(i)->text().left(1) == clave)
            return true;
    marco->show();
    // Enabling comes before setFocus because a disabled widget cannot take the focus. It also
    // tells FiltraListaClaves to leave the frame visible when the box loses the focus.
    marco->setEnabled(true);
    lista->setEnabled(true);
    lista->setFocus();
    return false;
}

bool FiltraListaClaves(QObject *o, QEvent *e, QObject *caja, QWidget *marco, QListWidget *lista)
{
    if (o == caja) {
        if (e->type() == QEvent::FocusIn) {
            marco->show();
            // While the user types in the box the list is only a reminder. Leaving the box hides
            // the frame only in this state, so a list that ClaveDeclaradoValida has enabled
            // remains on screen.
            lista->setEnabled(false);
        } else if (e->type() == QEvent::FocusOut && !lista->isEnabled()) {
            marco->hide();
        }
    }
    if (o == lista) {
        if (e->type() == QEvent::FocusIn) {
            lista->setCurrentRow(0);
            lista->setStyleSheet(QStringLiteral("QListWidget { background: #c0ffff; }"));
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // True stops Enter before the list handles it; other keys go through.
            return k == Qt::Key_Return || k == Qt::Key_Enter;
        }
    }
    // The focus events dealt with above also end here, because the widgets still need them for
    // their own handling.
    return false;
}

void AnadeBloqueo(QWidget *ventana, QBoxLayout *fila, ListaImagenes *&imagenes)
{
    imagenes = ModComImpConKex::CreaImagenesBloqueo(ventana);
    auto *img = new QLabel(ventana);
    img->setObjectName(QStringLiteral("ImgBloqueo"));
    auto *lblBloqueo = new QLabel(ventana);
    lblBloqueo->setObjectName(QStringLiteral("LblBloqueo"));
    fila->addWidget(img);
    fila->addWidget(lblBloqueo);
}

Qvtool *CreaBarraCon(QWidget *padre, const QString &nombre, std::initializer_list<int> ocultos)
{
    auto *t = new Qvtool(padre);
    t->setObjectName(nombre);
    for (int b : ocultos)
        t->setBotonVisible(Qvtool::Boton(b), false);
    return t;
}

bool TomaTecla(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // An accepted key event is not passed on to the parent widget.
        e->accept();
        return true;
    }
    return false;
}

// A key held down can produce repeated releases marked as auto-repeat; leaving them out makes one
// press act once.
bool AvPagSoltada(const QKeyEvent *e) { return e->key() == Qt::Key_PageDown && !e->isAutoRepeat(); }

Qvtool *CreaBarra(QWidget *padre, std::initializer_list<int> ocultos, std::function<void(int)> evento)
{
    Qvtool *t = CreaBarraCon(padre, QStringLiteral("Qvtool1"), ocultos);
    t->setGenerar(false);
    // With padre as context, the connection ends when that object is destroyed, so evento cannot
    // run on a window already gone.
    QObject::connect(t, &Qvtool::ButtonClick, padre, std::move(evento));
    return t;
}

GridDatos *CreaGrid(QWidget *padre, const QString &nombre, ComGrid::ControlDatos *&datos, QObject *filtro,
                    std::function<void()> dobleClic)
{
    datos = new ComGrid::ControlDatos(nombre, padre);
    auto *g = new GridDatos(padre);
    // nombre goes to the data control; the grid itself has this name in every window.
    g->setObjectName(QStringLiteral("G184"));
    g->installEventFilter(filtro);
    // dobleClic must hold a function, since calling an empty std::function throws. The clicked
    // index is not passed on.
    QObject::connect(g, &QAbstractItemView::doubleClicked, padre, [dobleClic = std::move(dobleClic)] { dobleClic(); });
    ComGrid::ControlDatos *d = datos;
    QObject::connect(g, &GridDatos::filtroCambiado, padre, [g, d](int) {
        try {
            ComGrid::RefrescaGrid(*g, d->Consulta(), false);
        } catch (const ErrorSql &) {
        }
    });
    return g;
}

txtNum *CreaCajaPorcentaje(QWidget *padre)
{
    auto *n = new txtNum(padre);
    n->setObjectName(QStringLiteral("txtPorTitu"));
    n->setDataField(QStringLiteral("PorcenTitu"));
    n->setMaxLength(5);
    n->setEnteros(3);
    n->setDecimales(2);
    n->setLimite(100);
    n->setNegativos(false);
    n->setToolTip(QStringLiteral("% Titularidad"));
    return n;
}

void AnadeCajas(QGridLayout *g, QWidget *padre, std::initializer_list<std::pair<QString, QWidget *>> cajas)
{
    int c = 0;
    for (const auto &[rotulo, caja] : cajas) {
        // Captions take row 0 and their boxes row 1 of the same column, which leaves row 2 free
        // for the key list that TerminaMarco adds.
        g->addWidget(new QLabel(rotulo, padre), 0, c);
        g->addWidget(caja, 1, c);
        ++c;
    }
}

QLabel *TerminaMarco(QWidget *ventana, QBoxLayout *raiz, QWidget *marco, QGridLayout *g, QWidget *&marcoLista,
                     QListWidget *&lista)
{
    // The window is the event filter of the list, so its eventFilter has to forward to
    // FiltraListaClaves.
    marcoLista = CreaListaClaves(marco, ventana, lista);
    g->addWidget(marcoLista, 2, 2, 1, 2);
    raiz->addWidget(marco);
    // The frame starts hidden, and the message label goes after it in the layout, so the message
    // appears below.
    marco->hide();
    auto *l = new QLabel(ventana);
    l->setObjectName(QStringLiteral("QvMensa"));
    raiz->addWidget(l);
    return l;
}

bool ConfirmaYBorra(const std::function<void()> &borra)
{
    // "No" is the default button, so pressing Enter by reflex deletes nothing.
    if (ComunI::Mensaje(QStringLiteral("¿Está seguro de borrar el apunte Actual ? "),
                        ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
        != ComunI::vbYes)
        return false;
    try {
        borra();
    } catch (const ErrorSql &e) {
        ComunI::Mensaje(QString::number(e.numero()) + QLatin1Char(' ') + e.descripcion(), ComunI::vbCritical);
    }
    // True means that the user agreed, even when a database error was shown; false means that
    // borra was not called. Exceptions other than ErrorSql reach the caller.
    return true;
}

}
