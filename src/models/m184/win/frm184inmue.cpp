/*
 * Lists the property rows of one member line (Emp, year, application, Clave, Apunte) from mod184s
 * in a grid and lets the user change or delete one row at a time. The first show loads the grid;
 * an edit copies the current row into the boxes of the frame, and saving validates them, writes
 * the row and the member's entry in the property register, then reloads. The grid's current row is
 * the shared state: the field readers, the validation and the SQL keys take their values from it.
 * Saves and deletes raise Cambiado, and closing with it raised sums the rows back into the member
 * line in mod1841.
 */
#include "models/m184/win/frm184inmue.h"

#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QString conn() { return Mmain::Valores().ConnModelos; }
QString apli() { return Mmain::Valores().Apli; }
// The year is asked for on each call and, with apli() and Emp, scopes the queries on mod184s.
int ano() { return Edition::actual().ano(); }

}

Frm184Inmue::Frm184Inmue(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm184Inmue"));
    setWindowTitle(QStringLiteral("Relación de inmuebles"));
    setModal(true);
    construye();
}

Frm184Inmue::~Frm184Inmue() = default;

void Frm184Inmue::construye()
{
    auto *raiz = new QVBoxLayout(this);
    Qvtool1 = VentanasInmuebles::CreaBarra(this,
                                           {Qvtool::Primero, Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior,
                                            Qvtool::Siguiente, Qvtool::Extra1, Qvtool::Extra2, Qvtool::Extra3},
                                           [this](int ev) {
                                               switch (ev) {
                                               case Qvtool::EvModificar: Modificar(); break;
                                               case Qvtool::EvBorrar: Borrar(); break;
                                               case Qvtool::EvGrabar: Grabar(); break;
                                               case Qvtool::EvCerrar: Salir(); break;
                                               default: break;
                                               }
                                           });
    raiz->addWidget(Qvtool1);

    // The callback tests the toolbar button before it edits, so the grid follows the same enabled
    // state as the toolbar.
    G184 = VentanasInmuebles::CreaGrid(this, QStringLiteral("Dat184"), Dat184, this, [this] {
        if (Qvtool1->BotonHabilitado(3))
            Modificar();
    });
    G184->setSelectionBehavior(QAbstractItemView::SelectRows);
    G184->setSelectionMode(QAbstractItemView::SingleSelection);
    G184->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(G184, 1);

    FraDat = new QGroupBox(this);
    FraDat->setObjectName(QStringLiteral("FraDat"));
    auto *g = new QGridLayout(FraDat);
    txtClaDec = VentanasInmuebles::CreaCajaClave(FraDat, this);
    txtClaDec->setTeclaEnter(false);
    auto numero = [this](const char *nombre, const char *campo, const QString &ayuda) {
        auto *n = new txtNum(FraDat);
        n->setObjectName(QString::fromLatin1(nombre));
        n->setDataField(QString::fromLatin1(campo));
        n->setMaxLength(19);
        n->setToolTip(ayuda);
        return n;
    };
    txtRendimiento = numero("txtRendimiento", "Rendimiento", QStringLiteral("Rendimiento"));
    txtReduc = numero("txtReduc", "Reduc", QStringLiteral("Reducción"));
    txtPorTitu = VentanasInmuebles::CreaCajaPorcentaje(FraDat);
    txtPorTitu->setTeclaEnter(false);
    VentanasInmuebles::AnadeCajas(g, FraDat,
                                  {{QStringLiteral("Rendimiento"), txtRendimiento},
                                   {QStringLiteral("Reducción"), txtReduc},
                                   {QStringLiteral("Clave declarado"), txtClaDec},
                                   {QStringLiteral("% Titularidad"), txtPorTitu}});
    QvMensa = VentanasInmuebles::TerminaMarco(this, raiz, FraDat, g, PicPag3, lstPag3);

    // KeyDown hands over the key code by reference: 13 is Enter, and setting it to 0 marks it as
    // used. Focus moves on to the percentage once the declared key is accepted; otherwise it is
    // left as the validation leaves it.
    connect(txtClaDec, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (ValidaDatos(false))
            txtPorTitu->setFocus();
    });
    // Enter in the percentage, the last box, saves the row, so the whole edit can be done from the
    // keyboard.
    connect(txtPorTitu, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            tecla = 0;
            Grabar();
        }
    });
    connect(lstPag3, &QListWidget::itemDoubleClicked, this, [this] { eligeClave(); });
    CargaClavesDeclarado();
    resize(760, 420);
}

void Frm184Inmue::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The load waits for the first show because the query needs Emp, Clave, Apunte and the like,
    // which the constructor does not receive. The flag keeps a later show, such as after being
    // hidden, from reloading and clearing Cambiado.
    if (!cargada_) {
        cargada_ = true;
        Cambiado = false;
        CargaGrid();
    }
}

void Frm184Inmue::CargaClavesDeclarado() { VentanasInmuebles::CargaClavesDeclarado(lstPag3); }

int Frm184Inmue::Filas() const { return VentanasInmuebles::Filas(G184); }

// The frame's hidden flag is the edit state; no separate variable holds it. isHidden() reports the
// frame's own flag, whereas isVisible() would also be false whenever the window itself is not on
// screen.
bool Frm184Inmue::Editando() const { return !FraDat->isHidden(); }

// Reads the grid's current row, not the edit boxes, so during an edit it still gives the stored
// value. Null comes back as an empty string.
QString Frm184Inmue::campo(const QString &c) const
{
    return QvaRCom::NuloACadena(VentanasInmuebles::Campo(G184, c)).trimmed();
}

double Frm184Inmue::numeroCampo(const QString &c) const
{
    return QvaRCom::NuloACero(VentanasInmuebles::Campo(G184, c)).aNumero();
}

void Frm184Inmue::CargaGrid()
{
    // A row whose property line or register entry is missing is not shown.
    ComGrid::SentenciaGrid s;
    s.base = QStringLiteral(
        "SELECT s.lin, s.emp, s.ano, s.apli, s.clave, s.apunte, s.claveinm, s.subclaveinm, s.apunteinm, s.rendimiento, "
        "s.reduc, s.clavedec, s.porcentitu, m.nif AS nifcomunero, p.refcat AS ref, r.naturaleza, r.situ "
        "FROM mod184s s "
        "INNER JOIN mod1841 m ON m.emp = s.emp AND m.apli = s.apli AND m.ano = s.ano AND m.apunte = s.apunte AND m.clave = ? "
        "INNER JOIN mod1841 p ON p.emp = s.emp AND p.apli = s.apli AND p.ano = s.ano AND p.apunte = s.apunteinm "
        "AND p.clave = s.claveinm AND p.subclave = s.subclaveinm "
        "INNER JOIN zavoruzadi.refcat r ON r.ref = p.refcat "
        "WHERE s.emp = ? AND s.ano = ? AND s.apli = ? AND s.clave = ? AND s.apunte = ?");
    s.orden = QStringLiteral("lin");
    // The values follow the order of the question marks in the text: the one in the join on m
    // comes before those of the WHERE, so Clave is passed first and then again as the fourth WHERE
    // value.
    s.parametros = {Clave, qint64(Emp), ano(), apli(), Clave, Apunte};
    ModSQL::AbreDataControl(QStringLiteral("Dat184"), s, conn(), this, false);
    G184->cargaRecordset(Dat184->Consulta().rs());
    VentanasInmuebles::Columnas(G184,
                                {QStringLiteral("rendimiento"), QStringLiteral("reduc"), QStringLiteral("naturaleza"),
                                 QStringLiteral("situ"), QStringLiteral("ref"), QStringLiteral("clavedec"),
                                 QStringLiteral("porcentitu")},
                                {QStringLiteral("Rendimiento"), QStringLiteral("Reducción"), QStringLiteral("Naturaleza"),
                                 QStringLiteral("Situación"), QStringLiteral("Referencia Castastral"),
                                 QStringLiteral("Clave declarado"), QStringLiteral("% Titularidad")},
                                {QStringLiteral("2"), QStringLiteral("2"), QString(), QString(), QString(), QString(),
                                 QStringLiteral("2")});
    G184->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    VentanasInmuebles::SituaEn(G184, QString(), QString());
    const bool hay = Filas() > 0;
    // modify, delete and close while browsing.
    Qvtool1->HabiBotones({false, hay, hay, false, false, false, false, false, false, false, false, true});
}

// "M" opens the edit on the current row; any other value goes back to browsing.
void Frm184Inmue::CambiaModo(const QString &modo)
{
    QvMensa->clear();
    const bool edita = modo == QLatin1String("M");
    FraDat->setVisible(edita);
    if (edita) {
        Qvtool1->HabiBotones({false, false, false, false, false, false, false, false, false, false, true, true});
        // With the grid disabled the user cannot move to another row, which matters because saving
        // takes lin, the old key and the property from the current row.
        G184->setEnabled(false);
        txtClaDec->setText(campo(QStringLiteral("clavedec")));
        txtRendimiento->setValor(numeroCampo(QStringLiteral("rendimiento")));
        txtReduc->setValor(numeroCampo(QStringLiteral("reduc")));
        txtPorTitu->setValor(numeroCampo(QStringLiteral("porcentitu")));
        txtRendimiento->setFocus();
        return;
    }
    PicPag3->hide();
    const bool hay = Filas() > 0;
    // The buttons are worked out again from the row count, so an empty grid offers neither modify
    // nor delete.
    Qvtool1->HabiBotones({false, hay, hay, false, false, false, false, false, false, false, false, true});
    G184->setEnabled(true);
    G184->setFocus();
}

void Frm184Inmue::Modificar()
{
    if (Filas() > 0 && !Editando())
        CambiaModo(QStringLiteral("M"));
}

// Leaves one level at a time: during an edit the first call drops the typed values and returns to
// the grid, and the next one closes the window.
void Frm184Inmue::Salir()
{
    if (Editando()) {
        CambiaModo(QStringLiteral("B"));
        return;
    }
    done(QDialog::Accepted);
}

// QDialog sends both Escape and the window's close button through reject(), so they follow the
// same two steps as the toolbar.
void Frm184Inmue::reject() { Salir(); }

void Frm184Inmue::closeEvent(QCloseEvent *e)
{
    // During an edit the close only leaves it: the totals wait for the real close.
    QDialog::closeEvent(e);
    // The base class calls reject() and ignores the event if the window is still visible
    // afterwards. When the window did close, done() has already stored the totals and cerrada_
    // turns this call into a no-op.
    if (e->isAccepted())
        ActualizaImportesComunero();
}

void Frm184Inmue::done(int r)
{
    // The totals are computed before the base call ends the modal loop, so an opener that waits on
    // exec() finds them ready.
    ActualizaImportesComunero();
    QDialog::done(r);
}

double Frm184Inmue::PorcentajeEntidad(const QString &ref) const
{
    // The entity's rows of the year and of every year, transfers dated today or before.
    double total = 0;
    const QDate hoy = QDate::currentDate();
    for (const Inmuebles::CuotaTitular &c : Inmuebles::Cuotas(ref, true))
        if (c.nif.trimmed().compare(CifE.trimmed(), Qt::CaseInsensitive) == 0)
            total += c.neta(hoy);
    return total;
}

double Frm184Inmue::PorcentajeOtros() const
{
    // Every member line's rows of the same property but the row being edited.
    Recordset rs;
    // The row being edited is left out because its stored percentage is about to be replaced;
    // counting it would add the old and the new value together. SUM over no rows gives null, which
    // is read as 0.
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(porcentitu) AS total FROM mod184s WHERE emp = ? AND ano = ? AND apli = ? "
                                      "AND claveinm = ? AND subclaveinm = ? AND apunteinm = ? "
                                      "AND NOT (clave = ? AND apunte = ? AND lin = ?)"),
                   {qint64(Emp), ano(), apli(), campo(QStringLiteral("claveinm")), campo(QStringLiteral("subclaveinm")),
                    int(numeroCampo(QStringLiteral("apunteinm"))), campo(QStringLiteral("clave")), int(numeroCampo(QStringLiteral("apunte"))),
                    int(numeroCampo(QStringLiteral("lin")))},
                   conn());
    const double r = rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("total"))).aNumero();
    ModSQL::CierraRs(rs);
    return r;
}

// With completa false just the declared key is checked, as when moving between boxes. With true
// the key list is reloaded first and the ownership percentage is checked too.
bool Frm184Inmue::ValidaDatos(bool completa)
{
    if (completa)
        CargaClavesDeclarado();
    if (!VentanasInmuebles::ClaveDeclaradoValida(txtClaDec->text().trimmed(), PicPag3, lstPag3))
        return false;
    // A zero percentage cannot raise the sum, so the queries for the shares are skipped.
    if (!completa || txtPorTitu->Valor() == 0)
        return true;
    const double entidad = PorcentajeEntidad(campo(QStringLiteral("ref")));
    // Example: the entity holds 60 and the other rows add up to 40. Typing 20 gives 60, which
    // passes; typing 25 gives 65, which is refused, and the focus returns to the percentage.
    if (PorcentajeOtros() + txtPorTitu->Valor() > entidad) {
        ComunI::Mensaje(QStringLiteral("Total de los % de participación de los socios debe ser = al total del % de participación "
                                       "de la sociedad en el inmueble."),
                        ComunI::vbInformation);
        txtPorTitu->setFocus();
        return false;
    }
    return true;
}

void Frm184Inmue::Grabar()
{
    if (!Editando())
        return;
    if (!ValidaDatos(true))
        return;
    try {
        // If the SQL fails, the exception skips the reload and the return to browsing, so the
        // frame stays open with the typed values.
        GrabaDatos();
    } catch (const ErrorSql &) {
    }
}

// Runs a write through the opener's Guarda when one is set, otherwise directly. A false result
// means the write did not go through, and the callers then leave Cambiado as it was.
bool Frm184Inmue::guardado(const std::function<void()> &graba)
{
    if (Guarda)
        return Guarda(graba);
    graba();
    return true;
}

void Frm184Inmue::GrabaDatos()
{
    // Both values are taken before the write and the reload: lin is needed afterwards to find the
    // row again, and the old key is needed to locate the register entry.
    const int lin = int(numeroCampo(QStringLiteral("lin")));
    const QString claveAnterior = campo(QStringLiteral("clavedec"));
    if (!guardado([&] {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod184s SET clavedec = ?, rendimiento = ?, reduc = ?, porcentitu = ? "
                                              "WHERE emp = ? AND ano = ? AND apli = ? AND apunte = ? AND clave = ? AND lin = ?"),
                               {txtClaDec->text().trimmed(), txtRendimiento->Valor(), txtReduc->Valor(), txtPorTitu->Valor(),
                                qint64(Emp), ano(), apli(), Apunte, Clave, lin},
                               conn());
            // Shares the callable with the UPDATE, so Guarda receives both writes as one unit.
            GrabaClaveComunero(claveAnterior);
        }))
        return;
    Cambiado = true;
    CargaGrid();
    CambiaModo(QStringLiteral("B"));
    // The reload loses the position, so the saved row is looked up again by lin.
    VentanasInmuebles::SituaEn(G184, QStringLiteral("lin"), QString::number(lin));
    G184->setFocus();
}

void Frm184Inmue::GrabaClaveComunero(const QString &claveAnterior)
{
    // The member's row of this declared key: the one the row had, else the new one.
    // The member's rows of other keys in the property stay as they are.
    const QString ref = campo(QStringLiteral("ref"));
    const QString comunero = campo(QStringLiteral("nifcomunero"));
    const QString clave = txtClaDec->text().trimmed();
    // Shared by the lookup and the UPDATE, so its five values must go in this order, after those
    // of any SET.
    const QString donde = QStringLiteral(" WHERE ejer = ? AND refcomu = ? AND nifcomuni = ? AND nifcomunero = ? AND clavedec = ?");
    auto existe = [&](const QString &k) {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT 1 FROM zavoruzadi.nifrefcatcomueje") + donde, {ano(), ref, CifE, comunero, k},
                       conn());
        const bool hay = !rs.Eof();
        ModSQL::CierraRs(rs);
        return hay;
    };
    QString hallada;
    // Example: the row had key A and B is typed. If the register has an A entry, it becomes B with
    // the new percentage; if it has just B, that entry gets the percentage; if it has neither, a B
    // entry is inserted.
    if (!claveAnterior.isEmpty() && existe(claveAnterior))
        hallada = claveAnterior;
    else if (existe(clave))
        hallada = clave;
    if (!hallada.isEmpty())
        ModSQL::EjecutaSql(QStringLiteral("UPDATE zavoruzadi.nifrefcatcomueje SET clavedec = ?, porcentitu = ?") + donde,
                           {clave, txtPorTitu->Valor(), ano(), ref, CifE, comunero, hallada}, conn());
    else
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO zavoruzadi.nifrefcatcomueje (refcomu, nifcomuni, nifcomunero, clavedec, "
                                          "porcentitu, ejer) VALUES (?, ?, ?, ?, ?, ?)"),
                           {ref, CifE, comunero, clave, txtPorTitu->Valor(), ano()}, conn());
}

void Frm184Inmue::Borrar()
{
    if (Filas() == 0 || Editando())
        return;
    // The row is read inside the callback, and the grid is reloaded when the helper returns true.
    if (VentanasInmuebles::ConfirmaYBorra([this] {
            const int lin = int(numeroCampo(QStringLiteral("lin")));
            if (guardado([&] {
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod184s WHERE emp = ? AND ano = ? AND apli = ? AND apunte = ? "
                                                      "AND clave = ? AND lin = ?"),
                                       {qint64(Emp), ano(), apli(), Apunte, Clave, lin}, conn());
                }))
                Cambiado = true;
        }))
        CargaGrid();
    G184->setFocus();
}

void Frm184Inmue::ActualizaImportesComunero()
{
    // Both done() and closeEvent() come here, and cerrada_ lets the work happen once. Without
    // changes nothing is written and the two totals keep the values they had.
    if (!Cambiado || cerrada_)
        return;
    cerrada_ = true;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT SUM(rendimiento) AS r, SUM(reduc) AS d FROM mod184s WHERE emp = ? AND ano = ? "
                                      "AND apli = ? AND apunte = ? AND clave = ?"),
                   {qint64(Emp), ano(), apli(), Apunte, Clave}, conn());
    // Example: rows of 100 and 50.5 leave 150.5 in m3. If every row was deleted, SUM is null and 0
    // is stored, which clears the earlier amount.
    TotalRendimiento = rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("r"))).aNumero();
    TotalReduccion = rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("d"))).aNumero();
    ModSQL::CierraRs(rs);
    try {
        guardado([&] {
            ModSQL::EjecutaSql(QStringLiteral("UPDATE mod1841 SET m3 = ?, mr3 = ? WHERE emp = ? AND ano = ? AND apli = ? "
                                              "AND apunte = ? AND clave = ?"),
                               {TotalRendimiento, TotalReduccion, qint64(Emp), ano(), apli(), Apunte, Clave}, conn());
        });
    } catch (const ErrorSql &) {
    }
}

void Frm184Inmue::eligeClave()
{
    if (!lstPag3->currentItem())
        return;
    // The first character of the list text is the key. It goes through the same check as a typed
    // one before the focus moves on.
    txtClaDec->setText(lstPag3->currentItem()->text().left(1));
    PicPag3->hide();
    txtClaDec->setFocus();
    if (ValidaDatos(false))
        txtPorTitu->setFocus();
}

void Frm184Inmue::keyPressEvent(QKeyEvent *e)
{
    // These keys are swallowed on press so that QDialog does not close on Escape or click a
    // default button on Enter. PageDown and Escape act on release instead.
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Frm184Inmue::keyReleaseEvent(QKeyEvent *e)
{
    // Holding a key down also sends repeated release events; skipping them keeps one long Escape
    // from leaving the edit and then closing the window.
    if (e->isAutoRepeat()) {
        QDialog::keyReleaseEvent(e);
        return;
    }
    if (e->key() == Qt::Key_PageDown) {
        Grabar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Salir();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool Frm184Inmue::eventFilter(QObject *o, QEvent *e)
{
    // Enter and Delete on the grid obey the toolbar's enabled state. Delete is left alone while
    // the grid's bar has the focus, so that it can be used there without removing a row.
    if (o == G184 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Qvtool1->BotonHabilitado(3)) {
            Modificar();
            return true;
        }
        if (k == Qt::Key_Delete && Qvtool1->BotonHabilitado(4) && !G184->barraTieneFoco()) {
            Borrar();
            return true;
        }
    }
    // The key list as a hint while the key is typed.
    if (VentanasInmuebles::FiltraListaClaves(o, e, txtClaDec, PicPag3, lstPag3)) {
        eligeClave();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
