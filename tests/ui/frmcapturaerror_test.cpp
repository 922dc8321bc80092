/*
 * Drives the SQL error window through the windows' interaction seam and checks what it shows, the
 * answer it hands back and the line it leaves in the log. Each test queues its handler with
 * alAparecer before the call that raises the window, because that call returns only once the
 * handler has answered. The log goes to a temporary folder. One test goes in through ModSQL
 * instead, where the answer decides which exception reaches the caller.
 */
#include "data/conexion.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "ui/controls/qvboton.h"
#include "support/basedatos_prueba.h"
#include "ui/registro_errores.h"
#include "ui/win/frmcapturaerror.h"
#include "ui/win/frmprogre.h"
#include "ui/win/interaccion_ventanas.h"
#include "ui/win/ventanas.h"
#include "ventana_prueba.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A new fixture, and so a new folder, is built for each test, so log line counts start from zero.
class VentanaErrorSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistroErrores::EstableceCarpetaFamilia(dir.filePath(QStringLiteral("qvintow")));
        estableceInteraccion(&seam);
    }
    void TearDown() override
    {
        // The seam is a member installed by address, so it must be unhooked before the fixture is
        // destroyed.
        estableceInteraccion(nullptr);
        RegistroErrores::EstableceCarpetaFamilia(QString());
    }
    // A log that cannot be opened gives an empty list, the same as an empty log. Dropping empty
    // parts removes the piece after the last newline, so the size is the number of entries.
    QStringList lineas(const QString &programa) const
    {
        QFile f(RegistroErrores::FicheroLog(programa));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static InfoErrorSql info()
    {
        InfoErrorSql e;
        e.programa = QStringLiteral("Kardo21");
        e.ventana = QStringLiteral("Frm303");
        e.numero = ErrorSql::kObjetoDesconocido;
        // The password is planted here so that the tests can check it reaches neither the window
        // nor the log.
        e.descripcion = QStringLiteral("no such table: mod303x (Provider=PostgreSQL;User ID=kardo;Password=secreto1)");
        e.sentencia = QStringLiteral("SELECT * FROM mod303x WHERE emp = 1");
        return e;
    }
    QTemporaryDir dir;
    InteraccionVentanas seam;
};

TEST_F(VentanaErrorSql, ContinuarMuestraLosDatosYEscribeUnaLineaSinLaClave)
{
    QString app, error, desc, instr, titulo;
    alAparecer<FrmCapturaError>([&](FrmCapturaError *f) {
        titulo = f->windowTitle();
        app = f->LblApp->text();
        error = f->LblError->text();
        desc = f->LblDescripcion->text();
        instr = f->Instruccion->toPlainText();
        QTest::mouseClick(botonPorTexto(f, "Continuar"), Qt::LeftButton);
    });
    EXPECT_EQ(seam.errorSql(info()), RespuestaErrorSql::Continuar);
    EXPECT_EQ(titulo, QStringLiteral("Error en el programa"));
    EXPECT_EQ(app, QStringLiteral("Aplicación: Kardo21   Pantalla: Frm303"));
    EXPECT_EQ(error, QStringLiteral("Error: -2147217865"));
    EXPECT_TRUE(desc.startsWith(QStringLiteral("Descripción: no such table: mod303x")));
    EXPECT_FALSE(desc.contains(QStringLiteral("secreto1")));
    EXPECT_EQ(instr, QStringLiteral("SELECT * FROM mod303x WHERE emp = 1"));

    const QStringList l = lineas(QStringLiteral("Kardo21"));
    ASSERT_EQ(l.size(), 1);
    const QString &linea = l.first();
    EXPECT_TRUE(linea.contains(QStringLiteral(" Aplicación: Kardo21   Pantalla: Frm303 Error: -2147217865 Descripción: no such table")));
    EXPECT_TRUE(linea.endsWith(QStringLiteral(" Instrucción: SELECT * FROM mod303x WHERE emp = 1"))) << linea.toStdString();
    EXPECT_FALSE(linea.contains(QStringLiteral("secreto1")));
    // The pattern is 10 characters of date, a space and 8 of time, hence the first 19.
    EXPECT_TRUE(QDateTime::fromString(linea.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid());

    // A second error adds exactly one more line.
    alAparecer<FrmCapturaError>([](FrmCapturaError *f) { f->CmdCont->click(); });
    seam.errorSql(info());
    EXPECT_EQ(lineas(QStringLiteral("Kardo21")).size(), 2);
}

TEST_F(VentanaErrorSql, CerrarElProgramaYEscPreguntanPorElFin)
{
    alAparecer<FrmCapturaError>([](FrmCapturaError *f) {
        QTest::mouseClick(botonPorTexto(f, "Cerrar el programa"), Qt::LeftButton);
    });
    EXPECT_EQ(seam.errorSql(info()), RespuestaErrorSql::CerrarPrograma);
    // Esc is sent to the statement box, so it has to work from that child widget too.
    alAparecer<FrmCapturaError>([](FrmCapturaError *f) { QTest::keyClick(f->Instruccion, Qt::Key_Escape); });
    EXPECT_EQ(seam.errorSql(info()), RespuestaErrorSql::CerrarPrograma);
}

TEST_F(VentanaErrorSql, SinNombreDeVentanaSoloSeNombraElPrograma)
{
    InfoErrorSql e = info();
    // With no window name the whole Pantalla part goes, leading spaces included.
    e.ventana.clear();
    QString app;
    alAparecer<FrmCapturaError>([&](FrmCapturaError *f) { app = f->LblApp->text(); f->CmdCont->click(); });
    seam.errorSql(e);
    EXPECT_EQ(app, QStringLiteral("Aplicación: Kardo21"));
}

TEST_F(VentanaErrorSql, CarpetaDeRegistroSinEscrituraNoDaLineaYLaVentanaFunciona)
{
    QFile bloqueo(dir.filePath(QStringLiteral("fichero")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    // The family folder is a file: the log folder cannot be created.
    RegistroErrores::EstableceCarpetaFamilia(bloqueo.fileName());
    alAparecer<FrmCapturaError>([](FrmCapturaError *f) { f->CmdCont->click(); });
    EXPECT_EQ(seam.errorSql(info()), RespuestaErrorSql::Continuar);
    EXPECT_FALSE(QFile::exists(RegistroErrores::FicheroLog(QStringLiteral("Kardo21"))));
}

TEST_F(VentanaErrorSql, SentenciaRechazadaAtravesDeLaCapaDeDatos)
{
    BaseDatosPrueba db(Motor::SQLite);
    const QString conn = db.conn(QStringLiteral("modelos"));
    // EjecutaSql is given only the statement and the connection, so the name in the label has to
    // come from this registered, visible window.
    QWidget frm303;
    frm303.setObjectName(QStringLiteral("Frm303"));
    Ventanas::Carga(&frm303);
    frm303.show();
    Frmprogre::Inicia();
    bool ocultas = false;
    alAparecer<FrmCapturaError>([&](FrmCapturaError *f) {
        // Read while the error window is up: both windows must be hidden by then.
        ocultas = !frm303.isVisible() && !Frmprogre::actual()->isVisible();
        EXPECT_TRUE(f->LblApp->text().endsWith(QStringLiteral("   Pantalla: Frm303")));
        f->CmdCont->click();
    });
    // Continuing does not swallow the failure: the caller still gets ErrorSql, while CmdSalir
    // below leads to FinPrograma.
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("DELETE FROM noexiste"), conn), ErrorSql);
    EXPECT_TRUE(ocultas);
    EXPECT_TRUE(frm303.isVisible());
    EXPECT_EQ(lineas(QCoreApplication::applicationName()).size(), 1);

    alAparecer<FrmCapturaError>([](FrmCapturaError *f) { f->CmdSalir->click(); });
    EXPECT_THROW(ModSQL::EjecutaSql(QStringLiteral("DELETE FROM noexiste"), conn), FinPrograma);
    Frmprogre::Fin();
    // frm303 lives on the stack, so it is unregistered before it goes out of scope.
    Ventanas::Descarga(&frm303);
}

TEST(RegistroErroresTexto, LasClavesSeOcultan)
{
    // Masking stops at the semicolon, so y=1 survives; with none, as in the next case, everything
    // to the end is masked.
    EXPECT_EQ(QuitaClaves(QStringLiteral("Server=h;Password=x;y=1")), QStringLiteral("Server=h;Password=****;y=1"));
    EXPECT_EQ(QuitaClaves(QStringLiteral("pwd = abc def")), QStringLiteral("pwd=****"));
    EXPECT_EQ(QuitaClaves(QStringLiteral("SELECT 1")), QStringLiteral("SELECT 1"));
}

}
