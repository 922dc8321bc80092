// The main window's runs and lock, offscreen, through the installed drivers and
// the real run dialogs: "Generar" and "Internet" of a model made up by the test,
// and the lock button on the selected return.

#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "data/modsql.h"
#include "models/entorno_modelos.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"
#include "ui/win/ventanas.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Drives a generation, an Internet run and a lock from the main window and checks what arrives at
// the other end. For the two runs, a model registered under this code has callbacks that copy the
// request they receive into the fixture, where the test reads it. Handlers set up before each
// button is triggered fill in and accept the dialogs. The lock test uses mod303 rows instead and
// reads them back from the database. Registered models and actions are static state, so TearDown
// removes them.
const QString kPrueba = QStringLiteral("999");

class PrincipalEjecucion : public EntornoModelo {
protected:
    void SetUp() override
    {
        EntornoModelo::SetUp();
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        VentanasComunes::Instala();
        ModeloFiscal m;
        m.codigo = kPrueba;
        m.titulo = QStringLiteral("Modelo de prueba");
        m.grupo = QStringLiteral("Otros");
        m.orden = 99;
        // Matches the "Apli" setting made above; the test asserts that the model then has its node
        // in the tree.
        m.aplicaciones = {QStringLiteral("C")};
        m.periodos = Periodos::Anual;
        m.dialogoGeneracion = QStringLiteral("frmRGen");
        m.dialogoListado = QStringLiteral("FrmRlis");
        // The callback holds the fixture's address, so the model must be unregistered before the
        // fixture is destroyed; TearDown does it.
        m.genera = [this](const PeticionGeneracion &p) {
            generacion = p;
            return true;
        };
        m.listaFichero = [this](PeticionListado &p) {
            listado = p;
            return 1;
        };
        RegistroModelos::Registra(m);
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Runs the pending deletions now, so the windows are gone before the model and the actions
        // are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegistroModelos::Quita(kPrueba);
        for (const char *n : {"ComunI.GeneraModelos", "ComunI.ListaModelos", "ComunI.CambiaBloqueo"})
            AccionesPrincipal::Quita(QString::fromLatin1(n));
        EntornoModelo::TearDown();
    }
    Frmkardo *abre() { return AbrePrincipal(marco); }
    // Adds an unlocked 2021 return and its company's address. The NIF is the company number padded
    // to eight digits: 1 gives B00000001, 12 gives B00000012.
    void declaracion(int emp, int per, const char *mensu)
    {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, ingre, bloqueo) "
                                          "VALUES (?, 2021, 'C', ?, 1, ?, ?, 'G', 10, 'N')"),
                           {emp, QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), per, QString::fromLatin1(mensu)},
                           db->conn(QStringLiteral("modelos")));
        // A test may add several returns for one company, as with company 1 below; deleting first
        // keeps a single address row for it.
        ModSQL::EjecutaSql(QStringLiteral("DELETE FROM dircon WHERE dir_nif = ?"),
                           {QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0'))}, db->conn(QStringLiteral("zavoruzadi")));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) VALUES (?, 1, ?, '', '')"),
                           {QStringLiteral("B%1").arg(emp, 8, 10, QLatin1Char('0')), QStringLiteral("EMPRESA %1").arg(emp)},
                           db->conn(QStringLiteral("zavoruzadi")));
    }
    // Gives each return of the company as period, type and lock flag joined, so 1TS is quarter 1,
    // locked. The ORDER BY makes the list comparable on every engine, with M ahead of T.
    QStringList bloqueos(int emp)
    {
        Recordset rs;
        ModSQL::AbreRs(rs, QStringLiteral("SELECT per, mensu, bloqueo FROM mod303 WHERE emp = ? ORDER BY per, mensu"),
                       ModSQL::Parametros{emp}, db->conn(QStringLiteral("modelos")));
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext())
            r << rs[QStringLiteral("per")].aTexto() + rs[QStringLiteral("mensu")].aTexto() + rs[QStringLiteral("bloqueo")].aTexto();
        return r;
    }

    QPointer<Frmini1> marco;
    // Empty until the callback runs, which separates a run that never arrived from one that
    // arrived with wrong values.
    std::optional<PeticionGeneracion> generacion;
    std::optional<PeticionListado> listado;
};

TEST_P(PrincipalEjecucion, BloquearBloqueaLaDeclaracionSeleccionadaYNoElMesDelMismoNumero)
{
    // The first two rows differ only in mensu, and the third only in company, so a lock applied
    // with too loose a condition would change a row it should leave alone.
    declaracion(1, 1, "T");
    declaracion(1, 1, "M");
    declaracion(2, 1, "T");
    Frmkardo *k = abre();
    k->NodoClick(k->Nodo(QStringLiteral("m303")));
    int fila = -1;
    // The loop ends as soon as a match is stored, before another row is selected, so the wanted
    // return stays current for the click below. Without a match fila stays -1 and the assertion
    // stops the test.
    for (int i = 0; i < k->Filas() && fila < 0; ++i) {
        k->PonFilaActual(i);
        if (k->Campo(QStringLiteral("cod")).aTexto() == QLatin1String("1") && k->Campo(QStringLiteral("mensu")).aTexto() == QLatin1String("T"))
            fila = i;
    }
    ASSERT_GE(fila, 0);
    ASSERT_TRUE(k->CmdBloquear->isEnabled());
    Guion g;
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    g.responde(ComunI::vbYes);
    k->CmdBloquear->click();
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("¿Desea bloquear el modelo seleccionado?")});
    // The monthly return of period 1 keeps its N while the quarterly one turns to S.
    EXPECT_EQ(bloqueos(1), (QStringList{QStringLiteral("1MN"), QStringLiteral("1TS")}));
    EXPECT_EQ(bloqueos(2), QStringList{QStringLiteral("1TN")});
    // The grid shows it locked: the row can no longer be locked nor deleted.
    for (int i = 0; i < k->Filas(); ++i) {
        // Selects the return again by its contents, not by the earlier index, because the grid may
        // have been reloaded after the lock.
        k->PonFilaActual(i);
        if (k->Campo(QStringLiteral("cod")).aTexto() == QLatin1String("1") && k->Campo(QStringLiteral("mensu")).aTexto() == QLatin1String("T"))
            break;
    }
    EXPECT_EQ(k->Campo(QStringLiteral("Bloqueo")).aTexto(), QStringLiteral("S"));
    EXPECT_FALSE(k->CmdBloquear->isEnabled());
}

TEST_P(PrincipalEjecucion, GenerarEInternetPasanPorLosConductoresYSusDialogos)
{
    Frmkardo *k = abre();
    ASSERT_TRUE(k->Nodo(QStringLiteral("m") + kPrueba));
    k->NodoClick(k->Nodo(QStringLiteral("m") + kPrueba));
    Guion g;
    bool visto = false;
    // Installed before the trigger because the dialog opens and is answered inside that call. The
    // flag shows that the handler ran; otherwise the checks inside it could be skipped unnoticed.
    alAparecer<frmRGen>([&](frmRGen *d) {
        visto = true;
        // The whole range as the guide says it: 1 to 9999.
        EXPECT_EQ(d->txtEmpIni->text(), QStringLiteral("1"));
        EXPECT_EQ(d->txtEmpFin->text(), QStringLiteral("9999"));
        d->CmdGen->click();
    });
    k->Boton(2)->trigger();
    EXPECT_TRUE(visto);
    // Stops here if no request arrived, as the lines below dereference the optional.
    ASSERT_TRUE(generacion);
    EXPECT_EQ(generacion->desdeEmpresa, 1);
    EXPECT_EQ(generacion->hastaEmpresa, 9999);
    EXPECT_TRUE(generacion->hastaFecha.isValid());
    // The button must be usable again once the run has ended.
    EXPECT_TRUE(k->Boton(2)->isEnabled());

    // Reset so that the first dialog's result cannot satisfy the second check.
    visto = false;
    alAparecer<FrmRlis>([&](FrmRlis *d) {
        visto = true;
        EXPECT_TRUE(d->Inter);
        // Values other than the full range prove that the request carries what was typed: 3 and 40
        // must come back in listado.
        d->txtEmpIni->setText(QStringLiteral("3"));
        d->txtEmpFin->setText(QStringLiteral("40"));
        d->Acepta();
    });
    k->Boton(7)->trigger();
    EXPECT_TRUE(visto);
    ASSERT_TRUE(listado);
    EXPECT_EQ(listado->modo, QStringLiteral("I"));
    EXPECT_EQ(listado->desdeEmpresa, 3);
    EXPECT_EQ(listado->hastaEmpresa, 40);
    // Neither run may raise a message; if one does, its text is printed with the failure.
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, PrincipalEjecucion, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
