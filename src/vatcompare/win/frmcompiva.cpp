/*
 * Shows the VAT comparison as two scrolling pages of labels and sends it to the printer, the
 * preview or the spreadsheet. The constructor creates the labels from TablaCompIva::Paginas()
 * before there is any data; Carga then hands the company and period to comp_, lets it load, and
 * muestra copies its texts into the labels. Labels, table rows and comp_ share the same row and
 * total numbers, even where the screen shows rows in another order. The public fields have to be
 * filled before Carga, and printing and exporting work on what comp_ holds.
 */
#include "vatcompare/win/frmcompiva.h"

#include "data/errorsql.h"
#include "data/valores_programa.h"
#include "ui/controls/qvtool.h"
#include "reporting/micristal.h"
#include "ui/acciones_principal.h"
#include "ui/win/ventanas.h"
#include "vatcompare/exporta_compiva.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CompIva;

namespace {

constexpr int kAnchoCaja = 96;
constexpr int kAltoCaja = 17;
// First index the page, second the column, base and quota alternating for summary, models and
// difference. The row is appended: page 0, column 3, row 12 is LblReCM_12.
const char *const kNombres[2][NumColumnas] = {{"LblReB", "LblReC", "LblReBM", "LblReCM", "LblReBD", "LblReCD"},
                                              {"LblB", "LblC", "LblBM", "LblCM", "LblBD", "LblCD"}};
const char *const kNombresTotal[2][NumColumnas] = {
    {"LblReBT", "LblReCT", "LblReBTM", "LblReCTM", "LblReBTD", "LblReCTD"},
    {"LblBT", "LblCT", "LblBTM", "LblCTM", "LblBTD", "LblCTD"}};

// The label is created without a parent; adding it to a page's grid makes it a child of that
// page's content widget.
QLabel *caja(const QString &nombre, bool borde)
{
    auto *l = new QLabel;
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(kAnchoCaja, kAltoCaja);
    if (borde)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

QLabel *rotulo(const QString &t, bool negrita = false)
{
    // The captions in the table contain runs of spaces, which simplified() reduces to one so that
    // word wrap works on clean text.
    auto *l = new QLabel(t.simplified());
    l->setWordWrap(true);
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}

FrmCompIva::FrmCompIva(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCompIva"));
    setWindowTitle(QStringLiteral("Comprobación modelo"));
    resize(995, 600);

    Qvtool1 = new Qvtool(this);
    Qvtool1->setModoListado(true);
    // Hides every button except print, preview and close, the three the handler below answers.
    for (int b = 0; b < Qvtool::NumBotones; ++b)
        Qvtool1->setBotonVisible(Qvtool::Boton(b), b == Qvtool::Imprimir || b == Qvtool::Pantalla || b == Qvtool::Cerrar);
    connect(Qvtool1, &Qvtool::ButtonClick, this, [this](int ev) {
        if (ev == Qvtool::EvImprimir)
            ImprimeComparacion(QString());
        else if (ev == Qvtool::EvPantalla)
            ImprimeComparacion(QStringLiteral("P"));
        else if (ev == Qvtool::EvCerrar)
            close();
    });
    Tool = new QToolBar(this);
    Tool->setObjectName(QStringLiteral("Tool"));
    Tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *exportar = Tool->addAction(QStringLiteral("Exportar"));
    // The bar has a single action, so the handler does not look at which one was triggered.
    connect(Tool, &QToolBar::actionTriggered, this, [this](QAction *) { ExportaComprobacion(); });
    (void)exportar;

    Txtemp = new QLineEdit(this);
    Txtemp->setReadOnly(true);
    Txtemp->setFixedWidth(60);
    Txtemp->setAlignment(Qt::AlignRight);
    Lblnemp = new QLabel(this);
    Lblnemp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Lblnemp->setMinimumWidth(360);
    LblPeriodo = new QLabel(this);
    LblPeriodo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblPeriodo->setMinimumWidth(200);

    auto *barra = new QHBoxLayout;
    barra->addWidget(Qvtool1);
    barra->addWidget(Tool);
    barra->addStretch();
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Código")));
    cab->addWidget(Txtemp);
    cab->addSpacing(12);
    cab->addWidget(new QLabel(QStringLiteral("Empresa")));
    cab->addWidget(Lblnemp, 1);
    cab->addSpacing(12);
    cab->addWidget(new QLabel(QStringLiteral("Periodo")));
    cab->addWidget(LblPeriodo);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    // The & in the captions gives the tabs their keyboard shortcuts, Alt+E and Alt+D.
    for (int p = 0; p < 2; ++p)
        SSTab->addTab(construyePagina(p), TablaCompIva::Paginas().at(p).titulo);

    auto *v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addLayout(cab);
    v->addWidget(SSTab, 1);
}

// Builds one page and fills cajas_ and totales_ for it. It must run once per page: the labels are
// appended, so a second run would leave the new ones past the row numbers that muestra and Caja
// use.
QWidget *FrmCompIva::construyePagina(int p)
{
    const TablaCompIva::Pagina &pag = TablaCompIva::Paginas().at(p);
    auto *pagina = new QWidget;
    auto *v = new QVBoxLayout(pagina);
    v->setContentsMargins(2, 2, 2, 2);

    // Column heads that do not scroll.
    constexpr int kColCaja = 2;   // grid columns: caption, rate, then 3 × (base, quota) with a gap
    // The heads have a grid of their own outside the scroll area. They stay above the boxes
    // because both grids get the same minimum widths, spacing and stretch, so a width changed in
    // one has to be changed in the other.
    auto *cabeza = new QWidget;
    auto *gc = new QGridLayout(cabeza);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->setHorizontalSpacing(4);

    auto *contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("Pict%1").arg(p));
    auto *g = new QGridLayout(contenido);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    g->setColumnMinimumWidth(0, 210);
    g->setColumnStretch(0, 1);
    gc->setColumnMinimumWidth(0, 210);
    gc->setColumnStretch(0, 1);
    g->setColumnMinimumWidth(1, 40);
    gc->setColumnMinimumWidth(1, 40);
    const QStringList cabezas{QStringLiteral("Resumen de Iva"), QStringLiteral("Sumatorio de modelos"),
                              QStringLiteral("Diferencia")};
    int fila = 0;
    for (int m = 0; m < 3; ++m) {
        // Each block takes three grid columns, base, quota and gap: the blocks start at 2, 5 and
        // 8.
        const int c0 = kColCaja + 3 * m;
        auto *t = new QLabel(cabezas.at(m));
        t->setAlignment(Qt::AlignCenter);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        gc->addWidget(t, 0, c0, 1, 2);
        for (int k = 0; k < 2; ++k) {
            gc->setColumnMinimumWidth(c0 + k, kAnchoCaja);
            g->setColumnMinimumWidth(c0 + k, kAnchoCaja);
            auto *s = new QLabel(k == 0 ? QStringLiteral("Base Imponible") : QStringLiteral("Cuota"));
            s->setAlignment(Qt::AlignCenter);
            g->addWidget(s, fila, c0 + k);
        }
        if (m < 2) {
            g->setColumnMinimumWidth(c0 + 2, 10);
            gc->setColumnMinimumWidth(c0 + 2, 10);
        }
    }
    ++fila;

    // Creates a label for each row and column, in table order, before anything is placed. The
    // position in the list is therefore the row number, whatever the screen order.
    for (int k = 0; k < NumColumnas; ++k) {
        for (int r = 0; r < pag.filas.size(); ++r)
            cajas_[p][k] << caja(QStringLiteral("%1_%2").arg(QLatin1String(kNombres[p][k])).arg(r),
                                 pag.filas.at(r).soloBase());
        for (int t = 0; t < pag.totales.size(); ++t)
            totales_[p][k] << caja(QStringLiteral("%1_%2").arg(QLatin1String(kNombresTotal[p][k])).arg(t), false);
    }
    // Skips the gap columns: k = 3, the models quota, goes to 2 + 3 * 1 + 1 = 6.
    const auto columnaDe = [](int k) { return kColCaja + 3 * (k / 2) + k % 2; };
    int total = 0;
    int inicioGrupo = fila;
    QString rotuloGrupo;
    // A caption spans the rows of its group, so it is placed once the end of the group is known.
    // Page 0 starts at grid row 1; after its first three rows hasta is 4 and the caption spans 3
    // rows. Clearing the text makes a second call harmless.
    const auto cierraGrupo = [&](int hasta) {
        if (!rotuloGrupo.isEmpty() && hasta > inicioGrupo)
            g->addWidget(rotulo(rotuloGrupo), inicioGrupo, 0, hasta - inicioGrupo, 1, Qt::AlignVCenter);
        rotuloGrupo.clear();
    };
    // The caption covers the caption and rate columns; the boxes use the same columns as the rows
    // above.
    const auto ponTotal = [&](int t) {
        g->addWidget(rotulo(pag.totales.at(t).rotulo, true), fila, 0, 1, 2);
        for (int k = 0; k < NumColumnas; ++k)
            g->addWidget(totales_[p][k].at(t), fila, columnaDe(k));
        ++fila;
    };
    const auto ponFila = [&](int r) {
        const TablaCompIva::FilaCaja &f = pag.filas.at(r);
        // Row 36 of page 1 is where the rectification groups begin in the table; the number must
        // follow any change there.
        if (p == 1 && r == 36) {
            // The rectifications stand under a heading of their own.
            cierraGrupo(fila);
            g->addWidget(rotulo(QStringLiteral("Rectificación de deducciones"), true), fila, 0, 1, 2);
            ++fila;
        }
        // Rows without a caption continue the open group.
        if (!f.rotulo.isEmpty()) {
            cierraGrupo(fila);
            inicioGrupo = fila;
            rotuloGrupo = f.rotulo;
        }
        if (!f.tipo.isEmpty()) {
            auto *tipo = new QLabel(f.tipo);
            tipo->setObjectName(QStringLiteral("%1_%2").arg(p == 0 ? QStringLiteral("LblTipoRe") : QStringLiteral("LblTipo")).arg(r));
            tipo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(tipo, fila, 1);
        }
        // Odd columns are quotas, which a base-only row leaves empty.
        for (int k = 0; k < NumColumnas; ++k)
            if (!f.soloBase() || k % 2 == 0)
                g->addWidget(cajas_[p][k].at(r), fila, columnaDe(k));
        ++fila;
        // The group is closed before the gap is added, otherwise its caption would be centred over
        // the gap as well.
        if (f.marca == TablaCompIva::kSalto || f.marca == TablaCompIva::kTotal || f.marca == TablaCompIva::kTotales) {
            cierraGrupo(fila);
            g->setRowMinimumHeight(fila++, 8);
        }
        // The totals come out in table order as the marks are met, so the number of marks and the
        // order of totales must agree.
        const int n = f.marca == TablaCompIva::kTotal ? 1 : (f.marca == TablaCompIva::kTotales ? 2 : 0);
        for (int i = 0; i < n; ++i)
            ponTotal(total++);
        if (n > 0)
            g->setRowMinimumHeight(fila++, 8);
    };
    if (p == 0) {
        // Screen order: the quota rows up to the last group with a total, the base-only
        // rows, then the last group.
        const int q = pag.filasConCuota;
        // With 60 quota rows this places rows 0 to 56, then come 60 to 65, and 57 to 59 go last.
        for (int r = 0; r <= q - 4; ++r)
            ponFila(r);
        for (int r = q; r < pag.filas.size(); ++r) {
            ponFila(r);
            // Base-only rows carry no mark to close their group. Without this the caption of the
            // last one would stretch over the gap that follows.
            cierraGrupo(fila);
        }
        g->setRowMinimumHeight(fila++, 8);
        for (int r = q - 3; r < q; ++r)
            ponFila(r);
    } else {
        for (int r = 0; r < pag.filas.size(); ++r)
            ponFila(r);
    }
    cierraGrupo(fila);
    // An empty last row takes the spare height, so the rows stay together at the top when the
    // window is taller than the page.
    g->setRowStretch(fila, 1);

    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("Pic%1").arg(p));
    area->setWidget(contenido);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The filter recognises the content widget by its Pict name. The scroll area is named Pic and
    // does not match, although the member Pict holds it.
    contenido->installEventFilter(this);
    Pict[p] = area;
    // The side margins make up for those of the scrolled grid and for the room its scroll bar
    // takes on the right.
    cabeza->setContentsMargins(9, 0, 24, 0);
    v->addWidget(cabeza);
    v->addWidget(area, 1);
    return pagina;
}

// Gives null for a row outside the page; the page and column are not checked and must be valid.
QLabel *FrmCompIva::Caja(int pagina, int columna, int fila) const
{
    return cajas_[pagina][columna].value(fila);
}

QLabel *FrmCompIva::CajaTotal(int pagina, int columna, int total) const
{
    return totales_[pagina][columna].value(total);
}

// The fields are copied to comp_ first, since both the period text and the load are asked of it.
// An ErrorSql thrown by the load goes on to the caller, leaving the heading filled and the boxes
// as they were.
void FrmCompIva::Carga()
{
    comp_.Emp = Emp;
    comp_.Tri = Tri;
    comp_.Mensu303 = Mensu303;
    comp_.NomEmp = NomEmp;
    Txtemp->setText(QString::number(Emp));
    Lblnemp->setText(NomEmp);
    LblPeriodo->setText(comp_.Periodo());
    comp_.Carga();
    muestra();
}

// Copies the texts by page, column and number, so comp_ must have a row and a total for each
// label. Colour concerns the two difference columns alone, each with its own flag.
void FrmCompIva::muestra()
{
    static const QString rojo = QStringLiteral("color: rgb(128, 0, 0);");
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < NumColumnas; ++k) {
            for (int r = 0; r < cajas_[p][k].size(); ++r) {
                const Celdas &c = comp_.Fila(p, r);
                QLabel *l = cajas_[p][k].at(r);
                l->setText(c.texto[k]);
                if ((k == DifBase && c.difBaseRoja) || (k == DifCuota && c.difCuotaRoja))
                    l->setStyleSheet(rojo);
            }
            for (int t = 0; t < totales_[p][k].size(); ++t) {
                const Celdas &c = comp_.Total(p, t);
                QLabel *l = totales_[p][k].at(t);
                l->setText(c.texto[k]);
                if ((k == DifBase && c.difBaseRoja) || (k == DifCuota && c.difCuotaRoja))
                    l->setStyleSheet(rojo);
            }
        }
}

bool FrmCompIva::ImprimeComparacion(const QString &modo, const QString &pdf)
{
    // The report is run on the models connection after comp_ has prepared it, so this call has to
    // come first.
    comp_.PreparaInforme();
    return MICristal::ImprimeInforme(QString(), Mmain::Valores().ConnModelos, QStringLiteral("LCompIva3032018.rpt"),
                                     modo == QLatin1String("P"), QString(), 0, QString(), pdf);
}

QString FrmCompIva::ExportaComprobacion(bool abrir)
{
    return ExportaCompIva::ExportaComprobacion(comp_, abrir);
}

void FrmCompIva::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

bool FrmCompIva::eventFilter(QObject *o, QEvent *e)
{
    // A click on either page previews the report.
    if (e->type() == QEvent::MouseButtonRelease && o->objectName().startsWith(QLatin1String("Pict"))) {
        ImprimeComparacion(QStringLiteral("P"));
        // The click ends here and is not passed on to the content widget.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

namespace CompIvaVentanas {

// Registers under the form's name a function that creates, fills and opens the window. A parameter
// left out of the map becomes 0 or an empty text. The result is an empty QVariant whether or not
// the window opened, so the caller cannot tell from it.
void Registra()
{
    AccionesPrincipal::Registra(QStringLiteral("FrmCompIva"), [](const QVariantMap &p) {
        auto *w = new FrmCompIva();
        // The window has no parent and frees itself on closing. One whose load failed was never
        // opened and so never closes, which is why the catch deletes it by hand.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->Emp = p.value(QStringLiteral("Emp")).toLongLong();
        w->Tri = p.value(QStringLiteral("Tri")).toInt();
        w->Mensu303 = p.value(QStringLiteral("Mensu303")).toString();
        w->NomEmp = p.value(QStringLiteral("NomEmp")).toString();
        try {
            w->Carga();
        } catch (const ErrorSql &) {
            // The SQL-error window has shown the statement; the load is abandoned.
            delete w;
            return QVariant();
        }
        Ventanas::Abre(w, false);
        return QVariant();
    });
}

}
