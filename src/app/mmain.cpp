/*
 * Loads the workstation's settings into the shared Valores(), turns the server text into
 * connection strings and runs the start-up. Inicio fixes the order, because later steps read what
 * earlier ones stored: the connection strings need NomServidor and Apli, and Apli may still change
 * in the chooser. Windows are reached through the callbacks in g_ventanas, each tested before it
 * is called, so an unset one is skipped. A start-up that fails returns false, while FinPrograma
 * passes through to the caller.
 */
#include "app/mmain.h"
#include "app/clsimpresos.h"
#include "app/enlaces.h"
#include "codelists/leexmlaeat.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/errores_bd.h"
#include "data/errorsql.h"
#include "data/ficini.h"
#include "data/interaccion.h"
#include "data/modencr.h"
#include "data/modsql.h"
#include "data/qvarcom.h"
#include "platform/rutas.h"

#include <QSysInfo>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {
Mmain::Ventanas g_ventanas;

const QString kConfi = QStringLiteral("Confi");

QString leeIni(const QString &clave, const QString &fichero)
{
    return FicIni::LeerValorIni(kConfi, clave, fichero);
}

bool existeCarpeta(const QString &ruta)
{
    return !ruta.isEmpty() && QFileInfo(ruta).isDir();
}

// Local form of a folder setting (Windows paths mapped).
QString local(const QString &ruta)
{
    return ruta.isEmpty() ? ruta : Rutas::Mapea(ruta);
}

}

namespace Mmain {

void EstableceVentanas(const Ventanas &v) { g_ventanas = v; }
const Ventanas &VentanasInicio() { return g_ventanas; }

// ---------------------------------------------------------------------------
// Database login

namespace {
QString leeCredencial(const QString &clave)
{
    const QString f = FicheroCredenciales();
    // Without a credentials file every key reads as empty, which LoginBd then turns into its
    // default login.
    if (!QFileInfo::exists(f))
        return QString();
    // A file others could read is closed to them first.
    const auto abiertos = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (QFile::permissions(f) & abiertos)
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return leeIni(clave, f);
}
}

QString LoginBd()
{
    const QString l = leeCredencial(QStringLiteral("Usuario"));
    return l.isEmpty() ? QStringLiteral("sa") : l;
}

QString ClaveBd() { return leeCredencial(QStringLiteral("Clave")); }

bool GrabaCredenciales(const QString &login, const QString &clave)
{
    QDir().mkpath(QFileInfo(FicheroCredenciales()).absolutePath());
    // The password is written only if the login was, so false can also mean that the new login is
    // stored beside the old password.
    return FicIni::GrabarValorIniPrivado(Valor(kConfi), QStringLiteral("Usuario"), login, FicheroCredenciales())
        && FicIni::GrabarValorIniPrivado(Valor(kConfi), QStringLiteral("Clave"), clave, FicheroCredenciales());
}

// ---------------------------------------------------------------------------
// Server text

Servidor AnalizaServidor(const QString &nomServidor)
{
    // Takes "SQLite:folder", "PostgreSQL:host:port/database" or bare text, which is a folder if
    // one exists under that name and otherwise a PostgreSQL host. "PostgreSQL:srv:5433/conta"
    // becomes host "srv", port 5433 and database "conta".
    Servidor s;
    const QString t = nomServidor.trimmed();
    if (t.isEmpty())
        return s;
    const int dosPuntos = t.indexOf(QLatin1Char(':'));
    // A prefix counts as an engine only if it matches one of the two names: "C:\datos" gives "C",
    // matches neither and goes on to the folder test.
    const QString motor = dosPuntos > 0 ? t.left(dosPuntos).trimmed() : QString();
    if (motor.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        s.sqlite = true;
        s.carpeta = local(t.mid(dosPuntos + 1).trimmed());
        s.valido = !s.carpeta.isEmpty();
        return s;
    }
    QString resto = t;
    if (motor.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0)
        resto = t.mid(dosPuntos + 1).trimmed();
    else if (existeCarpeta(local(t))) {
        // Folders are recognised before the host is split. Otherwise "/srv/datos" would be cut at
        // its first slash into an empty host and the database "srv/datos".
        s.sqlite = true;
        s.carpeta = local(t);
        s.valido = true;
        return s;
    }
    s.sqlite = false;
    const int barra = resto.indexOf(QLatin1Char('/'));
    // The database is cut off before the port is read, since "5433/conta" would not convert to a
    // number. Without a name after the slash, the default database stays.
    if (barra >= 0) {
        const QString bd = resto.mid(barra + 1).trimmed();
        if (!bd.isEmpty()) s.baseDatos = bd;
        resto = resto.left(barra);
    }
    const int p = resto.lastIndexOf(QLatin1Char(':'));
    if (p > 0) {
        bool ok = false;
        const int puerto = resto.mid(p + 1).toInt(&ok);
        // Text after the last colon that is not a positive number stays part of the host:
        // "srv:abc" keeps host "srv:abc" and the default port.
        if (ok && puerto > 0) { s.puerto = puerto; resto = resto.left(p); }
    }
    s.host = resto.trimmed();
    s.valido = !s.host.isEmpty();
    return s;
}

QString TextoServidor(const Servidor &s)
{
    if (s.sqlite)
        return ServidorSqlite(s.carpeta);
    QString t = QStringLiteral("PostgreSQL:") + s.host;
    // Port 5432 and database "kardo" are left out of the text; port 5433 and database "conta" on
    // "srv" give "PostgreSQL:srv:5433/conta".
    if (s.puerto != 5432) t += QLatin1Char(':') + QString::number(s.puerto);
    if (s.baseDatos != QLatin1String("kardo")) t += QLatin1Char('/') + s.baseDatos;
    return t;
}

QString ServidorSqlite(const QString &carpeta) { return QStringLiteral("SQLite:") + carpeta; }

QString CadenaServidor(const QString &nomServidor, const QString &catalogo)
{
    const Servidor s = AnalizaServidor(nomServidor);
    if (s.sqlite)
        return CadenaConexion::sqlite(s.carpeta, catalogo);
    // Login and password are read from the credentials file each time a PostgreSQL string is
    // built, so strings already stored keep the old ones until they are built again.
    return CadenaConexion::postgres(s.host, s.puerto, s.baseDatos, LoginBd(), ClaveBd(), catalogo);
}

// ---------------------------------------------------------------------------
// Settings

void LeeConfiguracion()
{
    // Can be called again after the settings change: Inicio and CompruebaDatos do so once the
    // configuration window has closed.
    ValoresPrograma &v = Valores();
    const bool des = ModoDesarrollo::activo();
    const QString programa = CarpetaPrograma();
    const QString ano2 = Edition::actual().ano2();

    if (des) {
        // Development mode keeps a server and data folder of its own in kardo.ini;
        // without them it works on the installation's.
        v.NomServidor = leeIni(QStringLiteral("NomServidor"), IniKardo());
        v.RutaDat = local(leeIni(QStringLiteral("RutaDat"), IniKardo()));
        // Server and folder fall back separately, so a development server without its own RutaDat
        // works with the installation's data folder.
        if (v.NomServidor.isEmpty())
            v.NomServidor = leeIni(QStringLiteral("NomServidor"), IniPrograma());
        if (v.RutaDat.isEmpty())
            v.RutaDat = QDir(programa).filePath(QStringLiteral("datos"));
    } else {
        v.NomServidor = leeIni(QStringLiteral("NomServidor"), IniPrograma());
        v.RutaDat = QDir(programa).filePath(QStringLiteral("datos"));
    }

    v.RutaPdf = local(leeIni(QStringLiteral("RutaPdf"), IniAjustesFamilia()));
    v.RutaInter = local(leeIni(QStringLiteral("RutaInter"), IniAjustesFamilia()));
    v.Efectivo = leeIni(QStringLiteral("Efectivo"), IniAjustesFamilia());
    const QString noValida = leeIni(QStringLiteral("NoValida"), IniAjustesFamilia());
    v.CarSep = leeIni(QStringLiteral("CarSep"), IniAjustesFamilia());

    const QString modelos = Rutas::Mapea(QDir(programa).filePath(QStringLiteral("modelos")));
    // The replacement is taken only if it exists; otherwise the configured path stays, even when
    // it leads nowhere.
    if (!existeCarpeta(v.RutaPdf) && existeCarpeta(modelos))
        v.RutaPdf = modelos;
    const QString aeat = Rutas::Mapea(QStringLiteral("C:\\AEAT"));
    if (!existeCarpeta(v.RutaInter) && existeCarpeta(aeat))
        v.RutaInter = aeat;

    v.Apli = leeIni(QStringLiteral("Apli"), IniKardo());
    v.Regimen = leeIni(QStringLiteral("Regimen"), IniKardo());

    v.AutenSql = QStringLiteral("S");
    if (v.Regimen.isEmpty()) v.Regimen = QStringLiteral("G");
    if (v.Apli.isEmpty()) v.Apli = QStringLiteral("N");
    if (v.CarSep.isEmpty()) v.CarSep = QStringLiteral("N");
    // The stored key is the negative of the field: NoValida "S" gives Valida "N", and any other
    // value, empty included, gives "S".
    v.Valida = noValida == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");

    v.RutaApp = des ? v.RutaDat : programa;
    v.RutaProgramas = v.RutaApp;

    // Trailing slashes go before the year folder is added: "/pdf//" with year text "25" becomes
    // "/pdf/a25/". RutaPdf was read afresh above, so a second call does not add the folder twice.
    QString pdf = v.RutaPdf;
    while (pdf.endsWith(QLatin1Char('/')) && pdf.size() > 1) pdf.chop(1);
    v.RutaPdf = pdf + QStringLiteral("/a") + ano2 + QLatin1Char('/');

    v.RutaDatConta = v.RutaDat;
    v.RutaDatKex = v.RutaDat;

    const QString admin = leeCredencial(QStringLiteral("UsuarioAdmin"));
    // An administrator code of any length other than three is ignored and the current one stays.
    if (admin.size() == 3)
        EstableceUsuarioAdministrador(admin);
}

void NombresEmpresas()
{
    // Depends on Apli, so it has to run after the chooser, and again whenever Apli changes.
    ValoresPrograma &v = Valores();
    v.NombreEmpresaSql = QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom) ");
    if (v.Apli == QLatin1String("N")) {
        v.TablaEmpresas = QStringLiteral("empresas");
        v.CampoCodEmp = QStringLiteral("empcod");
        v.CampoCifEmp = QStringLiteral("empcif");
        // The payroll catalog is one per year: year text "25" gives "nomina25".
        // ConexionesCatalogos builds the same name for ConnOrigen, so the two must change
        // together.
        v.BdOrigen = QStringLiteral("nomina") + Edition::actual().ano2();
    } else {
        v.TablaEmpresas = QStringLiteral("empconta");
        v.CampoCodEmp = QStringLiteral("emp_cod");
        v.CampoCifEmp = QStringLiteral("emp_cif");
        v.BdOrigen = QStringLiteral("zavoruzadi");
    }
}

void ConexionesCatalogos()
{
    ValoresPrograma &v = Valores();
    const QString s = v.NomServidor;
    v.ConnServidor = CadenaServidor(s, QString());
    v.ConnModelos = CadenaServidor(s, QStringLiteral("modelos"));
    // For an application other than N, C or O, ConnOrigen keeps whatever it held before.
    if (v.Apli == QLatin1String("N"))
        v.ConnOrigen = CadenaServidor(s, QStringLiteral("nomina") + Edition::actual().ano2());
    else if (v.Apli == QLatin1String("C") || v.Apli == QLatin1String("O"))
        v.ConnOrigen = CadenaServidor(s, QStringLiteral("zavoruzadi"));
    v.ConnZavoruzadi = CadenaServidor(s, QStringLiteral("zavoruzadi"));
    v.ConnQvinto = CadenaServidor(s, QStringLiteral("qvinto"));
    v.ConnComun = CadenaServidor(s, QStringLiteral("comun"));
}

bool LeeOpcionComunidades347()
{
    QString carpeta = Valores().RutaProgramas;
    if (ModoDesarrollo::activo()) {
        // In development mode RutaProgramas is the data folder, so the file is looked for one
        // level up. The slashes are removed first because the path of "/kardo/datos/" would be
        // "/kardo/datos" itself, not "/kardo".
        QString c = carpeta;
        while (c.endsWith(QLatin1Char('/')) && c.size() > 1) c.chop(1);
        carpeta = QFileInfo(c).path();
    }
    QFile f(QDir(carpeta).filePath(QStringLiteral("347CP.COM")));
    if (!f.exists() || f.size() <= 0 || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linea = f.readLine();
    // Only the first byte of the first line counts: a capital T turns the option on, while "t" or
    // a leading space leaves it off, as does a missing, empty or unreadable file.
    return !linea.isEmpty() && linea.at(0) == 'T';
}

// ---------------------------------------------------------------------------
// Start-up

bool ExisteBaseFamilia()
{
    const ValoresPrograma &v = Valores();
    const Servidor s = AnalizaServidor(v.NomServidor);
    // For PostgreSQL this checks just the text and the local data folder and contacts no one;
    // whether the server answers is left to PruebaServidor. SQLite also needs the family catalog
    // file.
    if (!s.valido || !existeCarpeta(v.RutaDat))
        return false;
    if (s.sqlite)
        return QFileInfo::exists(QDir(s.carpeta).filePath(QStringLiteral("qvinto.db")));
    return true;
}

void CompruebaDatos()
{
    LeeConfiguracion();
    if (Valores().NomServidor.isEmpty() || !ExisteBaseFamilia()) {
        // An empty server name is the unconfigured case, so no complaint is shown and the
        // configuration window follows directly.
        if (!Valores().NomServidor.isEmpty())
            ComunI::Mensaje(QStringLiteral(" No Existe el Directorio de Datos de Vazorare o El Nombre del servidor no es correcto"), 0);
        if (ConfiguracionDelGestor() && !ModoDesarrollo::activo()) {
            ComunI::Mensaje(QStringLiteral(" Revise la configuración en el gestor de aplicaciones"), 0);
        } else {
            if (g_ventanas.configuracion)
                g_ventanas.configuracion();
            // What the window saved is loaded but not checked again here; the server test that
            // follows in Inicio decides.
            LeeConfiguracion();
        }
    }
}

bool PruebaServidor(const QString &servidor)
{
    return PruebaServidor(servidor, LoginBd(), ClaveBd());
}

namespace {
// Whether the server answers, said to no one.
bool respondeServidor(const QString &servidor)
{
    // Same test as PruebaServidor but silent, for use after a failure that the user has already
    // been told about.
    const Servidor s = AnalizaServidor(servidor);
    try {
        const QString conn = s.sqlite ? CadenaConexion::sqlite(s.carpeta, QStringLiteral("qvinto"))
                                      : CadenaConexion::postgres(s.host, s.puerto, s.baseDatos, LoginBd(), ClaveBd(), QString());
        QSqlDatabase db = Conexiones::abre(conn, 60);
        Conexiones::cierraPropia(db);
        return true;
    } catch (const ErrorSql &) {
        return false;
    }
}
}

bool PruebaServidor(const QString &servidor, const QString &login, const QString &clave)
{
    const Servidor s = AnalizaServidor(servidor);
    try {
        // SQLite has no server apart from its files: the family catalog stands for it.
        const QString conn = s.sqlite ? CadenaConexion::sqlite(s.carpeta, QStringLiteral("qvinto"))
                                      : CadenaConexion::postgres(s.host, s.puerto, s.baseDatos, login, clave, QString());
        // Opening the connection is the whole test, so it is closed again at once.
        QSqlDatabase db = Conexiones::abre(conn, 60);
        Conexiones::cierraPropia(db);
        return true;
    } catch (const ErrorSql &e) {
        const QString donde = s.sqlite ? QStringLiteral("No se ha podido abrir la base de datos de la carpeta ") + s.carpeta
                                       : QStringLiteral("No se ha podido conectar con el servidor PostgreSQL ") + s.host
                                             + QLatin1Char(':') + QString::number(s.puerto)
                                             + QStringLiteral(", base de datos ") + s.baseDatos;
        // When no cause is recognised the sentence ends after the place, and the database's own
        // text still goes into the detail.
        const QString causa = ErroresBd::CausaConexion(e.descripcion());
        ComunI::Mensaje(ComunI::ConDetalle(donde + QLatin1Char('.') + (causa.isEmpty() ? QString() : QLatin1Char(' ') + causa),
                                           e.descripcion()),
                        ComunI::vbCritical);
        return false;
    }
}

bool Inicio() { return Inicio(false); }

bool Inicio(bool desdeConfiguracion)
{
    ValoresPrograma &v = Valores();
    // The configuration window's save runs the start-up again inside this one; the
    // chooser it showed is not shown a second time when this run goes on.
    static int selecciones = 0;
    // If the window opened below runs a nested start-up that shows the chooser, the counter goes
    // from 0 to 1; this run still holds 0, sees the difference at step 7 and skips it.
    const int seleccionesAntes = selecciones;
    try {
        // 1. Computer name, as it keys this workstation's work rows.
        v.Equipo = ModEncr::ClaveEquipo();
        ModEncr::EstableceNombrePuesto(QSysInfo::machineHostName());
        v.EquipoSql = ModSQL::SoloLetrasYDigitos(v.Equipo);

        // 2. Settings and data folder.
        CompruebaDatos();

        // 3. Server test, once. Run again from the configuration window, whose
        // settings do not reach the server: its message, and the window stays.
        if (!PruebaServidor(v.NomServidor)) {
            if (desdeConfiguracion)
                return false;
            if (ModoDesarrollo::activo() || !ConfiguracionDelGestor()) {
                if (g_ventanas.configuracion)
                    g_ventanas.configuracion();
                // The user may have saved other settings or closed the window without saving, so
                // they are read again and the server is tested once more below.
                LeeConfiguracion();
            } else {
                ComunI::Mensaje(QStringLiteral(" Revise la configuración en el gestor de aplicaciones"), 0);
            }
            // Left without a server that answers, the program has nothing to work on.
            if (!respondeServidor(v.NomServidor)) {
                ComunI::Mensaje(QStringLiteral("No hay conexión con la base de datos: sin ella el programa no puede"
                                               " trabajar y se cierra. Compruebe la configuración del servidor y vuelva a abrirlo."),
                                ComunI::vbCritical);
                return false;
            }
        }

        // 4. Hand-over.
        ImpresosGlobal().Ejer = Edition::actual().ano();
        ImpresosGlobal().ObtenerValoresIni();
        v.CodUsu = ImpresosGlobal().CodigoUsuario;
        v.NomUsu = ImpresosGlobal().NombreUsuario;
        // Without a user from the launcher, or in development mode, the run goes on as the
        // administrator, and the name is replaced together with the code.
        if (v.CodUsu.isEmpty() || ModoDesarrollo::activo()) {
            v.CodUsu = UsuarioAdministrador();
            v.NomUsu = QStringLiteral("Usuario");
        }

        // 5. Option of the 347 communities.
        v.Comunidades347 = LeeOpcionComunidades347();

        // 6. Logs.
        PonRutasLog();
        // Each log is created only when missing, so earlier entries are kept.
        if (!QFileInfo::exists(v.RutaLogAcceso)) CreaLogAcceso();
        if (!QFileInfo::exists(v.RutaLogEntrada)) CreaLogEntrada();
        LogEntrada(v.NomUsu, true);

        // 7. Application and regime chooser.
        if (ModoDesarrollo::activo() && g_ventanas.seleccionRegimen && selecciones == seleccionesAntes) {
            ++selecciones;
            g_ventanas.seleccionRegimen();
        }

        // 8. Company-table names.
        NombresEmpresas();
        // The regime read from the settings or picked in the chooser applies to application N
        // alone; the others run with "G".
        if (v.Apli != QLatin1String("N"))
            v.Regimen = QStringLiteral("G");

        // 9. Connection strings.
        ConexionesCatalogos();

        // 10. Database updates.
        Enlaces::ActualizaBdModelos(false);

        // The sibling programs' catalogs the program cannot work without.
        v.CatalogosAusentes = ErroresBd::CatalogosAusentes(v.ConnServidor, v.Apli, Edition::actual().ano2());
        // Missing catalogs only bring a warning: the list stays in Valores() and start-up goes on.
        if (!v.CatalogosAusentes.isEmpty())
            ComunI::Mensaje(ErroresBd::ExplicaCatalogosAusentes(v.CatalogosAusentes), ComunI::vbExclamation);

        // 11. Code lists.
        LeeXmlAeat::CargaTablasXml(v.Apli == QLatin1String("O") ? v.RutaDatKex : v.RutaDatConta, v.Apli);

        // 12-13. Captions, main window, status bar.
        if (g_ventanas.principal)
            g_ventanas.principal();
        return true;
    } catch (const FinPrograma &) {
        // Rethrown ahead of the general handler at the end, so a request to close the program
        // reaches the caller instead of becoming an ordinary failed start.
        throw;
    } catch (const ErrorFicheroInicio &e) {
        // A file start-up must write (the logs): said, and the run ends.
        ComunI::Mensaje(e.mensaje(), ComunI::vbCritical);
        return false;
    } catch (const ErrorIni &e) {
        ComunI::Mensaje(e.ayuda().isEmpty() ? e.descripcion() : e.descripcion() + QStringLiteral(": ") + e.ayuda(),
                        ComunI::vbCritical);
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

}
