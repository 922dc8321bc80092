/*
 * Keeps, for one property of an entity and one fiscal year, the rows of nifrefcatcomueje that give
 * each member a declared-party code and an ownership percentage. The dialog has a browsing state,
 * with the grid active, and an editing state, with the entry frame open; CambiaModo switches
 * between them and sets the toolbar to match. A save goes from Grabar through ValidaDatos to
 * GrabaDatos, which writes the row and calls CargaGrid, and that reload returns the dialog to
 * browsing. NifComuni and RefComu select the rows and go into every write, so they must be set
 * before the dialog is first shown.
 */
#include "realestate/win/frminmuecomu.h"

#include "codelists/clsdirconkex.h"
#include "codelists/elegir.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/comun_inmuebles.h"
#include "ui/filtro_grid.h"
#include "ui/win/grid_datos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

QString origen() { return Mmain::Valores().ConnOrigen; }

// The name of a directory entry: surnames and first name joined by blanks.
const QString kNombre = QStringLiteral("COALESCE(d.dir_ape1, '') || ' ' || COALESCE(d.dir_ape2, '') || ' ' || "
                                       "COALESCE(d.dir_nom, '')");

}

FrmInmueComu::FrmInmueComu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInmueComu"));
    setWindowTitle(QStringLiteral("Inmuebles"));
    construye();
}

FrmInmueComu::~FrmInmueComu() = default;

void FrmInmueComu::construye()
{
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("Porcentaje en inmueble"), this);
    QFont f = cab->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    cab->setFont(f);
    raiz->addWidget(cab);
    Qvtool1 = VentanasInmuebles::CreaBarra(this,
                                           {Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Extra1,
                                            Qvtool::Extra2, Qvtool::Extra3},
                                           [this](int ev) {
                                               switch (ev) {
                                               // The toolbar's "first" button serves as the add
                                               // button here, which is why the Insert key in
                                               // eventFilter checks Qvtool::Primero.
                                               case Qvtool::EvPrimero: Anadir(); break;
                                               case Qvtool::EvModificar: Modificar(); break;
                                               case Qvtool::EvBorrar: Borrar(); break;
                                               case Qvtool::EvFiltro: Filtro(); break;
                                               case Qvtool::EvGrabar: Grabar(); break;
                                               case Qvtool::EvCerrar: Salir(); break;
                                               default: break;
                                               }
                                           });
    raiz->addWidget(Qvtool1);

    // The callback asks the toolbar first: Modificar is disabled while the frame is open, so an
    // edit in progress is not restarted over the values typed so far.
    G184 = VentanasInmuebles::CreaGrid(this, QStringLiteral("Dat184"), Dat184, this, [this] {
        if (botonHabilitado(Qvtool::Modificar))
            Modificar();
    });
    raiz->addWidget(G184, 1);

    FraDat = new QGroupBox(this);
    FraDat->setObjectName(QStringLiteral("FraDat"));
    auto *g = new QGridLayout(FraDat);
    Tnif = new txtLetras(FraDat);
    Tnif->setObjectName(QStringLiteral("Tnif"));
    Tnif->setDataField(QStringLiteral("nifcomunero"));
    Tnif->setMaxLength(15);
    Tnif->setCaracteres(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
    Tnif->setToolTip(QStringLiteral("Nif"));
    txtNombre = new txtLetras(FraDat);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    // The name is display only. It comes from the grid row or from the member lookup and is not
    // written to the table.
    txtNombre->setEnabled(false);
    txtNombre->setReadOnly(true);
    txtClaDec = VentanasInmuebles::CreaCajaClave(FraDat, this);
    txtPorTitu = VentanasInmuebles::CreaCajaPorcentaje(FraDat);
    VentanasInmuebles::AnadeCajas(g, FraDat,
                                  {{QStringLiteral("Nif"), Tnif},
                                   {QStringLiteral("Nombre"), txtNombre},
                                   {QStringLiteral("Clave declarado"), txtClaDec},
                                   {QStringLiteral("% Titularidad"), txtPorTitu}});
    QvMensa = VentanasInmuebles::TerminaMarco(this, raiz, FraDat, g, PicPag3, lstPag3);

    // Key 13 walks through the boxes in order: NIF, code, percentage, save. Focus moves on only
    // when ValidaDatos accepts the box being left, and the key is set to 0 once handled.
    connect(Tnif, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (ValidaDatos(2, false))
            txtClaDec->setFocus();
    });
    connect(txtClaDec, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla != 13)
            return;
        tecla = 0;
        if (ValidaDatos(1, false))
            txtPorTitu->setFocus();
    });
    connect(txtPorTitu, &CajaFamilia::KeyDown, this, [this](int, int &tecla, int) {
        if (tecla == 13) {
            tecla = 0;
            Grabar();
        }
    });
    connect(lstPag3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { eligeClave(); });
    CargaClavesDeclarado();
    resize(640, 440);
}

void FrmInmueComu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The load waits for the first show because the constructor receives neither NifComuni nor
    // RefComu, which the query needs. The flag keeps later shows from reloading the grid and
    // dropping an edit.
    if (!cargada_) {
        cargada_ = true;
        CargaGrid();
    }
}

void FrmInmueComu::CargaClavesDeclarado() { VentanasInmuebles::CargaClavesDeclarado(lstPag3); }

// Reloads the grid and ends in browsing mode, even when the query fails, so calling it also closes
// the entry frame.
void FrmInmueComu::CargaGrid()
{
    ComGrid::SentenciaGrid s;
    // The LEFT JOIN keeps members that have no main directory entry; their name is then just
    // blanks. kNombre reads its columns through the alias d, so a query that uses it must join
    // dircon under that alias.
    s.base = QStringLiteral("SELECT n.ejer, n.refcomu, n.nifcomuni, n.nifcomunero, n.clavedec, n.porcentitu, ") + kNombre
             + QStringLiteral(" AS nombre FROM nifrefcatcomueje n LEFT JOIN dircon d ON d.dir_nif = n.nifcomunero "
                              "AND d.dir_prin = 'S' WHERE n.ejer = ? AND n.nifcomuni = ? AND n.refcomu = ?");
    s.orden = QStringLiteral("nifcomunero");
    // The order follows the three placeholders of the WHERE clause: year, entity, property.
    s.parametros = {Inmuebles::Ejercicio(), NifComuni, RefComu};
    try {
        // The data control is found by name, the same "Dat184" that construye gave to CreaGrid.
        ModSQL::AbreDataControl(QStringLiteral("Dat184"), s, origen(), this, false);
        G184->cargaRecordset(Dat184->Consulta().rs());
    } catch (const ErrorSql &) {
    }
    // The three lists go by position: field, heading and format of a column must stay at the same
    // index.
    VentanasInmuebles::Columnas(G184, {QStringLiteral("nifcomunero"), QStringLiteral("nombre"), QStringLiteral("clavedec"),
                                       QStringLiteral("porcentitu")},
                                {QStringLiteral("Nif"), QStringLiteral("Nombre"), QStringLiteral("Clave declarado"),
                                 QStringLiteral("% Titularidad")},
                                {QString(), QString(), QString(), QStringLiteral("2")});
    if (VentanasInmuebles::Filas(G184) > 0)
        VentanasInmuebles::SituaEn(G184, QString(), QString());
    CambiaModo(QStringLiteral("B"));
}

// isHidden() looks at the frame's own state, so an open frame counts as editing even while the
// dialog itself is not on screen.
bool FrmInmueComu::Editando() const { return FraDat->isVisible() || !FraDat->isHidden(); }

// Reads a field of the grid's current row as trimmed text, with null turned into text first.
QString FrmInmueComu::campoActual(const QString &campo) const
{
    return QvaRCom::NuloACadena(VentanasInmuebles::Campo(G184, campo)).trimmed();
}

bool FrmInmueComu::botonHabilitado(int boton) const
{
    return Qvtool1->BotonHabilitado(Qvtool::indice(Qvtool::Boton(boton)));
}

// Enters "A" (add), "M" (modify) or, for any other value, browsing. Call it after the grid is
// loaded, because the row count decides which buttons are enabled.
void FrmInmueComu::CambiaModo(const QString &modo)
{
    anadiendo_ = modo == QLatin1String("A");
    QvMensa->clear();
    txtNombre->clear();
    const bool hay = VentanasInmuebles::Filas(G184) > 0;
    if (modo == QLatin1String("A") || modo == QLatin1String("M")) {
        FraDat->show();
        // first (add), modify, delete, filter, print, previous, next, extra 1-3, save, close.
        Qvtool1->HabiBotones({false, false, false, false, false, false, false, false, false, false, true, true});
        // The grid is locked while the frame is open, so the current row stays the one whose key
        // was remembered for the update.
        G184->setEnabled(false);
        if (anadiendo_) {
            Tnif->clear();
            txtPorTitu->setValor(0);
            // A new row starts with code T and 0 percent, and with no previous key, since an
            // insert does not use one.
            txtClaDec->setText(QStringLiteral("T"));
            nifAnterior_.clear();
            claveAnterior_.clear();
        } else {
            // The key as stored is kept apart from the boxes: the user may change both NIF and
            // code, and the UPDATE still has to find the old row.
            nifAnterior_ = campoActual(QStringLiteral("nifcomunero"));
            claveAnterior_ = campoActual(QStringLiteral("clavedec"));
            Tnif->setText(nifAnterior_);
            txtClaDec->setText(claveAnterior_);
            // A null percentage is shown as 0.
            txtPorTitu->setValor(QvaRCom::NuloACero(VentanasInmuebles::Campo(G184, QStringLiteral("porcentitu"))).aNumero());
            txtNombre->setText(campoActual(QStringLiteral("nombre")));
        }
        txtNombre->setEnabled(false);
        Tnif->setFocus();
        return;
    }
    FraDat->hide();
    PicPag3->hide();
    // With an empty grid only add and close are enabled; modify, delete and filter need at least
    // one row. Save is off while browsing.
    Qvtool1->HabiBotones({true, hay, hay, hay, false, false, false, false, false, false, false, true});
    G184->setEnabled(true);
    G184->setFocus();
}

void FrmInmueComu::Anadir() { CambiaModo(QStringLiteral("A")); }

void FrmInmueComu::Modificar()
{
    if (VentanasInmuebles::Filas(G184) > 0)
        CambiaModo(QStringLiteral("M"));
}

void FrmInmueComu::Filtro() { ComGrid::FocoPrimeraFila(*G184); }

// Leaves in two steps: with the frame open it drops the typed values and returns to browsing, and
// only from browsing does it close the dialog.
void FrmInmueComu::Salir()
{
    if (!FraDat->isHidden()) {
        CambiaModo(QStringLiteral("B"));
        return;
    }
    done(QDialog::Accepted);
}

// Escape reaches a QDialog through reject(), so it follows the same two steps instead of closing
// over an open edit.
void FrmInmueComu::reject() { Salir(); }

// Checks the code (modo 1), the NIF (modo 2) or, with completo, both whatever the modo, which is
// how Grabar calls it with 0. The code goes first, so a wrong code stops the check before the
// member lookup.
bool FrmInmueComu::ValidaDatos(int modo, bool completo)
{
    if (modo == 1 || completo) {
        if (completo)
            CargaClavesDeclarado();
        if (!VentanasInmuebles::ClaveDeclaradoValida(txtClaDec->text().trimmed(), PicPag3, lstPag3))
            return false;
    }
    if (modo == 2 || completo) {
        try {
            // An empty NIF skips this check because BuscaComunero then offers the list of members
            // to choose from.
            if (!Tnif->text().trimmed().isEmpty()) {
                clsDirConKex dir;
                dir.ValNCif(Tnif, QString(), false);
            }
            const QString nif = BuscaComunero(true);
            // Nobody chosen or not a member of the entity: the box is emptied and keeps the focus.
            if (nif.isEmpty()) {
                Tnif->clear();
                txtNombre->clear();
                Tnif->setFocus();
                return false;
            }
            if (Tnif->text().trimmed().isEmpty()) {
                Tnif->clear();
                txtNombre->clear();
                Tnif->setFocus();
                ComunI::Mensaje(QStringLiteral("El campo Nif no puede estar vacio"), ComunI::vbInformation);
                return false;
            }
            // ExisteComunero left the member's name in the Tag of the NIF box; this is where it
            // reaches the screen.
            txtNombre->setText(Tnif->Tag());
        } catch (const ErrorSql &) {
            // A failed query counts as not valid, so nothing is saved on an unchecked NIF.
            return false;
        }
    }
    return true;
}

// Returns the NIF in the box, or an empty string when none was chosen or, if compruebaMiembro is
// set, when it does not belong to the entity. An empty box first opens the selection list, which
// works on Tnif itself, so the box is read again afterwards.
QString FrmInmueComu::BuscaComunero(bool compruebaMiembro)
{
    if (Tnif->text().trimmed().isEmpty()) {
        PeticionElegir p;
        // Members are reached through the company whose emp_cif is the entity's NIF, compared
        // without regard to case and within the current apli. DISTINCT shows a person once when
        // several rows would give the same NIF and name.
        p.sSql = QStringLiteral("SELECT DISTINCT c.com_nif AS Nif, ") + kNombre
                 + QStringLiteral(" AS Descripción FROM comuneros c INNER JOIN dircon d ON c.com_nif = d.dir_nif "
                                  "AND c.com_ndir = d.dir_ndir INNER JOIN empconta e ON e.apli = c.apli "
                                  "AND c.com_emp = e.emp_cod WHERE c.apli = ? AND UPPER(e.emp_cif) = UPPER(?) "
                                  "AND c.com_nif LIKE ? ESCAPE '\\'");
        p.sParametros = {Mmain::Valores().Apli, NifComuni, ModSQL::PatronLike(Tnif->text().trimmed(), false, true)};
        p.CString = origen();
        p.cControl = Tnif;
        p.Orden = 2;
        p.Crear = false;
        p.Texto = QStringLiteral("A Crear comunero ");
        p.Cabecera = QStringLiteral("Selección de comunero");
        p.mAlinea = QStringLiteral("I,I");
        Elegir::Muestra(p);
        if (Tnif->text().trimmed().isEmpty())
            return QString();
    }
    // Cleared before the lookup, so the name of a previously checked member cannot remain.
    Tnif->setTag(QString());
    if (compruebaMiembro && !ExisteComunero())
        return QString();
    return Tnif->text();
}

// Tells whether the NIF is a member of the entity and, if so, leaves the name in the box's Tag for
// ValidaDatos.
bool FrmInmueComu::ExisteComunero()
{
    Recordset rs;
    ModSQL::AbreRs(rs,
                   QStringLiteral("SELECT ") + kNombre
                       + QStringLiteral(" AS nombre FROM comuneros c INNER JOIN dircon d ON c.com_nif = d.dir_nif "
                                        "AND c.com_ndir = d.dir_ndir INNER JOIN empconta e ON e.apli = c.apli "
                                        "AND c.com_emp = e.emp_cod WHERE e.apli = ? AND UPPER(e.emp_cif) = UPPER(?) "
                                        "AND c.com_nif = ?"),
                   {Mmain::Valores().Apli, NifComuni, Tnif->text().trimmed()}, origen());
    const bool hay = !rs.Eof();
    if (hay)
        Tnif->setTag(QvaRCom::NuloACadena(rs[QStringLiteral("nombre")]).simplified());
    ModSQL::CierraRs(rs);
    return hay;
}

// Writes the frame's values and reloads the grid. anadiendo_ chooses between insert and update, so
// it must still hold the value set when the frame was opened. In the UPDATE the first six
// parameters are the new values and the last five find the old row: if code T is replaced, SET
// takes the new code while WHERE still looks for T.
void FrmInmueComu::GrabaDatos()
{
    const int ejer = Inmuebles::Ejercicio();
    if (anadiendo_)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO nifrefcatcomueje (nifcomunero, clavedec, porcentitu, refcomu, "
                                          "nifcomuni, ejer) VALUES (?, ?, ?, ?, ?, ?)"),
                           {Tnif->text().trimmed(), txtClaDec->text().trimmed(), txtPorTitu->Valor(), RefComu, NifComuni,
                            ejer},
                           origen());
    else
        ModSQL::EjecutaSql(QStringLiteral("UPDATE nifrefcatcomueje SET nifcomunero = ?, clavedec = ?, porcentitu = ?, "
                                          "refcomu = ?, nifcomuni = ?, ejer = ? WHERE ejer = ? AND nifcomuni = ? "
                                          "AND refcomu = ? AND nifcomunero = ? AND clavedec = ?"),
                           {Tnif->text().trimmed(), txtClaDec->text().trimmed(), txtPorTitu->Valor(), RefComu, NifComuni,
                            ejer, ejer, NifComuni, RefComu, nifAnterior_, claveAnterior_},
                           origen());
    // Taken before the reload so that the grid can be placed on the saved member afterwards.
    const QString nif = Tnif->text().trimmed();
    CargaGrid();
    anadiendo_ = false;
    VentanasInmuebles::SituaEn(G184, QStringLiteral("nifcomunero"), nif);
    G184->setFocus();
}

void FrmInmueComu::Grabar()
{
    // The key handled in keyReleaseEvent calls this in either mode; while browsing there is
    // nothing to save.
    if (FraDat->isHidden())
        return;
    if (!ValidaDatos(0, true))
        return;
    // A failed write throws before the grid is reloaded, so the frame stays open with the typed
    // values.
    try {
        GrabaDatos();
    } catch (const ErrorSql &) {
    }
}

void FrmInmueComu::Borrar()
{
    if (VentanasInmuebles::Filas(G184) == 0)
        return;
    // The row is identified by its full key, read from the grid's current row when the callback
    // runs. The grid is reloaded only if ConfirmaYBorra returns true.
    if (VentanasInmuebles::ConfirmaYBorra([this] {
            ModSQL::EjecutaSql(QStringLiteral("DELETE FROM nifrefcatcomueje WHERE ejer = ? AND nifcomuni = ? "
                                              "AND refcomu = ? AND nifcomunero = ? AND clavedec = ?"),
                               {Inmuebles::Ejercicio(), NifComuni, RefComu, campoActual(QStringLiteral("nifcomunero")),
                                campoActual(QStringLiteral("clavedec"))},
                               origen());
        }))
        CargaGrid();
    G184->setFocus();
}

void FrmInmueComu::eligeClave()
{
    if (!lstPag3->currentItem())
        return;
    // Only the first character of the list entry is the code; the rest of the text is left out.
    // The choice then passes the same check as a typed code.
    txtClaDec->setText(lstPag3->currentItem()->text().left(1));
    PicPag3->hide();
    if (ValidaDatos(1, false))
        txtPorTitu->setFocus();
}

void FrmInmueComu::keyPressEvent(QKeyEvent *e)
{
    // A key taken by TomaTecla does not reach QDialog, whose own handling of Enter and Escape is
    // then skipped.
    if (!VentanasInmuebles::TomaTecla(e))
        QDialog::keyPressEvent(e);
}

void FrmInmueComu::keyReleaseEvent(QKeyEvent *e)
{
    if (VentanasInmuebles::AvPagSoltada(e)) {
        Grabar();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

bool FrmInmueComu::eventFilter(QObject *o, QEvent *e)
{
    if (o == G184 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Keys on the grid do not pass through the toolbar, so each one checks the matching button
        // and obeys the same limits. Returning true keeps the grid from handling the key as well.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && botonHabilitado(Qvtool::Modificar)) {
            Modificar();
            return true;
        }
        if (k == Qt::Key_Insert && botonHabilitado(Qvtool::Primero)) {
            Anadir();
            return true;
        }
        if (k == Qt::Key_Delete && botonHabilitado(Qvtool::Borrar)) {
            Borrar();
            return true;
        }
    }
    // Shift in the code box goes back to the NIF. Pending events are processed first, so that they
    // do not run after the focus has moved.
    if (o == txtClaDec && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Shift) {
        QApplication::processEvents();
        Tnif->setFocus();
        return true;
    }
    // The key list as a hint while the key is typed.
    if (VentanasInmuebles::FiltraListaClaves(o, e, txtClaDec, PicPag3, lstPag3)) {
        eligeClave();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
