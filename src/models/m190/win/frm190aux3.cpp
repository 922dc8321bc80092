/*
 * Builds a dialog of nine boxes from one table, kCajas, and uses the same table to move values in
 * and out of a Cls190. Setting the record fills the boxes through carga; Acepta copies them back
 * and closes the dialog, while cancelling copies nothing. Edita wraps the cycle for callers: it
 * builds the dialog, sets the record, shows it and reports how it closed.
 */
#include "models/m190/win/frm190aux3.h"

#include "models/m190/cls190.h"
#include "ui/controls/familia.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/win/ventanas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kTw = Familia::kTwips;
const QString kTitulo = QStringLiteral("Dirección de envio del certificado por correo postal");

// Box index, caption, help text, longest typed entry, longest shown, longest stored,
// row, column, width in twips.
struct DefCaja {
    int i;
    const char *rotulo;
    const char *ayuda;
    int tecleo;
    int muestra;   // 0: whole
    int guarda;    // 0: whole
    int fila;
    int columna;
    int ancho;
};
// Entry k has index 14 + k and its box is cajas_[k]. Txttex counts on this, so the indexes must
// stay in order and without gaps.
const DefCaja kCajas[9] = {
    {14, "Sig", "Signatura", 2, 0, 0, 0, 0, 500},
    {15, "Dirección", "Domicilio", 30, 30, 30, 0, 1, 4200},
    {16, "Núm", "Número", 4, 0, 0, 0, 2, 700},
    {17, "Piso", "Piso", 2, 0, 0, 1, 0, 500},
    {18, "Puerta", "Puerta", 2, 0, 0, 1, 1, 500},
    {19, "C.Postal", "Código Postal", 5, 0, 0, 1, 2, 800},
    {20, "Municipio", "Municipio", 30, 30, 30, 1, 3, 4200},
    {21, "Provincia", "Provincia", 30, 50, 30, 2, 0, 5400},
    {22, "Teléfono", "Teléfono", 9, 0, 0, 2, 1, 1300},
};

// Returns the address of the field, so that carga and Acepta share one mapping. Both dereference
// it unchecked: an index added to kCajas needs a case here.
QString *campo(Cls190 &r, int i)
{
    switch (i) {
    case 14: return &r.b190_SIG;
    case 15: return &r.b190_DOM;
    case 16: return &r.b190_NUM;
    case 17: return &r.b190_PIS;
    case 18: return &r.b190_puer;
    case 19: return &r.b190_cpos;
    case 20: return &r.b190_MUN;
    case 21: return &r.b190_PROV;
    case 22: return &r.b190_TEL;
    default: return nullptr;
    }
}

QString corta(const QString &s, int n) { return n > 0 ? s.left(n) : s; }

}

Frm190Aux3::Frm190Aux3(QWidget *parent) : Frm190Auxiliar(QStringLiteral("Frm190Aux3"), kTitulo, parent)
{
    QLabel *cabe = cabecera(2);

    // One row of boxes per line: each box under its caption.
    QHBoxLayout *filas[3];
    auto *v = new QVBoxLayout(this);
    v->addWidget(cabe);
    for (auto &h : filas) {
        h = new QHBoxLayout;
        v->addLayout(h);
    }
    for (int k = 0; k < 9; ++k) {
        const DefCaja &d = kCajas[k];
        auto *t = new txtLetras(this);
        t->setObjectName(QStringLiteral("Txttex(%1)").arg(d.i));
        t->setIndex(d.i);
        // Room for what a stored value shows; typing stops at the entry's own length.
        t->setMaxLength(d.muestra > d.tecleo ? d.muestra : d.tecleo);
        t->setToolTip(QString::fromUtf8(d.ayuda));
        t->setFixedWidth(d.ancho / kTw);
        // Only Provincia comes in here: it shows up to 50 characters but takes typing up to 30.
        // With 40 loaded, a letter is swallowed unless the text without its selection is shorter
        // than 30.
        if (d.muestra > d.tecleo) {
            const int largo = d.tecleo;
            connect(t, &CajaFamilia::KeyPress, this, [t, largo](int, int &ascii) {
                const QChar c(ascii);
                // The selection is subtracted because the typed key replaces it. Enter (13) and
                // control characters pass.
                if (ascii != 13 && c.isPrint() && t->text().size() - t->selectedText().size() >= largo)
                    ascii = 0;
            });
        }
        t->installEventFilter(this);
        cajas_[k] = t;
        auto *col = new QVBoxLayout;
        col->setSpacing(1);
        col->addWidget(new QLabel(QString::fromUtf8(d.rotulo), this));
        col->addWidget(t);
        filas[d.fila]->addLayout(col);
    }
    for (auto &h : filas)
        h->addStretch(1);

    v->addSpacing(6);
    v->addLayout(botones());
}

QWidget *Frm190Aux3::primera() const
{
    return cajas_[0];
}

txtLetras *Frm190Aux3::Txttex(int i) const
{
    return i >= 14 && i <= 22 ? cajas_[i - 14] : nullptr;
}

void Frm190Aux3::carga()
{
    Cls190 &r = Cl190Aux();
    for (int k = 0; k < 9; ++k)
        cajas_[k]->setText(corta(*campo(r, kCajas[k].i), kCajas[k].muestra));
}

void Frm190Aux3::Acepta()
{
    Cls190 &r = Cl190Aux();
    // A Provincia of 40 characters, shown whole, goes back as its first 30.
    for (int k = 0; k < 9; ++k)
        *campo(r, kCajas[k].i) = corta(cajas_[k]->text(), kCajas[k].guarda);
    accept();
}

bool Frm190Aux3::Edita(Cls190 &r, QWidget *padre, const std::function<void(QDialog *)> &muestra)
{
    Frm190Aux3 d(padre);
    if (padre)
        d.setWindowFlag(Qt::Window);
    // Fills the boxes now; showEvent then finds a record set and does not load again.
    d.setCl190Aux(&r);
    if (muestra)
        muestra(&d);
    else
        Ventanas::Abre(&d, true);
    // Read after closing, so muestra must not return before the dialog is closed.
    return d.result() == QDialog::Accepted;
}
