#pragma once
// Versioned database updates. Each application has a folder of numbered update
// scripts in the program's installed data folder:
//   <datos>/actualizaciones/<letra>/NNNN_nombre.sql
// with optional engine variants NNNN_nombre.pg.sql and NNNN_nombre.sqlite.sql
// that take the place of the common file on their engine. The number is the
// version key; the last key applied is kept per application (and company) in
// zavoruzadi.actualiza. Each pending script runs once, inside a transaction
// together with the new version row, in the order of the keys; a failing
// script is rolled back, not recorded, and stops the run. A script that is not
// valid UTF-8 or holds a transaction statement of its own (BEGIN, COMMIT...) is
// refused by name; the script folder must lie inside the installed data folder
// once symbolic links are resolved. The recorded version is always the last
// script applied: repeating every script never lowers it.

#include <QString>
#include <QStringList>
#include <functional>

class ClsActualiza {
public:
    ClsActualiza();

    // Company code, "0" for an application-wide row.
    QString Empresa = QStringLiteral("0");
    // Connection string of the server (any catalog); the update catalogs are derived from it.
    QString Servidor;
    // Fiscal year (payroll and income-tax applications).
    int Ejercicio = 0;
    // Folder of the family's launcher, whose version is checked.
    QString RutaApp;
    // The installed data folder the scripts come from.
    QString CarpetaDatos;

    void Aplicacion(int numero);
    bool Actualiza();
    bool RepetirTodasLasActualizaciones(bool segundaVez);

    // What the last run did (the keys of the scripts it ran, in order).
    const QStringList &Ejecutadas() const { return ejecutadas_; }
    QString VersionRegistrada() const { return versionGuardada_; }
    QString CarpetaScripts() const { return carpeta_; }
    // The last run could not reach or write the update catalogs (already said).
    bool SinAcceso() const { return sinAcceso_; }

    // The launcher check. The launcher's file version is read from the text
    // file "qvintoe.version" in the launcher's folder (first line); without it
    // the version is taken as "5.0.0.1". Versions compare part by part as numbers.
    static QString VersionLanzador(const QString &rutaApp);
    static bool VersionSuficiente(const QString &version, const QString &minima = QStringLiteral("5.0.0.0"));
    // The obsolete-launcher window; kardo_ui installs FrmErrorPortal here.
    using VentanaPortal = std::function<void(const QString &rutaAplicacion)>;
    static void EstableceVentanaPortal(VentanaPortal f);

private:
    struct Script {
        QString clave;     // eight digits
        QString nombre;    // file name
        QString ruta;
    };

    void prepara();
    bool preparaCatalogos();
    void compruebaLanzador();
    bool leeVersion();
    bool leeVersionExistente();
    void leeFila(bool ventana);
    bool listaScripts(QList<Script> &lista, bool avisos = true);
    bool alDiaEnLaEjecucion();
    void clavesPendientes(const QList<Script> &lista);
    bool aplica(const Script &s, QString &error);
    QString condicion() const;
    QString tabla() const;

    QString letra_ = QStringLiteral("I");
    QString prefijo_;
    QString frase_;
    QString carpeta_;
    QString connDestino_;
    QString version_;
    QString versionGuardada_;   // the version in the table
    bool filaExiste_ = false;
    bool segundaVez_ = false;
    bool repetir_ = false;      // every script from the first
    bool sinAcceso_ = false;
    QStringList ejecutadas_;
};

namespace ComunI {
// This program's own updates (application 6, catalog modelos); true when every
// pending script was applied. The data folder defaults to the installed one and
// the server to Mmain's ConnModelos.
bool ActualizaBdModelos(bool repetirTodas, const QString &carpetaDatos = QString(),
                        const QString &servidor = QString());
// Re-creates and runs the two catalog-repair procedures of the modelos catalog.
void EjecutaScriptsModelos(const QString &carpetaDatos = QString(), const QString &servidor = QString());
// A company's accounting (5) or Kex (1) catalog before the 349 generation reads it.
bool ActualizaBdContabilidad(long empresa, const QString &carpetaDatos = QString(),
                             const QString &servidor = QString());
bool ActualizaBdContabilidad2(long empresa, const QString &carpetaDatos = QString(),
                              const QString &servidor = QString());

// While one lives (a generation run), the companies' checks read once what is the same
// for all of them: the application's update scripts (listed again when their folder
// changes) and the version each company has recorded. A company recorded at the last
// script is then up to date with no statement of its own, since a recorded version is
// never lowered; any other company, or one whose scripts create unique keys (checked at
// each start), is checked as ever.
class ActualizacionesEnEjecucion {
public:
    ActualizacionesEnEjecucion();
    ~ActualizacionesEnEjecucion();
    ActualizacionesEnEjecucion(const ActualizacionesEnEjecucion &) = delete;
    ActualizacionesEnEjecucion &operator=(const ActualizacionesEnEjecucion &) = delete;
};
}
