// The uses window driven as a person would: the days held and their limit, the
// days rules, the imputed income over the year's days, the save into the year's
// row, the tenants and their dates, the copy of last year's days.

#include "support/diario_prueba.h"
#include "realestate/win/comun_inmuebles.h"
#include "realestate/win/entorno_ventanas.h"
#include "realestate/win/frminmeconomico.h"
#include "realestate/win/frminmusos.h"
#include "support/guion.h"

#include "ui/controls/qvboton.h"
#include "ui/controls/qvcheck.h"
#include "ui/controls/qvtool.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "sibling/esquema_hermanos.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kRef = QStringLiteral("9872023VH5797S0001WX");
const QString kEmpresa = QStringLiteral("B12345674");
const QString kEntidad = QStringLiteral("E12345674");

class FrmInmUsos : public EntornoVentanasInmuebles {
protected:
    std::unique_ptr<frmInmUsos> abre(const QString &nif = kEmpresa, const QString &empresa = kEmpresa)
    {
        auto w = std::make_unique<frmInmUsos>();
        w->Referencia = kRef;
        w->NifComu = nif;
        w->NifEmpresa = empresa;
        w->CodEmp = 1;
        w->show();
        return w;
    }
};

}

// Acquired on 1 July: 184 days held; no day box takes more, and the warning
// shows when the uses add up to more.
TEST_P(FrmInmUsos, DiasDePropiedad)
{
    titular(kRef, kEmpresa, 100, 0, 2021, {{QStringLiteral("fechaadquisicion"), QDate(2021, 7, 1)}});
    Guion g;
    auto w = abre();
    EXPECT_EQ(w->DiasPropiedad(), 184);
    escribe(w->txtDias(0), QStringLiteral("200"));
    EXPECT_LE(w->txtDias(0)->Valor(), 184);
    escribe(w->txtDias(0), QStringLiteral("184"));
    EXPECT_FALSE(w->lblAvisoDias->isVisible());
    escribe(w->txtDias(6), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(w->txtNDias1->Valor(), 194);
    EXPECT_TRUE(w->lblAvisoDias->isVisible());
    EXPECT_EQ(w->txtAno(1)->text(), QStringLiteral("2017"));
    EXPECT_EQ(w->txtAno(5)->text(), QStringLiteral("2021"));
    captura(w.get(), QStringLiteral("frmInmUsos"));
}

// The days rules of the check: activity days win over business-let days; the
// ex-spouse's NIF goes with its days; other-use days within those at disposal.
TEST_P(FrmInmUsos, ReglasDeDias)
{
    titular(kRef, kEmpresa, 100, 0, 2021, {{QStringLiteral("nifex"), QStringLiteral("12345678Z")},
                                           {QStringLiteral("nifexotro"), 1}, {QStringLiteral("ndias11"), 10}});
    Guion g;
    auto w = abre();
    EXPECT_TRUE(w->chkNifOtroEx->isChecked());
    w->txtDias(2)->setValor(200);
    w->txtDias(3)->setValor(100);
    EXPECT_TRUE(w->ValidaDatos(0, false));
    EXPECT_DOUBLE_EQ(w->txtDias(3)->Valor(), 0);
    EXPECT_TRUE(w->txtNifContribuyente->isEnabled());
    w->txtDias(2)->setValor(0);
    w->txtDias(3)->setValor(100);
    w->txtNifContribuyente->setText(QStringLiteral("12345678Z"));
    EXPECT_TRUE(w->ValidaDatos(0, false));
    EXPECT_DOUBLE_EQ(w->txtDias(2)->Valor(), 0);
    EXPECT_TRUE(w->txtNifContribuyente->text().isEmpty());
    escribe(w->txtDias(1), QStringLiteral("0"));
    EXPECT_TRUE(w->txtNifEx->text().isEmpty());
    EXPECT_FALSE(w->chkNifOtroEx->isChecked());
    w->txtDias(4)->setValor(90);
    escribe(w->txtDias(7), QStringLiteral("100"));
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("El número de días a otro uso no puede ser mayor que el número de "
                                                     "días a disposición de sus titulares.")});
    EXPECT_EQ(w->focusWidget(), w->txtDias(7));
}

// The imputed income is the economic data window's: over the fiscal year's days,
// whichever window saves; an owner's row of the year is written even when only a
// row without year existed.
TEST_P(FrmInmUsos, RentaImputadaYFilaDelEjercicio)
{
    titular(kRef, kEmpresa, 100, 0, 0,
            {{QStringLiteral("vcatastral"), 100000}, {QStringLiteral("fechaadquisicion"), QDate(2021, 7, 1)},
             {QStringLiteral("oneroso"), 1}});
    Guion g;
    {
        auto w = abre();
        // The row without year is not this year's: the defaults.
        EXPECT_DOUBLE_EQ(w->txtVCatastral->Valor(), 0);
        w->txtVCatastral->setValor(100000);
        escribe(w->txtDias(4), QStringLiteral("184"));
        // 184 x 2 % of 100000 / 365 = 1008.219... -> 1008.22
        EXPECT_DOUBLE_EQ(w->txtRentaImputada->Valor(), 1008.22);
        QTest::keyRelease(w.get(), Qt::Key_PageDown);
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT ejer, portitularidad, ndias14, dias1, rentaimputada, vcatastral, intereses1, "
                                   "dias2 FROM refcatdateco ORDER BY ejer")),
              (QStringList{QStringLiteral("0|100||||100000||"), QStringLiteral("2021|100|184|184|1008.22|100000|0|0")}));
    // The economic data window saves the same figure.
    principal(kEmpresa, QStringLiteral("TALLERES"));
    frmInmEconomico e;
    e.Referencia = kRef;
    e.NifComu = kEmpresa;
    e.NifEmpresa = kEmpresa;
    e.show();
    e.Qvtool1->boton(Qvtool::Modificar)->click();
    e.chkOneroso->setChecked(true);
    e.Qvtool1->boton(Qvtool::Grabar)->click();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT rentaimputada FROM refcatdateco WHERE ejer = 2021")), QStringLiteral("1008.22"));
}

// Contract dates up to 31 December of the year; tenants' foreign marks and dates
// follow their NIF.
TEST_P(FrmInmUsos, Arrendatarios)
{
    titular(kRef, kEmpresa, 100);
    Guion g;
    auto w = abre();
    for (int i = 1; i <= 3; ++i) {
        g.limpia();
        escribe(w->txtNifArr(i), QStringLiteral("12345678Z"));
        w->txtFecCon(i)->setFecha(QDate(2021, 12, 31));
        EXPECT_TRUE(w->ValidaDatos(7 + i, false)) << i;
        w->txtFecCon(i)->setFecha(QDate(2022, 1, 1));
        EXPECT_FALSE(w->ValidaDatos(7 + i, false)) << i;
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Revise la fecha de contrato. No puede ser superior al "
                                                         "ejercicio actual.")});
    }
    // A foreign NIF (second character a letter, longer than 9) gets its mark.
    g.limpia();
    escribe(w->txtNifArr(1), QStringLiteral("FRAB123456789"));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_TRUE(w->chkOtroArr(1)->isChecked());
    // Clearing the second tenant clears its mark and date and disables them.
    w->chkOtroArr(2)->setChecked(true);
    w->txtNifArr(2)->clear();
    EXPECT_FALSE(w->chkOtroArr(2)->isChecked());
    EXPECT_FALSE(w->chkOtroArr(2)->isEnabled());
    EXPECT_FALSE(w->txtFecCon(2)->isEnabled());
    EXPECT_FALSE(w->txtFecCon(2)->Fecha().isValid());
    EXPECT_TRUE(w->chkOtroArr(1)->isEnabled());
}

// The tenants of the journal, largest rent first; a box without tenant emptied.
TEST_P(FrmInmUsos, ArrendatariosDelDiario)
{
    titular(kRef, kEmpresa, 100, 0, 2021,
            {{QStringLiteral("nifarr2"), QStringLiteral("00000001R")}, {QStringLiteral("nifarrotro2"), 1},
             {QStringLiteral("feccon2"), QDate(2021, 2, 1)}});
    CreaDiarioActualizado(origen(), QLatin1Char('C'), 1);
    const QString diario = db->conn(QStringLiteral("qvcon1"));
    InsertaFila(diario, QStringLiteral("diario"),
                {{QStringLiteral("dia_cuent"), QStringLiteral("47700000")}, {QStringLiteral("dia_clop"), QStringLiteral("R")},
                 {QStringLiteral("dia_nif"), QStringLiteral("12345678Z")}, {QStringLiteral("dia_basei"), 1000},
                 {QStringLiteral("ejer"), 2021}, {QStringLiteral("dia_refcat"), kRef}});
    Mmain::Valores().ConnEmpresa = diario;
    Guion g;
    auto w = abre();
    EXPECT_TRUE(w->chkOtroArr(2)->isChecked());
    w->cmdCalculo->click();
    EXPECT_EQ(w->txtNifArr(1)->text(), QStringLiteral("12345678Z"));
    EXPECT_TRUE(w->txtNifArr(2)->text().isEmpty());
    EXPECT_FALSE(w->chkOtroArr(2)->isChecked());
    EXPECT_FALSE(w->txtFecCon(2)->Fecha().isValid());
}

// Last year's days: a whole year of 2020 becomes 365; other counts stay; two
// uses are refused; other-use days alone are no use; an entity's accessory let
// is refused; no row of last year is said; only a Yes copies.
TEST_P(FrmInmUsos, CopiaDiasAnoAnterior)
{
    struct Caso {
        QVariantMap anterior;
        QString nif;
        QList<int> respuestas;
        QString mensaje;
        double habitual, arrendado, otroUso;
    };
    const QString confirma = QStringLiteral("Al importar los días de uso del año anterior se borrarán los días de uso y "
                                            "los datos adicionales ya imputados en el año actual.\r\n¿Desea continuar?");
    const QString hecho = QStringLiteral("Traspaso de días de uso del año anterior realizado correctamente.\r\nDebe "
                                         "revisar los datos traspasados.");
    const Caso casos[] = {
        {{{QStringLiteral("ndias10"), 366}, {QStringLiteral("ndias17"), 20}}, kEmpresa, {ComunI::vbYes}, hecho, 365, 0, 20},
        {{{QStringLiteral("dias5"), 200}}, kEmpresa, {ComunI::vbYes}, hecho, 0, 200, 0},
        {{{QStringLiteral("dias5"), 200}}, kEmpresa, {ComunI::vbNo}, confirma, 0, 0, 0},
        {{{QStringLiteral("ndias10"), 100}, {QStringLiteral("dias5"), 266}}, kEmpresa, {},
         QStringLiteral("El inmueble tuvo varios usos a lo largo del año anterior por lo que no se permite importar los datos."),
         0, 0, 0},
        {{{QStringLiteral("ndias17"), 30}}, kEmpresa, {}, QString(), 0, 0, 0},
        {{{QStringLiteral("ndias15"), 366}}, kEntidad, {},
         QStringLiteral("No se pueden traspasar los días de uso del año anterior a este modelo.\r\nEl inmueble tiene los "
                        "dias de uso del año anterior asignados a arrendamiento como inmueble accesorio"),
         0, 0, 0},
        {{}, kEmpresa, {},
         QStringLiteral("El inmueble no tiene configurados días de uso en el año anterior para este propietario. No se "
                        "puede efectuar el traspaso."),
         0, 0, 0},
    };
    for (const Caso &c : casos) {
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM refcatdateco"), origen());
        titular(kRef, c.nif, 100);
        if (!c.anterior.isEmpty())
            titular(kRef, c.nif, 100, 0, 2020, c.anterior);
        Guion g;
        for (int r : c.respuestas)
            g.responde(r);
        auto w = abre(c.nif);
        w->cmdImpDiasUso->click();
        EXPECT_EQ(g.textos().isEmpty() ? QString() : g.textos().last(), c.mensaje);
        EXPECT_DOUBLE_EQ(w->txtDias(0)->Valor(), c.habitual);
        EXPECT_DOUBLE_EQ(w->txtDias(6)->Valor(), c.arrendado);
        EXPECT_DOUBLE_EQ(w->txtDias(7)->Valor(), c.otroUso);
        // Nothing is written until the user saves.
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(ndias10, 0) + COALESCE(dias5, 0) FROM refcatdateco WHERE ejer = 2021")),
                  QStringLiteral("0"));
    }
}

// An entity's window: only the let days and the main reference are open.
TEST_P(FrmInmUsos, EntidadEnAtribucion)
{
    titular(kRef, kEntidad, 100);
    Guion g;
    auto w = abre(kEntidad, kEntidad);
    for (int i : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(w->txtDias(i)->isEnabled()) << i;
    EXPECT_TRUE(w->txtDias(6)->isEnabled());
    EXPECT_FALSE(w->txtRefPrin->isEnabled());
    EXPECT_FALSE(w->cmdCalculo->isEnabled());
    EXPECT_FALSE(w->Label1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Motores, FrmInmUsos, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The help links name the year's documents of the application's help folder.
TEST_P(FrmInmUsos, AyudaDeLasVentanas)
{
    titular(kRef, kEmpresa, 100);
    principal(kEmpresa, QStringLiteral("TALLERES"));
    Guion g;
    auto w = abre();
    QTest::mouseClick(w->lblAyuda, Qt::LeftButton);
    frmInmEconomico e;
    e.Referencia = kRef;
    e.NifComu = kEmpresa;
    e.NifEmpresa = kEmpresa;
    e.show();
    QTest::mouseClick(e.lblAyuda, Qt::LeftButton);
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_TRUE(g.mostrados().at(0).texto.contains(QStringLiteral("Ayucon/Usos_2021.pdf")))
        << g.mostrados().at(0).texto.toStdString();
    EXPECT_TRUE(g.mostrados().at(1).texto.contains(QStringLiteral("qvCon/Ayucon/Ayuda_datos_economicos_inmueble_2021.pdf")))
        << g.mostrados().at(1).texto.toStdString();
}

// The 2020 edition opens the uses help from the application's sub-folder:
// qvCon for the accounting program, qvKex for Kex.
TEST_P(FrmInmUsos, AyudaDeUsosEn2020)
{
    Edition::establece(Edition(2020));
    titular(kRef, kEmpresa, 100, 0, 2020);
    Guion g;
    auto w = abre();
    QTest::mouseClick(w->lblAyuda, Qt::LeftButton);
    Mmain::Valores().Apli = QStringLiteral("O");
    QTest::mouseClick(w->lblAyuda, Qt::LeftButton);
    Mmain::Valores().Apli = QStringLiteral("C");
    ASSERT_EQ(g.mostrados().size(), 2);
    const QString programa = QDir(Mmain::Valores().RutaApp).absolutePath();
    EXPECT_TRUE(g.mostrados().at(0).texto.contains(QStringLiteral("/qvCon/Ayucon/Usos_2020.pdf")))
        << g.mostrados().at(0).texto.toStdString();
    EXPECT_TRUE(g.mostrados().at(1).texto.contains(QStringLiteral("/qvKex/Ayukex/Usos_2020.pdf")))
        << g.mostrados().at(1).texto.toStdString();
    EXPECT_EQ(frmInmUsos::RutaAyuda(), QDir(programa).filePath(QStringLiteral("qvCon/Ayucon/Usos_2020.pdf")));
}

// Back from the uses window the economic data shows the stored row again.
TEST_P(FrmInmUsos, DesdeDatosEconomicos)
{
    titular(kRef, kEmpresa, 100, 0, 2021, {{QStringLiteral("vcatastral"), 100000}});
    principal(kEmpresa, QStringLiteral("TALLERES"));
    Guion g;
    frmInmEconomico e;
    e.Referencia = kRef;
    e.NifComu = kEmpresa;
    e.NifEmpresa = kEmpresa;
    e.CodEmp = 1;
    e.show();
    alAbrir<frmInmUsos>([](frmInmUsos *u) {
        escribe(u->txtDias(4), QStringLiteral("365"));
        u->Grabar();
    });
    QTest::mouseClick(e.lblUsos1, Qt::LeftButton);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('/')).toStdString();
    EXPECT_DOUBLE_EQ(e.txtRentaImputada->Valor(), 2000);
    EXPECT_EQ(valor(QStringLiteral("SELECT ndias14 FROM refcatdateco")), QStringLiteral("365"));
}
