// The 347 from the main window, offscreen, in Kardo20 and in Kardo21 in
// development mode: "Generar" through its run dialog fills the grid with the
// company and its number of parties; the lock, "Internet" (file, state "T") and
// the deletion with its lease lines. Kardo21 outside development mode refuses it.

#include "support/diario_prueba.h"
#include "app/arbol_modelos.h"
#include "app/mmain.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "common/win/frmrgen.h"
#include "common/win/frmrlis.h"
#include "models/comun/win/ventanas_comunes.h"
#include "models/m347/entorno347.h"
#include "models/m347/genera347.h"
#include "platform/texto_ansi.h"
#include "reports/win/frmresanu.h"
#include "reports/win/ventanas_informes.h"
#include "sibling/esquema_hermanos.h"
#include "ui/controls/qvboton.h"
#include "ui/controls/txtletras.h"
#include "support/guion.h"
#include "ui/win/ventanas.h"
#include "ui/acciones_principal.h"
#include "ui/ventana_prueba.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Drives the real main window against a test database, with scripted answers and callbacks
// standing in for the user. A test sets the edition and development mode first, then recorrido()
// takes the year from the active edition, seeds matching data and walks generation, deletion,
// second generation, lock, file and summary. Each step works on the rows left by the one before,
// so their order matters. Edition and mode are global state, which TearDown() puts back.
class Principal347 : public Entorno347 {
protected:
    void SetUp() override
    {
        Entorno347::SetUp();
        // Must agree with the 'O' in the rows and the journal that datos() creates.
        e->kardo(QStringLiteral("Apli"), QStringLiteral("O"));
        VentanasComunes::Instala();
        VentanasInformes::Instala();
        carpeta = QDir(e->raiz()).filePath(QStringLiteral("AEAT"));
        QDir().mkpath(carpeta);
        // The setting holds a Windows path, while the file is later looked for in the AEAT folder
        // under the test root, created just above.
        e->iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT\\"));
        // An action that opens nothing and returns an empty value, so an error form cannot hold up
        // an unattended run.
        AccionesPrincipal::Registra(QStringLiteral("Frmerror"), [](const QVariantMap &) { return QVariant(); });
    }
    void TearDown() override
    {
        if (Frmkardo *k = Frmkardo::Instancia())
            Ventanas::Marcado(k)->close();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Windows closed above may only be queued for deletion. Flushing that queue destroys them
        // while the environment they use still exists, before the base TearDown().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Edition::establece(Edition(2021));
        ModoDesarrollo::establece(false);
        Entorno347::TearDown();
    }
    // The company, its activity, two parties and its journal of the edition's year.
    void datos(int ano)
    {
        const QString origen = db->conn(QStringLiteral("zavoruzadi"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO empconta (emp_cod, apli, emp_cif, ndir, emp_pcon) VALUES (1, 'O', 'B00000001', 1, 'ANA')"),
                           origen);
        // arg() replaces every %1 in the text, so one year fills all the places, here and in the
        // journal insert below, where 2020 gives '2020-03-01'.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO ramas (ram_emp, ejer, ram_cod, ram_347, ram_rgd, ram_rgi) VALUES (1, %1, 1, 'S', 1, 1)").arg(ano),
                           origen);
        direccion(QStringLiteral("B00000001"), QStringLiteral("EMPRESA UNO SL"));
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_pais, dir_cpo, dir_prin) "
                                          "VALUES ('22222222J', 1, 'PROVEEDOR', '', '', 'ES', '50001', 'S'), "
                                          "('33333333P', 1, 'CLIENTE', '', '', 'ES', '28001', 'S')"),
                           origen);
        CreaDiarioActualizado(modelos(), QLatin1Char('O'), 1);
        const QString d = db->conn(QStringLiteral("qvkex1"));
        // One purchase, base 4000 plus VAT 840, and one sale, base 5000 with no VAT amount. Both
        // exceed the 3005.06 threshold, so each party gets a record.
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_nif, dia_cen, dia_basef, "
                                          "dia_cuotaf, dia_basei, dia_tiva, dia_ctacv, dia_clop) VALUES "
                                          "(%1, 1, 1, '47200000', '%1-03-01', '22222222J', 1, 4000, 840, 0, 1, '60000000', ''), "
                                          "(%1, 2, 1, '47700000', '%1-06-01', '33333333P', 1, 0, 0, 5000, 1, '70000000', '')").arg(ano),
                           d);
    }
    void genera(Frmkardo *k)
    {
        bool visto = false;
        // Registered before the button is triggered, because the dialog appears during trigger().
        // The callback holds a reference to a local, so it has to run before this method returns.
        alAparecer<frmRGen>([&](frmRGen *d) {
            visto = true;
            d->CmdGen->click();
        });
        k->Boton(2)->trigger();
        EXPECT_TRUE(visto);
    }
    // Joins text, error description and SQL statement of each message shown, so that a failed
    // generation explains itself in the assertion output.
    static QString errores(const Guion &g)
    {
        QString r;
        for (const Mostrado &m : g.mostrados())
            r += m.texto + QLatin1Char(' ') + m.error.descripcion + QLatin1Char(' ') + m.error.sentencia + QLatin1Char('\n');
        return r;
    }
    // The run through the main window, whatever the edition.
    void recorrido()
    {
        datos(Edition::actual().ano());
        Guion g;
        Frmkardo *k = AbrePrincipal(marco);
        ASSERT_TRUE(k->Nodo(QStringLiteral("m347")));
        k->NodoClick(k->Nodo(QStringLiteral("m347")));
        EXPECT_EQ(k->Filas(), 0);
        genera(k);
        ASSERT_EQ(k->Filas(), 1) << errores(g).toStdString();
        k->PonFilaActual(0);
        EXPECT_EQ(k->Campo(QStringLiteral("cod")).aTexto(), QStringLiteral("1"));
        EXPECT_EQ(k->Campo(QStringLiteral("NumDeclarados")).aTexto(), QStringLiteral("2"));
        // 4000 + 840 = 4840 under key A for the purchase; 5000 under key B for the sale.
        EXPECT_EQ(filas(1, QStringLiteral("b347_cla, b347_nif, b347_imp")), (QStringList{"A|22222222J|4840", "B|33333333P|5000"}));

        // Deleted from the main window, with its lease lines.
        Cls347Arr a;
        // Without this row in mod347arr, the check that the deletion empties that table would pass
        // without proving anything.
        a.Emp = 1;
        a.b347_cod = 2;
        a.b347_cla = QStringLiteral("B");
        a.b347Arr_cod = 1;
        a.Grabar(true);
        // Answers are queued ahead, since the confirmations are asked while the action runs.
        for (int i = 0; i < 3; ++i)
            g.responde(ComunI::vbYes);
        k->Boton(4)->trigger();
        EXPECT_TRUE(filas(1, QStringLiteral("b347_cod")).isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(filas(1, QStringLiteral("b347arr_cod"), QStringLiteral("mod347arr"), QStringLiteral("b347arr_cod")).isEmpty());
        EXPECT_EQ(k->Filas(), 0);

        // Generated again, locked, then its AEAT file.
        genera(k);
        ASSERT_EQ(k->Filas(), 1);
        k->PonFilaActual(0);
        ASSERT_TRUE(k->CmdBloquear->isEnabled());
        g.responde(ComunI::vbYes);
        k->CmdBloquear->click();
        // The lock is stored on each declared party, hence two values for a single grid row.
        EXPECT_EQ(filas(1, QStringLiteral("bloqueo")), (QStringList{"S", "S"}));
        bool visto = false;
        alAparecer<FrmRlis>([&](FrmRlis *d) {
            visto = true;
            d->txtEmpIni->setText(QStringLiteral("1"));
            d->txtEmpFin->setText(QStringLiteral("1"));
            d->Acepta();
        });
        k->Boton(7)->trigger();
        EXPECT_TRUE(visto);
        // Producing the file changes the state to "T" and leaves the lock in place.
        EXPECT_EQ(filas(1, QStringLiteral("list, bloqueo")), (QStringList{"T|S", "T|S"}));
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
        EXPECT_FALSE(g.contiene(QStringLiteral("Opción pendiente de instalar")));
        const QImage foto = Ventanas::Marcado(k)->grab().toImage();
        EXPECT_FALSE(foto.isNull());
        // A fixed name: each run overwrites the picture, whatever the engine or edition.
        foto.save(QDir::temp().filePath(QStringLiteral("kardo_principal347.png")));

        // "Resumen" opens the annual summary of the 347's declared parties.
        QAction *resumen = k->Menu(QStringLiteral("mnuRes"));
        ASSERT_NE(resumen, nullptr);
        EXPECT_TRUE(resumen->isVisible());
        resumen->trigger();
        QApplication::processEvents();
        FrmResAnu *r = nullptr;
        // Searches all widgets, not just top-level ones, as the form may sit inside another
        // window; window() below then captures its container.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<FrmResAnu *>(w); v && v->isVisible())
                r = v;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Modelo, QStringLiteral("347"));
        r->window()->grab().save(QDir::temp().filePath(QStringLiteral("kardo_resumen347.png")));
        r->close();
    }
    // Becomes null by itself when the window is destroyed, so it never dangles after the closing
    // in TearDown().
    QPointer<Frmini1> marco;
    QString carpeta;
};

TEST_P(Principal347, Kardo20)
{
    Edition::establece(Edition(2020));
    recorrido();
}

TEST_P(Principal347, Kardo21EnDesarrollo)
{
    Edition::establece(Edition(2021));
    // Development mode reads the server from the program's own settings.
    e->kardo(QStringLiteral("NomServidor"), Mmain::Valores().NomServidor);
    ModoDesarrollo::establece(true);
    // An empty text means the model is accepted; a refusal returns its message.
    EXPECT_EQ(ArbolModelos::Rechazo(QStringLiteral("347")), QString());
    recorrido();
}

// Asks only for the refusal text, so it needs neither data nor a window.
TEST_P(Principal347, Kardo21SinDesarrolloLoRechaza)
{
    Edition::establece(Edition(2021));
    ModoDesarrollo::establece(false);
    EXPECT_EQ(ArbolModelos::Rechazo(QStringLiteral("347")), QStringLiteral("El modelo 347 No está disponible en el año: 2021"));
}

INSTANTIATE_TEST_SUITE_P(Motores, Principal347, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

}
