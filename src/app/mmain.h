#pragma once
// Program-wide values of the start-up module: settings, folders, the run's
// application and regime, the user, the computer name, the source program's
// company-table names and the catalogs' connection strings. Set at start-up,
// read everywhere.

#include <QString>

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

    // Derived.
    QString Equipo;
    QString EquipoSql;
    QString CodUsu;
    QString NomUsu;
    QString TablaEmpresas = QStringLiteral("empresas");
    QString CampoCodEmp = QStringLiteral("empcod");
    QString CampoCifEmp = QStringLiteral("empcif");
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
    bool ModeloDisponible = true;
    bool PrimeraActivacion = false;
};

namespace Mmain {
ValoresPrograma &Valores();
// The administrator user code: a setting, three digits.
QString UsuarioAdministrador();
void EstableceUsuarioAdministrador(const QString &codigo);
}
