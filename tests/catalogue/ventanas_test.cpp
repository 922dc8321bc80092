// The catalogue's windows offscreen, driven as a user would: opened by the names the
// main window uses, filled, filtered, sorted, and the listings run from their boxes.
#include "catalogue/entorno_catalogo.h"

#include "catalogue/win/frmlmodelos.h"
#include "catalogue/win/frmlmodemp.h"
#include "catalogue/win/frmlrelmodimp.h"
#include "catalogue/win/frmoblig.h"
#include "catalogue/win/ventanas_catalogo.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/acciones_principal.h"
#include "ui/reports/frmliscrn.h"
#include "ui/win/frmvistap.h"
#include "ui/win/grid_datos.h"

#include <QTableWidget>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

const QString S = QStringLiteral("S");

template <class T> T *abierta()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}

// A picture of the window for a person to look at (KARDO_CAPTURAS names the folder).
void captura(QWidget *w, const QString &nombre)
{
    const QString d = qEnvironmentVariable("KARDO_CAPTURAS");
    if (!d.isEmpty())
        w->grab().save(d + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

class Ventanas_ : public EntornoCatalogo {
protected:
    void SetUp() override
    {
        EntornoCatalogo::SetUp();
        VentanasCatalogo::Registra();
        empresa(1, QStringLiteral("C"), QStringLiteral("B10000001"), QStringLiteral("TALLERES UNO SL"), fecha(2010, 1, 1),
                sinFecha(), {{QStringLiteral("emp_m300"), S}, {QStringLiteral("emp_m110"), S}, {QStringLiteral("emp_m390"), S}});
        ejercicio(1, {{QStringLiteral("303"), QStringLiteral("TTTT")}, {QStringLiteral("111"), QStringLiteral("MMMM")}});
        empresa(2, QStringLiteral("C"), QStringLiteral("B10000002"), QStringLiteral("ALMACENES DOS SA"), fecha(2010, 1, 1),
                sinFecha(), {{QStringLiteral("emp_m300"), S}});
        ejercicio(2, {{QStringLiteral("303"), QStringLiteral("MMMM")}});
        declaracion(QStringLiteral("mod303"), {{QStringLiteral("ano"), 2021}, {QStringLiteral("apli"), QStringLiteral("C")},
                                               {QStringLiteral("emp"), 1}, {QStringLiteral("per"), 2}, {QStringLiteral("mensu"), QStringLiteral("T")},
                                               {QStringLiteral("cif"), QStringLiteral("B10000001")}, {QStringLiteral("ndir"), 1},
                                               {QStringLiteral("list"), QStringLiteral("L")}, {QStringLiteral("ingre"), 321.5},
                                               {QStringLiteral("fecpres"), fecha(2021, 7, 15)}});
    }
    void TearDown() override
    {
        CierraVentanas();
        EntornoCatalogo::TearDown();
    }
};

} // namespace

TEST_P(Ventanas_, LaVentanaDeObligacionesSeAbrePorSuNombreYFiltra)
{
    for (const char *n : {"FrmOblig", "FrmlModelos", "FrmLModEmp", "frmLRelModImp"})
        EXPECT_TRUE(AccionesPrincipal::Registrada(QString::fromLatin1(n))) << n;
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmOblig"));
    FrmOblig *w = abierta<FrmOblig>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listado de Obligaciones de las empresas"));
    EXPECT_EQ(w->cmbMes->count(), 12);
    EXPECT_EQ(w->cmbMes->itemText(0), QStringLiteral("ENERO"));

    w->cmbMes->setCurrentIndex(4);   // May
    ModeloRecordset *m = w->Goblig->modelo();
    ASSERT_EQ(m->rowCount(), 2);
    const int c303 = w->cuadro.columnaDe(QStringLiteral("303"));
    const int c111 = w->cuadro.columnaDe(QStringLiteral("111"));
    EXPECT_EQ(m->texto(0, 1).trimmed(), QStringLiteral("TALLERES UNO SL"));
    EXPECT_EQ(m->texto(0, c303), QStringLiteral("T"));
    EXPECT_EQ(m->texto(0, c111), QStringLiteral("M"));
    EXPECT_EQ(m->texto(1, c303), QStringLiteral("M"));
    EXPECT_EQ(m->headerData(c303, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("303"));
    {
        // Inside the frame the window opens at the size it asks for: the grid shows rows, not just its header.
        QMdiArea area;
        area.resize(1180, 700);
        auto *otra = new FrmOblig;
        QMdiSubWindow *sub = area.addSubWindow(otra);
        sub->adjustSize();
        area.show();
        otra->Inicia(QDate(2021, 5, 10));
        VaciaEventos();
        EXPECT_GE(otra->Goblig->viewport()->height(), 10 * otra->Goblig->verticalHeader()->defaultSectionSize());
        EXPECT_EQ(otra->cmbMes->currentIndex(), 3);   // in May of the fiscal year, April
    }
    w->resize(900, 300);
    captura(w, QStringLiteral("frmoblig"));

    // The filter bar: "m" in column 303 keeps the monthly filers.
    QTest::keyClicks(w->Goblig->celdaFiltro(c303), QStringLiteral("m"));
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->texto(0, 0), QStringLiteral("2"));
    QTest::keyClick(w->Goblig->celdaFiltro(c303), Qt::Key_Backspace);
    EXPECT_EQ(m->rowCount(), 2);
    // A heading click sorts that column; the label says so.
    w->PulsaCabecera(1);
    EXPECT_EQ(w->Lblorden->text(), QStringLiteral("Ordenación:   Nombre Empresa  -  Ascendente"));
    EXPECT_EQ(m->texto(0, 0), QStringLiteral("2"));
    // Esc closes it.
    QTest::keyRelease(w, Qt::Key_Escape);
    VaciaEventos();
    EXPECT_FALSE(abierta<FrmOblig>());
}

// Without the family's catalogs found at start (qvinto here) the window does not open
// empty: the message names what is missing and what to check.
TEST_P(Ventanas_, SinLosCatalogosDeLaFamiliaLaVentanaDeObligacionesLoDice)
{
    Mmain::Valores().CatalogosAusentes = {QStringLiteral("qvinto")};
    guion->limpia();
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmOblig"));
    Mmain::Valores().CatalogosAusentes.clear();
    EXPECT_FALSE(abierta<FrmOblig>());
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral(
                              "No se puede preparar el listado de obligaciones: en la base de datos no se encuentran estos "
                              "catálogos o tablas de los programas de contabilidad, Kex y nóminas: qvinto.\n\nCompruebe en "
                              "Configuración que el servidor es el que usan esos programas.")});
    EXPECT_EQ(guion->errores(), 0);
}

TEST_P(Ventanas_, EstadoDeLosModelosDesdeSusCajas)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmlModelos"),
                               {{QStringLiteral("Modelo"), QStringLiteral("303")}, {QStringLiteral("Resumen"), false}});
    FrmlModelos *w = abierta<FrmlModelos>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Lbllis->text(), QStringLiteral("Comprobación del modelo 303"));
    EXPECT_TRUE(w->CmbTip300->isVisibleTo(w));
    EXPECT_EQ(w->CmbTip300->currentText(), QStringLiteral("Trimestral"));
    EXPECT_FALSE(w->chkMov->isVisibleTo(w));
    captura(w, QStringLiteral("frmlmodelos"));

    // The company boxes take digits only; a text set into them is refused at Enter
    // and when the listing runs.
    QTest::keyClicks(w->Txtdato[0], QStringLiteral("';"));
    EXPECT_EQ(w->Txtdato[0]->text(), QStringLiteral("1"));
    w->Txtdato[0]->setText(QStringLiteral("9';-"));
    QTest::keyClick(w->Txtdato[0], Qt::Key_Return);
    EXPECT_TRUE(guion->contiene(QStringLiteral("Empresa no válida: 9';-")));
    guion->limpia();
    w->VistaDatos();
    EXPECT_TRUE(guion->contiene(QStringLiteral("Empresa no válida")));
    EXPECT_FALSE(abierta<FrmVistaP>());

    // A quarter out of range, then the second quarter in the query viewer.
    guion->limpia();
    w->Txtdato[0]->setText(QString());
    w->Txtdato[3]->setText(QStringLiteral("7"));
    w->VistaDatos();
    EXPECT_TRUE(guion->contiene(QStringLiteral("Debe seleccionar un trimestre válido")));
    w->Txtdato[3]->setText(QStringLiteral("2"));
    QTest::keyClick(w->Txtdato[3], Qt::Key_Return);
    FrmVistaP *v = abierta<FrmVistaP>();
    ASSERT_TRUE(v);
    v->Carga();
    ASSERT_EQ(v->datos().RecordCount(), 1);
    // The 303 has no base: no column of zeros, and the total is that of the amount (c47 + ingre = 321.50).
    for (int k = 0; k < v->datos().numCampos(); ++k)
        EXPECT_NE(v->datos().nombreCampo(k).toLower(), QStringLiteral("base"));
    ASSERT_GT(v->datos().numCampos(), 7);
    EXPECT_EQ(v->datos().nombreCampo(7).toLower(), QStringLiteral("importe"));
    ASSERT_TRUE(v->pie->item(0, 7));
    EXPECT_EQ(v->pie->item(0, 7)->text().trimmed(), QStringLiteral("321,50"));
    EXPECT_EQ(v->Titulo, QStringLiteral("Comprobación de Estado de Modelos"));
    EXPECT_EQ(v->Parametros.size() > 0, true);
    // No return in the month: nothing is shown.
    guion->limpia();
    w->CmbTip300->setCurrentIndex(0);
    w->Txtdato[3]->setText(QStringLiteral("5"));
    w->Imprime(true);
    EXPECT_TRUE(guion->contiene(QStringLiteral("No existen datos para el listado")));
}

// The quarter box keeps what is typed: a quarter the list has not got is refused in
// words, with the focus back in the box, never cut to its first digit.
TEST_P(Ventanas_, SolicitudNrcRechazaUnTrimestreQueNoExiste)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmLModEmp"));
    FrmLModEmp *n = abierta<FrmLModEmp>();
    ASSERT_TRUE(n);
    ASSERT_TRUE(n->txtTrimestre->isVisibleTo(n));   // "Todos"
    const struct { const char *tecleado; bool valido; } casos[] = {{"13", false}, {"5", false}, {"0", false}, {"3", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        guion->limpia();
        n->txtTrimestre->clear();
        n->txtTrimestre->setFocus();
        QTest::keyClicks(n->txtTrimestre, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(n->txtTrimestre->text(), QString::fromLatin1(c.tecleado));
        n->CmbMod->setFocus();
        n->Listar(true);
        EXPECT_EQ(guion->contiene(QStringLiteral("Debe seleccionar un trimestre válido")), !c.valido);
        if (!c.valido) {
            EXPECT_EQ(n->focusWidget(), n->txtTrimestre);
        }
    }
}

TEST_P(Ventanas_, SolicitudNrcYPresentadosEnPapelEnPantalla)
{
    AccionesPrincipal::Ejecuta(QStringLiteral("FrmLModEmp"));
    FrmLModEmp *n = abierta<FrmLModEmp>();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->CmbMod->itemText(0), QStringLiteral("Todos"));
    EXPECT_FALSE(n->cmbPer->isVisibleTo(n));
    n->CmbMod->setCurrentText(QStringLiteral("Modelo 303"));
    EXPECT_TRUE(n->cmbPer->isVisibleTo(n));
    n->cmbPer->setCurrentIndex(1);
    n->txtEmpIni->setText(QString());
    n->txtEmpFin->setText(QString());
    n->Listar(true);
    EXPECT_EQ(n->txtEmpIni->text(), QStringLiteral("1"));
    EXPECT_EQ(n->txtEmpFin->text(), QStringLiteral("9999"));
    FrmLisCrN *visor = abierta<FrmLisCrN>();
    ASSERT_TRUE(visor);
    captura(n, QStringLiteral("frmlmodemp"));

    AccionesPrincipal::Ejecuta(QStringLiteral("frmLRelModImp"));
    frmLRelModImp *p = abierta<frmLRelModImp>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Chkdes->Value(), 1);
    EXPECT_EQ(p->Chkimp->Value(), 1);
    p->txtFPIni->setFecha(QDate(2021, 7, 1));
    p->txtFPFin->setFecha(QDate(2021, 7, 31));
    EXPECT_EQ(RelacionPapel::Plantilla(p->Opciones()), QStringLiteral("LRelModImpDesEntS.rpt"));
    guion->limpia();
    p->Listar(true);
    EXPECT_FALSE(guion->contiene(QStringLiteral("No existen datos para el listado")));
    p->txtFPFin->setFecha(QDate(2021, 7, 14));
    p->Listar(true);
    EXPECT_TRUE(guion->contiene(QStringLiteral("No existen datos para el listado")));
    captura(p, QStringLiteral("frmlrelmodimp"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Ventanas_, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);
