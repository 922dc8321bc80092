// A workstation on a database server: a server without the sibling programs'
// catalogs, one that does not answer, a switch of database, a new workstation.

#include "app/base_embebida.h"
#include "app/mmain.h"
#include "app/win/arranque.h"
#include "app/win/fconfi2.h"
#include "app/win/frmini1.h"
#include "app/win/frmkardo.h"
#include "data/ficini.h"
#include "data/modsql.h"
#include "entorno_app.h"
#include "sibling/esquema_hermanos.h"
#include "support/en_servidor_propio.h"
#include "support/guion.h"
#include "support/tablas_programa.h"
#include "ui/win/ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

void cierra()
{
    if (Frmkardo *k = Frmkardo::Instancia())
        Ventanas::Marcado(k)->close();
    CierraVentanas();
}

// Two stored 303 returns of company 1 in the program's catalog of db.
void dos303(BaseDatosPrueba &db)
{
    const QString modelos = db.conn(QStringLiteral("modelos"));
    for (int per : {1, 2})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod303 (emp, ano, apli, cif, ndir, per, mensu, list, ingre, error, bloqueo) "
                                          "VALUES (1, 2021, 'C', 'B00000001', 1, ?, 'T', 'G', 10, 'N', 'N')"),
                           {per}, modelos);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                      "VALUES ('B00000001', 1, 'TALLERES', 'NORTE', 'SL')"),
                       db.conn(QStringLiteral("zavoruzadi")));
}

class Servidor : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        e = std::make_unique<EntornoApp>();
        e->usaBase(*db);
        e->kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        e->kardo(QStringLiteral("nmodC"), QStringLiteral("303"));
        ASSERT_TRUE(CreaTablasPrograma(*db));
        Arranque::InstalaVentanas();
    }
    void TearDown() override
    {
        cierra();
        e.reset();
        db.reset();
    }
    std::unique_ptr<BaseDatosPrueba> db;
    std::unique_ptr<EntornoApp> e;
};

// The server holds only this program's catalog: start-up names what is missing and
// what it means, the status bar and the grid say so, and the main window works.
TEST_P(Servidor, SinLosCatalogosDeLosOtrosProgramasLoDiceAlEmpezarYEnLaRejilla)
{
    Guion g;
    ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.errores(), 0);
    ASSERT_TRUE(g.contiene(QStringLiteral("no se encuentran estos catálogos o tablas")));
    for (const Mostrado &m : g.mostrados())
        if (m.texto.contains(QStringLiteral("no se encuentran estos catálogos"))) {
            EXPECT_TRUE(m.texto.contains(QStringLiteral("zavoruzadi.empconta")));
            EXPECT_TRUE(m.texto.contains(QStringLiteral("las rejillas de declaraciones saldrán vacías")));
        }
    ASSERT_TRUE(Frmini1::Instancia());
    EXPECT_TRUE(Frmini1::Instancia()->Panel(3)->text().endsWith(QStringLiteral("(sin datos de empresas)")));
    Frmkardo *k = Frmkardo::Instancia();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Filas(), 0);
    EXPECT_FALSE(k->LblAviso->isHidden());
    EXPECT_TRUE(k->LblAviso->text().contains(QStringLiteral("No se encuentra la tabla zavoruzadi.")))
        << k->LblAviso->text().toStdString();

    // With the sibling catalogs in place the same start says nothing of them.
    cierra();
    EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
    dos303(*db);
    g.limpia();
    ASSERT_TRUE(Arranque::Main());
    EXPECT_FALSE(g.contiene(QStringLiteral("no se encuentran estos catálogos")));
    EXPECT_FALSE(Frmini1::Instancia()->Panel(3)->text().contains(QStringLiteral("sin datos")));
    ASSERT_TRUE(Frmkardo::Instancia());
    EXPECT_EQ(Frmkardo::Instancia()->Filas(), 2);
    EXPECT_TRUE(Frmkardo::Instancia()->LblAviso->isHidden());
}

// "Grabar" of the configuration starts the program again on the new database:
// the grid shows that database's returns at once.
TEST_P(Servidor, AlCambiarDeBaseDeDatosLaRejillaLeeLaNueva)
{
    EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
    dos303(*db);
    Guion g;
    ASSERT_TRUE(Arranque::Main());
    ASSERT_EQ(Frmkardo::Instancia()->Filas(), 2);

    BaseDatosPrueba otra(GetParam());
    EntornoApp *ent = e.get();
    ent->usaBase(otra);
    ASSERT_TRUE(CreaTablasPrograma(otra));
    EsquemaHermanos::Crea(otra.conn(QStringLiteral("qvinto")), 2021);
    ASSERT_TRUE(Mmain::Inicio(true)) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Frmkardo::Instancia()->Filas(), 0);

    ent->usaBase(*db);
    ASSERT_TRUE(Mmain::Inicio(true));
    EXPECT_EQ(Frmkardo::Instancia()->Filas(), 2);
    cierra();
    Conexiones::cierraTodas();
}

// "Grabar" with settings whose server does not answer, on a workstation the
// launcher configured: the keys are written and the start-up run again says the
// server's error; the window stays open and the program goes on with the database
// it was on. The next start meets the wrong server and opens the configuration
// window by itself (the configuration is now the workstation's own), and without a
// server that answers after it, ends.
TEST_P(Servidor, GrabarSinConexionEscribeLasClavesYElSiguienteArranqueAbreLaConfiguracion)
{
    EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
    dos303(*db);
    e->iniFamilia(QStringLiteral("RutaInter"), e->raiz());
    ASSERT_TRUE(Mmain::ConfiguracionDelGestor());
    Guion g;
    ASSERT_TRUE(Arranque::Main());
    ASSERT_EQ(Frmkardo::Instancia()->Filas(), 2);
    const QString antes = Mmain::Valores().ConnModelos;

    auto *c = new FConfi2();
    c->show();
    c->CmbMotor->setCurrentIndex(1);
    c->txtConfSer->setText(QStringLiteral("127.0.0.1"));
    c->txtPuerto->setText(QStringLiteral("1"));
    c->txtLogin->setText(QStringLiteral("kardo"));
    g.limpia();
    EXPECT_FALSE(c->Acepta());
    ASSERT_FALSE(g.textos().isEmpty());
    EXPECT_TRUE(g.textos().last().startsWith(QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1")))
        << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(c->isVisible());
    // The database box keeps the name it had.
    EXPECT_TRUE(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"), Mmain::IniPrograma())
                    .startsWith(QStringLiteral("PostgreSQL:127.0.0.1:1")));
    EXPECT_EQ(FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("ConfiguracionPropia"), Mmain::IniKardo()),
              QStringLiteral("S"));
    EXPECT_EQ(Mmain::Valores().ConnModelos, antes);
    Frmkardo::Instancia()->Actualiza();
    EXPECT_EQ(Frmkardo::Instancia()->Filas(), 2);
    c->close();
    delete c;
    cierra();

    // The next start.
    int configuracion = 0, principal = 0;
    Mmain::Ventanas vent;
    vent.configuracion = [&] { ++configuracion; };
    vent.principal = [&] { ++principal; };
    Mmain::EstableceVentanas(vent);
    g.limpia();
    EXPECT_FALSE(Mmain::Inicio());
    EXPECT_EQ(configuracion, 1);
    EXPECT_EQ(principal, 0);
    ASSERT_GE(g.textos().size(), 2);
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1")));
    EXPECT_FALSE(g.contiene(QStringLiteral("Revise la configuración en el gestor")));
    EXPECT_TRUE(g.textos().last().startsWith(QStringLiteral("No hay conexión con la base de datos")));
    Conexiones::cierraTodas();
}

INSTANTIATE_TEST_SUITE_P(Motores, Servidor, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// A server that does not answer, left so after the configuration window: the
// program says it cannot work without it and ends, with no main window.
TEST(ServidorSinRespuesta, TrasLaConfiguracionSinConexionTermina)
{
    EntornoApp e;
    e.iniPrograma(QStringLiteral("NomServidor"), QStringLiteral("PostgreSQL:127.0.0.1:1"));
    Guion g;
    int principal = 0, configuracion = 0;
    Mmain::Ventanas vent;
    vent.principal = [&] { ++principal; };
    vent.configuracion = [&] { ++configuracion; };
    Mmain::EstableceVentanas(vent);
    EXPECT_FALSE(Mmain::Inicio());
    EXPECT_EQ(configuracion, 1);
    EXPECT_EQ(principal, 0);
    ASSERT_FALSE(g.mostrados().isEmpty());
    EXPECT_TRUE(g.mostrados().last().texto.startsWith(QStringLiteral("No hay conexión con la base de datos")));
    EXPECT_EQ(g.mostrados().last().codigo & 0x70, int(ComunI::vbCritical));
}

// A new workstation set up with only the server setting and the login: its first
// start creates its data folder with the code lists and the application setting,
// and starts on the server without blaming the server name.
class ServidorPostgres : public Servidor {};

TEST_P(ServidorPostgres, PuestoNuevoConSoloElServidorCreaSuCarpetaDeDatos)
{
    QDir(e->datos()).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(e->datos()));
    QFile::remove(Mmain::IniKardo());
    EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
    ASSERT_TRUE(BaseEmbebida::Prepara());
    EXPECT_TRUE(QFileInfo::exists(e->datos() + QStringLiteral("/paises347.xml")));
    EXPECT_FALSE(QFileInfo::exists(e->datos() + QStringLiteral("/qvinto.db")));   // no sample on a server
    EXPECT_EQ(e->leeKardo(QStringLiteral("Apli")), QStringLiteral("C"));
    Guion g;
    ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(g.contiene(QStringLiteral("No Existe el Directorio")));
    EXPECT_FALSE(g.contiene(QStringLiteral("no se encuentran estos catálogos")));
    EXPECT_EQ(Frmini1::Instancia()->Panel(4)->text(), QStringLiteral("Origen: Contabilidad"));
}

// A server file written by hand without its section: the program starts on its own
// database, and the status bar says which one and why the file was not taken.
TEST(IniEscritoAMano, SinLaSeccionConfiLaBarraDeEstadoDiceEnQueBaseEsta)
{
    EntornoApp e;
    Arranque::InstalaVentanas();
    QDir().mkpath(QFileInfo(Mmain::IniPrograma()).absolutePath());
    {
        QFile f(Mmain::IniPrograma());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("NomServidor=PostgreSQL:127.0.0.1:1/kardo\r\n");
    }
    Guion g;
    ASSERT_TRUE(BaseEmbebida::Prepara());
    ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
    const QString panel = Frmini1::Instancia()->Panel(3)->text();
    EXPECT_EQ(panel, QStringLiteral("Servidor: ") + Mmain::ServidorSqlite(e.datos())
                         + QStringLiteral("; no se ha leído IniQva.ini: NomServidor fuera de [Confi]"));
    EXPECT_EQ(Frmini1::Instancia()->Panel(3)->toolTip(),
              QStringLiteral("No se ha tenido en cuenta ") + Mmain::IniPrograma()
                  + QStringLiteral(": la clave NomServidor está antes de toda sección y debe ir en la sección [Confi]."));
    // The panel shows its whole text in the frame at its usual size, on more lines if it
    // needs them, and the other panels keep theirs.
    QLabel *p3 = Frmini1::Instancia()->Panel(3);
    Frmini1::Instancia()->show();
    Frmini1::Instancia()->resize(1180, 780);
    QApplication::processEvents();
    QApplication::processEvents();
    if (p3->fontMetrics().horizontalAdvance(panel) > p3->contentsRect().width()) {
        EXPECT_GE(p3->contentsRect().height(), 2 * p3->fontMetrics().lineSpacing());
    }
    for (int i : {2, 4, 5}) {
        QLabel *l = Frmini1::Instancia()->Panel(i);
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << i;
    }
    if (const QByteArray destino = qgetenv("KARDO_CAPTURA"); !destino.isEmpty())
        Frmini1::Instancia()->grab().save(QString::fromLocal8Bit(destino));
    cierra();
    Conexiones::cierraTodas();
}

// Settings files not read, one or several: the status bar names them in short and
// shows its whole text at the frame's usual size; the tooltip gives each reason.
TEST(IniEscritoAMano, LaBarraDeEstadoMuestraEnteroLoQueNoSeHaLeido)
{
    enum Fichero { Servidor, Credenciales, Kardo };
    struct Caso {
        const char *nombre;
        std::vector<std::pair<Fichero, QByteArray>> ficheros;   // written by hand
        QString aviso;                                           // after "Servidor: <own database>"
        int detalles;                                            // lines of the tooltip
    };
    const std::vector<Caso> casos = {
        {"kardo.ini", {{Kardo, "[Otra]\r\nApli=C\r\n"}}, QStringLiteral("; no se ha leído kardo.ini: Apli fuera de [Confi]"), 1},
        {"dos ficheros", {{Servidor, "NomServidor=PostgreSQL:127.0.0.1:1/kardo\r\n"}, {Kardo, "Apli=C\r\n[Confi]\r\n"}},
         QStringLiteral("; no se han leído IniQva.ini y kardo.ini"), 2},
        {"dos claves de un fichero", {{Credenciales, "[Otra]\r\nUsuario=kardo\r\nClave=x\r\n"}},
         QStringLiteral("; no se ha leído ") + QFileInfo(Mmain::FicheroCredenciales()).fileName(), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoApp e;
        Arranque::InstalaVentanas();
        for (const auto &[cual, texto] : c.ficheros) {
            const QString ruta = cual == Servidor ? Mmain::IniPrograma()
                               : cual == Kardo    ? Mmain::IniKardo()
                                                  : Mmain::FicheroCredenciales();
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        }
        Guion g;
        ASSERT_TRUE(BaseEmbebida::Prepara());
        ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
        QLabel *p3 = Frmini1::Instancia()->Panel(3);
        EXPECT_EQ(p3->text().toStdString(), (QStringLiteral("Servidor: ") + Mmain::ServidorSqlite(e.datos()) + c.aviso).toStdString());
        const QStringList detalle = p3->toolTip().split(QLatin1Char('\n'));
        EXPECT_EQ(detalle.size(), c.detalles);
        for (const QString &d : detalle)
            EXPECT_TRUE(d.startsWith(QStringLiteral("No se ha tenido en cuenta "))) << d.toStdString();
        // At the frame's usual size every line of the panel's text is in the panel.
        Frmini1::Instancia()->showNormal();
        Frmini1::Instancia()->resize(1180, 780);
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect caja = p3->contentsRect();
        const QRect necesita = p3->fontMetrics().boundingRect(QRect(0, 0, caja.width(), 10000), Qt::TextWordWrap, p3->text());
        EXPECT_LE(necesita.height(), caja.height());
        EXPECT_LE(necesita.width(), caja.width());
        if (const QByteArray destino = qgetenv("KARDO_CAPTURA"); !destino.isEmpty())
            Frmini1::Instancia()->grab().save(QString::fromLocal8Bit(destino) + QLatin1Char('_') + QString::number(c.detalles)
                                              + QStringLiteral(".png"));
        cierra();
        Conexiones::cierraTodas();
    }
}

// On SQLite the server is the workstation's own data folder.
INSTANTIATE_TEST_SUITE_P(Motores, ServidorPostgres, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}

namespace {

// The configuration window: the server box is named after the engine, a folder or
// the SQL Server administrator's login is not carried over to PostgreSQL, and
// Ctrl+A selects a full port box.
TEST(ConfiguracionServidor, CambioDeMotorYTeclasDelPuerto)
{
    EntornoApp e;
    FConfi2 c;
    c.show();
    c.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    c.CmbMotor->setCurrentIndex(0);
    c.txtConfSer->setText(e.datos());
    c.txtLogin->setText(QStringLiteral("sa"));
    auto etiqueta = [&] {
        auto *form = qobject_cast<QFormLayout *>(c.txtConfSer->parentWidget()->layout());
        return qobject_cast<QLabel *>(form->labelForField(c.txtConfSer))->text();
    };
    EXPECT_TRUE(etiqueta().startsWith(QStringLiteral("Carpeta de datos SQLite")));
    c.CmbMotor->setCurrentIndex(1);
    EXPECT_TRUE(etiqueta().startsWith(QStringLiteral("Nombre Servidor PostgreSQL")));
    EXPECT_TRUE(c.txtConfSer->text().isEmpty());
    EXPECT_TRUE(c.txtLogin->text().isEmpty());
    c.txtPuerto->setText(QStringLiteral("54329"));
    c.txtPuerto->setFocus();
    c.txtPuerto->deselect();
    QTest::keyClick(c.txtPuerto, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(c.txtPuerto->selectedText(), QStringLiteral("54329"));
}

// The connection test: an empty server box is named for the engine chosen (never a
// SQLite folder for PostgreSQL), a failure is told once with its cause, and the
// browse button, which chooses a folder, shows only for SQLite.
TEST(ConfiguracionServidor, PruebaDeConexionUnMensajePorPrueba)
{
    EntornoApp e;
    Guion g;
    FConfi2 c;
    const auto boton = [&] { return c.txtConfSer->actions().value(0); };
    ASSERT_TRUE(boton());
    c.CmbMotor->setCurrentIndex(0);
    EXPECT_TRUE(boton()->isVisible());
    c.CmbMotor->setCurrentIndex(1);
    EXPECT_FALSE(boton()->isVisible());

    c.txtConfSer->clear();
    EXPECT_FALSE(c.PruebaConexion());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Indique el nombre del servidor PostgreSQL.")});
    g.limpia();
    // A host that does not answer: one message, about that host.
    c.txtConfSer->setText(QStringLiteral("127.0.0.1"));
    c.txtPuerto->setText(QStringLiteral("1"));
    EXPECT_FALSE(c.PruebaConexion());
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se ha podido conectar con el servidor PostgreSQL 127.0.0.1:1")));
    EXPECT_FALSE(g.contiene(QStringLiteral("SQLite")));

    g.limpia();
    c.CmbMotor->setCurrentIndex(0);
    EXPECT_TRUE(boton()->isVisible());
    c.txtConfSer->clear();
    EXPECT_FALSE(c.PruebaConexion());
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Indique la carpeta de datos SQLite.")});
    // A folder without the data: one message, about that folder.
    g.limpia();
    QTemporaryDir carpeta;
    c.txtConfSer->setText(carpeta.path());
    EXPECT_FALSE(c.PruebaConexion());
    ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("No se ha podido abrir la base de datos de la carpeta ")
                                              + carpeta.path()));
}

// The same workstation on a PostgreSQL server of the test's own, stopped under it.
class ServidorPerdido : public EnServidorPropio<Servidor> {};

// The server lost after start-up, when the grid is read again: one box, in the
// program's words, with Reintentar; Cancelar leaves the grid empty with the loss said
// under it and no SQL-error window; Reintentar once the server is back shows the returns.
TEST_P(ServidorPerdido, LaRejillaDiceElServidorPerdidoYSeLeeAlVolver)
{
    EsquemaHermanos::Crea(db->conn(QStringLiteral("qvinto")), 2021);
    dos303(*db);
    Guion g;
    ASSERT_TRUE(Arranque::Main()) << g.textos().join(QLatin1Char('|')).toStdString();
    Frmkardo *k = Frmkardo::Instancia();
    ASSERT_TRUE(k);
    ASSERT_EQ(k->Filas(), 2);
    for (const bool reintenta : {false, true}) {
        SCOPED_TRACE(reintenta ? "Reintentar" : "Cancelar");
        g.limpia();
        ASSERT_TRUE(s.para()) << s.salida_.toStdString();
        g.responde(reintenta ? ComunI::vbRetry : ComunI::vbCancel);
        g.alMostrar = [&](const QString &) {
            if (reintenta) {
                EXPECT_TRUE(s.arranca()) << s.salida_.toStdString();
            }
        };
        EXPECT_NO_THROW(k->Actualiza());
        g.alMostrar = nullptr;
        EXPECT_EQ(g.errores(), 0);
        ASSERT_EQ(g.textos().size(), 1) << g.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(g.textos().first().startsWith(QStringLiteral("Se ha perdido la conexión con el servidor de base de datos")))
            << g.textos().first().toStdString();
        EXPECT_FALSE(g.textos().first().contains(QStringLiteral("Detalle"))) << g.textos().first().toStdString();
        EXPECT_EQ(k->Filas(), reintenta ? 2 : 0);
        EXPECT_EQ(k->LblAviso->isHidden(), reintenta);
        if (!reintenta) {
            EXPECT_TRUE(k->LblAviso->text().startsWith(QStringLiteral("No se pueden mostrar las declaraciones. Se ha perdido la "
                                                                      "conexión con el servidor de base de datos")))
                << k->LblAviso->text().toStdString();
            ASSERT_TRUE(s.arranca()) << s.salida_.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, ServidorPerdido, ::testing::Values(Motor::PostgreSQL), NombreMotor);

}
