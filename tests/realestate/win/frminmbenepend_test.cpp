// The pending amounts of a 184 real-estate line as its record holds them after
// the yield calculation: four year rows and their totals.

#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/frminmbenepend.h"
#include "support/guion.h"

#include "models/m184/cls184.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

class FrmInmBenePend : public EntornoVentanasInmuebles {};

}

// Pending interest of the oldest year 500 with income 200: 500 at the start, 200
// applied, nothing carried; the other years by hand: income left 0, so their
// amounts stay pending whole.
TEST_P(FrmInmBenePend, ImportesTrasElCalculo)
{
    Cls184 r;
    r.Ano = 2021;
    r.RefCat = QStringLiteral("9872023VH5797S0001WX");
    r.CifE = QStringLiteral("E12345674");
    r.Ingresos = 200;
    r.Inter1 = 500;
    r.GtosRep2 = 70;
    r.Inter4 = 30;
    r.CalculaRdtoInmueble(false);
    frmInmBenePend w;
    w.Cl184 = ImportesPendientes::De(r);
    w.show();
    captura(&w, QStringLiteral("frmInmBenePend"));
    EXPECT_EQ(w.lblRefer->text(), QStringLiteral("Referencia catastral: 9872023VH5797S0001WX"));
    EXPECT_EQ(w.txtAno(1)->text(), QStringLiteral("2017"));
    EXPECT_EQ(w.txtAno(4)->text(), QStringLiteral("2020"));
    struct Caso { const char *col; int fila; double valor; };
    const Caso casos[] = {
        {"InterI", 1, 500}, {"InterA", 1, 200}, {"InterP", 1, 0},
        {"RepI", 2, 70},    {"RepA", 2, 0},     {"RepP", 2, 70},
        {"InterI", 4, 30},  {"InterA", 4, 0},   {"InterP", 4, 30},
    };
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(w.Caja(QLatin1String(c.col), c.fila)->Valor(), c.valor) << c.col << c.fila;
    struct Total { const char *nombre; double valor; };
    const Total totales[] = {{"SInterI", 530}, {"SInterA", 200}, {"SInterP", 30},
                             {"SRepI", 70},    {"SRepA", 0},     {"SRepP", 70}};
    for (const Total &t : totales)
        EXPECT_DOUBLE_EQ(w.Total(QLatin1String(t.nombre))->Valor(), t.valor) << t.nombre;
}

// A record never calculated shows zeros but the years.
TEST_P(FrmInmBenePend, RegistroSinCalcular)
{
    frmInmBenePend w;
    w.Cl184 = ImportesPendientes::De(Cls184());
    w.show();
    EXPECT_EQ(w.txtAno(2)->text(), QStringLiteral("2018"));
    for (const char *c : {"SInterI", "SRepI", "SInterA", "SRepA", "SInterP", "SRepP"})
        EXPECT_DOUBLE_EQ(w.Total(QLatin1String(c))->Valor(), 0);
    QTest::keyRelease(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmBenePend, ::testing::Values(Motor::SQLite), NombreMotor);
