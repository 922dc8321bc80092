// The windows of the instalments 130 and 131 that are not the 131 editor: the
// 130 editor, the co-owner breakdown FrmVerComu and the state listing by NIF
// frmLComNif, registered by name.
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/mutilidades.h"
#include "data/qvarcom.h"
#include "data/recordset.h"
#include "data/valores_programa.h"
#include "data/vnif.h"
#include "models/m130/comun130.h"
#include "models/m130/win/frm130.h"
#include "registry/registro.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "reporting/listasinforme.h"
#include "reporting/micristal.h"
#include "ui/acciones_principal.h"
#include "ui/filtro_grid.h"
#include "ui/win/frmvistap.h"
#include "ui/win/ventanas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The co-owners' returns of one entity's company and quarter.
class FrmVerComu : public QWidget {
public:
    // Has to be set before Carga and Abre run. Both compare it with "130" and treat any other
    // value as the 131, for the table read and for the editor opened.
    QString Modelo;
    // Company and quarter are bound into the query by Carga and passed on to the editor by Abre,
    // so they must not change while the rows are on show.
    long Memp = 0;
    int Mper = 0;
    // Carga writes only Label8. The other three texts come from whoever opens the window and are
    // not recalculated from the rows.
    QLabel *Label8, *Lblnom, *Lblper, *Lbliimp;
    QTableWidget *GComu;
    Qvtool *Qvtool1;

    FrmVerComu()
    {
        setObjectName(QStringLiteral("FrmVerComu"));
        setWindowTitle(QStringLiteral("Desglose de comuneros"));
        auto *v = new QVBoxLayout(this);
        Qvtool1 = new Qvtool(this);
        Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
        // The handler below answers only the extra button and the close event, so these buttons
        // would do nothing if they were shown.
        for (Qvtool::Boton b : {Qvtool::Primero, Qvtool::Modificar, Qvtool::Borrar, Qvtool::Filtro, Qvtool::Imprimir,
                                Qvtool::Anterior, Qvtool::Siguiente, Qvtool::Grabar})
            Qvtool1->setBotonVisible(b, false);
        Qvtool1->setExtra(1, QStringLiteral("Abrir"), QStringLiteral("Abrir la declaración del comunero"), 2);
        connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
            if (ev == Qvtool::EvExtra1)
                Abre();
            else if (ev == Qvtool::EvCerrar)
                close();
        });
        v->addWidget(Qvtool1);
        Label8 = new QLabel(this);
        Label8->setObjectName(QStringLiteral("Label8"));
        QFont f = Label8->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        Label8->setFont(f);
        v->addWidget(Label8);
        auto *dc = new QGroupBox(QStringLiteral("Datos comunidad"), this);
        auto *g = new QGridLayout(dc);
        Lblnom = new QLabel(dc);
        Lblper = new QLabel(dc);
        Lbliimp = new QLabel(dc);
        Lblnom->setObjectName(QStringLiteral("Lblnom"));
        Lblper->setObjectName(QStringLiteral("Lblper"));
        Lbliimp->setObjectName(QStringLiteral("Lbliimp"));
        g->addWidget(new QLabel(QStringLiteral("Empresa:"), dc), 0, 0);
        g->addWidget(Lblnom, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Periodo:"), dc), 1, 0);
        g->addWidget(Lblper, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Importe:"), dc), 2, 0);
        g->addWidget(Lbliimp, 2, 1);
        g->setColumnStretch(1, 1);
        v->addWidget(dc);
        auto *co = new QGroupBox(QStringLiteral("Datos comuneros "), this);
        auto *cv = new QVBoxLayout(co);
        // The six columns follow the order of the SELECT in Carga. Abre takes the key of the
        // return from columns 1 and 2 by position, so moving a column means changing all three
        // places.
        GComu = new QTableWidget(0, 6, co);
        GComu->setObjectName(QStringLiteral("GComu"));
        GComu->setHorizontalHeaderLabels({QStringLiteral("Comunero"), QStringLiteral("N.I.F."), QStringLiteral("Dir."),
                                          QStringLiteral("Per"), QStringLiteral("Estado"), QStringLiteral("Importe")});
        // The cells double as the source of the key that Abre passes on, so the user must not be
        // able to type over them.
        GComu->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GComu->setSelectionBehavior(QAbstractItemView::SelectRows);
        GComu->setSelectionMode(QAbstractItemView::SingleSelection);
        GComu->verticalHeader()->hide();
        GComu->setColumnWidth(0, 220);
        GComu->horizontalHeader()->setStretchLastSection(true);
        // The clicked cell is ignored because a double click has already made its row the current
        // one, which is what Abre looks at.
        connect(GComu, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Abre(); });
        cv->addWidget(GComu);
        v->addWidget(co, 1);
        setMinimumSize(700, 400);
    }

    // Reads the shares with the fields set beforehand and refills the grid. It can be called again
    // with other values, since the old rows are dropped first.
    void Carga()
    {
        Label8->setText(QStringLiteral("Desglose de Comuneros ( Modelo ") + Modelo + QStringLiteral(" )"));
        // The table name goes into the statement as text, not as a bound value. Choosing between
        // two literals means that whatever Modelo holds, only mod130 or mod131 can be named.
        const QString tabla = QStringLiteral("mod") + (Modelo == QLatin1String("130") ? QStringLiteral("130") : QStringLiteral("131"));
        const ValoresPrograma &v = Mmain::Valores();
        // A share whose co-owner has no directory entry is listed too, with no name.
        Recordset rs;
        // Fields are read below by number: 0 is the name, 1 to 4 are dni, ndni, per and List, and
        // 5 is ingre. The directory is matched on both dni and ndni, as one NIF can have several
        // addresses. The values are bound in the order of the question marks: year, apli, company,
        // quarter.
        ModSQL::AbreRs(rs,
                       QStringLiteral("SELECT (dircon.dir_ape1 || ' ' || dircon.dir_ape2 || ' ' || dircon.dir_nom) AS Emp,")
                           + tabla + QStringLiteral(".dni,") + tabla + QStringLiteral(".ndni,per,List,ingre FROM ") + tabla
                           + QStringLiteral(" LEFT JOIN zavoruzadi.dircon dircon ON ") + tabla
                           + QStringLiteral(".dni = dircon.dir_nif AND ") + tabla
                           + QStringLiteral(".ndni = dircon.dir_ndir WHERE ano = ? AND apli = ? AND emp = ? AND per = ? "
                                            "ORDER BY ") + tabla + QStringLiteral(".dni, ") + tabla + QStringLiteral(".ndni"),
                       {Edition::actual().ano(), v.Apli, qint64(Memp), Mper}, v.ConnModelos);
        GComu->setRowCount(0);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int f = GComu->rowCount();
            GComu->insertRow(f);
            GComu->setItem(f, 0, new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(0)).trimmed()));
            // These are the texts as stored, trimmed. The trimmed dni in column 1 is the value
            // Abre later hands to the editor.
            for (int c = 1; c <= 4; ++c)
                GComu->setItem(f, c, new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(c)).trimmed()));
            // A null amount is shown as zero. The cell holds formatted text, not a number, so it
            // is fit for display but not for adding up.
            auto *imp = new QTableWidgetItem(ComGrid::FormateaNumero(QvaRCom::NuloACero(rs.campo(5)).aNumero(), 2, true));
            imp->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GComu->setItem(f, 5, imp);
        }
        ModSQL::CierraRs(rs);
        // Selecting a row also makes it current, so the open button works without a click first.
        // With no rows the current row stays at -1 and Abre returns at once.
        if (GComu->rowCount() > 0)
            GComu->selectRow(0);
    }

    // The chosen co-owner's return in its editor; nothing without a row.
    void Abre()
    {
        const int f = GComu->currentRow();
        if (f < 0)
            return;
        // The editor is reached by its registered name, so this window needs no knowledge of the
        // editor's class.
        const QString editor = Modelo == QLatin1String("130") ? QStringLiteral("Frm130") : QStringLiteral("Frm131");
        // The four keys are the parameter names the editor's registration expects. The address
        // number goes back from text to integer, and a blank cell becomes 0.
        AccionesPrincipal::Ejecuta(editor, {{QStringLiteral("Emp"), qint64(Memp)},
                                            {QStringLiteral("Tri"), Mper},
                                            {QStringLiteral("DniComu"), GComu->item(f, 1)->text()},
                                            {QStringLiteral("NdirComu"), GComu->item(f, 2)->text().toInt()}});
        close();
    }

protected:
    void keyReleaseEvent(QKeyEvent *e) override
    {
        // The number compared is the code given by Familia::codigoTecla, not Qt's own key value.
        // Other keys go on to the base class so that normal handling is kept.
        if (Familia::codigoTecla(e) == 27)
            close();
        else
            QWidget::keyReleaseEvent(e);
    }
};

// The quarter totals of the taxpayers of a NIF range with their companies.
class frmLComNif : public QWidget {
public:
    // Goes to the query, to the caption and to the report as a formula, so it must be set before
    // Carga and before a button is used.
    QString Modelo;
    QLabel *Lbllis;
    txtLetras *txtNifI, *txtNifF;
    // Has effect only on the printed report, as the formula Negativos with S or N. The query and
    // the screen view do not look at it.
    QvCheck *ChkNeg;
    Qvtool *Qvtool1;

    frmLComNif()
    {
        setObjectName(QStringLiteral("frmLComNif"));
        setWindowTitle(QStringLiteral("Comprobación del estado de los modelos"));
        auto *v = new QVBoxLayout(this);
        Qvtool1 = new Qvtool(this);
        Qvtool1->setObjectName(QStringLiteral("Qvtool1"));
        Qvtool1->setModoListado(true);
        // Two different buttons lead to the same printed listing; only EvPantalla takes the grid
        // view.
        connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
            if (ev == Qvtool::EvPrimero || ev == Qvtool::EvImprimir)
                Listado();
            else if (ev == Qvtool::EvPantalla)
                Pantalla();
            else if (ev == Qvtool::EvCerrar)
                close();
        });
        v->addWidget(Qvtool1);
        Lbllis = new QLabel(this);
        Lbllis->setObjectName(QStringLiteral("Lbllis"));
        QFont f = Lbllis->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        Lbllis->setFont(f);
        v->addWidget(Lbllis);
        auto *r = new QGroupBox(QStringLiteral("Rangos Listado "), this);
        auto *g = new QGridLayout(r);
        txtNifI = new txtLetras(r);
        txtNifI->setObjectName(QStringLiteral("txtNifI"));
        txtNifF = new txtLetras(r);
        txtNifF->setObjectName(QStringLiteral("txtNifF"));
        // Twelve characters is also the length of the default bounds set by Valores. The filter is
        // installed once both pointers are assigned, because eventFilter compares against the two
        // of them.
        for (txtLetras *t : {txtNifI, txtNifF}) {
            t->setMaxLength(12);
            t->setFixedWidth(130);
            t->installEventFilter(this);
        }
        g->addWidget(new QLabel(QStringLiteral("N.I.F./C.I.F. Inicial ........."), r), 0, 0);
        g->addWidget(txtNifI, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("N.I.F./C.I.F. Final ..........."), r), 1, 0);
        g->addWidget(txtNifF, 1, 1);
        ChkNeg = new QvCheck(r);
        ChkNeg->setObjectName(QStringLiteral("ChkNeg"));
        ChkNeg->setText(QStringLiteral("Desglose Deducción."));
        g->addWidget(ChkNeg, 2, 0, 1, 2);
        g->setColumnStretch(2, 1);
        v->addWidget(r);
        v->addStretch(1);
        resize(520, 260);
        // Runs last because it writes to controls that must already exist.
        Valores();
    }

    // Sets the bounds to twelve zeros and twelve Z, the widest range for digits and capital
    // letters. It runs at construction and again after each listing, so a range typed by the user
    // serves for one listing only.
    void Valores()
    {
        txtNifI->setText(QStringLiteral("000000000000"));
        txtNifF->setText(QStringLiteral("ZZZZZZZZZZZZ"));
        ChkNeg->setChecked(true);
    }

    // Sets the caption only; no data is read until a listing button is pressed.
    void Carga() { Lbllis->setText(QStringLiteral("Comprobación del modelo ") + Modelo); }

    // One statement with the range bound; no procedure or script is written.
    Sentencia consulta() const
    {
        // The ordering is added to the end of the text, so the statement built by
        // SqlPagosFraccionados must not carry an ORDER BY of its own and must expose the columns
        // NomDec and Emp.
        Sentencia s = Comun130::SqlPagosFraccionados(Modelo, txtNifI->text(), txtNifF->text());
        s.sql += QStringLiteral(" ORDER BY NomDec, Emp");
        return s;
    }

    // Tests the statement before any output is opened, and tells the user when it finds nothing.
    // The progress notice is removed first so that it does not stay behind the message. Pantalla
    // also passes through here, although it never turned the notice on.
    bool hayFilas(const Sentencia &s)
    {
        if (ModSQL::ExisteRegistro(s.sql, s.parametros, Mmain::Valores().ConnModelos))
            return true;
        Mmain::Progreso(false, QString());
        ComunI::Mensaje(QStringLiteral("No existen datos para el listado"), ComunI::vbInformation);
        return false;
    }

    void Listado()
    {
        Mmain::Progreso(true, QStringLiteral("Calculando Consulta espere ..."));
        ListasInforme &l = Mmain::Informes();
        // The report values live in one object shared by the program, so it is emptied before this
        // listing fills in its own.
        l.vacia();
        // With the default bounds the text reads "N.I.F. del 000000000000 al ZZZZZZZZZZZZ". It
        // must be composed before Valores puts the defaults back.
        l.ParamInforme[1] = {0, Valor(QStringLiteral("N.I.F. del ") + txtNifI->text() + QStringLiteral(" al ") + txtNifF->text())};
        l.ParamFormulas[1] = {QStringLiteral("Comprobacion"), Valor(QStringLiteral("S"))};
        l.ParamFormulas[2] = {QStringLiteral("Modelo"), Valor(Modelo)};
        l.ParamFormulas[3] = {QStringLiteral("Negativos"), Valor(ChkNeg->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))};
        // The bounds are captured here as parameters, and the same statement serves for the test
        // and for the report, so both work on one range.
        const Sentencia s = consulta();
        if (hayFilas(s)) {
            Recordset rs;
            ModSQL::AbreRs(rs, s.sql, s.parametros, Mmain::Valores().ConnModelos);
            // The notice goes away before the report is shown. The call after the block covers the
            // path without rows.
            Mmain::Progreso(false, QString());
            MICristal::ImprimeInforme(rs, QStringLiteral("LPagFrac13.rpt"), true);
        }
        Mmain::Progreso(false, QString());
        Valores();
    }

    void Pantalla()
    {
        const Sentencia s = consulta();
        if (hayFilas(s)) {
            auto *v = new FrmVistaP();
            // Text and parameters travel separately and must stay paired, because the bounds are
            // only question marks in the text.
            v->Ordat = s.sql;
            v->Parametros = s.parametros;
            v->Ncon = Mmain::Valores().ConnModelos;
            v->Titulo = QStringLiteral("Comprobación de Estado de Modelos");
            Ventanas::Abre(v, false, false);
        }
        // Runs with or without rows, as in Listado.
        Valores();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Enter replaces the typed NIF with what Validar returns for it. The event is not
        // consumed: the base filter returns false, so the control still receives the key. The cast
        // holds because the object is one of the two known boxes.
        if (e->type() == QEvent::KeyPress && (o == txtNifI || o == txtNifF)) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                auto *t = static_cast<txtLetras *>(o);
                t->setText(VnifGlobal().Validar(t->text()));
            }
        }
        return QWidget::eventFilter(o, e);
    }
    void showEvent(QShowEvent *e) override
    {
        // The focus is given on each showing, not in the constructor, so the cursor is in the
        // first bound whenever the window appears.
        QWidget::showEvent(e);
        txtNifI->setFocus();
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (Familia::codigoTecla(e) == 27)
            close();
        else
            QWidget::keyReleaseEvent(e);
    }
};

}

// The classes of this file sit in an unnamed namespace, so other code can reach them only through
// these names. Parameters arrive as a map, and a missing key gives an empty text or a zero.
KARDO_REGISTRO_VENTANAS
{
    AccionesPrincipal::Registra(QStringLiteral("Borrador130"), [](const QVariantMap &p) { return QVariant(Borrador130(p)); });
    // Emp, Tri, DniComu and NdirComu: the return shown first.
    AccionesPrincipal::Registra(QStringLiteral("Frm130"), [](const QVariantMap &p) { return AbreEditorPago(new Frm130(), p); });
    EditorDeclaracion::RegistraEscrituras(QStringLiteral("Frm130"));
    // Modelo, Memp, Mper and the entity's row: lblNom, lblPer, Lbliimp.
    AccionesPrincipal::Registra(QStringLiteral("FrmVerComu"), [](const QVariantMap &p) {
        // The fields are filled before Carga, which reads them for its query, and the rows are
        // loaded before the window is shown.
        auto *w = new FrmVerComu();
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        w->Memp = long(p.value(QStringLiteral("Memp")).toLongLong());
        w->Mper = p.value(QStringLiteral("Mper")).toInt();
        w->Lblnom->setText(p.value(QStringLiteral("lblNom")).toString());
        w->Lblper->setText(p.value(QStringLiteral("lblPer")).toString());
        w->Lbliimp->setText(p.value(QStringLiteral("Lbliimp")).toString());
        w->Carga();
        Ventanas::Abre(w, false);
        // Callers get the window as a plain QObject, since its class cannot be named outside this
        // file.
        return QVariant::fromValue(static_cast<QObject *>(w));
    });
    // Modelo: "130" or "131".
    AccionesPrincipal::Registra(QStringLiteral("frmLComNif"), [](const QVariantMap &p) {
        auto *w = new frmLComNif();
        w->Modelo = p.value(QStringLiteral("Modelo")).toString();
        // Has to follow the assignment of Modelo, which it puts in the caption.
        w->Carga();
        Ventanas::Abre(w, false);
        return QVariant::fromValue(static_cast<QObject *>(w));
    });
}
