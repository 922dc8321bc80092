/*
 * Edits one group of expense items of the record Cl184 points to, the group being chosen by Tipo,
 * "1" to "4". The constructor builds a panel per group and hides them all; carga fills and reveals
 * the one for Tipo, then sizes and places the window. While the user types, the Change signal of a
 * box recomputes the total label of its group. Salir copies the boxes and the total into that same
 * record in memory, unless cancelled, and ends the dialog. Cl184 and Tipo must be set before carga
 * and stay unchanged until Salir, which reads both again to decide what to write.
 */
#include "models/m184/win/frm184des.h"

#include "models/m184/cls184.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The zero is set before construye connects Change, so building the boxes runs no total. The
// parent given here is provisional: panel moves the box into its group.
txtNum *importe(QWidget *padre, const char *nombre)
{
    auto *t = new txtNum(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setValor(0);
    t->setFixedWidth(120);
    t->setAlignment(Qt::AlignRight);
    return t;
}

// The label stays empty until a Suma method writes to it; CargaDesglose runs the one for its group
// before the user can accept.
QLabel *total(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// The total label's text read back as the amount it shows.
double comoMuestra(const QLabel *l) { return txtNum::Interpreta(l->text()); }

// The label is also where the total is kept: comoMuestra reads this text back in Salir, so the
// stored total is the figure on screen and not the raw sum. A change of format here must stay
// readable by txtNum::Interpreta.
void muestraTotal(QLabel *l, double v) { l->setText(txtNum::Formatea(v, 2, true)); }

}

frm184Des::frm184Des(QWidget *parent) : frm184DesBase(parent)
{
    setObjectName(QStringLiteral("frm184Des"));
    setWindowTitle(QStringLiteral("Desglose de gastos"));
    setModal(true);
    construye();
}

frm184Des::~frm184Des() = default;

// Lays out one group as rows of caption and box, with the total below. The boxes and the total
// label become children of the panel and are destroyed with it. After the loop f is the number of
// items, and that row is left as a gap of at least 4 pixels: with three items they take rows 0 to
// 2, the gap is row 3 and the total row 4.
QWidget *frm184Des::panel(const QString &nombre, const QList<QPair<QString, txtNum *>> &items, QLabel *suma)
{
    auto *p = new QWidget(this);
    p->setObjectName(nombre);
    auto *g = new QGridLayout(p);
    int f = 0;
    for (const auto &it : items) {
        it.second->setParent(p);
        g->addWidget(new QLabel(it.first + QStringLiteral(" ........................"), p), f, 0);
        g->addWidget(it.second, f++, 1);
    }
    suma->setParent(p);
    g->addWidget(new QLabel(QStringLiteral("<b>Total</b>"), p), f + 1, 0, Qt::AlignRight);
    g->addWidget(suma, f + 1, 1);
    g->setRowMinimumHeight(f, 4);
    return p;
}

void frm184Des::construye()
{
    auto *v = new QVBoxLayout(this);
    creaTitulo(v);

    txtGtosPer1 = importe(this, "txtGtosPer1");
    txtGtosPer2 = importe(this, "txtGtosPer2");
    txtGtosPer3 = importe(this, "txtGtosPer3");
    lblGtosPer = total(this, "lblGtosPer");
    Pic1 = panel(QStringLiteral("Pic1"),
                 {{QStringLiteral("Sueldos y Salarios"), txtGtosPer1},
                  {QStringLiteral("Seguridad Social"), txtGtosPer2},
                  {QStringLiteral("Otros Gtos de Personal"), txtGtosPer3}},
                 lblGtosPer);

    txtAdq1 = importe(this, "txtAdq1");
    txtAdq2 = importe(this, "txtAdq2");
    txtAdq3 = importe(this, "txtAdq3");
    txtAdq4 = importe(this, "txtAdq4");
    txtAdq5 = importe(this, "txtAdq5");
    txtAdq6 = importe(this, "txtAdq6");
    lblAdq = total(this, "lblAdq");
    // The sixth item is the supplies of the filed return; other external services
    // belong to the other expenses.
    Pic2 = panel(QStringLiteral("Pic2"),
                 {{QStringLiteral("Consumos de explotación"), txtAdq1},
                  {QStringLiteral("Variación de existencias"), txtAdq2},
                  {QStringLiteral("Arrendamientos y Cánones"), txtAdq3},
                  {QStringLiteral("Reparaciones y conservación"), txtAdq4},
                  {QStringLiteral("Servicios de profesionales independientes"), txtAdq5},
                  {QStringLiteral("Suministros"), txtAdq6}},
                 lblAdq);

    txtTrib1 = importe(this, "txtTrib1");
    txtTrib2 = importe(this, "txtTrib2");
    lblTributos = total(this, "lblTributos");
    Pic3 = panel(QStringLiteral("Pic3"),
                 {{QStringLiteral("Tributos"), txtTrib1}, {QStringLiteral("Gastos Financieros"), txtTrib2}}, lblTributos);

    // The five items as the filed return reads them; the total holds the first three,
    // amortisation and provisions count apart, and the 5 % of the simplified regime is
    // never typed here.
    txtOtr1 = importe(this, "txtOtr1");
    txtOtr2 = importe(this, "txtOtr2");
    txtOtr3 = importe(this, "txtOtr3");
    txtOtr4 = importe(this, "txtOtr4");
    txtOtr5 = importe(this, "txtOtr5");
    lblOtr = total(this, "lblOtr");
    Pic4 = panel(QStringLiteral("Pic4"),
                 {{QStringLiteral("Otros servicios exteriores"), txtOtr1},
                  {QStringLiteral("Pérdidas por insolvencia de deudores"), txtOtr2},
                  {QStringLiteral("Otros conceptos fiscalmente deducibles (excepto provisiones)"), txtOtr3},
                  {QStringLiteral("Amortizaciones"), txtOtr4},
                  {QStringLiteral("Provisiones fiscalmente deducibles"), txtOtr5}},
                 lblOtr);
    ChkCrCobPa = new QvCheck2(QStringLiteral("Criterio de cobros y pagos"), Pic4);
    ChkCrCobPa->setObjectName(QStringLiteral("ChkCrCobPa"));
    // The check goes in the gap row that panel leaves between items and total: five items fill
    // rows 0 to 4, so row 5 is free and the total is on row 6. Adding or removing an item of this
    // group means changing this 5 too. The cast holds because panel always installs a QGridLayout.
    static_cast<QGridLayout *>(Pic4->layout())->addWidget(ChkCrCobPa, 5, 0, 1, 2);
    // A hidden widget takes no room in a Qt layout, so the window can shrink to the one group that
    // CargaDesglose shows.
    for (QWidget *p : {Pic1, Pic2, Pic3, Pic4}) {
        v->addWidget(p);
        p->hide();
    }

    creaPie(v);

    for (txtNum *t : {txtGtosPer1, txtGtosPer2, txtGtosPer3})
        connect(t, &CajaFamilia::Change, this, &frm184Des::SumaGastosPersonal);
    for (txtNum *t : {txtAdq1, txtAdq2, txtAdq3, txtAdq4, txtAdq5, txtAdq6})
        connect(t, &CajaFamilia::Change, this, &frm184Des::SumaAdquisiciones);
    for (txtNum *t : {txtTrib1, txtTrib2})
        connect(t, &CajaFamilia::Change, this, &frm184Des::SumaTributos);
    for (txtNum *t : {txtOtr1, txtOtr2, txtOtr3, txtOtr4, txtOtr5})
        connect(t, &CajaFamilia::Change, this, &frm184Des::SumaOtrosGastos);
    // Enter in the last item of a group accepts.
    for (txtNum *t : {txtGtosPer3, txtAdq6, txtTrib2, txtOtr5})
        connect(t, &CajaFamilia::KeyDown, this, [this](int, int &k, int) {
            if (k == 13) {
                // The key arrives by reference; it is zeroed before Salir closes the dialog, so
                // the sender gets back no Enter to act on.
                k = 0;
                Salir(false);
            }
        });
    // The check lies below the last box of group "4", so Enter accepts from here as well.
    connect(ChkCrCobPa, &QvCheck::KeyPress, this, [this](int, int &k) {
        if (k == 13) {
            k = 0;
            Salir(false);
        }
    });
}

// The order matters: coloca fits the window to its visible content, so the panel of the group has
// to be showing first.
void frm184Des::carga()
{
    CargaDesglose();
    coloca();
}

// Without a parent the window is resized but not moved. With a parent window at left 100, top 50,
// 1200 wide and 900 high, groups "1" and "3" open at x = 100 + 150 = 250 and the others at x = 100
// + 400 = 500, all at y = 50 + 300 = 350.
void frm184Des::coloca()
{
    adjustSize();
    QWidget *p = parentWidget();
    if (!p)
        return;
    // Under the lines page, further left for the short groups.
    const QRect g = p->window()->geometry();
    const int izq = (Tipo == QLatin1String("1") || Tipo == QLatin1String("3")) ? g.width() / 8 : g.width() / 3;
    move(g.left() + izq, g.top() + g.height() / 3);
}

// Everything is hidden first so that a second load with another Tipo doesn't leave the earlier
// group on view. With no record, or a Tipo outside "1" to "4", no panel is shown.
void frm184Des::CargaDesglose()
{
    for (QWidget *p : {Pic1, Pic2, Pic3, Pic4})
        p->hide();
    if (!Cl184)
        return;
    Cls184 &r = *Cl184;
    if (Tipo == QLatin1String("1")) {
        Pic1->show();
        Label3->setText(QStringLiteral("Gastos de Personal"));
        txtGtosPer1->setValor(r.GtosPer1);
        txtGtosPer2->setValor(r.GtosPer2);
        txtGtosPer3->setValor(r.GtosPer3);
        // The total is computed explicitly after loading, so it is right whether or not setValor
        // raises Change. The other groups do the same.
        SumaGastosPersonal();
    } else if (Tipo == QLatin1String("2")) {
        Pic2->show();
        Label3->setText(QStringLiteral("Adquisición a terceros de Bienes y Servicios"));
        txtAdq1->setValor(r.Adq_Bienes1);
        txtAdq2->setValor(r.Adq_Bienes2);
        txtAdq3->setValor(r.Adq_Bienes3);
        txtAdq4->setValor(r.Adq_Bienes4);
        txtAdq5->setValor(r.Adq_Bienes5);
        txtAdq6->setValor(r.Adq_Bienes6);
        SumaAdquisiciones();
    } else if (Tipo == QLatin1String("3")) {
        Pic3->show();
        Label3->setText(QStringLiteral("Tributos fiscalmente deducibles y gastos financieros"));
        txtTrib1->setValor(r.Tributos1);
        txtTrib2->setValor(r.Tributos2);
        SumaTributos();
    } else if (Tipo == QLatin1String("4")) {
        Pic4->show();
        Label3->setText(QStringLiteral("Otros gastos fiscalmente deducibles"));
        txtOtr1->setValor(r.OGtos1);
        txtOtr2->setValor(r.OGtos2);
        txtOtr3->setValor(r.OGtos3);
        txtOtr4->setValor(r.OGtos4);
        txtOtr5->setValor(r.OGtos5);
        // Exactly "X" ticks the check; any other content shows as unticked and is replaced by an
        // empty string if the user accepts.
        ChkCrCobPa->setValue(r.CrCobPag == QLatin1String("X") ? 1 : 0);
        SumaOtrosGastos();
    }
}

void frm184Des::SumaGastosPersonal()
{
    muestraTotal(lblGtosPer, txtGtosPer1->Valor() + txtGtosPer2->Valor() + txtGtosPer3->Valor());
}

void frm184Des::SumaAdquisiciones()
{
    muestraTotal(lblAdq, txtAdq1->Valor() + txtAdq2->Valor() + txtAdq3->Valor() + txtAdq4->Valor() + txtAdq5->Valor()
                             + txtAdq6->Valor());
}

void frm184Des::SumaTributos()
{
    muestraTotal(lblTributos, txtTrib1->Valor() + txtTrib2->Valor());
}

// With 100, 50 and 25 in the first three boxes, 200 of amortisation and 30 of provisions, the
// total is 175. The last two boxes are connected here too, but typing in them leaves the figure as
// it was.
void frm184Des::SumaOtrosGastos()
{
    muestraTotal(lblOtr, txtOtr1->Valor() + txtOtr2->Valor() + txtOtr3->Valor());
}

// Accepting writes just the fields of the group in Tipo; the other groups of the record keep their
// values. Cancelling leaves the record untouched, since typing changes nothing but boxes and
// labels until this point. Nothing is saved to the database here. Without a record, accepting
// writes nothing yet still returns Accepted.
void frm184Des::Salir(bool Cancelar)
{
    if (!Cancelar && Cl184) {
        Cls184 &r = *Cl184;
        if (Tipo == QLatin1String("1")) {
            r.GtosPer1 = txtGtosPer1->Valor();
            r.GtosPer2 = txtGtosPer2->Valor();
            r.GtosPer3 = txtGtosPer3->Valor();
            // The total is taken from the label, which the Change connections keep in step with
            // the boxes, so it must be stored together with the items it sums.
            r.GtosPer = comoMuestra(lblGtosPer);
        } else if (Tipo == QLatin1String("2")) {
            r.Adq_Bienes1 = txtAdq1->Valor();
            r.Adq_Bienes2 = txtAdq2->Valor();
            r.Adq_Bienes3 = txtAdq3->Valor();
            r.Adq_Bienes4 = txtAdq4->Valor();
            r.Adq_Bienes5 = txtAdq5->Valor();
            r.Adq_Bienes6 = txtAdq6->Valor();
            r.Adq_Bienes = comoMuestra(lblAdq);
        } else if (Tipo == QLatin1String("3")) {
            r.Tributos1 = txtTrib1->Valor();
            r.Tributos2 = txtTrib2->Valor();
            r.Tributos = comoMuestra(lblTributos);
        } else if (Tipo == QLatin1String("4")) {
            r.OGtos1 = txtOtr1->Valor();
            r.OGtos2 = txtOtr2->Valor();
            r.OGtos3 = txtOtr3->Valor();
            r.OGtos4 = txtOtr4->Valor();
            r.OGtos5 = txtOtr5->Valor();
            r.OGtos = comoMuestra(lblOtr);
            r.CrCobPag = ChkCrCobPa->Value() == 1 ? QStringLiteral("X") : QString();
        }
    }
    hide();
    // The result code tells the caller whether the record may have changed, so it is set after the
    // fields have been written.
    done(Cancelar ? QDialog::Rejected : QDialog::Accepted);
}

