#pragma once
// Program-wide values: settings, folders, the run's application and regime, the
// user, the computer name, the source program's company-table names and the
// catalogs' connection strings. Start-up (src/app) sets them; every layer reads
// them. With them, the locations of the settings files and the small shared
// routines every subsystem calls (company catalog, name expression, object
// check, business name).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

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
    // The sibling programs' catalogs and tables that start-up did not find.
    QStringList CatalogosAusentes;
    // Settings files written by hand that start-up could not take (a key outside the
    // [Confi] section, a server file without its server): one short text each, "file: key
    // and where", for the status bar, and the same with the whole path and what to do.
    QStringList IniSinLeer;
    QStringList IniSinLeerDetalle;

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

// The launcher's hand-over of this run (data/clsimpresos.h).
ClsImpresos &ImpresosGlobal();

// --- Folders and settings files ------------------------------------------
// The program folder (where the program "runs from"): a Windows-form setting
// mapped through Rutas, "c:\qvintow\kardo" by default.
QString CarpetaPrograma();
void EstableceCarpetaPrograma(const QString &rutaWindows);   // empty: back to the default
QString IniPrograma();        // IniQva.ini of the program folder
QString IniFamilia();         // IniQva.ini of the family folder
// Where the family's settings (filing and PDF folders, payment and validation marks)
// are read and written: the launcher's IniQva.ini when there is one, otherwise this
// program's own kardo.ini (the program never creates the launcher's file).
QString IniAjustesFamilia();
QString IniKardo();           // kardo.ini of the family folder
// The installation's database login and password: a settings file of the
// family folder that only the user can read (mode 0600).
QString FicheroCredenciales();
// Whether the launcher keeps the configuration (the family IniQva.ini exists).
bool ConfiguracionDelGestor();

// --- Shared routines ----------------------------------------------------------
// The journal catalog of a company of the source program ("qvcon" or "qvkex" and
// the company), on the server of the catalogs; kept in ConnEmpresa.
QString ConexionApp(long empresa);
// The address-book name expression, with an alias when given.
QString SqlNombre(const QString &alias);
// A table, view or registered procedure of a catalog ("catalog.name" names another).
bool ExisteObjeto(const QString &nombre, const QString &conexion);
// Business name of a NIF in the address book; ndir 0 takes the first entry and
// receives its number.
QString RazonSocial(const QString &nif, int &ndir);
}
