#pragma once
// Program-wide values of the start-up module: settings, folders, the run's
// application and regime, the user, the computer name, the source program's
// company-table names and the catalogs' connection strings. Set at start-up,
// read everywhere. With them, the start-up sequence and the module's small
// shared routines (connection strings, name expression, object check, logs).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ClsImpresos;

struct ValoresPrograma {
    // Settings.
    QString NomServidor;      // engine + server or data folder, shown in the status bar
    QString RutaDat;          // data folder
    QString RutaApp;          // program folder
    QString RutaProgramas;
    QString RutaPdf;
    QString RutaInter;
    QString RutaDatConta;
    QString RutaDatKex;
    QString Efectivo;
    QString Valida = QStringLiteral("S");
    QString CarSep = QStringLiteral("N");
    QString Apli = QStringLiteral("N");
    QString Regimen = QStringLiteral("G");
    QString AutenSql = QStringLiteral("S");

    // Derived.
    QString Equipo;
    QString EquipoSql;
    QString CodUsu;
    QString NomUsu;
    QString NombreEmpresaSql = QStringLiteral("(dir_ape1 || ' ' || dir_ape2 || ' ' || dir_nom) ");
    QString TablaEmpresas = QStringLiteral("empresas");
    QString CampoCodEmp = QStringLiteral("empcod");
    QString CampoCifEmp = QStringLiteral("empcif");
    // The source catalog of two-part names ("nomina21" or "zavoruzadi").
    QString BdOrigen = QStringLiteral("zavoruzadi");
    bool Comunidades347 = false;
    QString RutaLogAcceso;
    QString RutaLogEntrada;

    // Connection strings (design: our own form, see data/conexion.h).
    QString ConnModelos;
    QString ConnOrigen;
    QString ConnZavoruzadi;
    QString ConnQvinto;
    QString ConnComun;
    QString ConnEmpresa;
    // The server's connection string without a catalog (server test, catalog creation).
    QString ConnServidor;

    // Set by the subsystems that use them.
    int EmpresaActual = 0;
    QString NomEmpresaActual;
    QString NomProveedor;
    QString ConnAux;
    int DigitosCuenta = 0;
    bool ModeloDisponible = true;
    bool PrimeraActivacion = false;

    // Report parameter lists.
    QStringList FormulasInforme;
    QVariantList ValoresFormulas;
    QList<QPair<QString, QVariant>> ParamFormulas;
    QList<QPair<int, QVariant>> ParamInforme;
};

namespace Mmain {
ValoresPrograma &Valores();
// The administrator user code: a setting, three digits.
QString UsuarioAdministrador();
void EstableceUsuarioAdministrador(const QString &codigo);

// The launcher's hand-over of this run.
ClsImpresos &ImpresosGlobal();

// --- Folders and settings files ------------------------------------------
// The program folder (where the program "runs from"): a Windows-form setting
// mapped through Rutas, "c:\qvintow\kardo" by default.
QString CarpetaPrograma();
void EstableceCarpetaPrograma(const QString &rutaWindows);   // empty: back to the default
QString IniPrograma();        // IniQva.ini of the program folder
QString IniFamilia();         // IniQva.ini of the family folder
QString IniKardo();           // kardo.ini of the family folder
// The installation's database login and password: a settings file of the
// family folder that only the user can read (mode 0600).
QString FicheroCredenciales();
QString LoginBd();
QString ClaveBd();
// Writes both; false when the file could not be written.
bool GrabaCredenciales(const QString &login, const QString &clave);
// Whether the launcher keeps the configuration: the family IniQva.ini exists and
// was not written by this program's configuration window (kardo.ini
// ConfiguracionPropia=S).
bool ConfiguracionDelGestor();

// --- Server text ----------------------------------------------------------
// The server setting names the engine and where the data are:
//   "SQLite:<data folder>"  or  "PostgreSQL:<host>[:<port>][/<database>]".
// A text without the engine names a PostgreSQL host, or an SQLite folder when
// it is an existing folder.
struct Servidor {
    bool valido = false;
    bool sqlite = true;
    QString carpeta;                 // SQLite
    QString host;                    // PostgreSQL
    int puerto = 5432;
    QString baseDatos = QStringLiteral("kardo");
};
Servidor AnalizaServidor(const QString &nomServidor);
QString TextoServidor(const Servidor &s);
QString ServidorSqlite(const QString &carpeta);
// Connection string of a catalog of the server (empty catalog: none).
QString CadenaServidor(const QString &nomServidor, const QString &catalogo);

// --- Start-up ---------------------------------------------------------------
// What start-up needs of the windows; kardo_ui installs them, tests script them.
struct Ventanas {
    // FConfi2, modal.
    std::function<void()> configuracion;
    // frmSelReg, modal (development mode).
    std::function<void()> seleccionRegimen;
    // Captions, the main window shown, status bar.
    std::function<void()> principal;
};
void EstableceVentanas(const Ventanas &v);
const Ventanas &VentanasInicio();

bool Inicio();
// Run again by the configuration window: a failed server test ends it after its
// message (the window is open), with no further window or message.
bool Inicio(bool desdeConfiguracion);
void CompruebaDatos();
bool PruebaServidor(const QString &servidor);
// The same with a login and password not saved yet (the configuration window's test).
bool PruebaServidor(const QString &servidor, const QString &login, const QString &clave);
// True when the server holds the family catalog (SQLite: qvinto.db in its
// folder) and the data folder exists.
bool ExisteBaseFamilia();

// --- Settings and connection strings ----------------------------------------
void LeeConfiguracion();
void NombresEmpresas();           // TablaEmpresas ... BdOrigen from Apli
void ConexionesCatalogos();
QString ConexionApp(long empresa);
QString SqlNombre(const QString &alias);
bool ExisteObjeto(const QString &nombre, const QString &conexion);
QString RazonSocial(const QString &nif, int &ndir);
bool LeeOpcionComunidades347();

// --- Logs and version -------------------------------------------------------
void PonRutasLog();
void CreaLogAcceso();
void CreaLogEntrada();
void LogAcceso(const QString &emp, const QString &modelo, const QString &registro,
               const QString &accion, const QString &extra);
void LogEntrada(const QString &usuario, bool aceptado);
QString VersionTexto();
QString VersionNumero();
QString FicheroVersion();
}

// A file of the start-up module that cannot be written or appended to.
class ErrorFicheroInicio : public std::exception {
public:
    explicit ErrorFicheroInicio(QString m) : msg_(std::move(m)), utf8_(msg_.toUtf8()) {}
    const char *what() const noexcept override { return utf8_.constData(); }
    const QString &mensaje() const { return msg_; }
private:
    QString msg_;
    QByteArray utf8_;
};
