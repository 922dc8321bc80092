// The main window opens the catalogue's windows from its toolbar and menus, and the
// engine works over the sample companies of a new workstation.
#include "catalogue/entorno_catalogo.h"

#include "app/win/arranque.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "catalogue/cuadro_obligaciones.h"
#include "catalogue/win/frmlmodelos.h"
#include "catalogue/win/frmlmodemp.h"
#include "catalogue/win/frmlrelmodimp.h"
#include "catalogue/win/frmoblig.h"
#include "data/valores_programa.h"
#include "bridge/muestra.h"
#include "reports/win/frmres110.h"
#include "ui/controls/txtletras.h"
#include "ui/win/frmvistap.h"
#include "ui/win/grid_datos.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QPointer>

namespace {

template <class T> T *abierta()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

class PrincipalCatalogo : public EntornoCatalogo {
protected:
    void TearDown() override
    {
        // The question on closing the main window gets the silent default answer.
        guion.reset();
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        CierraVentanas();
        EntornoCatalogo::TearDown();
    }
};

} // namespace

TEST_P(PrincipalCatalogo, BotonesYMenusAbrenSusVentanas)
{
    Arranque::InstalaVentanas();
    auto *marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    ASSERT_TRUE(k);

    k->Boton(11)->trigger();
    EXPECT_TRUE(abierta<FrmOblig>());
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    k->Boton(10)->trigger();
    FrmlModelos *l = abierta<FrmlModelos>();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Modelo, QStringLiteral("303"));
    EXPECT_FALSE(l->Resumen);
    k->Menu(QStringLiteral("MnuLrelEmp"))->trigger();
    EXPECT_TRUE(abierta<FrmLModEmp>());
    k->Menu(QStringLiteral("mnuRelModImp"))->trigger();
    EXPECT_TRUE(abierta<frmLRelModImp>());
    EXPECT_FALSE(guion->contiene(QStringLiteral("Opción pendiente de instalar")));
}

TEST_P(PrincipalCatalogo, ObligacionesDeLasEmpresasDeMuestra)
{
    OpcionesMuestra o;
    o.empresas = 10;
    o.anyo = 2021;
    o.diarios = false;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    // Accounting: company 3 registers in August (its annual models show every month,
    // its 303 from August); company 4 leaves in May (its quarters up to then as any other,
    // none in August, but its fourth quarter).
    auto celda = [](const CuadroObligaciones &c, const QString &emp, const QString &modelo) {
        for (const QStringList &f : c.mostradas())
            if (f.value(0) == emp)
                return f.value(c.columnaDe(modelo));
        return QStringLiteral("(sin fila)");
    };
    CuadroObligaciones c;
    c.Rellena(3);
    EXPECT_EQ(c.mostradas().size(), 10);
    EXPECT_EQ(celda(c, QStringLiteral("3"), QStringLiteral("303")), QString());
    EXPECT_EQ(celda(c, QStringLiteral("3"), QStringLiteral("390")), QStringLiteral("S"));
    EXPECT_EQ(celda(c, QStringLiteral("4"), QStringLiteral("303")), QStringLiteral("T"));
    c.LeeMes(8);
    EXPECT_EQ(celda(c, QStringLiteral("3"), QStringLiteral("303")), QStringLiteral("T"));
    EXPECT_EQ(celda(c, QStringLiteral("4"), QStringLiteral("303")), QString());
    // The fourth quarter it may still file after leaving: "S", as the window's note says.
    c.LeeMes(12);
    EXPECT_EQ(celda(c, QStringLiteral("4"), QStringLiteral("303")), QStringLiteral("S"));
    // Payroll: company 6 ("0138") has only its annual 190.
    arranca(QStringLiteral("N"));
    CuadroObligaciones n;
    n.Rellena(3);
    for (const QStringList &f : n.mostradas()) {
        if (f.value(0) == QLatin1String("6")) {
            EXPECT_EQ(f.value(n.columnaDe(QStringLiteral("111"))), QString());
            EXPECT_EQ(f.value(n.columnaDe(QStringLiteral("190"))), QStringLiteral("S"));
        }
    }
    EXPECT_EQ(guion->errores(), 0);
}

// The obligations window and "Pendientes" on screen over the sample companies, opened
// from the main window, saved when KARDO_CAPTURAS names a folder: every company a row.
TEST_P(PrincipalCatalogo, CapturasDeObligacionesYPendientes)
{
    const QString carpeta = qEnvironmentVariable("KARDO_CAPTURAS");
    if (carpeta.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "sin KARDO_CAPTURAS o sin pantalla";
    OpcionesMuestra o;
    o.empresas = 10;
    o.anyo = 2021;
    o.diarios = false;
    Muestra::Construye(db->conn(QStringLiteral("qvinto")), o);
    Arranque::InstalaVentanas();
    auto *marco = new Frmini1();
    marco->setAttribute(Qt::WA_DeleteOnClose);
    marco->resize(1400, 900);
    marco->show();
    Frmkardo *k = Frmkardo::MuestraPrincipal();
    ASSERT_TRUE(k);
    const auto espera = [] {
        for (int i = 0; i < 25; ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    };
    const QString motor = GetParam() == Motor::PostgreSQL ? QStringLiteral("pg") : QStringLiteral("sqlite");
    const auto pantalla = [&](const QString &nombre) {
        espera();
        QGuiApplication::primaryScreen()->grabWindow(0).save(carpeta + QLatin1Char('/') + nombre + QLatin1Char('_') + motor
                                                             + QStringLiteral(".png"));
    };
    k->Boton(11)->trigger();
    FrmOblig *ob = abierta<FrmOblig>();
    ASSERT_TRUE(ob);
    ob->cmbMes->setCurrentIndex(3);
    pantalla(QStringLiteral("obligaciones_abril"));
    EXPECT_EQ(ob->Goblig->model()->rowCount(), 10);
    ob->close();
    k->Menu(QStringLiteral("mnupend"))->trigger();
    FrmRes110 *r = abierta<FrmRes110>();
    ASSERT_TRUE(r);
    r->txtTriini->setText(QStringLiteral("2"));
    r->ListaPendientes(true, true);
    FrmVistaP *v = abierta<FrmVistaP>();
    ASSERT_TRUE(v);
    pantalla(QStringLiteral("pendientes_2T"));
    EXPECT_GT(v->GVistaP->model()->rowCount(), 0);
    EXPECT_EQ(guion->errores(), 0);
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalCatalogo, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
