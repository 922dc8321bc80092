#include "app/base_embebida.h"
#include "app/enlaces.h"
#include "app/mmain.h"
#include "data/conexion.h"
#include "data/edition.h"
#include "data/ficini.h"
#include "platform/datosprograma.h"
#include "platform/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BaseEmbebida {

bool Prepara()
{
    // The family folder and what the program writes beneath it are the user's only.
    Rutas::ArchivosSoloUsuario();
    Rutas::CarpetaPrivada(Rutas::CarpetaFamilia());
    if (ModoDesarrollo::activo() || Mmain::ConfiguracionDelGestor())
        return false;
    const QString confi = QStringLiteral("Confi");
    const QString datos = QDir(Mmain::CarpetaPrograma()).filePath(QStringLiteral("datos"));
    const QString propio = Mmain::ServidorSqlite(datos);
    const QString servidor = FicIni::LeerValorIni(confi, QStringLiteral("NomServidor"), Mmain::IniPrograma());
    // A workstation on a server keeps its code lists, logs and version texts in its
    // own data folder too; only the embedded database gets the sample companies.
    const bool embebida = servidor.isEmpty() || servidor == propio;
    const bool nuevo = embebida && !QFileInfo::exists(QDir(datos).filePath(QStringLiteral("qvinto.db")));

    Rutas::CarpetaPrivada(Mmain::CarpetaPrograma());
    Rutas::CarpetaPrivada(datos);
    if (servidor.isEmpty())
        FicIni::GrabarValorIni(Valor(confi), QStringLiteral("NomServidor"), propio, Mmain::IniPrograma());
    if (FicIni::LeerValorIni(confi, QStringLiteral("Apli"), Mmain::IniKardo()).isEmpty()) {
        QDir().mkpath(QFileInfo(Mmain::IniKardo()).absolutePath());
        FicIni::GrabarValorIni(Valor(confi), QStringLiteral("Apli"), QStringLiteral("C"), Mmain::IniKardo());
    }

    // The code lists the program reads from its data folder.
    const QDir instalados(DatosPrograma::Carpeta());
    for (const QString &f : instalados.entryList({QStringLiteral("*.xml"), QStringLiteral("*.XML")}, QDir::Files)) {
        const QString destino = QDir(datos).filePath(f);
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
    return true;
}

}
