/*
 * Fills a read-only table of pending amounts, one row per previous year and a row of totals, from
 * the Cl184 record. The constructor builds the boxes under names made of a column key and a row
 * number, and the accessors find them again by those names. The first show event then calls
 * CargaImportes, which writes the four rows and adds up each column. Cl184 must therefore be
 * assigned between construction and showing, as AbreInmBenePend does.
 */
#include "realestate/win/frminmbenepend.h"

#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/inmuebles.h"
#include "realestate/win/ventanas_inmuebles.h"
#include "ui/win/ventanas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Grid order, two keys per caption group, interest before repairs. The same strings end up in the
// object names ("txtInterI1", "txtSInterI"), so a key changed here must also change in
// CargaImportes.
const char *const kColumnas[6] = {"InterI", "RepI", "InterA", "RepA", "InterP", "RepP"};

}

frmInmBenePend::frmInmBenePend(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInmBenePend"));
    setWindowTitle(QStringLiteral("Importes pendientes de compensar"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Importes pendientes de compensar"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    lblRefer = new QLabel(this);
    lblRefer->setObjectName(QStringLiteral("lblRefer"));
    raiz->addWidget(lblRefer);

    auto *g = new QGridLayout;
    const char *grupos[3] = {"Al inicio del ejercicio", "Aplicados en la declaración", "Pendiente ejercicios futuros"};
    g->addWidget(new QLabel(QStringLiteral("Ejercicio"), this), 1, 0);
    for (int k = 0; k < 3; ++k) {
        auto *l = new QLabel(QString::fromUtf8(grupos[k]), this);
        l->setAlignment(Qt::AlignCenter);
        // Group k spans two columns from 1 + 2k: for k = 1 the caption covers columns 3 and 4,
        // over its interest and repairs headings.
        g->addWidget(l, 0, 1 + 2 * k, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Intereses"), this), 1, 1 + 2 * k);
        g->addWidget(new QLabel(QStringLiteral("Reparaciones"), this), 1, 2 + 2 * k);
    }
    auto caja = [this](const QString &nombre) {
        auto *n = new txtNum2(this);
        n->setObjectName(nombre);
        n->setDecimales(2);
        n->setEnabled(false);
        return n;
    };
    // Year i sits in grid row 1 + i, since rows 0 and 1 hold the captions; the four years take
    // rows 2 to 5 and the totals row 6.
    for (int i = 1; i <= 4; ++i) {
        auto *a = new txtLetras(this);
        a->setObjectName(QStringLiteral("txtAno(%1)").arg(i));
        a->setEnabled(false);
        a->setMaximumWidth(70);
        g->addWidget(a, 1 + i, 0);
        for (int c = 0; c < 6; ++c)
            g->addWidget(caja(QStringLiteral("txt%1%2").arg(QLatin1String(kColumnas[c])).arg(i)), 1 + i, 1 + c);
    }
    g->addWidget(new QLabel(QStringLiteral("Totales"), this), 6, 0);
    for (int c = 0; c < 6; ++c)
        g->addWidget(caja(QStringLiteral("txtS%1").arg(QLatin1String(kColumnas[c]))), 6, 1 + c);
    raiz->addLayout(g);
    auto *nota = new QLabel(QStringLiteral("Las cantidades pendientes del primer ejercicio se pierden y no pueden "
                                           "trasladarse a ejercicios futuros"),
                            this);
    nota->setWordWrap(true);
    raiz->addWidget(nota);
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    cmdSalir = new QvBoton(QStringLiteral("&Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    pie->addWidget(cmdSalir);
    raiz->addLayout(pie);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 300);
}

frmInmBenePend::~frmInmBenePend() = default;

// Null for an i outside 1 to 4; CargaImportes uses the result unchecked, so its loops must keep to
// that range.
txtLetras *frmInmBenePend::txtAno(int i) const { return findChild<txtLetras *>(QStringLiteral("txtAno(%1)").arg(i)); }

txtNum2 *frmInmBenePend::Caja(const QString &columna, int fila) const
{
    return findChild<txtNum2 *>(QStringLiteral("txt%1%2").arg(columna).arg(fila));
}

// The name carries its own "S": "SInterI" finds "txtSInterI".
txtNum2 *frmInmBenePend::Total(const QString &nombre) const
{
    return findChild<txtNum2 *>(QStringLiteral("txt") + nombre);
}

void frmInmBenePend::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Loading waits for the first show because Cl184 is still empty in the constructor; the flag
    // keeps a later show from loading again.
    if (!cargada_) {
        cargada_ = true;
        lblRefer->setText(QStringLiteral("Referencia catastral: ") + Cl184.RefCat);
        CargaImportes();
    }
}

void frmInmBenePend::CargaImportes()
{
    const int ano = Inmuebles::Ejercicio();
    // The oldest year comes first: for 2023, i = 1 gives 2019 and i = 4 gives 2022.
    for (int i = 1; i <= 4; ++i)
        txtAno(i)->setText(QString::number(ano - 5 + i));
    for (int i = 1; i <= 4; ++i) {
        const int k = i - 1;
        Caja(QStringLiteral("InterI"), i)->setValor(Cl184.Inter[k]);
        Caja(QStringLiteral("RepI"), i)->setValor(Cl184.GtosRep[k]);
        Caja(QStringLiteral("InterA"), i)->setValor(Cl184.ApliInter[k]);
        Caja(QStringLiteral("RepA"), i)->setValor(Cl184.ApliGtosRep[k]);
        // The first year's remainder is lost, as the note under the table says, so its row shows 0
        // whatever Cl184 holds.
        Caja(QStringLiteral("InterP"), i)->setValor(i == 1 ? 0 : Cl184.PendInter[k]);
        Caja(QStringLiteral("RepP"), i)->setValor(i == 1 ? 0 : Cl184.PendGtosRep[k]);
    }
    // Each total is the sum of the four boxes above it as shown.
    for (const char *c : kColumnas) {
        // Read back from the boxes, so they must be filled first. With PendInter {50, 10, 20, 30}
        // the first row shows 0 and the InterP total is 60, not 110.
        double s = 0;
        for (int i = 1; i <= 4; ++i)
            s += Caja(QLatin1String(c), i)->Valor();
        Total(QStringLiteral("S") + QLatin1String(c))->setValor(s);
    }
}

void frmInmBenePend::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

namespace VentanasInmuebles {

void AbreInmBenePend(const ImportesPendientes &i)
{
    frmInmBenePend w;
    // Copied in before the window opens, since its first show event reads it.
    w.Cl184 = i;
    Ventanas::Abre(&w, true);
}

}
