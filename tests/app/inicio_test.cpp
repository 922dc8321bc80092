/*
 * Checks start-up and what surrounds it: the values handed over through kardo.ini, the settings,
 * the connection strings, the logs, the version text and the models on offer. Most tests build an
 * EntornoApp, which moves the path root to a temporary folder and resets the program-wide values,
 * then write ini keys, call a routine and read back Mmain::Valores() or the files. Those values
 * belong to the whole process, so order matters: ini keys first, then LeeConfiguracion, then
 * NombresEmpresas and ConexionesCatalogos. A Guion collects the messages shown, and the callbacks
 * in Mmain::Ventanas count the windows that start-up asks for.
 */
#include "app/arbol_modelos.h"
#include "app/base_embebida.h"
#include "app/clsimpresos.h"
#include "app/mmain.h"
#include "data/ficini.h"
#include "data/modsql.h"
#include "entorno_app.h"
#include "platform/texto_ansi.h"
#include "sibling/esquema_hermanos.h"
#include "support/modelos_prueba.h"
#include "support/guion.h"
#include "support/tablas_programa.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drops the one empty piece that split leaves after a closing CRLF, so size() is the number of
// lines: "a\r\nb\r\n" splits into three pieces and returns two. A blank line before the end still
// counts.
QStringList lineas(const QString &ruta)
{
    bool ok = false;
    QString t = TextoAnsi::LeeArchivo(ruta, &ok);
    // EXPECT and not ASSERT, because an ASSERT returns with no value and does not compile in a
    // function that returns a list.
    EXPECT_TRUE(ok) << ruta.toStdString();
    QStringList l = t.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}

// WriteOnly truncates, so a second call on the same path replaces the content. The bytes go out
// untouched, which lets callers choose CRLF or LF. A failed ASSERT leaves this helper only; the
// calling test goes on.
void escribe(const QString &ruta, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// ---------------------------------------------------------------- hand-over

TEST(Traspaso, SinKardoIniEsUnaEjecucionNormalDeNomina)
{
    // The temporary root holds folders but no kardo.ini, so the values expected below are what
    // ObtenerValoresIni gives when every key is missing.
    EntornoApp e;
    ClsImpresos h;
    h.ObtenerValoresIni();
    EXPECT_EQ(h.Aplicacion, QStringLiteral("N"));
    EXPECT_FALSE(h.CargarSoloEmpresa);
    EXPECT_EQ(h.Modelo, QStringLiteral("111"));
    EXPECT_EQ(h.Mensual, QStringLiteral("T"));
    EXPECT_TRUE(h.CodigoUsuario.isEmpty());
}

// Handing the values over to a new run of the program of a year: a stand-in program
// keeps the kardo.ini it finds when it starts.
TEST(Traspaso, AbreImpresoEntregaLosValoresAlProgramaDelAno)
{
    EntornoApp e;
    // A reference to the shared values, filled in by hand because this test never calls
    // LeeConfiguracion.
    ValoresPrograma &v = Mmain::Valores();
    v.RutaProgramas = e.raiz() + QStringLiteral("/programas");
    v.NomProveedor = QStringLiteral("Distribuciones Norte");
    v.NomServidor = QStringLiteral("SQLite:") + e.datos();
    QDir().mkpath(v.RutaProgramas);
    const QString visto = e.raiz() + QStringLiteral("/visto.ini");
    // Writes a shell script that copies kardo.ini to visto.ini when it is started. The test can
    // then read the ini as the new program found it, not as it stands after AbreImpreso has
    // returned.
    const auto programa = [&](const QString &nombre) {
        const QString ruta = v.RutaProgramas + QLatin1Char('/') + nombre;
        escribe(ruta, QStringLiteral("#!/bin/sh\ncp '%1' '%2'\n").arg(Mmain::IniKardo(), visto).toUtf8());
        // A file newly written by QFile has no execute bit, and without it the script could not be
        // started.
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    // Reads from the copy the script made, never from the live kardo.ini.
    const auto leido = [&](const char *clave) {
        return FicIni::LeerValorIni(QStringLiteral("Confi"), QString::fromLatin1(clave), visto);
    };
    ClsImpresos h;
    h.Ejer = 2021;
    h.Aplicacion = QStringLiteral("C");
    h.CodigoUsuario = QStringLiteral("017");
    h.NombreUsuario = QStringLiteral("Marta");
    h.Regimen = QStringLiteral("G");

    // No program of the year: said, and nothing is written.
    {
        // Each step has a Guion in a block of its own, so textos() holds the messages of that call
        // alone.
        Guion g;
        h.AbreImpreso();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No existe el Programa de Vazorare del año: 2021\n\n"
                                                         "Consulte con su proveedor Distribuciones Norte")});
        EXPECT_FALSE(QFileInfo::exists(Mmain::IniKardo()));
    }
    // The name carries the last two digits of Ejer: 2021 looks for Kardo21. Kardo13 is put there
    // too, so that the refusal for 2013 further down cannot come from a missing program.
    programa(QStringLiteral("Kardo21"));
    programa(QStringLiteral("Kardo13"));

    // The period handed over by the form of Periodo; one-company mode hands the return too.
    struct Caso {
        // The first two fields are input, put into Periodo and Estado; the other three are the
        // PerO, EsMensu and EstadoO expected in the ini.
        const char *periodo, *estado;
        const char *perO, *esMensu, *estadoO;
    };
    // The number in the period goes to PerO and its form decides EsMensu: "2T" gives 2 and T, "03"
    // loses its zero and gives 3 and M, and "A" gives 13 and T. An empty Estado is written as P,
    // while both G and T are written as G.
    const Caso casos[] = {
        {"2T", "", "2", "T", "P"},
        {"3P", "G", "3", "T", "G"},
        {"A", "T", "13", "T", "G"},
        {"03", "", "3", "M", "P"},
    };
    h.CargarSoloEmpresa = true;
    h.Empresa = QStringLiteral("7");
    h.Modelo = QStringLiteral("303");
    bool primera = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.periodo);
        // Without this the copy from the previous case would still be there, and the existence
        // check below would pass even if no program had been started.
        QFile::remove(visto);
        h.Periodo = QString::fromLatin1(c.periodo);
        h.Estado = QString::fromLatin1(c.estado);
        Guion g;
        h.AbreImpreso();
        EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(QLatin1Char('|')).toStdString();
        // The copy is looked for as soon as AbreImpreso returns, so the started program has to be
        // done with it by then.
        ASSERT_TRUE(QFileInfo::exists(visto));
        // A kardo.ini made here first gets the server.
        if (primera) {
            EXPECT_EQ(leido("NomServidor"), v.NomServidor);
        }
        primera = false;
        EXPECT_EQ(leido("PerO"), QString::fromLatin1(c.perO));
        EXPECT_EQ(leido("EsMensu"), QString::fromLatin1(c.esMensu));
        // AbreImpreso also stores the letter it derives from Periodo in the object, replacing the
        // one left by the previous case.
        EXPECT_EQ(h.Mensual, QString::fromLatin1(c.esMensu));
        EXPECT_EQ(leido("EstadoO"), QString::fromLatin1(c.estadoO));
        EXPECT_EQ(leido("NModLibO"), QStringLiteral("303"));
        EXPECT_EQ(leido("EmpO"), QStringLiteral("7"));
        EXPECT_EQ(leido("Apli"), QStringLiteral("C"));
        EXPECT_EQ(leido("CodUsu"), QStringLiteral("017"));
        EXPECT_EQ(leido("NomUsu"), QStringLiteral("Marta"));
        EXPECT_EQ(leido("Regimen"), QStringLiteral("G"));
    }

    // A year before 2014 has no returns that were not generated: said, not opened.
    QFile::remove(visto);
    // An empty Estado is what marks the return as not generated; it is the value written as P in
    // the cases above. One-company mode is still on here, and the refusal depends on that too.
    h.Ejer = 2013;
    h.Estado.clear();
    {
        Guion g;
        h.AbreImpreso();
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No es posible consultar modelos no generados en años anteriores a 2014")});
        // Kardo13 exists and could have been started, so the absence of the copy shows that the
        // year rule stopped the call first.
        EXPECT_FALSE(QFileInfo::exists(visto));
    }
    // Not one company: the application and user only.
    h.CargarSoloEmpresa = false;
    // Earlier calls left 7 in EmpO. Clearing it first means that the empty value read below proves
    // this call did not write the company. Ejer is still 2013 and Estado still empty, yet the
    // program opens: the year rule does not apply outside one-company mode.
    e.kardo(QStringLiteral("EmpO"), QString());
    {
        Guion g;
        h.AbreImpreso();
        EXPECT_TRUE(g.textos().isEmpty());
        ASSERT_TRUE(QFileInfo::exists(visto));
        EXPECT_EQ(leido("EmpO"), QString());
        EXPECT_EQ(leido("CodUsu"), QStringLiteral("017"));
    }
}

// ObtenerValoresIni takes the model by one of two routes. A positive number in EmpO switches on
// one-company mode and uses NModLibO; otherwise the model comes from nmodC, whose last letter is
// the Apli value. Either way the model is then normalised: 310 and 370 become 303, while 110 or an
// empty value becomes 111. For example, EmpO "-3" is not a company, so its 303 is ignored and
// nmodC gives 115.
TEST(Traspaso, ClavesYNormalizacion)
{
    struct Caso {
        const char *empO, *nmodLib, *nmodApli, *esMensu;
        bool solo;
        const char *modelo, *mensual;
    };
    const Caso casos[] = {
        {"0", "303", "349", "M", false, "349", "M"},     // no company: model from nmod + Apli
        {"", "303", "", "m", false, "111", "T"},         // lower-case m is quarterly; no stored model
        {"12", "", "349", "", true, "111", "T"},         // company with no model opens 111
        {"12", "310", "", "", true, "303", "T"},
        {"12", "370", "", "", true, "303", "T"},
        {" 12abc", "110", "", "", true, "111", "T"},     // Val reads the leading number
        {"0", "", "310", "", false, "303", "T"},
        {"-3", "303", "115", "", false, "115", "T"},
    };
    for (const Caso &c : casos) {
        // A new workstation per case, so no key from the previous row is left in kardo.ini.
        EntornoApp e;
        e.kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        e.kardo(QStringLiteral("EmpO"), QString::fromUtf8(c.empO));
        e.kardo(QStringLiteral("NModLibO"), QString::fromUtf8(c.nmodLib));
        e.kardo(QStringLiteral("nmodC"), QString::fromUtf8(c.nmodApli));
        e.kardo(QStringLiteral("EsMensu"), QString::fromUtf8(c.esMensu));
        e.kardo(QStringLiteral("CodUsu"), QStringLiteral("017"));
        e.kardo(QStringLiteral("NomUsu"), QStringLiteral("Marta"));
        // The object is new and knows nothing of the application, so the C it ends up with, and so
        // the choice of nmodC, comes from the Apli key.
        ClsImpresos h;
        h.ObtenerValoresIni();
        SCOPED_TRACE(c.empO);
        EXPECT_EQ(h.Aplicacion, QStringLiteral("C"));
        EXPECT_EQ(h.CargarSoloEmpresa, c.solo);
        EXPECT_EQ(h.Modelo, QString::fromUtf8(c.modelo));
        EXPECT_EQ(h.Mensual, QString::fromUtf8(c.mensual));
        EXPECT_EQ(h.CodigoUsuario, QStringLiteral("017"));
        EXPECT_EQ(h.NombreUsuario, QStringLiteral("Marta"));
    }
}

// Follows the keys through the closing of the program: the shown model is stored, the main
// window's unload clears the hand-over keys, and the frame's closing clears the user last.
TEST(Traspaso, EscrituraAlFinal)
{
    EntornoApp e;
    // Here the letter comes from the shared values and not from the ini; it makes nmodO the key
    // that GrabaModeloMostrado writes.
    Mmain::Valores().Apli = QStringLiteral("O");
    // The keys start with a visible value so that reading them empty later proves they were
    // cleared. EstadoO is left out on purpose of this list: the G found below must have been
    // written by GrabaDescargaPrincipal.
    for (const char *k : {"NModLibO", "PerO", "EmpO", "EmpNom", "CodUsu"})
        e.kardo(QString::fromLatin1(k), QStringLiteral("x"));
    e.kardo(QStringLiteral("EsMensu"), QStringLiteral("M"));
    // A model the program does not know is stored as 111, so the next run always has something it
    // can open.
    Mmain::GrabaModeloMostrado(QStringLiteral("999"));
    EXPECT_EQ(e.leeKardo(QStringLiteral("nmodO")), QStringLiteral("111"));
    Mmain::GrabaModeloMostrado(QStringLiteral("303"));
    EXPECT_EQ(e.leeKardo(QStringLiteral("nmodO")), QStringLiteral("303"));
    Mmain::GrabaDescargaPrincipal();
    for (const char *k : {"NModLibO", "PerO", "EmpO", "EmpNom"})
        EXPECT_TRUE(e.leeKardo(QString::fromLatin1(k)).isEmpty()) << k;
    EXPECT_EQ(e.leeKardo(QStringLiteral("EstadoO")), QStringLiteral("G"));
    // The user has to outlive the main window's unload; GrabaCierreMarco is the call that clears
    // it.
    EXPECT_EQ(e.leeKardo(QStringLiteral("CodUsu")), QStringLiteral("x"));
    Mmain::GrabaCierreMarco();
    EXPECT_TRUE(e.leeKardo(QStringLiteral("CodUsu")).isEmpty());
    EXPECT_EQ(e.leeKardo(QStringLiteral("EsMensu")), QStringLiteral("M"));
}

// ---------------------------------------------------------------- settings

TEST(Configuracion, ValoresPorDefectoYCarpetas)
{
    EntornoApp e;
    e.iniPrograma(QStringLiteral("NomServidor"), QStringLiteral("PostgreSQL:servidor1"));
    // Drive paths are mapped beneath the temporary root, so c:\qvintow\NoHay becomes the NoHay
    // folder inside familia().
    e.iniFamilia(QStringLiteral("RutaPdf"), QStringLiteral("c:\\qvintow\\NoHay"));
    // The key is the opposite of the field it feeds: NoValida S gives Valida N here, and N gives S
    // in the second half.
    e.iniFamilia(QStringLiteral("NoValida"), QStringLiteral("S"));
    Mmain::LeeConfiguracion();
    // Being a reference, v shows the result of the second LeeConfiguracion below without being
    // fetched again.
    const ValoresPrograma &v = Mmain::Valores();
    EXPECT_EQ(v.NomServidor, QStringLiteral("PostgreSQL:servidor1"));
    // No folder keys were written, so the data paths fall back to the datos folder and the program
    // paths to the program folder.
    EXPECT_EQ(v.RutaDat, e.datos());
    EXPECT_EQ(v.RutaApp, e.programa());
    EXPECT_EQ(v.RutaProgramas, e.programa());
    EXPECT_EQ(v.RutaDatConta, e.datos());
    EXPECT_EQ(v.RutaDatKex, e.datos());
    EXPECT_EQ(v.Apli, QStringLiteral("N"));
    EXPECT_EQ(v.Regimen, QStringLiteral("G"));
    EXPECT_EQ(v.CarSep, QStringLiteral("N"));
    EXPECT_EQ(v.Valida, QStringLiteral("N"));
    // A configured print folder that does not exist stays, with the year suffix.
    EXPECT_EQ(v.RutaPdf, e.familia() + QStringLiteral("/NoHay/a21/"));
    // No filing folder and no C:\AEAT: stays empty.
    EXPECT_TRUE(v.RutaInter.isEmpty());

    // The program's "modelos" folder and C:\AEAT take the place of missing folders.
    QDir().mkpath(e.programa() + QStringLiteral("/modelos"));
    QDir().mkpath(e.raiz() + QStringLiteral("/AEAT"));
    // RutaPdf is not touched: it still names the missing NoHay folder, and what moves it to
    // modelos on the second load is the folder created just above.
    e.iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("c:\\noexiste"));
    e.iniFamilia(QStringLiteral("NoValida"), QStringLiteral("N"));
    Mmain::LeeConfiguracion();
    EXPECT_EQ(v.RutaPdf, e.programa() + QStringLiteral("/modelos/a21/"));
    EXPECT_EQ(v.RutaInter, e.raiz() + QStringLiteral("/AEAT"));
    EXPECT_EQ(v.Valida, QStringLiteral("S"));
}

TEST(Configuracion, ModoDesarrolloLeeServidorYDatosDeKardoIni)
{
    EntornoApp e;
    // The mode is a process-wide switch that LeeConfiguracion consults, so it has to be set before
    // the load. The EntornoApp destructor turns it off again.
    ModoDesarrollo::establece(true);
    e.kardo(QStringLiteral("NomServidor"), QStringLiteral("SQLite:c:\\dev\\datos"));
    e.kardo(QStringLiteral("RutaDat"), QStringLiteral("c:\\dev\\datos"));
    Mmain::LeeConfiguracion();
    // The folder is never created in this test: in development mode the configured path is taken
    // even if nothing is there, and RutaApp follows RutaDat instead of the program folder.
    EXPECT_EQ(Mmain::Valores().RutaDat, e.raiz() + QStringLiteral("/dev/datos"));
    EXPECT_EQ(Mmain::Valores().RutaApp, Mmain::Valores().RutaDat);
    const Mmain::Servidor s = Mmain::AnalizaServidor(Mmain::Valores().NomServidor);
    EXPECT_TRUE(s.sqlite);
    EXPECT_EQ(s.carpeta, e.raiz() + QStringLiteral("/dev/datos"));
}

// Development mode on an installation made by a normal start: no server or data folder
// of its own in kardo.ini, it works on the installation's, and it never sends the user
// to the launcher (a family IniQva.ini or not).
TEST(Configuracion, ModoDesarrolloSinServidorPropioUsaElDeLaInstalacion)
{
    EntornoApp e;
    ModoDesarrollo::establece(true);
    const QString servidor = Mmain::ServidorSqlite(e.datos());
    e.iniPrograma(QStringLiteral("NomServidor"), servidor);
    // Writing any family key creates the family ini, the file whose presence otherwise makes
    // start-up send the user to the launcher.
    e.iniFamilia(QStringLiteral("RutaInter"), QStringLiteral("C:\\AEAT"));
    QDir().mkpath(e.datos());
    // A zero-length file is enough: SQLite reads it as an empty database, and the data check finds
    // the catalog in its place.
    QFile base(e.datos() + QStringLiteral("/qvinto.db"));
    ASSERT_TRUE(base.open(QIODevice::WriteOnly));
    base.close();
    int configuracion = 0;
    Mmain::Ventanas vent;
    vent.configuracion = [&] { ++configuracion; };
    Mmain::EstableceVentanas(vent);
    // Created before the load so that messages from LeeConfiguracion are caught as well as those
    // from CompruebaDatos.
    Guion g;
    Mmain::LeeConfiguracion();
    EXPECT_EQ(Mmain::Valores().NomServidor, servidor);
    EXPECT_EQ(Mmain::Valores().RutaDat, e.datos());
    Mmain::CompruebaDatos();
    EXPECT_FALSE(g.contiene(QStringLiteral("gestor de aplicaciones"))) << g.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g.mostrados().isEmpty());
    EXPECT_EQ(configuracion, 0);
    // The callback holds a reference to the local counter. EntornoApp also resets the windows, but
    // e was declared first and is destroyed last, after the counter has gone.
    Mmain::EstableceVentanas(Mmain::Ventanas());
    ModoDesarrollo::establece(false);
}

TEST(Configuracion, TextoDelServidor)
{
    Mmain::Servidor s = Mmain::AnalizaServidor(QStringLiteral("PostgreSQL:bd.local:5444/kardo21"));
    EXPECT_TRUE(s.valido);
    EXPECT_FALSE(s.sqlite);
    EXPECT_EQ(s.host, QStringLiteral("bd.local"));
    EXPECT_EQ(s.puerto, 5444);
    EXPECT_EQ(s.baseDatos, QStringLiteral("kardo21"));
    EXPECT_EQ(Mmain::TextoServidor(s), QStringLiteral("PostgreSQL:bd.local:5444/kardo21"));
    // Text with no engine prefix is read as a PostgreSQL host, with 5432 as the port when none is
    // given.
    s = Mmain::AnalizaServidor(QStringLiteral("servidor2"));
    EXPECT_FALSE(s.sqlite);
    EXPECT_EQ(s.host, QStringLiteral("servidor2"));
    EXPECT_EQ(s.puerto, 5432);
    EXPECT_FALSE(Mmain::AnalizaServidor(QString()).valido);
}

TEST(Configuracion, CredencialesEnFicheroPrivado)
{
    EntornoApp e;
    // No credentials file has been written yet, so this is the default login.
    EXPECT_EQ(Mmain::LoginBd(), QStringLiteral("sa"));
    ASSERT_TRUE(Mmain::GrabaCredenciales(QStringLiteral("kardo"), QStringLiteral("s3creta")));
    EXPECT_EQ(Mmain::LoginBd(), QStringLiteral("kardo"));
    EXPECT_EQ(Mmain::ClaveBd(), QStringLiteral("s3creta"));
    // Readable and writable by the owner only.
    const auto permisos = QFile::permissions(Mmain::FicheroCredenciales());
    EXPECT_TRUE(permisos & QFileDevice::ReadOwner);
    // The low byte of the Qt permission flags holds the group and other bits. Owner and
    // current-user bits lie above it and are not part of this check.
    EXPECT_EQ(int(permisos & 0x00FF), 0);
    // The password is never in the server text shown to the user.
    e.iniPrograma(QStringLiteral("NomServidor"), QStringLiteral("PostgreSQL:servidor1"));
    Mmain::LeeConfiguracion();
    Mmain::ConexionesCatalogos();
    EXPECT_FALSE(Mmain::Valores().NomServidor.contains(QStringLiteral("s3creta")));
    EXPECT_TRUE(Mmain::Valores().ConnModelos.contains(QStringLiteral("Initial Catalog=modelos")));
    // The check is made on textoSeguro(), the form meant for display, and not on ConnModelos
    // itself.
    EXPECT_FALSE(CadenaConexion::analiza(Mmain::Valores().ConnModelos).textoSeguro().contains(QStringLiteral("s3creta")));
}

TEST(Configuracion, CadenasDeLosCatalogos)
{
    EntornoApp e;
    ValoresPrograma &v = Mmain::Valores();
    v.NomServidor = Mmain::ServidorSqlite(e.datos());
    // The fields after apli are the expected catalog of ConnOrigen, the catalog of company 25, the
    // company table and BdOrigen. For N, nomina21 carries the year of the edition, 2021, which
    // EntornoApp sets.
    struct Caso { const char *apli; const char *origen; const char *empresa; const char *tabla; const char *bd; };
    const Caso casos[] = {
        {"C", "zavoruzadi", "qvcon25", "empconta", "zavoruzadi"},
        {"O", "zavoruzadi", "qvkex25", "empconta", "zavoruzadi"},
        {"N", "nomina21", "qvkex25", "empresas", "nomina21"},
    };
    for (const Caso &c : casos) {
        v.Apli = QString::fromLatin1(c.apli);
        // Both calls are needed after each change of Apli, in the order start-up uses; otherwise
        // the table name and strings of the previous case would remain.
        Mmain::NombresEmpresas();
        Mmain::ConexionesCatalogos();
        SCOPED_TRACE(c.apli);
        EXPECT_EQ(CadenaConexion::analiza(v.ConnOrigen).catalogo, QString::fromLatin1(c.origen));
        EXPECT_EQ(CadenaConexion::analiza(Mmain::ConexionApp(25)).catalogo, QString::fromLatin1(c.empresa));
        // No company is chosen in this test: ConexionesCatalogos itself leaves ConnEmpresa
        // pointing at number 25.
        EXPECT_EQ(v.ConnEmpresa, Mmain::ConexionApp(25));
        EXPECT_EQ(v.TablaEmpresas, QString::fromLatin1(c.tabla));
        EXPECT_EQ(v.BdOrigen, QString::fromLatin1(c.bd));
        EXPECT_EQ(CadenaConexion::analiza(v.ConnModelos).catalogo, QStringLiteral("modelos"));
        EXPECT_EQ(CadenaConexion::analiza(v.ConnQvinto).catalogo, QStringLiteral("qvinto"));
        EXPECT_EQ(CadenaConexion::analiza(v.ConnComun).catalogo, QStringLiteral("comun"));
        EXPECT_EQ(CadenaConexion::analiza(v.ConnZavoruzadi).catalogo, QStringLiteral("zavoruzadi"));
    }
    // With no alias the result is the bare expression, which can be used inside a condition; an
    // alias adds the As part.
    EXPECT_EQ(Mmain::SqlNombre(QString()), QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom)"));
    EXPECT_EQ(Mmain::SqlNombre(QStringLiteral("Razon")),
              QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom) As Razon"));
}

// The option is on when the first line of 347CP.COM is T. A missing file, an empty one and an F
// all read as off.
TEST(Configuracion, OpcionComunidades347)
{
    EntornoApp e;
    Mmain::LeeConfiguracion();
    const QString f = e.programa() + QStringLiteral("/347CP.COM");
    EXPECT_FALSE(Mmain::LeeOpcionComunidades347());
    escribe(f, QByteArray());
    EXPECT_FALSE(Mmain::LeeOpcionComunidades347());
    // The first line is blank, so the T on the second one does not count.
    escribe(f, "\r\nT\r\n");
    EXPECT_FALSE(Mmain::LeeOpcionComunidades347());
    escribe(f, "F\r\n");
    EXPECT_FALSE(Mmain::LeeOpcionComunidades347());
    escribe(f, "T\r\n");
    EXPECT_TRUE(Mmain::LeeOpcionComunidades347());
}

// ---------------------------------------------------------------- logs and version

TEST(Registros, EntradaYAcceso)
{
    EntornoApp e;
    Mmain::LeeConfiguracion();
    // The log paths lie in the data folder, so this comes after LeeConfiguracion has set it. The
    // file names end in the two digits of the edition's year.
    Mmain::PonRutasLog();
    EXPECT_EQ(Mmain::Valores().RutaLogEntrada, e.datos() + QStringLiteral("/ModEnt21.acc"));
    EXPECT_EQ(Mmain::Valores().RutaLogAcceso, e.datos() + QStringLiteral("/ModAcc21.acc"));
    // Appending to a log that does not exist fails.
    EXPECT_ANY_THROW(Mmain::LogEntrada(QStringLiteral("x"), true));
    EXPECT_FALSE(QFileInfo::exists(Mmain::Valores().RutaLogEntrada));

    Mmain::CreaLogEntrada();
    Mmain::LogEntrada(QStringLiteral("Usuario con nombre largo"), true);
    Mmain::LogEntrada(QStringLiteral("ana"), false);
    QStringList l = lineas(Mmain::Valores().RutaLogEntrada);
    // Four heading lines from CreaLogEntrada and one line per LogEntrada call.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], QStringLiteral(" Listado de Entrada a Modelos "));
    EXPECT_EQ(l[1], QString());
    EXPECT_EQ(l[2], QStringLiteral(" Fecha y Hora       Usuario       Control                                       "));
    EXPECT_EQ(l[3], QStringLiteral(" ") + QString(79, QLatin1Char('-')));
    // The time stamp varies, so only its fixed marks are checked: the first slash at 3 and the
    // first colon at 12. After two blanks at 18 the user starts at 20, right below "Usuario" in
    // the heading.
    EXPECT_EQ(l[4].mid(3, 1), QStringLiteral("/"));
    EXPECT_EQ(l[4].mid(12, 1), QStringLiteral(":"));
    EXPECT_EQ(l[4].mid(18, 2), QStringLiteral("  "));
    // The user is put in upper case and cut or padded to 13 characters, followed by a blank:
    // "Usuario con nombre largo" leaves "USUARIO CON N", and "ana" gets ten blanks more. The flag
    // chooses ACEPTADO or RECHAZADO.
    EXPECT_EQ(l[4].mid(20), QStringLiteral("USUARIO CON N ACEPTADO"));
    EXPECT_EQ(l[5].mid(20), QStringLiteral("ANA           RECHAZADO"));

    // LogAcceso is not given a user; it takes this one from the shared values.
    Mmain::Valores().NomUsu = QStringLiteral("Pepe");
    Mmain::CreaLogAcceso();
    Mmain::LogAcceso(QStringLiteral("12345"), QStringLiteral("303-2"), QStringLiteral("Modelos C"),
                     QStringLiteral("gen"), QString());
    Mmain::LogAcceso(QStringLiteral("7"), QStringLiteral("390"), QStringLiteral("Modelos C"),
                     QStringLiteral("BOR"), QStringLiteral("detalle en minúsculas"));
    l = lineas(Mmain::Valores().RutaLogAcceso);
    // Four heading lines, one for the first entry and two for the second, whose detail gets a line
    // to itself. An empty detail adds none.
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[0], QStringLiteral(" Listado Acceso a ficheros de Vazorare "));
    EXPECT_EQ(l[2], QStringLiteral(" Fecha y Hora       Usuario       Emp  Modelo     Registro              Acc "));
    // The company column holds four characters, so 12345 is logged as 1234. The access code is put
    // in upper case like the other fields, so "gen" becomes GEN.
    EXPECT_EQ(l[4].mid(20), QStringLiteral("PEPE          1234 303-2      MODELOS C             GEN"));
    EXPECT_EQ(l[5].mid(20), QStringLiteral("PEPE          7    390        MODELOS C             BOR"));
    // The detail line is marked with an asterisk and, unlike the fields above, keeps its lower
    // case.
    EXPECT_EQ(l[6], QStringLiteral(" *         detalle en minúsculas"));
}

TEST(Registros, TextoYNumeroDeVersion)
{
    EntornoApp e;
    EXPECT_EQ(Mmain::FicheroVersion(), e.programa() + QStringLiteral("/VerKardo21Sql.txt"));
    EXPECT_EQ(Mmain::VersionTexto(), QStringLiteral("Versión: "));
    EXPECT_EQ(Mmain::VersionNumero(), QStringLiteral("0101"));
    struct Caso { const char *linea; const char *texto; const char *numero; };
    // The text is the trimmed first line; the number is what follows its first dot. "8.1.2" gives
    // "1.2", and "0815" has no dot and falls back to 0101, the same value given above when there
    // is no file.
    const Caso casos[] = {{" 08.0101 \r\notra", "Versión: 08.0101", "0101"},
                          {"8.1.2", "Versión: 8.1.2", "1.2"},
                          {"0815\r\n", "Versión: 0815", "0101"}};
    for (const Caso &c : casos) {
        escribe(Mmain::FicheroVersion(), c.linea);
        EXPECT_EQ(Mmain::VersionTexto(), QString::fromUtf8(c.texto));
        EXPECT_EQ(Mmain::VersionNumero(), QString::fromUtf8(c.numero));
    }
}

// ---------------------------------------------------------------- availability

TEST(Disponibilidad, ModelosRechazadosPorEdicion)
{
    struct Caso { int ano; bool desarrollo; const char *modelo; const char *mensaje; };
    const char *noAno = "El modelo %1 No está disponible en el año: 2021";
    const char *mensuales = "Opción no disponible en la versión de modelos mensuales";
    // An empty message means the model is accepted. In 2021 the annual models and 130, 131 and 202
    // are refused with different texts; the same models pass in development mode or with the 2020
    // edition.
    const Caso casos[] = {
        {2021, false, "390", noAno}, {2021, false, "347", noAno}, {2021, false, "193", noAno},
        {2021, false, "190", noAno}, {2021, false, "180", noAno}, {2021, false, "184", noAno},
        {2021, false, "130", mensuales}, {2021, false, "131", mensuales}, {2021, false, "202", mensuales},
        {2021, false, "111", ""}, {2021, false, "115", ""}, {2021, false, "123", ""},
        {2021, false, "303", ""}, {2021, false, "349", ""}, {2021, false, "111PV", ""},
        {2021, true, "390", ""}, {2021, true, "130", ""},
        {2020, false, "390", ""}, {2020, false, "184", ""}, {2020, false, "202", ""}, {2020, false, "131", ""},
    };
    for (const Caso &c : casos) {
        Edition::establece(Edition(c.ano));
        ModoDesarrollo::establece(c.desarrollo);
        const QString modelo = QString::fromLatin1(c.modelo);
        // replace() leaves the texts without %1 as they are, where arg() would print a warning
        // about a missing place marker.
        const QString esperado = QString::fromUtf8(c.mensaje).replace(QStringLiteral("%1"), modelo);
        EXPECT_EQ(ArbolModelos::Rechazo(modelo), esperado) << c.ano << " " << c.modelo;
    }
    // This test has no EntornoApp to restore the edition and the mode, and its last case leaves
    // 2020 set; later tests would otherwise start with that.
    Edition::establece(Edition(2021));
    ModoDesarrollo::establece(false);
}

TEST(Disponibilidad, ArbolPorAplicacion)
{
    // The program's own models (a module added beside them has its own place).
    const QStringList propios{QStringLiteral("111"), QStringLiteral("111PV"), QStringLiteral("115"), QStringLiteral("123"),
                              QStringLiteral("130"), QStringLiteral("131"), QStringLiteral("202"), QStringLiteral("303"),
                              QStringLiteral("349"), QStringLiteral("190"), QStringLiteral("193"), QStringLiteral("180"),
                              QStringLiteral("390"), QStringLiteral("347"), QStringLiteral("184"), QStringLiteral("340"),
                              QStringLiteral("200")};
    // Writes the groups as "Group:model,model", keeping just the models in propios. 340 and 200
    // are in that list but in none of the expected trees, so the test fails if either turns up.
    auto modelos = [&](const QString &apli, bool des) { return ArbolDe(ArbolModelos::Grupos(apli, des), propios); };
    EXPECT_EQ(modelos(QStringLiteral("N"), false), QStringLiteral("Irpf:111 Anuales:190"));
    // Development mode adds 111PV to the payroll tree.
    EXPECT_EQ(modelos(QStringLiteral("N"), true), QStringLiteral("Irpf:111,111PV Anuales:190"));
    // C and O differ in one place: C offers 202, O offers 131 instead.
    EXPECT_EQ(modelos(QStringLiteral("C"), false),
              QStringLiteral("Irpf:111,115,123,130,202 Iva:303 Otros:349 Anuales:190,193,180,390,347,184"));
    EXPECT_EQ(modelos(QStringLiteral("O"), false),
              QStringLiteral("Irpf:111,115,123,130,131 Iva:303 Otros:349 Anuales:190,193,180,390,347,184"));
}

// ---------------------------------------------------------------- database routines

class InicioBd : public ::testing::TestWithParam<Motor> {
protected:
    // The database is a member of the fixture, so it outlives the EntornoApp inside each test,
    // whose destructor closes the connections before the database goes.
    void SetUp() override { db = std::make_unique<BaseDatosPrueba>(GetParam()); }
    std::unique_ptr<BaseDatosPrueba> db;
};

TEST_P(InicioBd, ExisteObjetoYRazonSocial)
{
    EntornoApp e;
    e.usaBase(*db);
    Mmain::LeeConfiguracion();
    // Set after LeeConfiguracion, which would put back the default N because kardo.ini has no Apli
    // here, and before the two calls that depend on it.
    Mmain::Valores().Apli = QStringLiteral("C");
    Mmain::NombresEmpresas();
    Mmain::ConexionesCatalogos();
    const ValoresPrograma &v = Mmain::Valores();
    ASSERT_TRUE(CreaTablasPrograma(*db));
    EsquemaHermanos::Crea(v.ConnQvinto, 2021);
    EXPECT_TRUE(Mmain::ExisteObjeto(QStringLiteral("MOD303"), v.ConnModelos));
    // A catalog prefix lets the search reach another catalog than the connection's own. Without it
    // the same table is not found from qvinto, as checked below. Upper and lower case make no
    // difference.
    EXPECT_TRUE(Mmain::ExisteObjeto(QStringLiteral("modelos.mod303"), v.ConnQvinto));
    EXPECT_FALSE(Mmain::ExisteObjeto(QStringLiteral("Mod") + CodigoSinModelo(), v.ConnModelos));
    EXPECT_FALSE(Mmain::ExisteObjeto(QStringLiteral("mod303"), v.ConnQvinto));
    // A registered procedure counts as an existing object too, although it is not a table.
    RegistroProcedimientos::registra(v.ConnModelos, QStringLiteral("SPLModelos"), QStringLiteral("SELECT 1"));
    EXPECT_TRUE(Mmain::ExisteObjeto(QStringLiteral("splmodelos"), v.ConnModelos));

    ModSQL::EjecutaSql(QStringLiteral("INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                      "VALUES ('B12345678', 2, 'TALLERES', 'O''NEIL', 'SL'); "
                                      "INSERT INTO dircon (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom) "
                                      "VALUES ('B12345678', 5, 'OTRA', 'SEDE', 'SL')"), v.ConnZavoruzadi);
    // The address number goes in and out. A number that exists, like this 5, selects that address
    // among the two with the same NIF and stays as it is.
    int ndir = 5;
    EXPECT_EQ(Mmain::RazonSocial(QStringLiteral("B12345678"), ndir), QStringLiteral("OTRA SEDE SL"));
    EXPECT_EQ(ndir, 5);
    // Zero asks for any address of the NIF, and the number of the one taken is written back. Which
    // of the two comes first is not fixed, so both are accepted.
    ndir = 0;
    const QString r = Mmain::RazonSocial(QStringLiteral("B12345678"), ndir);
    EXPECT_TRUE(ndir == 2 || ndir == 5);
    EXPECT_FALSE(r.isEmpty());
    // The quotes must be handled as part of the NIF: the query neither fails nor finds a row. With
    // nothing found the name is empty and ndir keeps its 7.
    ndir = 7;
    EXPECT_TRUE(Mmain::RazonSocial(QStringLiteral("X' OR '1'='1"), ndir).isEmpty());
    EXPECT_EQ(ndir, 7);
}

TEST_P(InicioBd, InicioCompletoConServidorYDatos)
{
    EntornoApp e;
    e.usaBase(*db);
    e.kardo(QStringLiteral("Apli"), QStringLiteral("C"));
    // Start-up overrides this: for an application other than N the regime is set to G, which is
    // what is expected below.
    e.kardo(QStringLiteral("Regimen"), QStringLiteral("A"));
    if (GetParam() == Motor::SQLite)
        QDir().mkpath(e.datos());
    Guion g;
    int principal = 0, configuracion = 0;
    Mmain::Ventanas vent;
    vent.principal = [&] { ++principal; };
    vent.configuracion = [&] { ++configuracion; };
    Mmain::EstableceVentanas(vent);
    ASSERT_TRUE(Mmain::Inicio()) << g.textos().join(QLatin1Char('|')).toStdString();
    const ValoresPrograma &v = Mmain::Valores();
    EXPECT_EQ(principal, 1);
    EXPECT_EQ(configuracion, 0);
    EXPECT_FALSE(g.contiene(QStringLiteral("No Existe el Directorio")));
    // No user handed over: the administrator.
    EXPECT_EQ(v.CodUsu, QStringLiteral("000"));
    EXPECT_EQ(v.NomUsu, QStringLiteral("Usuario"));
    EXPECT_EQ(v.Regimen, QStringLiteral("G"));
    EXPECT_EQ(v.TablaEmpresas, QStringLiteral("empconta"));
    EXPECT_FALSE(v.EquipoSql.isEmpty());
    // The workstation name must already be reduced to letters and digits, so filtering it again
    // changes nothing.
    EXPECT_EQ(ModSQL::SoloLetrasYDigitos(v.EquipoSql), v.EquipoSql);
    EXPECT_EQ(CadenaConexion::analiza(v.ConnOrigen).catalogo, QStringLiteral("zavoruzadi"));
    // Both logs created, one entry line.
    EXPECT_TRUE(QFileInfo::exists(v.RutaLogAcceso));
    const QStringList l = lineas(v.RutaLogEntrada);
    // Four heading lines and the single entry of this start-up.
    ASSERT_EQ(l.size(), 5);
    EXPECT_TRUE(l[4].endsWith(QStringLiteral("USUARIO       ACEPTADO")));
}

// Development mode: the configuration window's save runs the start-up again from
// inside the first one; the application chooser is shown once, not twice in a row.
TEST_P(InicioBd, ModoDesarrolloMuestraLaSeleccionInicialUnaVez)
{
    // The first Inicio finds no server and calls the configuration callback, which runs a second
    // Inicio nested inside it. The inner run shows the chooser; when control returns to the outer
    // run, it must not show it again.
    EntornoApp e;
    e.kardo(QStringLiteral("Apli"), QStringLiteral("C"));
    ModoDesarrollo::establece(true);
    Guion g;
    int selecciones = 0, configuracion = 0;
    Mmain::Ventanas vent;
    vent.seleccionRegimen = [&] { ++selecciones; };
    vent.configuracion = [&] {
        // From the second call on, the window does nothing. Without this stop, each new call would
        // start yet another nested start-up.
        if (++configuracion > 1)
            return;
        // What the window's save does: the settings written, the start-up run again.
        e.usaBase(*db);
        // usaBase writes the server to the program ini, but development mode looks for its own in
        // kardo.ini, so the value is copied across.
        e.kardo(QStringLiteral("NomServidor"), FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("NomServidor"),
                                                                    Mmain::IniPrograma()));
        e.kardo(QStringLiteral("RutaDat"), e.datos());
        QDir().mkpath(e.datos());
        Mmain::Inicio(true);
    };
    Mmain::EstableceVentanas(vent);
    Mmain::Inicio();
    EXPECT_GE(configuracion, 1);
    EXPECT_EQ(selecciones, 1);
    // A later start-up of its own shows it again.
    Mmain::Inicio();
    // The outer run is over, so the single showing is a rule for one start-up and not for the
    // whole process.
    EXPECT_EQ(selecciones, 2);
    ModoDesarrollo::establece(false);
}

// A log start-up cannot write (its name taken by a folder; a data folder the user
// cannot write, where the system enforces it): said in Spanish, naming the file and
// why, and start-up ends there without the main window.
TEST_P(InicioBd, UnRegistroQueNoSePuedeEscribirLoDiceYTermina)
{
    const bool root = ::geteuid() == 0;
    // The first pass blocks the entry log with a folder of the same name; the second takes write
    // permission away from the whole data folder.
    for (bool soloLectura : {false, true}) {
        if (soloLectura && root)
            continue;   // root writes anywhere
        EntornoApp e;
        e.usaBase(*db);
        e.kardo(QStringLiteral("Apli"), QStringLiteral("C"));
        // With the folder read-only, the first log to be created is the one reported. That is
        // ModAcc21.acc, so start-up creates the access log before the entry log.
        const QString log = e.datos() + (soloLectura ? QStringLiteral("/ModAcc21.acc") : QStringLiteral("/ModEnt21.acc"));
        if (soloLectura)
            QFile::setPermissions(e.datos(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        else
            ASSERT_TRUE(QDir().mkpath(log));
        Guion g;
        int principal = 0;
        Mmain::Ventanas vent;
        vent.principal = [&] { ++principal; };
        Mmain::EstableceVentanas(vent);
        EXPECT_FALSE(Mmain::Inicio());
        // Write permission comes back before the checks, because an ASSERT may leave the test
        // early and the temporary folder could then not be emptied.
        QFile::setPermissions(e.datos(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(principal, 0);
        const QString esperado = QStringLiteral("No se puede escribir en el fichero ") + log + QStringLiteral(": ")
                               + (soloLectura ? QStringLiteral("no se puede escribir en la carpeta ") + e.datos()
                                              : QStringLiteral("hay una carpeta con su nombre"))
                               + QLatin1Char('.');
        ASSERT_FALSE(g.mostrados().isEmpty());
        EXPECT_EQ(g.mostrados().last().texto.toStdString(), esperado.toStdString());
        // The mask keeps the icon part of the message-box code and leaves out the buttons.
        EXPECT_EQ(g.mostrados().last().codigo & 0x70, int(ComunI::vbCritical));
    }
}

// Runs the InicioBd tests once per engine that motores() returns; NombreMotor supplies the ending
// of each test name.
INSTANTIATE_TEST_SUITE_P(Motores, InicioBd, ::testing::ValuesIn(BaseDatosPrueba::motores()), NombreMotor);

// The embedded database of a new workstation: the family, program and data folders,
// the catalogs, code lists, settings and logs are the user's only, whatever the
// process's file-creation mask was.
TEST(BaseEmbebida, CarpetasYFicherosSoloDelUsuario)
{
    // With 022, new files and folders are readable by group and others unless the program
    // restricts them itself. The mask belongs to the process, so the old one is kept and put back
    // at the end.
    const mode_t antes = ::umask(022);
    EntornoApp e;
    Guion g;
    ASSERT_TRUE(BaseEmbebida::Prepara());
    Mmain::LeeConfiguracion();
    Mmain::PonRutasLog();
    Mmain::CreaLogAcceso();
    Mmain::CreaLogEntrada();
    const auto abiertos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // EntornoApp created these folders under the open mask, so Prepara has to tighten folders that
    // already exist and not just those it makes.
    for (const QString &c : {e.familia(), e.programa(), e.datos()})
        EXPECT_EQ(QFile::permissions(c) & abiertos, QFileDevice::Permissions()) << c.toStdString();
    int ficheros = 0;
    // Takes in subfolders and hidden entries. The walk starts below familia(), which is why that
    // folder is checked separately above.
    QDirIterator it(e.familia(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_EQ(QFile::permissions(f) & abiertos, QFileDevice::Permissions()) << f.toStdString();
        ++ficheros;
    }
    for (const QString &f : {e.datos() + QStringLiteral("/qvinto.db"), e.datos() + QStringLiteral("/modelos.db"),
                             e.datos() + QStringLiteral("/paises347.xml"), Mmain::IniPrograma(), Mmain::IniKardo(),
                             Mmain::Valores().RutaLogEntrada})
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    // An empty walk would pass every permission check, so this proves that there was something to
    // look at. Folders are counted too.
    EXPECT_GT(ficheros, 10);
    Conexiones::cierraTodas();
    ::umask(antes);
}

// ---------------------------------------------------------------- missing server or data

TEST(InicioSinDatos, SinServidorNiGestorAbreLaConfiguracion)
{
    EntornoApp e;
    Guion g;
    int configuracion = 0, principal = 0;
    Mmain::Ventanas vent;
    vent.configuracion = [&] { ++configuracion; };
    vent.principal = [&] { ++principal; };
    Mmain::EstableceVentanas(vent);
    Mmain::Inicio();
    // Once for the missing server, once after the failed server test.
    EXPECT_EQ(configuracion, 2);
    EXPECT_FALSE(g.contiene(QStringLiteral("No Existe el Directorio")));
    EXPECT_FALSE(g.contiene(QStringLiteral("Revise la configuración")));
}

TEST(InicioSinDatos, ConGestorAvisaYSigue)
{
    EntornoApp e;
    // What matters is the write itself: it creates the family ini, which stands for an installed
    // launcher. The user is then sent there by a message and the configuration window stays
    // closed.
    e.iniFamilia(QStringLiteral("RutaInter"), QString());
    Guion g;
    int configuracion = 0;
    Mmain::Ventanas vent;
    vent.configuracion = [&] { ++configuracion; };
    Mmain::EstableceVentanas(vent);
    Mmain::Inicio();
    EXPECT_EQ(configuracion, 0);
    // No server name: the data-folder message needs one.
    EXPECT_FALSE(g.contiene(QStringLiteral("No Existe el Directorio")));
    // count() compares whole strings, so the leading blank is part of the expected text.
    EXPECT_GE(g.textos().count(QStringLiteral(" Revise la configuración en el gestor de aplicaciones")), 1);
}

TEST(InicioSinDatos, CarpetaDeDatosSinCatalogoDaElMensajeYLaConfiguracion)
{
    EntornoApp e;
    // The folder vacia is never created: the server text is well formed but leads to no catalog.
    e.iniPrograma(QStringLiteral("NomServidor"), Mmain::ServidorSqlite(e.raiz() + QStringLiteral("/vacia")));
    Guion g;
    QStringList orden;
    Mmain::Ventanas vent;
    vent.configuracion = [&] { orden << QStringLiteral("FConfi2"); };
    Mmain::EstableceVentanas(vent);
    Mmain::Inicio();
    // ASSERT here, because at(0) on an empty list would abort the whole test program.
    ASSERT_GE(g.textos().size(), 2);
    EXPECT_EQ(g.textos().at(0),
              QStringLiteral(" No Existe el Directorio de Datos de Vazorare o El Nombre del servidor no es correcto"));
    // The failed test shows the driver's text with the critical icon.
    bool critico = false;
    // The critical message may come at any position after the first, so the whole list is
    // searched.
    for (const Mostrado &m : g.mostrados())
        if ((m.codigo & 0x70) == ComunI::vbCritical) critico = true;
    EXPECT_TRUE(critico);
    // The window is asked for twice: after the message about the data folder and again after the
    // failed server test.
    EXPECT_EQ(orden, (QStringList{QStringLiteral("FConfi2"), QStringLiteral("FConfi2")}));
}

}
