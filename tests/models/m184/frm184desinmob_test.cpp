// The real-estate breakdown of a 184 line driven as a person would, on both
// engines: the yield recomputed on Enter from the pending amounts the record holds,
// the year captions, the blinking days warning, the reference check shared with the
// lines page (other owners' shares, the register opened for the window's company),
// and a locked or browsed line whose record is never written. A picture of the
// window when KARDO_CAPTURAS names a folder.

#include "codelists/elegir.h"
#include "codelists/win/felegir.h"
#include "data/edition.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "models/m184/entorno184.h"
#include "models/m184/inmuebles184.h"
#include "models/m184/ventana184_prueba.h"
#include "models/m184/win/frm184desinmob.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "realestate/win/frminmbenepend.h"
#include "realestate/win/frminmueble.h"
#include "support/guion.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QString kEntidad = QStringLiteral("E00000009");

class DesgloseInmob184 : public Entorno184 {
protected:
    void SetUp() override
    {
        Entorno184::SetUp();
        ModoDesarrollo::establece(true);
        Mmain::Valores().EmpresaActual = 9;
    }
    void TearDown() override
    {
        Elegir::Instala(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModoDesarrollo::establece(false);
        Entorno184::TearDown();
    }
    // The window for the record, shown and active, as the lines page opens it.
    std::unique_ptr<frm184DesInmob> abre(DesgloseInmueble &d, bool bloqueado = false, bool activar = true)
    {
        auto w = std::make_unique<frm184DesInmob>();
        w->CifE = kEntidad;
        w->Tipo = QStringLiteral("5");
        w->CodEmp = 7;
        w->Bloqueado = bloqueado;
        w->Activar = activar;
        w->Cl184 = &d;
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w.get(), 500);
        return w;
    }
    void registro(const QString &ref) { InsertaFila(zavoruzadi(), QStringLiteral("refcat"), {{QStringLiteral("ref"), ref}}); }
    static void escribe(QWidget *caja, const QString &texto)
    {
        caja->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(caja)) {
            l->selectAll();
            l->del();
        }
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    // Keys typed over what the box holds, then Enter.
    static void pulsa(QWidget *caja, const QString &texto)
    {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }
    static void captura(QWidget *w, const QString &nombre) { Prueba184::captura(w, nombre); }
    // Runs f on the next modal window of class T once it shows.
    template <class T, class F> static void alAbrir(F f)
    {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, f]() {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                f(w);
            }
        });
        t->start();
    }
};

// Amounts worked out by hand: the limit is the income; year-4 to year-1 interest
// and repairs apply first, oldest first, then the year's interest and repairs.
struct Caso {
    const char *nombre;
    double ingresos, intereses, reparaciones, tributos;
    double inter[4], rep[4];
    double amoInm, amoMue;
    int dias;
    int criterio;        // of the property's row; 0: no row
    // Shown: previous years applied (interest, repairs), the year's applied and pending.
    double ded1, ded2, apli1, apli2, sig1, sig2;
    double pendInter2, pendRep2, pendRep3;
    double amoInmDed, amoMueDed, gastos, neto;
};

const Caso kCasos[] = {
    // 600 + 300 of year-4 fit in 1,000; of the year's 400 only 100 is left.
    {"AnteriorPrimero", 1000, 400, 0, 0, {600, 0, 0, 0}, {300, 0, 0, 0}, 0, 0, 0, 0,
     600, 300, 100, 0, 300, 0, 0, 0, 0, 0, 0, 1000, 0},
    // Without income nothing applies; the other expenses still count.
    {"SinIngresos", 0, 400, 150, 50, {0, 200, 0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0,
     0, 0, 0, 0, 400, 150, 200, 0, 0, 0, 0, 50, -50},
    // 100 + 100 + 200 of years -4 and -3, then 100 of the 200 repairs of year-3.
    {"OrdenDeLosAnos", 500, 50, 30, 0, {100, 200, 0, 0}, {100, 200, 0, 0}, 0, 0, 0, 0,
     300, 200, 0, 0, 50, 30, 0, 100, 0, 0, 0, 500, 0},
    // 100 of year-4's 150 applies, the rest is lost; year-2's repairs stay pending.
    {"SobranteMasAntiguoSePierde", 100, 0, 0, 0, {150, 0, 0, 0}, {0, 0, 40, 0}, 0, 0, 0, 0,
     100, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 100, 0},
    // Criterion 1: 1,000 x 73 / 365 = 200.00 and 500 x 73 / 365 = 100.00, at 3 %.
    {"AmortizacionPorDias", 2000, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1000, 500, 73, 1,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 3, 9, 1991},
    // 1,000 x 100 / 365 = 273.9726 -> 273.97, at 3 % = 8.2191, not rounded again.
    {"AmortizacionRedondeaLosDias", 2000, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1000, 0, 100, 1,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 8.2191, 0, 8.2191, 1991.7809},
    // Criterion 2: the accounted amortisation whatever the days.
    {"AmortizacionCriterio2", 2000, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1000, 500, 73, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 500, 1500, 500},
    {"AmortizacionSinDias", 2000, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1000, 500, 0, 1,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000},
};

TEST_P(DesgloseInmob184, IntroRecalculaElRendimiento)
{
    int n = 0;
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const QString ref = QStringLiteral("SINRC%1").arg(++n);
        if (c.criterio != 0)
            // The row's own pending amounts and days are not read again on Enter.
            datosInmueble(ref, kEntidad,
                          {{QStringLiteral("porcenamor"), 3.0}, {QStringLiteral("criterioamortizacion"), c.criterio},
                           {QStringLiteral("dias5"), 365}, {QStringLiteral("intereses1"), 999.0}});
        Guion g;
        DesgloseInmueble d;
        d.RefCat = ref;
        d.DiasArrend = c.dias;
        d.Inter1 = c.inter[0], d.Inter2 = c.inter[1], d.Inter3 = c.inter[2], d.Inter4 = c.inter[3];
        d.GtosRep1 = c.rep[0], d.GtosRep2 = c.rep[1], d.GtosRep3 = c.rep[2], d.GtosRep4 = c.rep[3];
        auto w = abre(d);
        w->txtInteresesEjer->setValor(c.intereses);
        w->txtGtosRep->setValor(c.reparaciones);
        w->txtTributos->setValor(c.tributos);
        w->txtAmoInmCont->setValor(c.amoInm);
        w->txtAmoMueCont->setValor(c.amoMue);
        escribe(w->txtIngComputables, QString::number(c.ingresos));
        EXPECT_DOUBLE_EQ(w->txtImpPdteDed1->Valor(), c.ded1);
        EXPECT_DOUBLE_EQ(w->txtImpPdteDed2->Valor(), c.ded2);
        EXPECT_DOUBLE_EQ(w->txtImpApli1->Valor(), c.apli1);
        EXPECT_DOUBLE_EQ(w->txtImpApli2->Valor(), c.apli2);
        EXPECT_DOUBLE_EQ(w->txtImpPdteSig1->Valor(), c.sig1);
        EXPECT_DOUBLE_EQ(w->txtImpPdteSig2->Valor(), c.sig2);
        EXPECT_NEAR(w->txtAmoInmDed->Valor(), QvaRCom::Redondea(c.amoInmDed, 2), 1e-9);
        EXPECT_NEAR(w->txtGtosDeducibles->Valor(), QvaRCom::Redondea(c.gastos, 2), 1e-9);
        EXPECT_NEAR(w->txtRdtoNeto->Valor(), QvaRCom::Redondea(c.neto, 2), 1e-9);
        if (n == 1)
            captura(w.get(), QStringLiteral("frm184desinmob.png"));
        // Accepting leaves the figures in the record.
        QTest::mouseClick(w->CmdGra, Qt::LeftButton);
        EXPECT_FALSE(w->Cancelar);
        EXPECT_FALSE(w->isVisible());
        EXPECT_DOUBLE_EQ(d.Ingresos, c.ingresos);
        EXPECT_DOUBLE_EQ(d.Intereses, c.intereses);
        EXPECT_DOUBLE_EQ(d.PendInter2, c.pendInter2);
        EXPECT_DOUBLE_EQ(d.PendGtosRep2, c.pendRep2);
        EXPECT_DOUBLE_EQ(d.PendGtosRep3, c.pendRep3);
        EXPECT_DOUBLE_EQ(d.PendInter5, c.sig1);
        EXPECT_DOUBLE_EQ(d.PendGtosRep5, c.sig2);
        EXPECT_NEAR(d.AmoInmDed, c.amoInmDed, 1e-9);
        EXPECT_NEAR(d.AmoMueDed, c.amoMueDed, 1e-9);
        EXPECT_NEAR(d.Gastos, c.gastos, 1e-9);
        EXPECT_NEAR(d.RdtoNeto, c.neto, 1e-9);
        EXPECT_EQ(d.DiasArrend, c.dias);
        EXPECT_DOUBLE_EQ(d.Inter1, c.inter[0]);
        EXPECT_EQ(g.errores(), 0);
    }
}

TEST_P(DesgloseInmob184, CancelarTrasRecalcularYTeclas)
{
    Guion g;
    DesgloseInmueble d;
    d.RefCat = QStringLiteral("SINRC1");
    d.DiasArrend = 100;
    {
        auto w = abre(d);
        escribe(w->txtIngComputables, QStringLiteral("800"));
        escribe(w->txtTributos, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(w->txtRdtoNeto->Valor(), 750);
        QTest::keyClick(w->txtTributos, Qt::Key_Escape);
        EXPECT_TRUE(w->Cancelar);
        EXPECT_FALSE(w->isVisible());
    }
    {
        // Page Down accepts; Enter in the last box too.
        auto w = abre(d);
        w->txtGtosDeduc->setFocus();
        QTest::keyClick(w->txtGtosDeduc, Qt::Key_PageDown);
        EXPECT_FALSE(w->Cancelar);
        EXPECT_FALSE(w->isVisible());
    }
    {
        auto w = abre(d);
        escribe(w->txtGtosDeduc, QStringLiteral("25"));
        EXPECT_FALSE(w->Cancelar);
        EXPECT_FALSE(w->isVisible());
        EXPECT_DOUBLE_EQ(d.GtosDed, 25);
        EXPECT_DOUBLE_EQ(d.RdtoNeto, 800 - 50 - 25);
    }
}

TEST_P(DesgloseInmob184, RotulosAvisoDeDiasYFoco)
{
    Guion g;
    DesgloseInmueble d;
    d.RefCat = kRef;
    auto w = abre(d);
    EXPECT_EQ(w->lblImpPendiente1->text(),
              QStringLiteral("Importe pendiente de deducir de los ejercicios  2017, 2018, 2019 y 2020 que se aplica en esta declaración"));
    EXPECT_EQ(w->lblImpPendiente2->text(), w->lblImpPendiente1->text());
    EXPECT_EQ(w->lblImpEjerApli1->text(), QStringLiteral("Importe de 2021 que se aplica en esta declaración"));
    EXPECT_EQ(w->lblImpEjerPdte2->text(), QStringLiteral("Importe de 2021 pendiente de deducir en los 4 años siguientes"));
    // A reference on arrival: the income box takes the focus; its buttons are on.
    EXPECT_TRUE(w->txtIngComputables->hasFocus());
    EXPECT_TRUE(w->cmdRefCat->isEnabled());
    EXPECT_TRUE(w->CmdDes(0)->isEnabled());
    EXPECT_TRUE(w->CmdDes(1)->isEnabled());
    captura(w.get(), QStringLiteral("frm184desinmob_aviso.png"));

    // 0 days let: the warning blinks every 500 ms and the help shows.
    EXPECT_TRUE(w->Timer->isActive());
    EXPECT_EQ(w->Timer->interval(), 500);
    EXPECT_TRUE(w->ImgAyuARend->isVisible());
    const bool antes = w->Aviso->isHidden();
    QSignalSpy tic(w->Timer, &QTimer::timeout);
    ASSERT_TRUE(tic.wait(1000));
    EXPECT_NE(w->Aviso->isHidden(), antes);
    QTest::mouseClick(w->ImgAyuARend, Qt::LeftButton);
    ASSERT_FALSE(g.mostrados().isEmpty());
    EXPECT_EQ(g.mostrados().last().texto, QStringLiteral("Debe cumplimentar los días que el inmueble ha estado arrendado.\n"));

    // Emptying the reference switches its three buttons off.
    w->txtRefCat->setText(QString());
    EXPECT_FALSE(w->cmdRefCat->isEnabled());
    EXPECT_FALSE(w->CmdDes(0)->isEnabled());

    // Days let: no warning.
    DesgloseInmueble e;
    e.DiasArrend = 120;
    auto v = abre(e);
    v->CompruebaDiasArrendado();
    EXPECT_FALSE(v->Timer->isActive());
    EXPECT_FALSE(v->Aviso->isVisible());
    EXPECT_FALSE(v->ImgAyuARend->isVisible());
    EXPECT_FALSE(v->txtIngComputables->hasFocus());   // no reference: no jump
    EXPECT_DOUBLE_EQ(v->txtDiasArrend->Valor(), 120);
    EXPECT_FALSE(v->txtDiasArrend->isEnabled());
}

// Other owners at 60 % ownership in the year and 40 % usufruct without a year fill
// the property; a 10 % transfer dated before today frees it. The entity's row of
// the year then loads the pending amounts, days and criterion.
TEST_P(DesgloseInmob184, ReferenciaDeOtrosTitulares)
{
    registro(kRef);
    datosInmueble(kRef, QStringLiteral("22222222J"), {{QStringLiteral("portitularidad"), 60.0}});
    datosInmueble(kRef, QStringLiteral("33333333P"), {{QStringLiteral("porusufructo"), 40.0}}, 0);
    datosInmueble(kRef, QStringLiteral("44444444A"), {{QStringLiteral("portitularidad"), 50.0}}, 2019);
    datosInmueble(kRef, kEntidad,
                  {{QStringLiteral("portitularidad"), 25.0}, {QStringLiteral("dias5"), 200}, {QStringLiteral("criterioamortizacion"), 2},
                   {QStringLiteral("porcenamor"), 3.0}, {QStringLiteral("intereses1"), 150.0}, {QStringLiteral("gastos2"), 80.0}});
    Guion g;
    DesgloseInmueble d;
    auto w = abre(d);
    escribe(w->txtIngComputables, QStringLiteral("1000"));
    escribe(w->txtAmoInmCont, QStringLiteral("400"));
    escribe(w->txtRefCat, kRef);
    EXPECT_TRUE(g.contiene(QStringLiteral("La Referencia Catastral está asignada al 100% a otros titulares")));
    EXPECT_TRUE(w->txtRefCat->hasFocus());
    EXPECT_EQ(d.RefCat, QString());
    EXPECT_EQ(d.Inter1, 0);

    ModSQL::EjecutaSql(QStringLiteral("UPDATE refcatdateco SET portransmision = 10, fechatransmision = ? WHERE nif = '22222222J'"),
                       {QDate::currentDate().addDays(-1)}, zavoruzadi());
    g.limpia();
    escribe(w->txtRefCat, kRef);
    EXPECT_FALSE(g.contiene(QStringLiteral("100%")));
    EXPECT_FALSE(w->txtRefCat->hasFocus());
    EXPECT_EQ(d.RefCat, kRef);
    EXPECT_EQ(d.DiasArrend, 200);
    EXPECT_EQ(d.CriterioAmor, 2);
    EXPECT_DOUBLE_EQ(d.Inter1, 150);
    EXPECT_DOUBLE_EQ(d.GtosRep2, 80);
    // 1,000: 150 of year-4's interest, 80 of year-3's repairs; criterion 2 deducts the 400.
    EXPECT_DOUBLE_EQ(w->txtDiasArrend->Valor(), 200);
    EXPECT_DOUBLE_EQ(w->txtImpPdteDed1->Valor(), 150);
    EXPECT_DOUBLE_EQ(w->txtImpPdteDed2->Valor(), 80);
    EXPECT_DOUBLE_EQ(w->txtAmoInmDed->Valor(), 400);
    EXPECT_DOUBLE_EQ(w->txtRdtoNeto->Valor(), 1000 - 150 - 80 - 400);
    EXPECT_FALSE(w->Timer->isActive());
    EXPECT_EQ(g.errores(), 0);
}

// A reference the entity has no data for in the year (a row of another year does
// not count, one without a year does) opens the register for this window's company
// and owner; the check then takes the answer of the data the register left.
TEST_P(DesgloseInmob184, ReferenciaSinDatosAbreElRegistro)
{
    registro(kRef);
    datosInmueble(kRef, kEntidad, {{QStringLiteral("portitularidad"), 100.0}}, 2019);
    Guion g;
    DesgloseInmueble d;
    auto w = abre(d);
    QString vista;
    alAbrir<frmInmueble>([&](frmInmueble *r) {
        vista = QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r->CodEmp).arg(int(r->DesdeEmpresa)).arg(int(r->General)).arg(r->NifTit, r->NifEmpresa, r->RefCat);
        r->Salir();
    });
    escribe(w->txtRefCat, kRef);
    EXPECT_EQ(vista, QStringLiteral("7 1 0 E00000009 E00000009 ") + kRef);
    EXPECT_EQ(w->focusWidget(), w->txtRefCat);
    EXPECT_EQ(d.RefCat, QString());

    // The user saves the owner's data of the year in the register.
    alAbrir<frmInmueble>([&](frmInmueble *r) {
        datosInmueble(kRef, kEntidad, {{QStringLiteral("portitularidad"), 100.0}, {QStringLiteral("dias5"), 30}});
        r->Salir();
    });
    escribe(w->txtRefCat, kRef);
    EXPECT_EQ(d.RefCat, kRef);
    EXPECT_EQ(d.DiasArrend, 30);

    // SINRC: no control letters asked for, still the assignment check; a row without
    // a year holds it.
    registro(QStringLiteral("SINRC1"));
    datosInmueble(QStringLiteral("SINRC1"), kEntidad, {{QStringLiteral("dias5"), 12}}, 0);
    g.limpia();
    escribe(w->txtRefCat, QStringLiteral("SINRC1"));
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(d.RefCat, QStringLiteral("SINRC1"));
    EXPECT_EQ(d.DiasArrend, 0);   // the pending amounts are of the fiscal year's row only

    // Wrong control letters: No keeps the box.
    g.responde(ComunI::vbNo);
    escribe(w->txtRefCat, QStringLiteral("9872023VH5797S0001AA"));
    EXPECT_TRUE(g.contiene(QStringLiteral("Referencia catastral errónea.\n¿Desea continuar de todas formas?")));
    EXPECT_EQ(w->focusWidget(), w->txtRefCat);
    EXPECT_EQ(d.RefCat, QStringLiteral("SINRC1"));
}

// An empty reference offers the entity's properties of every year with its present
// share; the choice goes through the check, no choice keeps the box.
TEST_P(DesgloseInmob184, ReferenciaVaciaOfreceLosInmuebles)
{
    InsertaFila(zavoruzadi(), QStringLiteral("refcat"),
                {{QStringLiteral("ref"), kRef}, {QStringLiteral("sig"), QStringLiteral("CL")}, {QStringLiteral("dom"), QStringLiteral("MAYOR")},
                 {QStringLiteral("num"), QStringLiteral("5")}});
    // 30 of 2020 and 20 of 2021, of which 5 were transferred yesterday: 45 today.
    datosInmueble(kRef, kEntidad, {{QStringLiteral("portitularidad"), 30.0}}, 2020);
    datosInmueble(kRef, kEntidad,
                  {{QStringLiteral("portitularidad"), 20.0}, {QStringLiteral("portransmision"), 5.0},
                   {QStringLiteral("fechatransmision"), QDate::currentDate().addDays(-1)}, {QStringLiteral("dias5"), 90}});
    // Another owner's property is not offered.
    registro(QStringLiteral("SINRC7"));
    datosInmueble(QStringLiteral("SINRC7"), QStringLiteral("22222222J"), {{QStringLiteral("portitularidad"), 100.0}});
    Guion g;
    DesgloseInmueble d;
    auto w = abre(d);
    QStringList filas;
    QString cabecera;
    auto lista = [&](bool elige) {
        alAbrir<FElegir>([&, elige](FElegir *e) {
            cabecera = e->LblCabecera->text().trimmed();
            filas.clear();
            Recordset rs;
            ModSQL::AbreRs(rs, e->consultaActual(), ModSQL::Parametros{}, Mmain::Valores().ConnModelos);
            for (; !rs.Eof(); rs.MoveNext())
                filas << QStringLiteral("%1|%2|%3")
                             .arg(QvaRCom::NuloACadena(rs.campo(0)).trimmed(), QvaRCom::NuloACadena(rs.campo(1)).trimmed())
                             .arg(QvaRCom::NuloACero(rs.campo(2)).aNumero());
            if (elige)
                e->Copiar();
            else
                e->Cerrar();
        });
    };
    lista(false);
    escribe(w->txtRefCat, QString());
    EXPECT_EQ(filas, QStringList{kRef + QStringLiteral("|CL MAYOR, Nº 5|45")});
    EXPECT_EQ(cabecera, QStringLiteral("Selección de referecia catastral"));
    EXPECT_EQ(w->focusWidget(), w->txtRefCat);
    EXPECT_EQ(d.RefCat, QString());
    lista(true);
    escribe(w->txtRefCat, QString());
    EXPECT_EQ(w->txtRefCat->text(), kRef);
    EXPECT_EQ(d.RefCat, kRef);
    EXPECT_EQ(d.DiasArrend, 90);
    EXPECT_EQ(g.errores(), 0);
}

// The one rule both the lines page and the breakdown use.
TEST_P(DesgloseInmob184, ReglaUnicaDeLaReferencia)
{
    registro(kRef);
    struct Fila { const char *nif; QVariant ejer; double tit, usu; };
    struct CasoRef {
        const char *nombre;
        QList<Fila> filas;
        bool registra;        // what the register answers
        bool esperado, pregunta;
    };
    const QList<CasoRef> casos = {
        {"DelEjercicio", {{"E00000009", 2021, 50, 0}}, false, true, false},
        {"SinEjercicio", {{"E00000009", 0, 50, 0}}, false, true, false},
        {"OtroEjercicioNoCuenta", {{"E00000009", 2019, 50, 0}}, false, false, true},
        {"OtroEjercicioRegistrado", {{"E00000009", 2019, 50, 0}}, true, true, true},
        {"OtrosAl100", {{"22222222J", 2021, 60, 0}, {"33333333P", 0, 0, 40}, {"E00000009", 2021, 10, 0}}, true, false, false},
        {"OtrosDeOtroAnoNoCuentan", {{"22222222J", 2021, 60, 0}, {"44444444A", 2019, 40, 0}, {"E00000009", 2021, 10, 0}},
         true, true, false},
    };
    for (const CasoRef &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM refcatdateco"), ModSQL::Parametros{}, zavoruzadi());
        for (const Fila &f : c.filas)
            datosInmueble(kRef, QString::fromLatin1(f.nif),
                          {{QStringLiteral("portitularidad"), f.tit}, {QStringLiteral("porusufructo"), f.usu}}, f.ejer.toInt());
        Guion g;
        bool preguntado = false;
        EXPECT_EQ(Gen184::CompruebaRefCatastral(kRef, kEntidad, [&] { preguntado = true; return c.registra; }), c.esperado);
        EXPECT_EQ(preguntado, c.pregunta);
    }
}

// A locked return, or a line only browsed: every box read-only, and neither Enter
// nor accepting writes into the record.
TEST_P(DesgloseInmob184, BloqueadoNoEscribeElRegistro)
{
    registro(kRef);
    datosInmueble(kRef, kEntidad, {{QStringLiteral("dias5"), 365}, {QStringLiteral("intereses1"), 70.0}});
    struct CasoBloqueo { const char *nombre; bool bloqueado, activar; const char *rotulo; };
    const CasoBloqueo casos[] = {{"Bloqueado", true, true, "Modelo bloqueado"}, {"Consultado", false, false, "Bloquear modelo"}};
    for (const CasoBloqueo &c : casos) {
        SCOPED_TRACE(c.nombre);
        Guion g;
        DesgloseInmueble d;
        d.RefCat = kRef;
        d.Ingresos = 900;
        d.Gastos = 123;       // stored figures that a recalculation would change
        d.RdtoNeto = 777;
        d.Inter2 = 40;
        d.DiasArrend = 10;
        auto w = abre(d, c.bloqueado, c.activar);
        EXPECT_EQ(w->LblBloqueo->text(), QString::fromUtf8(c.rotulo));
        for (CajaFamilia *caja : {static_cast<CajaFamilia *>(w->txtRefCat), static_cast<CajaFamilia *>(w->txtIngComputables),
                                  static_cast<CajaFamilia *>(w->txtInteresesEjer), static_cast<CajaFamilia *>(w->txtGtosRep),
                                  static_cast<CajaFamilia *>(w->txtTributos), static_cast<CajaFamilia *>(w->txtSaldoDudosoCobro),
                                  static_cast<CajaFamilia *>(w->txtServPersonales), static_cast<CajaFamilia *>(w->txtPrimasSeg),
                                  static_cast<CajaFamilia *>(w->txtAmoInmCont), static_cast<CajaFamilia *>(w->txtAmoMueCont),
                                  static_cast<CajaFamilia *>(w->txtGtosDeduc)})
            EXPECT_TRUE(caja->isReadOnly()) << caja->objectName().toStdString();
        EXPECT_FALSE(w->CmdGra->isEnabled());
        EXPECT_TRUE(w->CmdSal->isEnabled());
        EXPECT_FALSE(w->cmdRefCat->isEnabled());
        EXPECT_TRUE(w->CmdDes(0)->isEnabled());   // the pending amounts can be looked at
        EXPECT_DOUBLE_EQ(w->txtRdtoNeto->Valor(), 777);
        pulsa(w->txtIngComputables, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(w->txtIngComputables->Valor(), 900);
        pulsa(w->txtRefCat, QStringLiteral("SINRC9"));
        w->AbreRegistro();
        EXPECT_DOUBLE_EQ(w->txtRdtoNeto->Valor(), 777);
        QTest::keyClick(w->txtIngComputables, Qt::Key_PageDown);
        EXPECT_TRUE(w->Cancelar);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(d.RefCat, kRef);
        EXPECT_DOUBLE_EQ(d.Ingresos, 900);
        EXPECT_DOUBLE_EQ(d.Gastos, 123);
        EXPECT_DOUBLE_EQ(d.RdtoNeto, 777);
        EXPECT_DOUBLE_EQ(d.Inter1, 0);
        EXPECT_DOUBLE_EQ(d.Inter2, 40);
        EXPECT_DOUBLE_EQ(d.ApliInter2, 0);
        EXPECT_EQ(d.DiasArrend, 10);
        EXPECT_TRUE(g.mostrados().isEmpty());
        QTest::mouseClick(w->LblBloqueo, Qt::LeftButton);
        EXPECT_TRUE(g.contiene(QStringLiteral("Para Bloquear/Desbloquear el modelo, hagalo desde el propio modelo.")));
    }
}

// The pending-amounts window shows the record's figures as the last calculation left them.
TEST_P(DesgloseInmob184, ImportesPendientesDelRegistro)
{
    Guion g;
    DesgloseInmueble d;
    d.RefCat = QStringLiteral("SINRC1");
    d.DiasArrend = 365;
    d.Inter2 = 300;
    d.GtosRep4 = 50;
    auto w = abre(d);
    escribe(w->txtIngComputables, QStringLiteral("200"));
    QString vista;
    alAbrir<frmInmBenePend>([&](frmInmBenePend *p) {
        vista = QStringLiteral("%1 %2 %3 %4 %5").arg(p->Caja(QStringLiteral("InterI"), 2)->Valor())
                    .arg(p->Caja(QStringLiteral("InterA"), 2)->Valor())
                    .arg(p->Caja(QStringLiteral("InterP"), 2)->Valor())
                    .arg(p->Caja(QStringLiteral("RepP"), 4)->Valor())
                    .arg(p->lblRefer->text());
        p->accept();
    });
    QTest::mouseClick(w->CmdDes(1), Qt::LeftButton);
    // 200 of year-3's 300 interest applies, 100 stays; year-1's 50 repairs wait.
    EXPECT_EQ(vista, QStringLiteral("300 200 100 50 Referencia catastral: SINRC1"));
}

INSTANTIATE_TEST_SUITE_P(Motores, DesgloseInmob184, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
