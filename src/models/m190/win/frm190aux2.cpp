/*
 * Edits five amounts of the Cls190 record that Cl190Aux() returns, through five boxes tied to its
 * fields by index. The record is copied into the boxes on load, a change in a box refreshes the
 * totals on screen, and accepting writes the boxes back. Accepting also recomputes two combined
 * fields of the record, so these follow the stored parts and not the total labels.
 */
#include "models/m190/win/frm190aux2.h"

#include "models/m190/cls190.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Percepciones derivadas de incapacidad laboral (dinerarias/especie)");

// The fields of the five boxes, in box order.
double *campo(Cls190 &r, int i)
{
    // The pointer serves both for reading in carga and for writing in Acepta. Both dereference it
    // unchecked, so their loops must stay within 0 to 4.
    switch (i) {
    case 0: return &r.b190ERTBE_INCD;
    case 1: return &r.b190ERTCE_INCD;
    case 2: return &r.b190ERTBE_INCE;
    case 3: return &r.b190ERTCE_INCE;
    case 4: return &r.b190ERTCR_INC;
    default: return nullptr;
    }
}

}

Frm190Aux2::Frm190Aux2(QWidget *parent) : Frm190Auxiliar(QStringLiteral("Frm190Aux2"), kTitulo, parent)
{
    QLabel *cabe = cabecera(1);

    auto *g = new QGridLayout;
    const QString dinerarias = QStringLiteral("Retribuciones dinerarias");
    const QString especie = QStringLiteral("Retribuciones en especie");
    // The order must match the indexes in campo. Each heading goes one grid row above its box:
    // boxes in row 3 have theirs in row 2, and row 4 is left for the totals.
    const struct {
        int fila, columna;
        const char *cabecera;
    } cajas[5] = {{1, 1, "Percepción Íntegra"},
                  {1, 2, "Retención practicada"},
                  {3, 1, "Valoración de la percepción en especie"},
                  {3, 2, "Ingreso a cuenta efectuado"},
                  {3, 3, "Ingreso a cuenta repercutido"}};
    for (int i = 0; i < 5; ++i) {
        auto *n = new txtNum(this);
        n->setObjectName(QStringLiteral("Txtnum(%1)").arg(i));
        n->setIndex(i);
        n->setEnteros(13);
        n->setDecimales(2);
        n->setNegativos(true);
        n->setValor(0);
        n->setAlignment(Qt::AlignRight);
        n->setFixedWidth(2000 / Familia::kTwips);
        n->setToolTip(cajas[i].fila == 1 ? dinerarias : especie);
        n->installEventFilter(this);
        // Connected after setValor(0), so the initial value cannot trigger Totales, which needs
        // all five boxes and the three labels created after this loop.
        connect(n, &CajaFamilia::Change, this, [this](int) { Totales(); });
        cajas_[i] = n;
        auto *cab = new QLabel(QString::fromUtf8(cajas[i].cabecera), this);
        cab->setWordWrap(true);
        g->addWidget(cab, cajas[i].fila - 1, cajas[i].columna, Qt::AlignBottom);
        g->addWidget(n, cajas[i].fila, cajas[i].columna);
    }
    g->addWidget(new QLabel(dinerarias, this), 1, 0);
    g->addWidget(new QLabel(especie, this), 3, 0);
    lblTot1 = new QLabel(QStringLiteral("0"), this);
    lblTot2 = new QLabel(QStringLiteral("0"), this);
    lblTot3 = new QLabel(QStringLiteral("0"), this);
    int c = 1;
    // The counter gives both the label's name and its grid column, so lblTot2 stands under the
    // boxes of column 2.
    for (QLabel *l : {lblTot1, lblTot2, lblTot3}) {
        l->setObjectName(QStringLiteral("lblTot%1").arg(c));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        g->addWidget(l, 4, c++);
    }
    auto *tot = new QLabel(QStringLiteral("Totales"), this);
    QFont b = tot->font();
    b.setBold(true);
    tot->setFont(b);
    g->addWidget(tot, 4, 0);

    auto *v = new QVBoxLayout(this);
    v->addWidget(cabe);
    v->addSpacing(6);
    v->addLayout(g);
    v->addSpacing(6);
    v->addLayout(botones());
}

QWidget *Frm190Aux2::primera() const
{
    return cajas_[0];
}

void Frm190Aux2::carga()
{
    Cls190 &r = Cl190Aux();
    for (int i = 0; i < 5; ++i)
        cajas_[i]->setValor(*campo(r, i));
}

// Adds each column of boxes: 1000.00 in box 0 and 200.00 in box 2 show 1200.00 in the first total.
// The third column has a single box, so its total repeats box 4. Only the labels change here, not
// the record.
void Frm190Aux2::Totales()
{
    const auto formato = [](double v) { return txtNum::Formatea(v, 2, true); };
    lblTot1->setText(formato(cajas_[0]->Valor() + cajas_[2]->Valor()));
    lblTot2->setText(formato(cajas_[1]->Valor() + cajas_[3]->Valor()));
    lblTot3->setText(formato(cajas_[4]->Valor()));
}

void Frm190Aux2::Acepta()
{
    Cls190 &r = Cl190Aux();
    for (int i = 0; i < 5; ++i)
        *campo(r, i) = cajas_[i]->Valor();
    // The sums read the fields just written by the loop, so they must come after it. Box 4 has no
    // counterpart to add and is stored as it is.
    r.b190ERTBE_INC = r.b190ERTBE_INCE + r.b190ERTBE_INCD;
    r.b190ERTCE_INC = r.b190ERTCE_INCE + r.b190ERTCE_INCD;
    accept();
}
