/*
 * Common base of the modal windows that ask for companies, period and payment data before a model
 * is run or listed. Factory methods build the controls under fixed object names, check methods
 * validate them, and leeListado copies them into a plain structure. Closing hides the window and
 * leaves the outcome in Tag: marcaSalida_ after leaving, empty after accepting. Keys are handled
 * centrally by an event filter that leads to Acepta or Sale. The last period chosen for a model is
 * kept in a table shared by all these windows.
 */
#include "common/win/dialogo_ejecucion.h"

#include <QScreen>
#include <QHash>

#include "common/ejecuta_modelos.h"
#include "common/empresas.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/qvarcom.h"
#include "data/modsql.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "ui/acciones_principal.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

// Only the frame is set up here. marcaSalida_ is the text that Tag will hold when the user leaves
// without accepting, so it should not be empty, or the two endings would look alike.
DialogoEjecucion::DialogoEjecucion(const QString &nombre, const QString &titulo, const QString &marcaSalida,
                                   QWidget *parent)
    : QDialog(parent), marcaSalida_(marcaSalida)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
}

// The mark is set before hiding, because hiding a modal dialog ends its exec() and the caller may
// read Tag at once. The window is not destroyed, so its boxes can still be read.
void DialogoEjecucion::Sale()
{
    Tag = marcaSalida_;
    hide();
}

void DialogoEjecucion::cierraAceptado()
{
    Tag.clear();
    hide();
}

// QDialog also comes here when the title bar's close button is used, so that route leaves the same
// mark as the exit button.
void DialogoEjecucion::reject()
{
    Sale();
}

void DialogoEjecucion::showEvent(QShowEvent *e)
{
    // Esc and PageDown act in every control of the window.
    if (!filtros_) {
        // Done at the first showing because the controls are added after this base constructor has
        // finished. Widgets created after that first showing do not get the filter.
        filtros_ = true;
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    // A run made since the last showing may have produced a report, so the button's state is
    // worked out again each time.
    actualizaRelacion();
    QDialog::showEvent(e);
    activa();
    anchoDelTitulo();
}

// Widens the window so that its title fits, and never narrows it. A title of 400 pixels in bold
// asks for 530, limited to the available width of the screen.
void DialogoEjecucion::anchoDelTitulo()
{
    QFont negrita = font();
    negrita.setBold(true);
    int ancho = QFontMetrics(negrita).horizontalAdvance(windowTitle()) + 130;
    if (const QScreen *s = screen())
        ancho = qMin(ancho, s->availableGeometry().width());
    if (width() < ancho)
        resize(ancho, height());
}

bool DialogoEjecucion::event(QEvent *e)
{
    // Activation can also arrive before the window is visible; that case is left to showEvent,
    // which calls activa itself.
    if (e->type() == QEvent::WindowActivate && isVisible())
        activa();
    return QDialog::event(e);
}

// Returning true stops the key from reaching the control, so a box cannot act on it as well.
// PageDown is taken only when avPagAcepta is set; otherwise it goes on to the control.
bool DialogoEjecucion::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Escape) {
            Sale();
            return true;
        }
        if (k == Qt::Key_PageDown && avPagAcepta) {
            Acepta();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Connects Enter and the magnifier of a company box. trasAceptar is optional and runs only after
// the company has been accepted; when it returns true the key is zeroed, as it is when the check
// fails.
void DialogoEjecucion::conectaEmpresa(txtLetras *caja, std::function<bool()> trasAceptar)
{
    connect(caja, &CajaFamilia::KeyPress, this, [caja, trasAceptar](int, int &tecla) {
        if (tecla != 13)
            return;
        if (!ComunMod::CompruebaEmpresa(caja, false)) {
            tecla = 0;
            caja->setFocus();
            return;
        }
        if (trasAceptar && trasAceptar())
            tecla = 0;
    });
    // The magnifier opens the pick list of the companies (a typed name filters it);
    // left without a choice, the box keeps what it had.
    connect(caja, &CajaFamilia::Lupa, this, [caja](int) {
        // A number is removed before the check so that it starts from an empty box, whereas a name
        // stays in as the filter. The saved text is put back if nothing was chosen.
        const QString antes = caja->text();
        bool numero = false;
        antes.trimmed().toLongLong(&numero);
        if (numero)
            caja->setText(QString());
        if (!ComunMod::CompruebaEmpresa(caja, false))
            caja->setText(antes);
        caja->setFocus();
    });
}

// Turns Enter and Up on the list into moves to the next and previous control, so Up does not alter
// the choice.
void DialogoEjecucion::conectaListaPago(QComboBox *lista)
{
    struct Teclas : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            auto *w = static_cast<QWidget *>(o);
            switch (static_cast<QKeyEvent *>(e)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                w->nextInFocusChain()->setFocus();
                return true;
            case Qt::Key_Up:
                w->previousInFocusChain()->setFocus();
                return true;
            // These go on to their usual handling: Tab must still move the focus, and Escape and
            // PageDown belong to the window.
            case Qt::Key_Escape:
            case Qt::Key_PageDown:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return false;
            // Any other key, Down and letters included, is swallowed, so the payment type cannot
            // change by a stray key press while the list has the focus.
            default:
                return true;
            }
        }
    };
    // The list is the parent of the filter and deletes it with itself.
    lista->installEventFilter(new Teclas(lista));
}

// PeriodoNoValido returns the reason, and an empty one means valid. caja may be null, and it gets
// the focus only when it can take it.
bool DialogoEjecucion::compruebaPeriodo(const QString &modelo, const QString &mensu, int periodo, QWidget *caja)
{
    const QString error = ComunI::PeriodoNoValido(modelo, mensu, periodo);
    if (error.isEmpty())
        return true;
    ComunI::Mensaje(error, ComunI::vbInformation);
    if (caja && caja->isVisible() && caja->isEnabled())
        caja->setFocus();
    return false;
}

// Empty boxes are filled first, so leaving both blank passes as 1 to 9999. The digits are tested
// before the order because empresa() reads a name as 0, which would make the comparison
// meaningless. Equal limits are accepted, as in 5 to 5.
bool DialogoEjecucion::compruebaRangoGeneracion(txtLetras *desde, txtLetras *hasta)
{
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    rellenaRango(desde, hasta);
    QString aviso;
    txtLetras *foco = desde;
    // The message names the box that is wrong, and the focus goes to it.
    if (!numero.match(desde->text().trimmed()).hasMatch()) {
        aviso = QStringLiteral("El código de la empresa inicial debe ser numérico");
    } else if (!numero.match(hasta->text().trimmed()).hasMatch()) {
        aviso = QStringLiteral("El código de la empresa final debe ser numérico");
        foco = hasta;
    } else if (empresa(hasta) < empresa(desde)) {
        aviso = QStringLiteral("El código de empresa final debe ser superior al inicial");
    }
    if (aviso.isEmpty())
        return true;
    ComunI::Mensaje(aviso, ComunI::vbInformation);
    foco->setFocus();
    return false;
}

// Fills only what is blank and writes it into the boxes, so the user sees the range that will be
// used: 5 and blank becomes 5 to 9999.
void DialogoEjecucion::rellenaRango(txtLetras *desde, txtLetras *hasta)
{
    if (desde->text().trimmed().isEmpty())
        desde->setText(QStringLiteral("1"));
    if (hasta->text().trimmed().isEmpty())
        hasta->setText(QStringLiteral("9999"));
}

bool DialogoEjecucion::compruebaRangoListado(txtLetras *desde, txtLetras *hasta)
{
    rellenaRango(desde, hasta);
    // 0 to 0 in boxes the user can type in is every company, as in the generation; the
    // selection button sets 0 to 0 with the boxes disabled, and that stays the
    // companies marked.
    if (hasta->isEnabled() && empresa(desde) == 0 && empresa(hasta) == 0) {
        desde->setText(QStringLiteral("1"));
        hasta->setText(QStringLiteral("9999"));
    }
    QString aviso;
    if (empresa(desde) > empresa(hasta))
        aviso = QStringLiteral("La empresa final no puede ser inferior a la inicial");
    else if (empresa(hasta) == 0 && hasta->isEnabled())
        aviso = QStringLiteral("Debe especificar la empresa final");
    if (aviso.isEmpty())
        return true;
    ComunI::Mensaje(aviso, ComunI::vbInformation);
    hasta->setFocus();
    return false;
}

// Returns whether the run is for marked companies. When it is not, the boxes are enabled again but
// keep their text, so zeros from an earlier selection may remain; compruebaRangoListado turns
// those into 1 to 9999.
bool DialogoEjecucion::seleccionEmpresas(const QString &modelo, txtLetras *desde, txtLetras *hasta, QWidget *periodo,
                                         QWidget *siguiente)
{
    const bool marcadas =
        AccionesPrincipal::Ejecuta(QStringLiteral("Frmlin"), {{QStringLiteral("Modelo"), modelo}}).toBool();
    if (marcadas) {
        desde->setText(QStringLiteral("0"));
        hasta->setText(QStringLiteral("0"));
    }
    desde->setEnabled(!marcadas);
    hasta->setEnabled(!marcadas);
    if (!marcadas)
        desde->setFocus();
    else if (!periodo->isHidden() && periodo->isEnabled())
        periodo->setFocus();
    else
        siguiente->setFocus();
    return marcadas;
}

// Letters are allowed in a box for a number because a typed name serves to filter the pick list.
// Four characters match the highest default, 9999.
txtLetras *DialogoEjecucion::cajaEmpresa(QWidget *padre, const QString &nombre)
{
    auto *c = new txtLetras(padre);
    c->setObjectName(nombre);
    c->setMaxLength(4);
    c->setCaracteres(QStringLiteral("0123456789abcdefghijklmnñopqrstuvwxyzABCDEFGHIJKLMNÑOPQRSTUVWXYZ "));
    c->setLupa(true);
    return c;
}

// Starts out limited to quarters; ponClase raises the limit to 12 when the window works by months.
txtNum *DialogoEjecucion::cajaPeriodo(QWidget *padre)
{
    auto *t = new txtNum(padre);
    t->setObjectName(QStringLiteral("txtTrimestre"));
    t->setMaxLength(2);
    t->setEnteros(2);
    t->setDecimales(0);
    t->setNegativos(false);
    t->setLimite(4);
    return t;
}

QvBoton2 *DialogoEjecucion::boton(QBoxLayout *fila, const QString &nombre, const QString &texto)
{
    auto *b = new QvBoton2(texto, this);
    b->setObjectName(nombre);
    // In a QDialog, Enter presses an auto-default button. Turning that off leaves Enter to the
    // boxes, which use it to validate and move on.
    b->setAutoDefault(false);
    fila->addWidget(b);
    return b;
}

// padre is the context of the connection, so the callbacks stop when it is destroyed. Whatever
// they capture must live at least as long as padre.
Qvtool *DialogoEjecucion::barraGrabarCerrar(QWidget *padre, std::function<void()> grabar, std::function<void()> cerrar)
{
    auto *t = new Qvtool(padre);
    t->setObjectName(QStringLiteral("Qvtool1"));
    t->setSoloGrabarYCerrar();
    QObject::connect(t, &Qvtool::ButtonClick, padre, [grabar, cerrar](int ev) {
        if (ev == Qvtool::EvGrabar)
            grabar();
        else if (ev == Qvtool::EvCerrar)
            cerrar();
    });
    return t;
}

QLabel *DialogoEjecucion::cabecera(const QString &nombre, const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

Qvtool *DialogoEjecucion::barraListado(QBoxLayout *l)
{
    Qvtool *t = barraGrabarCerrar(this, [this] { Acepta(); }, [this] { Sale(); });
    l->addWidget(t);
    return t;
}

// Opens with nothing selected, so the index is -1 until a choice is made; 0 is monthly and 1
// quarterly.
QComboBox *DialogoEjecucion::listaModalidad(QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QStringLiteral("CmbTip300"));
    c->addItems({QStringLiteral("Mensual"), QStringLiteral("Trimestral")});
    c->setCurrentIndex(-1);
    return c;
}

// Creates both boxes, returns them through the reference parameters and connects their Enter and
// magnifier without a follow-up action.
void DialogoEjecucion::filasEmpresa(QFormLayout *form, QWidget *padre, txtLetras *&desde, txtLetras *&hasta,
                                    const QString &rotuloDesde, const QString &rotuloHasta)
{
    desde = cajaEmpresa(padre, QStringLiteral("txtEmpIni"));
    hasta = cajaEmpresa(padre, QStringLiteral("txtEmpFin"));
    form->addRow(rotuloDesde, desde);
    form->addRow(rotuloHasta, hasta);
    conectaEmpresa(desde);
    conectaEmpresa(hasta);
}

txtNum *DialogoEjecucion::filaPeriodo(QFormLayout *form, QWidget *padre, QLabel *&rotulo, const QString &texto)
{
    txtNum *t = cajaPeriodo(padre);
    rotulo = new QLabel(texto, padre);
    rotulo->setObjectName(QStringLiteral("Label3"));
    form->addRow(rotulo, t);
    return t;
}

// Meant for the last box to fill: Enter runs Acepta directly. The key is zeroed first, so it is
// already used up if Acepta hides the window.
void DialogoEjecucion::aceptaConEnter(CajaFamilia *caja)
{
    connect(caja, &CajaFamilia::KeyPress, this, [this](int, int &tecla) {
        if (tecla != 13)
            return;
        tecla = 0;
        Acepta();
    });
}

// Changes label, length and limit together so that they agree. The value in the box is not set
// here; periodoPropuesto gives a suitable one for the new kind.
void DialogoEjecucion::ponClase(QLabel *rotulo, txtNum *periodo, bool mensual)
{
    rotulo->setText(mensual ? QStringLiteral("Mes ( 1 - 12 )...................") : QStringLiteral("Trimestre (1/2/3/4)..........."));
    periodo->setMaxLength(mensual ? 2 : 1);
    periodo->setLimite(mensual ? 12 : 4);
}

// Returns the model label, still empty, for the window to fill in.
QLabel *DialogoEjecucion::cabeceraGeneracion(QBoxLayout *l, const QString &nombre)
{
    auto *banner = new QLabel(QStringLiteral("Generación de modelos"), this);
    banner->setObjectName(nombre);
    QFont f = banner->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    banner->setFont(f);
    l->addWidget(banner);
    auto *modelo = new QLabel(this);
    modelo->setObjectName(QStringLiteral("lblMod"));
    // f already carries the 4 extra points of the banner, so this leaves the model label 2 above
    // the base: from 9 points, 13 and 11.
    f.setPointSize(f.pointSize() - 2);
    modelo->setFont(f);
    l->addWidget(modelo);
    auto *rangos = new QLabel(QStringLiteral("Especificación de rangos"), this);
    rangos->setObjectName(QStringLiteral("Label11"));
    l->addWidget(rangos);
    return modelo;
}

// Unlike filasEmpresa, this leaves the boxes unconnected, so the window has to call conectaEmpresa
// for them and can pass its own follow-up action.
QFormLayout *DialogoEjecucion::rangoGeneracion(QBoxLayout *l, QGroupBox *&marco, txtLetras *&desde, txtLetras *&hasta)
{
    marco = new QGroupBox(this);
    auto *form = new QFormLayout(marco);
    desde = cajaEmpresa(marco, QStringLiteral("txtEmpIni"));
    hasta = cajaEmpresa(marco, QStringLiteral("txtEmpFin"));
    form->addRow(QStringLiteral("Empresa inicial......"), desde);
    form->addRow(QStringLiteral("Empresa final........"), hasta);
    l->addWidget(marco);
    return form;
}

txtLetras *DialogoEjecucion::cajaTrimestre(QWidget *padre)
{
    auto *t = new txtLetras(padre);
    t->setObjectName(QStringLiteral("txtTrimestre"));
    t->setSoloDigitos(true);
    t->setValorDefecto(QStringLiteral("1"));
    t->setText(QStringLiteral("1"));
    t->setAlignment(Qt::AlignCenter);
    return t;
}

// modelo is a function rather than a text because it is asked again at each use, which suits
// windows whose model can change while open.
QHBoxLayout *DialogoEjecucion::botonesGeneracion(QvBoton2 *&generar, QvBoton2 *&salir, QvBoton2 *&relacion,
                                                 std::function<QString()> modelo)
{
    auto *fila = new QHBoxLayout;
    generar = boton(fila, QStringLiteral("CmdGen"), QStringLiteral("Generar"));
    salir = boton(fila, QStringLiteral("CmdSal"), QStringLiteral("Salir"));
    relacion = botonRelacion(fila, ComunI::TipoRelacion::Generacion, std::move(modelo));
    connect(generar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(salir, &QPushButton::clicked, this, &DialogoEjecucion::Sale);
    return fila;
}

txtLetras *DialogoEjecucion::cajaComDev(QWidget *padre, QLabel *&etiqueta)
{
    auto *c = new txtLetras(padre);
    c->setObjectName(QStringLiteral("txtComDev"));
    c->setMaxLength(1);
    // Lower case is accepted here and turned into capitals by leeListado.
    c->setCaracteres(QStringLiteral("CDcd"));
    c->setValorDefecto(QStringLiteral("C"));
    c->setText(QStringLiteral("C"));
    etiqueta = new QLabel(QStringLiteral("Compensar (C) Devolver (D).."), padre);
    etiqueta->setObjectName(QStringLiteral("lblComDev"));
    return c;
}

// Read as text, not as a number, so leading zeros survive.
txtLetras *DialogoEjecucion::cajaJustificante(QWidget *padre)
{
    auto *c = new txtLetras(padre);
    c->setObjectName(QStringLiteral("txtNJust"));
    c->setMaxLength(13);
    c->setSoloDigitos(true);
    return c;
}

QvCheck *DialogoEjecucion::casilla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *c = new QvCheck(texto, padre);
    c->setObjectName(nombre);
    return c;
}

QGroupBox *DialogoEjecucion::grupoPago(const QString &titulo, QComboBox *&lista, QFormLayout *&form)
{
    auto *g = new QGroupBox(titulo, this);
    form = new QFormLayout(g);
    lista = new QComboBox(g);
    lista->setObjectName(QStringLiteral("Cmbdomic"));
    // The first character of each entry is the value that leeListado takes, "U" or "I"; rewording
    // an entry must keep it.
    lista->addItems({QStringLiteral("U - Domiciliación"), QStringLiteral("I  - Ingreso/Aplazamiento")});
    lista->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Tipo de declaración.............  "), lista);
    form->addRow(new QLabel(QStringLiteral("INGRESO: Si ya tiene NRC de la entidad financiera."), g));
    conectaListaPago(lista);
    return g;
}

// Stores the button, the kind and the model function in members, so a window can have only one
// such button: a second call would replace the first one's data. modelo must be callable, since an
// empty std::function throws when invoked.
QvBoton2 *DialogoEjecucion::botonRelacion(QBoxLayout *fila, ComunI::TipoRelacion tipo, std::function<QString()> modelo)
{
    relacion_ = boton(fila, QStringLiteral("CmdRelacion"), QStringLiteral("Última relación"));
    relacion_->setToolTip(QStringLiteral("Ver de nuevo la relación de la última ejecución del modelo"));
    tipoRelacion_ = tipo;
    modeloRelacion_ = std::move(modelo);
    connect(relacion_, &QPushButton::clicked, this, [this] {
        ComunI::MuestraUltimaRelacion(modeloRelacion_(), tipoRelacion_);
        actualizaRelacion();
    });
    return relacion_;
}

// Does nothing in windows that have no such button.
void DialogoEjecucion::actualizaRelacion()
{
    if (relacion_)
        relacion_->setEnabled(ComunI::HayUltimaRelacion(modeloRelacion_(), tipoRelacion_));
}

// Reads the controls without validating them, so the range and period checks belong before it.
// None of the pointers may be null. A payment list without a selection gives an empty text.
void DialogoEjecucion::leeListado(ValoresListado &r, const txtLetras *desde, const txtLetras *hasta, const txtNum *periodo,
                                  const QComboBox *domiciliacion, const txtLetras *justificante, const txtFec *fecha,
                                  const txtLetras *comDev, const QvCheck *copia, const QvCheck *efectivo)
{
    r.desde = empresa(desde);
    r.hasta = empresa(hasta);
    r.periodo = int(periodo->Valor());
    r.domiciliacion = domiciliacion->currentIndex() < 0 ? QString() : domiciliacion->currentText().left(1);
    r.justificante = justificante->text();
    r.fechaPresentacion = fecha->Fecha();
    r.compensarDevolver = comDev->text().toUpper();
    r.copia = ModSQL::ValorCheck(copia->Value() == 1, copia->Tag());
    r.efectivo = ModSQL::ValorCheck(efectivo->Value() == 1, efectivo->Tag());
}

int DialogoEjecucion::periodoActual(bool mensual)
{
    return QvaRCom::PeriodoActual(QDate::currentDate(), Edition::actual().ano(), mensual, QString());
}

namespace {
// A static inside a function is created at first use and lasts until the program ends, so choices
// outlive the windows that made them. Keys are in capitals, which makes the model code
// case-insensitive.
QHash<QString, DialogoEjecucion::Eleccion> &elecciones()
{
    static QHash<QString, DialogoEjecucion::Eleccion> h;
    return h;
}
}

// Returns a copy, so it stays valid if the table is later changed or cleared.
std::optional<DialogoEjecucion::Eleccion> DialogoEjecucion::ultimaEleccion(const QString &modelo)
{
    const auto i = elecciones().constFind(modelo.toUpper());
    if (i == elecciones().constEnd())
        return std::nullopt;
    return *i;
}

// A period out of range is ignored and the earlier choice stays: 12 is kept for a monthly model,
// while 5 for a quarterly one is not.
void DialogoEjecucion::recuerdaEleccion(const QString &modelo, bool mensual, int periodo)
{
    if (periodo < 1 || periodo > (mensual ? 12 : 4))
        return;
    elecciones().insert(modelo.toUpper(), Eleccion{mensual, periodo});
}

void DialogoEjecucion::olvidaElecciones() { elecciones().clear(); }

// A remembered period is offered only for the same kind. With month 7 remembered, asking for a
// quarter gives the current quarter instead, as 7 would mean nothing there.
int DialogoEjecucion::periodoPropuesto(const QString &modelo, bool mensual)
{
    const std::optional<Eleccion> e = ultimaEleccion(modelo);
    return e && e->mensual == mensual ? e->periodo : periodoActual(mensual);
}

// toLong gives 0 for blank or non-numeric text, so 0 may mean the number 0, an empty box or a
// name; callers that need the difference must test the text first.
long DialogoEjecucion::empresa(const txtLetras *caja)
{
    return caja->text().trimmed().toLong();
}

// A label that behaves as a link for mouse and keyboard. Its target is a dummy: QLabel does not
// open links by itself unless told to, so activation only runs accion.
QLabel *DialogoEjecucion::enlace(const QString &nombre, const QString &texto, std::function<void()> accion)
{
    auto *l = new QLabel(this);
    l->setObjectName(nombre);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    textoEnlace(l, texto);
    connect(l, &QLabel::linkActivated, l, [accion](const QString &) { accion(); });
    return l;
}

// Also serves to change the text later. Escaping makes a "&" or "<" appear as written rather than
// be read as markup, and the accessible name gets the plain text for screen readers.
void DialogoEjecucion::textoEnlace(QLabel *etiqueta, const QString &texto)
{
    etiqueta->setText(QStringLiteral("<a href=\"#\">") + texto.toHtmlEscaped() + QStringLiteral("</a>"));
    etiqueta->setAccessibleName(texto);
}
