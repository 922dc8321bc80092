/*
 * Builds the path an output file will be written to and clears what an earlier run left there.
 * NombreFicheroPresentacion chooses the folder and composes the name from year, model, period,
 * application and declarant or company range, then passes the name through limpia. FicherosErrores
 * is handed that path afterwards, sets the paths of the companion files and deletes all of them. A
 * folder that cannot be made or a file that cannot be deleted throws ErrorFichero.
 */
#include "common/nombre_fichero.h"
#include "common/utiles_modelo.h"

#include "common/empresas.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "data/qvarcom.h"
#include "data/valores_programa.h"
#include "platform/rutas.h"
#include "registry/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString subcarpeta(const QString &carpeta, const QString &nombre)
{
    const QString ruta = Rutas::Dentro(carpeta, nombre);
    // mkpath also creates missing parent folders, and an existing folder is used as it is.
    if (!QFileInfo(ruta).isDir() && !QDir().mkpath(ruta))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede crear la carpeta: ") + ruta);
    return ruta;
}

// Points and commas go, the characters a name cannot hold and blanks become "_".
QString limpia(QString nombre)
{
    // The points go before ".TXT" is added, or the extension would lose its own. "ACME, S.L."
    // becomes "ACME SL" and ends as "ACME_SL.TXT".
    nombre.remove(QLatin1Char('.'));
    nombre.remove(QLatin1Char(','));
    const QString prohibidos = QStringLiteral("?¿><*\"'\\/:");
    for (QChar c : prohibidos)
        nombre.replace(c, QLatin1Char('_'));
    nombre += QStringLiteral(".TXT");
    nombre.replace(QLatin1Char(' '), QLatin1Char('_'));
    return nombre;
}

QString parteDeclarante(const QString &nif, const QString &nombre)
{
    // The cut to 34 characters covers the NIF and the name together; as the NIF goes first, a long
    // name loses its end.
    return (QvaRCom::FormateaCampo(Valor(nif), QStringLiteral("F"), 9, 0, 0) + nombre).left(34);
}

void borra(const QString &ruta)
{
    // An empty path or a file that is not there is no error: the cover sheet's path is empty for
    // an AEAT file.
    if (!ruta.isEmpty() && QFileInfo::exists(ruta) && !QFile::remove(ruta))
        throw QvaRCom::ErrorFichero(75, QStringLiteral("No se puede borrar el fichero: ") + ruta);
}

}

namespace ComunMod {

QString TextoPeriodoFichero(const QString &modelo, int periodo, const QString &mensu)
{
    if (mensu == QLatin1String("T"))
        return QString::number(periodo) + QLatin1Char('T');
    // The annual return of a model filed by periods besides (349).
    const ModeloFiscal &m = RegistroModelos::Descriptor(modelo);
    // "A" gets its suffix only when the model has other periods as well; for a purely annual one
    // it falls through to the two digits, so period 0 gives "00".
    if (mensu == QLatin1String("A") && !m.anual() && (m.periodos & Periodos::Anual))
        return QString::number(periodo) + QLatin1Char('A');
    return QStringLiteral("%1").arg(periodo, 2, 10, QLatin1Char('0'));
}

QString NombreFicheroPresentacion(const QString &modelo, int periodo, const QString &tipo, long desde, long hasta,
                                  QString &nif, QString &nombre, int &ndir, const QString &mensu)
{
    const ValoresPrograma &v = Mmain::Valores();
    const QString configurada = FicIni::LeerValorIni(QStringLiteral("Confi"), QStringLiteral("RutaInter"), Mmain::IniAjustesFamilia());
    // Tested before anything else, so that without the folder no subfolder is created and nif,
    // nombre and ndir keep the caller's values.
    if (configurada.trimmed().isEmpty() || !QFileInfo(Rutas::Mapea(configurada)).isDir())
        return QString();

    const Edition &e = Edition::actual();
    const QString ano = QString::number(e.ano());
    const QString per = TextoPeriodoFichero(modelo, periodo, mensu);
    const QString comun = ano + QLatin1Char('_') + modelo + QLatin1Char('_') + per + QLatin1Char('_') + v.Apli;

    const NombresFichero &f = RegistroModelos::Descriptor(modelo).ficheros;
    QString carpeta = v.RutaInter;
    QString nombreFichero;
    if (tipo != QLatin1String("L")) {
        if (v.CarSep == QLatin1String("S"))
            carpeta = subcarpeta(subcarpeta(carpeta, ano), modelo);
        // A model marked porEmpresa is named after desde even when hasta differs; a desde of 0 is
        // always named as a range.
        const bool unaEmpresa = desde != 0 && (desde == hasta || f.porEmpresa);
        if (unaEmpresa) {
            // A NIF given by the caller is kept, with its name. The co-owner is looked up only if
            // the name is still empty after this, and never in payroll.
            if (nif.isEmpty()) {
                QString modo202;
                nombre = DatosEmpresa(desde, nif, ndir, modo202);
            }
            if (nombre.isEmpty() && v.Apli != QLatin1String("N"))
                nombre = NombreComunero(desde, nif, ndir);
            nombreFichero = comun + QLatin1Char('_') + parteDeclarante(nif, nombre);
        } else {
            // The "T" follows the application directly: year 2024, model 190, period 0,
            // application "N", companies 1 to 9 give "2024_190_00_NT_de_1_a_9".
            nombreFichero = comun + QStringLiteral("T_de_") + QString::number(desde) + QStringLiteral("_a_")
                          + QString::number(hasta);
        }
    } else if (f.listadoPorDeclarante) {
        if (v.CarSep == QLatin1String("S"))
            carpeta = subcarpeta(subcarpeta(carpeta, ano), modelo);
        // Works on copies, so a listing leaves the caller's nif, nombre and ndir untouched, while
        // the AEAT branch fills them in.
        QString n = nif, nom = nombre, modo202;
        int d = ndir;
        if (n.isEmpty())
            nom = DatosEmpresa(desde, n, d, modo202);
        nombreFichero = comun + QLatin1Char('_') + parteDeclarante(n, nom);
    } else {
        // Listings of the other models go to the family folder.
        carpeta = Rutas::CarpetaFamilia();
        nombreFichero = modelo + QLatin1Char('_') + per + QLatin1Char('_') + e.ano2();
    }
    // Only the name is cleaned; limpia would turn the folder's separators into "_".
    return Rutas::Dentro(carpeta, limpia(nombreFichero));
}

void FicherosErrores(const QString &tipo, QString &errores, QString &caratula, const QString &fichero)
{
    if (tipo != QLatin1String("L")) {
        errores = Rutas::Dentro(Mmain::Valores().RutaInter, QStringLiteral("ERRORES.TXT"));
        caratula.clear();
    } else {
        errores = Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("ERRORES.TXT"));
        caratula = Rutas::Dentro(Rutas::CarpetaFamilia(), QStringLiteral("CARAT.TXT"));
    }
    // Both paths are already set when the deletions begin. The first one that fails throws, and
    // the files after it are left in place.
    borra(fichero);
    borra(errores);
    borra(caratula);
}

}
