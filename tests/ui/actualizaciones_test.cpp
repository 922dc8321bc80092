#include "carpetas_prueba.h"
#include "ui/actualizaciones.h"

#include "data/conexion.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/modsql.h"
#include "support/basedatos_prueba.h"
#include "support/guion.h"
#include "support/otro_puesto.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utime.h>

namespace {

void escribe(const QString &ruta, const QString &texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

struct Fila {
    QString apli, emp, version;
};

QList<Fila> versiones(const QString &servidor)
{
    QList<Fila> out;
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT apli, emp, version FROM actualiza ORDER BY apli, emp"), 0,
                   ConCatalogo(servidor, QStringLiteral("zavoruzadi")));
    for (; !rs.Eof(); rs.MoveNext())
        out << Fila{rs.campo(0).aTexto(), rs.campo(1).aTexto(), rs.campo(2).aTexto()};
    return out;
}

int cuenta(const QString &sql, const QString &conn)
{
    Recordset rs;
    ModSQL::AbreRs(rs, sql, 0, conn);
    return int(rs.campo(0).numero());
}

// Highest script number shipped for this program, worked out from the folder itself.
QString ultimaVersionDistribuida()
{
    int max = 0;
    static const QRegularExpression re(QStringLiteral("^(\\d+)_"));
    for (const QString &n : QDir(QStringLiteral(KARDO_DATA_DIR "/actualizaciones/I")).entryList(QDir::Files)) {
        const auto m = re.match(n);
        if (m.hasMatch() && n.endsWith(QLatin1String(".sql")))
            max = std::max(max, m.captured(1).toInt());
    }
    return QString::number(max).rightJustified(8, QLatin1Char('0'));
}

class Actualizaciones : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override
    {
        db = std::make_unique<BaseDatosPrueba>(GetParam());
        servidor = db->connSinCrear(QStringLiteral("modelos"));
        ASSERT_TRUE(datos.isValid());
        carpeta = datos.filePath(QStringLiteral("actualizaciones/I"));
    }
    void TearDown() override { Conexiones::cierraTodas(); }

    ClsActualiza nueva()
    {
        ClsActualiza a;
        a.Servidor = servidor;
        a.CarpetaDatos = datos.path();
        a.RutaApp = QString();
        a.Aplicacion(6);
        return a;
    }
    QString modelos() const { return ConCatalogo(servidor, QStringLiteral("modelos")); }

    std::unique_ptr<BaseDatosPrueba> db;
    QString servidor;
    QTemporaryDir datos;
    QString carpeta;
};

TEST_P(Actualizaciones, DesdeCeroCreaCatalogosYTablasYUnaSegundaVezNoHaceNada)
{
    Guion g;
    ASSERT_TRUE(ComunI::ActualizaBdModelos(false, QStringLiteral(KARDO_DATA_DIR), servidor));
    EXPECT_FALSE(g.progresos.isEmpty());

    const QString conn = modelos();
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("histmod"), QStringLiteral("*"), conn));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("linsop"), QStringLiteral("*"), conn));
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("procedimientos"), QStringLiteral("*"), conn));

    // The history row as its writer puts it (from another catalog's connection): thirteen
    // columns, every value a quoted text.
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO modelos.histmod (Modelo,ano,Emp,Apli,per,acc,fecha,Usu,Compen,"
                                      "acum,comple,Accdia,apte) VALUES ('303','2021','7','N','2','GEN',"
                                      "'2021-07-20 10:11:12','ANA','','N','N','','')"),
                       ConCatalogo(servidor, QStringLiteral("zavoruzadi")));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO linsop (emp,nom,cif,chc,cc,usu,List,mar) "
                                      "VALUES (7,'Uno','B1','08','0049','PC1','G',1)"),
                       conn);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod WHERE modelo = '303' AND accdia = ''"), conn), 1);

    const QList<Fila> v = versiones(servidor);
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0].apli, QStringLiteral("I"));
    EXPECT_EQ(v[0].emp, QStringLiteral("0"));
    EXPECT_EQ(v[0].version, ultimaVersionDistribuida());

    // Second start: nothing pending, no progress window, no script runs, data kept.
    g.progresos.clear();
    ClsActualiza a;
    a.Servidor = servidor;
    a.CarpetaDatos = QStringLiteral(KARDO_DATA_DIR);
    a.Aplicacion(6);
    EXPECT_TRUE(a.Actualiza());
    EXPECT_TRUE(a.Ejecutadas().isEmpty());
    EXPECT_TRUE(g.progresos.isEmpty());
    EXPECT_TRUE(g.mostrados().isEmpty());
    const QList<Fila> v2 = versiones(servidor);
    ASSERT_EQ(v2.size(), 1);
    EXPECT_EQ(v2[0].version, v[0].version);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod"), conn), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM linsop"), conn), 1);

    // "Control de Actualizaciones": every script again; they are safe to repeat.
    EXPECT_TRUE(ComunI::ActualizaBdModelos(true, QStringLiteral(KARDO_DATA_DIR), servidor));
    EXPECT_EQ(versiones(servidor).value(0).version, v[0].version);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM histmod"), conn), 1);
}

TEST_P(Actualizaciones, CadaScriptUnaVezEnOrdenConVariantesDeMotor)
{
    escribe(carpeta + QStringLiteral("/0001_cuenta.sql"),
            QStringLiteral("CREATE TABLE cuenta (n INTEGER);\nCREATE TABLE valor (t VARCHAR(10));"));
    escribe(carpeta + QStringLiteral("/0010_suma.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (10);"));
    escribe(carpeta + QStringLiteral("/0002_suma.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (2);"));
    escribe(carpeta + QStringLiteral("/0003_valor.sql"), QStringLiteral("INSERT INTO valor (t) VALUES ('comun');"));
    escribe(carpeta + QStringLiteral("/0003_valor.sqlite.sql"),
            QStringLiteral("INSERT INTO valor (t) VALUES ('sqlite');"));
    escribe(carpeta + QStringLiteral("/0004_solo.pg.sql"), QStringLiteral("INSERT INTO valor (t) VALUES ('pg');"));
    escribe(carpeta + QStringLiteral("/LEEME.txt"), QStringLiteral("no es un script"));

    Guion g;
    ClsActualiza a = nueva();
    ASSERT_TRUE(a.Actualiza());
    const bool pg = GetParam() == Motor::PostgreSQL;
    EXPECT_EQ(a.Ejecutadas(), (QStringList{QStringLiteral("0001_cuenta.sql"), QStringLiteral("0002_suma.sql"),
                                           pg ? QStringLiteral("0003_valor.sql") : QStringLiteral("0003_valor.sqlite.sql")}
                               + (pg ? QStringList{QStringLiteral("0004_solo.pg.sql")} : QStringList{})
                               + QStringList{QStringLiteral("0010_suma.sql")}));
    EXPECT_EQ(a.VersionRegistrada(), QStringLiteral("00000010"));
    const QString conn = modelos();
    // Each insert once: a script that ran twice would leave 24.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT SUM(n) FROM cuenta"), conn), 12);
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT t FROM valor ORDER BY t"), 0, conn);
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext()) t << rs.campo(0).aTexto();
    EXPECT_EQ(t, pg ? (QStringList{QStringLiteral("comun"), QStringLiteral("pg")}) : QStringList{QStringLiteral("sqlite")});
    EXPECT_EQ(g.progresos.first(), QStringLiteral("Actualizando bases de datos 00000001 0%"));

    // A new script: only it runs.
    escribe(carpeta + QStringLiteral("/0011_mas.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (100);"));
    ClsActualiza b = nueva();
    ASSERT_TRUE(b.Actualiza());
    EXPECT_EQ(b.Ejecutadas(), QStringList{QStringLiteral("0011_mas.sql")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT SUM(n) FROM cuenta"), conn), 112);
    ASSERT_EQ(versiones(servidor).size(), 1);
    EXPECT_EQ(versiones(servidor)[0].version, QStringLiteral("00000011"));
}

// The check each generation makes of a company's journal: once the version table is
// there, one read says the company is up to date; without it the catalogs and the
// table are made as on a first start.
TEST_P(Actualizaciones, UnaEmpresaAlDiaSeCompruebaConUnaSolaLectura)
{
    escribe(datos.filePath(QStringLiteral("actualizaciones/C/0001_libro.sql")),
            QStringLiteral("CREATE TABLE IF NOT EXISTS libro (n INTEGER);"));
    auto empresa = [&](const char *codigo) {
        ClsActualiza a;
        a.Servidor = servidor;
        a.CarpetaDatos = datos.path();
        a.Empresa = QString::fromLatin1(codigo);
        a.Aplicacion(5);
        return a;
    };
    // The companies' journals are the accounting program's.
    Conexiones::creaCatalogo(servidor, QStringLiteral("qvcon7"));
    Conexiones::creaCatalogo(servidor, QStringLiteral("qvcon8"));
    Guion g;
    QStringList enviadas;
    auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) { enviadas << s.sql; });
    struct Caso {
        const char *empresa;
        bool sinTabla;
        QStringList ejecutadas;
        int sentencias;   // -1: not counted
    };
    const QStringList libro{QStringLiteral("0001_libro.sql")};
    const Caso casos[] = {
        {"7", false, libro, -1},         // nothing there yet
        {"7", false, {}, 1},             // up to date: the read alone
        {"8", false, libro, -1},         // the table is there, the company's row not yet
        {"8", true, libro, -1},          // the table dropped: made again, its script again
        {"8", false, {}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + (c.sinTabla ? " sin tabla" : ""));
        if (c.sinTabla)
            ModSQL::EjecutaSql(QStringLiteral("DROP TABLE actualiza"), ConCatalogo(servidor, QStringLiteral("zavoruzadi")));
        enviadas.clear();
        ClsActualiza a = empresa(c.empresa);
        EXPECT_TRUE(a.Actualiza());
        EXPECT_EQ(a.Ejecutadas(), c.ejecutadas);
        EXPECT_EQ(a.VersionRegistrada(), QStringLiteral("00000001"));
        if (c.sentencias >= 0) {
            EXPECT_EQ(enviadas.size(), c.sentencias) << enviadas.join(QStringLiteral(" | ")).toStdString();
        }
    }
    ModSQL::ObservaSentencias(anterior);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g.errores(), 0);
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("libro"), QStringLiteral("*"), ConCatalogo(servidor, QStringLiteral("qvcon8"))));
}

// A run's checks of its companies' journals: the scripts and every company's version read
// once; a company at the last script costs no statement; one behind is read again at its
// turn (another workstation may have brought it up to date meanwhile); a script added to
// the folder during the run is applied to the companies after it.
TEST_P(Actualizaciones, EnUnaEjecucionUnaEmpresaAlDiaNoCuestaNingunaSentencia)
{
    const QString carpetaC = datos.filePath(QStringLiteral("actualizaciones/C"));
    escribe(carpetaC + QStringLiteral("/0001_libro.sql"), QStringLiteral("CREATE TABLE IF NOT EXISTS libro (n INTEGER);"));
    for (const char *c : {"qvcon7", "qvcon8", "qvcon9"})
        Conexiones::creaCatalogo(servidor, QString::fromLatin1(c));
    auto comprueba = [&](long empresa) {
        ClsActualiza a;
        a.Servidor = servidor;
        a.CarpetaDatos = datos.path();
        a.Empresa = QString::number(empresa);
        a.Aplicacion(5);
        EXPECT_TRUE(a.Actualiza());
        return a.Ejecutadas();
    };
    Guion g;
    const QStringList libro{QStringLiteral("0001_libro.sql")};
    EXPECT_EQ(comprueba(7), libro);
    EXPECT_EQ(comprueba(9), libro);
    QStringList enviadas;
    auto anterior = ModSQL::ObservaSentencias([&](const ModSQL::SentenciaEnviada &s) { enviadas << s.sql; });
    const auto sentencias = [&] {
        const qsizetype n = enviadas.size();
        enviadas.clear();
        return n;
    };
    {
        const ComunI::ActualizacionesEnEjecucion ejecucion;
        EXPECT_TRUE(comprueba(7).isEmpty());
        EXPECT_EQ(sentencias(), 1);   // the run's read of the versions
        EXPECT_TRUE(comprueba(9).isEmpty());
        EXPECT_EQ(sentencias(), 0);

        // Company 8, behind at the run's read, brought up to date by another workstation.
        OtroPuesto otro(ConCatalogo(servidor, QStringLiteral("modelos")));
        ASSERT_TRUE(otro.error().isEmpty()) << otro.error().toStdString();
        QString actualiza = QStringLiteral("zavoruzadi.actualiza");
        if (GetParam() == Motor::SQLite) {
            ASSERT_TRUE(otro.ejecuta(QStringLiteral("ATTACH DATABASE ? AS zavoruzadi"),
                                     {QDir(CadenaConexion::analiza(servidor).origen).filePath(QStringLiteral("zavoruzadi.db"))}))
                << otro.error().toStdString();
        }
        ASSERT_TRUE(otro.ejecuta(QStringLiteral("INSERT INTO ") + actualiza + QStringLiteral(" (apli, version, emp) VALUES ('C', '00000001', '8')")))
            << otro.error().toStdString();
        EXPECT_TRUE(comprueba(8).isEmpty());
        EXPECT_EQ(sentencias(), 1);   // its own read, as outside a run

        // A script added meanwhile (the folder changed): each company gets it.
        escribe(carpetaC + QStringLiteral("/0002_hoja.sql"), QStringLiteral("CREATE TABLE IF NOT EXISTS hoja (n INTEGER);"));
        const QFileInfo fi(carpetaC);
        utimbuf t{};
        t.actime = t.modtime = fi.lastModified().toSecsSinceEpoch() + 5;
        ASSERT_EQ(::utime(QFile::encodeName(carpetaC).constData(), &t), 0);
        const QStringList hoja{QStringLiteral("0002_hoja.sql")};
        EXPECT_EQ(comprueba(7), hoja);
        EXPECT_EQ(comprueba(9), hoja);
        sentencias();
    }
    // After the run each company reads its version again.
    EXPECT_TRUE(comprueba(9).isEmpty());
    EXPECT_EQ(sentencias(), 1);
    ModSQL::ObservaSentencias(anterior);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g.errores(), 0);
    for (const char *c : {"qvcon7", "qvcon8", "qvcon9"})
        EXPECT_EQ(ModSQL::ExisteTabla(QStringLiteral("hoja"), QStringLiteral("*"), ConCatalogo(servidor, QString::fromLatin1(c))),
                  std::string(c) != "qvcon8")
            << c;
}

TEST_P(Actualizaciones, UnScriptQueFallaNoSeRegistraYDetieneLaActualizacion)
{
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE cuenta (n INTEGER);"));
    escribe(carpeta + QStringLiteral("/0002_falla.sql"),
            QStringLiteral("INSERT INTO cuenta (n) VALUES (1);\nINSERT INTO no_existe (n) VALUES (1);"));
    escribe(carpeta + QStringLiteral("/0003_despues.sql"), QStringLiteral("CREATE TABLE despues (n INTEGER);"));

    const QString conn = modelos();
    {
        Guion g;
        g.respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo);
        ClsActualiza a = nueva();
        EXPECT_FALSE(a.Actualiza());
        EXPECT_EQ(g.errores(), 1);
        EXPECT_TRUE(g.contiene(QStringLiteral("Ha ocurrido un error al actualizar las bases de datos.\n"
                                              "¿ Desea repetir el proceso ?")));
        EXPECT_EQ(a.Ejecutadas(), QStringList{QStringLiteral("0001_tabla.sql")});
    }
    EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000001"));
    // The failed script left nothing behind and the next one did not run.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM cuenta"), conn), 0);
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("despues"), QStringLiteral("*"), conn));

    // Answering Yes runs the same script again (here it fails again).
    {
        Guion g;
        g.respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbYes)
            .respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo);
        ClsActualiza a = nueva();
        EXPECT_FALSE(a.Actualiza());
        EXPECT_EQ(g.errores(), 2);
    }

    // Mended: it is retried at the next start, with what follows it.
    escribe(carpeta + QStringLiteral("/0002_falla.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (1);"));
    Guion g;
    ClsActualiza a = nueva();
    EXPECT_TRUE(a.Actualiza());
    EXPECT_EQ(a.Ejecutadas(), (QStringList{QStringLiteral("0002_falla.sql"), QStringLiteral("0003_despues.sql")}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM cuenta"), conn), 1);
    EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000003"));
}

// With no version recorded and none applied, Yes has nothing to go back to: the run ends.
TEST_P(Actualizaciones, SinVersionAlgunaSiNoRepiteElPrimerScript)
{
    escribe(carpeta + QStringLiteral("/0001_falla.sql"), QStringLiteral("INSERT INTO no_existe (n) VALUES (1);"));
    escribe(carpeta + QStringLiteral("/0002_despues.sql"), QStringLiteral("CREATE TABLE despues (n INTEGER);"));
    Guion g;
    g.respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbYes)
        .respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo);
    ClsActualiza a = nueva();
    EXPECT_FALSE(a.Actualiza());
    EXPECT_EQ(g.errores(), 1);
    EXPECT_TRUE(a.Ejecutadas().isEmpty());
    EXPECT_TRUE(g.progresos.contains(QStringLiteral("Actualizando bases de datos")));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("despues"), QStringLiteral("*"), modelos()));
}

TEST_P(Actualizaciones, UnScriptFueraDeLaCarpetaDeDatosNoSeEjecuta)
{
    QTemporaryDir fuera;
    escribe(fuera.filePath(QStringLiteral("ajeno.sql")), QStringLiteral("CREATE TABLE ajena (n INTEGER);"));
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE propia (n INTEGER);"));
    ASSERT_TRUE(QFile::link(fuera.filePath(QStringLiteral("ajeno.sql")), carpeta + QStringLiteral("/0002_ajeno.sql")));

    Guion g;
    ClsActualiza a = nueva();
    EXPECT_FALSE(a.Actualiza());
    EXPECT_TRUE(g.contiene(QStringLiteral("no está en la carpeta de datos del programa")));
    const QString conn = modelos();
    EXPECT_TRUE(ModSQL::ExisteTabla(QStringLiteral("propia"), QStringLiteral("*"), conn));
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("ajena"), QStringLiteral("*"), conn));
    EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000001"));
}

void escribeBytes(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// After a failure the fallback repeats every script; the first one fails again
// (its table exists). The recorded version stays the last script applied.
TEST_P(Actualizaciones, LaVersionRegistradaEsSiempreElUltimoScriptAplicado)
{
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE cuenta (n INTEGER);"));
    escribe(carpeta + QStringLiteral("/0002_falla.sql"), QStringLiteral("INSERT INTO no_existe (n) VALUES (1);"));
    {
        Guion g;
        // 0002 fails: window and No; the two repair procedures have no script here
        // (two messages); the repeat of 0001 fails: window and No.
        g.respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo).responde(ComunI::vbOK)
            .responde(ComunI::vbOK).respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo);
        EXPECT_FALSE(ComunI::ActualizaBdModelos(false, datos.path(), servidor));
        EXPECT_EQ(g.errores(), 2);
        EXPECT_EQ(g.textos().count(QStringLiteral("Ha ocurrido un error al actualizar las bases de datos.\n"
                                                  "¿ Desea repetir el proceso ?")),
                  2);
    }
    ASSERT_EQ(versiones(servidor).size(), 1);
    EXPECT_EQ(versiones(servidor)[0].version, QStringLiteral("00000001"));

    // Mended, every script applied; "Control de Actualizaciones" repeats them and the
    // first fails: the version is still the last one.
    escribe(carpeta + QStringLiteral("/0002_falla.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (1);"));
    escribe(carpeta + QStringLiteral("/0003_mas.sql"), QStringLiteral("INSERT INTO cuenta (n) VALUES (2);"));
    {
        Guion g;
        ClsActualiza a = nueva();
        EXPECT_TRUE(a.Actualiza());
        EXPECT_EQ(a.VersionRegistrada(), QStringLiteral("00000003"));
    }
    {
        Guion g;
        g.respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo).responde(ComunI::vbOK)
            .responde(ComunI::vbOK).respondeError(RespuestaErrorSql::Continuar).responde(ComunI::vbNo);
        EXPECT_FALSE(ComunI::ActualizaBdModelos(true, datos.path(), servidor));
        EXPECT_EQ(g.errores(), 2);
    }
    ASSERT_EQ(versiones(servidor).size(), 1);
    EXPECT_EQ(versiones(servidor)[0].version, QStringLiteral("00000003"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM cuenta"), modelos()), 2);
}

// The script folder is a symbolic link to a folder outside the installed data folder.
TEST_P(Actualizaciones, UnaCarpetaDeScriptsEnlazadaFueraNoSeEjecuta)
{
    QTemporaryDir fuera;
    escribe(fuera.filePath(QStringLiteral("0001_ajena.sql")), QStringLiteral("CREATE TABLE ajena (n INTEGER);"));
    ASSERT_TRUE(QDir().mkpath(datos.filePath(QStringLiteral("actualizaciones"))));
    ASSERT_TRUE(QFile::link(fuera.path(), carpeta));
    Guion g;
    ClsActualiza a = nueva();
    EXPECT_FALSE(a.Actualiza());
    EXPECT_TRUE(g.contiene(QStringLiteral("no está en la carpeta de datos del programa")));
    EXPECT_TRUE(a.Ejecutadas().isEmpty());
    EXPECT_FALSE(ModSQL::ExisteTabla(QStringLiteral("ajena"), QStringLiteral("*"), modelos()));
    EXPECT_EQ(versiones(servidor).value(0).version, QString());
}

// A script with a transaction statement of its own would leave rows in place while
// not recorded: it is refused by name and nothing of it runs.
TEST_P(Actualizaciones, UnScriptConInstruccionesDeTransaccionSeRechaza)
{
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE cuenta (n INTEGER);"));
    ClsActualiza primera = nueva();
    {
        Guion g;
        ASSERT_TRUE(primera.Actualiza());
    }
    const char *const transacciones[] = {
        "COMMIT;", "commit ;", "BEGIN;", "BEGIN TRANSACTION;", "END;", "end transaction;", "ROLLBACK;",
        "SAVEPOINT a;", "RELEASE a;", "RELEASE SAVEPOINT a;", "START TRANSACTION;", "ABORT;",
        "/* nota */ COMMIT", "PREPARE TRANSACTION 'x';", "COMMIT PREPARED 'x';",
    };
    for (const char *t : transacciones) {
        escribe(carpeta + QStringLiteral("/0002_partida.sql"),
                QStringLiteral("INSERT INTO cuenta (n) VALUES (1);\n%1\nINSERT INTO cuenta (n) VALUES (2);")
                    .arg(QString::fromUtf8(t)));
        Guion g;
        ClsActualiza a = nueva();
        EXPECT_FALSE(a.Actualiza()) << t;
        EXPECT_TRUE(g.contiene(QStringLiteral("La actualización 0002_partida.sql contiene la instrucción"))) << t;
        EXPECT_EQ(g.errores(), 0) << t;
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM cuenta"), modelos()), 0) << t;
        EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000001")) << t;
    }
    // The words inside a text or a comment are no statements.
    escribe(carpeta + QStringLiteral("/0002_partida.sql"),
            QStringLiteral("-- COMMIT;\nINSERT INTO cuenta (n) VALUES (1);\n/* BEGIN; */\n"
                           "CREATE TABLE notas (t VARCHAR(20));\nINSERT INTO notas (t) VALUES ('COMMIT; END');"));
    Guion g;
    ClsActualiza a = nueva();
    EXPECT_TRUE(a.Actualiza());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM cuenta"), modelos()), 1);
    EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000002"));
}

// A script that is not valid UTF-8 would run with U+FFFD in place of its bytes.
TEST_P(Actualizaciones, UnScriptQueNoEsUtf8SeRechazaPorSuNombre)
{
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE nombres (t VARCHAR(20));"));
    {
        Guion g;
        ClsActualiza a = nueva();
        ASSERT_TRUE(a.Actualiza());
    }
    const QByteArray malos[] = {
        "INSERT INTO nombres (t) VALUES ('caf\xE9');",        // windows-1252, not UTF-8
        "INSERT INTO nombres (t) VALUES ('\xFF\xFE');",
        "INSERT INTO nombres (t) VALUES ('\xE2\x82');",        // a character cut short
        "INSERT INTO nombres (t) VALUES ('\xC0\xAF');",        // an overlong form
        "INSERT INTO nombres (t) VALUES ('\xED\xA0\x80');",   // half a surrogate pair
    };
    for (const QByteArray &b : malos) {
        escribeBytes(carpeta + QStringLiteral("/0002_nombres.sql"), b);
        Guion g;
        ClsActualiza a = nueva();
        EXPECT_FALSE(a.Actualiza()) << b.toHex().constData();
        EXPECT_TRUE(g.contiene(QStringLiteral("La actualización 0002_nombres.sql no es un texto UTF-8 válido")));
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM nombres"), modelos()), 0);
        EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000001"));
    }
    // Valid UTF-8, with a byte-order mark: runs, and the text is stored exactly.
    escribeBytes(carpeta + QStringLiteral("/0002_nombres.sql"),
                 "\xEF\xBB\xBFINSERT INTO nombres (t) VALUES ('Mu\xC3\xB1oz \xE2\x82\xAC');");
    Guion g;
    ClsActualiza a = nueva();
    EXPECT_TRUE(a.Actualiza());
    Recordset rs;
    ModSQL::AbreRs(rs, QStringLiteral("SELECT t FROM nombres"), 0, modelos());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.campo(0).aTexto(), QStringLiteral("Muñoz €"));
}

TEST_P(Actualizaciones, SinCarpetaDeScriptsAvisaYNoActualiza)
{
    Guion g;
    ClsActualiza a = nueva();
    EXPECT_FALSE(a.Actualiza());
    EXPECT_TRUE(g.contiene(QStringLiteral("Ha habido un problema con la actualización.\n\n Actualice el programa de "
                                          "Vazorare desde el servidor, y si el problema persiste póngase en contacto "
                                          "con su proveedor")));
    // A second run says nothing.
    g.limpia();
    ClsActualiza b = nueva();
    EXPECT_FALSE(b.RepetirTodasLasActualizaciones(true));
    EXPECT_TRUE(g.mostrados().isEmpty());
}

TEST_P(Actualizaciones, UnLanzadorAntiguoTerminaElPrograma)
{
    escribe(carpeta + QStringLiteral("/0001_tabla.sql"), QStringLiteral("CREATE TABLE propia (n INTEGER);"));
    QTemporaryDir lanzador;
    escribe(lanzador.filePath(QStringLiteral("qvintoe.version")), QStringLiteral("4.9.3.0\n"));
    QString mostrada;
    ClsActualiza::EstableceVentanaPortal([&mostrada](const QString &ruta) { mostrada = ruta; });
    Guion g;
    ClsActualiza a = nueva();
    a.RutaApp = lanzador.path();
    EXPECT_THROW(a.Actualiza(), FinPrograma);
    ClsActualiza::EstableceVentanaPortal(nullptr);
    EXPECT_EQ(mostrada, lanzador.path());
    EXPECT_FALSE(ModSQL::ExisteBaseDatos(QStringLiteral("modelos"), servidor));
}

// "Control de Actualizaciones" on catalogs that cannot be written (the engine
// refuses every write on the connection, as it does on read-only files): one
// message in the program's words naming the catalog, the engine's text as its
// detail; no repair procedures, no second pass, no SQL-error window.
TEST_P(Actualizaciones, CatalogosDeSoloLecturaDanUnSoloMensaje)
{
    Guion g;
    ASSERT_TRUE(ComunI::ActualizaBdModelos(false, QStringLiteral(KARDO_DATA_DIR), servidor));
    const bool sqlite = GetParam() == Motor::SQLite;
    const QString soloLectura = sqlite ? QStringLiteral("PRAGMA query_only = ON")
                                       : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
    const QString escritura = sqlite ? QStringLiteral("PRAGMA query_only = OFF")
                                     : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE");
    ModSQL::EjecutaSql(soloLectura, modelos());
    g.limpia();
    EXPECT_FALSE(ComunI::ActualizaBdModelos(true, QStringLiteral(KARDO_DATA_DIR), servidor));
    ModSQL::EjecutaSql(escritura, modelos());
    ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(g.errores(), 0);
    const QString t = g.textos().first();
    const QString catalogo = sqlite ? QStringLiteral("zavoruzadi (") + CadenaConexion::analiza(servidor).origen
                                          + QStringLiteral("/zavoruzadi.db)")
                                    : QStringLiteral("zavoruzadi");
    // SQLite refuses the version reset; PostgreSQL (one session for every catalog)
    // already the check of the catalog's schema.
    const QString esperado = sqlite ? QStringLiteral("No se puede escribir en el catálogo ") + catalogo
                                          + QStringLiteral(": las actualizaciones no se han repetido.\n\nDetalle: ")
                                    : QStringLiteral("No se puede acceder al catálogo zavoruzadi para actualizarlo.\n\nDetalle: ");
    EXPECT_TRUE(t.startsWith(esperado)) << t.toStdString();
    EXPECT_GT(t.size(), t.indexOf(QStringLiteral("Detalle: ")) + 12) << t.toStdString();
    // The version is as it was.
    EXPECT_EQ(versiones(servidor).value(0).version, ultimaVersionDistribuida());
}

// A server that cannot be reached: one message naming the catalog, no repair pass.
TEST(ActualizacionesSinServidor, UnSoloMensajeEnEspanolConElTextoDelMotor)
{
    Guion g;
    const QString servidor = CadenaConexion::postgres(QStringLiteral("127.0.0.1"), 1, QStringLiteral("kardo"),
                                                      QStringLiteral("kardo"), QStringLiteral("x"), QStringLiteral("modelos"));
    EXPECT_FALSE(ComunI::ActualizaBdModelos(false, QStringLiteral(KARDO_DATA_DIR), servidor));
    ASSERT_EQ(g.mostrados().size(), 1) << g.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(g.textos().first().startsWith(
        QStringLiteral("No se puede acceder al catálogo zavoruzadi para actualizarlo.\n\nDetalle: ")))
        << g.textos().first().toStdString();
    Conexiones::cierraTodas();
}

// The unique keys of the model tables over a database whose returns were stored
// before them: a table with repeated returns keeps every row and goes without its
// key, which is named (model, company, period); the other tables get theirs and
// the update is recorded. Once the repeated return is gone, "Control de
// Actualizaciones" creates the missing key.
TEST_P(Actualizaciones, ClavesUnicasDeLosModelosConDeclaracionesRepetidas)
{
    const QString propio = QStringLiteral(KARDO_DATA_DIR "/actualizaciones/I");
    const QString claves = QStringLiteral("0073_claves_modelos.sql");
    ASSERT_TRUE(QFileInfo::exists(propio + QLatin1Char('/') + claves));
    QDir().mkpath(carpeta);
    for (const QString &n : QDir(propio).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (n.left(4).toInt() < 73) {
            ASSERT_TRUE(QFile::copy(propio + QLatin1Char('/') + n, carpeta + QLatin1Char('/') + n)) << n.toStdString();
        }
    Guion g;
    ClsActualiza a = nueva();
    ASSERT_TRUE(a.Actualiza());

    const QString conn = modelos();
    const auto fila111 = [&](int emp, int per, const QString &mensu, double ingre) {
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod111 (ano, apli, emp, per, mensu, ingre) VALUES (2021, 'C', ?, ?, ?, ?)"),
                           {emp, per, mensu, ingre}, conn);
    };
    fila111(5, 1, QStringLiteral("T"), 10);
    fila111(5, 1, QStringLiteral("T"), 20);   // the same return twice
    fila111(5, 1, QStringLiteral("M"), 30);   // January: a return of its own
    fila111(6, 1, QStringLiteral("T"), 40);
    for (const double imp : {100.0, 200.0})
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, cif, b347_cod, b347_cla, b347_imp) "
                                          "VALUES (2021, 'C', 8, 'B8', 1, 'B', ?)"),
                           {imp}, conn);
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod115 (ano, apli, emp, per, mensu) VALUES (2021, 'C', 5, 1, 'T')"), conn);
    // A NULL in a key column is unlike any other for both engines' unique indexes: two
    // such rows do not keep the key from being created.
    for (int i = 0; i < 2; ++i)
        ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod202 (ano, apli, emp) VALUES (2021, 'C', 7)"), conn);

    ASSERT_TRUE(QFile::copy(propio + QLatin1Char('/') + claves, carpeta + QLatin1Char('/') + claves));
    g.limpia();
    ASSERT_TRUE(a.Actualiza());
    EXPECT_EQ(a.Ejecutadas(), QStringList{claves});
    EXPECT_EQ(versiones(servidor).value(0).version, QStringLiteral("00000073"));
    const QStringList textos = g.textos();
    ASSERT_EQ(textos.size(), 2) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textos.at(0),
              QStringLiteral("No se ha creado la clave única del modelo 111 (tabla mod111): hay declaraciones repetidas, que se "
                             "conservan todas.\r\n   ejercicio 2021, aplicación C, empresa 5, periodo 1, tipo de periodo T, 2 filas\r\n"
                             "Borre o corrija las repetidas y ejecute «Control de Actualizaciones» para crearla."));
    EXPECT_TRUE(textos.at(1).startsWith(QStringLiteral(
        "No se ha creado la clave única del modelo 347 (tabla mod347): hay declaraciones repetidas, que se conservan todas.\r\n"
        "   ejercicio 2021, aplicación C, empresa 8, línea 1, NIF B8, clave B, 2 filas\r\n")))
        << textos.at(1).toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod111"), conn), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod347"), conn), 2);

    // The other tables have their keys: a second 115 of the quarter is refused, also
    // with its period kind left empty twice.
    const auto refusa = [&](const QString &sql) {
        try {
            ModSQL::EjecutaSql(sql, conn, false);
        } catch (const ErrorSql &e) {
            EXPECT_TRUE(ErroresBd::ClaveRepetida(e)) << sql.toStdString() << ": " << e.descripcion().toStdString();
            return;
        }
        ADD_FAILURE() << "aceptada: " << sql.toStdString();
    };
    refusa(QStringLiteral("INSERT INTO mod115 (ano, apli, emp, per, mensu) VALUES (2021, 'C', 5, 1, 'T')"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod202 (ano, apli, emp, per) VALUES (2021, 'C', 5, 1)"), conn);
    refusa(QStringLiteral("INSERT INTO mod202 (ano, apli, emp, per) VALUES (2021, 'C', 5, 1)"));
    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO mod123 (ano, apli, emp, per) VALUES (2021, 'C', 5, 1)"), conn);
    refusa(QStringLiteral("INSERT INTO mod123 (ano, apli, emp, per) VALUES (2021, 'C', 5, 1)"));
    // The table without its key still takes the same return again.
    fila111(5, 1, QStringLiteral("T"), 50);

    // Every later start says the keys left out again, with nothing new to apply.
    g.limpia();
    ASSERT_TRUE(nueva().Actualiza());
    ASSERT_EQ(g.textos().size(), 2) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.textos().at(0).startsWith(QStringLiteral("No se ha creado la clave única del modelo 111 (tabla mod111)")));
    EXPECT_TRUE(g.textos().at(1).startsWith(QStringLiteral("No se ha creado la clave única del modelo 347 (tabla mod347)")));

    // The repeated returns put right, the next start creates the keys.
    ModSQL::EjecutaSql(QStringLiteral("DELETE FROM mod111 WHERE emp = 5 AND mensu = 'T' AND ingre <> 10"), conn);
    ModSQL::EjecutaSql(QStringLiteral("UPDATE mod347 SET b347_cod = 2 WHERE b347_imp = 200"), conn);
    g.limpia();
    ASSERT_TRUE(nueva().Actualiza());
    EXPECT_FALSE(g.contiene(QStringLiteral("clave única"))) << g.textos().join(QLatin1Char('|')).toStdString();
    g.limpia();
    ASSERT_TRUE(nueva().Actualiza());
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
    refusa(QStringLiteral("INSERT INTO mod111 (ano, apli, emp, per, mensu) VALUES (2021, 'C', 5, 1, 'T')"));
    refusa(QStringLiteral("INSERT INTO mod347 (ano, apli, emp, cif, b347_cod, b347_cla) VALUES (2021, 'C', 8, 'B8', 1, 'B')"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM mod111"), conn), 3);
}

INSTANTIATE_TEST_SUITE_P(Motores, Actualizaciones, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The scripts of a folder that an installed database would never run, for the
// released ones in their order (folder and name): a released script that is gone, one
// whose number is not above every released one before it (variants of one number
// share it), and one not released whose number is not above the last released one.
QStringList scriptsFueraDeOrden(const QStringList &publicadas, const QMap<QString, QStringList> &carpetas)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,8})_([A-Za-z0-9_]+?)(?:\\.(?:pg|sqlite))?\\.sql$"));
    QStringList mal;
    QMap<QString, QPair<int, QString>> ultima;   // folder: number and name of its last released script
    QSet<QString> vistas;
    for (const QString &linea : publicadas) {
        const QString carpeta = linea.section(QLatin1Char('/'), 0, 0), nombre = linea.section(QLatin1Char('/'), 1);
        const auto m = re.match(nombre);
        if (!m.hasMatch() || !carpetas.value(carpeta).contains(nombre)) {
            mal << linea + QStringLiteral(": publicado y ya no está");
            continue;
        }
        vistas.insert(linea);
        const int n = m.captured(1).toInt();
        const auto antes = ultima.value(carpeta, {0, QString()});
        if (n < antes.first || (n == antes.first && m.captured(2) != antes.second))
            mal << linea + QStringLiteral(": no va tras la %1").arg(antes.first);
        ultima[carpeta] = {n, m.captured(2)};
    }
    for (auto it = carpetas.constBegin(); it != carpetas.constEnd(); ++it)
        for (const QString &nombre : it.value()) {
            const auto m = re.match(nombre);
            if (!m.hasMatch() || vistas.contains(it.key() + QLatin1Char('/') + nombre))
                continue;
            if (m.captured(1).toInt() <= ultima.value(it.key(), {0, QString()}).first)
                mal << it.key() + QLatin1Char('/') + nombre
                           + QStringLiteral(": nuevo y no pasa de la %1").arg(ultima.value(it.key()).first);
        }
    return mal;
}

TEST(ScriptsPublicados, UnScriptNuevoLlevaUnNumeroMayorQueLosPublicados)
{
    struct Caso {
        const char *nombre;
        QStringList publicadas;
        QStringList carpeta;
        QStringList mal;
    };
    const QStringList base{QStringLiteral("I/0001_a.sql"), QStringLiteral("I/0071_b.pg.sql"),
                           QStringLiteral("I/0071_b.sqlite.sql"), QStringLiteral("I/0081_c.sql")};
    const QStringList ficheros{QStringLiteral("0001_a.sql"), QStringLiteral("0071_b.pg.sql"),
                               QStringLiteral("0071_b.sqlite.sql"), QStringLiteral("0081_c.sql")};
    const Caso casos[] = {
        {"al dia", base, ficheros, {}},
        {"uno nuevo tras el ultimo", base, ficheros + QStringList{QStringLiteral("0082_d.sql")}, {}},
        // An installed database at 0081 would skip it.
        {"uno nuevo entre los publicados", base, ficheros + QStringList{QStringLiteral("0027_d.sql")},
         {QStringLiteral("I/0027_d.sql: nuevo y no pasa de la 81")}},
        {"uno nuevo con el numero del ultimo", base, ficheros + QStringList{QStringLiteral("0081_c.pg.sql")},
         {QStringLiteral("I/0081_c.pg.sql: nuevo y no pasa de la 81")}},
        {"uno publicado renumerado", base, ficheros.mid(0, 3) + QStringList{QStringLiteral("0082_c.sql")},
         {QStringLiteral("I/0081_c.sql: publicado y ya no está")}},
        {"publicado tras uno mayor", QStringList{base} << QStringLiteral("I/0050_e.sql"),
         ficheros + QStringList{QStringLiteral("0050_e.sql")}, {QStringLiteral("I/0050_e.sql: no va tras la 81")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scriptsFueraDeOrden(c.publicadas, {{QStringLiteral("I"), c.carpeta}}), c.mal) << c.nombre;

    // The program's own scripts against the released list.
    QFile f(QStringLiteral(KARDO_FIXTURES_DIR "/actualizaciones/publicadas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList publicadas;
    for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!linea.trimmed().isEmpty() && !linea.startsWith(QLatin1Char('#')))
            publicadas << linea.trimmed();
    ASSERT_FALSE(publicadas.isEmpty());
    QMap<QString, QStringList> carpetas;
    for (const QString &letra : {QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("O")})
        carpetas[letra] = QDir(QStringLiteral(KARDO_DATA_DIR "/actualizaciones/") + letra)
                              .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    EXPECT_EQ(scriptsFueraDeOrden(publicadas, carpetas), QStringList{});
}

TEST(VersionLanzador, SeComparaPorPartesNumericas)
{
    struct Caso { const char *version; bool pasa; };
    const Caso casos[] = {
        {"5.0.0.0", true}, {"5.0.0.1", true}, {"4.9.9.9", false}, {"4", false},
        {"10.0.0.0", true},   // a text comparison would put it below 5.0.0.0
        {"5.0.10.0", true}, {"5.1", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ClsActualiza::VersionSuficiente(QString::fromLatin1(c.version)), c.pasa) << c.version;
    // Without the launcher's version file the check passes.
    EXPECT_EQ(ClsActualiza::VersionLanzador(QStringLiteral("/no/existe")), QStringLiteral("5.0.0.1"));
}

}

#include "ui/win/frmerrorportal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

TEST(FrmErrorPortal, LaAyudaSigueAlMetodoYAceptarCierra)
{
    FrmErrorPortal w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Version Obsoleta"));
    EXPECT_EQ(w.CmbMetodo->currentText(), QStringLiteral("Desde el Programa"));
    EXPECT_EQ(w.LblAyuda->text(), QStringLiteral("Para actualizar desde el programa, utilice la opción actualizador "
                                                 "del menú del propio gestor de aplicaciones"));
    w.CmbMetodo->setCurrentIndex(1);
    EXPECT_EQ(w.LblAyuda->text(), QStringLiteral("Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que "
                                                 "debe cerrar el programa)"));
    w.CmdAceptar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

}
