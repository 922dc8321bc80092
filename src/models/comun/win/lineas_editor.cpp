/*
 * Builds and drives the parts shared by windows that edit the payee lines of a return: header,
 * toolbars, grid, key list, shortcuts, and the guarded saves and deletions. The functions keep no
 * state; the window passes in its widgets, its callbacks and its CopiaLeida. Boxes are found by
 * object name, "Txttex(i)" and "Txtnum(i)", so those names are part of the contract. EstadoLineas
 * decides which line buttons are enabled, and the keys, the double click and the save shortcut all
 * ask the buttons before acting. LeeCopia must run when the lines are loaded, because later
 * changes are checked against that copy.
 */
#include "models/comun/win/lineas_editor.h"

#include "bridge/win/bloquea_modelo.h"
#include "codelists/win/felegirxml.h"
#include "common/consulta_web.h"
#include "common/empresas.h"
#include "common/navegacion.h"
#include "common/posicion_modelo.h"
#include "common/rutinas_modelo.h"
#include "common/utiles_modelo.h"
#include "common/valnifweb.h"
#include "data/edition.h"
#include "data/conexion.h"
#include "data/ejecucion.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/comun/estado_declaracion.h"
#include "models/comun/win/cambios_editor.h"
#include "ui/acciones_principal.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/win/grid_datos.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>
#include <QTreeWidget>

namespace LineasEditor {

// The name is set only when there is one, so plain captions stay unnamed and cannot be found by
// name.
QLabel *Etiqueta(const QString &texto, QWidget *padre, const QString &nombre)
{
    auto *l = new QLabel(texto, padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    return l;
}

// A QLabel has no click signal: the clicks reach the window through the event filter installed
// here, so the window's eventFilter has to act on them.
QLabel *Enlace(QWidget *ventana, const QString &texto, const QString &nombre)
{
    auto *l = Etiqueta(texto, ventana, nombre);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("QLabel { color: #00007f; text-decoration: underline; }"));
    l->installEventFilter(ventana);
    return l;
}

QString AyudaRejilla() { return QStringLiteral("[Ins]->Añadir.  [Enter]-> Modificar.  [Supr]->Borrar."); }

namespace {
// The index of a box name "prefijo(i)"; -1 for any other.
int indiceCaja(const QString &c, const char *prefijo)
{
    // "Txtnum(12)" has 10 characters and the prefix with its bracket 7, so mid takes 10 - 7 - 1 =
    // 2 characters, "12", and the index is 12. The last character is dropped without being checked
    // as a bracket, and an inside that is not a number gives 0.
    const QString p = QLatin1String(prefijo) + QLatin1Char('(');
    return c.startsWith(p) ? c.mid(p.size(), c.size() - p.size() - 1).toInt() : -1;
}
}

// A name of another kind gets index -1, for which Numero finds no box, so the caller reads 0 and
// cannot tell it from a box holding 0.
double Controles::numero(const QString &c) const
{
    txtNum *t = Numero(ventana_, indiceCaja(c, "Txtnum"));
    return t ? t->Valor() : 0;
}

// A name without a box is ignored, so a value meant for a box this window lacks is dropped without
// a message.
void Controles::ponNumero(const QString &c, double v)
{
    if (txtNum *t = Numero(ventana_, indiceCaja(c, "Txtnum")))
        t->setValor(v);
}

QString Controles::texto(const QString &c) const
{
    txtLetras *t = Texto(ventana_, indiceCaja(c, "Txttex"));
    return t ? t->text() : QString();
}

void Controles::ponTexto(const QString &c, const QString &v)
{
    if (txtLetras *t = Texto(ventana_, indiceCaja(c, "Txttex")))
        t->setText(v);
}

// The NIF and address number of the company come out of the same call that gives its name, and the
// caller's nif and ndir are replaced together at the end.
void MuestraEmpresa(long emp, const Cajas &c, QString &nif, int &ndir)
{
    c.LblEje->setText(QString::number(Edition::actual().ano()));
    c.Txtemp->setText(QString::number(emp));
    QString n, modo;
    int d = 0;
    c.Lblnemp->setText(QStringLiteral(" ") + ComunMod::DatosEmpresa(emp, n, d, modo));
    nif = n;
    ndir = d;
}

// findChild searches the whole tree under the window, so a box may sit inside any frame. The
// answer is null for a negative index or a missing box, and callers have to test it.
txtLetras *Texto(const QWidget *ventana, int i)
{
    return i < 0 ? nullptr : ventana->findChild<txtLetras *>(QStringLiteral("Txttex(%1)").arg(i));
}

txtNum *Numero(const QWidget *ventana, int i)
{
    return i < 0 ? nullptr : ventana->findChild<txtNum *>(QStringLiteral("Txtnum(%1)").arg(i));
}

int Filas(const QAbstractItemView *rejilla) { return rejilla && rejilla->model() ? rejilla->model()->rowCount() : 0; }

// Keys count from 1 and 0 means no valid key: with ultima 'G', " c" gives 3, while "H", "AB" and
// an empty text give 0. CargaClaves and EligeClave use the same convention.
int IndiceClave(const QString &letra, char ultima)
{
    const QString l = letra.trimmed().toUpper();
    if (l.size() != 1 || l.at(0) < QLatin1Char('A') || l.at(0) > QLatin1Char(ultima))
        return 0;
    return l.at(0).unicode() - 'A' + 1;
}

// Columns beyond the headings are hidden, not removed, so the query can carry extra fields that
// ColumnaActual still reads.
void ColumnasLineas(GridDatos *rejilla, const QStringList &cabeceras)
{
    constexpr int tw = Familia::kTwips;
    ModeloRecordset *m = rejilla->modelo();
    for (int c = 0; c < m->columnCount(); ++c) {
        rejilla->setColumnHidden(c, c >= cabeceras.size());
        if (c < cabeceras.size())
            m->ponCabecera(c, cabeceras.at(c));
    }
    // The widths are given in twips and brought to pixels by an integer division, which drops the
    // remainder.
    rejilla->setColumnWidth(0, 800 / tw);
    rejilla->setColumnWidth(1, 300 / tw);
    rejilla->setColumnWidth(2, 1500 / tw);
    rejilla->setColumnWidth(3, 6000 / tw);
    // A current row is needed for ColumnaActual to answer, so the first one is chosen when there
    // are lines.
    if (m->rowCount() > 0)
        rejilla->setCurrentIndex(m->index(0, 0));
}

// Fills the window's three pointers and returns a row with no parent, which the caller must add to
// a layout. The picture gets the event filter by hand because Etiqueta installs none, while Enlace
// does it for the text; a click on either then reaches the window.
QHBoxLayout *EnlaceBloqueo(QWidget *ventana, const QString &texto, ListaImagenes *&imagenes, QLabel *&ImgBloqueo,
                           QLabel *&LblBloqueo)
{
    imagenes = ModComImpConKex::CreaImagenesBloqueo(ventana);
    ImgBloqueo = Etiqueta(QString(), ventana, QStringLiteral("ImgBloqueo"));
    LblBloqueo = Enlace(ventana, texto, QStringLiteral("LblBloqueo"));
    ImgBloqueo->installEventFilter(ventana);
    auto *fila = new QHBoxLayout;
    fila->addWidget(ImgBloqueo);
    fila->addWidget(LblBloqueo);
    return fila;
}

// Switches the lock of the whole return, under period 0. The caller's flag changes only once the
// guarded write has gone through, so a refusal, an SQL error or another workstation's change
// leaves it as it was and gives false. Only unlocking asks first.
bool CambiaBloqueo(const QString &modelo, long emp, bool &bloqueado, CopiaLeida &copia,
                   const std::function<void()> &recarga)
{
    try {
        // A filed return is not unlocked without saying so.
        if (bloqueado && !ComunI::ConfirmaDesbloqueo(emp, modelo, 0, QString()))
            return false;
        // The lambda reads bloqueado while it still holds the old state: a locked return writes
        // "N", an open one "S". Flipping the flag before this call would write the state it
        // already has.
        copia.Graba([&] {
            ComunI::CambiaBloqueo(bloqueado ? QStringLiteral("N") : QStringLiteral("S"), emp, modelo, 0, QString());
        });
    } catch (const ErrorSql &) {
        return false;
    } catch (const CambioAjeno &e) {
        CambiosEditor::AvisaCambioAjeno(e, recarga);
        return false;
    }
    bloqueado = !bloqueado;
    ComunI::Mensaje(bloqueado ? QStringLiteral("Modelo bloqueado") : QStringLiteral("Modelo Desbloqueado"), ComunI::vbInformation);
    return true;
}

QHBoxLayout *Titulo(QWidget *padre, const QString &modelo, const QString &descripcion)
{
    auto *titulo = new QHBoxLayout;
    auto *lnum = Etiqueta(modelo, padre);
    QFont grande = lnum->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lnum->setFont(grande);
    auto *ldes = Etiqueta(descripcion, padre);
    QFont negrita = ldes->font();
    negrita.setBold(true);
    ldes->setFont(negrita);
    titulo->addWidget(Etiqueta(QStringLiteral("Modelo"), padre));
    titulo->addWidget(lnum);
    titulo->addSpacing(12);
    titulo->addWidget(ldes, 1);
    return titulo;
}

// Lays out company, year and key at the rows and columns given by d, and hands the new widgets
// back through cajas, which MuestraEmpresa later fills. The returned grid has no parent until the
// caller places it.
QGridLayout *CabeceraEditor(QWidget *padre, const Disposicion &d, const Cajas &cajas)
{
    auto *emp = new txtLetras(padre);
    emp->setObjectName(QStringLiteral("Txtemp"));
    auto *clave = new txtLetras(padre);
    clave->setObjectName(QStringLiteral("TdesCla"));
    // Company and key are shown, not typed: locked and out of the focus order, so the key changes
    // through the list and not by keyboard.
    for (txtLetras *t : {emp, clave}) {
        t->setLocked(true);
        t->setTag(QStringLiteral("NO"));
        t->setFocusPolicy(Qt::NoFocus);
    }
    emp->setFixedWidth(d.anchoEmpresa);
    auto *nombre = Etiqueta(QString(), padre, QStringLiteral("Lblnemp"));
    nombre->setFrameShape(QFrame::StyledPanel);
    auto *eje = Etiqueta(QString(), padre, QStringLiteral("LblEje"));
    eje->setFrameShape(QFrame::StyledPanel);
    eje->setFixedWidth(d.anchoEjercicio);
    auto *boton = new QvBoton(QStringLiteral("..."), padre);
    boton->setObjectName(QStringLiteral("CmdDes"));
    boton->setFixedWidth(d.anchoBoton);

    auto *g = new QGridLayout;
    g->addWidget(Etiqueta(QStringLiteral("Empresa..."), padre), d.filaEmpresa, d.columnaEmpresa);
    g->addWidget(emp, d.filaEmpresa, d.columnaEmpresa + 1);
    g->addWidget(nombre, d.filaEmpresa, d.columnaEmpresa + 2);
    g->addWidget(Etiqueta(QStringLiteral("Ejercicio..."), padre), d.filaEjercicio, d.columnaEjercicio);
    g->addWidget(eje, d.filaEjercicio, d.columnaEjercicio + 1);
    g->addWidget(Etiqueta(QStringLiteral("Clave.."), padre), d.filaClave, d.columnaClave);
    // The key box spans two columns, which is why the button stands at +3: with columnaClave 0 the
    // caption is in 0, the box in 1 and 2, the button in 3.
    g->addWidget(clave, d.filaClave, d.columnaClave + 1, 1, 2);
    g->addWidget(boton, d.filaClave, d.columnaClave + 3, Qt::AlignLeft);
    g->setColumnStretch(d.columnaEmpresa + 2, 1);
    cajas.Txtemp = emp;
    cajas.Lblnemp = nombre;
    cajas.LblEje = eje;
    cajas.TdesCla = clave;
    cajas.CmdDes = boton;
    return g;
}

// Opens the key list under the key box, or closes it when it is open. The size comes from the
// first row's height, so the list should be filled first: rows of 18 pixels and filas 5 give 18 *
// 5 + 30 = 120.
void AlternaLista(QTreeWidget *lista, QWidget *ventana, QWidget *clave, int ancho, int filas, QWidget *rejilla)
{
    if (lista->isHidden()) {
        // The list is placed by hand and not by a layout, so the box's lower left corner is
        // translated into the window's coordinates, and raise puts the list above its sibling
        // widgets.
        const QPoint p = clave->mapTo(ventana, QPoint(0, clave->height()));
        lista->setGeometry(p.x(), p.y() + 2, ancho, lista->sizeHintForRow(0) * filas + 30);
        lista->raise();
        lista->show();
        lista->setFocus();
        return;
    }
    // The focus is moved before the list is hidden; otherwise Qt would pass it on to a widget of
    // its own choosing. A disabled grid cannot take it.
    if (rejilla->isEnabled())
        rejilla->setFocus();
    lista->hide();
}

// Column 0 is kept for the tick that CargaClaves sets, and column 1 must begin with the key
// letter, since its first character is what elige receives. Where the platform activates items on
// a single click both signals arrive for one click, so elige has to bear being called twice.
QTreeWidget *ListaClaves(QWidget *padre, std::function<void(const QString &clave)> elige)
{
    auto *l = new QTreeWidget(padre);
    l->setObjectName(QStringLiteral("ListView1"));
    l->setColumnCount(2);
    l->setHeaderLabels({QString(), QStringLiteral("Descripción")});
    l->setRootIsDecorated(false);
    l->header()->resizeSection(0, 24);
    l->hide();
    // A click chooses the key, as Enter and a double click do.
    QObject::connect(l, &QTreeWidget::itemActivated, padre, [elige](QTreeWidgetItem *it) { elige(it->text(1).left(1)); });
    QObject::connect(l, &QTreeWidget::itemClicked, padre, [elige](QTreeWidgetItem *it) { elige(it->text(1).left(1)); });
    return l;
}

// antes runs ahead of every button, closing included, and may be left empty. genera, cierra and
// empresa may not: calling an empty std::function throws.
Qvtool *BarraEmpresa(QWidget *padre, const QList<Extra> &extras, AccionesEmpresa acciones)
{
    auto *b = new Qvtool(padre);
    b->setObjectName(QStringLiteral("Qvtool1"));
    for (Qvtool::Boton x : {Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Grabar})
        b->setBotonVisible(x, false);
    for (int i = 0; i < extras.size(); ++i)
        b->setExtra(i + 1, extras.at(i).texto, extras.at(i).ayuda, extras.at(i).imagen);
    QObject::connect(b, &Qvtool::ButtonClick, padre, [a = std::move(acciones)](int ev) {
        if (a.antes)
            a.antes();
        switch (ev) {
        case Qvtool::EvPrimero: a.genera(); break;
        case Qvtool::EvCerrar: a.cierra(); break;
        case Qvtool::EvAnterior: a.empresa(false); break;
        case Qvtool::EvSiguiente: a.empresa(true); break;
        // The distance from EvExtra1 is the position in the list, so EvExtra2 runs extras.at(1);
        // this needs the three event values to be consecutive. A button without an action does
        // nothing.
        case Qvtool::EvExtra1:
        case Qvtool::EvExtra2:
        case Qvtool::EvExtra3:
            if (const int n = ev - Qvtool::EvExtra1; n < a.extras.size() && a.extras.at(n))
                a.extras.at(n)();
            break;
        default: break;
        }
    });
    return b;
}

// The first button, Primero, adds a line here: it calls edita with "A", and Modificar calls it
// with "M". The callbacks are copied into the connection, so changing acciones afterwards has no
// effect on this bar.
Qvtool *BarraLineas(QWidget *padre, const AccionesLineas &acciones)
{
    auto *b = new Qvtool(padre);
    b->setObjectName(QStringLiteral("Qvtool2"));
    b->setGenerar(false);
    for (Qvtool::Boton x : {Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Cerrar})
        b->setBotonVisible(x, false);
    QObject::connect(b, &Qvtool::ButtonClick, padre, [a = acciones](int ev) {
        switch (ev) {
        case Qvtool::EvPrimero: a.edita(QStringLiteral("A")); break;
        case Qvtool::EvModificar: a.edita(QStringLiteral("M")); break;
        case Qvtool::EvBorrar: a.borra(); break;
        case Qvtool::EvFiltro: a.filtra(); break;
        case Qvtool::EvGrabar: a.graba(); break;
        default: break;
        }
    });
    return b;
}

// navegando is true while the user moves through the grid and false while a line is being edited.
// Locked turns all five off. Editing leaves only Grabar on. Browsing an empty grid leaves Primero,
// so that a first line can be added, and Filtro only with filtroSinFilas; with lines present
// everything but Grabar is on.
void EstadoLineas(Qvtool *barra, bool navegando, bool bloqueado, bool vacia, bool filtroSinFilas)
{
    for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Grabar}) {
        bool on = !bloqueado;
        if (on) {
            if (b == Qvtool::Grabar)
                on = !navegando;
            else if (b == Qvtool::Primero || (b == Qvtool::Filtro && filtroSinFilas))
                on = navegando;
            else
                on = navegando && !vacia;
        }
        barra->HabiBoton(Qvtool::indice(b), on);
    }
}

// Each key obeys the state of its button, so the rules of EstadoLineas hold for the keyboard too.
// F2 has no button of its own and follows Filtro, and it counts only when revisa is given. False
// means the key was not used, also when its button is off, and the caller can let it go on to the
// grid.
bool TeclaLineas(const QKeyEvent *k, const Qvtool *barra, const AccionesLineas &a, bool permitido)
{
    const auto on = [&](Qvtool::Boton b) { return permitido && barra->BotonHabilitado(Qvtool::indice(b)); };
    const int t = k->key();
    if (t == Qt::Key_Insert && on(Qvtool::Primero))
        a.edita(QStringLiteral("A"));
    else if ((t == Qt::Key_Return || t == Qt::Key_Enter) && on(Qvtool::Modificar))
        a.edita(QStringLiteral("M"));
    else if (t == Qt::Key_Delete && on(Qvtool::Borrar))
        a.borra();
    else if (t == Qt::Key_F2 && a.revisa && on(Qvtool::Filtro))
        a.revisa();
    else if (t == Qt::Key_F3 && on(Qvtool::Filtro))
        a.filtra();
    else
        return false;
    return true;
}

// barra is the window's own pointer, taken by reference and read at each double click, so the grid
// may be built before the toolbar. The pointer variable must therefore outlive the grid, and a
// temporary must not be passed.
GridDatos *RejillaLineas(QWidget *ventana, const QString &nombre, Qvtool *const &barra, std::function<void()> modifica)
{
    auto *g = new GridDatos(ventana);
    g->setObjectName(nombre);
    ComGrid::FormateaGrid(*g, 0, false, 0, false);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->installEventFilter(ventana);
    QObject::connect(g, &QAbstractItemView::doubleClicked, ventana, [&barra, modifica = std::move(modifica)] {
        if (barra->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            modifica();
    });
    return g;
}

namespace {
// Compares without regard to case. The anchors demand the whole name, so "cod" does not match
// "b190_cod". The column goes into the pattern as it is and must hold no characters special to
// regular expressions. An absent column gives -1.
int columnaDe(const Recordset &rs, const QString &columna)
{
    return int(rs.nombresCampos().indexOf(
        QRegularExpression(QStringLiteral("^") + columna + QStringLiteral("$"), QRegularExpression::CaseInsensitiveOption)));
}
}

// False for an empty grid, no current row or an unknown column, and valor is then left untouched.
bool ColumnaActual(const GridDatos *rejilla, const QString &columna, QVariant &valor)
{
    const QModelIndex i = rejilla->currentIndex();
    const ModeloRecordset *m = rejilla->modelo();
    if (!i.isValid() || m->rowCount() == 0)
        return false;
    const Recordset &rs = m->recordset();
    const int c = columnaDe(rs, columna);
    if (c < 0)
        return false;
    // The row on screen need not be the recordset's row once the grid is sorted or filtered;
    // filaOrigen translates it.
    valor = rs.filas().value(m->filaOrigen(i.row())).value(c);
    return true;
}

// Puts the grid on the first line with this code, as after saving it. When no line matches, the
// current row stays where it was.
void SituaEnCodigo(GridDatos *rejilla, const QString &columna, int codigo)
{
    const ModeloRecordset *m = rejilla->modelo();
    const Recordset &rs = m->recordset();
    const int c = columnaDe(rs, columna);
    for (int f = 0; f < m->rowCount(); ++f)
        if (rs.filas().value(m->filaOrigen(f)).value(c).toInt() == codigo) {
            rejilla->setCurrentIndex(rejilla->model()->index(f, 0));
            break;
        }
}

// Works as a switch: with the filter bar open it calls quita, otherwise it opens filtering at the
// first row.
void Filtra(GridDatos *rejilla, const std::function<void()> &quita)
{
    if (rejilla->barraFiltro())
        quita();
    else
        ComGrid::FocoPrimeraFila(*rejilla);
}

// The conditions go first and the bar after them, so recarga fills a grid that no longer has a
// filter. Whether the grid is enabled is asked after the reload, which may have changed it.
void QuitaFiltro(GridDatos *rejilla, const std::function<void()> &recarga, bool foco)
{
    ComGrid::LimpiaFiltroColumnas(*rejilla);
    rejilla->ponBarraFiltro(false);
    recarga();
    if (foco && rejilla->isEnabled())
        rejilla->setFocus();
}

// Shows the help of whatever gets the focus: the grid's own text, or the tooltip of another
// widget. Entering the grid also closes the key list. True only says that the event was a FocusIn;
// an eventFilter that returned it as its own result would keep the event from the widget.
bool AyudaFoco(QObject *o, const QEvent *e, const QWidget *rejilla, QTreeWidget *lista, QLabel *ayuda,
               const QString &ayudaRejilla)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    if (o == rejilla) {
        lista->hide();
        ayuda->setText(ayudaRejilla);
    } else if (auto *w = qobject_cast<QWidget *>(o)) {
        ayuda->setText(w->toolTip());
    }
    return true;
}

// Fills the list and ticks the keys that the query's first column returns. indice counts from 1
// and must follow the order of claves: a key with index 3 ticks the third item, topLevelItem(2).
// Other results are skipped.
void CargaClaves(QTreeWidget *lista, const QStringList &claves, const QString &sql, const QList<QVariant> &p,
                 const std::function<int(const QString &clave)> &indice)
{
    lista->clear();
    for (const QString &c : claves) {
        auto *it = new QTreeWidgetItem(lista, {QString(), c});
        it->setData(0, Qt::UserRole, c.left(1));
    }
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, sql, p, Mmain::Valores().ConnModelos);
    } catch (const ErrorSql &) {
        // The keys are already in the list, so after a failed query it can still be used, only
        // without ticks.
        return;
    }
    for (const QVector<QVariant> &f : rs.filas()) {
        const int i = indice(f.value(0).toString());
        if (i > 0 && i <= lista->topLevelItemCount())
            lista->topLevelItem(i - 1)->setText(0, QStringLiteral("✓"));
    }
}

// An index of 0 or less leaves the box as it was, but the list closes in either case. The result
// tells the caller whether to go on with a new key.
bool EligeClave(QTreeWidget *lista, txtLetras *caja, int indice, const QString &texto)
{
    const bool elegida = indice > 0;
    if (elegida) {
        caja->setText(texto);
        lista->setCurrentItem(lista->topLevelItem(indice - 1));
    }
    lista->hide();
    return elegida;
}

// The shortcuts work while the focus is in the window or one of its children, so two open editors
// do not answer the same key. Page Down saves only while Grabar is enabled, that is, while a line
// is being edited. barraLineas is kept as a pointer and must live as long as the window.
void Atajos(QWidget *ventana, std::function<void()> escape, Qvtool *barraLineas, std::function<void()> grabar,
            std::function<void(bool siguiente)> empresa)
{
    auto atajo = [ventana](Qt::Key k, std::function<void()> f) {
        auto *s = new QShortcut(QKeySequence(k), ventana);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(s, &QShortcut::activated, ventana, std::move(f));
    };
    atajo(Qt::Key_Escape, std::move(escape));
    atajo(Qt::Key_PageDown, [barraLineas, grabar = std::move(grabar)] {
        if (barraLineas->BotonHabilitado(Qvtool::indice(Qvtool::Grabar)))
            grabar();
    });
    atajo(Qt::Key_F8, [empresa] { empresa(false); });
    atajo(Qt::Key_F9, [empresa] { empresa(true); });
}

namespace {
// Describes a run for one company by giving it as both ends of the range. opciones goes in last,
// and insert replaces an existing key, so a caller can override any of these values.
QVariantMap deLaEmpresa(const QString &modelo, long emp, int periodo, const QVariantMap &opciones)
{
    QVariantMap p{{QStringLiteral("DesdeEmp"), qint64(emp)}, {QStringLiteral("HastaEmp"), qint64(emp)},
                  {QStringLiteral("Periodo"), periodo}, {QStringLiteral("DesdeUnaEmpresa"), true},
                  {QStringLiteral("Modelo"), modelo}};
    for (auto i = opciones.cbegin(); i != opciones.cend(); ++i)
        p.insert(i.key(), i.value());
    return p;
}
}

void Genera(const QString &modelo, long emp, int periodo, const QVariantMap &opciones)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.GeneraModelos"), deLaEmpresa(modelo, emp, periodo, opciones));
}

// The defaults ask for the file and not the draft; opciones replaces them, and then the merged map
// is laid over the company's values. Passing Borrador as true is enough to ask for the draft.
void Fichero(const QString &modelo, long emp, const QVariantMap &opciones)
{
    QVariantMap o{{QStringLiteral("Fichero"), true}, {QStringLiteral("Salida"), QString()}, {QStringLiteral("Borrador"), false}};
    for (auto i = opciones.cbegin(); i != opciones.cend(); ++i)
        o.insert(i.key(), i.value());
    AccionesPrincipal::Ejecuta(QStringLiteral("ComunI.ListaModelos"), deLaEmpresa(modelo, emp, 0, o));
}

// Works on a copy, so a cancelled choice leaves the caller's company unchanged.
bool Posiciona(const QString &modelo, long &emp)
{
    long e = emp;
    int periodo = 0;
    if (!ComunI::PosicionaModelo(e, periodo, modelo))
        return false;
    emp = e;
    return true;
}

// A result of 0 or less means there is no company on that side, and emp keeps its value so that
// the window can stay on the current one.
bool EmpresaContigua(const QString &modelo, long &emp, bool adelante)
{
    const long e = ComunMod::EmpresaSiguiente(modelo, emp, 0, adelante, QString());
    if (e <= 0)
        return false;
    emp = e;
    return true;
}

// Last year's lines are carried over directly, while the other source goes through the import
// window under the name of the model plus "Act": "190" becomes "190Act".
void Importa(const QString &modelo, long emp, const QString &cif, bool anoAnterior)
{
    if (anoAnterior)
        ComunI::TraspasoAnoAnterior(modelo, emp, cif);
    else
        AccionesPrincipal::Ejecuta(QStringLiteral("FrmImp"), {{QStringLiteral("Modelo"), modelo + QStringLiteral("Act")},
                                                               {QStringLiteral("Emp"), qint64(emp)},
                                                               {QStringLiteral("CifE"), cif}});
}

// For "190" this reads b190_nif and the name fields from mod190. COALESCE is needed because
// joining with a null gives null and would lose the whole name. condicion is joined after arg has
// run, so a percent sign in it is not taken for a placeholder; its values travel in p.
void CompruebaNifs(const QString &modelo, const QString &condicion, const QList<QVariant> &p, const QString &resto)
{
    const QString b = QStringLiteral("b") + modelo;
    const QString sql = QStringLiteral("SELECT %1_nif AS Nif, TRIM(COALESCE(%1_ape1, '') || ' ' || COALESCE(%1_ape2, '') || ' ' "
                                       "|| COALESCE(%1_nom, '')) AS Nombre FROM mod%2 WHERE ")
                            .arg(b, modelo)
                        + condicion + resto;
    ClsValNifWeb v;
    v.ComprobarPorConsulta(sql, Mmain::Valores().ConnModelos, p);
}

void AbreNifIndividual()
{
    Mutilidades::AbreDocumento(ComunI::DireccionAeat(ComunI::SitioAeat::Sede) + QStringLiteral("/wlpl/BUGC-JDIT/Cnec"), 3);
}

void AbrePreguntasFrecuentes()
{
    Mutilidades::AbreDocumento(QStringLiteral("https://") + ComunI::HostAeat(QStringLiteral("WebSoporte"), QStringLiteral("www.kardo.es"))
                                   + QStringLiteral("/ayuda/preguntas") + Edition::actual().ano2() + QStringLiteral(".pdf"),
                               1);
}

// The result is false by design, so that a check can end with "return Falla(...)" as Representante
// does. With an empty text only the focus moves, for when the user has already been told.
bool Falla(const QString &texto, QWidget *foco)
{
    if (!texto.isEmpty())
        ComunI::Mensaje(texto, ComunI::vbInformation);
    if (foco)
        foco->setFocus();
    return false;
}

// The box takes whatever Validar returns for the typed NIF; an empty box is left alone, so a field
// that is not compulsory stays empty.
void CompletaNif(txtLetras *t)
{
    const QString s = t->text().trimmed();
    if (s.isEmpty())
        return;
    Vnif v;
    v.setNIF(s);
    t->setText(v.Validar(s));
}

// The representative is completed first, even when none is required. Then only a NIF beginning
// with K, the letter for Spanish minors under 14, demands one: K with an empty representative
// shows the message and moves the focus there.
bool Representante(const txtLetras *nif, txtLetras *representante)
{
    CompletaNif(representante);
    if (!nif->text().trimmed().toUpper().startsWith(QLatin1Char('K')) || !representante->text().trimmed().isEmpty())
        return true;
    return Falla(QStringLiteral("El NIF del representante legal es obligatorio para los menores de 14 años"), representante);
}

// Opens the code list only for an empty box and keeps the first two characters of the choice, the
// code without its description. False means the box is still empty, so the caller's check stops
// there.
bool EligeSiVacia(txtLetras *t, const QString &lista)
{
    if (!t->text().trimmed().isEmpty())
        return true;
    t->setText(ComunMod::EligeXml(lista).left(2));
    t->setFocus();
    return !t->text().trimmed().isEmpty();
}

// Builds the WHERE text and appends its values to p in the order of the question marks, so
// anything already in p must belong to placeholders standing earlier. For "190", key "A" and code
// 7, without the regime, it gives five conditions, the last two on b190_cla and b190_cod. Each
// piece ends in a space so that more can follow.
QString Condicion(const QString &modelo, long emp, bool regimen, const QString &clave, int codigo, QList<QVariant> &p)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString b = QStringLiteral("AND b") + modelo;
    QString w = QStringLiteral("emp = ? AND ano = ? AND apli = ? ");
    p << qint64(emp) << Edition::actual().ano() << v.Apli;
    if (regimen && v.Apli == QLatin1String("N")) {
        w += QStringLiteral("AND reg = ? ");
        p << v.Regimen;
    }
    // Tested for null, not for empty: an empty key that is not null still adds the condition, and
    // only a null one covers every key.
    if (!clave.isNull()) {
        w += b + QStringLiteral("_cla = ? ");
        p << clave;
    }
    if (codigo != 0) {
        w += b + QStringLiteral("_cod = ? ");
        p << codigo;
    }
    return w;
}

// Deletes the current line after asking, guarded by the copy. tras runs only when the deletion was
// not refused, since a refusal is handled through recarga.
void BorraLinea(QTreeWidget *lista, GridDatos *rejilla, const QString &nombre, CopiaLeida &copia,
                const std::function<void()> &borra, const std::function<void()> &tras, const std::function<void()> &recarga)
{
    lista->hide();
    if (Filas(rejilla) == 0)
        return;
    if (ConfirmaBorrado(nombre)) {
        bool hecho = true;
        try {
            // When ErrorSql is thrown the assignment never happens and hecho stays true, so tras
            // runs after a failed deletion as well and can show the stored lines.
            hecho = CambiosEditor::GrabaGuardada(copia, borra, recarga);
        } catch (const ErrorSql &) {
            // Shown by the data layer; the grid shows what is stored.
        }
        if (hecho)
            tras();
    }
    if (rejilla->isEnabled())
        rejilla->setFocus();
}

// Each press hides the key list and then takes one step back: it removes the first open filter, or
// else leaves the line being edited, or else closes the window. An enabled detalle means a line is
// being edited, and puedeDejar can then keep the user in it.
void Escape(QWidget *ventana, QTreeWidget *lista, const QList<FiltroRejilla> &filtros, const QWidget *detalle,
            const std::function<bool()> &puedeDejar, const std::function<void()> &sal)
{
    lista->hide();
    for (const FiltroRejilla &f : filtros)
        if (f.rejilla->barraFiltro()) {
            f.quita();
            return;
        }
    if (!detalle->isEnabled())
        ventana->close();
    else if (puedeDejar())
        sal();
}

// The next code within condicion; a result of 0 or less becomes 1, so codes start at 1. Condicion
// depends on this, as it takes a code of 0 to mean no code at all.
int SiguienteCodigo(const QString &modelo, const QString &condicion, const QList<QVariant> &p)
{
    const int codigo = ModSQL::SiguienteCodigo(Mmain::Valores().ConnModelos, QStringLiteral("Mod") + modelo,
                                               QStringLiteral("b") + modelo + QStringLiteral("_cod"), condicion, p, 0, true)
                           .toInt();
    return codigo <= 0 ? 1 : codigo;
}

bool ConfirmaBorrado(const QString &nombre)
{
    return ComunI::Mensaje(QStringLiteral("¿ Está seguro de Borrar el Perceptor Actual ? \r\n") + nombre,
                           ComunI::vbYesNo | ComunI::vbQuestion)
           == ComunI::vbYes;
}

// Saves a line and resets the state of its return inside one guarded step. False means that graba
// refused or that another workstation had changed the return; an ErrorSql is not caught here and
// passes to the caller.
bool GrabaConEstado(const QString &modelo, const QString &condicion, const QList<QVariant> &p, CopiaLeida &copia,
                    const std::function<bool()> &graba, const std::function<void()> &recarga)
{
    bool grabada = false;
    try {
        copia.Graba([&] {
            grabada = graba();
            if (!grabada)
                return;
            // The date belongs to the SET, which stands before the WHERE, so it has to precede the
            // values of condicion: zero date, company, year and so on.
            QList<QVariant> q{TablaCampo::FechaCeroTabla()};
            q << p;
            ModSQL::EjecutaSql(QStringLiteral("UPDATE ") + IdentificadorSeguro(QStringLiteral("mod") + modelo)
                                   + QStringLiteral(" SET list = 'G', fecpres = ? WHERE ") + condicion,
                               q, Mmain::Valores().ConnModelos, true);
        });
    } catch (const CambioAjeno &e) {
        CambiosEditor::AvisaCambioAjeno(e, recarga);
        return false;
    }
    return grabada;
}

// Takes the copy that the guarded saves, deletions and lock changes are compared with. Read it
// together with the lines on screen: a copy taken later would already contain another
// workstation's change and let it be overwritten unnoticed.
void LeeCopia(CopiaLeida &copia, const QString &modelo, long emp, const QString &condicion, const QList<QVariant> &p)
{
    try {
        copia.Lee(modelo, QStringLiteral("mod") + modelo, condicion, p, emp, 0);
    } catch (const ErrorSql &) {
        // Shown by the data layer; the failed read refuses a save until one goes through.
    }
}

}
