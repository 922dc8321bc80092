// The main window's "Generar" for 130 and 131, offscreen, through the generation
// driver and its real run dialog: the rows saved and shown in the grid, "&No" at
// the regeneration question keeping what was saved, and the 2021 edition's refusal
// outside development mode.

#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmerror.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis303.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/comun/borrado.h"
#include "models/m130/entorno130.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtfec.h"
#include "ui/controls/txtletras.h"
#include "ui/controls/txtnum.h"
#include "models/m131/genera131.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QApplication>
#include <QPixmap>
#include <QPointer>

namespace {

// The tests drive the windows as a user would: they pick a model in the tree, trigger a toolbar
// button, fill in the dialog that appears and then read both the stored rows and the grid.
// Handlers for dialogs and scripted answers have to be in place before the button is triggered,
// because the dialog is served while the trigger is still running. The edition, the development
// mode and the installed actions are static state shared by the whole process, so SetUp fixes them
// and TearDown puts them back for the next test.
class Principal130 : public Entorno130 {
protected:
    void SetUp() override
    {
        Entorno130::SetUp();
        // The year and the edition go together and follow the base SetUp. Under the 2021 edition,
        // outside development mode, picking 130 or 131 in the tree is refused, so the generation
        // tests could not start.
        anio = 2020;
        Edition::establece(Edition(2020));
        VentanasComunes::Instala();
    }
    void TearDown() override
    {
        // The main window is closed through its marked container before the remaining top-level
        // windows.
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Windows with WA_DeleteOnClose are only queued for deletion by close(). No event loop
        // runs at this point, so the queue is emptied by hand; otherwise the windows would still
        // exist while the base TearDown runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *n : {"ComunI.GeneraModelos", "ComunI.ListaModelos", "ComunI.CambiaBloqueo"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        // From here on the static settings are undone one by one. The edition returns to 2021, not
        // to the 2020 of this fixture.
        Gen131::EstableceFuenteModulos({});
        ModoDesarrollo::establece(false);
        Edition::establece(Edition(2021));
        Entorno130::TearDown();
    }
    // Call it after the test has chosen its edition. The start values are loaded first, then the
    // frame is shown, and the main window is asked for last.
    Frmkardo *abre()
    {
        ValoresDeArranque();
        marco = new Frmini1();
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->show();
        return Frmkardo::MuestraPrincipal();
    }
    // "Generar" with the first quarter chosen in the dialog.
    void generar(Frmkardo *k)
    {
        // The lambda holds references to locals of this method, so it has to run before the method
        // returns. The check on visto after the trigger proves that it did, and that the dialog
        // was not skipped.
        bool visto = false;
        alAparecer<frmRGen>([&](frmRGen *d) {
            visto = true;
            d->txtTrimestre->setText(QStringLiteral("1"));
            // The dialog derives the closing date from the quarter and the year: quarter 1 of 2020
            // gives 31 March 2020.
            EXPECT_EQ(d->txtFfin->Fecha(), QDate(anio, 3, 31));
            d->CmdGen->click();
        });
        k->Boton(2)->trigger();
        EXPECT_TRUE(visto);
    }
    QStringList columna(Frmkardo *k, int col)
    {
        QStringList r;
        for (int i = 0; i < k->Filas(); ++i)
            r << k->TextoCelda(i, col);
        return r;
    }
    // The frame deletes itself on closing, and the QPointer then turns null instead of dangling.
    QPointer<Frmini1> marco;
};

// One return is generated three times over a journal that grows in between, which tells a kept
// return from a replaced one by its figures alone.
TEST_P(Principal130, GenerarGuardaYMuestraLas130YNoConservaLoGuardado)
{
    empieza(QStringLiteral("C"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2020, 2, 10));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    ASSERT_EQ(k->ModeloSel(), QStringLiteral("130"));
    GuionDocumentos g;
    generar(k);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // Income of 1000 gives box 01 1000 and a payment of 200, which is 20 per cent.
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, per, c01, ingre, list")),
              QStringList{QStringLiteral("1.00|1.00|1000.00|200.00|G")});
    ASSERT_EQ(k->Filas(), 1);
    EXPECT_EQ(k->Campo(QStringLiteral("cod")).aTexto(), QStringLiteral("1"));
    EXPECT_EQ(QvaRCom::NuloACero(k->Campo(QStringLiteral("Ingre"))).aNumero(), 200);

    // Generated again with "&No": the run stops, the return stays as saved.
    apunte(c, QStringLiteral("7000000000"), 0, 500, 1, QDate(2020, 3, 10));
    // Texts of the earlier run are dropped first, so that the question looked for below can only
    // come from this one. The answer is queued before generating because the question comes up
    // inside the run.
    g.limpia();
    g.responde(ComunMod::Regeneracion::No);
    generar(k);
    EXPECT_TRUE(g.contiene(QStringLiteral("¿Está seguro de Repetir el proceso?")));
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, per, c01, ingre, list")),
              QStringList{QStringLiteral("1.00|1.00|1000.00|200.00|G")});
    // "&Sí": replaced by the journal's figures.
    g.limpia();
    // Now both entries count: 1000 + 500 = 1500, and 20 per cent of that is 300. A single row in
    // the result shows that the old one was replaced and not added to.
    g.responde(ComunMod::Regeneracion::Si);
    generar(k);
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, per, c01, ingre, list")),
              QStringList{QStringLiteral("1.00|1.00|1500.00|300.00|G")});
    EXPECT_EQ(k->Filas(), 1);
    // The screenshot is saved only when the environment variable gives a path; it takes no part in
    // the result of the test.
    if (!qEnvironmentVariableIsEmpty("KARDO_CAPTURA"))
        Ventanas::Marcado(k)->grab().save(qEnvironmentVariable("KARDO_CAPTURA"));
}

TEST_P(Principal130, InternetEscribeElFicheroDel130YLoMarca)
{
    empieza(QStringLiteral("C"));
    // The configured route is a Windows path, while the folder created here and searched at the
    // end is AEAT below the root of the test environment.
    e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    QDir().mkpath(e->raiz() + QStringLiteral("/AEAT"));
    direccion(QStringLiteral("11111111H"), QStringLiteral("GARCIA"), QStringLiteral("LOPEZ"), QStringLiteral("ANA"));
    empresa(1, QStringLiteral("C"), QStringLiteral("11111111H"));
    const QString c = diario(QStringLiteral("C"), 1);
    apunte(c, QStringLiteral("7000000000"), 0, 1000, 1, QDate(2020, 2, 10));
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m130")));
    GuionDocumentos g;
    generar(k);
    bool visto = false, relacion = false;
    // Two windows follow one another from a single button, so both handlers are registered before
    // the trigger: the first fills in the range and starts the run, the second closes the list
    // that the run shows.
    alAparecer<FrmRlis303>([&](FrmRlis303 *d) {
        visto = true;
        d->txtEmpIni->setText(QStringLiteral("1"));
        d->txtEmpFin->setText(QStringLiteral("9999"));
        d->txtTrimestre->setValor(1);
        d->CmdLis->click();
    });
    alAparecer<Frmerror>([&](Frmerror *r) {
        relacion = true;
        r->close();
    });
    k->Boton(7)->trigger();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(relacion) << g.textos().join(QLatin1Char('|')).toStdString();
    // Writing the file moves the return from "G" to "T" and locks it with "S".
    EXPECT_EQ(filas(QStringLiteral("mod130"), QStringLiteral("emp, list, bloqueo")), QStringList{QStringLiteral("1.00|T|S")});
    QStringList ficheros;
    // The search goes down through subfolders, so the test does not depend on where below AEAT the
    // file lands. It does require exactly one file, of 946 bytes.
    for (QDirIterator it(e->raiz() + QStringLiteral("/AEAT"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        ficheros << it.next();
    ASSERT_EQ(ficheros.size(), 1);
    EXPECT_EQ(QFileInfo(ficheros.first()).size(), 946);
    EXPECT_FALSE(g.contiene(QStringLiteral("pendiente de instalar")));
}

TEST_P(Principal130, GenerarGuardaLas131)
{
    empresa131Modulos();
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m131")));
    ASSERT_EQ(k->ModeloSel(), QStringLiteral("131"));
    GuionDocumentos g;
    generar(k);
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    // The 400 of rdo1 is 4 per cent of the 10000 in cuo1, and with nothing to subtract it reaches
    // ingre whole.
    EXPECT_EQ(filas(QStringLiteral("mod131"), QStringLiteral("emp, per, cuo1, rdo1, ingre")),
              QStringList{QStringLiteral("1.00|1.00|10000.00|400.00|400.00")});
    ASSERT_EQ(k->Filas(), 1);
}

TEST_P(Principal130, Kardo21LasRechazaFueraDelModoDesarrollo)
{
    // SetUp left the 2020 edition, so 2021 is set before the window is opened.
    Edition::establece(Edition(2021));
    empieza(QStringLiteral("O"));
    Frmkardo *k = abre();
    // Model 303 is selected first to have something to keep: after each refusal the selection must
    // still be 303.
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    GuionDocumentos g;
    for (const char *m : {"130", "131"}) {
        g.limpia();
        k->NodoClick(k->Nodo(QStringLiteral("m") + QString::fromLatin1(m)));
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Opción no disponible en la versión de modelos mensuales")}) << m;
        EXPECT_EQ(k->ModeloSel(), QStringLiteral("303"));
    }
    // The mode is changed with the window already open, and the next click on the tree obeys it.
    ModoDesarrollo::establece(true);
    g.limpia();
    k->NodoClick(k->Nodo(QStringLiteral("m131")));
    EXPECT_TRUE(g.textos().isEmpty());
    EXPECT_EQ(k->ModeloSel(), QStringLiteral("131"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal130, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
