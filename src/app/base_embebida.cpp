/*
 * Sets up a workstation that no launcher configures, and on request fills a PostgreSQL server with
 * sample companies. Prepara notes the unread hand-written settings, decides whether set-up
 * applies, then creates folders, settings, copied files and, on a first start, the catalogs.
 * MuestraEnServidor is a separate path that reloads the settings, tests the server and asks before
 * it builds. What the settings check finds goes into the shared Valores(), not into a message box.
 */
#include "app/base_embebida.h"
#include "app/enlaces.h"
#include "app/mmain.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "platform/datosprograma.h"
#include "data/errorsql.h"
#include "data/interaccion.h"
#include "data/modsql.h"
#include "platform/rutas.h"
#include "bridge/muestra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BaseEmbebida {

namespace {

// A settings file written by hand whose key start-up will not read: the key in another
// section (or before any), or, for the server file, no server at all.
void compruebaIni(const QString &ruta, const QString &clave, bool obligatoria)
{
    const QString confi = QStringLiteral("Confi");
    try {
        if (!QFileInfo(ruta).isFile() || !FicIni::LeerValorIni(confi, clave, ruta).isEmpty())
            return;
    } catch (const ErrorIni &) {
        return;   // a file that cannot be read is said where it is read
    }
    // The key has no value in [Confi] at this point, so it is searched for in the whole file.
    // NomServidor under [Otros] gives "NomServidor fuera de [Confi]"; an empty section name means
    // it stands before the first section.
    const QStringList secciones = FicIni::SeccionesDeClave(clave, ruta);
    QString porque, corto;
    if (!secciones.isEmpty()) {
        porque = QStringLiteral("la clave %1 está %2 y debe ir en la sección [Confi]")
                     .arg(clave, secciones.first().isEmpty() ? QStringLiteral("antes de toda sección")
                                                            : QStringLiteral("en la sección [%1]").arg(secciones.first()));
        corto = QStringLiteral("%1 fuera de [Confi]").arg(clave);
    } else if (obligatoria) {
        porque = QStringLiteral("no tiene la clave %1 en la sección [Confi]").arg(clave);
        corto = QStringLiteral("sin %1 en [Confi]").arg(clave);
    } else {
        // An optional key found nowhere is a normal state and leaves no notice.
        return;
    }
    ValoresPrograma &v = Mmain::Valores();
    // The short text and its detail are added together, so the same index in both lists refers to
    // the same problem.
    v.IniSinLeer << QStringLiteral("%1: %2").arg(QFileInfo(ruta).fileName(), corto);
    v.IniSinLeerDetalle << QStringLiteral("No se ha tenido en cuenta %1: %2.").arg(ruta, porque);
}

}

void CompruebaIniManuales()
{
    // Both lists start empty, so a repeated check does not pile up old notices.
    Mmain::Valores().IniSinLeer.clear();
    Mmain::Valores().IniSinLeerDetalle.clear();
    compruebaIni(Mmain::IniPrograma(), QStringLiteral("NomServidor"), true);
    // Login and password are checked one by one: a credentials file with both misplaced gives two
    // notices.
    compruebaIni(Mmain::FicheroCredenciales(), QStringLiteral("Usuario"), false);
    compruebaIni(Mmain::FicheroCredenciales(), QStringLiteral("Clave"), false);
    compruebaIni(Mmain::IniKardo(), QStringLiteral("Apli"), false);
}

// Each step looks for its own result first, so a second start on a complete folder writes no
// setting and copies no file.
bool Prepara()
{
    // Has to come before the writes below: once NomServidor is stored in [Confi], the check would
    // find a value there and no longer report the misplaced one.
    CompruebaIniManuales();
    // The family folder and what the program writes beneath it are the user's only.
    Rutas::ArchivosSoloUsuario();
    Rutas::CarpetaPrivada(Rutas::CarpetaFamilia());
    const QString confi = QStringLiteral("Confi");
    // Development mode with a server of its own in kardo.ini leaves the installation's alone.
    if (Mmain::ConfiguracionDelGestor()
        || (ModoDesarrollo::activo() && !FicIni::LeerValorIni(confi, QStringLiteral("NomServidor"), Mmain::IniKardo()).isEmpty()))
        return false;
    const QString datos = QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("datos"));
    const QString propio = Mmain::ServidorSqlite(datos);
    const QString servidor = FicIni::LeerValorIni(confi, QStringLiteral("NomServidor"), Mmain::IniPrograma());
    // A workstation on a server keeps its code lists, logs and version texts in its
    // own data folder too; only the embedded database gets the sample companies.
    const bool embebida = servidor.isEmpty() || servidor == propio;
    // The absence of qvinto.db marks a first start. It is evaluated before the folders and
    // settings are written, and a server text other than the exact own one, even another SQLite
    // folder, gets no sample.
    const bool nuevo = embebida && !QFileInfo::exists(QDir(datos).filePath(QStringLiteral("qvinto.db")));

    Rutas::CarpetaPrivada(Mmain::CarpetaPrograma());
    Rutas::CarpetaPrivada(datos);
    if (servidor.isEmpty())
        FicIni::GrabarValorIni(Valor(confi), QStringLiteral("NomServidor"), propio, Mmain::IniPrograma());
    if (FicIni::LeerValorIni(confi, QStringLiteral("Apli"), Mmain::IniKardo()).isEmpty()) {
        // The folder of kardo.ini may not exist yet on a first start, and the file is written into
        // it next.
        QDir().mkpath(QFileInfo(Mmain::IniKardo()).absolutePath());
        FicIni::GrabarValorIni(Valor(confi), QStringLiteral("Apli"), QStringLiteral("C"), Mmain::IniKardo());
    }

    // The code lists the program reads from its data folder.
    const QDir instalados(DatosPrograma::Carpeta());
    for (const QString &f : instalados.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files)) {
        const QString destino = QDir(datos).filePath(f);
        // A file already in the data folder is kept as it is; only a fresh copy is made private,
        // and a copy that fails does not stop the set-up.
        if (!QFileInfo::exists(destino) && QFile::copy(instalados.filePath(f), destino))
            Rutas::FicheroPrivado(destino);
    }

    // The editions' version texts, read from the program folder.
    for (const QString &f : instalados.entryList({QStringLiteral("VerKardo*Sql.txt")}, QDir::Files)) {
        const QString destino = QDir(Mmain::CarpetaPrograma()).filePath(f);
        if (!QFileInfo::exists(destino) && QFile::copy(instalados.filePath(f), destino))
            Rutas::FicheroPrivado(destino);
    }

    if (nuevo) {
        const QString conn = CadenaConexion::sqlite(datos, QStringLiteral("qvinto"));
        Enlaces::ConstruyeMuestra(conn);
        Conexiones::creaCatalogo(conn, QStringLiteral("qvinto"));
        Conexiones::creaCatalogo(conn, QStringLiteral("modelos"));
    }
    // True says that set-up applied here, even when everything was already in place.
    return true;
}

bool MuestraEnServidor()
{
    // Start-up has not loaded the settings when this runs, and Prepara may just have written some
    // of them.
    Mmain::LeeConfiguracion();
    const QString servidor = Mmain::Valores().NomServidor;
    const Mmain::Servidor s = Mmain::AnalizaServidor(servidor);
    if (!s.valido || s.sqlite) {
        ComunI::Mensaje(QStringLiteral("Las empresas de ejemplo se crean solo en un servidor PostgreSQL configurado;"
                                       " la base de datos propia de este puesto ya las tiene."),
                        ComunI::vbInformation);
        return false;
    }
    // PruebaServidor has already shown the reason, so nothing more is said here.
    if (!Mmain::PruebaServidor(servidor))
        return false;
    // The string names no catalog; ConCatalogo picks one for each query below.
    const QString conn = Mmain::CadenaServidor(servidor, QString());
    try {
        // The table is looked for before its rows: on a server without empconta the row query
        // alone would raise an SQL error and end in the failure message.
        if (ModSQL::ExisteTabla(QStringLiteral("empconta"), QStringLiteral("*"), ConCatalogo(conn, QStringLiteral("zavoruzadi")))
            && ModSQL::ExisteRegistro(QStringLiteral("SELECT 1 FROM empconta"), ConCatalogo(conn, QStringLiteral("zavoruzadi")))) {
            ComunI::Mensaje(QStringLiteral("El servidor %1 ya tiene empresas: las de ejemplo no se crean en una base de"
                                           " datos con datos.").arg(servidor),
                            ComunI::vbExclamation);
            return false;
        }
        // The second button, No, is the default, so pressing Enter by reflex creates nothing.
        if (ComunI::Mensaje(QStringLiteral("Se van a crear en el servidor %1 los catálogos de los programas de"
                                           " contabilidad, Kex y nóminas con las empresas de ejemplo, solo para probar el"
                                           " programa (nunca en el servidor de una oficina).\n\n¿Continuar?").arg(servidor),
                            ComunI::vbYesNo | ComunI::vbQuestion | ComunI::vbDefaultButton2)
            != ComunI::vbYes)
            return false;
        Mmain::Progreso(true, QStringLiteral("Creando las empresas de ejemplo ...."), false);
        Muestra::Construye(conn, OpcionesMuestra());
        Mmain::Progreso(false, QString(), false);
    } catch (const ErrorSql &e) {
        // The progress text is taken down before the error box appears; this is also reached when
        // one of the checks above failed before any progress was shown.
        Mmain::Progreso(false, QString(), false);
        ComunI::Mensaje(ComunI::ConDetalle(QStringLiteral("No se han podido crear las empresas de ejemplo en el servidor."),
                                           e.descripcion()),
                        ComunI::vbCritical);
        return false;
    }
    ComunI::Mensaje(QStringLiteral("Empresas de ejemplo creadas en el servidor %1.").arg(servidor), ComunI::vbInformation);
    return true;
}

}
