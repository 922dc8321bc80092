/*
 * Shows the income, expenses and yield of an activity line in three columns and keeps them in step
 * with a Cls184 record. One table, cajas, pairs amount boxes with record members, and both
 * directions of the copy walk it. Enter in a typed box, or accepting, runs the cycle in Recalcula:
 * boxes to record, calculation in the record, record back to boxes. Cl184 and the header codes
 * must be set before the first show, because carga reads them once; without a record the header
 * still fills but the amounts are left alone.
 */
#include "models/m184/win/frm184deseco.h"

#include "models/m184/cls184.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtnum.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Codes are plain ASCII and compared as Latin-1, while the texts carry accents and are decoded as
// UTF-8, so this source has to stay in UTF-8.
struct Codigo {
    const char *codigo, *texto;
};

const Codigo kSubClaves[] = {
    {"01", "01. Rendimientos obtenidos en España"},
    {"02", "02. Rendimientos obtenidos en el extranjero"},
    {"03", "03. Importe del rendimiento con derecho reducción"},
};
const Codigo kRegimenes[] = {
    {"1", "1. Estimación directa modalidad normal."},
    {"2", "2. Estimación directa modalidad simplificada."},
};
const Codigo kTiposActividad[] = {
    {"1", "1. Actividades empresariales de carácter mercantil."},
    {"2", "2. Actividades agricolas y ganaderas."},
    {"3", "3. Otras actividades empresariales de carácter no mercantil."},
    {"4", "4. Actividades profesionales de carácter artístico o deportivo."},
    {"5", "5. Restantes actividades profesionales."},
};

// The array size is deduced, so a row added to a table is searched without further changes. The
// comparison is exact: "2" in kRegimenes gives "2. Estimación directa modalidad simplificada.",
// "3" runs off the end and gives an empty string, and "1" does not match "01" in kSubClaves.
template <std::size_t N> QString busca(const Codigo (&t)[N], const QString &c)
{
    for (const Codigo &x : t)
        if (c == QLatin1String(x.codigo))
            return QString::fromUtf8(x.texto);
    return QString();
}

txtNum2 *importe(QWidget *padre, const char *nombre, bool calculado)
{
    auto *t = new txtNum2(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setValor(0);
    t->setFixedWidth(120);
    t->setAlignment(Qt::AlignRight);
    // A calculated box is both disabled and locked: its figure comes from the record, and the user
    // cannot type over it.
    if (calculado) {
        t->setEnabled(false);
        t->setLocked(true);
    }
    return t;
}

QLabel *etiqueta(QWidget *padre, const char *nombre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}

frm184DesEco::frm184DesEco(QWidget *parent) : frm184DesBase(parent)
{
    setObjectName(QStringLiteral("frm184DesEco"));
    setWindowTitle(QStringLiteral("Desglose de rendimientos"));
    setModal(true);
    construye();
}

frm184DesEco::~frm184DesEco() = default;

QString frm184DesEco::TextoSubClave(const QString &c) { return busca(kSubClaves, c); }
QString frm184DesEco::TextoRegimen(const QString &c) { return busca(kRegimenes, c); }
QString frm184DesEco::TextoTipoActividad(const QString &c) { return busca(kTiposActividad, c); }

void frm184DesEco::construye()
{
    auto *v = new QVBoxLayout(this);
    creaTitulo(v, QStringLiteral("Rendimientos de actividades económicas"));

    auto *cab = new QGridLayout;
    lblSubClave = etiqueta(this, "lblSubClave");
    lblPais = etiqueta(this, "lblPais");
    lblRegimen = etiqueta(this, "lblRegimen");
    lblTipoActividad = etiqueta(this, "lblTipoActividad");
    lblEpigrafe = etiqueta(this, "lblEpigrafe");
    cab->addWidget(new QLabel(QStringLiteral("SubClave"), this), 0, 0);
    cab->addWidget(lblSubClave, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Pais:"), this), 0, 2);
    cab->addWidget(lblPais, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("<b>Datos Actividad:</b>"), this), 1, 0, 1, 4);
    cab->addWidget(new QLabel(QStringLiteral("Régimen de tributación:"), this), 2, 0);
    cab->addWidget(lblRegimen, 2, 1, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Tipo de actividad:"), this), 3, 0);
    cab->addWidget(lblTipoActividad, 3, 1, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("Epígrafe:"), this), 4, 0);
    cab->addWidget(lblEpigrafe, 4, 1);
    cab->setColumnStretch(1, 1);
    v->addLayout(cab);

    auto *columnas = new QHBoxLayout;
    // Returns the group together with its grid, since the boxes need the group as parent and the
    // grid for their place. The captured columnas fixes the order on screen: the first call is the
    // leftmost column.
    auto columna = [&](const QString &titulo) {
        auto *g = new QGroupBox(titulo, this);
        auto *l = new QGridLayout(g);
        l->setColumnStretch(0, 1);
        l->setVerticalSpacing(2);
        columnas->addWidget(g, 1);
        return std::make_pair(g, l);
    };
    auto fila = [](QGridLayout *l, QWidget *padre, const QString &rotulo, txtNum2 *caja, bool total = false) {
        // The next free row is read from the grid itself, so the order of the calls is the order
        // on screen. An empty QGridLayout already counts one row: the five income boxes take rows
        // 1 to 5 and row 0 stays empty.
        const int f = l->rowCount();
        // The bold tags turn the label into rich text, where a line break in the string would show
        // as a space; the captions with "\n" are therefore passed without total.
        auto *r = new QLabel(total ? QStringLiteral("<b>") + rotulo + QStringLiteral("</b>") : rotulo, padre);
        l->addWidget(r, f, 0);
        caja->setParent(padre);
        l->addWidget(caja, f, 1);
    };

    auto [gi, li] = columna(QStringLiteral("Ingresos"));
    txtIngresosC = importe(gi, "txtIngresosC", true);
    txtIng1 = importe(gi, "txtIng1", false);
    txtIng2 = importe(gi, "txtIng2", false);
    txtIng3 = importe(gi, "txtIng3", false);
    txtIng4 = importe(gi, "txtIng4", false);
    fila(li, gi, QStringLiteral("Ingresos íntegros computables"), txtIngresosC, true);
    fila(li, gi, QStringLiteral("Ingresos de explotación"), txtIng1);
    fila(li, gi, QStringLiteral("Otros ingresos\nIncluidas subvenciones y otras transferencias)"), txtIng2);
    fila(li, gi, QStringLiteral("Autoconsumo de bienes y servicios"), txtIng3);
    fila(li, gi, QStringLiteral("Exceso de amortización deducida"), txtIng4);
    // An empty row after the last one takes the spare height, so the boxes stay together at the
    // top when the expenses column is taller. Here it is row 6, after boxes in rows 1 to 5.
    li->setRowStretch(li->rowCount(), 1);

    auto [gg, lg] = columna(QStringLiteral("Gastos"));
    txtGtosDeducibles = importe(gg, "txtGtosDeducibles", true);
    txtAdq1 = importe(gg, "txtAdq1", false);
    txtAdq2 = importe(gg, "txtAdq2", false);
    txtGtosPer = importe(gg, "txtGtosPer", true);
    txtGtosPer1 = importe(gg, "txtGtosPer1", false);
    txtGtosPer2 = importe(gg, "txtGtosPer2", false);
    txtGtosPer3 = importe(gg, "txtGtosPer3", false);
    txtAdq3 = importe(gg, "txtAdq3", false);
    txtAdq4 = importe(gg, "txtAdq4", false);
    txtAdq5 = importe(gg, "txtAdq5", false);
    txtAdq6 = importe(gg, "txtAdq6", false);
    txtOtrGtos = importe(gg, "txtOtrGtos", true);
    txtOtr1 = importe(gg, "txtOtr1", false);
    txtOtr2 = importe(gg, "txtOtr2", false);
    txtOtr3 = importe(gg, "txtOtr3", false);
    txtTrib1 = importe(gg, "txtTrib1", false);
    txtTrib2 = importe(gg, "txtTrib2", false);
    txtTrib3 = importe(gg, "txtTrib3", false);
    txtTrib4 = importe(gg, "txtTrib4", false);
    fila(lg, gg, QStringLiteral("Gastos deducibles"), txtGtosDeducibles, true);
    fila(lg, gg, QStringLiteral("Consumos de explotación"), txtAdq1);
    fila(lg, gg, QStringLiteral("Consumos de explotación (Variación existencias)"), txtAdq2);
    fila(lg, gg, QStringLiteral("Gastos de personal"), txtGtosPer, true);
    fila(lg, gg, QStringLiteral("Sueldos y salarios"), txtGtosPer1);
    fila(lg, gg, QStringLiteral("Seguridad social a cargo de la empresa"), txtGtosPer2);
    fila(lg, gg, QStringLiteral("Otros gastos de personal"), txtGtosPer3);
    fila(lg, gg, QStringLiteral("Arrendamientos y canones"), txtAdq3);
    fila(lg, gg, QStringLiteral("Reparaciones y conservación"), txtAdq4);
    fila(lg, gg, QStringLiteral("Servicios de profesionales independientes"), txtAdq5);
    fila(lg, gg, QStringLiteral("Suministros (Agua,Gas,Telefonia…)"), txtAdq6);
    fila(lg, gg, QStringLiteral("Otros gastos fiscalmente deducibles"), txtOtrGtos, true);
    fila(lg, gg, QStringLiteral("Otros servicios exteriores"), txtOtr1);
    fila(lg, gg, QStringLiteral("Pérdidas por insolvencia de deudores"), txtOtr2);
    fila(lg, gg, QStringLiteral("Otros conceptos fiscalmente deducibles\n(excepto provisiones)"), txtOtr3);
    fila(lg, gg, QStringLiteral("Tributos fiscalmente deducibles"), txtTrib1);
    fila(lg, gg, QStringLiteral("Gastos financieros"), txtTrib2);
    fila(lg, gg, QStringLiteral("Amortizaciones: \ndotaciones del ejercicio fiscalmente deducibles"), txtTrib3);
    fila(lg, gg, QStringLiteral("Provisiones  fiscalmente deducibles\nActividades en estimacion directa (modalidad normal)"), txtTrib4);

    auto [gr, lr] = columna(QStringLiteral("Rendimiento"));
    txtRdtoNeto = importe(gr, "txtRdtoNeto", true);
    txtGtosDifJus = importe(gr, "txtGtosDifJus", true);
    fila(lr, gr, QStringLiteral("Rendimiento neto atribulble"), txtRdtoNeto, true);
    chkCobros = new QvCheck2(QStringLiteral("Opta por la aplicación del criterio de cobros y pagos"), gr);
    chkCobros->setObjectName(QStringLiteral("chkCobros"));
    lr->addWidget(chkCobros, lr->rowCount(), 0, 1, 2);
    lr->addWidget(new QLabel(QStringLiteral("<b>Act. en estimación directa (modalidad simplificada)</b>"), gr), lr->rowCount(), 0, 1, 2);
    fila(lr, gr, QStringLiteral("Gastos de difícil justificación (5 %)"), txtGtosDifJus);
    lr->setRowStretch(lr->rowCount(), 1);
    v->addLayout(columnas, 1);

    creaPie(v);
    lblPais->setMinimumWidth(40);

    // Only the boxes the user types in are connected; the totals are disabled. A new typed box
    // needs an entry here as well as in cajas, or Enter in it would not recalculate. 13 is the
    // Enter key, and k is passed on unchanged.
    for (txtNum2 *t : {txtIng1, txtIng2, txtIng3, txtIng4, txtAdq1, txtAdq2, txtAdq3, txtAdq4, txtAdq5, txtAdq6, txtGtosPer1,
                       txtGtosPer2, txtGtosPer3, txtOtr1, txtOtr2, txtOtr3, txtTrib1, txtTrib2, txtTrib3, txtTrib4})
        connect(t, &CajaFamilia::KeyDown, this, [this](int, int &k, int) {
            if (k == 13)
                Recalcula();
        });
}

QList<QPair<txtNum2 *, double Cls184::*>> frm184DesEco::cajas() const
{
    // Names and members do not run in parallel throughout: txtTrib3 and txtTrib4 belong to OGtos4
    // and OGtos5, not to a Tributos member. Calculated boxes are listed too, so RecuperaDatos also
    // writes back the totals last shown, and the calculation has to follow it.
    return {{txtIngresosC, &Cls184::R1},      {txtIng1, &Cls184::PJ1},         {txtIng2, &Cls184::PJ2},
            {txtIng3, &Cls184::PJ3},          {txtIng4, &Cls184::PJ4},         {txtGtosDeducibles, &Cls184::R2},
            {txtAdq1, &Cls184::Adq_Bienes1},  {txtAdq2, &Cls184::Adq_Bienes2}, {txtGtosPer, &Cls184::GtosPer},
            {txtGtosPer1, &Cls184::GtosPer1}, {txtGtosPer2, &Cls184::GtosPer2}, {txtGtosPer3, &Cls184::GtosPer3},
            {txtAdq3, &Cls184::Adq_Bienes3},  {txtAdq4, &Cls184::Adq_Bienes4}, {txtAdq5, &Cls184::Adq_Bienes5},
            {txtAdq6, &Cls184::Adq_Bienes6},  {txtOtrGtos, &Cls184::OGtos},    {txtOtr1, &Cls184::OGtos1},
            {txtOtr2, &Cls184::OGtos2},       {txtOtr3, &Cls184::OGtos3},      {txtTrib1, &Cls184::Tributos1},
            {txtTrib2, &Cls184::Tributos2},   {txtTrib3, &Cls184::OGtos4},     {txtTrib4, &Cls184::OGtos5},
            {txtRdtoNeto, &Cls184::R3},       {txtGtosDifJus, &Cls184::R4}};
}

void frm184DesEco::carga()
{
    MuestraDatosActividad();
    MuestraDatos();
}

void frm184DesEco::MuestraDatosActividad()
{
    // Showing the header also writes the regime into the record. carga does this before any amount
    // can be typed, so each calculation made from this window finds the regime set.
    if (Cl184)
        Cl184->Regimen = Regimen;
    lblSubClave->setText(TextoSubClave(SubClave));
    lblPais->setText(Pais);
    lblRegimen->setText(TextoRegimen(Regimen));
    lblTipoActividad->setText(TextoTipoActividad(TipoAct));
    lblEpigrafe->setText(Epigrafe);
}

void frm184DesEco::MuestraDatos()
{
    if (!Cl184)
        return;
    for (const auto &c : cajas())
        c.first->setValor(Cl184->*c.second);
    // The record keeps the choice as text: "X" ticks the box and any other content leaves it
    // clear. RecuperaDatos reverses this with "X" or an empty string.
    chkCobros->setValue(Cl184->CrCobPag == QLatin1String("X") ? 1 : 0);
}

void frm184DesEco::RecuperaDatos()
{
    if (!Cl184)
        return;
    for (const auto &c : cajas())
        Cl184->*c.second = c.first->Valor();
    Cl184->CrCobPag = chkCobros->Value() == 1 ? QStringLiteral("X") : QString();
}

void frm184DesEco::Recalcula()
{
    if (!Cl184)
        return;
    // The order matters. The boxes must reach the record before it calculates, or the sums would
    // use the earlier amounts, and they are refilled afterwards so that the new totals appear.
    // With 100 typed over 80 in txtIng1, PJ1 becomes 100 first and CalculaRdtoActEco then works
    // from 100.
    RecuperaDatos();
    Cl184->CalculaRdtoActEco();
    MuestraDatos();
}

void frm184DesEco::Salir(bool cancelar)
{
    Cancelar = cancelar;
    // Accepting recalculates once more because an amount typed without Enter is still only in its
    // box. Cancelling does not undo what earlier recalculations wrote into the record; Cancelar is
    // what tells the opener to drop it.
    if (!cancelar)
        Recalcula();
    hide();
    // Gives exec its result, Accepted or Rejected, in agreement with Cancelar. done does not pass
    // through reject, so Salir is not entered again from here.
    done(cancelar ? QDialog::Rejected : QDialog::Accepted);
}

