// The prorrata page of the 303 editor: the prorrata lines and the groups of
// differentiated activities, their grids, entry panels, toolbars and storage.

#include "models/m303/win/frm303.h"

#include "common/utiles_modelo.h"
#include "data/edition.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m303/win/piezas303.h"
#include "ui/controls/qvmensa.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Piezas303;

namespace {

// The prorrata group boxes Txtnum(0) to Txtnum(17) and their columns.
constexpr const char *kColumnasGrupo[] = {"C700", "C701", "C708", "C709", "C702", "C703", "C710", "C711", "C704",
                                          "C705", "C712", "C713", "C706", "C707", "C714", "C715", "C716", "C717"};

}

// The two entry panels show that they are closed in different ways: fraDatPro is hidden, while
// FrmDat stays in sight but disabled, showing the group selected in Grid. panelProrrataAbierto and
// panelGrupoAbierto read exactly those states, so hiding one or disabling the other for any other
// purpose changes what the keys, the toolbars and the page changes take for an open line. Other
// methods find the boxes by object name, such as Tnpro(0) or Txtnum(17), so those names must stay
// in step with them.
QWidget *Frm303::paginaProrratas()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("Picture5"));
    auto *v = new QVBoxLayout(p);
    auto barra = [p](const QString &nombre) {
        auto *t = new Qvtool(p);
        t->setObjectName(nombre);
        t->setGenerar(false);
        for (Qvtool::Boton b : {Qvtool::Filtro, Qvtool::Imprimir, Qvtool::Anterior, Qvtool::Siguiente})
            t->setBotonVisible(b, false);
        return t;
    };
    // Prorrata lines.
    auto *cab1 = new QHBoxLayout;
    auto *t1 = rotulo(QString(), QStringLiteral("Prorrata"), p);
    t1->setFont(negrita(t1->font()));
    Qvtool2 = barra(QStringLiteral("Qvtool2"));
    cab1->addWidget(t1);
    cab1->addStretch(1);
    cab1->addWidget(Qvtool2);
    v->addLayout(cab1);
    Gprorra = new QTableWidget(0, 5, p);
    Gprorra->setObjectName(QStringLiteral("Gprorra"));
    Gprorra->setHorizontalHeaderLabels({QStringLiteral("C.N.A.E."), QStringLiteral("Importe de operaciones"),
                                        QStringLiteral("Importe de operaciones con derecho a deducción"),
                                        QStringLiteral("Tipo de prorrata"), QStringLiteral("% de prorrata")});
    v->addWidget(Gprorra, 1);
    fraDatPro = new QGroupBox(p);
    fraDatPro->setObjectName(QStringLiteral("fraDatPro"));
    auto *gp = new QHBoxLayout(fraDatPro);
    txtLetras *cnae = cajaLetras(QStringLiteral("Tpro(1)"), 3, fraDatPro, 50);
    cnae->setSoloDigitos(true);
    cnae->setLupa(true);
    cnae->setToolTip(QStringLiteral("C.N.A.E.   "));
    txtNum *tot = numerica(QStringLiteral("Tnpro(0)"), fraDatPro, 140);
    tot->setToolTip(QStringLiteral("Importe de operaciones"));
    txtNum *ded = numerica(QStringLiteral("Tnpro(1)"), fraDatPro, 140);
    ded->setToolTip(QStringLiteral("Importe de operaciones con derecho a deducción."));
    txtLetras *tipo = cajaLetras(QStringLiteral("Tpro(2)"), 1, fraDatPro, 26);
    // Both cases are accepted while typing; GrabaLineaProrrata stores the capital. A blank type is
    // valid too and makes PorcentajeProrrata give 0.
    tipo->setCaracteres(QStringLiteral("GEge"));
    tipo->setToolTip(QStringLiteral("Tipo: G-> General.  E-> Especial.  En blanco Ninguna. "));
    txtNum *por = numerica(QStringLiteral("Tnpro(2)"), fraDatPro, 60, 3, 0);
    // With amounts of zero or more the calculated percentage stays within this limit, because
    // CompruebaLineaProrrata refuses a deductible amount above the total.
    por->setLimite(100);
    por->setToolTip(QStringLiteral("Porcentaje de la prorrata."));
    calculada(por);
    gp->addWidget(rotulo(QString(), QStringLiteral("C.N.A.E."), fraDatPro));
    gp->addWidget(cnae);
    gp->addWidget(rotulo(QString(), QStringLiteral("Importe"), fraDatPro));
    gp->addWidget(tot);
    gp->addWidget(rotulo(QString(), QStringLiteral("Con derecho a deducción"), fraDatPro));
    gp->addWidget(ded);
    gp->addWidget(rotulo(QString(), QStringLiteral("Tipo"), fraDatPro));
    gp->addWidget(tipo);
    gp->addWidget(rotulo(QString(), QStringLiteral("%"), fraDatPro));
    gp->addWidget(por);
    gp->addStretch(1);
    fraDatPro->hide();
    v->addWidget(fraDatPro);
    // Field 4 goes straight to the code lookup: the length and amount checks are skipped, so the
    // magnifier works with the box still empty or half typed.
    connect(cnae, &CajaFamilia::Lupa, this, [this](int) { CompruebaLineaProrrata(4, false); });

    // Groups of differentiated activities.
    auto *cab2 = new QHBoxLayout;
    auto *t2 = rotulo(QString(), QStringLiteral("Actividades con regímenes de deducción diferenciados"), p);
    t2->setFont(negrita(t2->font()));
    Qvtool3 = barra(QStringLiteral("Qvtool3"));
    cab2->addWidget(t2);
    cab2->addStretch(1);
    cab2->addWidget(Qvtool3);
    v->addLayout(cab2);
    auto *hg = new QVBoxLayout;
    Grid = new QTableWidget(0, 2, p);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Descripción del grupo"), QStringLiteral("Suma de deducciones")});
    hg->addWidget(Grid, 1);
    FrmDat = new QGroupBox(p);
    FrmDat->setObjectName(QStringLiteral("FrmDat"));
    auto *gd = new QGridLayout(FrmDat);
    gd->setVerticalSpacing(2);
    TDes = cajaLetras(QStringLiteral("TDes"), 40, FrmDat, 300);
    gd->addWidget(rotulo(QString(), QStringLiteral("Descripción del grupo"), FrmDat), 0, 0);
    gd->addWidget(TDes, 0, 1, 1, 3);
    gd->addWidget(rotulo(QString(), QStringLiteral("Base imponible"), FrmDat), 1, 1, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Cuota deducible"), FrmDat), 1, 2, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Base imponible"), FrmDat), 1, 4, Qt::AlignCenter);
    gd->addWidget(rotulo(QString(), QStringLiteral("Cuota deducible"), FrmDat), 1, 5, Qt::AlignCenter);
    // The rows of the two halves, with the indices of their base and quota boxes.
    struct FilaGrupo {
        int mitad;
        int fila;
        const char *texto;
        int base, cuota;
    };
    // An index of -1 means that the row has no box in that column. A row with both at -1 is a
    // heading and gets a bold label; the last two rows of the right half have a quota but no base.
    // The other indices are positions in kColumnasGrupo as well as box numbers.
    const FilaGrupo filas[] = {
        {0, 2, "Iva deducible en operaciones interiores", -1, -1},
        {0, 3, "Bienes y servicios corrientes", 0, 1},
        {0, 4, "Bienes inversión", 4, 5},
        {0, 5, "Iva deducible en importaciones", -1, -1},
        {0, 6, "Bienes y servicios corrientes", 8, 9},
        {0, 7, "Bienes inversión", 12, 13},
        {1, 2, "Iva deducible en adquisiciones intracomunitarias", -1, -1},
        {1, 3, "Bienes y servicios corrientes", 2, 3},
        {1, 4, "Bienes inversión", 6, 7},
        {1, 5, "Compensaciones REAGYP", 10, 11},
        {1, 6, "Rectificación de deducciones", 14, 15},
        {1, 7, "Regularización de bienes de inversión", -1, 16},
        {1, 8, "Suma de deducciones", -1, 17},
    };
    for (const FilaGrupo &fg : filas) {
        // Each half takes three grid columns: label, base and quota. The left one starts at column
        // 0 and the right one at 3. For {1, 4, "Bienes inversión", 6, 7} the label goes to row 4,
        // column 3, Txtnum(6) to column 4 tied to C710, and Txtnum(7) to column 5 tied to C711.
        const int c = fg.mitad * 3;
        auto *l = rotulo(QString(), QString::fromUtf8(fg.texto), FrmDat);
        if (fg.base < 0 && fg.cuota < 0)
            l->setFont(negrita(l->font()));
        gd->addWidget(l, fg.fila, c);
        for (int k = 0; k < 2; ++k) {
            const int i = k == 0 ? fg.base : fg.cuota;
            if (i < 0)
                continue;
            // The number in the name is the index into kColumnasGrupo. Loading and saving walk the
            // boxes from 0 to 17 in that same order, so changing an index here without the array
            // would put amounts in the wrong columns.
            txtNum *n = numerica(QStringLiteral("Txtnum(%1)").arg(i), FrmDat, 112);
            n->setDataField(QString::fromUtf8(kColumnasGrupo[i]));
            // Box 17 is the sum that SumaDeducciones writes, not an amount to type.
            if (i == 17)
                calculada(n);
            gd->addWidget(n, fg.fila, c + 1 + k);
        }
    }
    TDes->setDataField(QStringLiteral("ProT01"));
    hg->addWidget(FrmDat);
    v->addLayout(hg, 1);
    qvAyu = new QvMensa(p);
    qvAyu->setObjectName(QStringLiteral("qvAyu"));
    v->addWidget(qvAyu);
    // Disabled is the closed state of this panel, so the page starts with no group being edited.
    FrmDat->setEnabled(false);

    for (QTableWidget *g : {Gprorra, Grid}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setStretchLastSection(true);
        g->verticalHeader()->hide();
        // The filter gives both grids their Insert, Delete and Enter keys and the help text shown
        // on focus.
        g->installEventFilter(this);
    }
    Gprorra->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->setColumnWidth(0, 330);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        // While a group is being edited, a change of current cell must not overwrite the typed
        // boxes with stored values. With the panel closed, the boxes follow the selected row.
        if (!FrmDat->isEnabled())
            cargaPanelGrupo();
    });
    connect(Gprorra, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        // A double click obeys the state of the Modificar button, so it does nothing when the
        // return is read-only or a line is already open.
        if (Qvtool2->BotonHabilitado(Qvtool::indice(Qvtool::Modificar)))
            ModoLineaProrrata(QStringLiteral("M"), QStringLiteral("A"));
    });
    // Two sets of letters meet here. The mode is A to add, M to modify and B to close the panel;
    // the type is A for prorrata lines and B for groups, and is also the value stored in the tipo
    // column. The event of the first button, EvPrimero, is the one that adds a line.
    auto acciones = [this](Qvtool *t, const QString &tipo) {
        connect(t, &Qvtool::ButtonClick, this, [this, tipo](int ev) {
            switch (ev) {
            case Qvtool::EvPrimero: ModoLineaProrrata(QStringLiteral("A"), tipo); break;
            case Qvtool::EvModificar: ModoLineaProrrata(QStringLiteral("M"), tipo); break;
            case Qvtool::EvBorrar: BorraLineaProrrata(tipo); break;
            case Qvtool::EvGrabar: GrabaLineaProrrata(tipo); break;
            case Qvtool::EvCerrar:
                // Closing applies just to an open panel. For groups, closing also puts the stored
                // values back in the boxes, so what was typed is dropped.
                if (tipo == QLatin1String("A") ? panelProrrataAbierto() : panelGrupoAbierto())
                    ModoLineaProrrata(QStringLiteral("B"), tipo);
                break;
            default: break;
            }
        });
    };
    acciones(Qvtool2, QStringLiteral("A"));
    acciones(Qvtool3, QStringLiteral("B"));
    return p;
}

// ------------------------------------------------------------------------------------- prorrata page

bool Frm303::panelProrrataAbierto() const
{
    return !fraDatPro->isHidden();
}

bool Frm303::panelGrupoAbierto() const
{
    return FrmDat->isEnabled();
}

double Frm303::PorcentajeProrrata(const QString &tipo, double total, double deducible)
{
    // Without a prorrata type there is no percentage, whatever the amounts are.
    if (tipo.trimmed().isEmpty())
        return 0;
    // A total of zero is replaced by 1 to avoid dividing by zero; with a deductible amount of zero
    // the result is then 0.
    const double r = 100 * deducible / (total == 0 ? 1 : total);
    const double t = QvaRCom::Trunca(r, 0);
    // Any fraction takes the percentage up to the next whole number, and an exact one stays as it
    // is. With a total of 1000, a deductible amount of 333 gives 33.3 and so 34, while 500 gives
    // 50.
    return t != r ? t + 1 : r;
}

void Frm303::CalculaPorcentajeProrrata()
{
    // Besides running on Enter in the panel's boxes, this is repeated by GrabaLineaProrrata, so
    // the stored percentage matches the amounts even if one was changed and left without Enter.
    num(QStringLiteral("Tnpro(2)"))->setValor(PorcentajeProrrata(letras(QStringLiteral("Tpro(2)"))->text(),
                                                                 numero(QStringLiteral("Tnpro(0)")),
                                                                 numero(QStringLiteral("Tnpro(1)"))));
}

void Frm303::SumaDeducciones()
{
    double s = 0;
    // The odd indices up to 15 are quotas, and 16 is the regularisation, which has no base. The
    // even ones up to 14 are bases and stay out of the sum. With 210 in box 1, 42 in box 5, -10 in
    // box 16 and the rest at zero, box 17 gets 242.
    for (int i : {1, 3, 5, 7, 9, 11, 13, 15, 16})
        s += numero(QStringLiteral("Txtnum(%1)").arg(i));
    ponNumero(QStringLiteral("Txtnum(17)"), s);
}

int Frm303::linActual(const QString &tipo) const
{
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    const int f = g->currentRow();
    // With no row selected the answer is 0. New lines are numbered from 1, so 0 matches no line
    // that GrabaLineaProrrata has inserted.
    if (f < 0 || !g->item(f, 0))
        return 0;
    return g->item(f, 0)->data(Qt::UserRole).toInt();
}

void Frm303::CargaGridProrrata(const QString &tipo, int lin)
{
    // lin is the line to leave selected after the reload; callers pass 0 when they have none in
    // mind. A failed query returns before the grid is touched, so the rows already on screen
    // remain.
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    const ValoresPrograma &v = Mmain::Valores();
    Recordset rs;
    try {
        ModSQL::AbreRs(rs, QStringLiteral("SELECT * FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? AND tipo = ? "
                                          "ORDER BY lin"),
                       {Edition::actual().ano(), qint64(r_->Emp ? r_->Emp : Emp), v.Apli, tipo}, v.ConnModelos);
    } catch (const ErrorSql &) {
        return;
    }
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    // Null amounts appear as zero and the text is in Spanish format: 12345.6 becomes 12.345,60.
    // This is for display; the panels take the unformatted numbers kept in the row's first item.
    // The table owns the item once setItem receives it.
    const auto importe = [&](const char *c) {
        auto *i = new QTableWidgetItem(es.toString(QvaRCom::NuloACero(rs.campo(QString::fromUtf8(c))).aNumero(), 'f', 2));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    g->setRowCount(0);
    int actual = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = g->rowCount();
        g->insertRow(f);
        const int n = int(QvaRCom::NuloACero(rs.campo(QStringLiteral("lin"))).aNumero());
        QTableWidgetItem *primera;
        if (tipo == QLatin1String("A")) {
            primera = new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT02"))));
            g->setItem(f, 0, primera);
            g->setItem(f, 1, importe("Pro01"));
            g->setItem(f, 2, importe("Pro02"));
            g->setItem(f, 3, new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT03")))));
            auto *p = new QTableWidgetItem(QString::number(QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro03"))).aNumero()));
            p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(f, 4, p);
        } else {
            primera = new QTableWidgetItem(QvaRCom::NuloACadena(rs.campo(QStringLiteral("ProT01"))));
            g->setItem(f, 0, primera);
            g->setItem(f, 1, importe("C717"));
            // The group's boxes, for the panel under the grid.
            QVariantList valores;
            // The list follows kColumnasGrupo, so position i is the value that cargaPanelGrupo
            // puts in Txtnum(i).
            for (const char *c : kColumnasGrupo)
                valores << QvaRCom::NuloACero(rs.campo(QString::fromUtf8(c))).aNumero();
            primera->setData(Qt::UserRole + 1, valores);
        }
        // The stored line number travels with the first cell, and linActual reads it from there.
        // The row position cannot replace it, because deleted lines leave gaps in the numbering.
        primera->setData(Qt::UserRole, n);
        if (tipo == QLatin1String("A")) {
            // For prorrata lines the list has three values, in the order of Tnpro(0), Tnpro(1) and
            // Tnpro(2). ModoLineaProrrata relies on that order when it opens a line for change.
            primera->setData(Qt::UserRole + 1, QVariantList{QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro01"))).aNumero(),
                                                            QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro02"))).aNumero(),
                                                            QvaRCom::NuloACero(rs.campo(QStringLiteral("Pro03"))).aNumero()});
        }
        if (n == lin)
            actual = f;
    }
    ModSQL::CierraRs(rs);
    // The panel has to be closed before the current cell is set, since the handler of
    // currentCellChanged leaves the boxes alone while FrmDat is enabled.
    if (tipo == QLatin1String("B"))
        FrmDat->setEnabled(false);
    g->setCurrentCell(actual >= 0 ? actual : (g->rowCount() > 0 ? 0 : -1), 0);
    if (tipo == QLatin1String("B"))
        cargaPanelGrupo();
}

void Frm303::cargaPanelGrupo()
{
    const int f = Grid->currentRow();
    // An empty grid, or a row whose first cell is not set yet during a reload, has nothing to
    // show.
    if (f < 0 || !Grid->item(f, 0))
        return;
    const QVariantList v = Grid->item(f, 0)->data(Qt::UserRole + 1).toList();
    TDes->setText(Grid->item(f, 0)->text());
    for (int i = 0; i < 18 && i < v.size(); ++i)
        ponNumero(QStringLiteral("Txtnum(%1)").arg(i), v.at(i).toDouble());
}

void Frm303::ModoLineaProrrata(const QString &modo, const QString &tipo)
{
    // A read-only return cannot open a line, but closing is still let through so that a panel can
    // be left and the buttons restored.
    if (SoloLectura() && modo != QLatin1String("B"))
        return;
    if (tipo == QLatin1String("B")) {
        // GrabaLineaProrrata later reads this flag to choose between inserting and updating, so it
        // must be settled when the panel opens.
        NuevaLinea = modo == QLatin1String("A");
        FrmDat->setEnabled(true);
        if (modo == QLatin1String("B")) {
            // The buttons go first because that call enables Grid again, and a disabled widget
            // cannot take the focus. The reload of the panel at the end replaces whatever was
            // typed with the values of the selected row.
            EstadoBotonesProrrata(true, tipo);
            FrmDat->setEnabled(false);
            Grid->setFocus();
            cargaPanelGrupo();
            return;
        }
        EstadoBotonesProrrata(false, tipo);
        // Modifying needs no loading step here: the panel already shows the selected group, thanks
        // to cargaPanelGrupo.
        if (modo == QLatin1String("A")) {
            TDes->clear();
            for (int i = 0; i < 18; ++i)
                ponNumero(QStringLiteral("Txtnum(%1)").arg(i), 0);
        }
        num(QStringLiteral("Txtnum(17)"))->setLocked(true);
        if (TDes->isVisible() && TDes->isEnabled())
            TDes->setFocus();
        return;
    }
    NuevaLinea = false;
    fraDatPro->setVisible(modo != QLatin1String("B"));
    if (modo == QLatin1String("B")) {
        EstadoBotonesProrrata(true, tipo);
        return;
    }
    EstadoBotonesProrrata(false, tipo);
    if (modo == QLatin1String("A")) {
        letras(QStringLiteral("Tpro(1)"))->clear();
        letras(QStringLiteral("Tpro(2)"))->clear();
        for (int i = 0; i < 3; ++i)
            ponNumero(QStringLiteral("Tnpro(%1)").arg(i), 0);
        NuevaLinea = true;
    } else {
        const int f = Gprorra->currentRow();
        if (f >= 0) {
            // The amounts come from the numbers kept in the first cell, not from the formatted
            // text of the grid, so no Spanish separators have to be parsed back.
            const QVariantList v = Gprorra->item(f, 0)->data(Qt::UserRole + 1).toList();
            letras(QStringLiteral("Tpro(1)"))->setText(Gprorra->item(f, 0)->text());
            letras(QStringLiteral("Tpro(2)"))->setText(Gprorra->item(f, 3)->text());
            for (int i = 0; i < 3 && i < v.size(); ++i)
                ponNumero(QStringLiteral("Tnpro(%1)").arg(i), v.at(i).toDouble());
        }
    }
    num(QStringLiteral("Tnpro(2)"))->setLocked(true);
    if (control(QStringLiteral("Tpro(1)"))->isEnabled())
        control(QStringLiteral("Tpro(1)"))->setFocus();
}

bool Frm303::CompruebaLineaProrrata(int campo, bool completa)
{
    txtLetras *cnae = letras(QStringLiteral("Tpro(1)"));
    // campo picks the check: 0 and 1 compare the amounts, 2 tests the length of the code and 4
    // looks the code up. completa runs all three in turn, and campo then just helps to decide
    // where the focus goes. The first check that fails shows its message, or leaves it to the data
    // layer, and returns false.
    if ((campo == 2 || completa) && cnae->text().trimmed().size() < 3) {
        ComunI::Mensaje(QStringLiteral("El C.N.A.E. tienen que ser 3 dígitos."), ComunI::vbInformation);
        cnae->setFocus();
        return false;
    }
    // Equal amounts pass, giving 100 per cent. With 1000 in Tnpro(0) and 1200 in Tnpro(1) the line
    // is refused, and the focus goes to the total if that was the field being checked, otherwise
    // to the deductible amount.
    if ((campo == 0 || campo == 1 || completa) && numero(QStringLiteral("Tnpro(1)")) > numero(QStringLiteral("Tnpro(0)"))) {
        ComunI::Mensaje(QStringLiteral("El importe de operaciones con derecho a deducción no puede ser superior al importe "
                                       "de operaciones."),
                        ComunI::vbInformation);
        control(campo == 0 ? QStringLiteral("Tnpro(0)") : QStringLiteral("Tnpro(1)"))->setFocus();
        return false;
    }
    if (campo != 4 && !completa)
        return true;
    QString codigo;
    try {
        codigo = ComunMod::EligeCnae(cnae);
    } catch (const ErrorSql &) {
        // Shown by the data layer: the code typed stays, and the line is not taken.
        cnae->setFocus();
        return false;
    }
    // The lookup's answer replaces the typed text even when it is empty; an empty answer clears
    // the box and refuses the line.
    cnae->setText(codigo);
    if (codigo.isEmpty()) {
        cnae->setFocus();
        return false;
    }
    return true;
}

void Frm303::GrabaLineaProrrata(const QString &tipo)
{
    if (SoloLectura())
        return;
    // The calculated box is refreshed before anything is stored: the percentage after the line has
    // passed its checks, or the sum of the group's quotas.
    if (tipo == QLatin1String("A")) {
        if (!CompruebaLineaProrrata(2, true))
            return;
        CalculaPorcentajeProrrata();
    } else {
        SumaDeducciones();
    }
    const ValoresPrograma &v = Mmain::Valores();
    const int ano = Edition::actual().ano();
    const qint64 emp = r_->Emp ? r_->Emp : Emp;
    int lin = 0;
    try {
        // Under the return's guard: a line another workstation changed meanwhile is not overwritten.
        if (!guardado([&] {
            if (NuevaLinea) {
                Recordset rs;
                ModSQL::AbreRs(rs, QStringLiteral("SELECT MAX(lin) AS t FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? "
                                                  "AND tipo = ?"),
                               {ano, emp, v.Apli, tipo}, v.ConnModelos);
                lin = int(rs.Eof() ? 0 : QvaRCom::NuloACero(rs.campo(QStringLiteral("t"))).aNumero()) + 1;
                ModSQL::CierraRs(rs);
            } else {
                lin = linActual(tipo);
            }
            ModSQL::Parametros p;
            QString sql;
            if (tipo == QLatin1String("B")) {
                QStringList cols;
                for (const char *c : kColumnasGrupo)
                    cols << QString::fromUtf8(c);
                // One parameter list serves both statements: eighteen amounts, the description and
                // then the five key values, 24 in all. The INSERT has 18 repeated placeholders
                // plus 6 written out, and the UPDATE names its columns and conditions in the same
                // order. A new column must keep both in line.
                for (int i = 0; i < 18; ++i)
                    p << numero(QStringLiteral("Txtnum(%1)").arg(i));
                p << TDes->text();
                if (NuevaLinea) {
                    sql = QStringLiteral("INSERT INTO prorra303 (%1, ProT01, ano, emp, apli, lin, tipo) VALUES (%2?, ?, ?, ?, ?, ?)")
                              .arg(cols.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(18));
                } else {
                    sql = QStringLiteral("UPDATE prorra303 SET %1 = ?, ProT01 = ? WHERE ano = ? AND emp = ? AND apli = ? "
                                         "AND lin = ? AND tipo = ?")
                              .arg(cols.join(QStringLiteral(" = ?, ")));
                }
            } else {
                // ProT01 holds the description of a group, so a prorrata line leaves it empty and
                // keeps its code in ProT02. The eleven parameters, six here and five keys, fit the
                // INSERT and the UPDATE alike.
                p << QString() << letras(QStringLiteral("Tpro(1)"))->text() << numero(QStringLiteral("Tnpro(0)"))
                  << numero(QStringLiteral("Tnpro(1)")) << letras(QStringLiteral("Tpro(2)"))->text().toUpper()
                  << int(numero(QStringLiteral("Tnpro(2)")));
                if (NuevaLinea)
                    sql = QStringLiteral("INSERT INTO prorra303 (ProT01, ProT02, Pro01, Pro02, ProT03, Pro03, ano, emp, apli, "
                                         "lin, tipo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                else
                    sql = QStringLiteral("UPDATE prorra303 SET ProT01 = ?, ProT02 = ?, Pro01 = ?, Pro02 = ?, ProT03 = ?, "
                                         "Pro03 = ? WHERE ano = ? AND emp = ? AND apli = ? AND lin = ? AND tipo = ?");
            }
            p << ano << emp << v.Apli << lin << tipo;
            // A changed line is updated in place: a failure never loses the stored line.
            ModSQL::EjecutaSql(sql, p, v.ConnModelos, true);
            }))
            return;
    } catch (const ErrorSql &) {
        return;
    }
    // The reload comes before closing because the buttons depend on the row count: after the first
    // line is added, Modificar and Borrar become available just because the grid already holds it.
    CargaGridProrrata(tipo, lin);
    ModoLineaProrrata(QStringLiteral("B"), tipo);
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    if (g->isEnabled())
        g->setFocus();
}

void Frm303::BorraLineaProrrata(const QString &tipo)
{
    if (SoloLectura())
        return;
    QTableWidget *g = tipo == QLatin1String("A") ? Gprorra : Grid;
    // The second button is the default, so pressing Enter without reading the question deletes
    // nothing.
    if (ComunI::Mensaje(QStringLiteral("¿ Está seguro de borrar el apunte actual ?"),
                        ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
        == ComunI::vbYes) {
        const ValoresPrograma &v = Mmain::Valores();
        try {
            // If guardado returns false the method ends here with the grid as it was. After a
            // database error it goes on to the reload, so the grid shows the lines that are really
            // stored.
            if (!guardado([&] {
                    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM prorra303 WHERE ano = ? AND emp = ? AND apli = ? AND lin = ? "
                                                      "AND tipo = ?"),
                                       {Edition::actual().ano(), qint64(r_->Emp ? r_->Emp : Emp), v.Apli, linActual(tipo), tipo},
                                       v.ConnModelos, true);
                }))
                return;
        } catch (const ErrorSql &) {
        }
        CargaGridProrrata(tipo, 0);
        // The reload may have left the grid empty, and this call then turns Modificar and Borrar
        // off.
        EstadoBotonesProrrata(true, tipo);
    }
    if (g->isEnabled())
        g->setFocus();
}

void Frm303::EstadoBotonesProrrata(bool navegar, const QString &tipo)
{
    // navegar is true while no line is open. The state is built from scratch: both bars have all
    // their buttons turned off and then get back the ones that apply. Either call therefore leaves
    // both halves of the page consistent, whichever type it is given.
    const bool bloqueado = SoloLectura();
    Qvtool *propia = tipo == QLatin1String("A") ? Qvtool2 : Qvtool3;
    Qvtool *otra = tipo == QLatin1String("A") ? Qvtool3 : Qvtool2;
    QTableWidget *grid = tipo == QLatin1String("A") ? Gprorra : Grid;
    QTableWidget *otraGrid = tipo == QLatin1String("A") ? Grid : Gprorra;
    const auto boton = [](Qvtool *t, Qvtool::Boton b, bool h) { t->HabiBoton(Qvtool::indice(b), h); };
    const auto ninguno = [&](Qvtool *t) {
        for (int b = Qvtool::Primero; b < Qvtool::NumBotones; ++b)
            boton(t, Qvtool::Boton(b), false);
    };
    // The main toolbar only while no line is open.
    Qvtool1->setEnabled(navegar);
    // The window keys F8 and F9 check this flag, so the company cannot be changed by keyboard
    // while a line is being edited.
    barraHabilitada_ = navegar;
    otra->setEnabled(navegar);
    ninguno(otra);
    if (navegar && !bloqueado) {
        // Adding is possible on an empty grid; modifying and deleting need at least one row.
        boton(otra, Qvtool::Primero, true);
        boton(otra, Qvtool::Modificar, otraGrid->rowCount() > 0);
        boton(otra, Qvtool::Borrar, otraGrid->rowCount() > 0);
    }
    ninguno(propia);
    propia->setEnabled(true);
    // A read-only return turns off both grids and both bars, including what was just enabled
    // above.
    if (bloqueado) {
        grid->setEnabled(false);
        otraGrid->setEnabled(false);
        propia->setEnabled(false);
        otra->setEnabled(false);
    } else if (navegar) {
        boton(propia, Qvtool::Primero, true);
        boton(propia, Qvtool::Modificar, grid->rowCount() > 0);
        boton(propia, Qvtool::Borrar, grid->rowCount() > 0);
        grid->setEnabled(true);
        otraGrid->setEnabled(true);
        grid->setFocus();
    } else {
        // With a line open, just saving and closing remain, and both grids are disabled so that
        // the selected row, which linActual uses when saving, cannot change under the panel.
        boton(propia, Qvtool::Grabar, true);
        boton(propia, Qvtool::Cerrar, true);
        grid->setEnabled(false);
        otraGrid->setEnabled(false);
    }
}

